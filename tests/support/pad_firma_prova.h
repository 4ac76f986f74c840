#pragma once
// A signature pad that "draws" a diagonal stroke into the file it is given.

#include "platform/ui/services.h"

#include <QImage>
#include <QPainter>

namespace vorn::test {

class PadDiProva : public ui::SignatureService
{
public:
    bool capture(const QString &png, const QString &, const QString &) override
    {
        QImage img(500, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 4));
        p.drawLine(10, 10, 490, 190);
        p.end();
        return img.save(png, "PNG");
    }
};

} // namespace vorn::test
