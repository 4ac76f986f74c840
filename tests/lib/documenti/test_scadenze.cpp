#include "lib/documenti/base/scadenze.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Pagamenti
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella condpag, agg;
    Pagamenti()
    {
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        apriTabella(agg, QStringLiteral("TAB_AGG"));
        aggiungi(agg, {{"IMP_BOLLO1", 0.5},
                       {"IMP_BOLLO2", 1.0},
                       {"IMP_BOLLO3", 1.5},
                       {"IMP_BOLLO4", 2.0},
                       {"IMP_BOLLO5", 2.5},
                       {"PERC_BOTRA", 12}});
    }
    uint32_t termini(Valori v) { return aggiungi(condpag, v); }
};

struct Rate
{
    double importi[8] = {};
    double spese[8] = {};
    QString etichette[8];
    double totale_spese = 0;
};

Rate calcola(Pagamenti &p, uint32_t rec, double imponibile, double pagato, double iva)
{
    Rate r;
    p.condpag.Go(rec);
    r.totale_spese = Calcola_rate(p.condpag, p.agg,
                                  {.numero_rate = Conta_rate_effetti(p.condpag, true),
                                   .imponibile = imponibile,
                                   .gia_pagato = pagato,
                                   .iva = iva,
                                   .importi = r.importi,
                                   .spese = r.spese,
                                   .etichette = r.etichette});
    return r;
}

} // namespace

TEST(Scadenze, DueDates)
{
    Pagamenti p;
    struct Caso
    {
        const char *inizio;
        int fine_mese, fisso, mese_escluso, giorno_rinvio, g1, g2;
        const char *d1, *d2;
    } casi[] = {
        {"10.03.2024", 1, 0, 0, 0, 30, 60, "30.04.2024", "31.05.2024"},
        {"15.01.2024", 1, 0, 0, 0, 30, 0, "29.02.2024", ""},  // 01.03 falls back to February's end
        {"20.07.2024", 0, 0, 8, 10, 30, 0, "10.09.2024", ""}, // August excluded
        {"20.07.2024", 0, 0, 8, 0, 30, 0, "31.08.2024", ""},  // rinvio 0: end of the excluded month
        {"31.12.2024", 0, 0, 0, 0, 60, 90, "01.03.2025", "31.03.2025"},
        {"01.04.2024", 0, 10, 0, 0, 29, 0, "10.04.2024", ""}, // fixed day moves back
        {"01.01.2024", 0, 31, 0, 0, 31, 0, "29.02.2024", ""}, // fixed day clamped to a short month
        {"31.07.2024", 1, 0, 8, 10, 0, 30, "31.07.2024", "10.09.2024"},
    };
    for (const Caso &c : casi) {
        const uint32_t rec = p.termini({{"TIPO1", 3},
                                        {"INTERVA1", c.g1},
                                        {"TIPO2", c.d2[0] ? 3 : 0},
                                        {"INTERVA2", c.g2},
                                        {"TIPO_SCADE", c.fine_mese},
                                        {"SCAD_FISSA", c.fisso},
                                        {"MESESKIP", c.mese_escluso},
                                        {"GIORNOSKIP", c.giorno_rinvio}});
        p.condpag.Go(rec);
        QString date[8];
        ASSERT_TRUE(Calcola_scadenze(QString::fromLatin1(c.inizio), date, p.condpag));
        EXPECT_EQ(date[0], QString::fromLatin1(c.d1)) << c.inizio;
        EXPECT_EQ(date[1], QString::fromLatin1(c.d2)) << c.inizio;
    }
    // Instalments of kind 0 leave no hole; an invalid start date gives nothing.
    p.condpag.Go(p.termini({{"TIPO2", 2}, {"INTERVA2", 10}, {"TIPO4", 1}}));
    QString date[8];
    ASSERT_TRUE(Calcola_scadenze(QStringLiteral("01.02.2024"), date, p.condpag));
    EXPECT_EQ(date[0], QStringLiteral("11.02.2024"));
    EXPECT_EQ(date[1], QStringLiteral("01.02.2024"));
    EXPECT_TRUE(date[2].isEmpty());
    QString vuote[8];
    EXPECT_FALSE(Calcola_scadenze(QStringLiteral("31.02.2024"), vuote, p.condpag));
    EXPECT_TRUE(vuote[0].isEmpty());
}

TEST(Scadenze, Predicates)
{
    Pagamenti p;
    p.condpag.Go(p.termini({{"TIPO1", 1}, {"TIPO2", 3}, {"TIPO3", 4}, {"TIPO5", 2}}));
    EXPECT_EQ(Conta_rate_effetti(p.condpag, false), 2);
    EXPECT_EQ(Conta_rate_effetti(p.condpag, true), 4);
    EXPECT_TRUE(Rate_contanti(p.condpag, false));
    EXPECT_FALSE(Rate_contanti(p.condpag, true));
    EXPECT_FALSE(Senza_rate(p.condpag));
    p.condpag.Go(p.termini({{"TIPO1", 1}}));
    EXPECT_FALSE(Rate_contanti(p.condpag, false));
    EXPECT_TRUE(Rate_contanti(p.condpag, true));
    p.condpag.Go(p.termini({{"TIPO1", 0}, {"TIPO2", -1}}));
    EXPECT_TRUE(Senza_rate(p.condpag));
    EXPECT_EQ(Conta_rate_effetti(p.condpag, true), 0);
}

TEST(Scadenze, EqualInstalments)
{
    Pagamenti p;
    // 100.00 over three bank receipts: the cent goes to the last.
    Rate r = calcola(p, p.termini({{"TIPO1", 3}, {"TIPO2", 3}, {"TIPO3", 3}}), 81.97, 0, 18.03);
    EXPECT_DOUBLE_EQ(r.importi[0], 33.33);
    EXPECT_DOUBLE_EQ(r.importi[1], 33.33);
    EXPECT_DOUBLE_EQ(r.importi[2], 33.34);
    EXPECT_EQ(r.etichette[0], QStringLiteral(" 3Ric. Bancaria  "));
    EXPECT_TRUE(r.etichette[3].isEmpty());
    EXPECT_DOUBLE_EQ(r.totale_spese, 0.0);

    // 200.00 over three: the last is lower.
    r = calcola(p, p.termini({{"TIPO2", 5}, {"TIPO5", 5}, {"TIPO8", 10}}), 200, 0, 0);
    EXPECT_DOUBLE_EQ(r.importi[0], 66.67);
    EXPECT_DOUBLE_EQ(r.importi[1], 66.67);
    EXPECT_DOUBLE_EQ(r.importi[2], 66.66);
    EXPECT_EQ(r.etichette[2], QStringLiteral("10Generico       "));

    // A kind outside 1 to 10 still takes its share but has no label.
    r = calcola(p, p.termini({{"TIPO1", 3}, {"TIPO2", 11}}), 100, 0, 0);
    EXPECT_DOUBLE_EQ(r.importi[0], 50.0);
    EXPECT_DOUBLE_EQ(r.importi[1], 50.0);
    EXPECT_EQ(r.etichette[1], QString());

    // A down payment is subtracted unless one instalment is cash.
    r = calcola(p, p.termini({{"TIPO1", 2}, {"TIPO2", 2}}), 100, 30, 22);
    EXPECT_DOUBLE_EQ(r.importi[0], 46.0);
    EXPECT_DOUBLE_EQ(r.importi[1], 46.0);
    r = calcola(p, p.termini({{"TIPO1", 1}, {"TIPO2", 2}}), 100, 30, 22);
    EXPECT_DOUBLE_EQ(r.importi[0], 61.0);
    EXPECT_DOUBLE_EQ(r.importi[1], 61.0);

    // Credit note: negative total, same split.
    r = calcola(p, p.termini({{"TIPO1", 2}, {"TIPO2", 2}, {"TIPO3", 2}}), -100, 0, 0);
    EXPECT_DOUBLE_EQ(r.importi[0], -33.33);
    EXPECT_DOUBLE_EQ(r.importi[2], -33.34);
}

TEST(Scadenze, InstalmentsByShare)
{
    Pagamenti p;
    // 30/70 of taxable and VAT; shares keep their index.
    Rate r = calcola(
        p,
        p.termini({{"TIPO1", 3}, {"PER_IMP1", 30}, {"PER_IVA1", 30}, {"TIPO3", 3}, {"PER_IMP3", 70}, {"PER_IVA3", 70}}),
        100.01, 0, 22.0);
    EXPECT_DOUBLE_EQ(r.importi[0], 36.60); // 36.6030 cut to cents
    EXPECT_DOUBLE_EQ(r.importi[1], 0.0);
    EXPECT_DOUBLE_EQ(r.importi[2], 85.41); // 85.40 + the cent left over
    EXPECT_DOUBLE_EQ(r.importi[0] + r.importi[2], 122.01);
    EXPECT_TRUE(r.etichette[1].isEmpty());

    // VAT all on the first instalment.
    r = calcola(p, p.termini({{"TIPO1", 2}, {"PER_IVA1", 100}, {"TIPO2", 2}, {"PER_IMP2", 100}}), 1000, 0, 220);
    EXPECT_DOUBLE_EQ(r.importi[0], 220.0);
    EXPECT_DOUBLE_EQ(r.importi[1], 1000.0);

    // Cash 50 % larger than the down payment: the cash instalment stays, lowered.
    const uint32_t meta = p.termini({{"TIPO1", 1},
                                     {"PER_IMP1", 50},
                                     {"PER_IVA1", 50},
                                     {"TIPO2", 3},
                                     {"PER_IMP2", 50},
                                     {"PER_IVA2", 50},
                                     {"TIPO3", 3}});
    r = calcola(p, meta, 100, 20, 22);
    EXPECT_DOUBLE_EQ(r.importi[0], 41.0);
    EXPECT_DOUBLE_EQ(r.importi[1], 61.0);
    EXPECT_DOUBLE_EQ(r.importi[2], 0.0);
    EXPECT_DOUBLE_EQ(r.importi[0] + r.importi[1] + r.importi[2], 102.0);

    // Down payment above the cash instalment: cash left out, its shares
    // spread over the other instalments, the payment taken off in proportion.
    r = calcola(p, meta, 100, 80, 22);
    EXPECT_DOUBLE_EQ(r.importi[0], 0.0);
    EXPECT_TRUE(r.etichette[0].isEmpty());
    EXPECT_DOUBLE_EQ(r.importi[1] + r.importi[2], 42.0);
    EXPECT_DOUBLE_EQ(r.importi[1], 31.5); // 75 % of 42.00 (50 % + 25 % spread)
    EXPECT_DOUBLE_EQ(r.importi[2], 10.5);
}

TEST(Scadenze, CollectionCharges)
{
    Pagamenti p;
    // Bank receipts by band: 51.00 > 51.65 - 1.00 is band 2.
    struct Caso
    {
        double importo, spesa;
    } casi[] = {{10, 0.5}, {50.65, 0.5}, {51.00, 1.0}, {128.00, 1.5}, {300, 2.0}, {515, 2.5}};
    for (const Caso &c : casi) {
        Rate r = calcola(p, p.termini({{"TIPO1", 3}, {"BOLLI1", 1}, {"SPESE", 1}}), c.importo, 0, 0);
        EXPECT_DOUBLE_EQ(r.spese[0], c.spesa) << c.importo;
        EXPECT_DOUBLE_EQ(r.totale_spese, c.spesa) << c.importo;
    }
    // Bill of exchange of 100.00 at 12 per thousand: 1.219, total 1.22.
    Rate r = calcola(p, p.termini({{"TIPO1", 4}, {"BOLLI1", 1}, {"SPESE", 2}}), 100, 0, 0);
    EXPECT_DOUBLE_EQ(r.spese[0], 1.219);
    EXPECT_DOUBLE_EQ(r.totale_spese, 1.22);
    // A small bill bears nothing (below 0.26); instalments without the flag,
    // cash ones and terms without SPESE bear nothing either.
    r = calcola(p, p.termini({{"TIPO1", 4}, {"BOLLI1", 1}, {"TIPO2", 4}, {"TIPO3", 1}, {"BOLLI3", 1}, {"SPESE", 1}}),
                45, 0, 0);
    EXPECT_DOUBLE_EQ(r.totale_spese, 0.0);
    r = calcola(p, p.termini({{"TIPO1", 3}, {"BOLLI1", 1}, {"TIPO2", 3}, {"BOLLI2", 1}}), 1000, 0, 0);
    EXPECT_DOUBLE_EQ(r.totale_spese, 0.0);
    // Two bank receipts with shares: charges per index.
    r = calcola(p,
                p.termini({{"TIPO1", 3},
                           {"PER_IMP1", 10},
                           {"BOLLI1", 1},
                           {"TIPO2", 3},
                           {"PER_IMP2", 90},
                           {"BOLLI2", 1},
                           {"SPESE", 1}}),
                1000, 0, 0);
    EXPECT_DOUBLE_EQ(r.spese[0], 1.0);
    EXPECT_DOUBLE_EQ(r.spese[1], 2.5);
    EXPECT_DOUBLE_EQ(r.totale_spese, 3.5);
}
