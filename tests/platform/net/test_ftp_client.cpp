// FTP download against a real server on 127.0.0.1.

#include "platform/net/ftp_client.h"
#include "support/ftp_peer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
