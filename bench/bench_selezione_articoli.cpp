// Article selection: the walk of a range with a group, a status and a
// supplier filter (Scorri_articoli, one step callback per record) against a
// bare walk of the same order testing the same fields by hand; and the same
// selection by one statement with its bound conditions against that walk.
//
//   bench_selezione_articoli [articles]
//
// Two lines:
//   selezione_articoli_walk: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>
//   selezione_articoli_sql: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/liste/selezione_articoli.h"
#include "lib/sql/condizioni_sql.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;

// Counts the same selection in three ways over one generated table and prints timings only if the
// three counts agree.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    // The process id keeps simultaneous runs apart; the folder is emptied first because an id can
    // come round again.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_selart_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;

    // The articles, written without indexes and indexed once.
    {
        Tabella t(QStringLiteral("ARTICOLI")), tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(true, {&t}, {}, tabm2, false))
            return 1;
        for (uint32_t i = 0; i < articoli; ++i) {
            t.AppendBlank();
            // Scatters the codes so that record order differs from code order: with 100000
            // articles, record i = 1 gets ART-0007919 and i = 13 gets ART-0002947, from 102947
            // modulo 100000.
            t.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i * 7919u % articoli, 7, 10, QLatin1Char('0')));
            t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i));
            t.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(i % 20));
            t.ReplaceString("STATUS", QStringLiteral("S%1").arg(i % 3));
            t.ReplaceDouble("MMCC_FORAB", 40);
            t.ReplaceDouble("SSSS_FORAB", double(i % 4));
        }
        // The handle without indexes is closed before the table is opened again with them for the
        // Reindex.
        t.Close();
        Tabella x(QStringLiteral("ARTICOLI"));
        if (!Apri_archivi(true, {&x}, {}, tabm2, true))
            return 1;
        x.Reindex();
    }

    Tabella art(QStringLiteral("ARTICOLI")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&art}, {}, tabm2, true))
        return 1;
    // The filters meet where i % 20 = 3 and i % 3 = 1, that is i = 43, 103, 163 and so on, one
    // article in 60: 1666 of 100000. The last two conditions exclude nothing more, since
    // MMCC_FORAB is 40 everywhere and i % 20 = 3 already implies i % 4 = 3.
    Valori_selezione_articoli v;
    // The bounds take in every seven-digit code, so the range itself discards nothing and the walk
    // has to visit the whole table.
    v.da = QStringLiteral("ART-0000000");
    v.a = QStringLiteral("ART-9999999");
    v.gruppo = QStringLiteral("G3");
    v.status = QStringLiteral("S1");
    v.mmcc = 40;
    v.ssss = 3;

    // Reference: the bare walk, the same tests written out.
    auto t0 = Orologio::now();
    int rif = 0;
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof(); art.Skip()) {
        const QString k = art.GetTrimString("CODICE").toUpper();
        // Codes have a fixed width with leading zeros, so comparing them as text gives numeric
        // order. The tests stop at the first that fails, and the remaining fields of that record
        // are not read.
        if (k >= v.da && k <= v.a && art.GetTrimString("GRUPPO").toUpper() == v.gruppo &&
            art.GetTrimString("STATUS").toUpper() == v.status && art.GetInteger("MMCC_FORAB") == v.mmcc &&
            art.GetInteger("SSSS_FORAB") == v.ssss)
            ++rif;
    }
    const double ref = secondi(t0);

    t0 = Orologio::now();
    int passi = 0;
    // The extra filter accepts everything, so the count returned depends on v alone; passi counts
    // the visited records, selected or not.
    const int nostri = Scorri_articoli(
        art, v, [](Tabella &) { return true; },
        [&passi](const QString &) {
            ++passi;
            return true;
        });
    const double ours = secondi(t0);

    // The clock also covers building the conditions and connecting, not just the query.
    t0 = Orologio::now();
    Parametri_sql p;
    Condizioni_sql c(p);
    // The alias given here must be the one in the FROM clause below. The conditions put their
    // values into p, so p.Valori() is read only afterwards.
    Condizioni_articoli(c, v, QStringLiteral("A"));
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet righe;
    if (!sql.connect() ||
        !sql.open(QStringLiteral("SELECT A.ROWID AS PUNTAART FROM ARTICOLI A ") + c.Where(), righe, p.Valori())) {
        std::fprintf(stderr, "%s\n", qPrintable(sql.lastError()));
        return 1;
    }
    int da_sql = 0;
    // An empty result makes first() false and leaves the count at 0.
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next())
        da_sql += Record_da_rowid(righe.getString("PUNTAART")) > 0;
    const double con_sql = secondi(t0);

    // passi must equal the number of articles, not of matches: the step runs for discarded records
    // too.
    if (nostri != rif || da_sql != rif || passi != int(articoli)) {
        std::fprintf(stderr, "selezioni diverse: walk %d, sql %d, riferimento %d, passi %d\n", nostri, da_sql, rif,
                     passi);
        return 1;
    }
    std::printf("selezione_articoli_walk: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, peakMb());
    // The reference here is the Scorri_articoli walk, not the bare one: 0.1 s against a walk of
    // 0.2 s prints 0.50.
    std::printf("selezione_articoli_sql: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f\n", con_sql, ours,
                ours > 0 ? con_sql / ours : 0.0, peakMb());
    // The tables are closed before their folder is deleted.
    art.Close();
    tabm2.Close();
    fs::remove_all(base);
    return 0;
}
