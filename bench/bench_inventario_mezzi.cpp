// The vehicle inventory over generated frames (a thousandth of them a
// model, each frame loaded once and half of them sold), in period mode
// (the frames' lines replayed through the causal signs) and in stock mode
// (the frames' records), against the bare walk of the same lines (per
// model one seek on the dated index, per line its causal and its frame).
//
//   bench_inventario_mezzi [frames]
//
// Two lines:
//   inventario_mezzi_periodo: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...
//   inventario_mezzi_giacenze: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/statistiche/analisi/inventario_mezzi.h"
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

namespace {

// Five padded digits make text order equal number order, so modello(0) and modello(modelli - 1)
// bound the whole selection later; 42 gives MOD00042. This holds for up to 100000 models.
QString modello(uint32_t i)
{
    return QStringLiteral("MOD%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString telaio(uint32_t i)
{
    return QStringLiteral("ZFA%1").arg(i, 9, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t telai = argc > 1 ? uint32_t(std::atol(argv[1])) : 10000;
    // At least one model, so that i % modelli never divides by zero. The default 10000 frames give
    // 1000 models of ten frames each; frames 0, 1000, 2000 and so on belong to MOD00000, all even
    // and so all sold.
    const uint32_t modelli = std::max<uint32_t>(1, telai / 10);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_inventario_mezzi_XXXXXX"));
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    // 1 load, 2 sale; frame i of model i % modelli, loaded on day i % 200,
    // the even ones sold 100 days later.
    generaTabella(QStringLiteral("CAUSAMAG"), 2, [](Tabella &t, uint32_t i) {
        t.ReplaceString("DESC", i == 0 ? QStringLiteral("CARICO") : QStringLiteral("VENDITA"));
        t.ReplaceString("TIPO", i == 0 ? QStringLiteral("C") : QStringLiteral("S"));
        t.ReplaceString("GIACENZA", i == 0 ? QStringLiteral("+") : QStringLiteral("-"));
        // The load feeds the CAR_ fields and the sale the SCA_ ones; GIACENZA above holds the sign
        // that the floor applies to the quantity.
        t.ReplaceString(i == 0 ? "CAR_QTA" : "SCA_QTA", QStringLiteral("+"));
        t.ReplaceString(i == 0 ? "CAR_VALORE" : "SCA_VALORE", QStringLiteral("+"));
        // The code equals the record number, 1 for the load and 2 for the sale. The floor relies
        // on this to reach a causal by Go instead of a seek.
        t.ReplaceDouble("CODICE", i + 1);
    });
    generaTabella(QStringLiteral("MEZZI"), modelli, [](Tabella &t, uint32_t i) {
        t.ReplaceString("CODICE", modello(i));
        t.ReplaceString("DESC", QStringLiteral("MODELLO %1").arg(i));
    });
    generaTabella(QStringLiteral("MEZZITEL"), telai, [&](Tabella &t, uint32_t i) {
        t.ReplaceString("CODICE", modello(i % modelli));
        t.ReplaceString("TELAIO", telaio(i));
        t.ReplaceDouble("COSTO", 9000 + i % 1000);
        // Stock and totals must agree with the lines generated below, because stock mode reads
        // these records and period mode the lines: an even frame is loaded and sold (0 in stock),
        // an odd one stays (1).
        t.ReplaceDouble("GIACENZA", i % 2 ? 1 : 0);
        t.ReplaceDouble("PRO_CAR_QU", 1);
        t.ReplaceDouble("PRO_SCA_QU", i % 2 ? 0 : 1);
    });
    // One load line per frame, then the sales: 10000 frames make 15000 lines.
    const uint32_t righe = telai + telai / 2;
    const QDate inizio(2025, 1, 1);
    generaTabella(QStringLiteral("MOVMAG"), righe, [&](Tabella &t, uint32_t k) {
        // The first telai values of k are loads of frame k, the rest sales of the even frames.
        // With 10000 frames, k = 10003 is the sale of frame 6, dated 106 days after 1 January, 17
        // April. The latest sale is day 298, so every date stays in 2025.
        const uint32_t i = k < telai ? k : (k - telai) * 2;
        t.ReplaceDouble("N_REGISTRA", k + 1);
        t.ReplaceDate("DATA_REG", inizio.addDays(int(i % 200) + (k < telai ? 0 : 100)));
    });
    generaTabella(QStringLiteral("MOVDET"), righe, [&](Tabella &t, uint32_t k) {
        // Same mapping as for the headers: line k and header k share number k + 1 and the date,
        // one line per header.
        const uint32_t i = k < telai ? k : (k - telai) * 2;
        t.ReplaceDouble("N_REGISTRA", k + 1);
        t.ReplaceDate("DATA_REG", inizio.addDays(int(i % 200) + (k < telai ? 0 : 100)));
        t.ReplaceDouble("CAUSALE", k < telai ? 1 : 2);
        t.ReplaceString("TIPO", QStringLiteral("M"));
        t.ReplaceString("ARTICOLO", modello(i % modelli));
        t.ReplaceString("TELAIO", telaio(i));
        t.ReplaceDouble("QTA", 1);
        t.ReplaceDouble("IMPORTONET", k < telai ? 9000 : 12000);
    });

    Tabella mezzi(QStringLiteral("MEZZI")), mezzitel(QStringLiteral("MEZZITEL")), causamag(QStringLiteral("CAUSAMAG")),
        movdet(QStringLiteral("MOVDET")), movmag(QStringLiteral("MOVMAG"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&mezzi, &mezzitel, &causamag, &movdet, &movmag}, {}, tabm2, true))
        return 1;
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella inv(QStringLiteral("_MEZXINV"));
    if (!Crea_tabella_lavoro(inv, Tracciato_inventario_mezzi(area, QStringLiteral("_MEZXINV.DBF"))) ||
        !Apri_file_tabella(inv, true, QStringLiteral("_MEZXINV.DBF"), {}, area, false))
        return 1;

    // The floor: per model its lines, per line its causal and its frame.
    int ordine = 0;
    // The index is found by the start of its key expression, not by a fixed number. With no match
    // ordine stays 0, which selects natural order.
    for (int n = 1; n <= movdet.IndexCount(); ++n)
        if (movdet.IndexKey(n).startsWith(QStringLiteral("TIPO+UPPER(ARTICOLO)")))
            ordine = n;
    double somma = 0;
    FileCallCounts c0 = fileCallCounts();
    auto t0 = Orologio::now();
    movdet.SetOrder(ordine);
    mezzitel.SetOrder(1);
    for (uint32_t m = 0; m < modelli; ++m) {
        const QString codice = modello(m);
        // The key holds type and model but no date, so a soft seek lands on the model's earliest
        // line; the test on ARTICOLO ends the walk where the next model begins.
        movdet.SetSoftSeek(true);
        movdet.Seek(QStringLiteral("M") + codice.leftJustified(20));
        for (; !movdet.Eof() && movdet.GetTrimString("ARTICOLO") == codice; movdet.Skip(1)) {
            causamag.Go(uint32_t(movdet.GetInteger("CAUSALE")));
            const QString segno = causamag.GetTrimString("GIACENZA");
            mezzitel.SetSoftSeek(false);
            mezzitel.Seek(codice.leftJustified(20) + movdet.GetTrimString("TELAIO").leftJustified(20));
            // COSTO times 0 makes the floor read the cost field without changing the sum. Loads
            // add 1 and sales take 1 away, so 10000 frames sum to 5000.
            somma += (segno == u"-" ? -1 : 1) * movdet.GetDouble("QTA") + mezzitel.GetDouble("COSTO") * 0;
        }
    }
    const double ref = secondi(t0);
    const FileCallCounts c_ref = chiamateDa(c0);

    Richiesta_inventario_mezzi r;
    r.mezzi = &mezzi;
    r.telai = &mezzitel;
    r.causali = &causamag;
    // Slot 0 alone is filled for lines and headers, as the area has a single year.
    r.righe[0] = &movdet;
    r.testate[0] = &movmag;
    r.inventario = &inv;
    r.selezione.da = modello(0);
    r.selezione.a = modello(modelli - 1);
    // Frames loaded in January and February (days 0 to 58) have their load line before the period,
    // while the floor still walks every line.
    r.da = QDate(2025, 3, 1);
    r.a = QDate(2025, 12, 31);
    c0 = fileCallCounts();
    t0 = Orologio::now();
    const Esito_inventario_mezzi e = Calcola_inventario_mezzi(r);
    const double ours = secondi(t0);
    const FileCallCounts c_ours = chiamateDa(c0);
    std::printf("inventario_mezzi_periodo: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f %s\n", ours, ref, ours / ref,
                peakMb(), campiChiamate(c_ours, c_ref, righe).c_str());

    // The work table is emptied so that the rows of the period run do not mix with those of the
    // stock run.
    inv.Zap();
    // Null dates select stock mode; the rest of the request stays as it was.
    r.da = r.a = {};
    t0 = Orologio::now();
    const Esito_inventario_mezzi s = Calcola_inventario_mezzi(r);
    const double giacenze = secondi(t0);
    std::printf("inventario_mezzi_giacenze: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f\n", giacenze, ref,
                giacenze / ref, peakMb());
    std::fprintf(stderr, "frames=%d/%d (floor sum %.0f)\n", e.telai, s.telai, somma);
    // Period mode has to report some frames, stock mode all of them, or the exit status is 1.
    return e.telai > 0 && s.telai == int(telai) ? 0 : 1;
}
