/*
 * Exercises the removal of what is still to be delivered on an order against real tables in a
 * temporary work area, and two smaller helpers: turning article notes into order lines and looking
 * up a miscellaneous code. Each test fills the tables through the Ordini fixture, puts rows in a
 * work table that say what to do with which order line, and calls the routine with a request
 * pointing at those tables. It then reads back lines, notes, articles and header, by record
 * number. The routine may close the notes table, so tests that read it afterwards open it again.
 * Two tests also cover the posting journal: undo by an enclosing bracket, and recovery after a
 * process killed in mid-write.
 */
#include "lib/documenti/residui_ordini.h"
#include "lib/ganci.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/ricerche.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "lib/documenti/magazzino_fixture.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// kData goes into the tables and kDataTesto into the request. Both must name the same day, because
// an order is matched by number and date together.
const QDate kData(2025, 3, 10);
const QString kDataTesto = QStringLiteral("10.03.2025");

// One row of the work table, which drives the removal. The defaults suit the commonest row, one
// that is selected and carries no article code.
struct Riga_lavoro
{
    // Only rows with 1 are acted on; a row with 0 leaves its order line as it is.
    int eliminato;
    const char *tipo;
    // Both are physical record numbers, not codes: punta is the order line's record and recart the
    // article's. A punta of 0 means no line, and the row is skipped.
    uint32_t punta, recart;
    double qta;
    bool selezione = true;
    int tipocodice = 0;
    // When filled, the code must agree with the article found at recart or that article's quantity
    // is not moved. Left empty, as in most tests, the record number alone decides.
    const char *articolo = "";
};

// Tables, work table and request builders shared by the tests. Each test creates its own instance,
// so nothing carries over from one to the next.
struct Ordini
{
    // Declared first so that the area exists before any table is opened in it and is torn down
    // only after the tables, since members are destroyed in reverse order.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella ordcli, ordmovc, ordnotc, ordfor, ordmovf, articoli, artvar, iva, artnote;
    Tabella lavoro{QStringLiteral("_RESIDUI")};

    // Seeds only what several tests need: a 22% rate, an exempt code at 0% and the TRASP
    // miscellaneous code. Checks here are EXPECT, since the ASSERT macros return from the function
    // and cannot be used in a constructor.
    Ordini()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(ordnotc, QStringLiteral("ORDNOTC"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(artnote, QStringLiteral("ARTNOTE"));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(iva, {{"CODICE", "E8"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Non imp. art. 8"}, {"NATNEW", "N3.1"}});
        aggiungi(artvar, {{"CODICE", "TRASP"}, {"DESC", "Trasporto"}, {"TIPOCODICE", 1}});
        const QString file = QStringLiteral("_RESIDUI.DBF");
        // The four lists are matched by position, so a new column needs an entry in each of them.
        // QTA is the only one with decimals, three of them.
        EXPECT_TRUE(Crea_tabella_lavoro(
            lavoro, {.cartella = Sessione_corrente().Area_comune_2,
                     .file = file,
                     .nomi = {"ELIMINATO", "TIPO", "PUNTA", "ARTICOLO", "RECART", "TIPOCODICE", "QTA", "SELEZIONE"},
                     .tipi = {'N', 'C', 'N', 'C', 'N', 'N', 'N', 'L'},
                     .larghezze = {1, 1, 8, 20, 8, 1, 13, 1},
                     .decimali = {0, 0, 0, 0, 0, 0, 3, 0}}));
        EXPECT_TRUE(Apri_file_tabella(lavoro, true, file, {}, Sessione_corrente().Area_comune_2, true));
    }

    // Appends a line of order 5 of kData, then writes the given fields on that same record. The
    // record number returned is what goes into punta and into the later checks.
    uint32_t riga(Tabella &righe, int dettaglio, Valori valori)
    {
        const uint32_t r = aggiungi(righe, {{"NUMERO", 5}, {"DATA", kData}, {"DETTAGLIO", dettaglio}});
        modifica(righe, r, valori);
        return r;
    }
    // A note belongs to a line through number, date and DETTAGLIO, not through a record number, so
    // dettaglio must repeat the value given to riga.
    uint32_t nota(int numero, int dettaglio)
    {
        return aggiungi(ordnotc, {{"NUMERO", numero}, {"DATA", kData}, {"DETTAGLIO", dettaglio}});
    }
    // Rows are appended in the order given and committed one by one, so the file is complete
    // before the routine reads it.
    void lavora(std::initializer_list<Riga_lavoro> righe)
    {
        for (const Riga_lavoro &r : righe) {
            lavoro.AppendBlank();
            lavoro.ReplaceDouble("ELIMINATO", r.eliminato);
            lavoro.ReplaceString("TIPO", QString::fromLatin1(r.tipo));
            lavoro.ReplaceDouble("PUNTA", r.punta);
            lavoro.ReplaceDouble("RECART", r.recart);
            lavoro.ReplaceDouble("QTA", r.qta);
            lavoro.ReplaceLogical("SELEZIONE", r.selezione);
            lavoro.ReplaceDouble("TIPOCODICE", r.tipocodice);
            lavoro.ReplaceString("ARTICOLO", QString::fromLatin1(r.articolo));
            lavoro.Commit();
        }
    }
    // The tables of customer orders, or with fornitore those of supplier orders (no notes).
    Richiesta_residui_ordini richiesta(uint32_t testata, int numero, bool fornitore = false)
    {
        // The request holds bare pointers to the fixture's tables, so it must not outlive the
        // fixture. cliente has to agree with the tables chosen, hence both come from the one flag.
        return {.testate = fornitore ? &ordfor : &ordcli,
                .righe = fornitore ? &ordmovf : &ordmovc,
                .lavoro = &lavoro,
                .note = fornitore ? nullptr : &ordnotc,
                .articoli = &articoli,
                .artvar = &artvar,
                .tab_iva = &iva,
                .tabm2 = &catalogo,
                .record_testata = testata,
                .numero = numero,
                .data = kDataTesto,
                .cliente = !fornitore};
    }
    bool eliminaCliente(uint32_t testata, const QString &esenzione = {})
    {
        Richiesta_residui_ordini r = richiesta(testata, 5);
        r.esenzione = esenzione;
        return Elimina_residui_ordini(r);
    }
    // Order 5 with one line of 4 ART1, nothing delivered.
    struct Ordine_semplice
    {
        // Tests unpack this with structured bindings, which go by position. All three are
        // uint32_t, so a change of order would compile and silently swap the record numbers.
        uint32_t articolo, testata, riga;
    };
    Ordine_semplice ordineSemplice(double impegnato, const char *stato = "")
    {
        Ordine_semplice o;
        o.articolo = aggiungi(articoli, {{"CODICE", "ART1"}, {"IMPEGNATO", impegnato}});
        o.testata = aggiungi(ordcli, {{"NUMERO", 5}, {"DATA", kData}, {"STATO", stato}});
        o.riga = riga(ordmovc, 1, {{"TIPO", "A"}, {"ARTICOLO", "ART1"}, {"IVA", "22"}, {"QTAORD", 4}, {"PREZZO", 1}});
        return o;
    }
    // This and valore leave the table positioned on r. A test that reads several header fields
    // therefore calls Go on the header itself first.
    static bool cancellato(Tabella &t, uint32_t r)
    {
        t.Go(r);
        return t.IsDeleted();
    }
    static double valore(Tabella &t, uint32_t r, const char *campo)
    {
        t.Go(r);
        return t.GetDouble(campo);
    }
};

// Lock window that gives up at once.
class Rinuncia : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    // True on the first call ends the wait, so a test that meets a held lock fails at once instead
    // of hanging.
    bool Attendi(int) override { return true; }
};

} // namespace

// Runs each kind of work row through one order, then follows the effect on lines, notes, reserved
// quantities, totals and state.
TEST(ResiduiOrdini, CustomerOrderLinesArticlesTotalsAndState)
{
    Ordini o;
    const uint32_t art1 = aggiungi(o.articoli, {{"CODICE", "ART1"}, {"IMPEGNATO", 20}});
    const uint32_t art2 = aggiungi(o.articoli, {{"CODICE", "ART2"}, {"IMPEGNATO", 5}});
    const uint32_t testata = aggiungi(
        o.ordcli, {{"NUMERO", 5}, {"DATA", kData}, {"STATO", "I"}, {"SCONTO1", 10}, {"SCONTOPAG", 2}, {"CODAGE", 3}});
    // Another order with the same number on another date must stay as it is.
    const uint32_t altra = aggiungi(o.ordmovc, {{"NUMERO", 5},
                                                {"DATA", QDate(2025, 3, 11)},
                                                {"DETTAGLIO", 1},
                                                {"TIPO", "A"},
                                                {"ARTICOLO", "ART1"},
                                                {"QTAORD", 9}});
    const uint32_t l1 = o.riga(o.ordmovc, 1,
                               {{"TIPO", "A"},
                                {"ARTICOLO", "ART1"},
                                {"IVA", "22"},
                                {"QTAORD", 10},
                                {"PREZZO", 5},
                                {"IMPORTO", 50},
                                {"PROVV", 5}});
    // 8 ordered less 3 delivered leaves 5, the quantity of its work row, so the line closes at 3.
    // The amount becomes 3 x 10 less 5%, which is 28.50.
    const uint32_t l2 = o.riga(o.ordmovc, 2,
                               {{"TIPO", "A"},
                                {"ARTICOLO", "ART2"},
                                {"IVA", "22"},
                                {"QTAORD", 8},
                                {"QTACONS", 3},
                                {"PREZZO", 10},
                                {"SCONTO1", 5},
                                {"PROVV", 5}});
    // 2 delivered plus the 1 taken gives a new ordered quantity of 3, and 3 x 2.5 = 7.50.
    const uint32_t l3 =
        o.riga(o.ordmovc, 3,
               {{"TIPO", "A"}, {"ARTICOLO", "ART1"}, {"IVA", "22"}, {"QTAORD", 6}, {"QTACONS", 2}, {"PREZZO", 2.5}});
    const uint32_t l4 = o.riga(o.ordmovc, 4, {{"TIPO", "V"}, {"ARTICOLO", ".3"}, {"DESC", "Consegna al piano"}});
    const uint32_t l5 =
        o.riga(o.ordmovc, 5,
               {{"TIPO", "V"}, {"ARTICOLO", "TRASP"}, {"IVA", "22"}, {"QTAORD", 1}, {"PREZZO", 15}, {"IMPORTO", 15}});
    // The unit "om" sets this line apart in the totals: its amount of 4 stays out of the goods
    // total but still counts in the base for VAT.
    const uint32_t l6 = o.riga(o.ordmovc, 6,
                               {{"TIPO", "A"},
                                {"ARTICOLO", "ART3"},
                                {"IVA", "22"},
                                {"UM", "om"},
                                {"QTAORD", 2},
                                {"PREZZO", 2},
                                {"IMPORTO", 4}});
    // One note on the line that is deleted and one on a line that is only reduced: the first must
    // go with its line, the second must stay.
    const uint32_t n1 = o.nota(5, 1), n2 = o.nota(5, 2);
    o.lavora({{1, "A", l1, art1, 10},       // whole line, nothing delivered: deleted
              {1, "A", l2, art2, 5, false}, // not taken, residue = row: closed at delivered
              {1, "A", l3, art1, 1},        // taken: ordered becomes delivered + taken
              {0, "A", l6, 0, 2},           // not marked
              {1, "A", altra, art1, 9},     // a line of another order
              {1, "A", 0, art1, 3},
              {1, "A", l3, art1, 0}}); // no line, no quantity

    ASSERT_TRUE(o.eliminaCliente(testata));

    EXPECT_FALSE(o.ordnotc.IsOpen()); // closed again by the routine
    apriTabella(o.ordnotc, QStringLiteral("ORDNOTC"));
    EXPECT_TRUE(Ordini::cancellato(o.ordmovc, l1));
    EXPECT_TRUE(Ordini::cancellato(o.ordnotc, n1));
    EXPECT_FALSE(Ordini::cancellato(o.ordnotc, n2));
    EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, altra, "QTAORD"), 9);
    struct Atteso
    {
        uint32_t riga;
        double qtaord, importo, netto;
    };
    // The net takes the header discounts of 10% and 2% one after the other: 28.50 x 0.9 x 0.98 =
    // 25.137, rounded to 25.14, and 7.50 gives 6.615, rounded to 6.62.
    for (const Atteso &a : {Atteso{l2, 3, 28.50, 25.14}, Atteso{l3, 3, 7.50, 6.62}}) {
        EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, a.riga, "QTAORD"), a.qtaord) << a.riga;
        EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, a.riga, "IMPORTO"), a.importo) << a.riga;
        EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, a.riga, "IMPNETTO"), a.netto) << a.riga;
    }
    EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, l6, "QTAORD"), 2);
    EXPECT_FALSE(Ordini::cancellato(o.ordmovc, l4));
    EXPECT_FALSE(Ordini::cancellato(o.ordmovc, l5));
    // ART1: 20 - 10 (line 1 gone) - (6 - 2) + 1; ART2: 5 - (8 - 3).
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art1, "IMPEGNATO"), 7);
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art2, "IMPEGNATO"), 0);

    o.ordcli.Go(testata);
    // The order had STATO I. Now 3 of 3 and 2 of 3 are delivered on the article lines touched,
    // with l6 still open, so it is partly delivered.
    EXPECT_EQ(o.ordcli.GetTrimString("STATO"), u"P");
    // Goods are 28.50 + 7.50 = 36.00 and net 25.14 + 6.62 = 31.76, the difference of 4.24 being
    // the discount. The TRASP line adds 15.00 of charges, giving 46.76. VAT is 22% of 46.76 plus
    // the 4 of the "om" line: 50.76 x 0.22 = 11.17 rounded. That 4 is not in TGEN, which is 46.76
    // + 11.17 = 57.93. Commission is 5% of 25.14 alone, since l3 has no PROVV.
    const std::pair<const char *, double> totali[] = {
        {"TMER", 36.00}, {"TSCO", 4.24},  {"TSPE", 15.00},  {"TNET", 31.76}, {"TIMP", 46.76},
        {"TIVA", 11.17}, {"TGEN", 57.93}, {"TMERA", 31.76}, {"TPROV", 1.26},
    };
    for (auto [campo, atteso] : totali)
        EXPECT_NEAR(o.ordcli.GetDouble(campo), atteso, 1e-9) << campo;
    // Nothing left locked, no journal left.
    EXPECT_FALSE(o.ordmovc.FileLocked());
    EXPECT_FALSE(o.articoli.Locked(art1));
    // Files starting with _REG in the area belong to the journal; one left behind would look like
    // a posting cut short.
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// No line carries PROVV here, so the 10% of PROVAGE on the header applies to the whole goods
// total.
TEST(ResiduiOrdini, StateAndCommissionFromTheHeaderWhenNoLineHasOne)
{
    Ordini o;
    const uint32_t art = aggiungi(o.articoli, {{"CODICE", "ART1"}, {"IMPEGNATO", 3}});
    const uint32_t testata = aggiungi(o.ordcli, {{"NUMERO", 5}, {"DATA", kData}, {"CODAGE", 1}, {"PROVAGE", 10}});
    o.riga(o.ordmovc, 1,
           {{"TIPO", "A"},
            {"ARTICOLO", "ART1"},
            {"IVA", "22"},
            {"QTAORD", 5},
            {"QTACONS", 5},
            {"PREZZO", 1},
            {"IMPORTO", 5}});
    const uint32_t l2 = o.riga(o.ordmovc, 2,
                               {{"TIPO", "A"},
                                {"ARTICOLO", "ART1"},
                                {"IVA", "22"},
                                {"QTAORD", 4},
                                {"QTACONS", 1},
                                {"PREZZO", 1},
                                {"IMPORTO", 4}});
    // The 3 still due are dropped without being taken, so the line closes at the 1 already
    // delivered and the 3 reserved go down to 0.
    o.lavora({{1, "A", l2, art, 3, false}});
    ASSERT_TRUE(o.eliminaCliente(testata));
    EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, l2, "QTAORD"), 1);
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "IMPEGNATO"), 0);
    o.ordcli.Go(testata);
    EXPECT_EQ(o.ordcli.GetTrimString("STATO"), u"E"); // 6 delivered of 6 ordered
    EXPECT_DOUBLE_EQ(o.ordcli.GetDouble("TMERA"), 6);
    // The goods are worth 5 + 1 = 6, so commission is 0.6 and the total with 22% VAT is 7.32.
    EXPECT_DOUBLE_EQ(o.ordcli.GetDouble("TPROV"), 0.6);
    EXPECT_DOUBLE_EQ(o.ordcli.GetDouble("TGEN"), 7.32);
}

// The line that remains is only descriptive text. It does not keep the order alive, so it goes
// too, along with both notes and the header.
TEST(ResiduiOrdini, LastGoodsLineGoneTakesTheOrderWithIt)
{
    Ordini o;
    const auto [art, testata, l1] = o.ordineSemplice(4);
    const uint32_t l2 = o.riga(o.ordmovc, 2, {{"TIPO", "V"}, {"ARTICOLO", ".3"}, {"DESC", "Nota"}});
    const uint32_t n1 = o.nota(5, 1), n2 = o.nota(5, 2);
    o.lavora({{1, "A", l1, art, 4}});
    ASSERT_TRUE(o.eliminaCliente(testata));
    apriTabella(o.ordnotc, QStringLiteral("ORDNOTC"));
    EXPECT_TRUE(Ordini::cancellato(o.ordcli, testata));
    for (uint32_t r : {l1, l2})
        EXPECT_TRUE(Ordini::cancellato(o.ordmovc, r)) << r;
    for (uint32_t r : {n1, n2})
        EXPECT_TRUE(Ordini::cancellato(o.ordnotc, r)) << r;
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "IMPEGNATO"), 0);
}

// Supplier orders move ORDINATO on the article where customer orders move IMPEGNATO. The article
// starts with different values in the two fields, so a write to the wrong one shows.
TEST(ResiduiOrdini, SupplierOrderUsesItsOwnExemptionAndTheOrderedQuantity)
{
    Ordini o;
    const uint32_t art = aggiungi(o.articoli, {{"CODICE", "ART1"}, {"ORDINATO", 10}, {"IMPEGNATO", 7}});
    const uint32_t testata = aggiungi(o.ordfor, {{"NUMERO", 5}, {"DATA", kData}, {"ESENZIONE", "E8"}});
    const uint32_t l1 = o.riga(o.ordmovf, 1,
                               {{"TIPO", "A"},
                                {"ARTICOLO", "ART1"},
                                {"IVA", "22"},
                                {"QTAORD", 10},
                                {"QTACONS", 4},
                                {"PREZZO", 2},
                                {"IMPORTO", 20}});
    o.lavora({{1, "A", l1, art, 2}});
    Richiesta_residui_ordini r = o.richiesta(testata, 5, true);
    // Set on purpose to a code other than the header's E8. If the request won, VAT on 12 would be
    // 2.64 instead of 0.
    r.esenzione = QStringLiteral("22");
    ASSERT_TRUE(Elimina_residui_ordini(r));
    EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovf, l1, "QTAORD"), 6);
    EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovf, l1, "IMPORTO"), 12);
    // The net amount on the line stays at 0 for a supplier order, although IMPORTO is worked out
    // again.
    EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovf, l1, "IMPNETTO"), 0);
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "ORDINATO"), 6); // 10 - (10 - 4) + 2
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "IMPEGNATO"), 7);
    o.ordfor.Go(testata);
    EXPECT_EQ(o.ordfor.GetTrimString("STATO"), u"P");
    EXPECT_DOUBLE_EQ(o.ordfor.GetDouble("TIMP"), 12);
    EXPECT_DOUBLE_EQ(o.ordfor.GetDouble("TIVA"), 0); // E8 replaces 22
    EXPECT_DOUBLE_EQ(o.ordfor.GetDouble("TGEN"), 12);
}

// Three refusals: no header record, a number that does not match the header, and an article lock
// that cannot be had. Each must return false with the data as it was.
TEST(ResiduiOrdini, LockGivenUpOrNoOrderChangesNothing)
{
    Ordini o;
    const auto [art, testata, l1] = o.ordineSemplice(4);
    o.lavora({{1, "A", l1, art, 4}});
    // ORDNOTC is not in the snapshot because the refused call leaves it closed, as checked further
    // down.
    const auto prima = Magazzino::fotografia({&o.ordcli, &o.ordmovc, &o.articoli});

    EXPECT_FALSE(o.eliminaCliente(0));
    EXPECT_FALSE(Elimina_residui_ordini(o.richiesta(testata, 6))); // not that order
    {
        // Another workstation holds the article; the user gives up waiting.
        Tabella altra(QStringLiteral("ARTICOLI"));
        // A second handle on the same file stands in for the other workstation; its lock on the
        // article has to be refused to the handle in the fixture.
        apriTabella(altra, QStringLiteral("ARTICOLI"));
        ASSERT_TRUE(altra.Rlock(art));
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        EXPECT_FALSE(o.eliminaCliente(testata));
        EXPECT_FALSE(o.ordmovc.FileLocked()); // the locks taken before are released
        EXPECT_FALSE(o.ordnotc.IsOpen());
    }
    // Compared outside the block, once the second handle is gone.
    confrontaFotografie(prima, Magazzino::fotografia({&o.ordcli, &o.ordmovc, &o.articoli}));
}

TEST(ResiduiOrdini, StaleArticlePointerMovesNoOtherArticle)
{
    Ordini o;
    const auto [art, testata, l1] = o.ordineSemplice(4);
    const uint32_t altro = aggiungi(o.articoli, {{"CODICE", "ART2"}, {"IMPEGNATO", 6}});
    // The row points at the record of ART2 but names ART1. The order line is still deleted, yet
    // neither article moves: ART2 because the code differs, ART1 because it is not searched for in
    // its place.
    o.lavora({{1, "A", l1, altro, 4, true, 0, "ART1"}});
    ASSERT_TRUE(o.eliminaCliente(testata));
    EXPECT_TRUE(Ordini::cancellato(o.ordmovc, l1));
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, altro, "IMPEGNATO"), 6);
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "IMPEGNATO"), 4);
}

// When the caller has already begun a posting, the removal joins it, so cancelling that posting
// has to bring back lines, notes, article and header together.
TEST(ResiduiOrdini, CallersPostingBracketUndoesEveryWrite)
{
    Ordini o;
    const auto [art, testata, l1] = o.ordineSemplice(9, "P");
    const uint32_t l2 =
        o.riga(o.ordmovc, 2, {{"TIPO", "A"}, {"ARTICOLO", "ART1"}, {"IVA", "22"}, {"QTAORD", 5}, {"PREZZO", 1}});
    o.nota(5, 1);
    // l1 is dropped whole and deleted, while l2 goes from 5 to the 2 taken.
    o.lavora({{1, "A", l1, art, 4}, {1, "A", l2, art, 2}});
    const auto prima = Magazzino::fotografia({&o.ordcli, &o.ordmovc, &o.ordnotc, &o.articoli});

    Registrazione reg;
    ASSERT_TRUE(reg.Inizia(QStringLiteral("Bolla n° 3 del 10.03.2025"), Sessione_corrente().Area_1));
    ASSERT_TRUE(o.eliminaCliente(testata));
    EXPECT_TRUE(Ordini::cancellato(o.ordmovc, l1));
    // 9 - 4 for the deleted line, - 5 for the old quantity of l2, + 2 for the new one.
    EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "IMPEGNATO"), 2);
    EXPECT_TRUE(o.ordnotc.IsOpen()); // the bracket still needs it
    o.ordcli.Go(testata);
    EXPECT_EQ(o.ordcli.GetTrimString("STATO"), u"I");
    reg.Annulla(false);

    confrontaFotografie(prima, Magazzino::fotografia({&o.ordcli, &o.ordmovc, &o.ordnotc, &o.articoli}));
    o.ordcli.Go(testata);
    EXPECT_EQ(o.ordcli.GetTrimString("STATO"), u"P");
}

// A workstation died in the window of its write on the order header (the
// state and last date an automatic movement writes). The residual removal
// settles that header from the values the dead workstation left before it
// rewrites the header, so the recovery afterwards reads the recorded
// outcome instead of judging from a header changed since.
TEST(ResiduiOrdini, HeaderLeftInDoubtBySomeoneDeadIsSettledBeforeItsRewrite)
{
    // Values go into the journal text as hex digits, so a path with blanks or tabs cannot be
    // confused with the separators between fields.
    const auto hex = [](const std::string &s) {
        std::string h;
        // The unsigned type matters: with a signed char, a byte above 127 would give a negative
        // index after the shift.
        for (unsigned char c : s) {
            h += "0123456789ABCDEF"[c >> 4];
            h += "0123456789ABCDEF"[c & 15];
        }
        return h;
    };
    // Runs the death on either side of the write. With false the process dies after declaring the
    // write but before making it, with true once the new date is committed.
    for (const bool arrivata : {false, true}) {
        SCOPED_TRACE(arrivata);
        Ordini o;
        const uint32_t art = aggiungi(o.articoli, {{"CODICE", "ART1"}, {"IMPEGNATO", 3}});
        const uint32_t testata = aggiungi(o.ordcli, {{"NUMERO", 5}, {"DATA", kData}, {"STATO", "P"}});
        const uint32_t l1 = o.riga(o.ordmovc, 1,
                                   {{"TIPO", "A"},
                                    {"ARTICOLO", "ART1"},
                                    {"IVA", "22"},
                                    {"QTAORD", 4},
                                    {"QTACONS", 1},
                                    {"PREZZO", 1},
                                    {"IMPORTO", 4}});
        o.lavora({{1, "A", l1, art, 3, false}});
        const std::string righe = o.ordmovc.FilePath().string();

        // A real child process is needed because a killed process runs no destructors: its journal
        // stays open, while the system drops its file locks.
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            // The child opens its own handle on the header table, so the lock and the write are
            // its own and do not go through the parent's handle.
            Tabella ordcli(QStringLiteral("ORDCLI"));
            apriTabella(ordcli, QStringLiteral("ORDCLI"));
            Registrazione reg;
            // Leaving with _exit skips the clean-up of objects copied from the parent. The child
            // then ends normally instead of by a signal, so the parent's WIFSIGNALED check fails
            // and shows the status.
            if (!reg.Inizia(QStringLiteral("Bolla n° 9"), Sessione_corrente().Area_1) || !ordcli.Rlock(testata))
                ::_exit(4);
            ordcli.Go(testata);
            reg.Dichiara(o.ordmovc);
            // The intended values must be recorded before the record is touched. The date given
            // here is the one written below, which lets others tell later whether the write
            // arrived.
            reg.Inizio_scrittura(ordcli, testata,
                                 "\tR STATO STATO " + hex(righe) + "\tV DATAULT D  " + hex("20250312"));
            if (arrivata) {
                ordcli.ReplaceDate("DATAULT", QDate(2025, 3, 12));
                ordcli.Commit();
            }
            ::kill(::getpid(), SIGKILL);
        }
        // Waiting for the child also ensures that it is dead and its locks are gone before the
        // removal asks for the same header.
        int st = 0;
        ::waitpid(figlio, &st, 0);
        ASSERT_TRUE(WIFSIGNALED(st)) << st;

        ASSERT_TRUE(o.eliminaCliente(testata));
        // The dead workstation's slot names the header with its outcome
        // (layout in registrazione.h): 2 reached, 3 not reached.
        QFile sospese(QDir(Sessione_corrente().Area_1).filePath(QString::fromLatin1(giornale::File_sospese)));
        ASSERT_TRUE(sospese.open(QIODevice::ReadOnly));
        const QByteArray posti = sospese.read(64 * 24);
        int trovati = 0;
        // Slots are 24 bytes each, with the state in the first four and the record number in the
        // next four. memcpy reads them without assuming that the bytes are aligned. A state of 0
        // marks a slot not in use.
        for (int k = 0; k < 64; ++k) {
            uint32_t stato = 0, record = 0;
            std::memcpy(&stato, posti.constData() + k * 24, 4);
            std::memcpy(&record, posti.constData() + k * 24 + 4, 4);
            if (stato != 0 && record == testata) {
                ++trovati;
                EXPECT_EQ(stato, arrivata ? 2u : 3u);
            }
        }
        EXPECT_EQ(trovati, 1);

        // The first call finds the one posting of the dead child, and the second must find nothing
        // more to do.
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
        o.ordcli.Go(testata);
        // Recovery must not put back the old P over the state the removal wrote. The line was
        // closed at 1 and the article went from 3 to 0, and both must hold as well.
        EXPECT_EQ(o.ordcli.GetTrimString("STATO"), u"E"); // 1 delivered of 1 ordered
        // In the true case the date had reached the file and must be taken back; in the false case
        // it was never written.
        EXPECT_FALSE(o.ordcli.GetDate("DATAULT").isValid());
        EXPECT_DOUBLE_EQ(Ordini::valore(o.ordmovc, l1, "QTAORD"), 1);
        EXPECT_DOUBLE_EQ(Ordini::valore(o.articoli, art, "IMPEGNATO"), 0);
        EXPECT_FALSE(o.ordcli.Locked(testata));
    }
}

// Checks which notes are chosen, how the text is cleaned and split, and that the lines are added
// at the end of the table.
TEST(ResiduiOrdini, ArticleNotesBecomeDescriptiveLines)
{
    Ordini o;
    Tabella righe(QStringLiteral("_RIGHE"));
    ASSERT_TRUE(Crea_tabella_lavoro(righe, {.cartella = Sessione_corrente().Area_comune_2,
                                            .file = QStringLiteral("_RIGHE.DBF"),
                                            .nomi = {"ARTICOLO", "DESC", "TIPO", "ORDDET"},
                                            .tipi = {'C', 'C', 'C', 'C'},
                                            .larghezze = {20, 90, 1, 10},
                                            .decimali = {0, 0, 0, 0}}));
    ASSERT_TRUE(
        Apri_file_tabella(righe, true, QStringLiteral("_RIGHE.DBF"), {}, Sessione_corrente().Area_comune_2, true));
    // 11 + 79 + 5 = 95 characters, five more than DESC can hold, so the cut falls exactly before "
    // FINE".
    const QString lunga = QStringLiteral("NOTA LUNGA ") + QString(79, u'X') + QStringLiteral(" FINE");
    ASSERT_EQ(lunga.size(), 95);
    // NOTE_D is left empty between filled notes, to show that an empty one yields no line and does
    // not stop those after it.
    aggiungi(o.artnote, {{"CODICE", "ART1"},
                         {"NOTE_A", "  Fragile ÀB  "},
                         {"NOTE_B", "Seconda"},
                         {"NOTE_C", lunga},
                         {"NOTE_E", "Quinta"}});
    const uint32_t esistente = aggiungi(righe, {{"ARTICOLO", "ART1"}});

    struct Caso
    {
        const char *articolo, *scelta, *orddet;
        QStringList testi;
    };
    // The text contains only ASCII letters, so toLower matches the routine here. In the first note
    // the routine leaves the accented capital as it is: "ÀB" becomes "Àb".
    const QString lungaMin = lunga.toLower();
    // Choice "1" gives the first note only and "2" gives all that are filled, while letters pick
    // notes by their suffix, so "CE" means NOTE_C and NOTE_E.
    const Caso casi[] = {
        {"ART1", "1", "", {QStringLiteral("fragile Àb")}},
        {"ART1", "2", "7", {QStringLiteral("fragile Àb"), "seconda", lungaMin.left(90), " fine", "quinta"}},
        {"ART1", "CE", "", {lungaMin.left(90), QStringLiteral("fine"), "quinta"}},
        {"ART1", "D", "", {}}, // empty note
        {"ART2", "2", "", {}}, // no notes
        {"", "2", "", {}},
    };
    for (const Caso &c : casi) {
        const uint32_t prima = righe.RecCount();
        righe.Go(esistente);
        Inserisci_note_articolo(QString::fromLatin1(c.articolo), QString::fromLatin1(c.scelta), esistente, o.artnote,
                                righe, QString::fromLatin1(c.orddet));
        // The routine adds records but must return to the one the caller was on.
        EXPECT_EQ(righe.RecNo(), esistente) << c.scelta;
        QStringList testi;
        // The cases share one table and the lines pile up, so only records past the count taken
        // before the call belong to this case.
        for (uint32_t r = prima + 1; r <= righe.RecCount(); ++r) {
            righe.Go(r);
            testi << righe.GetTrimString("DESC");
            EXPECT_EQ(righe.GetTrimString("ARTICOLO"), u".3");
            EXPECT_EQ(righe.GetTrimString("TIPO"), u"V");
            EXPECT_EQ(righe.GetTrimString("ORDDET"), QString::fromLatin1(c.orddet));
        }
        QStringList attesi;
        // DESC is read back trimmed, so the expected pieces are trimmed too; the blank before
        // "fine" is not compared.
        for (const QString &t : c.testi)
            attesi << t.trimmed();
        EXPECT_EQ(testi, attesi) << c.articolo << " " << c.scelta;
    }
}

// With ordine 1 the text is matched against the code and with 2 against the description, ignoring
// case and outer blanks.
TEST(ResiduiOrdini, MiscellaneousCodeLookup)
{
    Ordini o;
    aggiungi(o.artvar, {{"CODICE", "BLOC"}, {"DESC", "Bloccato"}, {"STATUS", "bl"}});
    // Despite the field's name, 1 in ATTIVO means the code is switched off.
    aggiungi(o.artvar, {{"CODICE", "SPENTO"}, {"DESC", "Disattivo"}, {"ATTIVO", 1}});
    struct Caso
    {
        const char *codice;
        int ordine;
        bool stato;
        bool trovato;
        const char *messaggio;
    };
    // "TRAS" shows that the start of a code is not enough for a match. BLOC appears twice because
    // its status bars it only when controlla_stato is set.
    const Caso casi[] = {
        {" trasp ", 1, true, true, ""}, {"trasporto", 2, false, true, ""},
        {"TRAS", 1, false, false, ""},  {"BLOC", 1, true, false, "ATTENZIONE ! Codice non selezionabile"},
        {"BLOC", 1, false, true, ""},   {"SPENTO", 1, true, false, "ATTENZIONE ! Codice disattivato"},
    };
    for (const Caso &c : casi) {
        // Prompts pile up across calls, so they are cleared to tie each message to its own case.
        o.servizi.prompts.calls.clear();
        Articolo_vario_cercato cercato{.codice = QString::fromLatin1(c.codice),
                                       .ordine = c.ordine,
                                       .artvar = &o.artvar,
                                       .controlla_stato = c.stato,
                                       .messaggi = true};
        const int r = Cerca_articolo_vario(cercato);
        EXPECT_EQ(r > 0, c.trovato) << c.codice;
        EXPECT_EQ(o.servizi.prompts.texts().join(u'|'), QString::fromUtf8(c.messaggio)) << c.codice;
        // Only the " trasp " case gets here; it shows that the code handed back is the one stored
        // in the table, not the text typed.
        if (r && c.ordine == 1 && c.stato) {
            EXPECT_EQ(cercato.codice_trovato, u"TRASP");
        }
    }
}
