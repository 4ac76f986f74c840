// Grid export: a grouped grid with summaries written as .xlsx, read back by
// our reader and by openpyxl.

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/esporta_excel.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "platform/xlsx/sheet_reader.h"
#include "support/cartella_excel.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
using namespace vorn::ui;

namespace {

// The position in this vector matters: the rows give their values in the same order, and grouping,
// hiding and bands address the columns by index.
std::vector<GridColumn> colonne()
{
    std::vector<GridColumn> c(4);
    c[0].name = QStringLiteral("DBG_ZONA");
    c[0].caption = QStringLiteral("Zona");
    c[1].name = QStringLiteral("DBG_CODICE");
    c[1].caption = QStringLiteral("Codice");
    c[1].tag = 1000;
    c[2].name = QStringLiteral("DBG_DATA");
    c[2].caption = QStringLiteral("Data");
    c[3].name = QStringLiteral("DBG_IMPORTO");
    c[3].caption = QStringLiteral("Importo");
    c[3].type = 'N';
    // The two sums are separate settings: this one fills the totals row of each group, the next
    // one the footer row of the whole grid.
    c[3].groupSummary = Summary::Sum;
    c[3].footerSummary = Summary::Sum;
    return c;
}

// The NORD rows are not adjacent, so grouping has to bring them together. The sums are 10 + 0 = 10
// for NORD, 5.5 for SUD and 15.5 in all. "00123" shows whether leading zeros survive, and 0.0 how
// a zero is written.
std::vector<RowsetModel::Row> righe()
{
    const QDate d(2024, 5, 2);
    return {{1, {QStringLiteral("NORD"), QStringLiteral("00123"), d, 10.0}},
            {2, {QStringLiteral("SUD"), QStringLiteral("B2"), d.addDays(1), 5.5}},
            {3, {QStringLiteral("NORD"), QStringLiteral("C3"), d.addDays(2), 0.0}}};
}

// A failed start, a run of over a minute or a nonzero exit code comes back as text beginning with
// "ERROR: ", so the caller's comparison fails and prints Python's own message. The arguments after
// the code arrive as sys.argv[1] onwards, and trimmed drops the newline of the last print.
QString python(const QString &code, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(EsportaGrigliaExcel, GroupedGridWithTotalsAndFooter)
{
    QTemporaryDir dir;
    ScriptedServices s;
    RowsetModel rows(colonne());
    rows.setRows(righe());
    // Groups by column 0, the zone. The rows, the model over them and the grid are declared in
    // this order, so each is destroyed before the one it refers to.
    GroupModel model(rows, {0});
    DataGrid grid;
    grid.setGridModel(&model);
    // The zone already stands in the group rows, so its column is hidden and does not appear among
    // the exported ones.
    grid.setColumnVisible(0, false);
    grid.setFooterVisible(true);
    // The save dialog takes its answer from this list, so the path must be queued before the
    // export starts.
    s.files.answers.push_back(dir.filePath(QStringLiteral("lista.xlsx")));

    Esporta_griglia_excel(QStringLiteral("Lista Articoli"), grid, nullptr);
    const QString file = Ultimo_file_excel();
    ASSERT_EQ(file, dir.filePath(QStringLiteral("lista.xlsx")));
    // The scripted desktop records what it is asked to open, so this proves that the finished file
    // was handed over once.
    EXPECT_EQ(s.desktop.opened, QStringList{QStringLiteral("file:") + file});
    EXPECT_TRUE(s.prompts.calls.empty());

    xlsx::SheetBlock b;
    QString err;
    ASSERT_TRUE(xlsx::readSheet(file, b, &err)) << err.toStdString();
    EXPECT_EQ(b.sheetName, QStringLiteral("Lista"));
    // One indentation column, then Codice, Data, Importo.
    EXPECT_EQ(b.at(1, 2).asText(), QStringLiteral("Codice"));
    // Rows and columns count from 1 here, and row 1 holds the headers.
    EXPECT_EQ(b.at(1, 4).asText(), QStringLiteral("Importo"));
    EXPECT_EQ(b.at(2, 1).asText(), QStringLiteral("Zona : NORD"));
    EXPECT_EQ(b.at(3, 2).asText(), QStringLiteral("00123"));
    // The column sets no type, but its values are QDate: the reader returns the date as this text,
    // and the dd/mm/yyyy format checked below shows that a real date was stored.
    EXPECT_EQ(b.at(3, 3).asText(), QStringLiteral("02.05.2024"));
    EXPECT_EQ(b.at(3, 4).asNumber(), 10);
    EXPECT_EQ(b.at(4, 4).type, xlsx::Value::Empty); // zero is left blank
    // Total block of NORD: separator, totals, separator, spacer.
    EXPECT_EQ(b.at(6, 4).asNumber(), 10);
    EXPECT_EQ(b.at(9, 1).asText(), QStringLiteral("Zona : SUD"));
    EXPECT_EQ(b.at(10, 2).asText(), QStringLiteral("B2"));
    EXPECT_EQ(b.at(12, 4).asNumber(), 5.5);
    // Footer: separator then the footer row.
    EXPECT_EQ(b.rows, 16);
    EXPECT_EQ(b.at(16, 4).asNumber(), 15.5);

    // Fills, number formats, merged ranges and sizes are read through openpyxl. The Python lines
    // start at the left margin because their indentation is part of the code.
    const QString out = python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['Lista']
g = ws['A2']
print(ws['B1'].fill.fgColor.rgb, g.fill.fgColor.rgb, ws['D6'].fill.fgColor.rgb, ws['D16'].fill.fgColor.rgb)
print(ws['C3'].number_format, ws['B3'].number_format, ws['B3'].hyperlink.target if ws['B3'].hyperlink else None)
m = set(str(r) for r in ws.merged_cells.ranges)
print('A2:D2' in m, 'A5:D5' in m, 'A8:D8' in m, 'B3:D3' in m, ws.column_dimensions['A'].width < 3, ws.row_dimensions[5].height)
)"),
                               {file});
    // First the fills of header, group row, group totals and footer. Then the formats of date and
    // code, the code being text without a link. Last the merges: group row, separator and spacer
    // span A to D, the data row does not; column A is narrow and the separator is 2 points high.
    EXPECT_EQ(out, QStringLiteral("FFF0F0F0 FFF3FDC3 FFE7FB81 FF9FC99F\n"
                                  "dd/mm/yyyy @ 00123\n"
                                  "True True True False True 2.0"))
        << out.toStdString();
}

TEST(EsportaGrigliaExcel, CancelledDialogAndTitleLessExport)
{
    QTemporaryDir dir;
    // The shared folder of the session is pointed at dir, because the export without a title puts
    // its file there.
    test::Sessione_prova sessione(test::Area_sessione{.comune2 = dir.path().toStdString()});
    ScriptedServices s;
    RowsetModel rows(colonne());
    rows.setRows(righe());
    DataGrid grid;
    grid.setGridModel(&rows);

    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr); // no answer: the dialog is abandoned
    EXPECT_TRUE(Ultimo_file_excel().isEmpty());
    EXPECT_TRUE(s.desktop.opened.isEmpty());

    StatusBar bar;
    bar.setSimpleText(QStringLiteral("prima"));
    // No title and no queued answer: this variant picks the file name itself instead of asking for
    // one.
    Esporta_griglia_excel_semplice(grid, &bar);
    EXPECT_TRUE(Ultimo_file_excel().startsWith(dir.path())) << Ultimo_file_excel().toStdString();
    // One opening in total, since the abandoned export before it opened nothing.
    EXPECT_EQ(s.desktop.opened.size(), 1);
    // The export may use the bar while it runs, but the text that was there before must be back at
    // the end.
    EXPECT_EQ(bar.simpleText(), QStringLiteral("prima"));
    xlsx::SheetBlock b;
    ASSERT_TRUE(xlsx::readSheet(Ultimo_file_excel(), b));
    EXPECT_EQ(b.at(1, 1).asText(), QStringLiteral("Zona")); // not grouped: no indentation column
    // Row 4 is the third data row, and the rows keep their own order because nothing groups them.
    EXPECT_EQ(b.at(4, 2).asText(), QStringLiteral("C3"));
}

TEST(EsportaGrigliaExcel, AWorkbookNoProgramOpensIsReportedToTheUser)
{
    QTemporaryDir dir;
    ScriptedServices s;
    s.desktop.result = false; // no program for the file
    // Given without an extension; the export adds .xlsx, and both the file on disk and the message
    // must carry the full name.
    const QString file = dir.filePath(QStringLiteral("lista"));
    s.files.answers = {file};
    RowsetModel rows(colonne());
    rows.setRows(righe());
    DataGrid grid;
    grid.setGridModel(&rows);
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
    ASSERT_EQ(Ultimo_file_excel(), file + QStringLiteral(".xlsx"));
    EXPECT_TRUE(QFileInfo::exists(Ultimo_file_excel())); // written all the same
    // The failed opening leads to exactly one message, and Ultimo_file_excel still names the file.
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_TRUE(s.prompts.calls[0].text.startsWith(
        QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file generato:\n") + file + QStringLiteral(".xlsx")));
}

// The same values from a plain grid and from a work grid over a table:
// a date is a date, a number a number, a code of digits stays text, an
// empty cell stays empty.
TEST(EsportaGrigliaExcel, EveryKindOfGridWritesTypedCells)
{
    QTemporaryDir dir;
    ScriptedServices s;
    std::vector<GridColumn> c(4);
    const char *campi[] = {"CODICE", "DATA", "IMPORTO", "NOTE"};
    for (size_t k = 0; k < c.size(); ++k) {
        c[k].name = QStringLiteral("DBG_") + QLatin1String(campi[k]);
        c[k].caption = QLatin1String(campi[k]);
        // The field name ties a column to the table behind the work grid; the plain grid takes its
        // values by position, so both can share these columns.
        c[k].field = QLatin1String(campi[k]);
    }
    c[1].type = 'D';
    c[2].type = 'N';
    c[2].decimals = 2;

    RowsetModel rows(c);
    // The null string and the null date match the fields left unwritten in the table below, so
    // both grids show the same two rows.
    rows.setRows({{1, {QStringLiteral("00123"), QDate(2025, 3, 5), 12.5, QString()}},
                  {2, {QStringLiteral("7"), QDate(), 3.0, QStringLiteral("nota")}}});
    DataGrid plain;
    plain.setGridModel(&rows);

    Table table;
    const std::filesystem::path dbf = dir.filePath(QStringLiteral("_LISTA.DBF")).toStdString();
    // The fields are declared between CreateNew and CreateExec, and the table is then opened
    // before records are added.
    table.CreateNew(dbf);
    table.CreateField(QStringLiteral("CODICE"), 'C', 10);
    table.CreateField(QStringLiteral("DATA"), 'D', 8);
    table.CreateField(QStringLiteral("IMPORTO"), 'N', 10, 2);
    table.CreateField(QStringLiteral("NOTE"), 'C', 20);
    table.CreateExec();
    table.Open(dbf, {}, {true, false, false, {}});
    table.AppendBlank();
    table.ReplaceString("CODICE", QStringLiteral("00123"));
    table.ReplaceDate("DATA", QDate(2025, 3, 5));
    table.ReplaceDouble("IMPORTO", 12.5);
    // This record gets no DATA, as the first got no NOTE; both stay empty and must give cells
    // without a value.
    table.AppendBlank();
    table.ReplaceString("CODICE", QStringLiteral("7"));
    table.ReplaceDouble("IMPORTO", 3);
    table.ReplaceString("NOTE", QStringLiteral("nota"));
    table.Commit();
    WorkGrid work(nullptr, QStringLiteral("DBG_LISTA"));
    work.setColumns(c);
    work.attachTable(&table);

    // Prints Python type, value and number format for each cell of the two data rows, so a date or
    // number stored as text would show up.
    const QString leggi = QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for r in (2, 3):
    print(' | '.join('%s:%s:%s' % (type(ws.cell(r, k).value).__name__, ws.cell(r, k).value, ws.cell(r, k).number_format)
                     for k in range(1, 5)))
)");
    // Empty cells keep the format of their column. The two decimals of IMPORTO do not change the
    // number format, which stays General, and 3.0 is read back as the integer 3.
    const QString atteso =
        QStringLiteral("str:00123:@ | datetime:2025-03-05 00:00:00:dd/mm/yyyy | float:12.5:General | "
                       "NoneType:None:@\n"
                       "str:7:@ | NoneType:None:dd/mm/yyyy | int:3:General | str:nota:@");
    // The cast is needed because a braced list must have a single element type, and the two
    // addresses differ in theirs.
    for (DataGrid *grid : {&plain, static_cast<DataGrid *>(&work)}) {
        const QString file =
            dir.filePath(grid == &plain ? QStringLiteral("semplice.xlsx") : QStringLiteral("lavoro.xlsx"));
        s.files.answers.push_back(file);
        Esporta_griglia_excel(QStringLiteral("Lista"), *grid, nullptr);
        ASSERT_EQ(Ultimo_file_excel(), file);
        const QString letto = python(leggi, {file});
        EXPECT_EQ(letto, atteso) << letto.toStdString();
    }
    // Closed after the loop, since the work grid draws its rows from this table during the export.
    table.Close();
}

// More rows than the 97-2003 format holds: the .xls choice is written as
// .xlsx, and the user is told where it went.
TEST(EsportaGrigliaExcel, RowsBeyondTheXlsFormatGoToAnXlsxFile)
{
    QTemporaryDir dir;
    ScriptedServices s;
    std::vector<GridColumn> c(1);
    c[0].name = QStringLiteral("DBG_CODICE");
    c[0].caption = QStringLiteral("Codice");
    RowsetModel rows(c);
    std::vector<RowsetModel::Row> r;
    // An .xls sheet ends at 65536 rows, header included, so 70000 rows cannot fit.
    for (uint32_t k = 1; k <= 70000; ++k)
        r.push_back({k, {QString::number(k)}});
    rows.setRows(std::move(r));
    DataGrid grid;
    grid.setGridModel(&rows);
    s.files.answers = {dir.filePath(QStringLiteral("lunga.xls"))};
    // Filter 2 is the .xls choice in the save dialog, filter 1 the .xlsx one.
    s.files.filters = {2};
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);

    const QString file = dir.filePath(QStringLiteral("lunga.xlsx"));
    EXPECT_EQ(Ultimo_file_excel(), file);
    // The name that was chosen must not be left behind as an empty or partial file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("lunga.xls"))));
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_TRUE(s.prompts.calls[0].text.endsWith(file)) << s.prompts.calls[0].text.toStdString();
    EXPECT_EQ(s.desktop.opened, QStringList{QStringLiteral("file:") + file});
    // With the header in row 1, value k stands in row k + 1, so the last value, 70000, is in row
    // 70001: nothing was cut off.
    EXPECT_EQ(python(QStringLiteral("import sys, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
                                    "print(ws.max_row, ws.cell(70001, 1).value)\n"),
                     {file}),
              QStringLiteral("70001 70000"));

    // Within the format the choice holds.
    rows.setRows({{1, {QStringLiteral("A1")}}});
    // Assigning replaces the answers used before. The name has no extension, so the chosen filter
    // decides that .xls is added.
    s.files.answers = {dir.filePath(QStringLiteral("corta"))};
    s.files.filters = {2};
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
    EXPECT_EQ(Ultimo_file_excel(), dir.filePath(QStringLiteral("corta.xls")));
    // Still the one message from the long export; a choice that can be kept is not commented on.
    EXPECT_EQ(s.prompts.calls.size(), 1u);
}

// Group rows as the grid shows them, in both formats: the default text
// with its caption plain and the value in bold; a form's own text (here
// shorter than the caption) all in bold. A failed save says why.
TEST(EsportaGrigliaExcel, GroupRowsKeepTheirTextAndTheBoldOfTheValue)
{
    QTemporaryDir dir;
    ScriptedServices s;
    std::vector<GridColumn> c = colonne();
    // Gives "0 - " for the code 00123, shorter than the caption "Codice", and "C3 - Bis" or "B2 -
    // Bis" for the others. The zone column has no such function and keeps the default text.
    c[1].groupRowText = [](const QVariant &key, const GridRow &) {
        return key.toString().startsWith(u'0') ? QStringLiteral("0 - ") : key.toString() + QStringLiteral(" - Bis");
    };
    RowsetModel rows(c);
    rows.setRows(righe());
    // Zone is the outer level and code the inner one; each level adds an indentation column, so
    // with both columns hidden the data starts in C.
    GroupModel model(rows, {0, 1});
    DataGrid grid;
    grid.setGridModel(&model);
    grid.setColumnVisible(0, false);
    grid.setColumnVisible(1, false);
    // Two indentation columns: zones in A, codes in B; data from C.
    const QString atteso = QStringLiteral("A2:Zona :* NORD*\n"
                                          "B3:*0 - *\n"
                                          "B9:*C3 - Bis*\n"
                                          "A19:Zona :* SUD*\n"
                                          "B20:*B2 - Bis*");
    // The row numbers follow from the blocks of four rows: 00123 has its data in 4 and its block
    // in 5 to 8, C3 starts in 9 and its block ends in 14, NORD closes in 15 to 18, and SUD starts
    // in 19.
    for (const char *nome : {"gruppi.xlsx", "gruppi.xls"}) {
        const QString file = dir.filePath(QString::fromLatin1(nome));
        s.files.answers = {file};
        s.files.filters = {file.endsWith(QLatin1String(".xls")) ? 2 : 1};
        Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
        EXPECT_TRUE(s.prompts.calls.empty()) << s.prompts.texts().join(u'|').toStdString();
        ASSERT_EQ(Ultimo_file_excel(), file);
        // Asterisks enclose the bold parts, so text and bold are compared together.
        const QString letto = test::Testi_grassetto_excel(file, 2);
        // The .xls writer keeps no runs: its default group rows are plain.
        EXPECT_EQ(letto, file.endsWith(QLatin1String(".xls"))
                             ? QString(atteso)
                                   .replace(QStringLiteral(":* NORD*"), QStringLiteral(": NORD"))
                                   .replace(QStringLiteral(":* SUD*"), QStringLiteral(": SUD"))
                             : atteso)
            << letto.toStdString();
    }

    // A folder that does not exist: the message says why, in Italian.
    const QString manca = dir.filePath(QStringLiteral("manca/gruppi"));
    s.files.answers = {manca};
    s.files.filters = {1};
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
    // Two exports have succeeded before this one, so an empty name shows that a failed export does
    // not leave the earlier file name standing.
    EXPECT_TRUE(Ultimo_file_excel().isEmpty());
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_EQ(s.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nImpossibile salvare il file Excel.\n\nIl file dovrà essere salvato "
                             "manualmente.\n\nErrore nella scrittura del file ") +
                  manca +
                  QStringLiteral(".xlsx: impossibile creare il file (cartella inesistente, permessi o file "
                                 "aperto da un altro programma)"));
}

// A check column writes "X" where the value's text is the column's checked
// value (true and 1 when it names none); the band row has the name, size
// and colour of the band's own font (not its bold), the column headers the
// columns'.
TEST(EsportaGrigliaExcel, CheckedValuesAndTheBandsOwnFont)
{
    QTemporaryDir dir;
    ScriptedServices s;
    std::vector<GridColumn> c(3);
    const char *campi[] = {"CODICE", "SPEDITO", "SELEZIONE"};
    for (size_t k = 0; k < c.size(); ++k) {
        c[k].name = QStringLiteral("DBG_") + QLatin1String(campi[k]);
        c[k].caption = QLatin1String(campi[k]);
        c[k].field = QLatin1String(campi[k]);
    }
    c[1].checkColumn = true;
    // The column is ticked by its own text: "S" counts, while "N" and even "1" do not.
    c[1].valueChecked = QStringLiteral("S");
    c[2].checkColumn = true;
    c[2].type = 'L';
    // The other two columns stay in the first band, so "Articolo" covers A and B and "Scelta"
    // begins at C.
    c[2].band = 1;
    RowsetModel rows(c);
    // The third row holds the doubtful cases: "1" in a column whose checked value is "S", and a
    // null value in the logical column. Both must be left blank.
    rows.setRows({{1, {QStringLiteral("A1"), QStringLiteral("S"), true}},
                  {2, {QStringLiteral("A2"), QStringLiteral("N"), false}},
                  {3, {QStringLiteral("A3"), QStringLiteral("1"), QVariant()}}});
    DataGrid grid;
    grid.setGridModel(&rows);
    grid.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    grid.setBands({{QStringLiteral("Articolo")}, {QStringLiteral("Scelta")}});
    // The header font differs from the grid font in name and size, so the workbook shows which of
    // the two each heading row took.
    grid.header()->setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    // White must come back as the font colour FFFFFFFF, while the bold asked for here must come
    // back as False.
    grid.setBandStyle(QColor(0, 0, 128), Qt::white, true);
    // What the grid ticks is what the workbook marks.
    EXPECT_EQ(rows.index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(rows.index(2, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    const QString file = dir.filePath(QStringLiteral("spunte.xlsx"));
    s.files.answers.push_back(file);
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
    ASSERT_EQ(Ultimo_file_excel(), file);
    // The band row is row 1 and the column headers row 2, so the three data rows are 3 to 5.
    const QString out = python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['Lista']
for r in (3, 4, 5):
    print(ws.cell(r, 1).value, ws.cell(r, 2).value, ws.cell(r, 3).value)
for a in ('A1', 'C1', 'A2'):
    f = ws[a].font
    rgb = f.color.rgb if f.color is not None else None
    print(a, ws[a].value, f.name, f.sz, bool(f.b), rgb if isinstance(rgb, str) else None)
)"),
                               {file});
    EXPECT_EQ(out, QStringLiteral("A1 X X\n"
                                  "A2 None None\n"
                                  "A3 None None\n"
                                  "A1 Articolo Liberation Serif 12.0 False FFFFFFFF\n"
                                  "C1 Scelta Liberation Serif 12.0 False FFFFFFFF\n"
                                  "A2 CODICE DejaVu Sans 9.0 False None"))
        << out.toStdString();
}

// A band the grid does not show takes its columns with it.
TEST(EsportaGrigliaExcel, ColumnsOfAHiddenBandAreLeftOut)
{
    QTemporaryDir dir;
    ScriptedServices s;
    std::vector<GridColumn> c = colonne();
    // Data and Importo go into the second band, the one that is not shown; their own settings do
    // not hide them.
    c[2].band = 1;
    c[3].band = 1;
    RowsetModel rows(c);
    rows.setRows(righe());
    DataGrid grid;
    grid.setGridModel(&rows);
    grid.setBands({{QStringLiteral("Articolo")}, {QStringLiteral("Movimento"), false, false}});
    const QString file = dir.filePath(QStringLiteral("bande.xlsx"));
    s.files.answers.push_back(file);
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
    ASSERT_EQ(Ultimo_file_excel(), file);
    xlsx::SheetBlock b;
    ASSERT_TRUE(xlsx::readSheet(file, b));
    // The band row is still written for the one band left, which moves the headers to row 2 and
    // the data to row 3.
    EXPECT_EQ(b.at(1, 1).asText(), QStringLiteral("Articolo"));
    EXPECT_EQ(b.at(2, 1).asText(), QStringLiteral("Zona"));
    EXPECT_EQ(b.at(2, 2).asText(), QStringLiteral("Codice"));
    EXPECT_EQ(b.at(3, 2).asText(), QStringLiteral("00123"));
    // The hidden columns are absent, not written as blank ones.
    EXPECT_EQ(b.cols, 2);
}

// Two grouping levels with totals: a group at the same level closes the one
// before; a new outer group closes the inner one first; the end closes all,
// innermost first. Each block: separator, totals, separator, spacer.
TEST(EsportaGrigliaExcel, TotalBlocksCloseInnermostFirst)
{
    QTemporaryDir dir;
    ScriptedServices s;
    const QDate d(2024, 5, 2);
    RowsetModel rows(colonne());
    // Code A occurs in both zones, so the export must treat it as two groups: a change of zone
    // ends the inner group too.
    rows.setRows({{1, {QStringLiteral("NORD"), QStringLiteral("A"), d, 10.0}},
                  {2, {QStringLiteral("NORD"), QStringLiteral("B"), d, 5.0}},
                  {3, {QStringLiteral("SUD"), QStringLiteral("A"), d, 2.0}}});
    GroupModel model(rows, {0, 1});
    DataGrid grid;
    grid.setGridModel(&model);
    grid.setColumnVisible(0, false);
    grid.setColumnVisible(1, false);
    const QString file = dir.filePath(QStringLiteral("livelli.xlsx"));
    s.files.answers.push_back(file);
    Esporta_griglia_excel(QStringLiteral("Lista"), grid, nullptr);
    ASSERT_EQ(Ultimo_file_excel(), file);
    xlsx::SheetBlock b;
    ASSERT_TRUE(xlsx::readSheet(file, b));
    // Two indentation columns, then Data and Importo.
    EXPECT_EQ(b.at(1, 4).asText(), QStringLiteral("Importo"));
    // One expected row of the sheet, counted from 1. With gruppo set, its text is looked up in
    // colonna; with nullptr, totale is compared with column 4.
    struct Riga
    {
        int riga;
        const char *gruppo; // text of a group row
        int colonna;        // where it starts
        double totale;      // Importo of a data or totals row, else 0
    };
    // Traced: A closes in 5 to 8 and B in 11 to 14, NORD follows in 15 to 18 with 10 + 5 = 15,
    // then SUD's A closes in 22 to 25 and SUD itself in 26 to 29. The totals stand in the second
    // row of each block.
    const Riga attese[] = {
        {2, "Zona : NORD", 1, 0}, {3, "Codice : A", 2, 0},  {4, nullptr, 0, 10},
        {6, nullptr, 0, 10},                                                     // closes A before B
        {9, "Codice : B", 2, 0},  {10, nullptr, 0, 5},      {12, nullptr, 0, 5}, // SUD closes B...
        {16, nullptr, 0, 15},                                                    // ... then NORD
        {19, "Zona : SUD", 1, 0}, {20, "Codice : A", 2, 0}, {21, nullptr, 0, 2},
        {23, nullptr, 0, 2},      {27, nullptr, 0, 2}, // the end: A, then SUD
    };
    for (const Riga &r : attese) {
        // Adds the sheet row to a failure message, which otherwise could not tell the loop passes
        // apart.
        SCOPED_TRACE(r.riga);
        if (r.gruppo)
            EXPECT_EQ(b.at(r.riga, r.colonna).asText(), QLatin1String(r.gruppo));
        else
            EXPECT_EQ(b.at(r.riga, 4).asNumber(), r.totale);
    }
    const QString out = python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['Lista']
m = set(str(r) for r in ws.merged_cells.ranges)
print('B3:D3' in m, 'A4:B4' in m, 'B5:D5' in m, 'A8:D8' in m, 'A15:D15' in m, 'A29:D29' in m, 'A30:D30' in m)
print(ws.row_dimensions[5].height, ws.row_dimensions[8].height, ws.row_dimensions[29].height)
print(ws['C6'].fill.fgColor.rgb, ws['D6'].fill.fgColor.rgb, ws['D16'].fill.fgColor.rgb)
)"),
                               {file});
    // The inner group row is merged from B, the two indentation cells of a data row are merged,
    // and nothing follows row 29 because there is no footer. Separators are 2 high and spacers 5.
    // In the inner totals row the cell with a sum, D6, has another fill than C6, and the outer
    // level in D16 has its own.
    EXPECT_EQ(out, QStringLiteral("True True True True True True False\n"
                                  "2.0 5.0 5.0\n"
                                  "FFFBEBDF FFF4CAAA FFE7FB81"))
        << out.toStdString();
}
