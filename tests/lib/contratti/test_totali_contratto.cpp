/*
 * Checks the sums of a sale contract, from the single parts to the balance the customer still
 * owes. The Contratto fixture keeps a VAT table, the contract's parts and its accessory lines; a
 * test fills them and totali() hands them to Calcola_totali_contratto, which groups the amounts by
 * VAT code and returns prices, totals and messages. Nothing is kept between calls, so a test can
 * change a part and calculate again. The list price calculation and the index files of two
 * contract tables are checked apart, at the end.
 */
#include "lib/contratti/totali_contratto.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Contratto
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella iva;
    Parti_contratto parti;
    std::vector<Riga_accessorio_contratto> righe;
    Contratto()
    {
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(iva, {{"CODICE", "10"}, {"ALIQUOTA", 10}});
        aggiungi(iva, {{"CODICE", "E15"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Escluso art. 15"}});
        aggiungi(iva, {{"CODICE", "N8"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Non imp. art. 8"}});
        // Codes 4 to 7 have a rate equal to their name. With 22, 10 and E15 they make seven
        // different codes, one more than the summary holds.
        for (const char *c : {"4", "5", "6", "7"})
            aggiungi(iva, {{"CODICE", c}, {"ALIQUOTA", QString::fromLatin1(c).toDouble()}});
    }
    // The accessory and expense totals come from the caller and are not summed here from righe, so
    // a test must pass figures that agree with its lines, such as 80 and 100 in the first test.
    Totali_contratto totali(double accessori = 0, double spese = 0)
    {
        return Calcola_totali_contratto(iva, parti, righe, accessori, spese);
    }
};

// Without a lordo the amount with VAT stays 0, as for the exempt parts.
Parte_contratto parte(const char *codice, const char *iva, double netto, double lordo = 0)
{
    return {QString::fromLatin1(codice), QString::fromLatin1(iva), netto, lordo};
}

} // namespace

// A whole contract worked by hand: the 22 % slot holds list - discount +
// registration + plate - promotion + the two valued lines (14.620,00, VAT
// 3.216,40) plus the gift's 2,20; the exempt slot the exempt parts less
// the scrappage (-820,00).
TEST(TotaliContratto, WholeContractByHand)
{
    Contratto c;
    Parti_contratto &p = c.parti;
    p.listino = parte("", "22", 15000.00, 18300.00);
    p.sconto = parte("", "22", 500.00, 610.00);
    p.immatricolazione = parte("IMM", "22", 200.00, 244.00);
    p.immatricolazione_esente = parte("IMME", "E15", 150.00);
    p.targa = parte("TAR", "22", 40.00, 48.80);
    p.targa_esente = parte("TARE", "E15", 30.00);
    p.promozioni[0] = parte("PRO1", "22", 300.00, 366.00);
    // Typed in lower case, the code must still fall into the E15 slot; a slot of its own would
    // make three instead of two.
    p.rottamazioni[0] = parte("ROT1", "e15", 1000.00, 1000.00);
    p.arrotondamento = 0.40;
    p.permuta = 2000.00;
    p.iva_permuta = QStringLiteral("22");
    p.finanziamento = 5000.00;
    // The insurance is no part of the contract's total, yet it raises the balance.
    p.assicurazione = 300.00;
    p.acconti[0] = 1000.00;
    // The first and the fourth slot are filled and those between stay empty: the sum must not stop
    // at the first zero.
    p.acconti[3] = 500.00;
    // Only TAPPETI (80,00) and SPTRASP (100,00) add to the taxable amount. PORTACHIAVI is a gift,
    // its "om" recognised in lower case, and adds just its VAT. The SM line, the article ".3", the
    // deleted line and the one without an article add nothing, neither amount nor VAT.
    c.righe = {
        {.articolo = "TAPPETI", .tipo = "A", .um = "PZ", .iva = "22", .importo = 80.00},
        {.articolo = "PORTACHIAVI", .tipo = "A", .um = "om", .iva = "22", .importo = 10.00},
        {.articolo = "SCMERCE", .tipo = "A", .um = "SM", .iva = "22", .importo = 5.00},
        {.articolo = ".3", .tipo = "A", .um = "", .iva = "22", .importo = 7.00},
        {.articolo = "SPTRASP", .tipo = "V", .um = "", .iva = "22", .tipocodice = 1, .importo = 100.00},
        {.articolo = "CERCHI", .tipo = "A", .um = "PZ", .iva = "22", .importo = 999.00, .eliminato = true},
        {.articolo = "", .tipo = "A", .um = "PZ", .iva = "22", .importo = 50.00},
    };
    const Totali_contratto t = c.totali(80.00, 100.00);

    // ASSERT ends the test here if a slot is missing, before the rows are read. Codes in the
    // summary are padded to four characters, hence "22  " and "E15 ".
    ASSERT_EQ(t.riepilogo.usate, 2);
    EXPECT_EQ(t.riepilogo.righe[0].codice, QStringLiteral("22  "));
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].imponibile, 14620.00);
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].iva, 3218.60);
    EXPECT_EQ(t.riepilogo.righe[1].codice, QStringLiteral("E15 "));
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[1].imponibile, -820.00);
    EXPECT_DOUBLE_EQ(t.esente, -820.00);
    EXPECT_TRUE(t.messaggi.isEmpty()) << t.messaggi.join(u'|').toStdString();

    EXPECT_DOUBLE_EQ(t.immatricolazione, 350.00);
    EXPECT_DOUBLE_EQ(t.targa, 70.00);
    // 15.000 - 500 + 350 + 70 - 300 - 1.000 = 13.620, taxed and exempt parts together, without
    // accessories or expenses.
    EXPECT_DOUBLE_EQ(t.chiavi_mano, 13620.00);
    EXPECT_DOUBLE_EQ(t.accessori, 80.00);
    EXPECT_DOUBLE_EQ(t.spese, 100.00);
    EXPECT_DOUBLE_EQ(t.iva, 3218.60);
    // 13.620 + 80 + 100 + 3.218,60 of VAT + 0,40 of rounding = 17.019.
    EXPECT_DOUBLE_EQ(t.totale, 17019.00);
    // The trade-in is 2.000 plus 22 %.
    EXPECT_DOUBLE_EQ(t.permuta, 2440.00);
    EXPECT_DOUBLE_EQ(t.acconti, 1500.00);
    EXPECT_DOUBLE_EQ(t.saldo, 8379.00); // 17.019 - 2.440 - 5.000 + 300 - 1.500

    // The exempt part has no amount with VAT, so its net one counts: 244 + 150 = 394. The plate
    // works alike, 48,80 + 30.
    EXPECT_DOUBLE_EQ(t.immatricolazione_l, 394.00);
    EXPECT_DOUBLE_EQ(t.targa_l, 78.80);
    EXPECT_DOUBLE_EQ(t.chiavi_mano_l, 16796.80);
    EXPECT_DOUBLE_EQ(t.accessori_l, 99.80); // 80 + 17,60 + the gift's 2,20
    EXPECT_DOUBLE_EQ(t.spese_l, 122.00);
    // Reached by the other road, from the amounts with VAT: 16.796,80 + 99,80 + 122 + 0,40. Both
    // roads meet, so the difference below is 0.
    EXPECT_DOUBLE_EQ(t.totale_l, 17019.00);
    EXPECT_DOUBLE_EQ(t.differenza_iva, 0);
    EXPECT_DOUBLE_EQ(t.arrotondamento_mostrato, 0.40);
    EXPECT_FALSE(t.esente_iva);
}

TEST(TotaliContratto, PartsCountOnlyWithTheirCodes)
{
    Contratto c;
    // The list price has no code of its own and depends on its VAT code, blank here. The other
    // parts need both: each of the three lacks one and drops out of the summary and of the price.
    c.parti.listino = parte("", " ", 1000.00, 1220.00);
    c.parti.immatricolazione = parte("IMM", "", 200.00, 244.00);
    c.parti.targa = parte("  ", "22", 40.00, 48.80);
    c.parti.passaggio_esente = parte("", "E15", 30.00);
    const Totali_contratto t = c.totali();
    EXPECT_EQ(t.riepilogo.usate, 0);
    EXPECT_DOUBLE_EQ(t.chiavi_mano, 0);
    EXPECT_DOUBLE_EQ(t.chiavi_mano_l, 0);
    EXPECT_DOUBLE_EQ(t.totale, 0);
}

// Three parts of 0,15 at 10 %: the VAT of the code on 0,45 is 0,05, the
// parts' own VAT would give 0,06.
TEST(TotaliContratto, VatOnTheSumOfTheCode)
{
    Contratto c;
    // Taken singly, each VAT of 0,015 would round to 0,02, as in the typed 0,17; on the sum, 0,045
    // rounds to 0,05.
    c.parti.immatricolazione = parte("IMM", "10", 0.15, 0.17);
    c.parti.targa = parte("TAR", "10", 0.15, 0.17);
    c.parti.passaggio = parte("PAS", "10", 0.15, 0.17);
    const Totali_contratto t = c.totali();
    ASSERT_EQ(t.riepilogo.usate, 1);
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].imponibile, 0.45);
    EXPECT_DOUBLE_EQ(t.iva, 0.05);
    EXPECT_DOUBLE_EQ(t.totale, 0.50);
}

// An exempt customer: the taxed list price falls under the exemption code,
// no VAT, "Esente IVA"; the amounts with VAT typed give the difference.
TEST(TotaliContratto, ExemptCustomer)
{
    Contratto c;
    c.parti.esenzione_cliente = QStringLiteral("n8");
    c.parti.listino = parte("", "22", 1000.00, 1220.00);
    const Totali_contratto t = c.totali();
    ASSERT_EQ(t.riepilogo.usate, 1);
    EXPECT_EQ(t.riepilogo.righe[0].codice, QStringLiteral("N8  "));
    EXPECT_DOUBLE_EQ(t.iva, 0);
    EXPECT_DOUBLE_EQ(t.esente, 1000.00);
    EXPECT_TRUE(t.esente_iva);
    EXPECT_DOUBLE_EQ(t.totale, 1000.00);
    EXPECT_DOUBLE_EQ(t.totale_l, 1220.00);
    // The total worked out minus the one typed with VAT: 1.000 - 1.220. This gap is not passed off
    // as rounding, which stays 0.
    EXPECT_DOUBLE_EQ(t.differenza_iva, -220.00);
    EXPECT_DOUBLE_EQ(t.arrotondamento_mostrato, 0);
}

// Only "OM" makes an accessory line a gift: an "IM" line is taxed like any
// other (100,00 at 22 %), beside an "OM" gift of 10,00 that adds its 2,20.
TEST(TotaliContratto, OnlyAnOmLineIsAGift)
{
    Contratto c;
    c.righe = {
        {.articolo = "BAULETTO", .tipo = "A", .um = "IM", .iva = "22", .importo = 100.00},
        {.articolo = "PORTACHIAVI", .tipo = "A", .um = "OM", .iva = "22", .importo = 10.00},
    };
    // Only the 100,00 is passed as the accessory total: the gift's 10,00 is not charged.
    const Totali_contratto t = c.totali(100.00, 0);
    ASSERT_EQ(t.riepilogo.usate, 1);
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].imponibile, 100.00);
    EXPECT_DOUBLE_EQ(t.iva, 24.20);
    EXPECT_DOUBLE_EQ(t.accessori_l, 124.20);
    EXPECT_DOUBLE_EQ(t.totale, 124.20);
}

// An exempt customer whose exemption code TAB_IVA lacks: the message names
// that code, and the part stays out of the summary.
TEST(TotaliContratto, AMissingExemptionCodeIsNamed)
{
    Contratto c;
    c.parti.esenzione_cliente = QStringLiteral("n9");
    c.parti.listino = parte("", "22", 1000.00, 1220.00);
    const Totali_contratto t = c.totali();
    EXPECT_EQ(t.messaggi, QStringList{QStringLiteral("ATTENZIONE ! Codice Iva N9   inesistente in TABELLA IVA")});
    // The part does not fall back on its own code 22 when the customer's exemption is not found.
    EXPECT_EQ(t.riepilogo.usate, 0);
    EXPECT_DOUBLE_EQ(t.iva, 0);
}

TEST(TotaliContratto, UnknownAndSeventhCodesAreLeftOutWithTheirMessages)
{
    Contratto c;
    Parti_contratto &p = c.parti;
    p.listino = parte("", "22", 100.00, 122.00);
    p.immatricolazione = parte("A", "10", 10.00);
    p.immatricolazione_esente = parte("B", "E15", 10.00);
    p.targa = parte("C", "4", 10.00);
    // The VAT code decides, not the member that holds the part: this amount in targa_esente is
    // taxed at 5 % and gives the 0,50 below.
    p.targa_esente = parte("D", "5", 10.00);
    p.passaggio = parte("E", "6", 10.00);
    p.passaggio_esente = parte("F", "7", 10.00); // the seventh code
    p.promozioni[0] = parte("G", "xx", 5.00);    // unknown
    Totali_contratto t = c.totali();
    // The messages follow the order in which the parts are taken: the transfer that finds no free
    // slot comes before the promotion with the unknown code.
    EXPECT_EQ(t.messaggi, QStringList({QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. "
                                                      "Impossibile confermare il Contratto"),
                                       QStringLiteral("ATTENZIONE ! Codice Iva XX   inesistente in TABELLA IVA")}));
    EXPECT_EQ(t.riepilogo.usate, 6);
    EXPECT_DOUBLE_EQ(t.iva, 24.50);          // 22 + 1 + 0 + 0,40 + 0,50 + 0,60
    EXPECT_DOUBLE_EQ(t.chiavi_mano, 155.00); // the parts still count in the price
}

TEST(TotaliContratto, TradeInConsignmentAndBlankCode)
{
    Contratto c;
    c.parti.listino = parte("", "22", 10000.00, 12200.00);
    c.parti.permuta = 3000.00;
    c.parti.iva_permuta = QStringLiteral("10");
    c.parti.finanziamento = 4000.00;
    c.parti.assicurazione = 250.00;
    Totali_contratto t = c.totali();
    // 3.000 plus 10 %, by the trade-in's own code and not the 22 of the list price.
    EXPECT_DOUBLE_EQ(t.permuta, 3300.00);
    EXPECT_EQ(t.riepilogo.usate, 1); // the trade-in's VAT is not in the summary
    EXPECT_DOUBLE_EQ(t.saldo, 12200.00 - 3300.00 - 4000.00 + 250.00);

    // On consignment the trade-in is worth nothing to the contract: the amount stays typed, but
    // the balance rises by the whole 3.300.
    c.parti.conto_vendita = true;
    t = c.totali();
    EXPECT_DOUBLE_EQ(t.permuta, 0);
    EXPECT_DOUBLE_EQ(t.saldo, 12200.00 - 4000.00 + 250.00);

    // No trade-in code: nothing looked up, no message at every run.
    c.parti.conto_vendita = false;
    c.parti.iva_permuta.clear();
    c.parti.permuta = 0;
    t = c.totali();
    EXPECT_TRUE(t.messaggi.isEmpty());
    EXPECT_DOUBLE_EQ(t.permuta, 0);
}

TEST(TotaliContratto, ListPriceEitherWay)
{
    Contratto c;
    // modo says which price leads, the one with VAT for 1 and the one without for 2; when the
    // leading price is 0 the other is used, so 110,00 at 10 % gives back 100,00. With a blank or
    // unknown code the net price is cleared and the one with VAT stays as typed.
    struct Caso
    {
        int modo;
        const char *codice;
        double netto, lordo;
        bool ok;
        double atteso_netto, atteso_lordo;
    } casi[] = {
        {1, "22", 0, 1220.00, true, 1000.00, 1220.00},
        {1, "22", 999.00, 1220.00, true, 1000.00, 1220.00}, // the price with VAT leads
        {1, "22", 1000.00, 0, true, 1000.00, 1220.00},
        {2, "22", 1000.00, 5.00, true, 1000.00, 1220.00}, // the price without VAT leads
        {2, "10", 0, 110.00, true, 100.00, 110.00},
        {2, "", 1000.00, 1220.00, false, 0, 1220.00},
        {1, "XX", 1000.00, 1220.00, false, 0, 1220.00},
    };
    for (const Caso &k : casi) {
        // p carries the typed prices in and the results out, so each case needs a fresh one.
        Prezzo_listino_contratto p{.netto = k.netto, .lordo = k.lordo};
        EXPECT_EQ(Calcola_prezzo_listino(c.iva, k.modo, QString::fromLatin1(k.codice), p), k.ok) << k.codice;
        EXPECT_DOUBLE_EQ(p.netto, k.atteso_netto) << k.modo << k.codice;
        EXPECT_DOUBLE_EQ(p.lordo, k.atteso_lordo) << k.modo << k.codice;
        EXPECT_EQ(p.messaggio.isEmpty(), k.ok);
    }
}

// The down-payment rows and the accessory lines are two tables with index
// files of their own: each finds its own record by the contract's key.
TEST(TabelleContratto, DownPaymentsAndAccessoriesKeepTheirOwnIndexes)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella righe, acconti;
    apriTabella(righe, QStringLiteral("CONTRAAC"));
    apriTabella(acconti, QStringLiteral("CONTRACA"));
    const QDate data(2026, 3, 14);
    // Both rows carry the same number, date and CODCAUSA, so the key alone cannot tell the tables
    // apart; ARTICOLO and NUMVER show which record was reached.
    aggiungi(righe, {{"NUMERO", 12}, {"DATA", data}, {"CODCAUSA", 7}, {"ARTICOLO", "TAPPETI"}, {"COLORE", 3}});
    aggiungi(acconti, {{"NUMERO", 12}, {"DATA", data}, {"CODCAUSA", 7}, {"NUMVER", 2}, {"IMPORTO", 500.00}});
    // The key has fixed widths: the number right-aligned on six characters, the date as year,
    // month and day, CODCAUSA right-aligned on three. Without the leading blanks the search would
    // not match.
    const QString chiave = QStringLiteral("    12") + QStringLiteral("20260314") + QStringLiteral("  7");
    righe.Seek(chiave);
    ASSERT_TRUE(righe.Found());
    EXPECT_EQ(righe.GetTrimString("ARTICOLO"), QStringLiteral("TAPPETI"));
    EXPECT_EQ(righe.GetInteger("COLORE"), 3);
    acconti.Seek(chiave);
    ASSERT_TRUE(acconti.Found());
    EXPECT_EQ(acconti.GetInteger("NUMVER"), 2);
    EXPECT_DOUBLE_EQ(acconti.GetDouble("IMPORTO"), 500.00);
}
