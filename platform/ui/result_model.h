#pragma once
// Grid model over an SQL result: the rows stay in the result (no copy);
// each cell is made when the grid asks for it.

#include "platform/ui/grid_model.h"

namespace vorn {
class SqlRowSet;
}

namespace vorn::ui {

class ResultSetModel : public FlatGridModel
{
public:
    // The value a column shows for a row of the result.
    using Cell = std::function<QVariant(const SqlRowSet &rows, int row, int column)>;
    // rows must outlive the model (or be swapped out with setResult first);
    // rowidColumn: the result column of the record number (-1: none).
    ResultSetModel(std::vector<GridColumn> columns, const SqlRowSet *rows, Cell cell, int rowidColumn = -1,
                   QObject *parent = nullptr);

    void setResult(const SqlRowSet *rows, int rowidColumn = -1);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    uint32_t recNoAt(const QModelIndex &index) const override;
    QVariant footerValue(int column) const override;

private:
    QVariant cell(int row, int column) const;

    const SqlRowSet *m_rows = nullptr;
    Cell m_cell;
    int m_rowid = -1;
};

} // namespace vorn::ui
