#pragma once
// A real FTP server on 127.0.0.1 (python3-pyftpdlib) serving one folder to
// one user, read only unless asked (options of ftp_peer.py); stopped when
// the object goes.

#include <QProcess>
#include <QString>

class FtpPeer
{
public:
    FtpPeer(const QString &root, const QString &user, const QString &password, const QStringList &options = {})
    {
        proc.setProcessChannelMode(QProcess::SeparateChannels);
        proc.start(
            QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(VORN_SOURCE_DIR "/tests/platform/net/peers/ftp_peer.py"), root, user, password} +
                options);
        proc.waitForStarted();
        while (proc.state() == QProcess::Running && !proc.canReadLine())
            proc.waitForReadyRead(1000);
        port = proc.readLine().trimmed().toInt();
    }
    ~FtpPeer()
    {
        proc.closeWriteChannel();
        if (!proc.waitForFinished(10000))
            proc.kill();
        proc.waitForFinished();
    }
    FtpPeer(const FtpPeer &) = delete;
    FtpPeer &operator=(const FtpPeer &) = delete;

    QProcess proc;
    int port = 0;
};
