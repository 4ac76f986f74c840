#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

TEST(NumericEdit, LeavingNormalisesTheText)
{
    struct Case
    {
        const char *in;
        int dec;
        const char *textret;
        bool textass;
        const char *out;
    };
    const Case cases[] = {
        {"12", 2, "", true, "12,00"},     {"12,5", 2, "", true, "12,50"}, {"-0,5", 2, "", true, "-0,50"},
        {"0", 2, "", true, ""},           {"0", 2, "0", true, "0"},       {"-", 2, "", false, "-"},
        {"", 0, "0", true, "0"},          {"7", 0, "", true, "7"},        {"12,999", 2, "", true, "13,00"},
        {"-3,999", 2, "", true, "-4,00"}, {"1,05", 2, "", true, "1,05"},  {"0,00", 2, "", true, ""},
        {"5,1", 3, "", true, "5,100"},    {"12,", 2, "", true, "12,00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(normaliseNumericText(QString::fromUtf8(c.in), c.dec, QString::fromUtf8(c.textret), c.textass),
                  QString::fromUtf8(c.out))
            << c.in << " dec " << c.dec;
}

TEST(NumericEdit, KeyFilter)
{
    struct Case
    {
        const char *text;
        char key;
        int dec;
        int max;
        bool neg;
        bool sel;
        bool ok;
        char becomes;
    };
    const Case cases[] = {
        {"1234567", '8', 2, 10, true, false, false, '8'}, // eighth digit before the comma
        {"123456", '7', 2, 10, true, false, true, '7'},
        {"1234567", '8', 2, 10, true, true, true, '8'}, // with a selection the limit is off
        {"12,34", '5', 2, 10, true, false, false, '5'}, // third decimal
        {"12,34", '5', 2, 10, true, true, true, '5'},
        {"12", '-', 2, 10, true, false, false, '-'}, // minus only into an empty field
        {"", '-', 2, 10, true, false, true, '-'},
        {"", '-', 2, 10, false, false, false, '-'}, // never without Negativo
        {"12", '.', 2, 10, true, false, true, ','}, // the point becomes a comma
        {"12,3", ',', 2, 10, true, false, false, ','},
        {"12", ',', 0, 10, true, false, false, ','},
        {"-", ',', 2, 10, true, false, false, ','},
        {"12", 'a', 2, 10, true, false, false, 'a'},
    };
    for (const Case &c : cases) {
        QChar ch = QLatin1Char(c.key);
        EXPECT_EQ(acceptNumericKey(QString::fromLatin1(c.text), ch, c.dec, c.max, c.neg, c.sel), c.ok)
            << c.text << " + " << c.key;
        if (c.ok) {
            EXPECT_EQ(ch, QLatin1Char(c.becomes));
        }
    }
}

TEST(NumericEdit, TypedIntoTheRealControl)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *e = new AlignEdit(&w, QStringLiteral("AE_QTA"));
    e->setNumDec(2);
    e->setMaxLength(10);
    auto *other = new QLineEdit(&w);
    layout->addWidget(e);
    layout->addWidget(other);
    showActive(&w);
    focusOn(e);
    type(e, QStringLiteral("-x1234.5678"));
    EXPECT_EQ(e->text(), QStringLiteral("-1234,56"));
    EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    focusOn(other);
    EXPECT_EQ(e->text(), QStringLiteral("-1234,56"));
    EXPECT_DOUBLE_EQ(e->value(), -1234.56);
}

// A field format holds the whole text to the field: a digit put before the
// comma and a paste are refused like typed keys past the width.
TEST(NumericEdit, AFieldFormatHoldsTheTextToItsField)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *e = new AlignEdit(&w, QStringLiteral("AE_SCONTO"));
    e->setFieldFormat(5, 2, false); // N 5.2, never negative: at most 99,99
    layout->addWidget(e);
    showActive(&w);
    focusOn(e);
    type(e, QStringLiteral("-123,456"));
    EXPECT_EQ(e->text(), QStringLiteral("12,45"));
    e->home(false);
    type(e, QStringLiteral("9"));
    EXPECT_EQ(e->text(), QStringLiteral("12,45"));
    const struct
    {
        const char *incollato, *atteso;
    } casi[] = {{"123456", ""}, {"-5", ""}, {"1,234", ""}, {"7,5", "7,5"}, {"99,99", "99,99"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.incollato);
        e->clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.incollato));
        windowKey(e, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.atteso));
    }
    // Signed, whole: the minus is one of the field's characters.
    e->setFieldFormat(4, 0, true);
    e->clear();
    type(e, QStringLiteral("-12345"));
    EXPECT_EQ(e->text(), QStringLiteral("-123"));
}

// Ctrl with a letter is refused like any other character; Shift+Ins still pastes.
TEST(NumericEdit, CtrlLettersDoNotPasteCutOrUndo)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *e = new AlignEdit(&w, QStringLiteral("AE_QTA"));
    e->setNumDec(2);
    e->setMaxLength(10);
    layout->addWidget(e);
    showActive(&w);
    focusOn(e);
    QApplication::clipboard()->setText(QStringLiteral("77"));
    type(e, QStringLiteral("12"));
    windowKey(e, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    windowKey(e, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    e->selectAll();
    windowKey(e, Qt::Key_X, Qt::ControlModifier, QString(QChar(24)));
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("77"));
    e->end(false);
    windowKey(e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e->text(), QStringLiteral("1277"));
}

namespace {
// A numeric edit and a plain edit to move the focus to, shown in a window.
struct EditWindow
{
    QWidget w;
    AlignEdit *e = new AlignEdit(&w, QStringLiteral("AE_NOTE"));
    QLineEdit *other = new QLineEdit(&w);
    EditWindow()
    {
        auto *layout = new QVBoxLayout(&w);
        layout->addWidget(e);
        layout->addWidget(other);
        showActive(&w);
    }
};
} // namespace

// Entering selects the whole text whatever brings the focus (Tab, Backtab,
// the program), but not a click; typing then replaces it.
TEST(NumericEdit, EnteringSelectsTheWholeTextButNotOnAClick)
{
    EditWindow win;
    AlignEdit *e = win.e;
    e->setText(QStringLiteral("12,50"));
    for (const auto &entra : std::initializer_list<std::function<void()>>{
             [&] { focusOn(e); }, [&] { windowKey(win.other, Qt::Key_Backtab, Qt::ShiftModifier); }}) {
        focusOn(win.other);
        entra();
        ASSERT_TRUE(e->hasFocus());
        EXPECT_EQ(e->selectedText(), QStringLiteral("12,50"));
    }
    type(e, QStringLiteral("7"));
    EXPECT_EQ(e->text(), QStringLiteral("7"));
    focusOn(win.other);
    e->setText(QStringLiteral("12,50"));
    windowClick(e);
    ASSERT_TRUE(e->hasFocus());
    EXPECT_TRUE(e->selectedText().isEmpty());
}

TEST(NumericEdit, FocusFontsAndMultiLineFlags)
{
    EditWindow win;
    AlignEdit *e = win.e;
    QLineEdit *other = win.other;
    focusOn(other);
    QFont grassetto = e->font(), piccolo = e->font();
    grassetto.setBold(true);
    piccolo.setPointSize(6);
    e->setFontOnNoFocus(piccolo); // applied at once
    EXPECT_EQ(e->font().pointSize(), 6);
    e->setFontOnFocus(grassetto); // not focused: waits
    EXPECT_FALSE(e->font().bold());
    focusOn(e);
    EXPECT_TRUE(e->font().bold());
    focusOn(other);
    EXPECT_FALSE(e->font().bold());
    EXPECT_EQ(e->font().pointSize(), 6);

    e->setExitOnReturn(true);
    e->setWordWrap(true); // switches MultiLine on, ExitOnReturn off
    EXPECT_TRUE(e->multiLine());
    EXPECT_FALSE(e->exitOnReturn());
    focusOn(e);
    type(e, QStringLiteral("12"));
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(e, &invio);
    type(e, QStringLiteral("3"));
    EXPECT_EQ(e->text(), QStringLiteral("12\n3"));
    e->setMultiLine(false); // line breaks go, WordWrap too
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    EXPECT_FALSE(e->wordWrap());
    e->setMultiLine(true);
    e->setExitOnReturn(true);
    EXPECT_FALSE(e->multiLine());
}

TEST(NumericEdit, MultiLineShowsAndEditsSeveralLines)
{
    EditWindow win;
    AlignEdit *e = win.e;
    QLineEdit *other = win.other;
    e->setMaxLength(40);
    EXPECT_EQ(e->findChild<QPlainTextEdit *>(), nullptr) << "a one-line edit shows no lines";
    e->setText(QStringLiteral("12\n34"));
    e->setMultiLine(true);
    e->setFixedSize(60, 80);
    auto *righe = e->findChild<QPlainTextEdit *>();
    ASSERT_NE(righe, nullptr);
    EXPECT_TRUE(righe->isVisible());
    EXPECT_EQ(righe->toPlainText(), QStringLiteral("12\n34"));
    EXPECT_EQ(righe->document()->blockCount(), 2);
    EXPECT_EQ(righe->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_GT(e->sizeHint().height(), QLineEdit().sizeHint().height());

    // WordWrap wraps a line longer than the edit; without it the line stays one.
    const QString lunga = QStringLiteral("1111 2222 3333 4444 5555 6666");
    e->setText(lunga);
    e->setWordWrap(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(righe->toPlainText(), lunga);
    auto righeMostrate = [righe] {
        const QTextBlock b = righe->document()->firstBlock();
        righe->document()->documentLayout()->blockBoundingRect(b); // lays the block out
        return b.layout()->lineCount();
    };
    EXPECT_GT(righeMostrate(), 1);
    e->setWordWrap(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(righeMostrate(), 1);

    // Typing: the numeric filter, Enter a new line, Up moves a line up, the
    // edit keeps the focus and text() follows; the focus font reaches the lines.
    QFont grassetto = e->font();
    grassetto.setBold(true);
    e->setFontOnNoFocus(e->font());
    e->setFontOnFocus(grassetto);
    e->setTextass(false); // two lines read as no number: leaving keeps them
    e->clear();
    focusOn(e);
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_TRUE(righe->font().bold());
    type(e, QStringLiteral("1a2"));
    press(e, Qt::Key_Return);
    type(e, QStringLiteral("3"));
    EXPECT_EQ(e->text(), QStringLiteral("12\n3"));
    press(e, Qt::Key_Up);
    press(e, Qt::Key_End);
    type(e, QStringLiteral("9"));
    EXPECT_EQ(e->text(), QStringLiteral("129\n3"));
    press(e, Qt::Key_Backspace);
    EXPECT_EQ(righe->toPlainText(), QStringLiteral("12\n3"));
    EXPECT_EQ(QApplication::focusWidget(), e);
    focusOn(other);
    EXPECT_FALSE(righe->font().bold());

    // Off again: one line, the view hidden.
    e->setMultiLine(false);
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    EXPECT_FALSE(righe->isVisible());
}

TEST(DateEdit, EmptyMaskAndDates)
{
    DateEdit d(nullptr, QStringLiteral("ME_DATA"));
    EXPECT_EQ(d.dateText(), QStringLiteral("  .  .    "));
    EXPECT_TRUE(d.isEmptyDate());
    d.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(d.dateText(), QStringLiteral("29.02.2024"));
    d.setDateText(DateEdit::kEmpty);
    EXPECT_TRUE(d.isEmptyDate());
    EXPECT_FALSE(d.date().isValid());
}

TEST(ToolButton, KeyFromCaption)
{
    EXPECT_EQ(ToolButton(QStringLiteral(" F10 - Salva")).captionKey(), int(Qt::Key_F10));
    EXPECT_EQ(ToolButton(QStringLiteral(" F4 - Pulizia")).captionKey(), int(Qt::Key_F4));
    EXPECT_EQ(ToolButton(QStringLiteral(" ESC - Uscita")).captionKey(), int(Qt::Key_Escape));
    EXPECT_EQ(ToolButton(QStringLiteral(" Uscita")).captionKey(), 0);
    EXPECT_EQ(ToolButton(QStringLiteral("Fornitori")).captionKey(), 0);
}

// The combo beside a plain QComboBox with the same items and settings.
TEST(ComboBox, AFixedWidthComboSizesAsQtWithoutItsItems)
{
    struct Case
    {
        int items;
        bool editable;
        bool frame;
        int pointSize; // 0: the application's
    };
    const Case cases[] = {
        {21, false, true, 0}, {0, false, true, 0}, {3, true, true, 0}, {5, false, false, 0}, {5, false, true, 20}};
    for (const Case &c : cases) {
        QWidget window;
        auto *box = new QVBoxLayout(&window);
        auto *ours = new ComboBox(&window);
        auto *qt = new QComboBox(&window);
        for (QComboBox *b : {static_cast<QComboBox *>(ours), qt}) {
            for (int i = 0; i < c.items; ++i)
                b->addItem(QStringLiteral("voce molto più lunga della casella %1").arg(i));
            b->setEditable(c.editable);
            b->setFrame(c.frame);
            if (c.pointSize) {
                QFont f = b->font();
                f.setPointSize(c.pointSize);
                b->setFont(f);
            }
            b->setFixedWidth(60);
            box->addWidget(b);
        }
        const QString what = QStringLiteral("%1 items, editable %2, frame %3, size %4")
                                 .arg(c.items)
                                 .arg(c.editable)
                                 .arg(c.frame)
                                 .arg(c.pointSize);
        EXPECT_EQ(ours->sizeHint(), QSize(60, qt->sizeHint().height())) << qPrintable(what);
        EXPECT_EQ(ours->minimumSizeHint(), QSize(60, qt->minimumSizeHint().height())) << qPrintable(what);
        window.show();
        pump();
        EXPECT_EQ(ours->size(), qt->size()) << qPrintable(what);
        // A larger font afterwards: the height follows it.
        for (QComboBox *b : {static_cast<QComboBox *>(ours), qt}) {
            QFont f = b->font();
            f.setPointSize(f.pointSize() + 6);
            b->setFont(f);
        }
        pump();
        EXPECT_EQ(ours->sizeHint().height(), qt->sizeHint().height()) << qPrintable(what);
        EXPECT_EQ(ours->size(), qt->size()) << qPrintable(what);
    }
}

TEST(ComboBox, AComboNotOfFixedWidthOrWithIconsFitsItsItems)
{
    const QString longest = QStringLiteral("la voce più lunga di tutte le voci");
    ComboBox ours;
    QComboBox qt;
    for (QComboBox *b : {static_cast<QComboBox *>(&ours), &qt})
        b->addItems({QStringLiteral("corta"), longest, QStringLiteral("media lunghezza")});
    EXPECT_EQ(ours.sizeHint(), qt.sizeHint());
    EXPECT_EQ(ours.minimumSizeHint(), qt.minimumSizeHint());
    EXPECT_GT(ours.sizeHint().width(), ours.fontMetrics().horizontalAdvance(longest));

    // Only a minimum width, or a maximum one: still measured by its items.
    ours.setMinimumWidth(40);
    qt.setMinimumWidth(40);
    EXPECT_EQ(ours.sizeHint(), qt.sizeHint());
    ours.setMaximumWidth(500);
    qt.setMaximumWidth(500);
    EXPECT_EQ(ours.sizeHint(), qt.sizeHint());

    // Fixed, then free again.
    ours.setFixedWidth(60);
    EXPECT_EQ(ours.sizeHint().width(), 60);
    ours.setMinimumWidth(0);
    ours.setMaximumWidth(QWIDGETSIZE_MAX);
    qt.setMinimumWidth(0);
    qt.setMaximumWidth(QWIDGETSIZE_MAX);
    EXPECT_EQ(ours.sizeHint(), qt.sizeHint());

    // An item with an icon: Qt's own measure, as the icon may be taller.
    QPixmap tall(16, 40);
    tall.fill(Qt::red);
    for (QComboBox *b : {static_cast<QComboBox *>(&ours), &qt}) {
        b->addItem(QIcon(tall), QStringLiteral("icona"));
        b->setIconSize(QSize(16, 40));
        b->setFixedWidth(60);
    }
    EXPECT_EQ(ours.sizeHint(), qt.sizeHint());
    EXPECT_EQ(ours.minimumSizeHint(), qt.minimumSizeHint());
}

TEST(MessageForm, ButtonsRowAndTextCentreEachOther)
{
    // One button under a long text: the form takes the text's width and the
    // button moves right, toward the middle.
    MessageFormLayout a = layoutMessageForm(QSize(900, 20), 20, {40});
    EXPECT_EQ(a.client.width(), 900 + 80);
    ASSERT_EQ(a.buttons.size(), 1u);
    EXPECT_GT(a.buttons[0].left(), 52);
    EXPECT_EQ(a.buttons[0].width(), 60);

    // Three short buttons under one short line: the form takes the row's width
    // and the text is centred over it; buttons stand 10 pixels apart.
    MessageFormLayout b = layoutMessageForm(QSize(100, 20), 20, {200, 200, 200});
    EXPECT_EQ(b.client.width(), 52 + 3 * 230);
    EXPECT_EQ(b.label.left(), (b.client.width() - 100) / 2);
    EXPECT_EQ(b.buttons[1].left() - b.buttons[0].right() - 1, 10);
    EXPECT_EQ(b.client.height(), 120);

    // Three lines of text push the buttons down and grow the form.
    MessageFormLayout c = layoutMessageForm(QSize(100, 60), 20, {50});
    EXPECT_EQ(c.client.height(), 160);
    EXPECT_EQ(c.buttons[0].top(), 88 + 40);
}

TEST(LongOperation, EscAskedBothWaysOtherInputSwallowed)
{
    ScriptedServices services;
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *bar = new StatusBar(&w);
    auto *button = new QPushButton(QStringLiteral("Chiudi"), &w);
    layout->addWidget(button);
    layout->addWidget(bar);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    showActive(&w);
    button->setFocus();

    auto run = [&](int answer) {
        services.prompts.answers = {answer};
        LongOperation op(QStringLiteral(" Elaborazione"), bar);
        int i = 0;
        for (; i < 100; ++i) {
            if (i == 30) {
                // The user presses Space on the button, then Esc.
                QApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
                QApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
                QApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            }
            if (op.step(QStringLiteral(" Riga %1 di 100").arg(i + 1)))
                break;
        }
        return i;
    };
    EXPECT_EQ(run(IDYES), 30);
    EXPECT_EQ(bar->simpleText(), QStringLiteral(" Riga 31 di 100"));
    EXPECT_EQ(run(IDNO), 100);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(services.prompts.calls.size(), 2u);
    const PromptCall &q = services.prompts.calls[0];
    EXPECT_EQ(q.text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(q.caption, QStringLiteral(" Elaborazione"));
    EXPECT_EQ(defaultAnswer(q.flags), int(IDNO));
    EXPECT_FALSE(LongOperation::running());
}

// The key that answers a message a loop shows comes, as from the platform,
// to the message's window first: it passes and closes the message.
TEST(LongOperation, MessageShownByTheLoopTakesInputThroughItsWindow)
{
    ScriptedServices services;
    std::unique_ptr<PromptService> scripted = setPrompts(nullptr); // the real boxes
    bool stuck = false;
    int answer = 0;
    {
        LongOperation op(QStringLiteral(" Elaborazione"));
        QTimer t;
        t.setInterval(20);
        QPointer<QWidget> box;
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m)
                return;
            if (!box) {
                box = m;
                showActive(m);
                ASSERT_NE(m->windowHandle(), nullptr);
                windowKey(m, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            } else if (m == box) {
                stuck = true;
                static_cast<QDialog *>(m)->done(0);
            }
        });
        t.start();
        answer = prompts().messageBox(QStringLiteral("Nessun dato"), QStringLiteral(" Elaborazione"), MB_OK);
        t.stop();
    }
    setPrompts(std::move(scripted));
    EXPECT_FALSE(stuck);
    EXPECT_EQ(answer, int(IDOK));
    EXPECT_FALSE(LongOperation::running());
}

// A message a loop shows while it runs is answered as any other (Enter here),
// and the loop goes on with the input of the dialog it was started from still
// swallowed: the dialog's button is not pressed, its Esc only noted.
TEST(LongOperation, MessageShownByTheLoopTakesItsAnswer)
{
    ScriptedServices services;
    std::unique_ptr<PromptService> scripted = setPrompts(nullptr); // the real boxes
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *button = new QPushButton(QStringLiteral("Chiudi"), &dialog);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    dialog.setModal(true);
    showActive(&dialog);
    button->setFocus();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    bool closed = false, stuck = false;
    int answer = 0;
    {
        LongOperation op(QStringLiteral(" Elaborazione"));
        QTimer t;
        t.setInterval(20);
        QPointer<QWidget> box;
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m == &dialog)
                return;
            if (!box) {
                box = m;
                showActive(m);
                press(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
            } else if (m == box) {
                stuck = true;
                static_cast<QDialog *>(m)->done(0);
            }
        });
        t.start();
        answer = prompts().messageBox(QStringLiteral("Nessun dato"), QStringLiteral(" Elaborazione"), MB_OK);
        t.stop();
        closed = !stuck;
        showActive(&dialog);
        // The dialog under the loop gets nothing: Space on its button, then Esc.
        QApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
        QApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        EXPECT_TRUE(op.escPressed());
        EXPECT_TRUE(dialog.isVisible());
    }
    setPrompts(std::move(scripted));
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer, int(IDOK));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(services.prompts.calls.empty());
    EXPECT_FALSE(LongOperation::running());
}

// Every kind of message and question a loop shows takes Enter, Esc, Space and
// a click on its default button as the platform delivers them (to the
// dialog's window first), and answers as without the loop; the dialog the
// loop runs over still gets nothing.
TEST(LongOperation, MessagesUnderTheLoopTakeInputThroughTheirWindow)
{
    ScriptedServices services;
    std::unique_ptr<PromptService> scripted = setPrompts(nullptr); // the real dialogs
    QDialog base;
    auto *layout = new QVBoxLayout(&base);
    auto *baseButton = new QPushButton(QStringLiteral("Chiudi"), &base);
    layout->addWidget(baseButton);
    int baseClicks = 0;
    QObject::connect(baseButton, &QPushButton::clicked, [&] { ++baseClicks; });
    base.setModal(true);
    showActive(&base);
    baseButton->setFocus();

    enum Way { Enter, Esc, Space, Click };
    const char *const wayNames[] = {"Enter", "Esc", "Space", "click"};
    constexpr int none = -100; // the way does not apply (Space in a text)
    struct Case
    {
        const char *name;
        std::function<int()> ask;
        int answers[4]; // Enter, Esc, Space, click on the default button
    };
    const auto box = [](int flags) {
        return [flags] { return prompts().messageBox(QStringLiteral("Nessun dato"), QStringLiteral(" Prova"), flags); };
    };
    const Case cases[] = {
        {"OK", box(MB_OK | MB_ICONEXCLAMATION), {IDOK, IDOK, IDOK, IDOK}},
        {"OK Annulla", box(MB_OKCANCEL), {IDOK, IDCANCEL, IDOK, IDOK}},
        {"Sì No, No preset", box(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), {IDNO, IDNO, IDNO, IDNO}},
        {"Sì No Annulla", box(MB_YESNOCANCEL | MB_ICONQUESTION), {IDYES, IDCANCEL, IDYES, IDYES}},
        {"Riprova Annulla", box(MB_RETRYCANCEL), {IDRETRY, IDCANCEL, IDRETRY, IDRETRY}},
        {"pulsanti",
         [] {
             return prompts().buttons(QStringLiteral("Codice Destinatario / PEC mancanti"), QStringLiteral(" Prova"),
                                      {QStringLiteral("Prosegui"), QStringLiteral("Annulla")});
         },
         {1, 0, 1, 1}},
        {"informazioni",
         [] {
             prompts().information(QStringLiteral(" Dettaglio"), {QStringLiteral("prima"), QStringLiteral("seconda")});
             return 1;
         },
         {1, 1, none, 1}},
        {"input",
         [] {
             QString value = QStringLiteral("12");
             return prompts().input(QStringLiteral(" Prova"), QStringLiteral("Numero"), value) ? 1 : 0;
         },
         {1, 0, none, 1}},
    };
    // The button a click presses: the default one, else the first.
    const auto defaultButton = [](QWidget *m) -> QPushButton * {
        QPushButton *first = nullptr;
        for (QPushButton *b : m->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            if (b->isDefault())
                return b;
            if (!first || b->text() == u"OK" || b->objectName() == u"BT_1")
                first = b;
        }
        return first;
    };
    for (const Case &c : cases) {
        for (int way = Enter; way <= Click; ++way) {
            if (c.answers[way] == none)
                continue;
            SCOPED_TRACE(std::string(c.name) + " / " + wayNames[way]);
            bool acted = false, stuck = false;
            int answer = -1;
            {
                LongOperation op(QStringLiteral(" Elaborazione"));
                QTimer t;
                t.setInterval(20);
                QPointer<QWidget> shown;
                int waited = 0;
                QObject::connect(&t, &QTimer::timeout, [&] {
                    QWidget *m = QApplication::activeModalWidget();
                    if (!m || m == &base)
                        return;
                    if (!shown) {
                        shown = m;
                        showActive(m);
                        QWidget *focus = m->focusWidget() ? m->focusWidget() : m;
                        switch (way) {
                        case Enter:
                            windowKey(focus, Qt::Key_Return);
                            break;
                        case Esc:
                            windowKey(focus, Qt::Key_Escape);
                            break;
                        case Space:
                            windowKey(focus, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                            break;
                        case Click:
                            if (QPushButton *b = defaultButton(m))
                                windowClick(b);
                            break;
                        }
                        acted = true;
                    } else if (m == shown && ++waited > 5) {
                        stuck = true;
                        static_cast<QDialog *>(m)->done(0);
                    }
                });
                t.start();
                answer = c.ask();
                t.stop();
                // The dialog under the loop: Space on its button and a click
                // on it are swallowed, Esc only noted.
                showActive(&base);
                windowKey(baseButton, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                windowClick(baseButton);
                windowKey(baseButton, Qt::Key_Escape);
                EXPECT_TRUE(op.escPressed());
                EXPECT_TRUE(base.isVisible());
            }
            EXPECT_TRUE(acted);
            EXPECT_FALSE(stuck) << "the dialog did not close";
            if (!stuck) {
                EXPECT_EQ(answer, c.answers[way]);
            }
            EXPECT_EQ(QApplication::activeModalWidget(), &base);
        }
    }
    setPrompts(std::move(scripted));
    EXPECT_EQ(baseClicks, 0);
    EXPECT_TRUE(services.prompts.calls.empty());
    EXPECT_FALSE(LongOperation::running());
}
