// The grid's group panel and footer row over the grouped-tree model.

#include "platform/ui/grid.h"
#include "support/griglie_prova.h"
#include "support/ui_helpers.h"

#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

std::vector<GridColumn> columns()
{
    std::vector<GridColumn> c(4);
    c[0].name = QStringLiteral("DBG_LISZONA");
    c[0].caption = QStringLiteral("Zona");
    c[1].name = QStringLiteral("DBG_LISAGENTE");
    c[1].caption = QStringLiteral("Agente");
    c[2].name = QStringLiteral("DBG_LISIMPORTO");
    c[2].caption = QStringLiteral("Importo");
    c[2].type = 'N';
    c[2].decimals = 2;
    c[2].alignment = Qt::AlignRight | Qt::AlignVCenter;
    c[2].groupSummary = Summary::Sum;
    c[2].footerSummary = Summary::Sum;
    c[3].name = QStringLiteral("DBG_LISNUMERO");
    c[3].caption = QStringLiteral("Numero");
    c[3].footerSummary = Summary::Count;
    c[3].canGroup = false;
    return c;
}

std::vector<RowsetModel::Row> rows()
{
    return {{1, {QStringLiteral("NORD"), QStringLiteral("ROSSI"), 10.0, 1}},
            {2, {QStringLiteral("SUD"), QStringLiteral("BIANCHI"), 5.5, 2}},
            {3, {QStringLiteral("NORD"), QStringLiteral("BIANCHI"), 2.25, 3}},
            {4, {QStringLiteral("NORD"), QStringLiteral("ROSSI"), 1.0, 4}}};
}

struct GroupFixture : ::testing::Test
{
    RowsetModel source{columns()};
    GroupModel *model = nullptr;
    DataGrid grid;
    void SetUp() override
    {
        source.setRows(rows());
        model = new GroupModel(source, {}, &grid);
        grid.resize(520, 300);
        grid.setGridModel(model);
        grid.setGroupPanelVisible(true);
        grid.setFooterVisible(true);
        showActive(&grid);
    }
    // Drags a heading with the mouse and drops it at a point of the grid.
    void dragHeading(int column, QPoint dropInGrid)
    {
        QHeaderView *h = grid.header();
        QWidget *vp = h->viewport();
        const QPoint from(h->sectionViewportPosition(column) + 10, h->height() - 6);
        auto send = [&](QEvent::Type t, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(t, at, vp->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        };
        const QPoint to = vp->mapFrom(&grid, dropInGrid);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(12, 0), Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        pump();
    }
    QWidget *panel() const { return grid.findChild<QWidget *>(QStringLiteral("GROUPPANEL")); }
};

} // namespace

TEST_F(GroupFixture, GroupingFromCodeNestsAndRefusesWhatCannotGroup)
{
    std::vector<int> told;
    grid.onGroupingChanged = [&] { told = grid.groupColumns(); };
    EXPECT_TRUE(grid.groupBy({0, 1}));
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex nord = model->index(0, 0);
    EXPECT_EQ(model->groupText(nord), QStringLiteral("Zona : NORD"));
    ASSERT_EQ(model->rowCount(nord), 2);
    const QModelIndex rossi = model->index(0, 0, nord);
    EXPECT_EQ(model->groupText(rossi), QStringLiteral("Agente : ROSSI"));
    EXPECT_DOUBLE_EQ(model->groupSummary(rossi, 2).toDouble(), 11.0);

    // A column marked as not groupable, a repeated column or a bad index
    // change nothing.
    for (const std::vector<int> &bad : {std::vector<int>{3}, std::vector<int>{0, 0}, std::vector<int>{9}})
        EXPECT_FALSE(grid.groupBy(bad));
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{0, 1}));

    EXPECT_TRUE(grid.removeGroupColumn(0));
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{1}));
    EXPECT_EQ(model->groupText(model->index(0, 0)), QStringLiteral("Agente : ROSSI"));

    // A grid over a plain row set has no grouping.
    DataGrid flat;
    flat.setGridModel(&source);
    EXPECT_FALSE(flat.groupBy({0}));
}

TEST_F(GroupFixture, UserDragsHeadingsIntoThePanelAndBoxesOut)
{
    const std::vector<int> order = grid.visibleColumnsInOrder();
    const QPoint inPanel = panel()->geometry().center();
    dragHeading(1, inPanel);
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{1}));
    EXPECT_EQ(grid.visibleColumnsInOrder(), order); // the heading did not move
    // A second heading dropped left of the first box nests above it.
    dragHeading(0, QPoint(panel()->geometry().left() + 2, inPanel.y()));
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{0, 1}));
    dragHeading(3, inPanel); // not groupable
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{0, 1}));

    // The first box dragged out of the panel ungroups its column.
    QWidget *p = panel();
    const QPoint box(12, p->height() / 2);
    QMouseEvent down(QEvent::MouseButtonPress, box, p->mapToGlobal(box), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(p, &down);
    const QPoint out(box.x(), p->height() + 40);
    QMouseEvent up(QEvent::MouseButtonRelease, out, p->mapToGlobal(out), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p, &up);
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{1}));

    // A heading dropped on the rows is an ordinary column move.
    dragHeading(0, grid.viewport()->geometry().center());
    EXPECT_EQ(grid.groupColumns(), (std::vector<int>{1}));
}

// Dark pixels (text) inside a rectangle of the grid's viewport.
int darkPixels(DataGrid &grid, const QRect &r)
{
    const QImage shot = grid.viewport()->grab().toImage();
    int n = 0;
    for (int y = r.top(); y <= r.bottom() && y < shot.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < shot.width(); ++x)
            n += qGray(shot.pixel(x, y)) < 100;
    return n;
}

TEST_F(GroupFixture, GroupRowsNameTheirGroupWithTheGroupedColumnsHiddenAndTakeTheirLevelsColour)
{
    // As the residual lists do: grouped by columns that are not shown.
    ASSERT_TRUE(grid.groupBy({0, 1}));
    grid.setColumnVisible(0, false);
    grid.setColumnVisible(1, false);
    grid.expandAll();
    pump();
    const QModelIndex nord = model->index(0, 0);
    const QModelIndex rossi = model->index(0, 0, nord);
    for (const QModelIndex &g : {nord, rossi}) {
        const QRect r = grid.groupTextRect(g);
        ASSERT_FALSE(r.isEmpty()) << model->groupText(g).toStdString();
        // Wide enough for the whole name, in the row, before the sum.
        QFont bold = grid.font();
        bold.setBold(true);
        EXPECT_GE(r.width(), QFontMetrics(bold).horizontalAdvance(model->groupText(g)));
        // Beside the group's sum, never over it.
        const QRect sum = grid.visualRect(model->index(g.row(), 2, g.parent()));
        EXPECT_FALSE(r.intersects(sum));
        EXPECT_EQ(r.top(), sum.top());
        EXPECT_GT(darkPixels(grid, r), 20) << model->groupText(g).toStdString();
    }
    // A data row has no group text.
    EXPECT_TRUE(grid.groupTextRect(model->index(0, 2, rossi)).isEmpty());
    // One colour per level, the same for every group of a level.
    const QColor outer = model->index(0, 2).data(Qt::BackgroundRole).value<QColor>();
    const QColor inner = model->index(0, 2, nord).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(outer, groupLevelColor(0));
    EXPECT_EQ(inner, groupLevelColor(1));
    EXPECT_NE(outer, inner);
    EXPECT_EQ(model->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), outer);
    EXPECT_EQ(model->index(1, 3, nord).data(Qt::BackgroundRole).value<QColor>(), inner);
    // Data rows keep the grid's own face.
    EXPECT_FALSE(model->index(0, 2, rossi).data(Qt::BackgroundRole).isValid());
    // With the first column shown the name is drawn once, across the row.
    grid.setColumnVisible(0, true);
    pump();
    EXPECT_TRUE(model->index(0, 0).data(Qt::DisplayRole).toString() == model->groupText(nord));
    EXPECT_FALSE(grid.groupTextRect(nord).isEmpty());
}

// A form's colour for its group rows, given on the column they are grouped
// by, covers those rows whole (as painted, branch and text included) and
// their footers; the level below, given none, keeps its tint, also in the
// cell of the outer grouping column; a colour on a column not grouped marks
// its own cell on every group row.
TEST_F(GroupFixture, AFormsGroupColourCoversItsGroupsWholeRows)
{
    const QColor zona = QColor::fromRgb(240, 202, 166), numero = QColor::fromRgb(255, 251, 240);
    model->columns()[0].groupColor = zona;
    model->columns()[3].groupColor = numero;
    ASSERT_TRUE(grid.groupBy({0, 1}));
    grid.expandAll();
    pump();
    const QModelIndex nord = model->index(0, 0);
    const QModelIndex rossi = model->index(0, 0, nord);
    const auto sfondo = [this](const QModelIndex &riga, int colonna) {
        return model->index(riga.row(), colonna, riga.parent()).data(Qt::BackgroundRole).value<QColor>();
    };
    for (int c : {0, 1, 2}) {
        EXPECT_EQ(sfondo(nord, c), zona) << c;
        EXPECT_EQ(sfondo(rossi, c), groupLevelColor(1)) << c;
    }
    EXPECT_EQ(sfondo(nord, 3), numero);
    EXPECT_EQ(sfondo(rossi, 3), numero);
    grid.setCurrentIndex(model->index(0, 0, rossi));
    pump();
    EXPECT_EQ(coloriDipinti(&grid, nord), (QStringList{QStringLiteral("240,202,166"), QStringLiteral("240,202,166"),
                                                       QStringLiteral("240,202,166"), QStringLiteral("255,251,240")}));

    model->setGroupFooters(true);
    grid.expandAll();
    const QModelIndex zona_nord = model->index(0, 0);
    const QModelIndex piede = model->index(model->rowCount(zona_nord) - 1, 0, zona_nord);
    ASSERT_TRUE(model->isGroupFooter(piede));
    for (int c : {0, 1, 2})
        EXPECT_EQ(sfondo(piede, c), zona) << c;
    EXPECT_EQ(sfondo(piede, 3), numero);
}

TEST_F(GroupFixture, FooterShowsTheModelsSummariesAndFollowsEdits)
{
    EXPECT_EQ(grid.footerText(2), QStringLiteral("18,75"));
    EXPECT_EQ(grid.footerText(3), QStringLiteral("4"));
    EXPECT_EQ(grid.footerText(0), QString());
    // The export's footer row holds the same texts.
    const GridExport x = grid.exportSource();
    ASSERT_FALSE(x.rows.empty());
    EXPECT_EQ(x.rows.back().kind, GridExport::Row::Footer);
    EXPECT_EQ(x.rows.back().cells[2], QStringLiteral("18,75"));

    source.setData(source.index(1, 2), 6.5, Qt::EditRole);
    EXPECT_EQ(grid.footerText(2), QStringLiteral("19,75"));
}

TEST_F(GroupFixture, PanelAndFooterTakeTheirRoomOutsideTheRows)
{
    QWidget *footer = grid.findChild<QWidget *>(QStringLiteral("FOOTER"));
    ASSERT_NE(footer, nullptr);
    const QRect vp = grid.viewport()->geometry();
    EXPECT_TRUE(footer->isVisible());
    EXPECT_GE(footer->geometry().top(), vp.bottom());
    EXPECT_LE(panel()->geometry().bottom(), grid.header()->geometry().top());
    EXPECT_LE(grid.header()->geometry().bottom(), vp.top());

    // With many rows the last one can still be scrolled into view.
    std::vector<RowsetModel::Row> many;
    for (uint32_t i = 1; i <= 60; ++i)
        many.push_back({i, {QStringLiteral("Z"), QStringLiteral("A"), double(i), int(i)}});
    source.setRows(many);
    model->regroup({});
    pump();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    pump();
    const QRect last = grid.visualRect(model->index(59, 0));
    EXPECT_TRUE(grid.viewport()->rect().contains(last)) << last.y() << " " << grid.viewport()->height();

    grid.setGroupPanelVisible(false);
    grid.setFooterVisible(false);
    pump();
    EXPECT_FALSE(footer->isVisible());
    EXPECT_EQ(grid.header()->geometry().top(), grid.contentsRect().top());
}

// Average and computed footers, per group and overall: a ratio of two sums
// is the ratio of the group's own sums, not an average of the rows; the
// footer and group cells carry their colours and bold type.
TEST(GridFooters, AverageAndRatioOfSumsPerGroupAndOverall)
{
    std::vector<GridColumn> c(4);
    c[0].name = QStringLiteral("DBG_AGENTE");
    c[0].caption = QStringLiteral("Agente");
    for (int i : {1, 2, 3})
        c[size_t(i)].type = 'N';
    c[1].name = QStringLiteral("DBG_GIORNI");
    c[1].footerSummary = c[1].groupSummary = Summary::Average;
    c[1].summaryText = [](double x) { return QStringLiteral("med=") + QString::number(qRound64(x)); };
    c[2].name = QStringLiteral("DBG_MERCE");
    c[2].footerSummary = c[2].groupSummary = Summary::Sum;
    c[3].name = QStringLiteral("DBG_PERC");
    c[3].footerSummary = c[3].groupSummary = Summary::Computed;
    c[3].summaryFromSums = [](const std::function<double(int)> &somma) -> QVariant {
        // Days per 100 of merchandise: any ratio of two sums.
        return somma(2) == 0 ? QVariant() : QVariant(somma(1) * 100 / somma(2));
    };
    c[3].footerColor = QColor::fromRgb(255, 251, 240);
    c[3].footerBold = true;
    c[2].groupColor = QColor::fromRgb(255, 251, 240);
    c[2].groupBold = true;
    RowsetModel source{c};
    // Days 10 and 30 for ROSSI on 100 and 300; 5 for BIANCHI on 0.
    source.setRows({{1, {QStringLiteral("ROSSI"), 10.0, 100.0, 0}},
                    {2, {QStringLiteral("ROSSI"), 30.0, 300.0, 0}},
                    {3, {QStringLiteral("BIANCHI"), 5.0, 0.0, 0}}});
    GroupModel model(source, {0});
    ASSERT_EQ(model.rowCount(), 2);
    QModelIndex rossi, bianchi;
    for (int r = 0; r < 2; ++r)
        (model.groupText(model.index(r, 0)).endsWith(QStringLiteral("ROSSI")) ? rossi : bianchi) = model.index(r, 0);
    // ROSSI: average 20 days; ratio 40 x 100 / 400 = 10.
    EXPECT_DOUBLE_EQ(model.groupSummary(rossi, 1).toDouble(), 20);
    EXPECT_DOUBLE_EQ(model.groupSummary(rossi, 3).toDouble(), 10);
    EXPECT_EQ(model.data(model.index(rossi.row(), 1), Qt::DisplayRole).toString(), QStringLiteral("med=20"));
    // BIANCHI: no merchandise, so no ratio (blank).
    EXPECT_FALSE(model.groupSummary(bianchi, 3).isValid());
    EXPECT_TRUE(model.data(model.index(bianchi.row(), 3), Qt::DisplayRole).toString().isEmpty());
    // Overall: (10 + 30 + 5) / 3 = 15 days; 45 x 100 / 400 = 11,25.
    EXPECT_DOUBLE_EQ(model.footerValue(1).toDouble(), 15);
    EXPECT_DOUBLE_EQ(model.footerValue(3).toDouble(), 11.25);
    EXPECT_DOUBLE_EQ(source.footerValue(3).toDouble(), 11.25);
    // Group cells painted and bold where the column says so.
    EXPECT_EQ(model.data(model.index(rossi.row(), 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 251, 240));
    EXPECT_TRUE(model.data(model.index(rossi.row(), 2), Qt::FontRole).value<QFont>().bold());
    // The other cells take the colour of the group's level.
    EXPECT_EQ(model.data(model.index(rossi.row(), 1), Qt::BackgroundRole).value<QColor>(), groupLevelColor(0));
    // No rows: no average.
    RowsetModel vuoto{c};
    EXPECT_FALSE(vuoto.footerValue(1).isValid());
    DataGrid grid;
    grid.setGridModel(&model);
    grid.setFooterVisible(true);
    EXPECT_EQ(grid.footerText(1), QStringLiteral("med=15"));
}

// A footer under an editable grid with bands, a check column and a
// scroll bar that comes and goes: the layout settles after a few passes
// and stays settled while events keep being processed.
TEST(GridFooters, FooterLayoutSettlesInBoundedPasses)
{
    std::vector<GridColumn> c(3);
    c[0].name = QStringLiteral("DBG_INCINC");
    c[0].caption = QStringLiteral("inc.");
    c[0].type = 'L';
    c[0].checkColumn = true;
    c[0].band = 0;
    c[1].name = QStringLiteral("DBG_INCDATA");
    c[1].caption = QStringLiteral("incassato il");
    c[1].type = 'D';
    c[1].band = 0;
    c[2].name = QStringLiteral("DBG_INCIMPORTO");
    c[2].caption = QStringLiteral("importo");
    c[2].type = 'N';
    c[2].band = 1;
    c[2].footerSummary = Summary::Sum;
    RowsetModel model{c};
    std::vector<RowsetModel::Row> righe;
    for (uint32_t i = 1; i <= 40; ++i)
        righe.push_back({i, {false, QDate(), double(i)}});
    model.setRows(std::move(righe));
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *grid = new DataGrid(&w, QStringLiteral("DBG_INC"));
    l->addWidget(grid);
    grid->setBands({{QStringLiteral("Sel.")}, {QStringLiteral("ASSEGNO")}});
    grid->setGridModel(&model);
    grid->setFooterVisible(true);
    w.resize(600, 300);
    w.show();
    pump(10);
    // Heights where the rows just fit without the footer and not with it.
    const int riga = grid->visualRect(model.index(0, 0)).height();
    ASSERT_GT(riga, 0);
    for (int altezza : {300, 120, 40 * riga + 60, 40 * riga + 80, 700, 300}) {
        w.resize(600, altezza);
        pump(10);
        const int prima = grid->geometryPasses();
        pump(20);
        EXPECT_EQ(grid->geometryPasses(), prima) << altezza;
        // The footer sits right under the rows, inside the grid.
        const QWidget *piede = grid->findChild<QWidget *>(QStringLiteral("FOOTER"));
        ASSERT_NE(piede, nullptr);
        EXPECT_EQ(piede->geometry().top(), grid->viewport()->geometry().bottom() + 1);
        EXPECT_LE(piede->geometry().bottom(), grid->rect().bottom());
    }
    EXPECT_LT(grid->geometryPasses(), 200);
}

namespace {

// The fixture's rows kept outside the model.
class Righe_esterne final : public RowStore
{
public:
    std::vector<RowsetModel::Row> righe = rows();
    int count() const override { return int(righe.size()); }
    QVariant value(int row, int column) const override { return righe[size_t(row)].values[size_t(column)]; }
    uint32_t recno(int row) const override { return righe[size_t(row)].recno * 10; }
};

} // namespace

TEST(GridStore, GroupsSumsAndIdentitiesOverAStoreAsOverLoadedRowsReadInPlace)
{
    auto esterne = std::make_shared<Righe_esterne>();
    RowsetModel caricate{columns()}, in_luogo{columns()};
    caricate.setRows(rows());
    in_luogo.setStore(esterne);
    EXPECT_TRUE(in_luogo.rows().empty());
    for (RowsetModel *sorgente : {&caricate, &in_luogo}) {
        GroupModel g(*sorgente, {0});
        ASSERT_EQ(g.rowCount(), 2);
        const QModelIndex nord = g.index(0, 0), sud = g.index(1, 0);
        EXPECT_EQ(g.groupText(nord), QStringLiteral("Zona : NORD"));
        EXPECT_EQ(g.groupSummary(nord, 2).toDouble(), 13.25); // 10 + 2.25 + 1
        EXPECT_EQ(g.groupSummary(sud, 2).toDouble(), 5.5);
        EXPECT_EQ(g.footerValue(2).toDouble(), 18.75);
        EXPECT_EQ(g.footerValue(3).toDouble(), 4);
        ASSERT_EQ(g.rowCount(nord), 3);
        // The third row of NORD is the fourth source row.
        EXPECT_EQ(g.sourceRow(g.index(2, 0, nord)), 3);
        EXPECT_EQ(g.indexOfSourceRow(3, 0), g.index(2, 0, nord));
        EXPECT_EQ(g.recNoAt(g.index(2, 0, nord)), sorgente == &in_luogo ? 40u : 4u);
        EXPECT_EQ(g.data(g.index(1, 1, nord), Qt::DisplayRole).toString(), QStringLiteral("BIANCHI"));
    }
    // Read in place: a change of the kept rows is what the model shows; a
    // store is never written through the model.
    esterne->righe[0].values[1] = QStringLiteral("VERDI");
    EXPECT_EQ(in_luogo.data(in_luogo.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("VERDI"));
    EXPECT_FALSE(in_luogo.setData(in_luogo.index(0, 1), QStringLiteral("NERI"), Qt::EditRole));
    EXPECT_FALSE(in_luogo.flags(in_luogo.index(0, 1)) & Qt::ItemIsEditable);
    // Back to loaded rows.
    in_luogo.setStore(nullptr);
    EXPECT_EQ(in_luogo.rowCount(), 0);
}
