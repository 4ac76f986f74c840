// Each working year of the demo company holds what its lists and forms
// show: supplier orders and quotes, packaging movements, business trips,
// sales campaigns, production and filling sheets dated in that year, and
// the sheets' causals named in its warehouse table, so the production
// forms open without a warning.
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/produzione/scheda_produzione.h"
#include "lib/produzione/scheda_riempimento.h"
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

TEST(VornDemo, EveryYearHoldsOrdersTripsPackagingAndProduction)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {QString::fromStdString(home.string()), "--ridotta"});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const InstallAreas areas = readInstallAreas(home);
    int anni = 0;
    for (const int anno : {QDate::currentDate().year() - 1, QDate::currentDate().year()}) {
        if (!fs::exists(areas.data / "BELLINI" / std::to_string(anno)))
            continue;
        ++anni;
        test::Sessione_prova sessione;
        ui::ScriptedServices servizi;
        test::Sessione_demo(home, anno);
        // The production and filling forms open on their causals.
        {
            Scheda_produzione s;
            ASSERT_TRUE(s.Apri(true)) << anno;
            Scheda_riempimento r;
            ASSERT_TRUE(r.Apri(true)) << anno;
            EXPECT_EQ(servizi.prompts.texts(), QStringList()) << anno;
        }
        // The documents of the year's lists, dated in it.
        const struct
        {
            const char *tabella, *data;
        } elenchi[] = {{"ORDFOR", "DATA"},      {"OFFFOR", "DATA"},   {"IMBMOV", "DATA"},  {"TRU_TRAS", "DATA"},
                       {"CAMPAGNE", "DATAINI"}, {"PRODUZIO", "DATA"}, {"RIEMPIME", "DATA"}};
        for (const auto &e : elenchi) {
            Tabella catalogo(QStringLiteral("TABM2")), t(QString::fromLatin1(e.tabella));
            ASSERT_TRUE(Apri_archivi(false, {&t}, {}, catalogo, true)) << e.tabella;
            int righe = 0;
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                if (t.IsDeleted())
                    continue;
                ++righe;
                EXPECT_EQ(t.GetDate(e.data).year(), anno) << e.tabella << " " << t.RecNo();
            }
            EXPECT_GT(righe, 0) << e.tabella << " " << anno;
            t.Close();
        }
    }
    EXPECT_EQ(anni, 2);
}
