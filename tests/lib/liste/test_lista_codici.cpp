// The code lists of the check trees: the TUTTI rule, the text of the picked
// rows, a typed text read back into ticks, and the record filter with
// NULLO.

#include "lib/liste/lista_codici.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

Lista_codici stati()
{
    Lista_codici l;
    l.Imposta(QStringLiteral("Considera tutti i Clienti"),
              {{QStringLiteral("NULLO"), QStringLiteral("Clienti senza status")},
               {QStringLiteral("AB"), QStringLiteral("INGROSSO")},
               {QStringLiteral("C"), QStringLiteral("BAR")},
               {QStringLiteral("DEFGH"), QStringLiteral("RISTORANTI")}});
    return l;
}

TEST(ListaCodici, TuttiRuleAndText)
{
    Lista_codici l = stati();
    ASSERT_EQ(l.Numero(), 5);
    EXPECT_EQ(l.Riga(0).codice, QStringLiteral("TUTTI"));
    EXPECT_TRUE(l.Riga(0).scelta);
    EXPECT_EQ(l.Testo(), QString());

    // NULLO and one code: "NULLO|" then the code padded to five.
    l.Inverti(1);
    EXPECT_FALSE(l.Riga(0).scelta);
    l.Inverti(3);
    EXPECT_EQ(l.Testo(), QStringLiteral("NULLO|C    |"));

    // A full-width code is not padded further.
    l.Inverti(4);
    EXPECT_EQ(l.Testo(), QStringLiteral("NULLO|C    |DEFGH|"));

    // Ticking TUTTI clears every other tick: the text is empty (all).
    l.Inverti(0);
    EXPECT_TRUE(l.Riga(0).scelta);
    for (int i = 1; i < l.Numero(); ++i)
        EXPECT_FALSE(l.Riga(i).scelta) << i;
    EXPECT_EQ(l.Testo(), QString());

    // Unticking TUTTI itself touches nothing else.
    l.Inverti(0);
    EXPECT_FALSE(l.Riga(0).scelta);
    EXPECT_EQ(l.Testo(), QString());
    l.Inverti(-1);
    l.Inverti(9);
    EXPECT_EQ(l.Testo(), QString());
}

TEST(ListaCodici, OpenReadsTheTextBack)
{
    struct Caso
    {
        const char *testo;
        std::vector<bool> spunte; // rows 0..4
        const char *di_nuovo;     // the text written back
    } casi[] = {
        {"", {true, false, false, false, false}, ""},
        {"AB   |", {false, false, true, false, false}, "AB   |"},
        {"NULLO|DEFGH|", {false, true, false, false, true}, "NULLO|DEFGH|"},
        // Typed by hand: lower case, no padding, in another order.
        {"c|ab|", {false, false, true, true, false}, "AB   |C    |"},
        // "A" is no row and is not part of "AB".
        {"A    |", {false, false, false, false, false}, ""},
    };
    for (const Caso &c : casi) {
        Lista_codici l = stati();
        l.Apri(QString::fromLatin1(c.testo));
        for (int i = 0; i < l.Numero(); ++i)
            EXPECT_EQ(l.Riga(i).scelta, c.spunte[size_t(i)]) << c.testo << " row " << i;
        EXPECT_EQ(l.Testo(), QString::fromLatin1(c.di_nuovo)) << c.testo;
    }
}

TEST(ListaCodici, AgentsPaddedToFourWithCommas)
{
    Lista_codici l(4, QLatin1Char(','));
    l.Imposta(QStringLiteral("Considera tutti gli Agenti"),
              {{QStringLiteral("0001"), QStringLiteral("ROSSI")}, {QStringLiteral("0012"), QStringLiteral("BIANCHI")}});
    l.Inverti(2);
    l.Inverti(1);
    EXPECT_EQ(l.Testo(), QStringLiteral("0001,0012,"));
    l.Apri(QStringLiteral("0012,"));
    EXPECT_FALSE(l.Riga(1).scelta);
    EXPECT_TRUE(l.Riga(2).scelta);
}

TEST(ListaCodici, RecordFilter)
{
    struct Caso
    {
        const char *lista, *codice;
        bool passa;
    } casi[] = {
        {"", "AB", true},
        {"", "", true},
        {"AB   |", "AB", true},
        {"AB   |", "ab ", true},
        {"AB   |", "A", false},
        {"AB   |", "", false},
        {"NULLO|", "", true},
        {"NULLO|", "AB", false},
        {"NULLO|C    |", "C", true},
        {"NULLO|C    |", "  ", true},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Codice_in_lista(QString::fromLatin1(c.lista), QString::fromLatin1(c.codice)), c.passa)
            << c.lista << " / " << c.codice;
}

} // namespace
