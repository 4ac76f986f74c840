#pragma once
// A real SMTP server on 127.0.0.1 (python3-aiosmtpd) without log-in or TLS
// that keeps every message received: N.eml (the data as received) and
// N.rcpt (the envelope recipients). Stopped when the object goes.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorn::test {

// A port of 127.0.0.1 nothing listens on: bound, read and closed again
// (0 when no socket could be made).
inline int Porta_chiusa()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

class Raccolta_smtp
{
public:
    Raccolta_smtp()
    {
        const QString x = QStringLiteral("-");
        proc.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VORN_SOURCE_DIR "/tests/app/peers/smtp_peer.py"),
                                                        QStringLiteral("open"), x, x, x, x, dir.path()});
        proc.waitForStarted();
        while (proc.state() == QProcess::Running && !proc.canReadLine())
            proc.waitForReadyRead(1000);
        porta = proc.readLine().trimmed().toInt();
    }
    ~Raccolta_smtp()
    {
        proc.closeWriteChannel();
        if (!proc.waitForFinished(10000))
            proc.kill();
    }
    Raccolta_smtp(const Raccolta_smtp &) = delete;
    Raccolta_smtp &operator=(const Raccolta_smtp &) = delete;

    QByteArray messaggio(int n) const
    {
        QFile f(dir.filePath(QString::number(n) + QStringLiteral(".eml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList destinatari(int n) const
    {
        QFile f(dir.filePath(QString::number(n) + QStringLiteral(".rcpt")));
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }
    int ricevuti() const { return int(QDir(dir.path()).entryList({QStringLiteral("*.eml")}).size()); }

    QTemporaryDir dir;
    QProcess proc;
    int porta = 0;
};

} // namespace vorn::test
