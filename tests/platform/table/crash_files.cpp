// Test copies of the engine's file writes (see crash_files.h).

#include "tests/platform/table/crash_files.h"

#include "platform/table/osfile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace vorn {

namespace {
long gDropAfter = -1;
long gKillAt = -1;
long gCount = 0;

// True when the write must be dropped; does not return when it must die.
bool injected()
{
    ++gCount;
    if (gKillAt > 0 && gCount >= gKillAt)
        ::kill(::getpid(), SIGKILL);
    return gDropAfter >= 0 && gCount > gDropAfter;
}
} // namespace

namespace crashsim {
void dropWritesAfter(long n)
{
    gDropAfter = n;
    gKillAt = -1;
    gCount = 0;
}
void killAtWrite(long n)
{
    gKillAt = n;
    gDropAfter = -1;
    gCount = 0;
}
long writeCount()
{
    return gCount;
}
} // namespace crashsim

bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len)
{
    if (injected())
        return true;
    const char *p = static_cast<const char *>(buf);
    while (len > 0) {
        const ssize_t n = ::pwrite(fd, p, len, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        p += n;
        len -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool renameFile(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (injected())
        return true;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace vorn
