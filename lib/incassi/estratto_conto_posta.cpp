/*
 * Keeps the mail texts of a statement of account in an ini file and turns them into the message
 * that carries the statement's PDF. The file is written once with built-in defaults, then read
 * into Mail_estratto, where the same defaults stand in for absent keys. From there the fifteen
 * lines have their company placeholders replaced, are joined into the body and go into a message
 * whose addresses are checked first. Sending is handed to the mail layer, with the caller's stop
 * and progress callbacks passed along. The company data and the program folder come from the
 * current session.
 */
#include "lib/incassi/estratto_conto_posta.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/incassi/estratto_conto.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {

const QString kSezione_mail = QStringLiteral("Mail");

// Default text of one body line; n counts from 1 to 15 like the "Riga n" keys, so n = 9 gives
// "_VDITTARAG". A value outside that range would read past the array.
QString rigaEstratto(int n)
{
    static const char *const kRighe[15] = {"",
                                           "Estratto Conto.",
                                           "",
                                           "Vi preghiamo di controllare l'esattezza dei dati riportati e",
                                           "di provvedere al pagamento dell'eventuale saldo.",
                                           "",
                                           "Cordiali Saluti.",
                                           "",
                                           "_VDITTARAG",
                                           "_VDITTAIND",
                                           "_VDITTALOC",
                                           "_VDITTAPICF",
                                           "",
                                           "",
                                           ""};
    return QString::fromUtf8(kRighe[n - 1]);
}

const QString kOggetto_estratto = QStringLiteral("Estratto Conto");
const QString kCortese_estratto = QStringLiteral("Alla cortese attenzione di");

} // namespace

QString File_mail_estratto()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MailECVorn.ini"));
}

void Crea_mail_estratto()
{
    const QString file = File_mail_estratto();
    // An existing file is left as it is, so texts edited by the user survive.
    if (QFileInfo::exists(file))
        return;
    IniFile ini;
    ini.writeString(kSezione_mail, QStringLiteral("Oggetto"), kOggetto_estratto);
    ini.writeInteger(kSezione_mail, QStringLiteral("Risposta"), 1);
    ini.writeInteger(kSezione_mail, QStringLiteral("Invio a se stessi"), 0);
    ini.writeString(kSezione_mail, QStringLiteral("Cortese"), kCortese_estratto);
    ini.writeInteger(kSezione_mail, QStringLiteral("Certificata"), 0);
    for (int i = 1; i <= 15; ++i)
        ini.writeString(kSezione_mail, QStringLiteral("Riga %1").arg(i), rigaEstratto(i));
    ini.saveAs(file.toStdString()); // a folder without write permission keeps the defaults
}

bool Leggi_mail_estratto(Mail_estratto &m)
{
    const QString file = File_mail_estratto();
    IniFile ini;
    // On failure m is left untouched, so the caller keeps whatever it held before.
    if (!QFileInfo(file).isFile() || !ini.load(file.toStdString()))
        return false;
    m.oggetto = ini.readString(kSezione_mail, QStringLiteral("Oggetto"), kOggetto_estratto);
    m.risposta = ini.readInteger(kSezione_mail, QStringLiteral("Risposta"), 1);
    m.a_se_stessi = ini.readInteger(kSezione_mail, QStringLiteral("Invio a se stessi"), 0);
    m.cortese = ini.readString(kSezione_mail, QStringLiteral("Cortese"), kCortese_estratto);
    m.certificata = ini.readInteger(kSezione_mail, QStringLiteral("Certificata"), 0);
    // Cleared first, so that reading twice into the same m still gives fifteen lines and not
    // thirty.
    m.righe.clear();
    for (int i = 1; i <= 15; ++i)
        m.righe << ini.readString(kSezione_mail, QStringLiteral("Riga %1").arg(i), rigaEstratto(i));
    return true;
}

QStringList Righe_mail_estratto(const Mail_estratto &m)
{
    const Sessione &s = Sessione_corrente();
    // The pairs are applied in this order to each line, and a line may hold several of them. No
    // placeholder is the beginning of another, so a replacement cannot cut a longer name short.
    const std::pair<QString, QString> segnaposti[] = {
        {QStringLiteral("_VDITTARAG"), s.Ragione_sociale_ditta},
        {QStringLiteral("_VDITTAIND"), s.Indirizzo_ditta},
        {QStringLiteral("_VDITTALOC"), s.Cap_citta_ditta},
        {QStringLiteral("_VDITTAPICF"), s.Partita_iva_ditta + QLatin1Char(' ') + s.Codice_fiscale_ditta},
        {QStringLiteral("_VDITTAPAR"), s.Partita_iva_ditta},
        {QStringLiteral("_VDITTACOD"), s.Codice_fiscale_ditta}};
    QStringList righe;
    for (int i = 0; i < 15; ++i) {
        // value() gives an empty string past the end of the list, so a shorter m.righe still
        // yields fifteen lines.
        QString r = m.righe.value(i);
        for (const auto &[segnaposto, valore] : segnaposti)
            r.replace(segnaposto, valore);
        righe << r;
    }
    return righe;
}

QString Testo_mail_estratto(const Mail_estratto &m, const QString &cortese)
{
    QStringList righe = Righe_mail_estratto(m);
    // With the words "Alla cortese attenzione di" and the person "Rossi" the body gains a
    // sixteenth line in front; if either is blank there is no such line.
    if (!m.cortese.trimmed().isEmpty() && !cortese.trimmed().isEmpty())
        righe.prepend(m.cortese.trimmed() + QLatin1Char(' ') + cortese.trimmed());
    return righe.join(QStringLiteral("\r\n"));
}

net::Messaggio_posta Messaggio_estratto(const Mail_estratto &m, const Impostazioni_posta &account,
                                        const QString &destinatario, const QString &cortese, const QString &pdf,
                                        QString &indirizzo_errato)
{
    indirizzo_errato.clear();
    net::Messaggio_posta msg;
    msg.mittente = account.Email.trimmed();
    msg.nome_mittente = account.Nome.trimmed();
    msg.destinatari << destinatario.trimmed();
    if (m.a_se_stessi == 1 && !account.EmailRisposte.trimmed().isEmpty())
        msg.destinatari << account.EmailRisposte.trimmed();
    // The sender is checked together with the recipients, and the first refused address ends the
    // work with an empty message.
    QStringList indirizzi = msg.destinatari;
    indirizzi << msg.mittente;
    for (const QString &a : indirizzi)
        if (!Email_estratto_valida(a)) {
            indirizzo_errato = a;
            return {};
        }
    if (m.risposta == 1)
        msg.ricevuta = msg.mittente;
    msg.oggetto = m.oggetto;
    QString testo = Testo_mail_estratto(m, cortese);
    // A body without any text still carries the attachment.
    msg.testo = testo.trimmed().isEmpty() ? QStringLiteral(".") : testo;
    msg.allegati << pdf;
    return msg;
}

net::SmtpResult Invia_messaggio_estratto(const Impostazioni_posta &account, const net::Messaggio_posta &messaggio,
                                         const Invio_estratto &invio, QString &errore)
{
    Invio_posta i;
    i.abbandona = invio.abbandona;
    if (invio.avanzamento)
        i.avanzamento = [&invio](long long inviati, long long totale) {
            // A total of 0 or less means that no size was announced, so the expected size is
            // passed on instead: 500 bytes sent with totale 0 and previsto 2000 is reported as 500
            // of 2000. The lambda holds invio by reference, so invio must live as long as the
            // transfer.
            invio.avanzamento(inviati, totale > 0 ? totale : invio.previsto);
        };
    return Invia_posta(account, messaggio, i, errore);
}

} // namespace vorn
