// Table functions: rows of a routine read as a table, their arguments
// evaluated by SQLite (a subquery on a dbf table among them), INTO a temp
// table and a DBF work table with the declared types, the routine's failure
// and an interruption as the statement's error, and a function registered
// after the connection opened.

#include "sql_fixture.h"

#include <atomic>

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
