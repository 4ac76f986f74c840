/*
 * Checks the compiler and evaluator of xBase-style expressions, the language of filters and index
 * keys, against literal results. An expression is compiled from text, with a field list when it
 * names fields, and can then be evaluated as a value, a condition or a key. Record supplies the
 * field layout and the record buffer, and rec() lends that buffer to an evaluation, so a Record
 * has to stay alive while its ExprRecord is in use. Expressions without fields mostly run through
 * runCases, which compares the static type and the text made by show. Errors are expected as
 * TableError.
 */
#include "platform/table/dbf.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace vorn;

namespace {

// A record buffer over a few fields, filled by name.
class Record
{
public:
    struct Def
    {
        const char *name;
        char type;
        int width;
        int decimals;
    };

    // Lays the fields end to end from offset 1, because byte 0 is the deletion flag, and fills the
    // buffer with blanks. In sampleTable, CODICE takes bytes 1 to 10, DESC starts at 11 and NUMERO
    // at 31; the buffer is 79 bytes long.
    explicit Record(std::initializer_list<Def> defs)
    {
        uint32_t offset = 1;
        for (const Def &d : defs) {
            DbfField f;
            f.name = d.name;
            f.type = d.type;
            f.width = uint16_t(d.width);
            f.decimals = uint8_t(d.decimals);
            f.offset = offset;
            offset += f.width;
            fields.push_back(f);
        }
        buf.assign(offset, ' ');
    }

    // Numbers are right-aligned as on disk, the rest left-aligned.
    Record &set(const std::string &name, const std::string &value)
    {
        for (const DbfField &f : fields) {
            if (f.name != name)
                continue;
            // An overlong value is cut to the field width, which also keeps the unsigned pad below
            // from wrapping around.
            std::string v = value.substr(0, f.width);
            const size_t pad = f.width - v.size();
            // Pads to exactly the field width, so the replacement leaves the later offsets valid:
            // "42" in the 6-wide NUMERO becomes four blanks and 42.
            v = f.type == 'N' ? std::string(pad, ' ') + v : v + std::string(pad, ' ');
            buf.replace(f.offset, f.width, v);
            return *this;
        }
        ADD_FAILURE() << "no field " << name;
        return *this;
    }

    // "NAME=value|NAME=value"
    Record &assign(const std::string &list)
    {
        // The last item has no closing bar, so its end is the list's size, and p then passes it
        // and stops the loop. An empty list changes nothing, and "CODICE=" stores blanks.
        size_t p = 0;
        while (p < list.size()) {
            size_t end = list.find('|', p);
            if (end == std::string::npos)
                end = list.size();
            const std::string item = list.substr(p, end - p);
            // Splits at the first '=', so a value may hold another.
            const size_t eq = item.find('=');
            set(item.substr(0, eq), item.substr(eq + 1));
            p = end + 1;
        }
        return *this;
    }

    void clear() { buf.assign(buf.size(), ' '); }

    // The result points into buf and owns nothing. Deletion comes from the argument, not from byte
    // 0 of the buffer.
    ExprRecord rec(uint32_t recno = 1, bool deleted = false) const
    {
        ExprRecord r;
        r.record = buf.data();
        r.recno = recno;
        r.deleted = deleted;
        return r;
    }

    std::vector<DbfField> fields;
    std::string buf;
};

// Value as text for compact expectations: C as is, N with %.15g, D as
// yyyymmdd, L as .T./.F.
std::string show(const XValue &v)
{
    char b[64];
    switch (v.type) {
    case XValue::Char:
        return v.s;
    case XValue::Num:
        // 15 significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
        std::snprintf(b, sizeof b, "%.15g", v.n);
        return b;
    case XValue::Date:
        return dtos(v.d);
    case XValue::Logic:
        return v.l ? ".T." : ".F.";
    default:
        return "U";
    }
}

struct Case
{
    const char *text;
    char type;
    const char *expected;
};

// Evaluates without a table, against a default ExprRecord. The catch sits inside the loop, so an
// expression that raises TableError fails its own case and the rest still run.
void runCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            auto e = Expr::compile(c.text);
            EXPECT_EQ(e->type(), c.type);
            EXPECT_EQ(show(e->eval(ExprRecord())), c.expected);
        } catch (const TableError &err) {
            ADD_FAILURE() << err.what();
        }
    }
}

// The order of the fields matters: tests below reach NUMERO, PREZZO, SSSS and DATA as fields[2],
// [4], [6] and [7].
Record sampleTable()
{
    return Record({{"CODICE", 'C', 10, 0},
                   {"DESC", 'C', 20, 0},
                   {"NUMERO", 'N', 6, 0},
                   {"CODCAUSA", 'N', 3, 0},
                   {"PREZZO", 'N', 12, 4},
                   {"MMCC", 'N', 4, 0},
                   {"SSSS", 'N', 4, 0},
                   {"DATA", 'D', 8, 0},
                   {"FLAG", 'L', 1, 0},
                   {"NOTE", 'M', 10, 0}});
}

} // namespace

// Several results fix precedence. -2 ** 2 is 4 because the sign binds before the power, 2 ^ 3 ^ 2
// is 64 because powers group from the left, and .T. .OR. .F. .AND. .F. is true because .AND. binds
// tighter than .OR.; grouped from the left it would be false.
TEST(Expr, Operators)
{
    // String minus moves the trailing blanks of the left operand to the end, so the total length
    // stays: "AB  " - "CD" is "ABCD  ". Division by zero yields 0. An empty date stays empty when
    // days are added and sorts before real dates. From 1 January to 1 March 2024 there are 31 + 29
    // = 60 days.
    runCases({
        {"\"AB\" + \"CD\"", 'C', "ABCD"},
        {"\"AB  \" - \"CD\"", 'C', "ABCD  "},
        {"1 + 2 * 3", 'N', "7"},
        {"(1 + 2) * 3", 'N', "9"},
        {"-2 ** 2", 'N', "4"},
        {"2 ^ 3 ^ 2", 'N', "64"},
        {"7 % 3", 'N', "1"},
        {"10 / 4", 'N', "2.5"},
        {"1 / 0", 'N', "0"},
        {"999999999999 - 1.5", 'N', "999999999997.5"},
        {".5 + 1", 'N', "1.5"},
        {"CTOD(\"01.03.2024\") - 1", 'D', "20240229"},
        {"CTOD(\"31.12.2023\") + 1", 'D', "20240101"},
        {"1 + CTOD(\"31.12.2023\")", 'D', "20240101"},
        {"CTOD(\"01.03.2024\") - CTOD(\"01.01.2024\")", 'N', "60"},
        {"CTOD(\"\") + 5", 'D', "        "},
        {"CTOD(\"01.01.2024\") > CTOD(\"31.12.2023\")", 'L', ".T."},
        {"CTOD(\"\") < CTOD(\"01.01.1900\")", 'L', ".T."},
        {"2 >= 2 .AND. 2 <= 2 .AND. 1 # 2 .AND. 1 != 2", 'L', ".T."},
        {".T. .AND. .F.", 'L', ".F."},
        {".t. .or. .f.", 'L', ".T."},
        {".NOT. .F.", 'L', ".T."},
        {"!.T.", 'L', ".F."},
        {".T. AND NOT .F.", 'L', ".T."},
        {".F. or .T.", 'L', ".T."},
        {"! 1 = 2", 'L', ".T."},
        {".F. .AND. .T. .OR. .T.", 'L', ".T."},
        {".T. .OR. .F. .AND. .F.", 'L', ".T."},
        {".F. = .F.", 'L', ".T."},
        {"[a'b] + 'c\"d'", 'C', "a'bc\"d"},
    });
}

// Here = compares only as many characters as the right operand has. "ABC" = "AB" holds and "AB" =
// "ABC" does not, so swapping the operands changes the answer. <> is the opposite of that test,
// while == does not accept a mere prefix.
TEST(Expr, StringComparisonWithExactOff)
{
    // The prefix rule reaches the ordering operators too: "ABC" > "AB" is false because the two
    // count as equal. Bytes have to be compared unsigned, or 0x85 would sort before 'z' as a
    // negative char. An empty string on the left of $ gives false, although = accepts one on its
    // right.
    runCases({
        {"\"ABC\" = \"AB\"", 'L', ".T."},
        {"\"AB\" = \"ABC\"", 'L', ".F."},
        {"\"ABC\" = \"\"", 'L', ".T."},
        {"\"\" = \"A\"", 'L', ".F."},
        {"\"AB \" = \"AB\"", 'L', ".T."},
        {"\"AB\" = \"AB \"", 'L', ".F."},
        {"\"ABC\" == \"AB\"", 'L', ".F."},
        {"\"AB\" == \"AB\"", 'L', ".T."},
        {"\"ABC\" <> \"AB\"", 'L', ".F."},
        {"\"RIT. ACCONTO\" <> \"RIT.\"", 'L', ".F."},
        {"\"RITENUTA\" <> \"RIT.\"", 'L', ".T."},
        {"\"AB\" < \"ABC\"", 'L', ".T."},
        {"\"ABC\" >= \"AB\"", 'L', ".T."},
        {"\"ABC\" > \"AB\"", 'L', ".F."},
        {"\"a\" > \"Z\"", 'L', ".T."},
        {"\"\x85\" > \"z\"", 'L', ".T."}, // byte order: CP850 letters after ASCII
        {"\"V\" $ \"AV \"", 'L', ".T."},
        {"\" \" $ \"V \"", 'L', ".T."},
        {"\" \" $ \"VA\"", 'L', ".F."},
        {"\"v\" $ \"V\"", 'L', ".F."},
        {"\"\" $ \"ABC\"", 'L', ".F."},
        {"\"BC\" $ \"ABCD\"", 'L', ".T."},
    });
}

// STR defaults to width 10, rounds halves away from zero, so STR(-2.5, 4) is "  -3", and fills the
// width with asterisks when the number does not fit. IIF pads the chosen text to the wider branch,
// which is why "A" gets two blanks before the bar. A negative SUBSTR start counts from the end.
TEST(Expr, Functions)
{
    // The literals around \x85 are split because a hex escape takes every hex digit that follows:
    // "\x85bc" would be read as one character. UPPER and LOWER leave such bytes beyond ASCII
    // unchanged. TRANSFORM with @E writes a comma for decimals, and its result is as wide as the
    // picture's mask, 10 characters here.
    runCases({
        {"STR(42, 6)", 'C', "    42"},
        {"STR(42)", 'C', "        42"},
        {"STR(3.14159, 8, 2)", 'C', "    3.14"},
        {"STR(-2.5, 4)", 'C', "  -3"},
        {"STR(1234567, 6)", 'C', "******"},
        {"STRZERO(7, 3)", 'C', "007"},
        {"STRZERO(-5, 4)", 'C', "-005"},
        {"DTOS(CTOD(\"05.03.2024\"))", 'C', "20240305"},
        {"DTOS(CTOD(\"\"))", 'C', "        "},
        {"DTOS(CTOD(\"31.02.2024\"))", 'C', "        "},
        {"DTOC(CTOD(\"5.3.24\"))", 'C', "05.03.2024"},
        {"DTOC(CTOD(\"  .  .    \"))", 'C', "  .  .    "},
        {"UPPER(\"\x85"
         "bcZ1\")",
         'C',
         "\x85"
         "BCZ1"},
        {"LOWER(\"AB\x90 d\")", 'C', "ab\x90 d"},
        {"EMPTY(\"   \")", 'L', ".T."},
        {"EMPTY(\" x\")", 'L', ".F."},
        {"EMPTY(0)", 'L', ".T."},
        {"EMPTY(0.01)", 'L', ".F."},
        {"EMPTY(CTOD(\"\"))", 'L', ".T."},
        {"EMPTY(.F.)", 'L', ".T."},
        {"SUBSTR(\"ABCDEF\", 2, 3)", 'C', "BCD"},
        {"SUBSTR(\"ABCDEF\", 4)", 'C', "DEF"},
        {"SUBSTR(\"ABCDEF\", -2)", 'C', "EF"},
        {"SUBSTR(\"ABC\", 5, 2)", 'C', ""},
        {"LEFT(\"ABCDEF\", 2)", 'C', "AB"},
        {"LEFT(\"AB\", 5)", 'C', "AB"},
        {"RIGHT(\"ABCDEF\", 2)", 'C', "EF"},
        {"TRIM(\"  A  \")", 'C', "  A"},
        {"RTRIM(\"  A  \")", 'C', "  A"},
        {"LTRIM(\"  A  \")", 'C', "A  "},
        {"ALLTRIM(\"  A  \")", 'C', "A"},
        {"VAL(\"12.5\")", 'N', "12.5"},
        {"VAL(\" -3\")", 'N', "-3"},
        {"VAL(\"12a\")", 'N', "12"},
        {"VAL(\"abc\")", 'N', "0"},
        {"LEN(\"ABC \")", 'N', "4"},
        {"IIF(1 > 2, \"A\", \"B\")", 'C', "B"},
        {"IIF(.T., \"A\", \"BBB\") + \"|\"", 'C', "A  |"},
        {"IF(.T., 1, 2)", 'N', "1"},
        {"YEAR(CTOD(\"05.03.2024\")) * 10000 + MONTH(CTOD(\"05.03.2024\")) * 100 + DAY(CTOD(\"05.03.2024\"))", 'N',
         "20240305"},
        {"YEAR(CTOD(\"\"))", 'N', "0"},
        {"ABS(-3)", 'N', "3"},
        {"INT(-3.7)", 'N', "-3"},
        {"ROUND(2.345, 2)", 'N', "2.35"},
        {"ROUND(-0.125, 2)", 'N', "-0.13"},
        {"ROUND(1250, -2)", 'N', "1300"},
        {"SPACE(3)", 'C', "   "},
        {"REPLICATE(\"ab\", 3)", 'C', "ababab"},
        {"PADR(\"ab\", 4)", 'C', "ab  "},
        {"PADL(\"ab\", 4, \"0\")", 'C', "00ab"},
        {"PADC(\"ab\", 6, \"*\")", 'C', "**ab**"},
        {"PADR(\"abcdef\", 3)", 'C', "abc"},
        {"PADL(42, 5)", 'C', "   42"},
        {"AT(\"C\", \"ABCD\")", 'N', "3"},
        {"AT(\"X\", \"ABCD\")", 'N', "0"},
        {"transform(1234.5, \"@E 999.999,99\")", 'C', "  1.234,50"},
        {"TRANSFORM(\"abc\", \"@!\")", 'C', "ABC"},
    });
}

// Type, width and decimals have to be known from the text and field list alone, before a record is
// seen, since evalKey pads keys to this width.
TEST(Expr, StaticTypesAndWidths)
{
    const Record t = sampleTable();
    struct W
    {
        const char *text;
        char type;
        int len;
        int dec;
    };
    // Widths are upper bounds built from the parts: STR 6 + DTOS 8 + STR 3 is 17, and STR without
    // a width counts 10, so UPPER(DESC) with two of them is 40. TRIM keeps the full 10 of CODICE,
    // as its real length varies by record. SPACE(2+3) is 5, so constant arguments are worked out
    // beforehand.
    const W cases[] = {
        {"STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)", 'C', 17, 0},
        {"UPPER(DESC)", 'C', 20, 0},
        {"UPPER(DESC)+STR(MMCC)+STR(SSSS)", 'C', 40, 0},
        {"SUBSTR(CODICE, 3, 4)", 'C', 4, 0},
        {"SUBSTR(CODICE, 3)", 'C', 8, 0},
        {"LEFT(CODICE, 4) + RIGHT(DESC, 2)", 'C', 6, 0},
        {"IIF(FLAG, CODICE, \"X\")", 'C', 10, 0},
        {"TRIM(CODICE) + \"-\"", 'C', 11, 0},
        {"\"ABC\"", 'C', 3, 0},
        {"DTOC(DATA)", 'C', 10, 0},
        {"STR(PREZZO, 15, 4)", 'C', 15, 0},
        {"STR(999999999999-PREZZO,15,2)", 'C', 15, 0},
        {"TRANSFORM(PREZZO, \"@ZE 999.999,99\")", 'C', 10, 0},
        {"SPACE(2+3)", 'C', 5, 0},
        {"DATA", 'D', 8, 0},
        {"DATA + 30", 'D', 8, 0},
        {"NUMERO", 'N', 6, 0},
        {"PREZZO", 'N', 12, 4},
        {"FLAG", 'L', 1, 0},
    };
    for (const W &w : cases) {
        SCOPED_TRACE(w.text);
        auto e = Expr::compile(w.text, t.fields);
        EXPECT_EQ(e->type(), w.type);
        EXPECT_EQ(e->length(), w.len);
        EXPECT_EQ(e->decimals(), w.dec);
        EXPECT_EQ(e->text(), w.text);
    }
}

TEST(Expr, FieldsAreReadFromTheRecordBuffer)
{
    Record t = sampleTable();
    t.assign("CODICE=abc|DESC=Caffè|NUMERO=42|PREZZO=12.5000|DATA=20240305|FLAG=T|MMCC=1001");
    const ExprRecord r = t.rec(7);
    // Captures r by reference, so each expression passed in is compiled anew and evaluated on the
    // same record 7.
    auto v = [&](const char *text) { return show(Expr::compile(text, t.fields)->eval(r)); };
    EXPECT_EQ(v("CODICE"), "abc       ");
    // Names match without regard to case, and the field-> prefix is accepted.
    EXPECT_EQ(v("upper(field->codice)"), "ABC       ");
    EXPECT_EQ(v("NUMERO * 2"), "84");
    EXPECT_EQ(v("PREZZO"), "12.5");
    EXPECT_EQ(v("DATA"), "20240305");
    // Five days back from 5 March lands on the leap day.
    EXPECT_EQ(v("DATA - 5"), "20240229");
    EXPECT_EQ(v("FLAG"), ".T.");
    EXPECT_EQ(v("RECNO()"), "7");
    EXPECT_EQ(v("RECNO() = 7 .AND. !DELETED()"), ".T.");
    EXPECT_TRUE(Expr::compile("DELETED()", t.fields)->evalLogical(t.rec(7, true)));
    // SSSS was not assigned, so its blanks count as empty, while MMCC holds 1001.
    EXPECT_EQ(v("EMPTY(SSSS) .AND. !EMPTY(MMCC)"), ".T.");
    // Character fields keep their trailing blanks: "abc" in CODICE has length 10.
    EXPECT_EQ(v("LEN(CODICE)"), "10");

    // No record: blank values.
    auto blank = Expr::compile("EMPTY(CODICE) .AND. NUMERO = 0 .AND. !FLAG .AND. EMPTY(DATA)", t.fields);
    EXPECT_TRUE(blank->evalLogical(ExprRecord()));
}

// What a key or condition reads: every field it names (the deletion flag
// for DELETED()), and nothing known when it reads more than the record.
TEST(Expr, RecordBytesNameWhatTheValueReads)
{
    const Record t = sampleTable();
    // Gives the offset and width that recordBytes should report for a field.
    const auto at = [&](const char *name) {
        for (const DbfField &f : t.fields)
            if (f.name == name)
                return std::pair<uint32_t, uint32_t>(f.offset, f.width);
        ADD_FAILURE() << name;
        return std::pair<uint32_t, uint32_t>();
    };
    using Bytes = std::vector<std::pair<uint32_t, uint32_t>>;
    // Puts both lists in order and drops repeats, so the test does not depend on the order in
    // which recordBytes meets the fields.
    const auto sorted = [](Bytes b) {
        std::sort(b.begin(), b.end());
        b.erase(std::unique(b.begin(), b.end()), b.end());
        return b;
    };
    // The last three cases are unknown because their value depends on more than the record:
    // today's date, the memo text and a parameter. RECNO() and constants read no record bytes but
    // still count as known. For IIF both branches are listed, since either may be chosen.
    const struct
    {
        const char *text;
        std::vector<const char *> fields; // nullptr: the deletion flag
        bool known;
    } cases[] = {
        {"UPPER(CODICE)", {"CODICE"}, true},
        {"DTOS(DATA)+STR(NUMERO,6)+CODICE", {"DATA", "NUMERO", "CODICE"}, true},
        {"IIF(FLAG, LEFT(DESC, 3), SUBSTR(CODICE, 2))", {"FLAG", "DESC", "CODICE"}, true},
        {"!DELETED() .AND. PREZZO > 0", {nullptr, "PREZZO"}, true},
        {"RECNO() > 3", {}, true},
        {"\"A\" + \"B\"", {}, true},
        {"DATA <= DATE()", {}, false},
        {"\"urgente\" $ NOTE", {}, false},
        {"CODICE = ?1", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Bytes want;
        for (const char *f : c.fields)
            want.push_back(f ? at(f) : std::pair<uint32_t, uint32_t>(0, 1));
        // The list starts with a bogus entry to prove that recordBytes replaces its contents, also
        // when it returns false: the unknown cases expect an empty list.
        Bytes got{{99, 99}};
        EXPECT_EQ(Expr::compile(c.text, t.fields)->recordBytes(got), c.known);
        EXPECT_EQ(sorted(got), sorted(want));
    }
}

TEST(Expr, MemoFieldsGoThroughTheReader)
{
    Record t = sampleTable();
    // A memo field holds a block number, here left-aligned text that is read as 3 and handed to
    // the reader.
    t.set("NOTE", "3");
    ExprRecord r = t.rec();
    // The lambda captures nothing and gets the text through ctx. Another block number would return
    // "?", and the search for "urgente" would fail.
    r.readMemo = [](void *ctx, uint32_t block) {
        return block == 3 ? *static_cast<std::string *>(ctx) : std::string("?");
    };
    std::string memo = "consegna urgente";
    // Only the address is kept, so memo must live until the evaluation below is done.
    r.memoCtx = &memo;
    EXPECT_TRUE(Expr::compile("\"urgente\" $ NOTE", t.fields)->evalLogical(r));
    EXPECT_FALSE(Expr::compile("\"urgente\" $ NOTE", t.fields)->evalLogical(t.rec())); // no reader
}

// The filters the program passes to queries, on records that pass and fail.
TEST(Expr, ProgramFilters)
{
    // A layout of its own, with the fields the filters name; fields a case leaves out stay blank.
    Record t({{"ACC4", 'C', 1, 0},   {"ACC5", 'C', 1, 0},     {"RIGA1", 'C', 15, 0},    {"VENTILA", 'C', 1, 0},
              {"CODICE", 'C', 4, 0}, {"ALIQUOTA", 'N', 5, 2}, {"ESENZIONE", 'C', 3, 0}, {"INDETRA", 'N', 5, 2},
              {"TIPO", 'C', 1, 0},   {"CLI_FOR", 'C', 1, 0},  {"CONTA_DC", 'N', 3, 0},  {"GIACENZA", 'C', 1, 0},
              {"GESTOK", 'C', 5, 0}, {"MMCC", 'N', 4, 0},     {"SSSS", 'N', 4, 0},      {"STATO", 'C', 1, 0},
              {"USATO", 'C', 1, 0},  {"TIMPPER", 'N', 10, 2}, {"CVEND", 'N', 10, 2},    {"TELAIO", 'C', 17, 0},
              {"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}});

    // ACC4 $ "V " accepts a V or a blank. UPPER(RIGA1) <> "RIT." rejects by prefix, so "rit.
    // acconto" fails although the field is longer. A blank numeric field counts as empty, which
    // lets a record without INDETRA pass.
    const char *vat = "UPPER(ACC4)$ \"V \" .AND. UPPER(RIGA1)<>\"RIT.\" .AND. UPPER(VENTILA)<>\"N\" .AND. "
                      "!EMPTY(CODICE) .AND. (!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. "
                      "UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)";
    // The bounds are inclusive, so 1 to 30 pass and the cases 0 and 31 fail. A blank TIPO fails
    // too, since a blank does not occur in the letter list.
    const char *causal = "UPPER(TIPO) $ \"FARDHLNK\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30";
    // STATO and USATO must be both blank, or F with S: F alone fails. With no fields set, the
    // empty TELAIO decides the result.
    const char *contract = "((EMPTY(STATO) .AND. EMPTY(USATO)) .OR. (STATO=\"F\" .AND. USATO=\"S\")) .AND. "
                           "TIMPPER=0 .AND. CVEND<=0 .AND. (.NOT. EMPTY(TELAIO))";
    // Uses NOT without dots next to dotted .AND. and .OR.; both spellings have to mix in one text.
    const char *vatBareNot = "(UPPER(ACC4)=\"V\" .OR. UPPER(ACC4)=\" \") .AND. INDETRA=0 .AND. NOT EMPTY(CODICE)";
    // Excludes orders by a 14-character key, 6 for the number and 8 for the date, looked up in a
    // bar-separated list. Number 42 on 20240305 gives "    4220240305", which is in the list, so
    // that record is refused; number 7 on the same date is not listed and passes.
    const char *orders = "UPPER(STATO)<>\"E\" .AND. !(STR(NUMERO,6)+DTOS(DATA) $ \"    1220240105|    4220240305\")";

    struct F
    {
        const char *filter;
        const char *fields;
        bool expected;
    };
    const F cases[] = {
        {vat, "ACC4=v|RIGA1=Vendite 22%|CODICE=22|ALIQUOTA=22.00", true},
        {vat, "ACC4= |CODICE=E10|ESENZIONE=N1", true},
        {vat, "ACC4=v|RIGA1=rit. acconto|CODICE=RA|ALIQUOTA=20.00", false},
        {vat, "ACC4=A|CODICE=22|ALIQUOTA=22.00", false},
        {vat, "ACC4=V|CODICE=22", false},
        {vat, "ACC4=V|CODICE=22|ALIQUOTA=22.00|INDETRA=50.00", false},
        {vat, "ACC4=V|CODICE=22|ALIQUOTA=22.00|ACC5=s", false},
        {vat, "ACC4=V|CODICE=22|ALIQUOTA=22.00|VENTILA=n", false},
        {causal, "TIPO=f|CLI_FOR=c|CONTA_DC=5", true},
        {causal, "TIPO=F|CLI_FOR=C|CONTA_DC=31", false},
        {causal, "TIPO=F|CLI_FOR=C|CONTA_DC=0", false},
        {causal, "CLI_FOR=C|CONTA_DC=5", false},
        {"(UPPER(TIPO)=\"C\") .AND. EMPTY(CLI_FOR)", "TIPO=c", true},
        {"(UPPER(TIPO)=\"C\") .AND. EMPTY(CLI_FOR)", "TIPO=c|CLI_FOR=F", false},
        {"UPPER(TIPO) $ \"SC\" .AND. GIACENZA $ \"-+\" .AND. CONTA_DC<=30", "TIPO=s|GIACENZA=-|CONTA_DC=2", true},
        {"UPPER(TIPO) $ \"SC\" .AND. GIACENZA $ \"-+\" .AND. CONTA_DC<=30", "TIPO=s|CONTA_DC=2", false},
        {"TIPO=\"+\" .AND. \"F\" $ UPPER(GESTOK) .AND. MMCC>0 .AND. SSSS>0", "TIPO=+|GESTOK=bf|MMCC=1|SSSS=2", true},
        {"TIPO=\"+\" .AND. \"F\" $ UPPER(GESTOK) .AND. MMCC>0 .AND. SSSS>0", "TIPO=+|GESTOK=B|MMCC=1|SSSS=2", false},
        {contract, "TELAIO=ZFA123", true},
        {contract, "STATO=F|USATO=S|TELAIO=ZFA123|CVEND=-1.00", true},
        {contract, "STATO=F|TELAIO=ZFA123", false},
        {contract, "TELAIO=ZFA123|TIMPPER=0.01", false},
        {contract, "", false},
        {vatBareNot, "ACC4=v|CODICE=22", true},
        {vatBareNot, "CODICE=22|INDETRA=1", false},
        {vatBareNot, "ACC4=v", false},
        {"CONTA_DC<=30 AND EMPTY(USATO)", "CONTA_DC=30", true},
        {"CONTA_DC<=30 AND EMPTY(USATO)", "CONTA_DC=30|USATO=S", false},
        {"UPPER(TIPO)= \"R\"", "TIPO=r", true},
        {"UPPER(STATO) $ \" A\"", "STATO=a", true},
        {"UPPER(STATO) $ \" A\"", "STATO=E", false},
        {orders, "NUMERO=7|DATA=20240305", true},
        {orders, "NUMERO=42|DATA=20240305", false},
        {orders, "NUMERO=7|DATA=20240305|STATO=e", false},
    };
    for (const F &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " on " + c.fields);
        // Without the reset, values from the previous case would stay in fields this one does not
        // name.
        t.clear();
        t.assign(c.fields);
        EXPECT_EQ(Expr::compile(c.filter, t.fields)->evalLogical(t.rec()), c.expected);
    }
}

TEST(Expr, KeysHaveTheirStaticWidth)
{
    Record t = sampleTable();
    t.assign("CODICE=a1|DESC=caffè|NUMERO=42|CODCAUSA=1|DATA=20240305|FLAG=T|PREZZO=-12.5000");
    std::string key;
    // The string key is reused between calls, so evalKey has to replace the old contents and not
    // append to them.
    auto keyOf = [&](const char *text, const ExprRecord &r) {
        Expr::compile(text, t.fields)->evalKey(r, key);
        return key;
    };
    const ExprRecord r = t.rec();
    EXPECT_EQ(keyOf("STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)", r), "    4220240305  1");
    // The è is two UTF-8 bytes here, so 6 bytes of text and 14 blanks fill the 20 of DESC.
    EXPECT_EQ(keyOf("UPPER(DESC)", r), "CAFF\xC3\xA8" + std::string(14, ' ')); // bytes beyond a-z kept
    EXPECT_EQ(keyOf("UPPER(CODICE)+DTOS(DATA)", r), "A1        20240305");
    // TRIM gives "a1", yet the key is 11 wide, 10 for CODICE and 1 for the slash, so the padding
    // comes after the slash.
    EXPECT_EQ(keyOf("TRIM(CODICE)+\"/\"", r), "a1/" + std::string(8, ' '));
    // The chosen "AB" is padded to the 4 of the wider branch before CODICE is joined, so CODICE
    // starts at the same position whichever branch is taken.
    EXPECT_EQ(keyOf("IIF(FLAG, \"AB\", \"ABCD\")+CODICE", r), "AB  a1        ");
    EXPECT_EQ(keyOf("LEFT(DESC, 3)", r), "caf");
    EXPECT_EQ(keyOf("DATA", r), "20240305");
    EXPECT_EQ(keyOf("FLAG", r), "T");
    // A bare number is zero-filled to its width, unlike STR, which pads with blanks.
    EXPECT_EQ(keyOf("NUMERO", r), "000042");
    EXPECT_EQ(keyOf("PREZZO", r), numericKey(-12.5, 12, 4));
    // 999999 + 12.5 is 1000011.5, written with two decimals as 10 characters behind 5 blanks.
    EXPECT_EQ(keyOf("STR(999999-PREZZO,15,2)", r), "     1000011.50");

    ExprRecord none;
    // Without a record the fields read as blank: 10 + 8 blanks here, and F for the logical below.
    EXPECT_EQ(keyOf("CODICE+DTOS(DATA)", none), std::string(18, ' '));
    EXPECT_EQ(keyOf("FLAG", none), "F");

    t.set("DATA", "20240231"); // not a date
    EXPECT_EQ(keyOf("DTOS(DATA)", t.rec()), "        ");
}

TEST(Expr, StrAndDtosOfFieldsReadAnyBytesOnDisk)
{
    // Field bytes as other programs may leave them: the key must be what
    // STR/DTOS make of the value, whatever the layout.
    Record t = sampleTable();
    struct Row
    {
        const char *numero; // N 6,0
        const char *prezzo; // N 12,4
        const char *data;   // D
        const char *key;    // STR(NUMERO,6)+STR(PREZZO,12,4)+DTOS(DATA)
    };
    // Numbers are read by value and written afresh, so "000042" and "  42  " give the same key; "
    // 4x  " stops at the x and counts as 4, and "-0" loses its sign. Dates that do not exist, such
    // as 20230229, or that hold a blank become eight blanks. Blank numbers are written as 0.
    const Row rows[] = {
        {"    42", "      1.5000", "20240305", "    42      1.500020240305"},
        {"000042", "     01.5000", "20241231", "    42      1.500020241231"},
        {"  42  ", "      1.5   ", "20240229", "    42      1.500020240229"},
        {"   -42", "     -0.5000", "20230229", "   -42     -0.5000        "},
        {"      ", "            ", "        ", "     0      0.0000        "},
        {"     0", "       .5000", "00000101", "     0      0.5000        "},
        {"    -0", "      0.0000", "2024 305", "     0      0.0000        "},
        {"  4x  ", "  1234567.89", "20241301", "     41234567.8900        "},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.numero);
        // The literals are exactly as wide as their fields, 6, 12 and 8 bytes, so each copy
        // overwrites the whole field and nothing of the previous row remains.
        std::memcpy(t.buf.data() + t.fields[2].offset, r.numero, 6);
        std::memcpy(t.buf.data() + t.fields[4].offset, r.prezzo, 12);
        std::memcpy(t.buf.data() + t.fields[7].offset, r.data, 8);
        std::string key;
        Expr::compile("STR(NUMERO,6)+STR(PREZZO,12,4)+DTOS(DATA)", t.fields)->evalKey(t.rec(), key);
        EXPECT_EQ(key, r.key);
        Expr::compile("DATA", t.fields)->evalKey(t.rec(), key);
        // The date starts at 6 + 12 = 18 in the long key, and a plain date key must hold the same
        // 8 bytes, blanks for an invalid date included.
        EXPECT_EQ(key, std::string(r.key + 18, 8));
    }
}

// A skip compares the record with the index entry without building its
// key: the answer must be the built key's, for keys of stored bytes, of
// bytes other programs leave, and for keys the index keeps cut or padded.
TEST(Expr, AKeyComparedInPlaceIsTheKeyBuilt)
{
    Record t = sampleTable();
    const char *keys[] = {
        "STR(MMCC,4)+STR(SSSS,4)+CODICE+DESC",
        "STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)",
        "STR(NUMERO,6)+STR(PREZZO,12,4)+DTOS(DATA)",
        "UPPER(DESC)+STR(NUMERO)",
        "CODICE-DESC+\"/\"",
        "LEFT(DESC,4)+CODICE",
        "DATA",
        "NUMERO",
        "FLAG",
    };
    // Records as the engine writes them and as others may: leading zeros,
    // numbers left-aligned, a date that is none, lower case.
    const char *records[] = {
        "CODICE=A1|DESC=Viti|NUMERO=42|CODCAUSA=1|PREZZO=1.5000|MMCC=12|SSSS=7|DATA=20240305|FLAG=T",
        "CODICE=a1|DESC=viti zincate|NUMERO=000042|CODCAUSA=001|PREZZO=01.5000|MMCC=0012|SSSS=7|DATA=20240231",
        "CODICE=|DESC=|NUMERO=|DATA=|FLAG=",
        "CODICE=Z|DESC=x|NUMERO=-5|PREZZO=-0.5000|MMCC=9999|SSSS=-1|DATA=20241228|FLAG=F",
    };
    std::string built;
    for (const char *text : keys) {
        // Compiled once per key text, so the same object serves the different records in turn.
        const auto e = Expr::compile(text, t.fields);
        for (const char *fields : records) {
            SCOPED_TRACE(std::string(text) + " on " + fields);
            t.clear();
            t.assign(fields);
            // A number left-aligned, as another program may store it.
            if (std::strstr(fields, "MMCC=0012"))
                std::memcpy(t.buf.data() + t.fields[6].offset, "7   ", 4);
            e->evalKey(t.rec(), built);
            EXPECT_TRUE(e->keyEquals(t.rec(), built));
            // Changes one byte at a time, to Q, or to R where a Q already stands, so a difference
            // at any position has to be noticed.
            for (size_t i = 0; i < built.size(); ++i) {
                std::string other = built;
                other[i] = other[i] == 'Q' ? 'R' : 'Q';
                EXPECT_FALSE(e->keyEquals(t.rec(), other)) << "byte " << i;
            }
            // An index with a shorter key keeps the start, a longer one pads.
            for (size_t len : {size_t(1), built.size() / 2, built.size() + 3}) {
                // The resize below both cuts and pads. For a 17-byte key the lengths are 1, 8 and
                // 20. FLAG has a 1-byte key, so half of it is 0 and an empty entry must match as
                // well.
                std::string held = built;
                held.resize(len, ' ');
                EXPECT_TRUE(e->keyEquals(t.rec(), held)) << "length " << len;
                if (len > built.size()) {
                    // Only blanks may follow the built key: with an X as the last padding byte the
                    // two count as different.
                    held.back() = 'X';
                    EXPECT_FALSE(e->keyEquals(t.rec(), held)) << "length " << len;
                }
            }
        }
    }
}

TEST(Expr, NumericKeysSortLikeTheirValues)
{
    // Listed in ascending order, which the comparison of neighbours relies on.
    const std::vector<double> values = {-123456.78, -1000.5, -10, -9.99, -1, -0.5,   -0.01,    0,
                                        0.01,       0.25,    1,   9.99,  10, 1000.5, 123456.78};
    std::vector<std::string> keys;
    for (double v : values)
        keys.push_back(numericKey(v, 10, 2));
    // The keys are compared as plain strings, so a smaller value must give a smaller string, signs
    // included.
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys[i - 1], keys[i]) << values[i - 1] << " vs " << values[i];

    // The encoding other xBase tools write and read.
    EXPECT_EQ(numericKey(5, 5, 0), "00005");
    // For negatives each character c of the zero-filled number becomes 0x5C - c: '0' turns into a
    // comma, '5' into an apostrophe, and the point maps to itself. Larger digits get smaller
    // bytes, and the converted digits lie below '0', so -10 sorts before -9.99 and both sort
    // before positive numbers.
    EXPECT_EQ(numericKey(-5, 5, 0), ",,,,'");
    EXPECT_EQ(numericKey(-1.5, 5, 1), ",,+.'");
    EXPECT_EQ(numericKey(-0.001, 5, 2), "00.00"); // rounds to zero: no sign
    EXPECT_EQ(numericKey(0, 3, 0), "000");
    // Six digits do not fit in 3 places, so the key is filled with asterisks.
    EXPECT_EQ(numericKey(123456, 3, 0), "***");
}

TEST(Expr, StrRoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct S
    {
        double n;
        int width, dec;
        const char *expected;
    };
    // 1.005 is stored as a double slightly below that value, so rounding the binary number would
    // give 1.00; the expected 1.01 needs rounding on the decimal digits. When space is short the
    // leading zero is dropped, as in ".50". The width is checked after rounding: 99999.5 becomes
    // 100000 and overflows 5 places, and 9.995 becomes 10.00, which fits 5 but not 4.
    const S cases[] = {
        {2.345, 5, 2, " 2.35"},
        {1.005, 5, 2, " 1.01"},
        {-2.345, 6, 2, " -2.35"},
        {2.5, 3, 0, "  3"},
        {-2.5, 3, 0, " -3"},
        {0.1 + 0.2, 10, 2, "      0.30"},
        {-0.001, 5, 2, " 0.00"},
        {-0.005, 5, 2, "-0.01"},
        {0.5, 3, 2, ".50"},
        {99999.5, 5, 0, "*****"},
        {-1234, 4, 0, "****"},
        {-123, 4, 0, "-123"},
        {1e15, 16, 0, "1000000000000000"},
        {123456789.125, 12, 2, "123456789.13"},
        {42, 10, 0, "        42"},
        {9.995, 5, 2, "10.00"},
        {9.995, 4, 2, "****"},
    };
    for (const S &s : cases)
        EXPECT_EQ(xbaseStr(s.n, s.width, s.dec), s.expected) << s.n << "," << s.width << "," << s.dec;
    // NaN has no digits to write, so it is shown like an overflow.
    EXPECT_EQ(xbaseStr(std::numeric_limits<double>::quiet_NaN(), 4, 0), "****");
}

TEST(Expr, DateHelpers)
{
    // Dates are Julian day numbers, on which day arithmetic is plain addition; 2451545 is 1
    // January 2000.
    EXPECT_EQ(julianFromYmd(2000, 1, 1), 2451545);
    EXPECT_EQ(julianFromYmd(2024, 2, 29), julianFromYmd(2024, 3, 1) - 1);
    // Day 0 stands for no date. An impossible date gives 0 and does not roll over to 1 March.
    EXPECT_EQ(julianFromYmd(2023, 2, 29), 0);
    EXPECT_EQ(julianFromYmd(2024, 13, 1), 0);
    int y, m, d;
    ymdFromJulian(julianFromYmd(1999, 12, 31), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 19991231);
    ymdFromJulian(0, y, m, d);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(XValue::date(QDate(2024, 3, 5)).d, julianFromYmd(2024, 3, 5));
    // A null QDate maps to the same 0.
    EXPECT_EQ(XValue::date(QDate()).d, 0);
    EXPECT_EQ(dtos(julianFromYmd(2024, 3, 5)), "20240305");
    EXPECT_EQ(dtos(0), "        ");
    EXPECT_EQ(stodJulian("20240305"), julianFromYmd(2024, 3, 5));
    EXPECT_EQ(stodJulian("        "), 0);
    // One non-digit makes the whole text invalid.
    EXPECT_EQ(stodJulian("2024030x"), 0);
    EXPECT_EQ(ctodJulian("05.03.2024"), julianFromYmd(2024, 3, 5));
    EXPECT_EQ(ctodJulian("5/3/2024"), julianFromYmd(2024, 3, 5));
    // The two-digit year 24 is taken as 2024; a four-digit year is used as written.
    EXPECT_EQ(ctodJulian("05.03.24"), julianFromYmd(2024, 3, 5));
    EXPECT_EQ(ctodJulian("05.03.1999"), julianFromYmd(1999, 3, 5));
    EXPECT_EQ(ctodJulian("  .  .    "), 0);
    EXPECT_EQ(ctodJulian("32.01.2024"), 0);
    EXPECT_EQ(ctodJulian("ab"), 0);
    EXPECT_EQ(dtoc(julianFromYmd(2024, 3, 5)), "05.03.2024");
    // An empty date keeps its width in both forms: 8 blanks from dtos, and 10 characters with the
    // dots from dtoc.
    EXPECT_EQ(dtoc(0), "  .  .    ");
}

TEST(Expr, ParametersStayData)
{
    // Parameters enter as values after compilation, so quotes and operators inside them are mere
    // characters.
    auto seek = Expr::compile("\"02\"+UPPER(?1)");
    std::vector<XValue> p = {XValue::text(std::string("ab\"c] .OR. .T."))};
    EXPECT_EQ(show(seek->eval(ExprRecord(), &p)), "02AB\"C] .OR. .T.");

    auto contains = Expr::compile("\"V\" $ ?1");
    p = {XValue::text(std::string("a\") .OR. (\"V"))};
    EXPECT_TRUE(contains->evalLogical(ExprRecord(), &p)); // the text holds a V
    // Pasted into the expression text, this value would make the condition true through .T.; as
    // data it holds no V, so the result is false.
    p = {XValue::text(std::string("x\") .OR. .T. .OR. (\""))};
    EXPECT_FALSE(contains->evalLogical(ExprRecord(), &p));

    // Parameters count from 1, so ?1 takes p[0]: STR(12,4) and STR(345,4) give "  12" and " 345".
    auto nums = Expr::compile("\"01\"+STR(?1,4)+STR(?2,4)");
    p = {XValue::number(12), XValue::number(345)};
    EXPECT_EQ(show(nums->eval(ExprRecord(), &p)), "01  12 345");

    auto date = Expr::compile("\"03\"+DTOS(CTOD(?1))");
    p = {XValue::text(QStringLiteral("05.03.2024"))};
    EXPECT_EQ(show(date->eval(ExprRecord(), &p)), "0320240305");

    // One expression, parameters of different types on different calls.
    auto any = Expr::compile("IIF(EMPTY(?1), \"vuoto\", \"pieno\")");
    for (const auto &[value, expected] :
         std::vector<std::pair<XValue, std::string>>{{XValue::text(std::string("")), "vuoto"},
                                                     {XValue::number(0), "vuoto"},
                                                     {XValue::number(3), "pieno"},
                                                     {XValue::date(QDate(2024, 1, 1)), "pieno"},
                                                     {XValue::text(std::string("x")), "pieno"}}) {
        p = {value};
        EXPECT_EQ(show(any->eval(ExprRecord(), &p)), expected);
    }

    // With a table: a parameter compared with a field.
    Record t = sampleTable();
    t.set("CODICE", "ART1");
    // CODICE holds "ART1" and blanks, so by the prefix rule "ART" matches and "ART2" does not.
    auto byCode = Expr::compile("CODICE = ?1", t.fields);
    p = {XValue::text(std::string("ART"))};
    EXPECT_TRUE(byCode->evalLogical(t.rec(), &p));
    p = {XValue::text(std::string("ART2"))};
    EXPECT_FALSE(byCode->evalLogical(t.rec(), &p));
}

TEST(Expr, ParameterErrors)
{
    auto e = Expr::compile("UPPER(?1) + ?2");
    std::vector<XValue> one = {XValue::text(std::string("a"))};
    std::vector<XValue> wrong = {XValue::number(1), XValue::text(std::string("b"))};
    // No list, a list too short for ?2, and a number where UPPER needs text. The expression itself
    // compiles, so these mistakes can only surface when it is evaluated.
    const std::vector<XValue> *lists[] = {nullptr, &one, &wrong};
    for (const std::vector<XValue> *p : lists) {
        try {
            e->eval(ExprRecord(), p);
            ADD_FAILURE() << "no error";
        } catch (const TableError &err) {
            EXPECT_EQ(err.kind(), TableError::Kind::BadExpression);
        }
    }
    std::string key;
    // evalKey is given no parameters, so an expression that needs them cannot form a key.
    EXPECT_THROW(e->evalKey(ExprRecord(), key), TableError);
}

TEST(Expr, BadExpressionsAreReported)
{
    const Record t = sampleTable();
    // 5000 open brackets have to end in an error and not in a stack overflow. The string has a
    // name because the case table keeps only its c_str pointer.
    const std::string deep(5000, '(');
    struct E
    {
        const char *text;
        const char *reason;
    };
    // Each reason is a fragment of the Italian message, searched for in the full text, so a case
    // may leave out the operator's name.
    const E cases[] = {
        {"FOO(1)", "funzione sconosciuta FOO"},
        {"NONESISTE + 1", "campo inesistente NONESISTE"},
        {"UPPER(NUMERO)", "argomenti errati per UPPER"},
        {"STR(CODICE, 4)", "argomenti errati per STR"},
        {"NUMERO + \"a\"", "tipi non compatibili per l'operatore +"},
        {"CODICE = NUMERO", "tipi non compatibili per l'operatore ="},
        {"DATA + DATA", "tipi non compatibili"},
        {"NUMERO .AND. .T.", "tipi non compatibili per l'operatore .AND."},
        {"IIF(FLAG, 1, \"a\")", "argomenti errati per IIF"},
        {"(1 + 2", "parentesi non bilanciate"},
        {"1 + 2)", "parentesi non bilanciate"},
        {"UPPER(CODICE", "parentesi non bilanciate"},
        {"\"abc", "stringa non terminata"},
        {"[abc", "stringa non terminata"},
        {"", "espressione vuota"},
        {"1 +", "espressione incompleta"},
        {"STR()", "numero di argomenti errato per STR"},
        {"RECNO(1)", "numero di argomenti errato per RECNO"},
        {"1 @ 2", "carattere non valido '@'"},
        {".X. = 1", "simbolo non valido"},
        {"CODICE CODICE", "simbolo inatteso"},
        {"FIELD->", "nome di campo atteso"},
        {"? + 1", "parametro non valido"},
        {deep.c_str(), "espressione troppo complessa"},
    };
    for (const E &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Expr::compile(c.text, t.fields);
            ADD_FAILURE() << "compiled";
        } catch (const TableError &err) {
            EXPECT_EQ(err.kind(), TableError::Kind::BadExpression);
            EXPECT_EQ(err.file(), "");
            const std::string msg = err.what();
            // rfind with position 0 tests for a prefix: the message opens with the fixed words and
            // the expression itself, and the reason follows in brackets.
            EXPECT_EQ(msg.rfind(std::string("Espressione errata: ") + c.text + " (", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        }
    }
    EXPECT_THROW(Expr::compile("CODICE")->type(), TableError); // no table: no fields
    // A sum of numbers compiles; asking for it as a condition is what fails.
    EXPECT_THROW(Expr::compile("1 + 1")->evalLogical(ExprRecord()), TableError);
}

// Random token soup either compiles and evaluates or raises TableError.
TEST(Expr, GarbageNeverCrashes)
{
    const Record t = sampleTable();
    // Includes unclosed calls, a lone quote and a parameter, so broken nesting and unterminated
    // strings can come up.
    const char *pieces[] = {"CODICE",  "NUMERO", "DATA",   "FLAG",   "(",     ")",     ",",          "+",
                            "-",       "*",      "/",      "%",      "**",    "=",     "==",         "<>",
                            "<",       ">=",     "$",      ".AND.",  ".OR.",  "!",     "NOT",        "\"ab\"",
                            "'",       "1",      "0",      "-1",     "2.5",   ".T.",   "?1",         "STR(",
                            "SUBSTR(", "IIF(",   "UPPER(", "EMPTY(", "CTOD(", "DTOS(", "TRANSFORM(", "REPLICATE(",
                            "SPACE(",  "PADL(",  "AT("};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(1, 12);
    std::vector<XValue> params = {XValue::number(3)};
    int compiled = 0;
    std::string key;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int k = count(rng); k > 0; --k) {
            text += pieces[pick(rng)];
            // The blank keeps neighbours apart: "1" and "0" stay two tokens instead of becoming
            // 10.
            text += ' ';
        }
        try {
            auto e = Expr::compile(text, t.fields);
            ++compiled;
            e->eval(t.rec(), &params);
            // evalKey gets no parameters here, so a text with ?1 could not give a key and is
            // skipped.
            if (e->text().find('?') == std::string::npos)
                e->evalKey(t.rec(), key);
        } catch (const TableError &) {
        }
    }
    // Guards against a run in which every text is rejected and no evaluation is exercised.
    EXPECT_GT(compiled, 0);
}
