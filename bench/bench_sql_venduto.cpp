// The sold quantities for reordering (stock unloads, invoices, transport
// documents and receipts of the working year and the year before, one
// agent excluded) run as the form runs it (the article chain, then the
// quantities' chain on the same connection), against native SQLite running
// the same statements with the same values on the same rows (copied
// beforehand, not timed).
//
//   bench_sql_venduto [lines] [folder]   (default 1600000 lines: four
//                                         sources x two years; articles =
//                                         lines/16)
// Output:
//   sql_venduto: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> calls...

#include "lib/archivi/anni_ditta.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/venduto_riordino.h"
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

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// One source's lines (causal fixed) and, with testata, its headers.
void fonte(const fs::path &cartella, const char *righe, const char *data, const char *causale, int codice,
           const char *testata, const char *extra, uint32_t n, int anno, uint32_t articoli)
{
    // MOVDET names its number column N_REGISTRA where the other three line tables use NUMERO. The
    // date and causal names also vary by source, so the caller passes them in.
    const bool movdet = std::string(righe) == "MOVDET";
    // The row callback addresses columns by position, f[0] to f[5], so this list and the put calls
    // below must keep the same order.
    writeTable(cartella / (std::string(righe) + ".DBF"),
               {{movdet ? "N_REGISTRA" : "NUMERO", 'N', 6, 0},
                {data, 'D', 8, 0},
                {causale, 'N', 3, 0},
                {"TIPO", 'C', 1, 0},
                {"ARTICOLO", 'C', 20, 0},
                {"QTA", 'N', 13, 3}},
               n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[32];
                   putNumber(rec, f[0], 1 + i / 5);
                   putDate(rec, f[1], QDate(anno, 1, 1).addDays(int((i / 5) % 365)));
                   putNumber(rec, f[2], codice);
                   putBytes(rec, f[3], i % 29 == 0 ? "D" : "A");
                   std::snprintf(b, sizeof b, "ART%07u", (i * 7919u) % articoli);
                   putBytes(rec, f[4], b);
                   putNumber(rec, f[5], double(1 + i % 9));
               });
    // MOVDET passes null for both testata and extra. The return has to come before they are turned
    // into strings below, since building a std::string from null is undefined.
    if (!testata)
        return;
    // n / 5 + 1 headers cover the highest line number, 1 + (n - 1) / 5. With 7 lines the numbers
    // are 1 and 2 and two headers are written; with 200000 lines the last header, 40001, has no
    // lines.
    writeTable(cartella / (std::string(testata) + ".DBF"),
               {{"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}, {"CODCAUSA", 'N', 3, 0}, {extra, 'N', 4, 0}}, n / 5 + 1,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   putNumber(rec, f[0], 1 + i);
                   putDate(rec, f[1], QDate(anno, 1, 1).addDays(int(i % 365)));
                   putNumber(rec, f[2], codice);
                   // STATO is 1 on one header in 50 and 0 on the others. CODAGE cycles through 0
                   // to 9, so the agent that main excludes owns a tenth of the invoices and
                   // transport documents.
                   putNumber(rec, f[3], std::string(extra) == "STATO" ? (i % 50 == 0 ? 1 : 0) : double(i % 10));
               });
}

Anno_venduto anno_venduto(const fs::path &cartella, int anno, uint32_t righe, uint32_t articoli)
{
    fs::create_directories(cartella);
    // The codes 1 to 4 given to the four sources are the keys of the CAUSAMAG rows written below;
    // a source with another code would find no causal there.
    fonte(cartella, "MOVDET", "DATA_REG", "CAUSALE", 1, nullptr, nullptr, righe, anno, articoli);
    fonte(cartella, "FATMOV", "DATA", "CODCAUSA", 2, "FATTURE", "CODAGE", righe, anno, articoli);
    fonte(cartella, "BOLMOV", "DATA", "CODCAUSA", 3, "BOLLE", "CODAGE", righe, anno, articoli);
    fonte(cartella, "RICMOV", "DATA", "CODCAUSA", 4, "RICEVUTE", "STATO", righe, anno, articoli);
    writeTable(cartella / "CAUSAMAG.DBF",
               {{"CODICE", 'N', 3, 0}, {"TIPO", 'C', 1, 0}, {"GIACENZA", 'C', 1, 0}, {"GIACENZAIN", 'C', 1, 0}}, 4,
               [](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   static const char *const tipi[] = {"S", "F", "B", "I"};
                   putNumber(rec, f[0], 1 + i);
                   putBytes(rec, f[1], tipi[i]);
                   putBytes(rec, f[2], "-");
               });
    const QString c = q(cartella);
    const auto p = [&c](const char *t) { return Percorso_tabella_sql(c, QString::fromLatin1(t)); };
    // The paths fill Anno_venduto by position and have the same type, so two swapped entries would
    // still compile and point the statements at the wrong tables.
    return {p("MOVDET"), p("FATMOV"), p("FATTURE"), p("BOLMOV"), p("BOLLE"), p("RICMOV"), p("RICEVUTE"), p("CAUSAMAG")};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1600000u;
    const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    // The process id in the name keeps runs started at the same time out of each other's tables.
    const fs::path dir = base / ("bench_sql_venduto_" + std::to_string(::getpid()));
    // The floor of ten keeps the remainder in fonte from dividing by zero when fewer than 16 lines
    // are asked for.
    const uint32_t articoli = std::max(10u, righe / 16);
    Tabelle_venduto t;
    // Four line tables in each of two years share the total: 1600000 / 8 gives 200000 lines per
    // table. A remainder of the division is dropped.
    t.corrente = anno_venduto(dir / "2026", 2026, righe / 8, articoli);
    t.precedente = anno_venduto(dir / "2025", 2025, righe / 8, articoli);
    t.con_precedente = true;
    writeTable(dir / "ARTICOLI.DBF",
               {{"CODICE", 'C', 20, 0},
                {"DESC", 'C', 90, 0},
                {"GIACENZA", 'N', 13, 3},
                {"ORDINATO", 'N', 13, 3},
                {"DATA_C_ORD", 'D', 8, 0},
                {"ZFORN", 'C', 3, 0},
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
                   putNumber(rec, f[2], double(i % 80));
                   putNumber(rec, f[3], double(i % 7));
               });
    for (const char *x : {"GRUPPI", "TIPOPROD", "TIPOSTMA"})
        writeTable(dir / (std::string(x) + ".DBF"), {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 40, 0}}, 1,
                   [](uint32_t, char *rec, const std::vector<DbfField> &f) {
                       putBytes(rec, f[0], "X");
                       putBytes(rec, f[1], "Codice X");
                   });
    const QString radice = q(dir);
    t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
    t.gruppi = Percorso_tabella_sql(radice, QStringLiteral("GRUPPI"));
    t.tipoprod = Percorso_tabella_sql(radice, QStringLiteral("TIPOPROD"));
    t.tipostma = Percorso_tabella_sql(radice, QStringLiteral("TIPOSTMA"));
    Selezione_venduto s;
    // The generated codes are ART plus seven digits, so these bounds take in the whole article
    // table.
    s.articoli.da = QStringLiteral("ART0000000");
    s.articoli.a = QStringLiteral("ART9999999");
    // With enough documents the generated dates run to the end of December, so this limit falls
    // inside the 2026 data rather than after it.
    s.fino_a = QDate(2026, 6, 30);
    // Agent 3 occurs in the generated CODAGE values, so the exclusion has real rows to act on.
    s.esclusi = {3};

    SqlConnection c;
    c.setConnectPath(dir);
    if (!c.connect())
        return 1;
    sqlite3 *db = bench::apriNativo();
    for (const QString &p : {t.articoli, t.gruppi, t.tipoprod, t.tipostma})
        bench::copiaPercorso(c, db, p);
    for (const Anno_venduto *a : {&t.corrente, &t.precedente})
        for (const QString &p :
             {a->movdet, a->fatmov, a->fatture, a->bolmov, a->bolle, a->ricmov, a->ricevute, a->causamag})
            bench::copiaPercorso(c, db, p);
    // The copy has read the tables through this connection. Closing and reopening it makes the
    // timed part start on a fresh one.
    c.disconnect();
    if (!c.connect())
        return 1;
    // The call counters are read just before the clock starts, so the difference taken after the
    // run leaves out the table writing and the copy.
    const FileCallCounts prima = fileCallCounts();
    const auto t0 = Clock::now();
    // Building the chains is timed along with running them. Both use connection c, and k1 must run
    // before k2 because the quantities follow the article chain.
    Catena_sql k1(c);
    Catena_venduto_articoli(k1, s, t);
    SqlRowSet n;
    Catena_sql k2(c);
    Catena_venduto_quantita(k2, s, t, {});
    SqlRowSet rs;
    // The || stops at the first failure, so the quantities do not run when the article chain has
    // not finished.
    if (k1.Esegui(n) != Catena_sql::Esito::Fatto || k2.Esegui(rs) != Catena_sql::Esito::Fatto) {
        std::fprintf(stderr, "bench_sql_venduto: %s%s\n", qPrintable(k1.Messaggio()), qPrintable(k2.Messaggio()));
        return 1;
    }
    const double ours = bench::secondi(t0);
    const FileCallCounts chiamate = bench::chiamateDa(prima);
    // The native replay gets one list, the article statements first and the quantities after them,
    // in the order they ran above.
    auto istruzioni = k1.Istruzioni();
    for (auto &x : k2.Istruzioni())
        istruzioni.push_back(std::move(x));
    const auto t1 = Clock::now();
    const int righe_ref = bench::replayNativo(db, istruzioni);
    const double ref = bench::secondi(t1);
    std::printf("sql_venduto: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f rows=%d ref_rows=%d%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, peakMb(), rs.recordCount(), righe_ref,
                bench::campiChiamate(chiamate, {}, double(righe)).c_str());
    sqlite3_close(db);
    c.disconnect();
    // With an error code remove_all reports a failure without throwing, so a leftover folder does
    // not change the exit status.
    std::error_code ec;
    fs::remove_all(dir, ec);
    // The exit status is 0 when the quantities and the native replay return the same number of
    // rows.
    return rs.recordCount() == righe_ref ? 0 : 1;
}
