#pragma once
// Administrator password and credential prompts, and the protected form in
// which every password kept in an ini file is stored.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

class QByteArray;

namespace vorn {

// Installation settings and login state the prompts need. The start-up
// code fills it after the login; nothing here is built into the program.
// The passwords are in their stored form for Verifica_password: a hash
// (Impronta_password), or a clear value of an older installation. Mpa.ini
// keeps the administrator's own passwords hashed too.
struct Impostazioni_password
{
    std::filesystem::path cartellaProgramma; // holds Mpa.ini
    QString codiceUtente;                    // logged user ("ADMIN" for the built-in administrator)
    QString passwordAmministratoreIniziale;  // initial Password of Mpa.ini
    QString passwordSecondoLivelloIniziale;  // initial PswZZZ of Mpa.ini
    QString codiceServizioSql;               // mode 5
    QString codiceServizioUtenti;            // mode 6
    QString passwordAccessoAmministratore;   // login password of the built-in administrator
    QStringList elencoUtenti;                // "CODE|PASSWORD=recno"
};
Impostazioni_password &Impostazioni_password_correnti();

// Modes of the administrator dialog.
enum : int { PSW_AMMINISTRATORE = 0, PSW_SECONDO_LIVELLO = 1, PSW_SERVIZIO_SQL = 5, PSW_SERVIZIO_UTENTI = 6 };

bool Richiesta_password_amministratore(const QString &titolo, const QString &messaggio, int modo,
                                       const QString &valore_atteso);
// User mode (empty agent password): true when a user was confirmed, with his
// record number (-1 built-in administrator). Agent mode: true when the typed
// password is the agent's; operatore is 0.
bool Conferma_credenziali(int &operatore, const QString &nome_agente, const QString &password_agente);
// Agent mode with the check left to the caller (the stored password stays
// protected): true when verifica accepted the typed password.
bool Conferma_password_agente(const QString &nome_agente, const std::function<bool(const QString &)> &verifica);
void Codice_utente_da_indice(int operatore, QString &codice);

// Earlier forms in which a key was stored before the protected one.
enum class Forma_password { Chiaro, BitInvertiti };

// Protected form, printable, ready to be written as an ini value ("" when
// the installation has no key: see Verifica_chiave_password).
QString Cifra_password_salvata(const QString &testo);
// The password back from its protected or earlier form ("" when a
// protected value does not decrypt with this installation's key).
QString Leggi_password_salvata(const QString &valore, Forma_password forma_precedente);
bool Password_in_forma_protetta(const QString &valore);
// True when digitata is the password valore keeps, compared in protected
// form: the stored password is never turned back into clear text.
bool Password_salvata_corrisponde(const QString &valore, const QString &digitata, Forma_password forma_precedente);

// Installation key of the protected form: set explicitly (tests), or read
// from (created in) the key file VORN.KEY of the program folder (the password
// settings', else the session's) at first use for that folder. An empty
// chiave goes back to the key file, read anew.
void Imposta_chiave_password(const QByteArray &chiave);
// The key at hand: false with the message for the user when the key file
// cannot be read, cannot be created or is damaged. Nothing is then sealed
// or opened, and the program does not start.
bool Verifica_chiave_password(QString *errore);

} // namespace vorn
