#pragma once
// The live grid's view of an open table: moves in its current order
// (filters, scopes and deleted records as the table shows them).

#include "platform/ui/browse_model.h"

#include <memory>

namespace vorn {
class Table;
class SkipRun;
} // namespace vorn

namespace vorn::ui {

class TableCursor : public RecordCursor
{
public:
    explicit TableCursor(Table &table);
    ~TableCursor() override;
    void goTop() override;
    void goBottom() override;
    bool skip(int n) override;
    void go(uint32_t recno) override;
    uint32_t recNo() const override;
    bool atEnd() const override;
    uint32_t rowEstimate() override;
    QVariant value(const QString &field) const override;
    bool seekTyped(const SeekRequest &request, QString *error = nullptr) override;
    bool fieldInfo(const QString &field, char &type, int &width, int &decimals) const override;
    // Exact with no filter and deleted records shown; a filter gives no row.
    bool keyRow(uint64_t &row, bool &exact) override;
    bool goKeyRow(uint64_t row) override;
    // Deleted records hidden: the key's record, or the next shown one.
    bool goNearKeyRow(uint64_t row) override;
    // A SkipRun on the table from the outermost beginRun to its endRun.
    void beginRun() override;
    void endRun() override;
    Table &table() { return m_table; }

private:
    Table &m_table;
    std::unique_ptr<SkipRun> m_run;
    int m_runDepth = 0;
};

} // namespace vorn::ui
