#pragma once
// The layout kit of every form frame: header fields in columns of caption +
// control, each control as wide as its data, lookup buttons beside their
// fields, clickable captions that look like buttons, windows that fit the
// screen. Frames build their rows in form layouts as before; arrangeWindow
// turns every form layout of a window into a grid of two to four columns
// the first time the window is shown. Widgets keep their parents, so the
// focus chain (the order Enter and Tab follow) stays the creation order,
// which the grid follows left to right and top to bottom.
//
// layoutFaults states what a user would see wrong in a window at a screen
// size: used by the tests of every form of the main menu.

#include <QLayout>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QFormLayout;
class QGridLayout;
class QMenu;
class QToolButton;
class QWidget;

namespace vorn::ui {

// The screen every form must fit: 1366x768 less a task bar.
inline constexpr QSize kTargetScreen{1366, 728};

// Width of a control sized for the given number of characters.
int widthForChars(const QWidget *control, int chars);
// Width a line edit or combo box needs to show the text whole: its frame,
// margins, side buttons and drop-down arrow included.
int widthForText(const QWidget *control, const QString &text);
// Width a line edit or combo box leaves to its text at its present size.
int textRoom(const QWidget *control);
// The widest value a field shows: a whole date, the most digits of a
// numeric field, the longest item of a combo; empty for free text.
QString widestValue(const QWidget *control);
// Fixes the width of a line edit (from its maximum length, never narrower
// than its widest value) or sizes a combo box to its longest item, also
// for items filled in later, so that a code is short and a description
// long; other controls are left alone.
void fitToData(QWidget *control);
// The companion (a lookup button, a description) stands right beside the
// field, whatever layout the field is in: at once when the field sits in a
// box or grid layout, at the arrangement when it sits in a form layout.
void placeBeside(QWidget *field, QWidget *companion);
// A tool bar made of loose buttons: its buttons keep the flat look; every
// other tool button of a window looks like a button.
void markToolBar(QWidget *bar);
// A widget that a QToolBar holds is shown and hidden through its action
// (the bar ignores the widget's own visibility); any other widget as usual.
void setBarWidgetVisible(QWidget *w, bool visible);
// One row of tool buttons: the buttons that do not fit go into the menu of
// a "»" button at the right end. They keep their own visibility (code and
// F-keys see them as before); the menu offers those shown and enabled.
class ToolRowLayout : public QLayout
{
public:
    explicit ToolRowLayout(QWidget *bar);
    ~ToolRowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

    // Puts the given buttons first, in this order; the others follow as added.
    void setOrder(const QList<QWidget *> &buttons);

    QToolButton *overflowButton() const { return m_more; }
    // Whether the button sits in the overflow menu at the present width.
    static bool inOverflow(const QWidget *button);

private:
    QList<QLayoutItem *> m_items;
    QToolButton *m_more;
    QMenu *m_menu;
};

// Rearranges the rows of a form layout into a grid of columns (at most
// maxColumns pairs of caption + control). Rows without a caption that show
// a description join the control before them; rows spanning the layout
// stay full width; budget: the width the grid may take.
void arrangeRows(QFormLayout *form, int maxColumns = 4, int budget = kTargetScreen.width() - 200);
// The same for a grid of rows of caption (column 0) + controls (columns 1
// to 3) that a frame marked: a grid with other shapes (a table) stays.
void arrangeGrid(QGridLayout *grid, int maxColumns = 4, int budget = kTargetScreen.width() - 200);
void markFieldGrid(QGridLayout *grid);
// The rows of a form layout that read down in order (the levels of a
// grouping): arranged in one column, never spread over several.
void markStacked(QFormLayout *form);
// Every form layout and marked grid of the window arranged (once), controls fitted to their
// data (the ones the frame sized itself kept at least as wide as their
// widest value), tool buttons outside the tool bars shown as buttons, description
// labels kept from widening the window when their text grows.
void arrangeWindow(QWidget *window);
// The hint of a lookup button ("...") from the caption of the field it
// serves: "Ricerca " and the caption ("Commessa" gives "Ricerca commessa").
QString lookupHint(const QString &caption);
// Every lookup button of the window without a hint takes one from the
// caption before it in its layouts (its row's caption): a button says what
// it looks up. Run by arrangeWindow, after the rows are arranged.
void hintLookups(QWidget *window);
// Places a window inside the available area of its screen (shrinking it
// to that area too when fit is set).
void keepOnScreen(QWidget *window, bool fit = true);

// What is wrong with the window as shown at its current size (run on a
// shown window): controls outside the window or overlapping each other,
// captions and values drawn over controls or each other, tool-bar buttons
// neither visible nor in an overflow menu, a minimum size larger than
// screen. One text per fault, naming the controls.
QStringList layoutFaults(QWidget *window, QSize screen = kTargetScreen);
// The fields of the window, shown, whose text does not fit them: one text
// per field, naming it, its text and the pixels missing.
QStringList textFitFaults(QWidget *window);
// The columns of the window's grids, shown, whose cell does not show its
// widest value whole (a line of the widest values the fields hold): one
// text per column, naming the grid, the column, the text and the pixels
// missing; a column that tells no field is named too (a work grid's only
// once its copy is attached).
QStringList gridFitFaults(QWidget *window);
// The focusable controls of the window in focus-chain order that go
// against the reading order (a control on a row above the previous one, in
// the same container): one text per step back.
QStringList tabOrderFaults(QWidget *window);

} // namespace vorn::ui
