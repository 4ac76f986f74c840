#pragma once
// The statements of the customer turnover lists: the comparison with the
// previous year (the lines of both years with the cost of the goods, the
// margins and the deviation), the split of the current area's turnover by
// code kind (articles, vehicles, miscellaneous goods and charges) and the
// twelve months of the working year with the previous year and the yearly
// totals of CLSTOFAT. Every typed value is bound; the intermediate results
// are "#" tables of the connection. Widget-free.
//
// Invariants:
//  1. An agent filter keeps only that agent's invoice lines in the line
//     union of the comparison; no agent clause stands in a later join, so
//     every line kept meets its code's cost.
//  2. The previous year's documents of the monthly list are each kept to
//     the previous working year's dates, whatever their table holds.

#include "lib/statistiche/analisi/costo_articolo.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace vorn {

struct Richiesta_liste_clienti
{
    std::array<Livello, 4> livelli{Livello::Cliente_dati_completi, Livello::Disattivato, Livello::Disattivato,
                                   Livello::Disattivato};
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    int mmcc = 0, ssss = 0;            // one customer when both are above 0
    Filtri_fatturati_clienti filtri{}; // with the agent
    QDate inizio{}, fine{};            // the code-type list takes either blank
    bool stesso_periodo = false;
    bool tutti = false;         // "Tipo lista" "Tutti"
    bool merce_e_spese = false; // "su Merce + Spese/Altro"
    Scelta_costo costo = Scelta_costo::Nessuno;
    bool prezzi_ivati = false;   // TAB_MAG SCORPORO
    bool quantita_merce = false; // "Costo su Qtà": no quantity for SM/OM/IM and warranty lines
    bool per_margine = false;    // the share list "Ordina per" "% di Margine"
    // Monthly list.
    int riporto = 0; // 0 current year, 1 with the previous year, 2 also month by month
    QDate inizio_esercizio{}, fine_esercizio{};
    int anno_lavoro = 0; // the year of the current work area
    // The comparison and the share list: their lines summed while read
    // (FATTURATO_ANNI) where no level needs a line's own date or text;
    // false: every line read into #FATXXX first.
    bool somme_in_lettura = true;
};

struct Catena_liste_clienti
{
    std::vector<Fase_fatturati> fasi;
    QString avvisi{};           // missing tables and areas, one message
    bool dati_completi = false; // a level "Cliente dati completi"
    bool precedente = false;    // monthly: the previous year read
    // Years the year lookup left out (listed twice, folder missing), for
    // its own messages; a year AREEDIT does not list is not among them.
    QList<int> anni_esclusi{};
};

// The customer phase runs: a customer level, a customer attribute filter or
// "Tutti" (the customer code and the agent filter the documents).
bool Selezione_clienti_liste(const Richiesta_liste_clienti &r);

Catena_liste_clienti Catena_confronto_clienti(const Richiesta_liste_clienti &r);
Catena_liste_clienti Catena_codici_clienti(const Richiesta_liste_clienti &r);
Catena_liste_clienti Catena_mensile_clienti(const Richiesta_liste_clienti &r);
// The share list of the period in the current area: every finest group
// with its turnover, cost and margin, the totals of its level groups and
// of the whole list (AF.. CW, TF TC TN TW), their margins (AM BM CM TM)
// and its shares of them (PESOFA PESOFB PESOFC PESOFT).
Catena_liste_clienti Catena_peso_clienti(const Richiesta_liste_clienti &r);

// The selected customers into #CLISEL: code, name, address and phones,
// the attributes and the customer-side group values GR1..GR4; one
// customer when mmcc and ssss are above 0, the attribute filters bound.
Fase_fatturati Fase_clienti_liste(const Richiesta_liste_clienti &r);

// The level and customer columns that lead the result rows.
QString Colonne_livelli_liste(const std::array<Livello, 4> &livelli);

// The twelve month slots of a working year: slot 12 the month of its last
// day, each slot before the month before; captions "GEN. 24" and the
// previous year's "GEN. 23".
struct Mese_esercizio
{
    int mese = 0, anno = 0;
    QString titolo, titolo_precedente;
};
std::array<Mese_esercizio, 12> Mesi_esercizio(const QDate &fine_esercizio);

// The new customers (turnover in the period, none in CLSTOFAT the year
// before), those new the year before (previous turnover, none two years
// before) and the lost ones (none in the period, some the year before),
// each with its turnover; over every row of a monthly result.
struct Clienti_nuovi_persi
{
    int nuovi = 0, nuovi_precedenti = 0, persi = 0;
    double fatturato_nuovi = 0, fatturato_nuovi_precedenti = 0, fatturato_persi = 0;
    // The rows with turnover in the period and the year before.
    int con_fatturato = 0, con_fatturato_precedente = 0;
    // The grand totals of the months, of the period and of the year before.
    double mese[12] = {}, mese_precedente[12] = {};
    double totale = 0, tpre = 0, tpreper = 0;
};
Clienti_nuovi_persi Conta_clienti_nuovi_persi(SqlRowSet &righe);

// The monthly list's period checks (start before the working year, after
// the end, end after the working year): the message, empty when sound.
QString Controlla_periodo_mensile(const QDate &inizio, const QDate &fine, const QDate &inizio_esercizio,
                                  const QDate &fine_esercizio);

} // namespace vorn
