#pragma once
// Sending one message through an outgoing mail server: a MIME message with
// a plain or HTML body, pictures of the HTML as related parts and files as
// attachments. Header values with a CR or LF are refused, not sent.

#include "platform/net/smtp_test.h"

#include <QStringList>

#include <memory>

namespace vorn::net {

struct Messaggio_posta
{
    QString mittente, nome_mittente;
    QStringList destinatari;       // the first is the recipient, the others copies; none: "undisclosed-recipients"
    bool tutti_principali = false; // every one of destinatari a main recipient (To), no copies
    QStringList nascosti;          // blind copies: in the envelope only, never in a header
    QString ricevuta;              // address of the read receipt, or ""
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

class Connessione_smtp;

// Messages one after another over one connection to the server: made at
// the first message, kept while they go (a failed one too, unless the
// library drops it), closed by chiudi and at the end.
class Invio_smtp
{
public:
    explicit Invio_smtp(SmtpSettings settings);
    ~Invio_smtp();
    Invio_smtp(const Invio_smtp &) = delete;
    Invio_smtp &operator=(const Invio_smtp &) = delete;

    bool connesso() const { return m_connessione != nullptr; }
    int messaggi() const { return m_messaggi; } // carried by the connection held
    SmtpResult invia(const Messaggio_posta &m, QString *error = nullptr, bool *connessione = nullptr);
    // Called while a message goes (from its progress), the transfer is cut
    // and the connection dropped when it ends.
    void chiudi();
    // The last invia was cut by chiudi or by the program's close.
    bool interrotto() const { return m_interrotto; }

private:
    SmtpSettings m_settings;
    std::unique_ptr<Connessione_smtp> m_connessione;
    int m_messaggi = 0;
    bool m_interrotto = false;
};

} // namespace vorn::net
