#include "app_fixture.h"

#include "app/apertura_form.h"
#include "app/menu_voci.h"
#include "app/u_menu.h"
#include "app/u_selezionaditta.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/side_bar.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// A counted function form standing for any form the menu opens.
class Form_prova : public ui::FunctionForm
{
public:
    explicit Form_prova(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_PROVA")) {}
};
Form_prova *FM_PROVA = nullptr;

} // namespace

class Menu : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> crea()
    {
        auto m = std::make_unique<TFM_MENU>();
        m->Mostra();
        return m;
    }
};

TEST_F(Menu, BuildsEveryItemOfTheTableAndEnablesOnlyBuiltForms)
{
    auto m = crea();
    int voci = 0, sottomenu = 0;
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        if (v.tipo == Voce_menu::Voce)
            ++voci;
        else if (v.tipo == Voce_menu::Menu && v.livello > 0)
            ++sottomenu;
    }
    EXPECT_EQ(voci, 278);
    EXPECT_EQ(sottomenu, 35);
    EXPECT_EQ(m->menuBar()->actions().size(), 11);
    ASSERT_TRUE(m->Voce(QStringLiteral("GESFAT")));
    EXPECT_EQ(m->Voce(QStringLiteral("gesfat"))->text(), QLatin1String("  Inserimento/Modifica"));
    EXPECT_FALSE(m->Voce(QStringLiteral("gesfat"))->isEnabled()); // its form is not built yet
    EXPECT_TRUE(m->Voce(QStringLiteral("sceltaditta"))->isEnabled());
    EXPECT_TRUE(m->Voce(QStringLiteral("SE_NEWCOP"))->isEnabled());
    // Mario is no administrator: the ADMIN menu is hidden.
    EXPECT_FALSE(m->Voce_visibile(QStringLiteral("ADMIN")));
}

TEST_F(Menu, HiddenItemsOfTheUserGoWithTheirSideBarEntries)
{
    Attiva_utente = QStringLiteral("|SSFATEST|GESFAT|NONESISTE|SSARTLPR|");
    auto m = crea();
    EXPECT_FALSE(m->Voce_visibile(QStringLiteral("SSFATEST")));
    EXPECT_FALSE(m->Voce_visibile(QStringLiteral("gesfat")));
    EXPECT_TRUE(m->Voce_visibile(QStringLiteral("gesddt")));
    EXPECT_TRUE(Attiva_utente.isEmpty());
    QStringList azioni;
    for (int g = 0; g < m->Barra()->groupCount(); ++g)
        for (int i = 0; i < m->Barra()->itemCount(g); ++i)
            azioni << m->Barra()->itemData(g, i);
    EXPECT_FALSE(azioni.contains(QStringLiteral("menu_gesfat")));
    EXPECT_FALSE(azioni.contains(QStringLiteral("menu_listino")));
    EXPECT_TRUE(azioni.contains(QStringLiteral("menu_gesddt")));
}

TEST_F(Menu, AllSideBarItemsHiddenHidesTheBar)
{
    Attiva_utente =
        QStringLiteral("|DOCUMENTI|CODICI|ANAGRAFICHE|MENU_MAGESCAU|PAGAMENTI|SERVIZI|"
                       "gesmov|gestag|gesoff|gescon|GESVFB|gesart|VA_GESTIONE|segesstamag|segestippro|"
                       "gescli|gesfor|gesvet|gesage|gespag|gescau|segeslav|gestar|gesmez|gesmec|gesgru|"
                       "sslisart|SSARTLPR|SSARTINV|SSMOVSART|SSFATXNUM|SSDDTXNUM|SSORDCNUM|SSORDFNUM|"
                       "SSMOVXNUM|sslismez|ssliscli|sslisfor|sslisage|sceltaditta|adatta|rigene|"
                       "SA_COPIADITTA|SEREMOTO|gesfat|gesric|gesddt|gesorc|gespre|gesorf|gesofffor|gesftr|");
    auto m = crea();
    EXPECT_EQ(m->Barra()->groupCount(), 0);
    EXPECT_FALSE(m->findChild<QWidget *>(QStringLiteral("PANEL_BAR"))->isVisibleTo(m.get()));
}

TEST_F(Menu, OpeningCheckAndTheCounter)
{
    auto m = crea();
    // No work area chosen.
    EXPECT_FALSE(Apertura_comune(FM_PROVA));
    EXPECT_EQ(servizi.prompts.texts().value(0), QLatin1String("ATTENZIONE ! Selezionare la Ditta di lavoro"));
    EXPECT_EQ(Form_aperte(), 0);
    // With the area and an older data revision: refused, but a backup opens.
    Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Revisione_archivi = QStringLiteral("2.95A");
    EXPECT_FALSE(Apertura_comune(FM_PROVA));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(QLatin1String("ATTENZIONE !\n\nEffettuare l'adattamento")));
    Revisione_archivi = QStringLiteral("2.96C");
    Form_prova *f = Apertura_comune(FM_PROVA);
    ASSERT_TRUE(f);
    EXPECT_EQ(Form_aperte(), 1);
    // A second request shows the same form, the counter stays.
    EXPECT_EQ(Apertura_comune(FM_PROVA), f);
    EXPECT_EQ(Form_aperte(), 1);

    // While it is open: company choice and backups are refused.
    servizi.prompts.calls.clear();
    m->Clic_voce(QStringLiteral("sceltaditta"));
    Form_prova *altro = nullptr;
    EXPECT_FALSE(Apertura_copia(altro));
    m->Clic_voce(QStringLiteral("SE_NEWCOP"));
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{"ATTENZIONE ! Chiudere tutte le applicazioni prima di selezionare la Ditta",
                           "ATTENZIONE ! Chiudere prima tutte le applicazioni aperte",
                           "ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione"}));
    EXPECT_FALSE(FM_SELEZIONADITTA);
    f->close();
    EXPECT_EQ(Form_aperte(), 0);
    EXPECT_FALSE(FM_PROVA);
}

TEST_F(Menu, CompanyAndYearSelection)
{
    Revisione_programma = QStringLiteral("2.96A");
    scrivi_ditta(area->anni.at(0), 2024);
    scrivi_ditta(area->anni.at(1), 2025);
    TFM_SELEZIONADITTA *raw = ui::openUncounted(FM_SELEZIONADITTA);
    raw->Azzera_variabili();
    QTreeWidget *t = raw->DTL_DITTE;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem *ditta = t->topLevelItem(0);
    ASSERT_EQ(ditta->childCount(), 2);
    EXPECT_EQ(ditta->child(0)->text(2), QLatin1String("2024"));
    EXPECT_EQ(ditta->child(1)->text(3), QLatin1String("ROSSI\\2025 -"));
    EXPECT_TRUE(std::filesystem::exists(area->aree.common2 / "DITTE.MAG"));
    // A company node with years chooses nothing.
    t->setCurrentItem(ditta);
    EXPECT_FALSE(raw->Scegli());
    t->setCurrentItem(ditta->child(0));
    ASSERT_TRUE(raw->Scegli());
    pump();
    EXPECT_EQ(std::filesystem::path(Area_1.toStdString()), area->anni.at(0));
    EXPECT_EQ(std::filesystem::path(Area_2.toStdString()), area->ditta);
    EXPECT_EQ(Anno_lavoro, 2024);
    const IniFile ini(area->aree.common2 / "DITTAMAG.INI");
    EXPECT_EQ(ini.readString("Vornwin", "AREA 1"), Area_1);
    EXPECT_EQ(ini.readString("Vornwin", "AREA 2"), Area_2);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()); // revision equal: no warning
    EXPECT_FALSE(FM_SELEZIONADITTA);

    // The saved list comes back with the focus on the current area.
    auto again = std::make_unique<TFM_SELEZIONADITTA>();
    again->Azzera_variabili();
    ASSERT_TRUE(again->DTL_DITTE->currentItem());
    EXPECT_EQ(again->DTL_DITTE->currentItem()->text(2), QLatin1String("2024"));
}

TEST_F(Menu, ShowLoadsTheCompanyAndAStartupIniLocalLayerOverrides)
{
    // Local layer without AREA COPIE empties it even when the common one has it.
    IniFile::write(area->home / "Vorn.ini", "Vornwin", "AREA COPIE", q(area->home / "copie"));
    IniFile::write(area->aree.common2 / "Vorn.ini", "Vornwin", "AREA DATI", q(area->aree.data) + "\\");
    IniFile::write(area->aree.common2 / "Vorn.ini", "TOPMOST", "ABILITA", " S ");
    Area_comune_2 = q(area->aree.common2);
    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    scrivi_ditta(area->anno(), 2025);
    auto m = crea();
    EXPECT_TRUE(Area_copie.isEmpty());
    EXPECT_EQ(Area_dati, q(area->aree.data));
    EXPECT_TRUE(Opzione_topmost);
    EXPECT_EQ(std::filesystem::path(Area_1.toStdString()), area->anno()); // DITTAMAG.INI of the fixture
    EXPECT_EQ(Anno_lavoro, 2025);
    EXPECT_TRUE(m->windowTitle().endsWith(QLatin1String(" - Operatore : Mario Rossi")));
    EXPECT_EQ(Margine_alto, QLatin1String("6,35"));
}

TEST_F(Menu, MainWindowRendersItsMenuAndSideBar)
{
    auto m = crea();
    m->resize(1024, 700);
    showActive(m.get());
    const QImage img = m->grab().toImage();
    ASSERT_EQ(img.size(), QSize(1024, 700));
    // Not a blank image: the side bar, the menu bar and the picture differ.
    QSet<QRgb> colori;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colori.insert(img.pixel(x, y));
    EXPECT_GT(colori.size(), 20);
    EXPECT_GT(m->menuBar()->height(), 10);
    EXPECT_GT(m->Barra()->width(), 100);
    if (qEnvironmentVariableIsSet("VORN_SCREENSHOT"))
        img.save(qEnvironmentVariable("VORN_SCREENSHOT"));
    m->close();
}

TEST_F(Menu, PerUserLookIsSavedPerWorkArea)
{
    Imposta_area_corrente(q(area->anno()), q(area->ditta));
    auto m = crea();
    m->Barra()->setColors(QColor(255, 0, 0), QColor(0, 0, 255));
    ASSERT_TRUE(m->Salva_impostazioni_menu());
    const IniFile ini(area->home / "CONFIG" / "MARIO_MENU.INI");
    const QString sez = Area_1.toLower();
    EXPECT_EQ(ini.readString(sez, "COLORE INIZIALE"), QLatin1String("FF0000"));
    m->Ripristina_impostazioni_menu();
    EXPECT_NE(m->Barra()->startColor(), QColor(255, 0, 0));
    m->CaricaImpostazioniMenu();
    EXPECT_EQ(m->Barra()->startColor(), QColor(255, 0, 0));
    // Another area keeps the design look.
    Area_1 = q(area->anni.at(0));
    m->CaricaImpostazioniMenu();
    EXPECT_NE(m->Barra()->startColor(), QColor(255, 0, 0));
}
