#pragma once
// Figures every benchmark prints.

#include "platform/table/osfile.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <sys/resource.h>

namespace vorn::bench {

// Peak resident memory of this process so far, in MB.
inline double peakMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

using Orologio = std::chrono::steady_clock;

// Seconds since da.
inline double secondi(Orologio::time_point da)
{
    return std::chrono::duration<double>(Orologio::now() - da).count();
}

// System calls of the file layer since da (a fileCallCounts() taken before).
inline FileCallCounts chiamateDa(const FileCallCounts &da)
{
    const FileCallCounts &ora = fileCallCounts();
    FileCallCounts d;
    d.reads = ora.reads - da.reads;
    d.writes = ora.writes - da.writes;
    d.locks = ora.locks - da.locks;
    d.stats = ora.stats - da.stats;
    d.opens = ora.opens - da.opens;
    d.syncs = ora.syncs - da.syncs;
    return d;
}

inline void sommaChiamate(FileCallCounts &a, const FileCallCounts &b)
{
    a.reads += b.reads;
    a.writes += b.writes;
    a.locks += b.locks;
    a.stats += b.stats;
    a.opens += b.opens;
    a.syncs += b.syncs;
}

// The extra fields of a line: calls per operation of ours and of the floor,
// in all and by kind (reads/writes/locks/stats/opens/syncs).
inline std::string campiChiamate(const FileCallCounts &ours, const FileCallCounts &ref, double operazioni)
{
    const double n = operazioni > 0 ? operazioni : 1;
    auto tipi = [n](const FileCallCounts &c) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "r%.1f/w%.1f/l%.1f/s%.1f/o%.1f/y%.1f", double(c.reads) / n, double(c.writes) / n,
                      double(c.locks) / n, double(c.stats) / n, double(c.opens) / n, double(c.syncs) / n);
        return std::string(buf);
    };
    char buf[160];
    std::snprintf(buf, sizeof buf, " calls_ours=%.1f calls_ref=%.1f calls_ratio=%.2f", double(ours.total()) / n,
                  double(ref.total()) / n, ref.total() ? double(ours.total()) / double(ref.total()) : 0.0);
    return buf + (" kinds_ours=" + tipi(ours) + " kinds_ref=" + tipi(ref));
}

} // namespace vorn::bench
