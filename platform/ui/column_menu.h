#pragma once
// A popup menu whose items run in columns that break before chosen items
// (the Windows menu's "new column" item), whatever the screen's height.
// Qt's own layout gives each item its size; this menu places, paints and
// hit-tests them in its columns. Up and Down walk the items in order, Left
// and Right move to the nearest item of the next column.

#include <QMenu>

#include <vector>

namespace vorn::ui {

class ColumnMenu : public QMenu
{
public:
    explicit ColumnMenu(const QString &title, QWidget *parent = nullptr);

    // The item starts a new column.
    void setColumnBreak(QAction *action);
    // Where the item is painted (null when it is not shown) and its column,
    // from 0 (-1 when not shown).
    QRect itemGeometry(const QAction *action) const;
    int itemColumn(const QAction *action) const;
    QAction *itemAt(const QPoint &pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void actionEvent(QActionEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    struct Item
    {
        QAction *action;
        QRect rect;
        int column;
    };
    const std::vector<Item> &items() const;
    const Item *find(const QAction *action) const;

    std::vector<const QAction *> m_breaks;
    mutable std::vector<Item> m_items;
    mutable QSize m_size;
    mutable bool m_dirty = true;
};

} // namespace vorn::ui
