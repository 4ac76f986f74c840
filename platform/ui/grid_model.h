#pragma once
// Column descriptors and the three data models of DataGrid: a live table in
// index order (browse_model.h), a loaded row set editable in place, and a
// grouped tree with group and footer summaries.

#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::ui {

// Average: the mean of the rows (none without rows). Computed: the
// column's summaryFromSums over the other columns' sums of the same rows
// (a ratio of two footers, per group and overall).
enum class Summary { None, Sum, Count, Average, Computed };

class GridModel;

// The values of one data row, by model column or by name/field, for the
// hooks that compute a cell from the rest of its row.
class GridRow
{
public:
    using Getter = QVariant (*)(const void *context, int column);
    GridRow(const GridModel &model, const std::vector<QVariant> &values);
    GridRow(const GridModel &model, const void *context, Getter get);
    QVariant value(int column) const; // invalid outside the columns
    QVariant value(const QString &nameOrField) const;

private:
    const GridModel &m_model;
    const void *m_context;
    Getter m_get;
};

struct GridColumn
{
    QString name;  // component name, as "DBG_LISRAG_SOC"
    QString field; // field shown
    QString caption;
    int width = 100;
    bool widthSaved = false; // the width is the user's saved one: no fitting widens it
    bool visible = true;
    bool canHide = true;
    int tag = 0;         // role in lookup lists (seek, search ...)
    QString seekKey;     // "02+UPPER(\"°\")"
    QString sourceTable; // table the value comes from, when not the grid's own
    int band = 0;
    int bandRow = 0; // the band's line it sits on: 0 first, 1 second (under the first's columns), ...
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color; // cell background; invalid = default
    std::optional<QFont> font;
    QColor fontColor;
    bool readOnly = false;
    bool upperCase = false;
    int maxLength = 0; // 0 = none
    QString inputMask; // of the cell editor (QLineEdit::setInputMask); empty = none
    char type = 'C';   // field type C N D L M
    int fieldWidth = 0;
    int decimals = 0;
    bool checkColumn = false;                         // shown as a tick
    QString valueChecked{};                           // text of the ticked value ("S"); empty: true or 1
    bool canGroup = true;                             // may be dragged to the group panel
    std::function<QString(const QVariant &)> getText; // display text
    // Display text, background and text colour from the whole row (ahead of
    // getText, color and fontColor; an invalid colour falls back to them).
    std::function<QString(const GridRow &row)> rowText;
    std::function<QColor(const GridRow &row)> rowColor;
    std::function<QColor(const GridRow &row)> rowFontColor;
    // A marked cell's background from the whole row, ahead of rowColor; it
    // stays on the focused row too (MarkColorRole).
    std::function<QColor(const GridRow &row)> markColor;
    // Text of a group row of this column, from the group's value and its
    // first data row (default "Caption : value").
    std::function<QString(const QVariant &key, const GridRow &firstRow)> groupRowText;
    Summary groupSummary = Summary::None;
    QString summaryField{}; // the summaries are of this field's column (default its own)
    Summary footerSummary = Summary::None;
    std::function<QString(double)> summaryText; // display of a summary value
    std::function<QString(double)> footerText;  // the footer's, when it differs from summaryText
    // Summary::Computed: the value from the sums of other columns (model
    // index) over the same rows; an invalid value shows blank.
    std::function<QVariant(const std::function<double(int column)> &sum)> summaryFromSums;
    // The same from the sums of the columns named (name or field), in that
    // order; used when summaryFromSums is not set.
    QStringList summaryFields;
    std::function<QVariant(const std::vector<double> &sums)> summaryFromFieldSums;
    // Look of the footer cell and of the group rows (invalid colour: the
    // default face). groupColor of a column the rows are grouped by paints
    // the whole rows (and footers) of its groups; of another column, its
    // cell on every group row, ahead of the row's colour.
    QColor footerColor, groupColor;
    // Background of the column's heading (invalid: the header's own).
    QColor headerColor;
    bool footerBold = false, groupBold = false;
    // Background of the footer cell and of the group-row summary from the
    // summary's value (a ratio by its sign); invalid: the colours above.
    std::function<QColor(const QVariant &summary)> summaryColor;
    // Group levels (bit k: the groups nested k deep, 0 the outermost) whose
    // rows show the group summary; the footer is not affected.
    unsigned summaryLevels = ~0u;
    std::optional<Qt::Alignment> headerAlignment; // heading; default the cells'
    // Pick-list cell: the value is chosen among these texts (keyboard or
    // mouse); the chosen text is what the cell's check receives.
    QStringList pickItems;
    int pickRows = 0; // rows the open pick list shows (0: 12)
    // Button column: the cell's editor carries a button that runs this.
    std::function<void()> onButton;
    // With onButton: the editor only shows the text; the button changes it.
    bool buttonOnly = false;
    // With onButton: the button also stands painted in every cell of the
    // column; a click on it makes the cell current and runs onButton
    // without opening the editor.
    bool buttonShown = false;
    // Memo column: the cell is edited in the memo pop-up window (MemoPopup),
    // opened with the editor; OK or Ctrl+Enter stores the text, Esc drops it.
    bool memoPopup = false;
};

// Whether a check column's value is ticked: its text (a boolean reads
// "True" or "False") equals the column's checked value; null never is.
bool isChecked(const GridColumn &c, const QVariant &value);

struct GridBand
{
    QString caption;
    bool fixed = false;
    bool visible = true;
    QColor color{}; // the caption's background (invalid: the grid's band colour)
    Qt::Alignment alignment = Qt::AlignCenter;
};

// Role for the raw value behind a cell (display goes through getText).
inline constexpr int ValueRole = Qt::UserRole + 1;
inline constexpr int RecNoRole = Qt::UserRole + 2;
inline constexpr int GroupRowRole = Qt::UserRole + 3;    // true on group rows
inline constexpr int GroupFooterRole = Qt::UserRole + 4; // true on group footer rows
inline constexpr int MarkColorRole = Qt::UserRole + 5;   // a marked cell's colour (GridColumn::markColor)

QString defaultCellText(const GridColumn &c, const QVariant &v);

// Background of the group rows (and their footers) nested level deep, 0 the
// outermost, where the form gives them no colour (GridColumn::groupColor):
// one tint per level, repeating after the last.
QColor groupLevelColor(int level);

// Characters a text column's widest value is given at most: a longer
// description is read whole in its record.
inline constexpr int kWidestTextChars = 32;
// The widest value a field of type, width and decimals holds: a whole date,
// all the digits of a number with its decimals, a text of its whole width
// (at most kWidestTextChars, each as wide as a digit, as fields are sized;
// a memo that many);
// invalid for a type without one.
QVariant widestFieldValue(char type, int width, int decimals);

// Base of the grid's models: the columns they show.
class GridModel : public QAbstractItemModel
{
public:
    explicit GridModel(std::vector<GridColumn> columns, QObject *parent = nullptr);
    const std::vector<GridColumn> &columns() const { return m_columns; }
    std::vector<GridColumn> &columns() { return m_columns; }
    int columnIndex(const QString &nameOrField) const;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // Record number behind a row (0 when none).
    virtual uint32_t recNoAt(const QModelIndex &index) const;
    // Footer summary of a column over every row.
    virtual QVariant footerValue(int column) const;
    // The text a cell of the column shows for a row of these values (one
    // per column), through the column's hooks as a row of the model would.
    virtual QString rowDisplayText(int column, const std::vector<QVariant> &values) const;

protected:
    // row: the whole row, for the row hooks (null: none).
    QVariant cellData(int column, const QVariant &value, int role, const GridRow *row = nullptr) const;
    std::vector<GridColumn> m_columns;
};

// Base of the models of plain rows (no children): an index for each row
// and column, read-only cells.
class FlatGridModel : public GridModel
{
public:
    using GridModel::GridModel;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

// Rows kept by their owner and read in place: each cell made when asked.
class RowStore
{
public:
    virtual ~RowStore() = default;
    virtual int count() const = 0;
    virtual QVariant value(int row, int column) const = 0; // model column
    virtual double number(int row, int column) const { return value(row, column).toDouble(); }
    virtual uint32_t recno(int row) const = 0;
};

// A fully loaded row set (work table or SQL result), editable in place;
// or, with a store, the store's rows read in place (read-only, no copy).
class RowsetModel : public FlatGridModel
{
public:
    struct Row
    {
        uint32_t recno = 0;
        std::vector<QVariant> values;
    };
    explicit RowsetModel(std::vector<GridColumn> columns, QObject *parent = nullptr);

    void setRows(std::vector<Row> rows);
    void appendRow(Row row);
    // The rows of a store in place of the loaded ones (rows() empty); null
    // goes back to loaded rows (none).
    void setStore(std::shared_ptr<const RowStore> store);
    const RowStore *store() const { return m_store.get(); }
    const std::vector<Row> &rows() const { return m_rows; }
    const Row &row(int i) const { return m_rows.at(size_t(i)); }
    // Either backing: the rows, a cell by model column, a row's identity.
    int size() const;
    QVariant value(int row, int column) const;
    double number(int row, int column) const;
    uint32_t recnoOf(int row) const;

    // May this cell be edited now (line state rules).
    std::function<bool(int row, int column)> onEditing;
    // Checks a new value (may change it); false refuses it and the cell keeps
    // its value. The hook shows its own message.
    std::function<bool(int row, int column, QVariant &value)> onValidate;
    // Writes an accepted value through (the work table); false keeps the old value.
    std::function<bool(const Row &row, int column, const QVariant &value)> writeBack;
    std::function<void(int row, int column)> onEdited;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    uint32_t recNoAt(const QModelIndex &index) const override;
    QVariant footerValue(int column) const override;

private:
    std::vector<Row> m_rows;
    std::shared_ptr<const RowStore> m_store;
};

// Rows of a row set grouped (nested) by columns, with group summaries and
// the node text "Caption : value".
class GroupModel : public GridModel
{
public:
    GroupModel(const RowsetModel &source, std::vector<int> groupColumns, QObject *parent = nullptr);
    ~GroupModel() override;
    void regroup(std::vector<int> groupColumns);
    const std::vector<int> &groupColumns() const { return m_groupBy; }
    // Group footers: each group ends with a row of its summaries, which
    // then leave the group row.
    void setGroupFooters(bool on);
    bool groupFooters() const { return m_footers; }
    // Background of the whole footer rows (invalid: their group's).
    void setGroupFooterColor(const QColor &color) { m_footerColor = color; }
    // Edits of data rows go through to this model (the source itself, held
    // by the caller); none: read-only.
    void setEditableSource(RowsetModel *source) { m_editable = source; }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    uint32_t recNoAt(const QModelIndex &index) const override;
    QVariant footerValue(int column) const override;

    bool isGroup(const QModelIndex &index) const;
    bool isGroupFooter(const QModelIndex &index) const;
    QString groupText(const QModelIndex &index) const; // "Caption : value"
    // The same in two parts, the caption and its colon ("Zona :") and the
    // value (" NORD"); a column's own text (groupRowText) is all value.
    struct GroupTextParts
    {
        QString caption, value;
    };
    GroupTextParts groupTextParts(const QModelIndex &index) const;
    QVariant groupSummary(const QModelIndex &index, int column) const;
    // Nesting of a group row (0 the outermost), -1 on data rows.
    int groupLevel(const QModelIndex &index) const;
    // The source row behind a data row (-1 on group rows).
    int sourceRow(const QModelIndex &index) const;
    // The data row of a source row (invalid outside the rows).
    QModelIndex indexOfSourceRow(int row, int column) const;

private:
    struct Node;
    Node *node(const QModelIndex &index) const;
    void build();
    // Background of a cell of a group row or footer.
    QColor groupBackground(const QModelIndex &index) const;

    const RowsetModel &m_source;
    RowsetModel *m_editable = nullptr;
    std::vector<int> m_groupBy;
    bool m_footers = false;
    QColor m_footerColor;
    std::unique_ptr<Node> m_root;
    std::vector<Node *> m_leaves; // by source row
    std::vector<uint32_t> m_all;  // every source row
};

} // namespace vorn::ui
