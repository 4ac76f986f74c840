// The year areas of a run: the current one from the work areas, the others
// from AREEDIT, with the tables each holds and the ones it lacks.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/ui/scripted_services.h"

#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the loading on a test area with the folders of 2024 and 2025. The scripted services record
// the prompts, so a test can show that a year was left out without telling the user.
class AnniPrecedenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
    }
    // The working year is fixed at 2025; a test chooses only the years asked for and the tables
    // wanted from each.
    Anni_precedenti carica(QList<int> anni,
                           QStringList tabelle = {QStringLiteral("FATMOV"), QStringLiteral("CAUSAMAG")})
    {
        Anni_precedenti a;
        a.Carica({.anno = 2025, .anni = anni, .tabelle = tabelle});
        return a;
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString a24, a25;
};

TEST_F(AnniPrecedenti, EachYearWithItsOwnFoldersAndTheMissingOnesOnce)
{
    // Has to go before the loading, which is when the tables a year lacks are noted.
    ASSERT_TRUE(QFile::remove(QDir(a24).filePath(QStringLiteral("FATMOV.DBF"))));
    // 2024 is asked for twice and 2023 is unknown: two areas come back, in the order asked, and
    // the repeated year adds neither a second area nor a second missing table.
    const Anni_precedenti a = carica({2025, 2024, 2023, 2024});
    ASSERT_EQ(a.Anni().size(), 2u);
    const Anno_area &y = a.Anni()[0], &p = a.Anni()[1];
    EXPECT_EQ(y.anno, 2025);
    EXPECT_TRUE(y.corrente);
    EXPECT_EQ(QDir(y.Cartella_tabella(QStringLiteral("fatmov"))), QDir(a25));
    EXPECT_EQ(p.anno, 2024);
    EXPECT_FALSE(p.corrente);
    EXPECT_EQ(QDir(p.cartella), QDir(a24));
    EXPECT_EQ(QDir(p.Cartella_tabella(QStringLiteral("CAUSAMAG"))), QDir(a24));
    // A year lacking one of its tables is still loaded. The SQL name of that table is empty, so a
    // statement builder has to ask Ha first, as the branch function below does.
    EXPECT_FALSE(p.Ha(QStringLiteral("FATMOV")));
    EXPECT_EQ(p.Sql(QStringLiteral("FATMOV")), QString());
    // 2023 is not in AREEDIT: left out without a message.
    EXPECT_EQ(a.Anni_esclusi(), QList<int>{2023});
    ASSERT_EQ(a.Mancanti().size(), 1u);
    EXPECT_EQ(a.Mancanti()[0].anno, 2024);
    EXPECT_EQ(a.Mancanti()[0].tabella, QStringLiteral("FATMOV"));
    EXPECT_EQ(a.Mancanti()[0].cartella, p.cartella);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();

    // One branch per year that gives one, joined by UNION ALL.
    const QStringList u = a.Unione([](const Anno_area &x) {
        return x.Ha(QStringLiteral("CAUSAMAG")) ? QStringList{QStringLiteral("SELECT %1 AS ANNO FROM %2 ")
                                                                  .arg(x.anno)
                                                                  .arg(x.Sql(QStringLiteral("CAUSAMAG")))}
                                                : QStringList{};
    });
    EXPECT_EQ(
        u, (QStringList{
               QStringLiteral("SELECT 2025 AS ANNO FROM [") + QDir::cleanPath(a25) + QStringLiteral("/CAUSAMAG] "),
               QStringLiteral("UNION ALL "),
               QStringLiteral("SELECT 2024 AS ANNO FROM [") + QDir::cleanPath(a24) + QStringLiteral("/CAUSAMAG] ")}));
}

TEST_F(AnniPrecedenti, AYearListedTwiceOrWithoutFolderIsLeftOut)
{
    Tabella areedit(QStringLiteral("AREEDIT"));
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    // AREEDIT already lists 2024, so this second record makes the year ambiguous and it is dropped
    // altogether. The record for 2022 is the only one of its year, but its folder does not exist.
    aggiungi(areedit, {{"ANNO", 2024}, {"AREA", "rossi\\2024"}});
    aggiungi(areedit, {{"ANNO", 2022}, {"AREA", "rossi\\2022"}});
    areedit.Close();
    const Anni_precedenti a = carica({2025, 2024, 2022});
    ASSERT_EQ(a.Anni().size(), 1u);
    EXPECT_EQ(a.Anni()[0].anno, 2025);
    EXPECT_EQ(a.Anni_esclusi(), (QList<int>{2024, 2022}));
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
}

TEST_F(AnniPrecedenti, AYearsTableOpensWithItsCatalogueOrders)
{
    const Anni_precedenti a = carica({2025, 2024});
    Tabella fatmov;
    // Opening a year's table also attaches its orders: three for FATMOV, the second one on the
    // article. For an unknown table the call returns false and leaves the object closed.
    ASSERT_TRUE(Apri_tabella_anno(fatmov, a.Anni()[1], QStringLiteral("FATMOV")));
    EXPECT_EQ(QDir(fatmov.Cartella()), QDir(a24));
    ASSERT_EQ(fatmov.IndexCount(), 3);
    EXPECT_TRUE(fatmov.IndexKey(2).contains(QStringLiteral("ARTICOLO"))) << fatmov.IndexKey(2).toStdString();
    Tabella assente;
    EXPECT_FALSE(Apri_tabella_anno(assente, a.Anni()[1], QStringLiteral("NONCE")));
    EXPECT_FALSE(assente.IsOpen());
}

TEST(TabellaSql, BracketsInAFolderAreRefused)
{
    // The trailing slash is not doubled and the table name is put in capitals.
    EXPECT_EQ(Percorso_tabella_sql(QStringLiteral("/dati/x/"), QStringLiteral("fatmov")),
              QStringLiteral("[/dati/x/FATMOV]"));
    // The path is written between square brackets in the statements, so a bracket inside the
    // folder would end the name early or confuse it. Such a folder gives an empty string, as does
    // an empty one, and callers have to treat that as no table.
    EXPECT_EQ(Percorso_tabella_sql(QStringLiteral("/dati/x]; DROP"), QStringLiteral("FATMOV")), QString());
    EXPECT_EQ(Percorso_tabella_sql(QStringLiteral("/dati/[x"), QStringLiteral("FATMOV")), QString());
    EXPECT_EQ(Percorso_tabella_sql(QString(), QStringLiteral("FATMOV")), QString());
}

} // namespace
