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
#include "platform/ui/form.h"
#include "platform/ui/layout_kit.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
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
    for (const char *voce : {"SSIMBLIS", "SSVETANA", "SEORDCAGIMAR", "SEORDFAGORAR", "SEOFFAGIMAR", "SEORDCAGIMME",
                             "SEORDFAGORME", "SECONAGIM", "SEARTVCI", "SEMEZVCI"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce))) << voce;
    EXPECT_TRUE(errori.isEmpty()) << errori.size() << " faults:\n" << errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tab.isEmpty()) << tab.size() << " faults:\n" << tab.join(QLatin1Char('\n')).toStdString();
}

// Every form the menu opens, left standing together, goes with the menu:
// each one's close handlers run while it is whole (its tables closed before
// its own state is freed), its program-wide pointer is cleared and the count
// of open forms is back where it was.
TEST_F(FormeSchermo, EveryFormLeftOpenGoesWithTheMenu)
{
    const int prima = ui::formsOpen();
    std::vector<QPointer<QWidget>> aperte;
    QStringList nomi;
    // The restore of a copy wants the archives to itself: it waits on the
    // forms already standing.
    for (QWidget *w : Apri_tutte_form(*menu, {QStringLiteral("RIPCOPIA")})) {
        aperte.emplace_back(w);
        nomi << w->objectName();
    }
    // The documents, the master data, production and contracts among them.
    for (const char *nome :
         {"FM_GESFAT", "FM_GESRIC", "FM_GESDDT", "FM_GESART", "FM_GESCLI", "FM_GESCON", "FM_GESCOM", "FM_GESSCR"})
        EXPECT_TRUE(nomi.contains(QString::fromLatin1(nome))) << nome << ": " << nomi.join(' ').toStdString();
    int contate = 0;
    for (const QPointer<QWidget> &w : aperte)
        if (auto *f = dynamic_cast<ui::FunctionForm *>(w.data()); f && f->counted())
            ++contate;
    EXPECT_GT(contate, 0);
    EXPECT_EQ(ui::formsOpen(), prima + contate);
    menu.reset();
    for (size_t i = 0; i < aperte.size(); ++i)
        EXPECT_TRUE(aperte[i].isNull()) << nomi[qsizetype(i)].toStdString();
    EXPECT_EQ(ui::formsOpen(), prima);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<ui::FunctionForm *>(w), nullptr) << w->objectName().toStdString();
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
