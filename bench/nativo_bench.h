#pragma once
// The native SQLite side of the statistics benchmarks: a statement run, and
// a table copied into the native database through our own reader (loaded
// beforehand, not timed).

#include "platform/sql/sql_connection.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vorn::bench {

inline void eseguiNativo(sqlite3 *db, const std::string &sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n%s\n", errore, sql.c_str());
        std::exit(1);
    }
}

// The fields of campi into the native table nome: DATA as an ISO date, the
// fields of testi as trimmed text, the others as numbers.
inline void copiaNativo(sqlite3 *db, const std::filesystem::path &cartella, const QString &tabella,
                        const QStringList &campi, const std::string &nome, const QStringList &testi)
{
    SqlConnection c;
    c.setReadOnly(true);
    c.setConnectPath(cartella);
    SqlRowSet rs;
    // Names quoted on both sides ("DESC" is a keyword).
    QStringList nostri, nativi;
    for (const QString &f : campi) {
        nostri << u'[' + f + u']';
        nativi << u'"' + f + u'"';
    }
    if (!c.connect() || !c.open(QStringLiteral("SELECT %1 FROM %2").arg(nostri.join(u','), tabella), rs)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
        std::exit(1);
    }
    eseguiNativo(db, "CREATE TABLE " + nome + "(" + nativi.join(u',').toStdString() + ")");
    eseguiNativo(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    std::string ins = "INSERT INTO " + nome + " VALUES(";
    for (qsizetype i = 0; i < campi.size(); ++i)
        ins += i ? ",?" : "?";
    sqlite3_prepare_v2(db, (ins + ")").c_str(), -1, &st, nullptr);
    for (rs.first(); !rs.eof(); rs.next()) {
        for (int i = 0; i < int(campi.size()); ++i) {
            const std::string f = campi[i].toStdString();
            if (f == "DATA")
                sqlite3_bind_text(st, i + 1, rs.getDate(f).toString(Qt::ISODate).toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else if (testi.contains(campi[i]))
                sqlite3_bind_text(st, i + 1, rs.getString(f).trimmed().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(st, i + 1, rs.getDouble(f));
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    eseguiNativo(db, "COMMIT");
}

// The rows and the grand total of the last column of a native statement.
inline std::pair<long, double> nativo(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    long n = 0;
    double t = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        t += sqlite3_column_double(st, sqlite3_column_count(st) - 1);
    }
    sqlite3_finalize(st);
    return {n, t};
}

// A whole table into the native database: texts trimmed, blank texts and
// dates NULL (as the engine reads them), dates as ISO text.
inline void copiaNativa(sqlite3 *db, SqlConnection &c, const QString &tabella, const std::string &nome)
{
    SqlRowSet rs;
    if (!c.open(QStringLiteral("SELECT * FROM ") + tabella, rs)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
        std::exit(1);
    }
    std::string crea = "CREATE TABLE " + nome + "(", ins = "INSERT INTO " + nome + " VALUES(";
    for (int i = 0; i < rs.columnCount(); ++i) {
        crea += (i ? ",[" : "[") + rs.column(i).name + "]";
        ins += i ? ",?" : "?";
    }
    eseguiNativo(db, crea + ")");
    eseguiNativo(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, (ins + ")").c_str(), -1, &st, nullptr);
    for (rs.first(); !rs.eof(); rs.next()) {
        for (int i = 0; i < rs.columnCount(); ++i) {
            const SqlValue &v = rs.value(i);
            const char tipo = rs.column(i).type;
            if (v.type == SqlValue::Null) {
                sqlite3_bind_null(st, i + 1);
            } else if (tipo == 'N') {
                sqlite3_bind_double(st, i + 1, v.toDouble());
            } else {
                std::string s = v.type == SqlValue::Text ? v.s : std::to_string(v.i);
                while (!s.empty() && s.back() == ' ')
                    s.pop_back();
                if (s.empty())
                    sqlite3_bind_null(st, i + 1);
                else
                    sqlite3_bind_text(st, i + 1, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    eseguiNativo(db, "COMMIT");
}

// Our statement in SQLite's words: the bracketed paths by their native
// names, "SELECT ... INTO #T" (or INTO a work table named "W_...") as
// CREATE TEMP TABLE, CONVERT as CAST.
inline std::string nativa(QString sql, const std::map<QString, std::string> &nomi)
{
    for (const auto &[percorso, nome] : nomi)
        sql.replace(percorso, QString::fromStdString(nome));
    static const QRegularExpression into(QStringLiteral("\\bINTO\\s+((?:#|W_)\\w+)\\s"));
    const QRegularExpressionMatch m = into.match(sql);
    if (m.hasMatch()) {
        const QString t = m.captured(1);
        sql.remove(m.capturedStart(), m.capturedLength());
        sql = QStringLiteral("CREATE TEMP TABLE ") + t + QStringLiteral(" AS ") + sql;
    }
    static const QRegularExpression temp(QStringLiteral("#(\\w+)"));
    sql.replace(temp, QStringLiteral("T_\\1"));
    static const QRegularExpression conv(QStringLiteral("CONVERT\\(([^,()]+),SQL_CHAR\\)"));
    sql.replace(conv, QStringLiteral("CAST(\\1 AS TEXT)"));
    return sql.toStdString();
}

// The rows and each column's total of a statement's result.
struct Esito_nativo
{
    long righe = 0;
    std::vector<double> totali;
};

// Statements of a chain run natively in their order (in SQLite's words by
// nativa), each with its values bound; the last that is not a CREATE gives
// the result. False with the error on stderr.
inline bool eseguiNativi(sqlite3 *db, const std::vector<std::pair<QString, std::vector<SqlValue>>> &passi,
                         const std::map<QString, std::string> &nomi, Esito_nativo &esito)
{
    for (const auto &[istruzione, valori] : passi) {
        const std::string sql = nativa(istruzione, nomi);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n%s\n", sqlite3_errmsg(db), sql.c_str());
            return false;
        }
        int n = 1;
        for (const SqlValue &v : valori) {
            if (v.type == SqlValue::Text)
                sqlite3_bind_text(st, n, v.s.c_str(), int(v.s.size()), SQLITE_TRANSIENT);
            else if (v.type == SqlValue::Integer)
                sqlite3_bind_int64(st, n, v.i);
            else if (v.type == SqlValue::Real)
                sqlite3_bind_double(st, n, v.r);
            else
                sqlite3_bind_null(st, n);
            ++n;
        }
        long righe = 0;
        std::vector<double> totali(size_t(sqlite3_column_count(st)), 0.0);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++righe;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                if (sqlite3_column_type(st, i) == SQLITE_INTEGER || sqlite3_column_type(st, i) == SQLITE_FLOAT)
                    totali[size_t(i)] += sqlite3_column_double(st, i);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "sqlite: %s\n%s\n", sqlite3_errmsg(db), sql.c_str());
            return false;
        }
        if (sql.rfind("CREATE", 0) != 0) {
            esito.righe = righe;
            esito.totali = std::move(totali);
        }
    }
    return true;
}

// The temp tables of the native database dropped, as our connection's go.
inline void eliminaTempNative(sqlite3 *db)
{
    std::vector<std::string> temp;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_temp_master WHERE type='table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        temp.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string &t : temp)
        eseguiNativo(db, "DROP TABLE temp." + t);
}

} // namespace vorn::bench
