/*
 * Holds a template and its settings and turns them into output on screen, on a printer or in a PDF
 * file. print picks the path from deviceType, or appends to collector when one is set; printPages
 * sends pages laid out before. layoutReport does the layout from t_ and the attached pipelines,
 * filling a PageList or passing pages to a sink. PagePainter draws pages in a fixed order of
 * calls: begin, paint for each page, end. A PDF may go through PdfWriter first, with the painter
 * as fallback. The device hook, shared by all reports, stands in for printer and preview.
 */
#include "platform/report/report.h"

#include "platform/report/layout.h"
#include "platform/report/page_list.h"
#include "platform/report/page_store.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/pipeline.h"
#include "platform/report/preview.h"
#include "platform/ui/services.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace vorn::report {

namespace {
Report::DeviceHook &deviceHook()
{
    // Built on the first call and handed out by reference, so setDeviceHook can replace it in
    // place. An empty hook means the real devices are used.
    static Report::DeviceHook hook;
    return hook;
}
// The PDF file written aside; false, error set, when it cannot be opened.
bool openPdfFile(QSaveFile &out, const QString &file, QString *error)
{
    if (out.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = QStringLiteral("Impossibile scrivere il file %1: %2").arg(file, out.errorString());
    return false;
}

// The PDF file renamed over the old one when ok and committed, else dropped
// (error set from err).
bool closePdfFile(QSaveFile &out, bool ok, QString err, const QString &file, QString *error)
{
    // The error text is taken straight after a failed commit, before cancelWriting below touches
    // the file again.
    if (ok && !out.commit()) {
        ok = false;
        err = out.errorString();
    }
    if (!ok) {
        out.cancelWriting();
        if (error)
            *error = err.isEmpty() ? QStringLiteral("Impossibile scrivere il file %1").arg(file) : err;
    }
    return ok;
}
} // namespace

Report::DeviceHook Report::setDeviceHook(DeviceHook hook)
{
    // The old hook goes back to the caller, who can restore it with a second call once its own
    // work is done.
    DeviceHook old = std::move(deviceHook());
    deviceHook() = std::move(hook);
    return old;
}

Report::Report() = default;
Report::~Report()
{
    // An open designer edits this report: it goes first (and runs its
    // closing while the report still stands).
    delete designer_.data();
}

bool Report::loadFromFile(const QString &file, QString *error)
{
    // loadTemplate leaves t_ untouched when the file cannot be opened, so the old layout has to be
    // cleared here.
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
    // These values repeat the initialisers in the class; a default changed there must be changed
    // here too.
    t_ = ReportTemplate();
    templateFileName.clear();
    deviceType = QStringLiteral("Screen");
    copies = 1;
    printerName.clear();
    documentName.clear();
    showPrintDialog = showCancelDialog = true;
    pdfScaleImages = pdfCacheImages = pdfEmbedFontSubset = pdfOwnWriter = true;
    textFileName.clear();
}

void Report::attach(Pipeline *p)
{
    if (!p)
        return;
    // A pipeline with the same name takes the old one's place in the list, so a lookup by name
    // meets one candidate. Attaching "orders" after "Orders" replaces it and leaves the count as
    // it was.
    for (Pipeline *&q : pipes_)
        if (q->name().compare(p->name(), Qt::CaseInsensitive) == 0) {
            q = p;
            return;
        }
    pipes_.push_back(p);
}

void Report::detach(Pipeline *p)
{
    // Removal goes by pointer, not by name: detaching a pipeline that attach has already replaced
    // leaves its successor in the list. The list holds plain pointers, so a pipeline must be
    // detached before it is destroyed.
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
    // The pointers lead into t_ and are valid only while the layout stands; loading or reset
    // destroys the elements they point to.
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
        // The walk cannot be stopped early, so the test on found keeps the first match and lets
        // the rest pass.
        if (!found && e.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &e;
    });
    return found;
}

Group *Report::group(const QString &name)
{
    // Searches the groups of the main template only; unlike element, it does not go down into
    // subreports.
    for (Group &g : t_.groups)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

bool Report::run(PageList &pages, QString *error)
{
    return layoutReport(t_, pipes_, pages, error);
}

bool Report::run(const PageSink &sink, QString *error)
{
    return layoutReport(t_, pipes_, sink, error);
}

PagePainter::PagePainter(QPagedPaintDevice &device) : device_(device) {}
PagePainter::~PagePainter()
{
    // Reached with an active painter when a caller leaves without end(). A QPainter must finish
    // before its device is destroyed, so the device has to outlive this object.
    if (p_ && p_->isActive())
        p_->end();
}

bool PagePainter::begin(double widthMm, double heightMm, QString *error)
{
    // Size and margins are set before the painter starts, so that they already hold for the first
    // page. With zero margins the origin is the corner of the sheet.
    device_.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
    device_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    p_ = std::make_unique<QPainter>();
    if (!p_->begin(&device_)) {
        if (error)
            *error = QStringLiteral("Impossibile aprire il dispositivo di stampa");
        p_.reset();
        return false;
    }
    // Device units per millimetre, so pages can be drawn in millimetres. At 600 dpi this is 600 /
    // 25.4 = 23.62, and a 210 mm wide page spans about 4961 units.
    scale_ = device_.logicalDpiX() / 25.4;
    pages_ = 0;
    return true;
}

bool PagePainter::paint(const Page &page, QString *error)
{
    if (!p_)
        return false;
    // begin has already opened the first page, so a new one is asked for from the second on. If it
    // fails after two painted pages, pages_ is 2 and the message names page 3.
    if (pages_ > 0 && !device_.newPage()) {
        if (error)
            *error = QStringLiteral("Errore di stampa alla pagina %1").arg(pages_ + 1);
        return false;
    }
    // save and restore keep the scale from multiplying page after page, and keep pen, font or clip
    // changes made by paintPage out of the next page.
    p_->save();
    p_->scale(scale_, scale_);
    paintPage(*p_, page);
    p_->restore();
    ++pages_;
    return true;
}

bool PagePainter::end(QString *error)
{
    // Without a successful begin, or on a second call, p_ is null and the result is false. An
    // error text already present is kept, since it tells the earlier cause.
    const bool ok = p_ && p_->end();
    p_.reset();
    if (!ok && error && error->isEmpty())
        *error = QStringLiteral("Errore di stampa alla pagina %1").arg(pages_);
    return ok;
}

bool renderPages(const PageList &pages, QPagedPaintDevice &device, QString *error)
{
    PagePainter painter(device);
    if (!painter.begin(pages.width, pages.height, error))
        return false;
    for (const Page &pg : pages.pages)
        if (!painter.paint(pg, error)) {
            // Closes the painter without passing error on, so the text set by paint survives.
            painter.end(nullptr);
            return false;
        }
    return painter.end(error);
}

bool Report::writePdf(const QString &file, QString *error)
{
    // The lambda may be called twice, once for each way of writing, and each call lays the report
    // out again from the start.
    return writePdfOf(
        file,
        [&](const PaintPage &paint, QString *err) {
            return run([&](Page &pg, int, QString *e) { return paint(pg, e); }, err);
        },
        error);
}

bool Report::writePdfPages(const PageList &pages, const QString &file, QString *error)
{
    return writePdfOf(
        file,
        [&](const PaintPage &paint, QString *err) {
            for (const Page &pg : pages.pages)
                if (!paint(pg, err))
                    return false;
            return true;
        },
        error);
}

bool Report::writePdfOf(const QString &file, const std::function<bool(const PaintPage &, QString *)> &pages,
                        QString *error)
{
    // supports judges the template before any page exists. A page can still be refused later,
    // which comes back as Unsupported. A Failed result, such as a file that cannot be opened, is
    // final and is not tried again with the painter.
    if (pdfOwnWriter && PdfWriter::supports(t_)) {
        const OwnPdf r = writeOwnPdf(
            file,
            [&](PdfWriter &w, QString *err) {
                return pages([&](const Page &pg, QString *e) { return w.paint(pg, e); }, err);
            },
            error);
        if (r != OwnPdf::Unsupported)
            return r == OwnPdf::Written;
        // A page it cannot draw: the run starts over through the painter.
        if (error)
            error->clear();
    }
    return writePdfWith(
        file,
        [&](PagePainter &painter, QString *err) {
            return pages([&](const Page &pg, QString *e) { return painter.paint(pg, e); }, err);
        },
        error);
}

// The file is written aside and renamed over the old one only when whole.
bool Report::writePdfWith(const QString &file, const std::function<bool(PagePainter &, QString *)> &body,
                          QString *error)
{
    QSaveFile out(file);
    if (!openPdfFile(out, file, error))
        return false;
    QString err;
    bool ok = false;
    {
        // The inner block destroys the painter first and the writer next, so the PDF is complete
        // in out before closePdfFile commits it.
        QPdfWriter w(&out);
        // Must come before painter.begin, which works out its scale from the resolution.
        w.setResolution(600);
        w.setCreator(QStringLiteral("Vorn"));
        w.setTitle(documentName.isEmpty() ? t_.title : documentName);
        PagePainter painter(w);
        // body is skipped when begin fails. err then holds the first failure, and the end call
        // below gets no error pointer so as not to alter it.
        ok = painter.begin(t_.paperWidth(), t_.paperHeight(), &err) && body(painter, &err);
        // A layout error still closes the writer; the file is then dropped.
        const bool ended = painter.end(ok ? &err : nullptr);
        ok = ok && ended;
    }
    return closePdfFile(out, ok, err, file, error);
}

Report::OwnPdf Report::writeOwnPdf(const QString &file, const std::function<bool(PdfWriter &, QString *)> &body,
                                   QString *error)
{
    QSaveFile out(file);
    if (!openPdfFile(out, file, error))
        return OwnPdf::Failed;
    QString err;
    PdfWriter w(out);
    // The chain stops at the first step that fails, leaving its text in err.
    bool ok = w.begin(t_.paperWidth(), t_.paperHeight(), documentName.isEmpty() ? t_.title : documentName, &err) &&
              body(w, &err) && w.end(&err);
    // Asked before ok is looked at: a page the writer cannot draw must lead to the fallback, not
    // to a reported failure. The partial file is dropped, and the painter opens its own.
    if (w.unsupported()) {
        out.cancelWriting();
        return OwnPdf::Unsupported;
    }
    return closePdfFile(out, ok, err, file, error) ? OwnPdf::Written : OwnPdf::Failed;
}

bool Report::choosePrinter(QString &name) const
{
    // A name made of blanks counts as none. The name found here is what the dialog starts from and
    // may change; with showPrintDialog off it is used as it stands.
    name = printerName.trimmed().isEmpty() ? ui::printing().defaultPrinter() : printerName;
    return !showPrintDialog || ui::printing().choosePrinter(name);
}

int Report::preparePrinter(QPrinter &printer, QString *error) const
{
    QString name;
    if (!choosePrinter(name))
        return 0; // abandoned by the user
    if (copies <= 0)
        return 0;
    // With no name at all the QPrinter keeps the printer it picked itself.
    if (!name.isEmpty())
        printer.setPrinterName(name);
    // Puts the origin at the corner of the paper instead of the printable area, matching the zero
    // margins set by PagePainter.
    printer.setFullPage(true);
    printer.setCopyCount(copies);
    printer.setDocName(documentName.isEmpty() ? t_.title : documentName);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("Stampante \"%1\" non disponibile").arg(name);
        return -1;
    }
    return 1;
}

bool Report::printOnPrinter(QString *error)
{
    // The hook takes a whole PageList, so the pages are collected first instead of being streamed.
    if (deviceHook()) {
        PageList pages;
        if (!run(pages, error))
            return false;
        return printPagesOnPrinter(pages, error);
    }
    QPrinter printer(QPrinter::HighResolution);
    // Asked before the layout, so an abandoned dialog costs no run. A result of 0 returns true,
    // because nothing went wrong, -1 returns false, and 1 goes on to print.
    if (const int pronta = preparePrinter(printer, error); pronta <= 0)
        return pronta == 0;
    PagePainter painter(printer);
    if (!painter.begin(t_.paperWidth(), t_.paperHeight(), error))
        return false;
    if (!run([&](Page &pg, int, QString *e) { return painter.paint(pg, e); }, error)) {
        // The job is aborted while the painter is still active, so that ending the painter does
        // not send a partial document.
        printer.abort();
        painter.end(nullptr);
        return false;
    }
    return painter.end(error);
}

bool Report::printPagesOnPrinter(const PageList &pages, QString *error)
{
    if (deviceHook())
        return deviceHook()(*this, pages, QStringLiteral("Printer"));
    QPrinter printer(QPrinter::HighResolution);
    if (const int pronta = preparePrinter(printer, error); pronta <= 0)
        return pronta == 0;
    return renderPages(pages, printer, error);
}

bool Report::printPagesOnPrinter(const PageStore &pages, QString *error)
{
    if (deviceHook()) {
        PageList all;
        all.width = pages.width();
        all.height = pages.height();
        // The hook needs all pages in memory at once, so they are copied out of the store. Without
        // a hook, the loop further down reads and paints them one by one.
        for (int i = 0; i < pages.count(); ++i) {
            const std::shared_ptr<const Page> pg = pages.page(i, error);
            if (!pg)
                return false;
            all.pages.push_back(*pg);
        }
        return deviceHook()(*this, all, QStringLiteral("Printer"));
    }
    QPrinter printer(QPrinter::HighResolution);
    if (const int pronta = preparePrinter(printer, error); pronta <= 0)
        return pronta == 0;
    PagePainter painter(printer);
    if (!painter.begin(pages.width(), pages.height(), error))
        return false;
    for (int i = 0; i < pages.count(); ++i) {
        const std::shared_ptr<const Page> pg = pages.page(i, error);
        if (!pg || !painter.paint(*pg, error)) {
            printer.abort();
            painter.end(nullptr);
            return false;
        }
    }
    return painter.end(error);
}

// The pages go to a page store as they are laid out: the preview reads
// back those it shows.
bool Report::preview(QString *error)
{
    if (deviceHook()) {
        PageList pages;
        if (!run(pages, error))
            return false;
        return previewPages(std::move(pages), error);
    }
    auto store = std::make_unique<PageStore>(t_.paperWidth(), t_.paperHeight());
    // When the layout fails no window opens, and the store goes with the pages it has taken.
    if (!run(store->sink(), error))
        return false;
    QWidget *owner = dialogOwner();
    // The window takes over the store. exec returns when the user closes it, and the result is
    // true however that happens.
    PreviewWindow w(*this, std::move(store), owner);
    ui::keepAboveParent(&w, owner);
    w.exec();
    return true;
}

QWidget *Report::dialogOwner() const
{
    return parentWidget ? parentWidget : ui::dialogParent();
}

bool Report::previewPages(PageList pages, QString *, const QString &title, QWidget *owner)
{
    // The hook's answer is the only way this returns false; showing the window counts as success.
    if (deviceHook())
        return deviceHook()(*this, pages, QStringLiteral("Screen"));
    if (!owner)
        owner = dialogOwner();
    PreviewWindow w(*this, std::move(pages), owner);
    if (!title.isEmpty())
        w.setWindowTitle(title);
    ui::keepAboveParent(&w, owner);
    w.exec();
    return true;
}

bool Report::print(QString *error)
{
    if (collector) {
        // Laid out into a local list first, so a failed run leaves the collector as it was.
        PageList pages;
        if (!run(pages, error))
            return false;
        // The first pages to arrive fix the paper size of the batch: after a 210 x 297 document, a
        // later 297 x 210 one leaves the collector at 210 x 297.
        if (collector->pages.empty()) {
            collector->width = pages.width;
            collector->height = pages.height;
        }
        for (Page &p : pages.pages)
            collector->pages.push_back(std::move(p));
        return true;
    }
    // Blanks around the name and its case do not matter: " pdf " selects the PDF path. Any other
    // name ends in the error at the bottom.
    const QString d = deviceType.trimmed();
    if (d.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0)
        return printOnPrinter(error);
    if (d.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        if (textFileName.trimmed().isEmpty()) {
            if (error)
                *error = QStringLiteral("Nome del file PDF mancante");
            return false;
        }
        return writePdf(textFileName, error);
    }
    if (d.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0)
        return preview(error);
    if (error)
        *error = QStringLiteral("Dispositivo di stampa \"%1\" non previsto").arg(d);
    return false;
}

bool Report::printPages(PageList pages, QString *error)
{
    // Same choice as in print, but collector is not consulted, so a finished batch can be sent
    // while it is still set.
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
    // The qualifier is needed: without it the name would find this method and call it again
    // without end.
    return report::textWidthMm(font, text);
}

} // namespace vorn::report
