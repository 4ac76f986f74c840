// The live grid over a real table in index order.

#include "platform/table/table.h"
#include "platform/ui/grid.h"
#include "platform/ui/table_cursor.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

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
