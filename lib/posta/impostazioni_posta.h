#pragma once
// The mail accounts of MailVorn.ini in Area_comune_2: the ordinary one
// ("Smtp" with "Outlook") and the certified one ("Cert" with
// "Outlook_CERT"). The password is held only in memory.

#include "lib/archivi/sessione.h"

namespace vorn {

QString File_impostazioni_posta(); // <Area_comune_2>/MailVorn.ini
// Reads one account; every value empty (port 25) without the file.
Impostazioni_posta Leggi_impostazioni_posta(bool certificata);
QString Sezione_posta(bool certificata);
QString Sezione_outlook(bool certificata);
// The ordinary account as the file holds it now, the one loaded at start
// when there is no file.
Impostazioni_posta Leggi_posta_attuale();
// The account can send: server, sender and name, or the mail program's
// account.
bool Posta_configurata(const Impostazioni_posta &account);

} // namespace vorn
