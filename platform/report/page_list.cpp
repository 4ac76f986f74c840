/*
 * Measures, places and paints the items of a laid-out page, and builds the bar pattern of EAN-13
 * codes. Frames are in millimetres while fonts and glyphs are in 0.1 pt units, so kUnitMm converts
 * wherever the two meet. Measuring and drawing share one font cache per thread. Unwrapped text
 * tries placeLine first; what that refuses goes to placeBox in placeText, but to
 * QPainter::drawText in paintPage. Wrapped text is laid out by placeBox, with drawText as the way
 * out when painting. paintPage takes the items in order, so later ones cover earlier ones.
 */
#include "platform/report/page_list.h"

#include "platform/report/text_runs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vorn::report {

namespace {

// Text is laid out in units of 0.1 pt (pixel-sized fonts do not depend on
// the device resolution, so preview, printer and PDF measure alike).
constexpr double kUnitMm = 25.4 / 720.0;

QFont makeFont(const FontSpec &s)
{
    QFont f(s.family);
    // With ten pixels to the point, 9.5 pt becomes 95 pixels, and 95 * kUnitMm is 3.35 mm, which
    // is 9.5 pt again. The lower bound is there because Qt takes no pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(s.size * 10))));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A report uses a handful of fonts: kept made, each with its metrics.
struct MadeFont
{
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;
};

// Searches the list one by one and makes the font on its first use. The entries sit behind
// unique_ptr so that their addresses hold while the vector grows. A returned reference lasts until
// a call for a new font finds 64 entries and clears them all, so do not keep one across calls for
// other fonts. Being thread_local, the list needs no lock.
const MadeFont &madeFont(const FontSpec &s)
{
    thread_local std::vector<std::unique_ptr<MadeFont>> made;
    for (const auto &m : made)
        if (m->spec == s)
            return *m;
    if (made.size() >= 64)
        made.clear();
    const QFont f = makeFont(s);
    made.push_back(std::make_unique<MadeFont>(MadeFont{s, f, QFontMetricsF(f), QRawFont::fromFont(f)}));
    return *made.back();
}

const QFont &qfont(const FontSpec &s)
{
    return madeFont(s).font;
}

// A glyph may pass its frame by this much (0.1 pt units): rounding of the
// advances, not a character drawn outside.
constexpr double kClipSlack = 0.5;

// One line of plain text straight as glyphs, without the text layout
// (most items of a list). False when the font lacks a character or the
// text needs shaping: the caller draws it the usual way. Empty glyphs when
// there is nothing to draw. With clip, a glyph that does not lie whole
// between 0 and width is left out: a text too long for its frame stops at
// the frame's edge (the far edge from where it is aligned) instead of
// running over the element beside it.
bool placeLine(const MadeFont &mf, const QString &text, QPointF origin, double width, Align align, GlyphRun &run,
               bool latinOnly = true, bool clip = false)
{
    if (!mf.raw.isValid())
        return false;
    for (const QChar c : text) // Latin scripts only: no marks to combine, no right to left
        if (c.unicode() < 0x20 || (latinOnly && c.unicode() >= 0x0300))
            return false;
    QList<quint32> &glyphs = run.glyphs;
    QList<QPointF> &advances = run.positions;
    glyphs = mf.raw.glyphIndexesForString(text);
    // A character outside the 16-bit range takes two QChars but one glyph. The steps below use one
    // index for text and glyphs alike, so the counts must agree.
    if (glyphs.size() != text.size())
        return false;
    // Glyph 0 is the font's "missing character" box; another font may have the character, so the
    // line is refused.
    for (quint32 g : glyphs)
        if (g == 0)
            return false;
    advances = mf.raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances | QRawFont::KernedAdvances);
    // Turns widths into left edges: advances of 50, 60 and 40 become 0, 50 and 110, and x ends at
    // 150, the width of the whole text. In a frame 200 wide, right alignment then gives left = 50
    // and centring gives 25.
    double x = 0;
    for (QPointF &a : advances) {
        const double w = a.x();
        a = QPointF(x, 0);
        x += w;
    }
    double left = 0;
    if (align == Align::Right)
        left = width - x;
    else if (align == Align::Center)
        left = (width - x) / 2;
    // Blanks at the ends (fixed-width fields) take their room but are not
    // written out.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    // The same 150 units in a frame 100 wide: aligned left, the glyphs ending at 150 and 110 go
    // and one stays; aligned right, left is -50, so the first glyph goes and the other two stay.
    // Centred text can lose glyphs at both ends.
    if (clip) {
        // Reads the edges by their index in the full text, so the lists may be cut only after both
        // loops are done.
        const auto end = [&](qsizetype i) { return i + 1 < text.size() ? advances[i + 1].x() : x; };
        while (from < to && left + advances[from].x() < -kClipSlack)
            ++from;
        while (to > from && left + end(to - 1) > width + kClipSlack)
            --to;
    }
    // Still true, with both lists emptied: the line is dealt with, and false would make the caller
    // draw it a second way.
    if (from == to) {
        glyphs.clear();
        advances.clear();
        return true;
    }
    if (from > 0 || to < text.size()) {
        glyphs = glyphs.mid(from, to - from);
        advances = advances.mid(from, to - from);
    }
    // The origin is the line's top left corner but glyphs stand on the baseline, hence the ascent.
    // The positions come out absolute, which is why drawRun draws from (0, 0).
    const QPointF at = origin + QPointF(left, mf.metrics.ascent());
    for (QPointF &a : advances)
        a += at;
    run.font = mf.raw;
    return true;
}

void drawRun(QPainter &p, const GlyphRun &g)
{
    QGlyphRun run;
    run.setRawFont(g.font);
    run.setGlyphIndexes(g.glyphs);
    run.setPositions(g.positions);
    p.drawGlyphRun(QPointF(0, 0), run);
}

// False means that nothing was painted, so the caller can draw the text another way without
// doubling it. After a refusal the kept run may hold leftovers; the next placeLine that gets as
// far as the glyphs overwrites them.
bool drawLine(QPainter &p, const MadeFont &mf, const QString &text, QPointF origin, double width, Align align,
              bool clip)
{
    thread_local GlyphRun line;
    if (!placeLine(mf, text, origin, width, align, line, true, clip))
        return false;
    if (!line.glyphs.isEmpty())
        drawRun(p, line);
    return true;
}

// What QPainter::drawText(rect, flags, text) does with a top-aligned box:
// line breaks and tabs made blanks, lines laid out by QTextLayout (at whole
// units, the font's leading between), laid out until the box is full and
// drawn clipped to it; a line the box holds only in part is left out (the
// first one excepted), so no half-cut letters stand at the bottom edge.
bool placeBox(const MadeFont &mf, const QString &source, const QRectF &box, Align align, bool wrap, bool clip,
              PlacedText &out)
{
    QString text = source;
    // Besides control characters this refuses 0x300 to 0x1fff, where combining marks and many
    // scripts that need shaping lie. A "\r\n" turns into a blank and one line separator, so it
    // breaks the line once.
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c.unicode() < 0x20 || c.unicode() == 0x9c || (c.unicode() >= 0x0300 && c.unicode() < 0x2000))
            return false;
    }
    QTextLayout layout(text, mf.font);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    // Unwrapped lines get a width so large that in practice only the line separators end them.
    const double lineWidth = wrap ? std::max(0.0, box.width()) : double(0x01000000);
    const double leading = mf.metrics.leading();
    // Starting at minus the leading cancels the leading added before the first line. With leading
    // 5, ascent 80 and descent 20 the lines stand at 0, 105 and 210.
    double height = -leading;
    layout.beginLayout();
    for (;;) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        l.setPosition(QPointF(0, height));
        height += l.ascent() + l.descent();
        // The line that reaches the bottom is already laid out here; the drawing loop decides
        // whether it fits. In a box 200 high, the second line of the example ends at 205, over
        // 200.5, and is left out. Text neither wrapped nor clipped is laid out to its end.
        if (height >= box.height() && (wrap || clip))
            break;
    }
    layout.endLayout();
    out.clipped = wrap || clip;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (out.clipped && i > 0 && line.y() + line.ascent() + line.descent() > box.height() + kClipSlack)
            break;
        double xoff = 0;
        if (align == Align::Right)
            xoff = box.width() - line.horizontalAdvance();
        else if (align == Align::Center)
            xoff = (box.width() - line.horizontalAdvance()) / 2;
        const QPointF at(box.left() + xoff, box.top());
        const size_t first = out.runs.size();
        qsizetype shaped = 0;
        for (const QGlyphRun &g : line.glyphRuns()) {
            GlyphRun run;
            run.font = g.rawFont();
            run.glyphs = g.glyphIndexes();
            run.positions = g.positions();
            for (QPointF &pt : run.positions)
                pt += at;
            shaped += run.glyphs.size();
            if (!run.glyphs.isEmpty())
                out.runs.push_back(std::move(run));
        }
        // Ligatures (a glyph for several letters) are set letter by letter
        // from the line's start, so each glyph stands for one character.
        QString chars = text.mid(line.textStart(), line.textLength());
        // The blanks and the separator at the end need no glyph of their own, so they must not
        // count as missing ones in the comparison below.
        while (!chars.isEmpty() && (chars.back().isSpace() || chars.back() == QChar::LineSeparator))
            chars.chop(1);
        // One run with enough glyphs is kept as it is. "office" set as o, ffi, c, e has 4 glyphs
        // for 6 characters and is placed again below, as is a line that came out in several runs.
        if (out.runs.size() == first + 1 && shaped >= chars.size())
            continue;
        if (out.runs.size() == first)
            continue;
        // Keeps the start the layout found. placeLine adds the ascent itself, so it is taken off
        // first, and Left with width 0 shifts nothing. Its Latin test is switched off because the
        // loop at the top has already refused the troublesome range, while signs from 0x2000 on,
        // such as dashes, may pass.
        const QPointF start = out.runs[first].positions.isEmpty() ? at : out.runs[first].positions.front();
        out.runs.resize(first);
        GlyphRun run;
        if (!placeLine(mf, chars, QPointF(start.x(), start.y() - mf.metrics.ascent()), 0, Align::Left, run, false))
            return false;
        if (!run.glyphs.isEmpty())
            out.runs.push_back(std::move(run));
    }
    return true;
}

int qtAlign(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Needs it.chart to be set; paintPage tests it. The frame is used up from the top: title, legend,
// plot, then one line of labels, with top marking how far it has got. The painter is saved on
// entry, so each early return must restore it.
void paintChart(QPainter &p, const PageItem &it)
{
    const Element &e = *it.chart;
    const QRectF r = it.r;
    p.save();
    p.setPen(QPen(Qt::black, 0.2));
    p.drawRect(r);
    double top = r.top() + 2;
    FontSpec small = e.font;
    // Fonts are sized in 0.1 pt units, so the box is converted and drawn under that scale: 100 mm
    // become about 2835 units. The colour is that of the painter's current pen.
    auto text = [&](const QRectF &box, const QString &s, int align, const FontSpec &f) {
        p.save();
        p.translate(box.topLeft());
        p.scale(kUnitMm, kUnitMm);
        p.setFont(qfont(f));
        p.drawText(QRectF(0, 0, box.width() / kUnitMm, box.height() / kUnitMm), align | Qt::AlignVCenter, s);
        p.restore();
    };
    const double lineH = small.size * 0.3528 * 1.4;
    if (!e.chartTitle.isEmpty()) {
        FontSpec tf = small;
        tf.bold = true;
        text(QRectF(r.left(), top, r.width(), lineH), e.chartTitle, Qt::AlignHCenter, tf);
        top += lineH;
    }
    if (e.legend && !e.series.empty()) {
        double x = r.left() + 4;
        for (const ChartSeries &s : e.series) {
            p.fillRect(QRectF(x, top + lineH / 2 - 1, 4, 2), QColor(s.colour));
            text(QRectF(x + 5, top, 40, lineH), s.title, Qt::AlignLeft, small);
            x += 6 + textWidthMm(small, s.title) + 4;
        }
        top += lineH;
    }
    // Leaves 14 mm at the left for the value labels, which take 12 mm from 1 mm inside the frame,
    // 4 mm at the right, and a text line plus 2 mm below for the point labels. A small frame can
    // leave nothing, and then only the frame, title and legend are drawn.
    const QRectF plot(r.left() + 14, top + 2, r.width() - 18, r.bottom() - top - 2 - lineH - 2);
    if (plot.width() <= 0 || plot.height() <= 0) {
        p.restore();
        return;
    }
    // Both ends start at 0, so the zero line is part of the scale whatever the values are: 5 and 8
    // give 0 to 8, -3 and 5 give -3 to 5.
    double lo = 0, hi = 0;
    size_t points = 0;
    for (const ChartSeries &s : e.series) {
        points = std::max(points, s.values.size());
        for (double v : s.values)
            lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // Without values, or with zeros alone, the range would be 0 and yOf would divide by it.
    if (hi == lo)
        hi = lo + 1;
    auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
    // This pen also colours the text drawn from here on, so value and point labels are gray while
    // title and legend are black.
    p.setPen(QPen(Qt::gray, 0.15));
    for (int k = 0; k <= 4; ++k) {
        const double v = lo + (hi - lo) * k / 4;
        const double y = yOf(v);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        text(QRectF(r.left() + 1, y - lineH / 2, 12, lineH), QString::number(v, 'f', 0), Qt::AlignRight, small);
    }
    // Besides the division by points just below, this protects series.front(): a point count above
    // 0 means there is at least one series.
    if (points == 0) {
        p.restore();
        return;
    }
    const double step = plot.width() / double(points);
    const QStringList labels = e.series.front().labels;
    for (size_t i = 0; i < points; ++i)
        if (int(i) < labels.size())
            text(QRectF(plot.left() + step * double(i), plot.bottom() + 1, step, lineH), labels[int(i)],
                 Qt::AlignHCenter, small);
    const bool bars = e.chartType == QLatin1String("bar");
    // The bars of a point share 80% of its step, with 10% free on either side. With step 20 and
    // two series each bar is 8 wide, and those of the second point start at 22 and 30 from the
    // plot's left edge.
    const double barW = step * 0.8 / double(std::max<size_t>(1, e.series.size()));
    for (size_t si = 0; si < e.series.size(); ++si) {
        const ChartSeries &s = e.series[si];
        const QColor c(s.colour);
        if (bars) {
            for (size_t i = 0; i < s.values.size(); ++i) {
                const double x = plot.left() + step * double(i) + step * 0.1 + barW * double(si);
                // Bars start at the zero line. A negative value lies below it, where y is larger,
                // so the rectangle takes the smaller y as its top and the absolute difference as
                // its height.
                const double y0 = yOf(std::max(0.0, lo)), y1 = yOf(s.values[i]);
                p.fillRect(QRectF(x, std::min(y0, y1), barW, std::fabs(y1 - y0)), c);
            }
        } else {
            QPainterPath path;
            for (size_t i = 0; i < s.values.size(); ++i) {
                // Points stand in the middle of their step, above the centred label.
                const QPointF pt(plot.left() + step * (double(i) + 0.5), yOf(s.values[i]));
                if (i == 0)
                    path.moveTo(pt);
                else
                    path.lineTo(pt);
            }
            p.setPen(QPen(c, 0.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    }
    p.restore();
}

} // namespace

double textWidthMm(const FontSpec &f, const QString &text)
{
    const QFontMetricsF &fm = madeFont(f).metrics;
    return fm.horizontalAdvance(text) * kUnitMm;
}

double textHeightMm(const FontSpec &f, const QString &text, double widthMm, bool wrap)
{
    const QFontMetricsF &fm = madeFont(f).metrics;
    // Only line breaks count here and widthMm plays no part: two "\n" make three lines. Empty text
    // still has the height of one line.
    if (!wrap || text.isEmpty()) {
        const int lines = std::max<int>(1, int(text.count(QLatin1Char('\n'))) + 1);
        return fm.height() * lines * kUnitMm;
    }
    // The height of 1e7 units is there so that the box does not limit the result; only the width
    // makes the text wrap.
    const QRectF b = fm.boundingRect(QRectF(0, 0, widthMm / kUnitMm, 1e7), Qt::TextWordWrap | Qt::AlignLeft, text);
    return b.height() * kUnitMm;
}

// The positions are in 0.1 pt units from the page's corner, not in millimetres. The result is
// cleared first, so one PlacedText can serve item after item. After false its runs may be
// incomplete and must not be drawn; empty text gives true with no runs.
bool placeText(const PageItem &it, PlacedText &out)
{
    out.runs.clear();
    out.clipped = false;
    if (it.text.isEmpty())
        return true;
    const QRectF box(it.r.left() / kUnitMm, it.r.top() / kUnitMm, it.r.width() / kUnitMm, it.r.height() / kUnitMm);
    const MadeFont &mf = madeFont(it.font);
    if (!it.wordWrap) {
        GlyphRun run;
        if (placeLine(mf, it.text, box.topLeft(), box.width(), it.align, run, true, it.clip)) {
            if (!run.glyphs.isEmpty())
                out.runs.push_back(std::move(run));
            return true;
        }
    }
    return placeBox(mf, it.text, box, it.align, it.wordWrap, it.clip, out);
}

void paintPage(QPainter &p, const Page &page)
{
    // Texts are drawn in 0.1 pt units, all of them under one transform
    // (each change of it costs a graphics state in a PDF).
    const QTransform base = p.worldTransform();
    QTransform unit = base;
    unit.scale(kUnitMm, kUnitMm);
    // What the painter was last given, so that neighbours with the same font or colour do not set
    // it again. The pointer goes into page.items and not into the font cache, so clearing the
    // cache cannot leave it dangling.
    const FontSpec *font = nullptr;
    QColor pen;
    bool scaled = false;
    for (const PageItem &it : page.items) {
        if (it.kind != PageItem::Text && scaled) {
            p.setWorldTransform(base);
            scaled = false;
        }
        switch (it.kind) {
        case PageItem::Text: {
            if (it.text.isEmpty() && !it.background.isValid())
                break;
            // The frame is in millimetres, so the fill needs the base transform even when the text
            // before it left the other one set.
            if (it.background.isValid()) {
                if (scaled) {
                    p.setWorldTransform(base);
                    scaled = false;
                }
                p.fillRect(it.r, it.background);
            }
            if (it.text.isEmpty())
                break;
            if (!scaled) {
                p.setWorldTransform(unit);
                scaled = true;
            }
            const QRectF box(it.r.left() / kUnitMm, it.r.top() / kUnitMm, it.r.width() / kUnitMm,
                             it.r.height() / kUnitMm);
            const MadeFont &mf = madeFont(it.font);
            if (!font || !(*font == it.font)) {
                p.setFont(mf.font);
                font = &it.font;
            }
            if (pen != it.colour || !pen.isValid()) {
                p.setPen(it.colour);
                pen = it.colour;
            }
            // Unwrapped text that is refused here, for example because of a line break, goes on to
            // drawText below and does not pass through placeText.
            if (!it.wordWrap && drawLine(p, mf, it.text, box.topLeft(), box.width(), it.align, it.clip))
                break;
            // Wrapped text as the PDF writer places it: the lines the frame
            // holds whole, clipped to it.
            thread_local PlacedText placed;
            if (it.wordWrap && placeText(it, placed)) {
                p.save();
                p.setClipRect(box, Qt::IntersectClip);
                for (const GlyphRun &g : placed.runs)
                    drawRun(p, g);
                p.restore();
                break;
            }
            int flags = qtAlign(it.align) | Qt::AlignTop;
            if (it.wordWrap)
                flags |= Qt::TextWordWrap;
            else if (!it.clip)
                flags |= Qt::TextDontClip;
            p.drawText(box, flags, it.text);
            break;
        }
        case PageItem::Shape: {
            p.save();
            // Points to millimetres: 0.75 pt is about 0.26 mm. Qt draws a pen of width 0 as a
            // hairline, so a shape without an outline needs NoPen.
            p.setPen(it.penWidth > 0 ? QPen(it.colour, it.penWidth * 0.3528) : QPen(Qt::NoPen));
            p.setBrush(it.background.isValid() ? QBrush(it.background) : QBrush(Qt::NoBrush));
            if (it.shape == QLatin1String("ellipse"))
                p.drawEllipse(it.r);
            else if (it.shape == QLatin1String("roundrect"))
                p.drawRoundedRect(it.r, 2, 2);
            else
                p.drawRect(it.r);
            p.restore();
            break;
        }
        case PageItem::Line:
            p.save();
            p.setPen(QPen(it.colour, it.penWidth * 0.3528));
            p.drawLine(it.r.topLeft(), it.r.bottomRight());
            p.restore();
            break;
        case PageItem::Image:
            if (!it.image.isNull()) {
                // Keep the aspect ratio inside the frame.
                const QSizeF s = QSizeF(it.image.size()).scaled(it.r.size(), Qt::KeepAspectRatio);
                // The picture stays at the frame's top left corner and is not centred: 400 x 200
                // pixels in a frame of 50 x 50 mm come out 50 x 25 mm.
                p.drawImage(QRectF(it.r.topLeft(), s), it.image);
            }
            break;
        case PageItem::Barcode: {
            const QString pattern = ean13Pattern(it.text);
            if (pattern.isEmpty())
                break;
            const double textH = it.r.height() * 0.2;
            const double module = it.r.width() / 103.0; // 95 modules + quiet zones
            // The 8 modules beyond the 95 are split evenly, 4 blank ones on each side.
            const double x0 = it.r.left() + module * 4;
            for (int i = 0; i < pattern.size(); ++i) {
                if (pattern[i] != QLatin1Char('1'))
                    continue;
                // The guards are the 3 modules at either end and the 5 in the middle (45 to 49).
                // They reach halfway down into the digits: with a frame 20 mm high textH is 4,
                // plain bars are 16 mm long and guard bars 18.
                const bool guard = i < 3 || (i >= 45 && i < 50) || i >= 92;
                const double h = it.r.height() - (guard ? textH * 0.5 : textH);
                p.fillRect(QRectF(x0 + module * i, it.r.top(), module, h), Qt::black);
            }
            FontSpec f = it.font;
            f.size = std::max(4.0, textH / 0.3528 * 0.9);
            auto digits = [&](double x, double w, const QString &s) {
                p.save();
                p.translate(x, it.r.bottom() - textH);
                p.scale(kUnitMm, kUnitMm);
                p.setFont(qfont(f));
                p.setPen(Qt::black);
                p.drawText(QRectF(0, 0, w / kUnitMm, textH / kUnitMm), Qt::AlignHCenter | Qt::AlignBottom, s);
                p.restore();
            };
            // The first digit stands in the left quiet zone, since it has no bars of its own; the
            // other two groups of six are centred under their halves.
            digits(it.r.left(), module * 4, it.text.left(1));
            digits(x0 + module * 3, module * 42, it.text.mid(1, 6));
            digits(x0 + module * 50, module * 42, it.text.mid(7, 6));
            break;
        }
        case PageItem::Chart:
            if (it.chart)
                paintChart(p, it);
            break;
        }
        if (it.kind != PageItem::Text) { // these may change the font and pen
            font = nullptr;
            pen = QColor();
        }
    }
    if (scaled)
        p.setWorldTransform(base);
}

// Leaves a page at its first match, so each page number appears once and in rising order. An empty
// text matches pages that hold a text or barcode item.
std::vector<int> PageList::find(const QString &text) const
{
    std::vector<int> out;
    for (size_t i = 0; i < pages.size(); ++i)
        for (const PageItem &it : pages[i].items)
            if ((it.kind == PageItem::Text || it.kind == PageItem::Barcode) &&
                it.text.contains(text, Qt::CaseInsensitive)) {
                out.push_back(int(i));
                break;
            }
    return out;
}

QString ean13Digits(const QString &code)
{
    const QString c = code.trimmed();
    if ((c.size() != 12 && c.size() != 13) || std::any_of(c.begin(), c.end(), [](QChar ch) { return !ch.isDigit(); }))
        return {};
    int sum = 0;
    // Weights alternate 1 and 3 from the left. 123456789012 gives 26 + 3 * 22 = 92, so the check
    // digit is 8. The outer % 10 turns a 10 into 0 when the sum already ends in 0.
    for (int i = 0; i < 12; ++i)
        sum += c[i].digitValue() * (i % 2 ? 3 : 1);
    return c.left(12) + QString::number((10 - sum % 10) % 10);
}

QString ean13Pattern(const QString &digits13)
{
    // Seven modules for each digit. The tables depend on each other: a row of R is the row of L
    // with 0 and 1 swapped, and a row of G is that row of R read backwards. A change in one must
    // keep this true.
    static const char *const L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char *const G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                    "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char *const R[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                    "1001110", "1010000", "1000100", "1001000", "1110100"};
    static const char *const parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                         "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    const QString d = ean13Digits(digits13);
    if (d.size() != 13)
        return {};
    QString out = QStringLiteral("101");
    // The first digit only chooses which of the next six use L and which use G. A leading 1 gives
    // LLGLGG, so the fourth character of the code is taken from G. The lengths add up to 3 + 42 +
    // 5 + 42 + 3 = 95.
    const char *par = parity[d[0].digitValue()];
    for (int i = 1; i <= 6; ++i)
        out += QLatin1String(par[i - 1] == 'L' ? L[d[i].digitValue()] : G[d[i].digitValue()]);
    out += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        out += QLatin1String(R[d[i].digitValue()]);
    out += QStringLiteral("101");
    return out;
}

} // namespace vorn::report
