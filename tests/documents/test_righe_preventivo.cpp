// Where Enter goes in the quote's line grid, per kind of line.

#include "documents/ordini/righe_preventivo.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(RighePreventivo, EnterFollowsTheKindOfLine)
{
    struct Caso
    {
        const char *tipo, *articolo, *iva;
        int tipocodice, tipoinp, da, a;
    } casi[] = {
        // Article: IVA first when empty, then quantity; finished after the price.
        {"A", "A1", "", 0, 0, 1, COL_PRE_IVA},
        {"A", "A1", "", 0, 0, 3, COL_PRE_IVA},
        {"A", "A1", "", 0, 0, 4, COL_PRE_QTA},
        {"A", "A1", "22", 0, 0, 1, COL_PRE_QTA},
        {"A", "A1", "22", 0, 0, 5, COL_PRE_PREZZO},
        {"A", "A1", "22", 0, 0, 6, 0},
        // Transport and packing: IVA, then the amount, then a new line.
        {"V", ".1", "22", 0, 0, 1, COL_PRE_DESC},
        {"V", ".1", "22", 0, 0, 2, COL_PRE_IVA},
        {"V", ".5", "22", 0, 0, 5, COL_PRE_IMPORTO},
        {"V", ".1", "22", 0, 0, 7, 0},
        // Free line: description to UM, price to the first discount.
        {"V", ".2", "", 0, 0, 2, COL_PRE_UM},
        {"V", ".2", "", 0, 0, 6, COL_PRE_SCONTO1},
        {"V", ".2", "", 0, 0, 8, COL_PRE_SCONTO2},
        {"V", ".2", "", 0, 0, 11, 0},
        // Descriptive line: finished after the description.
        {"V", ".3", "", 0, 0, 1, COL_PRE_DESC},
        {"V", ".3", "", 0, 0, 2, 0},
        {"V", ".4", "", 0, 0, 13, COL_PRE_TAGLIA},
        // Miscellaneous codes.
        {"V", "TRASP", "22", 1, 1, 1, COL_PRE_IMPORTO},
        {"V", "TRASP", "", 1, 1, 2, COL_PRE_IVA},
        {"V", "TRASP", "22", 1, 1, 7, 0},
        {"V", "MONT", "22", 1, 0, 3, COL_PRE_QTA},
        {"V", "MONT", "22", 1, 0, 6, COL_PRE_SCONTO1},
        {"V", "MONT", "22", 1, 0, 8, 0},
        {"V", "VARIE", "22", 0, 0, 6, COL_PRE_SCONTO1},
        {"V", "VARIE", "22", 0, 0, 9, COL_PRE_SCONTOLIST},
        {"V", "VARIE", "22", 0, 0, 10, 0},
        {"V", "ALTRO", "22", 2, 0, 5, 5},
        {"V", "ALTRO", "", 2, 0, 2, 2},
        {"V", "ALTRO", "", 1, 2, 1, 1},
        // Past the columns the order alone has.
        {"V", ".4", "", 0, 0, 11, COL_PRE_NLOTTO},
        {"V", ".4", "", 0, 0, 12, COL_PRE_COLORE},
        {"A", "A1", "22", 0, 0, 14, COL_PRE_FINE},
        // No kind yet.
        {"", "", "", 0, 0, 2, COL_PRE_UM},
        {"", "", "", 0, 0, 6, COL_PRE_SCONTO1},
    };
    for (const Caso &c : casi) {
        Stato_riga_ordine s;
        s.tipo = QString::fromLatin1(c.tipo);
        s.articolo = QString::fromLatin1(c.articolo);
        s.iva = QString::fromLatin1(c.iva);
        s.tipocodice = c.tipocodice;
        s.tipoinp = c.tipoinp;
        EXPECT_EQ(Colonna_successiva_riga_preventivo(s, c.da), c.a) << c.tipo << " " << c.articolo << " " << c.da;
    }
}
