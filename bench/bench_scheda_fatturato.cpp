// The customer card over six year areas of invoices: the selected customers,
// the header union of the six years (each branch summed per month while
// read), the one grouping by customer, year and month and its spreading
// into the 72 cells, against native SQLite running
// the same union and month grouping on the same rows (loaded beforehand,
// not timed).
//
//   bench_scheda_fatturato [invoices over the six years]
//
// Line:
//   scheda_fatturato: ours=<s> ref=<s> ratio=<ours/ref> rows=<n> peak_mb=<MB> calls_ours=.. calls_ref=..
// (calls per invoice read)
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/schede_mensili.h"
#include "lib/statistiche/piattaforma/somme_mensili.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// Writes pseudo-random invoices into one folder per year and a single customer table, copies the
// same rows into an in-memory SQLite database, then computes the monthly totals twice. The first
// pass selects the customers into #CLISEL, runs the statement from Istruzione_schede_mensili on
// the same connection and spreads its rows through Somme_mensili. The second steps through one
// hand-written SQLite query. Each pass is timed by its own Tratto, and the result line is printed
// only when the row counts match and the totals agree within a tolerance, so two different results
// are never compared for speed.
#define VORN_SCHEMA_DIR "schema"
#endif

// The fields copied as text into the native tables.
static const QStringList kTesti_nativi{QStringLiteral("TIPO"), QStringLiteral("ARTICOLO"), QStringLiteral("FATTURATO1"),
                                       QStringLiteral("RAG_SOC")};
namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::peakMb;

namespace {

// Invoices draw SSSS from 1 to this number and the customers are created over the same range, so
// the inner join with CLIENTI loses no invoice.
constexpr int kClientiScheda = 2000;

// The seed depends only on the year, and each invoice draws its day, its customer and its amount
// in that order. Adding or moving a draw changes all the data that follows.
void riempiScheda(const fs::path &cartella, int anno, long fatture)
{
    Tabella cau(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATTURE"));
    bench::apertaBench(cau, cartella);
    bench::apertaBench(fat, cartella);
    bench::causaliFatturatoBench(cau);
    bench::Caso_bench caso(uint64_t(anno) * 104729);
    for (long n = 0; n < fatture; ++n) {
        fat.AppendBlank();
        fat.ReplaceDouble("NUMERO", double(n + 1));
        // Every day of the year, the leap day too.
        fat.ReplaceDate("DATA", QDate(anno, 1, 1).addDays(qint64(caso() % uint64_t(QDate(anno, 1, 1).daysInYear()))));
        // Invoices 10, 20, 30 and so on by NUMERO get cause 2, the others cause 1, so both codes
        // must exist in CAUSAMAG before the totals are read.
        fat.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : 1);
        fat.ReplaceDouble("MMCC", 1201);
        fat.ReplaceDouble("SSSS", 1 + double(caso() % kClientiScheda));
        // Quarter steps from 10/4 = 2.50 to 5009/4 = 1252.25: no amount is zero, so the TNET<>0
        // conditions discard nothing.
        fat.ReplaceDouble("TNET", double(10 + caso() % 5000) / 4);
        fat.Commit();
    }
    cau.Unlock(0);
    fat.Unlock(0);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name when the application object is built, so this must come first;
    // offscreen lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long totale = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    // Each year takes a sixth of the total by integer division, so fewer than six invoices would
    // leave the years empty. Text that is not a number becomes 0 and ends here too.
    if (totale < 6) {
        std::fprintf(stderr, "uso: bench_scheda_fatturato [fatture sui sei anni]\n");
        return 2;
    }
    ui::ScriptedServices servizi;
    QTemporaryDir temporanea;
    const std::vector<int> anni_ditta{2019, 2020, 2021, 2022, 2023, 2024};
    std::vector<fs::path> cartelle;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), anni_ditta, cartelle))
        return 1;
    Sessione_corrente().Anno_lavoro = 2024;
    for (size_t y = 0; y < anni_ditta.size(); ++y)
        riempiScheda(cartelle[y], anni_ditta[y], totale / 6);
    {
        Tabella c(QStringLiteral("CLIENTI")), tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&c}, {}, tabm2, false))
            return 1;
        for (int i = 1; i <= kClientiScheda; ++i) {
            c.AppendBlank();
            c.ReplaceDouble("MMCC", 1201);
            c.ReplaceDouble("SSSS", i);
            c.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i, 5, 10, QLatin1Char('0')));
            c.Commit();
        }
        c.Unlock(0);
    }

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // All six years share one database, so the year is added to the table names: 2019 gives
    // CAUSAMAG2019 and FATTURE2019, the names the native query builds again below.
    for (size_t y = 0; y < anni_ditta.size(); ++y) {
        const std::string a = std::to_string(anni_ditta[y]);
        vorn::bench::copiaNativo(db, cartelle[y], QStringLiteral("CAUSAMAG"), {"CODICE", "TIPO", "FATTURATO1"},
                                 "CAUSAMAG" + a, kTesti_nativi);
        vorn::bench::copiaNativo(db, cartelle[y], QStringLiteral("FATTURE"),
                                 {"DATA", "CODCAUSA", "MMCC", "SSSS", "TNET"}, "FATTURE" + a, kTesti_nativi);
    }
    vorn::bench::copiaNativo(db, cartelle.back(), QStringLiteral("CLIENTI"), {"MMCC", "SSSS", "RAG_SOC"}, "CLIENTI",
                             kTesti_nativi);

    // Ours: the selected customers, the union of the six years, the month
    // grouping and the 72 cells.
    vorn::bench::Tratto nostro;
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet rs;
    // The first statement leaves its rows in #CLISEL, which lives on this connection; rs is then
    // reused and ends up holding the monthly rows.
    if (!sql.connect() || !sql.open(QStringLiteral("SELECT C.MMCC,C.SSSS,UPPER(C.RAG_SOC) AS RAG_SOC,C.ROWID INTO "
                                                   "#CLISEL FROM CLIENTI C WHERE (C.MMCC>0 AND C.SSSS>0)"),
                                    rs))
        return 1;
    Opzioni_fatturato o;
    // The native branches run from 1 January to 31 December of their year. Both sides must cover
    // the same days, or the comparison of the totals stops the run.
    o.periodo = {.inizio = QDate(2024, 1, 1), .fine = QDate(2024, 12, 31)};
    o.anni = {2024, 2023, 2022, 2021, 2020, 2019};
    Anni_precedenti anni;
    anni.Carica({.anno = 2024, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_testate()});
    Fonti_fatturato fonti;
    Parametri_sql par;
    // Building the statement also fills par, so its values can be read only after this call.
    const std::vector<QString> mesi = Istruzione_schede_mensili(o, anni, fonti, par);
    if (!sql.open(mesi, rs, par.Valori()))
        return std::fprintf(stderr, "mesi: %s\n", qPrintable(sql.lastError())), 1;
    Somme_mensili somme({2024, 2023, 2022, 2021, 2020, 2019});
    somme.Carica(rs);
    nostro.ferma();
    const double nostri = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    // Added up after the stretch has been stopped, since this total serves the comparison and not
    // the card.
    double nostro_totale = 0;
    for (const Mesi_chiave &k : somme.Righe())
        for (int n = 0; n < 6; ++n)
            nostro_totale += k.Totale(n);

    // Native: the same union and month grouping.
    std::string u;
    // One branch per year. A cause of type N or Z turns the sign, so a TNET of 100 counts as -100.
    // The WHERE on FATTURATO1 also drops invoices without a matching cause, whose joined columns
    // are NULL.
    for (size_t y = 0; y < anni_ditta.size(); ++y) {
        const std::string a = std::to_string(anni_ditta[y]);
        u += std::string(y ? " UNION ALL " : "") +
             "SELECT F.DATA,F.MMCC,F.SSSS,CASE WHEN S.TIPO IN ('N','Z') THEN -F.TNET ELSE F.TNET END AS TNET FROM "
             "FATTURE" +
             a + " F LEFT JOIN CAUSAMAG" + a + " S ON F.CODCAUSA=S.CODICE WHERE S.FATTURATO1='S' AND F.TNET<>0 AND " +
             "F.DATA BETWEEN '" + a + "-01-01' AND '" + a + "-12-31'";
    }
    // The numbers in GROUP BY are column positions. A month without invoices gives no row, so the
    // result has at most 2000 customers x 72 months = 144000 rows.
    const std::string s = "SELECT UPPER(C.RAG_SOC),F.SSSS,F.MMCC,CAST(strftime('%Y',F.DATA) AS INTEGER),"
                          "CAST(strftime('%m',F.DATA) AS INTEGER),SUM(F.TNET) FROM (" +
                          u +
                          ") F JOIN CLIENTI C ON F.MMCC=C.MMCC AND F.SSSS=C.SSSS WHERE F.TNET<>0 "
                          "GROUP BY 1,2,3,4,5 ORDER BY 1,2,3,4,5";
    vorn::bench::Tratto riferimento;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db)), 1;
    long righe = 0;
    double rif_totale = 0;
    // Every row is fetched, so SQLite does the whole grouping inside the timed stretch. Column 5
    // counts from zero and is the SUM.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++righe;
        rif_totale += sqlite3_column_double(st, 5);
    }
    sqlite3_finalize(st);
    riferimento.ferma();
    const double rif = riferimento.secondiTratto();
    const FileCallCounts &chiamate_ref = riferimento.chiamate();
    // The tolerance allows one cent for each grouped row, as each sum may be rounded: 1000 rows
    // accept a difference of up to 10.00.
    if (righe != rs.recordCount() || std::fabs(rif_totale - nostro_totale) > 0.01 * double(righe)) {
        std::fprintf(stderr, "schede diverse: %ld/%d righe, %.2f/%.2f\n", righe, rs.recordCount(), rif_totale,
                     nostro_totale);
        return 1;
    }
    const std::string campi = vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(totale)),
                                                      vorn::bench::PerOp(chiamate_ref, double(totale))) +
                              vorn::bench::campiTratti(nostro, riferimento, double(totale));
    std::printf("scheda_fatturato: ours=%.3f ref=%.3f ratio=%.2f rows=%d cards=%zu peak_mb=%.1f%s\n", nostri, rif,
                nostri / rif, rs.recordCount(), somme.Righe().size(), peakMb(), campi.c_str());
    sqlite3_close(db);
    return 0;
}
