/*
 * Prepares the parts of the e-mail that carries a commission statement to an agent.
 * Leggi_mail_agenti supplies the subject and the two switches from the settings file,
 * Corpo_mail_provvigioni builds the HTML body from a template, and Nome_pdf_mail_provvigioni names
 * the attachment. Messaggio_provvigioni then joins those results with the account's addresses into
 * a message. Sending is left to the caller.
 */
#include "lib/provvigioni/posta_provvigioni.h"

#include "lib/archivi/sessione.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

QString File_mail_agenti()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MailAGENTI.ini"));
}

Mail_agenti Leggi_mail_agenti(const QString &oggetto, bool crea)
{
    const QString file = File_mail_agenti();
    const QString sezione = QStringLiteral("Mail");
    Mail_agenti m;
    m.oggetto = oggetto;
    // Without crea a missing file is never created: the caller's subject and zero switches are
    // returned.
    if (!crea && !QFileInfo::exists(file))
        return m;
    IniFile ini;
    ini.load(file.toStdString());
    if (!QFileInfo::exists(file)) {
        // The caller's subject becomes the stored default. The reads below then serve both a new
        // file and an existing one.
        ini.writeString(sezione, QStringLiteral("Oggetto"), m.oggetto);
        ini.writeInteger(sezione, QStringLiteral("Risposta"), 0);
        ini.writeInteger(sezione, QStringLiteral("Invio a se stessi"), 0);
        ini.save();
    }
    m.oggetto = ini.readString(sezione, QStringLiteral("Oggetto"), m.oggetto);
    m.risposta = ini.readInteger(sezione, QStringLiteral("Risposta"), 0);
    m.a_se_stessi = ini.readInteger(sezione, QStringLiteral("Invio a se stessi"), 0);
    return m;
}

bool Corpo_mail_provvigioni(const QString &tipo, const QString &periodo, const Ditta_mail_provvigioni &d,
                            Lettera_html &lettera, QString &errore)
{
    errore.clear();
    // The tax number lines carry their label inside the value, so an empty number leaves no orphan
    // label in the letter.
    const Segnaposti_html valori{
        {QStringLiteral("__VPERIODO"), periodo},
        {QStringLiteral("__VDITTARAG"), d.ragione},
        {QStringLiteral("__VDITTAIND"), d.indirizzo},
        {QStringLiteral("__VDITTALOC"), d.localita},
        {QStringLiteral("__VDITTAPIV"),
         d.partita_iva.isEmpty() ? QString() : QStringLiteral("Partita Iva ") + d.partita_iva},
        {QStringLiteral("__VDITTACFI"),
         d.codice_fiscale.isEmpty() ? QString() : QStringLiteral("Codice Fiscale ") + d.codice_fiscale}};
    if (!Carica_lettera_html(Sessione_corrente().Area_modelli, QStringLiteral("AGENTI Provvigioni Email"), {},
                             lettera)) {
        if (lettera.file.isEmpty())
            errore = QStringLiteral("ATTENZIONE !\n\nModello : AGENTI Provvigioni Email.htm\n\nIl modello non è "
                                    "installato.\n\nImpossibile inviare Email.");
        return false;
    }
    // For "PRO" the markers are "<!-- inizio_PRO_" and "fine_PRO_ -->". They are the two ends of
    // one HTML comment that hides the block, so removing them makes the block visible while blocks
    // of other kinds stay commented out.
    const QString inizio = QStringLiteral("<!-- inizio_") + tipo + u'_',
                  fine = QStringLiteral("fine_") + tipo + QStringLiteral("_ -->");
    const int a = lettera.html.indexOf(inizio), b = lettera.html.indexOf(fine);
    // A missing end marker gives b = -1, which the second test catches because a is at least 0 by
    // then.
    if (a < 0 || b < a) {
        errore = QStringLiteral("ATTENZIONE !\n\nNel Modello HTML non esiste il riferimento al tipo di documento.\n\n"
                                "Impossibile inviare Email.");
        return false;
    }
    // The end marker goes first; removing the start marker first would shift the text and make b
    // wrong.
    lettera.html.remove(b, fine.size());
    lettera.html.remove(a, inizio.size());
    // The company's address lines only where the template first names them.
    lettera.html = Riempi_lettera_html(lettera.html, valori,
                                       {QStringLiteral("__VDITTAIND"), QStringLiteral("__VDITTALOC"),
                                        QStringLiteral("__VDITTAPIV"), QStringLiteral("__VDITTACFI")});
    return true;
}

QString Nome_pdf_mail_provvigioni(const QString &nomecodi, const QString &tipo, int anno, const QDateTime &momento)
{
    // For code "AG12", kind "PRO" and year 2024, on 5 March 2024 at 14:07:09, the name is
    // AG12_EMAIL_PRO_2024_20240305_140709.PDF. The seconds keep later sendings apart.
    return nomecodi.trimmed() + QStringLiteral("_EMAIL_") + tipo + u'_' +
           QString::number(anno).rightJustified(4, u'0') + u'_' + momento.toString(QStringLiteral("yyyyMMdd")) + u'_' +
           momento.toString(QStringLiteral("HHmmss")) + QStringLiteral(".PDF");
}

net::Messaggio_posta Messaggio_provvigioni(const Impostazioni_posta &account, const Mail_agenti &m,
                                           const QString &destinatario, const Lettera_html &lettera, const QString &pdf,
                                           bool anche_a, bool copia_nascosta)
{
    net::Messaggio_posta msg;
    msg.mittente = account.Email.trimmed();
    msg.nome_mittente = account.Nome.trimmed();
    msg.destinatari << destinatario.trimmed();
    // The switch counts only at exactly 1, and a blank reply address adds no recipient.
    if (m.a_se_stessi == 1 && !account.EmailRisposte.trimmed().isEmpty())
        (copia_nascosta ? msg.nascosti : msg.destinatari) << account.EmailRisposte.trimmed();
    // This address goes among the hidden recipients whatever copia_nascosta says.
    if (anche_a && !account.Invia_anche_a.trimmed().isEmpty())
        msg.nascosti << account.Invia_anche_a.trimmed();
    // The receipt is directed to the sender's own address, already trimmed above.
    if (m.risposta == 1)
        msg.ricevuta = msg.mittente;
    msg.oggetto = m.oggetto;
    msg.testo = QStringLiteral(" ");
    msg.html = lettera.html;
    msg.immagini = lettera.immagini;
    msg.allegati << pdf;
    return msg;
}

} // namespace vorn
