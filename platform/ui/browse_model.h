#pragma once
// Live grid model over a table in its current index order. Only a window of
// rows around what the view shows is read, by moving record by record from
// a known row (the window's edges, the top or the bottom), so a table of any
// size opens and scrolls without being loaded. The row count starts as the
// table's record count and becomes exact once both ends have been met, so
// the scroll bar is approximate on filtered or deleted-hiding tables.
//
// Numbering: a sought record takes its row from its key's position in the
// order. When hidden records (deleted ones) may stand above it, that row can
// be too high: the top stays unknown, and jumps walk from the window so the
// numbering stays one; meeting the top renumbers every row by the same
// amount (a model reset with renumbering() true), and the view then moves
// its current row to where its record went (rowOfRecord).

#include "platform/ui/grid_model.h"

#include <cstdint>
#include <deque>

namespace vorn::ui {

// A seek typed by the user on a seek column. The seek key is "NN+expr": the
// index order NN (-1: the typed text is a record number), then an xBase key
// expression where the first "°" stands for the typed text and the first
// "[COLUMN]" for that column's field on the current record; both go in as
// bound data, never as expression text.
struct SeekRequest
{
    QString seekKey;
    QString typed;
    std::function<QString(const QString &column)> fieldOf; // column name -> field
    QString filter;                                        // condition the record found must meet ("" = none)
    bool exact = false;                                    // only a key that begins with the sought one counts as found
};

// What the live model needs of an open table.
class RecordCursor
{
public:
    virtual ~RecordCursor();
    virtual void goTop() = 0;
    virtual void goBottom() = 0;
    virtual bool skip(int n) = 0; // one step of +1/-1; false at Bof/Eof (position then undefined)
    virtual void go(uint32_t recno) = 0;
    virtual uint32_t recNo() const = 0;
    virtual bool atEnd() const = 0; // Eof (empty table, or after a failed move)
    virtual uint32_t rowEstimate() = 0;
    virtual QVariant value(const QString &field) const = 0;
    // Soft seek through a seek key: true on the record found; otherwise the
    // cursor stays on the record it was on (error set when the key or the
    // table failed, empty when nothing was found). The order sought stays.
    virtual bool seekTyped(const SeekRequest &request, QString *error = nullptr);
    // Type, width and decimals of a field; false when there is no such field.
    virtual bool fieldInfo(const QString &field, char &type, int &width, int &decimals) const;
    // Row of the current record counted from the order's keys alone, without
    // reading records; false when the cursor cannot tell. exact: every key
    // is a row; otherwise hidden records above (deleted ones) may make the
    // row too high, never too low.
    virtual bool keyRow(uint64_t &row, bool &exact);
    // To the record on row when keyRow is exact; false otherwise and past
    // the end (the position is then undefined).
    virtual bool goKeyRow(uint64_t row);
    // To the first shown record from the key on row on, when keyRow is an
    // estimate (hidden deleted records count as keys); false when the cursor
    // cannot place itself without reading records, or past the end.
    virtual bool goNearKeyRow(uint64_t row);
    // The moves between beginRun and endRun are one fetch (see CursorRun);
    // pairs may nest.
    virtual void beginRun() {}
    virtual void endRun() {}
};

// The moves of one fetch of rows (a page, a jump, a reload) for as long as
// it lives; a table cursor then compares its order's header once for the
// fetch instead of at every move. Single moves between fetches keep the
// check at every move.
class CursorRun
{
public:
    explicit CursorRun(RecordCursor &cursor) : m_cursor(cursor) { m_cursor.beginRun(); }
    ~CursorRun() { m_cursor.endRun(); }
    CursorRun(const CursorRun &) = delete;
    CursorRun &operator=(const CursorRun &) = delete;

private:
    RecordCursor &m_cursor;
};

class BrowseModel : public FlatGridModel
{
public:
    BrowseModel(RecordCursor &cursor, std::vector<GridColumn> columns, QObject *parent = nullptr);

    // Rebuilds from the table (after a seek, a new order or other writes) and
    // returns the row of the cursor's current record.
    int reload();
    // Row of the table's current record: its key's position when the cursor
    // tells it, else counted back to the top (skipping records, reading only
    // the rows above the window); the window is anchored there.
    int rowOfCurrent();
    // Moves the table to the row's record (the table follows the grid).
    bool moveTo(int row);
    // Row of a record: in the window, or the current record (the last one
    // moved to or sought), whose row is kept through renumbering; -1 unknown.
    int rowOfRecord(uint32_t recno) const;
    // While the view measures its rows (all of one height), a row not read
    // answers with one that is, so measuring reads nothing.
    void setMeasuring(bool on) { m_measuring = on; }
    // True during the reset that renumbers the rows.
    bool renumbering() const { return m_renumbering; }
    RecordCursor &cursor() const { return m_cursor; }

    // Records read so far (each read of a row's fields counts one).
    uint64_t recordsRead() const { return m_reads; }
    bool countExact() const { return m_topKnown && m_bottomKnown; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    uint32_t recNoAt(const QModelIndex &index) const override;

    static constexpr int kStep = 32;    // rows fetched ahead of a request
    static constexpr int kWindow = 600; // rows kept

private:
    struct Row
    {
        uint32_t recno;
        std::vector<QVariant> values;
    };
    bool ensure(int row) const;
    bool fillFrom(int row, bool fromBottom) const;
    void extendDown(int row) const;
    void extendUp(int row) const;
    Row read() const;
    void trim(int keepRow) const;
    void shrinkTo(int count) const;
    void shiftRows(int by) const;
    void growTo(int count) const;
    void schedule() const;
    void applyPending();
    int knownCount() const;
    int heldRow(int row) const;

    RecordCursor &m_cursor;
    mutable std::deque<Row> m_rows;
    mutable int m_first = 0;
    mutable int m_count = 0;
    mutable bool m_topKnown = false;
    mutable bool m_bottomKnown = false;
    mutable uint64_t m_reads = 0;
    mutable bool m_busy = false;
    mutable int m_pendingCount = -1;
    mutable bool m_pendingReset = false;
    mutable bool m_scheduled = false;
    mutable uint32_t m_pinRec = 0; // the current record and its row
    mutable int m_pinRow = -1;
    bool m_renumbering = false;
    bool m_measuring = false;
};

} // namespace vorn::ui
