// The delivery state of the orders recomputed from their lines: the three
// states by hand, the selection by number and by sigla, headers without lines
// left alone, Esc keeping the states written before it, and a kill at any
// write leaving the old states or the new.

#include "lib/ripristini/stato_ordini.h"

#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Orders 1..5 of March 2025, stored E I I E I. Lines: 1: 5/0 and 3/0 -> I;
// 2: 5/5 -> E; 3: 4 ordered, 6 delivered -> P; 4: none, keeps E; 5 (sigla
// AB): 2/1 -> P.
struct Ordini_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella ordcli, ordmovc;
    std::vector<uint32_t> testate;

    Ordini_prova()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        const char *stati = "EIIEI";
        for (int n = 1; n <= 5; ++n)
            testate.push_back(aggiungi(ordcli, {{"NUMERO", n},
                                                {"DATA", QDate(2025, 3, n)},
                                                {"SIGLA_ORD", n == 5 ? QStringLiteral("AB") : QString()},
                                                {"STATO", QString(QLatin1Char(stati[n - 1]))}}));
        for (auto [n, ord, cons] :
             {std::tuple{1, 5.0, 0.0}, {1, 3.0, 0.0}, {2, 5.0, 5.0}, {3, 4.0, 6.0}, {5, 2.0, 1.0}})
            aggiungi(ordmovc, {{"NUMERO", n},
                               {"DATA", QDate(2025, 3, n)},
                               {"SIGLA_ORD", n == 5 ? QStringLiteral("AB") : QString()},
                               {"QTAORD", ord},
                               {"QTACONS", cons}});
    }
    QString stati()
    {
        ordcli.Refresh();
        QString v;
        for (uint32_t r : testate) {
            ordcli.Go(r);
            v += ordcli.GetTrimString("STATO");
        }
        return v;
    }
};

} // namespace

TEST(StatoOrdini, StatesFromTheLinesWithinTheSelection)
{
    const struct
    {
        Selezione_stato_ordini selezione;
        const char *stati;
        int righe;
    } casi[] = {
        {{}, "IEPEP", 4},
        {{.sigla = QStringLiteral("ab")}, "EIIEP", 1},
        {{.numero_da = 2, .numero_a = 3}, "EEPEI", 2},
        {{.data_da = QDate(2025, 3, 3), .data_a = QDate(2025, 3, 4)}, "EIPEI", 1},
    };
    for (const auto &c : casi) {
        Ordini_prova p;
        SCOPED_TRACE(c.stati);
        const Esito_stato_ordini e = Ripristina_stato_ordini(c.selezione, nullptr);
        EXPECT_FALSE(e.errore_sql || e.bloccato || e.errore) << e.testo_errore.toStdString();
        EXPECT_EQ(e.righe, c.righe);
        EXPECT_EQ(p.stati(), QString::fromLatin1(c.stati));
    }
    // The supplier orders are their own tables: nothing of the customers'.
    Ordini_prova p;
    const Esito_stato_ordini e = Ripristina_stato_ordini({.fornitori = true}, nullptr);
    EXPECT_EQ(e.righe, 0);
    EXPECT_EQ(p.stati(), QStringLiteral("EIIEI"));
}

// Esc before the third order of the selection (1, 2, 3, 5): orders 1 and 2
// get their states (I, E), 3 and 5 keep theirs.
TEST(StatoOrdini, EscKeepsTheStatesWrittenBeforeIt)
{
    Ordini_prova p;
    Avanzamento_prova a;
    a.abbandona_al_passo = 3;
    const Esito_stato_ordini e = Ripristina_stato_ordini({}, &a);
    EXPECT_TRUE(e.abbandonato);
    EXPECT_FALSE(e.errore);
    EXPECT_EQ(e.scritti, 2);
    EXPECT_EQ(p.stati(), QStringLiteral("IEIEI"));
}

TEST(StatoOrdini, KilledAtEveryWriteLeavesOldOrNewStates)
{
    Ordini_prova p;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [] {
            const Esito_stato_ordini e = Ripristina_stato_ordini({}, nullptr);
            return !(e.errore || e.bloccato || e.errore_sql);
        },
        [&](long k) {
            const QString v = p.stati();
            ASSERT_TRUE(v == QLatin1String("EIIEI") || v == QLatin1String("IEPEP"))
                << "after a kill at write " << k << ": " << v.toStdString();
            if (v != QLatin1String("EIIEI"))
                for (size_t i = 0; i < p.testate.size(); ++i)
                    modifica(p.ordcli, p.testate[i], {{"STATO", QString(QLatin1Char("EIIEI"[i]))}});
        });
    EXPECT_GT(uccisioni, 1);
    EXPECT_EQ(p.stati(), QStringLiteral("IEPEP"));
}
