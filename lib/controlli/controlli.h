#pragma once
// Checks of typed values: dates, the Italian VAT number and fiscal code
// (with the fiscal code computed from a person's data and the duplicate
// search), IBAN, e-mail addresses, EAN-13 check digit, digit-only texts.

#include <QDate>
#include <QString>

namespace vorn {

class Table;

// A partly typed "dd.mm.yyyy" completed with today's date; "" when blank.
QString Completa_data(const QString &testo);
QString Completa_data(const QString &testo, const QDate &oggi);
// A blank mask is valid unless vuota_non_ammessa (then false, no message).
bool Controllo_data(const QString &testo, bool messaggio, bool vuota_non_ammessa);
// A date typed free-hand ("1.3.26", "10.1") in the positions of
// "dd.mm.yyyy" ("01.03.26  ", "10.01.    "); other texts unchanged.
QString Data_in_posizioni(const QString &digitato);
// The typed text of a grid's date cell, completed and checked: a valid
// date becomes "dd.mm.yyyy", a blank one ""; a wrong one is refused with
// "ATTENZIONE !\n\n<typed> non è una data valida" and the text kept.
bool Data_cella_griglia(QString &testo);

// A text beginning with a digit is a VAT number, else a fiscal code; empty is valid.
bool Controllo_piva_cf(const QString &testo, bool messaggi);
QString Calcola_codice_fiscale(const QString &cognome, const QString &nome, const QString &data_nascita,
                               const QString &sesso, const QString &luogo);
// A person's data and the fiscal code given for them.
struct Persona_fisica
{
    QString codice_fiscale; // in/out: may become the computed code
    QString cognome, nome;
    QString data_nascita; // "dd.mm.yyyy"
    QString sesso;        // in/out: cut to its first letter, upper case
    QString luogo;        // the birthplace's code
    QString identita;     // blank: nothing compared
};
// Compares the given code with the computed one and asks what to do when
// they differ; false when the user cancels. Nothing is compared while a
// datum is missing.
bool Conferma_codice_fiscale_calcolato(Persona_fisica &persona);

// Arguments of Controllo_dati_fiscali.
struct Dati_fiscali
{
    int tipo = 0;        // 0 both (saving), 1 VAT number only, 2 fiscal code only
    bool cliente = true; // else a supplier
    bool solo_avviso = false;
    QString partita_iva, codice_fiscale;
    Table *tabella = nullptr;     // CLIENTI or FORNITOR for duplicates, or none
    int ordine = 0;               // its order keyed by VAT number or fiscal code
    int record = 0;               // record being edited, 0 or -1 when new
    bool calcola = false;         // the person's code compared with the computed one first
    Persona_fisica persona;       // in/out, as in Conferma_codice_fiscale_calcolato
    bool salta_controlli = false; // non-resident persons
};
// 0 accepted, 1 VAT-number problem, 2 fiscal-code problem, 3 duplicate.
int Controllo_dati_fiscali(Dati_fiscali &d);

// Empty or a valid IBAN (ISO 13616, 15 to 34 characters; Italian and San
// Marino ones also by their national check letter). Shows one message on a
// refusal.
bool Controllo_iban(const QString &iban);

bool Controllo_email(const QString &indirizzo);
QString Cifra_controllo_ean13(const QString &codice);
bool Controllo_cifre(const QString &testo, bool cifra_non_zero);
// Every Windows-1252 byte of testo inverted, read back as Windows-1252
// (whose 256 bytes all have a character): what an option file written in
// that code page stores is the inverted bytes, lower case included.
QString Inverti_bit_stringa(const QString &testo);

} // namespace vorn
