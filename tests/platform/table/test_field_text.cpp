// The text of a field means the same value to the table API, the expression
// evaluator and SQL: one case table over the three readers.

#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/dbf_fixture.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace vorn;

namespace {

struct NumberCase
{
    const char *text; // bytes of the field, left-aligned, padded with blanks
    double value;
};

// Worked out from the rule written over readNumber in dbf.h.
const NumberCase kNumbers[] = {
    {"", 0},
    {"        12.50", 12.5},
    {"  -  12.50", -12.5},
    {"-12.50", -12.5},
    {"+7", 7},
    {"007", 7},
    {"1 2", 1},        // an inner blank ends the number
    {"      1e3 ", 1}, // no exponent
    {"*****", 0},      // an overflowed field
    {"12,50", 12},     // a comma ends the number
    {"1.2.3", 1.2},    // so does a second point
    {"-", 0},          // a sign without digits
    {".", 0},          // a point without digits
    {".5", 0.5},       //
    {"5.", 5},         //
    {"-0.00", 0},      // never -0
    {"12abc", 12},     // trailing text
    {"  9999999999999.99", 9999999999999.99},
    {"12345678901234567890", 12345678901234567890.0}, // more digits than a double keeps
    {".0000000000000000000", 0},                      // 19 decimals, no significant digit
    {".0000000000000000001", 1e-19},                  // 19 decimals before the first digit
};

class FieldText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // N 20 is the widest numeric field; the same bytes in a C field feed VAL().
        DbfFile::create(dir / "CASI.DBF", {{"NUMERO", 'N', 20, 0}, {"TESTO", 'C', 20, 0}});
        DbfFile f;
        DbfFile::OpenOptions o;
        o.exclusive = true;
        f.open(dir / "CASI.DBF", o);
        std::vector<char> buf(f.recordLength());
        for (const NumberCase &k : kNumbers) {
            std::fill(buf.begin(), buf.end(), ' ');
            putBytes(buf.data(), f.fields()[0], k.text);
            putBytes(buf.data(), f.fields()[1], k.text);
            f.appendRecord(buf.data());
        }
        f.close();
    }

    test::TempFolder dir;
};

TEST_F(FieldText, NumbersReadAlikeByTableExpressionsAndSql)
{
    Table t;
    t.Open(dir / "CASI.DBF");
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect()) << c.lastError().toStdString();
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT NUMERO FROM CASI ORDER BY RECNO"), rs)) << c.lastError().toStdString();
    ASSERT_EQ(rs.recordCount(), int(std::size(kNumbers)));
    rs.first();
    for (const NumberCase &k : kNumbers) {
        SCOPED_TRACE(std::string("\"") + k.text + "\"");
        ASSERT_FALSE(t.Eof());
        const double table = t.GetDouble("NUMERO");
        const double expr = t.EvalNumeric(QStringLiteral("NUMERO"));
        const double val = t.EvalNumeric(QStringLiteral("VAL(TESTO)"));
        const double sql = rs.value(0).type == SqlValue::Integer ? double(rs.value(0).i) : rs.value(0).r;
        EXPECT_DOUBLE_EQ(table, k.value);
        EXPECT_DOUBLE_EQ(expr, k.value);
        EXPECT_DOUBLE_EQ(val, k.value);
        EXPECT_DOUBLE_EQ(sql, k.value);
        if (k.value == 0) {
            EXPECT_FALSE(std::signbit(table) || std::signbit(expr) || std::signbit(sql)) << "negative zero";
        }
        EXPECT_EQ(readNumber(k.text), k.value);
        t.Skip();
        rs.next();
    }
}

// VAL() of long literals: a run of decimal zeros used to read past the
// power table (-nan, inf); every value stays finite and exact.
TEST(ReadNumber, LongTextsStayFinite)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"0.0000000000000000001", 1e-19},
        {"0.00000000000000000000000000000000000000000000000001", 1e-50},
        {"0.1234567890123456789", 0.1234567890123456789},
        {"123456789012345.6789", 123456789012345.6789},
        {"-000000000000000000000000000.5", -0.5},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(readNumber(k.text), k.value);
        const std::string expr = std::string("VAL(\"") + k.text + "\")";
        EXPECT_EQ(evalNumericFree(QString::fromStdString(expr)), k.value);
        EXPECT_EQ(evalNumericFree(QString::fromLatin1(k.text)), k.value); // as a literal
    }
    EXPECT_EQ(readNumber(std::string(400, '9')), 0) << "beyond a double";
}

TEST(ReadNumber, CommaIsTheDecimalPointOnlyInTypedTexts)
{
    EXPECT_EQ(readNumber("12,50", true), 12.5);
    EXPECT_EQ(readNumber(" - 1234,5 ", true), -1234.5);
    EXPECT_EQ(readNumber("1.234,5", true), 1.234); // a '.' keeps its meaning
    EXPECT_EQ(readNumber("12,50"), 12);
}

TEST(FieldReaders, DatesLogicalsAndMemoBlocks)
{
    EXPECT_EQ(readDateJulian("20240229"), QDate(2024, 2, 29).toJulianDay());
    for (const char *empty : {"        ", "00000000", "20230229", "2024 1 1", "2024130 ", "0000101", "20241"})
        EXPECT_EQ(readDateJulian(empty), 0) << empty;
    for (const char *yes : {"T", "t", "Y", "y"})
        EXPECT_TRUE(readLogical(yes)) << yes;
    for (const char *no : {"F", "N", " ", "?", ""})
        EXPECT_FALSE(readLogical(no)) << no;
    EXPECT_EQ(readMemoBlock("        12"), 12u);
    EXPECT_EQ(readMemoBlock("          "), 0u);
    EXPECT_EQ(readMemoBlock("   1 2"), 1u);
}

// An impossible date is empty everywhere: null in SQL, blank in the table
// and in expressions.
TEST_F(FieldText, ImpossibleDateIsEmptyOnEveryPath)
{
    DbfFile::create(dir / "DATE.DBF", {{"GIORNO", 'D', 8, 0}});
    {
        DbfFile f;
        f.open(dir / "DATE.DBF", {true, false, {}});
        std::vector<char> buf(f.recordLength(), ' ');
        putBytes(buf.data(), f.fields()[0], "20231345");
        f.appendRecord(buf.data());
        f.close();
    }
    Table t;
    t.Open(dir / "DATE.DBF");
    EXPECT_FALSE(t.GetDate("GIORNO").isValid());
    EXPECT_TRUE(t.EvalLogical(QStringLiteral("EMPTY(GIORNO)")));
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT GIORNO FROM DATE"), rs)) << c.lastError().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    rs.first();
    EXPECT_EQ(rs.value(0).type, SqlValue::Null);
}

} // namespace

namespace {

// Integers written through ReplaceLong keep every digit, in numeric and
// character fields.
TEST(ReplaceLong, IntegersKeepEveryDigit)
{
    test::TempFolder dir;
    DbfFile::create(dir / "CONTA.DBF", {{"CONTA", 'N', 18, 0}, {"DEC", 'N', 12, 2}, {"TESTO", 'C', 20, 0}});
    Table t;
    t.Open(dir / "CONTA.DBF");
    t.AppendBlank();
    t.ReplaceLong("CONTA", 999999999999999999LL);
    t.ReplaceLong("DEC", -42);
    t.ReplaceLong("TESTO", 123456789012345678LL);
    t.Commit();
    EXPECT_EQ(t.GetString("CONTA").trimmed(), QStringLiteral("999999999999999999"));
    EXPECT_EQ(t.GetString("DEC").trimmed(), QStringLiteral("-42.00"));
    EXPECT_EQ(t.GetTrimString("TESTO"), QStringLiteral("123456789012345678"));
    t.ReplaceLong("DEC", 123456789012LL); // wider than the field
    t.Commit();
    EXPECT_EQ(t.GetString("DEC"), QStringLiteral("************"));

    t.Close();
    Table r;
    r.Open(dir / "CONTA.DBF");
    r.GoTop();
    EXPECT_EQ(r.GetString("CONTA").trimmed(), QStringLiteral("999999999999999999"));
}

} // namespace

namespace {

// A trimmed text loses its trailing spaces and NULs (files of other programs
// pad with either), and nothing else: every length of tail, with the last
// kept byte on each side of an eight-byte boundary.
TEST(GetTrimString, DropsTrailingSpacesAndNulsOnly)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string bytes; // the field's first bytes; the rest is fill
        char fill;
        std::string expected; // UTF-8
    };
    const Case cases[] = {
        {"", ' ', ""},
        {"", '\0', ""},
        {"ABC", ' ', "ABC"},
        {"ABC", '\0', "ABC"},
        {"ABC \0 \0"s, ' ', "ABC"},
        {"A B  C", ' ', "A B  C"},
        {"  ABC", ' ', "  ABC"},
        {"ABCDEFGH", ' ', "ABCDEFGH"},
        {"ABCDEFGHIJKLMNOPQRSTUVW", ' ', "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", '\0', "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", ' ', "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", ' ', "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {"X@", ' ', "X@"},                                       // 0x40: one bit off a space
        {"X`", ' ', "X`"},                                       // 0x60
        {"X\x01", ' ', "X\x01"},                                 // a control byte stays
        {"caff\x85", ' ', "caff\xc3\xa0"},                       // CP850 a grave
        {"\xff", ' ', "\xc2\xa0"},                               // CP850 non-breaking space stays
        {"A\0\0\0\0\0\0\0\0\0B"s, ' ', "A\0\0\0\0\0\0\0\0\0B"s}, // inner NULs stay
    };
    test::TempFolder dir;
    DbfFile::create(dir / "CODA.DBF", {{"TESTO", 'C', 30, 0}});
    {
        DbfFile f;
        DbfFile::OpenOptions o;
        o.exclusive = true;
        f.open(dir / "CODA.DBF", o);
        std::vector<char> buf(f.recordLength());
        for (const Case &c : cases) {
            std::fill(buf.begin(), buf.end(), c.fill);
            buf[0] = ' ';
            std::memcpy(buf.data() + f.fields()[0].offset, c.bytes.data(), c.bytes.size());
            f.appendRecord(buf.data());
        }
    }
    Table t;
    t.Open(dir / "CODA.DBF");
    uint32_t n = 0;
    for (const Case &c : cases) {
        t.Go(++n);
        EXPECT_EQ(t.GetTrimString("TESTO"), QString::fromUtf8(c.expected.data(), qsizetype(c.expected.size())))
            << "record " << n;
    }
}

} // namespace
