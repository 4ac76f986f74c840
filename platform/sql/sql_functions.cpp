// SQL functions of the dialect, the XB collation and the text helpers.

#include "platform/sql/sql_internal.h"

#include "platform/table/codepage.h"
#include "platform/table/collation.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorn::sqlint {
namespace {

// Lookup table from a CP850 byte to its UTF-8 bytes. A char16_t needs at most three UTF-8 bytes,
// so four slots are enough. The entries are not zero-terminated strings, so readers must take the
// length from len.
struct Utf8Of850
{
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<uint8_t, 256> len{};
};

const Utf8Of850 &utf8Table()
{
    // Built on first use and then shared; C++ makes the initialisation of a function-local static
    // run once even with several threads.
    static const Utf8Of850 t = [] {
        Utf8Of850 r;
        for (int b = 0; b < 256; ++b) {
            const char16_t u = codePageToUnicode(CodePage::Cp850, uint8_t(b));
            auto &o = r.bytes[size_t(b)];
            if (u < 0x80) {
                o[0] = char(u);
                r.len[size_t(b)] = 1;
            } else if (u < 0x800) {
                // Two-byte form: the top five bits go in the lead byte and the low six in the
                // continuation byte. For U+00E9 that is 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
                o[0] = char(0xC0 | (u >> 6));
                o[1] = char(0x80 | (u & 0x3F));
                r.len[size_t(b)] = 2;
            } else {
                o[0] = char(0xE0 | (u >> 12));
                o[1] = char(0x80 | ((u >> 6) & 0x3F));
                o[2] = char(0x80 | (u & 0x3F));
                r.len[size_t(b)] = 3;
            }
        }
        return r;
    }();
    return t;
}

// Decodes one UTF-8 character at s[i], advancing i; bad bytes read as themselves.
inline uint32_t nextChar(const unsigned char *s, size_t n, size_t &i)
{
    // The caller must ensure i < n, since the first byte is read without a check. i moves forward
    // by at least one, so loops built on this function end.
    const uint32_t c = s[i++];
    if (c < 0x80)
        return c;
    // The length test keeps a sequence cut off at the end of the text from reading past it: the
    // lead byte then falls through to the last return. A whole pair such as C3 A0 gives (3 << 6) |
    // 0x20 = 0xE0.
    if ((c & 0xE0) == 0xC0 && i < n)
        return ((c & 0x1F) << 6) | (s[i++] & 0x3F);
    if ((c & 0xF0) == 0xE0 && i + 1 < n) {
        const uint32_t r = ((c & 0x0F) << 12) | ((s[i] & 0x3F) << 6) | (s[i + 1] & 0x3F);
        i += 2;
        return r;
    }
    if ((c & 0xF8) == 0xF0 && i + 2 < n) {
        const uint32_t r = ((c & 0x07) << 18) | ((s[i] & 0x3F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        i += 3;
        return r;
    }
    return c;
}

// Inverse of nextChar: appends the code point u to out in one to four UTF-8 bytes, leaving what
// out already holds.
inline void putChar(std::string &out, uint32_t u)
{
    if (u < 0x80) {
        out.push_back(char(u));
    } else if (u < 0x800) {
        out.push_back(char(0xC0 | (u >> 6)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.push_back(char(0xE0 | (u >> 12)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (u >> 18)));
        out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    }
}

inline uint8_t cp850Of(uint32_t u)
{
    if (u < 0x80)
        return uint8_t(u);
    // Must come before the cast to char16_t, which would drop the high bits and turn 0x10041 into
    // 0x41, the letter A.
    if (u > 0xFFFF)
        return '?';
    return unicodeToCodePage(CodePage::Cp850, char16_t(u));
}

// Counts characters by skipping continuation bytes (10xxxxxx), so C3 A8 counts as one. The SQL
// functions measure widths with this and cut with byteOfChar, which uses the same test, so the two
// agree on where characters start.
size_t charCount(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Byte offset of character number k (0-based), or s.size().
size_t byteOfChar(std::string_view s, size_t k)
{
    size_t i = 0;
    for (; i < s.size(); ++i) {
        // k goes down at lead bytes only, so the offset returned never falls inside a character.
        // In a text of three ASCII letters and one two-byte letter, k = 3 gives offset 3 and k = 4
        // gives the size, 5.
        if ((uint8_t(s[i]) & 0xC0) != 0x80) {
            if (k == 0)
                return i;
            --k;
        }
    }
    return s.size();
}

// The view points into memory owned by SQLite and holds only while the value is alive and not
// converted to another type. NULL gives an empty view, so callers that must tell NULL from empty
// text check the type first.
std::string_view argText(sqlite3_value *v)
{
    // The text is asked for before the byte count, because this call may convert the value and the
    // count must be that of the converted text.
    const unsigned char *t = sqlite3_value_text(v);
    return t ? std::string_view(reinterpret_cast<const char *>(t), size_t(sqlite3_value_bytes(v))) : std::string_view();
}

void resultText(sqlite3_context *ctx, const std::string &s)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy before returning; the callers pass strings
    // that die when the function ends.
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// Removes blanks only, not tabs or other white space, and returns a shorter view of the same
// memory.
std::string_view rtrim(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// ---- functions ----

void fnEmpty(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    int empty = 0;
    // Emptiness depends on the storage type: NULL, a zero number, text with nothing but blanks,
    // and a blob of no bytes all give 1. The text "0" is not empty.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        empty = 1;
        break;
    case SQLITE_INTEGER:
        empty = sqlite3_value_int64(v) == 0;
        break;
    case SQLITE_FLOAT:
        empty = sqlite3_value_double(v) == 0.0;
        break;
    case SQLITE_TEXT:
        empty = rtrim(argText(v)).empty();
        break;
    default:
        empty = sqlite3_value_bytes(v) == 0;
    }
    sqlite3_result_int(ctx, empty);
}

// Reads a number written with either a decimal comma or a point, so "1,5" gives 1.5. Text after
// the number is ignored, and text that does not start with a number gives 0.
double textToNumber(std::string_view s)
{
    // The copy is needed twice over: the commas are replaced in it, and strtod needs a terminating
    // zero, which a view does not promise.
    std::string t(s);
    for (char &c : t)
        if (c == ',')
            c = '.';
    char *end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? 0.0 : d;
}

enum class ConvertTo { Unknown, Char, Double, Integer, Date, Logical };

// Matches type names without regard to case and with or without the "SQL_" prefix: "sql_varchar"
// becomes "VARCHAR" and so Char. A name outside the lists gives Unknown, which fnConvert reports
// as an error.
ConvertTo convertTarget(std::string_view name)
{
    std::string type(name);
    for (char &c : type)
        c = char(std::toupper(uint8_t(c)));
    if (type.rfind("SQL_", 0) == 0)
        type.erase(0, 4);
    if (type == "CHAR" || type == "VARCHAR" || type == "WCHAR" || type == "WVARCHAR" || type == "LONGVARCHAR")
        return ConvertTo::Char;
    if (type == "DOUBLE" || type == "NUMERIC" || type == "DECIMAL" || type == "FLOAT" || type == "REAL" ||
        type == "MONEY")
        return ConvertTo::Double;
    if (type == "INTEGER" || type == "SMALLINT" || type == "TINYINT" || type == "BIGINT")
        return ConvertTo::Integer;
    if (type == "DATE" || type == "TIMESTAMP")
        return ConvertTo::Date;
    if (type == "BIT" || type == "LOGICAL")
        return ConvertTo::Logical;
    return ConvertTo::Unknown;
}

void fnConvert(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The type is a constant of the statement: read once, kept with it.
    ConvertTo to;
    if (const auto *kept = static_cast<const ConvertTo *>(sqlite3_get_auxdata(ctx, 1))) {
        to = *kept;
    } else {
        to = convertTarget(argText(argv[1]));
        // SQLite owns the object from here and may run the deleter at once if it does not keep it,
        // so the code below works with the local copy in to. Unknown is not stored, as it ends in
        // the error at the bottom.
        if (to != ConvertTo::Unknown)
            sqlite3_set_auxdata(ctx, 1, new ConvertTo(to), [](void *p) { delete static_cast<ConvertTo *>(p); });
    }
    sqlite3_value *v = argv[0];
    const int vt = sqlite3_value_type(v);
    switch (to) {
    case ConvertTo::Char:
        if (vt == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        if (vt == SQLITE_INTEGER)
            return resultText(ctx, std::to_string(sqlite3_value_int64(v)));
        // Going through numberText gives the same digits as elsewhere in the dialect: 1.50 becomes
        // "1.5".
        if (vt == SQLITE_FLOAT)
            return resultText(ctx, numberText(sqlite3_value_double(v)));
        return sqlite3_result_value(ctx, v);
    case ConvertTo::Double:
        if (vt == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        if (vt == SQLITE_TEXT)
            return sqlite3_result_double(ctx, textToNumber(argText(v)));
        return sqlite3_result_double(ctx, sqlite3_value_double(v));
    case ConvertTo::Integer: {
        if (vt == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        const double d = vt == SQLITE_TEXT ? textToNumber(argText(v)) : sqlite3_value_double(v);
        // Cuts toward zero and does not round: "-3,7" gives -3.
        return sqlite3_result_int64(ctx, int64_t(std::trunc(d)));
    }
    case ConvertTo::Date: {
        if (vt != SQLITE_TEXT)
            return sqlite3_result_null(ctx);
        std::string iso;
        // A blank date parses successfully but leaves iso empty, so both tests are needed: blank
        // and unreadable dates alike give NULL.
        if (!parseDateText(argText(v), iso) || iso.empty())
            return sqlite3_result_null(ctx);
        return resultText(ctx, iso);
    }
    case ConvertTo::Logical:
        if (vt == SQLITE_TEXT) {
            const std::string_view t = rtrim(argText(v));
            // Only the first character decides, in either case: T, Y, S and 1 are true, anything
            // else is false. Blank text is treated as F.
            const char c = t.empty() ? 'F' : char(std::toupper(uint8_t(t[0])));
            return sqlite3_result_int(ctx, c == 'T' || c == 'Y' || c == 'S' || c == '1');
        }
        // NULL reads as 0.0 here, so unlike the other targets this one turns NULL into 0 and not
        // into NULL.
        return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0.0);
    case ConvertTo::Unknown:
        break;
    }
    const std::string msg = "CONVERT: tipo sconosciuto " + std::string(argText(argv[1]));
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

// Moves the wanted decimals to the left of the point, drops the rest and scales back. With x =
// -2.718 and n = 1: -27.18, then -27, then -2.7. A negative n clears digits before the point, so
// 1234 with -2 gives 1200.
void fnTruncate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const double x = sqlite3_value_double(argv[0]);
    const int n = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    // Powers of ten up to 1e22 are exact in a double, so the table adds no error of its own; other
    // exponents go through pow.
    static constexpr double dieci[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double p = n >= 0 && n <= 22 ? dieci[n] : std::pow(10.0, n);
    const double v = x * p;
    double r = std::trunc(v);
    // 0.29 * 100 is 28.999999999999996: a product that is an integer but for
    // the representation error counts as that integer.
    const double near = std::round(v);
    // The tolerance grows with the size of v, as the representation error does, but does not drop
    // below 1e-9 for values under 1.
    if (std::fabs(v - near) < 1e-9 * std::max(1.0, std::fabs(v)))
        r = near;
    sqlite3_result_double(ctx, r / p);
}

// Reads n digits from position at, or returns -1 if one of them is not a digit. The range must lie
// inside s, as there is no bounds check.
inline int digitsAt(std::string_view s, size_t at, size_t n)
{
    int r = 0;
    for (size_t i = at; i < at + n; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return -1;
        r = r * 10 + (c - '0');
    }
    return r;
}

// Splits a date into numbers for YEAR, MONTH and DAY. When it returns false the three outputs may
// be unset or half read, so callers must not use them.
bool dateParts(sqlite3_value *v, int &y, int &m, int &d)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const std::string_view s = argText(v);
    // The dates of the tables arrive as "yyyy-mm-dd": read in place.
    if (s.size() == 10 && s[4] == '-' && s[7] == '-') {
        y = digitsAt(s, 0, 4);
        m = digitsAt(s, 5, 2);
        d = digitsAt(s, 8, 2);
        // A text of the right shape that fails these ranges is not refused yet: it goes on to
        // parseDateText. "0000-00-00" takes that way, comes back as a blank date and gives NULL.
        if (y >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31)
            return true;
    }
    std::string iso;
    if (!parseDateText(s, iso) || iso.empty())
        return false;
    // The fixed positions rely on parseDateText writing iso as exactly "yyyy-mm-dd".
    y = digitsAt(iso, 0, 4);
    m = digitsAt(iso, 5, 2);
    d = digitsAt(iso, 8, 2);
    return y >= 0 && m >= 0 && d >= 0;
}

void fnYear(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int y, m, d;
    if (!dateParts(argv[0], y, m, d))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, y);
}

void fnMonth(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int y, m, d;
    if (!dateParts(argv[0], y, m, d))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, m);
}

void fnDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int y, m, d;
    if (!dateParts(argv[0], y, m, d))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, d);
}

// Upper limit on the width that SPACE and PADR accept, so a huge argument cannot ask for a huge
// string. Negative widths become 0.
constexpr int kMaxPad = 100000;

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int n = std::clamp(sqlite3_value_int(argv[0]), 0, kMaxPad);
    resultText(ctx, std::string(size_t(n), ' '));
}

// Brings the text to exactly n characters, cutting or filling on the right. The width is in
// characters, not bytes.
void fnPadr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string s(argText(argv[0]));
    const size_t n = size_t(std::clamp(sqlite3_value_int(argv[1]), 0, kMaxPad));
    char fill = ' ';
    if (argc > 2) {
        const std::string_view f = argText(argv[2]);
        // Only an ASCII fill character is taken, because append repeats a single byte; otherwise
        // the blank stays.
        if (!f.empty() && uint8_t(f[0]) < 0x80)
            fill = f[0];
    }
    const size_t have = charCount(s);
    if (have > n)
        s.resize(byteOfChar(s, n));
    else
        s.append(n - have, fill);
    resultText(ctx, s);
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::string_view s = argText(argv[0]);
    const int n = std::max(0, sqlite3_value_int(argv[1]));
    // When n exceeds the number of characters, byteOfChar returns the size and the whole text is
    // kept.
    const size_t b = byteOfChar(s, size_t(n));
    sqlite3_result_text(ctx, s.data(), int(b), SQLITE_TRANSIENT);
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::string_view s = argText(argv[0]);
    const size_t n = size_t(std::max(0, sqlite3_value_int(argv[1])));
    const size_t have = charCount(s);
    // Skips the first have - n characters. For a five-letter word and n = 2 the result starts at
    // character 3. The comparison also keeps the unsigned subtraction from wrapping when the text
    // is shorter than n.
    const size_t b = have > n ? byteOfChar(s, have - n) : 0;
    sqlite3_result_text(ctx, s.data() + b, int(s.size() - b), SQLITE_TRANSIENT);
}

// Appends the converted text to out without clearing it. ASCII takes a short path; other
// characters are decoded, mapped one code point to one code point and encoded again, so the number
// of bytes can differ from the input.
template <bool Upper> void caseUtf8(std::string_view s, std::string &out)
{
    out.reserve(out.size() + s.size());
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    for (size_t i = 0; i < s.size();) {
        if (p[i] < 0x80) {
            const char c = char(p[i++]);
            out.push_back(Upper ? ((c >= 'a' && c <= 'z') ? char(c - 32) : c)
                                : ((c >= 'A' && c <= 'Z') ? char(c + 32) : c));
            continue;
        }
        const uint32_t u = nextChar(p, s.size(), i);
        putChar(out, Upper ? QChar::toUpper(u) : QChar::toLower(u));
    }
}

template <bool Upper> void fnCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string out;
    caseUtf8<Upper>(argText(argv[0]), out);
    resultText(ctx, out);
}

// Common form for comparing two characters in LIKE: upper case, with a quick path for ASCII.
inline uint32_t foldChar(uint32_t u)
{
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? u - 32 : u;
    return QChar::toUpper(u);
}

// LIKE with % and _, case folded over the whole alphabet (accented letters
// stay distinct from their base letter).
bool likeMatch(const unsigned char *p, size_t pn, size_t pi, const unsigned char *s, size_t sn, size_t si, uint32_t esc)
{
    while (pi < pn) {
        size_t pj = pi;
        uint32_t pc = nextChar(p, pn, pj);
        if (pc == '%' && esc != '%') {
            // In a run of wildcards the order does not matter: each _ uses up one character of the
            // text and the % signs add nothing. So "%_%_" just asks for two characters or more,
            // and there is one search to do instead of nested ones.
            while (pj < pn) { // collapse runs of % and _
                size_t pk = pj;
                const uint32_t c = nextChar(p, pn, pk);
                if (c == '%' && esc != '%') {
                    pj = pk;
                } else if (c == '_' && esc != '_') {
                    if (si >= sn)
                        return false;
                    nextChar(s, sn, si);
                    pj = pk;
                } else {
                    break;
                }
            }
            // The pattern ends with the run, so whatever is left of the text matches.
            if (pj >= pn)
                return true;
            // Tries the rest of the pattern at each character from si on. Pattern "a%_b" on
            // "axyb": the _ takes x, the rest "b" fails on y and matches at the last letter.
            // nextChar moves k by whole characters.
            for (size_t k = si; k <= sn;) {
                if (likeMatch(p, pn, pj, s, sn, k, esc))
                    return true;
                if (k >= sn)
                    break;
                nextChar(s, sn, k);
            }
            return false;
        }
        if (si >= sn)
            return false;
        const uint32_t sc = nextChar(s, sn, si);
        if (pc == '_' && esc != '_') {
            pi = pj;
            continue;
        }
        // The character after the escape is taken literally, and it never meets the wildcard tests
        // above because pc is replaced after them. An escape at the very end of the pattern stands
        // for itself. esc is 0 when there is none.
        if (esc && pc == esc && pj < pn)
            pc = nextChar(p, pn, pj);
        if (foldChar(pc) != foldChar(sc))
            return false;
        pi = pj;
    }
    // The pattern is used up, so it is a match only if the text is too.
    return si >= sn;
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text [, escape])
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::string_view pat = argText(argv[0]);
    const std::string_view txt = argText(argv[1]);
    uint32_t esc = 0;
    if (argc > 2) {
        const std::string_view e = argText(argv[2]);
        size_t i = 0;
        if (!e.empty())
            esc = nextChar(reinterpret_cast<const unsigned char *>(e.data()), e.size(), i);
    }
    sqlite3_result_int(ctx, likeMatch(reinterpret_cast<const unsigned char *>(pat.data()), pat.size(), 0,
                                      reinterpret_cast<const unsigned char *>(txt.data()), txt.size(), 0, esc));
}

// The program's collation over UTF-8 text: each character weighed as its
// CP850 byte is in the index keys; trailing blanks do not count.
int collateXb(void *, int na, const void *pa, int nb, const void *pb)
{
    // Quick way out for identical texts. The test on na avoids calling memcmp with a pointer that
    // may be null for empty text.
    if (na == nb && (na == 0 || std::memcmp(pa, pb, size_t(na)) == 0))
        return 0;
    std::string_view a = rtrim(std::string_view(static_cast<const char *>(pa), size_t(na)));
    std::string_view b = rtrim(std::string_view(static_cast<const char *>(pb), size_t(nb)));
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    // One text is the beginning of the other, so the shorter sorts first. The blanks are already
    // gone, so "AB" and "AB  " are equal here.
    if (i == n)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    const uint8_t *w = collation();
    // Two ASCII characters first apart: their weights.
    if (uint8_t(a[i]) < 0x80 && uint8_t(b[i]) < 0x80)
        return int(w[uint8_t(a[i])]) - int(w[uint8_t(b[i])]);
    // The first different byte may be in the middle of a character: C3 A8 and C3 A9 differ at the
    // second byte. Going back to the lead byte lets both be decoded whole, and one index serves
    // both texts because everything before it is the same.
    while (i > 0 && (uint8_t(a[i]) & 0xC0) == 0x80)
        --i;
    const auto *x = reinterpret_cast<const unsigned char *>(a.data());
    const auto *y = reinterpret_cast<const unsigned char *>(b.data());
    size_t ia = i, ib = i;
    while (ia < a.size() && ib < b.size()) {
        const uint8_t ca = cp850Of(nextChar(x, a.size(), ia));
        const uint8_t cb = cp850Of(nextChar(y, b.size(), ib));
        // Different characters can share a CP850 byte, as two above 0xFFFF both become '?'. Those
        // count as equal and the comparison moves on to the next pair.
        if (ca != cb)
            return int(w[ca]) - int(w[cb]);
    }
    if (ia < a.size())
        return 1;
    if (ib < b.size())
        return -1;
    return 0;
}

} // namespace

// Upper case of a single CP850 byte, looked up in a table built on first use. The table goes
// through Unicode and back, using the same QChar mapping as caseUtf8.
uint8_t upperCp850(uint8_t b)
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const uint32_t u = codePageToUnicode(CodePage::Cp850, uint8_t(i));
            t[size_t(i)] = u < 0x80 ? uint8_t((u >= 'a' && u <= 'z') ? u - 32 : u) : cp850Of(QChar::toUpper(u));
        }
        return t;
    }();
    return table[b];
}

void upperUtf8(std::string_view in, std::string &out)
{
    caseUtf8<true>(in, out);
}

std::string upperColumnName(std::string_view field)
{
    return std::string(field) + "$U";
}

// Appends to out without clearing it, so a caller reusing a buffer must empty it first.
// utf8ToCp850 and upperUtf8 work the same way.
void cp850ToUtf8(std::string_view in, std::string &out)
{
    const Utf8Of850 &t = utf8Table();
    for (unsigned char c : in) {
        if (c < 0x80)
            out.push_back(char(c));
        else
            out.append(t.bytes[c].data(), t.len[c]);
    }
}

void utf8ToCp850(std::string_view in, std::string &out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    for (size_t i = 0; i < in.size();) {
        if (p[i] < 0x80) {
            out.push_back(char(p[i++]));
            continue;
        }
        // One character gives one byte, whatever its length in UTF-8.
        out.push_back(char(cp850Of(nextChar(p, in.size(), i))));
    }
}

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

namespace {

// The digits of m (below 10^18) with a point before the last decimals ones.
std::string fixedText(bool minus, uint64_t m, int decimals)
{
    char buf[32];
    char *end = buf + sizeof buf, *p = end;
    int k = 0;
    // Writes the digits from last to first, starting at the end of buf. The loop goes on until the
    // decimals are complete, which supplies leading zeros: m = 5 with 2 decimals gives "5", "0",
    // "." and then the added "0", so "0.05". With decimals 0 the counter never matches and no
    // point is written.
    do {
        *--p = char('0' + m % 10);
        m /= 10;
        if (++k == decimals)
            *--p = '.';
    } while (m > 0 || k < decimals);
    if (*p == '.')
        *--p = '0';
    if (minus)
        *--p = '-';
    return std::string(p, size_t(end - p));
}

} // namespace

std::string numberText(double v)
{
    // NaN and infinities have no decimal form, so they are written as 0.
    if (std::isnan(v) || std::isinf(v))
        return "0";
    // Whole numbers below 1e18 fit in a uint64_t and need no point.
    if (v == std::trunc(v) && std::fabs(v) < 1e18) {
        if (v == 0)
            return "0";
        return fixedText(v < 0, uint64_t(std::fabs(v)), 0);
    }
    // Up to six decimals and 15 digits in all: those digits are what
    // "%.15g" prints (a double tells 15 digits back exactly).
    const double a = std::fabs(v);
    if (a >= 1e-4 && a < 1e9) {
        double scale = 1;
        for (int k = 1; k <= 6; ++k) {
            scale *= 10;
            const double m = std::round(a * scale);
            // Accepts the first number of decimals that gives back exactly the same double. For
            // 1.25, one decimal gives 13 / 10 = 1.3, which differs; two give 125 / 100 = 1.25, so
            // the text is "1.25".
            if (m < 1e15 && m / scale == a)
                return fixedText(v < 0, uint64_t(m), k);
        }
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s(buf);
    // No exponent may appear in the result, so such values are printed again with ten fixed
    // decimals: 0.00001234 gives "0.0000123400", then "0.00001234". Trimming stops at the point,
    // so zeros of the whole part stay.
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.10f", v);
        s = buf;
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s;
}

// Three outcomes: true with iso filled for a date, true with iso empty for a blank date, false for
// text that is not a date.
bool parseDateText(std::string_view s, std::string &iso)
{
    iso.clear();
    s = rtrim(s);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    // The blank forms are compared after trimming, so an unfilled "  .  .    " arrives here as ".
    // .".
    if (s.empty() || s == "00.00.0000" || s == ".  ." || s == "..")
        return true;
    auto digits = [](std::string_view t) {
        for (char c : t)
            if (c < '0' || c > '9')
                return false;
        return !t.empty();
    };
    std::string y, m, d;
    // Longer text is allowed here, so a time after the date is dropped: "2024-03-15 10:30:00"
    // gives "2024-03-15". The size test comes first because it protects the indexing.
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-' && digits(s.substr(0, 4)) && digits(s.substr(5, 2)) &&
        digits(s.substr(8, 2))) {
        y = s.substr(0, 4);
        m = s.substr(5, 2);
        d = s.substr(8, 2);
    } else if (s.size() == 10 && (s[2] == '.' || s[2] == '/' || s[2] == '-') && s[5] == s[2] &&
               digits(s.substr(0, 2)) && digits(s.substr(3, 2)) && digits(s.substr(6, 4))) {
        d = s.substr(0, 2);
        m = s.substr(3, 2);
        y = s.substr(6, 4);
    } else if (s.size() == 8 && digits(s)) {
        y = s.substr(0, 4);
        m = s.substr(4, 2);
        d = s.substr(6, 2);
    } else {
        return false;
    }
    // Must precede the range check, which would refuse month 00 and turn a blank date into an
    // error.
    if (y == "0000" && m == "00" && d == "00")
        return true;
    const int mi = std::atoi(m.c_str()), di = std::atoi(d.c_str());
    if (mi < 1 || mi > 12 || di < 1 || di > 31)
        return false;
    iso = y + "-" + m + "-" + d;
    return true;
}

void registerFunctions(sqlite3 *db)
{
    // SQLITE_DETERMINISTIC lets SQLite compute a call with constant arguments once per statement,
    // so these functions must depend on their arguments alone. SQLITE_INNOCUOUS allows them inside
    // views and triggers even when the schema is not trusted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct F
    {
        const char *name;
        int argc;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    // SQLite tells functions apart by name and number of arguments, so optional arguments need one
    // row per count, and the function looks at argc. The LIKE rows replace the built-in function,
    // and with it the LIKE operator, without and with ESCAPE.
    static const F fns[] = {
        {"EMPTY", 1, fnEmpty},       {"CONVERT", 2, fnConvert},   {"TRUNCATE", 2, fnTruncate},
        {"TRUNCATE", 1, fnTruncate}, {"YEAR", 1, fnYear},         {"MONTH", 1, fnMonth},
        {"DAY", 1, fnDay},           {"SPACE", 1, fnSpace},       {"PADR", 2, fnPadr},
        {"PADR", 3, fnPadr},         {"LEFT", 2, fnLeft},         {"RIGHT", 2, fnRight},
        {"UPPER", 1, fnCase<true>},  {"LOWER", 1, fnCase<false>}, {"LIKE", 2, fnLike},
        {"LIKE", 3, fnLike},
    };
    for (const F &f : fns)
        sqlite3_create_function_v2(db, f.name, f.argc, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    // Indexes that use this collation are stored in the order collateXb gives, so a change in that
    // order means rebuilding them.
    sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, collateXb, nullptr);
}

} // namespace vorn::sqlint

namespace vorn {

std::string sqlNumberText(double v)
{
    return sqlint::numberText(v);
}

int sqlCompareText(std::string_view a, std::string_view b)
{
    // Calls the same function that SQLite uses, so sorting in C++ agrees with sorting under the
    // collation in SQL. Only the sign of the result has meaning.
    return sqlint::collateXb(nullptr, int(a.size()), a.data(), int(b.size()), b.data());
}

} // namespace vorn
