/*
 * Builds templates and in-memory sources, runs them through Report and checks what comes out,
 * either as the items of a PageList or as a PDF read back with the command-line PDF tools. A run
 * needs a layout loaded or set and its sources attached by pointer; run, print or writePdf then
 * walks the rows of the main source. The invoice fixture adds up its own totals while it fills its
 * rows, so printed figures are compared with sums the report did not make. Several tests send a
 * template through XML and run the copy, so a setting lost by the file format shows on the pages
 * too. The device hook is static, and the test that replaces it puts the old one back.
 */
#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/report/report_rule.h"
#include "platform/table/expr.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::report;

namespace {

// The invoice layout these tests print: its own sources, not a document's.
const QString kFattura = QStringLiteral(VORN_SOURCE_DIR "/tests/platform/report/modelli/FATTURA_PROVA.rtm");

// Gives the program's standard output. A program that does not start, takes over a minute or ends
// with an error gives a marker text with its error output instead, so a search in the result fails
// and the cause can be printed.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the number from the "Pages:" line of pdfinfo: "Pages:   2" loses its six-letter label and
// its padding and gives 2. A failed run has no such line, so the result is -1, which equals no
// expected count.
int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &l : info.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return -1;
}

// The invoice of the tests: 60 lines in three groups of 20.
struct Invoice
{
    // The names and fields must match those the invoice template uses. The three sources are
    // declared before the report because members are destroyed in reverse order: the report, which
    // points to them, goes first. The same pointers mean that an Invoice must stay where it was
    // built and not be copied.
    MemoryPipeline ditta{QStringLiteral("PP_DITTA"), {"RAGSOC", "INDIRIZZO", "CITTA", "PIVA"}};
    MemoryPipeline testa{QStringLiteral("PP_FATTURE"), {"NUMERO", "DATA", "CLIENTE", "TOTALE"}};
    MemoryPipeline righe{QStringLiteral("PP_FATMOV"),
                         {"GRUPPO", "CODICE", "EAN", "DESCRIZ", "QUANTITA", "PREZZO", "IMPORTO"}};
    double totale[3] = {0, 0, 0};
    Report report;

    Invoice()
    {
        ditta.addRow({XValue::text(QStringLiteral("Rossi Forniture S.r.l.")),
                      XValue::text(QStringLiteral("Via Roma 1")), XValue::text(QStringLiteral("20100 Milano MI")),
                      XValue::text(QStringLiteral("01234567890"))});
        testa.addRow({XValue::number(12), XValue::date(QDate(2025, 3, 15)),
                      XValue::text(QStringLiteral("Bianchi Città S.p.A.")), XValue::number(0)});
        for (int i = 0; i < 60; ++i) {
            const int g = i / 20;
            const double qta = 1 + i % 4, prezzo = 10.5 + i;
            const double importo = qta * prezzo * (i == 7 ? -1 : 1);
            totale[g] += importo;
            righe.addRow({XValue::text(QString(QChar(u'A' + g))),
                          XValue::text(QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0'))),
                          XValue::text(QStringLiteral("80012345%1").arg(1000 + i)),
                          XValue::text(QStringLiteral("Articolo numero %1").arg(i)), XValue::number(qta),
                          XValue::number(prezzo), XValue::number(importo)});
        }
        QString err;
        // EXPECT and not ASSERT, because gtest's fatal checks return from the function and cannot
        // be used in a constructor. A failed load is reported here, and the test goes on.
        EXPECT_TRUE(report.loadFromFile(kFattura, &err)) << err.toStdString();
        report.attach(&ditta);
        report.attach(&testa);
        report.attach(&righe);
    }
    double total() const { return totale[0] + totale[1] + totale[2]; }
};

// Formats a number with the picture the tests expect on paper. The blanks that fill the picture
// are trimmed, as pageTexts() trims the printed side, so the two can be compared directly.
QString it(double v)
{
    return QString::fromLatin1(xbaseTransform(v, "@E 999.999.999,99")).trimmed();
}

// Blank texts are kept as empty entries, in the order of the items. A comparison with a whole list
// therefore also notices an item that was printed blank when it should not be there.
QStringList pageTexts(const Page &p)
{
    QStringList out;
    for (const PageItem &i : p.items)
        if (i.kind == PageItem::Text)
            out << i.text.trimmed();
    return out;
}

} // namespace

TEST(Report, InvoiceToPdfHasTextsPagesAndPicture)
{
    QTemporaryDir dir;
    Invoice inv;
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    const QString logoFile = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    // Asked for in lower case here and in capitals below, so the lookup must ignore case. The
    // count is asserted first because the next line takes element 0 without looking.
    ASSERT_EQ(inv.report.elements(QStringLiteral("lbs_logo"), ElementKind::Image).size(), 1u);
    // For an image element the text is the path of the picture. The file lies in the temporary
    // folder, which is declared first and so lasts through the writing of the PDF.
    inv.report.elements(QStringLiteral("LBS_LOGO"), ElementKind::Image)[0]->text = logoFile;

    // Setting VORN_KEEP_PDF to a path writes the PDF there, so it can be looked at after the test;
    // otherwise it goes away with the temporary folder.
    const QString pdf = qEnvironmentVariableIsSet("VORN_KEEP_PDF") ? qEnvironmentVariable("VORN_KEEP_PDF")
                                                                   : dir.filePath(QStringLiteral("fattura.pdf"));
    QString err;
    ASSERT_TRUE(inv.report.writePdf(pdf, &err)) << err.toStdString();
    EXPECT_EQ(pdfPages(pdf), 2);

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString &want :
         {QStringLiteral("Rossi Forniture S.r.l."), QStringLiteral("P.IVA 01234567890"),
          QStringLiteral("FATTURA N. 12 DEL 15.03.2025"), QStringLiteral("Bianchi Città S.p.A."),
          QStringLiteral("Quantità"), QStringLiteral("Articolo numero 59"), QStringLiteral("Pagina 1 di 2"),
          QStringLiteral("Pagina 2 di 2"), QStringLiteral("Totale gruppo C"), QStringLiteral("Totale documento"),
          it(inv.totale[0]), it(inv.totale[2]), it(inv.total()), QStringLiteral("Righe: 60"), QStringLiteral("567897")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString();
    // Fonts embedded, the logo present.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    int embedded = 0;
    // pdffonts prints two heading lines before the fonts, and mid(2) skips them.
    for (const QString &l : fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2)) {
        const QStringList cols = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 6);
        // Counted from the right because the font type may be one word or two, such as "CID
        // TrueType". The last five columns are embedded, subset, unicode and the two numbers of
        // the object, so size - 5 is "embedded" in both cases.
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << l.toStdString();
        ++embedded;
    }
    // Without this the loop above would pass on no lines at all, for example when pdffonts gave no
    // list.
    EXPECT_GE(embedded, 2);
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // The list has two heading lines as well, so three lines mean at least one picture.
    EXPECT_GE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3) << images.toStdString();
}

// Two runs collected (the invoice, then the same with another number)
// reach the device once, as one job, the pages in the order of the runs;
// a PDF device writes them into one file.
TEST(Report, CollectedRunsGoOutAsOneJob)
{
    QTemporaryDir dir;
    Invoice inv;
    std::vector<QString> dispositivi;
    std::vector<size_t> pagine;
    QStringList titoli;
    // Takes the place of the device: it notes each call, its page count and the invoice titles in
    // page order, and sends nothing on. It refers to the locals above, so it must not stay set
    // after this test.
    auto vecchio = Report::setDeviceHook([&](Report &, const PageList &p, const QString &device) {
        dispositivi.push_back(device);
        pagine.push_back(p.pages.size());
        for (const Page &pg : p.pages)
            for (const QString &t : pageTexts(pg))
                if (t.startsWith(QLatin1String("FATTURA N.")))
                    titoli << t;
        return true;
    });
    PageList lotto;
    // While a collector is set, print() adds its pages there and calls no device, which the empty
    // device list further down confirms. The pointer is taken back to null before the batch itself
    // is sent.
    inv.report.collector = &lotto;
    inv.report.deviceType = QStringLiteral("Screen");
    ASSERT_TRUE(inv.report.print());
    // The source stays attached and only its rows change, so the second print reads number 13
    // without a new attach. The lines are the same 60, and two pages are added to the first two.
    inv.testa.clear();
    inv.testa.addRow({XValue::number(13), XValue::date(QDate(2025, 3, 15)),
                      XValue::text(QStringLiteral("Bianchi Città S.p.A.")), XValue::number(0)});
    ASSERT_TRUE(inv.report.print());
    inv.report.collector = nullptr;
    EXPECT_TRUE(dispositivi.empty());
    ASSERT_EQ(lotto.pages.size(), 4u);
    ASSERT_TRUE(inv.report.printPages(lotto));
    // One entry means one job: two separate jobs of two pages would give two devices here and {2,
    // 2} below.
    ASSERT_EQ(dispositivi, std::vector<QString>{QStringLiteral("Screen")});
    EXPECT_EQ(pagine, std::vector<size_t>{4});
    // The first run's pages, then the second's.
    ASSERT_FALSE(titoli.isEmpty());
    EXPECT_EQ(titoli.first(), QStringLiteral("FATTURA N. 12 DEL 15.03.2025"));
    EXPECT_EQ(titoli.last(), QStringLiteral("FATTURA N. 13 DEL 15.03.2025"));
    // The last title of invoice 12 must come before the first of invoice 13, so the pages of the
    // two runs are not mixed, however many pages repeat the title.
    EXPECT_LT(titoli.lastIndexOf(titoli.first()), titoli.indexOf(titoli.last()));
    Report::setDeviceHook(vecchio);

    inv.report.deviceType = QStringLiteral("PDF");
    // For the PDF device this field holds the path of the file to write.
    inv.report.textFileName = dir.filePath(QStringLiteral("lotto.pdf"));
    QString err;
    ASSERT_TRUE(inv.report.printPages(lotto, &err)) << err.toStdString();
    EXPECT_EQ(pdfPages(inv.report.textFileName), 4);
}

TEST(Report, GroupsCalcsAndPagesInThePageList)
{
    Invoice inv;
    PageList pages;
    QString err;
    ASSERT_TRUE(inv.report.run(pages, &err)) << err.toStdString();
    ASSERT_EQ(pages.pages.size(), 2u);
    QStringList all;
    for (const Page &p : pages.pages)
        all += pageTexts(p);
    // Each group total holds only its own lines; the negative line is red.
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(all.contains(it(inv.totale[g]))) << g;
    // count() compares whole texts, so "Totale gruppo B" is not counted. One match means the group
    // heading is not repeated when the page changes.
    EXPECT_EQ(all.count(QStringLiteral("Gruppo B")), 1);
    EXPECT_EQ(all.filter(QStringLiteral("Totale gruppo")).size(), 3);
    bool red = false;
    for (const PageItem &i : pages.pages[0].items)
        if (i.name == QLatin1String("DB_IMPORTO") && i.text.contains(QLatin1Char('-')))
            red = i.colour == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    // Page header on both pages, the title once, footers in place.
    EXPECT_EQ(pageTexts(pages.pages[0]).count(QStringLiteral("Descrizione")), 1);
    EXPECT_EQ(pageTexts(pages.pages[1]).count(QStringLiteral("Descrizione")), 1);
    EXPECT_FALSE(pageTexts(pages.pages[1]).contains(QStringLiteral("Spett.le")));
    EXPECT_TRUE(pageTexts(pages.pages[1]).contains(QStringLiteral("Pagina 2 di 2")));
    // Nothing is printed below the page footer's top edge except the footer.
    for (const Page &p : pages.pages)
        for (const PageItem &i : p.items)
            if (!i.name.startsWith(QLatin1String("SV_")) && !i.name.startsWith(QLatin1String("LN_PIEDE"))) {
                // Page height 297, less 10 of bottom margin and 8 of footer, leaves 279 mm for the
                // body. The names left out by the test above belong to the footer itself, and the
                // 0.01 absorbs rounding.
                EXPECT_LE(i.r.bottom(), 297 - 10 - 8 + 0.01) << i.name.toStdString();
            }
    EXPECT_FALSE(pages.find(QStringLiteral("articolo numero 45")).empty());
    // find() ignores case and gives page indexes from 0, so 1 is the second page.
    EXPECT_EQ(pages.find(QStringLiteral("articolo numero 45")).front(), 1);
}

TEST(Report, GroupsThatResetPageNumbersCountTheirOwnPages)
{
    // 11 detail rows fit a page: package A takes two pages, B and C one.
    MemoryPipeline rows(QStringLiteral("PP_LISTA"), {"PACCHETTO", "NUMERO"});
    // Of the 100 mm of page, 70 are left for rows after the margins and the 10 mm header. Rows of
    // 6 mm fit 11 times, so A's 15 rows split into 11 and 4.
    const std::pair<const char *, int> packages[] = {{"A", 15}, {"B", 3}, {"C", 4}};
    for (const auto &[name, count] : packages)
        for (int n = 1; n <= count; ++n)
            rows.addRow({XValue::text(QString::fromLatin1(name)), XValue::number(n)});
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_LISTA");
    t.pageHeight = 100;
    t.groups.push_back(Group{QStringLiteral("GR_PACCHETTO"), QStringLiteral("PP_LISTA.PACCHETTO"), 0, true, true});
    Element page;
    page.kind = ElementKind::SysVar;
    page.name = QStringLiteral("SV_PAGINA");
    // Written in lower case here, so the variable's name must be recognised in any case. No format
    // is given, and the expected "Pagina 1 di 2" is thus the default wording.
    page.text = QStringLiteral("pageofpages");
    page.w = 60;
    Element package;
    package.kind = ElementKind::Field;
    package.name = QStringLiteral("DB_PACCHETTO");
    package.pipeline = QStringLiteral("PP_LISTA");
    package.field = QStringLiteral("PACCHETTO");
    package.x = 100;
    // A copy, so it keeps the kind, the source and the position of the package field; only the
    // name, the field and the format differ.
    Element number = package;
    number.name = QStringLiteral("DB_NUMERO");
    number.field = QStringLiteral("NUMERO");
    number.format = QStringLiteral("@ZE 999");
    t.bands.push_back(Band{BandKind::PageHeader, {}, 10, false, {}, {page, package}});
    t.bands.push_back(Band{BandKind::Detail, {}, 6, false, {}, {number}});

    // The flag survives the file.
    ReportTemplate back;
    QString err;
    // The report below runs on the copy read back and not on t, so a flag missing from the XML
    // would also change the page numbers.
    ASSERT_TRUE(fromXml(toXml(t).toUtf8(), back, &err)) << err.toStdString();
    ASSERT_EQ(back.groups.size(), 1u);
    EXPECT_TRUE(back.groups[0].resetPageNo);

    Report r;
    r.setLayout(back);
    r.attach(&rows);
    PageList pages;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    ASSERT_EQ(pages.pages.size(), 4u);
    // The total counts the pages of the package and not of the report, so it can be known only
    // when the package has ended: A's first page must already say "di 2".
    const char *const want[][2] = {
        {"Pagina 1 di 2", "A"}, {"Pagina 2 di 2", "A"}, {"Pagina 1 di 1", "B"}, {"Pagina 1 di 1", "C"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QStringList texts = pageTexts(pages.pages[i]);
        EXPECT_TRUE(texts.contains(QLatin1String(want[i][0]))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QLatin1String(want[i][1])));
    }
    // Each package starts on its own page with its first row.
    EXPECT_EQ(pageTexts(pages.pages[2]).count(QStringLiteral("1")), 1);
    EXPECT_EQ(pageTexts(pages.pages[1]).count(QStringLiteral("15")), 1);

    // Without the flag the numbers run through the report.
    r.layout().groups[0].resetPageNo = false;
    // The same list is used again and still ends with four pages, so run() replaces what the list
    // held and does not add to it.
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    ASSERT_EQ(pages.pages.size(), 4u);
    EXPECT_TRUE(pageTexts(pages.pages[3]).contains(QStringLiteral("Pagina 4 di 4")));
}

TEST(Report, GroupsKeptTogetherStartOnTheNextPageWhenTheyDoNotFit)
{
    // A body of 70 mm: group A (header 6 + 5 rows of 6) ends at 36 mm, B needs
    // 36 more; D (14 rows, 90 mm) is taller than a page.
    MemoryPipeline rows(QStringLiteral("PP_LISTA"), {"GRUPPO", "NUMERO"});
    // A and B need 36 mm each, 72 together against a body of 70, so they miss fitting on one page
    // by only 2 mm. A change to a height or a row count here moves the expected pages below.
    const std::pair<const char *, int> groups[] = {{"A", 5}, {"B", 5}, {"D", 14}};
    for (const auto &[name, count] : groups)
        for (int n = 1; n <= count; ++n)
            rows.addRow({XValue::text(QString::fromLatin1(name)), XValue::number(n)});
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_LISTA");
    t.pageHeight = 100;
    // Only the name and the expression are given; the flag is set by name, so the test does not
    // depend on the order of the other members.
    Group g{QStringLiteral("GR_GRUPPO"), QStringLiteral("PP_LISTA.GRUPPO")};
    g.keepTogether = true;
    t.groups.push_back(g);
    Element head;
    head.kind = ElementKind::Field;
    head.name = QStringLiteral("DB_TESTA");
    // Heading and rows print different texts, "gruppo B" and "B 1", so a search for a row cannot
    // find the heading of its group.
    head.expression = QStringLiteral("\"gruppo \" + PP_LISTA.GRUPPO");
    Element line = head;
    line.name = QStringLiteral("DB_RIGA");
    line.expression = QStringLiteral("PP_LISTA.GRUPPO + \" \" + LTRIM(STR(PP_LISTA.NUMERO))");
    t.bands.push_back(Band{BandKind::PageHeader, {}, 10, false, {}, {}});
    t.bands.push_back(Band{BandKind::GroupHeader, QStringLiteral("GR_GRUPPO"), 6, false, {}, {head}});
    t.bands.push_back(Band{BandKind::Detail, {}, 6, false, {}, {line}});

    ReportTemplate back;
    QString err;
    ASSERT_TRUE(fromXml(toXml(t).toUtf8(), back, &err)) << err.toStdString();
    ASSERT_EQ(back.groups.size(), 1u);
    EXPECT_TRUE(back.groups[0].keepTogether);

    Report r;
    r.setLayout(back);
    r.attach(&rows);
    // Index from 0 of the first page that holds the text, or -1. The search finds parts of texts,
    // so "D 1" would also match D 10 to D 14; the texts used below have no such double.
    const auto pageOf = [](const PageList &pages, const char *text) {
        const std::vector<int> found = pages.find(QString::fromLatin1(text));
        return found.empty() ? -1 : found.front();
    };
    // After the flag and the page count, each member is the expected page index of a heading or of
    // a numbered row: b5 is the page of "B 5".
    const struct
    {
        bool keep;
        int pages, b_head, b1, b5, d_head, d4, d5, d14;
    } cases[] = {
        // B moves whole to page 2; D starts below it and runs over.
        {true, 3, 1, 1, 1, 1, 1, 2, 2},
        // Without the flag B breaks after its fourth row.
        {false, 3, 0, 0, 1, 1, 1, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keep);
        // Changed in the report's own layout, so both cases use the same sources and the same
        // template but for this flag. Kept together, D starts at 36 mm after B, its fourth row
        // ends at 66 and the fifth would end at 72, on the next page. Not kept, B 5 opens page 2,
        // nine rows of D fit after it and D 10 opens page 3.
        r.layout().groups[0].keepTogether = c.keep;
        PageList pages;
        ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
        EXPECT_EQ(int(pages.pages.size()), c.pages);
        EXPECT_EQ(pageOf(pages, "gruppo B"), c.b_head);
        EXPECT_EQ(pageOf(pages, "B 1"), c.b1);
        EXPECT_EQ(pageOf(pages, "B 5"), c.b5);
        EXPECT_EQ(pageOf(pages, "gruppo D"), c.d_head);
        EXPECT_EQ(pageOf(pages, "D 4"), c.d4);
        EXPECT_EQ(pageOf(pages, "D 5"), c.d5);
        EXPECT_EQ(pageOf(pages, "D 14"), c.d14);
        // Every row once, in order.
        EXPECT_EQ(pages.find(QStringLiteral("A 1")).size(), 1u);
        EXPECT_EQ(pages.find(QStringLiteral("D 14")).size(), 1u);
    }
}

TEST(Report, FieldsOfTheFirstRowOfAGroupOnly)
{
    MemoryPipeline rows(QStringLiteral("PP_LISTA"), {"DOC", "RIGA"});
    for (const auto &[doc, riga] : {std::pair{"D1", "a"}, std::pair{"D1", "b"}, std::pair{"D2", "c"}})
        rows.addRow({XValue::text(QString::fromLatin1(doc)), XValue::text(QString::fromLatin1(riga))});
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_LISTA");
    t.groups.push_back(Group{QStringLiteral("GR_DOC"), QStringLiteral("PP_LISTA.DOC")});
    Element doc;
    doc.kind = ElementKind::Field;
    doc.name = QStringLiteral("DB_DOC");
    doc.pipeline = QStringLiteral("PP_LISTA");
    doc.field = QStringLiteral("DOC");
    // In lower case while the group is GR_DOC: the reference to a group ignores case.
    doc.firstOfGroup = QStringLiteral("gr_doc");
    Element riga = doc;
    riga.name = QStringLiteral("DB_RIGA");
    riga.field = QStringLiteral("RIGA");
    // The copy brought the group along, and without clearing it "b" would be left out as well,
    // since it is not the first row of D1.
    riga.firstOfGroup.clear();
    riga.x = 40;
    t.bands.push_back(Band{BandKind::Detail, {}, 6, false, {}, {doc, riga}});
    ReportTemplate back;
    QString err;
    ASSERT_TRUE(fromXml(toXml(t).toUtf8(), back, &err)) << err.toStdString();
    // Compares the whole template, so every setting made above has to survive the file, not only
    // firstOfGroup.
    EXPECT_EQ(back, t);
    Report r;
    r.setLayout(back);
    r.attach(&rows);
    PageList pages;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    ASSERT_EQ(pages.pages.size(), 1u);
    // Row "b" has no document text at all: a blank one would appear as an empty entry between "a"
    // and "b". The new group prints its document again.
    EXPECT_EQ(pageTexts(pages.pages[0]), (QStringList{"D1", "a", "b", "D2", "c"}));
}

TEST(Report, TemplateRoundTripsThroughSaveAndLoad)
{
    QTemporaryDir dir;
    ReportTemplate a;
    QString err;
    ASSERT_TRUE(loadTemplate(kFattura, a, &err)) << err.toStdString();
    // A subreport and a chart so the nested parts go through too.
    Element sub;
    sub.kind = ElementKind::Subreport;
    sub.name = QStringLiteral("SR_NOTE");
    sub.filter = QStringLiteral("PP_NOTE.NUMERO = PP_FATTURE.NUMERO");
    // The nested template is held by a shared pointer, so it has to be created before its members
    // are set.
    sub.sub = std::make_shared<ReportTemplate>();
    sub.sub->pipeline = QStringLiteral("PP_NOTE");
    sub.sub->bands.push_back(Band{BandKind::Detail, {}, 5, true, {}, {Element{}}});
    Element chart;
    chart.kind = ElementKind::Chart;
    chart.name = QStringLiteral("ppTC_MOBILE");
    // A negative value and a fraction, with one label for each value, so signs, decimals and the
    // pairing of the two lists go through the file.
    chart.series.push_back({QStringLiteral("Mensile"), QStringLiteral("#ff0000"), {"gen 2024", "feb 2024"}, {1.5, -2}});
    a.bands[0].elements.push_back(sub);
    a.bands[0].elements.push_back(chart);
    const QString file = dir.filePath(QStringLiteral("copia.rtm"));
    ASSERT_TRUE(saveTemplate(file, a, &err)) << err.toStdString();
    ReportTemplate b;
    ASSERT_TRUE(loadTemplate(file, b, &err)) << err.toStdString();
    // The nested template read back is another object, so equality has to compare its content and
    // not its address. Comparing only the XML would miss a setting that toXml leaves out, since
    // neither text would have it.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(toXml(a), toXml(b));
}

TEST(Report, BadTemplatesAndRulesGiveMessagesNamingTheCause)
{
    QTemporaryDir dir;
    // Each case pairs a content with a word its message must hold: bytes that are not XML, an
    // unknown band kind, a position that is not a number, and an element never closed, whose
    // message must name a line ("riga").
    struct Case
    {
        const char *content;
        const char *expect;
    } cases[] = {
        {"\x01\x02PK binary", "non è un modello"},
        {"<report><band kind=\"middle\"/></report>", "middle"},
        {"<report><band kind=\"detail\"><label x=\"abc\"/></band></report>", "abc"},
        {"<report><band kind=\"detail\">", "riga"},
    };
    for (const Case &c : cases) {
        const QString f = dir.filePath(QStringLiteral("ROTTO.rtm"));
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        // Closing writes out what is still buffered, so the report then reads the whole file.
        out.close();
        Report r;
        QString err;
        EXPECT_FALSE(r.loadFromFile(f, &err)) << c.content;
        EXPECT_TRUE(err.contains(QLatin1String("ROTTO.rtm"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.expect))) << err.toStdString();
        // After a failed load the layout has no bands, so nothing of a half-read template is left
        // to print.
        EXPECT_TRUE(r.layout().bands.empty());
    }
    // Rules: a syntax error and an unknown field stop the run with a message.
    for (const char *rule : {"PP_FATMOV.IMPORTO >", "PP_FATMOV.NONCE > 0", "NESSUNO.TEXT = \"x\""}) {
        // A new invoice for every rule, so each message comes from its own rule. The template
        // loads without complaint; the rule is set afterwards and is refused only by run(), which
        // leaves the page list empty.
        Invoice inv;
        inv.report.element(QStringLiteral("DB_CODICE"))->visibleRule = QString::fromLatin1(rule);
        PageList pages;
        QString err;
        EXPECT_FALSE(inv.report.run(pages, &err)) << rule;
        EXPECT_FALSE(err.isEmpty()) << rule;
        EXPECT_TRUE(pages.pages.empty());
    }
}

// A print hands a template the sources it has: a declared source left out
// has no rows, a declared field its source lacks prints blank; a field or a
// source the template never declares still stops the run.
TEST(Report, DeclaredSourcesAndFieldsAPrintDoesNotGiveAreBlank)
{
    Report r;
    QString err;
    ASSERT_TRUE(r.loadFromFile(kFattura, &err)) << err.toStdString();
    // The header of another print: number and date, no customer nor total.
    MemoryPipeline testa{QStringLiteral("PP_FATTURE"), {"NUMERO", "DATA", "SEZIONALE"}};
    testa.addRow({XValue::number(121), XValue::date(QDate(2025, 3, 10)), XValue::text(QStringLiteral("A"))});
    // The row holds a company name, but under a field the template does not ask for. The name must
    // therefore not appear, and the missing RAGSOC must not stop the run.
    MemoryPipeline ditta{QStringLiteral("PP_DITTA"), {"DI_RAGIONE"}};
    ditta.addRow({XValue::text(QStringLiteral("FERRAMENTA BELLINI SRL"))});
    r.attach(&testa);
    r.attach(&ditta);
    PageList pages;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    // The source of the lines is not attached at all. It counts as one with no rows, so a single
    // page with the header remains.
    ASSERT_EQ(pages.pages.size(), 1u);
    const QString testi = pageTexts(pages.pages[0]).join(QLatin1Char('|'));
    EXPECT_TRUE(testi.contains(QStringLiteral("FATTURA N. 121 DEL "))) << testi.toStdString();
    EXPECT_FALSE(testi.contains(QStringLiteral("FERRAMENTA BELLINI SRL"))) << "its field is RAGSOC";
    EXPECT_FALSE(testi.contains(QStringLiteral("Gruppo "))) << "no rows without the lines' source";

    // Undeclared: the field and the main source.
    r.element(QStringLiteral("DB_CLIENTE"))->visibleRule = QStringLiteral("PP_FATTURE.NONCE = 1");
    PageList rifiutate;
    EXPECT_FALSE(r.run(rifiutate, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("NONCE"))) << err.toStdString();
    Report senza;
    ASSERT_TRUE(senza.loadFromXml(
        "<report pipeline=\"PP_RIGHE\"><band kind=\"detail\" height=\"5\"><label name=\"L\" x=\"0\" y=\"0\" "
        "w=\"10\" h=\"5\"><text>x</text></label></band></report>",
        &err))
        << err.toStdString();
    // Here the template gives PP_RIGHE as its main source without declaring it, and nothing is
    // attached under that name, so the run is refused with the name in the message.
    EXPECT_FALSE(senza.run(rifiutate, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("PP_RIGHE"))) << err.toStdString();
}

TEST(Report, SubreportsDisabledPipelinesMemosTagsAndAssignments)
{
    MemoryPipeline master(QStringLiteral("PP_DOC"), {"NUMERO"});
    MemoryPipeline lines(QStringLiteral("PP_RIGHE"), {"NUMERO", "TESTO"});
    MemoryPipeline lookup(QStringLiteral("PP_ART"), {"DESC"});
    for (int n : {1, 2})
        master.addRow({XValue::number(n)});
    // The rows of document 1 stand on both sides of the row of document 2, so the subreport has to
    // go through the whole source for every document and cannot stop at the first row that does
    // not match.
    lines.addRow({XValue::number(1), XValue::text(QStringLiteral("uno-a"))});
    lines.addRow({XValue::number(2), XValue::text(QStringLiteral("due-a"))});
    lines.addRow({XValue::number(1), XValue::text(QStringLiteral("uno-b"))});
    lookup.addRow({XValue::text(QStringLiteral("DESCRIZIONE ARTICOLO"))});

    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_DOC");
    t.tag = 2;
    Band detail{BandKind::Detail, {}, 6, true, {}, {}};
    Element num;
    num.kind = ElementKind::Field;
    num.name = QStringLiteral("DB_NUM");
    // The tag set above reaches the expression as REPORT.TAG: with 2 the first row prints "Doc 1
    // riepilogo", with another value only "Doc 1".
    num.expression = QStringLiteral("\"Doc \" + LTRIM(STR(PP_DOC.NUMERO)) + IIF(REPORT.TAG = 2, \" riepilogo\", \"\")");
    num.w = 80;
    Element art = num;
    art.name = QStringLiteral("DB_ART");
    // Copied from num with its expression, which is emptied so that the element prints the field
    // set on the next lines.
    art.expression.clear();
    art.pipeline = QStringLiteral("PP_ART");
    art.field = QStringLiteral("DESC");
    art.x = 90;
    Element memo;
    memo.kind = ElementKind::Memo;
    memo.name = QStringLiteral("MZ_NOTE");
    memo.y = 6;
    memo.w = 40;
    memo.h = 5;
    memo.stretch = true;
    memo.text = QStringLiteral("x");
    // The rule replaces the "x" above with 40 times "parola ", 280 characters, far more than a box
    // of 40 by 5 mm holds, so the memo has to grow.
    memo.textRule = QStringLiteral("REPLICATE(\"parola \", 40)");
    Element sub;
    sub.kind = ElementKind::Subreport;
    sub.name = QStringLiteral("SR_RIGHE");
    sub.x = 50;
    sub.y = 6;
    sub.filter = QStringLiteral("PP_RIGHE.NUMERO = PP_DOC.NUMERO");
    sub.sub = std::make_shared<ReportTemplate>();
    sub.sub->pipeline = QStringLiteral("PP_RIGHE");
    Element line;
    line.kind = ElementKind::Field;
    line.name = QStringLiteral("DB_RIGA");
    line.pipeline = QStringLiteral("PP_RIGHE");
    line.field = QStringLiteral("TESTO");
    sub.sub->bands.push_back(Band{BandKind::Detail, {}, 5, false, {}, {line}});
    Element lbl;
    lbl.kind = ElementKind::Label;
    lbl.name = QStringLiteral("LBS_ANNO1");
    lbl.text = QStringLiteral("prima");
    lbl.y = 0;
    lbl.x = 150;
    // The elements are copied into the band here, and the band into the template below, so later
    // changes to these variables would not reach the report.
    detail.elements = {num, art, memo, lbl, sub};
    // The copy shares the nested template with sub, and only the filter differs. Without one, all
    // the lines are listed.
    Element all = sub;
    all.filter.clear();
    t.bands.push_back(detail);
    t.bands.push_back(Band{BandKind::Summary, {}, 6, false, {}, {all}});
    // An assignment made before printing: the target is an element's property, the value an
    // expression. STR(2 - 1, 4) gives a 1 padded to four characters, in place of "prima".
    t.beforePrint.push_back({QStringLiteral("LBS_ANNO1.text"), QStringLiteral("STR(REPORT.TAG - 1, 4)")});

    Report r;
    r.setLayout(t);
    r.attach(&master);
    r.attach(&lines);
    r.attach(&lookup);
    // The traversal disables the lookup on the second document.
    master.traversal = [&](Pipeline &p) { lookup.enabled = p.value(QStringLiteral("NUMERO")).n == 1; };
    PageList pages;
    QString err;
    ASSERT_TRUE(r.run(pages, &err)) << err.toStdString();
    const QStringList texts = pageTexts(pages.pages.at(0));
    EXPECT_EQ(texts.count(QStringLiteral("DESCRIZIONE ARTICOLO")), 1); // blank when disabled
    EXPECT_TRUE(texts.contains(QStringLiteral("Doc 1 riepilogo")));
    // Twice because the label stands in the detail band, which prints once for each of the two
    // documents.
    EXPECT_EQ(texts.count(QStringLiteral("1")), 2); // LBS_ANNO1 = STR(2 - 1, 4), trimmed
    // Per document its own lines; the summary's subreport lists them all.
    EXPECT_EQ(texts.count(QStringLiteral("uno-a")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("uno-b")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("due-a")), 2);
    double memoBottom = 0, docTwoTop = 0;
    for (const PageItem &i : pages.pages[0].items) {
        // Takes the first memo only: the test for 0 keeps document 2's memo from replacing it.
        if (i.name == QLatin1String("MZ_NOTE") && memoBottom == 0)
            memoBottom = i.r.bottom();
        if (i.text == QLatin1String("Doc 2 riepilogo"))
            docTwoTop = i.r.top();
    }
    EXPECT_GT(memoBottom, 10 + 15); // forty words in 40 mm: several lines
    // The second document must start below the stretched memo of the first, so the band has grown
    // with its content. The small addition absorbs rounding when the two edges are equal.
    EXPECT_GE(docTwoTop + 1e-6, memoBottom);
}

// A text literal of a rule keeps its accented letters, alone and beside a
// field's text.
TEST(Report, RuleLiteralsKeepAccentedLetters)
{
    struct Caso
    {
        const char *regola, *atteso;
    } casi[] = {{"\"Carico a Qtà e Valore\"", "Carico a Qtà e Valore"},
                {"IIF(PP.TIPO=\"1\",\"Perché\",\"Città\")", "Perché"},
                {"\"N° \" + PP.TIPO", "N° 1"}};
    for (const Caso &c : casi) {
        Rule r;
        QString errore;
        ASSERT_TRUE(r.compile(QString::fromUtf8(c.regola), &errore)) << errore.toStdString();
        // The lookup answers "1" for any name, so PP.TIPO needs no report and no source. It makes
        // the IIF take its first branch, "Perché", and turns the third rule into "N° 1".
        const XValue v = r.eval([](const QString &) { return XValue::text(std::string("1")); });
        EXPECT_EQ(valueText(v), QString::fromUtf8(c.atteso)) << c.regola;
    }
}
