/*
 * Checks the message functions along two routes. Plain boxes go to ScriptedServices, which records
 * caption, text and flags and supplies the answers, so no window opens. The buttons form and the
 * information form are real dialogs: their steps are handed to driveModal first, because the call
 * that follows blocks until the dialog closes. The window settings are global, so the tests that
 * change them hold an Options object.
 */
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace {
// Copies the global settings when built and puts them back at the end of the scope, also when an
// ASSERT leaves the test early. Otherwise later tests would find mainWindow pointing to a
// destroyed widget.
struct Options
{
    UiOptions saved = uiOptions();
    ~Options() { uiOptions() = saved; }
};
} // namespace

TEST(Messaggi, WarningBoxFollowsTheWindowSettings)
{
    ScriptedServices s;
    Options keep;
    QWidget main;
    struct Case
    {
        bool mainExists;
        bool topmost;
        bool setPosWin;
        const char *caption;
        int flags;
    };
    // The topmost box needs both a main window and the topmost setting; lacking either, the box
    // asks for the foreground instead. With setPosWin on as well, the caption changes and only the
    // icon flag is left.
    const Case cases[] = {
        {false, true, false, "Messaggio", MB_ICONASTERISK | MB_TASKMODAL | MB_SETFOREGROUND}, // during start-up
        {true, false, false, "Messaggio", MB_ICONASTERISK | MB_TASKMODAL | MB_SETFOREGROUND},
        {true, true, false, "Messaggio", MB_ICONEXCLAMATION | MB_TASKMODAL | MB_TOPMOST},
        {true, true, true, "Informazione", MB_ICONASTERISK},
    };
    for (const Case &c : cases) {
        uiOptions().mainWindow = c.mainExists ? &main : nullptr;
        uiOptions().topmost = c.topmost;
        uiOptions().setPosWin = c.setPosWin;
        // Calls pile up across rounds; clearing them lets calls[0] belong to the current case.
        s.prompts.calls.clear();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProva."));
        ASSERT_EQ(s.prompts.calls.size(), 1u);
        EXPECT_EQ(s.prompts.calls[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(s.prompts.calls[0].flags, c.flags);
        EXPECT_EQ(s.prompts.calls[0].text, QStringLiteral("ATTENZIONE !\n\nProva."));
    }
}

TEST(Messaggi, QuestionPresetsNoAndReturnsTheButton)
{
    ScriptedServices s;
    // No answer is scripted yet, so the box falls back to No.
    EXPECT_EQ(Chiedi_conferma(QStringLiteral("Confermi ?"), QStringLiteral(" Documenti"), 292), int(IDNO));
    s.prompts.answers = {IDYES};
    EXPECT_EQ(Chiedi_conferma(QStringLiteral("Confermi ?"), QStringLiteral(" Documenti"), 292), int(IDYES));
    // The mask keeps the low 16 bits, which hold MB_TASKMODAL, so flags above them, such as
    // MB_TOPMOST, are not compared here.
    EXPECT_EQ(s.prompts.calls[0].flags & 0xFFFF, 292 | MB_TASKMODAL);
    Messaggio_info(QStringLiteral("Fatto."));
    EXPECT_EQ(s.prompts.calls.back().caption, QStringLiteral("Info"));
}

TEST(Messaggi, ButtonsFormReturnsThePressedButton)
{
    // The real form, driven as a user would.
    QStringList captions{QStringLiteral("Annulla"), QStringLiteral("Prosegui"),
                         QStringLiteral("Riporta il Codice Fiscale calcolato")};
    driveModal({[](QWidget *m) {
        auto *d = static_cast<MessageButtonsDialog *>(m);
        EXPECT_EQ(d->label()->text(), QStringLiteral("Riga uno\nRiga due\nRiga tre"));
        EXPECT_TRUE(d->button(3)->isVisible());
        // Three captions show three buttons; the fourth exists but stays hidden.
        EXPECT_FALSE(d->button(4)->isVisible());
        EXPECT_LT(d->button(1)->geometry().right(), d->button(2)->geometry().left());
        d->button(2)->click();
    }});
    EXPECT_EQ(
        Messaggio_pulsanti(QStringLiteral("Riga uno\nRiga due\nRiga tre"), QStringLiteral(" Controllo"), captions, 1),
        2);
    driveModal({[](QWidget *m) { static_cast<QDialog *>(m)->reject(); }});
    // Closing the form without a button gives 0, which cannot be confused with a button, as they
    // count from 1.
    EXPECT_EQ(Messaggio_pulsanti(QStringLiteral("x"), QStringLiteral(" Controllo"), captions), 0);
}

TEST(Messaggi, InformationFormListsLinesAndClosesOnEnter)
{
    Options keep;
    uiOptions().setPosWin = false; // on top whatever the window setting
    // Filled by the step while the form is open, so the text can be compared after the call has
    // returned.
    QString shown;
    driveModal({[&](QWidget *m) {
        EXPECT_TRUE(m->windowFlags() & Qt::WindowStaysOnTopHint);
        auto *memo = child<QPlainTextEdit>(m, "MEMO_DATI");
        shown = memo->toPlainText();
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Dettaglio"));
        // Enter is sent to the memo itself, and must close the form even from inside the text.
        press(memo, Qt::Key_Return);
    }});
    Mostra_informazioni(QStringLiteral(" Dettaglio"), {QStringLiteral("prima"), QStringLiteral("seconda")});
    EXPECT_EQ(shown, QStringLiteral("prima\nseconda"));
}
