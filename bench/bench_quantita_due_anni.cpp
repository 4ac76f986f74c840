// The quantities invoiced over the last two years: every article in code
// order, its invoice lines of both years sought by FATMOV order 2, each
// line's causal from that year's own, its sales as a component through the
// bills of materials, the row written into _ARTXSOF; against the same
// article walk with the same seeks over both years' lines and no causal,
// no bills and no writes (the floor of reading the lines).
//
//   bench_quantita_due_anni [articles]   (default 100000, five lines each a year)
// Output:
//   quantita_due_anni: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> articles=<n> lines=<n> calls...

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/sessione.h"
#include "lib/liste/selezione_articoli.h"
#include "lib/statistiche/quantita_due_anni.h"
#include "lib/statistiche/tabelle_analisi.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace vorn;
using namespace vorn::bench;

namespace {

QString codiceDueAnni(uint32_t i)
{
    return QStringLiteral("Q%1").arg(i, 7, 10, QLatin1Char('0'));
}

bool anno(int a, uint32_t articoli)
{
    const uint32_t righe = articoli * 5;
    const QDate inizio(a, 1, 1);
    return generaTabella(QStringLiteral("CAUSAMAG"), 1,
                         [](Tabella &t, uint32_t) {
                             t.ReplaceString("TIPO", QStringLiteral("F"));
                             t.ReplaceString("FATTURATO1", QStringLiteral("S"));
                         }) &&
           generaTabella(QStringLiteral("FATMOV"), righe, [&](Tabella &t, uint32_t i) {
               t.ReplaceDouble("NUMERO", 1 + (i * 7919u) % (righe / 5));
               t.ReplaceDate("DATA", inizio.addDays(int(i % 360)));
               t.ReplaceDouble("CODCAUSA", 1);
               t.ReplaceString("TIPO", QStringLiteral("A"));
               t.ReplaceString("ARTICOLO", codiceDueAnni(i % articoli));
               t.ReplaceDouble("QTA", 1 + i % 9);
           });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    QTemporaryDir dir;
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2024, 2025}, anni) || anni.size() != 2)
        return 1;
    const auto area = [](const std::filesystem::path &p) {
        Sessione_corrente().Imposta_area_corrente(QString::fromStdString(p.string()),
                                                  QString::fromStdString(p.parent_path().string()));
    };
    area(anni[0]);
    if (!anno(2024, articoli))
        return 1;
    area(anni[1]);
    // One article in a hundred is a product of two components.
    if (!anno(2025, articoli) ||
        !generaTabella(QStringLiteral("ARTICOLI"), articoli,
                       [](Tabella &t, uint32_t i) {
                           t.ReplaceString("CODICE", codiceDueAnni(i));
                           t.ReplaceString("DESC", QStringLiteral("ARTICOLO ") + QString::number(i));
                           t.ReplaceDouble("GIACENZA", i % 40);
                       }) ||
        !generaTabella(QStringLiteral("ARTCOM"), articoli / 50, [](Tabella &t, uint32_t i) {
            t.ReplaceString("CODICEPRO", codiceDueAnni((i / 2) * 100));
            t.ReplaceString("CODICECOM", codiceDueAnni((i / 2) * 100 + 1 + i % 2));
            t.ReplaceDouble("QTACOM", 2);
        }))
        return 1;
    Tabelle_bench b;
    b.Apri({"ARTICOLI", "ARTCOM", "FATMOV", "MOVDET", "RICMOV", "CAUSAMAG"});
    Tabella tabm2(QStringLiteral("TABM2"));
    Tabella fat_pre(QStringLiteral("FATMOV")), mov_pre(QStringLiteral("MOVDET")), ric_pre(QStringLiteral("RICMOV")),
        cau_pre(QStringLiteral("CAUSAMAG"));
    if (!Apri_archivi(false, {&fat_pre, &mov_pre, &ric_pre, &cau_pre}, {}, tabm2, true,
                      QString::fromStdString(anni[0].string())))
        return 1;
    std::vector<std::unique_ptr<Tabella>> lavoro;
    if (!Crea_tabelle_analisi({Tabella_quantita_due_anni()}, Sessione_corrente().Area_comune_2, lavoro))
        return 1;
    std::vector<Anno_quantita> due{{&b.t("FATMOV"), &b.t("MOVDET"), &b.t("RICMOV"), &b.t("CAUSAMAG")},
                                   {&fat_pre, &mov_pre, &ric_pre, &cau_pre}};
    for (Anno_quantita &x : due) {
        x.fatmov->SetOrder(2);
        x.movdet->SetOrder(4);
        x.ricmov->SetOrder(2);
    }
    Valori_selezione_articoli v;
    v.da = codiceDueAnni(0);
    v.a = codiceDueAnni(articoli - 1);

    // The floor: the same walk and seeks over both years' lines.
    const FileCallCounts c0 = fileCallCounts();
    const auto r0 = Orologio::now();
    long lette = 0;
    double somma = 0;
    Tabella &art = b.t("ARTICOLI");
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof(); art.Skip()) {
        const QString codice = art.GetTrimString("CODICE");
        for (const Anno_quantita &x : due) {
            Tabella &m = *x.fatmov;
            m.SetSoftSeek(true);
            m.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')));
            m.SetSoftSeek(false);
            for (; !m.Eof() && m.GetTrimString("ARTICOLO") == codice; m.Skip(), ++lette)
                somma += m.GetDouble("QTA");
        }
    }
    const double ref = secondi(r0);
    const FileCallCounts c_ref = chiamateDa(c0);

    const FileCallCounts c1 = fileCallCounts();
    const auto o0 = Orologio::now();
    const Esito_quantita_due_anni e =
        Quantita_due_anni(art, b.t("ARTCOM"), v, due, *lavoro.front(), nullptr, QStringLiteral(" Analisi Qtà "));
    const double ours = secondi(o0);
    const FileCallCounts c_ours = chiamateDa(c1);
    std::printf("quantita_due_anni: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%u rows=%d lines=%ld%s\n", ours,
                ref, ref > 0 ? ours / ref : 0.0, peakMb(), articoli, e.righe, lette,
                campiChiamate(c_ours, c_ref, double(lette)).c_str());
    return e.righe > 0 && somma > 0 ? 0 : 1;
}
