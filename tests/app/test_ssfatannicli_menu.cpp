// Customer turnover by years reached from the main menu: one instance, on
// the screen, a run over the demo-like invoices of the year by region.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "selezioni/lista_selezione.h"
#include "statistics/fatturati/u_ssfatannicli.h"
#include "support/ui_helpers.h"

#include <QComboBox>

using namespace vorn;
using namespace vorn::test;

namespace {

// The archive holds one customer and two invoice heads in FATTURE, whose only amount is TNET; no
// invoice lines are written. The single test opens the form from the menu, runs it and reads the
// one row that both invoices add up to. TearDown closes the form through its global pointer before
// the menu goes.
class MenuFatturatiClienti : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella ditta, clienti, causali, fatture;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        // An existing company record is changed in place, an empty table gets a new one; either
        // way the run finds 2025 as working year.
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", 2025}});
        ditta.Unlock(0);
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        const uint32_t r = aggiungi(causali, {{"DESC", "FATTURA"}, {"TIPO", "F"}, {"FATTURATO1", "S"}});
        // CODICE repeats the record number returned by the insert, and both invoices refer to it
        // through CODCAUSA.
        modifica(causali, r, {{"CODICE", double(r)}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        // 120.40 + 79.60 in 2025.
        aggiungi(fatture, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 1)},
                           {"CODCAUSA", int(r)},
                           {"MMCC", 100},
                           {"SSSS", 1},
                           {"TNET", 120.40}});
        // Same customer and causal as number 1, so the two share a row instead of making a second
        // one.
        aggiungi(fatture, {{"NUMERO", 2},
                           {"DATA", QDate(2025, 9, 1)},
                           {"CODCAUSA", int(r)},
                           {"MMCC", 100},
                           {"SSSS", 1},
                           {"TNET", 79.60}});
    }
    void TearDown() override
    {
        // The pointer is null when the test stopped before the form opened.
        if (FM_SSFATANNICLI)
            FM_SSFATANNICLI->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(MenuFatturatiClienti, OpensFromTheMenuAndRuns)
{
    // Counted before the first click, so the checks hold however many forms are already open.
    const int aperte = Form_aperte();
    m->Clic_voce(QStringLiteral("SSFATANNICLI"));
    pump();
    TFM_SSFATANNICLI *f = FM_SSFATANNICLI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(Form_aperte(), aperte + 1);
    // A second request shows the same instance.
    m->Clic_voce(QStringLiteral("SSFATANNICLI"));
    pump();
    // The same address and an unchanged count together show that the second click created nothing.
    EXPECT_EQ(FM_SSFATANNICLI, f);
    EXPECT_EQ(Form_aperte(), aperte + 1);
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());

    // F10 runs with the selections the form opened with, as the test types none.
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    ui::GridModel &g = *f->Lista()->griglia->gridModel();
    ASSERT_EQ(g.rowCount(), 1);
    // The name stored as "Bianchi spa" is shown in capitals, followed by MMCC and SSSS as 100/1.
    EXPECT_EQ(g.index(0, 0).data().toString(), QStringLiteral("BIANCHI SPA   100/1"));
    EXPECT_EQ(g.index(0, g.columnIndex(QStringLiteral("IMPFATG"))).data().toString(), QStringLiteral("200,00"));
}
