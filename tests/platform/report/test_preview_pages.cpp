// The preview of long prints: pages kept in a page store and read back by
// number, navigation by keys, buttons and page number, memory that does not
// grow with the pages, and the same print and PDF as the report itself.

#include "platform/report/page_list.h"
#include "platform/report/page_store.h"
#include "platform/report/pipeline.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::report;

namespace {

// Rows made on demand, so the data holds no memory of its own.
class RigheGenerate : public Pipeline
{
public:
    // The name given here is the prefix the template's expressions use, as in PP_RIGHE.DESCR, so
    // the two must stay the same. With no rows, first() returns false and eof() is true from the
    // start.
    explicit RigheGenerate(int rows) : Pipeline(QStringLiteral("PP_RIGHE")), rows_(rows) {}
    bool first() override
    {
        i_ = 0;
        return rows_ > 0;
    }
    // Steps first and compares afterwards: with 3 rows the calls after first() give true, true,
    // false, leaving i_ at 3, where eof() holds.
    bool next() override { return ++i_ < rows_; }
    bool eof() const override { return i_ >= rows_; }
    // Works the value out from the row index, so a report of any length costs no memory here. Rows
    // count from 1: i_ of 0 gives NUMERO 1 and "Riga 1". An unknown field gives an empty value
    // instead of an error.
    XValue value(const QString &field) const override
    {
        if (field.compare(QLatin1String("NUMERO"), Qt::CaseInsensitive) == 0)
            return XValue::number(i_ + 1);
        if (field.compare(QLatin1String("DESCR"), Qt::CaseInsensitive) == 0)
            return XValue::text(QStringLiteral("Riga %1").arg(i_ + 1));
        return {};
    }
    QStringList fieldNames() const override { return {QStringLiteral("NUMERO"), QStringLiteral("DESCR")}; }

private:
    int rows_, i_ = 0;
};

Element campo(const QString &name, const QString &expression, double x, double w)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = name;
    e.expression = expression;
    e.x = x;
    e.w = w;
    return e;
}

// A list of rows, four fields each, "Pag. n di m" at the foot of the page.
ReportTemplate listaRighe()
{
    // The tests rely on these texts: "Riga n" tells which rows fell on a page, and "Pag. n di m"
    // tells the page its own number and the final count. Changing either text breaks the searches
    // and the row count in righePerPagina().
    ReportTemplate t;
    t.pipeline = QStringLiteral("PP_RIGHE");
    Element pagina;
    pagina.kind = ElementKind::SysVar;
    pagina.name = QStringLiteral("SV_PAGINA");
    pagina.text = QStringLiteral("PageOfPages");
    pagina.format = QStringLiteral("Pag. %1 di %2");
    pagina.x = 150;
    pagina.w = 40;
    t.bands = {Band{BandKind::Detail,
                    {},
                    20,
                    false,
                    {},
                    {campo(QStringLiteral("DB_DESCR"), QStringLiteral("PP_RIGHE.DESCR"), 0, 40),
                     campo(QStringLiteral("DB_NUM"), QStringLiteral("STR(PP_RIGHE.NUMERO, 8)"), 45, 30),
                     campo(QStringLiteral("DB_DOPPIO"), QStringLiteral("STR(PP_RIGHE.NUMERO * 2, 9)"), 80, 30),
                     campo(QStringLiteral("DB_NOTA"), QStringLiteral("\"Articolo di prova\""), 115, 40)}},
               Band{BandKind::PageFooter, {}, 8, false, {}, {pagina}}};
    return t;
}

// Keeps the order of the items and leaves out blank texts, so two pages compare equal when they
// print the same words in the same order, wherever the items stand.
QStringList testi(const Page &p)
{
    QStringList out;
    for (const PageItem &i : p.items)
        if (i.kind == PageItem::Text && !i.text.trimmed().isEmpty())
            out << i.text.trimmed();
    return out;
}

// Measures how many detail rows a page holds by laying out 1000 of them and counting the "Riga "
// texts on the first page. The tests multiply this number to get an exact page count, so it
// follows the layout if the band height changes. The rows must overflow the first page for the
// count to mean a full page.
int righePerPagina()
{
    Report r;
    r.setLayout(listaRighe());
    RigheGenerate righe(1000);
    r.attach(&righe);
    PageList pages;
    EXPECT_TRUE(r.run(pages));
    return int(testi(pages.pages.at(0)).filter(QStringLiteral("Riga ")).size());
}

// The report of `pages` full pages laid out into a store.
std::unique_ptr<PageStore> negozio(Report &r, RigheGenerate &righe)
{
    // The layout goes in first because the store takes its paper size from it. The report keeps a
    // pointer to the caller's rows, and both belong to the caller. Laying out starts again at the
    // first row, so the same rows can feed a second run.
    r.setLayout(listaRighe());
    r.attach(&righe);
    auto store = std::make_unique<PageStore>(r.layout().paperWidth(), r.layout().paperHeight());
    QString err;
    EXPECT_TRUE(r.run(store->sink(), &err)) << err.toStdString();
    return store;
}

// Reads the resident memory of this process from Linux's /proc. A line such as "VmRSS:   51200 kB"
// loses its label, then its padding, and the first word left is 51200. The result is -1 where the
// file or the line is absent.
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// The final "-" sends the text to standard output. A failure gives a marker text and not an empty
// one, so the cause is visible in the message of a failed comparison.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A key as the user types it: ignored keys go up to the window.
void tasto(QWidget *w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // sendEvent() delivers at once and does not take ownership, so the events can live on the
    // stack and the key has been handled when this function returns.
    QKeyEvent press(QEvent::KeyPress, key, mod);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mod);
    QCoreApplication::sendEvent(w, &release);
}

// Looks through all descendants by object name. A wrong name or a wrong type is recorded as a test
// failure with the name, and null is returned.
template <class T> T *figlio(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(PageStore, ReadsBackEveryKindOfItemAndWritesASharedImageOnce)
{
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(10, 20, 30, 200));
    // One pixel unlike the rest lets the comparison notice lines or pixels that come back in the
    // wrong place, which a plain fill would hide.
    logo.setPixelColor(3, 4, Qt::red);
    QImage indici(9, 3, QImage::Format_Indexed8); // odd width: padded lines
    indici.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 0)});
    indici.fill(1);
    // The items hold only the address of this element, and the read-back test compares addresses,
    // so it is declared outside the block and outlives the store.
    Element grafico;
    Page pg;
    // The reference returned lasts only until the next add, since push_back can move the items.
    // For that reason t gets all its settings before euro is added.
    auto add = [&](PageItem::Kind k, const QString &text) -> PageItem & {
        PageItem it;
        it.kind = k;
        it.text = text;
        // The top edge grows with the items already there, from 2.5 for the first to 9.5 for the
        // eighth, so items read back in the wrong order fail on their rectangle.
        it.r = QRectF(1.125, 2.5 + double(pg.items.size()), 33.333, 4.75);
        pg.items.push_back(it);
        return pg.items.back();
    };
    PageItem &t = add(PageItem::Text, QStringLiteral("Città Più"));
    t.font = FontSpec{QStringLiteral("Courier New"), 8.5, true, true};
    t.colour = QColor(200, 0, 0);
    t.background = QColor(0, 0, 250, 128);
    t.align = Align::Right;
    t.name = QStringLiteral("DB_CITTA");
    PageItem &euro = add(PageItem::Text, QStringLiteral("Totale € 1.234,50 — ok"));
    euro.wordWrap = true;
    // A colour that is not set must come back as not set, which is different from black.
    euro.colour = QColor();
    add(PageItem::Shape, QString()).shape = QStringLiteral("roundrect");
    add(PageItem::Line, QString()).penWidth = 2.25;
    add(PageItem::Image, QString()).image = logo;
    add(PageItem::Image, QString()).image = indici;
    add(PageItem::Barcode, QStringLiteral("8001234567893"));
    add(PageItem::Chart, QString()).chart = &grafico;

    QString fileName;
    QTemporaryDir temp;
    PageStore::setTempFolder(temp.path());
    {
        PageStore store(210, 297);
        QString err;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(store.append(pg, &err)) << err.toStdString();
        fileName = store.fileName();
        // The folder is a static setting shared by all stores, so it is put back as soon as this
        // store has its file. The file already made stays in the temporary folder, as the next two
        // checks show.
        PageStore::setTempFolder(QString());
        ASSERT_TRUE(QFileInfo::exists(fileName));
        EXPECT_EQ(QFileInfo(fileName).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
        // The two images once, not once a page.
        const qint64 pixels = logo.sizeInBytes() + indici.sizeInBytes();
        EXPECT_LT(QFileInfo(fileName).size(), pixels + 3 * 4096);
        EXPECT_EQ(store.count(), 3);
        // Out of order on purpose: a page must be found by its number and not by reading on from
        // the last one.
        for (int i : {2, 0, 1}) {
            SCOPED_TRACE(i);
            const std::shared_ptr<const Page> back = store.page(i, &err);
            ASSERT_TRUE(back) << err.toStdString();
            ASSERT_EQ(back->items.size(), pg.items.size());
            for (size_t k = 0; k < pg.items.size(); ++k) {
                SCOPED_TRACE(k);
                const PageItem &a = pg.items[k], &b = back->items[k];
                EXPECT_EQ(b.kind, a.kind);
                EXPECT_EQ(b.r, a.r);
                EXPECT_EQ(b.text, a.text);
                EXPECT_TRUE(b.font == a.font);
                // Validity is compared apart from the value because an invalid QColor still
                // reports an rgba of its own, so comparing rgba alone could take "no colour" for
                // black.
                EXPECT_EQ(b.colour.isValid(), a.colour.isValid());
                EXPECT_EQ(b.colour.isValid() ? b.colour.rgba() : 0u, a.colour.isValid() ? a.colour.rgba() : 0u);
                EXPECT_EQ(b.background.isValid(), a.background.isValid());
                EXPECT_EQ(b.background.isValid() ? b.background.rgba() : 0u,
                          a.background.isValid() ? a.background.rgba() : 0u);
                EXPECT_EQ(b.align, a.align);
                EXPECT_EQ(b.wordWrap, a.wordWrap);
                EXPECT_EQ(b.shape, a.shape);
                EXPECT_EQ(b.penWidth, a.penWidth);
                EXPECT_EQ(b.image, a.image);
                EXPECT_EQ(b.chart, a.chart);
                EXPECT_EQ(b.name, a.name);
            }
        }
        EXPECT_FALSE(store.page(3, &err));
        // The search ignores case and includes the page it starts from: all three pages hold
        // "Città Più", and starting at 1 answers 1.
        EXPECT_EQ(store.find(QStringLiteral("CITTÀ"), 1), 1);
        EXPECT_EQ(store.find(QStringLiteral("non c'è"), 0), -1);
    }
    EXPECT_FALSE(QFileInfo::exists(fileName)); // removed with the store
}

TEST(PreviewPages, TwentyThousandPagesOpenAtTheLastPageInBoundedMemory)
{
    const int perPage = righePerPagina();
    ASSERT_GT(perPage, 3);
    // Resident memory after each run. The short run goes first, so what the libraries load once is
    // already counted when the long run is measured, and the difference comes mostly from the
    // pages.
    long dopo[2] = {0, 0};
    const int pagine[2] = {2000, 20000};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(pagine[k]);
        Report r;
        // An exact multiple of the rows in a page, so the last page is full and the count is
        // exact; one row more would open another page.
        RigheGenerate righe(pagine[k] * perPage);
        std::unique_ptr<PageStore> store = negozio(r, righe);
        ASSERT_EQ(store->count(), pagine[k]);
        PreviewWindow w(r, std::move(store));
        w.resize(1000, 700);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(figlio<QLabel>(w, "LB_PAGINE")->text(), QStringLiteral("di %1").arg(pagine[k]));
        EXPECT_EQ(figlio<QLineEdit>(w, "ED_PAGINA")->text(), QStringLiteral("1"));
        tasto(figlio<QWidget>(w, "PAGINE"), Qt::Key_End);
        QCoreApplication::processEvents();
        // Pages count from 0 in the code and from 1 on screen: with 2000 pages this is 1999 while
        // the field shows "2000".
        EXPECT_EQ(w.currentPage(), pagine[k] - 1);
        EXPECT_EQ(figlio<QLineEdit>(w, "ED_PAGINA")->text(), QString::number(pagine[k]));
        const QStringList ultima = testi(*w.pages().page(pagine[k] - 1));
        EXPECT_TRUE(ultima.contains(QStringLiteral("Pag. %1 di %1").arg(pagine[k])));
        EXPECT_TRUE(ultima.contains(QStringLiteral("Riga %1").arg(pagine[k] * perPage)));
        // No widget as tall as the document; the view scrolled past Qt's cap.
        for (const QWidget *c : w.findChildren<QWidget *>())
            EXPECT_LT(c->height(), 100000) << c->metaObject()->className();
        if (k == 1) {
            // QWIDGETSIZE_MAX, 16,777,215 pixels, is the greatest height a QWidget can have. A
            // scroll position beyond it shows that the view reaches pages that one tall child
            // widget could not hold.
            EXPECT_GT(figlio<QAbstractScrollArea>(w, "PAGINE")->verticalScrollBar()->value(), QWIDGETSIZE_MAX);
        }
        // Taken while the window and its store are still alive; after the end of this block their
        // memory would already be released.
        dopo[k] = rssKb();
    }
    // Held in memory, 18,000 pages of some fifty items would take well over
    // 100 MB; the store keeps a few pages and 8 bytes for each.
    std::printf("preview rss: 2000 pages %ld kB, 20000 pages %ld kB\n", dopo[0], dopo[1]);
    EXPECT_LT(dopo[1] - dopo[0], 40 * 1024);
}

TEST(PreviewPages, KeysButtonsAndPageNumberMoveThroughThePages)
{
    Report r;
    RigheGenerate righe(righePerPagina() * 30);
    PreviewWindow w(r, negozio(r, righe));
    w.resize(1000, 700);
    w.show();
    QCoreApplication::processEvents();
    QWidget *vista = figlio<QWidget>(w, "PAGINE");
    QLineEdit *numero = figlio<QLineEdit>(w, "ED_PAGINA");
    // Each step starts from the page the one before it left, so the order is part of the test.
    // PgDown after End and PgUp after Home check that both ends hold: 29 stays 29 and 0 stays 0.
    struct Passo
    {
        const char *azione;
        int pagina; // 0-based, after the step
    } passi[] = {{"PgDown", 1},   {"PgDown", 2},     {"PgUp", 1},          {"End", 29},       {"PgDown", 29},
                 {"Home", 0},     {"PgUp", 0},       {"BT_SUCCESSIVA", 1}, {"BT_ULTIMA", 29}, {"BT_PRECEDENTE", 28},
                 {"BT_PRIMA", 0}, {"numero 17", 16}, {"numero 1", 0},      {"Ctrl+End", 29}};
    for (const Passo &p : passi) {
        SCOPED_TRACE(p.azione);
        const QString a = QLatin1String(p.azione);
        if (a == QLatin1String("PgDown"))
            tasto(vista, Qt::Key_PageDown);
        else if (a == QLatin1String("PgUp"))
            tasto(vista, Qt::Key_PageUp);
        else if (a == QLatin1String("End"))
            tasto(vista, Qt::Key_End);
        else if (a == QLatin1String("Ctrl+End"))
            tasto(vista, Qt::Key_End, Qt::ControlModifier);
        else if (a == QLatin1String("Home"))
            tasto(vista, Qt::Key_Home);
        else if (a.startsWith(QLatin1String("numero "))) {
            numero->setText(a.mid(7));
            // Setting the text does not move the view by itself; Return in the field confirms it.
            // "numero 17" puts "17" in the field and must lead to index 16.
            tasto(numero, Qt::Key_Return);
        } else
            figlio<QPushButton>(w, p.azione)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.currentPage(), p.pagina);
        EXPECT_EQ(numero->text(), QString::number(p.pagina + 1));
    }
    // Scrolling by hand: the page number follows the page in view.
    w.showPage(0);
    auto *barra = figlio<QAbstractScrollArea>(w, "PAGINE")->verticalScrollBar();
    barra->setValue(barra->maximum() / 2);
    QCoreApplication::processEvents();
    // Half of the scroll range falls near the middle of 30 pages. One page of tolerance is left
    // because the range ends a window's height before the end of the document.
    EXPECT_NEAR(w.currentPage(), 15, 1);
    EXPECT_EQ(numero->text(), QString::number(w.currentPage() + 1));
    // The tool bar with the page controls fits the smallest screen.
    w.resize(ui::kTargetScreen);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::layoutFaults(&w), QStringList());
    // The search goes from page to page and round to the first.
    w.showPage(0);
    // With 14 rows a page this would be "Riga 71". No earlier row contains that text, since a
    // longer number that begins with it comes later, so the first match is the right page.
    const QString riga = QStringLiteral("Riga %1").arg(5 * righePerPagina() + 1); // first row of page 6
    EXPECT_EQ(w.findNext(riga), 5);
    // The search goes on from the page in view: from index 5 the next footer that begins "Pag. 1"
    // is page 10, and page 1 would come only after the end.
    EXPECT_EQ(w.findNext(QStringLiteral("Pag. 1")), 9); // "Pag. 10 di 30"
    EXPECT_EQ(w.findNext(QStringLiteral("Pag. 2")), 19);
    EXPECT_EQ(w.findNext(QStringLiteral("Pag. 3")), 29);
    // The blank after the 1 shuts out pages 10 to 19, so only the first page matches and the
    // search has to go past the end to reach it.
    EXPECT_EQ(w.findNext(QStringLiteral("Pag. 1 ")), 0); // round to the first
    // A text not found gives -1 and leaves the page in view as it was, which the next check
    // confirms.
    EXPECT_EQ(w.findNext(QStringLiteral("assente")), -1);
    EXPECT_EQ(w.currentPage(), 0);
}

TEST(PreviewPages, PrintAndPdfFromThePreviewAreTheReportsOwn)
{
    ui::ScriptedServices s;
    QTemporaryDir dir;
    Report r;
    // Twelve full pages and three rows more, so the thirteenth page is partly filled and a lost or
    // repeated tail would show.
    RigheGenerate righe(righePerPagina() * 12 + 3);
    PageList attese;
    r.setLayout(listaRighe());
    r.attach(&righe);
    ASSERT_TRUE(r.run(attese));
    ASSERT_EQ(attese.pages.size(), 13u);
    const QString diretto = dir.filePath(QStringLiteral("diretto.pdf"));
    ASSERT_TRUE(r.writePdf(diretto));

    PreviewWindow w(r, negozio(r, righe));
    std::vector<QStringList> stampate;
    QString dispositivo;
    // The hook is static and holds references to this test's locals, so the old one is put back
    // right after the click, before they go out of scope. It adds pages to the list, so pages
    // handed over in several calls would still be collected in order.
    const Report::DeviceHook vecchio = Report::setDeviceHook([&](Report &, const PageList &p, const QString &d) {
        dispositivo = d;
        for (const Page &pg : p.pages)
            stampate.push_back(testi(pg));
        return true;
    });
    figlio<QPushButton>(w, "BT_STAMPA")->click();
    Report::setDeviceHook(vecchio);
    EXPECT_EQ(dispositivo, QStringLiteral("Printer"));
    ASSERT_EQ(stampate.size(), attese.pages.size());
    for (size_t i = 0; i < stampate.size(); ++i)
        EXPECT_EQ(stampate[i], testi(attese.pages[i])) << i;

    s.files.answers = {dir.filePath(QStringLiteral("anteprima"))};
    figlio<QPushButton>(w, "BT_PDF")->click();
    EXPECT_TRUE(s.prompts.calls.empty());
    const QString testo = pdfText(dir.filePath(QStringLiteral("anteprima.pdf")));
    // This check has to stand beside the comparison below: if pdftotext failed for both files, the
    // two marker texts would be equal.
    EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 13 di 13")));
    EXPECT_EQ(testo, pdfText(diretto));
}

TEST(PreviewPages, AMillionPagesAtTheLargestZoomScrollToTheEnd)
{
    // 20 pixels a millimetre: some 6 billion pixels, past what an int counts.
    auto store = std::make_unique<PageStore>(210, 297);
    Page vuota;
    for (int i = 0; i < 1000000; ++i)
        ASSERT_TRUE(store->append(vuota));
    Report r;
    PreviewWindow w(r, std::move(store));
    w.resize(1000, 700);
    w.show();
    w.setZoom(20);
    QCoreApplication::processEvents();
    QScrollBar *barra = figlio<QAbstractScrollArea>(w, "PAGINE")->verticalScrollBar();
    w.showPage(999999);
    EXPECT_EQ(w.currentPage(), 999999);
    // At 20 pixels a millimetre a page is 5,940 pixels high, so the last page begins less than
    // 6,000 before the end. The bar counts in int, at most 2,147,483,647, so for this document one
    // step of it must stand for more than one pixel.
    EXPECT_GT(barra->value(), barra->maximum() - 6000); // the last page at the top, its foot below
    barra->setValue(barra->maximum() / 2);
    EXPECT_NEAR(w.currentPage(), 500000, 2);
    barra->setValue(barra->maximum());
    EXPECT_EQ(w.currentPage(), 999999);
    EXPECT_EQ(figlio<QLineEdit>(w, "ED_PAGINA")->text(), QStringLiteral("1000000"));
    barra->setValue(0);
    EXPECT_EQ(w.currentPage(), 0);
}

TEST(PreviewPages, AnEmptyReportShowsNoPageAndNavigatesNowhere)
{
    Report r;
    PreviewWindow w(r, PageList());
    w.resize(1000, 700);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(figlio<QLabel>(w, "LB_PAGINE")->text(), QStringLiteral("di 0"));
    // With no pages the field stays blank, while currentPage() still answers 0. That 0 therefore
    // does not prove that a page exists.
    EXPECT_EQ(figlio<QLineEdit>(w, "ED_PAGINA")->text(), QString());
    tasto(figlio<QWidget>(w, "PAGINE"), Qt::Key_End);
    figlio<QPushButton>(w, "BT_SUCCESSIVA")->click();
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(w.findNext(QStringLiteral("x")), -1);
}
