/*
 * Develops the product P of the fixture and turns the tree into warehouse movements, then checks
 * the numbers, lines, totals and stock left in the tables. Each test builds its own
 * Ambiente_distinta and passes the result of sviluppoP to Genera_movimenti_fabbisogno; testata and
 * righe find a movement's header and lines again by its number. The last two tests run the step in
 * forked processes on the same files, and the parent judges the outcome once they have ended.
 */
#include "lib/distinta/movimenti_fabbisogno.h"

#include "lib/archivi/sessione.h"
#include "lib/distinta/sviluppo_distinta.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "tests/lib/documenti/numeri_vivi.h"
#include "tests/platform/table/crash_files.h"

#include "distinta_fixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// With livelli at 0 the tree is developed down to the raw materials; 1 stops at the direct
// components of P. A failed development is recorded as a test failure, but the tree is still
// returned.
Sviluppo_distinta sviluppoP(Ambiente_distinta &e, double qta, int livelli = 0)
{
    Sviluppo_distinta s = Sviluppa_distinta({.articoli = e.articoli,
                                             .artcom = e.artcom,
                                             .artdbase = e.artdbase,
                                             .gruppi = &e.gruppi,
                                             .prodotto = QStringLiteral("P"),
                                             .quantita = qta,
                                             .livelli = livelli});
    EXPECT_EQ(s.esito, Esito_sviluppo::Ok);
    // Costs are recalculated before the tree is used: the totals below take S at 3.00, the sum of
    // its components, and not at its last cost of 99.00.
    Ricalcola_costi_fabbisogno(s);
    return s;
}

// Header record of a movement number, 0 when none.
uint32_t testata(Tabella &movmag, int numero)
{
    movmag.Refresh();
    // Scans by record number, so the result does not rest on an index. The table stays positioned
    // on the record found.
    for (uint32_t r = 1; r <= movmag.RecCount(); ++r) {
        movmag.Go(r);
        if (!movmag.IsDeleted() && movmag.GetInteger("N_REGISTRA") == numero)
            return r;
    }
    // Records start at 1, so 0 cannot be mistaken for a header.
    return 0;
}

// "CODE:QTY:TIPOMOV" of a movement's lines, in file order.
QStringList righe(Tabella &movdet, int numero)
{
    QStringList out;
    movdet.Refresh();
    for (uint32_t r = 1; r <= movdet.RecCount(); ++r) {
        movdet.Go(r);
        // Deleted records are skipped, so lines removed from a movement do not appear in the text.
        if (!movdet.IsDeleted() && movdet.GetInteger("N_REGISTRA") == numero)
            out << movdet.GetTrimString("ARTICOLO") + QLatin1Char(':') + QString::number(movdet.GetDouble("QTA")) +
                       QLatin1Char(':') + movdet.GetTrimString("TIPOMOV");
    }
    return out;
}

// Waits for a lock without a window, as a patient user does.
class Attesa_blocco : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int ms) override
    {
        // Sleeps at least 5 ms: a request for 0 would otherwise turn the wait for the lock into a
        // busy loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        return false;
    }
};

} // namespace

// Unload and load: the unload takes the counter's next number, the load
// the one after; every component row is unloaded, the product and the
// composite loaded, so the composite's stock ends where it was.
TEST(MovimentiFabbisogno, UnloadAndLoadMovementsWithTheirTotalsAndStock)
{
    Ambiente_distinta e;
    // Two P need 2 x 2 = 4 S and 2 x 3 = 6 R1; the 4 S need 16 R2 and 4 R3.
    const Sviluppo_distinta s = sviluppoP(e, 2);
    Esito_movimenti_fabbisogno esito;
    ASSERT_TRUE(Genera_movimenti_fabbisogno({.sviluppo = s,
                                             .data = QDate(2025, 4, 2),
                                             .causale_scarico = int(e.scarico),
                                             .causale_carico = int(e.carico),
                                             .commessa = 12},
                                            esito));
    EXPECT_EQ(esito.primo, 9);
    EXPECT_EQ(esito.ultimo, 10);
    // The counter is left on the last number used, not on the next free one.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 10);
    // The lines follow the tree: S, then its own components R2 and R3, then R1, the second
    // component of P.
    EXPECT_EQ(righe(e.movdet, 9).join(u' '), u"S:4:S R2:16:S R3:4:S R1:6:S");
    EXPECT_EQ(righe(e.movdet, 10).join(u' '), u"P:2:C S:4:C");

    // Unload: 22 % on S 12.00 + R2 4.00 + R1 9.00 = 25.00 -> 5.50; 10 % on
    // R3 8.00 -> 0.80.
    const uint32_t h9 = testata(e.movmag, 9), h10 = testata(e.movmag, 10);
    // Both headers must exist before Go is called with their record numbers, since testata gives 0
    // for a missing one.
    ASSERT_GT(h9, 0u);
    ASSERT_GT(h10, 0u);
    const struct
    {
        uint32_t rec;
        const char *tipo;
        // Both movements are worth 33.00: the unload is 12 + 4 + 9 + 8, the load is 2 P at 10.50
        // plus 4 S at 3.00. Only the VAT differs, because the load has no 10 % line: 22 % of 33.00
        // is 7.26, against 5.50 + 0.80 = 6.30.
        double timp, tiva, tgen;
    } attese[] = {{h9, "S", 33.00, 6.30, 39.30}, {h10, "C", 33.00, 7.26, 40.26}};
    for (const auto &a : attese) {
        e.movmag.Go(a.rec);
        EXPECT_EQ(e.movmag.GetTrimString("TIPO"), QString::fromLatin1(a.tipo));
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIMP"), a.timp);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TMER"), a.timp);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIVA"), a.tiva);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), a.tgen);
        EXPECT_EQ(e.movmag.GetInteger("COMMESSA"), 12);
        EXPECT_EQ(e.movmag.GetDate("DATA_REG"), QDate(2025, 4, 2));
    }
    const struct
    {
        uint32_t rec;
        // S goes 1 - 4 + 4 = 1, since both movements touch it. R3 starts at 0 and ends at -4: a
        // lack of stock does not stop the step.
        double giacenza;
    } stock[] = {{e.p, 2}, {e.s, 1}, {e.r1, 4}, {e.r2, 84}, {e.r3, -4}};
    for (const auto &g : stock)
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, g.rec, "GIACENZA"), g.giacenza) << g.rec;
    // Load lines carry their cost and its date.
    e.movdet.Refresh();
    for (uint32_t r = 1; r <= e.movdet.RecCount(); ++r) {
        e.movdet.Go(r);
        const bool carico = e.movdet.GetInteger("N_REGISTRA") == 10;
        // Checked in both directions: load lines must have the date and unload lines must have
        // none.
        EXPECT_EQ(e.movdet.GetDate("DATACOS").isValid(), carico);
        if (carico && e.movdet.GetTrimString("ARTICOLO") == u"P") {
            // The cost of one P made from its components, not the 50.00 of its article record.
            EXPECT_DOUBLE_EQ(e.movdet.GetDouble("COSTONET"), 10.5);
        }
    }
}

// Only a load over a tree developed to level 1: one movement holding only
// the product (the semi-finished was not exploded); its number is the
// first and the last.
TEST(MovimentiFabbisogno, LoadOnlyAtLevelOneTakesTheProductAlone)
{
    Ambiente_distinta e;
    // Components without cost: the product loads at 0, its line still dated.
    modifica(e.articoli, e.s, {{"COSTO_ULT", 0}});
    // S and R1 are the only components at level 1, so with both at 0 nothing adds to the cost of
    // P.
    modifica(e.articoli, e.r1, {{"COSTO_ULT", 0}});
    // Unlocked before the step runs, because it has to update article records itself.
    e.articoli.Unlock(0);
    const Sviluppo_distinta s = sviluppoP(e, 1, 1);
    Esito_movimenti_fabbisogno esito;
    // Only the load causal is given, so no unload is made and a single number is used.
    ASSERT_TRUE(Genera_movimenti_fabbisogno({.sviluppo = s, .data = QDate(2025, 4, 2), .causale_carico = int(e.carico)},
                                            esito));
    EXPECT_EQ(esito.primo, 9);
    EXPECT_EQ(esito.ultimo, 9);
    EXPECT_EQ(righe(e.movdet, 9).join(u' '), u"P:1:C");
    e.movdet.Refresh();
    // The fixture stores no movement lines, so the first record is the line just written.
    e.movdet.GoTop();
    ASSERT_FALSE(e.movdet.Eof());
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("PREZZO"), 0);
    EXPECT_EQ(e.movdet.GetDate("DATACOS"), QDate(2025, 4, 2));
}

// Transfer between deposits: one movement "M" of the components only, from
// the exit deposit to the entry one; the articles' stock stays.
TEST(MovimentiFabbisogno, TransferMovesTheComponentsBetweenDeposits)
{
    Ambiente_distinta e;
    // The fixture starts with DEPOSITI at "N"; the transfer needs it switched on before the step.
    modifica(e.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    const Sviluppo_distinta s = sviluppoP(e, 1);
    Esito_movimenti_fabbisogno esito;
    ASSERT_TRUE(Genera_movimenti_fabbisogno({.sviluppo = s,
                                             .data = QDate(2025, 4, 2),
                                             .causale_trasferimento = int(e.trasferimento),
                                             .deposito_entrata = 2,
                                             .deposito_uscita = 1},
                                            esito));
    EXPECT_EQ(esito.primo, 9);
    // The lines carry type C even though the header below is of type M. P is absent, because only
    // components are moved.
    EXPECT_EQ(righe(e.movdet, 9).join(u' '), u"S:2:C R2:8:C R3:2:C R1:3:C");
    e.movmag.Go(testata(e.movmag, 9));
    EXPECT_EQ(e.movmag.GetTrimString("TIPO"), u"M");
    EXPECT_EQ(e.movmag.GetInteger("DEP_ESCE"), 1);
    EXPECT_EQ(e.movmag.GetInteger("DEP_ENTRA"), 2);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.r2, "GIACENZA"), 100);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("R2"), 2, e.depositi, true), 8);
    // Deposit 1 had no R2 of its own, so it goes to -8 while deposit 2 gains 8. The two cancel
    // out, in line with the unchanged article stock of 100.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("R2"), 1, e.depositi, true), -8);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("P"), 2, e.depositi, true), 0);
}

// Seven VAT codes among the component rows: refused before any write.
TEST(MovimentiFabbisogno, SeventhVatCodeRefusesBeforeAnyWrite)
{
    Ambiente_distinta e;
    // S, R1 and R2 already use code 22 and R3 uses 10, so six more codes bring the tree to eight,
    // past what the VAT summary can hold.
    for (int i = 1; i <= 6; ++i) {
        // Both byte arrays are named variables, so the constData pointers passed below stay valid
        // during the calls.
        const QByteArray codice = QByteArray::number(i), art = "V" + codice;
        aggiungi(e.tab_iva, {{"CODICE", QString::fromLatin1(codice)}, {"ALIQUOTA", double(i)}});
        e.articolo(art.constData(), "IVA", 1, 0, codice.constData());
        e.componente("P", art.constData(), 1);
    }
    const Sviluppo_distinta s = sviluppoP(e, 1);
    // The snapshot includes TAB_MAG, so a movement number taken before the refusal would show up
    // as well.
    const auto prima = vive({&e.articoli, &e.movmag, &e.movdet, &e.tab_mag});
    Esito_movimenti_fabbisogno esito;
    EXPECT_FALSE(Genera_movimenti_fabbisogno(
        {.sviluppo = s, .data = QDate(2025, 4, 2), .causale_scarico = int(e.scarico)}, esito));
    EXPECT_TRUE(esito.errore.contains(u"Superato il numero massimo di ripartizione IVA"));
    // Told once, in the summary's own words.
    EXPECT_EQ(e.servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Superato il numero massimo di "
                                                                    "ripartizione IVA. Impossibile confermare il "
                                                                    "documento")});
    EXPECT_EQ(vive({&e.articoli, &e.movmag, &e.movdet, &e.tab_mag}), prima);
}

// The step killed at every write: the next start gives back the stock, the
// movements and the counter exactly as they were.
TEST(MovimentiFabbisogno, KilledAtEveryWriteIsUndoneAtTheNextStart)
{
    Ambiente_distinta e;
    // Developed once, before the forks: each child works on its own copy of the same tree.
    const Sviluppo_distinta s = sviluppoP(e, 2);
    bool completa = false;
    int uccisioni = 0;
    // Round k kills the child at its k-th write. The loop ends when the step finishes before
    // reaching that write; 3000 only keeps a step that never finishes from looping for ever.
    for (long k = 1; k < 3000 && !completa; ++k) {
        const auto prima = vive({&e.articoli, &e.movmag, &e.movdet, &e.tab_mag, &e.depositi});
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Esito_movimenti_fabbisogno esito;
            // Armed after the fork, so the kill strikes the child while the parent lives on to run
            // the recovery.
            crashsim::killAtWrite(k);
            const bool ok = Genera_movimenti_fabbisogno({.sviluppo = s,
                                                         .data = QDate(2025, 4, 2),
                                                         .causale_scarico = int(e.scarico),
                                                         .causale_carico = int(e.carico)},
                                                        esito);
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means that the step returned before write k. Exit code 5 means it returned
        // a refusal, which the assertion reports together with the write number.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // Does what the next start would do, on the files that the killed child left behind.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        // No _REG* file may remain, so the recovery must also remove its traces from the folder.
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        const auto dopo = vive({&e.articoli, &e.movmag, &e.movdet, &e.tab_mag, &e.depositi});
        EXPECT_EQ(dopo, prima) << "killed at write " << k;
        // Stops at the first failure, since later rounds would start from tables that are already
        // wrong.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Guards against a test that passes without having killed anything along the way.
    EXPECT_GT(uccisioni, 10);
    // Only the last, completed run may count: the counter goes from 8 to 10 and R2 from 100 to 100
    // - 16 = 84, however many runs were killed before.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.r2, "GIACENZA"), 84);
}

// Two workstations running the step at once, five times each: every
// movement has a number of its own, no posting is lost.
TEST(MovimentiFabbisogno, TwoWorkstationsNeverShareANumber)
{
    Ambiente_distinta e;
    const Sviluppo_distinta s = sviluppoP(e, 1);
    pid_t figli[2];
    for (int k = 0; k < 2; ++k) {
        // Both children are started before the parent waits for either, so that their runs can
        // overlap.
        figli[k] = ::fork();
        if (figli[k] == 0) {
            e.area.Postazione(k);
            // Set inside the child, so it affects that process alone: a busy lock is waited for by
            // sleeping instead of through a window.
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_blocco>(); };
            for (int i = 0; i < 5; ++i) {
                Esito_movimenti_fabbisogno esito;
                if (!Genera_movimenti_fabbisogno({.sviluppo = s,
                                                  .data = QDate(2025, 4, 2),
                                                  .causale_scarico = int(e.scarico),
                                                  .causale_carico = int(e.carico)},
                                                 esito))
                    ::_exit(5);
            }
            ::_exit(0);
        }
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        // Fails both when a child crashed and when one of its runs was refused, which gives exit
        // code 5.
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    std::set<int> numeri;
    e.movmag.Refresh();
    // Starts at record 2, because record 1 is movement 8 from the fixture.
    for (uint32_t r = 2; r <= e.movmag.RecCount(); ++r) {
        e.movmag.Go(r);
        numeri.insert(e.movmag.GetInteger("N_REGISTRA"));
    }
    // A set drops duplicates, so 20 entries mean that 2 stations x 5 runs x 2 movements all got
    // different numbers. With 9 as the lowest and 28 as the highest, there is no gap either.
    EXPECT_EQ(numeri.size(), 20u);
    EXPECT_EQ(*numeri.begin(), 9);
    EXPECT_EQ(*numeri.rbegin(), 28);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 28);
    // One P for each of the ten runs; a lost stock update would leave fewer.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.p, "GIACENZA"), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.r2, "GIACENZA"), 20); // 10 runs x 8
}
