// NTX index operations against an in-memory ordered set of the same entries.
// Usage: bench_ntx [entries]   (default 200000)
// Lines add the file layer's system calls per operation (the in-memory set
// makes none): calls_ours=<per op> calls_ref=0 ours_rwl=<r/w/l per op>.

#include "chiamate.h"
#include "misure.h"
#include "platform/table/collation.h"
#include "platform/table/ntx.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

using vorn::bench::peakMb;

using namespace vorn;

namespace {

struct Less
{
    // Orders by collated key first and by record number on a tie, so two entries with the same key
    // still have a definite order. Equal keys with recno 3 and 8 sort as 3, then 8.
    bool operator()(const NtxEntry &a, const NtxEntry &b) const
    {
        if (int c = collateCompare(a.key, b.key))
            return c < 0;
        return a.recno < b.recno;
    }
};

double seconds(std::chrono::steady_clock::time_point since)
{
    // The clock is steady, so a change of the system time during a run does not distort the
    // figure.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// calls: the file layer's calls made by the ops operations of ours.
void line(const char *name, double ours, double ref, const FileCallCounts &calls, double ops)
{
    // The reference side gets a zeroed count, because the in-memory set makes no file calls. Both
    // sides are divided by the same ops.
    const bench::PerOp o(calls, ops), r(FileCallCounts{}, ops);
    const std::string c = bench::callFields(o, r);
    // A reference time of zero would make the ratio a division by zero, so dashes are printed in
    // its place.
    if (ref > 0)
        std::printf("%s: ours=%.4f ref=%.4f ratio=%.2f peak_mb=%.1f%s\n", name, ours, ref, ours / ref, peakMb(),
                    c.c_str());
    else
        std::printf("%s: ours=%.4f ref=- ratio=- peak_mb=%.1f%s\n", name, ours, peakMb(), c.c_str());
}

std::string makeKey(std::mt19937 &rng)
{
    // Article-code-like keys: a few letters, digits, blanks to 20 bytes.
    std::string k(20, ' ');
    // Positions 0 to 2 take letters, 3 to 8 digits, and 9 to 19 keep the blanks, so the length
    // stays at the 20 bytes passed to NtxIndex::build as key length.
    for (int i = 0; i < 3; ++i)
        k[size_t(i)] = char('A' + rng() % 26);
    for (int i = 3; i < 9; ++i)
        k[size_t(i)] = char('0' + rng() % 10);
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    const size_t n = argc > 1 ? size_t(std::atol(argv[1])) : 200000;
    // The process id in the name keeps two runs at the same time out of each other's index file.
    const auto dir = std::filesystem::temp_directory_path() / ("vorn-bench-ntx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "BENCH.NTX";
    // The fixed seed gives the same keys and probes on each run with the same entry count, so
    // results can be compared.
    std::mt19937 rng(1);
    std::vector<NtxEntry> entries(n);
    // Record numbers start at 1: entry 0 gets recno 1.
    for (size_t i = 0; i < n; ++i)
        entries[i] = {makeKey(rng), uint32_t(i + 1)};
    std::vector<NtxEntry> probes;
    for (size_t i = 0; i < 20000; ++i)
        probes.push_back(entries[rng() % n]);

    // Bulk build against sorting the same entries.
    auto copy = entries;
    FileCallCounts calls0 = fileCallCounts();
    auto t = std::chrono::steady_clock::now();
    NtxIndex::build(path, "CODICE", "", 20, 0, copy);
    const double build = seconds(t);
    const FileCallCounts buildCalls = bench::chiamateDa(calls0);
    // The copy is refilled so that the sort starts from the generated order, whatever the build
    // left in it.
    copy = entries;
    t = std::chrono::steady_clock::now();
    std::sort(copy.begin(), copy.end(), Less());
    line("ntx_build", build, seconds(t), buildCalls, double(n));

    // Incremental inserts of the same entries, exclusive (write-back) and shared (locked, written through).
    const size_t inserts = std::min<size_t>(n, 50000);
    std::multiset<NtxEntry, Less> ref;
    t = std::chrono::steady_clock::now();
    for (size_t i = 0; i < inserts; ++i)
        ref.insert(entries[i]);
    const double refInsert = seconds(t);
    for (bool exclusive : {true, false}) {
        std::vector<NtxEntry> none;
        // Building from no entries resets the file, so the shared pass does not start with the
        // keys of the exclusive one.
        NtxIndex::build(path, "CODICE", "", 20, 0, none);
        NtxIndex ntx;
        ntx.open(path, exclusive, false);
        calls0 = fileCallCounts();
        t = std::chrono::steady_clock::now();
        for (size_t i = 0; i < inserts; ++i)
            ntx.insert(entries[i].key, entries[i].recno);
        // The close belongs to the measured time and calls, since a write-back index may still
        // have pages to write at that point.
        ntx.close();
        const double s = seconds(t);
        line(exclusive ? "ntx_insert_exclusive" : "ntx_insert_shared", s, refInsert, bench::chiamateDa(calls0),
             double(inserts));
    }

    // Seeks and a full walk on the built index.
    copy = entries;
    // The insert passes left an index of the first inserts entries, so the file is rebuilt with
    // the full set before seeks and walks.
    NtxIndex::build(path, "CODICE", "", 20, 0, copy);
    std::multiset<NtxEntry, Less> full(entries.begin(), entries.end());
    t = std::chrono::steady_clock::now();
    size_t hits = 0;
    for (const NtxEntry &p : probes)
        hits += full.lower_bound(p) != full.end();
    const double refSeek = seconds(t);
    for (bool exclusive : {true, false}) {
        NtxIndex ntx;
        ntx.open(path, exclusive, true);
        NtxEntry e;
        calls0 = fileCallCounts();
        t = std::chrono::steady_clock::now();
        // The index is searched by key alone, while the set search above compares key and record
        // number.
        for (const NtxEntry &p : probes)
            hits += ntx.seekFirst(p.key, e);
        const double s = seconds(t);
        line(exclusive ? "ntx_seek_exclusive" : "ntx_seek_shared", s, refSeek, bench::chiamateDa(calls0),
             double(probes.size()));
    }
    t = std::chrono::steady_clock::now();
    size_t walked = 0;
    for (auto it = full.begin(); it != full.end(); ++it)
        ++walked;
    const double refWalk = seconds(t);
    for (bool exclusive : {true, false}) {
        NtxIndex ntx;
        ntx.open(path, exclusive, true);
        NtxEntry e, cur;
        calls0 = fileCallCounts();
        t = std::chrono::steady_clock::now();
        // walked already holds the counts of the earlier walks, so the difference gives this
        // pass's own operations: with 200000 entries the first pass starts from 200000 and ends at
        // 400000.
        const size_t before = walked;
        // next looks for the entry after cur and puts it in e, which then becomes cur. The loop
        // ends when next returns false, before that last copy is used.
        for (bool ok = ntx.first(cur); ok; ok = ntx.next(cur, e), cur = e)
            ++walked;
        const double s = seconds(t);
        line(exclusive ? "ntx_walk_exclusive" : "ntx_walk_shared", s, refWalk, bench::chiamateDa(calls0),
             double(walked - before));
    }
    std::filesystem::remove_all(dir);
    // Using both totals in the exit status also keeps the results of the timed loops in use, so
    // they cannot be dropped as dead code.
    return hits > 0 && walked > 0 ? 0 : 1;
}
