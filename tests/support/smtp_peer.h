#pragma once
// A real SMTP server on 127.0.0.1 (python3-aiosmtpd) without log-in or TLS
// that keeps each message received in a temporary folder; stopped when the
// object goes.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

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
    // Message n (from 1) as received, and its envelope recipients.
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
