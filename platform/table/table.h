#pragma once
// One open table: a DBF with its attached NTX orders, navigation, writes,
// locks and maintenance. The calls are named as the program's forms use them.
//
// Mode of an open table (chosen at Open, kept until Close):
//  - shared: other processes may read and write; every move re-reads the
//    record from disk and index pages are re-validated by the update counter.
//    Exception: natural-order Skips read records ahead in blocks (64 KB,
//    doubled for each next block of a forward scan up to 1 MB); a
//    block serves only consecutive skips, for at most 20 ms (while this table
//    holds the file lock, until the scan leaves it), so another process's
//    commit may show up that much later in such a scan (writes through
//    another open of the file in this process show at once). Go,
//    Refresh, GoTop/GoBottom, seeks and skips in an index order always read
//    the disk (skips in an index order while this table holds the file
//    lock compare the index header once per lock and after each write of
//    this process to the file, the same assumption as the read-ahead's;
//    the moves of a SkipRun compare it once per run, again after the run
//    stood still 20 ms and after each write of this process to the file),
//    and a successful Rlock/Flock always re-reads the current
//    record (values already replaced into it are kept on top). A move in an
//    index order passes over a record whose key another process's commit
//    changed after the entry was read (the entry moves with that commit).
//  - exclusive: nobody else has the file open; pages and count cached,
//    natural-order skips served from read-ahead blocks. Every record counts
//    as locked by us (Locked() is true); no lock calls are made for appends.
//    What it holds in memory (exclusive invariants):
//    E1. Appended records (up to 64 KB of them), the header's count and
//        dirty index pages reach the disk only at Flush, Close (and
//        CloseIndexes for the pages); a change of an existing record is
//        written at its commit, as in shared mode. The first index change
//        marks the NTX header "session open" on disk; Flush and Close clear
//        it. So a process killed before its Flush leaves indexes marked
//        (refused for writes until rebuilt) and maybe records past the
//        header's count. A table opened with countWithAppends (a work
//        table, never a posting bracket's: see E2) writes the count after
//        each block of appends it writes, so a kill leaves its file whole
//        with the records written so far.
//    E2. A posting bracket that wrote the table flushes it before its
//        journal goes (Registrazione): killed at any point, the journal is
//        on disk until the table is, and its undo (RecoverInterrupted first)
//        rebuilds the marked indexes and cuts the records past the count.
//    E3. An exclusive open cuts whole records past the header's count (a
//        killed appender's, shared or exclusive): no file it leaves holds a
//        record no index knows.
// Locks (record or file) are held by this table object only, in any open
// state; Unlock(n) / Unlock(0) release them. Locks are never needed to write.
//
// State of the current record (TableState, Table::State()) and the calls
// that move between them:
//
//   Closed   --Open-->                         AtRecord (first shown record) | AtEof
//   AtRecord --Replace*, ReplaceBlank-->       Pending
//   Pending  --Commit, Flush, any move, Unlock, Close, AppendBlank--> (record and
//                                              keys written) the next state
//   Pending  --Discard, a failed commit-->     AtRecord (buffer as on disk)
//   any open --AppendBlank-->                  Appended (blank record written
//                                              and locked; keys not yet in
//                                              the orders)
//   Appended --Replace*-->                     Appended (buffer changed)
//   Appended --Commit, Flush, any move, Unlock, Close--> keys in with the values
//                                              replaced by then; AtRecord or
//                                              where the move lands
//   any open --a move past either end, Go(0)--> AtEof (the buffer is the
//                                              blank phantom record)
//   any open --Close-->                        Closed
//   Delete and Recall write at once: Pending or AtRecord becomes AtRecord.
// A corrupt file found while open raises TableError(Corrupt); the table
// stays in the state it was and the operation did nothing.
//
// Invariants, checked after every public call in checked builds (VORN_CHECKS):
//  1. Closed: no orders, no filter, Eof, nothing pending, no read-ahead.
//  2. Open: the record buffers are one record long; 0 <= order <= orders.
//  3. AtEof: nothing pending, the buffer is the blank record, no index position.
//  4. On a record: 1 <= RecNo() <= the record count known to the file.
//  5. A pending memo text implies Pending (or Appended).
//  6. A kept index position belongs to the current order and record.
//  7. A read-only table is never Pending or Appended.
//  8. The read-ahead block holds the records it claims.
// Programming mistakes (a misspelt field of a table this process created,
// table not open, creation steps out of order) are not TableErrors: see
// TableMisuse in table_error.h.

#include <QDate>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct XValue;
class DbfFile;
struct DbfField; // fields.h
struct DbfFieldDef;

// Progress of long operations: percent 0..100; return false to interrupt
// (the same type as in fields.h).
using ProgressFn = std::function<bool(int percent)>;

// Type codes of Replace, as the forms pass them.
enum ReplaceCode : int {
    R_INTEGER = 1,
    R_LONG = 2,
    R_DOUBLE = 8,
    R_LOGICAL = 128,
    R_CHAR = 1024,
    R_DATESTR = 1056,
    R_MEMO = 3072,
};

// State of the current record; see the diagram above.
enum class TableState : uint8_t {
    Closed,   // no file open
    AtEof,    // past the last record (or Go(0)); the buffer is blank
    AtRecord, // on a record, buffer as on disk
    Pending,  // on a record, buffer changed by Replace, not yet written
    Appended, // AppendBlank's record, its keys not yet in the orders
};

// Layouts of CopyFileText.
enum TextLayout : int { TXT_DELIMITED = 21, TXT_SDF = 22, TXT_TAB = 23, TXT_BLANK = 24 };

// A field named once for calls made line after line: the first use in
// each open of a table finds it by name, later ones by its number. It
// follows the last open it was used on (another table or a reopen looks
// the name up again); a missing field fails as the name would.
class FieldRef
{
public:
    constexpr explicit FieldRef(const char *name) : name_(name) {}
    std::string_view name() const { return name_; }

private:
    friend struct TableCore;
    const char *name_;
    mutable uint64_t open_ = 0;
    mutable int index_ = -1;
};

// Declared outside Table: a nested struct with member initializers cannot be
// a default argument inside its own class.
struct TableOpenOptions
{
    bool exclusive = false;
    bool readOnly = false;
    bool fullCommit = false; // flush to disk at every Commit
    std::string password;    // encrypted tables
    // Exclusive: the header's count goes with each block of appends (E1).
    bool countWithAppends = false;
};

class Table
{
public:
    using OpenOptions = TableOpenOptions;

    Table();
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    // Opens the DBF and attaches the index files in order (order 1..n).
    // No order is selected. Throws TableError.
    void Open(const std::filesystem::path &dbf, const std::vector<std::filesystem::path> &indexes = {},
              const OpenOptions &options = {});
    void Close();
    bool IsOpen() const;
    TableState State() const;
    const std::filesystem::path &FilePath() const;
    QString TableName() const; // "NAME.DBF"
    bool Exclusive() const;
    // The file underneath (engine and its tests); the program asks the
    // table instead.
    DbfFile &File();
    int RecordLength() const;      // bytes of a record, the delete mark included
    bool Encrypted() const;        // record bodies encrypted
    bool LegacyEncryption() const; // encrypted the older way (see DbfFile)

    // Orders.
    void AttachIndex(const std::filesystem::path &ntx); // throws Corrupt when its key does not fit
    void CloseIndexes();                                // natural order afterwards
    int IndexCount() const;
    void SetOrder(int order); // 0 = natural; stays on the same record
    int IndexOrd() const;
    QString IndexKey(int order = -1) const; // key expression ("" for natural order)
    QString IndexFor(int order = -1) const;
    QString IndexFile(int order = -1) const;

    // Navigation.
    void GoTop();
    void GoBottom();
    void Skip(int n = 1);
    void Go(uint32_t recno); // lands on deleted records too; 0 or past end = Eof
    uint32_t RecNo() const;  // RecCount()+1 at Eof
    uint32_t RecCount();     // records in the file, deleted included
    bool Bof() const;
    bool Eof() const;
    bool Seek(const QString &key); // text key, converted to CP850 (a number for numeric keys)
    bool SeekBytes(std::string_view key);
    bool Found() const;
    void SetSoftSeek(bool on);
    bool SoftSeek() const;
    void SetDeleted(bool hide); // true (default): deleted records are skipped
    bool DeletedHidden() const;
    bool IsDeleted() const;
    void Refresh(); // re-read the current record (other processes' writes)
    // xBase filter; "" clears. False (and the old filter kept) when it does not
    // compile or is not logical. On success the table moves to GoTop.
    bool Query(const QString &expr, QString *error = nullptr);
    // The same with the values of ?1 .. ?n: input compared as data, never
    // spliced into the filter's text.
    bool Query(const QString &expr, const std::vector<XValue> &params, QString *error = nullptr);
    QString QueryText() const;
    // Scope on the current order: keys whose leading bytes lie in [begin, end].
    // Each order keeps its own scope; numeric keys take the bounds as numbers.
    // Does not move.
    void SetScope(const QString &begin, const QString &end);
    void ClearScope();
    bool Scoped() const;
    // The current order's scope as it stands, to put back with RestoreScope
    // after a search that set its own.
    struct ScopeState
    {
        bool scoped = false;
        std::string begin, end;
    };
    ScopeState SavedScope() const;
    void RestoreScope(const ScopeState &s);
    // Position of the current record's key in the current order, 1-based and
    // counted from the scope's first key, from the index pages alone (no
    // record is read; hidden deleted or filtered records are counted too).
    // Natural order: the record number. 0 at Eof.
    uint64_t OrdKeyNo();
    // To the record of the n-th key as OrdKeyNo counts; one that is not shown
    // gives the next shown one, as a seek does. False and Eof past the end.
    bool OrdKeyGoto(uint64_t n);
    // First record from the current one (included) whose field equals value,
    // ignoring case. Stays there and returns true, or Eof and false.
    bool Locate(std::string_view field, const QString &value);

    // Fields (1-based numbers, 0 = no such field). Names are data of the
    // file: FieldName decodes them from CP850 like text fields, and every
    // call that takes a name takes its CP850 bytes (toOem(FieldName(n))).
    // Reading or writing a field the file lacks throws TableError(Corrupt)
    // "Campo X inesistente nella tabella Y." (a programming mistake instead
    // on a table created by this process from the program's own names).
    int FieldCount() const;
    int FieldNum(std::string_view name) const;
    int FieldNum(const FieldRef &field) const; // 0 when missing, as by name
    QString FieldName(int n) const;
    char FieldType(int n) const;
    int FieldWidth(int n) const;
    int FieldDecimals(int n) const;
    const std::vector<DbfField> &Fields() const;
    // This open's number, given by each Open and never again in the process
    // (0 while closed).
    uint64_t OpenId() const;

    QString GetString(std::string_view field) const; // as stored, blanks kept
    QString GetTrimString(std::string_view field) const;
    int GetInteger(std::string_view field) const;
    int32_t GetLong(std::string_view field) const;
    double GetDouble(std::string_view field) const;
    bool GetLogical(std::string_view field) const;
    QDate GetDate(std::string_view field) const;
    QString GetDateString(std::string_view field) const; // "dd.mm.yyyy" / "  .  .    "
    QString GetMemo(std::string_view field) const;
    bool IsBlank(std::string_view field) const;
    // The same reads through a FieldRef.
    QString GetString(const FieldRef &field) const;
    QString GetTrimString(const FieldRef &field) const;
    int GetInteger(const FieldRef &field) const;
    int32_t GetLong(const FieldRef &field) const;
    double GetDouble(const FieldRef &field) const;
    QDate GetDate(const FieldRef &field) const;
    bool IsBlank(const FieldRef &field) const;
    const char *RecordBuffer() const;

    // Writes (into the buffer; Commit writes the record and its keys).
    void Replace(std::string_view field, int code, const QString &value); // any code, value as text
    void Replace(std::string_view field, int code, double value);         // R_INTEGER R_LONG R_DOUBLE
    void ReplaceString(std::string_view field, const QString &value);
    void ReplaceDouble(std::string_view field, double value);
    void ReplaceLong(std::string_view field, int64_t value);
    void ReplaceLogical(std::string_view field, bool value);
    void ReplaceDate(std::string_view field, const QDate &value);
    void ReplaceMemo(std::string_view field, const QString &value);
    void ReplaceBlank(std::string_view field);
    // The same writes through a FieldRef.
    void ReplaceString(const FieldRef &field, const QString &value);
    void ReplaceDouble(const FieldRef &field, double value);
    void ReplaceDate(const FieldRef &field, const QDate &value);
    void ReplaceLong(const FieldRef &field, int64_t value);
    // Fields (1-based, not memos) take bytes of another record image as
    // their stored forms, their widths long: copies between fields of one
    // definition. Each pair: a field number here, its bytes' offset in source.
    void ReplaceFieldsBytes(const char *source, const std::vector<std::pair<int, uint32_t>> &fields);
    // A Commit that throws has written nothing more than what the error
    // says reached the disk, and leaves nothing pending: the buffer is the
    // record as on disk again.
    void Commit();
    // Drops the changes replaced into the current record and not yet
    // committed: the buffer is read again from disk (Pending becomes
    // AtRecord; an appended record stays Appended, as last written, its keys
    // still to go in; when the disk cannot be read, the record as last read).
    // For callers that give up a change. Never throws TableError.
    void Discard();
    // Appends a blank record (number handed out atomically across processes),
    // locks it and makes it current. Throws TableError(Locked) while another
    // process holds the file lock.
    void AppendBlank();
    void Delete();
    void Recall();

    // Locks; attempts never wait. A record locked after an order's coverage
    // (a killed writer's, maybe) gets its missing entries from the record
    // as on disk; an index held past the lock wait throws TableError(Locked).
    bool Rlock(uint32_t recno = 0); // 0 = current record
    bool Flock();
    void Unlock(uint32_t recno);           // 0 = every lock, file lock included
    void UnlockFile();                     // the file lock only: record locks stay held
    bool Locked(uint32_t recno = 0) const; // held by this table (its file lock counts)
    // For a caller that keeps a record's lock past its write until something
    // of its own is on disk: hook(context) runs once, and is cleared, before
    // this open lets that lock go (Unlock of it or of all, Close).
    void SetUnlockHook(uint32_t recno, void (*hook)(void *context), void *context);
    void ClearUnlockHook();
    // The lock of one record goes without the commit Unlock makes of the
    // current record (committed only if it is that record); the unlock
    // hook does not run.
    void ReleaseRecordLock(uint32_t recno);
    bool LockedByAnyone(uint32_t recno = 0) const;
    bool FileLocked() const;

    // Expressions over the current record.
    QString EvalString(const QString &expr, const std::vector<XValue> *params = nullptr);
    double EvalNumeric(const QString &expr, const std::vector<XValue> *params = nullptr); // non-number = 0
    bool EvalLogical(const QString &expr, const std::vector<XValue> *params = nullptr);
    // Key of the current order for the current record.
    std::string CurrentKey() const;

    // Maintenance (exclusive where the operation rewrites the file).
    void SetProgress(ProgressFn progress); // Pack, Reindex, Index, AppendFrom, CopyFile
    void Zap();
    void Pack();
    // Builds (replaces) an NTX with key and FOR condition, attaches it as the
    // next order and makes it current.
    void Index(const std::filesystem::path &ntx, const QString &key, const QString &forCond = {});
    void Reindex();
    // Writes what an exclusive open keeps in memory - appended records, the
    // header's count, dirty index pages, the indexes' session marks - as
    // Close would, the table staying open; at the full commit level the
    // table file is synced, as every Commit of a shared open syncs it. A
    // shared open has all that on disk after each Commit: only the current
    // record's change is committed. For a posting bracket, before its
    // journal goes (exclusive invariant E2).
    void Flush();
    // What a writer killed while it wrote this table may have left, mended
    // for the undo of its journal: whole records past the header's count
    // cut (shared: under the file lock, tried once) and every index an
    // exclusive session left marked rebuilt in place from the table. False
    // when the file lock was held elsewhere (records past the count left to
    // a later recovery or exclusive open).
    bool RecoverInterrupted();
    // Index check for tools and tests: the structure of every attached NTX,
    // then every record whose FOR condition holds present with exactly its
    // key, and nothing else. Appends Italian problems to errors; true when none.
    bool verifyIndexes(std::vector<std::string> &errors);

    // Structure and copies.
    void CreateNew(const std::filesystem::path &dbf, int fieldCount = 0);
    void CreateField(const QString &name, char type, int width, int decimals = 0);
    // Writes the file (replacing it), does not open; with a password the
    // record bodies are encrypted.
    void CreateExec(const std::string &password = {});
    // Compiles a key expression over the fields gathered by CreateField, as
    // Index would on the created table; throws TableError(BadExpression).
    void CreateCheckKey(const QString &key) const;
    void CopyStructure(const std::filesystem::path &dbf);
    void CopyStructureExtended(const std::filesystem::path &dbf);
    static void CreateFrom(const std::filesystem::path &dbf, const std::filesystem::path &structureDbf);
    // Appends the records of another DBF by field name; cond is evaluated on
    // the source record ("" = all). Deleted source records follow DeletedHidden().
    void AppendFrom(const std::filesystem::path &dbf, const QString &cond = {});
    // Copies the records as this table shows them (order, filter, scope, deleted hidden).
    void CopyFile(const std::filesystem::path &dbf);
    void CopyFileText(const std::filesystem::path &file, int layout);

    // Encryption of a closed table file in place.
    static void DbfEncrypt(const std::filesystem::path &dbf, const std::string &password);
    static void DbfDecrypt(const std::filesystem::path &dbf, const std::string &password);
    static bool IsEncrypted(const std::filesystem::path &dbf);

private:
    friend class SkipRun;
    void replaceLong(std::string_view name, const DbfField &f, int64_t value);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The moves of one action over a shared table (a page of a grid, one pass
// of a list or of a statistics chain over an order), for as long as the
// object lives: in an index order they compare each index header once, at
// the run's first read, not at every move; again after the run stood still
// 20 ms between two moves and after each write of this process to the
// file. Another workstation's commit made during the run shows from its
// next pause, or by chance earlier; a record whose key such a commit
// changed is still passed over. Every record is read from disk as before.
// Moves outside a run compare the header at every read. Runs may nest.
class SkipRun
{
public:
    explicit SkipRun(Table &table);
    ~SkipRun();
    SkipRun(const SkipRun &) = delete;
    SkipRun &operator=(const SkipRun &) = delete;

private:
    Table &table_;
};

// Evaluation without a table (CONTROLLI checks, key templates).
QString evalStringFree(const QString &expr, const std::vector<XValue> *params = nullptr);
double evalNumericFree(const QString &expr, const std::vector<XValue> *params = nullptr);
bool evalLogicalFree(const QString &expr, const std::vector<XValue> *params = nullptr);

} // namespace vorn
