/*
 * Checks the index files the catalogue names for a table, and that an SQL UPDATE on a key field
 * keeps them matching the records. The second test writes rows through Table, changes one through
 * SqlConnection, then reopens the file with the same index list to verify it, so each stage closes
 * its handle before the next begins.
 */
#include "lib/area_fixture.h"

#include "lib/archivi/sql_indici.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

std::filesystem::path fatture(const test::AreaDiLavoro &area)
{
    return *findInFolder(area.anno(), "FATTURE.DBF");
}

} // namespace

TEST(SqlIndici, CatalogueListsTheTableIndexesInOrder)
{
    test::AreaDiLavoro area;
    const auto ntx = Indici_catalogo(fatture(area));
    ASSERT_GE(ntx.size(), 4u);
    EXPECT_EQ(ntx[0].filename().string(), "FATTURE.NTX");
    EXPECT_EQ(ntx[1].filename().string(), "FATTUREC.NTX");
    EXPECT_TRUE(Indici_catalogo(area.anno() / "NONCE.DBF").empty());
}

TEST(SqlIndici, UpdateOfAKeyFieldKeepsTheCatalogueIndexesRight)
{
    test::AreaDiLavoro area;
    Installa_indici_sql();
    {
        Table t;
        t.Open(fatture(area), Indici_catalogo(fatture(area)));
        for (int n = 1; n <= 3; ++n) {
            t.AppendBlank();
            t.ReplaceLong("NUMERO", n);
            t.ReplaceDate("DATA", QDate(2025, 3, n));
            t.ReplaceLong("MMCC", 1);
            t.ReplaceLong("SSSS", 10 + n);
            t.Commit();
        }
        // The three rows, with SSSS 11, 12 and 13, are on disk before the SQL connection opens the
        // same folder.
        t.Close();
    }
    SqlConnection sql;
    sql.setConnectPath(area.anno());
    ASSERT_TRUE(sql.connect());
    int64_t rows = 0;
    ASSERT_TRUE(sql.exec(
        std::vector<QString>{QStringLiteral("UPDATE FATTURE SET SSSS = 99, CODAGE = 7 WHERE NUMERO = 2")}, &rows))
        << sql.lastError().toStdString();
    EXPECT_EQ(rows, 1);
    sql.disconnect();

    Table t;
    t.Open(fatture(area), Indici_catalogo(fatture(area)));
    std::vector<std::string> errors;
    EXPECT_TRUE(t.verifyIndexes(errors)) << (errors.empty() ? "" : errors.front());
    t.SetOrder(2);
    // Order 2 is keyed on MMCC then SSSS, each right-aligned in four characters: 1 and 99 give "
    // 1  99".
    EXPECT_TRUE(t.Seek(QStringLiteral("   1  99")));
    EXPECT_EQ(t.GetLong("NUMERO"), 2);
    SqlConnection::setDefaultIndexResolver({});
}
