#include "platform/table/ntx.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"
#include "tests/platform/table/crash_files.h"
#include "tests/platform/table/ntx_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace vorn;
using namespace vorn::ntxtesting;

namespace {

std::string numKey(int n, int keyLen)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%05d", n);
    std::string k(buf);
    k.resize(size_t(keyLen), ' ');
    return k;
}

// Runs body in a child process; returns its exit status (0 = fine).
template <class F> pid_t spawn(F &&body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 0;
        try {
            rc = body();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            rc = 2;
        }
        ::_exit(rc);
    }
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool strictlyOrdered(const std::vector<NtxEntry> &v)
{
    EntryLess less;
    for (size_t i = 1; i < v.size(); ++i)
        if (!less(v[i - 1], v[i]))
            return false;
    return true;
}

} // namespace

TEST(NtxMultiProcess, WritersAndAReaderShareOneIndex)
{
    TempDir dir;
    const auto path = dir.path / "SHARED.NTX";
    const int keyLen = 40; // 18 items per page: splits start early
    std::vector<NtxEntry> none;
    NtxIndex::build(path, "CODICE", "", keyLen, 0, none);

    const int writers = 4, perWriter = 250;
    std::vector<pid_t> pids;
    for (int w = 0; w < writers; ++w) {
        pids.push_back(spawn([&, w] {
            std::mt19937 rng{unsigned(w)};
            std::vector<int> mine;
            for (int i = 0; i < perWriter; ++i)
                mine.push_back(i * writers + w);
            std::shuffle(mine.begin(), mine.end(), rng);
            NtxIndex ntx;
            ntx.open(path, false, false);
            for (int n : mine) {
                ntx.insert(numKey(n, keyLen), uint32_t(n + 1));
                if (n % 5 == 0) { // a removal and a key change now and then
                    ntx.remove(numKey(n, keyLen), uint32_t(n + 1));
                    ntx.beginWrite();
                    ntx.insert(numKey(n + 100000, keyLen), uint32_t(n + 1));
                    ntx.update(numKey(n + 100000, keyLen), numKey(n, keyLen), uint32_t(n + 1));
                    ntx.endWrite();
                }
            }
            return 0;
        }));
    }
    const auto doneFlag = dir.path / "done";
    const pid_t reader = spawn([&] {
        NtxIndex ntx;
        ntx.open(path, false, true);
        size_t lastSize = 0;
        // Every walk sees a consistent, ordered index; it only grows.
        for (int round = 0; round < 100000; ++round) {
            const bool finished = std::filesystem::exists(doneFlag);
            const auto all = walkForward(ntx);
            if (!strictlyOrdered(all))
                return 3;
            if (all.size() + size_t(writers) < lastSize) // at most one entry per writer is in flight
                return 4;
            lastSize = std::max(lastSize, all.size());
            NtxEntry e;
            if (ntx.seekFirst(numKey(round % 1000, keyLen), e) &&
                collateCompare(e.key, numKey(round % 1000, keyLen)) < 0)
                return 5;
            if (finished)
                return all.size() == size_t(writers * perWriter) ? 0 : 6;
        }
        return 7;
    });
    for (pid_t pid : pids)
        EXPECT_EQ(waitFor(pid), 0);
    writeBytes(doneFlag, "");
    EXPECT_EQ(waitFor(reader), 0);

    NtxIndex ntx;
    ntx.open(path, false, true);
    const auto all = walkForward(ntx);
    ASSERT_EQ(all.size(), size_t(writers * perWriter));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, numKey(int(i), keyLen));
        EXPECT_EQ(all[i].recno, uint32_t(i + 1));
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(ntx.verify(errors)) << (errors.empty() ? "" : errors.front());
}

// A process dies at each one of the writes of a run of changes: the index it
// leaves is either right (every finished change, the one in progress done or
// not) or reported by verify.
TEST(NtxMultiProcess, CrashAtAnyWriteLeavesAnIndexRightOrDetected)
{
    TempDir dir;
    const auto path = dir.path / "CRASH.NTX";
    const int keyLen = 120; // 6 items per page: splits and merges all the time
    std::mt19937 rng(11);
    Model start;
    std::vector<NtxEntry> entries;
    for (int i = 0; i < 12; ++i) {
        const NtxEntry e{numKey(int(rng() % 500), keyLen), uint32_t(i + 1)};
        start.insert(e);
        entries.push_back(e);
    }
    NtxIndex::build(path, "K", "", keyLen, 0, entries);
    const std::string baseline = readBytes(path);

    struct Op
    {
        bool insert;
        NtxEntry e;
    };
    std::vector<Op> ops;
    std::vector<Model> states{start};
    Model m = start;
    // The tree grows by two levels, shrinks back, then changes at random.
    for (int i = 0; i < 110; ++i) {
        const bool ins = i < 45 || (i >= 90 && rng() % 2) || m.size() < 4;
        Op op{ins, ins ? NtxEntry{numKey(int(rng() % 500), keyLen), uint32_t(100 + i)} : m.at(rng() % m.size())};
        if (ins)
            m.insert(op.e);
        else
            m.erase(op.e);
        ops.push_back(op);
        states.push_back(m);
    }

    int right = 0, detected = 0;
    for (long k = 0;; ++k) {
        ASSERT_LT(k, 5000);
        writeBytes(path, baseline);
        // The "dying" process: what it writes after the k-th write never reaches the disk.
        size_t done = 0;
        {
            NtxIndex ntx;
            ntx.open(path, false, false);
            crashsim::dropWritesAfter(k);
            try {
                for (const Op &op : ops) {
                    if (op.insert)
                        ntx.insert(op.e.key, op.e.recno);
                    else
                        ntx.remove(op.e.key, op.e.recno);
                    if (crashsim::writeCount() > k)
                        break;
                    ++done;
                }
            } catch (const TableError &) {
            }
        }
        crashsim::dropWritesAfter(-1);
        NtxIndex ntx;
        ntx.open(path, false, true);
        std::vector<std::string> errors;
        if (!ntx.verify(errors)) {
            ++detected;
        } else {
            const auto got = walkForward(ntx);
            const auto same = [&](const Model &want) {
                const auto w = want.entries();
                return got.size() == w.size() && std::equal(got.begin(), got.end(), w.begin(), [](auto &a, auto &b) {
                           return a.key == b.key && a.recno == b.recno;
                       });
            };
            EXPECT_TRUE(same(states[done]) || (done < ops.size() && same(states[done + 1])))
                << "stopped after write " << k << ", " << done << " changes done";
            ++right;
        }
        if (done == ops.size())
            break;
    }
    EXPECT_GT(right, detected);
}

TEST(NtxMultiProcess, LockHeldElsewhereGivesLocked)
{
    TempDir dir;
    const auto path = dir.path / "LOCK.NTX";
    std::vector<NtxEntry> entries = {{"A", 1}, {"B", 2}};
    NtxIndex::build(path, "K", "", 1, 0, entries);
    NtxIndex ntx;
    ntx.open(path, false, false);
    ntxtest::setLockWait(20);

    // Another open file description holds the index lock (another workstation).
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    auto hold = [&](short type) {
        struct flock fl
        {
        };
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = 1000000000;
        fl.l_len = 1;
        return ::fcntl(other, F_OFD_SETLK, &fl) == 0;
    };
    auto kindOf = [](auto &&f) {
        try {
            f();
        } catch (const TableError &e) {
            EXPECT_NE(std::string(e.what()).find("LOCK.NTX"), std::string::npos);
            return int(e.kind());
        }
        return -1;
    };
    NtxEntry e;
    ASSERT_TRUE(hold(F_WRLCK)); // a writer: nobody reads or writes
    EXPECT_EQ(kindOf([&] { ntx.first(e); }), int(TableError::Kind::Locked));
    EXPECT_EQ(kindOf([&] { ntx.insert("C", 3); }), int(TableError::Kind::Locked));
    ASSERT_TRUE(hold(F_RDLCK)); // a reader: reads go on, writes wait
    EXPECT_TRUE(ntx.first(e));
    EXPECT_EQ(kindOf([&] { ntx.insert("C", 3); }), int(TableError::Kind::Locked));
    ASSERT_TRUE(hold(F_UNLCK));
    ntx.insert("C", 3);
    EXPECT_EQ(ntx.count(), 3u);
    ::close(other);
    ntxtest::setLockWait(3000);
}

TEST(NtxMultiProcess, AWarmReaderSeesEveryChangeOfAnotherHandle)
{
    // The reader answers from its cache while the header is unchanged; each
    // change made through another open file (leaf only, splits, merges, a
    // new root) must show at the reader's next call.
    TempDir dir;
    const auto path = dir.path / "W.NTX";
    const int keyLen = 120; // 6 items per page: splits and merges come quickly
    std::vector<NtxEntry> none;
    NtxIndex::build(path, "K", "", keyLen, 0, none);
    NtxIndex reader, writer;
    reader.open(path, false, true);
    writer.open(path, false, false);
    Model model;
    std::mt19937 rng(11);
    NtxEntry e;
    for (int step = 0; step < 400; ++step) {
        const int n = int(rng() % 60);
        const NtxEntry x{numKey(n, keyLen), uint32_t(1 + n)};
        const bool had = model.contains(x);
        if (had && rng() % 3 != 0) {
            ASSERT_TRUE(writer.remove(x.key, x.recno));
            model.erase(x);
        } else if (!had) {
            writer.insert(x.key, x.recno);
            model.insert(x);
        }
        ASSERT_EQ(reader.contains(x.key, x.recno), model.contains(x)) << "step " << step;
        const NtxEntry *f = model.seekFirst(x.key);
        ASSERT_EQ(reader.seekFirst(x.key, e), f != nullptr) << "step " << step;
        if (f) {
            ASSERT_EQ(e.recno, f->recno) << "step " << step;
        }
        if (step % 50 == 49) {
            std::vector<uint32_t> got, want;
            for (const NtxEntry &w : walkForward(reader))
                got.push_back(w.recno);
            for (const NtxEntry &w : model.entries())
                want.push_back(w.recno);
            ASSERT_EQ(got, want) << "step " << step;
        }
    }
}

namespace {

// An index of 600 entries (keys 0..599, 6 to a page) built, a reader that
// has walked it (every page cached) and a writer on their own opens.
struct WarmPair
{
    TempDir dir;
    std::filesystem::path path = dir.path / "C.NTX";
    static constexpr int kKeyLen = 120;
    NtxIndex reader, writer;
    WarmPair()
    {
        std::vector<NtxEntry> all;
        for (int n = 0; n < 600; n += 2)
            all.push_back({numKey(n, kKeyLen), uint32_t(1 + n)});
        NtxIndex::build(path, "K", "", kKeyLen, 0, all);
        reader.open(path, false, true);
        writer.open(path, false, false);
        EXPECT_EQ(walkForward(reader).size(), 300u);
    }
    // Reads the reader makes for a seek of key n, and whether it found recno n + 1.
    uint64_t seekReads(int n, bool &found)
    {
        const uint64_t before = fileCallCounts().reads;
        NtxEntry e;
        found = reader.seekFirst(numKey(n, kKeyLen), e) && e.recno == uint32_t(1 + n);
        return fileCallCounts().reads - before;
    }
};

} // namespace

TEST(NtxMultiProcess, AWarmReaderDropsOnlyThePagesAnotherHandleWrote)
{
    WarmPair w;
    w.writer.insert(numKey(301, WarmPair::kKeyLen), 302); // one leaf in the middle
    bool found = false;
    // Far from the change: the header alone, the pages from the cache.
    EXPECT_LE(w.seekReads(10, found), 2u);
    EXPECT_TRUE(found);
    EXPECT_LE(w.seekReads(590, found), 2u);
    EXPECT_TRUE(found);
    // The changed leaf comes from disk with the new entry.
    w.seekReads(301, found);
    EXPECT_TRUE(found);
}

TEST(NtxMultiProcess, AWarmReaderDropsEverythingAfterAWriteThatKeptNoPageLog)
{
    // A writer that does not keep the page log (an older program) writes
    // its own stale copy of those header bytes back with the new header.
    WarmPair w;
    const auto header = [&] {
        std::string h(1024, '\0');
        std::FILE *f = std::fopen(w.path.c_str(), "rb");
        EXPECT_TRUE(f && std::fread(h.data(), 1, h.size(), f) == h.size());
        if (f)
            std::fclose(f);
        return h;
    };
    const std::string before = header();
    w.writer.insert(numKey(301, WarmPair::kKeyLen), 302);
    std::string after = header();
    after.replace(832, 1020 - 832, before.substr(832, 1020 - 832));
    std::FILE *f = std::fopen(w.path.c_str(), "r+b");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fwrite(after.data(), 1, after.size(), f), after.size());
    std::fclose(f);
    bool found = false;
    w.seekReads(301, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(walkForward(w.reader).size(), 301u);
}
