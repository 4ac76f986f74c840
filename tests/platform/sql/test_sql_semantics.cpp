// Reading DBF files through SQL: values, emptiness, deleted records, dates,
// functions, collation, joins, refusals and errors.

#include "sql_fixture.h"

#include "platform/sql/rowid.h"

#include <algorithm>
#include <cstring>

using namespace vorn;
using namespace vorn::sqltest;

namespace {

// Google Test builds a new object of this class for each test, so every test writes its own tables
// in its own folder and opens its own connection. A setting such as setShowDeleted or setRowLimit
// can't leak from one test into the next.
class SqlRead : public ::testing::Test
{
protected:
    // The record numbers matter to the tests: ABC is 1, the blank row 2, XYZ 3 and DEL 4. The last
    // row has one value more than there are columns, because its leading "*" is the deletion mark
    // and not a field. Counts over ARTICOLI are therefore 3 by default and 4 with deleted records
    // shown.
    void SetUp() override
    {
        // ARTICOLI: codes padded to 10, one blank row, one deleted row.
        makeDbf(dir / "ARTICOLI.DBF",
                {{"CODICE", 'C', 10, 0},
                 {"DESC", 'C', 20, 0},
                 {"PREZZO", 'N', 10, 2},
                 {"QTA", 'N', 6, 0},
                 {"DATA", 'D', 8, 0},
                 {"ATTIVO", 'L', 1, 0},
                 {"TIPO", 'C', 1, 0}},
                {{"ABC", "città vecchia", "12.50", "3", "20240110", "T", "S"},
                 {"", "", "", "", "", "", ""},
                 {"XYZ", "Àrea", "7", "2", "20240215", "F", "N"},
                 {"*", "DEL", "cancellato", "1", "1", "20240301", "T", "S"}});
        // CLIENTI joined on a numeric pair.
        makeDbf(dir / "CLIENTI.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 30, 0}},
                {{"1", "1", "ROSSI"}, {"1", "2", "BIANCHI"}});
        // The third line, 9/9 with article NONE, has no partner in CLIENTI or in ARTICOLI, and the
        // outer join tests depend on that. The amounts add up to 18.5, or 17.5 without that line.
        makeDbf(dir / "MOVIM.DBF",
                {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"ARTICOLO", 'C', 10, 0}, {"IMPORTO", 'N', 10, 2}},
                {{"1", "1", "ABC", "10"}, {"1", "2", "XYZ", "5.5"}, {"9", "9", "NONE", "1"}, {"1", "1", "XYZ", "2"}});
        // The path comes before connect, which checks it. Unqualified names such as ARTICOLI are
        // then found in this folder. A failed assertion here makes Google Test skip the test body.
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect()) << c.lastError().toStdString();
    }

    // The bracketed full path without extension, for queries that name the table by path instead
    // of through the connect path.
    QString art() const { return QString::fromStdString("[" + (dir / "ARTICOLI").string() + "]"); }

    // Declared before the connection on purpose of order: members are destroyed in reverse, so the
    // connection goes away while its folder still exists.
    TempDir dir;
    SqlConnection c;
};

TEST(SqlRowid, RoundTrip)
{
    // The text is the record number in base 64, padded on the left with A, which stands for 0. 63
    // is the last one-digit value, "/", and 64 carries to "BA". 1000000 is 3*64^3 + 52*64^2 + 9*64
    // + 0, hence "D0JA". The largest 32-bit number needs six digits.
    struct Case
    {
        uint32_t recno;
        const char *text;
    } cases[] = {
        {1, "AAAAAAAAAAAAAAAAAB"},       {63, "AAAAAAAAAAAAAAAAA/"},          {64, "AAAAAAAAAAAAAAAABA"},
        {1000000, "AAAAAAAAAAAAAAD0JA"}, {0xFFFFFFFFu, "AAAAAAAAAAAAD/////"},
    };
    // Both directions are checked. Decoding answers 0 for a malformed text, which can't be
    // mistaken for a record because the numbering starts at 1.
    for (const Case &k : cases) {
        EXPECT_EQ(encodeRowid(k.recno), k.text) << k.recno;
        EXPECT_EQ(decodeRowid(k.text), k.recno) << k.text;
    }
    // Only an 18-character text of the alphabet is a ROWID.
    for (const char *bad : {"", "AAAAAB", "AAAAAAAAAAAAAAAAAAB", "AAAAAAAAAAAAAAAA*B"})
        EXPECT_EQ(decodeRowid(bad), 0u) << bad;
}

TEST_F(SqlRead, RowidRecnoAndDeletedColumns)
{
    // One row set serves several opens in this test; each successful open replaces its columns and
    // rows.
    SqlRowSet rs;
    ASSERT_TRUE(c.open("SELECT A.ROWID, A.RECNO, A.CODICE FROM " + art() + " A", rs)) << c.lastError().toStdString();
    ASSERT_EQ(rs.recordCount(), 3); // the deleted record is hidden
    for (rs.first(); !rs.eof(); rs.next()) {
        EXPECT_EQ(rs.getString("ROWID").size(), 18);
        // The current row's number, asked for without a column name, has to agree with the RECNO
        // that the query returned for the same row.
        EXPECT_EQ(rs.recordNumber(), uint32_t(rs.getInteger("RECNO")));
    }
    // "*" does not include the hidden columns.
    ASSERT_TRUE(c.open("SELECT * FROM " + art(), rs));
    // Seven is the number of fields in ARTICOLI. ROWID and RECNO must be named in the SELECT to
    // appear, and columnIndex answers -1 for a column that is absent.
    EXPECT_EQ(rs.columnCount(), 7);
    EXPECT_EQ(rs.columnIndex("ROWID"), -1);
    // A ROWID equality goes straight to the record.
    EXPECT_EQ(scalar(c, "SELECT CODICE FROM ARTICOLI WHERE ROWID='AAAAAAAAAAAAAAAAAD'"), "XYZ");
    // Unmatched outer join: NULL ROWID reads as record 0.
    ASSERT_TRUE(c.open("SELECT M.IMPORTO, A.ROWID AS PUNTA FROM MOVIM M LEFT OUTER JOIN ARTICOLI A "
                       "ON (M.ARTICOLO=A.CODICE) WHERE M.MMCC=9",
                       rs));
    // The one line with MMCC 9 refers to article NONE, so the whole ARTICOLI side of the row is
    // NULL, its ROWID included.
    ASSERT_EQ(rs.recordCount(), 1);
    // With a name, recordNumber reads the ROWID held in that column, here under its alias. That
    // lets a joined row give the record number of each of its tables.
    EXPECT_EQ(rs.recordNumber("PUNTA"), 0u);
}

TEST_F(SqlRead, DeletedRecordsHiddenOrShown)
{
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM ARTICOLI"), "3");
    // The setting takes effect on an open connection, with no need to connect again.
    c.setShowDeleted(true);
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM ARTICOLI"), "4");
    // DELETED is a hidden column that can serve as a condition by itself.
    EXPECT_EQ(scalar(c, "SELECT CODICE FROM ARTICOLI WHERE DELETED"), "DEL");
    SqlRowSet rs;
    ASSERT_TRUE(c.open("SELECT ROWID, CODICE FROM ARTICOLI ORDER BY RECNO", rs));
    std::vector<bool> marks;
    for (rs.first(); !rs.eof(); rs.next())
        marks.push_back(rs.isRecordDeleted());
    EXPECT_EQ(marks, (std::vector<bool>{false, false, false, true}));
    // The records come in file order: ORDER BY RECNO sorts nothing.
    ASSERT_TRUE(c.open("EXPLAIN QUERY PLAN SELECT CODICE FROM ARTICOLI ORDER BY RECNO", rs));
    // SQLite's plan mentions a TEMP B-TREE when it has to sort. Its absence shows that the table
    // reports its rows as already ordered by RECNO.
    for (rs.first(); !rs.eof(); rs.next())
        EXPECT_EQ(rs.getString("detail").indexOf("TEMP B-TREE"), -1) << rs.getString("detail").toStdString();
    // Equality lookups honour the setting too.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM MOVIM M LEFT OUTER JOIN ARTICOLI A ON A.CODICE=M.ARTICOLO "
                        "WHERE A.CODICE='DEL'"),
              "0");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM ARTICOLI A WHERE A.CODICE='DEL'"), "1");
    // The same equality must go from 1 to 0 once the setting is turned back. A lookup prepared
    // while deleted records were shown must therefore not answer this second query.
    c.setShowDeleted(false);
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM ARTICOLI A WHERE A.CODICE='DEL'"), "0");
}

TEST_F(SqlRead, EmptyIsNullOverEveryType)
{
    struct Case
    {
        // Counts are over the three visible rows. ATTIVO IS NULL gives 2 because the F of XYZ
        // counts as empty along with the blank row. TIPO<>'S' gives 2, N and the blank: an
        // ordinary SQL NULL would drop out of that comparison, but here the blank takes part as
        // ''.
        const char *where;
        const char *count;
    } cases[] = {
        {"CODICE IS NULL", "1"},
        {"CODICE IS NOT NULL", "2"},
        {"PREZZO IS NULL", "1"},
        {"QTA IS NULL", "1"},
        {"DATA IS NULL", "1"},
        {"ATTIVO IS NULL", "2"},
        {"(A.DATA IS NOT NULL)", "2"},
        {"UPPER(CODICE) IS NULL", "1"},
        // Blank stays a value: not equal to 'S', equal to 0.
        {"TIPO<>'S'", "2"},
        {"PREZZO=0", "1"},
        {"QTA+1=1", "1"},
        {"TIPO=''", "1"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM " + art() + " A WHERE " + k.where), k.count) << k.where;
    // Unmatched outer join values are empty too.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM MOVIM M LEFT OUTER JOIN CLIENTI CL "
                        "ON ((M.MMCC=CL.MMCC) AND (M.SSSS=CL.SSSS)) WHERE CL.RAG_SOC IS NULL"),
              "1");
    // The 9/9 line has no customer, so its CL.MMCC is NULL and IIF adds 0 instead of its 1: 10 +
    // 5.5 + 2 = 17.5.
    EXPECT_EQ(scalar(c, "SELECT SUM(IIF(CL.MMCC IS NULL,0,M.IMPORTO)) FROM MOVIM M LEFT OUTER JOIN CLIENTI CL "
                        "ON ((M.MMCC=CL.MMCC) AND (M.SSSS=CL.SSSS))"),
              "17.5");
}

TEST_F(SqlRead, PaddedFieldsAgainstTrimmedLiterals)
{
    struct Case
    {
        // Padding must not show on either side of a comparison. LENGTH(CODICE)=3 finds ABC and XYZ
        // although the field is 10 wide, and a literal with trailing blanks still matches. DESC is
        // an SQL keyword, so it needs quotes or brackets. UPPER must turn à into À, which SQLite's
        // built-in UPPER leaves alone.
        const char *where;
        const char *count;
    } cases[] = {
        {"CODICE='ABC'", "1"},
        {"CODICE='ABC   '", "1"},
        {"CODICE>='A' AND CODICE<='ABC'", "1"},
        {"LENGTH(CODICE)=3", "2"},
        {"UPPER(\"DESC\") LIKE '%CITTÀ%'", "1"},
        {"[DESC] LIKE 'CITTA%'", "0"}, // accents are letters of their own
        {"UPPER([DESC])='ÀREA'", "1"},
        {"CODICE IN ('XYZ','ABC')", "2"},
        {"SUBSTRING([DESC],1,2)<>'* '", "3"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(scalar(c, QString::fromUtf8("SELECT COUNT(*) FROM ARTICOLI WHERE ") + QString::fromUtf8(k.where)),
                  k.count)
            << k.where;
}

TEST_F(SqlRead, DatesAndBetweenWithEmptyDates)
{
    struct Case
    {
        // Literals are day.month.year: DATA>'01.02.2024' finds only 15 February, while a
        // month-first reading would also let 10 January through. The empty date stays out of <=
        // and BETWEEN, so DATA<='31.12.2024' gives 2, and a query that wants it must add OR DATA
        // IS NULL to reach 3.
        const char *where;
        const char *count;
    } cases[] = {
        {"DATA BETWEEN '01.01.2024' AND '31.01.2024'", "1"},
        {"(DATA<='31.12.2024') OR (DATA IS NULL)", "3"},
        {"DATA<='31.12.2024'", "2"},
        {"DATA>'01.02.2024'", "1"},
        {"DATA='10.01.2024'", "1"},
        {"YEAR(DATA)*100+MONTH(DATA)>=202402", "1"},
        {"DATA BETWEEN '01.01.2024' AND '31.12.2099'", "2"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(scalar(c, QString("SELECT COUNT(*) FROM ARTICOLI WHERE ") + k.where), k.count) << k.where;
    SqlRowSet rs;
    // The aggregate is named like the field it comes from and must still read as a date. The
    // all-zero date converts to an empty one, which is NULL to isNull and an empty string to
    // getDateString.
    ASSERT_TRUE(c.open("SELECT MAX(DATA) AS DATA, CONVERT('00.00.0000',SQL_DATE) AS VUOTA FROM ARTICOLI", rs));
    EXPECT_EQ(rs.getDateString("DATA"), "15.02.2024");
    EXPECT_EQ(rs.getDate("DATA"), QDate(2024, 2, 15));
    EXPECT_TRUE(rs.isNull("VUOTA"));
    EXPECT_EQ(rs.getDateString("VUOTA"), "");
}

TEST_F(SqlRead, DialectFunctions)
{
    struct Case
    {
        // TRUNCATE cuts toward zero but must forgive binary noise: 0.29*100 is 28.999999999999996
        // as a double and has to give 29, while 1.2395 still gives 1.23. LEFT and RIGHT count
        // characters, not bytes, since à takes two bytes in UTF-8. CONVERT to text keeps at most
        // 15 significant digits, so 0.1+0.2 reads 0.3, and it uses no exponent and no negative
        // zero. A decimal comma is accepted when reading a number.
        const char *expr;
        const char *value;
    } cases[] = {
        {"IIF(1=1,'si','no')", "si"},
        {"CASE WHEN 2>1 THEN 'a' ELSE 'b' END", "a"},
        {"TRUNCATE(2.999,2)", "2.99"},
        {"TRUNCATE(0.29*100,0)", "29"},
        {"TRUNCATE(-1.555,2)", "-1.55"},
        {"TRUNCATE(1.2345+0.0050,2)", "1.23"},
        {"SPACE(3)||'x'", "   x"},
        {"PADR('ab',4)||'|'", "ab  |"},
        {"PADR('abcdef',3)", "abc"},
        {"LEFT('città',4)", "citt"},
        {"RIGHT('città',2)", "tà"},
        {"RIGHT(('      '||'12'),6)", "    12"},
        {"SUBSTRING('abcdef',2,3)", "bcd"},
        {"TRIM('  a  ')||LTRIM('  b')", "ab"},
        {"UPPER('città è')", "CITTÀ È"},
        {"LOWER('ÀB')", "àb"},
        {"'CITTÀ' LIKE '%ttà%'", "1"},
        {"'a_b' LIKE 'a_b'", "1"},
        {"CONVERT(12.0,SQL_CHAR)", "12"},
        {"CONVERT(12.5,SQL_CHAR)", "12.5"},
        {"CONVERT(-0.5,SQL_CHAR)", "-0.5"},
        {"CONVERT(0.0001,SQL_CHAR)", "0.0001"},
        {"CONVERT(0.00001,SQL_CHAR)", "0.00001"},
        {"CONVERT(0.1+0.2,SQL_CHAR)", "0.3"},
        {"CONVERT(2.0/3,SQL_CHAR)", "0.666666666666667"},
        {"CONVERT(1234567.891,SQL_CHAR)", "1234567.891"},
        {"CONVERT(-1000000000000000.0,SQL_CHAR)", "-1000000000000000"},
        {"CONVERT(-0.0,SQL_CHAR)", "0"},
        {"CONVERT(X,SQL_CHAR) FROM (SELECT 2.25 AS X UNION ALL SELECT 7) WHERE X>7-1", "7"},
        {"TRIM(CONVERT(7,SQL_CHAR))||'/'", "7/"},
        {"CONVERT(' 3,5 ',SQL_DOUBLE)", "3.5"},
        {"CONVERT('',SQL_DOUBLE)", "0"},
        {"CONVERT('31.12.2024',SQL_DATE)", "2024-12-31"},
        {"CAST('12' AS SQL_NUMERIC)+1", "13"},
        {"YEAR('2024-03-05')*100+MONTH('2024-03-05')", "202403"},
        {"EMPTY('   ')", "1"},
        {"EMPTY(0.0)", "1"},
        {"EMPTY('x')", "0"},
        {"FALSE", "0"},
    };
    // Each case is simply put after SELECT, which is why one of them can bring its own FROM and
    // WHERE.
    for (const Case &k : cases)
        EXPECT_EQ(scalar(c, QString::fromUtf8("SELECT ") + QString::fromUtf8(k.expr)), k.value) << k.expr;
    // A type that varies row by row is read for each row.
    EXPECT_EQ(column(c, "SELECT CONVERT(2.5, T) FROM (SELECT 'SQL_CHAR' AS T UNION ALL SELECT 'SQL_INTEGER' AS T)"),
              (std::vector<std::string>{"2.5", "2"}));
    // Numbers are REAL: division does not truncate.
    EXPECT_EQ(scalar(c, "SELECT PREZZO/QTA FROM ARTICOLI WHERE CODICE='XYZ'"), "3.5");
}

TEST_F(SqlRead, TextOrderFollowsTheProgramCollation)
{
    // The table is created after the connection was opened and must still be found by name.
    makeDbf(dir / "NOMI.DBF", {{"NOME", 'C', 10, 0}, {"N", 'N', 3, 0}},
            {{"b", "1"}, {"àa", "2"}, {"ab", "3"}, {"a", "4"}});
    // Plain byte order would put "àa" last, because the first UTF-8 byte of à is greater than b.
    // The accented letter has its own place, after a and before b, so "ab" comes before "àa" even
    // though its second letter is greater.
    const std::vector<std::string> expected{"a", "ab", "àa", "b"};
    EXPECT_EQ(column(c, "SELECT NOME FROM NOMI ORDER BY NOME"), expected);
    EXPECT_EQ(column(c, "SELECT NOME FROM NOMI ORDER BY LOWER(NOME)"), expected);
    // Sorting by column position must use the same collation as sorting by name, so the result is
    // the exact reverse.
    EXPECT_EQ(column(c, "SELECT NOME FROM NOMI ORDER BY 1 DESC"),
              std::vector<std::string>(expected.rbegin(), expected.rend()));
    // After a UNION: an expression over a qualified column.
    EXPECT_EQ(column(c, "SELECT X.NOME FROM NOMI X WHERE X.N<3 UNION ALL SELECT Y.NOME FROM NOMI Y WHERE Y.N>=3 "
                        "ORDER BY LOWER(X.NOME)"),
              expected);
}

// The collation's order of two texts: equal bytes, trailing blanks, the
// first difference ASCII or accented, a prefix.
TEST(SqlCollation, ComparesAsTheProgramOrdersText)
{
    // Digits are compared as characters, so "CLIENTE 10" comes before "CLIENTE 9". Trailing blanks
    // don't count, which makes an empty text equal to a blank one. The pairs that begin with x put
    // the accented letter after a common prefix rather than at the start.
    struct Caso
    {
        const char *a, *b;
        int segno;
    } casi[] = {
        {"CLIENTE 12 1201/3", "CLIENTE 12 1201/3", 0},
        {"ab", "ab   ", 0},
        {"", "  ", 0},
        {"CLIENTE 10", "CLIENTE 9", -1},
        {"ab", "b", -1},
        {"a", "ab", -1},
        {"àa", "ab", 1},
        {"àa", "b", -1},
        {"xàa", "xab", 1},
        {"xàa", "xèa", -1},
    };
    for (const Caso &k : casi) {
        // Only the sign of the result has a meaning. The swapped call must give the opposite sign,
        // because SQLite requires this symmetry of a collation and sorts wrongly without it.
        const int ab = sqlCompareText(k.a, k.b), ba = sqlCompareText(k.b, k.a);
        EXPECT_EQ((ab > 0) - (ab < 0), k.segno) << k.a << " | " << k.b;
        EXPECT_EQ((ba > 0) - (ba < 0), -k.segno) << k.b << " | " << k.a;
    }
}

TEST_F(SqlRead, JoinsUseTheHashLookup)
{
    // 400 lines against 50 customers: the inner table is looked up, not scanned.
    Rows cust, lines;
    for (int i = 1; i <= 50; ++i)
        cust.push_back({std::to_string(i), "CLIENTE " + std::to_string(i)});
    // Customers run from 1 to 60 but CLI has only 1 to 50. As 400 is 6*60 + 40, customers 1 to 40
    // get seven lines and the others six, so the matched lines are 40*7 + 10*6 = 340.
    for (int i = 0; i < 400; ++i)
        lines.push_back({std::to_string(i % 60 + 1), "1"});
    makeDbf(dir / "CLI.DBF", {{"CODICE", 'N', 6, 0}, {"NOME", 'C', 20, 0}}, cust);
    makeDbf(dir / "RIGHE.DBF", {{"CLIENTE", 'N', 6, 0}, {"IMPORTO", 'N', 8, 2}}, lines);
    const QString sql = "SELECT COUNT(*), SUM(IIF(C.NOME IS NULL,0,R.IMPORTO)) FROM RIGHE R "
                        "LEFT OUTER JOIN CLI C ON (C.CODICE=R.CLIENTE)";
    // The counter runs on for the life of the connection, so the test measures the difference.
    const uint64_t before = c.hashLookups();
    SqlRowSet rs;
    ASSERT_TRUE(c.open(sql, rs)) << c.lastError().toStdString();
    // No call to first is needed: open leaves the row set on its first row.
    EXPECT_EQ(rs.value(0).i, 400);
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 340.0); // customers 1..50 of 1..60
    // One lookup for each line of RIGHE, including the 60 lines whose customer isn't in CLI.
    EXPECT_EQ(c.hashLookups() - before, 400u);

    ASSERT_TRUE(c.open("EXPLAIN QUERY PLAN " + sql, rs));
    std::string plan;
    for (rs.first(); !rs.eof(); rs.next())
        plan += rs.getString("detail").toStdString() + "\n";
    // The number after INDEX is the access method the table chose: 0 for the full scan of the
    // outer table, 1 for the lookup by key of the inner one. If C were scanned too, the join would
    // read 400*50 records.
    EXPECT_NE(plan.find("SCAN R VIRTUAL TABLE INDEX 0"), std::string::npos) << plan;
    EXPECT_NE(plan.find("SCAN C VIRTUAL TABLE INDEX 1:"), std::string::npos) << plan;

    // Text keys, a join to a temp table, and a constant inside ON.
    ASSERT_TRUE(c.exec("SELECT CODICE AS ARTICOLO, PREZZO INTO #ARTSEL FROM ARTICOLI WHERE CODICE IS NOT NULL"));
    EXPECT_EQ(column(c, "SELECT M.ARTICOLO||':'||CONVERT(A.PREZZO,SQL_CHAR) FROM MOVIM M "
                        "LEFT OUTER JOIN #ARTSEL A ON (M.ARTICOLO=A.ARTICOLO) WHERE A.ARTICOLO IS NOT NULL "
                        "ORDER BY 1"),
              (std::vector<std::string>{"ABC:12.5", "XYZ:7", "XYZ:7"}));
    // A condition on M inside ON doesn't filter the lines of MOVIM, it only leaves their customer
    // NULL. COUNT of a column skips NULL, so the two XYZ lines count and the ABC line doesn't,
    // though its customer exists.
    EXPECT_EQ(scalar(c, "SELECT COUNT(CL.RAG_SOC) FROM MOVIM M LEFT OUTER JOIN CLIENTI CL "
                        "ON ((M.ARTICOLO='XYZ') AND (M.MMCC=CL.MMCC) AND (M.SSSS=CL.SSSS))"),
              "2");
}

TEST_F(SqlRead, TableReferences)
{
    const std::string folder = dir.path().string();
    std::string win = folder;
    // Backslash paths must work on any platform. Only the file name and extension change case in
    // the references below; the folder keeps its own.
    std::replace(win.begin(), win.end(), '/', '\\');
    for (const std::string &ref :
         {"[" + folder + "/ARTICOLI]", "[" + folder + "/articoli.dbf]", "[" + win + "\\ARTICOLI]",
          "[" + win + "\\Articoli.DBF]", std::string("ARTICOLI"), std::string("articoli")})
        EXPECT_EQ(scalar(c, QString::fromStdString("SELECT COUNT(*) FROM " + ref + " A")), "3") << ref;
}

TEST_F(SqlRead, BadInputReachesTheCallerAsText)
{
    struct Case
    {
        QString sql;
        SqlConnection::ErrorKind kind;
        // A piece of the message that has to be there: the text must name what was wrong, whether
        // a word, a table, a folder or a column.
        const char *mentions;
    } cases[] = {
        {"SELEC * FROM ARTICOLI", SqlConnection::ErrorKind::Statement, "SELEC"},
        {"SELECT * FROM MANCANTE", SqlConnection::ErrorKind::NotFound, "MANCANTE"},
        {"SELECT * FROM [/nessuna/cartella/FATTURE]", SqlConnection::ErrorKind::NotFound, "/nessuna/cartella"},
        {"SELECT NONESISTE FROM ARTICOLI", SqlConnection::ErrorKind::Statement, "NONESISTE"},
        {"SELECT * FROM #NOTEMP", SqlConnection::ErrorKind::Statement, "#NOTEMP"},
        {"SELECT 1; SELECT 2", SqlConnection::ErrorKind::Statement, "una sola"},
    };
    // A missing table file is NotFound, while an unknown column or temp table is a Statement
    // error, so callers can tell the two apart by kind without reading the message.
    for (const Case &k : cases) {
        SqlRowSet rs;
        EXPECT_FALSE(c.open(k.sql, rs)) << k.sql.toStdString();
        EXPECT_EQ(c.lastErrorKind(), k.kind) << k.sql.toStdString();
        EXPECT_TRUE(c.lastError().contains(QString::fromUtf8(k.mentions))) << c.lastError().toStdString();
    }
    // prepare gives its verdict on a statement without a row set, here over several lines. The
    // second text fails because nothing follows the operator.
    EXPECT_TRUE(c.prepare("SELECT ROWID\nFROM ARTICOLI\nWHERE CODICE='A'"));
    EXPECT_FALSE(c.prepare("SELECT ROWID\nFROM ARTICOLI\nWHERE CODICE=="));
    // A failing statement leaves no work table behind.
    EXPECT_FALSE(c.exec("SELECT NONESISTE INTO [" + QString::fromStdString((dir / "_W").string()) + "] FROM ARTICOLI"));
    EXPECT_FALSE(std::filesystem::exists(dir / "_W.DBF"));
    // Not a folder: connect fails.
    SqlConnection bad;
    // The folder doesn't exist. The failure shows at connect, not when the path is set.
    bad.setConnectPath(dir / "nope");
    EXPECT_FALSE(bad.connect());
    EXPECT_EQ(bad.lastErrorKind(), SqlConnection::ErrorKind::NotFound);
}

TEST_F(SqlRead, FreeSqlGuard)
{
    c.setFreeSqlGuard(true);
    // Several of these begin with SELECT, so the first word of a statement isn't enough to decide.
    // Without the guard two statements in one text are a Statement error, as in the test above;
    // with it, this pair must be reported as Refused.
    const char *refused[] = {
        "ATTACH DATABASE '/tmp/x.db' AS x",
        "DETACH DATABASE temp",
        "PRAGMA table_info(ARTICOLI)",
        "SELECT * FROM pragma_table_info('sqlite_master')",
        "VACUUM INTO '/tmp/vorn-sql-copy.db'",
        "CREATE TABLE t(a)",
        "CREATE VIRTUAL TABLE v USING dbf('/etc/passwd')",
        "DROP TABLE ARTICOLI",
        "SELECT load_extension('libx')",
        "SELECT 1; DELETE FROM ARTICOLI",
    };
    for (const char *sql : refused) {
        SqlRowSet rs;
        EXPECT_FALSE(c.open(sql, rs)) << sql;
        EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::Refused) << sql << ": " << c.lastError().toStdString();
        EXPECT_TRUE(c.lastError().startsWith("Istruzione non ammessa")) << c.lastError().toStdString();
    }
    // The table still has its three rows after the refused DROP and DELETE, and ordinary reading
    // goes on under the guard. No RAG_SOC equals a CODICE, so the outer join below keeps exactly
    // the three articles.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM ARTICOLI"), "3");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM ARTICOLI A LEFT OUTER JOIN CLIENTI C ON C.RAG_SOC=A.CODICE"), "3");
}

TEST_F(SqlRead, AllowedFoldersLimitTablesIntoFilesAndConnectPath)
{
    const std::filesystem::path dati = dir / "dati", fuori = dir / "fuori";
    std::filesystem::create_directories(dati);
    std::filesystem::create_directories(fuori);
    makeDbf(dati / "A.DBF", {{"N", 'N', 4, 0}}, {{"1"}});
    makeDbf(fuori / "B.DBF", {{"N", 'N', 4, 0}}, {{"2"}});
    // A separate connection, because the fixture's own is already open with no limit on folders.
    // The allowed folders are set before connect, which checks the connect path against them.
    SqlConnection s;
    s.setAllowedFolders({dati});
    s.setConnectPath(dati);
    ASSERT_TRUE(s.connect()) << s.lastError().toStdString();
    EXPECT_EQ(scalar(s, "SELECT N FROM A"), "1");
    auto q = [](const std::filesystem::path &p) { return QString::fromStdString(p.string()); };
    // The second path begins with the allowed folder and leaves it through "..", so paths must be
    // resolved before they are compared. The others try a join and the target of an INTO, which
    // are held to the same limit as a plain FROM.
    const QString refused[] = {
        "SELECT N FROM [" + q(fuori / "B") + "]",
        "SELECT N FROM [" + q(dati / ".." / "fuori" / "B") + "]",
        "SELECT A.N FROM A LEFT OUTER JOIN [" + q(fuori / "B.DBF") + "] X ON X.N=A.N",
        "SELECT N INTO [" + q(fuori / "_COPIA") + "] FROM A",
    };
    for (const QString &sql : refused) {
        SqlRowSet rs;
        EXPECT_FALSE(s.open(sql, rs)) << sql.toStdString();
        EXPECT_EQ(s.lastErrorKind(), SqlConnection::ErrorKind::Refused) << sql.toStdString();
        EXPECT_TRUE(s.lastError().contains("esterno alle aree dati")) << s.lastError().toStdString();
    }
    // The refusal has to come before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(fuori / "_COPIA.DBF"));
    // The allowed folders outlive the disconnect, so moving the connect path outside them makes
    // the next connect fail.
    s.disconnect();
    s.setConnectPath(fuori);
    EXPECT_FALSE(s.connect());
    EXPECT_EQ(s.lastErrorKind(), SqlConnection::ErrorKind::Refused);
}

TEST_F(SqlRead, ProgressAndInterrupt)
{
    Rows rows;
    for (int i = 0; i < 20000; ++i)
        rows.push_back({std::to_string(i)});
    makeDbf(dir / "GRANDE.DBF", {{"N", 'N', 8, 0}}, rows);
    std::vector<int> seen;
    // The callback writes to a local vector by reference, so it must be replaced or removed before
    // that vector goes out of scope.
    c.setProgress([&](int pct) { seen.push_back(pct); });
    // The sum of 0 to 19999 is 19999*20000/2 = 199990000, which shows that reporting progress
    // loses no rows.
    EXPECT_EQ(scalar(c, "SELECT SUM(N) FROM GRANDE"), "199990000");
    // Fatal on purpose of the checks below, since front and back are undefined on an empty vector.
    // Repeated percentages are allowed; going backwards is not.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_LE(seen.back(), 100);

    c.setProgress([&](int pct) {
        // The interrupt is called from inside the callback, while the statement is running, and
        // must stop it with its own error kind.
        if (pct >= 10)
            c.interrupt();
    });
    SqlRowSet rs;
    EXPECT_FALSE(c.open("SELECT SUM(N) FROM GRANDE", rs));
    EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::Interrupted);
    // Without this the next query would be interrupted too when it reached 10 percent. The count
    // then shows that the connection is still usable after an interrupt.
    c.setProgress({});
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM GRANDE"), "20000");
}

} // namespace

TEST_F(SqlRead, ARowLimitKeepsNoRowOfALargerResultAndCountsThemAll)
{
    // MOVIM has four rows.
    struct Caso
    {
        // 0 means no limit, and a limit equal to the number of rows still passes. One row too many
        // fails the open and leaves the set empty, not cut at the limit, while resultRows still
        // gives the full count.
        int64_t limite;
        bool ok;
        int righe;
    } casi[] = {{3, false, 0}, {4, true, 4}, {0, true, 4}};
    for (const Caso &k : casi) {
        SqlRowSet rs;
        c.setRowLimit(k.limite);
        EXPECT_EQ(c.open(QStringLiteral("SELECT * FROM MOVIM"), rs), k.ok) << k.limite;
        EXPECT_EQ(rs.recordCount(), k.righe) << k.limite;
        EXPECT_EQ(c.resultRows(), 4) << k.limite;
        if (!k.ok) {
            EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::TooLarge);
        }
    }
    // The limit holds for one open only.
    c.setRowLimit(1);
    // The failed open uses up the limit as well, so the same query passes right after it.
    SqlRowSet uno, tutti;
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM MOVIM"), uno));
    EXPECT_TRUE(c.open(QStringLiteral("SELECT * FROM MOVIM"), tutti));
    EXPECT_EQ(tutti.recordCount(), 4);
}

// Values at the edges of each packed width, and rows enough to fill several
// blocks, with texts that come again and texts that never do.
TEST(SqlPackedRows, EveryValueReadsBackAsItWentIn)
{
    // Integers stand on and just past the ends of 8, 16 and 32 bits, down to the smallest 64-bit
    // one. Reals with a whole value, such as -5 or 40000, must come back as Real and not as
    // Integer, however they are stored.
    const std::vector<SqlValue> casi{SqlValue(),
                                     SqlValue::integer(0),
                                     SqlValue::integer(-128),
                                     SqlValue::integer(127),
                                     SqlValue::integer(128),
                                     SqlValue::integer(-32769),
                                     SqlValue::integer(2147483647),
                                     SqlValue::integer(-2147483649LL),
                                     SqlValue::integer(INT64_MIN),
                                     SqlValue::real(0),
                                     SqlValue::real(-0.0),
                                     SqlValue::real(-5),
                                     SqlValue::real(40000),
                                     SqlValue::real(2147483648.0),
                                     SqlValue::real(-2147483649.0),
                                     SqlValue::real(12.34),
                                     SqlValue::real(1e300),
                                     SqlValue::text(std::string("")),
                                     SqlValue::text(std::string("ART-1")),
                                     SqlValue::text(std::string("perché")),
                                     SqlValue::text(std::string(64, 'x')),
                                     SqlValue::text(std::string(65, 'y')),
                                     SqlValue::text(std::string(300, 'z'))};
    // The type is compared first, so an integer 0 and a real 0 differ. Reals are compared by their
    // bytes because == treats 0.0 and -0.0 as equal.
    auto uguali = [](const SqlValue &a, const SqlValue &b) {
        if (a.type != b.type)
            return false;
        switch (a.type) {
        case SqlValue::Integer:
            return a.i == b.i;
        case SqlValue::Real:
            return std::memcmp(&a.r, &b.r, sizeof a.r) == 0; // -0 stays -0
        case SqlValue::Text:
            return a.s == b.s;
        case SqlValue::Null:
            return true;
        }
        return false;
    };
    // A row: the cases, a text shared by many rows, one of its own, a count.
    const int righe = 20000;
    // A row is rebuilt from its number alone, so the expected values can be made again at checking
    // time. The group text repeats every 97 rows: row 97 has "GRUPPO 0" again, like row 0.
    auto riga = [&](int r) {
        std::vector<SqlValue> v = casi;
        v.push_back(SqlValue::text("GRUPPO " + std::to_string(r % 97)));
        v.push_back(SqlValue::text("RIGA " + std::to_string(r)));
        v.push_back(SqlValue::real(r));
        return v;
    };
    SqlRowSet rs;
    // Packing is chosen while the set is still empty, before its columns and rows are given.
    rs.setCompact(true);
    std::vector<SqlColumn> colonne(casi.size() + 3);
    for (size_t k = 0; k < colonne.size(); ++k)
        colonne[k].name = "C" + std::to_string(k);
    rs.setColumns(colonne);
    for (int r = 0; r < righe; ++r)
        rs.appendRow(riga(r));
    ASSERT_EQ(rs.recordCount(), righe);
    // Rows 96 and 97 lie on the two sides of the point where the shared texts begin to repeat; the
    // others sample the start, the middle and the end.
    for (int r : {0, 1, 96, 97, 4999, 5000, righe - 1}) {
        const std::vector<SqlValue> atteso = riga(r);
        for (size_t k = 0; k < atteso.size(); ++k) {
            const SqlValue &v = rs.valueAt(r, int(k));
            EXPECT_TRUE(uguali(v, atteso[k])) << r << " " << k << " " << SqlRowSet::textOf(v).toStdString();
            // textAt gives an empty text for anything that isn't Text: it doesn't format numbers.
            // That is the job of textOf.
            EXPECT_EQ(rs.textAt(r, int(k)), atteso[k].type == SqlValue::Text ? atteso[k].s : std::string());
            if (atteso[k].type != SqlValue::Text) {
                EXPECT_EQ(rs.numberAt(r, int(k)), atteso[k].toDouble()) << r << " " << k;
            }
        }
    }
    // A text's view stays where it is while rows come after it.
    const std::string_view prima = rs.textAt(5, int(casi.size()) + 1);
    rs.appendRow(riga(righe));
    EXPECT_EQ(prima, "RIGA 5");
    rs.clear();
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.compact());
    // Texts that never come again: kept in the row past the first ones.
    rs.setColumns({SqlColumn{"U", 'C', 10, 0}});
    // All 70000 texts differ, and the rows checked include those on either side of 65536.
    for (int r = 0; r < 70000; ++r)
        rs.appendRow({SqlValue::text("U" + std::to_string(r))});
    for (int r : {0, 65535, 65536, 69999})
        EXPECT_EQ(rs.textAt(r, 0), "U" + std::to_string(r));
}

// A computed column takes its type from its values: text when texts and
// numbers mix, as wide as the longest of them, a number by its text.
TEST_F(SqlRead, AComputedColumnIsTypedByItsValues)
{
    // Two amounts exceed 5: 10 gives 10001.25 and 5.5 gives 5500.6875. In MISTO the longest text
    // is "5500.6875", so the width is 9. NUMERI takes its 4 decimals from the same value, as NULL
    // doesn't count toward the type. TESTI is as wide as its one ten-letter text.
    const QString sql = QStringLiteral("SELECT IIF(M.IMPORTO>5,M.IMPORTO*1000.125,'ab') AS MISTO,"
                                       "IIF(M.IMPORTO>5,M.IMPORTO*1000.125,NULL) AS NUMERI,"
                                       "IIF(M.IMPORTO>5,'abcdefghij',NULL) AS TESTI FROM MOVIM M");
    // The types must be the same whether the rows are loaded or packed, though the whole result
    // has to be seen before they are known.
    for (bool packed : {false, true}) {
        SqlRowSet rs;
        rs.setCompact(packed);
        ASSERT_TRUE(c.open(sql, rs)) << c.lastError().toStdString();
        const struct
        {
            const char *name;
            char type;
            int width, decimals;
        } want[] = {{"MISTO", 'C', 9, 0}, {"NUMERI", 'N', 20, 4}, {"TESTI", 'C', 10, 0}};
        for (const auto &w : want) {
            const int k = rs.columnIndex(w.name);
            // Fatal, because k is used as an index just below.
            ASSERT_GE(k, 0) << w.name;
            EXPECT_EQ(rs.column(k).type, w.type) << w.name << packed;
            EXPECT_EQ(rs.column(k).width, w.width) << w.name << packed;
            EXPECT_EQ(rs.column(k).decimals, w.decimals) << w.name << packed;
        }
    }
}

TEST_F(SqlRead, APackedResultReadsAsTheLoadedOne)
{
    const QString sql = QStringLiteral("SELECT M.MMCC,M.ARTICOLO,M.IMPORTO,C.RAG_SOC,'' AS VUOTO,1 AS UNO FROM MOVIM M "
                                       "LEFT JOIN CLIENTI C ON C.MMCC=M.MMCC AND C.SSSS=M.SSSS ORDER BY M.IMPORTO");
    SqlRowSet caricato, compatto;
    compatto.setCompact(true);
    ASSERT_TRUE(c.open(sql, caricato));
    ASSERT_TRUE(c.open(sql, compatto));
    // A packed set leaves rows() empty, so code that may receive one must read through valueAt,
    // textAt, numberAt or the getters.
    EXPECT_TRUE(compatto.rows().empty());
    ASSERT_EQ(compatto.recordCount(), 4);
    ASSERT_EQ(compatto.columnCount(), caricato.columnCount());
    for (int k = 0; k < caricato.columnCount(); ++k) {
        EXPECT_EQ(compatto.column(k).type, caricato.column(k).type) << k;
        EXPECT_EQ(compatto.column(k).width, caricato.column(k).width) << k;
        for (int r = 0; r < 4; ++r) {
            const SqlValue &a = caricato.valueAt(r, k), &b = compatto.valueAt(r, k);
            EXPECT_EQ(a.type, b.type) << r << " " << k;
            EXPECT_EQ(SqlRowSet::textOf(a), SqlRowSet::textOf(b)) << r << " " << k;
            EXPECT_EQ(compatto.textAt(r, k), caricato.textAt(r, k));
            EXPECT_EQ(compatto.numberAt(r, k), caricato.numberAt(r, k));
        }
    }
    // Rows by importo 1, 2, 5.5, 10: the one without customer (9/9) first.
    compatto.first();
    EXPECT_TRUE(compatto.isNull("RAG_SOC"));
    // go counts from 0, so this is the last row: amount 10, customer 1/1, article ABC.
    compatto.go(3);
    EXPECT_EQ(compatto.getString("RAG_SOC"), QStringLiteral("ROSSI"));
    EXPECT_EQ(compatto.textAt(3, 1), "ABC");
    // Two values held at once stay apart.
    const SqlValue &x = compatto.valueAt(0, 1), &y = compatto.valueAt(1, 1);
    EXPECT_EQ(x.s, "NONE");
    EXPECT_EQ(y.s, "XYZ");
    // Cleared, it stays packed; over a limit it keeps nothing.
    compatto.clear();
    EXPECT_TRUE(compatto.compact());
    // The result has four rows, so a limit of 2 fails the open. A packed set must end up empty
    // just like a loaded one, with the full count still in resultRows.
    c.setRowLimit(2);
    EXPECT_FALSE(c.open(sql, compatto));
    EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::TooLarge);
    EXPECT_EQ(c.resultRows(), 4);
    EXPECT_EQ(compatto.recordCount(), 0);
}
