#include "lib/distinta/lista_distinta.h"

#include "distinta_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

// VAT removal with the 0.000049 adjustment, margins on the net price above
// cost and on the cost below it, a list discount, and no margin without
// price or cost.
TEST(ListaDistinta, PriceAfterVatAndMargin)
{
    const struct
    {
        double prezzo, sconto, costo, aliquota;
        bool iva_inclusa;
        double atteso_prezzo, atteso_margine;
    } casi[] = {
        // 8.1967213... + 0.000049; the net price of the margin has 2 decimals: 8.20.
        {10, 0, 5, 22, true, 8.1968, 100 - 5 / 8.2 * 100},
        {10, 0, 5, 22, false, 10, 50},
        {120, 0, 100, 22, false, 120, 100 - 100.0 / 120 * 100}, // 16.67
        {100, 0, 120, 22, false, 100, -(100 - 100.0 / 120 * 100)},
        {100, 0, 100, 22, false, 100, 0},
        {200, 50, 80, 0, true, 200, 20}, // net 100 after the discount; rate 0 takes nothing off
        {10, 0, 0, 22, true, 8.1968, 0},
        {0, 0, 5, 22, true, 0, 0},
        {10, 0, 5, -1, true, 10, 50}, // unknown VAT code
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.prezzo << " " << c.costo << " " << c.aliquota);
        const Prezzo_margine r =
            Prezzo_e_margine(c.prezzo, c.sconto, c.costo, c.aliquota, c.iva_inclusa, QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(r.prezzo, c.atteso_prezzo);
        EXPECT_NEAR(r.margine, c.atteso_margine, 1e-9);
    }
    EXPECT_NEAR(Prezzo_e_margine(120, 0, 100, 0, false, {}).margine, 16.6667, 5e-5);
}

// Invoices and credit notes of two years, retail sales and returns: 5 - 2
// (credit note) + 4 (last year) + 3 (sale) - 1 (return); a causal without
// turnover, a load, another article and a service line count nothing.
TEST(ListaDistinta, SoldQuantityOverTheYears)
{
    Ambiente_distinta e;
    Tabella fatmov;
    apriTabella(fatmov, QStringLiteral("FATMOV"));
    fatmov.SetOrder(2);
    e.movdet.SetOrder(2);
    const uint32_t fattura = aggiungi(e.causali, {{"TIPO", QStringLiteral("F")}, {"FATTURATO1", QStringLiteral("S")}});
    const uint32_t nota = aggiungi(e.causali, {{"TIPO", QStringLiteral("N")}, {"FATTURATO2", QStringLiteral("S")}});
    const uint32_t senza = aggiungi(e.causali, {{"TIPO", QStringLiteral("F")}});
    const uint32_t banco = aggiungi(e.causali, {{"TIPO", QStringLiteral("V")}, {"GIACENZA", QStringLiteral("-")}});
    const uint32_t reso = aggiungi(e.causali, {{"TIPO", QStringLiteral("J")}, {"GIACENZA", QStringLiteral("+")}});
    auto fat = [](Tabella &t, const char *tipo, const char *art, uint32_t causale, double q) {
        aggiungi(t, {{"TIPO", QString::fromLatin1(tipo)},
                     {"ARTICOLO", QString::fromLatin1(art)},
                     {"CODCAUSA", double(causale)},
                     {"QTA", q}});
    };
    fat(fatmov, "A", "R1", fattura, 5);
    fat(fatmov, "A", "R1", nota, 2);
    fat(fatmov, "A", "R1", senza, 9);
    fat(fatmov, "A", "R2", fattura, 4);
    fat(fatmov, "D", "R1", fattura, 6);
    auto mov = [&e](const char *art, uint32_t causale, double q) {
        aggiungi(e.movdet, {{"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QString::fromLatin1(art)},
                            {"CAUSALE", double(causale)},
                            {"QTA", q}});
    };
    mov("R1", banco, 3);
    mov("R1", reso, 1);
    mov("R1", e.carico, 7);
    // Last year's invoices, from that year's folder.
    Tabella precedente(QStringLiteral("_FAT2"));
    ASSERT_TRUE(Apri_file_tabella(precedente, false, QStringLiteral("FATMOV.DBF"), QStringLiteral("FATMOVAR.NTX"),
                                  QString::fromStdString(e.area.anni[0].string()), true));
    precedente.SetOrder(1);
    fat(precedente, "A", "R1", fattura, 4);
    EXPECT_DOUBLE_EQ(
        Quantita_venduta_anni({&fatmov, &precedente, nullptr}, {&e.movdet}, e.causali, QStringLiteral("r1")), 9);
    EXPECT_DOUBLE_EQ(Quantita_venduta_anni({&fatmov}, {}, e.causali, QStringLiteral("R2")), 4);
    EXPECT_DOUBLE_EQ(Quantita_venduta_anni({&fatmov}, {&e.movdet}, e.causali, QStringLiteral("R3")), 0);
}
