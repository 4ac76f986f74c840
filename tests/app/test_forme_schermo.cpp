// Every form of the main menu, with each page of its page controls, on a
// 1366x768 screen: it fits, nothing lies outside its window or over another
// control, every tool-bar button can be reached, Tab follows the reading
// order.

#include "app_fixture.h"

#include "app/giro_form.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report.h"
#include "platform/ui/layout_kit.h"
#include "support/ui_helpers.h"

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
    QSet<QWidget *> misurate;
    QSet<QString> voci;
    Giro_form(*menu, [&](const Tappa_giro &t) {
        QWidget *w = t.finestra;
        const QString dove = t.voce + QLatin1Char(' ') + (t.pagina.isEmpty() ? QStringLiteral("-") : t.pagina);
        if (!misurate.contains(w)) {
            misurate.insert(w);
            voci.insert(t.voce);
            // As large as the screen allows, never below its minimum.
            w->resize(w->size().boundedTo(ui::kTargetScreen).expandedTo(w->minimumSizeHint()));
            pump();
        }
        for (const QString &e : ui::layoutFaults(w))
            errori << dove + QStringLiteral(": ") + e;
        for (const QString &e : ui::tabOrderFaults(w))
            tab << dove + QStringLiteral(": ") + e;
    });
    // The tour reached the forms of the documents and the master data.
    for (const char *voce : {"gesfat", "gesddt", "gesorc", "gesmov", "gescli", "gesart", "gesfor", "gesvet"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce))) << voce;
    EXPECT_TRUE(errori.isEmpty()) << errori.size() << " faults:\n" << errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tab.isEmpty()) << tab.size() << " faults:\n" << tab.join(QLatin1Char('\n')).toStdString();
}

} // namespace
