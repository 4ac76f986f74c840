/*
 * Adapts three kinds of source to one walk: first(), then next() until it gives false, with values
 * read by field name on the current record. The table and row set adapters hold references, so
 * their sources must outlive them, and moving a source elsewhere moves the walk with it.
 * MemoryPipeline owns its rows instead. The two adapters are local to this unit and reached
 * through the factory functions.
 */
#include "platform/report/pipeline.h"

#include "platform/sql/sql_connection.h"
#include "platform/table/codepage.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"

#include <QHash>

#include <optional>
#include <string>

namespace vorn::report {

Pipeline::~Pipeline() = default;

namespace {

class TablePipeline : public Pipeline
{
public:
    TablePipeline(const QString &name, Table &t, bool single) : Pipeline(name), t_(t), single_(single) {}

    bool first() override
    {
        // The table stays where it is: the walk is one record long, or empty when the table
        // already stands at its end.
        if (single_) {
            atEnd_ = t_.Eof();
            return !atEnd_;
        }
        // One pass of the report over the table is one run of moves, until
        // the end or the walk's restore.
        run_.reset();
        run_.emplace(t_);
        t_.GoTop();
        return passGoesOn();
    }
    bool next() override
    {
        if (single_) {
            atEnd_ = true;
            return false;
        }
        t_.Skip(1);
        return passGoesOn();
    }
    // With a single record the flag marks the end, since the table never moves and its own Eof()
    // would stay false after next().
    bool eof() const override { return single_ ? atEnd_ : t_.Eof(); }

    XValue value(const QString &field) const override
    {
        // Names as the bands ask for them, looked up once.
        auto it = names_.constFind(field);
        // The key is the name as asked, so "Total" and "TOTAL" take an entry each, both holding
        // "TOTAL". names_ is mutable because reading a value is const.
        if (it == names_.constEnd())
            it = names_.insert(field, field.toUpper().toStdString());
        const std::string &f = *it;
        const int n = t_.FieldNum(f);
        if (n == 0)
            return {};
        switch (t_.FieldType(n)) {
        case 'N':
            return XValue::number(t_.GetDouble(f));
        case 'D':
            return XValue::date(t_.GetDate(f));
        case 'L':
            return XValue::logical(t_.GetLogical(f));
        case 'M':
            return XValue::text(t_.GetMemo(f));
        default:
            return XValue::text(t_.GetString(f));
        }
    }
    QStringList fieldNames() const override
    {
        QStringList out;
        for (int i = 0; i < t_.FieldCount(); ++i)
            out << t_.FieldName(i);
        return out;
    }
    void save() override { saved_ = t_.RecNo(); }
    void restore() override
    {
        // The run ends before the jump, so the move back is not part of it. saved_ is 0 until
        // save() notes a record; the table then stays where the walk left it.
        run_.reset();
        if (saved_ && !single_)
            t_.Go(saved_);
    }
    qint64 position() const override { return single_ || t_.Eof() ? -1 : qint64(t_.RecNo()); }
    // Check position() for -1 before passing it on: cast to uint32_t it would ask for record
    // 4294967295.
    void go(qint64 position) override { t_.Go(uint32_t(position)); }

private:
    bool passGoesOn()
    {
        if (!t_.Eof())
            return true;
        // The run is dropped as soon as the pass ends, not at the next first() or when the
        // pipeline dies.
        run_.reset();
        return false;
    }

    Table &t_;
    bool single_;
    bool atEnd_ = false;
    uint32_t saved_ = 0;
    mutable QHash<QString, std::string> names_;
    std::optional<SkipRun> run_;
};

class RowsetPipeline : public Pipeline
{
public:
    RowsetPipeline(const QString &name, SqlRowSet &r) : Pipeline(name), r_(r) {}
    bool first() override { return r_.first() && !r_.eof(); }
    bool next() override { return r_.next() && !r_.eof(); }
    bool eof() const override { return r_.eof(); }
    XValue value(const QString &field) const override
    {
        const std::string f = field.toStdString();
        const int c = r_.columnIndex(f);
        if (c < 0)
            return {};
        const SqlColumn &col = r_.column(c);
        switch (col.type) {
        case 'N':
            return XValue::number(r_.getDouble(f));
        case 'D':
            return XValue::date(r_.getDate(f));
        case 'L':
            return XValue::logical(r_.getLogical(f));
        default:
            break;
        }
        // For other column types the value of this row decides, so one column can give a number in
        // one record and text in the next.
        const SqlValue &v = r_.value(c);
        if (v.type == SqlValue::Integer || v.type == SqlValue::Real)
            return XValue::number(v.toDouble());
        return XValue::text(r_.getString(f));
    }
    QStringList fieldNames() const override
    {
        QStringList out;
        for (const SqlColumn &c : r_.columns())
            out << QString::fromStdString(c.name);
        return out;
    }
    void save() override { saved_ = r_.position(); }
    void restore() override { r_.go(saved_); }
    qint64 position() const override { return r_.position(); }
    void go(qint64 position) override { r_.go(int(position)); }

private:
    SqlRowSet &r_;
    int saved_ = 0;
};

} // namespace

std::unique_ptr<Pipeline> tablePipeline(const QString &name, Table &table, bool singleRecord)
{
    return std::make_unique<TablePipeline>(name, table, singleRecord);
}

std::unique_ptr<Pipeline> rowsetPipeline(const QString &name, SqlRowSet &rows)
{
    return std::make_unique<RowsetPipeline>(name, rows);
}

MemoryPipeline::MemoryPipeline(const QString &name, QStringList columns) : Pipeline(name), columns_(std::move(columns))
{
}
// Defined here because the header only forward-declares XValue, and destroying rows_ needs the
// full type.
MemoryPipeline::~MemoryPipeline() = default;
void MemoryPipeline::addRow(std::vector<XValue> row)
{
    // Short rows are padded with default values and long ones cut, so a column index found by
    // value() fits every row.
    row.resize(size_t(columns_.size()));
    rows_.push_back(std::move(row));
}
void MemoryPipeline::clear()
{
    rows_.clear();
    pos_ = 0;
}
int MemoryPipeline::rowCount() const
{
    return int(rows_.size());
}
bool MemoryPipeline::first()
{
    pos_ = 0;
    return !rows_.empty();
}
bool MemoryPipeline::next()
{
    // The position stops at the row count: with 3 rows it goes 0, 1, 2, 3 and further calls leave
    // it at 3, which eof() reads as the end.
    if (pos_ < rows_.size())
        ++pos_;
    return pos_ < rows_.size();
}
bool MemoryPipeline::eof() const
{
    return pos_ >= rows_.size();
}
XValue MemoryPipeline::value(const QString &field) const
{
    int col = -1;
    // The first of two columns whose names differ only in case wins.
    for (int i = 0; i < columns_.size() && col < 0; ++i)
        if (columns_[i].compare(field, Qt::CaseInsensitive) == 0)
            col = i;
    if (col < 0 || pos_ >= rows_.size())
        return {};
    return rows_[pos_][size_t(col)];
}

} // namespace vorn::report
