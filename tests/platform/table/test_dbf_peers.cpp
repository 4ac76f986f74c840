// Cross-check with Debian's Python readers and writer of DBF files.

#include "dbf_fixture.h"

#include "platform/table/codepage.h"

#include <charconv>
#include <cstdio>

using namespace vorn;
using namespace vorn::test;

namespace {

// The path is joined from string literals, so VORN_SOURCE_DIR has to be a macro that expands to
// one. The closing slash matters, because runPython appends the script name directly.
const std::string kPeers = VORN_SOURCE_DIR "/tests/platform/table/peers/";

// Returns what the script printed even when it fails: a non-zero exit adds a test failure, and the
// text still goes to the caller's comparison.
std::string runPython(const std::string &script, const std::vector<std::string> &args)
{
    std::string cmd = "/usr/bin/python3 '" + kPeers + script + "'";
    for (const std::string &a : args)
        cmd += " '" + a + "'";
    // Folding stderr into stdout puts a Python traceback into the returned text, so the failure
    // message below shows it.
    cmd += " 2>&1";
    std::string out;
    if (FILE *p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        const int rc = ::pclose(p);
        EXPECT_EQ(rc, 0) << cmd << "\n" << out;
    } else {
        ADD_FAILURE() << "cannot run " << cmd;
    }
    return out;
}

// Strips blanks and NUL bytes but leaves newlines, so a memo's line breaks survive for the
// escaping step in ourDump.
std::string rtrim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

// The table as our engine reads it, in the format of the peers' dump scripts.
std::string ourDump(const std::filesystem::path &path)
{
    DbfFile t;
    t.open(path, {false, true, {}});
    std::string out = "fields: ";
    for (const DbfField &f : t.fields()) {
        if (&f != &t.fields().front())
            out += ",";
        out += f.name + " " + f.type + " " + std::to_string(f.width) + " " + std::to_string(f.decimals);
    }
    out += "\n";
    // Live and deleted rows are gathered apart so that deleted ones come last, whatever their
    // position in the file.
    std::string live, deleted;
    std::vector<char> rec(t.recordLength());
    for (uint32_t r = 1; t.readRecord(r, rec.data()); ++r) {
        std::string line(1, rec[0] == '*' ? '*' : ' ');
        for (const DbfField &f : t.fields()) {
            if (&f != &t.fields().front())
                line += "|";
            const bool blank = fieldIsBlank(rec.data(), f);
            switch (f.type) {
            case 'N':
                if (blank) {
                    line += "NULL";
                } else {
                    char buf[64];
                    // Fixed format with four decimals ignores the locale and the field's own
                    // decimals: 1234.567 from an N 12,3 field prints as 1234.5670.
                    auto res =
                        std::to_chars(buf, buf + sizeof buf, fieldNumber(rec.data(), f), std::chars_format::fixed, 4);
                    line.append(buf, res.ptr);
                }
                break;
            case 'D': {
                const QDate d = fieldDate(rec.data(), f);
                line += d.isNull() ? "NULL" : d.toString(Qt::ISODate).toStdString();
                break;
            }
            case 'L': {
                const char c = rec[f.offset];
                // A blank and a '?' both mean no value; testing them first keeps such a field from
                // being printed as F.
                line += c == ' ' || c == '?' ? "NULL" : fieldLogical(rec.data(), f) ? "T" : "F";
                break;
            }
            case 'M': {
                QString text = fromOem(t.readMemo(fieldMemoBlock(rec.data(), f)));
                line += rtrim(text.toStdString());
                break;
            }
            default:
                line += rtrim(fieldText(rec.data(), f).toStdString());
            }
        }
        // Each newline becomes the two characters \n, so a record stays on one line; stepping by 2
        // resumes after the replacement.
        for (size_t i = 0; (i = line.find('\n', i)) != std::string::npos; i += 2)
            line.replace(i, 1, "\\n");
        (rec[0] == '*' ? deleted : live) += line + "\n";
    }
    return out + live + deleted;
}

} // namespace

// Writes one table with the engine, then holds three dumps, its own and two Python ones, against
// the same literal text. A mistake made alike by the engine's writer and reader would show in the
// peers' dumps.
TEST(DbfPeers, PythonReadersReadOurTablesIdentically)
{
    TempFolder dir;
    const auto path = dir / "LISTINO.DBF";
    DbfFile::create(path, {{"CODICE", 'C', 10, 0},
                           {"DESCR", 'C', 40, 0},
                           {"PREZZO", 'N', 12, 3},
                           {"QTA", 'N', 6, 0},
                           {"DATA", 'D', 8, 0},
                           {"OK", 'L', 1, 0},
                           {"NOTE", 'M', 10, 0}});
    {
        // The inner block destroys the DbfFile before the peers open the path.
        DbfFile t;
        t.open(path, shared());
        auto f = [&](const char *n) -> const DbfField & { return field(t, n); };
        std::vector<char> rec = blankRecord(t);
        putText(rec.data(), f("CODICE"), QStringLiteral("A1"));
        putText(rec.data(), f("DESCR"), QStringLiteral("Perché è già così € 5"));
        putNumber(rec.data(), f("PREZZO"), 1234.567);
        putNumber(rec.data(), f("QTA"), 42);
        putDate(rec.data(), f("DATA"), QDate(2024, 2, 29));
        putLogical(rec.data(), f("OK"), true);
        // writeMemo comes first because the record stores the block number it returns; 0 is passed
        // for a field that has no memo yet.
        putMemoBlock(rec.data(), f("NOTE"), t.writeMemo(0, toOem(QStringLiteral("Nota: àèìòù €\nseconda riga"))));
        t.appendRecord(rec.data());

        rec = blankRecord(t); // blank values stay blank
        putText(rec.data(), f("CODICE"), QStringLiteral("A2"));
        t.appendRecord(rec.data());

        rec = blankRecord(t);
        putText(rec.data(), f("CODICE"), QStringLiteral("A3"));
        putNumber(rec.data(), f("PREZZO"), -0.5);
        // A stored zero must come out as 0.0000 and a stored false as F, unlike the blanks of A2,
        // which read NULL.
        putNumber(rec.data(), f("QTA"), 0);
        putDate(rec.data(), f("DATA"), QDate(1999, 12, 31));
        putLogical(rec.data(), f("OK"), false);
        std::string lungo;
        // 250 times five characters plus "fine" makes 1254 bytes of plain ASCII, so no toOem is
        // needed.
        for (int i = 0; i < 250; ++i)
            lungo += "riga ";
        putMemoBlock(rec.data(), f("NOTE"), t.writeMemo(0, lungo + "fine"));
        t.appendRecord(rec.data());

        rec = blankRecord(t);
        rec[0] = '*';
        putText(rec.data(), f("CODICE"), QStringLiteral("A4"));
        putText(rec.data(), f("DESCR"), QStringLiteral("cancellato"));
        t.appendRecord(rec.data());
    }
    std::string lungo;
    for (int i = 0; i < 250; ++i)
        lungo += "riga ";
    const std::string expected =
        "fields: CODICE C 10 0,DESCR C 40 0,PREZZO N 12 3,QTA N 6 0,DATA D 8 0,OK L 1 0,NOTE M 10 0\n"
        " A1|Perché è già così € 5|1234.5670|42.0000|2024-02-29|T|Nota: àèìòù €\\nseconda riga\n"
        " A2||NULL|NULL|NULL|NULL|\n"
        " A3||-0.5000|0.0000|1999-12-31|F|" +
        lungo +
        "fine\n"
        "*A4|cancellato|NULL|NULL|NULL|NULL|\n";
    EXPECT_EQ(ourDump(path), expected);
    // The euro sign needs cp858, which puts it at byte 0xD5, where cp850 has a dotless i.
    EXPECT_EQ(runPython("dump_dbfread.py", {path.string(), "cp858"}), expected);
    EXPECT_EQ(runPython("dump_pydbf.py", {path.string()}), expected);
}

TEST(DbfPeers, WeReadATableWrittenByPythonDbf)
{
    TempFolder dir;
    const auto path = dir / "peer.dbf";
    runPython("write_pydbf.py", {path.string()});
    std::string memo;
    for (int i = 0; i < 60; ++i)
        memo += "memo lungo ";
    const std::string expected =
        "fields: CODICE C 10 0,DESCR C 40 0,PREZZO N 12 3,QTA N 6 0,DATA D 8 0,OK L 1 0,NOTE M 10 0\n"
        " B1|Città più bella|1234.5670|42.0000|2024-02-29|T|" +
        memo +
        "fine\n"
        " B2||NULL|NULL|NULL|NULL|\n"
        " B3|Ñandú ÄÖÜ ß|-0.5000|0.0000|1999-12-31|F|breve\n"
        "*B4|cancellato|1.0000|1.0000|NULL|NULL|\n";
    EXPECT_EQ(ourDump(path), expected);
    EXPECT_EQ(runPython("dump_dbfread.py", {path.string(), "cp850"}), expected);

    // And python-dbf reads back what we change in its file.
    {
        DbfFile t;
        t.open(path, shared());
        std::vector<char> rec = blankRecord(t);
        // Reading record 3 over the blank buffer keeps the price, date and flag that the later
        // search expects unchanged.
        ASSERT_TRUE(t.readRecord(3, rec.data()));
        putText(rec.data(), field(t, "DESCR"), QStringLiteral("più nuova"));
        const DbfField &note = field(t, "NOTE");
        // "breve" grows to 610 characters. The old block number goes in and the returned one is
        // stored back, so the field follows the memo if it moves.
        putMemoBlock(
            rec.data(), note,
            t.writeMemo(fieldMemoBlock(rec.data(), note), toOem(QStringLiteral("più lunga ")) + std::string(600, '-')));
        t.writeRecord(3, rec.data());
    }
    const std::string after = runPython("dump_pydbf.py", {path.string()});
    EXPECT_NE(after.find(" B3|più nuova|-0.5000|0.0000|1999-12-31|F|più lunga " + std::string(600, '-') + "\n"),
              std::string::npos)
        << after;
    // Comparing whole dumps also covers the rows that were not edited.
    EXPECT_EQ(ourDump(path), after);
}
