#pragma once
// The quantities sold for reordering: per selected article what left with
// stock unloads, retail sales, invoices, transport documents and receipts
// this working year up to a cut-off date, last year up to the same day and
// in the whole of last year, the stock movement of this year, and from last
// year's split around that day the projection of this year's sales and the
// days the stock lasts. Each year reads its own causals; invoice and
// transport lines of excluded agents are left out (a line without header
// counts as agent 0). SQL chains through "#" tables; every typed value is
// bound. Widget-free.

#include "lib/liste/selezione_articoli.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Catena_sql;

struct Selezione_venduto
{
    Valori_selezione_articoli articoli;
    QString zforn;              // supplier initials, empty = none
    int raggruppa = 0;          // "Ordina per": 0 Articolo .. 8 Status D
    QDate fino_a;               // the cut-off date
    std::vector<int> esclusi{}; // agents whose invoice and transport lines do not count
    // The lines summed while read and the articles read straight; false:
    // by grouped SQL branches and the selection's statement, the
    // statements native SQLite runs (to compare).
    bool somme_in_lettura = true;
};

// One year's tables by their bracketed SQL paths.
struct Anno_venduto
{
    QString movdet, fatmov, fatture, bolmov, bolle, ricmov, ricevute, causamag;
};

struct Tabelle_venduto
{
    QString articoli, gruppi, tipoprod, tipostma;
    Anno_venduto corrente;
    bool con_precedente = false;
    Anno_venduto precedente;
};

// The cut-off date a year earlier (29 February gives 28 February).
QDate Fino_a_precedente(const QDate &d);

// Step 1: #ARTSEL (CODICE, DESCART, GIACENZA, ORDINATO, DATA_C_ORD, GR1),
// read straight from the article table where it and the fields read are
// (the same rows as the statement, in its order); the result holds the
// count of the articles and the code of the first (N, CODICE).
void Catena_venduto_articoli(Catena_sql &catena, const Selezione_venduto &s, const Tabelle_venduto &t);
// Phases 1 to the final one; solo: the one article selected (empty: all).
// The result: GR1, CODICE, DESCART, GIACENZA, ORDINATO, DATA_C_ORD, GIACAL,
// QTACOR, QTAPRE, QTATOTPRE, PERCVAR, INCLAST, INCFIRST, PROSPSP, PROSPTO,
// PROSPSM, GIORNIFIN by GR1 and code.
void Catena_venduto_quantita(Catena_sql &catena, const Selezione_venduto &s, const Tabelle_venduto &t,
                             const QString &solo);

} // namespace vorn
