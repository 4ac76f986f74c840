// This shop's stock sent to the shared web table: batches of bound
// statements in one transaction; a failed batch leaves every column as it was.

#include "anagrafiche_fixture.h"

#include "lib/anagrafiche/giacenze_negozi.h"
#include "masterdata/articoli_mezzi/giacenze_web_articoli.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "platform/ui/form.h"
#include "support/mariadb_peer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture that pairs a local ARTICOLI table with a real MariaDB server. The server is shared by
// the whole suite, while SetUp rebuilds its database for each test, so figures never carry over.
// The connection used by the transfer and by the readings is process-wide state: it is closed both
// before and after each test.
class GiacenzeWebArticoli : public AnagraficheFixture
{
protected:
    static void SetUpTestSuite() { peer = std::make_unique<MariadbPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        // A connection left open by an earlier test would be reused without the connection-check
        // status, which a later test expects to see.
        Chiudi_ordini_web();
        // A machine without the server skips the test. A server that is installed but did not
        // start is a failure, reported with its log.
        if (!peer->installed())
            GTEST_SKIP() << "mariadb-server non installato (mariadbd assente)";
        ASSERT_TRUE(peer->running()) << peer->log().toStdString();
        QString err;
        // GIACENZA_2 is this shop's column. Its CHECK lets a test make the server refuse a figure
        // of 1000 or more, and InnoDB provides the transactions that a refusal has to roll back.
        // The code A'B carries a quote, so a value pasted unescaped into SQL text would break the
        // statement.
        ASSERT_TRUE(peer->run(
            {QStringLiteral("DROP DATABASE IF EXISTS negozi"), QStringLiteral("CREATE DATABASE negozi"),
             QStringLiteral("CREATE TABLE negozi.ARTICOLI (CODICE VARCHAR(20), GIACENZA DECIMAL(15,3), "
                            "GIACENZA_1 DECIMAL(15,3), GIACENZA_2 DECIMAL(15,3) CHECK (GIACENZA_2 < 1000), "
                            "GIACENZA_3 DECIMAL(15,3), GIACENZA_4 DECIMAL(15,3), GIACENZA_5 DECIMAL(15,3)) "
                            "ENGINE=InnoDB"),
             QStringLiteral("INSERT INTO negozi.ARTICOLI VALUES ('A''B', 1, 2, 3, 4, 5, 6), "
                            "('X1', 1, 1, 9, 1, 1, 1), ('Z2', 0, 0, 8, 0, 0, 0), ('GRANDE', 0, 0, 7, 0, 0, 0)")},
            &err))
            << err.toStdString();
        // Shop n uses the n-th stock column, counting from the unnumbered one: shop 1 is GIACENZA,
        // shop 3 is GIACENZA_2, shop 6 is GIACENZA_5.
        imp.negozio = 3;
        imp.server = QStringLiteral("127.0.0.1");
        imp.porta = peer->port;
        imp.utente = QStringLiteral("negozi");
        imp.database = QStringLiteral("negozi");
        articoli.Apri_in(QString::fromStdString(area->anno().string()), QStringLiteral("ARTICOLI.DBF"), {}, false,
                         false);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp has skipped or failed, so these calls also
        // meet a table that was never opened.
        articoli.Close();
        Chiudi_ordini_web();
        AnagraficheFixture::TearDown();
    }
    // Appends a record to the local table with its stock unrounded; any rounding seen later
    // happens on the way to the web column.
    void articolo(const QString &codice, double giacenza)
    {
        articoli.AppendBlank();
        articoli.ReplaceString("CODICE", codice);
        articoli.ReplaceDouble("GIACENZA", giacenza);
        articoli.Commit();
    }
    // Reads "shop 1/shop 3" for a code, or "-" when there is no row. It opens a connection of its
    // own, so it sees what was committed and not the pending work of a transaction. After SetUp,
    // A'B reads "1/3".
    QString colonna(const char *codice)
    {
        webdb::Connection c;
        webdb::Result r;
        QString err;
        EXPECT_TRUE(c.open(peer->settings(QStringLiteral("root"), QStringLiteral("negozi")), &err))
            << err.toStdString();
        EXPECT_TRUE(c.exec(QStringLiteral("SELECT GIACENZA, GIACENZA_2 FROM ARTICOLI WHERE CODICE = ?"),
                           {QString::fromLatin1(codice)}, r, &err))
            << err.toStdString();
        return r.rows.empty() ? QStringLiteral("-")
                              : r.rows[0][0].toString() + QLatin1Char('/') + r.rows[0][1].toString();
    }

    static std::unique_ptr<MariadbPeer> peer;
    Impostazioni_ordini_web imp;
    Tabella articoli{QStringLiteral("ARTICOLI")};
};

std::unique_ptr<MariadbPeer> GiacenzeWebArticoli::peer;

// Closing the article card closes the connection to the shops' stock.
TEST_F(GiacenzeWebArticoli, ClosingTheCardClosesTheConnection)
{
    articolo(QStringLiteral("X1"), 1);
    // The reading serves here to open the connection; without it the final check would hold even
    // if the card closed nothing.
    Leggi_giacenze_negozi(imp, {QStringLiteral("X1")});
    ASSERT_TRUE(Ordini_web_collegato());
    ui::openForm(FM_GESART);
    ASSERT_TRUE(FM_GESART);
    FM_GESART->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Ordini_web_collegato());
}

TEST_F(GiacenzeWebArticoli, OnlyThisShopsColumnIsWrittenInBatches)
{
    articolo(QStringLiteral("A'B"), 12.3456);
    articolo(QStringLiteral("X1"), 0);
    articolo(QStringLiteral("Z2"), 4);
    articolo(QStringLiteral("NONSUWEB"), 5);
    // With batches of two, the three records that have stock make two requests. X1 has none and is
    // not sent. NONSUWEB is sent and counted, though it matches no web row.
    const Esito_trasferimento e = Trasferisci_giacenze_web(imp, articoli, 2, {});
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.inviati, 3);
    EXPECT_EQ(e.richieste, 2); // 2 + 1
    // 12.3456 becomes 12.346 in a column of three decimals. The 1 before the slash is shop 1's
    // figure, which must stay untouched.
    EXPECT_EQ(colonna("A'B"), QStringLiteral("1/12.346"));
    EXPECT_EQ(colonna("X1"), QStringLiteral("1/0")); // no stock: the reset's 0
    EXPECT_EQ(colonna("Z2"), QStringLiteral("0/4"));
    // GRANDE has no local record, yet its 7 becomes 0: the reset covers this shop's whole column,
    // not just the codes that are sent.
    EXPECT_EQ(colonna("GRANDE"), QStringLiteral("0/0"));
    EXPECT_EQ(colonna("NONSUWEB"), QStringLiteral("-")); // no row is created
    EXPECT_EQ(Colonna_giacenza_negozio(1), QStringLiteral("GIACENZA"));
    EXPECT_EQ(Colonna_giacenza_negozio(6), QStringLiteral("GIACENZA_5"));
}

TEST_F(GiacenzeWebArticoli, AFailedBatchLeavesEveryFigureAsItWas)
{
    articolo(QStringLiteral("A'B"), 12);
    articolo(QStringLiteral("X1"), 3);
    articolo(QStringLiteral("GRANDE"), 5000); // refused by the server in the second batch
    // The first batch holds A'B and X1, the second GRANDE, whose 5000 breaks the CHECK. By then
    // the reset and the first batch have already run, so the old figures 3, 9 and 7 survive only
    // if all of it is one transaction.
    const Esito_trasferimento e = Trasferisci_giacenze_web(imp, articoli, 2, {});
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.startsWith(
        QStringLiteral("ATTENZIONE !\n\nERRORE IN AGGIORNAMENTO \"ARTICOLI\".\n\nspecifiche :\n\n")))
        << e.messaggio.toStdString();
    EXPECT_EQ(colonna("A'B"), QStringLiteral("1/3"));
    EXPECT_EQ(colonna("X1"), QStringLiteral("1/9"));
    EXPECT_EQ(colonna("GRANDE"), QStringLiteral("0/7"));

    // Esc: what was gathered is still sent.
    int visti = 0;
    imp.negozio = 3;
    articoli.GoTop();
    // The callback returns true to stop. It lets the first record through and stops at the second,
    // so A'B is sent with 12 while X1, not reached, is left with the reset's 0 in place of its old
    // 9, although the shop has 3.
    const Esito_trasferimento fermato =
        Trasferisci_giacenze_web(imp, articoli, 10, [&visti](uint32_t, uint32_t) { return ++visti > 1; });
    ASSERT_TRUE(fermato.ok) << fermato.messaggio.toStdString();
    EXPECT_EQ(fermato.inviati, 1);
    EXPECT_EQ(colonna("A'B"), QStringLiteral("1/12"));
    EXPECT_EQ(colonna("X1"), QStringLiteral("1/0"));
}

TEST_F(GiacenzeWebArticoli, TheStepsTellTheirStatusAndTheProgressRunsOverEveryRecord)
{
    articolo(QStringLiteral("A'B"), 2);
    articolo(QStringLiteral("X1"), 1);
    QStringList stati;
    std::vector<std::pair<uint32_t, uint32_t>> passi;
    const auto stato = [&stati](const QString &t) { stati << t; };
    const Esito_trasferimento e = Trasferisci_giacenze_web(
        imp, articoli, 10,
        [&passi](uint32_t r, uint32_t n) {
            passi.emplace_back(r, n);
            return false;
        },
        stato);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    // SetUp closed the connection, so the transfer has to open it and tells that step first.
    EXPECT_EQ(stati, (QStringList{QStringLiteral(" VERIFICA COLLEGAMENTO in corso. Attendere ..."),
                                  QStringLiteral(" Verifica in corso. Attendere ..."),
                                  QStringLiteral(" Allineamento dati in corso. Attendere ...")}));
    // The progress gets the current record, counted from 1, and the total; returning false lets
    // the transfer go on.
    EXPECT_EQ(passi, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {2, 2}}));

    // Reading: the connection is open now, so only the fetch is told.
    stati.clear();
    // The blanks around the code are dropped before the search.
    const Lettura_giacenze_web l = Leggi_giacenze_web_articolo(imp, QStringLiteral(" A'B "), stato);
    EXPECT_EQ(stati, QStringList{QStringLiteral(" Prelevamento Giacenze in corso. Attendere ...")});
    ASSERT_TRUE(l.trovata) << l.messaggio.toStdString();
    EXPECT_TRUE(l.messaggio.isEmpty());
    // The row holds 1, 2, 3, 4, 5, 6; the 3 belongs to this shop and is left out, so position 3 of
    // the result is shop 4.
    EXPECT_EQ(l.valori, (std::array<double, 5>{1, 2, 4, 5, 6})); // shops 1, 2, 4, 5, 6

    Chiudi_ordini_web();
    stati.clear();
    EXPECT_FALSE(Leggi_giacenze_web_articolo(imp, QStringLiteral("MANCA"), stato).trovata);
    EXPECT_EQ(stati, (QStringList{QStringLiteral(" VERIFICA COLLEGAMENTO in corso. Attendere ..."),
                                  QStringLiteral(" Prelevamento Giacenze in corso. Attendere ...")}));

    // A failing query is told with the update message, the cells stay empty.
    QString err;
    ASSERT_TRUE(peer->run({QStringLiteral("DROP TABLE negozi.ARTICOLI")}, &err)) << err.toStdString();
    const Lettura_giacenze_web guasta = Leggi_giacenze_web_articolo(imp, QStringLiteral("X1"));
    EXPECT_FALSE(guasta.trovata);
    EXPECT_TRUE(guasta.messaggio.startsWith(
        QStringLiteral("ATTENZIONE !\n\nERRORE IN AGGIORNAMENTO \"ARTICOLI\".\n\nspecifiche :\n\n")))
        << guasta.messaggio.toStdString();

    // No server: the connection message.
    Chiudi_ordini_web();
    // The connection has to be closed before the port changes, since an open one is reused and the
    // new port would not be tried.
    imp.porta = 1;
    const Lettura_giacenze_web spenta = Leggi_giacenze_web_articolo(imp, QStringLiteral("X1"));
    EXPECT_TRUE(spenta.messaggio.startsWith(
        QStringLiteral("ATTENZIONE !\n\nERRORE DI COLLEGAMENTO AL SERVER.\n\nspecifiche :\n\n")))
        << spenta.messaggio.toStdString();
}

// The card shows the other shops' stock of its code, shop by shop, with the
// stock picture; a code found twice (or not at all) leaves the cells empty.
TEST_F(GiacenzeWebArticoli, TheCardShowsTheOtherShopsStockInTheirPanels)
{
    QString err;
    // 1234.5 shows the thousands point and the decimal comma in the card. The second X1 row makes
    // that code ambiguous.
    ASSERT_TRUE(peer->run({QStringLiteral("UPDATE negozi.ARTICOLI SET GIACENZA_4 = 1234.5 WHERE CODICE = 'A''B'"),
                           QStringLiteral("INSERT INTO negozi.ARTICOLI VALUES ('X1', 2, 2, 2, 2, 2, 2)")},
                          &err))
        << err.toStdString();
    // The card takes its settings from this file and not from the fixture's own, so the file must
    // be complete before the window opens. The port is filled in because the server's port is
    // known at run time.
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DATI]\nNEGOZIO=3\nSERVER=127.0.0.1\nPORT=%1\nUSERNAME=negozi\nDATABASE=negozi\n"
                             "DNEG1=Uno\nDNEG2=Due\nDNEG3=Tre\nDNEG4=Quattro\nDNEG5=Cinque\nDNEG6=Sei\n")
                  .arg(peer->port)
                  .toUtf8());
    ini.close();
    ui::openForm(FM_GESART);
    ASSERT_TRUE(FM_GESART);
    TFM_GESART *f = FM_GESART;
    const auto pannelli = [f](const char *nome) {
        QStringList t;
        for (int k = 1; k <= 5; ++k)
            t << f->findChild<QLabel *>(QString::fromLatin1(nome) + QString::number(k))->text();
        return t;
    };
    // Panels are numbered 1 to 5 without a gap: shop 3 is skipped and panel 3 shows shop 4.
    EXPECT_EQ(pannelli("PN_NEGDES_"), (QStringList{"Uno", "Due", "Quattro", "Cinque", "Sei"}));
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("PN_TRA_NEG_GIA"))->isVisibleTo(f));

    auto *codice = f->findChild<QLineEdit *>(QStringLiteral("ED_CODICE"));
    ASSERT_TRUE(codice);
    codice->setText(QStringLiteral("A'B"));
    // Setting the text from code does not stand for leaving the field, so the lookup is called
    // directly.
    f->VE_GiagenzaNEG();
    EXPECT_EQ(pannelli("PN_D_NEGGIA_"), (QStringList{"1", "2", "4", "1.234,5", "6"}));
    // The figures of A'B are still in the cells when X1 is looked up, so this also proves that a
    // failed lookup clears them.
    for (const char *c : {"X1", "NONSUWEB"}) {
        codice->setText(QString::fromLatin1(c));
        f->VE_GiagenzaNEG();
        EXPECT_EQ(pannelli("PN_D_NEGGIA_"), (QStringList{"", "", "", "", ""})) << c;
    }
    f->close();
    QCoreApplication::processEvents();
}

} // namespace
