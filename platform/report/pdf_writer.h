#pragma once
// Report pages straight to a PDF file, a page at a time, without the
// painter: texts as runs of one embedded TrueType font each, lines, frames
// and fills as paths. Writes what paintPage paints, at the same places.
//
// The file (PDF 1.4, binary):
//   %PDF-1.4 and a comment line of four bytes above 127.
//   1 0 obj  catalog: /Pages 2 0 R.
//   2 0 obj  page tree: /Kids of every page, /Count (written last).
//   3 0 obj  resources shared by every page: /Font /F1 ... (written last).
//   4 0 obj  information: /Creator (Vorn), /Producer, /Title.
//   then per page, as the pages come: its content stream (Flate at the
//   fastest level, /Length direct) and the page: /MediaBox [0 0 w h] in
//   points, /Resources 3 0 R, /Contents.
//   then per font face used: the simple TrueType font (/WinAnsiEncoding,
//   /FirstChar 32, /LastChar 255, /Widths in 1/1000 em from the font's
//   advances), its descriptor and the font file Qt draws with for that face,
//   whole, Flate-compressed, /Length1 its size; each face once.
//   xref table of all objects, trailer (/Root 1 0 R, /Info 4 0 R, /Size).
// Content streams: y grows upwards from the paper's bottom edge, points.
//   text: BT /Fn size Tf x y Td [(...) adj (...)] TJ ET, the string bytes
//   Windows-1252, the adjustments the kerning and layout offsets between
//   glyphs; wrapped text inside "q x y w h re W n ... Q" (its frame clips it).
//   fills "r g b rg x y w h re f", lines "w J j r g b RG x y m x y l S".
//
// What it cannot write (images, bar codes, charts, a character outside
// Windows-1252 or missing from the face, a font that is not a TrueType file,
// translucent colours) makes paint() fail with unsupported() set: the caller
// writes the report through the painter instead.

#include <QString>

#include <memory>

class QIODevice;

namespace vorn::report {

struct Page;
struct ReportTemplate;

class PdfWriter
{
public:
    explicit PdfWriter(QIODevice &out);
    ~PdfWriter();
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    // Whether the template's elements are all of kinds this writer draws.
    static bool supports(const ReportTemplate &t);

    bool begin(double widthMm, double heightMm, const QString &title, QString *error);
    bool paint(const Page &page, QString *error);
    bool end(QString *error);
    bool unsupported() const;
    int pages() const;

private:
    struct State;
    std::unique_ptr<State> d_;
};

} // namespace vorn::report
