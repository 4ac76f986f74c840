// The preview window: page-width zoom, zoom buttons and the PDF it saves.

#include "platform/report/page_list.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::report;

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
