// The list of collection movements (Seleziona_movimenti_incasso): every
// FATMIN row into _FNMINC with the customer's name and the payment kind's
// description, and the totals per kind into _RIMINC.
//
//   bench_movimenti_incasso [rows] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: an engine walk of
// FATMIN summing INCASSO per payment kind. Line:
//   movimenti_incasso: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> rows=<n>
// followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per row).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/incassi/movimenti_incasso.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// The generated rows pick a kind with n % 3, so the divisor there has to follow the length of this
// array. The same codes fill TAB_TPA, which gives every kind a description to be found.
const char *const kTipi[] = {"CO", "BO", "AS"};

// Returns false when the area or its tables cannot be made or opened, and main then ends with code
// 1 before anything is timed.
bool creaArea(const fs::path &radice, long righe)
{
    std::vector<fs::path> cartelle;
    if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, cartelle))
        return false;
    Sessione_corrente().Anno_lavoro = 2025;
    Tabella cat(QStringLiteral("TABM2")), fatmin(QStringLiteral("FATMIN")), clienti(QStringLiteral("CLIENTI")),
        tab_tpa(QStringLiteral("TAB_TPA"));
    if (!Apri_archivi(false, {&fatmin, &clienti, &tab_tpa}, {}, cat, true))
        return false;
    // The subcodes 1 to 50 cover exactly what n % 50 + 1 yields below (row 49 gives 50, row 50
    // gives 1), so each FATMIN row has its customer.
    for (int c = 1; c <= 50; ++c) {
        clienti.AppendBlank();
        clienti.ReplaceDouble("MMCC", 1);
        clienti.ReplaceDouble("SSSS", c);
        clienti.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(c));
        clienti.Commit();
    }
    for (const char *t : kTipi) {
        tab_tpa.AppendBlank();
        tab_tpa.ReplaceString("CODICE", QString::fromLatin1(t));
        tab_tpa.ReplaceString("DESC", QStringLiteral("TIPO %1").arg(QString::fromLatin1(t)));
        tab_tpa.Commit();
    }
    for (long n = 1; n <= righe; ++n) {
        fatmin.AppendBlank();
        // NUMERO wraps: row 19999 gets 20000 and row 20000 gets 1 again. In longer runs only
        // NUMOPE, which takes n itself, tells the rows apart.
        fatmin.ReplaceDouble("NUMERO", double(n % 20000 + 1));
        // The offset stays between 0 and 359 days, so the dates run from 1 January to 26 December
        // and never leave 2025.
        fatmin.ReplaceDate("DATA", QDate(2025, 1, 1).addDays(int(n % 360)));
        fatmin.ReplaceDouble("CODCAUSA", 1);
        fatmin.ReplaceDouble("MMCC", 1);
        fatmin.ReplaceDouble("SSSS", double(n % 50 + 1));
        // Amounts go from 10.00 to 10.99 (row 250 gives 10.50), so no row is zero and a skipped
        // one changes the total.
        fatmin.ReplaceDouble("INCASSO", 10 + double(n % 100) / 100);
        // Registration dates run against the document dates: with 160000 rows, row 1 has DATA on 2
        // January and DATAREG on 9 June.
        fatmin.ReplaceDate("DATAREG", QDate(2025, 1, 1).addDays(int((righe - n) % 360)));
        fatmin.ReplaceString("TIPOINC", QString::fromLatin1(kTipi[n % 3]));
        fatmin.ReplaceDouble("NUMOPE", double(n));
        fatmin.Commit();
    }
    for (Tabella *t : {&fatmin, &clienti, &tab_tpa})
        t->Unlock(0);
    return true;
}

// The floor: FATMIN walked once, INCASSO summed per kind.
long walkDiretto(double &totale)
{
    // The opening happens inside the function, so the reference time includes it as well as the
    // walk.
    Tabella cat(QStringLiteral("TABM2")), fatmin(QStringLiteral("FATMIN"));
    Apri_archivi(false, {&fatmin}, {}, cat, true);
    std::map<QString, double> somme;
    long righe = 0;
    fatmin.SetOrder(0);
    for (fatmin.GoTop(); !fatmin.Eof(); fatmin.Skip(1)) {
        // A kind met for the first time starts from zero. Rounding after each addition keeps
        // binary error from building up, which the exact comparison of the totals in main relies
        // on.
        double &s = somme[fatmin.GetTrimString("TIPOINC")];
        s = Arrotonda(2, s + fatmin.GetDouble("INCASSO"));
        ++righe;
    }
    totale = 0;
    for (const auto &somma : somme)
        totale = Arrotonda(2, totale + somma.second);
    return righe;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    // Holds the prompts raised during the run; main prints their texts when the number of rows is
    // wrong.
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 160000;
    // Text that is not a number becomes 0 through strtol and ends here too, with code 2.
    if (righe <= 0 || righe > 999999) {
        std::fprintf(stderr, "uso: bench_movimenti_incasso [righe] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        if (!creaArea(radice / "movimenti", righe))
            return 1;
        Tabella fn, ri;
        auto t = Orologio::now();
        auto c = fileCallCounts();
        const int scelte = Seleziona_movimenti_incasso({}, fn, ri);
        // The time is taken before the totals in ri are read back, so that check does not weigh on
        // the measure.
        const double ours = secondi(t);
        const FileCallCounts c_ours = chiamateDa(c);
        double totale_ours = 0;
        for (ri.GoTop(); !ri.Eof(); ri.Skip(1))
            totale_ours = Arrotonda(2, totale_ours + ri.GetDouble("INCASSO"));
        fn.Close();
        ri.Close();
        if (scelte != righe) {
            std::fprintf(stderr, "%d %s\n", scelte, qPrintable(servizi.prompts.texts().join(u'|')));
            return 1;
        }
        t = Orologio::now();
        c = fileCallCounts();
        double totale_ref = 0;
        if (walkDiretto(totale_ref) != righe)
            return 1;
        const double ref = secondi(t);
        const FileCallCounts c_ref = chiamateDa(c);
        // Both totals were rounded to two decimals at every addition, so they are compared without
        // a tolerance.
        if (totale_ref != totale_ours) {
            std::fprintf(stderr, "totali diversi: %.2f %.2f\n", totale_ours, totale_ref);
            return 1;
        }
        std::printf("movimenti_incasso: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%ld%s\n", ours, ref, ours / ref,
                    peakMb(), righe, campiChiamate(c_ours, c_ref, double(righe)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
