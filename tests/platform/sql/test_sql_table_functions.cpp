// Table functions: rows of a routine read as a table, their arguments
// evaluated by SQLite (a subquery on a dbf table among them), INTO a temp
// table and a DBF work table with the declared types, the routine's failure
// and an interruption as the statement's error, and a function registered
// after the connection opened.

#include "sql_fixture.h"

#include <atomic>
#include <cstdio>
#include <limits>
#include <tuple>

using namespace vorn;
using namespace vorn::sqltest;

namespace {

// n rows "Rk", k * factor for the arguments (n, factor); a negative n fails.
class ProbeRows final : public SqlTableRows
{
public:
    ProbeRows(int64_t n, double factor, std::function<bool(int)> progress)
        : n_(n), factor_(factor), progress_(std::move(progress))
    {
        row_.resize(2);
    }
    bool next(SqlTableFailure &failure) override
    {
        if (++k_ > n_)
            return false;
        if (progress_ && !progress_(int(k_ * 100 / n_))) {
            failure = {SqlConnection::ErrorKind::Interrupted, "fermata"};
            return false;
        }
        row_[0] = SqlValue::text("R" + std::to_string(k_));
        row_[1] = SqlValue::real(double(k_) * factor_);
        return true;
    }
    const SqlValue &value(int column) const override { return row_[size_t(column)]; }

private:
    int64_t n_, k_ = 0;
    double factor_;
    std::function<bool(int)> progress_;
    std::vector<SqlValue> row_;
};

void registerProbe(const std::string &nome)
{
    SqlTableFunction f;
    f.name = nome;
    f.columns = {{"CODE", 'C', 8, 0}, {"VALUE", 'N', 12, 2}};
    f.arguments = 2;
    f.open = [](const SqlTableCall &call, SqlTableFailure &failure) -> std::unique_ptr<SqlTableRows> {
        if (call.arguments.at(0).type == SqlValue::Null || call.arguments.at(0).toDouble() < 0) {
            failure = {SqlConnection::ErrorKind::NotFound, "Righe di prova negative"};
            return nullptr;
        }
        return std::make_unique<ProbeRows>(int64_t(call.arguments[0].toDouble()), call.arguments[1].toDouble(),
                                           call.progress);
    };
    registerSqlTableFunction(std::move(f));
}

} // namespace

TEST(SqlTableFunctions, RowsArgumentsIntoAndFailures)
{
    TempDir dir;
    makeDbf(dir.path() / "N.DBF", {{"X", 'N', 5, 0}}, {{"4"}, {"2"}, {"*", "9"}});
    registerProbe("PROBE_ROWS");
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());

    EXPECT_EQ(column(c, QStringLiteral("SELECT CODE FROM PROBE_ROWS(3, 1.5)")),
              (std::vector<std::string>{"R1", "R2", "R3"}));
    // Bound values and a subquery (the deleted record not counted): 4 rows of 2.
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT SUM(F.VALUE) AS S,COUNT(*) AS N FROM probe_rows((SELECT MAX(X) FROM "
                                      "N), ?) F"),
                       rs, {SqlValue::integer(2)}))
        << c.lastError().toStdString();
    EXPECT_EQ(rs.getDouble("N"), 4);
    EXPECT_EQ(rs.getDouble("S"), 2 + 4 + 6 + 8);

    // INTO a temp table and a DBF work table, with the declared types.
    ASSERT_TRUE(c.exec(QStringLiteral("SELECT CODE,VALUE INTO #P FROM PROBE_ROWS(2, 0.25)")))
        << c.lastError().toStdString();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT SUM(VALUE) FROM #P")), "0.75");
    ASSERT_TRUE(c.exec(QStringLiteral("SELECT CODE,VALUE INTO [%1] FROM PROBE_ROWS(2, 0.25)")
                           .arg(QString::fromStdString((dir.path() / "W.DBF").string()))))
        << c.lastError().toStdString();
    DbfFile w;
    DbfFile::OpenOptions readOnly;
    readOnly.readOnly = true;
    w.open(dir.path() / "W.DBF", readOnly);
    ASSERT_EQ(w.fields().size(), 2u);
    EXPECT_EQ(w.fields()[0].type, 'C');
    EXPECT_EQ(w.fields()[0].width, 8);
    EXPECT_EQ(w.fields()[1].type, 'N');
    EXPECT_EQ(w.fields()[1].decimals, 2);
    EXPECT_EQ(w.recordCount(), 2u);
    w.close();

    // The routine's refusal is the statement's error, with its kind.
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM PROBE_ROWS(-1, 1)"), rs));
    EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::NotFound);
    EXPECT_TRUE(c.lastError().contains(QStringLiteral("Righe di prova negative"))) << c.lastError().toStdString();
    // An argument missing: no plan.
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM PROBE_ROWS(1)"), rs));

    // Interrupted from the progress callback.
    std::atomic<int> calls{0};
    c.setProgress([&](int) {
        if (++calls == 3)
            c.interrupt();
    });
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM PROBE_ROWS(100000, 1)"), rs));
    EXPECT_EQ(c.lastErrorKind(), SqlConnection::ErrorKind::Interrupted);
}

// The routine learns which files the connection may reach.
TEST(SqlTableFunctions, TheAllowedFoldersReachTheRoutine)
{
    TempDir dir, other;
    SqlTableFunction f;
    f.name = "PROBE_FILE";
    f.columns = {{"CODE", 'C', 8, 0}, {"VALUE", 'N', 1, 0}};
    f.open = [](const SqlTableCall &call, SqlTableFailure &) -> std::unique_ptr<SqlTableRows> {
        const bool yes = call.allowed && call.allowed(call.arguments.at(0).s);
        return std::make_unique<ProbeRows>(1, yes ? 1 : 0, nullptr);
    };
    registerSqlTableFunction(std::move(f));
    SqlConnection c;
    c.setConnectPath(dir.path());
    c.setAllowedFolders({dir.path()});
    ASSERT_TRUE(c.connect());
    auto allowed = [&](const std::filesystem::path &p) {
        SqlRowSet rs;
        EXPECT_TRUE(c.open(QStringLiteral("SELECT VALUE FROM PROBE_FILE(?)"), rs, {SqlValue::text(p.string())}))
            << c.lastError().toStdString();
        return rs.getDouble("VALUE");
    };
    EXPECT_EQ(allowed(dir.path() / "A.DBF"), 1);
    EXPECT_EQ(allowed(other.path() / "A.DBF"), 0);
}

TEST(SqlTableFunctions, RegisteredAfterTheConnectionOpened)
{
    TempDir dir;
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT 1")), "1");
    registerProbe("PROBE_LATE");
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM PROBE_LATE(5, 1)")), "5");
}

namespace {

// Rows k = 1..n in the declared order of (K1, K2): K1 "G<k/3>", K2 k%3,
// A k/10, B k (NULL when k%4 == 0), C near the largest integer on row 2
// (B + C overflows there), a text "7" on the last row when mode is 1.
class PlainRows final : public SqlTableRows
{
public:
    PlainRows(int64_t n, int mode) : n_(n), mode_(mode) { row_.resize(5); }
    bool next(SqlTableFailure &) override
    {
        if (++k_ > n_)
            return false;
        row_[0] = SqlValue::text("G" + std::to_string(k_ / 3));
        row_[1] = SqlValue::integer(k_ % 3);
        row_[2] = SqlValue::real(double(k_) / 10);
        row_[3] = k_ % 4 == 0 ? SqlValue{} : SqlValue::integer(k_);
        row_[4] = mode_ == 1 && k_ == n_ ? SqlValue::text(std::string("7"))
                  : k_ == 2              ? SqlValue::integer(std::numeric_limits<int64_t>::max() - 1)
                                         : SqlValue::real(0.2);
        return true;
    }
    const SqlValue &value(int column) const override { return row_[size_t(column)]; }

private:
    int64_t n_, k_ = 0;
    int mode_;
    std::vector<SqlValue> row_;
};

void registerPlain()
{
    SqlTableFunction f;
    f.name = "PROBE_PLAIN";
    f.columns = {{"K1", 'C', 4, 0}, {"K2", 'N', 1, 0}, {"A", 'N', 8, 1}, {"B", 'N', 8, 0}, {"C", 'N', 20, 1}};
    f.arguments = 2;
    f.order = {0, 1};
    f.open = [](const SqlTableCall &call, SqlTableFailure &failure) -> std::unique_ptr<SqlTableRows> {
        if (call.arguments.at(0).toDouble() < 0) {
            failure = {SqlConnection::ErrorKind::NotFound, "Righe di prova negative"};
            return nullptr;
        }
        return std::make_unique<PlainRows>(int64_t(call.arguments[0].toDouble()), int(call.arguments[1].toDouble()));
    };
    registerSqlTableFunction(std::move(f));
}

std::string dumpValue(const SqlValue &v)
{
    switch (v.type) {
    case SqlValue::Null:
        return "null";
    case SqlValue::Integer:
        return "i" + std::to_string(v.i);
    case SqlValue::Real: {
        char b[40];
        std::snprintf(b, sizeof b, "r%.17g", v.r);
        return b;
    }
    case SqlValue::Text:
        return "t" + v.s;
    }
    return {};
}

// Columns (name, type, width, decimals) and every value with its type.
std::vector<std::string> dumpRows(const SqlRowSet &rs)
{
    std::vector<std::string> out;
    std::string head;
    for (const SqlColumn &c : rs.columns())
        head += c.name + ":" + c.type + std::to_string(c.width) + "." + std::to_string(c.decimals) + " ";
    out.push_back(head);
    for (int r = 0; r < rs.recordCount(); ++r) {
        std::string line;
        for (int i = 0; i < int(rs.columns().size()); ++i)
            line += dumpValue(rs.valueAt(r, i)) + " ";
        out.push_back(line);
    }
    return out;
}

} // namespace

// A compact result of a plain read of a function's columns comes from the
// routine straight: the same columns, rows, values and types as SQLite
// gives them; any other statement, and a sum meeting a text, through SQLite.
TEST(SqlTableFunctions, PlainReadsComeStraightAndAsSqliteGivesThem)
{
    TempDir dir;
    registerPlain();
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    const std::vector<SqlValue> twelve{SqlValue::integer(12), SqlValue::integer(0)};
    const std::vector<SqlValue> numbered{SqlValue::integer(0), SqlValue::integer(12)}; // ?2 rows, ?1 mode
    struct Case
    {
        const char *sql;
        bool straight;
        const std::vector<SqlValue> &params;
    } cases[] = {
        {"SELECT K1,K2,A,B,C FROM PROBE_PLAIN(?,?)", true, twelve},
        {"SELECT P.K1 AS X,P.A+P.B AS S,P.B+P.C AS T,P.A+P.C+P.B AS U FROM probe_plain(?,?) P ORDER BY X COLLATE XB",
         true, twelve},
        {"SELECT K1,K2,A1+B1 AS S FROM (SELECT F.K1,F.K2,F.A AS A1,F.[B] AS B1 FROM PROBE_PLAIN(?2,?1) F) Q ORDER BY "
         "1,2",
         true, numbered},
        {"SELECT K2,K1 FROM PROBE_PLAIN(?,?) ORDER BY 2,1 ASC", true, twelve},
        {"SELECT S,S1 FROM (SELECT A+B AS S,B AS S1 FROM PROBE_PLAIN(?,?))", true, twelve},
        {"SELECT C+S AS T FROM (SELECT C,A+B AS S FROM PROBE_PLAIN(?,?))", false, twelve}, // C+(A+B)
        {"SELECT K1,B FROM PROBE_PLAIN(12,'0') AS P", true, twelve},
        {"SELECT K1,A FROM PROBE_PLAIN(?,?) ORDER BY 2", false, twelve},
        {"SELECT K1,A FROM PROBE_PLAIN(?,?) ORDER BY 1 DESC", false, twelve},
        {"SELECT K1 FROM PROBE_PLAIN(?,?) ORDER BY K2", false, twelve},
        {"SELECT K1,K2 FROM PROBE_PLAIN(?,?) ORDER BY 1,2 COLLATE BINARY", false, twelve},
        {"SELECT K1,A FROM PROBE_PLAIN(?,?) WHERE B > 2", false, twelve},
        {"SELECT K1,A FROM PROBE_PLAIN(?,?) LIMIT 3", false, twelve},
        {"SELECT DISTINCT K1 FROM PROBE_PLAIN(?,?)", false, twelve},
        {"SELECT K1,A*2 AS D FROM PROBE_PLAIN(?,?)", false, twelve},
        {"SELECT K1,A FROM PROBE_PLAIN(?,?) GROUP BY 1", false, twelve},
        {"SELECT K1 FROM PROBE_PLAIN(?,?) UNION ALL SELECT K1 FROM PROBE_PLAIN(1,0)", false, twelve},
        {"SELECT P.K1 FROM PROBE_PLAIN(?,?) P, PROBE_PLAIN(2,0) Q", false, twelve},
        {"SELECT K1,B FROM PROBE_PLAIN(6+?,?)", false, twelve},
        {"SELECT K1,A+B+C AS S FROM PROBE_PLAIN(12,1)", false, twelve}, // the text on the last row
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.sql);
        SqlRowSet viaSqlite, compact;
        ASSERT_TRUE(c.open(QString::fromUtf8(k.sql), viaSqlite, k.params)) << c.lastError().toStdString();
        compact.setCompact(true);
        const uint64_t before = c.directReads();
        ASSERT_TRUE(c.open(QString::fromUtf8(k.sql), compact, k.params)) << c.lastError().toStdString();
        EXPECT_EQ(c.directReads() > before, k.straight);
        EXPECT_EQ(dumpRows(compact), dumpRows(viaSqlite));
        EXPECT_GE(viaSqlite.recordCount(), 1);
    }

    // Hand-worked rows of the sums: row 2 B + C overflows to a real, row 4
    // B is NULL, so are its sums.
    SqlRowSet rs;
    rs.setCompact(true);
    ASSERT_TRUE(c.open(QStringLiteral("SELECT B+C AS T,A+B AS S FROM PROBE_PLAIN(4,0)"), rs));
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(dumpValue(rs.valueAt(0, 0)), "r1.2");
    EXPECT_EQ(rs.valueAt(1, 0).type, SqlValue::Real);
    EXPECT_EQ(rs.valueAt(1, 0).r, 9223372036854775808.0);
    EXPECT_EQ(dumpValue(rs.valueAt(2, 1)), dumpValue(SqlValue::real(0.3 + 3)));
    EXPECT_EQ(rs.valueAt(3, 0).type, SqlValue::Null);
    EXPECT_EQ(rs.valueAt(3, 1).type, SqlValue::Null);

    // The routine's refusal, the row limit and Esc as through SQLite.
    auto failure = [&](bool compactRows, const char *sql, int64_t limit = 0) {
        SqlRowSet r;
        r.setCompact(compactRows);
        c.setRowLimit(limit);
        EXPECT_FALSE(c.open(QString::fromUtf8(sql), r));
        return std::tuple{c.lastErrorKind(), c.lastError().toStdString(), c.resultRows()};
    };
    const auto refused = failure(true, "SELECT K1,A FROM PROBE_PLAIN(-1,0)");
    EXPECT_EQ(refused, failure(false, "SELECT K1,A FROM PROBE_PLAIN(-1,0)"));
    EXPECT_EQ(std::get<0>(refused), SqlConnection::ErrorKind::NotFound);
    const auto large = failure(true, "SELECT K1,A FROM PROBE_PLAIN(12,0)", 5);
    EXPECT_EQ(large, failure(false, "SELECT K1,A FROM PROBE_PLAIN(12,0)", 5));
    EXPECT_EQ(std::get<0>(large), SqlConnection::ErrorKind::TooLarge);
    EXPECT_EQ(std::get<2>(large), 12);
    c.setProgress([&](int) { c.interrupt(); });
    registerProbe("PROBE_STOP");
    const auto stopped = failure(true, "SELECT CODE FROM PROBE_STOP(100000,1)");
    EXPECT_EQ(stopped, failure(false, "SELECT CODE FROM PROBE_STOP(100000,1)"));
    EXPECT_EQ(std::get<0>(stopped), SqlConnection::ErrorKind::Interrupted);
}

namespace {

// The given values, one a row, in a column whose type they tell.
class ValueRows final : public SqlTableRows
{
public:
    explicit ValueRows(std::vector<SqlValue> v) : values_(std::move(v)) {}
    bool next(SqlTableFailure &) override { return ++i_ <= values_.size(); }
    const SqlValue &value(int column) const override { return column == 0 ? key_ : values_[i_ - 1]; }

private:
    std::vector<SqlValue> values_;
    size_t i_ = 0;
    SqlValue key_ = SqlValue::integer(1);
};

} // namespace

// Columns typed by their values read straight as through SQLite: texts
// alone, numbers alone, numbers among texts (their lengths count), dates,
// none at all.
TEST(SqlTableFunctions, ColumnsTypedByTheirValuesReadStraightAsSqliteTypesThem)
{
    TempDir dir;
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    const std::vector<std::vector<SqlValue>> cases = {
        {SqlValue::text(std::string("ab")), SqlValue::text(std::string("\xc3\xa8lite lunga")), SqlValue{}},
        {SqlValue::integer(1), SqlValue::real(0.25), SqlValue::integer(0)},
        {SqlValue::integer(1234567), SqlValue::text(std::string("ab")), SqlValue::real(1.5)},
        {SqlValue::text(std::string("2024-03-01")), SqlValue::text(std::string("2025-12-31"))},
        {SqlValue{}, SqlValue{}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        SqlTableFunction f;
        f.name = "PROBE_VALUES";
        f.columns = {{"K", 'N', 1, 0}, {"V", '?', 0, 0}};
        f.arguments = 1;
        f.order = {0};
        const std::vector<SqlValue> v = cases[k];
        f.open = [v](const SqlTableCall &, SqlTableFailure &) -> std::unique_ptr<SqlTableRows> {
            return std::make_unique<ValueRows>(v);
        };
        registerSqlTableFunction(std::move(f));
        const QString sql = QStringLiteral("SELECT K,V FROM PROBE_VALUES(%1)").arg(k);
        SqlRowSet viaSqlite, compact;
        ASSERT_TRUE(c.open(sql, viaSqlite)) << c.lastError().toStdString();
        compact.setCompact(true);
        const uint64_t before = c.directReads();
        ASSERT_TRUE(c.open(sql, compact)) << c.lastError().toStdString();
        EXPECT_GT(c.directReads(), before);
        EXPECT_EQ(dumpRows(compact), dumpRows(viaSqlite));
    }
}
