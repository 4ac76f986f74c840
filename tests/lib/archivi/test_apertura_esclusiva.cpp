// A batch's tables held exclusive for its run and given back shared, or left
// shared when another open has one; and a bracket that holds its journal
// lines back over them, undone and ended.

#include "lib/archivi/apertura_esclusiva.h"
#include "lib/area_fixture.h"
#include "lib/documenti/registrazione.h"
#include "lib/tabelle_prova.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The two articles are appended in reverse order of code: B is record 1 and A is record 2. Index
// order and record order thus differ, and a test can tell whether a reopened table kept its order
// or fell back to the physical one.
class AperturaEsclusiva : public ::testing::Test
{
protected:
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")};

    void SetUp() override
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&articoli, &listini}, {}, catalogo, true));
        aggiungi(articoli, {{"CODICE", "B"}, {"DESC", "SECONDO"}});
        aggiungi(articoli, {{"CODICE", "A"}, {"DESC", "PRIMO"}});
    }
};

TEST_F(AperturaEsclusiva, TablesTakenExclusiveAndGivenBackSharedWhereTheyWere)
{
    articoli.SetOrder(1);
    ASSERT_TRUE(articoli.Seek(QStringLiteral("B")));
    const int indici = articoli.IndexCount();
    ASSERT_GT(indici, 1);
    {
        // The tables are taken in the constructor and given back when e goes out of scope, hence
        // the inner block.
        Apertura_esclusiva e({&articoli, &listini});
        ASSERT_TRUE(e.Presa());
        EXPECT_TRUE(articoli.Exclusive());
        EXPECT_TRUE(listini.Exclusive());
        // Taking a table exclusive must not disturb its user: same order, same record and the same
        // number of indexes as before.
        EXPECT_EQ(articoli.IndexOrd(), 1);
        EXPECT_EQ(articoli.RecNo(), 1u);
        EXPECT_EQ(articoli.IndexCount(), indici);
        // Nobody else opens them meanwhile.
        Table altra;
        EXPECT_THROW(altra.Open(articoli.FilePath()), TableError);
        // In code order A comes before B, so this moves from record 1 to record 2. After the block
        // RecNo must be 2: the position kept is the current one, not the one held when the table
        // was taken.
        articoli.Skip(-1);
        EXPECT_EQ(articoli.GetTrimString("CODICE"), u"A");
    }
    EXPECT_FALSE(articoli.Exclusive());
    EXPECT_FALSE(listini.Exclusive());
    EXPECT_EQ(articoli.IndexOrd(), 1);
    EXPECT_EQ(articoli.RecNo(), 2u);
    Tabella altra(QStringLiteral("ARTICOLI"));
    Tabella catalogo(QStringLiteral("TABM2"));
    EXPECT_TRUE(Apri_archivi(false, {&altra}, {}, catalogo, true));
}

TEST_F(AperturaEsclusiva, AnotherOpenOfOneTableLeavesEveryTableShared)
{
    Tabella altra(QStringLiteral("LISTINI"));
    Tabella catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&altra}, {}, catalogo, true));
    articoli.SetOrder(1);
    articoli.GoTop();
    // ARTICOLI is free and comes first in the list, yet the open copy of LISTINI must leave it
    // shared too: either every table is taken or none is.
    Apertura_esclusiva e({&articoli, &listini});
    EXPECT_FALSE(e.Presa());
    for (Tabella *t : {&articoli, &listini}) {
        // A refusal must not leave the tables closed, because the caller goes on with them shared.
        ASSERT_TRUE(t->IsOpen());
        EXPECT_FALSE(t->Exclusive());
    }
    EXPECT_EQ(articoli.IndexOrd(), 1);
    EXPECT_EQ(articoli.GetTrimString("CODICE"), u"A");
}

// Appends to an exclusive table and a change of a record that was there,
// under a bracket holding its lines back.
void scriviTrattenendo(Registrazione &reg, Tabella &articoli)
{
    // Set before the first write, so the three appends and the change all happen with the journal
    // lines held back.
    reg.Trattieni_giornale(true);
    for (const char *c : {"C", "D", "E"}) {
        reg.Accoda(articoli);
        articoli.ReplaceString("CODICE", QString::fromLatin1(c));
        articoli.Commit();
    }
    articoli.Go(1);
    // Called while the record still holds its old values, which Annulla needs to bring SECONDO
    // back.
    reg.Prima_di_modificare(articoli);
    articoli.ReplaceString("DESC", QStringLiteral("CAMBIATO"));
    reg.Scrivi_giornale();
    articoli.Commit();
}

TEST_F(AperturaEsclusiva, HeldLinesUndoEveryWriteOrEndWithThemAllWritten)
{
    // The undone pass runs first and must leave the two records of SetUp, so the second pass
    // starts from the same state and ends with 2 + 3 = 5.
    for (const bool termina : {false, true}) {
        {
            Apertura_esclusiva e({&articoli});
            ASSERT_TRUE(e.Presa());
            // Declared after e and so destroyed before it: the bracket is over by the time the
            // table is given back shared.
            Registrazione reg;
            ASSERT_TRUE(reg.Inizia(QStringLiteral("Prova"), Sessione_corrente().Area_1));
            scriviTrattenendo(reg, articoli);
            if (termina)
                ASSERT_TRUE(reg.Termina());
            else
                reg.Annulla(false);
        }
        Tabella letta(QStringLiteral("ARTICOLI"));
        Tabella catalogo(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&letta}, {}, catalogo, true));
        EXPECT_EQ(Record_vivi(letta), termina ? 5 : 2) << termina;
        letta.Go(1);
        EXPECT_EQ(letta.GetTrimString("DESC"), termina ? u"CAMBIATO" : u"SECONDO") << termina;
        std::vector<std::string> errori;
        // Counting records is not enough: undoing must also take the keys of C, D and E out of the
        // indexes.
        EXPECT_TRUE(letta.verifyIndexes(errori)) << (errori.empty() ? "" : errori.front());
    }
}

} // namespace
