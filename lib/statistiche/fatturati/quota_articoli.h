#pragma once
// The statements of the article share of turnover: the selected articles
// with their group values and cost (#ARTSEL), the sums per article and
// line-side groups of the counted document lines of the current area
// (#FATDOC, straight from the lines, never stored whole), the merge with
// the selection summed into the detail rows (#DATIFIN), the group totals
// (#GRUPPO3, #GRUPPO2, #GRUPPO1, each from the one below), the grand totals
// (#QATOT) and the result: the rows with their groups' totals, the margins
// and the shares of every row in its groups and in the grand total, sorted
// by turnover or by margin. Every
// typed value is bound. Widget-free.
//
// Invariants:
//  1. An article without cost is one missing from #ARTSEL, tested on the
//     join key: a cost of 0 is a cost (its turnover counts as turnover with
//     cost, margin 100 on a positive turnover).
//  2. The group values are never NULL (an empty text where the article has
//     no record), so every row meets its groups.
//  3. With an attribute filter the lines are first kept to the range of the
//     selected codes, least to greatest upper-cased code of #ARTSEL.
//  4. The code tables of the labels are read once into small "#" tables
//     keyed by their upper-cased code: the articles meet them on a stored
//     key, not on a function of the code table's column. Without filters
//     and on net prices the selection is read straight from its tables
//     (QUOTA_SELEZIONE), the same rows, the code tables held by that key;
//     without "Tutti" too, the detail rows straight from the lines and the
//     selection at once (QUOTA_DETTAGLIO), neither kept in a "#" table.

#include "lib/statistiche/analisi/costo_articolo.h"
#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn {

struct Richiesta_quota_articoli
{
    std::array<Livello, 4> livelli{Livello::Articolo_codice, Livello::Disattivato, Livello::Disattivato,
                                   Livello::Disattivato};
    QDate dal{}, al{}; // either may be null: no bound
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    bool tutti = false;            // "Tipo lista" "Tutti"
    bool escludi_qta_zero = false; // "Esclude le qtà ad importo Zero, Omaggi, Garanzie ..."
    Scelta_costo costo = Scelta_costo::Nessuno;
    bool prezzi_ivati = false;
    bool per_margine = false; // "Ordina per" "% di Margine"
    Filtri_articoli_fatturati articoli{};
    // Without an article filter the lines summed while read (somme_fonti.h)
    // and the selection read straight; false: the one SQL grouping of their
    // union, the selection by its statement.
    bool somme_in_lettura = true;
};

struct Catena_quota_articoli
{
    std::vector<Fase_fatturati> fasi;
    QStringList avvisi{}; // the document tables missing, one text each
};

// The kinds of the form's level lists, in item order.
Voci_livelli Voci_quota_articoli();
// The level checks (same kind twice, a gap, a level after an article level).
Esito_livelli Controlla_livelli_quota_articoli(const std::array<Livello, 4> &livelli);

// The missing-table text of a source ("Fatture", "Movimenti", "Ricevute").
QString Avviso_quota_articoli(Documenti_fatturato fonte, const QString &cartella);

Catena_quota_articoli Catena_quota_articoli_sql(const Richiesta_quota_articoli &r);

} // namespace vorn
