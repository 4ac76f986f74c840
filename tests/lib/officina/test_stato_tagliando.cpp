// A coupon's state changed from the lists: written only when the record,
// read again under its lock, still holds the state the list shows; a
// process killed at any write leaves the old state or the new one.
#include "lib/officina/tagliando.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../ripristini/uccisioni.h"
#include "../tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

namespace {

struct Tagliando_prova
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tagliand;
    uint32_t record = 0;
    Tagliando_prova()
    {
        apriTabella(tagliand, QStringLiteral("TAGLIAND"));
        aggiungi(tagliand, {{"NUMERO", 1}, {"STATO", QStringLiteral("P")}});
        record = aggiungi(tagliand, {{"NUMERO", 2}, {"STATO", QStringLiteral("I")}});
    }
    QString stato()
    {
        Tabella t;
        apriTabella(t, QStringLiteral("TAGLIAND"));
        t.Go(record);
        return t.GetTrimString("STATO");
    }
};

} // namespace

TEST(StatoTagliando, WrittenOnlyOverTheStateShown)
{
    Tagliando_prova p;
    QString errore;
    EXPECT_TRUE(Cambia_stato_tagliando(p.tagliand, p.record, QStringLiteral("I"), QStringLiteral("L"), errore))
        << errore.toStdString();
    EXPECT_EQ(p.stato(), QStringLiteral("L"));
    // The list still shows "I": another workstation moved it to "L".
    EXPECT_FALSE(Cambia_stato_tagliando(p.tagliand, p.record, QStringLiteral("I"), QStringLiteral("T"), errore));
    EXPECT_EQ(p.stato(), QStringLiteral("L"));
    EXPECT_TRUE(errore.contains(QStringLiteral("ora L"))) << errore.toStdString();
    // A record past the end is refused too.
    EXPECT_FALSE(Cambia_stato_tagliando(p.tagliand, 99, QStringLiteral("I"), QStringLiteral("T"), errore));
}

TEST(StatoTagliando, KilledAtEveryWriteLeavesOldOrNewState)
{
    Tagliando_prova p;
    p.tagliand.Close();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&p] {
            // The child's own handle: none of the parent's file descriptions.
            Tabella t;
            apriTabella(t, QStringLiteral("TAGLIAND"));
            QString errore;
            return Cambia_stato_tagliando(t, p.record, QStringLiteral("I"), QStringLiteral("R"), errore);
        },
        [&p](long k) {
            const QString s = p.stato();
            ASSERT_TRUE(s == u"I" || s == u"R") << "after a kill at write " << k;
            if (s == u"R") {
                Tabella t;
                apriTabella(t, QStringLiteral("TAGLIAND"));
                modifica(t, p.record, {{"STATO", QStringLiteral("I")}});
            }
        });
    EXPECT_GT(uccisioni, 0);
    EXPECT_EQ(p.stato(), QStringLiteral("R"));
}
