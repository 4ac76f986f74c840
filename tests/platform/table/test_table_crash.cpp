// Table: what a process killed in the middle of a write leaves, as seen by
// the next one; the record a lock re-reads; maintenance that needs the table
// to itself and the files dead processes leave behind.

#include "tests/platform/table/crash_files.h"
#include "tests/platform/table/table_test_util.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::tabletest;
namespace fs = std::filesystem;

namespace {

// MOV.DBF: CODICE C6, QTA N6, NOTE M, with orders CODICE and STR(QTA,6)+CODICE.
// Records 1..40: CODICE "Cnn" (nn = 40 - n, so key order differs from
// record order), QTA n % 7, NOTE "nota di Cnn"; every fifth deleted.
struct MovTable
{
    fs::path dbf;
    std::vector<fs::path> ntx;
};

QString code(int n)
{
    return QStringLiteral("C%1").arg(n, 2, 10, QLatin1Char('0'));
}

MovTable makeMov(const Folder &dir)
{
    MovTable m;
    m.dbf = dir / "MOV.DBF";
    Table t;
    t.CreateNew(m.dbf, 3);
    t.CreateField("CODICE", 'C', 6);
    t.CreateField("QTA", 'N', 6);
    t.CreateField("NOTE", 'M', 10);
    t.CreateExec();
    t.Open(m.dbf, {}, exclusive());
    for (int n = 1; n <= 40; ++n) {
        t.AppendBlank();
        t.ReplaceString("CODICE", code(40 - n));
        t.ReplaceDouble("QTA", n % 7);
        t.ReplaceMemo("NOTE", QStringLiteral("nota di ") + code(40 - n));
        t.Commit();
        if (n % 5 == 0)
            t.Delete();
    }
    m.ntx = {dir / "MOVCOD.NTX", dir / "MOVQTA.NTX"};
    t.Index(m.ntx[0], "CODICE");
    t.Index(m.ntx[1], "STR(QTA,6)+CODICE");
    t.Close();
    return m;
}

// Every file of from copied into to (which is emptied first).
void copyFolder(const fs::path &from, const fs::path &to)
{
    for (const auto &e : fs::directory_iterator(to))
        fs::remove_all(e.path());
    for (const auto &e : fs::directory_iterator(from))
        if (e.is_regular_file())
            fs::copy_file(e.path(), to / e.path().filename());
}

// Runs body in a child; 0 when it returned, 100 + signal when killed.
template <typename Body> int inChild(Body &&body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        try {
            body();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// What the next process must find: the table opens, its indexes verify (or
// are refused with a message naming them), a seek of every record's key in
// every order lands on that record, and (memos) every memo is its own
// record's. Returns false when an index was refused (reported broken).
bool checkAfterDeath(const MovTable &m, const std::string &where, bool memos = true)
{
    Table t;
    t.Open(m.dbf, m.ntx, shared());
    t.SetDeleted(false);
    std::vector<std::string> errors;
    if (!t.verifyIndexes(errors)) {
        EXPECT_FALSE(errors.empty()) << where;
        for (const std::string &e : errors)
            EXPECT_NE(e.find(".NTX"), std::string::npos) << where << ": " << e;
        return false;
    }
    const uint32_t count = t.RecCount();
    for (int order = 1; order <= 2; ++order) {
        t.SetOrder(order);
        for (uint32_t r = 1; r <= count; ++r) {
            t.Go(r);
            const std::string key = t.CurrentKey();
            EXPECT_TRUE(t.SeekBytes(key)) << where << ", order " << order << ", record " << r;
            while (!t.Eof() && t.RecNo() != r && t.CurrentKey() == key)
                t.Skip(1);
            EXPECT_EQ(t.RecNo(), r) << where << ", order " << order << ", key " << key;
        }
    }
    t.SetOrder(0);
    for (uint32_t r = 1; memos && r <= count; ++r) {
        t.Go(r);
        const QString c = t.GetTrimString("CODICE");
        if (!c.isEmpty())
            EXPECT_EQ(t.GetMemo("NOTE"), QStringLiteral("nota di ") + c) << where << ", record " << r;
    }
    return true;
}

struct KillRun
{
    int runs = 0, refused = 0;
};

// Kills body at its 1st, 2nd, ... write or rename until it runs to the end,
// each time from the same files, and checks what is left.
template <typename Body> KillRun killAtEveryWrite(const MovTable &m, const fs::path &base, bool memos, Body &&body)
{
    KillRun k;
    const fs::path dir = m.dbf.parent_path();
    for (long at = 1;; ++at) {
        if (at > 2000) {
            ADD_FAILURE() << "never ran to the end";
            break;
        }
        copyFolder(base, dir);
        const int rc = inChild([&] {
            crashsim::killAtWrite(at);
            body();
            crashsim::killAtWrite(-1);
        });
        if (rc != 0 && rc != 100 + SIGKILL) {
            ADD_FAILURE() << "child failed with " << rc << " at write " << at;
            break;
        }
        ++k.runs;
        if (!checkAfterDeath(m, "killed at write " + std::to_string(at), memos))
            ++k.refused;
        if (rc == 0)
            break;
    }
    return k;
}

class TableCrash : public ::testing::Test
{
protected:
    // The table is made in the folder, kept as it is in base/ and used in work/.
    void SetUp() override
    {
        fs::create_directories(work);
        fs::create_directories(base);
        makeMov(dir);
        copyFolder(dir / "", base);
    }
    Folder dir;
    fs::path work = dir / "work";
    fs::path base = dir / "base";
    MovTable mov{work / "MOV.DBF", {work / "MOVCOD.NTX", work / "MOVQTA.NTX"}};
};

TEST_F(TableCrash, SharedWritesKilledAtEveryWriteLeaveNoWrongIndex)
{
    // Key changes in both orders, new records (one left uncommitted when the
    // process ends between AppendBlank and its commit), a deletion; every
    // memo must stay its own record's.
    const KillRun k = killAtEveryWrite(mov, base, true, [&] {
        Table t;
        t.Open(mov.dbf, mov.ntx, shared());
        t.Go(2);
        ASSERT_TRUE(t.Rlock());
        t.ReplaceString("CODICE", QStringLiteral("Z99"));
        t.ReplaceMemo("NOTE", QStringLiteral("nota di Z99"));
        t.Commit();
        t.Unlock(0);
        for (int i = 0; i < 2; ++i) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QStringLiteral("N0%1").arg(i));
            t.ReplaceDouble("QTA", 3 + i);
            t.ReplaceMemo("NOTE", QStringLiteral("nota di N0%1").arg(i));
            t.Unlock(0);
        }
        t.Go(7);
        ASSERT_TRUE(t.Rlock());
        t.ReplaceDouble("QTA", 99);
        t.Delete();
        t.Unlock(0);
        t.AppendBlank();
    });
    EXPECT_GT(k.runs, 10);
    EXPECT_EQ(k.refused, 0); // shared writes are always repaired
}

TEST_F(TableCrash, PackKilledAtEveryWriteIsWholeOrNotAtAll)
{
    const KillRun k = killAtEveryWrite(mov, base, true, [&] {
        Table t;
        t.Open(mov.dbf, mov.ntx, exclusive());
        t.Pack();
        t.Close();
    });
    EXPECT_GT(k.runs, 5);
    EXPECT_EQ(k.refused, 0);
    // The last run finished: 8 deleted records gone, no file left beside.
    Table t;
    t.Open(mov.dbf, mov.ntx, shared());
    EXPECT_EQ(t.RecCount(), 32u);
    for (const auto &e : fs::directory_iterator(work))
        EXPECT_EQ(e.path().string().find('$'), std::string::npos) << e.path();
}

TEST_F(TableCrash, PackKilledWhenOnlySomeFilesAreSwappedIsFinishedByTheNextOpen)
{
    // Count the writes and renames of a full pack, then die just before the
    // last one: the table file's rename, after the memo and the indexes.
    long writes = 0;
    copyFolder(base, work);
    {
        Table t;
        t.Open(mov.dbf, mov.ntx, exclusive());
        crashsim::dropWritesAfter(1L << 30);
        t.Pack();
        writes = crashsim::writeCount();
        crashsim::dropWritesAfter(-1);
    }
    copyFolder(base, work);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  t.Open(mov.dbf, mov.ntx, exclusive());
                  crashsim::killAtWrite(writes);
                  t.Pack();
              }),
              100 + SIGKILL);
    EXPECT_TRUE(fs::exists(mov.dbf.string() + ".pk$"));
    EXPECT_TRUE(checkAfterDeath(mov, "before the last rename"));
    EXPECT_FALSE(fs::exists(mov.dbf.string() + ".pk$"));
    Table t;
    t.Open(mov.dbf, mov.ntx, shared());
    EXPECT_EQ(t.RecCount(), 32u);
}

TEST_F(TableCrash, ReindexKilledAtEveryWriteLeavesWorkingIndexes)
{
    const KillRun k = killAtEveryWrite(mov, base, true, [&] {
        Table t;
        t.Open(mov.dbf, mov.ntx, exclusive());
        t.Reindex();
    });
    EXPECT_GT(k.runs, 2);
    EXPECT_EQ(k.refused, 0);
}

TEST_F(TableCrash, ExclusiveSessionKilledBeforeItsFlushRefusesTheIndexUntilRebuilt)
{
    copyFolder(base, work);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  t.Open(mov.dbf, mov.ntx, exclusive());
                  for (int i = 0; i < 3; ++i) {
                      t.AppendBlank();
                      t.ReplaceString("CODICE", QStringLiteral("X0%1").arg(i));
                      t.Commit();
                  }
                  t.Go(1);
                  t.ReplaceString("CODICE", QStringLiteral("Y00"));
                  t.Commit();
                  ::kill(::getpid(), SIGKILL);
              }),
              100 + SIGKILL);
    {
        Table t;
        t.Open(mov.dbf, mov.ntx, shared()); // opens: the natural order needs no index
        t.SetOrder(1);
        try {
            t.Seek(QStringLiteral("C00"));
            ADD_FAILURE() << "a stale index answered";
        } catch (const TableError &e) {
            EXPECT_EQ(e.kind(), TableError::Kind::Corrupt);
            EXPECT_NE(std::string(e.what()).find("MOVCOD.NTX"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ricostruire"), std::string::npos) << e.what();
        }
        std::vector<std::string> errors;
        EXPECT_FALSE(t.verifyIndexes(errors));
    }
    Table t;
    t.Open(mov.dbf, mov.ntx, exclusive());
    t.Reindex();
    t.Close();
    EXPECT_TRUE(checkAfterDeath(mov, "after the rebuild", false));
}

TEST_F(TableCrash, AWarmReaderRepairsAChangeItsWriterDidNotFinish)
{
    copyFolder(base, work);
    Table reader;
    reader.Open(mov.dbf, mov.ntx, shared());
    reader.SetOrder(1);
    ASSERT_TRUE(reader.Seek(QStringLiteral("C38"))); // pages cached
    EXPECT_EQ(reader.RecNo(), 2u);
    // The writer dies after the record write, before the index pages: its
    // writes are the two orders' markers, then the record.
    ASSERT_EQ(inChild([&] {
                  Table t;
                  t.Open(mov.dbf, mov.ntx, shared());
                  t.Go(2);
                  t.Rlock();
                  t.ReplaceString("CODICE", QStringLiteral("A00"));
                  crashsim::killAtWrite(4);
                  t.Commit();
              }),
              100 + SIGKILL);
    EXPECT_FALSE(reader.Seek(QStringLiteral("C38")));
    ASSERT_TRUE(reader.Seek(QStringLiteral("A00")));
    EXPECT_EQ(reader.RecNo(), 2u);
    std::vector<std::string> errors;
    EXPECT_TRUE(reader.verifyIndexes(errors)) << (errors.empty() ? "" : errors.front());
}

TEST(TableLock, RlockAfterGoSeesAnotherWorkstationsCommit)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table a, b;
    a.Open(fx.dbf, fx.ntx, shared());
    b.Open(fx.dbf, fx.ntx, shared());
    a.Go(1);
    ASSERT_EQ(a.GetTrimString("CODICE"), QStringLiteral("B01"));

    b.Go(1);
    ASSERT_TRUE(b.Rlock());
    b.ReplaceString("CODICE", QStringLiteral("NEW"));
    b.ReplaceDouble("QTA", 15);
    b.Commit();
    b.Unlock(0);

    ASSERT_TRUE(a.Rlock(1));
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("NEW"));
    EXPECT_EQ(a.GetDouble("QTA"), 15.0);
    a.ReplaceDouble("QTA", a.GetDouble("QTA") + 1);
    a.Commit();
    a.Unlock(0);

    Table c;
    c.Open(fx.dbf, fx.ntx, shared());
    c.SetOrder(1);
    ASSERT_TRUE(c.Seek(QStringLiteral("NEW")));
    EXPECT_EQ(c.RecNo(), 1u);
    EXPECT_EQ(c.GetDouble("QTA"), 16.0);
    EXPECT_TRUE(verify(c).empty());
}

TEST(TableLock, RlockKeepsWhatWasReplacedBeforeIt)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table a, b;
    a.Open(fx.dbf, fx.ntx, shared());
    b.Open(fx.dbf, fx.ntx, shared());
    a.Go(2);
    a.ReplaceString("DESC", QStringLiteral("Mio"));
    b.Go(2);
    ASSERT_TRUE(b.Rlock());
    b.ReplaceString("CODICE", QStringLiteral("B77"));
    b.Unlock(0);

    ASSERT_TRUE(a.Rlock());
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("B77"));
    EXPECT_EQ(a.GetTrimString("DESC"), QStringLiteral("Mio"));
    a.Unlock(0);
    Table c;
    c.Open(fx.dbf, fx.ntx, shared());
    EXPECT_TRUE(verify(c).empty());
}

TEST(TableMaintenance, ReindexNeedsTheTableToItself)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    try {
        t.Reindex();
        ADD_FAILURE() << "Reindex accepted on a shared table";
    } catch (const TableError &e) {
        EXPECT_NE(std::string(e.what()).find("esclusivo"), std::string::npos) << e.what();
    }
}

TEST(TableMaintenance, LeftoversOfDeadProcessesGoLiveOnesStay)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    const std::vector<std::string> dead = {"ART.DBF.tmp$", "ARTCOD.NTX.tmp$", "ARTCOD.NTX.tmp4242", "ART.DBF.pk$.new"};
    for (const std::string &name : dead)
        std::ofstream(dir / name) << "x";
    // A build still running elsewhere holds its file.
    const fs::path live = dir / "ARTDAT.NTX.tmp77";
    std::ofstream(live) << "x";
    const int fd = ::open(live.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock fl
    {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 1000000000;
    fl.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    const fs::path unrelated = dir / "ARTCOD.NTX.tmpx";
    std::ofstream(unrelated) << "x";

    Table t;
    t.Open(fx.dbf, fx.ntx, exclusive());
    t.Reindex();
    for (const std::string &name : dead)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(unrelated));
    ::close(fd);
}

} // namespace
