#pragma once
// A real SMTP server on 127.0.0.1 (python3-aiosmtpd) without log-in or TLS
// that keeps every message received: N.eml (the data as received), N.rcpt
// (the envelope recipients) and the connection it came over; and one that
// refuses a wrong log-in.
// Stopped when the object goes.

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

// The peer started with these arguments (mode, certificate, key, user,
// password, folder): the port it listens on, 0 when it did not start.
inline int Avvia_peer_smtp(QProcess &proc, const QStringList &argomenti)
{
    proc.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(VORN_SOURCE_DIR "/tests/app/peers/smtp_peer.py")} + argomenti);
    if (!proc.waitForStarted())
        return 0;
    while (proc.state() == QProcess::Running && !proc.canReadLine())
        proc.waitForReadyRead(1000);
    return proc.readLine().trimmed().toInt();
}

inline void Ferma_peer_smtp(QProcess &proc)
{
    proc.closeWriteChannel();
    if (!proc.waitForFinished(10000))
        proc.kill();
}

class Raccolta_smtp
{
public:
    Raccolta_smtp()
    {
        const QString x = QStringLiteral("-");
        porta = Avvia_peer_smtp(proc, {QStringLiteral("open"), x, x, x, x, dir.path()});
    }
    ~Raccolta_smtp() { Ferma_peer_smtp(proc); }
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
    // The connections the messages received came over.
    int connessioni() const
    {
        QStringList porte;
        for (const QString &n : QDir(dir.path()).entryList({QStringLiteral("*.peer")})) {
            QFile f(dir.filePath(n));
            const QString porta = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
            if (!porte.contains(porta))
                porte << porta;
        }
        return int(porte.size());
    }
    // The next n messages are refused at the end of their data.
    void rifiuta(int n)
    {
        QFile f(dir.filePath(QStringLiteral("refuse")));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(n));
    }

    QTemporaryDir dir;
    QProcess proc;
    int porta = 0;
};

// A server on 127.0.0.1 that asks for a log-in (no TLS) and takes only
// utente with password; its own certificate is made for it.
class Smtp_con_accesso
{
public:
    Smtp_con_accesso(const QString &utente, const QString &password)
    {
        const QString cert = chiavi.filePath(QStringLiteral("cert.pem")),
                      key = chiavi.filePath(QStringLiteral("key.pem"));
        QProcess ssl;
        ssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1")});
        if (ssl.waitForFinished())
            porta = Avvia_peer_smtp(proc, {QStringLiteral("plain"), cert, key, utente, password});
    }
    ~Smtp_con_accesso() { Ferma_peer_smtp(proc); }
    Smtp_con_accesso(const Smtp_con_accesso &) = delete;
    Smtp_con_accesso &operator=(const Smtp_con_accesso &) = delete;

    QTemporaryDir chiavi;
    QProcess proc;
    int porta = 0; // 0 when the server did not start
};

} // namespace vorn::test
