/*
 * Turns a report template and its data pipelines into finished pages, handed to a sink one at a
 * time. Engine first compiles the template and its subreports into Levels, so a rule that does not
 * compile stops the print before the first page. It then walks the main rows: footers of ended
 * groups, headers of new ones, then the detail band, with printBand breaking pages and running
 * subreports. Position, numbering, totals and last-row snapshots are shared by the levels and
 * reset at the start of a pass. Errors travel as exceptions up to layoutReport, which returns
 * false with the message.
 */
#include "platform/report/layout.h"

#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report_model.h"
#include "platform/report/report_rule.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace vorn::report {

namespace {

// Thrown from any depth of the engine and caught in layoutReport, so the methods between need no
// error returns. The message reaches the caller as it stands.
struct LayoutError
{
    QString message;
};

// An element with its rules compiled once, as they are evaluated again for every row. It points
// into the template, which must outlive the engine. A rule the template leaves out stays empty(),
// and the element's fixed value is used instead.
struct CElement
{
    const Element *e = nullptr;
    // filter is read for subreports: runSub and groupHeight skip the rows it rejects.
    Rule visible, text, colour, value, filter;
    Rule bold, italic, size;
    QColor colour0, background0; // the element's own colours
};

struct CBand
{
    const Band *b = nullptr;
    Rule visible;
    std::vector<CElement> els;
    // Tells printBand that the band prints totals, so it must be built again once the current row
    // has been added to them.
    bool hasCalc = false;
};

// Running total of one Calc element. All the figures are kept whatever the kind, and value() picks
// the one to print. For the rows 5 and 8: sum 13, count 2, average 6.5, lo 5, hi 8.
struct Calc
{
    const Element *e = nullptr;
    const CElement *ce = nullptr;
    QString reset; // upper-case: REPORT, PAGE or a group name
    double sum = 0, count = 0, lo = 0, hi = 0;
    void clear() { sum = count = lo = hi = 0; }
    double value() const
    {
        switch (e->calc) {
        case CalcKind::Count:
            return count;
        case CalcKind::Avg:
            // With no rows yet the average is 0 instead of a division by zero.
            return count ? sum / count : 0;
        case CalcKind::Min:
            return lo;
        case CalcKind::Max:
            return hi;
        default:
            return sum;
        }
    }
};

// header and footer stay null when the template has no such band for the group; the printing loops
// test for that.
struct CGroup
{
    const Group *g = nullptr;
    Rule brk;
    CBand *header = nullptr, *footer = nullptr;
};

// One template level: the report itself or a subreport.
struct Level
{
    const ReportTemplate *t = nullptr;
    Pipeline *pipe = nullptr;
    std::vector<std::unique_ptr<CBand>> bands;
    CBand *title = nullptr, *pageHeader = nullptr, *detail = nullptr, *summary = nullptr, *pageFooter = nullptr;
    std::vector<CGroup> groups;
    std::vector<Calc *> calcs;
    // Fields of the pipeline its group footers and summary print: their
    // values on the last row, as the next row has already been read.
    std::set<QString> snapFields;
    std::map<QString, XValue> snapshot;
    bool useSnapshot = false;
};

// What the assignments before the print set on an element.
struct Override
{
    bool hasText = false, hasColour = false, hasBold = false, hasItalic = false, hasSize = false;
    QString text;
    QColor colour;
    bool bold = false, italic = false;
    double size = 0;
};

// Reads a colour written as a Delphi name, a decimal TColor or a name or #RRGGBB that QColor
// knows, in that order. The result is invalid for empty or unknown text, and callers then keep the
// colour they had. A TColor has red in its low byte: 255 gives red and 16711680 (hex FF0000) gives
// blue.
QColor colourOf(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {};
    static const QHash<QString, QColor> delphi = {
        {QStringLiteral("CLRED"), QColor(255, 0, 0)},        {QStringLiteral("CLGREEN"), QColor(0, 128, 0)},
        {QStringLiteral("CLBLUE"), QColor(0, 0, 255)},       {QStringLiteral("CLBLACK"), QColor(0, 0, 0)},
        {QStringLiteral("CLWHITE"), QColor(255, 255, 255)},  {QStringLiteral("CLNAVY"), QColor(0, 0, 128)},
        {QStringLiteral("CLMAROON"), QColor(128, 0, 0)},     {QStringLiteral("CLGRAY"), QColor(128, 128, 128)},
        {QStringLiteral("CLSILVER"), QColor(192, 192, 192)}, {QStringLiteral("CLYELLOW"), QColor(255, 255, 0)},
        {QStringLiteral("CLLIME"), QColor(0, 255, 0)},       {QStringLiteral("CLFUCHSIA"), QColor(255, 0, 255)},
        {QStringLiteral("CLPURPLE"), QColor(128, 0, 128)},   {QStringLiteral("CLTEAL"), QColor(0, 128, 128)},
        {QStringLiteral("CLOLIVE"), QColor(128, 128, 0)},    {QStringLiteral("CLAQUA"), QColor(0, 255, 255)},
    };
    const auto it = delphi.constFind(t.toUpper());
    if (it != delphi.constEnd())
        return *it;
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    if (ok) // Delphi TColor: $00BBGGRR
        return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
    const QColor c(t);
    return c.isValid() ? c : QColor();
}

// Truth of a rule's result, whatever its type. Text counts as true when it is not blank, so the
// text "0" is true while the number 0 is false. An undefined value is false.
bool truthOf(const XValue &v)
{
    switch (v.type) {
    case XValue::Logic:
        return v.l;
    case XValue::Num:
        return v.n != 0;
    case XValue::Char:
        return !valueText(v).trimmed().isEmpty();
    case XValue::Date:
        return v.d != 0;
    default:
        return false;
    }
}

// One layout job. It keeps references to the template, the pipelines and the sink, so all three
// must live until run() returns.
class Engine
{
public:
    Engine(const ReportTemplate &t, const std::vector<Pipeline *> &pipes, const PageSink &sink)
        : t_(t), pipes_(pipes), sink_(sink)
    {
    }

    void run()
    {
        // Compiling comes first because it sets main_.pipe and discovers needPages_, both used
        // just below.
        compileLevel(main_, t_, true);
        // A main source the template declares but the print does not give
        // has no rows; one it does not even declare is a broken template.
        if (!main_.pipe && !t_.pipeline.isEmpty() && !declared(t_.pipeline))
            throw LayoutError{QStringLiteral("Sorgente dati \"%1\" del report non collegata").arg(t_.pipeline)};
        // With page totals a first pass counts the pages (and hands none out).
        emit_ = !needPages_;
        runPass();
        if (needPages_) {
            // The counts of the first pass become the totals of the second. The two passes must
            // break pages at the same places, or the printed totals would not match.
            runPages_ = runCount_;
            emit_ = true;
            runPass();
        }
    }

private:
    const ReportTemplate &t_;
    const std::vector<Pipeline *> &pipes_;
    const PageSink &sink_;
    // False while pages are only being counted: finishPage then skips the sink, and buildBand
    // leaves elements of fixed size unworked.
    bool emit_ = true;
    Page cur_; // the page being laid out; handed to the sink when full
    int pageIndex_ = 0;
    Level main_;
    std::vector<std::unique_ptr<Level>> subs_;
    // Owns the Calcs of every level; the levels and the two maps below hold plain pointers into
    // it. Page and group resets walk this list, so they reach subreports as well.
    std::vector<std::unique_ptr<Calc>> calcStore_;
    std::map<QString, const Element *> byName_; // upper-case
    std::map<QString, Calc *> calcByName_;
    std::map<const Element *, Calc *> calcByElement_;
    std::map<QString, Override> overrides_; // assigned texts, colours, fonts
    // Upper-case names of the elements that an assignment to VISIBLE has switched off.
    std::set<QString> hidden_;
    std::vector<std::pair<QString, Rule>> assigns_;
    std::vector<Level *> snapshots_; // levels whose footers print now
    bool needPages_ = false;
    // Pages of the current numbering run. It is 0 during the first pass, when the total is not
    // known yet.
    int totalPages_ = 0;
    int pageNo_ = 0;
    int detailRows_ = 0; // detail rows on the current page
    // Page numbering runs: a group that resets the numbers starts a new run.
    bool restartNumbering_ = false;
    int run_ = 0;
    std::vector<int> runCount_; // pages of each run so far
    std::vector<int> runPages_; // pages of each run, from the first pass
    // Number of the main row being printed, from 1. It runs on across groups and pages and goes
    // back to 0 only with a new pass.
    int line_ = 0;
    // Distances from the top edge of the paper: where the next band goes, where the body starts
    // below the header, and the limit the body may reach above the footer.
    double y_ = 0, bodyTop_ = 0, bottom_ = 0;
    // True until printBand places a body band; the page header does not count. Page breaks test it
    // so that a page holding just its header is not thrown away.
    bool pageEmpty_ = true;
    // The running section subreport, and the footer of the current page.
    const CElement *section_ = nullptr;
    // Its page header and footer, where it has them, replace the report's own in startPage.
    Level *sectionLevel_ = nullptr;
    CBand *pageFooter_ = nullptr;
    bool breakAfterSection_ = false;
    QHash<QString, QImage> images_;
    std::map<std::pair<Pipeline *, QString>, bool> hasField_;
    size_t headerItems_ = 0;           // items of the page header on the current page
    std::map<QString, int> groupRows_; // detail rows since each group (upper case) began

    // Remembers the answer for each pipeline and name, since resolve asks again on every
    // evaluation. This relies on a pipeline keeping the same fields during the layout.
    bool hasField(Pipeline &p, const QString &field)
    {
        const auto key = std::make_pair(&p, field);
        auto it = hasField_.find(key);
        if (it == hasField_.end())
            it = hasField_.emplace(key, p.fieldNames().contains(field, Qt::CaseInsensitive)).first;
        return it->second;
    }

    // Looks in the declarations of the main template, also for names used inside a subreport.
    const PipelineDecl *declared(const QString &name) const
    {
        for (const PipelineDecl &d : t_.pipelines)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    }

    // A field the template declares for a source that lacks it prints
    // blank: one template serves prints that give it more or fewer fields.
    bool declaredField(const QString &pipeName, const QString &field) const
    {
        const PipelineDecl *d = declared(pipeName);
        return d && d->fields.contains(field, Qt::CaseInsensitive);
    }

    // Finds an attached pipeline by name, ignoring case and skipping null entries. A null result
    // means the print did not supply that source.
    Pipeline *pipe(const QString &name) const
    {
        for (Pipeline *p : pipes_)
            if (p && p->name().compare(name, Qt::CaseInsensitive) == 0)
                return p;
        return nullptr;
    }

    void compileRule(Rule &r, const QString &text)
    {
        QString err;
        if (!r.compile(text, &err))
            throw LayoutError{err};
        // A single mention of PAGES anywhere in the template, subreports and assignments included,
        // is enough to ask for the counting pass.
        for (const QString &ref : r.references())
            if (ref == QLatin1String("PAGES"))
                needPages_ = true;
    }

    // Records which fields of the level's own pipeline a footer rule reads. With the pipe ORDERS
    // the prefix is "ORDERS.", so the reference ORDERS.TOTAL adds TOTAL to snapFields, and
    // references to other pipelines are passed over.
    static void noteFooterRefs(Level &lv, const Rule &r, const QString &pipe)
    {
        const QString prefix = pipe.toUpper() + QLatin1Char('.');
        for (const QString &ref : r.references())
            if (ref.startsWith(prefix))
                lv.snapFields.insert(ref.mid(prefix.size()));
    }

    // Compiles a template in steps whose order matters: bands and elements first, then Calcs and
    // subreports, which need final element addresses, then the named bands and the groups that
    // point to them. It calls itself for nested subreports.
    void compileLevel(Level &lv, const ReportTemplate &t, bool isMain)
    {
        lv.t = &t;
        lv.pipe = t.pipeline.isEmpty() ? nullptr : pipe(t.pipeline);
        for (const Band &b : t.bands) {
            auto cb = std::make_unique<CBand>();
            cb->b = &b;
            compileRule(cb->visible, b.visibleRule);
            const bool footer =
                !t.pipeline.isEmpty() && (b.kind == BandKind::GroupFooter || b.kind == BandKind::Summary);
            for (const Element &e : b.elements) {
                CElement ce;
                ce.e = &e;
                // An element without a valid colour prints black, while an invalid background is
                // kept as it is.
                ce.colour0 = QColor(e.colour);
                if (!ce.colour0.isValid())
                    ce.colour0 = Qt::black;
                ce.background0 = colourOf(e.background);
                compileRule(ce.visible, e.visibleRule);
                compileRule(ce.text, e.textRule);
                compileRule(ce.colour, e.colourRule);
                compileRule(ce.value, e.expression);
                compileRule(ce.filter, e.filter);
                compileRule(ce.bold, e.boldRule);
                compileRule(ce.italic, e.italicRule);
                compileRule(ce.size, e.sizeRule);
                if (!e.name.isEmpty())
                    byName_.emplace(e.name.toUpper(), &e);
                if (e.kind == ElementKind::SysVar) {
                    const QString v = e.text.toLower();
                    if (v == QLatin1String("pages") || v == QLatin1String("pageofpages"))
                        needPages_ = true;
                }
                if (footer) {
                    for (const Rule *r : {&ce.visible, &ce.text, &ce.colour, &ce.value, &ce.bold, &ce.italic, &ce.size})
                        noteFooterRefs(lv, *r, t.pipeline);
                    // A field bound directly to the element needs a snapshot as much as one read
                    // by a rule. Calcs are left out here because their figures are gathered row by
                    // row and do not depend on the current record.
                    if (!e.pipeline.isEmpty() && e.pipeline.compare(t.pipeline, Qt::CaseInsensitive) == 0 &&
                        e.kind != ElementKind::Calc)
                        lv.snapFields.insert(e.field.toUpper());
                }
                cb->els.push_back(std::move(ce));
            }
            if (footer)
                noteFooterRefs(lv, cb->visible, t.pipeline);
            // Bands are held by pointer, so growing the vector does not move them and the
            // addresses taken below stay good.
            lv.bands.push_back(std::move(cb));
        }
        // Calcs point into the compiled elements, which no longer move.
        for (auto &cb : lv.bands)
            for (CElement &ce : cb->els) {
                if (ce.e->kind == ElementKind::Calc) {
                    auto c = std::make_unique<Calc>();
                    c->e = ce.e;
                    c->ce = &ce;
                    c->reset = ce.e->reset.toUpper();
                    cb->hasCalc = true;
                    lv.calcs.push_back(c.get());
                    calcByElement_[ce.e] = c.get();
                    if (!ce.e->name.isEmpty())
                        calcByName_[ce.e->name.toUpper()] = c.get();
                    calcStore_.push_back(std::move(c));
                }
                if (ce.e->kind == ElementKind::Subreport && ce.e->sub) {
                    auto sl = std::make_unique<Level>();
                    // The sub-level is filled before it joins subs_, and a nested one joins before
                    // the level around it. levelFor finds it later by the address of its template.
                    compileLevel(*sl, *ce.e->sub, false);
                    subs_.push_back(std::move(sl));
                }
            }
        // Where a template has two bands of one of these kinds, the later one is used.
        for (auto &cb : lv.bands) {
            switch (cb->b->kind) {
            case BandKind::Title:
                lv.title = cb.get();
                break;
            case BandKind::PageHeader:
                lv.pageHeader = cb.get();
                break;
            case BandKind::Detail:
                lv.detail = cb.get();
                break;
            case BandKind::Summary:
                lv.summary = cb.get();
                break;
            case BandKind::PageFooter:
                lv.pageFooter = cb.get();
                break;
            default:
                break;
            }
        }
        // Groups keep the template's order, outermost first. groupBreak and groupFooters rely on
        // it: a break in one group also ends the groups after it.
        for (const Group &g : t.groups) {
            CGroup cg;
            cg.g = &g;
            compileRule(cg.brk, g.breakOn);
            for (auto &cb : lv.bands)
                if (cb->b->group.compare(g.name, Qt::CaseInsensitive) == 0) {
                    if (cb->b->kind == BandKind::GroupHeader)
                        cg.header = cb.get();
                    else if (cb->b->kind == BandKind::GroupFooter)
                        cg.footer = cb.get();
                }
            lv.groups.push_back(std::move(cg));
        }
        // Assignments before the print are read from the main template alone. They are checked and
        // compiled here but evaluated at the start of each pass.
        if (isMain)
            for (const Assignment &a : t.beforePrint) {
                const QString target = a.target.trimmed().toUpper();
                const int dot = int(target.indexOf(QLatin1Char('.')));
                static const QStringList props = {QStringLiteral("TEXT"),       QStringLiteral("CAPTION"),
                                                  QStringLiteral("VISIBLE"),    QStringLiteral("COLOUR"),
                                                  QStringLiteral("COLOR"),      QStringLiteral("FONTBOLD"),
                                                  QStringLiteral("FONTITALIC"), QStringLiteral("FONTSIZE")};
                // The target must be a name, one dot and a known property. "TEXT" and ".TEXT" fail
                // on the dot, and "A.B.TEXT" fails because the part after the first dot is
                // "B.TEXT".
                if (dot <= 0 || !props.contains(target.mid(dot + 1)))
                    throw LayoutError{QStringLiteral("Assegnazione non valida \"%1\"").arg(a.target)};
                Rule r;
                compileRule(r, a.expression);
                assigns_.emplace_back(target, std::move(r));
            }
    }

    // Matches by the template's address, not by name, so two subreports with equal names stay
    // apart.
    Level *levelFor(const ReportTemplate *t)
    {
        for (auto &l : subs_)
            if (l->t == t)
                return l.get();
        return nullptr;
    }

    // --- values -------------------------------------------------------

    XValue fieldValue(const QString &pipeName, const QString &field)
    {
        Pipeline *p = pipe(pipeName);
        if (!p)
            return {};
        if (!p->enabled)
            return XValue::text(std::string());
        // While footers or a summary print, the snapshot comes before the live record, which
        // already belongs to the next group. A field not in the snapshot is still read live.
        for (const Level *lv : snapshots_)
            if (lv->pipe == p) {
                const auto it = lv->snapshot.find(field.toUpper());
                if (it != lv->snapshot.end())
                    return it->second;
            }
        if (p->eof())
            return XValue::text(std::string());
        return p->value(field);
    }

    // Null when nothing was assigned to the element. An element without a name cannot be the
    // target of an assignment, so it is not looked up.
    const Override *overrideOf(const Element &e) const
    {
        if (overrides_.empty() || e.name.isEmpty())
            return nullptr;
        const auto it = overrides_.find(e.name.toUpper());
        return it != overrides_.end() ? &it->second : nullptr;
    }

    QString caption(const Element &e) const
    {
        const Override *o = overrideOf(e);
        return o && o->hasText ? o->text : e.text;
    }

    // Gives the value of one reference in a rule. The tests follow a fixed order of precedence:
    // page counters, REPORT and SECTION, attached pipelines, groups, declared pipelines, Calcs,
    // other elements. A pipeline therefore hides an element of the same name. References are
    // compared in upper case, and one that matches nothing stops the layout.
    XValue resolve(const QString &ref)
    {
        if (ref == QLatin1String("PAGE"))
            return XValue::number(pageNo_);
        if (ref == QLatin1String("PAGES"))
            return XValue::number(totalPages_);
        if (ref == QLatin1String("LINE"))
            return XValue::number(line_);
        const int dot = int(ref.indexOf(QLatin1Char('.')));
        const QString a = ref.left(dot), b = ref.mid(dot + 1);
        if (a == QLatin1String("REPORT") && b == QLatin1String("TAG"))
            return XValue::number(t_.tag);
        // An attached pipeline that is itself called SECTION goes first. Outside a section the
        // name and title are blank and the tag is 0, so a shared header can use them anywhere.
        if (a == QLatin1String("SECTION") && !pipe(a)) {
            const Element *s = section_ ? section_->e : nullptr;
            if (b == QLatin1String("NAME"))
                return XValue::text(s ? s->name : QString());
            if (b == QLatin1String("TITLE"))
                return XValue::text(s && s->sub ? s->sub->title : QString());
            if (b == QLatin1String("TAG"))
                return XValue::number(s ? s->tag : 0);
        }
        if (Pipeline *p = pipe(a)) {
            // The tag holds also past the last row and on a disabled pipeline.
            if (b == QLatin1String("TAG") && !hasField(*p, b))
                return XValue::number(p->tag);
            XValue v = fieldValue(a, b);
            if (v.type == XValue::Undef && b == QLatin1String("TAG"))
                return XValue::number(p->tag);
            if (v.type == XValue::Undef && declaredField(a, b))
                return XValue::text(std::string());
            if (v.type == XValue::Undef)
                throw LayoutError{QStringLiteral("Campo %1 inesistente nella sorgente dati %2").arg(b, a)};
            return v;
        }
        for (const Group &g : t_.groups)
            if (g.name.toUpper() == a && b == QLatin1String("TAG"))
                return XValue::number(g.tag);
        for (const PipelineDecl &d : t_.pipelines)
            if (d.name.toUpper() == a) // declared but not attached: blank
                return b == QLatin1String("TAG") ? XValue::number(d.tag) : XValue::text(std::string());
        const auto c = calcByName_.find(a);
        if (c != calcByName_.end() && (b == QLatin1String("VALUE") || b == QLatin1String("TEXT")))
            return XValue::number(c->second->value());
        const auto e = byName_.find(a);
        if (e != byName_.end() && (b == QLatin1String("TEXT") || b == QLatin1String("CAPTION")))
            return XValue::text(caption(*e->second));
        throw LayoutError{QStringLiteral("Riferimento sconosciuto \"%1\"").arg(ref)};
    }

    XValue eval(const Rule &r)
    {
        return r.eval([this](const QString &ref) { return resolve(ref); });
    }

    // Data of an element: its expression if it has one, otherwise its bound field. A field missing
    // from an attached pipeline is an error unless the template declares it; a pipeline that is
    // not attached gives Undef without an error.
    XValue elementValue(const CElement &ce)
    {
        if (!ce.value.empty())
            return eval(ce.value);
        if (!ce.e->pipeline.isEmpty() && !ce.e->field.isEmpty()) {
            XValue v = fieldValue(ce.e->pipeline, ce.e->field);
            if (v.type == XValue::Undef && pipe(ce.e->pipeline) && declaredField(ce.e->pipeline, ce.e->field))
                return XValue::text(std::string());
            if (v.type == XValue::Undef && pipe(ce.e->pipeline))
                throw LayoutError{
                    QStringLiteral("Campo %1 inesistente nella sorgente dati %2").arg(ce.e->field, ce.e->pipeline)};
            return v;
        }
        return {};
    }

    // Loads a picture once for each path. A missing or unreadable file is remembered too, as a
    // null image, and is not tried again while it stays in the cache.
    QImage image(const QString &path)
    {
        if (path.trimmed().isEmpty())
            return {};
        auto it = images_.find(path);
        if (it == images_.end()) {
            if (images_.size() >= 64) // per-row pictures: keep the cache small
                images_.clear();
            QImage img;
            if (QFileInfo::exists(path))
                img.load(path);
            it = images_.insert(path, img);
        }
        return *it;
    }

    // Text of a system variable. A text that matches none of the names tested gives today's date.
    QString sysVar(const Element &e) const
    {
        const QString v = e.text.toLower();
        if (v == QLatin1String("page"))
            return QString::number(pageNo_);
        if (v == QLatin1String("pages"))
            return QString::number(totalPages_);
        if (v == QLatin1String("pageofpages")) {
            const QString f = e.format.isEmpty() ? QStringLiteral("Pagina %1 di %2") : e.format;
            // The first arg fills the lowest marker and the second the next, so page 3 of 12
            // prints as "Pagina 3 di 12" with the default format.
            return f.arg(pageNo_).arg(totalPages_);
        }
        if (v == QLatin1String("time"))
            return QTime::currentTime().toString(QStringLiteral("HH.mm"));
        if (v == QLatin1String("datetime"))
            return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                   QTime::currentTime().toString(QStringLiteral("HH.mm"));
        return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    }

    // --- bands --------------------------------------------------------

    // Items of a band at its own origin; returns the band's height, or a
    // negative value when the band is hidden.
    double buildBand(CBand &cb, std::vector<PageItem> &items, std::vector<const CElement *> *subreports)
    {
        if (!cb.visible.empty() && !truthOf(eval(cb.visible)))
            return -1;
        double h = cb.b->height;
        for (const CElement &ce : cb.els) {
            const Element &e = *ce.e;
            if (!e.visible || (!hidden_.empty() && hidden_.count(e.name.toUpper())))
                continue;
            if (!ce.visible.empty() && !truthOf(eval(ce.visible)))
                continue;
            // Prints on the first row of the named group and is left out once rowPrinted has
            // counted one. An unknown group name hides nothing.
            if (!e.firstOfGroup.isEmpty()) {
                const auto g = groupRows_.find(e.firstOfGroup.toUpper());
                if (g != groupRows_.end() && g->second > 0)
                    continue;
            }
            // Subreports are handed back for printBand to run after the band is placed. Callers
            // that pass null, the fixed bands and the height measurement, do without them.
            if (e.kind == ElementKind::Subreport) {
                if (subreports)
                    subreports->push_back(&ce);
                continue;
            }
            // The placeholder keeps the number of items right, because runSub compares that number
            // with headerItems_ to see whether the page has a body. Stretching elements and memos
            // are still worked out, since their text decides the band's height and so the page
            // breaks.
            if (!emit_ && !e.stretch && e.kind != ElementKind::Memo) {
                // Counting the pages: an element of fixed size is not worked out.
                items.emplace_back();
                continue;
            }
            PageItem it;
            it.r = QRectF(e.x, e.y, e.w, e.h);
            it.font = e.font;
            it.colour = ce.colour0;
            it.background = ce.background0;
            it.align = e.align;
            it.wordWrap = e.wordWrap || e.kind == ElementKind::Memo;
            // Data read from the left (a description, a name) stops at its
            // frame; a caption, and a figure or date aligned right or in
            // the centre, is drawn whole: a number cut would say another.
            it.clip = e.kind != ElementKind::Label && e.align == Align::Left;
            it.name = e.name;
            it.penWidth = e.penWidth;
            // Style is settled in three layers, the later one winning: the template, the
            // assignment before the print, then the element's own rule. A colour that is not valid
            // or a size that is not above 0 leaves the earlier layer in force.
            if (const Override *o = overrideOf(e)) {
                if (o->hasColour && o->colour.isValid())
                    it.colour = o->colour;
                if (o->hasBold)
                    it.font.bold = o->bold;
                if (o->hasItalic)
                    it.font.italic = o->italic;
                if (o->hasSize && o->size > 0)
                    it.font.size = o->size;
            }
            if (!ce.colour.empty()) {
                const QColor c = colourOf(valueText(eval(ce.colour)));
                if (c.isValid())
                    it.colour = c;
            }
            if (!ce.bold.empty())
                it.font.bold = truthOf(eval(ce.bold));
            if (!ce.italic.empty())
                it.font.italic = truthOf(eval(ce.italic));
            if (!ce.size.empty()) {
                const double pt = valueNumber(eval(ce.size));
                if (pt > 0)
                    it.font.size = pt;
            }
            switch (e.kind) {
            case ElementKind::Label:
                // A text rule replaces the assigned caption entirely.
                it.text = ce.text.empty() ? caption(e) : valueText(eval(ce.text));
                break;
            case ElementKind::Field:
            case ElementKind::Memo: {
                const XValue v = ce.text.empty() ? elementValue(ce) : eval(ce.text);
                it.text = formatValue(v, e.format, e.blankWhenZero);
                // A one-line field made up of blanks becomes empty; other text keeps its leading
                // and trailing spaces.
                if (e.kind == ElementKind::Field && !e.wordWrap)
                    it.text = it.text.trimmed().isEmpty() ? QString() : it.text;
                break;
            }
            case ElementKind::Calc: {
                const auto c = calcByElement_.find(&e);
                const double v = c != calcByElement_.end() ? c->second->value() : 0;
                it.text = formatValue(XValue::number(v), e.format, e.blankWhenZero);
                break;
            }
            case ElementKind::SysVar:
                it.text = sysVar(e);
                break;
            case ElementKind::Image: {
                it.kind = PageItem::Image;
                QString path = e.text;
                // With a pipeline or an expression the data names the picture file; otherwise the
                // element's text is the path.
                if (!e.pipeline.isEmpty() || !e.expression.isEmpty())
                    path = valueText(elementValue(ce)).trimmed();
                it.image = image(path);
                break;
            }
            case ElementKind::Shape:
                it.kind = PageItem::Shape;
                it.shape = e.shape;
                break;
            case ElementKind::Line:
                it.kind = PageItem::Line;
                break;
            case ElementKind::Barcode: {
                it.kind = PageItem::Barcode;
                const XValue v =
                    (e.pipeline.isEmpty() && e.expression.isEmpty()) ? XValue::text(e.text) : elementValue(ce);
                it.text = ean13Digits(valueText(v));
                break;
            }
            case ElementKind::Chart:
                it.kind = PageItem::Chart;
                it.chart = &e;
                break;
            case ElementKind::Subreport:
                break;
            }
            // The frame grows to fit the wrapped text but never shrinks, and only in a band that
            // may stretch.
            if (it.kind == PageItem::Text && (e.stretch || e.kind == ElementKind::Memo) && cb.b->stretch) {
                const double need = textHeightMm(it.font, it.text, e.w, true);
                if (need > it.r.height())
                    it.r.setHeight(need);
            }
            // The band grows to the lowest edge of these elements. With a band height of 6 and a
            // memo at y 2 that needs 15, the memo ends at 17 and the band becomes 17 high.
            if (e.stretch || e.kind == ElementKind::Memo)
                h = std::max(h, it.r.bottom());
            items.push_back(std::move(it));
        }
        return h;
    }

    // Moves items from the band's origin to their place on the page and empties the vector, ready
    // for reuse.
    void place(std::vector<PageItem> &items, double x, double y)
    {
        for (PageItem &it : items) {
            it.r.translate(x, y);
            cur_.items.push_back(std::move(it));
        }
        items.clear();
    }

    // Opens a page: numbering first, then page totals, then the header, which may print both. The
    // body's limits come last because they depend on how high the header turned out.
    void startPage()
    {
        cur_.items.clear();
        detailRows_ = 0;
        // A new run starts again at 1 with its own counter. After a run of 3 pages and one of 2,
        // runCount_ holds 3 and 2, and "Pagina 1 di 2" opens the second.
        if (restartNumbering_) {
            restartNumbering_ = false;
            pageNo_ = 1;
            ++run_;
        } else {
            ++pageNo_;
        }
        if (runCount_.size() <= size_t(run_))
            runCount_.resize(size_t(run_) + 1, 0);
        ++runCount_[size_t(run_)];
        // runPages_ is empty in the first pass, so the total then stays at 0.
        if (size_t(run_) < runPages_.size())
            totalPages_ = runPages_[size_t(run_)];
        // Cleared here and not in finishPage, whose footer still has to print the totals of the
        // page that ends.
        for (const auto &c : calcStore_)
            if (c->reset == QLatin1String("PAGE"))
                c->clear();
        y_ = t_.marginTop;
        // A section prints its own header and footer, or the report's.
        CBand *header = sectionLevel_ && sectionLevel_->pageHeader ? sectionLevel_->pageHeader : main_.pageHeader;
        // Remembered for finishPage: the footer printed must be the one whose height was reserved
        // here, even if the section has ended by then.
        pageFooter_ = sectionLevel_ && sectionLevel_->pageFooter ? sectionLevel_->pageFooter : main_.pageFooter;
        if (header)
            printFixed(*header, t_.marginLeft);
        headerItems_ = cur_.items.size();
        bodyTop_ = y_;
        double footer = pageFooter_ ? pageFooter_->b->height : 0;
        // With paper 297 high, a bottom margin of 10 and a footer of 12, the body may reach 275.
        bottom_ = t_.paperHeight() - t_.marginBottom - footer;
        pageEmpty_ = true;
    }

    // The current page, still without body, is laid out again (another
    // header, a new numbering run).
    void restartPage()
    {
        // Undoes what startPage counted, so that calling it again leaves the numbers unchanged:
        // page 3 goes back to 2 and becomes 3 again. With a restart pending the page number is not
        // touched, as startPage sets it to 1. The page was not handed out, so pageIndex_ stays.
        --runCount_[size_t(run_)];
        if (!restartNumbering_)
            --pageNo_;
        startPage();
    }

    // Prints the footer at the foot of the page, however short the body is, and hands the page
    // over. A sink that returns false stops the whole layout, with its own message or a general
    // one.
    void finishPage()
    {
        if (pageFooter_) {
            y_ = t_.paperHeight() - t_.marginBottom - pageFooter_->b->height;
            printFixed(*pageFooter_, t_.marginLeft);
        }
        if (emit_) {
            QString err;
            if (!sink_(cur_, pageIndex_, &err))
                throw LayoutError{err.isEmpty() ? QStringLiteral("Errore di stampa alla pagina %1").arg(pageIndex_ + 1)
                                                : err};
        }
        ++pageIndex_;
        // The sink may have moved the page's contents away, as the PageList version of
        // layoutReport does; clear() puts the list back in a known empty state.
        cur_.items.clear();
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Header and footer bands: no page break.
    void printFixed(CBand &cb, double x)
    {
        std::vector<PageItem> items;
        const double h = buildBand(cb, items, nullptr);
        if (h < 0)
            return;
        place(items, x, y_);
        y_ += h;
    }

    // A body band: moves to a new page when it does not fit; subreports
    // flow after the band's own elements.
    void printBand(CBand &cb, double x, const std::function<void()> &beforePlace = {})
    {
        std::vector<PageItem> items;
        std::vector<const CElement *> subs;
        double h = buildBand(cb, items, &subs);
        if (h < 0)
            return;
        // Taken and cleared only by a band that prints, so a hidden band leaves the break to the
        // next one.
        const bool afterSection = breakAfterSection_;
        breakAfterSection_ = false;
        // The small tolerance lets a band that fills the page exactly stay on it despite rounding.
        // On an empty page the band is placed even when it is too high, as another page would
        // offer no more room.
        if ((y_ + h > bottom_ + 1e-6 || afterSection) && !pageEmpty_) {
            newPage();
            if (afterSection) { // values of the new page (PAGE) in its first band
                items.clear();
                subs.clear();
                h = buildBand(cb, items, &subs);
                if (h < 0)
                    return;
            }
            if (beforePlace || cb.hasCalc) {
                items.clear();
                subs.clear();
                if (beforePlace)
                    beforePlace();
                h = buildBand(cb, items, &subs);
            }
        } else if (beforePlace) {
            beforePlace();
            // The first build was made with the totals before this row. Without a second one a
            // running total would print one row behind.
            if (cb.hasCalc) {
                items.clear();
                subs.clear();
                h = buildBand(cb, items, &subs);
            }
        }
        const double top = y_;
        place(items, x, y_);
        pageEmpty_ = false;
        double end = top + h;
        // A subreport that runs over to later pages: what follows goes
        // below its end there.
        const int page = pageIndex_;
        // Subreports side by side each start at their own offset from the band's top. With the top
        // at 50, a band height of 20 and a subreport at y 5 that ends at 90, the next band starts
        // at 90, not 70. pageIndex_ is compared and not pageNo_, which can start again at 1.
        for (const CElement *ce : subs) {
            if (pageIndex_ == page)
                y_ = top + ce->e->y;
            runSub(*ce, x + ce->e->x);
            end = pageIndex_ == page ? std::max(end, y_) : y_;
        }
        y_ = end;
    }

    // Adds the current row to every Calc of the level, so the pipeline must still stand on that
    // row.
    void updateCalcs(Level &lv)
    {
        for (Calc *c : lv.calcs) {
            const XValue v = elementValue(*c->ce);
            const double n = valueNumber(v);
            // The first row sets both limits; starting from the cleared 0 would give a minimum of
            // 0 for the values 5 and 8.
            if (c->count == 0) {
                c->lo = c->hi = n;
            } else {
                c->lo = std::min(c->lo, n);
                c->hi = std::max(c->hi, n);
            }
            c->sum += n;
            c->count += 1;
        }
    }

    // what must be in upper case, as Calc::reset is. A reset follows the name across levels, so
    // Calcs of a subreport that name the same group are cleared too.
    void resetCalcs(const QString &what)
    {
        for (const auto &c : calcStore_)
            if (c->reset == what)
                c->clear();
    }

    // A group without a break rule has a constant empty key, so it starts once and lasts to the
    // end of the rows.
    QString groupKey(CGroup &g) { return g.brk.empty() ? QString() : valueText(eval(g.brk)); }

    // Must be called after each printed row and before the pipeline moves on, because the footers
    // are printed only when the next row has shown that a group ended.
    void takeSnapshot(Level &lv)
    {
        if (!lv.pipe)
            return;
        for (const QString &f : lv.snapFields)
            lv.snapshot[f] = lv.pipe->value(f);
    }

    // Calls come in pairs around the printing of footers or a summary. Levels can be nested, as a
    // footer may hold a subreport that switches on its own.
    void useSnapshot(Level &lv, bool on)
    {
        if (on)
            snapshots_.push_back(&lv);
        else
            std::erase(snapshots_, &lv);
    }

    // Footers of the groups from level inward, on the values of the last row.
    void groupFooters(Level &lv, size_t level, double x)
    {
        useSnapshot(lv, true);
        for (size_t i = lv.groups.size(); i-- > level;)
            if (lv.groups[i].footer)
                printBand(*lv.groups[i].footer, x);
        useSnapshot(lv, false);
    }

    // First group whose key changed (keys.size() when none); keys take the new ones.
    size_t groupBreak(Level &lv, std::vector<QString> &keys, bool any)
    {
        const size_t ng = lv.groups.size();
        std::vector<QString> now(ng);
        for (size_t i = 0; i < ng; ++i)
            now[i] = groupKey(lv.groups[i]);
        size_t level = 0;
        if (any) {
            level = ng;
            for (size_t i = 0; i < ng; ++i)
                if (now[i] != keys[i]) {
                    level = i;
                    break;
                }
        }
        keys = std::move(now);
        return level;
    }

    // A detail row of lv printed: its groups are past their first row.
    void rowPrinted(Level &lv)
    {
        for (const CGroup &g : lv.groups)
            ++groupRows_[g.g->name.toUpper()];
    }

    double bandHeight(CBand *cb)
    {
        if (!cb)
            return 0;
        std::vector<PageItem> items;
        return std::max(0.0, buildBand(*cb, items, nullptr));
    }

    // Height of group `kept` starting at the current row, whose header and
    // those inside it are still to print: its rows and footers are read
    // ahead, then the walk goes back. Negative when the source cannot.
    double groupHeight(Level &lv, size_t kept, const Rule *filter)
    {
        Pipeline *p = lv.pipe;
        const qint64 here = p ? p->position() : -1;
        if (here < 0)
            return -1;
        // takeSnapshot overwrites the snapshot during the walk ahead, so it is saved here and put
        // back at the end.
        const std::map<QString, XValue> snapshot = lv.snapshot;
        const size_t ng = lv.groups.size();
        std::vector<QString> keys(ng);
        for (size_t i = 0; i < ng; ++i)
            keys[i] = groupKey(lv.groups[i]);
        double h = 0;
        for (size_t i = kept; i < ng; ++i)
            h += bandHeight(lv.groups[i].header);
        for (bool has = true; has;) {
            h += bandHeight(lv.detail);
            takeSnapshot(lv);
            // Steps to the next row the filter accepts; without a filter it moves exactly one row.
            while ((has = p->next()) && filter && !filter->empty() && !truthOf(eval(*filter))) {
            }
            if (!has)
                break;
            if (p->traversal)
                p->traversal(*p);
            const size_t level = groupBreak(lv, keys, true);
            // A break in this group or one outside it ends the measurement; a break further in
            // only adds the footers and headers of the inner groups.
            if (level <= kept)
                break;
            useSnapshot(lv, true);
            for (size_t i = ng; i-- > level;)
                h += bandHeight(lv.groups[i].footer);
            useSnapshot(lv, false);
            for (size_t i = level; i < ng; ++i)
                h += bandHeight(lv.groups[i].header);
        }
        useSnapshot(lv, true);
        for (size_t i = ng; i-- > kept;)
            h += bandHeight(lv.groups[i].footer);
        useSnapshot(lv, false);
        p->go(here);
        // The hook runs again so that whatever follows the current row goes back with it.
        if (p->traversal)
            p->traversal(*p);
        lv.snapshot = snapshot;
        return h;
    }

    // A group kept together that does not fit the rest of the page but
    // fits a page starts on the next one.
    void keepGroup(Level &lv, size_t group, const Rule *filter)
    {
        if (!lv.groups[group].g->keepTogether || pageEmpty_)
            return;
        const double h = groupHeight(lv, group, filter);
        // With the body from 30 to 280 and y_ at 200, a group of 100 moves to a new page. One of
        // 260 stays where it is, because it would not fit a whole page either.
        if (h >= 0 && y_ + h > bottom_ + 1e-6 && bodyTop_ + h <= bottom_ + 1e-6)
            newPage();
    }

    // Prints one run of a subreport at the current y_, with its left edge at x. It may be called
    // for every row of the outer level, so totals and snapshot start afresh each time.
    void runSub(const CElement &ce, double x)
    {
        Level *lv = levelFor(ce.e->sub.get());
        if (!lv)
            return;
        for (Calc *c : lv->calcs)
            c->clear();
        lv->snapshot.clear();
        // The outer section is kept and put back at the end, which lets sections nest.
        const CElement *outerSection = section_;
        Level *outerLevel = sectionLevel_;
        // Both are set before a page is started or restarted, because startPage takes the
        // section's header and footer from them and the header may print SECTION.TITLE.
        if (ce.e->section) {
            section_ = &ce;
            sectionLevel_ = lv;
            // A page with only its header takes the section's header instead;
            // a section that follows on stays on the page it finds.
            if (cur_.items.size() == headerItems_)
                restartPage();
            else if (ce.e->sectionNewPage)
                newPage();
            else
                breakAfterSection_ = false;
        }
        // A collapsed subreport prints nothing, its heading included.
        if (lv->title && ce.e->expanded)
            printBand(*lv->title, x);
        Pipeline *p = lv->pipe;
        const size_t ng = lv->groups.size();
        if (ce.e->expanded && p && p->enabled && (lv->detail || ng > 0)) {
            std::vector<QString> keys(ng);
            bool any = false;
            // The outer level may be walking the same pipeline, so its position is saved and
            // restored around these rows.
            p->save();
            for (bool has = p->first(); has; has = p->next()) {
                if (!ce.filter.empty() && !truthOf(eval(ce.filter)))
                    continue;
                if (p->traversal)
                    p->traversal(*p);
                // Once per accepted row, in this order: footers of ended groups, headers of new
                // ones, the detail, then the snapshot. A row the filter rejects takes no part in
                // it and cannot break a group.
                const size_t level = groupBreak(*lv, keys, any);
                if (any && level < ng)
                    groupFooters(*lv, level, x);
                for (size_t i = level; i < ng; ++i) {
                    if (lv->groups[i].g->newPage && !pageEmpty_)
                        newPage();
                    keepGroup(*lv, i, &ce.filter);
                    resetCalcs(lv->groups[i].g->name.toUpper());
                    // Set to 0 before the header prints, so firstOfGroup elements appear in the
                    // header and on the first detail row.
                    groupRows_[lv->groups[i].g->name.toUpper()] = 0;
                    if (lv->groups[i].header)
                        printBand(*lv->groups[i].header, x);
                }
                any = true;
                if (lv->detail) {
                    printBand(*lv->detail, x, [&] { updateCalcs(*lv); });
                    rowPrinted(*lv);
                } else {
                    // Without a detail band the rows still feed the totals for the group footers
                    // and the summary.
                    updateCalcs(*lv);
                }
                takeSnapshot(*lv);
            }
            p->restore();
            if (any)
                groupFooters(*lv, 0, x);
        }
        if (lv->summary) {
            useSnapshot(*lv, true);
            printBand(*lv->summary, x);
            useSnapshot(*lv, false);
        }
        if (ce.e->section) {
            section_ = outerSection;
            sectionLevel_ = outerLevel;
            // The next body band that prints moves to a new page, unless a section follows that is
            // to stay on the same one.
            breakAfterSection_ = true;
        }
    }

    // Lays out the whole report once. All the state of an earlier pass is reset first; anything
    // left over would make the second pass differ from the one that counted the pages.
    void runPass()
    {
        cur_.items.clear();
        pageIndex_ = 0;
        pageNo_ = 0;
        run_ = 0;
        runCount_.clear();
        restartNumbering_ = false;
        line_ = 0;
        section_ = nullptr;
        sectionLevel_ = nullptr;
        pageFooter_ = nullptr;
        breakAfterSection_ = false;
        snapshots_.clear();
        main_.snapshot.clear();
        for (auto &l : subs_)
            l->snapshot.clear();
        overrides_.clear();
        hidden_.clear();
        groupRows_.clear();
        for (const auto &c : calcStore_)
            c->clear();
        // Evaluated in template order, so a later assignment can read a text set by an earlier
        // one. This happens before first() is called on the main pipeline.
        for (auto &[target, rule] : assigns_) {
            const XValue v = eval(rule);
            const int dot = int(target.indexOf(QLatin1Char('.')));
            const QString name = target.left(dot), prop = target.mid(dot + 1);
            if (prop == QLatin1String("VISIBLE")) {
                if (truthOf(v))
                    hidden_.erase(name);
                else
                    hidden_.insert(name);
                continue;
            }
            Override &o = overrides_[name];
            if (prop == QLatin1String("COLOUR") || prop == QLatin1String("COLOR")) {
                o.hasColour = true;
                // A number is passed on as decimal digits so that colourOf reads it as a TColor:
                // 255 becomes "255" and gives red.
                o.colour = v.type == XValue::Num ? colourOf(QString::number(qint64(v.n))) : colourOf(valueText(v));
            } else if (prop == QLatin1String("FONTBOLD")) {
                o.hasBold = true;
                o.bold = truthOf(v);
            } else if (prop == QLatin1String("FONTITALIC")) {
                o.hasItalic = true;
                o.italic = truthOf(v);
            } else if (prop == QLatin1String("FONTSIZE")) {
                o.hasSize = true;
                o.size = valueNumber(v);
            } else {
                o.hasText = true;
                o.text = valueText(v);
            }
        }

        // The first page's header already sees the first record.
        Pipeline *p = main_.pipe;
        const bool walk = p && p->enabled;
        bool has = false;
        if (walk) {
            p->save();
            has = p->first();
        }
        startPage();
        if (main_.title)
            printBand(*main_.title, t_.marginLeft);

        const size_t ng = main_.groups.size();
        std::vector<QString> keys(ng);
        bool any = false;
        const int cols = std::max(1, t_.columns);
        const double colW = t_.columnWidth > 0 ? t_.columnWidth : t_.printableWidth() / cols;
        int col = 0;
        double rowTop = 0, rowEnd = 0;
        // Closes a label row that is only partly filled, so the next full-width band starts below
        // it. It does nothing at the start of a row.
        auto endRow = [&] {
            if (col > 0) {
                y_ = rowEnd;
                col = 0;
            }
        };
        if (main_.detail && t_.skipLabels > 0) {
            // The first labels start where the sheet's used positions end.
            const double h = main_.detail->b->height;
            // With 3 columns and 5 positions used, one full row is skipped and printing starts in
            // the third column of the next.
            y_ += h * (t_.skipLabels / cols);
            col = t_.skipLabels % cols;
            rowTop = y_;
            rowEnd = col > 0 ? y_ + h : 0;
        }
        if (walk) {
            for (; has; has = p->next()) {
                if (p->traversal)
                    p->traversal(*p);
                const size_t level = groupBreak(main_, keys, any);
                if (any && level < ng) {
                    endRow();
                    groupFooters(main_, level, t_.marginLeft);
                }
                for (size_t i = level; i < ng; ++i) {
                    endRow();
                    const Group &g = *main_.groups[i].g;
                    // The first group needs no restart, because numbering has just begun at 1.
                    // restartNumbering_ is set before the page call, as startPage and restartPage
                    // act on it.
                    if (g.resetPageNo && any) {
                        restartNumbering_ = true;
                        if (pageEmpty_) { // only its header so far: that page becomes the group's first
                            restartPage();
                        } else {
                            newPage();
                        }
                    } else if (g.newPage && !pageEmpty_) {
                        newPage();
                    }
                    // groupHeight counts a full band height for each row, which holds for a single
                    // column only.
                    if (cols == 1)
                        keepGroup(main_, i, nullptr);
                    // After the old group's footers and before the new header, so each prints its
                    // own totals.
                    resetCalcs(main_.groups[i].g->name.toUpper());
                    groupRows_[main_.groups[i].g->name.toUpper()] = 0;
                    if (main_.groups[i].header)
                        printBand(*main_.groups[i].header, t_.marginLeft);
                }
                any = true;
                ++line_;
                if (main_.detail) {
                    if (cols == 1) {
                        const int massimo = main_.detail->b->maxRows;
                        // With a limit of 25, the 26th row opens a new page. startPage sets the
                        // counter to 0 and it rises after printing, so a row that moved to a new
                        // page by itself counts as that page's first.
                        if (massimo > 0 && detailRows_ >= massimo && !pageEmpty_)
                            newPage();
                        printBand(*main_.detail, t_.marginLeft, [&] { updateCalcs(main_); });
                        rowPrinted(main_);
                        ++detailRows_;
                    } else {
                        // Label sheets: left to right, then down.
                        if (col == 0)
                            rowTop = y_;
                        else
                            y_ = rowTop;
                        const int pageBefore = pageNo_;
                        printBand(*main_.detail, t_.marginLeft + colW * col, [&] { updateCalcs(main_); });
                        if (pageNo_ != pageBefore) {
                            // The break changed y_, so the row's top is worked back from where the
                            // label ended on the new page.
                            col = 0;
                            rowTop = y_ - main_.detail->b->height;
                        }
                        // The first label starts the measure again and later ones can only extend
                        // it, so the next row begins below the tallest label.
                        rowEnd = std::max(col == 0 ? 0.0 : rowEnd, y_);
                        if (++col == cols)
                            endRow();
                    }
                } else {
                    updateCalcs(main_);
                }
                takeSnapshot(main_);
            }
            // The closing footers and the summary still print the last row, because they read its
            // values from the snapshot.
            p->restore();
        }
        endRow();
        if (any)
            groupFooters(main_, 0, t_.marginLeft);
        useSnapshot(main_, true);
        if (main_.summary)
            printBand(*main_.summary, t_.marginLeft);
        useSnapshot(main_, false);
        // Hands out the last page. A report without rows comes here as well and still gives one
        // page.
        finishPage();
    }
};

} // namespace

// Failures from the engine and from table access become false and a message; error may be null.
// Pages handed to the sink before the failure stay with it, so a caller that cannot use half a
// report must drop them itself.
bool layoutReport(const ReportTemplate &t, const std::vector<Pipeline *> &pipelines, const PageSink &sink,
                  QString *error)
{
    try {
        Engine e(t, pipelines, sink);
        e.run();
        return true;
    } catch (const LayoutError &e) {
        if (error)
            *error = e.message;
    } catch (const TableError &e) {
        if (error)
            *error = QString::fromStdString(e.what());
    }
    return false;
}

// Collects the pages in memory. Unlike the version with a sink, it leaves nothing half done: when
// the layout fails, out is emptied again.
bool layoutReport(const ReportTemplate &t, const std::vector<Pipeline *> &pipelines, PageList &out, QString *error)
{
    out = PageList();
    out.width = t.paperWidth();
    out.height = t.paperHeight();
    const PageSink keep = [&out](Page &p, int, QString *) {
        out.pages.push_back(std::move(p));
        return true;
    };
    if (layoutReport(t, pipelines, keep, error))
        return true;
    out = PageList();
    return false;
}

} // namespace vorn::report
