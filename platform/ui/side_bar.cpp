/*
 * Builds a vertical bar of foldable groups out of plain tool buttons. One box layout holds a
 * header and a body per group, while m_groups keeps the same widgets by index for lookups and
 * removal. Fold state lives in the header's checked state and an entry's data in a property of its
 * button, so both are read back from the widgets. Group and entry numbers are positions, which
 * keepItems can shift.
 */
#include "platform/ui/side_bar.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::ui {

namespace {
const char *const kData = "vornAction";
}

SideBar::SideBar(QWidget *parent, const QString &name)
    : QWidget(parent), m_start(QColor(96, 128, 176)), m_end(QColor(200, 216, 240))
{
    setObjectName(name);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(2);
    // The stretch stays the last layout item and takes the spare height, so the groups sit packed
    // at the top.
    m_layout->addStretch(1);
}

int SideBar::addGroup(const QString &caption)
{
    auto *header = new QToolButton(this);
    header->setText(caption);
    header->setCheckable(true);
    header->setChecked(true);
    header->setFocusPolicy(Qt::NoFocus);
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 2, 0, 6);
    bodyLayout->setSpacing(2);
    // From here on the header's checked state shows or hides the body; setGroupExpanded relies on
    // this and only sets the check.
    QObject::connect(header, &QToolButton::toggled, body, &QWidget::setVisible);
    // With one group present the layout counts 3 (header, body, stretch), so the next header goes
    // in at 2 and its body at 3, pushing the stretch to 4.
    const int at = m_layout->count() - 1; // before the stretch
    m_layout->insertWidget(at, header);
    m_layout->insertWidget(at + 1, body);
    m_groups.push_back({header, body, {}});
    return int(m_groups.size()) - 1;
}

void SideBar::addItem(int group, const QString &caption, const QString &data, const QIcon &icon)
{
    if (group < 0 || group >= groupCount())
        return;
    Group &g = m_groups[size_t(group)];
    auto *b = new QToolButton(g.body);
    b->setText(caption);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setProperty(kData, data);
    // The callback is looked up at click time, so onItemClick may be set after the entries are
    // added.
    QObject::connect(b, &QToolButton::clicked, this, [this, b] {
        if (onItemClick)
            onItemClick(b->property(kData).toString());
    });
    g.body->layout()->addWidget(b);
    g.items.push_back(b);
}

int SideBar::itemCount(int group) const
{
    return group >= 0 && group < groupCount() ? int(m_groups[size_t(group)].items.size()) : 0;
}

QString SideBar::groupCaption(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[size_t(group)].header->text() : QString();
}

QToolButton *SideBar::groupButton(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[size_t(group)].header : nullptr;
}

QToolButton *SideBar::itemButton(int group, int item) const
{
    // An unknown group counts 0 items, so this test refuses a bad group too.
    if (item < 0 || item >= itemCount(group))
        return nullptr;
    return m_groups[size_t(group)].items[size_t(item)];
}

QString SideBar::itemData(int group, int item) const
{
    QToolButton *b = itemButton(group, item);
    return b ? b->property(kData).toString() : QString();
}

void SideBar::setGroupExpanded(int group, bool on)
{
    if (QToolButton *h = groupButton(group))
        h->setChecked(on);
}

bool SideBar::groupExpanded(int group) const
{
    QToolButton *h = groupButton(group);
    return h && h->isChecked();
}

int SideBar::keepItems(const std::function<bool(const QString &data)> &keep)
{
    int left = 0;
    // Going backwards, an erase shifts only positions already visited. Later groups move down:
    // when group 1 of 0 to 2 goes, the former 2 becomes 1.
    for (int g = groupCount() - 1; g >= 0; --g) {
        Group &grp = m_groups[size_t(g)];
        for (int i = int(grp.items.size()) - 1; i >= 0; --i) {
            QToolButton *b = grp.items[size_t(i)];
            if (keep(b->property(kData).toString())) {
                ++left;
                continue;
            }
            // Deleting the button also takes it out of the body's layout and ends its click
            // connection.
            delete b;
            grp.items.erase(grp.items.begin() + i);
        }
        if (grp.items.empty()) {
            delete grp.header;
            delete grp.body;
            m_groups.erase(m_groups.begin() + g);
        }
    }
    if (m_groups.empty())
        hide();
    return left;
}

void SideBar::setColors(const QColor &start, const QColor &end)
{
    m_start = start;
    m_end = end;
    update();
}

void SideBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, m_start);
    shade.setColorAt(1, m_end);
    p.fillRect(rect(), shade);
}

} // namespace vorn::ui
