/*
 * Builds each page's drawing operators in one string and sends them to the device as numbered PDF
 * objects, noting their byte offsets for the closing cross-reference table. begin() comes first,
 * then paint() once a page, then end(), which writes what only the finished document knows: the
 * fonts used, the page tree and the table. Text goes from placeText's glyph runs through fontFor
 * and loadPdfFace, which find an embeddable file for a Qt font and map its glyphs back to
 * Windows-1252 codes. The first item that cannot be drawn marks the writer unsupported for good,
 * and paint() and end() then refuse to go on.
 */
#include "platform/report/pdf_writer.h"

#include "platform/report/page_list.h"
#include "platform/report/report_model.h"
#include "platform/report/text_runs.h"
#include "platform/table/codepage.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QIODevice>
#include <QPageSize>
#include <QRawFont>

#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace vorn::report {

namespace {

constexpr double kPdfPtPerMm = 72.0 / 25.4;
// The size in run() uses the same unit: a font with pixelSize 100 is written as 10 pt.
constexpr double kPdfPtPerUnit = 0.1; // text positions are in 0.1 pt

// Reads past the end give 0 instead of failing, so a missing or short table shows up as zero
// fields, which loadPdfFace tests where they matter (units per em, number of metrics).
quint16 fontBe16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}

qint16 fontSbe16(const QByteArray &b, qsizetype at)
{
    return qint16(fontBe16(b, at));
}

quint32 fontBe32(const QByteArray &b, qsizetype at)
{
    return (quint32(fontBe16(b, at)) << 16) | fontBe16(b, at + 2);
}

// One table of a TrueType file, by its tag; empty when absent.
QByteArray fontTableOf(const QByteArray &file, const char *tag)
{
    // The table count is at byte 4; the directory starts at byte 12 with 16 bytes a record: tag,
    // checksum, offset, length.
    const int tables = fontBe16(file, 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype rec = 12 + qsizetype(i) * 16;
        if (rec + 16 > file.size())
            break;
        if (file.mid(rec, 4) != QByteArray(tag, 4))
            continue;
        const quint32 off = fontBe32(file, rec + 8), len = fontBe32(file, rec + 12);
        // The sum is made in 64 bits, as offset and length are both 32-bit and could wrap round to
        // a small number that passes the test.
        if (qint64(off) + len > file.size())
            return {};
        return file.mid(off, len);
    }
    return {};
}

// A font face as embedded: its file, the glyph of each Windows-1252 code
// and the codes' widths.
struct PdfFace
{
    QByteArray file;
    QByteArray psName;
    std::array<double, 256> width{}; // 1/1000 em
    std::vector<uchar> codeOf;       // glyph -> code, 0 = none
    // PDF descriptor flags: 32 says the font is nonsymbolic, and loadPdfFace adds 64 for an italic
    // one.
    int flags = 32;
    double italicAngle = 0;
    int bbox[4] = {0, 0, 0, 0};
    int ascent = 0, descent = 0, capHeight = 0;
};

// Keeps only characters that can stand in a PDF name without escaping; spaces, slashes and
// brackets would end the name early. A name with nothing left becomes "Font".
QByteArray pdfNameOf(const QByteArray &s)
{
    QByteArray out;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '+' || c == '.')
            out += c;
    return out.isEmpty() ? QByteArrayLiteral("Font") : out;
}

// The file fontconfig gives for the face of raw, when it is the very font
// Qt draws with (same header table) and a TrueType file.
std::shared_ptr<const PdfFace> loadPdfFace(const QRawFont &raw)
{
    // Held for the whole lookup, so one thread at a time goes through fontconfig and the reading
    // of the file here.
    static std::mutex lock;
    std::lock_guard guard(lock);
    FcPattern *pat = FcPatternCreate();
    const QByteArray family = raw.familyName().toUtf8(), style = raw.styleName().toUtf8();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    if (!style.isEmpty())
        FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8 *>(style.constData()));
    // Fontconfig counts weights on a scale of its own: OpenType 400 is 80 there and 700 is 200.
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(raw.weight()));
    FcPatternAddInteger(pat, FC_SLANT, raw.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match)
        return nullptr;
    FcChar8 *path = nullptr, *ps = nullptr;
    int index = 0;
    QString file;
    QByteArray psName;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char *>(path));
    if (FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &ps) == FcResultMatch)
        psName = reinterpret_cast<const char *>(ps);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // path and ps point into match, so both strings are copied out before it is destroyed.
    FcPatternDestroy(match);
    // A face other than the first sits inside a collection file, which cannot be embedded whole as
    // a single TrueType font.
    if (file.isEmpty() || index != 0)
        return nullptr;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 32 * 1024 * 1024)
        return nullptr;
    auto face = std::make_shared<PdfFace>();
    face->file = f.readAll();
    const QByteArray &b = face->file;
    // A TrueType file starts with version 1.0 (0x00010000) or the tag "true"; OpenType files with
    // CFF outlines start otherwise and are refused.
    if (fontBe32(b, 0) != 0x00010000u && b.left(4) != "true")
        return nullptr;
    const QByteArray head = fontTableOf(b, "head");
    // Fontconfig answers with its nearest match even when the family is not installed. Comparing
    // the header table, which holds the file's checksum and dates, rejects a substitute whose
    // glyph numbers would not be those Qt laid out.
    if (head.isEmpty() || head != raw.fontTable("head") || fontTableOf(b, "glyf").isEmpty())
        return nullptr;
    const QByteArray hhea = fontTableOf(b, "hhea"), hmtx = fontTableOf(b, "hmtx"), maxp = fontTableOf(b, "maxp");
    const QByteArray post = fontTableOf(b, "post"), os2 = fontTableOf(b, "OS/2");
    const double upem = fontBe16(head, 18);
    // hhea gives the number of full entries in hmtx, each 4 bytes (advance and left bearing); maxp
    // gives the number of glyphs.
    const int metrics = fontBe16(hhea, 34), glyphs = fontBe16(maxp, 4);
    if (upem <= 0 || metrics <= 0 || hmtx.size() < metrics * 4)
        return nullptr;
    // Font units to thousandths of an em: with 2048 units per em, 1434 becomes 1434 x 1000 / 2048
    // = 700.2, stored as 700.
    auto scaled = [&](int v) { return int(std::lround(v * 1000.0 / upem)); };
    face->psName = pdfNameOf(psName.isEmpty() ? family : psName);
    face->bbox[0] = scaled(fontSbe16(head, 36));
    face->bbox[1] = scaled(fontSbe16(head, 38));
    face->bbox[2] = scaled(fontSbe16(head, 40));
    face->bbox[3] = scaled(fontSbe16(head, 42));
    face->ascent = scaled(fontSbe16(hhea, 4));
    face->descent = scaled(fontSbe16(hhea, 6));
    // The capital height exists in OS/2 from version 2 on, at bytes 88 and 89; older or shorter
    // tables fall back on the ascent.
    face->capHeight = fontBe16(os2, 0) >= 2 && os2.size() >= 90 ? scaled(fontSbe16(os2, 88)) : face->ascent;
    // The angle is a signed 16.16 fixed-point number: 0xFFF40000 is -786432, and divided by 65536
    // gives -12 degrees. The cast to qint32 keeps the sign.
    face->italicAngle = double(qint32(fontBe32(post, 4))) / 65536.0;
    if (raw.style() != QFont::StyleNormal)
        face->flags |= 64;
    face->codeOf.assign(size_t(std::max(glyphs, 1)), 0);
    for (int code = 32; code < 256; ++code) {
        const char16_t u = codePageToUnicode(CodePage::Cp1252, uchar(code));
        if (u >= 0x80 && u < 0xA0)
            continue; // no character at that code
        const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(u)));
        // Glyph 0 is the font's "missing character" box. Such codes keep width 0 and no glyph maps
        // to them, so run() refuses text that needs them.
        if (g.size() != 1 || g[0] == 0 || g[0] >= face->codeOf.size())
            continue;
        // Glyphs beyond the last full entry share its advance, as in monospaced fonts, where hmtx
        // may hold a single one.
        const int m = std::min<int>(int(g[0]), metrics - 1);
        face->width[size_t(code)] = fontBe16(hmtx, qsizetype(m) * 4) * 1000.0 / upem;
        // Two codes may share a glyph, for instance space (32) and no-break space (160). The lower
        // code wins, and both get their width.
        if (face->codeOf[g[0]] == 0)
            face->codeOf[g[0]] = uchar(code);
    }
    return face;
}

// Gives the same pointer for each later request of a face, which fontFor relies on to recognise it
// at another size. A face that cannot be embedded is remembered as null, so the search and the
// file reading are not repeated for every text.
std::shared_ptr<const PdfFace> pdfFaceOf(const QRawFont &raw)
{
    // Keyed by face, not size; kept for the program's life (a handful).
    static std::mutex lock;
    static std::vector<std::pair<QString, std::shared_ptr<const PdfFace>>> faces;
    const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                        QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
    {
        std::lock_guard guard(lock);
        for (const auto &[k, f] : faces)
            if (k == key)
                return f;
    }
    std::shared_ptr<const PdfFace> face = loadPdfFace(raw);
    std::lock_guard guard(lock);
    faces.emplace_back(key, face);
    return face;
}

// A number with at most three decimals, no trailing zeros.
void pdfNumber(std::string &s, double v)
{
    // Works in whole thousandths, which avoids exponents and the locale's decimal comma, neither
    // of which PDF accepts. A tiny negative such as -0.0004 rounds to 0 before the sign is tested,
    // so "-0" is not written.
    long long m = std::llround(v * 1000.0);
    if (m < 0) {
        s += '-';
        m = -m;
    }
    char buf[32];
    char *p = buf + sizeof buf;
    long long whole = m / 1000;
    int frac = int(m % 1000);
    int digits = 3;
    // Drops trailing zeros: 12.5 gives m = 12500, whole 12 and frac 500, which shrinks to 5 with
    // one digit left.
    while (digits > 0 && frac % 10 == 0) {
        frac /= 10;
        --digits;
    }
    // Digits are laid down from the end of buf backwards. Counting them keeps inner zeros: 0.05
    // has frac 5 with two digits and comes out as "0.05".
    for (int k = 0; k < digits; ++k) {
        *--p = char('0' + frac % 10);
        frac /= 10;
    }
    if (digits > 0)
        *--p = '.';
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    s.append(p, size_t(buf + sizeof buf - p));
}

void pdfInt(std::string &s, long long v)
{
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, size_t(end - buf));
}

// "x y w h re" of a frame in millimetres from the top-left corner.
void pdfRect(std::string &s, const QRectF &r, double pageH)
{
    // Normalised first, so that bottom() is the lower edge on paper even for a frame drawn with
    // negative size. PDF wants the lower-left corner: on a page 842 pt high, a frame from 10 to 30
    // mm down has y = 842 - 85.039 = 756.961.
    const QRectF n = r.normalized();
    pdfNumber(s, n.left() * kPdfPtPerMm);
    s += ' ';
    pdfNumber(s, pageH - n.bottom() * kPdfPtPerMm);
    s += ' ';
    pdfNumber(s, n.width() * kPdfPtPerMm);
    s += ' ';
    pdfNumber(s, n.height() * kPdfPtPerMm);
    s += " re\n";
}

} // namespace

struct PdfWriter::State
{
    explicit State(QIODevice &o) : out(o) {}
    QIODevice &out;
    // Bytes handed to write(), including those still in pending; object offsets are taken from it,
    // so output must not bypass write().
    qint64 written = 0;
    bool failed = false, unsupported = false, begun = false;
    double pageW = 0, pageH = 0;                // points
    // The five slots stand for entry 0 and the fixed objects 1 to 4, so newObject() starts at 5.
    std::vector<qint64> offsets{0, 0, 0, 0, 0}; // by object number, [0] unused
    // Object numbers of the pages, in page order.
    std::vector<int> kids;
    struct Used
    {
        std::shared_ptr<const PdfFace> face;
    };
    std::vector<Used> used;                          // /F1 = used[0]
    // The index is -1 for a font that cannot be embedded, so the refusal is remembered too.
    std::vector<std::pair<QRawFont, int>> rawToFont; // font at a size -> index in used
    // The page's operators, the object header and the compressed bytes; kept between pages to
    // reuse their memory.
    std::string page, buf, zbuf;
    PlacedText placed;
    // Content state within the page being written.
    QColor fill, stroke;
    double lineWidth = -1;

    void write(const std::string &s) { write(s.data(), s.size()); }
    std::string pending; // written out in large pieces
    void write(const char *data, size_t n)
    {
        pending.append(data, n);
        written += qint64(n);
        if (pending.size() >= 256 * 1024)
            flush();
    }
    void flush()
    {
        // After a failure the data is dropped but written keeps counting; failed stays set, and
        // paint() and end() report it.
        if (!failed && !pending.empty() && out.write(pending.data(), qint64(pending.size())) != qint64(pending.size()))
            failed = true;
        pending.clear();
    }
    // Reserves a number without writing anything, so that an object can be referred to before it
    // exists. Its offset stays 0 until startObject, which must follow for each number reserved.
    int newObject()
    {
        offsets.push_back(0);
        return int(offsets.size() - 1);
    }
    void startObject(int n)
    {
        // Taken before the header is written, since the table must point at the object's number.
        // The first object starts at 15, just after the file's opening bytes.
        offsets[size_t(n)] = written;
        buf.clear();
        pdfInt(buf, n);
        buf += " 0 obj\n";
        write(buf);
    }
    // Compresses before the object is opened, so that the final size can go straight into /Length.
    void stream(int n, const std::string &dict, const char *data, size_t size, int level)
    {
        const char *body = data;
        size_t bodySize = size;
        if (level > 0) {
            uLongf z = compressBound(uLong(size));
            zbuf.resize(z);
            if (compress2(reinterpret_cast<Bytef *>(zbuf.data()), &z, reinterpret_cast<const Bytef *>(data),
                          uLong(size), level) == Z_OK) {
                body = zbuf.data();
                bodySize = z;
            } else {
                // If zlib fails, the bytes go out as they are and the filter entry is left out to
                // match.
                level = 0;
            }
        }
        startObject(n);
        std::string d = "<<";
        d += dict;
        if (level > 0)
            d += " /Filter /FlateDecode";
        d += " /Length ";
        pdfInt(d, qint64(bodySize));
        d += ">>\nstream\n";
        write(d);
        write(body, bodySize);
        write("\nendstream\nendobj\n", 18);
    }
    int fontFor(const QRawFont &raw)
    {
        for (const auto &[r, i] : rawToFont)
            if (r == raw)
                return i;
        std::shared_ptr<const PdfFace> face = pdfFaceOf(raw);
        int index = -1;
        if (face) {
            // Compared by pointer, so the sizes and copies of one face share a single /F number
            // and a single embedded file.
            for (size_t i = 0; i < used.size() && index < 0; ++i)
                if (used[i].face == face)
                    index = int(i);
            if (index < 0) {
                used.push_back({face});
                index = int(used.size() - 1);
            }
        }
        // Only the lookup by font is emptied; used keeps its order, because pages already written
        // name fonts by their place in it.
        if (rawToFont.size() > 256)
            rawToFont.clear();
        rawToFont.emplace_back(raw, index);
        return index;
    }
    // Writes the operator only when the colour differs from the one in force. False for an invalid
    // or translucent colour, which makes the caller give up the page.
    bool colour(const QColor &c, bool strokeColour)
    {
        if (!c.isValid() || c.alpha() != 255)
            return false;
        QColor &cur = strokeColour ? stroke : fill;
        if (cur == c)
            return true;
        cur = c;
        const QColor rgb = c.toRgb();
        pdfNumber(page, rgb.red() / 255.0);
        page += ' ';
        pdfNumber(page, rgb.green() / 255.0);
        page += ' ';
        pdfNumber(page, rgb.blue() / 255.0);
        page += strokeColour ? " RG\n" : " rg\n";
        return true;
    }
    void width(double w)
    {
        if (w == lineWidth)
            return;
        lineWidth = w;
        pdfNumber(page, w);
        page += " w\n";
    }
    // Millimetres from the top-left corner to PDF points from the bottom-left, followed by the
    // operator, whose text brings its own spaces.
    void point(double xMm, double yMm, const char *op)
    {
        pdfNumber(page, xMm * kPdfPtPerMm);
        page += ' ';
        pdfNumber(page, pageH - yMm * kPdfPtPerMm);
        page += op;
    }
    bool text(const PageItem &it);
    bool shape(const PageItem &it);
    bool run(const GlyphRun &run);
};

// Writes one glyph run as strings of character codes, using the fill colour already set by text().
// On false the page string is left half written, which is harmless because paint() then discards
// it.
bool PdfWriter::State::run(const GlyphRun &g)
{
    const int f = fontFor(g.font);
    if (f < 0)
        return false;
    const PdfFace &face = *used[size_t(f)].face;
    const double size = g.font.pixelSize() * kPdfPtPerUnit;
    if (size <= 0)
        return false;
    const qsizetype n = std::min(g.glyphs.size(), g.positions.size());
    qsizetype i = 0;
    while (i < n) {
        // One text object per baseline.
        const double y = g.positions[i].y();
        page += "BT /F";
        pdfInt(page, f + 1);
        page += ' ';
        pdfNumber(page, size);
        page += " Tf ";
        pdfNumber(page, g.positions[i].x() * kPdfPtPerUnit);
        page += ' ';
        pdfNumber(page, pageH - y * kPdfPtPerUnit);
        page += " Td [(";
        // Where the reader's pen will stand after the glyphs so far, going by the widths declared
        // in the font; only differences from it need writing.
        double expected = g.positions[i].x();
        for (; i < n && g.positions[i].y() == y; ++i) {
            const quint32 glyph = g.glyphs[i];
            const uchar code = glyph < face.codeOf.size() ? face.codeOf[glyph] : 0;
            if (code == 0)
                return false;
            const double x = g.positions[i].x();
            // TJ numbers are thousandths of the size and move the pen left when positive. At 10
            // pt, a glyph of width 500 at x = 100 puts expected at 150; if the next one sits at
            // 149, adj is 1 x 0.1 x 1000 / 10 = 10, a shift of 0.1 pt to the left.
            const double adj = -(x - expected) * kPdfPtPerUnit * 1000.0 / size;
            if (std::fabs(adj) >= 0.01) {
                page += ") ";
                pdfNumber(page, adj);
                page += " (";
            }
            // These three delimit or escape a PDF string. Control characters cannot turn up, since
            // codeOf holds codes from 32 on.
            if (code == '(' || code == ')' || code == '\\')
                page += '\\';
            page += char(code);
            expected = x + face.width[code] * size / 1000.0 / kPdfPtPerUnit;
        }
        page += ")] TJ ET\n";
    }
    return true;
}

bool PdfWriter::State::text(const PageItem &it)
{
    if (it.text.isEmpty() && !it.background.isValid())
        return true;
    // The background comes first, so that the text lies over it, and is painted even when there is
    // no text.
    if (it.background.isValid()) {
        if (!colour(it.background, false))
            return false;
        pdfRect(page, it.r, pageH);
        page += "f\n";
    }
    if (it.text.isEmpty())
        return true;
    if (!placeText(it, placed))
        return false;
    if (placed.runs.empty())
        return true;
    // Set before the "q" below: no colour changes inside the clip, so after "Q" the cached fill
    // still matches what the reader has.
    if (!colour(it.colour, false))
        return false;
    if (placed.clipped) {
        // The clip leaves with the graphics state: the colours come back.
        page += "q\n";
        pdfRect(page, it.r, pageH);
        page += "W n\n";
    }
    for (const GlyphRun &g : placed.runs)
        if (!run(g))
            return false;
    if (placed.clipped)
        page += "Q\n";
    return true;
}

bool PdfWriter::State::shape(const PageItem &it)
{
    const bool pen = it.penWidth > 0;
    const bool brush = it.background.isValid();
    if ((pen && !colour(it.colour, true)) || (brush && !colour(it.background, false)))
        return false;
    // 0.3528 x 72 / 25.4 is 1.00006, so a penWidth of 1 is written as 1 pt. Lines use the same
    // conversion.
    if (pen)
        width(it.penWidth * 0.3528 * kPdfPtPerMm);
    const QRectF r = it.r;
    if (it.shape == QLatin1String("ellipse") || it.shape == QLatin1String("roundrect")) {
        // Quarter arcs as Bézier curves, as the painter builds them.
        double rx = r.width() / 2, ry = r.height() / 2;
        if (it.shape == QLatin1String("roundrect")) {
            // Corners have a radius of 2 mm, or half the side when that is shorter: a frame 3 mm
            // wide gets rx = 1.5.
            rx = std::min(2.0, std::fabs(r.width()) / 2);
            ry = std::min(2.0, std::fabs(r.height()) / 2);
        }
        // The usual factor for a quarter circle as one cubic curve: the control points lie at this
        // share of the radius from the arc's ends.
        const double k = 0.5522847498;
        const double l = r.left(), t = r.top(), ri = r.right(), b = r.bottom();
        auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
            point(x1, y1, " ");
            point(x2, y2, " ");
            point(x3, y3, " c\n");
        };
        // Goes round clockwise from the top edge, a side and then a corner. For an ellipse the
        // radii are half the sides, so the straight pieces have no length and only the arcs show.
        point(l + rx, t, " m\n");
        point(ri - rx, t, " l\n");
        curve(ri - rx + k * rx, t, ri, t + ry - k * ry, ri, t + ry);
        point(ri, b - ry, " l\n");
        curve(ri, b - ry + k * ry, ri - rx + k * rx, b, ri - rx, b);
        point(l + rx, b, " l\n");
        curve(l + rx - k * rx, b, l, b - ry + k * ry, l, b - ry);
        point(l, t + ry, " l\n");
        curve(l, t + ry - k * ry, l + rx - k * rx, t, l + rx, t);
        page += "h\n";
    } else {
        pdfRect(page, r, pageH);
    }
    // Fill and stroke, stroke, fill, or neither; "n" is still needed to end the path when there is
    // nothing to paint.
    page += pen && brush ? "B\n" : pen ? "S\n" : brush ? "f\n" : "n\n";
    return true;
}

PdfWriter::PdfWriter(QIODevice &out) : d_(std::make_unique<State>(out)) {}
PdfWriter::~PdfWriter() = default;

bool PdfWriter::unsupported() const
{
    return d_->unsupported;
}

int PdfWriter::pages() const
{
    return int(d_->kids.size());
}

// Judges by element kind alone, so paint() can still refuse a page for its fonts, characters or
// colours.
bool PdfWriter::supports(const ReportTemplate &t)
{
    bool ok = true;
    // Read only: the visitor hands out mutable elements.
    const_cast<ReportTemplate &>(t).forEachElement([&](Element &e) {
        if (e.kind == ElementKind::Image || e.kind == ElementKind::Barcode || e.kind == ElementKind::Chart)
            ok = false;
    });
    return ok;
}

bool PdfWriter::begin(double widthMm, double heightMm, const QString &title, QString *error)
{
    State &d = *d_;
    // Whole points, as the painter's PDF engine sizes its pages.
    const QSize points = QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter).sizePoints();
    d.pageW = points.width();
    d.pageH = points.height();
    // The length is given because the second line holds bytes above 127, which tell programs to
    // treat the file as binary.
    d.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15);
    d.startObject(1);
    d.write(std::string("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"));
    // Title as UTF-16 with its byte-order mark, every byte escaped.
    std::string info = "<< /Creator (Vorn) /Producer (Vorn) /Title <FEFF";
    static const char hex[] = "0123456789ABCDEF";
    // Four hex digits for each UTF-16 unit: "A" gives 0041, and a character outside the basic
    // plane gives its two surrogates. No character of the title needs escaping this way.
    for (const QChar c : title) {
        const ushort u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            info += hex[(u >> shift) & 15];
    }
    info += "> >>\nendobj\n";
    d.startObject(4);
    d.write(info);
    d.begun = true;
    // Output waits in a 256 KiB buffer, so a device that refuses data usually shows up only in a
    // later paint() or in end().
    if (d.failed && error)
        *error = QStringLiteral("Errore di scrittura del file PDF");
    return !d.failed;
}

bool PdfWriter::paint(const Page &pg, QString *error)
{
    State &d = *d_;
    if (!d.begun || d.failed || d.unsupported)
        return false;
    d.page.clear();
    // The state PDF gives every content stream at its start: black and width 1. The cached values
    // must match it, or the first operator needed on a page would be skipped.
    d.fill = QColor(Qt::black);
    d.stroke = QColor(Qt::black);
    d.lineWidth = 1;
    d.page += "2 J 2 j\n"; // the painter's square caps and bevelled joins
    bool ok = true;
    for (const PageItem &it : pg.items) {
        switch (it.kind) {
        case PageItem::Text:
            ok = d.text(it);
            break;
        case PageItem::Shape:
            ok = d.shape(it);
            break;
        case PageItem::Line:
            ok = d.colour(it.colour, true);
            if (ok) {
                d.width(it.penWidth * 0.3528 * kPdfPtPerMm);
                d.point(it.r.left(), it.r.top(), " m ");
                d.point(it.r.right(), it.r.bottom(), " l S\n");
            }
            break;
        default:
            ok = false;
        }
        if (!ok)
            break;
    }
    // Nothing of this page has reached the output yet, only the page string. The flag is never
    // cleared, so the document cannot be completed without the page.
    if (!ok) {
        d.unsupported = true;
        if (error)
            *error = QStringLiteral("Pagina %1 non scrivibile senza il motore di stampa").arg(d.kids.size() + 1);
        return false;
    }
    // Resources are named by the fixed number 3 though that object is written in end(), when the
    // list of fonts is complete.
    const int content = d.newObject();
    d.stream(content, std::string(), d.page.data(), d.page.size(), Z_BEST_SPEED);
    const int pageObj = d.newObject();
    d.startObject(pageObj);
    std::string s = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    pdfNumber(s, d.pageW);
    s += ' ';
    pdfNumber(s, d.pageH);
    s += "] /Resources 3 0 R /Contents ";
    pdfInt(s, content);
    s += " 0 R >>\nendobj\n";
    d.write(s);
    // Counted before the failure test, which is why the message below has no + 1, unlike the one
    // above.
    d.kids.push_back(pageObj);
    if (d.failed) {
        if (error)
            *error = QStringLiteral("Errore di scrittura alla pagina %1").arg(d.kids.size());
        return false;
    }
    return true;
}

bool PdfWriter::end(QString *error)
{
    State &d = *d_;
    if (!d.begun || d.unsupported)
        return false;
    // paint() adds the blank page to kids, so the page tree below is not empty.
    if (d.kids.empty() && !paint(Page(), error)) // a document has a page, if blank
        return false;
    // Fonts, each face once.
    std::string res = "<< /ProcSet [/PDF /Text] /Font <<";
    for (size_t i = 0; i < d.used.size(); ++i) {
        const PdfFace &f = *d.used[i].face;
        const int file = d.newObject(), desc = d.newObject(), font = d.newObject();
        // /Length1 is the size of the font file itself, whatever form the stream's bytes take.
        std::string dict = " /Length1 ";
        pdfInt(dict, f.file.size());
        d.stream(file, dict, f.file.constData(), size_t(f.file.size()), Z_DEFAULT_COMPRESSION);
        std::string s = "<< /Type /FontDescriptor /FontName /";
        s += f.psName.toStdString();
        s += " /Flags ";
        pdfInt(s, f.flags);
        s += " /FontBBox [";
        for (int k = 0; k < 4; ++k) {
            pdfInt(s, f.bbox[k]);
            s += k < 3 ? " " : "]";
        }
        s += " /ItalicAngle ";
        pdfNumber(s, f.italicAngle);
        s += " /Ascent ";
        pdfInt(s, f.ascent);
        s += " /Descent ";
        pdfInt(s, f.descent);
        s += " /CapHeight ";
        pdfInt(s, f.capHeight);
        s += " /StemV 80 /FontFile2 ";
        pdfInt(s, file);
        s += " 0 R >>\nendobj\n";
        d.startObject(desc);
        d.write(s);
        s = "<< /Type /Font /Subtype /TrueType /BaseFont /";
        s += f.psName.toStdString();
        s += " /FirstChar 32 /LastChar 255 /Widths [";
        // The array must have 224 entries, one for each code from /FirstChar to /LastChar; codes
        // without a glyph get 0.
        for (int c = 32; c < 256; ++c) {
            pdfNumber(s, f.width[size_t(c)]);
            s += c % 16 == 15 ? "\n" : " ";
        }
        s += "] /Encoding /WinAnsiEncoding /FontDescriptor ";
        pdfInt(s, desc);
        s += " 0 R >>\nendobj\n";
        d.startObject(font);
        d.write(s);
        res += " /F";
        // Numbered from 1, matching the f + 1 that run() wrote into the pages.
        pdfInt(res, qint64(i) + 1);
        res += ' ';
        pdfInt(res, font);
        res += " 0 R";
    }
    res += " >> >>\nendobj\n";
    d.startObject(3);
    d.write(res);
    d.startObject(2);
    std::string kids = "<< /Type /Pages /Count ";
    pdfInt(kids, qint64(d.kids.size()));
    kids += " /Kids [";
    for (size_t i = 0; i < d.kids.size(); ++i) {
        pdfInt(kids, d.kids[i]);
        kids += i % 10 == 9 ? " 0 R\n" : " 0 R ";
    }
    kids += "] >>\nendobj\n";
    d.write(kids);
    // Noted before any of the table is written, as startxref must give the byte where "xref"
    // begins.
    const qint64 xref = d.written;
    std::string x = "xref\n0 ";
    pdfInt(x, qint64(d.offsets.size()));
    x += "\n0000000000 65535 f \n";
    char line[24];
    for (size_t i = 1; i < d.offsets.size(); ++i) {
        // Readers jump to an entry by its number, so each must be exactly 20 bytes, the space
        // before the line end included: offset 15 gives "0000000015 00000 n " and a newline.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(d.offsets[i]));
        x += line;
    }
    x += "trailer\n<< /Size ";
    pdfInt(x, qint64(d.offsets.size()));
    x += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
    pdfInt(x, xref);
    x += "\n%%EOF\n";
    d.write(x);
    // Sends what is still in the buffer. Nothing else does so, and without end() the last part of
    // the file would be lost.
    d.flush();
    if (d.failed && error)
        *error = QStringLiteral("Errore di scrittura del file PDF");
    return !d.failed;
}

} // namespace vorn::report
