// The cost analysis (last cost and average) over the stock movements of
// the working year and of five earlier year folders, and the sold
// quantities for reordering over the movements, invoice, transport and
// receipt lines of two years, each chain run as the form runs it; against
// native SQLite running the same statements (the dialect's temp tables and
// functions mapped) on the same rows, loaded beforehand and not timed; the
// sold quantities' line phase, which ours sums while reading, as the
// grouped statements it replaces, and so the last cost's latest lines and
// the average's sums.
// Calls: file-layer calls per 1000 source lines, ours against one SUM pass
// over the same files (the floor of reading them).
//
//   bench_costi_venduto [movement lines] [lines per sales table and year] [folder]
//                       (default 1000000 over six years, 200000; articles =
//                       movement lines / 10)
// VORN_PASSI set: each step's time on stderr (for profiling).
// Output, one line per chain (peak_mb: the process's peak before the
// native rows are loaded):
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> lines=<n> calls...
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "lib/archivi/anni_ditta.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/analisi/costi_periodo.h"
#include "lib/statistiche/analisi/venduto_riordino.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "tabella_veloce.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vorn;
using vorn::bench::eseguiNativo;
using vorn::bench::writeTable;

namespace {

namespace fs = std::filesystem;

QString qCostiVenduto(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// The other years are counted back from this one: folder k holds year 2026 - k, so the movements
// run from 2026 down to 2021 and the sales cover 2026 and 2025.
constexpr int kAnno_costi = 2026;
// Both the number of rows in the causal table and the modulus with which movements and sales draw
// their causal. Sharing it keeps each generated code inside 1..10, where the table has a row for
// it.
constexpr int kCausali_costi = 10;

// The number is padded to seven digits, so text order equals numeric order and the selection from
// ART0000000 to ART9999999 in main takes in the generated articles. Article 42 becomes ART0000042.
// Movements and sales build their article codes here too, which is what makes them match the
// article table.
void codiceCostiVenduto(char *b, size_t n, uint32_t i)
{
    std::snprintf(b, n, "ART%07u", i);
}

void articoliCostiVenduto(const fs::path &file, uint32_t n)
{
    // The filler addresses fields by position in this list, so inserting or moving a field means
    // renumbering the f[...] below. Only the positions named there are filled.
    writeTable(file,
               {{"CODICE", 'C', 20, 0},
                {"DESC", 'C', 40, 0},
                {"COD_ART_FO", 'C', 20, 0},
                {"UBICAZIONE", 'C', 10, 0},
                {"CODICEBAR", 'C', 20, 0},
                {"MMCC_FORAB", 'N', 4, 0},
                {"SSSS_FORAB", 'N', 4, 0},
                {"CATEGORIA", 'C', 5, 0},
                {"TIPO_PROD", 'C', 5, 0},
                {"GRUPPO", 'C', 10, 0},
                {"STATUS", 'C', 5, 0},
                {"STATUSA", 'C', 5, 0},
                {"STATUSB", 'C', 5, 0},
                {"STATUSC", 'C', 5, 0},
                {"STATUSD", 'C', 5, 0},
                {"ZFORN", 'C', 3, 0},
                {"GIACENZA", 'N', 13, 3},
                {"ORDINATO", 'N', 13, 3},
                {"DATA_C_ORD", 'D', 8, 0}},
               n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[48];
                   codiceCostiVenduto(b, sizeof b, i);
                   putBytes(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Articolo di magazzino %07u", i);
                   putBytes(rec, f[1], b);
                   // Supplier codes run from 1 to 30, while main writes the supplier table with no
                   // rows, so none of them finds a supplier record.
                   putNumber(rec, f[5], 1 + i % 30);
                   putNumber(rec, f[6], 1);
                   // Twenty groups, G00 to G19, the same codes main has codiciCostiVenduto write
                   // into GRUPPI; the two counts must change together.
                   std::snprintf(b, sizeof b, "G%02u", i % 20);
                   putBytes(rec, f[9], b);
                   putNumber(rec, f[16], double(i % 50));
                   putNumber(rec, f[17], double(i % 7));
                   // Order dates spread over the first 200 days of the working year, 1 January to
                   // 19 July.
                   putDate(rec, f[18], QDate(kAnno_costi, 1, 1).addDays(int(i % 200)));
               });
}

// Causal k (1..10): 1-5 update the last cost; 1-7 unload; the kinds of the
// four sources in turn.
void causaliCostiVenduto(const fs::path &file)
{
    // Indexed by row, so entry i belongs to causal i + 1: causal 3 has type B. The last three
    // causals share type C.
    static const char *const tipi[kCausali_costi] = {"V", "F", "B", "I", "S", "A", "Y", "C", "C", "C"};
    writeTable(file,
               {{"CODICE", 'N', 5, 0},
                {"COSTO_ULT", 'C', 1, 0},
                {"TIPO", 'C', 1, 0},
                {"GIACENZA", 'C', 1, 0},
                {"GIACENZAIN", 'C', 1, 0}},
               kCausali_costi, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   putNumber(rec, f[0], i + 1);
                   putBytes(rec, f[1], i < 5 ? "S" : "");
                   putBytes(rec, f[2], tipi[i]);
                   putBytes(rec, f[3], i < 7 ? "-" : "+");
               });
}

// Stock movements of a year: 40 % cost loads.
void movimentiCostiVenduto(const fs::path &file, uint32_t n, int anno, uint32_t articoli)
{
    writeTable(file,
               {{"N_REGISTRA", 'N', 6, 0},
                {"DATACOS", 'D', 8, 0},
                {"DATA_REG", 'D', 8, 0},
                {"CAUSALE", 'N', 3, 0},
                {"TIPO", 'C', 1, 0},
                {"TIPOMOV", 'C', 1, 0},
                {"ARTICOLO", 'C', 20, 0},
                {"COSTONET", 'N', 15, 4},
                {"QTA", 'N', 13, 3}},
               n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[32];
                   // 13 and 365 have no common factor, so 365 consecutive rows touch 365 different
                   // days instead of arriving in date order. Row 30 gives 390 % 365 = 25, that is
                   // 26 January. Both date fields receive the same day.
                   const QDate d = QDate(anno, 1, 1).addDays(int((i * 13u) % 365));
                   putNumber(rec, f[0], 1 + i / 4);
                   putDate(rec, f[1], d);
                   putDate(rec, f[2], d);
                   // The causal changes every five rows, while the cost-load mark below follows
                   // the position within those five. Each causal therefore gets two C rows and
                   // three S rows per block, and the mark does not depend on the causal.
                   putNumber(rec, f[3], 1 + (i / 5) % kCausali_costi);
                   putBytes(rec, f[4], i % 23 == 0 ? "D" : "A");
                   putBytes(rec, f[5], i % 5 < 2 ? "C" : "S");
                   // The multiplier scatters neighbouring rows over the article range and the year
                   // shifts the starting point, so the folders do not repeat the same sequence.
                   // With 100000 articles, row 0 of 2026 gives 15634642 % 100000 = ART0034642 and
                   // row 1 gives ART0042561. The arithmetic is unsigned, so a large row number
                   // wraps with a defined result. The divisor must not be zero.
                   codiceCostiVenduto(b, sizeof b, (i * 7919u + uint32_t(anno) * 7717u) % articoli);
                   putBytes(rec, f[6], b);
                   // Costs go from 5.00 to 29.00 in steps of a quarter, which binary floating
                   // point holds exactly, so the input itself brings no rounding difference
                   // between the two engines.
                   putNumber(rec, f[7], 5 + (i % 97) / 4.0);
                   putNumber(rec, f[8], 1 + i % 9);
               });
}

// A sales table of a year and its headers (one per five lines): agent
// 1..30, every eleventh receipt cancelled.
void venditeCostiVenduto(const fs::path &righe, const fs::path &testate, uint32_t n, int anno, uint32_t articoli,
                         bool ricevute)
{
    // One function dates both tables, so a line and its header carry the same day. The same holds
    // for number and causal, which are derived from h in both fillers; changing one side alone
    // would separate lines from their headers.
    const auto data = [anno](uint32_t h) { return QDate(anno, 1, 1).addDays(int(h % 365)); };
    writeTable(righe,
               {{"NUMERO", 'N', 7, 0},
                {"DATA", 'D', 8, 0},
                {"CODCAUSA", 'N', 3, 0},
                {"TIPO", 'C', 1, 0},
                {"ARTICOLO", 'C', 20, 0},
                {"QTA", 'N', 13, 3}},
               n, [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[32];
                   const uint32_t h = i / 5;
                   putNumber(rec, f[0], 1 + h);
                   putDate(rec, f[1], data(h));
                   putNumber(rec, f[2], 1 + h % kCausali_costi);
                   putBytes(rec, f[3], i % 19 == 0 ? "D" : "A");
                   // The product passes 32 bits from row 41011 on and wraps, which is defined for
                   // unsigned values and repeats on each run. The year plays no part, so row i
                   // names the same article in the three sales tables and in both years.
                   codiceCostiVenduto(b, sizeof b, (i * 104729u) % articoli);
                   putBytes(rec, f[4], b);
                   putNumber(rec, f[5], 1 + i % 12);
               });
    std::vector<DbfFieldDef> campi{{"NUMERO", 'N', 7, 0}, {"DATA", 'D', 8, 0}, {"CODCAUSA", 'N', 3, 0}};
    // Receipts carry a state where invoices and transport documents carry an agent. Either way it
    // is the fourth field, so the header filler can write f[3] and choose only the value.
    campi.push_back(ricevute ? DbfFieldDef{"STATO", 'N', 1, 0} : DbfFieldDef{"CODAGE", 'N', 3, 0});
    // Rounded up, so a last incomplete group of lines still has its header: 7 lines give (7 + 4) /
    // 5 = 2 headers.
    writeTable(testate, campi, (n + 4) / 5, [&](uint32_t h, char *rec, const std::vector<DbfField> &f) {
        putNumber(rec, f[0], 1 + h);
        putDate(rec, f[1], data(h));
        putNumber(rec, f[2], 1 + h % kCausali_costi);
        putNumber(rec, f[3], ricevute ? (h % 11 == 0 ? 1 : 0) : 1 + h % 30);
    });
}

void codiciCostiVenduto(const fs::path &file, uint32_t n)
{
    // With n = 0 the table has its fields but no rows; main uses this for the product type and
    // TIPOSTMA tables, which the chains name but which need no content here.
    writeTable(file, {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 30, 0}}, n,
               [&](uint32_t i, char *rec, const std::vector<DbfField> &f) {
                   char b[32];
                   std::snprintf(b, sizeof b, "G%02u", i);
                   putBytes(rec, f[0], b);
                   std::snprintf(b, sizeof b, "Gruppo %02u", i);
                   putBytes(rec, f[1], b);
               });
}

// What one timed run leaves behind. The row count and totals serve to compare the two engines; a
// floor measurement from somma fills only time and calls and leaves those two at their initial
// values.
struct Misura_costi
{
    double secondi = 0;
    long righe = 0;
    std::vector<double> totali; // of each column of the result, its numbers
    FileCallCounts chiamate;
    bench::Tratto tratto;
};

// Columns without numbers keep a 0.0 entry, so index i stays column i and two vectors can be
// compared position by position. Nulls and texts add nothing. The scan moves the caller's cursor
// to the end of the set.
std::vector<double> totaliColonne(SqlRowSet &rs)
{
    std::vector<double> t(size_t(rs.columnCount()), 0.0);
    for (rs.first(); !rs.eof(); rs.next())
        for (int i = 0; i < rs.columnCount(); ++i)
            if (rs.value(i).type == SqlValue::Integer || rs.value(i).type == SqlValue::Real)
                t[size_t(i)] += rs.value(i).toDouble();
    return t;
}

// The chains in turn on one fresh connection, each built by its function
// from the rows the one before left; the statements kept for the native run.
using Costruttore = std::function<void(Catena_sql &, SqlRowSet &)>;

// Each statement with its bound values, in the order of execution. The order matters on replay,
// since later statements read temp tables that earlier ones fill.
struct Istruzioni_costi
{
    std::vector<std::pair<QString, std::vector<SqlValue>>> passi;
};

// Returns false at the first connection or statement error, leaving m partly filled, so the caller
// must not print it. Rows and totals describe the result of the last chain only. Statements are
// appended to ist, which should therefore arrive empty.
bool esegui(SqlConnection &c, const std::vector<Costruttore> &catene, Misura_costi &m, Istruzioni_costi &ist)
{
    c.disconnect();
    if (!c.connect())
        return false;
    // The clock starts after the reconnection, which stays out of the measured time.
    m.tratto.riparti();
    SqlRowSet rs;
    for (const Costruttore &f : catene) {
        Catena_sql k(c);
        // Building comes after the previous chain has run, because a builder may read its result:
        // the monthly cost chain takes the last period from it. The first builder gets a row set
        // that was never filled.
        f(k, rs);
        if (qEnvironmentVariableIsSet("VORN_PASSI")) {
            // Being static, the clock and the counter carry on over chains and over calls of
            // esegui. Step numbers therefore never restart, and the first line of a later chain
            // also includes the time since the last line of the chain before.
            static auto t = bench::Orologio::now();
            static int n = 0;
            k.Su_stato([&](const QString &x) {
                std::fprintf(stderr, "  %.3f | step %d %s\n", bench::secondi(t), n++, qPrintable(x));
                t = bench::Orologio::now();
            });
        }
        SqlRowSet fuori;
        if (k.Esegui(fuori) != Catena_sql::Esito::Fatto) {
            std::fprintf(stderr, "bench_costi_venduto: %s\n", k.Messaggio().toStdString().c_str());
            return false;
        }
        for (int i = 0; i < k.Numero(); ++i)
            ist.passi.emplace_back(k.Istruzione(i), k.Valori(i));
        // The result outlives this turn of the loop because the next builder needs it, and it is
        // placed on its first row so that the builder can read a field at once.
        rs = std::move(fuori);
        rs.first();
    }
    // Stopped before the totals are added up, so that scanning the result for the comparison is
    // not charged to the chain.
    m.tratto.ferma();
    m.secondi = m.tratto.secondiTratto();
    m.chiamate = m.tratto.chiamate();
    m.righe = rs.recordCount();
    m.totali = totaliColonne(rs);
    return true;
}

// Opens one SUM per table and ignores the value; what counts is the time and the file-layer calls
// needed to read QTA from each row.
bool somma(SqlConnection &c, const std::vector<QString> &tabelle, Misura_costi &m)
{
    m.tratto.riparti();
    for (const QString &t : tabelle) {
        SqlRowSet rs;
        if (!c.open(QStringLiteral("SELECT SUM(QTA) AS S FROM ") + t, rs)) {
            std::fprintf(stderr, "bench_costi_venduto: %s\n", c.lastError().toStdString().c_str());
            return false;
        }
    }
    m.tratto.ferma();
    m.secondi = m.tratto.secondiTratto();
    m.chiamate = m.tratto.chiamate();
    return true;
}

// --- the native side ---

void truncateNativo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // SQLite's counterpart of the dialect's TRUNCATE(value, digits): scale, cut towards zero,
    // scale back.
    const double x = sqlite3_value_double(v[0]);
    const double p = std::pow(10.0, sqlite3_value_int(v[1]));
    // The small push away from zero makes up for products that land just below a whole number.
    // 1.15 * 100 is 114.99999999999999 in a double and would be cut to 1.14; with the push it
    // stays 1.15. Negative values are pushed the other way.
    sqlite3_result_double(ctx, std::trunc(x * p + (x < 0 ? -1e-9 : 1e-9)) / p);
}

void parteDataNativa(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // One function serves both YEAR and MONTH; the letter registered with each name arrives as
    // user data and picks the part.
    const unsigned char *t = sqlite3_value_text(v[0]);
    const bool anno = *static_cast<const char *>(sqlite3_user_data(ctx)) == 'Y';
    // A null date, or a text too short for YYYY-MM-DD, gives a null result instead of reaching the
    // substring calls.
    if (!t || std::strlen(reinterpret_cast<const char *>(t)) < 10) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s(reinterpret_cast<const char *>(t));
    // Fixed positions of the ISO form: "2026-06-30" yields 2026 from the first four characters or
    // 6 from the two starting at position 5.
    sqlite3_result_int(ctx, anno ? std::stoi(s.substr(0, 4)) : std::stoi(s.substr(5, 2)));
}

bool eseguiNativi(sqlite3 *db, const Istruzioni_costi &ist, const std::map<QString, std::string> &nomi, Misura_costi &m)
{
    m.tratto.riparti();
    bench::Esito_nativo esito;
    if (!bench::eseguiNativi(db, ist.passi, nomi, esito))
        return false;
    m.righe = esito.righe;
    m.totali = std::move(esito.totali);
    // Time stops before the temp tables are removed. The four statement lists run on one database,
    // so each must clear its own tables before the next list creates tables again.
    m.tratto.ferma();
    m.secondi = m.tratto.secondiTratto();
    bench::eliminaTempNative(db);
    return true;
}

// One output line with its three measurements. main fills it by position, so a new or moved field
// must be matched in the initialisers there.
struct Riga_costi
{
    const char *nome;
    Misura_costi ours, floor, ref;
    double peak = 0;
    double linee = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t movimenti = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const uint32_t vendite = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 200000u;
    const fs::path base = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path();
    // The process id keeps the folders of simultaneous runs apart, which matters because the whole
    // folder is deleted at the end.
    const fs::path dir = base / ("bench_costi_venduto_" + std::to_string(::getpid()));
    // At least ten articles, so that the generators never take a remainder by zero, even with very
    // few movements. The division by six drops the rest: 1000000 asked for become 166666 a year,
    // 999996 in all, and the line counts below use the yearly figure.
    const uint32_t articoli = std::max(10u, movimenti / 10), per_anno = movimenti / 6;

    // The working year in the root, the five before in their folders.
    std::vector<fs::path> anni{dir};
    for (int k = 1; k <= 5; ++k)
        anni.push_back(dir / std::to_string(kAnno_costi - k));
    for (const fs::path &a : anni)
        fs::create_directories(a);
    articoliCostiVenduto(dir / "ARTICOLI.DBF", articoli);
    codiciCostiVenduto(dir / "GRUPPI.DBF", 20);
    codiciCostiVenduto(dir / "TIPOPROD.DBF", 0);
    codiciCostiVenduto(dir / "TIPOSTMA.DBF", 0);
    writeTable(dir / "FORNITOR.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 40, 0}}, 0,
               [](uint32_t, char *, const std::vector<DbfField> &) {});
    // Index 0 is the working year and k counts years back; percorso and both table lists below
    // rely on the same order.
    for (size_t k = 0; k < anni.size(); ++k) {
        causaliCostiVenduto(anni[k] / "CAUSAMAG.DBF");
        movimentiCostiVenduto(anni[k] / "MOVDET.DBF", per_anno, kAnno_costi - int(k), articoli);
    }
    for (size_t k = 0; k < 2; ++k) {
        const int anno = kAnno_costi - int(k);
        venditeCostiVenduto(anni[k] / "FATMOV.DBF", anni[k] / "FATTURE.DBF", vendite, anno, articoli, false);
        venditeCostiVenduto(anni[k] / "BOLMOV.DBF", anni[k] / "BOLLE.DBF", vendite, anno, articoli, false);
        venditeCostiVenduto(anni[k] / "RICMOV.DBF", anni[k] / "RICEVUTE.DBF", vendite, anno, articoli, true);
    }

    std::map<QString, std::string> nomi;
    // Returns the name under which the chains address a table and, at the same time, records it in
    // nomi with a short native name such as N0_MOVDET. Tables enter SQLite only through that map,
    // so one named in a chain without passing here would be absent on the native side. Asking
    // twice for the same table leaves the first entry in place.
    const auto percorso = [&](size_t anno, const char *tabella) {
        const QString p = Percorso_tabella_sql(qCostiVenduto(anni[anno]), QString::fromLatin1(tabella));
        nomi.emplace(p, "N" + std::to_string(anno) + "_" + tabella);
        return p;
    };
    Tabelle_costi tc;
    tc.articoli = percorso(0, "ARTICOLI");
    tc.tipoprod = percorso(0, "TIPOPROD");
    tc.gruppi = percorso(0, "GRUPPI");
    tc.fornitori = percorso(0, "FORNITOR");
    tc.tipostma = percorso(0, "TIPOSTMA");
    for (size_t k = 0; k < anni.size(); ++k)
        tc.movimenti.emplace_back(percorso(k, "MOVDET"), percorso(k, "CAUSAMAG"));
    Tabelle_venduto tv;
    tv.articoli = tc.articoli;
    tv.gruppi = tc.gruppi;
    tv.tipoprod = tc.tipoprod;
    tv.tipostma = tc.tipostma;
    for (size_t k = 0; k < 2; ++k) {
        Anno_venduto &a = k == 0 ? tv.corrente : tv.precedente;
        a.movdet = percorso(k, "MOVDET");
        a.causamag = percorso(k, "CAUSAMAG");
        a.fatmov = percorso(k, "FATMOV");
        a.fatture = percorso(k, "FATTURE");
        a.bolmov = percorso(k, "BOLMOV");
        a.bolle = percorso(k, "BOLLE");
        a.ricmov = percorso(k, "RICMOV");
        a.ricevute = percorso(k, "RICEVUTE");
    }
    tv.con_precedente = true;

    Selezione_costi sc;
    sc.articoli.da = QStringLiteral("ART0000000");
    sc.articoli.a = QStringLiteral("ART9999999");
    sc.raggruppa = 2;
    sc.inizio = QDate(kAnno_costi, 1, 1);
    // Derived from sc.inizio and used for the average as well, which is sound because media is a
    // copy of sc with the same start. A selection with another start would need its own periods.
    const Periodi_costi per = Periodi_di(sc.inizio);
    Selezione_venduto sv;
    sv.articoli = sc.articoli;
    sv.raggruppa = 1;
    sv.fino_a = QDate(kAnno_costi, 6, 30);
    sv.esclusi = {3, 7};

    // State passed between the two cost chains: the first builder sets precedenti, the second sets
    // ultimo from the first chain's rows and uses both. ultimo is read again later by
    // costi_diretti.
    bool precedenti = false;
    int ultimo = 12;
    // The selection is captured by value, since the builders run after this call returns;
    // everything else is captured by reference and lives in main.
    const auto costi = [&](const Selezione_costi &s) {
        return std::vector<Costruttore>{
            [&, s](Catena_sql &k, SqlRowSet &) { precedenti = Catena_costi_righe(k, s, tc, per); },
            [&, s](Catena_sql &k, SqlRowSet &ultima) {
                // When the first chain gives no rows, a null date goes in, so that no field is
                // read from an empty set.
                ultimo = Ultimo_periodo(ultima.eof() ? QDate() : ultima.getDate("DATA"), per);
                Catena_costi_mesi(k, s, per, ultimo, precedenti);
            }};
    };
    // The cost statements for the native side: the lines into their
    // tables, their latest or their sums by grouping (ours reads them
    // straight).
    const auto costi_diretti = [&](const Selezione_costi &s, SqlConnection &c) {
        // The two chains are built but never run here; only their texts and values are taken.
        // Since no first result exists to look at, ultimo must still hold the value from the
        // esegui call with the same selection.
        Istruzioni_costi x;
        Selezione_costi d = s;
        d.somme_in_lettura = false;
        Catena_sql k1(c), k2(c);
        const bool prima = Catena_costi_righe(k1, d, tc, per);
        Catena_costi_mesi(k2, d, per, ultimo, prima);
        for (const Catena_sql *k : {&k1, &k2})
            for (int i = 0; i < k->Numero(); ++i)
                x.passi.emplace_back(k->Istruzione(i), k->Valori(i));
        return x;
    };
    Selezione_costi media = sc;
    media.costo = 2;
    // Unlike the cost chains, neither builder looks at the rows left by the one before, so these
    // chains carry no state from run to run.
    const auto venduto = [&](const QString &solo) {
        return std::vector<Costruttore>{
            [&](Catena_sql &k, SqlRowSet &) { Catena_venduto_articoli(k, sv, tv); },
            [&, solo](Catena_sql &k, SqlRowSet &) { Catena_venduto_quantita(k, sv, tv, solo); }};
    };

    // The sold quantities' statements for the native side: the grouped
    // branches the chain sums while reading (its table function is ours).
    const auto dirette = [&](const QString &solo, SqlConnection &c) {
        Istruzioni_costi x;
        Selezione_venduto d = sv;
        d.somme_in_lettura = false;
        Catena_sql k1(c), k2(c);
        Catena_venduto_articoli(k1, d, tv);
        Catena_venduto_quantita(k2, d, tv, solo);
        for (const Catena_sql *k : {&k1, &k2})
            for (int i = 0; i < k->Numero(); ++i)
                x.passi.emplace_back(k->Istruzione(i), k->Valori(i));
        return x;
    };

    std::vector<QString> tutti_movimenti;
    for (const auto &m : tc.movimenti)
        tutti_movimenti.push_back(m.first);
    // Eight line tables, four for each of two years. Headers are left out of the floor, although
    // the chains also have them among their tables.
    std::vector<QString> tutte_vendite;
    for (const Anno_venduto *a : {&tv.corrente, &tv.precedente})
        for (const QString &t : {a->movdet, a->fatmov, a->bolmov, a->ricmov})
            tutte_vendite.push_back(t);

    // By default 2 * 166666 + 6 * 200000 = 1533332 lines; this is the divisor for the calls per
    // line.
    const double linee_venduto = double(per_anno) * 2 + double(vendite) * 6;
    Riga_costi righe[4] = {{"costi_ultimo", {}, {}, {}, 0, double(per_anno) * 6},
                           {"costi_medio", {}, {}, {}, 0, double(per_anno) * 6},
                           {"venduto_riordino", {}, {}, {}, 0, linee_venduto},
                           {"venduto_articolo", {}, {}, {}, 0, linee_venduto}};
    Istruzioni_costi ist[4];
    SqlConnection c;
    c.setConnectPath(dir);
    int rc = 0;
    // Evaluated left to right and stopped at the first failure. Once rc is 1, the later
    // measurements and the native part are skipped and control goes straight to the cleanup.
    if (!c.connect() || !somma(c, tutti_movimenti, righe[0].floor) || !esegui(c, costi(sc), righe[0].ours, ist[0]))
        rc = 1;
    righe[0].peak = bench::peakMb();
    // Must come before the average is run, because that run overwrites ultimo with its own last
    // period.
    if (rc == 0)
        ist[0] = costi_diretti(sc, c);
    // Both cost chains read the same movement files, so the floor is measured once and copied; the
    // two sold-quantity chains share theirs in the same way.
    righe[1].floor = righe[0].floor;
    if (rc == 0 && !esegui(c, costi(media), righe[1].ours, ist[1]))
        rc = 1;
    righe[1].peak = bench::peakMb();
    if (rc == 0)
        ist[1] = costi_diretti(media, c);
    if (rc == 0 && (!somma(c, tutte_vendite, righe[2].floor) || !esegui(c, venduto({}), righe[2].ours, ist[2])))
        rc = 1;
    righe[2].peak = bench::peakMb();
    char primo[32];
    // The single article is taken from the middle of the range, ART0050000 with the default sizes.
    codiceCostiVenduto(primo, sizeof primo, articoli / 2);
    righe[3].floor = righe[2].floor;
    if (rc == 0 && !esegui(c, venduto(QString::fromLatin1(primo)), righe[3].ours, ist[3]))
        rc = 1;
    righe[3].peak = bench::peakMb();
    if (rc == 0) {
        // These two lists can wait until both runs are over, as they depend only on the selection,
        // the tables and the article.
        ist[2] = dirette({}, c);
        ist[3] = dirette(QString::fromLatin1(primo), c);
    }

    if (rc == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open(":memory:", &db);
        // SQLite keeps the pointer and hands it back on each call, so the letters must live as
        // long as the database; static storage ensures that.
        static const char anno = 'Y', mese = 'M';
        sqlite3_create_function(db, "TRUNCATE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, truncateNativo, nullptr,
                                nullptr);
        sqlite3_create_function(db, "YEAR", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, const_cast<char *>(&anno),
                                parteDataNativa, nullptr, nullptr);
        sqlite3_create_function(db, "MONTH", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, const_cast<char *>(&mese),
                                parteDataNativa, nullptr, nullptr);
        c.disconnect();
        c.connect();
        // The rows are read through our own connection and copied once per table, even where cost
        // and sold chains share it. eseguiNativi starts its own clock later, so loading stays out
        // of the reference time.
        for (const auto &[p, nome] : nomi)
            bench::copiaNativa(db, c, p, nome);
        for (int k = 0; k < 4 && rc == 0; ++k) {
            if (!eseguiNativi(db, ist[k], nomi, righe[k].ref)) {
                rc = 1;
                break;
            }
            const Riga_costi &r = righe[k];
            // A reference time of zero prints a ratio of 0 instead of dividing by it. The line is
            // printed before the comparison, so a chain whose results differ still shows its
            // figures.
            std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f rows=%ld lines=%.0f%s\n", r.nome,
                        r.ours.secondi, r.ref.secondi, r.ref.secondi > 0 ? r.ours.secondi / r.ref.secondi : 0.0, r.peak,
                        r.ours.righe, r.linee,
                        (bench::campiChiamate(r.ours.chiamate, r.floor.chiamate, r.linee / 1000) +
                         bench::campiTratti(r.ours.tratto, r.ref.tratto, r.linee))
                            .c_str());
            // Both engines give the same rows: their count and every
            // column's total.
            bool uguali = r.ours.righe == r.ref.righe && r.ours.totali.size() == r.ref.totali.size();
            // Summing in a different order changes the last digits, so totals may differ by one
            // part in a million plus 0.01: a total of 2000000 allows 2.01, a total of zero about
            // 0.01. The loop ends at the first column outside that limit.
            for (size_t i = 0; uguali && i < r.ours.totali.size(); ++i)
                uguali = std::abs(r.ours.totali[i] - r.ref.totali[i]) <=
                         1e-6 * std::max(1.0, std::abs(r.ref.totali[i])) + 0.01;
            if (!uguali) {
                std::fprintf(stderr, "%s: %ld rows; native %ld rows\n", r.nome, r.ours.righe, r.ref.righe);
                // The column counts may be what differs, so only the columns present on both sides
                // are listed.
                for (size_t i = 0; i < std::min(r.ours.totali.size(), r.ref.totali.size()); ++i)
                    std::fprintf(stderr, "  column %zu: %.4f against %.4f\n", i, r.ours.totali[i], r.ref.totali[i]);
                rc = 1;
            }
        }
        sqlite3_close(db);
    }
    // The connection is closed before the folder with its tables is deleted.
    c.disconnect();
    std::error_code ec;
    // With an error code passed in, a failed removal neither throws nor changes the exit status,
    // which is 0 only if each chain ran on both engines and the results agreed.
    fs::remove_all(dir, ec);
    return rc;
}
