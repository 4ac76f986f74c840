#pragma once
// The open NTX index's state, shared by its two halves: the page file
// (ntx_pages.cpp: header, locks, page cache, write order, operation
// brackets) and the B-tree (ntx.cpp: descent, insert and remove with splits
// and merges, walks, positions, verification). Internal to the engine.
//
// Invariants:
//  1. (key by collation weights, recno) is a strict total order over entries;
//     every in-order walk of the tree yields it.
//  2. Every leaf is at the same depth; inner pages have count+1 children.
//  3. Shared mode: every write holds the index lock exclusive and starts by
//     reading the header; a moved version, generation, root or free list head
//     drops the page cache. Reads first compare the header without the lock
//     and answer from the cache when it did not move; they take the lock
//     shared (and compare again) before the first page they read from disk.
//     Under trustHeader (the table's file lock) the first compare is made
//     once per epoch and write generation, not at every read.
//     The key counts of subtrees (positions) are dropped with the page cache
//     and at every change made here.
//  4. Shared mode: the pages of a write bracket go to disk once each, at its
//     end, before the header write that bumps the version. A process that
//     dies among them leaves at most one page of each single-page operation
//     (the record's marker mends it) or a rebuild marker (invariant 6).
//     A record's key change whose operations write one page each and move
//     neither the root nor the free list is published instead: its header
//     (marker with kMarkPublished, version, page log) goes first, then the
//     record, then its pages, all under the lock. The marker stays on disk;
//     whoever finds it checks the record's entries against the table and
//     takes it as clean when they are right, or repairs them.
//  6. Shared mode: before the first write that makes one tree operation
//     (an insert or a remove) write more than one page, the header carries
//     a marker with kMarkRebuild. A process killed in such an operation
//     leaves a tree that only a rebuild from the table puts right; one that
//     dies in an operation of one page leaves the entry or nothing, which
//     the marked record's repair mends. A rebuild keeps the marker on disk
//     until its last write, the new header.
//  7. Shared mode: every header write that ends a change (or opens a
//     published one) logs the pages the change writes (kHLog, a ring); a header that moved since the cache was
//     loaded drops only the logged pages when the log is continuous from the
//     cache's state and matches the header, and the whole cache otherwise
//     (the root moved, too many pages, a foreign or unfinished write).
//     Writes that are not logged page by page (repairs of a dead writer's
//     change, rebuilds, exclusive sessions) move the log past every cache.
//  5. Pages read from disk are checked (count, slot table, child pointers, key
//     order) before use; descents are bounded, so broken files raise Corrupt.

#include "platform/table/ntx.h"
#include "platform/table/ntx_layout.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorn {

namespace ntx {

// Inner pages stay cached (a million keys take a few MB of them); leaves are
// dropped least recently used first past these counts.
constexpr size_t kSharedLeafPages = 4096;
constexpr size_t kExclusiveLeafPages = 8192;
constexpr size_t kMaxInnerPages = 32768;

// How long a locked index is retried (ntxtest::setLockWait).
extern int gLockWaitMs;

struct Page
{
    uint32_t off = 0;
    bool dirty = false;
    uint64_t used = 0; // use stamp for the leaf LRU
    alignas(8) uint8_t b[kPage];
};

// The cached pages of an open index by file offset: one slot per page of
// the file, so a lookup is an array index. Page objects come from blocks of
// kBlockPages and go back to a spare list when dropped, so loading a page
// costs no allocation; the memory is given back when the index closes.
class PageCache
{
public:
    static constexpr size_t kBlockPages = 64;

    Page *get(uint32_t off) const
    {
        const size_t i = off / kPage;
        return i < slots_.size() ? slots_[i] : nullptr;
    }
    size_t count(uint32_t off) const { return get(off) ? 1 : 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // A page object for offset off, not yet in the cache: add() or give() it.
    Page *fresh(uint32_t off)
    {
        if (spare_.empty()) {
            // Every taker fills the page's bytes (a read, a copy or init).
            blocks_.push_back(std::make_unique_for_overwrite<Page[]>(kBlockPages));
            for (size_t i = kBlockPages; i-- > 0;)
                spare_.push_back(&blocks_.back()[i]);
        }
        Page *p = spare_.back();
        spare_.pop_back();
        p->off = off;
        p->dirty = false;
        p->used = 0;
        return p;
    }
    // Returns a fresh page that was not added.
    void give(Page *p) { spare_.push_back(p); }
    // Puts p in the cache at its offset and returns it.
    Page *add(Page *p)
    {
        const size_t i = p->off / kPage;
        if (i >= slots_.size())
            slots_.resize(std::max(i + 1, slots_.size() * 2), nullptr);
        if (slots_[i])
            release(i);
        slots_[i] = p;
        ++size_;
        return p;
    }
    void erase(uint32_t off)
    {
        const size_t i = off / kPage;
        if (i < slots_.size() && slots_[i])
            release(i);
    }
    void clear()
    {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i])
                release(i);
        slots_.clear();
    }
    // Gives the memory back (the index closes).
    void reset()
    {
        std::vector<Page *>().swap(slots_);
        std::vector<Page *>().swap(spare_);
        std::vector<std::unique_ptr<Page[]>>().swap(blocks_);
        size_ = 0;
    }
    template <class F> void forEach(F &&f)
    {
        for (Page *p : slots_)
            if (p)
                f(p);
    }

private:
    void release(size_t i)
    {
        spare_.push_back(slots_[i]);
        slots_[i] = nullptr;
        --size_;
    }

    std::vector<Page *> slots_;
    std::vector<Page *> spare_;
    std::vector<std::unique_ptr<Page[]>> blocks_;
    size_t size_ = 0;
};

struct Level
{
    Page *page;
    int idx;
};

// The separators around a subtree (null: no bound on that side).
struct Bounds
{
    const char *lo = nullptr, *hi = nullptr;
    uint32_t loRec = 0, hiRec = 0;
};

// The path of a change that touched its leaf alone.
struct PathHint
{
    bool valid = false;
    int depth = 0;
    uint32_t off[kMaxDepth + 1];
    Page *page[kMaxDepth + 1];
    int idx[kMaxDepth + 1];
};

// Items lifted out of pages for splits, merges and balancing.
struct Items
{
    std::vector<uint32_t> child, rec;
    std::vector<char> keys;
    int keyLen = 0;
    uint32_t right = 0; // rightmost child

    void clear(int kl)
    {
        child.clear();
        rec.clear();
        keys.clear();
        keyLen = kl;
        right = 0;
    }
    int size() const { return int(rec.size()); }
    void add(uint32_t c, uint32_t r, const char *k)
    {
        child.push_back(c);
        rec.push_back(r);
        keys.insert(keys.end(), k, k + keyLen);
    }
    void addPage(const Geometry &g, const uint8_t *b)
    {
        const int n = g.count(b);
        for (int i = 0; i < n; ++i)
            add(g.child(b, i), g.recno(b, i), g.key(b, i));
    }
    const char *key(int i) const { return keys.data() + size_t(i) * size_t(keyLen); }
    // Writes items [from, to) into b with the given rightmost child.
    void store(const Geometry &g, uint8_t *b, int from, int to, uint32_t rightChild) const
    {
        g.init(b);
        for (int i = from; i < to; ++i) {
            g.putItem(g.item(b, i - from), child[size_t(i)], rec[size_t(i)], key(i));
        }
        g.setCount(b, to - from);
        le::put32(g.item(b, to - from) + kIChild, rightChild);
    }
};

} // namespace ntx

using ntx::Bounds;
using ntx::Geometry;
using ntx::Items;
using ntx::kMaxDepth;
using ntx::kPage;
using ntx::kStateChange;
using ntx::kStateClean;
using ntx::Level;
using ntx::Page;
using ntx::PageCache;
using ntx::PathHint;

struct NtxIndex::Impl
{
    std::filesystem::path path;
    std::string name;
    OsFile file;
    bool exclusive = false;
    bool readOnly = false;

    // Header.
    uint8_t hdr[kPage];
    // hdr is page 0 as on disk (as last read or written whole): a header
    // write then writes only the bytes it changes.
    bool hdrOnDisk = false;
    Geometry g;
    uint16_t type = 0, version = 0;
    uint32_t root = 0, nextFree = 0, generation = 0;
    int keyDec = 0;
    std::string keyExpr, forExpr;
    bool headerDirty = false; // exclusive mode: header fields changed in memory

    // Change marker (see ntx.h, crash safety). markState is what the header
    // on disk says (or will say at the next header write).
    uint8_t markState = kStateClean;
    uint32_t markRec = 0;
    bool markHasOld = false;
    std::string markKey;
    uint32_t covered = NtxIndex::kCoveredUnknown;
    // The marker asks for a rebuild (kMarkRebuild).
    bool markRebuild = false;
    NtxIndex::RebuildSource rebuildSource;
    // Pages written by the current tree operation, and whether it wrote the
    // rebuild marker (invariant 6).
    int opPagesWritten = 0;
    bool opMarked = false;
    // A change of an exclusive session that ended without a flush, found on
    // disk: every use is refused until the index is rebuilt.
    bool interrupted = false;
    NtxIndex::RepairSource repairSource;
    bool inChange = false; // between beginChange and endChange
    // A new record's change whose marker is not on disk yet: written before
    // the first write of a change of more than one page (markDeferred).
    bool markDeferred = false;
    void writeDeferredMarker();
    // A change begun unmarked (beginChangeUnmarked); its marker not on disk
    // yet (nothing of the change is): its record and old key, and the root
    // and free list as on disk.
    bool unmarkedChange = false;
    bool markHeld = false;
    uint32_t heldRec = 0, heldRoot = 0, heldFree = 0;
    bool heldHasOld = false;
    std::string heldKey;
    // Invariant 6: the marker with kMarkRebuild on disk before the write
    // that makes the current operation span a second page.
    void markStructural();
    // End of a tree operation: a rebuild marker it wrote outside a change
    // goes with the next header write; the path is kept as the hint when
    // the operation touched its leaf alone.
    void endOperation();
    bool sessionMarked = false; // exclusive: we wrote the session marker

    // Page log (invariant 7): its position as of the header the cache
    // matches, whether that header's log was valid, pages this process
    // wrote since its last logged header write, and a write that must move
    // the log past every cache.
    uint32_t logSeq = 0, logEpoch = 0;
    bool logValid = false;
    std::vector<uint32_t> logPages;
    bool logReset = false;
    void putLog(uint8_t *h);

    PageCache cache;
    // Keys under each inner page counted so far; valid exactly as long as
    // the page cache, so it is dropped with it and at every change.
    std::unordered_map<uint32_t, uint64_t> subtreeKeys;
    uint64_t useClock = 0;
    size_t trimAt = 0; // cache size at which the next trim looks at the leaves
    uint64_t fileEnd = 0;
    bool fileEndKnown = false;

    // Shared reads: when the header read without the lock shows what the
    // cache was loaded under, cached pages answer without lock calls. A page
    // missing from the cache takes the lock (readerLocked) and re-checks.
    bool optimistic = false;
    // trustHeader: the (epoch, gen) of the caller, and the one the header was
    // last compared under.
    uint64_t trustEpoch = 0, trustGen = 0, checkedEpoch = 0, checkedGen = 0;
    bool headerTrusted() const { return trustEpoch != 0 && trustEpoch == checkedEpoch && trustGen == checkedGen; }
    void noteHeaderChecked()
    {
        checkedEpoch = trustEpoch;
        checkedGen = trustGen;
    }
    unsigned loadHistory = ~0u; // bit per recent read: it needed a page from disk
    uint32_t diskLoads = 0;

    // Write bracket (shared mode: exclusive lock held while writeDepth > 0).
    int writeDepth = 0;
    bool batchWrote = false;
    bool lockHeld = false;

    // Pages touched by the current change.
    std::vector<Page *> newPages, modified, released;
    // Shared mode: pages written by the operations of the current write
    // bracket, each once, in the order first written; they go to disk before
    // the header write that ends the bracket (any marker a change needs is
    // on disk before them).
    std::vector<Page *> pendingWrites;
    void writePending();
    bool rootChanged = false, freePopped = false;
    uint32_t rootBefore = 0, freeBefore = 0;

    Level stack[kMaxDepth + 1];
    int depth = 0;
    bool foundExact = false;
    int foundLevel = -1;
    // The entries of the inner pages that bound the leaf the last descent
    // reached (null: no bound on that side). They point into cached pages
    // and hold until the next change.
    const char *leafLoKey = nullptr, *leafHiKey = nullptr;
    uint32_t leafLoRec = 0, leafHiRec = 0;

    // The paths of the last insert and of the last other change that
    // touched their leaf alone (an insert that split nothing, a removal that
    // merged nothing, a move in a leaf): the next insert starts its descent
    // at the deepest page of either whose bounds hold the new entry (the
    // next of a run of appends, the new key of an update). Their pages are
    // cached and as on disk: they are dropped with the cache, at a moved
    // header, at a trim and by every change of more than a leaf (opInner).
    PathHint hints[2];
    bool opInner = false, opInsert = false;
    void dropHints() { hints[0].valid = hints[1].valid = false; }
    // The level to start the descent to (key, rec) at, with the stack above
    // it and its bounds set from a hint; 0 without one.
    int hintLevel(const char *key, uint32_t rec, Bounds &bounds);
    int levelIn(PathHint &h, const char *key, uint32_t rec, Bounds &bounds);

    // Path of the last entry returned, for next/prev from it.
    uint32_t lastPathOff[kMaxDepth + 1];
    int lastPathIdx[kMaxDepth + 1];
    int lastDepth = 0;
    std::string lastKey;
    uint32_t lastRec = 0;
    bool lastValid = false;

    // The entry this object inserted last, for the split point of a run.
    // The padded old and new keys of an update.
    std::string updateOld, updateNew;
    std::string seqKey;
    uint32_t seqRec = 0;
    bool seqValid = false;

    std::string keyBuf; // scratch for padded keys
    Items items;

    ~Impl() { closeFile(); }

    // ---------------------------------------------------------------- errors
    [[noreturn]] void corrupt(const std::string &what) const;
    [[noreturn]] void ioError(const std::string &what) const;
    void requireOpen() const;
    void requireWritable() const;

    void closeFile();

    // ---------------------------------------------------------------- locks
    void lock(bool excl);
    void unlock();

    // ---------------------------------------------------------------- header
    // Parses and checks a header page; fills geometry and fields.
    void parseHeader(const uint8_t *h, bool first);

    void putMarker(uint8_t *h) const;

    // Refuses an index that a killed process left half changed and that
    // cannot be repaired here.
    void checkUsable() const;

    // Shared mode, exclusive index lock held: a marker on disk is a change a
    // process did not finish (it died or failed; the lock was not ours). The
    // record's entries are put right from the table: its old key out, the
    // key of the record as on disk in.
    // A marker with kMarkRebuild, or a record repair that finds the tree
    // broken, rebuilds the whole index from the table.
    void repairMarked();
    // Refuses (Corrupt) a marker this open index cannot repair: read-only,
    // or without the table's sources.
    void requireRepairable() const;
    [[noreturn]] void refuseMarked() const;
    // Rewrites the index in place from the rebuild source's entries, under
    // the exclusive index lock (or in exclusive mode).
    void rebuildFromTable();
    // Exclusive mode: a marker left by a shared writer is repaired before
    // the first use.
    void repairExclusive();

    // Shared mode: re-reads the header and drops the cache when another
    // process changed the index. writing: under the exclusive lock of a
    // write, after the open's full read of the header (OsFile::readHead).
    void refreshHeader(bool writing = false);

    // Writes the span of image that differs from before (page 0 as on
    // disk), in one call; the whole page when before is null.
    void writeHeaderSpan(const uint8_t *before, const uint8_t *image);

    void writeHeader(bool bump) { writeHeader(root, nextFree, bump); }
    // A change published with its marker (markChange): header written, pages pending.
    bool published = false;
    void publishHeader();
    void writePublished();
    // The marker on disk carries kMarkPublished; true (and the marker taken
    // as clean) when its record's entries are as the table says.
    bool markPublished = false;
    bool publishedIntact();
    bool hasEntry(const char *key, uint32_t rec);
    // r and nf may be intermediate values while a change is half written.
    // pagesFirst: the pending pages go out before a bumping write (a
    // published change writes them after it).
    void writeHeader(uint32_t r, uint32_t nf, bool bump, bool pagesFirst = true);

    // ---------------------------------------------------------------- cache
    void dropCache();

    // Called at the start of each operation, when no page pointer is alive:
    // drops the least recently used leaves past the budget (exclusive mode
    // writes dirty ones first). Inner pages stay unless they alone pass
    // kMaxInnerPages.
    void trimCache();

    void flushDirty();

    void checkPageOffset(uint32_t off) const;

    Page *loadRaw(uint32_t off);

    // A tree page, checked when it comes from disk.
    // A tree page, checked when it comes from disk.
    Page *page(uint32_t off)
    {
        if (Page *p = cache.get(off)) {
            p->used = ++useClock;
            return p;
        }
        return pageFromDisk(off);
    }
    Page *pageFromDisk(uint32_t off);

    std::string checkPage(const uint8_t *b) const;

    // Walking forward into child `from` of parent: when it is not cached,
    // reads it in one go with the next siblings that follow it in the file (a
    // built index keeps its pages in order). Pages that fail their checks
    // are left out; page() reports them when they are needed.
    void prefetchSiblings(const uint8_t *parent, int from);

    // ---------------------------------------------------------------- operation brackets
    // Thrown out of a cache-first read when the header moved by the time the
    // lock was taken: the read starts over under the lock.
    struct Restart
    {
    };

    bool headerMatches(const uint8_t *h) const;
    // The header's page log belongs to that header (invariant 7).
    static bool logMatches(const uint8_t *h);

    void noteLoads() { loadHistory = (loadHistory << 1) | (diskLoads > 0 ? 1u : 0u); }

    // A page is about to come from disk. A cache-first read takes the lock
    // here; what it used so far stays good only if the header did not move.
    void beforeDiskLoad();

    // Shared mode: writers write pages before they bump the header, so a
    // header (read without the lock) that still shows the version, generation,
    // root and free list the cache was loaded under means the cached pages
    // are a state of the index no older than that read. A torn header read
    // can only look changed, which takes the locked path.
    template <class F> auto readOp(F &&f, bool cacheFirstOk = true)
    {
        requireOpen();
        checkUsable();
        if (exclusive || writeDepth > 0) {
            if (exclusive)
                repairExclusive();
            trimCacheIfIdle();
            try {
                return f();
            } catch (...) {
                if (!exclusive)
                    dropCache();
                throw;
            }
        }
        // Cache-first costs a header read more when a page must come from
        // disk: tried unless most recent reads needed one (random seeks in
        // a large index), kept for walks that cross a leaf now and then.
        const bool trusted = headerTrusted();
        if (cacheFirstOk && (trusted || std::popcount(loadHistory & 0xFu) <= 2) && !cache.empty()) {
            uint8_t h[kPage];
            if (trusted || (file.readAt(0, h, kPage) && headerMatches(h))) {
                noteHeaderChecked();
                optimistic = true;
                diskLoads = 0;
                try {
                    trimCache();
                    auto result = f();
                    optimistic = false;
                    unlock();
                    noteLoads();
                    return result;
                } catch (const Restart &) {
                    // Lock held, header moved: start over below.
                } catch (const TableError &e) {
                    const bool locked = !optimistic;
                    optimistic = false;
                    unlock();
                    dropCache();
                    // A fault seen only in cached pages is checked again from disk.
                    if (locked || e.kind() != TableError::Kind::Corrupt)
                        throw;
                } catch (...) {
                    optimistic = false;
                    unlock();
                    dropCache();
                    throw;
                }
                optimistic = false;
            }
        }
        if (!lockHeld)
            lock(false);
        try {
            refreshHeader();
            noteHeaderChecked();
            if (markState == kStateChange && !publishedIntact()) {
                // Repaired under the exclusive lock, then read under it.
                requireRepairable();
                unlock();
                lock(true);
                refreshHeader();
                repairMarked();
            }
            checkUsable();
            trimCache();
            diskLoads = 0;
            auto result = f();
            unlock();
            noteLoads();
            return result;
        } catch (...) {
            unlock();
            dropCache();
            throw;
        }
    }
    void trimCacheIfIdle();

    void beginWrite();

    void endWrite();

    template <class F> auto writeOp(F &&f)
    {
        beginWrite();
        try {
            auto r = f();
            endWrite();
            return r;
        } catch (...) {
            abandonChange();
            // Another process must not trust its cache of what we may have written.
            batchWrote = batchWrote || !exclusive;
            try {
                endWrite();
            } catch (...) {
            }
            throw;
        }
    }

    // After a failure in the middle of a change: back to what is on disk
    // (exclusive mode loses the changes since the last flush).
    void abandonChange();
    // A change failed before it began: its marker counted clean, the state
    // back to what is on disk, the write bracket left (its own failure
    // passed over: the first one is what the caller rethrows).
    void abandonBegin();

    // ---------------------------------------------------------------- keys
    const char *padKey(std::string_view k);

    // ---------------------------------------------------------------- descent
    // The page of the next level down (bounded descent).
    Page *pageBelow(uint32_t off);

    // Descends from the root (or from the page at level `from` of a stack
    // set above it, within bounds); at each page takes the first item for
    // which before(item) is false. Leaves the path in stack; the top level is
    // a position before an item of a leaf. Checks that child pages lie
    // inside their parent's bounds.
    template <class Before>
    void descend(Before &&before, const char *exactKey = nullptr, uint32_t exactRec = 0, int from = 0,
                 Bounds bounds = {});

    // The first of the n items of page b for which before(item) is false.
    template <class Before> int firstNotBefore(const uint8_t *b, int n, Before &&before) const;

    void descendLeftmost(uint32_t off);

    void descendRightmost(uint32_t off);

    // From a position before an item: the entry there or the next one up.
    bool settleForward();
    // From a position before an item: the entry before it.
    bool settleBackward();

    // Stack top is an entry: moves to the next / previous one.
    bool stepNext();
    bool stepPrev();

    bool result(bool ok, NtxEntry &out);

    // Rebuilds the stack of the last returned entry when `from` is it.
    bool restoreLast(const NtxEntry &from);

    // ---------------------------------------------------------------- changes
    Page *allocPage();

    void releasePage(Page *p);

    void touch(Page *p);

    void startChange();

    // Shared mode: p goes to disk with the bracket's pages (writePending).
    void writePage(Page *p);

    // Shared mode: writes an ordered group of pages now.
    void commitGroup(std::initializer_list<Page *> pages);

    // Shared mode: ends an insertion (new pages, root, then the split path top down).
    void finishInsert();

    // Shared mode: ends a removal (root, then released pages).
    void finishRemove();

    void insertAt(uint8_t *b, int pos, uint32_t child, uint32_t rec, const char *key);

    void removeAt(uint8_t *b, int pos);

    void setEntry(uint8_t *b, int i, uint32_t rec, const char *key);

    // Inserts (key, rec, child) at pos of the page at stack level L, splitting
    // upwards as needed.
    void insertItem(int L, int pos, const char *key, uint32_t rec, uint32_t child);

    bool insertEntry(const char *key, uint32_t rec);

    bool removeEntry(const char *key, uint32_t rec);

    // The entry found by the last descent taken out of the tree (after
    // startChange; the descent must have found it exactly).
    void removeFound();

    // An entry whose new key belongs in the leaf that holds it: moved there
    // with one page write (the page holds either entry, never neither).
    // False, and nothing changed, when the old entry is not in that leaf;
    // the stack is then the descent to the old entry (foundExact says
    // whether it is there), ready for removeFound.
    bool moveInLeaf(const char *oldKey, const char *newKey, uint32_t rec);

    void fixUnderflow(int L);

    // ---------------------------------------------------------------- walks
    // Reads a page for a full walk: from the cache when there, else into buf.
    const uint8_t *walkPage(uint32_t off, uint8_t *buf, std::string &err);

    uint64_t countEntries();

    // ---------------------------------------------------------------- positions
    // A page's child pages are leaves when its first child is one.
    bool childrenAreLeaves(const uint8_t *b);

    // Keys in the subtree of page off. Leaves under a counted page are read
    // in runs of neighbouring pages and not kept: only their counts are.
    uint64_t subtreeSize(uint32_t off, int level);

    // Entries left of the path descend() left in stack: per level, the
    // entries before the path and the subtrees of their children.
    uint64_t rankOfPath();

    bool entryAt(uint64_t k, NtxEntry &out);

    bool verify(std::vector<std::string> &errors);
};

} // namespace vorn
