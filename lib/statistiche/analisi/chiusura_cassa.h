#pragma once
// The cash closing of one day of retail business: each movement of the day
// recomputed from its lines (line amounts with VAT, the document discount,
// the VAT split by code), checked against its stored totals, and written
// as one row of _MOVXVRC with its VAT in up to seven code columns. A
// movement whose recomputed totals differ, with a seventh VAT code in the
// split, a code missing from TAB_IVA or a VAT code that finds no column
// left is reported and left out before it writes anything; one with no
// goods line is left out silently.
//
// Work tables (Tabelle_chiusura_cassa), made anew at every show:
//   _CAUXMOV "_CAUXMVX.DBF", shared: the causals offered, ticked or not;
//   _MOVXVRC "_MOVXVRC.DBF", index "UPPER(DPAG)+STR(NUMERO,6)": one row per
//            movement of the closing, appended in movement order;
//   _MOVDET  "_MOVRIV.DBF": MOVDET's fields and the closing's, the lines of
//            each movement, copied once and read back for the split.
// The run empties _MOVXVRC first and _MOVDET at each movement; rows go out
// through the exclusive tables' write buffers, not one disk write each.

#include "lib/statistiche/piattaforma/tabelle_analisi.h"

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
    Tabella *movxvrc, *righe; // _MOVXVRC, _MOVDET
};

struct Esito_chiusura
{
    bool abbandonato = false;
    int righe = 0;                    // rows written to _MOVXVRC
    std::array<QString, 7> colonne{}; // the VAT codes of TIV1 .. TIV7
};

std::vector<Tabella_analisi> Tabelle_chiusura_cassa();

// _CAUXMOV filled from CAUSAMAG in record order: every causal of kind "V"
// or "J", ticked.
void Riempi_causali_chiusura(Tabella &causamag, Tabella &cauxmov);

// The movements by their MOVMAG record numbers, in this order.
Esito_chiusura Calcola_chiusura_cassa(const Archivi_chiusura &archivi, const std::vector<uint32_t> &movimenti,
                                      Avanzamento *avanzamento);

} // namespace vorn
