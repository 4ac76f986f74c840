// Table: the state of the current record through its transitions, and
// programming mistakes that stop loudly instead of passing as a TableError.

#include "table_test_util.h"

#include "platform/table/codepage.h"

#include <cstdio>

using namespace vorn;
using namespace vorn::tabletest;

namespace {

class TableContract : public ::testing::Test
{
protected:
    void SetUp() override { fx = makeFixture(dir); }
    Folder dir;
    Fixture fx;
};

// A mistake in the use of the engine: checked builds stop the program with
// the message, other builds throw TableMisuse. Either way a handler of
// TableError never sees it.
template <typename Fn> void expectMisuse(Fn &&fn, const char *message)
{
#ifdef VORN_CHECKS
    EXPECT_DEATH(fn(), message);
#else
    bool misuse = false;
    try {
        fn();
    } catch (const TableError &) {
        ADD_FAILURE() << "a programming mistake passed as a TableError";
    } catch (const TableMisuse &e) {
        misuse = std::string(e.what()).find(message) != std::string::npos;
    }
    EXPECT_TRUE(misuse) << message;
#endif
}

} // namespace

TEST_F(TableContract, StatesFollowTheCallsThatChangeThem)
{
    Table t;
    EXPECT_EQ(t.State(), TableState::Closed);
    t.Open(fx.dbf, fx.ntx, shared());
    EXPECT_EQ(t.State(), TableState::AtRecord);
    t.ReplaceDouble("QTA", 4);
    EXPECT_EQ(t.State(), TableState::Pending);
    t.Skip();
    EXPECT_EQ(t.State(), TableState::AtRecord);
    t.AppendBlank();
    EXPECT_EQ(t.State(), TableState::Appended);
    t.ReplaceString("CODICE", QStringLiteral("Z99"));
    EXPECT_EQ(t.State(), TableState::Appended);
    t.Commit();
    EXPECT_EQ(t.State(), TableState::AtRecord);
    t.Go(0);
    EXPECT_EQ(t.State(), TableState::AtEof);
    t.GoBottom();
    t.Skip();
    EXPECT_EQ(t.State(), TableState::AtEof);
    t.Close();
    EXPECT_EQ(t.State(), TableState::Closed);
}

TEST_F(TableContract, MisspeltFieldIsNeverSilent)
{
    Table t;
    t.Open(fx.dbf, fx.ntx, shared());
    const char *message = "Campo QTAA inesistente nella tabella ART.DBF";
    expectMisuse([&] { (void)t.GetDouble("QTAA"); }, message);
    expectMisuse([&] { (void)t.GetString("QTAA"); }, message);
    expectMisuse([&] { (void)t.GetDate("QTAA"); }, message);
    expectMisuse([&] { (void)t.IsBlank("QTAA"); }, message);
    expectMisuse([&] { t.ReplaceDouble("QTAA", 1); }, message);
    expectMisuse([&] { (void)t.Locate("QTAA", QStringLiteral("1")); }, message);
    // A FieldRef fails the same way, each time it is used.
    const FieldRef qtaa("QTAA");
    expectMisuse([&] { (void)t.GetDouble(qtaa); }, message);
    expectMisuse([&] { t.ReplaceDouble(qtaa, 1); }, message);
    expectMisuse([&] { t.ReplaceLong(qtaa, 1); }, message);
    // Asking first stays the way to handle a field that may be missing.
    EXPECT_EQ(t.FieldNum("QTAA"), 0);
    EXPECT_EQ(t.FieldNum(qtaa), 0);
    EXPECT_EQ(t.FieldNum(qtaa), 0);
}

TEST_F(TableContract, CallsOnAClosedTableAreMistakes)
{
    Table t;
    expectMisuse([&] { t.GoTop(); }, "non aperta");
    expectMisuse([&] { (void)t.GetString("CODICE"); }, "non aperta");
    // A FieldRef found under an open that has ended finds nothing.
    const FieldRef codice("CODICE");
    expectMisuse([&] { (void)t.GetString(codice); }, "non aperta");
    EXPECT_EQ(t.FieldNum(codice), 0);
    t.Open(fx.dbf, fx.ntx, shared());
    EXPECT_EQ(t.GetString(codice), t.GetString("CODICE"));
    EXPECT_EQ(t.FieldNum(codice), t.FieldNum("CODICE"));
    EXPECT_GT(t.FieldNum(codice), 0);
    t.Close();
    expectMisuse([&] { (void)t.GetString(codice); }, "non aperta");
    EXPECT_EQ(t.FieldNum(codice), 0);
    expectMisuse([&] { t.CreateExec(); }, "Nessuna tabella in creazione");
}

namespace {

// Writes byte b at offset of a file.
void patchByte(const std::filesystem::path &file, long offset, unsigned char b)
{
    std::FILE *f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fputc(b, f);
    std::fclose(f);
}

} // namespace

// Field names are data of the file: decoded once (CP850) and asked for by
// the same bytes; a field that a damaged or foreign file lacks is a
// TableError naming the file and the field, and the table goes on working.
TEST_F(TableContract, DamagedFieldNamesAreErrorsOfTheFile)
{
    // Field descriptors follow the 32-byte header, 32 bytes each, name first.
    struct Case
    {
        const char *what;
        long offset;
        unsigned char byte;
        const char *name; // field 1 or 2 as the file now has it (UTF-8)
        int field;
        const char *lost; // the name the program asks for
    } cases[] = {
        {"a byte of CP850 (È)", 32 + 5, 0xD4, "CODICÈ", 1, "CODICE"},
        {"one bit flipped", 32 + 5, 'E' ^ 0x01, "CODICD", 1, "CODICE"},
        {"a flip in another field", 64 + 0, 'D' ^ 0x10, "TESC", 2, "DESC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fx = makeFixture(dir);
        patchByte(fx.dbf, c.offset, c.byte);
        Table t;
        t.Open(fx.dbf, {}, shared());
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(t.FieldName(c.field), name);
        EXPECT_EQ(t.FieldNum(toOem(name)), c.field);
        EXPECT_EQ(t.GetTrimString(toOem(t.FieldName(c.field))), c.field == 1 ? "B01" : "Bulloni");
        const std::string message = std::string("Campo ") + c.lost + " inesistente nella tabella ART.DBF.";
        for (int step = 0; step < 3; ++step) {
            try {
                if (step == 0)
                    (void)t.GetString(c.lost);
                else if (step == 1)
                    t.ReplaceString(c.lost, QStringLiteral("X"));
                else
                    (void)t.Locate(c.lost, QStringLiteral("X"));
                ADD_FAILURE() << "no error for step " << step;
            } catch (const TableError &e) {
                EXPECT_EQ(e.kind(), TableError::Kind::Corrupt);
                EXPECT_EQ(e.what(), message);
                EXPECT_EQ(std::filesystem::path(e.file()).filename(), "ART.DBF");
            }
        }
        // Nothing pending, nothing lost: the other fields read and write.
        EXPECT_EQ(t.State(), TableState::AtRecord);
        t.ReplaceDouble("QTA", 11);
        t.Commit();
        t.Close();
        t.Open(fx.dbf, {}, shared());
        EXPECT_DOUBLE_EQ(t.GetDouble("QTA"), 11);
    }
    // The name in the message is decoded from the bytes asked for.
    Table t;
    t.Open(fx.dbf, {}, shared());
    try {
        (void)t.GetString(toOem(QStringLiteral("QUANTITÀ")));
        ADD_FAILURE() << "no error";
    } catch (const TableError &e) {
        EXPECT_STREQ(e.what(), "Campo QUANTITÀ inesistente nella tabella ART.DBF.");
    }
}
