#pragma once
// The statements of the customer and article turnover against the previous
// year: the selected customers (#CLISEL) and articles (#ARTSEL, with their
// unit cost and extra costs when a cost is asked); the counted lines of
// both years (#FATXXX: the lines, or their yearly sums per customer,
// article and the line columns the levels read, summed while read); with a
// moved article the customers who bought it (#CLIMOV); the document summary
// per customer, article and the line side's group values (#FATDOC); its
// sums per final group merged with the selections (#FATSEL); the rows with
// some turnover or quantity (#FATCOM); the list with the latest line's
// price and discounts, the average prices, the change and the margins.
// Every typed value is bound; strings are joined with "||". Widget-free.
//
// Invariants:
//  1. The latest line is the one of the greatest PREULT key (date first),
//     never the one of the highest price.
//  2. A line whose article is not selected (a free code, a code no longer
//     in ARTICOLI) adds to turnover and quantity, to no cost column: the
//     cost sums test the join key, never a cost that may be 0.

#include "lib/statistiche/analisi/costo_articolo.h"
#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "lib/statistiche/fatturati/liste_clienti_fatturato.h"

#include <QDate>
#include <QString>

#include <array>

namespace vorn {

struct Richiesta_fatturato_prodotto
{
    std::array<Livello, 4> livelli{Livello::Cliente_ragione, Livello::Articolo_codice, Livello::Disattivato,
                                   Livello::Disattivato};
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    int mmcc = 0, ssss = 0;               // one customer when both are above 0
    Filtri_fatturati_clienti clienti{};   // with the agent
    Filtri_articoli_fatturati articoli{}; // with the article code
    QString articolo_movimentato{};       // only the customers who bought it
    QDate inizio{}, fine{};               // same calendar year
    bool stesso_periodo = false;
    bool escludi_qta_zero = false; // "Esclude le qtà ad importo Zero, Omaggi, Garanzie ..."
    Scelta_costo costo = Scelta_costo::Nessuno;
    Altro_costo altro = Altro_costo::Nessuno;
    bool prezzi_ivati = false; // TAB_MAG SCORPORO
    // The lines summed while read where the levels allow (somme_fonti.h);
    // false: the SQL grouping of the lines.
    bool somme_in_lettura = true;
};

Catena_liste_clienti Catena_fatturato_prodotto(const Richiesta_fatturato_prodotto &r);

// The 26 kinds of the form's boxes (customer 1-12, article 13-24, document
// 25-26) and its level rules: no customer data after a customer level, no
// article data after an article code or description level.
Voci_livelli Voci_fatturato_prodotto();
Regole_livelli Regole_fatturato_prodotto();

} // namespace vorn
