/*
 * Turns a mail account's settings into an SMTP connection, fills HTML letter templates with
 * escaped values, and tests or sends over that connection. Connessione_posta is where the settings
 * become net::SmtpSettings, so the server test, the single send and the kept-connection mailing
 * share one TLS choice. Invia_posta hands these settings on at each try, while Spedizione_posta
 * keeps one connection in m_invio; both check the addresses first. Live Spedizione_posta objects
 * stand in a static list that Chiudi_spedizioni_posta walks when the program closes.
 */
#include "lib/posta/posta.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/stampa/corpo_html.h"
#include "platform/net/smtp_test.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <vector>

namespace vorn {

net::SmtpSettings Connessione_posta(const Impostazioni_posta &a)
{
    net::SmtpSettings s;
    s.host = a.Server.trimmed();
    s.port = a.Porta;
    s.caFile = Sessione_corrente().File_certificati_posta;
    s.ipv6 = a.Autenticazione == 2 && a.IPVERSION == 1;
    // With another Autenticazione the log-in method, user and password stay at the defaults of
    // net::SmtpSettings.
    if (a.Autenticazione == 1 || a.Autenticazione == 2) {
        s.auth = a.Autenticazione == 2 ? net::SmtpAuth::SaslLogin : net::SmtpAuth::Default;
        s.user = a.Account.trimmed();
        s.password = a.Password;
    }
    // TLS 1.2 or later always: implicit TLS where the account chose it,
    // else STARTTLS, and a server that does not offer it gets nothing (the
    // obsolete methods and modes have no counterpart). Only this machine's
    // own address may be reached in clear.
    s.tls = a.Autenticazione == 2 && a.UseTLS == 2 ? net::SmtpTls::Implicit : net::SmtpTls::Require;
    // The test is on the literal text, so "localhost" does not count and keeps Require. Implicit
    // TLS stays implicit even on a local address.
    const bool locale = s.host == QLatin1String("127.0.0.1") || s.host == QLatin1String("::1");
    if (locale && s.tls == net::SmtpTls::Require)
        s.tls = net::SmtpTls::Explicit;
    return s;
}

QString Riempi_lettera_html(QString html, const Segnaposti_html &valori, const QStringList &solo_primo)
{
    QStringList usati;
    Segnaposti_html ordinati = valori;
    // Longest first, so the first match at a position is the longest: with "__VA" and "__VAB" in
    // the other order, the text "__VAB" would give the value of "__VA" and a stray "B". Equal
    // lengths keep the caller's order, so a name given twice takes its first value.
    std::stable_sort(ordinati.begin(), ordinati.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    // Filled in one pass, so a value holding another placeholder's name is
    // never replaced again.
    QString out;
    qsizetype i = 0;
    while (i < html.size()) {
        bool trovato = false;
        for (const auto &[nome, valore] : ordinati) {
            // An empty name would match at every position without moving i, and the loop would
            // never end.
            if (!nome.isEmpty() && html.mid(i, nome.size()) == nome) {
                trovato = true;
                i += nome.size();
                // A later occurrence of a first-only one stays as written.
                if (solo_primo.contains(nome)) {
                    if (usati.contains(nome)) {
                        out += nome;
                        break;
                    }
                    usati << nome;
                }
                // Escaped before the breaks go in, else "<BR>" itself would show as text. "\r\n"
                // is replaced before "\n", so "a\r\nb" becomes "a<BR>b" with no "\r" left over.
                QString v = valore.toHtmlEscaped();
                v.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"))
                    .replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
                out += v;
                break;
            }
        }
        if (!trovato)
            out += html.at(i++);
    }
    return out;
}

bool Carica_lettera_html(const QString &cartella, const QString &nome, const Segnaposti_html &valori,
                         Lettera_html &lettera, Avanzamento *avanzamento)
{
    // Cleared first: after a false return an empty lettera.file means that no template was found,
    // a filled one that its body was refused.
    lettera = {};
    const QString n = nome.trimmed();
    if (n.isEmpty() || cartella.trimmed().isEmpty())
        return false;
    for (const QString &f : {QStringLiteral("PER_") + n, n}) {
        const QString file = QDir(cartella).filePath(f + QStringLiteral(".htm"));
        if (QFileInfo(file).isFile()) {
            lettera.file = file;
            break;
        }
    }
    if (lettera.file.isEmpty())
        return false;
    QString html;
    int n_immagini = 0;
    if (!Controllo_corpo_html(lettera.file, html, n_immagini, lettera.immagini, avanzamento, QStringLiteral("cid:")))
        return false;
    // The values go in after the check and so never pass through it; the escaping in
    // Riempi_lettera_html is what keeps a "<" in them from opening a tag.
    lettera.html = Riempi_lettera_html(html, valori);
    return true;
}

QString Verifica_server_posta(const Impostazioni_posta &account, const QString &cosa, int tentativi, int pausa_ms,
                              const QString &cosa_utente)
{
    const net::SmtpSettings s = Connessione_posta(account);
    QString errore;
    // The count is tested after the try, so even a tentativi of 0 makes one; 3 makes up to three,
    // with two pauses. A refused log-in ends the loop at once.
    for (int tentativo = 1;; ++tentativo) {
        errore.clear();
        const net::SmtpResult r = net::testSmtp(s, &errore);
        if (r == net::SmtpResult::Ok)
            return {};
        if (r == net::SmtpResult::NotAuthenticated)
            return QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\n"
                                  "Utente non autenticato.\n\nImpossibile inviare ") +
                   (cosa_utente.isEmpty() ? cosa : cosa_utente) + u'.';
        if (tentativo >= tentativi)
            break;
        QThread::msleep(uint32_t(std::max(0, pausa_ms)));
    }
    return QStringLiteral("ATTENZIONE !\n\nCollegamento ad Internet non disponibile oppure\n"
                          "dati per il collegamento non configurati correttamente.\n\nImpossibile inviare ") +
           cosa + QStringLiteral(".\n\nINFO\n\n") + errore;
}

namespace {

// Recipients present and every address (sender included) usable.
bool Indirizzi_posta_validi(const net::Messaggio_posta &messaggio, QString &errore)
{
    QStringList indirizzi = messaggio.destinatari + messaggio.nascosti;
    indirizzi << messaggio.mittente;
    if (messaggio.destinatari.isEmpty() && messaggio.nascosti.isEmpty()) {
        errore = QStringLiteral("Nessun destinatario.");
        return false;
    }
    // Control characters are refused here besides Controllo_email, because a line end inside an
    // address would split the SMTP line that carries it.
    const auto controllo = [](const QString &a) {
        return std::none_of(a.begin(), a.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    };
    for (const QString &a : indirizzi)
        if (!controllo(a) || !Controllo_email(a)) {
            errore = QStringLiteral("Indirizzo email non valido : ") +
                     QString(a).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            return false;
        }
    return true;
}

} // namespace

net::SmtpResult Invia_posta(const Impostazioni_posta &account, const net::Messaggio_posta &messaggio,
                            const Invio_posta &invio, QString &errore, bool *connessione_fallita)
{
    errore.clear();
    if (connessione_fallita)
        *connessione_fallita = false;
    // The program is closing: nothing more goes, and a cut send is no error.
    const auto chiusura = [] { return Sessione_corrente().Chiusura_programma; };
    if (chiusura())
        return net::SmtpResult::Interrupted;
    if (!Indirizzi_posta_validi(messaggio, errore)) {
        if (invio.tentativo_fallito)
            invio.tentativo_fallito(errore);
        return net::SmtpResult::Error;
    }
    net::SmtpSettings s = Connessione_posta(account);
    s.abandon = invio.abbandona;
    s.progress = invio.avanzamento;
    net::SmtpResult r = net::SmtpResult::Error;
    for (int tentativo = 1;; ++tentativo) {
        errore.clear();
        bool connessione = false;
        r = net::sendSmtp(s, messaggio, &errore, &connessione);
        // The closing matters only for a send that did not succeed: a message that went is still
        // reported as Ok.
        if (r != net::SmtpResult::Ok && chiusura()) {
            errore.clear();
            return net::SmtpResult::Interrupted;
        }
        const bool abbandonato = invio.abbandona && invio.abbandona();
        if (r == net::SmtpResult::Error && invio.tentativo_fallito)
            invio.tentativo_fallito(errore);
        if (connessione_fallita)
            *connessione_fallita = r == net::SmtpResult::Error && connessione;
        // Only an Error with connessione set is tried again; a refused log-in or an interruption
        // returns at once.
        if (r != net::SmtpResult::Error || !connessione || abbandonato || tentativo >= invio.tentativi)
            return r;
        QThread::msleep(uint32_t(std::max(0, invio.pausa_ms)));
    }
}

namespace {
// Borrowed pointers: the constructor adds the object, the destructor takes it out, and the deleted
// copy keeps it to one entry each.
std::vector<Spedizione_posta *> &spedizioniVive()
{
    static std::vector<Spedizione_posta *> vive;
    return vive;
}
} // namespace

Spedizione_posta::Spedizione_posta(const Impostazioni_posta &account, int per_connessione, int pausa_ms)
    : m_invio(Connessione_posta(account)), m_per_connessione(per_connessione), m_pausa_ms(pausa_ms)
{
    spedizioniVive().push_back(this);
}

Spedizione_posta::~Spedizione_posta()
{
    std::erase(spedizioniVive(), this);
}

bool Chiudi_spedizioni_posta(int pausa_ms)
{
    // A message going now, whoever sends it, is cut first.
    bool connessa = net::Interrompi_invii_smtp();
    // The loop runs over a copy, so a change to the list during Chiudi cannot invalidate its
    // iterators. Each is closed with no pause, and one pause at the end serves all.
    for (Spedizione_posta *s : std::vector<Spedizione_posta *>(spedizioniVive()))
        if (s->Connessa()) {
            connessa = true;
            s->Chiudi(0);
        }
    if (connessa)
        QThread::msleep(uint32_t(std::max(0, pausa_ms)));
    return connessa;
}

void Spedizione_posta::Chiudi(int pausa_ms)
{
    if (!m_invio.connesso())
        return;
    m_invio.chiudi();
    QThread::msleep(uint32_t(std::max(0, pausa_ms)));
}

net::SmtpResult Spedizione_posta::Invia(const net::Messaggio_posta &messaggio, int tentativi, QString &errore)
{
    errore.clear();
    if (!Indirizzi_posta_validi(messaggio, errore))
        return net::SmtpResult::Error;
    net::SmtpResult r = net::SmtpResult::Error;
    for (int tentativo = 1; tentativo <= std::max(1, tentativi); ++tentativo) {
        // Tested before a try and not after a send: with 10 per connection the tenth message
        // leaves it open and the eleventh closes it first.
        if (m_invio.messaggi() >= m_per_connessione)
            Chiudi(m_pausa_ms);
        errore.clear();
        r = m_invio.invia(messaggio, &errore);
        if (r == net::SmtpResult::Ok)
            return r;
        if (m_invio.interrotto()) { // the program is closing: nothing more is tried
            errore.clear();
            return net::SmtpResult::Interrupted;
        }
        if (r == net::SmtpResult::NotAuthenticated && errore.isEmpty())
            errore = QStringLiteral("Utente non autenticato.");
    }
    // The next message then starts on a new connection instead of one that has just failed.
    Chiudi(m_pausa_ms);
    return r;
}

} // namespace vorn
