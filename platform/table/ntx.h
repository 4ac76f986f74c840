#pragma once
// Clipper NTX index file: one key expression per file, 1024-byte pages.
//
// Entries are kept in (key, record number) order, keys compared through the
// collation weights. Navigation is positional by value: every call names the
// entry it starts from, so a cursor survives other processes' changes; the
// object caches pages and the last path and drops them when the header's
// update counter moved.
//
// Concurrency (shared mode): reads take the index lock shared, writes take
// it exclusive and bump the update counter; the lock is a byte range at
// kLockBase in the .NTX. Attempts that find the index locked retry briefly
// (index locks are held for microseconds), then throw TableError(Locked).
// Exclusive mode: no locks, pages cached and written back on flush/close.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct NtxEntry
{
    std::string key; // exactly keyLength() bytes
    uint32_t recno = 0;
};

class NtxIndex
{
public:
    // covered() before anyone recorded it (indexes of other tools).
    static constexpr uint32_t kCoveredUnknown = 0xFFFFFFFF;

    NtxIndex();
    ~NtxIndex();
    NtxIndex(const NtxIndex &) = delete;
    NtxIndex &operator=(const NtxIndex &) = delete;

    // Writes a complete index from entries (sorted here by key then record
    // number, then laid out bottom-up). Replaces the file.
    static void build(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                      int keyLength, int keyDecimals, std::vector<NtxEntry> &entries,
                      const std::function<bool(int)> &progress = {}, uint32_t covered = kCoveredUnknown);
    // The same from a flat buffer, cheaper in time and memory:
    //   static void build(const std::filesystem::path &path, const std::string &keyExpr,
    //                     const std::string &forExpr, int keyLength, int keyDecimals,
    //                     std::vector<char> &records, const std::function<bool(int)> &progress = {});
    // records holds one record per entry of keyLength + 4 bytes: the key
    // (exactly keyLength bytes), then the record number as a uint32_t in
    // native byte order (memcpy). Reserve count * (keyLength + 4) up front.
    // The buffer is sorted in place and its content is undefined afterwards.
    static void build(const std::filesystem::path &path, const std::string &keyExpr, const std::string &forExpr,
                      int keyLength, int keyDecimals, std::vector<char> &records,
                      const std::function<bool(int)> &progress = {}, uint32_t covered = kCoveredUnknown);

    // Throws TableError (NotFound, Corrupt with the file name).
    void open(const std::filesystem::path &path, bool exclusive, bool readOnly);
    void close();
    void flush();
    bool isOpen() const;
    const std::filesystem::path &path() const;

    const std::string &keyExpression() const;
    const std::string &forExpression() const;
    int keyLength() const;
    int keyDecimals() const;

    // Positioning. A key shorter than keyLength() is a prefix. All return
    // false when there is no such entry.
    // First entry whose key >= key (prefix compare: the first entry whose
    // leading bytes are >= key).
    bool seekFirst(std::string_view key, NtxEntry &out);
    // Last entry whose leading bytes are <= key.
    bool seekLast(std::string_view key, NtxEntry &out);
    bool first(NtxEntry &out);
    bool last(NtxEntry &out);
    // Entry right after / before (from.key, from.recno) in index order; from
    // need not be present any more.
    bool next(const NtxEntry &from, NtxEntry &out);
    bool prev(const NtxEntry &from, NtxEntry &out);
    // Shared mode: until the next call, reads compare the header once for
    // each (epoch, gen) and then answer from the cache without reading it,
    // while the cached pages serve. For a caller that knows no other
    // process changes the index meanwhile (the table's file lock: epoch is
    // the lock's number, gen the process's write generation of the table);
    // epoch 0 compares at every read.
    void trustHeader(uint64_t epoch, uint64_t gen);
    // Finds the entry (key, recno) exactly.
    bool contains(std::string_view key, uint32_t recno);
    // contains() inside a write bracket, for an entry another process may
    // have written without finishing its change (a new record's single-page
    // change leaves no marker): the page holding it goes into this change's
    // page log, so no other cache keeps a copy from before that write.
    bool containsWritten(std::string_view key, uint32_t recno);

    void insert(std::string_view key, uint32_t recno);
    bool remove(std::string_view key, uint32_t recno);
    // remove + insert under one index lock; no-op when the key is unchanged.
    // An entry whose new key falls in the leaf that holds it is moved there
    // with one write of that leaf.
    void update(std::string_view oldKey, std::string_view newKey, uint32_t recno);
    // Bracket for several changes under one exclusive index lock (shared mode).
    void beginWrite();
    void endWrite();

    // Crash safety. A change of a record touches the table file and then its
    // indexes; a process killed in between must not leave an index that
    // silently disagrees with the table. Shared mode: beginChange takes the
    // index lock exclusive and records in the header which record changes
    // and its old key (none for a new record); the caller writes the record,
    // changes the entries, and endChange(true) clears the marker and
    // releases the lock. Whoever next takes the lock and finds a marker (its
    // writer died, or failed: endChange(false)) repairs that record's entries
    // from the table through the repair source before going on; without a
    // source (or read-only) the index is refused as broken. Exclusive mode:
    // the first change after an open or flush marks the header "changes not
    // yet written", the flush clears it; a later open that finds it refuses
    // the index (Corrupt) until it is rebuilt (Reindex, or in place by
    // rebuildInterrupted, which the undo of a killed writer's journal calls).
    // The source gives the key of a record as it is on disk; false when the
    // record has no entry (past the end, FOR condition false).
    //
    // A new record (no old key) in an index whose covered() is known costs
    // one header write less: its marker is written only if its change comes
    // to write more than one page (a split), since a change of one page
    // leaves either the entry or nothing, and a record left without its
    // entry lies after covered(), where the next new record's commit (or
    // the next open) finds it.
    //
    // A change that writes more than one page (a split, a merge, a key
    // taken from an inner page) first marks the header "rebuild": a process
    // killed there can leave the tree torn, which no repair of one record
    // mends. Whoever finds that marker, or a repair that finds the tree
    // broken, rewrites the whole index in place from the rebuild source,
    // under the exclusive index lock (other processes wait for it, then
    // drop their cached pages); the marker stays until the new header is
    // written, so a rebuild that dies is done again. Exclusive mode rebuilds
    // a marker a shared writer left at its first use.
    using RepairSource = std::function<bool(uint32_t recno, std::string &key)>;
    void setRepairSource(RepairSource source);
    // Fills records with one flat build record per entry (as build() takes
    // them) and returns the new covered() value; given the old one
    // (kCoveredUnknown when never set).
    using RebuildSource = std::function<uint32_t(uint32_t covered, std::vector<char> &records)>;
    void setRebuildSource(RebuildSource source);
    void beginChange(uint32_t recno, const std::string *oldKey);
    // beginChange with its marker kept back: the caller changes the entries
    // (their pages wait for endChange), then markChange writes the marker,
    // with "rebuild" when the change came to span more than one page, before
    // the record changes. An endChange before markChange drops the change.
    // A change of one page per operation goes out with its marker at once
    // (version and page log too), and endChange writes only its pages.
    void beginChangeUnmarked(uint32_t recno, const std::string *oldKey);
    void markChange();
    void beginChangeOfNew(uint32_t recno);
    void endChange(bool done);
    // Records 1..covered() are known to have their entries (new records
    // enter at their first commit); kept in the header for the table, which
    // brings it up to date inside a change. kCoveredUnknown when never set.
    uint32_t covered() const;
    void setCovered(uint32_t records);
    // The header says an exclusive session died before its flush.
    bool interrupted() const;
    // An index so marked is rewritten whole in place from the rebuild
    // source (shared mode: under the exclusive index lock, decided on the
    // header as then on disk) and its mark cleared; true when rebuilt. For
    // the undo of a killed writer's journal, whose session left the mark:
    // the table (with this index attached) is the only judge of its entries.
    bool rebuildInterrupted();
    // The header, as last read, marks a change a writer never finished.
    bool changeMarked() const;

    // Number of entries (walks the tree).
    uint64_t count();

    // Positions counted from the pages alone. The key count of each inner
    // page's subtree is cached and dropped with the page cache (any change
    // here or, in shared mode, a moved header), so once counted a call
    // costs about one descent.
    // Entries before (key, recno) in index order (its 0-based position when present).
    uint64_t rank(std::string_view key, uint32_t recno);
    // Entries whose leading bytes are < key (before what seekFirst finds).
    uint64_t rankBelow(std::string_view key);
    // Entries whose leading bytes are <= key (up to what seekLast finds).
    uint64_t rankThrough(std::string_view key);
    // The entry at 0-based position k; false past the last. next/prev from
    // it continue from the same path.
    bool entryAt(uint64_t k, NtxEntry &out);
    // Structural check: page sanity, order, entry count. Appends problems
    // (Italian text) to errors; returns true when none.
    bool verify(std::vector<std::string> &errors);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Opens the index read-only and runs verify(); a file that cannot be opened
// (missing, broken header) is reported in errors too.
bool verifyIndexFile(const std::filesystem::path &path, std::vector<std::string> &errors);

namespace ntxtest {
// How long a locked index is retried before TableError(Locked); 3000 ms by default.
void setLockWait(int ms);
} // namespace ntxtest

} // namespace vorn
