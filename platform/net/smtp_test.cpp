#include "platform/net/smtp_test.h"

#include "platform/net/curl_global.h"

#include <curl/curl.h>

namespace vorn::net {

namespace {

size_t discard(char *, size_t size, size_t n, void *)
{
    return size * n;
}

} // namespace

SmtpResult testSmtp(const SmtpSettings &s, QString *error)
{
    curlGlobalInit();
    CURL *c = curl_easy_init();
    if (!c) {
        if (error)
            *error = QStringLiteral("libreria di rete non disponibile");
        return SmtpResult::Error;
    }
    const bool implicit = s.tls == SmtpTls::Implicit;
    QString host = s.host.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6 literal
    const QByteArray url =
        (QLatin1String(implicit ? "smtps://" : "smtp://") + host + QLatin1Char(':') + QString::number(s.port)).toUtf8();
    const QByteArray user = s.user.toUtf8(), password = s.password.toUtf8(), ca = s.caFile.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(s.connectTimeoutMs));
    // No single read waits longer than the read time-out.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((s.readTimeoutMs + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, s.ipv6 ? CURL_IPRESOLVE_V6 : CURL_IPRESOLVE_V4);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    // A harmless command once logged in; nothing is sent.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (s.tls == SmtpTls::Explicit)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    else if (s.tls == SmtpTls::Require)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (s.auth != SmtpAuth::None) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, s.auth == SmtpAuth::SaslLogin ? "AUTH=LOGIN" : "AUTH=*");
    }

    if (s.abandon) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &s.abandon);
        curl_easy_setopt(
            c, CURLOPT_XFERINFOFUNCTION, +[](void *p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
                return (*static_cast<const std::function<bool()> *>(p))() ? 1 : 0;
            });
    }

    const CURLcode rc = curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (rc == CURLE_OK)
        return SmtpResult::Ok;
    if (rc == CURLE_LOGIN_DENIED)
        return SmtpResult::NotAuthenticated;
    if (error)
        *error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    return SmtpResult::Error;
}

} // namespace vorn::net
