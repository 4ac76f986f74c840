#include "platform/ui/grid_model.h"

#include <QBrush>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <map>

namespace vorn::ui {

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
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case Qt::BackgroundRole: {
        const QColor k = row && c.rowColor ? c.rowColor(*row) : QColor();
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
double sumOf(const std::vector<const RowsetModel::Row *> &rows, int column)
{
    double sum = 0;
    for (const RowsetModel::Row *r : rows)
        sum += r->values[size_t(column)].toDouble();
    return sum;
}

QVariant summarise(const std::vector<GridColumn> &columns, Summary s, const std::vector<const RowsetModel::Row *> &rows,
                   int column)
{
    switch (s) {
    case Summary::None:
        return {};
    case Summary::Count:
        return double(rows.size());
    case Summary::Sum:
        return sumOf(rows, column);
    case Summary::Average:
        if (rows.empty())
            return {};
        return sumOf(rows, column) / double(rows.size());
    case Summary::Computed: {
        const GridColumn &c = columns[size_t(column)];
        const int n = int(columns.size());
        if (c.summaryFromSums)
            return c.summaryFromSums([&](int other) { return other >= 0 && other < n ? sumOf(rows, other) : 0.0; });
        if (!c.summaryFromFieldSums)
            return {};
        std::vector<double> sums;
        for (const QString &f : c.summaryFields) {
            int other = -1;
            for (int i = 0; i < n && other < 0; ++i)
                if (columns[size_t(i)].name.compare(f, Qt::CaseInsensitive) == 0 ||
                    columns[size_t(i)].field.compare(f, Qt::CaseInsensitive) == 0)
                    other = i;
            sums.push_back(other >= 0 ? sumOf(rows, other) : 0.0);
        }
        return c.summaryFromFieldSums(sums);
    }
    }
    return {};
}
} // namespace

// ---------------------------------------------------------------------------

RowsetModel::RowsetModel(std::vector<GridColumn> columns, QObject *parent) : GridModel(std::move(columns), parent) {}

void RowsetModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    for (Row &r : m_rows)
        r.values.resize(m_columns.size());
    endResetModel();
}

void RowsetModel::appendRow(Row row)
{
    row.values.resize(m_columns.size());
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.push_back(std::move(row));
    endInsertRows();
}

QModelIndex RowsetModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

int RowsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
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
    if (!c.readOnly && (!onEditing || onEditing(index.row(), index.column())))
        f |= c.checkColumn ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool RowsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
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
    return index.isValid() ? m_rows[size_t(index.row())].recno : 0;
}

QVariant RowsetModel::footerValue(int column) const
{
    const Summary s = m_columns[size_t(column)].footerSummary;
    if (s == Summary::None)
        return {};
    std::vector<const Row *> all;
    all.reserve(m_rows.size());
    for (const Row &r : m_rows)
        all.push_back(&r);
    return summarise(m_columns, s, all, column);
}

// ---------------------------------------------------------------------------

struct GroupModel::Node
{
    Node *parent = nullptr;
    int indexInParent = 0;
    QVariant key;                          // group value
    int groupColumn = -1;                  // -1 for the root and data rows
    const RowsetModel::Row *row = nullptr; // data rows
    bool footer = false;                   // a group's footer: its summaries
    std::vector<std::unique_ptr<Node>> children;
    std::vector<const RowsetModel::Row *> rows; // every data row below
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
    m_leaves.assign(m_source.rows().size(), nullptr);
    for (const RowsetModel::Row &r : m_source.rows())
        m_root->rows.push_back(&r);
    // Groups in order of first appearance at each level; the rows keep the
    // source's order inside a group.
    std::function<void(Node *, size_t)> split = [&](Node *n, size_t level) {
        if (level >= m_groupBy.size()) {
            for (const RowsetModel::Row *r : n->rows) {
                auto leaf = std::make_unique<Node>();
                leaf->parent = n;
                leaf->row = r;
                leaf->rows = {r};
                leaf->indexInParent = int(n->children.size());
                m_leaves[size_t(r - m_source.rows().data())] = leaf.get();
                n->children.push_back(std::move(leaf));
            }
            return;
        }
        const int col = m_groupBy[level];
        std::map<QString, Node *> byKey;
        for (const RowsetModel::Row *r : n->rows) {
            const QVariant &v = r->values[size_t(col)];
            const QString k = v.toString();
            auto it = byKey.find(k);
            if (it == byKey.end()) {
                auto g = std::make_unique<Node>();
                g->parent = n;
                g->key = v;
                g->groupColumn = col;
                g->indexInParent = int(n->children.size());
                it = byKey.emplace(k, g.get()).first;
                n->children.push_back(std::move(g));
            }
            it->second->rows.push_back(r);
        }
        for (auto &c : n->children) {
            split(c.get(), level + 1);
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
    split(m_root.get(), 0);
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
    Node *n = node(index);
    if (n->groupColumn < 0)
        return {};
    const GridColumn &c = m_columns[size_t(n->groupColumn)];
    if (c.groupRowText && !n->rows.empty())
        return c.groupRowText(n->key, GridRow(*this, n->rows.front()->values));
    return c.caption.trimmed() + QStringLiteral(" : ") + defaultCellText(c, n->key);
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
    return n && n->row ? int(n->row - m_source.rows().data()) : -1;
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
    return summarise(m_columns, c.groupSummary, n->rows, di);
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
            if (c.groupColor.isValid())
                return c.groupColor;
        }
        if (role == Qt::FontRole && c.groupBold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    if (role == RecNoRole)
        return n->row->recno;
    const GridRow whole(*this, n->row->values);
    return cellData(index.column(), n->row->values[size_t(index.column())], role, &whole);
}

Qt::ItemFlags GroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Node *n = node(index);
    if (n->groupColumn < 0 && n->row && m_editable)
        return m_editable->flags(m_editable->index(int(n->row - m_source.rows().data()), index.column()));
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
    if (n->groupColumn >= 0 || !n->row || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (!m_editable->setData(m_editable->index(int(n->row - m_source.rows().data()), index.column()), value, role))
        return false;
    emit dataChanged(index, index);
    return true;
}

uint32_t GroupModel::recNoAt(const QModelIndex &index) const
{
    Node *n = node(index);
    return n->row ? n->row->recno : 0;
}

QVariant GroupModel::footerValue(int column) const
{
    const Summary s = m_columns[size_t(column)].footerSummary;
    if (s == Summary::None)
        return {};
    return summarise(m_columns, s, m_root->rows, column);
}

} // namespace vorn::ui
