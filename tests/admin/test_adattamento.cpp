/*
 * Checks how a data area of an older revision is brought to the current one, on real DBF and NTX
 * files. The first group drives Adattamento on one table at a time, with failures and a killed
 * process; the next runs the revision steps and the index rebuild; the last ages a whole area in
 * SetUp, photographs its records and works through the form. Prompts are answered from a script,
 * so the answers are set before the call that asks. The session is global and the files are shared
 * by handles, which is why tables are closed before the engine works on them.
 */
#include "admin/adattamento.h"
#include "admin/catalogo_indici.h"
#include "admin/u_adatta.h"

#include "../lib/tabelle_prova.h"
#include "admin_fixture.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include <chrono>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vorn;
using vorn::test::AdminTest;

namespace {

QString Q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// Changes what the area says of itself and leaves its tables alone, so a test can make the stated
// revision and the real structure disagree.
void Scrivi_revisione(const fs::path &area, const QString &r)
{
    IniFile::write(area / "RevVorn.ini", QStringLiteral("Vornwin"), QStringLiteral("REVISIONE"), r);
}

// FieldNum counts from 1 and gives 0 for a name the table does not have. That 0 is passed on as
// the width, so a check for 5 characters also fails when the field is absent altogether.
int Larghezza(const fs::path &dbf, const char *campo)
{
    Table t;
    t.Open(dbf);
    const int n = t.FieldNum(campo);
    return n ? t.FieldWidth(n) : 0;
}

bool Ha(const fs::path &dbf, const char *campo)
{
    Table t;
    t.Open(dbf);
    return t.FieldNum(campo) != 0;
}

} // namespace

// Structure change: one table read into __STRUCT.DBF, edited, rebuilt.
class StrutturaTest : public AdminTest
{
protected:
    // Leaves A1, B2 and C3 as records 1 to 3, with B2 marked as deleted. The tests count on this:
    // a rebuild that drops deleted records ends with 2, one that keeps them ends with 3.
    void SetUp() override
    {
        AdminTest::SetUp();
        scrivi(anno() / "ARTICOLI.DBF", [](Table &t) {
            for (const char *c : {"A1", "B2", "C3"}) {
                t.AppendBlank();
                t.ReplaceString("CODICE", QLatin1String(c));
                t.ReplaceString("ZFORN", QStringLiteral("XYZ"));
                t.Commit();
            }
            t.Go(2);
            t.Delete();
        });
    }
    // With tieni true the deleted records are copied too and the record numbers stay the same;
    // with false the records after a deleted one move up.
    bool modifica(const QString &nome, const std::vector<Adattamento::Modifica> &m, bool tieni)
    {
        return motore.Modifica_tabella(nome, m, tieni);
    }
    // One engine serves the whole test, so its list of changed tables goes on growing over several
    // calls until the test clears it.
    Adattamento motore;
};

TEST_F(StrutturaTest, WidenAddReplaceKeepValuesAndDropDeletedRecords)
{
    // Takes the table back to an older layout. rifai leaves it without records, so the three
    // articles are typed again below; had those of SetUp remained, the final count could not be 2.
    rifai(anno() / "ARTICOLI.DBF", [](std::vector<DbfFieldDef> &c) {
        togli(c, "DATAMOD");
        for (DbfFieldDef &f : c)
            if (f.name == "ZFORN")
                f.width = 3;
        c.push_back({"BUDGET", 'N', 12, 2});
    });
    scrivi(anno() / "ARTICOLI.DBF", [](Table &t) {
        for (const char *c : {"A1", "B2", "C3"}) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QLatin1String(c));
            t.ReplaceString("ZFORN", QStringLiteral("XYZ"));
            t.ReplaceDouble("BUDGET", 7.5);
            t.Commit();
        }
        t.Go(2);
        t.Delete();
    });
    using M = Adattamento::Modifica;
    // The first change widens ZFORN from 3 to 5 characters and must keep "XYZ". The second puts
    // the date DATAMOD in the place of the number BUDGET; the 7.5 has no meaning as a date, so
    // DATAMOD is expected empty.
    ASSERT_TRUE(modifica(QStringLiteral("ARTICOLI"),
                         {{M::Allarga, "ZFORN", 'C', 5}, {M::Sostituisci, "DATAMOD", 'D', 8, 0, "BUDGET"}}, false));
    const fs::path dbf = anno() / "ARTICOLI.DBF";
    EXPECT_EQ(Larghezza(dbf, "ZFORN"), 5);
    EXPECT_FALSE(Ha(dbf, "BUDGET"));
    EXPECT_TRUE(Ha(dbf, "DATAMOD"));
    const auto foto = test::Fotografa(dbf);
    // B2 was record 2 and is dropped, so C3 moves from record 3 to record 2 and is found at index
    // 1.
    ASSERT_EQ(foto.size(), 2u);
    EXPECT_EQ(foto[0].campi.at(QStringLiteral("CODICE")), QStringLiteral("A1"));
    EXPECT_EQ(foto[1].campi.at(QStringLiteral("CODICE")), QStringLiteral("C3"));
    EXPECT_EQ(foto[1].campi.at(QStringLiteral("ZFORN")), QStringLiteral("XYZ"));
    EXPECT_EQ(foto[1].campi.at(QStringLiteral("DATAMOD")), QString());
    // The list shows whether a rebuild took place. It is cleared before the second call below and
    // has to be still empty after it, which proves that changes already present in the structure
    // are recognised.
    EXPECT_TRUE(motore.Elenco_tabelle_modificate.contains(QStringLiteral("ARTICOLI|")));
    // Nothing left beside the table.
    EXPECT_FALSE(fs::exists(anno() / "__ARTICOLI.DBF"));
    EXPECT_FALSE(fs::exists(anno() / "__NARTICOLI.DBF"));
    EXPECT_FALSE(fs::exists(area->aree.common2 / "__STRUCT.DBF"));

    // Applied again: nothing changes, nothing is rebuilt.
    motore.Elenco_tabelle_modificate.clear();
    ASSERT_TRUE(modifica(QStringLiteral("ARTICOLI"),
                         {{M::Allarga, "ZFORN", 'C', 5}, {M::Sostituisci, "DATAMOD", 'D', 8, 0, "BUDGET"}}, false));
    EXPECT_TRUE(motore.Elenco_tabelle_modificate.isEmpty());
}

TEST_F(StrutturaTest, KeepDeletedKeepsRecordNumbersAndMarks)
{
    using M = Adattamento::Modifica;
    ASSERT_TRUE(modifica(QStringLiteral("ARTICOLI"), {{M::Aggiungi, "NUOVO", 'N', 3}}, true));
    const auto foto = test::Fotografa(anno() / "ARTICOLI.DBF");
    ASSERT_EQ(foto.size(), 3u);
    EXPECT_TRUE(foto[1].cancellata);
    EXPECT_EQ(foto[1].campi.at(QStringLiteral("CODICE")), QStringLiteral("B2"));
    EXPECT_EQ(foto[2].campi.at(QStringLiteral("NUOVO")).toDouble(), 0.0);
}

TEST_F(StrutturaTest, MemoTableKeepsItsMemos)
{
    // The text of a memo lives in the DBT file beside the table, so a rebuild has two files to
    // carry over. The line break inside the note shows that the text comes through whole.
    scrivi(anno() / "ARTNOTE.DBF", [](Table &t) {
        t.AppendBlank();
        t.ReplaceString("CODICE", QStringLiteral("A1"));
        t.ReplaceMemo("NOTE", QStringLiteral("nota lunga\nsu due righe"));
    });
    using M = Adattamento::Modifica;
    ASSERT_TRUE(modifica(QStringLiteral("ARTNOTE"), {{M::Aggiungi, "EXTRA", 'C', 5}}, false));
    const auto foto = test::Fotografa(anno() / "ARTNOTE.DBF");
    ASSERT_EQ(foto.size(), 1u);
    EXPECT_EQ(foto[0].campi.at(QStringLiteral("NOTE")), QStringLiteral("nota lunga\nsu due righe"));
    EXPECT_FALSE(fs::exists(anno() / "__ARTNOTE.DBT"));
}

TEST_F(StrutturaTest, MemoFileThatCannotBeMovedAsideLeavesTheTableAsItWas)
{
    scrivi(anno() / "ARTNOTE.DBF", [](Table &t) {
        t.AppendBlank();
        t.ReplaceString("CODICE", QStringLiteral("A1"));
        t.ReplaceMemo("NOTE", QStringLiteral("nota"));
    });
    // The name the memo file would be moved to is held by a folder.
    fs::create_directories(anno() / "__ARTNOTE.DBT" / "x");
    using M = Adattamento::Modifica;
    // The folder in the way holds another folder, x, so a plain remove cannot clear it and the
    // rename of the memo file has to fail. By then the data file may already have its temporary
    // name, so the failure must undo that rename too, or the table would have vanished from its
    // own name.
    EXPECT_FALSE(modifica(QStringLiteral("ARTNOTE"), {{M::Aggiungi, "EXTRA", 'C', 5}}, false));
    const QStringList testi = servizi.prompts.texts();
    // One message and no more: a second one would mean that the step went on after the error. The
    // text is compared whole, with the full path of the memo file in it.
    ASSERT_EQ(testi.size(), 1) << testi.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(testi[0], QStringLiteral("ATTENZIONE !\n\nCODICE DI ERRORE 2 - LIVELLO 1\n\nImpossibile rimominare il "
                                       "file : \n\n") +
                            Q(anno() / "ARTNOTE.DBT") +
                            QStringLiteral("\n\nIl file non è stato adattato alla nuova release.\nContattare "
                                           "l'assistenza prima di proseguire segnalando\nl'area ed il nome del "
                                           "file.\n\nFine Lavoro."));
    // The data file has its name back; structure and memo as they were.
    EXPECT_FALSE(fs::exists(anno() / "__ARTNOTE.DBF"));
    EXPECT_FALSE(Ha(anno() / "ARTNOTE.DBF", "EXTRA"));
    const auto foto = test::Fotografa(anno() / "ARTNOTE.DBF");
    ASSERT_EQ(foto.size(), 1u);
    EXPECT_EQ(foto[0].campi.at(QStringLiteral("NOTE")), QStringLiteral("nota"));
    // The half-made copy and the structure file have to go on the failure path as well, not just
    // after a rebuild that went through.
    EXPECT_FALSE(fs::exists(anno() / "__NARTNOTE.DBF"));
    EXPECT_FALSE(fs::exists(area->aree.common2 / "__STRUCT.DBF"));
}

TEST_F(StrutturaTest, OldTableLeftAsideByAKilledRunGetsItsNameBack)
{
    // A run killed between the two renames: the old table aside, no table.
    fs::rename(anno() / "ARTICOLI.DBF", anno() / "__ARTICOLI.DBF");
    // The step finds no table by the search, so the rebuild is asked directly.
    {
        // NV_MODIFICA takes the new layout from __STRUCT.DBF, which holds one record for each
        // field. Here it is written straight from the table left aside, so the layout does not
        // change. The block ends the handle's life before the rebuild has to rename the file it
        // was reading.
        Table t;
        t.Open(anno() / "__ARTICOLI.DBF");
        t.CopyStructureExtended(area->aree.common2 / "__STRUCT.DBF");
    }
    ASSERT_TRUE(motore.NV_MODIFICA(QStringLiteral("ARTICOLI"), Q(anno()), false));
    // The table left aside had three records, one of them deleted. Two in the end show that its
    // records went through a copy without the deleted one, not just that the file was renamed
    // back.
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF"), 2);
    EXPECT_FALSE(fs::exists(anno() / "__ARTICOLI.DBF"));
}

TEST_F(StrutturaTest, RebuildKilledWhileCopyingLeavesTheOldTable)
{
    const auto prima = test::Fotografa(anno() / "ARTICOLI.DBF");
    // The rebuild runs in a child process so that it can die halfway without ending the test
    // program. _exit runs no destructors and no exit handlers, so files stay as they are at that
    // moment, much as after a kill. It also keeps the child from returning into the test runner,
    // which would carry on with the tests a second time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Killed once the new copy exists and the records start moving.
        struct Morte : Adattamento::Vista
        {
            void Pannello_indice(const QString &t) override
            {
                // The text has to match the panel's wording exactly, leading space and dots
                // included. If it never comes, the rebuild runs to its end and the child leaves
                // with 0, so the check for 9 fails instead of testing a death that did not happen.
                if (t == u" Copia dati ...")
                    ::_exit(9);
            }
        } vista;
        Adattamento m(&vista);
        m.Modifica_tabella(QStringLiteral("ARTICOLI"), {{Adattamento::Modifica::Aggiungi, "NUOVO", 'N', 3}}, false);
        ::_exit(0);
    }
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato));
    ASSERT_EQ(WEXITSTATUS(stato), 9);
    // The new copy still lies under its temporary name and ARTICOLI.DBF lacks the new field: the
    // child died after creating the copy and before the names were swapped, which is the moment
    // under test.
    EXPECT_TRUE(fs::exists(anno() / "__NARTICOLI.DBF"));
    EXPECT_FALSE(Ha(anno() / "ARTICOLI.DBF", "NUOVO"));
    const auto dopo = test::Fotografa(anno() / "ARTICOLI.DBF");
    ASSERT_EQ(dopo.size(), prima.size());
    // The photographs can be compared by index because the old table was not packed: B2 is still
    // its second record, marked as before.
    for (size_t i = 0; i < dopo.size(); ++i)
        EXPECT_EQ(dopo[i].campi, prima[i].campi);
    // The next run starts again from the old table.
    ASSERT_TRUE(modifica(QStringLiteral("ARTICOLI"), {{Adattamento::Modifica::Aggiungi, "NUOVO", 'N', 3}}, false));
    // The copy left by the dead child must not stop the second run or add records to it. The
    // result has the new field, two records, and no temporary file.
    EXPECT_TRUE(Ha(anno() / "ARTICOLI.DBF", "NUOVO"));
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF"), 2);
    EXPECT_FALSE(fs::exists(anno() / "__NARTICOLI.DBF"));
}

TEST_F(StrutturaTest, UncreatableStructureLeavesTheTableAsItWas)
{
    const auto prima = test::Fotografa(anno() / "ARTICOLI.DBF");
    // A field of no known type cannot make a table.
    ASSERT_TRUE(motore.Apri_struttura_tabella(QStringLiteral("ARTICOLI.DBF"), Q(anno())));
    // TABMOD is the open structure table, where a record describes a field. Adding one by hand
    // gets a type into the layout that the list of changes would not produce, so the failure comes
    // when the new table is created.
    motore.TABMOD.AppendBlank();
    motore.TABMOD.ReplaceString("FIELD_NAME", QStringLiteral("STRANO"));
    motore.TABMOD.ReplaceString("FIELD_TYPE", QStringLiteral("X"));
    motore.TABMOD.ReplaceLong("FIELD_LEN", 0);
    motore.TABMOD.Commit();
    // Both tables are closed first because the rebuild reads the structure from the file on disk;
    // the record committed above has to be there, and neither file should still be held by these
    // handles.
    motore.TABELLA.Close();
    motore.TABMOD.Close();
    EXPECT_FALSE(motore.NV_MODIFICA(QStringLiteral("ARTICOLI"), Q(anno()), false));
    const QStringList testi = servizi.prompts.texts();
    ASSERT_FALSE(testi.isEmpty());
    // The start and the end of the last message are fixed, and the name of the file has to be
    // somewhere between. The reason given in the middle may vary, so it is not compared.
    EXPECT_TRUE(testi.last().startsWith(QStringLiteral("ATTENZIONE !\n\nCODICE DI ERRORE 1 - LIVELLO 2\n\n")))
        << testi.last().toStdString();
    EXPECT_TRUE(testi.last().contains(QStringLiteral("ARTICOLI.DBF")));
    EXPECT_TRUE(testi.last().endsWith(QStringLiteral("l'area e il nome del file.\n\nFine Lavoro.")));
    EXPECT_EQ(test::Fotografa(anno() / "ARTICOLI.DBF").size(), prima.size());
    EXPECT_FALSE(fs::exists(anno() / "__NARTICOLI.DBF"));
}

TEST_F(StrutturaTest, TableHeldElsewhereStopsTheStep)
{
    // A second handle with exclusive use stands for another workstation that has the table open.
    // The engine cannot get it and asks what to do; IDCANCEL gives up, and the step returns false.
    Table altro;
    Table::OpenOptions o;
    o.exclusive = true;
    altro.Open(anno() / "ARTICOLI.DBF", {}, o);
    servizi.prompts.answers = {ui::IDCANCEL};
    using M = Adattamento::Modifica;
    EXPECT_FALSE(modifica(QStringLiteral("ARTICOLI"), {{M::Aggiungi, "NUOVO", 'N', 3}}, false));
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Impossibile proseguire"));
    // The handle must be released before Ha, which opens the same file to look for the field.
    altro.Close();
    EXPECT_FALSE(Ha(anno() / "ARTICOLI.DBF", "NUOVO"));
}

// The full index rebuild builds only what changed or does not match.
// The cheque type conversion runs only when the revision added the type.
TEST_F(AdminTest, ChequeTypeGoesToCustomerOnlyWhenTheRevisionAddsIt)
{
    const fs::path assegni = anno() / "ASSEGNI.DBF";
    // In the first case TIPO is taken out of the table, so the revision adds it and fills both
    // records with "C". In the second it was already there: "F" stays, and so does the blank,
    // which shows that an empty type alone is no reason to fill it.
    const struct
    {
        bool con_tipo;
        const char *prima[2];
        const char *dopo[2];
    } casi[] = {
        {false, {nullptr, nullptr}, {"C", "C"}},
        {true, {"F", ""}, {"F", ""}},
    };
    for (const auto &c : casi) {
        if (!c.con_tipo)
            rifai(assegni, [](std::vector<DbfFieldDef> &campi) { togli(campi, "TIPO"); });
        // The last argument empties the table before the records are written. Both cases use the
        // same file, so without it the second would start with the two cheques of the first and
        // end with four.
        scrivi(
            assegni,
            [&c](Table &t) {
                for (int i = 0; i < 2; ++i) {
                    t.AppendBlank();
                    // The numbers 10 and 11 tell the two records apart, so the checks below also
                    // notice a pair that changed places.
                    t.ReplaceLong("MMCC", 10 + i);
                    if (c.prima[i])
                        t.ReplaceString("TIPO", QLatin1String(c.prima[i]));
                    t.Commit();
                }
            },
            true);
        servizi.prompts.calls.clear();
        Adattamento motore;
        ASSERT_TRUE(motore.Passi_revisione()) << servizi.prompts.texts().join(QStringLiteral(" | ")).toStdString();
        const auto foto = test::Fotografa(assegni);
        ASSERT_EQ(foto.size(), 2u) << c.con_tipo;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(foto[size_t(i)].campi.at(QStringLiteral("TIPO")), QLatin1String(c.dopo[i])) << c.con_tipo;
            EXPECT_EQ(foto[size_t(i)].campi.at(QStringLiteral("MMCC")).toInt(), 10 + i);
        }
    }
}

// A new table whose folder is not set: the creation's own message first.
TEST_F(AdminTest, NewTableWithoutItsFolderStopsTheRevision)
{
    // Removing the table gives the revision something to create, and emptying Area_2 leaves it no
    // folder to create it in.
    fs::remove(ditta() / "CLICARD.DBF");
    Sessione_corrente().Area_2.clear();
    Adattamento motore;
    EXPECT_FALSE(motore.Passi_revisione());
    const QStringList testi = servizi.prompts.texts();
    ASSERT_GE(testi.size(), 2);
    // The last two messages are compared in their order: first the one of the creation itself,
    // then the one of the step that asked for it. Messages of earlier steps may come before them.
    EXPECT_EQ(testi.mid(testi.size() - 2),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nArea di creazione tabella non inizializzata"),
                           QStringLiteral("ATTENZIONE ! File non creato")}));
}

TEST_F(AdminTest, FullIndexRebuildBuildsOnlyMissingOrDifferentKeys)
{
    Adattamento motore;
    const fs::path cli = anno() / "CLIENTI.NTX";
    ASSERT_TRUE(fs::exists(cli));
    // Slot 1 of FATTURE deleted by hand: every FATTURE slot is rebuilt.
    Tabella tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_tabella(tabm2, false));
    // The name is given in lower case on purpose, since the search in the catalogue does not look
    // at case. It leaves the table on the row found, and Slot_usati reads its slots from there, so
    // the two calls go together.
    ASSERT_TRUE(Trova_riga_catalogo(tabm2, QStringLiteral("fatture")));
    const auto fatture = Slot_usati(tabm2);
    ASSERT_GE(fatture.size(), 2u);
    ASSERT_TRUE(Trova_riga_catalogo(tabm2, QStringLiteral("CLIENTI")));
    const auto clienti = Slot_usati(tabm2);
    ASSERT_GE(clienti.size(), 2u);
    tabm2.Close();
    fs::remove(anno() / (fatture[0].file.toStdString() + ".NTX"));
    // The times are noted before the rebuild. Of FATTURE it is slot 2 that matters, since its file
    // is present: a new time on it can come just from the rule that one absent file rebuilds all
    // the table's slots.
    const auto quando = fs::last_write_time(anno() / (fatture[1].file.toStdString() + ".NTX"));
    const auto cli1 = fs::last_write_time(anno() / (clienti[0].file.toStdString() + ".NTX"));
    const auto cli2 = fs::last_write_time(anno() / (clienti[1].file.toStdString() + ".NTX"));
    // CLIENTI: slot 1 only in letter case, slot 2 in content.
    scrivi(anno() / "TABM2.DBF", [&](Table &t) {
        // The two changes test the comparison of keys. Slot 1 says the same in lower case and
        // counts as equal; slot 2 has "X" joined to its end and counts as different.
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("CLIENTI")));
        t.ReplaceString("EXP_K1", clienti[0].chiave.toLower());
        t.ReplaceString("EXP_K2", clienti[1].chiave + QStringLiteral("+\"X\""));
    });
    // Puts some distance between the old file times and those of the rebuild. Without the pause a
    // file written again at once might carry the same time on a coarse clock and look untouched.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(motore.NV_CREAINDICI());
    EXPECT_TRUE(fs::exists(anno() / (fatture[0].file.toStdString() + ".NTX")));
    EXPECT_NE(fs::last_write_time(anno() / (fatture[1].file.toStdString() + ".NTX")), quando);
    // Here no file was absent, so the rule is by slot and not by table: slot 1 keeps its time,
    // while slot 2, whose key changed, is built again.
    EXPECT_EQ(fs::last_write_time(anno() / (clienti[0].file.toStdString() + ".NTX")), cli1);
    EXPECT_NE(fs::last_write_time(anno() / (clienti[1].file.toStdString() + ".NTX")), cli2);
    Tabella c(QStringLiteral("CLIENTI")), m2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&c}, {}, m2, true));
    // Opening the table and asking the index for its key shows that the new expression has reached
    // the index file, and not just the catalogue.
    EXPECT_EQ(c.IndexKey(2).trimmed().toUpper(), (clienti[1].chiave + QStringLiteral("+\"X\"")).toUpper());
    std::vector<std::string> errori;
    EXPECT_TRUE(c.verifyIndexes(errori));
}

// A table without its catalogue row is told and passed over; a key the
// engine refuses stops that table's slots with "Indice non creato" and a
// false result, and the tables after it are still rebuilt.
TEST_F(AdminTest, FullIndexRebuildTellsItsFailuresAndGoesOnWithTheNextTables)
{
    Tabella tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_tabella(tabm2, false));
    ASSERT_TRUE(Trova_riga_catalogo(tabm2, QStringLiteral("CLIENTI")));
    const auto clienti = Slot_usati(tabm2);
    // Three slots are needed to tell the cases apart: one built before the error, one that causes
    // it and one after it.
    ASSERT_GE(clienti.size(), 3u);
    ASSERT_TRUE(Trova_riga_catalogo(tabm2, QStringLiteral("FATTURE")));
    const auto fatture = Slot_usati(tabm2);
    tabm2.Close();
    scrivi(anno() / "TABM2.DBF", [&](Table &t) {
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("ARTICOLI")));
        // With its row under another name, ARTICOLI can no longer be found in the catalogue. This
        // failure lets the run go on, and it must be told once.
        t.ReplaceString("NOME_FILE", QStringLiteral("ARTICOLX"));
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("CLIENTI")));
        // The expression is well formed but names a field that CLIENTI does not have, so the error
        // comes when the index is built and not before.
        t.ReplaceString("EXP_K2", QStringLiteral("STR(NONCAMPO,4)"));
    });
    auto ntx = [&](const Slot_indice &s) { return anno() / (s.file.toStdString() + ".NTX"); };
    fs::remove(ntx(clienti[2]));
    fs::remove(ntx(fatture[0]));
    const auto cli1 = fs::last_write_time(ntx(clienti[0]));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    Adattamento motore;
    EXPECT_FALSE(motore.NV_CREAINDICI());
    const QStringList testi = servizi.prompts.texts();
    // The messages are counted and not just looked for, because a failure told once for each slot
    // would pass a plain search.
    EXPECT_EQ(testi.count(QStringLiteral("ATTENZIONE !\n\nIl file dati selezionato non esiste")), 1)
        << testi.join(u'|').toStdString();
    EXPECT_EQ(testi.count(QStringLiteral("ATTENZIONE !\n\nIndice non creato")), 1) << testi.join(u'|').toStdString();
    // CLIENTI: slot 1 rebuilt (a file was missing), slot 2 refused, slot 3
    // never reached; FATTURE after it has its missing file back.
    EXPECT_NE(fs::last_write_time(ntx(clienti[0])), cli1);
    // The file of slot 3 was removed before the run. It is still absent, so the table was left at
    // the error in slot 2.
    EXPECT_FALSE(fs::exists(ntx(clienti[2])));
    EXPECT_TRUE(fs::exists(ntx(fatture[0])));
}

// An area made when the leave table kept the mechanic in two characters of
// its key: the catalogue refresh and the index rebuild give it the key of
// four, so the codes from 100 up stop sharing "**".
TEST_F(AdminTest, TheLeaveIndexOfAnOlderAreaGetsTheFourCharacterCode)
{
    // STR fills the width with asterisks when a number does not fit. With two characters,
    // mechanics 100 and 105 both give "**" and share a key on the same day; with four they give "
    // 100" and " 105", and mechanic 7 gives "   7".
    const QString vecchia = QStringLiteral("STR(MECCANICO,2)+DTOS(DATAPER)");
    scrivi(anno() / "TABM2.DBF", [&](Table &t) {
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("PERMESSI")));
        t.ReplaceString("EXP_K1", vecchia);
    });
    Adattamento motore;
    // This first rebuild brings the index file to the old key, so that file and catalogue agree as
    // they would in an area of that time. Without it the test would start from the current key and
    // prove nothing.
    ASSERT_TRUE(motore.NV_CREAINDICI());
    // Opens the table anew at each call, so the key comes from the index file as it is now. The
    // check inside is an EXPECT because an ASSERT needs a function that returns nothing.
    auto chiave = [] {
        Tabella p(QStringLiteral("PERMESSI")), m2(QStringLiteral("TABM2"));
        EXPECT_TRUE(Apri_archivi(false, {&p}, {}, m2, true));
        return p.IndexKey(1).trimmed().toUpper();
    };
    ASSERT_EQ(chiave(), vecchia);
    {
        // The refresh changes the catalogue and leaves the index files alone; the rebuild after
        // this block then finds that the keys differ. The two handles end with the block, before
        // the rebuild reads the same tables.
        Tabella tabm1(QStringLiteral("TABM1")), tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Aggiorna_catalogo(tabm1, tabm2));
    }
    ASSERT_TRUE(motore.NV_CREAINDICI());
    EXPECT_EQ(chiave(), QStringLiteral("STR(MECCANICO,4)+DTOS(DATAPER)"));
}

TEST_F(AdminTest, TheCatalogueSupplierOrderOfAnOlderAreaGetsTheCode)
{
    // The first argument asks for exclusive use. The first block needs it to replace an index
    // file; the later ones just read and seek.
    auto apri = [](Tabella &a, bool esclusiva) {
        Tabella m2(QStringLiteral("TABM2"));
        return Apri_archivi(esclusiva, {&a}, {}, m2, true);
    };
    {
        // Before: the supplier order on the initials alone.
        Tabella a(QStringLiteral("ARTCATA"));
        ASSERT_TRUE(apri(a, true));
        // The path is taken while the index is still open, then the indexes are closed so that the
        // file can be written again under the same name. Here the catalogue is right and the file
        // is old, the reverse of a change in the catalogue.
        const std::filesystem::path ntx = a.IndexFile(4).toStdString();
        a.CloseIndexes();
        a.Index(ntx, QStringLiteral("UPPER(ZFORN)"));
    }
    auto chiave = [&apri] {
        Tabella a(QStringLiteral("ARTCATA"));
        EXPECT_TRUE(apri(a, false));
        return a.IndexKey(4).trimmed().toUpper();
    };
    ASSERT_EQ(chiave(), QStringLiteral("UPPER(ZFORN)"));
    Adattamento motore;
    ASSERT_TRUE(motore.NV_CREAINDICI());
    EXPECT_EQ(chiave(), QStringLiteral("UPPER(ZFORN)+UPPER(CODICE)"));
    // One code of two suppliers: each found by initials and code.
    Tabella a(QStringLiteral("ARTCATA"));
    ASSERT_TRUE(apri(a, false));
    test::aggiungi(a, {{"ZFORN", "CD"}, {"CODICE", "X1"}, {"DESC", "DI CD"}});
    test::aggiungi(a, {{"ZFORN", "AB"}, {"CODICE", "X1"}, {"DESC", "DI AB"}});
    a.SetOrder(4);
    // ZFORN fills five characters of the key, so "AB" is followed by three blanks and then by the
    // code. The record of CD has the same code and was entered first; finding "DI AB" shows that
    // the order really tells the two suppliers apart.
    ASSERT_TRUE(a.Seek(QStringLiteral("AB   X1")));
    EXPECT_EQ(a.GetTrimString("DESC"), QStringLiteral("DI AB"));
    // At the key already, nothing is rebuilt: the order stays as it is.
    ASSERT_TRUE(motore.NV_CREAINDICI());
    EXPECT_EQ(chiave(), QStringLiteral("UPPER(ZFORN)+UPPER(CODICE)"));
}

// An area of an older revision brought to the current one by the form.
class AdattaTest : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // The form measures the areas against this value. It belongs to the global session, so
        // TearDown clears it and later tests start without it.
        Sessione_corrente().Revisione_programma = QLatin1String(kDataRevision);
        const fs::path a = anno();
        // Records in tables the revision leaves alone.
        scrivi(a / "CLIENTI.DBF", [](Table &t) {
            for (int i = 1; i <= 3; ++i) {
                t.AppendBlank();
                t.ReplaceLong("MMCC", 100);
                t.ReplaceLong("SSSS", i);
                t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i));
                t.Commit();
            }
        });
        scrivi(a / "MOVDET.DBF", [](Table &t) {
            for (int i = 1; i <= 4; ++i) {
                t.AppendBlank();
                t.ReplaceLong("MMCC", i);
                t.ReplaceString("ARTICOLO", QStringLiteral("A1"));
                t.Commit();
            }
        });
        // ARTICOLI of an older revision: no GESLOT, DATAINS, DATAMOD; ZFORN 3; BUDGET.
        rifai(a / "ARTICOLI.DBF", [](std::vector<DbfFieldDef> &c) {
            for (const char *n : {"GESLOT", "DATAINS", "DATAMOD"})
                togli(c, n);
            for (DbfFieldDef &f : c)
                if (f.name == "ZFORN")
                    f.width = 3;
            c.push_back({"BUDGET", 'N', 12, 2});
        });
        scrivi(a / "ARTICOLI.DBF", [](Table &t) {
            for (const char *c : {"A1", "B2", "C3"}) {
                t.AppendBlank();
                t.ReplaceString("CODICE", QLatin1String(c));
                t.ReplaceString("DESC", QStringLiteral("Articolo ") + QLatin1String(c));
                t.ReplaceString("ZFORN", QStringLiteral("AB"));
                t.ReplaceDouble("BUDGET", 12.5);
                t.Commit();
            }
            // B2 is marked so that the upgrade has a record to drop: ARTICOLI goes from three
            // records to two.
            t.Go(2);
            t.Delete();
        });
        // CAUSAMAG without the three fields, with a deleted causal.
        rifai(a / "CAUSAMAG.DBF", [](std::vector<DbfFieldDef> &c) {
            for (const char *n : {"CARD", "RITENUTA", "TIPOCAU"})
                togli(c, n);
        });
        scrivi(a / "CAUSAMAG.DBF", [](Table &t) {
            for (const char *d : {"Vendita", "Reso", "Carico"}) {
                t.AppendBlank();
                t.ReplaceString("DESC", QLatin1String(d));
                t.Commit();
            }
            // Also a deleted record, but this table is one of those that keep them. The causal
            // "Reso" must come out of the upgrade still second and still marked.
            t.Go(2);
            t.Delete();
        });
        // TAB_IVA with the old numeric nature and no NATNEW.
        rifai(a / "TAB_IVA.DBF", [](std::vector<DbfFieldDef> &c) {
            togli(c, "NATNEW");
            c.push_back({"NATURA", 'N', 1, 0});
        });
        scrivi(a / "TAB_IVA.DBF", [](Table &t) {
            // Three cases for the change from the old number to the new text: 3 becomes "N3",
            // while 0 and 8 have no counterpart and leave NATNEW empty.
            const std::pair<const char *, int> righe[] = {{"22", 0}, {"N3", 3}, {"N8", 8}};
            for (auto [codice, natura] : righe) {
                t.AppendBlank();
                t.ReplaceString("CODICE", QLatin1String(codice));
                t.ReplaceLong("NATURA", natura);
                t.Commit();
            }
        });
        // TAB_MAG and ARTDBASE without the production sheets' and the
        // requirement causals' fields.
        rifai(a / "TAB_MAG.DBF", [](std::vector<DbfFieldDef> &c) {
            for (const char *n :
                 {"N_PRODUZ", "N_RIEMPI", "CS_PRO_SC", "CS_PRO_CA", "CS_RIE_CA", "CS_RIE_SC", "CS_SCA_IM", "CAUSASCAR",
                  "CAUSACARP", "N_GARANZIE", "RITENUTA", "ENASARCO", "IVAAGENTI", "N_CAMPAGNA", "N_TRAS", "NUM_ULT_DG",
                  "TIPOMAN", "LISTINOP", "TIPOCOSTO"})
                togli(c, n);
        });
        // Loan contracts with the account fields only, and no interventions.
        rifai(a / "COMODATO.DBF", [](std::vector<DbfFieldDef> &c) {
            for (const char *n : {"COSTOBEN", "COSTOINS", "DURATA", "GGORDINI", "PENALI", "NOTE", "CONTRATTO"})
                togli(c, n);
        });
        scrivi(a / "COMODATO.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceLong("NUMERO", 4);
            t.ReplaceLong("MMCC", 1);
            t.ReplaceLong("SSSS", 7);
            t.Commit();
        });
        fs::remove(a / "COMOINTE.DBF");
        fs::remove(ditta() / "AGETOT.DBF");
        // The general table without the stamp charges' VAT code and account.
        rifai(a / "TAB_AGG.DBF", [](std::vector<DbfFieldDef> &c) {
            for (const char *n : {"TA_CODIVAB", "TA_MCBOLLI", "TA_SSBOLLI"})
                togli(c, n);
        });
        scrivi(a / "TAB_AGG.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceDouble("IMP_BOLLO1", 2);
            t.ReplaceLong("TA_MCSPESE", 58);
            t.Commit();
        });
        scrivi(a / "TAB_MAG.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceLong("N_REGISTRA", 120);
            t.Commit();
        });
        rifai(a / "ARTDBASE.DBF", [](std::vector<DbfFieldDef> &c) { togli(c, "NOMECH3"); });
        scrivi(a / "ARTDBASE.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QStringLiteral("A1"));
            t.ReplaceString("NOMECH2", QStringLiteral("ACIDO"));
            t.Commit();
        });
        // The accounting open items without their payment date.
        if (fs::exists(a / "SCADENZE.DBF")) {
            rifai(a / "SCADENZE.DBF", [](std::vector<DbfFieldDef> &c) {
                for (const char *n : {"DATA_PAG", "CAUSALE", "CAUSALEALT"})
                    togli(c, n);
            });
            scrivi(a / "SCADENZE.DBF", [](Table &t) {
                t.AppendBlank();
                t.ReplaceLong("NUM_DOC", 12);
                t.ReplaceDouble("IMPORTO", 150.25);
                t.Commit();
            });
        }
        // Receipts, DDT lines, contracts, coupons and the chart of
        // accounts without their later fields; contracts with a deleted one.
        const std::pair<const char *, std::vector<const char *>> vecchi[] = {
            {"RICEVUTE.DBF", {"SCONTOPAG"}},
            {"BOLMOV.DBF", {"PREZZOVAL", "IMPORTOVAL"}},
            {"CONTRATT.DBF", {"MODELLO", "COLORE", "CILINDRATA", "ANNO"}},
            {"TAGLIAND.DBF", {"COMMESSA"}},
            {"PIACON.DBF", {"PC_740E"}},
            {"FORNALT.DBF", {"NOTE"}}};
        // A file that the area does not have is passed over. The check of these fields after the
        // upgrade has the same condition, so the two lists stay in step.
        for (const auto &[file, campi] : vecchi)
            if (fs::exists(a / file))
                rifai(a / file, [&campi](std::vector<DbfFieldDef> &c) {
                    for (const char *n : campi)
                        togli(c, n);
                });
        scrivi(a / "CONTRATT.DBF", [](Table &t) {
            // Contract 3 is marked as deleted and contract 8 is not. The number is also the end of
            // the frame, so 8 gives "ZFA1238" and a record can be recognised by either field.
            for (int n : {3, 8}) {
                t.AppendBlank();
                t.ReplaceLong("NUMERO", n);
                t.ReplaceString("TELAIO", QStringLiteral("ZFA123%1").arg(n));
                t.ReplaceString("MEZZO", QStringLiteral("PANDA"));
                t.Commit();
            }
            t.Go(1);
            t.Delete();
        });
        // The frame indexes of the order lines and the contracts, missing.
        for (const char *n : {"OMCTEL.NTX", "CONTRATM.NTX"})
            fs::remove(a / n);
        // Tables the revision creates, missing.
        for (const char *n : {"AUTFATTU", "GIORDIST", "GIODIMOV", "TRU_COST", "TRU_ARVE", "TRU_NOTE", "TRU_MOTI",
                              "NEGOZI", "ARTARRIV", "FESTIVI"}) {
            fs::remove(a / (std::string(n) + ".DBF"));
            fs::remove(a / (std::string(n) + ".DBT"));
        }
        fs::remove(a / "ARTLOT.DBF");
        fs::remove(ditta() / "CLICARD.DBF");
        // Old index files of the rebuilt tables would not fit any more.
        for (const auto &e : fs::directory_iterator(a)) {
            const std::string n = e.path().filename().string();
            // A search with rfind from position 0 is a test for the start of the name. It takes
            // the indexes of all the tables whose files begin with ART, not just those of
            // ARTICOLI.
            if (n.rfind("ART", 0) == 0 && e.path().extension() == ".NTX")
                fs::remove(e.path());
        }
        // An old catalogue: ARTICOLI missing from both tables.
        for (const char *c : {"TABM1.DBF", "TABM2.DBF"})
            scrivi(a / c, [c](Table &t) {
                // The two catalogue tables keep the table's name in different fields, so the field
                // is chosen by file before the walk.
                const char *campo = std::string(c) == "TABM1.DBF" ? "NOME" : "NOME_FILE";
                for (t.GoTop(); !t.Eof(); t.Skip(1))
                    if (t.GetTrimString(campo) == u"ARTICOLI")
                        t.Delete();
                // Packing comes after the walk because it renumbers the records, which would upset
                // a loop still moving through them. It takes the rows out for good, so the upgrade
                // cannot find them by looking at deleted records.
                t.Pack();
            });
        // A row the program's catalogue no longer has.
        scrivi(a / "TABM1.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceString("NOME", QStringLiteral("VECCHIA"));
        });
        // 2.80 lies above the lowest revision the form accepts, 2.75, and below the current one,
        // so the area is neither refused nor passed over. The photographs come last: they must
        // show the aged area just as the form will find it.
        Scrivi_revisione(a, QStringLiteral("2.80"));
        prima = test::Fotografa_cartella(a);
        primaDitta = test::Fotografa_cartella(ditta());
    }
    // Opening the form sets the global pointer, and pumping the events lets its start-up finish.
    // The form may close itself in that time, so the tests check the pointer before using it.
    TFM_ADATTA *apri()
    {
        auto *f = ui::openForm(FM_ADATTA);
        test::pump();
        return f;
    }
    void TearDown() override
    {
        // A form still open is closed and its pending events are run before the base class takes
        // the area away, so nothing of the form works on files that are gone.
        if (FM_ADATTA)
            FM_ADATTA->close();
        test::pump();
        Sessione_corrente().Revisione_programma.clear();
        AdminTest::TearDown();
    }
    // Records by table name, as they were before the upgrade: prima for the year folder,
    // primaDitta for the company folder.
    std::map<QString, test::Foto_tabella> prima, primaDitta;
};

TEST_F(AdattaTest, ListsEveryAreaMarkedAndSorted)
{
    // A second company whose year folders lack BOLLE but which holds the four files itself.
    const fs::path bianchi = area->aree.data / "BIANCHI";
    fs::create_directories(bianchi / "2025");
    for (const char *f : {"ARTICOLI.DBF", "FATTURE.DBF", "BOLLE.DBF", "DITTA.DBF"})
        fs::copy_file(anno() / f, bianchi / f);
    // The year folder gets three of the four files. Without BOLLE.DBF it does not count as an
    // area, so BIANCHI gives one row, for its own folder, and with the two years of the other
    // company the list has three.
    for (const char *f : {"ARTICOLI.DBF", "FATTURE.DBF", "DITTA.DBF"})
        fs::copy_file(anno() / f, bianchi / "2025" / f);
    scrivi(
        bianchi / "DITTA.DBF",
        [](Table &t) {
            t.AppendBlank();
            t.ReplaceString("DI_RAGIONE", QStringLiteral("ALFA SPA"));
            t.ReplaceLong("DI_ANNOLAV", 2025);
        },
        true);
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    QTreeWidget *l = f->Lista();
    ASSERT_EQ(l->topLevelItemCount(), 3);
    // The company was written as "ALFA SPA" and is expected in lower case, as is the folder in the
    // area column, while the name column keeps its capitals and its backslash. This row also comes
    // first in the order.
    EXPECT_EQ(l->topLevelItem(0)->text(TFM_ADATTA::DITTA), QStringLiteral("alfa spa"));
    EXPECT_EQ(l->topLevelItem(0)->text(TFM_ADATTA::AREA), QStringLiteral("bianchi"));
    EXPECT_EQ(l->topLevelItem(1)->text(TFM_ADATTA::ESERCIZIO), QStringLiteral("2024"));
    EXPECT_EQ(l->topLevelItem(2)->text(TFM_ADATTA::NOME), QStringLiteral("ROSSI\\2025"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l->topLevelItem(i)->checkState(TFM_ADATTA::SELEZIONA), Qt::Checked);
    // The button works on all the rows. They start marked, so the first click takes the marks off;
    // another test clicks it with the marks off to put them back.
    f->TB_DISATTIVAClick();
    EXPECT_EQ(l->topLevelItem(2)->checkState(TFM_ADATTA::SELEZIONA), Qt::Unchecked);
    // The click handler acts on the current row, so the row is chosen first.
    l->setCurrentItem(l->topLevelItem(1));
    f->DTL_DITTEClick();
    EXPECT_EQ(l->topLevelItem(1)->checkState(TFM_ADATTA::SELEZIONA), Qt::Checked);
}

TEST_F(AdattaTest, EnterAndDoubleClickToggleTheRowAndPaintItsMark)
{
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    QTreeWidget *l = f->Lista();
    ASSERT_EQ(l->topLevelItemCount(), 2);
    QTreeWidgetItem *r = l->topLevelItem(1);
    l->setCurrentItem(r);
    test::focusOn(l);
    // The background of a row that is left out. A marked row has no brush at all, and the first
    // row is checked for that as the one that was not touched.
    const QColor escluso(251, 213, 202);
    test::windowKey(l, Qt::Key_Return);
    EXPECT_EQ(r->checkState(TFM_ADATTA::SELEZIONA), Qt::Unchecked);
    EXPECT_EQ(r->background(TFM_ADATTA::DITTA).color(), escluso);
    EXPECT_EQ(l->topLevelItem(0)->background(TFM_ADATTA::DITTA).style(), Qt::NoBrush);
    EXPECT_EQ(l->currentItem(), r); // Enter toggles, it does not move on

    // A double click on the company name marks the row again, once.
    test::windowDoubleClick(l->viewport(), l->visualItemRect(r).center());
    // A double click also reaches the list as single clicks. If those changed the mark too, an
    // even number of changes would leave the row unmarked; marked again means that the whole
    // gesture counted as an odd number of changes.
    EXPECT_EQ(r->checkState(TFM_ADATTA::SELEZIONA), Qt::Checked);
    EXPECT_EQ(r->background(TFM_ADATTA::DITTA).style(), Qt::NoBrush);
}

TEST_F(AdattaTest, OlderAreaReachesTheRevisionWithEveryRecordIntact)
{
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Lista()->topLevelItemCount(), 2);
    const QString area1 = Sessione_corrente().Area_1;
    // The answers are used in the order of the questions: OK to the first, Yes to the second,
    // which starts the work. The session's area is saved above because the upgrade visits other
    // areas and has to put it back.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    f->TB_CONFClick();
    const QStringList testi = servizi.prompts.texts();
    EXPECT_EQ(testi.last(), QStringLiteral("ADATTAMENTO EFFETTUATO.\n\nLe Ditte rimaste contrassegnate non sono "
                                           "state Adattate"))
        << testi.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Sessione_corrente().Area_1, area1);
    // Both rows lose their mark, the one whose tables were rebuilt and the one of the other year.
    // As the last message says, a mark that stays means an area that was not adapted.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(f->Lista()->topLevelItem(i)->checkState(TFM_ADATTA::SELEZIONA), Qt::Unchecked);

    const fs::path a = anno();
    EXPECT_EQ(IniFile::read(a / "RevVorn.ini", QStringLiteral("Vornwin"), QStringLiteral("REVISIONE")),
              QLatin1String(kDataRevision));
    EXPECT_EQ(Sessione_corrente().Revisione_archivi, QLatin1String(kDataRevision));

    // Every record of every table, field by field.
    const auto dopo = test::Fotografa_cartella(a);
    for (const auto &[nome, righe] : prima) {
        ASSERT_TRUE(dopo.count(nome)) << nome.toStdString();
        const test::Foto_tabella &nuove = dopo.at(nome);
        const bool tieni = nome == u"CAUSAMAG" || nome == u"CONTRATT" || nome == u"TAB_MAG";
        // The old records that should still be there, in order. They point into prima, which does
        // not change, so the pointers stay good. For ARTICOLI they are A1 and C3, so the second
        // record of the new table is compared with C3; for CAUSAMAG they are all three, and the
        // mark on "Reso" must match as well.
        std::vector<const test::Riga_foto *> vive;
        for (const auto &r : righe)
            if (tieni || !r.cancellata)
                vive.push_back(&r);
        // The catalogue is replaced and not carried over, so comparing it with its old rows would
        // fail. It is compared with the program's own copy further down.
        if (nome == u"TABM1" || nome == u"TABM2")
            continue;
        ASSERT_EQ(nuove.size(), vive.size()) << nome.toStdString();
        for (size_t i = 0; i < vive.size(); ++i) {
            EXPECT_EQ(nuove[i].cancellata, vive[i]->cancellata) << nome.toStdString();
            for (const auto &[campo, valore] : vive[i]->campi) {
                // These two fields go away with the revision: BUDGET makes room for another field
                // and NATURA passes into NATNEW. The other old fields must keep their values, and
                // new fields are not looked at in this loop.
                if (campo == u"BUDGET" || campo == u"NATURA")
                    continue;
                ASSERT_TRUE(nuove[i].campi.count(campo)) << nome.toStdString() << "." << campo.toStdString();
                EXPECT_EQ(nuove[i].campi.at(campo), valore) << nome.toStdString() << "." << campo.toStdString();
            }
        }
    }
    // The structures of the revision.
    EXPECT_EQ(Larghezza(a / "ARTICOLI.DBF", "ZFORN"), 5);
    for (const char *c : {"GESLOT", "DATAINS", "DATAMOD"})
        EXPECT_TRUE(Ha(a / "ARTICOLI.DBF", c)) << c;
    EXPECT_FALSE(Ha(a / "ARTICOLI.DBF", "BUDGET"));
    for (const char *c : {"CARD", "RITENUTA", "TIPOCAU"})
        EXPECT_TRUE(Ha(a / "CAUSAMAG.DBF", c)) << c;
    EXPECT_FALSE(Ha(a / "TAB_IVA.DBF", "NATURA"));
    for (const char *c : {"N_PRODUZ", "N_RIEMPI", "CS_PRO_SC", "CS_PRO_CA", "CS_RIE_CA", "CS_RIE_SC", "CS_SCA_IM",
                          "CAUSASCAR", "CAUSACARP"})
        EXPECT_TRUE(Ha(a / "TAB_MAG.DBF", c)) << c;
    EXPECT_TRUE(Ha(a / "ARTDBASE.DBF", "NOMECH3"));
    EXPECT_TRUE(Ha(a / "TAB_MAG.DBF", "N_GARANZIE"));
    for (const char *c : {"COSTOBEN", "COSTOINS", "DURATA", "GGORDINI", "PENALI", "NOTE", "CONTRATTO"})
        EXPECT_TRUE(Ha(a / "COMODATO.DBF", c)) << c;
    const auto comodati = test::Fotografa(a / "COMODATO.DBF");
    ASSERT_EQ(comodati.size(), 1u);
    EXPECT_EQ(comodati[0].campi.at(QStringLiteral("NUMERO")).toDouble(), 4);
    EXPECT_EQ(comodati[0].campi.at(QStringLiteral("SSSS")).toDouble(), 7);
    ASSERT_TRUE(fs::exists(a / "COMOINTE.DBF"));
    for (const char *c : {"NUMERO", "DATA", "DATAINT", "NOTE", "COSTO"})
        EXPECT_TRUE(Ha(a / "COMOINTE.DBF", c)) << c;
    ASSERT_TRUE(fs::exists(a / "SCADENZE.DBF"));
    EXPECT_TRUE(Ha(a / "SCADENZE.DBF", "DATA_PAG"));
    const auto scadenze = test::Fotografa(a / "SCADENZE.DBF");
    ASSERT_EQ(scadenze.size(), 1u);
    EXPECT_EQ(scadenze[0].campi.at(QStringLiteral("NUM_DOC")).toDouble(), 12);
    EXPECT_EQ(scadenze[0].campi.at(QStringLiteral("IMPORTO")).toDouble(), 150.25);
    // The settings record keeps its counter; the new causals start empty.
    const auto tab_mag = test::Fotografa(a / "TAB_MAG.DBF");
    ASSERT_EQ(tab_mag.size(), 1u);
    EXPECT_EQ(tab_mag[0].campi.at(QStringLiteral("N_REGISTRA")).toDouble(), 120);
    // A blank field reads as 0 here too, so a causal that was never filled passes as well as one
    // set to zero.
    for (const char *c : {"CAUSASCAR", "CAUSACARP"})
        EXPECT_EQ(tab_mag[0].campi.at(QString::fromLatin1(c)).toDouble(), 0) << c;
    const auto iva = test::Fotografa(a / "TAB_IVA.DBF");
    ASSERT_EQ(iva.size(), 3u);
    // The rows are in the order of SetUp, with old natures 0, 3 and 8. The middle one gets the
    // text "N3"; the others stay empty, so the old value is not copied blindly behind an N.
    EXPECT_EQ(iva[0].campi.at(QStringLiteral("NATNEW")), QString());
    EXPECT_EQ(iva[1].campi.at(QStringLiteral("NATNEW")), QStringLiteral("N3"));
    EXPECT_EQ(iva[2].campi.at(QStringLiteral("NATNEW")), QString());
    // New tables, CLICARD with the fields of its later step.
    EXPECT_TRUE(fs::exists(a / "ARTLOT.DBF"));
    ASSERT_TRUE(fs::exists(ditta() / "CLICARD.DBF"));
    for (const char *c : {"NOME", "EMAIL", "TELEFONO", "DOMICILIO"})
        EXPECT_TRUE(Ha(ditta() / "CLICARD.DBF", c)) << c;
    // The agents' consolidated commissions; the stamp charges' VAT code and account.
    ASSERT_TRUE(fs::exists(ditta() / "AGETOT.DBF"));
    for (const char *c : {"AGENTE", "ANNO", "MESE", "TPRM", "TG_PRN", "TRES"})
        EXPECT_TRUE(Ha(ditta() / "AGETOT.DBF", c)) << c;
    EXPECT_EQ(Larghezza(ditta() / "AGETOT.DBF", "TRES"), 15);
    for (const char *c : {"TA_CODIVAB", "TA_MCBOLLI", "TA_SSBOLLI"})
        EXPECT_TRUE(Ha(a / "TAB_AGG.DBF", c)) << c;
    // The agents' settings, the counters, and the later fields of the other tables.
    for (const char *c : {"RITENUTA", "ENASARCO", "IVAAGENTI", "N_CAMPAGNA", "N_TRAS", "NUM_ULT_DG", "TIPOMAN",
                          "LISTINOP", "TIPOCOSTO"})
        EXPECT_TRUE(Ha(a / "TAB_MAG.DBF", c)) << c;
    EXPECT_EQ(Larghezza(a / "TAB_MAG.DBF", "RITENUTA"), 5);
    const std::pair<const char *, const char *> campi_nuovi[] = {
        {"RICEVUTE.DBF", "SCONTOPAG"}, {"SCADENZE.DBF", "CAUSALE"},    {"SCADENZE.DBF", "CAUSALEALT"},
        {"BOLMOV.DBF", "PREZZOVAL"},   {"BOLMOV.DBF", "IMPORTOVAL"},   {"CONTRATT.DBF", "MODELLO"},
        {"CONTRATT.DBF", "COLORE"},    {"CONTRATT.DBF", "CILINDRATA"}, {"CONTRATT.DBF", "ANNO"},
        {"TAGLIAND.DBF", "COMMESSA"},  {"PIACON.DBF", "PC_740E"},      {"FORNALT.DBF", "NOTE"}};
    for (const auto &[file, campo] : campi_nuovi) {
        // Tables that the area did not have were not aged either, so there is nothing to check for
        // them.
        if (fs::exists(a / file)) {
            EXPECT_TRUE(Ha(a / file, campo)) << file << " " << campo;
        }
    }
    // The contracts keep their record numbers, the deleted one too.
    const auto contratti = test::Fotografa(a / "CONTRATT.DBF");
    ASSERT_EQ(contratti.size(), 2u);
    EXPECT_TRUE(contratti[0].cancellata);
    EXPECT_EQ(contratti[1].campi.at(QStringLiteral("NUMERO")).toDouble(), 8);
    EXPECT_EQ(contratti[1].campi.at(QStringLiteral("TELAIO")), QStringLiteral("ZFA1238"));
    for (const char *n : {"AUTFATTU", "GIORDIST", "GIODIMOV", "TRU_COST", "TRU_ARVE", "TRU_NOTE", "TRU_MOTI", "NEGOZI",
                          "ARTARRIV", "FESTIVI"})
        EXPECT_TRUE(fs::exists(a / (std::string(n) + ".DBF"))) << n;
    for (const char *c : {"NUMDOC", "DATADOC", "CONTABILIZ", "DATA_REG"})
        EXPECT_TRUE(Ha(a / "GIODIMOV.DBF", c)) << c;
    // Company-folder tables untouched.
    const auto dittaDopo = test::Fotografa_cartella(ditta());
    // The photograph was taken after AGETOT and CLICARD were removed, so the tables that the
    // revision creates are not among these. A table that had disappeared would make at throw, and
    // the test would fail.
    for (const auto &[nome, righe] : primaDitta)
        EXPECT_EQ(dittaDopo.at(nome).size(), righe.size()) << nome.toStdString();
    // The catalogue is the program's, and the rebuilt tables open with valid indexes.
    for (const char *c : {"TABM1", "TABM2"}) {
        const auto area_ = test::Fotografa(a / (std::string(c) + ".DBF"));
        // The program's copy has a W after the name. Being equal row by row covers both of SetUp's
        // changes: ARTICOLI is back in the two tables, and the row VECCHIA is gone from TABM1.
        const auto programma = test::Fotografa(area->home / (std::string(c) + "W.DBF"));
        ASSERT_EQ(area_.size(), programma.size()) << c;
        for (size_t i = 0; i < area_.size(); ++i)
            EXPECT_EQ(area_[i].campi, programma[i].campi) << c << " " << i;
    }
    for (const char *n : {"ARTICOLI", "CAUSAMAG", "TAB_IVA", "ARTLOT", "AGETOT", "ORDMOVC", "CONTRATT", "AUTFATTU",
                          "GIORDIST", "GIODIMOV", "TRU_COST", "TRU_ARVE", "TRU_NOTE", "TRU_MOTI", "NEGOZI"}) {
        Tabella t{QLatin1String(n)}, m2{QStringLiteral("TABM2")};
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, m2, true)) << n;
        if (std::string(n) == "ORDMOVC") {
            // Slot 6 here and slot 5 of CONTRATT are the frame orders whose files SetUp removed.
            // They have to exist again, with the right key.
            EXPECT_EQ(t.IndexKey(6).toUpper(), QStringLiteral("UPPER(TELAIO)+UPPER(ARTICOLO)"));
        }
        if (std::string(n) == "CONTRATT") {
            EXPECT_EQ(t.IndexKey(5).toUpper(), QStringLiteral("UPPER(TELAIO)+UPPER(MEZZO)"));
        }
        std::vector<std::string> errori;
        // The first error is read just when there is one, because front on an empty vector is
        // undefined.
        EXPECT_TRUE(t.verifyIndexes(errori)) << n << ": " << (errori.empty() ? "" : errori.front());
    }
    EXPECT_FALSE(fs::exists(area->aree.common2 / "__STRUCT.DBF"));
}

TEST_F(AdattaTest, AreaAtTheRevisionIsPassedOverAndOldRevisionsRefused)
{
    // 2024 at the revision, 2025 below 2.75: one adapted, one refused.
    Scrivi_revisione(anno(), QStringLiteral("2.74"));
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    // anni[0] is 2024, the first row of the list, and anno() is 2025, the second. The file time is
    // noted to show that an area already at the revision is left alone, even though its row ends
    // unmarked like one that was adapted.
    const auto tm = fs::last_write_time(area->anni[0] / "ARTICOLI.DBF");
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    f->TB_CONFClick();
    const QStringList testi = servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral(
        "ATTENZIONE !\n\nArea Ditta inferiore alla rev. 2.75\n\nContattare l'assistenza per risolvere il problema.")));
    EXPECT_EQ(testi.last(),
              QStringLiteral("ADATTAMENTO EFFETTUATO.\n\nLe Ditte rimaste contrassegnate non sono state Adattate"));
    EXPECT_EQ(fs::last_write_time(area->anni[0] / "ARTICOLI.DBF"), tm);
    EXPECT_EQ(f->Lista()->topLevelItem(0)->checkState(TFM_ADATTA::SELEZIONA), Qt::Unchecked);
    // The refused area keeps its mark, so the user can see which one is left. Its table has not
    // gained the new field either.
    EXPECT_EQ(f->Lista()->topLevelItem(1)->checkState(TFM_ADATTA::SELEZIONA), Qt::Checked);
    EXPECT_FALSE(Ha(anno() / "ARTICOLI.DBF", "GESLOT"));

    // Without RevVorn.ini the area is refused too; nothing adapted at all.
    fs::remove(anno() / "RevVorn.ini");
    // Leaves the refused area as the one row to work on. With no area adapted, the closing message
    // has to be the one that says so.
    f->Lista()->topLevelItem(0)->setCheckState(TFM_ADATTA::SELEZIONA, Qt::Unchecked);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    f->TB_CONFClick();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! ADATTAMENTO NON EFFETTUATO."));
}

TEST_F(AdattaTest, NoAnswerChangesNothing)
{
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {ui::IDOK, ui::IDNO};
    f->TB_CONFClick();
    // The question answered with No is the last prompt: no message follows it, and both the
    // structure and the stated revision are as before.
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Servizi "));
    EXPECT_FALSE(Ha(anno() / "ARTICOLI.DBF", "GESLOT"));
    EXPECT_EQ(Leggi_revisione_area(Q(anno())), QStringLiteral("2.80"));
}

TEST_F(AdminTest, AdaptationFormNeedsTheRefreshFiles)
{
    fs::remove(area->home / "TABM2W.DBF");
    ui::openForm(FM_ADATTA);
    // The form checks for its files as it starts and closes itself when one is absent. The pointer
    // is read after the events have run, when that closing has taken effect.
    test::pump();
    EXPECT_EQ(FM_ADATTA, nullptr);
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\nFile TABM2W.DBF inesistente")));
}

TEST_F(AdattaTest, ForcedAdaptationAtTheRevisionRebuildsNoTable)
{
    Scrivi_revisione(anno(), QLatin1String(kDataRevision));
    Scrivi_revisione(area->anni[0], QLatin1String(kDataRevision));
    // Bring the older tables to the revision first.
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    // Both years were set to the current revision above. Taking the current year back to 2.80
    // gives the first run an area to upgrade, while the other year has nothing to do.
    Scrivi_revisione(anno(), QStringLiteral("2.80"));
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    f->TB_CONFClick();
    ASSERT_EQ(Leggi_revisione_area(Q(anno())), QLatin1String(kDataRevision));
    // The time is taken after the first run, which did rebuild the table. A second rebuild would
    // change it, even if the records came out the same.
    const auto quando = fs::last_write_time(anno() / "ARTICOLI.DBF");
    const auto dopo = test::Fotografa_cartella(anno());

    f->TB_DISATTIVAClick(); // every row marked again
    // Set on the form before the second click, so that areas already at the revision are gone
    // through as well. The steps find the fields in place, and so ARTICOLI.DBF must keep its time.
    f->Adattamento_forzato = true;
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    f->TB_CONFClick();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ADATTAMENTO EFFETTUATO.\n\nLe Ditte rimaste contrassegnate non sono state Adattate"));
    EXPECT_EQ(fs::last_write_time(anno() / "ARTICOLI.DBF"), quando);
    EXPECT_EQ(test::Fotografa_cartella(anno()).size(), dopo.size());
}

TEST_F(AdattaTest, FailedAreaClearsItsPanelsBeforeTellingAndKeepsItsRevision)
{
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    Table altro; // ARTICOLI of 2025 held elsewhere: its step fails
    Table::OpenOptions o;
    o.exclusive = true;
    altro.Open(anno() / "ARTICOLI.DBF", {}, o);
    auto *ditta = f->findChild<QLabel *>(QStringLiteral("PN_D_DITTA"));
    ASSERT_NE(ditta, nullptr);
    QString durante = QStringLiteral("?");
    // The third answer gives up on the table held by the other handle. That makes the step of 2025
    // fail and with it the whole area.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES, ui::IDCANCEL};
    // Runs while the prompt is being shown, so the label is read as the user would see it behind
    // the message. durante starts as "?", and an empty value in the end proves both that the
    // message came and that the panel was already clear.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.startsWith(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile effettuare l'adattamento")))
            durante = ditta->text();
    };
    f->TB_CONFClick();
    altro.Close();
    EXPECT_EQ(durante, QString());
    EXPECT_EQ(Leggi_revisione_area(Q(anno())), QStringLiteral("2.80"));
    EXPECT_EQ(f->Lista()->topLevelItem(1)->checkState(TFM_ADATTA::SELEZIONA), Qt::Checked);
}

TEST_F(AdattaTest, EscBetweenAreasEndsTheWalk)
{
    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {ui::IDOK, ui::IDYES, ui::IDYES};
    // The key is posted and not sent: it waits in the queue and reaches the form when the walk
    // next handles its events, after this prompt has been answered. Qt takes over the posted
    // event, so it is not deleted here. The third answer, Yes, is for the question about giving
    // up.
    servizi.prompts.onCall = [f](const ui::PromptCall &c) {
        if (c.text.startsWith(QStringLiteral("Adattamento alla revisione ")))
            QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    f->TB_CONFClick();
    const QStringList t = servizi.prompts.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?")));
    EXPECT_EQ(t.last(), QStringLiteral("ATTENZIONE ! ADATTAMENTO NON EFFETTUATO."));
    EXPECT_FALSE(Ha(anno() / "ARTICOLI.DBF", "GESLOT"));
    EXPECT_EQ(f->Lista()->topLevelItem(1)->checkState(TFM_ADATTA::SELEZIONA), Qt::Checked);
}

// The line indexes that cards walk by article or account: an area whose keys
// end at the article (lines typed out of date order, as a back-dated line
// leaves them) is upgraded and reindexed, and a walk to 15.03 no longer stops
// at 21.03 before the 13.03 line.
namespace {

struct Linea_datata
{
    const char *articolo;
    QDate data;
};

// The article's lines from the prefix seek, while the date is within fine.
QStringList Scheda_a_data(Tabella &t, int ordine, const QString &prefisso, const char *campo_data,
                          const QString &articolo, const QDate &fine)
{
    // Reads a card as the program does, from the first line of the article to the last date
    // wanted. The loop stops at the first later date instead of skipping it, so it gives all the
    // lines just when the index holds an article's lines in order of date.
    QStringList date;
    t.SetOrder(ordine);
    // A soft seek that finds no match stops at the next higher key, and the loop's own conditions
    // then decide whether that line belongs to the card. It is turned off again because the caller
    // goes on to use Seek for exact answers on the same table.
    t.SetSoftSeek(true);
    t.Seek(prefisso);
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetTrimString("TIPO") == u"A" && t.GetTrimString("ARTICOLO") == articolo &&
           t.GetDate(campo_data) <= fine;
         t.Skip(1))
        date << t.GetDate(campo_data).toString(QStringLiteral("dd.MM"));
    return date;
}

} // namespace

TEST_F(AdattaTest, LineIndexesOfAnOlderAreaGetTheDateAndCardsStopAtTheirDate)
{
    const fs::path a = anno();
    // The keys of the older revision, their index files built from them.
    scrivi(a / "TABM2.DBF", [](Table &t) {
        // Finding the row also moves the table onto it, so the replacements that follow write to
        // the table just named. The ASSERT matters: with the row not found they would change
        // another one.
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("MOVDET")));
        t.ReplaceString("EXP_K2", QStringLiteral("TIPO+UPPER(ARTICOLO)"));
        t.ReplaceString("EXP_K3", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("FATMOV")));
        t.ReplaceString("EXP_K2", QStringLiteral("TIPO+UPPER(ARTICOLO)"));
    });
    // As typed: 21.03 entered before the back-dated 13.03; on the account,
    // another article's line between them.
    const Linea_datata righe[] = {
        {"ANT0146", QDate(2025, 1, 25)}, {"ANT0146", QDate(2025, 2, 11)}, {"ANT0146", QDate(2025, 2, 2)},
        {"ANT0146", QDate(2025, 3, 3)},  {"ANT0146", QDate(2025, 3, 21)}, {"ANT0200", QDate(2025, 3, 1)},
        {"ANT0146", QDate(2025, 3, 13)},
    };
    // These seven lines follow the four that SetUp has already put in. The older ones have
    // accounts 1 to 4 and no type, so they fall outside both the article and account 300/12.
    scrivi(a / "MOVDET.DBF", [&](Table &t) {
        for (const auto &r : righe) {
            t.AppendBlank();
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QLatin1String(r.articolo));
            t.ReplaceDate("DATA_REG", r.data);
            t.ReplaceLong("MMCC", 300);
            t.ReplaceLong("SSSS", 12);
            t.Commit();
        }
    });
    // The same lines for the second table, where the date field is called DATA and no account is
    // filled in.
    scrivi(a / "FATMOV.DBF", [&](Table &t) {
        for (const auto &r : righe) {
            t.AppendBlank();
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QLatin1String(r.articolo));
            t.ReplaceDate("DATA", r.data);
            t.Commit();
        }
    });
    for (const auto &e : fs::directory_iterator(a)) {
        const std::string n = e.path().filename().string();
        // Without their files these indexes have to be built again, and the rebuild that follows
        // takes the keys from the catalogue, which now holds the old ones.
        if ((n.rfind("MOVD", 0) == 0 || n.rfind("FATMOV", 0) == 0) && e.path().extension() == ".NTX")
            fs::remove(e.path());
    }
    {
        Adattamento vecchio;
        ASSERT_TRUE(vecchio.NV_CREAINDICI());
    }
    // The seek text must have the shape of the key: the type, then the code filled up to 20
    // characters, 21 in all. The account is shaped like two STR of four characters, so 300 and 12
    // give " 300" and "  12".
    const QString art = QStringLiteral("A") + QStringLiteral("ANT0146").leftJustified(20, u' ');
    const QString conto = QStringLiteral(" 300  12");
    const QDate fine(2025, 3, 15);
    {
        Tabella m(QStringLiteral("MOVDET")), m2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&m}, {}, m2, true));
        // Confirms the starting point before the walk. With this key the lines of an article are
        // equal and follow each other as entered: 25.01, 11.02, 02.02, 03.03 and then 21.03, which
        // is past 15.03 and ends the card.
        ASSERT_EQ(m.IndexKey(2).trimmed().toUpper(), QStringLiteral("TIPO+UPPER(ARTICOLO)"));
        // The fault: the walk ends at 21.03 and 13.03 is lost.
        EXPECT_EQ(Scheda_a_data(m, 2, art, "DATA_REG", QStringLiteral("ANT0146"), fine),
                  (QStringList{"25.01", "11.02", "02.02", "03.03"}));
    }

    TFM_ADATTA *f = apri();
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    f->TB_CONFClick();
    ASSERT_EQ(Leggi_revisione_area(Q(a)), QLatin1String(kDataRevision));

    // The same card in order of date: 02.02 now comes before 11.02, and 13.03 is reached before
    // 21.03. That last one stays out because of the limit, and the line of ANT0200 because of its
    // article.
    const QStringList attese{"25.01", "02.02", "11.02", "03.03", "13.03"};
    {
        Tabella m(QStringLiteral("MOVDET")), m2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&m}, {}, m2, true));
        EXPECT_EQ(m.IndexKey(2).trimmed().toUpper(), QStringLiteral("TIPO+UPPER(ARTICOLO)+DTOS(DATA_REG)"));
        EXPECT_EQ(m.IndexKey(3).trimmed().toUpper(),
                  QStringLiteral("STR(MMCC,4)+STR(SSSS,4)+TIPO+UPPER(ARTICOLO)+DTOS(DATA_REG)"));
        EXPECT_EQ(Scheda_a_data(m, 2, art, "DATA_REG", QStringLiteral("ANT0146"), fine), attese);
        // The order by account has the type, the article and the date after it, so the account and
        // the article together lead to the same card. The line of ANT0200 on the same account no
        // longer falls between the others.
        EXPECT_EQ(Scheda_a_data(m, 3, conto + art, "DATA_REG", QStringLiteral("ANT0146"), fine), attese);
        // A seek by the old prefixes still finds the same rows.
        m.SetOrder(2);
        EXPECT_TRUE(m.Seek(art));
        // The first line under the article's prefix is now its earliest date, 25.01, which was
        // also the first one entered.
        EXPECT_EQ(m.GetDate("DATA_REG"), QDate(2025, 1, 25));
        m.SetOrder(3);
        ASSERT_TRUE(m.Seek(conto));
        int sul_conto = 0;
        for (; !m.Eof() && m.GetInteger("MMCC") == 300 && m.GetInteger("SSSS") == 12; m.Skip(1))
            ++sul_conto;
        // All seven lines carry the account, the one of ANT0200 and the one of 21.03 included,
        // since this walk looks at neither article nor date. A longer key must not hide lines from
        // a search by the account alone.
        EXPECT_EQ(sul_conto, 7);
        std::vector<std::string> errori;
        EXPECT_TRUE(m.verifyIndexes(errori)) << (errori.empty() ? "" : errori.front());
    }
    {
        Tabella r(QStringLiteral("FATMOV")), m2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&r}, {}, m2, true));
        EXPECT_EQ(r.IndexKey(2).trimmed().toUpper(), QStringLiteral("TIPO+UPPER(ARTICOLO)+DTOS(DATA)"));
        // The invoice lines get the same treatment through their own date field, so the expected
        // card is the same list.
        EXPECT_EQ(Scheda_a_data(r, 2, art, "DATA", QStringLiteral("ANT0146"), fine), attese);
        std::vector<std::string> errori;
        EXPECT_TRUE(r.verifyIndexes(errori)) << (errori.empty() ? "" : errori.front());
    }
}
