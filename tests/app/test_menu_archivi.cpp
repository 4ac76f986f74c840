/*
 * Drives the archive maintenance items of the main menu and checks which of them may open, and
 * when. Three items share the single form FM_RIGENE and differ only in its Modo_operazione, so a
 * second mode is refused until the form is closed. The session's archive revision decides the
 * rest: when it is older than the program's, the adaptation opens and the index revision is
 * refused.
 */
#include "app_fixture.h"

#include "admin/u_adatta.h"
#include "admin/u_mc_iniarc.h"
#include "admin/u_rigene.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "support/ui_helpers.h"

using namespace vorn;
using namespace vorn::test;

class MenuArchivi : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    }
    void TearDown() override
    {
        // The tests end with a form still open, so it is closed here while the menu exists. A null
        // pointer means that form was not opened or is already closed.
        for (QWidget *w : {static_cast<QWidget *>(FM_RIGENE), static_cast<QWidget *>(FM_ADATTA)})
            if (w)
                w->close();
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<TFM_MENU> menu;
};

TEST_F(MenuArchivi, OneFormThreeModesAndTheRefusalOfAnotherMode)
{
    menu->Clic_voce(QStringLiteral("rigene"));
    pump();
    ASSERT_TRUE(FM_RIGENE);
    EXPECT_EQ(FM_RIGENE->Modo_operazione, int(TFM_RIGENE::REVISIONE));
    EXPECT_EQ(Form_aperte(), 1);
    menu->Clic_voce(QStringLiteral("pack"));
    EXPECT_EQ(
        servizi.prompts.texts().last(),
        QStringLiteral("ATTENZIONE !\n\nChiudere il programma di Revisione Indici\nprima di eseguire l'operazione"));
    // The refused click must leave the open form in its first mode, not switch it over.
    EXPECT_EQ(FM_RIGENE->Modo_operazione, int(TFM_RIGENE::REVISIONE));
    // While a form is open the year initialisation is refused.
    menu->Clic_voce(QStringLiteral("CAINIARC"));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione"));
    EXPECT_FALSE(FM_MC_INIARC);
    FM_RIGENE->close();
    pump();
    EXPECT_EQ(Form_aperte(), 0);
    menu->Clic_voce(QStringLiteral("azzarc"));
    pump();
    ASSERT_TRUE(FM_RIGENE);
    EXPECT_EQ(FM_RIGENE->Modo_operazione, int(TFM_RIGENE::AZZERAMENTO));
}

TEST_F(MenuArchivi, OnlyTheAdaptationOpensOnAnOlderRevision)
{
    // This overrides the matching revision from SetUp, the state in which rigene opened in the
    // test above.
    Sessione_corrente().Revisione_archivi = QStringLiteral("2.80");
    menu->Clic_voce(QStringLiteral("rigene"));
    EXPECT_FALSE(FM_RIGENE);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(QStringLiteral("ATTENZIONE !\n\nEffettuare l'adattamento")));
    menu->Clic_voce(QStringLiteral("adatta"));
    pump();
    ASSERT_TRUE(FM_ADATTA);
    EXPECT_EQ(Form_aperte(), 1);
}
