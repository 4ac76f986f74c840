// An agent's address written from the agents' mailing list: only while the
// record still holds that agent, and a process killed at any write leaves
// the old address or the new one whole.

#include "lib/statistiche/piattaforma/email_agenti.h"

#include "lib/area_fixture.h"
#include "lib/ripristini/uccisioni.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include <QDir>

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the guarded write on a scratch AGENTI table holding agent 7, BRUNI. The fixture keeps the
// record number apart from the open table, so a test can close the table and a later run can
// reopen it and land on the same row. Addresses are read back after a refresh, so they show what
// the table holds and not an earlier read.
struct Agente_prova
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabella> agenti;
    uint32_t rec = 0;

    Agente_prova()
    {
        apri();
        rec = aggiungi(*agenti, {{"CODICE", 7}, {"NOMINATIVO", "BRUNI"}, {"EMAIL", "vecchia@ditta.it"}});
    }
    void apri()
    {
        agenti = std::make_unique<Tabella>();
        apriTabella(*agenti, QStringLiteral("AGENTI"));
    }
    QString email()
    {
        agenti->Refresh();
        agenti->Go(rec);
        return agenti->GetTrimString("EMAIL");
    }
};

TEST(EmailAgenti, WrittenOnlyWhileTheRecordHoldsTheAgent)
{
    Agente_prova p;
    // Code 8 against the stored 7, then ROSSI against BRUNI: either mismatch alone must refuse the
    // write, and the old address is read back before the matching call.
    EXPECT_EQ(Scrivi_email_agente(*p.agenti, p.rec, 8, QStringLiteral("BRUNI"), QStringLiteral("n@ditta.it")),
              Esito_email_agente::Cambiata);
    EXPECT_EQ(Scrivi_email_agente(*p.agenti, p.rec, 7, QStringLiteral("ROSSI"), QStringLiteral("n@ditta.it")),
              Esito_email_agente::Cambiata);
    EXPECT_EQ(p.email(), QStringLiteral("vecchia@ditta.it"));
    EXPECT_EQ(Scrivi_email_agente(*p.agenti, p.rec, 7, QStringLiteral("BRUNI"), QStringLiteral("n@ditta.it")),
              Esito_email_agente::Scritta);
    EXPECT_EQ(p.email(), QStringLiteral("n@ditta.it"));
}

TEST(EmailAgenti, KilledAtAnyWriteLeavesTheOldAddressOrTheNew)
{
    Agente_prova p;
    // Each run below opens AGENTI itself, so the fixture's own table must not stay open beside it.
    p.agenti.reset();
    const QString nuova = QStringLiteral("nuova@ditta.it");
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&] {
            p.apri();
            return Scrivi_email_agente(*p.agenti, p.rec, 7, QStringLiteral("BRUNI"), nuova) ==
                   Esito_email_agente::Scritta;
        },
        [&](long k) {
            p.apri();
            const QString e = p.email();
            // Closed before the assertions, since a failed ASSERT leaves the lambda at once.
            p.agenti.reset();
            ASSERT_TRUE(e == QStringLiteral("vecchia@ditta.it") || e == nuova)
                << "write " << k << ": " << e.toStdString();
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        });
    // With no kill at all the checks above would have proved nothing.
    EXPECT_GT(uccisioni, 0);
    p.apri();
    EXPECT_EQ(p.email(), nuova);
}

} // namespace
