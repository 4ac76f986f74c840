// Where Enter goes in the coupon's line grid, one case per rule of the
// coupon's table: special lines, article lines with and without a VAT code,
// the three kinds of miscellaneous code and the flags that keep the focus.

#include "workshop/righe_tagliando.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// The line of a case of either table.
template <class Caso> Riga_tagliando_griglia rigaCaso(const Caso &k)
{
    return {.tipo = QString::fromLatin1(k.tipo),
            .articolo = QString::fromLatin1(k.articolo),
            .iva = QString::fromLatin1(k.iva),
            .tipocodice = k.tipocodice,
            .tipoinp = k.tipoinp};
}

} // namespace

TEST(RigheTagliando, EnterMovesByKindCodeAndVat)
{
    struct Caso
    {
        const char *tipo, *articolo, *iva;
        int tipocodice, tipoinp, da, a;
    };
    const Caso casi[] = {
        // Articles: to the VAT code while empty, then the quantity; the
        // price ends the line (warranty and discounts by Tab only).
        {"A", "A1", "", 0, 0, 2, 4},
        {"A", "A1", "22", 0, 0, 1, 5},
        {"A", "A1", "22", 0, 0, 4, 5},
        {"A", "A1", "22", 0, 0, 5, 6},
        {"A", "A1", "22", 0, 0, 6, 0},
        {"A", "A1", "22", 0, 0, 11, 0},
        // Charges ".1" and ".5": VAT, amount, end.
        {"V", ".1", "", 0, 0, 2, 4},
        {"V", ".5", "22", 0, 0, 4, 7},
        {"V", ".1", "22", 0, 0, 7, 0},
        // A free article ".2": the unit, the price skips amount and warranty.
        {"V", ".2", "22", 0, 0, 2, 3},
        {"V", ".2", "22", 0, 0, 6, 9},
        {"V", ".2", "22", 0, 0, 8, 9},
        {"V", ".2", "22", 0, 0, 11, 0},
        // A comment ".3" ends after the description; ".4" walks on.
        {"V", ".3", "", 0, 0, 0, 1},
        {"V", ".3", "", 0, 0, 2, 0},
        {"V", ".4", "", 0, 0, 5, 6},
        {"V", ".4", "", 0, 0, 11, 0},
        // Miscellaneous codes.
        {"V", "TRASF", "", 1, 1, 1, 4},
        {"V", "TRASF", "22", 1, 1, 1, 7},
        {"V", "TRASF", "22", 1, 1, 7, 0},
        {"V", "MANOD", "22", 1, 0, 1, 5},
        {"V", "MANOD", "22", 1, 0, 6, 0},
        {"V", "VARIO", "22", 0, 0, 6, 9},
        {"V", "VARIO", "22", 0, 0, 7, 9},
        {"V", "VARIO", "22", 0, 0, 9, 10},
        {"V", "VARIO", "22", 0, 0, 11, 0},
        {"V", "STRANO", "22", 2, 0, 5, 5},
        // No kind yet: the price goes to the first discount.
        {"", "X", "", 0, 0, 6, 9},
        {"", "X", "", 0, 0, 3, 4},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.articolo + " iva '" + k.iva + "' da " + std::to_string(k.da));
        const Riga_tagliando_griglia r = rigaCaso(k);
        EXPECT_EQ(Colonna_successiva_tagliando(r, k.da), k.a);
    }
}

// The job sheet's table: its own article, charge and free-article moves,
// the labour code's hours (ORE, column 12) and the end past ORE.
TEST(RigheTagliando, JobSheetEnterMoves)
{
    struct Caso
    {
        const char *tipo, *articolo, *iva;
        int tipocodice, tipoinp;
        bool manodopera;
        int da, a;
    };
    const Caso casi[] = {
        // Articles: code to quantity with the VAT, price to warranty (the
        // amount skipped), the list discount ends the line.
        {"A", "A1", "22", 0, 0, false, 1, 5},
        {"A", "A1", "", 0, 0, false, 3, 4},
        {"A", "A1", "22", 0, 0, false, 6, 8},
        {"A", "A1", "22", 0, 0, false, 8, 9},
        {"A", "A1", "22", 0, 0, false, 11, 0},
        // Charges: the unit to VAT, VAT to price to the amount, then the end.
        {"V", ".1", "22", 0, 0, false, 3, 4},
        {"V", ".5", "22", 0, 0, false, 6, 7},
        {"V", ".1", "22", 0, 0, false, 7, 0},
        // A free article: amount and warranty to the first discount, on to ORE.
        {"V", ".2", "22", 0, 0, false, 7, 9},
        {"V", ".2", "22", 0, 0, false, 8, 9},
        {"V", ".2", "22", 0, 0, false, 11, 12},
        {"V", ".2", "22", 0, 0, false, 12, 0},
        {"V", ".3", "", 0, 0, false, 2, 0},
        {"V", ".6", "", 0, 0, false, 12, 0},
        // Miscellaneous codes.
        {"V", "TRASF", "22", 1, 1, false, 6, 7},
        {"V", "TRASF", "22", 1, 1, false, 7, 0},
        {"V", "MANOD", "22", 1, 0, true, 6, 12},
        {"V", "MANOD", "22", 1, 0, true, 12, 0},
        {"V", "NOLO", "22", 1, 0, false, 6, 0},
        {"V", "VARIO", "22", 0, 0, false, 6, 8},
        {"V", "VARIO", "22", 0, 0, false, 8, 9},
        {"V", "VARIO", "22", 0, 0, false, 11, 0},
        {"V", "STRANO", "22", 2, 0, false, 5, 5},
        {"", "X", "", 0, 0, false, 6, 9},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.articolo + " iva '" + k.iva + "' da " + std::to_string(k.da));
        const Riga_tagliando_griglia r = rigaCaso(k);
        EXPECT_EQ(Colonna_successiva_scheda(r, k.da, k.manodopera), k.a);
    }
}
