#pragma once
// Balances of accounts read from the accounting program's progressives
// (PIAPRO): one account's debit and credit, and the balance of a customer or
// supplier account for a working year. Nothing is written.

namespace vorn {

class Tabella;

// PIAPRO stands open on its first order. True when something was found.
bool Progressivi_conto(Tabella &piapro, int mmcc, int ssss, int anno, bool tutti_gli_anni, bool chiusura, double &dare,
                       double &avere, bool netto, bool semplice, bool totali);

// Opens the previous year's progressives (PIAPRO.DBF with PIAPRO.NTX, as
// propre) and company record (DITTA.DBF, as dittapre), found from the folder
// that AREEDIT gives to the year before anno, without messages. True when
// both are open and dittapre's first record is of that year; the tables
// opened stay open either way.
bool Apri_anno_precedente(int anno, Tabella *areedit, Tabella &propre, Tabella &dittapre);

// Debit and credit of an account for a year: the year's rows of piapro
// (closing amounts only on closed rows), plus, when propre is given, the
// previous year's rows with their closing amounts, netted into one side.
void Dare_avere_conto(Tabella &piapro, Tabella *propre, int mmcc, int ssss, int anno, double &dare, double &avere);

// Debit - credit of the year, with the previous year's netted balance added
// on request; 0 when nothing could be read.
void Saldo_conto_contabile(int mmcc, int ssss, int anno, bool anno_precedente, double &saldo);

} // namespace vorn
