#pragma once
// File layer of the engine: case-insensitive name resolution, positional
// I/O and open-file-description byte-range locks (F_OFD_SETLK) that never wait.

#include "platform/table/table_files.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// System calls the file layer has made in this process, by kind: what a
// shared folder pays a network round trip for. Benchmarks read and reset it.
struct FileCallCounts
{
    uint64_t reads = 0;  // pread
    uint64_t writes = 0; // pwrite
    uint64_t locks = 0;  // fcntl: lock, unlock, lock test
    uint64_t stats = 0;  // file size (lseek)
    uint64_t opens = 0;  // open, create, rename
    uint64_t syncs = 0;  // fsync, ftruncate
    uint64_t total() const { return reads + writes + locks + stats + opens + syncs; }
};
FileCallCounts &fileCallCounts();

// One call of the file layer on an open file, as a benchmark records it to
// time the same calls made alone.
struct FileCall
{
    enum Kind : uint8_t { Read, Write, Lock, SharedLock, Unlock, LockTest, Stat };
    Kind kind;
    int fd;
    uint64_t offset;
    uint64_t len;
};
// While a hook is set, every positional read and write, fstat and lock call
// of this process is passed to it before it is made. Benchmarks and the
// tests that count which calls an action makes.
using FileCallHook = void (*)(const FileCall &);
void setFileCallHook(FileCallHook hook);
// Passes one call to the hook, if one is set (every counted call site).
void passFileCall(FileCall::Kind kind, int fd, uint64_t offset, uint64_t len);

// Full positional reads/writes on a descriptor, retrying short transfers and
// EINTR; false on error, or on end of file for reads.
bool readFullAt(int fd, uint64_t offset, void *buf, size_t len);
bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len);
// The loop of both: pread into buf (kind Read) or pwrite from it (Write),
// each call counted and passed to the hook.
bool transferFullAt(FileCall::Kind kind, int fd, uint64_t offset, char *buf, size_t len);
// The same with the kind of disk known: a write longer than kWriteChunkBytes
// goes out in chunks of it on a local disk (localDisk), whole elsewhere.
constexpr size_t kWriteChunkBytes = 4096;
bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len, bool localDisk);
// rename(2); false with errno kept. Every write and rename of the engine's
// files goes through writeFullAt / renameFile (file_writes.cpp).
bool renameFile(const std::filesystem::path &from, const std::filesystem::path &to);
// unlink(2) of a file whose removal commits something (a posting
// journal); false with errno kept. Not counted in fileCallCounts.
bool removeFile(const std::filesystem::path &path);

// Pauses between attempts at a byte-range lock that another process holds
// for microseconds (index and append locks): a few yields, then sleeps that
// double from 2 us to 64 us. The thread's timer slack is cut to 1 us at its
// first sleep and stays so, so that a short sleep stays short and the waiter
// is back soon after the release.
class LockBackoff
{
public:
    void pause();

private:
    unsigned attempt_ = 0;
};

// An open file with positional I/O and OFD locks. Move-only.
class OsFile
{
public:
    OsFile() = default;
    ~OsFile();
    OsFile(OsFile &&other) noexcept;
    OsFile &operator=(OsFile &&other) noexcept;
    OsFile(const OsFile &) = delete;
    OsFile &operator=(const OsFile &) = delete;

    // Opens an existing file; false with errno kept when it cannot.
    bool open(const std::filesystem::path &path, bool writable);
    // Creates or truncates.
    bool create(const std::filesystem::path &path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::filesystem::path &path() const { return path_; }

    // Full reads/writes at an offset; false on error or short read.
    bool readAt(uint64_t offset, void *buf, size_t len) const;
    // A read of header bytes the file is known to hold (a full read of them
    // succeeded since the open), made under a lock (an index's, the record
    // an append takes). On a local disk it is served from a shared mapping
    // of the file's first memory page, made at the first such read: the same
    // page-cache bytes a pread returns, without the system call (counted and
    // passed to the hook as the read it stands for). Anywhere else, or past
    // that page, as readAt. The engine never cuts a file below its header
    // while it is open.
    bool readHead(uint64_t offset, void *buf, size_t len) const;
    bool writeAt(uint64_t offset, const void *buf, size_t len);
    // A file only ever appended to and read whole (a journal): its long
    // writes go out whole on a local disk too, since no later small write
    // lands in the pages they fill. Until close.
    void setAppendOnly() { appendOnly_ = true; }
    uint64_t size() const;
    // The size, false with errno kept when it cannot be had.
    bool size(uint64_t &out) const;
    bool truncate(uint64_t len);
    bool sync();

    // Byte-range locks on this open file description. Never wait.
    bool tryLock(uint64_t offset, uint64_t len, bool exclusive);
    void unlock(uint64_t offset, uint64_t len);
    // True when another open file description holds a lock that conflicts
    // with an exclusive (or shared) lock of ours on the range.
    bool lockedByOther(uint64_t offset, uint64_t len, bool exclusive = true) const;

private:
    void mapHead() const;
    void unmapHead();
    // onNetworkFolder, asked once per open file.
    bool onNetwork() const;

    int fd_ = -1;
    std::filesystem::path path_;
    mutable const unsigned char *head_ = nullptr; // mapped first page, or null
    mutable bool headTried_ = false;
    mutable signed char network_ = -1; // onNetwork: -1 not asked yet
    bool appendOnly_ = false;
};

// True when fd's file lies on a network or user-space file system (NFS,
// SMB/CIFS, FUSE, 9P, Ceph, AFS), where each call is a round trip and pages
// cached here may be stale.
bool onNetworkFolder(int fd);

} // namespace vorn
