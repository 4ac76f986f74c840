#pragma once
// The workbook export of a statistics result: the confirmation, the save
// dialog in the folder of ExpExcel.ini (".xlsx" or ".xls" by the filter),
// the folder written back, the workbook of the column plan with Esc, the
// closing message.

#include <QString>

namespace vorn {

class Form_selezione;
class SqlRowSet;
struct Piano_statistica;

bool Esporta_cartella_statistica(Form_selezione &form, SqlRowSet &righe, const Piano_statistica &piano,
                                 const QString &nome_file);

} // namespace vorn
