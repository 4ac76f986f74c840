#pragma once
// The statements of a chain replayed on native SQLite: the tables the chain
// names by bracketed path copied beforehand (not timed) under that same
// name, the engine's functions registered, "#" work tables made as TEMP
// tables, every value bound as the chain binds it.

#include "lib/sql/catena_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_internal.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorn::bench {

// Copies the table of a bracketed path ("[folder/NAME]") into db under the
// same name, every value with its engine type.
inline void copiaPercorso(SqlConnection &c, sqlite3 *db, const QString &percorso)
{
    SqlRowSet rs;
    if (!c.open(QStringLiteral("SELECT * FROM ") + percorso, rs)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
        std::exit(1);
    }
    const std::string nome = "\"" + percorso.mid(1, percorso.size() - 2).toStdString() + "\"";
    std::string colonne, segni;
    for (int i = 0; i < rs.columnCount(); ++i) {
        colonne += (i ? "," : "") + std::string("\"") + rs.column(i).name + "\"";
        segni += i ? ",?" : "?";
    }
    auto esegui = [db](const std::string &sql) {
        char *e = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &e) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n%s\n", e, sql.c_str());
            std::exit(1);
        }
    };
    esegui("CREATE TABLE " + nome + "(" + colonne + ")");
    esegui("BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO " + nome + " VALUES(" + segni + ")").c_str(), -1, &st, nullptr);
    for (rs.first(); !rs.eof(); rs.next()) {
        for (int i = 0; i < rs.columnCount(); ++i) {
            const SqlValue &v = rs.value(i);
            switch (v.type) {
            case SqlValue::Integer:
                sqlite3_bind_int64(st, i + 1, v.i);
                break;
            case SqlValue::Real:
                sqlite3_bind_double(st, i + 1, v.r);
                break;
            case SqlValue::Text:
                sqlite3_bind_text(st, i + 1, v.s.c_str(), int(v.s.size()), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(st, i + 1);
            }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    esegui("COMMIT");
}

// A native database with the engine's functions.
inline sqlite3 *apriNativo()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlint::registerFunctions(db);
    return db;
}

// Runs the chain's statements natively; the rows of the last one counted.
inline int replayNativo(sqlite3 *db, const std::vector<std::pair<QString, std::vector<SqlValue>>> &istruzioni)
{
    static const QRegularExpression into(QStringLiteral("\\s+INTO\\s+#(\\w+)\\s+"));
    int righe = 0;
    for (const auto &[testo, valori] : istruzioni) {
        QString sql = testo;
        const QRegularExpressionMatch m = into.match(sql);
        if (m.hasMatch()) {
            const QString tabella = m.captured(1);
            sql.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" "));
            sqlite3_exec(db, ("DROP TABLE IF EXISTS T_" + tabella.toStdString()).c_str(), nullptr, nullptr, nullptr);
            sql = QStringLiteral("CREATE TEMP TABLE T_") + tabella + QStringLiteral(" AS ") + sql;
        }
        sql.replace(QLatin1Char('#'), QStringLiteral("T_"));
        sqlite3_stmt *st = nullptr;
        const std::string s = sql.toStdString();
        if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n%s\n", sqlite3_errmsg(db), s.c_str());
            std::exit(1);
        }
        for (size_t i = 0; i < valori.size(); ++i) {
            const SqlValue &v = valori[i];
            const int k = int(i) + 1;
            if (v.type == SqlValue::Integer)
                sqlite3_bind_int64(st, k, v.i);
            else if (v.type == SqlValue::Real)
                sqlite3_bind_double(st, k, v.r);
            else if (v.type == SqlValue::Text)
                sqlite3_bind_text(st, k, v.s.c_str(), int(v.s.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, k);
        }
        righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++righe;
        sqlite3_finalize(st);
    }
    return righe;
}

} // namespace vorn::bench
