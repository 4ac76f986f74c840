#include "platform/table/table.h"

#include "platform/table/codepage.h"
#include "platform/table/collation.h"
#include "platform/table/table_impl.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <span>

namespace vorn {

void tableMisuse(const std::string &file, const std::string &message)
{
#ifdef VORN_CHECKS
    std::fprintf(stderr, "Vorn: errore di programma sulla tabella %s: %s\n", file.c_str(), message.c_str());
    std::fflush(stderr);
    std::abort();
#else
    throw TableMisuse(message + (file.empty() ? std::string() : " (" + file + ")"));
#endif
}

namespace {

// Under the table's file lock no other process commits: an order's header
// is compared once per lock and per write of this process to the file, not
// at every read (the index's invariant 3). In a run of moves (SkipRun) once
// per run, pause of the run and write. Off again when the read ends.
class TrustedHeader
{
public:
    TrustedHeader(TableCore &t, NtxIndex &ntx) : m_t(t), m_ntx(ntx)
    {
        if (!t.options.exclusive)
            ntx.trustHeader(t.headerEpoch(), t.dbf.writeGeneration());
    }
    ~TrustedHeader()
    {
        m_ntx.trustHeader(0, 0);
        m_t.runTrust = 0;
    }
    TrustedHeader(const TrustedHeader &) = delete;
    TrustedHeader &operator=(const TrustedHeader &) = delete;

private:
    TableCore &m_t;
    NtxIndex &m_ntx;
};

// Expression caches are bounded: texts built from templates vary.
constexpr size_t kExprCacheMax = 512;

// Read-ahead of natural-order skips: bytes of the first block, doubled for
// each next block of a forward scan up to the largest, and how long a block
// serves a shared table (other processes' commits show up at most this late).
constexpr size_t kAheadBytes = 64 * 1024;
constexpr size_t kAheadMaxBytes = 1024 * 1024;
constexpr int64_t kAheadSharedNs = 20'000'000;

// A run of moves (SkipRun) that stood still this long compares the index
// headers again. Run epochs keep the top bit, apart from file lock epochs.
constexpr int64_t kRunPauseNs = 20'000'000;
constexpr uint64_t kRunEpochBit = uint64_t(1) << 63;

// The coarse monotonic clock: read at every record of a scan, it costs a
// fraction of the precise one, and lags it by at most coarseLagNs().
int64_t coarseNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t coarseLagNs()
{
    static const int64_t lag = [] {
        timespec ts{};
        if (::clock_getres(CLOCK_MONOTONIC_COARSE, &ts) != 0)
            return kAheadSharedNs; // unknown: no block serves a second read
        return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }();
    return lag;
}

bool equalsNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

bool parseLogical(std::string_view text)
{
    text = trimBoth(text);
    if (!text.empty() && text.front() == '.')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    switch (text.front()) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
    case 'S':
    case 's':
    case '1':
        return true;
    default:
        return false;
    }
}

std::string numberTextTable(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

QString valueToText(const XValue &v)
{
    switch (v.type) {
    case XValue::Char:
        return fromOem(v.s);
    case XValue::Num:
        return QString::fromLatin1(numberTextTable(v.n));
    case XValue::Date:
        return QString::fromLatin1(dtoc(v.d));
    case XValue::Logic:
        return v.l ? QStringLiteral(".T.") : QStringLiteral(".F.");
    default:
        return {};
    }
}

std::shared_ptr<const Expr> compileFree(const QString &text)
{
    thread_local std::unordered_map<std::string, std::shared_ptr<const Expr>> cache;
    std::string t = toOem(text);
    auto it = cache.find(t);
    if (it != cache.end())
        return it->second;
    auto e = Expr::compile(t);
    if (cache.size() >= kExprCacheMax)
        cache.clear();
    cache.emplace(std::move(t), e);
    return e;
}

} // namespace

std::string readMemoThunk(void *ctx, uint32_t block)
{
    return static_cast<DbfFile *>(ctx)->readMemo(block);
}

bool isPrefixEqual(std::string_view key, std::string_view prefix)
{
    if (prefix.size() > key.size())
        return false;
    return collateCompare(key.data(), prefix.data(), prefix.size()) == 0;
}

// ---------------------------------------------------------------------------
// Impl helpers

std::string TableCore::tableName() const
{
    return upperAscii(path.filename().string());
}

void TableCore::requireOpen() const
{
    if (!dbf.isOpen())
        tableMisuse(path.string(),
                    "Tabella " + (path.empty() ? std::string("senza nome") : tableName()) + " non aperta.");
}

TableState TableCore::state() const
{
    if (!dbf.isOpen())
        return TableState::Closed;
    if (eof)
        return TableState::AtEof;
    if (newRec)
        return TableState::Appended;
    return dirty ? TableState::Pending : TableState::AtRecord;
}

int TableCore::brokenInvariant(const char *&what) const
{
    uint16_t len = 0;
    uint32_t count = 0;
    if (!dbf.openShape(len, count)) {
        if (!orders.empty() || order != 0 || filter || !eof || dirty || newRec || !pendingMemo.empty() ||
            aheadCount != 0)
            return what = "tabella chiusa con stato residuo", 1;
        return 0;
    }
    if (rec.size() != len || orig.size() != len || blank.size() != len)
        return what = "buffer del record di lunghezza errata", 2;
    if (order < 0 || order > static_cast<int>(orders.size()))
        return what = "ordine inesistente", 2;
    if (eof) {
        if (dirty || newRec || !pendingMemo.empty() || posValid || std::memcmp(rec.data(), blank.data(), len) != 0)
            return what = "fine tabella con un record nel buffer", 3;
    } else if (recno < 1 || recno > count) {
        return what = "numero di record fuori dalla tabella", 4;
    }
    if (!pendingMemo.empty() && !dirty)
        return what = "memo in sospeso senza modifiche", 5;
    if (posValid && (order == 0 || pos.recno != recno))
        return what = "posizione d'indice di un altro record", 6;
    if (options.readOnly && (dirty || newRec))
        return what = "modifiche su una tabella in sola lettura", 7;
    if (aheadCount > 0 && ahead.size() < static_cast<size_t>(aheadCount) * len)
        return what = "blocco di lettura anticipata incompleto", 8;
    return 0;
}

void TableCore::checkInvariants() const
{
    const char *what = nullptr;
    if (const int n = brokenInvariant(what))
        tableMisuse(path.string(),
                    "Tabella " + tableName() + ": invariante " + std::to_string(n) + " violata (" + what + ").");
}

void TableCore::requireWritable() const
{
    requireOpen();
    if (options.readOnly)
        throw TableError(TableError::Kind::Invalid, path.string(),
                         "Tabella " + tableName() + " aperta in sola lettura.");
}

ExprRecord TableCore::exprRecord(const char *buf, uint32_t n) const
{
    ExprRecord r;
    r.record = buf;
    r.recno = n;
    r.deleted = buf && buf[0] == '*';
    if (dbf.hasMemo()) {
        r.readMemo = &readMemoThunk;
        r.memoCtx = const_cast<DbfFile *>(&dbf);
    }
    return r;
}

std::shared_ptr<const Expr> TableCore::compileCached(std::string_view text)
{
    auto it = exprCache.find(std::string(text));
    if (it != exprCache.end())
        return it->second;
    auto e = Expr::compile(text, dbf.fields());
    if (exprCache.size() >= kExprCacheMax)
        exprCache.clear();
    exprCache.emplace(std::string(text), e);
    return e;
}

// Reads of a field the table lacks are never an empty value. On a table
// this process created from its own names the name is misspelt (a
// mistake); on any other file the file lacks it (an older structure, a
// damaged header): a TableError naming both.
void TableCore::fieldMissing(std::string_view name) const
{
    requireOpen();
    const std::string message =
        "Campo " + fromOem(name).toStdString() + " inesistente nella tabella " + tableName() + ".";
    if (dbf.ownStructure())
        tableMisuse(path.string(), message);
    throw TableError(TableError::Kind::Corrupt, path.string(), message);
}

void TableOrder::noteInputs()
{
    std::vector<std::pair<uint32_t, uint32_t>> cond;
    inputsKnown = key && key->recordBytes(inputs) && (!forCond || forCond->recordBytes(cond));
    if (!inputsKnown) {
        inputs.clear();
        return;
    }
    inputs.insert(inputs.end(), cond.begin(), cond.end());
    // Sorted and merged: one comparison per run of bytes.
    std::sort(inputs.begin(), inputs.end());
    size_t k = 0;
    for (size_t i = 1; i < inputs.size(); ++i) {
        if (inputs[i].first <= inputs[k].first + inputs[k].second)
            inputs[k].second = std::max(inputs[k].second, inputs[i].first + inputs[i].second - inputs[k].first);
        else
            inputs[++k] = inputs[i];
    }
    if (!inputs.empty())
        inputs.resize(k + 1);
}

void TableCore::evalKey(const TableOrder &o, const char *buf, uint32_t n, std::string &out) const
{
    o.key->evalKey(exprRecord(buf, n), out);
}

bool TableCore::forOk(const TableOrder &o, const char *buf, uint32_t n) const
{
    return !o.forCond || o.forCond->evalLogical(exprRecord(buf, n));
}

bool TableCore::visible(const char *buf, uint32_t n) const
{
    if (hideDeleted && buf[0] == '*')
        return false;
    if (filter && !filter->evalLogical(exprRecord(buf, n), filterParams.empty() ? nullptr : &filterParams))
        return false;
    return true;
}

bool TableCore::inScope(const TableOrder &o, std::string_view key, int *side) const
{
    if (!o.scoped)
        return true;
    const size_t lb = std::min(o.scopeBegin.size(), key.size());
    if (collateCompare(key.data(), o.scopeBegin.data(), lb) < 0) {
        if (side)
            *side = -1;
        return false;
    }
    const size_t le = std::min(o.scopeEnd.size(), key.size());
    if (collateCompare(key.data(), o.scopeEnd.data(), le) > 0) {
        if (side)
            *side = 1;
        return false;
    }
    return true;
}

void TableCore::readUnread()
{
    unread = false;
    if (!readAt(recno)) {
        setEof();
        return;
    }
    forgetPos();
}

bool TableCore::readAt(uint32_t n)
{
    unread = false;
    aheadCount = 0;
    recFromAhead = false;
    if (n == 0 || !dbf.readRecord(n, rec.data()))
        return false;
    std::memcpy(orig.data(), rec.data(), rec.size());
    recno = n;
    eof = false;
    dirty = false;
    if (!pendingMemo.empty())
        pendingMemo.clear();
    return true;
}

bool TableCore::readNear(uint32_t n, bool forward)
{
    if (n == 0)
        return false;
    const size_t rl = rec.size();
    bool have = aheadCount > 0 && n >= aheadFirst && n - aheadFirst < aheadCount && dbf.writeGeneration() == aheadGen;
    // Served while surely within kAheadSharedNs of its read.
    if (have && !options.exclusive && !dbf.fileLockedByMe() && coarseNs() - aheadAt + coarseLagNs() >= kAheadSharedNs)
        have = false;
    if (!have) {
        // A forward scan that reached the end of the block reads more at once.
        const bool scan = forward && aheadCount > 0 && n == aheadFirst + aheadCount;
        aheadBytes = scan ? std::min(kAheadMaxBytes, std::max(kAheadBytes, aheadBytes * 2)) : kAheadBytes;
        const uint32_t per = static_cast<uint32_t>(std::max<size_t>(1, aheadBytes / rl));
        const uint32_t first = forward ? n : n > per ? n - per + 1 : 1;
        const uint32_t want = forward ? per : n - first + 1;
        ahead.resize(static_cast<size_t>(per) * rl);
        aheadCount = 0;
        aheadGen = dbf.writeGeneration();
        const uint32_t got = dbf.readRecords(first, want, ahead.data());
        if (n - first >= got)
            return false;
        aheadFirst = first;
        aheadCount = got;
        aheadAt = options.exclusive ? 0 : coarseNs();
    }
    std::memcpy(rec.data(), ahead.data() + static_cast<size_t>(n - aheadFirst) * rl, rl);
    std::memcpy(orig.data(), rec.data(), rl);
    unread = false;
    recno = n;
    eof = false;
    dirty = false;
    if (!pendingMemo.empty())
        pendingMemo.clear();
    recFromAhead = true;
    return true;
}

bool TableCore::readEntry(TableOrder &o, const NtxEntry &e)
{
    // A commit elsewhere writes the record under the index lock of every
    // order whose key it changes, then moves the entry: a record read in
    // between no longer carries the entry's key. Asking the index again
    // waits for that commit; an entry still there (the record may have
    // come back to it since) is read again, and in the end shown as the
    // index has it.
    for (int attempt = 0;; ++attempt) {
        if (!readAt(e.recno))
            return false;
        if (options.exclusive)
            return true;
        // The record's key as the index pads it, compared in place.
        if (forOk(o, orig.data(), e.recno) && o.key->keyEquals(exprRecord(orig.data(), e.recno), e.key))
            return true;
        // Whether the entry is still there is asked of the index as it is
        // now, also in a run that trusts the header it compared.
        if (runTrust != 0)
            o.ntx.trustHeader(0, 0);
        const bool there = o.ntx.contains(e.key, e.recno);
        if (runTrust != 0)
            o.ntx.trustHeader(runTrust, dbf.writeGeneration());
        if (!there)
            return false;
        if (attempt == 2)
            return true;
    }
}

uint64_t TableCore::headerEpoch()
{
    runTrust = 0;
    if (const uint64_t e = dbf.fileLockEpoch())
        return e;
    if (runDepth == 0)
        return 0;
    static std::atomic<uint64_t> runs{0};
    const int64_t now = coarseNs();
    if (runEpoch == 0 || now - runAt > kRunPauseNs)
        runEpoch = kRunEpochBit | ++runs;
    runAt = now;
    runTrust = runEpoch;
    return runEpoch;
}

void TableCore::setEof()
{
    unread = false;
    std::memcpy(rec.data(), blank.data(), blank.size());
    std::memcpy(orig.data(), blank.data(), blank.size());
    recno = dbf.isOpen() ? dbf.recordCount(false) + 1 : 0;
    eof = true;
    dirty = false;
    posValid = false;
    pendingMemo.clear();
}

void TableCore::posFromRecord()
{
    TableOrder *o = cur();
    if (!o || eof) {
        posValid = false;
        return;
    }
    evalKey(*o, orig.data(), recno, pos.key);
    pos.recno = recno;
    posValid = true;
}

void TableCore::refreshLocked(uint32_t n, bool wholeFile)
{
    if (wholeFile)
        aheadCount = 0; // no time limit on blocks while the file lock is held
    // Another workstation may have committed the record since we read it:
    // once it is locked, it is read again so a Replace starts from what is
    // on disk. Changes already replaced into the buffer are kept on top.
    if (n != recno || eof || newRec || options.exclusive)
        return;
    std::vector<char> &disk = reread;
    disk.resize(rec.size());
    if (!dbf.readRecord(n, disk.data())) {
        setEof();
        return;
    }
    if (dirty) {
        std::vector<char> mine(disk);
        if (rec[0] != orig[0])
            mine[0] = rec[0];
        for (const DbfField &f : dbf.fields())
            if (std::memcmp(rec.data() + f.offset, orig.data() + f.offset, f.width) != 0)
                std::memcpy(mine.data() + f.offset, rec.data() + f.offset, f.width);
        std::swap(rec, mine);
    } else {
        std::memcpy(rec.data(), disk.data(), disk.size());
    }
    std::swap(orig, disk);
    if (aheadCount > 0 && n >= aheadFirst && n - aheadFirst < aheadCount)
        std::memcpy(ahead.data() + static_cast<size_t>(n - aheadFirst) * orig.size(), orig.data(), orig.size());
    recFromAhead = false;
    forgetPos();
}

uint32_t TableCore::countForMove(uint32_t wanted)
{
    uint32_t count = dbf.recordCount(false);
    if (wanted > count && !options.exclusive)
        count = dbf.recordCount(true);
    return count;
}

bool TableCore::keyOnDisk(TableOrder &o, uint32_t n, std::string &key)
{
    std::vector<char> buf(blank.size());
    if (!dbf.readRecord(n, buf.data()) || !forOk(o, buf.data(), n))
        return false;
    evalKey(o, buf.data(), n, key);
    return true;
}

// Inside a change of o (its index lock held exclusive): records after
// covered() that a killed writer left without their entries get them, from
// the record as on disk. A record another process holds locked may be its
// new record, whose entries are that process's to write: covered() stops
// before the first such record, but the records after it are checked too
// (an unlocked record belongs to no live appender: the lock is taken before
// the record is counted and kept until its commit); a commit, which keeps
// its work small, stops there instead. A file lock held elsewhere may cover
// any new record: the scan stops there. budget: records looked at, at most
// (0: every one, past held records too, as an open does).
void TableCore::advanceCovered(TableOrder &o, uint32_t upTo, uint32_t ours, uint32_t budget)
{
    uint32_t c = o.ntx.covered();
    if (c == NtxIndex::kCoveredUnknown || c > upTo)
        c = ours ? ours - 1 : upTo;
    uint32_t covered = c;
    bool held = false;
    std::string key;
    for (uint32_t r = c + 1, seen = 0; r <= upTo && (budget == 0 || seen < budget); ++r, ++seen) {
        if (r != ours) {
            // A file lock held elsewhere covers every record's byte too: a
            // commit, which stops at a held record, needs no test of its own.
            if (!options.exclusive && budget == 0 && dbf.fileLockedByOther())
                break;
            if (!options.exclusive && dbf.recordLockedByOther(r)) {
                if (budget != 0)
                    break;
                held = true;
                continue;
            }
            if (keyOnDisk(o, r, key) && !o.ntx.containsWritten(key, r))
                o.ntx.insert(key, r);
        }
        if (!held)
            covered = r;
    }
    o.ntx.setCovered(covered);
}

// At open: records that a killed writer left without their entries get
// them now, every one, rather than at the next new records. A read-only
// table cannot write its indexes: a writable open of the same files does
// it for it, so a reader never misses a record through an order.
void TableCore::repairCoverage()
{
    if (orders.empty())
        return;
    const uint32_t count = dbf.recordCount(!options.exclusive);
    // Behind the records, or marked by a writer killed in a change: a
    // write session mends either under the index's exclusive lock.
    const auto lagging = [count](const NtxIndex &ntx) {
        return !ntx.interrupted() &&
               ((ntx.covered() != NtxIndex::kCoveredUnknown && ntx.covered() < count) || ntx.changeMarked());
    };
    if (options.readOnly) {
        if (options.exclusive ||
            std::none_of(orders.begin(), orders.end(), [&](const auto &op) { return lagging(op->ntx); }))
            return;
        std::vector<std::filesystem::path> files;
        for (const auto &op : orders)
            files.push_back(op->path);
        Table writer;
        TableOpenOptions wo;
        wo.password = options.password;
        try {
            writer.Open(path, files, wo);
            writer.Close();
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Io, TableError::Kind::Invalid}))
                throw;
            // Files this process may not write (no rights, read-only
            // media): nobody mends them for it, so it looks the records up.
            requireCovered(count);
        }
        return;
    }
    for (auto &op : orders) {
        NtxIndex &ntx = op->ntx;
        if (!lagging(ntx))
            continue;
        // An index held past the lock wait fails the open (Locked, as a
        // read would): opened without the repair it would read short.
        ntx.beginWrite();
        try {
            advanceCovered(*op, count, 0, 0);
        } catch (...) {
            ntx.endWrite();
            throw;
        }
        ntx.endWrite();
    }
}

// A reader that cannot have the repair done: each record after an order's
// coverage that no live writer holds must have its entry, else the order is
// refused (Corrupt) rather than read short. A file lock held elsewhere may
// cover new records of a live writer: they are not looked at then.
void TableCore::requireCovered(uint32_t count)
{
    if (dbf.fileLockedByOther())
        return;
    std::string key;
    for (auto &op : orders) {
        NtxIndex &ntx = op->ntx;
        const uint32_t c = ntx.covered();
        if (ntx.interrupted() || c == NtxIndex::kCoveredUnknown)
            continue;
        for (uint32_t r = c + 1; r <= count; ++r) {
            if (!dbf.recordLockedByOther(r) && keyOnDisk(*op, r, key) && !ntx.contains(key, r))
                throw TableError(TableError::Kind::Corrupt, op->path.string(),
                                 "Indice " + op->path.filename().string() + " da aggiornare: manca il record " +
                                     std::to_string(r) +
                                     ". Aprire la tabella da una postazione che può scriverla o ricostruire gli "
                                     "indici.");
        }
    }
}

// A record another open held when the open's repair passed it by may be a
// killed writer's, left without its entries, that a live writer has locked
// since to change it: that writer's commit changes only the entries whose
// key changes. Whoever takes the lock of a record after an order's
// coverage completes its entries from the record as on disk, inside the
// order's change: with the record locked it is no live appender's new
// record (that one keeps its lock until its commit), and with the index
// locked no commit is half-way through it.
void TableCore::completeLocked(uint32_t n)
{
    if (options.exclusive || options.readOnly || (newRec && n == recno))
        return;
    std::string key;
    for (auto &op : orders) {
        NtxIndex &ntx = op->ntx;
        const uint32_t c = ntx.covered();
        if (ntx.interrupted() || c == NtxIndex::kCoveredUnknown || n <= c)
            continue;
        ntx.beginWrite();
        try {
            // The header as now on disk may cover the record already.
            if (n > ntx.covered() && keyOnDisk(*op, n, key) && !ntx.contains(key, n))
                ntx.insert(key, n);
        } catch (...) {
            ntx.endWrite();
            throw;
        }
        ntx.endWrite();
    }
}

void TableCore::markExclusiveChange()
{
    if (options.exclusive)
        for (auto &op : orders)
            op->ntx.beginChange(0, nullptr);
}

namespace {

// One entry moved, dropped or added in its order.
void applyKeyChange(KeyChange &c, uint32_t recno)
{
    NtxIndex &ntx = c.o->ntx;
    if (c.oldIn && c.newIn)
        ntx.update(c.oldKey, c.newKey, recno);
    else if (c.oldIn)
        ntx.remove(c.oldKey, recno);
    else
        ntx.insert(c.newKey, recno);
}

} // namespace

// Writes the record and changes its entries as one change of each order
// concerned (see NtxIndex::beginChange): a process killed anywhere in here
// leaves markers from which the next user of each index repairs it.
void TableCore::commit()
{
    if ((!dirty && !newRec) || eof || !dbf.isOpen())
        return;
    size_t count = 0;
    for (auto &op : orders) {
        TableOrder &o = *op;
        // The bytes its key and condition read are as stored: so are its entry and the key.
        if (!newRec && o.inputsKnown && o.sameInputs(orig.data(), rec.data()))
            continue;
        if (changeBuf.size() == count)
            changeBuf.emplace_back();
        KeyChange &c = changeBuf[count];
        c.o = &o;
        c.oldIn = !newRec && forOk(o, orig.data(), recno);
        c.newIn = forOk(o, rec.data(), recno);
        if (c.oldIn)
            evalKey(o, orig.data(), recno, c.oldKey);
        if (c.newIn)
            evalKey(o, rec.data(), recno, c.newKey);
        if (!c.oldIn && !c.newIn)
            continue;
        if (c.oldIn && c.newIn && c.oldKey == c.newKey)
            continue;
        ++count;
    }
    const std::span<KeyChange> changes(changeBuf.data(), count);
    // Index locks are taken in one order by every process.
    std::sort(changes.begin(), changes.end(),
              [](const KeyChange &a, const KeyChange &b) { return a.o->lockRank < b.o->lockRank; });
    size_t begun = 0;
    bool written = false;
    // Memo texts go to new blocks the record points to only once written:
    // before any index lock, since the memo file's own lock may wait.
    const auto writeMemos = [&] {
        const auto &fields = dbf.fields();
        for (auto &[idx, text] : pendingMemo) {
            const DbfField &f = fields[static_cast<size_t>(idx)];
            const uint32_t block = dbf.writeMemo(fieldMemoBlock(orig.data(), f), text);
            putMemoBlock(rec.data(), f, block);
        }
        pendingMemo.clear();
    };
    const auto writeRecord = [&] {
        if (!dirty)
            return;
        const bool aheadOk = aheadCount > 0 && dbf.writeGeneration() == aheadGen;
        written = true;
        dbf.writeRecord(recno, rec.data());
        if (aheadOk) { // our own write: the block stays right with it copied in
            if (recno >= aheadFirst && recno - aheadFirst < aheadCount)
                std::memcpy(ahead.data() + static_cast<size_t>(recno - aheadFirst) * rec.size(), rec.data(),
                            rec.size());
            aheadGen = dbf.writeGeneration();
        }
    };
    // A new record lies after covered() until its entries are in: written
    // first, then each order on its own, so no order waits for another's
    // lock; one killed in between leaves the record for the next commit or
    // open to complete. An order whose covered() nobody recorded yet gets
    // its marker before the record changes, as every changed record does.
    const bool oneByOne = newRec && std::all_of(changes.begin(), changes.end(), [](const KeyChange &c) {
                              return c.o->ntx.covered() != NtxIndex::kCoveredUnknown;
                          });
    try {
        if (dirty)
            writeMemos();
        if (oneByOne) {
            writeRecord();
            written = true;
            for (KeyChange &c : changes) {
                c.o->ntx.beginChangeOfNew(recno);
                ++begun;
                c.o->ntx.insert(c.newKey, recno);
                advanceCovered(*c.o, recno, recno, 64);
                c.o->ntx.endChange(true);
            }
        } else if (!newRec) {
            // The entries change first, their pages held back, so that each
            // order's marker goes out once, asking for a rebuild when its
            // change came to span more than one page.
            for (KeyChange &c : changes) {
                c.o->ntx.beginChangeUnmarked(recno, c.oldIn ? &c.oldKey : nullptr);
                ++begun;
            }
            try {
                for (KeyChange &c : changes)
                    applyKeyChange(c, recno);
            } catch (...) {
                // As when the entries change after the record: it is written
                // all the same, and each order's marker mends it at its next use.
                written = true;
                for (KeyChange &c : changes)
                    c.o->ntx.markChange();
                writeRecord();
                throw;
            }
            // From the first marker on, the markers mend what reached the disk.
            written = true;
            for (KeyChange &c : changes)
                c.o->ntx.markChange();
            writeRecord();
            for (KeyChange &c : changes)
                c.o->ntx.endChange(true);
        } else {
            for (KeyChange &c : changes) {
                if (newRec)
                    c.o->ntx.beginChangeOfNew(recno);
                else
                    c.o->ntx.beginChange(recno, c.oldIn ? &c.oldKey : nullptr);
                ++begun;
            }
            writeRecord();
            written = true;
            for (KeyChange &c : changes) {
                applyKeyChange(c, recno);
                if (newRec)
                    advanceCovered(*c.o, recno, recno, 64);
                c.o->ntx.endChange(true);
            }
        }
    } catch (...) {
        for (size_t i = 0; i < begun; ++i) {
            try {
                changes[i].o->ntx.endChange(!written);
            } catch (...) {
            }
        }
        // A failed change is not written later by a move, an Unlock or a
        // Close: the caller knows it failed and decides again. What reached
        // the disk stays (the markers left above put the indexes right).
        discardPending();
        throw;
    }
    newRec = false;
    newKeysDone = 0;
    if (options.fullCommit) {
        dbf.flush(true);
        for (auto &op : orders)
            op->ntx.flush();
    }
    std::memcpy(orig.data(), rec.data(), rec.size());
    dirty = false;
    forgetPos();
}

void TableCore::discardPending()
{
    pendingMemo.clear();
    if (eof || recno == 0) {
        dirty = false;
        return;
    }
    bool read = false;
    try {
        read = readAt(recno);
    } catch (const TableError &) {
        // Unreadable now: the record as last read stands in for it.
    }
    if (!read) {
        std::memcpy(rec.data(), orig.data(), rec.size());
        dirty = false;
    }
    forgetPos();
}

void TableCore::goTop()
{
    bof = false;
    found = false;
    TableOrder *o = cur();
    if (!o) {
        aheadCount = 0;
        for (uint32_t n = 1;; ++n) {
            if (n > countForMove(n) || !readNear(n, true))
                break;
            if (visible(rec.data(), n))
                return;
        }
        setEof();
        return;
    }
    const TrustedHeader trust(*this, o->ntx);
    NtxEntry e;
    const bool ok = o->scoped ? o->ntx.seekFirst(o->scopeBegin, e) : o->ntx.first(e);
    if (!landForward(*o, e, ok))
        setEof();
}

bool TableCore::landForward(TableOrder &o, NtxEntry &e, bool ok)
{
    NtxEntry nx;
    while (ok) {
        int side = 0;
        if (!inScope(o, e.key, &side) && side > 0)
            return false;
        if (side == 0 && readEntry(o, e) && visible(rec.data(), e.recno)) {
            pos = e;
            posValid = true;
            return true;
        }
        ok = o.ntx.next(e, nx);
        std::swap(e, nx);
    }
    return false;
}

void TableCore::goBottom()
{
    bof = false;
    found = false;
    TableOrder *o = cur();
    if (!o) {
        aheadCount = 0;
        for (uint32_t n = countForMove(UINT32_MAX); n >= 1; --n) {
            if (readNear(n, false) && visible(rec.data(), n))
                return;
        }
        setEof();
        return;
    }
    const TrustedHeader trust(*this, o->ntx);
    NtxEntry e, nx;
    bool ok = o->scoped ? o->ntx.seekLast(o->scopeEnd, e) : o->ntx.last(e);
    while (ok) {
        int side = 0;
        if (!inScope(*o, e.key, &side) && side < 0)
            break;
        if (side == 0 && readEntry(*o, e) && visible(rec.data(), e.recno)) {
            pos = e;
            posValid = true;
            return;
        }
        ok = o->ntx.prev(e, nx);
        std::swap(e, nx);
    }
    setEof();
}

// One visible step. On failure the caller repositions (Eof or first record).
bool TableCore::skipOne(bool forward)
{
    TableOrder *o = cur();
    if (!o) {
        if (forward) {
            for (uint32_t n = recno + 1;; ++n) {
                if (n > countForMove(n) || !readNear(n, true))
                    return false;
                if (visible(rec.data(), n))
                    return true;
            }
        }
        for (uint32_t n = recno - 1; n >= 1; --n) {
            if (readNear(n, false) && visible(rec.data(), n))
                return true;
        }
        return false;
    }
    // Scratch entries keep their key buffers from one skip to the next.
    NtxEntry &e = skipFrom, &nx = skipNext;
    if (posValid) {
        e.key.assign(pos.key);
        e.recno = pos.recno;
    } else {
        evalKey(*o, orig.data(), recno, e.key);
        e.recno = recno;
    }
    const TrustedHeader trust(*this, o->ntx);
    for (;;) {
        const bool ok = forward ? o->ntx.next(e, nx) : o->ntx.prev(e, nx);
        if (!ok)
            return false;
        std::swap(e, nx);
        int side = 0;
        if (!inScope(*o, e.key, &side)) {
            if ((forward && side > 0) || (!forward && side < 0))
                return false;
            continue;
        }
        if (readEntry(*o, e) && visible(rec.data(), e.recno)) {
            std::swap(pos, e);
            posValid = true;
            return true;
        }
    }
}

// ---------------------------------------------------------------------------

Table::Table() : d(std::make_unique<Impl>()) {}

Table::~Table()
{
    try {
        Close();
    } catch (...) {
        // A failing implicit commit cannot be reported from here.
    }
}

void Table::Open(const std::filesystem::path &dbf, const std::vector<std::filesystem::path> &indexes,
                 const OpenOptions &options)
{
    const CheckedCall check(*d);
    Close();
    const std::filesystem::path p = resolvePath(dbf);
    DbfFile::OpenOptions o;
    o.exclusive = options.exclusive;
    o.readOnly = options.readOnly;
    o.password = options.password;
    d->dbf.open(p, o);
    static std::atomic<uint64_t> opens{0};
    d->openId = ++opens;
    d->path = p;
    d->options = options;
    d->dbf.setFullCommit(options.fullCommit);
    d->dbf.setCountWithAppends(options.countWithAppends);
    const size_t len = d->dbf.recordLength();
    d->blank.assign(len, ' ');
    d->rec = d->blank;
    d->orig = d->blank;
    d->order = 0;
    d->filter.reset();
    d->filterParams.clear();
    d->filterText.clear();
    d->found = false;
    d->newRec = false;
    d->aheadCount = 0;
    d->recFromAhead = false;
    try {
        for (const auto &ix : indexes)
            AttachIndex(ix);
        // Killed packs and index builds leave temporary files; the first
        // writer alone on the table clears them.
        if (!options.readOnly && (options.exclusive || !d->dbf.openElsewhere()))
            d->removeLeftovers();
        d->repairCoverage();
        d->goTop();
    } catch (...) {
        d->orders.clear();
        d->dbf.close();
        d->openId = 0;
        throw;
    }
}

void Table::Close()
{
    const CheckedCall check(*d);
    if (!d->dbf.isOpen())
        return;
    d->runUnlockHook(0);
    std::exception_ptr failure;
    try {
        d->commit();
        // Records before the indexes that point at them.
        d->dbf.flush(false);
    } catch (...) {
        failure = std::current_exception();
    }
    for (auto &o : d->orders) {
        try {
            o->ntx.close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    d->orders.clear();
    d->order = 0;
    d->dbf.close();
    d->openId = 0;
    d->exprCache.clear();
    d->filter.reset();
    d->filterParams.clear();
    d->filterText.clear();
    d->eof = true;
    d->bof = false;
    d->found = false;
    d->dirty = false;
    d->unread = false;
    d->posValid = false;
    d->pendingMemo.clear();
    d->newRec = false;
    d->aheadCount = 0;
    d->recFromAhead = false;
    if (failure)
        std::rethrow_exception(failure);
}

bool Table::IsOpen() const
{
    return d->dbf.isOpen();
}
TableState Table::State() const
{
    d->settle();
    return d->state();
}
const std::filesystem::path &Table::FilePath() const
{
    return d->path;
}
QString Table::TableName() const
{
    return QString::fromStdString(d->tableName());
}
bool Table::Exclusive() const
{
    return d->options.exclusive;
}
int Table::RecordLength() const
{
    return d->dbf.isOpen() ? d->dbf.recordLength() : 0;
}

bool Table::Encrypted() const
{
    return d->dbf.isOpen() && d->dbf.encrypted();
}

bool Table::LegacyEncryption() const
{
    return d->dbf.isOpen() && d->dbf.legacyEncryption();
}

DbfFile &Table::File()
{
    return d->dbf;
}

// ---------------------------------------------------------------------------
// Orders

void TableCore::openOrder(TableOrder &o)
{
    o.ntx.open(o.path, options.exclusive, options.readOnly);
    o.ntx.setRepairSource([this, &o](uint32_t n, std::string &key) { return keyOnDisk(o, n, key); });
    o.ntx.setRebuildSource(
        [this, &o](uint32_t covered, std::vector<char> &out) { return entriesForRebuild(o, covered, out); });
    const std::string file = upperAscii(o.path.filename().string());
    auto fail = [&](const std::string &why) {
        o.ntx.close();
        throw TableError(TableError::Kind::Corrupt, o.path.string(),
                         "Indice " + file + " non utilizzabile con la tabella " + tableName() + ": " + why);
    };
    o.inputsKnown = false;
    try {
        o.key = compileCached(o.ntx.keyExpression());
    } catch (const TableError &e) {
        fail(std::string("chiave \"") + o.ntx.keyExpression() + "\" non valida (" + e.what() + ")");
    }
    const char t = o.key->type();
    if (t != 'C' && t != 'N' && t != 'D')
        fail("chiave \"" + o.ntx.keyExpression() + "\" di tipo non ammesso");
    if (o.key->length() != o.ntx.keyLength())
        fail("lunghezza della chiave " + std::to_string(o.ntx.keyLength()) + " diversa da " +
             std::to_string(o.key->length()) + " di \"" + o.ntx.keyExpression() + "\"");
    o.forCond.reset();
    if (!trimBoth(o.ntx.forExpression()).empty()) {
        try {
            o.forCond = compileCached(o.ntx.forExpression());
        } catch (const TableError &e) {
            fail(std::string("condizione \"") + o.ntx.forExpression() + "\" non valida (" + e.what() + ")");
        }
        if (o.forCond->type() != 'L')
            fail("condizione \"" + o.ntx.forExpression() + "\" non logica");
    }
    o.noteInputs();
}

void Table::AttachIndex(const std::filesystem::path &ntx)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    auto o = std::make_unique<TableOrder>();
    o->path = resolvePath(ntx);
    d->openOrder(*o);
    d->orders.push_back(std::move(o));
    d->rankOrders();
}

void TableCore::rankOrders()
{
    std::vector<TableOrder *> byPath;
    byPath.reserve(orders.size());
    for (const auto &o : orders)
        byPath.push_back(o.get());
    std::stable_sort(byPath.begin(), byPath.end(),
                     [](const TableOrder *a, const TableOrder *b) { return a->path < b->path; });
    for (size_t i = 0; i < byPath.size(); ++i)
        byPath[i]->lockRank = static_cast<uint32_t>(i);
}

void Table::CloseIndexes()
{
    d->settle();
    const CheckedCall check(*d);
    d->commit();
    if (!d->options.readOnly)
        d->dbf.flush(false);
    for (auto &o : d->orders)
        o->ntx.close();
    d->orders.clear();
    d->order = 0;
    d->posValid = false;
}

int Table::IndexCount() const
{
    return static_cast<int>(d->orders.size());
}

void Table::SetOrder(int order)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    if (order < 0 || order > IndexCount())
        throw TableError(TableError::Kind::Invalid, d->path.string(),
                         "Ordine " + std::to_string(order) + " inesistente per la tabella " + d->tableName() + ".");
    d->commit();
    d->order = order;
    d->forgetPos();
}

int Table::IndexOrd() const
{
    return d->order;
}

QString Table::IndexKey(int order) const
{
    const int o = order < 0 ? d->order : order;
    if (o <= 0 || o > IndexCount())
        return {};
    return fromOem(d->orders[static_cast<size_t>(o - 1)]->ntx.keyExpression());
}

QString Table::IndexFor(int order) const
{
    const int o = order < 0 ? d->order : order;
    if (o <= 0 || o > IndexCount())
        return {};
    return fromOem(d->orders[static_cast<size_t>(o - 1)]->ntx.forExpression());
}

QString Table::IndexFile(int order) const
{
    const int o = order < 0 ? d->order : order;
    if (o <= 0 || o > IndexCount())
        return {};
    return QString::fromStdString(d->orders[static_cast<size_t>(o - 1)]->path.string());
}

// ---------------------------------------------------------------------------
// Navigation

void Table::GoTop()
{
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    d->goTop();
}

void Table::GoBottom()
{
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    d->goBottom();
}

void Table::Skip(int n)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    if (n == 0) {
        Refresh();
        return;
    }
    d->commit();
    d->found = false;
    d->bof = false;
    if (n > 0) {
        if (d->eof) {
            d->countForMove(UINT32_MAX); // Eof reports the current count
            d->setEof();
            return;
        }
        for (int i = 0; i < n; ++i) {
            if (!d->skipOne(true)) {
                d->setEof();
                return;
            }
        }
        return;
    }
    int steps = -n;
    if (d->eof) {
        d->goBottom();
        if (d->eof) {
            d->bof = true;
            return;
        }
        --steps;
    }
    for (int i = 0; i < steps; ++i) {
        if (!d->skipOne(false)) {
            d->goTop();
            d->bof = true;
            return;
        }
    }
}

SkipRun::SkipRun(Table &table) : table_(table)
{
    ++table_.d->runDepth;
}

SkipRun::~SkipRun()
{
    if (--table_.d->runDepth == 0)
        table_.d->runEpoch = 0;
}

void Table::Go(uint32_t recno)
{
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    d->found = false;
    d->bof = false;
    if (recno == 0 || recno > d->countForMove(recno)) {
        d->setEof();
        return;
    }
    if (!d->options.exclusive) {
        // Read at its first use: a lock taken first reads it once, under the lock.
        d->aheadCount = 0;
        d->recFromAhead = false;
        d->recno = recno;
        d->eof = false;
        d->dirty = false;
        d->pendingMemo.clear();
        d->posValid = false;
        d->unread = true;
        return;
    }
    if (!d->readAt(recno)) {
        d->setEof();
        return;
    }
    d->forgetPos();
}

uint32_t Table::RecNo() const
{
    return d->recno;
}

uint32_t Table::RecCount()
{
    if (!d->dbf.isOpen())
        return 0;
    return d->dbf.recordCount(!d->options.exclusive);
}

bool Table::Bof() const
{
    d->settle();
    return d->bof;
}
bool Table::Eof() const
{
    d->settle();
    return d->eof;
}

bool Table::Seek(const QString &key)
{
    const CheckedCall check(*d);
    d->requireOpen();
    TableOrder *o = d->cur();
    if (o && o->key->type() == 'N') {
        bool ok = false;
        const double v = key.trimmed().toDouble(&ok);
        if (ok)
            return SeekBytes(numericKey(v, o->ntx.keyLength(), o->ntx.keyDecimals()));
    }
    return SeekBytes(toOem(key));
}

bool Table::SeekBytes(std::string_view key)
{
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    d->bof = false;
    d->found = false;
    TableOrder *o = d->cur();
    if (!o) {
        d->setEof();
        return false;
    }
    if (key.size() > static_cast<size_t>(o->ntx.keyLength()))
        key = key.substr(0, static_cast<size_t>(o->ntx.keyLength()));
    const TrustedHeader trust(*d, o->ntx);
    NtxEntry e, nx;
    bool ok = o->ntx.seekFirst(key, e);
    bool rescoped = false;
    while (ok) {
        int side = 0;
        if (!d->inScope(*o, e.key, &side)) {
            if (side > 0 || rescoped) {
                ok = false;
                break;
            }
            rescoped = true;
            ok = o->ntx.seekFirst(o->scopeBegin, e);
            continue;
        }
        // Entries come in key order: once one lies past the key, none after
        // it has the key either, and a hard seek has missed without reading
        // the record.
        if (!d->softSeek && !isPrefixEqual(e.key, key)) {
            ok = false;
            break;
        }
        if (d->readEntry(*o, e) && d->visible(d->rec.data(), e.recno))
            break;
        ok = o->ntx.next(e, nx);
        std::swap(e, nx);
    }
    if (!ok) {
        d->setEof();
        return false;
    }
    d->pos = e;
    d->posValid = true;
    if (isPrefixEqual(e.key, key)) {
        d->found = true;
        return true;
    }
    if (d->softSeek)
        return true;
    d->setEof();
    return false;
}

uint64_t Table::OrdKeyNo()
{
    d->settle();
    d->requireOpen();
    if (d->eof)
        return 0;
    TableOrder *o = d->cur();
    if (!o)
        return d->recno;
    if (!d->posValid)
        d->posFromRecord();
    uint64_t n = o->ntx.rank(d->pos.key, d->pos.recno);
    if (o->scoped) {
        const uint64_t before = o->ntx.rankBelow(o->scopeBegin);
        n = n > before ? n - before : 0;
    }
    return n + 1;
}

bool Table::OrdKeyGoto(uint64_t n)
{
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    d->found = false;
    d->bof = false;
    TableOrder *o = d->cur();
    if (n == 0 || (!o && n > d->countForMove(uint32_t(std::min<uint64_t>(n, UINT32_MAX))))) {
        d->setEof();
        return false;
    }
    if (!o) {
        // Natural order: the n-th record, or the next one shown.
        if (d->readAt(uint32_t(n)) && (d->visible(d->rec.data(), d->recno) || d->skipOne(true))) {
            d->forgetPos();
            return true;
        }
        d->setEof();
        return false;
    }
    const uint64_t k = n - 1 + (o->scoped ? o->ntx.rankBelow(o->scopeBegin) : 0);
    NtxEntry e;
    const bool ok = o->ntx.entryAt(k, e);
    if (d->landForward(*o, e, ok))
        return true;
    d->setEof();
    return false;
}

bool Table::Found() const
{
    return d->found;
}
void Table::SetSoftSeek(bool on)
{
    d->softSeek = on;
}
bool Table::SoftSeek() const
{
    return d->softSeek;
}
void Table::SetDeleted(bool hide)
{
    const CheckedCall check(*d);
    d->hideDeleted = hide;
}
bool Table::DeletedHidden() const
{
    return d->hideDeleted;
}
bool Table::IsDeleted() const
{
    d->settle();
    return !d->eof && d->rec[0] == '*';
}

void Table::Refresh()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    if (d->eof) {
        d->countForMove(UINT32_MAX);
        d->setEof();
        return;
    }
    const uint32_t n = d->recno;
    if (!d->readAt(n)) {
        d->setEof();
        return;
    }
    d->forgetPos();
}

bool Table::Query(const QString &expr, QString *error)
{
    return Query(expr, {}, error);
}

bool Table::Query(const QString &expr, const std::vector<XValue> &params, QString *error)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    const std::string text(trimBoth(toOem(expr)));
    if (text.empty()) {
        d->filter.reset();
        d->filterParams.clear();
        d->filterText.clear();
        GoTop();
        return true;
    }
    try {
        auto e = d->compileCached(text);
        // With parameters the type is known once typed with their values.
        const char tipo = params.empty() ? e->type() : char(e->eval(d->exprRecord(d->blank.data(), 0), &params).type);
        if (tipo != 'L') {
            if (error)
                *error = QStringLiteral("Il filtro \"%1\" non è un'espressione logica.").arg(expr);
            return false;
        }
        d->filter = std::move(e);
        d->filterParams = params;
        d->filterText = expr;
    } catch (const TableError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    GoTop();
    return true;
}

QString Table::QueryText() const
{
    return d->filterText;
}

void Table::SetScope(const QString &begin, const QString &end)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    TableOrder *o = d->cur();
    if (!o)
        return;
    auto conv = [&](const QString &t) {
        std::string k;
        bool ok = false;
        if (o->key->type() == 'N') {
            const double v = t.trimmed().toDouble(&ok);
            if (ok)
                k = numericKey(v, o->ntx.keyLength(), o->ntx.keyDecimals());
        }
        if (!ok)
            k = toOem(t);
        if (k.size() > static_cast<size_t>(o->ntx.keyLength()))
            k.resize(static_cast<size_t>(o->ntx.keyLength()));
        return k;
    };
    o->scopeBegin = conv(begin);
    o->scopeEnd = conv(end);
    o->scoped = true;
}

void Table::ClearScope()
{
    d->settle();
    const CheckedCall check(*d);
    if (TableOrder *o = d->cur()) {
        o->scoped = false;
        o->scopeBegin.clear();
        o->scopeEnd.clear();
    }
}

bool Table::Scoped() const
{
    const TableOrder *o = d->order > 0 ? d->orders[static_cast<size_t>(d->order - 1)].get() : nullptr;
    return o && o->scoped;
}

Table::ScopeState Table::SavedScope() const
{
    const TableOrder *o = d->order > 0 ? d->orders[static_cast<size_t>(d->order - 1)].get() : nullptr;
    if (!o || !o->scoped)
        return {};
    return {.scoped = true, .begin = o->scopeBegin, .end = o->scopeEnd};
}

void Table::RestoreScope(const ScopeState &s)
{
    d->settle();
    const CheckedCall check(*d);
    if (TableOrder *o = d->cur()) {
        o->scoped = s.scoped;
        o->scopeBegin = s.scoped ? s.begin : std::string();
        o->scopeEnd = s.scoped ? s.end : std::string();
    }
}

namespace {

std::string fieldAsText(const char *rec, const DbfField &f)
{
    switch (f.type) {
    case 'D':
        return dtoc(stodJulian(fieldBytes(rec, f)));
    case 'L':
        return fieldLogical(rec, f) ? "T" : "F";
    default:
        return std::string(trimBoth(fieldBytes(rec, f)));
    }
}

} // namespace

bool Table::Locate(std::string_view field, const QString &value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    d->found = false;
    const DbfField *f = &d->field(field);
    const std::string target(trimBoth(toOem(value)));
    if (!d->eof && !d->visible(d->rec.data(), d->recno)) {
        if (!d->skipOne(true)) {
            d->setEof();
            return false;
        }
    }
    while (!d->eof) {
        if (equalsNoCaseAscii(fieldAsText(d->rec.data(), *f), target)) {
            d->found = true;
            return true;
        }
        if (!d->skipOne(true))
            break;
    }
    d->setEof();
    return false;
}

// ---------------------------------------------------------------------------
// Fields

int Table::FieldCount() const
{
    return d->dbf.isOpen() ? static_cast<int>(d->dbf.fields().size()) : 0;
}

int Table::FieldNum(std::string_view name) const
{
    return d->dbf.fieldIndex(name) + 1; // -1 on a closed file too
}

int Table::FieldNum(const FieldRef &field) const
{
    return d->fieldIndexOrNone(field) + 1;
}

namespace {
const DbfField *fieldAt(const DbfFile &dbf, int n)
{
    if (!dbf.isOpen() || n < 1 || n > static_cast<int>(dbf.fields().size()))
        return nullptr;
    return &dbf.fields()[static_cast<size_t>(n - 1)];
}
} // namespace

QString Table::FieldName(int n) const
{
    const DbfField *f = fieldAt(d->dbf, n);
    return f ? fromOem(f->name) : QString();
}

char Table::FieldType(int n) const
{
    const DbfField *f = fieldAt(d->dbf, n);
    return f ? f->type : '\0';
}

int Table::FieldWidth(int n) const
{
    const DbfField *f = fieldAt(d->dbf, n);
    return f ? f->width : 0;
}

int Table::FieldDecimals(int n) const
{
    const DbfField *f = fieldAt(d->dbf, n);
    return f ? f->decimals : 0;
}

const std::vector<DbfField> &Table::Fields() const
{
    return d->dbf.fields();
}

uint64_t Table::OpenId() const
{
    return d->openId;
}

QString Table::GetString(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    if (!f)
        return {};
    if (f->type == 'M')
        return GetMemo(field);
    return fieldText(d->rec.data(), *f);
}

QString Table::GetTrimString(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    if (!f)
        return {};
    if (f->type == 'M')
        return GetMemo(field);
    return fromOem(trimRight(fieldBytes(d->rec.data(), *f)));
}

namespace {
double numberOf(const char *rec, const DbfField &f)
{
    if (f.type == 'N')
        return fieldNumber(rec, f);
    if (f.type == 'C')
        return readNumber(fieldBytes(rec, f), true);
    return 0;
}
} // namespace

int Table::GetInteger(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    return f ? static_cast<int>(std::llround(numberOf(d->rec.data(), *f))) : 0;
}

int32_t Table::GetLong(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    return f ? static_cast<int32_t>(std::llround(numberOf(d->rec.data(), *f))) : 0;
}

double Table::GetDouble(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    return f ? numberOf(d->rec.data(), *f) : 0;
}

bool Table::GetLogical(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    return f && f->type == 'L' && fieldLogical(d->rec.data(), *f);
}

QDate Table::GetDate(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    if (!f || f->type != 'D')
        return {};
    return fieldDate(d->rec.data(), *f);
}

QString Table::GetDateString(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    if (!f || f->type != 'D')
        return QStringLiteral("  .  .    ");
    return QString::fromLatin1(dtoc(stodJulian(fieldBytes(d->rec.data(), *f))));
}

QString Table::GetMemo(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    if (!f || f->type != 'M')
        return {};
    const int idx = d->dbf.fieldIndex(field);
    auto it = d->pendingMemo.find(idx);
    if (it != d->pendingMemo.end())
        return fromOem(it->second);
    const uint32_t block = fieldMemoBlock(d->rec.data(), *f);
    if (block == 0)
        return {};
    return fromOem(d->dbf.readMemo(block));
}

bool Table::IsBlank(std::string_view field) const
{
    const DbfField *f = d->readable(field);
    return !f || fieldIsBlank(d->rec.data(), *f);
}

QString Table::GetString(const FieldRef &field) const
{
    const DbfField *f = d->readable(field);
    if (f->type == 'M')
        return GetMemo(field.name());
    return fieldText(d->rec.data(), *f);
}

QString Table::GetTrimString(const FieldRef &field) const
{
    const DbfField *f = d->readable(field);
    if (f->type == 'M')
        return GetMemo(field.name());
    return fromOem(trimRight(fieldBytes(d->rec.data(), *f)));
}

int Table::GetInteger(const FieldRef &field) const
{
    return static_cast<int>(std::llround(numberOf(d->rec.data(), *d->readable(field))));
}

int32_t Table::GetLong(const FieldRef &field) const
{
    return static_cast<int32_t>(std::llround(numberOf(d->rec.data(), *d->readable(field))));
}

double Table::GetDouble(const FieldRef &field) const
{
    return numberOf(d->rec.data(), *d->readable(field));
}

QDate Table::GetDate(const FieldRef &field) const
{
    const DbfField *f = d->readable(field);
    return f->type == 'D' ? fieldDate(d->rec.data(), *f) : QDate();
}

bool Table::IsBlank(const FieldRef &field) const
{
    return fieldIsBlank(d->rec.data(), *d->readable(field));
}

const char *Table::RecordBuffer() const
{
    d->settle();
    return d->rec.data();
}

// ---------------------------------------------------------------------------
// Writes

namespace {

void requireRecord(const TableCore &t)
{
    if (t.eof)
        throw TableError(TableError::Kind::Invalid, t.path.string(),
                         "Nessun record corrente nella tabella " + t.tableName() + ".");
}

void putDateText(TableCore &t, const DbfField &f, const QString &value)
{
    const std::string s = toOem(value);
    const std::string_view v = trimBoth(s);
    if (v.empty() || v == ".  ." || v == "/  /") {
        putBlank(t.rec.data(), f);
        return;
    }
    int32_t j = ctodJulian(v);
    if (j == 0 && v.size() == 8 && v.find('.') == std::string_view::npos)
        j = stodJulian(v);
    if (j == 0)
        throw TableError(TableError::Kind::Invalid, t.path.string(),
                         "Data non valida \"" + s + "\" per il campo " + f.name + " della tabella " + t.tableName() +
                             ".");
    putBytes(t.rec.data(), f, dtos(j));
}

} // namespace

namespace {

int indexOf(const TableCore &t, const DbfField &f)
{
    return static_cast<int>(&f - t.dbf.fields().data());
}

void replaceText(TableCore &t, const DbfField &f, const QString &value)
{
    requireRecord(t);
    char *rec = t.rec.data();
    switch (f.type) {
    case 'N':
        putNumber(rec, f, readNumber(toOem(value), true));
        break;
    case 'D':
        putDateText(t, f, value);
        break;
    case 'L':
        putLogical(rec, f, parseLogical(toOem(value)));
        break;
    case 'M':
        t.pendingMemo[indexOf(t, f)] = toOem(value);
        break;
    default:
        putText(rec, f, value);
        break;
    }
    t.dirty = true;
}

void replaceNumber(TableCore &t, const DbfField &f, int code, double value)
{
    requireRecord(t);
    char *rec = t.rec.data();
    switch (f.type) {
    case 'N':
        putNumber(rec, f, value);
        break;
    case 'L':
        putLogical(rec, f, value != 0);
        break;
    case 'D':
        if (code == R_DATESTR || value == 0)
            putBlank(rec, f);
        else
            putBytes(rec, f, dtos(static_cast<int32_t>(value)));
        break;
    case 'M':
        t.pendingMemo[indexOf(t, f)] = numberTextTable(value);
        break;
    default:
        putBytes(rec, f, numberTextTable(value));
        break;
    }
    t.dirty = true;
}

void replaceDate(TableCore &t, const DbfField &f, const QDate &value)
{
    requireRecord(t);
    const int32_t j = value.isValid() ? julianFromYmd(value.year(), value.month(), value.day()) : 0;
    if (f.type == 'D') {
        if (j == 0)
            putBlank(t.rec.data(), f);
        else
            putBytes(t.rec.data(), f, dtos(j));
    } else {
        putText(t.rec.data(), f, QString::fromLatin1(dtoc(j)));
    }
    t.dirty = true;
}

} // namespace

void Table::Replace(std::string_view field, int /*code*/, const QString &value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceText(*d, d->field(field), value);
}

void Table::Replace(std::string_view field, int code, double value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceNumber(*d, d->field(field), code, value);
}

void Table::ReplaceString(std::string_view field, const QString &value)
{
    Replace(field, R_CHAR, value);
}
void Table::ReplaceDouble(std::string_view field, double value)
{
    Replace(field, R_DOUBLE, value);
}
void Table::ReplaceLong(std::string_view field, int64_t value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceLong(field, d->field(field), value);
}

void Table::ReplaceLong(const FieldRef &field, int64_t value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceLong(field.name(), d->field(field), value);
}

void Table::replaceLong(std::string_view field, const DbfField &f, int64_t value)
{
    // Numeric and character fields get the integer's own digits: a double
    // keeps only 15 or 16 of them (bar-code counters reach 18).
    if (f.type != 'N' && f.type != 'C') {
        Replace(field, R_LONG, static_cast<double>(value));
        return;
    }
    requireRecord(*d);
    std::string text = std::to_string(value);
    if (f.type == 'N') {
        if (f.decimals > 0)
            text += '.' + std::string(f.decimals, '0');
        char *p = d->rec.data() + f.offset;
        if (text.size() > f.width)
            std::memset(p, '*', f.width);
        else {
            std::memset(p, ' ', f.width - text.size());
            std::memcpy(p + (f.width - text.size()), text.data(), text.size());
        }
    } else {
        putBytes(d->rec.data(), f, text);
    }
    d->dirty = true;
}

void Table::ReplaceLogical(std::string_view field, bool value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    const DbfField &f = d->field(field);
    requireRecord(*d);
    if (f.type == 'L')
        putLogical(d->rec.data(), f, value);
    else
        Replace(field, R_CHAR, value ? QStringLiteral("T") : QStringLiteral("F"));
    d->dirty = true;
}

void Table::ReplaceDate(std::string_view field, const QDate &value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceDate(*d, d->field(field), value);
}

void Table::ReplaceString(const FieldRef &field, const QString &value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceText(*d, d->field(field), value);
}

void Table::ReplaceDouble(const FieldRef &field, double value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceNumber(*d, d->field(field), R_DOUBLE, value);
}

void Table::ReplaceDate(const FieldRef &field, const QDate &value)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    replaceDate(*d, d->field(field), value);
}

void Table::ReplaceMemo(std::string_view field, const QString &value)
{
    d->settle();
    const CheckedCall check(*d);
    Replace(field, R_MEMO, value);
}

void Table::ReplaceBlank(std::string_view field)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    const DbfField &f = d->field(field);
    requireRecord(*d);
    d->pendingMemo.erase(d->dbf.fieldIndex(field));
    putBlank(d->rec.data(), f);
    d->dirty = true;
}

void Table::ReplaceFieldsBytes(const char *source, const std::vector<std::pair<int, uint32_t>> &fields)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    requireRecord(*d);
    const std::vector<DbfField> &campi = d->dbf.fields();
    for (const auto &[n, offset] : fields)
        if (n < 1 || size_t(n) > campi.size() || campi[size_t(n - 1)].type == 'M')
            tableMisuse(d->path.string(), "Copia di byte non valida nel campo " + std::to_string(n) +
                                              " della tabella " + d->tableName() + ".");
    char *rec = d->rec.data();
    for (const auto &[n, offset] : fields) {
        const DbfField &f = campi[size_t(n - 1)];
        std::memcpy(rec + f.offset, source + offset, f.width);
    }
    if (!fields.empty())
        d->dirty = true;
}

void Table::Commit()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
}

void Table::Discard()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    d->discardPending();
}

void Table::AppendBlank()
{
    const CheckedCall check(*d);
    d->requireWritable();
    d->commit();
    d->markExclusiveChange();
    const bool aheadOk = d->aheadCount > 0 && d->dbf.writeGeneration() == d->aheadGen;
    const uint32_t n = d->dbf.appendRecord(d->blank.data());
    if (aheadOk) // an append leaves the records of the block as they are
        d->aheadGen = d->dbf.writeGeneration();
    // Exclusive: every record is ours already, no lock to take.
    if (!d->options.exclusive)
        d->dbf.lockRecord(n);
    std::memcpy(d->rec.data(), d->blank.data(), d->blank.size());
    std::memcpy(d->orig.data(), d->blank.data(), d->blank.size());
    d->recno = n;
    d->eof = d->bof = d->found = d->dirty = d->unread = false;
    d->pendingMemo.clear();
    d->recFromAhead = false;
    // Keys go into the orders at the first commit, with the real values.
    d->newRec = true;
    d->newKeysDone = 0;
    d->forgetPos();
}

void Table::Delete()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    if (d->eof)
        return;
    d->rec[0] = '*';
    d->dirty = true;
    d->commit();
}

void Table::Recall()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    if (d->eof)
        return;
    d->rec[0] = ' ';
    d->dirty = true;
    d->commit();
}

// ---------------------------------------------------------------------------
// Locks

bool Table::Rlock(uint32_t recno)
{
    const CheckedCall check(*d);
    d->requireOpen();
    if (recno == 0) {
        if (d->eof)
            return false;
        recno = d->recno;
    }
    const bool had = d->dbf.recordLockedByMe(recno);
    if (!d->dbf.lockRecord(recno))
        return false;
    try {
        d->completeLocked(recno);
    } catch (...) {
        if (!had)
            d->dbf.unlockRecord(recno);
        throw;
    }
    if (d->unread && recno == d->recno)
        d->readUnread();
    else
        d->refreshLocked(recno, false);
    return true;
}

bool Table::Flock()
{
    const CheckedCall check(*d);
    d->requireOpen();
    if (!d->dbf.lockFile())
        return false;
    if (d->unread) {
        d->aheadCount = 0;
        d->readUnread();
    } else {
        d->refreshLocked(d->recno, true);
    }
    return true;
}

void Table::Unlock(uint32_t recno)
{
    const CheckedCall check(*d);
    if (!d->dbf.isOpen())
        return;
    d->runUnlockHook(recno);
    d->commit();
    if (recno == 0)
        d->dbf.unlockAll();
    else
        d->dbf.unlockRecord(recno);
}

void Table::SetUnlockHook(uint32_t recno, void (*hook)(void *context), void *context)
{
    d->unlockHookRecno = recno;
    d->unlockHook = hook;
    d->unlockHookContext = context;
}

void Table::ClearUnlockHook()
{
    d->unlockHook = nullptr;
}

void Table::ReleaseRecordLock(uint32_t recno)
{
    const CheckedCall check(*d);
    if (!d->dbf.isOpen() || recno == 0)
        return;
    if (recno == d->recno)
        d->commit();
    d->dbf.unlockRecord(recno);
}

void Table::UnlockFile()
{
    const CheckedCall check(*d);
    if (!d->dbf.isOpen())
        return;
    d->commit();
    d->dbf.unlockFile();
}

bool Table::Locked(uint32_t recno) const
{
    if (!d->dbf.isOpen())
        return false;
    if (d->dbf.fileLockedByMe())
        return true;
    if (recno == 0) {
        if (d->eof)
            return false;
        recno = d->recno;
    }
    if (d->options.exclusive)
        return true; // nobody else has the file open
    return d->dbf.recordLockedByMe(recno);
}

bool Table::LockedByAnyone(uint32_t recno) const
{
    if (!d->dbf.isOpen())
        return false;
    if (recno == 0) {
        if (d->eof)
            return false;
        recno = d->recno;
    }
    return Locked(recno) || d->dbf.fileLockedByOther() || d->dbf.recordLockedByOther(recno);
}

bool Table::FileLocked() const
{
    return d->dbf.isOpen() && d->dbf.fileLockedByMe();
}

// ---------------------------------------------------------------------------
// Expressions

QString Table::EvalString(const QString &expr, const std::vector<XValue> *params)
{
    d->settle();
    if (!d->dbf.isOpen())
        return evalStringFree(expr, params);
    auto e = d->compileCached(toOem(expr));
    return valueToText(e->eval(d->exprRecord(d->rec.data(), d->recno), params));
}

double Table::EvalNumeric(const QString &expr, const std::vector<XValue> *params)
{
    d->settle();
    if (!d->dbf.isOpen())
        return evalNumericFree(expr, params);
    auto e = d->compileCached(toOem(expr));
    const XValue v = e->eval(d->exprRecord(d->rec.data(), d->recno), params);
    return v.type == XValue::Num ? v.n : 0;
}

bool Table::EvalLogical(const QString &expr, const std::vector<XValue> *params)
{
    d->settle();
    if (!d->dbf.isOpen())
        return evalLogicalFree(expr, params);
    auto e = d->compileCached(toOem(expr));
    return e->evalLogical(d->exprRecord(d->rec.data(), d->recno), params);
}

std::string Table::CurrentKey() const
{
    d->settle();
    const TableOrder *o = d->order > 0 ? d->orders[static_cast<size_t>(d->order - 1)].get() : nullptr;
    if (!o)
        return {};
    std::string k;
    d->evalKey(*o, d->rec.data(), d->recno, k);
    return k;
}

QString evalStringFree(const QString &expr, const std::vector<XValue> *params)
{
    return valueToText(compileFree(expr)->eval(ExprRecord{}, params));
}

double evalNumericFree(const QString &expr, const std::vector<XValue> *params)
{
    const XValue v = compileFree(expr)->eval(ExprRecord{}, params);
    return v.type == XValue::Num ? v.n : 0;
}

bool evalLogicalFree(const QString &expr, const std::vector<XValue> *params)
{
    return compileFree(expr)->evalLogical(ExprRecord{}, params);
}

} // namespace vorn
