#include "platform/net/ftp_client.h"

#include "platform/net/curl_global.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace vorn::net {

namespace {

bool hasControl(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// "host", "host:port", "[v6]:port", with an optional "ftp://" in front.
void splitHost(QString text, int defaultPort, QString *host, int *port)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        text = text.mid(6);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    *port = defaultPort;
    const int colon = int(text.lastIndexOf(QLatin1Char(':')));
    const bool bracketed = text.startsWith(QLatin1Char('['));
    if (colon > 0 && (bracketed ? text.at(colon - 1) == QLatin1Char(']') : text.count(QLatin1Char(':')) == 1)) {
        bool ok = false;
        const int p = text.mid(colon + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            *port = p;
            text = text.left(colon);
        }
    }
    if (!bracketed && text.contains(QLatin1Char(':')))
        text = QLatin1Char('[') + text + QLatin1Char(']'); // bare IPv6 literal
    *host = text;
}

// Path segments percent-encoded, so no character of a file name can change
// what the URL asks for.
QByteArray encodedPath(const QString &remote)
{
    QByteArray out;
    if (remote.startsWith(QLatin1Char('/')))
        out = "%2F";
    const QStringList parts = remote.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        out += QUrl::toPercentEncoding(parts[i]);
    }
    return out;
}

struct Sink
{
    QSaveFile *file;
    bool failed = false;
};

size_t writeData(char *data, size_t size, size_t n, void *user)
{
    auto *s = static_cast<Sink *>(user);
    const qint64 len = qint64(size * n);
    if (s->file->write(data, len) != len) {
        s->failed = true;
        return 0;
    }
    return size_t(len);
}

int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *s = static_cast<const FtpSettings *>(user);
    return s->cancelled() ? 1 : 0;
}

QString message(CURLcode rc, const QString &host, const QString &remote, const char *detail)
{
    switch (rc) {
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Trasferimento annullato dall'utente.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Server FTP sconosciuto : ") + host;
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Impossibile collegarsi al server FTP ") + host;
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Il server FTP ") + host + QStringLiteral(" non risponde (tempo scaduto).");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Accesso al server FTP ") + host + QStringLiteral(" negato : utente o password errati.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("File remoto inesistente o non leggibile : ") + remote;
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Accesso negato alla cartella o al file remoto : ") + remote;
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("Impossibile aprire il canale dati con il server FTP ") + host +
               QStringLiteral(" (modalità passiva/attiva).");
    default:
        return QStringLiteral("Errore FTP : ") + QString::fromUtf8(detail && *detail ? detail : curl_easy_strerror(rc));
    }
}

} // namespace

bool ftpDownload(const FtpSettings &s, const QString &remotePath, const QString &localPath, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QString host;
    int port = 21;
    splitHost(s.host, s.port, &host, &port);
    const QString remote = remotePath.trimmed();
    if (host.isEmpty())
        return fail(QStringLiteral("Server FTP non indicato."));
    if (remote.isEmpty() || remote.endsWith(QLatin1Char('/')))
        return fail(QStringLiteral("File remoto non indicato."));
    if (hasControl(host) || hasControl(remote) || hasControl(s.user) || hasControl(s.password) ||
        host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@')))
        return fail(QStringLiteral("Indirizzo, utente o file FTP non validi."));

    curlGlobalInit();
    CURL *c = curl_easy_init();
    if (!c)
        return fail(QStringLiteral("Libreria di rete non disponibile."));

    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        curl_easy_cleanup(c);
        return fail(QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(localPath) +
                    QStringLiteral(" : ") + file.errorString());
    }
    Sink sink{&file};
    const QByteArray url = "ftp://" + host.toUtf8() + ':' + QByteArray::number(port) + '/' + encodedPath(remote);
    const QByteArray user = s.user.isEmpty() ? QByteArray("anonymous") : s.user.toUtf8();
    const QByteArray password = s.password.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(s.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, long((s.readTimeoutMs + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(s.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((s.readTimeoutMs + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    if (s.passive) {
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 1L);
    }
    if (s.cancelled) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &s);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK) {
        file.cancelWriting();
        if (sink.failed || rc == CURLE_WRITE_ERROR)
            return fail(QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(localPath) +
                        QStringLiteral(" : ") + file.errorString());
        return fail(message(rc, host, remote, errbuf));
    }
    if (!file.commit())
        return fail(QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(localPath) +
                    QStringLiteral(" : ") + file.errorString());
    return true;
}

} // namespace vorn::net
