// The collection charges of an invoice stored without its ".4" line, from
// its accounting record: the amount of the charges account per bank
// instalment, and the VAT code by its preferences.
#include "lib/registrazioni/base/spese_incasso_fattura.h"

#include "../documenti/fattura_fixture.h"

#include <string>
#include <utility>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// A TOTFAT record: the customer in slot 1, the charges account 70/4 with
// importo in slot 2, and the VAT codes with their taxables.
uint32_t totali(Tabella &t, double importo, const std::vector<std::pair<const char *, double>> &codici)
{
    const uint32_t r =
        aggiungi(t, {{"MMCC1", 1}, {"SSSS1", 7}, {"I_IMP1", 122}, {"MMCC2", 70}, {"SSSS2", 4}, {"I_IMP2", importo}});
    for (size_t k = 0; k < codici.size(); ++k) {
        const std::string c = "C_IVA" + std::to_string(k + 1), i = "T_IMP" + std::to_string(k + 1);
        modifica(t, r, {{c.c_str(), QString::fromLatin1(codici[k].first)}, {i.c_str(), codici[k].second}});
    }
    t.Unlock(0);
    t.Go(r);
    return r;
}

} // namespace

TEST(SpeseIncasso, ChargePerInstalmentAndTheVatCodeByPreference)
{
    Ambiente_fattura e;
    Dati_fattura &x = e.dati;
    aggiungi(x.tab_iva, {{"CODICE", QStringLiteral("21")}, {"ALIQUOTA", 21}});
    aggiungi(x.tab_iva, {{"CODICE", QStringLiteral("21B")}, {"ALIQUOTA", 21}});
    aggiungi(x.tab_iva, {{"CODICE", QStringLiteral("20")}, {"ALIQUOTA", 20}});
    const struct
    {
        const char *caso;
        std::vector<std::pair<const char *, double>> codici;
        const char *corrente, *attesa;
    } casi[] = {
        // 6.00 of charges: the highest code whose taxable is 6.00.
        {"imponibile", {{"22", 100}, {"10", 6}, {"22S", 6}}, "10", "22S"},
        {"codice corrente", {{"22", 100}, {"10", 50}, {"20", 8}}, "10", "10"},
        {"aliquota 21", {{"22", 100}, {"21", 50}, {"21B", 8}, {"20", 4}}, "", "21B"},
        {"aliquota 20", {{"22", 100}, {"20", 50}, {"10", 8}}, "", "20"},
        {"primo codice", {{"10", 100}, {"22", 50}}, "E15", "10"},
    };
    for (const auto &c : casi) {
        totali(x.totfat, 6, c.codici);
        Parametri_spese_incasso p{.mmcc = 70, .ssss = 4, .rate = 4, .iva_spese = QString::fromLatin1(c.corrente)};
        ASSERT_TRUE(Spese_incasso_da_totali(x.totfat, x.tab_iva, p)) << c.caso;
        EXPECT_DOUBLE_EQ(p.prezzo, 1.5) << c.caso; // 6.00 over 4 bank receipts
        EXPECT_EQ(p.iva, QString::fromLatin1(c.attesa)) << c.caso;
    }

    // Rounded to 4 decimals: 5.00 over 3 = 1.6667.
    totali(x.totfat, 5, {{"22", 5}});
    Parametri_spese_incasso p{.mmcc = 70, .ssss = 4, .rate = 3};
    ASSERT_TRUE(Spese_incasso_da_totali(x.totfat, x.tab_iva, p));
    EXPECT_DOUBLE_EQ(p.prezzo, 1.6667);
    // Another account, no amount or no bank instalments: nothing.
    Parametri_spese_incasso altro_conto{.mmcc = 70, .ssss = 5, .rate = 3}, senza_rate{.mmcc = 70, .ssss = 4, .rate = 0};
    EXPECT_FALSE(Spese_incasso_da_totali(x.totfat, x.tab_iva, altro_conto));
    EXPECT_FALSE(Spese_incasso_da_totali(x.totfat, x.tab_iva, senza_rate));
    totali(x.totfat, 0, {{"22", 5}});
    EXPECT_FALSE(Spese_incasso_da_totali(x.totfat, x.tab_iva, p));
}
