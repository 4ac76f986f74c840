#pragma once
// Driving real widgets in tests (offscreen platform): keys, typing, focus.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QWindow>

// The platform's entry points for input (those QTest uses): an event goes
// to the window first, as the window system delivers it.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods, const QString &text,
                                    bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace vorn::test {

inline void pump(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents();
}

// Shows a window and makes it the active one, so focus moves are real.
inline void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    for (int i = 0; i < 50 && !w->isActiveWindow(); ++i)
        pump(1);
    pump();
}

inline QWidget *target(QWidget *w)
{
    return w ? w : QApplication::focusWidget();
}

inline void press(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QWidget *t = target(w);
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(t, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(t, &up);
    pump(1);
}

// A key pressed and released as the platform delivers it: to the window of
// w (or of the focus widget), which hands it to its focus widget.
inline void windowKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QPointer<QWindow> win = target(w)->window()->windowHandle();
    if (!win)
        return;
    qt_handleKeyEvent(win, QEvent::KeyPress, key, mods, text, false, 1);
    if (win)
        qt_handleKeyEvent(win, QEvent::KeyRelease, key, mods, text, false, 1);
    pump(1);
}

// Left clicks (clicks: 1, or 2 for a double click) in the middle of w (or
// at pos in it), delivered to its window.
inline void windowClick(QWidget *w, QPoint pos = {-1, -1}, int clicks = 1)
{
    static int timestamp = 0;
    QWidget *top = w->window();
    QPointer<QWindow> win = top->windowHandle();
    if (!win)
        return;
    const QPoint local = w->mapTo(top, pos.x() < 0 ? w->rect().center() : pos);
    const QPointF global = win->mapToGlobal(local);
    timestamp += 1000; // a first click is never the second of a double click
    for (int i = 0; i < clicks && win; ++i) {
        qt_handleMouseEvent(win, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp);
        if (win)
            qt_handleMouseEvent(win, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                                Qt::NoModifier, timestamp + 10);
        timestamp += 20;
    }
    pump(1);
}

inline void windowDoubleClick(QWidget *w, QPoint pos = {-1, -1})
{
    windowClick(w, pos, 2);
}

inline int keyOf(QChar c)
{
    if (c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    switch (c.unicode()) {
    case ',':
        return Qt::Key_Comma;
    case '.':
        return Qt::Key_Period;
    case '-':
        return Qt::Key_Minus;
    case ' ':
        return Qt::Key_Space;
    default:
        return Qt::Key_unknown;
    }
}

// Types text into the focused widget (or w) one key at a time.
inline void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QWidget *t = target(w);
        QKeyEvent down(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(t, &down);
        QKeyEvent up(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(t, &up);
    }
    pump(1);
}

// The object names of the widgets Tab reaches from first, count of them
// (first included).
inline QStringList tabChain(QWidget *first, int count)
{
    QStringList names;
    QWidget *w = first;
    for (int i = 0; i < count && w; ++i) {
        names << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w && w != first && (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus);
    }
    return names;
}

inline void focusOn(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    pump(1);
}

// A key pressed while the program is busy: left waiting in the queue of
// w's window, delivered to its focus widget when events are next served.
inline void queueKey(QWidget *w, int key, const QString &text = {})
{
    QCoreApplication::postEvent(target(w)->window()->windowHandle(),
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

// A field typed anew (a line edit is emptied first) and left with Enter.
inline void enterField(QWidget *w, const QString &text)
{
    focusOn(w);
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->clear();
    type(w, text);
    press(w, Qt::Key_Return);
    pump();
}

// The caption shown left of w on its row: the nearest visible label whose
// middle lies within w's height ("?" when none does).
inline QString rowCaption(QWidget &form, QWidget *w)
{
    const QRect campo(w->mapTo(&form, QPoint(0, 0)), w->size());
    const QLabel *vicina = nullptr;
    int distanza = 0;
    for (const QLabel *l : form.findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const QRect r(l->mapTo(&form, QPoint(0, 0)), l->size());
        const int d = campo.left() - r.right();
        if (d < 0 || r.center().y() < campo.top() || r.center().y() > campo.bottom())
            continue;
        if (!vicina || d < distanza) {
            vicina = l;
            distanza = d;
        }
    }
    return vicina ? vicina->text() : QStringLiteral("?");
}

} // namespace vorn::test

#include <QAbstractItemView>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace vorn::test {

// Acts on the modal dialog a call is about to show: each step runs once a
// modal widget is up (the dialog stays up between steps unless a step
// closes it). Call before the blocking call.
inline void driveModal(std::vector<std::function<void(QWidget *)>> steps)
{
    auto shared = std::make_shared<std::vector<std::function<void(QWidget *)>>>(std::move(steps));
    auto index = std::make_shared<size_t>(0);
    auto tick = std::make_shared<std::function<void()>>();
    auto first = std::make_shared<QWidget *>(nullptr);
    *tick = [shared, index, tick, first] {
        if (*index >= shared->size())
            return;
        if (QWidget *m = QApplication::activeModalWidget()) {
            // Steps belong to one dialog: they end when it has gone.
            if (*first && *first != m) {
                *index = shared->size();
                QTimer::singleShot(0, [tick] { *tick = nullptr; });
                return;
            }
            *first = m;
            showActive(m);
            (*shared)[(*index)++](m);
        }
        if (*index < shared->size())
            QTimer::singleShot(0, *tick);
        else
            QTimer::singleShot(0, [tick] { *tick = nullptr; }); // breaks the self-reference
    };
    QTimer::singleShot(0, *tick);
}

// Runs call (a click, a key) and closes the first modal window it opens as
// soon as it is up; true when one opened. Watched for as long as the call
// runs and while the events it left are handled: the answer never depends
// on how long the window takes to come up.
inline bool closeModalOf(const std::function<void()> &call)
{
    struct State
    {
        bool running = true, seen = false;
    };
    auto state = std::make_shared<State>();
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [state, tick] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            state->seen = true;
            m->close();
        }
        if (state->running && !state->seen)
            QTimer::singleShot(5, *tick);
        else
            QTimer::singleShot(0, [tick] { *tick = nullptr; }); // breaks the self-reference
    };
    QTimer::singleShot(0, *tick);
    call();
    pump();
    state->running = false;
    while (*tick)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return state->seen;
}

template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

// Runs action on each event of one type the watched object gets, for as
// long as the spy lives (the event goes on as usual).
class EventSpy : public QObject
{
public:
    EventSpy(QObject *watched, QEvent::Type type, std::function<void()> action)
        : m_type(type), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == m_type)
            m_action();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// A lookup list as it showed: its title and its column captions (lower
// case). vistaLista gives the step of driveModal that reads them and leaves
// the list with Esc.
// The grid of a list window: its first item view that is not the hidden
// column chooser.
inline QAbstractItemView *listGrid(QWidget *d)
{
    for (QAbstractItemView *v : d->findChildren<QAbstractItemView *>())
        if (v->objectName() != QLatin1String("TTLC_GRIGLIA"))
            return v;
    return nullptr;
}

struct Lista_vista
{
    QString titolo;
    QStringList colonne;
};
inline std::function<void(QWidget *)> vistaLista(Lista_vista &vista)
{
    return [&vista](QWidget *d) {
        vista.titolo = d->windowTitle().trimmed();
        vista.colonne.clear();
        if (auto *v = listGrid(d))
            for (int c = 0; c < v->model()->columnCount(); ++c)
                vista.colonne << v->model()->headerData(c, Qt::Horizontal).toString().toLower();
        press(QApplication::focusWidget(), Qt::Key_Escape);
    };
}

} // namespace vorn::test
