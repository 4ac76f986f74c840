#pragma once
// The monthly statement of the customer card: the counted documents'
// headers of the windows, each branch summed per month while read (the
// old path: every header through SQL, behind somme_in_lettura), met with
// the selected customers #CLISEL (MMCC, SSSS, RAG_SOC, ROWID) and summed
// per customer, year and month (Istruzione_somme_mensili). No source
// left: no row. Widget-free.

#include <QString>

#include <vector>

namespace vorn {

class Anni_precedenti;
class Fonti_fatturato;
class Parametri_sql;
struct Opzioni_fatturato;

// The statement over the options' documents and windows (raggruppa set
// here); the missing tables in fonti's avvisi.
std::vector<QString> Istruzione_schede_mensili(Opzioni_fatturato o, const Anni_precedenti &anni, Fonti_fatturato &fonti,
                                               Parametri_sql &par);

} // namespace vorn
