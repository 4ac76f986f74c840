/*
 * Checks the conversions between Unicode and code pages 850 and 1252, and the byte order used to
 * compare keys. The collation tests run against the shared active table. The last of them offers a
 * broken table and then sets the default again, so that tests after it see the usual order.
 */
#include "platform/table/codepage.h"
#include "platform/table/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vorn;

TEST(CodePage, Cp850RoundTripOfItalianText)
{
    const QString text = QStringLiteral("Perché è già così? Può costare 12,50 € all'unità");
    const std::string bytes = toOem(text);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(text.size()));
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x82);                       // é
    // find gives the start of "12,50"; its five characters and the space after it put the euro
    // sign at +6.
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.find("12,50") + 6]), 0xD5); // €
    EXPECT_EQ(fromOem(bytes), text);
}

TEST(CodePage, EveryByteDecodesAndEncodesBack)
{
    for (CodePage cp : {CodePage::Cp850, CodePage::Cp1252}) {
        for (int b = 0; b < 256; ++b) {
            const char16_t u = codePageToUnicode(cp, static_cast<unsigned char>(b));
            // For 256 bytes to come back unchanged they need 256 different characters, so no two
            // bytes may decode to the same one.
            EXPECT_EQ(unicodeToCodePage(cp, u), b) << "byte " << b;
        }
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(encodeCodePage(CodePage::Cp850, QStringLiteral("α")), "?");
    EXPECT_EQ(encodeCodePage(CodePage::Cp1252, QStringLiteral("€")), "\x80");
}

TEST(Collation, AccentedVowelsFollowTheirBaseLetter)
{
    // Expected order of a few CP850 bytes: E, É, a, à, á, b ... e, é, è, f ... u, ù, ú, v, Z-range after.
    const std::vector<unsigned char> expected = {'E',  0x90, 'a', 0x85, 0xA0, 'b',  'e', 0x82, 0x8A, 'f',  'i',
                                                 0x8D, 0xA1, 'j', 'o',  0x95, 0xA2, 'p', 'u',  0x97, 0xA3, 'v'};
    // Starts in reverse order, so a comparison that does nothing cannot pass by leaving the input
    // as it was.
    std::vector<unsigned char> shuffled(expected.rbegin(), expected.rend());
    std::sort(shuffled.begin(), shuffled.end(), [](unsigned char x, unsigned char y) {
        const char a = static_cast<char>(x), b = static_cast<char>(y);
        return collateCompare(&a, &b, 1) < 0;
    });
    EXPECT_EQ(shuffled, expected);
}

TEST(Collation, ComparesKeysByteByByteOverTheLength)
{
    EXPECT_LT(collateCompare(std::string("ROSSI "), std::string("ROSSO ")), 0);
    EXPECT_EQ(collateCompare("ABCX", "ABCY", 3), 0);
    // A key that is a prefix of another sorts first.
    EXPECT_LT(collateCompare(std::string("AB"), std::string("ABC")), 0);
    // "perché" sorts before "perchf" and after "perche".
    const std::string perche = "perche", perchee = std::string("perch") + '\x82', perchf = "perchf";
    EXPECT_LT(collateCompare(perche, perchee), 0);
    EXPECT_LT(collateCompare(perchee, perchf), 0);
}

TEST(Collation, RefusesATableThatIsNotAPermutation)
{
    uint8_t bad[256];
    for (int i = 0; i < 256; ++i)
        bad[i] = static_cast<uint8_t>(i);
    // Value 0 now occurs twice and value 1 is missing.
    bad[1] = 0;
    EXPECT_FALSE(setCollation(bad));
    // The refused table must not have been copied in, not even partly.
    EXPECT_EQ(collation()[1], defaultCollation()[1]);
    EXPECT_TRUE(setCollation(defaultCollation()));
}
