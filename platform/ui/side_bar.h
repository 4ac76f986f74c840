#pragma once
// SideBar: the main menu's bar of groups of large-icon entries on a shaded
// background. A group's caption button folds and unfolds its entries; a
// click on an entry runs onItemClick with the entry's data (the name of the
// menu action it stands for).

#include <QWidget>

#include <functional>
#include <vector>

class QIcon;
class QToolButton;
class QVBoxLayout;

namespace vorn::ui {

class SideBar : public QWidget
{
public:
    explicit SideBar(QWidget *parent = nullptr, const QString &name = QStringLiteral("DXSB_MENU"));

    int addGroup(const QString &caption);
    void addItem(int group, const QString &caption, const QString &data, const QIcon &icon);
    int groupCount() const { return int(m_groups.size()); }
    int itemCount(int group) const;
    QString groupCaption(int group) const;
    QString itemData(int group, int item) const;
    QToolButton *itemButton(int group, int item) const;
    QToolButton *groupButton(int group) const;

    void setGroupExpanded(int group, bool on);
    bool groupExpanded(int group) const;

    // Removes, last to first, every entry whose data is refused, then every
    // group left empty; with no group left the bar hides. Returns the
    // entries left.
    int keepItems(const std::function<bool(const QString &data)> &keep);

    // Start and end colours of the vertical shading.
    void setColors(const QColor &start, const QColor &end);
    QColor startColor() const { return m_start; }
    QColor endColor() const { return m_end; }

    std::function<void(const QString &data)> onItemClick;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Group
    {
        QToolButton *header;
        QWidget *body;
        std::vector<QToolButton *> items;
    };
    std::vector<Group> m_groups;
    QVBoxLayout *m_layout;
    QColor m_start;
    QColor m_end;
};

} // namespace vorn::ui
