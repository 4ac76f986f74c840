#pragma once
// Driving real widgets in tests (offscreen platform): keys, typing, focus.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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

inline int keyOf(QChar c)
{
    if (c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    switch (c.unicode()) {
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case '-': return Qt::Key_Minus;
    case ' ': return Qt::Key_Space;
    default: return Qt::Key_unknown;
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

inline void focusOn(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    pump(1);
}

} // namespace vorn::test
