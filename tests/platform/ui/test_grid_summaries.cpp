// Group summaries of the grouped-tree model that statistics grids need:
// computed ratio summaries from several named sums, coloured by their
// value, summaries kept to the groups nested below a chosen level, and
// text columns counted.

#include "platform/ui/grid.h"
#include "support/ui_helpers.h"

#include <QBrush>
#include <QHeaderView>
#include <QImage>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

const QColor kRosso(255, 236, 236), kVerde(234, 255, 244);

// Zone > customer > article rows: turnover and cost.
std::vector<GridColumn> colonne()
{
    std::vector<GridColumn> c(6);
    c[0].field = QStringLiteral("ZONA");
    c[0].caption = QStringLiteral("Zona");
    c[1].field = QStringLiteral("CLIENTE");
    c[1].caption = QStringLiteral("Cliente");
    c[1].groupSummary = Summary::Count;
    c[2].field = QStringLiteral("FAT");
    c[2].type = 'N';
    c[2].groupSummary = c[2].footerSummary = Summary::Sum;
    c[3].field = QStringLiteral("COSTO");
    c[3].type = 'N';
    c[3].groupSummary = c[3].footerSummary = Summary::Sum;
    // Margin % = (turnover - cost) / turnover * 100 over the group's sums.
    c[4].field = QStringLiteral("MARGINE");
    c[4].type = 'N';
    c[4].groupSummary = c[4].footerSummary = Summary::Computed;
    c[4].summaryFields = {QStringLiteral("FAT"), QStringLiteral("COSTO")};
    c[4].summaryFromFieldSums = [](const std::vector<double> &s) {
        return s[0] == 0 ? QVariant() : QVariant((s[0] - s[1]) / s[0] * 100);
    };
    c[4].summaryColor = [](const QVariant &v) { return v.toDouble() < 0 ? kRosso : kVerde; };
    c[4].footerColor = QColor(Qt::white);
    c[5].field = QStringLiteral("QTA");
    c[5].type = 'N';
    c[5].groupSummary = c[5].footerSummary = Summary::Sum;
    return c;
}

std::vector<RowsetModel::Row> righe()
{
    return {{1, {QStringLiteral("NORD"), QStringLiteral("ROSSI"), 100.0, 70.0, 0.0, 2.0}},
            {2, {QStringLiteral("NORD"), QStringLiteral("ROSSI"), 50.0, 20.0, 0.0, 3.0}},
            {3, {QStringLiteral("NORD"), QStringLiteral("VERDI"), 80.0, 100.0, 0.0, 1.0}},
            {4, {QStringLiteral("SUD"), QStringLiteral("BIANCHI"), 0.0, 10.0, 0.0, 4.0}}};
}

struct Somme : ::testing::Test
{
    RowsetModel sorgente{colonne()};
    GroupModel *modello = nullptr;
    DataGrid griglia;
    void SetUp() override
    {
        sorgente.setRows(righe());
        modello = new GroupModel(sorgente, {0, 1}, &griglia);
        griglia.setGridModel(modello);
        griglia.setFooterVisible(true);
    }
    QModelIndex gruppo(int zona, int cliente = -1) const
    {
        const QModelIndex z = modello->index(zona, 0);
        return cliente < 0 ? z : modello->index(cliente, 0, z);
    }
};

} // namespace

TEST_F(Somme, RatioSummariesComeFromTheGroupsOwnSumsAndTakeTheColourOfTheirSign)
{
    // NORD: turnover 230, cost 190 -> 17.39...; ROSSI 150/90 -> 40; VERDI 80/100 -> -25.
    const struct
    {
        int zona, cliente;
        double margine;
        QColor colore;
    } casi[] = {{0, -1, 40.0 / 230 * 100, kVerde}, {0, 0, 40.0, kVerde}, {0, 1, -25.0, kRosso}};
    for (const auto &c : casi) {
        const QModelIndex g = gruppo(c.zona, c.cliente);
        EXPECT_NEAR(modello->groupSummary(g, 4).toDouble(), c.margine, 1e-9);
        EXPECT_EQ(modello->index(g.row(), 4, g.parent()).data(Qt::BackgroundRole).value<QBrush>().color(), c.colore);
    }
    // SUD has no turnover: no margin, and only the colour of its level.
    const QModelIndex sud = gruppo(1);
    EXPECT_FALSE(modello->groupSummary(sud, 4).isValid());
    EXPECT_EQ(modello->index(sud.row(), 4).data(Qt::BackgroundRole).value<QColor>(), groupLevelColor(0));
    // Overall: 230 turnover against 200 cost.
    EXPECT_NEAR(modello->footerValue(4).toDouble(), 30.0 / 230 * 100, 1e-9);
    EXPECT_EQ(griglia.footerColor(4), kVerde);
}

TEST_F(Somme, SummariesKeptToTheNestedGroupsAndTextColumnsCounted)
{
    // Quantities only on the customer groups (nested one deep), not on the zones.
    modello->columns()[5].summaryLevels = ~0u << 1;
    EXPECT_FALSE(modello->groupSummary(gruppo(0), 5).isValid());
    EXPECT_EQ(modello->groupSummary(gruppo(0, 0), 5).toDouble(), 5.0);
    EXPECT_EQ(modello->groupSummary(gruppo(0, 1), 5).toDouble(), 1.0);
    EXPECT_EQ(modello->footerValue(5).toDouble(), 10.0);
    EXPECT_EQ(modello->groupLevel(gruppo(0)), 0);
    EXPECT_EQ(modello->groupLevel(gruppo(0, 1)), 1);
    EXPECT_EQ(modello->groupLevel(modello->index(0, 0, gruppo(0, 0))), -1);
    // The text column counts the rows of each group.
    EXPECT_EQ(modello->groupSummary(gruppo(0), 1).toDouble(), 3.0);
    EXPECT_EQ(modello->groupSummary(gruppo(0, 0), 1).toDouble(), 2.0);
    // A column without a colour hook keeps its footer colour.
    EXPECT_EQ(griglia.footerColor(2), QColor());
}

// A footer summary shown blank (a ratio of 0) keeps its coloured cell; a
// column without a summary has no cell.
TEST(SommePiede, ABlankSummaryIsStillPaintedInItsColour)
{
    const QColor verde(192, 220, 192);
    std::vector<GridColumn> c(3);
    c[0].field = QStringLiteral("NOME");
    c[1].field = QStringLiteral("FAT");
    c[1].type = 'N';
    c[1].footerSummary = Summary::Sum;
    c[2].field = QStringLiteral("MARGINE");
    c[2].type = 'N';
    c[2].footerSummary = Summary::Computed;
    c[2].summaryFields = {QStringLiteral("FAT"), QStringLiteral("FAT")};
    c[2].summaryFromFieldSums = [](const std::vector<double> &) { return QVariant(0.0); };
    c[2].summaryText = [](double x) { return x == 0 ? QString() : QString::number(x); };
    c[2].summaryColor = [verde](const QVariant &) { return verde; };
    for (GridColumn &k : c)
        k.width = 80;
    RowsetModel modello{c};
    modello.setRows({{1, {QStringLiteral("A"), 10.0, 0.0}}, {2, {QStringLiteral("B"), 20.0, 0.0}}});
    DataGrid griglia;
    griglia.setGridModel(&modello);
    griglia.setFooterVisible(true);
    griglia.resize(400, 200);
    griglia.show();
    pump();
    ASSERT_EQ(griglia.footerText(2), QString());
    auto *piede = griglia.findChild<QWidget *>(QStringLiteral("FOOTER"));
    ASSERT_NE(piede, nullptr);
    const QImage img = piede->grab().toImage();
    const int y = img.height() / 2;
    const QHeaderView *h = griglia.header();
    EXPECT_EQ(img.pixelColor(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, y), verde);
    EXPECT_NE(img.pixelColor(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, y), verde);
}
