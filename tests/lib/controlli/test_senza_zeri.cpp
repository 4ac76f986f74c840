/*
 * Runs number texts with a decimal comma through Senza_zeri_decimali: "0,00" loses its comma too,
 * while the zeros of "100" and "1.200,05" stay.
 */
#include "lib/controlli/senza_zeri.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(SenzaZeri, TheDecimalsLoseOnlyTheirTrailingZeros)
{
    const struct
    {
        const char *testo, *atteso;
    } casi[] = {{"12,50", "12,5"}, {"3,000", "3"}, {"1.200,05", "1.200,05"}, {"100", "100"}, {"", ""}, {"0,00", "0"}};
    for (const auto &c : casi)
        EXPECT_EQ(Senza_zeri_decimali(QString::fromLatin1(c.testo)), QString::fromLatin1(c.atteso)) << c.testo;
}

} // namespace
} // namespace vorn
