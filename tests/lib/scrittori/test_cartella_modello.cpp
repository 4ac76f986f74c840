// Workbooks filled from a template by a column plan, read back with
// openpyxl: the rows, the template's styles on every row, the totals moved
// under the rows, the heading cells; the template's "PER_" copy first and
// the refusals.

#include "lib/scrittori/cartella_modello.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace vorn::test {
namespace {

// Runs a script with its arguments and returns the trimmed output. A script that cannot start,
// takes over a minute or exits with an error gives "ERRORE: " and its error text instead, so a
// failed comparison shows the reason. An empty result therefore means success with nothing
// printed, which Cartella_prova relies on.
QString python(const char *codice, const QStringList &argomenti)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-c"), QString::fromUtf8(codice)} + argomenti);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERRORE: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A title merged over four columns, headings, one yellow sample row with a
// date format, a totals row and a note under it.
const char *kModello = R"(
import sys, openpyxl
from openpyxl.styles import PatternFill
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'ARTICOLI'
ws['A1'] = 'Titolo'
ws.merge_cells('A1:D1')
for c, t in zip('ABCD', ('Codice', 'Data', 'Importo', 'Con IVA')):
    ws[c + '2'] = t
    ws[c + '3'].fill = PatternFill('solid', fgColor='FFFF00')
ws['B3'].number_format = 'DD/MM/YYYY'
ws['A4'] = 'Totale'
ws['C4'] = '=SUM(C3:C3)'
ws['A5'] = 'Nota'
wb.save(sys.argv[1])
)";

// Prints one numbered line for each sheet row with the values of columns A to D, formulas as their
// text and not their results. The styles are read from A5, D4 and B5, cells below the template's
// sample row, so they match the sample only if its styles were carried to the added rows.
const char *kLeggi = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['ARTICOLI']
for r in range(1, ws.max_row + 1):
    print(r, '|'.join(repr(ws.cell(r, c).value) for c in range(1, 5)))
print('fill', ws['A5'].fill.fgColor.rgb, ws['D4'].fill.fgColor.rgb, 'format', ws['B5'].number_format)
print('merged', sorted(str(m) for m in ws.merged_cells.ranges))
)";

// The plan for the template above. The sheet name is in lower case although the template has
// ARTICOLI, so the match must ignore case. {r} stands for the row being written: the first row
// gets C3*1.22, the second C4*1.22.
Piano_cartella pianoArticoli()
{
    using Tipo = Colonna_cartella::Tipo;
    Piano_cartella p;
    p.foglio = QStringLiteral("articoli");
    p.riga_modello = 3;
    p.riga_totali = 4;
    p.colonne = {{.colonna = 1},
                 {.colonna = 2, .tipo = Tipo::Data},
                 {.colonna = 3, .tipo = Tipo::Numero, .somma = true},
                 {.colonna = 4, .tipo = Tipo::Formula, .formula = QStringLiteral("C{r}*1.22")}};
    // A single cell outside the rows, here the title in A1, replaced by its own text.
    p.celle = {{.riga = 1, .colonna = 1, .valore = QStringLiteral("Listino al 15.03.2025")}};
    return p;
}

struct Cartella_prova
{
    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order.
    QTemporaryDir dir;
    QString modello = dir.filePath(QStringLiteral("Articoli.xlsx"));
    QString uscita = dir.filePath(QStringLiteral("uscita.xlsx"));
    Cartella_prova() { EXPECT_EQ(python(kModello, {modello}), QString()); }
};

TEST(CartellaModello, RowsFilledUnderTheTemplatesStylesWithTotalsMovedBelow)
{
    Cartella_prova c;
    // Each row gives three values for four columns, since the formula column takes none. The
    // markup characters in the second row must come back unchanged, and the empty date must leave
    // its cell empty.
    const std::vector<QVariantList> righe = {
        {QStringLiteral("A001"), QDate(2025, 3, 15), 12.50},
        {QStringLiteral("B002 & <C>"), QDate(2025, 3, 16), 7.25},
        {QStringLiteral("C003"), QVariant(), 100},
    };
    QString errore;
    ASSERT_TRUE(Scrivi_cartella_da_modello(c.modello, c.uscita, pianoArticoli(), righe, errore))
        << errore.toStdString();
    EXPECT_FALSE(QFile::exists(c.uscita + QStringLiteral(".tmp")));
    // Three rows from row 3 end at row 5, so the totals move from 4 to 6 and the note from 5 to 7,
    // while the sum grows from C3:C3 to C3:C5.
    EXPECT_EQ(python(kLeggi, {c.uscita}).toStdString(),
              std::string("1 'Listino al 15.03.2025'|None|None|None\n"
                          "2 'Codice'|'Data'|'Importo'|'Con IVA'\n"
                          "3 'A001'|datetime.datetime(2025, 3, 15, 0, 0)|12.5|'=C3*1.22'\n"
                          "4 'B002 & <C>'|datetime.datetime(2025, 3, 16, 0, 0)|7.25|'=C4*1.22'\n"
                          "5 'C003'|None|100|'=C5*1.22'\n"
                          "6 'Totale'|None|'=SUM(C3:C5)'|None\n"
                          "7 'Nota'|None|None|None\n"
                          "fill 00FFFF00 00FFFF00 format DD/MM/YYYY\n"
                          "merged ['A1:D1']"));
    // The template stays as it was.
    EXPECT_EQ(
        python("import sys, openpyxl; print(openpyxl.load_workbook(sys.argv[1])['ARTICOLI']['C4'].value)", {c.modello}),
        QStringLiteral("=SUM(C3:C3)"));
}

TEST(CartellaModello, NoRowsEmptiesTheSampleAndTotalsZero)
{
    Cartella_prova c;
    QString errore;
    ASSERT_TRUE(Scrivi_cartella_da_modello(c.modello, c.uscita, pianoArticoli(), {}, errore)) << errore.toStdString();
    const QStringList righe = python(kLeggi, {c.uscita}).split(QLatin1Char('\n'));
    ASSERT_GE(righe.size(), 5);
    // The list counts from 0, so entry 2 is sheet row 3. With no rows the sample row is emptied
    // but not removed: the totals stay on row 4, with 0 in place of the formula.
    EXPECT_EQ(righe[2], QStringLiteral("3 None|None|None|None"));
    EXPECT_EQ(righe[3], QStringLiteral("4 'Totale'|None|0|None"));
}

TEST(CartellaModello, PersonalTemplateFirstAndTheRefusals)
{
    Cartella_prova c;
    // Looked up before the "PER_" copy exists; once it does, the same call must return the copy.
    EXPECT_EQ(File_modello_cartella(c.dir.path(), QStringLiteral("Articoli.xlsx")), c.modello);
    ASSERT_TRUE(QFile::copy(c.modello, c.dir.filePath(QStringLiteral("PER_Articoli.xlsx"))));
    EXPECT_EQ(File_modello_cartella(c.dir.path(), QStringLiteral("Articoli.xlsx")),
              c.dir.filePath(QStringLiteral("PER_Articoli.xlsx")));
    EXPECT_EQ(File_modello_cartella(c.dir.path(), QStringLiteral("Manca.xlsx")), QString());
    EXPECT_EQ(File_modello_cartella(QString(), QStringLiteral("Articoli.xlsx")), QString());

    QString errore;
    // An empty path is what File_modello_cartella returns when it finds nothing, so its result can
    // be passed on directly and still give a readable message.
    EXPECT_FALSE(Scrivi_cartella_da_modello(QString(), c.uscita, pianoArticoli(), {}, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nModello del foglio di lavoro non trovato.\n\n"));
    Piano_cartella altro = pianoArticoli();
    altro.foglio = QStringLiteral("Vendite");
    EXPECT_FALSE(Scrivi_cartella_da_modello(c.modello, c.uscita, altro, {{QStringLiteral("A")}}, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nIl foglio \"Vendite\" non esiste nel modello.\n\n") + c.modello);
    EXPECT_FALSE(QFile::exists(c.uscita));
    // A folder that does not exist: no file, no temporary left.
    const QString altrove = c.dir.filePath(QStringLiteral("manca/uscita.xlsx"));
    EXPECT_FALSE(Scrivi_cartella_da_modello(c.modello, altrove, pianoArticoli(), {{QStringLiteral("A")}}, errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(altrove));
}

TEST(CartellaModello, DayNumbersOfDates)
{
    // Spreadsheet day numbers start from 1 on 1 January 1900 and count a 29 February that year
    // never had: 31 + 29 + 1 = 61. For 15 March 2025 it is 45658 + 31 + 28 + 14 = 45731.
    EXPECT_EQ(Numero_data_cartella(QDate(1900, 3, 1)), 61.0);
    EXPECT_EQ(Numero_data_cartella(QDate(2025, 1, 1)), 45658.0);
    EXPECT_EQ(Numero_data_cartella(QDate(2025, 3, 15)), 45731.0);
}

} // namespace
} // namespace vorn::test
