// " Gestione Tagliandi di Accettazione" opened from the main menu: the item
// opens the one form, a second click shows the same instance keeping what
// it holds, and closing it frees it.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"
#include "workshop/u_gestag.h"

#include <QAction>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuGestag : public AppFixture
{
protected:
    void TearDown() override
    {
        if (FM_GESTAG) {
            FM_GESTAG->Domanda_uscita_attiva = false;
            FM_GESTAG->close();
            pump();
        }
        AppFixture::TearDown();
    }
};

TEST_F(MenuGestag, TheMenuItemOpensOneForm)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    QAction *voce = m->Voce(QStringLiteral("GESTAG"));
    ASSERT_NE(voce, nullptr);
    EXPECT_TRUE(voce->isEnabled());
    m->Clic_voce(QStringLiteral("GESTAG"));
    ASSERT_NE(FM_GESTAG, nullptr);
    TFM_GESTAG *f = FM_GESTAG;
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Tagliandi di Accettazione"));
    f->ED_OGGETTO->setText(QStringLiteral("TOSAERBA"));
    m->Clic_voce(QStringLiteral("GESTAG"));
    EXPECT_EQ(FM_GESTAG, f);
    EXPECT_EQ(f->ED_OGGETTO->text(), QStringLiteral("TOSAERBA"));
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    EXPECT_EQ(FM_GESTAG, nullptr);
}

} // namespace
