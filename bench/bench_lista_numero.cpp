// Invoices by number: an area made from schema/ with N invoices of one year
// (default 60,000), a thousand customers, four causals and their totals;
// the list form confirmed offscreen (F10: the causal and payment work
// tables, the statement with its joins, the grid loaded), against the bare
// statement over FATTURE alone through the same engine. Prints the time,
// the peak memory and the file-layer calls per listed invoice.
//
//   bench_lista_numero [invoices]
// Output:
//   bench_lista_numero: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/per_numero/u_ssfatxnum.h"
#include "selezioni/lista_selezione.h"
#include "support/ganci_prova.h"

#include <QApplication>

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

// Seconds elapsed since da, on the steady clock, so a change of the system time during a run
// cannot distort a measure.
double secondi(Clock::time_point da)
{
    return std::chrono::duration<double>(Clock::now() - da).count();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so the default must be in the
    // environment before that. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    // Declared after the session it refers to, so it is destroyed first. Sessione_corrente() below
    // relies on it.
    Sessione_in_uso in_uso(sessione);
    const uint32_t fatture = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 60000u;
    constexpr uint32_t kClienti = 1000;
    // The process id keeps concurrent runs in separate folders; the removal clears what an earlier
    // process with the same id may have left.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_numero_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    // The order matters: row i becomes causal number i + 1, which the invoices refer to by
    // position.
    const char *const causali[][2] = {
        {"FATTURA", "F"}, {"FATTURA DIFFERITA", "D"}, {"NOTA DI CREDITO", "N"}, {"NOTA CREDITO RESO", "Z"}};
    const QDate inizio(2025, 1, 1);
    // The tables are filled in sequence, and the && chain stops at the first one that fails.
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
        vorn::bench::generaTabella(QStringLiteral("FATTURE"), fatture,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       // The ull widens the product to 64 bits, since i * 365
                                       // would wrap in 32 bits beyond about 11.7 million invoices.
                                       // Dates never decrease as the number grows and stay within
                                       // 2025: with 60,000 invoices the last has i = 59999, giving
                                       // day offset 364, 31 December.
                                       t.ReplaceDate("DATA", inizio.addDays(int(i * 365ull / fatture)));
                                       // Causal code and type come from the same i % 4 and must
                                       // stay in step: i = 5 gives code 2 and type D.
                                       t.ReplaceDouble("CODCAUSA", 1 + i % 4);
                                       t.ReplaceString("TIPO_CAUSA", QString::fromLatin1(causali[i % 4][1]));
                                       t.ReplaceDouble("PAGAMENTO", 1 + i % 5);
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i % kClienti + 1);
                                       t.ReplaceDouble("TIMP", 100.0 + i % 977);
                                       t.ReplaceDouble("TGEN", 122.0 + i % 977);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("TOTFAT"), fatture / 2, [&](Tabella &t, uint32_t i) {
            // Totals go to odd invoice numbers only, so about half the invoices have none. The
            // causal must match the invoice's own: i = 1 gives number 3 and causal 3, as the
            // invoice row with index 2 has.
            t.ReplaceDouble("NUMERO", 2 * i + 1);
            t.ReplaceDouble("CAUSAM", 1 + (2 * i) % 4);
            t.ReplaceDouble("STATUS", 1);
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    // The bare statement over FATTURE alone.
    const QString cartella = Sessione_corrente().Area_1;
    // The counters are reset through the returned reference, so the calls made while generating
    // the tables stay out of the reference.
    fileCallCounts() = {};
    auto t0 = Clock::now();
    size_t righe_ref = 0;
    {
        // The inner scope destroys the row set and the connection before the clock is read, so
        // their teardown counts in the reference time.
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        if (!c.connect() ||
            !c.open(QStringLiteral("SELECT F.* FROM ") + Percorso_tabella_sql(cartella, QStringLiteral("FATTURE")) +
                        QStringLiteral(" F ORDER BY F.NUMERO,F.DATA"),
                    r)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        righe_ref = size_t(r.recordCount());
    }
    const double ref = secondi(t0);
    const FileCallCounts chiamate_ref = fileCallCounts();

    TFM_SSFATXNUM f;
    f.show();
    // Showing the form and handling its pending events come before the reset, leaving only
    // Esegui() in the measure.
    app.processEvents();
    fileCallCounts() = {};
    t0 = Clock::now();
    f.Esegui();
    const double ours = secondi(t0);
    const FileCallCounts chiamate = fileCallCounts();
    // Without a result the count is 0, which the check below rejects unless no invoices were asked
    // for.
    const size_t righe = f.Risultato() ? f.Lista()->Righe().rows().size() : 0;
    // Both sides must list each invoice once in number, otherwise the ratio would compare
    // different amounts of work; a join that dropped or repeated rows would show here.
    if (righe != fatture || righe_ref != fatture) {
        std::fprintf(stderr, "Righe: %zu e %zu invece di %u\n", righe, righe_ref, fatture);
        return 1;
    }
    // Calls are divided by the number of invoices, so runs of different sizes can be compared.
    std::printf("bench_lista_numero: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(fatture)),
                                        vorn::bench::PerOp(chiamate_ref, double(fatture)))
                    .c_str());
    f.close();
    fs::remove_all(base);
    return 0;
}
