#pragma once
// Opening tables: the file search over the work areas, the opening through
// the table catalogue TABM2 (with the retry while another workstation holds
// a file), single tables, run-time components, the folder of a working year,
// SQL row ids and the check that an account is used by no archive.

#include "platform/table/table.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vorn {

// A table component: the engine's table plus the name it carries on its
// form (ARTICOLI opens ARTICOLI.DBF when no other name is given), its work
// area number and the speed-mode flag (on: no data-set buffering).
class Tabella : public Table
{
public:
    explicit Tabella(const QString &nome = {});
    ~Tabella();

    const QString &Nome() const { return m_nome; }
    void Imposta_nome(const QString &nome) { m_nome = nome; }
    // The name the table is open under (its file name without extension),
    // empty when closed.
    QString Alias() const;
    int Area_lavoro() const { return m_area; }
    bool Modo_veloce() const { return m_speed; }
    void Imposta_modo_veloce(bool on) { m_speed = on; }
    // Folder and file of the last opening or creation.
    const QString &Cartella() const { return m_cartella; }
    const QString &NomeFile() const { return m_file; }
    bool CommitPieno() const { return m_commitPieno; }
    // Password of an encrypted table, used by the next opening.
    void Imposta_password(const std::string &password) { m_password = password; }

    // Closes and opens folder/file with the index files (names with
    // extension, in that folder). Throws TableError.
    void Apri_in(const QString &cartella, const QString &file, const QStringList &indici, bool esclusivo,
                 bool commit_pieno);
    void Imposta_file(const QString &cartella, const QString &file);
    // The file set is a work table this object creates: opened exclusive
    // from this object, the header's count follows its appends, so a killed
    // run leaves the file whole.
    void Imposta_tabella_lavoro();

private:
    QString m_nome, m_cartella, m_file;
    int m_area;
    bool m_speed = true;
    bool m_commitPieno = false;
    std::filesystem::path m_lavoro; // the work table created, normalised
    std::string m_password;
};

// True while the table object exists (not yet destroyed).
bool Tabella_viva(const Tabella *tabella);
// Closes every table object still open (the program's close). Throws
// TableError when a close fails.
void Chiudi_tutte_le_tabelle();

// Engine settings that forms reset after using the SQL engine.
struct Ambiente_tabelle
{
    bool data_tedesca = true; // "dd.mm.yyyy"
    bool secolo = true;
    bool cancellati_nascosti = true; // deleted records hidden in tables opened from now on
};
Ambiente_tabelle &Ambiente();
void Ripristina_ambiente_tabelle();

// Folder (as set, without separator) among Area_1, Area_2, Area_dati,
// Area_comune_1, Area_comune_2, Cartella_programma that holds the file, or "".
QString Cerca_cartella_file(const QString &file);
// Nearest folder from path up to the root that holds the file, or "".
QString Cerca_file_percorso(const QString &file, const QString &percorso);

// Opens each table through the catalogue (TABM2 or TAB2, by the name of its
// component), shared or exclusive, with the index files the catalogue lists.
// nomi: one per table, empty = the component's name. False after the first
// failure (already shown); the tables opened before it stay open.
bool Apri_archivi(bool esclusivo, const std::vector<Tabella *> &tabelle, const QStringList &nomi, Tabella &catalogo,
                  bool con_indici, const QString &cartella = {});
// The two openers without a catalogue: the file found in the areas, or the
// file and its index in a folder. Either takes the other indexes of the
// table's schema too, after the one asked for (no order is selected), so
// that every write keeps every index.
bool Apri_tabella(Tabella &tabella, bool esclusivo, const QString &nome = {});
bool Apri_file_tabella(Tabella &tabella, bool esclusivo, const QString &file_dbf, const QString &file_indice,
                       const QString &cartella, bool messaggi);
bool Crea_tabella_dinamica(std::unique_ptr<Tabella> &tabella, const QString &nome);

// Folder of a working year from AREEDIT (opened here when areedit is null).
// False when the year is listed twice or its folder is missing; the folder
// is empty then, and also when the year is not listed.
bool Area_anno(int anno, QString &cartella, Tabella *areedit, bool messaggi);

// A table whose code is its record number (CAUSAMAG): the current record's
// CODICE gets its record number, to be committed by the caller. Statements
// join on CODICE, so a record appended without it would count nowhere.
void Scrivi_codice_record(Table &tabella);

// Record number in an SQL row id (18 characters, last six base 64), else 0.
int Record_da_rowid(const QString &rowid);

// True when no archive holds the account, so that it may be deleted.
bool Cliente_movimentato(int mmcc, int ssss);

} // namespace vorn
