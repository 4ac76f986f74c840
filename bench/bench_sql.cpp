// Local SQL benchmark: a statistics-shaped query (invoice lines LEFT JOIN
// customers and articles, grouped by customer and month, sums of amounts)
// on our dbf virtual tables, against the same query on native SQLite tables
// holding the same data (indexed on the join keys), in one run. A second
// reference is the time to read the DBF files into SQLite tables first.
// Then one row per statement shape of the statistics chains, each over the
// DBF tables and over the native tables of the same rows:
//   sql_grouped_join   lines joined to headers and articles, grouped on
//                      codes with sums;
//   sql_into_work      a large result INTO #work (ours: typed as the layer
//                      types it; reference: SQLite's CREATE TABLE AS);
//   sql_distinct_many  SELECT DISTINCT over eight columns of three tables.
//
//   bench_sql [lines] [folder]    (default 1000000 lines; customers = lines/100,
//                                  articles = lines/10, headers = lines/5)
// Output, one line per operation:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>
// the shapes' rows followed by each side's added memory and file calls per
// line read.

#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "tabella_veloce.h"

#include <QCoreApplication>
#include <QDate>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using vorn::bench::peakMb;
using vorn::bench::Tratto;

using namespace vorn;
using vorn::bench::writeTable;

namespace {

using Clock = std::chrono::steady_clock;
// Measured on the steady clock, so a change of the system time during a run does not alter the
// result.
double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void putAscii(char *rec, const DbfField &f, const char *s)
{
    putBytes(rec, f, s);
}

// A reference of 0 means there is none, and dashes are printed in place of a division by zero. The
// flush puts each result out at once, so it remains visible if a later step stops the program.
void printLine(const char *name, double ours, double ref, double peak)
{
    if (ref > 0)
        std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", name, ours, ref, ours / ref, peak);
    else
        std::printf("%s: ours=%.3f ref=- ratio=- peak_mb=%.1f\n", name, ours, peak);
    std::fflush(stdout);
}

// The result of the first query reduced to what can be compared between the two sides; it does not
// depend on the order of the rows.
struct Totals
{
    int rows = 0;
    double amount = 0;
    double weight = 0;
};

// Runs the same text over whichever three tables are named, so DBF and native tables differ only
// in their names. On failure it prints the error and leaves t and secs as they were.
bool runQuery(SqlConnection &c, const QString &lines, const QString &cust, const QString &art, Totals &t, double &secs)
{
    // GROUP BY goes by position: columns 1, 2 and 4 are the customer's two numbers and the month,
    // while column 3 is an aggregate, so moving a column means renumbering. A line whose article
    // is unknown gets a null PESO from the left join; IIF turns it into 0, so a group made only of
    // such lines weighs 0 instead of null.
    const QString sql = "SELECT R.MMCC, R.SSSS, MAX(C.RAG_SOC) AS RAG_SOC, MONTH(R.DATA) AS MESE, "
                        "SUM(R.IMPORTO) AS IMPORTO, SUM(R.QTA*IIF(A.PESO IS NULL,0,A.PESO)) AS PESO "
                        "FROM " +
                        lines + " R LEFT OUTER JOIN " + cust + " C ON ((C.MMCC=R.MMCC) AND (C.SSSS=R.SSSS)) " +
                        "LEFT OUTER JOIN " + art + " A ON (A.CODICE=R.ARTICOLO) GROUP BY 1,2,4";
    SqlRowSet rs;
    const auto t0 = Clock::now();
    if (!c.open(sql, rs)) {
        std::fprintf(stderr, "bench_sql: %s\n", c.lastError().toStdString().c_str());
        return false;
    }
    // Taken before the loop, so adding up the rows is not timed.
    secs = since(t0);
    t = {};
    for (rs.first(); !rs.eof(); rs.next()) {
        ++t.rows;
        t.amount += rs.getDouble("IMPORTO");
        t.weight += rs.getDouble("PESO");
    }
    return true;
}

// A statement's result, reduced to what both sides must agree on.
struct Impronta
{
    int64_t rows = 0;
    double sums = 0;
};

// Row counts must be equal; sums may differ by a millionth of b plus 0.01, since floating-point
// additions done in another order round differently. For a sum of 1,000,000 the margin is 1.01,
// and the fixed part still leaves 0.01 when b is 0. The margin is taken from b, the native side in
// the calls below.
bool agree(const Impronta &a, const Impronta &b)
{
    return a.rows == b.rows && std::fabs(a.sums - b.sums) <= 1e-6 * std::fabs(b.sums) + 0.01;
}

// The statement of a shape over the named tables.
using Testo = QString (*)(const QString &lines, const QString &heads, const QString &arts, const QString &cust);

// The last parameter is unused but needed to match Testo. The generated dates run from 1 January
// to 30 December 2024, so the WHERE tests every line and drops none.
QString groupedJoin(const QString &r, const QString &t, const QString &a, const QString &)
{
    return "SELECT T.CODAGE, R.MMCC, R.SSSS, A.GRUPPO, SUM(R.IMPORTO) AS IMPORTO, SUM(R.QTA) AS QTA, "
           "SUM(IIF(T.SIGLA='FT',R.IMPORTO,0)) AS FATTURE, MAX(R.DATA) AS DATAULT "
           "FROM " +
           r + " R LEFT OUTER JOIN " + t + " T ON (T.NUMDOC=R.NUMDOC) LEFT OUTER JOIN " + a +
           " A ON (A.CODICE=R.ARTICOLO) WHERE (R.DATA BETWEEN '01.01.2024' AND '31.12.2024') GROUP BY 1,2,3,4";
}

// The %1 before FROM is the place of the INTO clause; the caller must fill it with arg(), if only
// with an empty string, before running the text. PREULT joins two parts padded on the left and cut
// to 10 and 15 characters, so it is 25 long for any date and amount that are not null.
QString intoSelect(const QString &r, const QString &t, const QString &, const QString &)
{
    return "SELECT R.MMCC, R.SSSS, R.ARTICOLO, R.DATA, T.CODAGE, T.SIGLA, R.QTA, "
           "IIF(T.SIGLA='NC',-R.IMPORTO,R.IMPORTO) AS TNET, "
           "RIGHT('0000000000'||CONVERT(R.DATA,SQL_CHAR),10)||RIGHT('               '||CONVERT(R.IMPORTO,SQL_CHAR),15)"
           " AS PREULT %1 FROM " +
           r + " R LEFT OUTER JOIN " + t + " T ON (T.NUMDOC=R.NUMDOC) WHERE (R.QTA<>0) ORDER BY 1,2";
}

// Eight columns taken from the lines and the three tables joined to them, with no aggregate: the
// cost lies in the joins and in removing duplicates.
QString distinctMany(const QString &r, const QString &t, const QString &a, const QString &c)
{
    return "SELECT DISTINCT R.MMCC, R.SSSS, C.RAG_SOC, T.CODAGE, T.SIGLA, T.PAGAMENTO, A.GRUPPO, A.CATEGORIA FROM " +
           r + " R LEFT OUTER JOIN " + t + " T ON (T.NUMDOC=R.NUMDOC) LEFT OUTER JOIN " + a +
           " A ON (A.CODICE=R.ARTICOLO) LEFT OUTER JOIN " + c + " C ON ((C.MMCC=R.MMCC) AND (C.SSSS=R.SSSS))";
}

// A query read into a packed row set; the rows and the sum of its number
// columns.
__attribute__((noinline)) bool readShape(SqlConnection &c, const QString &sql, Impronta &out, Tratto &tratto)
{
    SqlRowSet rs;
    rs.setCompact(true);
    // Restarted here because callers create both Tratto objects before the first run; without this
    // the reference would also count the time of our side.
    tratto.riparti();
    const bool ok = c.open(sql, rs);
    tratto.ferma();
    if (!ok) {
        std::fprintf(stderr, "bench_sql: %s\n", c.lastError().toStdString().c_str());
        return false;
    }
    out = {};
    out.rows = rs.recordCount();
    // Runs after ferma(), so reading the values back is outside the measure. Each cell goes into
    // one sum, which makes the result independent of row order.
    for (int row = 0; row < rs.recordCount(); ++row)
        for (int col = 0; col < rs.columnCount(); ++col)
            out.sums += rs.numberAt(row, col);
    return true;
}

// Each side in a function of its own, for callgrind's --toggle-collect
// (the marker keeps the two from being folded into one).
volatile int lato = 0;

__attribute__((noinline)) bool oursShape(SqlConnection &c, const QString &sql, Impronta &out, Tratto &tratto)
{
    const bool ok = readShape(c, sql, out, tratto);
    // Each of the four wrappers writes a different number after its call, so no two bodies are the
    // same. The variable is volatile, so the write cannot be dropped.
    lato = 1;
    return ok;
}

__attribute__((noinline)) bool refShape(SqlConnection &c, const QString &sql, Impronta &out, Tratto &tratto)
{
    const bool ok = readShape(c, sql, out, tratto);
    lato = 2;
    return ok;
}

// A statement run as a change (INTO, CREATE TABLE AS), measured.
__attribute__((noinline)) bool execShape(SqlConnection &c, const QString &sql, Tratto &tratto)
{
    // As in readShape, the stretch restarts right before the statement and ends right after it, so
    // the error output is not timed.
    tratto.riparti();
    const bool ok = c.exec(sql);
    tratto.ferma();
    if (!ok)
        std::fprintf(stderr, "bench_sql: %s\n", c.lastError().toStdString().c_str());
    return ok;
}

__attribute__((noinline)) bool oursInto(SqlConnection &c, const QString &sql, Tratto &tratto)
{
    const bool ok = execShape(c, sql, tratto);
    lato = 3;
    return ok;
}

__attribute__((noinline)) bool refInto(SqlConnection &c, const QString &sql, Tratto &tratto)
{
    const bool ok = execShape(c, sql, tratto);
    lato = 4;
    return ok;
}

// Reads a finished work table back as an Impronta, outside the measured stretch. The sum covers
// numeric columns and the length of PREULT, so a side that built that text with another width
// would show up as a difference. It returns false without printing; the caller reports it.
bool workTable(SqlConnection &c, const QString &name, Impronta &out)
{
    SqlRowSet rs;
    if (!c.open("SELECT COUNT(*) AS N, SUM(MMCC+SSSS+CODAGE+QTA+TNET+LENGTH(PREULT)) AS S FROM " + name, rs))
        return false;
    out.rows = rs.getInteger("N");
    out.sums = rs.getDouble("S");
    return true;
}

// The times come from the two stretches, while the peak is that of the whole process up to now. A
// reference time of 0 prints a ratio of 0.
void printShape(const char *name, const Tratto &ours, const Tratto &ref, double lines)
{
    std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", name, ours.secondiTratto(), ref.secondiTratto(),
                ref.secondiTratto() > 0 ? ours.secondiTratto() / ref.secondiTratto() : 0.0, peakMb(),
                vorn::bench::campiTratti(ours, ref, lines).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    long long n = argc > 1 ? std::atoll(argv[1]) : 1000000;
    // atoll gives 0 for text that is not a number, so that is refused here as well.
    if (n < 1000) {
        std::fprintf(stderr, "uso: %s [righe >= 1000] [cartella]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir;
    // True only for the temporary folder made below: a folder named on the command line keeps its
    // DBF files after the run.
    bool own = false;
    if (argc > 2) {
        dir = argv[2];
    } else {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer and tmpl then holds
        // the real name.
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-bench-sql-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "bench_sql: impossibile creare la cartella di lavoro\n");
            return 1;
        }
        dir = tmpl;
        own = true;
    }
    // The default 1,000,000 lines give 10,000 customers and 100,000 articles.
    const uint32_t nLines = uint32_t(n), nCust = uint32_t(std::max(10LL, n / 100)),
                   nArt = uint32_t(std::max(10LL, n / 10));
    std::fprintf(stderr, "bench_sql: %u righe, %u clienti, %u articoli in %s\n", nLines, nCust, nArt,
                 dir.string().c_str());

    // One buffer shared by all the record writers through their reference captures. Each text is
    // copied into the record by putAscii before the next snprintf overwrites it.
    char b[64];
    writeTable(dir / "CLIENTI.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 6, 0}, {"RAG_SOC", 'C', 40, 0}}, nCust,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   // Remainder and quotient by 9 give each customer a pair of its own: i = 20
                   // becomes MMCC 3, SSSS 3. Headers and lines use the same formula on their
                   // customer index; the joins depend on it.
                   putNumber(rec, f[0], 1 + i % 9);
                   putNumber(rec, f[1], 1 + i / 9);
                   std::snprintf(b, sizeof b, "Cliente %06u S.r.l.", i);
                   putAscii(rec, f[2], b);
               });
    writeTable(dir / "ARTICOLI.DBF",
               {{"CODICE", 'C', 15, 0},
                {"DESC", 'C', 40, 0},
                {"PESO", 'N', 9, 3},
                {"GRUPPO", 'N', 3, 0},
                {"CATEGORIA", 'C', 4, 0}},
               nArt, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   std::snprintf(b, sizeof b, "ART-%07u", i);
                   putAscii(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Articolo di magazzino %07u", i);
                   putAscii(rec, f[1], b);
                   putNumber(rec, f[2], double(i % 1000) / 100.0);
                   putNumber(rec, f[3], 1 + i % 10);
                   // The category follows from the group, since both come from i % 10: groups 1 to
                   // 3 are C0, 4 to 6 C1, 7 to 9 C2 and 10 is C3. It therefore adds no further
                   // combinations to the DISTINCT shape.
                   std::snprintf(b, sizeof b, "C%u", (i % 10) / 3);
                   putAscii(rec, f[4], b);
               });
    const uint32_t nHeads = std::max(10u, nLines / 5);
    static const char *const kSigle[] = {"FT", "BO", "NC"};
    writeTable(dir / "TESTATE.DBF",
               {{"NUMDOC", 'N', 7, 0},
                {"DATA", 'D', 8, 0},
                {"MMCC", 'N', 4, 0},
                {"SSSS", 'N', 6, 0},
                {"CODAGE", 'N', 3, 0},
                {"SIGLA", 'C', 2, 0},
                {"PAGAMENTO", 'C', 4, 0}},
               nHeads, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   // Spreads the headers over the customers without random numbers, so each run
                   // builds the same data. Should the product exceed 32 bits it wraps, which is
                   // defined for unsigned values and still repeatable.
                   const uint32_t cust = (i * 7919u) % nCust;
                   putNumber(rec, f[0], 1 + i);
                   const QDate d = QDate(2024, 1, 1).addDays(i % 365);
                   std::snprintf(b, sizeof b, "%04d%02d%02d", d.year(), d.month(), d.day());
                   putAscii(rec, f[1], b);
                   putNumber(rec, f[2], 1 + cust % 9);
                   putNumber(rec, f[3], 1 + cust / 9);
                   // Agent and payment depend only on the header's customer, while SIGLA below
                   // cycles with the header's index.
                   putNumber(rec, f[4], 1 + cust % 20);
                   putAscii(rec, f[5], kSigle[i % 3]);
                   std::snprintf(b, sizeof b, "P%02u", cust % 15);
                   putAscii(rec, f[6], b);
               });
    const QDate start(2024, 1, 1);
    writeTable(dir / "RIGHE.DBF",
               {{"MMCC", 'N', 4, 0},
                {"SSSS", 'N', 6, 0},
                {"ARTICOLO", 'C', 15, 0},
                {"DATA", 'D', 8, 0},
                {"QTA", 'N', 10, 3},
                {"IMPORTO", 'N', 12, 2},
                {"NOTE", 'C', 30, 0},
                {"NUMDOC", 'N', 7, 0}},
               nLines, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   // The modulus is a fiftieth larger than the customer table: with 10,000
                   // customers it is 10,200, and indexes 10,000 to 10,199 match no record, which
                   // exercises the outer side of the join. With many lines the product wraps at 32
                   // bits, which only changes the mix.
                   const uint32_t cust = (i * 7919u) % (nCust + nCust / 50); // ~2% unknown customers
                   putNumber(rec, f[0], 1 + cust % 9);
                   putNumber(rec, f[1], 1 + cust / 9);
                   // The same device for articles: with 100,000 of them, indexes from 100,000 to
                   // 101,999 produce codes that ARTICOLI does not hold, the case the IIF on PESO
                   // in runQuery covers.
                   std::snprintf(b, sizeof b, "ART-%07u", (i * 104729u) % (nArt + nArt / 50));
                   putAscii(rec, f[2], b);
                   const QDate d = start.addDays(i % 365);
                   std::snprintf(b, sizeof b, "%04d%02d%02d", d.year(), d.month(), d.day());
                   putAscii(rec, f[3], b);
                   putNumber(rec, f[4], 1 + i % 5);
                   putNumber(rec, f[5], double(i % 10000) / 100.0);
                   putNumber(rec, f[7], 1 + (i / 5) % (nHeads + nHeads / 50)); // ~2% without a header
               });

    SqlConnection c;
    // Set before connecting: statements name the DBF tables without a folder, as RIGHE or CLIENTI.
    c.setConnectPath(dir);
    if (!c.connect()) {
        std::fprintf(stderr, "bench_sql: %s\n", c.lastError().toStdString().c_str());
        return 1;
    }
    int failures = 0;

    Totals ours, native;
    double oursSecs = 0, nativeSecs = 0;
    if (!runQuery(c, "RIGHE", "CLIENTI", "ARTICOLI", ours, oursSecs))
        return 1;

    // Second reference: the DBF files read into SQLite tables, indexed on the keys.
    const auto t0 = Clock::now();
    // The lines get no index because the query reads them all; the indexes go on the keys the
    // joins look up. The names are quoted since # cannot stand in a bare SQLite name.
    const bool loaded = c.exec("SELECT * INTO #R FROM RIGHE") && c.exec("SELECT * INTO #C FROM CLIENTI") &&
                        c.exec("SELECT * INTO #A FROM ARTICOLI") && c.exec("CREATE INDEX IXC ON \"#C\"(MMCC,SSSS)") &&
                        c.exec("CREATE INDEX IXA ON \"#A\"(CODICE)");
    // Taken before the headers are loaded: the first query does not use them, and their cost would
    // inflate the reference it is compared with.
    const double loadSecs = since(t0);
    const bool loadedHeads =
        loaded && c.exec("SELECT * INTO #T FROM TESTATE") && c.exec("CREATE INDEX IXT ON \"#T\"(NUMDOC)");
    if (!loadedHeads) {
        std::fprintf(stderr, "bench_sql: %s\n", c.lastError().toStdString().c_str());
        return 1;
    }
    if (!runQuery(c, "#R", "#C", "#A", native, nativeSecs))
        return 1;

    // Read once, after both queries and the load, so the three lines below show the same figure
    // for the whole process and not one per operation.
    const double peak = peakMb();
    printLine("sql_stats_join_dbf_vs_native", oursSecs, nativeSecs, peak);
    printLine("sql_stats_join_dbf_vs_load_then_native", oursSecs, loadSecs + nativeSecs, peak);
    printLine("sql_load_dbf_into_sqlite", loadSecs, 0, peak);

    // A difference is reported and counted but does not stop the run: the remaining shapes are
    // still measured, and the exit status becomes 1 at the end.
    if (ours.rows != native.rows || std::fabs(ours.amount - native.amount) > 1e-6 * std::fabs(native.amount) + 0.01 ||
        std::fabs(ours.weight - native.weight) > 1e-6 * std::fabs(native.weight) + 0.01) {
        std::fprintf(stderr, "bench_sql: results differ: ours %d rows %.2f %.3f, native %d rows %.2f %.3f\n", ours.rows,
                     ours.amount, ours.weight, native.rows, native.amount, native.weight);
        ++failures;
    }

    // The statement shapes of the chains, each over both kinds of table.
    const struct
    {
        // To add a shape, write a function with the Testo signature and list it here with its
        // name; the loop runs it on both sides and compares the results.
        const char *name;
        Testo text;
    } shapes[] = {{"sql_grouped_join", groupedJoin}, {"sql_distinct_many", distinctMany}};
    for (const auto &shape : shapes) {
        Impronta a, b;
        Tratto ot, rt;
        // The same function writes both statements and only the table names change. A statement
        // that fails ends the program, unlike a result that differs.
        if (!oursShape(c, shape.text("RIGHE", "TESTATE", "ARTICOLI", "CLIENTI"), a, ot) ||
            !refShape(c, shape.text("#R", "#T", "#A", "#C"), b, rt))
            return 1;
        printShape(shape.name, ot, rt, double(nLines));
        if (!agree(a, b)) {
            std::fprintf(stderr, "bench_sql: %s differs: ours %lld rows %.2f, native %lld rows %.2f\n", shape.name,
                         (long long)a.rows, a.sums, (long long)b.rows, b.sums);
            ++failures;
        }
    }
    {
        Impronta a, b;
        Tratto ot, rt;
        // Ours fills the placeholder with INTO #WORK; the reference empties it and puts CREATE
        // TEMP TABLE in front, so both store the same SELECT. The two tables have different names
        // because both must exist for the comparison below.
        if (!oursInto(c, intoSelect("RIGHE", "TESTATE", {}, {}).arg("INTO #WORK"), ot) ||
            !refInto(c, "CREATE TEMP TABLE \"#WORKREF\" AS " + intoSelect("#R", "#T", {}, {}).arg(QString()), rt))
            return 1;
        printShape("sql_into_work", ot, rt, double(nLines));
        // Evaluated left to right: the fingerprints are compared only once both have been read,
        // and a table that cannot be read counts as a difference.
        if (!workTable(c, "#WORK", a) || !workTable(c, "#WORKREF", b) || !agree(a, b)) {
            std::fprintf(stderr, "bench_sql: sql_into_work differs: ours %lld rows %.2f, native %lld rows %.2f\n",
                         (long long)a.rows, a.sums, (long long)b.rows, b.sums);
            ++failures;
        }
    }
    // Closed before the folder is removed, since the connection works on the DBF files inside it.
    c.disconnect();
    if (own) {
        std::error_code ec;
        // With an error_code, remove_all reports a filesystem error there instead of throwing; a
        // failed cleanup does not change the exit status.
        std::filesystem::remove_all(dir, ec);
    }
    return failures ? 1 : 0;
}
