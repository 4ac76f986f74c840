/*
 * Finds files whose names may differ in case from those asked for, and wraps one open descriptor
 * for positional reads and writes, sizes and byte-range locks. A path goes through resolvePath,
 * which tries cheap lookups before listing a folder, and the result can be given to OsFile::open
 * or create. Reads end in transferFullAt or, for header bytes on a local disk, in a copy from a
 * mapped page. Reads, writes, size queries and locks add to process-wide counters and are shown to
 * an optional hook just before they are made. What an OsFile learns about its file (mapping, kind
 * of disk) is found at first need and dropped by close.
 */
#include "platform/table/osfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace vorn {
namespace {

// Folds ASCII letters only, whatever the locale: 'a' (97) becomes 65, while bytes above 127 must
// match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Uses lstat, so a symbolic link counts as existing even when its target does not.
bool pathExists(const std::filesystem::path &p)
{
    ++fileCallCounts().stats;
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// Offsets count from the start of the file, independent of the descriptor's position. fcntl takes
// a length of 0 as "to the end of the file, however far it grows", not as an empty range.
struct flock makeLock(short type, uint64_t offset, uint64_t len)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(len);
    fl.l_pid = 0; // required by OFD locks
    return fl;
}

} // namespace

void LockBackoff::pause()
{
    constexpr unsigned kYields = 32;
    // Attempts 0 to 31 yield. Attempt 32 sleeps 2 << 0 = 2 us, and from attempt 37 on each sleep
    // is 2 << 5 = 64 us. The count is never reset, so each new wait needs a new object.
    const unsigned a = attempt_++;
    if (a < kYields) {
        std::this_thread::yield();
        return;
    }
    // The timer slack is cut once per thread, at its first sleep here, and
    // left so: reading, cutting and restoring it around every sleep cost
    // three system calls a sleep.
    thread_local bool slackCut = false;
    if (!slackCut) {
        slackCut = true;
        // Timer slack is in nanoseconds. A slack already at 1000 or below is left alone, as is a
        // failed query, which returns -1.
        if (::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0) > 1000)
            ::prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    }
    const unsigned us = 2u << std::min(a - kYields, 5u);
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

// A function-local static is built at its first use, so code running during static initialisation
// can count calls too.
FileCallCounts &fileCallCounts()
{
    static FileCallCounts counts;
    return counts;
}

namespace {
FileCallHook gCallHook = nullptr;
} // namespace

void setFileCallHook(FileCallHook hook)
{
    gCallHook = hook;
}

void passFileCall(FileCall::Kind kind, int fd, uint64_t offset, uint64_t len)
{
    if (gCallHook)
        gCallHook(FileCall{kind, fd, offset, len});
}

// Tries the exact name, then the upper-case one, then a listing of the folder. With several names
// that differ only in case, the listing yields whichever readdir returns first.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path &dir, std::string_view name)
{
    // An empty dir is searched as "." but hits are built from dir itself, so a bare name comes
    // back without a leading "./".
    const std::filesystem::path base = dir.empty() ? std::filesystem::path(".") : dir;
    if (pathExists(base / std::filesystem::path(std::string(name))))
        return dir / std::filesystem::path(std::string(name));
    // The files are upper case as a rule: one name lookup before a listing
    // of the folder, which on a shared folder is the dearest call of all.
    std::string upper(name);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // A name already in upper case was tried by the first lookup, so the second is skipped.
    if (upper != name && pathExists(base / upper))
        return dir / upper;
    ++fileCallCounts().opens;
    DIR *dp = ::opendir(base.c_str());
    if (!dp)
        return std::nullopt;
    std::optional<std::filesystem::path> found;
    while (dirent *e = ::readdir(dp)) {
        if (equalsIgnoreCase(e->d_name, name)) {
            found = dir / e->d_name;
            break;
        }
    }
    ::closedir(dp);
    return found;
}

// On this platform a backslash is an ordinary character in a file name; unless it is turned into a
// slash first, the path would not split into folders.
std::filesystem::path resolvePath(std::string_view path)
{
    std::string s(path);
    for (char &c : s)
        if (c == '\\')
            c = '/';
    return resolvePath(std::filesystem::path(s));
}

// Gives back a path even when nothing matches, so the caller learns that a file is missing only on
// using it.
std::filesystem::path resolvePath(const std::filesystem::path &path)
{
    std::filesystem::path in = path;
    if (in.native().find('\\') != std::string::npos) {
        std::string s = in.native();
        for (char &c : s)
            if (c == '\\')
                c = '/';
        in = s;
    }
    if (pathExists(in))
        return in;
    // Most misses are a file of another case in a folder that exists as
    // given: look in that folder alone.
    if (in.has_parent_path() && in.has_filename() && in.filename() != "." && in.filename() != ".." &&
        pathExists(in.parent_path())) {
        if (auto hit = findInFolder(in.parent_path(), in.filename().native()))
            return *hit;
        // With no match the name stays as given, which is the case a file created under this path
        // will have.
        return in;
    }

    // The folder itself was not found as given, so each component is matched in turn. If only DATA
    // exists, "Data/Sub/x.dbf" becomes "DATA/Sub/x.dbf": the first part matches in upper case,
    // "Sub" is missing, and the rest is appended without further lookups.
    std::filesystem::path out;
    bool missing = false; // once a component is missing, the rest keep their case
    for (const auto &part : in) {
        const std::string &name = part.native();
        if (name.empty())
            continue;
        if (missing || name == "/" || name == "." || name == "..") {
            out /= part;
            continue;
        }
        if (auto hit = findInFolder(out, name)) {
            out = *hit;
        } else {
            out /= part;
            missing = true;
        }
    }
    return out;
}

namespace {

// Reads leave the access time alone: the engine never looks at it, and its
// update adds to every read's cost. Only the file's owner may ask; for
// anyone else the file opens as usual.
int openNoAtime(const std::filesystem::path &path, int flags, mode_t mode)
{
    ++fileCallCounts().opens;
    const int fd = ::open(path.c_str(), flags | O_NOATIME, mode);
    if (fd >= 0 || errno != EPERM)
        return fd;
    ++fileCallCounts().opens;
    return ::open(path.c_str(), flags, mode);
}

} // namespace

OsFile::~OsFile()
{
    close();
}

OsFile::OsFile(OsFile &&other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), head_(other.head_), headTried_(other.headTried_),
      network_(other.network_), appendOnly_(other.appendOnly_)
{
    // The descriptor and the mapping now belong to this object; left in other, its destructor
    // would close and unmap them a second time.
    other.fd_ = -1;
    other.head_ = nullptr;
    other.headTried_ = false;
    other.network_ = -1;
    other.appendOnly_ = false;
}

OsFile &OsFile::operator=(OsFile &&other) noexcept
{
    // Without this test a self-assignment would close the object's own file.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        head_ = other.head_;
        headTried_ = other.headTried_;
        network_ = other.network_;
        appendOnly_ = other.appendOnly_;
        other.fd_ = -1;
        other.head_ = nullptr;
        other.headTried_ = false;
        other.network_ = -1;
        other.appendOnly_ = false;
    }
    return *this;
}

bool OsFile::open(const std::filesystem::path &path, bool writable)
{
    close();
    fd_ = openNoAtime(path, (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (fd_ < 0)
        return false;
    path_ = path;
    return true;
}

bool OsFile::create(const std::filesystem::path &path)
{
    close();
    fd_ = openNoAtime(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return false;
    path_ = path;
    return true;
}

void OsFile::close()
{
    // The cached facts belong to the file being closed. open and create call close first, so the
    // next file is asked afresh.
    unmapHead();
    network_ = -1;
    appendOnly_ = false;
    if (fd_ >= 0) {
        // errno is kept so that a caller cleaning up after a failure can still report the first
        // cause.
        const int saved = errno;
        ::close(fd_);
        errno = saved;
        fd_ = -1;
    }
}

// Each round asks for what is left: if 100 bytes at offset 4096 first yield 60, the next call asks
// for 40 at 4156. Retries after EINTR are counted and shown to the hook again. A len of 0 succeeds
// without any call.
bool transferFullAt(FileCall::Kind kind, int fd, uint64_t offset, char *p, size_t len)
{
    const bool read = kind == FileCall::Read;
    uint64_t &counted = read ? fileCallCounts().reads : fileCallCounts().writes;
    while (len > 0) {
        ++counted;
        passFileCall(kind, fd, offset, len);
        const ssize_t n =
            read ? ::pread(fd, p, len, static_cast<off_t>(offset)) : ::pwrite(fd, p, len, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // For a read this is the end of the file. errno is not set here, so it says nothing about
        // the cause.
        if (n == 0)
            return false;
        p += n;
        len -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool readFullAt(int fd, uint64_t offset, void *buf, size_t len)
{
    return transferFullAt(FileCall::Read, fd, offset, static_cast<char *>(buf), len);
}

bool OsFile::readAt(uint64_t offset, void *buf, size_t len) const
{
    return readFullAt(fd_, offset, buf, len);
}

namespace {
// The mapping, the bound test in readHead and the munmap all rely on this one length.
constexpr size_t kHeadBytes = 4096;
} // namespace

bool OsFile::readHead(uint64_t offset, void *buf, size_t len) const
{
    if (!headTried_)
        mapHead();
    // Written as a subtraction so that a huge offset or len cannot wrap round: offset 4090 with
    // len 10 fails, as 10 > 6, and goes to readAt. The copy below cannot report a short read as
    // pread does, hence the demand that the bytes are known to exist.
    if (head_ && offset <= kHeadBytes && len <= kHeadBytes - offset) {
        // Counted as the read it stands for, the one a network folder makes.
        ++fileCallCounts().reads;
        passFileCall(FileCall::Read, fd_, offset, len);
        std::memcpy(buf, head_ + offset, len);
        return true;
    }
    return readAt(offset, buf, len);
}

void OsFile::mapHead() const
{
    // Set before the tests, so a network file or a failed mmap is not tried again at each read;
    // head_ stays null and readHead falls back to readAt.
    headTried_ = true;
    if (fd_ < 0 || onNetwork())
        return;
    ++fileCallCounts().opens;
    // MAP_SHARED lets later writes to the file by other processes show through the mapping.
    void *p = ::mmap(nullptr, kHeadBytes, PROT_READ, MAP_SHARED, fd_, 0);
    if (p != MAP_FAILED)
        head_ = static_cast<const unsigned char *>(p);
}

void OsFile::unmapHead()
{
    if (head_) {
        const int saved = errno;
        ::munmap(const_cast<unsigned char *>(head_), kHeadBytes);
        errno = saved;
    }
    head_ = nullptr;
    headTried_ = false;
}

bool onNetworkFolder(int fd)
{
    struct statfs fs;
    ++fileCallCounts().stats;
    passFileCall(FileCall::Stat, fd, 0, 0);
    if (::fstatfs(fd, &fs) != 0)
        return true; // unknown: treated as the dearer kind
    // The cast makes values with the top bit set, such as 0xFF534D42, compare equal where f_type
    // is a signed 32-bit number.
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
        return true;
    default:
        return false;
    }
}

bool OsFile::onNetwork() const
{
    // A closed file answers "local" without a system call; close sets the cache back to -1.
    if (network_ < 0)
        network_ = fd_ >= 0 && onNetworkFolder(fd_) ? 1 : 0;
    return network_ == 1;
}

bool OsFile::writeAt(uint64_t offset, const void *buf, size_t len)
{
    // onNetwork stands last so that short or append-only writes never pay for its first query.
    return writeFullAt(fd_, offset, buf, len, len > kWriteChunkBytes && !appendOnly_ && !onNetwork());
}

// Gives 0 both for an empty file and for a failure; the overload with an out parameter tells them
// apart.
uint64_t OsFile::size() const
{
    uint64_t n = 0;
    return size(n) ? n : 0;
}

// The end by lseek, not fstat: a stat asks for the file's times, and the
// kernel then gives the next write a fine-grained time stamp, which dirties
// the inode (a journal transaction) at every write after each such stat.
// The descriptor's position is unused (all I/O is positional).
bool OsFile::size(uint64_t &out) const
{
    ++fileCallCounts().stats;
    passFileCall(FileCall::Stat, fd_, 0, 0);
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0)
        return false;
    out = static_cast<uint64_t>(end);
    return true;
}

// A len beyond the present end extends the file with zero bytes.
bool OsFile::truncate(uint64_t len)
{
    ++fileCallCounts().syncs;
    return ::ftruncate(fd_, static_cast<off_t>(len)) == 0;
}

bool OsFile::sync()
{
    ++fileCallCounts().syncs;
    return ::fsync(fd_) == 0;
}

// False means either a conflicting lock or an error, and errno tells which. A range this
// descriptor already holds is converted to the new kind, not refused.
bool OsFile::tryLock(uint64_t offset, uint64_t len, bool exclusive)
{
    struct flock fl = makeLock(exclusive ? F_WRLCK : F_RDLCK, offset, len);
    int rc;
    do {
        ++fileCallCounts().locks;
        passFileCall(exclusive ? FileCall::Lock : FileCall::SharedLock, fd_, offset, len);
        rc = ::fcntl(fd_, F_OFD_SETLK, &fl);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void OsFile::unlock(uint64_t offset, uint64_t len)
{
    // fcntl would take 0 as "to the end of the file" and release every lock of ours from offset
    // onwards.
    if (len == 0)
        return;
    struct flock fl = makeLock(F_UNLCK, offset, len);
    int rc;
    do {
        ++fileCallCounts().locks;
        passFileCall(FileCall::Unlock, fd_, offset, len);
        rc = ::fcntl(fd_, F_OFD_SETLK, &fl);
    } while (rc != 0 && errno == EINTR);
}

// Only a snapshot: another process may take or drop a lock right after the answer.
bool OsFile::lockedByOther(uint64_t offset, uint64_t len, bool exclusive) const
{
    struct flock fl = makeLock(exclusive ? F_WRLCK : F_RDLCK, offset, len);
    ++fileCallCounts().locks;
    passFileCall(FileCall::LockTest, fd_, offset, len);
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0)
        return false;
    // F_OFD_GETLK overwrites fl: the type becomes F_UNLCK when our lock could be placed, otherwise
    // fl describes a lock that blocks it. Locks of this same open file description never conflict.
    return fl.l_type != F_UNLCK;
}

} // namespace vorn
