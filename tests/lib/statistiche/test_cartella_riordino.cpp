// The reorder workbook read back with openpyxl: the header rows of every
// page (title, bands merged over their columns, headers, thin spacers),
// 59,996 rows on "Pagina 1" and the 59,997th as the first data row of
// "Pagina 2", codes kept as text behind the non-breaking space, zeros empty
// through the formats, the print set-up; no header sheet left.

#include "lib/statistiche/analisi/cartella_riordino.h"

#include "platform/sql/sql_connection.h"
#include "platform/xlsx/workbook.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Builds its columns from the plan's own list, so names and order follow the plan if it changes.
// CODICE counts up from "00001", padded to five digits, which makes a lost leading zero show once
// the file is read back.
SqlRowSet righe_riordino(int n)
{
    SqlRowSet r;
    std::vector<SqlColumn> colonne;
    const Piano_cartella_analisi p = Piano_cartella_riordino(2024, QStringLiteral("31.01.2025"), {}, {});
    for (const auto &c : p.colonne) {
        SqlColumn k;
        k.name = c.campo.toStdString();
        colonne.push_back(k);
    }
    r.setColumns(colonne);
    for (int i = 0; i < n; ++i) {
        // Values are matched to columns by position, so this loop must walk p.colonne in the same
        // order as the one above. The first row gets an empty text, 12.5 under GIACENZA and zeros
        // elsewhere, which puts the three special cases in one row.
        std::vector<SqlValue> v;
        for (const auto &c : p.colonne) {
            if (c.campo == u"CODICE")
                v.push_back(SqlValue::text(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))));
            else if (c.tipo == Colonna_cartella_analisi::Testo)
                v.push_back(SqlValue::text(i == 0 ? QString() : QStringLiteral("VITE")));
            else
                v.push_back(SqlValue::real(c.campo == u"GIACENZA" ? 12.5 : 0));
        }
        r.appendRow(std::move(v));
    }
    return r;
}

// A full page opens the next one at once: a row count that is an exact
// multiple of the page leaves a last page without rows; no row, no page.
TEST(CartellaRiordino, PagesByRowCount)
{
    // Pairs of rows and expected pages. At two rows a page, n rows give n / 2 + 1 pages: 2 rows
    // fill page 1 and already open page 2, 3 rows put one row there.
    const std::pair<int, int> casi[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}};
    for (const auto &[righe, pagine] : casi) {
        Piano_cartella_analisi p = Piano_cartella_riordino(2024, QStringLiteral("31.01.2025"), {}, {});
        p.righe_pagina = 2;
        SqlRowSet r = righe_riordino(righe);
        xlsx::Workbook libro;
        ASSERT_TRUE(Compila_cartella_analisi(p, r, libro, nullptr));
        // Sheet 0 is the template Inizio1, hence the + 1. The count is asserted because
        // sheet(pagine) then reads the last sheet; with no page the index is 0 and lands on the
        // template.
        ASSERT_EQ(libro.sheetCount(), pagine + 1) << righe << " rows";
        EXPECT_EQ(libro.sheet(pagine).name(),
                  pagine ? QStringLiteral("Pagina %1").arg(pagine) : QStringLiteral("Inizio1"));
    }
}

TEST(CartellaRiordino, TwoPagesAt59997Rows)
{
    QTemporaryDir dir;
    SqlRowSet r = righe_riordino(59997);
    xlsx::Workbook libro;
    ASSERT_TRUE(Compila_cartella_analisi(
        Piano_cartella_riordino(2024, QStringLiteral("31.01.2025"), QStringLiteral("ROT"), QString()), r, libro,
        nullptr));
    ASSERT_EQ(libro.sheetCount(), 3);
    EXPECT_EQ(libro.sheet(0).name(), QStringLiteral("Inizio1"));
    // The filled book still holds the template, so it is removed before saving and the file lists
    // the pages alone.
    libro.deleteSheet(0);
    const QString file = dir.filePath(QStringLiteral("riordino.xlsx"));
    QString errore;
    ASSERT_TRUE(libro.save(file, &errore)) << errore.toStdString();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
b = openpyxl.load_workbook(sys.argv[1])
print('|'.join(b.sheetnames))
p1, p2 = b['Pagina 1'], b['Pagina 2']
print(p1.max_row, p2.max_row)
print(p1.cell(1,1).value, '|', ','.join(sorted(str(m) for m in p1.merged_cells.ranges)))
print('|'.join(str(p1.cell(2,c).value) for c in (1,3,8,11,17,19,22)))
print(p1.cell(4,20).value, '|', p1.cell(4,21).value, '|', p1.cell(4,11).value)
print(repr(p1.cell(6,1).value), repr(p1.cell(6,2).value), p1.cell(6,4).value, p1.cell(6,5).value, p1.cell(6,4).number_format, p1.cell(6,11).number_format)
print(repr(p1.cell(60001,1).value), repr(p2.cell(6,1).value), p2.cell(1,1).value == p1.cell(1,1).value)
print(p1.row_dimensions[3].height, p1.row_dimensions[5].height, p1.print_title_rows, p1.page_setup.orientation, p1.page_setup.paperSize, p1.oddFooter.center.text)
print(p1.cell(4,1).font.b, p1.cell(4,1).font.name, p1.cell(6,1).font.name, p1.cell(6,1).font.sz, p1.cell(6,1).border.left.style)
)"),
                                                  file});
    // Loading 23 columns by some 60,000 rows in Python is slow: the wait is five minutes, not the
    // 30 seconds QProcess allows by default.
    ASSERT_TRUE(py.waitForFinished(300000));
    const QStringList l = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    // Fewer than nine lines mean the script stopped early; its traceback is shown and the indexing
    // below is not reached.
    ASSERT_GE(l.size(), 9) << QString::fromUtf8(py.readAllStandardError()).toStdString();
    EXPECT_EQ(l[0], QStringLiteral("Pagina 1|Pagina 2"));
    // Five heading rows and 59,996 data rows end at row 60001; page 2 has its one row at row 6.
    EXPECT_EQ(l[1], QStringLiteral("60001 6"));
    EXPECT_EQ(l[2], QStringLiteral("Articoli - Analisi Riordino al 31.01.2025 | A1:W1,A2:B2,C2:G2,H2:J2,K2:P2,Q2:R2,"
                                   "S2:U2,V2:W2"));
    EXPECT_EQ(l[3],
              QStringLiteral("ARTICOLO|DATI ARTICOLO|DATI 2024|Ordini con N° Pezzi|DATI 2023|% DI SCARTO|DATI 2022"));
    EXPECT_EQ(l[4], QStringLiteral("Difetto ROT | Difetto  | 6"));
    // repr makes the non-breaking space visible as \xa0. The zero is stored as the number 0, and
    // the third section of each format is what hides it.
    EXPECT_EQ(l[5], QStringLiteral("'\\xa000001' '\\xa0' 12.5 0 #,##0.00;-#,##0.00;# 0;-0;"));
    EXPECT_EQ(l[6], QStringLiteral("'\\xa059996' '\\xa059997' True"));
    EXPECT_EQ(l[7], QStringLiteral("6.0 6.0 $1:$5 landscape 9 Pagina &P di &N"));
    EXPECT_EQ(l[8], QStringLiteral("True Verdana Verdana 8.0 thin"));
}

} // namespace
