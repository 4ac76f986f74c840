/*
 * Edits an existing .xlsx workbook through its XML, leaving whatever it does not touch as the
 * template has it. open() parses the workbook and its worksheets into libxml2 trees held by Impl;
 * the editing methods find or create row and cell elements there and mark the sheet dirty. Sheets
 * are addressed by the index that sheet() returns, rows and columns count from 1. insertRows()
 * also moves the formulas, names and ranges that point below the insertion, and autoFitRows()
 * estimates heights from text, fonts and column widths. saveAs() copies the opened file again and
 * replaces only the changed parts, so that file must still be in place when saving.
 */
#include "platform/xlsx/template_book.h"

#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/zip_package.h"

#include <QFile>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cmath>
#include <map>
#include <vector>

namespace vorn::xlsx {

namespace {

// Compares the local name only, so elements match whatever namespace prefix the file uses. Null
// and the text nodes between elements give false, which lets sibling loops test every node.
bool is(const xmlNode *n, const char *name)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0;
}

// The first direct child of that name, not a deeper descendant. A null parent gives null, so
// lookups can be chained, as in child(child(root, "cols"), "col"), without testing each step.
xmlNode *child(xmlNode *parent, const char *name)
{
    for (xmlNode *n = parent ? parent->children : nullptr; n; n = n->next)
        if (is(n, name))
            return n;
    return nullptr;
}

// A missing attribute and an empty one both give an empty string; where the difference matters the
// callers ask xmlHasProp first.
QString attr(const xmlNode *n, const char *name)
{
    xmlChar *v = xmlGetProp(n, BAD_CAST name);
    if (!v)
        return {};
    QString s = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return s;
}

// The value goes in as plain text: libxml2 escapes attribute values itself when the tree is
// written, so they must not be encoded beforehand as setText does.
void setAttr(xmlNode *n, const char *name, const QString &value)
{
    xmlSetProp(n, BAD_CAST name, BAD_CAST value.toUtf8().constData());
}

// Joins the text of the node and all its descendants, with entities resolved. A null node gives an
// empty string, so a cell without a value element needs no check.
QString text(xmlNode *n)
{
    xmlChar *v = xmlNodeGetContent(n);
    QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return s;
}

void setText(xmlNode *n, const QString &value)
{
    // xmlNodeSetContent reads entity references in what it is given, so a bare "&" has to be
    // escaped first: "A&B" goes in as "A&amp;B" and is read back as "A&B".
    xmlChar *enc = xmlEncodeSpecialChars(n->doc, BAD_CAST value.toUtf8().constData());
    xmlNodeSetContent(n, enc);
    xmlFree(enc);
}

// Splits "AB12" into column 28 and row 12; false when it is not a cell.
bool splitRef(const QString &ref, int &row, int &col)
{
    // Both outputs are written even when the result is false, so callers must not use them without
    // checking it. "$" is accepted before the letters and before the digits.
    row = col = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] == QLatin1Char('$'))
        ++i;
    const qsizetype letters = i;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z'))
        ++i;
    col = columnNumber(QStringView(ref).mid(letters, i - letters));
    if (i < ref.size() && ref[i] == QLatin1Char('$'))
        ++i;
    bool ok = false;
    // The whole rest must be a number, so "AB12x" or a column alone, such as "A", is refused.
    row = ref.mid(i).toInt(&ok);
    return ok && col > 0 && row > 0 && row <= kMaxSheetRows;
}

// Moves one reference down by count when its row is at or below the insertion. With at 5 and count
// 2, "B7" becomes "B9" and "$B$7" becomes "$B$9", while "B4" comes back unchanged, as does text
// that is no cell reference.
QString shiftRef(const QString &ref, int at, int count)
{
    int row, col;
    if (!splitRef(ref, row, col) || row < at)
        return ref;
    // Only the trailing digits are replaced, which keeps the letters and any "$" signs as written.
    qsizetype digits = ref.size();
    while (digits > 0 && ref[digits - 1].isDigit())
        --digits;
    return ref.left(digits) + QString::number(row + count);
}

// "A5:C9 E7" style lists of ranges.
QString shiftRanges(const QString &ranges, int at, int count)
{
    QStringList out;
    for (const QString &range : ranges.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each end moves on its own, so a range that spans the insertion grows: "A5:C9" with at 7
        // and count 2 becomes "A5:C11". A single cell is a list of one end.
        QStringList ends = range.split(QLatin1Char(':'));
        for (QString &e : ends)
            e = shiftRef(e, at, count);
        out << ends.join(QLatin1Char(':'));
    }
    return out.join(QLatin1Char(' '));
}

// Turns the sheet prefix captured from a formula into the plain name, so it can be compared with
// the name in the workbook: "'L''anno'!" gives "L'anno". The text must end with "!".
QString unquoteSheet(QString q)
{
    q.chop(1); // the "!"
    if (q.startsWith(QLatin1Char('\'')) && q.endsWith(QLatin1Char('\'')))
        q = q.mid(1, q.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return q;
}

// Moves the references of a formula that point at rows >= at of sheet
// target. Unqualified references belong to the sheet the formula is in
// (local); text in double quotes is left alone.
QString shiftFormula(const QString &formula, const QString &target, bool local, int at, int count)
{
    // Group 1 is the optional sheet prefix, group 2 the cell. The lookbehind keeps a match from
    // starting inside a longer name, the lookahead from taking a function such as LOG10( for a
    // cell.
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_.$])((?:'(?:[^']|'')+'|[A-Za-z_][A-Za-z0-9_.]*)!)"
                                                      "?(\\$?[A-Z]{1,3}\\$?[0-9]+)(?![A-Za-z0-9_(])"));
    QString out;
    out.reserve(formula.size() + 8);
    // Cutting at each quote puts the text outside strings at even positions and the strings at odd
    // ones. A doubled quote inside a string adds an empty even piece, so the alternation holds.
    const QStringList pieces = formula.split(QLatin1Char('"'));
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        if (p > 0)
            out += QLatin1Char('"');
        const QString &piece = pieces[p];
        if (p % 2 == 1) { // inside a string literal
            out += piece;
            continue;
        }
        qsizetype last = 0;
        bool rangeHit = false; // previous end of a range pointed at target
        qsizetype prevEnd = -1;
        for (auto it = re.globalMatch(piece); it.hasNext();) {
            const auto m = it.next();
            out += piece.mid(last, m.capturedStart() - last);
            bool hit;
            if (m.capturedLength(1) > 0)
                hit = unquoteSheet(m.captured(1)).compare(target, Qt::CaseInsensitive) == 0;
            else if (prevEnd >= 0 && m.capturedStart() == prevEnd + 1 && piece[prevEnd] == QLatin1Char(':'))
                hit = rangeHit;
            else
                hit = local;
            out += m.captured(1) + (hit ? shiftRef(m.captured(2), at, count) : m.captured(2));
            rangeHit = hit;
            prevEnd = m.capturedEnd();
            last = m.capturedEnd();
        }
        out += piece.mid(last);
    }
    return out;
}

// One worksheet of the open book. Copies share the same doc pointer, and Impl::close() is what
// frees it once the entry is in the list.
struct SheetPart
{
    QString name;
    QString part; // "xl/worksheets/sheet1.xml"
    // The live tree that all edits go to; dirty tells saveAs() to write it back.
    xmlDoc *doc = nullptr;
    bool dirty = false;
};

// Removes xl/calcChain.xml with its content-type override and its
// relationship from the workbook.
bool dropCalcChain(const QString &templatePath, std::map<QString, QByteArray> &parts, QStringList &remove,
                   QString *error)
{
    const QString chain = QStringLiteral("xl/calcChain.xml");
    const QString types = QStringLiteral("[Content_Types].xml");
    const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
    std::map<QString, QByteArray> read;
    if (!detail::readParts(templatePath, read, error, [](const QString &name) {
            return name == QLatin1String("xl/calcChain.xml") || name == QLatin1String("[Content_Types].xml") ||
                   name == QLatin1String("xl/_rels/workbook.xml.rels");
        }))
        return false;
    if (!read.count(chain))
        return true;
    remove << chain;
    // The override and the relationship must go along with the part, or the package would still
    // name a file it no longer holds.
    static const QRegularExpression override_(
        QStringLiteral("<Override\\b[^>]*PartName=\"/xl/calcChain\\.xml\"[^>]*/>\\s*"));
    static const QRegularExpression relation(QStringLiteral("<Relationship\\b[^>]*/calcChain\"[^>]*/>\\s*"));
    if (read.count(types))
        parts[types] = QString::fromUtf8(read[types]).remove(override_).toUtf8();
    if (read.count(rels))
        parts[rels] = QString::fromUtf8(read[rels]).remove(relation).toUtf8();
    return true;
}

// <calcPr fullCalcOnLoad="1"/>, placed where the schema's sequence wants it.
void requestFullCalc(xmlDoc *workbook)
{
    xmlNode *root = xmlDocGetRootElement(workbook);
    xmlNode *calc = child(root, "calcPr");
    if (!calc) {
        calc = xmlNewNode(root->ns, BAD_CAST "calcPr");
        xmlNode *after = nullptr;
        // The names are in schema order and later ones win, so the new element lands after the
        // last of them that is present.
        for (const char *name : {"sheets", "functionGroups", "externalReferences", "definedNames"})
            if (xmlNode *n = child(root, name))
                after = n;
        if (after)
            xmlAddNextSibling(after, calc);
        else
            xmlAddChild(root, calc);
    }
    setAttr(calc, "fullCalcOnLoad", QStringLiteral("1"));
}

} // namespace

// Owns the parsed trees and holds the lookups shared by the editing methods. A sheet number is an
// index into sheets, which can differ from the tab position because open() leaves out entries
// without a worksheet part.
struct TemplateBook::Impl
{
    QString path;
    std::vector<SheetPart> sheets;
    xmlDoc *workbook = nullptr;
    bool workbookDirty = false;
    QByteArray styles, sharedStrings; // as read, for the row fit

    ~Impl() { close(); }
    // Frees every tree and returns to the state before open(); node pointers taken earlier are
    // dead afterwards. xmlFreeDoc accepts null, so it can run on a book that was never opened or
    // only half loaded.
    void close()
    {
        for (SheetPart &s : sheets)
            xmlFreeDoc(s.doc);
        sheets.clear();
        xmlFreeDoc(workbook);
        workbook = nullptr;
        workbookDirty = false;
    }

    // The place where sheet numbers are checked: null for an index out of range, including the -1
    // that sheet() gives for an unknown name.
    xmlNode *sheetData(int sheet)
    {
        if (sheet < 0 || sheet >= int(sheets.size()))
            return nullptr;
        return child(xmlDocGetRootElement(sheets[size_t(sheet)].doc), "sheetData");
    }

    // The row element, created in order when create is set.
    xmlNode *rowNode(int sheet, int row, bool create)
    {
        xmlNode *data = sheetData(sheet);
        if (!data || row < 1)
            return nullptr;
        // Relies on the rows standing in ascending order, as the format demands, and keeps them
        // so: with rows 3 and 7 present, row 5 is put before 7. Passing the number also ends the
        // search early.
        for (xmlNode *n = data->children; n; n = n->next) {
            if (!is(n, "row"))
                continue;
            const int r = attr(n, "r").toInt();
            if (r == row)
                return n;
            if (r > row) {
                if (!create)
                    return nullptr;
                xmlNode *nr = xmlNewNode(n->ns, BAD_CAST "row");
                setAttr(nr, "r", QString::number(row));
                return xmlAddPrevSibling(n, nr);
            }
        }
        if (!create)
            return nullptr;
        xmlNode *nr = xmlNewChild(data, data->ns, BAD_CAST "row", nullptr);
        setAttr(nr, "r", QString::number(row));
        return nr;
    }

    // Finds or creates a cell the way rowNode does a row, by ascending column. With create set the
    // row is made too when absent. It does not mark the sheet dirty; that is left to the callers
    // that change something.
    xmlNode *cellNode(int sheet, int row, int col, bool create)
    {
        if (col < 1 || col > 16384)
            return nullptr;
        xmlNode *r = rowNode(sheet, row, create);
        if (!r)
            return nullptr;
        for (xmlNode *n = r->children; n; n = n->next) {
            if (!is(n, "c"))
                continue;
            int cr, cc;
            if (!splitRef(attr(n, "r"), cr, cc))
                continue;
            if (cc == col)
                return n;
            if (cc > col) {
                if (!create)
                    return nullptr;
                xmlNode *c = xmlNewNode(n->ns, BAD_CAST "c");
                setAttr(c, "r", cellRef(row, col));
                return xmlAddPrevSibling(n, c);
            }
        }
        if (!create)
            return nullptr;
        xmlNode *c = xmlNewChild(r, r->ns, BAD_CAST "c", nullptr);
        setAttr(c, "r", cellRef(row, col));
        // A row without an explicit style on the cell shows its own.
        const QString rs = attr(r, "s");
        if (!rs.isEmpty() && attr(r, "customFormat") == QLatin1String("1"))
            setAttr(c, "s", rs);
        return c;
    }

    // Empties the cell but keeps its style; returns it ready for a value.
    xmlNode *resetCell(int sheet, int row, int col)
    {
        // Creates the cell when absent, so null means only a bad sheet, row or column.
        xmlNode *c = cellNode(sheet, row, col, true);
        if (!c)
            return nullptr;
        xmlNode *n = c->children;
        while (n) {
            // The next pointer is taken before the node is freed, since the freed node can no
            // longer be asked for it.
            xmlNode *next = n->next;
            xmlUnlinkNode(n);
            xmlFreeNode(n);
            n = next;
        }
        // The type says how the value is to be read, so an old one must not outlive its value.
        // Without it the cell is numeric, which is what setNumber relies on.
        xmlUnsetProp(c, BAD_CAST "t");
        sheets[size_t(sheet)].dirty = true;
        return c;
    }
};

TemplateBook::TemplateBook() : d(std::make_unique<Impl>()) {}
TemplateBook::~TemplateBook() = default;

// Column letters have no zero digit, hence the c - 1 at each step. Column 28: 27 % 26 = 1 gives B,
// then 27 / 26 = 1 gives A, so row 12 makes "AB12".
QString TemplateBook::cellRef(int row, int col)
{
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

bool TemplateBook::open(const QString &path, QString *error)
{
    // Drops the book opened before, so one object can be used for several files in turn; edits not
    // yet saved are lost.
    d->close();
    d->path = path;
    std::map<QString, QByteArray> parts;
    if (!detail::readParts(path, parts, error, [](const QString &name) {
            return name.startsWith(QLatin1String("xl/")) && name.endsWith(QLatin1String(".xml")) &&
                   !name.startsWith(QLatin1String("xl/media/"));
        }))
        return false;
    // Used for failures once the parts are read: it closes the book, so a failed open leaves no
    // half-loaded sheets behind.
    auto bad = [&] {
        if (error)
            *error = QStringLiteral("Il file %1 non è una cartella di lavoro Excel valida.").arg(path);
        d->close();
        return false;
    };
    std::map<QString, QByteArray> rels;
    // The relationships end in ".rels" and so escape the filter above; they are needed to get from
    // a sheet's id to its part.
    if (!detail::readParts(path, rels, error,
                           [](const QString &name) { return name == QLatin1String("xl/_rels/workbook.xml.rels"); }))
        return false;
    const auto wb = parts.find(QStringLiteral("xl/workbook.xml"));
    if (wb == parts.end() || rels.empty())
        return bad();
    // Keeps the parser from fetching anything over the network that a document may refer to.
    const int opts = XML_PARSE_NONET;
    d->workbook = xmlReadMemory(wb->second.constData(), int(wb->second.size()), "workbook.xml", nullptr, opts);
    if (!d->workbook)
        return bad();
    xmlNode *sheetsNode = child(xmlDocGetRootElement(d->workbook), "sheets");
    for (xmlNode *n = sheetsNode ? sheetsNode->children : nullptr; n; n = n->next) {
        if (!is(n, "sheet"))
            continue;
        // The relationship id is looked up by namespace, since the prefix in front of "id" is the
        // file's own choice.
        xmlChar *id = xmlGetNsProp(n, BAD_CAST "id",
                                   BAD_CAST "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
        const QString rid = id ? QString::fromUtf8(reinterpret_cast<const char *>(id)) : QString();
        xmlFree(id);
        const QString target = detail::relationTarget(rels.begin()->second, rid, QStringLiteral("xl/"));
        const auto p = parts.find(target);
        if (p == parts.end())
            continue; // chart sheets and the like are left alone
        SheetPart s;
        s.name = attr(n, "name");
        s.part = target;
        s.doc = xmlReadMemory(p->second.constData(), int(p->second.size()), "sheet.xml", nullptr, opts);
        if (!s.doc || !child(xmlDocGetRootElement(s.doc), "sheetData")) {
            // This tree is not in the list yet, so close() would not reach it and it has to be
            // freed here.
            xmlFreeDoc(s.doc);
            return bad();
        }
        d->sheets.push_back(s);
    }
    if (d->sheets.empty())
        return bad();
    // A book without these parts gets empty arrays, which the row fit takes as no styles and no
    // shared texts.
    d->styles = parts[QStringLiteral("xl/styles.xml")];
    d->sharedStrings = parts[QStringLiteral("xl/sharedStrings.xml")];
    return true;
}

// Ignores case, as Excel does for sheet names. The result stays valid until the next open().
int TemplateBook::sheet(const QString &name) const
{
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TemplateBook::setNumber(int sheet, int row, int col, double value)
{
    xmlNode *c = d->resetCell(sheet, row, col);
    if (!c)
        return false;
    // 17 significant digits bring back exactly the same double, and QByteArray::number writes a
    // decimal point whatever the locale.
    xmlNewChild(c, c->ns, BAD_CAST "v", BAD_CAST QByteArray::number(value, 'g', 17).constData());
    return true;
}

bool TemplateBook::setText(int sheet, int row, int col, const QString &value)
{
    xmlNode *c = d->resetCell(sheet, row, col);
    if (!c)
        return false;
    // The text is stored in the cell itself, so the shared string table never has to grow and the
    // indexes of the other cells stay right.
    setAttr(c, "t", QStringLiteral("inlineStr"));
    xmlNode *is = xmlNewChild(c, c->ns, BAD_CAST "is", nullptr);
    xmlNode *t = xmlNewChild(is, c->ns, BAD_CAST "t", nullptr);
    // Qualified because the member of the same name hides the helper.
    vorn::xlsx::setText(t, value);
    // Without xml:space="preserve" a reader may drop blanks at the ends of the text.
    if (value != value.trimmed() || value.contains(QLatin1Char('\n')))
        xmlNodeSetSpacePreserve(t, 1);
    return true;
}

bool TemplateBook::setFormula(int sheet, int row, int col, const QString &formula, std::optional<double> value)
{
    xmlNode *c = d->resetCell(sheet, row, col);
    if (!c)
        return false;
    xmlNode *f = xmlNewChild(c, c->ns, BAD_CAST "f", nullptr);
    // The file format stores formulas without the leading "=", so it is accepted and removed.
    vorn::xlsx::setText(f, formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula);
    // The given result is what programs that do not calculate will show; without it the cell has
    // no value until it is computed.
    if (value)
        xmlNewChild(c, c->ns, BAD_CAST "v", BAD_CAST QByteArray::number(*value, 'g', 17).constData());
    // Ask the spreadsheet program to compute on opening.
    if (xmlNode *root = xmlDocGetRootElement(d->workbook)) {
        xmlNode *calc = child(root, "calcPr");
        if (!calc)
            calc = xmlNewChild(root, root->ns, BAD_CAST "calcPr", nullptr);
        setAttr(calc, "fullCalcOnLoad", QStringLiteral("1"));
        d->workbookDirty = true;
    }
    return true;
}

// A cell that does not exist is already clear, so it is not created just to be emptied. An
// existing one keeps its style.
bool TemplateBook::clearCell(int sheet, int row, int col)
{
    if (!d->cellNode(sheet, row, col, false))
        return true;
    return d->resetCell(sheet, row, col) != nullptr;
}

// Points, above 0 and up to 409, about the tallest row Excel allows. A later autoFitRows()
// replaces the height, so fixed heights are to be set after it.
bool TemplateBook::setRowHeight(int sheet, int row, double points)
{
    xmlNode *r = d->rowNode(sheet, row, true);
    if (!r || points <= 0 || points > 409)
        return false;
    setAttr(r, "ht", QString::number(points, 'g', 6));
    setAttr(r, "customHeight", QStringLiteral("1"));
    d->sheets[size_t(sheet)].dirty = true;
    return true;
}

namespace {

// Font size and wrapping of each cell style, from styles.xml.
struct FitStyles
{
    // Cells refer to styles and styles to fonts by position, so each element gets an entry even
    // when its size is missing, in which case 11 stands in.
    std::vector<double> fontSizes; // by font index
    struct Xf
    {
        int font = 0;
        bool wrap = false;
    };
    std::vector<Xf> xfs;

    explicit FitStyles(const QByteArray &xml)
    {
        xmlDoc *doc = xml.isEmpty()
                          ? nullptr
                          : xmlReadMemory(xml.constData(), int(xml.size()), "styles.xml", nullptr, XML_PARSE_NONET);
        xmlNode *root = doc ? xmlDocGetRootElement(doc) : nullptr;
        for (xmlNode *f = child(child(root, "fonts"), "font"); f; f = f->next)
            if (is(f, "font")) {
                const double sz = attr(child(f, "sz"), "val").toDouble();
                fontSizes.push_back(sz > 0 ? sz : 11);
            }
        for (xmlNode *x = child(child(root, "cellXfs"), "xf"); x; x = x->next)
            if (is(x, "xf")) {
                const QString wrap = attr(child(x, "alignment"), "wrapText");
                xfs.push_back({attr(x, "fontId").toInt(), wrap == QLatin1String("1") || wrap == QLatin1String("true")});
            }
        xmlFreeDoc(doc);
    }
    // Font 0 is the workbook's default font, the one in which column widths are counted.
    double baseSize() const { return fontSizes.empty() ? 11 : fontSizes[0]; }
    // An empty style attribute reads as 0, the default style. An index beyond the list gives font
    // 0 without wrapping.
    Xf xf(const QString &s) const
    {
        const int i = s.toInt();
        return i >= 0 && size_t(i) < xfs.size() ? xfs[size_t(i)] : Xf{};
    }
    double size(const Xf &x) const
    {
        return x.font >= 0 && size_t(x.font) < fontSizes.size() ? fontSizes[size_t(x.font)] : baseSize();
    }
};

// The table's texts by index, with the runs of a formatted text joined. Entries without text are
// kept as empty strings, as cells refer to them by position.
std::vector<QString> sharedTexts(const QByteArray &xml)
{
    std::vector<QString> out;
    xmlDoc *doc =
        xml.isEmpty() ? nullptr : xmlReadMemory(xml.constData(), int(xml.size()), "sst.xml", nullptr, XML_PARSE_NONET);
    for (xmlNode *si = doc ? xmlDocGetRootElement(doc)->children : nullptr; si; si = si->next)
        if (is(si, "si")) {
            QString t;
            for (xmlNode *n = si->children; n; n = n->next)
                if (is(n, "t"))
                    t += text(n);
                else if (is(n, "r"))
                    t += text(child(n, "t"));
            out.push_back(t);
        }
    xmlFreeDoc(doc);
    return out;
}

// Lines a text takes in perLine characters, broken at blanks, a word longer
// than a line broken inside.
int wrappedLines(const QString &value, int perLine)
{
    int lines = 0;
    for (const QString &para : value.split(QLatin1Char('\n'))) {
        int n = 1, cur = 0;
        for (const QString &word : para.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int len = int(word.size());
            const int need = cur == 0 ? len : cur + 1 + len;
            if (need <= perLine) {
                cur = need;
                continue;
            }
            if (cur > 0)
                ++n;
            // Extra lines for a word that is too long: 25 characters at 10 a line add 24 / 10 = 2
            // and leave 5 on the last. Using len - 1 makes a word of 20 fill two lines rather than
            // open a third.
            n += (len - 1) / perLine;
            cur = len - (len - 1) / perLine * perLine;
        }
        lines += n;
    }
    return lines;
}

// Up to a whole pixel (0.75 points).
double wholePixels(double points)
{
    // 14.3 points are 19.07 pixels and become 20, which is 15 points. The small subtraction keeps
    // rounding noise from pushing a whole number of pixels up to the next.
    return std::ceil(points / 0.75 - 1e-9) * 0.75;
}

} // namespace

// Looks for cell elements, not values: a cell that only carries a style makes the sheet not empty,
// while rows without cells do not. No value is returned for a bad sheet index.
std::optional<bool> TemplateBook::empty(int sheet) const
{
    xmlNode *data = d->sheetData(sheet);
    if (!data)
        return std::nullopt;
    for (xmlNode *r = data->children; r; r = r->next)
        if (is(r, "row"))
            for (xmlNode *c = r->children; c; c = c->next)
                if (is(c, "c"))
                    return false;
    return true;
}

bool TemplateBook::autoFitRows(int sheet)
{
    xmlNode *data = d->sheetData(sheet);
    if (!data)
        return false;
    xmlNode *root = xmlDocGetRootElement(d->sheets[size_t(sheet)].doc);
    const FitStyles styles(d->styles);
    std::vector<QString> shared;
    bool sharedRead = false;

    xmlNode *format = child(root, "sheetFormatPr");
    const double base = styles.baseSize();
    double rowHeight = attr(format, "defaultRowHeight").toDouble();
    // Without a stated default the height scales with the base font, 15 points for size 11.
    if (rowHeight <= 0)
        rowHeight = wholePixels(base * 15 / 11);
    double colWidth = attr(format, "defaultColWidth").toDouble();
    if (colWidth <= 0) {
        const QString b = attr(format, "baseColWidth");
        // Widths are in characters of the base font; 0.71 is added for the cell's margins, so the
        // usual 8 gives 8.71.
        colWidth = (b.isEmpty() ? 8 : b.toDouble()) + 0.71;
    }
    std::map<int, double> widths; // column -> width, where set
    for (xmlNode *c = child(child(root, "cols"), "col"); c; c = c->next)
        if (is(c, "col") && xmlHasProp(c, BAD_CAST "width"))
            for (int k = std::max(1, attr(c, "min").toInt()), e = std::min(16384, attr(c, "max").toInt()); k <= e; ++k)
                widths[k] = attr(c, "width").toDouble();
    const auto width = [&](int col) {
        const auto it = widths.find(col);
        return it != widths.end() ? it->second : colWidth;
    };
    struct Span
    {
        int row1, col1, row2, col2;
    };
    std::vector<Span> merges;
    for (xmlNode *m = child(child(root, "mergeCells"), "mergeCell"); m; m = m->next) {
        if (!is(m, "mergeCell"))
            continue;
        const QStringList ends = attr(m, "ref").split(QLatin1Char(':'));
        Span s{};
        if (ends.size() == 2 && splitRef(ends[0], s.row1, s.col1) && splitRef(ends[1], s.row2, s.col2))
            merges.push_back(s);
    }
    // The height of one line grows with the font: with rows of 15 and base size 11, size 14 needs
    // 19.09 points, rounded up to 19.5.
    const auto lineHeight = [&](double size) { return wholePixels(rowHeight * size / base); };

    for (xmlNode *r = data->children; r; r = r->next) {
        if (!is(r, "row") || attr(r, "hidden") == QLatin1String("1"))
            continue;
        double h = 0;
        bool any = false;
        for (xmlNode *c = r->children; c; c = c->next) {
            int cr, cc;
            if (!is(c, "c") || !splitRef(attr(c, "r"), cr, cc))
                continue;
            double w = width(cc);
            bool skip = false;
            for (const Span &m : merges)
                if (cr >= m.row1 && cr <= m.row2 && cc >= m.col1 && cc <= m.col2) {
                    // A merge over several rows cannot say how tall any one of them must be, and
                    // cells right of the first show nothing. Only the first cell of a one-row
                    // merge counts, with the width of all its columns.
                    skip = m.row1 != m.row2 || cc != m.col1;
                    for (int k = m.col1 + 1; k <= m.col2; ++k)
                        w += width(k);
                    break;
                }
            if (skip)
                continue;
            any = true;
            const FitStyles::Xf xf = styles.xf(attr(c, "s"));
            const double size = styles.size(xf);
            int lines = 1;
            if (xf.wrap) {
                const QString t = attr(c, "t");
                QString value;
                if (t == QLatin1String("inlineStr"))
                    value = text(child(c, "is"));
                else if (t == QLatin1String("str"))
                    value = text(child(c, "v"));
                else if (t == QLatin1String("s")) {
                    // The shared table is parsed at the first cell that needs it and then kept for
                    // the rest of the sheet.
                    if (!sharedRead) {
                        shared = sharedTexts(d->sharedStrings);
                        sharedRead = true;
                    }
                    const int i = text(child(c, "v")).toInt();
                    if (i >= 0 && size_t(i) < shared.size())
                        value = shared[size_t(i)];
                }
                // Larger letters leave room for fewer: width 20 with base 11 and size 22 gives 10
                // a line. Numbers leave value empty and so count as one line.
                lines = wrappedLines(value, std::max(1, int(w * base / size)));
            }
            h = std::max(h, lines * lineHeight(size));
        }
        // No cell counted, so the row takes one line in its own style, if it has one, or in the
        // default style.
        if (!any)
            h = lineHeight(
                styles.size(styles.xf(attr(r, "customFormat") == QLatin1String("1") ? attr(r, "s") : QString())));
        setAttr(r, "ht", QString::number(std::min(h, 409.0), 'g', 6));
        // Removes the mark of a height set by hand, so the spreadsheet program remains free to fit
        // the row again.
        xmlUnsetProp(r, BAD_CAST "customHeight");
    }
    d->sheets[size_t(sheet)].dirty = true;
    return true;
}

// Opens count blank rows before row at; what was in row at ends up in at + count. Existing content
// is moved first and the new rows are added last, so their cells are never shifted themselves.
bool TemplateBook::insertRows(int sheet, int at, int count)
{
    xmlNode *data = d->sheetData(sheet);
    if (!data || at < 1 || count < 1 || at + count > 1048576)
        return false;
    const QString target = d->sheets[size_t(sheet)].name;

    // Cells and rows of this sheet.
    xmlNode *above = nullptr;
    xmlNode *firstMoved = nullptr;
    for (xmlNode *r = data->children; r; r = r->next) {
        if (!is(r, "row"))
            continue;
        // Only a row element numbered exactly at - 1 lends its style; if the file has none there,
        // the new rows stay plain.
        const int rn = attr(r, "r").toInt();
        if (rn == at - 1)
            above = r;
        if (rn < at)
            continue;
        if (!firstMoved)
            firstMoved = r;
        setAttr(r, "r", QString::number(rn + count));
        for (xmlNode *c = r->children; c; c = c->next)
            if (is(c, "c"))
                setAttr(c, "r", shiftRef(attr(c, "r"), at, count));
    }

    // Formulas (this sheet's and the others' that name it), defined names.
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        // References without a sheet name mean this sheet only in its own formulas; in the other
        // sheets only those naming it move.
        const bool local = int(i) == sheet;
        xmlNode *sd = child(xmlDocGetRootElement(d->sheets[i].doc), "sheetData");
        for (xmlNode *r = sd ? sd->children : nullptr; r; r = r->next)
            for (xmlNode *c = is(r, "row") ? r->children : nullptr; c; c = c->next) {
                xmlNode *f = is(c, "c") ? child(c, "f") : nullptr;
                if (!f)
                    continue;
                const QString old = text(f);
                const QString now = shiftFormula(old, target, local, at, count);
                if (now != old) {
                    vorn::xlsx::setText(f, now);
                    d->sheets[i].dirty = true;
                }
                // The area an array or shared formula covers lies in its own sheet, so it has to
                // follow the cells.
                if (local && xmlHasProp(f, BAD_CAST "ref"))
                    setAttr(f, "ref", shiftRanges(attr(f, "ref"), at, count));
            }
    }
    if (xmlNode *names = child(xmlDocGetRootElement(d->workbook), "definedNames"))
        for (xmlNode *n = names->children; n; n = n->next)
            if (is(n, "definedName")) {
                const QString old = text(n);
                // Defined names belong to no sheet, so only references that spell out this sheet's
                // name are moved.
                const QString now = shiftFormula(old, target, false, at, count);
                if (now != old) {
                    vorn::xlsx::setText(n, now);
                    d->workbookDirty = true;
                }
            }

    // Ranges kept beside the cells.
    xmlNode *root = xmlDocGetRootElement(d->sheets[size_t(sheet)].doc);
    if (xmlNode *dim = child(root, "dimension")) {
        // Only the end grows; a start below at moves too.
        setAttr(dim, "ref", shiftRanges(attr(dim, "ref"), at, count));
    }
    // Ranges crossing the insertion grow as they do in formulas: a merge "A4:A6" with at 5 and
    // count 2 becomes "A4:A8".
    for (xmlNode *n = root->children; n; n = n->next) {
        const char *list = is(n, "mergeCells") ? "mergeCell" : is(n, "hyperlinks") ? "hyperlink" : nullptr;
        if (list) {
            for (xmlNode *m = n->children; m; m = m->next)
                if (is(m, list))
                    setAttr(m, "ref", shiftRanges(attr(m, "ref"), at, count));
        } else if (is(n, "conditionalFormatting")) {
            setAttr(n, "sqref", shiftRanges(attr(n, "sqref"), at, count));
        } else if (is(n, "dataValidations")) {
            for (xmlNode *m = n->children; m; m = m->next)
                if (is(m, "dataValidation"))
                    setAttr(m, "sqref", shiftRanges(attr(m, "sqref"), at, count));
        } else if (is(n, "rowBreaks")) {
            for (xmlNode *m = n->children; m; m = m->next)
                if (is(m, "brk")) {
                    // A page break holds a bare row number rather than a reference, so it is
                    // compared and moved directly.
                    const int id = attr(m, "id").toInt();
                    if (id >= at)
                        setAttr(m, "id", QString::number(id + count));
                }
        }
    }

    // The new rows, styled like the row above.
    for (int k = 0; k < count; ++k) {
        xmlNode *nr = xmlNewNode(data->ns, BAD_CAST "row");
        setAttr(nr, "r", QString::number(at + k));
        if (above) {
            // Height and row style are carried over with their flags, as a row style counts only
            // with customFormat and a fixed height only with customHeight.
            for (const char *a : {"s", "customFormat", "ht", "customHeight"})
                if (xmlHasProp(above, BAD_CAST a))
                    setAttr(nr, a, attr(above, a));
            // Only styles are copied, not values or formulas, and cells without a style need no
            // counterpart.
            for (xmlNode *c = above->children; c; c = c->next) {
                if (!is(c, "c") || !xmlHasProp(c, BAD_CAST "s"))
                    continue;
                int cr, cc;
                if (!splitRef(attr(c, "r"), cr, cc))
                    continue;
                xmlNode *nc = xmlNewChild(nr, data->ns, BAD_CAST "c", nullptr);
                setAttr(nc, "r", cellRef(at + k, cc));
                setAttr(nc, "s", attr(c, "s"));
            }
        }
        // Inserting each before the first moved row keeps them ascending: at, at + 1 and so on.
        // With nothing at or below the insertion they go to the end.
        if (firstMoved)
            xmlAddPrevSibling(firstMoved, nr);
        else
            xmlAddChild(data, nr);
    }
    d->sheets[size_t(sheet)].dirty = true;
    return true;
}

bool TemplateBook::saveAs(const QString &path, QString *error)
{
    if (!d->workbook) {
        if (error)
            *error = QStringLiteral("Nessuna cartella di lavoro aperta.");
        return false;
    }
    // QFile::copy does not overwrite, so an existing file has to be removed first.
    if (QFile::exists(path) && !QFile::remove(path)) {
        if (error)
            *error = QStringLiteral("Impossibile sostituire il file %1: è aperto da un altro programma?").arg(path);
        return false;
    }
    if (!QFile::copy(d->path, path)) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il file %1.").arg(path);
        return false;
    }
    // The copy takes over the template's permissions; a read-only template would otherwise give a
    // file whose parts cannot be replaced.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    auto dump = [](xmlDoc *doc) {
        xmlChar *buf = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(doc, &buf, &size, "UTF-8");
        QByteArray out(reinterpret_cast<const char *>(buf), size);
        xmlFree(buf);
        return out;
    };
    std::map<QString, QByteArray> parts;
    bool changed = false;
    // The dirty marks are not cleared here: each save starts from the template again, so a second
    // one has to write the same changes once more.
    for (const SheetPart &s : d->sheets)
        if (s.dirty) {
            parts[s.part] = dump(s.doc);
            changed = true;
        }
    // Cells moved or changed: the template's calculation chain and cached
    // results are stale (Excel calls such a file damaged). Drop the chain
    // and let the reader recompute everything on load.
    QStringList remove;
    if (changed) {
        if (!dropCalcChain(d->path, parts, remove, error)) {
            QFile::remove(path);
            return false;
        }
        // Has to come before the workbook is written out below, or the request would be missing
        // from the saved file.
        requestFullCalc(d->workbook);
        d->workbookDirty = true;
    }
    if (d->workbookDirty)
        parts[QStringLiteral("xl/workbook.xml")] = dump(d->workbook);
    if (!detail::replaceParts(path, parts, error, remove)) {
        // Removes the unfinished copy, so a failed save leaves no file that looks like a result.
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace vorn::xlsx
