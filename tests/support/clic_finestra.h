#pragma once
// Mouse clicks delivered to a widget's window first, as the platform
// delivers them: the window finds the widget under the point.

#include "support/ui_helpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vorn::test {

// A click (doppio: a double click) at a point of the widget, its centre by
// default.
inline void clicFinestra(QWidget *w, bool doppio = false, QPoint punto = QPoint(-1, -1))
{
    QWidget *finestra = w->window();
    QWindow *win = finestra->windowHandle();
    const QPoint p = punto == QPoint(-1, -1) ? w->rect().center() : punto;
    const QPointF locale = w->mapTo(finestra, p), globale = w->mapToGlobal(p);
    auto invia = [&](QEvent::Type tipo, Qt::MouseButtons premuti) {
        QMouseEvent e(tipo, locale, locale, globale, Qt::LeftButton, premuti, Qt::NoModifier);
        if (win)
            QApplication::sendEvent(win, &e);
        else
            QApplication::sendEvent(w, &e);
    };
    invia(QEvent::MouseButtonPress, Qt::LeftButton);
    invia(QEvent::MouseButtonRelease, Qt::NoButton);
    if (doppio) {
        invia(QEvent::MouseButtonPress, Qt::LeftButton);
        invia(QEvent::MouseButtonDblClick, Qt::LeftButton);
        invia(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    pump(1);
}

} // namespace vorn::test
