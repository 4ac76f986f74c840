// Table maintenance, structure operations, copies and the index verifier.

#include "platform/table/table.h"

#include "platform/table/codepage.h"
#include "platform/table/collation.h"
#include "platform/table/table_impl.h"

#include <algorithm>
#include <cstring>

namespace vorn {

namespace {

// Upper-cased name without its directory, used only in message texts; the error object itself
// still gets the full path.
std::string fileName(const std::filesystem::path &p)
{
    return upperAscii(p.filename().string());
}

[[noreturn]] void interrupted(const std::filesystem::path &p)
{
    throw TableError(TableError::Kind::Io, p.string(), "Operazione interrotta sulla tabella " + fileName(p) + ".");
}

// Progress of a sub-step mapped onto [from, to] of the whole operation.
ProgressFn subProgress(const ProgressFn &progress, int from, int to)
{
    // An empty callback stays empty, so the `if (!progress)` tests further down keep working on
    // the mapped function.
    if (!progress)
        return {};
    // The callback is captured by value, so the result may outlive the argument. With from 50 and
    // to 100, a sub-step at 40 reports 50 + 50 * 40 / 100 = 70; values outside 0..100 are clamped
    // so that a sub-step cannot leave its range.
    return [progress, from, to](int p) { return progress(from + (to - from) * std::clamp(p, 0, 100) / 100); };
}

// Calls progress about every percent of total; false = interrupted.
struct Ticker
{
    // Held by reference: the callback must outlive the Ticker.
    const ProgressFn &progress;
    uint64_t total;
    int from, to;
    // -1 lies below every percentage in use, so the first tick reports even at 0.
    int last = -1;
    // done is the count of finished items, not a step. With range 0..50 and total 200, done 100
    // gives 25. The callback runs only when the percentage changes, so a request to stop is
    // noticed at the next change and not at the next record.
    bool tick(uint64_t done)
    {
        if (!progress || total == 0)
            return true;
        const int p = from + static_cast<int>((to - from) * std::min(done, total) / total);
        if (p == last)
            return true;
        last = p;
        return progress(p);
    }
};

// Guard for operations that replace or renumber whole files. The writable test comes first, so a
// table that fails both tests reports that error and not the missing exclusive open.
void requireExclusive(const TableCore &t)
{
    t.requireWritable();
    if (!t.options.exclusive)
        throw TableError(TableError::Kind::Invalid, t.path.string(),
                         "La tabella " + t.tableName() + " deve essere aperta in modo esclusivo.");
}

// Reduces open fields to what DbfFile::create needs; offsets are left out because the new file
// lays out its own.
std::vector<DbfFieldDef> defsOf(const std::vector<DbfField> &fields)
{
    std::vector<DbfFieldDef> defs;
    defs.reserve(fields.size());
    for (const DbfField &f : fields)
        defs.push_back({f.name, f.type, f.width, f.decimals});
    return defs;
}

// Value of a source field converted into a target field of another table.
// A blank source leaves the target blank.
void convertField(const char *src, const DbfField &sf, char *dst, const DbfField &tf)
{
    // Nothing is written here, so dst must already hold a blank record. AppendFrom copies the
    // table's blank record in first for this reason.
    if (fieldIsBlank(src, sf))
        return;
    const std::string_view b = fieldBytes(src, sf);
    switch (tf.type) {
    case 'C':
        // Character targets take any non-memo type as text: numbers lose their padding and so
        // start at the left edge, dates go through their day number into the dtoc form, logicals
        // become T or F.
        if (sf.type == 'C')
            putBytes(dst, tf, trimRight(b));
        else if (sf.type == 'N')
            putBytes(dst, tf, trimBoth(b));
        else if (sf.type == 'D')
            putBytes(dst, tf, dtoc(stodJulian(b)));
        else if (sf.type == 'L')
            putBytes(dst, tf, fieldLogical(src, sf) ? "T" : "F");
        break;
    case 'N':
        // With equal width and decimals the stored bytes are copied as they are; only a different
        // picture goes through a numeric value and is formatted again.
        if (sf.type == 'N' && sf.width == tf.width && sf.decimals == tf.decimals)
            putBytes(dst, tf, b);
        else if (sf.type == 'N')
            putNumber(dst, tf, fieldNumber(src, sf));
        else if (sf.type == 'C')
            putNumber(dst, tf, readNumber(b, true));
        break;
    case 'D':
        // Text is tried first as a ctod date, then as a stod one. Zero means "no date", so text
        // that neither form accepts leaves the target blank.
        if (sf.type == 'D') {
            putBytes(dst, tf, b);
        } else if (sf.type == 'C') {
            const std::string_view v = trimBoth(b);
            int32_t j = ctodJulian(v);
            if (j == 0)
                j = stodJulian(v);
            if (j != 0)
                putBytes(dst, tf, dtos(j));
        }
        break;
    // A logical target accepts only a logical source; text such as "T" is not interpreted and the
    // field stays blank.
    case 'L':
        if (sf.type == 'L')
            putBytes(dst, tf, b);
        break;
    default:
        break;
    }
}

// Copies the memo texts of buf (read from src) into dst's memo file.
void copyMemos(DbfFile &src, const char *srcBuf, const DbfField &sf, DbfFile &dst, char *dstBuf, const DbfField &tf)
{
    // Block 0 stands for "no memo". The target is blanked explicitly because CopyFile passes a
    // buffer that still holds the source's block number, which means nothing in the other memo
    // file.
    const uint32_t block = fieldMemoBlock(srcBuf, sf);
    if (block == 0) {
        putBlank(dstBuf, tf);
        return;
    }
    // The text is written to the target memo file first and its new block number stored in the
    // buffer afterwards. Empty text takes no block and is stored as 0.
    const std::string text = src.readMemo(block);
    putMemoBlock(dstBuf, tf, text.empty() ? 0 : dst.writeMemo(0, text));
}

} // namespace

// ---------------------------------------------------------------------------
// Index building

// Calls fn(buf, recno) for every record, read in blocks of about 1 MB.
template <typename Fn> void TableCore::forEachRecord(const ProgressFn &prog, int from, int to, Fn &&fn)
{
    // The count is taken once, so records appended by others during the pass are not visited.
    const uint32_t count = dbf.recordCount(!options.exclusive);
    const size_t rl = blank.size();
    // At least one record per block, even if a record were longer than 1 MB. A record length of
    // 300 gives 1048576 / 300 = 3495 records a block.
    const uint32_t per = static_cast<uint32_t>(std::max<size_t>(1, (1u << 20) / rl));
    // Never larger than the table needs, and still one record long for an empty table, so that
    // perBlock is at least 1.
    std::vector<char> buf(static_cast<size_t>(std::min(per, std::max<uint32_t>(count, 1))) * rl);
    const uint32_t perBlock = static_cast<uint32_t>(buf.size() / rl);
    Ticker t{prog, count, from, to};
    for (uint32_t first = 1; first <= count;) {
        // May return fewer records than asked for; first advances by what really arrived, so the
        // next round resumes at the right record.
        const uint32_t got = dbf.readRecords(first, std::min(perBlock, count - first + 1), buf.data());
        // A read that brings nothing ends the walk; otherwise first would stand still and the loop
        // would not end.
        if (got == 0)
            break;
        for (uint32_t i = 0; i < got; ++i)
            fn(buf.data() + static_cast<size_t>(i) * rl, first + i);
        first += got;
        if (!t.tick(first - 1))
            interrupted(path);
    }
}

// Key and record pairs in record order, for verifyIndexes. The reserve is an upper bound, because
// a FOR condition can drop records.
void TableCore::collectEntries(TableOrder &o, std::vector<NtxEntry> &entries, const ProgressFn &prog, int from, int to)
{
    entries.reserve(entries.size() + dbf.recordCount(false));
    forEachRecord(prog, from, to, [&](const char *rec, uint32_t n) {
        if (forOk(o, rec, n)) {
            NtxEntry e;
            evalKey(o, rec, n, e.key);
            e.recno = n;
            entries.push_back(std::move(e));
        }
    });
}

// Evaluates all the given orders in one pass over the records. out[i] becomes a run of fixed-size
// entries for os[i], each the key followed by 4 bytes of record number, in record order and
// unsorted.
void TableCore::collectFlat(const std::vector<TableOrder *> &os, std::vector<std::vector<char>> &out,
                            const ProgressFn &prog, int from, int to)
{
    out.assign(os.size(), {});
    std::vector<size_t> lens(os.size());
    const uint32_t count = dbf.recordCount(!options.exclusive);
    for (size_t i = 0; i < os.size(); ++i) {
        lens[i] = static_cast<size_t>(os[i]->key->length());
        // Room for every record, to avoid growing step by step: 1000 records with a 10-byte key
        // reserve 14000 bytes.
        out[i].reserve(static_cast<size_t>(count) * (lens[i] + 4));
    }
    forEachRecord(prog, from, to, [&](const char *rec, uint32_t n) {
        for (size_t i = 0; i < os.size(); ++i) {
            TableOrder &o = *os[i];
            if (!forOk(o, rec, n))
                continue;
            evalKey(o, rec, n, keyA);
            // Pads a short key with blanks and cuts a long one. Each entry must have exactly
            // lens[i] + 4 bytes, as nothing else marks where one ends and the next begins.
            keyA.resize(lens[i], ' ');
            std::vector<char> &f = out[i];
            f.insert(f.end(), keyA.begin(), keyA.end());
            char r[4];
            // The record number goes in as raw bytes in the machine's own order, so the reader has
            // to take it back the same way.
            std::memcpy(r, &n, 4);
            f.insert(f.end(), r, r + 4);
        }
    });
}

// Rebuilds the given attached orders from one pass over the records.
void TableCore::rebuildOrders(const std::vector<TableOrder *> &os, const ProgressFn &prog, int from, int to)
{
    if (os.empty())
        return;
    std::vector<std::vector<char>> flat;
    // The first half of the range goes to reading records, the second is shared by the builds. For
    // 0..100 and two orders that is 0..50, then 50..75 and 75..100.
    const int mid = from + (to - from) / 2;
    // Taken before the records are read, so the number handed to build does not include records
    // added after the count.
    const uint32_t covered = dbf.recordCount(!options.exclusive);
    // All keys are collected before any index is closed, so an interruption or a failing
    // expression up to here leaves the index files untouched.
    collectFlat(os, flat, prog, from, mid);
    const int n = static_cast<int>(os.size());
    for (int i = 0; i < n; ++i) {
        TableOrder &o = *os[static_cast<size_t>(i)];
        // The definition comes from the open index file and must be copied out before close(). The
        // entries in flat were laid out with key->length(), so keyLength() has to be the same
        // number.
        const std::string keyExpr = o.ntx.keyExpression();
        const std::string forExpr = o.ntx.forExpression();
        const int keyLen = o.ntx.keyLength();
        const int keyDec = o.ntx.keyDecimals();
        o.ntx.close();
        NtxIndex::build(o.path, keyExpr, forExpr, keyLen, keyDec, flat[static_cast<size_t>(i)],
                        subProgress(prog, mid + (to - mid) * i / n, mid + (to - mid) * (i + 1) / n), covered);
        // Swapping with an empty vector gives the memory back at once; clear() would keep it until
        // all the orders were built.
        std::vector<char>().swap(flat[static_cast<size_t>(i)]);
        openOrder(o);
    }
}

// Fills out with the entries for one index, in the layout of collectFlat, and returns the highest
// record number up to which they can be called complete. Records still being added are left out,
// and the result stops just before the first of them.
uint32_t TableCore::entriesForRebuild(TableOrder &o, uint32_t covered, std::vector<char> &out)
{
    const size_t kl = static_cast<size_t>(o.ntx.keyLength());
    const bool known = covered != NtxIndex::kCoveredUnknown;
    uint32_t upTo = dbf.recordCount(!options.exclusive);
    out.clear();
    out.reserve(static_cast<size_t>(upTo) * (kl + 4));
    std::string key;
    // Runs without a progress callback, so this pass cannot be interrupted.
    forEachRecord({}, 0, 0, [&](const char *buf, uint32_t n) {
        // The first test is for this table's own new record that is not yet committed. The second
        // is for another station's: only in a shared open, only past the covered count when that
        // is known, and only if the record still equals the blank one byte for byte. The lock
        // queries come last, so they are made for few records.
        bool pendingNew = newRec && n == recno;
        if (!pendingNew && !options.exclusive && (!known || n > covered) &&
            std::memcmp(buf, blank.data(), blank.size()) == 0)
            pendingNew = dbf.recordLockedByOther(n) || dbf.fileLockedByOther();
        // Later records still get their entries; only the returned limit drops. With 120 records
        // and number 118 pending, 119 and 120 are in out but the result is 117.
        if (pendingNew) {
            // Its entry goes in at its commit; the next new record's commit
            // covers it should its writer die first.
            upTo = std::min(upTo, n - 1);
            return;
        }
        if (!forOk(o, buf, n))
            return;
        evalKey(o, buf, n, key);
        key.resize(kl, ' ');
        out.insert(out.end(), key.begin(), key.end());
        char r[4];
        std::memcpy(r, &n, 4);
        out.insert(out.end(), r, r + 4);
    });
    return upTo;
}

void TableCore::removeLeftovers()
{
    std::vector<std::filesystem::path> paths;
    for (auto &o : orders)
        paths.push_back(o->path);
    dbf.removeLeftovers(paths);
}

// The pointers belong to orders and are valid only until an order is removed from it.
std::vector<TableOrder *> TableCore::allOrders()
{
    std::vector<TableOrder *> os;
    for (auto &o : orders)
        os.push_back(o.get());
    return os;
}

// The callback stays set for later operations until replaced. It gets a percentage and returns
// false to interrupt; an empty function switches reporting off.
void Table::SetProgress(ProgressFn progress)
{
    d->progress = std::move(progress);
}

void Table::Zap()
{
    d->settle();
    const CheckedCall check(*d);
    requireExclusive(*d);
    // A pending record is committed first, so that no edit is left over for a record that is about
    // to vanish.
    d->commit();
    d->removeLeftovers();
    d->markExclusiveChange();
    try {
        // The records go first, so the rebuild finds none and leaves empty indexes. No callback is
        // passed: an interruption between the two steps would leave indexes pointing at removed
        // records.
        d->dbf.zap();
        d->rebuildOrders(d->allOrders(), {}, 0, 100);
    } catch (const TableError &) {
        // The records are gone from the count already: the table stands at
        // its end, never on a record it no longer has.
        d->setEof();
        throw;
    }
    d->goTop();
}

void Table::Pack()
{
    d->settle();
    const CheckedCall check(*d);
    requireExclusive(*d);
    d->commit();
    d->removeLeftovers();
    // The indexes are built beside the new table from the records it
    // keeps, and swapped in with it.
    const size_t n = d->orders.size();
    // Without indexes the packing itself runs to 100; otherwise the builds get the second half.
    const int packEnd = n == 0 ? 100 : 50;
    std::vector<std::vector<char>> flat(n);
    std::vector<size_t> lens(n);
    for (size_t i = 0; i < n; ++i)
        lens[i] = static_cast<size_t>(d->orders[i]->key->length());
    // Both callbacks hold references to flat, lens and n, so these must live until pack() has
    // returned.
    DbfFile::PackCompanions with;
    // Called for a kept record with its number in the new table. FOR conditions and keys are
    // evaluated with that number, so an expression that uses the record number fits the packed
    // table. The entry layout is that of collectFlat.
    with.record = [&](const char *rec, uint32_t newRecno) {
        for (size_t i = 0; i < n; ++i) {
            TableOrder &o = *d->orders[i];
            if (!d->forOk(o, rec, newRecno))
                continue;
            d->evalKey(o, rec, newRecno, d->keyA);
            d->keyA.resize(lens[i], ' ');
            flat[i].insert(flat[i].end(), d->keyA.begin(), d->keyA.end());
            char r[4];
            std::memcpy(r, &newRecno, 4);
            flat[i].insert(flat[i].end(), r, r + 4);
        }
    };
    // Builds each index under a temporary name and returns pairs of built file and final path. The
    // attached files are not written here, so they still match the old table until the swap.
    with.files = [&](uint32_t records) {
        std::vector<std::pair<std::filesystem::path, std::filesystem::path>> swaps;
        for (size_t i = 0; i < n; ++i) {
            TableOrder &o = *d->orders[i];
            const std::filesystem::path built = o.path.string() + ".tmp$";
            // With two orders the builds report 50..75 and 75..100. n cannot be 0 here, as the
            // loop would not run.
            NtxIndex::build(
                built, o.ntx.keyExpression(), o.ntx.forExpression(), o.ntx.keyLength(), o.ntx.keyDecimals(), flat[i],
                subProgress(d->progress, packEnd + (100 - packEnd) * static_cast<int>(i) / static_cast<int>(n),
                            packEnd + (100 - packEnd) * static_cast<int>(i + 1) / static_cast<int>(n)),
                records);
            std::vector<char>().swap(flat[i]);
            swaps.emplace_back(built, o.path);
        }
        return swaps;
    };
    // False means that the callback asked to stop.
    const bool done = d->dbf.pack(subProgress(d->progress, 0, packEnd), &with);
    // The open handles belong to the replaced files, so each order is closed and opened again on
    // its new one. After an interruption the old ones simply stay open.
    if (done) {
        for (auto &o : d->orders) {
            o->ntx.close();
            d->openOrder(*o);
        }
    }
    // Runs in both cases: the table must stand on a valid record before the interruption is
    // thrown.
    d->goTop();
    if (!done)
        interrupted(d->path);
}

void Table::Index(const std::filesystem::path &ntx, const QString &key, const QString &forCond)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    auto o = std::make_unique<TableOrder>();
    o->path = resolvePath(ntx);
    const std::string keyText(trimBoth(toOem(key)));
    const std::string forText(trimBoth(toOem(forCond)));
    o->key = d->compileCached(keyText);
    const char t = o->key->type();
    // Keys may be character, numeric or date, 1 to 256 bytes long. These checks come before any
    // attached order is dropped, so a bad expression leaves the orders as they were.
    if ((t != 'C' && t != 'N' && t != 'D') || o->key->length() < 1 || o->key->length() > 256)
        throw TableError(TableError::Kind::BadExpression, o->path.string(),
                         "Chiave \"" + keyText + "\" non ammessa per l'indice " + fileName(o->path) + ".");
    if (!forText.empty()) {
        o->forCond = d->compileCached(forText);
        if (o->forCond->type() != 'L')
            throw TableError(TableError::Kind::BadExpression, o->path.string(),
                             "Condizione \"" + forText + "\" non logica per l'indice " + fileName(o->path) + ".");
    }
    o->noteInputs();
    // The same file already attached is rebuilt in its slot.
    int slot = -1;
    std::error_code ec;
    for (size_t i = 0; i < d->orders.size(); ++i) {
        // Plain path comparison misses other spellings of the same file, hence equivalent(). The
        // error_code form is used because the new file may not exist yet, which then counts as
        // "not the same" instead of throwing.
        if (d->orders[i]->path == o->path || std::filesystem::equivalent(d->orders[i]->path, o->path, ec)) {
            slot = static_cast<int>(i);
            // Closed before build writes to the same path.
            d->orders[i]->ntx.close();
            break;
        }
    }
    // order counts from 1, so slot 0 is order 1. With order 3 active and slot 0 removed, the same
    // index is now number 2. This matters if the build below throws: the list and order then agree
    // without the removed index.
    if (slot >= 0) {
        d->orders.erase(d->orders.begin() + slot);
        if (d->order == slot + 1)
            d->order = 0;
        else if (d->order > slot + 1)
            --d->order;
    }
    std::vector<std::vector<char>> flat;
    // As in rebuildOrders, counted before the records are read.
    const uint32_t covered = d->dbf.recordCount(!d->options.exclusive);
    d->collectFlat({o.get()}, flat, d->progress, 0, 50);
    NtxIndex::build(o->path, keyText, forText, o->key->length(), o->key->decimals(), flat[0],
                    subProgress(d->progress, 50, 100), covered);
    d->openOrder(*o);
    // A rebuilt index returns to its old place, so the numbers of the others do not shift; a new
    // one goes to the end. Either way it becomes the active order.
    if (slot >= 0) {
        d->orders.insert(d->orders.begin() + slot, std::move(o));
        d->order = slot + 1;
    } else {
        d->orders.push_back(std::move(o));
        d->order = static_cast<int>(d->orders.size());
    }
    // Must follow the change to the list. goTop() then moves to the first record in the new order.
    d->rankOrders();
    d->goTop();
}

void Table::Reindex()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    // Other workstations would go on writing into the replaced files.
    requireExclusive(*d);
    d->commit();
    d->removeLeftovers();
    d->rebuildOrders(d->allOrders(), d->progress, 0, 100);
    d->goTop();
}

void Table::Flush()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    d->commit();
    // Only an exclusive, writable open has anything left to do after the commit.
    if (!d->options.exclusive || d->options.readOnly)
        return;
    // Records and count before the index pages that point at them; synced
    // at the full commit level, as every commit of a shared open is.
    d->dbf.flush(false);
    for (auto &op : d->orders)
        op->ntx.flush();
}

bool Table::RecoverInterrupted()
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    // Returns before the commit, since nothing may be written; false tells the caller that the
    // recovery was not done.
    if (d->options.readOnly)
        return false;
    d->commit();
    bool whole = true;
    if (!d->options.exclusive) { // an exclusive open cut them already
        // took records whether the file lock was obtained here. A lock the caller already held is
        // neither requested again nor released, on the normal path or after an exception.
        const bool took = !d->dbf.fileLockedByMe();
        if (took && !d->dbf.lockFile()) {
            whole = false; // a live writer holds the table: left for a later recovery or exclusive open
        } else {
            try {
                d->dbf.cutPastCount();
            } catch (...) {
                if (took)
                    d->dbf.unlockFile();
                throw;
            }
            if (took)
                d->dbf.unlockFile();
        }
    }
    // Done even when the table lock was not available; whole reports only on the cut of the table
    // file.
    for (auto &op : d->orders)
        op->ntx.rebuildInterrupted();
    // The index pages may have changed, so a remembered position can no longer be relied on.
    d->posValid = false;
    return whole;
}

bool Table::verifyIndexes(std::vector<std::string> &errors)
{
    d->settle();
    d->requireOpen();
    d->commit();
    // Caps the messages per index from the comparison below. Findings past the cap still make the
    // result false, and structural errors are all listed.
    constexpr int kMaxPerIndex = 20;
    bool allOk = true;
    for (auto &op : d->orders) {
        TableOrder &o = *op;
        const std::string name = fileName(o.path);
        int reported = 0;
        auto report = [&](const std::string &msg) {
            allOk = false;
            if (reported++ < kMaxPerIndex)
                errors.push_back("Indice " + name + ": " + msg);
        };
        try {
            std::vector<std::string> structural;
            if (!o.ntx.verify(structural)) {
                allOk = false;
                for (auto &s : structural)
                    errors.push_back("Indice " + name + ": " + s);
                continue; // walking a broken tree proves nothing more
            }
            std::vector<NtxEntry> actual, expected;
            NtxEntry e, nx;
            // Walks the index from its first entry, with e as the current entry and nx as the
            // next.
            bool ok = o.ntx.first(e);
            while (ok) {
                actual.push_back(e);
                ok = o.ntx.next(e, nx);
                if (ok) {
                    // Equal keys must follow in rising record order: the same key on records 4 and
                    // 9 has to appear as 4, 9. A repeated record number counts as an error too.
                    const int c = collateCompare(nx.key, e.key);
                    if (c < 0 || (c == 0 && nx.recno <= e.recno)) {
                        report("voci fuori ordine dopo il record " + std::to_string(e.recno) + ".");
                        // Ends the walk with actual incomplete, so the comparison below also
                        // reports the entries that were not reached as missing.
                        break;
                    }
                }
                std::swap(e, nx);
            }
            // The expected entries are evaluated afresh from the records, independently of the
            // index.
            d->collectEntries(o, expected, {}, 0, 0);
            if (actual.size() != expected.size())
                report(std::to_string(actual.size()) + " voci per " + std::to_string(expected.size()) + " record.");
            // Sorts by record number, then by the raw bytes of the key. Collation plays no part,
            // as both lists only need the same sequence for the merge.
            auto byRec = [](const NtxEntry &a, const NtxEntry &b) {
                return a.recno != b.recno ? a.recno < b.recno : a.key < b.key;
            };
            std::sort(actual.begin(), actual.end(), byRec);
            std::sort(expected.begin(), expected.end(), byRec);
            size_t i = 0, j = 0;
            // Merges the two sorted lists. With records 1, 2, 4 in the index and 1, 2, 3 expected,
            // 3 is reported as missing and 4 as surplus. A record indexed under a wrong key gives
            // one message of each kind.
            while (i < actual.size() || j < expected.size()) {
                if (j == expected.size() || (i < actual.size() && byRec(actual[i], expected[j]))) {
                    report("voce in più per il record " + std::to_string(actual[i].recno) + " (chiave \"" +
                           actual[i].key + "\").");
                    ++i;
                } else if (i == actual.size() || byRec(expected[j], actual[i])) {
                    report("manca la chiave \"" + expected[j].key + "\" del record " +
                           std::to_string(expected[j].recno) + ".");
                    ++j;
                } else {
                    ++i;
                    ++j;
                }
            }
        } catch (const TableError &err) {
            // A read or evaluation error becomes a finding for this index, and the loop goes on
            // with the next.
            report(err.what());
        }
    }
    return allOk;
}

// ---------------------------------------------------------------------------
// Structure

void Table::CreateNew(const std::filesystem::path &dbf, int fieldCount)
{
    // Starts a definition and discards fields left from an earlier one. No file is touched until
    // CreateExec; fieldCount only reserves room and does not limit the number of fields.
    d->createPath = resolvePath(dbf);
    d->createFields.clear();
    if (fieldCount > 0)
        d->createFields.reserve(static_cast<size_t>(fieldCount));
}

void Table::CreateField(const QString &name, char type, int width, int decimals)
{
    DbfFieldDef f;
    f.name = upperAscii(std::string(trimBoth(toOem(name))));
    // Only the letters a to z are raised, independent of the locale. Width and type are not
    // checked at this point.
    f.type = static_cast<char>(type >= 'a' && type <= 'z' ? type - 'a' + 'A' : type);
    f.width = width;
    f.decimals = decimals;
    d->createFields.push_back(std::move(f));
}

void Table::CreateExec(const std::string &password)
{
    if (d->createPath.empty())
        tableMisuse({}, "Nessuna tabella in creazione.");
    DbfFile::create(d->createPath, d->createFields, password, true);
    // Reached only if create() succeeded; after a failure the field list is still there.
    d->createFields.clear();
}

void Table::CreateCheckKey(const QString &key) const
{
    std::vector<DbfField> fields;
    // Offsets start at 1 because byte 0 of a record is the deletion flag. Widths 10 and 5 give
    // offsets 1 and 11.
    uint32_t offset = 1;
    for (const DbfFieldDef &f : d->createFields) {
        DbfField x;
        x.name = f.name;
        x.type = f.type;
        x.width = static_cast<uint16_t>(f.width);
        x.decimals = static_cast<uint8_t>(f.decimals);
        x.offset = offset;
        offset += static_cast<uint32_t>(f.width);
        fields.push_back(std::move(x));
    }
    // The compiled expression is dropped: the call serves only to let a bad key throw. It goes
    // past compileCached because these fields are not those of the open table.
    Expr::compile(trimBoth(toOem(key)), fields);
}

void Table::CopyStructure(const std::filesystem::path &dbf)
{
    d->settle();
    d->requireOpen();
    // The password is passed on only for an encrypted source, so a plain table gives a plain copy.
    DbfFile::create(resolvePath(dbf), defsOf(d->dbf.fields()), d->dbf.encrypted() ? d->options.password : "");
}

void Table::CopyStructureExtended(const std::filesystem::path &dbf)
{
    d->settle();
    d->requireOpen();
    const std::filesystem::path p = resolvePath(dbf);
    DbfFile::create(
        p, {{"FIELD_NAME", 'C', 10, 0}, {"FIELD_TYPE", 'C', 1, 0}, {"FIELD_LEN", 'N', 5, 0}, {"FIELD_DEC", 'N', 3, 0}},
        {}, true);
    DbfFile out;
    DbfFile::OpenOptions oo;
    oo.exclusive = true;
    out.open(p, oo);
    // The fields are addressed by position below, so the order in the create call above and the
    // indexes 0 to 3 must stay in step.
    const auto &of = out.fields();
    std::vector<char> buf(out.recordLength(), ' ');
    for (const DbfField &f : d->dbf.fields()) {
        std::fill(buf.begin(), buf.end(), ' ');
        putBytes(buf.data(), of[0], f.name);
        putBytes(buf.data(), of[1], std::string(1, f.type));
        // The full width goes into FIELD_LEN, also for wide character fields: a width of 300 is
        // stored as 300 with 0 decimals.
        putNumber(buf.data(), of[2], f.width);
        putNumber(buf.data(), of[3], f.decimals);
        out.appendRecord(buf.data());
    }
    out.close();
}

void Table::CreateFrom(const std::filesystem::path &dbf, const std::filesystem::path &structureDbf)
{
    DbfFile s;
    DbfFile::OpenOptions so;
    so.readOnly = true;
    const std::filesystem::path sp = resolvePath(structureDbf);
    s.open(sp, so);
    // The columns are found by name, so their order and any extra columns do not matter.
    const int iName = s.fieldIndex("FIELD_NAME"), iType = s.fieldIndex("FIELD_TYPE"), iLen = s.fieldIndex("FIELD_LEN"),
              iDec = s.fieldIndex("FIELD_DEC");
    if (iName < 0 || iType < 0 || iLen < 0 || iDec < 0)
        throw TableError(TableError::Kind::Corrupt, sp.string(),
                         "La tabella " + fileName(sp) + " non descrive una struttura.");
    const auto &sf = s.fields();
    std::vector<char> buf(s.recordLength());
    std::vector<DbfFieldDef> defs;
    const uint32_t count = s.recordCount(true);
    for (uint32_t n = 1; n <= count && s.readRecord(n, buf.data()); ++n) {
        // Rows marked as deleted do not become fields.
        if (buf[0] == '*')
            continue;
        DbfFieldDef f;
        f.name = upperAscii(std::string(trimBoth(fieldBytes(buf.data(), sf[static_cast<size_t>(iName)]))));
        const std::string_view t = trimBoth(fieldBytes(buf.data(), sf[static_cast<size_t>(iType)]));
        // An empty type counts as character; otherwise only the first letter is used.
        f.type = t.empty() ? 'C' : static_cast<char>(upperAscii(std::string(1, t.front()))[0]);
        f.width = static_cast<int>(fieldNumber(buf.data(), sf[static_cast<size_t>(iLen)]));
        f.decimals = static_cast<int>(fieldNumber(buf.data(), sf[static_cast<size_t>(iDec)]));
        // A row with length 44 and decimals 1 means 44 + 1 * 256 = 300. The form written by
        // CopyStructureExtended, 300 and 0, passes through unchanged.
        if (f.type == 'C' && f.decimals > 0) { // Clipper's extended width: high byte in FIELD_DEC
            f.width += f.decimals * 256;
            f.decimals = 0;
        }
        if (f.name.empty())
            continue;
        defs.push_back(std::move(f));
    }
    s.close();
    DbfFile::create(resolvePath(dbf), defs);
}

// ---------------------------------------------------------------------------
// Copies

void Table::AppendFrom(const std::filesystem::path &dbf, const QString &cond)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireWritable();
    d->commit();
    DbfFile s;
    DbfFile::OpenOptions so;
    so.readOnly = true;
    const std::filesystem::path sp = resolvePath(dbf);
    s.open(sp, so);
    const auto &sfields = s.fields();
    const auto &tfields = d->dbf.fields();
    // Fields are paired by name. Target fields without a partner stay blank, and source fields
    // without one are ignored.
    std::vector<std::pair<size_t, size_t>> map; // target index, source index
    for (size_t i = 0; i < tfields.size(); ++i) {
        const int j = s.fieldIndex(tfields[i].name);
        if (j >= 0)
            map.emplace_back(i, static_cast<size_t>(j));
    }
    std::shared_ptr<const Expr> condExpr;
    const std::string condText(trimBoth(toOem(cond)));
    if (!condText.empty())
        condExpr = Expr::compile(condText, sfields);
    std::vector<char> sbuf(s.recordLength()), tbuf(d->blank.size());
    // Fixed before the loop, so the walk ends even if the source grows meanwhile.
    const uint32_t count = s.recordCount(true);
    Ticker t{d->progress, count, 0, 100};
    uint32_t last = 0;
    for (uint32_t n = 1; n <= count && s.readRecord(n, sbuf.data()); ++n) {
        const bool deleted = sbuf[0] == '*';
        // Deleted source records are skipped only while the table hides deleted ones; otherwise
        // they are taken and keep their mark.
        if (!(deleted && d->hideDeleted)) {
            bool take = true;
            if (condExpr) {
                ExprRecord er;
                er.record = sbuf.data();
                // The condition sees the record number of the source, not the one the copy will
                // get.
                er.recno = n;
                er.deleted = deleted;
                if (s.hasMemo()) {
                    er.readMemo = &readMemoThunk;
                    er.memoCtx = &s;
                }
                take = condExpr->evalLogical(er);
            }
            if (take) {
                // Starts each record from blank, so no value of the previous one survives in an
                // unmatched or unconverted field.
                std::memcpy(tbuf.data(), d->blank.data(), tbuf.size());
                tbuf[0] = deleted ? '*' : ' ';
                for (auto [ti, si] : map) {
                    const DbfField &tf = tfields[ti];
                    const DbfField &sf = sfields[si];
                    // Memos go only to memos. A pair of memo and non-memo matches neither branch
                    // and leaves the target blank.
                    if (tf.type == 'M' && sf.type == 'M')
                        copyMemos(s, sbuf.data(), sf, d->dbf, tbuf.data(), tf);
                    else if (tf.type != 'M' && sf.type != 'M')
                        convertField(sbuf.data(), sf, tbuf.data(), tf);
                }
                // Only before the first record written, so a run that takes nothing does not mark
                // the table as changed.
                if (last == 0)
                    d->markExclusiveChange();
                last = d->dbf.appendRecord(tbuf.data());
                // Keys are evaluated on the converted record with its new number, which is known
                // only after the append.
                for (auto &op : d->orders) {
                    if (d->forOk(*op, tbuf.data(), last)) {
                        d->evalKey(*op, tbuf.data(), last, d->keyA);
                        op->ntx.insert(d->keyA, last);
                    }
                }
                // Released after the index entries are in, so the record stays locked until it can
                // be found through every order.
                if (!d->options.exclusive) // the append's own lock on the new record
                    d->dbf.unlockRecord(last);
            }
        }
        // Skipped records count as progress too. An interruption leaves the records already
        // appended, with their index entries, in place.
        if (!t.tick(n))
            interrupted(d->path);
    }
    s.close();
    // Ends on the last record appended; if none was taken, the position does not change.
    if (last != 0 && d->readAt(last))
        d->forgetPos();
}

namespace {

// Walks the records as the table shows them, restoring the position after.
template <typename Fn> void forEachShown(TableCore &t, Fn &&fn)
{
    // A pending edit is committed first, so the walk sees it and the later moves do not lose it.
    t.commit();
    const bool wasEof = t.eof;
    const uint32_t saved = t.recno;
    // Only the scale for the percentage: when records are hidden, the walk ends below 100.
    const uint32_t total = t.dbf.recordCount(!t.options.exclusive);
    Ticker tick{t.progress, total, 0, 100};
    uint64_t done = 0;
    try {
        t.goTop();
        while (!t.eof) {
            // Passes the table's own record buffer, which the next skip overwrites; fn must copy
            // what it wants to keep.
            fn(t.rec.data());
            if (!tick.tick(++done))
                interrupted(t.path);
            if (!t.skipOne(true))
                break;
        }
    } catch (...) {
        // The position is restored on an error as well, whether from fn, a read or an
        // interruption. If the saved record can no longer be read, the table stands at its end.
        if (wasEof || !t.readAt(saved))
            t.setEof();
        else
            t.forgetPos();
        throw;
    }
    t.bof = t.found = false;
    if (wasEof || !t.readAt(saved))
        t.setEof();
    else
        t.forgetPos();
}

void appendText(std::string &line, const char *rec, const DbfField &f, int layout)
{
    const std::string_view b = fieldBytes(rec, f);
    switch (f.type) {
    case 'C':
        // SDF keeps the full field width, because columns are told apart by position alone; the
        // other layouts drop trailing blanks, and only the delimited one adds quotes.
        if (layout == TXT_SDF) {
            line.append(b);
        } else if (layout == TXT_DELIMITED) {
            line.push_back('"');
            line.append(trimRight(b));
            line.push_back('"');
        } else {
            line.append(trimRight(b));
        }
        break;
    case 'N': {
        // A blank number is written as zero in the field's own picture, so two decimals give 0.00.
        // The string must live as long as the view v taken from it.
        const std::string zero = fieldIsBlank(rec, f) ? xbaseStr(0, f.width, f.decimals) : std::string();
        const std::string_view v = zero.empty() ? b : std::string_view(zero);
        line.append(layout == TXT_SDF ? v : trimBoth(v));
        break;
    }
    case 'D':
        // A blank date stays as spaces in SDF and becomes empty in the other layouts.
        line.append(layout == TXT_SDF ? b : trimBoth(b));
        break;
    case 'L':
        line.push_back(fieldLogical(rec, f) ? 'T' : 'F');
        break;
    default:
        break;
    }
}

} // namespace

void Table::CopyFile(const std::filesystem::path &dbf)
{
    d->settle();
    const CheckedCall check(*d);
    d->requireOpen();
    const std::filesystem::path p = resolvePath(dbf);
    DbfFile::create(p, defsOf(d->dbf.fields()), d->dbf.encrypted() ? d->options.password : "");
    DbfFile out;
    DbfFile::OpenOptions oo;
    oo.exclusive = true;
    oo.password = d->dbf.encrypted() ? d->options.password : "";
    out.open(p, oo);
    const auto &fields = d->dbf.fields();
    std::vector<char> buf(d->blank.size());
    forEachShown(*d, [&](const char *rec) {
        // The new table has the same fields in the same order, so the record is copied whole,
        // deletion mark included.
        std::memcpy(buf.data(), rec, buf.size());
        // The copied block numbers still point into the source's memo file, so each memo is
        // written to the new one and its number replaced.
        for (const DbfField &f : fields)
            if (f.type == 'M')
                copyMemos(d->dbf, rec, f, out, buf.data(), f);
        out.appendRecord(buf.data());
    });
    out.close();
}

void Table::CopyFileText(const std::filesystem::path &file, int layout)
{
    d->settle();
    d->requireOpen();
    // Checked before the file is created, so an unknown layout does not overwrite an existing
    // file.
    if (layout != TXT_DELIMITED && layout != TXT_SDF && layout != TXT_TAB && layout != TXT_BLANK)
        throw TableError(TableError::Kind::Invalid, file.string(),
                         "Formato di testo " + std::to_string(layout) + " non previsto.");
    const std::filesystem::path p = resolvePath(file);
    OsFile out;
    if (!out.create(p))
        throw TableError(TableError::Kind::Io, p.string(), "Impossibile creare il file " + p.string() + ".");
    // SDF gets '\0', which the loop below reads as "no separator".
    const char sep = layout == TXT_DELIMITED ? ',' : layout == TXT_TAB ? '\t' : layout == TXT_BLANK ? ' ' : '\0';
    std::vector<const DbfField *> fields;
    for (const DbfField &f : d->dbf.fields())
        if (f.type != 'M')
            fields.push_back(&f);
    std::string chunk;
    uint64_t offset = 0;
    // Writes the collected text at the tracked offset and empties the buffer; offset advances only
    // after a successful write.
    auto flush = [&] {
        if (!out.writeAt(offset, chunk.data(), chunk.size()))
            throw TableError(TableError::Kind::Io, p.string(), "Errore di scrittura nel file " + p.string() + ".");
        offset += chunk.size();
        chunk.clear();
    };
    forEachShown(*d, [&](const char *rec) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0 && sep)
                chunk.push_back(sep);
            appendText(chunk, rec, *fields[i], layout);
        }
        chunk.append("\r\n");
        // Writes in pieces of about 64 KB, so memory use does not grow with the table.
        if (chunk.size() >= 65536)
            flush();
    });
    // Writes the rest that stayed below the threshold.
    flush();
    out.close();
}

// ---------------------------------------------------------------------------
// Encryption

void Table::DbfEncrypt(const std::filesystem::path &dbf, const std::string &password)
{
    // Works on the file named by the path and does not use the table open in this object; the same
    // holds for the two functions below.
    DbfFile::encryptFile(resolvePath(dbf), password);
}

void Table::DbfDecrypt(const std::filesystem::path &dbf, const std::string &password)
{
    DbfFile::decryptFile(resolvePath(dbf), password);
}

bool Table::IsEncrypted(const std::filesystem::path &dbf)
{
    return DbfFile::isEncryptedFile(resolvePath(dbf));
}

} // namespace vorn
