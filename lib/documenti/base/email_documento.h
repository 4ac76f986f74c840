#pragma once
// Mailing a document from any document form: one message to up to ten
// addresses with the document file or a list of files, over the ordinary or
// the certified account, with the subject and body lines of the kind's
// settings file (created with defaults) or its HTML letter template.

#include "lib/posta/posta.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;
struct Impostazioni_posta;

// Channels: 1 e-mail, 2 certified e-mail, 3 certified e-mail to the
// exchange system (bare message), 4 e-mail with attachment.
struct Email_documento
{
    QStringList indirizzi; // up to ten; empty ones are skipped
    QString cortese;       // the person the courtesy line addresses
    QString file;          // the document file, or "" for the list below
    QStringList allegati;
    QString impostazioni; // settings name ("MAILFATTURE": MAILFATTURE.INI)
    QString modello;      // template name ("FATTURA EMAIL": FATTURA EMAIL.htm)
    QString tipo;         // kind letter for "_VTIPODOC"
    QString numero;       // document-number text for "_VNUMFAT"
    int canale = 1;
    Tabella *clienti = nullptr; // for the template's customer placeholders
    uint32_t record_cliente = 0;
    Avanzamento *avanzamento = nullptr;
    bool conferma = true;
    bool modo_dati = false; // invoice-data mail
    QString oggetto;        // replaces the settings' subject when given
    // Set: the message is handed to it for the user to send (a draft in
    // the mail program) instead of going to the server; its result is the
    // routine's.
    std::function<bool(const net::Messaggio_posta &)> bozza;
};

// True when the message was handed to the mail server, or shown for the
// user to send (bozza, or an account with Tipo_invio 1).
bool Invia_email_documento(const Email_documento &e);

} // namespace vorn
