#pragma once
// Internals shared by the files of the local SQL layer.

#include "platform/sql/sql_connection.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::sqlint {

// ---- text helpers (sql_functions.cpp) ----
// CP850 bytes to UTF-8 (appended to out).
void cp850ToUtf8(std::string_view in, std::string &out);
// UTF-8 to CP850 bytes ('?' for characters the code page lacks).
void utf8ToCp850(std::string_view in, std::string &out);
bool isAscii(std::string_view s);
// Number as CONVERT(x, SQL_CHAR) prints it: integral values without ".0".
std::string numberText(double v);
// 'dd.mm.yyyy', 'yyyy-mm-dd' or 'yyyymmdd' to ISO; false when not a date
// (blank and "00.00.0000" give true with an empty iso).
bool parseDateText(std::string_view s, std::string &iso);
// Registers functions and the XB collation on db.
void registerFunctions(sqlite3 *db);
inline constexpr const char *kCollation = "XB";

// ---- adapter (sql_adapter.cpp) ----
struct Adapted
{
    std::string sql;
    std::string keyword; // first keyword, upper-case
    enum class Into { None, Temp, Dbf } into = Into::None;
    std::string intoName;                    // "#NAME" or the path as written
    std::vector<SqlColumnHint> literalTypes; // select items whose type the text fixes (SPACE(n), FALSE, 0.000)
};
// What the adapter may ask about the DBF tables a statement names.
struct AdaptSchema
{
    // Type ('C' 'N' 'D' 'L' 'M') of a column of the DBF table named as the
    // statement writes it; 0 when the table or the column is not there.
    std::function<char(const std::string &table, const std::string &column)> dbfColumn;
};
// False with error set when the text cannot be adapted. With a schema,
// "x IS [NOT] NULL" tests emptiness only where x is a DBF field (or UPPER,
// LOWER or a trim of one) and SQL's NULL elsewhere, UPPER(field)=... on a
// DBF text field compares its hidden upper-case column (served by the hash
// index), and a '+' next to a text field is refused like one next to a
// literal or a text function.
bool adaptSql(std::string_view text, Adapted &out, std::string &error, const AdaptSchema *schema = nullptr);
// The text around the first '+' that joins strings (a literal or a text
// function on either side) in a statement or a fragment of one; empty when
// there is none.
std::string stringPlus(std::string_view text);
// Name of the hidden upper-case column of a DBF text field.
std::string upperColumnName(std::string_view field);
// The CP850 byte of UPPER of a CP850 byte's character.
uint8_t upperCp850(uint8_t b);
// UPPER as the dialect computes it, over UTF-8 text.
void upperUtf8(std::string_view in, std::string &out);
// Quotes an identifier with double quotes.
std::string quoteIdent(std::string_view name);

// ---- dbf virtual table (dbf_vtab.cpp) ----
struct VtabHost
{
    bool showDeleted = false;
    bool readOnly = false;
    std::function<std::vector<std::filesystem::path>(const std::filesystem::path &)> indexResolver;
    uint64_t hashLookups = 0;
    // Error detail of the last failing vtab call.
    SqlConnection::ErrorKind errorKind = SqlConnection::ErrorKind::None;
    // Progress: the first full scan of a statement.
    const void *progressCursor = nullptr;
    uint32_t progressPos = 0;
    uint32_t progressTotal = 0;
    // Table functions: the connection's progress (false: interrupted), and
    // the names already on its database.
    std::function<bool(int percent)> poll;
    std::function<bool(const std::filesystem::path &)> allowed;
    std::vector<std::shared_ptr<const SqlTableFunction>> tableFunctions;
};
int registerDbfModule(sqlite3 *db, VtabHost *host);
// ---- table functions (table_functions.cpp) ----
// Puts on db the registered table functions it lacks; true when it added one.
bool addTableFunctions(sqlite3 *db, VtabHost *host);
// A statement that only reads a table function's columns, or sums of them,
// in the function's own order: "SELECT <items> FROM NAME(<args>) [alias]",
// perhaps under one outer "SELECT <items> FROM (...) [alias]", with an
// ORDER BY on a prefix of the declared order; the items columns with an
// optional AS, or "+" sums of them with AS; the arguments '?', numbers,
// strings or NULL. Its rows can go to a result without SQLite.
struct DirectFunctionRead
{
    std::shared_ptr<const SqlTableFunction> function;
    std::vector<SqlValue> arguments;
    std::vector<std::vector<int>> columns; // per result column, the function's columns it adds up
};
// False when the text is not of that shape (SQLite runs it then). The
// text has been prepared already: what is not valid SQL never gets here.
bool planDirectRead(std::string_view sql, const std::vector<SqlValue> &params, const VtabHost &host,
                    DirectFunctionRead &out);
enum class DirectRead { Read, Declined, Failed };
// The plan's rows packed into rs (whose columns are set): beyond limit
// (> 0) only counted, rs emptied. Declined, rs emptied, when a sum meets a
// value "+" would turn (a text): SQLite runs the statement then. seen, when
// set, is given each result column's value as it is packed.
DirectRead readDirect(const DirectFunctionRead &plan, const VtabHost &host, SqlRowSet &rs, int64_t limit,
                      int64_t &count, SqlTableFailure &failure,
                      const std::function<void(size_t column, const SqlValue &v)> &seen = {});
// Declared types of dbf columns and temp-table columns made from results.
std::string declaredType(const SqlColumn &c);
SqlColumn columnFromDeclType(std::string_view name, const char *decltype_);

} // namespace vorn::sqlint
