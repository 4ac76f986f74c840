/*
 * Maps the company's working years to their data folders and builds SQL that reads tables across
 * them. Leggi_aree_ditta reads AREEDIT and accepts only folders inside the session's data area;
 * the year lookups and Anni_ditta start from its rows. Unione_anni finds each table's folder for
 * each year, has the caller's blocco write the SELECT, and joins the parts. Interroga_archivi then
 * runs such a statement on a read-only connection of its own.
 */
#include "lib/archivi/anni_ditta.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace vorn {

// The year comes from the first record of the table; a closed or empty table, or a year of zero or
// less, falls back to the session's year.
int Anno_lavoro_ditta(Tabella &ditta)
{
    if (ditta.IsOpen()) {
        ditta.Refresh();
        ditta.GoTop();
        if (!ditta.Eof())
            if (const int a = ditta.GetInteger("DI_ANNOLAV"); a > 0)
                return a;
    }
    return Sessione_corrente().Anno_lavoro;
}

namespace {

// Canonical path of a folder, "" when it does not exist.
QString Canonico(const QString &cartella)
{
    return QFileInfo(cartella).canonicalFilePath();
}

// Both paths must be canonical, since this compares text only. The added slash keeps "/dati/az10"
// from passing as a subfolder of "/dati/az1", and an empty radice is refused because otherwise any
// path starting with "/" would match.
bool Dentro(const QString &cartella, const QString &radice)
{
    return !radice.isEmpty() && (cartella == radice || cartella.startsWith(radice + QLatin1Char('/')));
}

} // namespace

Aree_ditta Leggi_aree_ditta()
{
    Aree_ditta aree;
    // Stays true on each early return below, so callers can tell an AREEDIT that could not be
    // opened from one with no rows.
    aree.mancante = true;
    const QString radice = Canonico(Sessione_corrente().Area_dati);
    if (radice.isEmpty() || Cerca_cartella_file(QStringLiteral("AREEDIT.DBF")).isEmpty())
        return aree;
    std::unique_ptr<Tabella> areedit;
    if (!Crea_tabella_dinamica(areedit, QStringLiteral("AREEDIT")))
        return aree;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {areedit.get()}, {}, catalogo, true))
        return aree;
    catalogo.Close();
    aree.mancante = false;
    try {
        for (areedit->GoTop(); !areedit->Eof(); areedit->Skip(1)) {
            const int anno = areedit->GetInteger("ANNO");
            if (anno <= 0)
                continue;
            QString area = areedit->GetTrimString("AREA");
            // Areas may be written with backslashes; they are converted before the test for
            // absolute paths and the joining to the data area.
            area.replace(QLatin1Char('\\'), QLatin1Char('/'));
            QString cartella;
            if (!area.isEmpty() && !QDir::isAbsolutePath(area)) {
                cartella = Canonico(QString::fromStdString(
                    resolvePath((QDir(Sessione_corrente().Area_dati).filePath(area)).toStdString()).string()));
                // Tested after links and ".." are resolved: an area such as "../altra" that leads
                // out of the data area loses its folder.
                if (!QFileInfo(cartella).isDir() || !Dentro(cartella, radice))
                    cartella.clear();
            }
            // A year with no usable folder is kept with an empty one, which lets Cartella_avvisata
            // tell it from a year that is not listed.
            aree.righe.push_back({anno, cartella});
        }
    } catch (const TableError &) {
        // a broken AREEDIT gives the years read so far
    }
    areedit->Close();
    return aree;
}

QString Aree_ditta::Cartella(int anno) const
{
    const Anno_ditta *trovato = nullptr;
    for (const Anno_ditta &a : righe)
        if (a.anno == anno) {
            // A year listed twice is ambiguous and gives an empty folder, even when both rows name
            // the same one.
            if (trovato)
                return {};
            trovato = &a;
        }
    return trovato ? trovato->cartella : QString();
}

// An unlisted year returns empty without a warning. A year that is listed but repeated or without
// a usable folder goes to Area_anno first, and the result is still empty.
QString Aree_ditta::Cartella_avvisata(int anno) const
{
    const QString cartella = Cartella(anno);
    if (!cartella.isEmpty() ||
        std::none_of(righe.begin(), righe.end(), [anno](const Anno_ditta &a) { return a.anno == anno; }))
        return cartella;
    QString avviso;
    Area_anno(anno, avviso, nullptr, true);
    return {};
}

std::vector<Anno_ditta> Anni_ditta()
{
    std::vector<Anno_ditta> anni;
    // The reference to righe keeps the temporary Aree_ditta alive for the whole loop, so its rows
    // can be moved out. Repeated years are not filtered here.
    for (Anno_ditta &a : Leggi_aree_ditta().righe)
        if (!a.cartella.isEmpty())
            anni.push_back(std::move(a));
    return anni;
}

// Returns the canonical folder where the file was found, or empty when there is none or it lies
// outside the data area. Unione_anni relies on the canonical form to recognise the same folder.
QString Cartella_tabella_anno(const QString &file, const QString &cartella_anno)
{
    const QString radice = Canonico(Sessione_corrente().Area_dati);
    const QString trovata = Cerca_file_percorso(file, cartella_anno);
    if (trovata.isEmpty())
        return {};
    const QString c = Canonico(trovata);
    return Dentro(c, radice) ? c : QString();
}

QString Percorso_tabella_sql(const QString &cartella, const QString &nome)
{
    // Square brackets delimit the name in the SQL text, so a folder containing one cannot be
    // expressed and gives an empty result. Otherwise "/dati/az1" and "fatture" give
    // "[/dati/az1/FATTURE]".
    if (cartella.isEmpty() || cartella.contains(QLatin1Char(']')) || cartella.contains(QLatin1Char('[')))
        return {};
    return QLatin1Char('[') + QDir::cleanPath(cartella) + QLatin1Char('/') + nome.toUpper() + QLatin1Char(']');
}

QString Messaggio_anno_ripetuto(int anno)
{
    return QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") +
           QString::number(anno).rightJustified(4, QLatin1Char('0')) +
           QStringLiteral("\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area "
                          "considerare.\n\nVerificare e correggere l'anomalia.\n\nImpossibile proseguire.");
}

QString Messaggio_anno_senza_file(const QString &nome, const Anno_ditta &a)
{
    const QString anno = QString::number(a.anno).rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("ATTENZIONE !\n\nIl file ") + nome + QStringLiteral(" riferito all'anno ") + anno +
           QStringLiteral(" è inesistente in\narea \" ") + QDir::toNativeSeparators(a.cartella) +
           QStringLiteral(" \"\n\nI dati dell'anno ") + anno + QStringLiteral(" non verranno ripristinati.");
}

QStringList Unione_rami(const std::vector<QStringList> &rami)
{
    QStringList righe;
    for (const QStringList &r : rami) {
        if (r.isEmpty())
            continue;
        // The test is on what has been written, not on the branch's position: A, an empty branch
        // and B give A, UNION ALL, B, with no stray separator.
        if (!righe.isEmpty())
            righe << QStringLiteral("UNION ALL ");
        righe << r;
    }
    return righe;
}

QString Unione_anni(const std::vector<Anno_ditta> &anni, const QStringList &tabelle,
                    const std::function<QString(const Anno_ditta &, const QString &, const QString &)> &blocco)
{
    std::vector<QStringList> rami;
    QStringList viste;
    for (const Anno_ditta &a : anni)
        for (const QString &nome : tabelle) {
            const QString c = Cartella_tabella_anno(nome + QStringLiteral(".DBF"), a.cartella);
            const QString chiave = c + QLatin1Char('/') + nome;
            // When two years lead to the same folder for a table, its rows enter the union once,
            // under the first year; a second branch would return them twice.
            if (c.isEmpty() || viste.contains(chiave))
                continue;
            viste << chiave;
            const QString sql = Percorso_tabella_sql(c, nome);
            const QString parte = sql.isEmpty() ? QString() : blocco(a, nome, sql);
            // blocco may return an empty string to leave a table out for that year.
            if (!parte.isEmpty())
                rami.push_back({parte});
        }
    return Unione_rami(rami).join(QLatin1Char('\n'));
}

// Must run before connect, as Interroga_archivi does.
void Prepara_connessione_archivi(SqlConnection &sql)
{
    sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    sql.setReadOnly(true);
    // Tables named bare are the company's: the folder that holds the file.
    sql.setTableResolver([](const std::string &nome) -> std::filesystem::path {
        QString file = QString::fromStdString(nome);
        // A bare FATTURE is looked up as FATTURE.DBF; a name that already has a dot is used
        // unchanged.
        if (!file.contains(u'.'))
            file += QStringLiteral(".DBF");
        const QString cartella = Cerca_cartella_file(file);
        if (cartella.isEmpty())
            return {};
        return std::filesystem::path(QDir(cartella).filePath(file).toStdString());
    });
}

// errore is written only on failure, so a caller that reuses the string has to clear it first.
bool Interroga_archivi(const QString &istruzione, const std::vector<SqlValue> &parametri, SqlRowSet &righe,
                       QString &errore)
{
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    if (!sql.connect() || !sql.open(istruzione, righe, parametri)) {
        errore = sql.lastError();
        return false;
    }
    return true;
}

// A table not found for the year needs no test here: its empty folder makes Percorso_tabella_sql
// return an empty string.
QString Tabella_anno_sql(const QString &nome, const QString &cartella_anno)
{
    return Percorso_tabella_sql(Cartella_tabella_anno(nome + QStringLiteral(".DBF"), cartella_anno), nome);
}

} // namespace vorn
