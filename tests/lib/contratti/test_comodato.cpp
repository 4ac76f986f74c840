// Loan-for-use contracts without their form: numbering (counted and typed),
// the stored record and its interventions read back, the checks that stop a
// save, browsing round the ends, a save and a deletion killed at every
// write, two workstations (a loaded contract held, two new ones at once),
// and the cost and margin of the customer's documents.

#include "lib/contratti/comodato.h"

#include "lib/documenti/registrazione.h"

#include "lib/area_fixture.h"
#include "lib/documenti/numeri_vivi.h"
#include "lib/tabelle_prova.h"
#include "tests/platform/table/crash_files.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Exercises loan contracts and the margins of a customer's documents on real tables in a temporary
// installation. The contract tests open a Contratto_comodato, load or start a contract, then save
// or delete it, and judge the outcome by the return value, the field and number in Esito_comodato,
// the prompts shown and the records left in the tables. The fixture's counter starts at 5, so the
// first counted contract is number 6, on which several tests build. Where a kill or a second
// workstation is needed, a forked child does the work and reports through its exit code. The
// margin tests use a fixture of their own with hand-computed costs.
const QDate Data_1(2026, 3, 14);
// A second date, because a contract is identified by number and date together: 6 of Data_1 and 6
// of Data_2 are two contracts.
const QDate Data_2(2026, 5, 2);

// Customer 1/7; TAB_MAG N_GARANZIE 5.
struct Ambiente_comodato
{
    // First member, so it is built before the tables open in its folders and destroyed after they
    // are gone.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella comodato, comointe, clienti, tab_mag;

    Ambiente_comodato()
    {
        for (auto [t, n] :
             {std::pair{&comodato, "COMODATO"}, {&comointe, "COMOINTE"}, {&clienti, "CLIENTI"}, {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The one customer in the archive; the tests use 1/8 as a code that does not exist.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "Bar Centrale"}});
        aggiungi(tab_mag, {{"N_GARANZIE", 5}});
    }
    // The counter is moved through other handles on TAB_MAG, in this process or in a child, hence
    // the Refresh before the row is read.
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("N_GARANZIE");
    }
    // A snapshot of the tables a save works on, compared as a whole before and after a killed
    // operation.
    std::map<std::string, double> stato() { return vive({&comodato, &comointe, &tab_mag}); }
    // Joins the texts collected since prompts.calls was last cleared; a test that compares them
    // clears the calls first, or earlier messages would be included.
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
};

// A valid contract with its fields filled in. Number 0 asks for the next counted number, another
// value is taken as typed by the user.
Dati_comodato contrattoBar(int numero = 0, const QDate &data = Data_1)
{
    Dati_comodato d;
    d.numero = numero;
    d.data = data;
    d.mmcc = 1;
    d.ssss = 7;
    d.costo_bene = 1250.40;
    d.costo_installazione = 180;
    d.durata = QStringLiteral("36 mesi");
    d.giorni_ordini = 15;
    // The line break is deliberate: PENALI is read back as a memo and must return both lines.
    d.penali = QStringLiteral("Restituzione entro 30 giorni\nPenale 500 euro");
    d.note = QStringLiteral("Macchina caffè due gruppi");
    d.contratto = QStringLiteral("/srv/contratti/bar_centrale.pdf");
    return d;
}

std::vector<Intervento_comodato> dueInterventi()
{
    return {{QDate(2026, 4, 1), QStringLiteral("Installazione"), 80.25, 0, false},
            {QDate(2026, 6, 10), QStringLiteral("Sostituzione guarnizioni"), 35, 0, false}};
}

// Contract 6 of Data_1 with two interventions, saved here.
void salvaContratto6(Ambiente_comodato &a)
{
    Contratto_comodato c;
    ASSERT_TRUE(c.Apri());
    Esito_comodato e;
    ASSERT_TRUE(c.Salva(contrattoBar(), dueInterventi(), e)) << a.messaggi().toStdString();
    // Holds on a fresh fixture, where the counter is 5. A failed ASSERT leaves this helper but not
    // the calling test, which goes on to its own checks.
    ASSERT_EQ(e.numero, 6);
}

} // namespace

// A new contract takes N_GARANZIE + 1; every field and intervention is read
// back from the tables.
TEST(Comodato, ANewContractIsNumberedAndStoredWhole)
{
    Ambiente_comodato a;
    {
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        // Asking for the number does not use it up: this object ends without saving, and the save
        // below still gets 6.
        EXPECT_EQ(c.Numero_disponibile(), 6);
    }
    salvaContratto6(a);
    EXPECT_EQ(a.contatore(), 6);
    a.comodato.Refresh();
    ASSERT_EQ(Record_vivi(a.comodato), 1);
    a.comodato.Go(1);
    EXPECT_EQ(a.comodato.GetLong("NUMERO"), 6);
    EXPECT_EQ(a.comodato.GetDate("DATA"), Data_1);
    EXPECT_EQ(a.comodato.GetLong("MMCC"), 1);
    EXPECT_EQ(a.comodato.GetLong("SSSS"), 7);
    EXPECT_DOUBLE_EQ(a.comodato.GetDouble("COSTOBEN"), 1250.40);
    EXPECT_DOUBLE_EQ(a.comodato.GetDouble("COSTOINS"), 180.00);
    EXPECT_EQ(a.comodato.GetTrimString("DURATA"), QStringLiteral("36 mesi"));
    EXPECT_EQ(a.comodato.GetLong("GGORDINI"), 15);
    EXPECT_EQ(a.comodato.GetMemo("PENALI"), QStringLiteral("Restituzione entro 30 giorni\nPenale 500 euro"));
    EXPECT_EQ(a.comodato.GetMemo("NOTE"), QStringLiteral("Macchina caffè due gruppi"));
    EXPECT_EQ(a.comodato.GetTrimString("CONTRATTO"), QStringLiteral("/srv/contratti/bar_centrale.pdf"));
    ASSERT_EQ(Record_vivi(a.comointe), 2);
    a.comointe.Go(1);
    EXPECT_EQ(a.comointe.GetLong("NUMERO"), 6);
    // An intervention repeats its contract's number and date as its link; its own date is in
    // DATAINT, here 1 April against the contract's 14 March.
    EXPECT_EQ(a.comointe.GetDate("DATA"), Data_1);
    EXPECT_EQ(a.comointe.GetDate("DATAINT"), QDate(2026, 4, 1));
    EXPECT_EQ(a.comointe.GetMemo("NOTE"), QStringLiteral("Installazione"));
    EXPECT_DOUBLE_EQ(a.comointe.GetDouble("COSTO"), 80.25);

    // Loaded again: the same values, the interventions in date order.
    Contratto_comodato c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(6, Data_1));
    EXPECT_FALSE(c.Sola_lettura());
    EXPECT_TRUE(c.Avviso().isEmpty());
    EXPECT_EQ(c.Dati().durata, QStringLiteral("36 mesi"));
    ASSERT_EQ(c.Interventi().size(), 2u);
    EXPECT_EQ(c.Interventi()[1].note, QStringLiteral("Sostituzione guarnizioni"));
    EXPECT_DOUBLE_EQ(c.Interventi()[1].costo, 35.00);
    // The number exists but with another date, so nothing is found.
    EXPECT_FALSE(c.Carica(6, Data_2));
}

// Typed numbers: one of an existing contract with another date is taken, the
// same number and date or a number above the counter are refused; the
// counter moves only for a counted number.
TEST(Comodato, TypedNumbersAreCheckedAgainstTheArchiveAndTheCounter)
{
    Ambiente_comodato a;
    salvaContratto6(a);
    struct Caso
    {
        int numero;
        QDate data;
        bool ok;
        const char *messaggio;
    };
    // The order counts. 6 of Data_2 is new although number 6 is in use; 6 of Data_1 is the
    // contract saved above; 7 exceeds the counter, which stands at 6; 3 is below it and free.
    const Caso casi[] = {
        {6, Data_2, true, ""},
        {6, Data_1, false, "ATTENZIONE ! Contratto già presente in archivio"},
        {7, Data_2, false, "ATTENZIONE ! N° Contratto maggiore di quello esistente in tabella"},
        {3, Data_2, true, ""},
    };
    // Contracts expected in the table, starting from the one saved above: the four cases take it
    // to 2, 2, 2 and 3.
    int vivi = 1;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.numero);
        a.servizi.prompts.calls.clear();
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        Esito_comodato e;
        EXPECT_EQ(c.Salva(contrattoBar(k.numero, k.data), {}, e), k.ok);
        if (k.ok) {
            ++vivi;
            EXPECT_EQ(e.numero, k.numero);
        } else {
            EXPECT_EQ(a.messaggi(), QString::fromUtf8(k.messaggio));
            // Both refusals point to the number field, the one the user has to correct.
            EXPECT_EQ(e.campo, QStringLiteral("AE_NUMERO"));
        }
        EXPECT_EQ(Record_vivi(a.comodato), vivi);
        // Checked for accepted and refused numbers alike: a typed number leaves the counter at 6.
        EXPECT_EQ(a.contatore(), 6);
    }
}

// The checks that stop a save write nothing; an intervention without a date
// passes once marked for removal and is then not written.
TEST(Comodato, ChecksStopTheSave)
{
    Ambiente_comodato a;
    struct Caso
    {
        const char *nome;
        // Spoils one thing in an otherwise valid contract, so the message can be traced to that
        // change.
        std::function<void(Dati_comodato &, std::vector<Intervento_comodato> &)> cambia;
        const char *messaggio;
        const char *campo;
    };
    const Caso casi[] = {
        {"no date", [](Dati_comodato &d, auto &) { d.data = {}; }, "ATTENZIONE ! Inserire la data del contratto",
         "ME_DATA"},
        {"no customer", [](Dati_comodato &d, auto &) { d.ssss = 0; }, "ATTENZIONE ! Selezionare il cliente", "AE_MMCC"},
        {"unknown customer", [](Dati_comodato &d, auto &) { d.ssss = 8; }, "ATTENZIONE ! Cliente errato", "AE_MMCC"},
        {"intervention without date",
         [](Dati_comodato &, std::vector<Intervento_comodato> &i) {
             // Added after two valid rows, so the check has to reach the third. The members not
             // given take their defaults, which leave the row unmarked for removal.
             i.push_back({{}, QStringLiteral("x"), 5});
         },
         "ATTENZIONE ! Intervento con data non specificata.", "DBG_INT"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        a.servizi.prompts.calls.clear();
        Dati_comodato d = contrattoBar();
        auto interventi = dueInterventi();
        k.cambia(d, interventi);
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        Esito_comodato e;
        EXPECT_FALSE(c.Salva(d, interventi, e));
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(k.messaggio));
        EXPECT_EQ(e.campo, QString::fromLatin1(k.campo));
        EXPECT_EQ(Record_vivi(a.comodato), 0);
        EXPECT_EQ(Record_vivi(a.comointe), 0);
        // Still 5: a refused save must not use up number 6.
        EXPECT_EQ(a.contatore(), 5);
    }
    // Marked for removal, the blank row no longer stops the save.
    auto interventi = dueInterventi();
    // The same undated row with its last member, eliminato, set: three rows go in and two are
    // stored.
    interventi.push_back({{}, QStringLiteral("x"), 5, 0, true});
    Contratto_comodato c;
    ASSERT_TRUE(c.Apri());
    Esito_comodato e;
    EXPECT_TRUE(c.Salva(contrattoBar(), interventi, e)) << a.messaggi().toStdString();
    EXPECT_EQ(Record_vivi(a.comointe), 2);
}

// A loaded contract keeps its key; its interventions are changed, removed
// (marked), kept (unmarked) and added; a missing customer loads with its
// warning and cannot be saved, yet can be deleted.
TEST(Comodato, ALoadedContractRewritesItsInterventions)
{
    Ambiente_comodato a;
    salvaContratto6(a);
    {
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(6, Data_1));
        // A copy: the edits below reach the contract when the list is passed to Salva, not before.
        auto interventi = c.Interventi();
        ASSERT_EQ(interventi.size(), 2u);
        interventi[0].costo = 90;
        interventi[1].eliminato = true;
        interventi[1].eliminato = false; // unmarked again: kept
        interventi.push_back({QDate(2026, 9, 1), QStringLiteral("Decalcificazione"), 40, 0, false});
        Dati_comodato d = c.Dati();
        d.numero = 99; // ignored: the stored key stays
        d.giorni_ordini = 20;
        Esito_comodato e;
        ASSERT_TRUE(c.Salva(d, interventi, e)) << a.messaggi().toStdString();
        EXPECT_EQ(e.numero, 6);
        // A successful save leaves no contract loaded, so further work on it needs a new Carica.
        EXPECT_FALSE(c.Caricato());
    }
    {
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(6, Data_1));
        EXPECT_EQ(c.Dati().giorni_ordini, 20);
        ASSERT_EQ(c.Interventi().size(), 3u);
        EXPECT_DOUBLE_EQ(c.Interventi()[0].costo, 90.00);
        EXPECT_EQ(c.Interventi()[2].note, QStringLiteral("Decalcificazione"));
        auto interventi = c.Interventi();
        // Marks the middle of the three rows, the one of 10 June; two must remain in COMOINTE.
        interventi[1].eliminato = true;
        Esito_comodato e;
        ASSERT_TRUE(c.Salva(c.Dati(), interventi, e));
    }
    // Two saves of a loaded contract rewrote its record: there is still one contract, and the
    // counter did not move from 6.
    EXPECT_EQ(Record_vivi(a.comodato), 1);
    EXPECT_EQ(Record_vivi(a.comointe), 2);
    EXPECT_EQ(a.contatore(), 6);

    // The customer disappears.
    a.clienti.Go(1);
    a.clienti.Delete();
    a.clienti.Commit();
    Contratto_comodato c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(6, Data_1));
    EXPECT_EQ(c.Avviso(), QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    Esito_comodato e;
    a.servizi.prompts.calls.clear();
    EXPECT_FALSE(c.Salva(c.Dati(), c.Interventi(), e));
    EXPECT_EQ(a.messaggi(), QStringLiteral("ATTENZIONE ! Cliente errato"));
    // The refused save leaves the contract loaded, so it can be deleted without loading it again.
    ASSERT_TRUE(c.Elimina(e));
    EXPECT_EQ(Record_vivi(a.comodato), 0);
    EXPECT_EQ(Record_vivi(a.comointe), 0);
}

// F5 on the first contract goes to the last, F6 on the last to the first.
TEST(Comodato, BrowsingGoesRoundTheEnds)
{
    Ambiente_comodato a;
    salvaContratto6(a);
    {
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        Esito_comodato e;
        ASSERT_TRUE(c.Salva(contrattoBar(0, Data_2), {}, e));
        // Saved with the same object: since the first save left nothing loaded, this makes another
        // contract, 8 after 7.
        ASSERT_TRUE(c.Salva(contrattoBar(0, Data_2), {}, e));
        EXPECT_EQ(e.numero, 8);
    }
    Contratto_comodato c;
    ASSERT_TRUE(c.Apri());
    EXPECT_FALSE(c.Scorri(1)); // nothing loaded
    ASSERT_TRUE(c.Carica(6, Data_1));
    // With 6, 7 and 8 stored, going back from 6 arrives at 8; the two steps forward then give 6
    // and 7.
    ASSERT_TRUE(c.Scorri(-1));
    EXPECT_EQ(c.Dati().numero, 8);
    ASSERT_TRUE(c.Scorri(1));
    EXPECT_EQ(c.Dati().numero, 6);
    ASSERT_TRUE(c.Scorri(1));
    EXPECT_EQ(c.Dati().numero, 7);
    // Contract 7 was saved without interventions: the two belonging to 6 must not stay behind
    // while browsing.
    EXPECT_EQ(c.Interventi().size(), 0u);
}

// A save of a new contract with interventions, then a deletion, killed at
// every write: the next start gives back exactly the state before, counter
// included.
TEST(Comodato, ASaveAndADeletionKilledAtEveryWriteAreUndone)
{
    for (const bool eliminazione : {false, true}) {
        SCOPED_TRACE(eliminazione ? "deletion" : "save");
        Ambiente_comodato a;
        if (eliminazione)
            salvaContratto6(a);
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            // Taken again in each round. Since a kill must bring back exactly this state, the next
            // round starts from the same contents with the kill one write later.
            const auto prima = a.stato();
            const int vivi = Record_vivi(a.comointe);
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Contratto_comodato c;
                // The exit codes tell the steps apart: 3 the tables did not open, 4 the contract
                // did not load, 5 the save or deletion was refused.
                if (!c.Apri())
                    ::_exit(3);
                Esito_comodato e;
                if (eliminazione && !c.Carica(6, Data_1))
                    ::_exit(4);
                // Set after opening and loading, so the writes counted are those of the operation
                // under test.
                crashsim::killAtWrite(k);
                const bool ok = eliminazione ? c.Elimina(e) : c.Salva(contrattoBar(), dueInterventi(), e);
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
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
            // Plays the part of the next start, in the parent, which was not killed.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_EQ(a.stato(), prima) << "after a kill at write " << k;
            EXPECT_EQ(Record_vivi(a.comointe), vivi) << "after a kill at write " << k;
            // Stops at the first bad kill point: later rounds would start from a state already
            // damaged and report the same failure again.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 3);
        // The same value by two routes: the save moves the counter from 5 to 6, while the deletion
        // finds it at 6 and does not take it back.
        EXPECT_EQ(a.contatore(), 6);
        EXPECT_EQ(Record_vivi(a.comodato), eliminazione ? 0 : 1);
        EXPECT_EQ(Record_vivi(a.comointe), eliminazione ? 0 : 2);
    }
}

// A contract loaded on one workstation is read-only on another (neither saved
// nor deleted there), while a new contract is saved meanwhile.
TEST(Comodato, AContractHeldElsewhereIsReadOnly)
{
    Ambiente_comodato a;
    salvaContratto6(a);
    // Two pipes set the order: through pronto the child says it holds the contract, through via
    // the parent lets it go.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        // Gives the child a session of its own, so that it acts as another workstation on the
        // shared data.
        a.area.Postazione(1);
        Contratto_comodato c;
        char k = 'x';
        if (!c.Apri() || !c.Carica(6, Data_1) || c.Sola_lettura())
            ::_exit(3);
        // After reporting, the child blocks on the read with the contract still loaded, which
        // keeps it held while the parent makes its attempts.
        if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char k = 0;
    // The parent has closed its copy of the writing end, so a child that stops early gives end of
    // file here instead of an endless wait.
    if (::read(pronto[0], &k, 1) != 1) {
        int st = 0;
        ::waitpid(figlio, &st, 0);
        FAIL() << "the other workstation stopped: " << st;
    }
    {
        Contratto_comodato c;
        ASSERT_TRUE(c.Apri());
        // Loading succeeds although the contract is held elsewhere; the object just becomes
        // read-only.
        ASSERT_TRUE(c.Carica(6, Data_1));
        EXPECT_TRUE(c.Sola_lettura());
        Esito_comodato e;
        a.servizi.prompts.calls.clear();
        EXPECT_FALSE(c.Salva(c.Dati(), {}, e));
        EXPECT_FALSE(c.Elimina(e));
        // One message for the refused save and one for the refused deletion, each with the leading
        // blank of its text.
        EXPECT_EQ(a.messaggi(),
                  QStringLiteral(" Contratto bloccato da altro utente| Contratto bloccato da altro utente"));
        // Leaves the read-only contract, so that the following save makes a new one, numbered 7
        // from a counter at 6.
        c.Nuovo();
        EXPECT_TRUE(c.Salva(contrattoBar(0, Data_2), {}, e)) << a.messaggi().toStdString();
        EXPECT_EQ(e.numero, 7);
    }
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    ::close(pronto[0]);
    ::close(via[1]);
    // The refused save was given an empty list: the two interventions of contract 6 must still be
    // there.
    EXPECT_EQ(Record_vivi(a.comointe), 2);
    EXPECT_EQ(Record_vivi(a.comodato), 2);
}

// Two workstations save new contracts at once, counted and typed: never one
// number twice.
TEST(Comodato, TwoWorkstationsNeverShareANumber)
{
    // 0 takes counted numbers; 5 is typed by both workstations and passes the counter check
    // because it equals the counter. With the same date too, the second save finds the contract
    // already present.
    for (const int tipato : {0, 5}) {
        SCOPED_TRACE(tipato);
        Ambiente_comodato a;
        pid_t figli[2];
        int pronto[2], via[2];
        ASSERT_EQ(::pipe(pronto), 0);
        ASSERT_EQ(::pipe(via), 0);
        for (int n = 0; n < 2; ++n) {
            figli[n] = ::fork();
            if (figli[n] == 0) {
                a.area.Postazione(n + 1);
                Contratto_comodato c;
                // Opened before reporting ready, so that both children have just the save left to
                // do when released.
                if (!c.Apri())
                    ::_exit(3);
                char k = 'x';
                if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
                    ::_exit(4);
                Esito_comodato e;
                ::_exit(c.Salva(contrattoBar(tipato), dueInterventi(), e) ? 0 : 5);
            }
        }
        char k = 0;
        // One byte comes from each child, so two reads mean both are ready. The two bytes written
        // next release them together, as each child reads one.
        ASSERT_EQ(::read(pronto[0], &k, 1), 1);
        ASSERT_EQ(::read(pronto[0], &k, 1), 1);
        ASSERT_EQ(::write(via[1], "xx", 2), 2);
        int riusciti = 0;
        for (pid_t f : figli) {
            int st = 0;
            ::waitpid(f, &st, 0);
            ASSERT_TRUE(WIFEXITED(st)) << st;
            // Either child may lose the race, so a refused save (5) is accepted here and the
            // number of successes is checked below.
            ASSERT_TRUE(WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 5) << WEXITSTATUS(st);
            riusciti += WEXITSTATUS(st) == 0;
        }
        EXPECT_EQ(riusciti, tipato ? 1 : 2);
        EXPECT_EQ(Record_vivi(a.comodato), riusciti);
        EXPECT_EQ(Record_vivi(a.comointe), 2 * riusciti);
        // Two counted saves take the counter from 5 to 7; a typed number leaves it at 5.
        EXPECT_EQ(a.contatore(), tipato ? 5 : 7);
        // A set drops repeated values, so a number used twice would make it smaller than the count
        // of successful saves.
        std::set<int> numeri;
        for (uint32_t r = 1; r <= a.comodato.RecCount(); ++r) {
            a.comodato.Go(r);
            numeri.insert(a.comodato.GetLong("NUMERO"));
        }
        EXPECT_EQ(int(numeri.size()), riusciti);
        for (int fd : {pronto[0], pronto[1], via[0], via[1]})
            ::close(fd);
    }
}

namespace {

// Customer 1/7's documents: invoice 1 with articles (no class, four
// discounts, inactive class, VAT-inclusive list price with two discounts), a
// frame and a description line; credit note 2; invoice 3 with an article
// missing. Invoice 4 belongs to 1/8.
struct Ambiente_margini
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella fatture, fatmov, articoli, mezzitel, tab_cls, tab_iva, tab_mag;

    Ambiente_margini()
    {
        for (auto [t, n] : {std::pair{&fatture, "FATTURE"},
                            {&fatmov, "FATMOV"},
                            {&articoli, "ARTICOLI"},
                            {&mezzitel, "MEZZITEL"},
                            {&tab_cls, "TAB_CLS"},
                            {&tab_iva, "TAB_IVA"},
                            {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        // "S" has list prices treated as VAT-inclusive; the test on costs also runs with "N".
        aggiungi(tab_mag, {{"SCORPORO", "S"}});
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        // Leaves out the fourth discount to show that a gap does not end the series: 100 × 0.9 ×
        // 0.9 × 0.9 × 0.9 = 65.61.
        aggiungi(tab_cls,
                 {{"CODICE", "C4"}, {"SCONTOA_1", 10}, {"SCONTOA_2", 10}, {"SCONTOA_3", 10}, {"SCONTOA_5", 10}});
        // Switched off, so its 10 % must not be used: CLASSEN costs its COSTO_ULT of 30, not 100
        // less 10 % = 90.
        aggiungi(tab_cls, {{"CODICE", "CN"}, {"ATTIVA", "N"}, {"SCONTOA_1", 10}});
        // Starts at the second discount: a net price of 100 becomes 90, then 85.50 after the 5 %.
        aggiungi(tab_cls, {{"CODICE", "C2"}, {"SCONTOA_2", 10}, {"SCONTOA_4", 5}});
        aggiungi(articoli, {{"CODICE", "SEMPLICE"}, {"COSTO_ULT", 12.50}, {"COSTO_LAV", 2.50}});
        // COSTO_ULT is 40, far from the 65.61 expected, so taking the wrong source for the cost
        // would show in the total.
        aggiungi(articoli, {{"CODICE", "CLASSE4"}, {"PREZZO_1", 100}, {"COSTO_ULT", 40}, {"CLASCONTI", "C4"}});
        aggiungi(articoli, {{"CODICE", "CLASSEN"}, {"PREZZO_1", 100}, {"COSTO_ULT", 30}, {"CLASCONTI", "CN"}});
        aggiungi(articoli,
                 {{"CODICE", "IVATO"}, {"PREZZO_1", 122}, {"ALIQUOTA", "22"}, {"COSTO_ULT", 1}, {"CLASCONTI", "C2"}});
        aggiungi(mezzitel, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA312"}, {"COSTO", 9000}, {"COSTOALT", 250}});
        documento(1, QDate(2026, 2, 1), "F", 10000, 2200, 12200, 7);
        riga(1, QDate(2026, 2, 1), "A", "SEMPLICE", 2);
        riga(1, QDate(2026, 2, 1), "A", "CLASSE4", 1);
        riga(1, QDate(2026, 2, 1), "A", "CLASSEN", 3);
        riga(1, QDate(2026, 2, 1), "A", "IVATO", 2);
        // A vehicle line carries the frame number as well as the code, matching the TELAIO stored
        // in MEZZITEL.
        riga(1, QDate(2026, 2, 1), "M", "PANDA", 1, "ZFA312");
        riga(1, QDate(2026, 2, 1), "D", "", 1);
        // The credit note is stored with positive amounts, and the sign is turned when the margins
        // are worked out.
        documento(2, QDate(2026, 3, 1), "N", 100, 22, 122, 7);
        riga(2, QDate(2026, 3, 1), "A", "SEMPLICE", 4);
        documento(3, QDate(2026, 4, 1), "F", 50, 11, 61, 7);
        // NONCE is not in ARTICOLI, so this line has no cost to find.
        riga(3, QDate(2026, 4, 1), "A", "NONCE", 1);
        riga(3, QDate(2026, 4, 1), "A", "SEMPLICE", 1);
        documento(4, QDate(2026, 4, 2), "F", 70, 15.40, 85.40, 8);
        riga(4, QDate(2026, 4, 2), "A", "SEMPLICE", 1);
    }
    // Lines added with riga repeat the number, date and CODCAUSA of the document they belong to; a
    // different date would separate them from it.
    void documento(int numero, const QDate &data, const char *tipo, double timp, double tiva, double tgen, int ssss)
    {
        aggiungi(fatture, {{"NUMERO", numero},
                           {"DATA", data},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", tipo},
                           {"MMCC", 1},
                           {"SSSS", ssss},
                           {"TIMP", timp},
                           {"TIVA", tiva},
                           {"TGEN", tgen}});
    }
    void riga(int numero, const QDate &data, const char *tipo, const char *codice, double qta, const char *telaio = "")
    {
        aggiungi(fatmov, {{"NUMERO", numero},
                          {"DATA", data},
                          {"CODCAUSA", 1},
                          {"TIPO", tipo},
                          {"ARTICOLO", codice},
                          {"TELAIO", telaio},
                          {"QTA", qta}});
    }
    // Works out the margins of customer 1/7. The optional function is asked while lines are read,
    // and true stops the reading.
    std::vector<Documento_margine> margini(const std::function<bool()> &abbandona = {})
    {
        return Margini_documenti_cliente({fatture, fatmov, articoli, mezzitel, tab_cls, tab_iva, tab_mag}, 1, 7,
                                         abbandona);
    }
};

} // namespace

// The cost and margin of each document, worked out by hand:
//   SEMPLICE 12,50 + 2,50 = 15,00; CLASSE4 100 less 10+10+10+10 (34,39 %
//   equivalent) = 65,61; CLASSEN (class off) 30,00; IVATO 122 net of 22 % =
//   100,0000 less 10 and 5 = 85,50 (with SCORPORO not "S": 122 less 10 and 5
//   = 104,31); the frame 9.000 + 250 = 9.250,00.
TEST(MarginiComodato, CostAndMarginPerDocument)
{
    struct Caso
    {
        const char *nome;
        const char *scorporo;
        double costo1, margine1;
    };
    // Invoice 1: 2×15 + 65,61 + 3×30 + 2×85,50 + 9.250 = 9.606,61.
    // Without SCORPORO: 30 + 65,61 + 90 + 2×104,31 + 9.250 = 9.644,23.
    const Caso casi[] = {{"VAT-inclusive lists", "S", 9606.61, 393.39}, {"net lists", "N", 9644.23, 355.77}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_margini a;
        // Changed on the stored row before the calculation, which reads SCORPORO from this table.
        a.tab_mag.Go(1);
        a.tab_mag.ReplaceString("SCORPORO", QString::fromLatin1(k.scorporo));
        a.tab_mag.Commit();
        const auto d = a.margini();
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(d[0].numero, 1);
        // Compared with a tolerance, since the cost is a sum of discounted products; 10,000 less
        // 9,606.61 leaves the margin of 393.39.
        EXPECT_NEAR(d[0].costo, k.costo1, 0.0001);
        EXPECT_NEAR(d[0].margine, k.margine1, 0.0001);
        EXPECT_DOUBLE_EQ(d[0].imponibile, 10000);
        EXPECT_DOUBLE_EQ(d[0].totale, 12200);
        EXPECT_DOUBLE_EQ(d[0].iva, 2200);
        EXPECT_FALSE(d[0].senza_costo); // the description line marks nothing
        // The credit note: everything negated.
        EXPECT_EQ(d[1].numero, 2);
        EXPECT_DOUBLE_EQ(d[1].imponibile, -100);
        // Four pieces at 15 make 60, negated; the margin is then -100 + 60 = -40.
        EXPECT_DOUBLE_EQ(d[1].costo, -60);
        EXPECT_DOUBLE_EQ(d[1].margine, -40);
        EXPECT_DOUBLE_EQ(d[1].totale, -122);
        EXPECT_DOUBLE_EQ(d[1].iva, -22);
        // The missing article marks the document; the other line is costed.
        EXPECT_EQ(d[2].numero, 3);
        // The flag warns that the cost is partial: 15 comes from SEMPLICE alone, and the margin of
        // 35 is 50 less that.
        EXPECT_TRUE(d[2].senza_costo);
        EXPECT_DOUBLE_EQ(d[2].costo, 15);
        EXPECT_DOUBLE_EQ(d[2].margine, 35);
    }
}

// Esc answered Yes on the first line of the credit note: invoice 1 stays
// listed, the document being read is dropped.
TEST(MarginiComodato, AbandonKeepsTheDocumentsRead)
{
    Ambiente_margini a;
    int righe = 0;
    // Invoice 1 has six lines, the description included, so the seventh call falls on the first
    // line of credit note 2.
    const auto d = a.margini([&] { return ++righe == 7; });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].numero, 1);
    EXPECT_NEAR(d[0].costo, 9606.61, 0.0001);
    // A customer without documents.
    EXPECT_TRUE(
        Margini_documenti_cliente({a.fatture, a.fatmov, a.articoli, a.mezzitel, a.tab_cls, a.tab_iva, a.tab_mag}, 2, 1)
            .empty());
}
