#pragma once
// The cash closing of one day of retail business: each movement of the day
// recomputed from its lines (line amounts with VAT, the document discount,
// the VAT split by code), checked against its stored totals, and written
// as one row with its VAT in up to seven code columns. A movement whose
// recomputed totals differ, with a seventh VAT code in the split, a code
// missing from TAB_IVA or a VAT code that finds no column left is reported
// and left out; one with no goods line is left out silently.

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Archivi_chiusura
{
    Tabella *movmag, *movdet, *causamag, *tab_iva, *artvar, *tab_tpa;
};

struct Riga_chiusura
{
    int numero = 0, causale = 0;
    QDate data;
    QString desccau, tpag, dpag;
    double timp = 0, tiva = 0, tgen = 0, txiva = 0;
    std::array<double, 7> tiv{};
};

struct Esito_chiusura
{
    bool abbandonato = false;
    std::vector<Riga_chiusura> righe;
    std::array<QString, 7> colonne{}; // the VAT codes of TIV1 .. TIV7
};

// The movements by their MOVMAG record numbers, in this order.
Esito_chiusura Calcola_chiusura_cassa(const Archivi_chiusura &archivi, const std::vector<uint32_t> &movimenti,
                                      Avanzamento *avanzamento);

} // namespace vorn
