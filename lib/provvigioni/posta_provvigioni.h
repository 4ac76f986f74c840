#pragma once
// The commission statements sent to the agents: the texts of
// MailAGENTI.ini (program folder, section Mail, written with its defaults
// when missing), the body from the template "AGENTI Provvigioni Email.htm"
// ("PER_" copy first) with the block of the statement's kind shown and the
// company's placeholders filled, the PDF's name, and one message per agent:
// the agent as the only recipient, the sender's own copy when asked, the
// account's "Invia anche a" as a blind copy (envelope only).

#include "lib/posta/posta.h"

#include <QDateTime>
#include <QString>

namespace vorn {

struct Impostazioni_posta;

struct Mail_agenti
{
    QString oggetto = QStringLiteral("Invio documento");
    int risposta = 0, a_se_stessi = 0;
};
QString File_mail_agenti();
// The texts with their defaults; a missing file is written with them when
// crea, else only the defaults are taken (the subject's is oggetto).
Mail_agenti Leggi_mail_agenti(const QString &oggetto = QStringLiteral("Invio documento"), bool crea = true);

// "PRO" commission list, "ESC" statement, "PRM" monthly progressives,
// "SCA" overdue items.
struct Ditta_mail_provvigioni
{
    QString ragione, indirizzo, localita, partita_iva, codice_fiscale;
};
// False with the message to show (no template, or no block of the kind).
bool Corpo_mail_provvigioni(const QString &tipo, const QString &periodo, const Ditta_mail_provvigioni &ditta,
                            Lettera_html &lettera, QString &errore);

// <nomecodi>_EMAIL_<kind>_<year>_<yyyymmdd>_<hhmmss>.PDF
QString Nome_pdf_mail_provvigioni(const QString &nomecodi, const QString &tipo, int anno, const QDateTime &momento);

// The account's "Invia anche a" goes as a blind copy only with anche_a;
// the sender's own copy as a blind copy with copia_nascosta, else as a copy.
net::Messaggio_posta Messaggio_provvigioni(const Impostazioni_posta &account, const Mail_agenti &m,
                                           const QString &destinatario, const Lettera_html &lettera, const QString &pdf,
                                           bool anche_a = true, bool copia_nascosta = false);

} // namespace vorn
