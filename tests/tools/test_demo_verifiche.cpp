// The demo company's invoices, as the program's own saves wrote them, pass
// the invoice check: their totals, instalments, commissions and numbering
// agree with what the check works out again.
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ripristini/verifica_fatture.h"
#include "lib/schema/installation.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
namespace fs = std::filesystem;

TEST(VornDemo, TheDemoInvoicesPassTheInvoiceCheck)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    const QString h = QString::fromStdString(home.string());
    QProcess p;
    // Runs without the --ridotta option that the reprint test passes.
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {h});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const InstallAreas areas = readInstallAreas(home);
    int documenti = 0;
    for (const int anno : {QDate::currentDate().year() - 1, QDate::currentDate().year()}) {
        // A year without a folder is skipped, not failed; the count of documents at the end keeps
        // the test from passing when both are missing.
        if (!fs::exists(areas.data / "BELLINI" / std::to_string(anno)))
            continue;
        // The session and the scripted services come before the tables, so they are destroyed
        // after them at the end of each year's turn. Sessione_demo then selects the demo and the
        // year, which the tables' names alone do not tell.
        test::Sessione_prova sessione;
        ui::ScriptedServices servizi;
        test::Sessione_demo(home, anno);

        Tabella fatture(QStringLiteral("FATTURE")), fatmov(QStringLiteral("FATMOV")),
            clienti(QStringLiteral("CLIENTI")), causamag(QStringLiteral("CAUSAMAG")),
            condpag(QStringLiteral("CONDPAG")), agenti(QStringLiteral("AGENTI")), artvar(QStringLiteral("ARTVAR")),
            tab_iva(QStringLiteral("TAB_IVA")), tab_mag(QStringLiteral("TAB_MAG")), tab_agg(QStringLiteral("TAB_AGG")),
            piacon(QStringLiteral("PIACON")), totfat(QStringLiteral("TOTFAT")), effetti(QStringLiteral("EFFETTI")),
            maturato(QStringLiteral("MATURATO")), catalogo(QStringLiteral("TABM2"));
        // On failure the prompts' texts are printed, as they may hold the reason. The test stops
        // here because the check below works on these tables.
        ASSERT_TRUE(Apri_archivi(false,
                                 {&fatture, &fatmov, &clienti, &causamag, &condpag, &agenti, &artvar, &tab_iva,
                                  &tab_mag, &tab_agg, &piacon, &totfat, &effetti, &maturato},
                                 {}, catalogo, true))
            << servizi.prompts.texts().join(u'|').toStdString();
        QStringList trovate;
        // The tables are handed over by position, in the same order as in the opening above;
        // catalogo serves the opening only. The last callback always returns true, and the one
        // before it collects the anomalies instead of stopping at the first.
        const Esito_verifica_fatture e = Verifica_fatture(
            {&fatture, &fatmov, &clienti, &causamag, &condpag, &agenti, &artvar, &tab_iva, &tab_mag, &tab_agg, &piacon,
             &totfat, &effetti, &maturato},
            {},
            [&trovate](const Anomalia_fattura &x) {
                // An anomaly on number 12 with causal 1 reads "12/1: " followed by its note.
                trovate << QString::number(x.numero) + u'/' + QString::number(x.causale) + QStringLiteral(": ") +
                               x.nota;
            },
            {}, [](const QString &, const QString &, bool) { return true; });
        // Summed over the years, because a check that went through no documents would also find no
        // anomalies.
        documenti += e.documenti;
        // Compared with an empty list, so a failure shows every anomaly found in that year, and
        // the other year is still checked.
        EXPECT_EQ(trovate, QStringList()) << anno << "\n" << trovate.join(u'\n').toStdString();
    }
    EXPECT_GT(documenti, 0);
}
