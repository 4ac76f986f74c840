#pragma once
// Where paintPage puts the glyphs of a text item, for writers that place
// text themselves (the PDF writer) and must match the painted page.

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <vector>

namespace vorn::report {

struct PageItem;

// Glyphs of one font, each on the baseline at its position; units of
// 0.1 pt from the paper's top-left corner.
struct GlyphRun
{
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

struct PlacedText
{
    std::vector<GlyphRun> runs;
    bool clipped = false; // drawn clipped to the item's frame
};

// The glyphs of a text item as paintPage draws them (one line straight as
// glyphs, or the painter's text layout: wrapping, line breaks, clipping).
// False when the text needs what only the painter does (marks to combine,
// right to left, a character the font lacks).
bool placeText(const PageItem &item, PlacedText &out);

} // namespace vorn::report
