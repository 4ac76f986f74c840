#pragma once
// The product sheet of the price recalculation as its work table _RSPDB:
// one row per first-level component of a product (its share in the
// formula and its costs), the product's data and every package's new
// prices, markups, the percentages between the lists, the costs, the
// increments of the packages priced from the reference and the previous
// cost repeated on each row. The printed sheet and the user's templates
// read these fields.

#include "lib/distinta/ricalcolo_listini.h"

#include <QDate>

namespace vorn {

class Tabella;

// Creates _RSPDB.DBF in the folder (emptied when it exists); not opened.
bool Crea_tabella_scheda_prodotto(Tabella &rspdb, const QString &cartella);

// Percentages between two lists, Arrotonda 3: 0 when both prices are 0,
// when they are equal or when the divisor is 0.
double Ricarico_su_listino(double prezzo, double base); // (prezzo - base) / base x 100
double Sconto_da_listino(double prezzo, double base);   // 100 - prezzo / base x 100

// Appends the product's rows (rspdb open); the number of rows written.
int Scrivi_scheda_prodotto(Tabella &rspdb, const Prodotto_ricalcolo &p,
                           const std::array<int, kListini_ricalcolo> &listini_usati, const QDate &data);

// The tree of one product as its work table _CALCCP: created in the folder
// (emptied when it exists), not opened. Written (open, emptied first) with
// every row of the rolled-up tree in the order of the development, the root
// with PRIMO "S"; then every row but the first-level components (NUMERO
// below 1) is marked deleted and those get their share in the formula
// (QTAREAL).
bool Crea_tabella_calcolo_prodotto(Tabella &calccp, const QString &cartella);
void Scrivi_calcolo_prodotto(Tabella &calccp, const Prodotto_ricalcolo &p);

// The price proposals' work table _PREDB (one row per package, RECPOS its
// own record number): created in the folder (emptied when it exists), not
// opened; the proposals appended (open); a proposal's choice written.
bool Crea_tabella_proposte(Tabella &predb, const QString &cartella);
void Scrivi_proposte(Tabella &predb, const std::vector<Proposta_listino> &proposte);
void Segna_proposta(Tabella &predb, uint32_t recpos, bool selezione);

} // namespace vorn
