/*
 * Takes the open lines of a customer order into a warehouse movement, in two steps.
 * Riempi_buffer_ordine fills the selection table _ORDMAG from the order, the test edits its rows
 * as a user would, and Preleva_righe_ordine writes movement lines from the selected ones. The
 * highest detail number found by the first step is handed to the second, which numbers new vehicle
 * lines from it. Record numbers of the order lines travel along in PUNTA and RECOCF, so that a
 * delivery can be posted back to the right line.
 */
#include "lib/registrazioni/prelievo_ordini.h"

#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"

#include "../documenti/movimento_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kOrdine(2025, 2, 1);

// An open unload movement for customer 1/7 and the header of order 5/B for the same customer.
// Lines are added by each test.
struct Prelievo
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    Tabella ordcli, ordmovc, mezzi;
    // Refers to a table owned by m, so m has to be declared before it. A copy of this struct would
    // still refer to the table of the original.
    Tabella &ordmag = m.Tabella_di(QStringLiteral("_ORDMAG"));
    Stato_prelievo s;
    // Record number of the order header in ORDCLI, not to be confused with the movement's own
    // m.testata.
    uint32_t testata = 0;
    Prelievo()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        modifica(e.articoli, e.a1, {{"GIACENZA", 100}});
        EXPECT_TRUE(m.Apri());
        s.controllo_giacenza = false;
        s.data = QDate(2025, 3, 10);
        m.Nuovo();
        EXPECT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        testata = aggiungi(ordcli, {{"NUMERO", 5}, {"DATA", kOrdine}, {"SIGLA_ORD", "B"}, {"MMCC", 1}, {"SSSS", 7}});
    }
    // Returns the record number, which the tests compare with PUNTA and RECOCF. The discount is 10
    // % on every line, so expected amounts have to allow for it.
    uint32_t riga(int dettaglio, const char *tipo, const char *articolo, double ordinata, double consegnata,
                  double prezzo, double importo = 0)
    {
        return aggiungi(ordmovc, {{"NUMERO", 5},
                                  {"DATA", kOrdine},
                                  {"DETTAGLIO", dettaglio},
                                  {"TIPO", tipo},
                                  {"ARTICOLO", articolo},
                                  {"DESC", QStringLiteral("Riga %1").arg(dettaglio)},
                                  {"IVA", "22"},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata},
                                  {"PREZZO", prezzo},
                                  {"SCONTO1", 10},
                                  {"IMPORTO", importo}});
    }
    // Counts from 1, and row 1 is the order's heading. A fully delivered line has no row, so later
    // lines move up by one.
    void vai(int n)
    {
        ordmag.GoTop();
        ordmag.Skip(n - 1);
    }
};

} // namespace

TEST(PrelievoOrdini, FillAndTakeOrderLines)
{
    Prelievo p;
    // 10 ordered less 4 delivered leaves 6 to take.
    const uint32_t r1 = p.riga(1, "A", "A1", 10, 4, 9);
    p.riga(2, "A", "A2", 3, 3, 20); // delivered: no row
    p.riga(3, "V", ".3", 0, 0, 0);
    const uint32_t r4 = p.riga(4, "V", ".1", 0, 0, 0, 12);
    Tabelle_ordine t{p.ordcli, p.ordmovc, true};
    const Esito_riempimento e = Riempi_buffer_ordine(p.m, t, p.ordmag, p.testata, p.s);
    EXPECT_EQ(e.righe, 3);
    EXPECT_EQ(e.dettaglio_massimo, 4);
    EXPECT_DOUBLE_EQ(e.residuo, 60.6); // 6 x 9,00 - 10 % = 48,60 + transport 12,00
    // One more than e.righe, which does not count the heading row.
    ASSERT_EQ(p.ordmag.RecCount(), 4u);
    p.vai(1);
    EXPECT_EQ(p.ordmag.GetTrimString("DESC"), QStringLiteral("Ordine N. 5/B del 01.02.2025"));
    EXPECT_TRUE(p.ordmag.GetLogical("SELEZIONE"));
    p.vai(2);
    EXPECT_DOUBLE_EQ(p.ordmag.GetDouble("QTA"), 6);
    EXPECT_TRUE(p.ordmag.GetLogical("SELEZIONE"));
    EXPECT_EQ(uint32_t(p.ordmag.GetInteger("PUNTA")), r1);
    p.vai(4);
    EXPECT_FALSE(p.ordmag.GetLogical("SELEZIONE")); // amount-only rows start unselected

    // The user takes 5 of the 6 and the transport.
    p.vai(2);
    p.ordmag.ReplaceDouble("QTA", 5);
    p.ordmag.Commit();
    p.vai(4);
    p.ordmag.ReplaceLogical("SELEZIONE", true);
    p.ordmag.Commit();
    int massimo = e.dettaglio_massimo;
    QString presi;
    // The heading, the article and the transport. The order's own ".3" text row was not selected
    // and stays out.
    EXPECT_EQ(Preleva_righe_ordine(p.m, p.ordmag, p.s, massimo, presi, false), 3);
    EXPECT_EQ(presi, Voce_ordine_preso(5, kOrdine, p.testata));
    Tabella &b = p.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 5/B del 01.02.2025"));
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 5);
    // 5 x 9,00 = 45,00, less 10 % = 40,50.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 40.5);
    // The price with VAT ignores the discount: 9,00 + 22 % = 10,98.
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 10.98);
    EXPECT_EQ(b.GetInteger("ORDINE"), 5);
    EXPECT_EQ(b.GetTrimString("SIGLAORD"), QStringLiteral("B"));
    EXPECT_EQ(b.GetDate("DATAORD"), kOrdine);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r1);
    // QTAPRE holds the 6 that were open, not the 5 taken. A row marked for elimination behaves
    // differently, as the next test shows.
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 6);
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 12);
    // 12,00 + 22 % = 14,64.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 14.64);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r4);
    EXPECT_DOUBLE_EQ(p.m.totali.tmer, 40.5);
    EXPECT_DOUBLE_EQ(p.m.totali.tspe, 12);

    // The posting then delivers 5 on the order line.
    Consegna_ordine c;
    // The same record number that the movement line carries in RECOCF.
    c.riga_ordine = r1;
    c.quantita = 5;
    ASSERT_TRUE(Aggiorna_ordini(t, true, c));
    p.ordmovc.Go(r1);
    // 4 already delivered + 5 now = 9.
    EXPECT_DOUBLE_EQ(p.ordmovc.GetDouble("QTACONS"), 9);
}

TEST(PrelievoOrdini, VehiclesSplitPerUnitAndEliminatedResiduals)
{
    Prelievo p;
    // A vehicle causal that allows "M" lines.
    const uint32_t causale =
        aggiungi(p.e.causali,
                 {{"DESC", "VENDITA MEZZI"}, {"TIPO", "S"}, {"CLI_FOR", "C"}, {"GIACENZA", "+"}, {"SELARTICO", "E"}});
    // Replaces the unload causal applied by the constructor.
    ASSERT_TRUE(p.m.Applica_causale(int(causale)));
    aggiungi(p.mezzi, {{"CODICE", "MOTO125"}, {"DESC", "Scooter"}, {"ALIQUOTA", "22"}});
    p.riga(2, "M", "MOTO125", 3, 0, 1000);
    const uint32_t r = p.riga(7, "A", "A1", 10, 0, 5);
    Tabelle_ordine t{p.ordcli, p.ordmovc, true};
    const Esito_riempimento e = Riempi_buffer_ordine(p.m, t, p.ordmag, p.testata, p.s);
    EXPECT_EQ(e.dettaglio_massimo, 7);
    // The article row is marked for elimination with 4 of its 10 taken:
    // QTAPRE is the quantity taken.
    p.vai(3);
    p.ordmag.ReplaceDouble("ELIMINATO", 1);
    p.ordmag.ReplaceDouble("QTA", 4);
    p.ordmag.Commit();
    // A copy, because the call below moves it on: each vehicle line takes the next number, from 7
    // to 10.
    int massimo = e.dettaglio_massimo;
    QString presi;
    // The heading, three vehicles of one unit each and the article.
    EXPECT_EQ(Preleva_righe_ordine(p.m, p.ordmag, p.s, massimo, presi, false), 5);
    EXPECT_EQ(massimo, 10);
    Tabella &b = p.m.Buffer();
    b.GoTop();
    b.Skip(1);
    // The loop's last Skip leaves the buffer on the article line, which the checks after it rely
    // on.
    for (int n = 8; n <= 10; ++n, b.Skip(1)) {
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("M"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
        EXPECT_EQ(b.GetInteger("DETTANEW"), n);
    }
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 4);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 4);

    // The whole residual marked for elimination gives no line.
    Riempi_buffer_ordine(p.m, t, p.ordmag, p.testata, p.s);
    for (p.ordmag.GoTop(); !p.ordmag.Eof(); p.ordmag.Skip(1)) {
        // Only the article stays selected, so the heading and the vehicles cannot add to the
        // count. Its quantity is left at the full residual of 10.
        p.ordmag.ReplaceLogical("SELEZIONE", p.ordmag.GetTrimString("TIPO") == u"A");
        p.ordmag.ReplaceDouble("ELIMINATO", 1);
        p.ordmag.Commit();
    }
    // Removes the entry of the first run, so that an empty text proves this run added none.
    presi.clear();
    EXPECT_EQ(Preleva_righe_ordine(p.m, p.ordmag, p.s, massimo, presi, false), 0);
    EXPECT_TRUE(presi.isEmpty());
}

// A row marked for elimination is compared with its residual rounded to 2
// decimals: 4,125 ordered leaves 4,13, so taking 4,125 is below it and
// writes a line; taking 4,13 is the whole residual and writes nothing.
TEST(PrelievoOrdini, EliminatedRowAgainstTheResidualOfTwoDecimals)
{
    struct Caso
    {
        double qta;
        int righe;
    };
    for (const Caso c : {Caso{4.125, 1}, Caso{4.13, 0}}) {
        // A new fixture for each case, so that no line or delivery is carried over from the one
        // before.
        Prelievo p;
        p.riga(1, "A", "A1", 4.125, 0, 2);
        Tabelle_ordine t{p.ordcli, p.ordmovc, true};
        Riempi_buffer_ordine(p.m, t, p.ordmag, p.testata, p.s);
        p.vai(1);
        // The heading starts selected and would be counted as a line, hiding the difference
        // between 1 and 0.
        p.ordmag.ReplaceLogical("SELEZIONE", false);
        p.ordmag.Commit();
        p.vai(2);
        p.ordmag.ReplaceLogical("SELEZIONE", true);
        p.ordmag.ReplaceDouble("ELIMINATO", 1);
        p.ordmag.ReplaceDouble("QTA", c.qta);
        p.ordmag.Commit();
        int massimo = 1;
        QString presi;
        EXPECT_EQ(Preleva_righe_ordine(p.m, p.ordmag, p.s, massimo, presi, false), c.righe) << c.qta;
        if (c.righe == 1) {
            Tabella &b = p.m.Buffer();
            b.GoTop();
            EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 4.125);
            EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 4.125);
        }
    }
}
