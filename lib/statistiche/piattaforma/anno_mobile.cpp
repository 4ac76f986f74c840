/*
 * Cuts monthly sums to whole euros, adds them over the keys and derives the two running series
 * from them.
 */
#include "lib/statistiche/piattaforma/anno_mobile.h"

#include "lib/controlli/conversioni.h"
#include "lib/statistiche/piattaforma/somme_mensili.h"

#include <cmath>

namespace vorn {

Anno_mobile Calcola_anno_mobile(const Somme_mensili &somme)
{
    Anno_mobile a;
    // Cents first, so that a sum a hair below a whole euro keeps it.
    auto intero = [](double v) { return int64_t(std::trunc(Arrotonda(2, v))); };
    for (const Mesi_chiave &k : somme.Righe())
        for (int m = 0; m < 12; ++m) {
            if (k.importi.size() > 0)
                a.corrente[size_t(m)] += intero(k.importi[0][size_t(m)]);
            if (k.importi.size() > 1)
                a.precedente[size_t(m)] += intero(k.importi[1][size_t(m)]);
        }
    // The sum runs on from the first loop into the second: with 100 in each earlier month it
    // reaches 1200, and a January of 130 then gives 1200 + 130 - 100 = 1230.
    int64_t corsa = 0;
    for (size_t m = 0; m < 12; ++m) {
        corsa += a.precedente[m];
        a.progressivo[m] = corsa;
    }
    for (size_t m = 0; m < 12; ++m) {
        corsa += a.corrente[m] - a.precedente[m];
        a.mobile[m] = corsa;
    }
    return a;
}

} // namespace vorn
