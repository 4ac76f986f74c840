/*
 * Serves grid cells straight from an SQL result that the model points to but does not own. The
 * data method and the footer sums both read through cell, which calls the function given at
 * construction. The result and its record number column are swapped together by setResult, and a
 * null result shows as an empty grid.
 */
#include "platform/ui/result_model.h"

#include "platform/sql/rowid.h"
#include "platform/sql/sql_connection.h"

namespace vorn::ui {

ResultSetModel::ResultSetModel(std::vector<GridColumn> columns, const SqlRowSet *rows, Cell cell, int rowidColumn,
                               QObject *parent)
    : FlatGridModel(std::move(columns), parent), m_rows(rows), m_cell(std::move(cell)), m_rowid(rowidColumn)
{
}

void ResultSetModel::setResult(const SqlRowSet *rows, int rowidColumn)
{
    // Both members change inside the reset, so views drop their old indexes before any row of the
    // new result is read.
    beginResetModel();
    m_rows = rows;
    m_rowid = rowidColumn;
    endResetModel();
}

int ResultSetModel::rowCount(const QModelIndex &parent) const
{
    // The condition covers both tests: a child index or a missing result gives 0 rows.
    return parent.isValid() || !m_rows ? 0 : m_rows->recordCount();
}

QVariant ResultSetModel::cell(int row, int column) const
{
    return m_cell && m_rows ? m_cell(*m_rows, row, column) : QVariant();
}

QVariant ResultSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == RecNoRole)
        return recNoAt(index);
    // Gives cellData access to the other columns of the same row. The structure lives on the
    // stack, so the row view must not outlast this call.
    struct At
    {
        const ResultSetModel *model;
        int row;
    } at{this, index.row()};
    const GridRow whole(*this, &at, [](const void *c, int column) {
        const auto *a = static_cast<const At *>(c);
        return a->model->cell(a->row, column);
    });
    return cellData(index.column(), cell(index.row(), index.column()), role, &whole);
}

uint32_t ResultSetModel::recNoAt(const QModelIndex &index) const
{
    // 0 stands for no record number: a bad index, no result, no such column, or a value that is
    // not text.
    if (!index.isValid() || !m_rows || m_rowid < 0)
        return 0;
    const SqlValue &v = m_rows->valueAt(index.row(), m_rowid);
    return v.type == SqlValue::Text ? decodeRowid(v.s) : 0;
}

// The column must exist, as it is not checked. Sums are computed anew from all the rows at each
// call.
QVariant ResultSetModel::footerValue(int column) const
{
    const Summary s = m_columns[size_t(column)].footerSummary;
    const int n = rowCount();
    auto sum = [&](int c) {
        double t = 0;
        for (int r = 0; r < n; ++r)
            t += cell(r, c).toDouble();
        return t;
    };
    switch (s) {
    case Summary::None:
        return {};
    case Summary::Count:
        return double(n);
    case Summary::Sum:
        return sum(column);
    case Summary::Average:
        // Cells that are not numbers add 0 but still count as rows: 10, empty and 20 give 30 / 3 =
        // 10. No rows give an empty value.
        return n ? QVariant(sum(column) / n) : QVariant();
    case Summary::Computed: {
        const GridColumn &c = m_columns[size_t(column)];
        if (!c.summaryFromSums)
            return {};
        const int cols = columnCount();
        // The formula receives a function that sums any column it names; a column out of range
        // gives 0.
        return c.summaryFromSums([&](int other) { return other >= 0 && other < cols ? sum(other) : 0.0; });
    }
    }
    return {};
}

} // namespace vorn::ui
