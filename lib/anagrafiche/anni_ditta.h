#pragma once
// The working years of the company (AREEDIT) with their data folders, for
// the routines that look at every year: history and usage checks of
// suppliers, frames and models.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

struct SqlValue;
class SqlConnection;
class SqlRowSet;

struct Anno_ditta
{
    int anno = 0;
    QString cartella; // absolute, inside Area_dati
};

// The AREEDIT rows in table order with a year above 0 and an AREA naming an
// existing folder inside Area_dati (absolute areas or ".." that leave it are
// skipped). Empty when AREEDIT is missing.
std::vector<Anno_ditta> Anni_ditta();

// The folder holding the file: the year folder, then each parent up to
// Area_dati (never above it); "" when none.
QString Cartella_tabella_anno(const QString &file, const QString &cartella_anno);

// "[folder/NAME]" for a statement.
QString Tabella_sql(const QString &cartella, const QString &nome);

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
