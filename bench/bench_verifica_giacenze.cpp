// The stock check over generated stock movements: every article's stock and
// workshop commitment worked out again from the five line tables, against
// the bare walk of the same lines (per article one seek on each table's
// article index, per line its causal).
//
//   bench_verifica_giacenze [lines]
//
// One line (articles and headers are a tenth of the lines each):
//   verifica_giacenze: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...

#include "schede_bench.h"

#include "lib/archivi/sessione.h"
#include "lib/ripristini/verifica_giacenze.h"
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
    // The default of 1000000 lines gives 100000 articles and as many headers; fewer than ten lines
    // still give one of each.
    const uint32_t articoli = std::max<uint32_t>(1, righe / 10), testate = std::max<uint32_t>(1, righe / 10);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_verifica_giacenze_XXXXXX"));
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    generaMovimenti(righe, articoli, testate);
    Tabella art(QStringLiteral("ARTICOLI")), cau(QStringLiteral("CAUSAMAG")), movdet(QStringLiteral("MOVDET")),
        fatmov(QStringLiteral("FATMOV")), bolmov(QStringLiteral("BOLMOV")), ricmov(QStringLiteral("RICMOV")),
        ricevute(QStringLiteral("RICEVUTE")), offmov(QStringLiteral("OFFMOV")), officina(QStringLiteral("OFFICINA")),
        tagliand(QStringLiteral("TAGLIAND")), taglidet(QStringLiteral("TAGLIDET"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(
            false,
            {&art, &cau, &movdet, &fatmov, &bolmov, &ricmov, &ricevute, &offmov, &officina, &tagliand, &taglidet}, {},
            tabm2, true))
        return 1;

    // The floor.
    double somma = 0;
    FileCallCounts c0 = fileCallCounts();
    auto t0 = Orologio::now();
    {
        Tabella *linee[] = {&movdet, &fatmov, &bolmov, &ricmov, &offmov};
        for (Tabella *t : linee) {
            t->SetOrder(ordine_articolo(*t));
            // With soft seek a missing key leaves the table on the next higher one instead of at
            // the end. The test inside the loop therefore has to recognise a record of another
            // article.
            t->SetSoftSeek(true);
        }
        art.SetOrder(1);
        for (art.GoTop(); !art.Eof(); art.Skip(1)) {
            // The code is raised to upper case here and again on the line's side, so the
            // comparison does not depend on how either was typed.
            const QString c = art.GetTrimString("CODICE").toUpper();
            for (Tabella *t : linee) {
                t->Seek(QStringLiteral("A") + c);
                for (; !t->Eof(); t->Skip(1)) {
                    // Compares the whole trimmed code, not just its beginning, so a search for a
                    // short code stops before the lines of a longer one that starts the same way.
                    if (t->GetTrimString("TIPO") != u"A" || t->GetTrimString("ARTICOLO").toUpper() != c)
                        break;
                    if (t != &offmov)
                        cau.Go(uint32_t(t->GetInteger(t == &movdet ? "CAUSALE" : "CODCAUSA")));
                    // A "-" in GIACENZA subtracts the quantity and any other value adds it: 3
                    // pieces count as -3 or as 3.
                    somma += (cau.GetTrimString("GIACENZA") == u"-" ? -1 : 1) * t->GetDouble("QTA");
                }
            }
        }
    }
    const double ref = secondi(t0);
    const FileCallCounts c_ref = chiamateDa(c0);

    c0 = fileCallCounts();
    t0 = Orologio::now();
    // Built after the clock has started, so whatever the constructor does is part of the measured
    // time.
    Verifica_giacenze v({art, cau, movdet, fatmov, bolmov, ricmov, ricevute, offmov, officina, &tagliand, &taglidet},
                        {});
    double somma_ours = 0;
    // Adds up the calculated stock of the articles as they are reported, to be set against the
    // floor's sum.
    const int n = v.Esegui([&somma_ours](const Articolo_verificato &a) { somma_ours += a.qtacal; });
    const double ours = secondi(t0);
    const FileCallCounts c_ours = chiamateDa(c0);
    std::printf("verifica_giacenze: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f %s\n", ours, ref, ours / ref, peakMb(),
                campiChiamate(c_ours, c_ref, righe).c_str());
    std::fprintf(stderr, "articles=%d (sums %.0f / %.0f)\n", n, somma_ours, somma);
    // The sums are compared without tolerance. The count must be above zero because two runs that
    // found nothing would also agree, at 0.
    return n > 0 && somma_ours == somma ? 0 : 1;
}
