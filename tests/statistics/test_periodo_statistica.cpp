// The period of a statistics run: checks of the run window, the partial
// window, the six yearly windows (with the leap day), the years read.

#include "statistics/comune/periodo_statistica.h"

#include <QCheckBox>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vorn;

namespace {

QDate d(const char *t)
{
    return QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TEST(PeriodoStatistica, RunWindowChecks)
{
    const struct
    {
        const char *da, *a;
        const char *inizio_messaggio; // empty: accepted
        int campo;
    } casi[] = {
        {"", "31.12.2024", "ATTENZIONE !\n\nSelezionare la data iniziale.", 0},
        {"01.01.2024", "", "ATTENZIONE !\n\nSelezionare la data finale.", 1},
        {"15.06.2024", "14.06.2025",
         "ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare date in anni diversi.", 0},
        {"31.12.2024", "01.01.2024",
         "ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare la data iniziale maggiore della data "
         "finale.",
         0},
        {"01.03.2024", "01.03.2024", "", 0},
        {"01.01.2024", "31.12.2024", "", 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.da) + " " + c.a);
        const Esito_periodo e = Controlla_periodo({d(c.da), d(c.a)});
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.inizio_messaggio));
        if (!e.ok()) {
            EXPECT_EQ(e.campo, c.campo);
        }
    }
}

TEST(PeriodoStatistica, PartialWindowAndTheSixYearlyWindows)
{
    EXPECT_FALSE(Periodo_parziale({d("01.01.2024"), d("31.12.2024")}));
    EXPECT_TRUE(Periodo_parziale({d("01.01.2024"), d("30.12.2024")}));
    EXPECT_TRUE(Periodo_parziale({d("02.01.2024"), d("31.12.2024")}));

    const struct
    {
        const char *da, *a;
        bool stesso;
        int j;
        const char *da_j, *a_j;
    } casi[] = {
        // March of each earlier year with the same period, the whole year without.
        {"01.03.2024", "31.03.2024", true, 1, "01.03.2023", "31.03.2023"},
        {"01.03.2024", "31.03.2024", true, 5, "01.03.2019", "31.03.2019"},
        {"01.03.2024", "31.03.2024", false, 1, "01.01.2023", "31.12.2023"},
        {"01.03.2024", "31.03.2024", false, 5, "01.01.2019", "31.12.2019"},
        // The leap day becomes 28 February in a common year, stays in a leap year.
        {"01.01.2024", "29.02.2024", true, 1, "01.01.2023", "28.02.2023"},
        {"01.01.2024", "29.02.2024", true, 4, "01.01.2020", "29.02.2020"},
        {"29.02.2024", "29.02.2024", true, 3, "28.02.2021", "28.02.2021"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.da) + " j=" + std::to_string(c.j));
        const auto w = Finestre_annuali({d(c.da), d(c.a)}, c.stesso);
        EXPECT_EQ(w[0].inizio, d(c.da));
        EXPECT_EQ(w[0].fine, d(c.a));
        EXPECT_EQ(w[size_t(c.j)].inizio, d(c.da_j));
        EXPECT_EQ(w[size_t(c.j)].fine, d(c.a_j));
    }
}

TEST(PeriodoStatistica, YearsRead)
{
    std::array<bool, 6> tutte{true, true, true, true, true, true};
    EXPECT_EQ(Anni_letti(2024, tutte), (std::vector<int>{2024, 2023, 2022, 2021, 2020, 2019}));
    std::array<bool, 6> alcune{false, true, false, true, false, false};
    EXPECT_EQ(Anni_letti(2024, alcune), (std::vector<int>{2023, 2021}));
    // None ticked: year 1 alone, and its box ticked.
    std::array<bool, 6> nessuna{};
    EXPECT_EQ(Anni_letti(2025, nessuna), (std::vector<int>{2025}));
    EXPECT_TRUE(nessuna[0]);
    EXPECT_EQ(Anni_intervallo(2024, 3), (std::vector<int>{2024, 2023, 2022}));
    EXPECT_EQ(Anni_intervallo(2024, 9).size(), 6u);

    // The boxes: captioned from the working year, the first ticked when none is.
    QWidget pagina;
    Caselle_anni caselle(&pagina);
    caselle.Intesta(2025);
    EXPECT_EQ(caselle.caselle[0]->objectName(), QStringLiteral("CR_ANNO_01"));
    EXPECT_EQ(caselle.caselle[5]->objectName(), QStringLiteral("CR_ANNO_06"));
    EXPECT_EQ(caselle.caselle[5]->text(), QStringLiteral("2020"));
    for (QCheckBox *c : caselle.caselle)
        c->setChecked(false);
    caselle.caselle[2]->setChecked(true);
    // Dates of another year: box 3 stands for the year of the dates - 2.
    EXPECT_EQ(caselle.Anni(2023), (std::vector<int>{2021}));
    caselle.caselle[2]->setChecked(false);
    EXPECT_EQ(caselle.Anni(2023), (std::vector<int>{2023}));
    EXPECT_TRUE(caselle.caselle[0]->isChecked());
}
