// The menu items of the document rule tables: VAT codes, payment terms,
// causals, the general table and the cheques of the two sections.

#include "app_fixture.h"

#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "masterdata/clienti_fornitori/u_gescliass.h"
#include "masterdata/regole/u_gescau.h"
#include "masterdata/regole/u_gespag.h"
#include "masterdata/regole/u_segestge.h"
#include "masterdata/regole/u_segestiv.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QAction>

using namespace vorn;
using namespace vorn::test;

class Menu_regole : public AppFixture
{
};

TEST_F(Menu_regole, EachItemOpensItsWindowAndTheChequesKeepToOneSection)
{
    TFM_MENU m;
    m.Mostra();
    // The working area is set only after the menu has been shown, and the archive revision is made
    // equal to the program's, so the items below are checked with an area chosen and no difference
    // between the two revisions.
    Sessione_corrente().Imposta_area_corrente(AreaDiLavoro::q(area->anno()), AreaDiLavoro::q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    for (const char *voce : {"gespag", "gescau", "SEGESTIV", "SE_GESTGE", "GESCLIASS", "GESFORASS"})
        EXPECT_TRUE(m.Voce(QLatin1String(voce))->isEnabled()) << voce;

    m.Clic_voce(QStringLiteral("gespag"));
    m.Clic_voce(QStringLiteral("gescau"));
    m.Clic_voce(QStringLiteral("SEGESTIV"));
    m.Clic_voce(QStringLiteral("SE_GESTGE"));
    // Stops here if a form is missing, and prints the prompts shown so far, which may tell why an
    // item did not open.
    ASSERT_TRUE(FM_GESPAG && FM_GESCAU && FM_SEGESTIV && FM_SEGESTGE)
        << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(Form_aperte(), 4);

    // Both cheque items use the one form FM_GESCLIASS. The suppliers' item comes first and fixes
    // section F; the customers' click must then leave that section and the count of five forms as
    // they are.
    m.Clic_voce(QStringLiteral("GESFORASS"));
    ASSERT_TRUE(FM_GESCLIASS);
    EXPECT_EQ(FM_GESCLIASS->Sezione(), QLatin1Char('F'));
    EXPECT_EQ(FM_GESCLIASS->windowTitle(), QStringLiteral(" Gestione Assegni Fornitori"));
    m.Clic_voce(QStringLiteral("GESCLIASS"));
    // No prompt has been cleared since the start, so finding the refusal at index 0 also shows
    // that the five earlier clicks raised none.
    EXPECT_EQ(servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nLa \"Gestione Assegni\" è già aperta per la sezione Fornitori.\n\n"
                             "Operazione non consentita in simultanea."));
    EXPECT_EQ(FM_GESCLIASS->Sezione(), QLatin1Char('F'));
    EXPECT_EQ(Form_aperte(), 5);
    for (QWidget *w : std::initializer_list<QWidget *>{FM_GESPAG, FM_GESCAU, FM_SEGESTIV, FM_SEGESTGE, FM_GESCLIASS})
        w->close();
    pump();
    EXPECT_EQ(Form_aperte(), 0);
}
