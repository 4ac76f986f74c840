/*
 * Checks the running totals kept for customers: turnover by month and series, goods on
 * consignment, stock by lot and packaging held. Each test builds a Magazzino with its tables,
 * calls an update function with a struct describing one movement, and reads the affected record
 * back. Consignment and lot updates take the kind of movement from the current record of the
 * reasons table, so the test moves there first. With applica set to false the same call takes a
 * movement back. A movement that does not concern a table still returns true, so the tests look at
 * the rows and not just at the result.
 */
#include "lib/documenti/progressivi_clienti.h"

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

TEST(ProgressiviClienti, TurnoverCreditNotesOtherKindsAndLastInvoiceDate)
{
    Magazzino m;
    const QString marzo = QStringLiteral("15.03.2025");
    ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.mmcc = 1,
                                                        .ssss = 7,
                                                        .data_documento = marzo,
                                                        .tipo_documento = QStringLiteral("F"),
                                                        .serie = 1,
                                                        .importo = 300,
                                                        .punti = 2,
                                                        .totale = 366}));
    // A credit note is passed with positive amounts, and kind N turns the sign: 300 - 100 = 200
    // for the month, 366 - 122 = 244 for the grand total.
    ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.mmcc = 1,
                                                        .ssss = 7,
                                                        .data_documento = marzo,
                                                        .tipo_documento = QStringLiteral("N"),
                                                        .serie = 1,
                                                        .importo = 100,
                                                        .totale = 122}));
    // The column is made of the month of the document date and the series: 15 March in series 1
    // goes to MAR_1, and the year's total to TOT_1.
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "MAR_1"), 200);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "TOT_1"), 200);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "TOTGEN"), 244);
    // Taking back a credit note adds its amount again: 200 + 100 = 300. The sign is turned twice,
    // once for the kind and once for the reversal.
    ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.applica = false,
                                                        .mmcc = 1,
                                                        .ssss = 7,
                                                        .data_documento = marzo,
                                                        .tipo_documento = QStringLiteral("N"),
                                                        .serie = 1,
                                                        .importo = 100,
                                                        .totale = 122}));
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "MAR_1"), 300);
    EXPECT_EQ(m.clstofat.GetDate("DATA_U_FAT"), QDate(2025, 3, 15));
    // An older document never moves the date back; nothing posts for kind P,
    // series 3 or an all-zero document.
    ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.mmcc = 1,
                                                        .ssss = 7,
                                                        .data_documento = QStringLiteral("01.02.2025"),
                                                        .tipo_documento = QStringLiteral("F"),
                                                        .serie = 2,
                                                        .importo = 10}));
    // Kinds and series that are not counted are accepted quietly. The result is true, so only the
    // unchanged amounts and date below show that nothing was posted.
    ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.mmcc = 1,
                                                        .ssss = 7,
                                                        .data_documento = marzo,
                                                        .tipo_documento = QStringLiteral("P"),
                                                        .serie = 1,
                                                        .importo = 10}));
    ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.mmcc = 1,
                                                        .ssss = 7,
                                                        .data_documento = marzo,
                                                        .tipo_documento = QStringLiteral("F"),
                                                        .serie = 3,
                                                        .importo = 10}));
    ASSERT_TRUE(Aggiorna_fatturato_cliente(
        m.clstofat,
        {.mmcc = 1, .ssss = 7, .data_documento = marzo, .tipo_documento = QStringLiteral("F"), .serie = 1}));
    // The amount of the February invoice is posted to its own month and series even though its
    // date is too old to become the last invoice date.
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "FEB_2"), 10);
    EXPECT_DOUBLE_EQ(m.campo(m.clstofat, 1, "MAR_1"), 300);
    EXPECT_EQ(m.clstofat.GetDate("DATA_U_FAT"), QDate(2025, 3, 15));
    // All the calls name customer 1/7, so they must share one row.
    EXPECT_EQ(m.clstofat.RecCount(), 1u);
    ASSERT_TRUE(Aggiorna_data_ultimo_ordine(m.clstofat, 1, 7, "20.01.2025", 0));
    // The earlier date comes second on purpose: the last order date may only move forward, so 20
    // January has to remain.
    ASSERT_TRUE(Aggiorna_data_ultimo_ordine(m.clstofat, 1, 7, "10.01.2025", 0));
    m.clstofat.Go(1);
    EXPECT_EQ(m.clstofat.GetDate("DATA_U_ORD"), QDate(2025, 1, 20));
}

TEST(ProgressiviClienti, ConsignmentStock)
{
    Magazzino m;
    const uint32_t c = m.causale({{"TIPO", "C"}, {"AGG_PRE3", "+"}});
    const uint32_t f = m.causale({{"TIPO", "F"}, {"AGG_PRE3", "-"}});
    const uint32_t a = m.articolo("A1", {{"ATTMAGCLI", 1}});
    const uint32_t b = m.articolo("B1");
    // The function reads kind and sign from the record on which causali stands. Without this move
    // it would work with whichever reason was current before.
    m.causali.Go(c);
    ASSERT_TRUE(Aggiorna_giacenza_presso_cliente(
        m.causali, m.clidepar, m.articoli, false,
        {.record_articolo = a, .articolo = QStringLiteral("a1"), .quantita = 2.5, .mmcc = 1, .ssss = 7}));
    m.causali.Go(f);
    ASSERT_TRUE(Aggiorna_giacenza_presso_cliente(
        m.causali, m.clidepar, m.articoli, false,
        {.record_articolo = a, .articolo = QStringLiteral("A1"), .quantita = 1, .mmcc = 1, .ssss = 7}));
    // B1 lacks ATTMAGCLI. The call succeeds without adding a row, which is why the number of rows
    // is checked.
    ASSERT_TRUE(Aggiorna_giacenza_presso_cliente(
        m.causali, m.clidepar, m.articoli, false,
        {.record_articolo = b, .articolo = QStringLiteral("B1"), .quantita = 1, .mmcc = 1, .ssss = 7}));
    EXPECT_EQ(m.clidepar.RecCount(), 1u); // B1 is not kept on consignment
    // Kind C with + adds 2,5 to QTASCA, and kind F with - takes 1 from QTACAR. The two counters
    // are kept apart and not netted into 1,5.
    EXPECT_DOUBLE_EQ(m.campo(m.clidepar, 1, "QTASCA"), 2.5);
    EXPECT_DOUBLE_EQ(m.campo(m.clidepar, 1, "QTACAR"), -1);
}

// Direct mode reads the letters E, R, U, I of the reason and needs no
// consignment article; a reversal moves the other way.
TEST(ProgressiviClienti, ConsignmentStockDirectAndReversed)
{
    Magazzino m;
    const uint32_t consegna = m.articolo("A1", {{"ATTMAGCLI", 1}});
    const uint32_t libero = m.articolo("B1");
    const struct
    {
        const char *tipo, *segno;
        bool diretto, applica;
        double carico, scarico; // both 0: nothing posted
    } casi[] = {
        {"F", "E", true, true, 2, 0},   {"F", "R", true, true, -2, 0},  {"C", "U", true, true, 0, 2},
        {"S", "I", true, true, 0, -2},  {"F", "U", true, false, 0, -2}, {"P", "E", true, true, 0, 0},
        {"F", "+", true, true, 0, 0},   {"F", "E", false, true, 0, 0},  {"F", "+", false, false, -2, 0},
        {"C", "-", false, false, 0, 2},
    };
    // Each case gets a customer of its own, so a posting always makes a new row that starts from 0
    // and the expected figures do not add up across cases.
    int ssss = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + c.segno + (c.diretto ? " diretto" : "") + (c.applica ? "" : " storno"));
        m.causali.Go(m.causale({{"TIPO", c.tipo}, {"AGG_PRE3", c.segno}}));
        const uint32_t prima = m.clidepar.RecCount();
        ASSERT_TRUE(
            Aggiorna_giacenza_presso_cliente(m.causali, m.clidepar, m.articoli, c.diretto,
                                             {.applica = c.applica,
                                              .record_articolo = c.diretto ? libero : consegna,
                                              .articolo = c.diretto ? QStringLiteral("B1") : QStringLiteral("A1"),
                                              .quantita = 2,
                                              .mmcc = 1,
                                              .ssss = ++ssss}));
        if (c.carico == 0 && c.scarico == 0) {
            EXPECT_EQ(m.clidepar.RecCount(), prima);
            continue;
        }
        // Must stop the test if it fails: the checks below read record prima + 1, which would not
        // exist.
        ASSERT_EQ(m.clidepar.RecCount(), prima + 1);
        EXPECT_EQ(m.campo(m.clidepar, prima + 1, "SSSS"), ssss);
        EXPECT_DOUBLE_EQ(m.campo(m.clidepar, prima + 1, "QTACAR"), c.carico);
        EXPECT_DOUBLE_EQ(m.campo(m.clidepar, prima + 1, "QTASCA"), c.scarico);
    }
}

// A transfer is a single call with both deposits: it adds to one lot row and takes from another.
// The search for a free lot then works on the rows left by it.
TEST(ProgressiviClienti, LotsTransferAndFirstAvailableLot)
{
    Magazzino m;
    const uint32_t t = m.causale({{"GIACENZA", ""}});
    m.causali.Go(t);
    ASSERT_TRUE(Aggiorna_giacenza_lotto(m.causali, m.artlot, true,
                                        {.articolo = QStringLiteral("A1"),
                                         .quantita = 5,
                                         .deposito_entrata = 2,
                                         .deposito_uscita = 1,
                                         .lotto = QStringLiteral("l1")}));
    m.artlot.SetOrder(1);
    // The key is the article padded to 20 characters, the deposit on two places and the lot in
    // capitals. An unpadded code or a deposit written as 2 without the blank would not match, and
    // l1 is stored as L1.
    ASSERT_TRUE(m.artlot.Seek(QStringLiteral("A1").leftJustified(20) + QStringLiteral(" 2") + QStringLiteral("L1")));
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("GIAATT"), 5);
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("QTACAR"), 5);
    ASSERT_TRUE(m.artlot.Seek(QStringLiteral("A1").leftJustified(20) + QStringLiteral(" 1") + QStringLiteral("L1")));
    // Nothing had ever been loaded in deposit 1, so its stock goes to -5: the transfer is posted
    // even when the lot is not covered.
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("GIAATT"), -5);
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("QTASCA"), 5);

    const uint32_t carico = m.causale({{"GIACENZA", "+"}});
    m.causali.Go(carico);
    // Only an incoming deposit this time, so one row is touched. L0 sorts before L1 but is too
    // small for the first search below.
    ASSERT_TRUE(Aggiorna_giacenza_lotto(
        m.causali, m.artlot, true,
        {.articolo = QStringLiteral("A1"), .quantita = 3, .deposito_entrata = 2, .lotto = QStringLiteral("L0")}));
    QString lotto;
    EXPECT_TRUE(Primo_lotto_disponibile("a1", 2, lotto, 4, m.artlot));
    EXPECT_EQ(lotto, QStringLiteral("L1")); // L0 holds only 3
    // Deposit 2 holds 3 + 5 = 8 in all, but one lot has to cover the quantity alone, so 6 is not
    // found. The L1 left in lotto by the previous call must be cleared, or a caller could use it
    // by mistake.
    EXPECT_FALSE(Primo_lotto_disponibile("A1", 2, lotto, 6, m.artlot));
    EXPECT_TRUE(lotto.isEmpty());
}

TEST(ProgressiviClienti, PackagingOfACustomerWithoutARow)
{
    Magazzino m;
    // The packaging type is written by hand as the first record, which is the record_imballo used
    // by all the calls below.
    m.imballi.AppendBlank();
    m.imballi.ReplaceString("CODICE", "CAS");
    m.imballi.Commit();
    m.imballi.Unlock(0);
    // record_cliente is left out and the customer has no row yet, so the call has to create one.
    // Kind V takes the quantity off, hence -3 in both tables.
    ASSERT_TRUE(Aggiorna_imballi_cliente(m.imballi, m.imbcli,
                                         {.imballo = QStringLiteral("cas"),
                                          .tipo_movimento = QStringLiteral("v"),
                                          .quantita = 3,
                                          .record_imballo = 1,
                                          .mmcc = 1,
                                          .ssss = 7}));
    const uint32_t r = Trova_imballo_cliente(1, 7, "CAS", m.imbcli, true);
    // 0 means not found, and r is used as a record number from here on.
    ASSERT_GT(r, 0u);
    EXPECT_DOUBLE_EQ(m.campo(m.imbcli, r, "GIACENZA"), -3);
    EXPECT_DOUBLE_EQ(m.campo(m.imballi, 1, "GIACENZA"), -3);
    ASSERT_TRUE(Aggiorna_imballi_cliente(m.imballi, m.imbcli,
                                         {.imballo = QStringLiteral("CAS"),
                                          .tipo_movimento = QStringLiteral("I"),
                                          .quantita = 5,
                                          .record_imballo = 1,
                                          .record_cliente = r,
                                          .mmcc = 1,
                                          .ssss = 7}));
    EXPECT_DOUBLE_EQ(m.campo(m.imbcli, r, "GIACENZA"), 2);
    EXPECT_DOUBLE_EQ(m.campo(m.imbcli, r, "GIAINI"), 5);
    // Reversing without the customer's row number touches only the packaging type.
    ASSERT_TRUE(Aggiorna_imballi_cliente(m.imballi, m.imbcli,
                                         {.applica = false,
                                          .imballo = QStringLiteral("CAS"),
                                          .tipo_movimento = QStringLiteral("V"),
                                          .quantita = 3,
                                          .record_imballo = 1,
                                          .mmcc = 1,
                                          .ssss = 7}));
    // 2 + 3 = 5 for the packaging type, while the customer's row stays at 2: to reverse both, a
    // caller has to pass record_cliente.
    EXPECT_DOUBLE_EQ(m.campo(m.imballi, 1, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(m.campo(m.imbcli, r, "GIACENZA"), 2);
}

TEST(ProgressiviClienti, PackagingMovementByNumberOrByDocument)
{
    Magazzino m;
    Tabella imbmov;
    apriTabella(imbmov, QStringLiteral("IMBMOV"));
    // A decoy that shares the movement number 5, the document number 18 and the document date with
    // the row wanted. A search that left out the movement date or the reason would stop here.
    aggiungi(
        imbmov,
        {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 9)}, {"NUMDOC", 18}, {"CAUDOC", 6}, {"DATDOC", QDate(2025, 3, 9)}});
    const uint32_t r = aggiungi(
        imbmov,
        {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 10)}, {"NUMDOC", 18}, {"CAUDOC", 5}, {"DATDOC", QDate(2025, 3, 9)}});
    const struct
    {
        // The reason decides how to search: with 0, numero and date are compared with NUMERO and
        // DATA; otherwise with NUMDOC and DATDOC, together with CAUDOC. The remaining cases give
        // 0, including number 0 and 31 February, which is not a date.
        int numero, causale;
        const char *data;
        uint32_t atteso;
    } casi[] = {
        {5, 0, "10.03.2025", r},  // by movement number and date
        {18, 5, "09.03.2025", r}, // by document, reason and date
        {18, 7, "09.03.2025", 0}, {5, 0, "11.03.2025", 0}, {0, 0, "10.03.2025", 0}, {5, 0, "31.02.2025", 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(Trova_movimento_imballi(c.numero, c.causale, QString::fromLatin1(c.data), &imbmov, false), c.atteso);
    }
    // Without a table it opens its own.
    imbmov.Close();
    // With a null table and the last argument true, a hit still gives the same record number as
    // before.
    EXPECT_EQ(Trova_movimento_imballi(5, 0, QStringLiteral("10.03.2025"), nullptr, true), r);
    // Covers the loop as well: the searches that failed there passed false as last argument and
    // must have stayed silent.
    EXPECT_TRUE(m.servizi.prompts.calls.empty());
    // The same call with a number that does not exist returns 0 and, because the last argument is
    // true, tells the user which movement was missing.
    EXPECT_EQ(Trova_movimento_imballi(6, 0, QStringLiteral("10.03.2025"), nullptr, true), 0u);
    EXPECT_EQ(m.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nMovimento Imballi n° 6 del 10.03.2025\n\n"
                                         "Riferimento non presente nella Tabella.")});
}

TEST(ProgressiviClienti, LastInvoiceDateFromItsText)
{
    Magazzino m;
    const struct
    {
        // The text wins over the document date when it is a real date, blanks around it included,
        // even if it is later: 20 December against a document of the 10th. A wrong day, a stray
        // letter or the year 0 falls back to the document date.
        const char *ultima;
        QDate attesa;
    } casi[] = {
        {"20.12.2025", QDate(2025, 12, 20)}, {" 21.12.2025 ", QDate(2025, 12, 21)},
        {"31.02.2025", QDate(2025, 12, 10)}, // no such day: the document's date
        {"", QDate(2025, 12, 10)},           {"2x.12.2025", QDate(2025, 12, 10)},
        {"01.01.0000", QDate(2025, 12, 10)},
    };
    // A new customer for each case. As the date only moves forward, a shared row would keep 21
    // December and hide the cases that expect the 10th.
    int ssss = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ultima);
        ++ssss;
        ASSERT_TRUE(Aggiorna_fatturato_cliente(m.clstofat, {.mmcc = 1,
                                                            .ssss = ssss,
                                                            .data_documento = QStringLiteral("10.12.2025"),
                                                            .tipo_documento = QStringLiteral("F"),
                                                            .serie = 2,
                                                            .importo = 12.34,
                                                            .data_ultima_fattura = QString::fromLatin1(c.ultima)}));
        // The customer is new, so his row is the last one; the SSSS check below confirms it before
        // the amounts are read.
        const uint32_t rec = m.clstofat.RecCount();
        EXPECT_EQ(m.campo(m.clstofat, rec, "SSSS"), ssss);
        // An unusable text affects only the last invoice date. The amount is still posted, in the
        // month of the document and not of the text.
        EXPECT_DOUBLE_EQ(m.campo(m.clstofat, rec, "DIC_2"), 12.34);
        EXPECT_DOUBLE_EQ(m.campo(m.clstofat, rec, "TOT_2"), 12.34);
        EXPECT_EQ(m.clstofat.GetDate("DATA_U_FAT"), c.attesa);
    }
}
