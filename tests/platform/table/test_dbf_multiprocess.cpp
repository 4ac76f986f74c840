// Several processes on one table, as several workstations on a shared folder.

#include "dbf_fixture.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;
using Kind = TableError::Kind;

namespace {

// Runs f in a child process; its return value is the exit code (99 on an
// exception). The child opens its own files: locks of inherited opens are
// the parent's. With a start descriptor, the child waits for one byte on it
// (see release); no byte within a minute ends the child with 98.
// The start byte is counted, not an end of file: a process forked meanwhile
// by another thread of the test program may still hold the write end.
template <typename F> pid_t spawn(F &&f, int startFd = -1)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (startFd >= 0) {
            pollfd pfd{startFd, POLLIN, 0};
            int ready;
            while ((ready = ::poll(&pfd, 1, 60000)) < 0 && errno == EINTR) {
            }
            char c;
            if (ready <= 0 || ::read(startFd, &c, 1) != 1)
                ::_exit(98);
        }
        int rc = 99;
        try {
            rc = f();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child %d: %s\n", int(::getpid()), e.what());
        } catch (...) {
        }
        ::_exit(rc);
    }
    return pid;
}

// Pipe whose descriptors do not survive an exec.
struct StartPipe
{
    int fd[2] = {-1, -1};
    StartPipe()
    {
        if (::pipe2(fd, O_CLOEXEC) != 0)
            std::abort();
    }
    ~StartPipe()
    {
        for (int f : fd)
            if (f >= 0)
                ::close(f);
    }
    // Lets n waiting children go at once.
    void release(int n)
    {
        const std::string go(static_cast<size_t>(n), 'g');
        EXPECT_EQ(::write(fd[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    }
};

// Exit code of the child; 128 + signal when it was killed. A child still
// running after two minutes is killed and reported as 255; -1 = no child.
int waitFor(pid_t pid)
{
    if (pid <= 0)
        return -1;
    int status = 0;
    for (int waited = 0;; waited += 5) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            break;
        if (r < 0 && errno != EINTR)
            return -1;
        if (waited >= 120000) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return 255;
        }
        ::usleep(5000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

template <typename F> int inChild(F &&f)
{
    return waitFor(spawn(std::forward<F>(f)));
}

int openKind(const std::filesystem::path &path, bool exclusive)
{
    try {
        DbfFile t;
        t.open(path, {exclusive, false, {}});
        return 0;
    } catch (const TableError &e) {
        return e.kind() == Kind::InUse ? 10 : 20;
    }
}

class DbfProcesses : public ::testing::Test
{
protected:
    TempFolder dir;
    std::filesystem::path path = dir / "MOVIMENTI.DBF";

    void SetUp() override { DbfFile::create(path, {{"CHI", 'N', 3, 0}, {"NUMERO", 'N', 6, 0}, {"NOTE", 'M', 10, 0}}); }
};

} // namespace

TEST_F(DbfProcesses, SharedAndExclusiveExcludeEachOther)
{
    {
        DbfFile t;
        t.open(path, shared());
        EXPECT_EQ(inChild([&] { return openKind(path, true); }), 10);
        EXPECT_EQ(inChild([&] { return openKind(path, false); }), 0);
    }
    {
        DbfFile t;
        t.open(path, exclusive());
        EXPECT_EQ(inChild([&] { return openKind(path, false); }), 10);
        EXPECT_EQ(inChild([&] { return openKind(path, true); }), 10);
    }
    EXPECT_EQ(inChild([&] { return openKind(path, true); }), 0);
}

TEST_F(DbfProcesses, RecordAndFileLocksAcrossProcesses)
{
    DbfFile t;
    t.open(path, shared());
    ASSERT_TRUE(t.lockRecord(3));

    // Each check is a bit of the child's exit code: 0 means all as expected.
    auto probe = [&](bool lock3, bool lock4, bool fileByOther, bool appendOk) {
        return inChild([&] {
            DbfFile c;
            c.open(path, shared());
            int bad = 0;
            if (c.recordLockedByOther(3) == lock3)
                bad |= 1;
            if (c.lockRecord(3) != lock3)
                bad |= 2;
            if (c.lockRecord(4) != lock4)
                bad |= 4;
            if (c.fileLockedByOther() != fileByOther)
                bad |= 8;
            bool appended = true;
            try {
                c.appendRecord(std::vector<char>(c.recordLength(), ' ').data());
            } catch (const TableError &e) {
                appended = false;
                if (e.kind() != Kind::Locked)
                    bad |= 16;
            }
            if (appended != appendOk)
                bad |= 32;
            return bad;
        });
    };
    EXPECT_EQ(probe(false, true, false, true), 0);
    ASSERT_TRUE(t.lockFile());
    EXPECT_EQ(probe(false, false, true, false), 0);
    t.unlockRecord(3); // the file lock must survive
    EXPECT_EQ(probe(false, false, true, false), 0);
    ASSERT_TRUE(t.lockRecord(4));
    t.unlockFile(); // record 4 must survive
    EXPECT_EQ(probe(true, false, false, true), 0);
    t.unlockAll();
    EXPECT_EQ(probe(true, true, false, true), 0);
    EXPECT_EQ(t.recordCount(true), 3u);
}

TEST_F(DbfProcesses, ConcurrentAppendsLoseNothingAndNeverShareANumber)
{
    constexpr int kProcs = 4;
    constexpr int kEach = 120;
    StartPipe start;
    std::vector<pid_t> kids;
    for (int p = 1; p <= kProcs; ++p) {
        kids.push_back(spawn(
            [&, p] {
                DbfFile t;
                t.open(path, shared());
                const DbfField &chi = t.fields()[0], &num = t.fields()[1], &note = t.fields()[2];
                std::vector<char> rec(t.recordLength(), ' ');
                for (int i = 1; i <= kEach; ++i) {
                    putNumber(rec.data(), chi, p);
                    putNumber(rec.data(), num, i);
                    putMemoBlock(rec.data(), note,
                                 t.writeMemo(0, std::string(i % 3 ? 20 : 700, char('a' + p)) + std::to_string(i)));
                    t.appendRecord(rec.data());
                }
                return 0;
            },
            start.fd[0]));
    }
    start.release(kProcs);
    for (pid_t k : kids)
        EXPECT_EQ(waitFor(k), 0);

    DbfFile t;
    t.open(path, shared());
    ASSERT_EQ(t.recordCount(), uint32_t(kProcs * kEach));
    std::set<std::pair<int, int>> seen;
    std::set<uint32_t> blocks;
    std::vector<char> rec(t.recordLength());
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        ASSERT_TRUE(t.readRecord(r, rec.data()));
        const int p = static_cast<int>(fieldNumber(rec.data(), t.fields()[0]));
        const int i = static_cast<int>(fieldNumber(rec.data(), t.fields()[1]));
        EXPECT_TRUE(seen.insert({p, i}).second) << p << "/" << i;
        const uint32_t block = fieldMemoBlock(rec.data(), t.fields()[2]);
        EXPECT_TRUE(blocks.insert(block).second) << "memo block " << block << " shared";
        EXPECT_EQ(t.readMemo(block), std::string(i % 3 ? 20 : 700, char('a' + p)) + std::to_string(i));
    }
    EXPECT_EQ(seen.size(), size_t(kProcs * kEach));
    EXPECT_EQ(readBytes(path).back(), '\x1A');
}

TEST_F(DbfProcesses, AProcessKilledWhileAppendingLeavesATableThatOpens)
{
    const pid_t kid = spawn([&] {
        DbfFile t;
        t.open(path, shared());
        std::vector<char> rec(t.recordLength(), ' ');
        for (int i = 1;; ++i) {
            putNumber(rec.data(), t.fields()[1], i % 1000000);
            t.appendRecord(rec.data());
        }
        return 0;
    });
    {
        DbfFile watch;
        watch.open(path, shared());
        // Bounded: an appender that died or stalls fails below, never hangs.
        int status = 0;
        for (int waited = 0; watch.recordCount(true) < 200 && waited < 120000; ++waited) {
            if (::waitpid(kid, &status, WNOHANG) != 0)
                break; // reaped: waitFor below reports it
            ::usleep(1000);
        }
    }
    ::kill(kid, SIGKILL);
    EXPECT_EQ(waitFor(kid), 128 + SIGKILL);

    DbfFile t;
    ASSERT_NO_THROW(t.open(path, exclusive())); // no lock left behind
    const uint32_t n = t.recordCount();
    ASSERT_GE(n, 200u);
    std::vector<char> rec(t.recordLength());
    for (uint32_t r = 1; r <= n; ++r) {
        ASSERT_TRUE(t.readRecord(r, rec.data()));
        EXPECT_EQ(fieldNumber(rec.data(), t.fields()[1]), double(r)) << r;
    }
    putNumber(rec.data(), t.fields()[1], 424242);
    EXPECT_EQ(t.appendRecord(rec.data()), n + 1);
}
