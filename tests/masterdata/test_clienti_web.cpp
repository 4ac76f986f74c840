// Customers shared through the web database: the export rewrites this
// shop's rows in batches of bound statements inside one transaction (a
// failure leaves the old rows), the import fills a new customer from
// another shop's row.

#include "anagrafiche_fixture.h"

#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/archivi/sessione.h"
#include "masterdata/clienti_fornitori/clienti_web.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "support/mariadb_peer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the export and the import of customers against a local MariaDB server, with shop 3 as this
// shop. The server is shared by the suite, while SetUp() rebuilds the database and the customers'
// table, so no test sees rows left by another. Tests call the functions directly with the settings
// in imp, or go through the customers' window, which reads equal settings from an ini file. The
// result is read back over a separate connection, so what is checked is what the server has
// committed.
class ClientiWeb : public AnagraficheFixture
{
protected:
    static void SetUpTestSuite() { peer = std::make_unique<MariadbPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        // The base comes first because it creates the work area the customers' table is written
        // to. If the server is not installed the test is skipped here, and its body does not run.
        AnagraficheFixture::SetUp();
        if (!peer->installed())
            GTEST_SKIP() << "mariadb-server non installato (mariadbd assente)";
        ASSERT_TRUE(peer->running()) << peer->log().toStdString();
        QString err;
        // The seed rows each serve a test. Shop 3's 99999999999 has no local customer, so a good
        // export must remove it; 05555555555 exists both for shop 2 and with no shop, to show
        // which one the import prefers. The CHECK on LISTINO gives a way to make the server refuse
        // a row, and InnoDB is needed because the old rows can come back only from an engine with
        // transactions.
        ASSERT_TRUE(peer->run(
            {QStringLiteral("DROP DATABASE IF EXISTS negozi"), QStringLiteral("CREATE DATABASE negozi"),
             QStringLiteral("CREATE TABLE negozi.CLINEG (NEGOZIO INT NULL, COD_PARTIV VARCHAR(11), RAG_SOC "
                            "VARCHAR(30), INDIRIZZO VARCHAR(40), LISTINO INT CHECK (LISTINO < 9), SCONTO_1 "
                            "DECIMAL(5,2), SOLO_WEB VARCHAR(10), UNIQUE KEY chiave (NEGOZIO, COD_PARTIV)) "
                            "ENGINE=InnoDB"),
             QStringLiteral("INSERT INTO negozi.CLINEG VALUES (2, '01234567897', 'Altro negozio', NULL, 1, 0, 'x'), "
                            "(3, '99999999999', 'Vecchio', NULL, 1, 0, NULL), "
                            "(2, '05555555555', 'Dal negozio 2', 'Via Due', 4, 0, NULL), "
                            "(NULL, '05555555555', 'Dalla sede', 'Via Sede', 5, 0, NULL), "
                            "(3, '06666666666', 'Solo nostro', NULL, 1, 0, NULL)")},
            &err))
            << err.toStdString();
        imp.negozio = 3;
        imp.server = QStringLiteral("127.0.0.1");
        imp.porta = peer->port;
        imp.utente = QStringLiteral("negozi");
        imp.database = QStringLiteral("negozi");
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        // The apostrophe and the backslash test how texts travel: the name must arrive unchanged,
        // while the address is expected as "Via A/B 1".
        aggiungi(cli, {{"MMCC", 1101},
                       {"SSSS", 1},
                       {"RAG_SOC", "Bar l'Ancora"},
                       {"INDIRIZZO", "Via A\\B 1"},
                       {"COD_PARTIV", "01234567897"},
                       {"LISTINO", 2},
                       {"SCONTO_1", 2.5}});
        // Record 2 has no VAT number and record 3 has sub-account 0: neither is sent, so 3 of the
        // 5 customers go out. The tests reach Terzo and Quarto as records 4 and 5, so the order of
        // these lines matters.
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 2}, {"RAG_SOC", "Persona"}, {"COD_FISCAL", "RSSMRA80A01H501U"}});
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 0}, {"RAG_SOC", "Senza conto"}, {"COD_PARTIV", "07777777777"}});
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 3}, {"RAG_SOC", "Terzo"}, {"COD_PARTIV", "03124567896"}});
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 4}, {"RAG_SOC", "Quarto"}, {"COD_PARTIV", "04123567895"}});
    }
    // Gives each row as its values joined by "|", in order of VAT number. A database NULL is
    // written as the word NULL, which keeps it apart from an empty text. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QStringList righe(const QString &where = QStringLiteral("NEGOZIO = 3"))
    {
        webdb::Connection c;
        webdb::Result r;
        QString err;
        EXPECT_TRUE(c.open(peer->settings(QStringLiteral("root"), QStringLiteral("negozi")), &err));
        EXPECT_TRUE(c.exec(QStringLiteral("SELECT COD_PARTIV, RAG_SOC, INDIRIZZO, LISTINO, SCONTO_1, SOLO_WEB FROM "
                                          "CLINEG WHERE ") +
                               where + QStringLiteral(" ORDER BY COD_PARTIV"),
                           {}, r, &err))
            << err.toStdString();
        QStringList l;
        for (const auto &riga : r.rows) {
            QStringList v;
            for (const QVariant &x : riga)
                v << (x.isValid() ? x.toString() : QStringLiteral("NULL"));
            l << v.join('|');
        }
        return l;
    }
    // Exports with at most per_invio customers in each request and collects the status texts,
    // emptied first so that they belong to this run alone.
    Esito_clienti_web esporta(int per_invio)
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        stati.clear();
        return Esporta_clienti_web(imp, cli, per_invio, {}, [this](const QString &testo, int pannello) {
            stati << QString::number(pannello) + QLatin1Char(':') + testo;
        });
    }
    // The customer form with ORDINIWEB.ini written for this server.
    TFM_GESCLI *form_con_impostazioni()
    {
        // The settings and the record in TAB_AUT are written before the window opens. They repeat
        // the server, shop and database of imp, so the window works on the same rows as the direct
        // calls. A null result means the ini file could not be written; the callers assert on it.
        QDir().mkpath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return nullptr;
        ini.write(QStringLiteral("[DATI]\r\nSERVER=127.0.0.1\r\nPORT=%1\r\nUSERNAME=negozi\r\nDATABASE=negozi\r\n"
                                 "NEGOZIO=3\r\nIMPCLI=1\r\n")
                      .arg(peer->port)
                      .toLatin1());
        // Closing writes out what is still buffered, so the window finds the whole file.
        ini.close();
        Tabella aut{QStringLiteral("TAB_AUT")};
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_PROMCC1", 4}});
        return apri(FM_GESCLI);
    }
    QStringList stati; // the status texts shown, "panel:text"

    static std::unique_ptr<MariadbPeer> peer;
    Impostazioni_ordini_web imp;
};

std::unique_ptr<MariadbPeer> ClientiWeb::peer;

} // namespace

TEST_F(ClientiWeb, ExportRewritesThisShopsRowsInBatches)
{
    const Esito_clienti_web e = esporta(2);
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.inviati, 3);
    EXPECT_EQ(e.richieste, 2); // 2 + 1
    EXPECT_EQ(stati,
              (QStringList{QStringLiteral("1:"), QStringLiteral("0: VERIFICA COLLEGAMENTO in corso. Attendere ..."),
                           QStringLiteral("0: RIPRISTINO DATI in corso. Attendere ..."),
                           QStringLiteral("0: Apertura tabella in corso. Attendere ..."),
                           QStringLiteral("1: CLIENTI X NEGOZI"),
                           QStringLiteral("0: Allineamento dati in corso. Attendere ...")}));
    // Shop 3's two seed rows are gone. An address missing here is sent as an empty text and a
    // missing price list as 0, while SOLO_WEB, which the local customers do not supply, stays
    // NULL.
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("01234567897|Bar l'Ancora|Via A/B 1|2|2.5|NULL"),
                                    QStringLiteral("03124567896|Terzo||0|0|NULL"),
                                    QStringLiteral("04123567895|Quarto||0|0|NULL")}));
    // The other shops' rows stay.
    EXPECT_EQ(righe(QStringLiteral("NEGOZIO = 2")).size(), 2);

    // Again after a change: the rows follow.
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        cli.Go(4);
        cli.ReplaceString("RAG_SOC", QStringLiteral("Terzo & figli"));
        cli.Commit();
    }
    // All three customers fit in one request this time. Their shop and VAT number are already on
    // the server under a unique key, so the old rows have to go before the new ones are inserted.
    ASSERT_TRUE(esporta(250).ok);
    EXPECT_EQ(righe().at(1), QStringLiteral("03124567896|Terzo & figli||0|0|NULL"));
}

TEST_F(ClientiWeb, AFailedBatchLeavesTheOldRows)
{
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        // Quarto is the last customer in the table and 12 breaks the limit of 9. With one customer
        // per request the good ones travel in requests of their own, so finding the old rows
        // unchanged shows that the whole export was undone and not just the request that failed.
        cli.Go(5);
        cli.ReplaceLong("LISTINO", 12); // refused by the server's check
        cli.Commit();
    }
    const QStringList prima = righe();
    const Esito_clienti_web e = esporta(1);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.startsWith(
        QStringLiteral("ATTENZIONE !\n\nERRORE IN AGGIORNAMENTO \"CLIENTI X NEGOZI\".\n\nspecifiche :\n\n")))
        << e.messaggio.toStdString();
    EXPECT_EQ(righe(), prima);
}

TEST_F(ClientiWeb, ImportFillsANewCustomerFromAnotherShop)
{
    Esito_clienti_web e = Importa_cliente_web(imp, QStringLiteral("05555555555"));
    ASSERT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.colonne[QStringLiteral("RAG_SOC")].toString(), QStringLiteral("Dalla sede")); // no shop first
    // The one row with this number belongs to shop 3 itself and is passed over. Finding nothing is
    // not an error: ok stays true and the columns are empty.
    e = Importa_cliente_web(imp, QStringLiteral("06666666666"));                              // only ours
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(e.colonne.empty());
    // The quotes are part of the value looked for. It is compared as a whole with the VAT numbers,
    // and no row has it.
    e = Importa_cliente_web(imp, QStringLiteral("0' OR '1'='1"));
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(e.colonne.empty());

    // Through the window, with the settings of the installation.
    TFM_GESCLI *f = form_con_impostazioni();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->TB_IMPCLI->isVisible());
    scrivi(f, "ED_COD_PARTIV", QStringLiteral("05555555555"));
    f->TB_IMPCLIClick();
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Dalla sede"));
    EXPECT_EQ(testo(f, "ED_INDIRIZZO"), QStringLiteral("Via Sede"));
    EXPECT_EQ(f->findChild<QComboBox *>(QStringLiteral("CB_LISTINO"))->currentIndex(), 5);
    // The imported customer still counts as a new entry, not as a loaded record, and the save
    // button is there to store it.
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    // A web row without a name leaves the new entry without its save button.
    QString err;
    ASSERT_TRUE(peer->run({QStringLiteral("INSERT INTO negozi.CLINEG VALUES (2, '08888888888', '', NULL, 1, 0, "
                                          "NULL)")},
                          &err))
        << err.toStdString();
    scrivi(f, "ED_COD_PARTIV", QStringLiteral("08888888888"));
    f->TB_IMPCLIClick();
    EXPECT_EQ(testo(f, "ED_COD_PARTIV"), QStringLiteral("08888888888"));
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QString());
    EXPECT_TRUE(f->TB_CONF->isHidden());
    // The message comes on an empty status; the first text is back after it.
    scrivi(f, "ED_COD_PARTIV", QStringLiteral("06666666666"));
    const QString prima = f->SB_INFO->panelText(0);
    // Starts as "-", which is not a possible expected value here: if the message never came, the
    // comparison with an empty text would fail.
    QString durante = QStringLiteral("-");
    servizi.prompts.onCall = [f, &durante](const ui::PromptCall &) { durante = f->SB_INFO->panelText(0); };
    f->TB_IMPCLIClick();
    // Removed before the test goes on, since the hook refers to the window and to a local
    // variable.
    servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPartita IVA inesistente in Tabella Clienti WEB."));
    EXPECT_EQ(durante, QString());
    EXPECT_EQ(f->SB_INFO->panelText(0), prima);
    f->close();
}

// From the window: each record is shown in the second panel before Esc is
// polled, so the question stands over the record it would stop at; a No
// goes on and the whole shop is sent.
TEST_F(ClientiWeb, ExportFromTheFormShowsTheRecordBeforeAskingToStop)
{
    TFM_GESCLI *f = form_con_impostazioni();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->TB_EXPCLI->isVisible());
    QString durante;
    // The Yes starts the transfer, the No answers the question whether to abandon it.
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    // Esc is posted while the first question is still open. Posting leaves the key in the queue,
    // so it is met when the export next handles events, with the first customer already shown. The
    // second question then records its caption and the panel as they stand at that moment.
    servizi.prompts.onCall = [f, &durante](const ui::PromptCall &p) {
        if (p.text.startsWith(QStringLiteral("ATTENZIONE !\n\nTrasferimento dati Clienti")))
            QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        else if (p.text.contains(QStringLiteral("abbandonare")))
            durante = p.caption + QLatin1Char('|') + f->SB_INFO->panelText(1);
    };
    f->TB_EXPCLIClick();
    servizi.prompts.onCall = {};
    // The total is that of the records in the table, including the two that are not sent, which is
    // why it says 5 while 3 rows arrive.
    EXPECT_EQ(durante, QStringLiteral(" Clienti WEB | 1 di 5"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Trasferimento completato."));
    EXPECT_EQ(righe().size(), 3);
    f->close();
}
