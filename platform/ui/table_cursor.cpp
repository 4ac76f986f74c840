#include "platform/ui/table_cursor.h"

#include "platform/table/table.h"

namespace vorn::ui {

TableCursor::TableCursor(Table &table) : m_table(table) {}

void TableCursor::goTop()
{
    m_table.GoTop();
}

void TableCursor::goBottom()
{
    m_table.GoBottom();
}

bool TableCursor::skip(int n)
{
    m_table.Skip(n < 0 ? -1 : 1);
    return n < 0 ? !m_table.Bof() : !m_table.Eof();
}

void TableCursor::go(uint32_t recno)
{
    m_table.Go(recno);
}

uint32_t TableCursor::recNo() const
{
    return m_table.RecNo();
}

bool TableCursor::atEnd() const
{
    return m_table.Eof();
}

uint32_t TableCursor::rowEstimate()
{
    return m_table.RecCount();
}

QVariant TableCursor::value(const QString &field) const
{
    const std::string name = field.toStdString();
    const int n = m_table.FieldNum(name);
    if (n == 0)
        return {};
    switch (m_table.FieldType(n)) {
    case 'N': return m_table.GetDouble(name);
    case 'D': return m_table.GetDate(name);
    case 'L': return m_table.GetLogical(name);
    case 'M': return m_table.GetMemo(name);
    default: return m_table.GetTrimString(name);
    }
}

} // namespace vorn::ui
