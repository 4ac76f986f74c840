#pragma once
// A report as a form holds it: a loaded template, its settings (device,
// copies, printer, dialogs, PDF options), its pipelines and the runs to the
// preview, a printer or a PDF file.

#include "platform/report/report_model.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QPagedPaintDevice;
class QPrinter;
class QPainter;

namespace vorn::report {

class Pipeline;
struct PageList;
struct Page;
class PagePainter;
class PageStore;
class PdfWriter;
using PageSink = std::function<bool(Page &page, int index, QString *error)>;

class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Template.FileName and loading. load* replace the layout whole; a
    // failed load leaves the layout empty.
    QString templateFileName;
    bool loadFromFile(const QString &file, QString *error = nullptr);
    bool loadFromXml(const QByteArray &xml, QString *error = nullptr);
    // Built-in layout kept by a form (compiled-in resource or text).
    void setLayout(const ReportTemplate &t) { t_ = t; }
    ReportTemplate &layout() { return t_; }
    const ReportTemplate &layout() const { return t_; }
    // Empty layout and default settings; pipelines stay attached.
    void reset();

    // Settings.
    QString deviceType = QStringLiteral("Screen"); // Printer | Screen | PDF
    int copies = 1;
    QString printerName;
    QString documentName;
    bool showPrintDialog = true;
    bool showCancelDialog = true;
    bool pdfScaleImages = true;
    bool pdfCacheImages = true;
    bool pdfEmbedFontSubset = true; // Qt's PDF writer always embeds subsets
    QString textFileName;           // output file of the PDF device
    QString designerCaption;        // the designer window's caption; empty: the file's name
    // A PDF file is written by our own writer when it can draw every
    // element (much faster than the painter); else through the painter.
    bool pdfOwnWriter = true;
    QWidget *parentWidget = nullptr;
    // The window the preview and the designer belong to: parentWidget, else
    // the window that asks (ui::dialogParent).
    QWidget *dialogOwner() const;

    // Pipelines, found by name without regard to case. Not owned.
    void attach(Pipeline *p);
    void detach(Pipeline *p);
    Pipeline *pipeline(const QString &name) const;
    const std::vector<Pipeline *> &pipelines() const { return pipes_; }

    // Elements by user name (case-insensitive) and kind, subreports included.
    std::vector<Element *> elements(const QString &name, ElementKind kind);
    Element *element(const QString &name);
    Group *group(const QString &name);

    // Lays the report out into pages; or hands them to sink one by one,
    // holding only the page being laid out.
    bool run(PageList &pages, QString *error = nullptr);
    bool run(const PageSink &sink, QString *error = nullptr);
    // Print on deviceType; false with the error text when the run or the
    // output failed. An abandoned print dialog is not an error. With a
    // collector the pages are laid out and appended to it instead: a batch
    // of documents then goes out as one job through printPages. A printer
    // and a PDF file get the pages as they are laid out (memory does not
    // grow with the pages); a PDF file appears whole or not at all.
    bool print(QString *error = nullptr);
    PageList *collector = nullptr;
    bool printPages(PageList pages, QString *error = nullptr);
    // Pages laid out before, on the printer (the preview prints what it shows).
    bool printPagesOnPrinter(const PageList &pages, QString *error = nullptr);
    bool printPagesOnPrinter(const PageStore &pages, QString *error = nullptr);
    bool writePdf(const QString &file, QString *error = nullptr);
    bool printOnPrinter(QString *error = nullptr);
    // The preview window (modal); the designer.
    bool preview(QString *error = nullptr);
    // Pages laid out before, in the preview window (titled title when one is
    // given, over owner or the report's owner); the device hook takes them
    // when one is set.
    bool previewPages(PageList pages, QString *error, const QString &title = {}, QWidget *owner = nullptr);
    bool showDesigner(bool modal = true);
    // The modal designer opened on the preview of the report (the preview
    // window titled title, over the designer); closing the preview leaves
    // the layout to change, closing the designer ends. False when the
    // preview could not be laid out (the designer still opens).
    bool showDesignerOnPreview(const QString &title, QString *error = nullptr);
    // The designer left open beside its owner: one per report (a second
    // call raises the open one and drops closed); closed runs when the
    // window goes, at the latest with the report. The open window, if any.
    void openDesigner(std::function<void()> closed = {});
    QWidget *openDesignerWindow() const;

    double textWidthMm(const FontSpec &font, const QString &text) const;

    // Tests and batch runs replace the printer and the preview: the hook
    // receives the report and its pages instead of a device.
    using DeviceHook = std::function<bool(Report &, const PageList &, const QString &device)>;
    static DeviceHook setDeviceHook(DeviceHook hook);

private:
    bool writePdfPages(const PageList &pages, const QString &file, QString *error);
    // The pages that pages draws (each through the paint it is given) as a
    // PDF: by the own writer when it draws them all, else through a painter.
    using PaintPage = std::function<bool(const Page &, QString *)>;
    bool writePdfOf(const QString &file, const std::function<bool(const PaintPage &, QString *)> &pages,
                    QString *error);
    bool writePdfWith(const QString &file, const std::function<bool(PagePainter &, QString *)> &body, QString *error);
    enum class OwnPdf { Written, Failed, Unsupported };
    OwnPdf writeOwnPdf(const QString &file, const std::function<bool(PdfWriter &, QString *)> &body, QString *error);
    bool choosePrinter(QString &name) const;
    // The printer the user chose, set up for this report: 1 ready, 0 nothing
    // to print (the choice abandoned, no copies), -1 failed (error set).
    int preparePrinter(QPrinter &printer, QString *error) const;
    ReportTemplate t_;
    std::vector<Pipeline *> pipes_;
    QPointer<QObject> designer_;
};

// Paints the pages on a paged device (printer, PDF writer), 1 page each.
bool renderPages(const PageList &pages, QPagedPaintDevice &device, QString *error);

// The same, a page at a time as they come.
class PagePainter
{
public:
    explicit PagePainter(QPagedPaintDevice &device);
    ~PagePainter();
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;
    bool begin(double widthMm, double heightMm, QString *error);
    bool paint(const Page &page, QString *error);
    bool end(QString *error);
    int pages() const { return pages_; }

private:
    QPagedPaintDevice &device_;
    std::unique_ptr<QPainter> p_;
    double scale_ = 1;
    int pages_ = 0;
};

} // namespace vorn::report
