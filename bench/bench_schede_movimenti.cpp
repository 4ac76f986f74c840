// Movement cards over generated stock movements: the summary and the detail
// of every article, one article's card, the navigation in the detail work
// table and the detail print, against the bare ordered walk of the same
// lines (per article one seek on the dated article index, per line the
// causal by record number and the header by its key: what any card must
// read; for the detail, also one bare row written per line).
//
//   bench_schede_movimenti [lines] [print rows]
//
// Lines (articles and headers are a tenth of the lines each):
//   schede_riepilogo: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...
//   schede_dettaglio: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>
//   schede_articolo:  one article's card, per card, against its lines' walk
//   schede_navigazione: one article's rows read from the detail work table
//   schede_stampa: the detail print of the work table to PDF (ref=-)

#include "schede_bench.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/statistiche/analisi/schede_movimenti.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"
#include "reports/schede/scheda_movimenti.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

void riga(const char *nome, double ours, double ref, const FileCallCounts *c_ours = nullptr,
          const FileCallCounts *c_ref = nullptr, double operazioni = 0)
{
    // Per-card and per-move figures are fractions of a millisecond.
    const int cifre = ours < 0.01 ? 6 : 3;
    std::printf("%s: ours=%.*f ref=%s ratio=%s peak_mb=%.0f", nome, cifre, ours,
                ref > 0 ? QByteArray::number(ref, 'f', cifre).constData() : "-",
                ref > 0 ? QByteArray::number(ours / ref, 'f', 2).constData() : "-", peakMb());
    if (c_ours && c_ref)
        std::printf(" %s", campiChiamate(*c_ours, *c_ref, operazioni).c_str());
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t righe = argc > 1 ? uint32_t(std::atol(argv[1])) : 1000000;
    const uint32_t righe_stampa = argc > 2 ? uint32_t(std::atol(argv[2])) : righe;
    const uint32_t articoli = std::max<uint32_t>(1, righe / 10), testate = std::max<uint32_t>(1, righe / 10);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_schede_XXXXXX"));
    std::vector<fs::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;

    generaMovimenti(righe, articoli, testate);
    Anno_schede y;
    if (!y.apri())
        return 1;
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella scheda(QStringLiteral("_ARTXMOV")), sels(QStringLiteral("_ARTSELS"));
    if (!Crea_tabella_lavoro(scheda, Tracciato_scheda(area, QStringLiteral("_ARTXMOV.DBF"))) ||
        !Crea_tabella_lavoro(sels, Tracciato_articoli_scheda(area, QStringLiteral("_ARTSELS.DBF"))) ||
        !Apri_file_tabella(scheda, true, QStringLiteral("_ARTXMOV.DBF"), {}, area, false) ||
        !Apri_file_tabella(sels, true, QStringLiteral("_ARTSELS.DBF"), {}, area, false))
        return 1;
    Richiesta_scheda r;
    r.anno = y.scheda();
    r.clienti = &y.clienti;
    r.fornitori = &y.fornitor;
    r.scheda = &scheda;
    r.selezionati = &sels;
    r.selezione.da = codice(0);
    r.selezione.a = codice(articoli - 1);
    r.data_iniziale = QDate(2025, 1, 1);
    r.data_finale = QDate(2025, 12, 31);
    r.causali_selezionate = QStringLiteral("|  1|  2");
    r.tutte_le_causali = true;
    r.leggi[1] = r.leggi[2] = r.leggi[3] = false;

    double s = 0;
    FileCallCounts c0 = fileCallCounts();
    const double ref = pavimento(y, 0, articoli, s);
    const FileCallCounts c_ref = chiamateDa(c0);

    r.riepilogo = true;
    c0 = fileCallCounts();
    auto t0 = Orologio::now();
    Esito_scheda e = Calcola_scheda(r);
    const double riep = secondi(t0);
    const FileCallCounts c_riep = chiamateDa(c0);
    riga("schede_riepilogo", riep, ref, &c_riep, &c_ref, righe);

    // The detail's floor: the same walk writing one bare row per line.
    scheda.Zap();
    const double ref_dett = pavimento(y, 0, articoli, s, &scheda);
    scheda.Zap();
    sels.Zap();
    r.riepilogo = false;
    t0 = Orologio::now();
    e = Calcola_scheda(r);
    const double dett = secondi(t0);
    riga("schede_dettaglio", dett, ref_dett);
    std::fprintf(stderr, "rows=%d articles=%d\n", e.righe, e.articoli);

    // One article's card, a thousand times on articles spread over the table.
    Tabella una(QStringLiteral("_ARTXANN"));
    if (!Crea_tabella_lavoro(una, Tracciato_scheda(area, QStringLiteral("_ARTXANN.DBF"))) ||
        !Apri_file_tabella(una, true, QStringLiteral("_ARTXANN.DBF"), {}, area, false))
        return 1;
    const uint32_t prove = std::min<uint32_t>(1000, articoli);
    double ours_uno = 0, ref_uno = 0;
    for (uint32_t k = 0; k < prove; ++k) {
        const uint32_t i = uint32_t((uint64_t(k) * articoli) / prove);
        Richiesta_scheda u = r;
        u.scheda = &una;
        u.selezionati = nullptr;
        u.selezione.da = u.selezione.a = codice(i);
        una.Zap();
        t0 = Orologio::now();
        Calcola_scheda(u);
        ours_uno += secondi(t0);
        ref_uno += pavimento(y, i, i + 1, s);
    }
    riga("schede_articolo", ours_uno / prove, ref_uno / prove);

    // Navigation: one article's rows through the work table's index.
    try {
        scheda.Index(QDir(area).filePath(QStringLiteral("_ARTXMOV.NTX")).toStdString(),
                     QStringLiteral("UPPER(ARTICOLO)+STR(ANNO,4)+DTOS(DATA_REG)+STR(N_REGISTRA,6)"));
    } catch (const TableError &x) {
        std::fprintf(stderr, "%s\n", x.what());
        return 1;
    }
    scheda.SetOrder(1);
    c0 = fileCallCounts();
    t0 = Orologio::now();
    int letti = 0;
    for (uint32_t k = 0; k < prove; ++k) {
        const QString c = codice(uint32_t((uint64_t(k) * articoli) / prove)).leftJustified(20);
        scheda.SetScope(c, c);
        for (scheda.GoTop(); !scheda.Eof(); scheda.Skip(1))
            letti += scheda.GetDouble("QTAGIA") != 0 ? 1 : 0;
        scheda.ClearScope();
    }
    const double nav = secondi(t0) / prove;
    const FileCallCounts c_nav = chiamateDa(c0);
    riga("schede_navigazione", nav, 0);
    std::fprintf(stderr, "navigation rows=%d calls per move=%.1f\n", letti,
                 double(c_nav.reads + c_nav.stats + c_nav.opens) / prove);

    // The detail print of the work table through its print-order index.
    scheda.CloseIndexes();
    if (righe_stampa < uint32_t(scheda.RecCount())) {
        // Print only the first rows asked (the remaining ones deleted).
        scheda.SetOrder(0);
        for (scheda.Go(righe_stampa + 1); !scheda.Eof(); scheda.Skip(1)) {
            scheda.Delete();
            scheda.Commit();
        }
    }
    try {
        scheda.Index(QDir(area).filePath(QStringLiteral("_ARTXMOVS.NTX")).toStdString(),
                     QStringLiteral("GRUPPOLIS+STR(ANNO,4)+PERIODOPRE+DTOS(DATA_REG)+STR(N_REGISTRA,6)"));
    } catch (const TableError &x) {
        std::fprintf(stderr, "%s\n", x.what());
        return 1;
    }
    scheda.SetOrder(1);
    report::Report rep;
    QString errore;
    if (!rep.loadFromXml(Scheda_movimenti::Layout_dettaglio(), &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    auto pipe = report::tablePipeline(QStringLiteral("PP_STAMPA"), scheda);
    report::MemoryPipeline ditta(QStringLiteral("PP_DITTA"), {QStringLiteral("DI_RAGIONE")});
    rep.attach(pipe.get());
    rep.attach(&ditta);
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("scheda.pdf"));
    t0 = Orologio::now();
    if (!rep.writePdf(pdf, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    riga("schede_stampa", secondi(t0), 0);
    std::fprintf(stderr, "print rows=%u pdf_mb=%.1f (floor sum %.0f)\n", righe_stampa,
                 double(QFileInfo(pdf).size()) / 1e6, s);
    return 0;
}
