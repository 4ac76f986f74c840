// The year opener of the lists: the years offered, a year's folder checked
// once with its messages, and its tables opened from that folder while the
// session's areas stay as they were.

#include "lib/archivi/anno_lista.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

const QStringList kFile{QStringLiteral("CLIENTI.DBF"), QStringLiteral("FATTURE.DBF"), QStringLiteral("CAUSAMAG.DBF")};

} // namespace

TEST(Anno_lista, AnniDaAreeDitta)
{
    AreaDiLavoro area({.anno_lavoro = 2025});
    ui::ScriptedServices servizi;
    EXPECT_EQ(Anno_minimo(2025), 2024);
    // A later or zero year does not lower it; an older one does.
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    aggiungi(areedit, {{"ANNO", 0}, {"AREA", QStringLiteral("X")}});
    aggiungi(areedit, {{"ANNO", 2030}, {"AREA", QStringLiteral("X")}});
    EXPECT_EQ(Anno_minimo(2025), 2024);
    aggiungi(areedit, {{"ANNO", 2021}, {"AREA", QStringLiteral("X")}});
    EXPECT_EQ(Anno_minimo(2025), 2021);
    EXPECT_EQ(Anni_lista(2025, 2022), (QStringList{QStringLiteral("2025"), QStringLiteral("2024"),
                                                   QStringLiteral("2023"), QStringLiteral("2022")}));
    EXPECT_EQ(Anni_lista(2025, 2025), QStringList{QStringLiteral("2025")});
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

TEST(Anno_lista, CartellaDellAnnoEMessaggi)
{
    AreaDiLavoro area({.anno_lavoro = 2025});
    ui::ScriptedServices servizi;
    const QString c2024 = AreaDiLavoro::q(area.anni.at(0));
    // The working year is the session's own folder, without checks.
    EXPECT_EQ(Cartella_anno_lista(2025, kFile, QStringLiteral("documenti")), Sessione_corrente().Area_1);
    EXPECT_EQ(Cartella_anno_lista(2024, kFile, QStringLiteral("documenti")), c2024);
    EXPECT_TRUE(servizi.prompts.calls.empty());

    // A year without a row: one message.
    EXPECT_EQ(Cartella_anno_lista(2023, kFile, QStringLiteral("documenti")), QString());
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.texts().at(0),
              QStringLiteral("ATTENZIONE !\n\nANNO selezionato : 2023\n\nNella tabella \"Ditta Aree\" non è stata "
                             "inizializzata l'area dell'esercizio 2023.\n\nAnno non selezionato."));

    // A folder without one of the files: one message, whatever is missing.
    ASSERT_TRUE(QFile::remove(c2024 + QStringLiteral("/FATTURE.DBF")));
    ASSERT_TRUE(QFile::remove(c2024 + QStringLiteral("/CLIENTI.DBF")));
    EXPECT_EQ(Cartella_anno_lista(2024, kFile, QStringLiteral("movimenti")), QString());
    ASSERT_EQ(servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(servizi.prompts.texts().at(1),
              QStringLiteral("ATTENZIONE !\n\nANNO selezionato : 2024\nAREA corrispondente : ") + c2024 +
                  QStringLiteral("\n\nArea corrispondente errata !\n\nPossibili cause : \n\n- area inesistente.\n"
                                 "- nell'area non sono presenti tutte le tabelle necessarie\nper il controllo dei "
                                 "movimenti del 2024.\n\nVerificare nella tabella \"Ditta Aree\" l'area "
                                 "corrispondente all'anno 2024.\n\nAnno non selezionato."));
    // Without messages nothing is shown.
    EXPECT_EQ(Cartella_anno_lista(2024, kFile, QStringLiteral("documenti"), false), QString());
    EXPECT_EQ(servizi.prompts.calls.size(), 2u);
}

TEST(Anno_lista, TabelleDellAnnoSenzaToccareLeAree)
{
    AreaDiLavoro area({.anno_lavoro = 2025});
    ui::ScriptedServices servizi;
    const QString area_1 = Sessione_corrente().Area_1;
    Tabella c2025, c2024;
    apriTabella(c2025, QStringLiteral("CAUSAMAG"));
    aggiungi(c2025, {{"DESC", QStringLiteral("FATTURA")}, {"TIPO", QStringLiteral("F")}});
    Tabella causamag(QStringLiteral("CAUSAMAG")), fatture(QStringLiteral("FATTURE"));
    ASSERT_TRUE(Apri_tabelle_anno(AreaDiLavoro::q(area.anni.at(0)), {&causamag, &fatture}));
    EXPECT_EQ(Sessione_corrente().Area_1, area_1);
    // The 2024 causal table is empty, the 2025 one holds a causal.
    EXPECT_EQ(causamag.RecCount(), 0u);
    EXPECT_EQ(causamag.FilePath().parent_path(), area.anni.at(0));
    ASSERT_TRUE(Apri_tabelle_anno(area_1, {&causamag, &fatture}));
    EXPECT_EQ(causamag.RecCount(), 1u);
    // A folder without the file: false, everything closed, its message.
    ASSERT_TRUE(QFile::remove(AreaDiLavoro::q(area.anni.at(0)) + QStringLiteral("/FATTURE.DBF")));
    EXPECT_FALSE(Apri_tabelle_anno(AreaDiLavoro::q(area.anni.at(0)), {&causamag, &fatture}));
    EXPECT_FALSE(causamag.IsOpen());
    EXPECT_FALSE(fatture.IsOpen());
    EXPECT_EQ(servizi.prompts.calls.size(), 1u);
}
