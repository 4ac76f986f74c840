// Stock movements by number: an area made from schema/ with N movements of
// one year (default 60,000), a thousand customers, four movement causals;
// the list form confirmed offscreen with the movements' group ticked (F10:
// the causal and payment work tables, the statement with its joins, the
// grid loaded), against the bare statement over MOVMAG alone through the
// same engine. Prints the time, the peak memory and the file-layer calls
// per listed movement.
//
//   bench_movimenti_numero [movements]
// Output:
//   bench_movimenti_numero: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/per_numero/u_ssmovxnum.h"
#include "selezioni/lista_selezione.h"
#include "support/ganci_prova.h"

#include <QApplication>
#include <QCheckBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondi(Clock::time_point da)
{
    return std::chrono::duration<double>(Clock::now() - da).count();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin when the QApplication is built, so the variable must be set
    // before that. A value already in the environment is kept, which allows a run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t movimenti = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 60000u;
    constexpr uint32_t kClienti = 1000;
    // The process id keeps the folders of two simultaneous runs apart; the removal that follows
    // clears one left under the same id.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_movimenti_numero_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    // The position in this array links the tables: CAUSAMAG gets its rows in this order, and a
    // movement takes causal 1 + i % 4 with the TIPO of the same entry. For i = 5 that is causal 2
    // and type S.
    const char *const causali[][2] = {
        {"CARICO", "C"}, {"SCARICO", "S"}, {"VENDITA AL BANCO", "V"}, {"MOVIMENTO INTERNO", "M"}};
    const QDate inizio(2025, 1, 1);
    // The calls are chained with &&, so the first table that fails stops the generation and a
    // single message covers them all.
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), 4,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceString("DESC", QString::fromLatin1(causali[i][0]));
                                       t.ReplaceString("TIPO", QString::fromLatin1(causali[i][1]));
                                   }) &&
        vorn::bench::generaTabella(
            QStringLiteral("CONDPAG"), 5,
            [](Tabella &t, uint32_t i) { t.ReplaceString("PAGAMENTO", QStringLiteral("Pagamento %1").arg(i + 1)); }) &&
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("MOVMAG"), movimenti, [&](Tabella &t, uint32_t i) {
            t.ReplaceDouble("N_REGISTRA", i + 1);
            // Spreads the movements evenly over the year, with dates that never go back as the
            // number grows: of 60000, i = 30000 falls on 2 July and the last on 31 December. The
            // ull suffix makes the product 64 bits wide; in 32 bits it would wrap above some 11.7
            // million movements.
            t.ReplaceDate("DATA_REG", inizio.addDays(int(i * 365ull / movimenti)));
            t.ReplaceDouble("CAUSALE", 1 + i % 4);
            t.ReplaceString("TIPO", QString::fromLatin1(causali[i % 4][1]));
            t.ReplaceString("SCELTACF", QStringLiteral("C"));
            t.ReplaceDouble("MMCC", 4101);
            // Yields 1 to 1000, the same subcodes given to CLIENTI under 4101, so every movement
            // has a customer for the join to find.
            t.ReplaceDouble("SSSS", i % kClienti + 1);
            t.ReplaceDouble("N_DOCUMENT", i + 1);
            t.ReplaceDouble("TIMP", 100.0 + i % 977);
            t.ReplaceDouble("TGEN", 122.0 + i % 977);
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    // The bare statement over MOVMAG alone.
    const QString cartella = Sessione_corrente().Area_1;
    // The counters are cleared through the returned reference, so the value read after the
    // statement is its own count, with no difference to take.
    fileCallCounts() = {};
    auto t0 = Clock::now();
    size_t righe_ref = 0;
    {
        // The block closes the row set and the connection before the time is read, so the
        // reference covers connecting, reading and releasing. The row count is copied out first
        // because r ends with the block.
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        if (!c.connect() ||
            !c.open(QStringLiteral("SELECT M.* FROM ") + Percorso_tabella_sql(cartella, QStringLiteral("MOVMAG")) +
                        QStringLiteral(" M ORDER BY M.N_REGISTRA,M.DATA_REG"),
                    r)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        righe_ref = size_t(r.recordCount());
    }
    const double ref = secondi(t0);
    const FileCallCounts chiamate_ref = fileCallCounts();

    // The form is built, shown and given its pending events before the clock starts, so only
    // Esegui is measured.
    TFM_SSMOVXNUM f;
    f.show();
    app.processEvents();
    // In Qt setChecked does not emit clicked, so CC_Click is called by hand to have the form react
    // to the tick.
    f.CC_M->setChecked(true);
    f.CC_Click(f.CC_M);
    fileCallCounts() = {};
    t0 = Clock::now();
    f.Esegui();
    const double ours = secondi(t0);
    const FileCallCounts chiamate = fileCallCounts();
    // The list is touched only when there is a result; otherwise the count is 0 and the check
    // below reports it.
    const size_t righe = f.Risultato() ? f.Lista()->Righe().rows().size() : 0;
    // Both sides must have listed every movement, or the ratio would compare different amounts of
    // work.
    if (righe != movimenti || righe_ref != movimenti) {
        std::fprintf(stderr, "Righe: %zu e %zu invece di %u\n", righe, righe_ref, movimenti);
        return 1;
    }
    std::printf("bench_movimenti_numero: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(movimenti)),
                                        vorn::bench::PerOp(chiamate_ref, double(movimenti)))
                    .c_str());
    // The form is closed before the folder with its tables is deleted.
    f.close();
    fs::remove_all(base);
    return 0;
}
