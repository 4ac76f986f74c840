#include "platform/ui/grid_model.h"

#include <QBrush>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <map>

namespace vorn::ui {

QColor groupLevelColor(int level)
{
    // Light enough for black text, apart enough to tell the levels.
    static const QRgb tints[] = {0xFFC8DCF0, 0xFFF4E8C4, 0xFFE8DCEC, 0xFFDCECCC};
    constexpr int n = int(std::size(tints));
    return QColor::fromRgb(tints[((level % n) + n) % n]);
}

QString defaultCellText(const GridColumn &c, const QVariant &v)
{
    if (c.getText)
        return c.getText(v);
    switch (v.typeId()) {
    case QMetaType::Double: {
        QString t = QString::number(v.toDouble(), 'f', c.decimals);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    default:
        return v.toString();
    }
}

QVariant widestFieldValue(char type, int width, int decimals)
{
    switch (type) {
    case 'D':
        return QDate(2026, 12, 31);
    case 'N':
    case 'F': {
        if (width <= 0)
            return {};
        // Its decimals as 4s, so that a value shown with fewer decimals
        // rounds without a carry into one more digit; no more digits than a
        // double holds exactly.
        decimals = std::clamp(decimals, 0, 14);
        const int whole = std::clamp(width - (decimals > 0 ? decimals + 1 : 0), 1, 15 - decimals);
        QString t(whole, QLatin1Char('9'));
        if (decimals > 0)
            t += QLatin1Char('.') + QString(decimals, QLatin1Char('4'));
        return t.toDouble();
    }
    case 'M': // its width is the pointer's, not the text's
        return QString(kWidestTextChars, QLatin1Char('0'));
    case 'C':
        if (width <= 0)
            return {};
        return QString(std::min(width, kWidestTextChars), QLatin1Char('0'));
    case 'L':
        return true;
    default:
        return {};
    }
}

namespace {
QVariant vectorValue(const void *context, int column)
{
    const auto &v = *static_cast<const std::vector<QVariant> *>(context);
    return column >= 0 && size_t(column) < v.size() ? v[size_t(column)] : QVariant();
}
} // namespace

GridRow::GridRow(const GridModel &model, const std::vector<QVariant> &values)
    : m_model(model), m_context(&values), m_get(&vectorValue)
{
}

GridRow::GridRow(const GridModel &model, const void *context, Getter get)
    : m_model(model), m_context(context), m_get(get)
{
}

QVariant GridRow::value(int column) const
{
    if (column < 0 || column >= m_model.columnCount())
        return {};
    return m_get(m_context, column);
}

QVariant GridRow::value(const QString &nameOrField) const
{
    return value(m_model.columnIndex(nameOrField));
}

GridModel::GridModel(std::vector<GridColumn> columns, QObject *parent)
    : QAbstractItemModel(parent), m_columns(std::move(columns))
{
}

int GridModel::columnIndex(const QString &nameOrField) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(nameOrField, Qt::CaseInsensitive) == 0 ||
            m_columns[i].field.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int GridModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const GridColumn &c = m_columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return c.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.headerAlignment.value_or(c.alignment));
    if (role == Qt::BackgroundRole && c.headerColor.isValid())
        return QBrush(c.headerColor);
    return {};
}

uint32_t GridModel::recNoAt(const QModelIndex &) const
{
    return 0;
}

QVariant GridModel::footerValue(int) const
{
    return {};
}

QString GridModel::rowDisplayText(int column, const std::vector<QVariant> &values) const
{
    if (column < 0 || size_t(column) >= values.size() || column >= columnCount())
        return {};
    const GridRow whole(*this, values);
    return cellData(column, values[size_t(column)], Qt::DisplayRole, &whole).toString();
}

bool isChecked(const GridColumn &c, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    QString text;
    if (value.typeId() == QMetaType::Bool) {
        if (c.valueChecked.isEmpty())
            return value.toBool();
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    } else {
        text = value.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    }
    return text == (c.valueChecked.isEmpty() ? QStringLiteral("1") : c.valueChecked);
}

QVariant GridModel::cellData(int column, const QVariant &value, int role, const GridRow *row) const
{
    const GridColumn &c = m_columns[size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        if (c.checkColumn)
            return {};
        if (row && c.rowText)
            return c.rowText(*row);
        return defaultCellText(c, value);
    case Qt::EditRole:
    case ValueRole:
        return value;
    case Qt::CheckStateRole:
        if (c.checkColumn)
            return isChecked(c, value) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case MarkColorRole: {
        const QColor m = row && c.markColor ? c.markColor(*row) : QColor();
        return m.isValid() ? QVariant(m) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor m = row && c.markColor ? c.markColor(*row) : QColor();
        const QColor k = m.isValid() ? m : row && c.rowColor ? c.rowColor(*row) : QColor();
        const QColor &use = k.isValid() ? k : c.color;
        return use.isValid() ? QVariant(QBrush(use)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor k = row && c.rowFontColor ? c.rowFontColor(*row) : QColor();
        const QColor &use = k.isValid() ? k : c.fontColor;
        return use.isValid() ? QVariant(QBrush(use)) : QVariant();
    }
    case Qt::FontRole:
        return c.font ? QVariant(*c.font) : QVariant();
    default:
        return {};
    }
}

namespace {
double sumOf(const RowsetModel &m, const std::vector<uint32_t> &rows, int column)
{
    double sum = 0;
    for (uint32_t r : rows)
        sum += m.number(int(r), column);
    return sum;
}

QVariant summarise(const RowsetModel &m, const std::vector<GridColumn> &columns, Summary s,
                   const std::vector<uint32_t> &rows, int column)
{
    switch (s) {
    case Summary::None:
        return {};
    case Summary::Count:
        return double(rows.size());
    case Summary::Sum:
        return sumOf(m, rows, column);
    case Summary::Average:
        if (rows.empty())
            return {};
        return sumOf(m, rows, column) / double(rows.size());
    case Summary::Computed: {
        const GridColumn &c = columns[size_t(column)];
        const int n = int(columns.size());
        if (c.summaryFromSums)
            return c.summaryFromSums([&](int other) { return other >= 0 && other < n ? sumOf(m, rows, other) : 0.0; });
        if (!c.summaryFromFieldSums)
            return {};
        std::vector<double> sums;
        for (const QString &f : c.summaryFields) {
            int other = -1;
            for (int i = 0; i < n && other < 0; ++i)
                if (columns[size_t(i)].name.compare(f, Qt::CaseInsensitive) == 0 ||
                    columns[size_t(i)].field.compare(f, Qt::CaseInsensitive) == 0)
                    other = i;
            sums.push_back(other >= 0 ? sumOf(m, rows, other) : 0.0);
        }
        return c.summaryFromFieldSums(sums);
    }
    }
    return {};
}

// A row of a model's source, for the row hooks.
struct SourceRow
{
    const RowsetModel *model;
    int row;
};

QVariant sourceRowValue(const void *context, int column)
{
    const auto *r = static_cast<const SourceRow *>(context);
    return r->model->value(r->row, column);
}

std::vector<uint32_t> allRows(int n)
{
    std::vector<uint32_t> v(size_t(std::max(n, 0)));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = uint32_t(i);
    return v;
}
} // namespace

// ---------------------------------------------------------------------------

QModelIndex FlatGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

Qt::ItemFlags FlatGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

RowsetModel::RowsetModel(std::vector<GridColumn> columns, QObject *parent) : FlatGridModel(std::move(columns), parent)
{
}

void RowsetModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    for (Row &r : m_rows)
        r.values.resize(m_columns.size());
    endResetModel();
}

void RowsetModel::setStore(std::shared_ptr<const RowStore> store)
{
    beginResetModel();
    m_rows.clear();
    m_store = std::move(store);
    endResetModel();
}

int RowsetModel::size() const
{
    return m_store ? m_store->count() : int(m_rows.size());
}

QVariant RowsetModel::value(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount())
        return {};
    return m_store ? m_store->value(row, column) : m_rows[size_t(row)].values[size_t(column)];
}

double RowsetModel::number(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount())
        return 0;
    return m_store ? m_store->number(row, column) : m_rows[size_t(row)].values[size_t(column)].toDouble();
}

uint32_t RowsetModel::recnoOf(int row) const
{
    if (row < 0 || row >= size())
        return 0;
    return m_store ? m_store->recno(row) : m_rows[size_t(row)].recno;
}

void RowsetModel::appendRow(Row row)
{
    if (m_store)
        return;
    row.values.resize(m_columns.size());
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.push_back(std::move(row));
    endInsertRows();
}

int RowsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : size();
}

QVariant RowsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (m_store) {
        if (role == RecNoRole)
            return m_store->recno(index.row());
        const SourceRow at{this, index.row()};
        const GridRow whole(*this, &at, &sourceRowValue);
        return cellData(index.column(), m_store->value(index.row(), index.column()), role, &whole);
    }
    const Row &r = m_rows[size_t(index.row())];
    if (role == RecNoRole)
        return r.recno;
    const GridRow whole(*this, r.values);
    return cellData(index.column(), r.values[size_t(index.column())], role, &whole);
}

Qt::ItemFlags RowsetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const GridColumn &c = m_columns[size_t(index.column())];
    if (!m_store && !c.readOnly && (!onEditing || onEditing(index.row(), index.column())))
        f |= c.checkColumn ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool RowsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || m_store || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    const int row = index.row();
    const int col = index.column();
    QVariant v = role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
    const GridColumn &c = m_columns[size_t(col)];
    if (c.upperCase && v.typeId() == QMetaType::QString)
        v = v.toString().toUpper();
    if (onValidate && !onValidate(row, col, v))
        return false;
    if (writeBack && !writeBack(m_rows[size_t(row)], col, v))
        return false;
    m_rows[size_t(row)].values[size_t(col)] = v;
    emit dataChanged(index, index);
    if (onEdited)
        onEdited(row, col);
    return true;
}

uint32_t RowsetModel::recNoAt(const QModelIndex &index) const
{
    return index.isValid() ? recnoOf(index.row()) : 0;
}

QVariant RowsetModel::footerValue(int column) const
{
    const Summary s = m_columns[size_t(column)].footerSummary;
    if (s == Summary::None)
        return {};
    return summarise(*this, m_columns, s, allRows(size()), column);
}

// ---------------------------------------------------------------------------

struct GroupModel::Node
{
    Node *parent = nullptr;
    int indexInParent = 0;
    QVariant key;         // group value
    int groupColumn = -1; // -1 for the root and data rows
    int row = -1;         // data rows: the source row
    bool footer = false;  // a group's footer: its summaries
    std::vector<std::unique_ptr<Node>> children;
    std::vector<uint32_t> rows; // every data row below (groups and footers)
};

GroupModel::GroupModel(const RowsetModel &source, std::vector<int> groupColumns, QObject *parent)
    : GridModel(source.columns(), parent), m_source(source), m_groupBy(std::move(groupColumns))
{
    build();
}

GroupModel::~GroupModel() = default;

void GroupModel::regroup(std::vector<int> groupColumns)
{
    beginResetModel();
    m_groupBy = std::move(groupColumns);
    build();
    endResetModel();
}

void GroupModel::setGroupFooters(bool on)
{
    if (on == m_footers)
        return;
    beginResetModel();
    m_footers = on;
    build();
    endResetModel();
}

void GroupModel::build()
{
    m_root = std::make_unique<Node>();
    const int n = m_source.size();
    m_leaves.assign(size_t(n), nullptr);
    m_all = allRows(n);
    // Groups in order of first appearance at each level; the rows keep the
    // source's order inside a group.
    std::function<void(Node *, const std::vector<uint32_t> &, size_t)> split =
        [&](Node *p, const std::vector<uint32_t> &rows, size_t level) {
            if (level >= m_groupBy.size()) {
                p->children.reserve(rows.size());
                for (uint32_t r : rows) {
                    auto leaf = std::make_unique<Node>();
                    leaf->parent = p;
                    leaf->row = int(r);
                    leaf->indexInParent = int(p->children.size());
                    m_leaves[r] = leaf.get();
                    p->children.push_back(std::move(leaf));
                }
                return;
            }
            const int col = m_groupBy[level];
            std::map<QString, Node *> byKey;
            for (uint32_t r : rows) {
                const QVariant v = m_source.value(int(r), col);
                const QString k = v.toString();
                auto it = byKey.find(k);
                if (it == byKey.end()) {
                    auto g = std::make_unique<Node>();
                    g->parent = p;
                    g->key = v;
                    g->groupColumn = col;
                    g->indexInParent = int(p->children.size());
                    it = byKey.emplace(k, g.get()).first;
                    p->children.push_back(std::move(g));
                }
                it->second->rows.push_back(r);
            }
            for (auto &c : p->children) {
                c->rows.shrink_to_fit();
                split(c.get(), c->rows, level + 1);
                if (m_footers) {
                    auto f = std::make_unique<Node>();
                    f->parent = c.get();
                    f->footer = true;
                    f->rows = c->rows;
                    f->indexInParent = int(c->children.size());
                    c->children.push_back(std::move(f));
                }
            }
        };
    split(m_root.get(), m_all, 0);
}

GroupModel::Node *GroupModel::node(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex GroupModel::index(int row, int column, const QModelIndex &parent) const
{
    Node *p = node(parent);
    if (row < 0 || row >= int(p->children.size()) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex GroupModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    Node *n = node(index);
    Node *p = n->parent;
    if (!p || p == m_root.get())
        return {};
    return createIndex(p->indexInParent, 0, p);
}

int GroupModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(node(parent)->children.size());
}

bool GroupModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && node(index)->groupColumn >= 0;
}

bool GroupModel::isGroupFooter(const QModelIndex &index) const
{
    return index.isValid() && node(index)->footer;
}

QString GroupModel::groupText(const QModelIndex &index) const
{
    const GroupTextParts t = groupTextParts(index);
    return t.caption + t.value;
}

GroupModel::GroupTextParts GroupModel::groupTextParts(const QModelIndex &index) const
{
    Node *n = node(index);
    if (n->groupColumn < 0)
        return {};
    const GridColumn &c = m_columns[size_t(n->groupColumn)];
    if (c.groupRowText && !n->rows.empty()) {
        const SourceRow first{&m_source, int(n->rows.front())};
        return {QString(), c.groupRowText(n->key, GridRow(*this, &first, &sourceRowValue))};
    }
    return {c.caption.trimmed() + QStringLiteral(" :"), QLatin1Char(' ') + defaultCellText(c, n->key)};
}

int GroupModel::groupLevel(const QModelIndex &index) const
{
    Node *n = node(index);
    if (n->groupColumn < 0)
        return -1;
    int level = 0;
    for (Node *p = n->parent; p && p != m_root.get(); p = p->parent)
        ++level;
    return level;
}

int GroupModel::sourceRow(const QModelIndex &index) const
{
    const Node *n = index.isValid() ? node(index) : nullptr;
    return n ? n->row : -1;
}

QModelIndex GroupModel::indexOfSourceRow(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_leaves.size() || !m_leaves[size_t(row)] || column < 0 || column >= columnCount())
        return {};
    Node *n = m_leaves[size_t(row)];
    return createIndex(n->indexInParent, column, n);
}

QVariant GroupModel::groupSummary(const QModelIndex &index, int column) const
{
    Node *n = node(index);
    const GridColumn &c = m_columns[size_t(column)];
    if ((n->groupColumn < 0 && !n->footer) || c.groupSummary == Summary::None)
        return {};
    const int level = n->footer ? groupLevel(index.parent()) : groupLevel(index);
    if (level >= 32 || !(c.summaryLevels & (1u << unsigned(level))))
        return {};
    const int di = c.summaryField.isEmpty() ? column : columnIndex(c.summaryField);
    if (di < 0)
        return {};
    return summarise(m_source, m_columns, c.groupSummary, n->rows, di);
}

QColor GroupModel::groupBackground(const QModelIndex &index) const
{
    if (m_footerColor.isValid() && node(index)->footer)
        return m_footerColor;
    const int column = index.column();
    const QColor &own = m_columns[size_t(column)].groupColor;
    if (own.isValid() && std::find(m_groupBy.begin(), m_groupBy.end(), column) == m_groupBy.end())
        return own;
    // A footer is its group's.
    const QModelIndex group = node(index)->footer ? index.parent() : index;
    const int by = node(group)->groupColumn;
    if (by >= 0 && by < columnCount() && m_columns[size_t(by)].groupColor.isValid())
        return m_columns[size_t(by)].groupColor;
    return groupLevelColor(groupLevel(group));
}

QVariant GroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    Node *n = node(index);
    if (role == GroupRowRole)
        return n->groupColumn >= 0;
    if (role == GroupFooterRole)
        return n->footer;
    if (n->groupColumn >= 0 || n->footer) {
        if (role == Qt::DisplayRole) {
            if (index.column() == 0 && !n->footer)
                return groupText(index);
            // With footers the summaries stand under the group's rows.
            if (m_footers && !n->footer)
                return {};
            const QVariant s = groupSummary(index, index.column());
            if (!s.isValid())
                return {};
            const GridColumn &c = m_columns[size_t(index.column())];
            return c.summaryText ? c.summaryText(s.toDouble()) : defaultCellText(c, s);
        }
        const GridColumn &c = m_columns[size_t(index.column())];
        if (role == Qt::TextAlignmentRole && (index.column() > 0 || n->footer))
            return QVariant::fromValue(c.alignment);
        if (role == Qt::BackgroundRole) {
            if (c.summaryColor && (index.column() > 0 || n->footer) && (n->footer || !m_footers))
                if (const QVariant s = groupSummary(index, index.column()); s.isValid())
                    if (const QColor k = c.summaryColor(s); k.isValid())
                        return k;
            return groupBackground(index);
        }
        if (role == Qt::FontRole && c.groupBold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    if (role == RecNoRole)
        return m_source.recnoOf(n->row);
    const SourceRow at{&m_source, n->row};
    const GridRow whole(*this, &at, &sourceRowValue);
    return cellData(index.column(), m_source.value(n->row, index.column()), role, &whole);
}

Qt::ItemFlags GroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Node *n = node(index);
    if (n->groupColumn < 0 && n->row >= 0 && m_editable)
        return m_editable->flags(m_editable->index(n->row, index.column()));
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n->groupColumn < 0)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

bool GroupModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !m_editable)
        return false;
    const Node *n = node(index);
    if (n->groupColumn >= 0 || n->row < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (!m_editable->setData(m_editable->index(n->row, index.column()), value, role))
        return false;
    emit dataChanged(index, index);
    return true;
}

uint32_t GroupModel::recNoAt(const QModelIndex &index) const
{
    Node *n = node(index);
    return n->row >= 0 ? m_source.recnoOf(n->row) : 0;
}

QVariant GroupModel::footerValue(int column) const
{
    const GridColumn &c = m_columns[size_t(column)];
    if (c.footerSummary == Summary::None)
        return {};
    const int di = c.summaryField.isEmpty() ? column : columnIndex(c.summaryField);
    if (di < 0)
        return {};
    return summarise(m_source, m_columns, c.footerSummary, m_all, di);
}

} // namespace vorn::ui
