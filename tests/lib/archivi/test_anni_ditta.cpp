// The company's years as AREEDIT lists them: one folder per year listed once
// inside the data folder, tables sought no higher than the data folder, and
// the union over the years without a folder it could not bracket.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/ui/scripted_services.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Gives each test the two years of the work area plus a FUORI folder beside the data folder. FUORI
// holds a real FATTURE.DBF, so a path leading there can only be refused for where it lies, not for
// a missing folder or table.
class AnniDitta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        dati = AreaDiLavoro::q(area.aree.data);
        fuori = QDir(dati).filePath(QStringLiteral("../FUORI"));
        ASSERT_TRUE(QDir().mkpath(fuori));
        ASSERT_TRUE(QFile::copy(QDir(a24).filePath(QStringLiteral("FATTURE.DBF")),
                                QDir(fuori).filePath(QStringLiteral("FATTURE.DBF"))));
    }
    // Appends AREEDIT rows after the company's own.
    void righe(std::initializer_list<std::pair<int, QString>> r)
    {
        // The table is closed again at the end, so the functions under test read AREEDIT through
        // an open of their own and find the new rows committed.
        Tabella areedit(QStringLiteral("AREEDIT"));
        apriTabella(areedit, QStringLiteral("AREEDIT"));
        for (const auto &[anno, area] : r)
            aggiungi(areedit, {{"ANNO", anno}, {"AREA", area}});
        areedit.Close();
    }
    // Resolves ".." and links, so two spellings of one folder compare equal; a folder that does
    // not exist gives an empty string.
    static QString canonico(const QString &c) { return QDir(c).canonicalPath(); }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString a24, a25, dati, fuori;
};

TEST_F(AnniDitta, AYearHasAFolderOnlyWhenListedOnceInsideTheDataFolder)
{
    // The work area already lists 2024 and 2025 once each. The 2024 row here therefore makes a
    // duplicate, and it disqualifies the year even though both rows lead to the same folder.
    righe({{2024, QStringLiteral("ROSSI\\2024")},
           {2023, QStringLiteral("ROSSI\\2099")},
           {2022, a24},
           {2021, QStringLiteral("..\\FUORI")},
           {2020, QStringLiteral("ROSSI\\..\\..\\FUORI")},
           {2019, QString()},
           {2018, QStringLiteral("ROSSI\\..\\ROSSI\\2024")}});
    const Aree_ditta aree = Leggi_aree_ditta();
    EXPECT_FALSE(aree.mancante);
    const struct
    {
        int anno;
        QString cartella;
    } casi[] = {
        {2025, canonico(a25)}, // once
        {2024, QString()},     // twice
        {2023, QString()},     // no such folder
        {2022, QString()},     // absolute
        {2021, QString()},     // beside the data folder
        {2020, QString()},     // leaves it through ".."
        {2019, QString()},     // no area
        {2017, QString()},     // not listed
        {2018, canonico(a24)}, // ".." that stays inside
    };
    for (const auto &c : casi)
        EXPECT_EQ(aree.Cartella(c.anno), c.cartella) << c.anno;

    // The rows with a folder, duplicates and all, in table order.
    QList<int> anni;
    for (const Anno_ditta &a : Anni_ditta())
        anni << a.anno;
    // Four rows survive: 2025, 2024 twice and 2018. Unlike Cartella, this list does not drop a
    // year for being listed twice; it drops only the rows whose path gives no folder inside the
    // data folder.
    EXPECT_EQ(anni.size(), 4) << anni.size();
    EXPECT_TRUE(anni.contains(2018));
    EXPECT_EQ(anni.count(2024), 2);
    EXPECT_FALSE(anni.contains(2021) || anni.contains(2020) || anni.contains(2022));

    // The statistics' years follow the same rule, silently.
    Anni_precedenti p;
    // The excluded years come back in the order requested. 2018 was the last of the six asked for
    // and moves up to index 1, right after 2025.
    p.Carica({.anno = 2025, .anni = {2025, 2024, 2022, 2021, 2020, 2018}, .tabelle = {QStringLiteral("FATTURE")}});
    EXPECT_EQ(p.Anni_esclusi(), (QList<int>{2024, 2022, 2021, 2020}));
    ASSERT_EQ(p.Anni().size(), 2u);
    EXPECT_EQ(p.Anni()[1].anno, 2018);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();
}

TEST_F(AnniDitta, WithoutAreeditNoYear)
{
    // AREEDIT lives in the company folder, Area_2. The mancante flag tells a missing table from
    // one that has no rows, since righe is empty in both cases.
    ASSERT_TRUE(QFile::remove(QDir(Sessione_corrente().Area_2).filePath(QStringLiteral("AREEDIT.DBF"))));
    const Aree_ditta aree = Leggi_aree_ditta();
    EXPECT_TRUE(aree.mancante);
    EXPECT_TRUE(aree.righe.empty());
    EXPECT_TRUE(Anni_ditta().empty());
}

TEST_F(AnniDitta, AnEarlierYearsTableIsSoughtNoHigherThanTheDataFolder)
{
    // 2024 without its own FATTURE: a copy kept above the data folder is not
    // that year's, one in the company folder is.
    ASSERT_TRUE(QFile::remove(QDir(a24).filePath(QStringLiteral("FATTURE.DBF"))));
    const QString sopra = QDir(dati).filePath(QStringLiteral(".."));
    ASSERT_TRUE(QFile::copy(QDir(fuori).filePath(QStringLiteral("FATTURE.DBF")),
                            QDir(sopra).filePath(QStringLiteral("FATTURE.DBF"))));
    // The search climbs from the 2024 folder through the company folder and stops at the data
    // folder, so the copy one level higher is not reached.
    EXPECT_EQ(Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), a24), QString());
    Anni_precedenti p;
    p.Carica({.anno = 2025, .anni = {2025, 2024}, .tabelle = {QStringLiteral("FATTURE")}});
    // The year stays in the list although its table is missing; the gap shows through Ha and
    // Mancanti, so callers must ask before using the table.
    ASSERT_EQ(p.Anni().size(), 2u);
    EXPECT_FALSE(p.Anni()[1].Ha(QStringLiteral("FATTURE")));
    ASSERT_EQ(p.Mancanti().size(), 1u);
    EXPECT_EQ(p.Mancanti()[0].anno, 2024);

    const QString ditta = AreaDiLavoro::q(area.ditta);
    ASSERT_TRUE(QFile::copy(QDir(fuori).filePath(QStringLiteral("FATTURE.DBF")),
                            QDir(ditta).filePath(QStringLiteral("FATTURE.DBF"))));
    EXPECT_EQ(Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), a24), canonico(ditta));
    // The same object is loaded a second time: the earlier entry in Mancanti has to go, not pile
    // up with the new result.
    p.Carica({.anno = 2025, .anni = {2025, 2024}, .tabelle = {QStringLiteral("FATTURE")}});
    EXPECT_EQ(QDir(p.Anni()[1].Cartella_tabella(QStringLiteral("FATTURE"))), QDir(ditta));
    EXPECT_TRUE(p.Mancanti().empty());
}

TEST_F(AnniDitta, TheUnionLeavesOutAFolderItCouldNotBracket)
{
    // The union writes each table as a path between square brackets, and a "]" inside the folder
    // name would close that name too early.
    const QString strana = QDir(AreaDiLavoro::q(area.ditta)).filePath(QStringLiteral("[2023]"));
    ASSERT_TRUE(QDir().mkpath(strana));
    ASSERT_TRUE(QFile::copy(QDir(a24).filePath(QStringLiteral("FATTURE.DBF")),
                            QDir(strana).filePath(QStringLiteral("FATTURE.DBF"))));
    righe({{2023, QStringLiteral("ROSSI\\[2023]")}});
    const std::vector<Anno_ditta> anni = Anni_ditta();
    // 2023 is a valid year for the list, next to 2025 and 2024; only the union below leaves it
    // out.
    ASSERT_EQ(anni.size(), 3u);
    const QString u =
        Unione_anni(anni, {QStringLiteral("FATTURE")}, [](const Anno_ditta &a, const QString &, const QString &sql) {
            return QStringLiteral("SELECT %1 AS ANNO FROM %2").arg(a.anno).arg(sql);
        });
    QStringList attese;
    // The callback receives the table already bracketed, so the expected text is rebuilt from the
    // plain folder, in the order of the list.
    for (const Anno_ditta &a : anni)
        if (a.anno != 2023)
            attese << QStringLiteral("SELECT %1 AS ANNO FROM [%2/FATTURE]").arg(a.anno).arg(a.cartella);
    // The separator stands only between two selects, so the skipped year must not leave an empty
    // piece or a dangling UNION ALL.
    EXPECT_EQ(u, attese.join(QStringLiteral("\nUNION ALL \n")));
}

} // namespace
