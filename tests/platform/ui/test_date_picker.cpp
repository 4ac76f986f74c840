// The date edit's calendar: opened by Alt+Down or its button, the chosen
// day written into the edit in its format; typed dates still work.

#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

// Both events are delivered by sendEvent before the call returns and go straight to the given
// widget, whatever has the focus, so a test can check the result on the next line. The widget must
// survive the press, since the release goes to the same pointer.
void key(QWidget *to, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, m, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, m, text);
    QApplication::sendEvent(to, &release);
}

struct DatePickerFixture : ::testing::Test
{
    QWidget w;
    DateEdit *edit = nullptr;
    int edits = 0;
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&w);
        edit = new DateEdit(&w, QStringLiteral("ME_DADATA"));
        layout->addWidget(edit);
        layout->addWidget(new DateEdit(&w, QStringLiteral("ME_ADATA")));
        // QLineEdit emits textEdited for edits made by the user, not for setText, so this counter
        // tells a day chosen in the calendar from a date set by code.
        QObject::connect(edit, &QLineEdit::textEdited, [this] { ++edits; });
        // The window has to be active first: setFocus on a widget in an inactive window does not
        // give it the keyboard focus yet.
        showActive(&w);
        edit->setFocus();
        pump();
    }
    // The day cells of a QCalendarWidget are an item view among its children, and that view takes
    // the arrow keys, Enter and Esc. The tests call this after an opening, as calendarPopup() is
    // still null before the first one.
    QAbstractItemView *days() const { return edit->calendar()->findChild<QAbstractItemView *>(); }
};

} // namespace

TEST_F(DatePickerFixture, TypedDateStillWorks)
{
    edit->setCursorPosition(0);
    // Eight digits and no dots: the edit puts the separators in itself. Each key code is counted
    // from Key_0, so '5' gives Key_0 + 5, which is Key_5.
    for (QChar c : QStringLiteral("15032024"))
        key(edit, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
    EXPECT_EQ(edit->dateText(), QStringLiteral("15.03.2024"));
    EXPECT_EQ(edit->date(), QDate(2024, 3, 15));
    EXPECT_EQ(edit->calendarPopup(), nullptr);
}

TEST_F(DatePickerFixture, AltDownOpensOnTheDateAndEnterWritesTheChosenDay)
{
    edit->setDateText(QStringLiteral("29.02.2024"));
    key(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(edit->calendarPopup(), nullptr);
    EXPECT_TRUE(edit->calendarPopup()->isVisible());
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(edit->calendar()->firstDayOfWeek(), Qt::Monday);
    auto *title = edit->calendarPopup()->findChild<QLabel *>(QStringLiteral("LB_TITOLO"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Seleziona la data"));
    // The new title must reach the label of a popup that is already built and showing.
    edit->setCalendarTitle(QStringLiteral("Selezionare la data"));
    EXPECT_EQ(title->text(), QStringLiteral("Selezionare la data"));

    // Two days on, across the month's end, then Enter.
    key(days(), Qt::Key_Right);
    key(days(), Qt::Key_Right);
    // 2024 is a leap year, so the two steps go from 29 February to 1 March and then 2 March.
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate(2024, 3, 2));
    key(days(), Qt::Key_Return);
    EXPECT_FALSE(edit->calendarPopup()->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("02.03.2024"));
    EXPECT_EQ(edit->date(), QDate(2024, 3, 2));
    // Neither setDateText nor walking through the days counts as an edit; the choice itself counts
    // once.
    EXPECT_EQ(edits, 1);
}

TEST_F(DatePickerFixture, EscClosesAndLeavesTheEditAsItWas)
{
    edit->setDateText(QStringLiteral("10.01.2025"));
    key(edit, Qt::Key_Down, Qt::AltModifier);
    key(days(), Qt::Key_Down); // a week on, not chosen
    key(days(), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(edit->calendarPopup()->isVisible());
    // The calendar had moved on to 17 January, but a selection reaches the edit when it is
    // confirmed, not while it moves.
    EXPECT_EQ(edit->dateText(), QStringLiteral("10.01.2025"));
    EXPECT_EQ(edits, 0);
}

TEST_F(DatePickerFixture, ButtonOnAnEmptyEditOpensOnTodayAndAClickChooses)
{
    ASSERT_TRUE(edit->isEmptyDate());
    ASSERT_TRUE(edit->actions().contains(edit->calendarAction()));
    EXPECT_EQ(edit->calendarAction()->toolTip(), QStringLiteral("Seleziona la data"));
    edit->calendarAction()->trigger();
    ASSERT_TRUE(edit->calendarPopup()->isVisible());
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate::currentDate());
    key(days(), Qt::Key_Left);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // An item view handles the mouse on its viewport, and visualRect is in viewport coordinates.
    // The rectangle is read after the step to the left, because on the first of a month that step
    // turns the page.
    QWidget *vp = days()->viewport();
    const QPoint at = days()->visualRect(days()->currentIndex()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    EXPECT_FALSE(edit->calendarPopup()->isVisible());
    EXPECT_EQ(edit->dateText(), yesterday.toString(QStringLiteral("dd.MM.yyyy")));

    // Read-only edits open no calendar.
    edit->setReadOnly(true);
    key(edit, Qt::Key_Down, Qt::AltModifier);
    // The popup still exists from the opening above, so the check is on its visibility and not on
    // a null pointer.
    EXPECT_FALSE(edit->calendarPopup()->isVisible());
}
