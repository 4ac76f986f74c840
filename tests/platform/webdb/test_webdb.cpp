/*
 * Checks a database connection against a live MariaDB server: typed rows, bound parameters and the
 * Italian error messages. One server object is shared by the whole suite, while each test gets its
 * own connection and a newly created database, so tables left by one test never reach the next.
 * Two tests create a table, write through placeholders and read the rows back; the third provokes
 * failures and compares the messages. Where the server is not installed the tests are skipped
 * rather than failed.
 */
#include "platform/webdb/webdb.h"
#include "support/mariadb_peer.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <memory>

using vorn::webdb::Connection;
using vorn::webdb::Result;

namespace {

class WebDb : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { peer = std::make_unique<MariadbPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so neither the statements below nor the test body run
        // without a server.
        if (!peer->installed())
            GTEST_SKIP() << "mariadb-server non installato (mariadbd assente)";
        ASSERT_TRUE(peer->running()) << peer->log().toStdString();
        QString err;
        // The database must exist before db.open, which names it in its settings.
        ASSERT_TRUE(peer->run({QStringLiteral("DROP DATABASE IF EXISTS prova"),
                               QStringLiteral("CREATE DATABASE prova CHARACTER SET utf8mb4")},
                              &err))
            << err.toStdString();
        ASSERT_TRUE(db.open(peer->settings(QStringLiteral("vorn"), QStringLiteral("prova")), &err))
            << err.toStdString();
    }

    static std::unique_ptr<MariadbPeer> peer;
    Connection db;
};

// A static member that is not inline needs this one definition outside the class.
std::unique_ptr<MariadbPeer> WebDb::peer;

} // namespace

TEST_F(WebDb, RowsComeBackTyped)
{
    QString err;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (i INT, u BIGINT UNSIGNED, d DECIMAL(15,3), f DOUBLE, "
                                       "g DATE, h DATETIME, s VARCHAR(40), n VARCHAR(5), b VARBINARY(4))"),
                        {}, &err))
        << err.toStdString();
    Result r;
    // The unsigned value lies above 9223372036854775807, the largest signed 64-bit number, so a
    // signed conversion on the way would show. The bytes hold a NUL, hence the explicit length 3.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {-7, qulonglong(18000000000000000000ULL), 1234567.891, 0.25, QDate(2024, 2, 29),
                         QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)), QStringLiteral("Città d'Aosta €"),
                         QVariant(), QByteArray("\x00\x01\xff", 3)},
                        r, &err))
        << err.toStdString();
    EXPECT_EQ(r.affectedRows, 1u);

    ASSERT_TRUE(db.exec(QStringLiteral("SELECT i, u, d, f, g, h, s, n, b AS bin FROM t"), {}, r, &err))
        << err.toStdString();
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.columns, (QStringList{"i", "u", "d", "f", "g", "h", "s", "n", "bin"}));
    const auto &row = r.rows[0];
    // The value went in as an int and the column is INT, yet integers come back as LongLong.
    EXPECT_EQ(row[0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(row[0].toLongLong(), -7);
    EXPECT_EQ(row[1].toULongLong(), 18000000000000000000ULL);
    EXPECT_EQ(row[2].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 1234567.891);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 0.25);
    EXPECT_EQ(row[4].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(row[5].toDateTime(), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(row[6].toString(), QStringLiteral("Città d'Aosta €"));
    // SQL NULL arrives as an invalid QVariant, which keeps it distinct from an empty string.
    EXPECT_FALSE(row[7].isValid());
    EXPECT_EQ(row[8].toByteArray(), QByteArray("\x00\x01\xff", 3));
    // Lookup by name ignores case, so BIN finds the alias bin; an unknown name gives an invalid
    // value instead of an error.
    EXPECT_EQ(r.value(0, QStringLiteral("BIN")).toByteArray().size(), 3);
    EXPECT_FALSE(r.value(0, QStringLiteral("manca")).isValid());
}

TEST_F(WebDb, ParametersStayDataAndLongValuesArriveWhole)
{
    QString err;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE ARTICOLI (CODICE VARCHAR(20), NOTE MEDIUMTEXT)"), {}, &err));
    // 70000 characters exceed the 65535 bytes of a TEXT column, hence MEDIUMTEXT above.
    const QString lungo = QString(70000, QLatin1Char('x'));
    // A quote and a backslash are special inside SQL literals. ALTRO is a plain row that only a
    // WHERE clause matching too much would return.
    for (const QString &c : {QStringLiteral("A'B"), QStringLiteral("ALTRO"), QStringLiteral("X\\Y")})
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO ARTICOLI VALUES (?, ?)"), {c, lungo}, &err))
            << err.toStdString();

    Result r;
    ASSERT_TRUE(db.exec(QStringLiteral("SELECT CODICE, NOTE FROM ARTICOLI WHERE CODICE = ?"), {QStringLiteral("A'B")},
                        r, &err));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("A'B"));
    EXPECT_EQ(r.rows[0][1].toString().size(), lungo.size());

    // Text that would change a spliced statement finds nothing.
    ASSERT_TRUE(db.exec(QStringLiteral("SELECT CODICE FROM ARTICOLI WHERE CODICE = ?"), {QStringLiteral("' OR '1'='1")},
                        r, &err));
    // The Result still held a row from the query before, so this also shows that a new query
    // replaces the old rows.
    EXPECT_TRUE(r.rows.empty());
    ASSERT_TRUE(
        db.exec(QStringLiteral("SELECT CODICE FROM ARTICOLI WHERE CODICE = ?"), {QStringLiteral("X\\Y")}, r, &err));
    EXPECT_EQ(r.rows.size(), 1u);
}

TEST_F(WebDb, ErrorsAreItalianAndNameTheServer)
{
    QString err;
    Result r;
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT * FROM NESSUNA"), {}, r, &err));
    // The prefix stops at the colon because the port is not fixed.
    EXPECT_TRUE(err.startsWith(QStringLiteral("Istruzione non valida sul database web (server 127.0.0.1:")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("database prova"))) << err.toStdString();

    EXPECT_FALSE(db.exec(QStringLiteral("SELECT ?"), {}, r, &err));
    EXPECT_EQ(err, QStringLiteral("Istruzione sul database web: attesi 1 parametri, ricevuti 0."));

    db.close();
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT 1"), {}, r, &err));
    EXPECT_EQ(err, QStringLiteral("Database web non collegato."));

    // Nobody listens on a port just freed: refused at once.
    auto s = peer->settings(QStringLiteral("vorn"), QStringLiteral("prova"));
    // Only the port and password differ from working settings; the password is a marker searched
    // for in the message below.
    s.port = MariadbPeer::unusedPort();
    s.password = QStringLiteral("segreta-123");
    Connection altro;
    EXPECT_FALSE(altro.open(s, &err));
    EXPECT_FALSE(altro.isOpen());
    EXPECT_TRUE(err.startsWith(QStringLiteral("Impossibile collegarsi al database web (server 127.0.0.1:") +
                               QString::number(s.port)))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("segreta-123")));

    // Fresh settings bring back the working port and password, so the missing database is the one
    // thing wrong.
    s = peer->settings(QStringLiteral("vorn"), QStringLiteral("inesistente"));
    EXPECT_FALSE(altro.open(s, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("inesistente"))) << err.toStdString();

    s.host.clear();
    EXPECT_FALSE(altro.open(s, &err));
    EXPECT_EQ(err, QStringLiteral("Server del database web non specificato."));
}
