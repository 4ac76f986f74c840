/*
 * Drives the table maintenance form in its three modes, index revision, zap and pack, on real
 * files, and compares files and prompts afterwards. The mode is passed through a static member
 * read when the form opens, so it has to be set first; a row is then chosen and either the single
 * or the complete command is called. Replies are queued in advance and the recorded prompts show
 * how far the run got. The refusals and failures covered are a table in use, a blocked folder,
 * Esc, a wrong password and a broken index expression.
 */
#include "admin/catalogo_indici.h"
#include "admin/u_rigene.h"

#include "admin_fixture.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "platform/zip/zip_archive.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// ARTICOLI holds four records, of which the second is only marked as deleted. The tests rely on
// this: conta gives 3, conta with true gives 4, and the second figure drops to 3 after a pack and
// to 0 after a zap. A result of 4 therefore proves that the file was left alone.
class RigeneTest : public test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        scrivi(anno() / "ARTICOLI.DBF", [](Table &t) {
            for (const char *c : {"A1", "B2", "C3", "D4"}) {
                t.AppendBlank();
                t.ReplaceString("CODICE", QLatin1String(c));
                t.Commit();
            }
            // Record numbers start at 1, so this marks B2. Delete leaves the record in the file
            // until a pack removes it.
            t.Go(2);
            t.Delete();
        });
    }
    void TearDown() override
    {
        if (FM_RIGENE)
            FM_RIGENE->close();
        test::pump();
        AdminTest::TearDown();
    }
    // Modo_richiesto is static and must be set before openForm, because the form takes its mode
    // from it while opening.
    TFM_RIGENE *apri(int modo)
    {
        TFM_RIGENE::Modo_richiesto = modo;
        auto *f = ui::openForm(FM_RIGENE);
        test::pump();
        return f;
    }
    // Reads the table names in display order from column 1 of the list, so a comparison with the
    // catalogue checks the order too.
    QStringList nomi(TFM_RIGENE *f)
    {
        QStringList n;
        for (int i = 0; i < f->Lista()->topLevelItemCount(); ++i)
            n << f->Lista()->topLevelItem(i)->text(1);
        return n;
    }
    // Makes the row of the named table the current one, which is the row the commands act on. If
    // the name is not listed the current row stays as it was, so the caller must pick a name the
    // mode shows.
    void scegli(TFM_RIGENE *f, const QString &nome)
    {
        for (int i = 0; i < f->Lista()->topLevelItemCount(); ++i)
            if (f->Lista()->topLevelItem(i)->text(1) == nome)
                f->Lista()->setCurrentItem(f->Lista()->topLevelItem(i));
    }
};

} // namespace

TEST_F(RigeneTest, EachModeListsItsTables)
{
    Tabella m1(QStringLiteral("TABM1"));
    ASSERT_TRUE(Apri_tabella(m1, false));
    QStringList conIndici, compattabili, tutte;
    // The expected lists are taken from the catalogue table itself, so new tables need no change
    // here: KEY_SI marks those with indexes, TRASF_SI those that can be packed.
    for (m1.GoTop(); !m1.Eof(); m1.Skip(1)) {
        const QString n = m1.GetTrimString("NOME");
        tutte << n;
        if (m1.GetInteger("KEY_SI") == 1)
            conIndici << n;
        if (m1.GetInteger("TRASF_SI") == 1)
            compattabili << n;
    }
    m1.Close();
    // Tables whose record number is their code are never packed.
    for (const char *n : {"AGENTI", "CAUSAMAG", "CONDPAG"})
        EXPECT_FALSE(compattabili.contains(QLatin1String(n))) << n;

    // For each mode: the expected tables, whether the button for the complete run is shown, and
    // the window title. Zap lists the whole catalogue but offers no complete run.
    const struct
    {
        int modo;
        QStringList attese;
        bool completa;
        const char *titolo;
    } casi[] = {{TFM_RIGENE::REVISIONE, conIndici, true, "Revisione Indici"},
                {TFM_RIGENE::AZZERAMENTO, tutte, false, "Azzeramento Archivi"},
                {TFM_RIGENE::COMPRESSIONE, compattabili, true, "Compressione Archivi"}};
    for (const auto &c : casi) {
        // Only the built-in administrator sees the users table.
        Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
        TFM_RIGENE *f = apri(c.modo);
        ASSERT_NE(f, nullptr);
        QStringList attese = c.attese;
        // The users table is taken out of the expectation because the session user is MARIO;
        // removeAll does nothing where the list lacks it.
        attese.removeAll(QStringLiteral("UTENTIMA"));
        EXPECT_EQ(nomi(f), attese) << c.modo;
        EXPECT_EQ(f->windowTitle(), QLatin1String(c.titolo));
        EXPECT_EQ(f->findChild<QWidget *>(QStringLiteral("TB_COMPLETA"))->isVisibleTo(f), c.completa);
        f->close();
        test::pump();
    }
    Sessione_corrente().Codice_utente = QStringLiteral("ADMIN");
    TFM_RIGENE *f = apri(TFM_RIGENE::AZZERAMENTO);
    EXPECT_TRUE(nomi(f).contains(QStringLiteral("UTENTIMA")));
}

TEST_F(RigeneTest, ZapEmptiesTheTableAfterTwoQuestions)
{
    TFM_RIGENE *f = apri(TFM_RIGENE::AZZERAMENTO);
    ASSERT_NE(f, nullptr);
    scegli(f, QStringLiteral("ARTICOLI"));
    // "Abbandonare ?" answered Yes: nothing happens.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    f->DTL_TAB1DblClick();
    // Without true the deleted B2 is not counted, so 3 is the untouched state.
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF"), 3);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    f->DTL_TAB1DblClick();
    const QStringList t = servizi.prompts.texts();
    // Three prompts in all: the question, the offer to abandon, and the closing message.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], QStringLiteral("ATTENZIONE !\n\nSi vuole azzerare la tabella \"Articoli\" ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral("Azzeramento Archivi"));
    EXPECT_EQ(t[2], QStringLiteral("ATTENZIONE ! Operazione completata."));
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 0);
}

TEST_F(RigeneTest, TableHeldByAnotherProcessIsRefused)
{
    // Another workstation holds ARTICOLI exclusively.
    int pronto[2], fine[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(fine), 0);
    const pid_t pid = ::fork();
    // The child opens the table exclusively, reports, and then blocks in read until released. It
    // leaves through _exit, which runs no exit handlers or destructors, so the copy of the fixture
    // in the child does not clean up files the parent still uses.
    if (pid == 0) {
        Table t;
        Table::OpenOptions o;
        o.exclusive = true;
        t.Open(anno() / "ARTICOLI.DBF", {}, o);
        char c = 1;
        (void)!::write(pronto[1], &c, 1);
        (void)!::read(fine[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child's byte arrives; without this wait the form could reach the table
    // before it is held.
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);

    // Zap needs one reply more than the others, the "no" to abandoning. The final Cancel answers
    // the message about the file in use, which must be the last prompt: nothing follows it, not
    // even a closing message.
    const struct
    {
        int modo;
        QList<int> risposte;
    } casi[] = {{TFM_RIGENE::AZZERAMENTO, {ui::IDYES, ui::IDNO, ui::IDCANCEL}},
                {TFM_RIGENE::COMPRESSIONE, {ui::IDYES, ui::IDCANCEL}},
                {TFM_RIGENE::REVISIONE, {ui::IDYES, ui::IDCANCEL}}};
    for (const auto &caso : casi) {
        TFM_RIGENE *f = apri(caso.modo);
        ASSERT_NE(f, nullptr);
        scegli(f, QStringLiteral("ARTICOLI"));
        servizi.prompts.calls.clear();
        servizi.prompts.answers.assign(caso.risposte.begin(), caso.risposte.end());
        f->DTL_TAB1DblClick();
        EXPECT_EQ(servizi.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE !\n\nTabella : Articoli\nFile : ARTICOLI.DBF\n\nFile utilizzato da altro "
                                 "utente.\n\nOperazione non effettuata."))
            << caso.modo;
        f->close();
        test::pump();
    }
    // One byte releases the child. The waitpid after it makes sure the process has ended, and its
    // open file with it, before conta reads the table.
    c = 1;
    (void)!::write(fine[1], &c, 1);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    // All four physical records are still there, the deleted one included, so neither the zap nor
    // the pack touched the file.
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 4);
}

TEST_F(RigeneTest, SinglePackCopiesAsideWithTheNextFreeNumber)
{
    const fs::path c2 = area->aree.common2;
    // Number 1 is taken by a DBF and number 2 only by a DBT. Either extension makes a number
    // unavailable, so the copy has to become _Z_ARTICOLI3.DBF.
    fs::copy_file(anno() / "ARTICOLI.DBF", c2 / "_Z_ARTICOLI1.DBF");
    fs::copy_file(anno() / "ARTICOLI.DBF", c2 / "_Z_ARTICOLI2.DBT");
    const auto prima = test::Fotografa(anno() / "ARTICOLI.DBF");
    TFM_RIGENE *f = apri(TFM_RIGENE::COMPRESSIONE);
    ASSERT_NE(f, nullptr);
    scegli(f, QStringLiteral("ARTICOLI"));
    servizi.prompts.answers = {ui::IDYES};
    f->DTL_TAB1DblClick();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Operazione completata."));
    ASSERT_TRUE(fs::exists(c2 / "_Z_ARTICOLI3.DBF"));
    // The copy holds as many records as the table had before the pack.
    EXPECT_EQ(test::Fotografa(c2 / "_Z_ARTICOLI3.DBF").size(), prima.size());
    const auto dopo = test::Fotografa(anno() / "ARTICOLI.DBF");
    ASSERT_EQ(dopo.size(), 3u);
    // With B2 gone, C3 moves from record 3 to record 2. Index entries from before the pack would
    // now point to the wrong records, which is why the indexes are verified next.
    EXPECT_EQ(dopo[1].campi.at(QStringLiteral("CODICE")), QStringLiteral("C3"));
    // The index files follow the packed table.
    Tabella t(QStringLiteral("ARTICOLI")), m2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&t}, {}, m2, true));
    std::vector<std::string> errori;
    EXPECT_TRUE(t.verifyIndexes(errori));
}

TEST_F(RigeneTest, CompletePackWritesTheZipCopyFirst)
{
    TFM_RIGENE *f = apri(TFM_RIGENE::COMPRESSIONE);
    ASSERT_NE(f, nullptr);
    // Fixes the moment used in the archive's name, which could not be predicted otherwise. 4 March
    // 2025 at 9:05:07 gives 04032025 and 90507: day and month are padded to two digits, the hour
    // is not, minutes and seconds are.
    f->Momento = QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_COMPLETAClick();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Operazione completata."));
    const fs::path zip = area->aree.common2 / "COPIENV" / "Rossi Srl-2025-04032025-90507.Zip";
    ASSERT_TRUE(fs::exists(zip)) << f->Ultimo_archivio.toStdString();
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries(zip, voci));
    bool articoli = false;
    // Only the end of each entry name is compared, so the folders above the year do not matter.
    for (const std::string &v : voci)
        articoli = articoli || v.ends_with("2025/ARTICOLI.DBF");
    EXPECT_TRUE(articoli);
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 3);
}

// A file in the way of the copies' folder: told with the system's words,
// nothing packed.
TEST_F(RigeneTest, CompletePackTellsWhyTheCopiesFolderCannotBeMade)
{
    {
        // A regular file named COPIENV makes it impossible to create a folder of that name. The
        // inner block closes the stream, so the file is complete on disk before the form runs.
        std::ofstream ingombro(area->aree.common2 / "COPIENV");
        ingombro << "x";
    }
    TFM_RIGENE *f = apri(TFM_RIGENE::COMPRESSIONE);
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {ui::IDYES};
    f->TB_COMPLETAClick();
    const QString atteso = QStringLiteral("ATTENZIONE !\n\nImpossibile creare la cartella per i salvataggi.\n\n");
    bool detto = false;
    // The message must be longer than the fixed part: this checks that a reason follows without
    // depending on the system's wording or language.
    for (const QString &t : servizi.prompts.texts())
        detto = detto || (t.startsWith(atteso) && t.size() > atteso.size());
    EXPECT_TRUE(detto) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 4);
}

TEST_F(RigeneTest, CompletePackAbandonedWithEscPacksNothing)
{
    TFM_RIGENE *f = apri(TFM_RIGENE::COMPRESSIONE);
    ASSERT_NE(f, nullptr);
    f->Momento = QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7));
    // The first "yes" starts the complete pack, the second answers the question raised by Esc.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    // The key is posted, not sent, so it waits in the event queue while the prompt is answered and
    // is handled once the run processes events. The queue takes ownership of the event, hence the
    // new without a delete.
    servizi.prompts.onCall = [f](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("compattamento completo")))
            QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    f->TB_COMPLETAClick();
    const QStringList t = servizi.prompts.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?")));
    EXPECT_EQ(t.last(), QStringLiteral("ATTENZIONE ! Operazione non effettuata."));
    // Abandoning leaves no archive behind under the name that the fixed moment would have
    // produced.
    EXPECT_FALSE(fs::exists(area->aree.common2 / "COPIENV" / "Rossi Srl-2025-04032025-90507.Zip"));
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 4);
}

TEST_F(RigeneTest, IndexRevisionRebuildsEverySlotOfTheTable)
{
    Tabella m2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_tabella(m2, false));
    // Slot_usati reads the row the catalogue stands on, so the row for ARTICOLI has to be found
    // first.
    ASSERT_TRUE(Trova_riga_catalogo(m2, QStringLiteral("ARTICOLI")));
    const auto slot = Slot_usati(m2);
    m2.Close();
    ASSERT_FALSE(slot.empty());
    // Removing the file of the first slot makes the revision create it anew instead of only
    // refreshing what is there.
    fs::remove(anno() / (slot[0].file.toStdString() + ".NTX"));
    TFM_RIGENE *f = apri(TFM_RIGENE::REVISIONE);
    ASSERT_NE(f, nullptr);
    scegli(f, QStringLiteral("ARTICOLI"));
    servizi.prompts.answers = {ui::IDYES};
    f->DTL_TAB1DblClick();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Operazione completata."));
    Tabella t(QStringLiteral("ARTICOLI")), cat(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&t}, {}, cat, true));
    // Each used slot of the catalogue must again have an open index, and verifyIndexes then
    // compares their contents with the table.
    EXPECT_EQ(t.IndexCount(), int(slot.size()));
    std::vector<std::string> errori;
    EXPECT_TRUE(t.verifyIndexes(errori));
}

TEST_F(RigeneTest, TheBuiltInAdministratorEmptiesTheEncryptedUsersTable)
{
    std::string password;
    ASSERT_TRUE(readInstallSecret(area->home, QLatin1String(kSecretUsersTable), password));
    // The same options, password included, serve to fill the table and to read it afterwards. The
    // second opening thus also shows that the zap left the table readable with the same password.
    Table::OpenOptions o;
    o.exclusive = true;
    o.password = password;
    {
        // The table is held exclusively only inside this block, so it is released before the form
        // has to open it.
        Table t;
        t.Open(area->home / "UTENTIMA.DBF", {}, o);
        t.AppendBlank();
        t.ReplaceString("UTENTE", QStringLiteral("MARIO"));
        t.Commit();
    }
    TFM_RIGENE *f = apri(TFM_RIGENE::AZZERAMENTO);
    ASSERT_NE(f, nullptr);
    // This row is listed only for the built-in administrator, so the test depends on the fixture's
    // session user being that one.
    scegli(f, QStringLiteral("UTENTIMA"));
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    f->DTL_TAB1DblClick();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Operazione completata."));
    Table t;
    t.Open(area->home / "UTENTIMA.DBF", {}, o);
    EXPECT_EQ(t.RecCount(), 0u);
}

TEST_F(RigeneTest, ZapByAUserWithAWrongAdministratorPasswordChangesNothing)
{
    Sessione_corrente().Amministratore = false;
    TFM_RIGENE *f = apri(TFM_RIGENE::AZZERAMENTO);
    ASSERT_NE(f, nullptr);
    scegli(f, QStringLiteral("ARTICOLI"));
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    // The steps are set up before the command because the password dialog is modal and the call
    // does not return while it is open. The first step enters a wrong password; the second finds
    // the password field again, so a wrong entry does not end the request, and leaves it with Esc.
    test::driveModal({[](QWidget *m) {
                          auto *e = test::child<QLineEdit>(m, "ED_PSW");
                          e->setFocus();
                          test::type(e, QStringLiteral("SBAGLIATA"));
                          test::press(e, Qt::Key_Return);
                      },
                      [](QWidget *m) { test::press(test::child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    f->DTL_TAB1DblClick();
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 4);
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Operazione completata.")));
}

TEST_F(RigeneTest, CompleteIndexRevisionGoesOnAfterAFailedIndexWhenAsked)
{
    scrivi(anno() / "TABM2.DBF", [](Table &t) {
        ASSERT_TRUE(Trova_riga_catalogo(t, QStringLiteral("ARTICOLI")));
        // Only the expression of the second index is spoiled, by naming a field the table lacks.
        // The message must then report index number 2.
        t.ReplaceString("EXP_K2", QStringLiteral("CAMPO_CHE_NON_ESISTE"));
    });
    TFM_RIGENE *f = apri(TFM_RIGENE::REVISIONE);
    ASSERT_NE(f, nullptr);
    // The first reply starts the run; the 1 goes to the question with named buttons about the
    // failed index.
    servizi.prompts.answers = {ui::IDYES, 1};
    f->TB_COMPLETAClick();
    const auto &calls = servizi.prompts.calls;
    // Searches the recorded calls instead of taking a fixed position, since other prompts may come
    // before the failure. The kind is checked too, so a plain message with the same words would
    // not do.
    auto errore = std::find_if(calls.begin(), calls.end(), [](const ui::PromptCall &c) {
        return c.kind == ui::PromptCall::Buttons &&
               c.text.contains(QStringLiteral("Impossibile generare il file indice."));
    });
    ASSERT_NE(errore, calls.end());
    EXPECT_TRUE(errore->text.startsWith(
        QStringLiteral("ATTENZIONE !\n\nTabella : Articoli\nFile : ARTICOLI.DBF\nN° indice : 2\n")))
        << errore->text.toStdString();
    EXPECT_EQ(errore->captions, (QStringList{"Continua la Revisione per gli altri Indici", "Annulla"}));
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Operazione parzialmente completata."));
}

// The complete run, like the single one, needs a focused row.
TEST_F(RigeneTest, CompleteRunWithoutAFocusedRowDoesNothing)
{
    TFM_RIGENE *f = apri(TFM_RIGENE::COMPRESSIONE);
    ASSERT_NE(f, nullptr);
    // Clears the current row explicitly, and the assertion after it makes sure that the list
    // accepted this; otherwise the test would start a real run.
    f->Lista()->setCurrentItem(nullptr);
    ASSERT_EQ(f->Lista()->currentItem(), nullptr);
    servizi.prompts.answers = {ui::IDYES};
    f->TB_COMPLETAClick();
    // The queued "yes" is never used: the command returns before its first question.
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_EQ(conta(anno() / "ARTICOLI.DBF", true), 4);
    EXPECT_FALSE(fs::exists(area->aree.common2 / "COPIENV"));
}
