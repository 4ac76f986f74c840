// The archive browser opened from the main menu: the company record saved in
// its record editor reaches the program's company data and the status bar.
#include "app_fixture.h"

#include "admin/u_gestar.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

// Adds nothing to AppFixture; it only gives these tests a suite name of their own.
class MenuGestar : public AppFixture
{
};

TEST_F(MenuGestar, BrowserFromTheMenuRefreshesTheCompanyAfterSaving)
{
    // The 2025 written here is the year that the status panel and its tooltip are expected to show
    // after the save.
    scrivi_ditta(area->anno(), 2025);
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    // The current area is put into the session by hand, because the test chooses no company
    // through the program's forms. The save further down is expected to update this same session
    // object.
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Sessione_corrente().Amministratore = true;

    m->Clic_voce(QStringLiteral("gestar"));
    ASSERT_NE(FM_GESTAR, nullptr);
    // The menu is already on screen at this point, so a count of one shows that the menu itself is
    // left out and only the browser is counted.
    EXPECT_EQ(Form_aperte(), 1);
    TFM_GESTAR *f = FM_GESTAR;
    ASSERT_TRUE(f->Apri_riga(QStringLiteral("Dati ditta")));
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_RAGIONE")))
        ->setText(QStringLiteral("Verdi S.n.c."));
    // The VAT number is emptied and the tax code filled in, so the company's fiscal identifier has
    // to come from the tax code.
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_PARTITA")))->clear();
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_CODFISC")))
        ->setText(QStringLiteral("VRDLGU70A01F205X"));
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_INDIRIZ")))->setText(QStringLiteral("Via Roma 1"));
    qobject_cast<QLineEdit *>(f->Controllo_campo(QStringLiteral("DI_CAPCITT")))
        ->setText(QStringLiteral("20100 Milano"));
    const QString titolo = m->windowTitle();
    f->TB_CONFERMAClick();
    EXPECT_EQ(Sessione_corrente().Ragione_sociale_ditta, QStringLiteral("Verdi S.n.c."));
    // The saved texts without their padding; the caption stays.
    EXPECT_EQ(Sessione_corrente().Indirizzo_ditta, QStringLiteral("Via Roma 1"));
    EXPECT_EQ(Sessione_corrente().Cap_citta_ditta, QStringLiteral("20100 Milano"));
    EXPECT_EQ(m->windowTitle(), titolo);
    EXPECT_EQ(Sessione_corrente().Identificativo_fiscale_ditta, QStringLiteral("VRDLGU70A01F205X"));
    EXPECT_TRUE(Sessione_corrente().Partita_iva_ditta.isEmpty());
    // This text carries its label in front, ready for display, while Identificativo_fiscale_ditta
    // holds the bare code.
    EXPECT_EQ(Sessione_corrente().Codice_fiscale_ditta, QStringLiteral("Codice Fiscale VRDLGU70A01F205X"));
    // The status texts take the saved fields without their padding.
    EXPECT_EQ(m->Barra_stato()->panelText(0), QStringLiteral(" DITTA : VERDI S.N.C."));
    EXPECT_EQ(m->Barra_stato()->panelText(1), QStringLiteral(" ANNO : 2025"));
    // The tooltip keeps the name as typed where the panel puts it in capitals, and the empty VAT
    // number leaves its label standing with nothing after it.
    EXPECT_EQ(m->Barra_stato()->toolTip(),
              QStringLiteral("DITTA :\n\nVerdi S.n.c.\nVia Roma 1\n20100 Milano\n\nPartita Iva \nCodice Fiscale "
                             "VRDLGU70A01F205X\n\nEsercizio : 2025\n\nArea di lavoro : ") +
                  q(area->anno()));

    f->close();
    // The form goes away only when the event queue runs, so the global pointer and the form count
    // are read after the pump.
    pump();
    EXPECT_EQ(FM_GESTAR, nullptr);
    EXPECT_EQ(Form_aperte(), 0);
    // The session is shared by the whole test program, so the administrator right is taken away
    // again for the tests that follow.
    Sessione_corrente().Amministratore = false;
}
