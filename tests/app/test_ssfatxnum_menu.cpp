// The invoices-by-number list opened from the main menu hands a row to the
// invoice form, which loads it; a second row is refused while the form
// edits the first.
#include "gesfat_menu_fixture.h"

#include "app/u_menu.h"
#include "documents/vendite/u_gesfat.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reports/per_numero/u_ssfatxnum.h"
#include "selezioni/lista_selezione.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/fattura_fixture.h"
#include "lib/archivi/sessione.h"

using namespace vorn;
using namespace vorn::test;

TEST_F(MenuGesfat, TheListHandsARowToTheInvoiceFormAndIsRefusedWhileItEdits)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    const QDate data(2025, 2, 3);
    e.salva_fattura(5, data, e.fattura, "F", 1, {{"A", "A1", 2, 10, 0, "22", "PZ", 20}});
    e.salva_fattura(6, data, e.fattura, "F", 1, {{"A", "A2", 1, 20, 0, "10", "", 20}});

    m->Clic_voce(QStringLiteral("SSFATXNUM"));
    TFM_SSFATXNUM *l = FM_SSFATXNUM;
    ASSERT_NE(l, nullptr);
    showActive(l);
    press(l->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(l->Risultato()) << ultimo().toStdString();
    ui::DataGrid *g = l->Lista()->griglia;
    ASSERT_EQ(g->gridModel()->rowCount(), 2);

    // Number 6 (the second row) to the invoice form.
    g->setCurrentIndex(g->gridModel()->index(1, 0));
    l->TB_MODIFICA->click();
    pump();
    TFM_GESFAT *f = FM_GESFAT;
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Documento n° 6 del 03.02.2025"));

    // Number 5 while number 6 is being changed: refused, 6 stays.
    g->setCurrentIndex(g->gridModel()->index(0, 0));
    l->TB_MODIFICA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture/Note di Credito è già\naperta "
                                       "in modifica di un'altro documento.\n\nImpossibile eseguire l'operazione "
                                       "richiesta."));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Documento n° 6 del 03.02.2025"));
    chiudi(f);
    l->close();
    pump();
}
