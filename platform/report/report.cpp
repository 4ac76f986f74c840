#include "platform/report/report.h"

#include "platform/report/layout.h"
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/preview.h"
#include "platform/ui/services.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vorn::report {

namespace {
Report::DeviceHook &deviceHook()
{
    static Report::DeviceHook hook;
    return hook;
}
} // namespace

Report::DeviceHook Report::setDeviceHook(DeviceHook hook)
{
    DeviceHook old = std::move(deviceHook());
    deviceHook() = std::move(hook);
    return old;
}

Report::Report() = default;
Report::~Report() = default;

bool Report::loadFromFile(const QString &file, QString *error)
{
    if (!loadTemplate(file, t_, error)) {
        t_ = ReportTemplate();
        return false;
    }
    return true;
}

bool Report::loadFromXml(const QByteArray &xml, QString *error)
{
    if (!fromXml(xml, t_, error)) {
        t_ = ReportTemplate();
        return false;
    }
    return true;
}

void Report::reset()
{
    t_ = ReportTemplate();
    templateFileName.clear();
    deviceType = QStringLiteral("Screen");
    copies = 1;
    printerName.clear();
    documentName.clear();
    showPrintDialog = showCancelDialog = true;
    pdfScaleImages = pdfCacheImages = pdfEmbedFontSubset = true;
    textFileName.clear();
}

void Report::attach(Pipeline *p)
{
    if (!p)
        return;
    for (Pipeline *&q : pipes_)
        if (q->name().compare(p->name(), Qt::CaseInsensitive) == 0) {
            q = p;
            return;
        }
    pipes_.push_back(p);
}

void Report::detach(Pipeline *p)
{
    std::erase(pipes_, p);
}

Pipeline *Report::pipeline(const QString &name) const
{
    for (Pipeline *p : pipes_)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

std::vector<Element *> Report::elements(const QString &name, ElementKind kind)
{
    std::vector<Element *> out;
    t_.forEachElement([&](Element &e) {
        if (e.kind == kind && e.name.compare(name, Qt::CaseInsensitive) == 0)
            out.push_back(&e);
    });
    return out;
}

Element *Report::element(const QString &name)
{
    Element *found = nullptr;
    t_.forEachElement([&](Element &e) {
        if (!found && e.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &e;
    });
    return found;
}

Group *Report::group(const QString &name)
{
    for (Group &g : t_.groups)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

bool Report::run(PageList &pages, QString *error)
{
    return layoutReport(t_, pipes_, pages, error);
}

bool renderPages(const PageList &pages, QPagedPaintDevice &device, QString *error)
{
    device.setPageSize(QPageSize(QSizeF(pages.width, pages.height), QPageSize::Millimeter));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device)) {
        if (error)
            *error = QStringLiteral("Impossibile aprire il dispositivo di stampa");
        return false;
    }
    const double scale = device.logicalDpiX() / 25.4;
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            if (error)
                *error = QStringLiteral("Errore di stampa alla pagina %1").arg(i + 1);
            p.end();
            return false;
        }
        p.save();
        p.scale(scale, scale);
        paintPage(p, pages.pages[i]);
        p.restore();
    }
    return p.end();
}

bool Report::writePdf(const QString &file, QString *error)
{
    PageList pages;
    if (!run(pages, error))
        return false;
    return writePdfPages(pages, file, error);
}

bool Report::writePdfPages(const PageList &pages, const QString &file, QString *error)
{
    QPdfWriter w(file);
    w.setResolution(600);
    w.setCreator(QStringLiteral("Vorn"));
    w.setTitle(documentName.isEmpty() ? t_.title : documentName);
    if (!renderPages(pages, w, error)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Impossibile scrivere il file %1").arg(file);
        return false;
    }
    if (!QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il file %1").arg(file);
        return false;
    }
    return true;
}

bool Report::printOnPrinter(QString *error)
{
    PageList pages;
    if (!run(pages, error))
        return false;
    return printPagesOnPrinter(pages, error);
}

bool Report::printPagesOnPrinter(const PageList &pages, QString *error)
{
    if (deviceHook())
        return deviceHook()(*this, pages, QStringLiteral("Printer"));
    QString name = printerName.trimmed().isEmpty() ? ui::printing().defaultPrinter() : printerName;
    if (showPrintDialog && !ui::printing().choosePrinter(name))
        return true; // abandoned by the user
    QPrinter printer(QPrinter::HighResolution);
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setFullPage(true);
    printer.setCopyCount(std::max(0, copies));
    printer.setDocName(documentName.isEmpty() ? t_.title : documentName);
    if (copies <= 0)
        return true;
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("Stampante \"%1\" non disponibile").arg(name);
        return false;
    }
    return renderPages(pages, printer, error);
}

bool Report::preview(QString *error)
{
    PageList pages;
    if (!run(pages, error))
        return false;
    return previewPages(std::move(pages), error);
}

bool Report::previewPages(PageList pages, QString *)
{
    if (deviceHook())
        return deviceHook()(*this, pages, QStringLiteral("Screen"));
    PreviewWindow w(*this, std::move(pages), parentWidget);
    w.exec();
    return true;
}

bool Report::print(QString *error)
{
    PageList pages;
    if (!run(pages, error))
        return false;
    if (collector) {
        if (collector->pages.empty()) {
            collector->width = pages.width;
            collector->height = pages.height;
        }
        for (Page &p : pages.pages)
            collector->pages.push_back(std::move(p));
        return true;
    }
    return printPages(std::move(pages), error);
}

bool Report::printPages(PageList pages, QString *error)
{
    const QString d = deviceType.trimmed();
    if (d.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0)
        return printPagesOnPrinter(pages, error);
    if (d.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        if (textFileName.trimmed().isEmpty()) {
            if (error)
                *error = QStringLiteral("Nome del file PDF mancante");
            return false;
        }
        return writePdfPages(pages, textFileName, error);
    }
    if (d.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0)
        return previewPages(std::move(pages), error);
    if (error)
        *error = QStringLiteral("Dispositivo di stampa \"%1\" non previsto").arg(d);
    return false;
}

double Report::textWidthMm(const FontSpec &font, const QString &text) const
{
    return report::textWidthMm(font, text);
}

} // namespace vorn::report
