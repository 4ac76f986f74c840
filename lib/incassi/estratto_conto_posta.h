#pragma once
// The statements' mail: the texts of MailECVorn.ini (program folder,
// section Mail, written with its defaults when missing), the body with the
// company's placeholders, the message of one statement and its sending
// over the account's server with the transfer's progress.
//
// Recipients and sender must be valid addresses (no control characters, no
// ",;<>"): a refused address stops before any connection. The headers are
// built by the mail layer, which refuses a value holding CR or LF.

#include "platform/net/smtp_invio.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

struct Impostazioni_posta;

struct Mail_estratto
{
    QString oggetto{}, cortese{};
    int risposta = 1, a_se_stessi = 0, certificata = 0;
    QStringList righe; // fifteen
};

QString File_mail_estratto();
// Writes the file with its defaults when it does not exist.
void Crea_mail_estratto();
// False when the file does not exist; missing keys take the defaults.
bool Leggi_mail_estratto(Mail_estratto &m);

// The fifteen lines with every placeholder of the company replaced.
QStringList Righe_mail_estratto(const Mail_estratto &m);
// The plain body: the courtesy line (when the words and the person are both
// given), then the fifteen lines, CR LF between lines.
QString Testo_mail_estratto(const Mail_estratto &m, const QString &cortese);

// The message of one statement; empty error when it may be sent, else the
// address refused.
net::Messaggio_posta Messaggio_estratto(const Mail_estratto &m, const Impostazioni_posta &account,
                                        const QString &destinatario, const QString &cortese, const QString &pdf,
                                        QString &indirizzo_errato);

struct Invio_estratto
{
    // true when the user asks to stop the transfer.
    std::function<bool()> abbandona;
    // bytes sent and the transfer's size (the announced one, else expected).
    std::function<void(long long inviati, long long totale)> avanzamento;
    long long previsto = 0;
};
net::SmtpResult Invia_messaggio_estratto(const Impostazioni_posta &account, const net::Messaggio_posta &messaggio,
                                         const Invio_estratto &invio, QString &errore);

} // namespace vorn
