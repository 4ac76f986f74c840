/*
 * Drives a small form by keyboard and checks in which order the enter and exit handlers of its
 * fields run, then checks how forms are opened, counted, kept as spares and closed. The sample
 * form writes each handler call to a log, and its onExit hook lets a test open a lookup or move
 * the focus in the middle of an exit. The fixture opens the form through openForm, puts the focus
 * on the code and clears the log, so a test can compare the log from its first key on. The tests
 * on the life of forms do without the fixture and measure the open forms against the count they
 * found. Global form pointers and static counters outlive a test, so each test has to leave its
 * forms closed.
 */
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

// A small master-data form: code, price, date, notes, tool bar.
class SampleForm : public FunctionForm
{
public:
    explicit SampleForm(QWidget *owner) : FunctionForm(owner, QStringLiteral("TFM_PROVA"))
    {
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("TB_BARRE"));
        auto *barLayout = new QHBoxLayout(bar);
        pulizia = new ToolButton(QStringLiteral(" F4 - Pulizia"), bar, QStringLiteral("TB_PULIZIA"));
        salva = new ToolButton(QStringLiteral(" F10 - Salva"), bar, QStringLiteral("TB_CONF"));
        // A plain Qt button: its caption names a key, yet only our ToolButtons take keys.
        altro = new QToolButton(bar);
        altro->setText(QStringLiteral(" F7 - Altro"));
        barLayout->addWidget(pulizia);
        barLayout->addWidget(salva);
        barLayout->addWidget(altro);
        layout->addWidget(bar);
        // The fields are created in the order the tests walk them, code, price, date and notes:
        // Qt's default tab order follows creation.
        codice = new CodeEdit(this, QStringLiteral("ED_CODICE"), 6);
        prezzo = new AlignEdit(this, QStringLiteral("AE_PREZZO"));
        // Two decimals are what turns a typed 12.5 into 12,50 when the field is left.
        prezzo->setNumDec(2);
        prezzo->setMaxLength(10);
        data = new DateEdit(this, QStringLiteral("ME_DATA"));
        note = new Memo(this, QStringLiteral("MZ_NOTE"));
        layout->addWidget(codice);
        layout->addWidget(prezzo);
        layout->addWidget(data);
        layout->addWidget(note);
        layout->addWidget(new StatusBar(this));
        // Hands over the bar whose buttons the function keys click; without this call the form has
        // no way to tell this child widget from the others.
        keys().setToolBar(bar);
        QObject::connect(salva, &QToolButton::clicked, this, [this] { ++saves; });
        QObject::connect(pulizia, &QToolButton::clicked, this, [this] { ++clears; });
        QObject::connect(altro, &QToolButton::clicked, this, [this] { ++others; });
    }
    void enterEdit(QWidget *w) override { log << QStringLiteral("enter ") + w->objectName(); }
    void exitEdit(QWidget *w) override
    {
        // The log line comes before the hook, so whatever the hook sets off, such as a new enter,
        // stands after the exit that caused it. The text is taken here too, as the handler finds
        // it and before the hook can clear it.
        log << QStringLiteral("exit ") + w->objectName() + QLatin1Char('=') + textOf(w);
        if (onExit)
            onExit(w);
    }
    // A widget that is not a QLineEdit gives an empty text, so its exit is logged as its name and
    // a bare equals sign.
    static QString textOf(QWidget *w)
    {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        return {};
    }

    CodeEdit *codice;
    AlignEdit *prezzo;
    DateEdit *data;
    Memo *note;
    ToolButton *pulizia;
    ToolButton *salva;
    QToolButton *altro;
    QStringList log;
    int saves = 0;
    int clears = 0;
    int others = 0;
    // Empty unless a test sets it, and called for whichever field is left, so hooks that care
    // about one field compare the widget first.
    std::function<void(QWidget *)> onExit;
};

// openForm fills this pointer and the closing of the form sets it back to null. It is what makes a
// second opening find the first form.
SampleForm *FM_PROVA = nullptr;

struct FormTest : ::testing::Test
{
    ScriptedServices services;
    SampleForm *form = nullptr;
    void SetUp() override
    {
        form = openForm(FM_PROVA);
        ASSERT_NE(form, nullptr);
        showActive(form);
        focusOn(form->codice);
        // Opening and focusing can log entries of their own; they are dropped here so that tests
        // can compare the whole log.
        form->log.clear();
    }
    void TearDown() override
    {
        // The pointer is null if the form is already closed, so it is tested before use. The pump
        // lets the closing finish while the scripted services still exist.
        if (FM_PROVA)
            FM_PROVA->close();
        pump();
    }
};

} // namespace

TEST_F(FormTest, TypingAndEnterMoveThroughFieldsRunningExits)
{
    // With a null target the keys end up in the field that has the focus: here the code, further
    // down the price.
    type(nullptr, QStringLiteral("ab12"));
    EXPECT_EQ(form->codice->text(), QStringLiteral("AB12"));
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->prezzo);
    type(nullptr, QStringLiteral("12.5"));
    press(nullptr, Qt::Key_Return); // the numeric edit's Enter moves on as well
    EXPECT_EQ(QApplication::focusWidget(), form->data);
    // The numeric field was completed before its exit handler ran.
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("exit ED_CODICE=AB12"), QStringLiteral("enter AE_PREZZO"),
                                      QStringLiteral("exit AE_PREZZO=12,50"), QStringLiteral("enter ME_DATA")}));
}

TEST_F(FormTest, TextPastedIntoACodeEditIsUpperCase)
{
    QApplication::clipboard()->setText(QStringLiteral("ab1"));
    type(nullptr, QStringLiteral("x"));
    press(nullptr, Qt::Key_V, Qt::ControlModifier);
    // The typed x is already X when the clipboard text goes in behind it, so X and ab1 give XAB1.
    EXPECT_EQ(form->codice->text(), QStringLiteral("XAB1"));
    EXPECT_EQ(form->codice->cursorPosition(), 4);
    // QLineEdit::setText clears the modified flag and moves the cursor to the end, so turning the
    // text to upper case must not lose the sign that the user changed the field.
    EXPECT_TRUE(form->codice->isModified());
}

TEST_F(FormTest, EnterInAMultiLineNumericEditIsANewLine)
{
    form->prezzo->setMultiLine(true);
    // This first Enter is pressed in the code and only brings the focus to the price; the next one
    // is the line break.
    press(nullptr, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->prezzo);
    type(nullptr, QStringLiteral("1"));
    press(nullptr, Qt::Key_Return); // stays: a line break
    type(nullptr, QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), form->prezzo);
    EXPECT_EQ(form->prezzo->text(), QStringLiteral("1\n2"));
    press(nullptr, Qt::Key_Tab); // Tab still moves on, running the exit
    EXPECT_EQ(QApplication::focusWidget(), form->data);
    // Two lines read as no number: leaving gives Textret, as for any such text.
    EXPECT_TRUE(form->log.contains(QStringLiteral("exit AE_PREZZO="))) << form->log.join('|').toStdString();
}

TEST_F(FormTest, ModalLookupFromExitHandlerDoesNotRunItAgain)
{
    int lookups = 0;
    form->onExit = [&](QWidget *w) {
        if (w != form->codice)
            return;
        ++lookups;
        QDialog list(form);
        list.setObjectName(QStringLiteral("FM_LISTA"));
        // Queued before exec, this fires inside the dialog's own event loop and ends it. With the
        // list as context it cannot fire once the list is gone.
        QTimer::singleShot(0, &list, [&list] { list.accept(); });
        list.exec();
    };
    type(nullptr, QStringLiteral("X"));
    press(nullptr, Qt::Key_Return);
    showActive(form); // the window manager gives the form back its activation
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(QApplication::focusWidget(), form->prezzo);
    // The list takes the activation away from the form and gives it back while the exit is still
    // running. Neither change of focus may count as leaving the code or entering the price a
    // second time.
    EXPECT_EQ(form->log.filter(QStringLiteral("exit")).size(), 1);
    EXPECT_EQ(form->log.filter(QStringLiteral("enter AE_PREZZO")).size(), 1);
}

TEST_F(FormTest, FocusSentBackUnderALookupRunsNoExitOfTheFieldReached)
{
    // The code's list is left without a choice and gives the form back its
    // activation; the handler then empties the code and sends the focus back
    // to it. The price, reached but never entered, has no exit when the
    // activation arrives.
    form->onExit = [&](QWidget *w) {
        if (w != form->codice)
            return;
        QDialog list(form);
        QTimer::singleShot(0, &list, [&list] { list.reject(); });
        list.exec();
        form->activateWindow(); // the list gives its opener the activation back
        form->codice->clear();
        form->codice->setFocus();
    };
    type(nullptr, QStringLiteral("Q"));
    press(nullptr, Qt::Key_Return);
    showActive(form);
    EXPECT_EQ(QApplication::focusWidget(), form->codice);
    EXPECT_TRUE(form->log.filter(QStringLiteral("exit AE_PREZZO")).isEmpty()) << form->log.join('|').toStdString();
    // The one exit left in the log is the code's own, the one that opened the list.
    EXPECT_EQ(form->log.filter(QStringLiteral("exit")).size(), 1);
}

TEST_F(FormTest, ExitHandlerKeepingTheFocusLeavesNoPhantomExit)
{
    // An invalid field keeps the focus: the control reached is never entered
    // nor left.
    form->onExit = [&](QWidget *w) {
        // The code was never typed in, so it is empty and the handler takes the focus back before
        // the price is entered.
        if (w == form->codice && form->codice->text().isEmpty())
            form->codice->setFocus();
    };
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->codice);
    // The price does not appear at all, while the code is entered anew after its own exit.
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("exit ED_CODICE="), QStringLiteral("enter ED_CODICE")}));
}

TEST_F(FormTest, FunctionKeysClickTheirButtonsOnlyWhileUsable)
{
    press(nullptr, Qt::Key_F10);
    press(nullptr, Qt::Key_F4);
    press(nullptr, Qt::Key_F7);
    EXPECT_EQ(form->saves, 1);
    EXPECT_EQ(form->clears, 1);
    EXPECT_EQ(form->others, 0);
    form->salva->setEnabled(false);
    press(nullptr, Qt::Key_F10);
    EXPECT_EQ(form->saves, 1);
    form->salva->setEnabled(true);
    // The button's own flag was set back to true just above; in Qt a disabled parent disables its
    // children, so the key must look at the effective state.
    form->findChild<QWidget *>(QStringLiteral("TB_BARRE"))->setEnabled(false);
    press(nullptr, Qt::Key_F10);
    EXPECT_EQ(form->saves, 1);
}

TEST_F(FormTest, TabActsAsEnterOnlyWhenAsked)
{
    form->keys().setTabAsEnter(true);
    int exits = 0;
    form->onExit = [&](QWidget *) { ++exits; };
    press(nullptr, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->prezzo);
    EXPECT_EQ(exits, 1);
}

TEST_F(FormTest, ChangedSinceLastExit)
{
    FormKeys &k = form->keys();
    EXPECT_FALSE(k.changed(form->codice));
    type(nullptr, QStringLiteral("A"));
    EXPECT_TRUE(k.changed(form->codice));
    // The mark is reset while the focus is still in the field, without an exit.
    k.clearChanged(form->codice);
    EXPECT_FALSE(k.changed(form->codice));
    k.markChanged(form->prezzo); // a field always treated as changed
    EXPECT_TRUE(k.changed(form->prezzo));
}

TEST(FunctionFormLife, SingleInstanceAndOpenFormsCounter)
{
    ScriptedServices services;
    const int before = formsOpen();
    SampleForm *a = openForm(FM_PROVA);
    a->codice->setText(QStringLiteral("KEEP"));
    // The third argument is a check made on opening. Here it agrees, and the call still returns
    // the form that is open instead of building another.
    SampleForm *b = openForm(FM_PROVA, nullptr, [] { return true; });
    EXPECT_EQ(a, b);
    EXPECT_EQ(formsOpen(), before + 1);
    EXPECT_EQ(b->codice->text(), QStringLiteral("KEEP")); // state untouched

    bool closed = false;
    a->onClose([&] { closed = true; });
    a->close();
    pump();
    EXPECT_TRUE(closed);
    // From here on the local pointers to the form must not be used; the global one tells that it
    // is gone.
    EXPECT_EQ(FM_PROVA, nullptr);
    EXPECT_EQ(formsOpen(), before);

    // A refused opening check creates nothing and counts nothing.
    EXPECT_EQ(openForm(FM_PROVA, nullptr, [] { return false; }), nullptr);
    EXPECT_EQ(formsOpen(), before);
}

// Counts how often it is built, shown and arranged, so a test can tell a spare that was taken from
// a form built anew.
struct HeavyForm : FunctionForm
{
    explicit HeavyForm(QWidget *o) : FunctionForm(o)
    {
        ++built;
        auto *l = new QVBoxLayout(this);
        l->addWidget(new QLineEdit(this));
    }
    bool formShow() override
    {
        ++shown;
        // True keeps the form open; a form that returns false here is closed again, as the last
        // test shows.
        return true;
    }
    void arrangeForm() override
    {
        ++arranged;
        // The base class still has to do the real arranging; the override only counts it.
        FunctionForm::arrangeForm();
    }
    // These are never reset, so the exact numbers in the test below hold because no other test
    // builds this form.
    static inline int built = 0, shown = 0, arranged = 0;
};
HeavyForm *FM_HEAVY = nullptr;

// A spare is built hidden and arranged while the program waits, counted
// nowhere, taken whole by the next opening; another follows its close.
TEST(FunctionFormLife, ASpareIsTakenByTheNextOpeningAndMadeAgainAfterItsClose)
{
    ScriptedServices services;
    QWidget main;
    QWidget *const old = uiOptions().mainWindow;
    // The spare becomes a child of the main window, so the test puts its own there. The old window
    // and delay are kept and put back at the end, or later tests would find a pointer to a
    // destroyed widget.
    uiOptions().mainWindow = &main;
    const int delay = spareDelayMs();
    spareDelayMs() = 0;
    const int before = formsOpen();
    // This names the type to keep; the building waits for scheduleSpares and the event loop, here
    // with a delay of zero.
    keepSpare<HeavyForm>();
    scheduleSpares();
    pump();
    HeavyForm *spare = spareOf<HeavyForm>();
    ASSERT_TRUE(spare);
    EXPECT_TRUE(spare->isSpare());
    EXPECT_FALSE(spare->isVisible());
    EXPECT_EQ(spare->parentWidget(), &main);
    EXPECT_EQ(HeavyForm::built, 1);
    EXPECT_EQ(HeavyForm::arranged, 1);
    EXPECT_EQ(HeavyForm::shown, 0);
    EXPECT_EQ(formsOpen(), before);

    HeavyForm *f = openForm(FM_HEAVY);
    EXPECT_EQ(f, spare);
    EXPECT_FALSE(f->isSpare());
    EXPECT_TRUE(f->isVisible());
    // formShow is held back until the spare is taken, so whatever a form does there is done at the
    // real opening.
    EXPECT_EQ(HeavyForm::shown, 1);
    EXPECT_EQ(HeavyForm::arranged, 1); // not again at its show
    EXPECT_EQ(formsOpen(), before + 1);
    EXPECT_FALSE(spareOf<HeavyForm>());

    f->close();
    // Several rounds are needed: the close has to finish and then the next spare has to be built,
    // which brings the count to 2.
    pump(5);
    EXPECT_EQ(FM_HEAVY, nullptr);
    EXPECT_EQ(formsOpen(), before);
    ASSERT_TRUE(spareOf<HeavyForm>());
    EXPECT_EQ(HeavyForm::built, 2);

    // An opening for another owner builds its own and leaves the spare.
    QWidget other;
    HeavyForm *g = openForm(FM_HEAVY, &other);
    EXPECT_EQ(HeavyForm::built, 3);
    EXPECT_NE(g, spareOf<HeavyForm>().data());
    g->close();
    pump(5);
    // The spare was never used up, so closing this form builds no further one and the count stays
    // at 3.
    EXPECT_EQ(HeavyForm::built, 3);

    // The spare is a child of the local main window, so it is dropped before that window goes out
    // of scope.
    dropSpares();
    pump();
    EXPECT_FALSE(spareOf<HeavyForm>());
    spareDelayMs() = delay;
    uiOptions().mainWindow = old;
}

TEST(FunctionFormLife, FormWhoseTablesFailClosesAtOnce)
{
    struct Failing : FunctionForm
    {
        explicit Failing(QWidget *o) : FunctionForm(o) {}
        bool formShow() override { return false; }
    };
    static Failing *FM_FAIL = nullptr;
    const int before = formsOpen();
    openForm(FM_FAIL);
    // The failed form is counted as open until the event loop runs: it does not close inside
    // openForm but in the pump that follows.
    EXPECT_EQ(formsOpen(), before + 1);
    pump(5);
    EXPECT_EQ(FM_FAIL, nullptr);
    EXPECT_EQ(formsOpen(), before);
}
