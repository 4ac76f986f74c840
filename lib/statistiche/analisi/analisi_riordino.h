#pragma once
// The reorder and urgency analyses as SQL chains over "#" tables: the selected
// articles (with the committed quantity from open order lines since a
// date, when given), the customer-order lines of three years in their
// windows counted by size class and summed per year, the returns and
// invoiced quantities of the year before, and the result with urgency,
// reorder quantities and return shares. Every typed value is bound.
// Widget-free: the form fills the selection and the tables' paths.

#include "lib/liste/selezione_articoli.h"

#include <QDate>
#include <QString>

#include <array>

namespace vorn {

class Catena_sql;

struct Selezione_riordino
{
    // The articles: order (1 code, 2 description), range, filters and
    // usual supplier, as the selection kit gives them.
    Valori_selezione_articoli articoli;
    QString causa1, causa2;     // return causes shown apart
    QDate inizio, fine;         // the current window (one year)
    QDate inizio_pre, fine_pre; // the previous window, or none
    bool stesso_periodo = false;
    QDate data_impegnato; // none: the article's own IMPEGNATO
    double per_ordini = 0, per_urgenze = 0;
    std::array<double, 3> per_riordino{}; // of Y, Y-1, Y-2
};

// The tables by their bracketed SQL paths ("" = missing).
struct Tabelle_riordino
{
    QString articoli, fornitori;
    std::array<QString, 3> ordini{}; // ORDMOVC of Y, Y-1, Y-2
    QString resi, fatture;           // RESIMOV and FATMOV of Y-1 (both or the step is left out)
};

// The windows of Y, Y-1 and Y-2 (each start and end).
struct Finestre_riordino
{
    std::array<QDate, 3> da, a;
};
Finestre_riordino Finestre_riordino_di(const Selezione_riordino &s);
// A date moved back by whole years; 29 February becomes 28 February.
QDate Anni_indietro(const QDate &d, int anni);

// The steps of the reorder chain, the result last.
void Catena_riordino(Catena_sql &catena, const Selezione_riordino &s, const Tabelle_riordino &t);
// The steps of the urgency chain: the articles of s, the window of N
// (inizio..fine, with stesso_periodo), the order lines of N (ordini[0])
// and N-1 (ordini[1]); only articles whose URGENZA1 reaches a threshold
// other than 0. False when neither year has its order lines.
bool Catena_urgenze(Catena_sql &catena, const Selezione_riordino &s, double soglia, const Tabelle_riordino &t);

} // namespace vorn
