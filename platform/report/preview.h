#pragma once
// The preview window: pages one under the other at page-width zoom, with
// print, save as PDF and text search.

#include "platform/report/page_list.h"

#include <QDialog>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace vorn::report {

class Report;

class PreviewWindow : public QDialog
{
public:
    PreviewWindow(Report &report, PageList pages, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    const PageList &pages() const { return pages_; }
    // Next page (after the current match) holding the text; -1 when none.
    int findNext(const QString &text);
    int currentPage() const { return current_; }
    bool savePdf(const QString &file, QString *error = nullptr);
    // Page width in the window; kept on resizes until the user zooms.
    void fitWidth();
    // Pixels per millimetre (zoom in and out buttons).
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The name a "Salva PDF" writes: ".pdf" added when missing.
    static QString withPdfSuffix(const QString &file);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    Report &report_;
    PageList pages_;
    QScrollArea *scroll_ = nullptr;
    QWidget *canvas_ = nullptr;
    QLineEdit *search_ = nullptr;
    int current_ = -1;
    double zoom_ = 1; // pixels per mm
    bool followWidth_ = true;
    void showPage(int page);
};

} // namespace vorn::report
