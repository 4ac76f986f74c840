/*
 * Builds tab widgets whose page changes can be refused, tabs with bold captions, and two focus
 * helpers. Left clicks on the bar and the page keys are caught before Qt acts on them and go to
 * userChange, which asks onChanging first; changes made by code go straight to setCurrentIndex
 * without asking. Both ways end in currentChanged, which sets m_allowed and calls onChanged. A
 * refusal leaves m_allowed false, and keepFocusAfterRefusal reads it to decide whether the focus
 * must come back.
 */
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

#include <vector>

namespace vorn::ui {

namespace {
// Key of a dynamic property set on the page widget itself, so the mark stays with the page when
// its tab index shifts.
const char *const kMarked = "vornPageMarked";
}

namespace {
// Keeps one bold switch per tab, drawn in place of the style's own label font.
class BoldCaptionTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

    void setBold(int index, bool bold)
    {
        if (index < 0 || index >= m_bold.size() || m_bold[index] == bold)
            return;
        m_bold[index] = bold;
        // The wider caption needs a new layout of the tabs.
        const QString testo = tabText(index);
        // The caption is altered and put back to make the bar measure its tabs again, since
        // tabSizeHint now gives another width for the same text.
        setTabText(index, testo + QLatin1Char(' '));
        setTabText(index, testo);
        update();
    }
    bool bold(int index) const { return index >= 0 && index < m_bold.size() && m_bold[index]; }

protected:
    void tabInserted(int index) override
    {
        // The flags shift together with the tabs: with tab 1 bold, an insertion at 0 moves its
        // flag to index 2.
        m_bold.insert(index, false);
        QTabBar::tabInserted(index);
    }
    void tabRemoved(int index) override
    {
        if (index >= 0 && index < m_bold.size())
            m_bold.remove(index);
        QTabBar::tabRemoved(index);
    }
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        // Adds just the difference between the two fonts: a caption 60 pixels wide in regular type
        // and 66 in bold makes the tab 6 pixels wider.
        if (bold(index)) {
            QFont grassetto = font();
            grassetto.setBold(true);
            s.rwidth() += QFontMetrics(grassetto).horizontalAdvance(tabText(index)) -
                          fontMetrics().horizontalAdvance(tabText(index));
        }
        return s;
    }
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        const auto disegna = [&](int i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            p.drawControl(QStyle::CE_TabBarTabShape, opt);
            // The style draws the label with the painter's font, so the font is set between the
            // shape and the label.
            QFont f = font();
            f.setBold(bold(i));
            p.setFont(f);
            p.drawControl(QStyle::CE_TabBarTabLabel, opt);
        };
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i) && i != currentIndex())
                disegna(i);
        // The current tab comes last because its shape may overlap its neighbours.
        if (currentIndex() >= 0 && isTabVisible(currentIndex()))
            disegna(currentIndex());
    }

private:
    QList<bool> m_bold;
};
} // namespace

BoldTabWidget::BoldTabWidget(QWidget *parent) : QTabWidget(parent)
{
    // The bar must be in place before any tab is added. The casts in setTabBold and tabBold rely
    // on this being the bar's type.
    setTabBar(new BoldCaptionTabBar(this));
}

void BoldTabWidget::setTabBold(int index, bool bold)
{
    static_cast<BoldCaptionTabBar *>(tabBar())->setBold(index, bold);
}

bool BoldTabWidget::tabBold(int index) const
{
    return static_cast<const BoldCaptionTabBar *>(tabBar())->bold(index);
}

void PageControl::setFlatTabsOnLeft()
{
    setTabPosition(QTabWidget::West);
    setDocumentMode(true);
    tabBar()->setDrawBase(false);
}

PageControl::PageControl(QWidget *parent, const QString &name) : QTabWidget(parent)
{
    setObjectName(name);
    // The tabs never take the focus: Enter and Tab pass over them.
    passOverTabs(this);
    tabBar()->installEventFilter(this);
    // The index is -1 once the last page is gone, and onChanged then receives null.
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        m_allowed = true; // a page shown is a change made
        if (onChanged)
            onChanged(widget(i));
    });
}

int PageControl::addPage(QWidget *page, const QString &caption)
{
    return addTab(page, caption);
}

QWidget *PageControl::page(const QString &name) const
{
    const int i = pageIndex(name);
    return i < 0 ? nullptr : widget(i);
}

// Names compare without regard to case, and the first match wins when two pages share a name.
int PageControl::pageIndex(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString PageControl::currentPageName() const
{
    return currentWidget() ? currentWidget()->objectName() : QString();
}

bool PageControl::usable(int index) const
{
    // The range test stands first, so an index of -1 from indexOf ends here as not usable.
    return index >= 0 && index < count() && isTabVisible(index) && isTabEnabled(index);
}

bool PageControl::setCurrentPage(QWidget *page)
{
    const int i = indexOf(page);
    if (!usable(i))
        return false;
    // onChanging is not asked. When the page is already the current one nothing is emitted, yet
    // the result is true.
    setCurrentIndex(i);
    return true;
}

bool PageControl::setCurrentPage(const QString &name)
{
    // An unknown name becomes a null page, which has no index, so the result is false.
    return setCurrentPage(page(name));
}

void PageControl::setPageVisible(QWidget *page, bool visible)
{
    if (const int i = indexOf(page); i >= 0)
        setTabVisible(i, visible);
}

bool PageControl::pageVisible(QWidget *page) const
{
    const int i = indexOf(page);
    return i >= 0 && isTabVisible(i);
}

void PageControl::setPageEnabled(QWidget *page, bool enabled)
{
    if (const int i = indexOf(page); i >= 0)
        setTabEnabled(i, enabled);
}

bool PageControl::pageEnabled(QWidget *page) const
{
    const int i = indexOf(page);
    return i >= 0 && isTabEnabled(i);
}

void PageControl::setPageMarked(QWidget *page, bool marked)
{
    const int i = indexOf(page);
    if (i < 0 || pageMarked(page) == marked)
        return;
    page->setProperty(kMarked, marked);
    // An invalid colour gives the caption back its default colour.
    tabBar()->setTabTextColor(i, marked ? QColor(Qt::red) : QColor());
}

bool PageControl::pageMarked(QWidget *page) const
{
    return page && page->property(kMarked).toBool();
}

// Walks round the pages in a circle and stops short of the starting one, so a single page gives
// -1.
int PageControl::nextPage(int from, bool forward) const
{
    const int n = count();
    for (int step = 1; step < n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: of 4 pages,
        // one step back from 0 gives -1, then 3.
        const int i = ((from + (forward ? step : -step)) % n + n) % n;
        if (usable(i))
            return i;
    }
    return -1;
}

bool PageControl::userChange(int index)
{
    // Asking for the page already shown succeeds without a question and leaves m_allowed as it
    // was.
    if (index == currentIndex() && usable(index))
        return true;
    // A hidden or disabled target counts as refused, and onChanging is not called for it.
    m_allowed = usable(index) && (!onChanging || onChanging(currentWidget(), widget(index)));
    if (!m_allowed)
        return false;
    setCurrentIndex(index);
    // Compared again because an onChanged handler may have moved on to another page meanwhile.
    return currentIndex() == index;
}

void PageControl::keepFocusAfterRefusal(QWidget *page, QWidget *control)
{
    // The control is the connection's context, so the connection ends with it. Call this once per
    // control, as a further call adds a further connection.
    QObject::connect(qApp, &QApplication::focusChanged, control,
                     [this, page = QPointer<QWidget>(page), control](QWidget *old, QWidget *now) {
                         const auto inside = [&page](QWidget *w) { return w && (w == page || page->isAncestorOf(w)); };
                         // Only a move within the window: a dialog or another window keeps its focus.
                         if (m_allowed || !page || currentWidget() != page || !inside(old) || !now || inside(now) ||
                             now->window() != page->window())
                             return;
                         // This raises focusChanged again, but with the old widget outside the
                         // page, so the test above stops a loop.
                         control->setFocus(Qt::OtherFocusReason);
                     });
}

void PageControl::keyPressEvent(QKeyEvent *e)
{
    // The keypad flag is removed so that PgUp and PgDn of the numeric keypad count too.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    bool forward = true;
    bool page = false;
    if (mods == Qt::ControlModifier && (key == Qt::Key_Tab || key == Qt::Key_PageDown)) {
        page = true;
    } else if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_Backtab || key == Qt::Key_Tab)) ||
               (mods == Qt::ControlModifier && key == Qt::Key_PageUp)) {
        page = true;
        forward = false;
    }
    if (!page) {
        // The base class changes pages by itself on Ctrl+Tab, so it gets just the keys not handled
        // here.
        QTabWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (const int i = nextPage(currentIndex(), forward); i >= 0)
        userChange(i);
}

bool PageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tabBar())
        return QTabWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        // A second quick press arrives as a double click, which is why both events are treated
        // alike. Other buttons go on to the bar.
        if (me->button() != Qt::LeftButton)
            return false;
        const int i = tabBar()->tabAt(me->position().toPoint());
        if (i >= 0)
            userChange(i);
        return true; // the tab bar never changes the page on its own
    }
    case QEvent::Wheel:
        // Swallowed because the wheel over a tab bar would change the page without asking
        // onChanging.
        return true;
    default:
        return false;
    }
}

void passOverTabs(QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    bar->setFocusPolicy(Qt::NoFocus);
    for (QToolButton *arrow : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        arrow->setFocusPolicy(Qt::NoFocus);
    // Covers the pages present at the time of the call. The PageControl constructor has none yet,
    // so a call after the pages are added is needed for their scroll areas.
    for (int i = 0; i < tabs->count(); ++i)
        if (auto *area = qobject_cast<QScrollArea *>(tabs->widget(i)))
            area->setFocusPolicy(Qt::NoFocus);
}

void focusControl(QWidget *control)
{
    if (!control)
        return;
    std::vector<std::pair<QTabWidget *, QWidget *>> pages;
    for (QWidget *w = control; w; w = w->parentWidget()) {
        // A page is a direct child of the tab widget's stack.
        QWidget *stack = w->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            pages.emplace_back(tabs, w);
        // Stops at the window, since the parent of a dialog may itself stand in a page that has
        // nothing to do with this control.
        if (w->isWindow())
            break;
    }
    // Collected from the inside out and shown from the outside in, so the focus is given after the
    // whole chain of pages is visible.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        const int i = it->first->indexOf(it->second);
        it->first->setTabVisible(i, true);
        it->first->setCurrentIndex(i);
    }
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace vorn::ui
