// The overdue items of an agent's customers holding back part of the
// commission: an open item due by the reference date, one due later, one
// balanced within 0,02, a credit row, and the rate of an agent without
// commissions.

#include "lib/provvigioni/scaduto_provvigioni.h"

#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Scaduto_prova : Provvigioni_prova
{
    Tabella scadenze;
    Scaduto_prova()
    {
        apriTabella(scadenze, QStringLiteral("SCADENZE"));
        clienti.Go(1);
        clienti.ReplaceDouble("COD_AGE", 1);
        clienti.Commit();
        documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
        documento(1, 11, QDate(2025, 3, 10), "N", 244, 200, 10);
        periodo(1, 2025, 2, 25);
    }
    void riga(int partita, const char *stato, int da, double importo, const char *scadenza, int numero = 5)
    {
        aggiungi(scadenze, {{"SOGGETTO", QStringLiteral("C")},
                            {"MMCC", 1},
                            {"SSSS", 7},
                            {"PARTITA", partita},
                            {"NUM_DOC", numero},
                            {"DATA_DOC", QDate(2025, 1, 10)},
                            {"DATA_SCAD", QString::fromLatin1(scadenza)},
                            {"IMPORTO", importo},
                            {"D_A", da},
                            {"STATUS", QString::fromLatin1(stato)},
                            {"TIPO_SCAD", 2},
                            {"CAUSALE", QStringLiteral("FATTURA")}});
    }
    Risultato_provvigioni calcola(int modo, std::vector<Scaduto_agente> &righe, double percentuale = 0)
    {
        Risultato_provvigioni r = Calcola_provvigioni(richiesta(3), tabelle());
        EXPECT_EQ(r.esito, Risultato_provvigioni::Esito::Fatto) << r.messaggio.toStdString();
        EXPECT_TRUE(Calcola_scaduto_provvigioni(r, {&scadenze, &clienti, modo, r.riferimento, percentuale}, righe));
        return r;
    }
};

} // namespace

// 500,00 due on 28.02.2025 is overdue at 31.03.2025; 300,00 due in April
// is not; 200,00 paid back in full balances. Rate 40,00 on 976,00 of
// documents = 4,0984 %: 20,49 held back of the 65,00, 44,51 to pay.
TEST(ScadutoProvvigioni, OverdueItemsHoldBackTheAgentsRate)
{
    Scaduto_prova p;
    p.riga(1, "I", 0, 500, "28.02.2025");
    p.riga(2, "I", 0, 300, "30.04.2025");
    p.riga(3, "I", 0, 200, "15.01.2025");
    p.riga(3, "I", 1, 199.99, "15.01.2025");
    std::vector<Scaduto_agente> righe;
    const Risultato_provvigioni r = p.calcola(1, righe);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].partita, 1);
    EXPECT_DOUBLE_EQ(righe[0].scaduto, 500);
    EXPECT_EQ(righe[0].scadenza, QDate(2025, 2, 28));
    EXPECT_EQ(righe[0].gruppo, QStringLiteral("ROSSI SPA     1/   7"));
    EXPECT_EQ(righe[0].nominativo, QStringLiteral("BIANCHI MARCO - 1"));
    ASSERT_EQ(r.agenti.size(), 1u);
    const Agente_provvigioni &a = r.agenti[0];
    EXPECT_DOUBLE_EQ(a.tsca, 500);
    EXPECT_DOUBLE_EQ(a.tssp, 20.49);
    EXPECT_DOUBLE_EQ(a.tg_prn, 44.51);
    EXPECT_DOUBLE_EQ(r.documenti[size_t(a.primo_documento)].t_tg_prn, 44.51);
    EXPECT_DOUBLE_EQ(r.totali.scaduto, 500);
    EXPECT_DOUBLE_EQ(r.totali.da_stornare, 20.49);
}

// A credit row (an open amount below 0) and an item without a due date:
// listed with mode 1, left out with mode 2.
TEST(ScadutoProvvigioni, StricterModeLeavesOutCreditsAndUndatedItems)
{
    struct Caso
    {
        int modo;
        size_t righe;
        double tsca;
    };
    for (const Caso c : {Caso{1, 3, 420}, Caso{2, 1, 500}}) {
        SCOPED_TRACE(c.modo);
        Scaduto_prova p;
        p.riga(1, "I", 0, 500, "28.02.2025");
        p.riga(4, "K", 1, 100, "20.02.2025");
        p.riga(5, "G", 0, 20, "");
        std::vector<Scaduto_agente> righe;
        const Risultato_provvigioni r = p.calcola(c.modo, righe);
        EXPECT_EQ(righe.size(), c.righe);
        ASSERT_FALSE(r.agenti.empty());
        EXPECT_DOUBLE_EQ(r.agenti[0].tsca, c.tsca);
    }
}

// VERDI LUCA has no document in March, only 30,00 carried: no average
// rate, so the option's 10 % of the overdue is held back, never more than
// the 30,00 due.
TEST(ScadutoProvvigioni, AgentWithoutRateUsesTheOptionCappedByTheDue)
{
    struct Caso
    {
        double scaduto, tssp, tg_prn;
    };
    for (const Caso c : {Caso{200, 20, 10}, Caso{500, 30, 0}}) {
        SCOPED_TRACE(c.scaduto);
        Scaduto_prova p;
        p.clienti.Go(1);
        p.clienti.ReplaceDouble("COD_AGE", 2);
        p.clienti.Commit();
        p.periodo(2, 2025, 2, 30);
        p.riga(1, "I", 0, c.scaduto, "28.02.2025");
        std::vector<Scaduto_agente> righe;
        const Risultato_provvigioni r = p.calcola(1, righe, 10);
        ASSERT_EQ(r.agenti.size(), 2u);
        const Agente_provvigioni &v = r.agenti[1];
        EXPECT_EQ(v.agente, 2);
        EXPECT_DOUBLE_EQ(v.tsca, c.scaduto);
        EXPECT_DOUBLE_EQ(v.tssp, c.tssp);
        EXPECT_DOUBLE_EQ(v.tg_prn, c.tg_prn);
        EXPECT_DOUBLE_EQ(r.agenti[0].tssp, 0);
    }
}
