#pragma once
// Selling price lists recalculated from a supplier load, by the rules of
// TAB_RLI (one rule per record, read in table order, a later rule writing
// the same list wins):
//   LISTINO_AG list written, 1..30 (1..7 in ARTICOLI, 8..30 in LISTINI)
//   LISTINO_PR base: 1..30 a list, 31 COSTO_ULT, 32 COS_MED_PO,
//              33 COSTO_OLD, 34 COSTO_ORD, 35 the load price
//   TIPO_PR    P percentage, R margin on the selling price, M multiply,
//              D divide (M and D with factor 0 behave as P)
//   PER_VAR    percentage or factor (a negative percentage lowers)
//   ARR_TIP    M nearest, E up, D down, to ARR_DEC decimals (0..4)
// A rule outside these values, or whose base is not above 0, is skipped.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

struct Regola_ricalcolo
{
    int listino_ag = 0, listino_pr = 0;
    QString tipo_pr, arr_tip;
    double per_var = 0;
    int arr_dec = 0;
};

bool Regola_ricalcolo_valida(const Regola_ricalcolo &r);
// The new price of the list from the base value, rounded as the rule says.
double Prezzo_da_regola(const Regola_ricalcolo &r, double base);

// AggiornaListino of one loaded article (its record in ARTICOLI, its code,
// the load line's price), after its stock and last cost are posted. Price
// writes go through the open posting bracket. CONSIDERA "S" skips the
// article, "L" asks first. A failed write shows its message and stops at
// that rule; false then.
bool AggiornaListino(Tabella &tab_rli, Tabella &articoli, Tabella &listini, uint32_t record_articolo,
                     const QString &codice, double prezzo);

} // namespace vorn
