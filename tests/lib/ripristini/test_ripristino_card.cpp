// The fidelity cards' used and residual totals rebuilt over every working
// year or zeroed: figures by hand, a duplicate year and a missing year table,
// and a kill at any write leaving the old totals or the new ones.

#include "lib/ripristini/ripristino_card.h"

#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Card 7 of 101/1 (loaded 100, stale used 55) and card 8 of 101/2 (loaded
// 50, stale used 10, no movement). Causal 1 counts for the card, 2 does not.
// Used by card 7: 20 (DDT 2025) + 12 (DDT 2024) - 4 (retail 2025) = 28,
// residual 100 - 28 = 72; a line of causal 2, one without card and one of
// another card (9, unknown) count nothing for these.
struct Card_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella clicard, causamag, bolle, movmag;
    uint32_t c7 = 0, c8 = 0;

    Card_prova()
    {
        apriTabella(clicard, QStringLiteral("CLICARD"));
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        aggiungi(causamag, {{"CODICE", 1}, {"CARD", 1}});
        aggiungi(causamag, {{"CODICE", 2}, {"CARD", 0}});
        c7 = aggiungi(clicard,
                      {{"MMCC", 101}, {"SSSS", 1}, {"NUMERO", 7}, {"TOTCAR", 100}, {"TOTUTI", 55}, {"TOTRES", 45}});
        c8 = aggiungi(clicard,
                      {{"MMCC", 101}, {"SSSS", 2}, {"NUMERO", 8}, {"TOTCAR", 50}, {"TOTUTI", 10}, {"TOTRES", 40}});
        for (auto [causa, card, imp] : {std::tuple{1, 7, 20.0}, {2, 7, 5.0}, {1, 0, 9.0}, {1, 9, 3.0}})
            aggiungi(bolle, {{"CODCAUSA", causa}, {"MMCC", 101}, {"SSSS", 1}, {"NCARD", card}, {"TIMP", imp}});
        aggiungi(movmag, {{"CAUSALE", 1}, {"MMCC", 101}, {"SSSS", 1}, {"NCARD", 7}, {"TIMP", 4.0}});
        Tabella vecchie;
        vecchie.Apri_in(AreaDiLavoro::q(area.anni.at(0)), QStringLiteral("BOLLE.DBF"), {}, false, false);
        aggiungi(vecchie, {{"CODCAUSA", 1}, {"MMCC", 101}, {"SSSS", 1}, {"NCARD", 7}, {"TIMP", 12.0}});
        vecchie.Close();
    }
    QStringList totali()
    {
        clicard.Refresh();
        QStringList v;
        for (uint32_t r : {c7, c8}) {
            clicard.Go(r);
            v << QStringLiteral("%1 %2").arg(clicard.GetDouble("TOTUTI")).arg(clicard.GetDouble("TOTRES"));
        }
        return v;
    }
};

const QStringList kPrima{"55 45", "10 40"};
const QStringList kRipristinati{"28 72", "0 50"};

} // namespace

TEST(RipristinoCard, RestoreOverEveryYearAndZeroOnly)
{
    Card_prova p;
    Esito_ripristino e = Ripristina_card(true, nullptr);
    EXPECT_FALSE(e.errore || e.bloccato || e.abbandonato) << p.servizi.prompts.texts().join('|').toStdString();
    EXPECT_EQ(p.totali(), kRipristinati);
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty());
    e = Ripristina_card(false, nullptr);
    EXPECT_EQ(p.totali(), (QStringList{"0 100", "0 50"}));
}

TEST(RipristinoCard, ADuplicateYearStopsBeforeAnyWriteAndAMissingTableIsSkipped)
{
    Card_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.SetOrder(0);
    areedit.GoTop();
    const QString area = areedit.GetTrimString("AREA");
    const uint32_t doppio = aggiungi(areedit, {{"ANNO", 2025}, {"AREA", area}});
    const Esito_ripristino e = Ripristina_card(true, nullptr);
    EXPECT_TRUE(e.errore);
    ASSERT_FALSE(p.servizi.prompts.texts().isEmpty());
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2025\n\nL'Anno di lavoro è "
                             "definito più volte ed il programma non sa quale area considerare.\n\nVerificare e "
                             "correggere l'anomalia.\n\nImpossibile proseguire."));
    EXPECT_EQ(p.totali(), kPrima);

    // Without the 2024 transport documents: 20 - 4 = 16 used, the year named.
    areedit.Go(doppio);
    areedit.Delete();
    areedit.Commit();
    areedit.Close();
    ASSERT_TRUE(QFile::remove(AreaDiLavoro::q(p.area.anni.at(0) / "BOLLE.DBF")));
    p.servizi.prompts.calls.clear();
    Ripristina_card(true, nullptr);
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(p.servizi.prompts.texts().at(0).startsWith(
        QStringLiteral("ATTENZIONE !\n\nIl file DDT riferito all'anno 2024 è inesistente in\narea \" ")));
    EXPECT_EQ(p.totali(), (QStringList{"16 84", "0 50"}));
}

TEST(RipristinoCard, KilledAtEveryWriteLeavesOldOrNewTotals)
{
    Card_prova p;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [] {
            const Esito_ripristino e = Ripristina_card(true, nullptr);
            return !(e.errore || e.bloccato);
        },
        [&](long k) {
            const QStringList v = p.totali();
            ASSERT_TRUE(v == kPrima || v == kRipristinati) << "after a kill at write " << k;
            if (v == kRipristinati) {
                modifica(p.clicard, p.c7, {{"TOTUTI", 55}, {"TOTRES", 45}});
                modifica(p.clicard, p.c8, {{"TOTUTI", 10}, {"TOTRES", 40}});
            }
        });
    EXPECT_GT(uccisioni, 1);
    EXPECT_EQ(p.totali(), kRipristinati);
}
