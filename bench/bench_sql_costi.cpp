// The article cost analysis (last cost and running average) over the
// working year's stock movements and the five year areas before it, run
// as the form runs it (two chains on one connection), against native
// SQLite running the same statements with the same values on the same rows
// (copied beforehand, not timed).
//
//   bench_sql_costi [lines] [folder]   (default 1000000 movement lines over
//                                       six year areas; articles = lines/10)
// Output, one line per cost kind:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> calls...

#include "lib/archivi/anni_ditta.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/costi_periodo.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "replay_nativo.h"
#include "tabella_veloce.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace vorn;
using vorn::bench::peakMb;
using vorn::bench::writeTable;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// The newest of the six year areas. Every folder, date and range below derives from it, so the
// tables cover 2026 down to 2021.
constexpr int kAnno_costi = 2026;

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// One year's cost lines: loads updating the last cost (causal 1) and other
// movements (causal 2), a few lines of another kind.
void righeCosti(const fs::path &cartella, uint32_t n, int anno, uint32_t articoli)
{
    // The column order here is the index order of f[0] to f[6] in the lambda, so a column inserted
    // in the middle shifts every write after it.
    writeTable(cartella / "MOVDET.DBF",
               {{"N_REGISTRA", 'N', 6, 0},
                {"DATACOS", 'D', 8, 0},
                {"ARTICOLO", 'C', 20, 0},
                {"COSTONET", 'N', 15, 4},
                {"CAUSALE", 'N', 3, 0},
                {"TIPO", 'C', 1, 0},
                {"TIPOMOV", 'C', 1, 0}},
               n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[32];
                   // Six consecutive lines share one registration number: rows 0 to 5 get 1, rows
                   // 6 to 11 get 2.
                   putNumber(rec, f[0], 1 + i / 6);
                   // 37 and 365 have no common factor, so each run of 365 rows touches every
                   // offset from 0 to 364 once, but out of date order: row 1 falls on 7 February,
                   // row 10 (370 % 365 = 5) on 6 January. In a leap year 31 December is not
                   // reached.
                   putDate(rec, f[1], QDate(anno, 1, 1).addDays(int((i * 37u) % 365)));
                   // The multiplier scatters neighbouring rows over the article codes. With 100000
                   // articles row 1 gives ART0007919 and row 13 (102947 % 100000) gives
                   // ART0002947. The remainder keeps every code inside the ARTICOLI table written
                   // by main.
                   std::snprintf(b, sizeof b, "ART%07u", (i * 7919u) % articoli);
                   putBytes(rec, f[2], b);
                   // Costs run from 1.00 to 50.99; row 400 gives 5200 % 5000 = 200, so 3.00.
                   putNumber(rec, f[3], 1 + double((i * 13u) % 5000) / 100);
                   // Every fifth row takes causal 2, and the same test sets TIPOMOV to S below, so
                   // the two columns agree on each line.
                   putNumber(rec, f[4], i % 5 == 4 ? 2 : 1);
                   putBytes(rec, f[5], i % 23 == 0 ? "D" : "A");
                   putBytes(rec, f[6], i % 5 == 4 ? "S" : "C");
               });
    writeTable(cartella / "CAUSAMAG.DBF", {{"CODICE", 'N', 3, 0}, {"COSTO_ULT", 'C', 1, 0}}, 2,
               [](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   // The codes must be the 1 and 2 used in CAUSALE above: code 1 has COSTO_ULT set
                   // to S, code 2 to N.
                   putNumber(rec, f[0], 1 + i);
                   putBytes(rec, f[1], i == 0 ? "S" : "N");
               });
}

// What one side of the comparison measured. For the native side chiamate is left at its default,
// as only our side counts file calls.
struct Misura
{
    double secondi = 0;
    int righe = 0;
    FileCallCounts chiamate;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    // The process id keeps the folders of two simultaneous runs apart. The whole folder is removed
    // at the end, even under a folder given by the user.
    const fs::path dir = base / ("bench_sql_costi_" + std::to_string(::getpid()));
    // The lower bound of 10 also keeps the remainder in righeCosti from dividing by zero when very
    // few lines are asked for.
    const uint32_t articoli = std::max(10u, righe / 10);
    for (int k = 0; k < 6; ++k) {
        fs::create_directories(dir / std::to_string(kAnno_costi - k));
        // Integer division: the default million gives 166666 lines per year, 999996 in all.
        righeCosti(dir / std::to_string(kAnno_costi - k), righe / 6, kAnno_costi - k, articoli);
    }
    writeTable(dir / "ARTICOLI.DBF",
               {{"CODICE", 'C', 20, 0},
                {"DESC", 'C', 90, 0},
                {"MMCC_FORAB", 'N', 4, 0},
                {"SSSS_FORAB", 'N', 4, 0},
                {"CATEGORIA", 'C', 5, 0},
                {"TIPO_PROD", 'C', 5, 0},
                {"GRUPPO", 'C', 10, 0},
                {"CLASSE", 'C', 10, 0},
                {"STATUS", 'C', 5, 0},
                {"STATUSA", 'C', 5, 0},
                {"STATUSB", 'C', 5, 0},
                {"STATUSC", 'C', 5, 0},
                {"STATUSD", 'C', 5, 0}},
               articoli, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[40];
                   std::snprintf(b, sizeof b, "ART%07u", i);
                   putBytes(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Articolo di magazzino %07u", i);
                   putBytes(rec, f[1], b);
                   // Together with SSSS = 1 this matches the 30 FORNITOR rows written below, so
                   // every article has its supplier.
                   putNumber(rec, f[2], 1 + i % 30);
                   putNumber(rec, f[3], 1);
               });
    for (const char *t : {"TIPOPROD", "GRUPPI", "TIPOSTMA"})
        writeTable(dir / (std::string(t) + ".DBF"), {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 40, 0}}, 1,
                   [](uint32_t, char *rec, const std::vector<DbfField> &f) {
                       putBytes(rec, f[0], "X");
                       putBytes(rec, f[1], "Codice X");
                   });
    writeTable(dir / "FORNITOR.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 40, 0}}, 30,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[40];
                   putNumber(rec, f[0], 1 + i);
                   putNumber(rec, f[1], 1);
                   std::snprintf(b, sizeof b, "Fornitore %02u S.p.A.", i);
                   putBytes(rec, f[2], b);
               });

    const QString radice = q(dir);
    Tabelle_costi t;
    t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
    t.tipoprod = Percorso_tabella_sql(radice, QStringLiteral("TIPOPROD"));
    t.gruppi = Percorso_tabella_sql(radice, QStringLiteral("GRUPPI"));
    t.fornitori = Percorso_tabella_sql(radice, QStringLiteral("FORNITOR"));
    t.tipostma = Percorso_tabella_sql(radice, QStringLiteral("TIPOSTMA"));
    // Newest year first, so the first pair is the working year. Each movement table is paired with
    // the causal table of its own folder.
    for (int k = 0; k < 6; ++k) {
        const QString anno = q(dir / std::to_string(kAnno_costi - k));
        t.movimenti.emplace_back(Percorso_tabella_sql(anno, QStringLiteral("MOVDET")),
                                 Percorso_tabella_sql(anno, QStringLiteral("CAUSAMAG")));
    }

    SqlConnection c;
    c.setConnectPath(dir);
    if (!c.connect())
        return 1;
    sqlite3 *db = bench::apriNativo();
    {
        // All 17 tables, five common ones and two for each of six years, are copied once and serve
        // both cost kinds.
        std::vector<QString> tutte{t.articoli, t.tipoprod, t.gruppi, t.fornitori, t.tipostma};
        for (const auto &[m, k] : t.movimenti) {
            tutte.push_back(m);
            tutte.push_back(k);
        }
        for (const QString &p : tutte)
            bench::copiaPercorso(c, db, p);
    }
    int rc = 0;
    // Kind 0 is printed as the last cost and kind 2 as the average.
    for (const int costo : {0, 2}) {
        Selezione_costi s;
        s.articoli.da = QStringLiteral("ART0000000");
        s.articoli.a = QStringLiteral("ART9999999");
        s.costo = costo;
        s.inizio = QDate(kAnno_costi, 1, 1);
        const Periodi_costi p = Periodi_di(s.inizio);
        // Each cost kind starts on a fresh connection, so the second does not run on the one the
        // first has used.
        c.disconnect();
        if (!c.connect())
            return 1;
        Misura ours, ref;
        const FileCallCounts prima = fileCallCounts();
        const auto t0 = Clock::now();
        Catena_sql k1(c);
        // Building the chain is inside the timed stretch too. The returned flag must reach the
        // second builder below.
        const bool precedenti = Catena_costi_righe(k1, s, t, p);
        SqlRowSet ultima;
        if (k1.Esegui(ultima) != Catena_sql::Esito::Fatto) {
            std::fprintf(stderr, "bench_sql_costi: %s\n", qPrintable(k1.Messaggio()));
            rc = 1;
            // Leaves the loop instead of returning, so that the database is closed and the folder
            // removed below.
            break;
        }
        ultima.first();
        // The second chain depends on the date found by the first, so it cannot be built before
        // the first has run. An empty result passes a null date.
        const int l = Ultimo_periodo(ultima.eof() ? QDate() : ultima.getDate("DATA"), p);
        Catena_sql k2(c);
        Catena_costi_mesi(k2, s, p, l, precedenti);
        SqlRowSet rs;
        if (k2.Esegui(rs) != Catena_sql::Esito::Fatto) {
            std::fprintf(stderr, "bench_sql_costi: %s\n", qPrintable(k2.Messaggio()));
            rc = 1;
            break;
        }
        ours.secondi = bench::secondi(t0);
        ours.chiamate = bench::chiamateDa(prima);
        ours.righe = rs.recordCount();
        // The same statements natively.
        auto istruzioni = k1.Istruzioni();
        for (auto &x : k2.Istruzioni())
            istruzioni.push_back(std::move(x));
        const auto t1 = Clock::now();
        ref.righe = bench::replayNativo(db, istruzioni);
        ref.secondi = bench::secondi(t1);
        std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f rows=%d ref_rows=%d%s\n",
                    costo == 0 ? "sql_costi_ultimo" : "sql_costi_medio", ours.secondi, ref.secondi,
                    ref.secondi > 0 ? ours.secondi / ref.secondi : 0.0, peakMb(), ours.righe, ref.righe,
                    bench::campiChiamate(ours.chiamate, ref.chiamate, double(righe)).c_str());
        // Only the row counts are compared, not the costs. A difference makes the exit code 1, but
        // the other cost kind still runs.
        if (ours.righe != ref.righe)
            rc = 1;
    }
    sqlite3_close(db);
    c.disconnect();
    std::error_code ec;
    // With the error code argument a failed removal does not throw, and the exit code stays that
    // of the measurements.
    fs::remove_all(dir, ec);
    return rc;
}
