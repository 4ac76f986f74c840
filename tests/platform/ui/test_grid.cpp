/*
 * Tests the data grid over three kinds of model: a live one that reads through a record cursor,
 * rows held in memory that can be edited, and groups laid over those rows. FakeCursor plays the
 * table and counts its moves, so the live tests can check both that grid and table stand on the
 * same record and how much work that took. The layout tests save a grid to an INI file in the
 * temporary folder and load it, or a file written by hand, into a fresh grid. Cursor, model and
 * grid are declared in that order, so that the grid is destroyed first and the cursor last.
 */
#include "platform/ini/ini_file.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"
#include "support/ui_helpers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

// An index order over n records: record numbers in a shuffled but fixed
// order, every seventh record deleted and hidden.
class FakeCursor : public RecordCursor
{
public:
    explicit FakeCursor(uint32_t n) : m_total(n)
    {
        for (uint32_t i = 0; i < n; ++i) {
            // 7919 is prime, so the products run through each record number once as long as n is
            // no multiple of it. With n = 500, i = 0 gives record 1, i = 1 gives 420, hidden as a
            // multiple of 7, and i = 2 gives 339, so the order starts 1, 339. The product fits 32
            // bits up to an n of about 542,000, and with n = 0 the loop never reaches the
            // division.
            const uint32_t rec = (i * 7919u) % n + 1;
            if (rec % 7 != 0)
                m_order.push_back(rec);
        }
    }
    void goTop() override { m_pos = m_order.empty() ? npos() : 0; }
    void goBottom() override { m_pos = m_order.empty() ? npos() : m_order.size() - 1; }
    // Moves one record per call: back for a negative n, forward for any other, whatever its size.
    // Going back from the first record fails and stays there; going forward from the last one
    // fails and leaves the cursor at the end. From the end no skip leads back, so goTop, goBottom
    // or go must place it again. Failed calls count as moves too.
    bool skip(int n) override
    {
        ++moves;
        // Must come first: npos() is the largest size_t, and adding 1 to it below would wrap round
        // to 0.
        if (m_pos == npos())
            return false;
        if (n < 0) {
            if (m_pos == 0)
                return false;
            --m_pos;
            return true;
        }
        if (m_pos + 1 >= m_order.size()) {
            m_pos = npos();
            return false;
        }
        ++m_pos;
        return true;
    }
    void go(uint32_t recno) override
    {
        for (size_t i = 0; i < m_order.size(); ++i)
            if (m_order[i] == recno) {
                m_pos = i;
                return;
            }
        // A record that is hidden or does not exist leaves the cursor at the end, not where it
        // was.
        m_pos = npos();
    }
    // At the end this is one past the last record, for example 501 for 500 records, a number no
    // row has.
    uint32_t recNo() const override { return m_pos == npos() ? m_total + 1 : m_order[m_pos]; }
    bool atEnd() const override { return m_pos == npos(); }
    // Counts the hidden records as well, so it is higher than the real number of rows: 500 against
    // 429 for 500 records. The model has to correct it once it knows better.
    uint32_t rowEstimate() override { return m_total; }
    QVariant value(const QString &field) const override
    {
        // Both values follow from the record number, so a cell shows which record it came from:
        // record 339 gives C000339 and, for any other field, 3.39.
        if (field == QLatin1String("CODICE"))
            return QStringLiteral("C%1").arg(recNo(), 6, 10, QLatin1Char('0'));
        return double(recNo()) / 100.0;
    }
    const std::vector<uint32_t> &order() const { return m_order; }
    uint64_t moves = 0;

private:
    static size_t npos() { return size_t(-1); }
    uint32_t m_total;
    std::vector<uint32_t> m_order;
    size_t m_pos = npos();
};

std::vector<GridColumn> twoColumns()
{
    GridColumn a;
    a.name = QStringLiteral("DBG_LISCODICE");
    a.field = QStringLiteral("CODICE");
    a.caption = QStringLiteral("Codice");
    GridColumn b;
    b.name = QStringLiteral("DBG_LISPREZZO");
    b.field = QStringLiteral("PREZZO");
    b.caption = QStringLiteral("Prezzo");
    b.type = 'N';
    b.decimals = 2;
    b.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {a, b};
}

} // namespace

TEST(LiveGrid, ScrollsToTheEndOfALargeTableWithoutLoadingIt)
{
    FakeCursor cursor(100000);
    BrowseModel model(cursor, twoColumns());
    DataGrid grid(nullptr, QStringLiteral("DBG_LIS"));
    grid.resize(500, 400);
    grid.setGridModel(&model);
    uint32_t followed = 0;
    grid.onRecordChanged = [&](uint32_t r) { followed = r; };
    showActive(&grid);
    grid.setCurrentIndex(model.index(0, 0));
    // Making a row current in the grid must move the table's cursor to that record as well.
    EXPECT_EQ(cursor.recNo(), cursor.order().front());

    press(&grid, Qt::Key_End, Qt::ControlModifier);
    pump(5); // the exact row count reaches the view
    // The first Ctrl+End may go by a row count that is only an estimate; the second goes by the
    // exact one.
    press(&grid, Qt::Key_End, Qt::ControlModifier);
    pump(5);
    const QModelIndex cur = grid.currentIndex();
    ASSERT_TRUE(cur.isValid());
    // Rows are numbered from the top: the end is reached by one pass of
    // skips that reads no fields, and the count is then exact.
    EXPECT_EQ(cur.row(), model.rowCount() - 1);
    EXPECT_EQ(model.rowCount(), int(cursor.order().size()));
    EXPECT_EQ(model.recNoAt(cur), cursor.order().back());
    // The table follows the grid.
    EXPECT_EQ(cursor.recNo(), cursor.order().back());
    EXPECT_EQ(followed, cursor.order().back());
    // Of 100,000 records 85,715 are visible, so fewer than 3,000 read means that the table was not
    // loaded.
    EXPECT_LT(model.recordsRead(), 3000u);
    // Allows one full pass over the visible records and 5,000 moves more for painting and
    // positioning; a second pass would break the limit.
    EXPECT_LT(cursor.moves, cursor.order().size() + 5000u);

    // Paging back up from the end reads only the rows shown.
    const uint64_t before = model.recordsRead();
    for (int i = 0; i < 5; ++i)
        press(&grid, Qt::Key_PageUp);
    const QModelIndex up = grid.currentIndex();
    const int fromEnd = model.rowCount() - 1 - up.row();
    // Makes sure the five pages really moved, or the comparison below would prove little.
    ASSERT_GT(fromEnd, 20);
    // Counts back from the last row: 30 rows up would be entry 85,715 - 1 - 30 = 85,684 of the
    // order.
    const uint32_t expected = cursor.order()[cursor.order().size() - 1 - size_t(fromEnd)];
    EXPECT_EQ(model.recNoAt(up), expected);
    EXPECT_EQ(cursor.recNo(), expected);
    EXPECT_LT(model.recordsRead() - before, 400u);
    EXPECT_EQ(model.index(up.row(), 0).data().toString(), QStringLiteral("C%1").arg(expected, 6, 10, QLatin1Char('0')));
}

TEST(LiveGrid, OpensOnTheTablesCurrentRecord)
{
    FakeCursor cursor(500);
    cursor.goTop();
    for (int i = 0; i < 120; ++i)
        cursor.skip(1);
    const uint32_t rec = cursor.recNo();
    BrowseModel model(cursor, twoColumns());
    // Rows count from 0, so 120 skips from the top stand on row 120.
    EXPECT_EQ(model.rowOfCurrent(), 120);
    EXPECT_EQ(model.recNoAt(model.index(120, 0)), rec);
    // Finding the row means moving the cursor, so the model has to put it back on the record it
    // started from.
    EXPECT_EQ(cursor.recNo(), rec);
}

TEST(LiveGrid, EmptyTable)
{
    FakeCursor cursor(0);
    BrowseModel model(cursor, twoColumns());
    DataGrid grid;
    grid.setGridModel(&model);
    pump();
    EXPECT_EQ(model.rowCount(), 0);
    // An empty model gives an invalid index, and that reads as record 0, which no record has since
    // they are numbered from 1.
    EXPECT_EQ(model.recNoAt(model.index(0, 0)), 0u);
}

namespace {
std::vector<RowsetModel::Row> sampleRows()
{
    // The record number comes first, then one value per column in the order of threeColumns().
    return {{1, {QStringLiteral("NORD"), QStringLiteral("A1"), 10.0}},
            {2, {QStringLiteral("SUD"), QStringLiteral("B2"), 5.5}},
            {3, {QStringLiteral("NORD"), QStringLiteral("C3"), 2.25}}};
}
std::vector<GridColumn> threeColumns()
{
    std::vector<GridColumn> c(3);
    c[0].name = QStringLiteral("DBG_RZONA");
    c[0].caption = QStringLiteral("Zona");
    c[1].name = QStringLiteral("DBG_RCODICE");
    c[1].caption = QStringLiteral("Codice");
    c[1].upperCase = true;
    // The band is a position in the list given to setBands, counted from 0.
    c[1].band = 1;
    c[2].name = QStringLiteral("DBG_RIMPORTO");
    c[2].caption = QStringLiteral("Importo");
    c[2].type = 'N';
    c[2].decimals = 2;
    c[2].band = 1;
    c[2].groupSummary = Summary::Sum;
    c[2].footerSummary = Summary::Sum;
    return c;
}
} // namespace

TEST(RowsetGrid, EditRejectedByValidationKeepsTheCell)
{
    RowsetModel model(threeColumns());
    model.setRows(sampleRows());
    std::vector<std::pair<int, double>> written;
    // Refuses negative amounts in the third column and lets any other value through.
    model.onValidate = [](int, int col, QVariant &v) { return col != 2 || v.toDouble() >= 0; };
    // Notes the record number and not the row, since that is what a table would be written by.
    model.writeBack = [&](const RowsetModel::Row &r, int col, const QVariant &v) {
        if (col == 2)
            written.emplace_back(int(r.recno), v.toDouble());
        return true;
    };
    DataGrid grid;
    grid.setGridModel(&model);
    showActive(&grid);
    auto editCell = [&](int row, const QString &text) {
        const QModelIndex i = model.index(row, 2);
        grid.setCurrentIndex(i);
        grid.edit(i);
        // The editor is looked up through the focus, so the events that open it have to run first.
        pump();
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return;
        // The old amount is still in the editor; selecting it makes the typed text replace it.
        editor->selectAll();
        type(editor, text);
        press(editor, Qt::Key_Return);
        pump();
    };
    editCell(1, QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(model.row(1).values[2].toDouble(), 5.5);
    // Validation comes before the write, so a refused value reaches neither the row nor writeBack.
    EXPECT_TRUE(written.empty());
    editCell(1, QStringLiteral("7,25"));
    EXPECT_DOUBLE_EQ(model.row(1).values[2].toDouble(), 7.25);
    ASSERT_EQ(written.size(), 1u);
    // Row 1 holds record 2, and 7,25 typed with a decimal comma arrives as the number 7.25.
    EXPECT_EQ(written[0], std::make_pair(2, 7.25));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("7,25"));

    // Upper-case columns store upper case; read-only columns refuse editing.
    model.setData(model.index(0, 1), QStringLiteral("zz9"), Qt::EditRole);
    // Set on the model without an editor, so the upper case comes from the model and not from what
    // the user types into.
    EXPECT_EQ(model.row(0).values[1].toString(), QStringLiteral("ZZ9"));
    // The column is changed after the grid took the model, so flags() has to read the setting
    // anew.
    model.columns()[0].readOnly = true;
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(GroupedGrid, GroupsSummariesExportAndCopy)
{
    RowsetModel rows(threeColumns());
    rows.setRows(sampleRows());
    GroupModel model(rows, {0});
    DataGrid grid;
    grid.setBands({{QStringLiteral(""), false, true}, {QStringLiteral(" Dati"), false, true}});
    grid.setGridModel(&model);
    // The zone already stands in the group lines, so its own column is hidden; the export and the
    // copy below leave it out.
    grid.setColumnVisible(0, false);

    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex nord = model.index(0, 0);
    EXPECT_EQ(model.groupText(nord), QStringLiteral("Zona : NORD"));
    EXPECT_EQ(model.rowCount(nord), 2);
    // 10.00 + 2.25 for the two NORD rows; the footer adds the 5.50 of SUD and gives 17.75.
    EXPECT_DOUBLE_EQ(model.groupSummary(nord, 2).toDouble(), 12.25);
    EXPECT_DOUBLE_EQ(model.footerValue(2).toDouble(), 17.75);
    // The second row of NORD is record 3, although record 2 of the other group lies between them
    // in the source.
    EXPECT_EQ(model.recNoAt(model.index(1, 0, nord)), 3u);

    const GridExport x = grid.exportSource();
    ASSERT_EQ(x.columns.size(), 2u);
    // The first band has just the hidden zone column, so it drops out and one band over two
    // columns is left.
    ASSERT_EQ(x.bands.size(), 1u);
    EXPECT_EQ(x.bands[0].caption, QStringLiteral(" Dati"));
    EXPECT_EQ(x.bands[0].columnCount, 2);
    ASSERT_EQ(x.rows.size(), 6u); // two groups, three rows, the footer
    EXPECT_EQ(x.rows[0].kind, GridExport::Row::Group);
    EXPECT_EQ(x.rows[0].groupText, QStringLiteral("Zona : NORD"));
    // A group line has a cell for each exported column, empty where the column has no group sum.
    EXPECT_EQ(x.rows[0].cells, (QStringList{QStringLiteral(""), QStringLiteral("12,25")}));
    EXPECT_EQ(x.rows[1].level, 1);
    // The rows run NORD, A1, C3, SUD, B2, footer, so the footer is row 5.
    EXPECT_EQ(x.rows[5].kind, GridExport::Row::Footer);
    EXPECT_EQ(x.rows[5].cells.last(), QStringLiteral("17,75"));

    const QString text = grid.copyAllRows();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Codice\tImporto\r\nZona : NORD\r\nA1\t10,00\r\n")));
}

TEST(GridLayout, SavedAndReadBackPerUser)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs that go on side by side from sharing a file.
    const fs::path ini = fs::temp_directory_path() / ("vorn_grid_" + std::to_string(::getpid()) + "_DBCLI.INI");
    fs::remove(ini);
    QWidget window;
    window.setGeometry(40, 50, 640, 480);
    {
        // The inner block destroys the first grid before the file is read, so what the second one
        // shows can come only from the file.
        RowsetModel model(threeColumns());
        DataGrid grid(&window);
        grid.setGridModel(&model);
        grid.moveColumn(2, 0);
        grid.header()->resizeSection(1, 222);
        grid.setColumnVisible(0, false);
        ASSERT_TRUE(grid.saveLayout(ini, &window));
    }
    vorn::IniFile f(ini);
    // Each column has a section under its own name, and ColIndex is the place it was moved to, not
    // its place in the model.
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RIMPORTO"), QStringLiteral("ColIndex")), 0);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RZONA"), QStringLiteral("Visible")), 0);
    EXPECT_EQ(f.readInteger(QStringLiteral("GRIGLIA"), QStringLiteral("Width")), 640);

    QWidget other;
    RowsetModel model(threeColumns());
    DataGrid grid(&other);
    grid.setGridModel(&model);
    grid.loadLayout(ini, &other);
    // Moving column 2 to the front gives 2, 0, 1, and with column 0 hidden 2, 1 remain.
    EXPECT_EQ(grid.visibleColumnsInOrder(), (std::vector<int>{2, 1}));
    // Header sections are addressed by column number, which does not change when a column is
    // moved.
    EXPECT_EQ(grid.header()->sectionSize(1), 222);
    EXPECT_EQ(other.geometry(), QRect(40, 50, 640, 480));

    // A column that cannot be hidden stays visible whatever the file says.
    RowsetModel model2(threeColumns());
    model2.columns()[0].canHide = false;
    DataGrid grid2;
    grid2.setGridModel(&model2);
    grid2.loadLayout(ini, nullptr);
    // The file still says Visible=0 for this column, from the save above.
    EXPECT_TRUE(grid2.columnVisible(0));
    fs::remove(ini);
}

// FontPitch: 2 for a column font set to a fixed pitch, 3 to a variable
// one, 1 for a font that leaves its pitch alone.
TEST(GridLayout, FontPitchAsSetOnTheColumn)
{
    namespace fs = std::filesystem;
    const fs::path ini = fs::temp_directory_path() / ("vorn_grid_" + std::to_string(::getpid()) + "_PITCH.INI");
    RowsetModel model(threeColumns());
    QFont fissa(QStringLiteral("Courier New")), variabile(QStringLiteral("Calibri"));
    fissa.setFixedPitch(true);
    // Setting the pitch to false also marks it as set in the font, and that is what tells 3 from
    // 1. The third column has no font at all and reads 1 as well.
    variabile.setFixedPitch(false);
    model.columns()[0].font = fissa;
    model.columns()[1].font = variabile;
    DataGrid grid;
    grid.setGridModel(&model);
    ASSERT_TRUE(grid.saveLayout(ini, nullptr));
    vorn::IniFile f(ini);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RZONA"), QStringLiteral("FontPitch")), 2);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RCODICE"), QStringLiteral("FontPitch")), 3);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RIMPORTO"), QStringLiteral("FontPitch")), 1);
    fs::remove(ini);
}

// Reading a layout written by hand: ColIndex outside 0..50 is ignored and
// a position two columns claim goes to the later one in design order;
// FontPitch 1 gives the font its own pitch back, a value other than 1..3
// leaves it; a size wins over a height; without one of the four window
// values the window keeps its place.
TEST(GridLayout, ReadingRulesOfAHandWrittenFile)
{
    namespace fs = std::filesystem;
    const fs::path ini = fs::temp_directory_path() / ("vorn_grid_" + std::to_string(::getpid()) + "_READ.INI");
    {
        // Binary mode writes the line ends exactly as given, with no second carriage return on
        // Windows.
        std::ofstream out(ini, std::ios::binary);
        out << "[GRIGLIA]\r\nTop=10\r\nLeft=20\r\nWidth=300\r\n"
               "[DBG_RZONA]\r\nColIndex=51\r\nFontPitch=1\r\n"
               "[DBG_RCODICE]\r\nColIndex=0\r\nFontPitch=7\r\n"
               "[DBG_RIMPORTO]\r\nColIndex=0\r\nFontHeight=-20\r\nFontSize=9\r\n";
    }
    RowsetModel model(threeColumns());
    QFont fissa(QStringLiteral("Courier New"));
    fissa.setFixedPitch(true);
    model.columns()[0].font = fissa;
    model.columns()[1].font = fissa;
    QWidget window;
    window.setGeometry(40, 50, 640, 480);
    DataGrid grid(&window);
    grid.setGridModel(&model);
    grid.loadLayout(ini, &window);
    // 51 is out of range, so the zone gets no place of its own. The code and the amount both ask
    // for 0 and the amount wins; the other two follow in design order, which gives 2, 0, 1.
    EXPECT_EQ(grid.visibleColumnsInOrder(), (std::vector<int>{2, 0, 1}));
    // The file has no Height, so the other three window values are not applied either.
    EXPECT_EQ(window.geometry(), QRect(40, 50, 640, 480));
    const auto &c = model.columns();
    // The amount had no font in the model; it gets one from the size in the file.
    ASSERT_TRUE(c[0].font && c[1].font && c[2].font);
    // Looks at the mark and not at the pitch: what counts is that the font no longer sets a pitch
    // of its own.
    EXPECT_FALSE(c[0].font->resolveMask() & QFont::FixedPitchResolved);
    EXPECT_TRUE(c[1].font->fixedPitch());
    EXPECT_EQ(c[2].font->pointSize(), 9);
    // Saved again, the pitch given back reads 1.
    ASSERT_TRUE(grid.saveLayout(ini, nullptr));
    vorn::IniFile f(ini);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RZONA"), QStringLiteral("FontPitch")), 1);
    EXPECT_EQ(f.readInteger(QStringLiteral("DBG_RCODICE"), QStringLiteral("FontPitch")), 2);
    fs::remove(ini);
}

TEST(LiveGrid, WalkingDownToTheEndMakesTheCountExact)
{
    // A hundred of the 700 records are hidden, so the exact count must come out as 600.
    FakeCursor cursor(700);
    BrowseModel model(cursor, twoColumns());
    DataGrid grid;
    grid.resize(400, 300);
    grid.setGridModel(&model);
    showActive(&grid);
    grid.setCurrentIndex(model.index(0, 0));
    // The row count is read again at each step because it can change while paging; the limit of
    // 200 ends the loop should the grid stop moving.
    for (int i = 0; i < 200 && grid.currentIndex().row() < model.rowCount() - 1; ++i)
        press(&grid, Qt::Key_PageDown);
    pump(5);
    EXPECT_EQ(model.rowCount(), int(cursor.order().size()));
    EXPECT_EQ(model.recNoAt(model.index(model.rowCount() - 1, 0)), cursor.order().back());
}

// A button column shown in every cell: a click on the painted button makes
// its cell current and runs the column's action without an editor; a click
// on the text, or at the end of a column whose button lives only in the
// editor, does not.
TEST(RowsetGrid, AStandingCellButtonRunsItsColumnsActionOnClick)
{
    RowsetModel model(threeColumns());
    model.setRows(sampleRows());
    DataGrid grid;
    grid.setGridModel(&model);
    std::vector<std::pair<const char *, int>> azioni;
    // The action notes the current row at the moment it runs, which shows whether the click moved
    // the current cell before calling it.
    model.columns()[0].onButton = [&] { azioni.emplace_back("zona", grid.currentIndex().row()); };
    model.columns()[1].onButton = [&] { azioni.emplace_back("codice", grid.currentIndex().row()); };
    model.columns()[1].buttonShown = true;
    grid.resize(500, 200);
    showActive(&grid);
    // Starts on a cell that no click below aims at, so a new current cell must come from a click.
    grid.setCurrentIndex(model.index(0, 2));
    pump();
    const auto fine = [&](int riga, int colonna) {
        const QRect r = grid.visualRect(model.index(riga, colonna));
        // A point just inside the right edge at half height, where a standing button is painted.
        return QPoint(r.right() - 3, r.center().y());
    };

    windowClick(grid.viewport(), fine(2, 1));
    pump();
    ASSERT_EQ(azioni.size(), 1u);
    EXPECT_STREQ(azioni[0].first, "codice");
    EXPECT_EQ(azioni[0].second, 2);
    EXPECT_EQ(grid.currentIndex(), model.index(2, 1));
    EXPECT_EQ(grid.viewport()->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);

    // The text part of the cell, and the end of a cell whose button is the editor's.
    windowClick(grid.viewport(), grid.visualRect(model.index(1, 1)).topLeft() + QPoint(4, 4));
    // Column 0 has an action too, but not buttonShown, so nothing is painted there to click on.
    windowClick(grid.viewport(), fine(0, 0));
    pump();
    EXPECT_EQ(azioni.size(), 1u);
    // Such a click still does what a click on a cell does and makes it current.
    EXPECT_EQ(grid.currentIndex(), model.index(0, 0));
}
