#pragma once
// Data pipelines of a report: named sources of records the bands print
// from. Adapters over a table (its current order, scope and filter), a
// single record of a table, an SQL row set and rows filled by code.
// A disabled pipeline prints blank fields and no detail rows.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vorn {
class Table;
class SqlRowSet;
struct XValue;
} // namespace vorn

namespace vorn::report {

class Pipeline
{
public:
    explicit Pipeline(QString name) : name_(std::move(name)) {}
    virtual ~Pipeline();

    const QString &name() const { return name_; }
    int tag = 0;
    bool enabled = true;
    // Called on every record the report prints, before its bands (positions
    // lookup tables, enables or disables other pipelines...).
    std::function<void(Pipeline &)> traversal;

    virtual bool first() = 0; // false when there is no record
    virtual bool next() = 0;  // false at the end
    virtual bool eof() const = 0;
    // Value of a field (case-insensitive); Undef when there is no such field.
    virtual XValue value(const QString &field) const = 0;
    virtual QStringList fieldNames() const = 0;
    // Where a walk left the source, so it can go back (tables); may be no-op.
    virtual void save() {}
    virtual void restore() {}
    // A place of the walk to come back to after reading ahead; -1 when the
    // source cannot go back.
    virtual qint64 position() const { return -1; }
    virtual void go(qint64 position) { (void)position; }

private:
    QString name_;
};

// The table walked from its first record in the current order; singleRecord
// gives only the current record (the table is not moved).
std::unique_ptr<Pipeline> tablePipeline(const QString &name, Table &table, bool singleRecord = false);
std::unique_ptr<Pipeline> rowsetPipeline(const QString &name, SqlRowSet &rows);

// Rows filled by code: values by column, texts as QString.
class MemoryPipeline : public Pipeline
{
public:
    MemoryPipeline(const QString &name, QStringList columns);
    ~MemoryPipeline() override;
    void addRow(std::vector<XValue> row);
    void clear();
    int rowCount() const;
    bool first() override;
    bool next() override;
    bool eof() const override;
    XValue value(const QString &field) const override;
    QStringList fieldNames() const override { return columns_; }
    qint64 position() const override { return qint64(pos_); }
    void go(qint64 position) override { pos_ = size_t(position); }

private:
    QStringList columns_;
    std::vector<std::vector<XValue>> rows_;
    size_t pos_ = 0;
};

} // namespace vorn::report
