// Table: the state of the current record through its transitions, and
// programming mistakes that stop loudly instead of passing as a TableError.

#include "table_test_util.h"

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
    // Asking first stays the way to handle a field that may be missing.
    EXPECT_EQ(t.FieldNum("QTAA"), 0);
}

TEST_F(TableContract, CallsOnAClosedTableAreMistakes)
{
    Table t;
    expectMisuse([&] { t.GoTop(); }, "non aperta");
    expectMisuse([&] { (void)t.GetString("CODICE"); }, "non aperta");
    expectMisuse([&] { t.CreateExec(); }, "Nessuna tabella in creazione");
}
