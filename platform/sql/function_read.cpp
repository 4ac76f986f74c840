// Plain reads of a table function: a statement that only takes the
// function's columns (or sums of them) in its declared order is answered
// from the routine's rows straight, without the virtual-table round trip
// per value. Anything else the parser here does not know goes to SQLite.

#include "platform/sql/sql_internal.h"

#include <cmath>
#include <optional>

namespace vorn::sqlint {
namespace {

// Recognizes a narrow form of SELECT over a table function and answers it by walking the
// function's rows. planDirectRead turns the text into DirectToken values, and DirectParser
// resolves them into a plan: the function, its argument values and, per result column, the
// function columns to add up. readDirect then opens the function and fills the row set from that
// plan. Both steps can decline: planning by returning false, reading by DirectRead::Declined when
// a sum meets text.
struct DirectToken
{
    enum Kind { Word, Quoted, Number, String, Param, Punct, End } kind = End;
    std::string text; // a name unquoted, a string unescaped, a punctuation mark
    int param = 0;    // ?NNN: NNN; ?: 0
};

bool wordStartDirect(char c)
{
    // ASCII ranges alone, so an unquoted name with a byte above 127 ends tokenizing with false.
    // Inside quotes such bytes pass through unchanged.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool wordCharDirect(char c)
{
    return wordStartDirect(c) || (c >= '0' && c <= '9') || c == '$';
}

bool digitDirect(char c)
{
    return c >= '0' && c <= '9';
}

// A quoted name or string from its opening mark at i, i past its close;
// a doubled close mark (but "]") stands for itself.
bool quotedDirect(std::string_view s, size_t &i, char close, std::string &out)
{
    // Doubling is undone here: "a""b" yields a"b. Running off the end of the text without a close
    // mark returns false, which declines the statement.
    for (++i; i < s.size(); ++i) {
        if (s[i] != close) {
            out += s[i];
        } else if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
            out += close;
            ++i;
        } else {
            ++i;
            return true;
        }
    }
    return false;
}

// The tokens of the text; false on anything the plain form has no use for
// (comments, operators but "+", blobs).
bool tokenizeDirect(std::string_view s, std::vector<DirectToken> &out)
{
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        DirectToken t;
        if (wordStartDirect(c)) {
            const size_t b = i;
            while (i < s.size() && wordCharDirect(s[i]))
                ++i;
            t.kind = DirectToken::Word;
            t.text = std::string(s.substr(b, i - b));
        } else if (c == '"' || c == '[' || c == '`' || c == '\'') {
            t.kind = c == '\'' ? DirectToken::String : DirectToken::Quoted;
            if (!quotedDirect(s, i, c == '[' ? ']' : c, t.text))
                return false;
        } else if (digitDirect(c) || (c == '.' && i + 1 < s.size() && digitDirect(s[i + 1]))) {
            const size_t b = i;
            while (i < s.size() && (digitDirect(s[i]) || s[i] == '.'))
                ++i;
            // An exponent declines the statement, so 1e5 is not split into the number 1 and a word
            // e5.
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
                return false;
            if (i < s.size() && wordCharDirect(s[i]))
                return false; // 0x.. and the like
            t.kind = DirectToken::Number;
            t.text = std::string(s.substr(b, i - b));
        } else if (c == '?') {
            t.kind = DirectToken::Param;
            ++i;
            while (i < s.size() && digitDirect(s[i])) {
                t.param = t.param * 10 + (s[i++] - '0');
                // Checked after each digit, which also keeps the multiplication above from
                // overflowing however long the digit run is.
                if (t.param > 32766)
                    return false; // beyond SQLite's own limit
            }
        } else if (c == '(' || c == ')' || c == ',' || c == '.' || c == '+' || c == '-') {
            t.kind = DirectToken::Punct;
            t.text = std::string(1, c);
            ++i;
            if (c == '-' && i < s.size() && s[i] == '-')
                return false; // a comment
        } else {
            return false;
        }
        out.push_back(std::move(t));
    }
    // The End token lets the parser look at the current token without a bounds check: the helpers
    // step past a token after matching another kind, so the position never moves beyond this one.
    out.push_back({});
    return true;
}

bool sameWordDirect(std::string_view a, std::string_view b)
{
    // Sizes are compared first because strnicmp on the shorter length would accept a mere prefix.
    // The case folding is SQLite's own, ASCII letters only.
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), int(a.size())) == 0;
}

// A select item: the columns of the level below it adds up, its name.
struct DirectItem
{
    // Indexes in the order written, repeats kept: with a as column 0 and b as column 1, a + b + a
    // gives {0, 1, 0}. The order matters because readDirect adds from left to right.
    std::vector<int> columns;
    std::string name;
};

// Single use: parse walks the tokens forward once and a failed parse leaves the position wherever
// it stopped. keyword, punct and name move on when they match and otherwise leave the position
// alone, so they can be tried one after another. Parameters and host are held by reference and
// must outlive the parser.
class DirectParser
{
public:
    DirectParser(std::vector<DirectToken> t, const std::vector<SqlValue> &params, const VtabHost &host)
        : m_t(std::move(t)), m_params(params), m_host(host)
    {
    }

    bool parse(DirectFunctionRead &out)
    {
        if (!keyword("SELECT"))
            return false;
        // The items cannot be resolved yet, since the column names they refer to come from the
        // source after FROM. Their position is kept and itemsAt returns to it once the source is
        // known.
        const size_t outerItems = m_pos;
        if (!skipItems() || !keyword("FROM"))
            return false;
        std::vector<DirectItem> items;
        if (punct("(")) {
            // One level below: the function's select, then the outer items over it.
            std::vector<DirectItem> inner;
            if (!keyword("SELECT"))
                return false;
            const size_t innerItems = m_pos;
            if (!skipItems() || !keyword("FROM") || !functionCall(out))
                return false;
            const std::string alias = optionalAlias();
            if (!punct(")"))
                return false;
            const std::string outerAlias = optionalAlias();
            // The two aliases belong to different levels: the one inside the parentheses qualifies
            // the inner items, the one after them the outer items.
            if (!itemsAt(innerItems, functionNames(out), alias, inner))
                return false;
            std::vector<DirectItem> names;
            // The inner items become the columns the outer level may name, each standing for its
            // own index. With function columns a, b, c and inner items "b + c AS s, a AS t", inner
            // holds {1, 2} and {0}; outer "t, s" first resolves to {1}, {0} and is then mapped
            // below to {0}, {1, 2}.
            for (size_t i = 0; i < inner.size(); ++i)
                names.push_back({{int(i)}, inner[i].name});
            if (!itemsAt(outerItems, names, outerAlias, items))
                return false;
            // Down to the function's columns; a sum of sums would add in
            // another order than SQLite's.
            for (DirectItem &it : items) {
                std::vector<int> c;
                for (int k : it.columns) {
                    // An outer item that merely passes an inner sum through is fine. One that adds
                    // to it is declined, because flattening t + (a + b) into (t + a) + b can round
                    // or overflow differently.
                    if (it.columns.size() > 1 && inner[size_t(k)].columns.size() > 1)
                        return false;
                    c.insert(c.end(), inner[size_t(k)].columns.begin(), inner[size_t(k)].columns.end());
                }
                // functionCall has to run first, since it sets the function whose column names are
                // needed. The alias is consumed before itemsAt is entered, so the position it
                // restores is the one past the alias.
                it.columns = std::move(c);
            }
        } else if (!functionCall(out) || !itemsAt(outerItems, functionNames(out), optionalAlias(), items)) {
            return false;
        }
        // Requiring End declines whatever follows the known form, such as a second source after a
        // comma or a further clause.
        if (!orderBy(out, items) || m_t[m_pos].kind != DirectToken::End)
            return false;
        // Filled in last, so a statement declined earlier leaves the column list empty.
        for (DirectItem &it : items)
            out.columns.push_back(std::move(it.columns));
        return true;
    }

private:
    const DirectToken &tok() const { return m_t[m_pos]; }

    bool keyword(const char *k)
    {
        if (tok().kind == DirectToken::Word && sameWordDirect(tok().text, k)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool punct(const char *p)
    {
        if (tok().kind == DirectToken::Punct && tok().text == p) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool name(std::string &out)
    {
        if (tok().kind != DirectToken::Word && tok().kind != DirectToken::Quoted)
            return false;
        out = tok().text;
        ++m_pos;
        return true;
    }

    // Past the items to the FROM of their level (checked when read).
    bool skipItems()
    {
        // Depth keeps a FROM inside parentheses from ending the list. A quoted "FROM" does not end
        // it either, being a Quoted token and not a Word.
        int depth = 0;
        for (; tok().kind != DirectToken::End; ++m_pos) {
            if (depth == 0 && tok().kind == DirectToken::Word && sameWordDirect(tok().text, "FROM"))
                return true;
            if (tok().kind == DirectToken::Punct && tok().text == "(")
                ++depth;
            if (tok().kind == DirectToken::Punct && tok().text == ")" && --depth < 0)
                return false;
        }
        return false;
    }

    // An alias after a source: a name that is not the next clause's word.
    std::string optionalAlias()
    {
        if (keyword("AS")) {
            std::string a;
            return name(a) ? a : std::string("\x01"); // never matches: the items then fail
        }
        // Other clause words are taken as an alias too. In "f(1) WHERE a" the alias becomes WHERE,
        // and the leftover a then fails the End check in parse, so the statement is still
        // declined.
        if (tok().kind == DirectToken::Quoted ||
            (tok().kind == DirectToken::Word && !sameWordDirect(tok().text, "ORDER"))) {
            std::string a = tok().text;
            ++m_pos;
            return a;
        }
        return {};
    }

    static std::vector<DirectItem> functionNames(const DirectFunctionRead &r)
    {
        std::vector<DirectItem> n;
        for (size_t i = 0; i < r.function->columns.size(); ++i)
            n.push_back({{int(i)}, r.function->columns[i].name});
        return n;
    }

    // NAME(arg, ...) of a function of the connection, its arguments' values.
    bool functionCall(DirectFunctionRead &out)
    {
        std::string fn;
        if (tok().kind != DirectToken::Word || !name(fn) || !punct("("))
            return false;
        for (const auto &f : m_host.tableFunctions)
            if (sameWordDirect(f->name, fn))
                out.function = f;
        if (!out.function)
            return false;
        // Holds the highest number so far, not the latest: the arguments (?5, ?2, ?) read
        // parameters 5, 2 and 6.
        int next = 0; // the last ?NNN: a plain ? takes the one after
        for (;;) {
            bool minus = false;
            if (punct("-"))
                minus = true;
            const DirectToken &t = tok();
            // Stays NULL for the word NULL and for a parameter numbered past the values supplied.
            SqlValue v;
            if (t.kind == DirectToken::Param && !minus) {
                const int k = t.param > 0 ? t.param : next + 1;
                next = std::max(next, k);
                if (size_t(k) <= m_params.size())
                    v = m_params[size_t(k - 1)];
            } else if (t.kind == DirectToken::Number) {
                // At most 17 digits reach stoll, which always fit in 64 bits, so it cannot throw
                // out of range here.
                if (t.text.find('.') == std::string::npos && t.text.size() < 18)
                    v = SqlValue::integer((minus ? -1 : 1) * std::stoll(t.text));
                else
                    v = SqlValue::real((minus ? -1 : 1) * std::strtod(t.text.c_str(), nullptr));
            } else if (t.kind == DirectToken::String && !minus) {
                v = SqlValue::text(t.text);
            } else if (t.kind == DirectToken::Word && sameWordDirect(t.text, "NULL") && !minus) {
            } else {
                return false;
            }
            ++m_pos;
            out.arguments.push_back(std::move(v));
            if (punct(")"))
                break;
            if (!punct(","))
                return false;
        }
        // The count must match the declared one exactly; a call that leaves out arguments is
        // declined rather than filled up with NULL.
        return int(out.arguments.size()) == out.function->arguments;
    }

    // A column of the level below: [qualifier.]name, the qualifier its alias.
    bool column(const std::vector<DirectItem> &below, const std::string &alias, int &out, std::string &shown)
    {
        std::string a, b;
        if (!name(a))
            return false;
        if (punct(".")) {
            // A qualifier needs an alias to match. Without one, even the function's own name as
            // qualifier declines the statement.
            if (!name(b) || alias.empty() || !sameWordDirect(a, alias))
                return false;
            a = b;
        }
        int found = -1;
        for (size_t i = 0; i < below.size(); ++i)
            if (sameWordDirect(below[i].name, a)) {
                // Two columns of the level below sharing a name are harmless until an item refers
                // to that name.
                if (found >= 0)
                    return false; // ambiguous
                found = int(i);
            }
        if (found < 0)
            return false;
        out = found;
        shown = below[size_t(found)].name;
        return true;
    }

    // The items from the token at, the position left as it was.
    bool itemsAt(size_t at, const std::vector<DirectItem> &below, const std::string &alias,
                 std::vector<DirectItem> &out)
    {
        // Restored on failure as well as success, so the caller always continues behind the source
        // and not in the item list.
        const size_t back = m_pos;
        m_pos = at;
        const bool ok = readItems(below, alias, out);
        m_pos = back;
        return ok;
    }

    bool readItems(const std::vector<DirectItem> &below, const std::string &alias, std::vector<DirectItem> &out)
    {
        for (;;) {
            DirectItem it;
            std::string shown;
            int c = -1;
            if (!column(below, alias, c, shown))
                return false;
            it.columns.push_back(c);
            while (punct("+")) {
                if (!column(below, alias, c, shown))
                    return false;
                it.columns.push_back(c);
            }
            if (keyword("AS")) {
                if (!name(it.name))
                    return false;
            } else if (it.columns.size() > 1) {
                return false; // SQLite names it by its text
            } else {
                it.name = shown;
            }
            out.push_back(std::move(it));
            // Without a comma the next token must be FROM, the same one skipItems stopped at.
            // Anything left over inside an item, such as "a b" without AS, is therefore declined.
            if (!punct(","))
                return keyword("FROM");
        }
    }

    // ORDER BY on a prefix of the declared order, as SQLite would compare
    // the columns (their own collation, XB on text and numbers).
    bool orderBy(const DirectFunctionRead &r, const std::vector<DirectItem> &items)
    {
        if (!keyword("ORDER"))
            return true;
        if (!keyword("BY"))
            return false;
        const SqlTableFunction &f = *r.function;
        // Term n has to be the column f.order[n], so the rows already come in the requested order
        // and nothing is sorted. With f.order {2, 0} and items for columns 0 and 2, "ORDER BY 2,
        // 1" is accepted and "ORDER BY 1" is declined.
        for (size_t n = 0;; ++n) {
            int k = -1;
            if (tok().kind == DirectToken::Number && tok().text.find('.') == std::string::npos &&
                tok().text.size() < 6) {
                // Positions count from 1 in SQL. A 0 becomes -1 and is refused below, and the
                // five-digit bound above keeps stoi in range.
                k = std::stoi(tok().text) - 1;
                ++m_pos;
            } else {
                std::string x;
                if (!name(x))
                    return false;
                // Names are looked up among the select items by their result names, so after "a AS
                // x" the term must be x. A name shared by two items is refused.
                for (size_t i = 0; i < items.size(); ++i)
                    if (sameWordDirect(items[i].name, x)) {
                        if (k >= 0)
                            return false;
                        k = int(i);
                    }
            }
            if (k < 0 || size_t(k) >= items.size() || items[size_t(k)].columns.size() != 1 || n >= f.order.size() ||
                items[size_t(k)].columns[0] != f.order[n])
                return false;
            const char type = f.columns[size_t(f.order[n])].type;
            if (keyword("COLLATE")) {
                std::string c;
                if (!name(c) || !sameWordDirect(c, kCollation) || !(type == 'C' || type == 'N'))
                    return false;
            }
            if (keyword("DESC"))
                return false;
            keyword("ASC");
            if (!punct(","))
                return true;
        }
    }

    std::vector<DirectToken> m_t;
    size_t m_pos = 0;
    const std::vector<SqlValue> &m_params;
    const VtabHost &m_host;
};

// a + b as SQLite adds them: NULL absorbs, integers stay integers while
// they fit; nothing when a text would need SQLite's own conversion.
std::optional<SqlValue> addDirect(const SqlValue &a, const SqlValue &b)
{
    // Tested before NULL, so text declines the read even when the other operand is NULL.
    if (a.type == SqlValue::Text || b.type == SqlValue::Text)
        return std::nullopt;
    if (a.type == SqlValue::Null || b.type == SqlValue::Null)
        return SqlValue{};
    if (a.type == SqlValue::Integer && b.type == SqlValue::Integer) {
        int64_t r;
        // On overflow the integers fall through to the sum as doubles: 9223372036854775807 + 1
        // becomes a real of about 9.22e18.
        if (!__builtin_add_overflow(a.i, b.i, &r))
            return SqlValue::integer(r);
    }
    const double x =
        (a.type == SqlValue::Integer ? double(a.i) : a.r) + (b.type == SqlValue::Integer ? double(b.i) : b.r);
    // Infinity plus minus infinity has no number as its result; SQLite stores NaN as NULL, and so
    // does this.
    if (std::isnan(x))
        return SqlValue{};
    return SqlValue::real(x);
}

} // namespace

bool planDirectRead(std::string_view sql, const std::vector<SqlValue> &params, const VtabHost &host,
                    DirectFunctionRead &out)
{
    std::vector<DirectToken> t;
    if (host.tableFunctions.empty() || !tokenizeDirect(sql, t))
        return false;
    // Needed before parsing: functionCall appends to the arguments and takes a set function as
    // found, so leftovers from an earlier plan would mix in.
    out = {};
    DirectParser p(std::move(t), params, host);
    return p.parse(out) && !out.columns.empty();
}

// Read means the rows or the count are complete, Failed that failure tells why, Declined that a
// sum met text and the statement needs another route. The callback runs as values are appended, so
// it may already have been called when the result is Failed or Declined.
DirectRead readDirect(const DirectFunctionRead &plan, const VtabHost &host, SqlRowSet &rs, int64_t limit,
                      int64_t &count, SqlTableFailure &failure,
                      const std::function<void(size_t column, const SqlValue &v)> &seen)
{
    SqlTableCall call;
    call.arguments = plan.arguments;
    call.showDeleted = host.showDeleted;
    call.progress = host.poll;
    call.allowed = host.allowed;
    failure = {};
    // Cleared because next returns false both at the end of the rows and on an error; the kind
    // tested after the loop tells the two apart.
    failure.kind = SqlConnection::ErrorKind::None;
    std::unique_ptr<SqlTableRows> rows;
    try {
        rows = plan.function->open(call, failure);
        if (!rows)
            return DirectRead::Failed;
        const std::vector<SqlColumn> cols = rs.columns();
        count = 0;
        bool over = false;
        while (rows->next(failure)) {
            // Past the limit the rows are dropped and the rest just counted. With limit 2 and 5
            // rows, two are appended, the third resets the set to its columns, and count ends at
            // 5. With limit 0 or below, the increment is never reached and count is taken from the
            // row set afterwards.
            if (limit > 0 && ++count > limit) {
                if (!over)
                    rs.setColumns(cols);
                over = true;
                continue;
            }
            for (size_t k = 0; k < plan.columns.size(); ++k) {
                const std::vector<int> &c = plan.columns[k];
                const SqlValue &first = rows->value(c[0]);
                // A lone column is passed on as it is, text included; text is a reason to decline
                // in sums alone.
                if (c.size() == 1) {
                    rs.appendValue(first);
                    if (seen)
                        seen(k, first);
                    continue;
                }
                std::optional<SqlValue> sum = first;
                // Adds from the left, as (c0 + c1) + c2, and stops at the first step that has no
                // result.
                for (size_t i = 1; sum && i < c.size(); ++i)
                    sum = addDirect(*sum, rows->value(c[i]));
                if (!sum) {
                    // Earlier rows, and earlier values of this one, may already be in the set, so
                    // its columns are set anew before declining.
                    rs.setColumns(cols);
                    return DirectRead::Declined;
                }
                rs.appendValue(*sum);
                if (seen)
                    seen(k, *sum);
            }
            rs.endRow();
        }
        if (failure.kind != SqlConnection::ErrorKind::None)
            return DirectRead::Failed;
        if (!over)
            count = rs.recordCount();
    } catch (const std::exception &e) {
        // Exceptions derived from std::exception, whether from opening, stepping or appending, end
        // here as a statement error with their own text.
        failure = {SqlConnection::ErrorKind::Statement, e.what()};
        return DirectRead::Failed;
    }
    return DirectRead::Read;
}

} // namespace vorn::sqlint
