/*
 * Runs two price functions over tables of worked cases: one rounds a price to a number of
 * decimals, the other makes a new price from an old one and reports the change in percent. The
 * second depends on the first, because the new price is rounded before the percentage is taken
 * from it, so a change in rounding can move both expected columns. The rows share no state and can
 * be added or reordered freely.
 */
#include "lib/documenti/base/variazione_prezzi.h"

#include <gtest/gtest.h>

using namespace vorn;

// The figure beside a directed row is the value shifted by 0.49 of the last kept place, which
// nearest rounding then settles. Upwards, 10.3010 + 0.0049 = 10.3059 gives 10.31, while an exact
// 10.30 becomes 10.3049 and stays. With 0 decimals the shift is 0.49: 12.20 becomes 12.69, then
// 13.
TEST(Variazione_prezzi, Rounding)
{
    using A = Arrotondamento;
    struct Caso
    {
        int decimali;
        A modo;
        double valore, atteso;
    } casi[] = {
        {2, A::Per_eccesso, 10.3010, 10.31},  // 10.3059
        {2, A::Per_eccesso, 10.30, 10.30},    // 10.3049
        {2, A::Per_difetto, 10.3090, 10.30},  // 10.3041
        {2, A::Per_difetto, 10.31, 10.31},    // 10.3051
        {0, A::Per_eccesso, 12.20, 13},       // 12.69
        {0, A::Per_difetto, 12.80, 12},       // 12.31
        {0, A::Per_eccesso, 12.00, 12},       // 12.49
        {1, A::Per_eccesso, 7.01, 7.1},       // 7.059
        {3, A::Per_difetto, 2.3459, 2.345},   // 2.34541
        {4, A::Per_eccesso, 1.23451, 1.2346}, // 1.234559
        {2, A::Matematico, 10.305, 10.31},    // the tie goes up
        {2, A::Matematico, -10.305, -10.31},  // and away from zero below 0
        {2, A::Matematico, 10.3049, 10.30},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Arrotonda_prezzo(c.decimali, c.modo, c.valore), c.atteso)
            << c.decimali << " " << int(c.modo) << " " << c.valore;
}

// Ricarico is a margin on the new price, so 20 on 80 gives 80 / 0.80 = 100; Percentuale is a share
// of the old price, so 20 on 80 gives 96. The reported change follows the rounded price: a margin
// of 33 on 10 comes back as 33.02, since 14.9254 became 14.93.
TEST(Variazione_prezzi, NewValueAndPercentage)
{
    using T = Tipo_variazione;
    using A = Arrotondamento;
    struct Caso
    {
        // An amount is added to the old price with its sign. The second number is a factor for
        // Moltiplica and a divisor for Dividi, so 2 there halves 50 to 25 and the change reads
        // -50.
        double importo, percentuale;
        T tipo;
        bool automatico;
        int decimali;
        A modo;
        double origine, ricarico, nuovo, variazione;
    } casi[] = {
        {0, 20, T::Ricarico, false, 2, A::Matematico, 80, 0, 100, 20},   // 80 + 80*20/80, 100 - 80%
        {0, 20, T::Percentuale, false, 2, A::Matematico, 80, 0, 96, 20}, // 80 + 16
        {0, 1.1, T::Moltiplica, false, 2, A::Matematico, 50, 0, 55, 10}, // (55-50)*100/50
        {0, 2, T::Dividi, false, 2, A::Matematico, 50, 0, 25, -50},      // (25-50)*100/50
        {2.5, 0, T::Percentuale, false, 4, A::Matematico, 10, 0, 12.5, 25},
        {-2.5, 0, T::Percentuale, false, 4, A::Matematico, 10, 0, 7.5, -25},
        {0, -10, T::Percentuale, false, 2, A::Matematico, 50, 0, 45, -10}, // a discount
        {0, -10, T::Ricarico, false, 2, A::Matematico, 50, 0, 45, -10},    // -(100 - 45/50*100)
        {0, 20, T::Ricarico, false, 2, A::Matematico, 0, 0, 0, 20},        // nothing to vary: V = P
        {0, 20, T::Percentuale, false, 2, A::Matematico, 0, 0, 0, 0},
        {0, 0, T::Percentuale, true, 2, A::Matematico, 40, 25, 50, 25},          // the list's own markup
        {0, 0, T::Ricarico, true, 2, A::Matematico, 80, 20, 100, 20},            // as a margin
        {0, 0, T::Moltiplica, true, 2, A::Matematico, 40, 25, 50, 25},           // other kinds: a percentage
        {0, 0, T::Percentuale, false, 2, A::Matematico, 40, 25, 40, 0},          // markup not asked for
        {0, 0, T::Percentuale, false, 2, A::Matematico, 12.345, 0, 12.35, 0.04}, // copy rounded: 0.5/12.345
        {0, 0, T::Percentuale, false, 0, A::Per_eccesso, 12.2, 0, 13, 6.56},     // 0.8*100/12.2 = 6.557
        {0, 10, T::Percentuale, false, 2, A::Per_difetto, 9.99, 0, 10.98, 9.91}, // 10.989 -> 10.98; 0.99/9.99
        {0, 33, T::Ricarico, false, 2, A::Per_eccesso, 10, 0, 14.93, 33.02}, // 10/0.67 = 14.9254; 100 - 10/14.93*100
    };
    for (const Caso &c : casi) {
        const Prezzo_variato r = Varia_prezzo({.importo = c.importo,
                                               .percentuale = c.percentuale,
                                               .tipo = c.tipo,
                                               .ricarico_automatico = c.automatico,
                                               .decimali = c.decimali,
                                               .arrotonda = c.modo},
                                              c.origine, c.ricarico);
        EXPECT_DOUBLE_EQ(r.nuovo, c.nuovo) << c.origine << " " << c.percentuale << " " << int(c.tipo);
        EXPECT_DOUBLE_EQ(r.percentuale, c.variazione) << c.origine << " " << c.percentuale << " " << int(c.tipo);
    }
}
