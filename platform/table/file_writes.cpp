// The engine's writes that change what a later open finds: positional
// writes, renames and the removals that commit. They live alone in this file so that a test build can
// link its own copies in their place (crash simulation) while the program
// pays nothing for it.

#include "platform/table/osfile.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace vorn {

bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len)
{
    const char *p = static_cast<const char *>(buf);
    while (len > 0) {
        ++fileCallCounts().writes;
        passFileCall(FileCall::Write, fd, offset, len);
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
    ++fileCallCounts().opens;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::filesystem::path &path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace vorn
