/*
 * Runs SQL text over DBF files through an in-memory SQLite database and hands results back as a
 * row set that is kept either as plain values or packed into byte blocks. Each statement goes
 * through Impl::run, which adapts the text, compiles it again and again while mounting unknown
 * names as virtual tables, then reads the rows, writes them to an INTO target or just steps to the
 * end. Column types come from hints, declarations or, failing those, the values seen. The host
 * structure carries settings to the table module and its error kind and scan progress back. Row
 * limits and column hints must be set before the statement they serve and are used up by it.
 */
#include "platform/sql/sql_connection.h"

#include "platform/sql/rowid.h"
#include "platform/sql/sql_internal.h"

#include "platform/table/dbf.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace vorn {

using namespace sqlint;

namespace {

// Compares without regard to case, one byte at a time. The cast to an unsigned byte matters:
// std::toupper is undefined for negative values, which plain char gives for bytes of accented
// letters.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i])))
            return false;
    return true;
}

// Lets functions that return a reference answer for a cell that does not exist: valueAt gives it
// for a bad row or column, and writeDbf reads it for values beyond the end of a short row.
const SqlValue kNullValue;

std::string upperAscii(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

// Reads the leading number of a text with either a comma or a point as decimal mark: "12,5 kg"
// gives 12.5. A text that does not begin with a number gives 0.
double textNumber(const std::string &s)
{
    std::string t = s;
    std::replace(t.begin(), t.end(), ',', '.');
    char *end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    // strtod leaves end at the start when it could read nothing, which is how "no number" is told
    // apart from a text that really says 0.
    return end == t.c_str() ? 0.0 : d;
}

// Makes an SQL literal by doubling the single quotes inside, so O'Neil becomes 'O''Neil'. Needed
// where a value must stand in the statement text, as the path given to CREATE VIRTUAL TABLE, and
// cannot be bound.
std::string sqlQuote(std::string_view s)
{
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    return r + "'";
}

// Tells whether the text SQLite left after the first statement holds nothing more to run: blanks,
// semicolons and comments count as nothing. "; -- end" passes, "; DELETE FROM T" does not. This is
// how run() refuses a second statement.
bool blankTail(const char *tail)
{
    if (!tail)
        return true;
    const char *p = tail;
    while (*p) {
        if (std::isspace(uint8_t(*p)) || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *e = std::strstr(p + 2, "*/");
            // SQLite also takes an unclosed block comment as running to the end of the text, so
            // nothing executable can follow.
            if (!e)
                return true;
            p = e + 2;
        } else {
            return false;
        }
    }
    return true;
}

// Copies one column of the current row into a value of its own, which outlives the next step.
// Blobs have no type here and fall to the default branch, where their bytes are kept as text.
SqlValue columnValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return SqlValue::integer(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return SqlValue::real(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return {};
    default: {
        // The text must be asked for before its byte count: the first call may convert the value
        // to UTF-8, and the count then refers to the converted form. The pointer can be null for
        // an empty blob, whose count is 0.
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return SqlValue::text(std::string(t ? t : "", size_t(sqlite3_column_bytes(st, i))));
    }
    }
}

// The same into a value whose text buffer is kept (rows read one by one).
void assignColumnValue(SqlValue &v, sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        v.type = SqlValue::Integer;
        v.i = sqlite3_column_int64(st, i);
        break;
    case SQLITE_FLOAT:
        v.type = SqlValue::Real;
        v.r = sqlite3_column_double(st, i);
        break;
    case SQLITE_NULL:
        // The other members keep what an earlier row left in them, so a reader must go by type
        // alone before using i, r or s.
        v.type = SqlValue::Null;
        break;
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        v.type = SqlValue::Text;
        v.s.assign(t ? t : "", size_t(sqlite3_column_bytes(st, i)));
    }
    }
}

// Looks at the shape only, four digits, two and two with dashes between; the calendar is not
// checked. It serves to guess that a column holds dates, so it must stay cheap.
bool isIsoDate(std::string_view s)
{
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(uint8_t(s[size_t(i)])))
            return false;
    return true;
}

// Counts characters, since column widths are in characters and not bytes: "città" is six bytes and
// five characters.
size_t utf8Chars(std::string_view s)
{
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character already counted, so they add nothing.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The first hint of a matching name wins. The pointer leads into the vector passed in and is good
// while that vector is left unchanged.
const SqlColumnHint *findHint(const std::vector<SqlColumnHint> &hints, const std::string &name)
{
    for (const SqlColumnHint &h : hints)
        if (sameName(h.name, name))
            return &h;
    return nullptr;
}

// Column types of a result: caller hints, then declared types of the source
// columns, then types the statement text fixes, then the values themselves.
// The first three are known before the first row; hintColumns applies them
// and tells whether any column still waits for its values.
// Whether a statement joins selects (UNION, INTERSECT, EXCEPT): a column's
// declared type is then only its first select's. A word inside a literal
// counts too.
bool hasCompound(std::string_view sql)
{
    // The underscore belongs to a word, so a column called UNION_ID is read whole and is not
    // mistaken for the keyword.
    auto word = [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; };
    for (size_t i = 0; i < sql.size();) {
        if (!word(sql[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < sql.size() && word(sql[j]))
            ++j;
        const std::string w = upperAscii(std::string(sql.substr(i, j - i)));
        if (w == "UNION" || w == "INTERSECT" || w == "EXCEPT")
            return true;
        i = j;
    }
    return false;
}

// A column still lacks something when it has no type at all ('?') or when it is text of unknown
// width (0). Both are settled by looking at the values.
bool needsValues(const SqlColumn &c)
{
    return c.type == '?' || (c.type == 'C' && c.width == 0);
}

// A caller's hint replaces even a declared type, while a hint from the statement text fills a '?'
// alone. The test for pending comes after the hints are applied, so a text hint of width 0 leaves
// its column waiting for the values.
bool hintColumns(std::vector<SqlColumn> &cols, const std::vector<SqlColumnHint> &literal,
                 const std::vector<SqlColumnHint> &caller)
{
    bool pending = false;
    for (SqlColumn &c : cols) {
        const SqlColumnHint *h = findHint(caller, c.name);
        if (!h && c.type == '?')
            h = findHint(literal, c.name);
        if (h) {
            c.type = h->type;
            c.width = h->width;
            c.decimals = h->decimals;
        }
        pending |= needsValues(c);
    }
    return pending;
}

// What the values of one column tell of its type.
struct ColumnStats
{
    // Every date is also counted in texts, so dates == texts means that no text broke the date
    // shape. maxLen is in characters and leaves the numbers out until numberLength has run.
    size_t texts = 0, numbers = 0, dates = 0, maxLen = 0;

    void addText(std::string_view s)
    {
        ++texts;
        dates += isIsoDate(s);
        maxLen = std::max(maxLen, utf8Chars(s));
    }

    // The numbers only counted: their texts' length matters only to a
    // column that ends as text (numberLength, a second look).
    void add(const SqlValue &v)
    {
        if (v.type == SqlValue::Text) {
            addText(v.s);
        } else if (v.type != SqlValue::Null) {
            ++numbers;
        }
    }
    void numberLength(const SqlValue &v)
    {
        if (v.type == SqlValue::Integer || v.type == SqlValue::Real)
            maxLen = std::max(maxLen, numberText(v.toDouble()).size());
    }
    // Whether the numbers' lengths are wanted after the first look.
    bool lengthsWanted(const SqlColumn &c) const { return numbers > 0 && textual(c); }
    // Text if declared so, or if the texts seen are mixed with numbers or are not all dates. Three
    // texts that are all dates make a date column; two dates and one name, or one date and one
    // number, make text.
    bool textual(const SqlColumn &c) const { return c.type == 'C' || (texts > 0 && (numbers > 0 || dates < texts)); }

    // Turns the counts into a final type. When the column ends as text and numbers were seen,
    // numberLength must have run over the values first, or the width covers the texts alone.
    void decide(SqlColumn &c) const
    {
        if (textual(c)) {
            c.type = 'C';
            // Empty texts still get a width of 1, and a text of 4000 characters declares a column
            // of 1000.
            c.width = int(std::clamp<size_t>(maxLen, 1, 1000));
            c.decimals = 0;
        } else if (texts > 0) {
            c.type = 'D';
            c.width = 8;
            c.decimals = 0;
        } else if (numbers > 0) {
            c.type = 'N';
            c.width = 20;
            c.decimals = 4;
        } else {
            // Here no value other than null was seen, or there were no rows at all, so the
            // narrowest text column stands in.
            c.type = 'C';
            c.width = 1;
            c.decimals = 0;
        }
    }
};

// Settles the types of a result held as plain values. It indexes the rows by column, so each row
// must hold as many values as there are columns, as readRows builds them. Numbers' lengths cost a
// second pass, made only for a column that turns out textual.
void finishColumns(std::vector<SqlColumn> &cols, const std::vector<std::vector<SqlValue>> &rows,
                   const std::vector<SqlColumnHint> &literal, const std::vector<SqlColumnHint> &caller)
{
    if (!hintColumns(cols, literal, caller))
        return;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!needsValues(cols[i]))
            continue;
        ColumnStats st;
        for (const auto &r : rows)
            st.add(r[i]);
        if (st.lengthsWanted(cols[i]))
            for (const auto &r : rows)
                st.numberLength(r[i]);
        st.decide(cols[i]);
    }
}

} // namespace

// ---- SqlValue / SqlRowSet ----

SqlValue SqlValue::date(const QDate &d)
{
    // There is no date type among the values: a date travels as ISO text, and an invalid one as
    // null.
    if (!d.isValid())
        return {};
    return text(d.toString(Qt::ISODate).toStdString());
}

// Text goes through textNumber, so "3,5" counts as 3.5 and a name as 0. Null gives 0 as well, so a
// caller that must tell null from zero has to look at type.
double SqlValue::toDouble() const
{
    switch (type) {
    case Integer:
        return double(i);
    case Real:
        return r;
    case Text:
        return textNumber(s);
    default:
        return 0;
    }
}

SqlRowSet::SqlRowSet() = default;
SqlRowSet::~SqlRowSet() = default;
SqlRowSet::SqlRowSet(SqlRowSet &&) noexcept = default;
SqlRowSet &SqlRowSet::operator=(SqlRowSet &&) noexcept = default;

// Empties the set but leaves the choice of compact storage as it was. The row starts and the
// shared texts are pointers into the blocks, so they have to go together with them.
void SqlRowSet::clear()
{
    columns_.clear();
    rows_.clear();
    blocks_ = decltype(blocks_)();
    blockUsed_ = blockSize_ = 0;
    rowStart_ = {};
    pending_ = {};
    pendingUsed_ = 0;
    packedRows_ = 0;
    shared_ = {};
    sharedSlots_ = {};
    sharedUses_ = 0;
    sharing_ = true;
    sourceFile_.clear();
    pos_ = 0;
    bof_ = true;
}

// The first column of that name wins, case aside. The -1 for an unknown name can be passed
// straight on to value(), which answers it with null, so a misspelt field reads as null and raises
// no error.
int SqlRowSet::columnIndex(std::string_view name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i].name, name))
            return int(i);
    return -1;
}

// The position runs from 0 to the row count, and the count itself means past the last row.
// Position 0 can stand both for the first row and for the beginning, hence the separate flag.
bool SqlRowSet::first()
{
    pos_ = 0;
    bof_ = true;
    return recordCount() > 0;
}

bool SqlRowSet::last()
{
    const int n = recordCount();
    pos_ = n == 0 ? 0 : n - 1;
    bof_ = n == 0;
    return n > 0;
}

// Stops at the row count and goes no further, so repeated calls past the end are harmless. With 3
// rows, a call at position 2 moves to 3 and returns false.
bool SqlRowSet::next()
{
    const int n = recordCount();
    if (pos_ < n)
        ++pos_;
    bof_ = false;
    return pos_ < n;
}

// From past the end it steps back onto the last row. At position 0 it stays there and raises the
// flag, which is how a backward loop ends.
bool SqlRowSet::prior()
{
    if (pos_ == 0) {
        bof_ = true;
        return false;
    }
    --pos_;
    return true;
}

// A row out of range is refused with the position untouched.
bool SqlRowSet::go(int row)
{
    if (row < 0 || row >= recordCount())
        return false;
    pos_ = row;
    bof_ = false;
    return true;
}

const SqlValue &SqlRowSet::value(int column) const
{
    return valueAt(pos_, column);
}

const SqlValue &SqlRowSet::value(std::string_view field) const
{
    return value(columnIndex(field));
}

bool SqlRowSet::isNull(std::string_view field) const
{
    return value(field).type == SqlValue::Null;
}

bool SqlRowSet::isEmpty(std::string_view field) const
{
    const SqlValue &v = value(field);
    switch (v.type) {
    case SqlValue::Null:
        return true;
    case SqlValue::Integer:
        return v.i == 0;
    case SqlValue::Real:
        return v.r == 0;
    case SqlValue::Text:
        return v.s.find_first_not_of(' ') == std::string::npos;
    }
    return true;
}

// With plain storage the reference leads to the stored value. With compact storage it leads to a
// scratch value that later reads overwrite (see decoded), so keep a copy when several values are
// needed for long. A bad row or column gives null.
const SqlValue &SqlRowSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= int(columns_.size()))
        return kNullValue;
    if (compact_)
        return decoded(size_t(row), size_t(column));
    return rows_[size_t(row)][size_t(column)];
}

namespace {

// The tags of packed values: the type, and how many bytes follow.
enum PackedTag : uint8_t {
    // The order of these tags is part of the format: packWhole adds 0 to 3 to the first tag of a
    // group to name the width, and decoded tells integers, whole reals and plain reals apart by
    // comparing tags. A new tag in the middle would break both.
    kPackedNull,
    kPackedInt8,
    kPackedInt16,
    kPackedInt32,
    kPackedInt64,
    kPackedReal8, // a whole real in 1, 2 or 4 bytes
    kPackedReal16,
    kPackedReal32,
    kPackedReal,
    kPackedText,  // a varint length, then the bytes
    kPackedShared // a varint number of a text kept once
};

// Texts up to this length are kept once when they come again.
constexpr size_t kSharedTextLength = 64;

// The bytes after the tag for values of fixed size. Null has none, and the text tags also give 0
// because their size is told by the varint that follows, so callers must treat them first.
size_t packedWidth(uint8_t tag)
{
    switch (tag) {
    case kPackedInt8:
    case kPackedReal8:
        return 1;
    case kPackedInt16:
    case kPackedReal16:
        return 2;
    case kPackedInt32:
    case kPackedReal32:
        return 4;
    case kPackedInt64:
    case kPackedReal:
        return 8;
    default:
        return 0;
    }
}

// Widens a packed number with its sign. The bytes sit at any address in a row, so they are copied
// out with memcpy and not read through a pointer that would have to be aligned.
int64_t packedWhole(const char *p, size_t width)
{
    switch (width) {
    case 1:
        return int8_t(p[0]);
    case 2: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 4: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: {
        int64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    }
}

// A varint at out, the bytes written (at most 10).
size_t packVarint(char *out, size_t n)
{
    size_t k = 0;
    do {
        // Seven bits go into each byte, lowest first, and the high bit says that more follow: 300
        // is written as 0xAC 0x02. The loop tests at its end so that 0 still takes one byte.
        const auto b = uint8_t(n & 0x7F);
        n >>= 7;
        out[k++] = char(n ? b | 0x80 : b);
    } while (n);
    return k;
}

// A whole number at out with its tag, the bytes written (at most 9).
size_t packWhole(char *out, uint8_t tag8, int64_t v)
{
    // The narrowest width that holds the value is chosen: 100 takes a tag and one byte, while 200
    // does not fit a signed byte and takes a tag and two.
    if (v >= INT8_MIN && v <= INT8_MAX) {
        out[0] = char(tag8);
        out[1] = char(int8_t(v));
        return 2;
    }
    if (v >= INT16_MIN && v <= INT16_MAX) {
        const auto x = int16_t(v);
        out[0] = char(tag8 + 1);
        std::memcpy(out + 1, &x, 2);
        return 3;
    }
    if (v >= INT32_MIN && v <= INT32_MAX) {
        const auto x = int32_t(v);
        out[0] = char(tag8 + 2);
        std::memcpy(out + 1, &x, 4);
        return 5;
    }
    // For integers this lands on kPackedInt64. Whole reals do not come this far, as appendValue
    // sends here only those within 32 bits; for them the tag would be that of a plain real.
    out[0] = char(tag8 + 3);
    std::memcpy(out + 1, &v, 8);
    return 9;
}

// A varint, p past it.
size_t packedLength(const char *&p)
{
    // Moves the caller's pointer past the varint, which places it on the text bytes, or on the
    // next value when the varint was a shared text's number.
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = uint8_t(*p++);
        n |= size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
    }
}

} // namespace

// Finds a value by walking over those before it in the row, as values differ in size and no column
// offsets are kept. Later columns therefore cost more. The result points at the tag. A row must
// hold one value per column, or the walk would run into other data.
const char *SqlRowSet::packedAt(size_t row, size_t column) const
{
    const char *p = rowStart_[row];
    for (size_t c = 0; c < column; ++c) {
        const auto tag = uint8_t(*p++);
        if (tag == kPackedText) {
            const size_t n = packedLength(p);
            p += n;
        } else if (tag == kPackedShared) {
            // The text itself lies elsewhere in the blocks; in the row there is just its number to
            // skip.
            packedLength(p);
        } else {
            p += packedWidth(tag);
        }
    }
    return p;
}

// Unpacks into one of a ring of scratch values and returns a reference to it. The reference holds
// until scratch_.size() further decodes have gone round the ring. Though const, it writes shared
// state, so two threads must not read the same compact set at once.
const SqlValue &SqlRowSet::decoded(size_t row, size_t column) const
{
    const char *p = packedAt(row, column);
    SqlValue &v = scratch_[scratchNext_++ % scratch_.size()];
    v.i = 0;
    v.r = 0;
    // Clearing keeps the text's buffer, so reading many rows does not allocate anew for each.
    v.s.clear();
    const auto tag = uint8_t(*p++);
    if (tag == kPackedNull) {
        v.type = SqlValue::Null;
    } else if (tag <= kPackedInt64) {
        v.type = SqlValue::Integer;
        v.i = packedWhole(p, packedWidth(tag));
    } else if (tag == kPackedReal) {
        // Tested before the range check below, so that what remains under this tag is the three
        // whole-number forms of a real.
        v.type = SqlValue::Real;
        std::memcpy(&v.r, p, 8);
    } else if (tag < kPackedReal) {
        v.type = SqlValue::Real;
        v.r = double(packedWhole(p, packedWidth(tag)));
    } else {
        v.type = SqlValue::Text;
        // A shared text is stored as length and bytes, just like one in the row, so after moving p
        // there both kinds are read by the same two lines.
        if (tag == kPackedShared)
            p = shared_[packedLength(p)];
        const size_t n = packedLength(p);
        v.s.assign(p, n);
    }
    return v;
}

// Rows stored in one form cannot be read in the other, so changing the mode empties the set,
// columns included.
void SqlRowSet::setCompact(bool on)
{
    compact_ = on;
    clear();
}

// Gives the stored bytes without copying them. In compact form the view points into a block, and
// blocks stay where they are as rows are added, so it lasts until the set is cleared or given new
// columns. Anything that is not text gives an empty view.
std::string_view SqlRowSet::textAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= int(columns_.size()))
        return {};
    if (!compact_) {
        const SqlValue &v = rows_[size_t(row)][size_t(column)];
        return v.type == SqlValue::Text ? std::string_view(v.s) : std::string_view();
    }
    const char *p = packedAt(size_t(row), size_t(column));
    const auto tag = uint8_t(*p++);
    if (tag == kPackedShared)
        p = shared_[packedLength(p)];
    else if (tag != kPackedText)
        return {};
    const size_t n = packedLength(p);
    return {p, n};
}

// A number for any cell: texts are converted, null and cells out of range give 0.
double SqlRowSet::numberAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= int(columns_.size()))
        return 0;
    if (!compact_)
        return rows_[size_t(row)][size_t(column)].toDouble();
    const SqlValue &v = decoded(size_t(row), size_t(column));
    return v.type == SqlValue::Real ? v.r : v.type == SqlValue::Integer ? double(v.i) : v.toDouble();
}

// At least doubles the buffer, so a row built of many values is not copied for each. With 256
// bytes, 250 used and 20 wanted, it grows to 512. The bytes of the row already packed are kept.
void SqlRowSet::growPending(size_t n)
{
    pending_.resize(std::max<size_t>({256, 2 * pending_.size(), pendingUsed_ + n}));
}

// Adds one value to the row being built, which becomes readable once endRow is called. The values
// must come in column order, one for each column.
void SqlRowSet::appendValue(const SqlValue &v)
{
    if (v.type == SqlValue::Text) {
        appendText(v.s);
        return;
    }
    // The largest value that is not text is a tag and 8 bytes.
    char *p = pendingRoom(9);
    switch (v.type) {
    case SqlValue::Null:
        p[0] = char(kPackedNull);
        ++pendingUsed_;
        return;
    case SqlValue::Integer:
        pendingUsed_ += packWhole(p, kPackedInt8, v.i);
        return;
    case SqlValue::Real:
        // A whole number in fewer bytes; -0 and the rest as they are.
        if (v.r >= -2147483648.0 && v.r <= 2147483647.0 && v.r == std::trunc(v.r) && !(v.r == 0 && std::signbit(v.r))) {
            pendingUsed_ += packWhole(p, kPackedReal8, int64_t(v.r));
            return;
        }
        // NaN and the infinities come here too, as they fail the range test above, which also
        // keeps the cast to a whole number within bounds.
        p[0] = char(kPackedReal);
        std::memcpy(p + 1, &v.r, 8);
        pendingUsed_ += 9;
        return;
    case SqlValue::Text:
        break;
    }
    appendText(v.s);
}

// A short text is kept once in the blocks and the row holds its number; long or empty ones are
// written into the row. sharedSlots_ is a hash table from text to number. Sharing stops when texts
// repeat too little: with 65536 kept, fewer than 131072 uses switch it off until the set is
// emptied, while numbers already written stay readable.
void SqlRowSet::appendText(std::string_view s)
{
    // Past the first 65536 texts kept, sharing goes on only while it pays.
    if (sharing_ && shared_.size() >= 65536 && sharedUses_ < 2 * int64_t(shared_.size()))
        sharing_ = false;
    // An empty text takes no more bytes inline than by number.
    if (!sharing_ || s.empty() || s.size() > kSharedTextLength) {
        // Room for the tag, the longest varint (10 bytes) and the text.
        char *p = pendingRoom(11 + s.size());
        p[0] = char(kPackedText);
        const size_t k = 1 + packVarint(p + 1, s.size());
        if (!s.empty())
            std::memcpy(p + k, s.data(), s.size());
        pendingUsed_ += k + s.size();
        return;
    }
    ++sharedUses_;
    // The table is kept at most half full, which keeps searches short and guarantees a free slot
    // to end them. It starts at 1024 slots, so the 513th text makes it grow to 2048. Sizes are
    // powers of two because positions are taken with a mask.
    if (2 * (shared_.size() + 1) > sharedSlots_.size()) {
        // Each text to its place in a table twice as large.
        std::vector<uint32_t> places(std::max<size_t>(1024, 2 * sharedSlots_.size()), 0);
        const size_t mask = places.size() - 1;
        for (uint32_t id = 0; id < shared_.size(); ++id) {
            const char *p = shared_[id];
            const size_t n = packedLength(p);
            size_t i = std::hash<std::string_view>{}(std::string_view(p, n)) & mask;
            while (places[i] != 0)
                i = (i + 1) & mask;
            // Slots hold the number plus one, so that 0 can mean a free slot.
            places[i] = id + 1;
        }
        sharedSlots_ = std::move(places);
    }
    // The text's number after the shared tag.
    auto numero = [this](size_t id) {
        char *p = pendingRoom(11);
        p[0] = char(kPackedShared);
        pendingUsed_ += 1 + packVarint(p + 1, id);
    };
    const size_t mask = sharedSlots_.size() - 1;
    size_t i = std::hash<std::string_view>{}(s)&mask;
    // Neighbouring slots are tried in turn until the text or a free slot is found. When the loop
    // ends without a match, i is the free slot where the new text is entered below.
    for (; sharedSlots_[i] != 0; i = (i + 1) & mask) {
        const char *p = shared_[sharedSlots_[i] - 1];
        const size_t n = packedLength(p);
        if (std::string_view(p, n) == s) {
            numero(sharedSlots_[i] - 1);
            return;
        }
    }
    char length[10];
    const size_t k = packVarint(length, s.size());
    // The text goes to the blocks while its row is still in pending_, so the two do not mix.
    char *p = blockRoom(k + s.size());
    std::memcpy(p, length, k);
    std::memcpy(p + k, s.data(), s.size());
    shared_.push_back(p);
    // Taken after the push, the size is the new text's number plus one, as the slots want it.
    sharedSlots_[i] = uint32_t(shared_.size());
    numero(shared_.size() - 1);
}

char *SqlRowSet::blockRoom(size_t n)
{
    // In the last block, or a new one (a large row its own).
    if (blocks_.empty() || blockSize_ - blockUsed_ < n) {
        // A block has 1 MiB, or more when a single piece is larger. What was left in the previous
        // block stays unused. Blocks are not resized, since row starts and shared texts point into
        // them.
        blockSize_ = std::max<size_t>(size_t(1) << 20, n);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char *p = blocks_.back().get() + blockUsed_;
    blockUsed_ += n;
    return p;
}

// Closes the row by copying it to the blocks in one piece. It could not be built there directly:
// its length is known only now, and shared texts take block space while it is being packed.
void SqlRowSet::endRow()
{
    char *p = blockRoom(pendingUsed_);
    if (pendingUsed_)
        std::memcpy(p, pending_.data(), pendingUsed_);
    // A row without columns still gets a start and is counted.
    rowStart_.push_back(p);
    pendingUsed_ = 0;
    ++packedRows_;
}

// The text shown for a value: reals go through numberText, the same function that measures widths,
// and null gives a null string.
QString SqlRowSet::textOf(const SqlValue &v)
{
    switch (v.type) {
    case SqlValue::Integer:
        return QString::number(v.i);
    case SqlValue::Real:
        return QString::fromStdString(numberText(v.r));
    case SqlValue::Text:
        return QString::fromStdString(v.s);
    default:
        return {};
    }
}

// A text is true when it begins with T, Y, S or 1 in either case; an empty text, or one starting
// with a blank, is false. Other values are true when not zero, and null is false.
bool SqlRowSet::logicalOf(const SqlValue &v)
{
    if (v.type == SqlValue::Text) {
        const char c = v.s.empty() ? 'F' : char(std::toupper(uint8_t(v.s[0])));
        return c == 'T' || c == 'Y' || c == 'S' || c == '1';
    }
    return v.toDouble() != 0;
}

// Numbers and null give an invalid date, and so does a text that parseDateText cannot read or
// finds blank.
QDate SqlRowSet::dateOf(const SqlValue &v)
{
    if (v.type != SqlValue::Text)
        return {};
    std::string iso;
    if (!parseDateText(v.s, iso) || iso.empty())
        return {};
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate);
}

// This and the getters below read the current row. An unknown field, or a position past the last
// row, acts as null: an empty string, 0, false or an invalid date.
QString SqlRowSet::getString(std::string_view field) const
{
    return textOf(value(field));
}

double SqlRowSet::getDouble(std::string_view field) const
{
    return value(field).toDouble();
}

int64_t SqlRowSet::getInteger(std::string_view field) const
{
    const SqlValue &v = value(field);
    // An integer is returned as it is, because a double holds whole numbers exactly only up to
    // 2^53. Other values are cut toward zero: -2.7 gives -2.
    return v.type == SqlValue::Integer ? v.i : int64_t(std::trunc(v.toDouble()));
}

bool SqlRowSet::getLogical(std::string_view field) const
{
    return logicalOf(value(field));
}

QDate SqlRowSet::getDate(std::string_view field) const
{
    return dateOf(value(field));
}

QString SqlRowSet::getDateString(std::string_view field) const
{
    const QDate d = getDate(field);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Takes the record number out of a row id text; 0 means that the column holds none.
uint32_t SqlRowSet::recordNumber(std::string_view rowidField) const
{
    const SqlValue &v = value(rowidField);
    return v.type == SqlValue::Text ? decodeRowid(v.s) : 0;
}

// A DELETED column in the result decides if there is one. Otherwise the mark is read from the DBF
// itself, at the record the ROWID column names, so the answer is the file's state now and not when
// the query ran. Whatever cannot be read counts as not deleted.
bool SqlRowSet::isRecordDeleted() const
{
    const int del = columnIndex("DELETED");
    if (del >= 0)
        return value(del).toDouble() != 0;
    if (sourceFile_.empty())
        return false;
    const uint32_t recno = recordNumber("ROWID");
    if (!recno)
        return false;
    const int fd = ::open(sourceFile_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char head[12];
    char mark = ' ';
    if (::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head)) {
        // A DBF header gives its own length in bytes 8 and 9 and the record length in bytes 10 and
        // 11, low byte first. A record begins with its deletion mark, so record 3 after a header
        // of 97 bytes with records of 40 is looked up at 97 + 2 * 40 = 177.
        const uint32_t headerLen = head[8] | (uint32_t(head[9]) << 8);
        const uint32_t recLen = head[10] | (uint32_t(head[11]) << 8);
        if (::pread(fd, &mark, 1, off_t(headerLen) + off_t(recno - 1) * recLen) != 1)
            mark = ' ';
    }
    ::close(fd);
    return mark == '*';
}

// Starts a new result: all rows go, plain and packed. Anyone filling rows must therefore call it
// first, as readRows does. The source file stays as set.
void SqlRowSet::setColumns(std::vector<SqlColumn> columns)
{
    columns_ = std::move(columns);
    rows_.clear();
    blocks_.clear();
    blockUsed_ = blockSize_ = 0;
    rowStart_.clear();
    pendingUsed_ = 0;
    packedRows_ = 0;
    shared_.clear();
    sharedSlots_.clear();
    sharedUses_ = 0;
    sharing_ = true;
    first();
}

// Changes types and widths while the rows stay, which is possible because a value carries its own
// type. Another number of columns would no longer match the packed rows, so such a list is
// ignored.
void SqlRowSet::retypeColumns(std::vector<SqlColumn> columns)
{
    if (columns.size() == columns_.size())
        columns_ = std::move(columns);
}

void SqlRowSet::appendRow(std::vector<SqlValue> row)
{
    if (!compact_) {
        rows_.push_back(std::move(row));
        return;
    }
    // Padded with nulls or cut to the column count, since packedAt relies on one value per column.
    row.resize(columns_.size());
    for (const SqlValue &v : row)
        appendValue(v);
    endRow();
}

void SqlRowSet::setSourceFile(const std::filesystem::path &dbf)
{
    sourceFile_ = dbf;
}

// ---- SqlConnection ----

struct SqlConnection::Impl
{
    sqlite3 *db = nullptr;
    std::filesystem::path connectPath;
    bool readOnly = false;
    bool showDeleted = false;
    bool freeSql = false;
    std::vector<std::filesystem::path> allowed; // canonical
    // Kept apart from the list so that an empty list can mean "no folder at all" and not "no
    // limit".
    bool limited = false;                       // allowed applies (possibly empty: nowhere)
    bool internal = false;                      // our own DDL passes the guard
    std::string denied;                         // what the guard refused last
    // Shared by pointer with the DBF module and the table functions: run() writes the settings
    // into it, and they leave their error kind and scan position for failSqlite and onProgress.
    VtabHost host;
    std::function<void(int)> progress;
    uint64_t directReads = 0;
    std::function<std::filesystem::path(const std::string &)> tableResolver;
    int lastPercent = -1;
    std::chrono::steady_clock::time_point lastReport;
    // Atomic because interrupt() may be called while another thread runs the statement.
    std::atomic<bool> interrupted{false};
    std::vector<SqlColumnHint> intoHints;
    int64_t rowLimit = 0;    // set for the next open
    int64_t activeLimit = 0; // of the open running
    int64_t resultRows = 0;
    // The names mounted for the current statement; vtabPaths holds their files at the same
    // positions.
    std::vector<std::string> vtabs;
    std::vector<std::filesystem::path> vtabPaths;
    QString error;
    ErrorKind kind = ErrorKind::None;
    std::string adapted;

    // Open reads the rows into a set, Exec steps through them and drops them, Prepare stops once
    // the statement has compiled.
    enum class Mode { Open, Exec, Prepare };

    // Returns false in all cases, so that a caller can record the error and leave with one return.
    bool fail(ErrorKind k, const std::string &msg)
    {
        kind = k;
        error = QString::fromStdString(msg);
        return false;
    }

    // A table function's failure as its statement's (see failSqlite).
    bool failTable(const SqlTableFailure &f)
    {
        switch (f.kind) {
        case ErrorKind::None:
        case ErrorKind::Statement:
            return fail(ErrorKind::Statement, "Errore nell'istruzione SQL: " + f.message);
        case ErrorKind::Interrupted:
            return fail(f.kind, "Elaborazione SQL interrotta.");
        default:
            return fail(f.kind, f.message);
        }
    }

    // Builds the error of a failed SQLite call. The host's kind comes first, as SQLite itself
    // knows nothing of a missing or locked table; then an interruption, then a refusal by the
    // guard, and what is left is an error of the statement.
    bool failSqlite(int rc)
    {
        std::string msg = db ? sqlite3_errmsg(db) : "SQLite";
        ErrorKind k = host.errorKind;
        if (k == ErrorKind::None) {
            if (rc == SQLITE_INTERRUPT || interrupted)
                k = ErrorKind::Interrupted;
            else if (rc == SQLITE_AUTH || !denied.empty())
                k = ErrorKind::Refused;
            else
                k = ErrorKind::Statement;
        }
        if (k == ErrorKind::Interrupted)
            msg = "Elaborazione SQL interrotta.";
        else if (k == ErrorKind::Refused && !denied.empty())
            msg = "Istruzione non ammessa: " + denied + ".";
        else if (k == ErrorKind::Statement)
            msg = "Errore nell'istruzione SQL: " + msg;
        return fail(k, msg);
    }

    // SQLite calls this while compiling, once for each action the statement would take. It limits
    // nothing unless the free SQL guard is on, and lets our own statements through by the internal
    // flag. The refused item is noted in denied, as SQLite's own message does not name it.
    static int authorize(void *p, int action, const char *a, const char *b, const char *, const char *)
    {
        auto *d = static_cast<Impl *>(p);
        if (d->internal || !d->freeSql)
            return SQLITE_OK;
        switch (action) {
        case SQLITE_ATTACH:
            d->denied = "ATTACH";
            return SQLITE_DENY;
        case SQLITE_DETACH:
            d->denied = "DETACH";
            return SQLITE_DENY;
        case SQLITE_PRAGMA:
            d->denied = "PRAGMA";
            return SQLITE_DENY;
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            d->denied = "tabelle virtuali";
            return SQLITE_DENY;
        case SQLITE_READ:
            // Schema tables and pragma table functions are outside DBF files.
            if (a && (sqlite3_strnicmp(a, "pragma_", 7) == 0 || sqlite3_strnicmp(a, "sqlite_", 7) == 0)) {
                d->denied = a;
                return SQLITE_DENY;
            }
            return SQLITE_OK;
        // For this action SQLite passes the function's name in the second argument and leaves the
        // first null.
        case SQLITE_FUNCTION: {
            static const char *banned[] = {"load_extension", "readfile", "writefile", "edit", "fts3_tokenizer"};
            for (const char *f : banned)
                if (b && sqlite3_stricmp(b, f) == 0) {
                    d->denied = std::string("funzione ") + f;
                    return SQLITE_DENY;
                }
            return SQLITE_OK;
        }
        default:
            return SQLITE_OK;
        }
    }

    // Called by SQLite at intervals while a statement runs; a result other than 0 makes it stop
    // with SQLITE_INTERRUPT. The percentage comes from the table scan in progress, position 250 of
    // 1000 giving 25, or stays at the last one when there is no scan.
    static int onProgress(void *p)
    {
        auto *d = static_cast<Impl *>(p);
        if (d->progress) {
            int pct = d->lastPercent < 0 ? 0 : d->lastPercent;
            if (d->host.progressCursor && d->host.progressTotal)
                pct = int(uint64_t(d->host.progressPos) * 100 / d->host.progressTotal);
            // A statement without a table scan to measure (a recursive query)
            // still reports now and then, so the caller can stop it.
            const auto now = std::chrono::steady_clock::now();
            if (pct != d->lastPercent || now - d->lastReport > std::chrono::milliseconds(100)) {
                d->lastPercent = pct;
                d->lastReport = now;
                d->progress(pct);
            }
        }
        return d->interrupted ? 1 : 0;
    }

    // Whether a file or folder lies inside one of the allowed folders.
    bool inside(const std::filesystem::path &p) const
    {
        // The path is made canonical before comparing, so links and ".." cannot lead out of a
        // folder unnoticed. The weak form is used because an INTO target does not exist yet. A
        // path that cannot be resolved is treated as outside.
        if (!limited)
            return true;
        std::error_code ec;
        const std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
        if (ec)
            return false;
        // Compared part by part and not as text, so that /data/ab is not taken to lie inside
        // /data/a.
        for (const std::filesystem::path &root : allowed) {
            auto r = root.begin();
            auto i = c.begin();
            while (r != root.end() && i != c.end() && *r == *i) {
                ++r;
                ++i;
            }
            // The path is inside when all the folder's parts were matched. A folder written with a
            // final slash ends in an empty part, which is allowed to remain.
            if (r == root.end() || (std::next(r) == root.end() && r->empty()))
                return true;
        }
        return false;
    }

    bool failOutside(const std::filesystem::path &p)
    {
        return fail(ErrorKind::Refused,
                    "Istruzione non ammessa: percorso esterno alle aree dati (" + p.string() + ").");
    }

    // Opens the engine if it is not open yet; run() calls it for each statement, so connecting
    // beforehand is optional. The folder must exist and lie in the allowed ones.
    bool open()
    {
        if (db)
            return true;
        std::error_code ec;
        if (connectPath.empty() || !std::filesystem::is_directory(resolvePath(connectPath), ec))
            return fail(ErrorKind::NotFound, "ATTENZIONE ! Cartella inesistente: " + connectPath.string());
        if (!inside(resolvePath(connectPath)))
            return failOutside(connectPath);
        // The memory database holds no DBF data, just the virtual tables' declarations, while
        // SQLite keeps temp tables beside it. NOMUTEX leaves out SQLite's own locking, so one
        // thread at a time may run statements on it.
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and it has to be closed.
            sqlite3_close_v2(db);
            db = nullptr;
            return fail(ErrorKind::Io, "Impossibile aprire il motore SQL");
        }
        // With these two off, a double-quoted name that matches no column is an error. Otherwise
        // SQLite would quietly take it as a string.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // No ATTACH can succeed even with the guard off. stageAndWrite raises the limit to 1 for
        // its own use and puts it back.
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        // Sorts (GROUP BY, ORDER BY) stay in one in-memory pass up to this size.
        sqlite3_exec(db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-262144; PRAGMA temp.cache_size=-262144", nullptr,
                     nullptr, nullptr);
        registerFunctions(db);
        // DIRECTONLY keeps these two helpers out of views and triggers. They work on the into
        // vector of this object, passed as user data, so they make sense while intoTemp is
        // running.
        sqlite3_create_function_v2(db, "vorn_into", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, intoValue, nullptr,
                                   nullptr, nullptr);
        sqlite3_create_function_v2(db, "vorn_into_seen", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, intoSeen, nullptr,
                                   nullptr, nullptr);
        registerDbfModule(db, &host);
        host.tableFunctions.clear();
        // The way for code outside SQLite's own loop to report progress and ask whether to go on;
        // false means stop. As in onProgress, a report is made when the percentage changes or 100
        // ms have passed.
        host.poll = [this](int pct) {
            if (progress) {
                const auto now = std::chrono::steady_clock::now();
                if (pct != lastPercent || now - lastReport > std::chrono::milliseconds(100)) {
                    lastPercent = pct;
                    lastReport = now;
                    progress(pct);
                }
            }
            return !interrupted;
        };
        host.allowed = [this](const std::filesystem::path &p) { return inside(resolvePath(p)); };
        addTableFunctions(db, &host);
        sqlite3_set_authorizer(db, authorize, this);
        sqlite3_progress_handler(db, 2000, onProgress, this);
        return true;
    }

    void close()
    {
        if (!db)
            return;
        // The mounted tables are dropped while the connection still exists. Temp tables made by
        // INTO vanish with the connection itself.
        dropVtabs();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Runs a statement of our own that gives no rows of interest, with the guard lifted for its
    // duration. On failure the host's error kind is preferred, because creating a DBF table can
    // fail for reasons that lie in the file.
    bool execInternal(const std::string &sql)
    {
        internal = true;
        char *msg = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
        internal = false;
        if (rc != SQLITE_OK) {
            const std::string m = msg ? msg : sqlite3_errmsg(db);
            sqlite3_free(msg);
            return fail(host.errorKind != ErrorKind::None ? host.errorKind : ErrorKind::Statement, m);
        }
        return true;
    }

    // One statement of ours run with params to its end: SQLITE_OK or the
    // failing code.
    int runInternal(const std::string &sql, const std::vector<SqlValue> &params)
    {
        sqlite3_stmt *st = nullptr;
        // The guard is asked during compilation, so the flag is raised around the prepare alone.
        internal = true;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr);
        internal = false;
        if (rc == SQLITE_OK) {
            bindParams(st, params);
            rc = sqlite3_step(st);
            // A statement that returns a row is handed back as SQLITE_ROW and so counts as failed:
            // this is meant for statements that yield none.
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
        sqlite3_finalize(st);
        return rc;
    }

    // Called at the end of each statement, so the next one mounts its tables afresh from the
    // files. Temp tables created by INTO are not in the list and stay.
    void dropVtabs()
    {
        for (const std::string &n : vtabs)
            execInternal("DROP TABLE IF EXISTS temp." + quoteIdent(n));
        vtabs.clear();
        vtabPaths.clear();
    }

    // Turns a name from the statement into a file path. A bare name is first offered to the
    // resolver; names with a folder or a leading # are not. Otherwise sub\CLIENTI becomes
    // sub/CLIENTI.DBF under the connect path, and an absolute path or an existing extension is
    // kept.
    std::filesystem::path tablePath(std::string name) const
    {
        std::replace(name.begin(), name.end(), '\\', '/');
        if (tableResolver && !name.empty() && name[0] != '#' && name.find('/') == std::string::npos) {
            const std::filesystem::path found = tableResolver(name);
            if (!found.empty())
                return found;
        }
        std::filesystem::path p(name);
        if (!p.is_absolute())
            p = connectPath / p;
        if (!p.has_extension())
            p += ".DBF";
        return p;
    }

    // Field types of the DBF tables the adapter asked about, per statement.
    std::map<std::string, std::map<std::string, char>> columnTypes;

    char dbfColumnType(const std::string &table, const std::string &column)
    {
        // A table's fields are read once per statement and remembered, also when the file could
        // not be opened: the empty list then keeps it from being tried for each column. 0 means an
        // unknown column.
        auto found = columnTypes.find(table);
        if (found == columnTypes.end()) {
            std::map<std::string, char> fields;
            const std::filesystem::path p = resolvePath(tablePath(table));
            std::error_code ec;
            if (inside(p) && std::filesystem::is_regular_file(p, ec)) {
                try {
                    DbfFile f;
                    DbfFile::OpenOptions o;
                    o.readOnly = true;
                    f.open(p, o);
                    // Names are stored in upper case to match the lookup below, and the two
                    // numeric field types are treated as one.
                    for (const DbfField &fd : f.fields())
                        fields[upperAscii(fd.name)] = fd.type == 'F' ? 'N' : fd.type;
                } catch (const std::exception &) {
                    // The statement's own prepare reports the table.
                }
            }
            found = columnTypes.emplace(table, std::move(fields)).first;
        }
        const auto f = found->second.find(upperAscii(column));
        return f == found->second.end() ? 0 : f->second;
    }

    bool resolveTable(const std::string &name, std::filesystem::path &out)
    {
        // Temp tables live in SQLite, so a # name that SQLite does not know does not exist, and no
        // file is looked for.
        if (!name.empty() && name[0] == '#')
            return fail(ErrorKind::Statement, "Tabella temporanea inesistente: " + name);
        const std::filesystem::path p = resolvePath(tablePath(name));
        // Comes before the existence tests, so a path outside is refused in the same way whether
        // or not the file is there.
        if (!inside(p))
            return failOutside(p);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            out = p;
            return true;
        }
        const std::filesystem::path dir = p.parent_path();
        if (!std::filesystem::is_directory(dir, ec))
            return fail(ErrorKind::NotFound, "ATTENZIONE ! Cartella inesistente: " + dir.string());
        return fail(ErrorKind::NotFound, "ATTENZIONE ! Tabella inesistente: " + p.string());
    }

    // Prepares, turning every unknown table name into a dbf table.
    bool prepareWithTables(const std::string &sql, sqlite3_stmt **st, const char **tail)
    {
        // SQLite names one missing table at a time, so each attempt mounts one and compiles again:
        // a statement over three DBF tables compiles on the fourth try. The bound ends the loop in
        // any event.
        for (int attempt = 0; attempt < 512; ++attempt) {
            // A refusal noted by an earlier statement would otherwise make failSqlite report this
            // error as a refusal.
            denied.clear();
            const int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), st, tail);
            if (rc == SQLITE_OK)
                return true;
            const std::string msg = sqlite3_errmsg(db);
            static const std::string prefix = "no such table: ";
            // The missing table is known just from SQLite's message text. Any other message is an
            // ordinary error and ends the attempts.
            if (msg.rfind(prefix, 0) != 0)
                return failSqlite(rc);
            const std::string name = msg.substr(prefix.size());
            // The same name asked for again after mounting means that the mount did not satisfy
            // the statement, and another round would change nothing.
            if (std::find(vtabs.begin(), vtabs.end(), name) != vtabs.end())
                return failSqlite(rc);
            // A table function registered after this connection opened.
            if (addTableFunctions(db, &host))
                continue;
            std::filesystem::path path;
            if (!resolveTable(name, path))
                return false;
            // Mounted in temp under the name exactly as the statement spells it, whatever path it
            // stands for, so the next attempt finds it.
            if (!execInternal("CREATE VIRTUAL TABLE temp." + quoteIdent(name) + " USING dbf(" +
                              sqlQuote(path.string()) + ")"))
                return false;
            vtabs.push_back(name);
            vtabPaths.push_back(path);
        }
        return fail(ErrorKind::Statement, "Troppe tabelle nell'istruzione SQL");
    }

    // Parameters are numbered from 1, the vector from 0. A parameter of the statement with no
    // value in the vector stays null.
    bool bindParams(sqlite3_stmt *st, const std::vector<SqlValue> &params)
    {
        for (size_t i = 0; i < params.size(); ++i) {
            const SqlValue &v = params[i];
            const int k = int(i + 1);
            switch (v.type) {
            case SqlValue::Null:
                sqlite3_bind_null(st, k);
                break;
            case SqlValue::Integer:
                sqlite3_bind_int64(st, k, v.i);
                break;
            case SqlValue::Real:
                sqlite3_bind_double(st, k, v.r);
                break;
            case SqlValue::Text:
                // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text need not
                // outlive this call.
                sqlite3_bind_text(st, k, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        return true;
    }

    // Reads the whole result into plain rows, or hands over to readPacked when the set is compact.
    // The set is filled after the last row has come, when the column types can be decided.
    bool readRows(sqlite3_stmt *st, SqlRowSet &rs, const std::vector<SqlColumnHint> &literal,
                  const std::vector<SqlColumnHint> &caller, const DirectFunctionRead *direct)
    {
        const int n = sqlite3_column_count(st);
        std::vector<SqlColumn> cols;
        // SQLite knows a declared type for a column taken straight from a table. For an expression
        // it gives null, and the type has to come from hints or values.
        for (int i = 0; i < n; ++i)
            cols.push_back(columnFromDeclType(sqlite3_column_name(st, i), sqlite3_column_decltype(st, i)));
        if (rs.compact())
            return readPacked(st, rs, std::move(cols), literal, caller, direct);
        std::vector<std::vector<SqlValue>> rows;
        int rc;
        int64_t count = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Beyond the limit the rows are only counted.
            if (activeLimit > 0 && ++count > activeLimit) {
                // The rows already held are let go, while stepping goes on so that the message can
                // state the full count.
                rows.clear();
                rows.shrink_to_fit();
                continue;
            }
            std::vector<SqlValue> row;
            row.reserve(size_t(n));
            for (int i = 0; i < n; ++i)
                row.push_back(columnValue(st, i));
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            return failSqlite(rc);
        if (activeLimit > 0 && count > activeLimit) {
            resultRows = count;
            rs.clear();
            return fail(ErrorKind::TooLarge, "Il risultato conta " + std::to_string(count) +
                                                 " righe, oltre il limite di " + std::to_string(activeLimit) + ".");
        }
        resultRows = int64_t(rows.size());
        finishColumns(cols, rows, literal, caller);
        rs.setColumns(std::move(cols));
        // Handed over after setColumns, which would have emptied them.
        rs.rows() = std::move(rows);
        rs.first();
        return true;
    }

    // The rows packed into the set as they come; the types only the values
    // tell read from the packed values.
    bool readPacked(sqlite3_stmt *st, SqlRowSet &rs, std::vector<SqlColumn> cols,
                    const std::vector<SqlColumnHint> &literal, const std::vector<SqlColumnHint> &caller,
                    const DirectFunctionRead *direct)
    {
        const int n = int(cols.size());
        rs.setColumns(cols);
        // When a direct read supplies the rows no step is made, and this value then passes the
        // completion test below.
        int rc = SQLITE_DONE;
        int64_t count = 0;
        bool over = false;
        // The columns that wait for their values looked at as the rows come,
        // a number's text length left for later (it counts only in a text
        // column).
        std::vector<SqlColumn> hinted = cols;
        // Worked out on a copy before the rows come, to know which columns to watch. The real
        // column list is settled after the last row.
        const bool pending = hintColumns(hinted, literal, caller);
        std::vector<char> waits(size_t(n), 0);
        // Empty when no column waits, so it may be indexed only where waits is set.
        std::vector<ColumnStats> seen(pending ? size_t(n) : 0);
        if (pending)
            for (int i = 0; i < n; ++i)
                waits[size_t(i)] = needsValues(hinted[size_t(i)]);
        // A plain read of a table function: its rows straight from it.
        DirectRead got = DirectRead::Declined;
        // The plan describes the function's columns; unless their number agrees with the
        // statement's, the rows come through SQLite.
        if (direct && direct->columns.size() == cols.size()) {
            SqlTableFailure f;
            const auto vede = [&](size_t i, const SqlValue &v) {
                if (waits[i])
                    seen[i].add(v);
            };
            got = readDirect(*direct, host, rs, activeLimit, count, f,
                             pending ? std::function<void(size_t, const SqlValue &)>(vede) : nullptr);
            if (got == DirectRead::Failed)
                return failTable(f);
            if (got == DirectRead::Read) {
                ++directReads;
                over = activeLimit > 0 && count > activeLimit;
            } else {
                // After a declined read the count and the statistics start again from nothing, as
                // the rows now come through SQLite.
                count = 0;
                seen.assign(seen.size(), {});
            }
        }
        SqlValue number;
        while (got != DirectRead::Read && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Beyond the limit the rows are only counted.
            if (activeLimit > 0 && ++count > activeLimit) {
                // At the first row past the limit the packed rows are dropped, once; the later
                // ones are just counted.
                if (!over)
                    rs.setColumns(cols);
                over = true;
                continue;
            }
            // Each value read once from the row, numbers packed without a
            // value of their own.
            for (int i = 0; i < n; ++i) {
                sqlite3_value *v = sqlite3_column_value(st, i);
                const int type = sqlite3_value_type(v);
                switch (type) {
                case SQLITE_TEXT: {
                    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
                    const std::string_view s(t ? t : "", size_t(sqlite3_value_bytes(v)));
                    rs.appendText(s);
                    if (waits[size_t(i)])
                        seen[size_t(i)].addText(s);
                    // Goes on to the next column, past the counting of numbers after the switch.
                    continue;
                }
                case SQLITE_INTEGER:
                    number.type = SqlValue::Integer;
                    number.i = sqlite3_value_int64(v);
                    rs.appendValue(number);
                    break;
                case SQLITE_FLOAT:
                    number.type = SqlValue::Real;
                    number.r = sqlite3_value_double(v);
                    rs.appendValue(number);
                    break;
                case SQLITE_NULL:
                    number.type = SqlValue::Null;
                    rs.appendValue(number);
                    break;
                default:
                    rs.appendValue(columnValue(st, i));
                    break;
                }
                if (waits[size_t(i)] && type != SQLITE_NULL)
                    ++seen[size_t(i)].numbers;
            }
            rs.endRow();
        }
        if (rc != SQLITE_DONE)
            return failSqlite(rc);
        if (over) {
            resultRows = count;
            // Leaves a set with neither columns nor rows, so a caller cannot take a part of the
            // result for the whole.
            rs.setColumns({});
            return fail(ErrorKind::TooLarge, "Il risultato conta " + std::to_string(count) +
                                                 " righe, oltre il limite di " + std::to_string(activeLimit) + ".");
        }
        resultRows = rs.recordCount();
        if (hintColumns(cols, literal, caller))
            for (size_t i = 0; i < cols.size(); ++i) {
                if (!needsValues(cols[i]))
                    continue;
                if (pending) {
                    ColumnStats &cs = seen[i];
                    // Numbers in what may be a text column: their lengths read.
                    if (cs.numbers == 0 || (cols[i].type != 'C' && cs.texts == 0)) {
                        // The counts gathered on the way are enough when no number was seen, or
                        // when the column holds nothing but numbers and was not declared text.
                        cs.decide(cols[i]);
                        continue;
                    }
                }
                // Otherwise the packed rows are read again, since a number's text length was not
                // measured as it passed. Five numbers and the text "n/a" in one column, for
                // example, need the width of the longest number as text.
                ColumnStats cs;
                for (int r = 0; r < rs.recordCount(); ++r)
                    cs.add(rs.valueAt(r, int(i)));
                if (cs.lengthsWanted(cols[i]))
                    for (int r = 0; r < rs.recordCount(); ++r)
                        cs.numberLength(rs.valueAt(r, int(i)));
                cs.decide(cols[i]);
            }
        rs.retypeColumns(std::move(cols));
        rs.first();
        return true;
    }

    // Rows handed one at a time: 1 a row, 0 the end, -1 a failure already
    // recorded by the source.
    using RowSource = std::function<int(std::vector<SqlValue> &row)>;

    // Rows of a running statement.
    RowSource statementRows(sqlite3_stmt *st)
    {
        // The statement is borrowed: whoever made it finalizes it, and not before the last call of
        // this function. The row passed in is filled again each time, so its text buffers are
        // reused.
        return [this, st](std::vector<SqlValue> &row) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE)
                return 0;
            if (rc != SQLITE_ROW) {
                failSqlite(rc);
                return -1;
            }
            const int n = sqlite3_column_count(st);
            row.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                assignColumnValue(row[size_t(i)], st, i);
            return 1;
        };
    }

    // The statement run by SQLite into a staging table; the types its values
    // tell read from it with one aggregate; then the file written.
    bool stageAndWrite(const std::filesystem::path &path, const std::string &sql, const std::vector<SqlValue> &params,
                       std::vector<SqlColumn> &cols, int64_t &written)
    {
        // The staging rows go to a private database on disk with a small
        // cache, so that a large result does not sit in memory.
        const std::string schema = quoteIdent("vorn_into");
        const std::string staging = quoteIdent("vorn_into_rows");
        // Raised for the one database attached here. The guard object below lowers it again on
        // every return after the attach.
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 1);
        if (!execInternal("ATTACH '' AS " + schema)) {
            sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
            return false;
        }
        // Detaches on each way out. SQLite does not detach a database that a statement is still
        // reading, so the statements on the staging table are finalized before their function
        // returns.
        struct Detach
        {
            Impl *d;
            std::string schema;
            ~Detach()
            {
                d->execInternal("DETACH " + schema);
                sqlite3_limit(d->db, SQLITE_LIMIT_ATTACHED, 0);
            }
        } detach{this, schema};
        execInternal("PRAGMA " + schema + ".cache_size=-8192");
        // The staging rows are thrown away whatever happens, so neither a journal nor waiting for
        // the disk would protect anything.
        execInternal("PRAGMA " + schema + ".journal_mode=OFF");
        execInternal("PRAGMA " + schema + ".synchronous=OFF");
        int rc = runInternal("CREATE TABLE " + schema + "." + staging + " AS " + sql, params);
        if (rc != SQLITE_OK)
            return failSqlite(rc);
        // Column names as the staging table took them (duplicates renamed).
        std::vector<std::string> names;
        sqlite3_stmt *st = nullptr;
        internal = true;
        rc = sqlite3_prepare_v2(db, ("SELECT * FROM " + schema + "." + staging).c_str(), -1, &st, nullptr);
        internal = false;
        if (rc != SQLITE_OK)
            return failSqlite(rc);
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            names.push_back(sqlite3_column_name(st, i));
        sqlite3_finalize(st);
        // From here on names and cols are matched by position, so their numbers must agree.
        if (names.size() != cols.size())
            return fail(ErrorKind::Statement, "Errore nella scrittura di " + path.string());
        // Four aggregates for each waiting column, in one scan: texts, numbers, date-shaped texts
        // and the greatest length, a number being measured as its converted text. They mirror what
        // ColumnStats gathers elsewhere. run() comes here just when some column waits, so the list
        // is not empty.
        std::string stats;
        std::vector<size_t> pending;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!needsValues(cols[i]))
                continue;
            const std::string q = quoteIdent(names[i]);
            stats += std::string(stats.empty() ? "" : ",") + "SUM(typeof(" + q + ")='text'),SUM(typeof(" + q +
                     ") IN ('integer','real')),SUM(typeof(" + q + ")='text' AND " + q +
                     " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),MAX(LENGTH(IIF(typeof(" + q + ")='text'," +
                     q + ",CONVERT(" + q + ",'SQL_CHAR'))))";
            pending.push_back(i);
        }
        internal = true;
        rc = sqlite3_prepare_v2(db, ("SELECT " + stats + " FROM " + schema + "." + staging).c_str(), -1, &st, nullptr);
        internal = false;
        if (rc != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_finalize(st);
            return failSqlite(rc == SQLITE_OK ? SQLITE_ERROR : rc);
        }
        for (size_t k = 0; k < pending.size(); ++k) {
            // Column k of the waiting ones has its results at 4k to 4k + 3. On an empty table the
            // aggregates are null, which read as 0, and the column becomes text of width 1.
            ColumnStats cs;
            cs.texts = size_t(sqlite3_column_int64(st, int(4 * k)));
            cs.numbers = size_t(sqlite3_column_int64(st, int(4 * k + 1)));
            cs.dates = size_t(sqlite3_column_int64(st, int(4 * k + 2)));
            cs.maxLen = size_t(sqlite3_column_int64(st, int(4 * k + 3)));
            cs.decide(cols[pending[k]]);
        }
        sqlite3_finalize(st);
        // A plain scan gives the rows in the order they were written (a
        // result column may be called ROWID).
        internal = true;
        rc = sqlite3_prepare_v2(db, ("SELECT * FROM " + schema + "." + staging).c_str(), -1, &st, nullptr);
        internal = false;
        if (rc != SQLITE_OK)
            return failSqlite(rc);
        const bool ok = writeDbf(path, cols, statementRows(st), written);
        sqlite3_finalize(st);
        return ok;
    }

    // Compared without case, as SQLite treats table names. A probe that cannot be prepared counts
    // as "does not exist".
    bool tempExists(const std::string &name)
    {
        sqlite3_stmt *probe = nullptr;
        const std::string check =
            "SELECT 1 FROM temp.sqlite_master WHERE type='table' AND name=" + sqlQuote(name) + " COLLATE NOCASE";
        internal = true;
        sqlite3_prepare_v2(db, check.c_str(), -1, &probe, nullptr);
        const bool exists = probe && sqlite3_step(probe) == SQLITE_ROW;
        sqlite3_finalize(probe);
        internal = false;
        return exists;
    }

    // The declaration of a temp-table column of a result.
    static std::string tempColumn(const SqlColumn &c)
    {
        // An undecided column is declared without a type and text of unknown width as plain CHAR.
        // Text and undecided columns also get the XB collation, so comparisons on the temp table
        // use it.
        const std::string type = c.type == '?'                   ? std::string()
                                 : c.type == 'C' && c.width == 0 ? "CHAR"
                                                                 : declaredType(c);
        return quoteIdent(c.name) + (type.empty() ? "" : " " + type) +
               (c.type == 'C' || c.type == '?' ? " COLLATE XB" : "");
    }

    // What the rows of a SELECT ... INTO a temp table tell, gathered while
    // they go to their table (see intoSeen): per column its kind (the type
    // known before the rows, '?' when none), the values counted where the
    // type waits for them, and whether a value needs turning into the
    // column's type.
    struct IntoColumn
    {
        char kind = '?';
        bool counted = false;
        bool looked = true;
        bool convert = false;
        ColumnStats stats;
    };
    // The two SQL helper functions reach a column here by its position, which the statements built
    // in intoTemp write in as a number. Filled at the start of intoTemp and cleared when it ends,
    // well or badly.
    std::vector<IntoColumn> into;

    static std::string_view valueText(sqlite3_value *v)
    {
        // In a braced list the text is evaluated before the size, as SQLite needs for the size to
        // refer to the UTF-8 form. The view is good while the SQLite value is.
        return {reinterpret_cast<const char *>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v))};
    }

    // Whether a value is stored as a column of its kind stores it.
    static bool conforms(char kind, sqlite3_value *v)
    {
        // Decides whether a stored value may stay as it is. In a logical column an integer 0 or 1
        // passes and 5 does not; in a number column text does not; a blob passes nowhere. The fits
        // condition in intoTemp says the same in SQL, and the two must change together.
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            return kind == 'N' || (kind == 'L' && (sqlite3_value_int64(v) == 0 || sqlite3_value_int64(v) == 1)) ||
                   (kind != 'C' && kind != 'L');
        case SQLITE_FLOAT:
            return kind != 'C' && kind != 'L';
        case SQLITE_TEXT:
            return kind != 'N' && kind != 'L';
        default:
            return false;
        }
    }

    // intoSeen(k0, v0, k1, v1, ...): one row's values of columns k0, k1...
    // looked at.
    static void intoSeen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
    {
        auto *d = static_cast<Impl *>(sqlite3_user_data(ctx));
        // Arguments come in pairs of column number and value; numbers outside the list are
        // skipped.
        for (int a = 0; a + 1 < argc; a += 2) {
            const int64_t i = sqlite3_value_int64(argv[a]);
            if (i < 0 || size_t(i) >= d->into.size())
                continue;
            IntoColumn &c = d->into[size_t(i)];
            sqlite3_value *v = argv[a + 1];
            if (c.counted) {
                const int t = sqlite3_value_type(v);
                if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
                    ++c.stats.numbers;
                } else if (t != SQLITE_NULL) {
                    const std::string_view s = valueText(v);
                    ++c.stats.texts;
                    c.stats.dates += isIsoDate(s);
                    c.stats.maxLen = std::max(c.stats.maxLen, utf8Chars(s));
                    // A blob is measured as the text it will become, and the column is marked so
                    // that it is turned.
                    c.convert |= t == SQLITE_BLOB;
                }
            } else if (!c.convert && !conforms(c.kind, v)) {
                c.convert = true;
            }
        }
        sqlite3_result_int(ctx, 0);
    }

    // A value turned into its column's type, as a typed column stores it:
    // numbers in a number column, 0/1 in a logical, a number's text in a
    // text column; intoValue(k, x) for column k.
    static void intoValue(sqlite3_context *ctx, int, sqlite3_value **argv)
    {
        auto *d = static_cast<Impl *>(sqlite3_user_data(ctx));
        const int k = sqlite3_value_int(argv[0]);
        sqlite3_value *v = argv[1];
        const int t = sqlite3_value_type(v);
        // Null stays null in a column of any kind, and an unknown column number leaves the value
        // unchanged.
        if (t == SQLITE_NULL || k < 0 || size_t(k) >= d->into.size())
            return sqlite3_result_value(ctx, v);
        auto number = [&]() {
            return t == SQLITE_INTEGER ? double(sqlite3_value_int64(v))
                   : t == SQLITE_FLOAT ? sqlite3_value_double(v)
                                       : textNumber(std::string(valueText(v)));
        };
        // Examples: the text "12,5" in a number column becomes 12.5, 7 in a logical one becomes 1,
        // and 7 in a text column becomes the text that numberText writes.
        switch (d->into[size_t(k)].kind) {
        case 'N':
            return sqlite3_result_double(ctx, number());
        case 'L':
            return sqlite3_result_int(ctx, number() != 0);
        case 'C':
            if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
                const std::string s = numberText(number());
                return sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
            break;
        default:
            break;
        }
        // In columns of the remaining kinds, and in text columns, a blob is kept as text with the
        // same bytes.
        if (t == SQLITE_BLOB) {
            const std::string_view s = valueText(v);
            return sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
        sqlite3_result_value(ctx, v);
    }

    // SELECT ... INTO a temp table: the statement's rows go to the table
    // once, in one INSERT ... SELECT by SQLite alone, into columns declared
    // without a type but for numbers, so that every value is stored as it
    // comes. One read
    // of the table then looks at the values (the types only the values
    // tell, values a typed column would have stored otherwise); the few
    // values to turn are turned in place, and the columns' declarations set
    // in the schema: the table ends as if made with its types and filled
    // value by value.
    // straight: the columns whose values are known to be of their type
    // (read from a dbf table as it gives them), not looked at.
    bool intoTemp(const std::string &name, std::string body, const std::vector<SqlValue> &params,
                  std::vector<SqlColumn> &cols, const std::vector<char> &straight, int64_t &written)
    {
        written = 0;
        if (tempExists(name))
            return fail(ErrorKind::Statement, "ATTENZIONE ! La tabella temporanea " + name + " esiste già.");
        while (!body.empty() && (std::isspace(uint8_t(body.back())) || body.back() == ';'))
            body.pop_back();
        const std::string table = "temp." + quoteIdent(name);
        std::string ddl;
        into.assign(cols.size(), IntoColumn{});
        for (size_t i = 0; i < cols.size(); ++i) {
            into[i].kind = cols[i].type;
            into[i].counted = needsValues(cols[i]);
            // Looked at are the columns whose type waits for the values and the typed ones not
            // known to be straight. Every column skipped here saves a call argument for each row.
            into[i].looked = into[i].counted || i >= straight.size() || !straight[i];
            // A number column takes its type at once: SQLite then stores
            // whole numbers short, as in a table made with its types.
            ddl += (i ? "," : "") +
                   (cols[i].type == 'N' && !into[i].counted ? tempColumn(cols[i]) : quoteIdent(cols[i].name));
        }
        if (!execInternal("CREATE TEMP TABLE " + quoteIdent(name) + "(" + ddl + ")"))
            return false;
        // Removes the half-made table and still returns the first error: the DROP may record a
        // failure of its own, so kind and text are saved around it.
        auto dropTarget = [&]() {
            const ErrorKind k = kind;
            const QString e = error;
            into.clear();
            execInternal("DROP TABLE IF EXISTS " + table);
            kind = k;
            error = e;
            return false;
        };
        int rc = runInternal("INSERT INTO " + table + "\n" + body, params);
        if (rc != SQLITE_OK) {
            failSqlite(rc);
            return dropTarget();
        }
        // Read right after the INSERT, because a later UPDATE on this connection replaces the
        // count.
        written = sqlite3_changes64(db);
        // The values looked at: one call a row for each 60 columns (SQLite
        // takes up to 127 arguments).
        std::string look;
        int pairs = 0;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!into[i].looked)
                continue;
            // At 0, 60, 120 and so on, a new call is opened and the previous one closed: 130
            // columns give calls of 60, 60 and 10 pairs. A full call has 120 arguments.
            look += pairs % 60 == 0 ? std::string(pairs ? ")," : "") + "vorn_into_seen(" : std::string(",");
            look += std::to_string(i) + "," + quoteIdent(cols[i].name);
            ++pairs;
        }
        if (pairs)
            look += ")";
        if (written > 0 && pairs) {
            sqlite3_stmt *st = nullptr;
            internal = true;
            // The results of this SELECT are ignored; it is run for what vorn_into_seen notes in
            // the into vector.
            rc = sqlite3_prepare_v2(db, ("SELECT " + look + " FROM " + table).c_str(), -1, &st, nullptr);
            internal = false;
            if (rc == SQLITE_OK)
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) {
                failSqlite(rc);
                return dropTarget();
            }
        }
        for (size_t i = 0; i < cols.size(); ++i) {
            IntoColumn &c = into[i];
            if (c.counted) {
                c.stats.decide(cols[i]);
                // The kind has to be set before the UPDATE below, where vorn_into reads it to know
                // what to turn values into.
                c.kind = cols[i].type;
                // A text column's numbers become their text.
                c.convert = cols[i].type == 'C' && (c.convert || c.stats.numbers > 0);
            }
            if (!c.convert)
                continue;
            const std::string q = quoteIdent(cols[i].name);
            // Matches the values that may stay, so the UPDATE touches only the others. It repeats
            // the rules of conforms.
            const std::string fits =
                c.kind == 'N'   ? "typeof(" + q + ") IN ('null','integer','real')"
                : c.kind == 'L' ? "(typeof(" + q + ")='null' OR (typeof(" + q + ")='integer' AND " + q + " IN (0,1)))"
                : c.kind == 'C' ? "typeof(" + q + ") IN ('null','text')"
                                : "typeof(" + q + ")<>'blob'";
            if (!execInternal("UPDATE " + table + " SET " + q + "=vorn_into(" + std::to_string(i) + "," + q +
                              ") WHERE NOT " + fits))
                return dropTarget();
            // The first look measured texts only, and the numbers among them have just become
            // text, so the width is taken again from the table.
            if (c.counted) {
                // The width the texts tell, numbers' texts among them.
                sqlite3_stmt *len = nullptr;
                internal = true;
                sqlite3_prepare_v2(db, ("SELECT MAX(LENGTH(" + q + ")) FROM " + table).c_str(), -1, &len, nullptr);
                internal = false;
                if (len && sqlite3_step(len) == SQLITE_ROW)
                    cols[i].width = int(std::clamp<int64_t>(sqlite3_column_int64(len, 0), 1, 1000));
                sqlite3_finalize(len);
            }
        }
        into.clear();
        std::string final;
        for (size_t i = 0; i < cols.size(); ++i)
            final += (i ? "," : "") + tempColumn(cols[i]);
        // Done last: the declared types must not be in force while values are stored, or SQLite
        // would convert them by its own rules.
        if (!declareTemp(name, final))
            return dropTarget();
        return true;
    }

    // Sets the declaration of a temp table's columns in the schema, the
    // stored rows as they are. The next statement reads the new schema.
    bool declareTemp(const std::string &name, const std::string &columns)
    {
        // The declaration checked first: a schema that does not parse
        // would spoil every temp table of the connection.
        sqlite3_stmt *check = nullptr;
        internal = true;
        // It is compiled and not run, so no such table comes into being.
        const std::string probe = "CREATE TEMP TABLE vorn_declare_check(" + columns + ")";
        int rc = sqlite3_prepare_v2(db, probe.c_str(), -1, &check, nullptr);
        sqlite3_finalize(check);
        if (rc != SQLITE_OK) {
            internal = false;
            return failSqlite(rc);
        }
        int64_t version = 0;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA temp.schema_version", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        // The defensive mode set in open() forbids writing the schema table, so it is lifted here
        // and set again below, also after a failure.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        bool ok = sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr) == SQLITE_OK;
        st = nullptr;
        rc = ok ? sqlite3_prepare_v2(db, "UPDATE temp.sqlite_master SET sql=?1 WHERE type='table' AND name=?2", -1, &st,
                                     nullptr)
                : SQLITE_ERROR;
        if (rc == SQLITE_OK) {
            // Written as CREATE TABLE without TEMP, which is how SQLite itself records temp tables
            // in their schema.
            const std::string sql = "CREATE TABLE " + quoteIdent(name) + "(" + columns + ")";
            sqlite3_bind_text(st, 1, sql.data(), int(sql.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
            // Exactly one row must change: none would mean that the table was not found under this
            // name.
            ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
        } else {
            ok = false;
        }
        sqlite3_finalize(st);
        // A new schema version makes the connection read the schema again.
        ok = sqlite3_exec(db, ("PRAGMA temp.schema_version=" + std::to_string(version + 1)).c_str(), nullptr, nullptr,
                          nullptr) == SQLITE_OK &&
             ok;
        sqlite3_exec(db, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // Read now, so that the next statement is prepared on it.
        ok = sqlite3_exec(db, "SELECT 1 FROM temp.sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        internal = false;
        if (!ok)
            return fail(ErrorKind::Statement, "Errore nella creazione di " + name + ": " + sqlite3_errmsg(db));
        return true;
    }

    // A new DBF of the columns (all typed), filled from the source.
    bool writeDbf(const std::filesystem::path &path, const std::vector<SqlColumn> &cols, const RowSource &source,
                  int64_t &written)
    {
        written = 0;
        bool sourceFailed = false;
        std::vector<DbfFieldDef> defs;
        // DBF field names hold ten characters, so longer ones are cut and made unique by a number:
        // DESCRIZIONE_A and DESCRIZIONE_B give DESCRIZION and DESCRIZIO1. Other signs are dropped,
        // and a name that is then empty or starts with a digit gets an F in front.
        for (size_t i = 0; i < cols.size(); ++i) {
            const SqlColumn &c = cols[i];
            DbfFieldDef f;
            std::string name;
            for (char ch : c.name)
                if (std::isalnum(uint8_t(ch)) || ch == '_')
                    name += char(std::toupper(uint8_t(ch)));
            if (name.empty() || std::isdigit(uint8_t(name[0])))
                name = "F" + name;
            name = name.substr(0, 10);
            for (int k = 1; std::any_of(defs.begin(), defs.end(), [&](auto &d) { return d.name == name; }); ++k) {
                const std::string suf = std::to_string(k);
                name = name.substr(0, 10 - suf.size()) + suf;
            }
            f.name = name;
            f.type = c.type == '?' ? 'C' : c.type;
            switch (f.type) {
            case 'N':
                f.width = std::clamp(c.width, 1, 20);
                // Two places are kept for a digit and the decimal point, so a width of 5 allows at
                // most 3 decimals.
                f.decimals = std::clamp(c.decimals, 0, std::max(0, f.width - 2));
                break;
            case 'D':
                f.width = 8;
                break;
            case 'L':
                f.width = 1;
                break;
            case 'M':
                f.width = 10;
                break;
            default:
                f.type = 'C';
                f.width = std::clamp(c.width, 1, 1000);
            }
            defs.push_back(f);
        }
        try {
            DbfFile::create(path, defs);
            DbfFile file;
            DbfFile::OpenOptions o;
            o.exclusive = true;
            file.open(path, o);
            const std::vector<DbfField> &fields = file.fields();
            std::vector<char> buf(file.recordLength());
            std::string bytes;
            std::vector<SqlValue> row;
            for (;;) {
                const int got = source(row);
                if (got < 0) {
                    sourceFailed = true;
                    // Thrown to reach the clean-up below. The source has already recorded its
                    // error, and the flag keeps it from being replaced by a writing error.
                    throw std::runtime_error(error.toStdString());
                }
                if (got == 0)
                    break;
                // One buffer serves all records, so the last one's bytes are wiped first. The
                // blank in the first byte also marks the record as not deleted.
                std::fill(buf.begin(), buf.end(), ' ');
                for (size_t i = 0; i < fields.size(); ++i) {
                    const DbfField &f = fields[i];
                    const SqlValue &v = i < row.size() ? row[i] : kNullValue;
                    if (v.type == SqlValue::Null) {
                        putBlank(buf.data(), f);
                        continue;
                    }
                    switch (f.type) {
                    case 'N':
                        putNumber(buf.data(), f, v.toDouble());
                        break;
                    case 'D': {
                        std::string iso;
                        // Text that is no date leaves the field blank; the record is still
                        // written.
                        if (v.type == SqlValue::Text && parseDateText(v.s, iso) && !iso.empty())
                            putDate(buf.data(), f, QDate::fromString(QString::fromStdString(iso), Qt::ISODate));
                        else
                            putBlank(buf.data(), f);
                        break;
                    }
                    case 'L':
                        putLogical(buf.data(), f,
                                   v.type == SqlValue::Text ? (!v.s.empty() && std::strchr("TtYySs1", v.s[0]))
                                                            : v.toDouble() != 0);
                        break;
                    case 'M': {
                        bytes.clear();
                        utf8ToCp850(v.type == SqlValue::Text ? v.s : numberText(v.toDouble()), bytes);
                        // The memo's text goes to the memo file and the field keeps its block
                        // number. For an empty text nothing is written and the number is 0.
                        putMemoBlock(buf.data(), f, bytes.empty() ? 0 : file.writeMemo(0, bytes));
                        break;
                    }
                    default:
                        bytes.clear();
                        utf8ToCp850(v.type == SqlValue::Text ? v.s : numberText(v.toDouble()), bytes);
                        putBytes(buf.data(), f, bytes);
                    }
                }
                file.appendRecord(buf.data());
                ++written;
            }
            file.flush(false);
            file.close();
        } catch (const std::exception &e) {
            // A failure leaves no half-written table behind. run() has checked that nothing stood
            // at this path, so the table removed is the one created above.
            std::error_code ec;
            std::filesystem::remove(path, ec);
            std::filesystem::path dbt = path;
            std::filesystem::remove(dbt.replace_extension(".DBT"), ec);
            if (sourceFailed)
                return false;
            return fail(ErrorKind::Io,
                        std::string("ATTENZIONE ! Impossibile scrivere ") + path.string() + ": " + e.what());
        }
        return true;
    }

    bool run(Mode mode, const QString &text, SqlRowSet *rs, int64_t *affected, const std::vector<SqlValue> &params)
    {
        kind = ErrorKind::None;
        error.clear();
        // Taken out at once, so hints serve this statement alone, even if it fails.
        std::vector<SqlColumnHint> hints = std::move(intoHints);
        intoHints.clear();
        if (!open())
            return false;
        Adapted a;
        std::string err;
        columnTypes.clear();
        AdaptSchema schema;
        // Lets the adapter ask for a DBF field's type while it works on the text, before SQLite
        // has mounted any table.
        schema.dbfColumn = [this](const std::string &table, const std::string &column) {
            return dbfColumnType(table, column);
        };
        if (!adaptSql(text.toStdString(), a, err, &schema))
            return fail(ErrorKind::Statement, "Errore nell'istruzione SQL: " + err);
        adapted = a.sql;
        // A first test by the statement's leading keyword, made before anything is compiled.
        // authorize then looks at what the statement actually does.
        if (freeSql) {
            static const char *allowed[] = {"SELECT", "WITH", "UPDATE", "DELETE", "INSERT", "VALUES", "("};
            if (std::none_of(std::begin(allowed), std::end(allowed), [&](const char *k) { return a.keyword == k; }))
                return fail(ErrorKind::Refused, "Istruzione non ammessa: " + a.keyword + ".");
        }
        // These must be in the host before the prepare, as tables are opened during it.
        host.showDeleted = showDeleted;
        host.readOnly = readOnly;
        host.errorKind = ErrorKind::None;
        host.progressCursor = nullptr;
        // An interruption counts for the statement that is running; one left from before does not
        // stop this one.
        interrupted = false;
        lastPercent = -1;

        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        // On every return the statement is finalized first and the tables dropped after, since
        // SQLite does not drop a table that is in use. It holds a reference to st, so a statement
        // finalized earlier and set to null is not finalized twice.
        struct Cleanup
        {
            Impl *d;
            sqlite3_stmt *&st;
            ~Cleanup()
            {
                sqlite3_finalize(st);
                st = nullptr;
                d->dropVtabs();
                d->host.progressCursor = nullptr;
            }
        } cleanup{this, st};

        if (!prepareWithTables(a.sql, &st, &tail))
            return false;
        // A text of nothing but blanks or comments compiles without error and gives no statement.
        if (!st)
            return fail(ErrorKind::Statement, "Istruzione SQL vuota");
        if (!blankTail(tail))
            return fail(freeSql ? ErrorKind::Refused : ErrorKind::Statement,
                        "Istruzione non ammessa: una sola istruzione SQL per esecuzione.");
        // A statement without result columns has no rows to put anywhere, so INTO makes no sense
        // with it.
        if (a.into != Adapted::Into::None && sqlite3_column_count(st) == 0)
            return fail(ErrorKind::Statement, "INTO ammesso solo in una SELECT");
        if (mode == Mode::Prepare)
            return true;
        bindParams(st, params);

        if (a.into != Adapted::Into::None) {
            // Rows go straight from the statement to their table.
            std::vector<SqlColumn> cols;
            std::vector<char> straight;
            const bool compound = hasCompound(a.sql);
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                cols.push_back(columnFromDeclType(sqlite3_column_name(st, i), sqlite3_column_decltype(st, i)));
                // A column read directly from a mounted DBF table gives values that already fit
                // its declared type, so intoTemp need not look at them. With a UNION the later
                // selects may give something else, so then none is trusted.
                const char *origin = sqlite3_column_table_name(st, i);
                straight.push_back(!compound && origin && cols.back().type != '?' &&
                                           std::any_of(vtabs.begin(), vtabs.end(),
                                                       [&](const std::string &v) { return sameName(v, origin); })
                                       ? cols.back().type
                                       : 0);
            }
            const bool pending = hintColumns(cols, a.literalTypes, hints);
            // Until here each entry held the declared type. If a hint has since changed the
            // column's type, the values are no longer known to fit and must be looked at.
            for (size_t i = 0; i < cols.size(); ++i)
                straight[i] = straight[i] == cols[i].type;
            int64_t written = 0;
            std::string target;
            if (a.into == Adapted::Into::Temp) {
                // Types the values tell are declared as the values tell them.
                const size_t used = tail ? size_t(tail - a.sql.c_str()) : a.sql.size();
                // This compiled form served just to learn the columns; intoTemp compiles the text
                // again. The mounted tables stay in place for it.
                sqlite3_finalize(st);
                st = nullptr;
                if (!intoTemp(a.intoName, a.sql.substr(0, std::min(used, a.sql.size())), params, cols, straight,
                              written))
                    return false;
                target = quoteIdent(a.intoName);
            } else {
                // The target is named by the same rules as a table that is read, resolver and
                // default extension included.
                const std::filesystem::path p = resolvePath(tablePath(a.intoName));
                if (!inside(p))
                    return failOutside(p);
                std::string ext = p.extension().string();
                std::transform(ext.begin(), ext.end(), ext.begin(),
                               [](unsigned char ch) { return char(std::toupper(ch)); });
                if (freeSql && ext != ".DBF")
                    return fail(ErrorKind::Refused, "Istruzione non ammessa: INTO scrive solo tabelle .DBF (" +
                                                        p.filename().string() + ").");
                std::error_code ec;
                if (!std::filesystem::is_directory(p.parent_path(), ec))
                    return fail(ErrorKind::NotFound, "ATTENZIONE ! Cartella inesistente: " + p.parent_path().string());
                if (std::filesystem::exists(p, ec))
                    return fail(ErrorKind::Statement, "ATTENZIONE ! La tabella " + p.string() + " esiste già.");
                // With all types known, the rows go from the running statement to the file one by
                // one, with nothing held in between.
                if (!pending) {
                    if (!writeDbf(p, cols, statementRows(st), written))
                        return false;
                } else {
                    // Widths and types that only the values tell: the rows
                    // wait in a temp table, then go to the file.
                    if (!stageAndWrite(p, a.sql, params, cols, written))
                        return false;
                }
                target = quoteIdent(p.string());
            }
            sqlite3_finalize(st);
            st = nullptr;
            if (affected)
                *affected = written;
            if (mode == Mode::Open && rs) {
                // The inner run() mounts and drops tables in the same lists, so this statement's
                // must be gone first; the statement itself was finalized above for the same
                // reason.
                dropVtabs();
                const bool saved = freeSql;
                // The reading statement is ours and the guard is put back whatever its result. The
                // row limit given to open() still holds for it, so a large table may be written
                // and its reading then refused.
                freeSql = false;
                const bool ok = run(Mode::Open, QString::fromStdString("SELECT * FROM " + target), rs, nullptr, {});
                freeSql = saved;
                return ok;
            }
            return true;
        }

        if (mode == Mode::Open && rs) {
            DirectFunctionRead direct;
            const bool plain = rs->compact() && planDirectRead(a.sql, params, host, direct);
            if (!readRows(st, *rs, a.literalTypes, hints, plain ? &direct : nullptr))
                return false;
            // With a single table the ROWID column can refer to no other file, so isRecordDeleted
            // may look the mark up there. With two tables it would be unclear which one is meant.
            if (vtabPaths.size() == 1 && rs->columnIndex("ROWID") >= 0)
                rs->setSourceFile(vtabPaths.front());
        } else {
            // Stepped to the end although the rows are dropped, because a statement may do its
            // work across all of them.
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                return failSqlite(rc);
        }
        if (affected)
            *affected = sqlite3_changes64(db);
        return true;
    }
};

namespace {
QString joinLines(const std::vector<QString> &lines)
{
    QString s;
    for (const QString &l : lines) {
        s += l;
        // The line ends are kept, so a "--" comment stops with its own line and does not swallow
        // the next.
        s += QLatin1Char('\n');
    }
    return s;
}
} // namespace

SqlConnection::SqlConnection() : d(std::make_unique<Impl>()) {}

SqlConnection::~SqlConnection()
{
    // Closed before Impl goes, as SQLite holds pointers to it for the guard, the progress handler
    // and the functions.
    d->close();
}

void SqlConnection::setConnectPath(const std::filesystem::path &folder)
{
    // Relative names follow the new folder from the next statement on. Whether the folder exists
    // and is allowed is tested when the connection opens.
    d->connectPath = folder;
}
void SqlConnection::setTableResolver(std::function<std::filesystem::path(const std::string &name)> fn)
{
    d->tableResolver = std::move(fn);
}
const std::filesystem::path &SqlConnection::connectPath() const
{
    return d->connectPath;
}
void SqlConnection::setReadOnly(bool on)
{
    d->readOnly = on;
}
void SqlConnection::setShowDeleted(bool on)
{
    d->showDeleted = on;
}
bool SqlConnection::showDeleted() const
{
    return d->showDeleted;
}
void SqlConnection::setFreeSqlGuard(bool on)
{
    // Read as each statement is compiled, so it may be switched between statements without
    // connecting again.
    d->freeSql = on;
}

// Lifts the limit altogether, unlike setAllowedFolders with an empty list, which allows nothing.
void SqlConnection::clearAllowedFolders()
{
    d->allowed.clear();
    d->limited = false;
}

void SqlConnection::setAllowedFolders(std::vector<std::filesystem::path> folders)
{
    d->allowed.clear();
    d->limited = true;
    for (const std::filesystem::path &f : folders) {
        std::error_code ec;
        // Brought to the same canonical form that inside() gives the paths it compares. A folder
        // that cannot be resolved is left out, which narrows what is allowed.
        const std::filesystem::path c = std::filesystem::weakly_canonical(resolvePath(f), ec);
        if (!ec && !c.empty())
            d->allowed.push_back(c);
    }
}

namespace {
std::function<std::vector<std::filesystem::path>(const std::filesystem::path &)> &defaultIndexResolver()
{
    // Built at first use, so it exists even if it is set while other static objects are still
    // being constructed.
    static std::function<std::vector<std::filesystem::path>(const std::filesystem::path &)> fn;
    return fn;
}
} // namespace

// One default for all connections. connect() copies it into a connection that has no resolver of
// its own, so a later change does not reach connections that already took it.
void SqlConnection::setDefaultIndexResolver(
    std::function<std::vector<std::filesystem::path>(const std::filesystem::path &dbf)> fn)
{
    defaultIndexResolver() = std::move(fn);
}

void SqlConnection::setIndexResolver(
    std::function<std::vector<std::filesystem::path>(const std::filesystem::path &dbf)> fn)
{
    d->host.indexResolver = std::move(fn);
}

void SqlConnection::setProgress(std::function<void(int)> fn)
{
    d->progress = std::move(fn);
}

void SqlConnection::interrupt()
{
    // The flag is what the progress handler and the table functions' poll look at, and it also
    // makes failSqlite report the error as an interruption; the SQLite call stops a step already
    // under way.
    d->interrupted = true;
    if (d->db)
        sqlite3_interrupt(d->db);
}

bool SqlConnection::connect()
{
    d->kind = ErrorKind::None;
    d->error.clear();
    if (!d->host.indexResolver)
        d->host.indexResolver = defaultIndexResolver();
    return d->open();
}

void SqlConnection::disconnect()
{
    d->close();
}
bool SqlConnection::isConnected() const
{
    return d->db != nullptr;
}

bool SqlConnection::open(const std::vector<QString> &lines, SqlRowSet &result, const std::vector<SqlValue> &params)
{
    return open(joinLines(lines), result, params);
}

// Moves the row limit to the open now running and clears it, so it holds once. Outside of open()
// the active limit is 0, which leaves exec() and prepare() without one.
bool SqlConnection::open(const QString &sql, SqlRowSet &result, const std::vector<SqlValue> &params)
{
    result.clear();
    d->activeLimit = d->rowLimit;
    d->rowLimit = 0;
    d->resultRows = 0;
    const bool ok = d->run(Impl::Mode::Open, sql, &result, nullptr, params);
    d->activeLimit = 0;
    return ok;
}

bool SqlConnection::exec(const std::vector<QString> &lines, int64_t *rowsAffected, const std::vector<SqlValue> &params)
{
    return exec(joinLines(lines), rowsAffected, params);
}

bool SqlConnection::exec(const QString &sql, int64_t *rowsAffected, const std::vector<SqlValue> &params)
{
    if (rowsAffected)
        *rowsAffected = 0;
    return d->run(Impl::Mode::Exec, sql, nullptr, rowsAffected, params);
}

bool SqlConnection::prepare(const std::vector<QString> &lines)
{
    return prepare(joinLines(lines));
}

// Checks a statement without running it: the tables it reads are found and mounted, then dropped
// again. The place an INTO would write to is not examined.
bool SqlConnection::prepare(const QString &sql)
{
    return d->run(Impl::Mode::Prepare, sql, nullptr, nullptr, {});
}

void SqlConnection::setIntoHints(std::vector<SqlColumnHint> hints)
{
    d->intoHints = std::move(hints);
}

void SqlConnection::setRowLimit(int64_t rows)
{
    // 0 means no limit, and a negative number is taken as that.
    d->rowLimit = std::max<int64_t>(rows, 0);
}

// After a refusal for too many rows this still gives the full count, although the set itself is
// empty, so a caller can show it or ask again with a higher limit.
int64_t SqlConnection::resultRows() const
{
    return d->resultRows;
}

QString SqlConnection::lastError() const
{
    return d->error;
}
SqlConnection::ErrorKind SqlConnection::lastErrorKind() const
{
    return d->kind;
}
QString SqlConnection::lastAdaptedSql() const
{
    return QString::fromStdString(d->adapted);
}
uint64_t SqlConnection::directReads() const
{
    return d->directReads;
}

uint64_t SqlConnection::hashLookups() const
{
    return d->host.hashLookups;
}

} // namespace vorn
