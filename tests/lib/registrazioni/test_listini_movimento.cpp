/*
 * Checks how a goods load recalculates an article's price lists from the rules stored in TAB_RLI.
 * The rule arithmetic and the rule limits are tested directly on Regola_ricalcolo values; the
 * posting is tested through AggiornaListino, which reads the rules, leaves the low lists on the
 * article and the high ones in LISTINI. The Listini fixture owns the tables and the scripted
 * prompts, so a test adds its rules, calls AggiornaListino with the load price and then reads the
 * prices back.
 */
#include "lib/registrazioni/base/listini_movimento.h"

#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The aggregate wants both strings before the percentage, while the callers write kind,
// percentage, rounding: the reordering happens here. A field added in the middle of
// Regola_ricalcolo would shift these values.
Regola_ricalcolo regola(int ag, int pr, const char *tipo, double per, const char *arr, int dec)
{
    return {ag, pr, QString::fromLatin1(tipo), QString::fromLatin1(arr), per, dec};
}

struct Listini
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella rli, articoli, listini;
    uint32_t art = 0;
    Listini()
    {
        apriTabella(rli, QStringLiteral("TAB_RLI"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(listini, QStringLiteral("LISTINI"));
        art = aggiungi(articoli, {{"CODICE", "A1"},
                                  {"DESC", "VITE 6X40"},
                                  {"COSTO_ULT", 80},
                                  {"COS_MED_PO", 70},
                                  {"PREZZO_1", 50},
                                  {"PREZZO_2", 1}});
    }
    void aggiungiRegola(const Regola_ricalcolo &r)
    {
        aggiungi(rli, {{"LISTINO_AG", r.listino_ag},
                       {"LISTINO_PR", r.listino_pr},
                       {"TIPO_PR", r.tipo_pr},
                       {"PER_VAR", r.per_var},
                       {"ARR_TIP", r.arr_tip},
                       {"ARR_DEC", r.arr_dec}});
    }
    // Lists up to 7 are fields of the article, higher ones are read from the first LISTINI record.
    // The table is refreshed first because AggiornaListino may have just written it; -1 means
    // LISTINI is still empty.
    double prezzo(int n)
    {
        const QByteArray campo = "PREZZO_" + QByteArray::number(n);
        if (n <= 7) {
            articoli.Refresh();
            articoli.Go(art);
            return articoli.GetDouble(campo.constData());
        }
        listini.Refresh();
        listini.GoTop();
        return listini.Eof() ? -1 : listini.GetDouble(campo.constData());
    }
};

} // namespace

TEST(ListiniMovimento, RuleValues)
{
    struct
    {
        Regola_ricalcolo r;
        double base, atteso;
    } casi[] = {
        {regola(2, 35, "P", 30, "E", 2), 10.00, 13.00},
        {regola(2, 35, "P", 30, "E", 2), 10.01, 13.02}, // 13.013 + 0.0049 -> 13.02
        {regola(2, 35, "P", 30, "D", 2), 10.01, 13.01},
        {regola(2, 35, "P", 30, "M", 0), 10.01, 13.00},
        {regola(2, 35, "P", -10, "M", 2), 10.00, 9.00},
        {regola(2, 31, "R", 20, "M", 2), 80.00, 100.00}, // margin on the selling price
        {regola(2, 31, "M", 0, "M", 2), 80.00, 80.00},   // factor 0: percentage 0
        {regola(2, 31, "M", 1.5, "M", 2), 80.00, 120.00},
        {regola(2, 31, "D", 3, "E", 0), 100.00, 34.00}, // 33.333 + 0.49 -> 34
        {regola(2, 31, "D", 3, "M", 4), 100.00, 33.3333},
    };
    for (const auto &c : casi)
        EXPECT_DOUBLE_EQ(Prezzo_da_regola(c.r, c.base), c.atteso) << c.r.tipo_pr.toStdString() << c.base;

    // The accepted rule sits on the upper limits (list 30, source 35, four decimals) and has
    // lower-case letters; the refused ones step just outside: lists 31 and 0, source 36, five
    // decimals, an unknown kind, a blank rounding.
    EXPECT_TRUE(Regola_ricalcolo_valida(regola(30, 35, "p", 1, "e", 4)));
    for (const Regola_ricalcolo &r :
         {regola(31, 35, "P", 1, "E", 2), regola(0, 35, "P", 1, "E", 2), regola(2, 36, "P", 1, "E", 2),
          regola(2, 35, "P", 1, "E", 5), regola(2, 35, "X", 1, "E", 2), regola(2, 35, "P", 1, " ", 2)})
        EXPECT_FALSE(Regola_ricalcolo_valida(r));
}

TEST(ListiniMovimento, LoadRecalculatesTheLists)
{
    Listini l;
    l.aggiungiRegola(regola(2, 35, "P", 30, "E", 2));  // list 2 from the load price
    l.aggiungiRegola(regola(3, 31, "R", 20, "M", 2));  // list 3: margin on the last cost
    l.aggiungiRegola(regola(12, 1, "P", 10, "M", 2));  // list 12 from list 1: LISTINI appended
    l.aggiungiRegola(regola(4, 13, "P", 10, "M", 2));  // list 13 is 0: skipped
    l.aggiungiRegola(regola(5, 35, "P", 10, "M", 5));  // five decimals: ignored
    l.aggiungiRegola(regola(31, 35, "P", 10, "M", 2)); // list 31: ignored
    ASSERT_TRUE(AggiornaListino(l.rli, l.articoli, l.listini, l.art, QStringLiteral("A1"), 10.01));
    // List 2 is 10.01 x 1.30 = 13.013, rounded up to 13.02; list 3 is 80 / (1 - 0.20) = 100; list
    // 12 is 50 x 1.10 = 55. Lists 4 and 5 keep the 0 they started with.
    EXPECT_DOUBLE_EQ(l.prezzo(2), 13.02);
    EXPECT_DOUBLE_EQ(l.prezzo(3), 100);
    EXPECT_DOUBLE_EQ(l.prezzo(12), 55);
    EXPECT_DOUBLE_EQ(l.prezzo(4), 0);
    EXPECT_DOUBLE_EQ(l.prezzo(5), 0);
    l.listini.Refresh();
    EXPECT_EQ(l.listini.RecCount(), 1u);
    l.listini.GoTop();
    EXPECT_EQ(l.listini.GetTrimString("CODICE"), QStringLiteral("A1"));
    EXPECT_TRUE(l.servizi.prompts.calls.empty());

    // Again: the LISTINI record is found, not appended twice.
    ASSERT_TRUE(AggiornaListino(l.rli, l.articoli, l.listini, l.art, QStringLiteral("A1"), 20));
    EXPECT_DOUBLE_EQ(l.prezzo(2), 26);
    EXPECT_EQ(l.listini.RecCount(), 1u);
}

TEST(ListiniMovimento, ArticleSwitch)
{
    Listini l;
    l.aggiungiRegola(regola(2, 35, "P", 0, "M", 2));
    // With "S" the list keeps its old price 1 and nobody is asked, although the rule alone would
    // give 7.
    modifica(l.articoli, l.art, {{"CONSIDERA", "S"}});
    ASSERT_TRUE(AggiornaListino(l.rli, l.articoli, l.listini, l.art, QStringLiteral("A1"), 7));
    EXPECT_DOUBLE_EQ(l.prezzo(2), 1);
    EXPECT_TRUE(l.servizi.prompts.calls.empty());

    modifica(l.articoli, l.art, {{"CONSIDERA", "l"}});
    // The answers are used in order: the first call gets No and leaves 1, the second gets Yes and
    // writes 7, the load price with a 0 % change.
    l.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    ASSERT_TRUE(AggiornaListino(l.rli, l.articoli, l.listini, l.art, QStringLiteral("A1"), 7));
    EXPECT_DOUBLE_EQ(l.prezzo(2), 1);
    ASSERT_TRUE(AggiornaListino(l.rli, l.articoli, l.listini, l.art, QStringLiteral("A1"), 7));
    EXPECT_DOUBLE_EQ(l.prezzo(2), 7);
    ASSERT_EQ(l.servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(l.servizi.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nARTICOLO : A1 - VITE 6X40\n\nSi vuole ricalcolare il listino ?"));
    EXPECT_EQ(l.servizi.prompts.calls[0].caption, QStringLiteral(" Ricalcolo Listino "));
}
