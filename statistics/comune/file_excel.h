#pragma once
// The start of the analyses' own workbook exports: "Confermi l'export dei
// dati in Excel ?", the save dialog in the folder of ExpExcel.ini on the
// proposed name, the file with the extension of the filter chosen, the
// folder kept for the next export. Empty when the user said no or left.

#include <QString>

namespace vorn {

QString Scegli_file_excel(const QString &proposto);

} // namespace vorn
