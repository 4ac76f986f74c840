// The VAT-code replacement on chosen records: only records still carrying
// the old code change, prices recomputed at the new rate by hand-worked
// figures; Esc keeps the records written before it, a killed process
// leaves every record as it was.

#include "lib/ripristini/sostituzione_iva.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Three records carry code 22 and one, M2, carries 04 and must stay as it is through every test.
struct Iva_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella mezzi, telai;
    uint32_t m1 = 0, m2 = 0, t1 = 0, t2 = 0;

    Iva_prova()
    {
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(telai, QStringLiteral("MEZZITEL"));
        m1 = aggiungi(
            mezzi,
            {{"CODICE", QStringLiteral("M1")}, {"ALIQUOTA", QStringLiteral("22")}, {"PREZZO", -100}, {"PREZZOLOR", 0}});
        // A recomputation would turn the gross 2 into 1.10, so a wrongly touched M2 shows in its
        // price as well as in its code.
        m2 = aggiungi(
            mezzi,
            {{"CODICE", QStringLiteral("M2")}, {"ALIQUOTA", QStringLiteral("04")}, {"PREZZO", 1}, {"PREZZOLOR", 2}});
        // The net is 0, so a gross computed from it replaces 244 with 0.
        t1 = aggiungi(telai, {{"CODICE", QStringLiteral("M1")},
                              {"TELAIO", QStringLiteral("T1")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PREZZO", 0},
                              {"PREZZOLOR", 244}});
        // 10 % of 33.33 is 3.333, rounded to 3.33, so the gross becomes 36.66.
        t2 = aggiungi(telai, {{"CODICE", QStringLiteral("M1")},
                              {"TELAIO", QStringLiteral("T2")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PREZZO", 33.33},
                              {"PREZZOLOR", 0}});
    }
    // The last value of each entry is the index in modificati where the record is counted: 0 for
    // mezzi, 1 for telai. M2 is passed on purpose, to prove that its code is checked.
    std::vector<Record_iva> tutti() { return {{&mezzi, m1, 0}, {&mezzi, m2, 0}, {&telai, t1, 1}, {&telai, t2, 1}}; }
    // Code and prices of every record, in record order.
    QStringList stato()
    {
        QStringList s;
        // The entries come out as M1, M2, T1, T2. Three decimals make a missing rounding visible:
        // 36.663 instead of 36.660.
        for (Tabella *t : {&mezzi, &telai}) {
            t->Refresh();
            for (t->GoTop(); !t->Eof(); t->Skip(1))
                s << t->GetTrimString("ALIQUOTA") + QLatin1Char(' ') + QString::number(t->GetDouble("PREZZO"), 'f', 3) +
                         QLatin1Char(' ') + QString::number(t->GetDouble("PREZZOLOR"), 'f', 3);
        }
        return s;
    }
};

} // namespace

TEST(SostituzioneIva, PricesAtTheNewRateRoundHalfUpWithTheSign)
{
    // The VAT part is |price| x rate / 100 rounded half-up, with the sign.
    const struct
    {
        // modo says which price is computed from the other. At rate 0 the gross from a net of
        // 12.345 is still rounded to 12.35 while the net keeps its three decimals, and a gross of
        // 7.5 overwrites a net of 1.
        Prezzi_iva modo;
        double aliquota, netto, lordo, netto_atteso, lordo_atteso;
    } casi[] = {
        {Prezzi_iva::Lordo_da_netto, 22, 100, 0, 100, 122},          {Prezzi_iva::Netto_da_lordo, 22, 0, 122, 100, 122},
        {Prezzi_iva::Lordo_da_netto, 10, -50.05, 0, -50.05, -55.06}, // 5.005 -> 5.01
        {Prezzi_iva::Netto_da_lordo, 10, 0, 11.11, 10.1, 11.11},     // 10.1000
        {Prezzi_iva::Lordo_da_netto, 0, 12.345, 0, 12.345, 12.35},   {Prezzi_iva::Netto_da_lordo, 0, 1, 7.5, 7.5, 7.5},
    };
    for (const auto &c : casi) {
        double netto = c.netto, lordo = c.lordo;
        Prezzi_con_aliquota(c.modo, c.aliquota, netto, lordo);
        EXPECT_NEAR(netto, c.netto_atteso, 1e-9) << c.aliquota << " " << c.netto << " " << c.lordo;
        EXPECT_NEAR(lordo, c.lordo_atteso, 1e-9) << c.aliquota << " " << c.netto << " " << c.lordo;
    }
}

TEST(SostituzioneIva, OnlyRecordsWithTheOldCodeChangeAndEscKeepsWhatWasDone)
{
    Iva_prova p;
    Avanzamento_prova a;
    // Records to change: M1, T1, T2; Esc before the third.
    a.abbandona_al_passo = 3;
    Esito_sostituzione_iva e =
        Sostituisci_codice_iva(p.tutti(), QStringLiteral("22"), QStringLiteral("10"), Prezzi_iva::Lordo_da_netto, 10,
                               &a, QStringLiteral(" Prova "), QStringLiteral(" Stato"), QStringLiteral("Abbandona ?"));
    EXPECT_TRUE(e.abbandonato);
    EXPECT_FALSE(e.errore);
    EXPECT_EQ(e.modificati[0], 1);
    EXPECT_EQ(e.modificati[1], 1);
    // T2 was third in line and keeps 22. The extra parentheses keep the commas of the list from
    // splitting the macro's arguments.
    EXPECT_EQ(p.stato(), (QStringList{"10 -100.000 -110.000", "04 1.000 2.000", "10 0.000 0.000", "22 33.330 0.000"}));
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());

    // The same list again: M1 and T1 now carry 10 and are passed over, so only T2 is counted. The
    // blanks around 22 must not prevent the match.
    e = Sostituisci_codice_iva(p.tutti(), QStringLiteral(" 22 "), QStringLiteral("10"), Prezzi_iva::Lordo_da_netto, 10,
                               nullptr, QStringLiteral(" Prova "), QStringLiteral(" Stato"), QString());
    EXPECT_FALSE(e.abbandonato || e.errore);
    EXPECT_EQ(e.modificati[0], 0);
    EXPECT_EQ(e.modificati[1], 1);
    // A negative net keeps its sign; a frame without a net price gets 0.
    EXPECT_EQ(p.stato(), (QStringList{"10 -100.000 -110.000", "04 1.000 2.000", "10 0.000 0.000", "10 33.330 36.660"}));
}

// A workstation killed at any write of the job: after the recovery of the
// next start the records are all old or all new, never a mix.
TEST(SostituzioneIva, KilledAtEveryWriteLeavesOldOrNewCodes)
{
    Iva_prova p;
    const QStringList prima = p.stato();
    const QStringList dopo{"10 -100.000 -110.000", "04 1.000 2.000", "10 0.000 0.000", "10 33.330 36.660"};
    bool completa = false;
    int uccisioni = 0;
    // Each turn kills the job one write later, until k exceeds its number of writes and a child
    // ends by itself. The bound only stops a loop that never gets there, and completa then fails
    // the test.
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            // Armed in the child only, just around the job. The child leaves through _exit, which
            // runs no destructors, so the fixture stays with the parent.
            crashsim::killAtWrite(k);
            const Esito_sostituzione_iva e = Sostituisci_codice_iva(
                p.tutti(), QStringLiteral("22"), QStringLiteral("10"), Prezzi_iva::Lordo_da_netto, 10, nullptr,
                QStringLiteral(" Prova "), QStringLiteral(" Stato"), QString());
            crashsim::killAtWrite(-1);
            ::_exit(e.errore ? 3 : 0);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // Must run before the state is read, since a killed job may leave its records half
        // changed.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        const QStringList v = p.stato();
        ASSERT_TRUE(v == prima || v == dopo)
            << "after a kill at write " << k << ": " << v.join(QLatin1Char('|')).toStdString();
        // The kill came after the change was complete. The codes go back to 22, otherwise the next
        // child would find nothing to replace and end normally without testing its write.
        if (v == dopo) {
            modifica(p.mezzi, p.m1, {{"ALIQUOTA", QStringLiteral("22")}, {"PREZZO", -100}, {"PREZZOLOR", 0}});
            modifica(p.telai, p.t1, {{"ALIQUOTA", QStringLiteral("22")}});
            modifica(p.telai, p.t2, {{"ALIQUOTA", QStringLiteral("22")}, {"PREZZOLOR", 0}});
        }
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(p.stato(), dopo);
}
