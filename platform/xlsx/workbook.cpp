/*
 * Keeps a workbook in memory: sheets hold rows of cells addressed from 1, and a cell holds its
 * value plus the id of a style in a table shared by the whole workbook. Setters go through
 * Sheet::at, which grows the grid, while style edits copy a style, change it and intern the
 * result, so equal styles share one id. Formula cells hold 0 until computeFormulas fills in
 * results, so call it before code that needs them, such as autoFitColumns. Workbook::save then
 * picks the writer by the file's suffix.
 */
#include "platform/xlsx/workbook.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace vorn::xlsx {

// Decides whether intern may reuse an existing id. A field added to Style must be compared here
// too, or cells differing only in that field end up sharing one style.
bool Style::operator==(const Style &o) const
{
    return fontName == o.fontName && fontSize == o.fontSize && bold == o.bold && italic == o.italic &&
           underline == o.underline && fontColor == o.fontColor && fill == o.fill && border == o.border &&
           borderColor == o.borderColor && hAlign == o.hAlign && vAlign == o.vAlign && wrap == o.wrap &&
           numFormat == o.numFormat;
}

namespace {
// Uses only fields that operator== compares, so equal styles get equal hashes. The reverse need
// not hold: intern still compares the styles themselves.
size_t styleHash(const Style &s)
{
    size_t h = qHash(s.fontName) ^ (qHash(s.numFormat) << 1);
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Hundredths of the size, so 10.5 gives 1050. Sizes that truncate to the same hundredth share
    // a hash and are told apart by operator==.
    mix(uint64_t(s.fontSize * 100));
    mix(uint64_t(s.bold) | uint64_t(s.italic) << 1 | uint64_t(s.underline) << 2 | uint64_t(s.border) << 3 |
        uint64_t(s.wrap) << 4 | uint64_t(s.hAlign) << 8 | uint64_t(s.vAlign) << 12);
    // Going through uint32_t keeps a negative colour to 32 bits instead of spreading its sign over
    // the upper half.
    mix(uint64_t(uint32_t(s.fontColor)));
    mix(uint64_t(uint32_t(s.fill)));
    mix(uint64_t(uint32_t(s.borderColor)));
    return h;
}
} // namespace

// Maps a style's hash to its position in m_styles. It is a multimap because different styles can
// collide. The ids are positions, so reordering m_styles would break both this index and the
// cells.
struct Workbook::StyleIndex
{
    std::unordered_multimap<size_t, uint16_t> byHash;
};

// ---- Sheet ----------------------------------------------------------------

Sheet::Sheet(Workbook *book, const QString &name) : m_book(book), m_name(name) {}

// Returns the cell, creating it if needed; a row or column below 1 becomes 1. Rows are only as
// long as their last touched cell, so their lengths differ. A later call that grows the grid can
// move the cells, so don't hold the reference across it.
Cell &Sheet::at(int row, int col)
{
    if (row < 1)
        row = 1;
    if (col < 1)
        col = 1;
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    std::vector<Cell> &r = m_rows[size_t(row - 1)];
    if (size_t(col) > r.size()) {
        const size_t old = r.size();
        r.resize(size_t(col));
        // New cells take their column's style.
        for (size_t c = old; c < r.size(); ++c)
            if (c < m_cols.size())
                r[c].style = m_cols[c].style;
    }
    // Raised on access, not on writing a value, so even an untouched cell fetched through here
    // widens the sheet's used range.
    m_lastCol = std::max(m_lastCol, col);
    return r[size_t(col - 1)];
}

// The reading counterpart of at: it never grows the grid, and gives null for a position outside
// the stored cells. Use it where a lookup must not widen the sheet.
const Cell *Sheet::cell(int row, int col) const
{
    if (row < 1 || col < 1 || size_t(row) > m_rows.size())
        return nullptr;
    const std::vector<Cell> &r = m_rows[size_t(row - 1)];
    return size_t(col) <= r.size() ? &r[size_t(col - 1)] : nullptr;
}

void Sheet::setNumber(int row, int col, double v)
{
    Cell &c = at(row, col);
    c.type = Cell::Number;
    c.number = v;
    c.text.clear();
    c.rich.reset();
}

// An empty text makes the cell Empty rather than a Text cell of no characters, so autoFitColumns
// skips it. Style and hyperlink stay.
void Sheet::setText(int row, int col, const QString &v)
{
    Cell &c = at(row, col);
    c.type = v.isEmpty() ? Cell::Empty : Cell::Text;
    c.text = v;
    c.rich.reset();
}

// Stores the day serial as the number. An invalid date empties the cell but keeps its style.
void Sheet::setDate(int row, int col, const QDate &d)
{
    if (!d.isValid()) {
        clear(row, col);
        return;
    }
    Cell &c = at(row, col);
    c.type = Cell::Date;
    c.number = dateSerial(d);
    c.text.clear();
    c.rich.reset();
    // The date format is added only where the cell has no number format or the text format "@". A
    // cell with, say, "0.00" keeps it, and so does one that already has a date format.
    if (c.style == 0 || !isDateFormat(m_book->style(c.style).numFormat)) {
        Style s = m_book->style(c.style);
        if (s.numFormat.isEmpty() || s.numFormat == QLatin1String("@")) {
            s.numFormat = QStringLiteral("dd/mm/yyyy");
            c.style = m_book->intern(s);
        }
    }
}

// The stored text has a leading "=" whether or not the caller gave one; computeFormulas relies on
// this when it drops the first character.
void Sheet::setFormula(int row, int col, const QString &formula)
{
    Cell &c = at(row, col);
    c.type = Cell::Formula;
    c.text = formula.startsWith(QLatin1Char('=')) ? formula : QLatin1Char('=') + formula;
    c.number = 0;
    c.rich.reset();
}

void Sheet::setRichText(int row, int col, std::vector<RichRun> runs)
{
    // Empty runs go and neighbours of one weight join: a text of one weight
    // is a plain cell of that weight (the library takes rich texts of two
    // runs or more only).
    std::vector<RichRun> kept;
    QString all;
    for (RichRun &r : runs) {
        if (r.text.isEmpty())
            continue;
        // Must come before the run is moved into kept below, which would leave its text
        // unspecified.
        all += r.text;
        if (!kept.empty() && kept.back().bold == r.bold)
            kept.back().text += r.text;
        else
            kept.push_back(std::move(r));
    }
    // For example bold "Tot", an empty run and bold "al" join into one run, so the cell becomes
    // the plain text "Total" with a bold style. With no run left, setText gets an empty string and
    // empties the cell.
    if (kept.size() < 2) {
        setText(row, col, all);
        if (!kept.empty()) {
            const bool bold = kept.front().bold;
            style(row, col, row, col, [bold](Style &s) { s.bold = bold; });
        }
        return;
    }
    Cell &c = at(row, col);
    c.type = Cell::Text;
    c.text = all;
    c.rich = std::make_shared<std::vector<RichRun>>(std::move(kept));
}

void Sheet::setHyperlink(int row, int col, const QString &url)
{
    at(row, col).hyperlink = url;
}

void Sheet::clear(int row, int col)
{
    // Clearing a cell that was never stored must not create it, as at would.
    if (cell(row, col) == nullptr)
        return;
    // Replacing the whole cell also drops its hyperlink and rich runs; only the style is carried
    // over.
    Cell &c = at(row, col);
    const uint16_t st = c.style;
    c = Cell();
    c.style = st;
}

// Chooses the setter from the variant's type: an invalid variant clears the cell, and a date with
// time keeps only its date. Types not listed go through their string form.
void Sheet::setValue(int row, int col, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        clear(row, col);
        break;
    case QMetaType::Bool: {
        Cell &c = at(row, col);
        c.type = Cell::Bool;
        c.number = v.toBool() ? 1 : 0;
        c.text.clear();
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::Short:
        setNumber(row, col, v.toDouble());
        break;
    case QMetaType::QDate:
        setDate(row, col, v.toDate());
        break;
    case QMetaType::QDateTime:
        setDate(row, col, v.toDateTime().date());
        break;
    default: {
        const QString s = v.toString();
        // A string such as "=A1+B1" becomes a formula, while a lone "=" stays text. Call setText
        // directly to store a text that starts with "=".
        if (s.startsWith(QLatin1Char('=')) && s.size() > 1)
            setFormula(row, col, s);
        else
            setText(row, col, s);
    }
    }
}

void Sheet::setRow(int row, int col, const std::vector<QVariant> &values)
{
    if (!values.empty())
        at(row, col + int(values.size()) - 1); // one allocation for the row
    for (size_t i = 0; i < values.size(); ++i)
        setValue(row, col + int(i), values[i]);
}

// Applies edit to each cell of the rectangle, creating missing cells. The corners are not swapped,
// so a reversed range does nothing.
void Sheet::style(int row1, int col1, int row2, int col2, const std::function<void(Style &)> &edit)
{
    // Cells sharing a style share the edited result too.
    std::unordered_map<uint16_t, uint16_t> done;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            Cell &cl = at(r, c);
            // edit runs once per distinct starting style, not once per cell, so it must depend
            // only on the style it is given. A block of 1000 cells with two styles calls it twice.
            auto it = done.find(cl.style);
            if (it == done.end()) {
                // Edited as a copy, because the interned style also belongs to other cells with
                // the same id.
                Style s = m_book->style(cl.style);
                edit(s);
                it = done.emplace(cl.style, m_book->intern(s)).first;
            }
            cl.style = it->second;
        }
}

// Grows the column table on demand. Unlike at, it does not clamp, so col must be 1 or more.
Sheet::ColumnInfo &Sheet::colInfo(int col)
{
    if (size_t(col) > m_cols.size())
        m_cols.resize(size_t(col));
    return m_cols[size_t(col - 1)];
}

// Changes the column's own style, which at hands to cells created later, and then the stored
// cells. Each of those is edited from its own style, so a bold cell stays bold when the edit only
// sets a fill.
void Sheet::columnStyle(int col1, int col2, const std::function<void(Style &)> &edit)
{
    for (int c = col1; c <= col2; ++c) {
        ColumnInfo &ci = colInfo(c);
        Style s = m_book->style(ci.style);
        edit(s);
        ci.style = m_book->intern(s);
        // Cells already written in the column take the change too.
        for (size_t r = 0; r < m_rows.size(); ++r)
            if (size_t(c) <= m_rows[r].size()) {
                Cell &cl = m_rows[r][size_t(c - 1)];
                Style cs = m_book->style(cl.style);
                edit(cs);
                cl.style = m_book->intern(cs);
            }
    }
}

// Puts the corners in order, since autoFitColumns tests row1 to row2 and col1 to col2 as ascending
// ranges. A single cell is not a merge and is ignored.
void Sheet::merge(int row1, int col1, int row2, int col2)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    if (row1 == row2 && col1 == col2)
        return;
    // Creates the bottom right cell so that the stored rows and the last column reach the end of
    // the merge.
    at(row2, col2);
    m_merges.push_back({row1, col1, row2, col2});
}

void Sheet::setColumnWidth(int col1, int col2, double width)
{
    for (int c = col1; c <= col2; ++c)
        colInfo(c).width = width;
}

void Sheet::setColumnHidden(int col, bool hidden)
{
    colInfo(col).hidden = hidden;
}

// Rows skipped on the way are filled with 0, which rowHeight reads as the sheet's default height.
void Sheet::setRowHeight(int row, double height)
{
    if (row < 1)
        return;
    if (size_t(row) > m_heights.size())
        m_heights.resize(size_t(row), 0);
    m_heights[size_t(row - 1)] = height;
}

// Gives 0 for a column with no stored entry.
double Sheet::columnWidth(int col) const
{
    return size_t(col) <= m_cols.size() && col > 0 ? m_cols[size_t(col - 1)].width : 0;
}
bool Sheet::columnHidden(int col) const
{
    return size_t(col) <= m_cols.size() && col > 0 && m_cols[size_t(col - 1)].hidden;
}
double Sheet::rowHeight(int row) const
{
    const double h = size_t(row) <= m_heights.size() && row > 0 ? m_heights[size_t(row - 1)] : 0;
    return h > 0 ? h : m_defaultRowHeight;
}

namespace {
// Advance widths (pixels at 96 dpi) of the first 256 code points of a font,
// measured once; other characters count as the widest digit.
struct FontWidths
{
    std::array<float, 256> w{};
    // The advance widths are in pixels, but lineHeight is in points, the unit of row heights.
    float other = 7, lineHeight = 15;
};

// The returned reference points into the cache, so use it before a call with another font inserts
// an entry. Italic is not in the key because it is not measured either.
const FontWidths &fontWidths(const Style &s)
{
    static QHash<QString, FontWidths> cache;
    const QString key = s.fontName + QLatin1Char('|') + QString::number(s.fontSize) + (s.bold ? u'b' : u'n');
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    FontWidths fw;
    const double size = s.fontSize > 0 ? s.fontSize : 11;
    // Font metrics need a running QGuiApplication; a console program takes the estimate below
    // instead.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont f(s.fontName.isEmpty() ? QStringLiteral("Calibri") : s.fontName);
        // Points to pixels at 96 dpi: 11 pt is 14.67 px, rounded to 15.
        f.setPixelSize(int(std::lround(size * 96.0 / 72.0)));
        f.setBold(s.bold);
        QFontMetricsF m(f);
        // Control characters are measured as a space.
        for (int i = 0; i < 256; ++i)
            fw.w[size_t(i)] = float(m.horizontalAdvance(QChar(i < 32 ? 32 : i)));
        fw.other = float(m.horizontalAdvance(QLatin1Char('0')));
        fw.lineHeight = float(m.height() * 72.0 / 96.0);
    } else {
        // No GUI (tools): an average width from the size.
        const float avg = float(size * 96.0 / 72.0 * 0.5);
        fw.w.fill(avg);
        fw.other = avg;
        fw.lineHeight = float(size * 1.3);
    }
    return *cache.insert(key, fw);
}

// Width of the longest line, as a line break restarts the count. The last line has no break after
// it, so the return compares it separately.
double textPixels(const FontWidths &fw, QStringView text)
{
    double best = 0, cur = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            best = std::max(best, cur);
            cur = 0;
            continue;
        }
        const char16_t u = ch.unicode();
        cur += u < 256 ? fw.w[u] : fw.other;
    }
    return std::max(best, cur);
}

// Gives a text about as wide as the displayed value, meant for measuring and not for display.
// Dates and booleans use a fixed sample.
QString shownText(const Cell &c, const Style &s)
{
    switch (c.type) {
    case Cell::Text:
        return c.text;
    case Cell::Number:
    case Cell::Formula: {
        // Two decimals when the format has ".00" or the value is not whole, otherwise none.
        const int dec = s.numFormat.contains(QLatin1String(".00")) ? 2 : (c.number == std::floor(c.number) ? 0 : 2);
        QString t = QString::number(c.number, 'f', dec);
        // The thousands separators are appended at the end, since only their width matters:
        // 1234567 has log10 of about 6.09, divided by 3 and truncated gives two commas.
        if (s.numFormat.contains(QLatin1String("#,##")) && std::fabs(c.number) >= 1000)
            t += QString(int(std::log10(std::fabs(c.number)) / 3), QLatin1Char(','));
        return t;
    }
    case Cell::Date:
        return QStringLiteral("00/00/0000");
    case Cell::Bool:
        return QStringLiteral("FALSE");
    default:
        return {};
    }
}
} // namespace

void Sheet::autoFitColumns(int col1, int col2)
{
    if (col2 < col1)
        return;
    std::vector<char> merged; // cells inside merges do not count
    std::vector<double> best(size_t(col2 - col1 + 1), 0);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const std::vector<Cell> &row = m_rows[r];
        // Rows differ in length, so the scan stops at the row's own end or at col2, whichever
        // comes first.
        const int last = std::min<int>(col2, int(row.size()));
        for (int c = col1; c <= last; ++c) {
            const Cell &cl = row[size_t(c - 1)];
            if (cl.type == Cell::Empty)
                continue;
            bool inMerge = false;
            for (const Merge &m : m_merges)
                if (int(r) + 1 >= m.row1 && int(r) + 1 <= m.row2 && c >= m.col1 && c <= m.col2) {
                    inMerge = true;
                    break;
                }
            if (inMerge)
                continue;
            const Style &s = m_book->style(cl.style);
            const double px = textPixels(fontWidths(s), shownText(cl, s));
            best[size_t(c - col1)] = std::max(best[size_t(c - col1)], px);
        }
    }
    for (int c = col1; c <= col2; ++c) {
        const double px = best[size_t(c - col1)];
        // Excel's unit is the width of a digit of the default font (7 px) plus padding.
        colInfo(c).width = px > 0 ? std::min(255.0, std::ceil((px + 7) / 7.0 * 100) / 100) : 8.43;
    }
}

// Takes the tallest cell of each stored row. Only explicit line breaks in texts add lines;
// wrapping by column width is not counted. Empty cells count as one line of their font, and a row
// with no cells keeps its height.
void Sheet::autoFitRows(int row1, int row2)
{
    for (int r = row1; r <= row2 && size_t(r) <= m_rows.size(); ++r) {
        double h = 0;
        for (const Cell &cl : m_rows[size_t(r - 1)]) {
            const Style &s = m_book->style(cl.style);
            const int lines = cl.type == Cell::Text ? int(cl.text.count(QLatin1Char('\n'))) + 1 : 1;
            h = std::max(h, double(fontWidths(s).lineHeight) * lines);
        }
        // Rounds up to a quarter point, so 15.1 becomes 15.25.
        if (h > 0)
            setRowHeight(r, std::ceil(h * 4) / 4);
    }
}

// Opens a gap before row and shifts whatever is placed by row number. If row lies past the stored
// cells or heights, there is nothing to move in that list, but merges, pictures and page breaks
// are still checked.
void Sheet::insertRows(int row, int count)
{
    if (count <= 0 || row < 1)
        return;
    if (size_t(row) <= m_rows.size())
        m_rows.insert(m_rows.begin() + (row - 1), size_t(count), std::vector<Cell>());
    if (size_t(row) <= m_heights.size())
        m_heights.insert(m_heights.begin() + (row - 1), size_t(count), 0.0);
    // Both ends are tested separately, so a merge across the insertion point grows: with rows 3 to
    // 6 and two rows inserted at 5, it becomes 3 to 8.
    for (Merge &m : m_merges) {
        if (m.row1 >= row)
            m.row1 += count;
        if (m.row2 >= row)
            m.row2 += count;
    }
    for (Picture &p : m_pictures)
        if (p.row >= row)
            p.row += count;
    for (int &b : m_page.pageBreaks)
        if (b >= row)
            b += count;
}

// ---- Workbook ---------------------------------------------------------------

Workbook::Workbook() : m_index(std::make_unique<StyleIndex>())
{
    // Makes the default style id 0, which setDate treats as unstyled. It must be interned before
    // other styles.
    intern(Style());
}
Workbook::~Workbook() = default;

// The returned reference survives later additions, because the list holds pointers and only those
// move. It ends when deleteSheet removes the sheet.
Sheet &Workbook::addSheet(const QString &name)
{
    m_sheets.push_back(std::make_unique<Sheet>(this, name));
    return *m_sheets.back();
}

// Places the copy right after its source. The copied style ids stay valid because both sheets use
// this workbook's style table. A bad index throws from at().
Sheet &Workbook::copySheet(int index, const QString &name)
{
    auto copy = std::make_unique<Sheet>(*m_sheets.at(size_t(index)));
    copy->setName(name);
    auto it = m_sheets.insert(m_sheets.begin() + index + 1, std::move(copy));
    return **it;
}

Sheet &Workbook::copySheetToEnd(int index, const QString &name)
{
    auto copy = std::make_unique<Sheet>(*m_sheets.at(size_t(index)));
    copy->setName(name);
    m_sheets.push_back(std::move(copy));
    return *m_sheets.back();
}

void Workbook::deleteSheet(int index)
{
    if (index >= 0 && index < sheetCount())
        m_sheets.erase(m_sheets.begin() + index);
}

Sheet *Workbook::sheet(const QString &name)
{
    for (auto &s : m_sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// Returns the id of an equal style, or appends the style and indexes it. The id is taken before
// push_back, so it is the new entry's position.
uint16_t Workbook::intern(const Style &s)
{
    const size_t h = styleHash(s);
    auto range = m_index->byHash.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
        if (m_styles[it->second] == s)
            return it->second;
    const uint16_t id = uint16_t(m_styles.size());
    m_styles.push_back(s);
    m_index->byHash.emplace(h, id);
    return id;
}

namespace {
// Reads one cell reference with optional "$" signs: "$AB$12" gives column 1 * 26 + 2 = 28 and row
// 12. The whole text must be used up, so "12" or "A1:B2" returns false, and callers can then try
// it as a number.
bool parseRef(QStringView t, int &row, int &col)
{
    int i = 0;
    col = 0;
    row = 0;
    if (i < t.size() && t[i] == u'$')
        ++i;
    while (i < t.size() && t[i].isLetter())
        col = col * 26 + (t[i++].toUpper().unicode() - 'A' + 1);
    if (i < t.size() && t[i] == u'$')
        ++i;
    const int digits = i;
    while (i < t.size() && t[i].isDigit())
        row = row * 10 + (t[i++].unicode() - '0');
    return i == t.size() && col > 0 && row > 0 && i > digits;
}
} // namespace

// Evaluates three forms: SUM over one range, a product, and a sum of terms, which also covers a
// single reference. References are read from the same sheet. Text, missing cells and terms that
// are not numbers count as 0.
void Workbook::computeFormulas()
{
    for (auto &sp : m_sheets) {
        Sheet &sh = *sp;
        auto val = [&sh](int r, int c) {
            const Cell *x = sh.cell(r, c);
            return x && (x->type == Cell::Number || x->type == Cell::Formula || x->type == Cell::Date) ? x->number
                                                                                                       : 0.0;
        };
        // Two passes so formulas over formulas settle (=F20+F35 over SUMs).
        for (int pass = 0; pass < 2; ++pass)
            for (size_t r = 0; r < sh.rows().size(); ++r)
                for (size_t c = 0; c < sh.rows()[r].size(); ++c) {
                    const Cell *cp = sh.cell(int(r) + 1, int(c) + 1);
                    if (cp->type != Cell::Formula)
                        continue;
                    const QString f = cp->text.mid(1).trimmed().toUpper().remove(QLatin1Char(' '));
                    double result = 0;
                    int r1, c1, r2, c2;
                    if (f.startsWith(QLatin1String("SUM(")) && f.endsWith(QLatin1Char(')'))) {
                        // Cuts off "SUM(" and the closing bracket: "SUM(F2:F5)" has 10 characters,
                        // and 5 of them from position 4 are "F2:F5".
                        const QStringList parts = f.mid(4, f.size() - 5).split(QLatin1Char(':'));
                        if (parts.size() == 2 && parseRef(parts[0], r1, c1) && parseRef(parts[1], r2, c2)) {
                            for (int rr = std::min(r1, r2); rr <= std::max(r1, r2); ++rr)
                                for (int cc = std::min(c1, c2); cc <= std::max(c1, c2); ++cc)
                                    result += val(rr, cc);
                        }
                    } else if (f.contains(QLatin1Char('*'))) {
                        const QStringList parts = f.split(QLatin1Char('*'));
                        // A product must start from 1, not from the 0 used for sums.
                        result = 1;
                        for (const QString &p : parts)
                            result *= parseRef(p, r1, c1) ? val(r1, c1) : p.toDouble();
                    } else {
                        for (const QString &p : f.split(QLatin1Char('+')))
                            result += parseRef(p, r1, c1) ? val(r1, c1) : p.toDouble();
                    }
                    sh.at(int(r) + 1, int(c) + 1).number = result;
                }
    }
}

// Only the suffix "xls", in either case, selects the old format; other names, including those
// without a suffix, are written as xlsx.
bool Workbook::save(const QString &path, QString *error)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return saveXls(path, error);
    return saveXlsx(path, error);
}

// ---- helpers ------------------------------------------------------------------

int32_t rgb(int r, int g, int b)
{
    return (r & 255) << 16 | (g & 255) << 8 | (b & 255);
}

// Indexes run from 1 to 56; others give -1, which cannot be mistaken for a colour since those are
// never negative.
int32_t paletteColor(int i)
{
    static const int32_t pal[56] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                                    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
                                    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
                                    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
                                    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
                                    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
                                    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    return i >= 1 && i <= 56 ? pal[i - 1] : -1;
}

// Turns Italian format codes into the standard ones: "#.##0,00" becomes "#,##0.00" and
// "gg/mm/aaaa" becomes "dd/mm/yyyy". Going character by character swaps point and comma in one
// pass, where two replacements in a row would undo each other. Quoted text and escaped characters
// pass through unchanged.
QString italianFormat(const QString &format)
{
    QString out;
    out.reserve(format.size());
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            out += ch;
        } else if (quoted) {
            out += ch;
        } else if (ch == QLatin1Char('\\') && i + 1 < format.size()) {
            out += ch;
            out += format[++i];
        } else if (ch == QLatin1Char('.')) {
            out += QLatin1Char(',');
        } else if (ch == QLatin1Char(',')) {
            out += QLatin1Char('.');
        } else if (ch == QLatin1Char('G') || ch == QLatin1Char('g')) {
            out += QLatin1Char('d');
        } else if (ch == QLatin1Char('A') || ch == QLatin1Char('a')) {
            out += QLatin1Char('y');
        } else if (ch == QLatin1Char('M')) {
            out += QLatin1Char('m');
        } else {
            out += ch;
        }
    }
    return out;
}

// Days since 30 December 1899, which matches Excel's serials from 1 March 1900 (61) onwards.
double dateSerial(const QDate &d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}
// Reverse of dateSerial. The fraction is the time of day and is dropped, so 45292.75 gives 1
// January 2024.
QDate serialDate(double serial)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
}

// Looks for d, y or h as format codes. An m alone does not decide, since it can mean month or
// minute. Quoted text, escaped characters and bracketed parts are skipped, so the d in "[Red]0.00"
// does not make it a date.
bool isDateFormat(const QString &format)
{
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i].toLower();
        if (format[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (format[i] == QLatin1Char('\\'))
            ++i;
        else if (!quoted && (ch == QLatin1Char('d') || ch == QLatin1Char('y') || ch == QLatin1Char('h')))
            return true;
        else if (!quoted && format[i] == QLatin1Char('['))
            while (i < format.size() && format[i] != QLatin1Char(']'))
                ++i;
    }
    return false;
}

} // namespace vorn::xlsx
