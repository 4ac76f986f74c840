#pragma once
// The one error type of the table engine. Raised by opening, creating and
// structural operations; callers may catch it and retry (a table held by
// another workstation), or show its Italian message.

#include <initializer_list>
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
        Invalid,       // refused use: read-only table, no current record, bad structure or date text
        Encrypted,     // encrypted table without the right password
    };

    TableError(Kind kind, std::string file, const std::string &message)
        : std::runtime_error(message), kind_(kind), file_(std::move(file))
    {
    }

    Kind kind() const { return kind_; }
    // For handlers: true when this is one of the kinds they expect.
    bool is(std::initializer_list<Kind> kinds) const
    {
        for (Kind k : kinds)
            if (k == kind_)
                return true;
        return false;
    }
    const std::string &file() const { return file_; }

private:
    Kind kind_;
    std::string file_;
};

// A mistake in the program's own use of the engine: a field a table this
// process created from its own names does not have, a call on a table that
// is not open, a creation step out of order, a broken internal invariant. Deliberately not a TableError, so no
// handler of run-time failures takes it for a lock or a missing file.
// Checked builds (VORN_CHECKS: every build but release packaging) stop the
// program at once with the message on stderr; other builds throw it.
class TableMisuse : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void tableMisuse(const std::string &file, const std::string &message);

} // namespace vorn
