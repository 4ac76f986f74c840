#pragma once
// Clicks in the preview window and the colour it then shows at a point of
// a page, read from the painted viewport.

#include "platform/report/preview.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

namespace vorn::test {

inline QWidget *Viewport_anteprima(report::PreviewWindow &w)
{
    return static_cast<QAbstractScrollArea *>(w.view())->viewport();
}

inline void Clic_anteprima(report::PreviewWindow &w, int pagina, QPointF mm)
{
    const QPointF p(w.viewPoint(pagina, mm));
    QMouseEvent e(QEvent::MouseButtonPress, p, Viewport_anteprima(w)->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport_anteprima(w), &e);
}

inline QColor Colore_anteprima(report::PreviewWindow &w, int pagina, QPointF mm)
{
    return Viewport_anteprima(w)->grab().toImage().pixelColor(w.viewPoint(pagina, mm));
}

} // namespace vorn::test
