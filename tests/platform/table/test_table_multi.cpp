// Table: several processes (fork) on one folder — concurrent appends with
// index maintenance, lock contention, visibility of other processes' commits,
// and a writer killed in the middle of its appends.

#include "platform/table/dbf.h"
#include "platform/table/osfile.h"
#include "table_test_util.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::tabletest;

namespace {

// One-byte messages between parent and child.
struct Channel
{
    int toChild[2] = {-1, -1};
    int toParent[2] = {-1, -1};
    Channel()
    {
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            std::abort();
    }
    ~Channel()
    {
        for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
            if (fd >= 0)
                ::close(fd);
    }
    static void send(int fd, char c)
    {
        if (::write(fd, &c, 1) != 1)
            std::abort();
    }
    static char receive(int fd)
    {
        char c = 0;
        return ::read(fd, &c, 1) == 1 ? c : '\0';
    }
    void tellChild(char c) { send(toChild[1], c); }
    char fromChild() { return receive(toParent[0]); }
    void tellParent(char c) { send(toParent[1], c); }
    char fromParent() { return receive(toChild[0]); }
};

// Runs body in a child process; its exit code is 0 when body returned true.
template <typename Body> pid_t spawn(Body &&body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body() ? 0 : 1;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child %d: %s\n", static_cast<int>(::getpid()), e.what());
            code = 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    return pid;
}

int waitExit(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

QString codeOf(int writer, int i)
{
    return QStringLiteral("W%1%2").arg(writer).arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

TEST(TableMulti, ConcurrentAppendsKeepNumbersAndKeysRight)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    constexpr int kWriters = 4, kEach = 40;
    std::vector<pid_t> kids;
    std::vector<std::unique_ptr<Channel>> chans;
    for (int w = 0; w < kWriters; ++w) {
        chans.push_back(std::make_unique<Channel>());
        Channel &ch = *chans.back();
        kids.push_back(spawn([&, w] {
            Table t;
            t.Open(fx.dbf, fx.ntx, shared());
            t.SetOrder(1);
            ch.tellParent('o');
            if (ch.fromParent() != 'g') // every writer starts at once
                return false;
            for (int i = 0; i < kEach; ++i) {
                t.AppendBlank();
                t.Replace("CODICE", R_CHAR, codeOf(w, i));
                t.Replace("DESC", R_CHAR, QStringLiteral("scrittore %1").arg(w));
                t.Replace("QTA", R_DOUBLE, i);
                t.Commit();
                t.Unlock(0);
            }
            return true;
        }));
    }
    for (auto &ch : chans)
        ASSERT_EQ(ch->fromChild(), 'o');
    for (auto &ch : chans)
        ch->tellChild('g');
    for (pid_t k : kids)
        EXPECT_EQ(waitExit(k), 0);

    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    EXPECT_EQ(t.RecCount(), static_cast<uint32_t>(6 + kWriters * kEach));
    // Every record number holds exactly one code: no number was handed out twice.
    std::set<QString> codes;
    for (uint32_t n = 7; n <= t.RecCount(); ++n) {
        t.Go(n);
        codes.insert(t.GetTrimString("CODICE"));
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(kWriters * kEach));
    t.SetOrder(1);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i)
            EXPECT_TRUE(t.Seek(codeOf(w, i))) << codeOf(w, i).toStdString();
    const auto errors = verify(t);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST(TableMulti, LockContentionBetweenProcesses)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Channel ch;
    const pid_t kid = spawn([&] {
        Table t;
        t.Open(fx.dbf, fx.ntx, shared());
        if (!t.Rlock(2))
            return false;
        ch.tellParent('r');
        if (ch.fromParent() != 'f')
            return false;
        t.Unlock(0);
        if (!t.Flock())
            return false;
        ch.tellParent('f');
        return ch.fromParent() == 'q';
    });

    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    ASSERT_EQ(ch.fromChild(), 'r');
    EXPECT_FALSE(t.Rlock(2));
    EXPECT_TRUE(t.LockedByAnyone(2));
    EXPECT_FALSE(t.Locked(2));
    EXPECT_FALSE(t.Flock());
    EXPECT_TRUE(t.Rlock(3));
    t.Unlock(0);

    ch.tellChild('f');
    ASSERT_EQ(ch.fromChild(), 'f');
    EXPECT_FALSE(t.Rlock(3));
    EXPECT_TRUE(t.LockedByAnyone(4));
    try {
        t.AppendBlank();
        ADD_FAILURE() << "appended under another process's file lock";
    } catch (const TableError &e) {
        EXPECT_EQ(e.kind(), TableError::Kind::Locked);
    }
    // Writing needs no lock.
    t.Go(1);
    t.Replace("DESC", R_CHAR, "Scritto");
    t.Commit();

    ch.tellChild('q');
    EXPECT_EQ(waitExit(kid), 0);
    EXPECT_FALSE(t.LockedByAnyone(2));
    EXPECT_TRUE(t.Flock());
}

TEST(TableMulti, ReaderSeesAnotherProcessCommit)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek("B01"));
    ASSERT_EQ(t.GetTrimString("DESC"), QStringLiteral("Bulloni"));

    Channel ch;
    const pid_t kid = spawn([&] {
        Table w;
        w.Open(fx.dbf, fx.ntx, shared());
        w.Go(1);
        w.Replace("DESC", R_CHAR, "Viti");
        w.Commit();
        w.AppendBlank();
        w.Replace("CODICE", R_CHAR, "Z01");
        w.Commit();
        return true;
    });
    EXPECT_EQ(waitExit(kid), 0);

    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Bulloni")); // the buffer, until a re-read
    t.Refresh();
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Viti"));
    t.Skip(1);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 1u);
    // The other process's append is found through the index and in natural order.
    EXPECT_TRUE(t.Seek("Z01"));
    EXPECT_EQ(t.RecNo(), 7u);
    t.SetOrder(0);
    t.Go(6);
    t.Skip(1);
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 7u);
    EXPECT_EQ(t.RecCount(), 7u);
}

TEST(TableMulti, WriterKilledMidwayLeavesAUsableTable)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Channel ch;
    const pid_t kid = spawn([&] {
        Table t;
        t.Open(fx.dbf, fx.ntx, shared());
        for (int i = 0;; ++i) {
            t.AppendBlank();
            t.Replace("CODICE", R_CHAR, QStringLiteral("K%1").arg(i));
            t.Replace("DATA", R_DATESTR, "01.01.2025");
            t.Commit();
            if (i == 50)
                ch.tellParent('g'); // keeps appending until killed
        }
        return true;
    });
    ASSERT_EQ(ch.fromChild(), 'g');
    ::kill(kid, SIGKILL);
    EXPECT_EQ(waitExit(kid), 100 + SIGKILL);

    Table t;
    ASSERT_NO_THROW(t.Open(fx.dbf, {}, exclusive()));
    EXPECT_GE(t.RecCount(), 6u + 51u);
    t.Close();
    // The indexes open and are right, or their damage is reported: as a
    // Corrupt error on opening or by the verifier. A rebuild repairs them.
    std::vector<std::string> errors;
    try {
        t.Open(fx.dbf, fx.ntx, exclusive());
        if (!t.verifyIndexes(errors)) {
            EXPECT_FALSE(errors.empty());
            t.Reindex();
        }
    } catch (const TableError &e) {
        EXPECT_EQ(e.kind(), TableError::Kind::Corrupt) << e.what();
        t.Open(fx.dbf, {}, exclusive());
        t.Index(fx.ntx[0], "CODICE");
        t.Index(fx.ntx[1], "DTOS(DATA)+CODICE");
        t.Index(fx.ntx[2], "UPPER(DESC)");
    }
    EXPECT_TRUE(verify(t).empty());
    t.SetOrder(1);
    EXPECT_TRUE(t.Seek("K50"));
}

// A scan of one key through an order, while another process moves other
// records out of that key and back: a record it lands on may have been
// changed after its entry was read. The scan goes on past such a record
// and finds every record that keeps the key, each once.
TEST(TableMulti, AScanOfAKeyFindsEveryRecordThatKeepsItWhileOthersLeaveIt)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    constexpr uint32_t kFirst = 7, kRecords = 40;
    {
        Table t;
        t.Open(fx.dbf, fx.ntx, exclusive());
        for (uint32_t i = 0; i < kRecords; ++i) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')));
            t.ReplaceString("DESC", QStringLiteral("gruppo"));
            t.Commit();
        }
    }
    // Set by the parent when it has scanned enough.
    void *mem = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto *stop = new (mem) std::atomic<int>(0);
    Channel ch;
    // Records of odd number leave the key and come back, again and again.
    const pid_t kid = spawn([&] {
        Table t;
        t.Open(fx.dbf, fx.ntx, shared());
        for (int round = 0; stop->load() == 0; ++round) {
            for (uint32_t n = kFirst; n < kFirst + kRecords; n += 2) {
                t.Go(n);
                if (!t.Rlock())
                    return false;
                t.ReplaceString("DESC", round % 2 == 0 ? QStringLiteral("fuori") : QStringLiteral("gruppo"));
                t.Unlock(0);
            }
            if (round == 0)
                ch.tellParent('r');
        }
        return true;
    });
    ASSERT_EQ(ch.fromChild(), 'r');
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    t.SetOrder(3);
    const std::string key = "GRUPPO    ";
    int shortScans = 0;
    std::string firstMiss;
    for (int scan = 0; scan < 1500; ++scan) {
        std::vector<int> seen(kFirst + kRecords, 0);
        for (bool found = t.SeekBytes(key); found && !t.Eof() && t.CurrentKey() == key; t.Skip(1))
            ++seen[t.RecNo()];
        for (uint32_t n = kFirst; n < kFirst + kRecords; ++n) {
            EXPECT_LE(seen[n], 1) << "record " << n << " twice";
            if (n % 2 == 0 && seen[n] == 0) {
                if (shortScans++ == 0)
                    firstMiss = "scan " + std::to_string(scan) + ", record " + std::to_string(n);
                break;
            }
        }
    }
    stop->store(1);
    EXPECT_EQ(waitExit(kid), 0);
    ::munmap(mem, sizeof(std::atomic<int>));
    EXPECT_EQ(shortScans, 0) << "first: " << firstMiss;
}

// A record that disagrees with an entry the index keeps (a file written
// without its indexes) is still shown where the index has it, by seeks and
// by skips alike: only an entry that a commit moved away is passed over.
TEST(TableMulti, AnEntryTheIndexKeepsLeadsToItsRecordEvenWhenTheRecordDisagrees)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    // Record 5 (Dadi) rewritten behind the orders' back.
    t.Go(5);
    std::vector<char> rec(t.RecordBuffer(), t.RecordBuffer() + t.RecordLength());
    const std::string desc = "Zeta      ";
    const int at = 1 + 6; // after the delete mark and CODICE
    std::copy(desc.begin(), desc.end(), rec.begin() + at);
    t.File().writeRecord(5, rec.data());
    t.SetOrder(3);
    ASSERT_TRUE(t.Seek(QStringLiteral("DADI")));
    EXPECT_EQ(t.RecNo(), 5u);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Zeta"));
    ASSERT_TRUE(t.Seek(QStringLiteral("CAVI")));
    t.Skip(1); // past Chiodi, deleted
    EXPECT_EQ(t.RecNo(), 5u);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Zeta"));
    EXPECT_EQ(walkForward(t), (std::vector<uint32_t>{4, 2, 1, 6, 5}));
}

// Skips in an index order under the file lock: this table's own commits show
// at once, another process's commit made between two locks at the next one.
TEST(TableMulti, AnOrderSkipUnderTheFileLockSeesCommitsMadeBeforeTheLock)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    t.SetOrder(1);
    const auto changeCode = [&](uint32_t recno, const char *code) {
        const pid_t kid = spawn([&] {
            Table w;
            w.Open(fx.dbf, fx.ntx, shared());
            w.Go(recno);
            if (!w.Rlock())
                return false;
            w.Replace("CODICE", R_CHAR, QString::fromLatin1(code));
            w.Commit();
            w.Unlock(recno);
            return true;
        });
        return waitExit(kid);
    };

    ASSERT_TRUE(t.Flock());
    t.GoTop();
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A01"));
    t.Skip(1);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A02"));
    // Another process cannot lock while we hold the file lock.
    EXPECT_EQ(changeCode(6, "A04"), 1);
    // Our own commit moves the entry at once.
    t.Go(5);
    t.Replace("CODICE", R_CHAR, "A03");
    t.Commit();
    t.Go(2);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 5u);
    t.Unlock(0);

    EXPECT_EQ(changeCode(6, "A04"), 0);
    t.Go(5);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 6u);

    // Cached under one lock, changed by another process in between, read under the next.
    ASSERT_TRUE(t.Flock());
    t.Go(4);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 2u);
    t.Unlock(0);
    EXPECT_EQ(changeCode(1, "A00"), 0);
    ASSERT_TRUE(t.Flock());
    t.Go(4);
    t.Skip(-1);
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1u);
    t.Skip(1);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 2u);
    // Another open in this process writes without a lock: shown at once.
    {
        Table w;
        w.Open(fx.dbf, fx.ntx, shared());
        w.Go(6);
        w.Replace("CODICE", R_CHAR, "A011");
        w.Commit();
    }
    t.Go(4);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 6u);
    t.Unlock(0);
}

// Without any lock, each move of a warm order compares the index header: a
// key another process moved into the stretch ahead, out of it, or a record it
// changed in place, is seen at the very next skip, with no Go or Refresh.
TEST(TableMulti, AnOrderSkipWithoutLocksSeesEveryCommitOfAnotherProcessAtTheNextMove)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    t.SetOrder(1);
    const auto change = [&](uint32_t recno, const char *field, const char *value) {
        const pid_t kid = spawn([&] {
            Table w;
            w.Open(fx.dbf, fx.ntx, shared());
            w.Go(recno);
            if (!w.Rlock())
                return false;
            w.Replace(field, R_CHAR, QString::fromLatin1(value));
            w.Unlock(0);
            return true;
        });
        return waitExit(kid);
    };
    // CODICE order: A01 (4), A02 (2), B01 (1), C01 (6), D04 (5); C03 (3) is deleted.
    t.GoTop();
    ASSERT_EQ(t.RecNo(), 4u);
    t.Skip(1);
    ASSERT_EQ(t.RecNo(), 2u);

    ASSERT_EQ(change(5, "CODICE", "A03"), 0); // moved in right after A02
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 5u);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A03"));

    ASSERT_EQ(change(1, "CODICE", "Z01"), 0); // B01 moved out, to the end
    ASSERT_EQ(change(6, "DESC", "Viti"), 0);  // C01 changed in place
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 6u);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Viti"));
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 5u);
    t.Skip(2);
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("Z01"));
    t.Skip(1);
    EXPECT_TRUE(t.Eof());
}

// A run of skips compares the index header once: another process's commit
// made during the run need not show before the run ends, but a record whose
// key it moved away is never shown at the entry it left.
TEST(TableMulti, ARunOfSkipsReadsTheHeaderOnceAndPassesOverARecordMovedDuringIt)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    t.SetOrder(1);
    const auto change = [&](uint32_t recno, const char *code) {
        const pid_t kid = spawn([&] {
            Table w;
            w.Open(fx.dbf, fx.ntx, shared());
            w.Go(recno);
            if (!w.Rlock())
                return false;
            w.Replace("CODICE", R_CHAR, QString::fromLatin1(code));
            w.Unlock(0);
            return true;
        });
        return waitExit(kid);
    };
    // CODICE order: A01 (4), A02 (2), B01 (1), C01 (6), D04 (5); C03 (3) is deleted.
    const std::vector<uint32_t> all = {4, 2, 1, 6, 5};
    const auto readsOfWalk = [&](bool inRun) {
        std::optional<SkipRun> run;
        if (inRun)
            run.emplace(t);
        const uint64_t before = fileCallCounts().reads;
        EXPECT_EQ(walkForward(t), all);
        return fileCallCounts().reads - before;
    };
    const uint64_t single = readsOfWalk(false), inRun = readsOfWalk(true);
    // One record read a move in both; the header once in the run, not at each skip.
    EXPECT_GE(single, inRun + all.size() - 1);

    {
        const SkipRun run(t);
        t.GoTop();
        t.Skip(1);
        ASSERT_EQ(t.RecNo(), 2u);
        ASSERT_EQ(change(1, "Z01"), 0); // B01 moved to the end
        t.Skip(1);
        EXPECT_EQ(t.RecNo(), 6u);
        t.Skip(1);
        EXPECT_EQ(t.RecNo(), 5u);
    }
    EXPECT_EQ(walkForward(t), (std::vector<uint32_t>{4, 2, 6, 5, 1}));
}
