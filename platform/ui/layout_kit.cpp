#include "platform/ui/layout_kit.h"

#include "platform/ui/controls.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::ui {

namespace {

const char *const kBesideProperty = "vornBeside";
const char *const kToolBarProperty = "vornToolBar";
const char *const kArrangedProperty = "vornArranged";

// Horizontal room a window of the target screen leaves to one form layout.
constexpr int kRowBudget = 1366 - 90;

QWidget *besideField(const QWidget *companion)
{
    return qobject_cast<QWidget *>(companion->property(kBesideProperty).value<QObject *>());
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
        if (qobject_cast<const QToolBar *>(p) || p->property(kToolBarProperty).toBool())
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

bool isDescription(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) != nullptr;
}

// A description keeps at least its present text and twenty characters, and
// never widens the window when a longer text arrives.
void holdDescription(QLabel *l)
{
    if (l->wordWrap() || l->property(kArrangedProperty).toBool())
        return;
    l->setProperty(kArrangedProperty, true);
    l->setMinimumWidth(std::max(l->sizeHint().width(), widthForChars(l, 20)));
    QSizePolicy p = l->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    l->setSizePolicy(p);
}

struct Parte_riga
{
    QWidget *w = nullptr;
    QLayout *l = nullptr;
    int width() const { return w ? std::max(w->sizeHint().width(), w->minimumWidth()) : l->sizeHint().width(); }
};

struct Cella_riga
{
    QWidget *caption = nullptr;
    std::vector<Parte_riga> parts;
    bool span = false;
    bool buttons = false; // caption-less buttons only
    bool described = false;
    int width(int spacing) const
    {
        int w = caption ? caption->sizeHint().width() + spacing : 0;
        for (const Parte_riga &p : parts)
            w += p.width() + spacing;
        return w;
    }
};

Parte_riga partOf(QLayoutItem *it)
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

} // namespace

int widthForChars(const QWidget *control, int chars)
{
    const QFontMetrics fm(control->font());
    return fm.horizontalAdvance(QLatin1Char('0')) * chars + 14;
}

void fitToData(QWidget *control)
{
    if (!control || insideItemView(control))
        return;
    if (control->minimumWidth() > 0 || control->maximumWidth() < QWIDGETSIZE_MAX)
        return; // sized by its form
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        if (auto *a = dynamic_cast<AlignEdit *>(e); a && a->multiLine())
            return;
        int chars;
        const int max = e->maxLength();
        if (dynamic_cast<DateEdit *>(e))
            chars = 11;
        else if (dynamic_cast<AlignEdit *>(e))
            chars = max >= 32767 ? 12 : std::clamp(max + 1, 4, 16);
        else
            chars = max >= 32767 ? 30 : std::clamp(max + 1, 3, 42);
        e->setFixedWidth(widthForChars(e, chars));
        return;
    }
    if (auto *c = qobject_cast<QComboBox *>(control)) {
        c->setMaximumWidth(std::max(widthForChars(c, 14), std::min(c->sizeHint().width(), widthForChars(c, 40))));
        QSizePolicy p = c->sizePolicy();
        p.setHorizontalPolicy(QSizePolicy::Preferred);
        c->setSizePolicy(p);
    }
}

void placeBeside(QWidget *field, QWidget *companion)
{
    companion->setProperty(kBesideProperty, QVariant::fromValue<QObject *>(field));
    insertBeside(field, companion);
}

void markToolBar(QWidget *bar)
{
    bar->setProperty(kToolBarProperty, true);
}

void arrangeRows(QFormLayout *form, int maxColumns)
{
    QWidget *page = form->parentWidget();
    if (!page || form->property(kArrangedProperty).toBool())
        return;
    form->setProperty(kArrangedProperty, true);
    const int spacing = std::max(form->horizontalSpacing(), 6);

    std::vector<Cella_riga> cells;
    for (int r = 0; r < form->rowCount(); ++r) {
        const Parte_riga spanning = partOf(form->itemAt(r, QFormLayout::SpanningRole));
        if (spanning.w || spanning.l) {
            cells.push_back({nullptr, {spanning}, true});
            continue;
        }
        QLayoutItem *li = form->itemAt(r, QFormLayout::LabelRole);
        QWidget *caption = li ? li->widget() : nullptr;
        const Parte_riga field = partOf(form->itemAt(r, QFormLayout::FieldRole));
        if (!field.w && !field.l) {
            if (caption)
                cells.push_back({caption, {}, false});
            continue;
        }
        if (!caption && field.w && !cells.empty() && !cells.back().span) {
            Cella_riga &prev = cells.back();
            if (isDescription(field.w) && !prev.described && !prev.buttons && !prev.parts.empty() &&
                !(prev.parts.size() == 1 && prev.parts[0].w && isDescription(prev.parts[0].w))) {
                prev.parts.push_back(field);
                prev.described = true;
                continue;
            }
            if (isPlainButton(field.w) && prev.buttons) {
                prev.parts.push_back(field);
                continue;
            }
        }
        Cella_riga c{caption, {field}, false};
        c.buttons = !caption && field.w && isPlainButton(field.w);
        cells.push_back(c);
    }
    if (cells.empty())
        return;

    // Companions placed beside fields of this layout.
    for (QObject *o : page->children()) {
        auto *companion = qobject_cast<QWidget *>(o);
        QWidget *field = companion ? besideField(companion) : nullptr;
        if (!field)
            continue;
        for (Cella_riga &c : cells) {
            auto it =
                std::find_if(c.parts.begin(), c.parts.end(), [field](const Parte_riga &p) { return p.w == field; });
            if (it == c.parts.end())
                continue;
            auto at = it + 1;
            while (at != c.parts.end() && at->w && besideField(at->w) == field)
                ++at;
            c.parts.insert(at, Parte_riga{companion, nullptr});
            break;
        }
    }

    // Every item out of the form layout; it keeps one spanning grid.
    while (QLayoutItem *it = form->takeAt(0)) {
        if (!it->layout())
            delete it;
    }

    for (Cella_riga &c : cells)
        for (Parte_riga &p : c.parts)
            if (p.w) {
                fitToData(p.w);
                if (auto *l = qobject_cast<QLabel *>(p.w); l && !c.span)
                    holdDescription(l);
            }

    // Columns: about six rows each, as many as the width allows.
    const int n = int(std::count_if(cells.begin(), cells.end(), [](const Cella_riga &c) { return !c.span; }));
    int columns = std::clamp(int(std::ceil(n / 6.0)), 1, std::max(1, maxColumns));
    const auto totalWidth = [&](int cols) {
        std::vector<int> widths(size_t(cols), 0);
        int i = 0;
        for (const Cella_riga &c : cells) {
            if (c.span) {
                i = 0;
                continue;
            }
            int &w = widths[size_t(i % cols)];
            w = std::max(w, c.width(spacing));
            ++i;
        }
        int sum = 0;
        for (int w : widths)
            sum += w + 2 * spacing;
        return sum;
    };
    while (columns > 1 && totalWidth(columns) > kRowBudget)
        --columns;

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing * 2);
    grid->setVerticalSpacing(form->verticalSpacing() >= 0 ? form->verticalSpacing() : 6);
    int row = 0, col = 0;
    for (Cella_riga &c : cells) {
        if (c.span) {
            if (col > 0)
                ++row;
            Parte_riga &p = c.parts.front();
            if (p.w)
                grid->addWidget(p.w, row, 0, 1, 2 * columns);
            else
                grid->addLayout(p.l, row, 0, 1, 2 * columns);
            ++row;
            col = 0;
            continue;
        }
        if (c.caption)
            grid->addWidget(c.caption, row, 2 * col, Qt::AlignLeft | Qt::AlignVCenter);
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(spacing);
        bool elastic = false;
        for (Parte_riga &p : c.parts) {
            if (p.l) {
                h->addLayout(p.l);
                continue;
            }
            const bool description = isDescription(p.w) && p.w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
            h->addWidget(p.w, description ? 1 : 0);
            elastic = elastic || description;
        }
        if (!elastic)
            h->addStretch(1);
        grid->addLayout(h, row, 2 * col + 1);
        if (++col == columns) {
            col = 0;
            ++row;
        }
    }
    for (int k = 0; k < columns; ++k)
        grid->setColumnStretch(2 * k + 1, 1);
    form->addRow(grid);
}

void arrangeWindow(QWidget *window)
{
    if (!window || window->property(kArrangedProperty).toBool())
        return;
    window->setProperty(kArrangedProperty, true);
    for (QFormLayout *f : window->findChildren<QFormLayout *>())
        if (f->parentWidget() && !insideItemView(f->parentWidget()))
            arrangeRows(f);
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
            if (layoutOfField(w, &index))
                fitToData(w);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (dynamic_cast<DescLabel *>(l) || dynamic_cast<DescPanel *>(l) ||
                l->objectName().startsWith(QLatin1String("LB_D_")) ||
                l->objectName().startsWith(QLatin1String("PN_D_")))
                holdDescription(l);
        } else if (auto *b = dynamic_cast<ToolButton *>(w)) {
            // A caption that can be clicked looks like a button.
            if (!isFlatToolBar(b))
                b->setAutoRaise(false);
        }
    }
}

void keepOnScreen(QWidget *window)
{
    QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    QRect frame = window->frameGeometry();
    const QSize extra = frame.size() - window->size();
    if (frame.width() > area.width() || frame.height() > area.height()) {
        const QSize fit(std::min(frame.width(), area.width()) - extra.width(),
                        std::min(frame.height(), area.height()) - extra.height());
        window->resize(fit.expandedTo(window->minimumSize()));
        frame = window->frameGeometry();
    }
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
    if (at != frame.topLeft())
        window->move(at);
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

} // namespace

QStringList layoutFaults(QWidget *window, QSize screen)
{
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
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || !isLeafControl(w, window))
            continue;
        const QRect r = inWindow(w, window);
        QRect clip = window->rect();
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            clip &= inWindow(p, window);
        if (!clip.contains(r))
            faults << QStringLiteral("%1 lies outside its window").arg(nameOf(w));
        controls.emplace_back(w, r);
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
            const bool shown = w && w->isVisible() && bar->rect().contains(w->geometry());
            if (!shown && !overflow)
                faults << QStringLiteral("tool-bar button %1 neither shown nor in the overflow")
                              .arg(w ? nameOf(w) : a->text());
        }
    }
    for (QWidget *bar : window->findChildren<QWidget *>()) {
        if (!bar->property(kToolBarProperty).toBool() || !bar->isVisible())
            continue;
        for (QToolButton *b : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            if (b->isHidden())
                continue;
            if (!b->isVisible() || !bar->rect().contains(b->geometry()))
                faults << QStringLiteral("tool-bar button %1 not shown").arg(nameOf(b));
        }
    }

    for (QScrollArea *a : window->findChildren<QScrollArea *>()) {
        if (!a->isVisible())
            continue;
        if (a->horizontalScrollBar()->isVisible() || a->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1 needs a scroll bar").arg(nameOf(a));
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
