// " Fatture Elettroniche - Verifica e Invio" from the main menu: the item is
// enabled, opens one form on its selection page with the invoice-form hand-
// overs installed, and the user without the invoice item may not regenerate.

#include "app/u_menu.h"
#include "app_fixture.h"
#include "einvoice/u_segendpa.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/ui_helpers.h"

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuSegendpa : public AppFixture
{
protected:
    void TearDown() override
    {
        if (FM_SEGENDPA)
            FM_SEGENDPA->close();
        pump();
        AppFixture::TearDown();
    }
    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
};

} // namespace

TEST_F(MenuSegendpa, ItemOpensTheCheckAndSendForm)
{
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    QAction *voce = m.Voce(QStringLiteral("SEGENDPA"));
    ASSERT_TRUE(voce);
    EXPECT_TRUE(voce->isEnabled());
    m.Clic_voce(QStringLiteral("SEGENDPA"));
    pump();
    ASSERT_TRUE(FM_SEGENDPA) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(FM_SEGENDPA->windowTitle(), QStringLiteral(" Fatture Elettroniche - Verifica e Invio"));
    EXPECT_EQ(FM_SEGENDPA->DX_DOCUMENTO->currentPage(), FM_SEGENDPA->dxTS_DATI);
    EXPECT_TRUE(FM_SEGENDPA->TB_CONF->isVisibleTo(FM_SEGENDPA));
    EXPECT_FALSE(FM_SEGENDPA->TB_INVIO->isVisibleTo(FM_SEGENDPA));
    EXPECT_EQ(FM_SEGENDPA->CB_TIPO->count(), 8);
    EXPECT_TRUE(FM_SEGENDPA->Apri_fattura && FM_SEGENDPA->Apri_cliente && FM_SEGENDPA->Fatture_abilitate);
    EXPECT_EQ(FM_SEGENDPA->Fatture_abilitate(), m.Voce(QStringLiteral("gesfat"))->isEnabled());
    EXPECT_EQ(Form_aperte(), 1);
    // A second click brings the same form forward.
    TFM_SEGENDPA *primo = FM_SEGENDPA;
    m.Clic_voce(QStringLiteral("SEGENDPA"));
    pump();
    EXPECT_EQ(FM_SEGENDPA, primo);
    EXPECT_EQ(Form_aperte(), 1);
}
