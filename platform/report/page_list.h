#pragma once
// The laid-out pages of a report: positioned items in millimetres from the
// paper's top-left corner, painted alike on the preview, a printer or PDF.

#include "platform/report/report_model.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace vorn::report {

struct PageItem
{
    enum Kind { Text, Shape, Line, Image, Barcode, Chart } kind = Text;
    QRectF r;     // mm
    QString text; // Text; Barcode: the 13 digits
    FontSpec font;
    QColor colour = Qt::black;
    QColor background; // invalid = transparent
    Align align = Align::Left;
    bool wordWrap = false;
    // Text: kept inside its frame (data read from the left); else drawn
    // whole, as wide as its text, from where it is aligned.
    bool clip = false;
    QString shape;          // Shape: rect | roundrect | ellipse
    double penWidth = 0.75; // points
    QImage image;
    const Element *chart = nullptr; // Chart: series and options (template outlives the pages)
    QString name;                   // element name
};

struct Page
{
    std::vector<PageItem> items;
};

struct PageList
{
    double width = 210, height = 297; // paper, mm
    std::vector<Page> pages;
    // Page numbers (0-based) whose items contain text (case-insensitive).
    std::vector<int> find(const QString &text) const;
};

// Paints one page; the painter's coordinates are scaled so 1 unit = 1 mm.
// A text item to clip stays inside its frame: one line loses the characters
// that pass the frame's edge; word-wrapped text keeps to its frame always.
void paintPage(QPainter &p, const Page &page);

// EAN-13 module pattern (95 modules, '1' = bar) of 12 or 13 digits; the
// check digit is computed from the first 12 (a wrong 13th is replaced).
// Empty when the text is not 12/13 digits.
QString ean13Digits(const QString &code);
QString ean13Pattern(const QString &digits13);

// Text size in mm of a font (width of one line; height of wrapped text at width).
double textWidthMm(const FontSpec &f, const QString &text);
double textHeightMm(const FontSpec &f, const QString &text, double widthMm, bool wrap);

} // namespace vorn::report
