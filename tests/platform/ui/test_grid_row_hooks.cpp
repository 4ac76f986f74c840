// Cell texts, colours and group-row texts computed from the other fields of
// the row, on the row set and on the grouped tree, as shown and exported.

#include "platform/ui/grid.h"
#include "support/ui_helpers.h"

#include <QBrush>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

// Feeds four order lines through column hooks that compute a cell's text, background and font
// colour, or a group row's text, from other values of the row. The same columns and rows go first
// into a flat row set, then into a tree grouped on the article, which is also exported. Hooks read
// the row through GridRow, by position, column name or field, so the values in each row must keep
// the order of the columns. The last test covers those lookups by themselves.
const QColor kArrived(0xDF, 0xDD, 0xF9);
const QColor kRed(255, 0, 0);

// Order lines: article, description, kind ("D": description only), quantity
// ordered and arrived.
std::vector<GridColumn> columns()
{
    std::vector<GridColumn> c(5);
    c[0].name = QStringLiteral("DBG_ARTICOLO");
    c[0].field = QStringLiteral("ARTICOLO");
    c[0].caption = QStringLiteral("Articolo");
    // The key is the article shared by the group and the description comes from the group's first
    // row: A01 gives "A01 - VITI 4X20", and the "nota di riga" of its second row does not appear.
    c[0].groupRowText = [](const QVariant &key, const GridRow &first) {
        return key.toString() + QStringLiteral(" - ") + first.value(QStringLiteral("DESCRI")).toString();
    };
    c[1].name = QStringLiteral("DBG_DESCRI");
    c[1].field = QStringLiteral("DESCRI");
    c[1].caption = QStringLiteral("Descrizione");
    c[2].name = QStringLiteral("DBG_TIPO");
    c[2].field = QStringLiteral("TIPO");
    c[2].caption = QStringLiteral("Tipo");
    c[3].name = QStringLiteral("DBG_QTA");
    c[3].field = QStringLiteral("QTA");
    c[3].caption = QStringLiteral("Quantità");
    c[3].decimals = 2;
    c[3].groupSummary = Summary::Sum;
    // This is the fallback for lines where rowColor returns an invalid colour.
    c[3].color = QColor(Qt::white);
    // Blank on description lines; a residual "QTA / ARRIVATA" otherwise.
    c[3].rowText = [](const GridRow &r) {
        // Tested before any number is formatted, otherwise a description line would read "0,00 /
        // 0,00".
        if (r.value(QStringLiteral("TIPO")).toString() == QStringLiteral("D"))
            return QString();
        // QString::number writes a point whatever the locale, so replacing it is enough to get the
        // comma: 3.5 becomes "3.50", then "3,50".
        auto num = [](const QVariant &v) {
            return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        };
        // Position 3 is this very column; the row hands back its stored number, not the text built
        // here.
        return num(r.value(3)) + QStringLiteral(" / ") + num(r.value(QStringLiteral("DBG_ARRIVATA")));
    };
    // Arrived lines in their own colour, red text when more arrived than ordered.
    c[3].rowColor = [](const GridRow &r) {
        // The q > 0 test keeps 0 ordered and 0 arrived from counting as arrived, since 0 >= 0
        // holds. With 5 and 5 the line is coloured; with 10 and 4 the invalid QColor leaves the
        // column's own.
        const double q = r.value(3).toDouble(), a = r.value(4).toDouble();
        return q > 0 && a >= q ? kArrived : QColor();
    };
    // Strictly greater, so 5 of 5 keeps the normal text colour and 3.5 of 2 turns red.
    c[3].rowFontColor = [](const GridRow &r) {
        return r.value(4).toDouble() > r.value(3).toDouble() ? kRed : QColor();
    };
    c[4].name = QStringLiteral("DBG_ARRIVATA");
    c[4].field = QStringLiteral("ARRIVATA");
    c[4].caption = QStringLiteral("Arrivata");
    c[4].decimals = 2;
    return c;
}

std::vector<RowsetModel::Row> rows()
{
    // Values stand in column order. The four lines cover the four outcomes of the hooks: partly
    // arrived, description only, arrived in full, arrived in excess.
    return {{1, {QStringLiteral("A01"), QStringLiteral("VITI 4X20"), QStringLiteral("A"), 10.0, 4.0}},
            {2, {QStringLiteral("A01"), QStringLiteral("nota di riga"), QStringLiteral("D"), 0.0, 0.0}},
            {3, {QStringLiteral("B07"), QStringLiteral("DADI M4"), QStringLiteral("A"), 5.0, 5.0}},
            {4, {QStringLiteral("B07"), QStringLiteral("DADI M4 ZINCATI"), QStringLiteral("A"), 2.0, 3.5}}};
}

// A cell with no background reads as black, the colour of a default QBrush, so it cannot pass for
// the white expected of open lines.
QColor background(const QModelIndex &i)
{
    return i.data(Qt::BackgroundRole).value<QBrush>().color();
}

} // namespace

TEST(GridRowHooks, CellTextAndColoursFollowTheOtherFieldsOfTheRow)
{
    RowsetModel m(columns());
    m.setRows(rows());
    struct Case
    {
        int row;
        QString text;
        QColor background, text_color;
    };
    const Case cases[] = {
        {0, QStringLiteral("10,00 / 4,00"), Qt::white, {}}, // open line: the column's own colour
        {1, QString(), Qt::white, {}},                      // description line: blank
        {2, QStringLiteral("5,00 / 5,00"), kArrived, {}},   // arrived in full
        {3, QStringLiteral("2,00 / 3,50"), kArrived, kRed}, // more than ordered
    };
    for (const Case &c : cases) {
        const QModelIndex i = m.index(c.row, 3);
        EXPECT_EQ(i.data(Qt::DisplayRole).toString(), c.text) << "row " << c.row;
        EXPECT_EQ(background(i), c.background) << "row " << c.row;
        const QVariant fg = i.data(Qt::ForegroundRole);
        // Compares presence before colour: where the hook gives no colour the role must be absent
        // altogether, not filled with some default.
        EXPECT_EQ(fg.isValid(), c.text_color.isValid()) << "row " << c.row;
        if (fg.isValid()) {
            EXPECT_EQ(fg.value<QBrush>().color(), c.text_color) << "row " << c.row;
        }
        // The stored value is untouched by the display.
        EXPECT_EQ(i.data(ValueRole), rows()[size_t(c.row)].values[3]);
    }
    // Columns without hooks keep the plain text.
    EXPECT_EQ(m.index(3, 4).data(Qt::DisplayRole).toString(), QStringLiteral("3,50"));
}

TEST(GridRowHooks, GroupRowsTakeTheirTextFromTheFirstRowAndExportAsShown)
{
    RowsetModel source(columns());
    source.setRows(rows());
    DataGrid grid;
    // The grid is the model's parent, and the source is declared before the grid so that it
    // outlives both.
    auto *model = new GroupModel(source, {0}, &grid);
    grid.resize(700, 300);
    grid.setGridModel(model);
    showActive(&grid);

    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex a = model->index(0, 0), b = model->index(1, 0);
    EXPECT_EQ(a.data(Qt::DisplayRole).toString(), QStringLiteral("A01 - VITI 4X20"));
    EXPECT_EQ(b.data(Qt::DisplayRole).toString(), QStringLiteral("B07 - DADI M4"));
    EXPECT_EQ(model->groupText(b), QStringLiteral("B07 - DADI M4"));
    // Group summaries stay sums, and the data rows below get the row hooks.
    EXPECT_EQ(model->index(1, 3).data(Qt::DisplayRole).toString(), QStringLiteral("7,00"));
    // With b as parent, row 1 is the second line of B07, not the second group as in the index
    // above.
    const QModelIndex last = model->index(1, 3, b);
    EXPECT_EQ(last.data(Qt::DisplayRole).toString(), QStringLiteral("2,00 / 3,50"));
    EXPECT_EQ(background(last), kArrived);

    grid.expandAll();
    const GridExport e = grid.exportSource();
    std::vector<QString> groups;
    QStringList quantities;
    // Finds the quantity by name, so the test does not depend on its position among the exported
    // columns.
    const int qtaAt = [&] {
        for (size_t i = 0; i < e.columns.size(); ++i)
            if (e.columns[i].name == QStringLiteral("DBG_QTA"))
                return int(i);
        return -1;
    }();
    // Without this stop a missing column would go on as value(-1), which yields an empty string
    // for each row.
    ASSERT_GE(qtaAt, 0);
    for (const GridExport::Row &r : e.rows) {
        if (r.kind == GridExport::Row::Group)
            groups.push_back(r.groupText);
        else if (r.kind == GridExport::Row::Data)
            quantities << r.cells.value(qtaAt);
    }
    EXPECT_EQ(groups, (std::vector<QString>{QStringLiteral("A01 - VITI 4X20"), QStringLiteral("B07 - DADI M4")}));
    // The description line keeps its place as an empty cell, so the list has four entries for four
    // data rows.
    EXPECT_EQ(quantities, (QStringList{QStringLiteral("10,00 / 4,00"), QString(), QStringLiteral("5,00 / 5,00"),
                                       QStringLiteral("2,00 / 3,50")}));
}

TEST(GridRowHooks, RowByNameOrFieldAndOutsideTheColumns)
{
    RowsetModel m(columns());
    m.setRows(rows());
    const GridRow r(m, m.row(2).values);
    EXPECT_EQ(r.value(QStringLiteral("DESCRI")).toString(), QStringLiteral("DADI M4"));
    EXPECT_EQ(r.value(QStringLiteral("DBG_DESCRI")).toString(), QStringLiteral("DADI M4"));
    EXPECT_FALSE(r.value(QStringLiteral("NESSUNO")).isValid());
    // There are five columns, 0 to 4, so 5 is the first position past the end.
    EXPECT_FALSE(r.value(5).isValid());
    EXPECT_FALSE(r.value(-1).isValid());
}
