// A seek far from the top of a live table: the grid's current row and the
// table's record stay the same record whatever the view does next.

#include "platform/table/table.h"
#include "platform/ui/grid.h"
#include "platform/ui/table_cursor.h"
#include "support/ui_helpers.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

constexpr int kCustomers = 5000;

QString nameOf(int i)
{
    return QStringLiteral("CLIENTE %1").arg(i, 5, 10, QLatin1Char('0'));
}

// Counts the steps the model takes through the table.
struct CountingCursor : TableCursor
{
    using TableCursor::TableCursor;
    bool skip(int n) override
    {
        ++skips;
        return TableCursor::skip(n);
    }
    uint64_t skips = 0;
};

struct FarSeek : ::testing::Test
{
    static inline fs::path dir;

    static void SetUpTestSuite()
    {
        dir = fs::temp_directory_path() / ("vorn_farseek_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Table t;
        t.CreateNew(dir / "CLIENTI.DBF");
        t.CreateField(QStringLiteral("RAG_SOC"), 'C', 30);
        t.CreateField(QStringLiteral("PARI"), 'N', 1);
        t.CreateExec();
        t.Open(dir / "CLIENTI.DBF", {}, {true, false, false, {}});
        for (int i = 0; i < kCustomers; ++i) {
            // Records in an order other than the names'.
            const int n = (i * 7919) % kCustomers;
            t.AppendBlank();
            t.ReplaceString("RAG_SOC", nameOf(n));
            t.ReplaceDouble("PARI", n % 2 == 0 ? 1 : 0);
        }
        t.Commit();
        t.Index(dir / "CLIENTI.NTX", QStringLiteral("UPPER(RAG_SOC)"));
        t.Close();
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    Table table;
    std::unique_ptr<CountingCursor> cursor;
    std::unique_ptr<BrowseModel> model;
    std::unique_ptr<DataGrid> grid;

    void open(const QString &filter = {}, const fs::path &at = dir, bool showDeleted = false)
    {
        table.Open(at / "CLIENTI.DBF", {at / "CLIENTI.NTX"});
        table.SetOrder(1);
        table.SetDeleted(!showDeleted);
        if (!filter.isEmpty()) {
            ASSERT_TRUE(table.Query(filter));
        }
        table.GoTop();
        cursor = std::make_unique<CountingCursor>(table);
        std::vector<GridColumn> cols(1);
        cols[0].name = QStringLiteral("DBG_LISRAG_SOC");
        cols[0].field = QStringLiteral("RAG_SOC");
        cols[0].caption = QStringLiteral("Ragione sociale");
        cols[0].tag = 1;
        cols[0].seekKey = QStringLiteral("01+UPPER(\"°\")");
        model = std::make_unique<BrowseModel>(*cursor, cols);
        grid = std::make_unique<DataGrid>(nullptr, QStringLiteral("DBG_LIS"));
        grid->resize(400, 300);
        grid->setGridModel(model.get());
        showActive(grid.get());
        grid->setCurrentIndex(model->index(0, 0));
        focusOn(grid.get());
    }
    // A copy of the table in its own folder (the other tests keep the table as made).
    fs::path copyTable(const char *name)
    {
        const fs::path copy = dir / name;
        fs::create_directories(copy);
        for (const char *f : {"CLIENTI.DBF", "CLIENTI.NTX"})
            fs::copy_file(dir / f, copy / f, fs::copy_options::overwrite_existing);
        return copy;
    }
    void TearDown() override
    {
        grid.reset();
        model.reset();
        cursor.reset();
        table.Close();
    }
    void seek(const QString &text)
    {
        focusOn(grid.get());
        type(nullptr, text);
        press(grid->inputBox(), Qt::Key_Return);
        pump(5);
    }
    void scrollTo(int value)
    {
        QScrollBar *bar = grid->verticalScrollBar();
        bar->setValue(value < 0 ? bar->maximum() : value);
        pump(5);
    }
    // The highlighted row, the record the table is on and the record
    // behind the row are one and the same.
    void expectCurrent(const QString &name, const char *step)
    {
        SCOPED_TRACE(step);
        const QModelIndex i = grid->currentIndex();
        ASSERT_TRUE(i.isValid());
        EXPECT_EQ(i.data().toString(), name);
        EXPECT_EQ(table.GetTrimString("RAG_SOC"), name);
        EXPECT_EQ(model->recNoAt(i), table.RecNo());
    }
};

} // namespace

TEST_F(FarSeek, TheSoughtRecordStaysCurrentWhileTheViewScrollsAround)
{
    struct Case
    {
        const char *typed;
        int sought;
    };
    // Far from the top, in the middle, near the end, the last one.
    const Case cases[] = {
        {"cliente 02500", 2500}, {"cliente 04998", 4998}, {"cliente 04999", 4999}, {"cliente 00010", 10}};
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        seek(QString::fromLatin1(c.typed));
        const uint64_t read = model->recordsRead();
        expectCurrent(nameOf(c.sought), "after the seek");
        EXPECT_EQ(grid->currentIndex().row(), c.sought);
        scrollTo(0);
        expectCurrent(nameOf(c.sought), "scrolled to the top");
        scrollTo(-1);
        expectCurrent(nameOf(c.sought), "scrolled to the end");
        scrollTo(kCustomers / 3);
        expectCurrent(nameOf(c.sought), "scrolled to a third");
        grid->scrollTo(grid->currentIndex());
        pump(5);
        expectCurrent(nameOf(c.sought), "back on the current row");
        EXPECT_EQ(grid->indexAt(grid->visualRect(grid->currentIndex()).center()).data().toString(), nameOf(c.sought));
        press(grid.get(), Qt::Key_Down);
        if (c.sought + 1 < kCustomers)
            expectCurrent(nameOf(c.sought + 1), "one row down");
        press(grid.get(), Qt::Key_Up);
        // Each move reads a window of rows, never the whole table.
        EXPECT_LT(model->recordsRead() - read, uint64_t(kCustomers / 4));
    }
}

TEST_F(FarSeek, CtrlHomeAndCtrlEndAfterAFarSeekReachTheEnds)
{
    open();
    seek(QStringLiteral("cliente 03000"));
    expectCurrent(nameOf(3000), "after the seek");
    press(grid.get(), Qt::Key_Home, Qt::ControlModifier);
    pump(5);
    expectCurrent(nameOf(0), "Ctrl+Home");
    press(grid.get(), Qt::Key_Down);
    expectCurrent(nameOf(1), "one row down");

    seek(QStringLiteral("cliente 03000"));
    const uint64_t read = model->recordsRead();
    press(grid.get(), Qt::Key_End, Qt::ControlModifier);
    pump(5);
    expectCurrent(nameOf(kCustomers - 1), "Ctrl+End");
    press(grid.get(), Qt::Key_Up);
    expectCurrent(nameOf(kCustomers - 2), "one row up");
    EXPECT_LT(model->recordsRead() - read, uint64_t(kCustomers / 4));
}

TEST_F(FarSeek, FilteredTableKeepsTheSoughtRecordCurrent)
{
    // Half the records pass: the table's record count overstates the rows.
    open(QStringLiteral("PARI = 1"));
    seek(QStringLiteral("cliente 04600"));
    expectCurrent(nameOf(4600), "after the seek");
    EXPECT_EQ(grid->currentIndex().row(), 2300);
    scrollTo(0);
    expectCurrent(nameOf(4600), "scrolled to the top");
    scrollTo(-1);
    scrollTo(-1); // the count settles once the end is read
    expectCurrent(nameOf(4600), "scrolled to the end");
    EXPECT_EQ(model->rowCount(), kCustomers / 2);
    press(grid.get(), Qt::Key_End, Qt::ControlModifier);
    pump(5);
    expectCurrent(nameOf(kCustomers - 2), "Ctrl+End");
    press(grid.get(), Qt::Key_Home, Qt::ControlModifier);
    pump(5);
    expectCurrent(nameOf(0), "Ctrl+Home");
}

TEST_F(FarSeek, ARecordAppendedByAnotherTableObjectIsFoundAndCurrent)
{
    // On a copy: the other tests keep the table as made.
    const fs::path copy = dir / "copia";
    fs::create_directories(copy);
    for (const char *f : {"CLIENTI.DBF", "CLIENTI.NTX"})
        fs::copy_file(dir / f, copy / f, fs::copy_options::overwrite_existing);
    open({}, copy);
    {
        Table other;
        other.Open(copy / "CLIENTI.DBF", {copy / "CLIENTI.NTX"});
        other.AppendBlank();
        other.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE 03000A"));
        other.Commit();
        other.Unlock(0);
        other.Close();
    }
    seek(QStringLiteral("cliente 03000a"));
    expectCurrent(QStringLiteral("CLIENTE 03000A"), "after the seek");
    EXPECT_EQ(grid->currentIndex().row(), 3001);
    scrollTo(0);
    expectCurrent(QStringLiteral("CLIENTE 03000A"), "scrolled to the top");
    press(grid.get(), Qt::Key_Up);
    expectCurrent(nameOf(3000), "one row up");
    press(grid.get(), Qt::Key_End, Qt::ControlModifier);
    pump(5);
    expectCurrent(nameOf(kCustomers - 1), "Ctrl+End");
}

TEST_F(FarSeek, DeletedRecordsAboveTheSoughtOneNeverForceAWalk)
{
    // Ten records deleted above the one sought: its key's position is ten
    // rows too high while deleted records are hidden. The rows stay
    // numbered by the keys (a jump to the top or the end reads no records
    // in between); the rows read from the top are exact.
    const fs::path copy = copyTable("cancellati");
    {
        Table t;
        t.Open(copy / "CLIENTI.DBF", {copy / "CLIENTI.NTX"});
        t.SetOrder(1);
        for (int i = 100; i < 110; ++i) {
            ASSERT_TRUE(t.Seek(nameOf(i)));
            t.Delete();
        }
        t.Close();
    }
    struct Case
    {
        bool showDeleted;
        int rowAfterSeek, rowAtTop; // the sought record's row
        int count;                  // rows once the top and the end are met
        const char *row110;         // what row 110 shows
    };
    const Case cases[] = {
        {false, 2500, 2500, kCustomers, "CLIENTE 00120"},
        {true, 2500, 2500, kCustomers, "CLIENTE 00110"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.showDeleted ? "deleted records shown" : "deleted records hidden");
        open({}, copy, c.showDeleted);
        seek(QStringLiteral("cliente 02500"));
        expectCurrent(nameOf(2500), "after the seek");
        EXPECT_EQ(grid->currentIndex().row(), c.rowAfterSeek);
        const uint64_t read = model->recordsRead();
        scrollTo(0);
        expectCurrent(nameOf(2500), "scrolled to the top");
        EXPECT_EQ(grid->currentIndex().row(), c.rowAtTop);
        EXPECT_EQ(model->index(0, 0).data().toString(), nameOf(0));
        EXPECT_EQ(model->index(110, 0).data().toString(), QString::fromLatin1(c.row110));
        scrollTo(-1);
        scrollTo(-1); // the count settles once the end is read
        expectCurrent(nameOf(2500), "scrolled to the end");
        EXPECT_EQ(model->rowCount(), c.count);
        scrollTo(kCustomers / 3);
        expectCurrent(nameOf(2500), "scrolled to a third");
        grid->scrollTo(grid->currentIndex());
        pump(5);
        EXPECT_EQ(grid->indexAt(grid->visualRect(grid->currentIndex()).center()).data().toString(), nameOf(2500));
        press(grid.get(), Qt::Key_Down);
        expectCurrent(nameOf(2501), "one row down");
        press(grid.get(), Qt::Key_Up);
        expectCurrent(nameOf(2500), "one row up");
        EXPECT_LT(model->recordsRead() - read, uint64_t(kCustomers / 4));

        // Ctrl+Home straight after a seek: the first record, then the next.
        seek(QStringLiteral("cliente 03000"));
        expectCurrent(nameOf(3000), "after the second seek");
        press(grid.get(), Qt::Key_Home, Qt::ControlModifier);
        pump(5);
        expectCurrent(nameOf(0), "Ctrl+Home");
        press(grid.get(), Qt::Key_Down);
        expectCurrent(nameOf(1), "one row down from the top");
        TearDown();
    }
}

TEST_F(FarSeek, ASeekReadsOnlyTheRowsAroundTheRecordFound)
{
    open();
    // Forms paint their lists with their own delegates.
    grid->setItemDelegate(new QStyledItemDelegate(grid.get()));
    struct Case
    {
        const char *code;
        int sought;
    };
    const Case cases[] = {{"CLIENTE 04000", 4000}, {"CLIENTE 01000", 1000}, {"CLIENTE 04999", 4999}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const uint64_t read = model->recordsRead();
        const uint64_t skips = cursor->skips;
        // The whole code at once, as a paste would bring it.
        ASSERT_TRUE(grid->openInputBox(DataGrid::InputMode::Seek, QString::fromLatin1(c.code)));
        press(grid->inputBox(), Qt::Key_Return);
        pump(5);
        expectCurrent(nameOf(c.sought), "after the seek");
        EXPECT_EQ(grid->currentIndex().row(), c.sought);
        // The row comes from the index: no walk to the top.
        EXPECT_LT(model->recordsRead() - read, uint64_t(4 * BrowseModel::kStep));
        EXPECT_LT(cursor->skips - skips, uint64_t(4 * BrowseModel::kStep));
    }
}
