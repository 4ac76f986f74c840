// The picking check's rules: the hand-out of a scanned quantity over the
// lines of one code, the quantities a line counts, the name of a check
// file, and the lines read from each kind's line table.

#include "lib/ripristini/check_preparazione.h"

#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

// Each case gives Assegna_quantita a quantity, the amount each line needs and the amount already
// picked. The function raises the picked amounts in place and returns what no line could take.
TEST(CheckPreparazione, HandOutFillsTheLinesInOrder)
{
    struct Caso
    {
        const char *nome;
        double quantita;
        // Needed, picked before and picked after, matched by index. With 2 to hand out over {2, 4}
        // and {2, 1} already picked, the first line is full, the second has room for 3 and goes
        // from 1 to 3, and nothing is left.
        std::vector<double> qta, prima, dopo;
        double resto;
    } casi[] = {
        {"three lines, first then second", 5, {2, 4, 3}, {0, 0, 0}, {2, 3, 0}, 0},
        {"excess beyond all three", 10, {2, 4, 3}, {0, 0, 0}, {2, 4, 3}, 1},
        {"lines already picked are passed", 2, {2, 4}, {2, 1}, {2, 3}, 0},
        {"decimals kept", 2.5, {2.5, 1}, {0, 0}, {2.5, 0}, 0},
        {"a fraction over what is needed", 1.25, {1}, {0}, {1}, 0.25},
        {"a line counting nothing takes nothing", 1, {0}, {0}, {0}, 1},
    };
    for (const Caso &c : casi) {
        // A copy, because the call changes the vector and the case is const.
        std::vector<double> p = c.prima;
        EXPECT_DOUBLE_EQ(Assegna_quantita(c.quantita, c.qta, p), c.resto) << c.nome;
        EXPECT_EQ(p, c.dopo) << c.nome;
    }
    // Decimals and large values pass unchanged, a negative counts as 0, and 1.23456 is rounded to
    // three decimals.
    EXPECT_DOUBLE_EQ(Quantita_check(2.5), 2.5);
    EXPECT_DOUBLE_EQ(Quantita_check(12000), 12000);
    EXPECT_DOUBLE_EQ(Quantita_check(-3), 0);
    EXPECT_DOUBLE_EQ(Quantita_check(1.23456), 1.235);
}

TEST(CheckPreparazione, FileNamesAndTitles)
{
    const QDate d(2025, 3, 5);
    // The number is padded to six digits; a longer one, as 1234567 below, is kept whole. Kind 1
    // gets no causal suffix.
    EXPECT_EQ(Nome_file_check(*Tipo_documento_check(1), 12, d, 0), u"01B_000012_20250305.DBF");
    // Invoices and DDT of the same number and date but another causal each
    // have a file of their own.
    EXPECT_EQ(Nome_file_check(*Tipo_documento_check(2), 12, d, 7), u"02B_000012_20250305_007.DBF");
    EXPECT_EQ(Nome_file_check(*Tipo_documento_check(3), 1234567, d, 1), u"03B_1234567_20250305_001.DBF");
    EXPECT_EQ(Titolo_check(*Tipo_documento_check(2), 12, d), u"Fattura / Nota Credito n° 12 del 05.03.2025");
    EXPECT_EQ(Titolo_check(*Tipo_documento_check(7), 3, d), u"Movimiento n° 3 del 05.03.2025");
    EXPECT_EQ(Ordine_menu_check(), (std::vector<int>{4, 1, 2, 3, 5, 6, 7}));
    // Kinds run from 1 to 7; a number outside gives null, so a caller must check before
    // dereferencing.
    EXPECT_EQ(Tipo_documento_check(0), nullptr);
    EXPECT_EQ(Tipo_documento_check(8), nullptr);
}

TEST(CheckPreparazione, LinesOfEachKind)
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    for (int tipo = 1; tipo <= 7; ++tipo) {
        const Tipo_check &k = *Tipo_documento_check(tipo);
        Tabella righe;
        apriTabella(righe, QString::fromLatin1(k.righe));
        auto riga = [&](int numero, int causale, const char *articolo, double q) {
            Valori v{{k.numero, numero},
                     {k.data, QDate(2025, 3, 5)},
                     {"TIPO", QStringLiteral("a")},
                     {"ARTICOLO", QString::fromLatin1(articolo)},
                     {"DESC", QStringLiteral("Vite")},
                     {k.quantita, q}};
            // Only kinds that have the causal or the lot get that field filled.
            if (k.causale)
                v.push_back({"CODCAUSA", causale});
            if (k.lotto)
                v.push_back({"NLOTTO", QStringLiteral("l1")});
            aggiungi(righe, v);
        };
        riga(12, 1, "v10", 2);
        riga(12, 2, "v20", 3); // another causal: another document where the causal counts
        riga(13, 1, "v30", 4);
        const std::vector<Riga_check> r = Righe_documento_check(righe, k, 12, QDate(2025, 3, 5), 1);
        // Number 13 is left out for every kind. Asking for causal 1 drops v20 where the causal
        // counts, leaving one line; elsewhere both rows of number 12 remain. The assert also
        // guards r[0] below.
        ASSERT_EQ(r.size(), k.causale ? 1u : 2u) << k.righe;
        EXPECT_EQ(r[0].codice, u"V10");
        EXPECT_EQ(r[0].tipo, u"A");
        EXPECT_DOUBLE_EQ(r[0].quantita, 2);
        EXPECT_EQ(r[0].lotto, k.lotto ? u"L1" : u"") << k.righe;
    }
}
