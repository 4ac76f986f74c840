#pragma once
// The xBase expression language of keys, filters, FOR conditions and the
// evaluation calls: compiled once, evaluated on raw record buffers.
//
// Types: C (CP850 bytes), N (double), D (date), L. Operators: + - * / % ** ^,
// = == <> # != < > <= >=, $, .AND. .OR. .NOT. ! (and bare AND/OR/NOT),
// parentheses, "..." and '...' literals, .T./.F., numbers with '.'.
// String '=' compares as Clipper with SET EXACT off; '==' is exact.
// Parameters ?1 .. ?n are values bound at evaluation (text from users is
// bound, never pasted into the expression text).

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct DbfField;

struct XValue
{
    enum Type : char { Undef = 'U', Char = 'C', Num = 'N', Date = 'D', Logic = 'L' };
    Type type = Undef;
    std::string s;  // Char: CP850 bytes
    double n = 0;   // Num
    int32_t d = 0;  // Date: julian day number, 0 = empty date
    bool l = false; // Logic

    static XValue text(std::string cp850)
    {
        XValue v;
        v.type = Char;
        v.s = std::move(cp850);
        return v;
    }
    static XValue text(const QString &s);
    static XValue number(double x)
    {
        XValue v;
        v.type = Num;
        v.n = x;
        return v;
    }
    static XValue date(int32_t julian)
    {
        XValue v;
        v.type = Date;
        v.d = julian;
        return v;
    }
    static XValue date(const QDate &q);
    static XValue logical(bool b)
    {
        XValue v;
        v.type = Logic;
        v.l = b;
        return v;
    }
};

// What an expression sees of the current record.
struct ExprRecord
{
    const char *record = nullptr; // null = no record (blank field values)
    uint32_t recno = 0;
    bool deleted = false;
    // Memo reader for M fields (block -> text); may be empty.
    std::string (*readMemo)(void *ctx, uint32_t block) = nullptr;
    void *memoCtx = nullptr;
};

class Expr
{
public:
    ~Expr();

    // Compiles text against the fields of a table (empty list = no table;
    // a name that is not a field is then an error). Throws TableError
    // (BadExpression) with an Italian message naming the text.
    static std::shared_ptr<const Expr> compile(std::string_view text, const std::vector<DbfField> &fields);
    // Without a table (DbfField may stay incomplete for such callers).
    static std::shared_ptr<const Expr> compile(std::string_view text);

    const std::string &text() const;
    char type() const;    // static result type: C N D L
    int length() const;   // static width of the result (C: bytes, N: STR width, D: 8, L: 1)
    int decimals() const; // N: decimals of the key

    XValue eval(const ExprRecord &rec, const std::vector<XValue> *params = nullptr) const;
    // Throws BadExpression when the result is not logical.
    bool evalLogical(const ExprRecord &rec, const std::vector<XValue> *params = nullptr) const;

    // Key bytes as an NTX index stores them: C padded/cut to length(),
    // D as "yyyymmdd" (blank = 8 blanks), N as Clipper's numeric key text.
    void evalKey(const ExprRecord &rec, std::string &out) const;
    // Whether evalKey's bytes, cut or padded with blanks to key's length,
    // are key's: without building them where the key's parts are fields.
    bool keyEquals(const ExprRecord &rec, std::string_view key) const;

    // The record bytes the value depends on, as (offset, length) pairs;
    // false when it may also depend on something else (today's date, a
    // memo's text, a parameter).
    bool recordBytes(std::vector<std::pair<uint32_t, uint32_t>> &out) const;

private:
    Expr();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Helpers shared by the engine, keys and conversions.
int32_t julianFromYmd(int y, int m, int d); // 0 when invalid
void ymdFromJulian(int32_t j, int &y, int &m, int &d);
std::string dtos(int32_t julian);              // "yyyymmdd" or 8 blanks
int32_t stodJulian(std::string_view yyyymmdd); // blank/invalid = 0
int32_t ctodJulian(std::string_view ddmmyyyy); // "dd.mm.yyyy"; blank/invalid = 0
std::string dtoc(int32_t julian);              // "dd.mm.yyyy" or "  .  .    "
// STR(n, width, dec): right-aligned, rounded half away from zero, '*' on overflow.
std::string xbaseStr(double n, int width = 10, int decimals = 0);
// TRANSFORM of a number with a picture ("@ZE 999.999.999,99", "@E 999,99%", ...).
std::string xbaseTransform(double n, std::string_view picture);
// Clipper's numeric NTX key of n for a key of the given width/decimals.
std::string numericKey(double n, int width, int decimals);

} // namespace vorn
