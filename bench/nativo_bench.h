#pragma once
// The native SQLite side of the statistics benchmarks: a statement run, and
// a table copied into the native database through our own reader (loaded
// beforehand, not timed).

#include "platform/sql/sql_connection.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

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

} // namespace vorn::bench
