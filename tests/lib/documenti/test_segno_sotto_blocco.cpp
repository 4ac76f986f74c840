#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/ganci.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kData(2025, 4, 7);
const QString kTesto = QStringLiteral("Il record è stato modificato da un altro utente: la voce non è stata cambiata.");

// The lock window: waits a little; gives up after giri rounds (-1 never).
class Attesa : public Finestra_blocco
{
public:
    explicit Attesa(int giri = -1) : m_giri(giri) {}
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_giri >= 0 && --m_giri < 0;
    }

private:
    int m_giri;
};

struct Fatture
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella fatture{QStringLiteral("FATTURE")};

    Fatture() { apriTabella(fatture, QStringLiteral("FATTURE")); }

    uint32_t fattura(int numero, const QString &segno)
    {
        return aggiungi(fatture, {{"NUMERO", numero}, {"DATA", kData}, {"CODCAUSA", 3}, {"MERCESPEDI", segno}});
    }

    Richiesta_segno richiesta(uint32_t record, const QString &mostrato, int numero = 12) const
    {
        return {.tabella = const_cast<Tabella *>(&fatture),
                .record = record,
                .campo = "MERCESPEDI",
                .mostrato = mostrato,
                .nuovo = mostrato.trimmed() == u"S" ? QString() : QStringLiteral("S"),
                .identita = {{"NUMERO", QString::number(numero)}, {"DATA", "20250407"}, {"CODCAUSA", "3"}},
                .documento = QStringLiteral("Fattura n° 12"),
                .cartella = Sessione_corrente().Area_1};
    }

    QString segno(uint32_t record)
    {
        fatture.Go(record);
        return fatture.GetTrimString("MERCESPEDI");
    }
};

struct Caso
{
    const char *nome;
    const char *su_disco; // the mark stored
    const char *mostrato; // the mark the row shows
    int numero;           // the number the row shows (the record holds 12)
    bool cancellato;
    Esito_segno esito;
    const char *dopo; // the mark stored afterwards
};

// The mark is switched only while the record is as the row showed it; the
// row gets back what the record holds.
TEST(Cambia_segno_sotto_blocco, ScriveSoloSulRecordComeMostrato)
{
    const Caso casi[] = {
        {"attiva", "", "", 12, false, Esito_segno::Scritto, "S"},
        {"disattiva", "S", "S", 12, false, Esito_segno::Scritto, ""},
        {"minuscola come S", "s", "S", 12, false, Esito_segno::Scritto, ""},
        {"segnata da un altro", "S", "", 12, false, Esito_segno::Cambiato, "S"},
        {"tolta da un altro", "", "S", 12, false, Esito_segno::Cambiato, ""},
        {"altro documento", "", "", 13, false, Esito_segno::Cambiato, ""},
        {"cancellato", "", "", 12, true, Esito_segno::Cambiato, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Fatture f;
        f.fattura(11, QString());
        const uint32_t r = f.fattura(12, QString::fromUtf8(c.su_disco));
        if (c.cancellato) {
            f.fatture.Go(r);
            f.fatture.Delete();
        }
        const Risultato_segno esito =
            Cambia_segno_sotto_blocco(f.richiesta(r, QString::fromUtf8(c.mostrato), c.numero));
        EXPECT_EQ(esito.esito, c.esito);
        f.fatture.SetDeleted(false);
        EXPECT_EQ(f.segno(r), QString::fromUtf8(c.dopo));
        EXPECT_EQ(f.segno(r - 1), QString());
        if (c.esito == Esito_segno::Scritto) {
            EXPECT_EQ(esito.valore, QString::fromUtf8(c.dopo));
            EXPECT_TRUE(f.servizi.prompts.calls.empty());
        } else {
            EXPECT_EQ(f.servizi.prompts.texts(), QStringList{kTesto});
        }
        EXPECT_FALSE(f.fatture.Locked(r));
        EXPECT_FALSE(f.fatture.LockedByAnyone(r));
    }
}

// A line delivered meanwhile (ordered 5, delivered 5) is not marked arrived.
TEST(Cambia_segno_sotto_blocco, RegolaSulRecordRiletto)
{
    for (const double consegnata : {2.0, 5.0}) {
        SCOPED_TRACE(consegnata);
        AreaDiLavoro area;
        ui::ScriptedServices servizi;
        Tabella righe;
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        const uint32_t r = aggiungi(
            righe, {{"NUMERO", 4}, {"DATA", kData}, {"DETTAGLIO", 2}, {"TIPO", "A"}, {"QTAORD", 5}, {"QTACONS", 2}});
        // Another workstation delivers the rest after the row was shown.
        righe.Go(r);
        righe.ReplaceDouble("QTACONS", consegnata);
        righe.Commit();
        const Risultato_segno esito = Cambia_segno_sotto_blocco(
            {.tabella = &righe,
             .record = r,
             .campo = "ARRIVATO",
             .nuovo = QStringLiteral("S"),
             .identita = {{"NUMERO", "4"}, {"DATA", "20250407"}, {"DETTAGLIO", "2"}},
             .ammesso = [](const Tabella &t) { return t.GetDouble("QTAORD") > t.GetDouble("QTACONS"); },
             .documento = QStringLiteral("Ordine n° 4"),
             .cartella = Sessione_corrente().Area_1});
        const bool consegnabile = consegnata < 5;
        EXPECT_EQ(esito.esito, consegnabile ? Esito_segno::Scritto : Esito_segno::Cambiato);
        righe.Go(r);
        EXPECT_EQ(righe.GetTrimString("ARRIVATO"), consegnabile ? QStringLiteral("S") : QString());
    }
}

// Another workstation holds the record and the user gives up waiting:
// nothing written, no message beyond the lock window, no lock left.
TEST(Cambia_segno_sotto_blocco, AttesaAbbandonata)
{
    Fatture f;
    const uint32_t r = f.fattura(12, QString());
    Tabella altra;
    apriTabella(altra, QStringLiteral("FATTURE"));
    ASSERT_TRUE(altra.Rlock(r));
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(2); };
    const Risultato_segno esito = Cambia_segno_sotto_blocco(f.richiesta(r, QString()));
    Ganci_lib().finestra_blocco = nullptr;
    EXPECT_EQ(esito.esito, Esito_segno::Abbandonato);
    altra.Unlock(0);
    EXPECT_EQ(f.segno(r), QString());
    EXPECT_FALSE(f.fatture.Locked(r));
    EXPECT_TRUE(f.servizi.prompts.calls.empty());
}

// Two workstations switch the same unmarked invoice at once: the first
// marks it; the second, waiting for the lock, finds it marked and leaves
// it marked (it does not switch the mark back off).
TEST(Cambia_segno_sotto_blocco, DueStazioniInsieme)
{
    Fatture f;
    const uint32_t r = f.fattura(12, QString());
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const auto stazione = [&](bool prima) {
        Tabella fatture(QStringLiteral("FATTURE"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
        Richiesta_segno q = f.richiesta(r, QString());
        q.tabella = &fatture;
        if (prima)
            q.ammesso = [&](const Tabella &) {
                // Under the lock: the other one starts now and must wait.
                const char c = 'x';
                if (::write(tubo[1], &c, 1) != 1)
                    ::_exit(9);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                return true;
            };
        const Risultato_segno e = Cambia_segno_sotto_blocco(q, false);
        ::_exit(e.esito == Esito_segno::Scritto ? 10 : e.esito == Esito_segno::Cambiato ? 11 : 12);
    };
    const pid_t a = ::fork();
    if (a == 0)
        stazione(true);
    char c = 0;
    ASSERT_EQ(::read(tubo[0], &c, 1), 1);
    const pid_t b = ::fork();
    if (b == 0)
        stazione(false);
    int sa = 0, sb = 0;
    ::waitpid(a, &sa, 0);
    ::waitpid(b, &sb, 0);
    ::close(tubo[0]);
    ::close(tubo[1]);
    ASSERT_TRUE(WIFEXITED(sa) && WIFEXITED(sb));
    EXPECT_EQ(WEXITSTATUS(sa), 10);
    EXPECT_EQ(WEXITSTATUS(sb), 11);
    EXPECT_EQ(f.segno(r), QStringLiteral("S"));
}

// Inside a bracket of its caller the mark is journalled with it: the
// workstation killed before its bracket ends, the recovery takes it back.
TEST(Cambia_segno_sotto_blocco, NellaRegistrazioneDelChiamante)
{
    Fatture f;
    const uint32_t r = f.fattura(12, QString());
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tabella fatture(QStringLiteral("FATTURE"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Fattura n° 12"), Sessione_corrente().Area_1))
            ::_exit(3);
        Richiesta_segno q = f.richiesta(r, QString());
        q.tabella = &fatture;
        if (Cambia_segno_sotto_blocco(q, false).esito != Esito_segno::Scritto || !fatture.Locked(r))
            ::_exit(4);
        ::kill(::getpid(), SIGKILL);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    EXPECT_EQ(f.segno(r), QStringLiteral("S"));
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
    EXPECT_EQ(f.segno(r), QString());
}

} // namespace
