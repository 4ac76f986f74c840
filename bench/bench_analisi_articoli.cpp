// The article turnover scan: every article in code order, its invoice
// lines sought by FATMOV order 2 from the period's first day, each line's
// causal by record number and its header sought, the totals written into
// _ARTXFAT; against the same walk over the same lines with neither the
// headers nor the work-table writes (the floor of reading the lines).
//
//   bench_analisi_articoli [articles]   (default 100000, five lines each)
// Output:
//   analisi_fatturato: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> articles=<n> lines=<n> calls...
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/fatturato_articoli.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace vorn;
using namespace vorn::bench;

namespace {

QString codiceBench(uint32_t i)
{
    return QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const uint32_t righe = articoli * 5;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    QTemporaryDir dir;
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    const QDate inizio(2025, 1, 1);
    const bool ok = generaTabella(QStringLiteral("CAUSAMAG"), 1,
                                  [](Tabella &t, uint32_t) {
                                      t.ReplaceString("TIPO", QStringLiteral("F"));
                                      t.ReplaceString("FATTURATO1", QStringLiteral("S"));
                                  }) &&
                    generaTabella(QStringLiteral("ARTICOLI"), articoli,
                                  [](Tabella &t, uint32_t i) {
                                      t.ReplaceString("CODICE", codiceBench(i));
                                      t.ReplaceString("DESC", QStringLiteral("ARTICOLO ") + QString::number(i));
                                      t.ReplaceDouble("COSTO_ULT", 3 + i % 7);
                                  }) &&
                    generaTabella(QStringLiteral("FATTURE"), righe / 5,
                                  [&](Tabella &t, uint32_t i) {
                                      t.ReplaceDouble("NUMERO", i + 1);
                                      t.ReplaceDate("DATA", inizio.addDays(int(i % 360)));
                                      t.ReplaceDouble("CODCAUSA", 1);
                                      t.ReplaceDouble("MMCC", 1);
                                      t.ReplaceDouble("SSSS", 1 + i % 50);
                                  }) &&
                    generaTabella(QStringLiteral("FATMOV"), righe, [&](Tabella &t, uint32_t i) {
                        const uint32_t f = (i * 7919u) % (righe / 5);
                        t.ReplaceDouble("NUMERO", f + 1);
                        t.ReplaceDate("DATA", inizio.addDays(int(f % 360)));
                        t.ReplaceDouble("CODCAUSA", 1);
                        t.ReplaceString("TIPO", QStringLiteral("A"));
                        t.ReplaceString("ARTICOLO", codiceBench(i % articoli));
                        t.ReplaceDouble("QTA", 1 + i % 9);
                        t.ReplaceDouble("PREZZO", 10);
                        t.ReplaceDouble("IMPXFAT", 9 * (1 + i % 9));
                        t.ReplaceDouble("PROVV", i % 3);
                    });
    if (!ok)
        return 1;
    Tabelle_bench b;
    b.Apri({"ARTICOLI", "FATMOV", "FATTURE", "CAUSAMAG", "MOVDET", "RICMOV", "RICEVUTE", "CLIENTI", "TIPOPROD",
            "GRUPPI", "FORNITOR", "TIPOSTMA", "TAB_CLS", "TAB_IVA"});
    std::vector<std::unique_ptr<Tabella>> lavoro;
    if (!Crea_tabelle_analisi({Tabella_artxfat()}, Sessione_corrente().Area_comune_2, lavoro))
        return 1;
    const Tabelle_fatturato t{&b.t("ARTICOLI"), &b.t("FATMOV"),   &b.t("FATTURE"), &b.t("CAUSAMAG"), &b.t("MOVDET"),
                              &b.t("RICMOV"),   &b.t("RICEVUTE"), &b.t("CLIENTI"), &b.t("TIPOPROD"), &b.t("GRUPPI"),
                              &b.t("FORNITOR"), &b.t("TIPOSTMA"), &b.t("TAB_CLS"), &b.t("TAB_IVA")};
    Selezione_fatturato s;
    s.da = inizio;
    s.a = QDate(2025, 12, 31);
    s.costo = Scelta_costo::Ultimo;
    s.documenti = Documenti_fatturato::Fatture;

    // The floor: the same seeks and line reads, no headers, no writes.
    vorn::bench::Tratto riferimento;
    double somma = 0;
    long lette = 0;
    Tabella &art = b.t("ARTICOLI"), &mov = b.t("FATMOV");
    art.SetOrder(1);
    mov.SetOrder(2);
    for (art.GoTop(); !art.Eof(); art.Skip()) {
        const QString codice = art.GetTrimString("CODICE");
        mov.SetSoftSeek(true);
        mov.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')) + s.da.toString(u"yyyyMMdd"));
        mov.SetSoftSeek(false);
        for (; !mov.Eof() && mov.GetTrimString("ARTICOLO") == codice; mov.Skip(), ++lette)
            somma += mov.GetDouble("IMPXFAT");
    }
    riferimento.ferma();
    const double ref = riferimento.secondiTratto();
    const FileCallCounts &c_ref = riferimento.chiamate();

    vorn::bench::Tratto nostro;
    const Esito_fatturato e = Elabora_fatturato(t, s, *lavoro.front(), nullptr, {});
    nostro.ferma();
    const double ours = nostro.secondiTratto();
    const FileCallCounts &c_ours = nostro.chiamate();
    if (e.articoli != int(articoli) || std::abs(e.totale - somma) > 0.5) {
        std::fprintf(stderr, "mismatch: %d articles, %.2f against %.2f\n", e.articoli, e.totale, somma);
        return 1;
    }
    std::printf(
        "analisi_fatturato: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%u lines=%ld%s\n", ours, ref,
        ref > 0 ? ours / ref : 0.0, peakMb(), articoli, lette,
        (campiChiamate(c_ours, c_ref, double(lette)) + vorn::bench::campiTratti(nostro, riferimento, double(lette)))
            .c_str());
    return 0;
}
