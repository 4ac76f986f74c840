#pragma once
// DBF file (dBase III / Clipper flavour) with its DBT memo file.
//
// Layout: 32-byte header (version, yymmdd of last update, record count,
// header length, record length, flags), 32-byte field descriptors ended by
// 0x0D, records of recordLength bytes (byte 0 = ' ' or '*' delete mark),
// EOF byte 0x1A. Character fields wider than 255 keep the high byte of the
// width in the decimals byte (Clipper extended length).
//
// Locks (OFD byte ranges at the Clipper offsets, see the constants below):
//  - record n:  kLockBase + n, 1 byte, exclusive
//  - file lock: kLockBase .. kLockBase + kLockBase - 1, exclusive
//  - append:    record n + 1's lock decides who appends it (see appendRecord);
//               kAppendLockOffset of the DBT, 1 byte, exclusive, held only
//               while a memo is appended
//  - opening:   kOpenLockOffset, 1 byte: shared by every shared opener,
//               exclusive by an exclusive opener, so the two exclude each other.
// No lock is ever required to write: callers that write without locks work.

#include "platform/table/bytes.h"
#include "platform/table/fields.h"
#include "platform/table/osfile.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

inline constexpr uint64_t kAppendLockOffset = 2000000001ULL;
inline constexpr uint64_t kOpenLockOffset = 2000000002ULL;

class DbfFile
{
public:
    struct OpenOptions
    {
        bool exclusive = false;
        bool readOnly = false;
        std::string password; // for encrypted tables
    };

    DbfFile();
    ~DbfFile();
    DbfFile(const DbfFile &) = delete;
    DbfFile &operator=(const DbfFile &) = delete;

    // Creates (replaces) a DBF and, when it has memo fields, its DBT; removes
    // a stale DBT otherwise. Does not open. Throws TableError. ownNames: the
    // field names are the program's own (not copied from another file); an
    // open of the same path with the same fields reports ownStructure().
    static void create(const std::filesystem::path &path, const std::vector<DbfFieldDef> &fields,
                       const std::string &password = {}, bool ownNames = false);

    // Throws TableError: NotFound, InUse (exclusive elsewhere / open elsewhere
    // when asking exclusive), Corrupt (bad header, size not matching), Encrypted.
    // A pack whose process died in the middle of its swap is finished first.
    void open(const std::filesystem::path &path, const OpenOptions &options);
    void close();
    bool isOpen() const;
    // Open: the record length and the count as last read, in one call.
    bool openShape(uint16_t &recordLength, uint32_t &count) const;
    const std::filesystem::path &path() const;
    bool exclusive() const;
    bool readOnly() const;
    bool encrypted() const;
    // Encrypted with the record number as nonce (older files); DbfEncrypt
    // rewrites them with a nonce per write.
    bool legacyEncryption() const;

    const std::vector<DbfField> &fields() const;
    int fieldIndex(std::string_view name) const;             // case-insensitive; -1 when missing
    const DbfField *fieldNamed(std::string_view name) const; // the same; null when missing or closed
    // The fields are exactly those this process created the file with from
    // its own names: a name it asks for and misses is its own mistake. Any
    // other file (made by another run, a tool, or damaged) may lack a field.
    bool ownStructure() const;
    uint16_t recordLength() const;
    uint32_t headerLength() const;
    bool hasMemo() const;

    // Record count; refresh = re-read it from the header on disk (other
    // processes' appends). In exclusive mode the cached count is exact.
    uint32_t recordCount(bool refresh = false);

    // Reads record recno (1-based) into buf (recordLength bytes). False when
    // recno is past the end. Throws Corrupt when the file is shorter than the
    // header says.
    bool readRecord(uint32_t recno, char *buf);
    // Reads up to n consecutive records from first into buf (n *
    // recordLength bytes) with one read; returns how many (0 past the end).
    uint32_t readRecords(uint32_t first, uint32_t n, char *buf);
    // Records read by the two calls above so far (for measurements).
    uint64_t recordsRead() const;
    // Changes whenever any open of this file in this process writes or
    // appends records (shared by a few files at most: compare, never order).
    uint64_t writeGeneration() const;
    void writeRecord(uint32_t recno, const char *buf);
    // Appends a record atomically across processes (the new record's lock,
    // the count read under it, record + EOF byte + header count) and returns
    // its number, kept locked. Throws Locked when another process holds the
    // file lock.
    uint32_t appendRecord(const char *buf);
    // Full commit level: fsync data and memo.
    void flush(bool full);
    // Cuts the whole records past the header's count (a killed appender's),
    // the EOF byte after the last counted one. Exclusive, or under this
    // object's file lock (the count is read again under it); false when
    // there was nothing to cut or neither holds. An exclusive open does it.
    bool cutPastCount();
    void setFullCommit(bool on);
    // Exclusive: each block of appended records written before the flush
    // writes the header's count after it (work tables, whose files stay
    // whole when their process is killed). Off: the count waits for the
    // flush, as a posting bracket needs (see Table's E1-E2). Until close.
    void setCountWithAppends(bool on);

    // Memo (DBT, 512-byte blocks). The field holds the block number as text.
    std::string readMemo(uint32_t block); // throws Corrupt past the end
    // Writes text and returns its block: oldBlock when it holds the same text,
    // else new blocks at the end (never over oldBlock: see Table::Commit).
    uint32_t writeMemo(uint32_t oldBlock, std::string_view text);

    // Locks. Several records may be held; the file lock and record locks of
    // this object never cancel each other.
    bool lockRecord(uint32_t recno);
    void unlockRecord(uint32_t recno);
    bool lockFile();
    void unlockFile();
    void unlockAll();
    bool recordLockedByMe(uint32_t recno) const;
    bool fileLockedByMe() const;
    // While this open holds the file lock: a number of that lock, new each
    // time the lock is taken; 0 without it.
    uint64_t fileLockEpoch() const;
    // Another process (or another open of the file) holds record or file lock.
    bool recordLockedByOther(uint32_t recno) const;
    bool fileLockedByOther() const;
    const std::set<uint32_t> &heldRecords() const;

    // Exclusive only: removes every record / drops deleted records (records
    // and memo rewritten into copies, then swapped in). Renumbers on pack.
    void zap();
    // What Pack builds beside the table: record(plain record, its new
    // number) sees each kept record (memo fields still name blocks of the
    // old memo file); files(records kept) then builds companion files (the
    // indexes) beside their final names and returns (built, final) pairs.
    struct PackCompanions
    {
        std::function<void(const char *record, uint32_t newRecno)> record;
        std::function<std::vector<std::pair<std::filesystem::path, std::filesystem::path>>(uint32_t records)> files;
    };
    // The new table, memo and companions are complete before any of them
    // replaces an old file; the swap is written first to a journal
    // (NAME.DBF.pk$), so an open after a process died in the middle of it
    // finishes it (see open). False when progress interrupted it.
    bool pack(const ProgressFn &progress = {}, const PackCompanions *companions = nullptr);
    // Removes what a dead process left of a pack or an index build of this
    // table: an unfinished journal (NAME.DBF.pk$.new), and for the DBF, its
    // DBT and each given index B: B.tmp$, B.tmp<pid> and B.tmp$.tmp<pid>.
    // Files whose writer still holds them are left alone.
    void removeLeftovers(const std::vector<std::filesystem::path> &indexes);
    // Another open of this file (another process, or another DbfFile here).
    bool openElsewhere() const;

    // Encryption of record bodies (and memo) in place. encryptFile also
    // rewrites a file encrypted the older way (legacyEncryption) the new way.
    static void encryptFile(const std::filesystem::path &path, const std::string &password);
    static void decryptFile(const std::filesystem::path &path, const std::string &password);
    static bool isEncryptedFile(const std::filesystem::path &path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vorn
