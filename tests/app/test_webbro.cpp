#include "app/u_webbro.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace vorn;

TEST(WebBro, EInvoiceThroughTheStyleSheetAndItsErrors)
{
    QTemporaryDir dir;
    ui::ScriptedServices services;
    QDir(dir.path()).mkpath("CONTROLLI");
    Sessione_corrente().Cartella_programma = dir.path();
    const QString xml = dir.filePath("IT01234567890_00001.xml");
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/"
            "docs/xsd/fatture/v1.2\"><FatturaElettronicaHeader><CedentePrestatore><DatiAnagrafici><Anagrafica>"
            "<Denominazione>ACME SRL</Denominazione></Anagrafica></DatiAnagrafici></CedentePrestatore>"
            "</FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento>"
            "<Numero>42</Numero><Data>2026-12-15</Data><ImportoTotaleDocumento>122.00</ImportoTotaleDocumento>"
            "</DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi><DettaglioLinee><Descrizione>Bulloni"
            "</Descrizione><PrezzoTotale>100.00</PrezzoTotale></DettaglioLinee></DatiBeniServizi>"
            "</FatturaElettronicaBody></p:FatturaElettronica>");
    f.close();

    TFM_WEBBRO *w = ui::openUncounted(FM_WEBBRO);
    w->File_xml = xml;
    w->PN_NVClick();
    EXPECT_EQ(services.prompts.texts(), QStringList{"ATTENZIONE ! Foglio di Stile Norvel non installato."});

    ASSERT_TRUE(QFile::copy(VORN_SOURCE_DIR "/app/controlli/FatturaNV.xsl", dir.filePath("CONTROLLI/FatturaNV.xsl")));
    services.prompts.calls.clear();
    for (int i = 0; i < 2; ++i) { // the second time overwrites fattura.html
        w->PN_NVClick();
        EXPECT_TRUE(services.prompts.calls.empty());
        const QString page = w->WebBrowser1->toPlainText();
        EXPECT_TRUE(page.contains("ACME SRL")) << page.toStdString();
        EXPECT_TRUE(page.contains("Bulloni"));
        EXPECT_TRUE(page.contains("122,00"));
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("fattura.html")));

    // An unreadable invoice: the message, the page stays.
    QFile bad(xml);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("<rotto>");
    bad.close();
    w->PN_NVClick();
    ASSERT_EQ(services.prompts.texts().size(), 1);
    EXPECT_TRUE(services.prompts.texts()[0].startsWith("ATTENZIONE !\n\nErrore di visualizzazione.\n\n"));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains("Bulloni"));
    w->close();
    test::pump();
    EXPECT_EQ(FM_WEBBRO, nullptr);
    Sessione_corrente().Cartella_programma.clear();
}

// Apri_browser opens a fresh browser form each time; with the e-invoice
// styles the style panels show and the Norvel style is applied.
TEST(WebBro, TheBrowserOpenerReplacesTheFormAndAppliesTheStyles)
{
    QTemporaryDir dir;
    ui::ScriptedServices services;
    Sessione_corrente().Cartella_programma = dir.path();
    const QString xml = dir.filePath("fattura.xml");
    Apri_browser(xml, true);
    ASSERT_NE(FM_WEBBRO, nullptr);
    EXPECT_EQ(FM_WEBBRO->ED_URL->text(), xml);
    EXPECT_EQ(FM_WEBBRO->File_xml, xml);
    EXPECT_TRUE(FM_WEBBRO->findChild<QWidget *>("PN_SDI")->isVisible());
    EXPECT_TRUE(FM_WEBBRO->findChild<QWidget *>("PN_NV")->isVisible());
    EXPECT_EQ(services.prompts.texts(), QStringList{"ATTENZIONE ! Foglio di Stile Norvel non installato."});

    services.prompts.calls.clear();
    const QString pagina = dir.filePath("pagina.html");
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>Listino aggiornato</body></html>");
    f.close();
    Apri_browser(pagina, false);
    test::pump();
    ASSERT_NE(FM_WEBBRO, nullptr);
    EXPECT_EQ(FM_WEBBRO->ED_URL->text(), pagina);
    EXPECT_FALSE(FM_WEBBRO->findChild<QWidget *>("PN_SDI")->isVisible());
    EXPECT_FALSE(FM_WEBBRO->findChild<QWidget *>("PN_NV")->isVisible());
    EXPECT_TRUE(FM_WEBBRO->WebBrowser1->toPlainText().contains("Listino aggiornato"));
    EXPECT_TRUE(services.prompts.calls.empty());
    FM_WEBBRO->close();
    test::pump();
    EXPECT_EQ(FM_WEBBRO, nullptr);
    Sessione_corrente().Cartella_programma.clear();
}

// The browser opens beside the main window's side bar, 20 pixels below its
// top.
TEST(WebBro, TheBrowserOpensBesideTheSideBar)
{
    ui::ScriptedServices services;
    QWidget menu;
    menu.setGeometry(100, 50, 800, 600);
    auto *barra = new QWidget(&menu);
    barra->setObjectName(QStringLiteral("PANEL_BAR"));
    barra->setGeometry(0, 30, 150, 500);
    menu.show();
    test::pump();
    QWidget *prima = ui::uiOptions().mainWindow;
    ui::uiOptions().mainWindow = &menu;
    Apri_browser(QStringLiteral("https://www.example.com"), false);
    test::pump();
    ASSERT_NE(FM_WEBBRO, nullptr);
    const QPoint angolo = menu.mapToGlobal(QPoint(150, 30 + 20));
    EXPECT_EQ(FM_WEBBRO->pos(), angolo);
    FM_WEBBRO->close();
    test::pump();
    ui::uiOptions().mainWindow = prima;
}
