#pragma once
// System calls per operation, as the engine's file layer counts them, and a
// counting VFS that makes SQLite's file calls show in the same counters.
//
// Printed as extra fields of a benchmark line:
//   calls_ours=<per op> calls_ref=<per op> ours_rwl=<reads>/<writes>/<locks> ref_rwl=...

#include "misure.h"
#include "platform/table/osfile.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vorn::bench {

// Per-operation figures of c over ops operations: "<total>" and "<r>/<w>/<l>".
struct PerOp
{
    char total[24] = "-";
    char kinds[64] = "-";
    PerOp() = default;
    PerOp(const FileCallCounts &c, double ops)
    {
        if (ops <= 0)
            return;
        std::snprintf(total, sizeof total, "%.1f", double(c.total()) / ops);
        std::snprintf(kinds, sizeof kinds, "%.1f/%.1f/%.1f", double(c.reads) / ops, double(c.writes) / ops,
                      double(c.locks) / ops);
    }
};

// " calls_ours=.. calls_ref=.. ours_rwl=.. ref_rwl=.." for a benchmark line.
inline std::string callFields(const PerOp &ours, const PerOp &ref)
{
    return std::string(" calls_ours=") + ours.total + " calls_ref=" + ref.total + " ours_rwl=" + ours.kinds +
           " ref_rwl=" + ref.kinds;
}

// SQLite's default VFS with every file call counted in fileCallCounts():
// xRead as a read, xWrite a write, xLock/xUnlock/xCheckReservedLock/xShmLock
// a lock, xFileSize a stat, xSync/xTruncate a sync, xOpen an open.
namespace countvfs {

inline sqlite3_vfs *&real()
{
    static sqlite3_vfs *v = nullptr;
    return v;
}

struct File
{
    sqlite3_file base;
    sqlite3_file *inner; // follows this struct in the same allocation
};

inline sqlite3_file *in(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f)->inner;
}

inline int xClose(sqlite3_file *f)
{
    return in(f)->pMethods ? in(f)->pMethods->xClose(in(f)) : SQLITE_OK;
}
inline int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    ++fileCallCounts().reads;
    return in(f)->pMethods->xRead(in(f), b, n, o);
}
inline int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    ++fileCallCounts().writes;
    return in(f)->pMethods->xWrite(in(f), b, n, o);
}
inline int xTruncate(sqlite3_file *f, sqlite3_int64 s)
{
    ++fileCallCounts().syncs;
    return in(f)->pMethods->xTruncate(in(f), s);
}
inline int xSync(sqlite3_file *f, int fl)
{
    ++fileCallCounts().syncs;
    return in(f)->pMethods->xSync(in(f), fl);
}
inline int xFileSize(sqlite3_file *f, sqlite3_int64 *s)
{
    ++fileCallCounts().stats;
    return in(f)->pMethods->xFileSize(in(f), s);
}
inline int xLock(sqlite3_file *f, int l)
{
    ++fileCallCounts().locks;
    return in(f)->pMethods->xLock(in(f), l);
}
inline int xUnlock(sqlite3_file *f, int l)
{
    ++fileCallCounts().locks;
    return in(f)->pMethods->xUnlock(in(f), l);
}
inline int xCheckReservedLock(sqlite3_file *f, int *r)
{
    ++fileCallCounts().locks;
    return in(f)->pMethods->xCheckReservedLock(in(f), r);
}
inline int xFileControl(sqlite3_file *f, int op, void *a)
{
    return in(f)->pMethods->xFileControl(in(f), op, a);
}
inline int xSectorSize(sqlite3_file *f)
{
    return in(f)->pMethods->xSectorSize(in(f));
}
inline int xDeviceCharacteristics(sqlite3_file *f)
{
    return in(f)->pMethods->xDeviceCharacteristics(in(f));
}
inline int xShmMap(sqlite3_file *f, int pg, int sz, int ext, void volatile **p)
{
    return in(f)->pMethods->xShmMap(in(f), pg, sz, ext, p);
}
inline int xShmLock(sqlite3_file *f, int off, int n, int fl)
{
    ++fileCallCounts().locks;
    return in(f)->pMethods->xShmLock(in(f), off, n, fl);
}
inline void xShmBarrier(sqlite3_file *f)
{
    in(f)->pMethods->xShmBarrier(in(f));
}
inline int xShmUnmap(sqlite3_file *f, int del)
{
    return in(f)->pMethods->xShmUnmap(in(f), del);
}
inline int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p)
{
    return in(f)->pMethods->xFetch(in(f), o, n, p);
}
inline int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p)
{
    return in(f)->pMethods->xUnfetch(in(f), o, p);
}

inline const sqlite3_io_methods kMethods = {3,
                                            xClose,
                                            xRead,
                                            xWrite,
                                            xTruncate,
                                            xSync,
                                            xFileSize,
                                            xLock,
                                            xUnlock,
                                            xCheckReservedLock,
                                            xFileControl,
                                            xSectorSize,
                                            xDeviceCharacteristics,
                                            xShmMap,
                                            xShmLock,
                                            xShmBarrier,
                                            xShmUnmap,
                                            xFetch,
                                            xUnfetch};

inline int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    ++fileCallCounts().opens;
    File *cf = reinterpret_cast<File *>(f);
    cf->inner = reinterpret_cast<sqlite3_file *>(cf + 1);
    std::memset(cf->inner, 0, size_t(real()->szOsFile));
    const int rc = real()->xOpen(real(), name, cf->inner, flags, outFlags);
    cf->base.pMethods = cf->inner->pMethods ? &kMethods : nullptr;
    return rc;
}

} // namespace countvfs

// Makes the counting VFS SQLite's default in this process (once).
inline void countSqliteCalls()
{
    static sqlite3_vfs vfs;
    if (countvfs::real())
        return;
    sqlite3_initialize();
    countvfs::real() = sqlite3_vfs_find(nullptr);
    vfs = *countvfs::real();
    vfs.zName = "vorn-conta";
    vfs.szOsFile = int(sizeof(countvfs::File)) + countvfs::real()->szOsFile;
    vfs.xOpen = countvfs::xOpen;
    sqlite3_vfs_register(&vfs, 1);
}

} // namespace vorn::bench
