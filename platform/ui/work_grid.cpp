/*
 * Shows a table's records as an editable grid and writes each accepted cell straight back to the
 * table. reload() copies the records into the model, which asks the grid's callbacks for texts,
 * colours, permission to edit and validation. An accepted edit is written by record number and a
 * reload follows; closeEditor() then either reopens a refused cell or moves on. An optional group
 * model sits over the same rows, and viewIndex() and currentSourceRow() translate between the two.
 * Keys typed during these deferred steps are held under a count and replayed in order.
 */
#include "platform/ui/work_grid.h"

#include "platform/table/codepage.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace vorn::ui {

namespace {

// A date set on a cell by the program reads as the typed form would.
QString dateCellText(const QDate &d)
{
    // The blank form has the same ten characters as "dd.MM.yyyy", with the dots in place.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

} // namespace

// The rows of the work copy with their look decided by callbacks. setColumns() fills the callbacks
// in on each new model; each one is handed a function that reads any field of the same row by
// name.
class WorkGridModel : public RowsetModel
{
public:
    using RowsetModel::RowsetModel;
    QString mark;
    std::function<QColor()> markColor;
    std::function<QColor(const std::function<QVariant(const QString &)> &)> rowColor;
    std::function<QColor(const QString &, const std::function<QVariant(const QString &)> &)> cellColor;
    std::function<bool(const QString &, const std::function<QVariant(const QString &)> &)> cellBold;
    std::function<QColor(int row)> currentRow; // invalid: not highlighted
    std::function<std::optional<QString>(const QString &, const std::function<QVariant(const QString &)> &)> cellText;
    std::function<QColor(int row, int column)> currentCell;
    std::function<QColor()> oddRow;
    // Columns over a date field: the rows keep the typed text, the value
    // read by an export or a seek is the date itself.
    std::vector<bool> dateColumns;
    QString rowDisplayText(int column, const std::vector<QVariant> &values) const override
    {
        // The values come from the caller instead of a model row and may be fewer than the
        // columns, hence the bounds checks here and in the lookup.
        if (cellText && column >= 0 && size_t(column) < values.size()) {
            const std::optional<QString> t = cellText(columns()[size_t(column)].field, [&](const QString &field) {
                const int k = columnIndex(field);
                return k >= 0 && size_t(k) < values.size() ? values[size_t(k)] : QVariant();
            });
            if (t)
                return *t;
        }
        return RowsetModel::rowDisplayText(column, values);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && role == ValueRole && size_t(index.column()) < dateColumns.size() &&
            dateColumns[size_t(index.column())]) {
            // The row holds dates as text such as "31.12.2024"; a blank date does not parse and
            // comes out as an invalid QDate. A value that is not text passes unchanged.
            const QVariant v = RowsetModel::data(index, ValueRole);
            return v.typeId() == QMetaType::QString
                       ? QVariant(QDate::fromString(v.toString(), QStringLiteral("dd.MM.yyyy")))
                       : v;
        }
        // What an editor opens on: a zero opens empty so that typing needs no deletion, 12.5 with
        // two decimals opens as "12,50", and text loses its surrounding blanks.
        if (index.isValid() && role == Qt::EditRole) {
            const QVariant v = RowsetModel::data(index, ValueRole);
            if (v.typeId() == QMetaType::Double) {
                const double d = v.toDouble();
                if (d == 0)
                    return QString();
                return QString::number(d, 'f', columns()[size_t(index.column())].decimals)
                    .replace(QLatin1Char('.'), QLatin1Char(','));
            }
            return v.toString().trimmed();
        }
        if (index.isValid() && role == Qt::DisplayRole && cellText) {
            const Row &r = this->row(index.row());
            const std::optional<QString> t =
                cellText(columns()[size_t(index.column())].field, [&](const QString &field) {
                    const int k = columnIndex(field);
                    // A field that is not among the columns reads as an empty QVariant, so a
                    // callback may ask for any name.
                    return k >= 0 ? r.values[size_t(k)] : QVariant();
                });
            if (t)
                return *t;
        }
        if (index.isValid() && role == Qt::FontRole && cellBold) {
            const Row &r = this->row(index.row());
            if (cellBold(columns()[size_t(index.column())].field, [&](const QString &field) {
                    const int k = columnIndex(field);
                    return k >= 0 ? r.values[size_t(k)] : QVariant();
                })) {
                // Bold is added to the font the base model gives, so its other attributes survive.
                QVariant base = RowsetModel::data(index, role);
                QFont f = base.isValid() ? base.value<QFont>() : QFont();
                f.setBold(true);
                return f;
            }
        }
        // Backgrounds are tried from the most specific to the most general: current cell, current
        // row, cellColor, mark, rowColor, odd row, base model. An invalid colour from a callback
        // passes the choice on to the next step, so reordering these blocks changes which colour
        // wins.
        if (index.isValid() && role == Qt::BackgroundRole && currentCell) {
            if (const QColor c = currentCell(index.row(), index.column()); c.isValid())
                return QBrush(c);
        }
        if (index.isValid() && role == Qt::BackgroundRole && currentRow) {
            if (const QColor c = currentRow(index.row()); c.isValid())
                return QBrush(c);
        }
        if (index.isValid() && role == Qt::BackgroundRole && cellColor) {
            const Row &r = this->row(index.row());
            const QColor c = cellColor(columns()[size_t(index.column())].field, [&](const QString &field) {
                const int k = columnIndex(field);
                return k >= 0 ? r.values[size_t(k)] : QVariant();
            });
            if (c.isValid())
                return QBrush(c);
        }
        // A marked row ends the search here, so rowColor and the striping do not reach it. The
        // model made by the constructor has no mark name, so markColor is not called before
        // setColumns() has set it.
        if (index.isValid() && role == Qt::BackgroundRole && marked(index.row()))
            return QBrush(markColor());
        if (index.isValid() && role == Qt::BackgroundRole && rowColor) {
            const Row &r = this->row(index.row());
            const QColor c = rowColor([&](const QString &field) {
                const int k = columnIndex(field);
                return k >= 0 ? r.values[size_t(k)] : QVariant();
            });
            if (c.isValid())
                return QBrush(c);
        }
        // Rows count from 0, so the second, fourth and so on are striped.
        if (index.isValid() && role == Qt::BackgroundRole && oddRow && index.row() % 2 == 1) {
            if (const QColor c = oddRow(); c.isValid())
                return QBrush(c);
        }
        return RowsetModel::data(index, role);
    }
    // A value reaches the work copy only where the cell may be edited now.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!(flags(index) & Qt::ItemIsEditable))
            return false;
        return RowsetModel::setData(index, value, role);
    }
    // A row is marked when its mark field is exactly 1. With no mark name, or no such column, no
    // row is marked.
    bool marked(int row) const
    {
        const int c = mark.isEmpty() ? -1 : columnIndex(mark);
        return c >= 0 && this->row(row).values[size_t(c)].toDouble() == 1;
    }
};

// The work copy's rows grouped: a data row reads as the work copy's model
// shows it; a group row's text stands in the first visible column.
class WorkGroupModel : public GroupModel
{
public:
    // Keeps a reference to the rows' model, not a copy, so this model must be deleted before the
    // one it reads.
    WorkGroupModel(const WorkGridModel &rows, std::vector<int> columns, QObject *parent)
        : GroupModel(rows, std::move(columns), parent), m_rows(rows)
    {
    }
    int textColumn = 0;
    QColor color;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // sourceRow() is negative for a group row. A data row is answered by the rows' model under
        // its own row number, so texts, fonts and colours match the ungrouped grid.
        if (const int r = sourceRow(index); r >= 0)
            return m_rows.data(m_rows.index(r, index.column()), role);
        // The group's text is drawn over the row (drawRow), not in a cell.
        if (role == Qt::DisplayRole && index.column() == 0 && isGroup(index))
            return {};
        if (role == Qt::BackgroundRole && color.isValid())
            return QBrush(color);
        return GroupModel::data(index, role);
    }

private:
    const WorkGridModel &m_rows;
};

WorkGrid::WorkGrid(QWidget *parent, const QString &name) : DataGrid(parent, name)
{
    // A model without columns stands in until setColumns(), so the methods can use m_model without
    // a null test.
    m_model = new WorkGridModel({}, this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setSeekAsYouType(false);
}

WorkGrid::~WorkGrid() = default;

// Builds a new model, binds it to the grid's callbacks and drops any grouping. The lambdas read
// the grid's public members at each call, so those may be set or changed afterwards.
void WorkGrid::setColumns(std::vector<GridColumn> columns)
{
    // The mark column is always there (hidden unless shown).
    bool hasMark = markField.isEmpty();
    for (const GridColumn &c : columns)
        hasMark = hasMark || c.field.compare(markField, Qt::CaseInsensitive) == 0;
    if (!hasMark) {
        GridColumn c;
        c.name = objectName() + markField;
        c.field = markField;
        c.type = 'N';
        // Hidden and read-only, yet loaded by reload() like the other columns, which is where
        // marked() finds its value.
        c.visible = false;
        c.readOnly = true;
        columns.push_back(c);
    }
    auto *m = new WorkGridModel(std::move(columns), this);
    m->mark = markField;
    m->markColor = [this] { return markedRowColor; };
    m->oddRow = [this] { return oddRowColor; };
    m->rowColor = [this](const std::function<QVariant(const QString &)> &value) {
        return rowColor ? rowColor(value) : QColor();
    };
    m->cellColor = [this](const QString &field, const std::function<QVariant(const QString &)> &value) {
        return cellColor ? cellColor(field, value) : QColor();
    };
    m->cellBold = [this](const QString &field, const std::function<QVariant(const QString &)> &value) {
        return cellBold && cellBold(field, value);
    };
    m->cellText = [this](const QString &field, const std::function<QVariant(const QString &)> &value) {
        return cellText ? cellText(field, value) : std::optional<QString>();
    };
    // An invalid colour means no highlight. For the highlighted row currentRowColorOf has the
    // first say, and currentRowColor stands in when it gives nothing valid.
    m->currentRow = [this, m](int row) {
        if (!rowHighlighted(row))
            return QColor();
        if (currentRowColorOf) {
            const QColor c = currentRowColorOf([m, row](const QString &field) {
                const int k = m->columnIndex(field);
                return k >= 0 ? m->row(row).values[size_t(k)] : QVariant();
            });
            if (c.isValid())
                return c;
        }
        return currentRowColor;
    };
    m->currentCell = [this](int row, int column) { return cellHighlighted(row, column) ? currentCellColor : QColor(); };
    // A marked row cannot be edited whatever canEdit says; without canEdit every cell of the other
    // rows passes.
    m->onEditing = [this, m](int row, int column) {
        if (m->marked(row))
            return false;
        const QString &f = m->columns()[size_t(column)].field;
        return !canEdit || canEdit(m->row(row).recno, f);
    };
    m->onValidate = [this, m](int row, int column, QVariant &v) {
        // The check always reads the program's date text, never ISO.
        QString t = v.typeId() == QMetaType::QDate ? dateCellText(v.toDate()) : v.toString();
        const QString given = t;
        bool ok = true;
        if (validate) {
            // Keys typed while the check runs wait until it has ended, as the check may itself run
            // an event loop, for instance for a message.
            const KeyHold hold(*this);
            ok = validate(m->row(row).recno, m->columns()[size_t(column)].field, t);
        }
        // closeEditor() reads these two to decide whether to reopen the cell, and on which text.
        // The text is kept only when the refusing check changed it; otherwise what the user typed
        // comes back.
        m_refused = !ok;
        m_refusedText.reset();
        if (!ok && t != given)
            m_refusedText = t;
        if (!ok)
            return false;
        // The check may also rewrite a value it accepts, so its text is stored and not the one
        // typed.
        v = t;
        return true;
    };
    m->writeBack = [this, m](const RowsetModel::Row &row, int column, const QVariant &v) {
        return write(row.recno, m->columns()[size_t(column)].field, v.toString());
    };
    // reload() replaces the model's rows, so it waits for the event loop instead of running inside
    // the model's own call.
    m->onEdited = [this](int, int) { QTimer::singleShot(0, this, [this] { reload(); }); };
    WorkGridModel *old = m_model;
    // m_group and m_model already hold their new values when the view switches, so a handler that
    // runs during setGridModel() does not reach the old models. The group goes before the rows it
    // refers to.
    WorkGroupModel *group = std::exchange(m_group, nullptr);
    m_model = m;
    setGridModel(m);
    delete group;
    delete old;
    reload();
}

// Attaching the same table again rereads it without fitting the columns anew. A null table empties
// the grid.
void WorkGrid::attachTable(Table *table)
{
    // A new work copy tells the fields' widths the columns may lack.
    const bool fresh = table && table != m_table;
    m_table = table;
    reload();
    if (fresh)
        fitColumnsWhenShown();
}

bool WorkGrid::columnField(int column, char &type, int &width, int &decimals) const
{
    if (DataGrid::columnField(column, type, width, decimals))
        return true;
    if (!m_table || column < 0 || column >= m_model->columnCount())
        return false;
    // The base class knows no type for this column, so the table's own layout answers. A field
    // number of 0 or less means the table has no such field.
    const int n = m_table->FieldNum(m_model->columns()[size_t(column)].field.toStdString());
    if (n <= 0)
        return false;
    type = m_table->FieldType(n);
    width = m_table->FieldWidth(n);
    decimals = m_table->FieldDecimals(n);
    return true;
}

// Counts the records loaded, without group rows.
int WorkGrid::rowCount() const
{
    return m_model->rowCount();
}

uint32_t WorkGrid::currentRecNo() const
{
    return gridModel() ? gridModel()->recNoAt(currentIndex()) : 0;
}

// Takes a row of the work copy's model, grouped or not; a row out of range leaves the current cell
// alone.
void WorkGrid::goToRow(int row, int column)
{
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(viewIndex(row, column));
}

QModelIndex WorkGrid::viewIndex(int row, int column) const
{
    return m_group ? m_group->indexOfSourceRow(row, column) : m_model->index(row, column);
}

// The inverse of viewIndex(): the row in the work copy's model, or a negative number with no
// current cell or on a group row.
int WorkGrid::currentSourceRow() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return -1;
    return m_group ? m_group->sourceRow(i) : i.row();
}

// Groups the rows by the given columns, or shows them flat for an empty list. The record and
// column the user was on are kept.
void WorkGrid::setGrouping(std::vector<int> columns)
{
    const uint32_t keep = currentRecNo();
    const int column = std::max(0, currentIndex().column());
    // The old group model is detached but not yet deleted: the view still shows it, and
    // keepColumns() reads visibility and widths from it. It can go only after another model has
    // been set.
    WorkGroupModel *old = std::exchange(m_group, nullptr);
    // The columns keep what the user sees: shown, hidden, widths.
    auto keepColumns = [this](GridModel &to) {
        const GridModel *from = gridModel();
        if (!from || from == &to)
            return;
        for (size_t i = 0; i < to.columns().size() && i < from->columns().size(); ++i) {
            to.columns()[i].visible = from->columns()[i].visible;
            // A hidden section measures 0, which must not replace the width stored for it.
            if (from->columns()[i].visible && header()->sectionSize(int(i)) > 0)
                to.columns()[i].width = header()->sectionSize(int(i));
        }
    };
    // The rows' model takes the settings first, because both the flat view and a new group model
    // start from it.
    keepColumns(*m_model);
    if (!columns.empty()) {
        m_group = new WorkGroupModel(*m_model, std::move(columns), this);
        const std::vector<int> cols = visibleColumnsInOrder();
        m_group->textColumn = cols.empty() ? 0 : cols.front();
        m_group->color = groupRowColor;
        m_group->setGroupFooters(groupFooters);
        setGridModel(m_group);
        setTreePosition(m_group->textColumn);
        expandAll();
    } else {
        setGridModel(m_model);
        setTreePosition(0);
    }
    delete old;
    // Group rows shift positions in the view, so the record is found again by its number. If it is
    // gone, the first row becomes current.
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->row(i).recno == keep) {
            setCurrentIndex(viewIndex(i, column));
            return;
        }
    if (m_model->rowCount() > 0)
        setCurrentIndex(viewIndex(0, column));
}

// Reads the whole table again into the model and returns to the same record and column. Without an
// open table the grid becomes empty. The table is read to its end, so a caller that needs its
// current record must take the number first.
void WorkGrid::reload()
{
    const uint32_t keep = currentRecNo();
    const int column = std::max(0, currentIndex().column());
    std::vector<RowsetModel::Row> rows;
    if (m_table && m_table->IsOpen()) {
        try {
            m_table->Commit();
            // The order in force is remembered and set again after the reading. With tableOrder
            // the rows come in that order; otherwise in the grid's own.
            const int order = m_table->IndexOrd();
            if (!tableOrder)
                m_table->SetOrder(this->order);
            const SkipRun run(*m_table);
            m_table->GoTop();
            // Each column's field and type once: the table's layout holds
            // for the whole reading (type 0: not a field of the table).
            std::vector<std::pair<std::string, char>> fields;
            fields.reserve(m_model->columns().size());
            for (const GridColumn &c : m_model->columns()) {
                std::string f = toOem(c.field);
                const int n = m_table->FieldNum(f);
                fields.emplace_back(std::move(f), n > 0 ? m_table->FieldType(n) : '\0');
            }
            m_model->dateColumns.clear();
            // One flag for each column, in the same positions, which data() uses to turn the
            // stored text into a date.
            for (const auto &f : fields)
                m_model->dateColumns.push_back(f.second == 'D');
            while (!m_table->Eof()) {
                RowsetModel::Row r;
                r.recno = m_table->RecNo();
                r.values.reserve(fields.size());
                for (const auto &[f, type] : fields) {
                    if (type == '\0') {
                        // A column that is no field of the table still gets an empty value, so
                        // that values and columns keep the same positions.
                        r.values.emplace_back();
                        continue;
                    }
                    switch (type) {
                    case 'N':
                        r.values.emplace_back(m_table->GetDouble(f));
                        break;
                    case 'D':
                        // Dates are kept as text, so that a blank or half-typed form can be shown
                        // as it is.
                        r.values.emplace_back(m_table->GetDateString(f));
                        break;
                    case 'L':
                        r.values.emplace_back(m_table->GetLogical(f));
                        break;
                    default:
                        r.values.emplace_back(m_table->GetTrimString(f));
                        break;
                    }
                }
                rows.push_back(std::move(r));
                m_table->Skip(1);
            }
            m_table->SetOrder(order);
        } catch (const TableError &) {
            // A work copy is ours alone; a failure leaves the rows read so far.
        }
    }
    m_model->setRows(std::move(rows));
    if (m_group) {
        // The groups hold row numbers of the old rows, so they are rebuilt before viewIndex() is
        // used below.
        m_group->regroup(m_group->groupColumns());
        expandAll();
    }
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->row(i).recno == keep) {
            setCurrentIndex(viewIndex(i, column));
            return;
        }
    // If the record is gone, the last row becomes current, for instance after deleting the one the
    // cursor was on.
    if (m_model->rowCount() > 0)
        setCurrentIndex(viewIndex(m_model->rowCount() - 1, column));
}

// Stores one cell's text by the field's type and commits. Returns false for no table, record 0, an
// unknown field or a table error. The table is left on the record written.
bool WorkGrid::write(uint32_t recno, const QString &field, const QString &text)
{
    if (!m_table || recno == 0)
        return false;
    try {
        const std::string f = toOem(field);
        const int n = m_table->FieldNum(f);
        if (n <= 0)
            return false;
        m_table->Go(recno);
        switch (m_table->FieldType(n)) {
        case 'N':
            // "12,5" is stored as 12.5; text that is not a number, or empty text, is stored as 0.
            m_table->Replace(f, R_DOUBLE, QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            break;
        case 'D':
            m_table->Replace(f, R_DATESTR, text);
            break;
        default:
            m_table->Replace(f, R_CHAR, text);
            break;
        }
        m_table->Commit();
        return true;
    } catch (const TableError &) {
        return false;
    }
}

void WorkGrid::appendRow()
{
    if (!m_table)
        return;
    try {
        m_table->AppendBlank();
        // The callback fills in the new record before it is committed and before the grid reads
        // it.
        if (newRow)
            newRow(*m_table);
        m_table->Commit();
        // Taken before the reload, which moves the table off the new record.
        const uint32_t r = m_table->RecNo();
        reload();
        for (int i = 0; i < m_model->rowCount(); ++i)
            if (m_model->row(i).recno == r)
                goToLineStart(i);
    } catch (const TableError &) {
        // The work copy is ours alone: no row is added.
    }
}

// Makes the first cell of a line current. If startLead names a column, that one becomes current
// first, so the handlers of a cell change run there before the final cell is reached.
void WorkGrid::goToLineStart(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int via = startLead ? startLead() : -1;
    if (via >= 0 && via < m_model->columnCount())
        setCurrentIndex(m_model->index(row, via));
    setCurrentIndex(m_model->index(row, lineStart()));
}

// The move that Enter makes. With visible columns 0, 2 and 3, column 2 goes on to 3, and column 3
// goes to the start of the next row, or to a new row after the last one if appendRows is set. A
// grouped grid does not move.
void WorkGrid::advance()
{
    if (m_group)
        return;
    const QModelIndex cur = currentIndex();
    std::vector<int> cols = visibleColumnsInOrder();
    if (cols.empty())
        return;
    if (!cur.isValid()) {
        if (m_model->rowCount() == 0)
            appendRow();
        return;
    }
    // nextColumn may answer with a column, with -2 to stay put, or with another negative number
    // for the next visible column.
    int next = enterColumn(m_model->row(cur.row()).recno, cur.column());
    if (next == -2)
        return;
    if (next < 0) {
        // The last visible column, or one not in the list, yields the first column, which is read
        // below as the end of the line.
        auto it = std::find(cols.begin(), cols.end(), cur.column());
        next = it != cols.end() && std::next(it) != cols.end() ? *std::next(it) : cols.front();
    }
    if (next != cols.front() && next < m_model->columnCount()) {
        setCurrentIndex(m_model->index(cur.row(), next));
        return;
    }
    if (cur.row() + 1 >= m_model->rowCount()) {
        if (appendRows)
            appendRow();
    } else
        goToLineStart(cur.row() + 1);
}

int WorkGrid::enterColumn(uint32_t recno, int column)
{
    return nextColumn ? nextColumn(recno, column) : -1;
}

// The column startColumn asks for if it exists, else the first visible one, else 0.
int WorkGrid::lineStart() const
{
    const int c = startColumn ? startColumn() : -1;
    if (c >= 0 && c < m_model->columnCount())
        return c;
    const std::vector<int> cols = visibleColumnsInOrder();
    return cols.empty() ? 0 : cols.front();
}

// Runs the check on an empty text and stores what the check leaves, so a check can fill the cell
// in. False when the cell is not editable, the check refuses or the write fails; after a refusal
// nothing is written.
bool WorkGrid::checkEmptyCell()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid() || !m_table || !(i.flags() & Qt::ItemIsEditable))
        return false;
    const QString field = m_model->columns()[size_t(i.column())].field;
    const uint32_t recno = m_model->row(i.row()).recno;
    QString text;
    if (validate) {
        const KeyHold hold(*this);
        if (!validate(recno, field, text))
            return false;
    }
    const bool ok = write(recno, field, text);
    reload();
    // The reload has replaced the rows; only the plain row and column numbers of the old index are
    // used here.
    goToRow(i.row(), i.column());
    return ok;
}

bool WorkGrid::cellHighlighted(int row, int column) const
{
    if (!currentCellColor.isValid() || currentSourceRow() != row || currentIndex().column() != column)
        return false;
    // The highlight shows while the focus is in the grid or in a widget inside it, such as a cell
    // editor. No focus widget at all means no highlight.
    const QWidget *f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

bool WorkGrid::rowHighlighted(int row) const
{
    if (!currentRowColor.isValid() || currentSourceRow() != row)
        return false;
    const QWidget *f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

void WorkGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    DataGrid::currentChanged(current, previous);
    // The highlight colours are computed when painting and the model signals no change, so the
    // whole view is repainted. The row colour alone needs this only when the row changes.
    if ((currentRowColor.isValid() && current.row() != previous.row()) || currentCellColor.isValid())
        viewport()->update();
}

void WorkGrid::focusInEvent(QFocusEvent *e)
{
    DataGrid::focusInEvent(e);
    // The highlight depends on the focus, so gaining it repaints the view; focusOutEvent() does
    // the same for losing it.
    if (currentRowColor.isValid() || currentCellColor.isValid())
        viewport()->update();
}

void WorkGrid::focusOutEvent(QFocusEvent *e)
{
    DataGrid::focusOutEvent(e);
    if (currentRowColor.isValid() || currentCellColor.isValid())
        viewport()->update();
}

// Reports an opened editor only on the change from rest to editing, so a call made while an editor
// is already open is not reported again.
bool WorkGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool wasAtRest = atRest();
    const bool opened = DataGrid::edit(index, trigger, event);
    if (opened && wasAtRest && !atRest() && onEditorState)
        onEditorState(true);
    return opened;
}

// Ends an edit in one of three ways. A refused value reopens its cell, an accepted one advances
// from it unless enterOpensEditor is set, and any other end, such as a cancel, just closes.
void WorkGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (onEditorState)
        onEditorState(false);
    if (hint == QAbstractItemDelegate::SubmitModelCache && std::exchange(m_refused, false)) {
        // A refused value keeps its cell: the editor opens again on what
        // was typed (or on what the check left of it), and nothing moves.
        const auto *line = qobject_cast<QLineEdit *>(editor);
        // Read before the base class closes the editor. The check's own text, if it left one,
        // comes before the text typed.
        const QString typed = std::exchange(m_refusedText, std::nullopt).value_or(line ? line->text() : QString());
        const bool retype = line != nullptr;
        const int row = currentIndex().row(), column = currentIndex().column();
        DataGrid::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Bridges the gap until the editor is open again. The count goes from 1 to 2 in the timer,
        // back to 1 at the release, and to 0 when the scope ends, so no key slips out in between.
        holdKeys();
        QTimer::singleShot(0, this, [this, row, column, typed, retype] {
            const KeyHold hold(*this);
            releaseKeys(); // the hold taken above; this scope's ends last
            const QModelIndex i = m_model->index(row, column);
            if (!i.isValid() || !(i.flags() & Qt::ItemIsEditable))
                return;
            setCurrentIndex(i);
            edit(i);
            // The text is put back only if both the closed editor and the new one are line edits;
            // another kind opens on the cell's stored value.
            if (auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget()); le && retype && isAncestorOf(le))
                le->setText(typed);
        });
        return;
    }
    // A refusal left from an edit that ended another way must not affect the next one.
    m_refused = false;
    DataGrid::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Keys typed before the move is made go to the cell it reaches.
        holdKeys();
        QTimer::singleShot(0, this, [this] {
            // Releases the hold when the scope ends, after advance() has reached the new cell, and
            // also when no move is made.
            struct Release
            {
                WorkGrid *grid;
                ~Release() { grid->releaseKeys(); }
            } release{this};
            if (!enterOpensEditor)
                advance();
        });
    }
}

// The filter sits on the application, so it sees keys before the cell editors do. Qt does not
// register the same filter twice, so showing the grid again does no harm.
void WorkGrid::showEvent(QShowEvent *e)
{
    DataGrid::showEvent(e);
    // Keys reach the grid's cells only while it is shown.
    qApp->installEventFilter(this);
}

void WorkGrid::hideEvent(QHideEvent *e)
{
    qApp->removeEventFilter(this);
    // Keys still waiting are dropped, so they are not replayed when the grid is shown again.
    m_heldKeys.clear();
    DataGrid::hideEvent(e);
}

// Holds nest: each call needs its own releaseKeys(), and the keys stay back until the last one.
void WorkGrid::holdKeys()
{
    ++m_holds;
}

void WorkGrid::releaseKeys()
{
    // A release without a hold is ignored. Delivery waits for the event loop, and
    // deliverHeldKeys() tests the count again because a new hold may have begun by then.
    if (m_holds > 0 && --m_holds == 0)
        QTimer::singleShot(0, this, [this] { deliverHeldKeys(); });
}

// Sees the events of the whole application while the grid is shown. It drops an edit when the
// focus leaves the grid, and queues keys while a hold is in force. Returning true keeps the event
// from its receiver.
bool WorkGrid::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusOut && leaveCancels && !atRest()) {
        // The cell's editor left for a control outside the grid: dropped
        // before its delegate stores it.
        auto *w = qobject_cast<QWidget *>(watched);
        const Qt::FocusReason perche = static_cast<QFocusEvent *>(event)->reason();
        QWidget *dove = QApplication::focusWidget();
        // Switching windows or opening a popup menu does not count as leaving, nor does focus
        // moving within the grid.
        if (w && w != this && isAncestorOf(w) && perche != Qt::ActiveWindowFocusReason &&
            perche != Qt::PopupFocusReason && (!dove || (dove != this && !isAncestorOf(dove)))) {
            // The editor is still handling its event here, so it is closed on the next pass of the
            // event loop.
            QTimer::singleShot(0, this, [this] { cancelEditor(); });
            return true;
        }
    }
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
        return DataGrid::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return DataGrid::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    switch (k->key()) {
    // Modifier and lock keys are not queued; each held key carries the modifiers it was typed
    // with.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return DataGrid::eventFilter(watched, event);
    default:
        break;
    }
    // The Enter that started the hold goes on to the grid when the editor
    // leaves it.
    const bool passing = event == m_delivered || (event == m_enter && k->key() == m_enterKey);
    // Presses and releases are both swallowed, but only presses are stored, as deliverHeldKeys()
    // makes a release for each.
    if (!passing && holdingKeys()) {
        if (t == QEvent::KeyPress)
            m_heldKeys.push_back({k->key(), k->modifiers(), k->text()});
        return true;
    }
    // Enter in a cell editor stores the cell only once the key is done: the
    // keys after it wait until then.
    if (t == QEvent::KeyPress && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w != this && !atRest() &&
        !m_enter) {
        holdKeys();
        // The same event can come through again for the grid itself after the editor. It is known
        // by its address together with its key.
        m_enter = event;
        m_enterKey = k->key();
        QTimer::singleShot(0, this, [this] {
            m_enter = nullptr;
            releaseKeys();
        });
    }
    return DataGrid::eventFilter(watched, event);
}

void WorkGrid::deliverHeldKeys()
{
    // One at a time: a key that starts another move (Enter) leaves the
    // rest held until that move is done too.
    while (m_holds == 0 && !m_heldKeys.empty()) {
        // Taken off the queue before it is sent, since handling it may add keys or empty the
        // queue.
        const HeldKey k = m_heldKeys.front();
        m_heldKeys.erase(m_heldKeys.begin());
        // To where the focus stands now (a key before may have moved it),
        // as long as it is still this window.
        QWidget *f = QApplication::focusWidget();
        QWidget *to = f && f->window() == window() ? f : this;
        // Only the key handed on passes the filter (a cell opened by it gets
        // the same event); keys typed meanwhile queue up behind.
        // A key may close the form and the grid with it.
        const QPointer<WorkGrid> self(this);
        QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, k.text);
        // Points to a local event, so it holds only while the event is being sent and is replaced
        // or cleared before the next round.
        m_delivered = &down;
        QApplication::sendEvent(to, &down);
        if (!self)
            return;
        QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        m_delivered = &up;
        // The focus is asked for again, because the press may have opened an editor or moved to
        // another widget.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : this, &up);
        if (!self)
            return;
        m_delivered = nullptr;
    }
}

// Draws the hint text below the rows of an ungrouped grid.
void WorkGrid::paintEvent(QPaintEvent *e)
{
    DataGrid::paintEvent(e);
    if (hint.isEmpty() || m_group)
        return;
    // Under the last row, where there is room for a line of text.
    const int n = m_model->rowCount();
    const std::vector<int> cols = visibleColumnsInOrder();
    // Without rows the hint starts at the top of the view.
    const int top = n > 0 && !cols.empty() ? visualRect(m_model->index(n - 1, cols.front())).bottom() + 1 : 0;
    const int h = fontMetrics().height() + 6;
    // No hint when the last row ends above the view or when too little height is left. With a font
    // 14 high, 20 are needed: the text and 3 on each side.
    if (top < 0 || top + h > viewport()->height())
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(QRect(6, top + 3, viewport()->width() - 12, h - 6), Qt::AlignLeft | Qt::AlignVCenter, hint);
}

// Two settings that belong together: Qt's makes the view handle Tab as a cursor move, and
// m_tabCells makes moveCursor() choose the cell.
void WorkGrid::setTabWalksCells(bool on)
{
    m_tabCells = on;
    setTabKeyNavigation(on);
}

// Tab and Shift+Tab follow the columns as the user sees them. With the order 2, 0, 1, Tab from
// column 1 goes to column 2 of the next row. Beyond the first or last cell the index is invalid,
// meaning there is no cell to go to. Other moves are left to the base class.
QModelIndex WorkGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    if (!m_tabCells || m_group || !cur.isValid() || (action != MoveNext && action != MovePrevious))
        return DataGrid::moveCursor(action, modifiers);
    const std::vector<int> cols = visibleColumnsInOrder();
    const auto at = std::find(cols.begin(), cols.end(), cur.column());
    if (cols.empty() || at == cols.end())
        return DataGrid::moveCursor(action, modifiers);
    if (action == MoveNext) {
        if (std::next(at) != cols.end())
            return cur.siblingAtColumn(*std::next(at));
        return cur.row() + 1 < m_model->rowCount() ? m_model->index(cur.row() + 1, cols.front()) : QModelIndex();
    }
    if (at != cols.begin())
        return cur.siblingAtColumn(*std::prev(at));
    return cur.row() > 0 ? m_model->index(cur.row() - 1, cols.back()) : QModelIndex();
}

// Closes the open editor without storing its text. Does nothing at rest.
void WorkGrid::cancelEditor()
{
    if (atRest())
        return;
    // The focus may already be outside the grid when this runs, so a visible line edit is accepted
    // as the editor even without it.
    for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()) ||
                               w->inherits("QLineEdit"))) {
            // The revert hint passes through closeEditor() above, which reports the end of the
            // edit and makes no move.
            closeEditor(w, QAbstractItemDelegate::RevertModelCache);
            break;
        }
    // If no editor widget was found, the view would stay in its editing state and later keys would
    // be taken as typed into a cell.
    if (!atRest())
        setState(NoState);
}

// onKeyDown sees each key first and may consume it. F10 and plain Insert are handled even while a
// cell is edited, then an open editor leaves the rest to the base class, and the keys after that
// apply at rest only.
void WorkGrid::keyPressEvent(QKeyEvent *e)
{
    if (onKeyDown && onKeyDown(e))
        return;
    // The keypad flag is removed so that Enter and Insert on the keypad count as plain keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if (key == Qt::Key_F10) {
        e->accept();
        return;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        // A new row after the last one, at rest only; none where its first
        // cell could not be typed (a document that may not change).
        if (insertAppends && appendRows && atRest() && m_table && !m_group) {
            // appendRow() reports no failure; a higher count afterwards tells that the row was
            // really added.
            const int before = m_model->rowCount();
            appendRow();
            const QModelIndex i = currentIndex();
            if (m_model->rowCount() > before && i.isValid() && !(i.flags() & Qt::ItemIsEditable)) {
                try {
                    m_table->Go(m_model->row(i.row()).recno);
                    m_table->Delete();
                    m_table->Commit();
                } catch (const TableError &) {
                    // The work copy is ours alone: the reload shows the rows
                    // as they stand.
                }
                reload();
            }
        }
        e->accept();
        return;
    }
    if (!atRest()) {
        DataGrid::keyPressEvent(e);
        return;
    }
    const bool empty = m_model->rowCount() == 0;
    // A grouped grid takes these keys without acting, so rows are neither added, marked nor
    // deleted there.
    if (m_group && (key == Qt::Key_Delete || key == Qt::Key_Insert)) {
        e->accept();
        return;
    }
    if (key == Qt::Key_Up && empty) {
        e->accept();
        return;
    }
    if (key == Qt::Key_Space && mods == Qt::NoModifier) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && (i.flags() & Qt::ItemIsEditable)) {
            // Space opens the editor and is consumed, so the cell's text is kept and no blank is
            // typed into it.
            edit(i);
            // The caret after the cell's text (in a masked editor after its
            // last character typed, not the blanks and literals).
            if (auto *le = qobject_cast<QLineEdit *>(indexWidget(i) ? indexWidget(i) : focusWidget())) {
                qsizetype fine = le->text().size();
                if (!le->inputMask().isEmpty()) {
                    const QString t = le->displayText();
                    fine = t.size();
                    // "12.03." followed by four blanks gives 5, so the caret stands after the 3.
                    while (fine > 0 && !t[fine - 1].isLetterOrNumber())
                        --fine;
                }
                le->setCursorPosition(int(fine));
            }
        }
        e->accept();
        return;
    }
    // With Num Lock on, the keypad's Insert key arrives as 0, so Ctrl with that key counts as
    // Ctrl+Insert.
    if ((key == Qt::Key_Insert || (key == Qt::Key_0 && (e->modifiers() & Qt::KeypadModifier))) &&
        mods == Qt::ControlModifier) {
        if (insertRow) {
            insertRow();
            // The inserted row is where the work copy stands now.
            const uint32_t r = m_table && m_table->IsOpen() && !m_table->Eof() ? m_table->RecNo() : 0;
            reload();
            // A number of 0 means the table stood on no record, so the position chosen by the
            // reload is kept.
            for (int i = 0; r > 0 && i < m_model->rowCount(); ++i)
                if (m_model->row(i).recno == r)
                    setCurrentIndex(m_model->index(i, std::max(0, currentIndex().column())));
        } else {
            appendRow();
        }
        e->accept();
        return;
    }
    if (key == Qt::Key_Delete) {
        const uint32_t r = currentRecNo();
        if (!empty && m_table && r > 0 && r <= m_table->RecCount()) {
            try {
                m_table->Go(r);
                // Ctrl+Delete deletes the record if removable is set. Otherwise Delete toggles the
                // mark: 1 becomes 0, and any other value becomes 1.
                if (mods == Qt::ControlModifier && removable) {
                    m_table->Delete();
                    m_table->Commit();
                } else if (!markField.isEmpty()) {
                    const std::string f = markField.toStdString();
                    m_table->Replace(f, R_INTEGER, m_table->GetInteger(f) == 1 ? 0.0 : 1.0);
                    m_table->Commit();
                }
            } catch (const TableError &) {
                // The work copy is ours alone: the reload shows the row as
                // it stands.
            }
            // The reload brings a marked row back as current; if the record is no longer there,
            // the last row is chosen.
            reload();
        }
        e->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Enter either opens the current cell, if it may be edited, or moves on; in the first mode
        // closeEditor() makes no move afterwards.
        if (enterOpensEditor) {
            if (atRest() && currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsEditable))
                edit(currentIndex());
        } else {
            advance();
        }
        e->accept();
        return;
    }
    DataGrid::keyPressEvent(e);
}

} // namespace vorn::ui
