// The preview window: page-width zoom, zoom buttons, the PDF it saves and
// the backgrounds a click moves.

#include "platform/report/page_list.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_services.h"
#include "support/anteprima_prova.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::report;
using namespace vorn::test;

namespace {

PageList duePagine()
{
    PageList p;
    p.pages.resize(2);
    return p;
}

} // namespace

TEST(Preview, OpensAtPageWidthAndTheButtonsZoom)
{
    Report r;
    PreviewWindow w(r, duePagine());
    w.resize(1000, 800);
    w.show();
    QCoreApplication::processEvents();
    const double larghezza = w.zoom();
    EXPECT_GT(larghezza * 210, 700); // the page fills most of the 1000 pixels
    EXPECT_LT(larghezza * 210, 1000);
    w.findChild<QPushButton *>(QStringLiteral("BT_ZOOM_PIU"))->click();
    EXPECT_DOUBLE_EQ(w.zoom(), larghezza * 1.25);
    w.resize(1200, 800); // a zoom chosen by the user stays
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.zoom(), larghezza * 1.25);
    w.findChild<QPushButton *>(QStringLiteral("BT_ZOOM_MENO"))->click();
    w.findChild<QPushButton *>(QStringLiteral("BT_ZOOM_MENO"))->click();
    EXPECT_DOUBLE_EQ(w.zoom(), larghezza / 1.25);
    w.findChild<QPushButton *>(QStringLiteral("BT_LARGHEZZA"))->click();
    EXPECT_GT(w.zoom(), larghezza); // the wider window, at page width again
}

TEST(Preview, SavePdfAddsTheMissingExtension)
{
    struct Caso
    {
        const char *scelto, *scritto;
    } casi[] = {{"lista", "lista.pdf"}, {"lista.pdf", "lista.pdf"}, {"LISTA.PDF", "LISTA.PDF"}, {"a.b", "a.b.pdf"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.scelto);
        QTemporaryDir dir;
        ui::ScriptedServices s;
        s.files.answers = {dir.filePath(QLatin1String(c.scelto))};
        Report r;
        PreviewWindow w(r, duePagine());
        w.findChild<QPushButton *>(QStringLiteral("BT_PDF"))->click();
        EXPECT_TRUE(s.prompts.calls.empty());
        QFile f(dir.filePath(QLatin1String(c.scritto)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

// A click on an element with click colours moves its background to the next
// one, a label over it passing the click through; one count over every
// page; a click elsewhere moves nothing.
TEST(Preview, AClickMovesTheBackgroundThroughItsColours)
{
    Report r;
    Band b;
    Element testa;
    testa.kind = ElementKind::Shape;
    testa.name = QStringLiteral("SH_TESTA");
    testa.background = QStringLiteral("#ffffff");
    testa.clickColours = QStringLiteral("#ffffff, #00ff00,#0000ff");
    b.elements.push_back(testa);
    r.layout().bands.push_back(b);
    PageList pagine = duePagine();
    for (Page &p : pagine.pages) {
        PageItem forma;
        forma.kind = PageItem::Shape;
        forma.shape = QStringLiteral("rect");
        forma.name = QStringLiteral("sh_testa");
        forma.r = QRectF(10, 10, 100, 20);
        forma.background = Qt::white;
        PageItem etichetta;
        etichetta.name = QStringLiteral("LB_TESTO");
        etichetta.r = QRectF(10, 10, 30, 20);
        etichetta.text = QStringLiteral("Codice");
        p.items = {forma, etichetta};
    }
    PreviewWindow w(r, std::move(pagine));
    w.resize(1000, 800);
    w.show();
    QCoreApplication::processEvents();
    const QPointF vuoto(80, 20), sotto_etichetta(38, 28);
    EXPECT_EQ(Colore_anteprima(w, 0, vuoto), QColor(Qt::white));
    Clic_anteprima(w, 0, vuoto);
    EXPECT_EQ(Colore_anteprima(w, 0, vuoto), QColor(0, 255, 0));
    EXPECT_EQ(w.background(1, 0), QColor(Qt::white)); // the other page's heading stays
    Clic_anteprima(w, 0, sotto_etichetta);
    EXPECT_EQ(Colore_anteprima(w, 0, vuoto), QColor(0, 0, 255));
    Clic_anteprima(w, 0, QPointF(150, 150)); // nothing there
    EXPECT_EQ(Colore_anteprima(w, 0, vuoto), QColor(0, 0, 255));
    EXPECT_FALSE(w.clickAt(0, QPointF(150, 150)));
    w.showPage(1);
    QCoreApplication::processEvents();
    Clic_anteprima(w, 1, vuoto); // the third click: back to the first colour
    EXPECT_EQ(Colore_anteprima(w, 1, vuoto), QColor(Qt::white));
    Clic_anteprima(w, 1, vuoto);
    EXPECT_EQ(Colore_anteprima(w, 1, vuoto), QColor(0, 255, 0));
    EXPECT_EQ(w.background(0, 0), QColor(0, 0, 255));
}
