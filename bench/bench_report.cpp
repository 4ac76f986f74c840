// A grouped list report over a work table (DBF) read row by row: layout
// and PDF writing, both with the pages as a stream.
// Usage: bench_report [rows] [folder]   (default 1,000,000 rows, about 58 a page)
//
// The floor (ref) is a plain loop over the same table that reads the same
// fields and formats the same texts (codes, descriptions, the two numbers
// through their pictures, the group totals), without laying anything out.
// Lines: NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>
// report_pdf_writer: our PDF writer (ours) against the painter's PDF engine
// (ref) on the same report; its peak is the process's before the painter ran.
#include "misure.h"
#include "platform/report/layout.h"
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/table/dbf.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table.h"
#include "tabella_veloce.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;

using namespace vorn;
using namespace vorn::report;

namespace {

// These pictures are used by both the template and plainLoop, so the report and its floor format
// the numbers alike.
const char *const kPrezzo = "@ZE 999.999,99";
const char *const kGiacenza = "#,0.00;-#,0.00; ";
const char *const kTotale = "@ZE 999.999.999,99";

// Builds the report in code. The name GR ties the group to its header, its footer and the reset of
// its total, and PP_ART must be the name of the pipeline attached in main.
ReportTemplate listTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("Listino articoli");
    t.pipeline = QStringLiteral("PP_ART");
    t.groups.push_back(Group{QStringLiteral("GR"), QStringLiteral("PP_ART.GRUPPO"), 0, false});
    // Makes an element bound to a field of PP_ART; position and width vary, while height and font
    // size are the same for all.
    auto field = [](const char *name, double x, double w, const char *f, const char *fmt = "", Align a = Align::Left) {
        Element e;
        e.kind = ElementKind::Field;
        e.name = QString::fromLatin1(name);
        e.x = x;
        e.w = w;
        e.h = 4.5;
        e.font.size = 9;
        e.pipeline = QStringLiteral("PP_ART");
        e.field = QString::fromLatin1(f);
        e.format = QString::fromLatin1(fmt);
        e.align = a;
        return e;
    };
    Band header{BandKind::PageHeader, {}, 8, false, {}, {}};
    Element title;
    title.kind = ElementKind::Label;
    title.text = t.title;
    title.w = 100;
    title.h = 6;
    title.font.bold = true;
    header.elements.push_back(title);
    Band gh{BandKind::GroupHeader, QStringLiteral("GR"), 6, false, {}, {field("DB_GR", 0, 60, "GRUPPO")}};
    gh.elements[0].font.bold = true;
    // Columns start at 0, 36, 128 and 160, and the last ends at 190, as does the page number in
    // the footer.
    Band detail{BandKind::Detail,
                {},
                4.5,
                false,
                {},
                {field("DB_COD", 0, 35, "CODICE"), field("DB_DES", 36, 90, "DESCRIZ"),
                 field("DB_PRE", 128, 30, "PREZZO", kPrezzo, Align::Right),
                 field("DB_GIA", 160, 30, "GIACENZA", kGiacenza, Align::Right)}};
    // Built like a price field, at the same position and width so that it stands under the prices,
    // then turned into a calculation that starts again with each group.
    Element sum = field("CL_GR", 128, 30, "PREZZO", kTotale, Align::Right);
    sum.kind = ElementKind::Calc;
    sum.reset = QStringLiteral("GR");
    Band gf{BandKind::GroupFooter, QStringLiteral("GR"), 6, false, {}, {sum}};
    Element pg;
    pg.kind = ElementKind::SysVar;
    // Needs the total number of pages, which is known only once the whole report has been laid
    // out; hence the two passes.
    pg.text = QStringLiteral("pageofpages");
    pg.x = 140;
    pg.w = 50;
    pg.align = Align::Right;
    Band footer{BandKind::PageFooter, {}, 6, false, {}, {pg}};
    t.bands = {header, gh, detail, gf, footer};
    return t;
}

// The work table.
void writeWorkTable(const std::filesystem::path &path, uint32_t rows)
{
    // The row writer below addresses the fields by position, f[0] to f[4], so this order must not
    // change without it.
    const std::vector<DbfFieldDef> defs = {
        {"GRUPPO", 'C', 20, 0}, {"CODICE", 'C', 15, 0},   {"DESCRIZ", 'C', 50, 0},
        {"PREZZO", 'N', 12, 2}, {"GIACENZA", 'N', 10, 2},
    };
    bench::writeTable(path, defs, rows, [](uint32_t i, char *rec, const std::vector<DbfField> &f) {
        char buf[96];
        // Forty rows to a group, written one after the other, so a change of value marks a new
        // group without any sorting. A million rows make 25000 groups.
        std::snprintf(buf, sizeof buf, "GRUPPO %u", i / 40);
        putBytes(rec, f[0], buf);
        std::snprintf(buf, sizeof buf, "ART%08u", i);
        putBytes(rec, f[1], buf);
        std::snprintf(buf, sizeof buf, "Articolo di prova numero %u con descrizione lunga", i);
        putBytes(rec, f[2], buf);
        // Prices run from 1.50 to 370.02.
        putNumber(rec, f[3], 1.5 + (i % 997) * 0.37);
        // Stock runs from -3 to 9, so negative, zero and positive values all get formatted. The
        // cast comes before the subtraction, which would wrap if unsigned.
        putNumber(rec, f[4], double(int(i % 13) - 3));
    });
}

// The floor: the same reads and texts, no layout, no drawing.
size_t plainLoop(Table &t)
{
    // The length of all texts is added up and returned so that the work has a result the caller
    // uses.
    size_t chars = 0;
    QString key;
    double sum = 0;
    bool any = false;
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        const QString g = t.GetString("GRUPPO");
        // A changed key first closes the previous group with its total, then the test below counts
        // the new heading. The flag keeps the first row from closing a group that never began.
        if (any && g != key) {
            chars += formatValue(XValue::number(sum), QString::fromLatin1(kTotale), false).size();
            sum = 0;
        }
        if (!any || g != key)
            chars += g.trimmed().size();
        key = g;
        any = true;
        chars += t.GetString("CODICE").trimmed().size();
        chars += t.GetString("DESCRIZ").trimmed().size();
        const double prezzo = t.GetDouble("PREZZO");
        sum += prezzo;
        chars += formatValue(XValue::number(prezzo), QString::fromLatin1(kPrezzo), false).size();
        chars += formatValue(XValue::number(t.GetDouble("GIACENZA")), QString::fromLatin1(kGiacenza), false).size();
    }
    // No later row closes the last group, so its total is counted here; an empty table adds
    // nothing.
    if (any)
        chars += formatValue(XValue::number(sum), QString::fromLatin1(kTotale), false).size();
    return chars;
}

// Prints one result, with pages and rows as part of its name. A negative peak means the process's
// peak at this moment; a caller that needs an earlier figure passes it in.
void line(const char *name, int pages, int rows, double ours, double ref, double peak = -1)
{
    std::printf("%s_%dpages_%drows: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", name, pages, rows, ours, ref,
                ref > 0 ? ours / ref : 0.0, peak >= 0 ? peak : peakMb());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 and is raised to 1 row, so the work table is never
    // empty.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);
    const std::filesystem::path dbf = std::filesystem::path(folder.toStdString()) / "_ARTLIS.DBF";
    const QString pdf = QDir(folder).filePath(QStringLiteral("listino.pdf"));

    try {
        writeWorkTable(dbf, uint32_t(rows));
        Table table;
        table.Open(dbf);

        auto t0 = Orologio::now();
        const size_t chars = plainLoop(table);
        const double ref = secondi(t0);
        // Every row has texts, so a zero length means that nothing was read.
        if (chars == 0)
            return 1;

        // Declared before the report, which receives a bare pointer to it, so it is destroyed
        // after the report.
        auto pipe = tablePipeline(QStringLiteral("PP_ART"), table);
        Report r;
        r.setLayout(listTemplate());
        r.attach(pipe.get());
        QString err;

        // Layout alone, the pages dropped as they come (two passes: "Pagina n di m").
        int pages = 0;
        t0 = Orologio::now();
        if (!r.run(
                [&](Page &, int, QString *) {
                    // This count also names the two PDF result lines further down.
                    ++pages;
                    return true;
                },
                &err)) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(err));
            return 1;
        }
        line("report_layout_stream", pages, rows, secondi(t0), ref);

        t0 = Orologio::now();
        if (!r.writePdf(pdf, &err)) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(err));
            return 1;
        }
        // The peak is taken now because it never goes down: after the painter has run it could no
        // longer be told apart.
        const double own = secondi(t0), ownPeak = peakMb();
        // The second PDF is written to the same path, so this size must be read before it.
        const double ownSize = double(QFileInfo(pdf).size()) / 1e6;

        // The same report and table are used again; only the writer changes, so the two times can
        // be compared.
        r.pdfOwnWriter = false;
        t0 = Orologio::now();
        if (!r.writePdf(pdf, &err)) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(err));
            return 1;
        }
        const double painter = secondi(t0);
        line("report_pdf_stream", pages, rows, painter, ref);
        line("report_pdf_writer", pages, rows, own, painter, ownPeak);
        // The file on disk is now the painter's, so the first figure is its size and the second
        // the one saved above.
        std::printf("report_pdf_size_mb=%.1f own=%.1f\n", double(QFileInfo(pdf).size()) / 1e6, ownSize);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
