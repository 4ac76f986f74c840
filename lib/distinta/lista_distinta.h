#pragma once
// The figures of the bill-of-materials list: an article's price after VAT
// removal with its margin, and the quantity an article was invoiced or
// sold over the working years (credit notes and retail returns taken off).

#include <QString>

#include <vector>

namespace vorn {

class Tabella;

struct Prezzo_margine
{
    double prezzo = 0;  // after VAT removal, before the list discount
    double margine = 0; // share of the net price (above cost) or of the cost (below), %
};

// The margin of a net price over a cost: 0 unless both are above 0; a
// share of the net price when above the cost, minus a share of the cost
// when below.
double Margine_netto(double netto, double costo);

// prezzo and sconto of the chosen list, costo of the chosen basis; the VAT
// is taken off when prices include it and the rate (-1 unknown) is above 0.
Prezzo_margine Prezzo_e_margine(double prezzo, double sconto, double costo, double aliquota, bool iva_inclusa,
                                const QString &articolo);

// Invoice lines (FATMOV by FATMOVAR) count when their causal has FATTURATO1
// or FATTURATO2 "S" and an invoice kind (one of "FARDHKNL"), a credit note
// ("N") subtracting; movement lines (MOVDET by MOVDART) count for a retail
// sale (kind "V", stock "-") and, subtracted, a retail return ("J", stock
// "+"). Each table is walked on its open order from "A" + the code.
double Quantita_venduta_anni(const std::vector<Tabella *> &fatture, const std::vector<Tabella *> &movimenti,
                             Tabella &causamag, const QString &articolo);

// The picture of an article in Area_immagini: the bare code, with
// / \ : * ? " < > | as "-", followed by ".JPG" (the name in any case of
// letters); nothing else is joined to the folder. "" when there is none.
QString Immagine_jpg_articolo(const QString &codice, bool con_cartella);

} // namespace vorn
