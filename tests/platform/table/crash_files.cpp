// Test copies of the engine's file writes (see crash_files.h).

#include "tests/platform/table/crash_files.h"

#include "platform/table/osfile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace vorn {

namespace {
// Drop reports success without touching the file, Fail reports failure with errno set to EIO, and
// the system call is reached on Write alone.
enum class Act { Write, Drop, Fail };
// A drop limit of 0 is active and loses even the first write, since it is tested with >= 0; the
// other limits are tested with > 0, so 0 leaves them off just as -1 does.
long gDropAfter = -1;
long gKillAt = -1;
long gCount = 0;
long gStallAt = -1;
long gFailFrom = -1;
int gReadyFd = -1, gGoFd = -1;
std::string gFailFiles;
std::string gKillAfterRemoving;

// The name of the file open on fd contains the part whose writes fail.
bool refusedFile(int fd)
{
    // strstr finds an empty needle in any name, so without this return an empty part would refuse
    // writes to every file.
    if (gFailFiles.empty() || fd < 0)
        return false;
    char link[64], target[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink adds no terminating zero; the zeroed buffer and its spare last byte supply it.
    if (::readlink(link, target, sizeof target - 1) < 0)
        return false;
    const char *slash = std::strrchr(target, '/');
    return std::strstr(slash ? slash + 1 : target, gFailFiles.c_str()) != nullptr;
}

// What to do with the next write; does not return when it must die.
Act injected()
{
    ++gCount;
    if (gFailFrom > 0 && gCount >= gFailFrom) {
        errno = EIO;
        return Act::Fail;
    }
    if (gKillAt > 0 && gCount >= gKillAt)
        ::kill(::getpid(), SIGKILL);
    // Equality makes the stall happen once; later writes pass without waiting.
    if (gStallAt > 0 && gCount == gStallAt) {
        char c = 1;
        // If the other end of goFd is closed, read returns 0 and the process dies here instead of
        // going on unattended.
        if (::write(gReadyFd, &c, 1) != 1 || ::read(gGoFd, &c, 1) != 1)
            ::kill(::getpid(), SIGKILL);
    }
    // With gDropAfter at 2, writes 1 and 2 reach the disk and write 3 is the first one lost.
    return gDropAfter >= 0 && gCount > gDropAfter ? Act::Drop : Act::Write;
}
} // namespace

namespace crashsim {
void failWritesToFiles(const std::string &part)
{
    gFailFiles = part;
}
void failWritesFrom(long n)
{
    // Clears the other modes and the count; it resets gFailFrom too, so the new limit has to be
    // set after it.
    dropWritesAfter(-1);
    gFailFrom = n;
}
void dropWritesAfter(long n)
{
    gDropAfter = n;
    gKillAt = -1;
    gStallAt = -1;
    gFailFrom = -1;
    gCount = 0;
}
void killAtWrite(long n)
{
    gKillAt = n;
    gDropAfter = -1;
    gStallAt = -1;
    gFailFrom = -1;
    gCount = 0;
}
void stallAtWrite(long n, int readyFd, int goFd)
{
    gStallAt = n;
    gReadyFd = readyFd;
    gGoFd = goFd;
    gKillAt = -1;
    gDropAfter = -1;
    gFailFrom = -1;
    gCount = 0;
}
void killAfterRemoving(const std::string &part)
{
    gKillAfterRemoving = part;
}
long writeCount()
{
    return gCount;
}
} // namespace crashsim

bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len)
{
    // Tested before injected(), so a refused write does not advance the count.
    if (refusedFile(fd)) {
        errno = EIO;
        return false;
    }
    if (const Act a = injected(); a != Act::Write)
        return a == Act::Drop;
    const char *p = static_cast<const char *>(buf);
    while (len > 0) {
        // Counted and passed on as the program's own writes are.
        ++fileCallCounts().writes;
        passFileCall(FileCall::Write, fd, offset, len);
        const ssize_t n = ::pwrite(fd, p, len, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A zero result makes no progress, and retrying it could loop forever.
        if (n == 0)
            return false;
        p += n;
        len -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len, bool /*localDisk*/)
{
    return writeFullAt(fd, offset, buf, len);
}

bool renameFile(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (const Act a = injected(); a != Act::Write)
        return a == Act::Drop;
    ++fileCallCounts().opens;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::filesystem::path &path)
{
    const bool removed = ::unlink(path.c_str()) == 0;
    if (removed && !gKillAfterRemoving.empty() &&
        path.filename().string().find(gKillAfterRemoving) != std::string::npos)
        ::kill(::getpid(), SIGKILL);
    return removed;
}

} // namespace vorn
