// Filling a template workbook: what we patch is read back by openpyxl, and
// the template's styles, merges and other sheets survive.

#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/template_book.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using vorn::xlsx::TemplateBook;

namespace {

// Runs a Python snippet whose sys.argv[1] is the first of args. It returns the trimmed output, or
// "ERROR: " with the error stream when Python does not finish within 60 seconds or exits with a
// non-zero code. A snippet that prints nothing therefore gives an empty string exactly when it
// worked, which is what the comparisons with QString() rely on.
QString python(const QString &code, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A template like an installation's: a styled header, a merged title, a
// total formula under the rows, a print title, a second sheet pointing at
// the first.
const char *kMakeTemplate = R"(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'LISTINO'
ws['A1'] = 'Listino prezzi'
ws.merge_cells('A1:C1')
ws['A1'].font = Font(bold=True, size=14)
ws['A2'] = 'Codice'; ws['B2'] = 'Prezzo'; ws['C2'] = 'Qta'
for c in ('A3', 'B3', 'C3'):
    ws[c].fill = PatternFill('solid', fgColor='FFFF00')
ws['A4'] = 'Totale'
ws['B4'] = '=SUM(B3:B3)'
ws['A5'] = 'Nota "B3"'
ws.merge_cells('A5:C5')
ws.print_title_rows = '1:2'
other = wb.create_sheet('Riepilogo')
other['A1'] = '=LISTINO!B4*2'
other['A2'] = '=LISTINO!A1:B9'
wb.save(sys.argv[1])
)";

// Gives each test its own directory with a newly made template, so a test may change the template
// file without touching the others. The path in out names a file that does not exist until a test
// saves it.
class TemplateBookTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString tpl, out;
    void SetUp() override
    {
        tpl = dir.filePath(QStringLiteral("modello.xlsx"));
        out = dir.filePath(QStringLiteral("risultato.xlsx"));
        ASSERT_EQ(python(QString::fromUtf8(kMakeTemplate), {tpl}), QString());
    }
};

} // namespace

TEST_F(TemplateBookTest, InsertRowsAndFillKeepsTemplate)
{
    TemplateBook b;
    QString err;
    ASSERT_TRUE(b.open(tpl, &err)) << err.toStdString();
    // Sheet names match whatever their case, so "listino" finds LISTINO at index 0; an unknown
    // name gives -1.
    const int s = b.sheet(QStringLiteral("listino"));
    ASSERT_EQ(s, 0);
    EXPECT_EQ(b.sheet(QStringLiteral("Manca")), -1);

    // Three article rows in place of the one styled row of the template.
    ASSERT_TRUE(b.insertRows(s, 4, 2));
    // After inserting two rows before row 4, rows 3 to 5 are free for articles and the total has
    // moved from row 4 to row 6. The accented letter checks the encoding, and the space before
    // C003 must survive, though XML readers may drop it unless it is marked as preserved.
    const struct
    {
        const char *code;
        double price;
    } rows[] = {{"A001", 1.5}, {"B002 è", 2.25}, {" C003", 10}};
    // i runs from 0 to 2 over rows 3 to 5; for i = 1 the formula is "=B4*2".
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(b.setText(s, 3 + i, 1, QString::fromUtf8(rows[i].code)));
        ASSERT_TRUE(b.setNumber(s, 3 + i, 2, rows[i].price));
        ASSERT_TRUE(b.setFormula(s, 3 + i, 3, QStringLiteral("=B%1*2").arg(3 + i)));
    }
    // Row 6 is the total row under its new number: calls after an insertion use the shifted
    // positions.
    ASSERT_TRUE(b.setRowHeight(s, 6, 30));
    ASSERT_TRUE(b.saveAs(out, &err)) << err.toStdString();

    const QString dump = python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['LISTINO']
for r in range(1, 8):
    print(r, '|'.join(repr(ws.cell(r, c).value) for c in range(1, 4)))
print('fill', ws['A5'].fill.fgColor.rgb, ws['C4'].fill.fgColor.rgb)
print('bold', ws['A1'].font.b)
print('merged', sorted(str(m) for m in ws.merged_cells.ranges))
print('height', ws.row_dimensions[6].height)
print('titles', ws.print_title_rows)
o = wb['Riepilogo']
print('other', o['A1'].value, o['A2'].value)
)"),
                                {out});
    // What lay at or below row 4 moves by two, also in the other sheet: LISTINO!B4 becomes B6,
    // A1:B9 grows to A1:B11 and the merge A5:C5 becomes A7:C7. The print titles 1:2 lie above and
    // stay, and the quoted "B3" in the note is text, not a reference. The fills of A5 and C4 show
    // that the inserted rows took the style of row 3.
    EXPECT_EQ(dump.toStdString(), std::string("1 'Listino prezzi'|None|None\n"
                                              "2 'Codice'|'Prezzo'|'Qta'\n"
                                              "3 'A001'|1.5|'=B3*2'\n"
                                              "4 'B002 è'|2.25|'=B4*2'\n"
                                              "5 ' C003'|10|'=B5*2'\n"
                                              "6 'Totale'|'=SUM(B3:B3)'|None\n" // a range above the new rows stays
                                              "7 'Nota \"B3\"'|None|None\n"
                                              "fill 00FFFF00 00FFFF00\n"
                                              "bold True\n"
                                              "merged ['A1:C1', 'A7:C7']\n"
                                              "height 30.0\n"
                                              "titles 1:2\n"
                                              "other =LISTINO!B6*2 =LISTINO!A1:B11"));

    // The template itself is untouched.
    EXPECT_EQ(python(QStringLiteral(
                         "import sys, openpyxl; print(openpyxl.load_workbook(sys.argv[1])['LISTINO']['B4'].value)"),
                     {tpl}),
              QStringLiteral("=SUM(B3:B3)"));
}

TEST_F(TemplateBookTest, OverwritesValuesKeepingStyle)
{
    TemplateBook b;
    ASSERT_TRUE(b.open(tpl));
    ASSERT_TRUE(b.setNumber(0, 2, 1, 7));                       // text cell becomes a number
    // The characters & and < have to be escaped in the XML; read back, the text must be the same
    // again.
    ASSERT_TRUE(b.setText(0, 4, 2, QStringLiteral("x & <y>"))); // formula becomes text
    ASSERT_TRUE(b.setText(0, 3, 3, QStringLiteral("nuova")));
    // Column 30 is AD (26 + 4). Neither row 20 nor that column exists in the template, so both
    // have to be created.
    ASSERT_TRUE(b.setNumber(0, 20, 30, -0.1)); // beyond the used range
    // Clearing removes the value but keeps the style: A1 reads back as None and is still bold.
    ASSERT_TRUE(b.clearCell(0, 1, 1));
    // Clearing a cell that does not exist counts as success.
    ASSERT_TRUE(b.clearCell(0, 50, 1)); // nothing there
    // Rows count from 1 and the book has two sheets, so row 0 and sheet 5 are refused. A refused
    // call does not spoil the book, which is saved right after.
    EXPECT_FALSE(b.setNumber(0, 0, 1, 1));
    EXPECT_FALSE(b.setNumber(5, 1, 1, 1));
    ASSERT_TRUE(b.saveAs(out));
    EXPECT_EQ(python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['LISTINO']
print(ws['A2'].value, ws['B4'].value, ws['C3'].value, ws['C3'].fill.fgColor.rgb, ws['AD20'].value, ws['A1'].value, ws['A1'].font.b)
)"),
                     {out}),
              QStringLiteral("7 x & <y> nuova 00FFFF00 -0.1 None True"));
}

TEST_F(TemplateBookTest, BadFilesGiveMessagesNamingThem)
{
    TemplateBook b;
    QString err;
    const QString missing = dir.filePath(QStringLiteral("manca.xlsx"));
    EXPECT_FALSE(b.open(missing, &err));
    EXPECT_TRUE(err.contains(missing));

    const QString junk = dir.filePath(QStringLiteral("rotto.xlsx"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non uno zip");
    f.close();
    // Emptied so that the text checked next can only come from this open.
    err.clear();
    EXPECT_FALSE(b.open(junk, &err));
    EXPECT_TRUE(err.contains(junk));

    // A ZIP that is not a workbook.
    const QString zip = dir.filePath(QStringLiteral("altro.xlsx"));
    // This file is a valid archive, so opening the ZIP succeeds and the missing workbook parts
    // have to be noticed afterwards.
    ASSERT_EQ(
        python(QStringLiteral("import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w').writestr('a.txt', 'x')"), {zip}),
        QString());
    err.clear();
    EXPECT_FALSE(b.open(zip, &err));
    EXPECT_TRUE(err.contains(zip));
    // After a failed open there is nothing to save: saveAs reports failure and creates no file.
    EXPECT_FALSE(b.saveAs(out, &err));
    EXPECT_FALSE(QFile::exists(out));
}

// A template saved by Excel carries xl/calcChain.xml: once rows move it
// points at the wrong cells, so the result must not keep it.
TEST_F(TemplateBookTest, InsertedRowsDropTheCalculationChain)
{
    // Adds the chain with its content type and its relationship, the three places checked after
    // saving. The entries are all read before the same path is opened for writing, because mode
    // 'w' empties the file.
    ASSERT_EQ(python(QStringLiteral(R"(
import sys, zipfile
src = sys.argv[1]
with zipfile.ZipFile(src) as z:
    items = [(i, z.read(i.filename)) for i in z.infolist()]
with zipfile.ZipFile(src, 'w', zipfile.ZIP_DEFLATED) as z:
    for info, data in items:
        if info.filename == '[Content_Types].xml':
            data = data.replace(b'</Types>', b'<Override PartName="/xl/calcChain.xml" ContentType='
                b'"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>')
        if info.filename == 'xl/_rels/workbook.xml.rels':
            data = data.replace(b'</Relationships>', b'<Relationship Id="rId99" Type="http://schemas.'
                b'openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>'
                b'</Relationships>')
        z.writestr(info, data)
    z.writestr('xl/calcChain.xml', '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        '<c r="B4" i="1"/><c r="A1" i="2"/></calcChain>')
)"),
                     {tpl}),
              QString());

    TemplateBook b;
    QString err;
    ASSERT_TRUE(b.open(tpl, &err)) << err.toStdString();
    // Here the rows go in before row 3, so the styled row itself moves to row 5. The total lands
    // in row 6 and its formula follows, from SUM(B3:B3) to SUM(B5:B5). In the test that inserts
    // before row 4 the same range stays as it was.
    ASSERT_TRUE(b.insertRows(0, 3, 2));
    ASSERT_TRUE(b.setNumber(0, 3, 2, 4));
    ASSERT_TRUE(b.saveAs(out, &err)) << err.toStdString();

    const QString parts = python(QStringLiteral(R"(
import sys, zipfile, re
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    print('chain', 'xl/calcChain.xml' in names)
    print('types', b'calcChain' in z.read('[Content_Types].xml'))
    print('rels', b'calcChain' in z.read('xl/_rels/workbook.xml.rels'))
    print('full', re.search(rb'<calcPr[^>]*fullCalcOnLoad="1"', z.read('xl/workbook.xml')) is not None)
    print('test', z.testzip())
import openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['LISTINO']
print(ws['B3'].value, ws['B6'].value)
)"),
                                 {out});
    // A content type or relationship left behind would point at a part that is gone.
    // fullCalcOnLoad makes the spreadsheet program recompute when it opens the file, and testzip
    // returns None when no entry has a wrong checksum.
    EXPECT_EQ(parts.toStdString(), std::string("chain False\ntypes False\nrels False\nfull True\ntest None\n"
                                               "4 =SUM(B5:B5)"));
    // The result must also open in our own reader, not only in openpyxl.
    vorn::xlsx::SheetBlock block;
    ASSERT_TRUE(vorn::xlsx::readXlsx(out, block, &err)) << err.toStdString();
    EXPECT_EQ(block.at(3, 2).number, 4);
    EXPECT_EQ(block.at(6, 1).text, QStringLiteral("Totale"));
    EXPECT_EQ(block.at(6, 2).type, vorn::xlsx::Value::Empty) << "a formula not yet computed reads as empty";

    // The template keeps its chain.
    EXPECT_EQ(python(QStringLiteral("import sys, zipfile; print('xl/calcChain.xml' in "
                                    "zipfile.ZipFile(sys.argv[1]).namelist())"),
                     {tpl}),
              QStringLiteral("True"));
}

// Rows fitted to their text. The template's default row is 15 points for
// its 11-point font; column B is 5 digits wide, C 8.
TEST(TemplateBookFit, RowsTakeTheirTallestFontTimesTheirWrappedLines)
{
    QTemporaryDir dir;
    const QString tpl = dir.filePath(QStringLiteral("fit.xlsx")), out = dir.filePath(QStringLiteral("out.xlsx"));
    // The raw string passes the backslash in 'a\nb' on to Python, which turns it into a line break
    // inside the cell.
    ASSERT_EQ(python(QStringLiteral(R"(
import sys, openpyxl
from openpyxl.styles import Font, Alignment
wb = openpyxl.Workbook(); ws = wb.active
ws.column_dimensions['B'].width = 5; ws.column_dimensions['C'].width = 8
wrap = Alignment(wrap_text=True)
ws['A1'] = 'x'; ws['A1'].font = Font(size=22)       # 15 * 22 / 11 = 30
ws['B2'] = 'uno due tre'; ws['B2'].alignment = wrap  # shared string: uno / due / tre
ws['B3'] = 'uno due tre'                            # not wrapped: one line
ws['B4'] = 'abcdefghijkl'; ws['B4'].alignment = wrap # broken inside: 5 + 5 + 2
ws['B5'] = 'uno due tre'; ws['B5'].alignment = wrap
ws.merge_cells('B5:C5')                             # 13 digits: "uno due tre" fits
ws['B6'] = 'uno due tre quattro'; ws['B6'].alignment = wrap
ws.merge_cells('B6:B7')                             # over two rows: left out
ws['A8'] = 'piccolo'; ws['A8'].font = Font(size=8)  # 15 * 8 / 11 = 10.9 -> 11.25
ws['B9'] = 'a\nb'; ws['B9'].alignment = wrap        # two paragraphs
ws['A10'] = 'nascosta'; ws.row_dimensions[10].hidden = True; ws.row_dimensions[10].height = 40
ws.row_dimensions[11].height = 50; ws['A11'] = 'alta'
wb.save(sys.argv[1])
)"),
                     {tpl}),
              QString());
    // The && chain stops at the first step that fails, so nothing is saved from a book that was
    // not opened or fitted.
    TemplateBook b;
    ASSERT_TRUE(b.open(tpl) && b.autoFitRows(0) && b.saveAs(out));
    // One height for each of rows 1 to 11. Three lines give 3 * 15 = 45, whether broken at spaces
    // (row 2) or inside a word (row 4), and the two paragraphs of row 9 give 30. Rows 6 and 7 stay
    // at one line because their merged cell is left out. Hidden row 10 keeps its 40, while the 50
    // set on visible row 11 is replaced by 15.
    EXPECT_EQ(python(QStringLiteral("import sys, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                    "print(' '.join(str(ws.row_dimensions[r].height) for r in range(1, 12)))\n"),
                     {out}),
              QStringLiteral("30.0 45.0 15.0 45.0 15.0 15.0 15.0 11.25 30.0 40.0 15.0"));
    // The book has a single sheet, so index 3 is refused.
    EXPECT_FALSE(b.autoFitRows(3));
}
