// Collections handed over to the accounting program: operation numbers,
// the FATMIN rows of a posting (one entry per document or one for the
// customer's payment), the amounts handed over already, the reversal of an
// operation, two workstations posting at once and a posting killed at
// every write.

#include "lib/incassi/incassi.h"

#include "incassi_fixture.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "tests/lib/avanzamento_prova.h"
#include "tests/lib/documenti/numeri_vivi.h"
#include "tests/platform/table/crash_files.h"

#include <QFileInfo>

#include <chrono>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Date of most test documents. It lies in the working year 2025 and appears in the messages as
// 10.03.2025.
const QDate Marzo(2025, 3, 10);
// Differs from the document dates, so a posting that mixed up DATA and DATAREG would be noticed.
const QDate Registrazione_(2025, 4, 1);

// Adds a hand-over row for customer 1/7 and returns its record number. The invoice is not touched:
// a test that wants the two to agree must give the invoice an INCASSO that covers these rows. TREG
// equals INCASSO, as in an entry made for one document, and a numreg of 0 stands for an operation
// not yet registered.
uint32_t movimento(Incassi_prova &p, int numero, const QDate &data, int causale, double incasso, int numope,
                   int numreg = 0)
{
    return aggiungi(p.fatmin, {{"NUMERO", numero},
                               {"DATA", data},
                               {"CODCAUSA", causale},
                               {"MMCC", 1},
                               {"SSSS", 7},
                               {"INCASSO", incasso},
                               {"TREG", incasso},
                               {"NUMOPE", numope},
                               {"NUMREG", numreg},
                               {"DATAREG", Registrazione_}});
}

// What a user would enter for one selected row. The kind and description defaults pass the checks,
// so a test sets the amount and whatever field it wants refused.
struct Riga_passaggio
{
    double importo = 0;
    QString tipoinc = QStringLiteral("CO");
    QString desccau = QStringLiteral("Incasso contanti");
    bool perdita = false;
};

// The defaults are also what a failed opening leaves behind. Tests therefore compare righe with
// the expected count as well as looking at registrato.
struct Passaggio_eseguito
{
    int righe = 0;
    bool registrato = false;
    std::vector<int> numope; // of the work rows, in order 1
};

// Selection and posting with the hand-over as the form makes them; riga
// gives each selected row its amount and payment kind.
Passaggio_eseguito esegui_passaggio(
    Tipo_incassi tipo, Passaggio_contabile pc, const std::function<Riga_passaggio(int numero, double saldo)> &riga,
    Criteri_incassi c = {.dal = QDate(2025, 1, 1)},
    const std::function<bool(int, double)> &conferma = [](int, double) { return true; },
    const std::function<void()> &dopo = {})
{
    Passaggio_eseguito e;
    Archivi_incassi archivi(true);
    Tabella lavoro;
    if (!archivi.Apri() || !Apri_lavoro_incassi(lavoro, true))
        return e;
    // Type, operation and the FATEST choice are overwritten here, so a caller's criteria matter
    // only for their other fields, such as dates, customer and document numbers. Taking the
    // operation from pc keeps selection and posting on the same one.
    c.tipo = tipo;
    c.fatest = true;
    c.operazione = pc.operazione;
    Totali_incassi totali;
    e.righe = Seleziona_incassi(archivi, lavoro, c, totali, nullptr);
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        // In a reversal the selection has already filled in IMPORTO, so the rows are left as they
        // are. This also lets callers pass an empty function for riga, which would throw if it
        // were called.
        if (tipo == Tipo_incassi::Da_stornare)
            continue;
        // Called once per row, after the selection and before the posting. A test can use this
        // moment to change an archive behind the work table's back.
        const Riga_passaggio r = riga(int(lavoro.GetLong("NUMERO")), lavoro.GetDouble("SALDO"));
        lavoro.ReplaceDouble("IMPORTO", r.importo);
        lavoro.ReplaceString("TIPOINC", r.tipoinc);
        lavoro.ReplaceString("DESCCAU", r.desccau);
        // These two values have to come out in MMCCDA and SSSSDA of the posted FATMIN rows.
        lavoro.ReplaceDouble("MCD", 5);
        lavoro.ReplaceDouble("SSD", 1);
        lavoro.ReplaceLogical("SEPERDITA", r.perdita);
        lavoro.Commit();
    }
    e.registrato = Registra_incassi(archivi, lavoro, tipo, true, conferma, nullptr, &pc);
    // Runs between the posting and the read back. The kill test uses it to disarm its write
    // counter, so that nothing after the posting can be hit.
    if (dopo)
        dopo();
    // The numbers are given during the posting, so they are read from the work rows in a second
    // walk.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
        e.numope.push_back(int(lavoro.GetLong("NUMOPE")));
    return e;
}

// Base for collections and reversals alike: a reversal sets operazione afterwards, and a payment
// entered once for the customer also changes registrazione and the total.
Passaggio_contabile per_documento()
{
    return {.data_registrazione = Registrazione_, .causale = 12};
}

// The comparison is member by member and exact on the doubles, which works because the tests use
// whole amounts.
struct Riga_fatmin
{
    int numero, numope;
    double incasso, treg;
    bool operator==(const Riga_fatmin &) const = default;
};
// Gives the live rows in record order, which is the order in which they were written. The table is
// refreshed first because postings go through other handles or processes, and the caller's index
// order is put back at the end.
std::vector<Riga_fatmin> righe_vive(Tabella &fatmin)
{
    std::vector<Riga_fatmin> v;
    fatmin.Refresh();
    const int ord = fatmin.IndexOrd();
    fatmin.SetOrder(0);
    // RecCount includes deleted records, so each one is visited and tested for deletion.
    for (uint32_t r = 1; r <= fatmin.RecCount(); ++r) {
        fatmin.Go(r);
        if (!fatmin.IsDeleted())
            v.push_back({int(fatmin.GetLong("NUMERO")), int(fatmin.GetLong("NUMOPE")), fatmin.GetDouble("INCASSO"),
                         fatmin.GetDouble("TREG")});
    }
    fatmin.SetOrder(ord);
    return v;
}

// The lock window of a workstation whose user waits (up to about 20 s).
class Attesa : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override
    {
        // A pause of 2 ms per call: the first 10000 calls answer false, about 20 s together, and
        // the next one answers true.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return ++m_giri > 10000;
    }

private:
    int m_giri = 0;
};

std::string testi(Incassi_prova &p)
{
    return p.servizi.prompts.texts().join(u'|').toStdString();
}

} // namespace

// The next number is the highest NUMOPE plus one, and never below 1. With 12 live and 57 deleted
// the result is 58, because a number once given must not return after its operation is reversed.
TEST(NumeroOperazione, HighestNumberOfTheTableDeletedRowsIncluded)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<int, bool>> righe; // NUMOPE, deleted
        int atteso;
    };
    const Caso casi[] = {
        {"empty table", {}, 1},
        {"highest 57", {{12, false}, {57, false}, {3, false}}, 58},
        {"highest 57 reversed", {{12, false}, {57, true}}, 58},
        {"only numbers below 1", {{0, false}}, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new fixture per case, so that FATMIN holds nothing but the rows listed in the case.
        Incassi_prova p;
        for (const auto &[numope, cancellata] : c.righe) {
            const uint32_t r = movimento(p, 1, Marzo, 1, 10, numope);
            if (cancellata) {
                p.fatmin.Go(r);
                p.fatmin.Delete();
                p.fatmin.Commit();
            }
        }
        EXPECT_EQ(Nuovo_numero_operazione(p.fatmin), c.atteso);
    }
}

// Highest NUMOPE 57; three documents posted in date order.
TEST(PassaggioContabile, OneEntryPerDocumentOrOneForTheCustomersPayment)
{
    // The same three documents are posted in both ways, each time on fresh data, so the expected
    // rows differ only in operation number and TREG.
    for (Tipo_registrazione tr : {Tipo_registrazione::Per_documento, Tipo_registrazione::Per_cliente}) {
        SCOPED_TRACE(int(tr));
        Incassi_prova p;
        movimento(p, 90, QDate(2025, 1, 2), 1, 10, 57);
        // Collected in full, 10 out of 10, so the selection must pass it over and return three
        // rows.
        p.fattura(90, QDate(2025, 1, 2), 1, "F", 10, 10);
        // Entered as 3, 1, 2 while the dates run 1, 2, 3, so that the numbering shows whether the
        // work table is in date order.
        const uint32_t r3 = p.fattura(3, QDate(2025, 3, 12), 1, "F", 500, 0);
        const uint32_t r1 = p.fattura(1, Marzo, 1, "F", 300, 0);
        p.fattura(2, QDate(2025, 3, 11), 1, "F", 200, 0);
        Passaggio_contabile pc = per_documento();
        pc.registrazione = tr;
        // The customer's payment equals 300 + 200 + 500, so it covers the selected amounts exactly
        // and the check on the total lets it through.
        pc.totale_incassato = tr == Tipo_registrazione::Per_cliente ? 1000 : 0;
        int contati = 0;
        double totale = 0;
        const Passaggio_eseguito e = esegui_passaggio(
            Tipo_incassi::Da_incassare, pc, [](int, double saldo) { return Riga_passaggio{.importo = saldo}; },
            {.dal = QDate(2025, 1, 1)},
            [&](int n, double t) {
                contati = n;
                totale = t;
                return true;
            });
        ASSERT_EQ(e.righe, 3);
        ASSERT_TRUE(e.registrato) << testi(p);
        EXPECT_EQ(contati, 3);
        EXPECT_DOUBLE_EQ(totale, 1000);
        const bool uno = tr == Tipo_registrazione::Per_documento;
        // Per document the numbers run 58, 59, 60 and TREG repeats the row's own amount. With one
        // entry for the customer all three rows share 58 and TREG holds the whole 1000, while
        // INCASSO stays the part of the single document.
        const std::vector<Riga_fatmin> attese = {{90, 57, 10, 10},
                                                 {1, 58, 300, uno ? 300.0 : 1000.0},
                                                 {2, uno ? 59 : 58, 200, uno ? 200.0 : 1000.0},
                                                 {3, uno ? 60 : 58, 500, uno ? 500.0 : 1000.0}};
        EXPECT_EQ(righe_vive(p.fatmin), attese);
        EXPECT_EQ(e.numope, (uno ? std::vector<int>{58, 59, 60} : std::vector<int>{58, 58, 58}));
        // The rest of the row comes from the form and the work row.
        p.fatmin.Refresh();
        // Record 1 is the older row of document 90, so record 2 is the first one posted, for
        // document 1.
        p.fatmin.Go(2);
        EXPECT_EQ(p.fatmin.GetDate("DATAREG"), Registrazione_);
        EXPECT_EQ(p.fatmin.GetInteger("CAUSAMC"), 12);
        EXPECT_EQ(p.fatmin.GetTrimString("DESCMOV"), QStringLiteral("Incasso contanti"));
        EXPECT_EQ(p.fatmin.GetTrimString("TIPOINC"), QStringLiteral("CO"));
        EXPECT_EQ(p.fatmin.GetInteger("MMCCDA"), 5);
        EXPECT_EQ(p.fatmin.GetInteger("SSSSDA"), 1);
        EXPECT_DOUBLE_EQ(p.fatmin.GetDouble("TGEN"), 300);
        EXPECT_EQ(p.fatmin.GetLong("NUMREG"), 0);
        EXPECT_DOUBLE_EQ(p.campo(p.fatture, r1, "INCASSO"), 300);
        EXPECT_DOUBLE_EQ(p.campo(p.fatture, r3, "INCASSO"), 500);
        // The year's total stands at 1000 before the posting, and the three collections add
        // another 1000.
        EXPECT_DOUBLE_EQ(p.totinc(2025), 2000);
    }
}

TEST(PassaggioContabile, RefusalsWriteNothing)
{
    struct Caso
    {
        const char *nome;
        Riga_passaggio riga;
        double totale_incassato;
        const char *messaggio;
    };
    // A kind made of one blank counts as missing. In the last case 800 is to be collected out of a
    // payment of 700, which is refused, whereas an amount equal to the payment passes in the test
    // above.
    const Caso casi[] = {
        {"no payment kind",
         {.importo = 300, .tipoinc = QStringLiteral(" ")},
         0,
         "ATTENZIONE !\n\nDocumento n° 1 del 10.03.2025\n\nTipo incasso non specificato.\n\nImpossibile confermare."},
        {"no description",
         {.importo = 300, .desccau = QString()},
         0,
         "ATTENZIONE !\n\nDocumento n° 1 del 10.03.2025\n\nDescrizione movimento di incasso non specificata.\n\n"
         "Impossibile confermare."},
        {"payment below the documents",
         {.importo = 800},
         700,
         "ATTENZIONE !\n\nTotale incasso impostato : 700,00\nTotale incasso selezionato : 800,00\n\nIl Totale Incasso "
         "selezionato è superiore al Totale Incasso impostato.\n\nImpossibile eseguire l'operazione."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Incassi_prova p;
        const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 0);
        Passaggio_contabile pc = per_documento();
        // The comparison with the payment belongs to the single entry per customer, so a case with
        // a total also switches to that kind of registration.
        if (c.totale_incassato > 0) {
            pc.registrazione = Tipo_registrazione::Per_cliente;
            pc.totale_incassato = c.totale_incassato;
        }
        // The callback would agree if it were asked. That it stays false shows the refusal comes
        // before the question, and not from a user who said no.
        bool chiesto = false;
        const Passaggio_eseguito e = esegui_passaggio(
            Tipo_incassi::Da_incassare, pc, [&](int, double) { return c.riga; }, {.dal = QDate(2025, 1, 1)},
            [&](int, double) { return chiesto = true; });
        EXPECT_FALSE(e.registrato);
        EXPECT_FALSE(chiesto);
        EXPECT_TRUE(p.servizi.prompts.texts().contains(QString::fromUtf8(c.messaggio))) << testi(p);
        EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 0);
        // Neither a hand-over row nor a FATEST row may remain, so the refusal has to come before
        // the first write to the archives.
        EXPECT_EQ(Record_vivi(p.fatmin), 0);
        EXPECT_EQ(Record_vivi(p.fatest), 0);
    }
}

// The check pass goes row by row: document 1, changed since the selection,
// is told before the missing payment kind of document 2.
TEST(PassaggioContabile, TheCheckPassTellsTheFirstRowFirst)
{
    Incassi_prova p;
    const uint32_t r1 = p.fattura(1, Marzo, 1, "F", 1000, 0);
    p.fattura(2, Marzo.addDays(1), 1, "F", 500, 0);
    const Passaggio_eseguito e =
        esegui_passaggio(Tipo_incassi::Da_incassare, per_documento(), [&](int numero, double) -> Riga_passaggio {
            if (numero == 1) {
                // The work row was made with a total of 1000. Lowering the invoice to 900 now
                // plays the part of another user who changes it between selection and
                // confirmation.
                modifica(p.fatture, r1, {{"TGEN", 900}});
                return {.importo = 300};
            }
            return {.importo = 100, .tipoinc = QStringLiteral(" ")};
        });
    EXPECT_EQ(e.righe, 2);
    EXPECT_FALSE(e.registrato);
    const QStringList testi_mostrati = p.servizi.prompts.texts();
    // Exactly one message: the pass ends at the first row refused, so the blank kind of document 2
    // is never reported.
    ASSERT_EQ(testi_mostrati.size(), 1) << testi(p);
    EXPECT_EQ(testi_mostrati.at(0),
              QStringLiteral("ATTENZIONE !\n\nDocumento n° 1 del 10.03.2025\n\nIl totale documento non è più "
                             "allineato ai dati generali.\n\nProbabilmente altri utenti hanno effettuato "
                             "variazioni.\n\nImpossibile confermare."));
    EXPECT_EQ(Record_vivi(p.fatmin), 0);
}

// 1.000,00 with INCASSO 600,00 of which 400,00 handed over: 200,00 collected
// outside, 400,00 still open; collecting it ends at 1.000,00.
TEST(PassaggioContabile, AmountsHandedOverAlreadyCountOnce)
{
    Incassi_prova p;
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 600);
    // The two rows, 150 and 250, make up the 400 handed over. The invoice's INCASSO of 600 already
    // contains them.
    movimento(p, 1, Marzo, 1, 150, 3);
    movimento(p, 1, Marzo, 1, 250, 4);
    Archivi_incassi archivi(true);
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro, true));
    Totali_incassi totali;
    ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1), .fatest = true}, totali, nullptr), 1);
    lavoro.GoTop();
    // In the work row INCASSO is only what was collected outside the hand-over, 600 - 400 = 200.
    // TGIAINC holds the other 400 and INCTOT their sum, which leaves SALDO at 1000 - 600 = 400.
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("INCASSO"), 200);
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("TGIAINC"), 400);
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("SALDO"), 400);
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("INCTOT"), 600);
    // ANNO holds the slot of the year and not the year itself; 1 is the working year.
    EXPECT_EQ(lavoro.GetInteger("ANNO"), 1);
    // Causal 1 counts in the first turnover series.
    EXPECT_EQ(lavoro.GetInteger("SEAGGFAT"), 1);
    EXPECT_EQ(lavoro.FieldWidth(lavoro.FieldNum("TGIAINC")), 15);
    // Work table and archives are closed because the helper below opens its own and makes the
    // selection again.
    lavoro.Close();
    archivi.Chiudi();
    const Passaggio_eseguito e = esegui_passaggio(Tipo_incassi::Da_incassare, per_documento(),
                                                  [](int, double saldo) { return Riga_passaggio{.importo = saldo}; });
    ASSERT_TRUE(e.registrato) << testi(p);
    // 600 + 400 = 1000. Adding the earlier 400 a second time would take the invoice to 1400.
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 1000);
    EXPECT_DOUBLE_EQ(p.totinc(2025), 1400);
    // The highest operation so far is 4, so this one gets number 5.
    EXPECT_EQ(righe_vive(p.fatmin).back(), (Riga_fatmin{1, 5, 400, 400}));
}

// The detail table _FATRCO after a selection: one row per FATMIN row of
// each document taken (a settled document gives none), with its payment
// kind's description and its FATMIN record; a reversal holds only the
// chosen operation's rows, the earlier selection's gone.
TEST(PassaggioContabile, DetailTableHoldsTheRowsOfTheDocumentsTaken)
{
    Incassi_prova p;
    Tabella tab_tpa;
    apriTabella(tab_tpa, QStringLiteral("TAB_TPA"));
    // BO is deliberately not entered, so its detail row must appear with an empty description
    // instead of being dropped.
    aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
    p.fattura(1, Marzo, 1, "F", 1000, 600);
    p.fattura(2, Marzo, 1, "F", 500, 500);
    const auto riga = [&](int numero, double incasso, int numope, const char *tipo, int numreg) {
        const uint32_t n = movimento(p, numero, Marzo, 1, incasso, numope, numreg);
        p.fatmin.Go(n);
        p.fatmin.ReplaceString("TIPOINC", QString::fromLatin1(tipo));
        p.fatmin.ReplaceString("DESCMOV", QStringLiteral("Incasso ") + QString::number(numope));
        p.fatmin.Commit();
        return n;
    };
    const uint32_t m3 = riga(1, 150, 3, "CO", 31);
    const uint32_t m4 = riga(1, 250, 4, "BO", 0);
    riga(2, 500, 5, "CO", 0); // its invoice is settled

    // One row as the detail table stores it. PUNTA is compared with the record number of the
    // FATMIN row it was taken from.
    struct Dettaglio
    {
        int numero, numope;
        double incasso, treg;
        QString tipoinc, descinc, descmov;
        int numreg;
        uint32_t punta;
        bool operator==(const Dettaglio &) const = default;
    };
    // Reads in the order of the first index. Document date, causal and registration date are the
    // same for all rows here, so they are checked on the way and not stored.
    const auto leggi = [](Tabella &t) {
        std::vector<Dettaglio> v;
        t.SetOrder(1);
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            EXPECT_EQ(t.GetDate("DATA"), Marzo);
            EXPECT_EQ(t.GetInteger("CODCAUSA"), 1);
            EXPECT_EQ(t.GetDate("DATAREG"), Registrazione_);
            v.push_back({int(t.GetLong("NUMERO")), int(t.GetLong("NUMOPE")), t.GetDouble("INCASSO"),
                         t.GetDouble("TREG"), t.GetTrimString("TIPOINC"), t.GetTrimString("DESCINC"),
                         t.GetTrimString("DESCMOV"), int(t.GetLong("NUMREG")), uint32_t(t.GetLong("PUNTA"))});
        }
        return v;
    };

    Archivi_incassi archivi(true);
    Tabella lavoro, dettaglio;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro, true));
    ASSERT_TRUE(Apri_dettaglio_incassi(dettaglio));
    // The files must be there as soon as the tables are opened, before any selection has filled
    // them.
    for (const char *file : {"_FATICO.DBF", "_FATRCO.DBF", "_FATRCO.NTX"})
        EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QString::fromLatin1(file))))
            << file;
    EXPECT_EQ(dettaglio.FieldWidth(dettaglio.FieldNum("INCASSO")), 12);
    EXPECT_EQ(dettaglio.FieldWidth(dettaglio.FieldNum("DESCINC")), 20);
    Totali_incassi totali;
    // The result counts documents, not detail rows: one document is taken, with two rows of
    // detail.
    ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1)}, totali, nullptr, &dettaglio), 1);
    EXPECT_EQ(leggi(dettaglio), (std::vector<Dettaglio>{
                                    {1, 3, 150, 150, "CO", "CONTANTI", "Incasso 3", 31, m3},
                                    {1, 4, 250, 250, "BO", "", "Incasso 4", 0, m4},
                                }));

    // The reversal is selected into the same detail table, so operation 4 alone shows both that
    // the rows of the first selection are gone and that operation 3 of the same document is left
    // out.
    Criteri_incassi storno{.dal = Marzo, .al = Marzo, .mmcc = 1, .ssss = 7};
    storno.tipo = Tipo_incassi::Da_stornare;
    storno.operazione = 4;
    ASSERT_EQ(Seleziona_incassi(archivi, lavoro, storno, totali, nullptr, &dettaglio), 1);
    EXPECT_EQ(leggi(dettaglio), (std::vector<Dettaglio>{{1, 4, 250, 250, "BO", "", "Incasso 4", 0, m4}}));
}

// Payment terms missing from CONDPAG: the collection leaves the document
// out with its message, the hand-over takes it without a description.
TEST(PassaggioContabile, MissingPaymentTermsLeaveOutTheDocumentOnlyWithoutHandOver)
{
    // Payment code 5 is not in CONDPAG. The one invoice is selected twice, first as a plain
    // collection and then with the hand-over.
    Incassi_prova p;
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 0);
    p.fatture.Go(r);
    p.fatture.ReplaceDouble("PAGAMENTO", 5);
    p.fatture.Commit();
    for (const bool passaggio : {false, true}) {
        SCOPED_TRACE(passaggio);
        // The fixture gathers messages over both turns, so the first turn's warning must be
        // cleared before the second expects none.
        p.servizi.prompts.calls.clear();
        Archivi_incassi archivi(passaggio);
        Tabella lavoro;
        ASSERT_TRUE(archivi.Apri());
        ASSERT_TRUE(Apri_lavoro_incassi(lavoro, passaggio));
        Totali_incassi totali;
        const int righe = Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1)}, totali, nullptr);
        if (passaggio) {
            ASSERT_EQ(righe, 1);
            lavoro.GoTop();
            EXPECT_EQ(lavoro.GetInteger("PAGAMENTO"), 5);
            EXPECT_TRUE(lavoro.GetTrimString("DESCPAG").isEmpty());
            EXPECT_DOUBLE_EQ(lavoro.GetDouble("SALDO"), 1000);
            EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << testi(p);
        } else {
            EXPECT_EQ(righe, 0);
            EXPECT_EQ(
                p.servizi.prompts.texts(),
                QStringList{QStringLiteral("ATTENZIONE !\n\nDocumento n° 1 del 10.03.2025\nPagamento 5 inesistente in "
                                           "archivio.\nDocumento non considerato")});
        }
        lavoro.Close();
        archivi.Chiudi();
    }
}

// Slots 1..10: a selection inside the working year reads slot 1 only; one
// from the previous year's start reads the 2024 invoice as slot 2.
TEST(PassaggioContabile, EarlierYearsReadByTheirPeriod)
{
    Incassi_prova p;
    p.fattura(1, Marzo, 1, "F", 100, 0);
    // The last argument puts the invoice into the 2024 table.
    p.fattura(7, QDate(2024, 11, 5), 1, "F", 60, 0, 0, true);
    // Each pair is a first date and the slots expected in date order. From January 2024 on, the
    // November invoice comes first, so the result is 2 and then 1.
    for (const auto &[dal, attese] :
         std::vector<std::pair<QDate, std::vector<int>>>{{QDate(2025, 1, 1), {1}}, {QDate(2024, 1, 1), {2, 1}}}) {
        SCOPED_TRACE(dal.toString(Qt::ISODate).toStdString());
        Archivi_incassi archivi(true);
        Tabella lavoro;
        ASSERT_TRUE(archivi.Apri());
        ASSERT_TRUE(Apri_lavoro_incassi(lavoro, true));
        Totali_incassi totali;
        Avanzamento_prova barra;
        barra.pannelli_barra = 2;
        ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = dal}, totali, &barra), int(attese.size())) << testi(p);
        std::vector<int> slot;
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
            slot.push_back(lavoro.GetInteger("ANNO"));
        EXPECT_EQ(slot, attese);
        // The checks told first, then each year as it is checked, the
        // working year first, whatever the dates.
        ASSERT_GE(barra.testi.size(), 3);
        EXPECT_EQ(barra.testi.first(), QStringLiteral("0: Verifiche in corso ..."));
        EXPECT_EQ(barra.testi.at(1), QStringLiteral("0: Verifica Anno 2025 in corso ..."));
        // Expected in both turns: 2024 is checked even when the selection starts in 2025 and reads
        // none of its invoices.
        EXPECT_TRUE(barra.testi.contains(QStringLiteral("0: Verifica Anno 2024 in corso ...")));
    }
}

TEST(PassaggioContabile, LossKindTakesTheDocumentOffItsAgent)
{
    Incassi_prova p;
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 0);
    // The invoice needs an agent beforehand, otherwise the zero expected after the posting would
    // prove nothing.
    p.fatture.Go(r);
    p.fatture.ReplaceDouble("CODAGE", 3);
    p.fatture.Commit();
    const Passaggio_eseguito e = esegui_passaggio(Tipo_incassi::Da_incassare, per_documento(), [](int, double) {
        return Riga_passaggio{.importo = 1000, .tipoinc = QStringLiteral("PE"), .perdita = true};
    });
    ASSERT_TRUE(e.registrato) << testi(p);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "CODAGE"), 0);
    p.fatest.Refresh();
    // FATEST had no row for this document, so the one read here was made by the posting, and it
    // too must be without an agent.
    p.fatest.GoTop();
    EXPECT_EQ(p.fatest.GetInteger("CODAGE"), 0);
    EXPECT_DOUBLE_EQ(p.fatest.GetDouble("TINC"), 1000);
}

// Operation 58 collected 100,00 and operation 59 50,00 on one invoice.
// Reversing 58 takes back 100,00 only; a second reversal of 58 prepared
// from the same state is refused under the locks; a reversed highest
// number is not given again.
TEST(PassaggioContabile, ReversalTakesBackOneOperationOnce)
{
    Incassi_prova p;
    // The invoice's 150 is the sum of the two operations entered next, 100 and 50.
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 150);
    const uint32_t m58 = movimento(p, 1, Marzo, 1, 100, 58, 31);
    movimento(p, 1, Marzo, 1, 50, 59);
    p.fatture.Go(r);
    // A collection date is set so that the test can see the reversal empty it.
    p.fatture.ReplaceDate("DATAINCEC", QDate(2025, 3, 20));
    p.fatture.Commit();

    const Operazione_incasso o = Leggi_operazione_incasso(p.fatmin, 58);
    EXPECT_EQ(o.righe, 1);
    EXPECT_EQ(o.mmcc, 1);
    EXPECT_EQ(o.dal, Marzo);
    EXPECT_EQ(o.numreg, 31);
    EXPECT_EQ(Avviso_operazione_registrata(o, false),
              QStringLiteral("ATTENZIONE !\n\nL'Operazione n° 58 è stata già contabilizzata.\n\nVerificare la "
                             "Registrazione n° 31 del 01.04.2025.\n\nNB. L'EVENTUALE STORNO IN PRIMA NOTA DOVRA' "
                             "ESSERE EFFETTUATO MANUALMENTE."));
    // An unknown operation gives zero rows, which is how a caller can tell that there is nothing
    // to reverse.
    EXPECT_EQ(Leggi_operazione_incasso(p.fatmin, 77).righe, 0);

    Passaggio_contabile storno = per_documento();
    storno.operazione = 58;
    // Dates and customer come from the operation itself, so the selection reaches the documents it
    // collected.
    const Criteri_incassi c{.dal = o.dal, .al = o.al, .mmcc = o.mmcc, .ssss = o.ssss};
    // A second workstation's copy of the same reversal, selected first.
    p.area.Postazione(2);
    // This selection stays open while workstation 1 reverses the same operation, so its rows go on
    // describing a state that no longer exists.
    Archivi_incassi archivi(true);
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro, true));
    Totali_incassi totali;
    Criteri_incassi cs = c;
    cs.tipo = Tipo_incassi::Da_stornare;
    cs.operazione = 58;
    ASSERT_EQ(Seleziona_incassi(archivi, lavoro, cs, totali, nullptr), 1);
    lavoro.GoTop();
    // IMPORTO is what operation 58 collected, while TGIAINC adds up both operations, 100 + 50.
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("IMPORTO"), 100);
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("TGIAINC"), 150);
    EXPECT_DOUBLE_EQ(totali.importo, 100);
    // The row holds no balance, the balance total is the operation's.
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("SALDO"), 0);
    EXPECT_DOUBLE_EQ(totali.saldo, 100);
    // Back to the first workstation, so that the helper does not write over the work table kept
    // open above.
    p.area.Postazione(1);

    const Passaggio_eseguito e = esegui_passaggio(Tipo_incassi::Da_stornare, storno, {}, c);
    ASSERT_EQ(e.righe, 1);
    ASSERT_TRUE(e.registrato) << testi(p);
    // 150 - 100 = 50, the amount of operation 59. The collection date is emptied although this
    // part remains collected.
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 50);
    EXPECT_FALSE(p.fatture.GetDate("DATAINCEC").isValid());
    // The year's total starts at 1000 and goes down by the 100 taken back.
    EXPECT_DOUBLE_EQ(p.totinc(2025), 900);
    p.fatmin.Refresh();
    p.fatmin.Go(m58);
    EXPECT_TRUE(p.fatmin.IsDeleted());
    EXPECT_EQ(righe_vive(p.fatmin), (std::vector<Riga_fatmin>{{1, 59, 50, 50}}));

    // The stale copy is refused under the locks and changes nothing.
    EXPECT_FALSE(Registra_incassi(archivi, lavoro, Tipo_incassi::Da_stornare, true, {}, nullptr, &storno));
    // A second reversal would bring the invoice to -50 and the year's total to 800, so all three
    // archives are checked for no change.
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 50);
    EXPECT_DOUBLE_EQ(p.totinc(2025), 900);
    EXPECT_EQ(righe_vive(p.fatmin).size(), 1u);
    archivi.Chiudi();

    // 59, the highest, reversed: the next operation is 60.
    storno.operazione = 59;
    // The criteria of operation 58 serve here too, because both operations collected the same
    // invoice.
    ASSERT_TRUE(esegui_passaggio(Tipo_incassi::Da_stornare, storno, {}, c).registrato) << testi(p);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 0);
    const Passaggio_eseguito n = esegui_passaggio(Tipo_incassi::Da_incassare, per_documento(),
                                                  [](int, double) { return Riga_passaggio{.importo = 10}; });
    ASSERT_TRUE(n.registrato) << testi(p);
    // The row of 59 is deleted but still counts towards the highest number, so the new operation
    // gets 60.
    EXPECT_EQ(righe_vive(p.fatmin), (std::vector<Riga_fatmin>{{1, 60, 10, 10}}));
}

// Two workstations post different documents at the same moment: each gets
// its own operation number and both rows are kept.
TEST(PassaggioContabile, TwoWorkstationsPostingAtOnceNeverShareANumber)
{
    Incassi_prova p;
    movimento(p, 90, QDate(2025, 1, 2), 1, 10, 57);
    p.fattura(1, Marzo, 1, "F", 300, 0);
    p.fattura(2, Marzo, 1, "F", 200, 0);
    // Through pronto the children tell the parent that they are ready, and through via the parent
    // lets them go on.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    std::vector<pid_t> figli;
    for (int n : {1, 2}) {
        const pid_t f = ::fork();
        // The child works on its copy of the fixture and leaves through _exit, so no destructor
        // runs in it and the parent's archives stay in place.
        if (f == 0) {
            p.area.Postazione(n);
            ui::ScriptedServices servizi;
            // Whichever process finds the archives locked must keep trying until the other has
            // finished, so the usual lock window is replaced by the waiting one.
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            const Passaggio_eseguito e = esegui_passaggio(
                Tipo_incassi::Da_incassare, per_documento(),
                [](int, double saldo) { return Riga_passaggio{.importo = saldo}; },
                {.dal = QDate(2025, 1, 1), .numero_da = n, .numero_a = n},
                [&](int, double) {
                    // Runs in the confirmation, when selection and checks are done. The child
                    // sends its byte and then blocks until the parent answers, so neither can post
                    // before both have come this far.
                    char c = 'a';
                    return ::write(pronto[1], &c, 1) == 1 && ::read(via[0], &c, 1) == 1;
                });
            ::_exit(e.righe == 1 && e.registrato ? 0 : 7);
        }
        figli.push_back(f);
    }
    char c = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    // Both have asked their question: let them post together.
    c = 'v';
    // One byte for each child, since a byte read by one is no longer there for the other.
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        // A child ends with 0 only after one row selected and posted; any other outcome gives 7 or
        // a signal.
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    for (int f : {pronto[0], pronto[1], via[0], via[1]})
        ::close(f);
    const std::vector<Riga_fatmin> righe = righe_vive(p.fatmin);
    ASSERT_EQ(righe.size(), 3u);
    std::set<int> numeri, documenti;
    for (const Riga_fatmin &r : righe) {
        numeri.insert(r.numope);
        documenti.insert(r.numero);
    }
    // Which child gets 58 and which 59 depends on who takes the locks first, so the numbers are
    // compared as a set.
    EXPECT_EQ(numeri, (std::set<int>{57, 58, 59}));
    EXPECT_EQ(documenti, (std::set<int>{90, 1, 2}));
    // 1000 + 300 + 200: neither process may overwrite the other's addition to the year's total.
    EXPECT_DOUBLE_EQ(p.totinc(2025), 1500);
}

// A collection over two years and the reversal of an operation, killed at
// every write: the next start gives back every number of FATTURE, FATEST,
// CLSTOFAT and FATMIN.
TEST(PassaggioContabile, PostingAndReversalKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    for (Tipo_incassi tipo : {Tipo_incassi::Da_incassare, Tipo_incassi::Da_stornare}) {
        SCOPED_TRACE(int(tipo));
        const bool incasso = tipo == Tipo_incassi::Da_incassare;
        Incassi_prova p;
        const uint32_t r25 = p.fattura(1, Marzo, 1, "F", 1000, 400);
        const uint32_t r24 = p.fattura(7, QDate(2024, 11, 5), 3, "F", 600, 100, 0, true);
        // Operation 8 collected one document in each year, so its reversal has to write to both
        // invoice tables, as the collection does.
        movimento(p, 1, Marzo, 1, 400, 8);
        movimento(p, 7, QDate(2024, 11, 5), 3, 100, 8);
        // Document 1 already has its FATEST row, so the posting also meets an existing row and not
        // just new ones.
        aggiungi(p.fatest, {{"NUMERO", 1}, {"DATA", Marzo}, {"CODCAUSA", 1}, {"TGEN", 1000}, {"TINC", 400}});
        Passaggio_contabile pc = per_documento();
        pc.operazione = incasso ? 0 : 8;
        const Criteri_incassi c{.dal = QDate(2024, 1, 1)};
        auto stato = [&] { return vive({&p.fatture, &p.fatture24, &p.fatest, &p.clstofat, &p.fatmin}); };
        bool completa = false;
        int uccisioni = 0;
        // Round k kills the child at its k-th write. The loop ends when k exceeds the number of
        // writes, because the child then finishes by itself; the limit of 2000 is there to stop a
        // run that never gets that far.
        for (long k = 1; k < 2000 && !completa; ++k) {
            // Taken anew in each round and compared after the recovery, so what one round leaves
            // cannot hide in the next.
            const auto prima = stato();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                ui::ScriptedServices servizi;
                // Armed before the tables are opened, so the writes of the selection and of the
                // work table are counted along with those to the archives.
                crashsim::killAtWrite(k);
                // Document 1 gets 100 of its balance of 600 and the 2024 document its whole
                // balance of 500. In a reversal this function is not called.
                const Passaggio_eseguito e = esegui_passaggio(
                    tipo, pc, [](int n, double saldo) { return Riga_passaggio{.importo = n == 1 ? 100.0 : saldo}; }, c,
                    [](int, double) { return true; }, [] { crashsim::killAtWrite(-1); });
                ::_exit(e.righe == 2 && e.registrato ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // A normal exit means that no write was hit. The status must then be 0, or the run
            // failed for a reason of its own.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // The parent does here what the next start of the program would do, before it looks at
            // the tables.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_EQ(stato(), prima) << "after a kill at write " << k;
            // One broken recovery would make every later round fail as well, so the test stops at
            // the first.
            if (HasFailure())
                return;
        }
        ASSERT_TRUE(completa);
        // Guards against a run that passes because hardly any write was ever interrupted.
        EXPECT_GT(uccisioni, 5);
        // The collection takes this invoice from 400 to 500 and the 2024 one from 100 to 600. The
        // reversal takes both down to 0.
        EXPECT_DOUBLE_EQ(p.campo(p.fatture, r25, "INCASSO"), incasso ? 500 : 0);
        EXPECT_DOUBLE_EQ(p.campo(p.fatture24, r24, "INCASSO"), incasso ? 600 : 0);
        // Both years start at 1000: collecting adds 100 and 500, reversing operation 8 takes off
        // 400 and 100.
        EXPECT_DOUBLE_EQ(p.totinc(2025), incasso ? 1100 : 600);
        EXPECT_DOUBLE_EQ(p.totinc(2024), incasso ? 1500 : 900);
        const std::vector<Riga_fatmin> righe = righe_vive(p.fatmin);
        if (incasso) {
            // The 2024 document comes first (date order); numbers above 8.
            ASSERT_EQ(righe.size(), 4u);
            // Rows 0 and 1 are the two of operation 8 entered above, so the new ones start at
            // index 2.
            EXPECT_EQ(righe[2].numero, 7);
            EXPECT_DOUBLE_EQ(righe[2].incasso, 500);
            EXPECT_EQ(righe[3].numero, 1);
            EXPECT_DOUBLE_EQ(righe[3].incasso, 100);
            // The exact number is left open: a deleted row still counts towards the highest, and
            // the rounds killed before this one may have left some.
            EXPECT_GT(righe[2].numope, 8);
            EXPECT_EQ(righe[3].numope, righe[2].numope + 1);
        } else {
            EXPECT_TRUE(righe.empty());
        }
    }
}
