// The vehicle, miscellaneous and group cards and the vehicle inventory
// reached from the main menu: each item enabled, one instance on the
// screen, fitting 1366x768, and a run that finds the year's vehicle line.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "reports/schede/u_ssmezinv.h"
#include "reports/schede/u_ssmovsmez.h"
#include "reports/schede/u_ssmovsvar.h"
#include "support/ui_helpers.h"

#include <QAction>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture with the least data a vehicle card needs: the working year, a stock reason, one vehicle
// with one chassis, and a movement header with its line. Its apri() helper holds the checks that
// the four forms share.
class MenuSchedeMezzi : public AppFixture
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
        Tabella ditta, causali, mezzi, telai, movmag, movdet;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        // The company table may be empty or already hold a record. Either way its first record
        // ends up with working year 2025, the year of the movement below.
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", 2025}});
        ditta.Unlock(0);
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        const uint32_t c = aggiungi(causali, {{"DESC", "CARICO"}, {"TIPO", "C"}, {"GIACENZA", "+"}, {"CAR_QTA", "+"}});
        // The reason's code is its own record number, known only once the record has been added,
        // hence the second write. The movement line then refers to it through CAUSALE.
        modifica(causali, c, {{"CODICE", double(c)}});
        causali.Unlock(0);
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}});
        apriTabella(telai, QStringLiteral("MEZZITEL"));
        aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA100"}, {"GIACENZA", 1}, {"COSTO", 9000}});
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        aggiungi(movmag, {{"N_REGISTRA", 1}, {"DATA_REG", QDate(2025, 2, 1)}});
        // The line repeats number and date of its header and names the same vehicle and chassis as
        // MEZZI and MEZZITEL, so the records agree with one another.
        aggiungi(movdet, {{"N_REGISTRA", 1},
                          {"DATA_REG", QDate(2025, 2, 1)},
                          {"CAUSALE", int(c)},
                          {"TIPO", "M"},
                          {"ARTICOLO", "PANDA"},
                          {"TELAIO", "ZFA100"},
                          {"QTA", 1}});
    }
    void TearDown() override
    {
        for (QWidget *f : std::initializer_list<QWidget *>{FM_SSMOVSMEZ, FM_SSMOVSVAR, FM_SSMOVSGRU, FM_SSMEZINV})
            if (f)
                f->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    // Opens a form from its menu item and returns it, or null if it did not appear. slot is a
    // reference to the form's global pointer, so it is read after the click has filled it. EXPECT
    // is used because ASSERT cannot appear in a function that returns a value; callers assert on
    // the result.
    template <class F> F *apri(const char *voce, F *&slot)
    {
        QAction *a = m->Voce(QString::fromLatin1(voce));
        EXPECT_TRUE(a && a->isEnabled()) << voce;
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        F *f = slot;
        EXPECT_NE(f, nullptr) << voce;
        if (!f)
            return nullptr;
        // Shown and active before measuring, so that sizes and layout are those of the form on the
        // screen.
        showActive(f);
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 768);
        EXPECT_EQ(ui::layoutFaults(f), QStringList()) << voce;
        // A second request shows the same instance.
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        EXPECT_EQ(slot, f);
        return f;
    }
};

} // namespace

TEST_F(MenuSchedeMezzi, EachItemOpensItsForm)
{
    // The forms opened one after another stay open until TearDown, so the later ones are also
    // tried with the earlier ones present.
    TFM_SSMOVSMEZ *mez = apri("Schedamezzi1", FM_SSMOVSMEZ);
    ASSERT_NE(mez, nullptr);
    // F10 in the date field starts the run with the values the form opened with.
    press(mez->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_TRUE(mez->Risultato());
    // The card must have stopped on the vehicle of the single movement line.
    EXPECT_EQ(mez->Articolo_corrente(), QStringLiteral("PANDA"));
    EXPECT_NE(apri("SSMOVSVAR", FM_SSMOVSVAR), nullptr);
    EXPECT_NE(apri("SSMOVSGRU", FM_SSMOVSGRU), nullptr);
    TFM_SSMEZINV *inv = apri("SSMEZINV", FM_SSMEZINV);
    ASSERT_NE(inv, nullptr);
    press(inv->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_TRUE(inv->Risultato());
}
