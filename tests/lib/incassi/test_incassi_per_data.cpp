// The figures of the list by collection date: days to the collection and
// the commission percentages of a document and of a footer.

#include "lib/incassi/incassi_per_data.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(IncassiPerData, CommissionPercentageOfADocument)
{
    struct Caso
    {
        const char *nome;
        double tprov, tmera;
        bool nota;
        double atteso;
    };
    const Caso casi[] = {
        // 12,345 % exactly: half a cent up.
        {"12.345 up", 12.345, 100, false, 12.35},
        {"-12.345 towards zero", -12.345, 100, false, -12.34},
        {"credit note negated", 12.345, 100, true, -12.34},
        {"below half a cent truncated", 10.004, 100, false, 10.0},
        {"a third", 1, 3, false, 33.33},
        {"two thirds", 2, 3, false, 66.67},
        {"whole cents kept", 15, 100, false, 15.0},
        {"no commission", 0, 100, false, 0},
        {"no merchandise", 5, 0, false, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(Provvigione_media_documento(c.tprov, c.tmera, c.nota), c.atteso);
    }
}

// The footer's percentage is the ratio of its sums: documents at 10 % on
// 100,00 and 20 % on 300,00 give 70 / 400 = 17,5 %, not the rows' 15 %.
TEST(IncassiPerData, FooterPercentageIsTheRatioOfTheSums)
{
    const double tprov = 10 + 60, tmera = 100 + 300;
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(tprov, tmera), 17.5);
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(1, 3), 33.33);
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(0, 400), 0);
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(70, 0), 0);
}

TEST(IncassiPerData, DaysToTheCollection)
{
    EXPECT_EQ(Giorni_incasso(QDate(2025, 1, 31), QDate(2025, 3, 2)), 30);
    EXPECT_EQ(Giorni_incasso(QDate(2024, 2, 28), QDate(2024, 3, 1)), 2); // leap year
    EXPECT_EQ(Giorni_incasso(QDate(2025, 3, 10), QDate(2025, 3, 10)), 0);
    EXPECT_EQ(Giorni_incasso(QDate(2025, 3, 10), QDate()), 0);
    EXPECT_EQ(Giorni_incasso(QDate(), QDate(2025, 3, 10)), 0);
}
