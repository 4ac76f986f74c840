/*
 * Loads the site and mail settings from an ini file, tests which of the two channels answer, then
 * builds one agent's ZIP and delivers it by FTP or by mail. The settings travel as one plain
 * struct, and two helpers translate it into FTP and SMTP settings at the moment of use. No
 * connection is kept between calls: the check and the delivery each open their own.
 * Verifica_collegamenti_agenti reports the working channels in two flags, while
 * Invia_pacchetto_agente takes one flag to choose the route and does not test it again. The
 * package password comes from a different ini file and is read again for each package.
 */
#include "lib/scambio/trasporto_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/net/ftp_client.h"
#include "platform/net/smtp_invio.h"
#include "platform/table/codepage.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <filesystem>

namespace fs = std::filesystem;

namespace vorn {

namespace {

// The path is built from the current session at each call, so nothing here has to be refreshed
// when the session's folder changes.
fs::path file_comune(const QString &nome)
{
    return fs::path(Sessione_corrente().Area_comune_2.toStdString()) / nome.toStdString();
}

// Vorn.ini is looked up in the program folder, unlike the mail and site settings, which
// file_comune finds in the common area.
fs::path file_programma()
{
    return fs::path(Sessione_corrente().Cartella_programma.toStdString()) / "Vorn.ini";
}

// Both the connection check and the real mail take their settings from here, so a passed test
// speaks for the same host, port and TLS mode that the delivery uses.
net::SmtpSettings smtp_agenti(const Impostazioni_trasporto_agenti &imp)
{
    net::SmtpSettings s;
    s.host = imp.server.trimmed();
    s.port = imp.porta;
    s.user = imp.smtp_account.trimmed();
    s.password = imp.smtp_password;
    // 0 means no authentication, 1 the default one, and every other value SaslLogin. The TLS
    // choice below counts only when autenticazione is exactly 2: with autenticazione 1 and use_tls
    // 2 the mode is still None.
    s.auth = imp.autenticazione == 0   ? net::SmtpAuth::None
             : imp.autenticazione == 1 ? net::SmtpAuth::Default
                                       : net::SmtpAuth::SaslLogin;
    // Every TLS choice runs TLS 1.2 or later (the platform's floor).
    s.tls = imp.autenticazione != 2 ? net::SmtpTls::None
            : imp.use_tls == 1      ? net::SmtpTls::Explicit
            : imp.use_tls == 2      ? net::SmtpTls::Implicit
            : imp.use_tls == 3      ? net::SmtpTls::Require
                                    : net::SmtpTls::None;
    // IPv6 needs both conditions; ipversion 1 with autenticazione 0 or 1 has no effect.
    s.ipv6 = imp.autenticazione == 2 && imp.ipversion == 1;
    s.caFile = imp.ca_file;
    return s;
}

// The package's entries under their full path without the root, as the
// agents' program reads them: every "S_*.*" file directly in the area, then
// S_DATIAG.DBF with the agent's password, written only in a private folder
// on its way in (entered under its name in the area).
bool aggiungi_pacchetto(zip::ZipWriter &zip, const fs::path &area, const Agente_pacchetto &agente,
                        const QTemporaryDir &privata, QString *errore)
{
    // This one name serves three times: to leave a file of that name in the area out of the list,
    // to name the private copy, and to name its entry in the archive.
    const QString datiag = QStringLiteral("S_DATIAG.DBF");
    std::vector<fs::path> file;
    std::error_code ec;
    for (auto it = fs::directory_iterator(area, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // An error on a single file goes to its own code, so an entry that vanishes while the
        // folder is read is skipped instead of ending the loop through ec.
        std::error_code e;
        const QString nome = QString::fromStdString(it->path().filename().string());
        if (it->is_regular_file(e) && zip::maskMatches(QStringLiteral("S_*.*"), nome) &&
            nome.compare(datiag, Qt::CaseInsensitive) != 0)
            file.push_back(it->path());
    }
    // A folder that cannot be read ends the loop just as an empty one does; only ec tells them
    // apart. Refusing here keeps a partial list from becoming a package that looks complete.
    if (ec) {
        if (errore)
            *errore = QString::fromStdString(ec.message());
        return false;
    }
    // A directory iterator gives no defined order; sorting makes the order of the entries
    // repeatable.
    std::sort(file.begin(), file.end());
    zip.setOemNames(true);
    for (const fs::path &f : file)
        if (!zip.addFile(f, zip::entryName(f), errore))
            return false;
    if (!privata.isValid())
        return false;
    // The file is called DBF but holds ini text, because the agents' program looks for it under
    // that name.
    const fs::path dati = fs::path(privata.path().toStdString()) / datiag.toStdString();
    IniFile ini(dati);
    // The trim has to come before the inversion: once inverted, surrounding blanks are no longer
    // blanks and would stay as part of the password.
    ini.writeString(QStringLiteral("Dati"), QStringLiteral("Web"), Inverti_bit_stringa(agente.password.trimmed()));
    // The data are read from the private file, but the entry name is worked out from the area's
    // path, so the entry stands beside the other S_ files. If the save fails, the file is not
    // added at all.
    return ini.save(errore) && zip.addFile(dati, zip::entryName(area / datiag.toStdString()), errore);
}

// Gives the firm's name for the signature of the mail. A table that does not open, or has no
// record, yields an empty string, and the letter then simply ends after its greeting.
QString ragione_ditta()
{
    Tabella ditta(QStringLiteral("DITTA"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&ditta}, {QStringLiteral("DITTA")}, catalogo, false))
        return {};
    ditta.GoTop();
    return ditta.Eof() ? QString() : ditta.GetTrimString("DI_RAGIONE");
}

} // namespace

// The password is tested without a trim because the reading function has already trimmed it. The
// area and url fields are not required here.
bool Impostazioni_trasporto_agenti::ftp_completo() const
{
    return !account.trimmed().isEmpty() && !password.isEmpty() && !host.trimmed().isEmpty() &&
           !agenti.trimmed().isEmpty();
}

// Either the three mail server fields or an Outlook session alone is enough. True therefore does
// not prove that a mail server is set, which is why the connection check looks at the three fields
// again.
bool Impostazioni_trasporto_agenti::email_completo() const
{
    return (!server.trimmed().isEmpty() && !email.trimmed().isEmpty() && !nome.trimmed().isEmpty()) ||
           !sessione.trimmed().isEmpty();
}

net::FtpSettings Ftp_agenti(const Impostazioni_trasporto_agenti &imp, const QString &titolo)
{
    net::FtpSettings s;
    s.host = imp.host.trimmed();
    s.user = imp.account.trimmed();
    s.password = imp.password.trimmed();
    s.passive = imp.ftp_autentica == 0;
    s.tls = net::FtpTls::IfOffered;
    s.caFile = imp.ca_file;
    // The caption is captured by value because the question is kept in the returned settings and
    // may be asked after the caller's string is gone.
    s.confirmPlain = [titolo] {
        return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl server FTP non offre una connessione protetta : "
                                              "utente e password viaggeranno in chiaro.\n\nProseguire ?"),
                               titolo, 292) == Si;
    };
    return s;
}

Impostazioni_trasporto_agenti Leggi_impostazioni_trasporto_agenti()
{
    const IniFile ini(file_comune(QStringLiteral("MailVorn.ini")));
    const QString si = QStringLiteral("Sito"), sm = QStringLiteral("Smtp"), ou = QStringLiteral("Outlook");
    Impostazioni_trasporto_agenti imp;
    imp.account = ini.readString(si, QStringLiteral("Account"));
    // The form passed must match the way this entry is stored: the site's password is read as
    // BitInvertiti, the mail password further down as Chiaro.
    imp.password =
        Leggi_password_salvata(ini.readString(si, QStringLiteral("Password")), Forma_password::BitInvertiti).trimmed();
    imp.host = ini.readString(si, QStringLiteral("Host"));
    imp.agenti = ini.readString(si, QStringLiteral("Agenti"));
    imp.area = ini.readString(si, QStringLiteral("Area"));
    imp.url = ini.readString(si, QStringLiteral("Url"));
    imp.ftp_autentica = ini.readInteger(si, QStringLiteral("FTPautentica"), 0);
    imp.server = ini.readString(sm, QStringLiteral("Server"));
    imp.porta = ini.readInteger(sm, QStringLiteral("Porta"), 25);
    imp.smtp_account = ini.readString(sm, QStringLiteral("Account"));
    imp.smtp_password = Leggi_password_salvata(ini.readString(sm, QStringLiteral("Password")), Forma_password::Chiaro);
    imp.autenticazione = ini.readInteger(sm, QStringLiteral("Autenticazione"), 0);
    imp.use_tls = ini.readInteger(sm, QStringLiteral("UseTLS"), 0);
    imp.ipversion = ini.readInteger(sm, QStringLiteral("IPVERSION"), 0);
    imp.email = ini.readString(sm, QStringLiteral("Email"));
    imp.nome = ini.readString(sm, QStringLiteral("Nome"));
    // Trimmed here because the connection check uses a bare isEmpty on it: an entry made of blanks
    // would otherwise count as an Outlook session.
    imp.sessione = ini.readString(ou, QStringLiteral("Sessione")).trimmed();
    imp.tipo_invio = ini.readInteger(ou, QStringLiteral("Tipo invio"), 0);
    return imp;
}

// Only the site's section is written. The mail server's account and password never reach the
// agents' program by this route.
bool Scrivi_mailconf_agenti(const Impostazioni_trasporto_agenti &imp, const QString &file, QString *errore)
{
    IniFile ini(fs::path(file.toStdString()));
    const QString si = QStringLiteral("Sito");
    ini.writeString(si, QStringLiteral("Account"), Inverti_bit_stringa(imp.account.trimmed()));
    ini.writeString(si, QStringLiteral("Password"), Inverti_bit_stringa(imp.password.trimmed()));
    ini.writeString(si, QStringLiteral("Host"), Inverti_bit_stringa(imp.host.trimmed()));
    ini.writeString(si, QStringLiteral("Area"), Inverti_bit_stringa(imp.area.trimmed()));
    ini.writeString(si, QStringLiteral("Agenti"), Inverti_bit_stringa(imp.agenti.trimmed()));
    ini.writeInteger(si, QStringLiteral("FTPautentica"), imp.ftp_autentica);
    ini.writeString(si, QStringLiteral("Url"), imp.url);
    return ini.save(errore);
}

void Rimuovi_mailconf_comune()
{
    // The error code overload keeps a failed removal from throwing; a file that is not there is no
    // error at all.
    std::error_code ec;
    fs::remove(file_comune(QStringLiteral("mailconf.zip")), ec);
}

bool Verifica_collegamenti_agenti(const Impostazioni_trasporto_agenti &imp, bool &ftp, bool &email,
                                  Osservatore_pacchetto *osservatore)
{
    // A null osservatore is replaced by this local object, so the calls below need no null test.
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    // Both flags are pure results: whatever the caller had in them is overwritten. They start from
    // the completeness of the settings and the tests below can only lower them. With FTP failing
    // and mail answering, the outcome is ftp false, email true and a return of true.
    ftp = imp.ftp_completo();
    email = imp.email_completo();
    if (!ftp && !email) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati Setup FTP o E-Mail incompleti. Impossibile continuare."));
        return false;
    }
    if (ftp) {
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica collegamento al Server FTP. Attendere ..."));
        // This client gets settings of its own, so consent to a clear text connection given here
        // is not carried over to the later upload.
        net::FtpClient client(Ftp_agenti(imp, QStringLiteral(" Invio Dati ")));
        QString errore;
        if (!client.connect(&errore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile o dati FTP errati."
                                            "\n\nErrore : ") +
                             errore + QStringLiteral("\n\nNon sarà possibile pubblicare i dati via FTP."));
            // A failed FTP test only closes this channel; the function goes on because mail may
            // still work.
            ftp = false;
        }
    }
    // No Outlook on this system: its session falls back to the mail server.
    if (email && !imp.sessione.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\n"
                                        "Impossibile inviare documenti."));
        // The same three fields as in the first half of email_completo. A setup that holds only a
        // session loses the mail channel here; one with a complete mail server keeps it and is
        // tested next.
        email = !imp.server.trimmed().isEmpty() && !imp.email.trimmed().isEmpty() && !imp.nome.trimmed().isEmpty();
    }
    if (email) {
        oss.testo(Osservatore_pacchetto::Stato,
                  QStringLiteral(" Verifica collegamento al Server di Posta. Attendere ..."));
        QString errore;
        switch (net::testSmtp(smtp_agenti(imp), &errore)) {
        case net::SmtpResult::Ok:
            break;
        case net::SmtpResult::NotAuthenticated:
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\n"
                                            "Utente non autenticato.\n\nNon sarà possibile inviare i dati tramite "
                                            "Email."));
            email = false;
            break;
        default:
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile o dati per E-Mail "
                                            "errati.\n\nErrore : ") +
                             errore + QStringLiteral("\n\nNon sarà possibile inviare i dati tramite Email."));
            email = false;
        }
    }
    if (!ftp && !email) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nVerifica impostazioni FTP o Email fallita.\n\n"
                                        "Impossibile continuare."));
        return false;
    }
    return true;
}

QString Password_pacchetto_agenti()
{
    return Leggi_password_salvata(
        IniFile::read(file_programma(), QStringLiteral("Agenti"), QStringLiteral("PasswordPacchetto")),
        Forma_password::Chiaro);
}

// An empty password is written as it is, without passing through Cifra_password_salvata.
void Imposta_password_pacchetto_agenti(const QString &password)
{
    IniFile::write(file_programma(), QStringLiteral("Agenti"), QStringLiteral("PasswordPacchetto"),
                   password.isEmpty() ? QString() : Cifra_password_salvata(password));
}

// Works in two stages, archive then delivery, and gives true only when both succeed. The ZIP is
// not removed afterwards: it stays in cartella_agente.
bool Invia_pacchetto_agente(const Impostazioni_trasporto_agenti &imp, const QString &area,
                            const Agente_pacchetto &agente, const QString &cartella_agente, bool ftp,
                            Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    // Checked before anything is created, so a missing password leaves neither an archive nor an
    // open connection behind.
    const QString password = Password_pacchetto_agenti();
    if (password.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Password dei dati per gli agenti non impostata.\n\n"
                                        "Impostarla nei parametri di posta e FTP."));
        return false;
    }
    // Agent 7 becomes "0007": the local file is 0007.ZIP and the remote one 0007.Zip in the site's
    // agents folder.
    const QString nnnn = Numero_con_zeri(agente.codice, 4);
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Compressione dati in corso ... "));
    const fs::path archivio = fs::path(cartella_agente.toStdString()) / (nnnn + QStringLiteral(".ZIP")).toStdString();
    {
        // The braces end the private folder, which holds the agent's password, before the transfer
        // starts.
        zip::ZipWriter zip;
        QString errore;
        // Remembered apart from the result of close, so that a confirmed abandon counts as failure
        // whatever close returns.
        bool abbandonato = false;
        zip::Progress progresso;
        // Shared by both progress callbacks. It only ever sets annulla to true and leaves it
        // untouched when the user goes on.
        const auto domanda = [&](bool &annulla) {
            if (oss.abbandona(QStringLiteral("Si vuole abbandonare la generazione del file Zip ?"),
                              QStringLiteral(" Invio Dati "))) {
                annulla = true;
                abbandonato = true;
            }
        };
        progresso.onFile = [&](const QString &file, int percento, bool &annulla) {
            oss.misura(percento, 100);
            oss.testo(Osservatore_pacchetto::File, QFileInfo(file).fileName());
            domanda(annulla);
        };
        progresso.onOverall = [&](int percento, bool inizio, bool &annulla) {
            if (inizio)
                oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Generazione file ZIP in corso ..."));
            oss.misura_totale(percento, 100);
            domanda(annulla);
        };
        // Entries are read from their files when the archive is closed.
        const QTemporaryDir privata;
        if (!zip.create(archivio, &errore))
            return false;
        // ZIP encryption works on bytes, so the code page is part of the password: "è" is the
        // single byte E8 in Cp1252 but C3 A8 in UTF-8, and the two would give different keys.
        zip.setPassword(encodeCodePage(CodePage::Cp1252, password));
        if (!aggiungi_pacchetto(zip, fs::path(area.toStdString()), agente, privata, &errore))
            return false;
        // The compression happens in this call, so the progress callbacks and the question about
        // abandoning run here, and the private folder must still exist.
        if (!zip.close(progresso, nullptr, &errore) || abbandonato)
            return false;
    }
    oss.testo(Osservatore_pacchetto::Invio, QStringLiteral("Invio dati in corso ..."));
    oss.misura_totale(0, 100);
    oss.testo(Osservatore_pacchetto::Stato, QString());
    const QString locale = QString::fromStdString(archivio.string());
    if (ftp) {
        net::FtpSettings impostazioni = Ftp_agenti(imp, QStringLiteral(" Invio Dati "));
        // Set on this copy of the settings only. The observer is captured by reference, which
        // holds because it outlives the client declared after it.
        impostazioni.onBytes = [&oss](qint64 fatto, qint64 totale) { oss.misura_totale(fatto, totale); };
        net::FtpClient client(impostazioni);
        const QString cartella = imp.agenti.trimmed();
        QString errore;
        // The package goes first and mailconf.zip follows only if it arrived. A false result can
        // therefore also mean that the ZIP is on the site and only the second upload failed.
        bool ok = client.upload(locale, cartella + QLatin1Char('/') + nnnn + QStringLiteral(".Zip"), &errore);
        // The site's settings for the agents' program, made for this upload
        // only: the site's account never stays in a shared folder.
        QTemporaryDir privata;
        const QString mailconf = privata.path() + QStringLiteral("/mailconf.zip");
        if (ok)
            ok = privata.isValid() && Scrivi_mailconf_agenti(imp, mailconf, &errore) &&
                 client.upload(mailconf, cartella + QStringLiteral("/mailconf.zip"), &errore);
        // Done on success and failure alike, and before the message, so the session is not held
        // open while the user reads it.
        client.disconnect();
        oss.misura_totale(0, 100);
        if (!ok) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Errore nella pubblicazione del file.\n\nErrore : ") + errore);
            return false;
        }
        return true;
    }
    // The mail route carries the agent's ZIP alone; mailconf.zip is delivered only by FTP.
    net::Messaggio_posta m;
    m.mittente = imp.email.trimmed();
    m.nome_mittente = imp.nome.trimmed();
    m.destinatari = {agente.email.trimmed()};
    m.oggetto = QStringLiteral("Dati per Ordini Agente");
    m.testo = QStringLiteral("Salve ") + agente.ragione.trimmed() +
              QStringLiteral(",\n\ninvio i dati aggiornati per la Gestione Ordini.\n\nDistinti Saluti\n") +
              ragione_ditta();
    m.allegati = {locale};
    QString errore;
    if (net::sendSmtp(smtp_agenti(imp), m, &errore) != net::SmtpResult::Ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Errore nell' invio Email del file.\n\nErrore : ") + errore);
        return false;
    }
    return true;
}

} // namespace vorn
