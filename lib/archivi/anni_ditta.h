#pragma once
// The working years of the company (AREEDIT) with their data folders, for
// every routine that looks at more than one year: one reader of AREEDIT,
// one folder search per table, one "[folder/NAME]" builder and one union of
// per-year branches.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

// The working year of the company record (DI_ANNOLAV of its first record),
// else the session's.
int Anno_lavoro_ditta(Tabella &ditta);

struct SqlValue;
class SqlConnection;
class SqlRowSet;

struct Anno_ditta
{
    int anno = 0;
    QString cartella; // absolute, inside Area_dati; "" when the row's area is unusable
};

// AREEDIT as read once: every row in table order with a year above 0. A
// row's folder is "" when its AREA is empty, absolute, leaves Area_dati
// (through "..") or names no existing folder.
struct Aree_ditta
{
    std::vector<Anno_ditta> righe;
    bool mancante = false; // AREEDIT missing or not readable

    // The folder of a year listed once with a usable area; "" when the year
    // is not listed, is listed more than once or its area is unusable.
    QString Cartella(int anno) const;
    // Cartella; a year listed more than once, or whose area names no
    // folder, is told first with Area_anno's warning. A year not listed, or
    // whose area lies outside Area_dati, gives "" without a word.
    QString Cartella_avvisata(int anno) const;
};
Aree_ditta Leggi_aree_ditta();

// The rows of Leggi_aree_ditta() with a folder, in table order. Empty when
// AREEDIT is missing.
std::vector<Anno_ditta> Anni_ditta();

// The folder holding the file: the year folder, then each parent up to
// Area_dati (never above it); "" when none.
QString Cartella_tabella_anno(const QString &file, const QString &cartella_anno);

// "[folder/NAME]" for a statement (the name upper case); "" when the folder
// is empty or holds a bracket (it would end the table's name).
QString Percorso_tabella_sql(const QString &cartella, const QString &nome);
// The same for the table nome of a year folder, found as Cartella_tabella_anno
// finds its file.
QString Tabella_anno_sql(const QString &nome, const QString &cartella_anno);

// The messages of a walk over the years: a year listed twice (the walk
// stops), and a year whose table nome ("Fatture", "DDT") is missing (the
// year is left out).
QString Messaggio_anno_ripetuto(int anno);
QString Messaggio_anno_senza_file(const QString &nome, const Anno_ditta &anno);

// The branches joined by a "UNION ALL " line between two of them; empty
// branches are left out.
QStringList Unione_rami(const std::vector<QStringList> &rami);

// One SELECT per year and table, joined by UNION ALL: for each year of anni
// (in order) and each table of tabelle found for it (Cartella_tabella_anno;
// a table kept above the year folders is taken once), blocco gives the
// SELECT over sql ("[folder/NAME]"); an empty text leaves that part out.
// Empty when no part was made.
QString
Unione_anni(const std::vector<Anno_ditta> &anni, const QStringList &tabelle,
            const std::function<QString(const Anno_ditta &anno, const QString &tabella, const QString &sql)> &blocco);

// One read-only statement over the DBF files (connection in Area_comune_2),
// parameters bound as data; a table named bare is the file the company's
// folders hold (Cerca_cartella_file). False with the SQL error text.
// A read-only connection over the company's tables as Interroga_archivi
// uses it, for a chain of statements through connection-temp tables.
void Prepara_connessione_archivi(SqlConnection &sql);
bool Interroga_archivi(const QString &istruzione, const std::vector<SqlValue> &parametri, SqlRowSet &righe,
                       QString &errore);

} // namespace vorn
