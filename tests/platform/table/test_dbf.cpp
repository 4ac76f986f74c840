/*
 * Tests the DBF layer from single field codecs up to whole encrypted tables, and the file class
 * below it. The codec tests work on a record buffer in memory, where byte 0 is the delete mark and
 * the fields start at offset 1. The table tests share a fixture that creates a table in a new
 * folder, opens it through one or more DbfFile objects and compares what they return with the raw
 * bytes on disk. Two objects open on one path act as two users, so the locking tests need no
 * second process. Tests that edit raw bytes depend on the exact header, record and memo block
 * layout.
 */
#include "dbf_fixture.h"

#include "platform/table/codepage.h"
#include "platform/table/osfile.h"

#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

using namespace vorn;
using namespace vorn::test;
using Kind = TableError::Kind;

namespace {

// Describes a lone numeric field; offset 1 leaves byte 0 of the buffer to the delete mark.
DbfField numField(int width, int dec)
{
    DbfField f;
    f.type = 'N';
    f.width = static_cast<uint16_t>(width);
    f.decimals = static_cast<uint8_t>(dec);
    f.offset = 1;
    return f;
}

std::string putNumberText(double v, int width, int dec)
{
    const DbfField f = numField(width, dec);
    // The '#' filler shows up in the result if putNumber leaves a byte of the field unwritten,
    // because blanks would look like normal padding.
    std::string rec(1 + width, '#');
    putNumber(rec.data(), f, v);
    return rec.substr(1);
}

// LUNGO and MEDIO are wider than the 255 that one length byte can hold, so they exercise the
// two-byte length. With the delete mark a record takes 1312 bytes.
const std::vector<DbfFieldDef> kAllTypes = {
    {"CODICE", 'C', 6, 0}, {"LUNGO", 'C', 1000, 0}, {"MEDIO", 'C', 256, 0}, {"PREZZO", 'N', 15, 4}, {"QTA", 'N', 10, 2},
    {"NUMERO", 'N', 5, 0}, {"DATA", 'D', 8, 0},     {"ATTIVO", 'L', 1, 0},  {"NOTE", 'M', 10, 0},
};

} // namespace

TEST(DbfCodecs, PutNumberRoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case
    {
        double value;
        int width, dec;
        const char *text;
    };
    // As a double, 1.005 lies slightly below 1.005, so rounding the binary value would give 1.00;
    // the expected 1.01 needs rounding on the decimal digits. Other rows cover a carry that adds a
    // digit (99.995 becomes 100.00 and just fills 6), a negative value that rounds to zero and
    // loses its sign, and values too wide for the field, which fill it with asterisks instead of
    // being cut.
    const Case cases[] = {
        {1.005, 6, 2, "  1.01"},
        {-1.005, 6, 2, " -1.01"},
        {2.5, 3, 0, "  3"},
        {-2.5, 3, 0, " -3"},
        {0.125, 5, 2, " 0.13"},
        {1.0049, 6, 2, "  1.00"},
        {99.995, 6, 2, "100.00"},
        {0.5, 1, 0, "1"},
        {-0.001, 5, 2, " 0.00"},
        {0.0, 4, 0, "   0"},
        {0.0, 5, 2, " 0.00"},
        {-12.345, 6, 2, "-12.35"},
        {1234.56785, 15, 4, "      1234.5679"},
        {8.345, 10, 2, "      8.35"},
        {0.07, 4, 1, " 0.1"},
        {123456.0, 5, 0, "*****"},
        {123.45, 5, 2, "*****"},
        {-100.0, 3, 0, "***"},
        {99999.0, 5, 0, "99999"},
        {1e20, 10, 0, "**********"},
        {12.0, 6, 2, " 12.00"},
        {3.14159, 8, 3, "   3.142"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(putNumberText(c.value, c.width, c.dec), c.text) << c.value << " N" << c.width << "." << c.dec;
    // A value that is not a number has no digits to store and is marked like an overflow.
    EXPECT_EQ(putNumberText(std::numeric_limits<double>::quiet_NaN(), 4, 0), "****");
}

TEST(DbfCodecs, ReadingNumbersDatesLogicalsAndMemoPointers)
{
    DbfField n = numField(8, 2);
    // The separate first blank is the delete mark; the eight characters after it are the field.
    std::string rec = " " + std::string("  -12.50");
    EXPECT_DOUBLE_EQ(fieldNumber(rec.data(), n), -12.5);
    rec = " " + std::string("        ");
    EXPECT_EQ(fieldNumber(rec.data(), n), 0.0);
    EXPECT_TRUE(fieldIsBlank(rec.data(), n));
    rec = " " + std::string("********");
    // The asterisks of an overflowed field read as zero, so the number alone does not tell
    // overflow, blank and zero apart.
    EXPECT_EQ(fieldNumber(rec.data(), n), 0.0);

    DbfField d{"D", 'D', 8, 0, 1};
    rec = " 20240229";
    EXPECT_EQ(fieldDate(rec.data(), d), QDate(2024, 2, 29));
    // In turn: a 29 February in a year that is not a leap year, a blank date, separators in place
    // of digits, and all zeros. Each gives a null date, not an error.
    for (const char *bad : {" 20230229", "         ", " 2024-1-1", " 00000000"})
        EXPECT_TRUE(fieldDate(bad, d).isNull()) << bad;
    std::string out(9, '#');
    putDate(out.data(), d, QDate());
    EXPECT_EQ(out, "#        ");
    // A year below 1000 is padded to four digits, otherwise month and day would move to the left.
    putDate(out.data(), d, QDate(987, 6, 5));
    EXPECT_EQ(out, "#09870605");

    DbfField l{"L", 'L', 1, 0, 1};
    for (const char *t : {" T", " t", " Y", " y"})
        EXPECT_TRUE(fieldLogical(t, l)) << t;
    for (const char *f : {" F", " N", "  ", " ?"})
        EXPECT_FALSE(fieldLogical(f, l)) << f;

    DbfField m{"M", 'M', 10, 0, 1};
    out.assign(11, '#');
    // Block 0 means there is no memo and is stored as blanks, not as the digit 0; reading the
    // blanks gives 0 again.
    putMemoBlock(out.data(), m, 0);
    EXPECT_EQ(out, "#          ");
    EXPECT_EQ(fieldMemoBlock(out.data(), m), 0u);
    putMemoBlock(out.data(), m, 1234);
    EXPECT_EQ(out, "#      1234");
    EXPECT_EQ(fieldMemoBlock(out.data(), m), 1234u);
}

TEST(DbfCodecs, TextGoesThroughCp850AndIsCutAtTheWidth)
{
    DbfField c{"C", 'C', 8, 0, 1};
    std::string rec(9, '#');
    // Seven characters become seven CP850 bytes, one each, and a blank fills the eighth. Encoded
    // as UTF-8 the same text would not fit the field.
    putText(rec.data(), c, QStringLiteral("Città €"));
    EXPECT_EQ(rec, std::string("#Citt\x85 \xD5 ", 9));
    EXPECT_EQ(fieldText(rec.data(), c), QStringLiteral("Città € "));
    putText(rec.data(), c, QStringLiteral("Perché troppo lungo"));
    // The cut is made at 8 bytes of CP850, which are also 8 characters.
    EXPECT_EQ(fieldText(rec.data(), c), QStringLiteral("Perché t"));
    putBytes(rec.data(), c, "ab");
    EXPECT_EQ(fieldBytes(rec.data(), c), "ab      ");
}

class DbfTest : public ::testing::Test
{
protected:
    // Declared before path, which is built from it: members are initialised in the order of
    // declaration. Each test gets a new fixture object and so an empty folder.
    TempFolder dir;
    std::filesystem::path path = dir / "ARTICOLI.DBF";

    void makeTable(const std::vector<DbfFieldDef> &defs = kAllTypes, const std::string &password = {})
    {
        DbfFile::create(path, defs, password);
    }

    // Appends records whose CODICE is "R<i>" and NUMERO i.
    void fill(DbfFile &t, int n)
    {
        std::vector<char> rec = blankRecord(t);
        for (int i = 1; i <= n; ++i) {
            putText(rec.data(), field(t, "CODICE"), QStringLiteral("R%1").arg(i));
            putNumber(rec.data(), field(t, "NUMERO"), i);
            const uint32_t recno = t.appendRecord(rec.data());
            // An append returns the number of the new record, which has to be the last one
            // counted.
            EXPECT_EQ(recno, t.recordCount());
        }
    }

    QString codeOf(DbfFile &t, uint32_t recno)
    {
        std::vector<char> rec = blankRecord(t);
        if (!t.readRecord(recno, rec.data()))
            return QStringLiteral("<none>");
        return fieldText(rec.data(), field(t, "CODICE")).trimmed();
    }
};

TEST_F(DbfTest, EveryTypeAndWidthRoundTrips)
{
    makeTable();
    // The different last byte proves that all 1000 bytes are stored and read, not just a shorter
    // run of the same letter.
    const std::string longText = std::string(999, 'x') + "Z";
    {
        // The inner block closes the table before the raw bytes are read below.
        DbfFile t;
        t.open(path, shared());
        ASSERT_EQ(t.fields().size(), kAllTypes.size());
        EXPECT_EQ(t.recordLength(), 1 + 6 + 1000 + 256 + 15 + 10 + 5 + 8 + 1 + 10);
        std::vector<char> rec = blankRecord(t);
        putText(rec.data(), field(t, "CODICE"), QStringLiteral("ABC"));
        putBytes(rec.data(), field(t, "LUNGO"), longText);
        putText(rec.data(), field(t, "MEDIO"), QStringLiteral("più €"));
        putNumber(rec.data(), field(t, "PREZZO"), -1234567.125);
        putNumber(rec.data(), field(t, "QTA"), 0);
        putNumber(rec.data(), field(t, "NUMERO"), 99999);
        putDate(rec.data(), field(t, "DATA"), QDate(2025, 12, 31));
        putLogical(rec.data(), field(t, "ATTIVO"), true);
        putMemoBlock(rec.data(), field(t, "NOTE"), t.writeMemo(0, "nota"));
        EXPECT_EQ(t.appendRecord(rec.data()), 1u);
        t.appendRecord(blankRecord(t).data());
    }
    const std::string bytes = readBytes(path);
    // Extended length of LUNGO: 1000 = 0x03E8 over the length and decimals bytes.
    const size_t lungo = 32 + 32 + 16;
    // The offset is 80: 32 bytes of file header, 32 for the descriptor of CODICE, and byte 16 of
    // the descriptor of LUNGO. Read as little-endian, 0xE8 and 0x03 make 232 + 768 = 1000.
    EXPECT_EQ(static_cast<unsigned char>(bytes[lungo]), 0xE8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[lungo + 1]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x83); // with memo
    EXPECT_EQ(bytes.back(), '\x1A');

    DbfFile t;
    t.open(path, {false, true, {}});
    EXPECT_EQ(t.recordCount(), 2u);
    // Field names are found without regard to case, and an unknown name gives -1 instead of an
    // exception.
    EXPECT_EQ(t.fieldIndex("lungo"), 1);
    EXPECT_EQ(t.fieldIndex("NESSUNO"), -1);
    EXPECT_EQ(field(t, "LUNGO").width, 1000);
    EXPECT_EQ(field(t, "PREZZO").decimals, 4);
    std::vector<char> rec = blankRecord(t);
    ASSERT_TRUE(t.readRecord(1, rec.data()));
    EXPECT_EQ(rec[0], ' ');
    EXPECT_EQ(fieldText(rec.data(), field(t, "CODICE")), QStringLiteral("ABC   "));
    EXPECT_EQ(fieldBytes(rec.data(), field(t, "LUNGO")), longText);
    EXPECT_EQ(fieldText(rec.data(), field(t, "MEDIO")).trimmed(), QStringLiteral("più €"));
    // The number takes 13 characters with its four decimals and is right-aligned in 15, hence the
    // two leading blanks.
    EXPECT_EQ(fieldBytes(rec.data(), field(t, "PREZZO")), "  -1234567.1250");
    EXPECT_DOUBLE_EQ(fieldNumber(rec.data(), field(t, "PREZZO")), -1234567.125);
    EXPECT_EQ(fieldBytes(rec.data(), field(t, "NUMERO")), "99999");
    EXPECT_EQ(fieldDate(rec.data(), field(t, "DATA")), QDate(2025, 12, 31));
    EXPECT_TRUE(fieldLogical(rec.data(), field(t, "ATTIVO")));
    EXPECT_EQ(t.readMemo(fieldMemoBlock(rec.data(), field(t, "NOTE"))), "nota");
    // Record numbers start at 1. Both the number after the last record and 0 return false; they do
    // not throw.
    EXPECT_FALSE(t.readRecord(3, rec.data()));
    EXPECT_FALSE(t.readRecord(0, rec.data()));
}

TEST_F(DbfTest, BlankAndZeroStayDistinctOnDisk)
{
    makeTable();
    DbfFile t;
    t.open(path, shared());
    std::vector<char> rec = blankRecord(t);
    putNumber(rec.data(), field(t, "QTA"), 0);
    t.appendRecord(rec.data());
    // The same buffer is appended twice, first with a stored zero and then with the field blanked,
    // so the two records differ in QTA alone.
    putBlank(rec.data(), field(t, "QTA"));
    t.appendRecord(rec.data());

    ASSERT_TRUE(t.readRecord(1, rec.data()));
    EXPECT_EQ(fieldBytes(rec.data(), field(t, "QTA")), "      0.00");
    EXPECT_FALSE(fieldIsBlank(rec.data(), field(t, "QTA")));
    EXPECT_TRUE(fieldIsBlank(rec.data(), field(t, "NUMERO")));
    EXPECT_TRUE(fieldIsBlank(rec.data(), field(t, "DATA")));
    EXPECT_TRUE(fieldDate(rec.data(), field(t, "DATA")).isNull());
    ASSERT_TRUE(t.readRecord(2, rec.data()));
    EXPECT_EQ(fieldBytes(rec.data(), field(t, "QTA")), "          ");
    // As a number blank also gives 0, so code that has to tell them apart needs fieldIsBlank or
    // the bytes.
    EXPECT_EQ(fieldNumber(rec.data(), field(t, "QTA")), 0.0);
}

TEST_F(DbfTest, TablesOfMoreThan255Fields)
{
    std::vector<DbfFieldDef> defs;
    // Even fields are text and odd ones numeric, so a field index that wrapped at 256 would show
    // up as a wrong value in the last fields.
    for (int i = 0; i < 300; ++i)
        defs.push_back({"F" + std::to_string(i), i % 2 ? 'N' : 'C', 4, 0});
    makeTable(defs);
    {
        DbfFile t;
        t.open(path, exclusive());
        std::vector<char> rec = blankRecord(t);
        for (int i = 0; i < 300; ++i) {
            const DbfField &f = t.fields()[static_cast<size_t>(i)];
            if (f.type == 'N')
                putNumber(rec.data(), f, i);
            else
                putText(rec.data(), f, QString::number(i));
        }
        t.appendRecord(rec.data());
    }
    DbfFile t;
    t.open(path, shared());
    ASSERT_EQ(t.fields().size(), 300u);
    // That is 32 + 9600 + 1 = 9633 bytes: file header, 300 descriptors of 32 bytes and the
    // terminator.
    EXPECT_EQ(t.headerLength(), 32u + 300 * 32 + 1);
    std::vector<char> rec = blankRecord(t);
    ASSERT_TRUE(t.readRecord(1, rec.data()));
    EXPECT_EQ(fieldNumber(rec.data(), field(t, "F299")), 299.0);
    EXPECT_EQ(fieldText(rec.data(), field(t, "F298")), QStringLiteral("298 "));
}

TEST_F(DbfTest, CreateRejectsBadStructuresAndReplacesOldFiles)
{
    // In turn: no fields at all, a name longer than the 10 characters a DBF descriptor holds, two
    // names that differ only in case, a numeric field whose 4 decimals and point use up all 5
    // places and leave none for a digit, and an unknown type.
    EXPECT_EQ(errorKind([&] { makeTable({}); }), Kind::Invalid);
    EXPECT_EQ(errorKind([&] { makeTable({{"NOMETROPPOLUNGO", 'C', 5, 0}}); }), Kind::Invalid);
    EXPECT_EQ(errorKind([&] { makeTable({{"A", 'C', 5, 0}, {"a", 'N', 5, 0}}); }), Kind::Invalid);
    EXPECT_EQ(errorKind([&] { makeTable({{"A", 'N', 5, 4}}); }), Kind::Invalid);
    EXPECT_EQ(errorKind([&] { makeTable({{"A", 'X', 5, 0}}); }), Kind::Invalid);

    makeTable();
    ASSERT_TRUE(std::filesystem::exists(dir / "ARTICOLI.DBT"));
    makeTable({{"codice", 'c', 3, 0}}); // no memo: the stale DBT goes
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTICOLI.DBT"));
    DbfFile t;
    // The path is given in lower case while the file on disk is in upper case, so the open also
    // covers the lookup that ignores case. The field name given in lower case was stored in upper
    // case.
    t.open(dir / "articoli.dbf", shared());
    EXPECT_EQ(t.fields()[0].name, "CODICE");
    EXPECT_FALSE(t.hasMemo());
}

TEST_F(DbfTest, MemoRoundTripAndNewBlocksForAChangedText)
{
    makeTable();
    DbfFile t;
    t.open(path, shared());
    const std::string big(1500, 'm'); // 3 blocks with the terminator
    const uint32_t b1 = t.writeMemo(0, big);
    const uint32_t b2 = t.writeMemo(0, "seconda");
    // Block 0 is the header of the DBT, so the first memo starts at 1. It fills blocks 1 to 3 and
    // the next one starts at 4.
    EXPECT_EQ(b1, 1u);
    EXPECT_EQ(b2, 4u);
    EXPECT_EQ(t.readMemo(b1), big);
    EXPECT_EQ(t.readMemo(b2), "seconda");
    EXPECT_EQ(t.readMemo(0), "");
    EXPECT_EQ(t.writeMemo(b1, big), b1); // the same text keeps its blocks
    // A changed text goes to new blocks, even when it would fit the old ones:
    // the old text stays whole until the record points elsewhere.
    const uint32_t b3 = t.writeMemo(b1, std::string(1533, 'k'));
    // The text of 1533 bytes and its two end marks take 1535 of the 1536 bytes in three blocks, so
    // it occupies 5 to 7 and the following memo starts at 8.
    EXPECT_EQ(b3, 5u);
    EXPECT_EQ(t.readMemo(b1), big);
    EXPECT_EQ(t.readMemo(b3), std::string(1533, 'k'));
    const uint32_t b4 = t.writeMemo(b3, "più corta");
    EXPECT_EQ(b4, 8u);
    EXPECT_EQ(t.readMemo(b3), std::string(1533, 'k'));
    EXPECT_EQ(t.readMemo(b4), "più corta");
    // An empty text gives block 0 and takes no space, which is why the next memo gets block 9.
    EXPECT_EQ(t.writeMemo(b4, ""), 0u);
    EXPECT_EQ(t.writeMemo(0, "x"), 9u);

    const std::string dbt = readBytes(dir / "ARTICOLI.DBT");
    // Blocks 0 to 9 of 512 bytes each. The first four bytes of the header hold the next free
    // block, 10, in little-endian order.
    EXPECT_EQ(dbt.size(), 10u * 512);
    EXPECT_EQ(dbt.substr(0, 4), std::string("\x0A\0\0\0", 4));
    EXPECT_EQ(dbt.substr(9 * 512, 3), "x\x1A\x1A");

    std::string msg;
    // Block 11 lies past the end of the file, and following such a pointer has to fail instead of
    // returning an empty text.
    EXPECT_EQ(errorKind([&] { t.readMemo(11); }, &msg), Kind::Corrupt);
    EXPECT_NE(msg.find("ARTICOLI.DBT"), std::string::npos) << msg;
}

TEST_F(DbfTest, CorruptFilesGiveClearErrorsNamingTheFile)
{
    makeTable({{"CODICE", 'C', 10, 0}, {"NOTE", 'M', 10, 0}});
    {
        DbfFile t;
        t.open(path, exclusive());
        std::vector<char> rec = blankRecord(t);
        for (int i = 0; i < 5; ++i)
            t.appendRecord(rec.data());
        // Record 5 gets a pointer to a block that does not exist. The table itself stays valid,
        // and the bad pointer is followed near the end of this test.
        putMemoBlock(rec.data(), field(t, "NOTE"), 77);
        t.writeRecord(5, rec.data());
    }
    const std::string good = readBytes(path);
    // The header takes 32 + 64 + 1 = 97 bytes and a record 1 + 10 + 10 = 21. Five records and the
    // end mark make a file of 203 bytes.
    const size_t hlen = 32 + 2 * 32 + 1, reclen = 21;
    ASSERT_EQ(good.size(), hlen + 5 * reclen + 1);

    struct Case
    {
        const char *what;
        std::string bytes;
    };
    std::string badRecLen = good;
    // Byte 10 is the low byte of the record length: the header now says 30 where the fields add up
    // to 21.
    badRecLen[10] = 30;
    std::string badHeaderLen = good;
    // Byte 8 is the low byte of the header length; 40 falls inside the first descriptor, which
    // runs from 32 to 63.
    badHeaderLen[8] = 40;
    std::string noTerminator = good;
    noTerminator[hlen - 1] = ' ';
    std::string zeroWidth = good;
    // Byte 16 of the first descriptor is the width of CODICE.
    zeroWidth[32 + 16] = 0;
    const Case cases[] = {
        {"header shorter than 32 bytes", good.substr(0, 20)},
        {"empty file", ""},
        {"record length not matching the fields", badRecLen},
        {"header length inside the descriptors", badHeaderLen},
        {"descriptors without terminator", noTerminator},
        {"field of width zero", zeroWidth},
        {"truncated record area", good.substr(0, hlen + 3 * reclen)},
        {"header length past the end", good.substr(0, 60)},
    };
    // Each damaged image must be refused while opening, before any record is read, and the message
    // must name the file.
    for (const Case &c : cases) {
        writeBytes(path, c.bytes);
        std::string msg;
        EXPECT_EQ(errorKind(
                      [&] {
                          DbfFile t;
                          t.open(path, shared());
                      },
                      &msg),
                  Kind::Corrupt)
            << c.what;
        EXPECT_NE(msg.find("ARTICOLI.DBF"), std::string::npos) << c.what << ": " << msg;
    }

    // A record count beyond the data found only when reading (file shrunk while open).
    writeBytes(path, good);
    DbfFile t;
    t.open(path, shared());
    // The open keeps the count of five it read earlier. Record 2 is still whole, while record 4
    // lies within the count but past the end of the file, so it is reported as corrupt and not as
    // a missing record.
    std::filesystem::resize_file(path, hlen + 2 * reclen);
    std::vector<char> rec = blankRecord(t);
    EXPECT_TRUE(t.readRecord(2, rec.data()));
    std::string msg;
    EXPECT_EQ(errorKind([&] { t.readRecord(4, rec.data()); }, &msg), Kind::Corrupt);
    EXPECT_NE(msg.find("troncato"), std::string::npos) << msg;
    t.close();

    // Memo pointer past the end of the DBT; a missing DBT.
    writeBytes(path, good);
    t.open(path, shared());
    ASSERT_TRUE(t.readRecord(5, rec.data()));
    EXPECT_EQ(errorKind([&] { t.readMemo(fieldMemoBlock(rec.data(), field(t, "NOTE"))); }), Kind::Corrupt);
    t.close();
    // Without its DBT a table with a memo field does not open, and the error names the DBT instead
    // of the DBF.
    std::filesystem::remove(dir / "ARTICOLI.DBT");
    EXPECT_EQ(errorKind([&] { t.open(path, shared()); }, &msg), Kind::NotFound);
    EXPECT_NE(msg.find("ARTICOLI.DBT"), std::string::npos) << msg;
    EXPECT_EQ(errorKind([&] { t.open(dir / "MANCA.DBF", shared()); }, &msg), Kind::NotFound);
    EXPECT_NE(msg.find("MANCA.DBF"), std::string::npos) << msg;
    // After a failed open the object is left closed, so it can be used for another open.
    EXPECT_FALSE(t.isOpen());
}

TEST_F(DbfTest, SharedAndExclusiveExcludeEachOtherInOneProcess)
{
    makeTable();
    struct Case
    {
        bool firstExclusive, secondExclusive, secondOpens;
    };
    // Two shared opens are the one pair that goes together. The objects live inside the loop, so
    // the locks of one case are gone before the next begins.
    for (const Case c :
         {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}, Case{true, true, false}}) {
        DbfFile a, b;
        a.open(path, {c.firstExclusive, false, {}});
        std::string msg;
        if (c.secondOpens) {
            EXPECT_NO_THROW(b.open(path, {c.secondExclusive, false, {}}));
        } else {
            EXPECT_EQ(errorKind([&] { b.open(path, {c.secondExclusive, false, {}}); }, &msg), Kind::InUse);
            EXPECT_EQ(msg, "File ARTICOLI.DBF bloccato da altro utente.");
            a.close();
            // The refused object is used again here, which also shows that the failed attempt left
            // nothing behind that blocks a later open.
            EXPECT_NO_THROW(b.open(path, {c.secondExclusive, false, {}})); // free again once closed
        }
    }
    // A read-only opener counts as a shared one.
    DbfFile ro, ex;
    ro.open(path, {false, true, {}});
    EXPECT_EQ(errorKind([&] { ex.open(path, exclusive()); }), Kind::InUse);
    // Appending through a read-only open is a wrong use of the object and gives Invalid, not a
    // lock error.
    EXPECT_EQ(errorKind([&] { ro.appendRecord(blankRecord(ro).data()); }), Kind::Invalid);
}

TEST_F(DbfTest, RecordAndFileLocksBetweenTwoOpens)
{
    makeTable();
    DbfFile a, b;
    a.open(path, shared());
    b.open(path, shared());

    // The table is empty: a record lock is taken on a number, and the record need not exist.
    ASSERT_TRUE(a.lockRecord(3));
    EXPECT_TRUE(a.lockRecord(3)); // again: still one lock
    EXPECT_TRUE(a.recordLockedByMe(3));
    EXPECT_FALSE(a.recordLockedByOther(3));
    EXPECT_TRUE(b.recordLockedByOther(3));
    EXPECT_FALSE(b.recordLockedByMe(3));
    EXPECT_FALSE(b.lockRecord(3));
    EXPECT_TRUE(b.lockRecord(4));
    // Each side is stopped by the other's record lock: b by 3, a by 4. A refused file lock must
    // also leave the record locks in place.
    EXPECT_FALSE(b.lockFile()); // records held elsewhere
    EXPECT_FALSE(a.lockFile());
    EXPECT_FALSE(b.fileLockedByOther()); // record locks are not a file lock
    // With 4 released, the lock on 3 that remains is a's own, and that one does not stop a from
    // locking the file.
    b.unlockRecord(4);

    // File lock over a held record; unlocking the record keeps the file lock.
    ASSERT_TRUE(a.lockFile());
    EXPECT_TRUE(b.fileLockedByOther());
    EXPECT_TRUE(b.recordLockedByOther(9));
    EXPECT_FALSE(b.lockRecord(9));
    // Releasing the record must not open a gap in the range the file lock covers, so b is still
    // refused on 3.
    a.unlockRecord(3);
    EXPECT_TRUE(b.fileLockedByOther());
    EXPECT_FALSE(b.lockRecord(3));
    EXPECT_TRUE(a.recordLockedByMe(3)); // the file lock covers it

    // Unlocking the file keeps the records still held.
    ASSERT_TRUE(a.lockRecord(5));
    ASSERT_TRUE(a.lockRecord(7));
    // Giving up the file lock uncovers what a still holds singly: 5 and 7, locked while it held
    // the file. Record 3 was released in the meantime, so it becomes free together with 6, which
    // was never locked.
    a.unlockFile();
    EXPECT_FALSE(a.fileLockedByMe());
    EXPECT_FALSE(b.fileLockedByOther());
    EXPECT_FALSE(b.lockRecord(5));
    EXPECT_FALSE(b.lockRecord(7));
    EXPECT_TRUE(b.lockRecord(6));
    EXPECT_TRUE(b.lockRecord(3));
    EXPECT_EQ(a.heldRecords(), (std::set<uint32_t>{5, 7}));

    a.unlockAll();
    EXPECT_TRUE(a.heldRecords().empty());
    EXPECT_TRUE(b.lockRecord(5));
    b.unlockAll();
    EXPECT_TRUE(a.lockFile());
    a.close(); // closing drops every lock of that open
    EXPECT_FALSE(b.fileLockedByOther());
    EXPECT_TRUE(b.lockFile());
}

TEST_F(DbfTest, AppendIsRefusedWhileAnotherOpenHoldsTheFileLock)
{
    makeTable();
    DbfFile a, b;
    a.open(path, shared());
    b.open(path, shared());
    ASSERT_TRUE(a.lockFile());
    std::string msg;
    // An append extends the file and changes the count, so it has to respect the file lock
    // although the new record itself is not locked by anyone.
    EXPECT_EQ(errorKind([&] { b.appendRecord(blankRecord(b).data()); }, &msg), Kind::Locked);
    EXPECT_NE(msg.find("ARTICOLI.DBF"), std::string::npos);
    EXPECT_EQ(a.appendRecord(blankRecord(a).data()), 1u); // the holder may append
    EXPECT_TRUE(b.lockRecord(1) == false);
    a.unlockFile();
    ASSERT_TRUE(a.lockRecord(1));
    EXPECT_EQ(b.appendRecord(blankRecord(b).data()), 2u); // a record lock does not stop appends
    // Passing true reads the count from the file again; a has not seen the append made through b.
    EXPECT_EQ(a.recordCount(true), 2u);
}

// Each open appends after the count it last knew; another open's append
// since (still held, or committed and released) moves it to the next free
// number, and no record is ever written over.
TEST_F(DbfTest, OpensWithAnOldCountAppendAfterEachOther)
{
    makeTable({{"CODICE", 'C', 10, 0}, {"NUMERO", 'N', 5, 0}});
    DbfFile a, b;
    a.open(path, shared());
    b.open(path, shared());
    const auto append = [&](DbfFile &t, const char *code) {
        std::vector<char> rec = blankRecord(t);
        putText(rec.data(), field(t, "CODICE"), QString::fromLatin1(code));
        return t.appendRecord(rec.data());
    };
    EXPECT_EQ(append(a, "A1"), 1u);
    // An append leaves the new record locked by the open that made it. Here b still believes the
    // table is empty, finds 1 held and moves on to 2.
    EXPECT_EQ(append(b, "B1"), 2u); // 1 still held by a
    EXPECT_TRUE(b.recordLockedByMe(2));
    a.unlockRecord(1);
    EXPECT_EQ(append(a, "A2"), 3u); // a knew one record: 2 is held by b
    b.unlockRecord(2);
    a.unlockRecord(3);
    EXPECT_EQ(append(b, "B2"), 4u); // b knew two: 3 is free again but counted
    // The number that b had to pass over must not stay locked by it, or other users would be kept
    // out of a record that b never wrote.
    EXPECT_FALSE(b.recordLockedByMe(3));
    EXPECT_EQ(a.recordCount(true), 4u);
    const char *want[] = {"A1", "B1", "A2", "B2"};
    for (uint32_t r = 1; r <= 4; ++r)
        EXPECT_EQ(codeOf(a, r), QString::fromLatin1(want[r - 1])) << r;
}

TEST_F(DbfTest, SharedOpensSeeEachOthersWrites)
{
    makeTable();
    DbfFile a, b;
    a.open(path, shared());
    b.open(path, shared());
    fill(a, 2);
    // The count is cached in each open, so b keeps its old value until a fresh read is asked for.
    EXPECT_EQ(b.recordCount(), 0u);
    EXPECT_EQ(b.recordCount(true), 2u);
    fill(a, 3);                    // records 3..5
    // fill starts its codes at R1 on each call, so records 3 to 5 hold R1 to R3.
    EXPECT_EQ(codeOf(b, 5), "R3"); // past the cached count: re-read
    std::vector<char> rec = blankRecord(a);
    ASSERT_TRUE(a.readRecord(1, rec.data()));
    putText(rec.data(), field(a, "CODICE"), QStringLiteral("NUOVO"));
    // Byte 0 is the delete mark, and the change travels through writeRecord with the rest of the
    // record. A deleted record can still be read.
    rec[0] = '*';
    a.writeRecord(1, rec.data());
    ASSERT_TRUE(b.readRecord(1, rec.data()));
    EXPECT_EQ(rec[0], '*');
    EXPECT_EQ(codeOf(b, 1), "NUOVO");
    // writeRecord changes existing records; with five in the table, number 9 is refused and the
    // file does not grow.
    EXPECT_EQ(errorKind([&] { a.writeRecord(9, rec.data()); }), Kind::Invalid);
}

TEST_F(DbfTest, ExclusiveModeBuffersAppendsUntilFlush)
{
    makeTable({{"CODICE", 'C', 10, 0}, {"NUMERO", 'N', 5, 0}, {"DESCR", 'C', 100, 0}});
    DbfFile t;
    t.open(path, exclusive());
    fill(t, 3000); // more than one write-back buffer
    std::vector<char> rec = blankRecord(t);
    // Read before any flush: a record that may still be in the write-back buffer has to be found
    // there.
    ASSERT_TRUE(t.readRecord(2999, rec.data()));
    EXPECT_EQ(fieldNumber(rec.data(), field(t, "NUMERO")), 2999.0);
    putNumber(rec.data(), field(t, "NUMERO"), 7);
    // Record 3000 is rewritten before the flush as well, so the buffered copy has to take the
    // change. The value 7 is checked after the table is opened again.
    t.writeRecord(3000, rec.data());
    t.flush(true);
    const std::string bytes = readBytes(path);
    // The count sits at byte 4 in little-endian order: 0xB8 + 0x0B * 256 = 184 + 2816 = 3000.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\xB8\x0B\0\0", 4)); // 3000
    // A record takes 116 bytes and the header 129, so the file has 129 + 348000 + 1 = 348130
    // bytes.
    EXPECT_EQ(bytes.size(), t.headerLength() + 3000u * t.recordLength() + 1);
    t.close();
    t.open(path, shared());
    EXPECT_EQ(t.recordCount(), 3000u);
    ASSERT_TRUE(t.readRecord(3000, rec.data()));
    EXPECT_EQ(fieldNumber(rec.data(), field(t, "NUMERO")), 7.0);
    // Last update date is today's.
    const QDate today = QDate::currentDate();
    // The year is stored as years since 1900. The cast to unsigned is needed because the value
    // passes 127 from the year 2028 on.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), today.year() - 1900);
    EXPECT_EQ(bytes[2], today.month());
    EXPECT_EQ(bytes[3], today.day());
}

TEST_F(DbfTest, ARecordPastTheCountIsOverwrittenByTheNextAppend)
{
    makeTable({{"CODICE", 'C', 10, 0}, {"NUMERO", 'N', 5, 0}});
    {
        DbfFile t;
        t.open(path, shared());
        fill(t, 2);
    }
    // As left by a process killed between writing the record and the count.
    std::string bytes = readBytes(path);
    // Takes off the end mark so that the extra record follows the last counted one directly. It is
    // 16 bytes long like the others: 1 + 10 + 5.
    bytes.pop_back();
    bytes += " MORTO" + std::string(10, ' ') + "\x1A";
    writeBytes(path, bytes);
    DbfFile t;
    t.open(path, shared());
    EXPECT_EQ(t.recordCount(), 2u);
    // The count in the header decides what exists. The bytes of the third record are in the file,
    // but it is not visible until an append has written over it.
    EXPECT_EQ(codeOf(t, 3), "<none>");
    fill(t, 1);
    EXPECT_EQ(t.recordCount(), 3u);
    EXPECT_EQ(codeOf(t, 3), "R1");
}

TEST_F(DbfTest, ZapAndPack)
{
    makeTable();
    DbfFile t;
    t.open(path, shared());
    // Both operations renumber or remove records under every other user, so they need the table
    // open in exclusive mode.
    EXPECT_EQ(errorKind([&] { t.pack(); }), Kind::Invalid);
    EXPECT_EQ(errorKind([&] { t.zap(); }), Kind::Invalid);
    t.close();

    t.open(path, exclusive());
    std::vector<char> rec = blankRecord(t);
    for (int i = 1; i <= 10; ++i) {
        putText(rec.data(), field(t, "CODICE"), QStringLiteral("R%1").arg(i));
        // Odd records get a memo and every third one is marked deleted. Of the memos, those of 1,
        // 5 and 7 belong to records that survive the pack.
        putMemoBlock(rec.data(), field(t, "NOTE"), i % 2 ? t.writeMemo(0, "nota " + std::to_string(i)) : 0);
        rec[0] = i % 3 == 0 ? '*' : ' ';
        t.appendRecord(rec.data());
    }
    // Interrupted: nothing changes.
    t.pack([](int percent) { return percent < 50; });
    // The callback returned false at 50 percent or later, and the table still has its ten records,
    // including the deleted ones.
    EXPECT_EQ(t.recordCount(), 10u);
    EXPECT_EQ(codeOf(t, 3), "R3");

    std::vector<int> seen;
    t.pack([&](int percent) {
        seen.push_back(percent);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // Progress never goes back, and the last report is 100.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    const char *kept[] = {"R1", "R2", "R4", "R5", "R7", "R8", "R10"};
    ASSERT_EQ(t.recordCount(), 7u);
    for (uint32_t r = 1; r <= 7; ++r) {
        EXPECT_EQ(codeOf(t, r), kept[r - 1]);
        ASSERT_TRUE(t.readRecord(r, rec.data()));
        // Takes the original number back out of the code, so "R10" gives 10, to tell which memo
        // should have moved with the record.
        const int orig = fieldText(rec.data(), field(t, "CODICE")).trimmed().mid(1).toInt();
        EXPECT_EQ(t.readMemo(fieldMemoBlock(rec.data(), field(t, "NOTE"))),
                  orig % 2 ? "nota " + std::to_string(orig) : "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTICOLI.DBF.tmp$"));
    // One header block and one block for each of the three memos. Those of the deleted records 3
    // and 9 are not carried over.
    EXPECT_EQ(readBytes(dir / "ARTICOLI.DBT").size(), 4u * 512); // three memos left
    t.close();

    // Still exclusively held across the swap; contents on disk.
    DbfFile other;
    t.open(path, exclusive());
    t.pack();
    // A pack swaps in a new file, and the exclusive lock has to hold on that one as well.
    EXPECT_EQ(errorKind([&] { other.open(path, shared()); }), Kind::InUse);
    t.zap();
    EXPECT_EQ(t.recordCount(), 0u);
    // The memo file was emptied too, so numbering starts at block 1 again.
    EXPECT_EQ(t.writeMemo(0, "dopo"), 1u);
    t.close();
    // Header and end mark are all that is left: 32 + 288 + 1 + 1 = 322 bytes.
    EXPECT_EQ(readBytes(path).size(), 32u + 9 * 32 + 1 + 1);
    other.open(path, shared());
    EXPECT_EQ(other.recordCount(), 0u);
}

TEST_F(DbfTest, EncryptedTables)
{
    const std::string password = "Segreta!";
    makeTable({{"CODICE", 'C', 10, 0}, {"NUMERO", 'N', 5, 0}, {"NOTE", 'M', 10, 0}}, password);
    EXPECT_TRUE(DbfFile::isEncryptedFile(path));
    std::string msg;
    DbfFile t;
    // The open fails with its own error kind when no password is given, so a caller can tell this
    // case from a damaged file.
    EXPECT_EQ(errorKind([&] { t.open(path, shared()); }), Kind::Encrypted);
    EXPECT_EQ(errorKind([&] { t.open(path, {false, false, "sbagliata"}); }, &msg), Kind::Encrypted);
    EXPECT_NE(msg.find("Password della tabella errata"), std::string::npos) << msg;

    t.open(path, {false, false, password});
    EXPECT_TRUE(t.encrypted());
    std::vector<char> rec = blankRecord(t);
    putText(rec.data(), field(t, "CODICE"), QStringLiteral("SEGRETO"));
    putNumber(rec.data(), field(t, "NUMERO"), 4242);
    putMemoBlock(rec.data(), field(t, "NOTE"), t.writeMemo(0, "memo nascosto"));
    t.appendRecord(rec.data());
    // The second record holds the same field values as the first and differs in the delete mark,
    // which lets the encrypted bytes of the two be compared below.
    rec[0] = '*';
    putText(rec.data(), field(t, "CODICE"), QStringLiteral("SEGRETO"));
    t.appendRecord(rec.data());
    t.close();
    for (const char *file : {"ARTICOLI.DBF", "ARTICOLI.DBT"}) {
        const std::string bytes = readBytes(dir / file);
        EXPECT_EQ(bytes.find("SEGRETO"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("4242"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("nascosto"), std::string::npos) << file;
    }
    const std::string dbf = readBytes(path);
    const size_t hlen = 32 + 3 * 32 + 1;
    // The nonce adds 8 bytes on disk to the 26 of the plain record, so the second record starts 34
    // bytes after the first.
    const size_t rl = 1 + 10 + 5 + 10 + 8; // fields, then the record's nonce
    EXPECT_EQ(dbf[hlen], ' ');             // delete marks stay clear
    EXPECT_EQ(dbf[hlen + rl], '*');
    EXPECT_NE(dbf.substr(hlen + 1, rl - 1), dbf.substr(hlen + rl + 1, rl - 1)); // per-record nonce

    // Opens in exclusive mode, so each other open of the table has to be closed before this is
    // called.
    auto check = [&](const std::string &pw) {
        DbfFile r;
        r.open(path, {true, false, pw});
        std::vector<char> buf = blankRecord(r);
        ASSERT_TRUE(r.readRecord(1, buf.data()));
        EXPECT_EQ(fieldText(buf.data(), field(r, "CODICE")).trimmed(), QStringLiteral("SEGRETO"));
        EXPECT_EQ(fieldNumber(buf.data(), field(r, "NUMERO")), 4242.0);
        EXPECT_EQ(r.readMemo(fieldMemoBlock(buf.data(), field(r, "NOTE"))), "memo nascosto");
    };
    check(password);
    {
        DbfFile r;
        r.open(path, {true, false, password});
        std::vector<char> buf = blankRecord(r);
        ASSERT_TRUE(r.readRecord(2, buf.data()));
        // Deleted records decrypt like the others; the mark does not affect the body.
        EXPECT_EQ(buf[0], '*');
        r.pack(); // renumbering re-encrypts with the new record numbers
        EXPECT_EQ(r.recordCount(), 1u);
    }
    // Record 2 was deleted, so record 1 keeps its number through the pack. Its contents and memo
    // must still be readable under the same password.
    check(password);

    // Encrypting again changes nothing; a wrong password does not decrypt.
    const std::string before = readBytes(path);
    DbfFile::encryptFile(path, "altra");
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(errorKind([&] { DbfFile::decryptFile(path, "altra"); }), Kind::Encrypted);
    // A refused decryption must not have written a single byte.
    EXPECT_EQ(readBytes(path), before);

    DbfFile::decryptFile(path, password);
    EXPECT_FALSE(DbfFile::isEncryptedFile(path));
    EXPECT_NE(readBytes(path).find("SEGRETO"), std::string::npos);
    EXPECT_NE(readBytes(dir / "ARTICOLI.DBT").find("memo nascosto"), std::string::npos);
    // After decryption the table opens without a password and holds the same data.
    check({});

    DbfFile::encryptFile(path, "nuova");
    EXPECT_TRUE(DbfFile::isEncryptedFile(path));
    EXPECT_EQ(readBytes(path).find("SEGRETO"), std::string::npos);
    EXPECT_EQ(errorKind([&] { t.open(path, {false, false, password}); }), Kind::Encrypted);
    check("nuova");
}

TEST_F(DbfTest, RewritingAnEncryptedRecordNeverReusesItsKeystream)
{
    // The old password must not fall out of an old copy of the file XOR the
    // new one: two ciphertexts of one record share no keystream.
    makeTable({{"PASSWORD", 'C', 16, 0}}, "chiave");
    // Byte 66: the file header, one descriptor, the terminator and the delete mark come before it.
    const size_t at = 32 + 32 + 1 + 1; // the field's bytes in record 1
    // All three are exactly 16 characters, the full width of the field, so no padding enters the
    // comparison. The third repeats the first.
    const std::string words[] = {"VECCHIA-PAROLA01", "NUOVA-PAROLA-002", "VECCHIA-PAROLA01"};
    std::vector<std::string> streams;
    DbfFile t;
    t.open(path, {false, false, "chiave"});
    std::vector<char> rec = blankRecord(t);
    for (const std::string &w : words) {
        putBytes(rec.data(), field(t, "PASSWORD"), w);
        // The first round appends the record and the later ones rewrite it, so the three
        // ciphertexts belong to the same record number.
        if (t.recordCount() == 0)
            t.appendRecord(rec.data());
        else
            t.writeRecord(1, rec.data());
        // The table is open in shared mode, where each write is already in the file when the call
        // returns, so the bytes can be read without a flush.
        const std::string cipher = readBytes(path).substr(at, 16);
        std::string ks(16, '\0');
        // A stream cipher XORs the text with its keystream, so XORing the stored bytes with the
        // known text gives that keystream back.
        for (size_t i = 0; i < 16; ++i)
            ks[i] = char(cipher[i] ^ w[i]);
        streams.push_back(ks);
    }
    EXPECT_NE(streams[0], streams[1]);
    EXPECT_NE(streams[0], streams[2]); // the same text written again, too
    EXPECT_NE(streams[1], streams[2]);
    std::vector<char> back = blankRecord(t);
    ASSERT_TRUE(t.readRecord(1, back.data()));
    EXPECT_EQ(fieldBytes(back.data(), field(t, "PASSWORD")), words[2]);
}

TEST_F(DbfTest, OlderEncryptedFilesOpenAndAreRewrittenWithANoncePerWrite)
{
    // An older file: record bodies under AES-256-CTR with the record number as nonce.
    makeTable({{"UTENTE", 'C', 8, 0}, {"PASSWORD", 'C', 10, 0}});
    {
        DbfFile t;
        // The records are written in plain form first and encrypted by hand below. The inner block
        // closes the table before its bytes are changed.
        t.open(path, {true, false, {}});
        std::vector<char> rec = blankRecord(t);
        for (const char *u : {"ROSSI", "BIANCHI"}) {
            putBytes(rec.data(), field(t, "UTENTE"), u);
            putBytes(rec.data(), field(t, "PASSWORD"), std::string(u) + "1");
            t.appendRecord(rec.data());
        }
    }
    std::string bytes = readBytes(path);
    const std::string password = "Vecchia";
    unsigned char salt[8] = {1, 2, 3, 4, 5, 6, 7, 8}, out[36];
    // The 36 derived bytes are split: the first 32 are the AES key, and the last 4 go into the
    // header, where a password can be checked without decrypting a record.
    PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, 8, 50000, EVP_sha256(), 36, out);
    bytes[15] = 1;
    std::memcpy(&bytes[16], salt, 8);
    std::memcpy(&bytes[24], out + 32, 4);
    const size_t hlen = 32 + 2 * 32 + 1, rl = 19;
    for (uint32_t r = 1; r <= 2; ++r) {
        // The record number ends the first half of the block and the second half is the cipher's
        // running counter. One byte is enough here because there are just records 1 and 2.
        unsigned char iv[16] = {0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(r)};
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, out, iv);
        int n = 0;
        // The + 1 leaves the delete mark clear. Counter mode keeps the length, so the body is
        // encrypted in place over its 18 bytes.
        auto *p = reinterpret_cast<unsigned char *>(&bytes[hlen + (r - 1) * rl + 1]);
        EVP_EncryptUpdate(ctx, p, &n, p, int(rl - 1));
        EVP_CIPHER_CTX_free(ctx);
    }
    writeBytes(path, bytes);
    ASSERT_EQ(readBytes(path).find("BIANCHI"), std::string::npos);

    for (bool rewritten : {false, true}) {
        if (rewritten)
            DbfFile::encryptFile(path, password);
        // The object ends with each pass, so the file is closed again when encryptFile rewrites it
        // at the start of the second.
        DbfFile t;
        t.open(path, {false, false, password});
        // The old form is recognised in the first pass and gone in the second, after encrypting
        // again with the same password. The data must read the same in both.
        EXPECT_EQ(t.legacyEncryption(), !rewritten);
        std::vector<char> rec = blankRecord(t);
        ASSERT_TRUE(t.readRecord(2, rec.data()));
        EXPECT_EQ(fieldText(rec.data(), field(t, "UTENTE")).trimmed(), QStringLiteral("BIANCHI"));
        EXPECT_EQ(fieldText(rec.data(), field(t, "PASSWORD")).trimmed(), QStringLiteral("BIANCHI1"));
    }
    EXPECT_EQ(readBytes(path).find("BIANCHI"), std::string::npos);
}

TEST(OsFile, PathsResolveIgnoringCaseAndBackslashes)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "Dati" / "Ditta01");
    writeBytes(dir / "Dati" / "Ditta01" / "Clienti.DBF", "x");
    const std::string base = dir.path().string();
    EXPECT_EQ(resolvePath(base + "\\DATI\\ditta01\\CLIENTI.dbf"), dir / "Dati/Ditta01/Clienti.DBF");
    // The last part does not exist, so it is kept as it was asked for while the folders before it
    // take their real spelling.
    EXPECT_EQ(resolvePath(base + "/dati/DITTA01/Nuovo.DBF"), dir / "Dati/Ditta01/Nuovo.DBF");
    // From the first missing folder on, the rest of the path stays as given.
    EXPECT_EQ(resolvePath(base + "/dati/NUOVA/X.dbf"), dir / "Dati/NUOVA/X.dbf");
    EXPECT_EQ(findInFolder(dir / "Dati" / "Ditta01", "clienti.dbf"), dir / "Dati/Ditta01/Clienti.DBF");
    EXPECT_FALSE(findInFolder(dir.path(), "manca"));

    // An upper-case file asked for in another case is found by name, without
    // listing its folder; a path whose folder exists looks in that folder only.
    writeBytes(dir / "Dati" / "Ditta01" / "FATTURE.NTX", "x");
    // The counters belong to the whole process and keep growing, so the test compares differences
    // from this point.
    const uint64_t listings = fileCallCounts().opens, lookups = fileCallCounts().stats;
    EXPECT_EQ(findInFolder(dir / "Dati" / "Ditta01", "Fatture.ntx"), dir / "Dati/Ditta01/FATTURE.NTX");
    EXPECT_EQ(resolvePath(dir / "Dati" / "Ditta01" / "FATTURE.ntx"), dir / "Dati/Ditta01/FATTURE.NTX");
    EXPECT_EQ(fileCallCounts().opens, listings);
    EXPECT_EQ(fileCallCounts().stats - lookups, 6u);

    OsFile f;
    ASSERT_TRUE(f.create(dir / "lock.bin"));
    // A second object on the same file in the same process: the locks below conflict between the
    // two as they would between two programs.
    OsFile g;
    ASSERT_TRUE(g.open(dir / "lock.bin", true));
    ASSERT_TRUE(f.tryLock(100, 10, false));
    EXPECT_TRUE(g.tryLock(105, 1, false)); // shared with shared
    EXPECT_FALSE(g.tryLock(105, 1, true));
    // Asks about an exclusive lock, which the shared lock of f would block; the next line asks
    // about a shared one, which it would not.
    EXPECT_TRUE(g.lockedByOther(100, 1, true));
    EXPECT_FALSE(g.lockedByOther(100, 1, false));
    f.unlock(100, 10);
    // With f out of the way, g gets the whole range exclusively, including byte 105, on which it
    // already held a shared lock.
    EXPECT_TRUE(g.tryLock(100, 10, true));
    EXPECT_TRUE(f.lockedByOther(100, 1));
    // Writing at offset 3 of an empty file leaves bytes 0 to 2 as a gap that reads as zeros, and
    // the size becomes 6.
    ASSERT_TRUE(f.writeAt(3, "abc", 3));
    char buf[6];
    EXPECT_TRUE(f.readAt(0, buf, 6));
    EXPECT_EQ(std::string(buf + 3, 3), "abc");
    EXPECT_FALSE(f.readAt(4, buf, 6)); // short read
    EXPECT_EQ(f.size(), 6u);
}

// Header reads through the first page's mapping see every write made
// through another descriptor at once, are counted as reads, fall back to
// a read past that page, and follow the descriptor through a move and a
// reopen on another file.
TEST(OsFile, HeadReadsSeeEveryWriteAtOnce)
{
    TempFolder dir;
    // At 6000 bytes the file reaches past a first page of 4096, which the reads at 4094 and 5000
    // need.
    writeBytes(dir / "a.ntx", std::string(6000, 'a'));
    writeBytes(dir / "b.ntx", std::string(6000, 'b'));
    OsFile writer;
    ASSERT_TRUE(writer.open(dir / "a.ntx", true));
    OsFile reader;
    ASSERT_TRUE(reader.open(dir / "a.ntx", false));
    char buf[8] = {};
    for (const char *text : {"1234", "5678", "9abc"}) {
        ASSERT_TRUE(writer.writeAt(2, text, 4));
        // Taken after the write, so the one call that may be counted in between is the header read
        // itself.
        const uint64_t reads = fileCallCounts().reads;
        ASSERT_TRUE(reader.readHead(2, buf, 4));
        EXPECT_EQ(std::string(buf, 4), text);
        EXPECT_EQ(fileCallCounts().reads, reads + 1);
    }
    ASSERT_TRUE(writer.writeAt(4094, "xyzw", 4));
    // Bytes 4094 to 4097 lie half inside the first page and half after it, so the mapping alone
    // cannot supply them.
    ASSERT_TRUE(reader.readHead(4094, buf, 4)); // across the page's end
    EXPECT_EQ(std::string(buf, 4), "xyzw");
    ASSERT_TRUE(reader.readHead(5000, buf, 2));
    EXPECT_EQ(std::string(buf, 2), "aa");
    // The reader has already read through its mapping, so this moves an object in use and not a
    // freshly opened one.
    OsFile moved(std::move(reader));
    ASSERT_TRUE(writer.writeAt(0, "mv", 2));
    ASSERT_TRUE(moved.readHead(0, buf, 2));
    EXPECT_EQ(std::string(buf, 2), "mv");
    ASSERT_TRUE(moved.open(dir / "b.ntx", false));
    // A mapping left over from the first file would return that file's bytes here.
    ASSERT_TRUE(moved.readHead(2, buf, 4));
    EXPECT_EQ(std::string(buf, 4), "bbbb");
}

// The engine's reads leave a file's access time as it was, where a plain
// read on the same folder moves it.
TEST(OsFile, ReadsLeaveTheAccessTimeAlone)
{
    TempFolder dir;
    const auto aged = [](const std::filesystem::path &p) {
        const time_t now = ::time(nullptr);
        // The first entry is the access time, two days back, and the second the modification time,
        // three days back. Many Linux mounts update an access time only if it is older than the
        // last change or older than a day; two days ensures that a plain read would move it.
        const struct timespec times[2] = {{now - 2 * 86400, 0}, {now - 3 * 86400, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
        return now - 2 * 86400;
    };
    const auto accessed = [](const std::filesystem::path &p) {
        struct stat st = {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0);
        return st.st_atim.tv_sec;
    };
    char buf[4];
    const std::filesystem::path plain = dir / "plain.bin", ours = dir / "ours.bin";
    writeBytes(plain, "abcd");
    writeBytes(ours, "abcd");
    const time_t before = aged(plain);
    const int fd = ::open(plain.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pread(fd, buf, 4, 0), 4);
    ::close(fd);
    // The plain read is the control: if it does not move the time either, an unchanged time on the
    // other file would prove nothing, and the test is skipped.
    if (accessed(plain) == before)
        GTEST_SKIP() << "this folder never updates access times";

    const time_t ourBefore = aged(ours);
    // Covers both ways of opening, as each may set up its descriptor differently.
    for (const bool writable : {false, true}) {
        OsFile f;
        ASSERT_TRUE(f.open(ours, writable));
        ASSERT_TRUE(f.readAt(0, buf, 4));
        EXPECT_EQ(std::string(buf, 4), "abcd");
    }
    EXPECT_EQ(accessed(ours), ourBefore);
}
