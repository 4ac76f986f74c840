/*
 * Draws line charts with Qt and copies the same series into a report's chart element. The widget
 * only stores a title and series, and each change asks for a repaint. Screen and picture both go
 * through Disegna, which works from the area it is given and works out scale, margins and label
 * spacing afresh on each call. Serie_in_report is separate from the widget and passes on data,
 * leaving the drawing to the report.
 */
#include "statistics/comune/grafico_statistica.h"

#include "platform/report/report.h"
#include "platform/report/report_model.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vorn {

Grafico_statistica::Grafico_statistica(QWidget *parent, const QString &nome) : QWidget(parent)
{
    setObjectName(nome);
    // Disegna paints its whole area white, so Qt need not fill the background first.
    setAutoFillBackground(false);
}

void Grafico_statistica::Imposta_titolo(const QString &titolo)
{
    m_titolo = titolo;
    update();
}

void Grafico_statistica::Imposta_serie(std::vector<Serie_grafico> serie)
{
    m_serie = std::move(serie);
    update();
}

void Grafico_statistica::Svuota()
{
    m_serie.clear();
    update();
}

void Grafico_statistica::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Disegna(p, QRectF(rect()));
}

QImage Grafico_statistica::Immagine(const QSize &dimensione) const
{
    QImage img(dimensione, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Disegna(p, QRectF(QPointF(0, 0), QSizeF(dimensione)));
    return img;
}

void Grafico_statistica::Disegna(QPainter &p, const QRectF &area) const
{
    // The caller's pen, brush and font must come back unchanged, so each return below is preceded
    // by a restore.
    p.save();
    p.fillRect(area, Qt::white);
    QFont f = p.font();
    f.setPointSizeF(8);
    p.setFont(f);
    // Measured for the painter's own device, so the spacing also holds where the resolution
    // differs from the screen's.
    const QFontMetricsF fm(f, p.device());
    const double riga = fm.height();
    double alto = area.top() + 4;
    if (!m_titolo.isEmpty()) {
        QFont ft = f;
        ft.setBold(true);
        ft.setPointSizeF(10);
        p.setFont(ft);
        const double h = QFontMetricsF(ft, p.device()).height();
        p.drawText(QRectF(area.left(), alto, area.width(), h), Qt::AlignCenter, m_titolo);
        alto += h + 2;
        p.setFont(f);
    }
    // The legend on top.
    double x = area.left() + 8;
    for (const Serie_grafico &s : m_serie) {
        if (s.titolo.isEmpty())
            continue;
        p.setPen(QPen(s.colore, 2));
        p.drawLine(QPointF(x, alto + riga / 2), QPointF(x + 18, alto + riga / 2));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 22, alto + fm.ascent()), s.titolo);
        x += 30 + fm.horizontalAdvance(s.titolo);
    }
    // The height of the legend is taken even when no series has a title.
    alto += riga + 4;

    size_t punti = 0;
    // Starting both at 0 keeps zero on the scale: values from 40 to 90 are drawn on an axis that
    // begins at 0.
    double minimo = 0, massimo = 0;
    const Serie_grafico *etichette = nullptr;
    for (const Serie_grafico &s : m_serie) {
        punti = std::max(punti, s.valori.size());
        for (const auto &[e, v] : s.valori) {
            minimo = std::min(minimo, v);
            massimo = std::max(massimo, v);
            if (!e.isEmpty() && !etichette)
                etichette = &s;
        }
    }
    const QLocale it(QLocale::Italian);
    // Without points there is no scale to compute, so an empty frame is drawn and the work ends.
    if (punti == 0) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(area.left() + 8, alto, area.width() - 16, area.bottom() - alto - 8));
        p.restore();
        return;
    }
    // A step of 1, 2 or 5 times a power of ten; the scale on whole steps.
    const double grezzo = std::max(1.0, (massimo - minimo) / 5);
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    double passo = potenza;
    for (double k : {1.0, 2.0, 5.0, 10.0})
        if (k * potenza >= grezzo) {
            passo = k * potenza;
            break;
        }
    minimo = std::floor(minimo / passo) * passo;
    // At least one step of height: with all values at 0 the axis runs from 0 to 1, and y_di does
    // not divide by zero.
    massimo = std::max(minimo + passo, std::ceil(massimo / passo) * passo);
    const int passi = int(std::lround((massimo - minimo) / passo));
    // The margin fits the wider of the two end values, as a negative minimum can be longer than
    // the maximum.
    const double sinistra =
        area.left() + 8 +
        std::max(fm.horizontalAdvance(it.toString(massimo, 'f', 0)), fm.horizontalAdvance(it.toString(minimo, 'f', 0)));
    const QRectF piano(sinistra + 6, alto, area.right() - sinistra - 14, area.bottom() - alto - 2 * riga - 8);
    // With too little room left for the plot, the title and legend stand alone.
    if (piano.width() <= 10 || piano.height() <= 10) {
        p.restore();
        return;
    }
    // Painter coordinates grow downwards, so a higher value is taken off the bottom edge.
    auto y_di = [&](double v) { return piano.bottom() - (v - minimo) / (massimo - minimo) * piano.height(); };
    // Points are spread by position over the longest series, so a shorter one stops before the
    // right edge. A single point goes in the middle, which also avoids dividing by punti - 1.
    auto x_di = [&](size_t i) {
        return punti <= 1 ? piano.center().x() : piano.left() + double(i) * piano.width() / double(punti - 1);
    };
    // Grid and scale: five steps.
    p.setPen(QPen(QColor(210, 210, 210), 0.5));
    for (int k = 0; k <= passi; ++k) {
        const double v = minimo + passo * k;
        const double y = y_di(v);
        p.setPen(QPen(QColor(210, 210, 210), 0.5));
        p.drawLine(QPointF(piano.left(), y), QPointF(piano.right(), y));
        p.setPen(Qt::black);
        const QString t = it.toString(std::round(v), 'f', 0);
        p.drawText(QRectF(area.left(), y - riga / 2, sinistra - area.left(), riga), Qt::AlignRight | Qt::AlignVCenter,
                   t);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(piano);
    // The axis labels, as many as fit.
    if (etichette && punti > 0) {
        double largo = 0;
        for (const auto &[e, v] : etichette->valori)
            largo = std::max(largo, fm.horizontalAdvance(e));
        const double passo_x = punti <= 1 ? piano.width() : piano.width() / double(punti - 1);
        // With labels up to 40 wide and points 15 apart, 44 / 15 rounds up to 3, so each third
        // label is drawn and they do not overlap.
        const size_t salto = std::max<size_t>(1, size_t(std::ceil((largo + 4) / std::max(1.0, passo_x))));
        for (size_t i = 0; i < etichette->valori.size(); i += salto) {
            const QString &e = etichette->valori[i].first;
            const double w = fm.horizontalAdvance(e);
            // Labels are centred under their point, but the first and last are pushed back inside
            // the area.
            p.drawText(
                QPointF(std::clamp(x_di(i) - w / 2, area.left(), area.right() - w), piano.bottom() + 2 + fm.ascent()),
                e);
        }
    }
    for (const Serie_grafico &s : m_serie) {
        if (s.valori.empty())
            continue;
        QPainterPath linea;
        for (size_t i = 0; i < s.valori.size(); ++i) {
            const QPointF q(x_di(i), y_di(s.valori[i].second));
            if (i == 0)
                linea.moveTo(q);
            else
                linea.lineTo(q);
        }
        p.setPen(QPen(s.colore, 2));
        // drawPath would fill the line's shape with any brush the caller had set.
        p.setBrush(Qt::NoBrush);
        p.drawPath(linea);
    }
    p.restore();
}

// The element ends with exactly the series passed: two given to a layout with three leave two. A
// series in a position the layout already has starts as a copy of it, so its look is kept; one
// beyond them takes its own title and colour whatever titoli says.
bool Serie_in_report(report::Report &r, const QString &nome, const std::vector<Serie_grafico> &serie,
                     const QString &titolo, bool titoli)
{
    report::Element *e = r.element(nome);
    if (!e || e->kind != report::ElementKind::Chart)
        return false;
    // The template's own colours and names stay where it has them.
    std::vector<report::ChartSeries> nuove;
    for (size_t i = 0; i < serie.size(); ++i) {
        report::ChartSeries c;
        if (i < e->series.size()) {
            c = e->series[i];
            if (titoli)
                c.title = serie[i].titolo;
        } else {
            c.title = serie[i].titolo;
            c.colour = serie[i].colore.name();
        }
        // The copy brings the layout's own points along, and they must go before the new ones are
        // added.
        c.labels.clear();
        c.values.clear();
        for (const auto &[etichetta, valore] : serie[i].valori) {
            c.labels << etichetta;
            c.values.push_back(valore);
        }
        nuove.push_back(std::move(c));
    }
    // Replaced only after the loop, which still reads the old series by position.
    e->series = std::move(nuove);
    if (!titolo.isEmpty())
        e->chartTitle = titolo;
    return true;
}

} // namespace vorn
