#pragma once
// Program-wide state: the work-area folders, the logged user, the current
// company and the flags every module reads. Texts are empty and numbers 0
// until written; folder texts never end with a separator. Only the start-up,
// the main menu, the company choice and the settings forms write them.

#include <QString>
#include <QStringList>

namespace vorn {

// Folders.
extern QString Cartella_programma; // Vorn.ini, UTENTIMA.DBF, CONFIG, CONTROLLI
extern QString Area_dati, Area_comune_1, Area_comune_2, Area_comune_server, Area_ridotta, Area_copie, Area_modelli,
    Area_immagini, Area_ordini, Area_agenti, Area_xmlpdf;
extern QString Area_1; // current company-and-year folder
extern QString Area_2; // current company folder

// Logged user.
extern QString Codice_utente, Nome_utente, Password_utente;
extern int Record_utente;
extern QString Attiva_utente, Attivaa_utente, Attivab_utente, Attivac_utente;
extern int Deposito_utente;
extern QStringList Elenco_utenti; // "CODE|PASSWORD=nn"
extern int Numero_utenti;
extern bool Amministratore;

// Current company and program.
extern QString Revisione_programma, Revisione_archivi;
extern QString Descrizione_deposito_utente;
extern int Modo_scrittura_ditta; // DI_DECIMA: 9 full commit level, 1 re-read after Commit
extern int Anno_lavoro;
extern QString Data_inizio_esercizio, Data_fine_esercizio; // "dd.mm.yyyy"
extern QString Data_inizio_fatture_elettroniche, Data_nuovo_tracciato_xml;
extern QString Ragione_sociale_ditta, Indirizzo_ditta, Cap_citta_ditta;
extern QString Partita_iva_ditta, Codice_fiscale_ditta, Identificativo_fiscale_ditta;

// Flags and settings.
extern bool Chiusura_programma, Uscita_forzata, Invio_email_interrotto, Firma_pad, Apertura_file;
extern QString Margine_alto, Margine_basso, Margine_destro, Margine_sinistro; // mm, decimal comma
extern int Terminale_import;                                                  // 1..5
extern QString Immagine_sfondo, Colore_iniziale_predefinito, Colore_finale_predefinito, Colore_banda_predefinito;

// Folder setting without a trailing separator, trimmed.
QString Cartella_senza_separatore(const QString &cartella);

// The program folder: $VORN_HOME when set, else the executable's folder.
QString Cartella_programma_predefinita();

// Work-area folders of the start-up ini (menu creation, folder settings).
struct Aree_lavoro
{
    QString dati, comune1, comune2, comuneServer, ridotta, copie, modelli, immagini, ordini, agenti, xmlpdf;
};
void Imposta_aree_lavoro(const Aree_lavoro &aree);
// Current company and year folders (menu show, company choice); the folder
// settings clear them with two empty texts.
void Imposta_area_corrente(const QString &area_anno, const QString &area_ditta);

} // namespace vorn
