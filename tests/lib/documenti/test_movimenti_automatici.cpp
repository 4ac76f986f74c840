/*
 * Generates stock movements from a document and checks what they leave in the archives: header and
 * detail records, the movement counter, article and deposit stock, delivered order quantities and
 * the state of the order. Documento builds the work tables and opens the archives; a test adds
 * reasons, articles, orders and lines, generates, then reads the result through the fixture's
 * tables or through the separate handles of Movimento. Each generation runs inside a Registrazione
 * bracket, which Termina completes and which Annulla or the recovery takes back. Expected numbers
 * start from a counter of 41, so the first movement is 42 unless a test changes it.
 */
#include "lib/documenti/movimenti_automatici.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "lib/documenti/due_stazioni.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// A document (header, real lines and the form's line buffer) over the
// tables of a fresh area.
struct Documento
{
    // Declared first, so it is built before the tables and destroyed after them: their destructors
    // run while the area still exists.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella causali, articoli, depositi, tab_mag, ordcli, ordmovc;
    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")};
    Tabella testata{QStringLiteral("_TESTATA")}, righe{QStringLiteral("_RIGHE")}, buffer{QStringLiteral("_BUFFER")};
    const QDate data{2025, 3, 10};

    // Checks in the constructor are EXPECT because the ASSERT macros need a function returning
    // void. crea is one, so it can stop at a table that was not created before trying to open it;
    // the constructor itself carries on after such a failure.
    Documento()
    {
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(depositi, QStringLiteral("DEPOSITI"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        // Record 1 of TAB_MAG holds the last movement number given out: with 41 here, the first
        // generation takes 42. Tests read and change the counter through this record number.
        aggiungi(tab_mag, {{"N_REGISTRA", 41}});
        EXPECT_TRUE(Apri_archivi(false, {&movmag, &movdet}, {}, catalogo, true));

        QStringList nomi{"DATA",    "MMCC",    "SSSS",      "DEPENTRATA", "DEPUSCITA",
                         "SCONTO1", "SCONTO2", "SCONTOPAG", "LISTINO"};
        // Names, types, widths and decimals are parallel lists: position i of each describes the
        // same column, so a column added to one needs an entry in the other three. The loop below
        // keeps them level for the totals.
        std::vector<char> tipi{'D', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'};
        std::vector<int> larg{8, 4, 4, 2, 2, 5, 5, 5, 2}, dec{0, 0, 0, 0, 0, 2, 2, 2, 0};
        for (const char *t : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"}) {
            nomi << t;
            tipi.push_back('N');
            larg.push_back(15);
            dec.push_back(2);
        }
        crea(testata, "_TESTATA.DBF", nomi, tipi, larg, dec);
        crea(righe, "_RIGHE.DBF",
             {"ARTICOLO", "UM", "IVA", "DESC", "QTA", "PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "NLOTTO",
              "ORDINE", "DATAORD", "DETTAGLIO", "IMPNETTO"},
             {'C', 'C', 'C', 'C', 'N', 'N', 'N', 'N', 'N', 'N', 'C', 'N', 'D', 'N', 'N'},
             {20, 2, 4, 90, 13, 15, 15, 5, 5, 5, 10, 6, 8, 4, 15}, {0, 0, 0, 0, 3, 4, 2, 2, 2, 2, 0, 0, 0, 0, 2});
        // One row goes with each document line. PUNTA is the line's record number in the lines
        // table, while the other two numbers are the records of its article and of its order line,
        // 0 when there is none.
        crea(buffer, "_BUFFER.DBF", {"PUNTA", "TIPOPRE", "RECARTPRE", "RECOCFPRE"}, {'N', 'C', 'N', 'N'}, {7, 1, 7, 7},
             {0, 0, 0, 0});
    }

    void crea(Tabella &t, const char *file, const QStringList &nomi, const std::vector<char> &tipi,
              const std::vector<int> &larg, const std::vector<int> &dec)
    {
        ASSERT_TRUE(Crea_tabella_lavoro(t, {.cartella = Sessione_corrente().Area_comune_2,
                                            .file = QString::fromLatin1(file),
                                            .nomi = nomi,
                                            .tipi = tipi,
                                            .larghezze = larg,
                                            .decimali = dec}));
        ASSERT_TRUE(Apri_file_tabella(t, true, QString::fromLatin1(file), {}, Sessione_corrente().Area_comune_2, true));
    }

    // Adds a document header and returns its record number, which the generation takes to find it.
    // The totals agree with each other: 120 less 5% is 114, 22% of 114 is 25.08, and the two add
    // up to 139.08.
    uint32_t intestazione(int mmcc, int ssss)
    {
        return aggiungi(testata, {{"DATA", data},
                                  {"MMCC", mmcc},
                                  {"SSSS", ssss},
                                  {"DEPENTRATA", 0},
                                  {"DEPUSCITA", 40},
                                  {"LISTINO", 2},
                                  {"SCONTO1", 5},
                                  {"TMER", 120},
                                  {"TIMP", 114},
                                  {"TIVA", 25.08},
                                  {"TGEN", 139.08}});
    }

    // A document line with its buffer row; ordine/dataord/rec_ordine link it to an order line.
    void riga(const QString &articolo, double qta, double netto, uint32_t rec_articolo, int ordine = 0,
              const QDate &data_ordine = {}, uint32_t rec_ordine = 0, const char *tipo = "A")
    {
        // DETTAGLIO is 1 on every line, even one that points to detail 2 of an order. The first
        // test has such a line and expects its quantity on detail 2, so delivered quantities have
        // to follow the record number in the buffer row, not this field.
        const uint32_t r = aggiungi(righe, {{"ARTICOLO", articolo},
                                            {"DESC", QStringLiteral("Descrizione ") + articolo},
                                            {"UM", QStringLiteral("PZ")},
                                            {"IVA", QStringLiteral("22")},
                                            {"QTA", qta},
                                            {"PREZZO", 10.0},
                                            {"IMPORTO", qta * 10},
                                            {"ORDINE", ordine},
                                            {"DATAORD", data_ordine},
                                            {"DETTAGLIO", 1},
                                            {"IMPNETTO", netto}});
        // PUNTA needs the record number returned just above, so the line has to be added before
        // its buffer row.
        aggiungi(buffer, {{"PUNTA", int(r)},
                          {"TIPOPRE", QString::fromLatin1(tipo)},
                          {"RECARTPRE", int(rec_articolo)},
                          {"RECOCFPRE", int(rec_ordine)}});
    }

    // An order starts in state I. The tests expect P once part of it is delivered and E when
    // nothing is left open.
    uint32_t ordine(int numero, const QDate &d)
    {
        return aggiungi(ordcli, {{"NUMERO", numero}, {"DATA", d}, {"STATO", QStringLiteral("I")}});
    }
    // consegnata is the quantity that earlier deliveries already took: 2 ordered with 1 delivered
    // leaves 1 open, and a new delivery has to add to it, not replace it.
    uint32_t riga_ordine(int numero, const QDate &d, int dettaglio, double ordinata, double consegnata = 0)
    {
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", d},
                                  {"DETTAGLIO", dettaglio},
                                  {"TIPO", QStringLiteral("A")},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata}});
    }

    // A child process writes through movement tables of its own: the locks
    // of its appends then die with it, as another workstation's would.
    void riapriMovimenti()
    {
        // Both handles come from the parent through fork and are closed before the child opens its
        // own. A failure leaves through _exit, which skips the destructors and exit handlers
        // copied from the parent; 7 tells it apart from the 8 of a failed generation.
        movmag.Close();
        movdet.Close();
        if (!Apri_archivi(false, {&movmag, &movdet}, {}, catalogo, true))
            ::_exit(7);
    }

    // causale is the record number of the reason, as aggiungi returned it, and the same number is
    // later expected in the movement's CAUSALE. The order tables are passed as pointers; tests
    // that write a movement without a document leave them out.
    Parametri_movimento_automatico parametri(uint32_t rec_testata, int causale)
    {
        return {.tabelle = {movmag, movdet, causali, articoli, depositi, tab_mag, &ordcli, &ordmovc},
                .buffer = buffer,
                .righe = righe,
                .testata = testata,
                .record_testata = rec_testata,
                .causale = causale};
    }

    // Inside the bracket open here, under the locks the callers take.
    bool generaQui(uint32_t rec_testata, int causale)
    {
        return Genera_movimento_automatico(parametri(rec_testata, causale));
    }

    // The generation in a bracket of its own, locks taken before it.
    bool genera(uint32_t rec_testata, int causale)
    {
        // The order is locks, bracket, generation, end of bracket. On an early return reg is
        // destroyed before blocchi, because it was built later, so whatever the bracket still does
        // on its way out happens with the locks held. ORDMOVC is locked whole on top of the
        // movement's own tables, since a customer document changes delivered quantities there.
        const Parametri_movimento_automatico p = parametri(rec_testata, causale);
        Blocchi_documento blocchi;
        Blocchi_movimento_generato(blocchi, p.tabelle);
        blocchi.Tabella_intera(ordmovc);
        if (!blocchi.Prendi())
            return false;
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Documento"), Sessione_corrente().Area_1))
            return false;
        if (!Genera_movimento_automatico(p))
            return false;
        return reg.Termina();
    }

    // Refreshes the table before reading, as the value may have been written through another
    // handle or by a child process. It leaves t on record rec, so the position held before the
    // call is lost.
    double campo(Tabella &t, uint32_t rec, const char *f)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(f);
    }
};

// A second pair of handles on the movement archives, so the checks do not depend on the position
// or order that the generation left on the fixture's own. It needs a living Documento, whose area
// holds the files.
struct Movimento
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")};
    Movimento() { EXPECT_TRUE(Apri_archivi(false, {&movmag, &movdet}, {}, catalogo, true)); }
};

} // namespace

// Follows one customer document with four lines through each archive it touches: two article
// lines, a descriptive line and a transport line, against an order with two lines.
TEST(MovimentiAutomatici, CustomerDocumentWritesMovementPostsStockAndClosesOrder)
{
    Documento d;
    const uint32_t vendita =
        aggiungi(d.causali,
                 {{"CLI_FOR", QStringLiteral("C")}, {"TIPO", QStringLiteral("V")}, {"GIACENZA", QStringLiteral("-")}});
    // Starting stock for the check below; both article lines of the document unload this same
    // record.
    const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}, {"GIACENZA", 10}});
    const QDate data_ord(2025, 2, 1);
    const uint32_t o = d.ordine(7, data_ord);
    const uint32_t r1 = d.riga_ordine(7, data_ord, 1, 3);
    const uint32_t r2 = d.riga_ordine(7, data_ord, 2, 2, 1);
    const uint32_t t = d.intestazione(1, 25);
    d.riga(QStringLiteral("ART1"), 3, 28.5, a, 7, data_ord, r1);
    d.riga(QStringLiteral(".3"), 0, 0, 0, 0, {}, 0, "V"); // descriptive: no movement line
    d.riga(QStringLiteral("ART1"), 1, 9.5, a, 7, data_ord, r2);
    d.riga(QStringLiteral(".1"), 1, 5, 0, 7, data_ord, r2, "V"); // transport: line, no order quantity
    ASSERT_TRUE(d.genera(t, int(vendita)));
    EXPECT_TRUE(d.servizi.prompts.texts().isEmpty());

    // The counter moves by one for the whole document, not by one for each line.
    EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), 42);
    // The article lines unload 3 and 1, so 10 becomes 6; the minus in the reason's GIACENZA gives
    // the direction. The transport line also has quantity 1 but no article record, so it takes
    // nothing from stock.
    EXPECT_DOUBLE_EQ(d.campo(d.articoli, a, "GIACENZA"), 6);
    EXPECT_DOUBLE_EQ(d.campo(d.ordmovc, r1, "QTACONS"), 3);
    // 1 was already delivered and the third line adds 1, which makes 2. The transport line points
    // to this same order line with quantity 1; if it counted, the result would be 3.
    EXPECT_DOUBLE_EQ(d.campo(d.ordmovc, r2, "QTACONS"), 2);
    d.ordcli.Refresh();
    d.ordcli.Go(o);
    // Both order lines are now full, 3 of 3 and 2 of 2, which closes the order and stamps it with
    // the document's date. The record count below shows that the order was updated in place and
    // not appended again.
    EXPECT_EQ(d.ordcli.GetTrimString("STATO"), QStringLiteral("E"));
    EXPECT_EQ(d.ordcli.GetDate("DATAULT"), d.data);
    EXPECT_EQ(d.ordcli.RecCount(), 1u);

    Movimento m;
    ASSERT_EQ(m.movmag.RecCount(), 1u);
    m.movmag.Go(1);
    EXPECT_EQ(m.movmag.GetInteger("N_REGISTRA"), 42);
    EXPECT_EQ(m.movmag.GetDate("DATA_REG"), d.data);
    EXPECT_EQ(m.movmag.GetInteger("CAUSALE"), int(vendita));
    EXPECT_EQ(m.movmag.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(m.movmag.GetTrimString("SCELTACF"), QStringLiteral("C"));
    EXPECT_EQ(m.movmag.GetInteger("SSSS"), 25);
    // The document header names deposit 40, yet 0 is stored because the DEPOSITI flag of TAB_MAG
    // is not set here. The reversal test sets it to S and does get deposit quantities.
    EXPECT_EQ(m.movmag.GetInteger("DEP_ESCE"), 0); // deposits off
    EXPECT_DOUBLE_EQ(m.movmag.GetDouble("SCONTO1"), 5);
    EXPECT_DOUBLE_EQ(m.movmag.GetDouble("TGEN"), 139.08);

    // Four document lines give three details, because the descriptive one leaves none, and the
    // others keep their order. ASSERT stops the test here if records are missing, since the loop
    // goes to records 1 to 3 by number.
    ASSERT_EQ(m.movdet.RecCount(), 3u);
    const QStringList articoli{"ART1", "ART1", ".1"};
    const double netti[] = {28.5, 9.5, 5};
    for (uint32_t r = 1; r <= 3; ++r) {
        m.movdet.Go(r);
        SCOPED_TRACE(r);
        EXPECT_EQ(m.movdet.GetInteger("N_REGISTRA"), 42);
        EXPECT_EQ(m.movdet.GetTrimString("ARTICOLO"), articoli[int(r) - 1]);
        EXPECT_DOUBLE_EQ(m.movdet.GetDouble("IMPORTONET"), netti[r - 1]);
        EXPECT_EQ(m.movdet.GetTrimString("TIPOMOV"), QStringLiteral("S"));
        EXPECT_EQ(m.movdet.GetInteger("SSSS"), 25);
        // The transport line keeps the link to order 7 as well, although it delivered no quantity.
        EXPECT_EQ(m.movdet.GetInteger("ORDINE"), 7);
        EXPECT_EQ(m.movdet.GetDate("DATAORD"), data_ord);
    }
}

// Generates twice from the same document, first with a supplier reason and then with a customer
// one, to show that the reason alone decides whether the account and the order are involved.
TEST(MovimentiAutomatici, PartialDeliveryAndSupplierDocument)
{
    Documento d;
    const QDate data_ord(2025, 2, 1);
    const uint32_t o = d.ordine(8, data_ord);
    const uint32_t r1 = d.riga_ordine(8, data_ord, 1, 5);

    // A supplier reason: no account, no order link, no delivered quantity.
    const uint32_t acquisto = aggiungi(d.causali, {{"CLI_FOR", QStringLiteral("F")}, {"TIPO", QStringLiteral("A")}});
    const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}});
    const uint32_t t = d.intestazione(2, 9);
    d.riga(QStringLiteral("ART1"), 2, 20, a, 8, data_ord, r1);
    ASSERT_TRUE(d.genera(t, int(acquisto)));
    EXPECT_DOUBLE_EQ(d.campo(d.ordmovc, r1, "QTACONS"), 0);
    {
        Movimento m;
        m.movmag.Go(1);
        // The document header carries 9 in SSSS; with reason type F both the movement header and
        // its line get 0 instead.
        EXPECT_EQ(m.movmag.GetInteger("SSSS"), 0);
        EXPECT_EQ(m.movmag.GetTrimString("SCELTACF"), QStringLiteral("F"));
        m.movdet.Go(1);
        EXPECT_EQ(m.movdet.GetInteger("SSSS"), 0);
        EXPECT_EQ(m.movdet.GetInteger("ORDINE"), 0);
    }

    // The same line from a customer document: the order is partly delivered.
    const uint32_t vendita = aggiungi(d.causali, {{"CLI_FOR", QStringLiteral("C")}, {"TIPO", QStringLiteral("V")}});
    ASSERT_TRUE(d.genera(t, int(vendita)));
    // Each run takes its own number, 41 to 42 and then 43, though the document is the same. Only
    // the second run delivers: 2 of the 5 ordered, which leaves the order partly open.
    EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), 43);
    EXPECT_DOUBLE_EQ(d.campo(d.ordmovc, r1, "QTACONS"), 2);
    d.ordcli.Refresh();
    d.ordcli.Go(o);
    EXPECT_EQ(d.ordcli.GetTrimString("STATO"), QStringLiteral("P"));
}

// Each line of the document takes the input pending for the windows off
// the queue.
TEST(MovimentiAutomatici, EachLineTakesThePendingInputOffTheQueue)
{
    Documento d;
    const uint32_t vendita = aggiungi(d.causali, {{"CLI_FOR", QStringLiteral("C")}, {"TIPO", QStringLiteral("V")}});
    const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}});
    const uint32_t t = d.intestazione(1, 9);
    d.riga(QStringLiteral("ART1"), 1, 10, a);
    QWidget form;
    auto *campo = new QLineEdit(&form);
    showActive(&form);
    focusOn(campo);
    // The key waits in the queue and is not delivered yet. The field is shown and focused first,
    // so that a key left in the queue would really end up in it.
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    ASSERT_TRUE(d.genera(t, int(vendita)));
    // Delivers whatever is still queued. Without this step the field would be empty in any case
    // and the check below would prove nothing.
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

// A counter that cannot give a valid next number stops the generation with a single message. From
// -1 the next number is 0, which is too low; from 999999 it is 1000000, past the limit.
TEST(MovimentiAutomatici, NumberingFailuresWriteNothing)
{
    struct Caso
    {
        double contatore;
        const char *messaggio;
    };
    const Caso casi[] = {
        {-1, "inferiore o uguale a zero"},
        {999999, "Superato il limite numerazione"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.messaggio);
        // A new area for each case, so that neither records nor prompts carry over from the one
        // before.
        Documento d;
        modifica(d.tab_mag, 1, {{"N_REGISTRA", c.contatore}});
        const uint32_t vendita = aggiungi(d.causali, {{"CLI_FOR", QStringLiteral("C")}});
        const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}});
        d.riga(QStringLiteral("ART1"), 1, 10, a);
        EXPECT_FALSE(d.genera(d.intestazione(1, 1), int(vendita)));
        ASSERT_EQ(d.servizi.prompts.texts().size(), 1);
        EXPECT_TRUE(d.servizi.prompts.texts()[0].contains(QString::fromUtf8(c.messaggio)))
            << d.servizi.prompts.texts()[0].toStdString();
        // The refused number is not stored: the counter keeps its starting value, and no header or
        // line is left behind.
        EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), c.contatore);
        Movimento m;
        EXPECT_EQ(m.movdet.RecCount(), 0u);
        EXPECT_EQ(m.movmag.RecCount(), 0u);
    }
}

// The counter's next number by each caller's rule: a document refuses a
// number a live header holds (on any date), shop deliveries skip to the
// first free one, every other writer takes it as it is. Lines alone and
// deleted headers hold no number.
TEST(MovimentiAutomatici, EachCallerTakesTheNextNumberByItsRule)
{
    using enum Numero_movimento;
    // testate are live headers, righe are lines without a header and cancellate are deleted
    // headers, all put in the archives before the generation. Cases that do not set contatore
    // start from 41, so their first candidate is 42.
    struct Caso
    {
        const char *nome;
        Numero_movimento regola;
        std::vector<int> testate, righe, cancellate;
        double atteso; // 0: refused, the counter left as it was
        const char *messaggio = "";
        double contatore = 41;
    };
    // Traced by rule: with headers on 42 and 43 the shop takes 44, even though a line already
    // carries 44. From -5 it passes over the numbers below 1, finds 1 held and takes 2. From
    // 999998 it finds 999999 held and has none left. Production takes 42 beside the header that
    // already has it.
    const Caso casi[] = {
        {"document, free", Rifiuta_presente, {}, {}, {}, 42},
        {"document, header on another date",
         Rifiuta_presente,
         {42},
         {},
         {},
         0,
         "ATTENZIONE !\n\nIl N° Movimento assegnato in automatico è già presente in archivio.\nControllare il "
         "Movimento n° 42 del 05.01.2024\n\nImpossibile generare il Movimento."},
        {"document, a line alone", Rifiuta_presente, {}, {42}, {}, 42},
        {"document, a deleted header", Rifiuta_presente, {}, {}, {42}, 42},
        {"shop, two headers", Primo_libero, {42, 43}, {44}, {}, 44},
        {"shop, a deleted header", Primo_libero, {}, {}, {42}, 42},
        {"shop, none left",
         Primo_libero,
         {999999},
         {},
         {},
         0,
         "ATTENZIONE !\n\nSuperato il limite di 999999 per il N° Registrazione.\n\nImpossibile inserire nuove "
         "Registrazioni. FINE LAVORO",
         999998},
        {"shop, counter below 1", Primo_libero, {1}, {}, {}, 2, "", -5},
        {"production, header taken", Contatore, {42}, {}, {}, 42},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Documento d;
        modifica(d.tab_mag, 1, {{"N_REGISTRA", c.contatore}});
        {
            // The scope ends this second pair of handles before the generation takes its locks on
            // the same archives.
            Movimento m;
            for (int n : c.testate)
                aggiungi(m.movmag, {{"N_REGISTRA", n}, {"DATA_REG", QDate(2024, 1, 5)}});
            for (int n : c.righe)
                aggiungi(m.movdet, {{"N_REGISTRA", n}, {"DATA_REG", QDate(2024, 1, 5)}});
            for (int n : c.cancellate) {
                // The deleted header has the same number and the same date as the movement to
                // come, so a lookup that ignored the deletion mark would take it for a live one.
                const uint32_t r = aggiungi(m.movmag, {{"N_REGISTRA", n}, {"DATA_REG", d.data}});
                m.movmag.Go(r);
                m.movmag.Delete();
                m.movmag.Commit();
            }
        }
        const uint32_t vendita = aggiungi(d.causali, {{"CLI_FOR", QStringLiteral("C")}});
        const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}});
        bool scritto = false;
        // The document rule is reached through the whole generation, while the other two go
        // straight to Scrivi_movimento_generato with a header and one line built by hand. That
        // path has no document tables, so locks and bracket are set up here.
        if (c.regola == Rifiuta_presente) {
            d.riga(QStringLiteral("ART1"), 1, 10, a);
            scritto = d.genera(d.intestazione(1, 1), int(vendita));
        } else {
            const Tabelle_movimento_generato t{d.movmag, d.movdet, d.causali, d.articoli, d.depositi, d.tab_mag};
            Blocchi_documento blocchi;
            Blocchi_movimento_generato(blocchi, t, {a});
            ASSERT_TRUE(blocchi.Prendi());
            Registrazione reg;
            ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento"), Sessione_corrente().Area_1));
            // Receives the number even when the write fails, which lets the check below tell the
            // causes apart: 1000000 after a search that ran past the limit, otherwise 0.
            int64_t n = 0;
            scritto =
                Scrivi_movimento_generato(
                    t, {.numerazione = c.regola, .data = d.data, .causale = int(vendita)},
                    {{.articolo = QStringLiteral("ART1"), .quantita = 1, .netto = 10, .record_articolo = a}}, n) &&
                reg.Termina();
            // A first free number that fails has none left: 1000000 says so.
            EXPECT_EQ(n, scritto ? int64_t(c.atteso) : c.regola == Primo_libero ? 1000000 : 0);
        }
        EXPECT_EQ(scritto, c.atteso > 0);
        if (c.atteso > 0) {
            EXPECT_TRUE(d.servizi.prompts.texts().isEmpty());
            EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), c.atteso);
            // The headers put in beforehand are dated 05.01.2024, so a live header on this date
            // can only be the new one. This matters for the production case, where 42 exists
            // twice.
            EXPECT_NE(Testata_movimento_vivo(d.movmag, int64_t(c.atteso), d.data), 0u);
        } else {
            EXPECT_EQ(d.servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
            EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), c.contatore);
            Movimento m;
            // The archives hold exactly what the case put there. The refused cases have no deleted
            // headers, so comparing with these two lists is enough.
            EXPECT_EQ(m.movdet.RecCount(), c.righe.size());
            EXPECT_EQ(m.movmag.RecCount(), c.testate.size());
        }
    }
}

// Reversal by number and date: only the live lines of that movement go
// back, with the causal and deposits stored in its header.
TEST(MovimentiAutomatici, ReversalTakesOnlyLiveLinesOfThatNumberAndDate)
{
    Documento d;
    // Turns deposits on, so the movements below change the quantity of a deposit besides the stock
    // of the article.
    modifica(d.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    const uint32_t scarico = aggiungi(d.causali, {{"TIPO", QStringLiteral("S")}, {"GIACENZA", QStringLiteral("-")}});
    const uint32_t carico = aggiungi(d.causali, {{"TIPO", QStringLiteral("C")}, {"GIACENZA", QStringLiteral("+")}});
    const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}, {"GIACENZA", 10}});
    const uint32_t b = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART2")}, {"GIACENZA", 5}});
    const Tabelle_movimento_generato t{d.movmag, d.movdet, d.causali, d.articoli, d.depositi, d.tab_mag};
    // Writes one movement in a bracket of its own and returns its number. The locks name both
    // articles, whichever of them the lines use. The checks are EXPECT because a lambda that
    // returns a value cannot use ASSERT.
    auto scrivi = [&](const Testata_movimento_generato &h, const std::vector<Riga_movimento_generato> &righe) {
        Blocchi_documento blocchi;
        Blocchi_movimento_generato(blocchi, t, {a, b});
        EXPECT_TRUE(blocchi.Prendi());
        Registrazione reg;
        EXPECT_TRUE(reg.Inizia(QStringLiteral("Movimento"), Sessione_corrente().Area_1));
        int64_t n = 0;
        EXPECT_TRUE(Scrivi_movimento_generato(t, h, righe, n));
        EXPECT_TRUE(reg.Termina());
        return n;
    };
    const std::vector<Riga_movimento_generato> righe{
        {.articolo = QStringLiteral("ART1"), .quantita = 3, .netto = 30, .record_articolo = a},
        {.tipo = QStringLiteral("V"), .articolo = QStringLiteral(".3"), .descrizione = QStringLiteral("Nota")},
        {.articolo = QStringLiteral("ART2"), .quantita = 2, .netto = 8, .record_articolo = b}};
    const int64_t n1 = scrivi({.data = d.data, .causale = int(scarico), .deposito_uscita = 4}, righe); // 42, unloads
    const int64_t n2 = scrivi({.data = d.data, .causale = int(carico), .deposito_entrata = 31},
                              {righe[0]}); // 43, loads ART1 into deposit 31
    ASSERT_EQ(n1, 42);
    ASSERT_EQ(n2, 43);
    // ART1 goes from 10 to 7 with movement 42 and back to 10 with 43; ART2 goes from 5 to 3 with
    // 42 alone.
    EXPECT_DOUBLE_EQ(d.campo(d.articoli, a, "GIACENZA"), 10);
    EXPECT_DOUBLE_EQ(d.campo(d.articoli, b, "GIACENZA"), 3);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("ART1"), 31, d.depositi, true), 3);
    // Nothing was ever loaded into deposit 4, so the unload takes it to -3: a deposit's quantity
    // may go below zero.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("ART1"), 4, d.depositi, true), -3);
    // A line of 42 on another date, and a line of 42 already deleted.
    aggiungi(d.movdet, {{"N_REGISTRA", 42},
                        {"DATA_REG", QDate(2025, 3, 11)},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("ART1")},
                        {"QTA", 100}});
    const uint32_t morta = aggiungi(d.movdet, {{"N_REGISTRA", 42},
                                               {"DATA_REG", d.data},
                                               {"TIPO", QStringLiteral("A")},
                                               {"ARTICOLO", QStringLiteral("ART1")},
                                               {"QTA", 100}});
    // The record keeps the number and date of movement 42 and differs from its real lines in the
    // deletion mark. Its quantity of 100 would stand out in the stock if the reversal picked it
    // up.
    d.movdet.Go(morta);
    d.movdet.Delete();
    d.movdet.Commit();
    {
        Blocchi_documento blocchi;
        Blocchi_movimento_generato(blocchi, t, {a, b});
        ASSERT_TRUE(blocchi.Prendi());
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Storno"), Sessione_corrente().Area_1));
        int prese = 0;
        ASSERT_TRUE(Storna_movimento_generato(t, 42, d.data, &prese));
        // The descriptive line counts among the three taken, though it has no quantity to give
        // back.
        EXPECT_EQ(prese, 3);
        // A second reversal finds nothing live.
        ASSERT_TRUE(Storna_movimento_generato(t, 42, d.data, &prese));
        // prese still held 3 from the first call, so the 0 shows that it is set even when there is
        // nothing to reverse. The stock checks below would also show a line reversed twice.
        EXPECT_EQ(prese, 0);
        ASSERT_TRUE(reg.Termina());
    }
    // Reversing the unload of 3 takes ART1 from 10 to 13, because the load by movement 43 still
    // stands; ART2 returns from 3 to 5. Either extra line would have shifted ART1 by 100.
    EXPECT_DOUBLE_EQ(d.campo(d.articoli, a, "GIACENZA"), 13);
    EXPECT_DOUBLE_EQ(d.campo(d.articoli, b, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("ART1"), 4, d.depositi, true), 0);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("ART1"), 31, d.depositi, true), 3);
    EXPECT_EQ(Testata_movimento_vivo(d.movmag, 42, d.data), 0u);
    EXPECT_NE(Testata_movimento_vivo(d.movmag, 43, d.data), 0u);
    int vive = 0;
    // RecCount includes deleted records, so each one has to be tested for being live.
    for (uint32_t r = 1; r <= d.movdet.RecCount(); ++r)
        vive += Record_vivo(d.movdet, r) ? 1 : 0;
    EXPECT_EQ(vive, 2); // the line of 43 and the one of 42 on the 11th
}

// A generated movement undone with its bracket, in process or by the
// recovery: the movement is deleted, the stock taken back and the counter
// given back.
TEST(MovimentiAutomatici, AGeneratedMovementIsUndoneInProcessAndByRecovery)
{
    // The same movement is undone in two ways that must leave the same archives: by the process
    // that wrote it, or by a later recovery after that process died with its bracket open.
    for (bool recupero : {false, true}) {
        SCOPED_TRACE(recupero ? "recovery" : "undo");
        Documento d;
        const uint32_t vendita = aggiungi(
            d.causali,
            {{"CLI_FOR", QStringLiteral("C")}, {"TIPO", QStringLiteral("V")}, {"GIACENZA", QStringLiteral("-")}});
        const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}, {"GIACENZA", 10}});
        const uint32_t t = d.intestazione(1, 25);
        d.riga(QStringLiteral("ART1"), 3, 28.5, a);
        if (recupero) {
            const pid_t figlio = ::fork();
            // The child kills itself with SIGKILL, so neither Termina nor a destructor runs and
            // the bracket stays open on disk. If a step fails it leaves with code 3 instead, and
            // the WIFSIGNALED check in the parent then fails.
            if (figlio == 0) {
                Registrazione reg;
                if (!reg.Inizia(QStringLiteral("Fattura n° 5"), Sessione_corrente().Area_1) ||
                    !d.generaQui(t, int(vendita)))
                    ::_exit(3);
                ::kill(::getpid(), SIGKILL);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            ASSERT_TRUE(WIFSIGNALED(st)) << st;
            // The child wrote through this process's tables: their locks
            // live on here, so the recovery uses them.
            EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1,
                                                        {&d.movmag, &d.movdet, &d.tab_mag, &d.articoli}),
                      1);
        } else {
            Registrazione reg;
            ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 5"), Sessione_corrente().Area_1));
            ASSERT_TRUE(d.generaQui(t, int(vendita)));
            // Shows that the stock really went from 10 to 7 before the undo; otherwise the 10
            // expected at the end could also come from a generation that wrote nothing.
            EXPECT_DOUBLE_EQ(d.campo(d.articoli, a, "GIACENZA"), 7);
            reg.Annulla(false);
        }
        EXPECT_DOUBLE_EQ(d.campo(d.articoli, a, "GIACENZA"), 10);
        // The counter returns from 42 to 41 because no other movement took a number in between.
        // The next test covers the case where one did.
        EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), 41);
        Movimento m;
        // Order 0 walks the records without an index. GoTop passes over deleted records, so
        // reaching the end at once means that no live header is left.
        m.movmag.SetOrder(0);
        m.movmag.GoTop();
        EXPECT_TRUE(m.movmag.Eof()); // the header is deleted
        m.movdet.SetOrder(0);
        m.movdet.GoTop();
        EXPECT_TRUE(m.movdet.Eof());
    }
}

// A generates movement 42 and is undone after B generated 43: the counter
// stays at 43, the next movement is 44, and the order keeps B's delivery
// with its state recomputed from it.
TEST(MovimentiAutomatici, AnUndoneMovementNeverTakesTheCounterBack)
{
    // Runs the interleaving once with A undone by its own process and once with A left to the
    // recovery; the expected values are the same for both.
    for (bool recupero : {false, true}) {
        SCOPED_TRACE(recupero ? "recovery" : "undo");
        Documento d;
        const uint32_t vendita = aggiungi(
            d.causali,
            {{"CLI_FOR", QStringLiteral("C")}, {"TIPO", QStringLiteral("V")}, {"GIACENZA", QStringLiteral("-")}});
        const uint32_t a = aggiungi(d.articoli, {{"CODICE", QStringLiteral("ART1")}, {"GIACENZA", 10}});
        const QDate data_ord(2025, 2, 1);
        const uint32_t o = d.ordine(7, data_ord);
        const uint32_t r1 = d.riga_ordine(7, data_ord, 1, 10);
        const uint32_t t = d.intestazione(1, 25);
        d.riga(QStringLiteral("ART1"), 4, 40, a, 7, data_ord, r1);
        // Both workstations generate from the same document tables; each
        // child uses its copies of them in turn.
        auto genera = [&] {
            // Has to come before the generation, so that the appends and their locks belong to
            // this child's own handles. Code 8 marks a generation that failed.
            d.riapriMovimenti();
            if (!d.generaQui(t, int(vendita)))
                ::_exit(8);
        };
        dueStazioni(genera, genera, recupero);
        EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), 43);
        // Both stations unload 4 and A's 4 come back: 10 - 4 - 4 + 4 = 6. The delivered quantity
        // below follows the same path, 4 + 4 - 4 = 4 out of 10 ordered, which leaves the order
        // partly delivered.
        EXPECT_DOUBLE_EQ(d.campo(d.articoli, a, "GIACENZA"), 6);
        EXPECT_DOUBLE_EQ(d.campo(d.ordmovc, r1, "QTACONS"), 4);
        d.ordcli.Refresh();
        d.ordcli.Go(o);
        EXPECT_EQ(d.ordcli.GetTrimString("STATO"), QStringLiteral("P"));
        // B left the state as it found it and so did not write the date.
        EXPECT_FALSE(d.ordcli.GetDate("DATAULT").isValid());
        {
            Movimento m;
            m.movmag.SetOrder(0);
            int vivi = 0;
            // Walks the live headers: number 42 would turn up here if A's header had survived, and
            // the count shows that B's is there just once.
            for (m.movmag.GoTop(); !m.movmag.Eof(); m.movmag.Skip(1)) {
                ++vivi;
                EXPECT_EQ(m.movmag.GetInteger("N_REGISTRA"), 43);
            }
            EXPECT_EQ(vivi, 1);
        }
        // Drops the prompts recorded so far, so that the check below speaks for the third
        // generation alone.
        d.servizi.prompts.calls.clear();
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 6"), Sessione_corrente().Area_1));
        EXPECT_TRUE(d.generaQui(t, int(vendita)));
        EXPECT_TRUE(reg.Termina());
        EXPECT_TRUE(d.servizi.prompts.texts().isEmpty()) << d.servizi.prompts.texts().join("|").toStdString();
        // Had the undo put the counter back to 41 or 42, this generation would have tried a number
        // already used, or met B's live header on 43 and been refused.
        EXPECT_DOUBLE_EQ(d.campo(d.tab_mag, 1, "N_REGISTRA"), 44);
    }
}
