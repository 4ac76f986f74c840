// The engine's writes that change what a later open finds: positional
// writes, renames and the removals that commit. They live alone in this file so that a test build can
// link its own copies in their place (crash simulation) while the program
// pays nothing for it.

#include "platform/table/osfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace vorn {

namespace {

constexpr size_t kChunkBytes = kWriteChunkBytes;

// A write makes page-cache folios of its own size: a later small write into
// a large folio dirties (and writes back) all of it, and on ext4 walks each
// of its blocks. Long writes on a local disk therefore go out a memory page
// at a time, so the records and index pages that shared writers change one
// by one later sit in folios of one page (larger chunks measured slower for
// those writes). On a network folder every write is a round trip of its
// own: left whole.
bool inChunks(int fd)
{
    return !onNetworkFolder(fd);
}

// pwrite only reads the bytes.
bool writeWhole(int fd, uint64_t offset, const char *p, size_t len)
{
    return transferFullAt(FileCall::Write, fd, offset, const_cast<char *>(p), len);
}

} // namespace

bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len)
{
    return writeFullAt(fd, offset, buf, len, len > kChunkBytes && inChunks(fd));
}

bool writeFullAt(int fd, uint64_t offset, const void *buf, size_t len, bool localDisk)
{
    const char *p = static_cast<const char *>(buf);
    if (len <= kChunkBytes || !localDisk)
        return writeWhole(fd, offset, p, len);
    while (len > 0) {
        const size_t chunk = std::min(len, kChunkBytes - static_cast<size_t>(offset % kChunkBytes));
        if (!writeWhole(fd, offset, p, chunk))
            return false;
        p += chunk;
        len -= chunk;
        offset += chunk;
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
