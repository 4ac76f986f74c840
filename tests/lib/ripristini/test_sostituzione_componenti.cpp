// A component replaced in chosen bill-of-materials rows: only the rows
// still naming it under the lock change, quantities stay, and Esc or a
// killed process leaves every row old or every one new.

#include "lib/ripristini/sostituzione_componenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

// The rows start as P1 VITE, P1 "vite ", P2 VITE and P3 DADO, and righe keeps their record numbers
// in that order, so righe[3] is the row with the other component. The table sits behind a pointer
// so that the kill test can close it and open it again.
struct Distinta_prova
{
    // Declared before the table, so the work area is built first and destroyed after the table is
    // gone.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabella> artcom;
    std::vector<uint32_t> righe;

    void apri()
    {
        artcom = std::make_unique<Tabella>(QStringLiteral("ARTCOM"));
        apriTabella(*artcom, QStringLiteral("ARTCOM"));
    }
    Distinta_prova()
    {
        apri();
        // Lower case and a trailing blank in the second row must still count as VITE; 1.5 shows
        // that a fractional quantity survives.
        const struct
        {
            const char *prodotto, *componente;
            double qta;
        } r[] = {{"P1", "VITE", 2}, {"P1", "vite ", 3}, {"P2", "VITE", 1.5}, {"P3", "DADO", 4}};
        for (const auto &x : r)
            righe.push_back(aggiungi(*artcom, {{"CODICEPRO", QString::fromLatin1(x.prodotto)},
                                               {"CODICECOM", QString::fromLatin1(x.componente)},
                                               {"QTACOM", x.qta}}));
    }
    // "product component quantity" of every row.
    QString stato()
    {
        QStringList s;
        artcom->Refresh();
        // Rows are read by record number, so the text follows the order of insertion and can be
        // compared with a fixed string.
        for (uint32_t r = 1; r <= artcom->RecCount(); ++r) {
            artcom->Go(r);
            s << artcom->GetTrimString("CODICEPRO") + QLatin1Char(' ') + artcom->GetTrimString("CODICECOM") +
                     QLatin1Char(' ') + QString::number(artcom->GetDouble("QTACOM"));
        }
        return s.join(QLatin1Char('|'));
    }
    Esito_sostituzione_componenti sostituisci(std::vector<uint32_t> scelte, Avanzamento *a = nullptr)
    {
        return Sostituisci_componente(*artcom,
                                      {.righe = std::move(scelte),
                                       .vecchio = QStringLiteral("VITE"),
                                       .nuovo = QStringLiteral("BULLONE"),
                                       .titolo = QStringLiteral(" Sostituzione Componenti "),
                                       .stato = QStringLiteral(" Sostituzione in corso. Attendere ..."),
                                       .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                      a);
    }
};

const QString kPrima = QStringLiteral("P1 VITE 2|P1 vite 3|P2 VITE 1.5|P3 DADO 4");

} // namespace

TEST(SostituzioneComponenti, TheChosenRowsStillNamingTheComponent)
{
    Distinta_prova p;
    // P2 left out; P3's row names another component by now.
    const Esito_sostituzione_componenti e = p.sostituisci({p.righe[0], p.righe[1], p.righe[3]});
    EXPECT_FALSE(e.errore || e.abbandonato);
    // Three rows are passed but two counted: the DADO row is skipped without being an error.
    EXPECT_EQ(e.sostituiti, 2);
    EXPECT_EQ(p.stato(), QStringLiteral("P1 BULLONE 2|P1 BULLONE 3|P2 VITE 1.5|P3 DADO 4"));
    // Nothing left to replace.
    EXPECT_EQ(p.sostituisci({p.righe[0]}).sostituiti, 0);
}

// Once confirmed the replacement has no abandon: Esc asks nothing.
TEST(SostituzioneComponenti, EscDoesNotStopIt)
{
    Distinta_prova p;
    Avanzamento_prova a;
    // If Esc were honoured at step 2, at least the third row would keep VITE; all three come out
    // as BULLONE.
    a.abbandona_al_passo = 2;
    EXPECT_FALSE(p.sostituisci({p.righe[0], p.righe[1], p.righe[2]}, &a).abbandonato);
    EXPECT_EQ(p.stato(), QStringLiteral("P1 BULLONE 2|P1 BULLONE 3|P2 BULLONE 1.5|P3 DADO 4"));
}

TEST(SostituzioneComponenti, KilledAtEveryWriteLeavesAllOldOrAllNew)
{
    Distinta_prova p;
    const QString dopo = QStringLiteral("P1 BULLONE 2|P1 BULLONE 3|P2 BULLONE 1.5|P3 DADO 4");
    const std::vector<uint32_t> tutte{p.righe[0], p.righe[1], p.righe[2]};
    // Closed here because both callbacks below open the table themselves.
    p.artcom.reset();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&] {
            p.apri();
            // A kill can fall after the change is already complete. The job would then find no
            // VITE row and return 0 instead of 3, so the finished state counts as success.
            if (p.stato() == dopo)
                return true;
            return p.sostituisci(tutte).sostituiti == 3;
        },
        [&](long k) {
            p.apri();
            const QString s = p.stato();
            // Closed before the assertions, since a failing ASSERT returns from the lambda at
            // once.
            p.artcom.reset();
            ASSERT_TRUE(s == kPrima || s == dopo) << "after a kill at write " << k << ": " << s.toStdString();
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        });
    // Guards against a loop that passes without having interrupted the job several times.
    EXPECT_GT(uccisioni, 3);
    p.apri();
    EXPECT_EQ(p.stato(), dopo);
}
