#pragma once
// PageControl: tabbed pages named as the forms name them ("PC_DOCUMENTO"
// holding "TS_DATI", "dxTS_LISTA" ...). Pages may be hidden (their tab goes)
// or disabled; a page change made by the user (click, Ctrl+Tab, Ctrl+PgUp/
// PgDn) may be refused by the form, one made by code never is. Controls of
// pages not shown are invisible, so Enter and the focus chain of FormKeys
// pass over them.

#include <QTabWidget>

#include <functional>

namespace vorn::ui {

class PageControl : public QTabWidget
{
public:
    explicit PageControl(QWidget *parent = nullptr, const QString &name = {});

    // Adds a page; the page carries its own objectName ("TS_DATI").
    int addPage(QWidget *page, const QString &caption);
    QWidget *page(const QString &name) const;
    int pageIndex(const QString &name) const; // -1 when unknown
    QWidget *currentPage() const { return currentWidget(); }
    QString currentPageName() const;

    // By code: always done when the page is visible and enabled.
    bool setCurrentPage(QWidget *page);
    bool setCurrentPage(const QString &name);

    // Tabs standing on the left, drawn as flat buttons.
    void setFlatTabsOnLeft();

    void setPageVisible(QWidget *page, bool visible);
    bool pageVisible(QWidget *page) const;
    void setPageEnabled(QWidget *page, bool enabled);
    bool pageEnabled(QWidget *page) const;
    // Caption shown in red while the page's data is changed.
    void setPageMarked(QWidget *page, bool marked);
    bool pageMarked(QWidget *page) const;

    // The next (or previous) visible, enabled page; -1 when none.
    int nextPage(int from, bool forward) const;
    // A change asked by the user; false when refused or impossible.
    bool userChange(int index);
    // Whether the last change the user asked was made (true until one is asked).
    bool lastChangeAllowed() const { return m_allowed; }
    // When the focus leaves the page after a refused change, the control
    // takes it back (the page still the current one).
    void keepFocusAfterRefusal(QWidget *page, QWidget *control);

    // Asked before a page change by the user: false keeps the current page.
    std::function<bool(QWidget *from, QWidget *to)> onChanging;
    // After any change of the current page.
    std::function<void(QWidget *page)> onChanged;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool usable(int index) const;
    bool m_allowed = true;
};

// Tabbed pages whose captions may each be drawn in bold type (with the
// colour set on the tab bar).
class BoldTabWidget : public QTabWidget
{
public:
    explicit BoldTabWidget(QWidget *parent = nullptr);
    void setTabBold(int index, bool bold);
    bool tabBold(int index) const;
};

// The tab bar of the pages, its scroll arrows and the scroll areas that
// hold whole pages take no focus, so Tab and Enter go from the fields
// before the pages straight into the current page. Every form applies it
// to its page controls on its first show.
void passOverTabs(QTabWidget *tabs);

// Brings forward every page that holds the control (innermost last) and
// gives it the focus: a failed check sends the user to the faulty field.
void focusControl(QWidget *control);

} // namespace vorn::ui
