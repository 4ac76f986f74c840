// The customer turnover lists reached from the main menu: one instance
// each, on the screen, fields as wide as their texts, a run over an
// invoice of the year.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "selezioni/lista_selezione.h"
#include "statistics/fatturati/u_ssclifatcodici.h"
#include "statistics/fatturati/u_ssclifatconfronto.h"
#include "statistics/fatturati/u_ssclifatmensile.h"
#include "statistics/fatturati/u_ssclifatprodotto.h"
#include "support/ui_helpers.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// One posted invoice of 200 for customer 100/1 is enough for the four turnover lists: each must
// turn it into a single grid row. SetUp writes the records a list joins (company year, customer,
// causal, header, line), and Prova takes one list from the menu click to its closing.
class MenuListeClienti : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Archive and program revision are made equal, so the session sees no difference between
        // the two while the lists open.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella ditta, clienti, causali, fatture, righe;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        // The company row may already be there, and Eof right after GoTop means an empty table.
        // The working year must be 2025, the year of the invoice's date.
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", 2025}});
        ditta.Unlock(0);
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        const uint32_t r = aggiungi(causali, {{"DESC", "FATTURA"}, {"TIPO", "F"}, {"FATTURATO1", "S"}});
        // The causal's code is its own record number, known after the append, so it takes a second
        // write. The invoice and its line refer to it through the same r.
        modifica(causali, r, {{"CODICE", double(r)}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        aggiungi(fatture, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 1)},
                           {"CODCAUSA", int(r)},
                           {"MMCC", 100},
                           {"SSSS", 1},
                           {"TNET", 200}});
        apriTabella(righe, QStringLiteral("FATMOV"));
        // The line carries the same 200 as the header's TNET, so 200,00 is expected whether a list
        // adds up headers or lines.
        aggiungi(righe, {{"NUMERO", 1},
                         {"DATA", QDate(2025, 3, 1)},
                         {"CODCAUSA", int(r)},
                         {"MMCC", 100},
                         {"SSSS", 1},
                         {"TIPO", "A"},
                         {"ARTICOLO", "A1"},
                         {"QTA", 1},
                         {"IMPXFAT", 200},
                         {"IMPORTO", 200}});
    }
    void TearDown() override
    {
        // A check that fails halfway leaves its form open. Such forms are closed and pumped while
        // the menu still exists; a slot already back to null is skipped.
        for (QWidget *f : std::initializer_list<QWidget *>{FM_SSCLIFATCONFRONTO, FM_SSCLIFATCODICI, FM_SSCLIFATMENSILE,
                                                           FM_SSCLIFATPRODOTTO})
            if (f)
                f->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }

    // The slot is taken by reference to the global pointer, because the function has to see it
    // filled by the click and emptied by the closing. A failed ASSERT leaves this function, not
    // the test that calls it.
    template <class T> void Prova(T *&slot, const char *voce, const char *campo, const char *riga = "BIANCHI SPA 100/1")
    {
        const int aperte = Form_aperte();
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        // The first address is kept to prove that the second click brings up the same form instead
        // of building another.
        T *f = slot;
        ASSERT_NE(f, nullptr) << voce;
        showActive(f);
        EXPECT_EQ(Form_aperte(), aperte + 1);
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        EXPECT_EQ(slot, f);
        EXPECT_EQ(Form_aperte(), aperte + 1);
        EXPECT_LE(f->frameGeometry().width(), 1366) << voce;
        EXPECT_LE(f->frameGeometry().height(), 768) << voce;
        EXPECT_EQ(ui::layoutFaults(f), QStringList()) << voce;
        EXPECT_EQ(ui::textFitFaults(f), QStringList()) << voce;
        // F10 is sent with the dates as the form proposes them, so the proposed period has to
        // include 1 March 2025.
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->Risultato()) << voce;
        ui::GridModel &g = *f->Lista()->griglia->gridModel();
        ASSERT_EQ(g.rowCount(), 1) << voce;
        EXPECT_EQ(g.index(0, 0).data().toString(), QString::fromLatin1(riga)) << voce;
        EXPECT_EQ(g.index(0, g.columnIndex(QString::fromLatin1(campo))).data().toString(), QStringLiteral("200,00"))
            << voce;
        f->close();
        pump();
        EXPECT_EQ(slot, nullptr) << voce;
        EXPECT_EQ(Form_aperte(), aperte) << voce;
    }
};

} // namespace

TEST_F(MenuListeClienti, EachListOpensFromTheMenuAndRuns)
{
    Prova(FM_SSCLIFATCONFRONTO, "Fatturatoaconfrontoconannoprecedente1", "IMPFAT1");
    Prova(FM_SSCLIFATCODICI, "Fatturatopertipologiadeicodicidimagazzino1", "IMPFATA");
    Prova(FM_SSCLIFATMENSILE, "SSCLIFATMENSILE", "TOTALE");
    // By customer and article: the customer's group first.
    Prova(FM_SSCLIFATPRODOTTO, "SSCLIFATPRODOTTO", "IMPFAT1", "Cliente : BIANCHI SPA 100/1");
}
