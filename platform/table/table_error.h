#pragma once
// The one error type of the table engine. Raised by opening, creating and
// structural operations; callers may catch it and retry (a table held by
// another workstation), or show its Italian message.

#include <stdexcept>
#include <string>

namespace vorn {

class TableError : public std::runtime_error
{
public:
    enum class Kind {
        NotFound,      // file missing
        InUse,         // held exclusively (or open) elsewhere: retry makes sense
        Locked,        // a lock needed by the operation is held elsewhere
        Corrupt,       // header, record area, memo or index broken
        BadExpression, // key, filter or FOR expression does not compile
        Io,            // read/write/create failure
        Invalid,       // wrong use (no such field, table not open, read-only ...)
        Encrypted,     // encrypted table without the right password
    };

    TableError(Kind kind, std::string file, const std::string &message)
        : std::runtime_error(message), kind_(kind), file_(std::move(file))
    {
    }

    Kind kind() const { return kind_; }
    const std::string &file() const { return file_; }

private:
    Kind kind_;
    std::string file_;
};

} // namespace vorn
