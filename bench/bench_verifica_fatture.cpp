// The invoice check over a generated year: every invoice's header
// look-ups, its lines recomputed, its instalments and commissions probed
// and its counter checked, against the bare walk of the same records (per
// invoice its customer seek, causal and terms records, totals seek and
// lines range).
//
//   bench_verifica_fatture [invoices]
//
// One line (ten lines per invoice, a customer per hundred invoices):
//   verifica_fatture: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/ripristini/verifica_fatture.h"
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
    const uint32_t fatture = argc > 1 ? uint32_t(std::atol(argv[1])) : 100000;
    // The default of 100000 invoices gives 1000000 lines and 1000 customers. Under 100 invoices
    // the division yields 0, and the minimum of one customer keeps i % clienti below from dividing
    // by zero.
    const uint32_t righe = fatture * 10, clienti = std::max<uint32_t>(1, fatture / 100);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_verifica_fatture_XXXXXX"));
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    const QDate inizio(2025, 1, 1);
    // Spreads the invoices over the year in number order: of 100000, invoice index 50000 falls on
    // day offset 182 (2 July) and the last on 364 (31 December). The 64-bit factor keeps the
    // product from overflowing with large counts.
    auto data = [&](uint32_t i) { return inizio.addDays(int(i * 365ull / fatture)); };
    // Causal and payment terms have one record each. The invoices carry 1 in both fields, and the
    // floor uses that value as a record number with Go.
    generaTabella(QStringLiteral("CAUSAMAG"), 1, [](Tabella &t, uint32_t) {
        t.ReplaceDouble("CODICE", 1);
        t.ReplaceString("DESC", QStringLiteral("FATTURA"));
        t.ReplaceDouble("CONTA_DC", 1);
    });
    generaTabella(QStringLiteral("CONDPAG"), 1, [](Tabella &t, uint32_t) { t.ReplaceDouble("TIPO1", 1); });
    generaTabella(QStringLiteral("TAB_IVA"), 1, [](Tabella &t, uint32_t) {
        t.ReplaceString("CODICE", QStringLiteral("22"));
        t.ReplaceDouble("ALIQUOTA", 22);
    });
    generaTabella(QStringLiteral("TAB_MAG"), 1, [](Tabella &, uint32_t) {});
    generaTabella(QStringLiteral("TAB_AGG"), 1, [](Tabella &, uint32_t) {});
    generaTabella(QStringLiteral("CLIENTI"), clienti, [](Tabella &t, uint32_t i) {
        t.ReplaceDouble("MMCC", 1);
        t.ReplaceDouble("SSSS", i + 1);
        t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i));
    });
    // Each invoice ten lines of 1 x 10 at 22 %: 100 + 22.
    auto testata = [&](Tabella &t, uint32_t i) {
        t.ReplaceDouble("NUMERO", i + 1);
        t.ReplaceDate("DATA", data(i));
        t.ReplaceDouble(t.FieldNum("CODCAUSA") > 0 ? "CODCAUSA" : "CAUSAM", 1);
    };
    generaTabella(QStringLiteral("FATTURE"), fatture, [&](Tabella &t, uint32_t i) {
        testata(t, i);
        t.ReplaceString("TIPO_CAUSA", QStringLiteral("F"));
        t.ReplaceDouble("MMCC", 1);
        // Gives out the customers in turn, within the 1 to clienti range written to CLIENTI: with
        // 1000 customers, invoice indexes 0 and 1000 both get number 1.
        t.ReplaceDouble("SSSS", 1 + i % clienti);
        t.ReplaceDouble("PAGAMENTO", 1);
        t.ReplaceDouble("TIMP", 100);
        t.ReplaceDouble("TIVA", 22);
        t.ReplaceDouble("TGEN", 122);
    });
    generaTabella(QStringLiteral("TOTFAT"), fatture, testata);
    generaTabella(QStringLiteral("FATMOV"), righe, [&](Tabella &t, uint32_t k) {
        testata(t, k / 10);
        t.ReplaceString("TIPO", QStringLiteral("A"));
        t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(k % 1000));
        t.ReplaceDouble("QTA", 1);
        t.ReplaceDouble("PREZZO", 10);
        t.ReplaceDouble("IMPORTO", 10);
        t.ReplaceString("IVA", QStringLiteral("22"));
    });

    Tabella fat(QStringLiteral("FATTURE")), mov(QStringLiteral("FATMOV")), cli(QStringLiteral("CLIENTI")),
        cau(QStringLiteral("CAUSAMAG")), cond(QStringLiteral("CONDPAG")), age(QStringLiteral("AGENTI")),
        var(QStringLiteral("ARTVAR")), iva(QStringLiteral("TAB_IVA")), mag(QStringLiteral("TAB_MAG")),
        agg(QStringLiteral("TAB_AGG")), pia(QStringLiteral("PIACON")), tot(QStringLiteral("TOTFAT")),
        eff(QStringLiteral("EFFETTI")), mat(QStringLiteral("MATURATO"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&fat, &mov, &cli, &cau, &cond, &age, &var, &iva, &mag, &agg, &pia, &tot, &eff, &mat}, {},
                      tabm2, true))
        return 1;

    // The floor.
    double somma = 0;
    FileCallCounts c0 = fileCallCounts();
    auto t0 = Orologio::now();
    fat.SetOrder(3);
    mov.SetOrder(1);
    cli.SetOrder(1);
    tot.SetOrder(1);
    for (fat.GoTop(); !fat.Eof(); fat.Skip()) {
        const int n = fat.GetInteger("NUMERO");
        const QDate d = fat.GetDate("DATA");
        const QString dtos = d.toString(QStringLiteral("yyyyMMdd"));
        cli.Seek(Numero_con_spazi(fat.GetInteger("MMCC"), 4) + Numero_con_spazi(fat.GetInteger("SSSS"), 4));
        cau.Go(uint32_t(fat.GetInteger("CODCAUSA")));
        cond.Go(uint32_t(fat.GetInteger("PAGAMENTO")));
        // The two keys hold the same parts in a different order. For invoice 42 of 1 January 2025
        // this one starts with 20250101 and then the number in six places, while the FATMOV key
        // starts with the number. Fixed widths keep the parts aligned.
        tot.Seek(dtos + Numero_con_spazi(n, 6) + Numero_con_spazi(1, 3));
        for (mov.Seek(Numero_con_spazi(n, 6) + dtos + Numero_con_spazi(1, 3));
             !mov.Eof() && mov.GetInteger("NUMERO") == n && mov.GetDate("DATA") == d; mov.Skip())
            somma += mov.GetDouble("IMPORTO");
    }
    const double ref = secondi(t0);
    const FileCallCounts c_ref = chiamateDa(c0);

    // Clock and counters are taken afresh, so the floor's share stays out of the check's figures.
    c0 = fileCallCounts();
    t0 = Orologio::now();
    int anomalie = 0;
    const Esito_verifica_fatture e = Verifica_fatture(
        {&fat, &mov, &cli, &cau, &cond, &age, &var, &iva, &mag, &agg, &pia, &tot, &eff, &mat}, {},
        [&anomalie](const Anomalia_fattura &) { ++anomalie; }, {},
        [](const QString &, const QString &, bool) { return true; });
    const double ours = secondi(t0);
    const FileCallCounts c_ours = chiamateDa(c0);
    // The calls are given per line, not per invoice, since righe is the divisor.
    std::printf("verifica_fatture: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f %s\n", ours, ref, ours / ref, peakMb(),
                campiChiamate(c_ours, c_ref, righe).c_str());
    std::fprintf(stderr, "invoices=%d findings=%d (lines %.0f)\n", e.documenti, anomalie, somma / 10);
    // A fast but incomplete run must not pass: the check has to report all invoices and no
    // findings, and the floor must have added 10 for each line. The sums are whole numbers, so
    // comparing doubles exactly is sound here.
    return e.documenti == int(fatture) && anomalie == 0 && somma == righe * 10.0 ? 0 : 1;
}
