// Customer orders by number: an area made from schema/ with N orders of one
// year (default 60,000), a thousand customers and agents, two order causals,
// four lines an order; the list form confirmed offscreen (F10: the causal
// and payment work tables, the statement with its joins, the grid loaded,
// the first order's lines, notes and down payments read), against the bare
// statement over ORDCLI alone through the same engine. Prints the time, the
// peak memory and the file-layer calls per listed order.
//
//   bench_ordini_cliente [orders]
// Output:
//   bench_ordini_cliente: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "ordini_cliente_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/per_numero/u_ssordcnum.h"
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

double secondi(Clock::time_point da)
{
    return std::chrono::duration<double>(Clock::now() - da).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t ordini = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 60000u;
    constexpr uint32_t kClienti = 1000;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_ordini_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    const bool ok = vorn::bench::generaOrdiniCliente(ordini, kClienti, false);
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    // The bare statement over FATTURE alone.
    const QString cartella = Sessione_corrente().Area_1;
    fileCallCounts() = {};
    auto t0 = Clock::now();
    size_t righe_ref = 0;
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        if (!c.connect() ||
            !c.open(QStringLiteral("SELECT O.* FROM ") + Percorso_tabella_sql(cartella, QStringLiteral("ORDCLI")) +
                        QStringLiteral(" O ORDER BY O.NUMERO,O.DATA"),
                    r)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        righe_ref = size_t(r.recordCount());
    }
    const double ref = secondi(t0);
    const FileCallCounts chiamate_ref = fileCallCounts();

    TFM_SSORDCNUM f;
    f.show();
    app.processEvents();
    fileCallCounts() = {};
    t0 = Clock::now();
    f.Esegui();
    const double ours = secondi(t0);
    const FileCallCounts chiamate = fileCallCounts();
    const size_t righe = f.Risultato() ? f.Lista()->Righe().rows().size() : 0;
    if (righe != ordini || righe_ref != ordini || !f.Dettaglio() || f.Dettaglio()->Righe().rowCount() != 4) {
        std::fprintf(stderr, "Righe: %zu e %zu invece di %u\n", righe, righe_ref, ordini);
        return 1;
    }
    std::printf("bench_ordini_cliente: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(ordini)),
                                        vorn::bench::PerOp(chiamate_ref, double(ordini)))
                    .c_str());
    f.close();
    fs::remove_all(base);
    return 0;
}
