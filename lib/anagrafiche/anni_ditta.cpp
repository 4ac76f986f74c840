/*
 * Lists the company's years with their data folders and runs SQL over the tables found there. The
 * rows read by Anni_ditta feed Unione_anni, which builds one statement from the tables it locates,
 * and Interroga_archivi runs a statement on a read-only connection. Folders are compared in
 * canonical form, with links and ".." already resolved, so the test against the data area works on
 * real paths.
 */
#include "lib/anagrafiche/anni_ditta.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace vorn {

namespace {

// Canonical path of a folder, "" when it does not exist.
QString Canonico(const QString &cartella)
{
    return QFileInfo(cartella).canonicalFilePath();
}

// Both paths must be canonical. The slash added to the root keeps "/dati/ditta10" from passing as
// a folder inside "/dati/ditta1", and an empty root contains nothing.
bool Dentro(const QString &cartella, const QString &radice)
{
    return !radice.isEmpty() && (cartella == radice || cartella.startsWith(radice + QLatin1Char('/')));
}

} // namespace

std::vector<Anno_ditta> Anni_ditta()
{
    std::vector<Anno_ditta> anni;
    const QString radice = Canonico(Sessione_corrente().Area_dati);
    if (radice.isEmpty() || Cerca_cartella_file(QStringLiteral("AREEDIT.DBF")).isEmpty())
        return anni;
    std::unique_ptr<Tabella> areedit;
    if (!Crea_tabella_dinamica(areedit, QStringLiteral("AREEDIT")))
        return anni;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {areedit.get()}, {}, catalogo, true))
        return anni;
    // The catalogue serves only to open AREEDIT and is not needed while the rows are read.
    catalogo.Close();
    try {
        for (areedit->GoTop(); !areedit->Eof(); areedit->Skip(1)) {
            const int anno = areedit->GetInteger("ANNO");
            QString area = areedit->GetTrimString("AREA");
            area.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (anno <= 0 || area.isEmpty() || QDir::isAbsolutePath(area))
                continue;
            const QString cartella = Canonico(QString::fromStdString(
                resolvePath((QDir(Sessione_corrente().Area_dati).filePath(area)).toStdString()).string()));
            if (cartella.isEmpty() || !QFileInfo(cartella).isDir() || !Dentro(cartella, radice))
                continue;
            anni.push_back({anno, cartella});
        }
    } catch (const TableError &) {
        // a broken AREEDIT gives the years read so far
    }
    areedit->Close();
    return anni;
}

QString Cartella_tabella_anno(const QString &file, const QString &cartella_anno)
{
    const QString radice = Canonico(Sessione_corrente().Area_dati);
    const QString trovata = Cerca_file_percorso(file, cartella_anno);
    if (trovata.isEmpty())
        return {};
    const QString c = Canonico(trovata);
    return Dentro(c, radice) ? c : QString();
}

// cleanPath drops a trailing slash, so "/dati/2023/" and "FATT" give "[/dati/2023/FATT]" with a
// single separator.
QString Tabella_sql(const QString &cartella, const QString &nome)
{
    return QLatin1Char('[') + QDir::cleanPath(cartella) + QLatin1Char('/') + nome + QLatin1Char(']');
}

QString Unione_anni(const std::vector<Anno_ditta> &anni, const QStringList &tabelle,
                    const std::function<QString(const Anno_ditta &, const QString &, const QString &)> &blocco)
{
    QStringList parti;
    QStringList viste;
    for (const Anno_ditta &a : anni)
        for (const QString &nome : tabelle) {
            const QString c = Cartella_tabella_anno(nome + QStringLiteral(".DBF"), a.cartella);
            // Two years whose search climbs to the same parent folder build the same key. The
            // table then enters the union once, under the first of those years; without this test
            // UNION ALL would return its rows twice. The key is noted before blocco runs, so an
            // empty text from blocco does not give the next year a turn.
            const QString chiave = c + QLatin1Char('/') + nome;
            if (c.isEmpty() || viste.contains(chiave))
                continue;
            viste << chiave;
            const QString parte = blocco(a, nome, Tabella_sql(c, nome));
            if (!parte.isEmpty())
                parti << parte;
        }
    return parti.join(QStringLiteral("\nUNION ALL\n"));
}

void Prepara_connessione_archivi(SqlConnection &sql)
{
    sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    sql.setReadOnly(true);
    // Tables named bare are the company's: the folder that holds the file.
    sql.setTableResolver([](const std::string &nome) -> std::filesystem::path {
        // A name without a dot gets the extension, so "ARTICOLI" is looked for as "ARTICOLI.DBF",
        // while a name that has one is used as it stands. An empty path tells the connection that
        // no folder holds the file.
        QString file = QString::fromStdString(nome);
        if (!file.contains(u'.'))
            file += QStringLiteral(".DBF");
        const QString cartella = Cerca_cartella_file(file);
        if (cartella.isEmpty())
            return {};
        return std::filesystem::path(QDir(cartella).filePath(file).toStdString());
    });
}

bool Interroga_archivi(const QString &istruzione, const std::vector<SqlValue> &parametri, SqlRowSet &righe,
                       QString &errore)
{
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    if (!sql.connect() || !sql.open(istruzione, righe, parametri)) {
        // errore is written only on this path; after a success it still holds whatever the caller
        // had in it.
        errore = sql.lastError();
        return false;
    }
    return true;
}

} // namespace vorn
