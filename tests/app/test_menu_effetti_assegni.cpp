// The bills and cheques items of the menu: each opens its form; the
// cheques form open for one section refuses the other section's item.

#include "app_fixture.h"

#include "app/u_menu.h"
#include "finance/u_efripr.h"
#include "finance/u_efxdkt.h"
#include "finance/u_efxsca.h"
#include "finance/u_sscliass.h"
#include "lib/archivi/sessione.h"
#include "support/ui_helpers.h"

using namespace vorn;
using namespace vorn::test;

// Each test starts with a shown menu, a working area and matching revisions. Teardown closes
// whichever forms are still open, so a test may stop at a failed assertion without leaving a
// window for the next one.
class MenuEffettiAssegni : public AppFixture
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
        // The list type is written out because the pointers have different classes: each converts
        // to QWidget, and a form that is not open simply gives null and is skipped.
        for (QWidget *w :
             std::initializer_list<QWidget *>{FM_EFXDKT, FM_EFRIPR, FM_EFXSCA, FM_EFXCLI, FM_EFPRES, FM_SSCLIASS})
            if (w)
                w->close();
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<TFM_MENU> menu;
};

TEST_F(MenuEffettiAssegni, EveryItemOpensItsForm)
{
    // The functions read the global pointers at the moment of the call; plain pointers stored here
    // would all keep the value from before the clicks.
    const std::pair<const char *, std::function<QWidget *()>> voci[] = {
        {"EF_XDKT", [] { return FM_EFXDKT; }}, {"EF_RIP", [] { return FM_EFRIPR; }},
        {"EF_XSCA", [] { return FM_EFXSCA; }}, {"EF_XCLI", [] { return FM_EFXCLI; }},
        {"EF_PRE", [] { return FM_EFPRES; }},
    };
    for (const auto &[voce, form] : voci) {
        menu->Clic_voce(QString::fromLatin1(voce));
        pump();
        ASSERT_NE(form(), nullptr) << voce << " " << servizi.prompts.texts().join(u'|').toStdString();
        // Each form is closed before the next item is clicked, so no item is tried with another's
        // form still open.
        form()->close();
        pump();
    }
}

TEST_F(MenuEffettiAssegni, TheSuppliersItemWhileTheCustomersFormIsOpenIsRefused)
{
    menu->Clic_voce(QStringLiteral("SSCLIASS"));
    pump();
    ASSERT_NE(FM_SSCLIASS, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(FM_SSCLIASS->Sezione_clifor(), QStringLiteral("C"));
    EXPECT_EQ(FM_SSCLIASS->windowTitle(), QStringLiteral(" Lista Assegni Clienti"));
    // Kept to tell the same window from a new one: after the refusal, and again after the repeated
    // click, the global must still hold this address.
    TFM_SSCLIASS *aperta = FM_SSCLIASS;
    menu->Clic_voce(QStringLiteral("SSFORASS"));
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nLa \"Lista e Incasso Assegni\" è già aperta per la sezione "
                             "Clienti.\n\nOperazione non consentita in simultanea."));
    EXPECT_EQ(FM_SSCLIASS, aperta);
    EXPECT_EQ(FM_SSCLIASS->Sezione_clifor(), QStringLiteral("C"));
    // The same item brings it to the front.
    menu->Clic_voce(QStringLiteral("SSCLIASS"));
    pump();
    EXPECT_EQ(FM_SSCLIASS, aperta);
    // Both items share one form and one global, so the section can change only through a close.
    // The same SSFORASS item refused above now opens the form for section F, with the suppliers'
    // title.
    FM_SSCLIASS->close();
    pump();
    menu->Clic_voce(QStringLiteral("SSFORASS"));
    pump();
    ASSERT_NE(FM_SSCLIASS, nullptr);
    EXPECT_EQ(FM_SSCLIASS->Sezione_clifor(), QStringLiteral("F"));
    EXPECT_EQ(FM_SSCLIASS->windowTitle(), QStringLiteral(" Lista Assegni Fornitori"));
}
