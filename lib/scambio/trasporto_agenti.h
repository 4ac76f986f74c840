#pragma once
// The agents' packages on their way: the transport settings of
// MailVorn.ini, the mailconf.zip handed to the agents' program, the check
// of the FTP and mail channels, and the archive of one agent made and sent.
//
// The package password is an installation setting kept in protected form
// (Vorn.ini, [Agenti] PasswordPacchetto); the agents' program opens the
// archives with the same password. The archives use the traditional ZIP
// encryption that program reads: it keeps casual eyes out, it is no
// protection against a determined reader.
// FTP runs over explicit TLS whenever the server offers it; a server that
// does not is used only after the user agreed to send the credentials in
// clear.

#include "lib/scambio/pacchetto_agenti.h"
#include "platform/net/ftp_client.h"

#include <QString>

namespace vorn {

struct Impostazioni_trasporto_agenti
{
    // [Sito]
    QString account, password, host, agenti, area, url;
    int ftp_autentica = 0; // 0 passive, else active
    // [Smtp]
    QString server;
    int porta = 25;
    QString smtp_account, smtp_password;
    int autenticazione = 0, use_tls = 0, ipversion = 0;
    QString email, nome;
    // [Outlook]
    QString sessione;
    int tipo_invio = 0;
    // Certificate authorities trusted besides the system's (tests).
    QString ca_file;

    bool ftp_completo() const;
    bool email_completo() const;
};

// The FTP session of the site: TLS when offered, clear text only after the
// question (caption titolo).
net::FtpSettings Ftp_agenti(const Impostazioni_trasporto_agenti &imp, const QString &titolo);

// From MailVorn.ini in Area_comune_2 (passwords from their protected form).
Impostazioni_trasporto_agenti Leggi_impostazioni_trasporto_agenti();
// mailconf.zip for the agents' program: despite its name an ini text whose
// [Sito] has Account, Password, Host, Area and Agenti bit-inverted byte by
// byte, FTPautentica and Url as read; other content of file stays. Made at
// each upload in a private folder: the site's account never stays in a
// shared one.
bool Scrivi_mailconf_agenti(const Impostazioni_trasporto_agenti &imp, const QString &file, QString *errore = nullptr);
// Deletes a mailconf.zip of the site left in clear in Area_comune_2.
void Rimuovi_mailconf_comune();

// The connection check: which channels work, with the messages of each
// failure; false (after its message) when neither does.
bool Verifica_collegamenti_agenti(const Impostazioni_trasporto_agenti &imp, bool &ftp, bool &email,
                                  Osservatore_pacchetto *osservatore = nullptr);

QString Password_pacchetto_agenti();
void Imposta_password_pacchetto_agenti(const QString &password);

// Makes cartella_agente/NNNN.ZIP under the package password, its entries
// under their full path without the root, in the OEM code page: the area's
// "S_*.*" files and S_DATIAG.DBF ([Dati] Web = the agent's password
// bit-inverted), which is entered under its name in the area but never
// written there.
// Sends it by FTP (to Agenti/NNNN.Zip, then mailconf.zip) or by mail to the
// agent's address. False after a message.
bool Invia_pacchetto_agente(const Impostazioni_trasporto_agenti &imp, const QString &area,
                            const Agente_pacchetto &agente, const QString &cartella_agente, bool ftp,
                            Osservatore_pacchetto *osservatore = nullptr);

} // namespace vorn
