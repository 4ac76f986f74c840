// Clipper NTX index: B-tree of 1024-byte pages.
//
// File layout (little endian):
//   header page   type(2) version(2) root(4) nextFree(4) itemSize(2) keySize(2)
//                 keyDec(2) maxItem(2) halfPage(2) keyExpr(256) unique(1) -(1)
//                 descend(1) -(1) forExpr(256) tagName(12) custom(1) ...
//                 We keep a 32-bit write generation in the last 4 bytes, which
//                 other tools leave alone, so a reader cannot miss a 16-bit
//                 version wrap.
//   tree page     count(2), maxItem+1 slot offsets(2), maxItem+1 item slots of
//                 child(4) recno(4) key(keySize). Items 0..count-1 are entries,
//                 slot count carries only the rightmost child. child(i) holds
//                 the entries below item i. Leaves have child 0 everywhere.
//   free page     released pages chain through the child of item 0.
//
// Invariants kept here:
//  1. (key by collation weights, recno) is a strict total order over entries;
//     every in-order walk of the tree yields it.
//  2. Every leaf is at the same depth; inner pages have count+1 children.
//  3. Shared mode: every write holds the index lock exclusive and starts by
//     reading the header; a moved version, generation, root or free list head
//     drops the page cache. Reads first compare the header without the lock
//     and answer from the cache when it did not move; they take the lock
//     shared (and compare again) before the first page they read from disk.
//     The key counts of subtrees (positions) are dropped with the page cache
//     and at every change made here.
//  4. Writes of one change go to disk so that, if the process dies between two
//     of them, no entry is lost: a page that receives entries is written
//     before the page that gives them away (new pages first, then the parent,
//     then the page that split; for merges the receiver, the parent, then the
//     donor). What a crash can leave is a duplicate (an order fault verify
//     reports) or a leaked page. The version is bumped last.
//  5. Pages read from disk are checked (count, slot table, child pointers, key
//     order) before use; descents are bounded, so broken files raise Corrupt.

#include "platform/table/ntx.h"
#include "platform/table/osfile.h"

#include "platform/table/bytes.h"
#include "platform/table/collation.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn {

namespace {

constexpr uint32_t kPage = 1024;
constexpr int kMaxDepth = 32;
constexpr int kMaxKey = 256;
constexpr int kMaxExpr = 256;
// Inner pages stay cached (a million keys take a few MB of them); leaves are
// dropped least recently used first past these counts.
constexpr size_t kSharedLeafPages = 1024;
constexpr size_t kExclusiveLeafPages = 8192;
constexpr size_t kMaxInnerPages = 32768;

// Header offsets.
constexpr size_t kHType = 0, kHVersion = 2, kHRoot = 4, kHNextFree = 8, kHItemSize = 12, kHKeySize = 14, kHKeyDec = 16,
                 kHMaxItem = 18, kHHalfPage = 20, kHKeyExpr = 22, kHUnique = 278, kHDescend = 280, kHForExpr = 282,
                 kHGeneration = 1020;
// Our change marker, in bytes other tools leave alone (after the tag name).
constexpr size_t kHMagic = 560, kHState = 564, kHMarkFlags = 565, kHMarkRec = 568, kHCovered = 572, kHMarkKey = 576;
constexpr uint8_t kMagic[4] = {'V', 'R', 'N', '1'};
constexpr uint8_t kStateClean = 0, kStateChange = 1, kStateExclusive = 2;
constexpr uint16_t kFlagDefault = 0x0006, kFlagFor = 0x0001, kFlagLargeFile = 0x0200, kFlagCompound = 0x8000;

using le::get16;
using le::get32;
using le::put16;
using le::put32;

// Page geometry of Clipper for a key length.
int maxItemsFor(int keyLen)
{
    int m = int(kPage - 2) / (keyLen + 10) - 1;
    if ((m & 1) && m > 2)
        --m;
    return m;
}

bool preadFull(int fd, void *buf, size_t len, uint64_t off)
{
    return readFullAt(fd, off, buf, len);
}

int gLockWaitMs = 3000;

bool pwriteFull(int fd, const void *buf, size_t len, uint64_t off)
{
    return writeFullAt(fd, off, buf, len);
}

bool ofdLock(int fd, bool exclusive)
{
    struct flock fl
    {
    };
    fl.l_type = short(exclusive ? F_WRLCK : F_RDLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

void ofdUnlock(int fd)
{
    struct flock fl
    {
    };
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase;
    fl.l_len = 1;
    ::fcntl(fd, F_OFD_SETLK, &fl);
}

std::string fixedText(const uint8_t *p, size_t max)
{
    size_t n = 0;
    while (n < max && p[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char *>(p), n);
}

std::string hex16(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFF);
    return buf;
}

// Geometry and checks shared by the open index, the builder and the verifier.
struct Geometry
{
    int keyLen = 0;
    int itemSize = 0;
    int maxItem = 0;
    int dataStart = 0; // first item slot

    void set(int kl, int mi)
    {
        keyLen = kl;
        itemSize = kl + 8;
        maxItem = mi;
        dataStart = 2 + 2 * (mi + 1);
    }
    uint16_t count(const uint8_t *b) const { return get16(b); }
    uint16_t slot(const uint8_t *b, int i) const { return get16(b + 2 + 2 * i); }
    const uint8_t *item(const uint8_t *b, int i) const { return b + slot(b, i); }
    uint8_t *item(uint8_t *b, int i) const { return b + slot(b, i); }
    uint32_t child(const uint8_t *b, int i) const { return get32(item(b, i)); }
    uint32_t recno(const uint8_t *b, int i) const { return get32(item(b, i) + 4); }
    const char *key(const uint8_t *b, int i) const { return reinterpret_cast<const char *>(item(b, i) + 8); }

    void init(uint8_t *b) const
    {
        std::memset(b, 0, kPage);
        for (int i = 0; i <= maxItem; ++i)
            put16(b + 2 + 2 * i, uint32_t(dataStart + i * itemSize));
    }
    // Empty text when the page's count and slot table are sound.
    std::string checkSlots(const uint8_t *b) const
    {
        const int n = count(b);
        if (n > maxItem)
            return "numero di chiavi impossibile (" + std::to_string(n) + ")";
        uint64_t seen[4] = {0, 0, 0, 0}; // maxItem + 1 <= 256 slots
        for (int i = 0; i <= maxItem; ++i) {
            const int s = slot(b, i);
            const int rel = s - dataStart;
            if (rel < 0 || rel % itemSize != 0 || rel / itemSize > maxItem)
                return "tabella delle posizioni non valida";
            const int k = rel / itemSize;
            if (seen[k >> 6] & (uint64_t(1) << (k & 63)))
                return "tabella delle posizioni non valida";
            seen[k >> 6] |= uint64_t(1) << (k & 63);
        }
        const bool leaf = child(b, 0) == 0;
        for (int i = 0; i <= n; ++i) {
            const uint32_t c = child(b, i);
            if ((c == 0) != leaf)
                return "puntatori di pagina incoerenti";
            if (c != 0 && (c % kPage != 0))
                return "puntatore di pagina non valido (" + std::to_string(c) + ")";
        }
        return {};
    }
};

int compareEntry(const Geometry &g, const char *ka, uint32_t ra, const char *kb, uint32_t rb)
{
    if (int c = collateCompare(ka, kb, size_t(g.keyLen)))
        return c;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

struct Page
{
    uint32_t off = 0;
    bool dirty = false;
    uint64_t used = 0; // use stamp for the leaf LRU
    alignas(8) uint8_t b[kPage];
};

struct Level
{
    Page *page;
    int idx;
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
            uint8_t *it = g.item(b, i - from);
            put32(it, child[i]);
            put32(it + 4, rec[i]);
            std::memcpy(it + 8, key(i), size_t(keyLen));
        }
        put16(b, uint32_t(to - from));
        put32(g.item(b, to - from), rightChild);
    }
};

} // namespace

namespace ntxtest {
void setLockWait(int ms)
{
    gLockWaitMs = ms;
}
} // namespace ntxtest

struct NtxIndex::Impl
{
    std::filesystem::path path;
    std::string name;
    int fd = -1;
    bool exclusive = false;
    bool readOnly = false;

    // Header.
    uint8_t hdr[kPage];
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
    // A change of an exclusive session that ended without a flush, found on
    // disk: every use is refused until the index is rebuilt.
    bool interrupted = false;
    NtxIndex::RepairSource repairSource;
    bool inChange = false;      // between beginChange and endChange
    bool sessionMarked = false; // exclusive: we wrote the session marker

    std::unordered_map<uint32_t, std::unique_ptr<Page>> cache;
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
    unsigned loadHistory = ~0u; // bit per recent read: it needed a page from disk
    uint32_t diskLoads = 0;

    // Write bracket (shared mode: exclusive lock held while writeDepth > 0).
    int writeDepth = 0;
    bool batchWrote = false;
    bool lockHeld = false;

    // Pages touched by the current change.
    std::vector<Page *> newPages, modified, released;
    bool rootChanged = false, freePopped = false;
    uint32_t rootBefore = 0, freeBefore = 0;

    Level stack[kMaxDepth + 1];
    int depth = 0;
    bool foundExact = false;
    int foundLevel = -1;

    // Path of the last entry returned, for next/prev from it.
    uint32_t lastPathOff[kMaxDepth + 1];
    int lastPathIdx[kMaxDepth + 1];
    int lastDepth = 0;
    std::string lastKey;
    uint32_t lastRec = 0;
    bool lastValid = false;

    std::string keyBuf; // scratch for padded keys
    Items items;

    ~Impl() { closeFile(); }

    // ---------------------------------------------------------------- errors
    [[noreturn]] void corrupt(const std::string &what) const
    {
        throw TableError(TableError::Kind::Corrupt, path.string(), "Indice " + name + " danneggiato: " + what);
    }
    [[noreturn]] void ioError(const std::string &what) const
    {
        throw TableError(TableError::Kind::Io, path.string(),
                         "Errore di " + what + " sull'indice " + name + ": " + std::strerror(errno));
    }
    void requireOpen() const
    {
        if (fd < 0)
            throw TableError(TableError::Kind::Invalid, path.string(), "Indice non aperto");
    }
    void requireWritable() const
    {
        requireOpen();
        if (readOnly)
            throw TableError(TableError::Kind::Invalid, path.string(), "Indice " + name + " aperto in sola lettura");
    }

    void closeFile()
    {
        if (fd >= 0) {
            if (lockHeld)
                ofdUnlock(fd);
            ::close(fd);
        }
        fd = -1;
        lockHeld = false;
        writeDepth = 0;
        inChange = false;
        sessionMarked = false;
        interrupted = false;
        markState = kStateClean;
        dropCache();
        loadHistory = ~0u;
        optimistic = false;
    }

    // ---------------------------------------------------------------- locks
    void lock(bool excl)
    {
        using clock = std::chrono::steady_clock;
        const auto deadline = clock::now() + std::chrono::milliseconds(gLockWaitMs);
        for (int attempt = 0;; ++attempt) {
            if (ofdLock(fd, excl)) {
                lockHeld = true;
                return;
            }
            if (errno != EAGAIN && errno != EACCES && errno != EINTR)
                ioError("blocco");
            if (attempt < 50) {
                std::this_thread::yield();
                continue;
            }
            if (clock::now() > deadline)
                throw TableError(TableError::Kind::Locked, path.string(),
                                 "Indice " + name + " bloccato da altro utente");
            std::this_thread::sleep_for(std::chrono::microseconds(attempt < 200 ? 50 : 500));
        }
    }
    void unlock()
    {
        if (lockHeld)
            ofdUnlock(fd);
        lockHeld = false;
    }

    // ---------------------------------------------------------------- header
    // Parses and checks a header page; fills geometry and fields.
    void parseHeader(const uint8_t *h, bool first)
    {
        const uint16_t t = get16(h + kHType);
        const bool typeOk =
            ((t & kFlagDefault) == kFlagDefault || (t & 0xFF) == 0x03) && !(t & (kFlagLargeFile | kFlagCompound));
        if (!typeOk)
            corrupt("intestazione non valida (firma " + hex16(t) + ")");
        const int keySize = get16(h + kHKeySize);
        const int itemSize = get16(h + kHItemSize);
        const int maxItem = get16(h + kHMaxItem);
        const int half = get16(h + kHHalfPage);
        const int dec = get16(h + kHKeyDec);
        if (keySize < 1 || keySize > kMaxKey || itemSize != keySize + 8 || maxItem < 2 || maxItem > 255 ||
            2 + 2 * (maxItem + 1) + (maxItem + 1) * itemSize > int(kPage) || half > maxItem || dec > keySize)
            corrupt("dimensioni dell'intestazione incoerenti");
        if (h[kHDescend] != 0)
            corrupt("indice discendente non gestito");
        const uint32_t r = get32(h + kHRoot), nf = get32(h + kHNextFree);
        if (r < kPage || r % kPage != 0)
            corrupt("pagina radice non valida (" + std::to_string(r) + ")");
        if (nf % kPage != 0 || (nf != 0 && nf < kPage))
            corrupt("lista delle pagine libere non valida");
        if (first) {
            g.set(keySize, maxItem);
            keyDec = dec;
            keyExpr = fixedText(h + kHKeyExpr, kMaxExpr);
            forExpr = (t & kFlagFor) ? fixedText(h + kHForExpr, kMaxExpr) : std::string();
        } else if (keySize != g.keyLen || maxItem != g.maxItem) {
            corrupt("intestazione cambiata mentre l'indice era aperto");
        }
        type = t;
        version = get16(h + kHVersion);
        root = r;
        nextFree = nf;
        generation = get32(h + kHGeneration);
        std::memcpy(hdr, h, kPage);
        if (std::memcmp(h + kHMagic, kMagic, 4) == 0) {
            markState = h[kHState];
            markHasOld = (h[kHMarkFlags] & 1) != 0;
            markRec = get32(h + kHMarkRec);
            covered = get32(h + kHCovered);
            markKey.assign(reinterpret_cast<const char *>(h + kHMarkKey), size_t(g.keyLen));
            if (markState > kStateExclusive)
                corrupt("marcatore di modifica non valido");
            if (markState == kStateExclusive && !sessionMarked)
                interrupted = true;
        } else {
            markState = kStateClean;
            covered = NtxIndex::kCoveredUnknown;
        }
    }

    void putMarker(uint8_t *h) const
    {
        std::memcpy(h + kHMagic, kMagic, 4);
        h[kHState] = markState;
        h[kHMarkFlags] = markHasOld ? 1 : 0;
        put32(h + kHMarkRec, markRec);
        put32(h + kHCovered, covered);
        std::memset(h + kHMarkKey, 0, size_t(kMaxKey));
        if (markHasOld)
            std::memcpy(h + kHMarkKey, markKey.data(), std::min(markKey.size(), size_t(g.keyLen)));
    }

    // Refuses an index that a killed process left half changed and that
    // cannot be repaired here.
    void checkUsable() const
    {
        if (interrupted)
            corrupt("aggiornamento interrotto da un'uscita anomala del programma; ricostruire gli indici");
    }

    // Shared mode, exclusive index lock held: a marker on disk is a change a
    // process did not finish (it died or failed; the lock was not ours). The
    // record's entries are put right from the table: its old key out, the
    // key of the record as on disk in.
    void repairMarked()
    {
        if (markState != kStateChange)
            return;
        if (readOnly || !repairSource)
            corrupt("modifica del record " + std::to_string(markRec) +
                    " interrotta; aprire la tabella con i suoi indici o ricostruire gli indici");
        const uint32_t rec = markRec;
        if (markHasOld) {
            std::string k = markKey;
            removeEntry(k.data(), rec);
        }
        std::string cur;
        if (repairSource(rec, cur)) {
            std::string k(padKey(cur), size_t(g.keyLen));
            insertEntry(k.data(), rec); // no-op when present
        }
        markState = kStateClean;
        markHasOld = false;
        writeHeader(true);
        batchWrote = false;
    }

    // Shared mode: re-reads the header and drops the cache when another
    // process changed the index.
    void refreshHeader()
    {
        uint8_t h[kPage];
        if (!preadFull(fd, h, kPage, 0))
            corrupt("intestazione illeggibile o file troncato");
        const uint16_t v = get16(h + kHVersion);
        const uint32_t r = get32(h + kHRoot), nf = get32(h + kHNextFree), gen = get32(h + kHGeneration);
        if (v != version || r != root || nf != nextFree || gen != generation || get16(h) != type) {
            dropCache();
            parseHeader(h, false);
        }
    }

    void writeHeader(bool bump) { writeHeader(root, nextFree, bump); }
    // r and nf may be intermediate values while a change is half written.
    void writeHeader(uint32_t r, uint32_t nf, bool bump)
    {
        if (bump) {
            ++version;
            ++generation;
        }
        put16(hdr + kHVersion, version);
        put32(hdr + kHRoot, r);
        put32(hdr + kHNextFree, nf);
        put32(hdr + kHGeneration, generation);
        putMarker(hdr);
        if (!pwriteFull(fd, hdr, kPage, 0))
            ioError("scrittura");
        if (bump)
            headerDirty = false;
    }

    // ---------------------------------------------------------------- cache
    void dropCache()
    {
        cache.clear();
        subtreeKeys.clear();
        trimAt = 0;
        lastValid = false;
    }

    // Called at the start of each operation, when no page pointer is alive:
    // drops the least recently used leaves past the budget (exclusive mode
    // writes dirty ones first). Inner pages stay unless they alone pass
    // kMaxInnerPages.
    void trimCache()
    {
        const size_t leafLimit = exclusive ? kExclusiveLeafPages : kSharedLeafPages;
        if (cache.size() <= std::max(trimAt, leafLimit))
            return;
        std::vector<Page *> leaves;
        leaves.reserve(cache.size());
        for (auto &[off, p] : cache)
            if (g.child(p->b, 0) == 0)
                leaves.push_back(p.get());
        const size_t inner = cache.size() - leaves.size();
        if (inner > kMaxInnerPages) {
            if (exclusive)
                flushDirty();
            dropCache();
            return;
        }
        const size_t keep = leafLimit * 3 / 4;
        if (leaves.size() > keep) {
            const size_t drop = leaves.size() - keep;
            std::nth_element(leaves.begin(), leaves.begin() + std::ptrdiff_t(drop), leaves.end(),
                             [](const Page *a, const Page *b) { return a->used < b->used; });
            leaves.resize(drop);
            if (exclusive) {
                std::sort(leaves.begin(), leaves.end(), [](const Page *a, const Page *b) { return a->off < b->off; });
                for (Page *p : leaves) {
                    if (!p->dirty)
                        continue;
                    if (!pwriteFull(fd, p->b, kPage, p->off))
                        ioError("scrittura");
                    p->dirty = false;
                    headerDirty = true;
                }
            }
            for (Page *p : leaves) {
                if (p->dirty)
                    continue; // shared mode keeps what it has not written
                if (lastValid)
                    for (int i = 0; i < lastDepth; ++i)
                        if (lastPathOff[i] == p->off)
                            lastValid = false;
                cache.erase(p->off);
            }
        }
        trimAt = cache.size() + leafLimit / 4;
    }

    void flushDirty()
    {
        std::vector<Page *> dirty;
        for (auto &[off, p] : cache)
            if (p->dirty)
                dirty.push_back(p.get());
        std::sort(dirty.begin(), dirty.end(), [](const Page *a, const Page *b) { return a->off < b->off; });
        for (Page *p : dirty) {
            if (!pwriteFull(fd, p->b, kPage, p->off))
                ioError("scrittura");
            p->dirty = false;
        }
        if (headerDirty || !dirty.empty() || markState != kStateClean) {
            markState = kStateClean;
            markHasOld = false;
            writeHeader(true);
        }
        sessionMarked = false;
    }

    void checkPageOffset(uint32_t off) const
    {
        if (off < kPage || off % kPage != 0)
            corrupt("puntatore di pagina non valido (" + std::to_string(off) + ")");
    }

    Page *loadRaw(uint32_t off)
    {
        checkPageOffset(off);
        auto it = cache.find(off);
        if (it != cache.end())
            return it->second.get();
        beforeDiskLoad();
        auto p = std::make_unique<Page>();
        p->off = off;
        if (!preadFull(fd, p->b, kPage, off))
            corrupt("pagina " + std::to_string(off) + " oltre la fine del file");
        Page *raw = p.get();
        cache.emplace(off, std::move(p));
        return raw;
    }

    // A tree page, checked when it comes from disk.
    Page *page(uint32_t off)
    {
        auto it = cache.find(off);
        if (it != cache.end()) {
            it->second->used = ++useClock;
            return it->second.get();
        }
        checkPageOffset(off);
        beforeDiskLoad();
        auto p = std::make_unique<Page>();
        p->off = off;
        p->used = ++useClock;
        if (!preadFull(fd, p->b, kPage, off))
            corrupt("pagina " + std::to_string(off) + " oltre la fine del file");
        const std::string err = checkPage(p->b);
        if (!err.empty())
            corrupt("pagina " + std::to_string(off) + ": " + err);
        Page *raw = p.get();
        cache.emplace(off, std::move(p));
        return raw;
    }

    std::string checkPage(const uint8_t *b) const
    {
        std::string err = g.checkSlots(b);
        if (err.empty()) {
            const int n = g.count(b);
            for (int i = 1; i < n; ++i)
                if (compareEntry(g, g.key(b, i - 1), g.recno(b, i - 1), g.key(b, i), g.recno(b, i)) >= 0) {
                    err = "chiavi fuori ordine";
                    break;
                }
        }
        return err;
    }

    // Walking forward into child `from` of parent: when it is not cached,
    // reads it in one go with the next siblings that follow it in the file (a
    // built index keeps its pages in order). Pages that fail their checks
    // are left out; page() reports them when they are needed.
    void prefetchSiblings(const uint8_t *parent, int from)
    {
        constexpr int kRun = 8;
        const int n = g.count(parent);
        const uint32_t first = g.child(parent, from);
        if (first == 0 || cache.count(first))
            return;
        int run = 1;
        while (run < kRun && from + run <= n && g.child(parent, from + run) == first + uint32_t(run) * kPage &&
               !cache.count(first + uint32_t(run) * kPage))
            ++run;
        if (run == 1)
            return;
        beforeDiskLoad();
        alignas(8) uint8_t buf[kRun * kPage];
        if (!preadFull(fd, buf, size_t(run) * kPage, first))
            return;
        for (int j = 0; j < run; ++j) {
            const uint8_t *b = buf + size_t(j) * kPage;
            if (!checkPage(b).empty())
                continue;
            auto p = std::make_unique<Page>();
            p->off = first + uint32_t(j) * kPage;
            p->used = ++useClock;
            std::memcpy(p->b, b, kPage);
            cache.emplace(p->off, std::move(p));
        }
    }

    // ---------------------------------------------------------------- operation brackets
    // Thrown out of a cache-first read when the header moved by the time the
    // lock was taken: the read starts over under the lock.
    struct Restart
    {
    };

    bool headerMatches(const uint8_t *h) const
    {
        return get16(h + kHVersion) == version && get32(h + kHGeneration) == generation && get32(h + kHRoot) == root &&
               get32(h + kHNextFree) == nextFree && get16(h + kHType) == type;
    }

    void noteLoads() { loadHistory = (loadHistory << 1) | (diskLoads > 0 ? 1u : 0u); }

    // A page is about to come from disk. A cache-first read takes the lock
    // here; what it used so far stays good only if the header did not move.
    void beforeDiskLoad()
    {
        ++diskLoads;
        if (!optimistic)
            return;
        optimistic = false;
        lock(false);
        uint8_t h[kPage];
        if (!preadFull(fd, h, kPage, 0) || !headerMatches(h))
            throw Restart{};
    }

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
        if (cacheFirstOk && std::popcount(loadHistory & 0xFu) <= 2 && !cache.empty()) {
            uint8_t h[kPage];
            if (preadFull(fd, h, kPage, 0) && headerMatches(h)) {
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
            if (markState == kStateChange) {
                // Repaired under the exclusive lock, then read under it.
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
    void trimCacheIfIdle()
    {
        if (writeDepth == 0 || exclusive)
            trimCache();
    }

    void beginWrite()
    {
        requireWritable();
        if (writeDepth++ > 0)
            return;
        if (exclusive) {
            try {
                checkUsable();
            } catch (...) {
                writeDepth = 0;
                throw;
            }
            trimCache();
            return;
        }
        batchWrote = false;
        fileEndKnown = false;
        try {
            lock(true);
            refreshHeader();
            checkUsable();
            trimCache();
            repairMarked();
        } catch (...) {
            unlock();
            dropCache();
            writeDepth = 0;
            throw;
        }
    }

    void endWrite()
    {
        if (writeDepth == 0)
            return;
        if (--writeDepth > 0 || exclusive)
            return;
        try {
            if (batchWrote)
                writeHeader(true);
        } catch (...) {
            unlock();
            dropCache();
            throw;
        }
        unlock();
    }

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
    void abandonChange()
    {
        dropCache();
        fileEndKnown = false;
        headerDirty = false;
        uint8_t h[kPage];
        if (preadFull(fd, h, kPage, 0)) {
            try {
                parseHeader(h, false);
            } catch (...) {
            }
        }
    }

    // ---------------------------------------------------------------- keys
    const char *padKey(std::string_view k)
    {
        keyBuf.assign(size_t(g.keyLen), ' ');
        std::memcpy(keyBuf.data(), k.data(), std::min(k.size(), size_t(g.keyLen)));
        return keyBuf.data();
    }

    // ---------------------------------------------------------------- descent
    // The page of the next level down (bounded descent).
    Page *pageBelow(uint32_t off)
    {
        if (depth >= kMaxDepth)
            corrupt("albero troppo profondo o con un ciclo");
        return page(off);
    }

    // Descends from the root; at each page takes the first item for which
    // before(item) is false. Leaves the path in stack; the top level is a
    // position before an item of a leaf. Checks that child pages lie inside
    // their parent's bounds.
    template <class Before> void descend(Before &&before, const char *exactKey = nullptr, uint32_t exactRec = 0)
    {
        depth = 0;
        foundExact = false;
        foundLevel = -1;
        const char *loKey = nullptr, *hiKey = nullptr;
        uint32_t loRec = 0, hiRec = 0;
        uint32_t off = root;
        for (;;) {
            Page *p = pageBelow(off);
            const uint8_t *b = p->b;
            const int n = g.count(b);
            if (n > 0) {
                if ((loKey && compareEntry(g, g.key(b, 0), g.recno(b, 0), loKey, loRec) <= 0) ||
                    (hiKey && compareEntry(g, g.key(b, n - 1), g.recno(b, n - 1), hiKey, hiRec) >= 0))
                    corrupt("pagina " + std::to_string(off) + " fuori ordine rispetto alla pagina superiore");
            }
            int lo = 0, hi = n;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (before(g.key(b, mid), g.recno(b, mid)))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            if (exactKey && lo < n && compareEntry(g, g.key(b, lo), g.recno(b, lo), exactKey, exactRec) == 0) {
                foundExact = true;
                foundLevel = depth;
            }
            stack[depth++] = {p, lo};
            const uint32_t c = g.child(b, lo);
            if (c == 0)
                break;
            if (lo > 0) {
                loKey = g.key(b, lo - 1);
                loRec = g.recno(b, lo - 1);
            }
            if (lo < n) {
                hiKey = g.key(b, lo);
                hiRec = g.recno(b, lo);
            }
            off = c;
        }
    }

    void descendLeftmost(uint32_t off)
    {
        for (;;) {
            Page *p = pageBelow(off);
            stack[depth++] = {p, 0};
            const uint32_t c = g.child(p->b, 0);
            if (c == 0)
                return;
            off = c;
        }
    }

    void descendRightmost(uint32_t off)
    {
        for (;;) {
            Page *p = pageBelow(off);
            const int n = g.count(p->b);
            stack[depth++] = {p, n};
            const uint32_t c = g.child(p->b, n);
            if (c == 0)
                return;
            off = c;
        }
    }

    // From a position before an item: the entry there or the next one up.
    bool settleForward()
    {
        while (depth > 0 && stack[depth - 1].idx >= g.count(stack[depth - 1].page->b))
            --depth;
        return depth > 0;
    }
    // From a position before an item: the entry before it.
    bool settleBackward()
    {
        while (depth > 0 && stack[depth - 1].idx == 0)
            --depth;
        if (depth == 0)
            return false;
        --stack[depth - 1].idx;
        return true;
    }

    // Stack top is an entry: moves to the next / previous one.
    bool stepNext()
    {
        Level &top = stack[depth - 1];
        const uint32_t c = g.child(top.page->b, top.idx + 1);
        ++top.idx;
        if (c != 0) {
            prefetchSiblings(top.page->b, top.idx);
            descendLeftmost(c);
        }
        return settleForward();
    }
    bool stepPrev()
    {
        Level &top = stack[depth - 1];
        const uint32_t c = g.child(top.page->b, top.idx);
        if (c != 0)
            descendRightmost(c);
        return settleBackward();
    }

    bool result(bool ok, NtxEntry &out)
    {
        if (!ok) {
            lastValid = false;
            return false;
        }
        const Level &top = stack[depth - 1];
        out.key.assign(g.key(top.page->b, top.idx), size_t(g.keyLen));
        out.recno = g.recno(top.page->b, top.idx);
        for (int i = 0; i < depth; ++i) {
            lastPathOff[i] = stack[i].page->off;
            lastPathIdx[i] = stack[i].idx;
        }
        lastDepth = depth;
        lastKey = out.key;
        lastRec = out.recno;
        lastValid = true;
        return true;
    }

    // Rebuilds the stack of the last returned entry when `from` is it.
    bool restoreLast(const NtxEntry &from)
    {
        if (!lastValid || from.recno != lastRec || from.key != lastKey)
            return false;
        for (int i = 0; i < lastDepth; ++i) {
            auto it = cache.find(lastPathOff[i]);
            if (it == cache.end())
                return false;
            stack[i] = {it->second.get(), lastPathIdx[i]};
        }
        depth = lastDepth;
        return true;
    }

    // ---------------------------------------------------------------- changes
    Page *allocPage()
    {
        Page *p;
        if (nextFree != 0) {
            p = loadRaw(nextFree);
            const int s = g.slot(p->b, 0);
            if (s < 2 || s + 4 > int(kPage))
                corrupt("pagina libera " + std::to_string(nextFree) + " non valida");
            const uint32_t link = get32(p->b + s);
            if (link != 0 && (link < kPage || link % kPage != 0 || link == p->off))
                corrupt("lista delle pagine libere non valida");
            nextFree = link;
            freePopped = true;
        } else {
            if (!fileEndKnown) {
                struct stat st
                {
                };
                if (::fstat(fd, &st) != 0)
                    ioError("lettura");
                fileEnd = (uint64_t(st.st_size) + kPage - 1) / kPage * kPage;
                if (fileEnd < kPage)
                    fileEnd = kPage;
                fileEndKnown = true;
            }
            if (fileEnd + kPage > 0xFFFFFFFFull)
                throw TableError(TableError::Kind::Io, path.string(), "Indice " + name + " troppo grande");
            auto np = std::make_unique<Page>();
            np->off = uint32_t(fileEnd);
            fileEnd += kPage;
            p = np.get();
            cache[p->off] = std::move(np);
        }
        g.init(p->b);
        p->used = ++useClock;
        headerDirty = true;
        newPages.push_back(p);
        return p;
    }

    void releasePage(Page *p)
    {
        g.init(p->b);
        put32(g.item(p->b, 0), nextFree);
        nextFree = p->off;
        headerDirty = true;
        released.push_back(p);
    }

    void touch(Page *p)
    {
        p->dirty = true;
        if (std::find(modified.begin(), modified.end(), p) == modified.end())
            modified.push_back(p);
    }

    void startChange()
    {
        newPages.clear();
        modified.clear();
        released.clear();
        rootChanged = false;
        freePopped = false;
        rootBefore = root;
        freeBefore = nextFree;
        lastValid = false;
        subtreeKeys.clear();
    }

    void writePage(Page *p)
    {
        if (!pwriteFull(fd, p->b, kPage, p->off))
            ioError("scrittura");
        p->dirty = false;
        batchWrote = true;
    }

    // Shared mode: writes an ordered group of pages now.
    void commitGroup(std::initializer_list<Page *> pages)
    {
        for (Page *p : pages)
            p->dirty = true;
        if (exclusive)
            return;
        for (Page *p : pages)
            if (std::find(released.begin(), released.end(), p) == released.end())
                writePage(p);
    }

    // Shared mode: ends an insertion (new pages, root, then the split path top down).
    void finishInsert()
    {
        for (Page *p : newPages)
            p->dirty = true;
        if (exclusive)
            return;
        // Taking pages off the free list first can only leak them.
        if (freePopped)
            writeHeader(rootBefore, nextFree, false);
        for (Page *p : newPages)
            writePage(p);
        if (rootChanged)
            writeHeader(root, nextFree, false);
        for (auto it = modified.rbegin(); it != modified.rend(); ++it)
            if (std::find(newPages.begin(), newPages.end(), *it) == newPages.end())
                writePage(*it);
        batchWrote = true;
    }

    // Shared mode: ends a removal (root, then released pages).
    void finishRemove()
    {
        for (Page *p : released)
            p->dirty = true;
        if (exclusive)
            return;
        if (rootChanged)
            writeHeader(root, freeBefore, false);
        for (Page *p : released)
            writePage(p);
        batchWrote = true;
    }

    void insertAt(uint8_t *b, int pos, uint32_t child, uint32_t rec, const char *key)
    {
        const int n = g.count(b);
        const uint16_t freeSlot = g.slot(b, n + 1);
        std::memmove(b + 2 + 2 * (pos + 1), b + 2 + 2 * pos, size_t(2 * (n + 1 - pos)));
        put16(b + 2 + 2 * pos, freeSlot);
        uint8_t *it = b + freeSlot;
        put32(it, child);
        put32(it + 4, rec);
        std::memcpy(it + 8, key, size_t(g.keyLen));
        put16(b, uint32_t(n + 1));
    }

    void removeAt(uint8_t *b, int pos)
    {
        const int n = g.count(b);
        const uint16_t s = g.slot(b, pos);
        std::memmove(b + 2 + 2 * pos, b + 2 + 2 * (pos + 1), size_t(2 * (n - pos)));
        put16(b + 2 + 2 * n, s);
        put16(b, uint32_t(n - 1));
    }

    void setEntry(uint8_t *b, int i, uint32_t rec, const char *key)
    {
        uint8_t *it = g.item(b, i);
        put32(it + 4, rec);
        std::memcpy(it + 8, key, size_t(g.keyLen));
    }

    // Inserts (key, rec, child) at pos of the page at stack level L, splitting
    // upwards as needed.
    void insertItem(int L, int pos, const char *key, uint32_t rec, uint32_t child)
    {
        Page *P = stack[L].page;
        const int n = g.count(P->b);
        if (n < g.maxItem) {
            insertAt(P->b, pos, child, rec, key);
            touch(P);
            return;
        }
        // Split: M+1 items; the new left page takes the lower part.
        const int M = g.maxItem;
        items.clear(g.keyLen);
        for (int i = 0; i < n; ++i) {
            if (i == pos)
                items.add(child, rec, key);
            items.add(g.child(P->b, i), g.recno(P->b, i), g.key(P->b, i));
        }
        if (pos == n)
            items.add(child, rec, key);
        const uint32_t rightChild = g.child(P->b, n);
        bool rightEdge = pos == M, leftEdge = pos == 0;
        for (int l = 0; l < L; ++l) {
            rightEdge = rightEdge && stack[l].idx == g.count(stack[l].page->b);
            leftEdge = leftEdge && stack[l].idx == 0;
        }
        // Appends and prepends at the ends of the index leave the old page full.
        const int m = rightEdge ? M - 1 : (leftEdge ? 1 : (M + 1) / 2);
        Page *N = allocPage();
        items.store(g, N->b, 0, m, items.child[size_t(m)]);
        const uint32_t sepRec = items.rec[size_t(m)];
        std::string sepKey(items.key(m), size_t(g.keyLen));
        items.store(g, P->b, m + 1, M + 1, rightChild);
        touch(P);
        if (L == 0) {
            Page *R = allocPage();
            uint8_t *it = g.item(R->b, 0);
            put32(it, N->off);
            put32(it + 4, sepRec);
            std::memcpy(it + 8, sepKey.data(), size_t(g.keyLen));
            put16(R->b, 1);
            put32(g.item(R->b, 1), P->off);
            root = R->off;
            rootChanged = true;
            headerDirty = true;
            return;
        }
        insertItem(L - 1, stack[L - 1].idx, sepKey.data(), sepRec, N->off);
    }

    bool insertEntry(const char *key, uint32_t rec)
    {
        startChange();
        descend([&](const char *k, uint32_t r) { return compareEntry(g, k, r, key, rec) < 0; }, key, rec);
        if (foundExact)
            return false;
        insertItem(depth - 1, stack[depth - 1].idx, key, rec, 0);
        finishInsert();
        return true;
    }

    bool removeEntry(const char *key, uint32_t rec)
    {
        startChange();
        descend([&](const char *k, uint32_t r) { return compareEntry(g, k, r, key, rec) < 0; }, key, rec);
        if (!foundExact)
            return false;
        const int leafLevel = depth - 1;
        Page *leaf = stack[leafLevel].page;
        if (foundLevel == leafLevel) {
            removeAt(leaf->b, stack[leafLevel].idx);
            commitGroup({leaf});
        } else {
            // Entry in an inner page: its predecessor (last of the leaf we
            // reached) takes its place.
            Page *inner = stack[foundLevel].page;
            const int n = g.count(leaf->b);
            if (n == 0)
                corrupt("pagina " + std::to_string(leaf->off) + " vuota");
            setEntry(inner->b, stack[foundLevel].idx, g.recno(leaf->b, n - 1), g.key(leaf->b, n - 1));
            removeAt(leaf->b, n - 1);
            stack[leafLevel].idx = n - 1;
            commitGroup({inner, leaf});
        }
        fixUnderflow(leafLevel);
        finishRemove();
        return true;
    }

    void fixUnderflow(int L)
    {
        for (; L >= 0; --L) {
            Page *P = stack[L].page;
            const int n = g.count(P->b);
            if (L == 0) {
                if (n == 0 && g.child(P->b, 0) != 0) {
                    root = g.child(P->b, 0);
                    rootChanged = true;
                    headerDirty = true;
                    releasePage(P);
                }
                return;
            }
            if (n >= g.maxItem / 2)
                return;
            Page *parent = stack[L - 1].page;
            const int pi = stack[L - 1].idx;
            const int pn = g.count(parent->b);
            int s; // separator index in parent
            Page *left, *right;
            if (pi > 0) {
                s = pi - 1;
                left = page(g.child(parent->b, s));
                right = P;
            } else {
                if (pn == 0)
                    return; // lone child (foreign file): nothing to balance with
                s = 0;
                left = P;
                right = page(g.child(parent->b, 1));
            }
            Page *sibling = left == P ? right : left;
            if ((g.child(sibling->b, 0) == 0) != (g.child(P->b, 0) == 0))
                corrupt("foglie a profondità diverse");
            items.clear(g.keyLen);
            items.addPage(g, left->b);
            items.add(g.child(left->b, g.count(left->b)), g.recno(parent->b, s), g.key(parent->b, s));
            items.addPage(g, right->b);
            const uint32_t rightChild = g.child(right->b, g.count(right->b));
            const int total = items.size();
            if (total <= g.maxItem) {
                // Merge into the right page; the parent loses the separator
                // together with its pointer to the left page.
                items.store(g, right->b, 0, total, rightChild);
                removeAt(parent->b, s);
                commitGroup({right, parent});
                releasePage(left);
                continue; // the parent may now be short
            }
            const int k = total / 2;
            Page *donor = sibling;
            items.store(g, left->b, 0, k, items.child[size_t(k)]);
            items.store(g, right->b, k + 1, total, rightChild);
            setEntry(parent->b, s, items.rec[size_t(k)], items.key(k));
            commitGroup({P, parent, donor});
            return;
        }
    }

    // ---------------------------------------------------------------- walks
    // Reads a page for a full walk: from the cache when there, else into buf.
    const uint8_t *walkPage(uint32_t off, uint8_t *buf, std::string &err)
    {
        if (off < kPage || off % kPage != 0) {
            err = "puntatore di pagina non valido (" + std::to_string(off) + ")";
            return nullptr;
        }
        auto it = cache.find(off);
        if (it != cache.end())
            return it->second->b;
        if (!preadFull(fd, buf, kPage, off)) {
            err = "pagina " + std::to_string(off) + " oltre la fine del file";
            return nullptr;
        }
        return buf;
    }

    uint64_t countEntries()
    {
        std::vector<uint8_t> bufs(size_t(kPage) * kMaxDepth);
        uint64_t total = 0;
        uint64_t visited = 0;
        struct stat st
        {
        };
        const uint64_t pages =
            ::fstat(fd, &st) == 0 ? std::max<uint64_t>(uint64_t(st.st_size), fileEnd) / kPage + 1 : UINT64_MAX;
        // Iterative walk: level l holds a page and the next child to visit.
        const uint8_t *pg[kMaxDepth];
        int next[kMaxDepth];
        int d = 0;
        std::string err;
        auto push = [&](uint32_t off) {
            if (d >= kMaxDepth)
                corrupt("albero troppo profondo o con un ciclo");
            if (++visited > pages)
                corrupt("ciclo tra le pagine");
            const uint8_t *b = walkPage(off, bufs.data() + size_t(d) * kPage, err);
            if (!b)
                corrupt(err);
            std::string e = g.checkSlots(b);
            if (!e.empty())
                corrupt("pagina " + std::to_string(off) + ": " + e);
            pg[d] = b;
            next[d] = 0;
            total += g.count(b);
            ++d;
        };
        push(root);
        while (d > 0) {
            const uint8_t *b = pg[d - 1];
            const int n = g.count(b);
            if (g.child(b, 0) == 0 || next[d - 1] > n) {
                --d;
                continue;
            }
            const uint32_t c = g.child(b, next[d - 1]++);
            push(c);
        }
        return total;
    }

    // ---------------------------------------------------------------- positions
    // A page's child pages are leaves when its first child is one.
    bool childrenAreLeaves(const uint8_t *b)
    {
        const uint32_t c = g.child(b, 0);
        if (auto it = cache.find(c); it != cache.end())
            return g.child(it->second->b, 0) == 0;
        checkPageOffset(c);
        beforeDiskLoad();
        alignas(8) uint8_t buf[kPage];
        if (!preadFull(fd, buf, kPage, c))
            corrupt("pagina " + std::to_string(c) + " oltre la fine del file");
        const std::string err = g.checkSlots(buf);
        if (!err.empty())
            corrupt("pagina " + std::to_string(c) + ": " + err);
        return g.child(buf, 0) == 0;
    }

    // Keys in the subtree of page off. Leaves under a counted page are read
    // in runs of neighbouring pages and not kept: only their counts are.
    uint64_t subtreeSize(uint32_t off, int level)
    {
        if (level >= kMaxDepth)
            corrupt("albero troppo profondo o con un ciclo");
        if (auto it = subtreeKeys.find(off); it != subtreeKeys.end())
            return it->second;
        const uint8_t *b = page(off)->b;
        const int n = g.count(b);
        if (g.child(b, 0) == 0)
            return uint64_t(n);
        uint64_t total = uint64_t(n);
        if (!childrenAreLeaves(b)) {
            for (int i = 0; i <= n; ++i)
                total += subtreeSize(g.child(b, i), level + 1);
        } else {
            constexpr int kRun = 32;
            std::vector<uint8_t> buf;
            for (int i = 0; i <= n;) {
                const uint32_t c = g.child(b, i);
                if (auto it = cache.find(c); it != cache.end()) {
                    const uint8_t *cb = it->second->b;
                    if (g.child(cb, 0) != 0)
                        corrupt("foglie a profondità diverse (pagina " + std::to_string(c) + ")");
                    total += g.count(cb);
                    subtreeKeys[c] = g.count(cb);
                    ++i;
                    continue;
                }
                checkPageOffset(c);
                int run = 1;
                while (run < kRun && i + run <= n && g.child(b, i + run) == c + uint32_t(run) * kPage &&
                       !cache.count(c + uint32_t(run) * kPage))
                    ++run;
                buf.resize(size_t(run) * kPage);
                beforeDiskLoad();
                if (!preadFull(fd, buf.data(), buf.size(), c))
                    corrupt("pagina " + std::to_string(c) + " oltre la fine del file");
                for (int j = 0; j < run; ++j) {
                    const uint8_t *cb = buf.data() + size_t(j) * kPage;
                    const uint32_t at = c + uint32_t(j) * kPage;
                    const std::string err = g.checkSlots(cb);
                    if (!err.empty())
                        corrupt("pagina " + std::to_string(at) + ": " + err);
                    if (g.child(cb, 0) != 0)
                        corrupt("foglie a profondità diverse (pagina " + std::to_string(at) + ")");
                    total += g.count(cb);
                    subtreeKeys[at] = g.count(cb);
                }
                i += run;
            }
        }
        subtreeKeys[off] = total;
        return total;
    }

    // Entries left of the path descend() left in stack: per level, the
    // entries before the path and the subtrees of their children.
    uint64_t rankOfPath()
    {
        uint64_t r = 0;
        for (int l = 0; l < depth; ++l) {
            const uint8_t *b = stack[l].page->b;
            const int idx = stack[l].idx;
            r += uint64_t(idx);
            if (g.child(b, 0) != 0)
                for (int i = 0; i < idx; ++i)
                    r += subtreeSize(g.child(b, i), l + 1);
        }
        return r;
    }

    bool entryAt(uint64_t k, NtxEntry &out)
    {
        depth = 0;
        uint32_t off = root;
        for (;;) {
            Page *p = pageBelow(off);
            const uint8_t *b = p->b;
            const int n = g.count(b);
            if (g.child(b, 0) == 0) {
                if (k >= uint64_t(n))
                    return result(false, out);
                stack[depth++] = {p, int(k)};
                return result(true, out);
            }
            int i = 0;
            for (; i <= n; ++i) {
                const uint64_t below = subtreeSize(g.child(b, i), depth + 1);
                if (k < below)
                    break;
                k -= below;
                if (i < n && k-- == 0) {
                    stack[depth++] = {p, i};
                    return result(true, out);
                }
            }
            if (i > n)
                return result(false, out);
            stack[depth++] = {p, i};
            off = g.child(b, i);
        }
    }

    bool verify(std::vector<std::string> &errors);
};

// ------------------------------------------------------------------------ verify

bool NtxIndex::Impl::verify(std::vector<std::string> &errors)
{
    const size_t before = errors.size();
    constexpr size_t kMaxErrors = 50;
    auto report = [&](const std::string &msg) {
        if (errors.size() - before < kMaxErrors)
            errors.push_back("Indice " + name + ": " + msg);
    };
    if (interrupted)
        report("aggiornamento interrotto da un'uscita anomala del programma; ricostruire gli indici");
    else if (markState == kStateChange)
        report("modifica del record " + std::to_string(markRec) + " interrotta");
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        report("file illeggibile");
        return false;
    }
    const uint64_t fileSize = std::max<uint64_t>(uint64_t(st.st_size), fileEndKnown ? fileEnd : 0);
    const uint64_t filePages = fileSize / kPage;
    std::unordered_set<uint32_t> treePages;
    std::vector<uint8_t> bufs(size_t(kPage) * (kMaxDepth + 1));
    uint64_t entries = 0;
    int leafDepth = -1;
    bool havePrev = false;
    std::string prevKey(size_t(g.keyLen), '\0');
    uint32_t prevRec = 0;
    bool structural = false;

    // In-order walk; returns false when the walk must stop.
    auto walk = [&](auto &&self, uint32_t off, int d) -> void {
        if (d >= kMaxDepth) {
            report("albero troppo profondo o con un ciclo");
            structural = true;
            return;
        }
        if (off < kPage || off % kPage != 0 || off + uint64_t(kPage) > fileSize) {
            report("puntatore alla pagina " + std::to_string(off) + " non valido o oltre la fine del file");
            structural = true;
            return;
        }
        if (!treePages.insert(off).second) {
            report("pagina " + std::to_string(off) + " raggiunta due volte (ciclo o pagina condivisa)");
            structural = true;
            return;
        }
        std::string err;
        const uint8_t *b = walkPage(off, bufs.data() + size_t(d) * kPage, err);
        if (!b) {
            report(err);
            structural = true;
            return;
        }
        err = g.checkSlots(b);
        if (!err.empty()) {
            report("pagina " + std::to_string(off) + ": " + err);
            structural = true;
            return;
        }
        const int n = g.count(b);
        const bool leaf = g.child(b, 0) == 0;
        if (leaf) {
            if (leafDepth < 0)
                leafDepth = d;
            else if (leafDepth != d)
                report("foglie a profondità diverse (pagina " + std::to_string(off) + ")");
        }
        for (int i = 0; i <= n; ++i) {
            if (!leaf)
                self(self, g.child(b, i), d + 1);
            if (errors.size() - before >= kMaxErrors)
                return;
            if (i == n)
                break;
            const char *k = g.key(b, i);
            const uint32_t r = g.recno(b, i);
            if (r == 0)
                report("pagina " + std::to_string(off) + ": numero di record nullo");
            if (havePrev && compareEntry(g, prevKey.data(), prevRec, k, r) >= 0)
                report("pagina " + std::to_string(off) + ": chiave fuori ordine (record " + std::to_string(r) + ")");
            std::memcpy(prevKey.data(), k, size_t(g.keyLen));
            prevRec = r;
            havePrev = true;
            ++entries;
        }
    };
    if (root + uint64_t(kPage) > fileSize)
        report("pagina radice oltre la fine del file");
    else
        walk(walk, root, 0);

    // Free list: inside the file, outside the tree, no cycle.
    std::unordered_set<uint32_t> freePages;
    uint8_t buf[kPage];
    for (uint32_t off = nextFree; off != 0;) {
        if (off % kPage != 0 || off < kPage || off + uint64_t(kPage) > fileSize) {
            report("lista delle pagine libere: puntatore non valido (" + std::to_string(off) + ")");
            break;
        }
        if (treePages.count(off)) {
            report("lista delle pagine libere: la pagina " + std::to_string(off) + " è anche nell'albero");
            break;
        }
        if (!freePages.insert(off).second || freePages.size() > filePages) {
            report("lista delle pagine libere con un ciclo");
            break;
        }
        std::string err;
        const uint8_t *b = walkPage(off, buf, err);
        if (!b) {
            report(err);
            break;
        }
        const int s = g.slot(b, 0);
        if (s < 2 || s + 4 > int(kPage)) {
            report("pagina libera " + std::to_string(off) + " non valida");
            break;
        }
        off = get32(b + s);
    }
    (void)structural;
    (void)entries;
    return errors.size() == before;
}

// ------------------------------------------------------------------------ public

NtxIndex::NtxIndex() : d(std::make_unique<Impl>()) {}

NtxIndex::~NtxIndex()
{
    try {
        close();
    } catch (...) {
    }
}

void NtxIndex::open(const std::filesystem::path &path, bool exclusive, bool readOnly)
{
    close();
    d->path = path;
    d->name = path.filename().string();
    d->exclusive = exclusive;
    d->readOnly = readOnly;
    d->headerDirty = false;
    const int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            throw TableError(TableError::Kind::NotFound, path.string(), "File " + d->name + " inesistente");
        d->ioError("apertura");
    }
    d->fd = fd;
    try {
        if (!exclusive)
            d->lock(false);
        uint8_t h[kPage];
        if (!preadFull(fd, h, kPage, 0))
            d->corrupt("file troncato (manca l'intestazione)");
        d->parseHeader(h, true);
        struct stat st
        {
        };
        if (::fstat(fd, &st) != 0)
            d->ioError("lettura");
        if (d->root + uint64_t(kPage) > uint64_t(st.st_size))
            d->corrupt("pagina radice oltre la fine del file");
        d->fileEnd = (uint64_t(st.st_size) + kPage - 1) / kPage * kPage;
        d->fileEndKnown = exclusive;
        d->unlock();
    } catch (...) {
        d->closeFile();
        throw;
    }
}

void NtxIndex::close()
{
    if (d->fd < 0)
        return;
    std::exception_ptr failure;
    if (d->exclusive && !d->readOnly) {
        try {
            d->flushDirty();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    d->closeFile();
    if (failure)
        std::rethrow_exception(failure);
}

void NtxIndex::flush()
{
    d->requireOpen();
    if (d->exclusive && !d->readOnly && d->writeDepth == 0)
        d->flushDirty();
}

bool NtxIndex::isOpen() const
{
    return d->fd >= 0;
}
const std::filesystem::path &NtxIndex::path() const
{
    return d->path;
}
const std::string &NtxIndex::keyExpression() const
{
    return d->keyExpr;
}
const std::string &NtxIndex::forExpression() const
{
    return d->forExpr;
}
int NtxIndex::keyLength() const
{
    return d->g.keyLen;
}
int NtxIndex::keyDecimals() const
{
    return d->keyDec;
}

bool NtxIndex::seekFirst(std::string_view key, NtxEntry &out)
{
    return d->readOp([&] {
        const size_t n = std::min(key.size(), size_t(d->g.keyLen));
        d->descend([&](const char *k, uint32_t) { return collateCompare(k, key.data(), n) < 0; });
        return d->result(d->settleForward(), out);
    });
}

bool NtxIndex::seekLast(std::string_view key, NtxEntry &out)
{
    return d->readOp([&] {
        const size_t n = std::min(key.size(), size_t(d->g.keyLen));
        d->descend([&](const char *k, uint32_t) { return collateCompare(k, key.data(), n) <= 0; });
        return d->result(d->settleBackward(), out);
    });
}

bool NtxIndex::first(NtxEntry &out)
{
    return d->readOp([&] {
        d->depth = 0;
        d->descendLeftmost(d->root);
        return d->result(d->settleForward(), out);
    });
}

bool NtxIndex::last(NtxEntry &out)
{
    return d->readOp([&] {
        d->depth = 0;
        d->descendRightmost(d->root);
        return d->result(d->settleBackward(), out);
    });
}

bool NtxIndex::next(const NtxEntry &from, NtxEntry &out)
{
    return d->readOp([&] {
        if (d->restoreLast(from))
            return d->result(d->stepNext(), out);
        const char *key = d->padKey(from.key);
        const uint32_t rec = from.recno;
        d->descend([&](const char *k, uint32_t r) { return compareEntry(d->g, k, r, key, rec) <= 0; });
        return d->result(d->settleForward(), out);
    });
}

bool NtxIndex::prev(const NtxEntry &from, NtxEntry &out)
{
    return d->readOp([&] {
        if (d->restoreLast(from))
            return d->result(d->stepPrev(), out);
        const char *key = d->padKey(from.key);
        const uint32_t rec = from.recno;
        d->descend([&](const char *k, uint32_t r) { return compareEntry(d->g, k, r, key, rec) < 0; });
        return d->result(d->settleBackward(), out);
    });
}

bool NtxIndex::contains(std::string_view key, uint32_t recno)
{
    return d->readOp([&] {
        const char *k0 = d->padKey(key);
        d->descend([&](const char *k, uint32_t r) { return compareEntry(d->g, k, r, k0, recno) < 0; }, k0, recno);
        return d->foundExact;
    });
}

void NtxIndex::insert(std::string_view key, uint32_t recno)
{
    d->writeOp([&] { return d->insertEntry(d->padKey(key), recno); });
}

bool NtxIndex::remove(std::string_view key, uint32_t recno)
{
    return d->writeOp([&] { return d->removeEntry(d->padKey(key), recno); });
}

void NtxIndex::update(std::string_view oldKey, std::string_view newKey, uint32_t recno)
{
    if (oldKey == newKey)
        return;
    const size_t kl = size_t(d->g.keyLen);
    d->writeOp([&] {
        std::string oldPadded(d->padKey(oldKey), kl);
        std::string newPadded(d->padKey(newKey), kl);
        if (oldPadded == newPadded)
            return false;
        d->removeEntry(oldPadded.data(), recno);
        return d->insertEntry(newPadded.data(), recno);
    });
}

void NtxIndex::beginWrite()
{
    d->beginWrite();
}
void NtxIndex::endWrite()
{
    d->endWrite();
}

void NtxIndex::setRepairSource(RepairSource source)
{
    d->repairSource = std::move(source);
}

void NtxIndex::beginChange(uint32_t recno, const std::string *oldKey)
{
    d->requireWritable();
    if (d->exclusive) {
        d->checkUsable();
        if (!d->sessionMarked) {
            // Whatever this session changes is on disk only at its flush.
            d->sessionMarked = true;
            d->markState = kStateExclusive;
            d->markHasOld = false;
            uint8_t h[kPage];
            if (!preadFull(d->fd, h, kPage, 0))
                d->corrupt("intestazione illeggibile o file troncato");
            d->putMarker(h);
            if (!pwriteFull(d->fd, h, kPage, 0))
                d->ioError("scrittura");
        }
        return;
    }
    if (d->inChange)
        throw TableError(TableError::Kind::Invalid, d->path.string(),
                         "Modifica dell'indice " + d->name + " già in corso");
    d->beginWrite();
    try {
        d->markState = kStateChange;
        d->markRec = recno;
        d->markHasOld = oldKey != nullptr;
        if (oldKey)
            d->markKey.assign(d->padKey(*oldKey), size_t(d->g.keyLen));
        // The generation moves too: no reader goes on from pages cached
        // before a change that may end half done.
        ++d->generation;
        d->writeHeader(false);
        d->inChange = true;
    } catch (...) {
        d->markState = kStateClean;
        d->abandonChange();
        d->batchWrote = true;
        try {
            d->endWrite();
        } catch (...) {
        }
        throw;
    }
}

void NtxIndex::endChange(bool done)
{
    if (d->exclusive || !d->inChange)
        return;
    d->inChange = false;
    // Not done: the marker stays for whoever takes the index next.
    if (done) {
        d->markState = kStateClean;
        d->markHasOld = false;
    }
    d->batchWrote = true;
    d->endWrite();
}

uint32_t NtxIndex::covered() const
{
    return d->covered;
}

void NtxIndex::setCovered(uint32_t records)
{
    if (d->covered == records)
        return;
    d->covered = records;
    d->headerDirty = true;
    d->batchWrote = true;
}

bool NtxIndex::interrupted() const
{
    return d->interrupted;
}

uint64_t NtxIndex::count()
{
    return d->readOp([&] { return d->countEntries(); }, false);
}

uint64_t NtxIndex::rank(std::string_view key, uint32_t recno)
{
    return d->readOp([&] {
        const char *k0 = d->padKey(key);
        d->descend([&](const char *k, uint32_t r) { return compareEntry(d->g, k, r, k0, recno) < 0; });
        return d->rankOfPath();
    });
}

uint64_t NtxIndex::rankBelow(std::string_view key)
{
    return d->readOp([&] {
        const size_t n = std::min(key.size(), size_t(d->g.keyLen));
        d->descend([&](const char *k, uint32_t) { return collateCompare(k, key.data(), n) < 0; });
        return d->rankOfPath();
    });
}

uint64_t NtxIndex::rankThrough(std::string_view key)
{
    return d->readOp([&] {
        const size_t n = std::min(key.size(), size_t(d->g.keyLen));
        d->descend([&](const char *k, uint32_t) { return collateCompare(k, key.data(), n) <= 0; });
        return d->rankOfPath();
    });
}

bool NtxIndex::entryAt(uint64_t k, NtxEntry &out)
{
    return d->readOp([&] { return d->entryAt(k, out); });
}

bool NtxIndex::verify(std::vector<std::string> &errors)
{
    try {
        return d->readOp([&] { return d->verify(errors); }, false);
    } catch (const TableError &e) {
        if (e.kind() != TableError::Kind::Corrupt)
            throw;
        errors.push_back(e.what());
        return false;
    }
}

// ------------------------------------------------------------------------ build

namespace {

// Record sort for the builder: fixed-size records compared bytewise, most
// significant byte first (in-place radix by byte, insertion sort for small
// buckets).
void insertionSort(uint8_t *a, size_t n, size_t R, size_t d, uint8_t *tmp)
{
    for (size_t i = 1; i < n; ++i) {
        uint8_t *x = a + i * R;
        size_t j = i;
        while (j > 0 && std::memcmp(a + (j - 1) * R + d, x + d, R - d) > 0)
            --j;
        if (j == i)
            continue;
        std::memcpy(tmp, x, R);
        std::memmove(a + (j + 1) * R, a + j * R, (i - j) * R);
        std::memcpy(a + j * R, tmp, R);
    }
}

void radixSort(uint8_t *a, size_t n, size_t R, size_t d, uint8_t *tmp)
{
    for (;;) {
        if (n < 32) {
            insertionSort(a, n, R, d, tmp);
            return;
        }
        if (d >= R)
            return;
        size_t cnt[256] = {};
        for (size_t i = 0; i < n; ++i)
            ++cnt[a[i * R + d]];
        if (cnt[a[d]] == n) { // one bucket: next byte
            ++d;
            continue;
        }
        size_t next[256], end[256];
        size_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            next[b] = sum;
            sum += cnt[b];
            end[b] = sum;
        }
        for (int b = 0; b < 256; ++b) {
            while (next[b] < end[b]) {
                uint8_t *x = a + next[b] * R;
                const uint8_t v = x[d];
                if (v == b) {
                    ++next[b];
                    continue;
                }
                uint8_t *y = a + next[v]++ * R;
                std::memcpy(tmp, x, R);
                std::memcpy(x, y, R);
                std::memcpy(y, tmp, R);
            }
        }
        size_t from = 0;
        for (int b = 0; b < 256; ++b) {
            if (cnt[b] > 1)
                radixSort(a + from * R, cnt[b], R, d + 1, tmp);
            from += cnt[b];
        }
        return;
    }
}

[[noreturn]] void buildInterrupted(const std::filesystem::path &path)
{
    throw TableError(TableError::Kind::Io, path.string(),
                     "Creazione dell'indice " + path.filename().string() + " interrotta");
}

void checkBuildArgs(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                    int keyLength, const std::function<bool(int)> &progress)
{
    const std::string name = path.filename().string();
    if (keyLength < 1 || keyLength > kMaxKey)
        throw TableError(TableError::Kind::Invalid, path.string(),
                         "Lunghezza della chiave non valida per l'indice " + name + " (" + std::to_string(keyLength) +
                             ")");
    if (keyExpr.size() > size_t(kMaxExpr) || forExpr.size() > size_t(kMaxExpr))
        throw TableError(TableError::Kind::BadExpression, path.string(),
                         "Espressione troppo lunga per l'indice " + name);
    if (progress && !progress(0))
        buildInterrupted(path);
}

// Sorts and writes records of [weighted key][big-endian recno].
void buildSorted(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                 int keyLength, int keyDecimals, uint8_t *recs, size_t n, const std::function<bool(int)> &progress,
                 uint32_t covered)
{
    const std::string name = path.filename().string();
    Geometry g;
    g.set(keyLength, maxItemsFor(keyLength));
    const size_t kl = size_t(keyLength);
    const size_t R = kl + 4;
    {
        uint8_t tmp[kMaxKey + 4];
        radixSort(recs, n, R, 0, tmp);
    }
    if (progress && !progress(20))
        buildInterrupted(path);
    uint8_t unweigh[256];
    {
        const uint8_t *w = collation();
        for (int i = 0; i < 256; ++i)
            unweigh[w[i]] = uint8_t(i);
    }

    const std::filesystem::path tmp = path.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw TableError(TableError::Kind::Io, path.string(),
                         "Impossibile creare l'indice " + name + ": " + std::strerror(errno));
    // Held while the file is ours: a later clean-up leaves a live build alone.
    ofdLock(fd, true);
    struct Cleanup
    {
        int fd;
        std::filesystem::path tmp;
        bool done = false;
        ~Cleanup()
        {
            if (fd >= 0)
                ::close(fd);
            if (!done)
                ::unlink(tmp.c_str());
        }
    } cleanup{fd, tmp};
    auto fail = [&](const std::string &what) {
        throw TableError(TableError::Kind::Io, path.string(),
                         "Errore di scrittura dell'indice " + name + " (" + what + "): " + std::strerror(errno));
    };

    // Pages go out in order through a buffer: every leaf, then each upper level.
    constexpr size_t kOutPages = 256;
    std::vector<uint8_t> out;
    out.reserve(kOutPages * kPage);
    uint32_t nextOff = kPage;
    uint64_t flushedAt = kPage;
    auto emitPage = [&](const uint8_t *b) {
        out.insert(out.end(), b, b + kPage);
        const uint32_t off = nextOff;
        nextOff += kPage;
        if (out.size() >= kOutPages * kPage) {
            if (!pwriteFull(fd, out.data(), out.size(), flushedAt))
                fail("pagine");
            flushedAt += out.size();
            out.clear();
        }
        return off;
    };

    const int M = g.maxItem;
    uint8_t b[kPage];
    // The current level: entries seq (positions in the sorted records) with children.
    std::vector<uint32_t> seq, children, nextSeq, nextChildren;
    bool levelZero = true;
    size_t count = n;
    int lastPct = 20;
    uint32_t rootOff = 0;
    for (;;) {
        const size_t K = count;
        const size_t pages = K <= size_t(M) ? 1 : (K + 1 + size_t(M)) / size_t(M + 1);
        const size_t itemsInPages = K - (pages - 1);
        const size_t base = itemsInPages / pages, extra = itemsInPages % pages;
        nextSeq.clear();
        nextChildren.clear();
        size_t t = 0;
        for (size_t pg = 0; pg < pages; ++pg) {
            const size_t cnt = base + (pg < extra ? 1 : 0);
            g.init(b);
            for (size_t i = 0; i < cnt; ++i, ++t) {
                const uint8_t *r = recs + size_t(levelZero ? t : seq[t]) * R;
                uint8_t *it = g.item(b, int(i));
                put32(it, levelZero ? 0 : children[t]);
                put32(it + 4, uint32_t(r[kl]) << 24 | uint32_t(r[kl + 1]) << 16 | uint32_t(r[kl + 2]) << 8 | r[kl + 3]);
                for (size_t j = 0; j < kl; ++j)
                    it[8 + j] = unweigh[r[j]];
            }
            put16(b, uint32_t(cnt));
            put32(g.item(b, int(cnt)), levelZero ? 0 : children[t]);
            const uint32_t off = emitPage(b);
            nextChildren.push_back(off);
            if (pg + 1 < pages) {
                nextSeq.push_back(levelZero ? uint32_t(t) : seq[t]);
                ++t;
            }
            if (levelZero && progress && n > 0) {
                const int pct = 20 + int(uint64_t(t) * 79 / n);
                if (pct != lastPct) {
                    lastPct = pct;
                    if (!progress(pct))
                        buildInterrupted(path);
                }
            }
        }
        if (pages == 1) {
            rootOff = nextChildren[0];
            break;
        }
        seq.swap(nextSeq);
        children.swap(nextChildren);
        count = seq.size();
        levelZero = false;
    }
    if (!out.empty() && !pwriteFull(fd, out.data(), out.size(), flushedAt))
        fail("pagine");

    uint8_t h[kPage];
    std::memset(h, 0, kPage);
    put16(h + kHType, kFlagDefault | (forExpr.empty() ? 0 : kFlagFor));
    put16(h + kHVersion, 1);
    put32(h + kHRoot, rootOff);
    put32(h + kHNextFree, 0);
    put16(h + kHItemSize, uint32_t(g.itemSize));
    put16(h + kHKeySize, uint32_t(keyLength));
    put16(h + kHKeyDec, uint32_t(std::max(0, keyDecimals)));
    put16(h + kHMaxItem, uint32_t(M));
    put16(h + kHHalfPage, uint32_t(M / 2));
    std::memcpy(h + kHKeyExpr, keyExpr.data(), keyExpr.size());
    h[kHUnique] = 0;
    std::memcpy(h + kHForExpr, forExpr.data(), forExpr.size());
    put32(h + kHGeneration, 1);
    std::memcpy(h + kHMagic, kMagic, 4);
    put32(h + kHCovered, covered);
    if (!pwriteFull(fd, h, kPage, 0))
        fail("intestazione");
    if (::fsync(fd) != 0)
        fail("sincronizzazione");
    if (!renameFile(tmp, path))
        fail("sostituzione del file");
    cleanup.done = true;
    if (progress)
        progress(100);
}

inline void weighRecord(const uint8_t *w, const char *key, size_t keyLen, size_t kl, uint32_t recno, uint8_t *dst)
{
    for (size_t j = 0; j < kl; ++j)
        dst[j] = w[j < keyLen ? uint8_t(key[j]) : uint8_t(' ')];
    dst[kl] = uint8_t(recno >> 24);
    dst[kl + 1] = uint8_t(recno >> 16);
    dst[kl + 2] = uint8_t(recno >> 8);
    dst[kl + 3] = uint8_t(recno);
}

} // namespace

void NtxIndex::build(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                     int keyLength, int keyDecimals, std::vector<NtxEntry> &entries,
                     const std::function<bool(int)> &progress, uint32_t covered)
{
    checkBuildArgs(path, keyExpr, forExpr, keyLength, progress);
    const size_t kl = size_t(keyLength);
    const size_t n = entries.size();
    std::vector<uint8_t> recs(n * (kl + 4));
    const uint8_t *w = collation();
    for (size_t i = 0; i < n; ++i)
        weighRecord(w, entries[i].key.data(), entries[i].key.size(), kl, entries[i].recno, recs.data() + i * (kl + 4));
    buildSorted(path, keyExpr, forExpr, keyLength, keyDecimals, recs.data(), n, progress, covered);
}

void NtxIndex::build(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                     int keyLength, int keyDecimals, std::vector<char> &records,
                     const std::function<bool(int)> &progress, uint32_t covered)
{
    checkBuildArgs(path, keyExpr, forExpr, keyLength, progress);
    const size_t kl = size_t(keyLength);
    const size_t R = kl + 4;
    if (records.size() % R != 0)
        throw TableError(TableError::Kind::Invalid, path.string(),
                         "Voci di lunghezza errata per l'indice " + path.filename().string());
    const size_t n = records.size() / R;
    auto *recs = reinterpret_cast<uint8_t *>(records.data());
    const uint8_t *w = collation();
    for (size_t i = 0; i < n; ++i) {
        uint8_t *r = recs + i * R;
        uint32_t recno;
        std::memcpy(&recno, r + kl, 4);
        weighRecord(w, reinterpret_cast<const char *>(r), kl, kl, recno, r);
    }
    buildSorted(path, keyExpr, forExpr, keyLength, keyDecimals, recs, n, progress, covered);
}

bool verifyIndexFile(const std::filesystem::path &path, std::vector<std::string> &errors)
{
    try {
        NtxIndex ntx;
        ntx.open(path, false, true);
        return ntx.verify(errors);
    } catch (const TableError &e) {
        errors.push_back(e.what());
        return false;
    }
}

} // namespace vorn
