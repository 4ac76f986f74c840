#pragma once
// A real MariaDB server on 127.0.0.1 for the web-database tests: an empty
// data folder in a temporary directory, a free port, no grant tables (any
// user name is let in), stopped and removed when the object goes.
// available() is false when the server program is not installed.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include "platform/webdb/webdb.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class MariadbPeer
{
public:
    MariadbPeer()
    {
        const QStringList dirs{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                               QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")};
        QString exe = QStandardPaths::findExecutable(QStringLiteral("mariadbd"));
        if (exe.isEmpty())
            exe = QStandardPaths::findExecutable(QStringLiteral("mariadbd"), dirs);
        if (exe.isEmpty())
            return;
        installed_ = true;
        const QString data = dir_.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        // Another process may take the free port before the server binds it:
        // then start again on another one.
        for (int tentativo = 0; tentativo < 5 && !running_; ++tentativo)
            start(exe, data);
    }

    ~MariadbPeer()
    {
        if (proc_.state() == QProcess::Running) {
            proc_.terminate();
            if (!proc_.waitForFinished(30000))
                proc_.kill();
            proc_.waitForFinished();
        }
    }
    MariadbPeer(const MariadbPeer &) = delete;
    MariadbPeer &operator=(const MariadbPeer &) = delete;

    bool installed() const { return installed_; }
    bool running() const { return running_; }
    QString log() const
    {
        QFile f(dir_.filePath(QStringLiteral("err.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Runs each statement as root through a connection of its own.
    bool run(const QStringList &statements, QString *error = nullptr) const
    {
        vorn::webdb::Connection c;
        if (!c.open(settings(QStringLiteral("root"), {}), error))
            return false;
        for (const QString &sql : statements)
            if (!c.exec(sql, {}, error))
                return false;
        return true;
    }

    vorn::webdb::Settings settings(const QString &user, const QString &database) const
    {
        vorn::webdb::Settings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = port;
        s.user = user;
        s.database = database;
        s.connectTimeoutSec = 2;
        return s;
    }

    // A port nobody listens on (just freed).
    static int unusedPort() { return freePort(); }

    int port = 0;

private:
    void start(const QString &exe, const QString &data)
    {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished();
        }
        port = freePort();
        QStringList args{QStringLiteral("--no-defaults"),
                         QStringLiteral("--datadir=") + data,
                         QStringLiteral("--socket=") + dir_.filePath(QStringLiteral("s.sock")),
                         QStringLiteral("--pid-file=") + dir_.filePath(QStringLiteral("s.pid")),
                         QStringLiteral("--log-error=") + dir_.filePath(QStringLiteral("err.log")),
                         QStringLiteral("--port=") + QString::number(port),
                         QStringLiteral("--bind-address=127.0.0.1"),
                         QStringLiteral("--skip-grant-tables"),
                         QStringLiteral("--skip-log-bin"),
                         QStringLiteral("--innodb-buffer-pool-size=16M"),
                         QStringLiteral("--innodb-log-file-size=4M")};
        if (geteuid() == 0)
            args << QStringLiteral("--user=root");
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.start(exe, args);
        if (!proc_.waitForStarted(10000))
            return;
        // Wait until our server answers (or gives up).
        for (int i = 0; i < 600 && proc_.state() == QProcess::Running; ++i) {
            if (ping()) {
                running_ = ours(data);
                return;
            }
            QThread::msleep(100);
        }
    }
    // The server on the port is the one started on our data folder.
    bool ours(const QString &data) const
    {
        vorn::webdb::Connection c;
        vorn::webdb::Result r;
        if (!c.open(settings(QStringLiteral("root"), {})) || !c.exec(QStringLiteral("SELECT @@datadir"), {}, r) ||
            r.rows.empty())
            return false;
        return QDir(r.rows[0][0].toString()).canonicalPath() == QDir(data).canonicalPath();
    }
    bool ping() const
    {
        vorn::webdb::Connection c;
        return c.open(settings(QStringLiteral("root"), {}));
    }
    static int freePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        int p = 0;
        if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
            p = ntohs(a.sin_port);
        ::close(s);
        return p;
    }

    QTemporaryDir dir_;
    QProcess proc_;
    bool installed_ = false;
    bool running_ = false;
};
