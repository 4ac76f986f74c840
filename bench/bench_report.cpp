// A list report to PDF: layout and PDF writing of N pages (default 200).
// Usage: bench_report [pages]
#include "misure.h"
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

using vorn::bench::peakMb;

using namespace vorn;
using namespace vorn::report;

namespace {

ReportTemplate listTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("Listino articoli");
    t.pipeline = QStringLiteral("PP_ART");
    t.groups.push_back(Group{QStringLiteral("GR"), QStringLiteral("PP_ART.GRUPPO"), 0, false});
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
    Band detail{BandKind::Detail,
                {},
                4.5,
                false,
                {},
                {field("DB_COD", 0, 35, "CODICE"), field("DB_DES", 36, 90, "DESCRIZ"),
                 field("DB_PRE", 128, 30, "PREZZO", "@ZE 999.999,99", Align::Right),
                 field("DB_GIA", 160, 30, "GIACENZA", "#,0.00;-#,0.00; ", Align::Right)}};
    Element sum = field("CL_GR", 128, 30, "PREZZO", "@ZE 999.999.999,99", Align::Right);
    sum.kind = ElementKind::Calc;
    sum.reset = QStringLiteral("GR");
    Band gf{BandKind::GroupFooter, QStringLiteral("GR"), 6, false, {}, {sum}};
    Element pg;
    pg.kind = ElementKind::SysVar;
    pg.text = QStringLiteral("pageofpages");
    pg.x = 140;
    pg.w = 50;
    pg.align = Align::Right;
    Band footer{BandKind::PageFooter, {}, 6, false, {}, {pg}};
    t.bands = {header, gh, detail, gf, footer};
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int rows = pages * 58; // about 58 lines a page with the group bands

    MemoryPipeline art(QStringLiteral("PP_ART"), {"GRUPPO", "CODICE", "DESCRIZ", "PREZZO", "GIACENZA"});
    for (int i = 0; i < rows; ++i)
        art.addRow({XValue::text(QStringLiteral("GRUPPO %1").arg(i / 40)),
                    XValue::text(QStringLiteral("ART%1").arg(i, 8, 10, QLatin1Char('0'))),
                    XValue::text(QStringLiteral("Articolo di prova numero %1 con descrizione lunga").arg(i)),
                    XValue::number(1.5 + (i % 997) * 0.37), XValue::number((i % 13) - 3)});
    Report r;
    r.setLayout(listTemplate());
    r.attach(&art);

    QElapsedTimer t;
    t.start();
    PageList list;
    QString err;
    if (!r.run(list, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const double layout = t.nsecsElapsed() / 1e9;
    std::printf("report_layout_%dpages: ours=%.4f ref=- ratio=- peak_mb=%.1f\n", int(list.pages.size()), layout,
                peakMb());

    QTemporaryDir dir;
    t.restart();
    if (!r.writePdf(dir.filePath(QStringLiteral("lista.pdf")), &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const double pdf = t.nsecsElapsed() / 1e9;
    std::printf("report_pdf_%dpages: ours=%.4f ref=- ratio=- peak_mb=%.1f\n", int(list.pages.size()), pdf, peakMb());
    return 0;
}
