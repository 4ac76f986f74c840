// The grouped result grid of the statistics over a small result: nesting
// from the level count, the detail level in the first column, amounts in
// the "@ZE 999.999.999,99" picture with group and overall sums, a margin
// ratio from two sums coloured by its sign, quantities summed only below the
// article level, a counted text column.

#include "statistics/comune/griglia_statistica.h"

#include "selezioni/lista_selezione.h"

#include "platform/sql/sql_connection.h"
#include "platform/ui/grid.h"

#include <QBrush>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Builds four rows whose equal zones and articles stand next to each other. The whole result sums
// to 1,234,727.50 of turnover and 1,000,195 of cost, the figures behind the grid footers expected
// further down.
SqlRowSet Risultato()
{
    SqlRowSet r;
    r.setColumns({{"GR1", 'C'},
                  {"GR2", 'C'},
                  {"GR3", 'C'},
                  {"GR4", 'C'},
                  {"IMPFAT1", 'N'},
                  {"COSTO", 'N'},
                  {"QTA", 'N'},
                  {"MARGINE", 'N'},
                  {"NOTA", 'C'}});
    // Appends one row by reference to r. The margin is worked out here per row, with 0 in place of
    // a division by zero turnover, so a row carries its own percentage while group margins have to
    // come from sums.
    auto riga = [&r](const char *g1, const char *g2, const char *g3, double fat, double costo, double qta) {
        // The values are positional and must keep the order given to setColumns. GR4 gets the same
        // "***" in every row, since these tests use at most three levels.
        r.appendRow({SqlValue::text(std::string(g1)), SqlValue::text(std::string(g2)), SqlValue::text(std::string(g3)),
                     SqlValue::text(std::string("***")), SqlValue::real(fat), SqlValue::real(costo),
                     SqlValue::real(qta), SqlValue::real(fat == 0 ? 0 : (fat - costo) / fat * 100),
                     SqlValue::text(std::string("x"))});
    };
    // Zone > article > customer.
    riga("NORD", "A1 / Vite", "ROSSI 1/1", 1234567.5, 1000000, 10);
    // Cost above turnover: (100 - 150) / 100 gives -50%, a negative row inside an article group
    // whose margin stays positive.
    riga("NORD", "A1 / Vite", "VERDI 2/1", 100, 150, 2);
    riga("NORD", "B2 / Dado", "ROSSI 1/1", 50, 40, 5);
    // The only SUD row, and the last one: with a single level it is found at row 3.
    riga("SUD", "A1 / Vite", "BIANCHI 3/1", 10, 5, 1);
    return r;
}

// Margin: (turnover - cost) / turnover, in percent; blank without turnover.
double Margine(const std::vector<double> &s)
{
    // The sums arrive in the order of the field names passed to Rapporto in SetUp: s[0] is
    // IMPFAT1, s[1] is COSTO. For 50 and 40 the result is 20. Swapping the names there would
    // change the formula without a compile error.
    return s[0] == 0 ? 0 : (s[0] - s[1]) / s[0] * 100;
}

// Holds a freshly configured grid for each test, as the framework builds a new fixture every time,
// so level and column changes don't carry over. The helpers look cells up by field name and read
// them through the model, as a view would.
struct Griglia : ::testing::Test
{
    // Declared before g, so it is destroyed after it: the grid is built on this page and must not
    // outlive it.
    QWidget pagina;
    std::unique_ptr<Griglia_statistica> g;
    void SetUp() override
    {
        Griglia_statistica::Impostazioni imp;
        imp.bande = {{QStringLiteral("FATTURATO")}};
        // The first argument of each column is a field name of the result set. Quantities take a
        // picture without decimals, hence "12" rather than "12,00", and the ratio's formatter
        // turns an exact 0 into an empty text.
        imp.colonne = {
            Griglia_statistica::Importo("IMPFAT1", QStringLiteral("2024"), 1),
            Griglia_statistica::Importo("COSTO", QStringLiteral("Costo"), 1),
            Griglia_statistica::Importo("QTA", QStringLiteral("Qtà"), 1, QStringLiteral("@ZE 999.999")),
            Griglia_statistica::Rapporto("MARGINE", QStringLiteral("Margine"), 1,
                                         {QStringLiteral("IMPFAT1"), QStringLiteral("COSTO")}, Margine,
                                         [](double x) { return x == 0 ? QString() : QString::number(x, 'f', 2); }),
            Griglia_statistica::Conteggio("NOTA", QStringLiteral("Righe"), 1, 40)};
        g = std::make_unique<Griglia_statistica>(&pagina, std::move(imp));
    }
    ui::GridModel &m() const { return *g->griglia()->gridModel(); }
    QModelIndex cella(const QModelIndex &riga, const char *campo) const
    {
        // Columns are searched by the field name behind the "DBG_LIS" prefix, and the loop stops
        // at the first match. A name that isn't found leaves k at -1.
        int k = -1;
        for (size_t i = 0; i < m().columns().size() && k < 0; ++i)
            if (m().columns()[i].name == QStringLiteral("DBG_LIS") + QLatin1String(campo))
                k = int(i);
        // Keeping the row's parent makes the lookup work at any depth, for zone and article groups
        // as well as detail rows.
        return m().index(riga.row(), k, riga.parent());
    }
    QString testo(const QModelIndex &riga, const char *campo) const { return cella(riga, campo).data().toString(); }
    QColor colore(const QModelIndex &riga, const char *campo) const
    {
        // A cell without a background yields a default brush, whose colour is black, so this can't
        // tell "no colour" from black. A test for no colour has to check the role's data with
        // isValid().
        return cella(riga, campo).data(Qt::BackgroundRole).value<QBrush>().color();
    }
};

} // namespace

// A ratio's group and grid footers: money green from 0 up (an exact 0
// blank), cream below.
TEST_F(Griglia, RatioFootersAreMoneyGreenFromZeroUpAndCreamBelow)
{
    SqlRowSet r;
    r.setColumns({{"GR1", 'C'},
                  {"GR2", 'C'},
                  {"GR3", 'C'},
                  {"GR4", 'C'},
                  {"IMPFAT1", 'N'},
                  {"COSTO", 'N'},
                  {"QTA", 'N'},
                  {"MARGINE", 'N'},
                  {"NOTA", 'C'}});
    // With a turnover of 100 the margin in percent is simply 100 - costo: -50 for NORD and 50 for
    // SUD, one group on each side of zero.
    for (const auto &[zona, costo] : {std::pair{"NORD", 150.0}, std::pair{"SUD", 50.0}})
        r.appendRow({SqlValue::text(std::string(zona)), SqlValue::text(std::string("A1 / Vite")),
                     SqlValue::text(std::string("ROSSI 1/1")), SqlValue::text(std::string("***")), SqlValue::real(100),
                     SqlValue::real(costo), SqlValue::real(1), SqlValue::real(100 - costo),
                     SqlValue::text(std::string("x"))});
    g->Carica(r, {QStringLiteral("Zona"), QStringLiteral("Articolo"), QStringLiteral("Cliente")});
    ASSERT_EQ(m().rowCount(), 2);
    EXPECT_EQ(colore(m().index(0, 0), "MARGINE"), Colore_piede_rapporto());
    EXPECT_EQ(colore(m().index(1, 0), "MARGINE"), Colore_piede_somma());
    // 200 against 200: no margin, blank on green.
    const int margine = cella(m().index(0, 0), "MARGINE").column();
    // The zero margin comes from the summed 200 and 200, not from adding the groups' -50 and 50.
    // The formatter blanks it, but the colour still follows the sign rule.
    EXPECT_EQ(g->griglia()->footerText(margine), QString());
    EXPECT_EQ(g->griglia()->footerColor(margine), Colore_piede_somma());
}

// A sum past the cells' nine digits still reads whole in the footers; a
// negative one has its minus.
TEST_F(Griglia, AmountFootersHoldSumsOfABillionAndMore)
{
    SqlRowSet r;
    r.setColumns({{"GR1", 'C'},
                  {"GR2", 'C'},
                  {"GR3", 'C'},
                  {"GR4", 'C'},
                  {"IMPFAT1", 'N'},
                  {"COSTO", 'N'},
                  {"QTA", 'N'},
                  {"MARGINE", 'N'},
                  {"NOTA", 'C'}});
    for (const char *cliente : {"ROSSI 1/1", "VERDI 2/1"})
        r.appendRow({SqlValue::text(std::string("NORD")), SqlValue::text(std::string("A1 / Vite")),
                     SqlValue::text(std::string(cliente)), SqlValue::text(std::string("***")),
                     SqlValue::real(750000000.25), SqlValue::real(-600000000), SqlValue::real(1), SqlValue::real(0),
                     SqlValue::text(std::string("x"))});
    g->Carica(r, {QStringLiteral("Zona"), QStringLiteral("Cliente")});
    const QModelIndex nord = m().index(0, 0);
    EXPECT_EQ(g->griglia()->footerText(cella(nord, "IMPFAT1").column()), QStringLiteral("1.500.000.000,50"));
    EXPECT_EQ(g->griglia()->footerText(cella(nord, "COSTO").column()), QStringLiteral("-1.200.000.000,00"));
}

TEST_F(Griglia, ThreeLevelsNestTwoGroupsWithTheirSumsAndRatios)
{
    // Levels count from 0 here: with 1 the zone groups leave the quantity blank and the article
    // groups show it. It is set before loading, so the sums checked below already follow it.
    g->Somme_da_livello(QStringLiteral("QTA"), 1);
    g->Carica(Risultato(), {QStringLiteral("Zona"), QStringLiteral("Articolo"), QStringLiteral("Cliente")});
    EXPECT_EQ(g->Livelli(), 3);
    ASSERT_EQ(m().rowCount(), 2);
    const QModelIndex nord = m().index(0, 0), sud = m().index(1, 0);
    const QModelIndex vite = m().index(0, 0, nord), dado = m().index(1, 0, nord);
    // A group row reads "title : value", while a detail row shows the bare value because its title
    // is in the column header.
    EXPECT_EQ(nord.data().toString(), QStringLiteral("Zona : NORD"));
    EXPECT_EQ(vite.data().toString(), QStringLiteral("Articolo : A1 / Vite"));
    ASSERT_EQ(m().rowCount(vite), 2);
    const QModelIndex verdi = m().index(1, 0, vite);
    EXPECT_EQ(verdi.data().toString(), QStringLiteral("VERDI 2/1"));
    EXPECT_EQ(m().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Cliente"));

    // Amounts: 1,234,567.50 + 100 in the article group, + 50 in the zone.
    EXPECT_EQ(testo(vite, "IMPFAT1"), QStringLiteral("1.234.667,50"));
    EXPECT_EQ(testo(nord, "IMPFAT1"), QStringLiteral("1.234.717,50"));
    EXPECT_EQ(testo(verdi, "IMPFAT1"), QStringLiteral("100,00"));
    // The grid footer adds SUD's 10 to NORD's 1,234,717.50.
    EXPECT_EQ(g->griglia()->footerText(cella(nord, "IMPFAT1").column()), QStringLiteral("1.234.727,50"));

    // Margin of the sums, not the sum of the rows' margins: VERDI alone
    // -50.00 (a row cell keeps the grid's colour), the article group
    // (1,234,667.50 - 1,000,150) / 1,234,667.50.
    EXPECT_EQ(testo(verdi, "MARGINE"), QStringLiteral("-50.00"));
    // The validity of the role is tested, not the colour, because a missing brush would read as
    // black.
    EXPECT_FALSE(cella(verdi, "MARGINE").data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(testo(vite, "MARGINE"), QString::number(234517.5 / 1234667.5 * 100, 'f', 2));
    EXPECT_EQ(colore(vite, "MARGINE"), Colore_piede_somma()); // money green from 0 up
    EXPECT_EQ(testo(dado, "MARGINE"), QStringLiteral("20.00"));
    const int margine = cella(nord, "MARGINE").column();
    // The costs sum to 1,000,195, which leaves 234,532.50 of margin on 1,234,727.50. The expected
    // text is built with the same two-decimal formatting as the column's own formatter.
    EXPECT_EQ(g->griglia()->footerText(margine), QString::number(234532.5 / 1234727.5 * 100, 'f', 2));
    EXPECT_EQ(g->griglia()->footerColor(margine), Colore_piede_somma());

    // Quantities only from the article level down; the rows counted.
    EXPECT_EQ(testo(nord, "QTA"), QString());
    // ROSSI's 10 and VERDI's 2.
    EXPECT_EQ(testo(vite, "QTA"), QStringLiteral("12"));
    EXPECT_EQ(testo(nord, "NOTA"), QStringLiteral("3"));
    EXPECT_EQ(testo(sud, "NOTA"), QStringLiteral("1"));

    // The group columns stay hidden; collapse and expand every group.
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(g->griglia()->columnVisible(k));
    g->Comprimi();
    EXPECT_FALSE(g->griglia()->isExpanded(nord));
    g->Espandi();
    // The article group is nested in the zone, so this shows that expanding reaches the inner
    // groups and not just the top ones.
    EXPECT_TRUE(g->griglia()->isExpanded(vite));
}

TEST_F(Griglia, OneLevelHasNoGroupsAndAReloadFollowsTheNewLevels)
{
    // With two levels the zone groups and the article becomes the detail. NORD keeps three rows,
    // as the two "A1 / Vite" rows aren't merged.
    g->Carica(Risultato(), {QStringLiteral("Zona"), QStringLiteral("Articolo")});
    EXPECT_EQ(m().rowCount(), 2);
    EXPECT_EQ(m().rowCount(m().index(0, 0)), 3);
    EXPECT_EQ(m().index(0, 0, m().index(0, 0)).data().toString(), QStringLiteral("A1 / Vite"));

    // The same grid is loaded again with fewer levels: the zone groups must go, leaving four flat
    // rows with NORD repeated three times, and the first header must change from "Articolo" to
    // "Zona".
    g->Carica(Risultato(), {QStringLiteral("Zona")});
    ASSERT_EQ(m().rowCount(), 4);
    EXPECT_EQ(m().index(3, 0).data().toString(), QStringLiteral("SUD"));
    EXPECT_EQ(testo(m().index(3, 0), "IMPFAT1"), QStringLiteral("10,00"));
    EXPECT_EQ(m().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Zona"));
    // The last argument sets the column's visibility, so false hides COSTO while it is being
    // renamed.
    g->Intesta_colonna(QStringLiteral("COSTO"), QStringLiteral("Costo 2024"), false);
    EXPECT_FALSE(g->griglia()->columnVisible(cella(m().index(0, 0), "COSTO").column()));
    g->Svuota();
    EXPECT_EQ(m().rowCount(), 0);
    EXPECT_EQ(Testo_importo_statistica(1234567.891), QStringLiteral("1.234.567,89"));
    // Below one the integer zero is kept, and the minus stands before it; an exact 0 gives an
    // empty text instead of "0,00".
    EXPECT_EQ(Testo_importo_statistica(-0.5), QStringLiteral("-0,50"));
    EXPECT_EQ(Testo_importo_statistica(0), QString());
}
