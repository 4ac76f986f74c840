#pragma once
// DataGrid: the one grid of the program, over one of three models (live
// table, row set, grouped tree), with band headers, per-user layout files,
// "copy all rows" and an export view for workbooks.

#include "platform/ui/grid_model.h"

#include <QPointer>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

namespace vorn {
class IniFile;
}

namespace vorn::ui {

class BandHeader;
class GroupPanel;
class FooterRow;
class SeekBox;

// The grid as the user sees it, for the workbook export.
struct GridExport
{
    struct Column
    {
        QString name;
        QString caption;
        int width = 0;
        int band = 0;
        Qt::Alignment alignment;
        QColor color;
        QFont font;
        bool hyperlink = false;
    };
    struct Band
    {
        QString caption;
        int firstColumn = 0; // in the exported columns
        int columnCount = 0;
    };
    struct Row
    {
        enum Kind { Data, Group, Footer } kind = Data;
        int level = 0;     // nesting of group rows
        QString groupText; // "Caption : value"
        QStringList cells; // one per exported column (group rows: their summaries)
    };
    std::vector<Band> bands;
    std::vector<Column> columns;
    std::vector<Row> rows;
};

class DataGrid : public QTreeView
{
public:
    explicit DataGrid(QWidget *parent = nullptr, const QString &name = {});
    ~DataGrid() override;

    // The grid does not own the model unless it is parented to it.
    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model.data(); }

    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand> &bands() const { return m_bands; }
    // Bands whose columns sit on two or more lines (GridColumn::bandRow):
    // each record takes as many lines as its tallest band, the columns of a
    // further line share the width of the first line's, and a band's lines
    // share the record's height (a band of one line fills it).
    bool twoLineBands() const;
    int recordLines() const; // 1 without further lines
    int bandLines(int band) const;
    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    QAbstractItemDelegate *itemDelegateForIndex(const QModelIndex &index) const override;

    // Column state (logical index = model column).
    int columnByName(const QString &name) const;
    void setColumnVisible(int column, bool visible);
    bool columnVisible(int column) const;
    void moveColumn(int column, int visualPosition);
    std::vector<int> visibleColumnsInOrder() const;
    // Where a group row's text (bold, "Caption : value") is drawn across the
    // row, in viewport coordinates; empty on other rows.
    QRect groupTextRect(const QModelIndex &index) const;
    int focusedColumn() const; // model column of the current cell, -1 none

    // The field behind a column: type, width and decimals as the column
    // states them, else as its table has them; false when neither tells.
    virtual bool columnField(int column, char &type, int &width, int &decimals) const;
    // A line of the widest values the columns' fields hold (a pick-list
    // column its longest item), and the text a column's cell shows for it
    // (empty when the field is unknown).
    std::vector<QVariant> widestRow() const;
    QString widestText(int column) const;
    // The same for every column at once. A number the column's format
    // cannot show (its overflow stars) gives way to the widest one it can.
    QStringList widestTexts() const;
    // Pixels a cell of the column leaves to its text at a width (-1: the
    // column's present one), and the text's own.
    int cellTextRoom(int column, int width = -1) const;
    int cellTextWidth(int column, const QString &text) const;
    // Widens each column whose cell would not show that text whole (never
    // narrows one, nor one whose width the user saved): done when the grid
    // is first shown with its model, so the design's widths hold at least
    // their widest values.
    void fitColumnsToData();
    // Widens the column so that its caption and every data row show their
    // text whole, the rows at their depth in the tree, and, in the first
    // shown column, every group row its name when a summary stands right
    // after it; never narrows it, nor one whose width the user saved.
    void fitColumnToContents(int column);

    // Per-user layout file ([GRIGLIA] geometry of window, one section per
    // column). Errors while reading leave the design layout.
    bool saveLayout(const std::filesystem::path &ini, QWidget *window, QString *error = nullptr) const;
    void loadLayout(const std::filesystem::path &ini, QWidget *window);
    // The same over an ini held in memory, with the column keys prefixed
    // ("C_Width"): a list that shows several grids in turn keeps them all in
    // one file.
    void writeLayout(IniFile &ini, QWidget *window, const QString &keyPrefix = {}) const;
    void readLayout(const IniFile &ini, QWidget *window, const QString &keyPrefix = {});

    // Visible columns in grid order, one line per row, tab-separated, with
    // the captions first; put on the clipboard too.
    QString copyAllRows() const;
    GridExport exportSource() const;

    // Group panel above the headings (grouped-tree model): the user drags a
    // heading into it to group by that column, or a grouped column's box out
    // of it to ungroup. The hint shown while empty is the grid's own text
    // when it has one, else the program-wide one.
    void setGroupPanelVisible(bool on);
    bool groupPanelVisible() const;
    static void setGroupPanelHint(const QString &text);
    static QString groupPanelHint();
    void setOwnGroupPanelHint(const QString &text);
    QString shownGroupPanelHint() const;
    // Nested grouping by these columns; false (nothing changed) when the
    // model is not a grouped tree or a column cannot be grouped.
    bool groupBy(const std::vector<int> &columns);
    bool addGroupColumn(int column, int position = -1);
    bool removeGroupColumn(int column);
    std::vector<int> groupColumns() const;
    std::function<void()> onGroupingChanged;

    // Footer row under the rows: the model's footer summaries, column by
    // column as laid out (the same texts as the export's footer row).
    void setFooterVisible(bool on);
    bool footerVisible() const;
    QString footerText(int column) const;
    // Its background (the column's summary colour, else its footer colour).
    QColor footerColor(int column) const;
    // Layout passes made so far (each updateGeometries that did its work).
    int geometryPasses() const { return m_geometryPasses; }

    // Input box over the focused cell. On the live-table model, a letter,
    // digit or Space on a seek column (tag 1 or 2 with a seek key) opens it
    // in seek mode: the table is sought in that column's index order as the
    // user types (from the record the box opened on), Enter keeps the record
    // reached, Esc goes back to it. Search mode hands the text to
    // onInputSearch on Enter.
    enum class InputMode { Seek, Search };
    // A key that types into the box: a letter, digit or Space, alone or
    // with Shift (capitals); with Ctrl, Alt or Meta it is a command.
    static bool typingKey(const QKeyEvent *e);
    bool openInputBox(InputMode mode, const QString &text, int caret = -1);
    QLineEdit *inputBox() const;
    void setSeekAsYouType(bool on) { m_seekAsYouType = on; }
    QString seekFilter;     // condition a record sought must meet
    bool exactSeek = false; // a seek that finds no key beginning with the text stays
    std::function<void(int column, const QString &text)> onInputSearch;
    std::function<void(bool shown)> onInputBox; // status texts
    // The column chooser asks before it shows a column (false: the column
    // stays hidden and its check goes back off).
    std::function<bool(int column)> canShowColumn;

    // The record behind the grid is being edited (an open cell editor
    // counts too): the mouse wheel then does nothing (app_hooks.h).
    void setRecordEditing(bool on) { m_recordEditing = on; }
    bool recordEditing() const;

    // Look of the current row: the focused cell and the row's other cells
    // painted in their own colours (invalid: the selection colour as usual);
    // the headings' colour (invalid: the style's).
    void setCurrentRowColors(const QColor &cell, const QColor &row);
    QColor currentCellColor() const { return m_currentCell; }
    QColor currentRowColor() const { return m_currentRow; }
    void setHeaderColor(const QColor &color);
    QColor headerColor() const { return m_headerColor; }
    // Look of the band captions: background and text colour (invalid: the
    // headings'), bold or normal text.
    void setBandStyle(const QColor &background, const QColor &text, bool bold);
    QColor bandColor() const { return m_bandColor; }
    QColor bandTextColor() const { return m_bandText; }
    bool bandBold() const { return m_bandBold; }
    // The font the band captions are painted in (the headings', bold or not).
    QFont bandFont() const;
    // The row of column headings under the bands (off: only the band row,
    // or no header at all without bands).
    void setColumnHeadersShown(bool shown);
    bool columnHeadersShown() const { return m_columnHeaders; }
    // The last shown column takes the width the others leave, so that the
    // columns fill the grid (off: each keeps its own width).
    void setLastColumnFills(bool on);
    // The headings at least this many text lines high (0: as their captions).
    void setMinimumHeaderLines(int lines);
    int minimumHeaderLines() const { return m_headerLines; }

    // Hooks.
    std::function<void(uint32_t recno)> onRecordChanged; // the current row moved
    std::function<bool(QChar &key)> onEditorKey;         // key typed in a cell editor; false refuses
    std::function<void(int band)> onBandClick;
    std::function<bool(QKeyEvent *)> onKeyDown; // true = consumed

    // The open cell editor's text and caret (for key filters).
    QString editorText() const;
    int editorCaret() const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;
    void doItemsLayout() override;
    void updateGeometries() override;
    void showEvent(QShowEvent *e) override;
    // fitColumnsToData now if shown, else when first shown.
    void fitColumnsWhenShown();
    void scrollContentsBy(int dx, int dy) override;
    // On two-line bands Up and Down go through a record's two lines.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // Group rows name their group across the row, whichever columns show.
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    friend class BandHeader;
    friend class GroupPanel;
    friend class SeekBox;
    friend class FooterRow;
    void applyColumns();
    // Bands on several lines: a column of a further line has no heading
    // section of its own.
    bool secondLine(int column) const;
    void showSection(int column, bool visible);
    // Left and right edge, in the viewport, of a band's first-line columns
    // and of a column's cell (a second-line
    // column: its share of its band's first-line columns); empty when none.
    std::pair<int, int> bandSpan(int band) const;
    std::pair<int, int> cellSpan(int column) const;
    // The cell of a column in a record drawn at this height from this top.
    QRect cellRect(int column, int top, int height) const;
    void drawTwoLineRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The tree's branches in the first shown column of a grouped grid.
    void placeGroupBranches();
    void fitColumn(int column, const QString &text);
    void fitCaption(int column);
    void fillLastColumn();
    bool seekColumn(int column) const;
    void runSeek(const QString &text);
    void closeInputBox(bool accept, bool revert = true);
    QString footerCellText(int column) const;
    void keepCurrentRecord();
    BandHeader *m_bandHeader;
    GroupPanel *m_groupPanel;
    FooterRow *m_footer;
    SeekBox *m_seekBox = nullptr;
    QPointer<GridModel> m_model; // a model freed before the grid leaves it none
    std::vector<GridBand> m_bands;
    QColor m_currentCell, m_currentRow, m_headerColor, m_bandColor, m_bandText;
    bool m_bandBold = false;
    bool m_columnHeaders = true;
    bool m_lastFills = false;
    int m_headerLines = 0;
    bool m_seekAsYouType = true;
    bool m_recordEditing = false;
    bool m_inGeometry = false;
    int m_geometryPasses = 0;
    QString m_ownGroupHint;
    bool m_columnsFitted = false; // fitColumnsToData ran on this model
    // Live table: the current row's record, and the view before the model
    // renumbered its rows, so the current row follows the record.
    uint32_t m_currentRec = 0;
    int m_resetRow = -1;
    int m_resetColumn = 0;
    int m_resetScroll = 0;
    QMetaObject::Connection m_beforeReset, m_afterReset;
    QAbstractItemDelegate *m_twoLines; // the cells' own delegate at twice its height
};

} // namespace vorn::ui
