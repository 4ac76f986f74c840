#pragma once
// Connection test of an outgoing mail server: connect, greet, switch to TLS
// when asked, log in, and leave without sending anything.

#include <QString>

#include <functional>

namespace vorn::net {

enum class SmtpTls {
    None,     // plain connection
    Explicit, // STARTTLS when the server offers it
    Implicit, // TLS from the first byte (port 465)
    Require,  // STARTTLS, refused when the server does not offer it
};

enum class SmtpAuth {
    None,      // no login
    Default,   // the client's own choice of mechanism
    SaslLogin, // SASL LOGIN
};

struct SmtpSettings
{
    QString host;
    int port = 25;
    SmtpAuth auth = SmtpAuth::None;
    QString user, password;
    SmtpTls tls = SmtpTls::None;
    bool ipv6 = false;
    int connectTimeoutMs = 20000;
    int readTimeoutMs = 20000;
    // Certificate authorities to trust besides the system's (tests); empty = system only.
    QString caFile;
    // Called while the transfer runs; true ends it (an error "abandoned").
    std::function<bool()> abandon;
    // Called while the transfer runs with the bytes sent and the bytes the
    // transfer announced (0 when unknown).
    std::function<void(long long sent, long long total)> progress;
};

// NoTls: TLS was required and the server does not offer it (nothing sent).
// Interrupted: the program's close cut the sending (no error to show).
enum class SmtpResult { Ok, NotAuthenticated, Error, NoTls, Interrupted };

// Blocking; error gets the library's text for SmtpResult::Error. Every TLS
// connection asks for TLS 1.2 or later and verifies the server certificate.
SmtpResult testSmtp(const SmtpSettings &settings, QString *error = nullptr);

// The program's close: every transfer running now (any sender, a kept
// connection's too) is cut at its next progress step and ends with an error.
// True when one was running.
bool Interrompi_invii_smtp();

} // namespace vorn::net
