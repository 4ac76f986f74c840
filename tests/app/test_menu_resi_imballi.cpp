// The returns and packaging forms from the main menu: their items are
// enabled and open one form each; a customer's packaging list handed over
// through the menu becomes the lines of a new sale movement.

#include "app/u_menu.h"
#include "app_fixture.h"
#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesmovimb.h"
#include "documents/magazzino/u_gesres.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include "../lib/tabelle_prova.h"
#include "lib/archivi/sessione.h"

#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuResiImballi : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    }
    void TearDown() override
    {
        // The casts give the two form pointers one common type for the list. A test that opened
        // just one form, or none, leaves null pointers here, hence the check.
        for (QWidget *w : {static_cast<QWidget *>(FM_GESRES), static_cast<QWidget *>(FM_GESMOVIMB)})
            if (w)
                w->close();
        // The events left by the closings run before the base fixture takes its own setup down.
        pump();
        AppFixture::TearDown();
    }
    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
};

TEST_F(MenuResiImballi, ItemsAreEnabledAndOpenTheirForms)
{
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    for (const char *voce : {"GESRES", "GESMOVIMB"}) {
        SCOPED_TRACE(voce);
        // Asserted before the next line dereferences the item, so an unknown name ends the test
        // with the name in the trace.
        ASSERT_TRUE(m.Voce(QString::fromLatin1(voce)));
        EXPECT_TRUE(m.Voce(QString::fromLatin1(voce))->isEnabled());
        m.Clic_voce(QString::fromLatin1(voce));
        pump();
    }
    ASSERT_TRUE(FM_GESRES) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(FM_GESRES->windowTitle(), QStringLiteral(" Gestione Resi Clienti"));
    ASSERT_TRUE(FM_GESMOVIMB);
    EXPECT_EQ(FM_GESMOVIMB->windowTitle(), QStringLiteral(" Gestione Movimenti Imballi"));
    EXPECT_EQ(Form_aperte(), 2);
    // A second click on an item whose form is already open must not add another: the count stays
    // at two.
    m.Clic_voce(QStringLiteral("GESRES"));
    EXPECT_EQ(Form_aperte(), 2);
}

TEST_F(MenuResiImballi, APackagingListHandedOverBecomesASale)
{
    Tabella clienti, imballi;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    apriTabella(imballi, QStringLiteral("IMBALLI"));
    // The customer 1/7 and the packaging CAS are put on file first, because the list handed over
    // below refers to both by code.
    aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}, {"GESIMB", 1}});
    aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}, {"IMBALLO", QStringLiteral("CASSA")}});
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    // The request is filled in before the click, since the form takes it while it opens.
    m.Richieste.Imballi_mmcc = 1;
    m.Richieste.Imballi_ssss = 7;
    // One entry in fixed columns: 3 characters of code, the description padded with blanks to 50,
    // then 9 digits of quantity, 62 in all. A description of another width would shift the digits,
    // which are read back below as 6.
    m.Richieste.Imballi_lista =
        QStringLiteral("CAS") + QStringLiteral("CASSA").leftJustified(50, u' ') + QStringLiteral("000000006");
    m.Clic_voce(QStringLiteral("GESMOVIMB"));
    pump();
    ASSERT_TRUE(FM_GESMOVIMB) << servizi.prompts.texts().join("|").toStdString();
    // The form empties the request once it has taken it, so the same list is not there for a later
    // opening.
    EXPECT_TRUE(m.Richieste.Imballi_lista.isEmpty());
    EXPECT_EQ(FM_GESMOVIMB->CB_TIPO->currentText(), QStringLiteral("Vendita"));
    EXPECT_EQ(FM_GESMOVIMB->AE_SSSS->text(), QStringLiteral("7"));
    // One entry must give exactly one row; the buffer read below is the movement's own, taken by
    // reference, and its first record is that row.
    ASSERT_EQ(FM_GESMOVIMB->DBG_MOV->rowCount(), 1);
    Tabella &b = FM_GESMOVIMB->Movimento().Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("IMBALLO"), QStringLiteral("CAS"));
    EXPECT_EQ(b.GetInteger("QTA"), 6);
}

} // namespace
