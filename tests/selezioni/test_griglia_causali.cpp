// The causal grid: the causals of the kinds asked, ticked, numbered by
// their record; click and Enter invert a tick, F10 and Insert do nothing;
// the band click ticks or unticks all; the text of the ticked causals, the
// sources their kinds switch on and the statement's condition (none ticked
// takes nothing).

#include "selezioni/griglia_causali.h"

#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

namespace {

std::vector<Causale_griglia> causali(std::initializer_list<std::pair<int, const char *>> codici, bool scelta = true)
{
    std::vector<Causale_griglia> r;
    for (const auto &[codice, tipo] : codici)
        r.push_back({codice, QString(), scelta, QString::fromLatin1(tipo)});
    return r;
}

} // namespace

TEST(GrigliaCausali, TickedCausalsTextAndSources)
{
    EXPECT_EQ(Causali_selezionate(causali({{1, "M"}, {12, "F"}, {105, "B"}})), QStringLiteral("|  1| 12|105"));
    auto una_no = causali({{1, "M"}, {12, "F"}, {0, "B"}});
    una_no[1].seleziona = false;
    EXPECT_EQ(Causali_selezionate(una_no), QStringLiteral("|  1"));
    EXPECT_TRUE(Causali_selezionate(causali({{3, "M"}}, false)).isEmpty());

    const struct
    {
        const char *tipi;
        bool destinazione, movimenti, fatture, ddt, ricevute;
    } casi[] = {
        {"M", false, true, false, false, false},  {"J", true, false, false, false, false},
        {"X", true, false, true, false, false},   {"Y", false, false, false, true, false},
        {"I", false, false, false, false, true},  {"I", true, false, false, false, false},
        {"L", false, false, false, false, false}, {"SFBI", false, true, true, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipi);
        std::vector<Causale_griglia> r;
        for (QChar k : QString::fromLatin1(c.tipi))
            r.push_back({1, QString(), true, QString(k)});
        const Fonti_causali f = Fonti_delle_causali(r, c.destinazione);
        EXPECT_EQ(f.movimenti, c.movimenti);
        EXPECT_EQ(f.fatture, c.fatture);
        EXPECT_EQ(f.ddt, c.ddt);
        EXPECT_EQ(f.ricevute, c.ricevute);
    }
}

TEST(GrigliaCausali, TheGridTicksByClickEnterAndBand)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella causamag;
    apriTabella(causamag, QStringLiteral("CAUSAMAG"));
    const struct
    {
        const char *desc, *tipo;
    } righe[] = {{"Carico", "c"}, {"Fattura", "F"}, {"Ordine", "O"}, {"Ddt", "B"}, {"Ricevuta", "I"}};
    for (const auto &r : righe)
        aggiungi(causamag, {{"DESC", QString::fromLatin1(r.desc)}, {"TIPO", QString::fromLatin1(r.tipo)}});

    QWidget finestra;
    Griglia_causali g(&finestra);
    finestra.show();
    g.Carica(causamag, QStringLiteral("FARDHKNLBMCSVJI"));
    // The order kind is not listed; each code is the causal's record.
    EXPECT_EQ(g.Causali_selezionate(), QStringLiteral("|  1|  2|  4|  5"));
    ASSERT_EQ(g.Righe().size(), 4u);
    EXPECT_EQ(g.Righe()[0].tipo, QStringLiteral("C"));
    EXPECT_EQ(g.Righe()[2].descrizione, QStringLiteral("Ddt"));

    g.DBG_CAU->setCurrentIndex(g.DBG_CAU->gridModel()->index(1, 2));
    g.DBG_CAUClick();
    EXPECT_EQ(g.Causali_selezionate(), QStringLiteral("|  1|  4|  5"));
    press(g.DBG_CAU, Qt::Key_Return);
    EXPECT_EQ(g.Causali_selezionate(), QStringLiteral("|  1|  2|  4|  5"));
    for (int tasto : {Qt::Key_F10, Qt::Key_Insert}) {
        QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier);
        EXPECT_TRUE(g.DBG_CAUKeyDown(&e));
    }
    EXPECT_EQ(g.Righe().size(), 4u);

    // Band: the first button ticks all; the second, or the box closed,
    // unticks all.
    for (auto [risposta, vuote] : {std::pair{2, true}, {1, false}, {0, true}, {1, false}, {2, true}}) {
        servizi.prompts.answers = {risposta};
        g.DBG_CAUBandClick();
        EXPECT_EQ(g.Causali_selezionate().isEmpty(), vuote) << risposta;
    }
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("ATTENZIONE !\n\nCosa fare ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Causali "));

    // None ticked: the statement takes nothing; else one bound IN list.
    Parametri_sql p;
    Condizioni_sql c(p);
    g.Condizione(c, QStringLiteral("M.CAUSALE"));
    EXPECT_EQ(c.Testo(), QStringLiteral("(1 = 0)"));
    servizi.prompts.answers = {1};
    g.DBG_CAUBandClick();
    g.DBG_CAU->setCurrentIndex(g.DBG_CAU->gridModel()->index(0, 2));
    g.DBG_CAUClick();
    Parametri_sql p2;
    Condizioni_sql c2(p2);
    g.Condizione(c2, QStringLiteral("M.CAUSALE"));
    EXPECT_EQ(c2.Testo(), QStringLiteral("(M.CAUSALE IN (?,?,?))"));
    EXPECT_EQ(p2.Valori().size(), 3u);
}
