// Tables named bare found by the connection's resolver: the resolver's file
// wins over the connect path, a name it does not know stays under the
// connect path, and temp tables and paths never reach it.

#include "sql_fixture.h"

#include <set>

using namespace vorn;
using namespace vorn::sqltest;

TEST(SqlTableResolver, BareNamesGoThroughTheResolver)
{
    TempDir radice;
    const std::filesystem::path comune = radice.path() / "comune", anno = radice.path() / "anno";
    std::filesystem::create_directories(comune);
    std::filesystem::create_directories(anno);
    makeDbf(anno / "ARTCOM.DBF", {{"CODICEPRO", 'C', 20, 0}}, {{"D'ORO%"}, {"ALTRO"}});
    makeDbf(comune / "ARTCOM.DBF", {{"CODICEPRO", 'C', 20, 0}}, {{"NEL COMUNE"}});
    makeDbf(comune / "_LAVORO.DBF", {{"CODICE", 'C', 10, 0}}, {{"X"}});
    std::set<std::string> chiesti;
    SqlConnection c;
    c.setConnectPath(comune);
    c.setTableResolver([&](const std::string &nome) -> std::filesystem::path {
        chiesti.insert(nome);
        return nome == "ARTCOM" ? anno / "ARTCOM.DBF" : std::filesystem::path();
    });
    ASSERT_TRUE(c.connect()) << c.lastError().toStdString();
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT CODICEPRO FROM ARTCOM A WHERE A.CODICEPRO = ?"), rs,
                       {SqlValue::text(std::string("D'ORO%"))}))
        << c.lastError().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.getString("CODICEPRO"), u"D'ORO%");
    // Unknown to the resolver: the connect path's file.
    ASSERT_TRUE(c.open(QStringLiteral("SELECT CODICE FROM _LAVORO"), rs)) << c.lastError().toStdString();
    EXPECT_EQ(rs.recordCount(), 1);
    // A bracketed path and a temp table are not asked for.
    ASSERT_TRUE(
        c.open(QString::fromStdString("SELECT CODICEPRO INTO #T FROM [" + (comune / "ARTCOM").string() + "]"), rs))
        << c.lastError().toStdString();
    ASSERT_TRUE(c.open(QStringLiteral("SELECT * FROM #T"), rs)) << c.lastError().toStdString();
    EXPECT_EQ(rs.getString("CODICEPRO"), u"NEL COMUNE");
    for (const std::string &n : chiesti)
        EXPECT_TRUE(n == "ARTCOM" || n == "_LAVORO") << n;
}
