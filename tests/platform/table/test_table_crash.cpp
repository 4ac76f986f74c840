// Table: what a process killed in the middle of a write leaves, as seen by
// the next one; the record a lock re-reads; maintenance that needs the table
// to itself and the files dead processes leave behind.

#include "platform/table/dbf.h"
#include "platform/table/ntx.h"
#include "platform/table/ntx_layout.h"
#include "platform/table/osfile.h"
#include "tests/platform/table/crash_files.h"
#include "tests/platform/table/table_test_util.h"

#include <QString>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/syscall.h>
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
        if (!c.isEmpty()) {
            EXPECT_EQ(t.GetMemo("NOTE"), QStringLiteral("nota di ") + c) << where << ", record " << r;
        }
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

// Bytes the file holds past its header's count (the EOF byte included).
uint64_t bytesPastCount(const fs::path &dbf)
{
    Table t;
    t.Open(dbf, {}, shared());
    const uint64_t counted = t.File().headerLength() + uint64_t(t.RecCount()) * uint64_t(t.RecordLength());
    const uint64_t size = fs::file_size(dbf);
    t.Close();
    return size - counted;
}

// Three new records, one changed: the session of a posting bracket.
void exclusiveSession(const MovTable &mov, Table &t, int appends)
{
    t.Open(mov.dbf, mov.ntx, exclusive());
    for (int i = 0; i < appends; ++i) {
        t.AppendBlank();
        t.ReplaceString("CODICE", QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')));
        t.Commit();
    }
    t.Go(1);
    t.ReplaceString("CODICE", QStringLiteral("Y00"));
    t.Commit();
}

TEST_F(TableCrash, AFlushedExclusiveSessionKilledLeavesEverythingOnDisk)
{
    copyFolder(base, work);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  exclusiveSession(mov, t, 3);
                  t.Flush();
                  ::kill(::getpid(), SIGKILL);
              }),
              100 + SIGKILL);
    EXPECT_TRUE(checkAfterDeath(mov, "killed after its flush", false));
    EXPECT_EQ(bytesPastCount(mov.dbf), 1u); // the EOF byte
    Table t;
    t.Open(mov.dbf, mov.ntx, shared());
    EXPECT_EQ(t.RecCount(), 43u);
    t.SetOrder(1);
    EXPECT_TRUE(t.Seek(QStringLiteral("X0002")));
    EXPECT_EQ(t.RecNo(), 43u);
    EXPECT_TRUE(t.Seek(QStringLiteral("Y00")));
    EXPECT_EQ(t.RecNo(), 1u);
}

TEST_F(TableCrash, AFlushOfASharedTableCommitsAndWritesNothingMore)
{
    copyFolder(base, work);
    Table t;
    t.Open(mov.dbf, mov.ntx, shared());
    t.Go(3);
    ASSERT_TRUE(t.Rlock());
    t.ReplaceDouble("QTA", 77);
    t.Commit();
    const FileCallCounts before = fileCallCounts();
    t.Flush();
    EXPECT_EQ(fileCallCounts().total(), before.total());
    t.ReplaceDouble("QTA", 78); // pending: the flush commits it
    t.Flush();
    t.Unlock(0);
    Table other;
    other.Open(mov.dbf, mov.ntx, shared());
    other.Go(3);
    EXPECT_EQ(other.GetDouble("QTA"), 78);
}

// A session killed before its flush: its indexes marked, 3,000 appends of
// which the first 64 KB reached the file past the count it never wrote.
// The recovery's mend rebuilds the indexes from the table and cuts the
// records past the count; the change of record 1 was written at its commit.
TEST_F(TableCrash, AKilledExclusiveSessionIsMendedForTheUndoOfItsJournal)
{
    copyFolder(base, work);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  exclusiveSession(mov, t, 3000);
                  ::kill(::getpid(), SIGKILL);
              }),
              100 + SIGKILL);
    const uint64_t recordLength = 1 + 6 + 6 + 10;
    EXPECT_GE(bytesPastCount(mov.dbf), 64 * 1024 / recordLength * recordLength);
    Table t;
    t.Open(mov.dbf, mov.ntx, shared());
    std::vector<std::string> errors;
    EXPECT_FALSE(t.verifyIndexes(errors));
    EXPECT_TRUE(t.RecoverInterrupted());
    errors.clear();
    EXPECT_TRUE(t.verifyIndexes(errors)) << (errors.empty() ? std::string() : errors.front());
    EXPECT_EQ(t.RecCount(), 40u);
    t.SetOrder(1);
    EXPECT_TRUE(t.Seek(QStringLiteral("Y00")));
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_FALSE(t.Seek(QStringLiteral("X0000")));
    // Writes go through the rebuilt indexes; a second mend finds nothing.
    t.Go(2);
    ASSERT_TRUE(t.Rlock());
    t.ReplaceString("CODICE", QStringLiteral("W00"));
    t.Commit();
    t.Unlock(0);
    EXPECT_TRUE(t.RecoverInterrupted());
    t.Close();
    EXPECT_EQ(bytesPastCount(mov.dbf), 1u);
    EXPECT_TRUE(checkAfterDeath(mov, "after the mend", false));
}

// A work table's appends carry the count: killed before any flush, its file
// counts exactly the records it holds. The first 64 KB block, written at
// its 2,850th record of 23 bytes (65,550 bytes), is there whole, with that
// record's values committed after it; the 150 appends after it never
// reached the disk.
TEST_F(TableCrash, AKilledWorkTableCountsTheRecordsItsFileHolds)
{
    copyFolder(base, work);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  Table::OpenOptions o = exclusive();
                  o.countWithAppends = true;
                  t.Open(mov.dbf, {}, o);
                  for (int i = 0; i < 3000; ++i) {
                      t.AppendBlank();
                      t.ReplaceString("CODICE", QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')));
                      t.Commit();
                  }
                  ::kill(::getpid(), SIGKILL);
              }),
              100 + SIGKILL);
    EXPECT_EQ(bytesPastCount(mov.dbf), 1u); // the EOF byte
    Table t;
    t.Open(mov.dbf, {}, shared());
    EXPECT_EQ(t.RecCount(), 40u + 2850u);
    t.Go(41);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("X0000"));
    t.Go(2890);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("X2849"));
}

// Past the first change, which marks each index's header, an exclusive
// session's appends with both orders open make no file call of their own
// (no lock, no header, no page): records, count and pages go at the flush,
// which leaves the indexes clean for a shared open.
TEST_F(TableCrash, ExclusiveAppendsWithOpenIndexesWaitForTheFlush)
{
    copyFolder(base, work);
    Table t;
    t.Open(mov.dbf, mov.ntx, exclusive());
    const auto append = [&t](int i) {
        t.AppendBlank();
        t.ReplaceString("CODICE", QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')));
        t.ReplaceDouble("QTA", i % 50);
        t.Commit();
    };
    for (int i = 0; i < 50; ++i)
        append(i);
    const FileCallCounts before = fileCallCounts();
    for (int i = 50; i < 1000; ++i) // 950 records of 23 bytes: less than one block of 64 KB
        append(i);
    EXPECT_EQ(fileCallCounts().total(), before.total());
    t.Flush();
    EXPECT_GT(fileCallCounts().writes, before.writes);
    Table other;
    EXPECT_THROW(other.Open(mov.dbf, mov.ntx, shared()), TableError); // still exclusive
    t.Close();
    other.Open(mov.dbf, mov.ntx, shared());
    EXPECT_EQ(other.RecCount(), 1040u);
    std::vector<std::string> errors;
    EXPECT_TRUE(other.verifyIndexes(errors)) << (errors.empty() ? std::string() : errors.front());
    other.SetOrder(2);
    EXPECT_TRUE(other.Seek(QStringLiteral("    49X0999")));
    EXPECT_EQ(other.RecNo(), 1040u);
}

TEST_F(TableCrash, TheMendLeavesRecordsPastTheCountWhileAnotherHoldsTheTable)
{
    copyFolder(base, work);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  exclusiveSession(mov, t, 3000);
                  ::kill(::getpid(), SIGKILL);
              }),
              100 + SIGKILL);
    const uint64_t past = bytesPastCount(mov.dbf);
    Table holder, t;
    holder.Open(mov.dbf, {}, shared());
    t.Open(mov.dbf, mov.ntx, shared());
    ASSERT_TRUE(holder.Flock());
    EXPECT_FALSE(t.RecoverInterrupted()); // the indexes are rebuilt all the same
    std::vector<std::string> errors;
    EXPECT_TRUE(t.verifyIndexes(errors));
    EXPECT_EQ(bytesPastCount(mov.dbf), past);
    holder.Unlock(0);
    EXPECT_TRUE(t.RecoverInterrupted());
    EXPECT_EQ(bytesPastCount(mov.dbf), 1u);
}

TEST_F(TableCrash, AnExclusiveOpenCutsTheRecordAKilledAppenderLeftPastTheCount)
{
    copyFolder(base, work);
    // A shared append writes its record (and EOF byte), then the count.
    ASSERT_EQ(inChild([&] {
                  Table t;
                  t.Open(mov.dbf, {}, shared());
                  crashsim::killAtWrite(2);
                  t.AppendBlank();
              }),
              100 + SIGKILL);
    const uint64_t recordLength = 1 + 6 + 6 + 10;
    EXPECT_EQ(bytesPastCount(mov.dbf), recordLength + 1);
    Table t;
    t.Open(mov.dbf, mov.ntx, exclusive());
    EXPECT_EQ(t.RecCount(), 40u);
    t.Close();
    EXPECT_EQ(bytesPastCount(mov.dbf), 1u);
    EXPECT_TRUE(checkAfterDeath(mov, "after the exclusive open"));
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

// A key change that stays within one page of each order goes out as each
// order's header (marker, version and page log together), the record, then
// the pages: one header write per order. The marker left behind is a
// finished change's: readers, read-only ones too, and the next writer find
// the entries right and mend nothing.
TEST_F(TableCrash, AFinishedKeyChangeWritesOneHeaderPerOrderAndLeavesNothingToMend)
{
    copyFolder(base, work);
    const auto writesOf = [](auto &&action) {
        const uint64_t before = fileCallCounts().writes;
        action();
        return fileCallCounts().writes - before;
    };
    Table writer;
    writer.Open(mov.dbf, mov.ntx, shared());
    writer.Go(2); // C38
    ASSERT_TRUE(writer.Rlock());
    writer.ReplaceString("CODICE", QStringLiteral("A00"));
    // Two headers, the record, one leaf per order.
    EXPECT_EQ(writesOf([&] { writer.Commit(); }), 5u);
    writer.Unlock(0);

    Table::OpenOptions ro;
    ro.readOnly = true;
    Table reader;
    reader.Open(mov.dbf, mov.ntx, ro);
    reader.SetOrder(1);
    EXPECT_FALSE(reader.Seek(QStringLiteral("C38")));
    ASSERT_TRUE(reader.Seek(QStringLiteral("A00")));
    EXPECT_EQ(reader.RecNo(), 2u);
    std::vector<std::string> errors;
    EXPECT_TRUE(reader.verifyIndexes(errors)) << (errors.empty() ? "" : errors.front());

    Table next;
    next.Open(mov.dbf, mov.ntx, shared());
    next.Go(3); // C37
    ASSERT_TRUE(next.Rlock());
    next.ReplaceString("CODICE", QStringLiteral("A01"));
    EXPECT_EQ(writesOf([&] { next.Commit(); }), 5u);
    next.Unlock(0);
    next.SetOrder(2);
    errors.clear();
    EXPECT_TRUE(next.verifyIndexes(errors)) << (errors.empty() ? "" : errors.front());
    writer.SetOrder(1);
    ASSERT_TRUE(writer.Seek(QStringLiteral("A01")));
    EXPECT_EQ(writer.RecNo(), 3u);

    // An exclusive session takes the finished change's marker as clean too.
    writer.Close();
    reader.Close();
    next.Close();
    {
        Table alone;
        alone.Open(mov.dbf, mov.ntx, exclusive());
        alone.Go(4); // C36
        alone.ReplaceString("CODICE", QStringLiteral("A02"));
        alone.Commit();
    }
    Table after;
    after.Open(mov.dbf, mov.ntx, shared());
    after.SetOrder(1);
    for (const auto &[key, rec] : {std::pair{"A00", 2u}, {"A01", 3u}, {"A02", 4u}}) {
        ASSERT_TRUE(after.Seek(QString::fromLatin1(key))) << key;
        EXPECT_EQ(after.RecNo(), rec) << key;
    }
    errors.clear();
    EXPECT_TRUE(after.verifyIndexes(errors)) << (errors.empty() ? "" : errors.front());
}

// A writer killed between the first index page of its new record and that
// index's header leaves an entry no other cache knows of. A reader that had
// the page cached finds the record once the next writer has covered it.
TEST(TableKilledAppend, AWarmReaderFindsTheRecordOfAWriterKilledAfterItsFirstIndexPage)
{
    Folder dir;
    const fs::path dbf = dir / "ART.DBF";
    const std::vector<fs::path> ntx = {dir / "ARTCOD.NTX", dir / "ARTQTA.NTX"};
    {
        Table t;
        t.CreateNew(dbf, 2);
        t.CreateField("CODICE", 'C', 6);
        t.CreateField("QTA", 'N', 6);
        t.CreateExec();
        t.Open(dbf, {}, exclusive());
        for (int n = 0; n < 600; ++n) { // ten leaves or so in each order
            t.AppendBlank();
            t.ReplaceString("CODICE", QStringLiteral("M%1").arg(n * 10, 5, 10, QLatin1Char('0')));
            t.ReplaceDouble("QTA", n);
        }
        t.Commit();
        t.Index(ntx[0], "CODICE");
        t.Index(ntx[1], "STR(QTA,6)");
        t.Close();
    }
    Table reader;
    reader.Open(dbf, ntx, shared());
    for (int order = 1; order <= 2; ++order) { // every page cached
        reader.SetOrder(order);
        int n = 0;
        for (reader.GoTop(); !reader.Eof(); reader.Skip(1))
            ++n;
        ASSERT_EQ(n, 600);
    }
    // Its writes: the record, the CODICE leaf, then that order's header.
    ASSERT_EQ(inChild([&] {
                  Table t;
                  t.Open(dbf, ntx, shared());
                  t.AppendBlank();
                  t.ReplaceString("CODICE", QStringLiteral("A00001"));
                  t.ReplaceDouble("QTA", 900001);
                  crashsim::killAtWrite(3);
                  t.Commit();
              }),
              100 + SIGKILL);
    // The next writer's new record lands in other pages of both orders.
    ASSERT_EQ(inChild([&] {
                  Table t;
                  t.Open(dbf, ntx, shared());
                  t.AppendBlank();
                  t.ReplaceString("CODICE", QStringLiteral("Z00002"));
                  t.ReplaceDouble("QTA", 900002);
                  t.Commit();
              }),
              0);
    reader.SetOrder(1);
    ASSERT_TRUE(reader.Seek(QStringLiteral("A00001")));
    EXPECT_EQ(reader.RecNo(), 601u);
    reader.SetOrder(2);
    ASSERT_TRUE(reader.Seek(QStringLiteral("900001")));
    EXPECT_EQ(reader.RecNo(), 601u);
    ASSERT_TRUE(reader.Seek(QStringLiteral("900002")));
    EXPECT_EQ(reader.RecNo(), 602u);
}

// Order lines as in ORDMOVC: NUMERO N6, TIPO C1, ARTICOLO C20, MMCC N4,
// SSSS N4; orders TIPO+ARTICOLO+STR(MMCC,4)+STR(SSSS,4) (29 bytes, 24 keys a
// page) and STR(NUMERO,6). Records 1..80 hold articles "ART0002".."ART0160"
// (record 1 the highest); built by Index, four leaves of about 20 keys.
struct LineTable
{
    fs::path dbf;
    std::vector<fs::path> ntx;
};

QString article(int n)
{
    return QStringLiteral("ART%1").arg(n, 4, 10, QLatin1Char('0'));
}

LineTable lineTable(const fs::path &folder)
{
    return {folder / "OMC.DBF", {folder / "OMCART.NTX", folder / "OMCNUM.NTX"}};
}

void makeLines(const LineTable &l)
{
    Table t;
    t.CreateNew(l.dbf, 5);
    t.CreateField("NUMERO", 'N', 6);
    t.CreateField("TIPO", 'C', 1);
    t.CreateField("ARTICOLO", 'C', 20);
    t.CreateField("MMCC", 'N', 4);
    t.CreateField("SSSS", 'N', 4);
    t.CreateExec();
    t.Open(l.dbf, {}, exclusive());
    for (int n = 1; n <= 80; ++n) {
        t.AppendBlank();
        t.ReplaceLong("NUMERO", 1000 + n);
        t.ReplaceString("TIPO", QStringLiteral("A"));
        t.ReplaceString("ARTICOLO", article(2 * (81 - n)));
        t.ReplaceLong("MMCC", n % 3);
        t.ReplaceLong("SSSS", 1);
        t.Commit();
    }
    t.Index(l.ntx[0], "TIPO+ARTICOLO+STR(MMCC,4)+STR(SSSS,4)");
    t.Index(l.ntx[1], "STR(NUMERO,6)");
    t.Close();
}

// What the work of lineWork has committed, counted in memory shared with
// the parent across the fork.
struct LineProgress
{
    int appended = 0, updated = 0;
};

LineProgress *sharedProgress()
{
    void *p = ::mmap(nullptr, sizeof(LineProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : new (p) LineProgress;
}

constexpr int kLineAppends = 10, kLineUpdates = 6;

QString appendedArticle(int i)
{
    return article(2 * (3 + i) + 1); // odd, between two keys of the first leaf: it splits
}
uint32_t updatedRecord(int j)
{
    return uint32_t(5 + j * 11);
}
QString updatedArticle(int j)
{
    return QStringLiteral("ZZZ%1").arg(j);
}

// New lines between existing keys (splits), then existing lines moved to
// the end of the article order (entries leave their pages, merges).
void lineWork(const LineTable &l, LineProgress *progress, int updates = kLineUpdates)
{
    Table t;
    t.Open(l.dbf, l.ntx, shared());
    for (int i = 0; i < kLineAppends; ++i) {
        t.AppendBlank();
        t.ReplaceLong("NUMERO", 2000 + i);
        t.ReplaceString("TIPO", QStringLiteral("A"));
        t.ReplaceString("ARTICOLO", appendedArticle(i));
        t.ReplaceLong("SSSS", 2);
        t.Unlock(0);
        progress->appended = i + 1;
    }
    for (int j = 0; j < updates; ++j) {
        t.Go(updatedRecord(j));
        if (!t.Rlock())
            throw std::runtime_error("record locked");
        t.ReplaceString("ARTICOLO", updatedArticle(j));
        t.Commit();
        t.Unlock(0);
        progress->updated = j + 1;
    }
}

// True when some index of l carries the marker that asks for a rebuild.
bool rebuildMarked(const LineTable &l)
{
    for (const fs::path &p : l.ntx) {
        const std::string h = fileBytes(p);
        if (h.size() >= ntx::kPage && h.compare(ntx::kHMagic, 4, "VRN1") == 0 &&
            uint8_t(h[ntx::kHState]) == ntx::kStateChange && (uint8_t(h[ntx::kHMarkFlags]) & ntx::kMarkRebuild))
            return true;
    }
    return false;
}

// The next process after a death: the table opens, the indexes verify,
// every order walks in key order over every record, every record is found
// through every order, and what the dead process had committed is there.
void checkLines(const LineTable &l, const std::string &where, const LineProgress &done)
{
    Table t;
    t.Open(l.dbf, l.ntx, shared());
    const uint32_t count = t.RecCount();
    ASSERT_GE(count, 80u + uint32_t(done.appended)) << where;
    for (int order = 1; order <= 2; ++order) {
        t.SetOrder(order);
        uint32_t seen = 0;
        std::string prev;
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            const std::string key = t.CurrentKey();
            EXPECT_LE(prev, key) << where << ", order " << order;
            prev = key;
            ++seen;
        }
        EXPECT_EQ(seen, count) << where << ", order " << order;
        for (uint32_t r = 1; r <= count; ++r) {
            t.Go(r);
            const std::string key = t.CurrentKey();
            EXPECT_TRUE(t.SeekBytes(key)) << where << ", order " << order << ", record " << r;
            while (!t.Eof() && t.RecNo() != r && t.CurrentKey() == key)
                t.Skip(1);
            EXPECT_EQ(t.RecNo(), r) << where << ", order " << order << ", key " << key;
        }
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(t.verifyIndexes(errors)) << where << ": " << (errors.empty() ? "" : errors.front());
    t.SetOrder(0);
    for (int i = 0; i < done.appended; ++i) {
        t.Go(81 + uint32_t(i));
        EXPECT_EQ(t.GetLong("NUMERO"), 2000 + i) << where;
        EXPECT_EQ(t.GetTrimString("ARTICOLO"), appendedArticle(i)) << where;
    }
    for (int j = 0; j < done.updated; ++j) {
        t.Go(updatedRecord(j));
        EXPECT_EQ(t.GetTrimString("ARTICOLO"), updatedArticle(j)) << where;
    }
}

class TornSplit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(work);
        fs::create_directories(base);
        makeLines(lineTable(base));
        progress = sharedProgress();
        ASSERT_NE(progress, nullptr);
    }
    void TearDown() override
    {
        if (progress)
            ::munmap(progress, sizeof(LineProgress));
    }
    // Runs lineWork in a child killed at its at-th write; the child's exit code.
    int killedWork(long at, int updates = kLineUpdates)
    {
        copyFolder(base, work);
        *progress = LineProgress{};
        return inChild([&] {
            crashsim::killAtWrite(at);
            lineWork(lines, progress, updates);
            crashsim::killAtWrite(-1);
        });
    }
    Folder dir;
    fs::path work = dir / "work";
    fs::path base = dir / "base";
    LineTable lines = lineTable(work);
    LineProgress *progress = nullptr;
};

TEST_F(TornSplit, WorkKilledAtEveryWriteOfItsSplitsAndMergesIsRecoveredAtTheNextOpen)
{
    int marked = 0;
    for (long at = 1;; ++at) {
        ASSERT_LT(at, 3000) << "never ran to the end";
        const int rc = killedWork(at);
        ASSERT_TRUE(rc == 0 || rc == 100 + SIGKILL) << "child failed with " << rc << " at write " << at;
        if (rebuildMarked(lines))
            ++marked;
        const LineProgress done = *progress;
        checkLines(lines, "killed at write " + std::to_string(at), done);
        if (HasFailure())
            break;
        if (rc == 0) {
            EXPECT_EQ(done.appended, kLineAppends);
            EXPECT_EQ(done.updated, kLineUpdates);
            break;
        }
    }
    // Kills inside multi-page changes were among them.
    EXPECT_GT(marked, 6);
}

TEST_F(TornSplit, ARecoveryKilledAtEveryWriteIsDoneAgainByTheNextOpen)
{
    // Every state a kill inside a split leaves, each recovered by a process
    // itself killed at each of its writes.
    const fs::path torn = dir / "torn";
    fs::create_directories(torn);
    int states = 0;
    for (long at = 1;; ++at) {
        ASSERT_LT(at, 3000);
        const int rc = killedWork(at, 0);
        if (rc == 0)
            break;
        if (!rebuildMarked(lines))
            continue;
        ++states;
        copyFolder(work, torn);
        const LineProgress done = *progress;
        for (long rat = 1;; ++rat) {
            ASSERT_LT(rat, 200);
            copyFolder(torn, work);
            const int rrc = inChild([&] {
                crashsim::killAtWrite(rat);
                Table t;
                t.Open(lines.dbf, lines.ntx, shared());
                for (int order = 1; order <= 2; ++order) {
                    t.SetOrder(order);
                    t.GoTop();
                }
                crashsim::killAtWrite(-1);
            });
            ASSERT_TRUE(rrc == 0 || rrc == 100 + SIGKILL) << "recovery failed with " << rrc;
            checkLines(lines, "split killed at write " + std::to_string(at) + ", recovery at " + std::to_string(rat),
                       done);
            if (HasFailure())
                return;
            if (rrc == 0)
                break;
        }
    }
    EXPECT_GT(states, 2);
}

TEST_F(TornSplit, AnExclusiveOpenRebuildsATornIndexAtItsFirstUse)
{
    // Every state with the rebuild marker: an exclusive open either rebuilds
    // the index or leaves the marker (it used no page); a later one that
    // uses the index rebuilds it.
    int states = 0;
    for (long at = 1;; ++at) {
        ASSERT_LT(at, 3000);
        if (killedWork(at, 0) == 0)
            break;
        if (!rebuildMarked(lines))
            continue;
        ++states;
        const LineProgress done = *progress;
        const std::string where = "killed at write " + std::to_string(at);
        {
            Table t;
            t.Open(lines.dbf, lines.ntx, exclusive());
            t.Close();
        }
        {
            Table t;
            t.Open(lines.dbf, lines.ntx, exclusive());
            for (int order = 1; order <= 2; ++order) {
                t.SetOrder(order);
                t.GoTop();
            }
            t.Close();
        }
        EXPECT_FALSE(rebuildMarked(lines)) << where;
        checkLines(lines, where, done);
        if (HasFailure())
            return;
    }
    EXPECT_GT(states, 2);
}

TEST_F(TornSplit, AnotherWorkstationWaitsForTheRebuildAndIsToldSo)
{
    // A state left by a kill inside a split.
    long at = 1;
    for (;; ++at) {
        ASSERT_LT(at, 3000);
        ASSERT_EQ(killedWork(at, 0), 100 + SIGKILL);
        if (rebuildMarked(lines))
            break;
    }
    const LineProgress done = *progress;
    // The index that asks for the rebuild, alone: its rebuild's first write
    // is the marker, its second the new pages.
    fs::path marked;
    for (const fs::path &p : lines.ntx)
        if (rebuildMarked(LineTable{lines.dbf, {p}}))
            marked = p;
    ASSERT_FALSE(marked.empty());
    // A reader open on the index before the rebuild starts (attached after
    // the open: an open with it would have the rebuild done for itself).
    Table reader;
    Table::OpenOptions ro = shared();
    ro.readOnly = true;
    reader.Open(lines.dbf, {}, ro);
    reader.AttachIndex(marked);

    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        try {
            crashsim::stallAtWrite(2, ready[1], go[0]);
            Table t;
            t.Open(lines.dbf, {marked}, shared());
            t.SetOrder(1);
            t.GoTop();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            code = 2;
        }
        ::_exit(code);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ntxtest::setLockWait(100);
    // Mid-rebuild: a table already open and one opened now both wait for the
    // index lock, then say why.
    auto expectRebuilding = [&](const char *who, auto &&use) {
        try {
            use();
            ADD_FAILURE() << who << ": the index answered during its rebuild";
        } catch (const TableError &e) {
            EXPECT_EQ(e.kind(), TableError::Kind::Locked) << who;
            EXPECT_NE(std::string(e.what()).find("in ricostruzione"), std::string::npos) << who << ": " << e.what();
        }
    };
    expectRebuilding("open table", [&] {
        reader.SetOrder(1);
        reader.GoTop();
    });
    expectRebuilding("new open", [&] {
        Table t;
        t.Open(lines.dbf, {marked}, shared());
    });
    ntxtest::setLockWait(3000);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);

    reader.SetOrder(1);
    reader.GoTop();
    EXPECT_FALSE(reader.Eof());
    EXPECT_FALSE(rebuildMarked(lines));
    checkLines(lines, "after the rebuild", done);
}

// A commit that fails leaves nothing pending: the record as on disk is
// current again, and no later move, Unlock or Close writes the change.
TEST(TableFailedCommit, NoLaterOperationWritesTheFailedChange)
{
    Folder dir;
    const Fixture base = makeFixture(dir);
    const fs::path work = dir / "work";
    fs::create_directories(work);
    const Fixture fx{work / "ART.DBF", {work / "ARTCOD.NTX", work / "ARTDAT.NTX", work / "ARTDES.NTX"}};
    auto fresh = [&] {
        for (const auto &e : fs::directory_iterator(work))
            fs::remove(e.path());
        fs::copy_file(base.dbf, fx.dbf);
        for (size_t i = 0; i < fx.ntx.size(); ++i)
            fs::copy_file(base.ntx[i], fx.ntx[i]);
    };
    auto onDisk = [&](uint32_t r) {
        Table b;
        b.Open(fx.dbf, {}, shared());
        b.Go(r);
        return b.Eof() ? QStringLiteral("<eof>") : b.GetTrimString("CODICE");
    };
    // Writes of the change fail from the n-th on, for every n until it goes
    // through: the markers, the record, the index pages.
    for (const bool append : {false, true}) {
        for (long n = 1;; ++n) {
            ASSERT_LT(n, 100);
            fresh();
            Table a;
            a.Open(fx.dbf, fx.ntx, shared());
            if (append) {
                a.AppendBlank();
            } else {
                a.Go(1);
                ASSERT_TRUE(a.Rlock());
            }
            const uint32_t r = a.RecNo();
            a.ReplaceString("CODICE", QStringLiteral("ZZZ"));
            a.ReplaceString("DESC", QStringLiteral("Nuovo"));
            crashsim::failWritesFrom(n);
            bool failed = false;
            try {
                a.Commit();
            } catch (const TableError &e) {
                failed = true;
                EXPECT_EQ(e.kind(), TableError::Kind::Io) << e.what();
            }
            crashsim::failWritesFrom(-1);
            if (!failed)
                break;
            const std::string where =
                (append ? "append" : "update") + std::string(", writes failing from ") + std::to_string(n);
            const QString disk = onDisk(r);
            EXPECT_EQ(a.State(), append ? TableState::Appended : TableState::AtRecord) << where;
            EXPECT_EQ(a.GetTrimString("CODICE"), disk) << where;
            a.Unlock(0);
            a.Skip(1);
            a.Close();
            EXPECT_EQ(onDisk(r), disk) << where;
            Table c;
            c.Open(fx.dbf, fx.ntx, shared());
            EXPECT_TRUE(verify(c).empty()) << where << ": " << verify(c).front();
        }
    }
}

TEST(TableFailedCommit, AnIndexHeldElsewhereFailsTheCommitAndTheChangeIsDropped)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table a;
    a.Open(fx.dbf, fx.ntx, shared());
    a.Go(1);
    ASSERT_TRUE(a.Rlock());
    a.ReplaceString("CODICE", QStringLiteral("ZZZ"));
    NtxIndex other;
    other.open(fx.ntx[0], false, false);
    other.beginWrite(); // the index lock, held
    ntxtest::setLockWait(50);
    EXPECT_THROW(a.Commit(), TableError);
    ntxtest::setLockWait(3000);
    other.endWrite();
    EXPECT_EQ(a.State(), TableState::AtRecord);
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("B01"));
    a.Unlock(0);
    a.Close();
    Table c;
    c.Open(fx.dbf, fx.ntx, shared());
    c.Go(1);
    EXPECT_EQ(c.GetTrimString("CODICE"), QStringLiteral("B01"));
    EXPECT_TRUE(verify(c).empty());
}

// An index whose page turns out broken in the middle of an update fails
// the commit; the record is written all the same and every order's marker
// puts it right at the next use, whether the broken index comes first in
// the lock order or after others whose entries had changed.
TEST(TableFailedCommit, ABrokenPageFoundInAnUpdateIsMendedThroughTheMarkers)
{
    for (const size_t broken : {size_t(0), size_t(2)}) {
        const std::string where = "broken index " + std::to_string(broken);
        Folder dir;
        const Fixture fx = makeFixture(dir);
        {
            const std::string h = fileBytes(fx.ntx[broken]);
            const uint32_t root = le::get32(reinterpret_cast<const uint8_t *>(h.data()) + ntx::kHRoot);
            std::fstream f(fx.ntx[broken], std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(root + ntx::kPCount);
            f.write("\xff\xff", 2);
        }
        Table a;
        a.Open(fx.dbf, fx.ntx, shared());
        a.Go(1);
        ASSERT_TRUE(a.Rlock());
        a.ReplaceString("CODICE", QStringLiteral("ZZZ"));
        a.ReplaceString("DESC", QStringLiteral("Nuovo"));
        try {
            a.Commit();
            ADD_FAILURE() << where << ": the commit went through";
        } catch (const TableError &e) {
            EXPECT_EQ(e.kind(), TableError::Kind::Corrupt) << where << ": " << e.what();
        }
        a.Unlock(0);
        a.Close();
        Table c;
        c.Open(fx.dbf, fx.ntx, shared());
        c.Go(1);
        EXPECT_EQ(c.GetTrimString("CODICE"), QStringLiteral("ZZZ")) << where;
        const std::pair<int, QString> seeks[] = {
            {1, QStringLiteral("ZZZ")}, {2, QStringLiteral("20240105ZZZ")}, {3, QStringLiteral("NUOVO")}};
        for (const auto &[order, key] : seeks) {
            c.SetOrder(order);
            EXPECT_TRUE(c.Seek(key)) << where << ", order " << order;
            EXPECT_EQ(c.RecNo(), 1u) << where << ", order " << order;
        }
        const std::vector<std::string> errors = verify(c);
        EXPECT_TRUE(errors.empty()) << where << ": " << (errors.empty() ? "" : errors.front());
    }
}

TEST(TableFailedCommit, DiscardDropsWhatWasReplaced)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table a;
    a.Open(fx.dbf, fx.ntx, shared());
    a.Go(2);
    a.ReplaceString("CODICE", QStringLiteral("ZZZ"));
    ASSERT_EQ(a.State(), TableState::Pending);
    a.Discard();
    EXPECT_EQ(a.State(), TableState::AtRecord);
    EXPECT_EQ(a.GetTrimString("CODICE"), QStringLiteral("A02"));
    // An appended record stays, blank, and gets its keys at its commit.
    a.AppendBlank();
    const uint32_t r = a.RecNo();
    a.ReplaceString("CODICE", QStringLiteral("NEW"));
    a.Discard();
    EXPECT_EQ(a.State(), TableState::Appended);
    EXPECT_TRUE(a.GetTrimString("CODICE").isEmpty());
    a.Unlock(0);
    a.Skip(1);
    a.Close();
    Table c;
    c.Open(fx.dbf, fx.ntx, shared());
    c.Go(2);
    EXPECT_EQ(c.GetTrimString("CODICE"), QStringLiteral("A02"));
    c.Go(r);
    EXPECT_TRUE(c.GetTrimString("CODICE").isEmpty());
    c.SetOrder(1);
    EXPECT_FALSE(c.Seek(QStringLiteral("ZZZ")));
    EXPECT_FALSE(c.Seek(QStringLiteral("NEW")));
    EXPECT_TRUE(verify(c).empty());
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

// A zap whose writes fail from the n-th on, for every n until it goes
// through: the table is left at its end or on its records, never on a record
// it no longer has (the next call would stop the program); what follows
// either works or reports the index the failure left to rebuild.
TEST(TableMaintenance, AZapTheDiskRefusesLeavesTheTableAtItsEnd)
{
    for (long n = 1;; ++n) {
        ASSERT_LT(n, 50);
        Folder dir;
        const MovTable m = makeMov(dir);
        Table t;
        t.Open(m.dbf, m.ntx, exclusive());
        t.SetOrder(1);
        t.GoBottom();
        ASSERT_FALSE(t.Eof());
        crashsim::failWritesFrom(n);
        bool failed = false;
        try {
            t.Zap();
        } catch (const TableError &e) {
            failed = true;
            EXPECT_EQ(e.kind(), TableError::Kind::Io) << e.what();
        }
        const long writes = crashsim::writeCount();
        crashsim::failWritesFrom(-1);
        EXPECT_LE(t.RecNo(), t.RecCount() + 1) << n;
        try {
            t.SetOrder(0);
            t.GoTop();
            for (uint32_t seen = 0; !t.Eof(); t.Skip(1))
                ASSERT_LE(++seen, 40u) << n;
            if (!failed) {
                EXPECT_EQ(t.RecCount(), 0u) << n;
            }
        } catch (const TableError &e) {
            EXPECT_TRUE(failed) << n << " " << e.what();
        }
        t.Close();
        if (!failed && writes < n)
            break;
    }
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

// A read-write open alone on the table clears what killed packs and index
// builds left, a shared one as well as an exclusive one; a read-only open,
// or one while another open of the table could be their writer's, leaves
// them.
TEST(TableMaintenance, TheNextOpenAloneOnTheTableRemovesLeftovers)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    const std::vector<std::string> dead = {"ART.DBF.tmp$",       "ARTCOD.NTX.tmp$",         "ARTCOD.NTX.tmp4242",
                                           "ARTDES.NTX.tmp$",    "ARTDAT.NTX.tmp$.tmp4242", "ART.DBF.pk$.new",
                                           "ARTDAT.NTX.tmp31337"};
    const auto leave = [&] {
        for (const std::string &name : dead)
            std::ofstream(dir / name) << "x";
    };
    const auto left = [&] {
        size_t n = 0;
        for (const std::string &name : dead)
            n += fs::exists(dir / name) ? 1 : 0;
        return n;
    };
    const fs::path unrelated = dir / "ARTCOD.NTX.tmp$.tmpx";
    std::ofstream(unrelated) << "x";
    leave();
    Table::OpenOptions ro;
    ro.readOnly = true;
    {
        Table t;
        t.Open(fx.dbf, fx.ntx, ro);
        EXPECT_EQ(left(), dead.size());
        // Another workstation has the table open (read-only, so it clears
        // nothing itself).
        Table other;
        other.Open(fx.dbf, fx.ntx, shared());
        EXPECT_EQ(left(), dead.size());
    }
    for (const Table::OpenOptions &o : {shared(), exclusive()}) {
        leave();
        Table t;
        t.Open(fx.dbf, fx.ntx, o);
        EXPECT_EQ(left(), 0u) << (o.exclusive ? "exclusive" : "shared");
        t.GoTop();
        EXPECT_EQ(t.RecCount(), 6u);
    }
    EXPECT_TRUE(fs::exists(unrelated));
}

// Every record reached through every order by its own key, as a reader
// that opens the table read-only right after the writers sees it. Errors
// name what was missed.
std::vector<std::string> missedThroughOrders(const fs::path &dbf, const std::vector<fs::path> &ntx)
{
    std::vector<std::string> missed;
    Table::OpenOptions ro;
    ro.readOnly = true;
    Table t;
    t.Open(dbf, ntx, ro);
    t.SetDeleted(false);
    const uint32_t count = t.RecCount();
    for (int order = 1; order <= t.IndexCount(); ++order) {
        t.SetOrder(order);
        for (uint32_t r = 1; r <= count; ++r) {
            t.Go(r);
            const std::string key = t.CurrentKey();
            bool found = t.SeekBytes(key);
            while (found && !t.Eof() && t.RecNo() != r && t.CurrentKey() == key)
                t.Skip(1);
            if (!found || t.Eof() || t.RecNo() != r)
                missed.push_back("ordine " + std::to_string(order) + ", record " + std::to_string(r));
        }
    }
    return missed;
}

// Records of the table a read-only reader, opened now, misses through one
// of its orders, while other writers may still be at work: a record one of
// them holds locked (its new record, or one it changes) is passed over,
// every other one must be found by its key in every order. The record locks
// are taken through an open without indexes, so that it mends nothing
// itself. Errors name what was missed.
std::vector<std::string> missedWhileOthersWrite(const fs::path &dbf, const std::vector<fs::path> &ntx)
{
    std::vector<std::string> missed;
    Table::OpenOptions ro;
    ro.readOnly = true;
    Table reader, locks;
    reader.Open(dbf, ntx, ro);
    reader.SetDeleted(false);
    locks.Open(dbf, {}, shared());
    const uint32_t count = reader.RecCount();
    for (uint32_t r = 1; r <= count; ++r) {
        if (!locks.Rlock(r))
            continue;
        for (int order = 1; order <= reader.IndexCount(); ++order) {
            reader.SetOrder(order);
            reader.Go(r);
            const std::string key = reader.CurrentKey();
            bool found = reader.SeekBytes(key);
            while (found && !reader.Eof() && reader.RecNo() != r && reader.CurrentKey() == key)
                reader.Skip(1);
            if (!found || reader.Eof() || reader.RecNo() != r)
                missed.push_back("ordine " + std::to_string(order) + ", record " + std::to_string(r));
        }
        locks.Unlock(r);
    }
    return missed;
}

// Three writers append and update locked records of one table with three
// orders; one of them is killed at a chosen write while the others go on.
// A reader opening the table read-only right after the kill, while the
// others still write, finds every record no live writer holds through
// every order; after the round a reader finds every record, and the
// verifier finds the orders exact. The others either append all along
// (their commits complete what the dead writer left, racing the reader),
// or only update until the reader is done, so that nobody but the reader's
// open completes it.
TEST(TableKillTrial, KilledSharedWritersLeaveEveryRecordInEveryOrder)
{
    Folder baseDir, workDir;
    const Fixture base = makeFixture(baseDir);
    const fs::path work = (workDir / "ART.DBF").parent_path();
    Fixture fx{work / "ART.DBF", {}};
    for (const fs::path &n : base.ntx)
        fx.ntx.push_back(work / n.filename());
    constexpr int kWriters = 3, kOps = 24;
    // Whether the live writers may append, shared across the forks.
    void *shared_ =
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared_, MAP_FAILED);
    auto *appendsAllowed = new (shared_) std::atomic<int>(1);
    // Writes spread over the run; and every write of a few appends and
    // updates in a row (where a write falls depends on the others' work).
    std::vector<long> inARow;
    for (long k = 10; k <= 37; ++k)
        inARow.push_back(k);
    const std::pair<bool, std::vector<long>> rounds[] = {{true, {3, 11, 26, 47, 73, 104, 140, 181}}, {false, inARow}};
    int killed = 0;
    for (const auto &[othersAppend, kills] : rounds) {
        for (const long killAt : kills) {
            SCOPED_TRACE(std::string(othersAppend ? "others appending" : "others updating") + ", killed at write " +
                         std::to_string(killAt));
            copyFolder(base.dbf.parent_path(), work);
            appendsAllowed->store(othersAppend ? 1 : 0);
            std::vector<pid_t> kids;
            for (int w = 0; w < kWriters; ++w) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    int code = 0;
                    try {
                        Table t;
                        t.Open(fx.dbf, fx.ntx, shared());
                        const auto update = [&](int i) {
                            t.Go(1 + static_cast<uint32_t>(w * 7 + i * 13) % t.RecCount());
                            if (t.Rlock()) {
                                t.ReplaceString("DESC", QStringLiteral("agg %1 %2").arg(w).arg(i));
                                t.ReplaceDouble("QTA", i);
                            }
                        };
                        if (w == 0)
                            crashsim::killAtWrite(killAt);
                        // The others write for longer, so that the reader
                        // after the kill meets them at work.
                        for (int i = 0, waiting = 0; i < (w == 0 ? kOps : 2 * kOps); ++i) {
                            for (; w > 0 && i % 3 != 2 && appendsAllowed->load() == 0; ++waiting) {
                                update(1000 + waiting);
                                t.Unlock(0);
                            }
                            if (i % 3 == 2) {
                                update(i);
                            } else {
                                t.AppendBlank();
                                t.ReplaceString("CODICE",
                                                QStringLiteral("W%1%2").arg(w).arg(i, 3, 10, QLatin1Char('0')));
                                t.ReplaceString("DESC", QStringLiteral("nuovo %1").arg(w));
                                t.ReplaceDate("DATA", QDate(2025, 1, 1 + i % 28));
                            }
                            t.Unlock(0);
                        }
                        t.Close();
                    } catch (const TableError &e) {
                        std::fprintf(stderr, "writer %d: %s\n", w, e.what());
                        code = 2;
                    }
                    ::_exit(code);
                }
                kids.push_back(pid);
            }
            for (int w = 0; w < kWriters; ++w) {
                int status = 0;
                ASSERT_EQ(::waitpid(kids[size_t(w)], &status, 0), kids[size_t(w)]);
                const bool killedHere = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                if (w == 0 && killedHere)
                    ++killed;
                EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) || (w == 0 && killedHere))
                    << "writer " << w;
                if (w == 0) {
                    try {
                        const std::vector<std::string> missed = missedWhileOthersWrite(fx.dbf, fx.ntx);
                        EXPECT_TRUE(missed.empty())
                            << "right after the kill: " << missed.size() << " mancati, il primo: " << missed.front();
                    } catch (const TableError &e) {
                        ADD_FAILURE() << "right after the kill: " << e.what();
                    }
                    appendsAllowed->store(1);
                }
            }
            const std::vector<std::string> missed = missedThroughOrders(fx.dbf, fx.ntx);
            EXPECT_TRUE(missed.empty()) << missed.size() << " mancati, il primo: " << missed.front();
            Table t;
            t.Open(fx.dbf, fx.ntx, exclusive());
            const std::vector<std::string> errors = verify(t);
            EXPECT_TRUE(errors.empty()) << errors.front();
            // Two writers made all their 32 records; the killed one up to 16.
            EXPECT_GE(t.RecCount(), 6u + 32u * (kWriters - 1));
            EXPECT_LE(t.RecCount(), 6u + 32u * (kWriters - 1) + 16u);
        }
    }
    ::munmap(shared_, sizeof(std::atomic<int>));
    EXPECT_GT(killed, 30);
}

// A writer alone, killed at each write of its appends and updates: a
// reader that opens the table read-only right after finds every record
// through every order (the repair a writer would make is made for it).
TEST_F(TableCrash, AReaderRightAfterAKilledWriterFindsEveryRecord)
{
    int runs = 0;
    for (long at = 1; at < 400; ++at) {
        copyFolder(base, work);
        const int rc = inChild([&] {
            Table t;
            t.Open(mov.dbf, mov.ntx, shared());
            crashsim::killAtWrite(at);
            for (int i = 0; i < 3; ++i) {
                t.AppendBlank();
                t.ReplaceString("CODICE", QStringLiteral("N0%1").arg(i));
                t.ReplaceDouble("QTA", 3 + i);
                t.Unlock(0);
            }
            t.Go(3);
            if (t.Rlock()) {
                t.ReplaceString("CODICE", QStringLiteral("Z99"));
                t.Unlock(0);
            }
            crashsim::killAtWrite(-1);
        });
        ASSERT_TRUE(rc == 0 || rc == 100 + SIGKILL) << rc;
        ++runs;
        // No error either: the reader has the repair done for it.
        const std::vector<std::string> missed = missedThroughOrders(mov.dbf, mov.ntx);
        EXPECT_TRUE(missed.empty()) << "killed at write " << at << ": " << missed.size()
                                    << " mancati, il primo: " << missed.front();
        if (rc == 0)
            break;
    }
    EXPECT_GT(runs, 10);
}

// A record a killed writer left without its entries, locked since by
// another workstation to change one field: while that workstation holds it
// (so that the repair of a reader's open passes it by), the reader finds it
// through every order all the same, and so does everyone after.
TEST_F(TableCrash, AKilledWritersRecordLockedByAnotherWriterIsFoundThroughEveryOrder)
{
    copyFolder(base, work);
    Table other;
    other.Open(mov.dbf, mov.ntx, shared());
    {
        // What the killed writer left: the record written, no entries.
        Table dead;
        dead.Open(mov.dbf, {}, shared());
        dead.AppendBlank();
        dead.ReplaceString("CODICE", QStringLiteral("N01"));
        dead.ReplaceDouble("QTA", 3);
        dead.Commit();
        dead.Close();
    }
    other.Go(41);
    ASSERT_TRUE(other.Rlock());
    other.ReplaceDouble("QTA", 4); // only the second order's key changes
    other.Commit();
    const std::vector<std::string> missed = missedThroughOrders(mov.dbf, mov.ntx);
    EXPECT_TRUE(missed.empty()) << missed.size() << " mancati, il primo: " << missed.front();
    other.Unlock(0);
    other.Close();
    Table t;
    t.Open(mov.dbf, mov.ntx, exclusive());
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek(QStringLiteral("N01")));
    EXPECT_EQ(t.RecNo(), 41u);
    EXPECT_EQ(t.GetDouble("QTA"), 4.0);
    EXPECT_TRUE(verify(t).empty()) << verify(t).front();
}

// A reader who may not write the files (no rights on them) cannot have the
// repair done for it: a record a killed writer left without its entries
// refuses the index with a message naming it, never a silent miss. Sound
// files read; so do they once a workstation that may write has opened them.
TEST_F(TableCrash, AReaderWhoMayNotWriteIsToldOfAnIndexAKilledWriterLeftShort)
{
    copyFolder(base, work);
    const auto rights = [&](bool write) {
        for (const auto &e : fs::directory_iterator(work))
            fs::permissions(e.path(), write ? fs::perms::owner_write : fs::perms::none,
                            write ? fs::perm_options::add : fs::perm_options::replace);
        if (!write)
            for (const auto &e : fs::directory_iterator(work))
                fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    };
    // Opens read-only in a child without capabilities (the permissions hold
    // for root too); the engine's message, or "" when order 1 finds C06.
    const auto readerWithoutRights = [&] {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const int rc = inChild([&] {
            ::close(fds[0]);
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct none[2]{};
            if (::syscall(SYS_capset, &header, none) != 0)
                ::_exit(3);
            std::string said;
            try {
                Table::OpenOptions ro;
                ro.readOnly = true;
                Table t;
                t.Open(mov.dbf, mov.ntx, ro);
                t.SetOrder(1);
                if (!t.Seek(QStringLiteral("C06")))
                    said = "C06 non trovato";
            } catch (const TableError &e) {
                said = e.what();
            }
            if (!said.empty() && ::write(fds[1], said.data(), said.size()) < 0)
                ::_exit(4);
        });
        ::close(fds[1]);
        std::string said;
        char buf[512];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            said.append(buf, size_t(n));
        ::close(fds[0]);
        EXPECT_EQ(rc, 0);
        return said;
    };
    rights(false);
    EXPECT_EQ(readerWithoutRights(), "");
    rights(true);
    {
        // What the killed writer left: the record written, no entries.
        Table dead;
        dead.Open(mov.dbf, {}, shared());
        dead.AppendBlank();
        dead.ReplaceString("CODICE", QStringLiteral("N01"));
        dead.Commit();
        dead.Close();
    }
    rights(false);
    EXPECT_EQ(readerWithoutRights(), "Indice MOVCOD.NTX da aggiornare: manca il record 41. Aprire la tabella da una "
                                     "postazione che può scriverla o ricostruire gli indici.");
    rights(true);
    {
        Table writer;
        writer.Open(mov.dbf, mov.ntx, shared());
    }
    rights(false);
    EXPECT_EQ(readerWithoutRights(), "");
    rights(true);
}

} // namespace

// A commit that changes a memo and a key writes the memo's new blocks before
// it takes any index lock (the memo file's lock may wait); a killed writer
// still leaves record and memo both old, and the new text reads back.
TEST(TableMemoCommit, TheMemoIsWrittenBeforeAnyIndexLock)
{
    Folder dir;
    const MovTable m = makeMov(dir);
    Table t;
    t.Open(m.dbf, m.ntx, shared());
    static std::vector<std::pair<FileCall, std::string>> seen;
    seen.clear();
    setFileCallHook([](const FileCall &c) {
        const auto link = fs::read_symlink("/proc/self/fd/" + std::to_string(c.fd));
        seen.emplace_back(c, link.extension().string());
    });
    t.Go(3);
    ASSERT_TRUE(t.Rlock());
    t.ReplaceString("CODICE", QStringLiteral("Z01"));
    t.ReplaceMemo("NOTE", QStringLiteral("nota cambiata, più lunga di quella di prima"));
    t.Unlock(3);
    setFileCallHook(nullptr);
    long lastMemoWrite = -1, firstIndexLock = -1;
    for (size_t i = 0; i < seen.size(); ++i) {
        const auto &[c, ext] = seen[i];
        if (ext == ".DBT" && c.kind == FileCall::Write)
            lastMemoWrite = long(i);
        if (ext == ".NTX" && c.kind == FileCall::Lock && firstIndexLock < 0)
            firstIndexLock = long(i);
    }
    ASSERT_GE(lastMemoWrite, 0);
    ASSERT_GE(firstIndexLock, 0);
    EXPECT_LT(lastMemoWrite, firstIndexLock);
    t.Close();
    Table u;
    u.Open(m.dbf, m.ntx, shared());
    u.SetOrder(1);
    ASSERT_TRUE(u.Seek(QStringLiteral("Z01")));
    EXPECT_EQ(u.RecNo(), 3u);
    EXPECT_EQ(u.GetMemo("NOTE"), QStringLiteral("nota cambiata, più lunga di quella di prima"));
    EXPECT_TRUE(verify(u).empty());
}
