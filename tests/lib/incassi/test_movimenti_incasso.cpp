// The list of collection movements: the selection's bounds, and the work
// tables read back (order, customer name, payment kind, totals per kind).

#include "lib/incassi/movimenti_incasso.h"

#include "incassi_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>

using namespace vorn;
using namespace vorn::test;

// Apart from the criteria, a case varies the operation number, registration date, amount and
// registration number. Document number 12, its date, customer 1/7 and kind CO are fixed in the
// call below, so the outcome turns on the bound that the case names.
TEST(MovimentiIncasso, SelectionBounds)
{
    const QDate d(2025, 3, 10);
    struct Caso
    {
        const char *nome;
        Criteri_movimenti c;
        int numope;
        QDate datareg;
        double incasso;
        int numreg;
        bool atteso;
    };
    // An empty registration date behaves like one earlier than any bound: it passes a last date
    // alone and fails as soon as a first date is set. Amounts are compared without their sign, so
    // with a maximum of 50 the amount -40 passes as 40 and -60 fails as 60.
    const Caso casi[] = {
        {"no bounds", {}, 5, d, 10, 0, true},
        {"operations up to 5: 5", {.ope_a = 5}, 5, d, 10, 0, true},
        {"operations up to 5: 0 is not one", {.ope_a = 5}, 0, d, 10, 0, false},
        {"operations from 6", {.ope_da = 6}, 5, d, 10, 0, false},
        {"last registration date lets an empty one through", {.reg_al = d}, 5, QDate(), 10, 0, true},
        {"first registration date refuses an empty one", {.reg_dal = d}, 5, QDate(), 10, 0, false},
        {"both dates refuse an empty one", {.reg_dal = d, .reg_al = d}, 5, QDate(), 10, 0, false},
        {"after the last registration date", {.reg_al = d}, 5, d.addDays(1), 10, 0, false},
        {"maximum amount takes a credit note", {.imp_a = 50}, 5, d, -40, 0, true},
        {"maximum amount, above in absolute value", {.imp_a = 50}, 5, d, -60, 0, false},
        {"minimum amount", {.imp_da = 50}, 5, d, 49.99, 0, false},
        {"not registered", {.stato = 1}, 5, d, 10, 3, false},
        {"registered", {.stato = 2}, 5, d, 10, 3, true},
        {"registered, but not yet", {.stato = 2}, 5, d, 10, 0, false},
        {"payment kind in any case", {.tipoinc = QStringLiteral("co")}, 5, d, 10, 0, true},
        {"another customer", {.mmcc = 1, .ssss = 8}, 5, d, 10, 0, false},
    };
    for (const Caso &c : casi) {
        // All cases share one expectation, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(
            Movimento_selezionato(c.c, c.numope, c.datareg, 12, d, c.incasso, c.numreg, 1, 7, QStringLiteral("CO")),
            c.atteso);
    }
    // A row without a document number is never listed.
    EXPECT_FALSE(Movimento_selezionato({}, 5, d, 0, d, 10, 0, 1, 7, QStringLiteral("CO")));
}

TEST(MovimentiIncasso, WorkTablesInRegistrationOrderWithTotalsPerKind)
{
    Incassi_prova p;
    Tabella tab_tpa;
    apriTabella(tab_tpa, QStringLiteral("TAB_TPA"));
    aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
    aggiungi(tab_tpa, {{"CODICE", QStringLiteral("BO")}, {"DESC", QStringLiteral("BONIFICO")}});
    // The Replace calls write to the current record, so the table must first stand on the
    // customer. The expected names below show that this first record is customer 1/7.
    p.clienti.GoTop();
    p.clienti.ReplaceString("DE_AGG1", QStringLiteral("FILIALE NORD"));
    p.clienti.Commit();
    // Returns the new record's number, which the test needs later to delete the fourth row.
    auto riga = [&](int numope, const QDate &reg, int numero, double incasso, const char *tipo, int mmcc = 1) {
        return aggiungi(p.fatmin, {{"NUMOPE", numope},
                                   {"DATAREG", reg},
                                   {"NUMERO", numero},
                                   {"DATA", QDate(2025, 3, 1)},
                                   {"MMCC", mmcc},
                                   {"SSSS", 7},
                                   {"INCASSO", incasso},
                                   {"TIPOINC", QString::fromLatin1(tipo)}});
    };
    // Added as 3, 1, 2 but expected as 1, 2, 3: the dates put operation 3 last, so plain order of
    // entry would fail here.
    riga(3, QDate(2025, 4, 2), 30, 100, "CO");
    riga(1, QDate(2025, 4, 1), 10, 250, "BO");
    riga(2, QDate(2025, 4, 1), 20, -40, "CO", 9); // credit note, customer missing
    // The amount 999 makes a deleted row easy to notice: if it were read, there would be a fourth
    // row and the CO total would be 1059 instead of 60.
    const uint32_t tolta = riga(4, QDate(2025, 4, 3), 40, 999, "CO");
    p.fatmin.Go(tolta);
    p.fatmin.Delete();
    p.fatmin.Commit();

    Tabella fn, ri;
    ASSERT_EQ(Seleziona_movimenti_incasso({}, fn, ri), 3);
    struct Attesa
    {
        int numope;
        const char *tipofn, *rag_soc, *dinc;
    };
    // The row of -40 is expected with type N and the positive ones with F. Customer 9/7 does not
    // exist, yet its movement stays in the list with an empty name.
    const Attesa attese[] = {{1, "F", "ROSSI SPA FILIALE NORD", "BONIFICO"},
                             {2, "N", "", "CONTANTI"},
                             {3, "F", "ROSSI SPA FILIALE NORD", "CONTANTI"}};
    fn.GoTop();
    for (const Attesa &a : attese) {
        ASSERT_FALSE(fn.Eof());
        EXPECT_EQ(fn.GetLong("NUMOPE"), a.numope);
        EXPECT_EQ(fn.GetTrimString("TIPOFN"), QString::fromLatin1(a.tipofn));
        EXPECT_EQ(fn.GetTrimString("RAG_SOC"), QString::fromLatin1(a.rag_soc));
        EXPECT_EQ(fn.GetTrimString("DINC"), QString::fromLatin1(a.dinc));
        fn.Skip(1);
    }
    // Reaching the end here proves that no row follows the three expected ones.
    EXPECT_TRUE(fn.Eof());
    // Totals per kind: the credit note lowers its kind's total.
    ri.GoTop();
    ASSERT_FALSE(ri.Eof());
    EXPECT_EQ(ri.GetTrimString("TIPOINC"), QStringLiteral("BO"));
    EXPECT_DOUBLE_EQ(ri.GetDouble("INCASSO"), 250);
    ri.Skip(1);
    ASSERT_FALSE(ri.Eof());
    EXPECT_EQ(ri.GetTrimString("TIPOINC"), QStringLiteral("CO"));
    // 100 - 40 = 60, the two live CO rows added with their signs.
    EXPECT_DOUBLE_EQ(ri.GetDouble("INCASSO"), 60);
    ri.Skip(1);
    EXPECT_TRUE(ri.Eof());

    // A run again rebuilds both tables.
    ASSERT_EQ(Seleziona_movimenti_incasso({.tipoinc = QStringLiteral("BO")}, fn, ri), 1);
    // Both tables are handed in still filled by the first run. One record in each shows that the
    // earlier rows were dropped and not added to.
    EXPECT_EQ(fn.RecCount(), 1u);
    EXPECT_EQ(ri.RecCount(), 1u);
    // Zero means that nothing matched, which callers must keep apart from the -1 of a failed run.
    EXPECT_EQ(Seleziona_movimenti_incasso({.ope_da = 9}, fn, ri), 0);
}

// The customer's name takes each addition after one blank: an empty first
// addition leaves its blank before the second.
TEST(MovimentiIncasso, NameAdditionsEachAfterOneBlank)
{
    Incassi_prova p;
    aggiungi(p.clienti,
             {{"MMCC", 2}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("VERDI")}, {"DE_AGG2", QStringLiteral("SRL")}});
    aggiungi(p.fatmin, {{"NUMOPE", 1},
                        {"DATAREG", QDate(2025, 4, 1)},
                        {"NUMERO", 10},
                        {"DATA", QDate(2025, 3, 1)},
                        {"MMCC", 2},
                        {"SSSS", 7},
                        {"INCASSO", 50.0},
                        {"TIPOINC", QStringLiteral("CO")}});
    Tabella fn, ri;
    // The name is built as "VERDI", a blank, the empty DE_AGG1, a blank and "SRL", hence two
    // blanks in the middle.
    ASSERT_EQ(Seleziona_movimenti_incasso({}, fn, ri), 1);
    fn.GoTop();
    EXPECT_EQ(fn.GetTrimString("RAG_SOC"), QStringLiteral("VERDI  SRL"));
}

// A work file that cannot be replaced ends the selection with its own
// message, the opener's words after it; nothing else is shown.
TEST(MovimentiIncasso, AWorkFileThatCannotBeReplacedIsToldAsTheSelectionsFailure)
{
    Incassi_prova p;
    // A folder in the work file's place.
    ASSERT_TRUE(QDir().mkpath(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_FNMINC.DBF"))));
    Tabella fn, ri;
    // A failure gives -1, not 0, so it can't be mistaken for an empty selection.
    EXPECT_EQ(Seleziona_movimenti_incasso({}, fn, ri), -1);
    ASSERT_EQ(p.servizi.prompts.calls.size(), 1u) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = p.servizi.prompts.calls[0].text;
    EXPECT_TRUE(testo.startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n")))
        << testo.toStdString();
    // The file name can only come from the opener's part of the text, since the selection's own
    // sentence does not contain it.
    EXPECT_TRUE(testo.contains(QStringLiteral("_FNMINC"))) << testo.toStdString();
    // After the failure the caller's table must be left closed, so that no rows can be read
    // through it.
    EXPECT_FALSE(fn.IsOpen());
}
