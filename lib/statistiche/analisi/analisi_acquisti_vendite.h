#pragma once
// The purchase and sales analysis of a period: invoices and credit notes,
// fiscal receipts and retail sales valued line by line (quantities,
// revenue, unit cost by the chosen rule with the list-price fallback,
// revenue account, commission, vehicles with their frames and workshop
// costs) into ten sales summaries; stock loads into eight purchase
// summaries; the job summary with the job-cost movements; the articles and
// frames without a cost gathered for the user to complete. Documents are
// only read; the rows are summed in memory and written to the form's work
// tables at the end of the run.
//
// Invariants:
//  1. Headers are walked on their date index from the first date and the
//     walk stops at the first later date; lines are reached by key seek.
//  2. A document whose causal is not a live CAUSAMAG record is left out
//     with one message and the walk goes on.
//  3. Every figure of a negative document (credit note, retail return) is
//     negated as a whole.

#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The work tables (files with the suffix "_ANA"), in this order: _XFAT,
// _XFATQTA, _XFATTPR, _XFATSTA, _XFATMC, _XFATCO, _XFATCO1, _XFATMEZ,
// _XFATTEL, _XFATMIV, _XFATVAR, _XARTSCO, _XCAR, _XCARQTA, _XCARTPR,
// _XCARSTA, _XCARMEZ, _XCARTEL, _XCARMIV, _XCARVAR.
std::vector<Tabella_analisi> Tabelle_analisi_acquisti_vendite();

struct Archivi_analisi
{
    Tabella *articoli, *artvar, *causamag, *desccom, *fatmov, *fatture, *mezzi, *mezzitel, *movdet, *movmag, *officina,
        *piacon, *ricevute, *ricmov, *tab_agg, *tab_cls, *tab_con, *tab_iva, *tab_mag, *tipoprod, *tipostma;
    Tabella *commesse = nullptr; // the job-cost movements, when the installation has them
};

enum class Costo_analisi { Ultimo_o_medio, Medio_o_ultimo, Ultimo, Medio };

struct Opzioni_analisi
{
    QDate inizio, fine; // a null inizio has no lower bound
    Costo_analisi costo = Costo_analisi::Ultimo_o_medio;
    int commessa = 0;                     // job filter, 0 none
    bool data_competenza = false;         // job costs by competence date
    bool ricalcolo_conti = false;         // the revenue account from the master data first
    std::array<bool, 5> status_vendite{}; // STATUS, STATUSA ... STATUSD gathered
    std::array<bool, 5> status_acquisti{};
    bool riepilogo_commesse = false; // the job summary asked for
};

struct Esito_analisi
{
    bool trovati = false;
    bool abbandonato = false;
    int costi_mancanti = 0;      // entries of _XARTSCO
    std::vector<int> commesse{}; // the jobs met on the causals read, in order
};

// lavoro: the open work tables, in the order of
// Tabelle_analisi_acquisti_vendite (emptied first).
Esito_analisi Calcola_analisi_acquisti_vendite(const Archivi_analisi &archivi,
                                               const std::vector<std::unique_ptr<Tabella>> &lavoro,
                                               const Opzioni_analisi &opzioni, Avanzamento *avanzamento);

// The job summary, just before the print: the job costs of the accounting
// movements added to _XFATCO, then every job laid out in _XFATCO1 (its
// revenue accounts, its cost accounts beside them from the top). Nothing
// without the job-cost table, the summary not asked, no job or no row.
void Riepilogo_commesse(const Archivi_analisi &archivi, Tabella &xfatco, Tabella &xfatco1,
                        const std::vector<int> &commesse, const Opzioni_analisi &opzioni);

// The customer-order analysis of a period: every order of the window (of one
// customer, when chosen) as a row of _XORD in walk order, its lines valued
// by the cost rule into seven summaries; articles and frames without a
// cost gathered in _XAROSCO. Work tables with the suffix "_OCA", in this
// order: _XORD, _XORDQTA, _XORDTPR, _XORDSTA, _XORDMC, _XORDMEZ, _XORDTEL,
// _XORDVAR, _XAROSCO.
std::vector<Tabella_analisi> Tabelle_analisi_ordini();

struct Archivi_ordini
{
    Archivi_analisi anagrafiche; // articoli, artvar, mezzi, mezzitel, piacon, tab_agg, tab_cls, tab_iva,
                                 // tab_mag, tipoprod, tipostma
    Tabella *clienti, *ordcli, *ordmovc;
};

struct Opzioni_ordini
{
    QDate inizio, fine; // a null inizio has no lower bound
    Costo_analisi costo = Costo_analisi::Ultimo_o_medio;
    bool costo_lavorazione = false; // COSTO_LAV added to a cost above 0
    int mmcc = 0, ssss = 0;         // the customer, 0/0 every one
    QString nome_cliente{};
    std::array<bool, 5> status{}; // STATUS, STATUSA ... STATUSD gathered
};

// The tables of the order analysis, each given by its name ("ARTICOLI").
Archivi_ordini Archivi_ordini_per_nome(const std::function<Tabella *(const char *)> &tabella);

Esito_analisi Calcola_analisi_ordini(const Archivi_ordini &archivi, const std::vector<std::unique_ptr<Tabella>> &lavoro,
                                     const Opzioni_ordini &opzioni, Avanzamento *avanzamento);

// The margin of the analysis: revenue with cost r on cost c plus p; 0
// unless r and c (or c + p, su_totale) are above 0.
double Margine_analisi(double r, double c, double p, bool su_totale = false);

// A cost typed for an entry of the missing-cost list: refused below 0 (false,
// message shown); else, under the record's lock, written into COSTO_ULT of
// the article or COSTO of the frame (kind "A" / "M", record PUNTA, still of
// the entry's code), then into the entry. A lock given up or a record that
// no longer holds the code refuses it with its message, nothing written.
// The entry is the current record of lista.
bool Scrivi_costo_mancante(Tabella &lista, Tabella &articoli, Tabella &mezzitel, double costo);
// The same for a list whose entries all name records of one table
// (archivio, null: none): the entry's CODICE must still be the record's
// campo_codice, the cost goes into campo_costo under the record's lock in
// a posting bracket. A record held elsewhere (the user gave up waiting)
// says so and writes nothing, not even the list.
bool Scrivi_costo_record(Tabella &lista, Tabella *archivio, const char *campo_codice, const char *campo_costo,
                         double costo);

} // namespace vorn
