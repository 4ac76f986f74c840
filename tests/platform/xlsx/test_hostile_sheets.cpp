// Hostile worksheet files: each ends in a block or an Italian message,
// never in a crash, a write out of bounds or a huge allocation.

#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <map>

using namespace vorn::xlsx;

namespace {

// A minimal .xlsx: one sheet "F" whose sheetData is the text given, and
// the shared strings given (none: no such part); stored: the entries are
// not compressed, so their bytes can be spoilt in place.
QString writeXlsx(const QTemporaryDir &dir, const QString &name, const std::string &sheetData,
                  const std::string &sharedStrings = {}, bool stored = false)
{
    std::map<std::string, std::string> parts = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="F" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             sheetData + "</sheetData></worksheet>"},
    };
    // Without strings the part is left out altogether, which is different from an empty table.
    if (!sharedStrings.empty())
        parts["xl/sharedStrings.xml"] =
            R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
            sharedStrings + "</sst>";
    const QString path = dir.filePath(name);
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // ASSERT macros need a function returning void; this one returns the path, so failures are
    // recorded with EXPECT.
    EXPECT_NE(z, nullptr);
    for (const auto &[n, text] : parts) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive
        // is closed, so the strings in parts must live until zip_close returns.
        zip_source_t *src = zip_source_buffer(z, text.data(), text.size(), 0);
        const zip_int64_t i = zip_file_add(z, n.c_str(), src, ZIP_FL_OVERWRITE);
        EXPECT_GE(i, 0);
        // The method is set per entry, through the index that zip_file_add returned.
        if (stored) {
            EXPECT_EQ(zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0), 0);
        }
    }
    // Nothing is written to the path before this call; a failure while reading the sources or
    // writing shows up here.
    EXPECT_EQ(zip_close(z), 0);
    return path;
}

// Replaces the file's contents. Truncate matters because callers reuse one name for contents of
// different lengths, and the QFile destructor closes the file before the caller hands the path to
// the reader.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(HostileSheets, BadRowsAndReferencesAreDamagedFiles)
{
    QTemporaryDir dir;
    // A sheet ends at column XFD (24*676 + 6*26 + 4 = 16384) and row 1048576, so XFE1 and A1048577
    // are each one step outside. The reference with twenty nines does not fit in 64 bits. A cell
    // without a reference takes the column after the previous cell, which is how the case starting
    // at XFD1 runs off the sheet.
    const char *cases[] = {
        R"(<row r="0"><c><v>1</v></c></row>)",  // row 0, cell without a reference
        R"(<row r="-3"><c><v>1</v></c></row>)", // a negative row
        R"(<row r="x"><c><v>1</v></c></row>)",  // no number
        R"(<c><v>1</v></c>)",                   // a cell before any row
        R"(<row r="1"><c r="AAAAAAAA1"><v>1</v></c></row>)",
        R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)",
        R"(<row r="1"><c r="A1048577"><v>1</v></c></row>)",
        R"(<row r="1"><c r="A99999999999999999999"><v>1</v></c></row>)",
        R"(<row r="1"><c r="XFD1"><v>1</v></c><c><v>2</v></c></row>)", // the next cell is past XFD
        R"(<row r="1048577"><c><v>1</v></c></row>)",
    };
    int i = 0;
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        // A new name per case, f1.xlsx, f2.xlsx and so on, ties the path in the message to the
        // file just read.
        const QString path = writeXlsx(dir, QStringLiteral("f%1.xlsx").arg(++i), c);
        SheetBlock b;
        QString err;
        EXPECT_FALSE(readXlsx(path, b, &err));
        EXPECT_TRUE(err.contains(QStringLiteral("danneggiato")) && err.contains(path)) << err.toStdString();
        // A refused file leaves no partial cells, even when, as with XFD1, a good cell came before
        // the bad one.
        EXPECT_EQ(b.rows, 0);
        EXPECT_TRUE(b.cells.empty());
    }
}

// Cells out of order across many thousands (the reader keeps them in
// pieces), a position given twice (the last wins), shared strings; and a
// part whose bytes are spoilt is a damaged file, though it is read piece by
// piece.
TEST(HostileSheets, CellsInAnyOrderAndSpoiltParts)
{
    QTemporaryDir dir;
    std::string rows;
    const int n = 70000;
    // The rows run downwards from 70000 and B comes before A, so the cells arrive in exactly the
    // reverse of the expected order. Column A holds a shared string index, r % 2: odd rows take
    // string 1 and even rows string 0.
    for (int r = n; r >= 1; --r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) + "\"><v>" + std::to_string(r) +
                "</v></c><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" + std::to_string(r % 2) + "</v></c></row>";
    // Row 5 appears a second time with only B5. The new value replaces the earlier 5, and the cell
    // count stays at 2 * n = 140000.
    rows += R"(<row r="5"><c r="B5"><v>-5</v></c></row>)";
    // The second string is split into two runs, "dis" and "pari", which the reader has to join
    // into "dispari".
    const std::string sst = "<si><t>ZZZZZZ pari</t></si><si><r><t>dis</t></r><r><t>pari</t></r></si>";
    // Stored without compression, so that the text ZZZZZZ can be found in the file's bytes further
    // down.
    const QString path = writeXlsx(dir, QStringLiteral("rovescio.xlsx"), rows, sst, true);
    SheetBlock b;
    QString err;
    ASSERT_TRUE(readXlsx(path, b, &err)) << err.toStdString();
    EXPECT_EQ(b.rows, n);
    EXPECT_EQ(b.cols, 2);
    ASSERT_EQ(b.cells.size(), size_t(2 * n));
    // Cells are ordered by row, then by column, whatever their order in the file.
    EXPECT_TRUE(
        std::is_sorted(b.cells.begin(), b.cells.end(), [](const SheetBlock::Cell &x, const SheetBlock::Cell &y) {
            return x.row < y.row || (x.row == y.row && x.col < y.col);
        }));
    EXPECT_EQ(b.at(1, 1).asText(), QStringLiteral("dispari"));
    EXPECT_EQ(b.at(2, 1).asText(), QStringLiteral("ZZZZZZ pari"));
    EXPECT_DOUBLE_EQ(b.at(4, 2).asNumber(), 4);
    EXPECT_DOUBLE_EQ(b.at(5, 2).asNumber(), -5);
    EXPECT_DOUBLE_EQ(b.at(n, 2).asNumber(), n);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf("ZZZZZZ");
    // indexOf gives -1 when the text is not found, so this also guards the write at bytes[at].
    ASSERT_GT(at, 0);
    // One letter changes into another: the XML stays well formed and the sizes stay equal, so it
    // is the entry's CRC-32 in the ZIP that no longer matches.
    bytes[at] = 'Y';
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_FALSE(readXlsx(path, b, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("danneggiato")) && err.contains(path)) << err.toStdString();
    // The block was full from the first read; a failed read must empty it rather than leave the
    // old cells.
    EXPECT_TRUE(b.cells.empty());
}

TEST(HostileSheets, FarCellsCostNoMemory)
{
    QTemporaryDir dir;
    // A1 and the last cell of a sheet: a dense block would be 17 billion cells.
    const QString path =
        writeXlsx(dir, QStringLiteral("lontano.xlsx"),
                  R"(<row r="1"><c r="A1"><v>1</v></c></row>)"
                  R"(<row r="1048576"><c r="XFC1048576" t="inlineStr"><is><t>x</t></is></c><c><v>2</v></c></row>)");
    SheetBlock b;
    QString err;
    ASSERT_TRUE(readXlsx(path, b, &err)) << err.toStdString();
    // The row and column counts reach the farthest cell although only three cells are stored. XFC
    // is column 16383, and the cell after it has no reference, so it lands in 16384, the last
    // column.
    EXPECT_EQ(b.rows, 1048576);
    EXPECT_EQ(b.cols, 16384);
    EXPECT_EQ(b.cells.size(), 3u);
    EXPECT_DOUBLE_EQ(b.at(1, 1).asNumber(), 1);
    EXPECT_EQ(b.at(1048576, 16383).asText(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(b.at(1048576, 16384).asNumber(), 2);
    // A position without a cell reads as Empty, and so do row 0 and negative positions; callers
    // need no range check of their own.
    EXPECT_EQ(b.at(2, 2).type, Value::Empty);
    EXPECT_EQ(b.at(0, 1).type, Value::Empty);
    EXPECT_EQ(b.at(-1, -1).type, Value::Empty);

    // CSV: a far field after many separators and lines, in the sheet's last column.
    const QString csv = QString(20000, QLatin1Char('\n')) + QString(16383, QLatin1Char(';')) + QStringLiteral("ultimo");
    parseCsv(csv, b);
    EXPECT_EQ(b.rows, 20001);
    EXPECT_EQ(b.cols, 16384);
    EXPECT_EQ(b.cells.size(), 1u);
    EXPECT_EQ(b.at(20001, 16384).asText(), QStringLiteral("ultimo"));
}

// A CSV line of two million columns (4 MB): blank fields are no cells, and
// nothing past column XFD (the last the import's column letters name) or
// past the sheet's last row is kept.
TEST(HostileSheets, CsvKeepsOnlyWhatASheetHolds)
{
    // A CSV text with the size and cell count expected after parsing; what names the case in a
    // failure.
    struct Case
    {
        const char *what;
        QString text;
        int rows, cols;
        size_t cells;
    };
    // Rows and columns are counted from the cells kept. In "empty columns" the x sits in column
    // 2000001, is dropped, and so the size stays 0 by 0. In "quoted blanks" the first line gives
    // no cells, as quoting does not make a blank count, but the second line is still row 2, hence
    // 2 rows, 2 columns and 2 cells.
    const Case cases[] = {
        {"blank columns", QStringLiteral(" ;").repeated(2000000), 0, 0, 0},
        {"empty columns", QString(2000000, QLatin1Char(';')) + QStringLiteral("x"), 0, 0, 0},
        {"full columns", QStringLiteral("x;").repeated(2000000), 1, 16384, 16384},
        {"quoted blanks", QStringLiteral("\" \";").repeated(1000000) + QStringLiteral("\nA;B"), 2, 2, 2},
        {"rows past the last", QStringLiteral("1\n").repeated(kMaxSheetRows + 5), kMaxSheetRows, 1,
         size_t(kMaxSheetRows)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SheetBlock b;
        parseCsv(c.text, b);
        EXPECT_EQ(b.rows, c.rows);
        EXPECT_EQ(b.cols, c.cols);
        EXPECT_EQ(b.cells.size(), c.cells);
        // Capacity must equal size, so a parse that grew its vector in steps has to give the
        // surplus back.
        EXPECT_EQ(b.cells.capacity(), b.cells.size()) << "the block holds no spare room";
    }
    SheetBlock b;
    // The first line runs 3616 fields past column XFD. Were the column count not reset at the line
    // break, the y would be dropped too instead of landing in C2.
    parseCsv(QStringLiteral("x;").repeated(20000) + QStringLiteral("\n;;y"), b);
    EXPECT_EQ(b.at(1, 16384).asText(), QStringLiteral("x"));
    EXPECT_EQ(b.at(1, 16385).type, Value::Empty);
    EXPECT_EQ(b.at(2, 3).asText(), QStringLiteral("y")) << "the next line starts at column A again";
}

TEST(HostileSheets, ColumnLetters)
{
    // Letters count in base 26 without a zero: AA is 26 + 1 = 27. The result 0 means "no such
    // column" and covers empty text, digits, accented letters and anything past XFD. The long run
    // of Z would overflow even 64 bits, so the limit has to apply while the letters are being
    // added up.
    const std::pair<const char *, int> cases[] = {
        {"A", 1},  {"z", 26}, {"AA", 27},     {"XFD", 16384},          {"XFE", 0}, {"AAAA", 0}, {"", 0},
        {"A1", 0}, {"À", 0},  {"AAAAAAA", 0}, {"ZZZZZZZZZZZZZZZZ", 0},
    };
    for (const auto &[letters, n] : cases)
        EXPECT_EQ(columnNumber(QString::fromUtf8(letters)), n) << letters;
}

TEST(HostileSheets, XlsFilesAreCheckedBeforeTheLibrarySeesThem)
{
    QTemporaryDir dir;
    // A sound file written by us reads, also after the checks.
    Workbook wb;
    // setRow writes its values side by side from the given cell, so the text goes to A1 and 12.5
    // to B1.
    wb.addSheet(QStringLiteral("Lista")).setRow(1, 1, {QStringLiteral("Codice"), 12.5});
    const QString good = dir.filePath(QStringLiteral("buono.xls"));
    ASSERT_TRUE(wb.saveXls(good));
    SheetBlock b;
    QString err;
    ASSERT_TRUE(readXls(good, b, &err)) << err.toStdString();
    EXPECT_EQ(b.at(1, 1).asText(), QStringLiteral("Codice"));
    EXPECT_DOUBLE_EQ(b.at(1, 2).asNumber(), 12.5);
    EXPECT_EQ(b.sheetName, QStringLiteral("Lista"));

    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sound = f.readAll();
    // Overwrites as many bytes as it is given, so the length and the position of everything else
    // stay as in the sound file. Each case then differs from a readable file in one place.
    auto patched = [&](int at, QByteArray bytes) {
        QByteArray x = sound;
        x.replace(at, bytes.size(), bytes);
        return x;
    };
    // The numbers are little-endian: 80 96 98 00 is 0x989680, that is 10000000, and 14 00 is 20,
    // the exponent in the label. The explicit lengths are needed because several literals contain
    // NUL bytes.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"a few bytes", QByteArray("\xD0\xCF\x11\xE0", 4)},
        {"no signature", patched(0, QByteArray(8, 'x'))},
        {"wrong byte order", patched(28, QByteArray("\xFF\xFF", 2))},
        {"sector size 2^20", patched(30, QByteArray("\x14\x00", 2))},
        {"directory past the end", patched(48, QByteArray("\xFF\xFF\xFF\x00", 4))},
        {"FAT sector past the end", patched(76, QByteArray("\x00\x00\x10\x00", 4))},
        {"10 million FAT sectors", patched(44, QByteArray("\x80\x96\x98\x00", 4))},
        {"cut in half", sound.left(sound.size() / 2)},
        {"an .xlsx named .xls", QByteArray("PK\x03\x04", 4) + QByteArray(2000, '\0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("rotto.xls"));
        writeBytes(path, c.bytes);
        SheetBlock r;
        QString e;
        // Reading may succeed or fail here. What counts is that the call returns and that a
        // failure names the file.
        if (!readXls(path, r, &e)) {
            EXPECT_TRUE(e.contains(path)) << e.toStdString();
        }
    }
    // The header checks alone refuse these.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 8}) {
        // The numbers are positions in cases, so adding or moving a case means changing this list.
        // Position 7, the file cut in half, is left out: its header is untouched.
        SCOPED_TRACE(cases[k].what);
        const QString path = dir.filePath(QStringLiteral("rifiutato.xls"));
        writeBytes(path, cases[k].bytes);
        SheetBlock r;
        QString e;
        EXPECT_FALSE(readXls(path, r, &e));
        // This text is required of the header refusals only; the loop above asks for no more than
        // the path.
        EXPECT_TRUE(e.contains(QStringLiteral("Excel 97-2003"))) << e.toStdString();
    }
}
