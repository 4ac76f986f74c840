// A coupon's state changed from the lists: written only when the record,
// read again under its lock, still holds the state the list shows (also
// while a second workstation, a process of its own, holds the coupon and
// changes it); a process killed at any write leaves the old state or the
// new one.
#include "lib/officina/tagliando.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../ripristini/uccisioni.h"
#include "../tabelle_prova.h"

#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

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

// The lock window of the waits: it counts its waits and gives up at once
// when asked to.
// The lock window; segnale (>= 0) is told at its first wait.
class Finestra_prova : public Finestra_blocco
{
public:
    Finestra_prova(int &attese, bool rinuncia, int segnale) : m_attese(attese), m_rinuncia(rinuncia), m_segnale(segnale)
    {
    }
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int millisecondi) override
    {
        const char c = 'w';
        if (++m_attese == 1 && m_segnale >= 0 && ::write(m_segnale, &c, 1) != 1)
            ADD_FAILURE() << "the other workstation was not told";
        QThread::msleep(unsigned(std::max(millisecondi, 1)));
        return m_rinuncia;
    }

private:
    int &m_attese;
    bool m_rinuncia;
    int m_segnale;
};

// A second workstation in a child process: it locks the coupon as its form
// does, says so through pronto and holds it until told through fine; then
// (dopo given) it writes that state, and lets go.
pid_t altra_stazione(uint32_t record, const char *dopo, int pronto[2], int fine[2])
{
    const pid_t figlio = ::fork();
    if (figlio != 0)
        return figlio;
    int esito = 1;
    {
        Tabella t;
        Tabella catalogo(QStringLiteral("TABM2"));
        t.Imposta_nome(QStringLiteral("TAGLIAND"));
        char c = 'x';
        if (Apri_archivi(false, {&t}, {}, catalogo, false) && t.Rlock(record) && ::write(pronto[1], &c, 1) == 1) {
            if (::read(fine[0], &c, 1) != 1)
                ::_exit(2);
            if (dopo) {
                t.Go(record);
                t.ReplaceString("STATO", QString::fromLatin1(dopo));
                t.Commit();
            }
            t.Unlock(record);
            esito = 0;
        }
    }
    ::_exit(esito);
}

} // namespace

// The coupon held by another workstation: the list waits for it and then,
// the state found changed to "P" meanwhile, writes nothing; a wait given up
// writes nothing either; the coupon let go, the change goes through.
TEST(StatoTagliando, TwoWorkstationsOverOneCoupon)
{
    Tagliando_prova p;
    int attese = 0;
    bool rinuncia = false;
    int pronto[2], fine[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(fine), 0);
    // First the other workstation lets go once the list waits for it.
    int segnale = fine[1];
    Ganci_lib().finestra_blocco = [&attese, &rinuncia, &segnale] {
        return std::unique_ptr<Finestra_blocco>(std::make_unique<Finestra_prova>(attese, rinuncia, segnale));
    };
    char c = 0;

    pid_t figlio = altra_stazione(p.record, "P", pronto, fine);
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    QString errore;
    EXPECT_FALSE(Cambia_stato_tagliando(p.tagliand, p.record, QStringLiteral("I"), QStringLiteral("L"), errore));
    EXPECT_GT(attese, 0);
    EXPECT_TRUE(errore.contains(QStringLiteral("ora P"))) << errore.toStdString();
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(p.stato(), QStringLiteral("P"));

    // Held and not let go: the user gives up the wait.
    rinuncia = true;
    segnale = -1;
    figlio = altra_stazione(p.record, nullptr, pronto, fine);
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    EXPECT_FALSE(Cambia_stato_tagliando(p.tagliand, p.record, QStringLiteral("P"), QStringLiteral("L"), errore));
    EXPECT_EQ(errore, QStringLiteral("tagliando non disponibile"));
    EXPECT_EQ(::write(fine[1], &c, 1), 1);
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(p.stato(), QStringLiteral("P"));

    // Let go: the state shown is the state found.
    EXPECT_TRUE(Cambia_stato_tagliando(p.tagliand, p.record, QStringLiteral("P"), QStringLiteral("L"), errore))
        << errore.toStdString();
    EXPECT_EQ(p.stato(), QStringLiteral("L"));
    for (int f : {pronto[0], pronto[1], fine[0], fine[1]})
        ::close(f);
}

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
