#pragma once
// The system clipboard's text, for routines with no widgets of their own.

#include <QString>

namespace vorn {

QString Testo_appunti();
void Scrivi_appunti(const QString &testo);
void Svuota_appunti();

} // namespace vorn
