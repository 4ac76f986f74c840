/*
 * Lays a menu's items out in columns while leaving their sizes and drawing to Qt and the style.
 * items() builds the list of placed items on demand, and painting, hit-testing, key moves and the
 * size hint all read that one list, so they agree. New breaks, action changes and font or style
 * changes only mark it stale. Mouse events inside the menu are handled here from that list; those
 * outside go on to QMenu.
 */
#include "platform/ui/column_menu.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <climits>

namespace vorn::ui {

ColumnMenu::ColumnMenu(const QString &title, QWidget *parent) : QMenu(title, parent)
{
    // Keys move the current item through Qt; the whole menu is repainted.
    connect(this, &QMenu::hovered, this, [this] { update(); });
}

void ColumnMenu::setColumnBreak(QAction *action)
{
    m_breaks.push_back(action);
    m_dirty = true;
    updateGeometry();
}

const std::vector<ColumnMenu::Item> &ColumnMenu::items() const
{
    if (!m_dirty)
        return m_items;
    m_dirty = false;
    m_items.clear();
    // Qt's layout: the size of each item and the frame around them.
    const QSize qt = QMenu::sizeHint();
    // First pass: the widest item sets the width of every column, and the extent of Qt's items
    // tells how much frame lies around them.
    int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0, width = 0;
    const QList<QAction *> all = actions();
    for (QAction *a : all) {
        const QRect r = actionGeometry(a);
        if (r.isNull() || !a->isVisible())
            continue;
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
        width = std::max(width, r.width());
    }
    // No item is shown: the list stays empty and Qt's size is kept.
    if (width == 0) {
        m_size = qt;
        return m_items;
    }
    const int gap = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    int x = left, y = top, column = 0, lowest = top;
    for (QAction *a : all) {
        const QRect r = actionGeometry(a);
        if (r.isNull() || !a->isVisible())
            continue;
        // y > top ignores a break on the first shown item, so no empty column is opened; a break
        // on a hidden item never gets here.
        if (y > top && std::find(m_breaks.begin(), m_breaks.end(), a) != m_breaks.end()) {
            x += width + gap;
            y = top;
            ++column;
        }
        m_items.push_back({a, QRect(x, y, width, r.height()), column});
        y += r.height();
        lowest = std::max(lowest, y);
    }
    // The frame right and below is carried over from Qt's layout. Items 100 wide from x = 2 in a
    // menu 104 wide leave 2 on the right; a second column after a gap of 2 starts at 104 and gives
    // 206.
    m_size = QSize(x + width + (qt.width() - right), lowest + (qt.height() - bottom));
    return m_items;
}

const ColumnMenu::Item *ColumnMenu::find(const QAction *action) const
{
    for (const Item &i : items())
        if (i.action == action)
            return &i;
    return nullptr;
}

QRect ColumnMenu::itemGeometry(const QAction *action) const
{
    const Item *i = find(action);
    return i ? i->rect : QRect();
}

int ColumnMenu::itemColumn(const QAction *action) const
{
    const Item *i = find(action);
    return i ? i->column : -1;
}

QAction *ColumnMenu::itemAt(const QPoint &pos) const
{
    for (const Item &i : items())
        if (i.rect.contains(pos))
            return i.action;
    return nullptr;
}

QSize ColumnMenu::sizeHint() const
{
    items();
    return m_size;
}

void ColumnMenu::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    QStyleOptionMenuItem empty;
    empty.initFrom(this);
    empty.state = QStyle::State_None;
    empty.checkType = QStyleOptionMenuItem::NotCheckable;
    empty.maxIconWidth = 0;
    empty.reservedShortcutWidth = 0;
    empty.rect = rect();
    empty.menuItemType = QStyleOptionMenuItem::EmptyArea;
    style()->drawControl(QStyle::CE_MenuEmptyArea, &empty, &p, this);
    for (const Item &i : items()) {
        if (!e->rect().intersects(i.rect))
            continue;
        QStyleOptionMenuItem opt;
        initStyleOption(&opt, i.action);
        opt.rect = i.rect;
        // The clip keeps the style from drawing into the neighbouring column; it is lifted again
        // before the frame goes round the whole menu.
        p.setClipRect(i.rect);
        style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
    }
    p.setClipping(false);
    QStyleOptionFrame frame;
    frame.rect = rect();
    frame.palette = palette();
    frame.state = QStyle::State_None;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, &frame, this);
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &p, this);
}

void ColumnMenu::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (!rect().contains(pos)) { // towards the menu that opened this one
        QMenu::mouseMoveEvent(e);
        return;
    }
    // Between items a is null, which clears the current item.
    if (QAction *a = itemAt(pos); a != activeAction()) {
        setActiveAction(a);
        update();
    }
}

void ColumnMenu::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (!rect().contains(pos)) {
        QMenu::mousePressEvent(e);
        return;
    }
    setActiveAction(itemAt(pos));
    update();
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (!rect().contains(pos)) {
        QMenu::mouseReleaseEvent(e);
        return;
    }
    QAction *a = itemAt(pos);
    // A release on a separator, a disabled item or one with a submenu leaves the menu open.
    if (!a || a->isSeparator() || !a->isEnabled() || a->menu() || e->button() != Qt::LeftButton)
        return;
    // The whole chain of open menus closes before the item runs.
    for (int n = 0; n < 16; ++n) {
        QWidget *w = QApplication::activePopupWidget();
        if (!qobject_cast<QMenu *>(w))
            break;
        w->hide();
    }
    hide();
    a->activate(QAction::Trigger);
}

void ColumnMenu::keyPressEvent(QKeyEvent *e)
{
    const Item *current = find(activeAction());
    const int step = e->key() == Qt::Key_Right ? 1 : e->key() == Qt::Key_Left ? -1 : 0;
    if (current && step != 0) {
        const Item *best = nullptr;
        const int y = current->rect.center().y();
        // Strictly nearer wins, so of two equally near items the upper one is taken. From a centre
        // at 50, one at 45 beats one at 58. With no column on that side best stays null and QMenu
        // gets the key.
        for (const Item &i : items())
            if (i.column == current->column + step && !i.action->isSeparator() &&
                (!best || std::abs(i.rect.center().y() - y) < std::abs(best->rect.center().y() - y)))
                best = &i;
        if (best) {
            setActiveAction(best->action);
            update();
            return;
        }
    }
    QMenu::keyPressEvent(e);
    update();
}

void ColumnMenu::actionEvent(QActionEvent *e)
{
    m_dirty = true;
    // Dropped with its action, since only the bare pointer is held and a later action could get
    // the same address.
    if (e->type() == QEvent::ActionRemoved)
        m_breaks.erase(std::remove(m_breaks.begin(), m_breaks.end(), e->action()), m_breaks.end());
    QMenu::actionEvent(e);
}

void ColumnMenu::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        m_dirty = true;
    QMenu::changeEvent(e);
}

} // namespace vorn::ui
