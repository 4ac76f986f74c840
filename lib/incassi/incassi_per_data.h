#pragma once
// The figures of the list of documents by collection date: the days from a
// document to its collection and the commission percentage of a document,
// of a group and of the whole list (the ratio of the sums, never the
// average of the rows).

#include <QDate>

namespace vorn {

// Days from the document date to the collection date; 0 when either is
// empty.
int Giorni_incasso(const QDate &data, const QDate &data_incasso);

// Commission percentage of one document: tprov x 100 / tmera, negated for a
// credit note, plus 0.005 and truncated to two decimals (12.345 -> 12.35,
// -12.345 -> -12.34); 0 when either amount is 0.
double Provvigione_media_documento(double tprov, double tmera, bool nota_di_credito);

// Percentage of a footer from its sums, rounded to two decimals; 0 (shown
// blank) when either sum is 0.
double Provvigione_media_somme(double somma_tprov, double somma_tmera);

} // namespace vorn
