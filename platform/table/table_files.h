#pragma once
// Public file helpers of the table engine for the program's own modules:
// data files are found whatever the case of their names.
//
// The engine's public headers, the only ones included from outside
// platform/table/: table.h (Table), table_error.h (TableError, TableMisuse),
// this one, fields.h (field descriptions and the readers and writers of
// field bytes), expr.h for the expression language (XValue, conversions) and
// osfile.h for the program's own files that need positional I/O and byte
// locks (the posting journal).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// Turns a path written with "\" or "/" into a native path and resolves every
// existing component case-insensitively. Components that do not exist keep
// the case given (so new files get the name the caller wrote).
std::filesystem::path resolvePath(std::string_view path);
std::filesystem::path resolvePath(const std::filesystem::path &path);
inline std::filesystem::path resolvePath(const std::string &path)
{
    return resolvePath(std::string_view(path));
}
inline std::filesystem::path resolvePath(const char *path)
{
    return resolvePath(std::string_view(path));
}

// The entry of dir whose name equals name ignoring ASCII case, if any.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path &dir, std::string_view name);

} // namespace vorn
