/*
 * Checks how a supplier's transport documents are picked into the deferred invoice that follows
 * them. The fixture writes causals, load headers in MOVMAG and their lines in MOVDET; a test then
 * starts a new movement, applies the invoice's causal and sets the supplier in its header.
 * Elenca_DDT_fornitore and Preleva_DDT work from that movement, so causal and header have to be in
 * place before either is called. The pick runs both ways: lines are copied into the movement's
 * buffer, and the invoice's number and date go back onto the loads.
 */
#include "lib/registrazioni/prelievi_movimento.h"

#include "../documenti/movimento_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct DDT
{
    // Declared before the movement so that the archive exists when the movement opens it and is
    // still there when it is destroyed.
    Ambiente_movimenti e;
    Movimento_magazzino m;
    // Record numbers of the causals; a movement refers to its causal by this number.
    uint32_t solo_qta = 0, con_valore = 0, fattura = 0;
    DDT()
    {
        solo_qta =
            aggiungi(e.causali,
                     {{"DESC", "CARICO DA DDT"}, {"TIPO", "C"}, {"CLI_FOR", "F"}, {"GIACENZA", "+"}, {"CAR_QTA", "+"}});
        con_valore = e.carico; // moves values: never listed
        fattura =
            aggiungi(e.causali, {{"DESC", "FATTURA DIFFERITA"}, {"TIPO", "C"}, {"CLI_FOR", "F"}, {"CAR_VALORE", "+"}});
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(m.Apri());
    }
    // n is both the registration number and the day of February 2025, so it must stay within
    // 1..28. The lines added by riga with the same n belong to this load.
    uint32_t carico(int n, int n_doc, int causale, int ssss = 3)
    {
        return aggiungi(e.movmag, {{"N_REGISTRA", n},
                                   {"DATA_REG", QDate(2025, 2, n)},
                                   {"N_DOCUMENT", n_doc},
                                   {"DATA_DOC", QDate(2025, 2, n)},
                                   {"CAUSALE", causale},
                                   {"MMCC", 40},
                                   {"SSSS", ssss},
                                   {"TIPO", "C"}});
    }
    // The amount is plain quantity by price, without discounts: 10 x 4,50 = 45,00.
    void riga(int n, const char *articolo, double qta, double prezzo)
    {
        aggiungi(e.movdet, {{"N_REGISTRA", n},
                            {"DATA_REG", QDate(2025, 2, n)},
                            {"TIPO", "A"},
                            {"ARTICOLO", articolo},
                            {"IVA", "22"},
                            {"QTA", qta},
                            {"PREZZO", prezzo},
                            {"IMPORTO", qta * prezzo}});
    }
};

} // namespace

TEST(PrelievoDDT, ListsOnlyQuantityLoadsOfTheSupplier)
{
    DDT d;
    // The one load that meets every condition; each of the next three fails a single one.
    const uint32_t buono = d.carico(1, 101, int(d.solo_qta));
    d.carico(2, 102, int(d.con_valore));
    d.carico(3, 103, int(d.solo_qta), 4); // another supplier
    d.carico(4, 0, int(d.solo_qta));      // no transport document
    d.m.Nuovo();
    ASSERT_TRUE(d.m.Applica_causale(int(d.fattura)));
    d.m.testata.mmcc = 40;
    d.m.testata.ssss = 3;
    const std::vector<DDT_fornitore> elenco = Elenca_DDT_fornitore(d.m);
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0].record, buono);
    EXPECT_EQ(elenco[0].n_document, 101);
    // No invoice has been written on this load yet.
    EXPECT_FALSE(elenco[0].riferito());

    // Any part of "AME" stands; anything else counts as "A".
    const std::pair<const char *, const char *> tipi[] = {{"m", "MV"},   {"E", "AMV"},  {"X", "AV"},    {"", "AV"},
                                                          {"AM", "AMV"}, {"ME", "AMV"}, {"AME", "AMV"}, {"MA", "AV"}};
    // V is in each result, and the order is fixed: "E" gives "AMV". "MA" is not a run of letters
    // within "AME", so it falls back to "AV".
    for (const auto &[selartico, attesi] : tipi)
        EXPECT_EQ(Tipi_righe_causale(QString::fromLatin1(selartico)), QString::fromLatin1(attesi)) << selartico;
}

// A used-vehicle causal allows vehicles only: no quantity load (kinds "MV"
// at most) is its own.
TEST(PrelievoDDT, AUsedVehicleValueLoadListsNoLoad)
{
    DDT d;
    const uint32_t mezzi =
        aggiungi(d.e.causali,
                 {{"DESC", "CARICO MEZZI"}, {"TIPO", "C"}, {"CLI_FOR", "F"}, {"GIACENZA", "+"}, {"SELARTICO", "M"}});
    const uint32_t usati = aggiungi(d.e.causali, {{"DESC", "FATTURA USATI"},
                                                  {"TIPO", "C"},
                                                  {"CLI_FOR", "F"},
                                                  {"CAR_VALORE", "+"},
                                                  {"SELARTICO", "M"},
                                                  {"USATO", "S"}});
    // Supplier and document number would do for the list; it is the kinds allowed by the two
    // causals that keep this load out.
    d.carico(1, 101, int(mezzi));
    d.m.Nuovo();
    ASSERT_TRUE(d.m.Applica_causale(int(usati)));
    d.m.testata.mmcc = 40;
    d.m.testata.ssss = 3;
    EXPECT_TRUE(Elenca_DDT_fornitore(d.m).empty());
}

TEST(PrelievoDDT, CopiesTheLinesAndWritesTheInvoiceReference)
{
    DDT d;
    const uint32_t a = d.carico(1, 101, int(d.solo_qta));
    const uint32_t b = d.carico(2, 102, int(d.solo_qta));
    d.riga(1, "A1", 10, 4.5);
    d.riga(1, "A2", 2, 12);
    d.riga(2, "A1", 1, 4.5);
    // Taken after the loads are written and before the pick, as the base for the comparison at the
    // end.
    const auto prima = d.e.stato();
    d.m.Nuovo();
    ASSERT_TRUE(d.m.Applica_causale(int(d.fattura)));
    d.m.testata.mmcc = 40;
    d.m.testata.ssss = 3;
    // Number and date are set before the pick because it copies them onto the loads as NUMFAT and
    // DATFAT.
    d.m.testata.n_document = 500;
    d.m.testata.data_doc = QDate(2025, 3, 1);

    // The second load is held by another workstation.
    Tabella altra;
    apriTabella(altra, QStringLiteral("MOVMAG"));
    // A second handle on the same table plays the other workstation; its lock has to last until
    // the pick has returned.
    ASSERT_TRUE(altra.Rlock(b));
    // Five lines: three articles and one heading for each of the two loads. The locked load is
    // copied too; it just does not receive the reference.
    EXPECT_EQ(Preleva_DDT(d.m, {a, b}, true), 5);
    altra.Unlock(0);
    EXPECT_EQ(d.e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl Movimento n° 2 del 02.02.2025\nrelativo al Documento del "
                                         "Trasporto è bloccato da altro utente.\n\nIl riporto del riferimento "
                                         "Fattura deve essere aggiornato manualmente.")});
    Tabella &buf = d.m.Buffer();
    QStringList righe;
    // Each load opens with a descriptive line naming its document, followed by its articles in
    // their order. trimmed() drops the blank left by an empty description.
    for (buf.GoTop(); !buf.Eof(); buf.Skip(1))
        righe << (buf.GetTrimString("ARTICOLO") + QLatin1Char(' ') + buf.GetTrimString("DESC")).trimmed();
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral(".3 DDT N. 101 del 01.02.2025"), QStringLiteral("A1"), QStringLiteral("A2"),
                           QStringLiteral(".3 DDT N. 102 del 02.02.2025"), QStringLiteral("A1")}));
    buf.GoTop();
    // Skips the heading, so the checks below read A1 of the first load.
    buf.Skip(1);
    EXPECT_EQ(buf.GetInteger("PUNTA"), 1);
    EXPECT_EQ(uint32_t(buf.GetInteger("RECART")), d.e.a1);
    EXPECT_EQ(buf.GetInteger("RECARTPRE"), buf.GetInteger("RECART"));
    // 10 x 4,50 = 45,00, plus 22 % = 54,90.
    EXPECT_DOUBLE_EQ(buf.GetDouble("IMPIVA"), 54.9);
    EXPECT_DOUBLE_EQ(d.m.totali.tmer, 73.5); // 45 + 24 + 4,50

    // Only the reference of the load not locked is written; the picked
    // lines and everything else stay as they were.
    d.e.movmag.Refresh();
    d.e.movmag.Go(a);
    EXPECT_EQ(d.e.movmag.GetInteger("NUMFAT"), 500);
    EXPECT_EQ(d.e.movmag.GetDate("DATFAT"), QDate(2025, 3, 1));
    d.e.movmag.Go(b);
    // Still zero, which is why the prompt asks for the reference to be updated by hand.
    EXPECT_EQ(d.e.movmag.GetInteger("NUMFAT"), 0);
    // The new values of the two reference fields are carried into the old state, and then the
    // whole archive must match: a change to another field, or an added record, would break the
    // equality.
    auto dopo = d.e.stato();
    auto atteso = prima;
    for (auto &[k, v] : dopo)
        if (k.find("NUMFAT") != std::string::npos || k.find("DATFAT") != std::string::npos)
            atteso[k] = v;
    EXPECT_EQ(dopo, atteso);
}
