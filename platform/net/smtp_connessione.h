#pragma once
// One libcurl handle set up for an outgoing mail server: address, time-outs,
// TLS 1.2 or later with a verified certificate, log-in and abandon.

#include "platform/net/smtp_test.h"

#include <QByteArray>

typedef void CURL;

namespace vorn::net {

class Connessione_smtp
{
public:
    explicit Connessione_smtp(const SmtpSettings &s);
    ~Connessione_smtp();
    Connessione_smtp(const Connessione_smtp &) = delete;
    Connessione_smtp &operator=(const Connessione_smtp &) = delete;

    explicit operator bool() const { return m_c != nullptr; }
    CURL *get() const { return m_c; }
    // Runs the transfer; the library's text in error on SmtpResult::Error,
    // connessione set when no connection (or no TLS) was made.
    SmtpResult esegui(QString *error, bool *connessione = nullptr);
    // A transfer running now (esegui on the stack).
    bool in_corso() const { return m_in_corso; }
    // The running transfer ends at its next progress step, with an error;
    // its connection is not to be used again.
    void interrompi() { m_interrotta = true; }
    bool interrotta() const { return m_interrotta; }

private:
    CURL *m_c = nullptr;
    QByteArray m_url, m_user, m_password, m_ca;
    char m_errbuf[256] = {0};
    struct Avanzamento_invio
    {
        std::function<bool()> abandon;
        std::function<void(long long, long long)> progress;
        const bool *interrotta = nullptr;
    } m_avanzamento;
    bool m_in_corso = false, m_interrotta = false;
};

} // namespace vorn::net
