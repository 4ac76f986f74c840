/*
 * Moves a Table held by reference, reads its fields as QVariants and converts between key numbers
 * and rows. For a typed search, seekTyped splits the seek key into an order and an expression,
 * bindSeekKey replaces the marks in it by parameters, and the table evaluates the result and seeks
 * it. Position, order and soft seek are state of the table itself, so whatever else uses that
 * table sees the changes made here.
 */
#include "platform/ui/table_cursor.h"

#include "platform/table/codepage.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

namespace vorn::ui {

TableCursor::TableCursor(Table &table) : m_table(table) {}

TableCursor::~TableCursor() = default;

// Runs nest: only the outermost call creates the SkipRun and only the last matching endRun
// destroys it, so the calls must be paired.
void TableCursor::beginRun()
{
    if (m_runDepth++ == 0)
        m_run = std::make_unique<SkipRun>(m_table);
}

void TableCursor::endRun()
{
    if (--m_runDepth == 0)
        m_run.reset();
}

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
    // Only the sign of n counts, and the move is one record; the result tells whether it stayed
    // inside the table.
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
    const std::string name = toOem(field);
    const int n = m_table.FieldNum(name);
    // Field number 0 means there is no such field; the invalid QVariant returned then becomes
    // empty text in bound.
    if (n == 0)
        return {};
    switch (m_table.FieldType(n)) {
    case 'N':
        return m_table.GetDouble(name);
    case 'D':
        return m_table.GetDate(name);
    case 'L':
        return m_table.GetLogical(name);
    case 'M':
        return m_table.GetMemo(name);
    default:
        return m_table.GetTrimString(name);
    }
}

bool TableCursor::fieldInfo(const QString &field, char &type, int &width, int &decimals) const
{
    const int n = m_table.FieldNum(toOem(field));
    if (n == 0)
        return false;
    type = m_table.FieldType(n);
    width = m_table.FieldWidth(n);
    decimals = m_table.FieldDecimals(n);
    return true;
}

bool TableCursor::keyRow(uint64_t &row, bool &exact)
{
    if (m_table.Eof() || !m_table.QueryText().isEmpty())
        return false;
    try {
        const uint64_t n = m_table.OrdKeyNo();
        if (n == 0)
            return false;
        // Key numbers start at 1 and rows at 0, so key 1 is row 0; goKeyRow and goNearKeyRow add
        // the 1 back.
        row = n - 1;
        // While deleted records are hidden the row is only approximate. goKeyRow refuses in that
        // state, goNearKeyRow still jumps.
        exact = !m_table.DeletedHidden();
        return true;
    } catch (const TableError &) {
        return false; // the caller counts the rows instead
    }
}

bool TableCursor::goKeyRow(uint64_t row)
{
    if (m_table.DeletedHidden() || !m_table.QueryText().isEmpty())
        return false;
    try {
        return m_table.OrdKeyGoto(row + 1);
    } catch (const TableError &) {
        return false;
    }
}

bool TableCursor::goNearKeyRow(uint64_t row)
{
    if (!m_table.QueryText().isEmpty())
        return false;
    try {
        return m_table.OrdKeyGoto(row + 1);
    } catch (const TableError &) {
        return false;
    }
}

namespace {

XValue bound(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return XValue::number(v.toDouble());
    case QMetaType::QDate:
        return XValue::date(v.toDate());
    case QMetaType::Bool:
        return XValue::logical(v.toBool());
    default:
        return XValue::text(v.toString());
    }
}

// The key expression with the typed text as ?1 and the column value as ?2.
QString bindSeekKey(QString expr, const SeekRequest &r, const TableCursor &cursor, std::vector<XValue> &params)
{
    params.clear();
    const QChar degree(0x00B0);
    // Worked example: [COD]+"°" first becomes [COD]+?1, the quotes going with the mark, and then
    // ?2+?1. As a parameter, a quote in the typed text can't end a string in the expression.
    if (const int at = expr.indexOf(degree); at >= 0) {
        const bool quoted = at > 0 && at + 1 < expr.size() &&
                            (expr[at - 1] == QLatin1Char('"') || expr[at - 1] == QLatin1Char('\'')) &&
                            expr[at + 1] == expr[at - 1];
        if (quoted) {
            expr.replace(at - 1, 3, QStringLiteral("?1"));
            params.push_back(XValue::text(r.typed));
        } else {
            // A bare "°" (STR(°,4)) takes a number: nothing typed is 0, and
            // a text that is no number finds nothing.
            expr.replace(at, 1, QStringLiteral("?1"));
            bool ok = false;
            // A decimal comma is accepted: "12,5" is read as 12.5.
            const QString typed = QString(r.typed).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
            const double n = typed.isEmpty() ? 0 : typed.toDouble(&ok);
            if (!typed.isEmpty() && !ok)
                return {};
            params.push_back(XValue::number(n));
        }
    }
    const int open = expr.indexOf(QLatin1Char('['));
    const int close = open >= 0 ? expr.indexOf(QLatin1Char(']'), open) : -1;
    if (close > open) {
        const QString column = expr.mid(open + 1, close - open - 1);
        const QString field = r.fieldOf ? r.fieldOf(column) : column;
        // Parameters go by position, so without a typed mark an empty text fills ?1 and the column
        // value still lands on ?2.
        if (params.empty())
            params.push_back(XValue::text(QString()));
        params.push_back(bound(cursor.value(field)));
        expr.replace(open, close - open + 1, QStringLiteral("?2"));
    }
    return expr;
}

} // namespace

bool TableCursor::seekTyped(const SeekRequest &r, QString *error)
{
    if (error)
        error->clear();
    bool ok = false;
    // The first two characters are the order, the third is skipped and the expression starts at
    // the fourth, hence the minimum of 4. Order -1 needs no expression: the typed text is then a
    // record number.
    const int order = r.seekKey.left(2).trimmed().toInt(&ok);
    if (!ok || r.seekKey.size() < (order == -1 ? 2 : 4))
        return false;
    const uint32_t noted = m_table.RecNo();
    try {
        bool found = false;
        if (order == -1) {
            const uint32_t rec = r.typed.trimmed().toUInt(&ok);
            m_table.SetOrder(0);
            if (ok && rec >= 1 && rec <= m_table.RecCount()) {
                m_table.Go(rec);
                found = !m_table.Eof() && !m_table.IsDeleted();
            }
        } else {
            std::vector<XValue> params;
            const QString expr = bindSeekKey(r.seekKey.mid(3), r, *this, params);
            // Typed text that is no number ends the search here, before the order or the position
            // has changed.
            if (expr.isEmpty())
                return false;
            // The key is evaluated before the seek moves the table, so a column value comes from
            // the record the cursor stood on.
            const QString key = m_table.EvalString(expr, &params);
            m_table.SetOrder(order);
            m_table.SetSoftSeek(true);
            m_table.Seek(key);
            m_table.SetSoftSeek(false);
            // Under soft seek a miss can rest on a later key. An inexact search accepts that
            // record, an exact one needs a true match.
            found = r.exact ? m_table.Found() : !m_table.Eof();
        }
        // The filter is tested on the one record reached; if it fails, the search doesn't go on to
        // the next.
        if (found && !r.filter.isEmpty())
            found = m_table.EvalLogical(r.filter);
        if (!found)
            m_table.Go(noted);
        return found;
    } catch (const TableError &e) {
        // The throw may have come between switching soft seek on and off, so it is switched off
        // again here.
        m_table.SetSoftSeek(false);
        if (error)
            *error = QStringLiteral("ATTENZIONE ! Ricerca non eseguita sulla tabella ") + m_table.TableName() +
                     QStringLiteral(".\n\n") + QString::fromStdString(e.what());
        // Going back may throw as well; that second error is dropped so that the caller gets the
        // first.
        try {
            m_table.Go(noted);
        } catch (const TableError &) {
        }
        return false;
    }
}

} // namespace vorn::ui
