// The work grid grouped by a column: the rows under their groups in the
// work copy's order, reached by their row of the work copy, read-only
// (Delete and Insert change nothing), kept grouped across a reload; back
// to the plain rows with the current record and the columns as the user
// left them.

#include "platform/table/table.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

class WorkGridGroups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("vorn_wggroups_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path dbf = dir / "_RIGHE.DBF";
        table.CreateNew(dbf);
        table.CreateField(QStringLiteral("CODICE"), 'C', 10);
        table.CreateField(QStringLiteral("QTA"), 'N', 10, 3);
        table.CreateField(QStringLiteral("NOTE"), 'C', 20);
        table.CreateField(QStringLiteral("ELIMINATO"), 'N', 1);
        table.CreateExec();
        table.Open(dbf, {}, {true, false, false, {}});
        for (auto [codice, qta] : {std::pair{"A", 1.0}, {"B", 2.0}, {"A", 3.0}})
            riga(codice, qta);
        grid = std::make_unique<WorkGrid>(nullptr, QStringLiteral("DBG_RIG"));
        std::vector<GridColumn> cols(3);
        for (auto [i, f, type] : {std::tuple{0, "CODICE", 'C'}, {1, "QTA", 'N'}, {2, "NOTE", 'C'}}) {
            cols[size_t(i)].name = QStringLiteral("DBG_RIG") + QString::fromLatin1(f);
            cols[size_t(i)].field = QString::fromLatin1(f);
            cols[size_t(i)].caption = QString::fromLatin1(f).toLower();
            cols[size_t(i)].type = type;
            cols[size_t(i)].decimals = type == 'N' ? 3 : 0;
        }
        cols[1].footerSummary = Summary::Sum;
        grid->setColumns(cols);
        grid->attachTable(&table);
        grid->resize(500, 300);
        showActive(grid.get());
        grid->setFocus();
    }
    void TearDown() override
    {
        grid.reset();
        table.Close();
        fs::remove_all(dir);
    }
    void riga(const char *codice, double qta)
    {
        table.AppendBlank();
        table.Replace("CODICE", R_CHAR, QString::fromLatin1(codice));
        table.Replace("QTA", R_DOUBLE, qta);
        table.Commit();
    }
    // "text (rows)" of the top groups.
    QStringList gruppi() const
    {
        QStringList out;
        auto *m = dynamic_cast<GroupModel *>(grid->model());
        if (!m)
            return out;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, 0);
            out << m->groupText(i) + QStringLiteral(" (") + QString::number(m->rowCount(i)) + u')';
        }
        return out;
    }

    fs::path dir;
    Table table;
    std::unique_ptr<WorkGrid> grid;
};

} // namespace

TEST_F(WorkGridGroups, RowsUnderTheirGroupsReadOnlyAndBackToPlain)
{
    grid->goToRow(2, 1);
    ASSERT_EQ(grid->currentRecNo(), 3u);
    grid->setGrouping({0});
    ASSERT_TRUE(grid->grouped());
    EXPECT_EQ(gruppi(), (QStringList{QStringLiteral("codice : A (2)"), QStringLiteral("codice : B (1)")}));
    // The current record is kept; the third row of the work copy is the
    // second under A.
    EXPECT_EQ(grid->currentRecNo(), 3u);
    const QModelIndex terza = grid->viewIndex(2, 1);
    EXPECT_EQ(terza.parent().row(), 0);
    EXPECT_EQ(terza.row(), 1);
    EXPECT_EQ(terza.data(ValueRole).toDouble(), 3);
    grid->goToRow(1, 1);
    EXPECT_EQ(grid->currentRecNo(), 2u);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->footerText(1).trimmed().remove(u'.').remove(u','), QStringLiteral("6000"));

    // Read-only: Delete marks nothing, Insert adds nothing, Space opens no
    // editor.
    press(grid.get(), Qt::Key_Delete);
    press(grid.get(), Qt::Key_Insert);
    press(grid.get(), Qt::Key_Space);
    EXPECT_FALSE(grid->editorOpen());
    table.Go(2);
    EXPECT_EQ(table.GetInteger("ELIMINATO"), 0);
    EXPECT_EQ(table.RecCount(), 3u);

    // A reload keeps the grouping; a new code makes a new group.
    riga("C", 4);
    grid->reload();
    EXPECT_EQ(gruppi(), (QStringList{QStringLiteral("codice : A (2)"), QStringLiteral("codice : B (1)"),
                                     QStringLiteral("codice : C (1)")}));
    EXPECT_EQ(grid->currentRecNo(), 2u);

    // A column hidden while grouped stays hidden; the plain rows again.
    grid->setColumnVisible(2, false);
    grid->goToRow(3, 1);
    grid->setGrouping({});
    EXPECT_FALSE(grid->grouped());
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentRecNo(), 4u);
    EXPECT_TRUE(grid->isColumnHidden(2));
    // Editable again.
    grid->goToRow(0, 2);
    grid->setColumnVisible(2, true);
    grid->goToRow(0, 2);
    press(grid.get(), Qt::Key_Space);
    EXPECT_TRUE(grid->editorOpen());
}
