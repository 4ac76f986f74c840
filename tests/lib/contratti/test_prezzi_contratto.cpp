// The contract's price fields typed: the discount three ways against the
// model's maximum, the charge rows from their miscellaneous codes, and the
// VAT codes a sale may carry.

#include "lib/contratti/prezzi_contratto.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Each test builds its own fixture, so what one test writes to the tables doesn't reach the next.
// Members are constructed in the order they are declared: the work area and the scripted services
// exist before the tables are opened and are destroyed after them.
struct Prezzi
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella iva, artvar, tab_mag;
    Prezzi()
    {
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        // The VAT rows are chosen to differ in what a sale checks. 22 and ACQ have the same rate
        // and differ in ACC4 (V is accepted, A refused), IND differs by its INDETRA of 40, and RA
        // carries RIT. in RIGA1. E15 and ESU are both at zero with an exemption text, so the rate
        // alone can't tell them apart.
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"ACC4", "V"}});
        aggiungi(iva, {{"CODICE", "10"}, {"ALIQUOTA", 10}});
        aggiungi(iva, {{"CODICE", "4"}, {"ALIQUOTA", 4}});
        aggiungi(iva, {{"CODICE", "E15"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Escluso art. 15"}});
        aggiungi(iva, {{"CODICE", "ESU"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Regime del margine"}});
        aggiungi(iva, {{"CODICE", "RA"}, {"ALIQUOTA", 20}, {"RIGA1", "RIT."}});
        aggiungi(iva, {{"CODICE", "ACQ"}, {"ALIQUOTA", 22}, {"ACC4", "A"}});
        aggiungi(iva, {{"CODICE", "IND"}, {"ALIQUOTA", 22}, {"INDETRA", 40}});
        // BLOCCATO and SPENTO have a price and a valid VAT code, so only STATUS or ATTIVO can keep
        // them from being taken when typed. ATTIVO at 1 is the value that excludes a row here,
        // despite the field's name.
        aggiungi(artvar, {{"CODICE", "TARGA"}, {"PREZZO", 100}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "RESO"}, {"PREZZO", -100}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "BOLLO"}, {"PREZZO", 32}, {"ALIQUOTA", "E15"}});
        aggiungi(artvar, {{"CODICE", "BLOCCATO"}, {"PREZZO", 10}, {"ALIQUOTA", "22"}, {"STATUS", "BL"}});
        aggiungi(artvar, {{"CODICE", "SPENTO"}, {"PREZZO", 10}, {"ALIQUOTA", "22"}, {"ATTIVO", 1}});
        aggiungi(artvar, {{"CODICE", "SENZAIVA"}, {"PREZZO", 10}, {"ALIQUOTA", "XX"}});
        aggiungi(artvar, {{"CODICE", "IVATO"}, {"PREZZO", 122}, {"ALIQUOTA", "22"}});
        aggiungi(tab_mag, {{"SCORPORO", "N"}});
    }
    // Rewrites the only row of TAB_MAG under a record lock, committed before the lock is released.
    // With "S" the charge prices are read as including VAT, with "N" as excluding it.
    void scorporo(const char *s)
    {
        tab_mag.GoTop();
        tab_mag.Rlock(tab_mag.RecNo());
        tab_mag.ReplaceString("SCORPORO", s);
        tab_mag.Commit();
        tab_mag.Unlock(0);
    }
};

// List price 20.000,00 with VAT (16.393,44 without), VAT 22 on both.
Prezzo_contratto listino(double massimo = 0)
{
    // The two amounts must agree at 22 %: 20.000,00 / 1,22 = 16.393,44. A maximum of 0 means no
    // limit, which is why a 50 % discount passes with it in the cases below.
    return {.netto = 16393.44,
            .lordo = 20000.00,
            .sconto_massimo = massimo,
            .iva_listino = QStringLiteral("22"),
            .iva_sconto = QStringLiteral("22")};
}

} // namespace

TEST(PrezziContratto, DiscountThreeWays)
{
    Prezzi t;
    enum Campo { Percentuale, Importo, Applicato };
    struct Caso
    {
        Campo campo;
        double valore, massimo;
        bool ok;
        // Expected state after the call. Only a typed percentage ends up in percentuale; an amount
        // or an applied price leaves it at 0. For 5 %: 20.000 x 5 % = 1.000,00 with VAT, 1.000 /
        // 1,22 = 819,67 without, 19.000,00 applied. A refused entry leaves no discount and no
        // applied price.
        double sconto_lordo, sconto_netto, applicato, percentuale, lordo;
        // The maximum is a percentage whichever field is typed: 3 % of 20.000 gives at most 600,00
        // of discount, or at least 19.400,00 of applied price. The limit itself is allowed, so 600
        // passes and 700 does not.
        const char *messaggio, *focus;
    } casi[] = {
        {Percentuale, 5, 0, true, 1000.00, 819.67, 19000.00, 5, 20000.00, "", ""},
        {Percentuale, 50, 0, true, 10000.00, 8196.72, 10000.00, 50, 20000.00, "", ""},
        {Percentuale, 5, 3, false, 0, 0, 0, 0, 20000.00, "ATTENZIONE ! % Sconto maggiore del consentito. Max : 3,00",
         "AE_SCONTO"},
        {Percentuale, 0, 0, true, 0, 0, 0, 0, 20000.00, "", ""},
        {Importo, 600, 3, true, 600.00, 491.80, 19400.00, 0, 20000.00, "", ""},
        {Importo, 700, 3, false, 0, 0, 0, 0, 20000.00,
         "ATTENZIONE ! Importo sconto maggiore del consentito. Max : 600,00", "AE_IMPSCOLOR"},
        {Applicato, 19000, 0, true, 1000.00, 819.67, 19000.00, 0, 20000.00, "", ""},
        {Applicato, 19000, 3, false, 0, 0, 0, 0, 20000.00,
         "ATTENZIONE ! Il prezzo applicato è inferiore al minimo consentito. Min : 19400,00", "AE_PREZZOAPP"},
        {Applicato, 20000, 0, true, 0, 0, 0, 0, 20000.00, "", ""},
        {Applicato, 0, 0, true, 0, 0, 0, 0, 20000.00, "", ""},
        // Above the list price: the new list price, no discount.
        {Applicato, 24400, 0, true, 0, 0, 0, 0, 24400.00, "", ""},
    };
    for (const Caso &k : casi) {
        Prezzo_contratto p = listino(k.massimo);
        // A discount given before is replaced or cleared.
        p.sconto_lordo = 123;
        // 123 and 456 match no expected result, so a field that the call forgets to write shows up
        // as a failure.
        p.applicato = 456;
        Esito_campo_contratto e;
        switch (k.campo) {
        case Percentuale:
            e = Percentuale_sconto_digitata(t.iva, p, k.valore);
            break;
        case Importo:
            e = Sconto_ivato_digitato(t.iva, p, k.valore);
            break;
        case Applicato:
            e = Prezzo_applicato_digitato(t.iva, p, k.valore);
            break;
        }
        const std::string caso = std::to_string(int(k.campo)) + "/" + std::to_string(k.valore);
        EXPECT_EQ(e.ok, k.ok) << caso;
        // The messages contain accented letters and need UTF-8; the field names are plain ASCII.
        EXPECT_EQ(e.messaggio, QString::fromUtf8(k.messaggio)) << caso;
        EXPECT_EQ(e.campo, QString::fromLatin1(k.focus)) << caso;
        EXPECT_DOUBLE_EQ(p.sconto_lordo, k.sconto_lordo) << caso;
        EXPECT_DOUBLE_EQ(p.sconto_netto, k.sconto_netto) << caso;
        EXPECT_DOUBLE_EQ(p.applicato, k.applicato) << caso;
        EXPECT_DOUBLE_EQ(p.percentuale, k.percentuale) << caso;
        EXPECT_DOUBLE_EQ(p.lordo, k.lordo) << caso;
    }
    // 24.400,00 at 22 %: 20.000,00 without VAT.
    Prezzo_contratto p = listino();
    // The case table has no column for the list price without VAT, so its recalculation is checked
    // here.
    Prezzo_applicato_digitato(t.iva, p, 24400);
    EXPECT_DOUBLE_EQ(p.netto, 20000.00);
}

TEST(PrezziContratto, DiscountNeedsItsVatCodes)
{
    Prezzi t;
    Prezzo_contratto p = listino();
    p.iva_listino.clear();
    Esito_campo_contratto e = Percentuale_sconto_digitata(t.iva, p, 5);
    EXPECT_EQ(e.messaggio, QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per il listino."));
    EXPECT_EQ(e.campo, QStringLiteral("ED_ALQLIS"));
    p = listino();
    p.iva_sconto.clear();
    e = Sconto_ivato_digitato(t.iva, p, 100);
    EXPECT_EQ(e.messaggio, QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per lo sconto."));
    EXPECT_EQ(e.campo, QStringLiteral("ED_ALQSCO"));
    p = listino();
    // A code that is filled in but unknown gets past the check for an empty one and fails at the
    // table lookup, with a different message.
    p.iva_sconto = QStringLiteral("XX");
    e = Percentuale_sconto_digitata(t.iva, p, 5);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.endsWith(QStringLiteral("Impossibile selezionare un valore")));
    EXPECT_DOUBLE_EQ(p.sconto_lordo, 0);
    // The applied price gives the discount the list price's code.
    e = Prezzo_applicato_digitato(t.iva, p, 19000);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(p.iva_sconto, QStringLiteral("22"));
    // Another code for the discount: its amount without VAT again.
    p.iva_sconto = QStringLiteral("10");
    // Works on the 1.000,00 discount left by the applied price above: 1.000 / 1,10 = 909,09. The
    // amount with VAT is the fixed one, and the net follows the code.
    EXPECT_TRUE(Iva_sconto_digitata(t.iva, p).ok);
    EXPECT_DOUBLE_EQ(p.sconto_netto, 909.09);
    p.iva_sconto.clear();
    // Emptying the code is accepted, and it removes the discount together with the applied price.
    EXPECT_TRUE(Iva_sconto_digitata(t.iva, p).ok);
    EXPECT_DOUBLE_EQ(p.sconto_lordo, 0);
    EXPECT_DOUBLE_EQ(p.applicato, 0);
}

TEST(PrezziContratto, ChargeRowFromItsCode)
{
    Prezzi t;
    struct Caso
    {
        // A concessional code replaces the VAT code of the charge but not its net price. IVATO at
        // 122 with VAT is first brought to 100 with its own 22 %, then raised to 104 at 4 %;
        // dividing 122 by 1,04 would give a wrong net.
        const char *codice, *agevolata;
        bool esente;
        const char *scorporo;
        // Three outcomes: the code is taken, it is refused with a message, or it is unknown or not
        // selectable and the search is to be opened.
        bool ok, ricerca;
        const char *iva;
        // An exempt part carries its amount in netto alone, so BOLLO expects 32 there and 0 in
        // lordo. A negative price is taken by its absolute value.
        double netto, lordo;
    } casi[] = {
        {"targa", "", false, "N", true, false, "22", 100.00, 122.00},
        {"TARGA", "4", false, "N", true, false, "4", 100.00, 104.00}, // the concessional code
        {"RESO", "", false, "N", true, false, "22", 100.00, 122.00},  // a negative price
        {"IVATO", "", false, "S", true, false, "22", 100.00, 122.00}, // prices with VAT
        {"IVATO", "4", false, "S", true, false, "4", 100.00, 104.00},
        {"BOLLO", "", true, "N", true, false, "E15", 32.00, 0},
        {"TARGA", "", true, "N", false, false, "", 0, 0}, // a taxed code on an exempt part
        {"SENZAIVA", "", false, "N", false, false, "", 0, 0},
        {"NONCE", "", false, "N", false, true, "", 0, 0},
        {"BLOCCATO", "", false, "N", false, true, "", 0, 0},
        {"SPENTO", "", false, "N", false, true, "", 0, 0},
    };
    for (const Caso &k : casi) {
        // The setting stays in the table from one case to the next, so it is written for each.
        t.scorporo(k.scorporo);
        Voce_contratto v{
            .codice = QString::fromLatin1(k.codice), .esente = k.esente, .campo_codice = QStringLiteral("ED_CODTAR")};
        const Esito_campo_contratto e =
            Codice_voce_digitato(t.artvar, t.iva, t.tab_mag, v, QString::fromLatin1(k.agevolata));
        EXPECT_EQ(e.ok, k.ok) << k.codice;
        EXPECT_EQ(e.apri_ricerca, k.ricerca) << k.codice;
        // Only a refusal with a message must empty the code and name the field to return to. When
        // the search opens, the test leaves the message and the code unchecked.
        if (!e.ok && !e.apri_ricerca) {
            EXPECT_FALSE(e.messaggio.isEmpty()) << k.codice;
            EXPECT_EQ(e.campo, QStringLiteral("ED_CODTAR"));
            EXPECT_TRUE(v.codice.isEmpty()) << k.codice;
        }
        EXPECT_EQ(v.iva, QString::fromLatin1(k.iva)) << k.codice;
        EXPECT_DOUBLE_EQ(v.netto, k.netto) << k.codice;
        EXPECT_DOUBLE_EQ(v.lordo, k.lordo) << k.codice;
    }
}

TEST(PrezziContratto, ChargeAmountTyped)
{
    Prezzi t;
    Voce_contratto v{.codice = QStringLiteral("TARGA"),
                     .iva = QStringLiteral("22"),
                     .lordo = 122,
                     .netto = 100,
                     .campo_codice = QStringLiteral("ED_CODTAR"),
                     .campo_iva = QStringLiteral("ED_ALQTAR")};
    // 61 / 1,22 = 50,00. The same row is used by the steps that follow, each starting from what
    // the previous one left.
    EXPECT_TRUE(Importo_voce_digitato(t.iva, v, 61).ok);
    EXPECT_DOUBLE_EQ(v.netto, 50.00);
    // Zero clears both amounts and keeps the code, so the row stays selected.
    EXPECT_TRUE(Importo_voce_digitato(t.iva, v, 0).ok);
    EXPECT_DOUBLE_EQ(v.lordo, 0);
    EXPECT_DOUBLE_EQ(v.netto, 0);
    EXPECT_EQ(v.codice, QStringLiteral("TARGA"));
    v.iva = QStringLiteral("XX");
    Esito_campo_contratto e = Importo_voce_digitato(t.iva, v, 61);
    EXPECT_EQ(e.campo, QStringLiteral("ED_ALQTAR"));
    // The VAT code is still the unknown XX here, yet the message asks for the charge code: that
    // check comes first.
    v.codice.clear();
    e = Importo_voce_digitato(t.iva, v, 61);
    EXPECT_EQ(e.messaggio, QStringLiteral("ATTENZIONE ! Selezionare prima il Codice."));
    EXPECT_EQ(e.campo, QStringLiteral("ED_CODTAR"));
    Voce_contratto esente{.codice = QStringLiteral("BOLLO"), .iva = QStringLiteral("E15"), .esente = true};
    // On an exempt part the typed amount goes to netto as it is, with no VAT taken out.
    EXPECT_TRUE(Importo_voce_digitato(t.iva, esente, 30).ok);
    EXPECT_DOUBLE_EQ(esente.netto, 30.00);
}

TEST(PrezziContratto, VatCodesOfTheSale)
{
    Prezzi t;
    struct Caso
    {
        const char *codice;
        // For a used vehicle only the margin code passed as the last argument is accepted, and for
        // any other vehicle that code is refused. It is passed as "esu" and still matches ESU. E15
        // is refused on a used vehicle although its rate is zero too.
        bool usato, ammessa;
    } casi[] = {
        {"22", false, true},  {"ESU", false, false}, {"ESU", true, true},   {"22", true, false},  {"E15", true, false},
        {"RA", false, false}, {"ACQ", false, false}, {"IND", false, false}, {"XX", false, false}, {"", false, false},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(Iva_listino_ammessa(t.iva, QString::fromLatin1(k.codice), k.usato, QStringLiteral("esu")), k.ammessa)
            << k.codice << k.usato;
    // Codice_iva_vendita receives no code: it judges the record the table stands on, so each Seek
    // must succeed first. The keys are padded with blanks to four characters.
    t.iva.SetOrder(1);
    ASSERT_TRUE(t.iva.Seek(QStringLiteral("E15 ")));
    EXPECT_TRUE(Codice_iva_vendita(t.iva, true));
    ASSERT_TRUE(t.iva.Seek(QStringLiteral("22  ")));
    EXPECT_FALSE(Codice_iva_vendita(t.iva, true));
    EXPECT_TRUE(Codice_iva_vendita(t.iva, false));
}

TEST(PrezziContratto, RowFromTheSettings)
{
    Prezzi t;
    Voce_contratto v{.codice = QStringLiteral("VECCHIO"), .iva = QStringLiteral("22"), .lordo = 61, .netto = 50};
    // A code the table does not hold, or whose VAT code does not fit the
    // part, leaves the row as it was.
    Esito_campo_contratto e =
        Voce_predefinita(t.artvar, t.iva, t.tab_mag, v, QStringLiteral("nonce"), QString(),
                         QStringLiteral("\" per Targhetta Parte Iva, inesistente"), QStringLiteral("iva"));
    // The text after the code is supplied by the caller and begins with the closing quote; the
    // code is shown in capitals.
    EXPECT_EQ(e.messaggio, QStringLiteral("ATTENZIONE ! Codice \"NONCE\" per Targhetta Parte Iva, inesistente"));
    EXPECT_EQ(v.codice, QStringLiteral("VECCHIO"));
    Voce_contratto esente{.esente = true};
    // TARGA exists but is taxed, so on an exempt part the last argument becomes the whole message.
    e = Voce_predefinita(t.artvar, t.iva, t.tab_mag, esente, QStringLiteral("TARGA"), QString(), QString(),
                         QStringLiteral("errata"));
    EXPECT_EQ(e.messaggio, QStringLiteral("errata"));
    EXPECT_TRUE(esente.codice.isEmpty());
    // The settings' code is taken even when blocked; its price as stored.
    e = Voce_predefinita(t.artvar, t.iva, t.tab_mag, v, QStringLiteral("BLOCCATO"), QStringLiteral("4"), QString(),
                         QString());
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(v.codice, QStringLiteral("BLOCCATO"));
    EXPECT_EQ(v.iva, QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(v.netto, 10.00);
    // The concessional 4 replaces the stored 22: 10,00 x 1,04 = 10,40.
    EXPECT_DOUBLE_EQ(v.lordo, 10.40);
    e = Voce_predefinita(t.artvar, t.iva, t.tab_mag, esente, QStringLiteral("BOLLO"), QString(), QString(), QString());
    EXPECT_DOUBLE_EQ(esente.netto, 32.00);
    EXPECT_EQ(esente.iva, QStringLiteral("E15"));
}
