// NTX page file: the header, the index lock, the page cache, the order in
// which a change's pages reach the disk, and the brackets around each read
// and write (invariants 3 and 4 of ntx_impl.h).

#include "platform/table/ntx_impl.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <unistd.h>

namespace vorn {

namespace ntx {
// Milliseconds that lock() keeps retrying a busy lock. It is read when a wait starts, so a change
// applies from the next wait on.
int gLockWaitMs = 3000;
} // namespace ntx

namespace ntxtest {
void setLockWait(int ms)
{
    ntx::gLockWaitMs = ms;
}
} // namespace ntxtest

using namespace ntx;
using le::get16;
using le::get32;
using le::put16;
using le::put32;

namespace {

// Reads a fixed-size text field up to its NUL or up to max bytes, so a field filled to the end
// without a NUL stays within its bounds.
std::string fixedText(const uint8_t *p, size_t max)
{
    size_t n = 0;
    while (n < max && p[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char *>(p), n);
}

std::string hex16(unsigned v)
{
    // Six characters and the NUL fit in 8 bytes; the mask keeps the number at four digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFF);
    return buf;
}

} // namespace

void NtxIndex::Impl::corrupt(const std::string &what) const
{
    throw TableError(TableError::Kind::Corrupt, path.string(), "Indice " + name + " danneggiato: " + what);
}

void NtxIndex::Impl::ioError(const std::string &what) const
{
    throw TableError(TableError::Kind::Io, path.string(),
                     "Errore di " + what + " sull'indice " + name + ": " + std::strerror(errno));
}

void NtxIndex::Impl::requireOpen() const
{
    if (!file.isOpen())
        throw TableError(TableError::Kind::Invalid, path.string(), "Indice non aperto");
}

void NtxIndex::Impl::requireWritable() const
{
    requireOpen();
    if (readOnly)
        throw TableError(TableError::Kind::Invalid, path.string(), "Indice " + name + " aperto in sola lettura");
}

// Returns the object to its unopened state. Nothing is written here: pages still dirty go away
// with the cache, so whatever must survive has to be flushed before this call.
void NtxIndex::Impl::closeFile()
{
    if (file.isOpen()) {
        if (lockHeld)
            file.unlock(kLockBase, 1);
        file.close();
    }
    lockHeld = false;
    hdrOnDisk = false;
    writeDepth = 0;
    inChange = false;
    markDeferred = false;
    sessionMarked = false;
    interrupted = false;
    markState = kStateClean;
    dropCache();
    cache.reset();
    loadHistory = ~0u;
    optimistic = false;
}

// Takes the one-byte lock at kLockBase, shared or exclusive. The free case costs a single attempt;
// otherwise it retries with growing or varying pauses as LockBackoff decides, until gLockWaitMs
// has passed, and then throws Locked.
void NtxIndex::Impl::lock(bool excl)
{
    using clock = std::chrono::steady_clock;
    if (file.tryLock(kLockBase, 1, excl)) {
        lockHeld = true;
        return;
    }
    const auto deadline = clock::now() + std::chrono::milliseconds(gLockWaitMs);
    LockBackoff backoff;
    for (;;) {
        // EAGAIN and EACCES mean that another process holds the byte and EINTR that a signal cut
        // the call short, so these are retried. Any other code would not go away by waiting.
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            ioError("blocco");
        if (clock::now() > deadline) {
            // The header is read here without the lock, only to choose the message: a rebuild
            // under way gets its own text. A failed read falls back to the generic one.
            uint8_t h[kPage];
            const bool rebuilding = file.readAt(0, h, kPage) && std::memcmp(h + kHMagic, kMagic, 4) == 0 &&
                                    h[kHState] == kStateChange && (h[kHMarkFlags] & kMarkRebuild) != 0;
            throw TableError(TableError::Kind::Locked, path.string(),
                             rebuilding ? "Indice " + name +
                                              " in ricostruzione da parte di un'altra postazione: riprovare tra "
                                              "qualche istante"
                                        : "Indice " + name + " bloccato da altro utente");
        }
        backoff.pause();
        if (file.tryLock(kLockBase, 1, excl)) {
            lockHeld = true;
            return;
        }
    }
}

void NtxIndex::Impl::unlock()
{
    if (lockHeld)
        file.unlock(kLockBase, 1);
    lockHeld = false;
}

// Takes over a header image as the session's current state. Type, geometry, root and free list are
// checked before any member changes. With first set, it fixes the key length and page geometry;
// later calls require them unchanged, because cached pages are read through that geometry.
void NtxIndex::Impl::parseHeader(const uint8_t *h, bool first)
{
    const uint16_t t = get16(h + kHType);
    // Either both bits of kFlagDefault are set or the low byte is exactly 0x03; the large-file and
    // compound variants are refused in both cases. For example 0x0007 passes as the default bits
    // plus kFlagFor, while 0x0206 fails.
    const bool typeOk =
        ((t & kFlagDefault) == kFlagDefault || (t & 0xFF) == 0x03) && !(t & (kFlagLargeFile | kFlagCompound));
    if (!typeOk)
        corrupt("intestazione non valida (firma " + hex16(t) + ")");
    const int keySize = get16(h + kHKeySize);
    const int itemSize = get16(h + kHItemSize);
    const int maxItem = get16(h + kHMaxItem);
    const int half = get16(h + kHHalfPage);
    const int dec = get16(h + kHKeyDec);
    // The slot table and all maxItem + 1 items must fit in a page. With a 10-byte key, items take
    // 18 bytes and maxItem is 50: 2 + 102 + 918 = 1022 bytes, within 1024. The limit of 255 also
    // keeps slot numbers inside the 256-bit set of checkSlots.
    if (keySize < 1 || keySize > kMaxKey || itemSize != keySize + int(kIKey) || maxItem < 2 || maxItem > 255 ||
        2 + 2 * (maxItem + 1) + (maxItem + 1) * itemSize > int(kPage) || half > maxItem || dec > keySize)
        corrupt("dimensioni dell'intestazione incoerenti");
    if (h[kHDescend] != 0)
        corrupt("indice discendente non gestito");
    const uint32_t r = get32(h + kHRoot), nf = get32(h + kHNextFree);
    if (r < kPage || r % kPage != 0)
        corrupt("pagina radice non valida (" + std::to_string(r) + ")");
    // Zero ends the free list; any other value must be a page boundary past the header.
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
    hdrOnDisk = true;
    // The marker fields mean something only behind the magic bytes. Without them the index counts
    // as clean and the number of covered records as unknown.
    if (std::memcmp(h + kHMagic, kMagic, 4) == 0) {
        markState = h[kHState];
        markHasOld = (h[kHMarkFlags] & kMarkOldKey) != 0;
        markRebuild = (h[kHMarkFlags] & kMarkRebuild) != 0;
        markPublished = (h[kHMarkFlags] & kMarkPublished) != 0;
        markRec = get32(h + kHMarkRec);
        covered = get32(h + kHCovered);
        markKey.assign(reinterpret_cast<const char *>(h + kHMarkKey), size_t(g.keyLen));
        if (markState > kStateExclusive)
            corrupt("marcatore di modifica non valido");
        // An exclusive marker that this session did not set belongs to a session that never
        // cleared it. The flag is only recorded here; checkUsable() turns it into an error.
        if (markState == kStateExclusive && !sessionMarked)
            interrupted = true;
    } else {
        markState = kStateClean;
        markRebuild = false;
        markPublished = false;
        covered = NtxIndex::kCoveredUnknown;
    }
    logValid = logMatches(h);
    logSeq = get32(h + kHLogSeq);
    logEpoch = get32(h + kHLogEpoch);
}

// Tells whether the page log belongs to the header it sits in. A header written without putLog()
// but with a new generation, as the rebuild and deferred markers are, stops matching until the
// next bumped header stamps the log again.
bool NtxIndex::Impl::logMatches(const uint8_t *h)
{
    return std::memcmp(h + kHMagic, kMagic, 4) == 0 && get32(h + kHLogGen) == get32(h + kHGeneration) &&
           get16(h + kHLogVersion) == get16(h + kHVersion);
}

// Records logPages in the header's ring and stamps the log with the current version and
// generation, so both must already be bumped. logSeq keeps counting while the slot wraps: from 42,
// two pages go to slots 42 and 0 and logSeq becomes 44.
void NtxIndex::Impl::putLog(uint8_t *h)
{
    // These are the cases where a list of pages cannot describe the change: exclusive work, a log
    // that was not continuous, or more pages than the ring holds. 44 pages would already overwrite
    // the first of their own entries.
    if (exclusive || logReset || !logValid || logPages.size() > kLogSlots) {
        // A new epoch: no cache loaded before shares it.
        static std::atomic<uint32_t> made{0};
        const uint64_t t = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        const uint32_t e = uint32_t(t ^ (t >> 32)) ^ (uint32_t(::getpid()) * 0x9E3779B9u) ^ (made++ * 0x85EBCA6Bu);
        // Readers compare epochs for equality, so the new value must differ from the one it
        // replaces.
        logEpoch = e == logEpoch ? e + 1 : e;
        logSeq = 0;
    } else {
        for (uint32_t off : logPages) {
            put32(h + kHLog + 4 * (logSeq % kLogSlots), off);
            ++logSeq;
        }
    }
    put32(h + kHLogEpoch, logEpoch);
    put32(h + kHLogSeq, logSeq);
    put32(h + kHLogGen, generation);
    put16(h + kHLogVersion, version);
    logValid = true;
    logReset = false;
    logPages.clear();
}

void NtxIndex::Impl::putMarker(uint8_t *h) const
{
    std::memcpy(h + kHMagic, kMagic, 4);
    h[kHState] = markState;
    // The published flag goes out only for a change to one record; a rebuild marker never carries
    // it, since checking one record's entries would prove nothing about the tree.
    const bool pub = markPublished && markState == kStateChange && !markRebuild;
    h[kHMarkFlags] =
        uint8_t((markHasOld ? kMarkOldKey : 0) | (markRebuild ? kMarkRebuild : 0) | (pub ? kMarkPublished : 0));
    put32(h + kHMarkRec, markRec);
    put32(h + kHCovered, covered);
    // The whole key field is cleared first, so no bytes of an earlier key remain behind a shorter
    // one.
    std::memset(h + kHMarkKey, 0, size_t(kMaxKey));
    if (markHasOld)
        std::memcpy(h + kHMarkKey, markKey.data(), std::min(markKey.size(), size_t(g.keyLen)));
}

void NtxIndex::Impl::checkUsable() const
{
    if (interrupted)
        corrupt("aggiornamento interrotto da un'uscita anomala del programma; ricostruire gli indici");
}

// Raises the error for a marker that cannot be repaired here. A record number of 0 stands for an
// operation outside any record's change, so no record is named.
void NtxIndex::Impl::refuseMarked() const
{
    const std::string what = markRebuild || markRec == 0
                                 ? std::string("modifica interrotta")
                                 : "modifica del record " + std::to_string(markRec) + " interrotta";
    corrupt(what + "; aprire la tabella con i suoi indici o ricostruire gli indici");
}

// Each kind of repair needs its own callback: rebuildSource for the whole tree, repairSource for
// one record. A read-only session can do neither.
void NtxIndex::Impl::requireRepairable() const
{
    if (readOnly || (markRebuild ? !rebuildSource : !repairSource))
        refuseMarked();
}

// Decides whether a published change had in fact finished, by looking up the record's entries in
// the tree. On true the marker is cleared in memory only; the header on disk is not touched here.
bool NtxIndex::Impl::publishedIntact()
{
    if (markState != kStateChange || !markPublished || markRebuild || !repairSource)
        return false;
    try {
        std::string cur;
        // False from the source means that the record should have no entry now, so only the old
        // key remains to be checked.
        const bool has = repairSource(markRec, cur);
        std::string k;
        if (has) {
            k.assign(padKey(cur), size_t(g.keyLen));
            if (!hasEntry(k.data(), markRec))
                return false;
        }
        // The old entry must be gone, unless the key did not change and the old entry is the
        // current one. If the key went from ROMA to PISA, PISA must be found and ROMA must not,
        // both for this record number.
        if (markHasOld && !(has && k == markKey) && hasEntry(markKey.data(), markRec))
            return false;
    } catch (const TableError &e) {
        if (e.kind() != TableError::Kind::Corrupt)
            throw;
        return false; // the repair decides
    }
    markState = kStateClean;
    markHasOld = false;
    markPublished = false;
    return true;
}

// Finishes a change that another writer left marked. For one record it removes the old entry and
// inserts the current one, which gives the same result however far that writer got; if the marker
// asks for it or the tree proves corrupt, the index is rebuilt from the table. beginWrite() calls
// it under the exclusive lock, after refreshing the header.
void NtxIndex::Impl::repairMarked()
{
    if (markState != kStateChange || publishedIntact())
        return;
    requireRepairable();
    if (!markRebuild) {
        // Copied first, because the edits below can change the marker members they come from.
        const uint32_t rec = markRec;
        const bool hadOld = markHasOld;
        const std::string oldKey = markKey;
        bool broken = false;
        try {
            if (hadOld)
                removeEntry(oldKey.data(), rec);
            std::string cur;
            if (repairSource(rec, cur)) {
                std::string k(padKey(cur), size_t(g.keyLen));
                insertEntry(k.data(), rec); // no-op when present
            }
        } catch (const TableError &e) {
            // Only corruption leads to a rebuild; an I/O or lock error passes to the caller, with
            // the marker still set.
            if (e.kind() != TableError::Kind::Corrupt)
                throw;
            broken = true; // the tree itself is torn: rebuilt below
        }
        if (!broken) {
            markState = kStateClean;
            markHasOld = false;
            markRebuild = false;
            logReset = true; // the dead writer's pages were never logged
            writeHeader(true);
            // The header has just gone out, so endWrite() needs no other one unless a later
            // operation in the bracket writes again.
            batchWrote = false;
            return;
        }
    }
    rebuildFromTable();
}

// Exclusive counterpart of repairMarked(): a change not proved finished leads to a full rebuild,
// even if the marker names a single record.
void NtxIndex::Impl::repairExclusive()
{
    if (markState != kStateChange || publishedIntact())
        return;
    if (readOnly || !rebuildSource)
        refuseMarked();
    rebuildFromTable();
}

// Puts a rebuild marker on disk before an operation that spans several pages, so that a writer
// dying between two of them leaves a tree known to be unreliable. It acts once per operation and
// does nothing in exclusive mode.
void NtxIndex::Impl::markStructural()
{
    if (exclusive || opMarked)
        return;
    opMarked = true;
    if (markHeld) {
        markRebuild = true; // written with the change's marker
        return;
    }
    if (markState == kStateChange && markRebuild && !markDeferred)
        return; // already on disk
    if (!inChange && !markDeferred && markState != kStateChange) {
        // An operation outside a record's change (repairs, covered records).
        markRec = 0;
        markHasOld = false;
    }
    markDeferred = false;
    markState = kStateChange;
    markPublished = false;
    markRebuild = true;
    // The version stays as it is, but the new generation makes the header differ for every session
    // that compares it.
    ++generation;
    // The root and free list as on disk before the pages of this operation.
    writeHeader(rootBefore, freeBefore, false);
}

// Closes one insert or remove: keeps its path as a hint for the next operation of the same kind,
// or drops the hints when the tree's shape may have changed.
void NtxIndex::Impl::endOperation()
{
    if (opInner || depth == 0 || !newPages.empty() || !released.empty() || rootChanged) {
        dropHints();
    } else {
        // A leaf alone changed: the other path's pages above their leaf stand.
        PathHint &h = hints[opInsert ? 0 : 1];
        h.valid = true;
        h.depth = depth;
        for (int l = 0; l < depth; ++l) {
            h.off[l] = stack[l].page->off;
            h.page[l] = stack[l].page;
            h.idx[l] = stack[l].idx;
        }
    }
    // Only the marker of an operation without a record is cleared here. One that belongs to a
    // record's change stays until that change ends.
    if (opMarked && !inChange && markRec == 0 && !markHasOld) {
        // Cleared on disk by the header write that ends the write bracket.
        markState = kStateClean;
        markRebuild = false;
    }
    opMarked = false;
}

// Compares the header on disk with the state in memory. If they agree the cache is kept whole;
// otherwise the stale pages are dropped, or all of them, and the new header is taken over.
void NtxIndex::Impl::refreshHeader(bool writing)
{
    uint8_t h[kPage];
    if (!(writing ? file.readHead(0, h, kPage) : file.readAt(0, h, kPage)))
        corrupt("intestazione illeggibile o file troncato");
    const uint16_t v = get16(h + kHVersion);
    const uint32_t r = get32(h + kHRoot), nf = get32(h + kHNextFree), gen = get32(h + kHGeneration);
    if (v != version || r != root || nf != nextFree || gen != generation || get16(h + kHType) != type) {
        // Whoever writes a page past the end changes the header first
        // (markStructural): while it stands, the end known here stands too.
        if (!exclusive)
            fileEndKnown = false;
        const uint32_t seq = get32(h + kHLogSeq);
        // The log can be used only if both states share its epoch, the root is the same and no
        // needed slot was overwritten. The unsigned difference also rejects a sequence behind
        // ours, which comes out as a huge number.
        if (logValid && logMatches(h) && get32(h + kHLogEpoch) == logEpoch && seq - logSeq <= kLogSlots && r == root &&
            get16(h + kHType) == type && !cache.empty()) {
            // Only the pages written since our state are stale.
            for (uint32_t s = logSeq; s != seq; ++s) {
                // Having seen 100 logged pages and finding 103, this visits slots 14, 15 and 16
                // and evicts the pages named there.
                const uint32_t off = get32(h + kHLog + 4 * (s % kLogSlots));
                cache.erase(off);
            }
            subtreeKeys.clear();
            lastValid = false;
            dropHints();
        } else {
            dropCache();
        }
        // Must follow the comparison above, since it overwrites the logSeq and logEpoch that mark
        // what the cache has seen.
        parseHeader(h, false);
    }
}

// Builds the header in hdr and writes what changed. The root and free list are parameters so that
// a marker can carry the values from before the operation. A bumped header announces a finished
// state: it advances version and generation and stamps the log.
void NtxIndex::Impl::writeHeader(uint32_t r, uint32_t nf, bool bump, bool pagesFirst)
{
    if (bump && pagesFirst)
        writePending();
    if (bump) {
        ++version;
        ++generation;
    }
    uint8_t before[kPage];
    const bool known = hdrOnDisk;
    // The last image known to be on disk, kept so that only the differing bytes are written.
    if (known)
        std::memcpy(before, hdr, kPage);
    put16(hdr + kHVersion, version);
    put32(hdr + kHRoot, r);
    put32(hdr + kHNextFree, nf);
    put32(hdr + kHGeneration, generation);
    putMarker(hdr);
    if (bump)
        putLog(hdr);
    writeHeaderSpan(known ? before : nullptr, hdr);
    if (bump)
        headerDirty = false;
}

// Header-first order: version and log go out before the pages, which writePublished() then writes.
// The page offsets must therefore already be in logPages.
void NtxIndex::Impl::publishHeader()
{
    writeHeader(root, nextFree, true, false);
}

// Unlike writePending(), this adds nothing to logPages, because the header that should name these
// pages is already out. After a failure the queue is left in place.
void NtxIndex::Impl::writePublished()
{
    for (Page *p : pendingWrites) {
        if (!file.writeAt(p->off, p->b, kPage))
            ioError("scrittura");
        p->dirty = false;
    }
    pendingWrites.clear();
}

// Writes the smallest single span that covers every difference between the two images, or the
// whole page when before is null. If just bytes 564 and 568 differ, it writes 5 bytes at offset
// 564.
void NtxIndex::Impl::writeHeaderSpan(const uint8_t *before, const uint8_t *image)
{
    size_t from = 0, to = kPage;
    if (before) {
        // Eight bytes at a time, then to the byte (kPage is a multiple of 8).
        const auto word = [](const uint8_t *p, size_t at) {
            uint64_t v;
            std::memcpy(&v, p + at, 8);
            return v;
        };
        while (from < kPage && word(before, from) == word(image, from))
            from += 8;
        // The images are equal, so there is nothing to write. Past this point a difference exists,
        // which is what ends the three loops below without a bounds check.
        if (from == kPage) {
            hdrOnDisk = image == hdr;
            return;
        }
        while (before[from] == image[from])
            ++from;
        while (word(before, to - 8) == word(image, to - 8))
            to -= 8;
        while (before[to - 1] == image[to - 1])
            --to;
    }
    // Until the write is known whole, the next one writes the whole page.
    hdrOnDisk = false;
    if (!file.writeAt(from, image + from, to - from))
        ioError("scrittura");
    // If another image than hdr was written, hdr no longer mirrors the disk and the next write
    // must cover the full page.
    hdrOnDisk = image == hdr;
}

// Forgets every page along with all that points to or was derived from one: queued writes, hints,
// the last path and the subtree counts. Unwritten changes are lost, and no Page pointer may be
// used afterwards.
void NtxIndex::Impl::dropCache()
{
    pendingWrites.clear();
    cache.clear();
    subtreeKeys.clear();
    trimAt = 0;
    lastValid = false;
    dropHints();
}

// Evicts the least recently used leaves once the cache outgrows its budget; inner pages stay, as
// every descent needs them. Pages are destroyed here, so no caller may be holding one.
void NtxIndex::Impl::trimCache()
{
    const size_t leafLimit = exclusive ? kExclusiveLeafPages : kSharedLeafPages;
    if (cache.size() <= std::max(trimAt, leafLimit))
        return;
    std::vector<Page *> all, leaves;
    all.reserve(cache.size());
    leaves.reserve(cache.size());
    cache.forEach([&](Page *p) { all.push_back(p); });
    // The leaf test reads the slot table, then the first item it points to:
    // both lines are asked for ahead, so the misses overlap.
    constexpr size_t kAhead = 32;
    const size_t n = all.size();
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        __builtin_prefetch(all[i]->b);
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            __builtin_prefetch(all[i + kAhead]->b);
        if (i + kAhead / 2 < n)
            __builtin_prefetch(g.item(all[i + kAhead / 2]->b, 0));
        if (g.child(all[i]->b, 0) == 0)
            leaves.push_back(all[i]);
    }
    const size_t inner = cache.size() - leaves.size();
    // Inner pages are not evicted one by one; beyond their own limit the whole cache goes, after a
    // flush in exclusive mode, where changes may exist only in memory.
    if (inner > kMaxInnerPages) {
        if (exclusive)
            flushDirty();
        dropCache();
        return;
    }
    // Down to half the budget, so a pass over the cache comes every leafLimit / 2 loads.
    const size_t keep = leafLimit / 2;
    if (leaves.size() > keep) {
        dropHints();
        const size_t drop = leaves.size() - keep;
        // Moves the drop oldest leaves to the front without sorting the rest, in linear time on
        // average.
        std::nth_element(leaves.begin(), leaves.begin() + std::ptrdiff_t(drop), leaves.end(),
                         [](const Page *a, const Page *b) { return a->used < b->used; });
        leaves.resize(drop);
        if (exclusive) {
            // File order turns the writes into one ascending pass.
            std::sort(leaves.begin(), leaves.end(), [](const Page *a, const Page *b) { return a->off < b->off; });
            for (Page *p : leaves) {
                if (!p->dirty)
                    continue;
                if (!file.writeAt(p->off, p->b, kPage))
                    ioError("scrittura");
                p->dirty = false;
                // The page is now on disk under the old header, so flushDirty() must still write a
                // new one.
                headerDirty = true;
            }
        }
        for (Page *p : leaves) {
            if (p->dirty)
                continue; // shared mode keeps what it has not written
            // The remembered path refers to its pages by offset and is no longer usable once one
            // of them leaves the cache.
            if (lastValid)
                for (int i = 0; i < lastDepth; ++i)
                    if (lastPathOff[i] == p->off)
                        lastValid = false;
            cache.erase(p->off);
        }
    }
    // With a limit of 1000, 500 leaves kept and 20 inner pages give 520 + 500, so the next pass
    // waits until the cache exceeds 1020 pages.
    trimAt = cache.size() + leafLimit / 2;
}

// Writes all dirty pages in file order, then the header with a clean state. The header comes last
// so that the marker on disk is not cleared before the pages have been written.
void NtxIndex::Impl::flushDirty()
{
    // A shared writer's marker this session never repaired (it used no page)
    // stays for the next use.
    if (markState == kStateChange)
        return;
    std::vector<Page *> dirty;
    cache.forEach([&](Page *p) {
        if (p->dirty)
            dirty.push_back(p);
    });
    std::sort(dirty.begin(), dirty.end(), [](const Page *a, const Page *b) { return a->off < b->off; });
    for (Page *p : dirty) {
        if (!file.writeAt(p->off, p->b, kPage))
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

void NtxIndex::Impl::checkPageOffset(uint32_t off) const
{
    if (off < kPage || off % kPage != 0)
        corrupt("puntatore di pagina non valido (" + std::to_string(off) + ")");
}

// Loads a page without checking its contents, for uses such as free pages, which need not satisfy
// the rules of a tree page.
Page *NtxIndex::Impl::loadRaw(uint32_t off)
{
    checkPageOffset(off);
    if (Page *p = cache.get(off))
        return p;
    // Comes before the page is taken from the cache's store, since it can throw.
    beforeDiskLoad();
    Page *p = cache.fresh(off);
    if (!file.readAt(off, p->b, kPage)) {
        cache.give(p);
        corrupt("pagina " + std::to_string(off) + " oltre la fine del file");
    }
    return cache.add(p);
}

// Reads a tree page and admits it to the cache only after checkPage() passes; a rejected buffer is
// handed back first, as corrupt() throws. It does not look in the cache, so the caller must know
// that the page is absent.
Page *NtxIndex::Impl::pageFromDisk(uint32_t off)
{
    checkPageOffset(off);
    beforeDiskLoad();
    Page *p = cache.fresh(off);
    p->used = ++useClock;
    if (!file.readAt(off, p->b, kPage)) {
        cache.give(p);
        corrupt("pagina " + std::to_string(off) + " oltre la fine del file");
    }
    const std::string err = checkPage(p->b);
    if (!err.empty()) {
        cache.give(p);
        corrupt("pagina " + std::to_string(off) + ": " + err);
    }
    return cache.add(p);
}

std::string NtxIndex::Impl::checkPage(const uint8_t *b) const
{
    std::string err = g.checkSlots(b);
    if (err.empty()) {
        const int n = g.count(b);
        // Entries must rise strictly by key, then record number: (A,5) followed by (A,7) is valid,
        // while the same pair twice is not. Slot n is left out because it has only a child.
        for (int i = 1; i < n; ++i)
            if (compareEntry(g, g.key(b, i - 1), g.recno(b, i - 1), g.key(b, i), g.recno(b, i)) >= 0) {
                err = "chiavi fuori ordine";
                break;
            }
    }
    return err;
}

// Reads up to eight neighbouring children in one call when they are adjacent in the file. Children
// at 4096, 5120, 6144 and 9216 give a run of three, read as 3072 bytes. It is only an aid: a
// failed read or a bad page is skipped, and the normal load reports the error if the page is
// needed.
void NtxIndex::Impl::prefetchSiblings(const uint8_t *parent, int from)
{
    constexpr int kRun = 8;
    const int n = g.count(parent);
    const uint32_t first = g.child(parent, from);
    if (first == 0 || cache.count(first))
        return;
    int run = 1;
    // The bound includes n, since slot n carries the rightmost child.
    while (run < kRun && from + run <= n && g.child(parent, from + run) == first + uint32_t(run) * kPage &&
           !cache.count(first + uint32_t(run) * kPage))
        ++run;
    // A single page gains nothing here and is left to the ordinary load.
    if (run == 1)
        return;
    beforeDiskLoad();
    alignas(8) uint8_t buf[kRun * kPage];
    if (!file.readAt(first, buf, size_t(run) * kPage))
        return;
    for (int j = 0; j < run; ++j) {
        const uint8_t *b = buf + size_t(j) * kPage;
        if (!checkPage(b).empty())
            continue;
        Page *p = cache.fresh(first + uint32_t(j) * kPage);
        p->used = ++useClock;
        std::memcpy(p->b, b, kPage);
        cache.add(p);
    }
}

bool NtxIndex::Impl::headerMatches(const uint8_t *h) const
{
    return get16(h + kHVersion) == version && get32(h + kHGeneration) == generation && get32(h + kHRoot) == root &&
           get32(h + kHNextFree) == nextFree && get16(h + kHType) == type;
}

// Has to precede every page read. An optimistic reader works from cached pages without a lock
// until it first needs the disk; then it takes the shared lock and checks that the header still
// matches those pages. If not, Restart is thrown with the lock held, because pages of two states
// would otherwise be mixed.
void NtxIndex::Impl::beforeDiskLoad()
{
    ++diskLoads;
    if (!optimistic)
        return;
    optimistic = false;
    lock(false);
    uint8_t h[kPage];
    if (!file.readAt(0, h, kPage) || !headerMatches(h))
        throw Restart{};
}

void NtxIndex::Impl::trimCacheIfIdle()
{
    // Inside a shared write bracket pages may be in use or queued for writing, so trimming waits.
    if (writeDepth == 0 || exclusive)
        trimCache();
}

// Opens a write bracket. Brackets nest, and only the outermost one locks, refreshes and repairs.
// Each successful call needs one endWrite(); after an exception the bracket is closed already.
void NtxIndex::Impl::beginWrite()
{
    requireWritable();
    if (writeDepth++ > 0)
        return;
    if (exclusive) {
        try {
            checkUsable();
            repairExclusive();
        } catch (...) {
            writeDepth = 0;
            throw;
        }
        trimCache();
        return;
    }
    batchWrote = false;
    try {
        trimCache(); // before the lock: it waits for no one
        // The header is trusted only once the exclusive lock is held, and a repair needs that
        // fresh state, so these four steps must keep their order.
        lock(true);
        refreshHeader(true); // forgets the file's end when the header moved
        checkUsable();
        repairMarked();
    } catch (...) {
        unlock();
        dropCache();
        fileEndKnown = false;
        writeDepth = 0;
        throw;
    }
}

// Closes a bracket; the outermost one writes the final header, if anything was written, and then
// unlocks. Readers therefore cannot get the lock before version and log are in place. In exclusive
// mode the writing is left to flushDirty().
void NtxIndex::Impl::endWrite()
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
        // Memory may now be ahead of the disk, so nothing cached can be kept.
        dropCache();
        fileEndKnown = false;
        throw;
    }
    unlock();
}

// Throws away a change in memory and returns to what the disk holds. A marker still deferred was
// never written and is simply forgotten.
void NtxIndex::Impl::abandonChange()
{
    markDeferred = false;
    dropCache();
    fileEndKnown = false;
    headerDirty = false;
    uint8_t h[kPage];
    if (file.readAt(0, h, kPage)) {
        // A header that does not parse raises nothing here.
        try {
            parseHeader(h, false);
        } catch (...) {
        }
    }
}

// Supplies an empty page, from the free list first and otherwise from the end of the file. Nothing
// is written yet: the page reaches the disk with the others of its operation.
Page *NtxIndex::Impl::allocPage()
{
    Page *p;
    if (nextFree != 0) {
        p = loadRaw(nextFree);
        const int s = g.slot(p->b, 0);
        // The link is read through slot 0, so the slot must leave four readable bytes inside the
        // page.
        if (s < 2 || s + 4 > int(kPage))
            corrupt("pagina libera " + std::to_string(nextFree) + " non valida");
        const uint32_t link = get32(p->b + s + kIChild);
        // A page linking to itself would be handed out twice.
        if (link != 0 && (link < kPage || link % kPage != 0 || link == p->off))
            corrupt("lista delle pagine libere non valida");
        nextFree = link;
        freePopped = true;
    } else {
        if (!fileEndKnown) {
            uint64_t size = 0;
            if (!file.size(size))
                ioError("lettura");
            // A partial last page counts as used: a size of 5000 rounds up to 5120.
            fileEnd = (size + kPage - 1) / kPage * kPage;
            if (fileEnd < kPage)
                fileEnd = kPage;
            fileEndKnown = true;
        }
        // Page offsets are stored in 32 bits.
        if (fileEnd + kPage > 0xFFFFFFFFull)
            throw TableError(TableError::Kind::Io, path.string(), "Indice " + name + " troppo grande");
        p = cache.add(cache.fresh(uint32_t(fileEnd)));
        // Advanced in memory, so a second allocation before any write gets the next page.
        fileEnd += kPage;
    }
    g.init(p->b);
    p->used = ++useClock;
    headerDirty = true;
    newPages.push_back(p);
    return p;
}

// Empties the page and puts it at the head of the free list. With 3072 at the head, releasing 5120
// makes 5120 the head and links it to 3072.
void NtxIndex::Impl::releasePage(Page *p)
{
    g.init(p->b);
    put32(g.item(p->b, 0) + kIChild, nextFree);
    nextFree = p->off;
    headerDirty = true;
    released.push_back(p);
}

// Marks a page as changed and lists it once, in order of first touch, which finishInsert() relies
// on.
void NtxIndex::Impl::touch(Page *p)
{
    p->dirty = true;
    if (std::find(modified.begin(), modified.end(), p) == modified.end())
        modified.push_back(p);
}

// Resets the bookkeeping of one operation and saves the root and free list as they stand before
// it, for the marker that markStructural() may write.
void NtxIndex::Impl::startChange()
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
    opPagesWritten = 0;
    opMarked = false;
    opInner = false;
    opInsert = false;
}

// Only queues the page; writePending() or writePublished() writes it. A page queued twice is
// written once, with its latest contents.
void NtxIndex::Impl::writePage(Page *p)
{
    p->dirty = true;
    batchWrote = true;
    if (std::find(pendingWrites.begin(), pendingWrites.end(), p) == pendingWrites.end())
        pendingWrites.push_back(p);
}

void NtxIndex::Impl::writePending()
{
    for (Page *p : pendingWrites) {
        logPages.push_back(p->off); // before the write: a failed one may have reached the disk
        if (!file.writeAt(p->off, p->b, kPage))
            ioError("scrittura");
        p->dirty = false;
    }
    pendingWrites.clear();
}

// Writes the record's marker that was put off until a page was about to change. Root and free list
// are the old ones, as the new pages are not on disk yet.
void NtxIndex::Impl::writeDeferredMarker()
{
    if (!markDeferred)
        return;
    markDeferred = false;
    markState = kStateChange;
    markPublished = false;
    ++generation;
    // The root and free list as on disk before the pages of this change.
    writeHeader(rootBefore, freeBefore, false);
}

// Queues pages that belong to one step of an operation. In exclusive mode they are only marked
// dirty.
void NtxIndex::Impl::commitGroup(std::initializer_list<Page *> pages)
{
    for (Page *p : pages)
        p->dirty = true;
    if (exclusive)
        return;
    // The count runs over the whole operation: two steps of one page each reach 1 + 1 and need the
    // rebuild marker just like one step of two pages.
    if (opPagesWritten + int(pages.size()) > 1)
        markStructural();
    else
        writeDeferredMarker();
    for (Page *p : pages)
        if (std::find(released.begin(), released.end(), p) == released.end()) {
            writePage(p);
            ++opPagesWritten;
        }
}

// Queues the pages of an insert: the new ones first, then the changed ones in reverse order of
// touching, skipping those already queued as new.
void NtxIndex::Impl::finishInsert()
{
    for (Page *p : newPages)
        p->dirty = true;
    if (exclusive)
        return;
    // Root and free list go with the header that ends the bracket: until
    // then the rebuild marker stands for them.
    if (!newPages.empty() || rootChanged || freePopped || modified.size() > 1)
        markStructural();
    for (Page *p : newPages)
        writePage(p);
    for (auto it = modified.rbegin(); it != modified.rend(); ++it)
        if (std::find(newPages.begin(), newPages.end(), *it) == newPages.end())
            writePage(*it);
    batchWrote = true;
}

// Ends a remove by queueing the released pages behind the tree pages already queued, so that a
// page turns into a free one on disk only after the pages written before it.
void NtxIndex::Impl::finishRemove()
{
    for (Page *p : released)
        p->dirty = true;
    if (exclusive)
        return;
    if (rootChanged || !released.empty())
        markStructural();
    writeDeferredMarker();
    for (Page *p : released)
        writePage(p);
    batchWrote = true;
}

} // namespace vorn
