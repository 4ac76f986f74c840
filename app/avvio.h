#pragma once
// Start-up settings: the two layers of Vorn.ini, the margins, the window
// options, the current work area of the workstation, the company data, the
// data revision and the installation secrets.

#include <QString>

#include <string>

namespace vorn {

class Tabella;
struct Sessione;

// Window options of the start-up ini in force.
extern bool Opzione_topmost, Opzione_setposwin, Opzione_listinicv;

// Trimmed, one trailing separator dropped (only one).
QString Normalizza_cartella(const QString &valore);

// The eleven area keys of section Vornwin, in the order of the settings form.
struct Chiave_area
{
    const char *chiave;
    const char *etichetta;
    const char *campo; // field of the settings form
    QString Sessione::*cartella;
};
const Chiave_area *Chiavi_aree(); // 11 entries

// Effective work-area settings from <program folder>/Vorn.ini and the local
// layer in AREA COMUNE 2 (also the Check flag and the window options).
// False with the message text when the per-user local folder cannot be made.
bool Leggi_impostazioni_avvio(QString *errore);
// The local-folder rule alone (AREA COMUNE SERVER + user code).
bool Applica_area_locale(QString *errore);

// Margins from <Area_comune_2>/Margini.ini with their defaults.
void Leggi_margini();

// Current work area from <Area_comune_2>/DITTAMAG.INI.
void Leggi_area_corrente();
bool Scrivi_area_corrente(const QString &area1, const QString &area2);

// Company globals from DITTA positioned on its record; returns the texts of
// the three status panels, the status hint and the window caption. The
// panels and hint show the fields as stored, or trimmed after a save in the
// archive browser's record editor.
struct Testi_ditta
{
    QString pannelli[3];
    QString suggerimento;
    QString titolo;
};
Testi_ditta Carica_dati_ditta(Tabella &ditta, bool campi_rifilati = false);
QString Titolo_senza_ditta();

// REVISIONE of <area>/RevVorn.ini, trimmed ("" when missing).
QString Leggi_revisione(const QString &area);
// First four characters of the two revisions differ.
bool Revisione_diversa();
QString Messaggio_revisione();

// Installation secrets (protected in the program folder). The built-in
// administrator's password in its stored form, for Verifica_password (a hash,
// never the password itself).
std::string Password_tabella_utenti();
// Closes the open users table; one found in clear (left so by the service
// function) or encrypted the older way is encrypted again with that password.
void Chiudi_tabella_utenti(Tabella &utenti);
QString Password_accesso_amministratore();
// Fills the settings the password prompts need, after the login.
void Prepara_impostazioni_password();

// The collation goes to the table engine before any table is opened.
bool Imposta_collazione();

// The program's tables and their fields (the built-in schema) go to the
// opening through the catalogue, which then refuses a table that lacks a
// field the program reads. False with the reason when the built-in copy
// cannot be read.
bool Registra_schema_programma(QString *errore);

} // namespace vorn
