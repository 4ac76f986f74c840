// The cheques list (dates, account, state, orders and groups, names) and
// the recording of collections read again under the lock.

#include "lib/assegni/assegni.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"
#include "tests/lib/area_fixture.h"
#include "tests/lib/tabelle_prova.h"
#include "tests/platform/table/crash_files.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {
namespace {

// Runs the cheque list and the recording of collections on real tables in a temporary
// installation. The fixture stores three customer cheques and one supplier cheque and keeps their
// record numbers, so that the tests can go back to a record after the routines have run.
// Lista_assegni gives copies of the cheques as they stood when read; the collection tests pair
// these with dates and hand them to Registra_incassi_assegni, which must find the records
// unchanged. Results are then read from ASSEGNI itself. The last test records in a forked child,
// so that a kill leaves the parent able to recover and look.
struct Assegni_prova
{
    // Declared before the tables: members are built in this order and destroyed in reverse, so the
    // session exists when the tables open and its folders outlast them. The year 2025 agrees with
    // anni.at(1), the folder the area selects.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella assegni, clienti, fornitor;
    uint32_t a1 = 0, a2 = 0, a3 = 0, f1 = 0;

    Assegni_prova()
    {
        apriTabella(assegni, QStringLiteral("ASSEGNI"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        // The two customers fill different additions, DE_AGG2 for 1/7 and DE_AGG1 for 1/8, so the
        // expected names ROSSI SPA and BIANCHI DI MARIO cover both fields.
        aggiungi(clienti,
                 {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("ROSSI")}, {"DE_AGG2", QStringLiteral("SPA")}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 8},
                           {"RAG_SOC", QStringLiteral("BIANCHI")},
                           {"DE_AGG1", QStringLiteral("DI MARIO")}});
        aggiungi(fornitor, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("FERRAMENTA")}});
        // Stored out of due-date order: by SCADENZA the list runs B200 (5 February), A100 (10
        // March), C300 (1 April), by NUMERO it starts from A100. An order left unapplied therefore
        // shows.
        a1 = assegno("C", 1, 7, "A100", QDate(2025, 3, 10), QDate(2025, 3, 1), 150);
        a2 = assegno("C", 1, 8, "B200", QDate(2025, 2, 5), QDate(), 80.5);
        a3 = assegno("C", 1, 7, "C300", QDate(2025, 4, 1), QDate(2025, 3, 20), 60, 1, QDate(2025, 4, 2));
        // Due on 15 March, inside the March range of one case below that expects A100 alone: a
        // missing selection by section would let this cheque in.
        f1 = assegno("F", 2, 1, "F900", QDate(2025, 3, 15), QDate(2025, 3, 15), 500);
    }
    // Left at their defaults, the last two arguments make a cheque still to be collected. The
    // result is the record number, to be used with Go and modifica.
    uint32_t assegno(const char *tipo, int mmcc, int ssss, const char *numero, const QDate &scadenza, const QDate &data,
                     double importo, int incassato = 0, const QDate &incasso = {})
    {
        return aggiungi(assegni, {{"TIPO", QString::fromLatin1(tipo)},
                                  {"MMCC", mmcc},
                                  {"SSSS", ssss},
                                  {"NUMERO", QString::fromLatin1(numero)},
                                  {"SCADENZA", scadenza},
                                  {"DATA", data},
                                  {"IMPORTO", importo},
                                  {"INCASSATO", incassato},
                                  {"DATAINC", incasso}});
    }
};

// Turns a list into one comparable value holding selection, order and grouping together: B200 in
// group "no" becomes "B200@no", and without a group it stays "B200".
QStringList numeri(const std::vector<Assegno> &l)
{
    QStringList r;
    for (const Assegno &a : l)
        r << a.numero + (a.gruppo.isEmpty() ? QString() : QLatin1Char('@') + a.gruppo);
    return r;
}

TEST(ListaAssegni, SelectionsOrdersGroupsAndNames)
{
    Assegni_prova p;
    struct Caso
    {
        Criteri_assegni c;
        QStringList attesi;
    };
    // Default criteria give the customers' cheques by due date. With a_data 5 March, A100 (1
    // March) is in and C300 (20 March) is out. The blanks round " B200 " must not prevent the
    // match.
    const Caso casi[] = {
        {{}, {"B200", "A100", "C300"}},
        {{.tipo_lista = 1}, {"B200", "A100", "C300"}},
        {{.tipo_lista = 2}, {"B200", "A100", "C300"}}, // an empty DATA first
        {{.tipo_lista = 3}, {"A100", "B200", "C300"}},
        {{.tipo_lista = 5}, {"B200@2025/02 FEBBRAIO", "A100@2025/03 MARZO", "C300@2025/04 APRILE"}},
        {{.tipo_lista = 6},
         {"B200@BIANCHI DI MARIO 0001-0008", "A100@ROSSI SPA 0001-0007", "C300@ROSSI SPA 0001-0007"}},
        {{.tipo_lista = 7}, {"B200@no", "A100@no", "C300@si"}},
        // Only a final registration date: an empty DATA is listed too;
        // only an initial one: not.
        {{.a_data = QDate(2025, 3, 5)}, {"B200", "A100"}},
        {{.da_data = QDate(2025, 1, 1)}, {"A100", "C300"}},
        {{.da_scadenza = QDate(2025, 3, 1), .a_scadenza = QDate(2025, 3, 31)}, {"A100"}},
        {{.mmcc = 1, .ssss = 7}, {"A100", "C300"}},
        {{.numero = QStringLiteral(" B200 ")}, {"B200"}},
        {{.incassati = 1}, {"B200", "A100"}},
        {{.incassati = 2}, {"C300"}},
        {{.sezione = QStringLiteral("F")}, {"F900"}},
    };
    for (const Caso &c : casi) {
        // The names come from the table passed in, so it has to follow the section: 2/1 of F900 is
        // stored in FORNITOR, not in CLIENTI.
        const std::vector<Assegno> l = Lista_assegni(p.assegni, c.c.sezione == u"F" ? p.fornitor : p.clienti, c.c);
        EXPECT_EQ(numeri(l), c.attesi) << c.attesi.join(u' ').toStdString();
    }
    // Customers' names take the second addition; suppliers' do not.
    const auto f = Lista_assegni(p.assegni, p.fornitor, {.sezione = QStringLiteral("F")});
    // Stops here on a wrong size, since f[0] on an empty vector is undefined; the customers' list
    // below uses at(), which throws instead.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].clifor, QStringLiteral("FERRAMENTA"));
    const auto c = Lista_assegni(p.assegni, p.clienti, {.mmcc = 1, .ssss = 7});
    EXPECT_EQ(c.at(0).clifor, QStringLiteral("ROSSI SPA"));
    EXPECT_EQ(c.at(0).incpag, QStringLiteral("no"));
}

// A cheque changed, deleted or collected by another workstation after the
// list was built is named and not written; the others are.
TEST(IncassoAssegni, ChequesChangedMeanwhileAreNotCollected)
{
    Assegni_prova p;
    const uint32_t a4 = p.assegno("C", 1, 7, "D400", QDate(2025, 5, 1), QDate(2025, 4, 1), 40);
    const uint32_t a5 = p.assegno("C", 1, 7, "E500", QDate(2025, 5, 2), QDate(2025, 4, 1), 45);
    // Taken before the changes below, so it keeps the old values: A100 at 150, D400 open, E500
    // present. C300 is already collected and stays out.
    const std::vector<Assegno> l = Lista_assegni(p.assegni, p.clienti, {.incassati = 1});
    ASSERT_EQ(l.size(), 4u); // B200, A100, D400, E500
    // The amount alone changes and INCASSATO stays 0, so this refusal depends on comparing the
    // cheque's contents, not just its collected flag.
    modifica(p.assegni, p.a1, {{"IMPORTO", 151}});
    modifica(p.assegni, a4, {{"INCASSATO", 1}});
    p.assegni.Go(a5);
    p.assegni.Delete();
    p.assegni.Commit();
    p.assegni.Unlock(0);
    std::vector<Incasso_assegno> incassi;
    for (const Assegno &a : l)
        incassi.push_back({a, a.numero == u"B200" ? QDate(2025, 6, 1) : QDate()});
    QStringList rifiutati;
    EXPECT_EQ(Registra_incassi_assegni(p.assegni, incassi, rifiutati), 1);
    // Refusals follow the order of the list, and the date named is the due date: A100 shows
    // 10.03.2025, its SCADENZA, not its DATA of 1 March.
    EXPECT_EQ(rifiutati, (QStringList{"Assegno n° A100 del 10.03.2025", "Assegno n° D400 del 01.05.2025",
                                      "Assegno n° E500 del 02.05.2025"}));
    p.assegni.Refresh();
    p.assegni.Go(p.a2);
    EXPECT_EQ(p.assegni.GetInteger("INCASSATO"), 1);
    EXPECT_EQ(p.assegni.GetDate("DATAINC"), QDate(2025, 6, 1));
    p.assegni.Go(p.a1);
    EXPECT_EQ(p.assegni.GetInteger("INCASSATO"), 0);
    // The lock is released.
    EXPECT_TRUE(p.assegni.Flock());
    p.assegni.Unlock(0);
}

// A recording killed at any write is undone at the next start: the two
// cheques are either both collected with their dates or both as they were.
TEST(IncassoAssegni, KilledAtEveryWriteAllOrNothing)
{
    Assegni_prova p;
    bool completa = false;
    int uccisioni = 0;
    // Each round moves the kill one write further, until a child gets to the end of its recording.
    // 200 is just a ceiling: reaching it leaves completa false and fails the test.
    for (long k = 1; k < 200 && !completa; ++k) {
        const std::vector<Assegno> l = Lista_assegni(p.assegni, p.clienti, {.incassati = 1});
        ASSERT_EQ(l.size(), 2u); // B200, A100
        // Closed before the fork, so the child works on an ASSEGNI it opened itself and the parent
        // holds no open copy during the recovery.
        p.assegni.Close();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            Tabella t;
            apriTabella(t, QStringLiteral("ASSEGNI"));
            // Different dates for the two cheques, so that exchanged or half-written dates can be
            // told apart afterwards.
            std::vector<Incasso_assegno> incassi{{l[0], QDate(2025, 6, 1)}, {l[1], QDate(2025, 6, 2)}};
            QStringList rifiutati;
            // Armed after the table is open, so the count starts with the recording. Leaving
            // through _exit runs no destructors: the temporary folder still belongs to the parent.
            crashsim::killAtWrite(k);
            ::_exit(Registra_incassi_assegni(t, incassi, rifiutati) == 2 ? 0 : 6);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
        }
        // Run after a completed recording too, which it must leave in place.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        apriTabella(p.assegni, QStringLiteral("ASSEGNI"));
        p.assegni.Go(p.a2);
        // B200 decides what A100 must show: if B200 is collected on 1 June, A100 must be collected
        // on 2 June; if it is open, A100 must be open with no date.
        const bool fatto = p.assegni.GetInteger("INCASSATO") == 1;
        EXPECT_EQ(p.assegni.GetDate("DATAINC"), fatto ? QDate(2025, 6, 1) : QDate()) << "after a kill at write " << k;
        p.assegni.Go(p.a1);
        EXPECT_EQ(p.assegni.GetInteger("INCASSATO"), fatto ? 1 : 0) << "after a kill at write " << k;
        EXPECT_EQ(p.assegni.GetDate("DATAINC"), fatto ? QDate(2025, 6, 2) : QDate()) << "after a kill at write " << k;
        EXPECT_EQ(p.assegni.RecCount(), 4u) << "after a kill at write " << k;
        // A kill may come late enough for the recovery to leave both cheques collected. The next
        // round expects two open ones, so they are reopened.
        if (fatto && !completa) {
            // Put back for the next kill point.
            modifica(p.assegni, p.a1, {{"INCASSATO", 0}, {"DATAINC", QDate()}});
            modifica(p.assegni, p.a2, {{"INCASSATO", 0}, {"DATAINC", QDate()}});
        }
    }
    EXPECT_TRUE(completa);
    // Guards against a test that passes without testing: if no kill took effect, the first child
    // would finish and the loop would end at once.
    EXPECT_GT(uccisioni, 2);
}

} // namespace
} // namespace vorn::test
