// Clipper NTX index: the B-tree over the page file of ntx_pages.cpp
// (layout in ntx_layout.h, invariants in ntx_impl.h): descent, insert and
// remove with splits and merges, walks, positions, verification, the public
// calls and the bulk builder.

#include "platform/table/ntx_impl.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>
#include <utility>

#include <unistd.h>

namespace vorn {

using namespace ntx;
using le::get16;
using le::get32;
using le::put16;
using le::put32;

// The returned pointer is into keyBuf, which the next call overwrites, so code that needs two
// padded keys at once must copy the first. Longer keys are cut to keyLen. With keyLen 5, "AB"
// becomes "AB" and three blanks.
const char *NtxIndex::Impl::padKey(std::string_view k)
{
    keyBuf.assign(size_t(g.keyLen), ' ');
    std::memcpy(keyBuf.data(), k.data(), std::min(k.size(), size_t(g.keyLen)));
    return keyBuf.data();
}

// The depth check runs before the page is loaded and before the caller pushes it, so a cycle of
// child pointers in a damaged file ends in an error instead of an endless descent or a write past
// kMaxDepth levels.
Page *NtxIndex::Impl::pageBelow(uint32_t off)
{
    if (depth >= kMaxDepth)
        corrupt("albero troppo profondo o con un ciclo");
    Page *p = page(off);
    // A search reads the slot table and a few items spread over the page,
    // each read depending on the last: asked for all at once, the page's
    // cache lines arrive together instead of one miss after another.
    for (size_t at = 0; at < kPage; at += 64)
        __builtin_prefetch(p->b + at);
    return p;
}

// Binary search for the first entry where before is false; before must be true for a leading run
// of entries and false from there on. With keys 10 20 30 40 and a search for 30, mid 2 sets hi to
// 2, mid 0 or 1 then raises lo, and the answer is 2. A result of n means that all entries come
// before, and is also the index of the last child.
template <class Before> int NtxIndex::Impl::firstNotBefore(const uint8_t *b, int n, Before &&before) const
{
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (before(g.key(b, mid), g.recno(b, mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Fills the stack from level from down to a leaf, with the first position not before the target at
// each level. In an inner page that position also names the child to follow, as child i holds what
// sorts before entry i. An exact match in an inner page is noted in foundLevel, but the descent
// still goes on to a leaf, because a removal takes its replacement from there.
template <class Before>
void NtxIndex::Impl::descend(Before &&before, const char *exactKey, uint32_t exactRec, int from, Bounds bounds)
{
    depth = from;
    foundExact = false;
    foundLevel = -1;
    const char *loKey = bounds.lo, *hiKey = bounds.hi;
    uint32_t loRec = bounds.loRec, hiRec = bounds.hiRec;
    // With from above 0 the caller has already put that page and the levels above it on the stack,
    // together with the separators around it in bounds. The page is searched again, as its old
    // index belongs to another key.
    uint32_t off = from == 0 ? root : stack[from].page->off;
    for (;;) {
        Page *p = pageBelow(off);
        const uint8_t *b = p->b;
        const int n = g.count(b);
        if (n > 0) {
            // Entries of a page must lie strictly between the separators that led to it. As a page
            // is ordered inside, its first and last entries are enough to compare; an empty page
            // has nothing to compare.
            if ((loKey && compareEntry(g, g.key(b, 0), g.recno(b, 0), loKey, loRec) <= 0) ||
                (hiKey && compareEntry(g, g.key(b, n - 1), g.recno(b, n - 1), hiKey, hiRec) >= 0))
                corrupt("pagina " + std::to_string(off) + " fuori ordine rispetto alla pagina superiore");
        }
        const int lo = firstNotBefore(b, n, before);
        // Position lo is the one place where an equal entry can be, since everything left of it
        // sorts before the target.
        if (exactKey && lo < n && compareEntry(g, g.key(b, lo), g.recno(b, lo), exactKey, exactRec) == 0) {
            foundExact = true;
            foundLevel = depth;
        }
        stack[depth++] = {p, lo};
        const uint32_t c = g.child(b, lo);
        // A zero child marks a leaf. The separators around it are kept for moveInLeaf, which uses
        // them to tell whether a changed key still belongs here.
        if (c == 0) {
            leafLoKey = loKey;
            leafLoRec = loRec;
            leafHiKey = hiKey;
            leafHiRec = hiRec;
            break;
        }
        // The child at lo lies between entries lo-1 and lo. At an edge of the page the limit from
        // higher up stays in force: with separators 10 and 20 and lo 2, the lower limit becomes 20
        // and the upper one is inherited. These pointers lead into the page buffers, so they hold
        // only while those pages stay loaded and unchanged.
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

// Finds the deepest page of a remembered path that must contain the entry, so that descend can
// start there. Returning 0 means starting at the root, with no bounds.
int NtxIndex::Impl::levelIn(PathHint &h, const char *key, uint32_t rec, Bounds &bounds)
{
    if (!h.valid)
        return 0;
    const int n = h.depth;
    // The remembered page pointers may be stale, so they are compared with the cache before
    // anything is read through them. One mismatch discards the whole path.
    for (int l = 0; l < n; ++l)
        if (cache.get(h.off[l]) != h.page[l]) {
            h.valid = false;
            return 0;
        }
    // Deepest level first: the bounds of the page at level L are the
    // nearest separators on the path above it.
    for (int L = n - 1; L > 0; --L) {
        Bounds b;
        // Climbing from the page's parent, the first separator met on each side is the tightest. A
        // side with none up to the root stays null, which means unbounded.
        for (int l = L - 1; l >= 0 && !(b.lo && b.hi); --l) {
            const uint8_t *pb = h.page[l]->b;
            const int i = h.idx[l];
            if (!b.lo && i > 0) {
                b.lo = g.key(pb, i - 1);
                b.loRec = g.recno(pb, i - 1);
            }
            if (!b.hi && i < g.count(pb)) {
                b.hi = g.key(pb, i);
                b.hiRec = g.recno(pb, i);
            }
        }
        // The comparison is strict because an entry equal to a separator sits in a page higher up;
        // starting below it would miss the match and let a duplicate in.
        if ((!b.lo || compareEntry(g, key, rec, b.lo, b.loRec) > 0) &&
            (!b.hi || compareEntry(g, key, rec, b.hi, b.hiRec) < 0)) {
            bounds = b;
            return L;
        }
    }
    return 0;
}

// Tries the two remembered paths and takes the one that gets deeper; the second is skipped when
// the first already reaches its leaf, and a tie goes to the first.
int NtxIndex::Impl::hintLevel(const char *key, uint32_t rec, Bounds &bounds)
{
    Bounds b[2];
    int level[2] = {levelIn(hints[0], key, rec, b[0]), 0};
    if (!hints[0].valid || level[0] < hints[0].depth - 1) // not the leaf already
        level[1] = levelIn(hints[1], key, rec, b[1]);
    const int best = level[1] > level[0] ? 1 : 0;
    const PathHint &h = hints[best];
    // The levels above the starting page are copied too, because a split climbs through them to
    // insert separators in the parents. At level 0 nothing is copied and the descent begins at the
    // root.
    for (int l = 0; l <= level[best] && level[best] > 0; ++l)
        stack[l] = {h.page[l], h.idx[l]};
    bounds = b[best];
    return level[best];
}

// Adds levels below the current depth, so a walk of the whole index must set depth to 0 first,
// while stepNext keeps the parents it came through. The leaf reached may be empty, hence the
// settleForward that follows in the callers.
void NtxIndex::Impl::descendLeftmost(uint32_t off)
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

// The index pushed is n, one past the last entry, since the last child hangs there. In the leaf
// this is not an entry yet: settleBackward turns it into n-1.
void NtxIndex::Impl::descendRightmost(uint32_t off)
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

// An index equal to the page's count names no entry; the next one in order is in the parent, at
// the index of the child just finished. From index 3 of a leaf with 3 entries under parent index
// 1, the position becomes the parent's entry 1. Depth 0 means past the end.
bool NtxIndex::Impl::settleForward()
{
    while (depth > 0 && stack[depth - 1].idx >= g.count(stack[depth - 1].page->b))
        --depth;
    return depth > 0;
}

// The stack names a place between entries, and the entry before it is at idx-1. Where idx is 0
// that entry lies further up, so levels are dropped until one has something on its left; none left
// means before the first entry.
bool NtxIndex::Impl::settleBackward()
{
    while (depth > 0 && stack[depth - 1].idx == 0)
        --depth;
    if (depth == 0)
        return false;
    --stack[depth - 1].idx;
    return true;
}

// After entry i of an inner page comes the leftmost entry of child i+1, and in a leaf simply entry
// i+1. The index is moved on before descending, so that a later climb back finds the parent at its
// next entry.
bool NtxIndex::Impl::stepNext()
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

// Before entry i of an inner page comes the rightmost entry of child i. In a leaf there is no
// child, and settleBackward alone steps from i to i-1.
bool NtxIndex::Impl::stepPrev()
{
    Level &top = stack[depth - 1];
    const uint32_t c = g.child(top.page->b, top.idx);
    if (c != 0)
        descendRightmost(c);
    return settleBackward();
}

// Copies the entry out and remembers the path to it, so that next and prev can go on without a new
// descent. Page offsets are kept rather than pointers, because pages may leave the cache between
// calls.
bool NtxIndex::Impl::result(bool ok, NtxEntry &out)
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

// Succeeds when from is the entry returned last and the pages of its path are still cached. It
// doesn't look whether the entry is still at that place, so code that changes the tree has to
// reset lastValid or drop the pages. On failure the stack may be half filled; the callers then
// descend from the root.
bool NtxIndex::Impl::restoreLast(const NtxEntry &from)
{
    if (!lastValid || from.recno != lastRec || from.key != lastKey)
        return false;
    for (int i = 0; i < lastDepth; ++i) {
        Page *p = cache.get(lastPathOff[i]);
        if (!p)
            return false;
        stack[i] = {p, lastPathIdx[i]};
    }
    depth = lastDepth;
    return true;
}

// Moves slots, not items: the space for the new item is the one named by the spare slot n+1, and
// the 2-byte slots from pos to n shift right. With n 3 and pos 1, slots 1 to 3 (6 bytes) move to 2
// to 4. The page must hold fewer than maxItem entries, or there is no spare slot.
void NtxIndex::Impl::insertAt(uint8_t *b, int pos, uint32_t child, uint32_t rec, const char *key)
{
    const int n = g.count(b);
    const uint16_t freeSlot = g.slot(b, n + 1);
    std::memmove(g.slotAt(b, pos + 1), g.slotAt(b, pos), size_t(2 * (n + 1 - pos)));
    put16(g.slotAt(b, pos), freeSlot);
    g.putItem(b + freeSlot, child, rec, key);
    g.setCount(b, n + 1);
}

// Takes out the entry together with the pointer to its left child. The freed slot is put at n,
// which is the spare position once the count is n-1, just where insertAt looks for it.
void NtxIndex::Impl::removeAt(uint8_t *b, int pos)
{
    const int n = g.count(b);
    const uint16_t s = g.slot(b, pos);
    std::memmove(g.slotAt(b, pos), g.slotAt(b, pos + 1), size_t(2 * (n - pos)));
    put16(g.slotAt(b, n), s);
    g.setCount(b, n - 1);
}

// The child pointer of the item stays as it is: a new separator still divides the same two
// subtrees.
void NtxIndex::Impl::setEntry(uint8_t *b, int i, uint32_t rec, const char *key)
{
    uint8_t *it = g.item(b, i);
    put32(it + kIRecno, rec);
    std::memcpy(it + kIKey, key, size_t(g.keyLen));
}

// Here child is the subtree to the left of the new entry, 0 in a leaf. When the page is full, a
// new page takes the lower part and the old one keeps the upper part, so the parent's pointer to
// the old page stays right and gains just a separator in front of it. That separator may split the
// parent in turn.
void NtxIndex::Impl::insertItem(int L, int pos, const char *key, uint32_t rec, uint32_t child)
{
    Page *P = stack[L].page;
    const int n = g.count(P->b);
    if (n < g.maxItem) {
        insertAt(P->b, pos, child, rec, key);
        touch(P);
        return;
    }
    // Split: M+1 items; the new left page takes the lower part.
    opInner = true;
    const int M = g.maxItem;
    items.clear(g.keyLen);
    for (int i = 0; i < n; ++i) {
        if (i == pos)
            items.add(child, rec, key);
        items.add(g.child(P->b, i), g.recno(P->b, i), g.key(P->b, i));
    }
    if (pos == n)
        items.add(child, rec, key);
    // The last child has no entry of its own and so is not among the items; it is read now because
    // the page is rewritten below, and it stays last in the upper part.
    const uint32_t rightChild = g.child(P->b, n);
    // The new entry is at an end of the whole index only if it is at that end of its page and each
    // page above was left through its own outermost child.
    bool rightEdge = pos == M, leftEdge = pos == 0;
    for (int l = 0; l < L; ++l) {
        rightEdge = rightEdge && stack[l].idx == g.count(stack[l].page->b);
        leftEdge = leftEdge && stack[l].idx == 0;
    }
    // Appends and prepends at the ends of the index leave the old page full.
    // A leaf that takes ascending keys one after another in its middle (the
    // last insert here is the entry before this one) splits right after the
    // new entry: the run goes on in the left page, the entries after it
    // stay out of its way.
    const bool run = L == depth - 1 && pos > 0 && seqValid && g.recno(P->b, pos - 1) == seqRec &&
                     std::memcmp(g.key(P->b, pos - 1), seqKey.data(), size_t(g.keyLen)) == 0;
    // Item m moves up to the parent. With M 10 there are 11 items: an append gives m 9, so 9
    // entries stay left and the new one starts the right page; a prepend gives 1; a run at pos 4
    // gives 5, which leaves the new entry last on the left; otherwise m is 5, with 5 entries on
    // each side.
    const int m = rightEdge ? M - 1 : (leftEdge ? 1 : (run ? std::min(pos + 1, M - 1) : (M + 1) / 2));
    Page *N = allocPage();
    // The child of item m holds what sorts between items m-1 and m, so it becomes the last child
    // of the left page.
    items.store(g, N->b, 0, m, items.child[size_t(m)]);
    const uint32_t sepRec = items.rec[size_t(m)];
    // The key is copied because items is shared: a split of the parent in the recursive call
    // clears and refills it.
    std::string sepKey(items.key(m), size_t(g.keyLen));
    items.store(g, P->b, m + 1, M + 1, rightChild);
    touch(P);
    // A split of the root puts a new root with one separator above both halves. The tree grows in
    // height here alone, at the top, so the leaves stay at equal depth.
    if (L == 0) {
        Page *R = allocPage();
        g.putItem(g.item(R->b, 0), N->off, sepRec, sepKey.data());
        g.setCount(R->b, 1);
        put32(g.item(R->b, 1) + kIChild, P->off);
        root = R->off;
        rootChanged = true;
        headerDirty = true;
        return;
    }
    // The parent's index is the position of the old page. Inserting there puts the new left page
    // before it and moves the pointer to the old page one place right.
    insertItem(L - 1, stack[L - 1].idx, sepKey.data(), sepRec, N->off);
}

bool NtxIndex::Impl::hasEntry(const char *key, uint32_t rec)
{
    descend([&](const char *k, uint32_t r) { return compareEntry(g, k, r, key, rec) < 0; }, key, rec);
    return foundExact;
}

// Returns false, with no page changed, when the same key and record number are already present.
// The same key with another record number is a separate entry.
bool NtxIndex::Impl::insertEntry(const char *key, uint32_t rec)
{
    Bounds bounds;
    const int from = hintLevel(key, rec, bounds);
    startChange();
    descend([&](const char *k, uint32_t r) { return compareEntry(g, k, r, key, rec) < 0; }, key, rec, from, bounds);
    if (foundExact)
        return false;
    insertItem(depth - 1, stack[depth - 1].idx, key, rec, 0);
    finishInsert();
    opInsert = true;
    endOperation();
    // Remembered for the next split: if the entry before a later insert is this one, the inserts
    // form an ascending run. The key is copied because the caller's pointer may lead into a shared
    // buffer.
    seqKey.assign(key, size_t(g.keyLen));
    seqRec = rec;
    seqValid = true;
    return true;
}

bool NtxIndex::Impl::removeEntry(const char *key, uint32_t rec)
{
    startChange();
    descend([&](const char *k, uint32_t r) { return compareEntry(g, k, r, key, rec) < 0; }, key, rec);
    if (!foundExact)
        return false;
    removeFound();
    return true;
}

// Needs the stack, foundLevel and foundExact of a descent with an exact key that succeeded, with
// no change to the tree since.
void NtxIndex::Impl::removeFound()
{
    const int leafLevel = depth - 1;
    Page *leaf = stack[leafLevel].page;
    if (foundLevel == leafLevel) {
        removeAt(leaf->b, stack[leafLevel].idx);
        commitGroup({leaf});
    } else {
        // Entry in an inner page: its predecessor (last of the leaf we
        // reached) takes its place.
        opInner = true;
        // After the match the descent went into the child on its left, where everything sorts
        // before the target, so it followed the last child down to the rightmost leaf. The last
        // entry there is the direct predecessor and can replace the removed one without disturbing
        // the order.
        Page *inner = stack[foundLevel].page;
        const int n = g.count(leaf->b);
        if (n == 0)
            corrupt("pagina " + std::to_string(leaf->off) + " vuota");
        setEntry(inner->b, stack[foundLevel].idx, g.recno(leaf->b, n - 1), g.key(leaf->b, n - 1));
        removeAt(leaf->b, n - 1);
        stack[leafLevel].idx = n - 1;
        // Both pages form one group because the predecessor moves between them: with one change
        // and not the other it would be in the tree twice, or lost.
        commitGroup({inner, leaf});
    }
    fixUnderflow(leafLevel);
    finishRemove();
    endOperation();
}

// Changes a key without splits or merges when old and new place are in the same leaf. A false
// result leaves the pages untouched and the stack on the old entry's path, which update then uses
// to remove it.
bool NtxIndex::Impl::moveInLeaf(const char *oldKey, const char *newKey, uint32_t rec)
{
    descend([&](const char *k, uint32_t r) { return compareEntry(g, k, r, oldKey, rec) < 0; }, oldKey, rec);
    if (!foundExact || foundLevel != depth - 1)
        return false;
    // A descent for the new entry reaches this leaf when the entry lies
    // strictly between the separators above it (equal to one: it exists).
    if ((leafLoKey && compareEntry(g, newKey, rec, leafLoKey, leafLoRec) <= 0) ||
        (leafHiKey && compareEntry(g, newKey, rec, leafHiKey, leafHiRec) >= 0))
        return false;
    Page *leaf = stack[depth - 1].page;
    const uint8_t *b = leaf->b;
    const int n = g.count(b);
    const int to =
        firstNotBefore(b, n, [&](const char *k, uint32_t r) { return compareEntry(g, k, r, newKey, rec) < 0; });
    if (to < n && compareEntry(g, g.key(b, to), g.recno(b, to), newKey, rec) == 0)
        return false;
    const int from = stack[depth - 1].idx;
    startChange();
    removeAt(leaf->b, from);
    // The target was searched with the old entry still present, so it shifts by one when it lies
    // after it. Changing A to D in A C E gives to 2 and from 0; after the removal D goes in at 1,
    // between C and E.
    insertAt(leaf->b, to > from ? to - 1 : to, 0, rec, newKey);
    commitGroup({leaf});
    endOperation();
    return true;
}

// Starts at the leaf a removal shortened and goes up as long as merges take separators from the
// parents. The stack indexes must still name the child followed at each level.
void NtxIndex::Impl::fixUnderflow(int L)
{
    for (; L >= 0; --L) {
        Page *P = stack[L].page;
        const int n = g.count(P->b);
        if (L == 0) {
            // A root with no entries but one child is a needless level: the child becomes the
            // root. An empty leaf stays, as the root of an empty index.
            if (n == 0 && g.child(P->b, 0) != 0) {
                opInner = true;
                root = g.child(P->b, 0);
                rootChanged = true;
                headerDirty = true;
                releasePage(P);
            }
            // With maxItem 20 a page is left alone while it holds 5 entries or more. The minimum
            // of 1 makes sure that an empty page is dealt with even when a quarter of maxItem
            // rounds down to 0.
            return;
        }
        // Balanced only below a quarter: a page just split holds half, and
        // a removal there must not move entries at once.
        if (n >= std::max(1, g.maxItem / 4))
            return;
        Page *parent = stack[L - 1].page;
        const int pi = stack[L - 1].idx;
        const int pn = g.count(parent->b);
        int s; // separator index in parent
        Page *left, *right;
        // The left neighbour is used where there is one, so the right neighbour serves just the
        // first child. In both cases s is the separator between the two pages.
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
        // Checked before anything is written: joining a leaf with an inner page would mix entries
        // with and without children.
        if ((g.child(sibling->b, 0) == 0) != (g.child(P->b, 0) == 0))
            corrupt("foglie a profondità diverse");
        opInner = true;
        items.clear(g.keyLen);
        items.addPage(g, left->b);
        // The separator comes down between the two pages, and takes the last child of the left
        // page as its own, since that subtree lies just before it. It therefore counts in total.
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
        // Shares the entries out evenly and sends the middle one up as the new separator. With 12
        // in total, k is 6: 6 stay left, item 6 goes to the parent and 5 stay right.
        const int k = total / 2;
        Page *donor = sibling;
        items.store(g, left->b, 0, k, items.child[size_t(k)]);
        items.store(g, right->b, k + 1, total, rightChild);
        setEntry(parent->b, s, items.rec[size_t(k)], items.key(k));
        commitGroup({P, parent, donor});
        return;
    }
}

// Gives a page without adding it to the cache, so walks over the whole index don't fill it. A
// cached copy comes first, since it may hold changes not yet in the file. The pointer can lead
// into buf, which must then stay untouched while it is used. The slot table is left for the caller
// to check.
const uint8_t *NtxIndex::Impl::walkPage(uint32_t off, uint8_t *buf, std::string &err)
{
    if (off < kPage || off % kPage != 0) {
        err = "puntatore di pagina non valido (" + std::to_string(off) + ")";
        return nullptr;
    }
    if (const Page *p = cache.get(off))
        return p->b;
    if (!file.readAt(off, buf, kPage)) {
        err = "pagina " + std::to_string(off) + " oltre la fine del file";
        return nullptr;
    }
    return buf;
}

uint64_t NtxIndex::Impl::countEntries()
{
    std::vector<uint8_t> bufs(size_t(kPage) * kMaxDepth);
    uint64_t total = 0;
    uint64_t visited = 0;
    uint64_t size = 0;
    // A walk that visits more pages than the file can hold must be going round in a cycle. If the
    // size can't be read, the depth limit alone ends it.
    const uint64_t pages = file.size(size) ? std::max<uint64_t>(size, fileEnd) / kPage + 1 : UINT64_MAX;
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
        // The slots are checked before the count and the child pointers are used, because a
        // damaged page could send those reads outside its buffer.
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
        // A leaf is finished at once, as push already added its count. An inner page is finished
        // after n+1 children, one more than its entries.
        if (g.child(b, 0) == 0 || next[d - 1] > n) {
            --d;
            continue;
        }
        const uint32_t c = g.child(b, next[d - 1]++);
        push(c);
    }
    return total;
}

// Looks at the first child alone; subtreeSize checks the others as it counts them. A child read
// from disk goes into a local buffer and not into the cache.
bool NtxIndex::Impl::childrenAreLeaves(const uint8_t *b)
{
    const uint32_t c = g.child(b, 0);
    if (const Page *p = cache.get(c))
        return g.child(p->b, 0) == 0;
    checkPageOffset(c);
    beforeDiskLoad();
    alignas(8) uint8_t buf[kPage];
    if (!file.readAt(c, buf, kPage))
        corrupt("pagina " + std::to_string(c) + " oltre la fine del file");
    const std::string err = g.checkSlots(buf);
    if (!err.empty())
        corrupt("pagina " + std::to_string(c) + ": " + err);
    return g.child(buf, 0) == 0;
}

// Counts the entries of a subtree, those in its inner pages included. Sums are kept in subtreeKeys
// by page offset, so repeated position queries don't read the same leaves again; they hold only as
// long as the tree doesn't change.
uint64_t NtxIndex::Impl::subtreeSize(uint32_t off, int level)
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
            if (const Page *cp = cache.get(c)) {
                const uint8_t *cb = cp->b;
                if (g.child(cb, 0) != 0)
                    corrupt("foglie a profondità diverse (pagina " + std::to_string(c) + ")");
                total += g.count(cb);
                subtreeKeys[c] = g.count(cb);
                ++i;
                continue;
            }
            checkPageOffset(c);
            // Neighbouring leaves that also follow one another in the file are read in one call,
            // up to 32 pages, which the bulk builder's page order makes common. A cached page ends
            // the run, because its copy in memory may be newer than the file.
            int run = 1;
            while (run < kRun && i + run <= n && g.child(b, i + run) == c + uint32_t(run) * kPage &&
                   !cache.count(c + uint32_t(run) * kPage))
                ++run;
            buf.resize(size_t(run) * kPage);
            beforeDiskLoad();
            if (!file.readAt(c, buf.data(), buf.size()))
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

// Counts the entries before the stack's position: at each level those left of idx and the whole
// subtrees left of the child followed, which the next level then counts in part. With root index
// 1, a first child of 5 entries and leaf index 2, the result is 1 + 5 + 2 = 8.
uint64_t NtxIndex::Impl::rankOfPath()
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

// Finds the entry at position k, counted from 0, by skipping whole subtrees by their size. A k
// past the last entry gives false.
bool NtxIndex::Impl::entryAt(uint64_t k, NtxEntry &out)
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
            // In order, child i comes before entry i. With children of 5 and 4 entries, k 5 leaves
            // 0 after the first child and is the root's own entry; k 7 leaves 2, less one for that
            // entry, so 1 is looked up in the second child.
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

// ------------------------------------------------------------------------ verify

bool NtxIndex::Impl::verify(std::vector<std::string> &errors)
{
    // The list may already hold messages about other indexes, so both the limit and the result
    // count from here.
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
    uint64_t size = 0;
    if (!file.size(size)) {
        report("file illeggibile");
        return false;
    }
    // In exclusive use, pages may have been added that are not written yet. They lie past the size
    // on disk but within fileEnd, and pointers to them are valid.
    const uint64_t fileSize = std::max<uint64_t>(size, fileEndKnown ? fileEnd : 0);
    const uint64_t filePages = fileSize / kPage;
    std::unordered_set<uint32_t> treePages;
    // One buffer per level, because a page is read again after each of its children has been
    // walked.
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
        // A page met a second time is reported and not walked again, which also ends cycles.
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
            // The first leaf reached sets the depth that the others must have.
            if (leafDepth < 0)
                leafDepth = d;
            else if (leafDepth != d)
                report("foglie a profondità diverse (pagina " + std::to_string(off) + ")");
        }
        // Child i is walked before entry i, so entries come up in index order and one comparison
        // with the previous entry covers leaves and separators alike.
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
            // An equal pair of key and record number is reported too, since an entry may occur
            // once only.
            if (havePrev && compareEntry(g, prevKey.data(), prevRec, k, r) >= 0)
                report("pagina " + std::to_string(off) + ": chiave fuori ordine (record " + std::to_string(r) + ")");
            // The key is copied because the buffer it lies in is reused for the next page at the
            // same level.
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
    // Free pages are chained through the child field of their first item. Pages met in the tree
    // walk or earlier in the list end the check, so a cycle can't hold it up.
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
        // The tree's slot check isn't run on free pages, so the one slot used here gets its own
        // range check before the link is read through it.
        if (s < 2 || s + 4 > int(kPage)) {
            report("pagina libera " + std::to_string(off) + " non valida");
            break;
        }
        off = get32(b + s + kIChild);
    }
    (void)structural;
    (void)entries;
    return errors.size() == before;
}

// ------------------------------------------------------------------------ public

NtxIndex::NtxIndex() : d(std::make_unique<Impl>()) {}

// An exception leaving a destructor would end the program, so a failed flush goes unnoticed here.
// Code that must know whether the changes reached the disk calls close itself.
NtxIndex::~NtxIndex()
{
    try {
        close();
    } catch (...) {
    }
}

// Closes whatever was open before. If a step fails after the file is open, it is closed again
// before the error goes on, so the object doesn't stay half open.
void NtxIndex::open(const std::filesystem::path &path, bool exclusive, bool readOnly)
{
    close();
    d->path = path;
    d->name = path.filename().string();
    d->exclusive = exclusive;
    d->readOnly = readOnly;
    d->headerDirty = false;
    if (!d->file.open(path, !readOnly)) {
        if (errno == ENOENT)
            throw TableError(TableError::Kind::NotFound, path.string(), "File " + d->name + " inesistente");
        d->ioError("apertura");
    }
    try {
        // In shared use the header is read under a lock, so that it isn't taken while another
        // program is halfway through writing it.
        if (!exclusive)
            d->lock(false);
        uint8_t h[kPage];
        if (!d->file.readAt(0, h, kPage))
            d->corrupt("file troncato (manca l'intestazione)");
        d->parseHeader(h, true);
        uint64_t size = 0;
        if (!d->file.size(size))
            d->ioError("lettura");
        // A rebuild that died may have cut the file; the next use rebuilds again.
        const bool rebuilding = d->markState == kStateChange && d->markRebuild;
        if (d->root + uint64_t(kPage) > size && !rebuilding)
            d->corrupt("pagina radice oltre la fine del file");
        // Rounded up to a whole page, so that pages added later start on a page boundary: a file
        // of two and a half pages counts as three.
        d->fileEnd = (size + kPage - 1) / kPage * kPage;
        // In shared use other programs may lengthen the file at any time, so the end found now
        // can't be relied on later.
        d->fileEndKnown = exclusive;
        d->unlock();
    } catch (...) {
        d->closeFile();
        throw;
    }
}

// Changes still in memory are written in exclusive use. A failed flush is held back until the file
// is closed and then thrown, so the handle is released either way.
void NtxIndex::close()
{
    if (!d->file.isOpen())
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

// Does nothing in shared use or inside an open write batch, where the pages may be halfway through
// a change.
void NtxIndex::flush()
{
    d->requireOpen();
    if (d->exclusive && !d->readOnly && d->writeDepth == 0)
        d->flushDirty();
}

bool NtxIndex::isOpen() const
{
    return d->file.isOpen();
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

// The key may be a prefix, as just its own length is compared. The result is the first entry not
// below it, which needn't match: the caller compares. With BA, BC and CA, "B" gives BA and "BD"
// gives CA.
bool NtxIndex::seekFirst(std::string_view key, NtxEntry &out)
{
    return d->readOp([&] {
        const size_t n = std::min(key.size(), size_t(d->g.keyLen));
        d->descend([&](const char *k, uint32_t) { return collateCompare(k, key.data(), n) < 0; });
        return d->result(d->settleForward(), out);
    });
}

// Using <= carries the descent past all entries that start with the key, and the step back lands
// on the last of them. With BA, BC and CA, "B" gives BC; without a match the result is the nearest
// entry below.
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

// Goes on from the remembered path where it can; otherwise it searches for the first entry above
// this key and record number. The starting entry may have been removed meanwhile: the walk still
// goes on from its place.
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

void NtxIndex::trustHeader(uint64_t epoch, uint64_t gen)
{
    d->trustEpoch = epoch;
    d->trustGen = gen;
}

// The mirror of next: the descent stops at the starting entry, or where it would be, and
// settleBackward takes the one before.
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

// Like contains, but in a shared write batch the page holding the entry is also put in logPages
// and the batch counts as having written, though no byte changes here.
bool NtxIndex::containsWritten(std::string_view key, uint32_t recno)
{
    return d->readOp([&] {
        const char *k0 = d->padKey(key);
        d->descend([&](const char *k, uint32_t r) { return compareEntry(d->g, k, r, k0, recno) < 0; }, k0, recno);
        if (d->foundExact && !d->exclusive && d->writeDepth > 0 && d->foundLevel >= 0) {
            d->logPages.push_back(d->stack[d->foundLevel].page->off);
            d->batchWrote = true;
        }
        return d->foundExact;
    });
}

// An entry already present is left as it is, without an error.
void NtxIndex::insert(std::string_view key, uint32_t recno)
{
    d->writeOp([&] { return d->insertEntry(d->padKey(key), recno); });
}

bool NtxIndex::remove(std::string_view key, uint32_t recno)
{
    return d->writeOp([&] { return d->removeEntry(d->padKey(key), recno); });
}

// Tries the cheap move inside one leaf first, and otherwise removes the old entry and inserts the
// new one. If the old entry is missing, the new one is still inserted.
void NtxIndex::update(std::string_view oldKey, std::string_view newKey, uint32_t recno)
{
    if (oldKey == newKey)
        return;
    const size_t kl = size_t(d->g.keyLen);
    d->writeOp([&] {
        // Both keys are copied because padKey uses one buffer for all calls. Keys that differ just
        // in trailing blanks, or beyond keyLen, become equal here and need no write.
        std::string &oldPadded = d->updateOld, &newPadded = d->updateNew;
        oldPadded.assign(d->padKey(oldKey), kl);
        newPadded.assign(d->padKey(newKey), kl);
        if (oldPadded == newPadded)
            return false;
        if (d->moveInLeaf(oldPadded.data(), newPadded.data(), recno))
            return true;
        // The stack is the descent to the old entry: taken out from there.
        if (d->foundExact) {
            d->startChange();
            d->removeFound();
        }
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

void NtxIndex::setRebuildSource(RebuildSource source)
{
    d->rebuildSource = std::move(source);
}

// Must come before the entries of the record are changed: in shared use the marker with the record
// number and old key is written first, so whoever finds it after a crash knows which record to
// repair. In exclusive use one marker, written at the first change, covers the whole session.
void NtxIndex::beginChange(uint32_t recno, const std::string *oldKey)
{
    d->requireWritable();
    if (d->exclusive) {
        d->checkUsable();
        d->repairExclusive();
        if (!d->sessionMarked) {
            // Whatever this session changes is on disk only at its flush.
            d->sessionMarked = true;
            d->markState = kStateExclusive;
            d->markHasOld = false;
            uint8_t h[kPage];
            if (!d->file.readAt(0, h, kPage))
                d->corrupt("intestazione illeggibile o file troncato");
            uint8_t before[kPage];
            std::memcpy(before, h, kPage);
            d->putMarker(h);
            d->writeHeaderSpan(before, h);
        }
        return;
    }
    // The marker has room for one record and one old key, so a second change can't begin before
    // endChange.
    if (d->inChange)
        throw TableError(TableError::Kind::Invalid, d->path.string(),
                         "Modifica dell'indice " + d->name + " già in corso");
    d->beginWrite();
    try {
        d->markState = kStateChange;
        d->markPublished = false;
        d->markRec = recno;
        d->markHasOld = oldKey != nullptr;
        if (oldKey)
            d->markKey.assign(d->padKey(*oldKey), size_t(d->g.keyLen));
        // The generation moves too: no reader goes on from pages cached
        // before a change that may end half done.
        ++d->generation;
        d->writeHeader(false);
        // Set last, once the marker is written. If that fails, no change counts as open and a
        // later endChange does nothing.
        d->inChange = true;
    } catch (...) {
        d->abandonBegin();
        throw;
    }
}

// Takes back a begin that failed. batchWrote is set because part of the marker may have reached
// the file, and errors of endWrite are swallowed so that the caller rethrows the first one.
void NtxIndex::Impl::abandonBegin()
{
    markState = kStateClean;
    abandonChange();
    batchWrote = true;
    try {
        endWrite();
    } catch (...) {
    }
}

// Begins a change with its marker kept in memory. The order is this call, the changes of the
// entries, markChange, then endChange; page writes wait until the marker is out. Ending without
// markChange drops the change, with nothing of it on disk.
void NtxIndex::beginChangeUnmarked(uint32_t recno, const std::string *oldKey)
{
    if (d->exclusive) {
        beginChange(recno, oldKey);
        return;
    }
    if (d->inChange)
        throw TableError(TableError::Kind::Invalid, d->path.string(),
                         "Modifica dell'indice " + d->name + " già in corso");
    d->beginWrite();
    d->heldRec = recno;
    d->heldHasOld = oldKey != nullptr;
    if (oldKey)
        d->heldKey.assign(d->padKey(*oldKey), size_t(d->g.keyLen));
    // Kept so that markChange can tell whether the change moved the root or the free list, and can
    // still write a header that describes the tree as it is on disk.
    d->heldRoot = d->root;
    d->heldFree = d->nextFree;
    d->markHeld = true;
    d->unmarkedChange = true;
    d->inChange = true;
}

void NtxIndex::markChange()
{
    // In exclusive use the session's marker is already out, and a second call finds nothing held.
    if (d->exclusive || !d->markHeld)
        return;
    // Counted as on disk from here: a failed write may have reached it.
    d->markHeld = false;
    d->markState = kStateChange;
    d->markPublished = false;
    d->markRec = d->heldRec;
    d->markHasOld = d->heldHasOld;
    if (d->heldHasOld)
        d->markKey = d->heldKey;
    // A change of one page per operation that moved neither the root nor
    // the free list is published with its marker: version and page log go
    // out now, its pages after it, under the same lock, and the marker
    // stays behind it (a repair finds the entries as they should be).
    if (!d->markRebuild && !d->headerDirty && d->root == d->heldRoot && d->nextFree == d->heldFree &&
        !d->pendingWrites.empty() && d->newPages.empty() && d->released.empty()) {
        for (Page *p : d->pendingWrites)
            d->logPages.push_back(p->off);
        d->published = true;
        d->markPublished = true;
        d->publishHeader();
        return;
    }
    // The generation moves too: no reader goes on from pages cached
    // before a change that may end half done.
    ++d->generation;
    // The old root and free list are written because the new pages are not on disk yet: a header
    // with the new root would lead to pages that don't exist if the program stopped here.
    d->writeHeader(d->heldRoot, d->heldFree, false);
}

// For a record the index has no entry of yet, so there is no old key to keep. The marker is put
// off, as the count of covered records can show the entry missing. When a change is already open,
// beginChange is called to raise its error.
void NtxIndex::beginChangeOfNew(uint32_t recno)
{
    if (d->exclusive || d->inChange) {
        beginChange(recno, nullptr);
        return;
    }
    d->requireWritable();
    d->beginWrite();
    d->markRec = recno;
    d->markHasOld = false;
    d->markDeferred = true;
    d->rootBefore = d->root;
    d->freeBefore = d->nextFree;
    if (d->covered == kCoveredUnknown) {
        // Nothing would find an entry missing: the marker goes first.
        try {
            d->writeDeferredMarker();
        } catch (...) {
            d->abandonBegin();
            throw;
        }
    }
    d->inChange = true;
}

// Ends a change in one of three ways: an unmarked one that failed or was never marked is dropped,
// a published one has just its pages left to write, and the rest write their pages and header
// through endWrite. With done false the marker stays.
void NtxIndex::endChange(bool done)
{
    if (d->exclusive || !d->inChange)
        return;
    d->inChange = false;
    d->markDeferred = false;
    // The flags are cleared as they are read, so an exception further down doesn't carry them into
    // the next change.
    const bool published = std::exchange(d->published, false);
    if (std::exchange(d->unmarkedChange, false) && (!done || d->markHeld)) {
        // Its pages are not written: nothing of it went out before its
        // marker, and after it the marker stays for the record's repair.
        const bool held = std::exchange(d->markHeld, false);
        d->abandonChange();
        // If the marker was still held, nothing went to disk and the batch has nothing to write.
        d->batchWrote = !held;
        d->endWrite();
        return;
    }
    if (published && done) {
        // Its header is out: only the pages follow. The marker on disk
        // is the finished change's until the next header write.
        d->batchWrote = false;
        try {
            d->writePublished();
        } catch (...) {
            // After a failed write the pages in memory and on disk may differ, so they are dropped
            // and read again when needed. The marker is left in place, since the clean state is
            // set just after success.
            d->dropCache();
            d->fileEndKnown = false;
            d->endWrite();
            throw;
        }
        d->markState = kStateClean;
        d->markHasOld = false;
        d->markPublished = false;
        d->endWrite();
        return;
    }
    // Not done: the marker stays for whoever takes the index next.
    if (done) {
        d->markState = kStateClean;
        d->markHasOld = false;
        d->markRebuild = false;
    }
    d->batchWrote = true;
    d->endWrite();
}

uint32_t NtxIndex::covered() const
{
    return d->covered;
}

// Changes the count in memory and leaves the header to be written later; an equal count causes no
// write.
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

// Returns whether this call rebuilt the index. A failed rebuild throws and leaves interrupted set,
// so it can be tried again.
bool NtxIndex::rebuildInterrupted()
{
    d->requireWritable();
    if (d->exclusive) {
        if (!d->interrupted)
            return false;
        d->rebuildFromTable();
        d->interrupted = false;
        return true;
    }
    // Shared: a mark can only be older than this open (no exclusive session
    // runs while it lasts), and is decided on the header as now on disk,
    // under the exclusive index lock (another opener may have rebuilt it).
    if (!d->interrupted)
        return false;
    d->lock(true);
    bool rebuilt = false;
    try {
        d->refreshHeader();
        // If the header read under the lock has lost the mark, someone else has rebuilt the index
        // in the meantime. The flag is then cleared without a second rebuild and the result is
        // false.
        if (d->markState == kStateExclusive) {
            d->rebuildFromTable();
            rebuilt = true;
        }
    } catch (...) {
        d->unlock();
        d->dropCache();
        throw;
    }
    d->interrupted = false;
    d->unlock();
    return rebuilt;
}

bool NtxIndex::changeMarked() const
{
    return d->markState == kStateChange;
}

uint64_t NtxIndex::count()
{
    return d->readOp([&] { return d->countEntries(); }, false);
}

// The number of entries before this key and record number, so the first entry has rank 0. The
// entry needn't exist: the rank is then that of the place where it would go.
uint64_t NtxIndex::rank(std::string_view key, uint32_t recno)
{
    return d->readOp([&] {
        const char *k0 = d->padKey(key);
        d->descend([&](const char *k, uint32_t r) { return compareEntry(d->g, k, r, k0, recno) < 0; });
        return d->rankOfPath();
    });
}

// Together with rankThrough this counts the entries that start with a key without walking them.
// With A, B1, B2 and C, "B" gives 1 here and 3 there, so 2 entries match.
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

// Damage that stops the walk becomes one more message and a false result; errors of other kinds,
// such as a failed read, go on to the caller.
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
    // The first d bytes are equal across the bucket, so comparisons start at byte d. The place is
    // found first, and the larger records then move in one step, with tmp holding the record in
    // between.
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
        // Past the last byte the records are identical and need no order.
        if (d >= R)
            return;
        size_t cnt[256] = {};
        for (size_t i = 0; i < n; ++i)
            ++cnt[a[i * R + d]];
        // Keys often share leading bytes, so a byte that is the same everywhere is passed over in
        // the loop, without a recursive call.
        if (cnt[a[d]] == n) { // one bucket: next byte
            ++d;
            continue;
        }
        size_t next[256], end[256];
        size_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            // Bucket b takes the places from next[b] up to end[b]. With 2 records of the first
            // byte value and 3 of the second, the ranges are 0 to 2 and 2 to 5.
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
                // Swaps the record into the next free place of its own bucket and looks again at
                // what came back. Each swap settles one record for good, so the loop ends without
                // a second array.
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
    // These limits must hold before anything is built: the sort uses a buffer of kMaxKey + 4
    // bytes, and the expressions are copied into the header without a further length check.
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

// Sorts records of [weighted key][big-endian recno] and writes them as a
// tree, bottom-up, into file from offset kPage on. Returns the root's offset;
// end is the offset past the last page.
uint32_t writeTree(OsFile &file, const Geometry &g, uint8_t *recs, size_t n, const std::function<bool(int)> &progress,
                   const std::filesystem::path &path, uint64_t &end)
{
    const std::string name = path.filename().string();
    const size_t kl = size_t(g.keyLen);
    // The record number follows the key with its highest byte first, so one bytewise comparison
    // sorts by key and then by number.
    const size_t R = kl + 4;
    {
        uint8_t tmp[kMaxKey + 4];
        radixSort(recs, n, R, 0, tmp);
    }
    if (progress && !progress(20))
        buildInterrupted(path);
    // The records hold collation weights in place of characters, so that plain byte order is index
    // order. This inverse table gives the characters back when the items are written; it needs
    // each byte to have a weight of its own.
    uint8_t unweigh[256];
    {
        const uint8_t *w = collation();
        for (int i = 0; i < 256; ++i)
            unweigh[w[i]] = uint8_t(i);
    }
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
    // A page gets its offset when it enters the buffer, before it is written, so the level above
    // can already point to it.
    auto emitPage = [&](const uint8_t *b) {
        out.insert(out.end(), b, b + kPage);
        const uint32_t off = nextOff;
        nextOff += kPage;
        if (out.size() >= kOutPages * kPage) {
            if (!file.writeAt(flushedAt, out.data(), out.size()))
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
        // A separator is taken out between neighbouring pages and goes up a level. With M 10 and
        // 25 entries there are 3 pages and 2 separators; the other 23 are spread as 8, 8 and 7, so
        // no page ends up nearly empty. No entries at all still give one empty leaf.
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
                // In the leaves the entries are the sorted records themselves; higher up, seq
                // gives the record each separator came from.
                const uint8_t *r = recs + size_t(levelZero ? t : seq[t]) * R;
                uint8_t *it = g.item(b, int(i));
                put32(it + kIChild, levelZero ? 0 : children[t]);
                put32(it + kIRecno,
                      uint32_t(r[kl]) << 24 | uint32_t(r[kl + 1]) << 16 | uint32_t(r[kl + 2]) << 8 | r[kl + 3]);
                for (size_t j = 0; j < kl; ++j)
                    it[kIKey + j] = unweigh[r[j]];
            }
            g.setCount(b, int(cnt));
            // At this point t is at the separator after the page, and its left child becomes the
            // page's last child. On the last page t equals the entry count, which is valid because
            // there is one more child than entries.
            put32(g.item(b, int(cnt)) + kIChild, levelZero ? 0 : children[t]);
            const uint32_t off = emitPage(b);
            nextChildren.push_back(off);
            // The separator is used up here: it goes to the next level and is in no page of this
            // one.
            if (pg + 1 < pages) {
                nextSeq.push_back(levelZero ? uint32_t(t) : seq[t]);
                ++t;
            }
            if (levelZero && progress && n > 0) {
                // The leaves take the progress from 20 to 99; halfway through, 79 / 2 gives 20 +
                // 39 = 59. The last step, 100, is reported by buildSorted once the file is in
                // place.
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
    // This counts the pages still in the buffer. An old file may be longer than this, which is why
    // the rebuild in place cuts it here.
    end = flushedAt + out.size();
    if (!out.empty() && !file.writeAt(flushedAt, out.data(), out.size()))
        fail("pagine");
    return rootOff;
}

// Sorts and writes records of [weighted key][big-endian recno].
void buildSorted(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                 int keyLength, int keyDecimals, uint8_t *recs, size_t n, const std::function<bool(int)> &progress,
                 uint32_t covered)
{
    const std::string name = path.filename().string();
    Geometry g;
    g.set(keyLength, maxItemsFor(keyLength));
    const int M = g.maxItem;

    // Written under another name in the same folder and renamed at the end, so the old index stays
    // whole until the new one is complete. The process number keeps two builds apart.
    const std::filesystem::path tmp = path.string() + ".tmp" + std::to_string(::getpid());
    OsFile file;
    if (!file.create(tmp))
        throw TableError(TableError::Kind::Io, path.string(),
                         "Impossibile creare l'indice " + name + ": " + std::strerror(errno));
    // Held while the file is ours: a later clean-up leaves a live build alone.
    file.tryLock(kLockBase, 1, true);
    // Closes the file on every way out and deletes the temporary one unless the rename has
    // succeeded, so a failed or interrupted build leaves nothing behind.
    struct Cleanup
    {
        OsFile &file;
        std::filesystem::path tmp;
        bool done = false;
        ~Cleanup()
        {
            file.close();
            if (!done)
                ::unlink(tmp.c_str());
        }
    } cleanup{file, tmp};
    auto fail = [&](const std::string &what) {
        throw TableError(TableError::Kind::Io, path.string(),
                         "Errore di scrittura dell'indice " + name + " (" + what + "): " + std::strerror(errno));
    };
    uint64_t end = 0;
    const uint32_t rootOff = writeTree(file, g, recs, n, progress, path, end);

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
    // An empty page log of this header: the file is new (renamed in), so no
    // cache of it is older.
    put32(h + kHLogGen, 1);
    put16(h + kHLogVersion, 1);
    if (!file.writeAt(0, h, kPage))
        fail("intestazione");
    // Must come before the rename, or a power failure could leave the index's name on a file whose
    // contents never reached the disk.
    if (!file.sync())
        fail("sincronizzazione");
    if (!renameFile(tmp, path))
        fail("sostituzione del file");
    cleanup.done = true;
    // The answer is ignored: the index is already in place and there is nothing left to interrupt.
    if (progress)
        progress(100);
}

// The key may lie in dst itself, as each byte is read before it is overwritten at the same
// position. Missing bytes get the weight of a blank. Record 258 ends the record as 0, 0, 1, 2.
inline void weighRecord(const uint8_t *w, const char *key, size_t keyLen, size_t kl, uint32_t recno, uint8_t *dst)
{
    for (size_t j = 0; j < kl; ++j)
        dst[j] = w[j < keyLen ? uint8_t(key[j]) : uint8_t(' ')];
    dst[kl] = uint8_t(recno >> 24);
    dst[kl + 1] = uint8_t(recno >> 16);
    dst[kl + 2] = uint8_t(recno >> 8);
    dst[kl + 3] = uint8_t(recno);
}

// Flat build records (key, native record number) weighed in place; false
// when the buffer is not a whole number of them.
bool weighFlat(std::vector<char> &records, size_t kl)
{
    const size_t R = kl + 4;
    // Tested before any byte is changed, so a refused buffer is still as the caller filled it. An
    // empty buffer passes and gives an empty index.
    if (records.size() % R != 0)
        return false;
    const size_t n = records.size() / R;
    auto *recs = reinterpret_cast<uint8_t *>(records.data());
    const uint8_t *w = collation();
    for (size_t i = 0; i < n; ++i) {
        uint8_t *r = recs + i * R;
        uint32_t recno;
        // Copied out first, because weighRecord writes the same four bytes in the other order, and
        // copied bytewise because the number may not be aligned.
        std::memcpy(&recno, r + kl, 4);
        weighRecord(w, reinterpret_cast<const char *>(r), kl, kl, recno, r);
    }
    return true;
}

} // namespace

// Keys shorter than keyLength are filled with blanks and longer ones cut as they are copied into
// the flat buffer, so the entries themselves are left unchanged.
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

// Works in the caller's buffer to avoid a second copy; afterwards it holds weights in sorted order
// and no longer the original keys. Keys must already have the full length.
void NtxIndex::build(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                     int keyLength, int keyDecimals, std::vector<char> &records,
                     const std::function<bool(int)> &progress, uint32_t covered)
{
    checkBuildArgs(path, keyExpr, forExpr, keyLength, progress);
    const size_t kl = size_t(keyLength);
    if (!weighFlat(records, kl))
        throw TableError(TableError::Kind::Invalid, path.string(),
                         "Voci di lunghezza errata per l'indice " + path.filename().string());
    buildSorted(path, keyExpr, forExpr, keyLength, keyDecimals, reinterpret_cast<uint8_t *>(records.data()),
                records.size() / (kl + 4), progress, covered);
}

// Writes a new tree over the old one in the same file, so nobody else may be using the index
// meanwhile. The order matters: the rebuild mark, the pages, the cut, and last the header that
// declares the index clean.
void NtxIndex::Impl::rebuildFromTable()
{
    if (readOnly || !rebuildSource)
        refuseMarked();
    // Until the new header is written, whoever comes next rebuilds again.
    markState = kStateChange;
    markPublished = false;
    markRebuild = true;
    markHasOld = false;
    markRec = 0;
    ++generation;
    writeHeader(root, nextFree, false);
    // The cached pages belong to the old tree, and their offsets are about to hold other pages.
    dropCache();
    std::vector<char> records;
    const uint32_t newCovered = rebuildSource(covered, records);
    const size_t kl = size_t(g.keyLen);
    // An error from here on leaves the rebuild mark on disk, so the next user starts the rebuild
    // afresh and doesn't read a mixed tree.
    if (!weighFlat(records, kl))
        throw TableError(TableError::Kind::Invalid, path.string(), "Voci di lunghezza errata per l'indice " + name);
    uint64_t end = 0;
    const uint32_t newRoot =
        writeTree(file, g, reinterpret_cast<uint8_t *>(records.data()), records.size() / (kl + 4), {}, path, end);
    // The old tree may have been longer; its left-over pages are cut off, which fits the empty
    // free list set below.
    if (!file.truncate(end))
        ioError("scrittura");
    root = newRoot;
    nextFree = 0;
    covered = newCovered;
    markState = kStateClean;
    markRebuild = false;
    logReset = true;
    // Until this write the header on disk still carries the rebuild mark. It goes out after the
    // pages it points to.
    writeHeader(true);
    headerDirty = false;
    fileEnd = end;
    fileEndKnown = exclusive;
    batchWrote = false;
    lastValid = false;
}

// Opens the index shared and for reading only, so the check changes nothing. A file that can't be
// opened or has a bad header becomes a message too, not an exception.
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
