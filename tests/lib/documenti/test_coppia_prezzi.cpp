// The net/gross price pair of the master forms, cents worked out by hand.

#include "lib/documenti/base/coppia_prezzi.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(CoppiaPrezzi, ThreeKinds)
{
    struct Caso
    {
        int tipo;
        double aliquota;
        double netto, lordo;     // shown before
        double netto_r, lordo_r; // remembered before
        double netto_a, lordo_a; // expected
    };
    const Caso casi[] = {
        // 1: net typed. 1000.00 x 22% = 220.00.
        {1, 22, 1000, 0, 0, 0, 1000, 1220},
        // 19.99 x 22% = 4.3978 -> 4.40; 19.99 + 4.40 = 24.39.
        {1, 22, 19.99, 0, 0, 0, 19.99, 24.39},
        // 0.05 x 22% = 0.011 -> 0.01.
        {1, 22, 0.05, 0, 0, 0, 0.05, 0.06},
        // 12.50 x 4% = 0.50.
        {1, 4, 12.5, 0, 0, 0, 12.5, 13},
        // A credit: -10.00 x 22% = -2.20.
        {1, 22, -10, 0, 0, 0, -10, -12.2},
        // Net as remembered: the gross is left as shown.
        {1, 22, 100, 50, 100, 50, 100, 50},
        // 2: gross typed. 1220.00 / 1.22 = 1000.00.
        {2, 22, 0, 1220, 0, 0, 1000, 1220},
        // 24.39 / 1.22 = 19.9918 -> 19.99.
        {2, 22, 0, 24.39, 0, 0, 19.99, 24.39},
        // 100.00 / 1.22 = 81.9672 -> 81.97.
        {2, 22, 0, 100, 0, 0, 81.97, 100},
        // 9.99 / 1.04 = 9.6058 -> 9.61.
        {2, 4, 0, 9.99, 0, 0, 9.61, 9.99},
        // 55.00 / 1.10 = 50.00.
        {2, 10, 0, 55, 0, 0, 50, 55},
        // Rate 0: the gross passes unchanged.
        {2, 0, 0, 61, 0, 0, 61, 61},
        // 3: VAT code changed. From the net: 81.97 x 22% = 18.0334 -> 18.03; 100.00.
        {3, 22, 81.97, 100, 81.97, 100, 81.97, 100},
        // Net 81.97 at 10%: 8.197 -> 8.20; 90.17.
        {3, 10, 81.97, 100, 81.97, 100, 81.97, 90.17},
        // No net: from the gross, 110.00 / 1.10 = 100.00.
        {3, 10, 0, 110, 0, 110, 100, 110},
        // Rate 0 (or a code not found): gross = net.
        {3, 0, 50, 61, 50, 61, 50, 50},
        {3, -1, 50, 61, 50, 61, 50, 50},
        // Rate 0 and no net: nothing to work from.
        {3, 0, 0, 61, 0, 61, 0, 61},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(::testing::Message() << "tipo " << c.tipo << " aliquota " << c.aliquota << " netto " << c.netto
                                          << " lordo " << c.lordo);
        Coppia_prezzi p{c.netto, c.lordo, c.netto_r, c.lordo_r};
        Calcola_coppia_prezzi(c.tipo, c.aliquota, p);
        EXPECT_DOUBLE_EQ(p.netto, c.netto_a);
        EXPECT_DOUBLE_EQ(p.lordo, c.lordo_a);
        EXPECT_DOUBLE_EQ(p.netto_ricordato, c.netto_a);
        EXPECT_DOUBLE_EQ(p.lordo_ricordato, c.lordo_a);
    }
}

TEST(CoppiaPrezzi, KindOfASave)
{
    EXPECT_EQ(Tipo_ricalcolo_prezzi({10, 12.2, 9, 12.2}), 1);
    EXPECT_EQ(Tipo_ricalcolo_prezzi({10, 13, 10, 12.2}), 2);
    EXPECT_EQ(Tipo_ricalcolo_prezzi({10, 12.2, 10, 12.2}), 3);
    EXPECT_EQ(Tipo_ricalcolo_prezzi({10, 13, 9, 12}), 1); // both changed: the net wins
}
