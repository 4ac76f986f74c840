#pragma once
// Local SQL over the DBF files: one connection per form, SQLite underneath.
//
// Tables are named by bracketed path ("[folder\NAME]" or "[folder/NAME.DBF]",
// case-insensitive), by bare name under the connect path, or "#NAME" for
// connection-temp tables (dropped by disconnect). Each DBF becomes a "dbf"
// virtual table for the length of one statement, with hidden columns ROWID
// (18-character text, see rowid.h), RECNO and DELETED. Values: text
// right-trimmed, numbers REAL, dates ISO "yyyy-mm-dd" (empty date = NULL),
// logicals 0/1. "x IS [NOT] NULL" tests emptiness (blank text, 0, empty date)
// where x is a DBF field (or UPPER, LOWER or a trim of one), and SQL's NULL
// on computed values and temp or derived columns (an unmatched LEFT JOIN).
//
// Dialect additions: SELECT ... INTO #temp / INTO [path] (a new DBF work
// table; on the first branch of a UNION chain the whole union goes there),
// 'dd.mm.yyyy' literals, CONVERT(x, SQL_CHAR|SQL_DOUBLE|SQL_DATE), TRUNCATE,
// YEAR, MONTH, SPACE, PADR, LEFT, RIGHT, EMPTY, accent-aware UPPER/LOWER/LIKE,
// the program's collation for text ORDER BY, ORDER BY expressions after a
// UNION, T-SQL shaped "UPDATE alias SET alias.F=... FROM table alias ...".
// String concatenation is "||": a '+' next to a literal, a text function or
// a DBF text or date field is refused. UPPER(field) = ... on a DBF text
// field is answered from the hash index like field = ....
//
// SELECT ... INTO #temp: SQLite writes the rows to the table once, as they
// come; the types only the values tell are read from the table after, and
// the column declarations set then (a text column's numbers become their
// text). SELECT ... INTO a DBF writes rows as the statement gives them; when
// a type or width waits for the values, they wait in a staging table first.
// Temp-table columns: numbers REAL, text with the program's collation, dates
// ISO text, logicals 0/1, declared as the work table of the same columns.
//
// Errors never throw: calls return false and lastError() holds the Italian
// text with the engine's message; nothing is written by a failed statement
// (UPDATE/DELETE are row by row, as on the files: rows changed before a
// failing row stay changed).

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// One value of a result row.
struct SqlValue
{
    enum Type : char { Null, Integer, Real, Text };
    Type type = Null;
    int64_t i = 0;
    double r = 0;
    std::string s; // UTF-8

    static SqlValue null() { return {}; }
    static SqlValue integer(int64_t v)
    {
        SqlValue x;
        x.type = Integer;
        x.i = v;
        return x;
    }
    static SqlValue real(double v)
    {
        SqlValue x;
        x.type = Real;
        x.r = v;
        return x;
    }
    static SqlValue text(std::string v)
    {
        SqlValue x;
        x.type = Text;
        x.s = std::move(v);
        return x;
    }
    static SqlValue text(const QString &v) { return text(v.toStdString()); }
    static SqlValue date(const QDate &d); // ISO text, null date = Null
    double toDouble() const;
};

// Column of a result, typed as a DBF field would be (C N D L M; '?' when
// nothing decides, e.g. an empty result of an expression).
struct SqlColumn
{
    std::string name;
    char type = '?';
    int width = 0;
    int decimals = 0;
};

// A type the caller fixes for a column of SELECT ... INTO.
struct SqlColumnHint
{
    std::string name; // result column name, case-insensitive
    char type = 'C';
    int width = 10;
    int decimals = 0;
};

// A fully read result: rows in result order, read by field name.
class SqlRowSet
{
public:
    SqlRowSet();
    ~SqlRowSet();
    SqlRowSet(SqlRowSet &&) noexcept;
    SqlRowSet &operator=(SqlRowSet &&) noexcept;

    void clear();
    int columnCount() const { return int(columns_.size()); }
    const SqlColumn &column(int i) const { return columns_[size_t(i)]; }
    const std::vector<SqlColumn> &columns() const { return columns_; }
    int columnIndex(std::string_view name) const; // case-insensitive; -1 when missing

    int recordCount() const { return compact_ ? int(packedRows_) : int(rows_.size()); }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool go(int row); // 0-based
    int position() const { return pos_; }
    bool eof() const { return pos_ >= recordCount(); }
    bool bof() const { return bof_; }
    // The current position, to come back to after reading other rows.
    struct Mark
    {
        int pos = 0;
        bool bof = true;
    };
    Mark mark() const { return {pos_, bof_}; }
    void restore(Mark m)
    {
        pos_ = m.pos;
        bof_ = m.bof;
    }

    // Values of the current row; a missing field reads as empty.
    const SqlValue &value(std::string_view field) const;
    const SqlValue &value(int column) const;
    bool isNull(std::string_view field) const;
    bool isEmpty(std::string_view field) const;       // null, blank text, 0
    QString getString(std::string_view field) const;  // numbers as CONVERT(...,SQL_CHAR) prints them
    double getDouble(std::string_view field) const;   // text parsed, null = 0
    int64_t getInteger(std::string_view field) const; // truncated toward zero
    bool getLogical(std::string_view field) const;
    QDate getDate(std::string_view field) const;         // ISO or dd.mm.yyyy text; else null
    QString getDateString(std::string_view field) const; // "dd.mm.yyyy", "" when empty
    // A value of any row, without moving the current one (empty when out of range).
    const SqlValue &valueAt(int row, int column) const;
    // Conversions of one value, as the getters above make them.
    static QString textOf(const SqlValue &v);
    static bool logicalOf(const SqlValue &v);
    static QDate dateOf(const SqlValue &v);
    // ROWID field decoded, 0 when missing or empty.
    uint32_t recordNumber(std::string_view rowidField = "ROWID") const;
    // The current row's record carries the delete mark: its DELETED column
    // when the result has one, else the record of its ROWID in the one table
    // the statement read. False when neither tells.
    bool isRecordDeleted() const;

    // Packed rows, for a large result: a row's values one after the other
    // in blocks that never move, each in a tag byte and as few bytes as hold
    // it exactly (a whole number in 1, 2 or 4, a text with its length), so
    // about 5 bytes a number (set before the set is filled; clear keeps it).
    // rows() then stays empty, and value()/valueAt() give a decoded copy
    // that stays valid for the next seven of those calls.
    void setCompact(bool on);
    bool compact() const { return compact_; }
    // A value's text without a copy (empty when it is no text) and number.
    std::string_view textAt(int row, int column) const;
    double numberAt(int row, int column) const;

    // Building (used by the connection).
    void setColumns(std::vector<SqlColumn> columns);
    void appendRow(std::vector<SqlValue> row);
    // A packed row's values one by one, then the row ended.
    void appendValue(const SqlValue &v);
    void appendText(std::string_view s);
    void endRow();
    // The columns' types decided once the rows are in (same columns).
    void retypeColumns(std::vector<SqlColumn> columns);
    std::vector<std::vector<SqlValue>> &rows() { return rows_; }
    const std::vector<std::vector<SqlValue>> &rows() const { return rows_; }
    void setSourceFile(const std::filesystem::path &dbf); // for isRecordDeleted

private:
    // The first byte of a packed value (its tag).
    const char *packedAt(size_t row, size_t column) const;
    // Room for n bytes in the blocks.
    char *blockRoom(size_t n);
    // Room for n more bytes of the row being packed.
    char *pendingRoom(size_t n)
    {
        if (pending_.size() - pendingUsed_ < n)
            growPending(n);
        return pending_.data() + pendingUsed_;
    }
    void growPending(size_t n);
    const SqlValue &decoded(size_t row, size_t column) const;

    std::vector<SqlColumn> columns_;
    std::vector<std::vector<SqlValue>> rows_;
    bool compact_ = false;
    std::vector<std::unique_ptr<char[]>> blocks_; // the packed rows, none across two blocks
    size_t blockUsed_ = 0, blockSize_ = 0;        // of the last block
    std::vector<const char *> rowStart_;          // each packed row's first byte
    std::vector<char> pending_;                   // the row being packed, its first pendingUsed_ bytes
    size_t pendingUsed_ = 0;
    int64_t packedRows_ = 0;
    // Short texts that come again are kept once, given by number: each at
    // its length and bytes in a block, found by hash (number + 1, 0 free).
    std::vector<const char *> shared_;
    std::vector<uint32_t> sharedSlots_;
    int64_t sharedUses_ = 0;
    bool sharing_ = true;
    mutable std::array<SqlValue, 8> scratch_{};
    mutable size_t scratchNext_ = 0;
    std::filesystem::path sourceFile_;
    int pos_ = 0;
    bool bof_ = true;
};

class SqlConnection
{
public:
    enum class ErrorKind {
        None,
        Statement,   // syntax, missing column, engine refusal
        NotFound,    // a table file or folder that does not exist
        InUse,       // a table held exclusively by another user
        Locked,      // a record lock held by another user (UPDATE/DELETE)
        Refused,     // the free-SQL guard refused the statement
        Interrupted, // interrupt()
        Io,          // writing a work table failed
        TooLarge,    // the result has more rows than the limit (setRowLimit)
    };

    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Settings, read at connect (show-deleted also at every statement).
    void setConnectPath(const std::filesystem::path &folder);
    const std::filesystem::path &connectPath() const;
    // Files of tables named bare (no folder, no "#"): the resolver's path
    // when it gives one, else the name under the connect path. The path
    // still has to lie inside the allowed folders.
    void setTableResolver(std::function<std::filesystem::path(const std::string &name)> fn);
    void setReadOnly(bool on); // UPDATE/DELETE/INSERT on DBF tables refused (INTO work tables allowed)
    void setShowDeleted(bool on);
    bool showDeleted() const;
    // Free SQL page: one statement per run, no ATTACH/DETACH/PRAGMA/VACUUM,
    // no schema statements, nothing outside DBF files and temp tables.
    void setFreeSqlGuard(bool on);
    // Folders the statements may reach (connect path, tables, INTO files);
    // anything outside them is refused (an empty list refuses every file).
    // A new connection has no limit; clearAllowedFolders lifts it again.
    void setAllowedFolders(std::vector<std::filesystem::path> folders);
    void clearAllowedFolders();
    // Index files the engine keeps up to date when UPDATE/DELETE/INSERT
    // write a DBF (the shared library knows them from the table catalogue).
    void setIndexResolver(std::function<std::vector<std::filesystem::path>(const std::filesystem::path &dbf)> fn);
    // Resolver of every connection that sets none of its own.
    static void
    setDefaultIndexResolver(std::function<std::vector<std::filesystem::path>(const std::filesystem::path &dbf)> fn);
    // Called while a statement runs with a percentage 0..100 (rough: the
    // position of the outermost table scan).
    void setProgress(std::function<void(int percent)> fn);
    // Asks the running statement to stop (from the progress callback or
    // another thread); it fails with ErrorKind::Interrupted.
    void interrupt();

    bool connect();    // false when the connect path is not a folder
    void disconnect(); // drops the #temp tables
    bool isConnected() const;

    // A query (or SELECT ... INTO, which returns the new table's rows).
    // Lines are joined with newlines. Params bind to "?" / "?n" placeholders.
    bool open(const std::vector<QString> &lines, SqlRowSet &result, const std::vector<SqlValue> &params = {});
    bool open(const QString &sql, SqlRowSet &result, const std::vector<SqlValue> &params = {});
    // A change statement; rowsAffected may be null.
    bool exec(const std::vector<QString> &lines, int64_t *rowsAffected = nullptr,
              const std::vector<SqlValue> &params = {});
    bool exec(const QString &sql, int64_t *rowsAffected = nullptr, const std::vector<SqlValue> &params = {});
    // Syntax and table check only.
    bool prepare(const std::vector<QString> &lines);
    bool prepare(const QString &sql);

    // Column types fixed by the caller for the next SELECT ... INTO only.
    void setIntoHints(std::vector<SqlColumnHint> hints);
    // The most rows the next open() keeps (0: no limit). A result beyond it
    // is not kept: its rows are only counted and the open fails with
    // ErrorKind::TooLarge, resultRows() telling how many there were.
    void setRowLimit(int64_t rows);
    // Rows of the last open()'s result (counted also when refused).
    int64_t resultRows() const;

    QString lastError() const;
    ErrorKind lastErrorKind() const;

    // Test and plan support: the SQL handed to SQLite for the last statement,
    // the number of hash-index lookups made by dbf tables, and of results
    // read from a table function straight (a plain read of its columns).
    QString lastAdaptedSql() const;
    uint64_t hashLookups() const;
    uint64_t directReads() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Table functions: "FROM NAME(arg, ...)" reads the rows a routine of the
// program gives for its arguments (values, or expressions SQLite evaluates
// first: a scalar subquery on the connection's tables among them). The
// rows stream: the routine keeps only what it needs for the next one.
struct SqlTableFailure
{
    SqlConnection::ErrorKind kind = SqlConnection::ErrorKind::Statement;
    std::string message; // Italian, shown as the statement's error
};

class SqlTableRows
{
public:
    virtual ~SqlTableRows() = default;
    // To the next row (the first at the first call); false at the end, or
    // on a failure with failure filled in.
    virtual bool next(SqlTableFailure &failure) = 0;
    // A value of the current row (columns as the function declares them).
    virtual const SqlValue &value(int column) const = 0;
};

struct SqlTableCall
{
    std::vector<SqlValue> arguments;
    bool showDeleted = false; // the connection's setting
    // Whether a file lies inside the folders the connection may reach
    // (setAllowedFolders): the routine reads no other.
    std::function<bool(const std::filesystem::path &file)> allowed;
    // The connection's progress (percent 0..100, at most every 100 ms);
    // false when the statement was interrupted: the routine stops.
    std::function<bool(int percent)> progress;
};

struct SqlTableFunction
{
    std::string name;               // as statements write it, case-insensitive
    std::vector<SqlColumn> columns; // types as INTO gives them to its tables
    int arguments = 1;
    // Columns (by position) the rows always come sorted by, ascending as
    // SQLite compares them: an ORDER BY or GROUP BY on a prefix of them
    // needs no sorting.
    std::vector<int> order{};
    // The rows of a call; null with failure filled in when it cannot start.
    std::function<std::unique_ptr<SqlTableRows>(const SqlTableCall &call, SqlTableFailure &failure)> open;
};

// Known to every connection from its next statement on; a second function
// of the same name replaces the first for connections opened afterwards.
void registerSqlTableFunction(SqlTableFunction function);

// A number as CONVERT(x, SQL_CHAR) writes it: whole ones without ".0".
std::string sqlNumberText(double v);
// The order of the text columns' collation (XB) over UTF-8 text: below,
// at or above 0 as a comes before, with or after b.
int sqlCompareText(std::string_view a, std::string_view b);
// UPPER as the dialect computes it, over UTF-8 text.
std::string sqlUpper(std::string_view utf8);
// The bytes of a DBF text field (CP850) as the dbf tables give them (UTF-8).
std::string sqlText(std::string_view cp850);

} // namespace vorn
