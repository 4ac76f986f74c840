// The arrival mark of a customer order line from two workstations: the
// mark goes in and out under the line's lock, a line another workstation
// delivered or marked since the list was read is left as it is, and a line
// held elsewhere is not written.

#include "lib/ordini/residui_righe.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kData(2025, 5, 6);

// The user gives up at once in the lock window.
class Rinuncia_subito : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

struct Linea
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella ordmovc{QStringLiteral("ORDMOVC")};
    uint32_t record = 0;

    Linea()
    {
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        aggiungi(ordmovc, {{"NUMERO", 3}, {"DATA", kData}, {"DETTAGLIO", 1}, {"TIPO", "A"}, {"QTAORD", 2}});
        record = aggiungi(ordmovc, {{"NUMERO", 3},
                                    {"DATA", kData},
                                    {"DETTAGLIO", 2},
                                    {"TIPO", "A"},
                                    {"ARTICOLO", "VITE"},
                                    {"QTAORD", 5},
                                    {"QTACONS", 1}});
    }
    Richiesta_arrivato richiesta(const char *mostrato) const
    {
        return {.record = record, .numero = 3, .dettaglio = 2, .data = kData, .mostrato = QLatin1String(mostrato)};
    }
    QString arrivato()
    {
        ordmovc.Go(record);
        ordmovc.Refresh();
        return ordmovc.GetTrimString("ARRIVATO");
    }
    // Another workstation's change of the line, in a process of its own.
    template <class F> void altra_stazione(F &&f)
    {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella t(QStringLiteral("ORDMOVC"));
            apriTabella(t, QStringLiteral("ORDMOVC"));
            ::_exit(f(t) ? 0 : 1);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
};

TEST(Arrivato, MarkedAndClearedUnderTheLock)
{
    Linea l;
    EXPECT_EQ(Arrivato_nuovo(QString()), QStringLiteral("S"));
    EXPECT_EQ(Arrivato_nuovo(QStringLiteral("s ")), QString());
    EXPECT_EQ(Segna_arrivato(l.ordmovc, l.richiesta("")).esito, Esito_segno::Scritto);
    EXPECT_EQ(l.arrivato(), QStringLiteral("S"));
    EXPECT_FALSE(l.ordmovc.Locked(l.record));
    EXPECT_EQ(Segna_arrivato(l.ordmovc, l.richiesta("S")).esito, Esito_segno::Scritto);
    EXPECT_EQ(l.arrivato(), QString());
    // Nothing else of the line moves.
    l.ordmovc.Go(l.record);
    EXPECT_DOUBLE_EQ(l.ordmovc.GetDouble("QTACONS"), 1);
    EXPECT_EQ(l.ordmovc.GetTrimString("ARTICOLO"), QStringLiteral("VITE"));
}

TEST(Arrivato, TwoWorkstationsMarkingOneLineMarkItOnce)
{
    Linea l;
    // Both lists show the line unmarked; the other workstation marks it first.
    const Richiesta_arrivato r = l.richiesta("");
    l.altra_stazione([&](Tabella &t) { return Segna_arrivato(t, r).esito == Esito_segno::Scritto; });
    EXPECT_EQ(l.arrivato(), QStringLiteral("S"));
    // Ours, read before, would clear it by switching: it is left marked.
    const Risultato_segno esito = Segna_arrivato(l.ordmovc, r);
    EXPECT_EQ(esito.esito, Esito_segno::Cambiato);
    // The row is given the mark the line holds.
    EXPECT_EQ(esito.valore, QStringLiteral("S"));
    EXPECT_EQ(l.arrivato(), QStringLiteral("S"));
}

TEST(Arrivato, LineDeliveredMeanwhileStaysUnmarked)
{
    Linea l;
    const uint32_t record = l.record;
    l.altra_stazione([record](Tabella &t) {
        if (!t.Rlock(record))
            return false;
        t.Go(record);
        t.ReplaceDouble("QTACONS", 5);
        t.Commit();
        t.Unlock(0);
        return true;
    });
    EXPECT_EQ(Segna_arrivato(l.ordmovc, l.richiesta("")).esito, Esito_segno::Cambiato);
    EXPECT_EQ(l.arrivato(), QString());
}

TEST(Arrivato, ARecordReplacedOrHeldElsewhereIsNotWritten)
{
    Linea l;
    // The row pointed at a record that now holds another line.
    Richiesta_arrivato r = l.richiesta("");
    r.dettaglio = 1;
    EXPECT_EQ(Segna_arrivato(l.ordmovc, r).esito, Esito_segno::Cambiato);
    EXPECT_EQ(l.arrivato(), QString());
    EXPECT_EQ(Segna_arrivato(l.ordmovc, {.record = 0}).esito, Esito_segno::Errore);

    // Another workstation holds the line: given up in the lock window, nothing written.
    int pronto[2], fine[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(fine), 0);
    const uint32_t record = l.record;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tabella t(QStringLiteral("ORDMOVC"));
        apriTabella(t, QStringLiteral("ORDMOVC"));
        char c = 'x';
        if (!t.Rlock(record) || ::write(pronto[1], &c, 1) != 1 || ::read(fine[0], &c, 1) != 1)
            ::_exit(1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    EXPECT_EQ(Segna_arrivato(l.ordmovc, l.richiesta("")).esito, Esito_segno::Abbandonato);
    Ganci_lib().finestra_blocco = nullptr;
    EXPECT_EQ(::write(fine[1], &c, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(l.arrivato(), QString());
    for (int f : {pronto[0], pronto[1], fine[0], fine[1]})
        ::close(f);
}

// A workstation killed at any write of the mark: after the recovery the
// line holds the old mark or the new one, the rest of it untouched, no
// journal left and no lock held; the run that is not killed marks it.
TEST(Arrivato, KilledAtEveryWriteLeavesTheOldMarkOrTheNew)
{
    Linea l;
    int uccisioni = 0;
    bool completa = false;
    for (long k = 1; k <= 60 && !completa; ++k) {
        const Richiesta_arrivato r = l.richiesta("");
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella t(QStringLiteral("ORDMOVC"));
            apriTabella(t, QStringLiteral("ORDMOVC"));
            crashsim::killAtWrite(k);
            const bool ok = Segna_arrivato(t, r, false).esito == Esito_segno::Scritto;
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            EXPECT_EQ(l.arrivato(), QStringLiteral("S"));
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty()) << k;
        const QString segno = l.arrivato();
        EXPECT_TRUE(segno.isEmpty() || segno == u"S") << k << " " << segno.toStdString();
        l.ordmovc.Go(l.record);
        EXPECT_EQ(l.ordmovc.GetInteger("NUMERO"), 3) << k;
        EXPECT_EQ(l.ordmovc.GetInteger("DETTAGLIO"), 2) << k;
        EXPECT_DOUBLE_EQ(l.ordmovc.GetDouble("QTAORD"), 5) << k;
        EXPECT_DOUBLE_EQ(l.ordmovc.GetDouble("QTACONS"), 1) << k;
        EXPECT_EQ(l.ordmovc.GetTrimString("ARTICOLO"), QStringLiteral("VITE")) << k;
        // No lock outlives the workstation: the line is switched back from here.
        if (!segno.isEmpty()) {
            ASSERT_EQ(Segna_arrivato(l.ordmovc, l.richiesta("S"), false).esito, Esito_segno::Scritto) << k;
        }
        EXPECT_EQ(l.arrivato(), QString()) << k;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 0);
}

} // namespace
