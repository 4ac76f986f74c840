// The SQL chains: steps through "#" tables in order with their values
// bound and their status texts, the rows of the last step, a stop asked
// between statements, and a failure named by what failed: the lock text
// only for a table another process holds.

#include "lib/sql/catena_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "tests/platform/sql/sql_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;

namespace {

// Gives each test a temporary folder with one small table and a connection that reads it. The
// tests build a chain on that connection, run it with Esegui and then check its outcome, its
// message and the rows left in the SqlRowSet. Tables whose name starts with "#" belong to the
// connection, so a test that runs several chains on the same names reconnects between them.
class CatenaSql : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With TIPO 'A' and a quantity other than zero, the three A1 rows sum to 10.5 (4 + 6.5,
        // the 0 is filtered out) and B'2 gives 100, while C3 drops out. The five rows in all are
        // what CodeStepBetweenStatements counts.
        sqltest::makeDbf(
            dir / "ORDMOVC.DBF", {{"ARTICOLO", 'C', 10, 0}, {"TIPO", 'C', 1, 0}, {"QTAORD", 'N', 8, 2}},
            {{"A1", "A", "4"}, {"A1", "A", "6.5"}, {"B'2", "A", "100"}, {"C3", "D", "7"}, {"A1", "A", "0"}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect());
    }
    // Declared before the connection, so it is destroyed after it: members go in reverse order,
    // and the folder outlives the connection that reads its table.
    test::TempFolder dir;
    SqlConnection c;
};

TEST_F(CatenaSql, StepsInOrderWithBoundValues)
{
    // Enough rows for the progress function to be called at least once, which the five rows of
    // ORDMOVC would not assure. The values repeat by remainder: 97 codes, quantities from 0 to 6.
    sqltest::Rows molte;
    for (int i = 0; i < 20000; ++i)
        molte.push_back({"X" + std::to_string(i % 97), "A", std::to_string(i % 7)});
    sqltest::makeDbf(dir / "GRANDE.DBF", {{"ARTICOLO", 'C', 10, 0}, {"TIPO", 'C', 1, 0}, {"QTAORD", 'N', 8, 2}}, molte);
    QStringList stati;
    int avanzamenti = 0;
    Catena_sql k(c);
    k.Su_stato([&](const QString &s) { stati << s; });
    k.Su_avanzamento([&](int) { ++avanzamenti; });
    // The first statement comes in two pieces with no space at the joint, so the chain has to keep
    // "ORDMOVC" and "WHERE" apart. The second step has an empty status text and adds nothing to
    // stati, which is why two texts are expected from three steps. The last step can read #ORD
    // because the first one left it on the same connection.
    k.Passo(QStringLiteral(" Fase 1 ..."), {},
            {QStringLiteral("SELECT ARTICOLO AS CODICE, SUM(QTAORD) AS QTA INTO #ORD FROM ORDMOVC"),
             QStringLiteral("WHERE TIPO=? AND QTAORD<>0 GROUP BY 1")},
            {SqlValue::text(std::string("A"))})
        .Passo(QString(), {}, {QStringLiteral("SELECT ARTICOLO, SUM(QTAORD) AS Q INTO #GRANDE FROM GRANDE GROUP BY 1")})
        .Risultato(QStringLiteral(" Riepilogo finale ..."), {},
                   {QStringLiteral("SELECT CODICE, QTA FROM #ORD WHERE CODICE<>? ORDER BY 1")},
                   {SqlValue::text(std::string("B'2"))});
    SqlRowSet rs;
    ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    EXPECT_EQ(stati, QStringList({QStringLiteral(" Fase 1 ..."), QStringLiteral(" Riepilogo finale ...")}));
    ASSERT_EQ(rs.recordCount(), 1);
    rs.first();
    EXPECT_EQ(rs.getString("CODICE").trimmed(), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(rs.getDouble("QTA"), 10.5);
    EXPECT_GT(avanzamenti, 0);
    // Cleared after the chain: a later statement calls nothing.
    const int prima = avanzamenti;
    SqlRowSet altro;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT * FROM ORDMOVC"), altro));
    EXPECT_EQ(avanzamenti, prima);
}

TEST_F(CatenaSql, StopAskedBetweenStatements)
{
    int chieste = 0;
    Catena_sql k(c);
    // Answers yes to the first question and no to later ones. The count of 1 below shows that the
    // chain stops asking once it has been told to stop, and the empty row set that the last step
    // did not deliver its rows.
    k.Su_interruzione([&] { return ++chieste == 1; });
    k.Passo(QStringLiteral("uno"), {}, {QStringLiteral("SELECT ARTICOLO INTO #UNO FROM ORDMOVC")})
        .Risultato(QStringLiteral("due"), {}, {QStringLiteral("SELECT * FROM #UNO")});
    SqlRowSet rs;
    EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Abbandonato);
    EXPECT_EQ(chieste, 1);
    EXPECT_EQ(rs.recordCount(), 0);
}

// A step done in code runs between the statements, in order and without a
// status text of its own; its failure stops the chain with its text after
// the step's.
TEST_F(CatenaSql, CodeStepBetweenStatements)
{
    for (const bool riesce : {true, false}) {
        c.disconnect();
        ASSERT_TRUE(c.connect());
        QStringList fatti;
        Catena_sql k(c);
        k.Su_stato([&](const QString &s) { fatti << s; });
        k.Passo(QStringLiteral("uno"), {}, {QStringLiteral("SELECT ARTICOLO INTO #UNO FROM ORDMOVC")})
            .Lavoro(QStringLiteral("ATTENZIONE !\n\nErrore.\n\n"),
                    [&](QString &testo) {
                        fatti << QStringLiteral("codice");
                        // The text is set in both passes, so the successful one also shows that a
                        // text left behind by a step that returns true does not make the chain
                        // fail.
                        testo = QStringLiteral("disco pieno");
                        return riesce;
                    })
            .Risultato(QStringLiteral("due"), {}, {QStringLiteral("SELECT * FROM #UNO")});
        SqlRowSet rs;
        if (riesce) {
            EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
            EXPECT_EQ(fatti, QStringList({"uno", "codice", "due"}));
            EXPECT_EQ(rs.recordCount(), 5);
        } else {
            EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Errore);
            EXPECT_EQ(fatti, QStringList({"uno", "codice"}));
            EXPECT_EQ(k.Passo_fallito(), 1);
            EXPECT_EQ(k.Messaggio(), QStringLiteral("ATTENZIONE !\n\nErrore.\n\ndisco pieno"));
        }
    }
}

TEST_F(CatenaSql, FailureSaysWhatFailed)
{
    struct Caso
    {
        const char *istruzione;
        bool mostra;
        const char *inizio;  // the message begins so
        // The default is far above the number of steps in these chains, so with mostra true the
        // failing statement is shown whichever step it is in. The last case lowers it to 1, which
        // leaves out the failing second step although mostra is true.
        int passi = 1 << 30; // steps whose text is shown
    } casi[] = {
        // A missing column is no lock: the step's text and the engine's.
        {"SELECT NONCE INTO #X FROM ORDMOVC", false, "ATTENZIONE !\n\nErrore SQL: Fase 2/4."},
        {"SELECT * INTO #X FROM MANCA", false, "ATTENZIONE !\n\nErrore SQL: Fase 2/4."},
        {"SELECT NONCE INTO #X FROM ORDMOVC", true,
         "ATTENZIONE !\n\nErrore SQL: Fase 2/4.\n\nSELECT NONCE INTO #X FROM ORDMOVC\n\n"},
        // The text of the first step only: the second's failure goes without.
        {"SELECT NONCE INTO #X FROM ORDMOVC", true, "ATTENZIONE !\n\nErrore SQL: Fase 2/4.", 1},
    };
    for (const Caso &cs : casi) {
        c.disconnect(); // drops the "#" tables of the case before
        ASSERT_TRUE(c.connect());
        Catena_sql k(c);
        k.Mostra_istruzione(cs.mostra, cs.passi);
        k.Passo(QStringLiteral(" Fase 1/4 ..."), {}, {QStringLiteral("SELECT ARTICOLO INTO #A FROM ORDMOVC")})
            .Passo(QStringLiteral(" Fase 2/4"), {}, {QString::fromLatin1(cs.istruzione)})
            .Risultato(QStringLiteral(" Fase 3/4"), {}, {QStringLiteral("SELECT * FROM #A")});
        SqlRowSet rs;
        EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Errore) << cs.istruzione;
        EXPECT_EQ(k.Passo_fallito(), 1);
        const QString m = k.Messaggio();
        EXPECT_TRUE(m.startsWith(QString::fromLatin1(cs.inizio))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("esclusivo da altri utenti"))) << m.toStdString();
        EXPECT_GT(m.size(), qsizetype(qstrlen(cs.inizio))) << "the engine's text follows";
        EXPECT_EQ(m.contains(QStringLiteral("SELECT NONCE")), cs.mostra && cs.passi > 1) << m.toStdString();
    }
    // The Part's own text replaces the generic one.
    Catena_sql k(c);
    k.Passo(QStringLiteral("x"), QStringLiteral("ATTENZIONE !\n\nErrore Selezione Articoli SQL.\nFine Lavoro.\n\n"),
            {QStringLiteral("SELECT NONCE FROM ORDMOVC")});
    SqlRowSet rs;
    EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Errore);
    EXPECT_TRUE(
        k.Messaggio().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore Selezione Articoli SQL.\nFine Lavoro.\n\n")));

    // A statement shown in the message keeps its lines, one per line, with
    // a blank line before the engine's words.
    Catena_sql righe(c);
    righe.Mostra_istruzione(true);
    righe.Passo(QStringLiteral("x"), QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"),
                {QStringLiteral("SELECT NONCE "), QStringLiteral("INTO #Y "), QStringLiteral("FROM ORDMOVC ")});
    EXPECT_EQ(righe.Esegui(rs), Catena_sql::Esito::Errore);
    EXPECT_EQ(righe.Messaggio().toStdString(),
              "ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\nSELECT NONCE \nINTO #Y \nFROM ORDMOVC \n\n" +
                  c.lastError().toStdString());
}

TEST_F(CatenaSql, TableHeldByAnotherProcessGivesTheLockText)
{
    // Two pipes, one for each direction: the child writes to pronto once it has tried to open the
    // table, and the parent writes to via when the checks are over.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const std::filesystem::path file = dir / "ORDMOVC.DBF";
    // The holder has to be another process, since the lock text is meant for that case alone. The
    // child never goes back into the test body: it leaves with _exit, so the destructors it
    // inherited from the parent are not run a second time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        char b = 0;
        Table t; // held until the parent is done
        try {
            t.Open(file, {}, {true, false, false, {}});
            b = 1;
        } catch (...) {
        }
        (void)!::write(pronto[1], &b, 1);
        (void)!::read(via[0], &b, 1);
        ::_exit(0);
    }
    char b = 0;
    // Blocks until the child has tried to open the table. A byte of 0 means that Open threw; going
    // on would then run the chains against a table nobody holds.
    ASSERT_EQ(::read(pronto[0], &b, 1), 1);
    ASSERT_EQ(b, 1);
    for (bool risultato : {false, true}) {
        Catena_sql k(c);
        if (risultato)
            k.Risultato(QStringLiteral(" Fase 1/4"), {}, {QStringLiteral("SELECT ARTICOLO FROM ORDMOVC")});
        else
            k.Passo(QStringLiteral(" Fase 1/4"), {}, {QStringLiteral("SELECT ARTICOLO INTO #A FROM ORDMOVC")});
        SqlRowSet rs;
        EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Errore) << risultato;
        // The lock text is the whole message here, without the step's text or the engine's, both
        // for a step that writes a "#" table and for the one that returns rows.
        EXPECT_EQ(k.Messaggio(), QString::fromUtf16(Testo_tabelle_in_uso)) << risultato;
    }
    (void)!::write(via[1], &b, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {pronto[0], pronto[1], via[0], via[1]})
        ::close(fd);
}

} // namespace
