/*
 * Turns a Messaggio_posta into the bytes of one MIME mail and passes them to libcurl over SMTP.
 * The message is composed whole in memory before a server is contacted, so a bad header or an
 * unreadable file fails without network traffic. The outer container is multipart/mixed: first the
 * body, then the attachments; an HTML body nests related and alternative containers inside it.
 * sendSmtp uses a connection for a single message, while Invio_smtp keeps one between calls and
 * counts the messages it carried. Both go through trasferisci_smtp, which gives the handle its
 * envelope and a read callback over the composed bytes.
 */
#include "platform/net/smtp_invio.h"

#include "platform/net/curl_global.h"
#include "platform/net/smtp_connessione.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QStringConverter>

#include <curl/curl.h>

#include <algorithm>

namespace vorn::net {

namespace {

// Either character alone is enough: a value holding one could begin a header line or an SMTP
// command of its own.
bool haInterruzioni(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// Tests UTF-16 units, so a character outside the basic plane fails through its surrogates; "è"
// (0xE8) passes, "€" (0x20AC) does not. An empty text passes.
bool latino1(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// Printable ASCII only: a tab or another control character also sends the text to the encoded
// form.
bool ascii(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7E || c.unicode() < 0x20)
            return false;
    return true;
}

// RFC 2047 encoded word for a header text that is not plain ASCII.
QByteArray intestazione(const QString &s)
{
    if (ascii(s))
        return s.toLatin1();
    // "Città" becomes =?UTF-8?B?Q2l0dMOg?=.
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

// Without a name the address stands alone in angle brackets. Quotes inside the name are dropped
// because the name is itself put between quotes, and an inner one would end it early.
QByteArray indirizzo(const QString &nome, const QString &email)
{
    if (nome.isEmpty())
        return "<" + email.toLatin1() + ">";
    return intestazione(QLatin1Char('"') + QString(nome).remove(QLatin1Char('"')) + QLatin1Char('"')) + " <" +
           email.toLatin1() + ">";
}

// Splits the base64 text into the 76 character lines MIME allows. 100 bytes give 136 characters,
// hence one line of 76 and one of 60; empty data gives no line.
QByteArray base64Righe(const QByteArray &dati)
{
    const QByteArray b = dati.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

// Text with CR LF line ends.
QByteArray righe(const QByteArray &t)
{
    QByteArray r = t;
    // Every kind of line end is first reduced to LF and only then widened, so each break is
    // counted once. Going straight to CR LF would double the CR of breaks that are already right.
    r.replace("\r\n", "\n");
    r.replace('\r', '\n');
    r.replace("\n", "\r\n");
    // The delimiter written next must start on a line of its own; an empty text therefore becomes
    // one empty line.
    if (!r.endsWith("\r\n"))
        r += "\r\n";
    // A line of a single dot ends the transfer in SMTP; curl escapes it,
    // but a leading dot stays readable either way.
    return r;
}

// The "=_" at the start cannot occur in base64 data, and the 64 random bits keep the delimiter
// apart from 8bit text and from the other containers of the message.
QByteArray confine()
{
    return "=_vorn_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Appends one file as a part, headers first; the caller has already written the delimiter line.
// When the file cannot be opened, out is left as it was.
bool parteFile(const QString &percorso, const QByteArray &disposizione, const QByteArray &id, QByteArray &out,
               QString *error)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = percorso + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const QString nome = QFileInfo(percorso).fileName();
    // The type comes from the file name's extension alone; the content is not looked at.
    const QByteArray tipo = QMimeDatabase().mimeTypeForFile(percorso, QMimeDatabase::MatchExtension).name().toLatin1();
    const QByteArray n = intestazione(nome);
    out += "Content-Type: " + tipo + "; name=\"" + n + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: " + disposizione + "; filename=\"" + n + "\"\r\n";
    if (!id.isEmpty())
        out += "Content-ID: <" + id + ">\r\n";
    // The empty line closes the part's headers.
    out += "\r\n" + base64Righe(f.readAll());
    return true;
}

} // namespace

// A composed message always holds at least its headers, so an empty array can only mean failure,
// and the senders test for just that.
QByteArray componiMessaggio(const Messaggio_posta &m, QString *error)
{
    QStringList intestazioni = {m.mittente, m.nome_mittente, m.ricevuta, m.oggetto};
    intestazioni += m.destinatari;
    intestazioni += m.nascosti; // they go into the envelope's commands
    for (const QString &h : intestazioni)
        if (haInterruzioni(h)) {
            if (error)
                *error = QStringLiteral("intestazione con un ritorno a capo");
            return {};
        }
    QByteArray out;
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + indirizzo(m.nome_mittente, m.mittente) + "\r\n";
    // Blind copies alone: nobody is named.
    const qsizetype principali =
        m.tutti_principali ? m.destinatari.size() : std::min<qsizetype>(1, m.destinatari.size());
    auto elenco = [&m](qsizetype da, qsizetype a) {
        QByteArrayList l;
        for (qsizetype i = da; i < a; ++i)
            l << "<" + m.destinatari.at(i).toLatin1() + ">";
        // The space after each line break marks a folded header: without it the next address would
        // be read as a new header line.
        return l.join(",\r\n ");
    };
    out += m.destinatari.isEmpty() ? QByteArray("To: undisclosed-recipients:;\r\n")
                                   : "To: " + elenco(0, principali) + "\r\n";
    if (m.destinatari.size() > principali)
        out += "Cc: " + elenco(principali, m.destinatari.size()) + "\r\n";
    if (!m.ricevuta.isEmpty())
        out += "Disposition-Notification-To: " + indirizzo(m.nome_mittente, m.ricevuta) + "\r\n";
    out += "Subject: " + intestazione(m.oggetto) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    const QByteArray misto = confine();
    out += "Content-Type: multipart/mixed; boundary=\"" + misto + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + misto + "\r\n";
    if (m.html.isEmpty()) {
        // The body in ISO-8859-1 when it fits, else in UTF-8.
        const bool l1 = latino1(m.testo);
        out += QByteArray("Content-Type: text/plain; charset=") + (l1 ? "iso-8859-1" : "utf-8") + "\r\n";
        out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
        out += righe(l1 ? m.testo.toLatin1() : m.testo.toUtf8());
    } else {
        const QByteArray correlato = confine(), alternativo = confine();
        out += "Content-Type: multipart/related; boundary=\"" + correlato + "\"\r\n\r\n";
        out += "--" + correlato + "\r\n";
        out += "Content-Type: multipart/alternative; boundary=\"" + alternativo + "\"\r\n\r\n";
        out += "--" + alternativo + "\r\n";
        // The plain alternative is only a blank. It comes before the HTML because readers show the
        // last alternative they understand.
        out += "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: 8bit\r\n\r\n \r\n";
        out += "--" + alternativo + "\r\n";
        out += "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        out += base64Righe(m.html.toUtf8());
        out += "--" + alternativo + "--\r\n";
        for (const QString &img : m.immagini) {
            out += "--" + correlato + "\r\n";
            // The file name serves as Content-ID, which is what the HTML's "cid:" references look
            // up. One unreadable picture gives up the whole message.
            if (!parteFile(img, "inline", QFileInfo(img).fileName().toLatin1(), out, error))
                return {};
        }
        out += "--" + correlato + "--\r\n";
    }
    for (const QString &a : m.allegati) {
        out += "--" + misto + "\r\n";
        if (!parteFile(a, "attachment", {}, out, error))
            return {};
    }
    out += "--" + misto + "--\r\n";
    return out;
}

namespace {

// One message over c's connection (a new one when c holds none).
SmtpResult trasferisci_smtp(Connessione_smtp &c, const Messaggio_posta &m, const QByteArray &dati, QString *error,
                            bool *connessione)
{
    const QByteArray da = "<" + m.mittente.toLatin1() + ">";
    curl_easy_setopt(c.get(), CURLOPT_MAIL_FROM, da.constData());
    curl_slist *rcpt = nullptr;
    // Main, copy and blind recipients are all alike in the envelope; this is the only place where
    // the blind ones are used for delivery.
    for (const QStringList *l : {&m.destinatari, &m.nascosti})
        for (const QString &d : *l)
            rcpt = curl_slist_append(rcpt, ("<" + d.toLatin1() + ">").constData());
    // libcurl keeps the pointer to this list and does not copy it, so the list must live until the
    // transfer is over.
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, rcpt);
    struct Lettura
    {
        const QByteArray *dati;
        qsizetype pos = 0;
    } lettura{&dati};
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &lettura);
    // Hands out the message in pieces no larger than libcurl's buffer; returning 0 ends the data.
    // With a buffer of 16384, a message of 40000 bytes goes as 16384, 16384 and 7232, then 0.
    curl_easy_setopt(
        c.get(), CURLOPT_READFUNCTION, +[](char *buf, size_t size, size_t n, void *p) -> size_t {
            auto *l = static_cast<Lettura *>(p);
            const size_t resto = size_t(l->dati->size() - l->pos);
            const size_t k = std::min(resto, size * n);
            memcpy(buf, l->dati->constData() + l->pos, k);
            l->pos += qsizetype(k);
            return k;
        });
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    const SmtpResult r = c.esegui(error, connessione);
    // The handle may be used for another message, so it must let go of the list before the list is
    // freed.
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, static_cast<curl_slist *>(nullptr));
    curl_slist_free_all(rcpt);
    return r;
}

} // namespace

SmtpResult sendSmtp(const SmtpSettings &s, const Messaggio_posta &m, QString *error, bool *connessione)
{
    // Cleared first, so that a message that cannot be composed is not taken for a connection
    // failure.
    if (connessione)
        *connessione = false;
    const QByteArray dati = componiMessaggio(m, error);
    if (dati.isEmpty())
        return SmtpResult::Error;
    Connessione_smtp c(s);
    if (!c) {
        if (error)
            *error = QStringLiteral("libreria di rete non disponibile");
        return SmtpResult::Error;
    }
    return trasferisci_smtp(c, m, dati, error, connessione);
}

// No connection is made here; the first invia opens it.
Invio_smtp::Invio_smtp(SmtpSettings s) : m_settings(std::move(s)) {}

Invio_smtp::~Invio_smtp()
{
    chiudi();
}

void Invio_smtp::chiudi()
{
    // Never freed under its own running transfer.
    if (m_connessione && m_connessione->in_corso()) {
        // Only sets a flag: the progress callback stops the transfer, and invia, still on the
        // stack, then frees the connection.
        m_connessione->interrompi();
        return;
    }
    m_connessione.reset(); // the library says goodbye to the server
    m_messaggi = 0;
}

SmtpResult Invio_smtp::invia(const Messaggio_posta &m, QString *error, bool *connessione)
{
    m_interrotto = false;
    if (connessione)
        *connessione = false;
    // Composed before the connection is touched, so a bad message leaves a kept connection and its
    // count as they were.
    const QByteArray dati = componiMessaggio(m, error);
    if (dati.isEmpty())
        return SmtpResult::Error;
    if (!m_connessione) {
        m_connessione = std::make_unique<Connessione_smtp>(m_settings);
        m_messaggi = 0;
    }
    if (!*m_connessione) {
        // Dropped so that connesso() does not report a connection without a handle, and the next
        // call tries afresh.
        m_connessione.reset();
        if (error)
            *error = QStringLiteral("libreria di rete non disponibile");
        return SmtpResult::Error;
    }
    const SmtpResult r = trasferisci_smtp(*m_connessione, m, dati, error, connessione);
    // Checked before anything else is asked of the handle, since a cut connection is not reused.
    // Interrompi_invii_smtp sets the same flag, so the program's close ends here too.
    if (m_connessione->interrotta()) {
        m_interrotto = true;
        m_connessione.reset();
        m_messaggi = 0;
        return r;
    }
    // The library reconnects by itself when it dropped the connection
    // (after some failures): the count is the new connection's.
    long nuove = 0;
    // The value counts connections opened by the last transfer, 0 when the kept one served. If
    // three messages went and the fourth needed a new connection, the count restarts and ends at
    // 1.
    if (curl_easy_getinfo(m_connessione->get(), CURLINFO_NUM_CONNECTS, &nuove) == CURLE_OK && nuove > 0)
        m_messaggi = 0;
    if (r == SmtpResult::Ok)
        ++m_messaggi;
    return r;
}

} // namespace vorn::net
