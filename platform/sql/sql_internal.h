#pragma once
// Internals shared by the files of the local SQL layer.

#include "platform/sql/sql_connection.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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
// False with error set when the text cannot be adapted.
bool adaptSql(std::string_view text, Adapted &out, std::string &error);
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
};
int registerDbfModule(sqlite3 *db, VtabHost *host);
// Declared types of dbf columns and temp-table columns made from results.
std::string declaredType(const SqlColumn &c);
SqlColumn columnFromDeclType(std::string_view name, const char *decltype_);

} // namespace vorn::sqlint
