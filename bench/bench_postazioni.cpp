// Several workstations on one table: N processes append and update locked
// records of a table with three orders for S seconds.
//
//   bench_postazioni [processes] [seconds] [records] [chiave|campo|tre]   (default 8 30 10000 chiave)
//
// Every update adds 1 to CONTA of a random record it holds locked; every
// append adds a record with its own code. With "chiave" CONTA is in the third
// key, so every update moves an index entry; with "campo" the third key is
// GRUPPO+NOTE and an update changes no key; with "tre" CONTA is in all three
// keys, so every update moves an entry of each order. At the end
// the table is checked: the sum of CONTA against the updates the workers
// committed (lost or duplicated updates), every appended code found once
// through the first order, every order holding one entry per record. One line:
//   postazioni_<N>x<S>s[_campo|_tre]: ours=<s> ref=- ratio=- peak_mb=<MB> updates=<n> updates_per_s=<n>
//       appends=<n> busy=<n> lost=<n> duplicated=<n> calls_ours=<per op> calls_ref=- ours_rwl=<r/w/l>
//       append_calls=<per append> append_rwl=<r/w/l> update_calls=<per update> update_rwl=<r/w/l>
// (calls per operation over every worker: appends and updates together, then
// each committed append and update alone; a busy update's calls only in the first),
// then lock_hold_us=<mean time an index's exclusive lock is held, from the
// lock call that takes it to its unlock> and lock_holds=<holds per update>.

#include "chiamate.h"
#include "misure.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using vorn::Table;

namespace {

constexpr int kMaxWorkers = 64;

// Figures of one worker, in memory shared with the parent.
struct WorkerFigures
{
    uint64_t updates = 0, appends = 0, busy = 0;
    uint64_t holdNs = 0, holds = 0; // exclusive index locks
    vorn::FileCallCounts calls{};
    vorn::FileCallCounts appendCalls{}, updateCalls{}; // of the committed ones
    double peakMb = 0;
    int failed = 0;
    char error[200] = {};
};

struct Shared
{
    std::atomic<int> ready{0};
    std::atomic<int> go{0};
    WorkerFigures w[kMaxWorkers];
};

const char *kKeys[3] = {"CODICE", "GRUPPO+CODICE", "STR(CONTA,10)+GRUPPO"};

std::vector<vorn::DbfFieldDef> fields()
{
    return {{"CODICE", 'C', 12, 0}, {"GRUPPO", 'C', 4, 0},   {"CONTA", 'N', 10, 0},
            {"QTA", 'N', 12, 3},    {"DESCRIZ", 'C', 40, 0}, {"NOTE", 'C', 30, 0}};
}

uint64_t mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

Table::OpenOptions mode(bool exclusive)
{
    Table::OpenOptions o;
    o.exclusive = exclusive;
    return o;
}

void create(const fs::path &dbf, const std::vector<fs::path> &ntx, uint32_t records)
{
    vorn::DbfFile::create(dbf, fields());
    Table t;
    t.Open(dbf, {}, mode(true));
    char code[16], group[8];
    for (uint32_t r = 1; r <= records; ++r) {
        std::snprintf(code, sizeof code, "B%08u", r);
        std::snprintf(group, sizeof group, "G%02u", unsigned(mix(r) % 50));
        t.AppendBlank();
        t.ReplaceString("CODICE", QString::fromLatin1(code));
        t.ReplaceString("GRUPPO", QString::fromLatin1(group));
        t.ReplaceLong("CONTA", 0);
        t.ReplaceDouble("QTA", double(r % 1000));
        t.ReplaceString("DESCRIZ", QStringLiteral("Articolo di prova"));
    }
    t.Commit();
    for (int i = 0; i < 3; ++i)
        t.Index(ntx[size_t(i)], QString::fromLatin1(kKeys[i]));
    t.Close();
}

// Exclusive holds of the index locks in this process, through the file
// layer's call hook: a lock call on an index (the last of its retries) up
// to the unlock that follows it.
struct Tenute
{
    static constexpr int kFds = 1024;
    bool index[kFds] = {};
    int64_t from[kFds] = {};
    uint64_t ns = 0, count = 0;
};
Tenute gTenute;

int64_t adessoNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void notaTenuta(const vorn::FileCall &c)
{
    if (c.fd < 0 || c.fd >= Tenute::kFds || !gTenute.index[c.fd])
        return;
    if (c.kind == vorn::FileCall::Lock) {
        gTenute.from[c.fd] = adessoNs();
    } else if (c.kind == vorn::FileCall::Unlock && gTenute.from[c.fd] != 0) {
        gTenute.ns += uint64_t(adessoNs() - gTenute.from[c.fd]);
        ++gTenute.count;
        gTenute.from[c.fd] = 0;
    } else if (c.kind == vorn::FileCall::SharedLock) {
        gTenute.from[c.fd] = 0;
    }
}

// Marks the descriptors of the open index files.
void segnaIndici()
{
    std::error_code ec;
    for (const auto &e : fs::directory_iterator("/proc/self/fd", ec)) {
        const int fd = std::atoi(e.path().filename().c_str());
        const fs::path target = fs::read_symlink(e.path(), ec);
        if (!ec && fd >= 0 && fd < Tenute::kFds && target.extension() == ".NTX")
            gTenute.index[fd] = true;
    }
}

void add(vorn::FileCallCounts &to, const vorn::FileCallCounts &c)
{
    to.reads += c.reads;
    to.writes += c.writes;
    to.locks += c.locks;
    to.stats += c.stats;
    to.opens += c.opens;
    to.syncs += c.syncs;
}

// One workstation: until the deadline, one append in eight operations, the
// others an update of a random record it can lock.
void work(int w, Shared &sh, const fs::path &dbf, const std::vector<fs::path> &ntx, double seconds)
{
    WorkerFigures &f = sh.w[w];
    try {
        Table t;
        t.Open(dbf, ntx, mode(false));
        segnaIndici();
        vorn::setFileCallHook(&notaTenuta);
        uint64_t rng = uint64_t(w) * 7919 + 1;
        char code[40];
        sh.ready.fetch_add(1);
        while (sh.go.load() == 0)
            std::this_thread::yield();
        const vorn::FileCallCounts from = vorn::fileCallCounts();
        const auto end = vorn::bench::Orologio::now() + std::chrono::duration<double>(seconds);
        for (uint64_t i = 0;; ++i) {
            if ((i & 15) == 0 && vorn::bench::Orologio::now() >= end)
                break;
            const uint64_t h = mix(rng++);
            const vorn::FileCallCounts before = vorn::fileCallCounts();
            if (h % 8 == 0) {
                std::snprintf(code, sizeof code, "W%02d%08llu", w, (unsigned long long)f.appends);
                t.AppendBlank();
                t.ReplaceString("CODICE", QString::fromLatin1(code));
                t.ReplaceString("GRUPPO", QStringLiteral("N%1").arg(w, 2, 10, QLatin1Char('0')));
                t.ReplaceLong("CONTA", 0);
                t.ReplaceDouble("QTA", 1);
                t.Unlock(0);
                ++f.appends;
                add(f.appendCalls, vorn::bench::chiamateDa(before));
                continue;
            }
            const uint32_t r = 1 + uint32_t((h >> 8) % t.RecCount());
            t.Go(r);
            if (!t.Rlock()) {
                ++f.busy;
                continue;
            }
            t.ReplaceLong("CONTA", t.GetLong("CONTA") + 1);
            t.ReplaceDouble("QTA", t.GetDouble("QTA") + 0.5);
            t.Unlock(r);
            ++f.updates;
            add(f.updateCalls, vorn::bench::chiamateDa(before));
        }
        f.calls = vorn::bench::chiamateDa(from);
        vorn::setFileCallHook(nullptr);
        f.holdNs = gTenute.ns;
        f.holds = gTenute.count;
        t.Close();
    } catch (const std::exception &e) {
        f.failed = 1;
        std::snprintf(f.error, sizeof f.error, "%s", e.what());
    }
    f.peakMb = vorn::bench::peakMb();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
        std::printf("uso: %s [processi] [secondi] [record] [chiave|campo|tre]\n", argv[0]);
        return 0;
    }
    const int workers = argc > 1 ? std::atoi(argv[1]) : 8;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30;
    const long records = argc > 3 ? std::atol(argv[3]) : 10000;
    const std::string what = argc > 4 ? argv[4] : "chiave";
    if (workers < 1 || workers > kMaxWorkers || seconds <= 0 || records < 10 ||
        (what != "chiave" && what != "campo" && what != "tre")) {
        std::fprintf(stderr,
                     "Argomenti non validi: da 1 a %d processi, secondi > 0, almeno 10 record, chiave, campo o tre\n",
                     kMaxWorkers);
        return 2;
    }
    if (what == "campo")
        kKeys[2] = "GRUPPO+NOTE";
    if (what == "tre") {
        kKeys[0] = "CODICE+STR(CONTA,10)";
        kKeys[1] = "GRUPPO+STR(CONTA,10)";
    }

    std::string tmpl = (fs::temp_directory_path() / "bench_postazioni.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "Impossibile creare la cartella di lavoro\n");
        return 2;
    }
    const fs::path dir = tmpl;
    const fs::path dbf = dir / "MAG.DBF";
    const std::vector<fs::path> ntx = {dir / "MAG1.NTX", dir / "MAG2.NTX", dir / "MAG3.NTX"};
    create(dbf, ntx, uint32_t(records));

    void *mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        std::fprintf(stderr, "mmap non riuscito\n");
        return 2;
    }
    Shared &sh = *new (mem) Shared;
    std::fflush(stdout);
    std::vector<pid_t> kids;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            work(w, sh, dbf, ntx, seconds);
            _exit(0);
        }
        if (pid < 0) {
            std::fprintf(stderr, "fork non riuscita\n");
            return 2;
        }
        kids.push_back(pid);
    }
    while (sh.ready.load() < workers)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t0 = vorn::bench::Orologio::now();
    sh.go.store(1);
    int failures = 0;
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    const double elapsed = vorn::bench::secondi(t0);

    uint64_t updates = 0, appends = 0, busy = 0, holdNs = 0, holds = 0;
    vorn::FileCallCounts calls, appendCalls, updateCalls;
    double peak = 0;
    for (int w = 0; w < workers; ++w) {
        const WorkerFigures &f = sh.w[w];
        updates += f.updates;
        appends += f.appends;
        busy += f.busy;
        holdNs += f.holdNs;
        holds += f.holds;
        add(calls, f.calls);
        add(appendCalls, f.appendCalls);
        add(updateCalls, f.updateCalls);
        peak = std::max(peak, f.peakMb);
        if (f.failed) {
            ++failures;
            std::fprintf(stderr, "processo %d: %s\n", w, f.error);
        }
    }

    // What the table holds: updates against CONTA, appends against codes,
    // orders against records.
    int64_t lost = 0, duplicated = 0;
    {
        Table t;
        t.Open(dbf, ntx, mode(true));
        const uint32_t count = t.RecCount();
        int64_t sum = 0;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            sum += t.GetLong("CONTA");
        const int64_t diff = sum - int64_t(updates);
        (diff < 0 ? lost : duplicated) += diff < 0 ? -diff : diff;
        const int64_t extra = int64_t(count) - records - int64_t(appends);
        (extra < 0 ? lost : duplicated) += extra < 0 ? -extra : extra;
        t.SetOrder(1);
        char code[40];
        for (int w = 0; w < workers; ++w)
            for (uint64_t a = 0; a < sh.w[w].appends; ++a) {
                std::snprintf(code, sizeof code, "W%02d%08llu", w, (unsigned long long)a);
                // The first order's key starts with the code.
                const std::string key = std::string(code) + std::string(12 - std::strlen(code), ' ');
                int found = 0;
                for (bool ok = t.SeekBytes(key); ok && !t.Eof() && t.CurrentKey().rfind(key, 0) == 0; t.Skip(1))
                    ++found;
                if (found == 0)
                    ++lost;
                else
                    duplicated += found - 1;
            }
        for (int order = 1; order <= 3; ++order) {
            t.SetOrder(order);
            int64_t entries = 0;
            for (t.GoTop(); !t.Eof(); t.Skip(1))
                ++entries;
            const int64_t d = entries - int64_t(count);
            (d < 0 ? lost : duplicated) += d < 0 ? -d : d;
        }
        t.Close();
    }

    const double ops = double(updates + appends);
    const vorn::bench::PerOp co(calls, ops), ca(appendCalls, double(appends)), cu(updateCalls, double(updates));
    char name[64];
    std::snprintf(name, sizeof name, "postazioni_%dx%gs%s", workers, seconds,
                  what == "chiave" ? "" : ("_" + what).c_str());
    std::printf("%s: ours=%.3f ref=- ratio=- peak_mb=%.1f updates=%llu updates_per_s=%.0f appends=%llu busy=%llu "
                "lost=%lld duplicated=%lld%s append_calls=%s append_rwl=%s update_calls=%s update_rwl=%s "
                "lock_hold_us=%.2f lock_holds=%.2f\n",
                name, elapsed, peak, (unsigned long long)updates, double(updates) / elapsed,
                (unsigned long long)appends, (unsigned long long)busy, (long long)lost, (long long)duplicated,
                vorn::bench::callFields(co, vorn::bench::PerOp()).c_str(), ca.total, ca.kinds, cu.total, cu.kinds,
                holds ? double(holdNs) / double(holds) / 1000.0 : 0.0, updates ? double(holds) / double(updates) : 0.0);
    std::fflush(stdout);
    munmap(mem, sizeof(Shared));
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (failures || lost || duplicated) {
        std::fprintf(stderr, "bench_postazioni: %d processi falliti, %lld persi, %lld doppi\n", failures,
                     (long long)lost, (long long)duplicated);
        return 1;
    }
    return 0;
}
