// Article and customer-article turnover by years reached from the main
// menu: one instance each, on the screen with every text whole, a run over
// the lines of one invoice.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "selezioni/lista_selezione.h"
#include "statistics/fatturati/u_ssfatanniart.h"
#include "statistics/fatturati/u_ssfatannicliart.h"
#include "support/ui_helpers.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Both tests run over the same small archive: working year 2025, one customer, one article, one
// causal and two lines of invoice 1. SetUp writes it before any form opens, apri() takes a form
// from the menu click to a finished run, and the tests read the resulting grid. The forms are
// reached through global pointers, so TearDown has to close them itself.
class MenuFatturatiArticoli : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Both revisions are made equal, whatever the program's current one is.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella ditta, clienti, articoli, causali, righe;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        // Whether DITTA starts empty or not, its first record ends up with working year 2025.
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", 2025}});
        ditta.Unlock(0);
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "VITE8"}, {"DESC", "Vite da 8"}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // The code is the record number, known only once the record is added, hence the second
        // write. The invoice lines carry the same number in CODCAUSA.
        const uint32_t r = aggiungi(causali, {{"DESC", "FATTURA"}, {"TIPO", "F"}, {"FATTURATO1", "S"}});
        modifica(causali, r, {{"CODICE", double(r)}});
        apriTabella(righe, QStringLiteral("FATMOV"));
        // 12 screws for 120.40, and 8 more for 79.60.
        for (const auto &[d, q, v] :
             {std::tuple{QDate(2025, 3, 1), 12, 120.40}, std::tuple{QDate(2025, 9, 1), 8, 79.60}})
            aggiungi(righe, {{"NUMERO", 1},
                             {"DATA", d},
                             {"CODCAUSA", int(r)},
                             {"MMCC", 100},
                             {"SSSS", 1},
                             {"TIPO", "A"},
                             {"ARTICOLO", "VITE8"},
                             {"DESC", "Vite da 8"},
                             {"QTA", q},
                             {"IMPXFAT", v}});
    }
    void TearDown() override
    {
        for (Statistica_base *f :
             {static_cast<Statistica_base *>(FM_SSFATANNIART), static_cast<Statistica_base *>(FM_SSFATANNICLIART)})
            if (f)
                f->close();
        // Events left by closing the forms are handled while the menu still exists.
        pump();
        m.reset();
        AppFixture::TearDown();
    }

    // The global pointer comes in by reference because the menu click sets it during the call. The
    // checks are EXPECT, as ASSERT cannot be used in a function that returns a value; a failed run
    // therefore still returns the form, and callers must test Risultato() again.
    template <class F> F *apri(const char *voce, F *&forma)
    {
        const int aperte = Form_aperte();
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        // This copy keeps the first instance's address, to compare with the pointer after the
        // second click.
        F *f = forma;
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        showActive(f);
        EXPECT_EQ(Form_aperte(), aperte + 1);
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        EXPECT_EQ(forma, f);
        EXPECT_EQ(Form_aperte(), aperte + 1);
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 768);
        // Comparing with an empty list makes a failure print the faults found.
        EXPECT_EQ(ui::layoutFaults(f), QStringList());
        EXPECT_EQ(ui::textFitFaults(f), QStringList());
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
        EXPECT_TRUE(f->Risultato());
        return f;
    }
};

} // namespace

TEST_F(MenuFatturatiArticoli, ArticlesOpenFromTheMenuAndRun)
{
    TFM_SSFATANNIART *f = apri("SSFATANNIART", FM_SSFATANNIART);
    // Stops here on a null form or a failed run, since the list is dereferenced next.
    ASSERT_TRUE(f && f->Risultato());
    ui::GridModel &g = *f->Lista()->griglia->gridModel();
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.index(0, 0).data().toString(), QStringLiteral("VITE8 / Vite da 8"));
    // Both lines fall into one row: 120.40 + 79.60 = 200.00 and 12 + 8 = 20 pieces.
    EXPECT_EQ(g.index(0, g.columnIndex(QStringLiteral("IMPFAT1"))).data().toString(), QStringLiteral("200,00"));
    EXPECT_EQ(g.index(0, g.columnIndex(QStringLiteral("QTAFAT1"))).data().toString(), QStringLiteral("20"));
}

TEST_F(MenuFatturatiArticoli, CustomersAndArticlesOpenFromTheMenuAndRun)
{
    TFM_SSFATANNICLIART *f = apri("SSFATANNICLIART", FM_SSFATANNICLIART);
    ASSERT_TRUE(f && f->Risultato());
    ui::GridModel &g = *f->Lista()->griglia->gridModel();
    ASSERT_EQ(g.rowCount(), 1);
    // Here the grid is a tree: the customer's index is the parent under which the article row is
    // looked up.
    const QModelIndex cliente = g.index(0, 0);
    EXPECT_EQ(g.index(0, g.columnIndex(QStringLiteral("IMPFAT1"))).data().toString(), QStringLiteral("200,00"));
    ASSERT_EQ(g.rowCount(cliente), 1);
    EXPECT_EQ(g.index(0, 0, cliente).data().toString(), QStringLiteral("VITE8 / Vite da 8"));
    EXPECT_EQ(g.index(0, g.columnIndex(QStringLiteral("QTAFAT1")), cliente).data().toString(), QStringLiteral("20"));
}
