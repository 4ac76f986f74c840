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
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/lista_selezione.h"
#include "reports/u_ssordcxcli.h"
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

    const QDate inizio(2025, 1, 1);
    static const char *const kStati[] = {"I", "P", "E"};
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), 2,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceString("DESC", i == 0 ? QStringLiteral("ORDINE CLIENTE")
                                                                      : QStringLiteral("ORDINE VEICOLI"));
                                       t.ReplaceString("TIPO", QStringLiteral("O"));
                                       t.ReplaceString("SELARTICO", i == 0 ? QStringLiteral("A") : QStringLiteral("M"));
                                   }) &&
        vorn::bench::generaTabella(
            QStringLiteral("CONDPAG"), 5,
            [](Tabella &t, uint32_t i) { t.ReplaceString("PAGAMENTO", QStringLiteral("Pagamento %1").arg(i + 1)); }) &&
        vorn::bench::generaTabella(QStringLiteral("AGENTI"), 20,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("CODICE", i + 1);
                                       t.ReplaceString("NOMINATIVO", QStringLiteral("AGENTE %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ORDCLI"), ordini,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", inizio.addDays(int(i * 365ull / ordini)));
                                       t.ReplaceDouble("CODCAUSA", 1 + i % 2);
                                       t.ReplaceString("STATO", QString::fromLatin1(kStati[i % 3]));
                                       t.ReplaceDouble("PAGAMENTO", 1 + i % 5);
                                       t.ReplaceDouble("CODAGE", 1 + i % 20);
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i % kClienti + 1);
                                       t.ReplaceDouble("TIMP", 100.0 + i % 977);
                                       t.ReplaceDouble("TGEN", 122.0 + i % 977);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), 500,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceString("CODICE", QStringLiteral("ART%1").arg(i));
                                       t.ReplaceString("DESC", QStringLiteral("ARTICOLO DI PROVA %1").arg(i));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ORDMOVC"), ordini * 4, [&](Tabella &t, uint32_t i) {
            const uint32_t o = i / 4;
            t.ReplaceDouble("NUMERO", o + 1);
            t.ReplaceDate("DATA", inizio.addDays(int(o * 365ull / ordini)));
            t.ReplaceDouble("DETTAGLIO", i % 4 + 1);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(i % 500));
            t.ReplaceDouble("QTAORD", 10);
            t.ReplaceDouble("QTACONS", i % 3);
        });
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
