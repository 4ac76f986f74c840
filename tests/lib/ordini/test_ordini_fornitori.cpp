// Supplier orders: the ordered quantities, order costs and delivery dates
// of the items through a new order, a change (quantity after a partial
// arrival, an article replaced, a line removed) and a deletion, worked out
// by hand; numbering with its skips and the typed number; the check's
// refusals; a copy changed or deleted elsewhere since the load; the quote
// link; the save and deletion killed at every write and two workstations
// numbering at once.

#include "lib/ganci.h"
#include "lib/ordini/ordini_fornitori.h"

#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/numeri_vivi.h"
#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The date of the orders entered here. An order is found by number and date together, and this
// date differs from those of orders 11 and 12, so the same number can exist on both without being
// the same order.
const QDate Data_ordine(2025, 3, 10);

// N_ORDFOR at 11; order 11 of 01.02.2025 (A2 x4 at 3.50, received in full)
// and order 12 of 05.01.2025 without lines, so the next free number is 13;
// articles A1, A2, A3, the vehicle model M1, a charge typed as an amount;
// a supplier quote to confirm.
struct Dati_fornitori
{
    // The test's own handles on the tables, beside those an Ordine_fornitore opens with Apri().
    // What the order writes is read here after a Refresh.
    Tabella tab_mag, tab_iva, articoli, mezzi, artvar, ordfor, ordmovf, offfor;
    // Record numbers of the rows written by the constructor, used to go straight to an item and,
    // for A3, to fill RECART in a buffer line.
    uint32_t a1 = 0, a2 = 0, a3 = 0, m1 = 0, preventivo = 0;

    Dati_fornitori()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&articoli, "ARTICOLI"},
                               {&mezzi, "MEZZI"},
                               {&artvar, "ARTVAR"},
                               {&ordfor, "ORDFOR"},
                               {&ordmovf, "ORDMOVF"},
                               {&offfor, "OFFFOR"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // The last number given. A new order is proposed 12, and since 12 is already in the
        // archive it ends up as 13.
        aggiungi(tab_mag, {{"N_ORDFOR", 11}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("VITE 6X40")}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("BULLONE M8")},
                                 {"COSTO_ORD", 3.5},
                                 {"DATA_C_ORD", QDate(2025, 2, 1)}});
        a3 = aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"DESC", QStringLiteral("DADO M8")}});
        m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"DESC", QStringLiteral("SCOOTER 125")}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                          {"DESC", QStringLiteral("SPESE DI TRASPORTO")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 1}});
        aggiungi(
            ordfor,
            {{"NUMERO", 11}, {"DATA", QDate(2025, 2, 1)}, {"MMCC", 2}, {"SSSS", 5}, {"STATO", QStringLiteral("E")}});
        // This line is what A2 falls back on: when a later order for A2 is changed or deleted, its
        // order cost and date are looked up again and come from here, 3.50 on 01.02.2025. It is
        // received in full, 4 of 4, so it adds nothing to the ordered quantity.
        aggiungi(ordmovf, {{"NUMERO", 11},
                           {"DATA", QDate(2025, 2, 1)},
                           {"DETTAGLIO", 1},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("A2")},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", 4},
                           {"QTACONS", 4},
                           {"PREZZO", 3.5}});
        // It has the number the counter would propose, but another date than Data_ordine. A
        // proposed number is skipped even so, while a typed one is refused only if the date is the
        // same too.
        aggiungi(ordfor, {{"NUMERO", 12}, {"DATA", QDate(2025, 1, 5)}, {"MMCC", 2}, {"SSSS", 5}});
        preventivo = aggiungi(offfor, {{"NUMERO", 7}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("D")}});
    }

    // Reads one field as it is stored now: Refresh first, because the value may come from another
    // handle or another process. It moves the table to rec, so a position set earlier on the same
    // table is lost.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    QDate data(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDate(campo);
    }
    // The counter is in record 1, the one row the constructor adds to TAB_MAG.
    int contatore() { return int(valore(tab_mag, 1, "N_ORDFOR")); }
    // Live headers and lines.
    std::pair<int, int> vivi()
    {
        // Deleted records still count in RecCount(), hence the test of IsDeleted() on each: after
        // a deletion the total of records says nothing about how many orders are left.
        int testate = 0, righe = 0;
        for (auto [t, n] : {std::pair{&ordfor, &testate}, {&ordmovf, &righe}}) {
            t->Refresh();
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                *n += t->IsDeleted() ? 0 : 1;
            }
        }
        return {testate, righe};
    }
    // Finds the first live line of an order with a given code and returns its record, or 0 if
    // there is none. When it finds one it leaves ordmovf standing on it, and the tests read the
    // other fields of the line right after the call without another Go.
    uint32_t riga(int numero, const char *codice)
    {
        ordmovf.Refresh();
        for (uint32_t r = 1; r <= ordmovf.RecCount(); ++r) {
            ordmovf.Go(r);
            if (!ordmovf.IsDeleted() && ordmovf.GetLong("NUMERO") == numero &&
                ordmovf.GetTrimString("ARTICOLO") == QLatin1String(codice))
                return r;
        }
        return 0;
    }
};

// The order of the members matters: the work area must exist before Dati_fornitori opens tables in
// it, and since members are destroyed in reverse, the tables are closed before the area goes.
struct Ambiente_fornitori
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Dati_fornitori e;
};

// A line with the fields the checks ask for, VAT code 22 included. Amount, received quantity,
// delivery date and description stay at their defaults; the tests that need them set them on the
// returned value.
Riga_ordine_fornitore riga(const char *tipo, const char *codice, double qta, double prezzo, double s1 = 0,
                           double s2 = 0, double sl = 0)
{
    Riga_ordine_fornitore r;
    r.tipo = QString::fromLatin1(tipo);
    r.articolo = QString::fromLatin1(codice);
    r.iva = QStringLiteral("22");
    r.qtaord = qta;
    r.prezzo = prezzo;
    r.sconto1 = s1;
    r.sconto2 = s2;
    r.scontolist = sl;
    return r;
}

// Starts a new order and fills the header so that the checks of the save pass: date, supplier and
// payment are each refused when missing. The number is not set, which leaves it to the counter.
// Calling it again drops the lines of the previous attempt, so it must come before Aggiungi_riga.
void testata(Ordine_fornitore &o)
{
    o.Nuovo();
    o.testata.data = Data_ordine;
    o.testata.mmcc = 2;
    o.testata.ssss = 5;
    o.testata.pagamento = 1;
    o.testata.sigla = QStringLiteral("RIC");
    o.testata.datacon = QDate(2025, 3, 20);
}

// A1 x10 at 8.00 less 10% and 5%, A2 x5 at 4.00, the vehicle M1 x2 at
// 1500, a transport line of 25.
void ordineTipo(Ordine_fornitore &o)
{
    // The lines are saved in this order and numbered 1 to 4, and the tests rely on it: the line of
    // A2 is number 2, the transport line number 4.
    testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A1", 10, 8, 10, 5)));
    ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A2", 5, 4)));
    ASSERT_TRUE(o.Aggiungi_riga(riga("M", "M1", 2, 1500)));
    Riga_ordine_fornitore t = riga("V", ".1", 0, 0);
    // A charge is given as an amount, not as quantity by price; with both at zero and no amount
    // the save would be refused.
    t.importo = 25;
    ASSERT_TRUE(o.Aggiungi_riga(t));
}

// Leaves the buffer on the line with this code, ready for the Replace calls that follow. If none
// matches, the failure is recorded but the caller goes on, with the buffer standing on its last
// line.
void rigaBuffer(Ordine_fornitore &o, const char *codice)
{
    Tabella &b = o.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

// The change used below: A1 from 10 to 6, A2 replaced by A3 at 6.00 less a
// 25% list discount, M1 removed, expected delivery moved back to 15.03.
void modificaTipo(Ordine_fornitore &o, Dati_fornitori &e)
{
    // Earlier than the 20.03 saved at first: an article that already has the later date keeps it,
    // one that is new to the order takes this one.
    o.testata.datacon = QDate(2025, 3, 15);
    Tabella &b = o.Buffer();
    rigaBuffer(o, "A1");
    b.ReplaceDouble("QTAORD", 6);
    b.Commit();
    rigaBuffer(o, "A2");
    b.ReplaceString("ARTICOLO", QStringLiteral("A3"));
    // RECART is the item's record and has to change together with the code, since the two name the
    // same article. The quantity is left at 5, so A3 takes over the 5 pieces that A2 gives back.
    b.ReplaceDouble("RECART", e.a3);
    b.ReplaceDouble("PREZZO", 6);
    b.ReplaceDouble("SCONTOLIST", 25);
    b.Commit();
    rigaBuffer(o, "M1");
    // The line stays in the buffer with its mark; the stored line is deleted, and the 2 vehicles
    // given back, when the order is saved.
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
}

// A stock load elsewhere received 2 of A1 on order 13: the line's QTACONS
// and the article's ORDINATO, as the movement form moves them.
void arrivoParziale(Dati_fornitori &e)
{
    // Writes through the test's own handles, past the order object, which is what makes it an
    // arrival from elsewhere. The header is left alone. With 10 ordered, the article goes from 10
    // to 8 still to come.
    const uint32_t r = e.riga(13, "A1");
    ASSERT_GT(r, 0u);
    e.ordmovf.Go(r);
    e.ordmovf.ReplaceDouble("QTACONS", 2);
    e.ordmovf.Commit();
    e.articoli.Refresh();
    e.articoli.Go(e.a1);
    e.articoli.ReplaceDouble("ORDINATO", e.articoli.GetDouble("ORDINATO") - 2);
    e.articoli.Commit();
}

// One picture of the six tables a save or a deletion can move; equal pictures before and after
// mean nothing was written there. TAB_IVA is left out, so a case may add VAT codes to it after the
// first picture without upsetting the comparison.
std::map<std::string, double> statoVivo(Dati_fornitori &e)
{
    return vive({&e.articoli, &e.mezzi, &e.ordfor, &e.ordmovf, &e.offfor, &e.tab_mag});
}

} // namespace

TEST(OrdiniFornitori, NewChangeAndDeletionMoveOrderedQuantitiesCostsAndDates)
{
    Ambiente_fornitori a;
    Dati_fornitori &e = a.e;
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());

    // New: the counter proposes 12, which exists on another date: 13.
    ordineTipo(o);
    // The proposal is the counter plus one, 11 + 1, made before anyone looks whether that number
    // is taken. The save settles the real one, so the two can differ.
    EXPECT_EQ(o.numero_proposto, 12);
    ASSERT_TRUE(o.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(o.Numero_salvato(), 13);
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Assegnazione Ordine n° 13"));
    // The counter moves to the number really given, 13, and so passes over the skipped 12 as well.
    EXPECT_EQ(e.contatore(), 13);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_ORD"), 6.84); // 8 - 10% = 7.20, - 5% = 6.84
    EXPECT_EQ(e.data(e.articoli, e.a1, "DATA_C_ORD"), Data_ordine);
    EXPECT_EQ(e.data(e.articoli, e.a1, "DATA_O_CON"), QDate(2025, 3, 20));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "ORDINATO"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ORD"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "ORDINATO"), 2);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "COSTO_ORD"), 1500);
    EXPECT_EQ(e.data(e.mezzi, e.m1, "DATA_O_CON"), QDate(2025, 3, 20));
    {
        const uint32_t r = e.riga(13, "A1");
        ASSERT_GT(r, 0u);
        EXPECT_EQ(e.ordmovf.GetDate("DATA"), Data_ordine);
        EXPECT_EQ(e.ordmovf.GetInteger("DETTAGLIO"), 1);
        EXPECT_EQ(e.ordmovf.GetInteger("MMCC"), 2);
        EXPECT_EQ(e.ordmovf.GetTrimString("SIGLA_ORD"), QStringLiteral("RIC"));
        // riga() also moves ordmovf to the transport line, so the line number checked next is that
        // line's and no longer that of A1.
        EXPECT_GT(e.riga(13, ".1"), 0u);
        EXPECT_EQ(e.ordmovf.GetInteger("DETTAGLIO"), 4);
        ASSERT_TRUE(o.Carica(13, Data_ordine));
        EXPECT_EQ(o.testata.stato, QStringLiteral("I"));
        EXPECT_EQ(o.testata.sigla, QStringLiteral("RIC"));
        EXPECT_EQ(o.testata.datacon, QDate(2025, 3, 20));
        o.Nuovo();
    }

    // Change after 2 of A1 arrived: A1's residual from 8 to 4; A2 replaced
    // by A3 gives its order cost back to order 11's 3.50; M1 removed.
    arrivoParziale(e);
    ASSERT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), 8);
    ASSERT_TRUE(o.Carica(13, Data_ordine));
    // The arrival did not touch the header, so "P" is worked out while loading, from 2 received of
    // 10 ordered.
    EXPECT_EQ(o.testata.stato, QStringLiteral("P"));
    modificaTipo(o, e);
    ASSERT_TRUE(o.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(o.Numero_salvato(), 13);
    EXPECT_EQ(e.contatore(), 13);
    // What the old line still had to receive is taken off and what the new one has is added: 8 -
    // (10 - 2) + (6 - 2) = 4.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_ORD"), 6.84);
    EXPECT_EQ(e.data(e.articoli, e.a1, "DATA_O_CON"), QDate(2025, 3, 20)); // never moves back
    // The 5 pieces are given back by the replaced line. Order 11 adds none, being received in
    // full.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "ORDINATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ORD"), 3.5);
    EXPECT_EQ(e.data(e.articoli, e.a2, "DATA_C_ORD"), QDate(2025, 2, 1));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "ORDINATO"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "COSTO_ORD"), 4.5); // 6 - 25%
    // A3 had no expected delivery, so the order's new date is taken as it is.
    EXPECT_EQ(e.data(e.articoli, e.a3, "DATA_O_CON"), QDate(2025, 3, 15));
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "ORDINATO"), 0);
    // No other order has the vehicle, so there is nothing to fall back on: cost and order date are
    // emptied, where A2 went back to order 11.
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "COSTO_ORD"), 0);
    EXPECT_FALSE(e.data(e.mezzi, e.m1, "DATA_C_ORD").isValid());
    EXPECT_EQ(e.riga(13, "M1"), 0u);
    {
        const uint32_t r = e.riga(13, "A1");
        ASSERT_GT(r, 0u);
        EXPECT_DOUBLE_EQ(e.ordmovf.GetDouble("QTACONS"), 2); // the arrival stays
        EXPECT_DOUBLE_EQ(e.ordmovf.GetDouble("QTAORD"), 6);
        ASSERT_GT(e.riga(13, "A3"), 0u);
        // The article was replaced within the same line, which keeps its number; the removed line
        // leaves no renumbering behind it.
        EXPECT_EQ(e.ordmovf.GetInteger("DETTAGLIO"), 2); // keeps its line number
        e.ordfor.Refresh();
        e.ordfor.SetOrder(1);
        ASSERT_TRUE(e.ordfor.Seek(Chiave_numero_data(13, Data_ordine)));
        EXPECT_EQ(e.ordfor.GetTrimString("STATO"), QStringLiteral("P"));
        EXPECT_EQ(e.ordfor.GetDate("DATACON"), QDate(2025, 3, 15));
    }
    EXPECT_EQ(e.vivi(), std::make_pair(3, 4)); // 11, 12, 13; A2 of 11 and A1, A3, .1 of 13

    // Deletion: every residual back, costs looked up without the order.
    ASSERT_TRUE(o.Carica(13, Data_ordine));
    // The remaining quantities, 4 of A1 and 5 of A3, are taken off. Neither article is on another
    // order, so the order costs go to zero and the user is told; A2 is no longer on this order and
    // keeps its 3.50.
    ASSERT_TRUE(o.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_ORD"), 0);
    EXPECT_FALSE(e.data(e.articoli, e.a1, "DATA_C_ORD").isValid());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "ORDINATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "COSTO_ORD"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ORD"), 3.5);
    EXPECT_TRUE(a.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nPer il Codice Articolo \"A1\" non è stato possibile ripristinare\nil costo "
                       "ordinato in quanto non più movimentato.")));
    EXPECT_EQ(e.vivi(), std::make_pair(2, 1));
    // A deletion does not give the number back: the next proposal starts from 14.
    EXPECT_EQ(e.contatore(), 13);
}

TEST(OrdiniFornitori, TypedNumbersAndRefusedChecksWriteNothing)
{
    Ambiente_fornitori a;
    Dati_fornitori &e = a.e;
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    struct Caso
    {
        // One attempt to save: how the order is prepared, the message expected, and the name of
        // the field that campo_errore must hold afterwards.
        const char *nome;
        std::function<void(Ordine_fornitore &)> prepara;
        QString messaggio; // empty: saved
        const char *campo;
    };
    auto lineaA1 = [](Ordine_fornitore &o) { ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A1", 3, 2))); };
    // Makes a preparation out of one change to an otherwise valid line, so that each case shows
    // its single fault. The change is captured by copy because the returned function is called
    // later, when the parameter no longer exists.
    auto con = [&](std::function<void(Riga_ordine_fornitore &)> cambia) {
        return [cambia](Ordine_fornitore &o) {
            Riga_ordine_fornitore r = riga("A", "A1", 3, 2);
            cambia(r);
            ASSERT_TRUE(o.Aggiungi_riga(r));
        };
    };
    const std::vector<Caso> casi = {
        {"number of another order's date",
         [&](Ordine_fornitore &o) {
             // 11 exists, but dated 01.02.2025, so with Data_ordine it is a free key and the order
             // is saved. The next case takes the stored date as well and is refused.
             o.testata.numero = 11;
             lineaA1(o);
         },
         {},
         ""},
        {"number and date taken",
         [&](Ordine_fornitore &o) {
             o.testata.numero = 11;
             o.testata.data = QDate(2025, 2, 1);
             lineaA1(o);
         },
         QStringLiteral("ATTENZIONE ! Ordine già presente in archivio"), "AE_NUMERO"},
        {"number above the counter",
         [&](Ordine_fornitore &o) {
             // A typed number may not run ahead of the counter, which is still at 11 since the
             // first case typed its number.
             o.testata.numero = 14;
             lineaA1(o);
         },
         QStringLiteral("ATTENZIONE ! N° Ordine maggiore di quello esistente in tabella"), "AE_NUMERO"},
        {"no date",
         [&](Ordine_fornitore &o) {
             o.testata.data = {};
             lineaA1(o);
         },
         QStringLiteral("ATTENZIONE ! Inserire la data dell'ordine"), "ME_DATA"},
        {"no supplier",
         [&](Ordine_fornitore &o) {
             o.testata.ssss = 0;
             lineaA1(o);
         },
         QStringLiteral("ATTENZIONE ! Selezionare il fornitore"), "AE_MMCC"},
        {"no payment",
         [&](Ordine_fornitore &o) {
             o.testata.pagamento = 0;
             lineaA1(o);
         },
         QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO"},
        {"no quantity", con([](Riga_ordine_fornitore &r) { r.qtaord = 0; }),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con qtà ordinata non specificata o minore di zero, alla Riga N° 1"),
         "DBG_ORD"},
        {"received above ordered", con([](Riga_ordine_fornitore &r) { r.qtacons = 4; }),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con qtà consegnata maggiore della qtà ordinata, alla Riga N° 1"),
         "DBG_ORD"},
        {"no VAT", con([](Riga_ordine_fornitore &r) { r.iva.clear(); }),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con codice IVA non specificato, alla Riga N° 1"), "DBG_ORD"},
        {"transport without amount",
         [&](Ordine_fornitore &o) {
             lineaA1(o);
             ASSERT_TRUE(o.Aggiungi_riga(riga("V", ".1", 0, 0)));
         },
         QStringLiteral("ATTENZIONE ! Codice \".1\" con importo non specificato, alla Riga N° 2"), "DBG_ORD"},
        {"VAT code not in the table", con([](Riga_ordine_fornitore &r) { r.iva = QStringLiteral("99"); }),
         QStringLiteral("ATTENZIONE !\n\nCodice Iva 99  , alla Riga N° 1 inesistente in TABELLA IVA"), "DBG_ORD"},
        // Six codes pass; the seventh stops at its line, before the
        // transport line without amount after it.
        {"seventh VAT code",
         [&](Ordine_fornitore &o) {
             // Seven lines of the same article bring up the question about repeated articles.
             // Answer 3 settles it once for the whole save; without it the save could stop there
             // and not reach the VAT limit.
             a.servizi.prompts.answers = {3}; // "Accetta tutti" the article on several lines
             for (const char *c : {"22", "4", "5", "10", "E1", "E2", "E3"}) {
                 if (QByteArray(c) != "22")
                     aggiungi(e.tab_iva, {{"CODICE", QString::fromLatin1(c)}});
                 Riga_ordine_fornitore r = riga("A", "A1", 1, 2);
                 r.iva = QString::fromLatin1(c);
                 ASSERT_TRUE(o.Aggiungi_riga(r));
             }
             e.tab_iva.Unlock(0);
             ASSERT_TRUE(o.Aggiungi_riga(riga("V", ".1", 0, 0)));
         },
         QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\nImpossibile confermare il "
                        "Documento"),
         "DBG_ORD"},
        {"only amount lines",
         [&](Ordine_fornitore &o) {
             // Both lines are accepted one by one, the first with its amount and the second as a
             // note, but neither is goods, and an order needs at least one line that is.
             Riga_ordine_fornitore t = riga("V", "TRASP", 0, 0);
             t.importo = 30;
             ASSERT_TRUE(o.Aggiungi_riga(t));
             Riga_ordine_fornitore d = riga("V", ".3", 0, 0);
             d.desc = QStringLiteral("NOTA");
             ASSERT_TRUE(o.Aggiungi_riga(d));
         },
         QStringLiteral("ATTENZIONE ! Documento senza dettagli."), "DBG_ORD"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Taken again for each case, because the first one does save an order: the refused cases
        // after it are compared with the archive as it was left, not with the initial one.
        const auto prima = statoVivo(e);
        testata(o);
        c.prepara(o);
        const bool ok = o.Salva();
        if (c.messaggio.isEmpty()) {
            ASSERT_TRUE(ok) << a.servizi.prompts.texts().join(" | ").toStdString();
            EXPECT_EQ(o.Numero_salvato(), 11);
            EXPECT_EQ(e.contatore(), 11); // a typed number leaves the counter
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), 3);
            continue;
        }
        EXPECT_FALSE(ok);
        // The messages of the earlier cases are still in the list, so the last one is looked at.
        EXPECT_EQ(a.servizi.prompts.texts().last(), c.messaggio);
        EXPECT_EQ(o.campo_errore, QString::fromLatin1(c.campo));
        EXPECT_EQ(statoVivo(e), prima);
    }
}

// The stored order changed or deleted by another workstation after the
// load: neither the save nor the deletion reverses it again.
TEST(OrdiniFornitori, CopyChangedOrDeletedElsewhereIsRefusedUnderTheLock)
{
    // In both rounds the order is loaded first and then altered behind its back, so the object
    // holds quantities that are no longer the stored ones.
    for (const bool eliminato : {false, true}) {
        SCOPED_TRACE(eliminato ? "deleted" : "changed");
        Ambiente_fornitori a;
        Dati_fornitori &e = a.e;
        Ordine_fornitore o;
        ASSERT_TRUE(o.Apri());
        ordineTipo(o);
        ASSERT_TRUE(o.Salva());
        ASSERT_TRUE(o.Carica(13, Data_ordine));
        if (eliminato) {
            // A deletion job elsewhere: lines and header gone, residuals back.
            for (const char *c : {"A1", "A2", "M1", ".1"}) {
                e.ordmovf.Go(e.riga(13, c));
                e.ordmovf.Delete();
                e.ordmovf.Commit();
            }
            e.ordfor.Refresh();
            e.ordfor.SetOrder(1);
            ASSERT_TRUE(e.ordfor.Seek(Chiave_numero_data(13, Data_ordine)));
            e.ordfor.Delete();
            e.ordfor.Commit();
            // These items have no other open order, so giving back the 10, 5 and 2 pieces leaves
            // zero.
            for (auto [t, r] : {std::pair{&e.articoli, e.a1}, {&e.articoli, e.a2}, {&e.mezzi, e.m1}}) {
                t->Refresh();
                t->Go(r);
                t->ReplaceDouble("ORDINATO", 0);
                t->Commit();
            }
        } else {
            arrivoParziale(e);
        }
        // Taken after the other workstation's work: the refusals must leave that work in place,
        // not bring back the state of the load.
        const auto prima = statoVivo(e);
        rigaBuffer(o, "A1");
        // A real change in the buffer, so that a save let through would show in the tables.
        o.Buffer().ReplaceDouble("QTAORD", 9);
        o.Buffer().Commit();
        const QString testo = eliminato ? QStringLiteral("ATTENZIONE !\n\nOrdine eliminato da altro utente.\n\n"
                                                         "Impossibile effettuare variazioni.")
                                        : QStringLiteral("ATTENZIONE !\n\nOrdine modificato da altro utente dopo il "
                                                         "caricamento.\n\nRicaricare l'Ordine prima di effettuare "
                                                         "variazioni.");
        EXPECT_FALSE(o.Salva());
        EXPECT_EQ(a.servizi.prompts.texts().last(), testo);
        EXPECT_EQ(statoVivo(e), prima);
        // The refused save leaves the order loaded, and the deletion must make the same check by
        // itself.
        EXPECT_FALSE(o.Elimina());
        EXPECT_EQ(a.servizi.prompts.texts().last(), testo);
        EXPECT_EQ(statoVivo(e), prima);
        // The stored quantity was already moved once, to 0 or to 8. Reversing the loaded 10 pieces
        // on top of that would bring it to -10 or -2.
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), eliminato ? 0 : 8);
    }
}

TEST(OrdiniFornitori, OrderFromAQuoteConfirmsItAndItsDeletionGivesItBack)
{
    Ambiente_fornitori a;
    Dati_fornitori &e = a.e;
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    ordineTipo(o);
    o.testata.offnum = 7;
    o.testata.offdat = QDate(2025, 3, 1);
    // The link needs the quote's record beside its number and date; it is the record the save
    // marks as confirmed.
    o.record_preventivo = e.preventivo;
    ASSERT_TRUE(o.Salva());
    e.offfor.Refresh();
    e.offfor.Go(e.preventivo);
    EXPECT_EQ(e.offfor.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(e.offfor.GetLong("NUMORD"), 13);
    EXPECT_EQ(e.offfor.GetDate("DATORD"), Data_ordine);

    ASSERT_TRUE(o.Carica(13, Data_ordine));
    // Nobody sets the record here: loading the order finds the quote again, which is how the
    // deletion knows what to give back.
    EXPECT_EQ(o.record_preventivo, e.preventivo);
    EXPECT_EQ(o.testata.offnum, 7);
    ASSERT_TRUE(o.Elimina());
    e.offfor.Refresh();
    e.offfor.Go(e.preventivo);
    // The quote returns to the state it started in and loses number and date of the order, so it
    // can be confirmed again.
    EXPECT_EQ(e.offfor.GetTrimString("STATO"), QStringLiteral("D"));
    EXPECT_EQ(e.offfor.GetLong("NUMORD"), 0);
    EXPECT_FALSE(e.offfor.GetDate("DATORD").isValid());
}

TEST(OrdiniFornitori, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_fornitori a;
    Dati_fornitori &e = a.e;
    enum Operazione { Nuovo, Modifica, Elimina };
    // The order of the operations counts: the completed "new" leaves the order 13 that "change"
    // loads, and "delete" works on the changed one.
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        // The save is killed at its first write, then at its second, and so on, until k is beyond
        // the last write and the child finishes. The upper limit only keeps a save that never
        // finishes from looping for good.
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = statoVivo(e);
            // The kill has to end a whole process, so the operation runs in a child. It leaves
            // with _exit, never by returning, so that the destructors of the test's tables and
            // work area do not run a second time in the copy.
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Ordine_fornitore o;
                if (!o.Apri())
                    ::_exit(3);
                if (op == Nuovo) {
                    ordineTipo(o);
                } else if (!o.Carica(13, Data_ordine)) {
                    ::_exit(4);
                }
                if (op == Modifica)
                    modificaTipo(o, e);
                // Armed just before the operation, so the writes counted are those of the save or
                // deletion, not those of opening the tables and filling the buffer.
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? o.Elimina() : o.Salva();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // A normal exit means no write was left to kill. The code must be 0: 3, 4 and 5 tell
            // an opening, a loading or an operation that failed by itself.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // What a program does at its next start: the interrupted registration is undone from
            // its files, and none of them may be left over afterwards.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            const auto dopo = statoVivo(e);
            // The pictures are compared entry by entry in both directions, instead of with one
            // equality, so that a failure names the value and the write at which it was lost,
            // altered or added.
            for (auto &[chiave, v] : prima) {
                auto it = dopo.find(chiave);
                if (it == dopo.end())
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
                else if (it->second != v)
                    ADD_FAILURE() << chiave << " " << v << " -> " << it->second << " after a kill at write " << k;
            }
            for (auto &[chiave, v] : dopo)
                if (!prima.count(chiave))
                    ADD_FAILURE() << chiave << " appeared after a kill at write " << k;
            // The tables are already wrong, so further kills would only repeat the failure.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        // Guards the test itself: if the kills never struck, the loop would end at once and
        // everything above would pass without having proved anything.
        EXPECT_GT(uccisioni, 10);
        EXPECT_EQ(e.contatore(), 13);
        // The finished operation counts once, however many times it was interrupted before.
        // Nothing has arrived here, so the change leaves the full 6 pieces.
        const double a1 = op == Nuovo ? 10 : op == Modifica ? 6 : 0;
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), a1);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ORD"), op == Nuovo ? 4 : 3.5);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "ORDINATO"), op == Modifica ? 5 : 0);
    }
}

// Two workstations saving at once, automatic numbers and one typed number
// each: distinct numbers, every ordered quantity counted.
TEST(OrdiniFornitori, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Ambiente_fornitori a;
    Dati_fornitori &e = a.e;
    // Automatic saves made by each workstation; one more round follows with a typed number.
    constexpr int per_stazione = 8;
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            a.area.Postazione(s);
            // Set after the fork, so it holds in the child alone and the parent's hook stays as it
            // was.
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            // Opened in the child, so each workstation has its own handles on the tables and meets
            // the other one through the files.
            Ordine_fornitore o;
            if (!o.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                testata(o);
                // The last save of each types the same free number 5.
                o.testata.numero = i == per_stazione ? 5 : 0;
                o.testata.data = QDate(2025, 5, 2);
                if (!o.Aggiungi_riga(riga("A", "A1", 1, 2)))
                    ::_exit(5);
                // A refusal is accepted in the last round alone, where both type 5. In an
                // automatic round it ends the child with code 6, which fails the test.
                if (o.Salva())
                    ++salvati;
                else if (i < per_stazione)
                    ::_exit(6);
            }
            ::_exit(salvati == per_stazione || salvati == per_stazione + 1 ? 10 + salvati - per_stazione : 7);
        }
    }
    int tipizzati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        // 10 means the eight automatic saves, 11 those and the typed one. Lower codes are
        // failures, so the part above 10 can be added up over the two children.
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) >= 10) << st;
        tipizzati += WEXITSTATUS(st) - 10;
    }
    EXPECT_EQ(tipizzati, 1); // one workstation got 5, the other was refused
    std::set<int> numeri;
    int nuovi = 0;
    e.ordfor.Refresh();
    // The first two headers are orders 11 and 12 of the constructor; from record 3 on they are the
    // ones saved here.
    for (uint32_t r = 3; r <= e.ordfor.RecCount(); ++r) {
        e.ordfor.Go(r);
        ASSERT_FALSE(e.ordfor.IsDeleted());
        numeri.insert(e.ordfor.GetLong("NUMERO"));
        ++nuovi;
    }
    EXPECT_EQ(nuovi, 2 * per_stazione + 1);
    // A set keeps equal numbers once, so a number given twice would make it smaller than the count
    // of the headers.
    EXPECT_EQ(int(numeri.size()), nuovi);
    EXPECT_TRUE(numeri.count(5));
    // Sixteen automatic numbers from 13 to 28: 11 + 16 + 1. The typed 5 is below the counter and
    // does not move it.
    EXPECT_EQ(*numeri.rbegin(), 11 + 2 * per_stazione + 1); // 12 skipped
    EXPECT_EQ(e.contatore(), 11 + 2 * per_stazione + 1);
    // One piece for each of the 17 orders saved. If the two had updated the article over each
    // other, the sum would be lower.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "ORDINATO"), 2 * per_stazione + 1);
}

// The " Verifica " boxes of a zero price and of an article on two lines:
// "Annulla" stops the save, "Accetta tutti" lets the later lines of that
// save pass, and the next save asks again.
TEST(OrdiniFornitori, PriceAndRepeatedArticleQuestionsOfTheSave)
{
    Ambiente_fornitori a;
    Dati_fornitori &e = a.e;
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    // Counts over all the prompts since the start of the test, which is why the expected figures
    // below add up from one save to the next: 1, 2, 4.
    auto domande = [&](const char *motivo) {
        int n = 0;
        for (const QString &t : a.servizi.prompts.texts())
            n += t.contains(QString::fromUtf8(motivo)) ? 1 : 0;
        return n;
    };
    // Starts a new order each time, so the attempts do not inherit lines. The two lines at price
    // zero are of different articles, to keep the question about repeated articles out of the way.
    auto senzaPrezzo = [&] {
        testata(o);
        ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A1", 2, 0)));
        ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A2", 3, 0)));
    };
    const auto prima = statoVivo(e);
    senzaPrezzo();
    a.servizi.prompts.answers.push_back(2); // Annulla
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(domande("Codice con Prezzo non specificato."), 1);
    EXPECT_TRUE(a.servizi.prompts.texts().last().startsWith(QStringLiteral("ATTENZIONE !\n\nRiga n° 1")));
    EXPECT_EQ(o.campo_errore, QStringLiteral("DBG_ORD"));
    EXPECT_EQ(statoVivo(e), prima);

    senzaPrezzo();
    a.servizi.prompts.answers.push_back(3); // Accetta tutti: line 2 is not asked
    ASSERT_TRUE(o.Salva());
    EXPECT_EQ(domande("Codice con Prezzo non specificato."), 2);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "ORDINATO"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ORD"), 3.5); // a zero price leaves the last cost

    senzaPrezzo();
    // Two answers are needed, one for each line: "Accetta" covers its own line, and the "Accetta
    // tutti" of the save before no longer holds.
    a.servizi.prompts.answers.push_back(1); // Accetta
    a.servizi.prompts.answers.push_back(1);
    ASSERT_TRUE(o.Salva());
    EXPECT_EQ(domande("Codice con Prezzo non specificato."), 4);

    // Two orders have been saved meanwhile, so the last refusal needs a new picture to be compared
    // with.
    const auto dopo = statoVivo(e);
    testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A1", 2, 5)));
    ASSERT_TRUE(o.Aggiungi_riga(riga("A", "A1", 1, 5)));
    a.servizi.prompts.answers.push_back(2);
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(domande("Articolo movimentato più volte."), 1);
    // The question comes at the second line of the article, the one that repeats it, not at the
    // first.
    EXPECT_TRUE(a.servizi.prompts.texts().last().startsWith(QStringLiteral("ATTENZIONE !\n\nRiga n° 2")));
    EXPECT_EQ(statoVivo(e), dopo);
}
