// Report engine: groups inside subreports, section subreports with their
// own page header, font rules, groups switched by a pipeline's tag and the
// pages as a stream, each read back from the page list and the PDF text.

#include "platform/report/designer.h"
#include "platform/report/layout.h"
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::report;

namespace {

// Runs an external tool and hands back what it wrote to standard output. A tool that can't start,
// takes longer than 60 seconds or ends with a non-zero code gives no exception: the result is then
// a text such as "<pdfinfo failed: ...>" with the tool's error output, which the comparisons print
// when they don't match.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of one PDF page (1-based), or of the whole file.
QString pdfText(const QString &pdf, int page = 0)
{
    // The -layout option keeps the placing of the page, so a caption and an amount on the same row
    // come out on the same line, left before right. The checks with inOrder() count on that.
    QStringList args{QStringLiteral("-layout")};
    // First and last page get the same number, which limits the text to that page. With page 0
    // both options are left out and the tool reads the whole file.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" in place of an output file sends the text to standard output, where run() picks it
    // up.
    return run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

// Takes the number after "Pages:" in the output of pdfinfo. Without such a line, as when run()
// returned its failure text, the result is -1, which can't equal an expected page count.
int pdfPages(const QString &pdf)
{
    for (const QString &l : run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return -1;
}

// Reads the printed texts of a page in the order of its items, trimmed. Items of other kinds and
// blank texts are left out, so a test lists just what a reader would see and doesn't depend on
// padding.
QStringList texts(const Page &p)
{
    QStringList out;
    for (const PageItem &i : p.items)
        if (i.kind == PageItem::Text && !i.text.trimmed().isEmpty())
            out << i.text.trimmed();
    return out;
}

// Joins the pages in order and drops the page boundaries. A test that cares where a page breaks
// has to use texts() on the single page.
QStringList allTexts(const PageList &pl)
{
    QStringList out;
    for (const Page &p : pl.pages)
        out += texts(p);
    return out;
}

// True when the lines hold the wanted texts in this order.
::testing::AssertionResult inOrder(const QString &text, const QStringList &want)
{
    // The search goes on behind the last match, so a text wanted twice must really be there twice:
    // "2,25" as a line and again as its total. Other text may stand in between, and a match may be
    // part of a longer word, as "Vendita 1" is in "Vendita 11".
    qsizetype at = 0;
    for (const QString &w : want) {
        const qsizetype i = text.indexOf(w, at);
        if (i < 0)
            return ::testing::AssertionFailure()
                   << "\"" << w.toStdString() << "\" missing after offset " << at << " in:\n"
                   << text.toStdString();
        // Skipping the whole match, not just one character, keeps two wanted texts from sharing
        // the same characters.
        at = i + w.size();
    }
    return ::testing::AssertionSuccess();
}

// Builds a field that prints the value of an expression. Tests that want a plain column pass {} as
// the expression and then fill in pipeline and field themselves. Whatever isn't set here, such as
// y or the font size, keeps the default of Element.
Element text(const QString &name, const QString &expression, double x = 0, double w = 80)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = name;
    e.expression = expression;
    e.x = x;
    e.w = w;
    return e;
}

// Unlike text(), the caption goes into the element's text and is printed as it stands, without
// being worked out as an expression.
Element label(const QString &name, const QString &caption, double x = 0, double w = 80)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = name;
    e.text = caption;
    e.x = x;
    e.w = w;
    return e;
}

// Builds a running total over a field of the pipeline. The reset argument names the group whose
// change starts the total again, or is "report" for a total over the whole run of the template
// that holds it. With this format 15.5 prints as "15,50" and 1342.5 as "1.342,50".
Element sum(const QString &name, const QString &pipe, const QString &field, const QString &reset, double x)
{
    Element e;
    e.kind = ElementKind::Calc;
    e.name = name;
    e.pipeline = pipe;
    e.field = field;
    e.reset = reset;
    e.format = QStringLiteral("@ZE 999.999,99");
    e.x = x;
    e.w = 30;
    e.align = Align::Right;
    return e;
}

// Wraps a template as an element of a band. The template is held by a shared pointer, so a caller
// that keeps its own pointer still refers to the same template. Position, row filter and section
// flag are left for the caller to set on the returned element.
Element subreport(const QString &name, std::shared_ptr<ReportTemplate> t)
{
    Element e;
    e.kind = ElementKind::Subreport;
    e.name = name;
    e.sub = std::move(t);
    return e;
}

} // namespace

// The lines of each document grouped by kind, then by category: headers
// print the new key, footers the key and the sum of the group that ended,
// the summary the document's total; the keys start again for each
// document.
TEST(ReportSections, GroupsInsideSubreportsOnTwoLevels)
{
    MemoryPipeline docs(QStringLiteral("PP_DOC"), {"NUMERO"});
    MemoryPipeline lines(QStringLiteral("PP_RIGHE"), {"NUMERO", "TIPO", "CAT", "IMPORTO"});
    docs.addRow({XValue::number(1)});
    docs.addRow({XValue::number(2)});
    // The line of document 2 stands between those of document 1, so the result is right only if
    // the filter picks the lines per document. Within document 1 the kinds come as V, V, V, A:
    // groups follow the order of the rows and aren't sorted, which is why V is expected before A.
    const struct
    {
        int doc;
        const char *tipo, *cat;
        double importo;
    } rows[] = {{1, "V", "A", 10}, {2, "V", "B", 1}, {1, "V", "A", 5.5}, {1, "V", "B", 2.25}, {1, "A", "A", 100}};
    for (const auto &r : rows)
        lines.addRow({XValue::number(r.doc), XValue::text(QString::fromLatin1(r.tipo)),
                      XValue::text(QString::fromLatin1(r.cat)), XValue::number(r.importo)});

    // The inner template names its own pipeline and groups. It is run once for each document row,
    // and its summary band then closes that document, not the whole print.
    auto sub = std::make_shared<ReportTemplate>();
    sub->pipeline = QStringLiteral("PP_RIGHE");
    // The outer group comes first: G_TIPO encloses G_CAT. A change of kind also ends the category,
    // as the totals expected below show.
    sub->groups = {Group{QStringLiteral("G_TIPO"), QStringLiteral("PP_RIGHE.TIPO")},
                   Group{QStringLiteral("G_CAT"), QStringLiteral("PP_RIGHE.CAT")}};
    // No expression here: the value comes straight from the column through pipeline and field, and
    // the numeric format turns 10 into "10,00".
    Element importo = text(QStringLiteral("DB_IMPORTO"), {}, 100, 30);
    importo.pipeline = QStringLiteral("PP_RIGHE");
    importo.field = QStringLiteral("IMPORTO");
    importo.format = QStringLiteral("@ZE 999.999,99");
    importo.align = Align::Right;
    // Footers are listed from the inner group to the outer one, the order in which they are
    // expected on the page. Each total resets on the group of its own footer, and the one in the
    // summary on "report".
    sub->bands = {
        Band{BandKind::GroupHeader,
             QStringLiteral("G_TIPO"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_TIPO"), QStringLiteral("\"Tipo \" + PP_RIGHE.TIPO"))}},
        Band{BandKind::GroupHeader,
             QStringLiteral("G_CAT"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_CAT"), QStringLiteral("\"Categoria \" + PP_RIGHE.CAT"))}},
        Band{BandKind::Detail, {}, 5, false, {}, {importo}},
        Band{BandKind::GroupFooter,
             QStringLiteral("G_CAT"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_TCAT"), QStringLiteral("\"Totale categoria \" + PP_RIGHE.CAT")),
              sum(QStringLiteral("CL_CAT"), QStringLiteral("PP_RIGHE"), QStringLiteral("IMPORTO"),
                  QStringLiteral("G_CAT"), 100)}},
        Band{BandKind::GroupFooter,
             QStringLiteral("G_TIPO"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_TTIPO"), QStringLiteral("\"Totale tipo \" + PP_RIGHE.TIPO")),
              sum(QStringLiteral("CL_TIPO"), QStringLiteral("PP_RIGHE"), QStringLiteral("IMPORTO"),
                  QStringLiteral("G_TIPO"), 100)}},
        Band{BandKind::Summary,
             {},
             5,
             false,
             {},
             {label(QStringLiteral("LB_TDOC"), QStringLiteral("Totale documento")),
              sum(QStringLiteral("CL_DOC"), QStringLiteral("PP_RIGHE"), QStringLiteral("IMPORTO"),
                  QStringLiteral("report"), 100)}},
    };
    Element sr = subreport(QStringLiteral("SR_RIGHE"), sub);
    // Starts the subreport 6 mm down, just below the document's title line, in a band that is
    // itself 6 mm high. The lines then push the band further down as they print.
    sr.y = 6;
    // Ties the lines to the current document row. For document 1 it lets four of the five lines
    // through, for document 2 one.
    sr.filter = QStringLiteral("PP_RIGHE.NUMERO = PP_DOC.NUMERO");
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_DOC");
    t.bands = {
        Band{BandKind::Detail,
             {},
             6,
             false,
             {},
             {text(QStringLiteral("DB_DOC"), QStringLiteral("\"Documento \" + LTRIM(STR(PP_DOC.NUMERO))")), sr}}};

    // The same template read back from its XML, so the groups of the
    // subreport go through the file too.
    ReportTemplate back;
    QString err;
    // Must hold before anything else is read: the rest of the test works on the template read
    // back, not on the one built above.
    ASSERT_TRUE(fromXml(toXml(t).toUtf8(), back, &err)) << err.toStdString();
    // Element 1 is the subreport, as element 0 of the band is the document's title. Two groups
    // here mean that both levels came through the XML.
    ASSERT_EQ(back.bands[0].elements[1].sub->groups.size(), 2u);
    Report r;
    r.setLayout(back);
    // The pipelines are passed by address and matched to the template by their names. They are
    // declared before the report, so they are destroyed after it.
    r.attach(&docs);
    r.attach(&lines);
    PageList pages;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    // For document 1, category A gives 10 + 5.5 = 15.50 and B gives 2.25, so kind V is 17.75; with
    // 100 of kind A the document comes to 117.75. A footer shows the key of the group that ended,
    // although the row that caused the break already has the next one.
    const QStringList want = {"Documento 1", "Tipo V", "Categoria A", "10,00", "5,50", "Totale categoria A", "15,50",
                              "Categoria B", "2,25", "Totale categoria B", "2,25", "Totale tipo V", "17,75", "Tipo A",
                              "Categoria A", "100,00", "Totale categoria A", "100,00", "Totale tipo A", "100,00",
                              "Totale documento", "117,75",
                              // The second document: its own groups from the start.
                              "Documento 2", "Tipo V", "Categoria B", "1,00", "Totale categoria B", "1,00",
                              "Totale tipo V", "1,00", "Totale documento", "1,00"};
    // Compares the whole list, so a header printed twice or a footer too many fails as well as a
    // missing text. On a mismatch the actual texts are shown, separated by bars.
    EXPECT_EQ(allTexts(pages), want) << allTexts(pages).join(u'|').toStdString();

    // The folder and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("gruppi.pdf"));
    ASSERT_TRUE(r.writePdf(pdf, &err)) << err.toStdString();
    EXPECT_TRUE(inOrder(pdfText(pdf), want));
}

// A subreport inside a subreport, each grouped: per document its lines by
// kind, per line its notes by author.
TEST(ReportSections, GroupedSubreportInsideAGroupedSubreport)
{
    MemoryPipeline docs(QStringLiteral("PP_DOC"), {"NUMERO"});
    MemoryPipeline lines(QStringLiteral("PP_RIGHE"), {"NUMERO", "RIGA", "TIPO"});
    MemoryPipeline notes(QStringLiteral("PP_NOTE"), {"RIGA", "AUTORE", "TESTO"});
    docs.addRow({XValue::number(7)});
    lines.addRow({XValue::number(7), XValue::number(1), XValue::text(QStringLiteral("M"))});
    lines.addRow({XValue::number(7), XValue::number(2), XValue::text(QStringLiteral("M"))});
    lines.addRow({XValue::number(7), XValue::number(3), XValue::text(QStringLiteral("S"))});
    const char *const n[][3] = {{"1", "Anna", "n1"}, {"1", "Anna", "n2"}, {"1", "Bruno", "n3"}, {"3", "Bruno", "n4"}};
    for (const auto &r : n)
        notes.addRow({XValue::number(QString::fromLatin1(r[0]).toInt()), XValue::text(QString::fromLatin1(r[1])),
                      XValue::text(QString::fromLatin1(r[2]))});

    auto inner = std::make_shared<ReportTemplate>();
    inner->pipeline = QStringLiteral("PP_NOTE");
    inner->groups = {Group{QStringLiteral("G_AUT"), QStringLiteral("PP_NOTE.AUTORE")}};
    inner->bands = {
        Band{BandKind::GroupHeader,
             QStringLiteral("G_AUT"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_AUT"), QStringLiteral("\"di \" + PP_NOTE.AUTORE"))}},
        Band{BandKind::Detail, {}, 5, false, {}, {text(QStringLiteral("DB_NOTA"), QStringLiteral("PP_NOTE.TESTO"))}},
        Band{BandKind::GroupFooter,
             QStringLiteral("G_AUT"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_FAUT"), QStringLiteral("\"fine \" + PP_NOTE.AUTORE"))}}};
    Element srNote = subreport(QStringLiteral("SR_NOTE"), inner);
    srNote.y = 5;
    // Compares with the current row of the middle report, not of the outermost one. The notes are
    // thus chosen again for each line, while the lines themselves are chosen per document by the
    // filter further down.
    srNote.filter = QStringLiteral("PP_NOTE.RIGA = PP_RIGHE.RIGA");
    auto mid = std::make_shared<ReportTemplate>();
    mid->pipeline = QStringLiteral("PP_RIGHE");
    mid->groups = {Group{QStringLiteral("G_TIPO"), QStringLiteral("PP_RIGHE.TIPO")}};
    mid->bands = {
        Band{BandKind::GroupHeader,
             QStringLiteral("G_TIPO"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_TIPO"), QStringLiteral("\"Tipo \" + PP_RIGHE.TIPO"))}},
        Band{BandKind::Detail,
             {},
             5,
             false,
             {},
             {text(QStringLiteral("DB_RIGA"), QStringLiteral("\"Riga \" + LTRIM(STR(PP_RIGHE.RIGA))")), srNote}},
        Band{BandKind::GroupFooter,
             QStringLiteral("G_TIPO"),
             5,
             false,
             {},
             {text(QStringLiteral("DB_FTIPO"), QStringLiteral("\"Fine tipo \" + PP_RIGHE.TIPO"))}}};
    Element srRighe = subreport(QStringLiteral("SR_RIGHE"), mid);
    srRighe.y = 5;
    // The outer link works on the document number. Both filters are in force at once when a note
    // is printed: document 7 selects the lines, and the current line selects the notes.
    srRighe.filter = QStringLiteral("PP_RIGHE.NUMERO = PP_DOC.NUMERO");
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_DOC");
    t.bands = {
        Band{BandKind::Detail, {}, 5, false, {}, {label(QStringLiteral("LB_DOC"), QStringLiteral("Doc")), srRighe}}};
    Report r;
    r.setLayout(t);
    r.attach(&docs);
    r.attach(&lines);
    r.attach(&notes);
    PageList pages;
    QString err;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    // "Riga 2" is followed at once by "Fine tipo M": a subreport without rows prints neither group
    // header nor footer. Under "Riga 3" the heading "di Bruno" appears again although Bruno was
    // also the last author before, so the inner group starts afresh on each run.
    const QStringList want = {"Doc",       "Tipo M",   "Riga 1",   "di Anna",    "n1",         "n2",
                              "fine Anna", "di Bruno", "n3",       "fine Bruno", "Riga 2",     "Fine tipo M",
                              "Tipo S",    "Riga 3",   "di Bruno", "n4",         "fine Bruno", "Fine tipo S"};
    EXPECT_EQ(allTexts(pages), want) << allTexts(pages).join(u'|').toStdString();
}

// Two sections: sales run over two pages under their own header, purchases
// (no header of their own) under the report's header, whose text follows
// the running section; what follows the sections starts a new page under
// the report's header again. Page numbers run through.
TEST(ReportSections, SectionSubreportsStartPagesWithTheirOwnHeader)
{
    MemoryPipeline ditta(QStringLiteral("PP_DITTA"), {"RAGSOC"});
    ditta.addRow({XValue::text(QStringLiteral("Rossi S.r.l."))});
    MemoryPipeline ven(QStringLiteral("PP_VEN"), {"DESCR"});
    MemoryPipeline acq(QStringLiteral("PP_ACQ"), {"DESCR"});
    // With 11 rows to a page, 14 sales make one full page and one with the rows 12 to 14. The
    // three purchases fit on a single page.
    for (int i = 1; i <= 14; ++i)
        ven.addRow({XValue::text(QStringLiteral("Vendita %1").arg(i))});
    for (int i = 1; i <= 3; ++i)
        acq.addRow({XValue::text(QStringLiteral("Acquisto %1").arg(i))});

    // Makes the template of one section: a title, which the report's header reads as
    // SECTION.TITLE, and a detail band that prints one column. It returns the shared pointer, so
    // that a caller can still add bands of its own before the template goes into an element.
    auto section = [](const char *title, const char *pipe) {
        auto s = std::make_shared<ReportTemplate>();
        s->title = QString::fromLatin1(title);
        s->pipeline = QString::fromLatin1(pipe);
        Element d = text(QStringLiteral("DB_DESCR"), {});
        d.pipeline = s->pipeline;
        d.field = QStringLiteral("DESCR");
        s->bands.push_back(Band{BandKind::Detail, {}, 6, false, {}, {d}});
        return s;
    };
    auto vendite = section("VENDITE", "PP_VEN");
    // Gives the sales a page header of their own, put before the detail band. One of its texts
    // reads PP_DITTA, the pipeline of the enclosing report, so the outer row must stay reachable
    // while the section prints. At 8 mm it is as high as the report's header, which keeps 11 rows
    // to a page.
    vendite->bands.insert(vendite->bands.begin(),
                          Band{BandKind::PageHeader,
                               {},
                               8,
                               false,
                               {},
                               {label(QStringLiteral("LB_VEN"), QStringLiteral("Registro vendite")),
                                text(QStringLiteral("DB_VDITTA"), QStringLiteral("PP_DITTA.RAGSOC"), 100)}});
    auto acquisti = section("ACQUISTI", "PP_ACQ");

    ReportTemplate t;
    t.pageHeight = 100; // 66 mm of body between header and footer: 11 rows
    t.pipeline = QStringLiteral("PP_DITTA");
    // The title is looked up each time the header prints. While purchases run it is "ACQUISTI" and
    // the header reads "REGISTRO ACQUISTI"; after the sections it is empty and the header reads
    // "RIEPILOGO".
    Element head = text(QStringLiteral("DB_TESTA"), QStringLiteral("IIF(EMPTY(SECTION.TITLE), \"RIEPILOGO\", "
                                                                   "\"REGISTRO \" + SECTION.TITLE)"));
    Element page;
    page.kind = ElementKind::SysVar;
    page.name = QStringLiteral("SV_PAGINA");
    // Prints both the page number and the number of pages, as in "Pagina 1 di 4". The total has to
    // be known before the first page is finished.
    page.text = QStringLiteral("pageofpages");
    page.x = 120;
    page.w = 60;
    Element sv = subreport(QStringLiteral("SR_VEN"), vendite);
    // The flag makes the difference between a subreport that flows inside its band and one that
    // takes pages of its own.
    sv.section = true;
    Element sa = subreport(QStringLiteral("SR_ACQ"), acquisti);
    sa.section = true;
    // The detail band is 0 mm high because it does nothing but hold the two sections. Sales are
    // expected on page 1, so neither the band nor the first section may leave an empty page in
    // front.
    t.bands = {Band{BandKind::PageHeader, {}, 8, false, {}, {head}}, Band{BandKind::Detail, {}, 0, false, {}, {sv, sa}},
               Band{BandKind::Summary, {}, 6, false, {}, {label(QStringLiteral("LB_FINE"), QStringLiteral("Fine"))}},
               Band{BandKind::PageFooter, {}, 6, false, {}, {page}}};
    ReportTemplate back;
    QString err;
    ASSERT_TRUE(fromXml(toXml(t).toUtf8(), back, &err)) << err.toStdString();
    // The flag has to survive the XML, since the run below uses the template that was read back.
    EXPECT_TRUE(back.bands[1].elements[0].section);

    Report r;
    r.setLayout(back);
    r.attach(&ditta);
    r.attach(&ven);
    r.attach(&acq);
    PageList pages;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    // Stops the test on a wrong page count, because the loop below reaches pages 0 to 3 by index.
    ASSERT_EQ(pages.pages.size(), 4u) << allTexts(pages).join(u'|').toStdString();
    // Names the headers, the first and last row and the page number of each page, not all its
    // texts. The comparison is by whole item, so "Vendita 1" can't be satisfied by "Vendita 11".
    const QStringList want[] = {
        {"Registro vendite", "Rossi S.r.l.", "Vendita 1", "Vendita 11", "Pagina 1 di 4"},
        {"Registro vendite", "Rossi S.r.l.", "Vendita 12", "Vendita 14", "Pagina 2 di 4"},
        {"REGISTRO ACQUISTI", "Acquisto 1", "Acquisto 3", "Pagina 3 di 4"},
        {"RIEPILOGO", "Fine", "Pagina 4 di 4"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QStringList got = texts(pages.pages[i]);
        for (const QString &w : want[i])
            EXPECT_TRUE(got.contains(w)) << w.toStdString() << " in " << got.join(u'|').toStdString();
    }
    // Each header only on its own pages.
    EXPECT_FALSE(texts(pages.pages[0]).contains(QStringLiteral("RIEPILOGO")));
    EXPECT_FALSE(texts(pages.pages[2]).contains(QStringLiteral("Registro vendite")));
    // The filter is case sensitive: the header "Registro vendite" doesn't count, and what is left
    // are the rows 12, 13 and 14.
    EXPECT_EQ(texts(pages.pages[1]).filter(QStringLiteral("Vendita")).size(), 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sezioni.pdf"));
    ASSERT_TRUE(r.writePdf(pdf, &err)) << err.toStdString();
    ASSERT_EQ(pdfPages(pdf), 4);
    EXPECT_TRUE(inOrder(pdfText(pdf, 1), {"Registro vendite", "Vendita 1", "Vendita 11", "Pagina 1 di 4"}));
    EXPECT_TRUE(inOrder(pdfText(pdf, 2), {"Registro vendite", "Vendita 12", "Vendita 14", "Pagina 2 di 4"}));
    EXPECT_TRUE(inOrder(pdfText(pdf, 3), {"REGISTRO ACQUISTI", "Acquisto 1", "Acquisto 3", "Pagina 3 di 4"}));
    EXPECT_TRUE(inOrder(pdfText(pdf, 4), {"RIEPILOGO", "Fine", "Pagina 4 di 4"}));
    EXPECT_FALSE(pdfText(pdf, 3).contains(QStringLiteral("Registro vendite")));

    // The designer shows and sets the flag on subreports only.
    DesignerModel m(r);
    // Properties are addressed by band and element. Band 1, element 0 is the sales section, and
    // the flag reads as the text "1".
    EXPECT_EQ(m.property(1, 0, QStringLiteral("section")), QStringLiteral("1"));
    // Switches the purchases back to an ordinary subreport. The check that follows looks into the
    // model's layout, not just at the value returned.
    EXPECT_TRUE(m.setProperty(1, 1, QStringLiteral("section"), QStringLiteral("0"), &err)) << err.toStdString();
    EXPECT_FALSE(m.layout().bands[1].elements[1].section);
    // Band 0, element 0 is the text of the page header, which isn't a subreport, so the designer
    // has to refuse the property.
    EXPECT_FALSE(m.setProperty(0, 0, QStringLiteral("section"), QStringLiteral("1"), &err));
}

// Bold, italic and size by rule over the row and by the assignments before
// the print; the PDF carries the bold and italic faces only where asked,
// and the designer keeps the rules through its save.
TEST(ReportSections, FontRulesReachThePageAndThePdf)
{
    MemoryPipeline rows(QStringLiteral("PP_LISTA"), {"DESCR", "VALORE", "CHECK"});
    // The two rows are opposites: 5 with "N" must come out bold and upright, -2 with "S" regular
    // in weight and italic. A rule worked out once for the whole band instead of per row would
    // fail on one of them.
    rows.addRow({XValue::text(QStringLiteral("riga positiva")), XValue::number(5), XValue::text(QStringLiteral("N"))});
    rows.addRow({XValue::text(QStringLiteral("riga negativa")), XValue::number(-2), XValue::text(QStringLiteral("S"))});

    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_LISTA");
    Element d = text(QStringLiteral("DB_DESCR"), {});
    d.pipeline = QStringLiteral("PP_LISTA");
    d.field = QStringLiteral("DESCR");
    d.boldRule = QStringLiteral("PP_LISTA.VALORE > 0");
    d.italicRule = QStringLiteral("PP_LISTA.CHECK = \"S\"");
    d.sizeRule = QStringLiteral("IIF(PP_LISTA.VALORE > 0, 14, 0)"); // 0 keeps the element's size
    Element title = label(QStringLiteral("LBS_TITOLO"), QStringLiteral("Titolo"));
    t.bands = {Band{BandKind::Title, {}, 8, false, {}, {title}}, Band{BandKind::Detail, {}, 8, false, {}, {d}}};
    // Each entry is a target and an expression worked out before the print. The second target is
    // written in other letter case on purpose: it must reach the same element, as the size 16
    // checked below shows. A colour is given as a quoted name, since the value is an expression.
    t.beforePrint = {{QStringLiteral("LBS_TITOLO.FONTBOLD"), QStringLiteral(".T.")},
                     {QStringLiteral("lbs_titolo.FontSize"), QStringLiteral("16")},
                     {QStringLiteral("LBS_TITOLO.COLOUR"), QStringLiteral("\"clRed\"")}};

    Report r;
    r.setLayout(t);
    r.attach(&rows);
    PageList pages;
    QString err;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    // Fonts are kept by the printed text, which works because the three texts differ. The colour
    // is found through the element's name instead, so it is picked up whatever the title's text
    // is.
    std::map<QString, FontSpec> font;
    QColor titleColour;
    for (const PageItem &i : pages.pages.at(0).items) {
        font[i.text.trimmed()] = i.font;
        if (i.name == QLatin1String("LBS_TITOLO"))
            titleColour = i.colour;
    }
    // The colour assignment colours the title and leaves its text alone.
    ASSERT_TRUE(font.count(QStringLiteral("Titolo")));
    // The name "clRed" has to arrive on the page as pure red.
    EXPECT_EQ(titleColour, QColor(255, 0, 0));
    EXPECT_TRUE(font[QStringLiteral("Titolo")].bold);
    EXPECT_EQ(font[QStringLiteral("Titolo")].size, 16);
    // For the first row the size rule gives 14. For the second it gives 0, which leaves the
    // element at its own size of 10.
    const FontSpec pos = font[QStringLiteral("riga positiva")], neg = font[QStringLiteral("riga negativa")];
    EXPECT_TRUE(pos.bold);
    EXPECT_FALSE(pos.italic);
    EXPECT_EQ(pos.size, 14);
    EXPECT_FALSE(neg.bold);
    EXPECT_TRUE(neg.italic);
    EXPECT_EQ(neg.size, 10);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("font.pdf"));
    ASSERT_TRUE(r.writePdf(pdf, &err)) << err.toStdString();
    EXPECT_TRUE(inOrder(pdfText(pdf), {"Titolo", "riga positiva", "riga negativa"}));
    // pdffonts lists the fonts used in the file by name, so a bold or italic face shows up there.
    // Some families call their slanted face Oblique, hence the two names accepted.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Italic")) || fonts.contains(QStringLiteral("Oblique")))
        << fonts.toStdString();
    // Without the rules and assignments: regular faces only.
    r.layout().beforePrint.clear();
    // The element is changed in place in the report's layout. The size rule may stay, as it
    // changes no face. writePdf() runs the report again, so the new file follows the changed
    // layout.
    Element *e = r.element(QStringLiteral("DB_DESCR"));
    e->boldRule.clear();
    e->italicRule.clear();
    ASSERT_TRUE(r.writePdf(pdf, &err)) << err.toStdString();
    const QString plain = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_FALSE(plain.contains(QStringLiteral("Bold"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("Italic"))) << plain.toStdString();

    // An unknown property is refused by name rather than taken as a text.
    r.layout().beforePrint = {{QStringLiteral("LBS_TITOLO.ALTEZZA"), QStringLiteral("5")}};
    // The target has a known element but a property that can't be assigned. The run must fail, and
    // the message must name the target so that the user can find the wrong entry.
    EXPECT_FALSE(r.run(pages, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("LBS_TITOLO.ALTEZZA"))) << err.toStdString();

    // The designer edits and saves the rules; a rule that does not compile is refused.
    r.layout() = t;
    // Tells the model's save() where to write. The same name is used to load the file again below.
    r.templateFileName = dir.filePath(QStringLiteral("FONT.rtm"));
    DesignerModel m(r);
    EXPECT_TRUE(m.setProperty(1, 0, QStringLiteral("boldRule"), QStringLiteral("PP_LISTA.VALORE < 0"), &err))
        << err.toStdString();
    // The expression ends after the operator and doesn't compile. The refused value mustn't leave
    // a trace: the size rule is compared with the old one after the save.
    EXPECT_FALSE(m.setProperty(1, 0, QStringLiteral("sizeRule"), QStringLiteral("PP_LISTA.VALORE >"), &err));
    ASSERT_TRUE(m.save(&err)) << err.toStdString();
    ReportTemplate saved;
    ASSERT_TRUE(loadTemplate(r.templateFileName, saved, &err)) << err.toStdString();
    // Band 1 is the detail band. The bold rule must be the edited one, while the italic rule, the
    // size rule and the assignments before the print must come back unchanged.
    const Element &se = saved.bands[1].elements[0];
    EXPECT_EQ(se.boldRule, QStringLiteral("PP_LISTA.VALORE < 0"));
    EXPECT_EQ(se.italicRule, d.italicRule);
    EXPECT_EQ(se.sizeRule, d.sizeRule);
    EXPECT_EQ(saved.beforePrint, t.beforePrint);
}

// Statistics lists switch their groups by the tag of the print's pipeline:
// a group that is off breaks on "" and its bands are hidden; the first row
// of each group is its subtotal row (TIPO "*"), which prints as the group
// header and never as a detail line; a subtotal of an upper level opens a
// group of the lower one with a blank key, whose bands stay off.
TEST(ReportSections, GroupsSwitchedByThePipelineTag)
{
    MemoryPipeline rows(QStringLiteral("PP_STAMPA"), {"TIPO", "INDICE1", "INDICE2", "LIVELLO", "IMPORTO"});
    // Each subtotal row stands before the rows it sums up: A with 30, then A1 with 10 and its
    // line, then A2 with 20 and its line. A subtotal of the first level has a blank INDICE2, which
    // is the blank key of the lower group.
    const struct
    {
        const char *tipo, *i1, *i2, *livello;
        double importo;
    } data[] = {
        {"*", "A", "", "Gruppo A", 30},   {"*", "A", "A1", "Sotto A1", 10}, {" ", "A", "A1", "riga a1", 10},
        {"*", "A", "A2", "Sotto A2", 20}, {" ", "A", "A2", "riga a2", 20},  {"*", "B", "", "Gruppo B", 5},
        {"*", "B", "B1", "Sotto B1", 5},  {" ", "B", "B1", "riga b1", 5},
    };
    for (const auto &d : data)
        rows.addRow({XValue::text(QString::fromLatin1(d.tipo)), XValue::text(QString::fromLatin1(d.i1)),
                     XValue::text(QString::fromLatin1(d.i2)), XValue::text(QString::fromLatin1(d.livello)),
                     XValue::number(d.importo)});
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_STAMPA");
    // With tag 0 both keys are "" on each row, so no group ever breaks. With tag 1 only the first
    // follows its column, with tag 2 both do.
    t.groups = {Group{QStringLiteral("G1"), QStringLiteral("IIF(PP_STAMPA.TAG >= 1, PP_STAMPA.INDICE1, \"\")")},
                Group{QStringLiteral("G2"), QStringLiteral("IIF(PP_STAMPA.TAG >= 2, PP_STAMPA.INDICE2, \"\")")}};
    // Makes a band with one text, its group and its visibility rule. Bands that belong to no group
    // pass {}, a null pointer that becomes an empty name.
    auto band = [](BandKind k, const char *group, const char *visible, const QString &what) {
        return Band{k,     QString::fromLatin1(group),   5,
                    false, QString::fromLatin1(visible), {text(QStringLiteral("DB_%1").arg(int(k)), what)}};
    };
    t.bands = {
        band(BandKind::GroupHeader, "G1", "PP_STAMPA.TAG >= 1", QStringLiteral("\"H1 \" + PP_STAMPA.LIVELLO")),
        band(BandKind::GroupHeader, "G2", "PP_STAMPA.TAG >= 2 .AND. !EMPTY(PP_STAMPA.INDICE2)",
             QStringLiteral("\"H2 \" + PP_STAMPA.LIVELLO")),
        band(BandKind::Detail, {}, "PP_STAMPA.TIPO <> \"*\"", QStringLiteral("\"D \" + PP_STAMPA.LIVELLO")),
        band(BandKind::GroupFooter, "G2", "PP_STAMPA.TAG >= 2 .AND. !EMPTY(PP_STAMPA.INDICE2)",
             QStringLiteral("\"F2 \" + PP_STAMPA.INDICE2")),
        // Group 1 has a footer only when it is the deepest group.
        band(BandKind::GroupFooter, "G1", "PP_STAMPA.TAG = 1", QStringLiteral("\"F1 \" + PP_STAMPA.INDICE1")),
        // After the last row: the tag, not a blank, for the page footer.
        band(BandKind::PageFooter, {}, {}, QStringLiteral("\"Livelli \" + LTRIM(STR(PP_STAMPA.TAG + 1))")),
    };
    // The same data and template for each tag, so the differences come from the tag alone. With
    // tag 2 the row "Gruppo B" ends A2, and "F2 A2" still prints because a footer reads the group
    // that ended; the blank group that this row opens shows neither header nor footer.
    const struct
    {
        int tag;
        QStringList want;
    } cases[] = {
        {0, {"D riga a1", "D riga a2", "D riga b1", "Livelli 1"}},
        {1, {"H1 Gruppo A", "D riga a1", "D riga a2", "F1 A", "H1 Gruppo B", "D riga b1", "F1 B", "Livelli 2"}},
        {2,
         {"H1 Gruppo A", "H2 Sotto A1", "D riga a1", "F2 A1", "H2 Sotto A2", "D riga a2", "F2 A2", "H1 Gruppo B",
          "H2 Sotto B1", "D riga b1", "F2 B1", "Livelli 3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        Report r;
        r.setLayout(t);
        // Set before the run, since group keys, visibility rules and the page footer all read it
        // from the pipeline. Each case uses a new report on the same rows.
        rows.tag = c.tag;
        r.attach(&rows);
        PageList pages;
        QString err;
        ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
        EXPECT_EQ(allTexts(pages), c.want) << allTexts(pages).join(u'|').toStdString();
    }
    // A disabled pipeline keeps its tag as well.
    rows.tag = 1;
    // Switched off, the pipeline gives no rows, but a page with its footer is still expected. The
    // text "Livelli 2" is 1 + 1, so the tag was read and not taken as blank.
    rows.enabled = false;
    Report r;
    r.setLayout(t);
    r.attach(&rows);
    PageList pages;
    QString err;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    EXPECT_EQ(allTexts(pages), QStringList{QStringLiteral("Livelli 2")});
}

// A detail band of at most n rows a page breaks after the n-th row, the
// group header printed again with the next row's group as usual.
TEST(ReportSections, ADetailBandOfAtMostNRowsAPage)
{
    MemoryPipeline rows(QStringLiteral("PP_STAMPA"), {"RIGA"});
    for (int i = 1; i <= 7; ++i)
        rows.addRow({XValue::text(QStringLiteral("riga %1").arg(i))});
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_STAMPA");
    Band detail{
        BandKind::Detail, {}, 5, false, {}, {text(QStringLiteral("DB_RIGA"), QStringLiteral("PP_STAMPA.RIGA"))}};
    // Three rows of 5 mm fill just a small part of the page, so the break comes from this limit
    // and not from the height. Seven rows then give pages of 3, 3 and 1.
    detail.maxRows = 3;
    t.bands = {detail};
    Report r;
    r.setLayout(t);
    r.attach(&rows);
    PageList pages;
    QString err;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    ASSERT_EQ(pages.pages.size(), 3u);
    EXPECT_EQ(texts(pages.pages[0]), (QStringList{"riga 1", "riga 2", "riga 3"}));
    EXPECT_EQ(texts(pages.pages[2]), QStringList{"riga 7"});
    // The limit travels with the template.
    ReportTemplate letto;
    ASSERT_TRUE(fromXml(toXml(t).toUtf8(), letto, &err)) << err.toStdString();
    EXPECT_EQ(letto.bands.at(0).maxRows, 3);
}

// A work table of a few hundred rows read row by row: the pages handed out
// as a stream equal the page list, and the PDF written as a stream equals
// the one written from the page list (pages and text). A run that fails
// half way leaves the file that was there before.
TEST(ReportSections, StreamedPagesEqualThePageList)
{
    QTemporaryDir dir;
    const std::filesystem::path dbf = std::filesystem::path(dir.path().toStdString()) / "_LISTA.DBF";
    Table table;
    // The order matters: fields are declared between CreateNew() and CreateExec(), and the table
    // is opened once its file exists.
    table.CreateNew(dbf, 3);
    table.CreateField(QStringLiteral("GRUPPO"), 'C', 10);
    table.CreateField(QStringLiteral("DESCR"), 'C', 30);
    table.CreateField(QStringLiteral("IMPORTO"), 'N', 10, 2);
    table.CreateExec();
    table.Open(dbf);
    for (int i = 0; i < 300; ++i) {
        table.AppendBlank();
        // Integer division puts 60 rows in a row into each group, and the number is padded to two
        // digits: row 0 gives G00, row 60 G01, row 299 G04. The rows are thus already in group
        // order as they are appended.
        table.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(i / 60, 2, 10, QLatin1Char('0')));
        table.ReplaceString("DESCR", QStringLiteral("Articolo %1").arg(i));
        // Multiples of 0.25 fit into two decimals without rounding, so the group sums can be
        // compared exactly.
        table.ReplaceDouble("IMPORTO", 0.25 * i);
        table.Commit();
    }
    // Reads its rows from the open table, which therefore has to outlive it. The report below gets
    // just the bare pointer; pipe remains the owner.
    auto pipe = tablePipeline(QStringLiteral("PP_LISTA"), table);

    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_LISTA");
    t.groups = {Group{QStringLiteral("GR"), QStringLiteral("PP_LISTA.GRUPPO"), 0, true}};
    Element descr = text(QStringLiteral("DB_DESCR"), {});
    descr.pipeline = QStringLiteral("PP_LISTA");
    descr.field = QStringLiteral("DESCR");
    Element page;
    page.kind = ElementKind::SysVar;
    page.text = QStringLiteral("pageofpages");
    page.x = 120;
    page.w = 60;
    t.bands = {Band{BandKind::GroupHeader,
                    QStringLiteral("GR"),
                    6,
                    false,
                    {},
                    {text(QStringLiteral("DB_GR"), QStringLiteral("\"Gruppo \" + PP_LISTA.GRUPPO"))}},
               Band{BandKind::Detail, {}, 6, false, {}, {descr}},
               Band{BandKind::GroupFooter,
                    QStringLiteral("GR"),
                    6,
                    false,
                    {},
                    {sum(QStringLiteral("CL_GR"), QStringLiteral("PP_LISTA"), QStringLiteral("IMPORTO"),
                         QStringLiteral("GR"), 100)}},
               Band{BandKind::PageFooter, {}, 6, false, {}, {page}}};
    Report r;
    r.setLayout(t);
    r.attach(pipe.get());

    PageList list;
    QString err;
    ASSERT_TRUE(r.run(list, &err)) << err.toStdString();
    // 5 groups of 60 rows, each from a new page: 45 bands of 6 mm fit a
    // page, a group takes two.
    ASSERT_EQ(list.pages.size(), 10u);
    // The second run gives its pages one by one to a callback, which keeps the texts for
    // comparison. The callback returns true to go on.
    std::vector<QStringList> streamed;
    int expected = 0;
    ASSERT_TRUE(r.run(
        [&](Page &p, int index, QString *) {
            // Indexes have to start at 0 and rise by one, with no page skipped, repeated or out of
            // turn.
            EXPECT_EQ(index, expected++);
            streamed.push_back(texts(p));
            return true;
        },
        &err))
        << err.toStdString();
    // Checked first so that the loop can use the same index in both lists.
    ASSERT_EQ(streamed.size(), list.pages.size());
    for (size_t i = 0; i < streamed.size(); ++i)
        EXPECT_EQ(streamed[i], texts(list.pages[i])) << i;
    // Group G01 sums 0.25 * (60 + ... + 119) = 0.25 * 5370 = 1342.50.
    EXPECT_TRUE(allTexts(list).contains(QStringLiteral("1.342,50")));
    EXPECT_TRUE(texts(list.pages.back()).contains(QStringLiteral("Pagina 10 di 10")));

    // The two files come from different paths: writePdf() produces its pages while it runs,
    // printPages() prints the finished list to the device and file name set on the report.
    const QString a = dir.filePath(QStringLiteral("stream.pdf")), b = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(r.writePdf(a, &err)) << err.toStdString();
    r.deviceType = QStringLiteral("PDF");
    r.textFileName = b;
    ASSERT_TRUE(r.printPages(list, &err)) << err.toStdString();
    EXPECT_EQ(pdfPages(a), 10);
    EXPECT_EQ(pdfPages(b), 10);
    // The files are compared by their text and page count, not byte by byte.
    const QString ta = pdfText(a);
    EXPECT_EQ(ta, pdfText(b));
    EXPECT_TRUE(inOrder(ta, {"Gruppo G00", "Articolo 0", "Articolo 59", "Gruppo G01", "1.342,50", "Pagina 10 di 10"}));

    // A sink that refuses stops the run with its message.
    int seen = 0;
    EXPECT_FALSE(r.run(
        [&](Page &, int, QString *e) {
            *e = QStringLiteral("Carta esaurita");
            return ++seen < 3;
        },
        &err));
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(err, QStringLiteral("Carta esaurita"));

    // A rule that fails on row 200: the old file stays whole, nothing else is left.
    MemoryPipeline bad(QStringLiteral("PP_LISTA"), {"GRUPPO", "DESCR", "IMPORTO"});
    // Row 200, in group G3, has a text where the rule set below compares with a number. The 200
    // rows before it are good, so the failure comes well into the data. The pipeline bears the
    // same name as the table's and so takes its place in the template.
    for (int i = 0; i < 300; ++i)
        bad.addRow({XValue::text(QStringLiteral("G%1").arg(i / 60)), XValue::text(QStringLiteral("x")),
                    i == 200 ? XValue::text(QStringLiteral("non numerico")) : XValue::number(i)});
    r.attach(&bad);
    r.layout().bands[1].visibleRule = QStringLiteral("PP_LISTA.IMPORTO >= 0");
    // Keeps the bytes of the good file and closes it again, so no open handle is in the way while
    // writePdf() works on the same path.
    QFile before(a);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    EXPECT_FALSE(r.writePdf(a, &err));
    EXPECT_FALSE(err.isEmpty());
    QFile after(a);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    // The three files are the table and the two PDFs. A fourth would be a leftover of the run that
    // failed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3)
        << QDir(dir.path()).entryList().join(u' ').toStdString();
}

// The page totals come from a first run that works out only what moves
// the layout (memos that grow, with their font by rule): they match the
// pages printed.
TEST(ReportSections, PageTotalsFollowGrowingMemos)
{
    MemoryPipeline rows(QStringLiteral("PP_NOTE"), {"TESTO", "GRANDE"});
    // Texts run from 10 to 39 words in a mixed order (10, 17, 24, 31, 38, 15 and so on), and each
    // third row is marked for the bigger font. Row heights differ, so the page count can't come
    // from simply dividing rows by pages.
    for (int i = 0; i < 40; ++i)
        rows.addRow({XValue::text(QStringLiteral("parola ").repeated(10 + (i * 7) % 30)), XValue::logical(i % 3 == 0)});
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_NOTE");
    Element memo;
    memo.kind = ElementKind::Memo;
    memo.name = QStringLiteral("MM_TESTO");
    memo.pipeline = QStringLiteral("PP_NOTE");
    memo.field = QStringLiteral("TESTO");
    memo.w = 60;
    memo.stretch = true;
    // 16 for the marked rows, 0 to keep the element's own size for the others. A bigger font wraps
    // into more and higher lines within the width of 60, so a count that ignored this rule would
    // come out too low.
    memo.sizeRule = QStringLiteral("IIF(PP_NOTE.GRANDE, 16, 0)");
    Element page;
    page.kind = ElementKind::SysVar;
    page.name = QStringLiteral("SV_PAGINA");
    page.text = QStringLiteral("pageofpages");
    page.x = 120;
    page.w = 60;
    t.bands = {Band{BandKind::Detail, {}, 5, true, {}, {memo}}, Band{BandKind::PageFooter, {}, 6, false, {}, {page}}};
    Report r;
    r.setLayout(t);
    r.attach(&rows);
    PageList pages;
    QString err;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    const int n = int(pages.pages.size());
    // Makes sure that there are several pages, as on one or two a wrong total could pass
    // unnoticed.
    ASSERT_GT(n, 3);
    // Each page has to show its own number and the same total, equal to the pages really produced.
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(texts(pages.pages[size_t(i)]).contains(QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(n))) << i;
    // Without the bigger font the same rows take fewer pages.
    r.element(QStringLiteral("MM_TESTO"))->sizeRule.clear();
    PageList smaller;
    ASSERT_TRUE(r.run(smaller, &err)) << err.toStdString();
    EXPECT_LT(smaller.pages.size(), pages.pages.size());
    // Both places in the pattern are %1, so the one argument fills number and total alike, as it
    // must on the last page.
    EXPECT_TRUE(texts(smaller.pages.back()).contains(QStringLiteral("Pagina %1 di %1").arg(smaller.pages.size())));
}

// Every template shipped in models/ loads, and its XML written again reads
// back to the same template (nothing of the older files is lost or added).
TEST(ReportSections, EveryShippedTemplateLoadsAndKeepsItsXml)
{
    // The folder is put together at compile time, so VORN_SOURCE_DIR must be defined as a string
    // literal. Subfolders are searched too.
    QDirIterator it(QStringLiteral(VORN_SOURCE_DIR "/models"), {QStringLiteral("*.rtm"), QStringLiteral("*.RTM")},
                    QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        SCOPED_TRACE(file.toStdString());
        // Both templates are new for each file, so nothing read from one file can show up in the
        // next.
        ReportTemplate t, back;
        QString err;
        ASSERT_TRUE(loadTemplate(file, t, &err)) << err.toStdString();
        const QString xml = toXml(t);
        ASSERT_TRUE(fromXml(xml.toUtf8(), back, &err)) << err.toStdString();
        // Checks the round trip twice: the templates must be equal as objects, and writing the
        // second one must give the same XML character for character.
        EXPECT_TRUE(t == back);
        EXPECT_EQ(toXml(back), xml);
        // The newer attributes appear only where the file sets them.
        QFile originale(file);
        ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(originale.readAll());
        // Compares with the raw text of the file in both directions: an attribute that the file
        // has must be written again, and one that it lacks mustn't appear, not even with its
        // default value.
        for (const char *attr : {"boldRule=", "italicRule=", "sizeRule=", "section="})
            EXPECT_EQ(xml.contains(QLatin1String(attr)), testo.contains(QLatin1String(attr))) << attr;
        ++n;
    }
    // Without a lower limit the test would pass on a wrong or empty folder, where the loop checks
    // nothing.
    EXPECT_GE(n, 70);
}
