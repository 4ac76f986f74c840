// The bulk replacement of status, category, group and zone on a list of
// customers, one at a time in the list's order: each customer written
// whole or not at all, killed at any write, abandoned with Esc between two
// rows (the rows before stay written), with a record held elsewhere or
// become another customer meanwhile.

#include "lib/statistiche/fatturati/sostituzione_clienti.h"

#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../ripristini/uccisioni.h"
#include "../tabelle_prova.h"

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

// Four customers: Rossi, Verdi, Bianchi, Neri, status A1 B2 A1 B2.
struct Clienti_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella clienti;
    static constexpr const char *nomi[] = {"Rossi", "Verdi", "Bianchi", "Neri"};

    Clienti_prova()
    {
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        for (int i = 0; i < 4; ++i)
            aggiungi(clienti, {{"MMCC", i + 1},
                               {"SSSS", 1},
                               {"RAG_SOC", nomi[i]},
                               {"STATUS", i % 2 ? "B2" : "A1"},
                               {"GRUPPO", "G0"},
                               {"COD_ZON", 1}});
    }
    std::vector<Cliente_da_sostituire> elenco() const
    {
        std::vector<Cliente_da_sostituire> e;
        // As a list sorted by turnover shows them, with the row without customer.
        for (int i : {2, 0, 3, 1})
            e.push_back({uint32_t(i + 1), i + 1, 1, QString::fromLatin1(nomi[i])});
        e.push_back({0, 0, 0, QStringLiteral("***")});
        return e;
    }
    // "status group zone" of each record, "|" between.
    QString stato()
    {
        clienti.Refresh();
        QStringList v;
        for (uint32_t r = 1; r <= 4; ++r) {
            clienti.Go(r);
            v << clienti.GetTrimString("STATUS") + u' ' + clienti.GetTrimString("GRUPPO") + u' ' +
                     QString::number(clienti.GetInteger("COD_ZON"));
        }
        return v.join(u'|');
    }
};

const Dati_sostituzione kNuovi{.status = QStringLiteral("Z9"), .gruppo = QStringLiteral("D'ORO"), .zona = 3};
const QString kPrima = QStringLiteral("A1 G0 1|B2 G0 1|A1 G0 1|B2 G0 1");
const QString kDopo = QStringLiteral("Z9 D'ORO 3|Z9 D'ORO 3|Z9 D'ORO 3|Z9 D'ORO 3");

Esito_sostituzione sostituisci(Clienti_prova &p, const Dati_sostituzione &d, Avanzamento *av = nullptr)
{
    Operazione_lunga op(av, QStringLiteral(" Sostituzione Dati "));
    return Sostituisci_dati_clienti(p.clienti, p.elenco(), d, op);
}

} // namespace

TEST(SostituzioneClienti, OnlyTheFieldsGivenChange)
{
    Clienti_prova p;
    // Only the zone: status and group stay; a zone of 0 with a category
    // leaves the zone.
    Esito_sostituzione e = sostituisci(p, {.zona = 2});
    EXPECT_EQ(e.stato, Esito_sostituzione::Stato::Scritta);
    EXPECT_EQ(e.aggiornati, 4);
    EXPECT_TRUE(e.saltati.isEmpty());
    EXPECT_EQ(p.stato(), QStringLiteral("A1 G0 2|B2 G0 2|A1 G0 2|B2 G0 2"));
    e = sostituisci(p, {.categoria = QStringLiteral("K1")});
    EXPECT_EQ(p.stato(), QStringLiteral("A1 G0 2|B2 G0 2|A1 G0 2|B2 G0 2"));
    p.clienti.Go(4);
    EXPECT_EQ(p.clienti.GetTrimString("CATEGORIA"), QStringLiteral("K1"));
    EXPECT_TRUE(Dati_sostituzione{.zona = 0}.Vuota());
    EXPECT_TRUE(Dati_sostituzione{.status = QStringLiteral("  ")}.Vuota());
}

TEST(SostituzioneClienti, HeldElsewhereOrAnotherCustomerIsLeftOutAndNamed)
{
    Clienti_prova p;
    // Bianchi's record became another customer; another workstation holds Verdi's.
    modifica(p.clienti, 3, {{"SSSS", 2}});
    p.clienti.Unlock(0);
    Table altra;
    altra.Open(p.clienti.FilePath());
    ASSERT_TRUE(altra.Rlock(2));
    Ganci_lib().finestra_blocco = [] {
        struct Rinuncia : Finestra_blocco
        {
            void Imposta_righe(const QStringList &) override {}
            bool Mostra() override { return true; }
            bool Attendi(int) override { return true; }
        };
        return std::make_unique<Rinuncia>();
    };
    const Esito_sostituzione e = sostituisci(p, kNuovi);
    Ganci_lib().finestra_blocco = nullptr;
    EXPECT_EQ(e.stato, Esito_sostituzione::Stato::Scritta);
    EXPECT_EQ(e.aggiornati, 2);
    // Named in the list's order.
    EXPECT_EQ(e.saltati, QStringList({"3/1 Bianchi", "2/1 Verdi"}));
    EXPECT_EQ(p.stato(), QStringLiteral("Z9 D'ORO 3|B2 G0 1|A1 G0 1|Z9 D'ORO 3"));
}

TEST(SostituzioneClienti, EscBetweenRowsKeepsTheRowsBefore)
{
    // The list's order: Bianchi, Rossi, Neri, Verdi, the row without
    // customer; Esc seen before row n leaves the n - 1 rows before written.
    const struct
    {
        int passo;
        int righe;
        const char *stato;
    } casi[] = {
        {1, 0, "A1 G0 1|B2 G0 1|A1 G0 1|B2 G0 1"},
        {2, 1, "A1 G0 1|B2 G0 1|Z9 D'ORO 3|B2 G0 1"},
        {3, 2, "Z9 D'ORO 3|B2 G0 1|Z9 D'ORO 3|B2 G0 1"},
        {4, 3, "Z9 D'ORO 3|B2 G0 1|Z9 D'ORO 3|Z9 D'ORO 3"},
        {5, 4, "Z9 D'ORO 3|Z9 D'ORO 3|Z9 D'ORO 3|Z9 D'ORO 3"},
    };
    for (const auto &c : casi) {
        Clienti_prova p;
        Avanzamento_prova av;
        av.abbandona_al_passo = c.passo;
        const Esito_sostituzione e = sostituisci(p, kNuovi, &av);
        EXPECT_EQ(e.stato, Esito_sostituzione::Stato::Abbandonata) << c.passo;
        EXPECT_EQ(e.righe, c.righe) << c.passo;
        EXPECT_EQ(p.stato().toStdString(), c.stato) << c.passo;
        // No lock left behind: another workstation takes every record.
        Table altra;
        altra.Open(p.clienti.FilePath());
        for (uint32_t r = 1; r <= 4; ++r)
            EXPECT_TRUE(altra.Rlock(r)) << c.passo << " " << r;
    }
    // Not stopped: every row gone through, the one without customer too.
    Clienti_prova p;
    Avanzamento_prova av;
    const Esito_sostituzione e = sostituisci(p, kNuovi, &av);
    EXPECT_EQ(e.stato, Esito_sostituzione::Stato::Scritta);
    EXPECT_EQ(e.righe, 5);
    EXPECT_EQ(av.posizioni.last(), QStringLiteral("5/5"));
    EXPECT_EQ(p.stato(), kDopo);
}

TEST(SostituzioneClienti, KilledAtEveryWriteLeavesOldOrNewData)
{
    Clienti_prova p;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&p] {
            Tabella clienti;
            apriTabella(clienti, QStringLiteral("CLIENTI"));
            Operazione_lunga op(nullptr, QStringLiteral(" Sostituzione Dati "));
            return Sostituisci_dati_clienti(clienti, p.elenco(), kNuovi, op).stato ==
                   Esito_sostituzione::Stato::Scritta;
        },
        [&p](long k) {
            // Each customer old or new whole, never a mix of the two.
            const QStringList v = p.stato().split(u'|');
            const QStringList prima = kPrima.split(u'|'), dopo = kDopo.split(u'|');
            for (qsizetype r = 0; r < 4; ++r)
                ASSERT_TRUE(v[r] == prima[r] || v[r] == dopo[r])
                    << "killed at write " << k << ": " << v.join(u'|').toStdString();
            for (uint32_t r = 1; r <= 4; ++r)
                modifica(p.clienti, r, {{"STATUS", r % 2 ? "A1" : "B2"}, {"GRUPPO", "G0"}, {"COD_ZON", 1}});
            p.clienti.Unlock(0);
        });
    EXPECT_GT(uccisioni, 4);
    EXPECT_EQ(p.stato(), kDopo);
}
