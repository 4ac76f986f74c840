// Workbook model, writers and readers: what we write is read back by our
// readers and by independent ones (openpyxl for .xlsx, xlrd for .xls).

#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariant>

using namespace vorn::xlsx;

namespace {

// Runs a Debian Python snippet; its stdout, or "ERROR: ..." on failure.
QString pythonWorkbook(const QString &code, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    // A timeout and a non-zero exit code are treated alike; the 60 seconds keep a stuck
    // interpreter from blocking the tests.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Fills the book that several tests share, so changing a cell here changes their expected values.
// Column B holds 1234.5 and 2, with a sum in B4 (1236.5) and a product in B5 (2469).
void sampleBook(Workbook &wb)
{
    Sheet &sh = wb.addSheet(QStringLiteral("Lista"));
    sh.setText(1, 1, QStringLiteral("Codice"));
    sh.setText(1, 2, QStringLiteral("Quantità"));
    sh.setText(1, 3, QStringLiteral("Data"));
    // The text looks like a number but must stay text with its zeros; the readers are later asked
    // for exactly "00123".
    sh.setValue(2, 1, QStringLiteral("00123"));
    sh.setNumber(2, 2, 1234.5);
    sh.setDate(2, 3, QDate(2024, 3, 7));
    sh.setValue(3, 1, QStringLiteral("B2"));
    sh.setValue(3, 2, 2);
    sh.setFormula(4, 2, QStringLiteral("=SUM(B2:B3)"));
    sh.setFormula(5, 2, QStringLiteral("=B2*B3"));
    sh.columnStyle(1, 1, [](Style &s) { s.numFormat = QStringLiteral("@"); });
    // The range is given as first row, first column, last row, last column, here B2:B5. The format
    // is typed the Italian way and converted before it is stored.
    sh.style(2, 2, 5, 2, [](Style &s) { s.numFormat = italianFormat(QStringLiteral("#.##0,00;-#.##0,00;#")); });
    sh.style(1, 1, 1, 3, [](Style &s) {
        s.bold = true;
        // Colour 19 is 0xFFFFCC; the file tests find it again as FFFFFFCC and as (255, 255, 204).
        s.fill = paletteColor(19);
        s.border = true;
    });
    // The merge covers A6:C6 and its text goes into the top left cell. This makes row 6 the last
    // one of the sheet.
    sh.merge(6, 1, 6, 3);
    sh.setRichText(6, 1, {{QStringLiteral("Zona : "), false}, {QStringLiteral("NORD"), true}});
    sh.setColumnHidden(3, false);
    sh.setColumnWidth(1, 1, 20);
    sh.setRowHeight(1, 30);
    // An empty sheet, so that the readers' lists of names have a second entry to show.
    wb.addSheet(QStringLiteral("Vuoto"));
}

} // namespace

TEST(WorkbookModel, FormatsPaletteAndDates)
{
    // The Italian form swaps the roles of dot and comma and uses G and A for day and year. Quoted
    // text passes through unchanged, so the dot in "Tot. " does not become a comma.
    struct Case
    {
        const char *italian, *file;
    } cases[] = {{"#.##0,00;-#.##0,00;#", "#,##0.00;-#,##0.00;#"},
                 {"GG/MM/AAAA", "dd/mm/yyyy"},
                 {"\"Tot. \"#.##0", "\"Tot. \"#,##0"},
                 {"@", "@"}};
    for (const Case &c : cases)
        EXPECT_EQ(italianFormat(QString::fromUtf8(c.italian)), QString::fromUtf8(c.file)) << c.italian;
    EXPECT_EQ(paletteColor(19), 0xFFFFCC);
    EXPECT_EQ(paletteColor(35), 0xCCFFCC);
    EXPECT_EQ(paletteColor(40), 0xFFCC99);
    // Index 0 is no palette colour and gives -1, which cannot be mistaken for black, 0x000000.
    EXPECT_EQ(paletteColor(0), -1);
    // The serial count includes 29 February 1900, a day that never existed, so 1 March 1900 is 61
    // and not 60.
    EXPECT_EQ(dateSerial(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(serialDate(45358), QDate(2024, 3, 7));
    EXPECT_TRUE(isDateFormat(QStringLiteral("dd/mm/yyyy")));
    // A d inside quotes is literal text and does not make the format a date format.
    EXPECT_FALSE(isDateFormat(QStringLiteral("\"d\"#,##0")));
}

TEST(WorkbookModel, StylesInternedAndFormulasCached)
{
    Workbook wb;
    sampleBook(wb);
    // The sheet is named "Lista"; the lookup ignores case.
    Sheet &sh = *wb.sheet(QStringLiteral("lista"));
    // Cells with equal styles share one entry, so comparing the style numbers is enough.
    EXPECT_EQ(sh.cell(2, 2)->style, sh.cell(3, 2)->style);
    const size_t before = wb.styles().size();
    // This is the format B2:B3 already has, in its converted form, so the number of styles must
    // not grow.
    sh.style(2, 2, 3, 2, [](Style &s) { s.numFormat = QStringLiteral("#,##0.00;-#,##0.00;#"); });
    EXPECT_EQ(wb.styles().size(), before);
    // Stores each result in the number of its formula cell: 1234.5 + 2 = 1236.5 and 1234.5 * 2 =
    // 2469.
    wb.computeFormulas();
    EXPECT_DOUBLE_EQ(sh.cell(4, 2)->number, 1236.5);
    EXPECT_DOUBLE_EQ(sh.cell(5, 2)->number, 2469);
    // Two rows go in before row 2: "00123" moves from row 2 to row 4, and the merge from row 6 to
    // row 8.
    sh.insertRows(2, 2);
    EXPECT_EQ(sh.cell(4, 1)->text, QStringLiteral("00123"));
    EXPECT_EQ(sh.merges().back().row1, 8);
}

TEST(WorkbookModel, CopiesOfATemplateSheetInOrder)
{
    Workbook wb;
    Sheet &modello = wb.addSheet(QStringLiteral("Inizio1"));
    modello.setText(1, 1, QStringLiteral("Titolo"));
    modello.setColumnWidth(1, 1, 30);
    modello.pageSetup().repeatFirstRow = 1;
    // copySheetToEnd returns the new sheet, so the number goes into the copy and not into sheet 0.
    wb.copySheetToEnd(0, QStringLiteral("Pagina 1")).setNumber(2, 1, 1);
    wb.copySheetToEnd(0, QStringLiteral("Pagina 2")).setNumber(2, 1, 2);
    wb.copySheet(0, QStringLiteral("Dopo")); // right after its source
    ASSERT_EQ(wb.sheetCount(), 4);
    // The last copy made comes second, because copySheet inserts next to its source and pushes the
    // two pages back by one.
    EXPECT_EQ(wb.sheet(1).name(), QStringLiteral("Dopo"));
    EXPECT_EQ(wb.sheet(2).name(), QStringLiteral("Pagina 1"));
    EXPECT_EQ(wb.sheet(3).name(), QStringLiteral("Pagina 2"));
    const Sheet &p2 = wb.sheet(3);
    // A copy takes along cells, column widths and page setup, and keeps its own number in A2.
    EXPECT_EQ(p2.cell(1, 1)->text, QStringLiteral("Titolo"));
    EXPECT_EQ(p2.cell(2, 1)->number, 2);
    EXPECT_EQ(p2.columnWidth(1), 30);
    EXPECT_EQ(p2.pageSetup().repeatFirstRow, 1);
    EXPECT_EQ(wb.sheet(0).cell(2, 1), nullptr); // the template keeps its own cells
}

// A rich text keeps runs only where the weight changes: one of a single
// weight, or with empty runs, is a plain cell of that weight, which the
// .xlsx library accepts (it refuses rich texts of one run).
TEST(WorkbookFiles, RichTextsOfOneWeightArePlainCells)
{
    struct Case
    {
        std::vector<RichRun> runs;
        const char *text;
        size_t runsKept; // 0: a plain cell
        bool bold;       // of the plain cell
    } cases[] = {
        {{{QStringLiteral("Zona :"), false}, {QStringLiteral(" NORD"), true}}, "Zona : NORD", 2, false},
        {{{QString(), false}, {QStringLiteral("0 - "), true}}, "0 - ", 0, true},
        {{{QStringLiteral("Commessa :"), false}, {QString(), true}}, "Commessa :", 0, false},
        {{{QStringLiteral("100 "), true}, {QStringLiteral("- NORD"), true}}, "100 - NORD", 0, true},
        {{{QStringLiteral("a"), false}, {QString(), true}, {QStringLiteral("b"), false}}, "ab", 0, false},
        {{{QString(), false}, {QString(), true}}, "", 0, false},
    };
    // One directory serves all cases; each save overwrites the same ricco.xlsx.
    QTemporaryDir dir;
    for (const Case &c : cases) {
        Workbook wb;
        Sheet &sh = wb.addSheet(QStringLiteral("Lista"));
        sh.setRichText(1, 1, c.runs);
        // The cell's text joins the runs, empty ones included. In the case "a", empty bold, "b"
        // the middle run disappears, the other two have the same weight, and a plain "ab" is left.
        const Cell &cell = sh.at(1, 1);
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        // When nothing but empty runs is given, the cell counts as Empty and not as an empty text.
        EXPECT_EQ(cell.type, *c.text ? Cell::Text : Cell::Empty) << c.text;
        EXPECT_EQ(cell.rich ? cell.rich->size() : 0u, c.runsKept) << c.text;
        // With two runs the weight belongs to the runs, so the cell's own style is checked only
        // for plain cells.
        if (!c.runsKept) {
            EXPECT_EQ(wb.style(cell.style).bold, c.bold) << c.text;
        }
        QString err;
        // Saving is part of the check, since a single run left in a cell would be refused here.
        EXPECT_TRUE(wb.saveXlsx(dir.filePath(QStringLiteral("ricco.xlsx")), &err)) << c.text << err.toStdString();
    }
}

TEST(WorkbookFiles, XlsxReadBackByUsAndOpenpyxl)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.xlsx"));
    Workbook wb;
    sampleBook(wb);
    QString err;
    ASSERT_TRUE(wb.saveXlsx(path, &err)) << err.toStdString();

    SheetBlock b;
    ASSERT_TRUE(readXlsx(path, b, &err)) << err.toStdString();
    EXPECT_EQ(b.sheetNames, QStringList({QStringLiteral("Lista"), QStringLiteral("Vuoto")}));
    EXPECT_EQ(b.rows, 6);
    EXPECT_EQ(b.at(1, 2).asText(), QStringLiteral("Quantità"));
    EXPECT_EQ(b.at(2, 1).type, Value::Text);
    EXPECT_EQ(b.at(2, 1).asText(), QStringLiteral("00123"));
    // asText writes a decimal comma and ignores the cell's number format, which would show
    // 1.234,50.
    EXPECT_EQ(b.at(2, 2).asText(), QStringLiteral("1234,5"));
    // A date is stored in the sheet as a serial number and is recognised by its format. Its text
    // uses dots, although the format in the file has slashes.
    EXPECT_EQ(b.at(2, 3).type, Value::Date);
    EXPECT_EQ(b.at(2, 3).asText(), QStringLiteral("07.03.2024"));
    // computeFormulas is not called in this test, so the result must have been worked out on
    // saving.
    EXPECT_DOUBLE_EQ(b.at(4, 2).asNumber(), 1236.5);
    EXPECT_EQ(b.at(6, 1).asText(), QStringLiteral("Zona : NORD"));
    EXPECT_EQ(b.at(99, 99).type, Value::Empty);

    // The file is loaded twice because openpyxl gives either the formulas or, with data_only, the
    // results stored beside them.
    const QString out = pythonWorkbook(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['Lista']
print(ws['A2'].value, ws['B2'].value, ws['B2'].number_format, ws['C2'].value.date(), ws['C2'].number_format)
print(ws['B4'].value, ws['A1'].font.b, ws['A1'].fill.fgColor.rgb, ws.merged_cells.ranges[0].coord)
print(ws.row_dimensions[1].height, ws.column_dimensions['A'].width)
wv = openpyxl.load_workbook(sys.argv[1], data_only=True)['Lista']
print(wv['B4'].value, wv['B5'].value)
)"),
                                       {path});
    // The width of 20 characters is stored with the cell padding added: (20 * 7 + 5) / 7, cut to a
    // multiple of 1/256, is 20.7109375. The colour has FF for opaque in front of FFFFCC.
    EXPECT_EQ(out, QStringLiteral("00123 1234.5 #,##0.00;-#,##0.00;# 2024-03-07 dd/mm/yyyy\n"
                                  "=SUM(B2:B3) True FFFFFFCC A6:C6\n"
                                  "30.0 20.7109375\n"
                                  "1236.5 2469"))
        << out.toStdString();
}

TEST(WorkbookFiles, XlsReadBackByFreexlAndXlrd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.xls"));
    Workbook wb;
    sampleBook(wb);
    // Enough rows for a file of several sectors.
    Sheet &sh = wb.sheet(0);
    // Rows 10 to 399 go below the sample, so the last row is 399 and the sample cells keep their
    // places.
    for (int r = 10; r < 400; ++r)
        sh.setRow(r, 1, {QStringLiteral("R%1").arg(r), r * 1.5});
    sh.pageSetup().repeatFirstRow = 1;
    sh.pageSetup().repeatLastRow = 2;
    QString err;
    ASSERT_TRUE(wb.save(path, &err)) << err.toStdString();

    SheetBlock b;
    ASSERT_TRUE(readXls(path, b, &err)) << err.toStdString();
    EXPECT_EQ(b.sheetNames, QStringList({QStringLiteral("Lista"), QStringLiteral("Vuoto")}));
    EXPECT_EQ(b.at(1, 2).asText(), QStringLiteral("Quantità"));
    EXPECT_EQ(b.at(2, 1).asText(), QStringLiteral("00123"));
    EXPECT_DOUBLE_EQ(b.at(2, 2).asNumber(), 1234.5);
    EXPECT_EQ(b.at(2, 3).asText(), QStringLiteral("07.03.2024"));
    EXPECT_DOUBLE_EQ(b.at(4, 2).asNumber(), 1236.5); // the cached result
    EXPECT_EQ(b.at(399, 1).asText(), QStringLiteral("R399"));

    // xlrd counts from 0, and the end of a range is exclusive: the merge A6:C6 is (5, 6, 0, 3),
    // and the repeated rows 1-2 are rows 0 to 2 across the 256 columns of an .xls sheet.
    const QString out = pythonWorkbook(QStringLiteral(R"(
import sys, xlrd
bk = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = bk.sheet_by_index(0)
xf = bk.xf_list[sh.cell_xf_index(0, 0)]
print(bk.sheet_names(), sh.nrows, sh.cell_value(1, 1), bk.format_map[bk.xf_list[sh.cell_xf_index(1, 1)].format_key].format_str)
print(bk.font_list[xf.font_index].bold, bk.colour_map[xf.background.pattern_colour_index], sh.merged_cells)
t = [n for n in bk.name_obj_list if n.name == 'Print_Titles']
print(len(t), t[0].scope, t[0].builtin, t[0].result.value[0].coords)
)"),
                                       {path});
    // The heading rows 1-2 repeated on the first sheet's pages.
    EXPECT_EQ(out, QStringLiteral("['Lista', 'Vuoto'] 399 1234.5 #,##0.00;-#,##0.00;#\n"
                                  "1 (255, 255, 204) [(5, 6, 0, 3)]\n"
                                  "1 0 1 (0, 1, 0, 2, 0, 256)"))
        << out.toStdString();
}

TEST(WorkbookFiles, PrintZoomOrFitToPagesInBothFormats)
{
    // Zoom false fits the page to the counts; a zoom prints at that scale
    // and leaves the counts aside.
    struct Case
    {
        // Settings given to the page; a zoom of 0 selects fitting to the page counts.
        int zoom, wide, tall;
        // Expected output of the two scripts. For .xlsx it is the scale and False, or True and the
        // counts; for .xls the flag comes first, then the scale, then the counts if the flag is
        // set.
        const char *xlsx, *xls;
    } cases[] = {
        {100, 0, 0, "100 False", "0 100"},
        {75, 1, 0, "75 False", "0 75"},
        {0, 1, 0, "True 1 0", "1 100 1 0"},
        {0, 2, 3, "True 2 3", "1 100 2 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        QTemporaryDir dir;
        Workbook wb;
        sampleBook(wb);
        PageSetup &p = wb.sheet(0).pageSetup();
        p.zoom = c.zoom;
        p.fitWide = c.wide;
        p.fitTall = c.tall;
        const QString xlsx = dir.filePath(QStringLiteral("zoom.xlsx")), xls = dir.filePath(QStringLiteral("zoom.xls"));
        QString err;
        ASSERT_TRUE(wb.saveXlsx(xlsx, &err)) << err.toStdString();
        ASSERT_TRUE(wb.save(xls, &err)) << err.toStdString();

        // Attributes missing from the file are None in openpyxl. The script puts in the format's
        // defaults, 1 page and 100 per cent, so the output does not depend on whether the writer
        // spells them out.
        const QString outXlsx = pythonWorkbook(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['Lista']
fit = bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage)
ps = ws.page_setup
print(fit, ps.fitToWidth if ps.fitToWidth is not None else 1, ps.fitToHeight if ps.fitToHeight is not None else 1) if fit else print(ps.scale or 100, fit)
)"),
                                               {xlsx});
        EXPECT_EQ(outXlsx, QString::fromLatin1(c.xlsx)) << outXlsx.toStdString();

        // The first sheet's WSBOOL (fit flag) and SETUP (scale, counts).
        const QString outXls = pythonWorkbook(QStringLiteral(R"(
import sys, struct, xlrd
bk = xlrd.open_workbook(sys.argv[1], on_demand=True)
mem, pos = bk.mem, bk._sh_abs_posn[0]
fit, setup = 0, None
while pos + 4 <= len(mem):
    code, n = struct.unpack('<HH', mem[pos:pos + 4])
    data = mem[pos + 4:pos + 4 + n]
    pos += 4 + n
    if code == 0x0081:
        fit = (struct.unpack('<H', data[:2])[0] >> 8) & 1
    elif code == 0x00A1:
        setup = struct.unpack('<HHHHH', data[:10])
    elif code == 0x000A:
        break
print(fit, setup[1], setup[3], setup[4]) if fit else print(fit, setup[1])
)"),
                                              {xls});
        // The script walks the sheet's records, each a 2-byte code and a 2-byte length followed by
        // the data, and stops at code 0x000A, so the second sheet is not read. The fit flag is bit
        // 8 of WSBOOL. With a zoom of 75 and one page wide the flag stays 0: the zoom wins.
        EXPECT_EQ(outXls, QString::fromLatin1(c.xls)) << outXls.toStdString();
    }
}

TEST(WorkbookFiles, BrokenFilesGiveMessages)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("rotto.xlsx"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non è uno zip");
    f.close();
    SheetBlock b;
    QString err;
    EXPECT_FALSE(readSheet(bad, b, &err));
    EXPECT_TRUE(err.contains(bad)) << err.toStdString();
    EXPECT_FALSE(readSheet(dir.filePath(QStringLiteral("manca.xls")), b, &err));
    // A missing file gets its own wording, different from that of a file that cannot be
    // understood.
    EXPECT_TRUE(err.contains(QStringLiteral("non esiste"))) << err.toStdString();

    Workbook wb;
    sampleBook(wb);
    const QString ok = dir.filePath(QStringLiteral("ok.xlsx"));
    ASSERT_TRUE(wb.saveXlsx(ok));
    // The file is sound but has no sheet of the name asked for, and the message has to name that
    // sheet.
    EXPECT_FALSE(readXlsx(ok, b, &err, QStringLiteral("DIFFERENZE")));
    EXPECT_TRUE(err.contains(QStringLiteral("DIFFERENZE")));
    // The directory does not exist, so a failure to write must come back as false with the file's
    // name in the message.
    EXPECT_FALSE(wb.saveXlsx(dir.filePath(QStringLiteral("no/such/dir.xlsx")), &err));
    EXPECT_TRUE(err.contains(QStringLiteral("dir.xlsx"))) << err.toStdString();
}

TEST(WorkbookFiles, CsvSeparatorsQuotesAndTypes)
{
    struct Case
    {
        const char *text;
        int rows, cols;
        // Row and column, both from 1, of the one cell that is checked.
        int r, c;
        const char *asText;
        double asNumber;
        Value::Type type;
    } cases[] = {
        {"cod;qta\n00123;2,5\n", 2, 2, 2, 1, "00123", 123, Value::Number},
        {"cod;qta\n00123;2,5\n", 2, 2, 2, 2, "2,5", 2.5, Value::Number},
        {"a,b\r\n\"x, y\",3\r\n", 2, 2, 2, 1, "x, y", 0, Value::Text},
        {"a\tb\n1\t07/03/2024\n", 2, 2, 2, 2, "07/03/2024", dateSerial(QDate(2024, 3, 7)), Value::Date},
        {"\"he said \"\"hi\"\"\";1.234,50\n", 1, 2, 1, 1, "he said \"hi\"", 0, Value::Text},
        {"\"he said \"\"hi\"\"\";1.234,50\n", 1, 2, 1, 2, "1.234,50", 1234.5, Value::Number},
        {"a;;c\n", 1, 3, 1, 2, "", 0, Value::Empty},
    };
    // The separator follows from the text: semicolon, comma or tab. "00123" is a number worth 123
    // whose text keeps its zeros, "1.234,50" is read with dot for thousands and comma for
    // decimals, and 07/03/2024 is 7 March. A quoted field keeps its separator, a doubled quote
    // stands for one, and the line break at the end adds no row.
    for (const Case &c : cases) {
        SheetBlock b;
        parseCsv(QString::fromUtf8(c.text), b);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(b.rows, c.rows);
        EXPECT_EQ(b.cols, c.cols);
        EXPECT_EQ(b.at(c.r, c.c).asText(), QString::fromUtf8(c.asText));
        // Text and empty cells give 0 as their number, so the type is compared as well.
        EXPECT_DOUBLE_EQ(b.at(c.r, c.c).asNumber(), c.asNumber);
        EXPECT_EQ(b.at(c.r, c.c).type, c.type);
    }
}
