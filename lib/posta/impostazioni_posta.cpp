/*
 * Reads a mail account from two sections of one ini file, server data from one and the mail
 * program's data from the other, and tells whether it is complete enough to send. The same flag
 * must choose both section names, or the two halves would belong to different accounts. Nothing is
 * cached, so each read sees the file as it is now.
 */
#include "lib/posta/impostazioni_posta.h"

#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

QString File_impostazioni_posta()
{
    return QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini"));
}

QString Sezione_posta(bool c)
{
    return c ? QStringLiteral("Cert") : QStringLiteral("Smtp");
}

QString Sezione_outlook(bool c)
{
    return c ? QStringLiteral("Outlook_CERT") : QStringLiteral("Outlook");
}

Impostazioni_posta Leggi_impostazioni_posta(bool c)
{
    Impostazioni_posta p;
    // Without a local folder there are no accounts (never the working folder).
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty())
        return p;
    const IniFile ini(std::filesystem::path(File_impostazioni_posta().toStdString()));
    const QString s = Sezione_posta(c), o = Sezione_outlook(c);
    p.Server = ini.readString(s, QStringLiteral("Server"));
    p.Account = ini.readString(s, QStringLiteral("Account"));
    p.Password = Leggi_password_salvata(ini.readString(s, QStringLiteral("Password")), Forma_password::Chiaro);
    p.Email = ini.readString(s, QStringLiteral("Email"));
    p.EmailRisposte = ini.readString(s, QStringLiteral("EmailRisposte"));
    p.Nome = ini.readString(s, QStringLiteral("Nome"));
    p.UseTLS = ini.readInteger(s, QStringLiteral("UseTLS"), 0);
    p.IPVERSION = ini.readInteger(s, QStringLiteral("IPVERSION"), 0);
    p.SSLMETHOD = ini.readInteger(s, QStringLiteral("SSLMETHOD"), 0);
    p.SSLMODE = ini.readInteger(s, QStringLiteral("SSLMODE"), 0);
    bool ok = false;
    // The port is read as text so that a blank or "abc" falls back to 25, while " 587 " is trimmed
    // and accepted.
    p.Porta = ini.readString(s, QStringLiteral("Porta"), QStringLiteral("25")).trimmed().toInt(&ok);
    if (!ok)
        p.Porta = 25;
    p.Autenticazione = ini.readInteger(s, QStringLiteral("Autenticazione"), 0);
    p.Sessione = ini.readString(o, QStringLiteral("Sessione")).trimmed();
    p.Invia_anche_a = ini.readString(o, QStringLiteral("Invia anche a")).trimmed();
    p.Tipo_invio = ini.readInteger(o, QStringLiteral("Tipo invio"), 0);
    return p;
}

Impostazioni_posta Leggi_posta_attuale()
{
    // The existence of the file decides, not its content: a file with empty values still wins over
    // the account in the session.
    return QFileInfo::exists(File_impostazioni_posta()) ? Leggi_impostazioni_posta(false)
                                                        : Sessione_corrente().Posta_smtp;
}

bool Posta_configurata(const Impostazioni_posta &p)
{
    // A server and sender without a name are not enough, but a Sessione alone is, even with every
    // server value blank.
    return (!p.Server.trimmed().isEmpty() && !p.Email.trimmed().isEmpty() && !p.Nome.trimmed().isEmpty()) ||
           !p.Sessione.trimmed().isEmpty();
}

} // namespace vorn
