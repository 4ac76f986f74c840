// Customer orders by customer: an area made from schema/ with N orders of
// one year (default 60,000), a thousand customers, twenty agents, two order
// causals, four lines an order over 500 articles; the list form confirmed
// offscreen (F10: the customers' statement, every customer's orders and
// their lines into the work table, the work table read back into the grid),
// against the bare statement over ORDMOVC alone through the same engine.
// Prints the time, the peak memory and the file-layer calls per listed line.
//
//   bench_ordini_per_cliente [orders]
// Output:
//   bench_ordini_per_cliente: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "ordini_cliente_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/ordini/u_ssordcxcli.h"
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
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_ordini_cliente_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    const bool ok = vorn::bench::generaOrdiniCliente(ordini, kClienti, true);
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    // The bare statement over the lines alone.
    const QString cartella = Sessione_corrente().Area_1;
    fileCallCounts() = {};
    auto t0 = Clock::now();
    size_t righe_ref = 0;
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        if (!c.connect() ||
            !c.open(QStringLiteral("SELECT R.* FROM ") + Percorso_tabella_sql(cartella, QStringLiteral("ORDMOVC")) +
                        QStringLiteral(" R ORDER BY R.NUMERO,R.DATA,R.ARTICOLO"),
                    r)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        righe_ref = size_t(r.recordCount());
    }
    const double ref = secondi(t0);
    const FileCallCounts chiamate_ref = fileCallCounts();

    TFM_SSORDCXCLI f;
    f.show();
    app.processEvents();
    fileCallCounts() = {};
    t0 = Clock::now();
    f.Esegui();
    const double ours = secondi(t0);
    const FileCallCounts chiamate = fileCallCounts();
    const size_t righe = f.Risultato() ? f.Lista()->Righe().rows().size() : 0;
    const size_t attese = size_t(ordini) * 4;
    if (righe != attese || righe_ref != attese) {
        std::fprintf(stderr, "Righe: %zu e %zu invece di %zu\n", righe, righe_ref, attese);
        return 1;
    }
    std::printf("bench_ordini_per_cliente: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(attese)),
                                        vorn::bench::PerOp(chiamate_ref, double(attese)))
                    .c_str());
    f.close();
    fs::remove_all(base);
    return 0;
}
