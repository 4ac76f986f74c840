#pragma once
// Byte layout of a Clipper NTX file, declared once for the index, its page
// cache and its builder. Every value is little endian (bytes.h).
//
// The file is a sequence of 1024-byte pages. Page 0 is the header; the
// others are tree pages or free pages.
//
//   tree page  count(2), then maxItem+1 slot offsets(2) into the page, then
//              maxItem+1 item slots of child(4) recno(4) key(keySize). The
//              slots named by offsets 0..count-1 are the entries in order;
//              slot count carries only the rightmost child. child(i) holds
//              the entries below item i. Leaves have child 0 everywhere.
//   free page  released pages chain through the child of its item 0.

#include "platform/table/bytes.h"
#include "platform/table/collation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace vorn::ntx {

constexpr uint32_t kPage = 1024;
constexpr int kMaxDepth = 32; // bound of every descent: deeper is a broken file
constexpr int kMaxKey = 256;  // longest key
constexpr int kMaxExpr = 256; // longest key or FOR expression text

// Header page (page 0).
constexpr size_t kHType = 0;          // 16 bits: flags (kFlag*)
constexpr size_t kHVersion = 2;       // 16 bits: bumped by every change
constexpr size_t kHRoot = 4;          // 32 bits: offset of the root page
constexpr size_t kHNextFree = 8;      // 32 bits: head of the free page chain, 0 = none
constexpr size_t kHItemSize = 12;     // 16 bits: keySize + 8
constexpr size_t kHKeySize = 14;      // 16 bits: key length
constexpr size_t kHKeyDec = 16;       // 16 bits: decimals of a numeric key
constexpr size_t kHMaxItem = 18;      // 16 bits: entries per page
constexpr size_t kHHalfPage = 20;     // 16 bits: maxItem / 2
constexpr size_t kHKeyExpr = 22;      // key expression, NUL-terminated (kMaxExpr bytes)
constexpr size_t kHUnique = 278;      // 1 byte: unique index (never written 1 here)
constexpr size_t kHDescend = 280;     // 1 byte: descending index (refused)
constexpr size_t kHForExpr = 282;     // FOR condition, NUL-terminated (kMaxExpr bytes), with kFlagFor
constexpr size_t kHGeneration = 1020; // 32 bits: our write generation, so a reader cannot
                                      // miss a 16-bit version wrap; other tools leave it alone

// Our change marker, in header bytes other tools leave alone (after the tag name).
constexpr size_t kHMagic = 560;     // 4 bytes kMagic: the marker fields below are valid
constexpr size_t kHState = 564;     // 1 byte: kState*
constexpr size_t kHMarkFlags = 565; // 1 byte: kMark* bits
constexpr size_t kHMarkRec = 568;   // 32 bits: record whose change is under way
constexpr size_t kHCovered = 572;   // 32 bits: records 1..n known to have their entries
constexpr size_t kHMarkKey = 576;   // old key of the record changing (kMaxKey bytes)
constexpr uint8_t kMagic[4] = {'V', 'R', 'N', '1'};
constexpr uint8_t kStateClean = 0, kStateChange = 1, kStateExclusive = 2;
// kHMarkFlags: kHMarkKey holds the old key; the change writes (or wrote)
// more than one page, or the tree is being rebuilt: whoever finds the marker
// rebuilds the index from the table instead of repairing one record.
// kMarkPublished: the change's header (version and page log) went out with
// the marker, its pages after it; a marker so flagged whose record's
// entries are found as they should be is a finished change's.
constexpr uint8_t kMarkOldKey = 1, kMarkRebuild = 2, kMarkPublished = 4;
// The pages our shared writers wrote in their last changes, so that a cache
// loaded before them drops only those pages (ntx_impl.h, invariant 7). The
// log holds for the header whose generation and version it carries; any
// other writer (an older program, another tool, a marker left by a dead
// writer) leaves it not matching, and the next logging writer starts a new
// epoch, which no cache loaded before it shares.
constexpr size_t kHLogGen = 832;     // 32 bits: generation of the header write that logged
constexpr size_t kHLogVersion = 836; // 16 bits: its version
constexpr size_t kHLogEpoch = 840;   // 32 bits: changes whenever the log starts afresh
constexpr size_t kHLogSeq = 844;     // 32 bits: pages logged in the epoch; page s is in slot s % kLogSlots
constexpr size_t kHLog = 848;        // kLogSlots page offsets of 32 bits, up to kHGeneration
constexpr uint32_t kLogSlots = 43;
static_assert(kHMarkKey + kMaxKey <= kHLogGen && kHLog + 4 * kLogSlots <= kHGeneration);

constexpr uint16_t kFlagDefault = 0x0006, kFlagFor = 0x0001, kFlagLargeFile = 0x0200, kFlagCompound = 0x8000;

// Tree page.
constexpr size_t kPCount = 0; // 16 bits: entries in the page
constexpr size_t kPSlots = 2; // 16 bits each: offsets of the item slots
// Item slot.
constexpr size_t kIChild = 0; // 32 bits: offset of the page below, 0 in leaves
constexpr size_t kIRecno = 4; // 32 bits: record number
constexpr size_t kIKey = 8;   // key bytes

// Page geometry of Clipper for a key length.
inline int maxItemsFor(int keyLen)
{
    int m = int(kPage - 2) / (keyLen + 10) - 1;
    if ((m & 1) && m > 2)
        --m;
    return m;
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
        itemSize = kl + int(kIKey);
        maxItem = mi;
        dataStart = int(kPSlots) + 2 * (mi + 1);
    }
    uint16_t count(const uint8_t *b) const { return le::get16(b + kPCount); }
    void setCount(uint8_t *b, int n) const { le::put16(b + kPCount, uint32_t(n)); }
    uint8_t *slotAt(uint8_t *b, int i) const { return b + kPSlots + 2 * size_t(i); }
    uint16_t slot(const uint8_t *b, int i) const { return le::get16(b + kPSlots + 2 * size_t(i)); }
    const uint8_t *item(const uint8_t *b, int i) const { return b + slot(b, i); }
    uint8_t *item(uint8_t *b, int i) const { return b + slot(b, i); }
    uint32_t child(const uint8_t *b, int i) const { return le::get32(item(b, i) + kIChild); }
    uint32_t recno(const uint8_t *b, int i) const { return le::get32(item(b, i) + kIRecno); }
    const char *key(const uint8_t *b, int i) const { return reinterpret_cast<const char *>(item(b, i) + kIKey); }

    // Fills an item slot.
    void putItem(uint8_t *it, uint32_t child, uint32_t rec, const char *key) const
    {
        le::put32(it + kIChild, child);
        le::put32(it + kIRecno, rec);
        std::memcpy(it + kIKey, key, size_t(keyLen));
    }

    void init(uint8_t *b) const
    {
        std::memset(b, 0, kPage);
        for (int i = 0; i <= maxItem; ++i)
            le::put16(slotAt(b, i), uint32_t(dataStart + i * itemSize));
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

inline int compareEntry(const Geometry &g, const char *ka, uint32_t ra, const char *kb, uint32_t rb)
{
    if (int c = collateCompare(ka, kb, size_t(g.keyLen)))
        return c;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

} // namespace vorn::ntx
