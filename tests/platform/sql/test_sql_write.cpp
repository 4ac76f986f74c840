// SQL that writes: SELECT ... INTO temp tables and DBF work tables, unions
// across year folders, UPDATE and DELETE through the table engine, and what
// other processes see and hold.

#include "sql_fixture.h"

#include "platform/table/fields.h"
#include "platform/table/table.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::sqltest;

namespace {

// Counts by walking the table from the top, so an active scope narrows the result: the same table
// gives 1 with a scope set and 2 after ClearScope in the index test below. The walk leaves the
// table at end of file, so a caller that wants to read a record afterwards has to position it
// again.
int countRecords(Table &t)
{
    int n = 0;
    for (t.GoTop(); !t.Eof(); t.Skip())
        ++n;
    return n;
}

// Gives each test its own folder with two years of FATTURE, one CONDVEND and a connection already
// open on the folder's root. Tests are free to change the files, since SetUp builds them anew. The
// expected sums and counts below depend on the exact rows written here.
class SqlWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir / "2023");
        std::filesystem::create_directories(dir / "2024");
        // Both years share one field list, so a union across the folders meets matching columns.
        const std::vector<DbfFieldDef> fatture = {{"NUMERO", 'N', 6, 0},
                                                  {"DATA", 'D', 8, 0},
                                                  {"NOME", 'C', 30, 0},
                                                  {"TNET", 'N', 12, 2},
                                                  {"PAGATA", 'L', 1, 0}};
        // The live TNET values add up to 150.25 here and to 30 in 2024, where the row starting
        // with "*" is a deleted record. If reads let that record through, its 99 would show up in
        // the sums.
        makeDbf(dir / "2023" / "FATTURE.DBF", fatture,
                {{"1", "20230105", "rossi", "100", "T"}, {"2", "20231220", "Bianchi", "50.25", "F"}});
        makeDbf(dir / "2024" / "FATTURE.DBF", fatture,
                {{"1", "20240110", "verdi", "10", "F"},
                 {"2", "20240111", "Rossi", "20", "T"},
                 {"*", "3", "20240112", "Annullata", "99", "F"}});
        // The rows are picked so that a single one, A1, passes the UPDATE with three conditions:
        // A2 has no new price, A3 has no date and A4 is dated 2025. PREZZO adds up to 100 and
        // PREZZONEW to 89.
        makeDbf(dir / "CONDVEND.DBF",
                {{"CODICE", 'C', 8, 0}, {"PREZZO", 'N', 10, 2}, {"PREZZONEW", 'N', 10, 2}, {"DATAAGG", 'D', 8, 0}},
                {{"A1", "10", "12", "20240101"},
                 {"A2", "20", "0", "20240101"},
                 {"A3", "30", "33", ""},
                 {"A4", "40", "44", "20250101"}});
        c.setConnectPath(dir.path());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // connection that did not open.
        ASSERT_TRUE(c.connect()) << c.lastError().toStdString();
    }

    // Callers put the square brackets round the result themselves. The extension may be left out:
    // "2024/FATTURE" reads FATTURE.DBF and "_W" creates _W.DBF.
    QString path(const std::string &rel) const
    {
        std::string p = (dir / rel).string();
        return QString::fromStdString(p);
    }

    // Members are destroyed in reverse order, so the connection goes before the folder its files
    // live in. Keep dir declared first.
    TempDir dir;
    SqlConnection c;
};

TEST_F(SqlWrite, IntoTempTableIsConnectionLocal)
{
    SqlRowSet rs;
    ASSERT_TRUE(c.open(
        {"SELECT NUMERO,NOME ", "INTO #FATXXX ", "FROM [" + path("2024/FATTURE") + "] F ", "ORDER BY 2 DESC "}, rs))
        << c.lastError().toStdString();
    // The open returns the new table's rows, in the statement's order.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.getString("NOME"), "verdi");
    ASSERT_TRUE(rs.last());
    EXPECT_EQ(rs.getString("NOME"), "Rossi");
    // NUMERO 1 + 2; the deleted third record would have made it 6.
    EXPECT_EQ(scalar(c, "SELECT SUM(NUMERO) FROM #FATXXX"), "3");
    // Same name again: refused, the first table stays.
    EXPECT_FALSE(c.exec("SELECT NUMERO INTO #FATXXX FROM [" + path("2023/FATTURE") + "]"));
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM #fatxxx"), "2");
    // Disconnect drops it.
    c.disconnect();
    ASSERT_TRUE(c.connect());
    EXPECT_FALSE(c.open("SELECT * FROM #FATXXX", rs));
}

TEST_F(SqlWrite, IntoTempTableTypedByItsValues)
{
    // The second row's empty DATA has to come back as NULL, and the accented name tests both the
    // collation and the width count.
    makeDbf(
        dir / "NOMI.DBF", {{"NOME", 'C', 10, 0}, {"N", 'N', 3, 0}, {"DATA", 'D', 8, 0}, {"OK", 'L', 1, 0}},
        {{"b", "1", "20240105", "T"}, {"àa", "2", "", "F"}, {"ab", "3", "20240301", "T"}, {"a", "4", "20231231", "F"}});
    SqlRowSet rs;
    // N differs on every row, so each group holds one record and the sums can be read off
    // directly: N=4 gives DOPPIO 8. MISTO yields 10, 7.5, 'abc' and 2.5 from the top, which mixes
    // numbers with text in one column.
    ASSERT_TRUE(c.open({"SELECT N, TRIM(NOME)||'' AS NOMET, SUM(N*2) AS DOPPIO, SUM(IIF(OK,1,0)) AS CONTA, ",
                        "IIF(N=2,'abc',N*2.5) AS MISTO, MAX(DATA) AS ULTIMA, NULL AS NIENTE ",
                        "INTO #W FROM NOMI GROUP BY N, NOME ORDER BY N DESC"},
                       rs))
        << c.lastError().toStdString();
    // Every column typed as its values tell, the rows in the statement's order.
    const struct
    {
        const char *name;
        char type;
        int width, decimals;
    } want[] = {{"N", 'N', 3, 0},     {"NOMET", 'C', 2, 0},  {"DOPPIO", 'N', 20, 4}, {"CONTA", 'N', 20, 4},
                {"MISTO", 'C', 3, 0}, {"ULTIMA", 'D', 8, 0}, {"NIENTE", 'C', 1, 0}};
    // N keeps the definition of its source field, while the sums get the wide 20,4. NOMET is 2
    // wide because the longest trimmed name has two characters, accented letters counting as one.
    // MISTO is 3 wide for "7.5" and "abc", and a column holding nothing but NULL still gets a
    // type, C 1.
    ASSERT_EQ(rs.columnCount(), int(std::size(want)));
    for (int i = 0; i < rs.columnCount(); ++i) {
        EXPECT_EQ(rs.column(i).name, want[i].name);
        EXPECT_EQ(rs.column(i).type, want[i].type) << want[i].name;
        EXPECT_EQ(rs.column(i).width, want[i].width) << want[i].name;
        EXPECT_EQ(rs.column(i).decimals, want[i].decimals) << want[i].name;
    }
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.getString("NOMET"), "a");
    // A count of integers is a number column: its values read as REAL; the
    // numbers of a column mixed with text are stored as their text.
    EXPECT_EQ(scalar(c, "SELECT typeof(CONTA)||','||typeof(DOPPIO)||','||typeof(MISTO) FROM #W WHERE N=4"),
              "real,real,text");
    // No ORDER BY here: the rows come back as they were inserted, N from 4 down to 1.
    EXPECT_EQ(column(c, "SELECT MISTO FROM #W"), (std::vector<std::string>{"10", "7.5", "abc", "2.5"}));
    EXPECT_EQ(scalar(c, "SELECT SUM(CONTA) FROM #W"), "2");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM #W WHERE MISTO='10'"), "1");
    // Text columns keep the program's collation; dates compare as dates.
    EXPECT_EQ(column(c, "SELECT NOMET FROM #W ORDER BY NOMET"), (std::vector<std::string>{"a", "ab", "àa", "b"}));
    // 5 January and 1 March 2024 fall inside, 31 December 2023 falls outside, and the NULL date
    // matches neither bound.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM #W WHERE ULTIMA BETWEEN '01.01.2024' AND '31.12.2024'"), "2");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM #W WHERE ULTIMA IS NULL"), "1");

    // The types go on to a work table made from it.
    ASSERT_TRUE(c.exec("SELECT * INTO [" + path("_W") + "] FROM #W")) << c.lastError().toStdString();
    Table t;
    t.Open(dir / "_W.DBF", {}, {true, false, false, {}});
    ASSERT_EQ(t.FieldCount(), int(std::size(want)));
    for (const auto &w : want) {
        const int n = t.FieldNum(w.name);
        ASSERT_GT(n, 0) << w.name;
        EXPECT_EQ(t.FieldType(n), w.type) << w.name;
        EXPECT_EQ(t.FieldWidth(n), w.width) << w.name;
        EXPECT_EQ(t.FieldDecimals(n), w.decimals) << w.name;
    }
    // The first record is the N=4 row, as in #W, so the order of the rows is carried over along
    // with the types.
    t.GoTop();
    EXPECT_EQ(t.GetTrimString("MISTO"), "10");
    EXPECT_DOUBLE_EQ(t.GetDouble("DOPPIO"), 8);
    EXPECT_EQ(t.GetDate("ULTIMA"), QDate(2023, 12, 31));
    t.Close();

    // Values of another type than their column's turn into it: a union's
    // later select, types the caller fixes.
    ASSERT_TRUE(c.exec("SELECT N INTO #U FROM NOMI WHERE N<3 UNION ALL SELECT 'x' AS N"))
        << c.lastError().toStdString();
    // The first select decides that N is a number, so the 'x' of the second one is stored as 0
    // instead of turning the column into text.
    EXPECT_EQ(column(c, "SELECT CONVERT(N,SQL_CHAR)||':'||typeof(N) FROM #U"),
              (std::vector<std::string>{"1:real", "2:real", "0:real"}));
    // Hints go by column name and win over the source field's type: the numeric N is stored as
    // text, and the logical OK as the numbers 1 and 0.
    c.setIntoHints({{"N", 'C', 6, 0}, {"OK", 'N', 1, 0}});
    ASSERT_TRUE(c.exec("SELECT N, OK INTO #H FROM NOMI WHERE N<3")) << c.lastError().toStdString();
    EXPECT_EQ(column(c, "SELECT N||':'||typeof(N)||','||typeof(OK)||CONVERT(OK,SQL_CHAR) FROM #H"),
              (std::vector<std::string>{"1:text,real1", "2:text,real0"}));

    // A statement that fails half-way leaves no table behind.
    EXPECT_FALSE(c.exec("SELECT N, CONVERT(NOME, SQL_NONSENSE) AS X INTO #V FROM NOMI"));
    // temp.sqlite_master is SQLite's catalogue of temporary tables, so a half-made table would be
    // counted even if it held no rows.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM temp.sqlite_master WHERE name='#V'"), "0");
}

TEST_F(SqlWrite, IntoDbfTypesThenIndexAndScope)
{
    // Fixes the width of a computed column. NOMEU is later part of an index key, so its width also
    // sets where the date starts inside that key.
    c.setIntoHints({{"NOMEU", 'C', 30, 0}});
    SqlRowSet rs;
    ASSERT_TRUE(c.open({"SELECT F.NUMERO, F.NOME, UPPER(F.NOME) AS NOMEU, F.TNET, F.DATA, F.PAGATA, ",
                        "F.TNET*1.1 AS CALC, SPACE(40) AS RAG_SOC, 0.000 AS T_TGEN, FALSE AS OKREPORT, ",
                        "IIF(F.NUMERO=0,False,False) AS SELEZIONA, 'X' AS SIGLA, F.ROWID, ",
                        "IIF(F.PAGATA,F.DATA,CONVERT('01.01.2099',SQL_DATE)) AS DATAORD ",
                        "INTO [" + path("_WORK") + "] ", "FROM [" + path("2023/FATTURE") + "] F ", "ORDER BY F.NOME "},
                       rs))
        << c.lastError().toStdString();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.getString("NOME"), "Bianchi"); // result order is the file order

    Table t;
    t.Open(dir / "_WORK.DBF", {}, {true, false, false, {}});
    // Plain columns keep their field's definition, and the others take it from the expression:
    // SPACE(40) gives 40 characters although the values are blank, 0.000 gives three decimals, and
    // an IIF with two logical branches stays logical.
    struct Want
    {
        const char *name;
        char type;
        int width;
        int decimals;
    } want[] = {
        {"NUMERO", 'N', 6, 0},  {"NOME", 'C', 30, 0},    {"NOMEU", 'C', 30, 0},    {"TNET", 'N', 12, 2},
        {"DATA", 'D', 8, 0},    {"PAGATA", 'L', 1, 0},   {"CALC", 'N', 20, 4},     {"RAG_SOC", 'C', 40, 0},
        {"T_TGEN", 'N', 20, 3}, {"OKREPORT", 'L', 1, 0}, {"SELEZIONA", 'L', 1, 0}, {"SIGLA", 'C', 1, 0},
        {"ROWID", 'C', 18, 0},  {"DATAORD", 'D', 8, 0},
    };
    ASSERT_EQ(t.FieldCount(), int(std::size(want)));
    for (const Want &w : want) {
        const int n = t.FieldNum(w.name);
        ASSERT_GT(n, 0) << w.name;
        EXPECT_EQ(t.FieldType(n), w.type) << w.name;
        EXPECT_EQ(t.FieldWidth(n), w.width) << w.name;
        EXPECT_EQ(t.FieldDecimals(n), w.decimals) << w.name;
    }
    t.GoTop();
    EXPECT_EQ(t.GetTrimString("NOME"), "Bianchi");
    EXPECT_EQ(t.GetTrimString("ROWID"), "AAAAAAAAAAAAAAAAAC");
    // Bianchi's invoice is unpaid, so the IIF takes the fixed date; the paid one on the next
    // record keeps its own 5 January 2023.
    EXPECT_EQ(t.GetDate("DATAORD"), QDate(2099, 1, 1));
    // 50.25 * 1.1 = 55.275, which fits the column's four decimals without rounding.
    EXPECT_DOUBLE_EQ(t.GetDouble("CALC"), 55.275);
    t.Skip();
    EXPECT_EQ(t.GetDate("DATAORD"), QDate(2023, 1, 5));

    // The engine indexes and scopes it.
    t.Index(dir / "_WORK.NTX", "NOMEU+DTOS(DATA)");
    // The key is NOMEU padded to 30 characters followed by an 8-character date. "ROSSI" as both
    // bounds therefore works as a prefix and takes in the key whatever its date.
    t.SetScope("ROSSI", "ROSSI");
    EXPECT_EQ(countRecords(t), 1);
    t.ClearScope();
    EXPECT_EQ(countRecords(t), 2);
    t.Close();

    // An existing file is never replaced.
    EXPECT_FALSE(c.exec("SELECT * INTO [" + path("_WORK") + "] FROM [" + path("2023/FATTURE") + "]"));
    // The word tells this refusal apart from other failures, such as a file in use; the table was
    // closed just before for the same reason.
    EXPECT_TRUE(c.lastError().contains("esiste"));
}

TEST_F(SqlWrite, CrossYearUnionIntoOneTable)
{
    // Builds the paths with backslashes, one without extension and one in lower case, although the
    // files on disk are named FATTURE.DBF. Both have to be found.
    std::string win = dir.path().string();
    std::replace(win.begin(), win.end(), '/', '\\');
    const QString y24 = QString::fromStdString(win + "\\2024\\FATTURE");
    const QString y23 = QString::fromStdString(win + "\\2023\\fatture.dbf");
    SqlRowSet rs;
    // The ORDER BY covers the whole union. SQLite by itself accepts there just terms that match a
    // result column, which UPPER(F.NOME) does not, so this statement relies on being adapted
    // first. Column 4 is ANNO and settles the tie between the two Rossi rows, 2024 first.
    ASSERT_TRUE(c.open({"SELECT F.NUMERO, F.NOME, F.TNET, 2024 AS ANNO ", "INTO [" + path("__AGESTR") + "] ",
                        "FROM [" + y24 + "] F ", "WHERE (F.DATA BETWEEN '01.01.2024' AND '31.12.2024') ", "UNION ALL ",
                        "SELECT F.NUMERO, F.NOME, F.TNET, 2023 AS ANNO ", "FROM [" + y23 + "] F ",
                        "ORDER BY UPPER(F.NOME),4 DESC "},
                       rs))
        << c.lastError().toStdString() << "\n"
        << c.lastAdaptedSql().toStdString();
    std::vector<std::string> got;
    for (rs.first(); !rs.eof(); rs.next())
        got.push_back(rs.getString("NOME").toStdString() + "/" + rs.getString("ANNO").toStdString());
    EXPECT_EQ(got, (std::vector<std::string>{"Bianchi/2023", "Rossi/2024", "rossi/2023", "verdi/2024"}));
    // 10 + 20 + 100 + 50.25, without the deleted record's 99.
    EXPECT_EQ(scalar(c, "SELECT SUM(TNET) FROM [" + path("__AGESTR") + "]"), "180.25");
}

TEST_F(SqlWrite, UpdateSeenByTheEngineAndAnotherProcess)
{
    int64_t n = -1;
    // The right-hand sides read the record as it was before the statement: PREZZO becomes the old
    // PREZZONEW, 12, even though PREZZONEW is set to 0 in the same SET list.
    ASSERT_TRUE(c.exec({"UPDATE C SET ", "C.PREZZO=C.PREZZONEW, ", "C.DATAAGG=NULL, ", "C.PREZZONEW=0 ",
                        "FROM [" + path("CONDVEND") + "] C ",
                        "WHERE (C.DATAAGG<='31.12.2024') AND (C.DATAAGG IS NOT NULL) ", "AND (PREZZONEW>0) "},
                       &n))
        << c.lastError().toStdString() << "\n"
        << c.lastAdaptedSql().toStdString();
    EXPECT_EQ(n, 1);

    Table t;
    t.Open(dir / "CONDVEND.DBF");
    t.Go(1);
    EXPECT_DOUBLE_EQ(t.GetDouble("PREZZO"), 12);
    EXPECT_DOUBLE_EQ(t.GetDouble("PREZZONEW"), 0);
    // A NULL assigned to a date field is stored as a blank date.
    EXPECT_TRUE(t.IsBlank("DATAAGG"));
    t.Go(2);
    EXPECT_DOUBLE_EQ(t.GetDouble("PREZZO"), 20);
    t.Close();

    // The child inherits c, but an SQLite connection must not be used across a fork, so it opens
    // its own. It reports through its exit code and leaves with _exit, so that neither the
    // fixture's destructors nor the rest of the test run a second time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 1;
        try {
            SqlConnection other;
            other.setConnectPath(dir.path());
            SqlRowSet rs;
            if (other.open("SELECT PREZZO FROM CONDVEND WHERE CODICE='A1'", rs) && rs.getDouble("PREZZO") == 12)
                rc = 0;
        } catch (...) {
        }
        ::_exit(rc);
    }
    // Starts at -1 so that a failed waitpid, which leaves the value alone, does not pass for a
    // clean exit with code 0.
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // DELETE marks records; they disappear from later reads.
    ASSERT_TRUE(c.exec("DELETE FROM CONDVEND WHERE PREZZO>=30", &n));
    // A3 at 30 and A4 at 40; A1 stands at 12 after the update above.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM CONDVEND"), "2");
    t.Open(dir / "CONDVEND.DBF");
    // With the deleted filter off, Go(4) lands on A4, whose record is still in the file and merely
    // carries the mark.
    t.SetDeleted(false);
    t.Go(4);
    EXPECT_TRUE(t.IsDeleted());
}

TEST_F(SqlWrite, UpdateWithJoinedDerivedTable)
{
    makeDbf(dir / "CLICARD.DBF",
            {{"NUMERO", 'N', 6, 0}, {"TOTCAR", 'N', 10, 2}, {"TOTUTI", 'N', 10, 2}, {"TOTRES", 'N', 10, 2}},
            {{"1", "100", "5", "95"}, {"2", "50", "7", "43"}});
    makeDbf(dir / "USI.DBF", {{"NCARD", 'N', 6, 0}, {"IMPORTO", 'N', 10, 2}}, {{"1", "10"}, {"1", "15"}});
    // Without a WHERE, this resets both cards first: TOTUTI 0 and TOTRES 100 and 50. The joined
    // update then starts from known figures.
    ASSERT_TRUE(c.exec({"UPDATE CLICARD ", "SET TOTUTI=0, ", "    TOTRES=TOTCAR "}));
    int64_t n = -1;
    // Card 1 has uses of 10 + 15, so it ends at 25 used and 75 left. Card 2 has no row in M; the
    // outer join offers it NULLs, yet it must stay at 0/50 and not be counted in n.
    ASSERT_TRUE(c.exec({"UPDATE C ", "SET C.TOTUTI=M.TUTI, ", "    C.TOTRES=(C.TOTRES-M.TUTI) ", "FROM CLICARD C ",
                        "LEFT OUTER JOIN ( ", "SELECT NCARD, SUM(IMPORTO) AS TUTI FROM USI GROUP BY 1 ",
                        ") M ON ((M.NCARD=C.NUMERO)) "},
                       &n))
        << c.lastError().toStdString() << "\n"
        << c.lastAdaptedSql().toStdString();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(column(c, "SELECT CONVERT(TOTUTI,SQL_CHAR)||'/'||CONVERT(TOTRES,SQL_CHAR) FROM CLICARD"),
              (std::vector<std::string>{"25/75", "0/50"}));
}

TEST_F(SqlWrite, UpdateKeepsIndexesCurrent)
{
    {
        // The inner block ends this table's life, and with it its hold on the file, before the
        // connection writes to it.
        Table t;
        t.Open(dir / "CONDVEND.DBF", {}, {true, false, false, {}});
        t.Index(dir / "CONDVEND.NTX", "CODICE");
    }
    // Tells the connection which index files belong to a table, so that a write can keep their
    // keys in step with the records.
    c.setIndexResolver([&](const std::filesystem::path &dbf) {
        return std::vector<std::filesystem::path>{dbf.parent_path() / "CONDVEND.NTX"};
    });
    ASSERT_TRUE(c.exec("UPDATE CONDVEND SET CODICE='Z9' WHERE CODICE='A2'")) << c.lastError().toStdString();
    Table t;
    t.Open(dir / "CONDVEND.DBF", {dir / "CONDVEND.NTX"});
    t.SetOrder(1);
    // Checked both ways: the new key leads to record 2, and the old key is gone from the index.
    EXPECT_TRUE(t.Seek("Z9"));
    EXPECT_EQ(t.RecNo(), 2u);
    EXPECT_FALSE(t.Seek("A2"));
}

TEST_F(SqlWrite, ReadOnlyConnectionRefusesChanges)
{
    c.setReadOnly(true);
    EXPECT_FALSE(c.exec("UPDATE CONDVEND SET PREZZO=0"));
    EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::Refused);
    EXPECT_EQ(scalar(c, "SELECT SUM(PREZZO) FROM CONDVEND"), "100");
    // Work tables may still be written.
    EXPECT_TRUE(c.exec("SELECT * INTO [" + path("_COPIA") + "] FROM CONDVEND")) << c.lastError().toStdString();
}

// Another process holds something on CONDVEND until the parent is done.
class Holder
{
public:
    // Returns once the child has reported, so the caller can count on the hold being in place when
    // ok() is true. The child then blocks reading the release pipe with its Table still in scope,
    // which is what keeps the file or record held. An exception or a false from hold is reported
    // as a 0 byte.
    template <typename F> explicit Holder(F hold)
    {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            char b = 0;
            int rc = 1;
            try {
                Table t;
                if (hold(t)) {
                    rc = 0;
                    b = 1;
                }
                (void)!::write(ready_[1], &b, 1);
                (void)!::read(release_[0], &b, 1);
            } catch (...) {
                (void)!::write(ready_[1], &b, 1);
            }
            ::_exit(rc);
        }
        char b = 0;
        ok_ = ::read(ready_[0], &b, 1) == 1 && b == 1;
    }
    // Releases the child and waits for its exit, so whatever it held is free again by the time the
    // destructor returns. Statements after the enclosing block depend on that.
    ~Holder()
    {
        char b = 1;
        (void)!::write(release_[1], &b, 1);
        int status;
        ::waitpid(pid_, &status, 0);
        for (int fd : {ready_[0], ready_[1], release_[0], release_[1]})
            ::close(fd);
    }
    bool ok() const { return ok_; }

private:
    // ready_ carries the child's report to the parent, release_ the parent's signal to the child;
    // index 0 is the reading end and 1 the writing end.
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool ok_ = false;
};

TEST_F(SqlWrite, LocksOfOtherProcesses)
{
    const std::filesystem::path file = dir / "CONDVEND.DBF";
    {
        // Record 3 is A3. The file is opened with default options here, so the lock on that record
        // is the sole obstacle for the connection.
        Holder h([&](Table &t) {
            t.Open(file);
            return t.Rlock(3);
        });
        ASSERT_TRUE(h.ok());
        int64_t n = -1;
        EXPECT_FALSE(c.exec("UPDATE CONDVEND SET PREZZONEW=1 WHERE CODICE='A3'", &n));
        EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::Locked);
        EXPECT_TRUE(c.lastError().contains("bloccato")) << c.lastError().toStdString();
        // Other records are free; reads never wait.
        EXPECT_TRUE(c.exec("UPDATE CONDVEND SET PREZZONEW=1 WHERE CODICE='A1'", &n));
        // 1 + 0 + 33 + 44: A1 was changed, and A3 kept its 33 because its update was refused.
        EXPECT_EQ(scalar(c, "SELECT SUM(PREZZONEW) FROM CONDVEND"), "78");
    }
    {
        // Here the open itself is the obstacle: while the child has the file with the first option
        // true, even a read is refused, and the error kind is InUse rather than Locked.
        Holder h([&](Table &t) {
            t.Open(file, {}, {true, false, false, {}});
            return true;
        });
        ASSERT_TRUE(h.ok());
        SqlRowSet rs;
        EXPECT_FALSE(c.open("SELECT * FROM CONDVEND", rs));
        EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::InUse);
        EXPECT_TRUE(c.lastError().contains("esclusivo")) << c.lastError().toStdString();
    }
    // The refusal does not stick to the connection: once the child is gone, the same connection
    // reads all four records.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM CONDVEND"), "4");
}

} // namespace
