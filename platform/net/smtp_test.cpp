/*
 * Sets up and runs the libcurl handle shared by the connection test and the mail senders. The
 * constructor turns SmtpSettings into handle options, and esegui performs the transfer and maps
 * libcurl's code to an SmtpResult. While it runs, a connection is listed in a static vector,
 * through which Interrompi_invii_smtp can flag it; the progress callback reads that flag and
 * aborts.
 */
#include "platform/net/smtp_test.h"

#include "platform/net/curl_global.h"
#include "platform/net/smtp_connessione.h"

#include <curl/curl.h>

#include <vector>

namespace vorn::net {

namespace {

// Claims to have taken every byte: a smaller count would make libcurl fail the transfer, and
// without a callback the replies would go to standard output.
size_t discard(char *, size_t size, size_t n, void *)
{
    return size * n;
}

} // namespace

// When no handle can be made the object stays empty and its bool conversion is false; callers
// check that before using get(). The handle keeps pointers into this object, which therefore must
// not move.
Connessione_smtp::Connessione_smtp(const SmtpSettings &s) : m_avanzamento{s.abandon, s.progress}
{
    curlGlobalInit();
    m_c = curl_easy_init();
    if (!m_c)
        return;
    CURL *c = m_c;
    const bool implicit = s.tls == SmtpTls::Implicit;
    QString host = s.host.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6 literal
    m_url =
        (QLatin1String(implicit ? "smtps://" : "smtp://") + host + QLatin1Char(':') + QString::number(s.port)).toUtf8();
    m_user = s.user.toUtf8();
    m_password = s.password.toUtf8();
    m_ca = s.caFile.toUtf8();
    static_assert(sizeof(m_errbuf) >= CURL_ERROR_SIZE);

    curl_easy_setopt(c, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_errbuf);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(s.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl wants whole seconds, so the time is rounded up: 20500 ms becomes 21, and 1 ms
    // becomes 1 and not 0, which would switch the check off.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((s.readTimeoutMs + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, s.ipv6 ? CURL_IPRESOLVE_V6 : CURL_IPRESOLVE_V4);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    // TRY goes on in clear when the server offers no STARTTLS; ALL makes the transfer fail
    // instead, which esegui reports as NoTls.
    if (s.tls == SmtpTls::Explicit)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    else if (s.tls == SmtpTls::Require)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, m_ca.constData());
    if (s.auth != SmtpAuth::None) {
        curl_easy_setopt(c, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m_password.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, s.auth == SmtpAuth::SaslLogin ? "AUTH=LOGIN" : "AUTH=*");
    }

    // Always watched: the program's close may cut a transfer of any sender.
    m_avanzamento.interrotta = &m_interrotta;
    // libcurl does not call the progress function unless this is turned off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &m_avanzamento);
    curl_easy_setopt(
        c, CURLOPT_XFERINFOFUNCTION, +[](void *p, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
            const auto &a = *static_cast<const Avanzamento_invio *>(p);
            if (a.progress)
                a.progress(static_cast<long long>(ulnow), static_cast<long long>(ultotal));
            const bool abbandona = a.abandon && a.abandon();
            // Read after the callbacks: the close may have come while they ran.
            return abbandona || *a.interrotta ? 1 : 0;
        });
}

Connessione_smtp::~Connessione_smtp()
{
    if (m_c)
        curl_easy_cleanup(m_c);
}

namespace {
// Holds the connections whose esegui is on the stack, and only for that time.
std::vector<Connessione_smtp *> &trasferimentiInCorso()
{
    static std::vector<Connessione_smtp *> v;
    return v;
}
} // namespace

// Only marks the transfers; each ends later, inside its own esegui.
bool Interrompi_invii_smtp()
{
    const std::vector<Connessione_smtp *> &v = trasferimentiInCorso();
    for (Connessione_smtp *c : v)
        c->interrompi();
    return !v.empty();
}

SmtpResult Connessione_smtp::esegui(QString *error, bool *connessione)
{
    // A connection once interrupted is refused without touching the handle, with the same text an
    // abort gives.
    if (m_interrotta) {
        if (connessione)
            *connessione = false;
        if (error)
            *error = QString::fromUtf8(curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK));
        return SmtpResult::Error;
    }
    m_in_corso = true;
    trasferimentiInCorso().push_back(this);
    const CURLcode rc = curl_easy_perform(m_c);
    std::erase(trasferimentiInCorso(), this);
    m_in_corso = false;
    // Tells the caller that the server could not be reached or TLS not set up, whichever result is
    // returned below.
    if (connessione)
        *connessione = rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_CONNECT ||
                       rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_SSL_CONNECT_ERROR ||
                       rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_USE_SSL_FAILED;
    if (rc == CURLE_OK)
        return SmtpResult::Ok;
    // A refused log-in and missing TLS have results of their own and leave error untouched.
    if (rc == CURLE_LOGIN_DENIED)
        return SmtpResult::NotAuthenticated;
    if (rc == CURLE_USE_SSL_FAILED)
        return SmtpResult::NoTls;
    // The buffer has the more precise text, but libcurl does not fill it for every failure.
    if (error)
        *error = QString::fromUtf8(m_errbuf[0] ? m_errbuf : curl_easy_strerror(rc));
    return SmtpResult::Error;
}

SmtpResult testSmtp(const SmtpSettings &s, QString *error)
{
    Connessione_smtp c(s);
    if (!c) {
        if (error)
            *error = QStringLiteral("libreria di rete non disponibile");
        return SmtpResult::Error;
    }
    // Without an upload libcurl sends this command once connected and logged in, so the whole path
    // is tried and no mail goes out.
    curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
    return c.esegui(error);
}

} // namespace vorn::net
