// Table: Pack, Zap, Index with FOR, Reindex, the index verifier, structure
// operations and copies (DBF and text).

#include "table_test_util.h"

#include "platform/table/dbf.h"

#include <functional>

using namespace vorn;
using namespace vorn::tabletest;
using Recs = std::vector<uint32_t>;

namespace {

// Runs table maintenance calls against a fresh fixture table and checks the outcome through record
// counts, index walks and the index verifier. SetUp builds the files in dir and opens t
// exclusively, so tests may pack or zap at once and reopen it otherwise when they need to. The
// fixture holds six records with codes B01, A02, C03, A01, D04 and C01, where record 3 starts out
// deleted, and it opens with three indexes. Members are destroyed in reverse order, so t goes
// before the folder that holds its files.
class TableMaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fx = makeFixture(dir);
        t.Open(fx.dbf, fx.ntx, exclusive());
    }
    // Reads in the table's current order and under its deleted setting, so both must be set before
    // the call. It leaves x at end of file.
    std::vector<QString> column(Table &x, const char *field)
    {
        std::vector<QString> out;
        for (x.GoTop(); !x.Eof(); x.Skip(1))
            out.push_back(x.GetTrimString(field));
        return out;
    }
    Folder dir;
    Fixture fx;
    Table t;
};

} // namespace

// Records 2 and 3 carry the delete mark, so survivors 1, 4, 5 and 6 become 1 to 4. Walking orders
// 1 and 3 afterwards shows that the index entries point at the new numbers.
TEST_F(TableMaint, PackRenumbersAndRebuildsEveryIndex)
{
    t.Go(2);
    t.Delete();
    std::vector<int> seen;
    // Returning true lets the work go on; a false return aborts it, as the Reindex test relies on.
    t.SetProgress([&](int p) {
        seen.push_back(p);
        return true;
    });
    t.Pack();
    EXPECT_EQ(t.RecCount(), 4u);
    // Deleted records are made visible first, so a record that was merely hidden rather than
    // removed would show up in the list.
    t.SetDeleted(false);
    EXPECT_EQ(column(t, "CODICE"), (std::vector<QString>{"B01", "A01", "D04", "C01"}));
    t.SetOrder(1);
    EXPECT_EQ(walkForward(t), (Recs{2, 1, 4, 3}));
    t.SetOrder(3);
    EXPECT_EQ(walkForward(t), (Recs{2, 1, 4, 3}));
    EXPECT_TRUE(verify(t).empty());
    ASSERT_FALSE(seen.empty());
    // Progress may repeat a value but must not go backwards, and it stays within 0 to 100.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_LE(seen.back(), 100);
}

// The fixture's exclusive handle is closed and the files reopened shared. Both calls must throw
// before touching data, so all six records remain.
TEST_F(TableMaint, PackAndZapNeedExclusiveUse)
{
    t.Close();
    t.Open(fx.dbf, fx.ntx, shared());
    EXPECT_THROW(t.Pack(), TableError);
    EXPECT_THROW(t.Zap(), TableError);
    EXPECT_EQ(t.RecCount(), 6u);
}

TEST_F(TableMaint, ZapEmptiesTableAndIndexes)
{
    t.SetOrder(1);
    t.Zap();
    EXPECT_EQ(t.RecCount(), 0u);
    t.GoTop();
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(verify(t).empty());
    t.AppendBlank();
    // Numbering starts again at 1 after a zap.
    EXPECT_EQ(t.RecNo(), 1u);
    t.Replace("CODICE", R_CHAR, "N01");
    t.Commit();
    // Seek works without reopening or choosing an order again: order 1, selected before the zap,
    // is still active and takes the new key.
    EXPECT_TRUE(t.Seek("N01"));
    EXPECT_TRUE(verify(t).empty());
}

TEST_F(TableMaint, IndexWithForConditionFollowsCommits)
{
    const auto q = dir / "_QTA.NTX";
    t.Index(q, "CODICE", "QTA>4");
    // The new index takes the slot after the three fixture indexes and becomes the active order at
    // once.
    EXPECT_EQ(t.IndexCount(), 4);
    EXPECT_EQ(t.IndexOrd(), 4);
    EXPECT_EQ(t.IndexFor(), QStringLiteral("QTA>4"));
    EXPECT_EQ(t.RecNo(), 4u); // on top of the new order
    // By code this is A01, A02, B01, C01. Record 5 fails the condition, and record 3 is deleted
    // and hidden.
    EXPECT_EQ(walkForward(t), (Recs{4, 2, 1, 6}));
    t.Go(5);
    t.Replace("QTA", R_DOUBLE, 9.0);
    t.Go(1); // implicit commit: record 5 enters the index
    t.Replace("QTA", R_DOUBLE, 1.0);
    t.Commit(); // record 1 leaves it
    EXPECT_EQ(walkForward(t), (Recs{4, 2, 6, 5}));
    t.AppendBlank(); // blank QTA: not in the FOR index
    EXPECT_EQ(walkForward(t), (Recs{4, 2, 6, 5}));
    EXPECT_TRUE(verify(t).empty());

    // Building the same file again replaces it in its slot.
    t.SetOrder(1);
    // Order 1 was selected just before, so finding order 4 active shows that rebuilding selects
    // the index again. The count stays at 4, and the old FOR condition is dropped with the old
    // key.
    t.Index(q, "UPPER(DESC)");
    EXPECT_EQ(t.IndexCount(), 4);
    EXPECT_EQ(t.IndexOrd(), 4);
    EXPECT_EQ(t.IndexKey(), QStringLiteral("UPPER(DESC)"));
    EXPECT_EQ(t.IndexFor(), QString());
    EXPECT_TRUE(verify(t).empty());

    EXPECT_THROW(t.Index(dir / "_BAD.NTX", "QTA >"), TableError);
    // The FOR expression parses but gives a number instead of a logical value, so it is refused.
    // Neither failed call may leave an extra index slot behind.
    EXPECT_THROW(t.Index(dir / "_BAD.NTX", "CODICE", "QTA+1"), TableError);
    EXPECT_EQ(t.IndexCount(), 4);
}

// A commit leaves an order alone only when the bytes its key and FOR
// condition read are unchanged: every one-field change keeps every order
// exact, whichever orders read that field.
TEST_F(TableMaint, EveryOrderFollowsTheFieldsItReads)
{
    // These five take slots 4 to 8 after the fixture's three. Between them they read the delete
    // mark, a logical, a number, a text and a date, in the key or in the FOR condition.
    t.Index(dir / "_VIVI.NTX", "CODICE", "!DELETED()");
    t.Index(dir / "_OK.NTX", "IIF(OK, \"S\", \"N\") + CODICE");
    t.Index(dir / "_QTA.NTX", "STR(QTA, 6, 2)");
    t.Index(dir / "_DESC.NTX", "UPPER(DESC)", "QTA > 4");
    t.Index(dir / "_OGGI.NTX", "CODICE", "DATA <= DATE()");
    const struct
    {
        const char *what;
        uint32_t record;
        // Acts on the record that the loop has just moved to, so Go must come before the call.
        std::function<void()> change;
    } changes[] = {
        {"quantity", 1, [&] { t.Replace("QTA", R_DOUBLE, 2.0); }},
        {"quantity back", 1, [&] { t.Replace("QTA", R_DOUBLE, 10.0); }},
        {"flag", 2, [&] { t.Replace("OK", R_LOGICAL, QStringLiteral("T")); }},
        {"description", 4, [&] { t.Replace("DESC", R_CHAR, QStringLiteral("Zeta")); }},
        {"date", 5, [&] { t.Replace("DATA", R_DATESTR, QStringLiteral("01.01.2099")); }},
        {"deleted", 6, [&] { t.Delete(); }},
        {"recalled", 3, [&] { t.Recall(); }},
        {"code", 2, [&] { t.Replace("CODICE", R_CHAR, QStringLiteral("A00")); }},
        {"nothing read", 4, [&] { t.Replace("QTA", R_DOUBLE, 7.5); }},
    };
    // Lets the loop and the walks below see deleted records, so record 6 is missing from order 4
    // because of its FOR condition and not because it is hidden.
    t.SetDeleted(false);
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        t.Go(c.record);
        c.change();
        t.Commit();
        // Every open index is checked after each single change, so a failure points to the step
        // that caused it. Comparing with an empty vector prints the verifier's messages.
        EXPECT_EQ(verify(t), std::vector<std::string>{});
    }
    t.SetOrder(4); // !DELETED(): record 6 left, record 3 came back
    // Codes are now A00, A01, B01, C03 and D04; record 2 leads because its code changed from A02
    // to A00.
    EXPECT_EQ(walkForward(t), (Recs{2, 4, 1, 3, 5}));
    t.SetOrder(7); // QTA > 4 by description
    // Record 1 left when its quantity fell to 2 and returned at 10. Record 4 comes last since its
    // description is now Zeta, and 7.5 keeps it above 4.
    EXPECT_EQ(walkForward(t), (Recs{2, 1, 6, 4}));
}

// Writing through File() skips the index update that a commit does, which leaves the old key for
// record 1 in place.
TEST_F(TableMaint, VerifierFindsKeysWrittenBehindTheIndexAndReindexRepairs)
{
    // Change CODICE of record 1 straight in the file: ARTCOD.NTX goes stale.
    std::vector<char> buf(t.File().recordLength());
    ASSERT_TRUE(t.File().readRecord(1, buf.data()));
    putText(buf.data(), t.File().fields()[0], "Q77");
    t.File().writeRecord(1, buf.data());

    const auto errors = verify(t);
    ASSERT_FALSE(errors.empty());
    bool namesFile = false;
    for (const auto &e : errors)
        namesFile = namesFile || e.find("ARTCOD.NTX") != std::string::npos;
    // The verifier must name the index at fault, not just report that something differs.
    EXPECT_TRUE(namesFile) << errors.front();

    // An interrupted rebuild throws and leaves the old files usable.
    t.SetProgress([](int) { return false; });
    EXPECT_THROW(t.Reindex(), TableError);
    EXPECT_EQ(t.IndexCount(), 3);
    // Without clearing the callback, the next Reindex would be aborted as well.
    t.SetProgress({});

    t.Reindex();
    EXPECT_TRUE(verify(t).empty());
    t.SetOrder(1);
    // The key written straight to the file can be found only after the rebuild has read the record
    // again.
    EXPECT_TRUE(t.Seek("Q77"));
    EXPECT_EQ(t.RecNo(), 1u);
}

// Takes one structure through three routes: a table describing the fields, a new table made from
// that description, and a direct structure copy. All must agree on name, type, width and decimals.
TEST_F(TableMaint, StructureOperations)
{
    const auto src = dir / "WIDE.DBF";
    Table c;
    c.CreateNew(src, 5);
    c.CreateField("TESTO", 'C', 300);
    c.CreateField("IMPORTO", 'N', 15, 2);
    c.CreateField("giorno", 'D', 8);
    c.CreateField("FLAG", 'L', 1);
    c.CreateField("NOTE", 'M', 10);
    c.CreateExec();
    // CreateExec writes the file but leaves the table closed, so an explicit Open has to follow.
    EXPECT_FALSE(c.IsOpen());
    c.Open(src);
    ASSERT_EQ(c.FieldCount(), 5);
    // A width of 300 does not fit in the single length byte of a DBF field descriptor, so it must
    // survive creation and reopening.
    EXPECT_EQ(c.FieldWidth(1), 300);
    // Field names are stored in upper case even when given in lower case.
    EXPECT_EQ(c.FieldName(3), QStringLiteral("GIORNO"));

    const auto ext = dir / "__STRUCT.DBF";
    c.CopyStructureExtended(ext);
    Table s;
    s.Open(ext);
    ASSERT_EQ(s.FieldCount(), 4);
    struct Row
    {
        const char *name, *type;
        int len, dec;
    };
    // The wide text field must be described as length 300 with 0 decimals, not as the split bytes
    // a DBF header uses for long text fields.
    const Row rows[] = {{"TESTO", "C", 300, 0},
                        {"IMPORTO", "N", 15, 2},
                        {"GIORNO", "D", 8, 0},
                        {"FLAG", "L", 1, 0},
                        {"NOTE", "M", 10, 0}};
    s.GoTop();
    for (const Row &r : rows) {
        ASSERT_FALSE(s.Eof());
        EXPECT_EQ(s.GetTrimString("FIELD_NAME"), QString::fromLatin1(r.name));
        EXPECT_EQ(s.GetTrimString("FIELD_TYPE"), QString::fromLatin1(r.type));
        EXPECT_EQ(s.GetLong("FIELD_LEN"), r.len);
        EXPECT_EQ(s.GetLong("FIELD_DEC"), r.dec);
        s.Skip(1);
    }
    EXPECT_TRUE(s.Eof());
    EXPECT_EQ(s.FieldWidth(1), 10);
    EXPECT_EQ(s.FieldWidth(3), 5);
    EXPECT_EQ(s.FieldWidth(4), 3);
    s.Close();

    const auto fromExt = dir / "FROMEXT.DBF";
    const auto copy = dir / "COPY.DBF";
    Table::CreateFrom(fromExt, ext);
    c.CopyStructure(copy);
    for (const auto &p : {fromExt, copy}) {
        Table n;
        n.Open(p);
        ASSERT_EQ(n.FieldCount(), c.FieldCount()) << p;
        for (int i = 1; i <= c.FieldCount(); ++i) {
            EXPECT_EQ(n.FieldName(i), c.FieldName(i));
            EXPECT_EQ(n.FieldType(i), c.FieldType(i));
            EXPECT_EQ(n.FieldWidth(i), c.FieldWidth(i));
            EXPECT_EQ(n.FieldDecimals(i), c.FieldDecimals(i));
        }
        // Only the structure is carried over, never records.
        EXPECT_EQ(n.RecCount(), 0u);
    }
}

TEST_F(TableMaint, AppendFromMatchesFieldsByNameWithConditionAndDeleted)
{
    const auto src = dir / "SRC.DBF";
    {
        // The inner block ends the life of this exclusive handle before AppendFrom reads the file.
        Table s;
        s.CreateNew(src);
        s.CreateField("CODICE", 'C', 4);
        s.CreateField("QTA", 'C', 8); // text into the numeric field
        s.CreateField("EXTRA", 'C', 5);
        s.CreateField("OK", 'L', 1);
        s.CreateExec();
        s.Open(src, {}, exclusive());
        const char *rows[][2] = {{"E01", "4,5"}, {"E02", "abc"}, {"E03", "  2.25"}, {"E04", "9"}};
        for (auto &r : rows) {
            s.AppendBlank();
            s.Replace("CODICE", R_CHAR, r[0]);
            s.Replace("QTA", R_CHAR, r[1]);
            s.Replace("EXTRA", R_CHAR, "xx");
            s.Replace("OK", R_LOGICAL, "T");
            s.Commit();
        }
        s.Go(2);
        s.Delete();
    }
    t.SetOrder(1);
    t.AppendFrom(src, "RECNO()<4");
    // The condition admits E01, E02 and E03, but E02 is deleted and hidden, so 6 + 2 = 8 and E01
    // lands on record 7.
    EXPECT_EQ(t.RecCount(), 8u);
    EXPECT_TRUE(verify(t).empty());
    ASSERT_TRUE(t.Seek("E01"));
    EXPECT_EQ(t.RecNo(), 7u);
    // The text "4,5" becomes 4.5: a decimal comma is accepted as well as the point in "  2.25".
    EXPECT_EQ(t.GetDouble("QTA"), 4.5);
    EXPECT_TRUE(t.GetLogical("OK"));
    EXPECT_TRUE(t.IsBlank("DATA"));
    EXPECT_TRUE(t.IsBlank("DESC"));
    // The source field is four wide and the target six, so the value is padded with spaces. EXTRA
    // has no match here and is ignored, while target fields without a source stay blank.
    EXPECT_EQ(t.GetString("CODICE"), QStringLiteral("E01   "));
    ASSERT_TRUE(t.Seek("E03"));
    EXPECT_EQ(t.GetDouble("QTA"), 2.25);
    EXPECT_FALSE(t.Seek("E02")); // deleted in the source, hidden
    EXPECT_FALSE(t.Seek("E04")); // fails the condition

    // Deleted shown: every record comes, the delete mark with it.
    t.SetDeleted(false);
    t.AppendFrom(src, "RECNO()>=2");
    // Now E02, E03 and E04 all come, so 8 + 3 = 11. E03 is present twice, since appending does not
    // look for duplicates.
    EXPECT_EQ(t.RecCount(), 11u);
    ASSERT_TRUE(t.Seek("E02"));
    EXPECT_TRUE(t.IsDeleted());
    // Text that is not a number, here "abc", turns into 0.
    EXPECT_EQ(t.GetDouble("QTA"), 0.0);
    EXPECT_TRUE(verify(t).empty());

    EXPECT_THROW(t.AppendFrom(src, "NOFIELD>1"), TableError);
    EXPECT_THROW(t.AppendFrom(dir / "MISSING.DBF"), TableError);
    // A bad condition or a missing source must fail before any record is added.
    EXPECT_EQ(t.RecCount(), 11u);
}

// The copy honours order, query, scope and deleted setting together, and writes records in index
// order rather than file order.
TEST_F(TableMaint, CopyFileTakesRecordsAsTheTableShowsThem)
{
    t.SetOrder(1);
    ASSERT_TRUE(t.Query("QTA>4"));
    // The upper limit matches by prefix, so C01 still falls within "C".
    t.SetScope("A", "C");
    t.Go(2);
    const auto out = dir / "OUT.DBF";
    t.CopyFile(out);
    EXPECT_EQ(t.RecNo(), 2u); // position kept
    Table c;
    c.Open(out);
    EXPECT_EQ(column(c, "CODICE"), (std::vector<QString>{"A01", "A02", "B01", "C01"}));
    c.Close();

    t.ClearScope();
    ASSERT_TRUE(t.Query(""));
    t.SetOrder(0);
    // With order, query and scope undone and deleted records shown, all six go out in file order,
    // and record 3 keeps its delete mark.
    t.SetDeleted(false);
    t.CopyFile(out);
    c.Open(out);
    c.SetDeleted(false);
    EXPECT_EQ(c.RecCount(), 6u);
    c.Go(3);
    EXPECT_TRUE(c.IsDeleted());
    EXPECT_EQ(c.GetTrimString("CODICE"), QStringLiteral("C03"));
}

// A DBF memo field holds a block number in its own memo file, so copying the field bytes alone
// would point at the wrong text. The text itself has to be written again in the target.
TEST_F(TableMaint, MemoTextsFollowCopies)
{
    const auto notes = dir / "NOTE.DBF";
    Table n;
    n.CreateNew(notes);
    n.CreateField("CODICE", 'C', 4);
    n.CreateField("NOTE", 'M', 10);
    n.CreateExec();
    n.Open(notes, {}, exclusive());
    n.AppendBlank();
    n.Replace("CODICE", R_CHAR, "M1");
    n.ReplaceMemo("NOTE", QStringLiteral("Prima nota, più lunga di una riga\r\nseconda riga"));
    EXPECT_EQ(n.GetMemo("NOTE"), QStringLiteral("Prima nota, più lunga di una riga\r\nseconda riga"));
    n.Commit();
    n.AppendBlank();
    n.Replace("CODICE", R_CHAR, "M2");
    n.Commit();

    const auto copy = dir / "NOTE2.DBF";
    n.CopyFile(copy);
    n.AppendFrom(copy);
    // The copy's two records are appended to their own source, giving 4: record 3 repeats M1 with
    // its note, record 4 repeats M2 without one.
    EXPECT_EQ(n.RecCount(), 4u);
    n.Go(3);
    EXPECT_EQ(n.GetMemo("NOTE"), QStringLiteral("Prima nota, più lunga di una riga\r\nseconda riga"));
    n.Go(4);
    EXPECT_EQ(n.GetMemo("NOTE"), QString());
    Table c;
    c.Open(copy);
    c.Go(1);
    // GetString on a memo field returns the text, not the stored block number.
    EXPECT_EQ(c.GetString("NOTE"), QStringLiteral("Prima nota, più lunga di una riga\r\nseconda riga"));
}

TEST_F(TableMaint, CopyFileTextLayouts)
{
    const auto small = dir / "TXT.DBF";
    Table s;
    s.CreateNew(small);
    s.CreateField("CODICE", 'C', 4);
    s.CreateField("QTA", 'N', 6, 2);
    s.CreateField("DATA", 'D', 8);
    s.CreateField("OK", 'L', 1);
    s.CreateField("NOTE", 'M', 10); // memo fields are not exported
    s.CreateExec();
    s.Open(small, {}, exclusive());
    s.AppendBlank();
    s.Replace("CODICE", R_CHAR, "AB");
    s.Replace("QTA", R_DOUBLE, 1.5);
    s.Replace("DATA", R_DATESTR, "05.03.2024");
    s.Replace("OK", R_LOGICAL, "T");
    s.ReplaceMemo("NOTE", "nota");
    s.Commit();
    s.AppendBlank(); // blank number, date and logical
    s.Replace("CODICE", R_CHAR, QStringLiteral("è1"));
    s.Commit();
    s.AppendBlank();
    s.Replace("CODICE", R_CHAR, "ZZ");
    s.Delete(); // hidden: not exported

    struct Case
    {
        int layout;
        std::string bytes;
    };
    // The byte 8A is è in the DOS code page. Each literal is split after it because the digit 1
    // would otherwise be read as part of the hex escape. A blank number prints as 0.00, a blank
    // logical as F, and a blank date as nothing, or as eight spaces in the fixed-width layout,
    // where AB pads to four and 1.50 to six.
    const Case cases[] = {
        {TXT_DELIMITED, "\"AB\",1.50,20240305,T\r\n\"\x8A"
                        "1\",0.00,,F\r\n"},
        {TXT_SDF, "AB    1.5020240305T\r\n\x8A"
                  "1    0.00        F\r\n"},
        {TXT_TAB, "AB\t1.50\t20240305\tT\r\n\x8A"
                  "1\t0.00\t\tF\r\n"},
        {TXT_BLANK, "AB 1.50 20240305 T\r\n\x8A"
                    "1 0.00  F\r\n"},
    };
    for (const Case &c : cases) {
        const auto out = dir / ("OUT" + std::to_string(c.layout) + ".TXT");
        s.CopyFileText(out, c.layout);
        // Comparing whole files also proves that the memo and the deleted ZZ record are left out
        // and that no end marker follows the last line.
        EXPECT_EQ(fileBytes(out), c.bytes) << "layout " << c.layout;
    }
    EXPECT_THROW(s.CopyFileText(dir / "X.TXT", 99), TableError);
}

// Encryption and decryption work on the closed file in place, so t is closed before each.
TEST_F(TableMaint, EncryptedTableStaysEncryptedInCopies)
{
    t.Close();
    ASSERT_FALSE(Table::IsEncrypted(fx.dbf));
    Table::DbfEncrypt(fx.dbf, "segreto");
    EXPECT_TRUE(Table::IsEncrypted(fx.dbf));
    // Opening without the password fails, and t can still be opened properly afterwards.
    EXPECT_THROW(t.Open(fx.dbf), TableError);
    Table::OpenOptions o = exclusive();
    o.password = "segreto";
    t.Open(fx.dbf, {}, o);
    t.Go(4);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Ago"));
    const auto copy = dir / "COPIA.DBF";
    t.CopyFile(copy);
    t.Close();
    // The copy was made without naming a password, yet it takes over the encryption of its source.
    EXPECT_TRUE(Table::IsEncrypted(copy));
    Table::DbfDecrypt(fx.dbf, "segreto");
    EXPECT_FALSE(Table::IsEncrypted(fx.dbf));
    t.Open(fx.dbf, fx.ntx);
    // The indexes were not open while the table was encrypted; they still match because the
    // decrypted records are the same as before.
    EXPECT_TRUE(verify(t).empty());
}
