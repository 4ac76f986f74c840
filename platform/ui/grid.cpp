/*
 * Shows a GridModel as a record grid on top of QTreeView, with band captions in the header, a
 * group panel above it, a footer below the rows and an input box laid over the focused cell. The
 * model's column descriptions are the shared state: header, panel, footer and delegates read them
 * as they paint, and a logical column number is also the index into that list. setGridModel comes
 * first and prepares sections, group branches and widths; most other calls do nothing or return an
 * empty result without a model. Where a band puts columns on further lines, the header hides their
 * sections, and cellSpan and cellRect give the places used to paint, hit-test and edit them.
 * updateGeometries makes room for the panel and the footer, so whatever shows or hides them must
 * call it. Seeking runs from keyPressEvent through openInputBox and runSeek to closeInputBox, and
 * moves the BrowseModel's cursor before the current cell.
 */
#include "platform/ui/grid.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/memo_popup.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vorn::ui {

// Header with a row of band captions above the column captions.
class BandHeader : public QHeaderView
{
public:
    explicit BandHeader(DataGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        // Dragging a heading to the group panel is an ordinary Qt section move until the button is
        // released, so sections must stay movable; mouseReleaseEvent then puts the section back.
        setSectionsMovable(true);
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Zero without bands, so rectangles that start below the band row take the whole header
    // height.
    int bandHeight() const { return hasBands() ? fontMetrics().height() + 6 : 0; }
    bool hasBands() const
    {
        // One band without a caption counts as no bands; two or more count even when their
        // captions are empty.
        const auto &b = m_grid->bands();
        return b.size() > 1 || (b.size() == 1 && !b[0].caption.isEmpty());
    }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // Bands alone: their row is the whole header (none: no header).
        if (!m_grid->columnHeadersShown()) {
            s.setHeight(bandHeight());
            return s;
        }
        // The minimum is applied to one line of headings, before the multiplication below. With a
        // heading height of 22, records on two lines and a band row of 20, the header is 22 * 2 +
        // 20 = 64 pixels high.
        if (const int n = m_grid->minimumHeaderLines(); n > 0)
            s.setHeight(std::max(s.height(), fontMetrics().lineSpacing() * n + 6));
        // Bands on several lines: a line of headings for each line of cells.
        s.setHeight(s.height() * m_grid->recordLines() + bandHeight());
        return s;
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        if (!m_grid->columnHeadersShown())
            return;
        // Qt passes the section at full header height. The band row is cut off the top and the
        // rest is divided by the lines of the column's band: in a header of 64 with a band row of
        // 20 and two lines, the heading gets 22 pixels. The lines below are painted by paintEvent,
        // and a band of one line keeps all 44.
        QRect r = rect.adjusted(0, bandHeight(), 0, 0);
        const GridModel *m = m_grid->gridModel();
        if (m && logical < m->columnCount())
            r.setHeight(r.height() / m_grid->bandLines(m->columns()[size_t(logical)].band));
        QHeaderView::paintSection(p, r, logical);
    }
    void paintEvent(QPaintEvent *e) override
    {
        // The base class paints the visible sections through paintSection. Columns on further
        // lines have hidden sections, so it skips them and their headings are added here
        // afterwards, followed by the band captions.
        QHeaderView::paintEvent(e);
        if (!m_grid->gridModel())
            return;
        QPainter p(viewport());
        const auto &cols = m_grid->gridModel()->columns();
        const int bh = bandHeight();
        if (m_grid->twoLineBands() && m_grid->columnHeadersShown()) {
            // The further lines' headings under their band's first line.
            for (int c = 0; c < int(cols.size()); ++c) {
                if (!m_grid->secondLine(c) || !m_grid->columnVisible(c))
                    continue;
                const auto [left, right] = m_grid->cellSpan(c);
                if (right <= left)
                    continue;
                const int lines = m_grid->bandLines(cols[size_t(c)].band);
                const int line = std::min(cols[size_t(c)].bandRow, lines - 1);
                // The bottom of one line and the top of the next come from the same expression, so
                // rounding leaves no gap: 45 pixels over two lines give 0 to 22 and 22 to 45.
                const int top = bh + (height() - bh) * line / lines;
                const int bottom = bh + (height() - bh) * (line + 1) / lines;
                QStyleOptionHeader opt;
                initStyleOption(&opt);
                opt.rect = QRect(left, top, right - left, bottom - top);
                opt.section = c;
                opt.text = cols[size_t(c)].caption;
                const QVariant allineamento = m_grid->gridModel()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
                opt.textAlignment = allineamento.isValid() ? allineamento.value<Qt::Alignment>() : defaultAlignment();
                style()->drawControl(QStyle::CE_Header, &opt, &p, this);
            }
        }
        if (!bh)
            return;
        // Consecutive visible sections of one band make one caption cell.
        int start = -1;
        int band = -1;
        int right = 0;
        // Draws the run collected so far. It does nothing before the first run starts, and leaves
        // the place blank for a band number outside the list of bands.
        auto flush = [&] {
            if (start < 0 || band < 0 || band >= int(m_grid->bands().size()))
                return;
            const QRect r(start, 0, right - start, bh);
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = r;
            opt.section = 0;
            opt.text = m_grid->bands()[size_t(band)].caption;
            opt.textAlignment = m_grid->bands()[size_t(band)].alignment;
            const QColor fondo = m_grid->bands()[size_t(band)].color.isValid() ? m_grid->bands()[size_t(band)].color
                                                                               : m_grid->bandColor();
            if (fondo.isValid()) {
                opt.palette.setColor(QPalette::Button, fondo);
                opt.palette.setColor(QPalette::Window, fondo);
            }
            if (m_grid->bandTextColor().isValid()) {
                opt.palette.setColor(QPalette::ButtonText, m_grid->bandTextColor());
                opt.palette.setColor(QPalette::WindowText, m_grid->bandTextColor());
            }
            // A header style option carries no font, so the band's font has to be set on the
            // painter.
            p.setFont(m_grid->bandFont());
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        };
        for (int v = 0; v < count(); ++v) {
            const int logical = logicalIndex(v);
            if (isSectionHidden(logical))
                continue;
            const int b = logical < int(cols.size()) ? cols[size_t(logical)].band : 0;
            const int x = sectionViewportPosition(logical);
            // A change of band closes one run and opens the next. Visible sections of bands 0, 0,
            // 1, 0 give three caption cells, so a column moved away from its band gets a caption
            // of its own.
            if (b != band) {
                flush();
                band = b;
                start = x;
            }
            right = x + sectionSize(logical);
        }
        // The last run has no change of band after it and must be drawn here.
        flush();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // A press in the band row is reported to onBandClick and not passed on, so it can't start
        // a move, a resize or a click on the heading below.
        if (e->position().y() < bandHeight()) {
            const int logical = logicalIndexAt(e->position().toPoint());
            if (logical >= 0 && m_grid->onBandClick && m_grid->gridModel())
                m_grid->onBandClick(m_grid->gridModel()->columns()[size_t(logical)].band);
            return;
        }
        if (!m_grid->columnHeadersShown())
            return;
        // Noted before the base class sees the press, because it may move the section during the
        // drag. The release needs the visual position from before that move to restore it.
        m_pressed = e->button() == Qt::LeftButton ? logicalIndexAt(e->position().toPoint()) : -1;
        m_pressedVisual = m_pressed >= 0 ? visualIndex(m_pressed) : -1;
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    DataGrid *m_grid;
    // Logical column of the heading under the left button, or -1; the field below holds its visual
    // position at the press. Both go back to -1 at release.
    int m_pressed = -1;
    int m_pressedVisual = -1;
};

// Boxes of the grouped columns, or the program-wide hint while none.
class GroupPanel : public QWidget
{
public:
    explicit GroupPanel(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("GROUPPANEL"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
        setPalette(pal);
        hide();
    }
    int panelHeight() const { return fontMetrics().height() + 18; }
    // Box of each grouped column, in grouping order, stepped down by level.
    std::vector<QRect> boxes() const
    {
        std::vector<QRect> out;
        const GridModel *m = m_grid->gridModel();
        // The boxes run left to right with 6 pixels between them: a caption 40 pixels wide gives a
        // box of 60 at x = 8, and the next starts at 74. Painting, hit-testing and the drop
        // position in BandHeader share these rectangles. The model is read only inside the loop,
        // which without a GroupModel has no columns to visit.
        int x = 8;
        for (int c : m_grid->groupColumns()) {
            const int w = fontMetrics().horizontalAdvance(m->columns()[size_t(c)].caption.trimmed()) + 20;
            out.emplace_back(x, 4, w, fontMetrics().height() + 8);
            x += w + 6;
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const std::vector<int> cols = m_grid->groupColumns();
        if (cols.empty()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_grid->shownGroupPanelHint());
            return;
        }
        const std::vector<QRect> r = boxes();
        for (size_t i = 0; i < cols.size(); ++i) {
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = r[i];
            opt.text = m_grid->gridModel()->columns()[size_t(cols[i])].caption.trimmed();
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_dragged = -1;
        // boxes() and groupColumns() have the same order and length, so one index serves both. A
        // press beside the boxes leaves -1, and the release then does nothing.
        const std::vector<QRect> r = boxes();
        const std::vector<int> cols = m_grid->groupColumns();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].contains(e->position().toPoint()))
                m_dragged = cols[i];
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // A box dropped outside the panel ungroups its column.
        const int c = m_dragged;
        m_dragged = -1;
        // Qt sends the release to the widget that took the press, even when the mouse has left it,
        // so a position outside rect() means the box was dragged out. A drop inside the panel
        // changes nothing.
        if (c >= 0 && !rect().contains(e->position().toPoint()))
            m_grid->removeGroupColumn(c);
    }

private:
    DataGrid *m_grid;
    int m_dragged = -1;
};

// Defined after GroupPanel because it needs that class complete. The press data is copied and
// cleared first, then the base class ends its own drag, and only after that is the release tested
// against the panel.
void BandHeader::mouseReleaseEvent(QMouseEvent *e)
{
    const int pressed = m_pressed;
    const int pressedVisual = m_pressedVisual;
    m_pressed = m_pressedVisual = -1;
    QHeaderView::mouseReleaseEvent(e);
    GroupPanel *panel = m_grid->m_groupPanel;
    if (pressed < 0 || !panel->isVisible())
        return;
    const QPoint at = panel->mapFromGlobal(e->globalPosition().toPoint());
    if (!panel->rect().contains(at))
        return;
    // A heading dropped on the group panel groups; it does not move.
    if (visualIndex(pressed) != pressedVisual)
        moveSection(visualIndex(pressed), pressedVisual);
    // Counts the boxes whose centre lies left of the drop. With centres at 37 and 103, a drop at
    // 60 gives position 1, between the two. addGroupColumn may still refuse a column that is
    // already grouped or can't be.
    int position = 0;
    for (const QRect &r : panel->boxes())
        if (at.x() > r.center().x())
            ++position;
    m_grid->addGroupColumn(pressed, position);
}

// The footer summaries under the rows, aligned with the columns.
class FooterRow : public QWidget
{
public:
    explicit FooterRow(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("FOOTER"));
        hide();
    }
    int rowHeight() const { return fontMetrics().height() + 8; }
    void invalidate() { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Computed at each paint: a grouped model's rows change under it.
        QPainter p(this);
        p.fillRect(rect(), QColor(kColorBtnFace));
        const GridModel *m = m_grid->gridModel();
        if (!m)
            return;
        const QHeaderView *h = m_grid->header();
        p.setPen(QColor(Qt::black));
        for (int c = 0; c < m->columnCount(); ++c) {
            // Columns on a band's further lines have hidden sections and so get no footer cell.
            // For the others, position and width come from the header, so the cells follow
            // scrolling, moving and resizing.
            if (h->isSectionHidden(c))
                continue;
            const QString text = m_grid->footerCellText(c);
            const GridColumn &d = m->columns()[size_t(c)];
            const QColor k = m_grid->footerColor(c);
            // A summary shown blank (a zero) keeps its cell and colour.
            if (text.isEmpty() && (d.footerSummary == Summary::None || !k.isValid()))
                continue;
            const QRect r(h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
            if (k.isValid())
                p.fillRect(r.adjusted(1, 1, -2, -2), k);
            p.drawRect(r.adjusted(1, 1, -2, -2));
            // Starts from the widget's font for each cell, so a bold footer doesn't carry over to
            // the next column.
            QFont f = font();
            f.setBold(d.footerBold);
            p.setFont(f);
            p.drawText(r.adjusted(4, 0, -4, 0), int(d.alignment), text);
        }
    }

private:
    DataGrid *m_grid;
};

// The input box over the focused cell (seek or search).
class SeekBox : public QObject
{
public:
    SeekBox(DataGrid *grid, QLineEdit *edit, DataGrid::InputMode mode, int column, uint32_t start)
        : QObject(grid), grid(grid), edit(edit), mode(mode), column(column), start(start)
    {
        // The filter sees the keys and the loss of focus before the edit does. closeInputBox
        // removes it before hiding the edit.
        edit->installEventFilter(this);
    }
    DataGrid *grid;
    QLineEdit *edit;
    DataGrid::InputMode mode;
    int column;
    uint32_t start; // record the box opened on
    QString sought; // text of the last seek made
    // Set once runSeek has moved the table's cursor. closeInputBox then knows that there is a
    // position to undo, or that the accepted text may already have been sought.
    bool moved = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A search for nothing waits for a text (Esc leaves).
                const QString t = edit->text();
                // An untouched date box holds DateEdit::kEmpty rather than blank text, so it is
                // tested separately. In Seek mode an empty text is accepted.
                if (mode == DataGrid::InputMode::Search && (t.trimmed().isEmpty() || t == DateEdit::kEmpty))
                    return true;
                grid->closeInputBox(true);
                return true;
            }
            if (key == Qt::Key_Escape) {
                grid->closeInputBox(false);
                return true;
            }
            // F10 and Insert are swallowed so that they don't reach the grid while the box is
            // open; other keys go on to the edit.
            return key == Qt::Key_F10 || key == Qt::Key_Insert;
        }
        // Switching to another window or opening a popup such as a context menu does not count as
        // leaving the box.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
            // Left for another control: the box goes, the record stays.
            QPointer<DataGrid> g(grid);
            // Closing waits for the event loop, because the edit is still handling its own focus
            // event here. By then the grid may be gone or the box already closed, hence both
            // tests.
            QTimer::singleShot(0, g, [g] {
                if (g && g->m_seekBox)
                    g->closeInputBox(false, false);
            });
        }
        return false;
    }
};

namespace {

// Names of dynamic properties. The first is set by PickClick on a combo and reset once its choice
// is taken; the second marks a line edit that carries a button, so that eventFilter places the
// button on resize.
constexpr const char *kClicked = "vornPickClicked";
constexpr const char *kCellButton = "vornCellButton";

// Marks a pick list whose open list was clicked.
class PickClick : public QObject
{
public:
    explicit PickClick(QComboBox *combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Qt runs the filter installed last first, so the mark is in place before the combo
        // handles the same release and reports the choice. Returning false lets that handling go
        // on.
        if (e->type() == QEvent::MouseButtonRelease)
            m_combo->setProperty(kClicked, true);
        return false;
    }

private:
    QComboBox *m_combo;
};

// Cell editor: maximum length, upper case, and the grid's key filter.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Pick items win over a memo, and a plain line edit is the last resort. setEditorData and
        // setModelData tell the three apart by type in the same order, so a new kind of editor
        // needs a branch in all three.
        if (const GridColumn *c = column(index); c && !c->pickItems.isEmpty()) {
            // Pick-list cell: arrows, typed initials or the mouse choose; a
            // choice made with the mouse is taken at once.
            auto *b = new QComboBox(parent);
            b->setObjectName(QStringLiteral("PICKLIST"));
            b->setFrame(false);
            b->setEditable(false);
            b->setMaxVisibleItems(c->pickRows > 0 ? c->pickRows : 12);
            // A style that opens the whole list over the cell would ignore
            // the rows asked for.
            if (c->pickRows > 0)
                b->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
            b->addItems(c->pickItems);
            b->installEventFilter(const_cast<CellDelegate *>(this));
            // The combo reports keyboard moves as choices too: only a click
            // in its open list takes the item at once.
            b->view()->viewport()->installEventFilter(new PickClick(b));
            // Arrow keys and typed initials arrive here without the click mark, and the editor
            // stays open. After a click the mark is reset first, then the value is committed and
            // only then is the editor closed, since closing gives it up.
            QObject::connect(b, &QComboBox::activated, b, [this, b] {
                if (b->property(kClicked).toBool()) {
                    b->setProperty(kClicked, false);
                    emit const_cast<CellDelegate *>(this)->commitData(b);
                    emit const_cast<CellDelegate *>(this)->closeEditor(b, QAbstractItemDelegate::SubmitModelCache);
                }
            });
            return b;
        }
        if (const GridColumn *c = column(index); c && c->memoPopup) {
            auto *memo = new MemoPopup(parent, QStringLiteral("CELLMEMO"));
            memo->setFrameShape(QFrame::NoFrame);
            memo->setPopupTitle(c->caption);
            // Commit comes before close, because the text has to be read while the editor still
            // exists. A text that was not kept only closes the editor.
            memo->onClosed = [this, memo](bool kept) {
                auto *self = const_cast<CellDelegate *>(this);
                if (kept)
                    emit self->commitData(memo);
                emit self->closeEditor(memo, QAbstractItemDelegate::NoHint);
            };
            return memo;
        }
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        if (GridModel *m = m_grid->gridModel()) {
            const GridColumn &c = m->columns()[size_t(index.column())];
            if (c.maxLength > 0)
                e->setMaxLength(c.maxLength);
            if (!c.inputMask.isEmpty())
                e->setInputMask(c.inputMask);
            e->setAlignment(c.alignment);
            if (c.onButton) {
                // Button column: the button sits at the editor's right end,
                // never taking the focus from the text.
                auto *b = new QToolButton(e);
                b->setObjectName(QStringLiteral("CELLBUTTON"));
                b->setText(QStringLiteral("..."));
                b->setFocusPolicy(Qt::NoFocus);
                b->setCursor(Qt::ArrowCursor);
                b->setAutoRaise(false);
                // The handler is copied into the connection, so it does not depend on the column
                // description, which a handler may rebuild. With the editor as context, the
                // connection ends with it.
                QObject::connect(b, &QToolButton::clicked, e, [f = c.onButton] { f(); });
                e->setProperty(kCellButton, true);
                // With buttonOnly the text can't be typed, and the button is the one way to change
                // it.
                e->setReadOnly(c.buttonOnly);
            }
        }
        e->installEventFilter(const_cast<CellDelegate *>(this));
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *b = qobject_cast<QComboBox *>(editor)) {
            // A text that matches no item selects the first one, as pickIndex explains.
            b->setCurrentIndex(pickIndex(b, index.data(Qt::DisplayRole).toString().trimmed()));
            return;
        }
        if (auto *memo = dynamic_cast<MemoPopup *>(editor)) {
            // The whole stored text, the window open on it at once.
            memo->setPlainText(index.data(Qt::EditRole).toString());
            // The view fills the editor before showing it, so opening the popup waits for the
            // event loop. The timer is tied to the memo and lapses if the memo is destroyed first.
            QTimer::singleShot(0, memo, [memo] {
                if (memo->isVisible())
                    memo->showPopup();
            });
            return;
        }
        // The cast holds because createEditor makes nothing but combos, memos and line edits, and
        // the first two have returned above.
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *b = qobject_cast<QComboBox *>(editor)) {
            // The item's text as chosen: the cell's check reads it.
            model->setData(index, b->currentText(), Qt::EditRole);
            return;
        }
        if (const auto *memo = dynamic_cast<const MemoPopup *>(editor)) {
            model->setData(index, memo->toPlainText(), Qt::EditRole);
            return;
        }
        // A masked editor's text keeps its literals and blanks ("  .  .    ").
        const auto *le = static_cast<QLineEdit *>(editor);
        // With a mask, text() leaves out the blanks, while displayText() gives what the user sees.
        const QString text = le->inputMask().isEmpty() ? le->text() : le->displayText();
        const GridColumn &c = m_grid->gridModel()->columns()[size_t(index.column())];
        QVariant v = text;
        if (c.type == 'N') {
            // Dots are grouping signs and the comma is the decimal sign. "1.234,50" loses its dot,
            // its comma becomes a dot, and 1234.5 is stored. The order matters: swapping the
            // commas first would lose the decimal point too. Text that isn't a number, or is
            // empty, gives 0.
            QString t = text.trimmed();
            t.replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.'));
            v = t.toDouble();
        }
        // A date cell hands its check the text as typed ("1.3", "10.01.2026"):
        // completing and checking it is the check's business.
        model->setData(index, v, Qt::EditRole);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The button's size depends on the final cell size, which is not known when the editor is
        // created. In a cell 20 high and 100 wide it is 22 wide; in a cell 30 wide it stops at
        // half, 15. The right text margin takes the same width.
        if (e->type() == QEvent::Resize && o->property(kCellButton).toBool()) {
            // The cell button as high as the cell, square, the text kept
            // clear of it.
            auto *le = static_cast<QLineEdit *>(o);
            if (auto *b = le->findChild<QToolButton *>(QStringLiteral("CELLBUTTON"))) {
                const int h = le->height(), w = std::min(h + 2, le->width() / 2);
                b->setGeometry(le->width() - w, 0, w, h);
                le->setTextMargins(0, 0, w, 0);
            }
        }
        if (e->type() == QEvent::KeyPress && !qobject_cast<QComboBox *>(o)) {
            auto *ke = static_cast<QKeyEvent *>(e);
            const GridColumn *c = nullptr;
            // The filter receives the editor but no index, so the focused column stands for the
            // edited one.
            if (GridModel *m = m_grid->gridModel(); m && m_grid->focusedColumn() >= 0)
                c = &m->columns()[size_t(m_grid->focusedColumn())];
            QString t = ke->text();
            if (t.size() == 1 && t[0].isPrint()) {
                QChar ch = t[0];
                if (c && c->upperCase)
                    ch = ch.toUpper();
                // The handler gets the character after upper-casing, and false drops the key.
                if (m_grid->onEditorKey && !m_grid->onEditorKey(ch))
                    return true;
                if (ch != t[0]) {
                    // A changed character is sent as a new key event, which passes this filter
                    // again. An "a" in an upper-case column comes back as "A", no longer differs
                    // and goes through to the edit. onEditorKey is therefore asked twice for such
                    // a key and has to give the same answer both times.
                    QKeyEvent changed(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(ch));
                    QApplication::sendEvent(o, &changed);
                    return true;
                }
            }
        }
        // The base class handles the keys that commit or leave an editor, and its loss of focus.
        return QStyledItemDelegate::eventFilter(o, e);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect pulsante = standingButton(option, index);
        if (pulsante.isEmpty()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The text kept clear of the button at the cell's right end.
        QStyleOptionViewItem o = option;
        // The narrowed rectangle makes the base class elide the text before the button instead of
        // running under it.
        o.rect.setRight(pulsante.left() - 1);
        QStyledItemDelegate::paint(p, o, index);
        QStyleOptionButton b;
        b.initFrom(m_grid);
        b.rect = pulsante;
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QWidget *w = option.widget ? option.widget : m_grid;
        w->style()->drawControl(QStyle::CE_PushButton, &b, p, w);
    }
    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) {
            const auto *me = static_cast<QMouseEvent *>(e);
            const QRect pulsante = standingButton(option, index);
            // Both the release and the double click on the button are consumed: the release runs
            // the handler, and the double click is kept from opening the cell's editor.
            if (me->button() == Qt::LeftButton && pulsante.contains(me->position().toPoint())) {
                if (e->type() == QEvent::MouseButtonRelease) {
                    // The clicked cell is made current first, so that the handler runs with it as
                    // the focused cell.
                    if (m_grid->currentIndex() != index)
                        m_grid->setCurrentIndex(index);
                    // A copy: the handler may rebuild the columns.
                    const std::function<void()> f = column(index)->onButton;
                    f();
                }
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(e, model, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *opt, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(opt, index);
        // A group's text is drawn across its row (DataGrid::drawRow).
        if (index.column() == 0 && index.data(GroupRowRole).toBool())
            opt->text.clear();
        // A marked cell keeps its colour under the focus and the selection.
        if (const QVariant mark = index.data(MarkColorRole); mark.isValid()) {
            // Precedence runs from a mark colour to the current cell and row colours and then to
            // the plain look, hence the early return. The selected state is cleared because a
            // selected cell would be filled with the highlight colour and hide the mark.
            opt->backgroundBrush = mark.value<QColor>();
            opt->state &= ~QStyle::State_Selected;
            opt->palette.setColor(QPalette::Text, Qt::black);
            return;
        }
        const QModelIndex cur = m_grid->currentIndex();
        // The parent is compared as well as the row, because row numbers start again under each
        // group. An invalid current-cell colour turns this colouring off.
        if (!m_grid->currentCellColor().isValid() || !cur.isValid() || cur.row() != index.row() ||
            cur.parent() != index.parent())
            return;
        const bool cella = index.column() == cur.column();
        opt->backgroundBrush = cella ? m_grid->currentCellColor() : m_grid->currentRowColor();
        opt->state &= ~QStyle::State_Selected;
        // On a dark focused cell the text is white and bold.
        const bool scura = cella && m_grid->currentCellColor().lightness() < 96;
        // drawRow uses the same limit of 96 for a group's text, and the two must stay equal. Dark
        // blue (0, 0, 128) has lightness 64 and gets white text.
        opt->palette.setColor(QPalette::Text, scura ? QColor(Qt::white) : QColor(Qt::black));
        if (scura)
            opt->font.setBold(true);
    }

private:
    // Where a column's standing button is painted in the cell: square as
    // the cell is high, at its right end (as the editor's button); empty
    // for other columns and group rows.
    QRect standingButton(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const GridColumn *c = column(index);
        if (!c || !c->onButton || !c->buttonShown || index.data(GroupRowRole).toBool())
            return {};
        // Same width rule as the editor's button in eventFilter, so the button does not jump when
        // editing starts. The + 1 is there because QRect::right() is the last pixel inside the
        // rectangle.
        const QRect &r = option.rect;
        const int w = std::min(r.height() + 2, r.width() / 2);
        return QRect(r.right() - w + 1, r.top(), w, r.height());
    }
    // Null without a model or for an index outside the columns. The pointer leads into the model's
    // column list and lasts until that list is rebuilt.
    const GridColumn *column(const QModelIndex &index) const
    {
        GridModel *m = m_grid->gridModel();
        if (!m || index.column() < 0 || index.column() >= m->columnCount())
            return nullptr;
        return &m->columns()[size_t(index.column())];
    }
    // The item shown for a cell's text: the same text, else the item whose
    // first word it is ("12" is "12 Rosso"); the first item for an empty cell.
    static int pickIndex(const QComboBox *b, const QString &text)
    {
        // The whole first word must match, so "1" does not pick "12 Rosso". The loop stops at the
        // first match. A text found nowhere falls back to item 0 just as an empty cell does, and a
        // later commit then writes that item.
        int found = b->findText(text);
        for (int i = 0; found < 0 && i < b->count(); ++i)
            if (!text.isEmpty() && b->itemText(i).section(QLatin1Char(' '), 0, 0) == text)
                found = i;
        return found >= 0 ? found : 0;
    }
    DataGrid *m_grid;
};

// The cells' own delegate for records on several lines: its height once for
// each line, the rest as it does.
class TwoLineDelegate : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;
    // The delegate the view would have used, set by DataGrid::itemDelegateForIndex each time it
    // hands this object out, and not owned. It remains the delegate set on the view, so its
    // commitData and closeEditor signals still reach the view without being forwarded here.
    QAbstractItemDelegate *inner = nullptr;
    int lines = 2;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        inner->paint(p, o, i);
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QSize s = inner->sizeHint(o, i);
        // With a cell height of 20 and three lines the record is 60 high, and DataGrid::cellRect
        // divides that height again among the lines of each band.
        s.setHeight(lines * s.height());
        return s;
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        return inner->createEditor(parent, o, i);
    }
    void destroyEditor(QWidget *e, const QModelIndex &i) const override { inner->destroyEditor(e, i); }
    void setEditorData(QWidget *e, const QModelIndex &i) const override { inner->setEditorData(e, i); }
    void setModelData(QWidget *e, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        inner->setModelData(e, m, i);
    }
    void updateEditorGeometry(QWidget *e, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        inner->updateEditorGeometry(e, o, i);
    }
    bool editorEvent(QEvent *e, QAbstractItemModel *m, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        return inner->editorEvent(e, m, o, i);
    }
    bool helpEvent(QHelpEvent *e, QAbstractItemView *v, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        return inner->helpEvent(e, v, o, i);
    }
    // The editor's keys (installed on it as this delegate) go to the cells' one.
    bool eventFilter(QObject *o, QEvent *e) override { return static_cast<QObject *>(inner)->eventFilter(o, e); }
};

} // namespace

DataGrid::DataGrid(QWidget *parent, const QString &name) : QTreeView(parent)
{
    // This object, the header, panel, footer and cell delegate all have the grid as parent and are
    // freed with it. Panel and footer are used without null tests by updateGeometries and the
    // setters, so they must exist before the first layout.
    m_twoLines = new TwoLineDelegate(this);
    setObjectName(name);
    m_bandHeader = new BandHeader(this);
    setHeader(m_bandHeader);
    m_groupPanel = new GroupPanel(this);
    m_footer = new FooterRow(this);
    // The footer takes its cell positions from the header but is a widget of its own, so it has to
    // be told when sections change.
    QObject::connect(m_bandHeader, &QHeaderView::sectionResized, m_footer, [this] { m_footer->update(); });
    QObject::connect(m_bandHeader, &QHeaderView::sectionMoved, m_footer, [this] { m_footer->update(); });
    setItemDelegate(new CellDelegate(this));
    setRootIsDecorated(false);
    // One height is measured and used for all rows. updateGeometries relies on this when it
    // divides the viewport by the height of the first row.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setAlternatingRowColors(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor(227, 240, 227)); // focused row
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);
}

DataGrid::~DataGrid() = default;

void DataGrid::setCurrentRowColors(const QColor &cell, const QColor &row)
{
    m_currentCell = cell;
    // Without a row colour the whole row takes the cell's colour. An invalid cell colour switches
    // the scheme off.
    m_currentRow = row.isValid() ? row : cell;
    viewport()->update();
}

void DataGrid::setBandStyle(const QColor &background, const QColor &text, bool bold)
{
    m_bandColor = background;
    m_bandText = text;
    m_bandBold = bold;
    header()->viewport()->update();
}

void DataGrid::setColumnHeadersShown(bool shown)
{
    m_columnHeaders = shown;
    // The header's size hint depends on the flag, so the flag is set first and the layout asked
    // for afterwards.
    header()->updateGeometry();
    updateGeometries();
    header()->viewport()->update();
}

void DataGrid::setLastColumnFills(bool on)
{
    m_lastFills = on;
    updateGeometries();
}

void DataGrid::fillLastColumn()
{
    QHeaderView *h = header();
    // Walks the sections as they stand on screen. Each visible section found adds the one before
    // it to the total, so at the end the total lacks only the last. Widths 100, 80 and 50 in a
    // viewport of 300 leave 300 - 180 = 120 for the last one.
    int last = -1, others = 0;
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (h->isSectionHidden(logical))
            continue;
        if (last >= 0)
            others += h->sectionSize(last);
        last = logical;
    }
    if (last < 0)
        return;
    // When the other columns already overflow the viewport, the last one keeps the header's
    // minimum size. Resizing only on a difference avoids needless resize signals, since this runs
    // at the end of each layout pass.
    const int width = std::max(h->minimumSectionSize(), viewport()->width() - others);
    if (h->sectionSize(last) != width)
        h->resizeSection(last, width);
}

void DataGrid::setMinimumHeaderLines(int lines)
{
    m_headerLines = lines;
    header()->updateGeometry();
    updateGeometries();
}

QFont DataGrid::bandFont() const
{
    QFont f = header()->font();
    f.setBold(m_bandBold);
    return f;
}

void DataGrid::setHeaderColor(const QColor &color)
{
    m_headerColor = color;
    QPalette pal = header()->palette();
    // An invalid colour gives the header the grid's own palette colours back.
    pal.setColor(QPalette::Button, color.isValid() ? color : palette().color(QPalette::Button));
    pal.setColor(QPalette::Window, color.isValid() ? color : palette().color(QPalette::Window));
    header()->setPalette(pal);
}

void DataGrid::setGridModel(GridModel *model)
{
    // The box holds a column and a record of the old model, so it is closed before the model
    // changes, without moving the old cursor back.
    if (m_seekBox)
        closeInputBox(false, false);
    // The footer's links to a model are made below with m_footer as receiver, so this call removes
    // exactly those and leaves the view's own connections alone.
    if (m_model)
        QObject::disconnect(m_model, nullptr, m_footer, nullptr);
    QObject::disconnect(m_beforeReset);
    QObject::disconnect(m_afterReset);
    // Zero stands for no record. It is cleared so that a record number of the old table is not
    // looked up in the new one.
    m_currentRec = 0;
    m_model = model;
    setModel(model);
    if (auto *browse = dynamic_cast<BrowseModel *>(model)) {
        // Notes where the current cell and the scroll bar stand before the reset. A row of -1
        // tells keepCurrentRecord to do nothing, which holds for resets that don't renumber the
        // rows.
        m_beforeReset = QObject::connect(browse, &QAbstractItemModel::modelAboutToBeReset, this, [this, browse] {
            m_resetRow = browse->renumbering() ? currentIndex().row() : -1;
            m_resetColumn = std::max(0, currentIndex().column());
            m_resetScroll = verticalScrollBar()->value();
        });
        // Connected after setModel, so it runs after the view's own reset handling; a current cell
        // set any earlier would be lost again. The stored connections are dropped at the next
        // change of model.
        m_afterReset = QObject::connect(browse, &QAbstractItemModel::modelReset, this, [this] { keepCurrentRecord(); });
    }
    if (model) {
        auto changed = [this] { m_footer->invalidate(); };
        QObject::connect(model, &QAbstractItemModel::modelReset, m_footer, changed);
        QObject::connect(model, &QAbstractItemModel::dataChanged, m_footer, changed);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, m_footer, changed);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, m_footer, changed);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, m_footer, changed);
    }
    m_footer->invalidate();
    m_groupPanel->update();
    setRootIsDecorated(dynamic_cast<GroupModel *>(model) != nullptr);
    // The order counts: applyColumns sets which sections are hidden, placeGroupBranches looks for
    // the first one shown, and fitting starts from the widths just set and can only widen them.
    // With a null model all three return without doing anything.
    applyColumns();
    placeGroupBranches();
    fitColumnsWhenShown();
}

void DataGrid::placeGroupBranches()
{
    if (!dynamic_cast<GroupModel *>(m_model.data()))
        return;
    const std::vector<int> cols = visibleColumnsInOrder();
    // The branches are drawn in one column. Grouped columns may be hidden, so the tree is placed
    // in the first column that is shown.
    setTreePosition(cols.empty() ? 0 : cols.front());
}

QRect DataGrid::groupTextRect(const QModelIndex &index) const
{
    // An empty rectangle means no group text, and that covers ordinary rows and models without
    // groups too; drawRow relies on it for its cast.
    auto *g = dynamic_cast<const GroupModel *>(m_model.data());
    if (!g || !g->isGroup(index))
        return {};
    // Over the first run of shown cells without a summary: grouped columns
    // are often hidden, and the first shown one may hold a sum.
    const auto shows = [&](int column) {
        return column != 0 && !g->index(index.row(), column, index.parent()).data(Qt::DisplayRole).toString().isEmpty();
    };
    const std::vector<int> cols = visibleColumnsInOrder();
    auto it = std::find_if_not(cols.begin(), cols.end(), shows);
    if (it == cols.end())
        return {};
    const QRect cell = visualRect(g->index(index.row(), *it, index.parent()));
    const int left = cell.left() + 4;
    auto end = std::find_if(std::next(it), cols.end(), shows);
    // The text runs up to the next cell that shows a summary, or to the edge of the viewport. With
    // two blank cells followed by a sum, it covers both and stops 4 pixels before the sum.
    const int right = end == cols.end() ? viewport()->width() : columnViewportPosition(*end);
    if (right - left < 8)
        return {};
    return QRect(left, cell.top(), right - left - 4, cell.height());
}

void DataGrid::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (twoLineBands()) {
        drawTwoLineRow(painter, option, index);
        return;
    }
    // The row is drawn first and the group's text over it, because the text may cross several
    // cells and no single cell could paint it. The cell delegate leaves column 0 of a group row
    // blank for the same reason.
    QTreeView::drawRow(painter, option, index);
    const QRect box = groupTextRect(index);
    if (box.isEmpty())
        return;
    auto *g = static_cast<const GroupModel *>(m_model.data());
    const QRect r(box.left(), option.rect.top(), box.width(), option.rect.height());
    QFont f = font();
    f.setBold(true);
    const QString testo = QFontMetrics(f).elidedText(g->groupText(index), Qt::ElideRight, r.width());
    // Over a dark current cell the text turns white, as the cells' own do.
    QRect scura;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == index.row() && cur.parent() == index.parent() && m_currentCell.isValid() &&
        m_currentCell.lightness() < 96)
        scura = visualRect(cur).intersected(r);
    painter->save();
    painter->setFont(f);
    // The text is drawn twice with complementary clips, dark outside the dark current cell and
    // white inside it, so a letter lying across the cell's edge changes colour at that edge.
    painter->setClipRegion(QRegion(r).subtracted(QRegion(scura)));
    painter->setPen(palette().color(QPalette::Text));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, testo);
    if (!scura.isEmpty()) {
        painter->setClipRect(scura);
        painter->setPen(QColor(Qt::white));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, testo);
    }
    painter->restore();
}

void DataGrid::setBands(std::vector<GridBand> bands)
{
    m_bands = std::move(bands);
    m_bandHeader->updateGeometry();
    m_bandHeader->viewport()->update();
    updateGeometries();
}

void DataGrid::applyColumns()
{
    if (!m_model)
        return;
    const auto &cols = m_model->columns();
    for (size_t i = 0; i < cols.size(); ++i) {
        // Width goes in before visibility, and showSection keeps columns of further lines hidden
        // in the header whatever their visible flag says.
        header()->resizeSection(int(i), cols[i].width);
        showSection(int(i), cols[i].visible);
    }
}

// --- two-line bands ------------------------------------------------------

bool DataGrid::secondLine(int column) const
{
    // A bandRow of 0 is a band's first line, and any higher number is a further line, not just the
    // second. Without a model or for a column out of range the answer is false.
    return m_model && column >= 0 && column < m_model->columnCount() && m_model->columns()[size_t(column)].bandRow > 0;
}

int DataGrid::bandLines(int band) const
{
    int lines = 1;
    for (int c = 0; m_model && c < m_model->columnCount(); ++c) {
        const GridColumn &col = m_model->columns()[size_t(c)];
        if (col.bandRow > 0 && col.visible && col.band == band)
            lines = std::max(lines, col.bandRow + 1);
    }
    return lines;
}

int DataGrid::recordLines() const
{
    // The largest line count over all bands. It sets the height of the rows and of the headings;
    // bands with fewer lines divide that same height among their own.
    int lines = 1;
    for (int c = 0; m_model && c < m_model->columnCount(); ++c) {
        const GridColumn &col = m_model->columns()[size_t(c)];
        if (col.bandRow > 0 && col.visible)
            lines = std::max(lines, col.bandRow + 1);
    }
    return lines;
}

bool DataGrid::twoLineBands() const
{
    return recordLines() > 1;
}

void DataGrid::showSection(int column, bool visible)
{
    // The header can place sections on one line only, so a column on a further line stays hidden
    // there. Its real visibility is in GridColumn::visible, and columnVisible has to be asked
    // rather than the header.
    header()->setSectionHidden(column, !visible || secondLine(column));
}

std::pair<int, int> DataGrid::bandSpan(int band) const
{
    // From the left edge of the band's leftmost visible section to the right edge of its rightmost
    // one, including anything moved in between. Equal ends mean that the band shows nothing.
    const QHeaderView *h = header();
    int left = 0, right = 0;
    bool any = false;
    for (int c = 0; m_model && c < h->count() && c < m_model->columnCount(); ++c)
        if (!h->isSectionHidden(c) && m_model->columns()[size_t(c)].band == band) {
            const int x = h->sectionViewportPosition(c);
            left = any ? std::min(left, x) : x;
            right = any ? std::max(right, x + h->sectionSize(c)) : x + h->sectionSize(c);
            any = true;
        }
    return {left, right};
}

std::pair<int, int> DataGrid::cellSpan(int column) const
{
    const QHeaderView *h = header();
    if (!secondLine(column)) {
        if (column < 0 || column >= h->count() || h->isSectionHidden(column))
            return {0, 0};
        const int x = h->sectionViewportPosition(column);
        return {x, x + h->sectionSize(column)};
    }
    const auto &cols = m_model->columns();
    const GridColumn &own = cols[size_t(column)];
    const auto [left, right] = bandSpan(own.band);
    if (right <= left || !own.visible)
        return {0, 0};
    // The columns of one further line share the band by their widths.
    int64_t before = 0, total = 0;
    for (int c = 0; c < int(cols.size()); ++c)
        if (cols[size_t(c)].bandRow == own.bandRow && cols[size_t(c)].visible && cols[size_t(c)].band == own.band) {
            // In a band of 300 pixels, columns of width 100 and 50 on one line take 0 to 200 and
            // 200 to 300. The end of one and the start of the next come from the same sum, so they
            // meet exactly. Counting a width of at least 1 keeps the total above zero, and 64-bit
            // sums keep the product from overflowing.
            const int w = std::max(1, cols[size_t(c)].width);
            if (c < column)
                before += w;
            total += w;
        }
    const int64_t span = right - left;
    return {left + int(span * before / total), left + int(span * (before + std::max(1, own.width)) / total)};
}

QRect DataGrid::cellRect(int column, int top, int height) const
{
    const auto [left, right] = cellSpan(column);
    if (right <= left)
        return {};
    // A band's lines share the record's height; a band of one line fills it.
    const GridColumn &c = m_model->columns()[size_t(column)];
    // A row of 45 pixels is split into 0 to 22 and 22 to 45 for a band of two lines, while a band
    // of one line beside it gets all 45.
    const int lines = bandLines(c.band);
    const int line = std::min(c.bandRow, lines - 1);
    const int from = height * line / lines, to = height * (line + 1) / lines;
    return QRect(left, top + from, right - left, to - from);
}

void DataGrid::drawTwoLineRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex current = currentIndex();
    // QTreeView draws by header section and would leave out the further lines, so the cells are
    // painted one by one here. Selection, focus and hover are worked out again for each cell,
    // since the option passed in describes the whole row.
    for (int c : visibleColumnsInOrder()) {
        const QModelIndex i = index.siblingAtColumn(c);
        QStyleOptionViewItem o = option;
        o.rect = cellRect(c, option.rect.top(), option.rect.height());
        if (!i.isValid() || o.rect.isEmpty())
            continue;
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (selectionModel() && selectionModel()->isSelected(i))
            o.state |= QStyle::State_Selected;
        if (i == current && hasFocus())
            o.state |= QStyle::State_HasFocus;
        o.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        // Asks the base class for the delegate, so the cell delegate paints straight into the
        // one-line rectangle without the several-line wrapper.
        QTreeView::itemDelegateForIndex(i)->paint(painter, o, i);
    }
}

QAbstractItemDelegate *DataGrid::itemDelegateForIndex(const QModelIndex &index) const
{
    // One wrapper serves the whole grid and is set up again at each call, so its inner delegate is
    // the one for the index asked last. With records on one line the wrapper is not used at all.
    QAbstractItemDelegate *own = QTreeView::itemDelegateForIndex(index);
    if (!own || !twoLineBands())
        return own;
    auto *d = static_cast<TwoLineDelegate *>(m_twoLines);
    d->inner = own;
    d->lines = recordLines();
    return d;
}

QRect DataGrid::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || !twoLineBands())
        return QTreeView::visualRect(index);
    // The record's lines from a first-line cell of its row.
    const std::vector<int> shown = visibleColumnsInOrder();
    const auto first = std::find_if(shown.begin(), shown.end(), [this](int c) { return !secondLine(c); });
    if (first == shown.end())
        return {};
    // A hidden section has no rectangle in the base class. A cell of the first line therefore
    // gives the row's top and height, and cellRect finds the cell within them. Cell editors and
    // the input box are placed through this.
    const QRect row = QTreeView::visualRect(index.siblingAtColumn(*first));
    return row.isEmpty() ? row : cellRect(index.column(), row.top(), row.height());
}

QModelIndex DataGrid::indexAt(const QPoint &point) const
{
    const QModelIndex i = QTreeView::indexAt(point);
    if (!i.isValid() || !twoLineBands())
        return i;
    // The base class finds the right row but knows only first-line sections, so the column is
    // searched again by rectangle. A point on no cell keeps the base class's answer.
    const QRect row = QTreeView::visualRect(i);
    for (int c : visibleColumnsInOrder())
        if (cellRect(c, row.top(), row.height()).contains(point))
            return i.siblingAtColumn(c);
    return i;
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    if (!twoLineBands() || !cur.isValid() || cur.model() != m_model || (action != MoveDown && action != MoveUp))
        return QTreeView::moveCursor(action, modifiers);
    // The band's first shown column on each line.
    const int band = m_model->columns()[size_t(cur.column())].band;
    // One entry per line of the band, holding its first shown column, or -1 for a line without
    // any.
    std::vector<int> first(size_t(bandLines(band)), -1);
    for (int c : visibleColumnsInOrder()) {
        const GridColumn &col = m_model->columns()[size_t(c)];
        if (col.band != band)
            continue;
        int &line = first[size_t(std::min(col.bandRow, int(first.size()) - 1))];
        if (line < 0)
            line = c;
    }
    const int at = std::min(m_model->columns()[size_t(cur.column())].bandRow, int(first.size()) - 1);
    // Within the record first: the next (previous) line that has a column.
    for (int l = at + (action == MoveDown ? 1 : -1); l >= 0 && l < int(first.size()); l += action == MoveDown ? 1 : -1)
        if (first[size_t(l)] >= 0)
            return cur.siblingAtColumn(first[size_t(l)]);
    const QModelIndex next = QTreeView::moveCursor(action, modifiers);
    // At the first or last record the base class has no other row to offer, and the cell stays
    // where it is.
    if (!next.isValid() || next.row() == cur.row())
        return cur;
    // The next record on its first line, the previous one on its last.
    if (action == MoveDown && first.front() >= 0)
        return next.siblingAtColumn(first.front());
    if (action == MoveUp)
        for (auto l = first.rbegin(); l != first.rend(); ++l)
            if (*l >= 0)
                return next.siblingAtColumn(*l);
    return next;
}

bool DataGrid::columnField(int column, char &type, int &width, int &decimals) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return false;
    const GridColumn &c = m_model->columns()[size_t(column)];
    // The column's own description wins. The table is asked only for columns of a live grid that
    // name no other source table. On false the caller must keep its own defaults.
    if (c.fieldWidth > 0 || c.type == 'D' || c.type == 'L' || c.type == 'M') {
        type = c.type;
        width = c.fieldWidth;
        decimals = c.decimals;
        return true;
    }
    auto *browse = dynamic_cast<const BrowseModel *>(m_model.data());
    return browse && c.sourceTable.isEmpty() && !c.field.isEmpty() &&
           browse->cursor().fieldInfo(c.field, type, width, decimals);
}

std::vector<QVariant> DataGrid::widestRow() const
{
    std::vector<QVariant> row;
    if (!m_model)
        return row;
    const QFontMetrics fm(font());
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const GridColumn &c = m_model->columns()[size_t(i)];
        QVariant v;
        // The widest pick item is chosen by pixels and not by length, since a few wide letters can
        // outrun many narrow ones. A column whose field is unknown adds an invalid value, which
        // keeps positions in the row equal to column numbers.
        if (!c.pickItems.isEmpty()) {
            QString widest;
            for (const QString &t : c.pickItems)
                if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest))
                    widest = t;
            v = widest;
        } else {
            char type = 'C';
            int width = 0, decimals = 0;
            if (columnField(i, type, width, decimals))
                v = widestFieldValue(type, width, decimals);
        }
        row.push_back(v);
    }
    return row;
}

QString DataGrid::widestText(int column) const
{
    const QStringList t = widestTexts();
    return column >= 0 && column < t.size() ? t[column] : QString();
}

QStringList DataGrid::widestTexts() const
{
    QStringList texts;
    if (!m_model)
        return texts;
    std::vector<QVariant> row = widestRow();
    // A text made of asterisks alone is taken as a number that did not fit its format.
    const auto overflow = [](const QString &t) { return !t.isEmpty() && t.count(QLatin1Char('*')) == t.size(); };
    for (int i = 0; i < m_model->columnCount(); ++i) {
        QVariant &v = row[size_t(i)];
        if (!v.isValid()) {
            texts << QString();
            continue;
        }
        QString t = m_model->rowDisplayText(i, row);
        const QVariant widest = v;
        while (overflow(t) && v.typeId() == QMetaType::Double && v.toDouble() >= 10) {
            const double whole = std::floor(v.toDouble());
            // 99999.99 becomes 9999.99: the last whole digit goes and the decimals stay. This
            // repeats until the text is no longer all asterisks or the number falls below 10.
            v = std::floor(whole / 10) + (v.toDouble() - whole); // one whole digit less
            t = m_model->rowDisplayText(i, row);
        }
        // The trial values were written into the shared row, so the original is put back before
        // the next column is formatted from that row.
        v = widest;
        texts << t;
    }
    return texts;
}

int DataGrid::cellTextRoom(int column, int width) const
{
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    if (width < 0) {
        const auto [left, right] = cellSpan(column);
        // A column on a further line has a hidden section of size 0, so its width comes from
        // cellSpan. A negative width asks for the present one.
        width = secondLine(column) ? right - left : header()->sectionSize(column);
    }
    o.rect = QRect(0, 0, width, 20);
    // The style leaves room for text only if the item has some, so a dummy text stands in and its
    // content doesn't matter.
    o.features = QStyleOptionViewItem::HasDisplay;
    o.text = QStringLiteral("0");
    // The text is drawn inside the item's text rectangle less a margin each
    // side; the tree's column gives up its indentation too.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int room = style()->subElementRect(QStyle::SE_ItemViewItemText, &o, this).width() - 2 * margin;
    if (rootIsDecorated() && header()->visualIndex(column) == 0)
        room -= indentation();
    return room;
}

int DataGrid::cellTextWidth(int column, const QString &text) const
{
    const GridColumn *c =
        m_model && column >= 0 && column < m_model->columnCount() ? &m_model->columns()[size_t(column)] : nullptr;
    // The painter lays the text out in fractions of a pixel: a text one
    // fraction wider than its room is elided.
    return int(std::ceil(QFontMetricsF(c && c->font ? *c->font : font()).horizontalAdvance(text)));
}

void DataGrid::fitColumnsToData()
{
    if (!m_model)
        return;
    // Set before any resizing, so that showEvent doesn't do the same work again. Data comes before
    // captions: a heading then widens its column only if the data has not already made enough
    // room.
    m_columnsFitted = true;
    const QStringList texts = widestTexts();
    for (int i = 0; i < texts.size(); ++i)
        fitColumn(i, texts[i]);
    for (int i = 0; i < int(m_model->columns().size()) && i < header()->count(); ++i)
        fitCaption(i);
}

void DataGrid::fitCaption(int column)
{
    // A clipped heading loses its first letters.
    const GridColumn &c = m_model->columns()[size_t(column)];
    // A width read from a saved layout is left alone. For a caption on several lines the widest
    // single line decides, and the column never gets narrower here.
    if (header()->isSectionHidden(column) || c.widthSaved || !m_columnHeaders)
        return;
    const QFontMetrics fm = header()->fontMetrics();
    const int margine = 2 * header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 4;
    int serve = 0;
    for (const QString &riga : c.caption.split(QLatin1Char('\n')))
        serve = std::max(serve, fm.horizontalAdvance(riga.trimmed()) + margine);
    if (header()->sectionSize(column) < serve)
        header()->resizeSection(column, serve);
}

void DataGrid::fitColumnToContents(int column)
{
    // Goes through all rows at all levels of the model, so the cost grows with the data, unlike
    // fitColumnsToData, which works from field widths. The largest shortfall is collected first
    // and the column is resized once.
    if (!m_model || column < 0 || column >= m_model->columnCount() || header()->isSectionHidden(column) ||
        m_model->columns()[size_t(column)].widthSaved)
        return;
    // The first shown column of a tree gives each level its indentation
    // (the room already leaves one); a group row's name starts there too.
    const std::vector<int> shown = visibleColumnsInOrder();
    const bool tree = !shown.empty() && shown.front() == column;
    const auto *grouped = dynamic_cast<const GroupModel *>(m_model.data());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF groupMetrics(bold);
    const int width = header()->sectionSize(column), room = cellTextRoom(column);
    int missing = 0;
    const std::function<void(const QModelIndex &, int)> rows = [&](const QModelIndex &parent, int depth) {
        for (int r = 0, n = m_model->rowCount(parent); r < n; ++r) {
            const QModelIndex i = m_model->index(r, column, parent);
            const int indent = tree ? depth * indentation() : 0;
            if (grouped && grouped->isGroup(i)) {
                // Drawn from its cell (after the branch and 4 pixels) to 4
                // pixels before the next cell that shows a summary: here
                // the next one.
                // (Column 0 never counts as showing one, as for the text.)
                const bool ends =
                    shown.size() < 2 || (shown[1] != 0 && !i.siblingAtColumn(shown[1]).data().toString().isEmpty());
                if (tree && ends && (column == 0 || i.data().toString().isEmpty())) {
                    const int need = int(std::ceil(groupMetrics.horizontalAdvance(grouped->groupText(i)))) + 8;
                    missing = std::max(missing, need - (width - indent - (rootIsDecorated() ? indentation() : 0)));
                }
                // Child rows hang under column 0 of their group, whichever column is being
                // measured.
                rows(i.siblingAtColumn(0), depth + 1);
                continue;
            }
            // With 92 pixels of room, an indentation of 20 and a text of 110 one level down, 110 -
            // (92 - 20) = 38 pixels are missing, and the column grows by that much.
            missing = std::max(missing, cellTextWidth(column, i.data().toString()) - (room - indent));
        }
    };
    rows({}, 0);
    if (missing > 0)
        header()->resizeSection(column, width + missing);
    fitCaption(column);
}

void DataGrid::fitColumn(int column, const QString &text)
{
    if (text.isEmpty() || m_model->columns()[size_t(column)].widthSaved)
        return;
    if (secondLine(column)) {
        // Its band's last first-line column widens until its share holds it.
        const auto [left, right] = cellSpan(column);
        const int missing = cellTextWidth(column, text) - cellTextRoom(column, right - left);
        const int band = m_model->columns()[size_t(column)].band;
        int last = -1;
        for (int c : visibleColumnsInOrder())
            if (!secondLine(c) && m_model->columns()[size_t(c)].band == band)
                last = c;
        if (missing <= 0 || right <= left || last < 0)
            return;
        const auto [from, to] = bandSpan(band);
        const int span = to - from;
        // The cell owns a fixed share of the band, so the band must grow in proportion. A cell of
        // 100 in a band of 300 that lacks 20 needs ceil(300 * 120 / 100) = 360: the last
        // first-line column gains 60, and the cell's third becomes 120.
        const int wider = int(std::ceil(double(span) * (right - left + missing) / (right - left)));
        header()->resizeSection(last, header()->sectionSize(last) + wider - span);
        return;
    }
    if (header()->isSectionHidden(column))
        return;
    const int width = header()->sectionSize(column);
    const int missing = cellTextWidth(column, text) - cellTextRoom(column, width);
    if (missing > 0)
        header()->resizeSection(column, width + missing);
}

void DataGrid::fitColumnsWhenShown()
{
    // A hidden grid only clears the flag, and showEvent does the fitting when it appears.
    m_columnsFitted = false;
    if (isVisible())
        fitColumnsToData();
}

void DataGrid::showEvent(QShowEvent *e)
{
    QTreeView::showEvent(e);
    if (!m_columnsFitted)
        fitColumnsToData();
}

int DataGrid::columnByName(const QString &name) const
{
    return m_model ? m_model->columnIndex(name) : -1;
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    GridColumn &c = m_model->columns()[size_t(column)];
    // canHide blocks hiding only; a column can be shown whatever it says.
    if (!visible && !c.canHide)
        return;
    // The flag goes first because line counts and cell spans are computed from it, and the fitting
    // below uses both. Before the first general fit the column is left for that one to widen.
    c.visible = visible;
    showSection(column, visible);
    if (visible && m_columnsFitted)
        fitColumn(column, widestText(column));
}

bool DataGrid::columnVisible(int column) const
{
    return secondLine(column) ? m_model->columns()[size_t(column)].visible : !header()->isSectionHidden(column);
}

void DataGrid::moveColumn(int column, int visualPosition)
{
    header()->moveSection(header()->visualIndex(column), visualPosition);
}

std::vector<int> DataGrid::visibleColumnsInOrder() const
{
    std::vector<int> out;
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (!header()->isSectionHidden(logical))
            out.push_back(logical);
    }
    // A band's further lines after its first line's columns, line by line.
    for (int line = 1; line < recordLines(); ++line)
        for (int c = 0; m_model && c < m_model->columnCount(); ++c) {
            if (m_model->columns()[size_t(c)].bandRow != line || !m_model->columns()[size_t(c)].visible)
                continue;
            const int band = m_model->columns()[size_t(c)].band;
            // Searches backwards for the last column of the same band already listed; base() of
            // that position is the place just after it. With columns 0 and 1 in band 0, 2 in band
            // 1 and 3 on the second line of band 0, the order becomes 0, 1, 3, 2. A band with no
            // first-line column shown leaves its further lines out.
            const auto at = std::find_if(out.rbegin(), out.rend(),
                                         [this, band](int o) { return m_model->columns()[size_t(o)].band == band; });
            if (at != out.rend())
                out.insert(at.base(), c);
        }
    return out;
}

int DataGrid::focusedColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

QString DataGrid::editorText() const
{
    // Tries the current cell's widget, then the widget with the focus. The parent test rejects
    // edits that belong elsewhere; the input box is a child of the viewport and so counts while it
    // has the focus.
    auto *e = qobject_cast<QLineEdit *>(indexWidget(currentIndex()));
    if (!e)
        e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return e && e->parentWidget() == viewport() ? e->text() : QString();
}

int DataGrid::editorCaret() const
{
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!e || e->parentWidget() != viewport())
        return 0;
    // With a selection the caret is reported at its start. Zero also stands for no editor.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (m_currentCell.isValid())
        viewport()->update(); // the old and the new row repaint whole
    // Moving between cells of one record stops here, so the cursor and onRecordChanged react to a
    // change of record only. An invalid index stops here too and leaves m_currentRec as it was,
    // which keepCurrentRecord needs.
    if (!current.isValid() ||
        (previous.isValid() && previous.row() == current.row() && previous.parent() == current.parent()))
        return;
    if (auto *browse = dynamic_cast<BrowseModel *>(m_model.data())) {
        // The cursor is moved before onRecordChanged runs, so the handler finds the table already
        // on the new record.
        browse->moveTo(current.row());
        m_currentRec = browse->cursor().atEnd() ? 0 : browse->cursor().recNo();
    }
    if (onRecordChanged && m_model)
        onRecordChanged(m_model->recNoAt(current));
}

void DataGrid::keepCurrentRecord()
{
    auto *browse = dynamic_cast<BrowseModel *>(m_model.data());
    // Finds the noted record again after a renumbering reset. It gives up when there was no
    // current row, no known record, or the record is no longer among the rows.
    if (!browse || !browse->renumbering() || m_resetRow < 0 || !m_currentRec)
        return;
    const int row = browse->rowOfRecord(m_currentRec);
    if (row < 0)
        return;
    const QModelIndex i = m_model->index(row, m_resetColumn);
    if (!i.isValid())
        return;
    // Without scrolling: the rows in sight move by as much as the current one.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentIndex(i);
    setAutoScroll(autoScrolls);
    // Keeps the record at the same height on screen: if it goes from row 5 to row 9 while the bar
    // stood at 3, the bar is set to 7 and the record is still two rows from the top. When
    // scrolling by pixels the difference is multiplied by the row height.
    const int by = (row - m_resetRow) * (verticalScrollMode() == ScrollPerPixel ? rowHeight(i) : 1);
    verticalScrollBar()->setValue(std::max(0, m_resetScroll + by));
}

bool DataGrid::typingKey(const QKeyEvent *e)
{
    const QString t = e->text();
    // A key held with Shift, Ctrl, Alt or Meta does not count as typing.
    return t.size() == 1 && (t[0].isLetterOrNumber() || t[0] == QLatin1Char(' ')) &&
           !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void DataGrid::keyPressEvent(QKeyEvent *e)
{
    if (onKeyDown && onKeyDown(e))
        return;
    // A letter, digit or Space on a seek column opens the seek box.
    const QString t = e->text();
    const int column = focusedColumn();
    // Tested before the base class gets the key, since any typed key is an edit trigger there and
    // would open the cell's editor.
    if (state() != EditingState && typingKey(e) && seekColumn(column)) {
        const GridColumn &c = m_model->columns()[size_t(column)];
        if (t[0] == QLatin1Char(' ')) {
            QString start;
            // Space opens the box on the cell's value for tag 1 and empty for tag 2. A number is
            // written as it would be typed: 12.5 with two decimals gives "12,50". A caret of -1
            // means the end of the text, while a typed character passes 1 to put the caret after
            // it.
            if (c.tag == 1) {
                const QVariant v = currentIndex().data(ValueRole);
                if (v.typeId() == QMetaType::Double)
                    start = QString::number(v.toDouble(), 'f', c.decimals).replace(QLatin1Char('.'), QLatin1Char(','));
                else if (v.typeId() == QMetaType::QDate)
                    start = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
                else
                    start = v.toString().trimmed();
            }
            openInputBox(InputMode::Seek, start, -1);
        } else {
            openInputBox(InputMode::Seek, t, 1);
        }
        return;
    }
    QTreeView::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

namespace {
QString g_groupHint = QStringLiteral("Trascinare quì le colonne per raggruppare");
}

void DataGrid::setGroupPanelHint(const QString &text)
{
    g_groupHint = text;
    // The hint is shared by all grids, so the panels of all existing ones are repainted.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *g = dynamic_cast<DataGrid *>(w))
            g->m_groupPanel->update();
}

QString DataGrid::groupPanelHint()
{
    return g_groupHint;
}

void DataGrid::setOwnGroupPanelHint(const QString &text)
{
    m_ownGroupHint = text;
    m_groupPanel->update();
}

QString DataGrid::shownGroupPanelHint() const
{
    // A grid without a hint of its own shows the shared one, so clearing the own text brings that
    // back.
    return m_ownGroupHint.isEmpty() ? g_groupHint : m_ownGroupHint;
}

void DataGrid::setGroupPanelVisible(bool on)
{
    m_groupPanel->setVisible(on);
    updateGeometries();
}

bool DataGrid::groupPanelVisible() const
{
    // isVisibleTo is already true before the window itself is shown, whereas isVisible would still
    // say no; updateGeometries tests the same way.
    return m_groupPanel->isVisibleTo(this);
}

std::vector<int> DataGrid::groupColumns() const
{
    auto *g = dynamic_cast<GroupModel *>(m_model.data());
    return g ? g->groupColumns() : std::vector<int>{};
}

bool DataGrid::groupBy(const std::vector<int> &columns)
{
    auto *g = dynamic_cast<GroupModel *>(m_model.data());
    if (!g)
        return false;
    // The whole list is checked before anything changes, so a refusal leaves the grouping as it
    // was. Duplicates are sought among the earlier entries: in 2, 5, 2 the third is found and the
    // call returns false.
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        if (c < 0 || c >= g->columnCount() || !g->columns()[size_t(c)].canGroup ||
            std::find(columns.begin(), columns.begin() + long(i), c) != columns.begin() + long(i))
            return false;
    }
    // Asking for the present grouping succeeds without rebuilding the rows or calling
    // onGroupingChanged.
    if (columns == g->groupColumns())
        return true;
    // Read before regrouping, which rebuilds the rows and may lose the current cell. Afterwards
    // the same column is focused on the first row, if there is one.
    const int focused = focusedColumn();
    g->regroup(columns);
    setRootIsDecorated(!columns.empty());
    placeGroupBranches();
    if (focused >= 0 && g->rowCount() > 0)
        setCurrentIndex(g->index(0, focused));
    m_groupPanel->update();
    if (onGroupingChanged)
        onGroupingChanged();
    return true;
}

bool DataGrid::addGroupColumn(int column, int position)
{
    std::vector<int> cols = groupColumns();
    if (std::find(cols.begin(), cols.end(), column) != cols.end())
        return false;
    // A position outside the list adds the column at the end.
    if (position < 0 || position > int(cols.size()))
        position = int(cols.size());
    cols.insert(cols.begin() + position, column);
    return groupBy(cols);
}

bool DataGrid::removeGroupColumn(int column)
{
    std::vector<int> cols = groupColumns();
    auto it = std::find(cols.begin(), cols.end(), column);
    if (it == cols.end())
        return false;
    cols.erase(it);
    return groupBy(cols);
}

void DataGrid::setFooterVisible(bool on)
{
    m_footer->setVisible(on);
    updateGeometries();
}

bool DataGrid::footerVisible() const
{
    return m_footer->isVisibleTo(this);
}

QString DataGrid::footerCellText(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return {};
    const QVariant v = m_model->footerValue(column);
    if (!v.isValid())
        return {};
    const GridColumn &d = m_model->columns()[size_t(column)];
    // footerText wins over summaryText, and the cell's default format is the last choice. A column
    // without a summary has an invalid value and stays blank.
    if (d.footerText)
        return d.footerText(v.toDouble());
    return d.summaryText ? d.summaryText(v.toDouble()) : defaultCellText(d, v);
}

QString DataGrid::footerText(int column) const
{
    return footerCellText(column);
}

QColor DataGrid::footerColor(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return {};
    const GridColumn &d = m_model->columns()[size_t(column)];
    // An invalid answer from summaryColor means no opinion, and the column's fixed colour applies.
    if (d.summaryColor)
        if (const QColor k = d.summaryColor(m_model->footerValue(column)); k.isValid())
            return k;
    return d.footerColor;
}

void DataGrid::doItemsLayout()
{
    // Rows are all of one height, measured on the first: a live table
    // answers from a row it holds rather than read up to the first one.
    auto *browse = dynamic_cast<BrowseModel *>(m_model.data());
    if (browse)
        browse->setMeasuring(true);
    QTreeView::doItemsLayout();
    if (browse)
        browse->setMeasuring(false);
}

void DataGrid::updateGeometries()
{
    // Setting margins and sizing the last column can cause another layout request from inside this
    // method; the flag makes such nested calls return at once.
    if (m_inGeometry)
        return;
    m_inGeometry = true;
    ++m_geometryPasses;
    const int top = m_groupPanel->isVisibleTo(this) ? m_groupPanel->panelHeight() : 0;
    const int bottom = m_footer->isVisibleTo(this) ? m_footer->rowHeight() : 0;
    if (!top && !bottom) {
        QTreeView::updateGeometries();
        if (m_lastFills)
            fillLastColumn();
        m_inGeometry = false;
        return;
    }
    // The tree view lays out for a viewport without the panel and the footer
    // and sets its vertical range for that one first. That passing range must
    // reach neither the scroll area's signals nor its layout of the bars: a
    // bar it hides and the corrected range shows again would resize the
    // viewport and start the next pass, without end.
    QScrollBar *bar = verticalScrollBar();
    // Range and value from before the pass are kept so that the end of the method can compare
    // against them. The bar stays silent until then.
    const int min0 = bar->minimum(), max0 = bar->maximum(), value0 = bar->value();
    const bool blocked = bar->blockSignals(true);
    QTreeView::updateGeometries();
    // The tree view keeps only the headings' margin: the panel goes above
    // them and the footer below the rows. The vertical range it computed for
    // the taller viewport is corrected first, so that the scroll area lays
    // out its bars for the final range when the margins change.
    QHeaderView *h = header();
    const int hh = h->isHidden() ? 0 : h->height();
    const int before = viewport()->height();
    // A viewport of 400 with a panel of 34 and a footer of 22 leaves 344 pixels for the rows.
    const int height = std::max(0, before - top - bottom);
    if (verticalScrollMode() == ScrollPerPixel) {
        bar->setMaximum(std::max(0, bar->maximum() + before - height));
        bar->setPageStep(height);
    } else {
        // When scrolling by items, maximum plus page step is the number of rows. For 100 rows of
        // height 20 the base class sets 80 and 20; 344 pixels hold 17 rows, so the range becomes 0
        // to 83 with a step of 17. At least one row counts as fitting, and without rows the range
        // is left alone.
        const int items = bar->maximum() + bar->pageStep();
        const QModelIndex first = m_model && m_model->rowCount() ? m_model->index(0, 0) : QModelIndex();
        const int rowH = first.isValid() ? std::max(1, rowHeight(first)) : 0;
        if (rowH > 0) {
            const int fit = std::min(items, std::max(1, height / rowH));
            bar->setRange(0, std::max(0, items - fit));
            bar->setPageStep(fit);
        }
    }
    setViewportMargins(0, top + hh, 0, bottom);
    // Read after the margins are set, because they move the viewport. The headings go directly
    // above it, the panel above them, and the footer starts one pixel past bottom(), which is
    // still inside the viewport.
    const QRect vg = viewport()->geometry();
    h->setGeometry(vg.left(), vg.top() - hh, vg.width(), hh);
    const QRect cr = contentsRect();
    m_groupPanel->setGeometry(cr.left(), vg.top() - hh - top, cr.width(), top);
    m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), bottom);
    // Only the final range and value are told, and only when they changed.
    const int min1 = bar->minimum(), max1 = bar->maximum(), value1 = bar->value();
    // The old state is put back while signals are blocked and the new one set once they are
    // allowed again, so the bar itself finds whether anything changed.
    bar->setRange(min0, max0);
    bar->setValue(value0);
    bar->blockSignals(blocked);
    bar->setRange(min1, max1);
    bar->setValue(value1);
    // Done last, because a vertical bar that appears or goes changes the width to be filled.
    if (m_lastFills)
        fillLastColumn();
    m_inGeometry = false;
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Vertical scrolling doesn't affect the footer, while horizontal scrolling shifts the columns
    // it is aligned with.
    if (dx)
        m_footer->update();
}

bool DataGrid::recordEditing() const
{
    return m_recordEditing || state() == EditingState;
}

// ---------------------------------------------------------------------------

bool DataGrid::seekColumn(int column) const
{
    // Only a live table can be sought, and its column must have a seek key as well as one of the
    // two tags.
    if (!dynamic_cast<BrowseModel *>(m_model.data()) || column < 0 || column >= m_model->columnCount())
        return false;
    const GridColumn &c = m_model->columns()[size_t(column)];
    return (c.tag == 1 || c.tag == 2) && !c.seekKey.isEmpty();
}

QLineEdit *DataGrid::inputBox() const
{
    return m_seekBox ? m_seekBox->edit : nullptr;
}

bool DataGrid::openInputBox(InputMode mode, const QString &text, int caret)
{
    const int column = focusedColumn();
    if (!m_model || column < 0)
        return false;
    // One box at a time: an open one is closed without going back to its starting record, and the
    // new box starts from where the table now stands.
    if (m_seekBox)
        closeInputBox(false, false);
    const GridColumn &c = m_model->columns()[size_t(column)];
    // Type, width and decimals of the field as the table has them.
    char type = c.type;
    int width = c.fieldWidth;
    int decimals = c.decimals;
    // A live grid starts from its table's record: reading the current row
    // could walk to it when the window lies elsewhere.
    auto *browse = dynamic_cast<BrowseModel *>(m_model.data());
    const uint32_t start =
        browse && !browse->cursor().atEnd() ? browse->cursor().recNo() : m_model->recNoAt(currentIndex());
    // A column whose field the table does not know is sought as a whole number of up to six
    // characters.
    if (browse && !browse->cursor().fieldInfo(c.field, type, width, decimals)) {
        type = 'N';
        width = 6;
        decimals = 0;
    }
    QLineEdit *edit;
    QString initial = text;
    if (type == 'N') {
        auto *a = new AlignEdit(viewport(), QStringLiteral("ED_INPUT"));
        a->setNumDec(decimals);
        a->setTextass(false);
        // A letter typed to open the box on a numeric column is dropped, and the box opens empty.
        if (!initial.isEmpty() && !initial[0].isDigit() && mode == InputMode::Seek && caret == 1)
            initial.clear();
        edit = a;
    } else if (type == 'D') {
        edit = new DateEdit(viewport(), QStringLiteral("ED_INPUT"));
        // A typed "3" becomes "3 .  .    " with the caret after it. Any other character opens the
        // blank date.
        if (caret == 1)
            initial =
                initial.size() == 1 && initial[0].isDigit() ? initial + QStringLiteral(" .  .    ") : DateEdit::kEmpty;
        else if (initial.isEmpty())
            initial = DateEdit::kEmpty;
        width = 10;
    } else {
        edit = new CodeEdit(viewport(), QStringLiteral("ED_INPUT"));
        initial = initial.toUpper();
    }
    if (width > 0 && type != 'D')
        edit->setMaxLength(width);
    edit->setFrame(false);
    if (c.font)
        edit->setFont(*c.font);
    edit->setText(initial);
    // For a column on a further line this is the cell's own part of the record. The box may be
    // taller than the cell but never lower than the edit needs.
    QRect r = visualRect(currentIndex());
    r.setHeight(std::max(r.height(), edit->sizeHint().height()));
    edit->setGeometry(r);
    setControlColor(edit, QColor(kColorMoneyGreen));
    m_seekBox = new SeekBox(this, edit, mode, column, start);
    if (mode == InputMode::Seek && m_seekAsYouType) {
        const bool date = type == 'D';
        // textEdited reports typing but not setText, so the text the box opens with has to be
        // sought separately below. The box is the receiver, so the connection ends with it.
        QObject::connect(edit, &QLineEdit::textEdited, m_seekBox, [this, date](const QString &t) {
            if (!date || !t.contains(QLatin1Char(' '))) // a date is sought once complete
                runSeek(t);
        });
    }
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    // The limit covers a text that was cleared above although the caller asked for a caret of 1.
    edit->setCursorPosition(caret < 0 ? int(initial.size()) : std::min(caret, int(initial.size())));
    if (onInputBox)
        onInputBox(true);
    if (mode == InputMode::Seek && m_seekAsYouType && type != 'D' && !edit->text().isEmpty())
        runSeek(edit->text());
    return true;
}

void DataGrid::runSeek(const QString &text)
{
    auto *browse = dynamic_cast<BrowseModel *>(m_model.data());
    // Needs an open box, because the column and the starting record are read from it.
    if (!browse || !m_seekBox)
        return;
    SeekBox &box = *m_seekBox;
    RecordCursor &cursor = browse->cursor();
    SeekRequest r;
    r.seekKey = m_model->columns()[size_t(box.column)].seekKey;
    r.typed = text;
    // Maps a grid column's name to its table field; a name that is no column of the grid is passed
    // on as it is.
    r.fieldOf = [this](const QString &name) {
        const int i = m_model->columnIndex(name);
        return i >= 0 ? m_model->columns()[size_t(i)].field : name;
    };
    r.filter = seekFilter;
    r.exact = exactSeek;
    // Every seek starts from the record the box opened on, as one seek would.
    cursor.go(box.start);
    QString error;
    cursor.seekTyped(r, &error);
    box.sought = text;
    box.moved = true;
    const int column = box.column;
    // The cursor is already on its new record; reload answers with that record's row, and setting
    // it current makes the grid follow. A negative row leaves the current cell alone. The error is
    // shown last, when the grid is up to date.
    const int row = browse->reload();
    if (row >= 0) {
        const QModelIndex i = m_model->index(row, column);
        setCurrentIndex(i);
        scrollTo(i);
    }
    if (!error.isEmpty())
        prompts().messageBox(error, {}, MB_OK | MB_ICONEXCLAMATION);
}

void DataGrid::closeInputBox(bool accept, bool revert)
{
    // With accept the text is used. With revert alone the table returns to the record the box
    // opened on. With neither the record stays and the grid doesn't take the focus back, as when
    // the user has gone to another control.
    if (!m_seekBox)
        return;
    SeekBox *box = m_seekBox;
    m_seekBox = nullptr;
    // The field is cleared and the filter removed before the edit is hidden, so the loss of focus
    // that hiding causes can't start a second close.
    box->edit->removeEventFilter(box);
    const QString text = box->edit->text();
    const int column = box->column;
    if (box->mode == InputMode::Seek) {
        auto *browse = dynamic_cast<BrowseModel *>(m_model.data());
        // When seeking as the user types, the text shown has usually been sought already and is
        // not sought again. A date accepted while incomplete, or a box that never sought, still
        // runs here.
        if (accept && (!box->moved || box->sought != text)) {
            m_seekBox = box; // the seek reads the box's state
            runSeek(text);
            m_seekBox = nullptr;
        } else if (!accept && revert && box->moved && browse) {
            browse->cursor().go(box->start);
            const int row = browse->reload();
            if (row >= 0)
                setCurrentIndex(m_model->index(row, column));
        }
    }
    box->edit->hide();
    // Deleted later and not at once, because the call may come from the box's own event filter
    // while the edit is still handling the key.
    box->edit->deleteLater();
    box->deleteLater();
    if (revert || accept)
        setFocus(Qt::OtherFocusReason);
    if (onInputBox)
        onInputBox(false);
    // Called last, when the box is closed and the focus is back, so the handler may open another
    // box.
    if (accept && box->mode == InputMode::Search && onInputSearch)
        onInputSearch(column, text);
}

// ---------------------------------------------------------------------------

bool DataGrid::saveLayout(const std::filesystem::path &ini, QWidget *window, QString *error) const
{
    if (!m_model)
        return false;
    IniFile f(ini);
    writeLayout(f, window);
    return f.save(error);
}

void DataGrid::writeLayout(IniFile &f, QWidget *window, const QString &p) const
{
    // Each column is a section named after it, with the prefix p before each key, so several
    // layouts can share one file. The window's four values take no prefix and are common to them
    // all.
    if (!m_model)
        return;
    const QString g = QStringLiteral("GRIGLIA");
    if (window) {
        const QRect r = window->geometry();
        f.writeInteger(g, QStringLiteral("Top"), r.top());
        f.writeInteger(g, QStringLiteral("Left"), r.left());
        f.writeInteger(g, QStringLiteral("Width"), r.width());
        f.writeInteger(g, QStringLiteral("Height"), r.height());
    }
    const auto &cols = m_model->columns();
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        const GridColumn &c = cols[size_t(logical)];
        const QString s = c.name;
        const QFont font = c.font.value_or(this->font());
        f.writeInteger(s, p + QStringLiteral("ColIndex"), v);
        // Red goes in the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255
        // + 128 * 256 = 33023. -1 stands for no colour. readLayout decodes with bgrColor, so both
        // sides must keep this order.
        f.writeInteger(s, p + QStringLiteral("Color"),
                       c.color.isValid() ? int(c.color.red() | c.color.green() << 8 | c.color.blue() << 16) : -1);
        f.writeInteger(s, p + QStringLiteral("Width"), header()->sectionSize(logical));
        f.writeInteger(s, p + QStringLiteral("Visible"), columnVisible(logical) ? 1 : 0);
        f.writeString(s, p + QStringLiteral("FontName"), font.family());
        const QColor fc = c.fontColor.isValid() ? c.fontColor : QColor(Qt::black);
        f.writeInteger(s, p + QStringLiteral("FontColor"), fc.red() | fc.green() << 8 | fc.blue() << 16);
        // Qt gives -1 for the size a font was not set by, so of height and size one is real and
        // the other is -1, which readLayout ignores. A font of 12 pixels is written as -12.
        f.writeInteger(s, p + QStringLiteral("FontHeight"), font.pixelSize() > 0 ? -font.pixelSize() : -1);
        f.writeInteger(s, p + QStringLiteral("FontSize"), font.pointSize());
        // 1 the font's own pitch, 2 fixed, 3 variable as set on the column.
        const int pitch = !(font.resolveMask() & QFont::FixedPitchResolved) ? 1 : font.fixedPitch() ? 2 : 3;
        f.writeInteger(s, p + QStringLiteral("FontPitch"), pitch);
        f.writeInteger(s, p + QStringLiteral("FontBold"), font.bold() ? 1 : 0);
        f.writeInteger(s, p + QStringLiteral("FontItalic"), font.italic() ? 1 : 0);
        f.writeInteger(s, p + QStringLiteral("FontUnderline"), font.underline() ? 1 : 0);
        f.writeInteger(s, p + QStringLiteral("FontStrikeout"), font.strikeOut() ? 1 : 0);
    }
}

void DataGrid::loadLayout(const std::filesystem::path &ini, QWidget *window)
{
    std::error_code ec;
    // The existence test reports through ec instead of throwing. A missing or unreadable file
    // leaves the grid as it is.
    if (!m_model || !std::filesystem::exists(ini, ec))
        return;
    IniFile f;
    if (!f.load(ini))
        return;
    readLayout(f, window);
}

void DataGrid::readLayout(const IniFile &f, QWidget *window, const QString &p)
{
    if (!m_model)
        return;
    const QString g = QStringLiteral("GRIGLIA");
    const int top = f.readInteger(g, QStringLiteral("Top"), -1);
    const int left = f.readInteger(g, QStringLiteral("Left"), -1);
    const int width = f.readInteger(g, QStringLiteral("Width"), -1);
    const int height = f.readInteger(g, QStringLiteral("Height"), -1);
    // The window is moved only when all four values are present.
    if (window && top != -1 && left != -1 && width != -1 && height != -1)
        window->setGeometry(left, top, width, height);

    auto &cols = m_model->columns();
    // Positions 0 to 50 are restored and any other ColIndex is ignored. If two columns claim one
    // position, the later column in the list gets it.
    constexpr int kPositions = 51;
    std::vector<int> at(kPositions, -1);
    for (size_t i = 0; i < cols.size(); ++i) {
        GridColumn &c = cols[i];
        const QString s = c.name;
        if (!f.hasSection(s))
            continue;
        // Starts from the font in use, so keys that are missing change nothing. The result is
        // stored only if some key was valid; otherwise the column goes on following the grid's
        // font.
        QFont font = c.font.value_or(this->font());
        bool fontSet = false;
        const QString name = f.readString(s, p + QStringLiteral("FontName"));
        if (!name.isEmpty()) {
            font.setFamily(name);
            fontSet = true;
        }
        if (int v = f.readInteger(s, p + QStringLiteral("FontColor"), -1); v != -1)
            c.fontColor = bgrColor(uint32_t(v));
        if (int v = f.readInteger(s, p + QStringLiteral("FontHeight"), -1); v != -1 && v != 0) {
            font.setPixelSize(std::abs(v));
            fontSet = true;
        }
        if (int v = f.readInteger(s, p + QStringLiteral("FontSize"), -1); v > 0) {
            font.setPointSize(v);
            fontSet = true;
        }
        // 1 gives the font its own pitch back, 2 fixed, 3 variable.
        if (int v = f.readInteger(s, p + QStringLiteral("FontPitch"), -1); v >= 1 && v <= 3) {
            font.setFixedPitch(v == 2);
            if (v == 1)
                font.setResolveMask(font.resolveMask() & ~uint(QFont::FixedPitchResolved));
            fontSet = true;
        }
        // Takes the setter as a member pointer, so one body serves the four flags. Values other
        // than 0 and 1, such as the -1 of a missing key, are ignored.
        auto style = [&](const char *key, auto setter) {
            const int v = f.readInteger(s, p + QString::fromLatin1(key), -1);
            if (v == 0 || v == 1) {
                (font.*setter)(v == 1);
                fontSet = true;
            }
        };
        style("FontBold", &QFont::setBold);
        style("FontItalic", &QFont::setItalic);
        style("FontUnderline", &QFont::setUnderline);
        style("FontStrikeout", &QFont::setStrikeOut);
        if (fontSet)
            c.font = font;
        if (int v = f.readInteger(s, p + QStringLiteral("Color"), -1); v != -1)
            c.color = bgrColor(uint32_t(v));
        if (int v = f.readInteger(s, p + QStringLiteral("Width"), -1); v != -1) {
            c.width = v;
            // Keeps the automatic fitting from changing a width the user has saved.
            c.widthSaved = true;
            header()->resizeSection(int(i), v);
        }
        const int pos = f.readInteger(s, p + QStringLiteral("ColIndex"), -1);
        if (pos >= 0 && pos < kPositions)
            at[size_t(pos)] = int(i);
    }
    // Positions are filled from left to right. With no gaps among them, a later move takes its
    // column from further right and doesn't disturb those already placed: for the order 2, 0, 1,
    // column 2 goes to the front and the others are then in place.
    for (int pos = 0; pos < kPositions; ++pos)
        if (at[size_t(pos)] >= 0 && pos < header()->count())
            moveColumn(at[size_t(pos)], pos);
    // Goes through setColumnVisible, so a saved 0 can't hide a column that must stay shown.
    for (size_t i = 0; i < cols.size(); ++i) {
        const int v = f.readInteger(cols[i].name, p + QStringLiteral("Visible"), -1);
        if (v == 0 || v == 1)
            setColumnVisible(int(i), v == 1);
    }
    viewport()->update();
}

namespace {
void walkRows(const GridModel *m, const QModelIndex &parent, int level, const std::vector<int> &cols,
              std::vector<GridExport::Row> &out)
{
    // Walks the model and not the view, so the rows of closed groups are included. Each group
    // comes before its rows, which get the next higher level.
    const int n = m->rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex first = m->index(r, 0, parent);
        GridExport::Row row;
        const bool group = first.data(GroupRowRole).toBool();
        row.kind = group ? GridExport::Row::Group : GridExport::Row::Data;
        row.level = level;
        if (auto *g = dynamic_cast<const GroupModel *>(m); group && g)
            row.groupText = g->groupText(first);
        else if (group)
            row.groupText = first.data(Qt::DisplayRole).toString();
        for (int c : cols) {
            const QModelIndex i = m->index(r, c, parent);
            // The group's own text is already in groupText, so its cell in column 0 is left blank.
            // Check columns export "X" or nothing, except in group rows, where they show their
            // summary text.
            if (group && c == 0)
                row.cells << QString();
            else if (m->columns()[size_t(c)].checkColumn && !group)
                row.cells << (isChecked(m->columns()[size_t(c)], i.data(ValueRole)) ? QStringLiteral("X") : QString());
            else
                row.cells << i.data(Qt::DisplayRole).toString();
        }
        out.push_back(std::move(row));
        if (group)
            walkRows(m, first, level + 1, cols, out);
    }
}
} // namespace

GridExport DataGrid::exportSource() const
{
    GridExport x;
    if (!m_model)
        return x;
    const std::vector<int> cols = visibleColumnsInOrder();
    const auto &desc = m_model->columns();
    for (int c : cols) {
        const GridColumn &d = desc[size_t(c)];
        GridExport::Column col{d.name,      d.caption, header()->sectionSize(c), d.band,
                               d.alignment, d.color,   d.font.value_or(font()),  d.tag == 1000};
        // firstColumn can index cols because each turn adds exactly one export column. The band
        // entry is therefore made before the push below, while the size of x.columns is still this
        // column's index. Neighbouring columns of one band share an entry.
        if (!x.bands.empty() && x.bands.back().columnCount > 0 &&
            desc[size_t(cols[size_t(x.bands.back().firstColumn)])].band == d.band) {
            ++x.bands.back().columnCount;
        } else if (d.band >= 0 && d.band < int(m_bands.size()) && m_bands[size_t(d.band)].visible) {
            x.bands.push_back({m_bands[size_t(d.band)].caption, int(x.columns.size()), 1});
        }
        x.columns.push_back(col);
    }
    // Rows of a live table are not read here, so the result then holds the columns, the bands and
    // at most the footer row.
    if (dynamic_cast<BrowseModel *>(m_model.data()) == nullptr)
        walkRows(m_model, {}, 0, cols, x.rows);
    bool anyFooter = false;
    GridExport::Row footer;
    footer.kind = GridExport::Row::Footer;
    for (int c : cols) {
        // The footer row is exported only if some shown column has a summary; its cells keep the
        // order of the columns, with blanks for those without one.
        anyFooter |= m_model->footerValue(c).isValid();
        footer.cells << footerCellText(c);
    }
    if (anyFooter)
        x.rows.push_back(std::move(footer));
    return x;
}

QString DataGrid::copyAllRows() const
{
    const GridExport x = exportSource();
    QStringList lines;
    QStringList captions;
    for (const GridExport::Column &c : x.columns)
        captions << c.caption.trimmed();
    lines << captions.join(QLatin1Char('\t'));
    for (const GridExport::Row &r : x.rows) {
        // A group becomes one line holding its text alone, without tabs for the other columns.
        if (r.kind == GridExport::Row::Group)
            lines << r.groupText;
        else
            lines << r.cells.join(QLatin1Char('\t'));
    }
    // The last line ends with a line break too: two columns and one row give "A\tB\r\n1\t2\r\n".
    // The text is returned even when there is no clipboard to put it on.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (QClipboard *cb = QApplication::clipboard())
        cb->setText(text);
    return text;
}

} // namespace vorn::ui
