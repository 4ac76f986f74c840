#pragma once
// A workbook read back by Debian's openpyxl (/usr/bin/python3): the values
// of the first sheet's cells that hold one, row by row, joined by "|"
// (dates as openpyxl prints them, "2025-03-01 00:00:00"); "ERROR: ..." when
// the workbook cannot be read.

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

} // namespace vorn::test
