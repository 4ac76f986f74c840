#pragma once
// The controls Enter visits from a first one: the object names of the
// focused widget before each of `passi` presses of Enter.

#include "support/ui_helpers.h"

#include <QApplication>
#include <QStringList>

namespace vorn::test {

inline QString Giro_invio(QWidget *primo, int passi)
{
    focusOn(primo);
    QStringList giro;
    for (int i = 0; i < passi; ++i) {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            break;
        giro << w->objectName();
        press(w, Qt::Key_Return);
        pump();
    }
    return giro.join(u' ');
}

} // namespace vorn::test
