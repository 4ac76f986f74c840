#pragma once
// Sending one message through an outgoing mail server: a MIME message with
// a plain or HTML body, pictures of the HTML as related parts and files as
// attachments. Header values with a CR or LF are refused, not sent.

#include "platform/net/smtp_test.h"

#include <QStringList>

namespace vorn::net {

struct Messaggio_posta
{
    QString mittente, nome_mittente;
    QStringList destinatari; // the first is the recipient, the others copies; none: "undisclosed-recipients"
    QStringList nascosti;    // blind copies: in the envelope only, never in a header
    QString ricevuta;        // address of the read receipt, or ""
    QString oggetto;
    QString testo;                  // plain body (ISO-8859-1, 8bit), used without html
    QString html;                   // HTML body; pictures referenced as "cid:<file name>"
    QStringList immagini, allegati; // full paths
};

// The whole message as it goes on the wire (CR LF line ends), or an empty
// array and error when a header has a line break or a file is unreadable.
QByteArray componiMessaggio(const Messaggio_posta &m, QString *error = nullptr);

// Blocking; the same connection rules as testSmtp. connessione is set when
// the failure came before the server took the log-in (no connection, no TLS).
SmtpResult sendSmtp(const SmtpSettings &settings, const Messaggio_posta &m, QString *error = nullptr,
                    bool *connessione = nullptr);

} // namespace vorn::net
