// Table: navigation, seeks, scopes, filters, writes, locks and expressions
// on the small ART fixture (see table_test_util.h).

#include "table_test_util.h"

#include "platform/table/expr.h"
#include "platform/table/osfile.h"

#include <set>

using namespace vorn;
using namespace vorn::tabletest;
using Recs = std::vector<uint32_t>;

namespace {

class TableNav : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fx = makeFixture(dir);
        t.Open(fx.dbf, fx.ntx, shared());
    }
    Folder dir;
    Fixture fx;
    Table t;
};

} // namespace

TEST_F(TableNav, WalksEveryCombinationOfOrderDeletedFilterAndScope)
{
    struct Case
    {
        int order;
        bool hideDeleted;
        const char *filter;
        const char *scopeBegin; // null = no scope
        const char *scopeEnd;
        Recs expected;
    };
    const Case cases[] = {
        {0, true, "", nullptr, nullptr, {1, 2, 4, 5, 6}},
        {0, false, "", nullptr, nullptr, {1, 2, 3, 4, 5, 6}},
        {0, true, "OK", nullptr, nullptr, {1, 5}},
        {0, false, "OK", nullptr, nullptr, {1, 3, 5}},
        {1, true, "", nullptr, nullptr, {4, 2, 1, 6, 5}},
        {1, false, "", nullptr, nullptr, {4, 2, 1, 6, 3, 5}},
        {1, true, "QTA>4", nullptr, nullptr, {4, 2, 1, 6}},
        {1, true, "", "A", "B", {4, 2, 1}},
        {1, false, "", "C", "C", {6, 3}},
        {1, true, "", "C", "C", {6}},
        {1, true, "OK", "B", "C", {1}},
        {1, true, "", "A02", "C01", {2, 1, 6}},
        {1, true, "", "X", "Z", {}},
        {1, true, "QTA>100", nullptr, nullptr, {}},
        {2, false, "", nullptr, nullptr, {3, 1, 5, 6, 2, 4}}, // blank date sorts first
        {2, true, "", "202401", "202401", {1, 5, 6}},
        {3, true, "", nullptr, nullptr, {4, 2, 1, 6, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " hide " << c.hideDeleted << " filter '" << c.filter
                                        << "' scope " << (c.scopeBegin ? c.scopeBegin : "-"));
        t.SetOrder(c.order);
        t.ClearScope();
        t.SetDeleted(c.hideDeleted);
        ASSERT_TRUE(t.Query(QString::fromLatin1(c.filter)));
        if (c.scopeBegin)
            t.SetScope(QString::fromLatin1(c.scopeBegin), QString::fromLatin1(c.scopeEnd));
        EXPECT_EQ(t.Scoped(), c.scopeBegin != nullptr);
        EXPECT_EQ(walkForward(t), c.expected);
        EXPECT_EQ(walkBackward(t), c.expected);
        t.GoTop();
        EXPECT_EQ(t.Eof(), c.expected.empty());
        t.ClearScope();
    }
}

TEST_F(TableNav, BofEofAndThePhantomRecord)
{
    t.SetOrder(1);
    t.GoTop();
    ASSERT_EQ(t.RecNo(), 4u);
    t.Skip(-1); // before the first: Bof, still on the first record
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 4u);
    t.Skip(1);
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.RecNo(), 2u);
    t.Skip(2);
    EXPECT_EQ(t.RecNo(), 6u);
    t.Skip(-2);
    EXPECT_EQ(t.RecNo(), 2u);

    t.GoBottom();
    EXPECT_EQ(t.RecNo(), 5u);
    t.Skip(1); // past the last: phantom blank record
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), t.RecCount() + 1);
    EXPECT_EQ(t.GetString("CODICE"), QStringLiteral("      "));
    EXPECT_TRUE(t.IsBlank("DATA"));
    EXPECT_EQ(t.GetDouble("QTA"), 0.0);
    EXPECT_EQ(t.GetDateString("DATA"), QStringLiteral("  .  .    "));
    t.Skip(1);
    EXPECT_TRUE(t.Eof());
    t.Skip(-1); // from Eof back to the last record
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 5u);
    t.Skip(-10);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 4u);
}

TEST_F(TableNav, GoLandsOnDeletedRecordsAndOutsideIsEof)
{
    t.SetOrder(1);
    t.Go(3);
    EXPECT_FALSE(t.Eof());
    EXPECT_TRUE(t.IsDeleted());
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("C03"));
    t.Skip(1); // leaves the hidden record in index order
    EXPECT_EQ(t.RecNo(), 5u);
    t.Go(3);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 6u);
    for (uint32_t n : {0u, 7u, 1000u}) {
        t.Go(n);
        EXPECT_TRUE(t.Eof()) << n;
        EXPECT_EQ(t.RecNo(), 7u) << n;
    }
    // SetOrder keeps the record.
    t.Go(1);
    t.SetOrder(2);
    EXPECT_EQ(t.RecNo(), 1u);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 5u);
}

TEST_F(TableNav, EmptyTableIsBothBofAndEof)
{
    ASSERT_TRUE(t.Query("QTA>100"));
    t.GoTop();
    EXPECT_TRUE(t.Eof());
    t.Skip(-1);
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.Eof());
}

TEST_F(TableNav, SeekSoftSeekAndFound)
{
    struct Case
    {
        const char *key;
        bool soft;
        bool hideDeleted;
        const char *scopeBegin; // null = no scope
        bool result;
        bool found;
        uint32_t recno; // 0 = Eof
    };
    const Case cases[] = {
        {"A01", false, true, nullptr, true, true, 4},       {"A01   ", false, true, nullptr, true, true, 4},
        {"A", false, true, nullptr, true, true, 4}, // prefix
        {"", false, true, nullptr, true, true, 4},          {"B0", false, true, nullptr, true, true, 1},
        {"A03", false, true, nullptr, false, false, 0},     {"A03", true, true, nullptr, true, false, 1},
        {"Z", true, true, nullptr, false, false, 0},        {"Z", false, true, nullptr, false, false, 0},
        {"C03", false, true, nullptr, false, false, 0}, // the match is deleted and hidden
        {"C03", true, true, nullptr, true, false, 5},       {"C03", false, false, nullptr, true, true, 3},
        {"A01", false, true, "B", false, false, 0}, // below the scope
        {"A01", true, true, "B", true, false, 1},           {"B01", false, true, "B", true, true, 1},
        {"D04", true, true, "B", false, false, 0},          // above the scope
        {"A01   XYZ", false, true, nullptr, true, true, 4}, // longer than the key: cut
    };
    t.SetOrder(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "seek '" << c.key << "' soft " << c.soft << " hide " << c.hideDeleted
                                        << " scope " << (c.scopeBegin ? c.scopeBegin : "-"));
        t.SetSoftSeek(c.soft);
        t.SetDeleted(c.hideDeleted);
        t.ClearScope();
        if (c.scopeBegin)
            t.SetScope(QString::fromLatin1(c.scopeBegin), "C");
        t.Go(2);
        EXPECT_EQ(t.Seek(QString::fromLatin1(c.key)), c.result);
        EXPECT_EQ(t.Found(), c.found);
        EXPECT_EQ(t.Eof(), c.recno == 0);
        if (c.recno) {
            EXPECT_EQ(t.RecNo(), c.recno);
        }
    }
    t.ClearScope();
    t.SetSoftSeek(false);
    // A move clears Found.
    ASSERT_TRUE(t.Seek("B01"));
    t.Skip(1);
    EXPECT_FALSE(t.Found());
    // Seeking in natural order finds nothing.
    t.SetOrder(0);
    EXPECT_FALSE(t.Seek("B01"));
    EXPECT_TRUE(t.Eof());
}

// A hard seek reads only records whose key has the one sought: a miss
// decided on the index alone lands at Eof as before, a soft seek still reads
// its way to the next shown record. CODICE order: A01(4) A02(2) B01(1)
// C01(6) C03(3, deleted) D04(5).
TEST_F(TableNav, AMissedSeekReadsNoRecordWhereTheIndexDecides)
{
    struct Case
    {
        const char *key;
        bool soft;
        bool hideDeleted;
        const char *scopeBegin; // null = no scope
        uint32_t recno;         // 0 = Eof
        bool found;
        size_t reads; // of the table file
    };
    const Case cases[] = {
        {"A03", false, true, nullptr, 0, false, 0}, // the next key is B01
        {"C02", false, true, nullptr, 0, false, 0}, // the next key is deleted
        {"Z", false, true, nullptr, 0, false, 0},
        {"C03", false, true, nullptr, 0, false, 1}, // the match is hidden, D04 is not read
        {"C03", false, false, nullptr, 3, true, 1},
        {"B01", false, true, nullptr, 1, true, 1},
        {"A01", false, true, "B", 0, false, 0}, // below the scope
        {"A03", true, true, nullptr, 1, false, 1},
        {"C02", true, true, nullptr, 5, false, 2},
        {"A01", true, true, "B", 1, false, 1},
    };
    static std::vector<FileCall> seen;
    const std::string dbfName = fx.dbf.filename().string();
    t.SetOrder(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "seek '" << c.key << "' soft " << c.soft << " hide " << c.hideDeleted
                                        << " scope " << (c.scopeBegin ? c.scopeBegin : "-"));
        t.SetSoftSeek(c.soft);
        t.SetDeleted(c.hideDeleted);
        t.ClearScope();
        if (c.scopeBegin)
            t.SetScope(QString::fromLatin1(c.scopeBegin), "C");
        t.Go(2);
        ASSERT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A02"));
        seen.clear();
        setFileCallHook([](const FileCall &f) { seen.push_back(f); });
        const bool result = t.Seek(QString::fromLatin1(c.key));
        setFileCallHook(nullptr);
        size_t reads = 0;
        for (const FileCall &f : seen)
            if (f.kind == FileCall::Read &&
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(f.fd)).filename() == dbfName)
                ++reads;
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(result, c.recno != 0);
        EXPECT_EQ(t.Found(), c.found);
        EXPECT_EQ(t.Eof(), c.recno == 0);
        if (c.recno) {
            EXPECT_EQ(t.RecNo(), c.recno);
        } else {
            EXPECT_EQ(t.RecNo(), t.RecCount() + 1);
            EXPECT_TRUE(t.IsBlank("CODICE"));
        }
    }
}

// A move starts from the current record's key as it is when the move is
// made: after its own commit, after a lock read again what another open
// wrote, after an order change. CODICE order at first: A01(4) A02(2) B01(1)
// C01(6) C03(3, deleted) D04(5).
TEST_F(TableNav, MovesStartFromTheKeyOfTheRecordAsLastReadOrWritten)
{
    t.SetOrder(1);
    t.Go(1);
    ASSERT_TRUE(t.Rlock());
    t.ReplaceString("CODICE", QStringLiteral("A00"));
    t.Commit();
    t.Unlock(0);
    EXPECT_EQ(t.OrdKeyNo(), 1u);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 4u);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 1u);
    t.Skip(-1);
    EXPECT_TRUE(t.Bof());

    // A00(1) A005(6) A01(4) A02(2) D04(5) once u's commit is in.
    Table u;
    u.Open(fx.dbf, fx.ntx, shared());
    t.Go(6);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("C01"));
    u.Go(6);
    ASSERT_TRUE(u.Rlock());
    u.ReplaceString("CODICE", QStringLiteral("A005"));
    u.Commit();
    u.Unlock(0);
    ASSERT_TRUE(t.Rlock());
    t.Unlock(0);
    EXPECT_EQ(t.OrdKeyNo(), 2u);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 4u);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 6u);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 1u);

    // UPPER(DESC): AGO(4) ANELLI(2) BULLONI(1) CAVI(6) CHIODI(3) DADI(5).
    t.Go(4);
    t.SetOrder(3);
    EXPECT_EQ(t.OrdKeyNo(), 1u);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 2u);
    t.SetOrder(1);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 5u);
}

TEST_F(TableNav, SeekByDateAndAccentedKeys)
{
    t.SetOrder(2);
    EXPECT_TRUE(t.Seek("20240115"));
    EXPECT_EQ(t.RecNo(), 5u);
    t.SetOrder(3);
    t.Go(2);
    t.Replace("DESC", R_CHAR, QStringLiteral("àncora"));
    t.Go(4); // implicit commit
    t.Replace("DESC", R_CHAR, QStringLiteral("éntrata"));
    t.Commit();
    // UPPER leaves accented letters alone; by weight à sorts before é
    // (byte order would put é, 0x82, before à, 0x85).
    EXPECT_EQ(walkForward(t), (Recs{1, 6, 5, 2, 4}));
    EXPECT_TRUE(t.Seek(QStringLiteral("àN")));
    EXPECT_EQ(t.RecNo(), 2u);
    EXPECT_TRUE(verify(t).empty());
}

TEST_F(TableNav, NumericKeySeekFromText)
{
    t.Close();
    {
        Table w;
        w.Open(fx.dbf, {}, exclusive());
        w.Index(dir / "ARTQTA.NTX", "QTA");
    }
    t.Open(fx.dbf, {dir / "ARTQTA.NTX"}, shared());
    t.SetOrder(1);
    EXPECT_EQ(walkForward(t), (Recs{5, 2, 4, 1, 6}));
    EXPECT_TRUE(t.Seek("7.5"));
    EXPECT_EQ(t.RecNo(), 4u);
    EXPECT_TRUE(t.Seek("12"));
    EXPECT_EQ(t.RecNo(), 6u);
    EXPECT_FALSE(t.Seek("8"));
}

TEST_F(TableNav, CommitMovesTheRecordInEveryOrder)
{
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek("A02"));
    t.Replace("CODICE", R_CHAR, "Z99");
    t.Replace("DATA", R_DATESTR, "31.12.2023");
    t.Commit();
    EXPECT_EQ(t.RecNo(), 2u);
    t.Skip(1); // the record now sits last in order 1
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(walkForward(t), (Recs{4, 1, 6, 5, 2}));
    t.SetOrder(2);
    EXPECT_EQ(walkForward(t), (Recs{2, 1, 5, 6, 4}));
    EXPECT_TRUE(verify(t).empty());

    // Implicit commit on a move.
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek("B01"));
    t.Replace("CODICE", R_CHAR, "A00");
    t.Skip(1);
    EXPECT_TRUE(t.Seek("A00"));
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_FALSE(t.Seek("B01"));
    EXPECT_TRUE(verify(t).empty());
}

TEST_F(TableNav, AppendBlankThenReplaceIsVisibleThroughEveryOrder)
{
    t.SetOrder(1);
    t.AppendBlank();
    const uint32_t n = t.RecNo();
    EXPECT_EQ(n, 7u);
    EXPECT_TRUE(t.Locked(n));
    // The blank record's key is in the index before any Replace.
    t.GoTop();
    EXPECT_EQ(t.RecNo(), n);
    EXPECT_TRUE(verify(t).empty());
    t.Go(n);
    t.Replace("CODICE", R_CHAR, "B02");
    t.Replace("DESC", R_CHAR, "Bussole");
    t.Replace("DATA", R_DATESTR, "02.01.2024");
    t.Commit();
    struct Probe
    {
        int order;
        const char *key;
    };
    for (Probe p : {Probe{1, "B02"}, Probe{2, "20240102B02"}, Probe{3, "BUSSOLE"}}) {
        t.SetOrder(p.order);
        EXPECT_TRUE(t.Seek(QString::fromLatin1(p.key))) << p.key;
        EXPECT_EQ(t.RecNo(), n) << p.key;
    }
    t.SetOrder(0);
    t.GoBottom();
    EXPECT_EQ(t.RecNo(), n);
    EXPECT_TRUE(verify(t).empty());
}

TEST_F(TableNav, DeleteAndRecall)
{
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek("B01"));
    t.Delete();
    EXPECT_TRUE(t.IsDeleted());
    EXPECT_EQ(walkForward(t), (Recs{4, 2, 6, 5}));
    t.SetDeleted(false);
    ASSERT_TRUE(t.Seek("B01"));
    t.Recall();
    t.SetDeleted(true);
    EXPECT_EQ(walkForward(t), (Recs{4, 2, 1, 6, 5}));
    EXPECT_TRUE(verify(t).empty());
}

TEST_F(TableNav, ReplaceCodesAndFieldReads)
{
    t.Go(1);
    t.Replace("DESC", R_CHAR, "Bulloni zincati lunghi"); // cut to the width
    t.Replace("QTA", R_DOUBLE, 2.345);                   // half away from zero
    t.Replace("DATA", R_DATESTR, "29.02.2024");
    t.Replace("OK", R_LOGICAL, "F");
    t.Commit();
    t.Go(2);
    t.Go(1);
    EXPECT_EQ(t.GetString("DESC"), QStringLiteral("Bulloni zi"));
    EXPECT_EQ(t.GetDouble("QTA"), 2.35);
    EXPECT_EQ(t.GetDateString("DATA"), QStringLiteral("29.02.2024"));
    EXPECT_EQ(t.GetDate("DATA"), QDate(2024, 2, 29));
    EXPECT_FALSE(t.GetLogical("OK"));
    EXPECT_EQ(std::string(t.RecordBuffer() + 1, 6), "B01   ");

    t.Replace("DATA", R_DATESTR, "  .  .    ");
    t.Replace("QTA", 2, 12.0);
    t.Commit();
    EXPECT_TRUE(t.IsBlank("DATA"));
    EXPECT_EQ(t.GetInteger("QTA"), 12);
    EXPECT_EQ(t.GetLong("QTA"), 12);
    EXPECT_EQ(t.GetString("QTA"), QStringLiteral(" 12.00"));

    EXPECT_THROW(t.Replace("DATA", R_DATESTR, "31.02.2024"), TableError);
    // A field the table lacks is a programming mistake: see test_table_contract.cpp.
    EXPECT_EQ(t.FieldNum("qta"), 3);
    EXPECT_EQ(t.FieldNum("NOPE"), 0);
    EXPECT_EQ(t.FieldType(4), 'D');
    EXPECT_EQ(t.FieldWidth(3), 6);
    EXPECT_EQ(t.FieldDecimals(3), 2);
    EXPECT_EQ(t.FieldName(2), QStringLiteral("DESC"));
    EXPECT_EQ(t.TableName(), QStringLiteral("ART.DBF"));
    t.GoBottom();
    t.Skip(1);
    EXPECT_THROW(t.Replace("DESC", R_CHAR, "x"), TableError); // no record at Eof
}

TEST_F(TableNav, LocateIgnoresCase)
{
    t.SetOrder(1);
    t.GoTop();
    EXPECT_TRUE(t.Locate("DESC", "dadi"));
    EXPECT_EQ(t.RecNo(), 5u);
    EXPECT_TRUE(t.Locate("DESC", "DADI")); // the current record counts
    EXPECT_EQ(t.RecNo(), 5u);
    t.GoTop();
    EXPECT_FALSE(t.Locate("DESC", "chiodi")); // deleted, hidden
    EXPECT_TRUE(t.Eof());
}

TEST_F(TableNav, QueryRefusesBadFiltersAndKeepsTheOldOne)
{
    ASSERT_TRUE(t.Query("QTA>6"));
    QString error;
    EXPECT_FALSE(t.Query("QTA >", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(t.Query("QTA+1", &error)); // not logical
    EXPECT_EQ(t.QueryText(), QStringLiteral("QTA>6"));
    EXPECT_EQ(walkForward(t), (Recs{1, 4, 6}));
    EXPECT_TRUE(t.Query(""));
    EXPECT_EQ(walkForward(t).size(), 5u);
}

// A filter with parameters compares them as values: a value looking like
// xBase text is only text.
TEST_F(TableNav, QueryWithParametersComparesThemAsValues)
{
    const struct
    {
        const char *value;
        Recs expected;
    } cases[] = {{"A02", {2}}, {"a02", {}}, {"A0", {}}, {"A02\" .OR. .T. .OR. \"", {}}};
    for (const auto &c : cases) {
        ASSERT_TRUE(t.Query(QStringLiteral("TRIM(CODICE)==?1"), {XValue::text(QString::fromLatin1(c.value))}))
            << c.value;
        EXPECT_EQ(walkForward(t), c.expected) << c.value;
    }
    QString error;
    EXPECT_FALSE(t.Query(QStringLiteral("TRIM(CODICE)+?1"), {XValue::text(QStringLiteral("x"))}, &error));
    EXPECT_FALSE(t.Query(QStringLiteral("CODICE==?1"), {}, &error)); // its value missing
    EXPECT_EQ(t.QueryText(), QStringLiteral("TRIM(CODICE)==?1"));
    EXPECT_TRUE(t.Query(""));
    EXPECT_EQ(walkForward(t).size(), 5u);
}

TEST_F(TableNav, Expressions)
{
    t.Go(4);
    EXPECT_EQ(t.EvalString("UPPER(DESC)+CODICE"), QStringLiteral("AGO       A01   "));
    EXPECT_EQ(t.EvalNumeric("QTA*2"), 15.0);
    EXPECT_EQ(t.EvalNumeric("DESC"), 0.0); // not a number
    const std::vector<XValue> params{XValue::number(7), XValue::text(std::string("A0"))};
    EXPECT_TRUE(t.EvalLogical("QTA>?1 .AND. CODICE=?2", &params));
    EXPECT_EQ(t.EvalNumeric("RECNO()"), 4.0);
    EXPECT_EQ(t.CurrentKey(), "");
    t.SetOrder(2);
    EXPECT_EQ(t.CurrentKey(), "20240301A01   ");
    EXPECT_THROW(t.EvalLogical("QTA >"), TableError);

    EXPECT_EQ(evalNumericFree("1+2*3"), 7.0);
    EXPECT_EQ(evalStringFree("UPPER(\"abc\")"), QStringLiteral("ABC"));
    EXPECT_TRUE(evalLogicalFree("\"B\" $ \"ABC\""));
    EXPECT_THROW(evalLogicalFree("CODICE=1"), TableError); // no table: no fields
}

TEST_F(TableNav, IndexKeysAndOrders)
{
    EXPECT_EQ(t.IndexCount(), 3);
    EXPECT_EQ(t.IndexOrd(), 0);
    EXPECT_EQ(t.IndexKey(), QString());
    EXPECT_EQ(t.IndexKey(2), QStringLiteral("DTOS(DATA)+CODICE"));
    t.SetOrder(3);
    EXPECT_EQ(t.IndexKey(), QStringLiteral("UPPER(DESC)"));
    EXPECT_EQ(t.IndexFor(), QString());
    EXPECT_THROW(t.SetOrder(4), TableError);
    t.CloseIndexes();
    EXPECT_EQ(t.IndexCount(), 0);
    EXPECT_EQ(t.IndexOrd(), 0);
    EXPECT_EQ(walkForward(t), (Recs{1, 2, 4, 5, 6}));
}

// Names of every length a field can have, and names one byte off (at the
// start, in the middle, at the end, one longer or shorter): each finds its
// own field in any case, and only its own.
TEST_F(TableNav, FieldNamesOfEveryLengthFindOnlyTheirField)
{
    t.Close();
    const auto path = dir / "NOMI.DBF";
    const std::vector<std::string> names = {"A",          "AB",         "ABC",        "ABCD",       "ABCDE", "ABCDEF",
                                            "ABCDEFG",    "ABCDEFGH",   "ABCDEFGHI",  "ABCDEFGHIJ", "QTA1",  "QTA10",
                                            "XBCDEFGHIJ", "ABCDXFGHIJ", "ABCDEFGHIX", "B",          "BA"};
    Table c;
    c.CreateNew(path);
    for (const std::string &n : names)
        c.CreateField(QString::fromStdString(n), 'C', 2);
    c.CreateExec();
    c.Open(path);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::string lower = names[i];
        for (char &ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(c.FieldNum(names[i]), int(i + 1));
        EXPECT_EQ(c.FieldNum(lower), int(i + 1));
    }
    for (const char *absent : {"", "C", "AA", "ABD", "AXC", "ABXD", "ABCDEFGHIJK", "QTA", "QTA2", "QTA100",
                               "ABCDEFGHIY", "AXCDEFGHIJ", "ABCDEFGHIJ ", "ABC\xC8"})
        EXPECT_EQ(c.FieldNum(absent), 0) << absent;
    // One buffer asked again and again, holding another name each time.
    std::string buffer = "ABCDE";
    const char *const where = buffer.data();
    for (const auto &[name, field] : std::vector<std::pair<std::string, int>>{
             {"ABCDE", 5}, {"ABCDF", 0}, {"abcde", 5}, {"ABCDEF", 6}, {"QTA1", 11}, {"QTA10", 12}, {"ABCDE", 5}}) {
        buffer.assign(name);
        ASSERT_EQ(buffer.data(), where);
        EXPECT_EQ(c.FieldNum(buffer), field) << name;
    }
    EXPECT_EQ(c.FieldNum("ABCDE"), 5);
    c.Close();
    EXPECT_EQ(c.FieldNum("ABCDE"), 0); // closed: no names, however recently asked
    // The same object on a file of another layout finds that file's fields.
    const auto other = dir / "NOMI2.DBF";
    Table n;
    n.CreateNew(other);
    n.CreateField("B", 'C', 2);
    n.CreateField("ABCDE", 'C', 2);
    n.CreateExec();
    n.Close();
    c.Open(other);
    EXPECT_EQ(c.FieldNum("ABCDE"), 2);
    EXPECT_EQ(c.FieldNum("A"), 0);
}

// A FieldRef reads and writes what its name does, on each open and each
// table it is used on in turn, wherever the field lies there.
TEST_F(TableNav, FieldRefsFollowTheTableTheyAreUsedOn)
{
    const FieldRef codice("CODICE"), desc("desc"), qta("QTA"), data("DATA");
    t.Go(1);
    t.ReplaceString(desc, QStringLiteral("Bulloni zincati"));
    t.ReplaceDouble(qta, 2.345);
    t.ReplaceDate(data, QDate(2024, 2, 29));
    t.Commit();
    t.Go(2);
    t.Go(1);
    EXPECT_EQ(t.GetString("DESC"), QStringLiteral("Bulloni zi"));
    EXPECT_EQ(t.GetDouble("QTA"), 2.35);
    EXPECT_EQ(t.GetDate("DATA"), QDate(2024, 2, 29));
    EXPECT_EQ(t.GetTrimString(codice), QStringLiteral("B01"));
    EXPECT_EQ(t.GetString(desc), QStringLiteral("Bulloni zi"));
    EXPECT_EQ(t.GetDouble(qta), 2.35);
    EXPECT_EQ(t.GetInteger(qta), 2);
    EXPECT_EQ(t.GetLong(qta), 2);
    EXPECT_EQ(t.GetDate(data), QDate(2024, 2, 29));
    EXPECT_FALSE(t.IsBlank(data));
    t.ReplaceDate(data, QDate());
    EXPECT_TRUE(t.IsBlank(data));
    t.Discard();

    // Another layout: the same names elsewhere, in another table in turn
    // and in this one reopened on it.
    const auto other = dir / "ALTRA.DBF";
    Table c;
    c.CreateNew(other);
    c.CreateField("QTA", 'N', 8, 3);
    c.CreateField("DATA", 'C', 10);
    c.CreateField("CODICE", 'C', 4);
    c.CreateExec();
    c.Open(other);
    c.AppendBlank();
    c.ReplaceDouble(qta, 7.5);
    c.ReplaceDate(data, QDate(2024, 3, 1)); // a character field takes the date's text
    c.ReplaceString(codice, QStringLiteral("Z9"));
    c.Commit();
    for (int giro = 0; giro < 2; ++giro) {
        EXPECT_EQ(t.GetDouble(qta), 2.35);
        EXPECT_EQ(c.GetDouble(qta), 7.5);
        EXPECT_EQ(c.GetString(data), QStringLiteral("01.03.2024"));
        EXPECT_EQ(c.GetTrimString(codice), QStringLiteral("Z9"));
        EXPECT_EQ(t.GetTrimString(codice), QStringLiteral("B01"));
        EXPECT_EQ(t.FieldNum(qta), t.FieldNum("QTA"));
        EXPECT_EQ(c.FieldNum(qta), 1);
        EXPECT_EQ(c.FieldNum(codice), 3);
    }
    // An integer's own digits, as by name, in a number and a text field.
    c.ReplaceLong(qta, 12);
    c.ReplaceLong(codice, 42);
    EXPECT_EQ(c.GetDouble("QTA"), 12);
    EXPECT_EQ(c.GetTrimString("CODICE"), QStringLiteral("42"));
    c.Discard();
    const uint64_t prima = t.OpenId();
    t.Close();
    EXPECT_EQ(t.OpenId(), 0u);
    t.Open(other);
    EXPECT_NE(t.OpenId(), prima);
    EXPECT_NE(t.OpenId(), c.OpenId());
    EXPECT_EQ(t.GetDouble(qta), 7.5);
    EXPECT_EQ(t.GetTrimString(codice), QStringLiteral("Z9"));
}

TEST_F(TableNav, IndexThatDoesNotFitTheTableIsRefused)
{
    t.Close();
    // Same file name, CODICE wider: the key length no longer matches.
    const auto other = dir / "OTHER.DBF";
    Table c;
    c.CreateNew(other);
    c.CreateField("CODICE", 'C', 8);
    c.CreateField("DESC", 'C', 10);
    c.CreateExec();
    try {
        c.Open(other, {fx.ntx[0]});
        FAIL() << "attached an index with the wrong key length";
    } catch (const TableError &e) {
        EXPECT_EQ(e.kind(), TableError::Kind::Corrupt);
        EXPECT_NE(std::string(e.what()).find("ARTCOD.NTX"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.IsOpen());
    // A key naming a field the table lacks.
    c.Open(other);
    try {
        c.AttachIndex(fx.ntx[1]); // DTOS(DATA)+CODICE
        FAIL() << "attached an index whose key does not compile";
    } catch (const TableError &e) {
        EXPECT_EQ(e.kind(), TableError::Kind::Corrupt);
        EXPECT_NE(std::string(e.what()).find("ARTDAT.NTX"), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.IndexCount(), 0);
    EXPECT_TRUE(c.IsOpen());
}

TEST_F(TableNav, LocksBetweenTwoOpensOfOneFile)
{
    Table u;
    u.Open(fx.dbf, fx.ntx, shared());
    EXPECT_TRUE(t.Rlock(2));
    EXPECT_TRUE(t.Rlock(4)); // several records at once
    EXPECT_TRUE(t.Locked(2));
    EXPECT_TRUE(t.LockedByAnyone(2));
    EXPECT_FALSE(u.Locked(2));
    EXPECT_TRUE(u.LockedByAnyone(2));
    EXPECT_FALSE(u.LockedByAnyone(1));
    EXPECT_FALSE(u.Rlock(2));
    EXPECT_TRUE(u.Rlock(1));
    EXPECT_FALSE(u.Flock());

    // Writes need no lock, even on a record locked elsewhere.
    u.Go(2);
    u.Replace("DESC", R_CHAR, "Anellini");
    u.Commit();
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Anellini"));

    t.Unlock(2);
    EXPECT_FALSE(t.Locked(2));
    EXPECT_TRUE(t.Locked(4));
    t.Unlock(0);
    u.Unlock(0);
    EXPECT_TRUE(u.Flock());
    EXPECT_TRUE(u.FileLocked());
    EXPECT_TRUE(u.Locked(5));
    EXPECT_TRUE(t.LockedByAnyone(5));
    EXPECT_FALSE(t.Rlock(5));
    EXPECT_THROW(t.AppendBlank(), TableError);
    u.Unlock(0);
    EXPECT_FALSE(u.FileLocked());

    // AppendBlank locks the new record and keeps the others.
    ASSERT_TRUE(t.Rlock(1));
    t.AppendBlank();
    EXPECT_TRUE(t.Locked(1));
    EXPECT_TRUE(t.Locked(t.RecNo()));
    EXPECT_TRUE(u.LockedByAnyone(t.RecNo()));
    t.Unlock(0);

    // UnlockFile lets the file lock go and keeps the records locked under
    // it, those locked before it and one appended under it alike.
    ASSERT_TRUE(t.Rlock(2));
    ASSERT_TRUE(t.Flock());
    ASSERT_TRUE(t.Rlock(4));
    t.AppendBlank();
    const uint32_t nuovo = t.RecNo();
    t.UnlockFile();
    EXPECT_FALSE(t.FileLocked());
    for (const uint32_t r : {2u, 4u, nuovo}) {
        EXPECT_TRUE(t.Locked(r)) << r;
        EXPECT_FALSE(u.Rlock(r)) << r;
    }
    EXPECT_FALSE(t.Locked(1));
    EXPECT_TRUE(u.Rlock(1));
    EXPECT_TRUE(u.Rlock(3));
    EXPECT_TRUE(u.Rlock(5));
    EXPECT_FALSE(u.Flock());
    u.Unlock(0);
    t.Unlock(nuovo);
    EXPECT_TRUE(u.Rlock(nuovo));
    u.Unlock(0);
    t.Unlock(0);
    EXPECT_TRUE(u.Flock());
}

// Under its file lock an open appends without reading the count again (no
// other appender can pass it); once the lock has gone, another open's
// appends are counted before the next lock's first append.
TEST_F(TableNav, AppendsUnderAFileLockReadTheCountOnce)
{
    Table u;
    u.Open(fx.dbf, fx.ntx, shared());
    t.Close();
    t.Open(fx.dbf, fx.ntx, shared());
    // Reads of three appends and commits, under the file lock or not: the
    // same but for the count read of each append without it.
    const auto letture = [&](bool bloccata) {
        const uint64_t prima = fileCallCounts().reads;
        for (int i = 0; i < 3; ++i) {
            t.AppendBlank();
            t.Replace("DESC", R_CHAR, bloccata ? "Bloccata" : "Libera");
            t.Commit();
            if (!bloccata)
                t.Unlock(0);
        }
        return fileCallCounts().reads - prima;
    };
    const uint64_t libere = letture(false);
    const uint32_t prima = t.RecCount();
    ASSERT_TRUE(t.Flock());
    t.AppendBlank();
    EXPECT_EQ(letture(true) + 3, libere);
    EXPECT_EQ(t.RecCount(), prima + 4);
    EXPECT_THROW(u.AppendBlank(), TableError);
    t.Unlock(0);
    for (int volte : {1, 2}) {
        u.AppendBlank();
        u.Replace("DESC", R_CHAR, "Altra");
        u.Commit();
        u.Unlock(0);
        ASSERT_TRUE(t.Flock());
        t.AppendBlank();
        EXPECT_EQ(t.RecNo(), prima + 4 + 2 * uint32_t(volte)) << volte;
        EXPECT_EQ(t.RecCount(), t.RecNo());
        // UnlockFile lets the count go too.
        if (volte == 1)
            t.UnlockFile();
        t.Unlock(0);
    }
    EXPECT_EQ(u.RecCount(), prima + 8);
    u.Go(prima + 5);
    EXPECT_EQ(u.GetTrimString("DESC"), QStringLiteral("Altra"));
    u.Go(prima + 4);
    EXPECT_EQ(u.GetTrimString("DESC"), QStringLiteral("Bloccata"));
}

// The unlock hook runs once, before the lock it names goes (an Unlock of
// it or of all, a Close), and not for another record's Unlock; a record's
// lock released alone leaves the current record's pending change pending.
TEST_F(TableNav, UnlockHookRunsBeforeItsLockGoesAndReleaseCommitsNothingElse)
{
    Table u;
    u.Open(fx.dbf, fx.ntx, shared());
    t.Close();
    t.Open(fx.dbf, fx.ntx, shared());
    int corse = 0;
    bool bloccato = false;
    struct Contesto
    {
        int *corse;
        bool *bloccato;
        Table *altra;
    } c{&corse, &bloccato, &u};
    const auto gancio = [](void *p) {
        auto *x = static_cast<Contesto *>(p);
        ++*x->corse;
        *x->bloccato = !x->altra->Rlock(2); // still held when it runs
    };
    for (const uint32_t liberando : {2u, 0u}) {
        corse = 0;
        ASSERT_TRUE(t.Rlock(2));
        ASSERT_TRUE(t.Rlock(3));
        t.SetUnlockHook(2, gancio, &c);
        t.Unlock(3);
        EXPECT_EQ(corse, 0);
        t.Unlock(liberando);
        EXPECT_EQ(corse, 1);
        EXPECT_TRUE(bloccato);
        t.Unlock(0);
        EXPECT_EQ(corse, 1); // once
        EXPECT_TRUE(u.Rlock(2));
        u.Unlock(0);
    }
    corse = 0;
    ASSERT_TRUE(t.Rlock(2));
    t.SetUnlockHook(2, gancio, &c);
    t.Close();
    EXPECT_EQ(corse, 1);
    EXPECT_TRUE(bloccato);
    t.Open(fx.dbf, fx.ntx, shared());

    // Released alone: record 2's lock goes, the change of record 4 waits
    // for its own commit, and the hook does not run.
    corse = 0;
    ASSERT_TRUE(t.Rlock(2));
    ASSERT_TRUE(t.Rlock(4));
    t.SetUnlockHook(2, gancio, &c);
    t.Go(4);
    t.Replace("DESC", R_CHAR, "Rondelle");
    t.ReleaseRecordLock(2);
    EXPECT_EQ(corse, 0);
    EXPECT_TRUE(u.Rlock(2));
    EXPECT_FALSE(u.Rlock(4));
    u.Go(4);
    EXPECT_NE(u.GetTrimString("DESC"), QStringLiteral("Rondelle"));
    t.ClearUnlockHook();
    t.Unlock(0);
    EXPECT_EQ(corse, 0);
    u.Go(4);
    EXPECT_EQ(u.GetTrimString("DESC"), QStringLiteral("Rondelle"));
    u.Unlock(0);
}

// Natural-order skips read records in blocks; every other way onto a record
// still reads the disk, so another open's commit is seen there at once.
TEST_F(TableNav, NaturalScanReadAheadGivesWayToGoRefreshAndLocks)
{
    Table w;
    w.Open(fx.dbf, fx.ntx, shared());
    t.SetDeleted(false);
    t.GoTop();
    t.Skip(1); // records 1.. now in the block
    ASSERT_EQ(t.RecNo(), 2u);

    w.Go(4);
    w.Replace("DESC", R_CHAR, "Aghi");
    w.Commit();
    w.Go(2);
    w.Replace("DESC", R_CHAR, "Anellini");
    w.Commit();

    t.Refresh();
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Anellini"));
    t.Go(4);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Aghi"));
    t.GoTop();
    t.Skip(3);
    ASSERT_EQ(t.RecNo(), 4u);
    w.Go(4);
    w.Replace("QTA", R_DOUBLE, 8);
    w.Commit();
    // Locking the current record re-reads it: a Replace starts from the disk.
    ASSERT_TRUE(t.Rlock());
    EXPECT_EQ(t.GetDouble("QTA"), 8.0);
    t.Replace("OK", R_LOGICAL, "T");
    t.Commit();
    t.Unlock(0);
    w.Go(4);
    EXPECT_EQ(w.GetDouble("QTA"), 8.0);
    EXPECT_TRUE(w.GetLogical("OK"));

    // Another open of the file in this process: its writes show at once.
    t.GoTop();
    w.Go(2);
    w.Replace("DESC", R_CHAR, "Rondelle");
    w.Commit();
    t.Skip(1);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Rondelle"));

    // Records appended elsewhere are reached by a scan already under way.
    t.GoTop();
    w.AppendBlank();
    w.Replace("CODICE", R_CHAR, "Z01");
    w.Commit();
    EXPECT_EQ(walkForward(t), (Recs{1, 2, 3, 4, 5, 6, 7}));
}

TEST(TableReadAhead, ExclusiveScanSeesItsOwnWritesBothWays)
{
    Folder dir;
    const Fixture fx = makeFixture(dir);
    Table t;
    t.Open(fx.dbf, fx.ntx, exclusive());
    EXPECT_TRUE(t.Locked(3)); // everything is ours
    t.GoTop();
    t.Skip(1);
    t.Replace("DESC", R_CHAR, "Anellini");
    t.Skip(1); // commits record 2 on the way
    t.Skip(-1);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Anellini"));
    for (int i = 0; i < 300; ++i) { // several blocks, partly not yet on disk
        t.AppendBlank();
        t.ReplaceLong("QTA", i);
    }
    t.GoBottom();
    EXPECT_EQ(t.GetDouble("QTA"), 299.0);
    double sum = 0;
    int seen = 0;
    for (t.GoTop(); !t.Eof(); t.Skip(1), ++seen)
        sum += t.GetDouble("QTA");
    EXPECT_EQ(seen, 305); // record 3 is deleted
    EXPECT_EQ(sum, 10 + 5 + 7.5 + 3 + 12 + 299 * 300 / 2);
    EXPECT_TRUE(verify(t).empty());
}

// A new record enters the orders at its first commit, with its real key.
TEST_F(TableNav, AppendedKeysEnterTheOrdersAtCommit)
{
    Table w;
    w.Open(fx.dbf, fx.ntx, shared());
    w.SetOrder(1);
    w.AppendBlank();
    const uint32_t n = w.RecNo();
    w.Replace("CODICE", R_CHAR, "A00");
    t.SetOrder(1);
    t.GoTop();
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A01")); // not yet in the order
    t.SetOrder(0);
    t.GoBottom();
    EXPECT_EQ(t.RecNo(), n); // natural order shows it
    w.Unlock(0);             // commits
    t.SetOrder(1);
    t.GoTop();
    EXPECT_EQ(t.RecNo(), n);
    // Never replaced: the blank key goes in at the next move.
    w.AppendBlank();
    w.GoTop();
    EXPECT_EQ(w.RecNo(), n + 1);
    EXPECT_TRUE(verify(w).empty());
}

TEST_F(TableNav, KeyPositionsCountEveryKeyFromTheScopeStartAndLeadBack)
{
    // Order 1 by CODICE: A01(4) A02(2) B01(1) C01(6) C03(3, deleted) D04(5).
    struct Case
    {
        int order;
        bool hideDeleted;
        const char *scopeBegin; // null = no scope
        const char *scopeEnd;
        std::vector<uint32_t> byPosition; // record of each key, 1-based positions
        // OrdKeyGoto(n) for n = 1.. size+1: the record reached (0 = Eof).
        std::vector<uint32_t> reached;
    };
    const Case cases[] = {
        {1, false, nullptr, nullptr, {4, 2, 1, 6, 3, 5}, {4, 2, 1, 6, 3, 5, 0}},
        // The deleted record keeps its place in the count; going to it gives the next one.
        {1, true, nullptr, nullptr, {4, 2, 1, 6, 3, 5}, {4, 2, 1, 6, 5, 5, 0}},
        {1, true, "A02", "C01", {2, 1, 6}, {2, 1, 6, 0}},
        // The last key of the scope is hidden: nothing after it in the scope.
        {1, true, "C", "C", {6, 3}, {6, 0, 0}},
        {2, false, "202401", "202401", {1, 5, 6}, {1, 5, 6, 0}},
        {3, false, nullptr, nullptr, {4, 2, 1, 6, 3, 5}, {4, 2, 1, 6, 3, 5, 0}},
        // Natural order: the record numbers.
        {0, false, nullptr, nullptr, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 0}},
        {0, true, nullptr, nullptr, {1, 2, 3, 4, 5, 6}, {1, 2, 4, 4, 5, 6, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " hide " << c.hideDeleted << " scope "
                                        << (c.scopeBegin ? c.scopeBegin : "-"));
        t.SetOrder(c.order);
        t.ClearScope();
        t.SetDeleted(c.hideDeleted);
        if (c.scopeBegin)
            t.SetScope(QString::fromLatin1(c.scopeBegin), QString::fromLatin1(c.scopeEnd));
        for (size_t i = 0; i < c.byPosition.size(); ++i) {
            t.Go(c.byPosition[i]);
            EXPECT_EQ(t.OrdKeyNo(), i + 1) << "record " << c.byPosition[i];
        }
        for (size_t n = 0; n < c.reached.size(); ++n) {
            const bool ok = t.OrdKeyGoto(n + 1);
            EXPECT_EQ(ok, c.reached[n] != 0) << "position " << n + 1;
            EXPECT_EQ(ok ? t.RecNo() : 0u, c.reached[n]) << "position " << n + 1;
            EXPECT_EQ(t.Eof(), !ok);
        }
        // Skips go on from the record reached.
        if (c.order > 0 && c.reached.size() > 2 && c.reached[1] && c.reached[2]) {
            t.OrdKeyGoto(2);
            t.Skip(1);
            EXPECT_EQ(t.RecNo(), c.reached[2]);
        }
        EXPECT_FALSE(t.OrdKeyGoto(0));
        t.GoBottom();
        t.Skip(1);
        EXPECT_EQ(t.OrdKeyNo(), 0u) << "at Eof";
        t.ClearScope();
    }
}

TEST_F(TableNav, KeyPositionsFollowKeysWrittenThroughAnotherOpenOfTheTable)
{
    t.SetOrder(1);
    t.Go(6);
    EXPECT_EQ(t.OrdKeyNo(), 4u);
    ASSERT_TRUE(t.OrdKeyGoto(6));
    EXPECT_EQ(t.RecNo(), 5u);

    // Another workstation adds a key in front and moves one past the end.
    Table other;
    other.Open(fx.dbf, fx.ntx, shared());
    other.AppendBlank();
    other.ReplaceString("CODICE", QStringLiteral("A00"));
    other.Commit();
    other.Go(4);
    other.ReplaceString("CODICE", QStringLiteral("Z99"));
    other.Commit();
    other.Unlock(0);
    other.Close();

    // A00(7) A02(2) B01(1) C01(6) C03(3) D04(5) Z99(4)
    t.Go(6);
    EXPECT_EQ(t.OrdKeyNo(), 4u);
    t.Go(7);
    EXPECT_EQ(t.OrdKeyNo(), 1u);
    t.Go(4);
    EXPECT_EQ(t.OrdKeyNo(), 7u);
    ASSERT_TRUE(t.OrdKeyGoto(6));
    EXPECT_EQ(t.RecNo(), 5u);
    ASSERT_TRUE(t.OrdKeyGoto(7));
    EXPECT_EQ(t.RecNo(), 4u);

    // Our own change moves the counts at once as well.
    t.Go(5);
    t.ReplaceString("CODICE", QStringLiteral("0"));
    t.Commit();
    EXPECT_EQ(t.OrdKeyNo(), 1u);
    t.Go(7);
    EXPECT_EQ(t.OrdKeyNo(), 2u);
}

// A benchmark times the calls of a stretch of work made again alone: the
// hook must see each read, write, lock and fstat the counters count (no
// file is opened or looked up here), on the table's own files, and nothing
// once it is taken away.
TEST_F(TableNav, TheCallHookSeesEveryCountedCall)
{
    static std::vector<FileCall> seen;
    seen.clear();
    const FileCallCounts before = fileCallCounts();
    setFileCallHook([](const FileCall &c) { seen.push_back(c); });
    t.AppendBlank();
    t.Replace("DESC", R_CHAR, "Aggancio");
    t.Unlock(0);
    t.Go(2);
    ASSERT_TRUE(t.Rlock());
    t.Replace("QTA", R_DOUBLE, 7.0);
    t.Unlock(0);
    t.SetOrder(1);
    t.Seek(QStringLiteral("C"));
    setFileCallHook(nullptr);
    const FileCallCounts after = fileCallCounts();
    t.Go(1);
    t.Rlock();
    t.Unlock(0);

    FileCallCounts tally;
    std::set<int> fds;
    for (const FileCall &c : seen) {
        fds.insert(c.fd);
        switch (c.kind) {
        case FileCall::Read:
            ++tally.reads;
            break;
        case FileCall::Write:
            ++tally.writes;
            break;
        case FileCall::Stat:
            ++tally.stats;
            break;
        default:
            ++tally.locks;
        }
    }
    EXPECT_GT(tally.writes, 0u);
    EXPECT_GT(tally.locks, 0u);
    EXPECT_EQ(tally.reads, after.reads - before.reads);
    EXPECT_EQ(tally.writes, after.writes - before.writes);
    EXPECT_EQ(tally.locks, after.locks - before.locks);
    EXPECT_EQ(tally.stats, after.stats - before.stats);
    std::set<std::filesystem::path> files;
    for (const int fd : fds) {
        const auto link = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd));
        files.insert(link.filename());
    }
    std::set<std::filesystem::path> expected{fx.dbf.filename()};
    for (const auto &n : fx.ntx)
        expected.insert(n.filename());
    for (const auto &f : files)
        EXPECT_TRUE(expected.count(f)) << f;
    EXPECT_TRUE(files.count(fx.dbf.filename()));
}

// A shared Go leaves the record unread: a lock taken next reads it once,
// under the lock, so a change another open made in between is what the
// buffer holds; a field read, a skip or an append after Go each see their
// own record.
TEST_F(TableNav, AGoReadsItsRecordOnceAtItsFirstUseOrUnderTheLock)
{
    Table u;
    u.Open(fx.dbf, fx.ntx, shared());
    static std::vector<FileCall> seen;
    const std::string dbfName = fx.dbf.filename().string();
    const auto recordReads = [&] {
        size_t n = 0;
        for (const FileCall &c : seen)
            if (c.kind == FileCall::Read &&
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(c.fd)).filename() == dbfName)
                ++n;
        return n;
    };

    seen.clear();
    setFileCallHook([](const FileCall &c) { seen.push_back(c); });
    t.Go(4);
    EXPECT_EQ(recordReads(), 0u);
    u.Go(4);
    u.Replace("QTA", R_DOUBLE, 8.25);
    u.Commit();
    seen.clear();
    ASSERT_TRUE(t.Rlock());
    EXPECT_EQ(recordReads(), 1u);
    EXPECT_DOUBLE_EQ(t.GetDouble("QTA"), 8.25); // written by u after t's Go
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("A01"));
    EXPECT_EQ(recordReads(), 1u);
    t.Replace("QTA", R_DOUBLE, 9.5);
    t.Unlock(4);
    setFileCallHook(nullptr);
    u.Go(4);
    EXPECT_DOUBLE_EQ(u.GetDouble("QTA"), 9.5);

    // Skips start from the record Go named: CODICE order A01 A02 B01 C01 C03 D04.
    t.SetOrder(1);
    t.Go(1);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), 6u);
    t.Go(2);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), 4u);

    // An append right after Go holds a blank record of its own.
    t.Go(2);
    t.AppendBlank();
    EXPECT_EQ(t.RecNo(), 7u);
    EXPECT_EQ(t.GetTrimString("CODICE"), QString());
    t.Replace("CODICE", R_CHAR, "E05");
    t.Unlock(0);
    u.Go(7);
    EXPECT_EQ(u.GetTrimString("CODICE"), QStringLiteral("E05"));
    u.Go(2);
    EXPECT_EQ(u.GetTrimString("CODICE"), QStringLiteral("A02"));

    // Go past the end stays Eof; a lock on another record leaves Go's alone.
    t.Go(99);
    EXPECT_TRUE(t.Eof());
    t.Go(5);
    ASSERT_TRUE(t.Rlock(1));
    EXPECT_EQ(t.RecNo(), 5u);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("D04"));
    t.Unlock(0);
}
