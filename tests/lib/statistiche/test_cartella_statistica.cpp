// The statistics workbook by column plan: pages in order, group subtotals
// written back on the page of their heading, the customer block, widths,
// fills and print set-up, read back from the saved file by openpyxl.

#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"
#include "tests/lib/avanzamento_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariant>

#include <tuple>

using namespace vorn;

namespace {

// Runs a script through python3 -c, where sys.argv[0] is "-c" and the arguments start at
// sys.argv[1]. A timeout or a non-zero exit gives back "ERROR: " and the standard error text, so
// the caller's comparison fails with the traceback in view. The final newline is trimmed, which
// lets callers split the output into exact lines.
QString python(const QString &codice, const QStringList &argomenti)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), codice} + argomenti);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

const char *const kCampi[] = {"GR1",   "GR2",   "C_RAG", "C_IND", "C_CAP",   "C_LOC",  "C_PRO",
                              "C_TEL", "C_UFF", "C_FAX", "C_CEL", "IMPFAT1", "IMPFAT2"};

struct Riga
{
    const char *gr1, *rag, *ind, *cap, *loc, *pro, *tel, *uff, *fax, *cel;
    double imp1, imp2;
};

// Turns the short test rows into a row set with the columns of kCampi. The name rag goes in twice,
// once as GR2, the key of the customer level, and once as C_RAG, the name in the customer's
// details, so each customer forms a group of its own.
SqlRowSet righe(std::initializer_list<Riga> elenco)
{
    SqlRowSet rs;
    std::vector<SqlColumn> colonne;
    for (const char *c : kCampi)
        colonne.push_back({c, c[0] == 'I' ? 'N' : 'C', 20, 0});
    rs.setColumns(colonne);
    for (const Riga &r : elenco)
        rs.appendRow({SqlValue::text(std::string(r.gr1)), SqlValue::text(std::string(r.rag)),
                      SqlValue::text(std::string(r.rag)), SqlValue::text(std::string(r.ind)),
                      SqlValue::text(std::string(r.cap)), SqlValue::text(std::string(r.loc)),
                      SqlValue::text(std::string(r.pro)), SqlValue::text(std::string(r.tel)),
                      SqlValue::text(std::string(r.uff)), SqlValue::text(std::string(r.fax)),
                      SqlValue::text(std::string(r.cel)), SqlValue::real(r.imp1), SqlValue::real(r.imp2)});
    return rs;
}

// The plan shared by most tests: region, then customer (the level flagged true), two amount
// columns and a computed one. Tests that need another shape change their own copy.
Piano_statistica piano()
{
    Piano_statistica p;
    p.titolo = QStringLiteral("FATTURATO CLIENTI AL 30.12.2026");
    p.livelli = {{QStringLiteral("GR1"), QStringLiteral("Regione")},
                 {QStringLiteral("GR2"), QStringLiteral("Cliente"), true}};
    Colonna_statistica anno;
    anno.titolo = QStringLiteral("2026");
    anno.campo = QStringLiteral("IMPFAT1");
    Colonna_statistica prima;
    prima.titolo = QStringLiteral("2025");
    prima.campo = QStringLiteral("IMPFAT2");
    prima.larghezza = 12;
    Colonna_statistica scarto;
    scarto.titolo = QStringLiteral("%");
    scarto.formato = QStringLiteral("0,00");
    scarto.larghezza = 8;
    // The operands are numbered from 1 among the plan's own columns, so 1 is 2026 and 2 is 2025.
    // The expected values show the difference taken over the larger of the two: 100 against 80
    // gives 20, while 10.125 against 40 gives -74.69. When either amount is 0 the result is 0.
    scarto.calcolo = Calcolo_colonna::Percentuale;
    scarto.colonna_a = 1;
    scarto.colonna_b = 2;
    p.colonne = {anno, prima, scarto};
    // With fitting off, the widths come from the plan and the defaults, so they can be compared
    // exactly.
    p.adatta_larghezze = false;
    p.orizzontale = true;
    p.righe_pagina = 10; // a page of rows 6 to 10 and the row that passes it
    return p;
}

// NORD has more rows than the first page can hold, so its subtotal must be written on a page
// already left behind. SUD does the same from page 2 to page 3 and ends on a customer without a
// name. Rows with one or both amounts at 0 exercise the percentage.
SqlRowSet dati()
{
    return righe({
        {"NORD", "Rossi Mario", "Via Roma 1", "20100", "Milano", "MI", "02 1", "", "", "333", 100, 80},
        {"NORD", "Bianchi", "", "", "Como", "CO", "", "", "", "", 30.5, 60},
        {"NORD", "Verdi", "", "", "", "", "", "", "", "", 9.25, 0},
        {"NORD", "Neri", "", "", "", "", "", "", "", "", 0, 20},
        {"NORD", "Gialli", "", "", "", "", "", "", "", "", 10.125, 40},
        {"NORD", "Blu", "", "", "", "", "", "", "", "", 0, 0},
        {"SUD", "Esposito", "", "", "", "", "", "", "", "", 300, 250},
        {"SUD", "Russo", "", "", "", "", "", "", "", "", 0, 50},
        {"SUD", "", "", "", "", "", "", "", "", "", 100, 0},
    });
}

// The last detail row passes the page: the group closes on a fresh page,
// with no spacer row (totals at row 7) or, when the plan asks, with its
// spacer at row 6 (totals at row 8).
TEST(CartellaStatistica, LastRowFillingThePageSpacerByPlan)
{
    // Each pair holds the plan's choice and the rows where the totals label must be found, printed
    // as a Python list. One blank row precedes the totals in both cases: row 6 when there is no
    // spacer, row 7 when the spacer takes row 6.
    for (const auto &[spaziatore, atteso] : {std::pair{false, "[7]"}, std::pair{true, "[8]"}}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Piena.xlsx"));
        SqlRowSet rs = righe({{"NORD", "Rossi", "", "", "", "", "", "", "", "", 10, 5},
                              {"NORD", "Bianchi", "", "", "", "", "", "", "", "", 20, 5}});
        Piano_statistica p = piano();
        // Row 9 is the first past the limit of 8, yet it is still written on page 1; the new page
        // opens after it.
        p.righe_pagina = 8; // group row 6, spacer 7, details 8 and 9
        p.spaziatore_pagina_nuova = spaziatore;
        ASSERT_EQ(Scrivi_cartella_statistica(p, rs, file, nullptr), Esito_cartella::Salvata);
        // Scanning rows 1 to 11 instead of testing one cell also catches a label written twice.
        // The two spaces after "Totali" belong to the text. If the second page were not there, the
        // lookup would fail and python() would return its error text.
        EXPECT_EQ(python(QStringLiteral("import sys, openpyxl\n"
                                        "ws = openpyxl.load_workbook(sys.argv[1])['Pagina 2']\n"
                                        "print([r for r in range(1, 12) if ws.cell(r, 1).value == 'Totali  '])\n"),
                         {file})
                      .toStdString(),
                  atteso)
            << spaziatore;
    }
}

TEST(CartellaStatistica, PagesSubtotalsAndLayoutReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Fatturati.xlsx"));
    SqlRowSet rs = dati();
    test::Avanzamento_prova avanzamento;
    QString errore;
    ASSERT_EQ(Scrivi_cartella_statistica(piano(), rs, file, &avanzamento, &errore), Esito_cartella::Salvata)
        << errore.toStdString();
    // The closing message counts rows of the input, nine in dati(), not rows of the sheets, which
    // also hold headings, spacers and totals.
    EXPECT_EQ(avanzamento.testi.first(), QStringLiteral("0: Generazione file Excel in corso ..."));
    EXPECT_EQ(avanzamento.testi.last(), QStringLiteral("1: Riga 9 di 9"));
    EXPECT_EQ(avanzamento.operazioni, QStringList{QStringLiteral(" Export Dati |si|Si vuole abbandonare ?")});

    // Page 1 holds NORD at row 6, a spacer at 7 and four customers at 8 to 11, the last one past
    // the limit of 10. Page 2 goes on with GIALLI and BLU at 6 and 7, SUD at 9 and ESPOSITO at 11;
    // page 3 has the last two customers at 6 and 7 and the totals at 10. Cells with line breaks
    // are printed through repr or inside a list, so each print stays on one line for the split
    // below.
    const QString out = python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(wb.sheetnames)
p1, p2, p3 = wb['Pagina 1'], wb['Pagina 2'], wb['Pagina 3']
def riga(ws, r, n=8):
    return [ws.cell(r, c).value for c in range(1, n + 1)]
print(p1['A1'].value, p1.merged_cells.ranges[0].coord if p1.merged_cells.ranges else '')
print(riga(p1, 4))
print(riga(p1, 6))
print(riga(p1, 8))
print(repr(p1['C8'].value))
print(riga(p1, 11))
print(riga(p2, 6), riga(p2, 7))
print(riga(p2, 9))
print(riga(p2, 11), riga(p3, 7))
print(riga(p3, 10))
print(p1['A6'].fill.fgColor.rgb, p1['A4'].fill.fgColor.rgb, p2['A9'].fill.fgColor.rgb, p3['F10'].fill.fgColor.rgb)
print(p1['F8'].border.left.style, p1['A8'].border.left.style, p1['F6'].font.b, p1['F8'].number_format)
print(p1.column_dimensions['A'].width, p1.column_dimensions['F'].width, p1.column_dimensions['G'].width,
      p1.column_dimensions['H'].width)
print([c for c in 'ABCDEFGH' if p1.column_dimensions[c].hidden])
print(p1.oddFooter.center.text, p1.print_title_rows, p1.page_setup.orientation, p1.page_setup.paperSize,
      p1.page_setup.fitToWidth or 1, p1.page_setup.fitToHeight, p1.sheet_properties.pageSetUpPr.fitToPage)
m = p1.page_margins
print([round(v * 72, 2) for v in (m.left, m.right, m.top, m.bottom, m.header, m.footer)],
      p1.print_options.horizontalCentered)
)"),
                               {file});
    // NORD adds up rows of both pages: 100 + 30.5 + 9.25 + 10.125 = 149.875, written as 149.88,
    // against 200. Subtotals and totals are rounded to two decimals while a detail amount keeps
    // its own, as 10.125 does. Names come out in capitals and addresses in small letters, and ***
    // stands where a customer has no contact details. The script multiplies the margins by 72
    // because openpyxl gives them in inches.
    EXPECT_EQ(
        out.split(QLatin1Char('\n')),
        QStringList({
            "['Pagina 1', 'Pagina 2', 'Pagina 3']",
            "FATTURATO CLIENTI AL 30.12.2026 A1:H1",
            "['Regione', 'Cliente', None, None, None, '2026', '2025', '%']",
            // The subtotals of NORD, whose rows go on to page 2.
            "['NORD', None, None, None, None, 149.88, 200, -25.06]",
            "[None, 'ROSSI MARIO', 'via roma 1\\n20100 milano mi\\nTel. 02 1 Cell. 333', None, None, 100, 80, 20]",
            "'via roma 1\\n20100 milano mi\\nTel. 02 1 Cell. 333'",
            "[None, 'NERI', '***', None, None, 0, 20, 0]",
            "[None, 'GIALLI', '***', None, None, 10.125, 40, -74.69] [None, 'BLU', '***', None, None, 0, 0, 0]",
            "['SUD', None, None, None, None, 400, 300, 25]",
            "[None, 'ESPOSITO', '***', None, None, 300, 250, 16.67] [None, None, '***', None, None, 100, 0, 0]",
            "['Totali  ', None, None, None, None, 549.88, 500, 9.07]",
            "FFCCFFCC FFFFFFCC FFCCFFCC FFFFFFCC",
            "thin None True #,##0.00;-#,##0.00;#",
            // Excel's own padding of a width.
            "50.7109375 15.7109375 12.7109375 8.7109375",
            "['D', 'E']",
            "Pagina &P di &N $1:$5 landscape 9 1 0 True",
            // Margins in points: left, right, top, bottom, header, footer.
            "[15.0, 15.0, 18.0, 28.0, 15.0, 15.0] True",
        }))
        << out.toStdString();
}

// Giving up is a result of its own, distinct from Errore, and must leave nothing at the target
// path. The counter aperte has to be back at 0 as well, so the early way out may not skip the end
// of the progress operation.
TEST(CartellaStatistica, EscLeavesNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Fatturati.xlsx"));
    SqlRowSet rs = dati();
    test::Avanzamento_prova avanzamento;
    avanzamento.abbandona_al_passo = 3;
    EXPECT_EQ(Scrivi_cartella_statistica(piano(), rs, file, &avanzamento), Esito_cartella::Abbandonata);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(avanzamento.aperte, 0);
}

TEST(CartellaStatistica, SaveErrorIsReturnedAsText)
{
    QTemporaryDir dir;
    // One row set serves all three exports below, so a failed export must leave it readable from
    // the first row again. The three sheets counted at the end depend on that.
    SqlRowSet rs = dati();
    QString errore;
    EXPECT_EQ(
        Scrivi_cartella_statistica(piano(), rs, dir.filePath(QStringLiteral("manca/Fatturati.xlsx")), nullptr, &errore),
        Esito_cartella::Errore);
    EXPECT_TRUE(errore.contains(QStringLiteral("manca/Fatturati.xlsx"))) << errore.toStdString();

    // A file that cannot be replaced keeps what it held, and no partial copy is left.
    const QString occupato = dir.filePath(QStringLiteral("Occupato.xlsx"));
    // A directory bearing the target's name stops the replacement whatever rights the test runs
    // with, unlike a read-only file, which root can overwrite. The file put inside keeps the
    // directory from being removed as an empty one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Occupato.xlsx")));
    QFile segno(QDir(occupato).filePath(QStringLiteral("dentro")));
    ASSERT_TRUE(segno.open(QIODevice::WriteOnly));
    segno.close();
    EXPECT_EQ(Scrivi_cartella_statistica(piano(), rs, occupato, nullptr, &errore), Esito_cartella::Errore);
    EXPECT_TRUE(errore.contains(QStringLiteral("Occupato.xlsx"))) << errore.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(occupato).filePath(QStringLiteral("dentro"))));
    // Hidden is included so that a temporary file with a leading dot is found too. The directory
    // Occupato.xlsx is not listed, because the filter takes files only.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // An earlier file of the name is replaced whole.
    const QString vecchio = dir.filePath(QStringLiteral("Vecchio.xlsx"));
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un file excel");
    f.close();
    ASSERT_EQ(Scrivi_cartella_statistica(piano(), rs, vecchio, nullptr, &errore), Esito_cartella::Salvata);
    xlsx::SheetBlock b;
    ASSERT_TRUE(xlsx::readXlsx(vecchio, b));
    // The same three pages as in the full test; the template is not among them.
    EXPECT_EQ(b.sheetNames.size(), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vecchio.xlsx")});
}

// With a single level that is not the customer, each row is written straight under the headings,
// with no group row or spacer. The two rows sit at 6 and 7, row 8 stays blank and the totals
// follow at 9. A row whose group is empty shows *** in place of the name.
TEST(CartellaStatistica, OneLevelAndAnEmptyResult)
{
    QTemporaryDir dir;
    Piano_statistica p = piano();
    p.livelli = {{QStringLiteral("GR1"), QStringLiteral("Regione")}};
    const QString file = dir.filePath(QStringLiteral("Uno.xlsx"));
    SqlRowSet rs =
        righe({{"NORD", "", "", "", "", "", "", "", "", "", 10, 5}, {"", "", "", "", "", "", "", "", "", "", 1, 1}});
    ASSERT_EQ(Scrivi_cartella_statistica(p, rs, file, nullptr), Esito_cartella::Salvata);
    xlsx::SheetBlock b;
    ASSERT_TRUE(xlsx::readXlsx(file, b));
    EXPECT_EQ(b.sheetNames, QStringList{QStringLiteral("Pagina 1")});
    EXPECT_EQ(b.at(6, 1).text, QStringLiteral("NORD"));
    EXPECT_EQ(b.at(7, 1).text, QStringLiteral("***"));
    EXPECT_EQ(b.at(9, 1).text, QStringLiteral("Totali  "));
    EXPECT_EQ(b.at(9, 6).number, 11);
    // The exact comparison holds because the stored value is already rounded to two decimals; the
    // raw result would be 45.4545...
    EXPECT_EQ(b.at(9, 8).number, 45.45); // 11 against 6: 100 - 6 / 11 * 100

    // No rows: one page with the heading block and zero totals.
    SqlRowSet vuote = righe({});
    const QString vuoto = dir.filePath(QStringLiteral("Vuoto.xlsx"));
    ASSERT_EQ(Scrivi_cartella_statistica(p, vuote, vuoto, nullptr), Esito_cartella::Salvata);
    ASSERT_TRUE(xlsx::readXlsx(vuoto, b));
    EXPECT_EQ(b.sheetNames, QStringList{QStringLiteral("Pagina 1")});
    EXPECT_EQ(b.at(4, 1).text, QStringLiteral("Regione"));
    // The totals keep their one blank row: the headings end at row 5, row 6 is blank and row 7 has
    // the label.
    EXPECT_EQ(b.at(7, 1).text, QStringLiteral("Totali  "));
}

// The customer takes two columns, his own and the next one for the contacts, so each level after
// him moves one to the right. With the customer at level 2 the levels stand at 1, 2, 4 and 5 and
// the contacts at 3. Without a customer nothing moves and contatti is 0, which means no such
// column.
TEST(CartellaStatistica, ColumnsOfTheLevels)
{
    struct Caso
    {
        int cliente; // level that is the customer, 0 none
        int livello[4];
        int contatti;
    } casi[] = {
        {0, {1, 2, 3, 4}, 0}, {1, {1, 3, 4, 5}, 2}, {2, {1, 2, 4, 5}, 3}, {3, {1, 2, 3, 5}, 4}, {4, {1, 2, 3, 4}, 5},
    };
    for (const Caso &c : casi) {
        Piano_statistica p;
        // For cliente 0 the test k == c.cliente is false at each level, so no level is flagged.
        for (int k = 1; k <= 4; ++k)
            p.livelli.push_back({QStringLiteral("GR%1").arg(k), {}, k == c.cliente});
        const Colonne_livelli r = Colonne_dei_livelli(p);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r.livello[k], c.livello[k]) << c.cliente << " level " << k + 1;
        EXPECT_EQ(r.contatti, c.contatti) << c.cliente;
    }
}

// The parts are street, postcode, town, province, then the telephone, office, fax and mobile
// numbers. Up to two numbers share a line and the third starts a new one: Tel. and Tel.Uff.
// together, Fax below. The input is in small letters already, so only the joining is tested here.
// The line break after the address stays even when no number follows, as in "como co\n".
TEST(CartellaStatistica, CustomerBlock)
{
    struct Caso
    {
        Contatti_cliente c;
        const char *blocco;
    } casi[] = {
        {{"via roma 1", "20100", "milano", "mi", "02 1", "", "", "333"},
         "via roma 1\n20100 milano mi\nTel. 02 1 Cell. 333"},
        {{"via roma 1", "20100", "milano", "mi", "02 1", "02 2", "02 3", ""},
         "via roma 1\n20100 milano mi\nTel. 02 1 Tel.Uff. 02 2\nFax 02 3"},
        {{"", "", "como", "co", "", "", "", ""}, "como co\n"},
        {{"", "", "", "", "", "", "", ""}, "***"},
        {{"", "", "", "", "", "", "", "333"}, "\nCell. 333"}, // the empty address line trimmed away
    };
    for (const Caso &k : casi)
        EXPECT_EQ(Blocco_contatti(k.c), QString::fromUtf8(k.blocco)) << k.blocco;
}

} // namespace

namespace {

TEST(CartellaStatistica, ThreeLevelsHeadingsAndSubtotals)
{
    SqlRowSet rs;
    rs.setColumns({{"GR1", 'C', 10, 0}, {"GR2", 'C', 10, 0}, {"GR3", 'C', 10, 0}, {"IMPFAT1", 'N', 12, 2}});
    const std::tuple<const char *, const char *, const char *, double> dati[] = {
        {"A", "x", "d1", 10}, {"A", "x", "d2", 20}, {"A", "y", "d3", 5}, {"B", "x", "d4", 1.25}};
    for (const auto &[g1, g2, g3, v] : dati)
        rs.appendRow({SqlValue::text(std::string(g1)), SqlValue::text(std::string(g2)), SqlValue::text(std::string(g3)),
                      SqlValue::real(v)});
    Piano_statistica p;
    p.titolo = QStringLiteral("PROVA");
    p.livelli = {{QStringLiteral("GR1"), QStringLiteral("Zona")},
                 {QStringLiteral("GR2"), QStringLiteral("Gruppo")},
                 {QStringLiteral("GR3"), QStringLiteral("Listino")}};
    Colonna_statistica importo;
    importo.titolo = QStringLiteral("2026");
    importo.campo = QStringLiteral("IMPFAT1");
    p.colonne = {importo};
    xlsx::Workbook libro;
    ASSERT_TRUE(Compila_cartella_statistica(p, rs, libro, nullptr));
    // Compila_cartella_statistica leaves the template at index 0, so the first page is sheet 1;
    // the files saved by Scrivi_cartella_statistica list the pages alone.
    ASSERT_EQ(libro.sheetCount(), 2); // the template and one page
    const xlsx::Sheet &f = libro.sheet(1);
    EXPECT_EQ(f.name(), QStringLiteral("Pagina 1"));
    // In {6, 6, 35.0, 35} the first 35 is the subtotal of A and the second the palette index.
    // Column 6 is the first amount column, after the five text columns.
    struct Cella
    {
        int riga, colonna;
        QVariant valore;
        int colore; // palette index of the fill, 0 none
    } attese[] = {
        {6, 1, "A", 35},   {6, 6, 35.0, 35}, {8, 2, "x", 34},  {8, 6, 30.0, 34},       {10, 3, "d1", 0},
        {11, 6, 20.0, 0},  {13, 2, "y", 34}, {13, 6, 5.0, 34}, {15, 3, "d3", 0},       {17, 1, "B", 35},
        {17, 6, 1.25, 35}, {19, 2, "x", 34}, {21, 3, "d4", 0}, {24, 1, "Totali  ", 0}, {24, 6, 36.25, 19},
    };
    for (const Cella &c : attese) {
        // cell() may return null where nothing was written, hence the assertion before the pointer
        // is used.
        const xlsx::Cell *cella = f.cell(c.riga, c.colonna);
        ASSERT_NE(cella, nullptr) << c.riga << "," << c.colonna;
        // The type held by the QVariant chooses the comparison, so amounts in the table must be
        // written as doubles: a plain 35 would be compared as text.
        if (c.valore.typeId() == QMetaType::Double)
            EXPECT_EQ(cella->number, c.valore.toDouble()) << c.riga << "," << c.colonna;
        else
            EXPECT_EQ(cella->text, c.valore.toString()) << c.riga << "," << c.colonna;
        EXPECT_EQ(libro.style(cella->style).fill, c.colore ? xlsx::paletteColor(c.colore) : -1)
            << c.riga << "," << c.colonna;
    }
    // Spacers of 6 points after each heading and closed block; the rows
    // between the groups stay empty.
    for (int r : {7, 9, 12, 14, 16, 18, 20, 22})
        EXPECT_EQ(f.rowHeight(r), 6) << r;
    EXPECT_TRUE(!f.cell(12, 6) || f.cell(12, 6)->type == xlsx::Cell::Empty);
    EXPECT_TRUE(libro.style(f.cell(10, 3)->style).border);
    // Three levels without a customer fill columns A to C; D and E stay in the sheet but hidden,
    // so the amounts still begin at F.
    EXPECT_FALSE(f.columnHidden(3));
    EXPECT_TRUE(f.columnHidden(4)); // the fourth level
    EXPECT_TRUE(f.columnHidden(5)); // no customer block
}

} // namespace

namespace {

// The folder last used for an export is kept in ExpExcel.ini inside the program folder. Before
// anything is stored the answer is an empty string. What is remembered is the folder of the chosen
// file, not its name.
TEST(CartellaStatistica, ExportFolderAndFileName)
{
    QTemporaryDir programma, scelta;
    EXPECT_EQ(Cartella_export_excel(programma.path()), QString());
    const QString file = QDir(scelta.path()).filePath(QStringLiteral("Vendite.2024.xlsx"));
    ASSERT_TRUE(Memorizza_cartella_export_excel(programma.path(), file));
    // Separators are normalised before comparing, so the check also holds where the folder is
    // returned with backslashes.
    EXPECT_EQ(QDir::fromNativeSeparators(Cartella_export_excel(programma.path())), QDir(scelta.path()).absolutePath());
    QFile ini(QDir(programma.path()).filePath(QStringLiteral("ExpExcel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The section header must be the very first bytes of the file: a byte order mark or a blank
    // line before it would fail here.
    EXPECT_TRUE(QString::fromLatin1(ini.readAll()).startsWith(QStringLiteral("[AREA]")));

    // Only an ending of .xls or .xlsx, in either case, counts as an extension and is exchanged for
    // the one asked for. Any other dot belongs to the name: "Vendite.2024" becomes
    // "Vendite.2024.xlsx", not "Vendite.xlsx".
    const std::tuple<const char *, bool, const char *> casi[] = {
        {"C:/Dati/Vendite.2024.xlsx", false, "C:/Dati/Vendite.2024.xlsx"},
        {"C:/Dati/Vendite.2024", false, "C:/Dati/Vendite.2024.xlsx"},
        {"C:/Dati/Vendite.2024.xlsx", true, "C:/Dati/Vendite.2024.xls"},
        {"C:/Dati/Vendite.XLS", false, "C:/Dati/Vendite.xlsx"},
        {"Fatturati Anni a confronto - Clienti", true, "Fatturati Anni a confronto - Clienti.xls"},
    };
    for (const auto &[scelto, xls, atteso] : casi)
        EXPECT_EQ(File_cartella_excel(QString::fromUtf8(scelto), xls), QString::fromUtf8(atteso)) << scelto;
}

} // namespace

namespace {

// The text columns left hidden by each plan: those no level in use and no
// customer block fills, and never an amount column.
TEST(CartellaStatistica, HiddenColumnsOfEveryPlan)
{
    struct Caso
    {
        bool per_agente;                   // four text columns and one sheet set per agent (GR1)
        std::vector<const char *> livelli; // "C" the customer
        const char *nascoste;
        const char *importi; // the cell over the first amount column and its year
    };
    // The customer fills two columns and any other level one. {"Zona", "C"} uses A, B and C, so of
    // four text columns D is hidden; {"Regione", "C"} uses the same three, and of five D and E are
    // hidden. Plans with one sheet per agent have their headings one row lower, hence E3 and E5
    // against F2 and F4.
    const Caso casi[] = {
        {true, {"C"}, "CD", "E3 E5"},
        {true, {"C", "Zona"}, "D", "E3 E5"},
        {true, {"Zona", "C"}, "D", "E3 E5"},
        {true, {"Zona", "Gruppo", "C"}, "", "E3 E5"},
        {true, {"Mese"}, "BCD", "E3 E5"},
        {true, {"Zona", "Gruppo"}, "CD", "E3 E5"},
        {true, {"Zona", "Gruppo", "Mese"}, "D", "E3 E5"},
        {false, {"C"}, "CDE", "F2 F4"},
        {false, {"Regione", "C"}, "DE", "F2 F4"},
        {false, {"Regione", "Zona", "Gruppo", "C"}, "", "F2 F4"},
        {false, {"Regione"}, "BCDE", "F2 F4"},
        {false, {"Regione", "Zona", "Gruppo", "Mese"}, "E", "F2 F4"},
    };
    // Each plan below finds its group fields in this one list. C_CEL is not in it, and the plans
    // with a customer must still be saved.
    const char *const campi[] = {"GR1",   "GR2",   "GR3",   "GR4",   "GR5",   "C_RAG",   "C_IND",  "C_CAP",
                                 "C_LOC", "C_PRO", "C_TEL", "C_UFF", "C_FAX", "IMPFAT1", "IMPFAT2"};
    QTemporaryDir dir;
    for (const Caso &c : casi) {
        SqlRowSet rs;
        std::vector<SqlColumn> colonne;
        for (const char *f : campi)
            colonne.push_back({f, f[0] == 'I' ? 'N' : 'C', 30, f[0] == 'I' ? 2 : 0});
        rs.setColumns(colonne);
        std::vector<SqlValue> riga;
        for (const char *f : campi)
            riga.push_back(f[0] == 'I' ? SqlValue::real(1234.5) : SqlValue::text(std::string("x")));
        rs.appendRow(std::move(riga));
        Piano_statistica p;
        p.titolo = QStringLiteral("FATTURATO CLIENTI AL 31.12.2026");
        p.adatta_larghezze = false;
        // With one sheet per agent GR1 already chooses the sheet, so the levels start from GR2.
        int k = c.per_agente ? 2 : 1;
        for (const char *l : c.livelli) {
            // Going through QByteArray compares the characters; == on two const char pointers
            // would compare addresses.
            const bool cliente = QByteArray(l) == "C";
            p.livelli.push_back(
                {QStringLiteral("GR%1").arg(k++), cliente ? QStringLiteral("Cliente") : QString::fromUtf8(l), cliente});
        }
        // Year and field run in opposite directions: a = 1 gives 2026 from IMPFAT1, a = 2 gives
        // 2025 from IMPFAT2.
        for (int a = 1; a <= 2; ++a)
            p.colonne.push_back({QString::number(2027 - a), QStringLiteral("IMPFAT%1").arg(a)});
        if (c.per_agente) {
            // Four text columns move the first amount from F to E.
            p.colonne_testo = 4;
            p.campo_foglio = QStringLiteral("GR1");
        }
        const QString file = dir.filePath(QStringLiteral("piano.xlsx"));
        ASSERT_EQ(Scrivi_cartella_statistica(p, rs, file, nullptr), Esito_cartella::Salvata);
        const QStringList celle = QString::fromLatin1(c.importi).split(u' ');
        // The sheet is taken by position, so the same script serves plans with and without a sheet
        // per agent.
        const QString out = python(QStringLiteral(R"(
import sys, openpyxl
s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print('nascoste:' + ''.join(c for c in 'ABCDEFG' if s.column_dimensions[c].hidden))
print(s[sys.argv[2]].value, s[sys.argv[3]].value)
print([s.column_dimensions[c].width for c in 'ABCDEFG'])
)"),
                                   {file, celle[0], celle[1]});
        // Hidden columns keep their width of 50. With four text columns and two amounts the sheet
        // ends at F, and the 13.0 for G is openpyxl's default for a column without a stored width.
        const QString testi = c.per_agente ? QStringLiteral("[50.7109375, 50.7109375, 50.7109375, 50.7109375, "
                                                            "15.7109375, 15.7109375, 13.0]")
                                           : QStringLiteral("[50.7109375, 50.7109375, 50.7109375, 50.7109375, "
                                                            "50.7109375, 15.7109375, 15.7109375]");
        EXPECT_EQ(
            out.toStdString(),
            QStringLiteral("nascoste:%1\nIMPORTO 2026\n%2").arg(QString::fromLatin1(c.nascoste), testi).toStdString())
            << c.per_agente << " " << c.livelli.size() << " " << c.nascoste;
    }
}

} // namespace
