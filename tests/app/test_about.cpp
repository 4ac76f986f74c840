// The information box: its title carries the program's revision; OK, Enter
// and Esc close it and free it.

#include "app/u_about.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QPushButton>

using namespace vorn;
using namespace vorn::test;

TEST(Informazioni, TheTitleCarriesTheRevisionAndOkEnterOrEscClose)
{
    ui::ScriptedServices services;
    // The revision belongs to the session the whole program shares, so the old value is kept and
    // put back at the end.
    const QString prima = Sessione_corrente().Revisione_programma;
    Sessione_corrente().Revisione_programma = QStringLiteral("2.96A");
    const std::function<void(QWidget *)> chiusure[] = {
        [](QWidget *d) { windowClick(d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))); },
        [](QWidget *d) { windowKey(d, Qt::Key_Return); },
        [](QWidget *d) { windowKey(d, Qt::Key_Escape); },
    };
    // Each turn opens a new box, because the one before it was freed on closing.
    for (const auto &chiudi : chiusure) {
        QString titolo, didascalia;
        // The closing steps are handed over before execModal, which returns only once the box is
        // closed. Both texts are copied out while the box still exists, since FM_ABOUT is null
        // afterwards.
        driveModal({[&](QWidget *d) {
            titolo = d->findChild<QLabel *>(QStringLiteral("LB_TITOLO"))->text();
            didascalia = d->windowTitle();
            chiudi(d);
        }});
        ui::openUncounted(FM_ABOUT)->execModal();
        EXPECT_EQ(titolo, QStringLiteral("Quadra  (Rev. 2.96A)"));
        EXPECT_EQ(didascalia, QStringLiteral("Informazioni"));
        EXPECT_EQ(FM_ABOUT, nullptr);
    }
    Sessione_corrente().Revisione_programma = prima;
}
