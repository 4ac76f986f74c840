// FTP download against a real server on 127.0.0.1.

#include "platform/net/ftp_client.h"
#include "support/ftp_peer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

using vorn::net::ftpDownload;
using vorn::net::FtpSettings;

namespace {

void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FtpClient, DownloadsAndReportsFailures)
{
    QTemporaryDir remote, local;
    const QByteArray data("A100\t2,5\r\nB\x00\xff\n", 14);
    QDir(remote.path()).mkpath(QStringLiteral("area"));
    write(remote.filePath(QStringLiteral("area/lett.txt")), data);
    write(remote.filePath(QStringLiteral("a b#1?.txt")), "strano");
    FtpPeer peer(remote.path(), QStringLiteral("term"), QStringLiteral("s3greta"));
    ASSERT_GT(peer.port, 0);

    const int nobody = closedPort();
    ASSERT_GT(nobody, 0);
    const QString target = local.filePath(QStringLiteral("lett.txt"));
    struct Case
    {
        const char *name;
        QString host;
        const char *password;
        bool passive;
        QString remote, localFile;
        const char *error; // start of the message, "" for success
        QByteArray expected;
    } cases[] = {
        {"passive", QStringLiteral("127.0.0.1"), "s3greta", true, QStringLiteral("area/lett.txt"), target, "", data},
        {"active", QStringLiteral("127.0.0.1"), "s3greta", false, QStringLiteral("area/lett.txt"), target, "", data},
        {"odd name", QStringLiteral("127.0.0.1"), "s3greta", true, QStringLiteral("a b#1?.txt"), target, "", "strano"},
        {"wrong password", QStringLiteral("127.0.0.1"), "sbagliata", true, QStringLiteral("area/lett.txt"), target,
         "Accesso al server FTP 127.0.0.1 negato", "old"},
        {"missing file", QStringLiteral("127.0.0.1"), "s3greta", true, QStringLiteral("area/manca.txt"), target,
         "File remoto inesistente o non leggibile : area/manca.txt", "old"},
        {"no server", QStringLiteral("127.0.0.1:%1").arg(nobody), "s3greta", true, QStringLiteral("area/lett.txt"),
         target, "Impossibile collegarsi al server FTP 127.0.0.1", "old"},
        {"local folder missing", QStringLiteral("127.0.0.1"), "s3greta", true, QStringLiteral("area/lett.txt"),
         local.filePath(QStringLiteral("manca/lett.txt")), "Impossibile scrivere il file", "<missing>"},
        {"control character", QStringLiteral("127.0.0.1"), "s3greta", true, QStringLiteral("area/lett.txt\r\nDELE x"),
         target, "Indirizzo, utente o file FTP non validi.", "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(target, "old");
        FtpSettings s;
        s.host = c.host;
        s.port = peer.port;
        s.user = QStringLiteral("term");
        s.password = QString::fromLatin1(c.password);
        s.passive = c.passive;
        s.connectTimeoutMs = 10000;
        QString error;
        const bool ok = ftpDownload(s, c.remote, c.localFile, &error);
        EXPECT_EQ(ok, *c.error == 0) << error.toStdString();
        if (*c.error)
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        else
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_FALSE(error.contains(s.password)) << "the password never shows";
        EXPECT_EQ(read(c.localFile), c.expected);
    }

    // Stopped by the user while it runs: the local file stays as it was.
    write(target, "old");
    FtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = peer.port;
    s.user = QStringLiteral("term");
    s.password = QStringLiteral("s3greta");
    int polls = 0;
    s.cancelled = [&polls] { return ++polls > 0; };
    QString error;
    EXPECT_FALSE(ftpDownload(s, QStringLiteral("area/lett.txt"), target, &error));
    EXPECT_EQ(error, QStringLiteral("Trasferimento annullato dall'utente."));
    EXPECT_GT(polls, 0);
    EXPECT_EQ(read(target), QByteArray("old"));
}

namespace {

using vorn::net::FtpClient;
using vorn::net::FtpTls;

FtpSettings settingsFor(const FtpPeer &peer)
{
    FtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = peer.port;
    s.user = QStringLiteral("agenti");
    s.password = QStringLiteral("Pw.47z");
    s.connectTimeoutMs = 10000;
    return s;
}

// A self-signed certificate for 127.0.0.1: key and certificate in one file
// for the server, the certificate alone for the client to trust.
bool makeCertificate(const QString &folder, QString *serverFile, QString *caFile)
{
    const QString key = folder + QStringLiteral("/key.pem");
    *caFile = folder + QStringLiteral("/cert.pem");
    *serverFile = folder + QStringLiteral("/server.pem");
    const int rc = std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                key.toStdString() + "' -out '" + caFile->toStdString() + "' 2>/dev/null")
                                   .c_str());
    if (rc != 0)
        return false;
    write(*serverFile, read(key) + read(*caFile));
    return true;
}

} // namespace

TEST(FtpClient, UploadsListsSizesAndDeletesInBothModes)
{
    QTemporaryDir remote, local;
    QDir(remote.path()).mkpath(QStringLiteral("agenti"));
    FtpPeer peer(remote.path(), QStringLiteral("agenti"), QStringLiteral("Pw.47z"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    QByteArray data(200000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 % 251);
    const QString archive = local.filePath(QStringLiteral("0025.ZIP"));
    write(archive, data);

    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        FtpSettings s = settingsFor(peer);
        s.passive = passive;
        qint64 lastDone = 0, lastTotal = 0;
        s.onBytes = [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
        };
        FtpClient ftp(s);
        QString error;
        ASSERT_TRUE(ftp.connect(&error)) << error.toStdString();
        write(remote.filePath(QStringLiteral("agenti/0025.Zip")), "vecchio e più lungo del nuovo? no");
        ASSERT_TRUE(ftp.upload(archive, QStringLiteral("agenti/0025.Zip"), &error)) << error.toStdString();
        EXPECT_EQ(read(remote.filePath(QStringLiteral("agenti/0025.Zip"))), data) << "replaced, not appended";
        EXPECT_EQ(lastDone, data.size());
        EXPECT_EQ(lastTotal, data.size());
        ASSERT_TRUE(ftp.upload(archive, QStringLiteral("agenti/A_0025 #1.ZIP"), &error)) << error.toStdString();

        QStringList names;
        ASSERT_TRUE(ftp.list(QStringLiteral("agenti"), names, &error)) << error.toStdString();
        names.sort();
        EXPECT_EQ(names, (QStringList{QStringLiteral("0025.Zip"), QStringLiteral("A_0025 #1.ZIP")}));
        EXPECT_EQ(ftp.size(QStringLiteral("agenti/A_0025 #1.ZIP"), &error), data.size());
        EXPECT_EQ(ftp.size(QStringLiteral("agenti/manca.zip"), &error), -1);
        EXPECT_TRUE(error.startsWith(QStringLiteral("File remoto inesistente"))) << error.toStdString();

        ASSERT_TRUE(ftp.remove(QStringLiteral("agenti/A_0025 #1.ZIP"), &error)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(remote.filePath(QStringLiteral("agenti/A_0025 #1.ZIP"))));
        EXPECT_FALSE(ftp.remove(QStringLiteral("agenti/A_0025 #1.ZIP"), &error));
        EXPECT_FALSE(ftp.secure());
        QFile::remove(remote.filePath(QStringLiteral("agenti/0025.Zip")));
    }

    // A name that would carry a second command reaches no server.
    FtpClient ftp(settingsFor(peer));
    write(remote.filePath(QStringLiteral("agenti/tieni.txt")), "x");
    QString error;
    EXPECT_FALSE(ftp.remove(QStringLiteral("agenti/x\r\nDELE tieni.txt"), &error));
    EXPECT_EQ(error, QStringLiteral("Indirizzo, utente o file FTP non validi."));
    EXPECT_TRUE(QFile::exists(remote.filePath(QStringLiteral("agenti/tieni.txt"))));
    // A read-only account: the upload fails with a message.
    QTemporaryDir other;
    FtpPeer readOnly(other.path(), QStringLiteral("agenti"), QStringLiteral("Pw.47z"));
    FtpClient ro(settingsFor(readOnly));
    EXPECT_FALSE(ro.upload(archive, QStringLiteral("0025.Zip"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Accesso negato alla cartella o al file remoto : 0025.Zip")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("0025.Zip"))));
}

TEST(FtpClient, TlsWhenOfferedAndCleartextOnlyAfterTheWarning)
{
    QTemporaryDir remote, local, certs;
    QString serverPem, caPem;
    ASSERT_TRUE(makeCertificate(certs.path(), &serverPem, &caPem));
    const QString file = local.filePath(QStringLiteral("mailconf.zip"));
    write(file, "[Sito]\r\nAccount=x\r\n");

    {
        FtpPeer tls(remote.path(), QStringLiteral("agenti"), QStringLiteral("Pw.47z"),
                    {QStringLiteral("--write"), QStringLiteral("--tls"), serverPem});
        ASSERT_GT(tls.port, 0);
        FtpSettings s = settingsFor(tls);
        s.tls = FtpTls::IfOffered;
        s.caFile = caPem;
        int asked = 0;
        s.confirmPlain = [&asked] { return ++asked > 0; };
        // The test server's protected data channel does not take libcurl's
        // handshake order: the session is proven on the control channel.
        write(remote.filePath(QStringLiteral("mailconf.zip")), read(file));
        FtpClient ftp(s);
        QString error;
        EXPECT_EQ(ftp.size(QStringLiteral("mailconf.zip"), &error), read(file).size()) << error.toStdString();
        EXPECT_TRUE(ftp.secure());
        EXPECT_EQ(asked, 0);

        // A certificate nobody vouches for: nothing is sent.
        s.caFile.clear();
        FtpClient untrusted(s);
        EXPECT_FALSE(untrusted.upload(file, QStringLiteral("altro.zip"), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("certificato"))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(remote.filePath(QStringLiteral("altro.zip"))));
        QFile::remove(remote.filePath(QStringLiteral("mailconf.zip")));
        EXPECT_EQ(asked, 0) << "a bad certificate is no reason to go in clear";
    }

    FtpPeer plain(remote.path(), QStringLiteral("agenti"), QStringLiteral("Pw.47z"), {QStringLiteral("--write")});
    FtpSettings s = settingsFor(plain);
    s.tls = FtpTls::IfOffered;
    QString error;
    {
        FtpClient ftp(s); // no answer to the warning: refused
        EXPECT_FALSE(ftp.upload(file, QStringLiteral("chiaro.zip"), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("in chiaro"))) << error.toStdString();
        EXPECT_FALSE(error.contains(s.password));
        EXPECT_FALSE(QFile::exists(remote.filePath(QStringLiteral("chiaro.zip"))));
    }
    int asked = 0;
    s.confirmPlain = [&asked] { return ++asked > 0; };
    FtpClient ftp(s);
    ASSERT_TRUE(ftp.upload(file, QStringLiteral("chiaro.zip"), &error)) << error.toStdString();
    QStringList names;
    ASSERT_TRUE(ftp.list(QString(), names, &error)) << error.toStdString();
    EXPECT_TRUE(ftp.remove(QStringLiteral("chiaro.zip"), &error)) << error.toStdString();
    EXPECT_EQ(asked, 1) << "asked once for the session";
    EXPECT_FALSE(ftp.secure());
}
