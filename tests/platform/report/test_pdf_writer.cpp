/*
 * Prints small reports to PDF and inspects the files from outside with the pdfinfo, pdftotext,
 * pdftoppm, pdffonts and pdfimages programs, which must be on the path. The helpers run a tool and
 * turn its output into text, page sizes or a raster; a template function and a row source supply
 * the report. pwWriteBoth prints one template twice, switching pdfOwnWriter, and the tests compare
 * the two files or look at the Producer entry to learn which way a file was written. The later
 * tests cover the fallback to the painter, a failed write, and text kept within its frame.
 */
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "support/parole_pdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

using namespace vorn;
using namespace vorn::report;

namespace {

// Failure comes back as text instead of stopping the test, so the tool's own message shows up in a
// failed comparison.
QString pwTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // The limit is 60000 ms, one minute. A program that is not installed ends here too, since
    // waitForFinished returns false for a process that never started.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The colon is part of the match, so the key "Pages" finds "Pages: 3" and gives "3" but does not
// stop at "Page size:". A missing key, or a failed tool, gives an empty string.
QString pwInfo(const QString &pdf, const QString &key)
{
    for (const QString &l : pwTool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (l.startsWith(key + QLatin1Char(':')))
            return l.mid(key.size() + 1).trimmed();
    return {};
}

// "Page N size: ..." of every page.
QStringList pwPageSizes(const QString &pdf)
{
    QStringList out;
    // Without a page range pdfinfo prints a single size for the document; with one it prints a
    // line per page. The high upper bound stands for "to the end". The "size:" test drops the
    // rotation lines, and simplified() removes the column padding so that lists can be compared
    // directly.
    for (const QString &l : pwTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                               QStringLiteral("-l"), QStringLiteral("100000"), pdf})
                                .split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Page")) && l.contains(QLatin1String("size:")))
            out << l.simplified();
    return out;
}

QStringList pwPageTexts(const QString &pdf)
{
    QStringList out;
    // An unreadable file has no page count, toInt() then gives 0 and the list stays empty.
    const int pages = pwInfo(pdf, QStringLiteral("Pages")).toInt();
    // Pages are extracted one at a time so that entry i - 1 holds the text of page i, and a
    // difference can be reported with its page. The final "-" sends the text to standard output,
    // where pwTool reads it.
    for (int i = 1; i <= pages; ++i)
        out << pwTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                       QString::number(i), pdf, QStringLiteral("-")});
    return out;
}

// Page n drawn in grey at 50 dpi.
QImage pwRaster(const QString &pdf, int page, const QString &stem)
{
    // With -singlefile the tool adds no page number, so the result is exactly stem + ".pgm". Two
    // drawings made with one stem overwrite each other, hence the separate stems in the callers.
    // An A4 page comes out at about 413 by 585 pixels.
    pwTool(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
            QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, stem});
    return QImage(stem + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Share of the pixels of two drawings that differ clearly.
double pwDifference(const QImage &a, const QImage &b)
{
    // The greatest difference stands for a drawing that could not be made or has another size, so
    // the comparison fails instead of reading past the end of a row.
    if (a.isNull() || a.size() != b.size())
        return 1;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Rows are fetched one by one because QImage pads each scan line to a multiple of four
        // bytes. One byte per pixel holds thanks to the Grayscale8 conversion in pwRaster.
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        // A pixel counts when its grey differs by more than 96 of 255: 255 against 170 is 85 and
        // passes as smoothing of an edge, 255 against 100 is 155 and counts.
        for (int x = 0; x < a.width(); ++x)
            differ += std::abs(int(p[x]) - int(q[x])) > 96;
    }
    return double(differ) / double(a.width() * a.height());
}

bool pwOwnWriter(const QString &pdf)
{
    return pwInfo(pdf, QStringLiteral("Producer")) == QLatin1String("Vorn");
}

// A list in the fonts the templates use: fields in three alignments, bold
// and italic, a wrapped label with a line break, frames, a line, fills and
// colours, page numbers.
QByteArray pwTemplate(const QString &font, const QString &extra = {})
{
    // %1 is the font, %2 an extra element placed in the page header. Both go in with one arg()
    // call, so a percent sign within either is not replaced again. The second line of LBS_NOTA
    // starts at the margin on purpose: indenting it would change the text printed. The heights fix
    // the page counts the tests expect: 297 - 20 of margins - 30 of header - 8 of footer leaves
    // 239, room for 47 detail rows of 5.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prova è €" pipeline="PP_RIGHE">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_RIGHE" fields="CODICE,DESCRIZ,IMPORTO,NOTE"/>
 <band kind="pageHeader" height="30">
  <label name="LBS_TITOLO" x="0" y="0" w="190" h="8" size="14" bold="1" align="center" font="%1"><text>LISTINO PREZZI – Città di Forlì</text></label>
  <sysvar name="SV_PAGINA" x="140" y="8" w="50" h="5" align="right" font="%1"><text>pageofpages</text></sysvar>
  <shape name="SH_BOX" x="0" y="14" w="190" h="12" background="#e0e0e0"/>
  <shape name="SH_TONDO" x="2" y="15" w="10" h="10" shape="ellipse" penWidth="1"/>
  <shape name="SH_ANGOLI" x="150" y="15" w="38" h="10" shape="roundrect"/>
  <label name="LBS_NOTA" x="15" y="15" w="120" h="11" wordWrap="1" italic="1" size="7" font="%1"><text>Prezzi in € IVA esclusa: perché la qualità è la nostra priorità, più di ogni altra cosa; consegna entro trenta giorni lavorativi.
Seconda riga (dopo un a capo) \ fine.</text></label>
  <label name="LBS_ROSSO" x="152" y="17" w="34" h="5" colour="#c00000" font="%1"><text>Attenzione!</text></label>
  <label name="LBS_EURO" x="0" y="8" w="60" h="5" align="right" font="%1"><text>Sconto € 12,50  </text></label>
  <label name="LBS_CENTRO" x="60" y="8" w="70" h="5" align="center" font="%1"><text>Città – centro</text></label>
  %2
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICE" x="0" y="0" w="30" h="5" pipeline="PP_RIGHE" field="CODICE" bold="1" font="%1"/>
  <field name="DB_DESCRIZ" x="32" y="0" w="90" h="5" pipeline="PP_RIGHE" field="DESCRIZ" font="%1"/>
  <field name="DB_IMPORTO" x="124" y="0" w="30" h="5" pipeline="PP_RIGHE" field="IMPORTO" format="@E 999.999,99" align="right" font="%1"/>
  <field name="DB_NOTE" x="156" y="0" w="34" h="5" pipeline="PP_RIGHE" field="NOTE" align="center" italic="1" font="%1"/>
 </band>
 <band kind="pageFooter" height="8">
  <line name="LN_PIEDE" x="0" y="1" w="190" h="0" penWidth="0.5"/>
  <label name="LBS_PIEDE" x="0" y="2" w="190" h="5" size="8" font="%1"><text>Fine pagina — àèéìòù ÀÈÉÌÒÙ ç ß ° « » ‘’ “”</text></label>
 </band>
</report>
)")
        .arg(font, extra)
        .toUtf8();
}

// Owns the pipeline that the reports attach by pointer, so it must outlive the printing.
struct PwRows
{
    MemoryPipeline pipe{QStringLiteral("PP_RIGHE"), {"CODICE", "DESCRIZ", "IMPORTO", "NOTE"}};
    explicit PwRows(int n, const QString &note = QStringLiteral("però sì"))
    {
        // The code is padded to four digits, so row 7 is ART0007. The amount grows by one per row,
        // which lets a test recognise a given row by its figure. With n = 0 the pipeline stays
        // empty.
        for (int i = 0; i < n; ++i)
            pipe.addRow({XValue::text(QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0'))),
                         XValue::text(QStringLiteral("Articolo (n. %1) d'esempio \\ ÀÉ € fine").arg(i)),
                         XValue::number(1234.5 + i), XValue::text(note)});
    }
};

// Writes the report with our writer and through the painter.
void pwWriteBoth(const QByteArray &xml, Pipeline &pipe, const QString &ours, const QString &qt)
{
    // A new Report is made for each pass, but both read the same pipeline, so the second print has
    // to get the rows again from the first one. An ASSERT here leaves this function, not the test
    // that called it.
    for (const bool own : {true, false}) {
        Report r;
        QString err;
        ASSERT_TRUE(r.loadFromXml(xml, &err)) << err.toStdString();
        r.attach(&pipe);
        r.pdfOwnWriter = own;
        r.deviceType = QStringLiteral("PDF");
        r.textFileName = own ? ours : qt;
        ASSERT_TRUE(r.print(&err)) << err.toStdString();
    }
}

} // namespace

// The same report both ways: the same pages, sizes and text on each page;
// the fonts embedded whole, of the family and face asked.
TEST(PdfWriter, WritesWhatThePainterWrites)
{
    // Ties the font name asked in the template to the faces expected in the file. Arial, Times New
    // Roman, Courier New and Calibri are expected to resolve to the Liberation and Carlito
    // families, so those must be installed where the test runs.
    struct Case
    {
        const char *font;
        const char *regular, *bold, *italic; // PostScript names the fonts carry
        // Fonts with ligatures: the painter's PDF reads them back as "ﬁ"
        // (DejaVu), or loses them (Carlito: "Ar colo", "Ci à"); ours, set
        // letter by letter, reads "fine" and "Articolo".
        enum { Same, Ligatures, PainterLoses } painter;
    } cases[] = {
        {"Arial", "LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic", Case::Same},
        {"Times New Roman", "LiberationSerif", "LiberationSerif-Bold", "LiberationSerif-Italic", Case::Same},
        {"Courier New", "LiberationMono", "LiberationMono-Bold", "LiberationMono-Italic", Case::Same},
        {"Calibri", "Carlito", "Carlito-Bold", "Carlito-Italic", Case::PainterLoses},
        {"DejaVu Sans", "DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique", Case::Ligatures},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font);
        // At 47 rows a page, 130 rows fill two pages and leave 36 for a third.
        PwRows rows(130);
        const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
        pwWriteBoth(pwTemplate(QString::fromLatin1(c.font)), rows.pipe, ours, qt);
        // Set to an existing directory, this variable keeps both files of each font for a look by
        // eye; the temporary directory is deleted at the end of the test.
        if (qEnvironmentVariableIsSet("VORN_KEEP_PDF")) {
            const QString keep = qEnvironmentVariable("VORN_KEEP_PDF") + QLatin1Char('/') + QString::fromLatin1(c.font);
            // QFile::copy does not overwrite, so copies from an earlier run have to go first.
            QFile::remove(keep + QStringLiteral("-ours.pdf"));
            QFile::remove(keep + QStringLiteral("-qt.pdf"));
            QFile::copy(ours, keep + QStringLiteral("-ours.pdf"));
            QFile::copy(qt, keep + QStringLiteral("-qt.pdf"));
        }
        EXPECT_TRUE(pwOwnWriter(ours));
        EXPECT_FALSE(pwOwnWriter(qt));
        const QStringList sizes = pwPageSizes(ours);
        EXPECT_EQ(sizes.size(), 3);
        EXPECT_EQ(sizes, pwPageSizes(qt));
        // The pages look alike: frames, fills, lines and letters in place.
        for (int page : {1, 3}) {
            // Page 1 is full and page 3 partly filled, so the footer is compared under both.
            const double diff = pwDifference(pwRaster(ours, page, dir.filePath(QStringLiteral("ours"))),
                                             pwRaster(qt, page, dir.filePath(QStringLiteral("qt"))));
            // Of some 242,000 pixels about 480 may differ, enough for small shifts in the letters
            // but not for a missing fill.
            EXPECT_LT(diff, 0.002) << "page " << page;
        }
        const QStringList a = pwPageTexts(ours), b = pwPageTexts(qt);
        // Fatal, because the loop below indexes b with the length of a.
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            // PainterLoses has no branch: the painter's text lacks letters there, so ours is
            // checked just against the list of wanted strings further down.
            if (c.painter == Case::Same) {
                EXPECT_EQ(a[i].toStdString(), b[i].toStdString()) << "page " << i + 1;
            } else if (c.painter == Case::Ligatures) {
                // Compatibility normalisation splits the ligature "ﬁ" into "fi". Spacing is
                // levelled on both sides, since the column layout need not agree.
                EXPECT_EQ(a[i].simplified().toStdString(),
                          b[i].normalized(QString::NormalizationForm_KC).simplified().toStdString())
                    << "page " << i + 1;
            }
        }
        // Accents, the euro and the quotes read back.
        const QString all = a.join(QString());
        // The last of 130 rows has index 129 and the amount 1234.5 + 129 = 1363.5, printed as
        // "1.363,50"; finding it shows that the data reached the end.
        for (const char *want : {"LISTINO PREZZI – Città di Forlì", "Pagina 1 di 3", "Pagina 3 di 3", "Sconto € 12,50",
                                 "Città – centro", "Prezzi in € IVA esclusa", "Seconda riga (dopo un a capo) \\ fine.",
                                 "Articolo (n. 129) d'esempio \\ ÀÉ € fine", "1.363,50", "però sì",
                                 "Fine pagina — àèéìòù ÀÈÉÌÒÙ ç ß ° « » ‘’ “”"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(want))) << want;
        // Every face once, embedded, as a TrueType font in Windows-1252.
        const QStringList fonts =
            pwTool(QStringLiteral("pdffonts"), {ours}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QStringList names;
        for (const QString &l : fonts) {
            // The two heading lines are already cut by mid(2). A row splits into name, type,
            // encoding, embedded, subset, unicode and the two numbers of the object ID, eight in
            // all; a type written as two words would shift the columns, which is why the count is
            // checked before indexing.
            const QStringList cols = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_EQ(cols.size(), 8) << l.toStdString();
            names << cols[0];
            EXPECT_EQ(cols[1], QStringLiteral("TrueType")) << l.toStdString();
            EXPECT_EQ(cols[2], QStringLiteral("WinAnsi")) << l.toStdString();
            EXPECT_EQ(cols[3], QStringLiteral("yes")) << l.toStdString();
        }
        // The order of the fonts in the file does not matter, but comparing whole lists still
        // catches a face embedded twice or one too many.
        names.sort();
        QStringList want{QString::fromLatin1(c.regular), QString::fromLatin1(c.bold), QString::fromLatin1(c.italic)};
        want.sort();
        EXPECT_EQ(names, want);
    }
}

// Pages laid out before (a collected batch) go through the writer too.
TEST(PdfWriter, CollectedPagesAndAnEmptyReport)
{
    QTemporaryDir dir;
    PwRows rows(0);
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    pwWriteBoth(pwTemplate(QStringLiteral("Arial")), rows.pipe, ours, qt);
    EXPECT_TRUE(pwOwnWriter(ours));
    EXPECT_EQ(pwPageSizes(ours), pwPageSizes(qt));
    EXPECT_EQ(pwPageTexts(ours), pwPageTexts(qt));

    // 70 rows take two pages, 47 and 23, so the two rounds below collect four.
    PwRows more(70);
    PageList collected;
    // Both reports append to the same PageList, which lives on after each Report is gone.
    for (int k = 0; k < 2; ++k) {
        Report r;
        QString err;
        ASSERT_TRUE(r.loadFromXml(pwTemplate(QStringLiteral("Arial")), &err));
        r.attach(&more.pipe);
        r.collector = &collected;
        ASSERT_TRUE(r.print(&err)) << err.toStdString();
    }
    ASSERT_EQ(collected.pages.size(), 4u);
    // No pipeline is attached here: the pages come from the list, already laid out. The files of
    // the empty report are overwritten.
    for (const bool own : {true, false}) {
        Report r;
        QString err;
        ASSERT_TRUE(r.loadFromXml(pwTemplate(QStringLiteral("Arial")), &err));
        r.pdfOwnWriter = own;
        r.deviceType = QStringLiteral("PDF");
        r.textFileName = own ? ours : qt;
        ASSERT_TRUE(r.printPages(collected, &err)) << err.toStdString();
    }
    EXPECT_TRUE(pwOwnWriter(ours));
    EXPECT_EQ(pwPageSizes(ours).size(), 4);
    EXPECT_EQ(pwPageTexts(ours), pwPageTexts(qt));
}

// What the writer cannot draw goes through the painter: an image in the
// template, a character outside Windows-1252 met on a later page.
TEST(PdfWriter, FallsBackToThePainter)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    const QString logoFile = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    const QString image =
        QStringLiteral(R"(<image name="LBS_LOGO" x="170" y="0" w="20" h="10"><text>%1</text></image>)").arg(logoFile);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    {
        PwRows rows(10);
        pwWriteBoth(pwTemplate(QStringLiteral("Arial"), image), rows.pipe, pdf, qt);
        EXPECT_FALSE(pwOwnWriter(pdf));
        // pdfimages -list prints two heading lines and then one line per image, so three lines
        // mean at least one image.
        EXPECT_GE(pwTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                      .size(),
                  3);
        EXPECT_TRUE(pwPageTexts(pdf).join(QString()).contains(QStringLiteral("ART0009")));
    }
    {
        // The extra label sits in the page header and names no font of its own. The text check
        // below asks for the Greek letter and the arrow, not for the last symbol.
        PwRows rows(130);
        const QString greek =
            QStringLiteral(R"(<label name="LBS_GRECO" x="100" y="8" w="40" h="5"><text>Ωmega → ☺</text></label>)");
        pwWriteBoth(pwTemplate(QStringLiteral("Arial"), greek), rows.pipe, pdf, qt);
        EXPECT_FALSE(pwOwnWriter(pdf));
        EXPECT_EQ(pwPageSizes(pdf).size(), 3);
        EXPECT_TRUE(pwPageTexts(pdf).join(QString()).contains(QStringLiteral("Ωmega →")));
    }
}

// A character of the data outside Windows-1252 (CP850's box drawing) met
// on the last page: the file is written again, whole, through the painter.
TEST(PdfWriter, FallsBackOnALaterPage)
{
    QTemporaryDir dir;
    // 120 plain rows and the special one make 121; two pages hold 94, so the last row falls on
    // page 3, after pages that hold nothing unusual from the data.
    PwRows rows(120);
    rows.pipe.addRow({XValue::text(QStringLiteral("ART0120")), XValue::text(QStringLiteral("Cornice ╔═╗")),
                      XValue::number(1), XValue::text(QStringLiteral("x"))});
    const QString pdf = dir.filePath(QStringLiteral("out.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    pwWriteBoth(pwTemplate(QStringLiteral("Arial")), rows.pipe, pdf, qt);
    EXPECT_FALSE(pwOwnWriter(pdf));
    const QStringList pages = pwPageTexts(pdf);
    // Fatal, because pages[2] is read next.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Cornice ╔═╗"))) << pages[2].toStdString();
    EXPECT_EQ(pages, pwPageTexts(qt));
}

// A file that cannot be written is an error and leaves the old one.
TEST(PdfWriter, FileWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    PwRows rows(5);
    Report r;
    QString err;
    ASSERT_TRUE(r.loadFromXml(pwTemplate(QStringLiteral("Arial")), &err));
    r.attach(&rows.pipe);
    // The directory "manca" is never created, so the file cannot be opened; the call must return
    // false and fill err.
    EXPECT_FALSE(r.writePdf(dir.filePath(QStringLiteral("manca/out.pdf")), &err));
    EXPECT_FALSE(err.isEmpty());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    {
        // The inner block closes the file, so its content is on disk before writePdf is given the
        // same path.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    // A layout error midway: the old file stays.
    r.layout().beforePrint = {{QStringLiteral("LBS_TITOLO.ALTEZZA"), QStringLiteral("5")}};
    // The print rule set just above on the title's height is what makes this call fail, although
    // the path itself can be written.
    EXPECT_FALSE(r.writePdf(pdf, &err));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
}

// A data text read from the left and longer than its frame stays inside
// it, in either writer: a description stops at its frame instead of running
// into the quantity beside it, a wrapped note keeps to its width and to the
// lines its height holds. A caption, and a figure aligned right, are drawn
// whole.
TEST(PdfWriter, TextStaysInsideItsFrame)
{
    // The frames are made too small on purpose: 20 mm for the caption, 10 mm for the total, 40 by
    // 8 mm for a note of fourteen words. The description ends at 60 and the quantity starts at 61,
    // so any overrun would touch it. The &quot; marks make the note a text constant inside the
    // expression.
    const QByteArray xml = QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prelievo" pipeline="PP_RIGHE">
 <page width="210" height="297" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_RIGHE" fields="DESC,QTA"/>
 <band kind="pageHeader" height="20">
  <label name="LBS_TITOLO" x="0" y="0" w="20" h="5"><text>LISTA PRELIEVO MERCI</text></label>
  <field name="DB_TOTALE" x="120" y="0" w="10" h="5" align="right" expression="1234567.5" format="@E 999.999.999,99"/>
  <field name="DB_NOTA" x="0" y="6" w="40" h="8" wordWrap="1" expression="&quot;uno due tre quattro cinque sei sette otto nove dieci undici dodici tredici quattordici&quot;"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_DESC" x="0" y="0" w="60" h="5" pipeline="PP_RIGHE" field="DESC"/>
  <field name="DB_QTA" x="61" y="0" w="25" h="5" align="right" pipeline="PP_RIGHE" field="QTA" format="@ZE 999.999,999"/>
 </band>
</report>
)");
    QTemporaryDir dir;
    MemoryPipeline pipe(QStringLiteral("PP_RIGHE"), {QStringLiteral("DESC"), QStringLiteral("QTA")});
    pipe.addRow(
        {XValue::text(QStringLiteral("CARTA ASCIUGAMANI ROTOLO G180 LINEA PROFESSIONALE EXTRA")), XValue::number(12)});
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    pwWriteBoth(xml, pipe, ours, qt);
    // Frames on the paper: the page's margins of 10 mm added.
    const QRectF nota(10, 16, 40, 8), desc(10, 30, 60, 5), qta(71, 30, 25, 5);
    // In millimetres. The frames above are the template's positions moved by the margins, and the
    // detail band also by the 20 mm header: the quantity lies at 61 + 10 = 71 and 10 + 20 = 30.
    // The description may thus reach 70.3, still short of 71.
    const double slack = 0.3;
    for (const QString &pdf : {ours, qt}) {
        SCOPED_TRACE(pdf.toStdString());
        QStringList shown;
        for (const Parola_pdf &w : Parole_pdf(pdf)) {
            shown << w.testo;
            const QPointF c = w.r.center();
            // The first line of the header covers 10 to 15 mm on paper and may overrun its frames;
            // the note starts at 16.
            if (c.y() < 15)
                continue; // the caption and the figure
            // The centre of a word decides which frame it belongs to, then its left and right
            // edges are held against that frame. A word centred in none of them stops the test.
            const QRectF frame = desc.contains(c) ? desc : qta.contains(c) ? qta : nota.contains(c) ? nota : QRectF();
            ASSERT_FALSE(frame.isNull()) << w.testo.toStdString() << " outside every frame";
            EXPECT_GE(w.r.left(), frame.left() - slack) << w.testo.toStdString();
            EXPECT_LE(w.r.right(), frame.right() + slack) << w.testo.toStdString();
        }
        // Phrases are looked up in the joined text, since the words arrive one by one.
        const QString testo = shown.join(QLatin1Char(' '));
        // The caption and the figure whole; whole words from the start of
        // the description, the quantity whole and apart.
        EXPECT_TRUE(testo.contains(QStringLiteral("LISTA PRELIEVO MERCI"))) << testo.toStdString();
        // Looking in the list needs a word equal to the whole figure, so a cut number, or one run
        // together with its neighbour, does not pass.
        EXPECT_TRUE(shown.contains(QStringLiteral("1.234.567,50"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("CARTA ASCIUGAMANI"))) << testo.toStdString();
        // The last word of the description must be missing, which proves that the text was too
        // long for its frame and was stopped.
        EXPECT_FALSE(testo.contains(QStringLiteral("EXTRA"))) << testo.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("12,000"))) << testo.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("uno"))) << testo.toStdString();
        // Likewise the last word of the note: it would need more lines than 8 mm can hold, while
        // "uno" shows that the beginning is kept.
        EXPECT_FALSE(testo.contains(QStringLiteral("quattordici"))) << testo.toStdString();
    }
}
