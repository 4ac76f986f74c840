// Keys typed into the work grid while a cell is being checked or while
// Enter's move is under way wait for the cell the move opens, in order;
// Insert appends a row where the grid allows it.

#include "platform/table/table.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

class WorkGridKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("vorn_wgkeys_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path dbf = dir / "_RIGHE.DBF";
        table.CreateNew(dbf);
        table.CreateField(QStringLiteral("CODICE"), 'C', 10);
        table.CreateField(QStringLiteral("QTA"), 'N', 10, 3);
        table.CreateField(QStringLiteral("NOTE"), 'C', 20);
        table.CreateField(QStringLiteral("PUNTA"), 'N', 6);
        table.CreateField(QStringLiteral("ELIMINATO"), 'N', 1);
        table.CreateExec();
        table.Open(dbf, {}, {true, false, false, {}});
        grid = std::make_unique<WorkGrid>(nullptr, QStringLiteral("DBG_RIG"));
        std::vector<GridColumn> cols(3);
        for (auto [i, field, type] : {std::tuple{0, "CODICE", 'C'}, {1, "QTA", 'N'}, {2, "NOTE", 'C'}}) {
            cols[size_t(i)].name = QStringLiteral("DBG_RIG") + QString::fromLatin1(field);
            cols[size_t(i)].field = QString::fromLatin1(field);
            cols[size_t(i)].type = type;
            cols[size_t(i)].decimals = type == 'N' ? 3 : 0;
        }
        grid->setColumns(cols);
        grid->validate = [this](uint32_t, const QString &field, QString &text) {
            if (field != u"CODICE")
                return true;
            if (during)
                during();
            return text != u"NO";
        };
        grid->attachTable(&table);
        grid->resize(500, 300);
        showActive(grid.get());
        grid->setFocus();
        press(grid.get(), Qt::Key_Return); // the first row
    }
    void TearDown() override
    {
        grid.reset();
        table.Close();
        fs::remove_all(dir);
    }
    static void send(int key, const QString &text = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    }
    QString field() const
    {
        const QModelIndex i = grid->currentIndex();
        return i.isValid() ? grid->gridModel()->columns()[size_t(i.column())].field : QString();
    }
    QString text(int row, const char *f)
    {
        table.Go(uint32_t(row + 1));
        return table.GetTrimString(f);
    }

    fs::path dir;
    Table table;
    std::unique_ptr<WorkGrid> grid;
    std::function<void()> during;
};

} // namespace

TEST_F(WorkGridKeys, KeysAfterEnterWaitForTheNextCell)
{
    ASSERT_EQ(grid->rowCount(), 1);
    // The code, Enter and "42" at once: the quantity gets them.
    type(nullptr, QStringLiteral("X1"));
    send(Qt::Key_Return);
    send(Qt::Key_4, QStringLiteral("4"));
    send(Qt::Key_2, QStringLiteral("2"));
    pump(10);
    EXPECT_EQ(text(0, "CODICE"), QStringLiteral("X1"));
    EXPECT_EQ(field(), QStringLiteral("QTA"));
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->editorText(), QStringLiteral("42"));

    // Keys typed while the code's check runs (a lookup open): "5", Enter
    // and "AB" reach the quantity and then the note, in that order.
    press(nullptr, Qt::Key_Escape);
    grid->goToRow(0, 0);
    during = [] {
        send(Qt::Key_5, QStringLiteral("5"));
        send(Qt::Key_Return);
        send(Qt::Key_A, QStringLiteral("A"));
        send(Qt::Key_B, QStringLiteral("B"));
    };
    type(nullptr, QStringLiteral("X2"));
    press(nullptr, Qt::Key_Return);
    during = {};
    pump(12);
    EXPECT_EQ(text(0, "CODICE"), QStringLiteral("X2"));
    table.Go(1);
    EXPECT_DOUBLE_EQ(table.GetDouble("QTA"), 5);
    EXPECT_EQ(field(), QStringLiteral("NOTE"));
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->editorText(), QStringLiteral("AB"));
}

// A code the check refuses keeps its editor: the keys typed meanwhile go
// on in that same cell, nothing is lost and nothing moves.
TEST_F(WorkGridKeys, KeysDuringARefusedCheckStayInItsCell)
{
    during = [] { send(Qt::Key_9, QStringLiteral("9")); };
    type(nullptr, QStringLiteral("NO"));
    press(nullptr, Qt::Key_Return);
    during = {};
    pump(10);
    EXPECT_EQ(field(), QStringLiteral("CODICE"));
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->editorText(), QStringLiteral("NO9"));
    EXPECT_TRUE(text(0, "CODICE").isEmpty());
}

TEST_F(WorkGridKeys, InsertAppendsOnlyWhereAllowedAndAtRest)
{
    type(nullptr, QStringLiteral("X1"));
    press(nullptr, Qt::Key_Return);
    pump();
    grid->goToRow(0, 0);
    // Off by default: the key does nothing.
    press(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(grid->rowCount(), 1);

    grid->insertAppends = true;
    press(grid.get(), Qt::Key_Insert);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(text(0, "CODICE"), QStringLiteral("X1"));

    // Not while a cell is being typed, nor where rows are not appended.
    type(nullptr, QStringLiteral("Y"));
    ASSERT_TRUE(grid->editorOpen());
    press(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(grid->rowCount(), 2);
    press(nullptr, Qt::Key_Escape);
    grid->appendRows = false;
    press(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(grid->rowCount(), 2);

    // A row whose first cell could not be typed is not kept.
    grid->appendRows = true;
    grid->canEdit = [](uint32_t, const QString &) { return false; };
    press(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(grid->rowCount(), 2);
}
