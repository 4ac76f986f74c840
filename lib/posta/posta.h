#pragma once
// The mail kit of every letter the program sends: the HTML letter of a
// template (its "PER_" copy first) with placeholders filled as escaped
// text, the connection of a mail account (TLS always), and the sending
// with attempts, Esc and blind copies.

#include "platform/net/smtp_invio.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vorn {

class Avanzamento;
struct Impostazioni_posta;

// The connection of a mail account: TLS 1.2 or later for any log-in (implicit
// where the account chose it, else STARTTLS required), a connection in clear
// only to this machine.
net::SmtpSettings Connessione_posta(const Impostazioni_posta &account);

using Segnaposti_html = std::vector<std::pair<QString, QString>>;

// Every placeholder of the letter replaced by its value with "<", ">", "&"
// and quotes escaped and line breaks as "<BR>"; a longer placeholder is
// replaced before a shorter one it begins with. A placeholder named in
// solo_primo is replaced at its first occurrence only.
QString Riempi_lettera_html(QString html, const Segnaposti_html &valori, const QStringList &solo_primo = {});

struct Lettera_html
{
    QString file;         // the template read, "" when none exists
    QString html;         // filled, pictures as "cid:" references
    QStringList immagini; // the pictures' files, for the inline parts
};

// The template nome + ".htm" of cartella, "PER_" + nome first. False when
// neither exists (no message) or the body is not usable (its message shown).
bool Carica_lettera_html(const QString &cartella, const QString &nome, const Segnaposti_html &valori,
                         Lettera_html &lettera, Avanzamento *avanzamento = nullptr);

struct Invio_posta
{
    // Connections tried before giving up; only a failure before the server
    // took the message is tried again, so a message never goes twice.
    int tentativi = 2;
    int pausa_ms = 100;
    // true when the user asks to stop (Esc): the transfer ends, nothing more is tried.
    std::function<bool()> abbandona;
    std::function<void(long long inviati, long long totale)> avanzamento;
    // Told the error of every failed try, the last one included.
    std::function<void(const QString &errore)> tentativo_fallito;
};

// A test connection to the account's server (log-in included), tried up
// to tentativi times on a connection error, pausa_ms apart. Empty when the
// server answers; else the message to show, ending "Impossibile inviare "
// + cosa + ".": the log-in refused (cosa_utente there when given), or the
// connection's error text.
QString Verifica_server_posta(const Impostazioni_posta &account, const QString &cosa, int tentativi = 1,
                              int pausa_ms = 100, const QString &cosa_utente = {});

// Sends the message over the account's server. Every address (recipients,
// copies, blind copies, sender) must pass Controllo_email: a refused one
// stops before any connection, with errore naming it. A message with blind
// copies only names nobody in To or Cc. connessione_fallita, when given,
// tells that the last failure came before the server took the log-in.
net::SmtpResult Invia_posta(const Impostazioni_posta &account, const net::Messaggio_posta &messaggio,
                            const Invio_posta &invio, QString &errore, bool *connessione_fallita = nullptr);

// The messages of one mailing over one kept connection: before each try a
// connection that has carried per_connessione messages is closed (pausa_ms
// after), an unconnected one connects, the message goes. Every try is
// made again on any failure. Closed at the end.
class Spedizione_posta
{
public:
    explicit Spedizione_posta(const Impostazioni_posta &account, int per_connessione = 10, int pausa_ms = 50);
    ~Spedizione_posta();
    Spedizione_posta(const Spedizione_posta &) = delete;
    Spedizione_posta &operator=(const Spedizione_posta &) = delete;

    // Up to tentativi tries; after the last failed one the connection is
    // closed and errore holds its text. Addresses as Invia_posta checks them.
    net::SmtpResult Invia(const net::Messaggio_posta &messaggio, int tentativi, QString &errore);
    void Chiudi(int pausa_ms);
    bool Connessa() const { return m_invio.connesso(); }

private:
    net::Invio_smtp m_invio;
    int m_per_connessione, m_pausa_ms;
};

// The program's close: every message going now (any sender) is cut, every
// mailing still connected is disconnected, then a pause of pausa_ms when
// one was. True when one was connected.
bool Chiudi_spedizioni_posta(int pausa_ms = 100);

} // namespace vorn
