#pragma once
// How the purchase cost of the selected articles moved over the twelve
// months of the working year: the last cost or the running average, from
// the stock movements that update the last cost or from supplier order
// lines; the cost before the period (over the working year's area and the
// five before it, each year with its own causals), the months without cost
// carried on from the nearest earlier one up to the last month in which
// any article has a cost, the percentage change of each month and of the
// whole period. Two SQL chains on one connection through "#" tables keyed
// on the article code: the first selects and collects the cost lines and
// gives the latest date, from which the second works out the months. Every
// typed value is bound. Widget-free.

#include "lib/liste/selezione_articoli.h"

#include <QDate>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace vorn {

class Catena_sql;

struct Selezione_costi
{
    Valori_selezione_articoli articoli;
    int raggruppa = 0; // "Raggruppa per": 0 Articolo .. 9 Categoria
    bool solo_variazioni = false;
    int costo = 0; // 0 Ultimo, 1 Ordinato, 2 Medio da Ultimo, 3 Medio da Ordinato
    QDate inizio;  // DI_DATAILA: its month is period 1
    // The costs of the movements read straight (SOMME_CODICI): the last
    // cost's latest line of each month (and before the period), the
    // average's running sums and counts, and for both the articles read
    // straight from their table (COSTI_SELEZIONE, but by supplier); false:
    // the lines into "#" tables, grouped there, the articles by the
    // selection's statement.
    bool somme_in_lettura = true;

    bool Da_ordini() const { return costo == 1 || costo == 3; }
    bool Media() const { return costo > 1; }
    bool Ultime_in_lettura() const { return somme_in_lettura && costo == 0; }
    bool Medie_in_lettura() const { return somme_in_lettura && costo == 2; }
    bool In_lettura() const { return Ultime_in_lettura() || Medie_in_lettura(); }
};

struct Periodo_costi
{
    int anno = 0, mese = 0;
    int chiave = 0;    // anno * 100 + mese
    QString etichetta; // "GEN. 24"
};
using Periodi_costi = std::array<Periodo_costi, 12>;
Periodi_costi Periodi_di(const QDate &inizio);

// The tables by their bracketed SQL paths.
struct Tabelle_costi
{
    QString articoli, tipoprod, gruppi, fornitori, tipostma, ordmovf;
    // MOVDET and its own CAUSAMAG of each year read, the working year first
    // (a year that lacks either is left out).
    std::vector<std::pair<QString, QString>> movimenti;
    // The first table's lines before the period count too: false when the
    // working year's own area holds another MOVDET (then among the years
    // after it) or none.
    bool corrente_prima = true;
};

// Phases of the status texts: 11 for the last cost, 6 for the average.
int Fasi_costi(const Selezione_costi &s);
// Steps 1-5: #ARTSEL, #MOVXXX and (when there is where to look) #MOVPRE;
// the result holds the latest date of the period's lines (DATA). True when
// #MOVPRE is made. Read straight: #ARTSEL and #ARTULT, each article's
// latest cost before the period (P0) and of each month (P1 .. P12; NULL
// none, or a negative one beside others) and its latest date of the
// period (DU, yyyymmdd); for the average #ARTMED, each selected article
// with a cost line by GR1, GR2: its average before the period (MESE0)
// and up to each month (MESE1 .. MESE12, 0 before its first in the
// period), and DU.
bool Catena_costi_righe(Catena_sql &catena, const Selezione_costi &s, const Tabelle_costi &t, const Periodi_costi &p);
// The last period with a cost line of any article: the period of that
// date, 12 when none.
int Ultimo_periodo(const QDate &ultima, const Periodi_costi &p);
// The rest: months, carry-forward, percentages (and the filter); the result
// holds GR1, GR2, MESE0, PER_0, MESE1, PER_1 .. MESE12, PER_12 by GR1, GR2.
void Catena_costi_mesi(Catena_sql &catena, const Selezione_costi &s, const Periodi_costi &p, int ultimo,
                       bool precedenti);

} // namespace vorn
