// Customer quotes: totals worked out by hand, the save, change and deletion
// on disk, numbering with its skips, the check's refusals, the lock of a
// confirmed quote, a quote taken into an order and given back by the order's
// deletion, and the save and deletion under kills and two workstations.

#include "lib/ordini/preventivi_cliente.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/ordini/stampa_preventivi.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/fields.h"
#include "platform/ui/message_flags.h"
#include "support/ganci_prova.h"
#include "support/ui_helpers.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The order fixture with the quote lines and the quote counter at 11.
struct Ambiente_preventivi : Ambiente_ordini
{
    // Rows of the quotes sit here, apart from their headers in `e.preventi`. This handle belongs
    // to the test, so reading it shows what the quote object really wrote.
    Tabella prevemov;
    Ambiente_preventivi()
    {
        apriTabella(prevemov, QStringLiteral("PREVEMOV"));
        // With the counter at 11 the first quote saved gets number 12, which the tests then use as
        // a fixed value.
        modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}});
    }
    int vivi(Tabella &t) { return Record_vivi(t); }
    // Every live numeric and text field of the quote tables.
    std::map<std::string, QString> stato()
    {
        // The keys have the form table#record.field, for instance "TAB_MAG.DBF#1.N_PREVENTI". The
        // crash test compares two such maps and drops exactly that key, so a change of the format
        // has to be made there too.
        std::map<std::string, QString> m;
        for (Tabella *t : {&e.preventi, &prevemov, &e.tab_mag}) {
            // The crash test writes from a child process, so each table is refreshed before it is
            // read.
            t->Refresh();
            const int ord = t->IndexOrd();
            // The walk goes by record number with no index order in force. The order found is put
            // back afterwards, so taking a snapshot leaves the table's order as it was.
            t->SetOrder(0);
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                // Deleted records stay out of the map. An append that was undone by deleting its
                // record therefore compares equal to the state before it.
                if (t->IsDeleted())
                    continue;
                for (const DbfField &f : t->Fields())
                    m[t->TableName().toStdString() + "#" + std::to_string(r) + "." + f.name] = t->GetString(f.name);
            }
            t->SetOrder(ord);
        }
        return m;
    }
};

// The PDF test depends on this date: March gives the folder "Marzo" and 2025 the "25" at the start
// of the file name.
const QDate Data_prova(2025, 3, 10);

// MARIO BIANCHI, no agent, header discounts 10 % and 5 %; A1 4 x 25.00 at
// 22 %, A2 2 x 20.00 at 10 %.
void preventivoTipo(Preventivo_cliente &p, Dati_ordini &e)
{
    // The helper starts from an empty quote, so it can be called again on the same object. A
    // failed ASSERT in here only leaves the helper and the calling test goes on; its later checks
    // then fail as well.
    p.Nuovo();
    p.testata.data = Data_prova;
    ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
    // The customer is applied first and the agent cleared after it, so that nothing the customer
    // brings into these two fields remains.
    p.testata.codage = 0;
    p.testata.provage = 0;
    p.testata.sconto1 = 10;
    p.testata.sconto2 = 5;
    p.testata.cortese = QStringLiteral("SIG. VERDI");
    p.testata.notet[0] = QStringLiteral("COME DA VS. RICHIESTA");
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A1", 4, 25)));
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A2", 2, 20)));
}

// Finds the first live line with the given article and returns its record number, or 0 when there
// is none. Lines flagged in ELIMINATO are passed over, since a removed line stays in the buffer
// with its flag set. The table's pointer is moved by the search.
uint32_t riga(Tabella &b, const char *codice)
{
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (!b.IsDeleted() && b.GetInteger("ELIMINATO") == 0 && b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return r;
    }
    return 0;
}

} // namespace

// One quote goes through its whole life with the same object: save, reload, change, reload,
// deletion. After each step the tables are read through the fixture's own handles, so the figures
// checked are the stored ones and not those held in memory.
TEST(PreventiviClienti, SavedLoadedChangedAndDeletedWithTotalsByHand)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    // The number on offer is the counter plus one, 11 + 1. Asking for it does not take it: the
    // save further down still gets 12.
    EXPECT_EQ(p.Numero_disponibile(), 12);
    preventivoTipo(p, e);
    // Running totals: the line amounts 100.00 and 40.00, 6 pieces.
    EXPECT_DOUBLE_EQ(p.correnti.merce, 140);
    EXPECT_DOUBLE_EQ(p.correnti.quantita, 6);
    // The prompts collected so far are joined into the failure text, because a refused save gives
    // its reason only through a message.
    ASSERT_TRUE(p.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();

    // 100 less 10 % and 5 % = 85.50 (VAT 22 % 18.81); 40 -> 34.20 (VAT 10 %
    // 3.42); discounts 14.50 + 5.80.
    Tabella &h = e.preventi;
    h.Refresh();
    ASSERT_EQ(a.vivi(h), 1);
    h.Go(1);
    EXPECT_EQ(h.GetLong("NUMERO"), 12);
    EXPECT_EQ(h.GetDate("DATA"), Data_prova);
    EXPECT_EQ(h.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(h.GetTrimString("CORTESE"), QStringLiteral("SIG. VERDI"));
    EXPECT_EQ(h.GetTrimString("NOTET1"), QStringLiteral("COME DA VS. RICHIESTA"));
    // Net goods are 85.50 + 34.20 = 119.70, the discount 14.50 + 5.80 = 20.30 and VAT 18.81 + 3.42
    // = 22.23. The total is 119.70 + 22.23 = 141.93. Discount and VAT are worked out per VAT rate
    // and then added.
    for (auto [campo, atteso] : {std::pair{"TMER", 140.0},
                                 {"TSCO", 20.3},
                                 {"TNET", 119.7},
                                 {"TSPE", 0.0},
                                 {"TIMP", 119.7},
                                 {"TIVA", 22.23},
                                 {"TGEN", 141.93},
                                 {"TMERA", 119.7}})
        EXPECT_DOUBLE_EQ(h.GetDouble(campo), atteso) << campo;
    // The save moves the counter from 11 to the number it gave out.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 12);
    ASSERT_EQ(a.vivi(a.prevemov), 2);
    a.prevemov.Go(1);
    EXPECT_EQ(a.prevemov.GetLong("NUMERO"), 12);
    // MMCC 1 and SSSS 7 together are the customer's key, repeated on the quote's lines.
    EXPECT_EQ(a.prevemov.GetInteger("MMCC"), 1);
    EXPECT_EQ(a.prevemov.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(a.prevemov.GetDouble("QTA"), 4);
    EXPECT_DOUBLE_EQ(a.prevemov.GetDouble("IMPORTO"), 100);
    // A quote commits nothing.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);

    // Loaded again: the stored amounts in the running totals.
    p.Nuovo();
    // A quote is found by number and date together, so both must match the stored header.
    ASSERT_TRUE(p.Carica(12, Data_prova));
    EXPECT_FALSE(p.Utilizzato());
    EXPECT_EQ(p.Buffer().RecCount(), 2u);
    EXPECT_DOUBLE_EQ(p.correnti.merce, 140);
    EXPECT_DOUBLE_EQ(p.correnti.quantita, 6);
    EXPECT_EQ(p.testata.notet[0], QStringLiteral("COME DA VS. RICHIESTA"));

    // Changed: A2 removed, A2 1 x 20.00 added -> 17.10 (VAT 1.71).
    Tabella &b = p.Buffer();
    b.Go(riga(b, "A2"));
    // The amount is taken off the running totals while the pointer is on A2 and before the line is
    // flagged. Flagging alone would leave its 40.00 in the totals.
    p.Importo_dettaglio('-');
    // Removing a line in the buffer means setting this flag. The record itself stays there until
    // the save sorts out which lines are written.
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A2", 1, 20)));
    ASSERT_TRUE(p.Salva());
    h.Refresh();
    h.Go(1);
    // A1 still gives 85.50 with VAT 18.81, the new A2 gives 17.10 with 1.71. That makes 102.60
    // net, 20.52 VAT and 123.12 in all.
    EXPECT_DOUBLE_EQ(h.GetDouble("TNET"), 102.6);
    EXPECT_DOUBLE_EQ(h.GetDouble("TIVA"), 20.52);
    EXPECT_DOUBLE_EQ(h.GetDouble("TGEN"), 123.12);
    // Still two live lines: the flagged A2 is gone from disk and the new one is there in its
    // place.
    EXPECT_EQ(a.vivi(a.prevemov), 2);
    EXPECT_EQ(a.vivi(h), 1);
    // Saving a quote that already has a number leaves the counter alone.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 12);

    // Deleted: header and every line.
    p.Nuovo();
    ASSERT_TRUE(p.Carica(12, Data_prova));
    ASSERT_TRUE(p.Elimina());
    EXPECT_EQ(a.vivi(h), 0);
    EXPECT_EQ(a.vivi(a.prevemov), 0);
}

// The counter skips a number already stored; a typed number is taken only
// when free and not above the counter.
TEST(PreventiviClienti, NumberingSkipsStoredNumbers)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    // Number 12 is stored while the counter still says 11, so the next number in turn is already
    // taken.
    aggiungi(e.preventi, {{"NUMERO", 12}, {"DATA", QDate(2025, 1, 5)}, {"STATO", QStringLiteral("A")}});
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    preventivoTipo(p, e);
    ASSERT_TRUE(p.Salva());
    // The save tells the user the number it settled on. 12 is skipped and 13 assigned, and the
    // counter follows to 13.
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Assegnazione Preventivo n° 13"));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 13);

    struct Caso
    {
        int numero;
        bool salvato;
        const char *messaggio;
    };
    // By now the counter is 13. Number 13 was stored by the save above, 14 lies beyond the
    // counter, and 5 is both free and below it. The cases run in this order on one archive, so a
    // new case must allow for what the earlier ones stored.
    const Caso casi[] = {{13, false, "ATTENZIONE ! Preventivo già presente in archivio"},
                         {14, false, "ATTENZIONE ! N° Preventivo maggiore di quello esistente in tabella"},
                         {5, true, nullptr}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        // The number is typed after the quote is filled, because the helper starts with Nuovo and
        // a number set earlier would belong to the quote before.
        preventivoTipo(p, e);
        p.testata.numero = c.numero;
        // The count of prompts before the save is the index of the first prompt that the save
        // raises.
        const auto prima = a.servizi.prompts.calls.size();
        EXPECT_EQ(p.Salva(), c.salvato);
        if (c.messaggio) {
            EXPECT_EQ(a.servizi.prompts.texts().value(int(prima)), QString::fromUtf8(c.messaggio));
        }
    }
    // Typing a lower number does not pull the counter back.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 13);
    // The three are the 12 put there by hand, the 13 assigned and the typed 5.
    EXPECT_EQ(a.vivi(e.preventi), 3);
}

TEST(PreventiviClienti, TheCheckRefusesWhatCannotBeSaved)
{
    struct Caso
    {
        const char *nome;
        // Each case takes a complete, valid quote and spoils one thing in it, so the message can
        // only be due to that change.
        std::function<void(Preventivo_cliente &, Dati_ordini &)> cambia;
        const char *messaggio;
        int risposta; // to the question, -1 none
        bool salvato;
    };
    const Caso casi[] = {
        {"no date", [](Preventivo_cliente &p, Dati_ordini &) { p.testata.data = {}; },
         "ATTENZIONE ! Inserire la data del Preventivo", -1, false},
        {"an empty date field",
         [](Preventivo_cliente &p, Dati_ordini &) {
             p.testata.data = {};
             // This is the text of a date field with its separators and no digits. It counts as no
             // date at all and not as a wrong one.
             p.testata.data_digitata = QStringLiteral("  .  .    ");
         },
         "ATTENZIONE ! Inserire la data del Preventivo", -1, false},
        {"a date typed that is not a date",
         [](Preventivo_cliente &p, Dati_ordini &) {
             p.testata.data = {};
             // The thirty-first of February leaves no valid date in the header, so the message is
             // the one for a missing date.
             p.testata.data_digitata = QStringLiteral("31.02.2025");
         },
         "ATTENZIONE ! Inserire la data del Preventivo", -1, false},
        {"a date typed short of its completion",
         [](Preventivo_cliente &p, Dati_ordini &) {
             // Here the header does hold a valid date, but the typed text has a two-digit year.
             // The text is checked as well as the date, and this pair gets the message for a wrong
             // date.
             p.testata.data = QDate(2025, 3, 10);
             p.testata.data_digitata = QStringLiteral("10.03.25");
         },
         "ATTENZIONE ! La data del Preventivo è errata.", -1, false},
        {"no customer", [](Preventivo_cliente &p, Dati_ordini &) { p.testata.mmcc = p.testata.ssss = 0; },
         "ATTENZIONE ! Selezionare il cliente", -1, false},
        {"no payment", [](Preventivo_cliente &p, Dati_ordini &) { p.testata.pagamento = 0; },
         "ATTENZIONE ! Selezionare il tipo di pagamento", -1, false},
        {"no lines",
         [](Preventivo_cliente &p, Dati_ordini &) {
             // The lines are flagged and not taken out, so the buffer still has two records. The
             // check must count the lines left unflagged and not the records.
             for (uint32_t r = 1; r <= p.Buffer().RecCount(); ++r) {
                 p.Buffer().Go(r);
                 p.Buffer().ReplaceDouble("ELIMINATO", 1);
                 p.Buffer().Commit();
             }
         },
         "ATTENZIONE ! Preventivo senza dettagli", -1, false},
        {"quantity 0",
         [](Preventivo_cliente &p, Dati_ordini &) {
             // A2 is the second line, which is where "Riga N° 2" in the expected message comes
             // from.
             p.Buffer().Go(riga(p.Buffer(), "A2"));
             p.Buffer().ReplaceDouble("QTA", 0);
             p.Buffer().Commit();
         },
         "ATTENZIONE ! Codice \"A2\" con qtà non specificata o minore di zero, alla Riga N° 2", -1, false},
        {"zero price refused",
         [](Preventivo_cliente &p, Dati_ordini &) {
             // A zero price is a question and not a refusal. The same change appears twice: answer
             // 7 stops the save, answer 6 lets it through.
             p.Buffer().Go(riga(p.Buffer(), "A2"));
             p.Buffer().ReplaceDouble("PREZZO", 0);
             p.Buffer().Commit();
         },
         "ATTENZIONE ! Codice \"A2\" con prezzo non specificato, alla Riga N° 2. Accetti ?", 7, false},
        {"zero price accepted",
         [](Preventivo_cliente &p, Dati_ordini &) {
             p.Buffer().Go(riga(p.Buffer(), "A2"));
             p.Buffer().ReplaceDouble("PREZZO", 0);
             p.Buffer().Commit();
         },
         "ATTENZIONE ! Codice \"A2\" con prezzo non specificato, alla Riga N° 2. Accetti ?", 6, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new archive for each case keeps the counts at the end simple: one quote and two lines
        // after an accepted save, none after a refusal.
        Ambiente_preventivi a;
        Preventivo_cliente p;
        ASSERT_TRUE(p.Apri());
        preventivoTipo(p, a.e);
        c.cambia(p, a.e);
        // The answer is queued before the save, which asks its question while it runs.
        if (c.risposta >= 0)
            a.servizi.prompts.answers.push_back(c.risposta);
        const auto prima = a.servizi.prompts.calls.size();
        EXPECT_EQ(p.Salva(), c.salvato);
        // This has to stop the test when no prompt came, since the next line indexes the list at
        // that position.
        ASSERT_GT(a.servizi.prompts.calls.size(), prima);
        // The first new prompt is compared and not the last, because a save that succeeds goes on
        // to announce the number it assigned.
        EXPECT_EQ(a.servizi.prompts.calls[prima].text, QString::fromUtf8(c.messaggio));
        if (c.risposta >= 0) {
            EXPECT_EQ(a.servizi.prompts.calls[prima].caption, QStringLiteral("Controllo"));
        }
        // A refusal must leave both tables untouched, with no header lacking its lines and no
        // lines lacking a header.
        EXPECT_EQ(a.vivi(a.e.preventi), c.salvato ? 1 : 0);
        EXPECT_EQ(a.vivi(a.prevemov), c.salvato ? 2 : 0);
    }
}

// A quote taken into an order comes back "Confermato": no save and no
// deletion until the release; another workstation cannot load it meanwhile.
TEST(PreventiviClienti, AConfirmedQuoteIsLockedUntilReleased)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    // The lock window is replaced so that a wait for a record held elsewhere comes to an end by
    // itself and the load returns false.
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(3); };
    Preventivo_cliente p, altra;
    ASSERT_TRUE(p.Apri());
    const QString comune = Sessione_corrente().Area_comune_2;
    // The second quote object is opened with a different shared folder and so works as another
    // station. The path is put back right after its Apri, so that all that follows runs as the
    // first station again.
    Sessione_corrente().Area_comune_2 = comune + QStringLiteral("/st2");
    QDir().mkpath(Sessione_corrente().Area_comune_2);
    ASSERT_TRUE(altra.Apri());
    Sessione_corrente().Area_comune_2 = comune;
    preventivoTipo(p, e);
    // State "C" is written by hand here, without an order, to test the lock by itself. The first
    // save passes because the quote is new; the state takes effect once the quote is loaded again.
    p.testata.stato = QStringLiteral("C");
    ASSERT_TRUE(p.Salva());
    ASSERT_TRUE(p.Carica(12, Data_prova));
    // The other station fails because `p` holds the record since its load, not because of the
    // state: after the release at the end `altra` loads the quote.
    EXPECT_FALSE(altra.Carica(12, Data_prova));
    EXPECT_TRUE(p.Utilizzato());
    EXPECT_FALSE(p.Salva());
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile confermare le modifiche."));
    EXPECT_FALSE(p.Elimina());
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile eliminarlo."));
    EXPECT_EQ(a.vivi(e.preventi), 1);
    // A refused save keeps the quote locked.
    EXPECT_FALSE(altra.Carica(12, Data_prova));
    // The release in memory comes before the save. Without it the save would stop at the "già
    // utilizzato" message as it did above.
    p.Sblocca_utilizzo();
    p.testata.stato = QStringLiteral("S");
    ASSERT_TRUE(p.Salva());
    e.preventi.Refresh();
    e.preventi.Go(1);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("S"));
    // Starting a new quote lets the loaded one go, and the other station can then take it.
    p.Nuovo();
    EXPECT_TRUE(altra.Carica(12, Data_prova));
    // State "S" does not count as used; of the states tried in this test only "C" locks the quote.
    EXPECT_FALSE(altra.Utilizzato());
}

// Quote 12 of 05.03.2024 with three lines becomes an order of four: the
// reference line first, quantities and amounts as stored; the order's save
// marks the quote, its deletion opens it again.
TEST(PreventiviClienti, AQuoteTakenIntoAnOrderAndGivenBack)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    const QDate data(2024, 3, 5);
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    p.Nuovo();
    p.testata.data = data;
    ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
    p.testata.codage = 0;
    p.testata.provage = 0;
    p.testata.listino = 0; // no list stored: the first one
    p.testata.indir_cons = QStringLiteral("VIA ROMA 1");
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A1", 4, 25)));
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A2", 2, 20)));
    // A charge line has no quantity, and its amount is set directly. It is used to check that 15
    // ends up among the order's charges and not in the goods.
    Nuova_riga_ordine trasporto = Dati_ordini::riga(".1", 0);
    trasporto.iva = QStringLiteral("22");
    trasporto.importo = 15;
    ASSERT_TRUE(p.Aggiungi_riga(trasporto));
    ASSERT_TRUE(p.Salva());
    EXPECT_EQ(p.testata.numero, 12);
    // The quote object is closed before the order picks the quote up, so a lock seen later on is
    // the order's.
    p.Chiudi();

    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    o.Nuovo();
    ASSERT_TRUE(o.Applica_causale(int(e.causale)));
    o.testata.data = QDate(2025, 3, 10);
    // Initials, date and reason are entered before the quote is taken. The checks below show that
    // they survive, although customer and lines are replaced by the quote's.
    o.testata.sigla = QStringLiteral("AB");
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 99, 1))); // dropped by the quote
    // The second argument is the record in the quotes table. It is 1 here, while the quote's
    // number is 12.
    ASSERT_TRUE(Carica_offerta(o, 1));
    EXPECT_EQ(o.testata.offnum, 12);
    EXPECT_EQ(o.testata.offdat, data);
    EXPECT_EQ(o.testata.sigla, QStringLiteral("AB"));
    EXPECT_EQ(o.testata.data, QDate(2025, 3, 10));
    EXPECT_EQ(o.causale.codice, int(e.causale));
    EXPECT_EQ(o.testata.mmcc, 1);
    EXPECT_EQ(o.testata.ssss, 7);
    // The quote was stored with list 0, and the order gets list 1 in its place.
    EXPECT_EQ(o.testata.listino, 1);
    EXPECT_EQ(o.cliente.record, e.cliente);
    Tabella &b = o.Buffer();
    // One reference line and the quote's three. The A1 line with quantity 99 typed before the
    // pick-up is no longer there.
    ASSERT_EQ(b.RecCount(), 4u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Rif. Ns. Offerta n. 12 del 05.03.2024"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 4);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 25);
    // RECART ties the line to the article's record, which the order needs in order to commit
    // stock.
    EXPECT_EQ(b.GetInteger("RECART"), int(e.a1));
    b.Go(4);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 15);
    // Goods 100 + 40, charges 15, quantities 4 + 2.
    EXPECT_DOUBLE_EQ(o.correnti.merce, 140);
    EXPECT_DOUBLE_EQ(o.correnti.spese, 15);
    EXPECT_DOUBLE_EQ(o.correnti.quantita, 6);

    // The quote stays locked while the order is entered.
    {
        const test::Ganci_salvati salvati;
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(2); };
        const QString comune = Sessione_corrente().Area_comune_2;
        // The folder is switched only while the second quote object opens, the same way of getting
        // another station as in the test above.
        Sessione_corrente().Area_comune_2 = comune + QStringLiteral("/st2");
        QDir().mkpath(Sessione_corrente().Area_comune_2);
        Preventivo_cliente altra;
        ASSERT_TRUE(altra.Apri());
        Sessione_corrente().Area_comune_2 = comune;
        EXPECT_FALSE(altra.Carica(12, data));
    }

    ASSERT_TRUE(o.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();
    e.preventi.Refresh();
    e.preventi.Go(1);
    // The order's save writes back into the quote: the state, and the number and date of the order
    // that took it.
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(e.preventi.GetLong("NUMORD"), 41);
    EXPECT_EQ(e.preventi.GetDate("DATORD"), QDate(2025, 3, 10));
    // The order commits the four pieces of A1. The same lines saved as a quote committed nothing.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 4);

    // The order is loaded again by its number and date before it is deleted, so the link back to
    // the quote has to come from what was stored.
    ASSERT_TRUE(o.Carica(41, QDate(2025, 3, 10)));
    ASSERT_TRUE(o.Elimina());
    e.preventi.Refresh();
    e.preventi.Go(1);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("A"));
    // The link is cleared together with the state. A quote left open with an old order number
    // would point to an order that no longer exists.
    EXPECT_EQ(e.preventi.GetLong("NUMORD"), 0);
    EXPECT_FALSE(e.preventi.GetDate("DATORD").isValid());
    // The quote keeps its own three lines. The reference line was added to the order alone.
    EXPECT_EQ(a.vivi(a.prevemov), 3);
}

// The order's reset inside a pick-up never lets the quote's lock go: no
// other station can take the quote meanwhile. A quote held before and not
// picked again is released.
TEST(PreventiviClienti, PickingAQuoteHoldsItsLockThroughTheReset)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    // Two quotes are stored at records 1 and 2, dated 1 and 2 March 2024. The date of each tells
    // later which one was picked.
    for (const int n : {1, 2}) {
        Preventivo_cliente p;
        ASSERT_TRUE(p.Apri());
        p.Nuovo();
        p.testata.data = QDate(2024, 3, n);
        ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
        ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A1", n, 10)));
        ASSERT_TRUE(p.Salva());
        p.Chiudi();
    }
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    o.Nuovo();
    ASSERT_TRUE(o.Applica_causale(int(e.causale)));
    // What the unlock hook needs: a second handle on the quotes table to try the lock with, and a
    // count of how often the hook ran.
    struct Rilascio
    {
        Tabella *altra;
        int corse = 0;
    };
    // The lambda captures nothing and gets its data through the pointer passed when it is
    // registered, so `r` has to live as long as the hook can run.
    const auto gancio = [](void *c) {
        auto *x = static_cast<Rilascio *>(c);
        ++x->corse;
        // The attempt to lock from the other handle must fail, which shows that the hook is called
        // before the lock is given up.
        EXPECT_FALSE(x->altra->Rlock(1)); // still held when it runs
    };
    // This is the order's own handle on the quotes table, the one that holds the lock.
    // `e.preventi` is a separate handle and plays the other station.
    Tabella &q = o.Tabella_di(QStringLiteral("PREVENTI"));

    ASSERT_TRUE(Carica_offerta(o, 1));
    ASSERT_EQ(o.record_preventivo, 1u);
    Rilascio r{&e.preventi};
    q.SetUnlockHook(1, gancio, &r);
    ASSERT_TRUE(Carica_offerta(o, 1)); // picked again
    // No run of the hook means that the lock was held all through the second pick-up. Checking
    // afterwards that the record is locked would not tell this from a release followed by a new
    // lock.
    EXPECT_EQ(r.corse, 0);
    EXPECT_EQ(o.record_preventivo, 1u);
    EXPECT_FALSE(e.preventi.Rlock(1));

    ASSERT_TRUE(Carica_offerta(o, 2)); // another one: the first goes
    // Picking quote 2 lets quote 1 go, exactly once.
    EXPECT_EQ(r.corse, 1);
    EXPECT_EQ(o.record_preventivo, 2u);
    EXPECT_EQ(o.testata.offdat, QDate(2024, 3, 2));
    // Trying the lock is the test for a free record, and success means this handle now holds it.
    // It is therefore given back before the order goes on.
    EXPECT_TRUE(e.preventi.Rlock(1));
    EXPECT_FALSE(e.preventi.Rlock(2));
    e.preventi.Unlock(0);
    // Resetting the order outside a pick-up does release the quote it was holding.
    o.Nuovo();
    EXPECT_TRUE(e.preventi.Rlock(2));
    e.preventi.Unlock(0);
}

// A save (new and changed) and a deletion killed at every write: the next
// start's recovery gives back the exact state before.
TEST(PreventiviClienti, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    {
        // The parent stores quote 12 first, as the one to change and delete. The inner block ends
        // the quote object before the first fork.
        Preventivo_cliente p;
        ASSERT_TRUE(p.Apri());
        preventivoTipo(p, e);
        ASSERT_TRUE(p.Salva());
    }
    enum Operazione { Nuovo, Modifica, Elimina };
    // The order matters: quote 12 has to exist for the change and is gone after the deletion. Each
    // operation ends with one run that is allowed to finish, and its result is the starting point
    // of the next.
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        // `k` is the write at which the child is killed. It grows by one until the operation has
        // fewer writes than that and finishes. The cap of 5000 keeps a child that never finishes
        // from looping for good.
        for (long k = 1; k < 5000 && !completa; ++k) {
            // The snapshot is taken anew in each round, right before the fork, so each kill is
            // compared with the state it started from.
            const auto prima = a.stato();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Preventivo_cliente p;
                // The child leaves through `_exit`, which runs no destructors, so it cannot clear
                // away the fixture that the parent goes on using. The codes tell the step that
                // failed: 3 opening, 4 loading, 6 adding a line, 5 the operation itself.
                if (!p.Apri())
                    ::_exit(3);
                if (op == Nuovo) {
                    preventivoTipo(p, e);
                } else if (!p.Carica(12, Data_prova)) {
                    ::_exit(4);
                }
                // The change covers the three things that can happen to a line: A1 gets another
                // quantity, the old A2 is removed and a new A2 is added.
                if (op == Modifica) {
                    Tabella &b = p.Buffer();
                    b.Go(riga(b, "A1"));
                    b.ReplaceDouble("QTA", 7);
                    b.Commit();
                    b.Go(riga(b, "A2"));
                    b.ReplaceDouble("ELIMINATO", 1);
                    b.Commit();
                    if (!p.Aggiungi_riga(Dati_ordini::riga("A2", 3, 20)))
                        ::_exit(6);
                }
                // The counting starts only here, after the quote has been opened and filled, so
                // `k` numbers the writes of the save or deletion alone.
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? p.Elimina() : p.Salva();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // A normal exit means that the operation ended before reaching write `k`. It must then
            // also have succeeded, hence the check for code 0.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // The parent runs the recovery as the next start would, on whatever the killed child
            // left on disk.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            // The recovery must also clear away its own "_REG" entries, or the next start would
            // find them again.
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            auto dopo = a.stato();
            // The counter never goes back: a number taken stays taken.
            dopo.erase("TAB_MAG.DBF#1.N_PREVENTI");
            auto attesa = prima;
            attesa.erase("TAB_MAG.DBF#1.N_PREVENTI");
            // The maps are compared both ways. This pass finds fields that vanished or changed,
            // the next one finds fields of records that should not be there.
            for (const auto &[chiave, v] : attesa) {
                auto it = dopo.find(chiave);
                if (it == dopo.end())
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
                else if (it->second != v)
                    ADD_FAILURE() << chiave << " '" << v.toStdString() << "' -> '" << it->second.toStdString()
                                  << "' after a kill at write " << k;
            }
            for (const auto &[chiave, v] : dopo)
                if (!attesa.count(chiave))
                    ADD_FAILURE() << chiave << " appeared after a kill at write " << k;
            // The first bad round ends the test. Later rounds would start from a damaged archive
            // and add only noise.
            if (HasFailure())
                return;
        }
        // This fails when the loop ran into its cap without the operation ever finishing.
        EXPECT_TRUE(completa);
        // Without a minimum of kills the test could pass having interrupted nothing, for instance
        // if the first round already finished.
        EXPECT_GT(uccisioni, 5);
    }
    EXPECT_EQ(a.vivi(e.preventi), 1); // the new one is left, quote 12 deleted
    EXPECT_EQ(a.vivi(a.prevemov), 2);
}

// Two workstations saving at once: distinct numbers, every quote whole.
TEST(PreventiviClienti, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    // Eight quotes for each of two stations make 16, so numbers 12 to 27 are expected.
    constexpr int per_stazione = 8;
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            // Each child takes on its own station before it opens anything, and so competes for
            // the locks as a separate workstation.
            a.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            Preventivo_cliente p;
            if (!p.Apri())
                ::_exit(3);
            // The two children save with no pause between quotes, so that their requests for
            // counter and tables overlap.
            for (int i = 0; i < per_stazione; ++i) {
                p.Nuovo();
                p.testata.data = QDate(2025, 5, 2);
                if (!p.Applica_cliente(e.cliente, true) || !p.Aggiungi_riga(Dati_ordini::riga("A1", 1, 10)) ||
                    !p.Aggiungi_riga(Dati_ordini::riga("A2", 1, 10)))
                    ::_exit(4);
                if (!p.Salva())
                    ::_exit(5);
            }
            ::_exit(0);
        }
    }
    // Both children must have ended well before the tables are read, otherwise a count could be
    // taken halfway through.
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    std::set<int> numeri;
    e.preventi.Refresh();
    for (uint32_t r = 1; r <= e.preventi.RecCount(); ++r) {
        e.preventi.Go(r);
        numeri.insert(e.preventi.GetLong("NUMERO"));
    }
    // The numbers are collected in a set, so a number given twice would make it smaller than 16.
    EXPECT_EQ(numeri.size(), size_t(2 * per_stazione));
    // Sixteen distinct numbers with 12 as the lowest and 27 as the highest leave no gap between
    // them.
    EXPECT_EQ(*numeri.begin(), 12);
    EXPECT_EQ(*numeri.rbegin(), 11 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 11 + 2 * per_stazione);
    // Two lines per quote, each under its own quote's number.
    std::map<int, int> righe;
    a.prevemov.Refresh();
    for (uint32_t r = 1; r <= a.prevemov.RecCount(); ++r) {
        a.prevemov.Go(r);
        ++righe[a.prevemov.GetLong("NUMERO")];
    }
    // The lines must name as many different quotes as there are headers, and the loop below wants
    // two for each. A line stored under the other station's number would break one of the two.
    EXPECT_EQ(righe.size(), numeri.size());
    for (auto [n, c] : righe)
        EXPECT_EQ(c, 2) << n;
}

// The quote's print: each VAT slot's environmental contribution (its "++"
// amount lines) in LBS_TECO1..6, not among its charges, and the line
// pipeline's tag left alone.
// A1 at 22 % with a contribution of 3,50, A2 at 10 % without one.
TEST(PreventiviClienti, PrintCarriesEachSlotsEnvironmentalContribution)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    // The contribution is an article of its own, told apart by the "++" unit. Its VAT code 22 puts
    // it in the same slot as A1.
    aggiungi(e.artvar, {{"CODICE", QStringLiteral("ECO")},
                        {"DESC", QStringLiteral("CONTRIBUTO AMBIENTALE")},
                        {"UNITA_MISU", QStringLiteral("++")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"TIPOCODICE", 1},
                        {"TIPOINP", 1}});
    // The model's name set here is the base name of the ini file written below, and that ini in
    // turn points to the rtm file.
    modifica(e.tab_mag, 1, {{"MODPRE", QStringLiteral("ECOPRE")}});
    e.tab_mag.Unlock(0);
    const QString cartella = Sessione_corrente().Area_comune_2;
    QFile rtm(QDir(cartella).filePath(QStringLiteral("ECOPRE.rtm")));
    ASSERT_TRUE(rtm.open(QIODevice::WriteOnly));
    // The model holds just the three labels under test and names the line pipeline. A real model
    // is not needed, since nothing is drawn.
    rtm.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" pipeline=\"PP_STAMPA\">"
              "<band kind=\"title\" height=\"10\">"
              "<label name=\"LBS_TECO1\" x=\"0\" y=\"0\" w=\"50\" h=\"5\"><text>x</text></label>"
              "<label name=\"LBS_TECO2\" x=\"60\" y=\"0\" w=\"50\" h=\"5\"><text>x</text></label>"
              "<label name=\"LBS_TSPE1\" x=\"120\" y=\"0\" w=\"50\" h=\"5\"><text>x</text></label>"
              "</band></report>\n");
    rtm.close();
    QFile ini(QDir(cartella).filePath(QStringLiteral("ECOPRE.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\nDevice=0\r\nDialogo=1\r\n").arg(rtm.fileName()).toUtf8());
    ini.close();
    QString eco1 = QStringLiteral("<none>"), eco2 = eco1, spese1 = eco1;
    int tag = -1;
    // The hook receives the report once it is filled and takes the place of the printer. It refers
    // to variables of this test, so the old hook has to be put back before they go out of scope.
    auto vecchio = report::Report::setDeviceHook([&](report::Report &rep, const report::PageList &, const QString &) {
        const auto testo = [&rep](const char *nome) {
            const report::Element *el = rep.element(QString::fromLatin1(nome));
            return el ? el->text : QStringLiteral("<missing>");
        };
        eco1 = testo("LBS_TECO1");
        eco2 = testo("LBS_TECO2");
        spese1 = testo("LBS_TSPE1");
        if (const report::Pipeline *pp = rep.pipeline(QStringLiteral("PP_STAMPA")))
            tag = pp->tag;
        return true;
    });

    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    preventivoTipo(p, e);
    Nuova_riga_ordine eco = Dati_ordini::riga("ECO", 1, -1, "V");
    eco.um = QStringLiteral("++");
    eco.importo = 3.5;
    // This line is added after A1 and A2, so it reaches its VAT slot through its code and not
    // through its position.
    ASSERT_TRUE(p.Aggiungi_riga(eco));
    ASSERT_TRUE(p.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();
    Stampa_preventivo s;
    Stampa_preventivo_cliente(p, s);
    report::Report::setDeviceHook(vecchio);
    // Slot 1 is the 22 % rate and shows the amount with a decimal comma. Slot 2, at 10 %, has no
    // contribution and prints blank instead of 0,00.
    EXPECT_EQ(eco1.trimmed(), QStringLiteral("3,50"));
    EXPECT_EQ(eco2.trimmed(), QString());
    EXPECT_EQ(spese1.trimmed(), QString()) << "the contribution is no charge";
    // The variable starts at -1, so a 0 also proves that the pipeline was found in the report.
    EXPECT_EQ(tag, 0);
}

// The print through the quote model: the printer gets it once, the archive
// a PDF whose text shows the quote; a changed quote asks before printing
// and still refreshes its PDF; the reprint asks nothing and writes no PDF;
// the deletion takes the quote's own files only.
TEST(PreventiviClienti, PrintedThroughItsModelWithThePdfCopy)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    const QString xmlpdf = AreaDiLavoro::q(a.area.home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("PREVENTIVI.ini")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    // The ini is written for the test, but it points to the quote model in the source tree. The
    // layout checked below is therefore the real one.
    modello.write(QStringLiteral("[Modello]\r\nModulo=%1/models/PREVENTIVI.rtm\r\nDevice=0\r\nDialogo=1\r\n")
                      .arg(QStringLiteral(VORN_SOURCE_DIR))
                      .toUtf8());
    modello.close();
    int stampe = 0;
    // The hook only counts, so `stampe` is the number of times a report went to the printer.
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    // The text is taken out of the PDF by the external program pdftotext, which has to be
    // installed for this test to pass.
    auto testo = [](const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput());
    };

    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    preventivoTipo(p, e);
    ASSERT_TRUE(p.Salva());
    EXPECT_EQ(Modello_preventivi(p), QStringLiteral("PREVENTIVI"));
    Stampa_preventivo s;
    s.genera_pdf = true;
    s.pagamento = QStringLiteral("RIMESSA DIRETTA");
    const QString pdf = Stampa_preventivo_cliente(p, s);
    EXPECT_EQ(stampe, 1);
    ASSERT_FALSE(pdf.isEmpty());
    // The path is built from the quote: the month's name as folder, then the two-digit year and
    // the number filled up to six digits, 25 and 000012.
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/PREVENTIVI_CLIENTI/Marzo/25_000012_preventivo_cliente.pdf")))
        << pdf.toStdString();
    // Runs of blanks from the page layout are reduced to one, so a caption and its amount can be
    // looked for as a single string.
    const QString t = testo(pdf).simplified();
    for (const char *atteso :
         {"PREVENTIVO N. 12 DEL", "MARIO BIANCHI", "Alla cortese attenzione di: SIG. VERDI", "COME DA VS. RICHIESTA",
          "VITE 6X40", "BULLONE M8", "RIMESSA DIRETTA", "Imponibile 119,70", "Totale preventivo 141,93", "22,00%"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

    // A changed quote: printing refused, the archive copy refreshed anyway.
    QFile::remove(pdf);
    // An empty file takes the place of the PDF. Text found in it afterwards can only come from a
    // new write.
    QFile(pdf).open(QIODevice::WriteOnly);
    a.servizi.prompts.answers.push_back(7);
    s.nuovo = false;
    s.genera_pdf = false;
    // The path is returned even though the answer was no and `genera_pdf` is off. The refusal
    // concerns the paper copy, and `stampe` stays at 1.
    EXPECT_EQ(Stampa_preventivo_cliente(p, s), pdf);
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Si vuole ristampare il Preventivo ?"));
    EXPECT_EQ(stampe, 1);
    EXPECT_TRUE(testo(pdf).contains(QStringLiteral("MARIO BIANCHI")));

    // The reprint prints without a question and leaves the archive alone.
    const auto domande = a.servizi.prompts.calls.size();
    // The reprint flag wins over `genera_pdf`: the function returns no path, the printer is served
    // a second time and no question is asked.
    s.ristampa = true;
    s.genera_pdf = true;
    EXPECT_TRUE(Stampa_preventivo_cliente(p, s).isEmpty());
    EXPECT_EQ(stampe, 2);
    EXPECT_EQ(a.servizi.prompts.calls.size(), domande);

    // Deleting quote 12 removes its own files, not quote 120's.
    const QString cartella = QFileInfo(pdf).absolutePath();
    // The first file shares quote 12's prefix and has to go with it. The second belongs to number
    // 120, which a loose match on "12" would also take.
    for (const char *nome : {"25_000012_01_offerta.xlsx", "25_000120_preventivo_cliente.pdf"})
        QFile(QDir(cartella).filePath(QString::fromLatin1(nome))).open(QIODevice::WriteOnly);
    Elimina_pdf_preventivo(12, Data_prova);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{QStringLiteral("25_000120_preventivo_cliente.pdf")});
    report::Report::setDeviceHook(vecchio);
    // The session is shared by the tests of this process, so the archive folder is cleared again.
    Sessione_corrente().Area_xmlpdf.clear();
}

// Board rows into a quote, as a case table over the board's code: "((" keeps
// the terminal's price without discounts, "XX" every value of the row, the
// user's NOVALORI re-prices from the list (A1 list 1 = 9.50) and keeps
// the row's description; a quantity
// off the pack is imported as 0; unmarked and ".4" rows stay out.
TEST(PreventiviClienti, BoardRowsBecomeQuoteLines)
{
    // A row as the board holds it, where `seleziona` is the mark that lets it be imported.
    struct Riga
    {
        const char *tipo, *articolo, *iva;
        double qta, prezzo, sconto1;
        int seleziona;
    };
    struct Atteso
    {
        const char *articolo, *desc, *iva;
        double qta, prezzo, sconto1;
    };
    struct Caso
    {
        const char *codice;
        bool novalori;
        std::vector<Riga> righe;
        std::vector<Atteso> attese;
        const char *messaggio;
    };
    // In the first case A2 is unmarked and ".4" is left out, so A1 alone arrives, with description
    // and VAT taken from the article. The third turns 7.50 into 9.50 because of `novalori`. In the
    // last, 10 pieces of A3 do not fit a pack of 6 and become 0, while the unknown ZZ is not
    // imported at all.
    const Caso casi[] = {
        {"((",
         false,
         {{"A", "A1", "", 3, 7.5, 0, 1}, {"A", "A2", "", 1, 4, 0, 0}, {"V", ".4", "", 1, 1, 0, 1}},
         {{"A1", "VITE 6X40", "22", 3, 7.5, 0}},
         nullptr},
        {"XX",
         false,
         {{"A", "A2", "22", 2, 12, 10, 1}, {"V", ".3", "", 0, 0, 0, 1}},
         {{"A2", "RIGA LAVAGNA", "22", 2, 12, 10}, {".3", "RIGA LAVAGNA", "", 0, 0, 0}},
         nullptr},
        {"((", true, {{"A", "A1", "", 3, 7.5, 0, 1}}, {{"A1", "RIGA LAVAGNA", "22", 3, 9.5, 0}}, nullptr},
        {"XX",
         false,
         {{"A", "A3", "22", 10, 1, 0, 1}, {"A", "ZZ", "22", 1, 1, 0, 1}},
         {{"A3", "RIGA LAVAGNA", "22", 0, 1, 0}},
         "ATTENZIONE !\n\nARTICOLO : ZZ / RIGA LAVAGNA\n\nCodice inesistente in archivio Articoli.\nCodice non "
         "importato."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + (c.novalori ? " novalori" : ""));
        Ambiente_preventivi a;
        Dati_ordini &e = a.e;
        modifica(e.tab_mag, 1, {{"TIPOVORN", QStringLiteral("S")}});
        // A3 comes in packs of six, which is what makes its quantity of 10 wrong and gives the "6
        // - 12" of the message.
        aggiungi(e.articoli, {{"CODICE", QStringLiteral("A3")},
                              {"DESC", QStringLiteral("TASSELLO 8")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PEZZIXCONF", 6},
                              {"PREZZO_1", 1}});
        Tabella lav(QStringLiteral("_LAVDET"));
        ASSERT_TRUE(Crea_tabella_lavdet(lav));
        lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        for (const Riga &r : c.righe)
            aggiungi(lav, {{"CODICE", QString::fromLatin1(c.codice)},
                           {"TIPO", QString::fromLatin1(r.tipo)},
                           {"ARTICOLO", QString::fromLatin1(r.articolo)},
                           {"DESC", QStringLiteral("RIGA LAVAGNA")},
                           {"IVA", QString::fromLatin1(r.iva)},
                           {"QTA", r.qta},
                           {"PREZZO", r.prezzo},
                           {"SCONTO1", r.sconto1},
                           {"SELEZIONA", r.seleziona}});
        // The test lets go of the board table before the import works on it.
        lav.Close();

        Preventivo_cliente p;
        ASSERT_TRUE(p.Apri());
        p.Nuovo();
        p.testata.data = Data_prova;
        ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
        // The import works on the quote's own buffer and gets back to the quote through two
        // functions: one completes an article line, the other brings a line's amount into the
        // running totals.
        Documento_lavagna d{p.Buffer(), e.articoli, e.artvar, e.tab_iva, e.tab_mag};
        d.novalori = c.novalori;
        d.dati_articolo = [&p] { return p.dati_articolo(false, true); };
        d.importo_dettaglio = [&p](char segno) { p.Importo_dettaglio(segno); };
        // Prompts raised during the preparation are dropped, so that the list holds those of the
        // import alone.
        a.servizi.prompts.calls.clear();
        // The result counts the lines that came in. A3 with its quantity at 0 counts, ZZ does not.
        EXPECT_EQ(Importa_lavagna_documento(d), int(c.attese.size()));
        Tabella &b = p.Buffer();
        ASSERT_EQ(b.RecCount(), c.attese.size());
        for (size_t i = 0; i < c.attese.size(); ++i) {
            const Atteso &t = c.attese[i];
            b.Go(uint32_t(i + 1));
            EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(t.articolo));
            EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(t.desc));
            EXPECT_EQ(b.GetTrimString("IVA"), QString::fromLatin1(t.iva));
            EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), t.qta);
            EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), t.prezzo);
            EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), t.sconto1);
        }
        if (c.messaggio) {
            // The A3 warning is always expected ahead of the case's own message. Another case with
            // a message would need the same A3 row, or this list would have to change.
            QStringList attesi{QStringLiteral("ATTENZIONE !\n\nARTICOLO : A3 / RIGA LAVAGNA\n\nQtà errata. DIGITARE : "
                                              "6 - 12\n\nIl codice verrà importato con qtà a zero."),
                               QString::fromUtf8(c.messaggio)};
            EXPECT_EQ(a.servizi.prompts.texts(), attesi);
        } else {
            EXPECT_TRUE(a.servizi.prompts.calls.empty()) << a.servizi.prompts.texts().join("|").toStdString();
        }
        // The board's rows are used up.
        lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        // The rows are gone altogether, the unmarked and refused ones included.
        EXPECT_EQ(lav.RecCount(), 0u);
        lav.Close();
    }
}

// A quote takes the article's VAT code even when it is a used-goods code
// and asks no control-list password; the same article on an order loses the
// code and, refused, its price (list 1 = 9.50 below list 2 = 20).
TEST(PreventiviClienti, NoUsedGoodsCodesAndNoControlListInQuotes)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    // Code 22, which is A1's own VAT code, is set as the used-goods code, and list 2 as the
    // control list. A1 then runs into both rules at once.
    modifica(e.tab_mag, 1, {{"ESESCAUSA", QStringLiteral("22")}, {"CONORDLIS", 2}});
    modifica(e.articoli, e.a1, {{"PREZZO_2", 20}});

    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    p.Nuovo();
    p.testata.data = Data_prova;
    ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
    Tabella &b = p.Buffer();
    b.AppendBlank();
    // The line is built by hand with type and article only, so VAT code and price can only come
    // from `dati_articolo`.
    b.ReplaceString("TIPO", QStringLiteral("A"));
    b.ReplaceString("ARTICOLO", QStringLiteral("A1"));
    b.Commit();
    bool fatto = false;
    // The helper's result says whether a window had to be closed. The result of the call itself is
    // therefore kept apart in `fatto`.
    EXPECT_FALSE(test::closeModalOf([&] { fatto = p.dati_articolo(false, true); }));
    EXPECT_TRUE(fatto);
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9.5);
    p.Chiudi();

    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    Tabella &r = o.Buffer();
    r.AppendBlank();
    r.ReplaceString("TIPO", QStringLiteral("A"));
    r.ReplaceString("ARTICOLO", QStringLiteral("A1"));
    r.Commit();
    QString testo;
    // The steps for the window are set up before the call, because `dati_articolo` does not return
    // while the window is open. Escape refuses the password.
    test::driveModal({[&testo](QWidget *m) {
        testo = test::child<QLabel>(m, "LB_D_INFO")->text();
        test::press(m, Qt::Key_Escape);
    }});
    // The call succeeds even after the refusal: the line stays, with its price at 0 and no VAT
    // code.
    ASSERT_TRUE(o.dati_articolo(false, true));
    EXPECT_EQ(testo, QStringLiteral("ATTENZIONE !\n\nArticolo con prezzo/sconti calcolato minore del consentito."));
    EXPECT_TRUE(r.GetTrimString("IVA").isEmpty());
    EXPECT_DOUBLE_EQ(r.GetDouble("PREZZO"), 0);
}

// Quote lines: a code's further descriptions come after it without a
// sorting text; the article notes follow a typed article, not one that a
// board import brings.
TEST(PreventiviClienti, FurtherDescriptionsAndNotesOfQuoteLines)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    modifica(e.artvar, e.spesa, {{"DESC2", QStringLiteral("CARTONE RINFORZATO")}});
    Tabella artnote;
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(artnote, {{"CODICE", QStringLiteral("A1")}, {"NOTE_A", QStringLiteral("SOLO SU ORDINAZIONE")}});
    artnote.Close();
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    p.Nuovo();
    p.testata.data = Data_prova;
    ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
    p.note_articolo = QStringLiteral("A");
    Tabella &b = p.Buffer();
    // Lists the lines as article|description. It leaves the pointer on the last record, so checks
    // on the current record have to come before it.
    auto righe = [&] {
        QStringList v;
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            v << b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC");
        }
        return v;
    };
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral("IMBAL"));
    b.Commit();
    // The further descriptions are offered by a question, and its answer has to be waiting before
    // the line is completed.
    a.servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(p.dati_articolo(false, true));
    // The description was added as a line of its own, yet the pointer is back on the code's line,
    // where the caller goes on working.
    EXPECT_EQ(b.RecNo(), 1u);
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?")});
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("A"));
    b.ReplaceString("ARTICOLO", QStringLiteral("A1"));
    b.Commit();
    ASSERT_TRUE(p.dati_articolo(false, true));
    // Both the further description and the note arrive as ".3" lines right after the line they
    // belong to. The note was stored in capitals and comes out in small letters.
    EXPECT_EQ(righe(), QStringList({QStringLiteral("IMBAL|IMBALLO"), QStringLiteral(".3|CARTONE RINFORZATO"),
                                    QStringLiteral("A1|VITE 6X40"), QStringLiteral(".3|solo su ordinazione")}));

    // The board's A1 row, imported as the form does it: no notes.
    Tabella lav(QStringLiteral("_LAVDET"));
    ASSERT_TRUE(Crea_tabella_lavdet(lav));
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    aggiungi(lav, {{"CODICE", QStringLiteral("XX")},
                   {"TIPO", QStringLiteral("A")},
                   {"ARTICOLO", QStringLiteral("A1")},
                   {"DESC", QStringLiteral("RIGA LAVAGNA")},
                   {"IVA", QStringLiteral("22")},
                   {"QTA", 1},
                   {"PREZZO", 3},
                   {"SELEZIONA", 1}});
    lav.Close();
    Documento_lavagna d{b, e.articoli, e.artvar, e.tab_iva, e.tab_mag};
    d.dati_articolo = [&p] { return p.dati_articolo(false, true); };
    d.importo_dettaglio = [&p](char segno) { p.Importo_dettaglio(segno); };
    // Notes are meant for lines typed by the user, so this flag goes off for the import. It must
    // go on again afterwards, or later typed articles would come without their notes.
    p.inserimento_interattivo = false;
    EXPECT_EQ(Importa_lavagna_documento(d), 1);
    p.inserimento_interattivo = true;
    // Four lines from before plus the imported one. A sixth would be A1's note brought in by
    // mistake.
    ASSERT_EQ(b.RecCount(), 5u);
    b.Go(5);
    EXPECT_EQ(b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC"), QStringLiteral("A1|RIGA LAVAGNA"));
}

// With a language of the descriptions, a quote's article line takes its
// translation and a second translated description follows it on a
// descriptive line (in place of the article's notes); an article without a
// translation keeps its own description and brings its notes. Read back
// from the stored quote lines.
TEST(PreventiviClienti, ArticleLinesTakeTheTranslationOfTheChosenLanguage)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    Tabella arttra, artnote;
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("SCREW 6X40")},
                      {"DESC2", QStringLiteral("STAINLESS STEEL")}});
    // A2 is translated into DE only. With EN chosen it counts as having no translation.
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A2")},
                      {"CODLIN", QStringLiteral("DE")},
                      {"DESC1", QStringLiteral("SCHRAUBE M8")}});
    // Both articles have the same note, so its absence after A1 is due to the translation and not
    // to missing data.
    for (const char *codice : {"A1", "A2"})
        aggiungi(artnote, {{"CODICE", QString::fromLatin1(codice)}, {"NOTE_A", QStringLiteral("SOLO SU ORDINAZIONE")}});
    arttra.Close();
    artnote.Close();
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    p.Nuovo();
    p.testata.data = Data_prova;
    ASSERT_TRUE(p.Applica_cliente(e.cliente, true));
    p.note_articolo = QStringLiteral("A");
    // The language is set before the lines are added, because the translation is fetched as each
    // line goes in.
    p.lingua = QStringLiteral("EN");
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A1", 4, 25)));
    ASSERT_TRUE(p.Aggiungi_riga(Dati_ordini::riga("A2", 2, 20)));
    // The descriptive line adds nothing to the totals.
    EXPECT_DOUBLE_EQ(p.correnti.merce, 140);
    EXPECT_DOUBLE_EQ(p.correnti.quantita, 6);
    ASSERT_TRUE(p.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();

    QStringList righe;
    a.prevemov.Refresh();
    for (uint32_t r = 1; r <= a.prevemov.RecCount(); ++r) {
        a.prevemov.Go(r);
        if (!a.prevemov.IsDeleted())
            righe << a.prevemov.GetTrimString("TIPO") + u'|' + a.prevemov.GetTrimString("ARTICOLO") + u'|' +
                         a.prevemov.GetTrimString("DESC") + u'|' + QString::number(a.prevemov.GetDouble("QTA"));
    }
    // A1 is followed by its second translated description and no note, A2 by its note. The ".3"
    // lines carry quantity 0, which is why the pieces above stay at 4 + 2.
    EXPECT_EQ(righe, QStringList({QStringLiteral("A|A1|SCREW 6X40|4"), QStringLiteral("V|.3|STAINLESS STEEL|0"),
                                  QStringLiteral("A|A2|BULLONE M8|2"), QStringLiteral("V|.3|solo su ordinazione|0")}));
}

namespace {

// The lock window: keeps what it was told and gives up at the first wait.
class Finestra_preventivi : public Finestra_blocco
{
public:
    // The window keeps a reference and not a copy. The list therefore has to outlive each window,
    // and it still holds the texts after the window is gone.
    explicit Finestra_preventivi(QStringList &righe) : m_righe(righe) {}
    // Texts are added to the list, so those of several waits pile up until the test clears it.
    void Imposta_righe(const QStringList &righe) override { m_righe << righe; }
    bool Mostra() override { return true; }
    // Returning true ends the wait at once, as if the user had given up.
    bool Attendi(int) override { return true; }

private:
    QStringList &m_righe;
};

} // namespace

// The save and the deletion wait for the quote lines and the counter with
// their names; giving up writes nothing.
TEST(PreventiviClienti, ALockWaitNamesTheQuoteTables)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    QStringList righe;
    Ganci_lib().finestra_blocco = [&] { return std::make_unique<Finestra_preventivi>(righe); };
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    preventivoTipo(p, e);
    // Record 0 stands for a lock on the whole table, another value for that single record. The
    // lines are locked as a table and the counter as record 1 of its table.
    for (auto [tabella, record, testo] : {std::tuple{&a.prevemov, 0u, "Tabella Dettagli Preventivi Clienti"},
                                          std::tuple{&e.tab_mag, 1u, "Tabella Magazzino"}}) {
        SCOPED_TRACE(testo);
        righe.clear();
        // The lock is taken through the fixture's handle, which the quote object sees as another
        // user's.
        ASSERT_TRUE(record == 0 ? tabella->Flock() : tabella->Rlock(record));
        EXPECT_FALSE(p.Salva());
        tabella->Unlock(0);
        EXPECT_TRUE(righe.contains(QString::fromUtf8(testo))) << righe.join(u'|').toStdString();
        // No header may be on disk in either case, although the lock that is missing is on another
        // table.
        EXPECT_EQ(a.vivi(e.preventi), 0);
    }
    ASSERT_TRUE(p.Salva());
    // After two refused saves the quote still goes in as number 12, so giving up cost no number.
    ASSERT_TRUE(p.Carica(12, Data_prova));
    righe.clear();
    ASSERT_TRUE(a.prevemov.Flock());
    EXPECT_FALSE(p.Elimina());
    a.prevemov.Unlock(0);
    EXPECT_TRUE(righe.contains(QStringLiteral("Tabella Dettagli Preventivi Clienti")));
    // Giving up the deletion leaves both lines in place.
    EXPECT_EQ(a.vivi(a.prevemov), 2);
    // The hook refers to the local list `righe`, so it is removed before the test ends.
    Ganci_lib().finestra_blocco = {};
}

// A new header the quotes table will not take: its own message, nothing
// written, and the quote saves once the table is free.
TEST(PreventiviClienti, AHeaderTheTableRefusesIsNotConfirmed)
{
    Ambiente_preventivi a;
    Dati_ordini &e = a.e;
    Preventivo_cliente p;
    ASSERT_TRUE(p.Apri());
    preventivoTipo(p, e);
    // Lines and counter are free here and only the header's table is held, which brings the save
    // to a different message from that of a lock wait.
    ASSERT_TRUE(e.preventi.Flock());
    EXPECT_FALSE(p.Salva());
    e.preventi.Unlock(0);
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nLa Tabella Preventivi Clienti è bloccata da altro utente.\nImpossibile "
                             "confermare il documento."))
        << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(a.vivi(e.preventi), 0);
    // The lines could have been written, since their table is free. They must not stay behind
    // without a header.
    EXPECT_EQ(a.vivi(a.prevemov), 0);
    // The same object saves without being filled again, so the refusal has left the entered quote
    // intact.
    EXPECT_TRUE(p.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(a.vivi(e.preventi), 1);
}
