// The agents' values of a year over the company's year areas: an invoice of
// the year kept in the earlier area counts, a credit note lowers its month,
// an invoice without commission adds nothing, each agent is one row however
// many areas hold its documents, and a year listed twice stops the run.

#include "lib/provvigioni/valori_agenti.h"

#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Valori_prova : Provvigioni_prova
{
    Tabella ordcli, ordcli24;
    Valori_prova()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabellaAnno(ordcli24, QStringLiteral("ORDCLI"), area.anni.at(0));
        // The causals' codes, and a credit note counting in the turnover.
        for (Tabella *c : {&causamag, &causamag24}) {
            for (c->GoTop(); !c->Eof(); c->Skip(1)) {
                c->ReplaceDouble("CODICE", c->RecNo());
                c->Commit();
            }
            aggiungi(*c, {{"DESC", QStringLiteral("NOTA CREDITO")},
                          {"TIPO", QStringLiteral("N")},
                          {"FATTURATO1", QStringLiteral("S")},
                          {"CODICE", 4}});
        }
    }
    void ordine(Tabella &t, int agente, const QDate &data, double merce)
    {
        aggiungi(t, {{"NUMERO", 1}, {"DATA", data}, {"CODAGE", agente}, {"TMERA", merce}});
    }
};

} // namespace

TEST(ValoriAgenti, MonthsOverTheYearAreasOneRowPerAgent)
{
    Valori_prova p;
    p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    p.documento(1, 11, QDate(2025, 3, 10), "N", 244, 200, 10, 4);
    p.documento(1, 12, QDate(2025, 3, 15), "F", 366, 300, 0);
    p.documento(1, 90, QDate(2025, 1, 15), "F", 488, 400, 20, 1, true); // in the 2024 area
    p.documento(1, 91, QDate(2024, 12, 15), "F", 122, 100, 5, 1, true); // another year
    p.ordine(p.ordcli, 1, QDate(2025, 3, 7), 700);
    p.ordine(p.ordcli24, 1, QDate(2025, 2, 1), 50);
    const Esito_valori_agenti e =
        Calcola_valori_agenti(p.agenti, {QStringLiteral("BIANCHI MARCO"), QStringLiteral("VERDI LUCA"), true}, 2025);
    ASSERT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
    ASSERT_EQ(e.agenti.size(), 2u);
    const Valori_agente &a = e.agenti[0];
    EXPECT_EQ(a.codice, 1);
    EXPECT_DOUBLE_EQ(a.provvigioni[0], 20);
    EXPECT_DOUBLE_EQ(a.provvigioni[2], 40);
    EXPECT_DOUBLE_EQ(a.totale_provvigioni, 60);
    EXPECT_DOUBLE_EQ(a.fatturato[0], 400);
    EXPECT_DOUBLE_EQ(a.fatturato[2], 800);
    EXPECT_DOUBLE_EQ(a.totale_fatturato, 1200);
    EXPECT_DOUBLE_EQ(a.ordinato[1], 50);
    EXPECT_DOUBLE_EQ(a.ordinato[2], 700);
    EXPECT_DOUBLE_EQ(a.totale_ordinato, 750);
    EXPECT_EQ(e.agenti[1].nominativo, QStringLiteral("VERDI LUCA"));
    EXPECT_DOUBLE_EQ(e.agenti[1].totale_provvigioni, 0);
}

TEST(ValoriAgenti, AYearListedTwiceStops)
{
    Valori_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.GoTop();
    aggiungi(areedit, {{"ANNO", areedit.GetInteger("ANNO")}, {"AREA", areedit.GetTrimString("AREA")}});
    const Esito_valori_agenti e =
        Calcola_valori_agenti(p.agenti, {QStringLiteral("BIANCHI MARCO"), QStringLiteral("VERDI LUCA"), true}, 2025);
    EXPECT_TRUE(e.agenti.empty());
    EXPECT_TRUE(e.errore.contains(QStringLiteral("L'Anno di lavoro è definito più volte"))) << e.errore.toStdString();
}
