// The opening packaging movements worked out by hand: one movement of kind
// "I" a customer holding packaging, consecutive numbers from N_MOVIMB, the
// stock and the customer's balances posted, a type known only to the
// previous year copied in at zero; a kill leaves the area as it was or
// opened whole.

#include "lib/ripristini/apertura_imballi.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The tables the generator reads and writes, held in one object so that the kill test can open a
// set of its own inside its lambda. imbpre and clipre bear the same table names as imballi and
// imbcli; only the folder they are opened from tells the two years apart.
struct Tabelle_imballi
{
    Tabella imballi, imbcli, imbdet, imbmov, tab_mag;
    Tabella imbpre{QStringLiteral("IMBALLI")}, clipre{QStringLiteral("IMBCLI")};
    explicit Tabelle_imballi(const QString &precedente)
    {
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&imballi, "IMBALLI"},
                                                                                     {&imbcli, "IMBCLI"},
                                                                                     {&imbdet, "IMBDET"},
                                                                                     {&imbmov, "IMBMOV"},
                                                                                     {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        // A constructor cannot use ASSERT_*, which returns from the function, so a failed open is
        // recorded here and the set-up goes on.
        EXPECT_TRUE(Apri_file_tabella(imbpre, false, QStringLiteral("IMBALLI.DBF"), QStringLiteral("IMBCOD.NTX"),
                                      precedente, true));
        EXPECT_TRUE(Apri_file_tabella(clipre, false, QStringLiteral("IMBCLI.DBF"), QStringLiteral("IMBCLIC.NTX"),
                                      precedente, true));
    }
    // The braces bind by position and every entry is a Tabella, so two swapped names, say imbcli
    // and clipre, would still compile.
    Tabelle_apertura_imballi tabelle() { return {imballi, imbcli, imbdet, imbmov, tab_mag, imbpre, clipre}; }
};

// Previous year: customer 1/1 holds 5 CAS and 2 PAL, 1/2 3 CAS, 1/3 none,
// 1/4 -1 PAL, 0/5 4 CAS (no customer), 1/6 2 BOT (a type only there), 1/7
// 1 XXX (a type in neither year). Current stock: CAS 10, PAL 0.
struct Imballi_prova
{
    // Members are initialised in this order and it matters: precedente is taken from area, and t
    // opens its tables from precedente.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QString precedente = AreaDiLavoro::q(area.anni.at(0));
    Tabelle_imballi t{precedente};
    Imballi_prova()
    {
        // The counter holds the last number used, so the first movement of an opening here is 8.
        aggiungi(t.tab_mag, {{"N_MOVIMB", 7}});
        aggiungi(t.imballi, {{"CODICE", QStringLiteral("CAS")}, {"GIACENZA", 10}});
        aggiungi(t.imballi, {{"CODICE", QStringLiteral("PAL")}});
        // The previous year's stock figures, 99 here and 50 and 20 for BOT, appear in no expected
        // result: the opening is built from the customers' balances, and a stock figure carried
        // over by mistake would show in the totals.
        for (const char *c : {"CAS", "PAL"})
            aggiungi(t.imbpre, {{"CODICE", QString::fromLatin1(c)}, {"GIACENZA", 99}});
        aggiungi(t.imbpre, {{"CODICE", QStringLiteral("BOT")},
                            {"IMBALLO", QStringLiteral("Bottiglione")},
                            {"GIACENZA", 50},
                            {"GIAINI", 20}});
        const struct
        {
            int mmcc, ssss;
            const char *imballo;
            int giacenza;
        } saldi[] = {{1, 1, "CAS", 5},  {1, 1, "PAL", 2}, {1, 2, "CAS", 3}, {1, 3, "CAS", 0},
                     {1, 4, "PAL", -1}, {0, 5, "CAS", 4}, {1, 6, "BOT", 2}, {1, 7, "XXX", 1}};
        // Eight rows, of which four have to give a movement line: both of customer 1/1, the one of
        // 1/2 and the BOT of 1/6.
        for (const auto &s : saldi)
            aggiungi(t.clipre, {{"MMCC", s.mmcc},
                                {"SSSS", s.ssss},
                                {"IMBALLO", QString::fromLatin1(s.imballo)},
                                {"GIACENZA", s.giacenza}});
    }
    // Refreshes the table before the search, so that what another handle or process wrote is seen.
    // A missing or deleted row gives -999, which no expected balance equals, so "no row" stays
    // distinct from "a row at zero". The table is left on order 1 and on another record.
    double giacenza(Tabella &tab, const QString &chiave, const char *campo = "GIACENZA")
    {
        tab.Refresh();
        tab.SetOrder(1);
        return tab.Seek(chiave) && !tab.IsDeleted() ? tab.GetDouble(campo) : -999;
    }
};

const QDate kData{2025, 1, 1};

} // namespace

TEST(AperturaImballi, OneMovementACustomerWithItsBalances)
{
    Imballi_prova p;
    const auto e = Genera_apertura_imballi(p.t.tabelle(), kData);
    ASSERT_EQ(e.stato, Esito_apertura_imballi::Stato::Scritto) << e.messaggio.toStdString();
    // Customers 1/1, 1/2 and 1/6 get one movement each; the zero, the negative balance, the row
    // without a customer and the unknown type give none.
    EXPECT_EQ(e.movimenti, 3);
    EXPECT_EQ(e.righe, 4);
    EXPECT_EQ(e.primo, 8);
    EXPECT_EQ(e.ultimo, 10);
    p.t.imbmov.Refresh();
    ASSERT_EQ(p.t.imbmov.RecCount(), 3u);
    // The SSSS expected on each movement in record order, MMCC being 1 for all three.
    const int clienti[] = {1, 2, 6};
    for (uint32_t r = 1; r <= 3; ++r) {
        p.t.imbmov.Go(r);
        // r is unsigned: the cast keeps the comparison between signed numbers. Record 1 has number
        // 8, record 3 number 10.
        EXPECT_EQ(p.t.imbmov.GetInteger("NUMERO"), int(7 + r));
        EXPECT_EQ(p.t.imbmov.GetDate("DATA"), kData);
        EXPECT_EQ(p.t.imbmov.GetTrimString("TIPO"), u"I");
        EXPECT_EQ(p.t.imbmov.GetInteger("MMCC"), 1);
        EXPECT_EQ(p.t.imbmov.GetInteger("SSSS"), clienti[r - 1]);
    }
    p.t.imbdet.Refresh();
    ASSERT_EQ(p.t.imbdet.RecCount(), 4u);
    // The two lines of customer 1/1 share number 8, which shows that the number changes with the
    // customer and not with the line.
    const struct
    {
        int numero, ssss;
        const char *imballo;
        int qta;
    } righe[] = {{8, 1, "CAS", 5}, {8, 1, "PAL", 2}, {9, 2, "CAS", 3}, {10, 6, "BOT", 2}};
    for (uint32_t r = 1; r <= 4; ++r) {
        const auto &x = righe[r - 1];
        p.t.imbdet.Go(r);
        EXPECT_EQ(p.t.imbdet.GetInteger("NUMERO"), x.numero);
        EXPECT_EQ(p.t.imbdet.GetInteger("SSSS"), x.ssss);
        EXPECT_EQ(p.t.imbdet.GetTrimString("IMBALLO"), QString::fromLatin1(x.imballo));
        EXPECT_EQ(p.t.imbdet.GetInteger("QTA"), x.qta);
        EXPECT_EQ(p.t.imbdet.GetTrimString("TIPO"), u"I");
    }
    // Stock: CAS 10 + 5 + 3, PAL 2, BOT copied at 0 then 2; opening kind:
    // the initial stock moves too.
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("CAS")), 18);
    // Only the movements count here, 5 + 3 = 8; the 10 already in stock is in GIACENZA alone.
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("CAS"), "GIAINI"), 8);
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("PAL")), 2);
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("BOT")), 2);
    // The copied row drops the previous year's 20 as well as its 50: 0 + 2 = 2 in both fields.
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("BOT"), "GIAINI"), 2);
    // With no row in either year there is nothing to copy, and the type must not be created from
    // the customer's balance.
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("XXX")), -999);
    // The key is MMCC and SSSS, each padded on the left to four characters, followed by the
    // packaging code.
    EXPECT_EQ(p.giacenza(p.t.imbcli, QStringLiteral("   1   1CAS")), 5);
    EXPECT_EQ(p.giacenza(p.t.imbcli, QStringLiteral("   1   1PAL")), 2);
    EXPECT_EQ(p.giacenza(p.t.imbcli, QStringLiteral("   1   6BOT")), 2);
    // The balance of -1 is not carried over, so not even a row at zero is made for customer 1/4.
    EXPECT_EQ(p.giacenza(p.t.imbcli, QStringLiteral("   1   4PAL")), -999);
    p.t.tab_mag.Refresh();
    p.t.tab_mag.GoTop();
    // Three numbers taken from 7 leave the counter at 10, equal to e.ultimo.
    EXPECT_EQ(p.t.tab_mag.GetInteger("N_MOVIMB"), 10);
}

// One step a row of the previous year's customer packaging, over its count.
TEST(AperturaImballi, TheBarStepsOverThePreviousCustomerRows)
{
    Imballi_prova p;
    Avanzamento_prova a;
    const auto e = Genera_apertura_imballi(p.t.tabelle(), kData, {}, &a);
    ASSERT_EQ(e.stato, Esito_apertura_imballi::Stato::Scritto) << e.messaggio.toStdString();
    // Nine positions for eight rows, since the start at 0 is shown too. Rows that give no
    // movement, such as 1/3 at zero, still count as a step.
    EXPECT_EQ(a.posizioni, (QStringList{QStringLiteral("0/8"), QStringLiteral("1/8"), QStringLiteral("2/8"),
                                        QStringLiteral("3/8"), QStringLiteral("4/8"), QStringLiteral("5/8"),
                                        QStringLiteral("6/8"), QStringLiteral("7/8"), QStringLiteral("8/8")}));
}

// With every previous balance at zero the outcome is Nulla, and the checks make sure that nothing
// was touched on the way to it.
TEST(AperturaImballi, NothingHeldGivesNoMovement)
{
    Imballi_prova p;
    for (uint32_t r = 1; r <= p.t.clipre.RecCount(); ++r)
        modifica(p.t.clipre, r, {{"GIACENZA", 0}});
    const auto e = Genera_apertura_imballi(p.t.tabelle(), kData);
    EXPECT_EQ(e.stato, Esito_apertura_imballi::Stato::Nulla);
    EXPECT_EQ(Record_vivi(p.t.imbmov), 0);
    // BOT is still in the previous year's IMBALLI, but with no quantity to carry it is not copied.
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("BOT")), -999);
    p.t.tab_mag.Refresh();
    p.t.tab_mag.GoTop();
    // No number is used up by an opening that writes nothing.
    EXPECT_EQ(p.t.tab_mag.GetInteger("N_MOVIMB"), 7);
}

// The first lambda runs the opening on its own tables and tells whether it was written; the second
// inspects the area through the fixture's handles, with k naming the write in the messages.
TEST(AperturaImballi, AKilledOpeningLeavesTheOldFiguresOrTheNewOnesWhole)
{
    Imballi_prova p;
    const QString precedente = p.precedente;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&precedente] {
            Tabelle_imballi t(precedente);
            return Genera_apertura_imballi(t.tabelle(), kData).stato == Esito_apertura_imballi::Stato::Scritto;
        },
        [&](long k) {
            // The stock of CAS decides which state to check. Only 18 counts as opened and only 10
            // as untouched: a half posting such as 10 + 5 = 15 goes on to the check against 10 and
            // fails there.
            const double cas = p.giacenza(p.t.imballi, QStringLiteral("CAS"));
            p.t.tab_mag.Refresh();
            p.t.tab_mag.GoTop();
            const int contatore = p.t.tab_mag.GetInteger("N_MOVIMB");
            if (cas == 18) {
                EXPECT_EQ(Record_vivi(p.t.imbmov), 3) << "at write " << k;
                EXPECT_EQ(Record_vivi(p.t.imbdet), 4) << "at write " << k;
                EXPECT_EQ(p.giacenza(p.t.imbcli, QStringLiteral("   1   1CAS")), 5) << "at write " << k;
                EXPECT_EQ(contatore, 10) << "at write " << k;
                // Back to the start for the next run.
                modifica(p.t.imballi, 1, {{"GIACENZA", 10}, {"GIAINI", 0}});
                modifica(p.t.imballi, 2, {{"GIACENZA", 0}, {"GIAINI", 0}});
                // Records 1 and 2 of IMBALLI are the fixture's CAS and PAL, already put back
                // above, so the deletion starts at 3, where BOT was appended. The other three
                // tables were empty at the start and are cleared from record 1.
                for (Tabella *x : {&p.t.imballi, &p.t.imbcli, &p.t.imbmov, &p.t.imbdet})
                    for (uint32_t r = x == &p.t.imballi ? 3 : 1; r <= x->RecCount(); ++r) {
                        x->Go(r);
                        x->Delete();
                        x->Commit();
                    }
                // Without this the next run would number its movements from 11 and the check on 10
                // would fail.
                modifica(p.t.tab_mag, 1, {{"N_MOVIMB", 7}});
                return;
            }
            EXPECT_EQ(cas, 10) << "at write " << k;
            EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("PAL")), 0) << "at write " << k;
            EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("BOT")), -999) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.t.imbmov), 0) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.t.imbdet), 0) << "at write " << k;
            // A balance row appended before the kill may stay, at zero.
            p.t.imbcli.Refresh();
            for (uint32_t r = 1; r <= p.t.imbcli.RecCount(); ++r) {
                p.t.imbcli.Go(r);
                EXPECT_EQ(p.t.imbcli.GetDouble("GIACENZA"), 0) << "at write " << k;
            }
            EXPECT_EQ(contatore, 7) << "at write " << k;
        });
    // Guards against an empty success: had hardly any write been interrupted, the checks above
    // would have proved little.
    EXPECT_GT(uccisioni, 5);
    // The sequence has to end with an opening that completed and was not put back by the lambda.
    EXPECT_EQ(p.giacenza(p.t.imballi, QStringLiteral("CAS")), 18);
    // No file with a name beginning with _REG may remain in the current area once the opening is
    // complete.
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}
