// The long operation's repaint throttle: texts and the progress bar painted
// at most once per interval on the operation's clock, Esc polled every step.

#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct ThrottleFixture : ::testing::Test
{
    ScriptedServices services;
    QWidget w;
    StatusBar *bar = nullptr;
    QProgressBar *progress = nullptr;
    PaintCounter barPaints;
    qint64 now = 0;
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&w);
        progress = new QProgressBar(&w);
        bar = new StatusBar(&w);
        layout->addWidget(progress);
        layout->addWidget(bar);
        showActive(&w);
        pump();
        bar->installEventFilter(&barPaints);
    }
};

} // namespace

TEST_F(ThrottleFixture, ThousandStepsOfTenMillisecondsPaintAboutOnePerHundred)
{
    int valueAt500 = -1;
    {
        LongOperation op(QStringLiteral(" Elaborazione"), bar);
        op.setClock([this] { return now; });
        op.setProgressBar(progress);
        for (int i = 1; i <= 1000; ++i) {
            now = i * 10;
            op.setProgress(i, 1000);
            ASSERT_FALSE(op.step(QStringLiteral(" Riga %1 di 1000").arg(i)));
            // The text is always the current one, painted or not.
            ASSERT_EQ(bar->simpleText(), QStringLiteral(" Riga %1 di 1000").arg(i));
            if (i == 500)
                valueAt500 = progress->value();
        }
        // Painted at 10 ms, then at 110, 210 ... 9910 ms, and the end forced.
        EXPECT_EQ(op.repaints(), 101);
        EXPECT_EQ(progress->value(), 1000);
        // A phase text after a quiet spell is painted at once (before a long
        // query with no steps, say); one right after a repaint waits.
        now += 500;
        const int before = barPaints.paints;
        op.setStatus(QStringLiteral(" Fase 2"));
        EXPECT_EQ(barPaints.paints, before + 1);
        op.setStatus(QStringLiteral(" Fase 3"));
        EXPECT_EQ(barPaints.paints, before + 1);
        EXPECT_TRUE(bar->repaintPending());
    }
    EXPECT_EQ(valueAt500, 491); // the last position painted before step 500
    // The last text is painted when the operation ends; far fewer paints than steps.
    EXPECT_GE(barPaints.paints, 100);
    EXPECT_LE(barPaints.paints, 106);
    EXPECT_FALSE(bar->repaintPending());

    // Outside an operation a text is painted at once again.
    const int before = barPaints.paints;
    bar->setSimpleText(QStringLiteral(" Fine"));
    EXPECT_EQ(barPaints.paints, before + 1);
}

TEST_F(ThrottleFixture, EscIsAskedAtTheStepItArrivesBetweenRepaints)
{
    services.prompts.answers = {IDYES};
    int stopped = -1;
    {
        LongOperation op(QStringLiteral(" Elaborazione"), bar);
        op.setClock([this] { return now; });
        for (int i = 1; i <= 1000; ++i) {
            now = i * 10;
            if (i == 505) // no repaint is due at 5050 ms
                QApplication::postEvent(bar, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            if (op.step(QStringLiteral(" Riga %1").arg(i))) {
                stopped = i;
                break;
            }
        }
    }
    EXPECT_EQ(stopped, 505);
    ASSERT_EQ(services.prompts.calls.size(), 1u);
    EXPECT_EQ(services.prompts.calls[0].text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(bar->simpleText(), QStringLiteral(" Riga 505"));
}

TEST(ProgressThrottle, DueOnFirstCallThenAfterTheIntervalOrWhenForced)
{
    qint64 now = 1000;
    ProgressThrottle t(100);
    t.setClock([&] { return now; });
    struct Case
    {
        qint64 at;
        bool force;
        bool due;
    };
    const Case cases[] = {{1000, false, true}, {1050, false, false}, {1099, false, false}, {1100, false, true},
                          {1150, true, true},  {1200, false, false}, {1250, false, true}};
    for (const Case &c : cases) {
        now = c.at;
        EXPECT_EQ(t.due(c.force), c.due) << "at " << c.at;
    }
    EXPECT_EQ(t.repaints(), 4);
    t.reset();
    EXPECT_TRUE(t.due());
}
