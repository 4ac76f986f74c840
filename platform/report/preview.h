#pragma once
// The preview window: pages one under the other at page-width zoom, with
// page navigation, print, save as PDF and text search. The pages stay in a
// page store; the window reads only those in view.

#include <QDialog>

#include <QColor>
#include <QPoint>
#include <QPointF>

#include <map>
#include <memory>
#include <utility>

class QLabel;
class QLineEdit;

namespace vorn::report {

class Report;
class PageStore;
struct PageList;

class PreviewWindow : public QDialog
{
public:
    PreviewWindow(Report &report, std::unique_ptr<PageStore> pages, QWidget *parent = nullptr);
    // Pages laid out before (the designer, a collected batch): moved into a store.
    PreviewWindow(Report &report, PageList pages, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    const PageStore &pages() const { return *pages_; }
    int pageCount() const;
    // Next page (after the current match) holding the text; -1 when none.
    int findNext(const QString &text);
    // The page in view (0-based), shown in the page number field.
    int currentPage() const { return current_; }
    // Brings page i (0-based, clamped) to the top of the view.
    void showPage(int page);
    bool savePdf(const QString &file, QString *error = nullptr);
    // Page width in the window; kept on resizes until the user zooms.
    void fitWidth();
    // Pixels per millimetre (zoom in and out buttons).
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // A click at a point of a page (mm): the topmost item there whose
    // element has click colours takes the next of them. False when none.
    bool clickAt(int page, QPointF mm);
    // The background item i of page shows (its own unless clicked).
    QColor background(int page, int item) const;
    // The viewport pixel of a point of a page (mm).
    QPoint viewPoint(int page, QPointF mm) const;
    QWidget *view() const { return view_; }
    // The name a "Salva PDF" writes: ".pdf" added when missing.
    static QString withPdfSuffix(const QString &file);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void build();
    void pageChanged(int page);
    Report &report_;
    std::unique_ptr<PageStore> pages_;
    QWidget *view_ = nullptr;
    QLineEdit *search_ = nullptr;
    QLineEdit *pageNo_ = nullptr;
    QLabel *total_ = nullptr;
    int current_ = 0;
    int found_ = -1;  // page of the last match, framed
    double zoom_ = 1; // pixels per mm
    bool followWidth_ = true;
    // Backgrounds moved by clicks, by page and item; the clicks counted.
    std::map<std::pair<int, int>, QColor> backgrounds_;
    int clicks_ = 0;
};

} // namespace vorn::report
