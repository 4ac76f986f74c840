// The article inventory over generated stock movements: every article's
// stock rebuilt to a date, valued and written to the work table, against
// the bare ordered walk of the same lines (per article one seek on the
// dated article index, per line its causal and its header).
//
//   bench_inventario [lines]
//
// One line (articles and headers are a tenth of the lines each):
//   inventario: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...

#include "schede_bench.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/statistiche/analisi/inventario.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

using namespace vorn;
using namespace vorn::bench;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t righe = argc > 1 ? uint32_t(std::atol(argv[1])) : 1000000;
    const uint32_t articoli = std::max<uint32_t>(1, righe / 10), testate = std::max<uint32_t>(1, righe / 10);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_inventario_XXXXXX"));
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    generaMovimenti(righe, articoli, testate);
    Anno_schede y;
    if (!y.apri())
        return 1;
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella inv(QStringLiteral("_ARTXINV"));
    if (!Crea_tabella_lavoro(inv, Tracciato_inventario(area, QStringLiteral("_ARTXINV.DBF"))) ||
        !Apri_file_tabella(inv, true, QStringLiteral("_ARTXINV.DBF"), {}, area, false))
        return 1;

    double somma = 0;
    FileCallCounts c0 = fileCallCounts();
    const double ref = pavimento(y, 0, articoli, somma);
    const FileCallCounts c_ref = chiamateDa(c0);

    Richiesta_inventario r;
    r.anno = y.scheda();
    r.selezione.da = codice(0);
    r.selezione.a = codice(articoli - 1);
    r.da = QDate(2025, 1, 1);
    r.a = QDate(2025, 12, 31);
    r.condizione = 0;
    r.inventario = &inv;
    c0 = fileCallCounts();
    const auto t0 = Orologio::now();
    const Esito_inventario e = Calcola_inventario(r);
    const double ours = secondi(t0);
    const FileCallCounts c_ours = chiamateDa(c0);
    std::printf("inventario: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f %s\n", ours, ref, ours / ref, peakMb(),
                campiChiamate(c_ours, c_ref, righe).c_str());
    std::fprintf(stderr, "articles=%d (floor sum %.0f)\n", e.articoli, somma);
    return 0;
}
