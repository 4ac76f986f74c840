/*
 * Defines the program-wide variables and the functions that fill the folder ones. Both setters
 * pass each text through Cartella_senza_separatore, so code that joins a file name can put its own
 * "/" in between, and an empty text means that the area is not set. The two setters work on
 * separate groups: the folders of the ini in one, the current year and company in the other, so a
 * change of company leaves the first group as it was.
 */
#include "lib/archivi/globali.h"

#include <QCoreApplication>
#include <QDir>

namespace vorn {

QString Cartella_programma;
QString Area_dati, Area_comune_1, Area_comune_2, Area_comune_server, Area_ridotta, Area_copie, Area_modelli,
    Area_immagini, Area_ordini, Area_agenti, Area_xmlpdf;
QString Area_1, Area_2;

QString Codice_utente, Nome_utente, Password_utente;
int Record_utente = 0;
QString Attiva_utente, Attivaa_utente, Attivab_utente, Attivac_utente;
int Deposito_utente = 0;
QStringList Elenco_utenti;
int Numero_utenti = 0;
bool Amministratore = false;

QString Revisione_programma, Revisione_archivi;
QString Descrizione_deposito_utente;
int Modo_scrittura_ditta = 0;
int Anno_lavoro = 0;
QString Data_inizio_esercizio, Data_fine_esercizio;
QString Data_inizio_fatture_elettroniche, Data_nuovo_tracciato_xml;
QString Ragione_sociale_ditta, Indirizzo_ditta, Cap_citta_ditta;
QString Partita_iva_ditta, Codice_fiscale_ditta, Identificativo_fiscale_ditta;

bool Chiusura_programma = false, Uscita_forzata = false, Invio_email_interrotto = false, Firma_pad = false,
     Apertura_file = false;
QString Margine_alto, Margine_basso, Margine_destro, Margine_sinistro;
int Terminale_import = 1;
QString Immagine_sfondo, Colore_iniziale_predefinito, Colore_finale_predefinito, Colore_banda_predefinito;

QString Cartella_senza_separatore(const QString &cartella)
{
    // Every trailing separator goes: "/dati//" ends as "/dati". The size test stops at "/", the
    // colon test at "C:\", and a text of spaces comes out empty.
    QString c = cartella.trimmed();
    // A root ("/" or "C:\") keeps its only separator.
    while (c.size() > 1 && (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) &&
           !(c.size() == 3 && c.at(1) == QLatin1Char(':')))
        c.chop(1);
    return c;
}

QString Cartella_programma_predefinita()
{
    // A value made only of spaces counts as not set. The fallback asks Qt for the executable's
    // folder, which needs the application object to exist already.
    const QString home = qEnvironmentVariable("VORN_HOME");
    if (!home.trimmed().isEmpty())
        return Cartella_senza_separatore(home);
    return Cartella_senza_separatore(QCoreApplication::applicationDirPath());
}

void Imposta_aree_lavoro(const Aree_lavoro &a)
{
    // All eleven folders are replaced at each call, so a member left empty in a clears its area.
    Area_dati = Cartella_senza_separatore(a.dati);
    Area_comune_1 = Cartella_senza_separatore(a.comune1);
    Area_comune_2 = Cartella_senza_separatore(a.comune2);
    Area_comune_server = Cartella_senza_separatore(a.comuneServer);
    Area_ridotta = Cartella_senza_separatore(a.ridotta);
    Area_copie = Cartella_senza_separatore(a.copie);
    Area_modelli = Cartella_senza_separatore(a.modelli);
    Area_immagini = Cartella_senza_separatore(a.immagini);
    Area_ordini = Cartella_senza_separatore(a.ordini);
    Area_agenti = Cartella_senza_separatore(a.agenti);
    Area_xmlpdf = Cartella_senza_separatore(a.xmlpdf);
}

void Imposta_area_corrente(const QString &area_anno, const QString &area_ditta)
{
    Area_1 = Cartella_senza_separatore(area_anno);
    Area_2 = Cartella_senza_separatore(area_ditta);
}

} // namespace vorn
