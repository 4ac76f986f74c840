// Local SQL benchmark of three dialect costs, each against a floor measured
// in the same run on the same DBF files:
//   sql_into_dbf          SELECT ... INTO a new DBF (rows written as they
//                         come) against reading the same rows and computing
//                         the same expressions without writing; peak_mb is
//                         the memory the INTO step added.
//   sql_into_vs_rowset    the same INTO against reading the whole result
//                         into a row set (what INTO did before), with the
//                         memory that row set took.
//   sql_join_upper        a LEFT JOIN on UPPER(a)=UPPER(b) against the same
//                         join on a=b (both answered by the hash index).
//   sql_year_month        grouping by YEAR()*100+MONTH() against grouping by
//                         SQLite's own SUBSTR of the ISO date.
//
//   bench_sql_dialect [lines] [folder]   (default 1000000 lines; articles = lines/10)
// Output, one line per operation:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>

#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "tabella_veloce.h"

#include <QCoreApplication>
#include <QDate>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vorn;
using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;
using vorn::bench::writeTable;

namespace {

void printLine(const char *name, double ours, double ref, double peak)
{
    if (ref > 0)
        std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", name, ours, ref, ours / ref, peak);
    else
        std::printf("%s: ours=%.3f ref=- ratio=- peak_mb=%.1f\n", name, ours, peak);
    std::fflush(stdout);
}

// Two numbers of a one-row result, timed.
bool twoNumbers(SqlConnection &c, const QString &sql, double &a, double &b, double &secs)
{
    SqlRowSet rs;
    const auto t0 = Orologio::now();
    if (!c.open(sql, rs) || rs.recordCount() != 1) {
        std::fprintf(stderr, "bench_sql_dialect: %s\n%s\n", sql.toStdString().c_str(),
                     c.lastError().toStdString().c_str());
        return false;
    }
    secs = secondi(t0);
    a = rs.value(0).toDouble();
    b = rs.value(1).toDouble();
    return true;
}

bool close(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)) + 0.005;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long long n = argc > 1 ? std::atoll(argv[1]) : 1000000;
    if (n < 1000) {
        std::fprintf(stderr, "uso: %s [righe >= 1000] [cartella]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir;
    bool own = false;
    if (argc > 2) {
        dir = argv[2];
    } else {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-bench-sqld-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "bench_sql_dialect: impossibile creare la cartella di lavoro\n");
            return 1;
        }
        dir = tmpl;
        own = true;
    }
    const uint32_t nLines = uint32_t(n), nArt = uint32_t(std::max(10LL, n / 10));
    std::fprintf(stderr, "bench_sql_dialect: %u righe, %u articoli in %s\n", nLines, nArt, dir.string().c_str());

    char b[64];
    // Article codes upper-case in the master, mixed case on the lines.
    writeTable(dir / "ARTICOLI.DBF", {{"CODICE", 'C', 15, 0}, {"DESC", 'C', 40, 0}}, nArt,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   std::snprintf(b, sizeof b, "ART-%07u", i);
                   putBytes(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Articolo di magazzino %07u", i);
                   putBytes(rec, f[1], b);
               });
    const QDate start(2023, 1, 1);
    writeTable(dir / "RIGHE.DBF",
               {{"ARTICOLO", 'C', 15, 0},
                {"DATA", 'D', 8, 0},
                {"QTA", 'N', 10, 3},
                {"IMPORTO", 'N', 12, 2},
                {"NOTE", 'C', 30, 0}},
               nLines, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   std::snprintf(b, sizeof b, i % 2 ? "art-%07u" : "ART-%07u", (i * 104729u) % (nArt + nArt / 50));
                   putBytes(rec, f[0], b);
                   const QDate d = start.addDays(i % 730);
                   std::snprintf(b, sizeof b, "%04d%02d%02d", d.year(), d.month(), d.day());
                   putBytes(rec, f[1], b);
                   putNumber(rec, f[2], 1 + i % 5);
                   putNumber(rec, f[3], double(i % 10000) / 100.0);
                   std::snprintf(b, sizeof b, "riga %u", i);
                   putBytes(rec, f[4], b);
               });

    SqlConnection c;
    c.setConnectPath(dir);
    if (!c.connect()) {
        std::fprintf(stderr, "bench_sql_dialect: %s\n", c.lastError().toStdString().c_str());
        return 1;
    }
    int failures = 0;

    // INTO first, so that its memory is not hidden by the later steps'.
    {
        const QString select =
            "SELECT R.ARTICOLO, R.DATA, R.IMPORTO, TRIM(R.ARTICOLO) || '/' || TRIM(R.NOTE) AS CHIAVE ";
        const QString target = QString::fromStdString((dir / "_ZINTO").string());
        const double before = peakMb();
        auto t0 = Orologio::now();
        int64_t written = 0;
        if (!c.exec(select + "INTO [" + target + "] FROM RIGHE R", &written)) {
            std::fprintf(stderr, "bench_sql_dialect: %s\n", c.lastError().toStdString().c_str());
            return 1;
        }
        const double intoSecs = secondi(t0);
        const double intoMb = peakMb() - before;
        double len = 0, sum = 0, floorSecs = 0;
        if (!twoNumbers(c, "SELECT SUM(LENGTH(TRIM(R.ARTICOLO) || '/' || TRIM(R.NOTE))), SUM(R.IMPORTO) FROM RIGHE R",
                        len, sum, floorSecs))
            return 1;
        printLine("sql_into_dbf", intoSecs, floorSecs, intoMb);
        if (written != int64_t(nLines)) {
            std::fprintf(stderr, "bench_sql_dialect: INTO wrote %lld rows of %u\n", (long long)written, nLines);
            ++failures;
        }
        // The whole result held in memory, as a grid or an INTO of before did.
        const double before2 = peakMb();
        t0 = Orologio::now();
        SqlRowSet all;
        if (!c.open(select + "FROM RIGHE R", all)) {
            std::fprintf(stderr, "bench_sql_dialect: %s\n", c.lastError().toStdString().c_str());
            return 1;
        }
        const double rowsetSecs = secondi(t0);
        printLine("sql_into_vs_rowset", intoSecs, rowsetSecs, peakMb() - before2);
        if (all.recordCount() != int(nLines))
            ++failures;
    }

    // UPPER(a)=UPPER(b) against a=b.
    {
        double rowsU = 0, qtaU = 0, rowsP = 0, qtaP = 0, secsU = 0, secsP = 0;
        if (!twoNumbers(c,
                        "SELECT COUNT(*), SUM(IIF(A.CODICE IS NULL, 0, R.QTA)) FROM RIGHE R LEFT OUTER JOIN ARTICOLI A "
                        "ON (UPPER(A.CODICE)=UPPER(R.ARTICOLO))",
                        rowsU, qtaU, secsU) ||
            !twoNumbers(c,
                        "SELECT COUNT(*), SUM(IIF(A.CODICE IS NULL, 0, R.QTA)) FROM RIGHE R LEFT OUTER JOIN ARTICOLI A "
                        "ON (A.CODICE=R.ARTICOLO)",
                        rowsP, qtaP, secsP))
            return 1;
        printLine("sql_join_upper", secsU, secsP, peakMb());
        // Half the lines are written in lower case: the plain join misses them.
        if (rowsU != rowsP || !(qtaU > qtaP)) {
            std::fprintf(stderr, "bench_sql_dialect: upper join %.0f rows %.0f, plain %.0f rows %.0f\n", rowsU, qtaU,
                         rowsP, qtaP);
            ++failures;
        }
    }

    // YEAR()/MONTH() against SUBSTR of the ISO text.
    {
        double groupsY = 0, sumY = 0, groupsS = 0, sumS = 0, secsY = 0, secsS = 0;
        if (!twoNumbers(c,
                        "SELECT COUNT(*), SUM(T) FROM (SELECT YEAR(DATA)*100+MONTH(DATA) AS K, SUM(IMPORTO) AS T "
                        "FROM RIGHE GROUP BY 1)",
                        groupsY, sumY, secsY) ||
            !twoNumbers(c,
                        "SELECT COUNT(*), SUM(T) FROM (SELECT CAST(SUBSTR(DATA,1,4) AS INTEGER)*100+"
                        "CAST(SUBSTR(DATA,6,2) AS INTEGER) AS K, SUM(IMPORTO) AS T FROM RIGHE GROUP BY 1)",
                        groupsS, sumS, secsS))
            return 1;
        printLine("sql_year_month", secsY, secsS, peakMb());
        if (groupsY != groupsS || !close(sumY, sumS)) {
            std::fprintf(stderr, "bench_sql_dialect: year/month %.0f groups %.2f, substr %.0f groups %.2f\n", groupsY,
                         sumY, groupsS, sumS);
            ++failures;
        }
    }

    c.disconnect();
    if (own) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return failures ? 1 : 0;
}
