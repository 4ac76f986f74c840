#pragma once
// The two mail accounts of the program (ordinary and certified), loaded
// from MailVorn.ini at start.

#include <QString>

namespace vorn {

struct Impostazioni_posta
{
    QString Server, Account, Password, Email, EmailRisposte, Nome;
    int UseTLS = 0, IPVERSION = 0, SSLMETHOD = 0, SSLMODE = 0, Porta = 25, Autenticazione = 0;
    QString Sessione, Invia_anche_a;
    int Tipo_invio = 0;
};
extern Impostazioni_posta Posta_smtp, Posta_pec;

// Extra certificate authorities the mail trusts (a company server with its
// own authority); empty = the system's only.
extern QString File_certificati_posta;

} // namespace vorn
