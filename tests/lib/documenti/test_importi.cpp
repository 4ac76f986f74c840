/*
 * Checks the money arithmetic of document lines, from plain formulas up to table lookups. The
 * first three tests pass literals to the functions and need no tables. The VAT tests build
 * CodiciIva, which fills a table of VAT codes and one row holding the SCORPORO flag, and then ask
 * for a line's code, rate or net price. A Codici_iva_noti handed from call to call remembers the
 * record of each code, and one test changes those records through a second table object to prove
 * that a remembered record is still checked.
 */
#include "lib/documenti/base/importi.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

// Discounts apply one after the other to quantity times price, and only the end result is rounded
// to two decimals, with halves going away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. In
// mode 3 an ordinary article is worth 0, while a .1 line still gives its price.
TEST(Importi, LineAmounts)
{
    struct Caso
    {
        int modo;
        const char *articolo;
        // The cases are filled by position, so the order of these fields must match the rows:
        // quantity, price, three line discounts, three document discounts, result. The mode 1 rows
        // all leave the document discounts at zero; only mode 2 rows exercise them.
        double q, prezzo, s1, s2, s3, d1, d2, d3, atteso;
    } casi[] = {
        {1, "ART", 3, 10.15, 10, 5, 0, 0, 0, 0, 26.03},   // 30.45 -> 27.405 -> 26.0348
        {1, "ART", -3, 10.15, 10, 5, 0, 0, 0, 0, -26.03}, // credit note: same amount, negative
        {2, "ART", 3, 10.15, 10, 5, 0, 10, 0, 0, 23.43},  // then the document discount: 26.03475 -> 23.4313
        {1, "ART", 1, 0.125, 0, 0, 0, 0, 0, 0, 0.13},     // half-up at .005
        {1, "ART", -1, 0.125, 0, 0, 0, 0, 0, 0, -0.13},
        {1, "ART", 7, 12.34, 100, 0, 0, 0, 0, 0, 0.0}, // 100 % discount
        {2, "ART", 7, 12.34, 0, 0, 0, 0, 0, 100, 0.0},
        {1, ".5", 4, 12.50, 10, 0, 0, 0, 0, 0, 12.50}, // packing charge: the price, no quantity, no discount
        {2, ".5", 4, 12.50, 10, 0, 0, 50, 0, 0, 12.50},
        {1, ".1", 4, 8.00, 0, 0, 0, 0, 0, 0, 8.00},
        {1, " .3 ", 4, 99, 0, 0, 0, 0, 0, 0, 0.0},   // descriptive line
        {1, ".4", 4, 2.50, 10, 0, 0, 0, 0, 0, 9.00}, // collection charges: like goods
        {3, "ART", 4, 2.50, 0, 0, 0, 0, 0, 0, 0.0},
        {3, ".1", 4, 2.50, 0, 0, 0, 0, 0, 0, 2.50},
        {1, "ART", 1.5, 3.333, 0, 0, 0, 0, 0, 0, 5.00},    // 4.9995 rounds up
        {1, "ART", 3, 33.333, 10, 10, 10, 0, 0, 0, 72.90}, // 99.999 -> 89.9991 -> 80.9992 -> 72.8993
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Importo_riga({.modo = c.modo,
                                       .articolo = QString::fromLatin1(c.articolo),
                                       .quantita = c.q,
                                       .prezzo = c.prezzo,
                                       .sconto1 = c.s1,
                                       .sconto2 = c.s2,
                                       .sconto3 = c.s3,
                                       .sconto_doc1 = c.d1,
                                       .sconto_doc2 = c.d2,
                                       .sconto_doc3 = c.d3}),
                         c.atteso)
            << c.articolo << " q=" << c.q << " prezzo=" << c.prezzo;
}

// A special code is a dot and one digit from 1 to 9 once the outer blanks are trimmed. Anything
// else gives an empty string, which callers can read as an ordinary article.
TEST(Importi, SpecialCodes)
{
    EXPECT_EQ(Codice_riga_speciale(QStringLiteral(" .3 ")), QStringLiteral(".3"));
    EXPECT_EQ(Codice_riga_speciale(QStringLiteral(".9")), QStringLiteral(".9"));
    // One case for each way to fail: digit zero, two digits, no digit, wrong order, empty text,
    // and a dot that is not in first place.
    for (const char *no : {".0", ".10", "..", "3.", "", "A.1"})
        EXPECT_TRUE(Codice_riga_speciale(QString::fromLatin1(no)).isEmpty()) << no;
}

TEST(Importi, PercentagesAndMarkups)
{
    const QString meno = QStringLiteral("-"), piu = QStringLiteral("+");
    // Percentages compound instead of adding up: 100 * 1.10 * 1.10 = 121, not 120.
    EXPECT_DOUBLE_EQ(Applica_percentuali(piu, 2, 100, 10, 10, 0), 121.0);
    EXPECT_DOUBLE_EQ(Applica_percentuali(meno, 2, -200, 50, 0, 0), -100.0);
    EXPECT_DOUBLE_EQ(Applica_percentuali(meno, 2, 100, 0, 0, 0), 100.0);
    // Here the markup is a share of the selling price, so it divides: 80 / (1 - 0.20) = 100. The
    // minus sign is the way back, 100 * 0.80 = 80. At 100 % the divisor would be zero, which is
    // why that case has a rule of its own.
    EXPECT_DOUBLE_EQ(Applica_percentuali_su_vendita(piu, 2, 80, 20, 0, 0), 100.0);
    EXPECT_DOUBLE_EQ(Applica_percentuali_su_vendita(meno, 2, 100, 20, 0, 0), 80.0);
    EXPECT_DOUBLE_EQ(Applica_percentuali_su_vendita(piu, 2, 80, 100, 0, 0), 80.0); // no selling price: unchanged

    EXPECT_DOUBLE_EQ(Calcola_percentuale(2, 20, 22), 4.40);
    EXPECT_DOUBLE_EQ(Calcola_percentuale(2, -20, 22), -4.40);
    EXPECT_DOUBLE_EQ(Calcola_percentuale(2, 0.25, 10), 0.03); // 0.025 half-up
    EXPECT_DOUBLE_EQ(Calcola_percentuale(2, 20, 0), 0.0);

    EXPECT_DOUBLE_EQ(Scorporo_iva(2, 122, 22, 0), 100.0);
    EXPECT_DOUBLE_EQ(Scorporo_iva(2, -122, 22, 0), -100.0);
    EXPECT_DOUBLE_EQ(Scorporo_iva(2, 10.004, 0, 0), 10.004);       // rate 0: unrounded
    EXPECT_DOUBLE_EQ(Scorporo_iva(4, 1, 22, 0), 0.8197);           // 0.81967...
    EXPECT_DOUBLE_EQ(Scorporo_iva(2, 1.2, 22, 0), 0.98);           // 0.98360...
    EXPECT_DOUBLE_EQ(Scorporo_iva(2, 12.2061, 22, 0.0049), 10.01); // 10.00500 + adjustment rounds up

    // The difference is divided by the larger of the two prices, so swapping them only changes the
    // sign: 100 / 200 = 50 % and -100 / 200 = -50 %. A zero first price gives 0, not -100.
    EXPECT_DOUBLE_EQ(Percentuale_differenza_prezzi(2, 200, 100), 50.0);
    EXPECT_DOUBLE_EQ(Percentuale_differenza_prezzi(2, 100, 200), -50.0);
    EXPECT_DOUBLE_EQ(Percentuale_differenza_prezzi(2, 0, 200), 0.0);
    EXPECT_DOUBLE_EQ(Percentuale_differenza_prezzi(2, 3, 3), 0.0);

    // The single discount worth the whole chain: 0.90 * 0.95 = 0.855 is left to pay, hence 14.5.
    // Zeros between the discounts do not matter, as in 0.5 * 0.5 * 0.5 = 0.125, hence 87.5.
    EXPECT_DOUBLE_EQ(Sconto_equivalente(10, 5), 14.5);
    EXPECT_DOUBLE_EQ(Sconto_equivalente(0, 0, 0, 0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Sconto_equivalente(100), 100.0);
    EXPECT_DOUBLE_EQ(Sconto_equivalente(50, 0, 50, 0, 0, 50), 87.5);

    // A markup is measured on the second argument, the cost: 20 / 100 = 20 % and -200 / 300 =
    // -66.67 %. A zero cost gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(Percentuale_ricarico(2, 120, 100), 20.0);
    EXPECT_DOUBLE_EQ(Percentuale_ricarico(2, 120, 0), 0.0);
    EXPECT_DOUBLE_EQ(Percentuale_ricarico(2, 100, 100), 0.0);
    EXPECT_DOUBLE_EQ(Percentuale_ricarico(2, 100, 300), -66.67);
}

namespace {

// Members are built in this order and destroyed in reverse, so the work area exists before the
// tables open and outlives them.
struct CodiciIva
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella iva, mag;
    CodiciIva()
    {
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        // IVA_SP names the twin code used for split payment; a twin is accepted only if its rate
        // equals that of the code pointing to it.
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"IVA_SP", "22SP"}});
        aggiungi(iva, {{"CODICE", "22SP"}, {"ALIQUOTA", 22}, {"IVANO", 1}});
        aggiungi(iva, {{"CODICE", "10"}, {"ALIQUOTA", 10}, {"IVA_SP", "22SP"}}); // twin with another rate
        aggiungi(iva, {{"CODICE", "4"}, {"ALIQUOTA", 4}});                       // no twin
        aggiungi(iva, {{"CODICE", "E8"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Art. 8"}});
        aggiungi(iva, {{"CODICE", "NEG"}, {"ALIQUOTA", -1}});
        aggiungi(mag, {{"SCORPORO", "n"}});
    }
};

} // namespace

// The code is both input and output: it comes back trimmed and in upper case, replaced by the
// customer's code or the twin, or emptied when refused. A refusal returns rate 0, just like an
// exempt code, so only the empty code tells the two apart.
TEST(Importi, LineVatCode)
{
    CodiciIva f;
    struct Caso
    {
        int split;
        const char *cliente, *riga;
        double aliquota;
        const char *codice;
    } casi[] = {
        {0, "", "22", 22, "22"},     {0, "", " e8 ", 0, "E8"},
        {0, "E8", "22", 0, "E8"},                               // the customer's exemption replaces a taxed code
        {0, "22", "E8", 0, "E8"},                               // ... but not an exempt one
        {0, "XX", "22", 0, ""},                                 // replacing code missing: refused
        {0, "", "ZZ", 0, ""},        {0, "", "NEG", 0, ""},     // negative rate counts as missing
        {0, "", "", 0, ""},          {1, "", "22", 22, "22SP"}, // split payment: the twin
        {1, "", "22SP", 22, "22SP"}, {1, "", "10", 0, ""},      // twin of another rate: refused
        {1, "", "4", 0, ""},                                    // no twin: refused
        {1, "", "E8", 0, "E8"},                                 // exempt lines stand
    };
    // Sought each time, then twice through the codes met (the second pass
    // reads them again by record).
    Codici_iva_noti noti;
    // The cast gives the braced list one element type; a bare nullptr beside the pointers would
    // not let it be deduced.
    for (Codici_iva_noti *n : {(Codici_iva_noti *)nullptr, &noti, &noti})
        for (const Caso &c : casi) {
            // A fresh copy for each call, because the function overwrites it.
            QString codice = QString::fromLatin1(c.riga);
            EXPECT_DOUBLE_EQ(Codice_iva_riga(f.iva, c.split, QString::fromLatin1(c.cliente), codice, n), c.aliquota)
                << c.riga << "/" << c.cliente;
            EXPECT_EQ(codice, QString::fromLatin1(c.codice)) << c.riga << "/" << c.cliente;
        }
    // Unlike Codice_iva_riga, this lookup reports a blank or unknown code as -1, so a true rate of
    // 0 stays distinct.
    EXPECT_DOUBLE_EQ(Aliquota_iva(f.iva, QStringLiteral("10")), 10.0);
    EXPECT_DOUBLE_EQ(Aliquota_iva(f.iva, QStringLiteral("  ")), -1.0);
    EXPECT_DOUBLE_EQ(Aliquota_iva(f.iva, QStringLiteral("ZZ")), -1.0);
    // Refused codes raise no message; telling the user is left to the caller.
    EXPECT_TRUE(f.servizi.prompts.calls.empty());
}

// Remembered records are only a shortcut: each must still carry its code and a valid rate when it
// is used again.
TEST(Importi, KnownVatCodesSeeAnotherWorkstationsChanges)
{
    CodiciIva f;
    Codici_iva_noti noti;
    QString codice = QStringLiteral("22");
    ASSERT_DOUBLE_EQ(Codice_iva_riga(f.iva, 0, QString(), codice, &noti), 22.0);
    codice = QStringLiteral("4");
    ASSERT_DOUBLE_EQ(Codice_iva_riga(f.iva, 0, QString(), codice, &noti), 4.0);
    codice = QStringLiteral("10");
    ASSERT_DOUBLE_EQ(Codice_iva_riga(f.iva, 0, QString(), codice, &noti), 10.0);

    // Another workstation: a new rate, a code renamed and given to a new row,
    // a code made negative.
    Tabella altra;
    apriTabella(altra, QStringLiteral("TAB_IVA"));
    altra.SetOrder(1);
    // The key is padded to four characters, so it cannot stop on 22SP.
    ASSERT_TRUE(altra.Seek(QStringLiteral("22  ")));
    altra.ReplaceDouble("ALIQUOTA", 21);
    altra.Commit();
    ASSERT_TRUE(altra.Seek(QStringLiteral("4   ")));
    altra.ReplaceString("CODICE", QStringLiteral("4X"));
    altra.Commit();
    aggiungi(altra, {{"CODICE", "4"}, {"ALIQUOTA", 5}});
    ASSERT_TRUE(altra.Seek(QStringLiteral("10  ")));
    altra.ReplaceDouble("ALIQUOTA", -1);
    altra.Commit();
    altra.Unlock(0);

    struct Caso
    {
        const char *riga;
        double aliquota;
        // 22 shows the new rate from the same record. The record remembered for 4 now reads 4X, so
        // 4 must be sought again and finds the new row at 5 %, while 4X keeps the old 4 %. 10 has
        // turned negative and is refused.
        const char *codice;
    } casi[] = {{"22", 21, "22"}, {"4", 5, "4"}, {"4X", 4, "4X"}, {"10", 0, ""}};
    for (const Caso &c : casi) {
        QString k = QString::fromLatin1(c.riga);
        EXPECT_DOUBLE_EQ(Codice_iva_riga(f.iva, 0, QString(), k, &noti), c.aliquota) << c.riga;
        EXPECT_EQ(k, QString::fromLatin1(c.codice)) << c.riga;
    }
    // The new row was appended last, so the remembered number must have moved to the last record;
    // a refused code must be forgotten altogether.
    EXPECT_EQ(noti.record.value(QStringLiteral("4")), f.iva.RecCount());
    EXPECT_FALSE(noti.record.contains(QStringLiteral("10")));
}

// VAT comes off when either the last argument or the SCORPORO flag asks for it: 12.20 / 1.22 = 10.
// The result keeps four decimals, and the flag is accepted in lower case. An exempt or unknown
// code leaves the price as it is.
TEST(Importi, PriceNetOfVat)
{
    CodiciIva f;
    const QString c22 = QStringLiteral("22");
    EXPECT_DOUBLE_EQ(Prezzo_scorporato(f.iva, f.mag, c22, 12.20, false), 12.20); // lists without VAT
    EXPECT_DOUBLE_EQ(Prezzo_scorporato(f.iva, f.mag, c22, 12.20, true), 10.0);
    EXPECT_DOUBLE_EQ(Prezzo_scorporato(f.iva, f.mag, c22, 1.00, true), 0.8197);
    f.mag.GoTop();
    f.mag.ReplaceString("SCORPORO", QStringLiteral("s"));
    f.mag.Commit();
    EXPECT_DOUBLE_EQ(Prezzo_scorporato(f.iva, f.mag, c22, 12.20, false), 10.0);
    EXPECT_DOUBLE_EQ(Prezzo_scorporato(f.iva, f.mag, QStringLiteral("E8"), 12.20, false), 12.20);
    EXPECT_DOUBLE_EQ(Prezzo_scorporato(f.iva, f.mag, QStringLiteral("ZZ"), 12.20, false), 12.20);
}
