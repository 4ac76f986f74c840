#pragma once
// The session: the state of one run of the program that every module reads
// (the work-area folders, the logged user and rights, the current company
// and year, the write mode, the options read at start-up). The program's
// main owns one and puts it in use; code reaches it through
// Sessione_corrente() or receives it. Texts are empty and numbers 0 until
// written; folder texts never end with a separator. Only the start-up, the
// main menu, the company choice and the settings forms write it.

#include <QString>
#include <QStringList>

namespace vorn {

// Work-area folders of the start-up ini (menu creation, folder settings).
struct Aree_lavoro
{
    QString dati, comune1, comune2, comuneServer, ridotta, copie, modelli, immagini, ordini, agenti, xmlpdf;
};

// One of the program's two mail accounts (ordinary and certified), loaded
// from MailVorn.ini at start.
struct Impostazioni_posta
{
    QString Server, Account, Password, Email, EmailRisposte, Nome;
    int UseTLS = 0, IPVERSION = 0, SSLMETHOD = 0, SSLMODE = 0, Porta = 25, Autenticazione = 0;
    QString Sessione, Invia_anche_a;
    int Tipo_invio = 0;

    bool operator==(const Impostazioni_posta &) const = default;
};

struct Sessione
{
    // Folders.
    QString Cartella_programma; // Vorn.ini, UTENTIMA.DBF, CONFIG, CONTROLLI
    QString Area_dati, Area_comune_1, Area_comune_2, Area_comune_server, Area_ridotta, Area_copie, Area_modelli,
        Area_immagini, Area_ordini, Area_agenti, Area_xmlpdf;
    QString Area_1; // current company-and-year folder
    QString Area_2; // current company folder

    // Logged user and rights.
    QString Codice_utente, Nome_utente, Password_utente;
    int Record_utente = 0;
    QString Attiva_utente, Attivaa_utente, Attivab_utente, Attivac_utente; // menu items granted
    int Deposito_utente = 0;
    QString Descrizione_deposito_utente;
    QStringList Elenco_utenti; // "CODE|PASSWORD=nn"
    int Numero_utenti = 0;
    bool Amministratore = false;

    // Program and archive revisions.
    QString Revisione_programma, Revisione_archivi;

    // Current company and year.
    int Anno_lavoro = 0;
    QString Data_inizio_esercizio, Data_fine_esercizio; // "dd.mm.yyyy"
    QString Data_inizio_fatture_elettroniche, Data_nuovo_tracciato_xml;
    QString Ragione_sociale_ditta, Indirizzo_ditta, Cap_citta_ditta;
    QString Partita_iva_ditta, Codice_fiscale_ditta, Identificativo_fiscale_ditta;

    // Write mode of the company (DI_DECIMA): 9 full commit level, 1 re-read
    // after Commit.
    int Modo_scrittura_ditta = 0;

    // Options and flags.
    bool Chiusura_programma = false, Uscita_forzata = false, Invio_email_interrotto = false, Firma_pad = false,
         Apertura_file = false;
    QString Margine_alto, Margine_basso, Margine_destro, Margine_sinistro; // mm, decimal comma
    int Terminale_import = 1;                                              // 1..5
    QString Immagine_sfondo, Colore_iniziale_predefinito, Colore_finale_predefinito, Colore_banda_predefinito;

    // Mail accounts, and extra certificate authorities the mail trusts (a
    // company server with its own authority; empty = the system's only).
    Impostazioni_posta Posta_smtp, Posta_pec;
    QString File_certificati_posta;

    // The work-area folders (menu creation, folder settings), each without
    // its trailing separator.
    void Imposta_aree_lavoro(const Aree_lavoro &aree);
    // Current company and year folders (menu show, company choice); the
    // folder settings clear them with two empty texts.
    void Imposta_area_corrente(const QString &area_anno, const QString &area_ditta);

    bool operator==(const Sessione &) const = default;
};

// The session in use. Reaching it while none is in use is a programming
// mistake: the program stops with a message.
Sessione &Sessione_corrente();
// True while a session is in use (code that may run before main's).
bool Sessione_in_corso();

// Puts a session in use for the life of the object (the program's in main,
// a test's in its fixture); the one in use before comes back after, even
// when two of them end in another order than they began.
class Sessione_in_uso
{
public:
    explicit Sessione_in_uso(Sessione &sessione);
    ~Sessione_in_uso();
    Sessione_in_uso(const Sessione_in_uso &) = delete;
    Sessione_in_uso &operator=(const Sessione_in_uso &) = delete;

private:
    Sessione *m_sessione;
};

// Folder setting without a trailing separator, trimmed.
QString Cartella_senza_separatore(const QString &cartella);

// The program folder: $VORN_HOME when set, else the executable's folder.
QString Cartella_programma_predefinita();

} // namespace vorn
