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
    void fitWidth();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    Report &report_;
    PageList pages_;
    QScrollArea *scroll_ = nullptr;
    QWidget *canvas_ = nullptr;
    QLineEdit *search_ = nullptr;
    int current_ = -1;
    double zoom_ = 1; // pixels per mm
    void showPage(int page);
};

} // namespace vorn::report
