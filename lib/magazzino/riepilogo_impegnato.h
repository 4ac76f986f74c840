#pragma once
// Where an article's committed, ordered or campaign quantity comes from:
// the open customer-order and job-sheet lines, the open supplier-order
// lines, or the campaigns running on a date, each section with its total.

#include <QString>

#include <vector>

namespace vorn {

// One row of the summary: kind 0 detail, 1 section title, 2 section total.
struct Riga_impegnato
{
    QString nome, numero, data, quantita, note, consegna;
    int tipo = 0;
};

enum : int { RIEPILOGO_IMPEGNATO = 1, RIEPILOGO_ORDINATO = 2, RIEPILOGO_CAMPAGNE = 3 };

// Reads the tables of the kind (opened for the call through the catalogue).
// tipo: "A" article, "M" vehicle; data "dd.mm.yyyy" for campaigns. Result:
// committed (orders + open job sheets) or ordered total rounded to 3
// decimals, 0 for campaigns; aperte is false when a table could not be
// opened (no rows then).
double Calcola_impegnato_ordinato(const QString &articolo, const QString &tipo, const QString &data, int genere,
                                  std::vector<Riga_impegnato> &righe, bool &aperte);

} // namespace vorn
