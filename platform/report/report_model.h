#pragma once
// Report templates: the page, the bands, the elements, the groups and the
// pipelines a report prints from. Positions and sizes are in millimetres,
// relative to the band. Rules are xBase expressions over the report's
// context (PIPE.FIELD, REPORT.TAG, PIPE.TAG, PAGE, PAGES, NAME.TEXT,
// NAME.VALUE for calcs, SECTION.NAME / SECTION.TITLE / SECTION.TAG of the
// running section subreport) evaluated at print time.
//
// On disk a template is our own XML (root <report>); the ".rtm" names and
// the "PER_" personal copies of the models area are kept by the callers.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vorn::report {

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
enum class ElementKind { Label, Field, Memo, Calc, SysVar, Image, Shape, Line, Barcode, Chart, Subreport };
enum class Align { Left, Center, Right };
enum class CalcKind { Sum, Count, Avg, Min, Max };

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

struct ChartSeries
{
    QString title;
    QString colour = QStringLiteral("#c00000");
    QStringList labels;
    std::vector<double> values;
    bool operator==(const ChartSeries &) const = default;
};

struct ReportTemplate;

struct Element
{
    ElementKind kind = ElementKind::Label;
    QString name; // user name, found without regard to case
    int tag = 0;
    double x = 0, y = 0, w = 30, h = 5;
    FontSpec font;
    QString colour = QStringLiteral("#000000");
    QString background; // empty = transparent
    Align align = Align::Left;
    bool wordWrap = false;
    bool stretch = false; // memo / subreport grows the band
    bool visible = true;

    QString text;     // label caption; image: picture file; sysvar: variable name
    QString pipeline; // field, memo, calc, barcode, per-record image path
    QString field;
    QString expression; // instead of pipeline/field: an xBase expression
    QString format;     // "@ZE 999.999,99" picture or display format "#,0.00;-#,0.00; "
    bool blankWhenZero = false;
    // Detail: printed only on the first row of each run of this group
    // (its name); empty: on every row.
    QString firstOfGroup;

    CalcKind calc = CalcKind::Sum;
    QString reset = QStringLiteral("report"); // report | page | group name

    // The preview: a click on the element moves its background to the next
    // of these colours ("#rrggbb" by commas), one count for the whole report.
    QString clickColours;

    QString shape = QStringLiteral("rect"); // rect | roundrect | ellipse
    double penWidth = 0.75;                 // points

    QString chartType = QStringLiteral("line"); // line | bar
    QString chartTitle;
    bool legend = true;
    std::vector<ChartSeries> series;

    // Rules. The font rules give a logical (bold, italic) or the size in
    // points; an empty rule keeps the font of the element.
    QString visibleRule, textRule, colourRule;
    QString boldRule, italicRule, sizeRule;

    // Subreport: its own bands over its own pipeline (groups included);
    // filter selects the detail rows of the current master row. A section
    // starts on a new page and prints its own page header and footer (the
    // report's when it has none); what follows it starts a new page. A
    // section without sectionNewPage follows the section before it on the
    // same page.
    std::shared_ptr<ReportTemplate> sub;
    QString filter;
    bool expanded = true;
    bool section = false;
    bool sectionNewPage = true;

    bool operator==(const Element &o) const;
};

struct Band
{
    BandKind kind = BandKind::Detail;
    QString group; // group bands: the group's name
    double height = 6;
    bool stretch = false;
    QString visibleRule;
    std::vector<Element> elements;
    int maxRows = 0; // detail: at most this many rows a page (0: as they fit)
    bool operator==(const Band &) const = default;
};

struct Group
{
    QString name;
    QString breakOn; // xBase expression; the group breaks when its value changes
    int tag = 0;
    bool newPage = false;
    // Each group starts a new page numbered 1; PAGES counts the group's pages.
    bool resetPageNo = false;
    // The group starts on a new page when what it prints does not fit the
    // rest of the page but fits a page of its own.
    bool keepTogether = false;
    bool operator==(const Group &) const = default;
};

struct PipelineDecl
{
    QString name;
    QStringList fields; // for the designer's field list
    int tag = 0;
    bool operator==(const PipelineDecl &) const = default;
};

// "NAME.text = expr" and the like, run before the report prints.
struct Assignment
{
    // NAME.TEXT | NAME.VISIBLE | NAME.COLOUR | NAME.FONTBOLD | NAME.FONTITALIC | NAME.FONTSIZE
    QString target;
    QString expression;
    bool operator==(const Assignment &) const = default;
};

struct ReportTemplate
{
    QString title;
    double pageWidth = 210, pageHeight = 297; // portrait sizes; landscape swaps at print
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    int columns = 1;        // label sheets: detail columns left to right
    double columnWidth = 0; // 0 = printable width / columns
    // Label sheets: positions of the first sheet left empty (left to right,
    // then down). Set at print time, never saved with the template.
    int skipLabels = 0;
    int tag = 0;
    QString pipeline; // main pipeline of the detail band
    std::vector<PipelineDecl> pipelines;
    std::vector<Group> groups; // outermost first
    std::vector<Band> bands;
    std::vector<Assignment> beforePrint;

    bool operator==(const ReportTemplate &) const = default;

    double printableWidth() const;
    double printableHeight() const;
    double paperWidth() const { return landscape ? pageHeight : pageWidth; }
    double paperHeight() const { return landscape ? pageWidth : pageHeight; }

    Band *band(BandKind kind, const QString &group = {});
    const Band *band(BandKind kind, const QString &group = {}) const;
    // Every element, subreports included, depth first.
    void forEachElement(const std::function<void(Element &)> &fn);
};

// XML. load* give false with an Italian message naming the file.
QString toXml(const ReportTemplate &t);
bool fromXml(const QByteArray &xml, ReportTemplate &t, QString *error);
bool loadTemplate(const QString &file, ReportTemplate &t, QString *error);
// Written to a temporary file and renamed over the old one.
bool saveTemplate(const QString &file, const ReportTemplate &t, QString *error);

QString bandKindName(BandKind k);
QString elementKindName(ElementKind k);

} // namespace vorn::report
