/*
 * Keeps a long loop on the GUI thread responsive enough to repaint and to be abandoned with Esc,
 * while other user input is held back. The constructor installs an application-wide event filter,
 * lends its throttle to the status bar and sets the wait cursor; the destructor undoes all three,
 * so nested operations must end in reverse order. The loop reports through setProgress and calls
 * step, which paints when the throttle allows, processes events and, if the filter has noted an
 * Esc, asks the question. A true result from step only tells the loop to stop: the loop itself has
 * to leave.
 */
#include "platform/ui/long_operation.h"

#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QWindow>

namespace vorn::ui {

namespace {
// A count rather than a flag: when an inner operation ends it drops from 2 to 1, and running()
// stays true for the outer one.
int g_running = 0;

// Types not listed here, such as paints, timers and mouse moves, go through while an operation
// runs.
bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
} // namespace

bool ProgressThrottle::due(bool force)
{
    // With an interval of 100 and a last grant at 1000, a call at 1099 is refused and one at 1100
    // granted. A negative m_last skips the test, and a forced grant restarts the interval too.
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    if (!force && m_last >= 0 && now - m_last < m_interval)
        return false;
    m_last = now;
    ++m_repaints;
    return true;
}

struct LongOperation::Impl : QObject
{
    ProgressThrottle throttle;
    ProgressThrottle *previousThrottle = nullptr; // of the bar, for nested operations
    QPointer<QProgressBar> progressBar;
    int position = -1, maximum = -1; // pending for the bar
    bool progressPending = false;
    QString caption;
    QString question = QStringLiteral("Si vuole abbandonare ?");
    bool abandonable = true;
    int icon = MB_ICONQUESTION;
    QPointer<StatusBar> bar;
    bool hourglass;
    bool esc = false;
    bool asking = false;
    // The modal window on top when the operation started: input to a
    // dialog opened above it since (a message the loop shows) is the
    // user's answer to it and passes.
    QPointer<QWidget> modalAtStart;

    bool inDialogOpenedSince(QObject *watched) const
    {
        QWidget *modal = guiApplication() ? QApplication::activeModalWidget() : nullptr;
        if (!modal || modal == modalAtStart)
            return false;
        // Popups of the dialog (a combo's list) are windows of their own.
        for (QWidget *w = widgetOf(watched); w; w = w->parentWidget())
            if (w == modal)
                return true;
        return false;
    }

    // The platform delivers keys and clicks to the window first, which
    // hands them on to its widgets: a window stands for its widget.
    static QWidget *widgetOf(QObject *watched)
    {
        if (watched->isWidgetType())
            return static_cast<QWidget *>(watched);
        if (!watched->isWindowType())
            return nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == watched)
                return w;
        return nullptr;
    }

    // Works without the event loop: repaint() draws at once. The maximum goes first because
    // QProgressBar ignores a value outside its range: going from 10 of 10 to 30 of 50, the 30
    // would be lost.
    void paint()
    {
        if (bar)
            bar->flushRepaint();
        if (progressBar && progressPending) {
            if (progressBar->maximum() != maximum)
                progressBar->setMaximum(maximum);
            progressBar->setValue(position);
            progressBar->repaint();
        }
        progressPending = false;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // While the question is open everything passes, or the user could not answer it.
        if (asking || !isUserInput(event->type()) || inDialogOpenedSince(watched))
            return false;
        if (event->type() == QEvent::Close) {
            // Only windows being closed by the user; the program's own closes pass.
            if (!event->spontaneous() || !watched->isWidgetType())
                return false;
            // Returning true alone would leave the event accepted; ignoring it tells Qt that the
            // close was refused.
            event->ignore();
            return true;
        }
        // Esc is only noted here and swallowed like other keys; escPressed picks it up later.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            esc = true;
        return true;
    }
};

LongOperation::LongOperation(const QString &caption, StatusBar *bar, bool hourglass) : d(std::make_unique<Impl>())
{
    d->caption = caption;
    d->bar = bar;
    if (guiApplication())
        d->modalAtStart = QApplication::activeModalWidget();
    if (bar)
        d->previousThrottle = bar->setRepaintThrottle(&d->throttle);
    // Esc and closes are watched in any application, the cursor only in a
    // GUI one.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(d.get());
    // Stored after the GUI check, so that each later restore matches a cursor that was really set.
    d->hourglass = hourglass && guiApplication();
    if (d->hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    ++g_running;
}

LongOperation::~LongOperation()
{
    --g_running;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(d.get());
    // Shows progress the throttle was still holding back, before the bar gets its former throttle
    // again.
    d->paint();
    if (d->bar)
        d->bar->setRepaintThrottle(d->previousThrottle);
    if (d->hourglass)
        QApplication::restoreOverrideCursor();
}

bool LongOperation::running()
{
    return g_running > 0;
}

void LongOperation::setStatus(const QString &text, int panel)
{
    if (!d->bar)
        return;
    if (panel < 0)
        d->bar->setSimpleText(text);
    else
        d->bar->setPanelText(panel, text);
}

void LongOperation::setQuestion(const QString &text, bool stop)
{
    d->question = text;
    d->icon = stop ? MB_ICONHAND : MB_ICONQUESTION;
}

bool LongOperation::escPressed()
{
    // Delivers the waiting events, which is what lets the filter see an Esc. The flag is cleared
    // on reading, so one press counts once.
    QApplication::processEvents();
    const bool e = d->esc;
    d->esc = false;
    return e;
}

void LongOperation::setAbandonable(bool on)
{
    d->abandonable = on;
}

void LongOperation::setProgressBar(QProgressBar *bar)
{
    d->progressBar = bar;
}

void LongOperation::setProgress(int position, int maximum)
{
    d->position = position;
    d->maximum = maximum;
    d->progressPending = true;
    // Reaching the maximum forces the paint, so 50 of 50 shows even right after 49.
    if (d->throttle.due(position >= maximum))
        d->paint();
}

void LongOperation::setClock(std::function<qint64()> clock)
{
    d->throttle.setClock(std::move(clock));
}

int LongOperation::repaints() const
{
    return d->throttle.repaints();
}

bool LongOperation::step(const QString &status)
{
    if (!status.isEmpty())
        setStatus(status);
    if ((d->progressPending || (d->bar && d->bar->repaintPending())) && d->throttle.due())
        d->paint();
    // escPressed comes first so that events are processed, and an Esc used up, even when the
    // operation cannot be abandoned.
    if (!escPressed() || !d->abandonable)
        return false;
    d->asking = true;
    d->paint();
    // Stacked over the wait cursor, which returns when this one is restored.
    if (d->hourglass)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The second button, No, is the default: a hasty Enter carries on with the operation.
    const int answer = prompts().messageBox(d->question, d->caption, MB_YESNO | d->icon | MB_DEFBUTTON2);
    if (d->hourglass)
        QApplication::restoreOverrideCursor();
    d->asking = false;
    return answer == IDYES;
}

BusyCursor::BusyCursor(int shape) : m_on(guiApplication())
{
    if (m_on)
        QApplication::setOverrideCursor(QCursor(Qt::CursorShape(shape)));
}

BusyCursor::~BusyCursor()
{
    if (m_on)
        QApplication::restoreOverrideCursor();
}

} // namespace vorn::ui
