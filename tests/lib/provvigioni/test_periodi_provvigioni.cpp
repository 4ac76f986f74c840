// The consolidated periods of the agents: the continuity check before a
// month is paid, the consolidation (overwrite, never a second record, also
// from two workstations at once; killed at any write, old or new figures
// whole) and the deletion of a month with the later ones.

#include "lib/provvigioni/periodi_provvigioni.h"

#include "lib/documenti/registrazione.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the consolidated months in AGETOT through the functions that read, check, write and
// delete them, mostly with a fixed March 2025 for agent 1 whose paid amount varies. Results are
// judged from the table itself: the number of live rows for a month, then the fields of the record
// that Leggi_periodi_agente points to. The concurrency and crash tests fork children that open
// AGETOT on their own. The parent closes its table before forking and reopens it once the children
// have ended.
int righePeriodo(Tabella &agetot, int agente, int anno, int mese)
{
    agetot.Refresh();
    int n = 0;
    // A plain scan is used because Leggi_periodi_agente gives a single record number in scelto and
    // could not reveal a duplicate month. Rows marked deleted are passed over.
    for (agetot.GoTop(); !agetot.Eof(); agetot.Skip(1))
        if (!agetot.IsDeleted() && agetot.GetInteger("AGENTE") == agente && agetot.GetInteger("ANNO") == anno &&
            agetot.GetInteger("MESE") == mese)
            ++n;
    return n;
}

// The figures agree with each other: 40 of commission plus 25 carried in makes 65 due, and the
// residual is what the payment leaves of it. So marzo(40) has a residual of 25 and marzo(65) of 0.
Periodo_provvigioni marzo(double tpag)
{
    Periodo_provvigioni p;
    p.agente = 1;
    p.anno = 2025;
    p.mese = 3;
    p.ndoc = 2;
    p.tdoc = 976;
    p.tnet = 800;
    p.tpro = 40;
    p.tprm = 5;
    p.tg_pro = 40;
    p.tg_pme = 5;
    p.trpr = 25;
    p.tgen = 65;
    p.tg_prn = 65;
    p.tpag = tpag;
    p.tres = 65 - tpag;
    return p;
}

} // namespace

TEST(PeriodiProvvigioni, PaymentCheckAgainstTheConsolidatedMonths)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<int, int>> periodi; // year, month of agent 1
        int mese;
        Verifica_pagamento::Esito esito;
        const char *testo;
    };
    using E = Verifica_pagamento::Esito;
    // A later consolidated month refuses the payment whether or not the month itself is done.
    // Without one, a gap or a month already done only asks, and December 2024 followed by January
    // 2025 is no gap. The refusal names the earlier month too in R2, where March is already done,
    // but not in R3, where February exists and March is missing.
    const Caso casi[] = {
        {"nothing consolidated", {}, 3, E::Seleziona, ""},
        {"the month before", {{2025, 1}, {2025, 2}}, 3, E::Seleziona, ""},
        {"december before january", {{2024, 12}}, 1, E::Seleziona, ""},
        {"Q1 not consecutive",
         {{2025, 1}},
         3,
         E::Domanda,
         "ATTENZIONE !\n\nUltimo periodo elaborato a Gennaio 2025\n\nPERIODO DA ELABORARE : Marzo 2025\n\n"
         "I due periodi non sono consecutivi.\n\nSi è sicuri di proseguire con l'operazione di pagamento ?"},
        {"Q2 already done",
         {{2025, 3}},
         3,
         E::Domanda,
         "ATTENZIONE !\n\nPERIODO DA ELABORARE : Marzo 2025\n\nIl periodo è stato già elaborato.\n\n"
         "Si è sicuri di proseguire con l'operazione di pagamento ?"},
        {"Q3 already done after another",
         {{2025, 2}, {2025, 3}},
         3,
         E::Domanda,
         "ATTENZIONE !\n\nUltimo periodo elaborato a Febbraio 2025\n\nPERIODO DA ELABORARE : Marzo 2025\n\n"
         "Il periodo è stato già elaborato.\n\nSi è sicuri di proseguire con l'operazione di pagamento ?"},
        {"R1 done with a later one",
         {{2025, 3}, {2025, 4}},
         3,
         E::Rifiuto,
         "ATTENZIONE !\n\nPeriodo successivo elaborato a Aprile 2025\n\nPERIODO DA ELABORARE : Marzo 2025\n\n"
         "Il periodo è stato già elaborato.\n\nImpossibile effettuare operazioni di pagamento in presenza\n"
         "di dati consolidati in un periodo successivo."},
        {"R2 between two",
         {{2025, 2}, {2025, 3}, {2026, 1}},
         3,
         E::Rifiuto,
         "ATTENZIONE !\n\nPeriodo precedente elaborato a Febbraio 2025\nPeriodo successivo elaborato a Gennaio "
         "2026\n\nPERIODO DA ELABORARE : Marzo 2025\n\nIl periodo è stato già elaborato.\n\nImpossibile effettuare "
         "operazioni di pagamento in presenza\ndi dati consolidati in un periodo successivo."},
        {"R3 a later one only",
         {{2025, 2}, {2025, 5}},
         3,
         E::Rifiuto,
         "ATTENZIONE !\n\nPeriodo successivo elaborato a Maggio 2025\n\nPERIODO DA ELABORARE : Marzo 2025\n\n"
         "Impossibile effettuare operazioni di pagamento in presenza\ndi dati consolidati in un periodo successivo."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new fixture for each case keeps the months of one case from counting as earlier or
        // later periods in the next.
        Provvigioni_prova p;
        for (const auto &[anno, mese] : c.periodi)
            p.periodo(1, anno, mese, 10);
        p.periodo(2, 2025, 9, 10); // another agent's later month counts for nothing
        const Periodi_agente pa = Leggi_periodi_agente(p.agetot, 1, 2025, c.mese);
        const Verifica_pagamento v = Verifica_periodo_pagamento(pa, 2025, c.mese);
        EXPECT_EQ(v.esito, c.esito);
        // toStdString yields UTF-8, so the accented letters match only while the literals in this
        // test are compiled as UTF-8 too.
        EXPECT_EQ(v.testo.toStdString(), std::string(c.testo));
    }
}

// Consolidating March twice (paid 40,00, then in full) leaves one record
// with the second figures; the residual 25,00 of the first one is what the
// next month would carry.
TEST(PeriodiProvvigioni, ConsolidationOverwritesTheMonth)
{
    Provvigioni_prova p;
    QString errore;
    ASSERT_EQ(Consolida_periodi(p.agetot, {marzo(40)}, errore), 1) << errore.toStdString();
    EXPECT_EQ(righePeriodo(p.agetot, 1, 2025, 3), 1);
    // The record number is kept for the end of the test, where the second figures are read from it
    // without a new lookup: the overwrite has to reuse this record, not delete it and append
    // another.
    const uint32_t rec = Leggi_periodi_agente(p.agetot, 1, 2025, 3).scelto;
    ASSERT_GT(rec, 0u);
    p.agetot.Go(rec);
    // TPRS, TNES, TPMS, TSCA and TSSP are not set by marzo and must be stored as 0.
    const std::pair<const char *, double> attesi[] = {
        {"AGENTE", 1}, {"ANNO", 2025}, {"MESE", 3}, {"NDOC", 2},    {"TDOC", 976},  {"TNET", 800}, {"TPRO", 40},
        {"TPRM", 5},   {"TPRS", 0},    {"TNES", 0}, {"TPMS", 0},    {"TG_PRO", 40}, {"TG_PME", 5}, {"TRPR", 25},
        {"TGEN", 65},  {"TSCA", 0},    {"TSSP", 0}, {"TG_PRN", 65}, {"TPAG", 40},   {"TRES", 25}};
    for (const auto &[campo, valore] : attesi)
        EXPECT_DOUBLE_EQ(p.agetot.GetDouble(campo), valore) << campo;

    // April carries March's residual.
    p.documento(1, 20, QDate(2025, 4, 3), "F", 122, 100, 4);
    const Risultato_provvigioni aprile = Calcola_provvigioni(p.richiesta(4), p.tabelle());
    ASSERT_FALSE(aprile.agenti.empty()) << aprile.messaggio.toStdString();
    EXPECT_DOUBLE_EQ(aprile.agenti[0].trpr, 25);
    // 4 from April's own document plus the 25 left over from March.
    EXPECT_DOUBLE_EQ(aprile.agenti[0].tgen, 29);

    ASSERT_EQ(Consolida_periodi(p.agetot, {marzo(65)}, errore), 1);
    EXPECT_EQ(righePeriodo(p.agetot, 1, 2025, 3), 1);
    p.agetot.Go(rec);
    EXPECT_DOUBLE_EQ(p.agetot.GetDouble("TPAG"), 65);
    EXPECT_DOUBLE_EQ(p.agetot.GetDouble("TRES"), 0);
}

// Two workstations consolidating the same month at once: one record, with
// the figures of one of the two whole.
TEST(PeriodiProvvigioni, TwoWorkstationsConsolidatingLeaveOneRecord)
{
    Provvigioni_prova p;
    // Closed before the fork so that the children do not inherit an open table and share its file
    // position; each opens its own, as a separate workstation would.
    p.agetot.Close();
    pid_t figli[2];
    for (int i = 0; i < 2; ++i) {
        figli[i] = ::fork();
        if (figli[i] == 0) {
            ui::ScriptedServices servizi;
            Tabella agetot;
            apriTabella(agetot, QStringLiteral("AGETOT"));
            QString errore;
            // A failed expectation inside a child would not reach the parent's test result, so the
            // outcome travels in the exit status: 0 for one period written, 5 otherwise. Leaving
            // through _exit also skips the destructors, so the child does not tear down its copy
            // of the parent's fixture.
            const int n = Consolida_periodi(agetot, {marzo(i == 0 ? 40 : 65)}, errore);
            ::_exit(n == 1 ? 0 : 5);
        }
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    apriTabella(p.agetot, QStringLiteral("AGETOT"));
    ASSERT_EQ(righePeriodo(p.agetot, 1, 2025, 3), 1);
    p.agetot.Go(Leggi_periodi_agente(p.agetot, 1, 2025, 3).scelto);
    const double tpag = p.agetot.GetDouble("TPAG");
    EXPECT_TRUE(tpag == 40 || tpag == 65) << tpag;
    // The residual must belong to the payment that won: 25 with 40, or 0 with 65. A mixture such
    // as 40 with 0 would mean that both writers left fields in the record.
    EXPECT_DOUBLE_EQ(p.agetot.GetDouble("TRES"), 65 - tpag);
}

// Killed at every write of a consolidation that overwrites March and
// appends April: after the recovery AGETOT holds the old March alone or
// both new months.
TEST(PeriodiProvvigioni, KilledAtEveryWriteOldOrNewWhole)
{
    Provvigioni_prova p;
    QString errore;
    ASSERT_EQ(Consolida_periodi(p.agetot, {marzo(40)}, errore), 1);
    Periodo_provvigioni aprile = marzo(10);
    aprile.mese = 4;
    bool completa = false;
    int uccisioni = 0;
    // Each pass lets the child get as far as its k-th write, so the kill moves forward one write
    // at a time. The limit of 500 only stops a loop that never completes.
    for (long k = 1; k < 500 && !completa; ++k) {
        p.agetot.Close();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            Tabella agetot;
            apriTabella(agetot, QStringLiteral("AGETOT"));
            QString e;
            // Set after the table is open and reset right after the call, so that k counts the
            // writes of the consolidation alone.
            crashsim::killAtWrite(k);
            const int n = Consolida_periodi(agetot, {marzo(65), aprile}, e);
            crashsim::killAtWrite(-1);
            ::_exit(n == 2 ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A killed child ends by a signal and is not WIFEXITED. A normal exit means the
        // consolidation finished before reaching write k, and then it must have reported both
        // periods.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0);
            completa = true;
        } else {
            ++uccisioni;
        }
        // Recovery runs while the parent has AGETOT closed and before anything is read, so the
        // checks below see the settled state and not the half-written one.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        apriTabella(p.agetot, QStringLiteral("AGETOT"));
        ASSERT_EQ(righePeriodo(p.agetot, 1, 2025, 3), 1) << "kill at write " << k;
        p.agetot.Go(Leggi_periodi_agente(p.agetot, 1, 2025, 3).scelto);
        const double tpag = p.agetot.GetDouble("TPAG");
        const int aprili = righePeriodo(p.agetot, 1, 2025, 4);
        // The old March must come without April, which also gives the next pass the same starting
        // point. Once the new figures are in, that starting point is gone and the loop ends.
        if (tpag == 40) {
            ASSERT_EQ(aprili, 0) << "kill at write " << k;
        } else {
            ASSERT_DOUBLE_EQ(tpag, 65) << "kill at write " << k;
            ASSERT_EQ(aprili, 1) << "kill at write " << k;
            completa = true;
        }
    }
    EXPECT_TRUE(completa);
    // Guards against an empty success: if no kill ever struck, the first child would exit normally
    // and the loop would end at once with completa true.
    EXPECT_GT(uccisioni, 3);
}

// Deleting March 2025 takes April and January 2026 of the same agent, and
// nothing of another agent or of February.
TEST(PeriodiProvvigioni, DeletionTakesTheLaterMonths)
{
    Provvigioni_prova p;
    p.periodo(1, 2025, 2, 1);
    p.periodo(1, 2025, 3, 1);
    p.periodo(1, 2025, 4, 1);
    p.periodo(1, 2026, 1, 1);
    p.periodo(2, 2025, 5, 1);
    QString errore;
    // The three are March, April and January 2026. January has a lower month number than March, so
    // the year has to be compared first. Agent 2's May is also later and tests the filter on the
    // agent.
    EXPECT_EQ(Elimina_periodi(p.agetot, 1, 2025, 3, errore), 3) << errore.toStdString();
    EXPECT_EQ(righePeriodo(p.agetot, 1, 2025, 2), 1);
    EXPECT_EQ(righePeriodo(p.agetot, 1, 2025, 3), 0);
    EXPECT_EQ(righePeriodo(p.agetot, 1, 2025, 4), 0);
    EXPECT_EQ(righePeriodo(p.agetot, 1, 2026, 1), 0);
    EXPECT_EQ(righePeriodo(p.agetot, 2, 2025, 5), 1);
}
