#pragma once
// The sell-out extract for the brewery: its options (SSARTAFA.INI), the
// file's checked name and its records, header "H", one body "B" of 36
// fields per row (own or competing article) and footer "F", each field
// followed by "|", CR LF after every record, Windows code page.
// Widget-free; the SQL that makes the rows is the form's.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace vorn {

class Catena_sql;
class File_separato;
class SqlRowSet;

struct Opzioni_sellout
{
    bool attivo = false; // the file exists, ATTIVA 1, AREAFILE an existing folder, both codes given
    QString area_file, status_per, status_con;
    // The invoice lines summed while read (SOMME_SELLOUT), else grouped by
    // the one statement over the work tables.
    bool somme_in_lettura = true;
};
// Reads section DATI of the option file.
Opzioni_sellout Leggi_opzioni_sellout(const QString &file_ini);

// "WHS_" + the VAT number cut or padded with blanks to 11 + "_" + yyyymmdd
// + "_" + hhmmss + ".txt"; in the VAT part anything but letters, digits and
// blanks becomes "_", so data never names another folder.
QString Nome_file_sellout(const QString &partita_iva, const QDate &data, const QTime &ora);

// A customer as its record gives it.
struct Cliente_sellout
{
    int mmcc = 0, ssss = 0;
    QString rag_soc, de_agg1, de_agg2, indirizzo, cap, localita, provincia, partita_iva, codice_fiscale;
};

// One grouped row of the invoice lines.
struct Riga_sellout
{
    QDate data;
    bool propria = true; // STATUSC equals STATUS_PER
    QString articolo, descrizione, um;
    double imppunto = 0, quantita = 0, ettolitri = 0, importo = 0;
};

// Numbers of the file: exactly zero "0", else the integer part without
// separators, a decimal comma and the decimals (two rounded half up; seven
// cut after rounding away the binary noise past the tenth decimal).
QString Numero_sellout(double x, int decimali);
// The unit name of a unit code ("PZ" -> "Pezzi", an unknown code as is).
QString Unita_sellout(const QString &um);

QStringList Testata_sellout(const QDate &elaborazione, const QDate &da, const QDate &a, const QString &partita_iva,
                            const QString &ragione, const QString &nome_file);
QStringList Corpo_sellout(const Riga_sellout &riga, const Cliente_sellout &cliente);
QStringList Piede_sellout(int corpi, int propri, int concorrenti);

// The tables of the extract by their bracketed SQL paths, and the folder
// of its work tables (Area_comune_2).
struct Tabelle_sellout
{
    QString articoli, causali, clienti, fatture;
    QString cartella_lavoro;
};
// The work tables' files removed, so each statement makes its own anew.
void Elimina_tabelle_sellout(const QString &cartella_lavoro);
// The four statements (articles, reasons, customers, grouped invoice
// lines), the last one's rows the result; the status codes and the dates
// bound, each failure with its own text and the statement. The lines are
// summed while read (SOMME_SELLOUT over the three work tables) unless the
// options say otherwise: then grouped by SQL into _FATBIR.
void Catena_sellout(Catena_sql &catena, const Tabelle_sellout &t, const Opzioni_sellout &o, const QDate &da,
                    const QDate &a);
// The result row the set is on; PUNTACLI is the customer's row id.
Riga_sellout Riga_sellout_da(const SqlRowSet &righe, const QString &status_per);

// The file built in memory and written whole at the end.
class Estratto_sellout
{
public:
    Estratto_sellout(QStringList testata);
    ~Estratto_sellout();
    // The header before the first body record, then the row.
    void Aggiungi(const Riga_sellout &riga, const Cliente_sellout &cliente);
    // The footer; then the bytes are final.
    void Chiudi();
    int Propri() const { return m_propri; }
    int Concorrenti() const { return m_concorrenti; }
    QByteArray Dati() const;
    // Into cartella under the checked name; false with the error text.
    bool Scrivi(const QString &cartella, const QString &nome, QString &errore) const;
    // Under a path the user chose.
    bool Scrivi_copia(const QString &percorso, QString &errore) const;

private:
    QStringList m_testata;
    File_separato *m_file;
    int m_propri = 0, m_concorrenti = 0;
};

} // namespace vorn
