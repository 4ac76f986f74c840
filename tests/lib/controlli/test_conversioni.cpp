#include "lib/controlli/conversioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include <QDate>

#include <limits>

using namespace vorn;

TEST(Conversioni, KeysAndTexts)
{
    EXPECT_EQ(Numero_con_spazi(42, 6), QStringLiteral("    42"));
    EXPECT_EQ(Numero_con_spazi(1234567, 6), QStringLiteral("1234567"));
    EXPECT_EQ(Numero_con_zeri(7, 3), QStringLiteral("007"));
    EXPECT_EQ(Numero_con_zeri(-7, 4), QStringLiteral("00-7"));
    EXPECT_EQ(Spazi(3), QStringLiteral("   "));
    EXPECT_EQ(Spazi(-1), QString());
    EXPECT_EQ(Intero_o_vuoto(0), QString());
    EXPECT_EQ(Intero_o_vuoto(-12), QStringLiteral("-12"));
    EXPECT_EQ(Decimale_o_vuoto(0), QString());
    EXPECT_EQ(Decimale_o_vuoto(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(Decimale_o_vuoto(0.1 + 0.2), QStringLiteral("0,3")); // 15 significant digits
    // Small prices and large figures are written out, never with an exponent.
    struct Caso
    {
        double x;
        const char *testo;
    };
    const Caso casi[] = {
        {0.00005, "0,00005"},       {-0.000012, "-0,000012"},   {0.0001, "0,0001"},
        {1.5e-9, "0,0000000015"},   {1e15, "1000000000000000"}, {-123456789012345678.0, "-123456789012346000"},
        {123456.789, "123456,789"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Decimale_o_vuoto(c.x), QString::fromLatin1(c.testo)) << c.testo;
}

// The padded numbers of keys read as Qt's own number and justification give.
TEST(Conversioni, PaddedNumbersAsQtWritesThem)
{
    const int64_t numeri[] = {0,
                              1,
                              -1,
                              7,
                              -7,
                              42,
                              999,
                              -1000,
                              12345678,
                              -12345678,
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    for (const int64_t n : numeri)
        for (const int larghezza : {-1, 0, 1, 2, 4, 6, 8, 20, 25}) {
            EXPECT_EQ(Numero_con_spazi(n, larghezza), QString::number(n).rightJustified(larghezza, QLatin1Char(' ')))
                << n << " " << larghezza;
            EXPECT_EQ(Numero_con_zeri(n, larghezza), QString::number(n).rightJustified(larghezza, QLatin1Char('0')))
                << n << " " << larghezza;
        }
}

TEST(Conversioni, TypedTextsToNumbers)
{
    struct Caso
    {
        const char *testo;
        int intero;
        double numero;
    };
    const Caso casi[] = {
        {"12a", 0, 0},       {"", 0, 0},        {"   ", 0, 0},
        {" 123 ", 123, 123}, {"-45", -45, -45}, {"99999999999", 0, 99999999999.0},
        {"12,5", 0, 12.5},   {"1.5", 0, 1.5},   {"2*3", 0, 6}, // the evaluator reads what is not a plain number
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(Stringa_in_intero(QString::fromLatin1(c.testo)), c.intero) << c.testo;
        EXPECT_DOUBLE_EQ(Stringa_in_numero(QString::fromLatin1(c.testo)), c.numero) << c.testo;
    }
}

TEST(Conversioni, DatesAndNames)
{
    EXPECT_EQ(Data_in_aaaammgg(QStringLiteral("05.03.2024")), QStringLiteral("20240305"));
    EXPECT_EQ(Data_in_aaaammgg(QStringLiteral("05.03.85")), QStringLiteral("19850305"));
    EXPECT_EQ(Nome_mese(1), QStringLiteral("Gennaio"));
    EXPECT_EQ(Nome_mese(12), QStringLiteral("Dicembre"));
    EXPECT_EQ(Nome_mese(13), QString());
    EXPECT_EQ(Nome_giorno_settimana(1), QStringLiteral("Lunedi"));
    EXPECT_EQ(Nome_giorno_settimana(7), QStringLiteral("Domenica"));
    EXPECT_EQ(Nome_giorno_settimana(0), QString());
}

TEST(Conversioni, RoundingRule)
{
    struct Caso
    {
        int n;
        double x;
        const char *testo;
        double valore;
    };
    const Caso casi[] = {
        {2, 0.125, "0,13", 0.13},
        {2, -0.125, "-0,13", -0.13},
        {0, 2.49995, "3", 3},
        {0, 2.4998, "2", 2},
        {2, 0.005, "0,01", 0.01},
        // 0.00495 + 0.005001 = 0.009951, 0.0100 to four decimals.
        {2, 0.00495, "0,01", 0.01},
        {2, 0.00494, "0,00", 0},
        {2, 1.234999, "1,24", 1.24},
        {1, 0.0495, "0,1", 0.1},
        {1, 0.0494, "0,0", 0},
        {2, 1.005, "1,01", 1.01},
        {2, 43.605, "43,61", 43.61},
        {2, 4.275, "4,28", 4.28},
        {2, 2.675, "2,68", 2.68},
        {3, -2.0005, "-2,001", -2.001},
        {0, 9.5, "10", 10},
        {2, 999.995, "1000,00", 1000},
        {2, 1e-7, "0,00", 0},
        {2, 2.345, "2,35", 2.35},
        {0, 2.5, "3", 3},
        {2, 1.995, "2,00", 2},
        {2, -0.001, "-0,00", 0},
        {7, 1.23456789, "1,2345678", 1.2345678},
        {7, 2.9999999999, "3,0000000", 3}, // cut after rounding to nine decimals
        {8, -0.123456789, "-0,12345678", -0.12345678},
        {3, 1234.5675, "1234,568", 1234.568},
        {1, 0.05, "0,1", 0.1},
        {4, 99.99995, "100,0000", 100},
        {2, 0, "0,00", 0},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(Arrotonda_testo(c.n, c.x), QString::fromLatin1(c.testo)) << c.n << " " << c.x;
        EXPECT_DOUBLE_EQ(Arrotonda(c.n, c.x), c.valore) << c.n << " " << c.x;
    }
}

// The rounded value is always the one its rounded text reads back as, to the
// bit: amounts, prices with up to six decimals, halves and values a unit of
// the last place off them, negative ones, and large ones.
TEST(Conversioni, RoundedValueIsItsRoundedText)
{
    auto dalTesto = [](int n, double x) {
        std::string t = Arrotonda_testo(n, x).toStdString();
        std::replace(t.begin(), t.end(), ',', '.');
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        return v;
    };
    std::vector<double> valori = {0,          -0.0,      1e-7,    0.5,  1.5,   2.5,        1.005,
                                  2.675,      1234.5675, 999.995, 4.35, 8.675, 1e14 + 0.5, 123456789012.345,
                                  9.999999e8, 0.1 + 0.2};
    uint64_t seme = 88172645463325252ULL;
    auto prossimo = [&] {
        seme ^= seme << 13;
        seme ^= seme >> 7;
        seme ^= seme << 17;
        return seme;
    };
    for (int i = 0; i < 4000; ++i) {
        const int decimali = int(prossimo() % 7);
        const double cifre = double(prossimo() % 100000000) / std::pow(10.0, double(prossimo() % 9));
        valori.push_back(cifre);
        // A half at the rounding digit, exact or as the nearest double.
        const double meta = (std::floor(cifre * std::pow(10.0, decimali)) + 0.5) / std::pow(10.0, decimali);
        valori.push_back(meta);
        valori.push_back(std::nextafter(meta, 0.0));
        valori.push_back(std::nextafter(meta, 1e300));
        // Where the rounding to two more decimals turns the last digit kept.
        const double soglia = (std::floor(cifre * std::pow(10.0, decimali)) + 0.4949) / std::pow(10.0, decimali);
        valori.push_back(soglia);
        valori.push_back(std::nextafter(soglia, 0.0));
        valori.push_back(std::nextafter(soglia, 1e300));
        // Products as documents compute them: quantity by price less a discount.
        valori.push_back(double(prossimo() % 1000) / 100 * (double(prossimo() % 100000) / 1000) * 0.97);
    }
    for (const double v : valori)
        for (const double x : {v, -v})
            for (int n = -1; n <= 8; ++n)
                ASSERT_EQ(std::bit_cast<uint64_t>(Arrotonda(n, x)), std::bit_cast<uint64_t>(dalTesto(n, x)))
                    << n << " " << std::setprecision(17) << x;
}

TEST(Conversioni, PictureFormatting)
{
    struct Caso
    {
        double v;
        const char *picture;
        int dec;
        bool trim;
        bool strip;
        const char *suffisso;
        const char *prefisso;
        const char *atteso;
    };
    const Caso casi[] = {
        {0, "@ZE 999.999.999,99", 2, true, false, "", "", ""},
        {1234.5, "@ZE 999.999.999,99", 2, true, false, "", "", "1.234,50"},
        {1234.505, "@ZE 999.999.999,99", 2, true, false, "", "€ ", "€ 1.234,51"},
        {0, "@E 999.999.999,99", 2, true, false, "", "€ ", "€ 0,00"},
        {12.5, "@E 999,99%", 2, true, true, "%", "", "12,5%"},
        {12, "@E 999,99%", 2, true, true, "%", "", "12%"},
        {2.5, "@ZE 99,99", 2, false, true, "", "", "  2,5"}, // width kept without trim
        {3, "@ZE 99999,999", 3, true, true, "", "", "3"},
        {0, "@ZE 99,99", 2, true, true, "%", "€ ", ""},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Formatta_picture(c.v, {.picture = QString::fromUtf8(c.picture),
                                         .decimali = c.dec,
                                         .trim = c.trim,
                                         .strip = c.strip,
                                         .suffisso = QString::fromUtf8(c.suffisso),
                                         .prefisso = QString::fromUtf8(c.prefisso)}),
                  QString::fromUtf8(c.atteso))
            << c.v << " " << c.picture;
}

TEST(Conversioni, SpreadsheetColumns)
{
    struct Caso
    {
        int n;
        const char *lettere;
    };
    const Caso casi[] = {{1, "a"}, {26, "z"}, {27, "aa"}, {52, "az"}, {53, "ba"}, {702, "zz"}};
    for (const Caso &c : casi) {
        EXPECT_EQ(Lettere_colonna(c.n), QString::fromLatin1(c.lettere));
        EXPECT_EQ(Numero_colonna(QString::fromLatin1(c.lettere)), c.n);
    }
    EXPECT_EQ(Numero_colonna(QStringLiteral(" ab ")), 28);
    EXPECT_EQ(Numero_colonna(QStringLiteral("AAA")), 703);
    // ZZZZZZ is 26 * (1 + 26 + ... + 26^5), AAAAAAA one more; ZZZZZZZ (26 times
    // AAAAAAA) is past the int range and saturates, as every longer text does.
    EXPECT_EQ(Numero_colonna(QStringLiteral("ZZZZZZ")), 321272406);
    EXPECT_EQ(Numero_colonna(QStringLiteral("AAAAAAA")), 321272407);
    EXPECT_EQ(Numero_colonna(QStringLiteral("ZZZZZZZ")), std::numeric_limits<int>::max());
    EXPECT_EQ(Numero_colonna(QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ")), std::numeric_limits<int>::max());
    EXPECT_EQ(Numero_colonna(QStringLiteral("A1")), 0);
}
