#pragma once
// Balances of accounts read from the accounting program's progressives
// (PIAPRO): one account's debit and credit, and the balance of a customer or
// supplier account for a working year. Nothing is written.

#include <map>
#include <memory>
#include <utility>

namespace vorn {

class Tabella;

// One account's progressives for a year, and what was read of them.
struct Progressivi_richiesti
{
    int mmcc = 0, ssss = 0;
    int anno = 0;
    bool tutti_gli_anni = false; // every year's rows read (the result still the year's, but totali)
    bool chiusura = false;       // closing amounts on every row, not only on closed ones (CEFF 1)
    bool netto = false;          // debit and credit netted into one side
    bool semplice = false;       // no closing amounts at all
    bool totali = false;         // with tutti_gli_anni: the totals of every year as the result
    // Results
    double dare = 0, avere = 0;
};

// PIAPRO stands open on its first order. True when something was found
// (with tutti_gli_anni: in any year).
bool Progressivi_conto(Tabella &piapro, Progressivi_richiesti &richiesta);

// Opens the previous year's progressives (PIAPRO.DBF with PIAPRO.NTX, as
// propre) and company record (DITTA.DBF, as dittapre), found from the folder
// that AREEDIT gives to the year before anno, without messages. True when
// both are open and dittapre's first record is of that year; the tables
// opened stay open either way.
bool Apri_anno_precedente(int anno, Tabella *areedit, Tabella &propre, Tabella &dittapre);

// Debit and credit of an account for a year: the year's rows of piapro
// (closing amounts only on closed rows), plus, when propre is given, the
// previous year's rows with their closing amounts, netted into one side.
// Reads the account and the year of the request; its options are this
// routine's own.
void Dare_avere_conto(Tabella &piapro, Tabella *propre, Progressivi_richiesti &richiesta);

// Debit - credit of the year, with the previous year's netted balance added
// on request; 0 when nothing could be read.
void Saldo_conto_contabile(int mmcc, int ssss, int anno, bool anno_precedente, double &saldo);

// The balances (debit - credit) of the accounts of one run: this year's
// progressives and, when the previous year's company record is of the year
// before, the previous year's netted (Dare_avere_conto); each account read
// once per run.
class Saldi_conti_anno
{
public:
    Saldi_conti_anno();
    ~Saldi_conti_anno();
    // The company year from ditta's first record, PIAPRO through the
    // catalogue and the previous year's progressives when they pass the year
    // check (silently without). False when PIAPRO cannot be opened.
    bool Apri(Tabella &ditta);
    // A new run: the balances read again.
    void Rileggi();
    double Saldo(int mmcc, int ssss);

private:
    std::unique_ptr<Tabella> m_catalogo, m_piapro, m_areedit, m_propre, m_dittapre;
    int m_anno = 0;
    bool m_precedente = false;
    std::map<std::pair<int, int>, double> m_saldi;
};

} // namespace vorn
