// Missing values against blank fields, upper-case joins, year and month of
// dates, '+' between strings, and SELECT ... INTO written row by row.

#include "sql_fixture.h"

#include "platform/sql/sql_internal.h"
#include "platform/table/table.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace vorn;
using namespace vorn::sqltest;

namespace {

class SqlNulls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makeDbf(dir / "ARTICOLI.DBF", {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 20, 0}, {"PREZZO", 'N', 10, 2}},
                {{"A1", "campione", "10"}, {"A2", "vite", "20"}, {"A3", "dado", "30"}, {"", "", ""}});
        // A1 has a recorded cost of 0 (a free sample), A3 none at all.
        makeDbf(dir / "COSTI.DBF", {{"ARTICOLO", 'C', 10, 0}, {"COSTO", 'N', 10, 2}},
                {{"A1", "0"}, {"A2", "3"}, {"A2", "2"}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect()) << c.lastError().toStdString();
    }

    TempDir dir;
    SqlConnection c;
};

TEST_F(SqlNulls, ComputedAndTemporaryColumnsMissOnlyWhenNull)
{
    ASSERT_TRUE(c.exec("SELECT ARTICOLO, SUM(COSTO) AS COSTO INTO #CST FROM COSTI GROUP BY ARTICOLO"))
        << c.lastError().toStdString();
    // Margin on price: (10-0)/10 = 100 %, (20-5)/20 = 75 %, no cost known = 0.
    EXPECT_EQ(column(c, "SELECT A.CODICE || ':' || CONVERT(IIF(K.COSTO IS NULL, 0, "
                        "TRUNCATE((A.PREZZO-K.COSTO)/A.PREZZO*100, 2)), SQL_CHAR) FROM ARTICOLI A "
                        "LEFT OUTER JOIN #CST K ON (K.ARTICOLO=A.CODICE) WHERE A.CODICE IS NOT NULL ORDER BY 1"),
              (std::vector<std::string>{"A1:100", "A2:75", "A3:0"}));

    struct Case
    {
        const char *sql;
        const char *count;
    } cases[] = {
        // DBF fields: blank is missing, also through a case or trim function.
        {"SELECT COUNT(*) FROM ARTICOLI WHERE CODICE IS NULL", "1"},
        {"SELECT COUNT(*) FROM ARTICOLI A WHERE UPPER(A.CODICE) IS NULL", "1"},
        {"SELECT COUNT(*) FROM ARTICOLI A WHERE TRIM(A.[DESC]) IS NOT NULL", "3"},
        {"SELECT COUNT(*) FROM COSTI WHERE COSTO IS NULL", "1"},
        // Computed values: 0 and '' are values.
        {"SELECT COUNT(*) FROM COSTI WHERE (COSTO*2) IS NULL", "0"},
        {"SELECT COUNT(*) FROM ARTICOLI WHERE (CODICE || '') IS NULL", "0"},
        {"SELECT COUNT(*) FROM (SELECT ARTICOLO, SUM(COSTO) AS T FROM COSTI GROUP BY 1) WHERE T IS NULL", "0"},
        {"SELECT COUNT(*) FROM ARTICOLI A LEFT OUTER JOIN (SELECT ARTICOLO, SUM(COSTO) AS T FROM COSTI GROUP BY 1) "
         "M ON (M.ARTICOLO=A.CODICE) WHERE M.T IS NULL",
         "2"},
        // Temp columns: a zero cost is there, an unmatched join is not.
        {"SELECT COUNT(*) FROM #CST WHERE COSTO IS NULL", "0"},
        {"SELECT COUNT(*) FROM ARTICOLI A LEFT OUTER JOIN #CST K ON (K.ARTICOLO=A.CODICE) WHERE K.COSTO IS NULL", "2"},
        {"SELECT COUNT(*) FROM #CST K LEFT OUTER JOIN ARTICOLI A ON (A.CODICE=K.ARTICOLO) WHERE K.COSTO IS NOT NULL "
         "AND A.PREZZO IS NOT NULL",
         "2"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(scalar(c, k.sql), k.count) << k.sql;
}

TEST_F(SqlNulls, UpperCaseJoinsUseTheHashLookup)
{
    Rows codici, righe;
    for (int i = 0; i < 40; ++i)
        codici.push_back({"cod" + std::to_string(i), "Tipo " + std::to_string(i)});
    codici.push_back({"città", "accentato"});
    for (int i = 0; i < 300; ++i)
        righe.push_back({"COD" + std::to_string(i % 50), "1"});
    righe.push_back({"CITTÀ", "5"});
    makeDbf(dir / "TIPI.DBF", {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 20, 0}}, codici);
    makeDbf(dir / "RIGHE.DBF", {{"TIPO", 'C', 10, 0}, {"QTA", 'N', 6, 0}}, righe);

    const QString sql = "SELECT COUNT(*), SUM(IIF(T.[DESC] IS NULL, 0, R.QTA)) FROM RIGHE R "
                        "LEFT OUTER JOIN TIPI T ON (UPPER(T.CODICE)=UPPER(R.TIPO))";
    const uint64_t before = c.hashLookups();
    SqlRowSet rs;
    ASSERT_TRUE(c.open(sql, rs)) << c.lastError().toStdString();
    EXPECT_EQ(rs.value(0).i, 301);
    // Codes 0..39 of 0..49 match (6 lines each), and the accented one.
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 240.0 + 5.0);
    EXPECT_EQ(c.hashLookups() - before, 301u);
    ASSERT_TRUE(c.open("EXPLAIN QUERY PLAN " + sql, rs));
    std::string plan;
    for (rs.first(); !rs.eof(); rs.next())
        plan += rs.getString("detail").toStdString() + "\n";
    EXPECT_NE(plan.find("SCAN T VIRTUAL TABLE INDEX 1:"), std::string::npos) << plan;

    // Same rows as the comparison the index does not serve; the selected
    // UPPER() keeps its name; a temp table's column is compared as written.
    EXPECT_EQ(column(c, "SELECT DISTINCT R.TIPO || '=' || T.CODICE FROM RIGHE R LEFT OUTER JOIN TIPI T "
                        "ON (UPPER(T.CODICE)=UPPER(R.TIPO)) WHERE T.CODICE IS NOT NULL ORDER BY 1"),
              column(c, "SELECT DISTINCT R.TIPO || '=' || T.CODICE FROM RIGHE R LEFT OUTER JOIN TIPI T "
                        "ON (UPPER(T.CODICE)||''=UPPER(R.TIPO)) WHERE T.CODICE IS NOT NULL ORDER BY 1"));
    EXPECT_EQ(scalar(c, "SELECT UPPER(CODICE) FROM TIPI WHERE UPPER(CODICE)='CITTÀ'"), "CITTÀ");
    ASSERT_TRUE(c.exec("SELECT CODICE INTO #TT FROM TIPI WHERE CODICE LIKE 'cod1%'"));
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM RIGHE R LEFT OUTER JOIN #TT T ON (UPPER(T.CODICE)=UPPER(R.TIPO)) "
                        "WHERE T.CODICE IS NOT NULL"),
              "66"); // cod1 and cod10..cod19: 11 codes of 6 lines
}

TEST_F(SqlNulls, YearAndMonthOfDatesAndTexts)
{
    makeDbf(dir / "MOV.DBF", {{"DATA", 'D', 8, 0}, {"QTA", 'N', 6, 0}},
            {{"20231231", "1"}, {"20240101", "2"}, {"20240229", "4"}, {"", "8"}});
    EXPECT_EQ(column(c, "SELECT CONVERT(K, SQL_CHAR) || '=' || CONVERT(Q, SQL_CHAR) FROM (SELECT "
                        "YEAR(DATA)*100+MONTH(DATA) AS K, SUM(QTA) AS Q FROM MOV WHERE DATA IS NOT NULL GROUP BY 1) "
                        "ORDER BY 1"),
              (std::vector<std::string>{"202312=1", "202401=2", "202402=4"}));
    struct Case
    {
        const char *expr;
        const char *value;
    } cases[] = {
        {"YEAR('15.03.2024')", "2024"}, {"MONTH('15.03.2024')", "3"},   {"MONTH('2024-11-30')", "11"},
        {"YEAR('20241130')", "2024"},   {"YEAR('2024-13-01')", "NULL"}, {"MONTH('')", "NULL"},
        {"YEAR(NULL)", "NULL"},         {"YEAR('abc')", "NULL"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT ") + k.expr), k.value) << k.expr;
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM MOV WHERE YEAR(DATA) IS NULL"), "1");
}

TEST_F(SqlNulls, PlusBetweenStringsIsRefused)
{
    const char *refused[] = {
        "SELECT 'A'+'B'",
        "SELECT TRIM(CODICE)+' ' FROM ARTICOLI",
        "SELECT CODICE+[DESC] FROM ARTICOLI",
        "SELECT A.[DESC]+CODICE FROM ARTICOLI A",
        "SELECT A.CODICE + 'x' FROM ARTICOLI A",
        "SELECT 1 FROM ARTICOLI A WHERE UPPER(A.CODICE+A.[DESC])='X'",
        "SELECT CONVERT(PREZZO,SQL_CHAR)+'%' FROM ARTICOLI",
        "SELECT SPACE(2)+CODICE FROM ARTICOLI",
    };
    for (const char *sql : refused) {
        SqlRowSet rs;
        EXPECT_FALSE(c.open(sql, rs)) << sql;
        EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::Statement) << sql;
        EXPECT_TRUE(c.lastError().contains(QStringLiteral("||"))) << c.lastError().toStdString();
    }
    struct Case
    {
        const char *sql;
        const char *value;
    } allowed[] = {
        {"SELECT SUM(PREZZO+1) FROM ARTICOLI", "64"},
        {"SELECT 1+2", "3"},
        {"SELECT +5", "5"},
        {"SELECT CONVERT(PREZZO,SQL_DOUBLE)+1 FROM ARTICOLI WHERE CODICE='A1'", "11"},
        {"SELECT TRIM(CODICE)||'+'||[DESC] FROM ARTICOLI WHERE CODICE='A2'", "A2+vite"},
        {"SELECT COUNT(*) FROM ARTICOLI A LEFT OUTER JOIN COSTI K ON (K.ARTICOLO=A.CODICE) WHERE K.COSTO+1>1", "2"},
    };
    for (const Case &k : allowed)
        EXPECT_EQ(scalar(c, k.sql), k.value) << k.sql;

    // The check of fragments, without tables.
    EXPECT_NE(sqlint::stringPlus("UPPER(TRIM(P.NOME))+' - '"), "");
    EXPECT_NE(sqlint::stringPlus("RIGHT(('      '+CONVERT(D.SCONTO1,SQL_CHAR)),6)"), "");
    EXPECT_EQ(sqlint::stringPlus("T.MMCC * 10000 + T.SSSS >= ?"), "");
    EXPECT_EQ(sqlint::stringPlus("WHERE X LIKE '%+%' AND Y = ?"), "");
}

// The text without the report templates and their pieces kept as raw
// strings (R"x(<?xml ... )x", R"x( <band ... )x"): their rules are xBase,
// where '+' joins texts. Cut by hand: a
// regular expression over a whole file recurses once per character.
std::string senzaModelliXml(const std::string &s)
{
    std::string out;
    size_t i = 0;
    for (;;) {
        const size_t r = s.find("R\"", i);
        if (r == std::string::npos) {
            out.append(s, i);
            return out;
        }
        const size_t apre = s.find('(', r + 2);
        const bool modello = apre != std::string::npos && apre - (r + 2) <= 16 &&
                             s.find_first_of(")\\ \t\n", r + 2) >= apre &&
                             s.find_first_not_of(" \t\n", apre + 1) != std::string::npos &&
                             s[s.find_first_not_of(" \t\n", apre + 1)] == '<';
        if (!modello) {
            out.append(s, i, r + 2 - i);
            i = r + 2;
            continue;
        }
        const std::string chiude = ")" + s.substr(r + 2, apre - (r + 2)) + "\"";
        const size_t fine = s.find(chiude, apre + 1);
        if (fine == std::string::npos) {
            out.append(s, i);
            return out;
        }
        out.append(s, i, r - i);
        i = fine + chiude.size();
    }
}

// Statements of the selection, list, batch, statistics, report and finance
// folders: no string literal handed to the SQL layer joins strings with '+'.
TEST(SqlSources, NoPlusBetweenStrings)
{
    namespace fs = std::filesystem;
    const fs::path root = VORN_SOURCE_DIR;
    // A template goes, with its own delimiter; other raw strings stay.
    EXPECT_EQ(senzaModelliXml("a R\"m(<?xml x='1'+'2' )\" )m\" b R\"(SELECT 1)\" c"), "a  b R\"(SELECT 1)\" c");
    // C++ string literals, raw text between the quotes.
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const std::regex sqlWord(R"(\b(SELECT|FROM|WHERE|JOIN|GROUP BY|ORDER BY|HAVING|IIF|AS|LIKE)\b)");
    std::vector<std::string> found;
    int scanned = 0;
    for (const char *folder : {"selezioni", "reports", "batch", "statistics", "lists", "finance"}) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto &e : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(e.path());
            std::stringstream buf;
            buf << in.rdbuf();
            const std::string text = senzaModelliXml(buf.str());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
                 ++it) {
                const std::string body = (*it)[1].str();
                if (!std::regex_search(body, sqlWord))
                    continue;
                ++scanned;
                const std::string at = sqlint::stringPlus(body);
                if (!at.empty())
                    found.push_back(fs::relative(e.path(), root).string() + ": " + at);
            }
        }
    }
    EXPECT_GT(scanned, 0);
    EXPECT_TRUE(found.empty()) << [&] {
        std::string s;
        for (const std::string &f : found)
            s += f + "\n";
        return s;
    }();
}

class SqlInto : public SqlNulls
{
};

TEST_F(SqlInto, RowsGoStraightToTheirTable)
{
    // A computed text column gets its width from the values; typed columns keep theirs.
    ASSERT_TRUE(c.exec("SELECT CODICE, TRIM(CODICE) || '-' || TRIM([DESC]) AS NOME, PREZZO*2 AS DOPPIO "
                       "INTO [" +
                       QString::fromStdString((dir / "_ZART").string()) + "] FROM ARTICOLI WHERE CODICE IS NOT NULL"))
        << c.lastError().toStdString();
    {
        Table t;
        t.Open(dir / "_ZART.DBF", {}, {});
        EXPECT_EQ(t.FieldWidth(t.FieldNum("CODICE")), 10);
        EXPECT_EQ(t.FieldWidth(t.FieldNum("NOME")), 11); // "A1-campione"
        EXPECT_EQ(t.FieldType(t.FieldNum("DOPPIO")), 'N');
        std::vector<std::string> got;
        for (t.GoTop(); !t.Eof(); t.Skip())
            got.push_back(t.GetTrimString("NOME").toStdString() + "/" +
                          QString::number(t.GetDouble("DOPPIO")).toStdString());
        EXPECT_EQ(got, (std::vector<std::string>{"A1-campione/20", "A2-vite/40", "A3-dado/60"}));
    }
    // A temp table keeps the width its values gave: a file made from part of
    // it is as wide.
    ASSERT_TRUE(c.exec("SELECT TRIM(CODICE) || '-' || TRIM([DESC]) AS NOME INTO #N FROM ARTICOLI "
                       "WHERE CODICE IS NOT NULL"));
    ASSERT_TRUE(c.exec("SELECT NOME INTO [" + QString::fromStdString((dir / "_ZPARTE").string()) +
                       "] FROM #N WHERE NOME LIKE 'A2%'"));
    {
        Table t;
        t.Open(dir / "_ZPARTE.DBF", {}, {});
        EXPECT_EQ(t.FieldWidth(t.FieldNum("NOME")), 11);
        t.GoTop();
        EXPECT_EQ(t.GetTrimString("NOME"), QStringLiteral("A2-vite"));
    }
    int64_t n = 0;
    ASSERT_TRUE(c.exec("SELECT ARTICOLO, COSTO INTO #K FROM COSTI ORDER BY COSTO DESC", &n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(column(c, "SELECT CONVERT(COSTO, SQL_CHAR) FROM #K"), (std::vector<std::string>{"3", "2", "0"}));
    // open() still hands back the new table's rows.
    SqlRowSet rs;
    ASSERT_TRUE(c.open("SELECT CODICE INTO #A FROM ARTICOLI WHERE CODICE IS NOT NULL", rs));
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(SqlInto, AFailureMidwayLeavesNoTable)
{
    // The error comes at the first row, after the target was begun: a temp
    // table, a file whose types wait for the values, a file typed up front.
    const QString file = QString::fromStdString((dir / "_ZBAD").string());
    for (int k = 0; k < 3; ++k) {
        const QString target = k == 0 ? QStringLiteral("#BAD") : "[" + file + "]";
        if (k == 2)
            c.setIntoHints({{"X", 'N', 10, 2}});
        EXPECT_FALSE(c.exec("SELECT CODICE, CONVERT(PREZZO, SQL_NONSENSE) AS X INTO " + target + " FROM ARTICOLI"))
            << k;
        EXPECT_TRUE(c.lastError().contains(QStringLiteral("CONVERT"))) << c.lastError().toStdString();
        EXPECT_FALSE(std::filesystem::exists(dir / "_ZBAD.DBF")) << k;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "_ZBAD.DBF"));
    SqlRowSet rs;
    EXPECT_FALSE(c.open("SELECT * FROM #BAD", rs));
    // The names are free again.
    EXPECT_TRUE(c.exec("SELECT CODICE INTO #BAD FROM ARTICOLI")) << c.lastError().toStdString();
    EXPECT_TRUE(c.exec("SELECT CODICE INTO [" + file + "] FROM ARTICOLI")) << c.lastError().toStdString();
}

} // namespace
