// The preview of a long list: pages laid out into the page store (ours)
// against pages held in memory (ref, what a preview holding every page
// needs), then the preview opened at the last page and pages read back out
// of order.
// Usage: bench_preview [pages]   (default 18,422, a card print of 1,000,000 rows)
// Lines: NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB>
// ours runs first, so its peak_mb is its own; the held pages' line comes last.
#include "misure.h"
#include "platform/report/page_list.h"
#include "platform/report/page_store.h"
#include "platform/report/pipeline.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;

using namespace vorn;
using namespace vorn::report;

namespace {

class Righe : public Pipeline
{
public:
    explicit Righe(int rows) : Pipeline(QStringLiteral("PP_RIGHE")), rows_(rows) {}
    bool first() override
    {
        i_ = 0;
        return rows_ > 0;
    }
    bool next() override { return ++i_ < rows_; }
    bool eof() const override { return i_ >= rows_; }
    XValue value(const QString &field) const override
    {
        if (field.compare(QLatin1String("NUMERO"), Qt::CaseInsensitive) == 0)
            return XValue::number(i_ + 1);
        return XValue::text(QStringLiteral("Articolo di prova numero %1").arg(i_ + 1));
    }
    QStringList fieldNames() const override { return {QStringLiteral("NUMERO"), QStringLiteral("DESCR")}; }

private:
    int rows_, i_ = 0;
};

ReportTemplate scheda()
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_RIGHE");
    auto field = [](const char *name, const char *expr, double x, double w) {
        Element e;
        e.kind = ElementKind::Field;
        e.name = QString::fromLatin1(name);
        e.expression = QString::fromLatin1(expr);
        e.x = x;
        e.w = w;
        e.h = 4.5;
        e.font.size = 9;
        return e;
    };
    Element pagina;
    pagina.kind = ElementKind::SysVar;
    pagina.text = QStringLiteral("PageOfPages");
    pagina.format = QStringLiteral("Pag. %1 di %2");
    pagina.x = 150;
    pagina.w = 40;
    t.bands = {Band{BandKind::Detail,
                    {},
                    5,
                    false,
                    {},
                    {field("DB_NUM", "STR(PP_RIGHE.NUMERO, 8)", 0, 20), field("DB_DESCR", "PP_RIGHE.DESCR", 22, 90),
                     field("DB_DOPPIO", "STR(PP_RIGHE.NUMERO * 2, 9)", 115, 25)}},
               Band{BandKind::PageFooter, {}, 8, false, {}, {pagina}}};
    return t;
}

void line(const char *name, int pages, double ours, double ref, double peak)
{
    if (ref > 0)
        std::printf("%s_%dpages: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f\n", name, pages, ours, ref, ours / ref,
                    peak);
    else
        std::printf("%s_%dpages: ours=%.3f ref=- ratio=- peak_mb=%.1f\n", name, pages, ours, peak);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 18422;
    // Rows a page, from a short run.
    int perPage = 1;
    {
        Report r;
        r.setLayout(scheda());
        Righe righe(500);
        r.attach(&righe);
        PageList p;
        if (!r.run(p) || p.pages.empty())
            return 1;
        perPage = int(std::count_if(p.pages[0].items.begin(), p.pages[0].items.end(),
                                    [](const PageItem &i) { return i.name == QLatin1String("DB_NUM"); }));
    }
    Report r;
    r.setLayout(scheda());
    Righe righe(wanted * perPage);
    r.attach(&righe);
    QString err;

    // Ours: into the store, then the preview at its last page.
    auto t0 = Orologio::now();
    auto store = std::make_unique<PageStore>(r.layout().paperWidth(), r.layout().paperHeight());
    if (!r.run(store->sink(), &err)) {
        std::fprintf(stderr, "bench_preview: %s\n", qPrintable(err));
        return 1;
    }
    const double layoutStore = secondi(t0);
    const int pages = store->count();
    t0 = Orologio::now();
    PreviewWindow w(r, std::move(store));
    w.resize(1000, 700);
    w.show();
    w.showPage(pages - 1);
    QApplication::processEvents();
    const double open = secondi(t0);
    std::mt19937 gen(7);
    t0 = Orologio::now();
    size_t items = 0;
    for (int k = 0; k < 1000; ++k)
        if (auto pg = w.pages().page(int(gen() % unsigned(pages))))
            items += pg->items.size();
    const double random = secondi(t0);
    const double peakOurs = peakMb();

    // Ref: every page held in memory.
    t0 = Orologio::now();
    PageList held;
    if (!r.run(held, &err)) {
        std::fprintf(stderr, "bench_preview: %s\n", qPrintable(err));
        return 1;
    }
    const double layoutHeld = secondi(t0);

    line("preview_layout_to_store", pages, layoutStore, layoutHeld, peakOurs);
    line("preview_open_at_last_page", pages, open, 0, peakOurs);
    line("preview_1000_random_pages", pages, random, 0, peakOurs);
    line("preview_layout_held_in_memory", pages, layoutHeld, 0, peakMb());
    std::printf("preview_items_read=%zu\n", items);
    return 0;
}
