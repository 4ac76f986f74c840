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

// Which cells open, per kind of line; colour and size always close together.
TEST(RighePreventivo, TheEditorOpensByTheKindOfLine)
{
    struct Caso
    {
        const char *tipo, *articolo, *desc;
        int tipocodice, tipoinp;
        bool eliminato, prezzi_bloccati;
        int colonna;
        bool aperta;
    } casi[] = {
        // A blank line: only its kind, code and description.
        {"", "", "", 0, 0, false, false, COL_PRE_TIPO, true},
        {"", "", "", 0, 0, false, false, COL_PRE_DESC, true},
        {"", "", "", 0, 0, false, false, COL_PRE_UM, false},
        {"", "", "", 0, 0, false, false, COL_PRE_QTA, false},
        // A kind without a code or a description yet.
        {"A", "", "", 0, 0, false, false, COL_PRE_QTA, false},
        {"A", "", "VITI", 0, 0, false, false, COL_PRE_QTA, true},
        {"A", "A1", "", 0, 0, false, false, COL_PRE_QTA, true},
        {"A", "A1", "VITI", 0, 0, true, false, COL_PRE_DESC, false},
        // Article: the amount is computed, the price may be locked.
        {"A", "A1", "VITI", 0, 0, false, false, COL_PRE_IMPORTO, false},
        {"A", "A1", "VITI", 0, 0, false, false, COL_PRE_PREZZO, true},
        {"A", "A1", "VITI", 0, 0, false, true, COL_PRE_PREZZO, false},
        {"A", "A1", "VITI", 0, 0, false, false, COL_PRE_TAGLIA, true},
        // Transport: VAT and amount only.
        {"V", ".1", "TRASPORTO", 0, 0, false, false, COL_PRE_IVA, true},
        {"V", ".1", "TRASPORTO", 0, 0, false, false, COL_PRE_IMPORTO, true},
        {"V", ".1", "TRASPORTO", 0, 0, false, false, COL_PRE_QTA, false},
        {"V", ".5", "IMBALLO", 0, 0, false, false, COL_PRE_TAGLIA, false},
        // Free line: no amount, commission, lot, colour or size.
        {"V", ".2", "VARIE", 0, 0, false, false, COL_PRE_PREZZO, true},
        {"V", ".2", "VARIE", 0, 0, false, false, COL_PRE_IMPORTO, false},
        {"V", ".2", "VARIE", 0, 0, false, false, COL_PRE_COLORE, false},
        {"V", ".2", "VARIE", 0, 0, false, false, COL_PRE_TAGLIA, false},
        {"V", ".3", "NOTA", 0, 0, false, false, COL_PRE_UM, false},
        {"V", ".4", "NOTA", 0, 0, false, false, COL_PRE_IMPORTO, true},
        // Miscellaneous codes.
        {"V", "MONT", "MONTAGGIO", 1, 0, false, false, COL_PRE_PREZZO, true},
        {"V", "MONT", "MONTAGGIO", 1, 0, false, false, COL_PRE_SCONTO1, false},
        {"V", "MONT", "MONTAGGIO", 1, 0, false, false, COL_PRE_TAGLIA, false},
        {"V", "MERCE", "MERCE", 0, 0, false, false, COL_PRE_SCONTO1, true},
        {"V", "MERCE", "MERCE", 0, 0, false, false, COL_PRE_COLORE, false},
        {"V", "MERCE", "MERCE", 0, 0, false, false, COL_PRE_TAGLIA, false},
        // Any other combination opens everything.
        {"V", "ALTRO", "ALTRO", 1, 2, false, false, COL_PRE_IMPORTO, true},
        {"V", "ALTRO", "ALTRO", 2, 0, false, false, COL_PRE_IMPORTO, true},
        {"V", "ALTRO", "ALTRO", 2, 0, false, false, COL_PRE_TAGLIA, true},
    };
    for (const Caso &c : casi) {
        Stato_riga_ordine s;
        s.tipo = QString::fromLatin1(c.tipo);
        s.articolo = QString::fromLatin1(c.articolo);
        s.desc = QString::fromLatin1(c.desc);
        s.tipocodice = c.tipocodice;
        s.tipoinp = c.tipoinp;
        s.eliminato = c.eliminato;
        s.prezzi_bloccati = c.prezzi_bloccati;
        EXPECT_EQ(Cella_riga_preventivo_modificabile(s, c.colonna), c.aperta)
            << c.tipo << " " << c.articolo << " " << c.colonna;
    }
    // A quote line is never held by what was delivered.
    Stato_riga_ordine s;
    s.tipo = QStringLiteral("A");
    s.articolo = QStringLiteral("A1");
    s.consegnata = true;
    EXPECT_TRUE(Cella_riga_preventivo_modificabile(s, COL_PRE_PREZZO));
}
