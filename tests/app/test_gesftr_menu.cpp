// " Fatturazione Differita" from the main menu: the item stays disabled
// until the generation run exists, and the opening its handler will make
// gives one counted form, cleared on its selection page.

#include "app/u_menu.h"
#include "app_fixture.h"
#include "documents/vendite/u_gesftr.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/ui_helpers.h"

#include <QAction>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuGesftr : public AppFixture
{
protected:
    // Closes a form that a failed assertion left open. The pump has to come before the base
    // TearDown, because FM_GESFTR is cleared only once events have run after close().
    void TearDown() override
    {
        if (FM_GESFTR)
            FM_GESFTR->close();
        pump();
        AppFixture::TearDown();
    }
    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
};

} // namespace

TEST_F(MenuGesftr, HandlerOpensOneClearedForm)
{
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    QAction *voce = m.Voce(QStringLiteral("gesftr"));
    // Asserted rather than expected, since the next line dereferences the action.
    ASSERT_TRUE(voce);
    EXPECT_TRUE(voce->isEnabled());
    m.Clic_voce(QStringLiteral("gesftr"));
    pump();
    // On failure the message shows the prompts recorded so far, which tell whether the click ended
    // in a message instead of a form.
    ASSERT_TRUE(FM_GESFTR) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(FM_GESFTR->windowTitle(), QStringLiteral(" Fatturazione Differita"));
    EXPECT_EQ(FM_GESFTR->DX_DOCUMENTO->currentPage(), FM_GESFTR->dxTS_DATI);
    EXPECT_FALSE(FM_GESFTR->TB_GENERA->isVisibleTo(FM_GESFTR));
    EXPECT_EQ(Form_aperte(), 1);
    // The pointer is kept to compare identity: a second opening must hand back the same form and
    // leave the count at 1, not 2.
    TFM_GESFTR *primo = FM_GESFTR;
    Apri_fatturazione_differita();
    pump();
    EXPECT_EQ(FM_GESFTR, primo);
    EXPECT_EQ(Form_aperte(), 1);
    FM_GESFTR->close();
    // Both the global pointer and the count are checked after events have been processed.
    pump();
    EXPECT_EQ(FM_GESFTR, nullptr);
    EXPECT_EQ(Form_aperte(), 0);
}
