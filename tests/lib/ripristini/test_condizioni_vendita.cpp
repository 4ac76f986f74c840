// A customer's sales conditions given the list price from a date: the
// three conditions scheduled with the same date, a later confirmation
// replacing the earlier, a condition changed or deleted meanwhile left and
// named, Esc leaving everything as it was, a killed process leaving all
// old or all new, and a second workstation's price change seen under the
// lock.

#include "lib/ripristini/condizioni_vendita.h"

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

const QDate kMarzo(2025, 3, 1), kAprile(2025, 4, 1);

struct Condizioni_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabella> condvend;
    std::vector<uint32_t> rec;

    void apri()
    {
        condvend = std::make_unique<Tabella>(QStringLiteral("CONDVEND"));
        apriTabella(*condvend, QStringLiteral("CONDVEND"));
    }
    void chiudi() { condvend.reset(); }

    Condizioni_prova()
    {
        apri();
        // Customer 12/5: three articles at 10, 20, 30; another customer's.
        const struct
        {
            int mmcc, ssss;
            const char *articolo;
            double prezzo;
        } righe[] = {{12, 5, "A1", 10}, {12, 5, "A2", 20}, {12, 5, "A3", 30}, {13, 0, "A1", 9}};
        for (const auto &r : righe)
            rec.push_back(aggiungi(*condvend, {{"MMCC", r.mmcc},
                                               {"SSSS", r.ssss},
                                               {"ARTICOLO", QString::fromLatin1(r.articolo)},
                                               {"PREZZO", r.prezzo}}));
    }
    // The list as shown: the new prices 11, 22.5, 33.3333.
    std::vector<Condizione_da_programmare> lista() const
    {
        return {{rec[0], 12, 5, QStringLiteral("A1"), 10, 11},
                {rec[1], 12, 5, QStringLiteral("A2"), 20, 22.5},
                {rec[2], 12, 5, QStringLiteral("A3"), 30, 33.3333}};
    }
    Esito_condizioni programma(const QDate &data, std::vector<Condizione_da_programmare> righe,
                               Avanzamento *a = nullptr)
    {
        return Programma_condizioni({.condvend = condvend.get(),
                                     .righe = std::move(righe),
                                     .data = data,
                                     .documento = QStringLiteral("Condizioni di vendita cliente 12/5"),
                                     .titolo = QStringLiteral(" Conferma "),
                                     .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                    a);
    }
    // "price>new@date" of every condition.
    QString stato()
    {
        QStringList s;
        condvend->Refresh();
        for (uint32_t r : rec) {
            condvend->Go(r);
            s << QString::number(condvend->GetDouble("PREZZO")) + QLatin1Char('>') +
                     QString::number(condvend->GetDouble("PREZZONEW")) + QLatin1Char('@') +
                     condvend->GetDate("DATAAGG").toString(QStringLiteral("yyyyMMdd"));
        }
        return s.join(QLatin1Char('|'));
    }
};

const QString kPrima = QStringLiteral("10>0@|20>0@|30>0@|9>0@");
const QString kMarzoScritto = QStringLiteral("10>11@20250301|20>22.5@20250301|30>33.3333@20250301|9>0@");

} // namespace

TEST(CondizioniVendita, ScheduledWithOneDateAndReplacedByALaterConfirmation)
{
    Condizioni_prova p;
    Esito_condizioni e = p.programma(kMarzo, p.lista());
    EXPECT_FALSE(e.errore || e.abbandonato || e.bloccato);
    EXPECT_EQ(e.scritte, 3);
    EXPECT_EQ(p.stato(), kMarzoScritto);
    // Confirmed again with April: the later date stays, the price is still the
    // old one until the day comes.
    e = p.programma(kAprile, p.lista());
    EXPECT_EQ(e.scritte, 3);
    EXPECT_EQ(p.stato(), QStringLiteral("10>11@20250401|20>22.5@20250401|30>33.3333@20250401|9>0@"));
}

TEST(CondizioniVendita, ConditionChangedOrDeletedMeanwhileIsLeftAndNamed)
{
    Condizioni_prova p;
    modifica(*p.condvend, p.rec[1], {{"PREZZO", 21}});
    p.condvend->Go(p.rec[2]);
    p.condvend->Delete();
    p.condvend->Commit();
    std::vector<Condizione_da_programmare> l = p.lista();
    l.push_back({p.rec[3], 12, 5, QStringLiteral("A1"), 9, 11}); // another customer's record
    const Esito_condizioni e = p.programma(kMarzo, l);
    EXPECT_EQ(e.scritte, 1);
    EXPECT_EQ(e.cambiate, (QStringList{QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A1")}));
    EXPECT_EQ(p.stato(), QStringLiteral("10>11@20250301|21>0@|30>0@|9>0@"));
}

// Once a customer is confirmed its update has no abandon: Esc asks nothing.
TEST(CondizioniVendita, EscDoesNotStopTheUpdate)
{
    Condizioni_prova p;
    Avanzamento_prova a;
    a.abbandona_al_passo = 2;
    const Esito_condizioni e = p.programma(kMarzo, p.lista(), &a);
    EXPECT_FALSE(e.abbandonato);
    EXPECT_EQ(p.stato(), kMarzoScritto);
}

TEST(CondizioniVendita, KilledAtEveryWriteLeavesAllOldOrAllNew)
{
    Condizioni_prova p;
    const std::vector<Condizione_da_programmare> l = p.lista();
    p.chiudi();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&] {
            p.apri();
            if (p.stato() == kMarzoScritto)
                return true;
            return p.programma(kMarzo, l).scritte == 3;
        },
        [&](long k) {
            p.apri();
            const QString s = p.stato();
            p.chiudi();
            ASSERT_TRUE(s == kPrima || s == kMarzoScritto) << "after a kill at write " << k << ": " << s.toStdString();
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        });
    EXPECT_GT(uccisioni, 3);
    p.apri();
    EXPECT_EQ(p.stato(), kMarzoScritto);
}

// Two workstations built their lists at once; B changes A2's price and
// schedules April for A1 first. A's list still shows A2 at 20: under the
// lock A sees 25 and leaves A2; A1 and A3 take A's March.
TEST(CondizioniVendita, SecondWorkstationsPriceChangeIsSeenUnderTheLock)
{
    Condizioni_prova p;
    const std::vector<Condizione_da_programmare> l = p.lista();
    p.chiudi();
    const pid_t b = ::fork();
    if (b == 0) {
        p.area.Postazione(2);
        ui::ScriptedServices servizi;
        p.apri();
        modifica(*p.condvend, p.rec[1], {{"PREZZO", 25}});
        const Esito_condizioni e = p.programma(kAprile, {l[0]});
        ::_exit(e.scritte == 1 && !e.errore ? 0 : 9);
    }
    int st = 0;
    ::waitpid(b, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    p.apri();
    const Esito_condizioni e = p.programma(kMarzo, l);
    EXPECT_EQ(e.scritte, 2);
    EXPECT_EQ(e.cambiate, QStringList{QStringLiteral("A2")});
    EXPECT_EQ(p.stato(), QStringLiteral("10>11@20250301|25>0@|30>33.3333@20250301|9>0@"));
}
