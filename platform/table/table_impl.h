#pragma once
// Private state of Table, shared by table.cpp and table_maint.cpp.

#include "platform/table/dbf.h"
#include "platform/table/expr.h"
#include "platform/table/ntx.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <unordered_map>

namespace vorn {

// Small text helpers of table.cpp and table_maint.cpp.
inline std::string upperAscii(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline std::string_view trimRight(std::string_view s)
{
    // Eight blanks at a time: a byte is a space or a NUL when no bit but
    // 0x20 is set.
    while (s.size() >= 8) {
        uint64_t w = 0;
        std::memcpy(&w, s.data() + s.size() - 8, 8);
        if ((w & ~0x2020202020202020ull) != 0)
            break;
        s.remove_suffix(8);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

inline std::string_view trimBoth(std::string_view s)
{
    s = trimRight(s);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

struct TableOrder
{
    std::filesystem::path path;
    NtxIndex ntx;
    std::shared_ptr<const Expr> key;
    std::shared_ptr<const Expr> forCond; // null = every record
    uint32_t lockRank = 0;               // place in the lock order of the table's indexes (rankOrders)
    // The record bytes the key and the FOR condition read, kept when they
    // read nothing else (noteInputs): a commit that leaves those bytes as
    // they were leaves this order as it is.
    std::vector<std::pair<uint32_t, uint32_t>> inputs;
    bool inputsKnown = false;
    void noteInputs();
    bool sameInputs(const char *a, const char *b) const
    {
        for (const auto &[off, len] : inputs)
            if (std::memcmp(a + off, b + off, len) != 0)
                return false;
        return true;
    }
    // Scope of this order, key prefixes (CP850).
    bool scoped = false;
    std::string scopeBegin, scopeEnd;
};

// An order whose entries a commit changes.
struct KeyChange
{
    TableOrder *o = nullptr;
    bool oldIn = false, newIn = false;
    std::string oldKey, newKey;
};

// Everything but the class name lives here so free helpers can take it.
struct TableCore
{
    DbfFile dbf;
    std::filesystem::path path;
    Table::OpenOptions options;
    std::vector<std::unique_ptr<TableOrder>> orders;
    int order = 0;       // 0 = natural
    uint64_t openId = 0; // Table::OpenId

    // Current record: buffer (with pending changes) and as last read/written.
    std::vector<char> rec, orig, blank;
    // The record as on disk when a lock reads it again.
    std::vector<char> reread;
    uint32_t recno = 0;
    bool eof = true, bof = false, found = false, dirty = false;
    // Shared mode: Go named record recno and left it unread; its first use
    // reads it (settle), and a lock taken on it first reads it only under
    // the lock. rec, orig and pos say nothing until then.
    bool unread = false;
    void settle()
    {
        if (unread)
            readUnread();
    }
    void readUnread();
    // Index position of the current record in the current order.
    NtxEntry pos;
    bool posValid = false;
    std::map<int, std::string> pendingMemo; // field index -> CP850 text
    // Appended by AppendBlank and not yet in the orders: its keys go in at
    // its first commit (Commit, any move, Unlock, Close). newKeysDone counts
    // the orders already given the key, so a failed commit resumes.
    bool newRec = false;
    size_t newKeysDone = 0;
    // Table::SetUnlockHook.
    uint32_t unlockHookRecno = 0;
    void (*unlockHook)(void *) = nullptr;
    void *unlockHookContext = nullptr;
    void runUnlockHook(uint32_t recno)
    {
        if (!unlockHook || (recno != 0 && recno != unlockHookRecno))
            return;
        void (*hook)(void *) = unlockHook;
        unlockHook = nullptr;
        hook(unlockHookContext);
    }

    // Read-ahead of natural-order skips: records [aheadFirst, aheadFirst +
    // aheadCount) as read at aheadAt (coarse monotonic clock, ns). Any other read, a
    // write and every top/bottom move drop it; see Table's state comment.
    std::vector<char> ahead;
    uint32_t aheadFirst = 0, aheadCount = 0;
    size_t aheadBytes = 0; // of the next block: grows while a scan goes on block after block
    int64_t aheadAt = 0;
    uint64_t aheadGen = 0;     // the file's write generation the block matches
    bool recFromAhead = false; // the current record came from the read-ahead

    bool softSeek = false;
    bool hideDeleted = true;
    std::shared_ptr<const Expr> filter;
    std::vector<XValue> filterParams;
    QString filterText;
    ProgressFn progress;

    std::unordered_map<std::string, std::shared_ptr<const Expr>> exprCache;
    std::string keyA, keyB;           // scratch
    std::vector<KeyChange> changeBuf; // scratch of commit: its keys keep their memory
    NtxEntry skipFrom, skipNext;      // scratch of skipOne

    // SkipRun: nesting depth, the run's header epoch (0: none yet) and its
    // last move (coarse monotonic clock, ns); runTrust is the epoch of the move under
    // way when it came from the run (0 otherwise).
    int runDepth = 0;
    uint64_t runEpoch = 0, runTrust = 0;
    int64_t runAt = 0;
    // The epoch under which the index headers of a move are trusted: the
    // file lock's, the run's (a new one after a pause), or 0 (compared at
    // every read).
    uint64_t headerEpoch();

    // Creation state of CreateNew/CreateField/CreateExec.
    std::filesystem::path createPath;
    std::vector<DbfFieldDef> createFields;

    // --- helpers (table.cpp) ---
    std::string tableName() const;
    TableState state() const;
    void checkInvariants() const; // see table.h; stops the program when one fails
    // The number of the first invariant that fails (0: none) and what it says.
    int brokenInvariant(const char *&what) const;
    void requireOpen() const;
    void requireWritable() const;
    ExprRecord exprRecord(const char *buf, uint32_t n) const;
    std::shared_ptr<const Expr> compileCached(std::string_view text);
    // A field by name, found in one call to the file (a closed file has no
    // names); field() and readable() throw when it is missing.
    const DbfField &field(std::string_view name) const
    {
        if (const DbfField *f = dbf.fieldNamed(name))
            return *f;
        fieldMissing(name);
    }
    const DbfField *findField(std::string_view name) const { return dbf.fieldNamed(name); }
    const DbfField *readable(std::string_view name)
    {
        settle();
        return &field(name);
    }
    // Through a FieldRef: looked up by name only when it was last used on
    // another open.
    int fieldIndex(const FieldRef &r) const
    {
        if (r.open_ != openId || r.index_ < 0) {
            r.index_ = dbf.fieldIndex(r.name_);
            r.open_ = openId;
            if (r.index_ < 0)
                fieldMissing(r.name_);
        }
        return r.index_;
    }
    const DbfField &field(const FieldRef &r) const { return dbf.fields()[static_cast<size_t>(fieldIndex(r))]; }
    // fieldIndex without the failure: -1 when missing (not kept).
    int fieldIndexOrNone(const FieldRef &r) const
    {
        if (r.open_ != openId || r.index_ < 0) {
            const int i = dbf.fieldIndex(r.name_);
            if (i < 0)
                return -1;
            r.index_ = i;
            r.open_ = openId;
        }
        return r.index_;
    }
    const DbfField *readable(const FieldRef &r)
    {
        settle();
        return &field(r);
    }
    [[noreturn]] void fieldMissing(std::string_view name) const;
    void evalKey(const TableOrder &o, const char *buf, uint32_t n, std::string &out) const;
    bool forOk(const TableOrder &o, const char *buf, uint32_t n) const;
    bool visible(const char *buf, uint32_t n) const;
    bool inScope(const TableOrder &o, std::string_view key, int *side = nullptr) const;
    bool readAt(uint32_t n);                 // into rec/orig; false past the end
    bool readNear(uint32_t n, bool forward); // readAt through the read-ahead
    // readAt of the record an entry of o names; false also when the entry
    // went stale after it was read (shared mode: another workstation's
    // commit changed the record's key there and moves the entry).
    bool readEntry(TableOrder &o, const NtxEntry &e);
    void dropAhead() { aheadCount = 0; }
    bool keyOnDisk(TableOrder &o, uint32_t n, std::string &key); // false: no entry
    void advanceCovered(TableOrder &o, uint32_t upTo, uint32_t ours, uint32_t budget);
    // Exclusive mode, before the table file changes: marks every order as
    // changed until its next flush (see NtxIndex::beginChange).
    void markExclusiveChange();
    void repairCoverage();
    void requireCovered(uint32_t count);            // a reader the repair cannot be done for
    void completeLocked(uint32_t n);                // after Rlock succeeded
    void refreshLocked(uint32_t n, bool wholeFile); // after Rlock/Flock succeeded
    void setEof();
    // Drops what Replace put in the buffer: read again from disk (the record
    // as last read when that fails; never throws). An appended record keeps
    // its keys to do.
    void discardPending();
    // The index position of the current record in the current order is its
    // key, worked out only when a move needs it (skipOne, OrdKeyNo): a read,
    // a commit or an order change just forgets the one kept.
    void forgetPos() { posValid = false; }
    void posFromRecord();
    void commit();
    void goTop();
    void goBottom();
    bool skipOne(bool forward);
    // From entry e (ok = there is one) forward to the first shown record in
    // the scope: it becomes current and true, else false.
    bool landForward(TableOrder &o, NtxEntry &e, bool ok);
    uint32_t countForMove(uint32_t wanted);
    TableOrder *cur() { return order > 0 ? orders[static_cast<size_t>(order - 1)].get() : nullptr; }

    // --- maintenance helpers (table_maint.cpp) ---
    template <typename Fn> void forEachRecord(const ProgressFn &progress, int from, int to, Fn &&fn);
    void collectEntries(TableOrder &o, std::vector<NtxEntry> &entries, const ProgressFn &progress, int from, int to);
    // Flat build records (key, native record number) of each order, one pass.
    void collectFlat(const std::vector<TableOrder *> &os, std::vector<std::vector<char>> &out,
                     const ProgressFn &progress, int from, int to);
    void rebuildOrders(const std::vector<TableOrder *> &os, const ProgressFn &progress, int from, int to);
    // The rebuild source of an order (NtxIndex::RebuildSource): every record
    // with its key but new records not yet committed (ours, or blank ones
    // after covered that another process holds locked); returns the records
    // known covered.
    uint32_t entriesForRebuild(TableOrder &o, uint32_t covered, std::vector<char> &out);
    std::vector<TableOrder *> allOrders();
    void removeLeftovers(); // of dead processes' packs and index builds
    void openOrder(TableOrder &o);
    // The lock order of the indexes (by path, the same in every process),
    // ranked once whenever the set of orders changes.
    void rankOrders();
};

struct Table::Impl : TableCore
{
};

// Checks the table's invariants when the public call that made it returns
// normally (checked builds only). A call made while an exception unwinds
// (from a destructor) goes unchecked.
class CheckedCall
{
public:
#ifdef VORN_CHECKS
    explicit CheckedCall(TableCore &t) : t_(t) {}
    ~CheckedCall()
    {
        const char *what = nullptr;
        if (t_.brokenInvariant(what) != 0 && std::uncaught_exceptions() == 0)
            t_.checkInvariants();
    }

private:
    TableCore &t_;
#else
    explicit CheckedCall(TableCore &) {}
#endif
};

std::string readMemoThunk(void *ctx, uint32_t block);
bool isPrefixEqual(std::string_view key, std::string_view prefix);

} // namespace vorn
