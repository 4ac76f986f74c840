// EAN codes given to articles without one: the automatic codes from the
// counter with their EAN-13 check digits worked by hand, a code another
// article carries skipped, the numbers running out, the typed codes, an
// article coded meanwhile left alone, the change log, and Esc or a killed
// process leaving codes, log and counter all old or all new.

#include "lib/ripristini/assegnazione_ean.h"

#include "lib/anagrafiche/codici_barre.h"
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

std::string testo(const QStringList &l)
{
    return l.join(QLatin1Char('|')).toStdString();
}

struct Ean_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabella> articoli, tab_mag, log;
    std::vector<uint32_t> rec;

    void apri()
    {
        articoli = std::make_unique<Tabella>(QStringLiteral("ARTICOLI"));
        tab_mag = std::make_unique<Tabella>(QStringLiteral("TAB_MAG"));
        log = std::make_unique<Tabella>(QStringLiteral("_EANMOD"));
        apriTabella(*articoli, QStringLiteral("ARTICOLI"));
        apriTabella(*tab_mag, QStringLiteral("TAB_MAG"));
        log->Apri_in(Sessione_corrente().Area_2, QStringLiteral("_EANMOD.DBF"), {}, false, false);
    }
    void chiudi()
    {
        articoli.reset();
        tab_mag.reset();
        log.reset();
    }

    Ean_prova(const char *prefisso, int lunghezza, double contatore)
    {
        Prepara_log_ean();
        apri();
        const Valori mag{{"BARRE_PRE", QString::fromLatin1(prefisso)},
                         {"BARRE_LUN", lunghezza},
                         {"BARRE_AUT", QStringLiteral("s")},
                         {"BARRE_CON", contatore}};
        if (tab_mag->RecCount() == 0)
            aggiungi(*tab_mag, mag);
        else
            modifica(*tab_mag, 1, mag);
        for (const char *c : {"A1", "A2", "A3", "A4"})
            rec.push_back(aggiungi(*articoli, {{"CODICE", QString::fromLatin1(c)},
                                               {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(c)}}));
        aggiungi(*articoli, {{"CODICE", QStringLiteral("X")}, {"CODICEBAR", QStringLiteral("8001234500092")}});
    }
    Riga_ean riga(int i, bool automatico, const QString &codice = {})
    {
        const QString c = QStringLiteral("A") + QString::number(i + 1);
        return {c, QStringLiteral("ARTICOLO ") + c, codice, rec[size_t(i)], automatico};
    }
    Esito_ean assegna(std::vector<Riga_ean> righe, bool con_log = true, Avanzamento *a = nullptr)
    {
        return Assegna_codici_ean({.articoli = articoli.get(),
                                   .tab_mag = tab_mag.get(),
                                   .log = con_log ? log.get() : nullptr,
                                   .righe = std::move(righe),
                                   .titolo = QStringLiteral(" Articoli "),
                                   .stato = QStringLiteral(" Assegnazione Codici Ean in corso. Attendere ..."),
                                   .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                  a);
    }
    // The four codes, the counter and the live log rows.
    QString stato()
    {
        QStringList s;
        articoli->Refresh();
        for (uint32_t r : rec) {
            articoli->Go(r);
            s << articoli->GetTrimString("CODICEBAR");
        }
        tab_mag->Refresh();
        tab_mag->Go(1);
        s << QString::number(int64_t(tab_mag->GetDouble("BARRE_CON")));
        log->Refresh();
        for (uint32_t r = 1; r <= log->RecCount(); ++r) {
            log->Go(r);
            if (log->IsDeleted()) // an undone append
                continue;
            s << log->GetTrimString("CODICE") + QLatin1Char(' ') + log->GetTrimString("EANOLD") + QLatin1Char('>') +
                     log->GetTrimString("EANNEW") + QLatin1Char(' ') + log->GetTrimString("DESC");
        }
        return s.join(QLatin1Char('|'));
    }
};

// Prefix 80012345, 13 characters: 4 counter digits and the check digit.
// 800123450008: 8+0+0+3+2+9+4+15 = 41, +8x3 = 65, check 5; 9 gives
// 8001234500092, X's code; 10: 41+1 = 42, check 8; 11: 41+1+3 = 45, check 5.
const QString kDopo = QStringLiteral("8001234500085|4006381333931|8001234500108|8001234500115|11|"
                                     "A1 >8001234500085 ARTICOLO A1|A2 >4006381333931 ARTICOLO A2|"
                                     "A3 >8001234500108 ARTICOLO A3|A4 >8001234500115 ARTICOLO A4");

} // namespace

TEST(AssegnazioneEan, AutomaticAndTypedCodesWithTheLog)
{
    Ean_prova p("80012345", 13, 7);
    const Numerazione_ean n = Leggi_numerazione_ean(*p.tab_mag);
    EXPECT_TRUE(n.automatica);
    EXPECT_EQ(n.Cifre(), 5);
    const Esito_ean e = p.assegna(
        {p.riga(0, true), p.riga(1, false, QStringLiteral("4006381333931")), p.riga(2, true), p.riga(3, true)});
    EXPECT_FALSE(e.errore || e.abbandonato || e.esaurita);
    EXPECT_EQ(e.scritti, 4);
    EXPECT_EQ(p.stato().toStdString(), kDopo.toStdString());
    p.log->Go(1);
    EXPECT_EQ(p.log->GetDate("DATA"), QDate::currentDate());
}

TEST(AssegnazioneEan, NumbersRunOutAndOtherLengths)
{
    {
        // 8001234599: 2 counter digits, 99 the last. 800123459999: 41 + 9 +
        // 27 + 9 + 27 = 113, check 7. Then no number is left; the typed code
        // still goes, the counter stays on 99.
        Ean_prova p("8001234599", 13, 98);
        const Esito_ean e = p.assegna(
            {p.riga(0, true), p.riga(1, true), p.riga(2, false, QStringLiteral("123")), p.riga(3, true)}, false);
        EXPECT_TRUE(e.esaurita);
        EXPECT_EQ(e.scritti, 2);
        EXPECT_EQ(p.stato(), QStringLiteral("8001234599997||123||99"));
    }
    {
        // Eight characters: six counter digits, no check digit.
        Ean_prova p("20", 8, 41);
        const Esito_ean e = p.assegna({p.riga(0, true), p.riga(1, true)}, false);
        EXPECT_EQ(e.scritti, 2);
        EXPECT_EQ(p.stato(), QStringLiteral("20000042|20000043|||43"));
    }
    {
        // Automatic numbering not offered: BARRE_AUT is not "S".
        Ean_prova p("20", 8, 41);
        modifica(*p.tab_mag, 1, {{"BARRE_AUT", QStringLiteral("N")}});
        EXPECT_FALSE(Leggi_numerazione_ean(*p.tab_mag).automatica);
        const Esito_ean e = p.assegna({p.riga(0, true), p.riga(1, false, QStringLiteral("77"))}, false);
        EXPECT_EQ(e.scritti, 1);
        EXPECT_EQ(p.stato(), QStringLiteral("|77|||41"));
    }
}

// Another workstation gave A2 a code after the list was made: it keeps it.
TEST(AssegnazioneEan, ArticleCodedMeanwhileIsLeftAlone)
{
    Ean_prova p("80012345", 13, 7);
    modifica(*p.articoli, p.rec[1], {{"CODICEBAR", QStringLiteral("999")}});
    const Esito_ean e = p.assegna({p.riga(0, true), p.riga(1, false, QStringLiteral("4006381333931"))});
    EXPECT_EQ(e.gia_codificati, QStringList{QStringLiteral("A2")});
    EXPECT_EQ(e.scritti, 1);
    EXPECT_EQ(p.stato(), QStringLiteral("8001234500085|999|||8|A1 >8001234500085 ARTICOLO A1"));
}

// Once confirmed the assignment has no abandon: an Esc while working out
// or while writing asks nothing and every row is assigned.
TEST(AssegnazioneEan, EscDoesNotStopIt)
{
    for (int passo : {2, 6}) { // while working out, while writing
        Ean_prova p("80012345", 13, 7);
        Avanzamento_prova a;
        a.abbandona_al_passo = passo;
        const Esito_ean e = p.assegna(
            {p.riga(0, true), p.riga(1, false, QStringLiteral("4006381333931")), p.riga(2, true), p.riga(3, true)},
            true, &a);
        EXPECT_FALSE(e.abbandonato) << passo;
        Ean_prova q("80012345", 13, 7);
        q.assegna(
            {q.riga(0, true), q.riga(1, false, QStringLiteral("4006381333931")), q.riga(2, true), q.riga(3, true)},
            true);
        EXPECT_EQ(p.stato(), q.stato()) << passo;
    }
}

TEST(AssegnazioneEan, KilledAtEveryWriteLeavesAllOldOrAllNew)
{
    Ean_prova p("80012345", 13, 7);
    const QString prima = p.stato();
    p.chiudi();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&p] {
            p.apri();
            if (p.stato() == kDopo)
                return true;
            const Esito_ean e = p.assegna(
                {p.riga(0, true), p.riga(1, false, QStringLiteral("4006381333931")), p.riga(2, true), p.riga(3, true)});
            return !e.errore && e.scritti == 4;
        },
        [&](long k) {
            p.apri();
            const QString s = p.stato();
            p.chiudi();
            ASSERT_TRUE(s == prima || s == kDopo) << "after a kill at write " << k << ": " << s.toStdString();
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty())
                << testo(p.servizi.prompts.texts());
        });
    EXPECT_GT(uccisioni, 8);
    p.apri();
    EXPECT_EQ(p.stato(), kDopo);
}

// Two workstations with lists made at the same time: B assigns first (A3,
// A4 automatic, A2 typed); A's list still shows A2 without a code. A takes
// the numbers after B's under the lock and leaves A2 as B coded it.
TEST(AssegnazioneEan, SecondWorkstationGoesOnFromTheCounterUnderTheLock)
{
    Ean_prova p("80012345", 13, 7);
    const std::vector<Riga_ean> lista_a{p.riga(0, true), p.riga(1, true)};
    const std::vector<Riga_ean> lista_b{p.riga(2, true), p.riga(3, true),
                                        p.riga(1, false, QStringLiteral("4006381333931"))};
    p.chiudi();
    const pid_t b = ::fork();
    if (b == 0) {
        p.area.Postazione(2);
        ui::ScriptedServices servizi;
        p.apri();
        const Esito_ean e = p.assegna(lista_b, false);
        ::_exit(e.scritti == 3 && !e.errore ? 0 : 9);
    }
    int st = 0;
    ::waitpid(b, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    p.apri();
    const Esito_ean e = p.assegna(lista_a, false);
    EXPECT_EQ(e.scritti, 1);
    EXPECT_EQ(e.gia_codificati, QStringList{QStringLiteral("A2")});
    // B: 8 -> ...085, 9 is X's, 10 -> ...108; A: 11 -> ...115.
    EXPECT_EQ(p.stato(), QStringLiteral("8001234500115|4006381333931|8001234500085|8001234500108|11"));
}
