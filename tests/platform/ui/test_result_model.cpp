// The grid model over an SQL result: cells, record numbers and footers come
// from the result's own rows, which stay the only copy.

#include "platform/sql/rowid.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/result_model.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::ui;

TEST(ResultGrid, CellsRecordNumbersAndFootersFromTheResult)
{
    SqlRowSet rs;
    rs.setColumns({{"ROWID", 'C', 18, 0}, {"NOME", 'C', 20, 0}, {"IMPORTO", 'N', 10, 2}});
    char id[kRowidLength];
    for (uint32_t rec : {7u, 3u, 12u}) {
        encodeRowid(rec, id);
        rs.appendRow({SqlValue::text(std::string(id, kRowidLength)), SqlValue::text("riga " + std::to_string(rec)),
                      SqlValue::real(rec * 1.5)});
    }
    std::vector<GridColumn> cols(2);
    cols[0].field = QStringLiteral("NOME");
    cols[1].field = QStringLiteral("IMPORTO");
    cols[1].type = 'N';
    cols[1].footerSummary = Summary::Sum;
    int asked = 0;
    ResultSetModel m(
        cols, &rs,
        [&asked](const SqlRowSet &r, int row, int column) {
            ++asked;
            const SqlValue &v = r.valueAt(row, column + 1);
            return column == 0 ? QVariant(SqlRowSet::textOf(v)) : QVariant(v.toDouble());
        },
        0);
    EXPECT_EQ(asked, 0); // nothing is read until a cell is shown
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(1, 0), ValueRole).toString(), QStringLiteral("riga 3"));
    EXPECT_EQ(m.recNoAt(m.index(2, 1)), 12u);
    EXPECT_EQ(m.data(m.index(0, 0), RecNoRole).toUInt(), 7u);
    EXPECT_DOUBLE_EQ(m.footerValue(1).toDouble(), 10.5 + 4.5 + 18.0);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    // A row the result no longer has reads empty.
    rs.clear();
    EXPECT_EQ(m.rowCount(), 0);
    m.setResult(nullptr);
    EXPECT_FALSE(m.index(0, 0).isValid());
}
