/*
 * Carries out FTP operations over one libcurl handle that is created on first use and kept, so
 * later calls can reuse the logged-in connection. Each operation checks its remote path, opens the
 * handle and gives run a setup function, which calls prepare and adds its own options. Run may
 * call that setup twice, first for TLS and then in clear, so it must put its buffers and files
 * back to the start. Failures become Italian messages, except a declined clear login, for which
 * run has already set the text.
 */
#include "platform/net/ftp_client.h"

#include "platform/net/curl_global.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace vorn::net {

namespace {

// Control characters matter because FTP commands end at a line break: a CR or LF inside a name
// would cut the command in two.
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
    // A single colon marks a port, or with brackets one right after "]". So "[::1]:2121" has a
    // port, while the last colon in "[::1]" or "::1" belongs to the address.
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
    // "/pub/a b.txt" gives "%2Fpub/a%20b.txt" and "pub/x" stays relative to the login folder. A
    // plain leading slash would be taken as the URL's own separator, so the root has to be written
    // as %2F.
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

// Target of a download; failed tells a local write error from a network one once curl has
// returned.
struct Sink
{
    QSaveFile *file;
    bool failed = false;
};

size_t writeData(char *data, size_t size, size_t n, void *user)
{
    auto *s = static_cast<Sink *>(user);
    const qint64 len = qint64(size * n);
    // Returning a count other than the one received makes curl stop with CURLE_WRITE_ERROR.
    if (s->file->write(data, len) != len) {
        s->failed = true;
        return 0;
    }
    return size_t(len);
}

// Zero means end of file to curl, so a read error needs the abort code or the upload would end as
// if complete.
size_t readData(char *data, size_t size, size_t n, void *user)
{
    auto *f = static_cast<QFile *>(user);
    const qint64 got = f->read(data, qint64(size * n));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

size_t collect(char *data, size_t size, size_t n, void *user)
{
    static_cast<QByteArray *>(user)->append(data, qsizetype(size * n));
    return size * n;
}

// Without a write function curl would print what it receives to standard output.
size_t discardBody(char *, size_t size, size_t n, void *)
{
    return size * n;
}

// What the progress callback needs. A total of 0 means the size is not known beforehand and curl's
// own figure is used.
struct Transfer
{
    const FtpSettings *settings;
    bool upload = false;
    qint64 total = 0;
};

// Curl calls this repeatedly during a transfer, on the thread that runs it, so a slow onBytes or
// cancelled holds the transfer up. A nonzero result ends it with CURLE_ABORTED_BY_CALLBACK, which
// message reports as a cancellation.
int progress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    const auto *t = static_cast<const Transfer *>(user);
    const FtpSettings &s = *t->settings;
    if (s.onBytes) {
        const qint64 total = t->total > 0 ? t->total : qint64(t->upload ? ultotal : dltotal);
        s.onBytes(qint64(t->upload ? ulnow : dlnow), total);
    }
    return s.cancelled && s.cancelled() ? 1 : 0;
}

// Codes that call for the same answer from the user share one text. The rest show curl's own
// detail, or its general text for the code when the detail is empty.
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
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Accesso negato alla cartella o al file remoto : ") + remote;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Il certificato del server FTP ") + host +
               QStringLiteral(" non è valido o la connessione protetta non è riuscita.");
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

// Returns false in every case, so callers can set the text and leave in one statement; error may
// be null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(path) + QStringLiteral(" : ") +
           why;
}

} // namespace

// Lives on the heap behind the client, which keeps errbuf at a fixed address while the handle
// points to it.
struct FtpClient::Impl
{
    FtpSettings s;
    QString host;
    int port = 21;
    // Null until the first operation and again after disconnect.
    CURL *curl = nullptr;
    // After the first login: whether the server speaks TLS, and whether
    // the user agreed to a login in clear.
    bool tlsKnown = false, tlsOffered = false, plainAgreed = false;
    bool lastSecure = false;
    char errbuf[CURL_ERROR_SIZE] = {0};
    QByteArray user, password, url;

    // A "/" or "@" in the host would shift the borders of the URL's parts, so that curl could read
    // another server or login from it.
    bool valid(const QString &remote, QString *error) const
    {
        if (host.isEmpty())
            return fail(error, QStringLiteral("Server FTP non indicato."));
        if (hasControl(host) || hasControl(remote) || hasControl(s.user) || hasControl(s.password) ||
            host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@')))
            return fail(error, QStringLiteral("Indirizzo, utente o file FTP non validi."));
        return true;
    }

    // A remote file's path, trimmed into remote: valid and naming a file.
    bool validFile(const QString &path, QString &remote, QString *error) const
    {
        remote = path.trimmed();
        if (!valid(remote, error))
            return false;
        if (remote.isEmpty() || remote.endsWith(QLatin1Char('/')))
            return fail(error, QStringLiteral("File remoto non indicato."));
        return true;
    }

    // A fresh set of options on the kept handle: the connection stays.
    void prepare(const QByteArray &path, bool useTls, Transfer *transfer)
    {
        curl_easy_reset(curl);
        // Curl may leave the buffer untouched on some errors; an old text would then be shown for
        // a new failure.
        errbuf[0] = 0;
        url = "ftp://" + host.toUtf8() + ':' + QByteArray::number(port) + '/' + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(s.connectTimeoutMs));
        // This option takes whole seconds, so milliseconds are rounded up: 1500 gives 2 and 200
        // gives 1, where plain division would give 0.
        curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, long((s.readTimeoutMs + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, long(s.connectTimeoutMs));
        // Less than one byte per second for the whole read timeout counts as a stalled transfer
        // and ends as a timeout.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long((s.readTimeoutMs + 999) / 1000));
        // Binary mode, so the bytes arrive unchanged and sizes agree.
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        if (s.passive) {
            curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
        } else {
            // Setting a port option is what turns on active mode; "-" lets curl use this machine's
            // own address.
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
            curl_easy_setopt(curl, CURLOPT_FTP_USE_EPRT, 1L);
        }
        // CURLUSESSL_ALL demands TLS for login and data, and fails with CURLE_USE_SSL_FAILED when
        // it cannot be had. Run relies on that code; the "try" level would carry on in clear
        // unnoticed.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(useTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
        if (useTls) {
            curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
            // No protocol older than TLS 1.2, as for the mail.
            curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
            // Checks the certificate's chain and that it was issued for this host name. When
            // caFile is empty curl keeps its default authorities.
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!s.caFile.isEmpty())
                curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(s.caFile).constData());
        }
        // Curl calls no progress function unless NOPROGRESS is switched off, so operations passing
        // null report no bytes and cannot be cancelled.
        if (transfer) {
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        }
    }

    // Runs one operation set up by setup(useTls). With FtpTls::IfOffered
    // TLS is asked for first; once the server refused it, the operations
    // run in clear only after confirmPlain agreed (asked once).
    bool refusedPlain = false;
    CURLcode run(const std::function<void(bool useTls)> &setup, QString *error)
    {
        refusedPlain = false;
        // A server already known to refuse TLS is not asked again.
        bool useTls = s.tls == FtpTls::IfOffered && !(tlsKnown && !tlsOffered);
        for (;;) {
            // Stands before setup and perform, so no user name or password leaves in clear before
            // the consent. A missing confirmPlain counts as a no.
            if (s.tls == FtpTls::IfOffered && !useTls && !plainAgreed) {
                if (!(s.confirmPlain && s.confirmPlain())) {
                    refusedPlain = true;
                    fail(error, QStringLiteral("Il server FTP ") + host +
                                    QStringLiteral(" non offre una connessione protetta (TLS): utente e password "
                                                   "viaggerebbero in chiaro. Collegamento non eseguito."));
                    return CURLE_USE_SSL_FAILED;
                }
                plainAgreed = true;
            }
            setup(useTls);
            const CURLcode rc = curl_easy_perform(curl);
            // Only this code leads to the second pass. A bad certificate or a failed handshake has
            // other codes and is returned as an error, never retried in clear. The second pass has
            // useTls false, so the loop ends there.
            if (useTls && rc == CURLE_USE_SSL_FAILED) {
                tlsKnown = true;
                tlsOffered = false;
                useTls = false;
                continue;
            }
            if (useTls && rc == CURLE_OK)
                tlsKnown = tlsOffered = true;
            // Records the mode of the last pass curl performed; a declined clear login leaves the
            // earlier value.
            lastSecure = useTls;
            return rc;
        }
    }
};

FtpClient::FtpClient(FtpSettings settings) : d(std::make_unique<Impl>())
{
    d->s = std::move(settings);
    splitHost(d->s.host, d->s.port, &d->host, &d->port);
    // An empty user means the customary anonymous login.
    d->user = d->s.user.isEmpty() ? QByteArray("anonymous") : d->s.user.toUtf8();
    d->password = d->s.password.toUtf8();
}

FtpClient::~FtpClient()
{
    disconnect();
}

// May be called repeatedly. What was learned about TLS and the user's consent stay, so the next
// operation opens a new handle without asking again.
void FtpClient::disconnect()
{
    if (d->curl) {
        curl_easy_cleanup(d->curl);
        d->curl = nullptr;
    }
}

bool FtpClient::secure() const
{
    return d->lastSecure;
}

namespace {

// Takes the pointer by reference and fills it once; the global setup has to come before the first
// handle.
bool openHandle(CURL *&curl, QString *error)
{
    if (curl)
        return true;
    curlGlobalInit();
    curl = curl_easy_init();
    return curl || fail(error, QStringLiteral("Libreria di rete non disponibile."));
}

} // namespace

// Logs in by listing the login folder and dropping the names, so it also proves that the data
// channel works. The connection stays with the handle for the next call.
bool FtpClient::connect(QString *error)
{
    QStringList names;
    return list(QString(), names, error);
}

bool FtpClient::download(const QString &remotePath, const QString &localPath, QString *error)
{
    QString remote;
    if (!d->validFile(remotePath, remote, error))
        return false;
    if (!openHandle(d->curl, error))
        return false;
    // Writes to a temporary file that replaces localPath only at commit, so a broken or cancelled
    // transfer leaves an earlier file as it was. Opening it here reports a bad local path before
    // the server is contacted.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, cannotWrite(localPath, file.errorString()));
    Sink sink{&file};
    Transfer transfer{&d->s};
    const CURLcode rc = d->run(
        [&](bool tls) {
            d->prepare(encodedPath(remote), tls, &transfer);
            curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, writeData);
            curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &sink);
        },
        error);
    if (rc != CURLE_OK) {
        file.cancelWriting();
        // Run has already set the explanation, which the general text for the code would
        // overwrite.
        if (d->refusedPlain)
            return false;
        if (sink.failed || rc == CURLE_WRITE_ERROR)
            return fail(error, cannotWrite(localPath, file.errorString()));
        return fail(error, message(rc, d->host, remote, d->errbuf));
    }
    // Closing and renaming can still fail, for example on a full disk, so success is known only
    // here.
    if (!file.commit())
        return fail(error, cannotWrite(localPath, file.errorString()));
    return true;
}

bool FtpClient::upload(const QString &localPath, const QString &remotePath, QString *error)
{
    QString remote;
    if (!d->validFile(remotePath, remote, error))
        return false;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(localPath) +
                               QStringLiteral(" : ") + file.errorString());
    if (!openHandle(d->curl, error))
        return false;
    // The size is known, so progress has a total from the first call.
    Transfer transfer{&d->s, true, file.size()};
    const CURLcode rc = d->run(
        [&](bool tls) {
            // A second pass must send the file from its first byte.
            file.seek(0);
            d->prepare(encodedPath(remote), tls, &transfer);
            curl_easy_setopt(d->curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(d->curl, CURLOPT_APPEND, 0L);
            curl_easy_setopt(d->curl, CURLOPT_READFUNCTION, readData);
            curl_easy_setopt(d->curl, CURLOPT_READDATA, &file);
            curl_easy_setopt(d->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
        },
        error);
    if (rc == CURLE_OK)
        return true;
    if (d->refusedPlain)
        return false;
    return fail(error, message(rc, d->host, remote, d->errbuf));
}

// Names is emptied first, so after any failure it holds nothing from an earlier call.
bool FtpClient::list(const QString &remoteFolder, QStringList &names, QString *error)
{
    names.clear();
    QString folder = remoteFolder.trimmed();
    if (!d->valid(folder, error))
        return false;
    if (!openHandle(d->curl, error))
        return false;
    QByteArray body;
    // The closing slash makes curl treat the path as a folder instead of a file to fetch. An empty
    // path already means the login folder.
    QByteArray path = encodedPath(folder);
    if (!path.isEmpty())
        path += '/';
    const CURLcode rc = d->run(
        [&](bool tls) {
            // Keeps text of a first pass out of the second.
            body.clear();
            d->prepare(path, tls, nullptr);
            curl_easy_setopt(d->curl, CURLOPT_DIRLISTONLY, 1L);
            curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &body);
        },
        error);
    if (rc != CURLE_OK) {
        if (d->refusedPlain)
            return false;
        return fail(error, message(rc, d->host, folder, d->errbuf));
    }
    // Trimming removes the CR of CRLF line ends. Some servers answer with paths, so "pub/a.txt" is
    // cut to "a.txt".
    for (const QByteArray &line : body.split('\n')) {
        QString name = QString::fromUtf8(line.trimmed());
        const int slash = int(name.lastIndexOf(QLatin1Char('/')));
        if (slash >= 0)
            name = name.mid(slash + 1);
        if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    return true;
}

// Asks for the file's details without its content. The result is -1 on failure, so 0 stays a valid
// size for an empty file.
qint64 FtpClient::size(const QString &remotePath, QString *error)
{
    QString remote;
    if (!d->validFile(remotePath, remote, error))
        return -1;
    if (!openHandle(d->curl, error))
        return -1;
    const CURLcode rc = d->run(
        [&](bool tls) {
            d->prepare(encodedPath(remote), tls, nullptr);
            curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, discardBody);
        },
        error);
    // Curl gives -1 when the server told no length; together with CURLE_OK this is reported as a
    // missing file.
    curl_off_t length = -1;
    if (rc == CURLE_OK && curl_easy_getinfo(d->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0)
        return qint64(length);
    if (!d->refusedPlain)
        fail(error, message(rc == CURLE_OK ? CURLE_REMOTE_FILE_NOT_FOUND : rc, d->host, remote, d->errbuf));
    return -1;
}

bool FtpClient::remove(const QString &remotePath, QString *error)
{
    QString remote;
    if (!d->validFile(remotePath, remote, error))
        return false;
    if (!openHandle(d->curl, error))
        return false;
    // The folder is reached through the URL, the file named by DELE: its
    // name holds no control character (checked above), so no second
    // command can follow it.
    const int slash = int(remote.lastIndexOf(QLatin1Char('/')));
    // "pub/a.txt" gives "pub/" and "a.txt" an empty folder. For "/a.txt" the slash is at 0 and is
    // itself kept, giving "%2F/", the root.
    QByteArray folder = slash >= 0 ? encodedPath(remote.left(slash + (slash == 0 ? 1 : 0))) : QByteArray();
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    const QByteArray command = "DELE " + remote.mid(slash + 1).toUtf8();
    curl_slist *quote = curl_slist_append(nullptr, command.constData());
    const CURLcode rc = d->run(
        [&](bool tls) {
            d->prepare(folder, tls, nullptr);
            curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
            // Sent after curl has entered the folder, which is why the command needs just the bare
            // name. Curl does not copy the list, so it is freed only after run has returned.
            curl_easy_setopt(d->curl, CURLOPT_POSTQUOTE, quote);
        },
        error);
    curl_slist_free_all(quote);
    if (rc == CURLE_OK)
        return true;
    if (d->refusedPlain)
        return false;
    // A refused DELE arrives as a quote error, which would otherwise read as denied access; it is
    // shown as a missing or unreadable file.
    return fail(error, message(rc == CURLE_QUOTE_ERROR ? CURLE_REMOTE_FILE_NOT_FOUND : rc, d->host, remote, d->errbuf));
}

// Uses a client of its own, so the connection closes on return and nothing learned about TLS
// carries over to the next call.
bool ftpDownload(const FtpSettings &settings, const QString &remotePath, const QString &localPath, QString *error)
{
    FtpClient client(settings);
    return client.download(remotePath, localPath, error);
}

} // namespace vorn::net
