#pragma once
// A line chart of a statistics form: a title, and series of labelled values
// that the form sets (each in its colour, with its name in the legend). The
// axis takes the labels of the first series that has them; the scale runs
// from the lowest value (or 0) to the highest, in whole numbers. Painted on
// screen and onto any painter (a picture, a page); the same series go into
// a report's chart element by its user name.

#include <QColor>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QImage;
class QPainter;

namespace vorn {

namespace report {
class Report;
}

struct Serie_grafico
{
    QString titolo;
    QColor colore = Qt::red;
    std::vector<std::pair<QString, double>> valori; // label (may be empty), value
};

class Grafico_statistica : public QWidget
{
public:
    explicit Grafico_statistica(QWidget *parent, const QString &nome = QStringLiteral("GRAFICO"));

    void Imposta_titolo(const QString &titolo);
    void Imposta_serie(std::vector<Serie_grafico> serie);
    void Svuota();
    const QString &Titolo() const { return m_titolo; }
    const std::vector<Serie_grafico> &Serie() const { return m_serie; }

    // The chart drawn into area.
    void Disegna(QPainter &p, const QRectF &area) const;
    // The chart as a picture of that size.
    QImage Immagine(const QSize &dimensione) const;

    QSize sizeHint() const override { return {520, 260}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_titolo;
    std::vector<Serie_grafico> m_serie;
};

// The series (and the title, when not empty) into the report's chart
// element of that user name; false when the layout has none. The template's
// colours stay, and its series' names unless titoli: then the series' own.
bool Serie_in_report(report::Report &r, const QString &nome, const std::vector<Serie_grafico> &serie,
                     const QString &titolo = {}, bool titoli = false);

} // namespace vorn
