#pragma once
// Balances of accounts read from the accounting program's progressives
// (PIAPRO): one account's debit and credit, and the balance of a customer or
// supplier account for a working year. Nothing is written.

namespace vorn {

class Tabella;

// PIAPRO stands open on its first order. True when something was found.
bool Progressivi_conto(Tabella &piapro, int mmcc, int ssss, int anno, bool tutti_gli_anni, bool chiusura,
                       double &dare, double &avere, bool netto, bool semplice, bool totali);

// Debit - credit of the year, with the previous year's netted balance added
// on request; 0 when nothing could be read.
void Saldo_conto_contabile(int mmcc, int ssss, int anno, bool anno_precedente, double &saldo);

} // namespace vorn
