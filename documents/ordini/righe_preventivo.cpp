#include "documents/ordini/righe_preventivo.h"

#include <algorithm>
#include <iterator>

namespace vorn {

namespace {

// Each quote column's place in the order grid.
constexpr int kColonne_ordine[COL_PRE_FINE] = {
    COL_ORD_TIPO,       COL_ORD_ARTICOLO, COL_ORD_DESC,    COL_ORD_UM,      COL_ORD_IVA,
    COL_ORD_QTAORD,     COL_ORD_PREZZO,   COL_ORD_IMPORTO, COL_ORD_SCONTO1, COL_ORD_SCONTO2,
    COL_ORD_SCONTOLIST, COL_ORD_PROVV,    COL_ORD_NLOTTO,  COL_ORD_COLORE,  COL_ORD_TAGLIA,
};

} // namespace

// The order's editor rules over the quote's columns; a quote line is never
// held by a delivery.
bool Cella_riga_preventivo_modificabile(const Stato_riga_ordine &s, int c)
{
    if (c < 0 || c >= COL_PRE_FINE)
        return false;
    Stato_riga_ordine q = s;
    q.consegnata = false;
    return Cella_riga_ordine_modificabile(q, kColonne_ordine[c]);
}

// The order's rules, read over the quote's columns: a move onto a column
// the quote lacks goes on to the next one it has.
int Colonna_successiva_riga_preventivo(const Stato_riga_ordine &s, int c)
{
    if (c < 0 || c >= COL_PRE_FINE)
        return c + 1;
    const int n = Colonna_successiva_riga_ordine(s, kColonne_ordine[c]);
    if (n == kColonne_ordine[c])
        return c;
    return int(std::lower_bound(std::begin(kColonne_ordine), std::end(kColonne_ordine), n) -
               std::begin(kColonne_ordine));
}

} // namespace vorn
