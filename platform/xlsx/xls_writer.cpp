// .xls (Excel 97-2003) output of the workbook model: a small BIFF8 writer
// in a compound file of our own. It keeps values, fonts, fills, borders,
// alignment, number formats, merges, widths, heights, hidden columns and the
// page setup; formulas are written as their cached results, rich texts as
// plain text, hyperlinks as their text, pictures are left out.

#include "platform/xlsx/workbook.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace vorn::xlsx {

namespace {

// FREESECT and NOSTREAM share a value but serve different fields: the first marks an unused sector
// entry in the FAT or DIFAT, the second an absent link in a directory entry.
constexpr uint32_t ENDOFCHAIN = 0xFFFFFFFE, FREESECT = 0xFFFFFFFF, FATSECT = 0xFFFFFFFD, DIFSECT = 0xFFFFFFFC,
                   NOSTREAM = 0xFFFFFFFF;

// Growing byte buffer that the records, the streams and the file parts are built in. Values go out
// least significant byte first by shifting, so the integer layout does not depend on the host's
// byte order.
struct Out
{
    QByteArray b;
    void u8(uint8_t v) { b.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    // The bits of the double are copied into an integer and not converted: 1.0 becomes
    // 0x3FF0000000000000 and is written as six zero bytes, then F0 3F.
    void f64(double d)
    {
        uint64_t x;
        std::memcpy(&x, &d, 8);
        u32(uint32_t(x));
        u32(uint32_t(x >> 32));
    }
    void utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
    }
    // Overwrites four bytes already in the buffer, in the same order as u32(), for a value known
    // only after its place was written. The four bytes from at must exist already.
    void put32(int at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(uint8_t(v >> (8 * i)));
    }
};

// One BIFF record: id, length, body.
void record(Out &o, uint16_t id, const Out &body)
{
    // The length field counts the body without this 4-byte header. A long body is not split into
    // continuation records here, so callers must keep it within BIFF8's limit of 8224 bytes.
    o.u16(id);
    o.u16(uint16_t(body.b.size()));
    o.b.append(body.b);
}

// XLUnicodeString (16-bit count) or ShortXLUnicodeString (8-bit), always UTF-16.
void xlString(Out &o, const QString &s, bool shortCount)
{
    // The count is in UTF-16 units, the same units utf16() writes, so a character outside the BMP
    // counts as two. The 8-bit form holds at most 255; sheet names are cut to 31 before they get
    // here.
    if (shortCount)
        o.u8(uint8_t(s.size()));
    else
        o.u16(uint16_t(s.size()));
    // The flag byte 1 says that two bytes per character follow.
    o.u8(1);
    o.utf16(s);
}

// Maps RGB colours to palette indexes 8..63, changing palette entries for
// colours the default palette lacks (from the end, which few files use).
class Palette
{
public:
    // Array slot i holds ColorIndex i + 1 and is known in the file as index i + 8, so slot 0 is
    // file index 8 and slot 55 is 63.
    Palette()
    {
        for (int i = 0; i < 56; ++i)
            m_rgb[i] = paletteColor(i + 1);
    }
    uint16_t index(int32_t rgb)
    {
        // No colour gives the automatic font colour. Border and fill code tests for -1 before
        // calling, because its 7-bit colour fields could not hold this value.
        if (rgb < 0)
            return 0x7FFF;
        for (int i = 0; i < 56; ++i)
            if (m_rgb[i] == rgb)
                return uint16_t(i + 8);
        // Slots 55 down to 8 can be replaced, 48 in all; the first eight keep their default
        // colours. The first colour the palette lacks goes to slot 55 and returns 63, the next
        // goes to slot 54 and returns 62.
        if (m_next >= 8) {
            m_rgb[m_next] = rgb;
            return uint16_t(m_next-- + 8);
        }
        // Full: the nearest colour.
        int best = 0;
        // Nearest means the smallest sum of squared differences in red, green and blue. The
        // comparison is strict, so on a tie the lowest slot wins.
        long bestD = LONG_MAX;
        for (int i = 0; i < 56; ++i) {
            const long dr = ((m_rgb[i] >> 16) & 255) - ((rgb >> 16) & 255);
            const long dg = ((m_rgb[i] >> 8) & 255) - ((rgb >> 8) & 255);
            const long db = (m_rgb[i] & 255) - (rgb & 255);
            const long d = dr * dr + dg * dg + db * db;
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return uint16_t(best + 8);
    }
    void write(Out &o) const
    {
        Out p;
        p.u16(56);
        for (int i = 0; i < 56; ++i) {
            p.u8(uint8_t(m_rgb[i] >> 16));
            p.u8(uint8_t(m_rgb[i] >> 8));
            p.u8(uint8_t(m_rgb[i]));
            p.u8(0);
        }
        record(o, 0x0092, p);
    }

private:
    int32_t m_rgb[56];
    int m_next = 55;
};

// Identity of a font record, with defaults already filled in and the colour already a palette
// index. An empty name and an explicit "Calibri" therefore share one record.
struct FontKey
{
    QString name;
    double size;
    bool bold, italic, underline;
    uint16_t color;
    bool operator<(const FontKey &o) const
    {
        // Orders by every field, since the map treats two keys as the same font when neither is
        // less. A field added to the struct but left out here would merge fonts that differ in it.
        return std::tie(name, size, bold, italic, underline, color) <
               std::tie(o.name, o.size, o.bold, o.italic, o.underline, o.color);
    }
};

// Builtin number formats we can name by id.
int builtinFormat(const QString &f)
{
    // Id 0 is the General format. The other matches are by exact text, and -1 tells formatOf() to
    // give the format an id of its own.
    if (f.isEmpty())
        return 0;
    static const std::map<QString, int> ids{{QStringLiteral("0"), 1},     {QStringLiteral("0.00"), 2},
                                            {QStringLiteral("#,##0"), 3}, {QStringLiteral("#,##0.00"), 4},
                                            {QStringLiteral("@"), 49},    {QStringLiteral("0%"), 9},
                                            {QStringLiteral("0.00%"), 10}};
    auto it = ids.find(f);
    return it == ids.end() ? -1 : it->second;
}

// Wraps one stream into a complete file: a 512-byte header, then the stream's W sectors, one
// directory sector, F FAT sectors and D DIFAT sectors. Sector n starts at byte 512 * (n + 1),
// because the header is not counted. The order of the appends at the end must match the sector
// numbers computed here.
QByteArray compoundFile(QByteArray stream)
{
    // Streams under 4096 bytes would go to the mini stream; padding keeps
    // the writer to regular sectors (readers stop at the last EOF record).
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Taken after the padding to 4096 but before the padding to whole sectors, so the directory
    // states 5000 for a 5000-byte stream although it fills 10 sectors, 5120 bytes.
    const uint32_t streamSize = uint32_t(stream.size());
    if (stream.size() % 512)
        stream.append(QByteArray(512 - stream.size() % 512, '\0'));
    const uint32_t W = uint32_t(stream.size() / 512);
    // FAT and DIFAT sector counts settle after a few rounds.
    uint32_t F = 1, D = 0;
    for (int i = 0; i < 8; ++i) {
        // The FAT has an entry for each sector, its own and the DIFAT's included, so its size
        // depends on itself. One FAT sector holds 128 entries: with W = 127 the first round counts
        // 129 sectors and gives F = 2, the next counts 130 and F stays 2.
        const uint32_t total = W + 1 + F + D;
        F = (total + 127) / 128;
        // The header lists the first 109 FAT sectors. Each DIFAT sector lists 127 more and uses
        // its last entry as the link to the next, so F = 236 needs one and F = 237 needs two.
        D = F > 109 ? (F - 109 + 126) / 127 : 0;
    }
    const uint32_t dirSect = W, fatStart = W + 1, difStart = W + 1 + F;
    std::vector<uint32_t> fat(size_t(F) * 128, FREESECT);
    // The stream lies in consecutive sectors, so each entry names the next and the last ends the
    // chain. Entries past the end of the file keep FREESECT.
    for (uint32_t i = 0; i < W; ++i)
        fat[i] = i + 1 < W ? i + 1 : ENDOFCHAIN;
    fat[dirSect] = ENDOFCHAIN;
    for (uint32_t i = 0; i < F; ++i)
        fat[fatStart + i] = FATSECT;
    for (uint32_t i = 0; i < D; ++i)
        fat[difStart + i] = DIFSECT;

    Out h;
    h.b.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.b.append(QByteArray(16, '\0'));
    h.u16(0x3E);
    h.u16(3);
    h.u16(0xFFFE);
    // Sector sizes are stored as powers of two: 9 for 512 bytes, and 6 on the next line for
    // 64-byte mini sectors.
    h.u16(9);
    h.u16(6);
    h.b.append(QByteArray(6, '\0'));
    h.u32(0); // directory sectors (version 3)
    h.u32(F);
    h.u32(dirSect);
    h.u32(0);
    // Size below which a stream belongs in the mini stream; it must agree with the padding at the
    // top. The next two fields say that there is no mini FAT.
    h.u32(4096);
    h.u32(ENDOFCHAIN);
    h.u32(0);
    h.u32(D ? difStart : ENDOFCHAIN);
    h.u32(D);
    for (uint32_t i = 0; i < 109; ++i)
        h.u32(i < F ? fatStart + i : FREESECT);

    Out dir;
    // Appends one directory entry of exactly 128 bytes, so four of them fill the directory sector.
    // The name field is 64 bytes with its terminator, which limits a name to 31 characters. The
    // stored name length is in bytes and counts the terminator: 18 for "Workbook".
    auto entry = [&dir](const QString &name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        const int at = dir.b.size();
        dir.utf16(name);
        if (!name.isEmpty())
            dir.u16(0);
        dir.b.append(QByteArray(at + 64 - dir.b.size(), '\0'));
        dir.u16(name.isEmpty() ? 0 : uint16_t((name.size() + 1) * 2));
        dir.u8(type);
        dir.u8(1); // black
        dir.u32(NOSTREAM);
        dir.u32(NOSTREAM);
        dir.u32(child);
        dir.b.append(QByteArray(16 + 4 + 16, '\0'));
        dir.u32(start);
        dir.u32(size);
        dir.u32(0);
    };
    // Child 1 is the position of the "Workbook" entry that follows, so the order of these calls
    // matters. The two empty entries fill up the sector.
    entry(QStringLiteral("Root Entry"), 5, 1, ENDOFCHAIN, 0);
    entry(QStringLiteral("Workbook"), 2, NOSTREAM, 0, streamSize);
    entry({}, 0, NOSTREAM, 0, 0);
    entry({}, 0, NOSTREAM, 0, 0);

    Out fatOut;
    for (uint32_t v : fat)
        fatOut.u32(v);
    Out difOut;
    for (uint32_t d = 0; d < D; ++d) {
        for (uint32_t i = 0; i < 127; ++i) {
            // Continues the numbering after the header's 109 entries: the first DIFAT sector
            // starts at FAT sector 109, the second at 236.
            const uint32_t k = 109 + d * 127 + i;
            difOut.u32(k < F ? fatStart + k : FREESECT);
        }
        difOut.u32(d + 1 < D ? difStart + d + 1 : ENDOFCHAIN);
    }
    QByteArray file = h.b;
    file.append(stream);
    file.append(dir.b);
    file.append(fatOut.b);
    file.append(difOut.b);
    return file;
}

} // namespace

// Builds the whole workbook stream in memory, then wraps it and writes it out. Fonts, formats and
// colours are collected while the styles are turned into XFs, before their records are written;
// the sheets follow the globals in the same stream.
bool Workbook::saveXls(const QString &path, QString *error)
{
    // Returns false so that each error path can be a single return statement. The text is dropped
    // when the caller passed no error pointer.
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Errore nella scrittura del file %1: %2").arg(path, why);
        return false;
    };
    // Checked before any output because cell positions are written as 16-bit numbers: row 65537
    // would wrap to index 0 and land on the first row.
    for (const auto &sp : m_sheets)
        if (sp->lastRow() > 65536 || sp->lastCol() > 256)
            return fail(
                QStringLiteral("il foglio %1 supera 65536 righe o 256 colonne del formato XLS").arg(sp->name()));
    if (m_sheets.empty())
        return fail(QStringLiteral("nessun foglio"));
    // Has to come before the cells are written, as formula cells go out as their stored number.
    computeFormulas();

    Palette pal;
    // Fonts: 0..3 default, 4 is never referenced in BIFF.
    std::map<FontKey, uint16_t> fontIds;
    std::vector<FontKey> fonts;
    // Returns the file's id for a style's font and adds the font on first use. The id is not
    // stored in the font record but follows from the record's position, so the vector's order must
    // be kept when writing.
    auto fontOf = [&](const Style &s) -> uint16_t {
        FontKey k{s.fontName.isEmpty() ? QStringLiteral("Calibri") : s.fontName,
                  s.fontSize > 0 ? s.fontSize : 11,
                  s.bold,
                  s.italic,
                  s.underline,
                  pal.index(s.fontColor)};
        auto it = fontIds.find(k);
        if (it != fontIds.end())
            return it->second;
        fonts.push_back(k);
        uint16_t id = uint16_t(fonts.size() - 1);
        // Readers skip id 4 when they count, so the fifth record is font 5, the sixth is font 6,
        // and so on.
        if (id >= 4)
            ++id;
        fontIds.emplace(k, id);
        return id;
    };
    std::map<QString, uint16_t> formatIds;
    auto formatOf = [&](const QString &f) -> uint16_t {
        const int b = builtinFormat(f);
        if (b >= 0)
            return uint16_t(b);
        auto it = formatIds.find(f);
        if (it != formatIds.end())
            return it->second;
        // Custom formats are numbered from 164, above the range of the built-in ones: the first is
        // 164, the second 165.
        const uint16_t id = uint16_t(164 + formatIds.size());
        formatIds.emplace(f, id);
        return id;
    };
    // This makes the default font id 0, which the style XFs refer to. The copies added below fill
    // positions 1 to 3, so the next new font is the fifth record and gets id 5.
    fontOf(Style()); // the default font first
    while (fonts.size() < 4)
        fonts.push_back(fonts.front());
    // Cell XFs: 15 style XFs come first, XF 15 is the default cell.
    std::vector<Out> xfs;
    // One XF per interned style, in the same order, which is what lets xf() turn a style index
    // into an XF index by adding 15.
    for (const Style &s : m_styles) {
        Out x;
        x.u16(fontOf(s));
        x.u16(formatOf(s.numFormat));
        x.u16(0x0001); // locked, cell XF, parent 0
        // The HAlign values are the file's own codes, so reordering that enum would change the
        // output. Bit 3 is wrap and the vertical code starts at bit 4: centred, wrapped and
        // vertically centred gives 2 | 8 | 16 = 0x1A.
        uint8_t al = uint8_t(s.hAlign) & 7;
        if (s.wrap)
            al |= 0x08;
        al |= uint8_t(s.vAlign == Style::Top ? 0 : s.vAlign == Style::VCenter ? 1 : 2) << 4;
        x.u8(al);
        x.u8(0);
        x.u8(0);
        x.u8(0xFC);
        const uint32_t line = s.border ? 1 : 0;
        // With a border but no colour of its own, 64 selects the automatic colour; without a
        // border the colour bits stay 0.
        const uint32_t bc = s.border ? (s.borderColor >= 0 ? pal.index(s.borderColor) : 64) : 0;
        // Four 4-bit line styles for left, right, top and bottom, then the left and right colours
        // in 7 bits each. The next word starts with the top and bottom colours and has the fill
        // pattern from bit 26, where 1 is solid.
        x.u32(line | line << 4 | line << 8 | line << 12 | bc << 16 | bc << 23);
        x.u32(bc | bc << 7 | uint32_t(s.fill >= 0 ? 1 : 0) << 26);
        // A solid fill shows its foreground colour, so the cell's colour goes in the low 7 bits.
        // 64 and 65 are the automatic foreground and background.
        x.u16(s.fill >= 0 ? uint16_t(pal.index(s.fill) | 64 << 7) : uint16_t(64 | 65 << 7));
        xfs.push_back(x);
    }

    Out g; // globals
    auto bof = [](Out &o, uint16_t dt) {
        Out b;
        b.u16(0x0600);
        b.u16(dt);
        b.u16(0x0DBB);
        b.u16(0x07CC);
        b.u32(0);
        b.u32(6);
        record(o, 0x0809, b);
    };
    bof(g, 0x0005);
    {
        Out c;
        c.u16(1200);
        record(g, 0x0042, c);
    }
    {
        Out w;
        w.u16(0);
        w.u16(0);
        w.u16(0x4000);
        w.u16(0x2000);
        w.u16(0x38);
        w.u16(0);
        w.u16(0);
        w.u16(1);
        w.u16(0x258);
        record(g, 0x003D, w);
    }
    {
        Out d;
        d.u16(0);
        record(g, 0x0022, d);
    }
    for (const FontKey &f : fonts) {
        Out o;
        // Font heights are in twentieths of a point: 11 points is 220.
        o.u16(uint16_t(std::lround(f.size * 20)));
        o.u16(uint16_t((f.italic ? 0x02 : 0) | (f.bold ? 0x01 : 0)));
        o.u16(f.color);
        o.u16(f.bold ? 700 : 400);
        o.u16(0);
        o.u8(f.underline ? 1 : 0);
        o.u8(0);
        o.u8(0);
        o.u8(0);
        xlString(o, f.name, true);
        record(g, 0x0031, o);
    }
    // The map yields formats in text order, not in id order. That does no harm, because each
    // record carries its id, unlike the font records.
    for (const auto &[text, id] : formatIds) {
        Out o;
        o.u16(id);
        xlString(o, text, false);
        record(g, 0x041E, o);
    }
    for (int i = 0; i < 15; ++i) {
        Out x;
        x.u16(0);
        x.u16(0);
        x.u16(0xFFF5);
        x.u8(0x20);
        x.u8(0);
        x.u8(0);
        x.u8(i == 0 ? 0 : 0xF4);
        x.u32(0);
        x.u32(0);
        x.u16(64 | 65 << 7);
        record(g, 0x00E0, x);
    }
    for (const Out &x : xfs)
        record(g, 0x00E0, x);
    {
        Out s;
        s.u16(0x8000);
        s.u8(0);
        s.u8(0xFF);
        record(g, 0x0293, s);
    }
    // Written after all fonts and XFs were built, because index() may change entries while they
    // are. A colour looked up later than this would not reach the file.
    pal.write(g);
    std::vector<int> sheetPos;
    for (const auto &sp : m_sheets) {
        Out o;
        // Position of the offset field in this sheet's record, just past the 4-byte record header.
        // The zero written there is replaced once the start of the sheet is known.
        sheetPos.push_back(g.b.size() + 4);
        o.u32(0);
        o.u8(0);
        o.u8(0);
        xlString(o, sp->name().left(31), true);
        record(g, 0x0085, o);
    }
    // Rows repeated at the top of each printed page: the built-in name
    // Print_Titles of the sheet, over a 3-D reference into the workbook.
    std::vector<size_t> titled;
    for (size_t si = 0; si < m_sheets.size(); ++si)
        if (m_sheets[si]->pageSetup().repeatFirstRow > 0)
            titled.push_back(si);
    if (!titled.empty()) {
        Out sb;
        sb.u16(uint16_t(m_sheets.size()));
        sb.u16(0x0401); // this workbook
        record(g, 0x01AE, sb);
        Out es;
        es.u16(uint16_t(titled.size()));
        for (size_t si : titled) {
            es.u16(0);
            es.u16(uint16_t(si));
            es.u16(uint16_t(si));
        }
        record(g, 0x0017, es);
        for (size_t k = 0; k < titled.size(); ++k) {
            const PageSetup &pg = m_sheets[titled[k]]->pageSetup();
            Out f; // tArea3d: whole rows, absolute
            f.u8(0x3B);
            // Index into the list of sheet references written just above, which has one entry per
            // titled sheet. It is the position k and not the sheet number, which appears further
            // down, counted from 1.
            f.u16(uint16_t(k));
            f.u16(uint16_t(pg.repeatFirstRow - 1));
            // A last row that is unset or before the first repeats just the first row: first 2 and
            // last 0 gives index 1 for both ends.
            f.u16(uint16_t(std::max(pg.repeatFirstRow, pg.repeatLastRow) - 1));
            f.u16(0);
            f.u16(0x00FF);
            Out n;
            n.u16(0x0020); // built-in
            n.u8(0);
            n.u8(1);
            n.u16(uint16_t(f.b.size()));
            n.u16(0);
            n.u16(uint16_t(titled[k] + 1));
            n.u8(0);
            n.u8(0);
            n.u8(0);
            n.u8(0);
            n.u8(0);    // compressed name
            n.u8(0x07); // Print_Titles
            n.b.append(f.b);
            record(g, 0x0018, n);
        }
    }
    {
        Out e;
        record(g, 0x000A, e);
    }

    auto xf = [](uint16_t style) { return uint16_t(style + 15); };
    for (size_t si = 0; si < m_sheets.size(); ++si) {
        const Sheet &sh = *m_sheets[si];
        // The sheet's substream starts here, so its offset from the start of the stream goes into
        // the field reserved in the globals. This must happen before the sheet's BOF is appended.
        g.put32(sheetPos[si], uint32_t(g.b.size()));
        bof(g, 0x0010);
        {
            Out d;
            d.u32(0);
            // The end bounds are exclusive, so the 1-based last row and column fit without
            // subtracting one.
            d.u32(uint32_t(sh.lastRow()));
            d.u16(0);
            d.u16(uint16_t(sh.lastCol()));
            d.u16(0);
            record(g, 0x0200, d);
        }
        if (sh.defaultRowHeight() > 0) {
            Out d;
            d.u16(1);
            d.u16(uint16_t(std::lround(sh.defaultRowHeight() * 20)));
            record(g, 0x0225, d);
        }
        const auto &cols = sh.columns();
        // The size check at the start looks at lastCol(), not at the length of this list, so the
        // 256-column limit is applied again here.
        for (size_t c = 0; c < cols.size() && c < 256; ++c) {
            const Sheet::ColumnInfo &ci = cols[c];
            if (ci.width <= 0 && !ci.hidden && ci.style == 0)
                continue;
            Out o;
            o.u16(uint16_t(c));
            o.u16(uint16_t(c));
            // Widths are in 1/256 of a character. A column listed just for its style or for being
            // hidden gets the standard 8.43, stored as 2158.
            o.u16(uint16_t(std::lround((ci.width > 0 ? ci.width : 8.43) * 256)));
            o.u16(xf(ci.style));
            o.u16(ci.hidden ? 1 : 0);
            o.u16(0);
            record(g, 0x007D, o);
        }
        const PageSetup &pg = sh.pageSetup();
        if (pg.zoom <= 0) {
            Out w;
            // The 0x0100 bit turns on fitting to pages; without it the fitWide and fitTall values
            // in the setup record would have no effect.
            w.u16(0x04C1 | 0x0100);
            record(g, 0x0081, w);
        }
        if (!pg.pageBreaks.empty()) {
            Out o;
            o.u16(uint16_t(pg.pageBreaks.size()));
            for (int b : pg.pageBreaks) {
                // The stored row is the 0-based first row below the break, so a page starting at
                // row 10 is stored as 9. The two numbers after it span all 256 columns.
                o.u16(uint16_t(b - 1));
                o.u16(0);
                o.u16(255);
            }
            record(g, 0x001B, o);
        }
        if (!pg.header.isEmpty()) {
            Out o;
            xlString(o, pg.header, false);
            record(g, 0x0014, o);
        }
        if (!pg.footer.isEmpty()) {
            Out o;
            xlString(o, pg.footer, false);
            record(g, 0x0015, o);
        }
        if (pg.centerHorizontally) {
            Out o;
            o.u16(1);
            record(g, 0x0083, o);
        }
        // The four margin records have consecutive ids in the order left, right, top, bottom, so
        // the order of this array decides which margin is which.
        const double margins[4] = {pg.marginLeft, pg.marginRight, pg.marginTop, pg.marginBottom};
        for (int i = 0; i < 4; ++i) {
            Out o;
            o.f64(margins[i]);
            record(g, uint16_t(0x0026 + i), o);
        }
        {
            Out o;
            o.u16(uint16_t(pg.paper));
            // With zoom 0 the scale is not used for printing, so a neutral 100 is stored; other
            // values are held to 10 to 400.
            o.u16(uint16_t(pg.zoom <= 0 ? 100 : std::clamp(pg.zoom, 10, 400)));
            o.u16(1);
            o.u16(uint16_t(pg.fitWide));
            o.u16(uint16_t(pg.fitTall));
            o.u16(pg.landscape ? 0 : 0x02);
            o.u16(600);
            o.u16(600);
            o.f64(pg.marginHeader);
            o.f64(pg.marginFooter);
            o.u16(1);
            record(g, 0x00A1, o);
        }
        const auto &rows = sh.rows();
        for (size_t r = 0; r < rows.size(); ++r) {
            const double h = sh.rowHeight(int(r) + 1);
            // Rows at the sheet's default height need no record of their own. Heights are in
            // twentieths of a point, so 15 points is stored as 300.
            if (h > 0 && h != sh.defaultRowHeight()) {
                Out o;
                o.u16(uint16_t(r));
                o.u16(0);
                o.u16(uint16_t(rows[r].size()));
                o.u16(uint16_t(std::lround(h * 20)));
                o.u16(0);
                o.u16(0);
                // The upper half holds XF 15, the default cell; the lower half includes the flag
                // that the height was set by hand.
                o.u32(0x0140 | 0x0F << 16);
                record(g, 0x0208, o);
            }
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const Cell &cl = rows[r][c];
                Out o;
                o.u16(uint16_t(r));
                o.u16(uint16_t(c));
                o.u16(xf(cl.style));
                switch (cl.type) {
                case Cell::Empty:
                    // An unstyled empty cell writes nothing: continue leaves the switch and moves
                    // on to the next column. A styled one becomes a blank record, so its fill and
                    // borders are kept.
                    if (cl.style == 0)
                        continue;
                    record(g, 0x0201, o);
                    break;
                case Cell::Number:
                case Cell::Date:
                case Cell::Formula:
                    o.f64(cl.number);
                    record(g, 0x0203, o);
                    break;
                case Cell::Bool:
                    o.u8(cl.number != 0 ? 1 : 0);
                    // Zero marks the value as a boolean; the same record type can also carry an
                    // error code.
                    o.u8(0);
                    record(g, 0x0205, o);
                    break;
                case Cell::Text:
                    // The cut keeps the record within the size limit: 4000 characters take 8000
                    // bytes, and with 9 bytes of position, style, count and flag the body is 8009.
                    xlString(o, cl.text.left(4000), false);
                    record(g, 0x0204, o);
                    break;
                }
            }
        }
        const auto &merges = sh.merges();
        // Split to stay within the record size limit: 1000 merges of 8 bytes plus the count make
        // 8002 bytes. 2500 merges give records of 1000, 1000 and 500.
        for (size_t i = 0; i < merges.size(); i += 1000) {
            Out o;
            const size_t n = std::min<size_t>(1000, merges.size() - i);
            o.u16(uint16_t(n));
            for (size_t k = i; k < i + n; ++k) {
                o.u16(uint16_t(merges[k].row1 - 1));
                o.u16(uint16_t(merges[k].row2 - 1));
                o.u16(uint16_t(merges[k].col1 - 1));
                o.u16(uint16_t(merges[k].col2 - 1));
            }
            record(g, 0x00E5, o);
        }
        {
            Out w;
            // The first sheet alone gets the extra bits that make it the selected and displayed
            // one when the file opens.
            w.u16(si == 0 ? 0x06B6 : 0x00B6);
            w.u16(0);
            w.u16(0);
            w.u32(64);
            w.u16(0);
            w.u16(0);
            w.u32(0);
            record(g, 0x023E, w);
        }
        {
            Out e;
            record(g, 0x000A, e);
        }
    }

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    const QByteArray bytes = compoundFile(g.b);
    // QSaveFile replaces the target at commit(), which runs only after a complete write. On
    // failure a file already at that path keeps its old content.
    if (f.write(bytes) != bytes.size() || !f.commit())
        return fail(f.errorString());
    return true;
}

} // namespace vorn::xlsx
