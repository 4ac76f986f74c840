/*
 * Builds and runs the queries behind the bank receipt lists, together with the range headings that
 * go with them. One helper composes the SELECT and fills the parameter vector in step with its
 * placeholders; the caller then adds its own conditions and ordering and runs it. The plain list
 * comes straight from that query. The list by customer is first written to two work tables, and
 * its rows are read back from them, so the writing function must have succeeded before the reading
 * one is called. The tables have fixed names in the session's Area_comune_2, so each run replaces
 * the previous one's.
 */
#include "lib/effetti/liste_effetti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/righe_documento.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace vorn {

namespace {

// Indexed by month minus 1 and shared by Periodo_effetto and the SQL CASE, so both give the same
// text for a date. The two-digit number before the name makes periods sort by calendar month as
// plain text.
const char *const kMesi[] = {" - 01  Gennaio",   " - 02  Febbraio", " - 03  Marzo",    " - 04  Aprile",
                             " - 05  Maggio",    " - 06  Giugno",   " - 07  Luglio",   " - 08  Agosto",
                             " - 09  Settembre", " - 10  Ottobre",  " - 11  Novembre", " - 12  Dicembre"};

// Same yyyy-MM-dd form that the substr calls on SCADENZA expect; in this form text order is date
// order.
SqlValue isoData(const QDate &d)
{
    return SqlValue::text(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

// A date range on one field: both, only the end, only the start.
void condizioneDate(QString &sql, std::vector<SqlValue> &p, const char *campo, const QDate &da, const QDate &a)
{
    // campo goes into the statement as text, so it must be a column name fixed in the code; only
    // the dates are bound.
    const QString c = QStringLiteral("E.") + QLatin1String(campo);
    if (da.isValid() && a.isValid()) {
        // Placeholders are positional: the start must be pushed before the end.
        sql += QStringLiteral(" AND ") + c + QStringLiteral(" BETWEEN ? AND ?");
        p.push_back(isoData(da));
        p.push_back(isoData(a));
    } else if (a.isValid()) {
        sql += QStringLiteral(" AND ") + c + QStringLiteral(" <= ?");
        p.push_back(isoData(a));
    } else if (da.isValid()) {
        sql += QStringLiteral(" AND ") + c + QStringLiteral(" >= ?");
        p.push_back(isoData(da));
    }
}

QString intestazioneDate(const QString &dal, const QString &fino, const QDate &da, const QDate &a, const QString &coda)
{
    if (da.isValid() && a.isValid())
        return dal + Data_testo(da) + QStringLiteral(" al ") + Data_testo(a) + coda;
    if (a.isValid())
        return fino + Data_testo(a) + coda;
    if (da.isValid())
        return dal + Data_testo(da) + coda;
    // With neither date valid the closing coda is dropped too, so no stray separator is left in
    // the heading.
    return {};
}

} // namespace

QString Periodo_effetto(const QDate &scadenza)
{
    // The month of an invalid date is 0, which would index before the start of kMesi.
    if (!scadenza.isValid())
        return {};
    return QString::number(scadenza.year()).rightJustified(4, QLatin1Char(' ')) +
           QString::fromUtf8(kMesi[scadenza.month() - 1]);
}

namespace {

QString selezione(const Intervalli_effetti &v, bool periodo, bool gruppo, std::vector<SqlValue> &p)
{
    QString sql = QStringLiteral("SELECT E.*");
    if (periodo) {
        // Takes year and month by position from the stored text: "2024-03-15" gives "2024" and
        // "03", hence "2024 - 03  Marzo". A month outside 01 to 12 leaves the year alone.
        sql += QStringLiteral(", substr(E.SCADENZA, 1, 4) || CASE substr(E.SCADENZA, 6, 2)");
        for (int m = 1; m <= 12; ++m)
            sql += QStringLiteral(" WHEN '%1' THEN '%2'")
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(QString::fromUtf8(kMesi[m - 1]));
        sql += QStringLiteral(" ELSE '' END AS PERIODO");
    }
    // The join leaves C.MMCC null when no customer matches; the CASE and the COALESCEs then yield
    // "*** 0/0", since one null operand would make the whole concatenation null.
    if (gruppo)
        sql += QStringLiteral(", C.DE_AGG1, C.DE_AGG2, CASE WHEN C.MMCC IS NULL THEN '***' ELSE UPPER(TRIM(C.RAG_SOC)) "
                              "END || ' ' || CAST(COALESCE(C.MMCC, 0) AS INTEGER) || '/' || "
                              "CAST(COALESCE(C.SSSS, 0) AS INTEGER) AS GRUPPO");
    // The LEFT JOIN keeps bills whose customer is missing. The statement ends inside its WHERE
    // clause, so callers can add " AND ..." and then the ORDER BY.
    sql += QStringLiteral(", C.RAG_SOC, C.INDIRIZZO, C.CAP, C.LOCALITA, C.PROVINCIA, C.BANCAAPPO, "
                          "C.DIPENDENZA, C.NUM_CC, C.CABI, C.CAB, C.IBAN, C.CIN, C.SWIFT "
                          "FROM EFFETTI E LEFT JOIN CLIENTI C ON E.MMCC_CLI = C.MMCC AND E.SSSS_CLI = C.SSSS "
                          "WHERE E.TIPOEFFE = 3 AND E.NUMERO > 0 AND E.DATA IS NOT NULL AND E.SCADENZA IS NOT NULL");
    // A bound below 1 counts as not given: 10 and 50 select 10 to 50, 0 and 50 select 1 to 50, 10
    // and 0 select from 10 on, and 0 and 0 add no condition.
    if (v.da_numero >= 1 && v.a_numero >= 1) {
        sql += QStringLiteral(" AND E.NUMERO BETWEEN ? AND ?");
        p.push_back(SqlValue::integer(v.da_numero));
        p.push_back(SqlValue::integer(v.a_numero));
    } else if (v.da_numero < 1 && v.a_numero > 0) {
        sql += QStringLiteral(" AND E.NUMERO BETWEEN 1 AND ?");
        p.push_back(SqlValue::integer(v.a_numero));
    } else if (v.da_numero >= 1) {
        sql += QStringLiteral(" AND E.NUMERO >= ?");
        p.push_back(SqlValue::integer(v.da_numero));
    }
    condizioneDate(sql, p, "DATA", v.da_data, v.a_data);
    condizioneDate(sql, p, "SCADENZA", v.da_scadenza, v.a_scadenza);
    return sql;
}

} // namespace

bool Leggi_effetti(const Intervalli_effetti &v, bool periodo, SqlRowSet &righe, QString &errore)
{
    std::vector<SqlValue> p;
    const QString sql = selezione(v, periodo, false, p) + QStringLiteral(" ORDER BY E.SCADENZA");
    return Interroga_archivi(sql, p, righe, errore);
}

namespace {

// A work table of the list by customer in Area_comune_2 as a statement names it.
QString lavoroEffetti(const char *nome)
{
    return Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QString::fromLatin1(nome));
}

void eliminaLavoroEffetti(const char *nome)
{
    // Both the table and its index file go, so no old index is left beside a new table. A file
    // that does not exist is simply skipped, and the result of the removal is not checked.
    const QDir a(Sessione_corrente().Area_comune_2);
    for (const char *est : {".DBF", ".NTX"})
        QFile::remove(a.filePath(QString::fromLatin1(nome) + QLatin1String(est)));
}

} // namespace

bool Scrivi_effetti_clienti(const Intervalli_effetti &v, const Intervallo_clienti &c, std::vector<QString> &gruppi,
                            QString &errore, int &fase)
{
    gruppi.clear();
    // The bills of the range with the customer's data, by GRUPPO and due date.
    std::vector<SqlValue> p;
    QString sql = selezione(v, false, true, p);
    // A missing customer has a null RAG_SOC, which no BETWEEN accepts, so those bills drop out
    // here. The range by code reads the bill's own fields and can keep them.
    if (c.per_nome) {
        sql += QStringLiteral(" AND UPPER(TRIM(C.RAG_SOC)) BETWEEN ? AND ?");
        p.push_back(SqlValue::text(c.da_nome.trimmed().toUpper().toStdString()));
        p.push_back(SqlValue::text(c.a_nome.trimmed().toUpper().toStdString()));
    } else {
        // Folds the two codes into one number so that a range can span master codes: 12 and 34
        // become 120034. The order holds while the sub-account stays below 10000. The bounds are
        // widened to 64 bits before multiplying.
        sql += QStringLiteral(" AND E.MMCC_CLI * 10000 + E.SSSS_CLI BETWEEN ? AND ?");
        p.push_back(SqlValue::integer(int64_t(c.da_mmcc) * 10000 + c.da_ssss));
        p.push_back(SqlValue::integer(int64_t(c.a_mmcc) * 10000 + c.a_ssss));
    }
    // This order becomes the stored order of _EFXCLI, which later reads follow through RECNO. The
    // INTO clause is then inserted by searching for " FROM EFFETTI E", so that text must stay as
    // selezione writes it.
    sql += QStringLiteral(" ORDER BY GRUPPO, E.SCADENZA");
    // SELECT E.*, ... INTO: the work table's clause after the column list.
    sql.replace(sql.indexOf(QStringLiteral(" FROM EFFETTI E")), 0, QStringLiteral(" INTO ") + lavoroEffetti("_EFXCLI"));
    SqlConnection q;
    Prepara_connessione_archivi(q);
    SqlRowSet r;
    // Set before the step it numbers, so that an early return leaves it naming the statement that
    // failed.
    fase = 1;
    eliminaLavoroEffetti("_EFXCLI");
    // GRUPPO is a computed expression with no field of its own to take a size from, so it is
    // described here as 60 characters. The hint is given again for the second INTO.
    q.setIntoHints({{"GRUPPO", 'C', 60, 0}});
    if (!q.connect() || !q.open(sql, r, p)) {
        errore = q.lastError();
        return false;
    }
    fase = 2;
    eliminaLavoroEffetti("_GFXCLI");
    q.setIntoHints({{"GRUPPO", 'C', 60, 0}});
    // Reads the table just written, so it has to follow the first statement.
    if (!q.open(QStringLiteral("SELECT DISTINCT GRUPPO INTO ") + lavoroEffetti("_GFXCLI") + QStringLiteral(" FROM ") +
                    lavoroEffetti("_EFXCLI") + QStringLiteral(" ORDER BY GRUPPO"),
                r)) {
        errore = q.lastError();
        return false;
    }
    fase = 3;
    if (!q.open(QStringLiteral("SELECT GRUPPO FROM ") + lavoroEffetti("_GFXCLI") + QStringLiteral(" ORDER BY RECNO"),
                r)) {
        errore = q.lastError();
        return false;
    }
    // The trimmed value is what Leggi_effetti_clienti_lavoro compares with TRIM(GRUPPO), so an
    // entry of gruppi can be passed back to it unchanged.
    for (bool ok = r.first(); ok; ok = r.next())
        gruppi.push_back(r.getString("GRUPPO").trimmed());
    return true;
}

bool Leggi_effetti_clienti_lavoro(const QString &gruppo, SqlRowSet &righe, QString &errore)
{
    QString sql = QStringLiteral("SELECT * FROM ") + lavoroEffetti("_EFXCLI");
    std::vector<SqlValue> p;
    // Tested before trimming: a text of blanks is not empty and selects the rows with a blank
    // GRUPPO, not all rows.
    if (!gruppo.isEmpty()) {
        sql += QStringLiteral(" WHERE TRIM(GRUPPO) = ?");
        p.push_back(SqlValue::text(gruppo.trimmed().toStdString()));
    }
    return Interroga_archivi(sql + QStringLiteral(" ORDER BY RECNO"), p, righe, errore);
}

QString Intestazione_scadenze(const Intervalli_effetti &v)
{
    return intestazioneDate(QStringLiteral("Scadenze dal "), QStringLiteral("Scadenze fino al "), v.da_scadenza,
                            v.a_scadenza, {});
}

QString Intestazione_documenti(const Intervalli_effetti &v)
{
    // Each part ends with its own " -  ", so the parts join without further checks; numbers 5 to 9
    // alone give "N° documento dal 5 al 9 -  ".
    QString t = intestazioneDate(QStringLiteral("Data documento dal "), QStringLiteral("Data documento fino al "),
                                 v.da_data, v.a_data, QStringLiteral(" -  "));
    if (v.da_numero > 0 && v.a_numero > 0)
        t += QStringLiteral("N° documento dal ") + QString::number(v.da_numero) + QStringLiteral(" al ") +
             QString::number(v.a_numero) + QStringLiteral(" -  ");
    else if (v.a_numero > 0)
        t += QStringLiteral("N° documento fino al ") + QString::number(v.a_numero) + QStringLiteral(" -  ");
    else if (v.da_numero > 0)
        t += QStringLiteral("N° documento dal ") + QString::number(v.da_numero) + QStringLiteral(" -  ");
    return t;
}

} // namespace vorn
