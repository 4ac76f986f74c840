// Price differences from the base price list: an area made from schema/
// with N invoice lines of one year (default 300,000), one in ten differing
// from its base amount, a thousand articles and customers; the list form
// confirmed offscreen (F10: the statement, the loop grouping the candidate
// lines with an article lookup each, the work table, the grid), against the
// bare statement that selects the candidates through the same engine.
// Prints the time, the peak memory and the file-layer calls per candidate.
//
//   bench_differenze [lines]
// Output:
//   bench_differenze: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "platform/ui/controls.h"
#include "reports/comune/lista_selezione.h"
#include "reports/riepiloghi/u_ssfatxdif.h"
#include "support/ganci_prova.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using namespace vorn;
namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t righe = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 300000u;
    constexpr uint32_t kArticoli = 1000, kClienti = 1000, kRighePerFattura = 5;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_differenze_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    const QDate inizio(2025, 1, 1);
    uint32_t candidate = 0;
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), 2,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("CODICE", i + 1);
                                       t.ReplaceString("DESC", i == 0 ? QStringLiteral("FATTURA")
                                                                      : QStringLiteral("NOTA DI CREDITO"));
                                       t.ReplaceString("TIPO", i == 0 ? QStringLiteral("F") : QStringLiteral("N"));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), kArticoli,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceString("CODICE",
                                                       QStringLiteral("ART%1").arg(i + 1, 5, 10, QLatin1Char('0')));
                                       t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("TAB_IVA"), 1,
                                   [](Tabella &t, uint32_t) {
                                       t.ReplaceString("CODICE", QStringLiteral("22"));
                                       t.ReplaceDouble("ALIQUOTA", 22);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATMOV"), righe, [&](Tabella &t, uint32_t i) {
            const uint32_t fattura = i / kRighePerFattura;
            const double importo = 10.0 + i % 97;
            const bool diversa = i % 10 == 0;
            candidate += diversa ? 1 : 0;
            t.ReplaceDouble("NUMERO", fattura + 1);
            t.ReplaceDate("DATA", inizio.addDays(int(uint64_t(fattura) * 365 / (righe / kRighePerFattura + 1))));
            t.ReplaceDouble("CODCAUSA", 1 + fattura % 2);
            t.ReplaceDouble("MMCC", 4101);
            t.ReplaceDouble("SSSS", fattura % kClienti + 1);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(i % kArticoli + 1, 5, 10, QLatin1Char('0')));
            t.ReplaceString("IVA", QStringLiteral("22"));
            t.ReplaceDouble("IMPXFAT", importo);
            t.ReplaceDouble("LP_IMPORTO", diversa ? importo + 1 : importo);
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    // The bare statement: the candidate lines alone.
    const FileCallCounts prima_ref = fileCallCounts();
    auto t0 = vorn::bench::Orologio::now();
    size_t righe_ref = 0;
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        if (!c.connect() ||
            !c.open(QStringLiteral("SELECT NUMERO,DATA,CODCAUSA,MMCC,SSSS,IVA,ARTICOLO,IMPXFAT,LP_IMPORTO FROM FATMOV "
                                   "WHERE NUMERO>0 AND TIPO='A' AND IMPXFAT<>LP_IMPORTO ORDER BY 2,1,3,4,5,6"),
                    r)) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        righe_ref = size_t(r.recordCount());
    }
    const double ref = vorn::bench::secondi(t0);
    const FileCallCounts chiamate_ref = vorn::bench::chiamateDa(prima_ref);

    TFM_SSFATXDIF f;
    f.show();
    app.processEvents();
    f.CB_DOCUMENTI->setCurrentIndex(1);
    const FileCallCounts prima = fileCallCounts();
    t0 = vorn::bench::Orologio::now();
    f.Esegui();
    const double ours = vorn::bench::secondi(t0);
    const FileCallCounts chiamate = vorn::bench::chiamateDa(prima);
    const size_t gruppi = f.Risultato() ? f.Lista()->Righe().rows().size() : 0;
    if (righe_ref != candidate || gruppi == 0) {
        std::fprintf(stderr, "Righe: %zu candidate invece di %u, %zu gruppi\n", righe_ref, candidate, gruppi);
        return 1;
    }
    std::printf("bench_differenze: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(candidate)),
                                        vorn::bench::PerOp(chiamate_ref, double(candidate)))
                    .c_str());
    f.close();
    fs::remove_all(base);
    return 0;
}
