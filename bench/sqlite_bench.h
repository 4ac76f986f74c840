#pragma once
// The native SQLite side of the benchmarks that compare a statement with
// the same one run straight on SQLite over the same rows.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace vorn::bench {

// Runs the statements; a failure ends the benchmark.
inline void esegui(sqlite3 *db, const std::string &sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n%s\n", errore, sql.c_str());
        std::exit(1);
    }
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
