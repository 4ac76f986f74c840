/*
 * Exercises the notes a user can attach to a window, kept one per window name in the HELP table of
 * the session's data folder. A test opens a note through Apri_note_aiuto with a bare widget, types
 * into the memo, calls the form's save handlers or closes it, and then reads the table directly or
 * opens the note again. The form lives behind the global FM_HELP, which turns null once it is
 * closed and the events have been pumped. The scripted services record the prompts and supply the
 * answers, so silence can be checked as well as questions.
 */
#include "app/u_help.h"

#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>

using namespace vorn;

namespace {
// The session is read at each call, so the test's work area has to exist before a path is asked
// for.
std::filesystem::path Dati(const char *file)
{
    return std::filesystem::path(QDir(Sessione_corrente().Area_dati).filePath(QLatin1String(file)).toStdString());
}

// Records of HELP as NOME -> NOTE, in file order.
std::vector<std::pair<QString, QString>> Note_salvate()
{
    Table t;
    // No index is passed, which is what makes GoTop and Skip follow the order of the records in
    // the file.
    t.Open(Dati("HELP.DBF"), {}, {});
    std::vector<std::pair<QString, QString>> r;
    for (t.GoTop(); !t.Eof(); t.Skip())
        r.emplace_back(t.GetTrimString("NOME"), t.GetMemo("NOTE"));
    return r;
}

// A note takes its key from the object name and its heading from the window title, so a plain
// widget with both set is enough to ask for one.
class Finestra : public QWidget
{
public:
    Finestra(const char *nome, const char *titolo)
    {
        setObjectName(QLatin1String(nome));
        setWindowTitle(QLatin1String(titolo));
    }
};

// Looks the memo up at each call instead of keeping a pointer, because tests close and reopen the
// form. FM_HELP must not be null here.
QPlainTextEdit *Memo()
{
    return FM_HELP->findChild<QPlainTextEdit *>(QStringLiteral("MZ_NOTE"));
}
} // namespace

TEST(NoteAiuto, MissingTableIsCreatedAndTheFirstNoteSavedThenReloaded)
{
    test::AreaDiLavoro a;
    ui::ScriptedServices services;
    // With table, index and memo file all gone, opening the note has to create them; the index is
    // checked right after.
    std::filesystem::remove(Dati("HELP.DBF"));
    std::filesystem::remove(Dati("HELP.NTX"));
    std::filesystem::remove(Dati("HELP.DBT"));
    Finestra w("fm_gesfat", "Fatture");

    Apri_note_aiuto(&w);
    ASSERT_NE(FM_HELP, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Dati("HELP.NTX")));
    EXPECT_EQ(FM_HELP->findChild<QLabel *>(QStringLiteral("PN_INTESTA"))->text(), QStringLiteral(" Fatture"));
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    Memo()->setPlainText(QStringLiteral("Prima riga\nseconda"));
    FM_HELP->JCB_SALVAESCEClick();
    test::pump();
    EXPECT_EQ(FM_HELP, nullptr);
    using Nota = std::pair<QString, QString>;
    // The window was named in lower case and the key is stored in capitals. The line break
    // survives in the memo.
    EXPECT_EQ(Note_salvate(), (std::vector<Nota>{{"FM_GESFAT", "Prima riga\nseconda"}}));

    // The second opening finds the stored note and can edit it, which shows that the first form
    // left no lock on the record.
    Apri_note_aiuto(&w);
    ASSERT_NE(FM_HELP, nullptr);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Prima riga\nseconda"));
    EXPECT_FALSE(FM_HELP->Sola_lettura());
    FM_HELP->close();
    test::pump();
    EXPECT_TRUE(services.prompts.calls.empty()) << services.prompts.texts().join('|').toStdString();
    EXPECT_EQ(ui::formsOpen(), 0);
}

TEST(NoteAiuto, SaveAndContinueKeepsOneRecordAndLongNamesShareTheirNote)
{
    test::AreaDiLavoro a;
    ui::ScriptedServices services;
    // Both names have 33 characters and differ in the last one. The key is cut to 30, so it ends
    // in FINESTR and the two windows meet on one record.
    Finestra lunga("FM_NOME_MOLTO_LUNGO_DI_FINESTRA_A", "Uno");
    Finestra altra("FM_NOME_MOLTO_LUNGO_DI_FINESTRA_B", "Due");

    Apri_note_aiuto(&lunga);
    Memo()->setPlainText(QStringLiteral("uno"));
    FM_HELP->JCB_SALVAClick();
    Memo()->setPlainText(QStringLiteral("due"));
    // The first save appended the record and this one has to rewrite it: the table must hold one
    // row with the second text. Saving this way leaves the form open.
    FM_HELP->JCB_SALVAClick();
    ASSERT_NE(FM_HELP, nullptr);
    using Nota = std::pair<QString, QString>;
    EXPECT_EQ(Note_salvate(), (std::vector<Nota>{{"FM_NOME_MOLTO_LUNGO_DI_FINESTR", "due"}}));

    // F1 on another window reloads without asking, releasing the first lock.
    Memo()->setPlainText(QStringLiteral("cambiato"));
    Apri_note_aiuto(&altra);
    // The unsaved text is dropped and the stored one comes back, although it was written under the
    // other window's name.
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("due"));
    EXPECT_FALSE(FM_HELP->Sola_lettura());
    FM_HELP->close();
    test::pump();
    EXPECT_TRUE(services.prompts.calls.empty());
}

TEST(NoteAiuto, NoteLockedElsewhereOpensReadOnlyAndARivalFirstNoteIsRefused)
{
    test::AreaDiLavoro a;
    ui::ScriptedServices services;
    Finestra w("FM_CLIENTI", "Clienti");
    Apri_note_aiuto(&w);
    // Typed but not saved, so the table still has no record for this window when the rival appends
    // its own.
    Memo()->setPlainText(QStringLiteral("mia"));

    // Another workstation saves the first note of the same window meanwhile.
    Table altro;
    altro.Open(Dati("HELP.DBF"), {Dati("HELP.NTX")}, {});
    altro.AppendBlank();
    altro.ReplaceString("NOME", QStringLiteral("FM_CLIENTI"));
    altro.ReplaceMemo("NOTE", QStringLiteral("sua"));
    // The commit writes the record but does not let go of it. It stays locked until the Unlock
    // below, and the read-only part of the test depends on that.
    altro.Commit();
    FM_HELP->JCB_SALVAESCEClick();
    ASSERT_NE(FM_HELP, nullptr);
    EXPECT_EQ(services.prompts.texts(),
              QStringList{QString::fromUtf8("ATTENZIONE !\n\nUn'altro Utente ha già inserito note per questo "
                                            "programma.\n\nNon è possibile confermare le nuove note.")});
    // After the refusal the form stays open with the user's own text, which can still be copied
    // elsewhere.
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("mia"));

    // Its record is still locked there: the note opens read only.
    Apri_note_aiuto(&w);
    EXPECT_TRUE(FM_HELP->Sola_lettura());
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("sua"));
    EXPECT_TRUE(Memo()->isReadOnly());
    EXPECT_TRUE(FM_HELP->findChild<QWidget *>(QStringLiteral("JCB_SALVA"))->isHidden());

    // With the rival's lock gone, asking for the note again on the same open form makes it
    // editable.
    altro.Unlock(0);
    Apri_note_aiuto(&w);
    EXPECT_FALSE(FM_HELP->Sola_lettura());
    FM_HELP->close();
    test::pump();
}

TEST(NoteAiuto, EscAsksOnlyWhenTheTextReallyChanged)
{
    test::AreaDiLavoro a;
    ui::ScriptedServices services;
    Finestra w("FM_ARTICOLI", "Articoli");
    Apri_note_aiuto(&w);
    Memo()->setPlainText(QStringLiteral("testo"));
    FM_HELP->JCB_SALVAClick();

    // Trailing blanks and a final line break do not count as a change against the saved text, so
    // Esc closes without a question.
    Memo()->setPlainText(QStringLiteral("testo   \n"));
    test::showActive(FM_HELP);
    test::focusOn(Memo());
    // The key goes to the memo, where the user would be typing, so it also has to get from there
    // to the form.
    test::press(Memo(), Qt::Key_Escape);
    test::pump();
    EXPECT_EQ(FM_HELP, nullptr);
    EXPECT_TRUE(services.prompts.calls.empty());

    Apri_note_aiuto(&w);
    Memo()->setPlainText(QStringLiteral("altro"));
    test::showActive(FM_HELP);
    test::focusOn(Memo());
    // Answer 7 declines to leave and the form stays open; the 6 given further down accepts and the
    // form closes with the text unsaved.
    services.prompts.answers = {7};
    test::press(Memo(), Qt::Key_Escape);
    test::pump();
    ASSERT_NE(FM_HELP, nullptr);
    ASSERT_EQ(services.prompts.calls.size(), 1u);
    EXPECT_EQ(services.prompts.calls[0].caption, QStringLiteral(" Note "));
    EXPECT_EQ(
        services.prompts.calls[0].text,
        QStringLiteral("ATTENZIONE !\n\nIl testo risulta modificato.\n\nSi vuole uscire senza salvare le Note ?"));
    services.prompts.answers = {6};
    test::press(Memo(), Qt::Key_Escape);
    test::pump();
    EXPECT_EQ(FM_HELP, nullptr);
}
