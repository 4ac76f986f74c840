// Other shops' stock: settings of ORDINIWEB.ini, the mapping of the five
// columns, and the stock read from a real MariaDB server.

#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_services.h"
#include "support/mariadb_peer.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace vorn;

namespace {

// Covers the stock of the other shops in two parts: plain tests of the column mapping, the number
// text and the ini settings, then tests that query a real server. The helper negozio(n) builds the
// settings both parts start from, with n as this shop's own number. The server tests share one
// MariadbPeer, while the fixture rebuilds the ARTICOLI table before each test. A connection
// outlives the call that opened it, so the fixture closes it before and after each test.
Impostazioni_ordini_web negozio(int n)
{
    Impostazioni_ordini_web imp;
    imp.negozio = n;
    // Shops are numbered from 1 but the array starts at 0, so the name of shop n sits at index n -
    // 1.
    for (int i = 0; i < 6; ++i)
        imp.nomi_negozi[size_t(i)] = QStringLiteral("Negozio %1").arg(i + 1);
    return imp;
}

} // namespace

TEST(GiacenzeNegozi, ColumnsLeaveOutThisShop)
{
    // Shop 1 has the field GIACENZA without a suffix and shop n above it has GIACENZA_(n-1). With
    // shop 3 as our own, GIACENZA_2 is therefore the field missing from the five.
    const auto tre = Colonne_negozi(negozio(3));
    QStringList nomi, campi;
    for (const auto &c : tre) {
        nomi << c.nome;
        campi << c.campo;
    }
    EXPECT_EQ(nomi, QStringList({"Negozio 1", "Negozio 2", "Negozio 4", "Negozio 5", "Negozio 6"}));
    EXPECT_EQ(campi, QStringList({"GIACENZA", "GIACENZA_1", "GIACENZA_3", "GIACENZA_4", "GIACENZA_5"}));
    // The two ends of the range: leaving out shop 1 moves shop 2 to position 0, and leaving out
    // shop 6 puts shop 5 at position 4.
    EXPECT_EQ(Colonne_negozi(negozio(1))[0].campo, QStringLiteral("GIACENZA_1"));
    EXPECT_EQ(Colonne_negozi(negozio(6))[4].campo, QStringLiteral("GIACENZA_4"));
    // A number outside 1 to 6 counts as no shop. The columns can still be indexed, but carry a
    // placeholder name and an empty field.
    for (int n : {0, 7, -1}) {
        EXPECT_EQ(Negozio_lista(negozio(n)), 0);
        EXPECT_EQ(Colonne_negozi(negozio(n))[2].nome, QStringLiteral("inutilizzato"));
        EXPECT_TRUE(Colonne_negozi(negozio(n))[2].campo.isEmpty());
    }
    // The default form keeps three decimals, with a dot for thousands and a comma for decimals.
    // Zero gives an empty text, not "0,000".
    EXPECT_EQ(Testo_giacenza_negozio(1234.5), QStringLiteral("1.234,500"));
    EXPECT_EQ(Testo_giacenza_negozio(0), QString());
    // The article card drops the trailing zero decimals.
    const struct
    {
        double valore;
        const char *testo;
    } card[] = {{1234.5, "1.234,5"}, {7, "7"}, {0.125, "0,125"}, {1000000, "1.000.000"}, {0, ""}};
    for (const auto &c : card)
        EXPECT_EQ(Testo_giacenza_negozio(c.valore, true), QString::fromLatin1(c.testo)) << c.valore;
}

TEST(GiacenzeNegozi, SettingsFromTheControlFolder)
{
    QTemporaryDir dir;
    // The same key must be in force when the password is protected below and when the settings are
    // read back, so it is set before either.
    Imposta_chiave_password(QByteArray(32, 'k'));
    test::Sessione_prova sessione(test::Area_sessione{.programma = dir.path().toStdString()});
    EXPECT_EQ(Leggi_impostazioni_ordini_web().negozio, 0); // no file: feature off

    QDir(dir.path()).mkpath(QStringLiteral("CONTROLLI"));
    const std::filesystem::path file = (dir.path() + QStringLiteral("/CONTROLLI/ORDINIWEB.ini")).toStdString();
    IniFile ini(file);
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("SERVER"), QStringLiteral("web.example.it"));
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("PORT"), QStringLiteral("3307"));
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("USERNAME"), QStringLiteral("negozi"));
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("PASSWORD"),
                    Cifra_password_salvata(QStringLiteral("s3gr3t0")));
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("DATABASE"), QStringLiteral("ordini"));
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("NEGOZIO"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("DATI"), QStringLiteral("DNEG1"), QStringLiteral("Milano"));
    // Everything after this reads the file by its path, so a failed save stops the test here.
    ASSERT_TRUE(ini.save());
    EXPECT_FALSE(
        IniFile::read(file, QStringLiteral("DATI"), QStringLiteral("PASSWORD")).contains(QStringLiteral("s3gr3t0")));

    const Impostazioni_ordini_web imp = Leggi_impostazioni_ordini_web();
    EXPECT_EQ(imp.server, QStringLiteral("web.example.it"));
    EXPECT_EQ(imp.porta, 3307);
    EXPECT_EQ(imp.utente, QStringLiteral("negozi"));
    EXPECT_EQ(imp.password, QStringLiteral("s3gr3t0"));
    EXPECT_EQ(imp.database, QStringLiteral("ordini"));
    EXPECT_EQ(Negozio_lista(imp), 2);
    // This shop is number 2, so column 0 is shop 1, whose name comes from DNEG1. A name missing
    // from the file stays empty and gets no default.
    EXPECT_EQ(Colonne_negozi(imp)[0].nome, QStringLiteral("Milano"));
    EXPECT_TRUE(imp.nomi_negozi[5].isEmpty());
}

namespace {

// The server is started once for the suite because that is the slow part. Each test still gets its
// own database content, settings and scripted prompts.
class GiacenzeWeb : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { peer = std::make_unique<MariadbPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        Chiudi_ordini_web();
        // A machine without the server program skips these tests, but a server that is installed
        // and does not start fails them with its log.
        if (!peer->installed())
            GTEST_SKIP() << "mariadb-server non installato (mariadbd assente)";
        ASSERT_TRUE(peer->running()) << peer->log().toStdString();
        QString err;
        // The rows cover the edge cases: a code with a quote (A'B, doubled in SQL), a code present
        // twice, and a row holding both a NULL and a zero.
        ASSERT_TRUE(
            peer->run({QStringLiteral("DROP DATABASE IF EXISTS ordini"), QStringLiteral("CREATE DATABASE ordini"),
                       QStringLiteral("CREATE TABLE ordini.ARTICOLI (CODICE VARCHAR(20), GIACENZA DECIMAL(15,3), "
                                      "GIACENZA_1 DECIMAL(15,3), GIACENZA_2 DECIMAL(15,3), GIACENZA_3 "
                                      "DECIMAL(15,3), GIACENZA_4 DECIMAL(15,3), GIACENZA_5 DECIMAL(15,3))"),
                       QStringLiteral("INSERT INTO ordini.ARTICOLI VALUES ('A''B', 1, 2, 3, 4, 5, 6), "
                                      "('DUP', 1, 1, 1, 1, 1, 1), ('DUP', 2, 2, 2, 2, 2, 2), "
                                      "('X1', 10.5, NULL, 0, 40, 50, 60)")},
                      &err))
            << err.toStdString();
        imp = negozio(3);
        imp.server = QStringLiteral("127.0.0.1");
        imp.porta = peer->port;
        imp.utente = QStringLiteral("negozi");
        imp.database = QStringLiteral("ordini");
    }
    void TearDown() override { Chiudi_ordini_web(); }

    static std::unique_ptr<MariadbPeer> peer;
    Impostazioni_ordini_web imp;
    ui::ScriptedServices servizi;
};

std::unique_ptr<MariadbPeer> GiacenzeWeb::peer;

} // namespace

TEST_F(GiacenzeWeb, StockOfTheOtherShopsForAListOfCodes)
{
    // Five codes give two entries. " a'b " and "A'B" differ only in spaces and case and share one
    // entry, MANCA has no row, and DUP is dropped because two rows with different stock match it.
    const Giacenze_negozi g =
        Leggi_giacenze_negozi(imp, {QStringLiteral(" a'b "), QStringLiteral("DUP"), QStringLiteral("MANCA"),
                                    QStringLiteral("X1"), QStringLiteral("A'B")});
    EXPECT_EQ(g.size(), 2);
    // Shop 3's own field GIACENZA_2 is left out.
    EXPECT_EQ(g.value(QStringLiteral("A'B")), (std::array<double, 5>{1, 2, 4, 5, 6}));
    // The NULL in GIACENZA_1 reads as 0, and the stored 0 of GIACENZA_2 is the field left out:
    // 10.5, NULL, 40, 50, 60 becomes 10.5, 0, 40, 50, 60.
    EXPECT_EQ(g.value(QStringLiteral("X1")), (std::array<double, 5>{10.5, 0, 40, 50, 60}));
    EXPECT_FALSE(g.contains(QStringLiteral("DUP")));
    EXPECT_TRUE(Ordini_web_collegato());
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());

    // A code that would change a spliced statement is only data.
    EXPECT_TRUE(Leggi_giacenze_negozi(imp, {QStringLiteral("' OR '1'='1")}).isEmpty());
}

TEST_F(GiacenzeWeb, NoSettingsOrNoServerLeaveTheColumnEmpty)
{
    Impostazioni_ordini_web spento = imp;
    // The server in these settings is reachable, so staying unconnected shows that shop 0 stops
    // the read before any connection is tried.
    spento.negozio = 0;
    EXPECT_TRUE(Leggi_giacenze_negozi(spento, {QStringLiteral("X1")}).isEmpty());
    EXPECT_FALSE(Ordini_web_collegato());

    Impostazioni_ordini_web altrove = imp;
    // Nothing listens on this port. Reading stock then gives an empty result without a message,
    // unlike Collega_ordini_web below.
    altrove.porta = MariadbPeer::unusedPort();
    EXPECT_TRUE(Leggi_giacenze_negozi(altrove, {QStringLiteral("X1")}).isEmpty());
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());

    // The button's connection reports both outcomes.
    EXPECT_FALSE(Collega_ordini_web(altrove, true));
    // Exactly one text also confirms that the two reads above added none. Only its start is
    // compared, since the error detail after it can vary.
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(servizi.prompts.texts()[0].startsWith(
        QStringLiteral("ATTENZIONE !\n\nERRORE DI COLLEGAMENTO AL SERVER.\n\nspecifiche :\n\nImpossibile collegarsi")))
        << servizi.prompts.texts()[0].toStdString();
    EXPECT_TRUE(Collega_ordini_web(imp, true));
    EXPECT_EQ(servizi.prompts.texts().back(), QStringLiteral("ATTENZIONE !\n\nCollegamento al Server abilitato."));
}
