// Every form of the main menu, with each page of its page controls, on a
// 1366x768 screen: it fits, nothing lies outside its window or over another
// control, every tool-bar button can be reached, Tab follows the reading
// order.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/giro_form.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report.h"
#include "platform/ui/layout_kit.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QSet>
#include <QWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

class FormeSchermo : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Amministratore = true;
        // An agents' area of its own, so the agents' transfer form opens.
        const QString agenti = q(area->dir.path().toStdString()) + QStringLiteral("/agenti");
        QDir().mkpath(agenti);
        Sessione_corrente().Area_agenti = agenti;
        // The master codes of customers and suppliers: without them their
        // forms close at once.
        Tabella aut;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_MCF1", 4001}});
        aut.Close();
        vecchio = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
    }
    void TearDown() override
    {
        report::Report::setDeviceHook(vecchio);
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<TFM_MENU> menu;
    report::Report::DeviceHook vecchio;
};

TEST_F(FormeSchermo, EveryFormOfTheMenuFitsTheScreen)
{
    QStringList errori, tab;
    // Windows are told apart by item and name: a form freed by the tour may
    // leave its address to the next one.
    QSet<QString> misurate, voci, viste;
    Giro_form(*menu, [&](const Tappa_giro &t) {
        QWidget *w = t.finestra;
        const QString dove = t.voce + QLatin1Char(' ') + (t.pagina.isEmpty() ? QStringLiteral("-") : t.pagina);
        const QString finestra = t.voce + QLatin1Char('|') + w->objectName();
        if (!misurate.contains(finestra)) {
            misurate.insert(finestra);
            voci.insert(t.voce);
            // Maximised on the screen (a window larger than its minimum
            // fails above).
            w->resize(ui::kTargetScreen.expandedTo(w->minimumSizeHint()));
            pump();
        }
        // Each fault once, on the first page that shows it.
        const auto annota = [&](QStringList &elenco, const QStringList &trovati) {
            for (const QString &e : trovati)
                if (!viste.contains(t.voce + e)) {
                    viste.insert(t.voce + e);
                    elenco << dove + QStringLiteral(": ") + e;
                }
        };
        annota(errori, ui::layoutFaults(w));
        annota(tab, ui::tabOrderFaults(w));
    });
    // The tour reached the forms of the documents and the master data.
    for (const char *voce :
         {"gesfat",   "gesric", "gesddt",        "gesorc",   "GESPRE",    "gesorf",    "gesofffor", "gesmov",
          "gesoff",   "GESTAG", "GESVFB",        "gesart",   "gesvet",    "MAGESBAN",  "gescli",    "gesfor",
          "SEAGETRA", "gescon", "menu_magesscp", "MAGESSCR", "SSSCRXNUM", "SSSCPXNUM", "GESCOM"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce)))
            << voce << " " << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    // The list-and-print and batch-job frames.
    for (const char *voce : {"SSIMBLIS", "SSVETANA", "SEORDCAGIMAR", "SEORDFAGORAR", "SEOFFAGIMAR"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce))) << voce;
    EXPECT_TRUE(errori.isEmpty()) << errori.size() << " faults:\n" << errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tab.isEmpty()) << tab.size() << " faults:\n" << tab.join(QLatin1Char('\n')).toStdString();
}

// For review: VORN_SCREENSHOTS=FOLDER writes the pictures of the tour.
TEST_F(FormeSchermo, PicturesForReview)
{
    const QString cartella = qEnvironmentVariable("VORN_SCREENSHOTS");
    if (cartella.isEmpty())
        GTEST_SKIP() << "VORN_SCREENSHOTS not set";
    EXPECT_GT(Fotografie_form(*menu, cartella), 0);
}

} // namespace
