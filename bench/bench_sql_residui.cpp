// The summaries of open customer order lines by SQL: the committed-by-article
// statement (order lines LEFT JOIN articles, customers and headers, grouped
// per article, the residual value by the header discounts in cascade) and the
// picking statement (grouped per article with stock, by location), on our
// dbf virtual tables against the same statements on native SQLite tables
// holding the same data (indexed on the join keys), in one run. The value
// total is checked against the C++ rule summed line by line.
//
//   bench_sql_residui [lines] [folder]   (default 200000 lines; orders = lines/10,
//                                          customers = lines/100, articles = lines/20)
// Output, one line per statement:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n>

#include "lib/ordini/residui_righe.h"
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
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vorn;
using vorn::bench::peakMb;
using vorn::bench::writeTable;

namespace {

using Clock = std::chrono::steady_clock;
// Elapsed seconds on a monotonic clock, so a change of the system time during the run does not
// distort them.
double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Totals of one statement over all its groups. They let main compare two engines and the C++ sum
// without keeping the row sets.
struct Esito
{
    int righe = 0;
    double valore = 0, residuo = 0;
};

// Runs one statement and adds up its groups. Only the open is timed; the walk over the rows comes
// after the clock is read. If the open fails, e and secondi keep their former values.
bool esegui(SqlConnection &c, const QString &sql, const char *valore, Esito &e, double &secondi)
{
    SqlRowSet rs;
    const auto t0 = Clock::now();
    if (!c.open(sql, rs)) {
        std::fprintf(stderr, "bench_sql_residui: %s\n", c.lastError().toStdString().c_str());
        return false;
    }
    secondi = since(t0);
    e = {};
    for (rs.first(); !rs.eof(); rs.next()) {
        ++e.righe;
        e.residuo += rs.getDouble("RESIDUO");
        // The picking statement has no value column, so its caller passes null and valore stays 0.
        if (valore)
            e.valore += rs.getDouble(valore);
    }
    return true;
}

// The table names go into the text as they are, so the same statement serves the DBF tables and
// the quoted temporary ones. The aliases R and T must stay, because the value expression is built
// on them. The ordinals in GROUP BY and ORDER BY follow the select list, so a column added before
// RESIDUO must be added there too. Lines whose article is not in the master still form a group,
// with a null description.
QString impegnato(const QString &r, const QString &t, const QString &a, const QString &p)
{
    return QStringLiteral("SELECT R.ARTICOLO AS ARTICOLO, UPPER(A.[DESC]) AS DESCART, A.GIACENZA AS GIACENZA, "
                          "A.ORDINATO AS ORDINATO, SUM(R.QTAORD-R.QTACONS) AS RESIDUO, SUM(") +
           Valore_residuo_sql(Regola_valore::Cascata, true, QStringLiteral("R"), QStringLiteral("T")) +
           QStringLiteral(") AS VALRES, MAX(R.DATA) AS DATA FROM ") + r + QStringLiteral(" R LEFT JOIN ") + a +
           QStringLiteral(" A ON (R.ARTICOLO = A.CODICE) LEFT JOIN ") + p +
           QStringLiteral(" P ON (R.MMCC = P.MMCC) AND (R.SSSS = P.SSSS) LEFT JOIN ") + t +
           QStringLiteral(" T ON (R.NUMERO = T.NUMERO) AND (R.DATA = T.DATA) WHERE (UPPER(R.TIPO) = 'A') AND "
                          "(R.QTAORD > R.QTACONS) AND (R.QTAORD > 0) GROUP BY 1,2,3,4 ORDER BY 1,2,3,4");
}

// The condition on A.GIACENZA also drops lines without an article record, since a null stock does
// not pass it, although the join is a left one. Sorting starts from column 3, the location, and
// then the article.
QString prelievo(const QString &r, const QString &t, const QString &a, const QString &p)
{
    return QStringLiteral("SELECT R.ARTICOLO AS ARTICOLO, UPPER(A.[DESC]) AS DESCART, A.UBICAZIONE AS UBICAZIONE, "
                          "A.GIACENZA AS GIACENZA, A.ORDINATO AS ORDINATO, SUM(R.QTAORD-R.QTACONS) AS RESIDUO FROM ") +
           r + QStringLiteral(" R LEFT JOIN ") + p +
           QStringLiteral(" P ON (R.MMCC = P.MMCC) AND (R.SSSS = P.SSSS) LEFT JOIN ") + t +
           QStringLiteral(" T ON (R.NUMERO = T.NUMERO) AND (R.DATA = T.DATA) LEFT JOIN ") + a +
           QStringLiteral(" A ON (R.ARTICOLO = A.CODICE) WHERE (R.QTAORD > R.QTACONS) AND (R.QTAORD > 0) AND "
                          "(UPPER(R.TIPO) = 'A') AND (A.GIACENZA > 0) GROUP BY 1,2,3,4,5 ORDER BY 3,1,2,4,5");
}

void riga(const char *nome, double ours, double ref, double peak, int righe)
{
    std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%d\n", nome, ours, ref, ours / ref, peak, righe);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long long n = argc > 1 ? std::atoll(argv[1]) : 200000;
    // This also rejects an argument that is not a number, which atoll turns into 0.
    if (n < 1000) {
        std::fprintf(stderr, "uso: %s [righe >= 1000] [cartella]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir;
    bool propria = false;
    if (argc > 2) {
        dir = argv[2];
    } else {
        // mkdtemp replaces the six X in place, so the template must be a writable string. The flag
        // set below limits the final removal to this folder; one given by the user is kept with
        // its tables.
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-bench-sqlres-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "bench_sql_residui: impossibile creare la cartella di lavoro\n");
            return 1;
        }
        dir = tmpl;
        propria = true;
    }
    // The default 200000 lines give 20000 orders, 2000 customers and 10000 articles; the minimum
    // of 1000 gives 100, 10 and 50.
    const uint32_t nRighe = uint32_t(n), nOrdini = uint32_t(std::max(10LL, n / 10)),
                   nClienti = uint32_t(std::max(10LL, n / 100)), nArticoli = uint32_t(std::max(10LL, n / 20));
    std::fprintf(stderr, "bench_sql_residui: %u righe, %u ordini, %u clienti, %u articoli in %s\n", nRighe, nOrdini,
                 nClienti, nArticoli, dir.string().c_str());
    const QDate inizio(2025, 1, 1);
    // The date depends on the order index alone, so header and lines get the same one and the join
    // on NUMERO and DATA finds its header. Index 305 gives day offset 5, 6 January 2025.
    auto data = [&](uint32_t ordine) { return inizio.addDays(int(ordine % 300)); };
    auto testo_data = [](const QDate &d, char *b, size_t k) {
        std::snprintf(b, k, "%04d%02d%02d", d.year(), d.month(), d.day());
    };
    // Header discounts: one order in three with 10 / 0 / 2.5, one in five with 5 / 3 / 0.
    auto sconti = [](uint32_t ordine) {
        // This test comes first, so orders divisible by both 3 and 5, such as 15, take these
        // discounts. The next test is left with two orders in fifteen, such as 5 and 10.
        if (ordine % 3 == 0)
            return Sconti_residuo{10, 0, 2.5, true};
        if (ordine % 5 == 0)
            return Sconti_residuo{5, 3, 0, true};
        return Sconti_residuo{};
    };
    // One buffer shared by all the row writers below: each text must be stored in the record
    // before the next one is formatted.
    char b[64];
    writeTable(dir / "CLIENTI.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 30, 0}}, nClienti,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   // The pair is unique per customer: index 20 gives 102 and 3. Headers and lines
                   // repeat the same formula, and must change with it, or the join on MMCC and
                   // SSSS misses.
                   putNumber(rec, f[0], 100 + i % 9);
                   putNumber(rec, f[1], 1 + i / 9);
                   std::snprintf(b, sizeof b, "Cliente %06u S.r.l.", i);
                   putBytes(rec, f[2], b);
               });
    writeTable(dir / "ARTICOLI.DBF",
               {{"CODICE", 'C', 20, 0},
                {"DESC", 'C', 90, 0},
                {"UBICAZIONE", 'C', 10, 0},
                {"GIACENZA", 'N', 13, 3},
                {"ORDINATO", 'N', 13, 3}},
               nArticoli, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   std::snprintf(b, sizeof b, "ART%07u", i);
                   putBytes(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Articolo di magazzino %07u", i);
                   putBytes(rec, f[1], b);
                   std::snprintf(b, sizeof b, "S%02u-%03u", i % 40, i % 997);
                   putBytes(rec, f[2], b);
                   // The remainder is made signed before subtracting, otherwise it would wrap
                   // below zero. Stock runs from -5 to 44, so six articles in every fifty have
                   // none and drop out of the picking statement.
                   putNumber(rec, f[3], double(int(i % 50) - 5));
                   putNumber(rec, f[4], double(i % 7));
               });
    writeTable(dir / "ORDCLI.DBF",
               {{"NUMERO", 'N', 6, 0},
                {"DATA", 'D', 8, 0},
                {"MMCC", 'N', 4, 0},
                {"SSSS", 'N', 4, 0},
                {"SCONTO1", 'N', 5, 2},
                {"SCONTO2", 'N', 5, 2},
                {"SCONTOPAG", 'N', 5, 2},
                {"DATACON", 'D', 8, 0}},
               nOrdini, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   const uint32_t cliente = i % nClienti;
                   putNumber(rec, f[0], 1 + i);
                   testo_data(data(i), b, sizeof b);
                   putBytes(rec, f[1], b);
                   putNumber(rec, f[2], 100 + cliente % 9);
                   putNumber(rec, f[3], 1 + cliente / 9);
                   // The discounts come from the same function that the expected total uses for
                   // the lines, with the same zero-based order index.
                   const Sconti_residuo s = sconti(i);
                   putNumber(rec, f[4], s.sconto1);
                   putNumber(rec, f[5], s.sconto2);
                   putNumber(rec, f[6], s.sconto_pag);
                   if (i % 4 != 0) {
                       testo_data(data(i).addDays(20), b, sizeof b);
                       putBytes(rec, f[7], b);
                   }
               });
    // Lines: one in three closed, one in fifty free goods, one in twenty a vehicle.
    double atteso = 0, residuo_atteso = 0;
    writeTable(dir / "ORDMOVC.DBF",
               {{"NUMERO", 'N', 6, 0},
                {"DATA", 'D', 8, 0},
                {"MMCC", 'N', 4, 0},
                {"SSSS", 'N', 4, 0},
                {"TIPO", 'C', 1, 0},
                {"ARTICOLO", 'C', 20, 0},
                {"UM", 'C', 2, 0},
                {"QTAORD", 'N', 13, 3},
                {"QTACONS", 'N', 13, 3},
                {"IMPORTO", 'N', 15, 2}},
               nRighe, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   // Lines of one order lie nOrdini rows apart, not together: with 20000 orders,
                   // rows 0, 20000 and 40000 belong to order 1. The customer is derived from the
                   // order as in the header.
                   const uint32_t ordine = i % nOrdini, cliente = ordine % nClienti;
                   putNumber(rec, f[0], 1 + ordine);
                   testo_data(data(ordine), b, sizeof b);
                   putBytes(rec, f[1], b);
                   putNumber(rec, f[2], 100 + cliente % 9);
                   putNumber(rec, f[3], 1 + cliente / 9);
                   const bool mezzo = i % 20 == 7;
                   putBytes(rec, f[4], mezzo ? "M" : "A");
                   // The range is a fiftieth wider than the master: with 10000 articles the codes
                   // go up to 10199, and those from 10000 on exercise the unmatched side of the
                   // join. Row 1 gives 104729 % 10200 = 2729. From row 41011 the product wraps
                   // around 32 bits, which is defined for unsigned values and only changes the
                   // scatter.
                   std::snprintf(b, sizeof b, "ART%07u", (i * 104729u) % (nArticoli + nArticoli / 50));
                   putBytes(rec, f[5], b);
                   const char *um = i % 50 == 3 ? "SM" : "PZ";
                   putBytes(rec, f[6], um);
                   // Rows divisible by 3 are fully delivered, but others can be closed too: row 10
                   // has 2 ordered and 2 delivered, row 19 has 2 ordered and 3 delivered. Row 1,
                   // with 2 and 1, stays open.
                   const double qtaord = 1 + i % 9, qtacons = i % 3 == 0 ? qtaord : double(i % 4);
                   const double importo = double(1 + (i * 37u) % 99999) / 100.0;
                   putNumber(rec, f[7], qtaord);
                   putNumber(rec, f[8], qtacons);
                   putNumber(rec, f[9], importo);
                   // The same filter as the WHERE of the committed statement; QTAORD > 0 needs no
                   // test, as the quantity is at least 1. The two must be changed together.
                   if (!mezzo && qtaord > qtacons) {
                       // Here b still holds the article code formatted above; any use of the
                       // buffer in between would put another text in the record.
                       const Riga_residua r{"A",    QString::fromLatin1(b), QString::fromLatin1(um), qtaord, qtacons,
                                            importo};
                       atteso += Valore_residuo(Regola_valore::Cascata, r, sconti(ordine));
                       residuo_atteso += qtaord - qtacons;
                   }
               });

    SqlConnection c;
    c.setConnectPath(dir);
    if (!c.connect()) {
        std::fprintf(stderr, "bench_sql_residui: %s\n", c.lastError().toStdString().c_str());
        return 1;
    }
    Esito ours_imp, ours_pre, nat_imp, nat_pre;
    double s_imp = 0, s_pre = 0, n_imp = 0, n_pre = 0;
    if (!esegui(c, impegnato("ORDMOVC", "ORDCLI", "ARTICOLI", "CLIENTI"), "VALRES", ours_imp, s_imp) ||
        !esegui(c, prelievo("ORDMOVC", "ORDCLI", "ARTICOLI", "CLIENTI"), nullptr, ours_pre, s_pre))
        return 1;
    // Copies the four tables into temporary ones and indexes the joined sides on their join keys.
    // The order lines get no index, as they are the side the joins start from. None of this time
    // enters the figures.
    const bool caricate = c.exec("SELECT * INTO #R FROM ORDMOVC") && c.exec("SELECT * INTO #T FROM ORDCLI") &&
                          c.exec("SELECT * INTO #A FROM ARTICOLI") && c.exec("SELECT * INTO #P FROM CLIENTI") &&
                          c.exec("CREATE INDEX IXT ON \"#T\"(NUMERO,DATA)") &&
                          c.exec("CREATE INDEX IXA ON \"#A\"(CODICE)") &&
                          c.exec("CREATE INDEX IXP ON \"#P\"(MMCC,SSSS)");
    if (!caricate) {
        std::fprintf(stderr, "bench_sql_residui: %s\n", c.lastError().toStdString().c_str());
        return 1;
    }
    if (!esegui(c, impegnato("\"#R\"", "\"#T\"", "\"#A\"", "\"#P\""), "VALRES", nat_imp, n_imp) ||
        !esegui(c, prelievo("\"#R\"", "\"#T\"", "\"#A\"", "\"#P\""), nullptr, nat_pre, n_pre))
        return 1;
    // Read once after all four statements, so both output lines show the same peak, native copies
    // included.
    const double picco = peakMb();
    riga("sql_residui_impegnato_dbf_vs_native", s_imp, n_imp, picco, ours_imp.righe);
    riga("sql_residui_prelievo_dbf_vs_native", s_pre, n_pre, picco, ours_pre.righe);
    int errori = 0;
    // The value must agree with both the native run and the C++ sum within half a cent, the
    // residual quantity with the C++ sum within half a thousandth. The picking statement is
    // checked by its number of rows only.
    if (ours_imp.righe != nat_imp.righe || ours_pre.righe != nat_pre.righe ||
        std::fabs(ours_imp.valore - nat_imp.valore) > 0.005 || std::fabs(ours_imp.valore - atteso) > 0.005 ||
        std::fabs(ours_imp.residuo - residuo_atteso) > 0.0005) {
        std::fprintf(stderr,
                     "bench_sql_residui: results differ: ours %d rows %.2f (%.3f), native %d rows %.2f, "
                     "C++ %.2f (%.3f)\n",
                     ours_imp.righe, ours_imp.valore, ours_imp.residuo, nat_imp.righe, nat_imp.valore, atteso,
                     residuo_atteso);
        ++errori;
    }
    c.disconnect();
    if (propria) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return errori ? 1 : 0;
}
