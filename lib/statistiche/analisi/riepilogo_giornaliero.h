#pragma once
// The daily summary of five document kinds (invoices and credit notes,
// fiscal receipts, retail sales, transport documents, customer orders) over
// a window of dates: headers totalled per causal, lines per kind and unit,
// per carrier (and carrier and customer), per group, product type, status
// and class. Documents are only read; the rows are summed in memory and
// written to the form's 32 work tables at the end of each kind's pass.
//
// Invariants:
//  1. Headers are walked on their date index from the first date and the
//     walk stops at the first later date; lines are reached by key seek.
//  2. A document whose causal is not a live CAUSAMAG record is left out
//     with one message and the walk goes on.
//  3. The causal row's markup is worked out after each line only: a last
//     document without lines adds its totals and keeps the markup before.

#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

enum class Tipo_riepilogo { Fatture, Ricevute, Vendite, Ddt, Ordini };

// "FAT", "RIC", "VEN", "DDT", "ORD".
QString Sigla_riepilogo(Tipo_riepilogo tipo);

// The 32 work tables, per kind: causals (_XFAT), quantities (_XFATQTA),
// carriers (_XFATVET, invoices and transport documents), groups (_XFATGRU),
// product types (_XFATTPR), statuses (_XFATSTA), classes (_XFATCLA). The
// files carry the suffix "_GIO", so no other form's tables of the same
// names clash with them.
std::vector<Tabella_analisi> Tabelle_riepilogo_giornaliero();

// The tables read, open and shared.
struct Archivi_riepilogo
{
    Tabella *articoli, *bolle, *bolmov, *causamag, *classi, *clienti, *fatmov, *fatture, *gruppi, *mezzi, *movdet,
        *movmag, *ordcli, *ordmovc, *ricevute, *ricmov, *tipoprod, *tipostma, *vettori;
};

struct Esito_riepilogo
{
    bool trovati = false;     // at least one document counted
    bool abbandonato = false; // Esc confirmed: nothing to print
};

// lavoro: the open work tables, in the order of Tabelle_riepilogo_giornaliero
// (emptied first). A null inizio has no lower bound.
Esito_riepilogo Calcola_riepilogo_giornaliero(const Archivi_riepilogo &archivi,
                                              const std::vector<std::unique_ptr<Tabella>> &lavoro, const QDate &inizio,
                                              const QDate &fine, Avanzamento *avanzamento);

// The markup of the daily summary: revenue r on cost c, 0 unless both are
// above 0.
double Ricarico_riepilogo(double r, double c);

} // namespace vorn
