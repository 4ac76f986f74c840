// xBase conversions: dates as julian day numbers, STR, TRANSFORM pictures,
// numeric NTX keys.

#include "platform/table/codepage.h"
#include "platform/table/expr.h"
#include "platform/table/xbase_detail.h"

#include <QDate>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorn {

// Turns dates and numbers into xBase text and reads date text back. Dates travel as julian day
// numbers in which 0 is the empty date: the parsers return 0 for bad input, and the formatters
// print 0 as blanks. Numbers pass through roundDigits, whose decimal digits formatStr and
// xbaseTransform lay out, giving asterisks when the value does not fit. The functions returning
// std::string allocate the exact width and hand the buffer to the xbase:: writers, which add no
// terminator.
XValue XValue::text(const QString &s)
{
    return text(toOem(s));
}

XValue XValue::date(const QDate &q)
{
    if (!q.isValid())
        return date(int32_t(0));
    const qint64 j = q.toJulianDay();
    // A day number outside 1..INT32_MAX-1 also becomes the empty date instead of wrapping in the
    // cast.
    return date(int32_t(j > 0 && j < INT32_MAX ? j : 0));
}

// ---------------------------------------------------------------- dates

static bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

static int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

int32_t julianFromYmd(int y, int m, int d)
{
    // The month range must be tested before daysInMonth runs, because that function indexes its
    // table with m - 1.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return 0;
    // Years are counted from March, so the leap day comes last: a is 1 for January and February,
    // and mm runs from 0 (March) to 11 (February). For 2000-01-01, a = 1, yy = 6799, mm = 10, and
    // the sum below gives 2451545.
    const int a = (14 - m) / 12;
    const int yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void ymdFromJulian(int32_t j, int &y, int &m, int &d)
{
    if (j <= 0) {
        y = m = d = 0;
        return;
    }
    // Inverse of julianFromYmd, in 64 bits because 4 * a overflows 32 bits for large j. The steps
    // peel off centuries (b), years within the century (dd), days since 1 March (e) and months
    // since March (mm).
    const int64_t a = int64_t(j) + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - 146097 * b / 4;
    const int64_t dd = (4 * c + 3) / 1461;
    const int64_t e = c - 1461 * dd / 4;
    const int64_t mm = (5 * e + 2) / 153;
    d = int(e - (153 * mm + 2) / 5 + 1);
    // mm 10 and 11 are January and February, which belong to the next calendar year; hence mm / 10
    // both here and in y.
    m = int(mm + 3 - 12 * (mm / 10));
    y = int(100 * b + dd - 4800 + mm / 10);
}

std::string dtos(int32_t julian)
{
    std::string s(8, ' ');
    xbase::formatDtos(s.data(), julian);
    return s;
}

int32_t stodJulian(std::string_view s)
{
    // Only the first eight characters count; anything after them is ignored.
    if (s.size() < 8)
        return 0;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        const char c = s[size_t(i)];
        if (c < '0' || c > '9')
            return 0;
        v[i] = c - '0';
    }
    const int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    return julianFromYmd(y, v[4] * 10 + v[5], v[6] * 10 + v[7]);
}

int32_t ctodJulian(std::string_view s)
{
    // dd.mm.yyyy; any non-digit separates; two-digit years fall in 1950..2049.
    int part[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    // k is the field being read: day, month, year. "5.3.24" leaves 5, 3 and 24 in part and becomes
    // 5 March 2024.
    int k = 0;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    for (; i < s.size() && k < 3; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            // The four-digit limit also keeps part[k] from overflowing.
            if (++digits[k] > 4)
                return 0;
            part[k] = part[k] * 10 + (c - '0');
        } else if (c == ' ' && digits[k] == 0) {
            // Blanks before a field's first digit are padding, so " 5. 3.2024" is accepted; after
            // a digit a blank separates like any other character.
            continue;
        } else {
            if (digits[k] == 0)
                return 0;
            ++k;
        }
    }
    // k is 2 when the text ends with the year and 3 when a separator follows it.
    if (k < 2 || digits[0] == 0 || digits[1] == 0 || digits[2] == 0)
        return 0;
    int y = part[2];
    // The number of digits typed decides, not the value: "49" gives 2049 and "50" gives 1950,
    // while "0049" stays year 49.
    if (digits[2] <= 2)
        y += y < 50 ? 2000 : 1900;
    return julianFromYmd(y, part[1], part[0]);
}

std::string dtoc(int32_t julian)
{
    std::string s(10, ' ');
    xbase::formatDtoc(s.data(), julian);
    return s;
}

namespace xbase {

// Writes exactly count digits, zero-padded; higher digits of a larger value are dropped.
static void putDigits(char *out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

void formatDtos(char *out, int32_t julian)
{
    int y, m, d;
    ymdFromJulian(julian, y, m, d);
    // Covers the empty date and also small positive day numbers, whose year lies before 1.
    if (y <= 0) {
        std::memset(out, ' ', 8);
        return;
    }
    putDigits(out, y, 4);
    putDigits(out + 4, m, 2);
    putDigits(out + 6, d, 2);
}

void formatDtoc(char *out, int32_t julian)
{
    int y, m, d;
    ymdFromJulian(julian, y, m, d);
    if (y <= 0) {
        std::memcpy(out, "  .  .    ", 10);
        return;
    }
    putDigits(out, d, 2);
    out[2] = '.';
    putDigits(out + 3, m, 2);
    out[5] = '.';
    putDigits(out + 6, y, 4);
}

// ---------------------------------------------------------------- numbers

// The decimal digits of v at out, at least minDigits of them (zeros in
// front); their count.
static int putUnsigned(char *out, uint64_t v, int minDigits)
{
    // Digits come out lowest first and are reversed below. The do loop makes 0 yield one digit.
    char tmp[24];
    int k = 0;
    do {
        tmp[k++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (k < minDigits)
        tmp[k++] = '0';
    int n = 0;
    while (k)
        out[n++] = tmp[--k];
    return n;
}

// Takes the first path that is certain: whole numbers directly, then a scaled integer, then the
// value's decimal text. On false, out is untouched.
bool roundDigits(double x, int decimals, Digits &out)
{
    if (!std::isfinite(x))
        return false;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    const double a = std::fabs(x);
    // The limit keeps the integer digits, up to 30 decimals and a rounding carry within
    // Digits::buf.
    if (a >= 1e40)
        return false;
    char *b = out.buf;
    int n = 0;
    // Below 2^53 a double holds every whole number exactly, so no rounding is needed.
    if (a < 9007199254740992.0 && a == std::floor(a)) {
        n = putUnsigned(b, uint64_t(a), 1);
        out.intLen = n;
        std::memset(b + n, '0', size_t(decimals));
        out.fracLen = decimals;
        out.negative = x < 0;
        return true;
    }
    // Scaled to an integer count of the last decimal: exact unless the
    // fraction lies near one half, where the decimal digits must decide.
    static const double pow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // The decimals test comes first because it guards the index into pow10.
    if (decimals <= 9 && a * pow10[decimals] < 1e15) {
        const double scaled = a * pow10[decimals];
        const double whole = std::floor(scaled);
        const double frac = scaled - whole;
        const double tolerance = 1e-6 + scaled * 1e-14;
        // 2.674 at two decimals scales to about 267.4 and settles here as 267. 2.675 scales to
        // about 267.5, too close to call, and goes on to the decimal text.
        if (std::fabs(frac - 0.5) > tolerance) {
            const uint64_t v = uint64_t(whole) + (frac > 0.5 ? 1 : 0);
            const bool zero = v == 0;
            // At least decimals + 1 digits keep one integer digit: 0.05 at two decimals becomes
            // "005", read as 0.05.
            n = putUnsigned(b, v, decimals + 1);
            out.intLen = n - decimals;
            out.fracLen = decimals;
            out.negative = x < 0 && !zero;
            return true;
        }
    }
    char e[40];
    std::snprintf(e, sizeof e, "%.14e", a); // d.dddddddddddddde+XX: 15 significant digits
    char mant[15];
    // e[1] is the decimal point and e[16] the 'e', so the digits are gathered around the point and
    // the exponent is read from e + 17.
    mant[0] = e[0];
    std::memcpy(mant + 1, e + 2, 14);
    const int exp = std::atoi(e + 17);
    // The digit standing at 10^power; places outside the 15 significant digits read as '0'.
    auto digitAt = [&](int power) {
        const int i = exp - power;
        return i >= 0 && i < 15 ? mant[i] : '0';
    };
    const int top = exp > 0 ? exp : 0;
    int intLen = top + 1;
    for (int p = top; p >= -decimals; --p)
        b[n++] = digitAt(p);
    // The first dropped digit decides. The carry runs through nines and may add a digit: 9.995 at
    // two decimals goes from "999" to "1000" with intLen 2, which is 10.00.
    if (digitAt(-decimals - 1) >= '5') {
        int i = n - 1;
        while (i >= 0 && b[i] == '9')
            b[i--] = '0';
        if (i >= 0) {
            ++b[i];
        } else {
            std::memmove(b + 1, b, size_t(n));
            b[0] = '1';
            ++n;
            ++intLen;
        }
    }
    int lead = 0;
    while (lead < intLen - 1 && b[lead] == '0')
        ++lead;
    if (lead) {
        std::memmove(b, b + lead, size_t(n - lead));
        n -= lead;
        intLen -= lead;
    }
    bool zero = true;
    for (int i = 0; i < n && zero; ++i)
        zero = b[i] == '0';
    out.intLen = intLen;
    out.fracLen = decimals;
    out.negative = x < 0 && !zero;
    return true;
}

// Right-aligns the number in blanks: 2.675 with width 6 and 2 decimals gives "  2.68".
void formatStr(char *out, double n, int width, int decimals)
{
    if (decimals < 0 || width <= 1)
        decimals = 0;
    Digits d;
    if (roundDigits(n, decimals, d)) {
        int len = (d.negative ? 1 : 0) + d.intLen + (decimals > 0 ? decimals + 1 : 0);
        bool dropZero = false;
        // ".50" when "0.50" does not fit, as Clipper does.
        if (len == width + 1 && decimals > 0 && d.intLen == 1 && d.buf[0] == '0') {
            dropZero = true;
            --len;
        }
        if (len <= width) {
            char *p = out;
            std::memset(p, ' ', size_t(width - len));
            p += width - len;
            if (d.negative)
                *p++ = '-';
            if (!dropZero) {
                std::memcpy(p, d.buf, size_t(d.intLen));
                p += d.intLen;
            }
            if (decimals > 0) {
                *p++ = '.';
                std::memcpy(p, d.buf + d.intLen, size_t(decimals));
            }
            return;
        }
    }
    // Reached when the number is not finite, is too large or is wider than the field.
    std::memset(out, '*', size_t(width));
}

void formatNumericKey(char *out, double n, int width, int decimals)
{
    // STR text with leading blanks as zeros; a negative number has its sign
    // dropped and every digit c turned into '0' - c - 4 (',' for 0 down to
    // '#' for 9), so keys compare right byte by byte.
    formatStr(out, n, width, decimals);
    int i = 0;
    while (i < width && out[i] == ' ')
        out[i++] = '0';
    if (i < width && out[i] == '-') {
        // The sign becomes '0' before the loop so that it is mapped as well: -12.5 with width 6
        // and 1 decimal goes from "0-12.5" to "0012.5" to ",,+*.'". Mapped digits all sort below
        // '0', and a larger magnitude gives smaller bytes.
        out[i] = '0';
        for (int k = 0; k < width; ++k) {
            if (out[k] >= '0' && out[k] <= '9')
                out[k] = char('0' - (out[k] - '0') - 4);
        }
    }
}

} // namespace xbase

std::string xbaseStr(double n, int width, int decimals)
{
    if (width < 1)
        width = 10;
    if (width > 255)
        width = 255;
    std::string s(size_t(width), ' ');
    xbase::formatStr(s.data(), n, width, decimals);
    return s;
}

std::string numericKey(double n, int width, int decimals)
{
    // Unlike xbaseStr, which falls back to 10, a width below 1 becomes 1 here.
    if (width < 1)
        width = 1;
    if (width > 255)
        width = 255;
    std::string s(size_t(width), ' ');
    xbase::formatNumericKey(s.data(), n, width, decimals);
    return s;
}

// ---------------------------------------------------------------- TRANSFORM

static bool isDigitSlot(char c)
{
    return c == '9' || c == '#' || c == '*' || c == '$';
}

// Fills the template leftwards from its decimal mark, then places the sign, then the decimals:
// -1234.5 in "999,999.99" gives " -1,234.50". With a template the result keeps the template's
// length.
std::string xbaseTransform(double n, std::string_view picture)
{
    std::string_view functions;
    std::string_view tpl = picture;
    if (!picture.empty() && picture[0] == '@') {
        const size_t sp = picture.find(' ');
        // Without a blank the whole picture is function letters and the template is empty. Letters
        // not handled below are ignored.
        functions = picture.substr(1, sp == std::string_view::npos ? std::string_view::npos : sp - 1);
        tpl = sp == std::string_view::npos ? std::string_view() : picture.substr(sp + 1);
    }
    bool european = false, blankZero = false, left = false;
    for (char c : functions) {
        switch (c) {
        case 'E':
        case 'e':
            european = true;
            break;
        case 'Z':
        case 'z':
            blankZero = true;
            break;
        case 'B':
        case 'b':
            left = true;
            break;
        default:
            break;
        }
    }

    std::string out;
    if (tpl.empty()) {
        const int dec = n == std::floor(n) ? 0 : 2;
        out = xbaseStr(n, dec ? 13 : 10, dec);
        if (european) {
            for (char &c : out)
                c = c == '.' ? ',' : c;
        }
    } else {
        // In European mode ',' marks the decimals and '.' groups thousands;
        // the output keeps the template's characters in both modes.
        const char decChar = european ? ',' : '.';
        const char sepChar = european ? '.' : ',';
        const size_t width = tpl.size();
        const size_t dp = tpl.find(decChar);
        const size_t intEnd = dp == std::string_view::npos ? width : dp;
        // The digit slots after the mark set the rounding, so they are counted before any digit is
        // placed.
        int fracSlots = 0;
        for (size_t i = intEnd; i < width; ++i)
            fracSlots += isDigitSlot(tpl[i]) ? 1 : 0;

        out.assign(tpl);
        xbase::Digits d;
        bool overflow = !xbase::roundDigits(n, fracSlots, d);
        if (!overflow) {
            const bool intZero = d.intLen == 1 && d.buf[0] == '0';
            int k = d.intLen - 1;
            long firstDigit = -1;
            for (long i = long(intEnd) - 1; i >= 0; --i) {
                const char c = tpl[size_t(i)];
                if (isDigitSlot(c)) {
                    if (k >= 0) {
                        out[size_t(i)] = d.buf[k--];
                        firstDigit = i;
                    } else {
                        // Unused '*' and '$' slots stay as fill; '9' and '#' turn blank.
                        out[size_t(i)] = c == '*' || c == '$' ? c : ' ';
                    }
                } else if (c == sepChar) {
                    // A separator shows only while digits remain to its left: 12 in "9,999" gives
                    // "   12".
                    out[size_t(i)] = k >= 0 ? sepChar : ' ';
                }
            }
            // A zero integer part needs no slot of its own.
            if (k >= 0 && !(intZero && k == 0))
                overflow = true;
            if (!overflow && d.negative) {
                // The sign goes just left of the first digit, or of the mark when no integer digit
                // was placed. It may replace only a slot or separator, so -1 in "9" overflows.
                const long pos = (firstDigit >= 0 ? firstDigit : long(intEnd)) - 1;
                if (pos >= 0 && (isDigitSlot(tpl[size_t(pos)]) || tpl[size_t(pos)] == sepChar))
                    out[size_t(pos)] = '-';
                else
                    overflow = true;
            }
            if (!overflow && dp != std::string_view::npos) {
                int j = d.intLen;
                for (size_t i = dp + 1; i < width; ++i) {
                    // Past the digits rounding keeps (at most 30 decimals) a slot shows 0.
                    if (isDigitSlot(tpl[i]))
                        out[i] = j < d.intLen + d.fracLen ? d.buf[j++] : '0';
                }
            }
        }
        if (overflow)
            out.assign(width, '*');
    }
    // Tests the value itself, not its rounded text: 0.001 in "9.99" still shows 0.00.
    if (blankZero && n == 0)
        out.assign(out.size(), ' ');
    if (left) {
        // Leading blanks move to the end, keeping the length; all-blank text stays as it is.
        const size_t b = out.find_first_not_of(' ');
        if (b != std::string::npos && b > 0)
            out = out.substr(b) + std::string(b, ' ');
    }
    return out;
}

} // namespace vorn
