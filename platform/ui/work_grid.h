#pragma once
// WorkGrid: the editable grid over a work copy (a work table holding the
// rows of a record being edited, plus PUNTA = the stored row's record number
// and ELIMINATO = marked for deletion). The grid edits the work table only;
// the owner writes the rows back when it saves.
//
// Keys while no cell editor is open ("at rest"):
//  - Up arrow on an empty work copy: dropped;
//  - Space: opens the editor on the focused cell, caret after its text;
//  - Ctrl+Insert (or Ctrl+keypad 0): a blank row before the current one;
//  - Delete: toggles ELIMINATO of the current row (a marked row is drawn
//    light salmon and cannot be edited); with Ctrl the row is removed from
//    the work copy at once (the engine's delete mark);
//  - Enter: moves to the next column (or where nextColumn says); past the
//    last one, or back on the first, to the first column of the next row,
//    appending a blank row after the last row;
//  - Insert: with insertAppends a blank row after the last one, on its
//    start column; otherwise consumed;
//  - F10: consumed, so the grid never saves alone.
// Enter inside an editor stores the cell and moves on as above; a value its
// check refuses keeps the cell, the editor open again on the typed text.
//
// Keys typed while a cell is being checked or while Enter's move is still
// under way are held, in order, and handed to the cell the grid stands on
// once the move is done (a typed digit then opens the next cell's editor).

#include "platform/ui/grid.h"

#include <functional>
#include <optional>
#include <vector>

namespace vorn {
class Table;
}

namespace vorn::ui {

class WorkGridModel;
class WorkGroupModel;

inline constexpr QRgb kColorMarkedRow = 0xFFFBD5CA; // RGB(251,213,202)

class WorkGrid : public DataGrid
{
public:
    explicit WorkGrid(QWidget *parent = nullptr, const QString &name = {});
    ~WorkGrid() override;
    using DataGrid::edit;

    // Columns by field of the work table (GridColumn::field).
    void setColumns(std::vector<GridColumn> columns);
    // Binds the work copy (null detaches); the grid reloads its rows.
    void attachTable(Table *table);
    Table *table() const { return m_table; }
    // Re-reads the rows (natural order, removed rows hidden), keeping the
    // current row and column where possible.
    void reload();
    int rowCount() const;
    uint32_t currentRecNo() const;
    // The column's own field description, else the work copy's field.
    bool columnField(int column, char &type, int &width, int &decimals) const override;
    bool editorOpen() const { return state() == EditingState; }
    // Closes an open cell editor without storing its text.
    void cancelEditor();
    void goToRow(int row, int column = 0);
    // The rows grouped by these columns (model columns), every group
    // expanded, the group's text in the first visible column; grouped rows
    // are read-only and keep no keys of the work copy (Delete, Insert).
    // Empty: the plain rows again.
    void setGrouping(std::vector<int> columns);
    bool grouped() const { return m_group != nullptr; }
    // The view's index of a row of the work copy (grouped or not).
    QModelIndex viewIndex(int row, int column) const;
    // Background of the group rows (invalid: the columns' own).
    QColor groupRowColor;
    // Each group ends with a footer row of its summaries (set before
    // setGrouping).
    bool groupFooters = false;

    QString markField = QStringLiteral("ELIMINATO"); // empty: Delete does nothing
    QColor markedRowColor = QColor::fromRgb(kColorMarkedRow);
    bool removable = true;   // Ctrl+Delete removes
    bool tableOrder = false; // rows in the table's current order (else record order)
    // Cell rules: may the cell be edited now; is a typed value acceptable
    // (may change it; shows its own message when refused, and the editor
    // opens again on the text, as the check left it).
    std::function<bool(uint32_t recno, const QString &field)> canEdit;
    std::function<bool(uint32_t recno, const QString &field, QString &text)> validate;
    // Ctrl+Insert: inserts a blank row before the current one; the default
    // appends a blank row.
    std::function<void()> insertRow;
    // Background of a row that is not marked (invalid: the columns' own);
    // value reads the row's shown value of a field (hidden columns too).
    std::function<QColor(const std::function<QVariant(const QString &field)> &value)> rowColor;
    // Background of one cell of a field (invalid: the row's), over the row
    // colour and the marked row's; value as for rowColor.
    std::function<QColor(const QString &field, const std::function<QVariant(const QString &field)> &value)> cellColor;
    // Whether one cell of a field is drawn in bold type; value as for rowColor.
    std::function<bool(const QString &field, const std::function<QVariant(const QString &field)> &value)> cellBold;
    // A cell editor opened (true) or closed (false).
    std::function<void(bool open)> onEditorState;
    // Rows appended by Enter or the default insert get these values.
    std::function<void(Table &)> newRow;
    // Where Enter moves from a column of a row (model columns); -1 = the
    // next visible one, -2 = nowhere (the cell stays current). The first
    // visible column means the next row.
    std::function<int(uint32_t recno, int column)> nextColumn;
    // Display text of a cell from its row (no value: the column's own).
    std::function<std::optional<QString>(const QString &field,
                                         const std::function<QVariant(const QString &field)> &value)>
        cellText;
    // The column a line starts on after Enter has finished the one before
    // (-1 or no hook: the first visible column).
    std::function<int()> startColumn;
    // A column the grid passes through on the way to the start column, so
    // that it is brought into view first (-1 or no hook: none).
    std::function<int()> startLead;
    // The whole current row is drawn in this colour while the grid has the
    // focus (invalid: only the current cell, in the highlight colour).
    QColor currentRowColor;
    // The current row's colour from its values (invalid: currentRowColor).
    std::function<QColor(const std::function<QVariant(const QString &field)> &value)> currentRowColorOf;
    // Only the focused cell drawn in this colour while the grid has the
    // focus, before any row colour (invalid: none).
    QColor currentCellColor;
    // Rows at odd positions (counted from 0) drawn in this colour where no
    // other colour applies (invalid: none).
    QColor oddRowColor;
    // Enter past the last row appends one (off: it stays on the row).
    bool appendRows = true;
    // Enter at rest opens the current cell's editor and, in the editor,
    // stores the cell and stays on it (off: Enter moves on).
    bool enterOpensEditor = false;
    // Leaving the grid for another control drops an unfinished edit (off:
    // the cell is stored).
    bool leaveCancels = false;
    // Tab and Shift+Tab walk the shown cells, row after row, past the last
    // one out of the grid (off: Tab leaves the grid).
    void setTabWalksCells(bool on);
    // Insert alone appends a blank row (needs appendRows).
    bool insertAppends = false;
    // Drawn in the free room under the rows (e.g. how to add one).
    QString hint;
    // The index order the rows are shown in (0: natural).
    int order = 0;

    // Enter's move, as the grid makes it after a cell is stored.
    void advance();
    // A blank row after the last one, current on its first column.
    void appendRow();
    // The row made current on its start column (through startLead).
    void goToLineStart(int row);
    // Runs the check of the current cell on an empty text (a key cell's
    // lookup) and stores what it gives; false when it refused.
    bool checkEmptyCell();

    // Keys reaching the grid or its editor are held while a hold is on (see
    // above); the last release hands them on.
    void holdKeys();
    void releaseKeys();
    bool holdingKeys() const { return m_holds > 0 || !m_heldKeys.empty(); }
    // A hold for a scope.
    class KeyHold
    {
    public:
        explicit KeyHold(WorkGrid &grid) : m_grid(grid) { m_grid.holdKeys(); }
        ~KeyHold() { m_grid.releaseKeys(); }
        KeyHold(const KeyHold &) = delete;
        KeyHold &operator=(const KeyHold &) = delete;

    private:
        WorkGrid &m_grid;
    };

    // Where Enter moves from a column of a row (model columns, -1 the next
    // visible one); the default asks nextColumn.
    virtual int enterColumn(uint32_t recno, int column);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atRest() const { return state() != EditingState; }
    // The row of the work copy the current index stands on (-1: a group row).
    int currentSourceRow() const;
    int lineStart() const;
    bool rowHighlighted(int row) const;
    bool cellHighlighted(int row, int column) const;
    bool write(uint32_t recno, const QString &field, const QString &text);
    void deliverHeldKeys();
    WorkGridModel *m_model;
    WorkGroupModel *m_group = nullptr;
    Table *m_table = nullptr;
    struct HeldKey
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    std::vector<HeldKey> m_heldKeys;
    int m_holds = 0;
    bool m_refused = false;               // the last check refused its value
    std::optional<QString> m_refusedText; // the text it left, when it changed it
    bool m_tabCells = false;
    const QEvent *m_delivered = nullptr;
    const QEvent *m_enter = nullptr; // the Enter that holds the keys after it
    int m_enterKey = 0;
};

} // namespace vorn::ui
