// Workbook export: N rows of a list (text, date, numbers, column formats,
// auto-fit) written as .xlsx through our model and libxlsxwriter, against
// openpyxl's write-only mode writing the same rows; then the same rows (at
// most 65,535) as .xls through our BIFF8 writer, and read back.
// Usage: bench_xlsx [rows]   (default 100000)

#include "misure.h"
#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"

#include <QDate>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariant>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using vorn::bench::peakMb;

using namespace vorn::xlsx;

namespace {

// Seconds on the monotonic clock, which a change of the system time does not disturb. The starting
// point has no meaning, so use differences alone.
double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Both exports go through this, so the .xls holds the same rows as the .xlsx up to its limit. Rows
// and columns count from 1, with the headings in row 1.
void fill(Workbook &wb, int rows)
{
    Sheet &sh = wb.addSheet(QStringLiteral("Lista"));
    const QStringList heads{QStringLiteral("Codice"),   QStringLiteral("Descrizione"), QStringLiteral("Data"),
                            QStringLiteral("Quantità"), QStringLiteral("Prezzo"),      QStringLiteral("Importo")};
    for (int c = 0; c < heads.size(); ++c)
        sh.setText(1, c + 1, heads[c]);
    sh.style(1, 1, 1, 6, [](Style &s) {
        s.bold = true;
        s.fill = rgb(240, 240, 240);
        s.border = true;
    });
    sh.columnStyle(1, 2, [](Style &s) { s.numFormat = QStringLiteral("@"); });
    sh.columnStyle(3, 3, [](Style &s) { s.numFormat = italianFormat(QStringLiteral("GG/MM/AAAA")); });
    // The three sections are for positive, negative and zero values: 1234.5 shows as 1.234,50, and
    // the lone # leaves a zero blank.
    sh.columnStyle(4, 6, [](Style &s) { s.numFormat = italianFormat(QStringLiteral("#.##0,00;-#.##0,00;#")); });
    const QDate d0(2024, 1, 1);
    std::vector<QVariant> row(6);
    for (int r = 0; r < rows; ++r) {
        // Row 18 gets quantity 18 % 17 + 1 = 2, price 1.8 + 0.5 = 2.3 and amount 4.6. The Python
        // script repeats these formulas and must be changed together with them.
        const double q = (r % 17) + 1, p = (r % 1000) / 10.0 + 0.5;
        row[0] = QStringLiteral("ART%1").arg(r, 6, 10, QLatin1Char('0'));
        row[1] = QStringLiteral("Articolo di prova numero %1").arg(r);
        row[2] = d0.addDays(r % 700);
        row[3] = q;
        row[4] = p;
        row[5] = q * p;
        // Row index 0 goes to sheet row 2, below the headings. The vector is reused, so its six
        // values are overwritten on each pass.
        sh.setRow(r + 2, 1, row);
    }
    // Comes after the rows because the widths depend on what the cells contain.
    sh.autoFitColumns(1, 6);
}

// Run with python3 -c, so argv[1] is the output path and argv[2] the row count. The timer starts
// after the imports, leaving interpreter start-up out. It prints seconds, then the peak in MB.
const char *kReference = R"(
import sys, time, resource, datetime, openpyxl
rows = int(sys.argv[2])
t = time.perf_counter()
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet('Lista')
ws.append(['Codice', 'Descrizione', 'Data', 'Quantità', 'Prezzo', 'Importo'])
d0 = datetime.date(2024, 1, 1)
for r in range(rows):
    q = r % 17 + 1; p = (r % 1000) / 10.0 + 0.5
    ws.append(['ART%06d' % r, 'Articolo di prova numero %d' % r, d0 + datetime.timedelta(days=r % 700), q, p, q * p])
wb.save(sys.argv[1])
print(time.perf_counter() - t, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0)
)";

} // namespace

int main(int argc, char **argv)
{
    // Lets the program run without a display, while keeping a platform the user has chosen. Qt
    // reads the variable when the application object is created, so it must be set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;

    double t0 = now();
    {
        Workbook wb;
        fill(wb, rows);
        QString err;
        if (!wb.saveXlsx(dir.filePath(QStringLiteral("ours.xlsx")), &err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
    }
    const double ours = now() - t0;
    // Read before the other steps, so the .xls export and the reading cannot raise the figure
    // printed for this one.
    const double oursPeak = peakMb();

    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReference),
                                                  dir.filePath(QStringLiteral("ref.xlsx")), QString::number(rows)});
    // Stays negative if Python is missing, lacks openpyxl, fails or takes over ten minutes; the
    // line is then printed with dashes and the benchmark goes on.
    double ref = -1;
    if (py.waitForFinished(600000) && py.exitCode() == 0) {
        const QStringList parts = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char(' '));
        ref = parts.value(0).toDouble();
    }
    if (ref > 0)
        std::printf("xlsx_export_%d_rows: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", rows, ours, ref, ours / ref,
                    oursPeak);
    else
        std::printf("xlsx_export_%d_rows: ours=%.3f ref=- ratio=- peak_mb=%.1f\n", rows, ours, oursPeak);

    // An .xls sheet holds 65536 rows and the headings take one. The default of 100000 is therefore
    // cut to 65535, and the printed name shows the reduced count.
    const int xlsRows = std::min(rows, 65535);
    t0 = now();
    {
        Workbook wb;
        fill(wb, xlsRows);
        if (!wb.saveXls(dir.filePath(QStringLiteral("ours.xls"))))
            return 1;
    }
    std::printf("xls_export_%d_rows: ours=%.3f ref=- ratio=- peak_mb=%.1f\n", xlsRows, now() - t0, peakMb());

    // Reads back the .xlsx saved at the start, which is still in the temporary folder.
    t0 = now();
    SheetBlock b;
    if (!readXlsx(dir.filePath(QStringLiteral("ours.xlsx")), b))
        return 1;
    // The heading row is taken off the count: 100001 rows read are reported as 100000.
    std::printf("xlsx_read_%d_rows: ours=%.3f ref=- ratio=- peak_mb=%.1f\n", b.rows - 1, now() - t0, peakMb());
    return 0;
}
