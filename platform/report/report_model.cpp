/*
 * Turns report templates into XML and back, and serves the model with comparison, printable size,
 * band lookup and a walk over the elements. writeTemplate and writeElement call each other so that
 * subreports nest, and readTemplate and readElement in Reader mirror them. Many values equal to
 * their default are left out on writing and filled in on reading, so the two sides must change
 * together. The first error stops the reader, and fromXml then hands back an empty template.
 * loadTemplate and saveTemplate add the file handling and put the file name into the error text.
 */
#include "platform/report/report_model.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vorn::report {

namespace {

// In this and the tables below, the entry at index i is the name of enum value i, for writing as
// well as reading. "detail" at index 3 stands for the band kind with value 3. A new enum value
// needs its name at the same position, or writing reads the wrong entry or runs past the table.
const char *const kBandNames[] = {"title",       "pageHeader", "groupHeader", "detail",
                                  "groupFooter", "summary",    "pageFooter"};
const char *const kElementNames[] = {"label", "field", "memo",    "calc",  "sysvar",   "image",
                                     "shape", "line",  "barcode", "chart", "subreport"};
const char *const kAlignNames[] = {"left", "center", "right"};
const char *const kCalcNames[] = {"sum", "count", "avg", "min", "max"};

// Finds the name without regard to case and turns its index into the enum value. On failure out
// keeps what it had, so the caller's default survives. N comes from the table, so a longer table
// needs no change here.
template <typename E, size_t N> bool enumFrom(const QString &s, const char *const (&names)[N], E &out)
{
    for (size_t i = 0; i < N; ++i)
        if (s.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            out = E(i);
            return true;
        }
    return false;
}

// Three decimals at most, without trailing zeros: 12.5 becomes "12.500" and then "12.5". Font
// sizes and pen widths pass through here too, so anything finer than a thousandth is lost.
QString mm(double v)
{
    QString s = QString::number(v, 'f', 3);
    // The decimal point ends this loop and so protects the zeros before it: "210.000" is cut to
    // "210." and then to "210", not to "21".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Declared ahead because an element with a subreport writes a whole template, which in turn writes
// elements.
void writeTemplate(QXmlStreamWriter &w, const ReportTemplate &t, bool root);

// A new Element field has to be added in three places: here, in Reader::readElement and in
// Element::operator==. Otherwise it is lost on saving, or a change to it goes unnoticed by a
// comparison.
void writeElement(QXmlStreamWriter &w, const Element &e)
{
    const Element d; // defaults are not written
    w.writeStartElement(QLatin1String(kElementNames[int(e.kind)]));
    // Compares with the default, not with the empty string. An empty value whose default is not
    // empty is written as an empty attribute, and Reader::s gives it back as empty instead of the
    // default.
    auto str = [&](const char *n, const QString &v, const QString &def) {
        if (v != def)
            w.writeAttribute(QLatin1String(n), v);
    };
    // Both digits are needed because some flags default to true: a hidden element gets
    // visible="0", a visible one gets no attribute.
    auto flag = [&](const char *n, bool v, bool def) {
        if (v != def)
            w.writeAttribute(QLatin1String(n), v ? QStringLiteral("1") : QStringLiteral("0"));
    };
    str("name", e.name, {});
    if (e.tag)
        w.writeAttribute(QStringLiteral("tag"), QString::number(e.tag));
    w.writeAttribute(QStringLiteral("x"), mm(e.x));
    w.writeAttribute(QStringLiteral("y"), mm(e.y));
    w.writeAttribute(QStringLiteral("w"), mm(e.w));
    w.writeAttribute(QStringLiteral("h"), mm(e.h));
    str("font", e.font.family, d.font.family);
    if (e.font.size != d.font.size)
        w.writeAttribute(QStringLiteral("size"), mm(e.font.size));
    flag("bold", e.font.bold, false);
    flag("italic", e.font.italic, false);
    str("colour", e.colour, d.colour);
    str("background", e.background, {});
    str("clickColours", e.clickColours, {});
    if (e.align != Align::Left)
        w.writeAttribute(QStringLiteral("align"), QLatin1String(kAlignNames[int(e.align)]));
    flag("wordWrap", e.wordWrap, false);
    flag("stretch", e.stretch, false);
    flag("visible", e.visible, true);
    str("pipeline", e.pipeline, {});
    str("field", e.field, {});
    str("expression", e.expression, {});
    str("format", e.format, {});
    flag("blankWhenZero", e.blankWhenZero, false);
    str("firstOfGroup", e.firstOfGroup, {});
    // The function of a calc element is written even when it is the default one, so the file
    // states it outright.
    if (e.kind == ElementKind::Calc) {
        w.writeAttribute(QStringLiteral("calc"), QLatin1String(kCalcNames[int(e.calc)]));
        str("reset", e.reset, d.reset);
    }
    if (e.kind == ElementKind::Shape)
        str("shape", e.shape, d.shape);
    if (e.penWidth != d.penWidth)
        w.writeAttribute(QStringLiteral("penWidth"), mm(e.penWidth));
    if (e.kind == ElementKind::Chart) {
        str("chartType", e.chartType, d.chartType);
        str("chartTitle", e.chartTitle, {});
        flag("legend", e.legend, true);
    }
    str("visibleRule", e.visibleRule, {});
    str("textRule", e.textRule, {});
    str("colourRule", e.colourRule, {});
    str("boldRule", e.boldRule, {});
    str("italicRule", e.italicRule, {});
    str("sizeRule", e.sizeRule, {});
    str("filter", e.filter, {});
    flag("expanded", e.expanded, true);
    flag("section", e.section, false);
    flag("sectionNewPage", e.sectionNewPage, true);
    // The first child closes the start tag, and the stream writer takes no more attributes for the
    // element after that. New attributes belong above this line.
    if (!e.text.isEmpty())
        w.writeTextElement(QStringLiteral("text"), e.text);
    for (const ChartSeries &s : e.series) {
        w.writeStartElement(QStringLiteral("series"));
        w.writeAttribute(QStringLiteral("title"), s.title);
        w.writeAttribute(QStringLiteral("colour"), s.colour);
        for (size_t i = 0; i < s.values.size(); ++i) {
            w.writeStartElement(QStringLiteral("point"));
            // value() gives an empty string when there are fewer labels than values, so a short
            // label list does not break the loop.
            w.writeAttribute(QStringLiteral("label"), s.labels.value(int(i)));
            // Chart values are data, not lengths, so they keep 15 significant digits; mm would
            // turn 0.00012 into "0".
            w.writeAttribute(QStringLiteral("value"), QString::number(s.values[i], 'g', 15));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    if (e.sub)
        writeTemplate(w, *e.sub, false);
    w.writeEndElement();
}

// root tells the report itself from a template nested in an element. It decides the tag name, the
// version attribute and whether a page is written.
void writeTemplate(QXmlStreamWriter &w, const ReportTemplate &t, bool root)
{
    w.writeStartElement(root ? QStringLiteral("report") : QStringLiteral("subreport-template"));
    if (root)
        w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!t.title.isEmpty())
        w.writeAttribute(QStringLiteral("title"), t.title);
    if (t.tag)
        w.writeAttribute(QStringLiteral("tag"), QString::number(t.tag));
    if (!t.pipeline.isEmpty())
        w.writeAttribute(QStringLiteral("pipeline"), t.pipeline);
    // A nested template has no page of its own, and readTemplate rejects a page element found
    // inside one.
    if (root) {
        w.writeStartElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("width"), mm(t.pageWidth));
        w.writeAttribute(QStringLiteral("height"), mm(t.pageHeight));
        w.writeAttribute(QStringLiteral("orientation"),
                         t.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w.writeAttribute(QStringLiteral("left"), mm(t.marginLeft));
        w.writeAttribute(QStringLiteral("top"), mm(t.marginTop));
        w.writeAttribute(QStringLiteral("right"), mm(t.marginRight));
        w.writeAttribute(QStringLiteral("bottom"), mm(t.marginBottom));
        // One column and a column width of 0 are what the reader assumes when these attributes are
        // missing.
        if (t.columns != 1)
            w.writeAttribute(QStringLiteral("columns"), QString::number(t.columns));
        if (t.columnWidth != 0)
            w.writeAttribute(QStringLiteral("columnWidth"), mm(t.columnWidth));
        w.writeEndElement();
    }
    for (const PipelineDecl &p : t.pipelines) {
        w.writeStartElement(QStringLiteral("pipeline"));
        w.writeAttribute(QStringLiteral("name"), p.name);
        if (p.tag)
            w.writeAttribute(QStringLiteral("tag"), QString::number(p.tag));
        // The reader splits this text at the commas again, so a field name must not contain one:
        // "a,b" would come back as two fields.
        if (!p.fields.isEmpty())
            w.writeAttribute(QStringLiteral("fields"), p.fields.join(QLatin1Char(',')));
        w.writeEndElement();
    }
    for (const Group &g : t.groups) {
        w.writeStartElement(QStringLiteral("group"));
        w.writeAttribute(QStringLiteral("name"), g.name);
        w.writeAttribute(QStringLiteral("breakOn"), g.breakOn);
        if (g.tag)
            w.writeAttribute(QStringLiteral("tag"), QString::number(g.tag));
        if (g.newPage)
            w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("1"));
        if (g.resetPageNo)
            w.writeAttribute(QStringLiteral("resetPageNo"), QStringLiteral("1"));
        if (g.keepTogether)
            w.writeAttribute(QStringLiteral("keepTogether"), QStringLiteral("1"));
        w.writeEndElement();
    }
    for (const Assignment &a : t.beforePrint) {
        w.writeStartElement(QStringLiteral("assign"));
        w.writeAttribute(QStringLiteral("target"), a.target);
        w.writeAttribute(QStringLiteral("expression"), a.expression);
        w.writeEndElement();
    }
    for (const Band &b : t.bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), QLatin1String(kBandNames[int(b.kind)]));
        if (!b.group.isEmpty())
            w.writeAttribute(QStringLiteral("group"), b.group);
        w.writeAttribute(QStringLiteral("height"), mm(b.height));
        if (b.stretch)
            w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        if (!b.visibleRule.isEmpty())
            w.writeAttribute(QStringLiteral("visibleRule"), b.visibleRule);
        // Zero and negative values are both left out and come back as 0.
        if (b.maxRows > 0)
            w.writeAttribute(QStringLiteral("maxRows"), QString::number(b.maxRows));
        for (const Element &e : b.elements)
            writeElement(w, e);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Walks the XML once, from front to back. Each read method starts on the start tag of its element
// and, when all goes well, leaves the reader on the matching end tag, which is what the
// readNextStartElement loops rely on.
class Reader
{
public:
    explicit Reader(const QByteArray &xml) : r(xml) {}
    QXmlStreamReader r;
    QString error;

    void fail(const QString &what)
    {
        // Only the first message is kept, with the line where it arose, as in "riga 12: gruppo
        // senza nome". Later ones are often just a result of it.
        if (error.isEmpty())
            error = QStringLiteral("riga %1: %2").arg(r.lineNumber()).arg(what);
        // Puts the stream itself in error, so readNextStartElement returns false from here on and
        // the nested loops unwind without checks of their own.
        r.raiseError(what);
    }
    // Reads from the current start tag, so an element's attributes must be fetched before the
    // reader moves on to its children. The default applies to a missing attribute, not to an empty
    // one.
    QString s(const char *n, const QString &def = {}) const
    {
        auto a = r.attributes();
        return a.hasAttribute(QLatin1String(n)) ? a.value(QLatin1String(n)).toString() : def;
    }
    // Here an empty attribute does count as missing. The text needs a decimal point whatever the
    // system's language: "12.5" is read, while "12,5" fails the whole load.
    double d(const char *n, double def)
    {
        const QString v = s(n);
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("valore numerico non valido in %1: \"%2\"").arg(QLatin1String(n), v));
        return ok ? x : def;
    }
    // Goes through d, so a fraction is accepted and cut off: "2.7" gives 2. A double holds every
    // 32-bit integer exactly, so tags lose nothing.
    int i(const char *n, int def) { return int(d(n, def)); }
    bool b(const char *n, bool def)
    {
        const QString v = s(n);
        // Only "1" and "true" in any case mean true; other text, such as "yes", gives false
        // without an error.
        return v.isEmpty() ? def
                           : (v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }

    // Appends to the lists in t and does not clear them, so t has to be fresh. The template's own
    // attributes are taken before the loop, which moves the reader off the start tag.
    void readTemplate(ReportTemplate &t, bool root)
    {
        t.title = s("title");
        t.tag = i("tag", 0);
        t.pipeline = s("pipeline");
        while (r.readNextStartElement()) {
            const auto n = r.name();
            // With root false a page falls through to the last branch and is an error. The numbers
            // below fill in attributes missing from a page element; without a page element t keeps
            // its own initial values.
            if (n == QLatin1String("page") && root) {
                t.pageWidth = d("width", 210);
                t.pageHeight = d("height", 297);
                t.landscape = s("orientation") == QLatin1String("landscape");
                t.marginLeft = d("left", 10);
                t.marginTop = d("top", 10);
                t.marginRight = d("right", 10);
                t.marginBottom = d("bottom", 10);
                // Zero or negative counts are raised to 1.
                t.columns = std::max(1, i("columns", 1));
                t.columnWidth = d("columnWidth", 0);
                // Moves to the end tag of the page; without it the loop would take that end tag
                // for the end of the template.
                r.skipCurrentElement();
            } else if (n == QLatin1String("pipeline")) {
                PipelineDecl p;
                p.name = s("name");
                p.tag = i("tag", 0);
                const QString f = s("fields");
                // Splitting an empty string would give a list with one empty name instead of an
                // empty list.
                if (!f.isEmpty())
                    p.fields = f.split(QLatin1Char(','));
                t.pipelines.push_back(p);
                r.skipCurrentElement();
            } else if (n == QLatin1String("group")) {
                Group g;
                g.name = s("name");
                g.breakOn = s("breakOn");
                g.tag = i("tag", 0);
                g.newPage = b("newPage", false);
                g.resetPageNo = b("resetPageNo", false);
                g.keepTogether = b("keepTogether", false);
                // Bands refer to their group by name, so a group without one could not be told
                // apart.
                if (g.name.isEmpty())
                    fail(QStringLiteral("gruppo senza nome"));
                t.groups.push_back(g);
                r.skipCurrentElement();
            } else if (n == QLatin1String("assign")) {
                t.beforePrint.push_back({s("target"), s("expression")});
                r.skipCurrentElement();
            } else if (n == QLatin1String("band")) {
                Band band;
                if (!enumFrom(s("kind"), kBandNames, band.kind))
                    fail(QStringLiteral("banda di tipo sconosciuto \"%1\"").arg(s("kind")));
                band.group = s("group");
                band.height = d("height", 6);
                band.stretch = b("stretch", false);
                band.visibleRule = s("visibleRule");
                band.maxRows = i("maxRows", 0);
                // Every child of a band is taken as an element; readElement reports a tag it does
                // not know. The band's attributes are all read above, because this loop leaves its
                // start tag.
                while (r.readNextStartElement()) {
                    Element e;
                    readElement(e);
                    band.elements.push_back(std::move(e));
                }
                t.bands.push_back(std::move(band));
            } else {
                fail(QStringLiteral("elemento sconosciuto <%1>").arg(n.toString()));
                return;
            }
        }
    }

    // The tag name gives the kind and the attributes the rest; text, chart series and a nested
    // template follow as children. Missing attributes fall back to a fresh Element or to the same
    // constants that writeElement leaves out.
    void readElement(Element &e)
    {
        if (!enumFrom(r.name().toString(), kElementNames, e.kind)) {
            fail(QStringLiteral("elemento sconosciuto <%1>").arg(r.name().toString()));
            return;
        }
        const Element def;
        e.name = s("name");
        e.tag = i("tag", 0);
        e.x = d("x", 0);
        e.y = d("y", 0);
        e.w = d("w", def.w);
        e.h = d("h", def.h);
        e.font.family = s("font", def.font.family);
        e.font.size = d("size", def.font.size);
        e.font.bold = b("bold", false);
        e.font.italic = b("italic", false);
        e.colour = s("colour", def.colour);
        e.background = s("background");
        e.clickColours = s("clickColours");
        const QString al = s("align");
        // A missing align keeps the value the element was built with, while an unknown one is an
        // error and not a silent default. calc below works in the same way.
        if (!al.isEmpty() && !enumFrom(al, kAlignNames, e.align))
            fail(QStringLiteral("allineamento sconosciuto \"%1\"").arg(al));
        e.wordWrap = b("wordWrap", false);
        e.stretch = b("stretch", false);
        e.visible = b("visible", true);
        e.pipeline = s("pipeline");
        e.field = s("field");
        e.expression = s("expression");
        e.format = s("format");
        e.blankWhenZero = b("blankWhenZero", false);
        e.firstOfGroup = s("firstOfGroup");
        const QString c = s("calc");
        if (!c.isEmpty() && !enumFrom(c, kCalcNames, e.calc))
            fail(QStringLiteral("calcolo sconosciuto \"%1\"").arg(c));
        e.reset = s("reset", def.reset);
        e.shape = s("shape", def.shape);
        e.penWidth = d("penWidth", def.penWidth);
        e.chartType = s("chartType", def.chartType);
        e.chartTitle = s("chartTitle");
        e.legend = b("legend", true);
        e.visibleRule = s("visibleRule");
        e.textRule = s("textRule");
        e.colourRule = s("colourRule");
        e.boldRule = s("boldRule");
        e.italicRule = s("italicRule");
        e.sizeRule = s("sizeRule");
        e.filter = s("filter");
        e.expanded = b("expanded", true);
        e.section = b("section", false);
        e.sectionNewPage = b("sectionNewPage", true);
        while (r.readNextStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("text")) {
                // Reads up to the closing tag, so no skip is needed. A tag inside the text is an
                // error raised by the stream reader itself, without passing through fail.
                e.text = r.readElementText();
            } else if (n == QLatin1String("series")) {
                ChartSeries cs;
                cs.title = s("title");
                cs.colour = s("colour", cs.colour);
                while (r.readNextStartElement()) {
                    // Label and value are added together, so the two lists stay the same length
                    // and an index means the same point in both. Both are read before the skip
                    // leaves the tag that carries them.
                    cs.labels << s("label");
                    cs.values.push_back(d("value", 0));
                    r.skipCurrentElement();
                }
                e.series.push_back(std::move(cs));
            } else if (n == QLatin1String("subreport-template")) {
                e.sub = std::make_shared<ReportTemplate>();
                // Recursion is what allows subreports inside subreports to any depth the file has.
                readTemplate(*e.sub, false);
            } else {
                fail(QStringLiteral("elemento sconosciuto <%1>").arg(n.toString()));
                return;
            }
        }
    }
};

} // namespace

bool Element::operator==(const Element &o) const
{
    // Nested templates are compared by content, not by address: two separate but equal copies
    // count as the same. Two null pointers are equal, and null against a template is not.
    auto same = [](const std::shared_ptr<ReportTemplate> &a, const std::shared_ptr<ReportTemplate> &b) {
        return a == b || (a && b && *a == *b);
    };
    // Lengths are compared exactly, without tolerance. A template saved and read back can
    // therefore differ from the one in memory when a length had more than three decimals: 10.12345
    // comes back as 10.123.
    return kind == o.kind && name == o.name && tag == o.tag && x == o.x && y == o.y && w == o.w && h == o.h &&
           font == o.font && colour == o.colour && background == o.background && clickColours == o.clickColours &&
           align == o.align && wordWrap == o.wordWrap && stretch == o.stretch && visible == o.visible &&
           text == o.text && pipeline == o.pipeline && field == o.field && expression == o.expression &&
           format == o.format && blankWhenZero == o.blankWhenZero && firstOfGroup == o.firstOfGroup && calc == o.calc &&
           reset == o.reset && shape == o.shape && penWidth == o.penWidth && chartType == o.chartType &&
           chartTitle == o.chartTitle && legend == o.legend && series == o.series && visibleRule == o.visibleRule &&
           textRule == o.textRule && colourRule == o.colourRule && boldRule == o.boldRule &&
           italicRule == o.italicRule && sizeRule == o.sizeRule && same(sub, o.sub) && filter == o.filter &&
           expanded == o.expanded && section == o.section && sectionNewPage == o.sectionNewPage;
}

double ReportTemplate::printableWidth() const
{
    // With a paper width of 210 and margins of 10 on both sides, 190 is left. Nothing stops the
    // result from being negative when the margins exceed the paper.
    return paperWidth() - marginLeft - marginRight;
}
double ReportTemplate::printableHeight() const
{
    return paperHeight() - marginTop - marginBottom;
}

Band *ReportTemplate::band(BandKind kind, const QString &group)
{
    // The first match in list order wins. An empty group fits any band of the kind, so a caller
    // after one group's header must name the group.
    for (Band &b : bands)
        if (b.kind == kind && (group.isEmpty() || b.group.compare(group, Qt::CaseInsensitive) == 0))
            return &b;
    return nullptr;
}

const Band *ReportTemplate::band(BandKind kind, const QString &group) const
{
    // The cast only serves to share the search; the other overload changes nothing, and the result
    // is const again.
    return const_cast<ReportTemplate *>(this)->band(kind, group);
}

void ReportTemplate::forEachElement(const std::function<void(Element &)> &fn)
{
    // Goes depth first: an element is visited before the contents of its subreport, which come
    // before the next element of the band. fn may change an element but must not add to or remove
    // from the lists being walked.
    for (Band &b : bands)
        for (Element &e : b.elements) {
            fn(e);
            if (e.sub)
                e.sub->forEachElement(fn);
        }
}

QString toXml(const ReportTemplate &t)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    // Writes the template as the root, which is the form fromXml asks for.
    writeTemplate(w, t, true);
    w.writeEndDocument();
    return out;
}

bool fromXml(const QByteArray &xml, ReportTemplate &t, QString *error)
{
    // Cleared first because readTemplate appends: groups and bands of an earlier layout would
    // otherwise stay in front of the new ones.
    t = ReportTemplate();
    Reader rd(xml);
    // Also the way out for empty input or text that is not XML, where there is no start tag to
    // find.
    if (!rd.r.readNextStartElement() || rd.r.name() != QLatin1String("report")) {
        if (error)
            *error = QStringLiteral("non è un modello di stampa (manca <report>)");
        return false;
    }
    rd.readTemplate(t, true);
    // Both tests are needed to choose the message. Errors found by Reader have their text in
    // rd.error, line included, while malformed XML is known to the stream reader alone and gets
    // its line number here.
    if (rd.r.hasError() || !rd.error.isEmpty()) {
        if (error)
            *error = rd.error.isEmpty() ? QStringLiteral("riga %1: %2").arg(rd.r.lineNumber()).arg(rd.r.errorString())
                                        : rd.error;
        // A half-read template must not reach the caller, so what was read up to the error is
        // thrown away.
        t = ReportTemplate();
        return false;
    }
    return true;
}

// The two failures leave t in different states: it is untouched when the file cannot be opened and
// empty when its content is rejected.
bool loadTemplate(const QString &file, ReportTemplate &t, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Impossibile leggere il modello %1: %2").arg(file, f.errorString());
        return false;
    }
    QString why;
    if (!fromXml(f.readAll(), t, &why)) {
        // File name and reason go into one arg call, which fills both places in one pass, so a
        // "%2" in the file name is not taken for a placeholder.
        if (error)
            *error = QStringLiteral("Modello di stampa %1 non valido: %2").arg(file, why);
        return false;
    }
    return true;
}

// The text goes to a temporary file that replaces the old one on commit, so a failure on the way
// leaves the earlier template in place.
bool saveTemplate(const QString &file, const ReportTemplate &t, QString *error)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il modello %1: %2").arg(file, f.errorString());
        return false;
    }
    // The result needs no test here: QSaveFile remembers a failed write, and commit then returns
    // false.
    f.write(toXml(t).toUtf8());
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il modello %1: %2").arg(file, f.errorString());
        return false;
    }
    return true;
}

QString bandKindName(BandKind k)
{
    // Gives the name used in the XML, not a text for the user's language. k must be one of the
    // listed kinds, as the index is not checked; the same goes for elementKindName.
    return QLatin1String(kBandNames[int(k)]);
}
QString elementKindName(ElementKind k)
{
    return QLatin1String(kElementNames[int(k)]);
}

} // namespace vorn::report
