// A date cell of the work grid typed in its editor: the cell's check reads
// the text as typed, never an ISO form, and what it accepts is stored.

#include "platform/table/table.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

// Puts dates into one cell of a work grid laid over a scratch table, then reads the table back to
// see what was stored. The text, typed in the editor or made from a date given to the model,
// passes through the validate callback, which logs it in seen and accepts, completes or refuses
// it. SetUp prepares the table and its single row before attaching the grid, and TearDown destroys
// the grid before closing the table it works on.
class WorkGridDate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's
        // directory; the removal clears leftovers of an earlier run that had the same id.
        dir = fs::temp_directory_path() / ("vorn_wgdate_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path dbf = dir / "_RIGHE.DBF";
        table.CreateNew(dbf);
        table.CreateField(QStringLiteral("NOTE"), 'C', 20);
        table.CreateField(QStringLiteral("DATAINC"), 'D', 8);
        table.CreateField(QStringLiteral("PUNTA"), 'N', 6);
        table.CreateField(QStringLiteral("ELIMINATO"), 'N', 1);
        table.CreateExec();
        table.Open(dbf, {}, {true, false, false, {}});
        table.AppendBlank();
        table.ReplaceString("NOTE", QStringLiteral("Caparra"));
        table.Commit();
        grid = std::make_unique<WorkGrid>(nullptr, QStringLiteral("DBG_ACC"));
        std::vector<GridColumn> cols(2);
        cols[0].name = QStringLiteral("DBG_ACCNOTE");
        cols[0].field = QStringLiteral("NOTE");
        cols[1].name = QStringLiteral("DBG_ACCDATAINC");
        cols[1].field = QStringLiteral("DATAINC");
        cols[1].type = 'D';
        grid->setColumns(cols);
        grid->validate = [this](uint32_t, const QString &field, QString &text) {
            // Other fields pass unlogged, so seen holds date texts only.
            if (field != u"DATAINC")
                return true;
            seen << text;
            if (text == u"1.3") {
                text = QStringLiteral("01.03.2026"); // a check may complete the text
                return true;
            }
            // The second accepted text is the blank date mask, which lets the field be emptied.
            return text == u"10.01.2026" || text == u"  .  .    ";
        };
        grid->attachTable(&table);
        grid->resize(500, 300);
        showActive(grid.get());
    }
    void TearDown() override
    {
        grid.reset();
        table.Close();
        fs::remove_all(dir);
    }
    // Types text in the date cell's editor and confirms with Enter.
    void typeDate(const QString &text)
    {
        const int c = grid->columnByName(QStringLiteral("DBG_ACCDATAINC"));
        grid->setFocus();
        grid->goToRow(0, c);
        press(grid.get(), Qt::Key_Space);
        // A fatal assertion in this helper returns only from the helper; the calling test still
        // goes on to its own checks.
        ASSERT_TRUE(grid->editorOpen());
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->clear();
        type(edit, text);
        press(edit, Qt::Key_Return);
        pump(5);
        // An editor still open would carry over into the next call. The key goes to the focus
        // widget because the first editor may be gone by now.
        if (grid->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
    QDate stored()
    {
        // Table records count from 1 and grid rows from 0, so record 1 is the row typeDate edits.
        table.Go(1);
        return table.GetDate("DATAINC");
    }

    fs::path dir;
    Table table;
    std::unique_ptr<WorkGrid> grid;
    QStringList seen;
};

} // namespace

TEST_F(WorkGridDate, TypedDateReachesTheCheckAsTypedAndIsStored)
{
    typeDate(QStringLiteral("10.01.2026"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("10.01.2026")});
    EXPECT_EQ(stored(), QDate(2026, 1, 10));

    // The check's completed text is what is stored.
    typeDate(QStringLiteral("1.3"));
    // seen logs the text before the check completes it, hence "1.3" here but 1 March 2026 in the
    // table.
    EXPECT_EQ(seen.last(), QStringLiteral("1.3"));
    EXPECT_EQ(stored(), QDate(2026, 3, 1));

    // A refused text leaves the stored date alone.
    typeDate(QStringLiteral("2026-01-10"));
    EXPECT_EQ(seen.last(), QStringLiteral("2026-01-10"));
    // The expected date is the one left by the "1.3" step, so these steps depend on their order.
    EXPECT_EQ(stored(), QDate(2026, 3, 1));
}

TEST_F(WorkGridDate, DateSetByTheProgramReadsAsTheProgramsText)
{
    QAbstractItemModel *m = grid->model();
    const QModelIndex i = m->index(0, grid->columnByName(QStringLiteral("DBG_ACCDATAINC")));
    ASSERT_TRUE(m->setData(i, QDate(2026, 1, 10), Qt::EditRole));
    EXPECT_EQ(seen, QStringList{QStringLiteral("10.01.2026")});
    EXPECT_EQ(stored(), QDate(2026, 1, 10));
    // An empty date is the blank mask and empties the field.
    ASSERT_TRUE(m->setData(i, QDate(), Qt::EditRole));
    EXPECT_EQ(seen.last(), QStringLiteral("  .  .    "));
    EXPECT_TRUE(stored().isNull());
}
