#include "platform/ui/browse_model.h"

#include <QTimer>

#include <limits>

namespace vorn::ui {

RecordCursor::~RecordCursor() = default;

bool RecordCursor::seekTyped(const SeekRequest &, QString *error)
{
    if (error)
        error->clear();
    return false;
}

bool RecordCursor::fieldInfo(const QString &, char &, int &, int &) const
{
    return false;
}

bool RecordCursor::keyRow(uint64_t &, bool &)
{
    return false;
}

bool RecordCursor::goKeyRow(uint64_t)
{
    return false;
}

bool RecordCursor::goNearKeyRow(uint64_t)
{
    return false;
}

BrowseModel::BrowseModel(RecordCursor &cursor, std::vector<GridColumn> columns, QObject *parent)
    : FlatGridModel(std::move(columns), parent), m_cursor(cursor)
{
    reload();
}

BrowseModel::Row BrowseModel::read() const
{
    Row r;
    r.recno = m_cursor.recNo();
    r.values.reserve(m_columns.size());
    for (const GridColumn &c : m_columns)
        r.values.push_back(c.field.isEmpty() ? QVariant() : m_cursor.value(c.field));
    ++m_reads;
    return r;
}

int BrowseModel::reload()
{
    const uint32_t current = m_cursor.atEnd() ? 0 : m_cursor.recNo();
    beginResetModel();
    m_rows.clear();
    m_first = 0;
    m_topKnown = m_bottomKnown = false;
    m_pendingCount = -1;
    m_pendingReset = false;
    m_pinRec = 0;
    m_pinRow = -1;
    m_count = int(m_cursor.rowEstimate());
    endResetModel();
    if (!current)
        return ensure(0) ? 0 : -1;
    return rowOfCurrent();
}

int BrowseModel::rowOfCurrent()
{
    if (m_cursor.atEnd())
        return -1;
    const CursorRun run(m_cursor);
    const uint32_t current = m_cursor.recNo();
    // The row is the key's position in the order when the cursor can tell
    // it; otherwise the records above are counted back to the top. Only
    // the rows just above are read.
    uint64_t keyRow = 0;
    bool exact = false;
    const bool byKey =
        m_cursor.keyRow(keyRow, exact) && keyRow < uint64_t(std::numeric_limits<int>::max() - 2 * kWindow);
    int back = 0;
    std::deque<Row> above;
    while ((!byKey || back < kStep) && m_cursor.skip(-1)) {
        ++back;
        if (back <= kStep)
            above.push_front(read());
    }
    // Fewer rows above than a step: the top was met, the row is exact.
    const bool top = !byKey || back < kStep;
    const int row = top ? back : std::max(back, int(keyRow));
    beginResetModel();
    m_rows = std::move(above);
    m_first = row - int(m_rows.size());
    m_topKnown = top || exact;
    m_cursor.go(current);
    m_rows.push_back(read());
    if (m_count <= row)
        m_count = row + 1;
    m_pinRec = current;
    m_pinRow = row;
    endResetModel();
    extendDown(row + kStep);
    m_cursor.go(current);
    return row;
}

bool BrowseModel::moveTo(int row)
{
    if (row == m_pinRow && m_pinRec && (row < m_first || row >= m_first + int(m_rows.size()))) {
        // The current record, outside the window: no need to read up to it.
        m_cursor.go(m_pinRec);
        return true;
    }
    if (!ensure(row))
        return false;
    m_pinRec = m_rows[size_t(row - m_first)].recno;
    m_pinRow = row;
    m_cursor.go(m_pinRec);
    return true;
}

// The row itself when it is read, else a row that is; -1 when none is.
int BrowseModel::heldRow(int row) const
{
    if (m_rows.empty())
        return -1;
    return row >= m_first && row < m_first + int(m_rows.size()) ? row : m_first;
}

int BrowseModel::rowOfRecord(uint32_t recno) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].recno == recno)
            return m_first + int(i);
    return recno && recno == m_pinRec ? m_pinRow : -1;
}

int BrowseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant BrowseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = m_measuring && heldRow(index.row()) >= 0 ? heldRow(index.row()) : index.row();
    if (!ensure(row))
        return {};
    const Row &r = m_rows[size_t(row - m_first)];
    if (role == RecNoRole)
        return r.recno;
    const GridRow whole(*this, r.values);
    return cellData(index.column(), r.values[size_t(index.column())], role, &whole);
}

uint32_t BrowseModel::recNoAt(const QModelIndex &index) const
{
    if (!index.isValid() || !ensure(index.row()))
        return 0;
    return m_rows[size_t(index.row() - m_first)].recno;
}

bool BrowseModel::ensure(int row) const
{
    if (row < 0 || row >= knownCount() || m_busy)
        return false;
    const int last = m_first + int(m_rows.size()); // one past
    if (row >= m_first && row < last)
        return true;
    m_busy = true;
    const CursorRun run(m_cursor);
    const uint32_t keep = m_cursor.atEnd() ? 0 : m_cursor.recNo();
    if (!m_rows.empty() && row >= last && row < last + kWindow / 2) {
        extendDown(row + kStep);
    } else if (!m_rows.empty() && row < m_first && row >= m_first - kWindow / 2) {
        extendUp(row - kStep);
    } else {
        // A jump: from the bottom only once the count is exact (rows are
        // numbered from the top), otherwise from the nearer known row.
        fillFrom(row, m_bottomKnown && m_topKnown && row > knownCount() / 2);
    }
    if (keep)
        m_cursor.go(keep);
    m_busy = false;
    return row >= m_first && row < m_first + int(m_rows.size());
}

bool BrowseModel::fillFrom(int row, bool fromBottom) const
{
    // Known rows to walk from: the window's edges.
    const bool window = !m_rows.empty();
    const int front = m_first;
    const uint32_t frontRec = window ? m_rows.front().recno : 0;
    const int back = m_first + int(m_rows.size()) - 1;
    const uint32_t backRec = window ? m_rows.back().recno : 0;
    m_rows.clear();
    if (fromBottom) {
        m_cursor.goBottom();
        if (m_cursor.atEnd()) {
            shrinkTo(0);
            return false;
        }
        m_bottomKnown = true;
        int r = knownCount() - 1;
        std::deque<Row> rows;
        rows.push_front(read());
        const int lowest = std::max(0, row - kStep);
        while (r > lowest) {
            if (!m_cursor.skip(-1)) {
                // The top came first: the count was an overestimate.
                m_topKnown = true;
                const int real = knownCount() - r;
                m_rows = std::move(rows);
                m_first = 0;
                shrinkTo(real);
                return true;
            }
            --r;
            rows.push_front(read());
        }
        m_rows = std::move(rows);
        m_first = r;
        return true;
    }
    int start = std::max(0, row - kStep);
    int r = 0;
    if (m_cursor.goKeyRow(uint64_t(start))) {
        // Every key is a row: straight there.
        r = start;
        m_topKnown = true;
    } else if (m_cursor.goNearKeyRow(uint64_t(start))) {
        // Hidden records among the keys: the key's position numbers the
        // rows from here on, an estimate the top corrects when it is met.
        r = start;
        m_topKnown = start == 0;
    } else if (window && start > back) {
        m_cursor.go(backRec);
        r = back;
    } else if (window && start < front && (!m_topKnown || front - start < start)) {
        // Up from the window's first row: shorter than from the top, or the
        // only way to keep the numbering while the top is unknown.
        m_cursor.go(frontRec);
        r = front;
        while (r > start) {
            if (!m_cursor.skip(-1)) {
                // Fewer rows above than numbered: every row moves up.
                shiftRows(-r);
                m_topKnown = true;
                row = std::max(0, row - r);
                start = 0;
                m_cursor.goTop();
                r = 0;
                break;
            }
            --r;
        }
        if (r == 0 && !m_topKnown) {
            // On row 0 without having met the top: is there a row above?
            if (m_cursor.skip(-1)) {
                m_cursor.skip(1);
            } else {
                m_cursor.goTop();
                m_topKnown = true;
            }
        }
    } else {
        m_cursor.goTop();
        if (m_cursor.atEnd()) {
            shrinkTo(0);
            return false;
        }
        m_topKnown = true;
    }
    // Skip to the window start without reading fields.
    while (r < start) {
        if (!m_cursor.skip(1)) {
            shrinkTo(r + 1);
            m_bottomKnown = true;
            m_cursor.goBottom();
            m_rows.push_back(read());
            m_first = r;
            return true;
        }
        ++r;
    }
    m_first = r;
    m_rows.push_back(read());
    extendDown(row + kStep);
    return true;
}

void BrowseModel::extendDown(int row) const
{
    if (m_rows.empty())
        return;
    m_cursor.go(m_rows.back().recno);
    int r = m_first + int(m_rows.size()) - 1;
    const int target = std::min(row, knownCount() - 1);
    while (r < target) {
        if (!m_cursor.skip(1)) {
            m_bottomKnown = true;
            shrinkTo(r + 1);
            break;
        }
        ++r;
        m_rows.push_back(read());
    }
    if (r == knownCount() - 1 && !m_bottomKnown) {
        // Rows beyond the estimate: grow the count as they appear.
        if (m_cursor.skip(1)) {
            m_rows.push_back(read());
            growTo(m_first + int(m_rows.size()));
        } else {
            m_bottomKnown = true;
        }
    }
    trim(m_first + int(m_rows.size()) - 1);
}

void BrowseModel::extendUp(int row) const
{
    if (m_rows.empty())
        return;
    m_cursor.go(m_rows.front().recno);
    const int target = std::max(0, row);
    while (m_first > target) {
        if (!m_cursor.skip(-1)) {
            // The top is here: every row moves up.
            m_topKnown = true;
            shiftRows(-m_first);
            break;
        }
        --m_first;
        m_rows.push_front(read());
    }
    if (m_first == 0 && !m_topKnown && !m_cursor.skip(-1))
        m_topKnown = true;
    trim(m_first);
}

void BrowseModel::trim(int keepRow) const
{
    while (int(m_rows.size()) > kWindow) {
        if (keepRow - m_first > int(m_rows.size()) / 2) {
            m_rows.pop_front();
            ++m_first;
        } else {
            m_rows.pop_back();
        }
    }
}

void BrowseModel::shrinkTo(int count) const
{
    // Structure changes reach the view from the event loop, never from
    // inside a paint that asked for data.
    if (count >= m_count && m_pendingCount < 0)
        return;
    m_pendingCount = count;
    schedule();
}

void BrowseModel::growTo(int count) const
{
    m_pendingCount = std::max(count, m_pendingCount);
    schedule();
}

void BrowseModel::shiftRows(int by) const
{
    m_first += by;
    if (m_pinRow >= 0)
        m_pinRow = std::max(0, m_pinRow + by);
    m_pendingCount = (m_pendingCount >= 0 ? m_pendingCount : m_count) + by;
    m_pendingReset = true;
    schedule();
}

void BrowseModel::schedule() const
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    auto *self = const_cast<BrowseModel *>(this);
    QTimer::singleShot(0, self, [self] { self->applyPending(); });
}

void BrowseModel::applyPending()
{
    m_scheduled = false;
    const int target = m_pendingCount;
    m_pendingCount = -1;
    if (m_pendingReset) {
        m_pendingReset = false;
        m_renumbering = true;
        beginResetModel();
        if (target >= 0)
            m_count = target;
        endResetModel();
        m_renumbering = false;
        return;
    }
    if (target < 0 || target == m_count)
        return;
    if (target < m_count) {
        beginRemoveRows({}, target, m_count - 1);
        m_count = target;
        endRemoveRows();
    } else {
        beginInsertRows({}, m_count, target - 1);
        m_count = target;
        endInsertRows();
    }
}

int BrowseModel::knownCount() const
{
    return m_pendingCount >= 0 ? m_pendingCount : m_count;
}

} // namespace vorn::ui
