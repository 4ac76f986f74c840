#pragma once
// The turnover union summed while its records are read: the table
// functions FATTURATO_TESTATE and FATTURATO_RIGHE scan each branch's table
// once in record order (the engine's read-ahead), join the year's causals
// and the headers from hashes built in one pass, keep the branch's rules
// and date windows, and sum its rows per month or year and the branch's
// other columns, as the grouped SQL branch would (one group per value set,
// the sums in record order, the group's first date as DATA). SQLite then
// gets only the grouped rows, branch after branch. Widget-free.
//
// The plan travels as the call's first argument (a JSON text); the second
// and third are the least and greatest customer code (MMCC * 10000 + SSSS)
// of the code-range cut.

#include <QString>

#include <utility>
#include <vector>

namespace vorn {

enum class Fonte_somme { Fatture, Vendite_dettaglio, Ricevute };

struct Ramo_somme_fonti
{
    Fonte_somme fonte = Fonte_somme::Fatture;
    QString tabella; // the branch's DBF
    QString testate; // lines: the header DBF joined (invoices with document fields, receipts); "" none
    QString causali; // the year's CAUSAMAG
};

struct Piano_somme_fonti
{
    bool righe = false;
    std::vector<Ramo_somme_fonti> rami;          // in the union's order
    std::vector<std::pair<int, int>> finestre{}; // yyyymmdd, both ends in
    bool mese = false;                           // groups per month, else per year
    bool timp = false;                           // headers: TIMP for TNET
    int mmcc = 0, ssss = 0;                      // one customer when both are above 0
    int agente = 0;
    bool intervallo_clienti = false;
    // Lines.
    bool clienti = true, escludi_zero = false, tlor = false, quantita_merce = false, testata = false;

    QString Testo() const;
    static bool Da_testo(const QString &testo, Piano_somme_fonti &piano);
};

// The functions known to every SQL connection (idempotent).
void Registra_somme_fonti();

} // namespace vorn
