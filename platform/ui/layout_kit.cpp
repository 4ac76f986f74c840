#include "platform/ui/layout_kit.h"
#include "platform/ui/window_frame.h"

#include "platform/ui/caption_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/work_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>

namespace vorn::ui {

namespace {

const char *const kBesideProperty = "vornBeside";
const char *const kToolBarProperty = "vornToolBar";
const char *const kArrangedProperty = "vornArranged";
const char *const kOverflowProperty = "vornOverflow";
const char *const kFieldGridProperty = "vornFieldGrid";
const char *const kComboFitProperty = "vornComboFit";
const char *const kStackedProperty = "vornStacked";
const char *const kCaptionProperty = "vornCaption";

// Horizontal room a window of the target screen leaves to one form layout.
constexpr int kRowBudget = 1366 - 200;

// A dynamic property of ours: the names set on the object are checked first,
// as QObject::property searches every declared property before them.
QVariant layoutMark(const QObject *o, const char *name)
{
    const QList<QByteArray> names = o->dynamicPropertyNames();
    for (const QByteArray &n : names)
        if (n == name)
            return o->property(name);
    return {};
}

QWidget *besideField(const QWidget *companion)
{
    return qobject_cast<QWidget *>(layoutMark(companion, kBesideProperty).value<QObject *>());
}

bool insideItemView(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// The layout (under root) holding w directly, and its index there.
QLayout *layoutHolding(QLayout *root, const QWidget *w, int *index)
{
    if (!root)
        return nullptr;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *it = root->itemAt(i);
        if (it->widget() == w) {
            *index = i;
            return root;
        }
        if (QLayout *sub = it->layout())
            if (QLayout *found = layoutHolding(sub, w, index))
                return found;
    }
    return nullptr;
}

QLayout *layoutOfField(const QWidget *field, int *index)
{
    QWidget *parent = field->parentWidget();
    return parent ? layoutHolding(parent->layout(), field, index) : nullptr;
}

bool isFlatToolBar(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QToolBar *>(p) || layoutMark(p, kToolBarProperty).toBool())
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// Puts companion beside field when the field's layout is a box or a grid;
// false when it is a form layout (left to arrangeRows) or not laid out yet.
bool insertBeside(QWidget *field, QWidget *companion)
{
    int index = -1;
    QLayout *l = layoutOfField(field, &index);
    if (!l)
        return false;
    if (auto *box = qobject_cast<QBoxLayout *>(l)) {
        int at = index + 1;
        // After the companions already placed beside the same field.
        while (at < box->count() && box->itemAt(at)->widget() && besideField(box->itemAt(at)->widget()) == field)
            ++at;
        box->insertWidget(at, companion);
        return true;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(l)) {
        int row, col, rows, cols;
        grid->getItemPosition(index, &row, &col, &rows, &cols);
        delete grid->takeAt(index);
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field);
        h->addWidget(companion);
        h->addStretch(1);
        grid->addLayout(h, row, col, rows, cols);
        return true;
    }
    return false;
}

// A width the form set itself.
bool sizedByForm(const QWidget *w)
{
    return w->minimumWidth() > 0 || w->maximumWidth() < QWIDGETSIZE_MAX;
}

bool isDescription(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) != nullptr;
}

// A description keeps at least its present text and the given characters, and
// never widens the window when a longer text arrives.
void holdDescription(QLabel *l, int chars)
{
    if (l->wordWrap() || layoutMark(l, kArrangedProperty).toBool())
        return;
    l->setProperty(kArrangedProperty, true);
    l->setMinimumWidth(std::max(l->sizeHint().width(), widthForChars(l, chars)));
    QSizePolicy p = l->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    l->setSizePolicy(p);
    // A layout gives what is left over only to what stretches: a label that
    // ignores its text and does not stretch would get nothing beside a
    // stretch and be drawn over its neighbours at its minimum width.
    int index = -1;
    QLayout *in = layoutOfField(l, &index);
    if (auto *box = qobject_cast<QBoxLayout *>(in); box && box->stretch(index) == 0) {
        box->setStretch(index, 1);
    } else if (auto *grid = qobject_cast<QGridLayout *>(in)) {
        int row, col, rows, cols;
        grid->getItemPosition(index, &row, &col, &rows, &cols);
        bool stretches = false;
        for (int c = col; c < col + cols; ++c)
            stretches = stretches || grid->columnStretch(c) > 0;
        if (!stretches)
            grid->setColumnStretch(col + cols - 1, 1);
    }
}

struct RowPart
{
    QWidget *w = nullptr;
    QLayout *l = nullptr;
    int width() const { return w ? std::max(w->sizeHint().width(), w->minimumWidth()) : l->sizeHint().width(); }
};

struct RowCell
{
    QWidget *caption = nullptr;
    std::vector<RowPart> parts;
    bool span = false;
    bool buttons = false; // caption-less buttons only
    bool described = false;
    int width(int spacing) const
    {
        int w = caption ? caption->sizeHint().width() + spacing : 0;
        for (const RowPart &p : parts)
            w += p.width() + spacing;
        return w;
    }
};

RowPart partOf(QLayoutItem *it)
{
    if (!it)
        return {};
    if (QWidget *w = it->widget())
        return {w, nullptr};
    if (QLayout *l = it->layout())
        return {nullptr, l};
    return {};
}

bool isPlainButton(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QCheckBox *>(w) &&
           !w->inherits("QRadioButton");
}

bool isLookupButton(const QWidget *w)
{
    if (dynamic_cast<const LookupButton *>(w))
        return true;
    auto *b = qobject_cast<const QAbstractButton *>(w);
    return b && isPlainButton(b) && b->text().trimmed() == QLatin1String("...");
}

// The advance of a text in a font, measured once: a window of some hundred
// fields asks for the same few texts (a digit, the items of like combos)
// many times, and each measure shapes the text.
int advanceOf(const QFont &font, const QString &text)
{
    struct Misura
    {
        QString font, text;
        bool operator==(const Misura &o) const { return font == o.font && text == o.text; }
    };
    struct Hash
    {
        size_t operator()(const Misura &m) const { return qHash(m.font) ^ (qHash(m.text) * 31u); }
    };
    static std::unordered_map<Misura, int, Hash> misure;
    Misura m{fontKey(font), text};
    if (auto it = misure.find(m); it != misure.end())
        return it->second;
    // A bounded cache: texts typed into fields are measured too.
    if (misure.size() > 4096)
        misure.clear();
    const int w = QFontMetrics(font).horizontalAdvance(text);
    misure.emplace(std::move(m), w);
    return w;
}

} // namespace

int widthForChars(const QWidget *control, int chars)
{
    static const QString zero(QLatin1Char('0'));
    return advanceOf(control->font(), zero) * chars + 14;
}

namespace {

// QLineEdit's own space on each side of its text.
constexpr int kLineEditTextMargin = 2;
// The width the room of a control is first measured at: the room grows
// with the width, pixel for pixel.
constexpr int kProbeWidth = 400;

int lineEditRoomAt(const QLineEdit *e, int width)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = QRect(0, 0, width, std::max(e->height(), e->QLineEdit::sizeHint().height()));
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    o.features = QStyleOptionFrame::None;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
    const QMargins m = e->textMargins();
    // The buttons of its actions (a calendar, a clear button) take their
    // width and a margin each from the text.
    int side = 0;
    for (const QToolButton *b : e->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(e))
            side += e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e) + 6 +
                    e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
    return contents.width() - m.left() - m.right() - side - 2 * kLineEditTextMargin;
}

int comboRoomAt(const QComboBox *c, int width)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.rect = QRect(0, 0, width, std::max(c->height(), c->sizeHint().height()));
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    o.subControls = QStyle::SC_All;
    o.currentText = c->currentText();
    o.currentIcon = c->itemIcon(c->currentIndex());
    o.iconSize = c->iconSize();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    if (o.editable && c->lineEdit())
        return lineEditRoomAt(c->lineEdit(), field.width());
    // The label is drawn a pixel inside the field, after its icon.
    const int icon = o.currentIcon.isNull() ? 0 : o.iconSize.width() + 4;
    return field.width() - 2 - icon;
}

// Pixels the text takes in the control, with the cursor of an edit.
int textWidth(const QWidget *control, const QString &text)
{
    const bool edit =
        qobject_cast<const QLineEdit *>(control) ||
        (qobject_cast<const QComboBox *>(control) && static_cast<const QComboBox *>(control)->isEditable());
    return advanceOf(control->font(), text) + (edit ? 1 : 0);
}

} // namespace

int textRoom(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return lineEditRoomAt(e, e->width());
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return comboRoomAt(c, c->width());
    return control->contentsRect().width();
}

int widthForText(const QWidget *control, const QString &text)
{
    // Its style's margins and font as shown.
    control->ensurePolished();
    int room = kProbeWidth;
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        room = lineEditRoomAt(e, kProbeWidth);
    else if (auto *c = qobject_cast<const QComboBox *>(control))
        room = comboRoomAt(c, kProbeWidth);
    return textWidth(control, text) + kProbeWidth - room;
}

QString widestValue(const QWidget *control)
{
    if (dynamic_cast<const DateEdit *>(control))
        return QStringLiteral("31.12.2026");
    if (auto *a = dynamic_cast<const AlignEdit *>(control)) {
        if (a->multiLine() || a->maxLength() >= 32767)
            return {};
        return QString(a->maxLength(), QLatin1Char('0'));
    }
    if (auto *c = qobject_cast<const QComboBox *>(control)) {
        const QFont font = c->font();
        QString widest;
        int most = -1;
        for (int i = 0; i < c->count(); ++i)
            if (const QString t = c->itemText(i); advanceOf(font, t) > most) {
                most = advanceOf(font, t);
                widest = t;
            }
        return widest;
    }
    return {};
}

namespace {

// The least width that shows a combo's items whole: items of a sentence
// each keep a long description's width and show whole in the open list.
int comboItemsWidth(const QComboBox *c)
{
    const int items = widthForText(c, widestValue(c));
    return items <= widthForChars(c, 60) ? items : widthForChars(c, 40);
}

// A combo as wide as its longest item, within a description's width.
void fitCombo(QComboBox *c)
{
    const int items = comboItemsWidth(c);
    c->setMaximumWidth(std::max({widthForChars(c, 14), std::min(c->sizeHint().width(), widthForChars(c, 40)), items}));
    c->setMinimumWidth(items);
}

// A field the form sized or placed itself still never narrower than its
// widest value, whatever size its window opens at.
void holdWidest(QWidget *w)
{
    if (insideItemView(w))
        return;
    if (auto *a = dynamic_cast<AlignEdit *>(w); a && a->multiLine())
        return;
    if (widestValue(w).isEmpty())
        return;
    const auto *c = qobject_cast<QComboBox *>(w);
    const int need = c ? comboItemsWidth(c) : widthForText(w, widestValue(w));
    if (w->minimumWidth() >= need)
        return;
    const bool fixed = w->minimumWidth() == w->maximumWidth();
    w->setMinimumWidth(need);
    if (fixed || w->maximumWidth() < need)
        w->setMaximumWidth(need);
}

} // namespace

void fitToData(QWidget *control)
{
    if (!control || sizedByForm(control) || insideItemView(control))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        if (auto *a = dynamic_cast<AlignEdit *>(e); a && a->multiLine())
            return;
        int chars;
        const int max = e->maxLength();
        if (dynamic_cast<DateEdit *>(e))
            chars = 11;
        else if (dynamic_cast<AlignEdit *>(e))
            chars = max >= 32767 ? 12 : std::max(max + 1, 4);
        else
            chars = max >= 32767 ? 24 : std::clamp(max + 1, 3, 32);
        // Never narrower than its widest value (a date beside its calendar
        // button, a number of all its digits).
        e->setFixedWidth(std::max(widthForChars(e, chars), widthForText(e, widestValue(e))));
        return;
    }
    if (auto *c = qobject_cast<QComboBox *>(control)) {
        QSizePolicy p = c->sizePolicy();
        p.setHorizontalPolicy(QSizePolicy::Preferred);
        c->setSizePolicy(p);
        fitCombo(c);
        if (layoutMark(c, kComboFitProperty).isValid())
            return;
        // Items filled in later widen it too (once the fill is over).
        c->setProperty(kComboFitProperty, false);
        const auto refit = [c] {
            if (layoutMark(c, kComboFitProperty).toBool())
                return;
            c->setProperty(kComboFitProperty, true);
            QTimer::singleShot(0, c, [c] {
                c->setProperty(kComboFitProperty, false);
                fitCombo(c);
            });
        };
        QObject::connect(c->model(), &QAbstractItemModel::rowsInserted, c, refit);
        QObject::connect(c->model(), &QAbstractItemModel::modelReset, c, refit);
        QObject::connect(c->model(), &QAbstractItemModel::dataChanged, c, refit);
    }
}

void placeBeside(QWidget *field, QWidget *companion)
{
    companion->setProperty(kBesideProperty, QVariant::fromValue<QObject *>(field));
    insertBeside(field, companion);
}

void setBarWidgetVisible(QWidget *w, bool visible)
{
    if (auto *bar = w ? qobject_cast<QToolBar *>(w->parentWidget()) : nullptr)
        for (QAction *a : bar->actions())
            if (bar->widgetForAction(a) == w) {
                a->setVisible(visible);
                return;
            }
    if (w)
        w->setVisible(visible);
}

void markToolBar(QWidget *bar)
{
    bar->setProperty(kToolBarProperty, true);
}

ToolRowLayout::ToolRowLayout(QWidget *bar) : QLayout(bar)
{
    markToolBar(bar);
    setContentsMargins(0, 0, 0, 0);
    setSpacing(4);
    m_more = new QToolButton(bar);
    m_more->setObjectName(QStringLiteral("qt_toolbar_ext_button"));
    m_more->setText(QStringLiteral("»"));
    m_more->setToolTip(QStringLiteral("Altri comandi"));
    m_more->setFocusPolicy(Qt::NoFocus);
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_more);
    m_more->setMenu(m_menu);
    m_more->hide();
    QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] {
        m_menu->clear();
        for (QLayoutItem *it : std::as_const(m_items)) {
            auto *b = qobject_cast<QAbstractButton *>(it->widget());
            if (!b || b->isHidden() || !inOverflow(b))
                continue;
            QAction *a = m_menu->addAction(b->text().trimmed());
            a->setToolTip(b->toolTip());
            a->setEnabled(b->isEnabled() && b->parentWidget()->isEnabled());
            QPointer<QAbstractButton> p(b);
            QObject::connect(a, &QAction::triggered, b, [p] {
                if (p)
                    p->click();
            });
        }
    });
}

ToolRowLayout::~ToolRowLayout()
{
    while (QLayoutItem *it = takeAt(0))
        delete it;
}

void ToolRowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ToolRowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *ToolRowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

void ToolRowLayout::setOrder(const QList<QWidget *> &buttons)
{
    QList<QLayoutItem *> ordered;
    for (QWidget *b : buttons)
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (b && m_items.at(i)->widget() == b) {
                ordered.append(m_items.takeAt(i));
                break;
            }
    m_items = ordered + m_items;
    invalidate();
}

QSize ToolRowLayout::sizeHint() const
{
    int w = 0, h = m_more->sizeHint().height();
    for (QLayoutItem *it : m_items)
        if (!it->isEmpty() && it->widget()) {
            w += it->sizeHint().width() + spacing();
            h = std::max(h, it->sizeHint().height());
        }
    return QSize(w, h);
}

QSize ToolRowLayout::minimumSize() const
{
    int w = 0, h = m_more->sizeHint().height();
    for (QLayoutItem *it : m_items)
        if (!it->isEmpty() && it->widget()) {
            w = std::max(w, it->sizeHint().width());
            h = std::max(h, it->sizeHint().height());
        }
    return QSize(w + spacing() + m_more->sizeHint().width(), h);
}

bool ToolRowLayout::inOverflow(const QWidget *button)
{
    return layoutMark(button, kOverflowProperty).toBool();
}

void ToolRowLayout::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    const int gap = std::max(spacing(), 0);
    const int total = sizeHint().width();
    const bool all = total <= r.width();
    const int limit = all ? r.right() + 1 : r.right() + 1 - m_more->sizeHint().width() - gap;
    int x = r.left();
    bool full = false, any = false;
    for (QLayoutItem *it : std::as_const(m_items)) {
        QWidget *w = it->widget();
        if (!w || it->isEmpty())
            continue;
        const QSize s = it->sizeHint();
        if (!full && x + s.width() <= limit) {
            w->setProperty(kOverflowProperty, false);
            it->setGeometry(QRect(QPoint(x, r.top()), QSize(s.width(), r.height())));
            x += s.width() + gap;
        } else {
            full = true;
            any = true;
            w->setProperty(kOverflowProperty, true);
            it->setGeometry(QRect(r.topLeft(), QSize(0, 0)));
        }
    }
    m_more->setVisible(any);
    if (any)
        m_more->setGeometry(QRect(QPoint(r.right() + 1 - m_more->sizeHint().width(), r.top()),
                                  QSize(m_more->sizeHint().width(), r.height())));
}

namespace {

// One row of caption + field: a new cell, or the field joins the cell
// before it (a description, a lookup, a button of a row of buttons).
void addRowCell(std::vector<RowCell> &cells, QWidget *caption, std::vector<RowPart> parts)
{
    if (caption)
        caption->setProperty(kCaptionProperty, true);
    const RowPart field = parts.empty() ? RowPart{} : parts.front();
    if (!field.w && !field.l) {
        if (caption)
            cells.push_back({caption, {}, false});
        return;
    }
    if (!caption && field.w && !cells.empty() && !cells.back().span) {
        RowCell &prev = cells.back();
        if (isDescription(field.w) && !prev.described && !prev.buttons && !prev.parts.empty() &&
            !(prev.parts.size() == 1 && prev.parts[0].w && isDescription(prev.parts[0].w))) {
            prev.parts.push_back(field);
            prev.described = true;
            return;
        }
        // A lookup on the row under its field goes beside it, before the
        // field's description.
        if (isLookupButton(field.w) && !prev.parts.empty()) {
            auto at = prev.parts.end();
            while (at != prev.parts.begin() && (at - 1)->w && isDescription((at - 1)->w))
                --at;
            prev.parts.insert(at, field);
            return;
        }
        if (isPlainButton(field.w) && prev.buttons) {
            prev.parts.push_back(field);
            return;
        }
    }
    RowCell c{caption, parts, false};
    c.buttons = !caption && field.w && isPlainButton(field.w);
    cells.push_back(c);
}

void placeCompanions(std::vector<RowCell> &cells, QWidget *page)
{
    for (QObject *o : page->children()) {
        auto *companion = qobject_cast<QWidget *>(o);
        QWidget *field = companion ? besideField(companion) : nullptr;
        if (!field)
            continue;
        for (RowCell &c : cells) {
            auto it = std::find_if(c.parts.begin(), c.parts.end(), [field](const RowPart &p) { return p.w == field; });
            if (it == c.parts.end())
                continue;
            auto at = it + 1;
            while (at != c.parts.end() && at->w && besideField(at->w) == field)
                ++at;
            c.parts.insert(at, RowPart{companion, nullptr});
            break;
        }
    }
}

// The cells' companions placed and every item taken out of layout, which
// then takes the cells' grid; false, nothing done, when there are no cells.
bool takeCells(std::vector<RowCell> &cells, QWidget *page, QLayout *layout)
{
    if (cells.empty())
        return false;
    placeCompanions(cells, page);
    while (layout->count() > 0) {
        QLayoutItem *it = layout->takeAt(0);
        if (!it->layout())
            delete it;
    }
    return true;
}

// The controls inside a layout fitted to their data (before measuring).
void fitLayoutControls(QLayout *l)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        if (QLayout *sub = it->layout())
            fitLayoutControls(sub);
        else if (QWidget *w = it->widget(); w && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
            fitToData(w);
    }
}

// The caption a cell shows, as the user reads it.
QString cellCaption(const RowCell &c)
{
    if (const auto *l = qobject_cast<const QLabel *>(c.caption))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(c.caption))
        return b->text();
    return {};
}

// Whether the cell is the start of a range whose end is the next cell
// ("Data iniziale" and "Data finale", "Data inizio trasferta" and "Data
// fine trasferta"): the two stand on one row, the start on the left.
bool startsRange(const RowCell &start, const RowCell &end)
{
    static const QRegularExpression kInizio(QStringLiteral("\\b(inizial[ei]|inizio)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString a = cellCaption(start).simplified(), b = cellCaption(end).simplified();
    if (a.isEmpty() || !a.contains(kInizio))
        return false;
    a.replace(kInizio, QStringLiteral("#"));
    static const QRegularExpression kFine(QStringLiteral("\\b(final[ei]|fine)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    b.replace(kFine, QStringLiteral("#"));
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Column (x) and row (y) of every cell in a grid of the given columns:
// left to right, top to bottom; a spanning cell takes a row of its own; a
// range that would break over two rows starts on a new one.
std::vector<QPoint> cellPlaces(const std::vector<RowCell> &cells, int columns)
{
    std::vector<QPoint> at(cells.size());
    int row = 0, col = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].span) {
            if (col > 0)
                ++row;
            at[k] = QPoint(0, row++);
            col = 0;
            continue;
        }
        if (columns > 1 && col + 1 == columns && k + 1 < cells.size() && !cells[k + 1].span &&
            startsRange(cells[k], cells[k + 1])) {
            col = 0;
            ++row;
        }
        at[k] = QPoint(col, row);
        if (++col == columns) {
            col = 0;
            ++row;
        }
    }
    return at;
}

// A grid (item view) among the layout's widgets, at any depth.
bool holdsItemView(QLayout *l)
{
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        if (qobject_cast<QAbstractItemView *>(it->widget()) || (it->layout() && holdsItemView(it->layout())))
            return true;
    }
    return false;
}

QGridLayout *buildCellGrid(std::vector<RowCell> &cells, int spacing, int verticalSpacing, int maxColumns, int budget)
{
    for (RowCell &c : cells)
        for (RowPart &p : c.parts)
            if (QLayout *l = p.l ? p.l : p.w->layout())
                fitLayoutControls(l);
    for (RowCell &c : cells)
        for (RowPart &p : c.parts)
            if (p.w) {
                fitToData(p.w);
                if (auto *l = qobject_cast<QLabel *>(p.w); l && !c.span)
                    holdDescription(l, 20);
            }

    // Columns: as many as the width allows (a low header leaves the height
    // to the pages and grids below), at least two rows each.
    const int n = int(std::count_if(cells.begin(), cells.end(), [](const RowCell &c) { return !c.span; }));
    int columns = std::clamp(int(std::ceil(n / 2.0)), 1, std::max(1, maxColumns));
    // Each cell measured once for every count of columns tried.
    std::vector<int> cellWidths;
    cellWidths.reserve(cells.size());
    for (const RowCell &c : cells)
        cellWidths.push_back(c.span ? 0 : c.width(spacing));
    const auto totalWidth = [&](int cols) {
        std::vector<int> widths(size_t(cols), 0);
        const std::vector<QPoint> at = cellPlaces(cells, cols);
        for (size_t k = 0; k < cells.size(); ++k) {
            if (cells[k].span)
                continue;
            int &w = widths[size_t(at[k].x())];
            w = std::max(w, cellWidths[k]);
        }
        int sum = 0;
        for (int w : widths)
            sum += w + 2 * spacing;
        return sum;
    };
    while (columns > 1 && totalWidth(columns) > budget)
        --columns;

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing * 2);
    grid->setVerticalSpacing(std::min(verticalSpacing >= 0 ? verticalSpacing : 4, 4));
    const std::vector<QPoint> at = cellPlaces(cells, columns);
    for (size_t k = 0; k < cells.size(); ++k) {
        RowCell &c = cells[k];
        const int row = at[k].y(), col = at[k].x();
        if (c.span) {
            RowPart &p = c.parts.front();
            if (p.w)
                grid->addWidget(p.w, row, 0, 1, 2 * columns);
            else
                grid->addLayout(p.l, row, 0, 1, 2 * columns);
            continue;
        }
        if (c.caption)
            grid->addWidget(c.caption, row, 2 * col, Qt::AlignLeft | Qt::AlignVCenter);
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(spacing);
        bool elastic = false;
        for (RowPart &p : c.parts) {
            if (p.l) {
                // A grid takes the width its row leaves, as a description does.
                const bool grid = holdsItemView(p.l);
                h->addLayout(p.l, grid ? 1 : 0);
                elastic = elastic || grid;
                continue;
            }
            if (isLookupButton(p.w)) {
                // A lookup captioned other than "..." ("Modello") keeps its caption whole.
                const auto *b = qobject_cast<const QAbstractButton *>(p.w);
                const int testo = b && b->text().trimmed() != QLatin1String("...") ? p.w->sizeHint().width() : 0;
                p.w->setMaximumWidth(std::max({p.w->sizeHint().height(), widthForChars(p.w, 2), testo}));
            }
            const bool description = isDescription(p.w) && p.w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
            const bool grid = qobject_cast<QAbstractItemView *>(p.w) != nullptr;
            h->addWidget(p.w, description || grid ? 1 : 0);
            elastic = elastic || description || grid;
        }
        if (!elastic)
            h->addStretch(1);
        grid->addLayout(h, row, 2 * col + 1);
    }
    for (int k = 0; k < columns; ++k)
        grid->setColumnStretch(2 * k + 1, 1);
    return grid;
}

} // namespace

void arrangeRows(QFormLayout *form, int maxColumns, int budget)
{
    QWidget *page = form->parentWidget();
    if (!page || layoutMark(form, kArrangedProperty).toBool())
        return;
    form->setProperty(kArrangedProperty, true);
    const int spacing = std::max(form->horizontalSpacing(), 6);

    std::vector<RowCell> cells;
    for (int r = 0; r < form->rowCount(); ++r) {
        const RowPart spanning = partOf(form->itemAt(r, QFormLayout::SpanningRole));
        if (spanning.w || spanning.l) {
            cells.push_back({nullptr, {spanning}, true});
            continue;
        }
        QLayoutItem *li = form->itemAt(r, QFormLayout::LabelRole);
        QWidget *caption = li ? li->widget() : nullptr;
        const RowPart field = partOf(form->itemAt(r, QFormLayout::FieldRole));
        addRowCell(cells, caption, {field});
    }
    // The form layout keeps one spanning grid.
    if (!takeCells(cells, page, form))
        return;

    form->addRow(buildCellGrid(cells, spacing, form->verticalSpacing(), maxColumns, budget));
}

void arrangeGrid(QGridLayout *grid, int maxColumns, int budget)
{
    QWidget *page = grid->parentWidget();
    if (!page || layoutMark(grid, kArrangedProperty).toBool())
        return;
    grid->setProperty(kArrangedProperty, true);
    // Only rows of caption + controls: a table (captions over columns) stays.
    struct Placed
    {
        QLayoutItem *item;
        int col, rows, cols;
    };
    std::map<int, std::vector<Placed>> byRow;
    for (int i = 0; i < grid->count(); ++i) {
        int row, col, rows, cols;
        grid->getItemPosition(i, &row, &col, &rows, &cols);
        if (rows > 1)
            return;
        byRow[row].push_back({grid->itemAt(i), col, rows, cols});
    }
    std::vector<RowCell> cells;
    for (auto &[row, items] : byRow) {
        std::sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) { return a.col < b.col; });
        if (items.size() == 1 && items[0].col == 0 && items[0].cols > 1) {
            cells.push_back({nullptr, {partOf(items[0].item)}, true});
            continue;
        }
        QWidget *caption = nullptr;
        std::vector<RowPart> parts;
        for (const Placed &p : items) {
            if (p.col == 0 && qobject_cast<QLabel *>(p.item->widget()))
                caption = p.item->widget();
            else if (RowPart part = partOf(p.item); part.w || part.l)
                parts.push_back(part);
        }
        if (parts.size() > 3 || items.back().col > 3)
            return;
        if (caption || !parts.empty())
            addRowCell(cells, caption, parts);
    }
    if (!takeCells(cells, page, grid))
        return;
    const int spacing = std::max(grid->horizontalSpacing(), 6);
    grid->addLayout(buildCellGrid(cells, spacing, grid->verticalSpacing(), maxColumns, budget), 0, 0, 1,
                    std::max(1, grid->columnCount()));
    grid->setRowStretch(1, 1);
}

void markFieldGrid(QGridLayout *grid)
{
    grid->setProperty(kFieldGridProperty, true);
}

void markStacked(QFormLayout *form)
{
    form->setProperty(kStackedProperty, true);
}

namespace {

// The layout (under root) holding the layout child, and its index there.
QLayout *layoutHoldingLayout(QLayout *root, const QLayout *child, int *index)
{
    for (int i = 0; root && i < root->count(); ++i) {
        QLayout *sub = root->itemAt(i)->layout();
        if (!sub)
            continue;
        if (sub == child) {
            *index = i;
            return root;
        }
        if (QLayout *found = layoutHoldingLayout(sub, child, index))
            return found;
    }
    return nullptr;
}

// A label showing what a code names: a description's class or name. A row's
// own caption (a form row's label, a cell's caption) is none, whatever its
// name.
bool codeDescription(QLabel *l)
{
    if (dynamic_cast<const DescLabel *>(l) || dynamic_cast<const DescPanel *>(l))
        return true;
    if (!l->objectName().startsWith(QLatin1String("LB_D_")) && !l->objectName().startsWith(QLatin1String("PN_D_")))
        return false;
    if (layoutMark(l, kCaptionProperty).toBool())
        return false;
    int index = -1;
    if (auto *form = qobject_cast<QFormLayout *>(layoutOfField(l, &index))) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        return role != QFormLayout::LabelRole;
    }
    return true;
}

// A caption shown on a layout item: a label of text, not a description.
QString itemCaption(const QLayoutItem *it)
{
    auto *l = it ? qobject_cast<QLabel *>(it->widget()) : nullptr;
    if (!l || l->isHidden() || codeDescription(l))
        return {};
    return l->text().simplified();
}

// The caption a user reads for a control: a label standing before it in
// its layout, or before the layout holding it, nearest first (a form
// layout's row label, a grid's label on the same row, a label earlier in a
// row of controls); then the same for the plain box holding the control
// and its layout (a field with its button in a row of their own). Empty
// when none holds one.
QString captionBefore(QWidget *control)
{
    QWidget *page = control->parentWidget();
    QLayout *root = page ? page->layout() : nullptr;
    int index = -1;
    QLayout *in = root ? layoutHolding(root, control, &index) : nullptr;
    if (!in)
        return {};
    const auto plainBox = [](const QWidget *w) {
        return w && !w->isWindow() &&
               (w->metaObject() == &QWidget::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject);
    };
    while (in) {
        if (auto *form = qobject_cast<QFormLayout *>(in)) {
            int row = -1;
            QFormLayout::ItemRole role;
            form->getItemPosition(index, &row, &role);
            if (row >= 0 && role == QFormLayout::FieldRole)
                if (const QString t = itemCaption(form->itemAt(row, QFormLayout::LabelRole)); !t.isEmpty())
                    return t;
        } else if (auto *grid = qobject_cast<QGridLayout *>(in)) {
            int row, col, rows, cols;
            grid->getItemPosition(index, &row, &col, &rows, &cols);
            for (int c = col - 1; c >= 0; --c)
                if (const QString t = itemCaption(grid->itemAtPosition(row, c)); !t.isEmpty())
                    return t;
        } else if (auto *box = qobject_cast<QBoxLayout *>(in); box && (box->direction() == QBoxLayout::LeftToRight ||
                                                                       box->direction() == QBoxLayout::RightToLeft)) {
            for (int i = index - 1; i >= 0; --i)
                if (const QString t = itemCaption(box->itemAt(i)); !t.isEmpty())
                    return t;
        }
        const QLayout *held = in;
        in = held == root ? nullptr : layoutHoldingLayout(root, held, &index);
    }
    return plainBox(page) ? captionBefore(page) : QString();
}

} // namespace

QString lookupHint(const QString &caption)
{
    QString t = caption.simplified();
    t.remove(QLatin1Char('&'));
    if (t.endsWith(QLatin1String("...")))
        t.chop(3);
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    if (t.isEmpty())
        return {};
    // "AREA DATI" reads "area dati", "Cliente" "cliente"; "IVA", "ISO" and
    // "C.a.p." stay as written.
    const bool maiuscolo = t.size() > 4 && t == t.toUpper() && t != t.toLower();
    if (maiuscolo)
        t = t.toLower();
    else if (t.size() > 1 && t[0].isUpper() && t[1].isLower())
        t[0] = t[0].toLower();
    return QStringLiteral("Ricerca ") + t;
}

void hintLookups(QWidget *window)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!isLookupButton(b) || !b->toolTip().isEmpty() || b->text().trimmed() != QLatin1String("..."))
            continue;
        const QString hint = lookupHint(captionBefore(b));
        if (!hint.isEmpty())
            b->setToolTip(hint);
    }
}

void arrangeWindow(QWidget *window)
{
    if (!window || layoutMark(window, kArrangedProperty).toBool())
        return;
    window->setProperty(kArrangedProperty, true);
    for (QFormLayout *f : window->findChildren<QFormLayout *>()) {
        if (!f->parentWidget() || insideItemView(f->parentWidget()))
            continue;
        // Form layouts side by side share the width, by their rows.
        int budget = kRowBudget;
        if (auto *box = qobject_cast<QBoxLayout *>(f->parent());
            box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
            int shares = 0;
            for (int i = 0; i < box->count(); ++i) {
                QLayoutItem *it = box->itemAt(i);
                if (auto *other = qobject_cast<QFormLayout *>(it->layout()))
                    shares += std::max(1, other->rowCount());
                else if (it->layout() || it->widget())
                    shares += 4;
            }
            // A share a little larger: the estimate of a column is generous.
            budget = budget * 4 * std::max(1, f->rowCount()) / (3 * std::max(1, shares));
        }
        arrangeRows(f, layoutMark(f, kStackedProperty).toBool() ? 1 : 4, budget);
    }
    for (QGridLayout *g : window->findChildren<QGridLayout *>())
        if (layoutMark(g, kFieldGridProperty).toBool())
            arrangeGrid(g);
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (QWidget *field = besideField(w)) {
            int index = -1;
            if (!layoutOfField(w, &index))
                insertBeside(field, w);
        }
    }
    for (QWidget *w : widgets) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            int index = -1;
            if (!sizedByForm(w) && layoutOfField(w, &index))
                fitToData(w);
            holdWidest(w);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (codeDescription(l))
                holdDescription(l, 6);
        } else if (auto *b = dynamic_cast<ToolButton *>(w)) {
            // A caption that can be clicked looks like a button.
            if (!isFlatToolBar(b))
                b->setAutoRaise(false);
        }
    }
    hintLookups(window);
}

namespace {

// The frame the window system has drawn round a window: the widget's frame
// geometry lags behind it until the widget is moved or resized.
QMargins drawnFrame(const QWidget *window)
{
    const QRect f = window->frameGeometry(), g = window->geometry();
    const QMargins widget(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (!window->isWindow() || !window->windowHandle() || !widget.isNull())
        return widget;
    return window->windowHandle()->frameMargins();
}

} // namespace

QMargins frameMargins(const QWidget *window)
{
    if (const QMargins m = drawnFrame(window); !m.isNull())
        return m;
    const QSize e = expectedFrame(window);
    return {e.width() / 2, e.height() - e.width() / 2, e.width() - e.width() / 2, e.width() / 2};
}

QSize expectedFrame(const QWidget *window)
{
    const QSize drawn = window->frameGeometry().size() - window->size();
    if (drawn.width() > 0 || drawn.height() > 0 || !window->isWindow() ||
        (window->windowFlags() & Qt::FramelessWindowHint) ||
        QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return drawn;
    // Not framed yet: a title bar holding a line of the caption's font.
    const int bordo = 4;
    const int titolo =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight), window->fontMetrics().height() + 12);
    return {2 * bordo, titolo + 2 * bordo};
}

void keepOnScreen(QWidget *window, bool fit)
{
    const QSize drawn = window->frameGeometry().size() - window->size();
    const bool framed = drawn.width() > 0 || drawn.height() > 0;
    keepOnScreenFramed(window, fit, framed ? drawn : expectedFrame(window), framed);
}

void keepOnScreenFramed(QWidget *window, bool fit, QSize extra, bool drawn)
{
    QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // The client area's place in the frame: the borders at the sides and
    // the bottom, the title bar above.
    const QPoint dentro = drawn ? window->geometry().topLeft() - window->frameGeometry().topLeft()
                                : QPoint(extra.width() / 2, extra.height() - extra.width() / 2);
    QRect frame(window->geometry().topLeft() - dentro, window->size() + extra);
    if (fit && (frame.width() > area.width() || frame.height() > area.height())) {
        const QSize fit(std::min(frame.width(), area.width()) - extra.width(),
                        std::min(frame.height(), area.height()) - extra.height());
        window->resize(fit.expandedTo(window->minimumSize()));
        frame.setSize(window->size() + extra);
    }
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
    if (at == frame.topLeft())
        return;
    // A framed window moves by its frame; one not framed yet by its client
    // area, which the frame will surround.
    window->move(drawn ? at : at + dentro);
}

namespace {

bool isInteractive(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QTabBar *>(w);
}

// An interactive control not part of another one (a combo's edit, a
// view's scroll bars, a tab bar's arrows, a multi-line edit's text view).
bool isLeafControl(const QWidget *w, const QWidget *window)
{
    if (!isInteractive(w))
        return false;
    if (w->objectName() == QLatin1String("qt_toolbar_ext_button"))
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isInteractive(p))
            return false;
    return true;
}

QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString nameOf(const QWidget *w)
{
    QString n = w->objectName();
    if (n.isEmpty()) {
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            n = QLatin1Char('"') + b->text() + QLatin1Char('"');
        else
            n = QString::fromLatin1(w->metaObject()->className());
    }
    return n;
}

bool isAncestor(const QWidget *a, const QWidget *b)
{
    for (const QWidget *p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

bool insideControl(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isInteractive(p))
            return true;
    return false;
}

// A caption or value a user reads: a label showing text or a picture, not
// part of a control.
bool isShownLabel(const QWidget *w, const QWidget *window)
{
    auto *l = qobject_cast<const QLabel *>(w);
    if (!l || (l->text().trimmed().isEmpty() && l->pixmap().isNull()))
        return false;
    return !insideControl(l, window);
}

// The part of a label its text covers, in the label.
QRect labelInk(const QLabel *l)
{
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText)
        return r;
    const QSize ink = QFontMetrics(l->font()).size(Qt::TextShowMnemonic, l->text());
    return QStyle::alignedRect(l->layoutDirection(), l->alignment(), ink, r) & r;
}

} // namespace

QStringList layoutFaults(QWidget *window, QSize screen)
{
    // The layouts still waiting for their turn in the event loop (a loaded
    // machine) are done first: the check sees the window as it will show.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (minimum.width() > screen.width() || minimum.height() > screen.height())
        faults << QStringLiteral("minimum size %1x%2 larger than %3x%4")
                      .arg(minimum.width())
                      .arg(minimum.height())
                      .arg(screen.width())
                      .arg(screen.height());
    if (window->width() > screen.width() || window->height() > screen.height())
        faults << QStringLiteral("window %1x%2 larger than the screen").arg(window->width()).arg(window->height());

    std::vector<std::pair<QWidget *, QRect>> controls;
    // A control or text at r (window coordinates): inside what clips it.
    const auto place = [&](QWidget *w, const QRect &r) {
        QRect clip = window->rect();
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            clip &= inWindow(p, window);
        if (!clip.contains(r))
            faults << QStringLiteral("%1 lies outside its window").arg(nameOf(w));
        controls.emplace_back(w, r);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || !isLeafControl(w, window) || ToolRowLayout::inOverflow(w))
            continue;
        place(w, inWindow(w, window));
    }
    // The captions and values: their text over a control or another one.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || !isShownLabel(w, window))
            continue;
        const auto *l = static_cast<const QLabel *>(w);
        place(w, labelInk(l).translated(w->mapTo(window, QPoint(0, 0))));
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const auto &[a, ra] = controls[i];
            const auto &[b, rb] = controls[j];
            if (isAncestor(a, b) || isAncestor(b, a))
                continue;
            const QRect both = ra.adjusted(1, 1, -1, -1) & rb.adjusted(1, 1, -1, -1);
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(a), nameOf(b));
        }

    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        const auto *ext = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        const bool overflow = ext && ext->isVisible();
        for (QAction *a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            QWidget *w = bar->widgetForAction(a);
            bool shown = w && w->isVisible() && bar->rect().contains(w->geometry());
            // A button the bar held and the form placed elsewhere since.
            if (auto *wa = qobject_cast<QWidgetAction *>(a); !w && wa && wa->defaultWidget())
                shown = wa->defaultWidget()->isVisibleTo(window);
            if (!shown && !overflow)
                faults << QStringLiteral("tool-bar button %1 neither shown nor in the overflow")
                              .arg(w ? nameOf(w) : a->text());
        }
    }
    for (QWidget *bar : window->findChildren<QWidget *>()) {
        if (!layoutMark(bar, kToolBarProperty).toBool() || !bar->isVisible())
            continue;
        const auto *ext =
            bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
        const bool overflow = ext && ext->isVisible();
        for (QToolButton *b : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            if (b->isHidden() || b == ext || (overflow && ToolRowLayout::inOverflow(b)))
                continue;
            if (!b->isVisible() || !bar->rect().contains(b->geometry()))
                faults << QStringLiteral("tool-bar button %1 not shown").arg(nameOf(b));
        }
    }

    for (QScrollArea *a : window->findChildren<QScrollArea *>()) {
        if (!a->isVisible())
            continue;
        // Named by its page when the area has no name of its own.
        const QString name = a->objectName().isEmpty() && a->widget() ? nameOf(a->widget()) : nameOf(a);
        if (a->horizontalScrollBar()->isVisible() || a->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1 needs a scroll bar").arg(name);
    }
    return faults;
}

QStringList textFitFaults(QWidget *window)
{
    QStringList faults;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        QString text;
        int room = 0;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // A combo's edit is the combo's; a grid's or a spin box's editor
            // is theirs.
            if (insideItemView(e) || e->echoMode() != QLineEdit::Normal)
                continue;
            if (auto *a = dynamic_cast<AlignEdit *>(e); a && a->multiLine())
                continue;
            text = e->text();
            room = textRoom(e);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (insideItemView(c))
                continue;
            text = c->currentText();
            room = textRoom(c);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            // A caption or a value cut off (a description takes what room
            // is left by design).
            if (!isShownLabel(l, window) || l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(l->text()) ||
                l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                continue;
            text = l->text();
            room = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        const int need = qobject_cast<QLabel *>(w) ? QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text).width()
                                                   : textWidth(w, text);
        if (need > room)
            faults << QStringLiteral("%1 shows \"%2\" %3 px short").arg(nameOf(w), text).arg(need - room);
    }
    return faults;
}

QStringList gridFitFaults(QWidget *window)
{
    QStringList faults;
    for (QTreeView *t : window->findChildren<QTreeView *>()) {
        auto *g = dynamic_cast<DataGrid *>(t); // the grid has no meta-object of its own
        if (!g || !g->isVisible() || g->window() != window || !g->gridModel())
            continue;
        const GridModel &m = *g->gridModel();
        const QStringList texts = g->widestTexts();
        // A work grid tells its fields once its copy is attached.
        auto *w = dynamic_cast<WorkGrid *>(g);
        const bool fields = !w || w->table();
        for (int i = 0; i < texts.size(); ++i) {
            const QString &text = texts[i];
            if (!g->columnVisible(i) || m.columns()[size_t(i)].checkColumn)
                continue;
            if (text.isEmpty()) {
                char type;
                int width, decimals;
                if (fields && !g->columnField(i, type, width, decimals))
                    faults << QStringLiteral("%1.%2 tells no field to measure")
                                  .arg(nameOf(g), m.columns()[size_t(i)].name);
                continue;
            }
            const int need = g->cellTextWidth(i, text), room = g->cellTextRoom(i);
            if (need > room) {
                const GridColumn &c = m.columns()[size_t(i)];
                faults << QStringLiteral("%1.%2 shows \"%3\" %4 px short")
                              .arg(nameOf(g), c.name.isEmpty() ? c.field : c.name, text)
                              .arg(need - room);
            }
        }
    }
    return faults;
}

QStringList tabOrderFaults(QWidget *window)
{
    QStringList faults;
    std::vector<QWidget *> chain;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!isLeafControl(w, window) || qobject_cast<QTabBar *>(w))
            continue;
        if (std::find(chain.begin(), chain.end(), w) != chain.end())
            break;
        chain.push_back(w);
    }
    for (size_t i = 1; i < chain.size(); ++i) {
        QWidget *a = chain[i - 1], *b = chain[i];
        if (a->parentWidget() != b->parentWidget())
            continue;
        const QRect ra = a->geometry(), rb = b->geometry();
        const bool above = rb.bottom() < ra.top();
        const bool sameRow = rb.top() <= ra.bottom() && ra.top() <= rb.bottom();
        if (above || (sameRow && rb.right() < ra.left()))
            faults << QStringLiteral("Tab goes back from %1 to %2").arg(nameOf(a), nameOf(b));
    }
    return faults;
}

} // namespace vorn::ui
