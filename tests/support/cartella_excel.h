#pragma once
// A workbook read back by Debian's openpyxl (/usr/bin/python3): the values
// of the first sheet's cells that hold one, row by row, joined by "|"
// (dates as openpyxl prints them, "2025-03-01 00:00:00"); "ERROR: ..." when
// the workbook cannot be read. And the texts of the first columns with
// their weight, from an .xlsx (its own XML and openpyxl) or an .xls (xlrd).

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vorn::test {

inline QString Celle_cartella_excel(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print('|'.join(str(c.value) for row in ws.iter_rows() for c in row if c.value is not None))
)"),
                                                 file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The text cells of columns 1 to ultima_colonna of the first sheet, row by
// row, one a line: "B3:Zona :* NORD*" ("B:Zona :* NORD*" without the rows),
// the bold runs (or a bold cell) between asterisks.
inline QString Testi_grassetto_excel(const QString &file, int ultima_colonna, bool con_righe = true)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral(R"(
import sys, re, zipfile
import xml.etree.ElementTree as ET
f, last, rows = sys.argv[1], int(sys.argv[2]), sys.argv[3] == '1'
where = lambda col, row: col + (str(row) if rows else '')
mark = lambda runs: ''.join('*%s*' % t if b else t for t, b in runs)
out = []
if f.lower().endswith('.xls'):
    import xlrd
    b = xlrd.open_workbook(f, formatting_info=True)
    s = b.sheet_by_index(0)
    for r in range(s.nrows):
        for c in range(min(last, s.ncols)):
            k = s.cell(r, c)
            if k.ctype == xlrd.XL_CELL_TEXT and k.value:
                bold = b.font_list[b.xf_list[k.xf_index].font_index].bold
                out.append(where(xlrd.colname(c), r + 1) + ':' + mark([(k.value, bold)]))
else:
    import openpyxl
    N = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
    z = zipfile.ZipFile(f)
    sst = list(ET.fromstring(z.read('xl/sharedStrings.xml')).iter(N + 'si'))
    ws = openpyxl.load_workbook(f).worksheets[0]
    for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(N + 'c'):
        ref = c.get('r')
        letters = re.match('[A-Z]+', ref).group(0)
        n = 0
        for ch in letters:
            n = n * 26 + ord(ch) - 64
        if c.get('t') != 's' or n > last:
            continue
        si = sst[int(c.find(N + 'v').text)]
        runs = [(r.find(N + 't').text or '', r.find(N + 'rPr') is not None and r.find(N + 'rPr').find(N + 'b') is not None)
                for r in si.findall(N + 'r')]
        out.append(where(letters, ref[len(letters):]) + ':' +
                   mark(runs or [(si.find(N + 't').text or '', bool(ws[ref].font.b))]))
print('\n'.join(out))
)"),
             file, QString::number(ultima_colonna), con_righe ? QStringLiteral("1") : QStringLiteral("0")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace vorn::test
