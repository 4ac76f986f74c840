// The collection forms reached from the main menu: each item enabled, one
// instance however often it is chosen, the open-forms counter back where it
// was after closing.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/form.h"
#include "support/ui_helpers.h"

#include <QAction>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuFinanza : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    }
    void TearDown() override
    {
        for (QWidget *f : {static_cast<QWidget *>(FM_SEFATINC), static_cast<QWidget *>(FM_SERIPFATEST)})
            if (f)
                f->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(MenuFinanza, EachItemOpensItsFormOnce)
{
    struct Voce
    {
        const char *nome;
        std::function<QWidget *()> form;
        const char *titolo;
    };
    const Voce voci[] = {
        {"SEFATINC", [] { return static_cast<QWidget *>(FM_SEFATINC); }, " Documenti - Incassi"},
        {"SERIPFATEST", [] { return static_cast<QWidget *>(FM_SERIPFATEST); },
         " Documenti - Incassi - Ripristino Saldo"},
    };
    for (const Voce &v : voci) {
        SCOPED_TRACE(v.nome);
        QAction *a = m->Voce(QString::fromLatin1(v.nome));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        const int aperte = ui::formsOpen();
        m->Clic_voce(QString::fromLatin1(v.nome));
        pump();
        QWidget *f = v.form();
        ASSERT_NE(f, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(v.titolo));
        EXPECT_EQ(ui::formsOpen(), aperte + 1);
        m->Clic_voce(QString::fromLatin1(v.nome));
        pump();
        EXPECT_EQ(v.form(), f);
        EXPECT_EQ(ui::formsOpen(), aperte + 1);
        f->close();
        pump();
        EXPECT_EQ(v.form(), nullptr);
        EXPECT_EQ(ui::formsOpen(), aperte);
    }
}
