// The live grid over a real table in index order.

#include "platform/table/dbf.h"
#include "platform/table/osfile.h"
#include "platform/table/table.h"
#include "platform/ui/grid.h"
#include "platform/ui/table_cursor.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include <filesystem>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

TEST(LiveTableGrid, HundredThousandRecordsScrolledToTheEnd)
{
    const fs::path dir = fs::temp_directory_path() / ("vorn_livegrid_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dbf = dir / "ARTICOLI.DBF";
    constexpr int kRecords = 100000;
    {
        Table t;
        t.CreateNew(dbf);
        t.CreateField(QStringLiteral("CODICE"), 'C', 8);
        t.CreateField(QStringLiteral("PREZZO"), 'N', 10, 2);
        t.CreateExec();
        t.Open(dbf, {}, {true, false, false, {}});
        for (int i = 1; i <= kRecords; ++i) {
            t.AppendBlank();
            // Codes in an order other than the records'.
            t.ReplaceString("CODICE", QStringLiteral("A%1").arg((i * 7919) % kRecords, 6, 10, QLatin1Char('0')));
            t.ReplaceDouble("PREZZO", i / 100.0);
        }
        t.Commit();
        t.Index(dir / "ARTICOLI.NTX", QStringLiteral("CODICE"));
        t.Close();
    }
    Table t;
    t.Open(dbf, {dir / "ARTICOLI.NTX"});
    t.SetOrder(1);
    t.GoTop();
    TableCursor cursor(t);
    std::vector<GridColumn> cols(2);
    cols[0].name = QStringLiteral("DBG_LISCODICE");
    cols[0].field = QStringLiteral("CODICE");
    cols[0].caption = QStringLiteral("Codice");
    cols[1].name = QStringLiteral("DBG_LISPREZZO");
    cols[1].field = QStringLiteral("PREZZO");
    cols[1].caption = QStringLiteral("Prezzo");
    cols[1].type = 'N';
    cols[1].decimals = 2;
    BrowseModel model(cursor, cols);
    DataGrid grid(nullptr, QStringLiteral("DBG_LIS"));
    grid.resize(500, 400);
    grid.setGridModel(&model);
    showActive(&grid);
    grid.setCurrentIndex(model.index(0, 0));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("A000000"));

    press(&grid, Qt::Key_End, Qt::ControlModifier);
    pump(5);
    const QModelIndex last = grid.currentIndex();
    ASSERT_TRUE(last.isValid());
    EXPECT_EQ(last.data().toString(), QStringLiteral("A099999"));
    // The table's current record follows the grid.
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A099999"));
    EXPECT_LT(model.recordsRead(), 3000u);

    press(&grid, Qt::Key_Up);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A099998"));
    t.Close();
    fs::remove_all(dir);
}

// Deleted records hidden: Ctrl+End, Ctrl+Home, a scroll-bar jump and a
// typed position place the window by the index's key positions, reading a
// few screenfuls of records, never walking the table; the rows shown are
// the shown records in key order.
TEST(LiveTableGrid, HiddenDeletedRecordsNeverForceAWalk)
{
    const fs::path dir = fs::temp_directory_path() / ("vorn_livegrid_del_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dbf = dir / "ORDCLI.DBF";
    constexpr int kRecords = 100000;
    {
        Table t;
        t.CreateNew(dbf);
        t.CreateField(QStringLiteral("NUMERO"), 'N', 6);
        t.CreateExec();
        t.Open(dbf, {}, {true, false, false, {}});
        for (int i = 1; i <= kRecords; ++i) {
            t.AppendBlank();
            t.ReplaceDouble("NUMERO", (i * 7919) % kRecords + 1);
            if (i % 7 == 0)
                t.Delete();
        }
        t.Commit();
        t.Index(dir / "ORDCLI1.NTX", QStringLiteral("STR(NUMERO,6)"));
        t.Close();
    }
    Table t;
    t.Open(dbf, {dir / "ORDCLI1.NTX"});
    ASSERT_TRUE(t.DeletedHidden());
    t.SetOrder(1);
    t.GoTop();
    TableCursor cursor(t);
    std::vector<GridColumn> cols(1);
    cols[0].name = QStringLiteral("DBG_LISNUMERO");
    cols[0].field = QStringLiteral("NUMERO");
    cols[0].type = 'N';
    cols[0].seekKey = QStringLiteral("01+STR(°,6)");
    BrowseModel model(cursor, cols);
    DataGrid grid(nullptr, QStringLiteral("DBG_LIS"));
    grid.resize(500, 400);
    grid.setGridModel(&model);
    showActive(&grid);
    grid.setCurrentIndex(model.index(0, 0));
    pump(5);
    auto numero = [&](int row) { return model.index(row, 0).data().toString().toInt(); };
    // Number n is record i with i x 7919 = n - 1 (mod 100000), 17679 being
    // the inverse of 7919; record 100000 holds number 1.
    auto shown = [](int n) {
        int64_t i = int64_t(n - 1) * 17679 % kRecords;
        if (i == 0)
            i = kRecords;
        return i % 7 != 0;
    };
    // Rows around the current one ascend over the shown numbers only.
    auto contiguous = [&](int row) {
        for (int r = std::max(0, row - 20); r < std::min(model.rowCount() - 1, row + 20); ++r) {
            const int a = numero(r), b = numero(r + 1);
            if (b <= a)
                return false;
            for (int n = a + 1; n < b; ++n)
                if (shown(n))
                    return false;
        }
        return true;
    };
    // At most a few screenfuls of the table's records per action.
    constexpr uint64_t kMost = 1000;
    auto reads = [&](const std::function<void()> &action) {
        const uint64_t before = t.File().recordsRead();
        action();
        pump(5);
        return t.File().recordsRead() - before;
    };

    EXPECT_LT(reads([&] { press(&grid, Qt::Key_End, Qt::ControlModifier); }), kMost);
    int last = 99999;
    while (!shown(last + 1))
        --last;
    EXPECT_EQ(grid.currentIndex().data().toString().toInt(), last + 1);
    EXPECT_EQ(t.GetInteger("NUMERO"), last + 1);
    EXPECT_TRUE(contiguous(grid.currentIndex().row()));

    EXPECT_LT(reads([&] { press(&grid, Qt::Key_Home, Qt::ControlModifier); }), kMost);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(numero(0), shown(1) ? 1 : 2);
    EXPECT_TRUE(contiguous(0));

    EXPECT_LT(reads([&] {
                  QScrollBar *bar = grid.verticalScrollBar();
                  bar->setValue(bar->maximum() / 2);
              }),
              kMost);
    const QModelIndex middle = grid.indexAt(QPoint(5, 40));
    ASSERT_TRUE(middle.isValid());
    EXPECT_GT(numero(middle.row()), 40000);
    EXPECT_LT(numero(middle.row()), 60000);
    EXPECT_TRUE(contiguous(middle.row()));

    // Up from the estimate to the top: the numbering ends exact at row 0.
    EXPECT_LT(reads([&] { press(&grid, Qt::Key_Home, Qt::ControlModifier); }), kMost);
    EXPECT_EQ(numero(0), shown(1) ? 1 : 2);

    // A number typed while the window lies far from the current row: the
    // rows around the record found are read, not those of the old row.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    grid.viewport()->repaint();
    pump(5);
    ASSERT_EQ(grid.currentIndex().row(), 0);
    int sought = 70001;
    while (!shown(sought))
        ++sought;
    EXPECT_LT(reads([&] {
                  ASSERT_TRUE(grid.openInputBox(DataGrid::InputMode::Seek, QString::number(sought), -1));
                  press(grid.inputBox(), Qt::Key_Return);
              }),
              uint64_t(3 * BrowseModel::kStep));
    EXPECT_EQ(t.GetInteger("NUMERO"), sought);
    EXPECT_EQ(grid.currentIndex().data().toString().toInt(), sought);
    EXPECT_TRUE(contiguous(grid.currentIndex().row()));
    t.Close();
    fs::remove_all(dir);
}

namespace {

// Reads of the index file through the file layer: its header (the first
// page, at offset 0) and its other pages. The index is the only file read
// a whole page at offset 0.
struct IndexReads
{
    uint64_t headers = 0;
    uint64_t pages = 0;
};
IndexReads gridIndexReads;
int gridIndexFd = -1;

void countGridIndexReads(const FileCall &c)
{
    if (c.kind != FileCall::Read)
        return;
    if (c.offset == 0 && c.len == 1024) {
        gridIndexFd = c.fd;
        ++gridIndexReads.headers;
    } else if (c.fd == gridIndexFd) {
        ++gridIndexReads.pages;
    }
}

IndexReads indexReadsOf(const std::function<void()> &action)
{
    gridIndexReads = {};
    setFileCallHook(countGridIndexReads);
    action();
    setFileCallHook(nullptr);
    return gridIndexReads;
}

// Another workstation: a child process that gives record recno the code.
bool recodeElsewhere(const fs::path &dbf, const fs::path &ntx, uint32_t recno, const QString &code)
{
    const pid_t kid = ::fork();
    if (kid == 0) {
        int rc = 1;
        try {
            Table w;
            w.Open(dbf, {ntx});
            w.Go(recno);
            if (w.Rlock()) {
                w.Replace("CODICE", R_CHAR, code);
                w.Unlock(0);
                rc = 0;
            }
        } catch (...) {
            rc = 2;
        }
        ::_exit(rc);
    }
    int status = 0;
    return kid > 0 && ::waitpid(kid, &status, 0) == kid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// A page fetch is one run of moves: the index header is compared at its
// first move, not at each of the rows it reads, and a commit another
// workstation made before the fetch is in the rows it brings.
TEST(LiveTableGrid, APageFetchComparesTheIndexHeaderOnceAndSeesEarlierCommits)
{
    const fs::path dir = fs::temp_directory_path() / ("vorn_livegrid_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dbf = dir / "ARTICOLI.DBF", ntx = dir / "ARTCOD.NTX";
    constexpr int kRecords = 400;
    {
        Table t;
        t.CreateNew(dbf);
        t.CreateField(QStringLiteral("CODICE"), 'C', 8);
        t.CreateExec();
        t.Open(dbf, {}, {true, false, false, {}});
        for (int i = 1; i <= kRecords; ++i) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')));
        }
        t.Commit();
        t.Index(ntx, QStringLiteral("CODICE"));
        t.Close();
    }
    Table t;
    t.Open(dbf, {ntx});
    t.SetOrder(1);
    t.GoTop();
    TableCursor cursor(t);
    std::vector<GridColumn> cols(1);
    cols[0].name = QStringLiteral("DBG_LISCODICE");
    cols[0].field = QStringLiteral("CODICE");
    BrowseModel model(cursor, cols);
    const auto code = [&](int row) { return model.index(row, 0).data().toString(); };
    ASSERT_EQ(code(0), QStringLiteral("C001"));

    // Record 350 moves in right after C100, past the rows read so far.
    ASSERT_TRUE(recodeElsewhere(dbf, ntx, 350, QStringLiteral("C100A")));
    const uint64_t before = model.recordsRead();
    QString at120;
    const IndexReads fetch = indexReadsOf([&] { at120 = code(120); });
    const uint64_t rows = model.recordsRead() - before;
    EXPECT_EQ(code(99), QStringLiteral("C100"));
    EXPECT_EQ(code(100), QStringLiteral("C100A"));
    EXPECT_EQ(code(101), QStringLiteral("C101"));
    EXPECT_EQ(at120, QStringLiteral("C120"));
    ASSERT_GT(rows, 80u);
    // Compared at the first move (read again under the index lock when it
    // changed), then only with a page that comes from disk.
    EXPECT_LE(fetch.headers, 2 + fetch.pages);
    EXPECT_LT(fetch.pages, 5u);

    // Single moves between fetches keep the compare at every move.
    ASSERT_TRUE(recodeElsewhere(dbf, ntx, 2, QStringLiteral("ZZZ")));
    t.Go(1);
    EXPECT_GE(indexReadsOf([&] { t.Skip(1); }).headers, 1u);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("C003"));
    t.Close();
    fs::remove_all(dir);
}
