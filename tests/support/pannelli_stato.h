#pragma once
// The two panels of a status bar each time it is painted, "panel0|panel1",
// with " [clessidra]" while the hourglass is on.

#include "platform/ui/controls.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QStringList>

namespace vorn::test {

class Pannelli_sezionali : public QObject
{
public:
    QStringList stati;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            const auto *b = static_cast<ui::StatusBar *>(o);
            const QCursor *c = QApplication::overrideCursor();
            const QString s = b->panelText(0) + u'|' + b->panelText(1) +
                              (c && c->shape() == Qt::WaitCursor ? QStringLiteral(" [clessidra]") : QString());
            if (stati.isEmpty() || stati.last() != s)
                stati << s;
        }
        return false;
    }
};

} // namespace vorn::test
