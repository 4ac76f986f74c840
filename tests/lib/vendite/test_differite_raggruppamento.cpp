// Deferred invoicing: the work tables, the grouping key of a transport
// document and the numbering of each customer's invoices.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/vendite/differite_raggruppamento.h"
#include "lib/vendite/differite_tabelle.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// The key is a plain concatenation: customer in capitals, period in 6 characters, mode in 1, then
// payment padded to 3, each discount to 5, agent to 4, commission to 5, job to 7 and the split
// payment flag in 1. Address, exemption and declaration follow at the end when they apply.
TEST(ChiaveDifferite, PartsInTheirSlots)
{
    const QString rossi = QStringLiteral("Rossi Mario 0100-0001");
    // In attesa each literal is one slot. The widths are minimums: payment 1234 takes four
    // characters in a slot of three, and the slots after it shift right instead of the value being
    // cut. A blank period still takes its six spaces.
    struct Caso
    {
        const char *nome;
        Dati_chiave_differite dati;
        QString attesa;
    } casi[] = {
        {"plain",
         {.cliente = rossi,
          .periodo = "202601",
          .raggruppamento = 1,
          .pagamento = 1,
          .sconto1 = 10,
          .sconto_pagamento = 2.5,
          .agente = 3,
          .provvigione = 5,
          .commessa = 42},
         "ROSSI MARIO 0100-0001202601"
         "1"
         "  1"
         "10,00"
         " 0,00"
         " 2,50"
         "   3"
         " 5,00"
         "     42"
         "0"},
        {"blank period, split payment, wide numbers written whole",
         {.cliente = rossi,
          .raggruppamento = 2,
          .pagamento = 1234,
          .sconto1 = 100,
          .commessa = 12345678,
          .split_payment = true},
         "ROSSI MARIO 0100-0001      "
         "2"
         "1234"
         "100,00"
         " 0,00"
         " 0,00"
         "   0"
         " 0,00"
         "12345678"
         "1"},
        {"alone: mode 0",
         {.cliente = rossi, .periodo = "202602", .raggruppamento = 4, .da_solo = true},
         "ROSSI MARIO 0100-0001202602"
         "0"
         "  0"
         " 0,00"
         " 0,00"
         " 0,00"
         "   0"
         " 0,00"
         "      0"
         "0"},
        {"mode 9 adds the delivery address, exemption and declaration",
         {.cliente = rossi,
          .periodo = "202601",
          .raggruppamento = 9,
          .indirizzo_consegna = " Via Roma 3 ",
          .esenzione = "n3 ",
          .dichiarazione_intento = " 12/2026 prot"},
         "ROSSI MARIO 0100-0001202601"
         "9"
         "  0"
         " 0,00"
         " 0,00"
         " 0,00"
         "   0"
         " 0,00"
         "      0"
         "0"
         "VIA ROMA 3"
         "N312/2026 PROT"},
        {"the address only in mode 9",
         {.cliente = rossi, .periodo = "202601", .raggruppamento = 1, .indirizzo_consegna = "Via Roma 3"},
         "ROSSI MARIO 0100-0001202601"
         "1"
         "  0"
         " 0,00"
         " 0,00"
         " 0,00"
         "   0"
         " 0,00"
         "      0"
         "0"},
        {"the declaration only with an exemption",
         {.cliente = rossi, .periodo = "202601", .raggruppamento = 1, .dichiarazione_intento = "12/2026"},
         "ROSSI MARIO 0100-0001202601"
         "1"
         "  0"
         " 0,00"
         " 0,00"
         " 0,00"
         "   0"
         " 0,00"
         "      0"
         "0"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Chiave_raggruppamento(c.dati), c.attesa) << c.nome;

    Dati_chiave_differite lunga{.cliente = QString(140, u'a'), .periodo = "202601", .raggruppamento = 1};
    // The key stops at 150 characters. A label of 140 leaves room for period (6), mode (1) and
    // payment (3), so the later slots are lost, and two such documents that differ in discount or
    // agent alone would get the same key.
    const QString k = Chiave_raggruppamento(lunga);
    EXPECT_EQ(k.size(), 150);
    EXPECT_EQ(k, QString(140, u'A') + "2026011" + "  0");
}

// A transport document of the selection, as _BOLFTR holds it.
struct Ddt
{
    // The defaults give one customer, month, payment and VAT code, so documents built from them
    // share a key and a case sets just what it varies. An empty cliente makes numera build the
    // label from mmcc and ssss.
    QString cliente{};
    int mmcc = 100, ssss = 1;
    int modo = 1;
    QString periodo = QStringLiteral("202601");
    QStringList iva{QStringLiteral("22")};
    int pagamento = 1;
    int puntaalt = 0;
    QString indirizzo{};
};

class NumerazioneDifferite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        ASSERT_TRUE(lavoro.Crea(fatture, fatmov, bolmov));
    }
    void TearDown() override { lavoro.Chiudi(); }

    // The rows go in as given; the pass reads them in key order.
    std::vector<int> numera(const std::vector<Ddt> &ddt)
    {
        Tabella &b = *lavoro.bolftr;
        std::vector<uint32_t> record;
        QStringList clienti;
        for (const Ddt &d : ddt) {
            const QString etichetta =
                d.cliente.isEmpty() ? QStringLiteral("Rossi Mario %1-%2").arg(d.mmcc).arg(d.ssss) : d.cliente;
            Dati_chiave_differite k{.cliente = etichetta,
                                    .periodo = d.periodo,
                                    .raggruppamento = d.modo,
                                    .pagamento = d.pagamento,
                                    .indirizzo_consegna = d.indirizzo};
            // The same k feeds CHIAVE and IRB, so the stored mode cannot drift from the mode
            // written in the key. CLIENTE holds just the first 40 characters of the label, while
            // the key is built from all of it.
            record.push_back(aggiungi(b, {{"CLIENTE", etichetta.left(40)},
                                          {"CHIAVE", Chiave_raggruppamento(k)},
                                          {"IRB", Modo_raggruppamento(k)},
                                          {"MMCC", d.mmcc},
                                          {"SSSS", d.ssss},
                                          {"PAGAMENTO", d.pagamento},
                                          {"DESCPAG", QStringLiteral("Pagamento %1").arg(d.pagamento)},
                                          {"PUNTAALT", d.puntaalt},
                                          {"DESTI_CONS", d.indirizzo}}));
            for (int i = 0; i < d.iva.size(); ++i) {
                b.ReplaceString(QStringLiteral("IVA%1").arg(i + 1).toLatin1().constData(), d.iva[i]);
                b.Commit();
            }
            const QString chiave_cliente = QStringLiteral("%1-%2").arg(d.mmcc).arg(d.ssss);
            // The customer gets its clisel row at its first document. With a second row, piuDiUna
            // would read whichever came first.
            if (!clienti.contains(chiave_cliente)) {
                clienti << chiave_cliente;
                aggiungi(*lavoro.clisel, {{"MMCC", d.mmcc}, {"SSSS", d.ssss}, {"RAG_SOC", etichetta}});
            }
        }
        Numera_fatture_differite(b, *lavoro.clifat, *lavoro.clisel);
        // FATTURA is read back by record number, so the result follows the order of the input and
        // not that of the keys.
        std::vector<int> fatture_ddt;
        b.SetOrder(0);
        for (uint32_t r : record) {
            b.Go(r);
            fatture_ddt.push_back(b.GetInteger("FATTURA"));
        }
        return fatture_ddt;
    }
    // Gives the customer's PIUDIUNA value, or -1 when clisel has no row for it, so that a missing
    // customer cannot pass for the expected 0.
    int piuDiUna(int mmcc, int ssss)
    {
        Tabella &c = *lavoro.clisel;
        c.SetOrder(0);
        for (c.GoTop(); !c.Eof(); c.Skip())
            if (c.GetInteger("MMCC") == mmcc && c.GetInteger("SSSS") == ssss)
                return c.GetInteger("PIUDIUNA");
        return -1;
    }

    AreaDiLavoro area;
    Tabella fatture, fatmov, bolmov;
    Tabelle_differite lavoro;
};

TEST_F(NumerazioneDifferite, InvoicesOfEachModeAndVatSplit)
{
    // The two lists of four share no code, so their documents cannot go on one invoice. A later
    // document with N1 and N2 repeats codes of quattro_b and can join it.
    const QStringList quattro_a{"22", "10", "4", "5"}, quattro_b{"N1", "N2", "N3", "N4"};
    const QStringList tre_a{"22", "10", "4"}, tre_b{"22", "5", "N1"};
    // In attesa there is one number per document, in input order. In the first mode 9 case VIA PO
    // 1 sorts before VIA ROMA 3, so the document entered second takes invoice 1, and the other
    // two, whose addresses are alike once in capitals, share invoice 2.
    struct Caso
    {
        const char *nome;
        std::vector<Ddt> ddt;
        std::vector<int> attese;
    } casi[] = {
        {"mode 3: seven documents in threes", std::vector<Ddt>(7, Ddt{.modo = 3}), {1, 1, 1, 2, 2, 2, 3}},
        {"mode 1: one invoice for the key", std::vector<Ddt>(3, Ddt{.modo = 1}), {1, 1, 1}},
        {"mode 0: one invoice a document", std::vector<Ddt>(3, Ddt{.modo = 0}), {1, 2, 3}},
        {"another month, another invoice",
         {Ddt{.modo = 1, .periodo = "202601"}, Ddt{.modo = 1, .periodo = "202602"}},
         {1, 2}},
        {"blank period joins the months", {Ddt{.modo = 1, .periodo = ""}, Ddt{.modo = 1, .periodo = ""}}, {1, 1}},
        {"another payment, another invoice", {Ddt{.pagamento = 1}, Ddt{.pagamento = 2}}, {1, 2}},
        {"seven VAT codes do not fit in one invoice", {Ddt{.iva = quattro_a}, Ddt{.iva = quattro_b}}, {1, 2}},
        {"six codes fit", {Ddt{.iva = tre_a}, Ddt{.iva = tre_b}}, {1, 1}},
        {"a new invoice starts with its document's codes: the third fits with the second",
         {Ddt{.iva = quattro_a}, Ddt{.iva = quattro_b}, Ddt{.iva = {"N1", "N2"}}},
         {1, 2, 2}},
        {"mode 9 separates the delivery addresses",
         {Ddt{.modo = 9, .indirizzo = "Via Roma 3"}, Ddt{.modo = 9, .indirizzo = "Via Po 1"},
          Ddt{.modo = 9, .indirizzo = "via roma 3"}},
         {2, 1, 2}},
        {"mode 2 ignores them",
         {Ddt{.modo = 2, .indirizzo = "Via Roma 3"}, Ddt{.modo = 2, .indirizzo = "Via Po 1"}},
         {1, 1}},
        {"two customers number from 1 each",
         {Ddt{.mmcc = 100, .ssss = 1, .modo = 0}, Ddt{.mmcc = 100, .ssss = 2, .modo = 0},
          Ddt{.mmcc = 100, .ssss = 1, .modo = 0}},
         {1, 1, 2}},
    };
    for (const Caso &c : casi) {
        // The cases share the same work tables, so these are emptied before each one. Rows left
        // from the previous case would otherwise add to the clifat count.
        ASSERT_TRUE(lavoro.Svuota());
        EXPECT_EQ(numera(c.ddt), c.attese) << c.nome;
        // One invoice row per customer and number.
        int righe = 0, massimo = 0;
        for (int f : c.attese)
            massimo = std::max(massimo, f);
        for (lavoro.clifat->GoTop(); !lavoro.clifat->Eof(); lavoro.clifat->Skip())
            ++righe;
        // The row check holds for a single customer. Comparing first and last document is not
        // enough: in the two-customer case both belong to customer 1, so the count, two of three
        // documents, rules it out. There clifat would hold three rows against a highest number of
        // 2.
        if (c.ddt.front().mmcc == c.ddt.back().mmcc && c.ddt.front().ssss == c.ddt.back().ssss &&
            c.ddt.size() == size_t(std::count_if(c.ddt.begin(), c.ddt.end(),
                                                 [&](const Ddt &d) { return d.ssss == c.ddt.front().ssss; }))) {
            EXPECT_EQ(righe, massimo) << c.nome;
            EXPECT_EQ(piuDiUna(100, c.ddt.front().ssss), massimo > 1 ? 1 : 0) << c.nome;
        }
    }
}

TEST_F(NumerazioneDifferite, InvoiceRowsTakeTheHeaderOfTheKeysFirstDocument)
{
    // Mode 3, four documents: two invoices of one key, both headed by the first
    // document (its payment description and its extra data).
    std::vector<Ddt> ddt(4, Ddt{.modo = 3});
    // In mode 3 the address is not part of the key, so the four documents stay together although
    // the first alone has one. Invoice 2 holds just the fourth document, which has no address of
    // its own, and still expects Magazzino Nord.
    ddt[0].puntaalt = 7;
    ddt[0].indirizzo = "Magazzino Nord";
    ddt.push_back(Ddt{.mmcc = 100, .ssss = 2, .modo = 1, .pagamento = 5});
    EXPECT_EQ(numera(ddt), (std::vector<int>{1, 1, 1, 2, 1}));
    Tabella &f = *lavoro.clifat;
    struct Riga
    {
        int mmcc, ssss, fattura, pagamento;
        QString descpag, destinazione, secig;
    };
    std::vector<Riga> righe;
    // Order 0 reads the rows by record: customer 1 with invoices 1 and 2, then customer 2, whose
    // numbers start again from 1.
    f.SetOrder(0);
    for (f.GoTop(); !f.Eof(); f.Skip())
        righe.push_back({f.GetInteger("MMCC"), f.GetInteger("SSSS"), f.GetInteger("FATTURA"), f.GetInteger("PAGAMENTO"),
                         f.GetTrimString("DESCPAG"), f.GetTrimString("DESTI_CONS"), f.GetTrimString("SECIG")});
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].ssss, 1);
    EXPECT_EQ(righe[0].fattura, 1);
    EXPECT_EQ(righe[0].descpag, "Pagamento 1");
    EXPECT_EQ(righe[0].destinazione, "Magazzino Nord");
    EXPECT_EQ(righe[0].secig, "*");
    EXPECT_EQ(righe[1].fattura, 2);
    EXPECT_EQ(righe[1].destinazione, "Magazzino Nord");
    EXPECT_EQ(righe[1].secig, "*");
    EXPECT_EQ(righe[2].mmcc, 100);
    EXPECT_EQ(righe[2].ssss, 2);
    EXPECT_EQ(righe[2].fattura, 1);
    EXPECT_EQ(righe[2].pagamento, 5);
    // This customer's document has neither PUNTAALT nor an address, so SECIG stays empty where the
    // other customer's rows have an asterisk.
    EXPECT_EQ(righe[2].secig, "");
    EXPECT_EQ(piuDiUna(100, 1), 1);
    EXPECT_EQ(piuDiUna(100, 2), 0);
}

TEST_F(NumerazioneDifferite, LabelsAlikeInTheirFirstFortyCharactersShareTheCounterNotAnInvoice)
{
    const QString base(40, u'B');
    // CLIENTE is cut to 40 characters, so both rows hold the same forty B, and the counter goes on
    // from 1 to 2 instead of starting over. The keys keep the full label and differ in its last
    // digit, so the documents do not share an invoice.
    EXPECT_EQ(numera({Ddt{.cliente = base + " 0100-0001", .ssss = 1}, Ddt{.cliente = base + " 0100-0002", .ssss = 2}}),
              (std::vector<int>{1, 2}));
}

TEST_F(NumerazioneDifferite, WorkTablesHaveTheirFieldsAndOrders)
{
    Tabella &f = *lavoro.fatture;
    // The archive's fields come first and the table's own after them. Field numbers start at 1, so
    // the first added field sits at the archive's FieldCount() + 1.
    EXPECT_EQ(f.FieldCount(), fatture.FieldCount() + 19 + 2);
    EXPECT_EQ(f.FieldName(fatture.FieldCount() + 1), "PUNTACLI");
    EXPECT_EQ(f.FieldName(f.FieldCount()), "ELIMINATO");
    // The invoice-line tables carry the base-list values whether FATMOV has them or not.
    int mancanti = 0;
    for (const char *campo :
         {"LP_PREZZO", "LP_SCONTO1", "LP_SCONTO2", "LP_SCONTOL", "LP_IMPORTO", "LP_IMPOFAT", "IMPPUNTO", "PESO"}) {
        // FieldNum gives 0 for a name the table lacks. A field already in FATMOV is not added
        // twice, so the totals below count just the missing ones: with three missing, fatdet has 3
        // + 10 + 2 fields more than FATMOV.
        mancanti += fatmov.FieldNum(campo) == 0 ? 1 : 0;
        EXPECT_GT(lavoro.fatmov->FieldNum(campo), 0) << campo;
        EXPECT_GT(lavoro.fatdet->FieldNum(campo), 0) << campo;
    }
    EXPECT_EQ(lavoro.fatdet->FieldCount(), fatmov.FieldCount() + mancanti + 10 + 2);
    EXPECT_EQ(lavoro.fatmov->FieldCount(), fatmov.FieldCount() + mancanti + 15 + 2);
    EXPECT_EQ(lavoro.bolmov->FieldCount(), bolmov.FieldCount() + 14 + 2);
    EXPECT_EQ(lavoro.bolftr->FieldCount(), 48);
    EXPECT_EQ(lavoro.clisel->FieldCount(), 16);
    EXPECT_EQ(lavoro.clifat->FieldCount(), 20);
    EXPECT_EQ(lavoro.clidafr->FieldCount(), 7);
    EXPECT_EQ(f.IndexCount(), 2);
    // STR pads on the left to a fixed width, so text order equals numeric order within a customer:
    // invoice 2 comes ahead of invoice 10.
    EXPECT_EQ(lavoro.bolftr->IndexKey(2), "STR(MMCC,4)+STR(SSSS,4)+STR(FATTURA,6)");

    // _FATTURE in order 1: print mark, customer record, number; in order 2:
    // print mark, number, customer record.
    aggiungi(f, {{"SELSTAMPA", 1}, {"PUNTACLI", 9}, {"NUMERO", 1}});
    aggiungi(f, {{"SELSTAMPA", 1}, {"PUNTACLI", 2}, {"NUMERO", 3}});
    aggiungi(f, {{"SELSTAMPA", 0}, {"PUNTACLI", 5}, {"NUMERO", 2}});
    auto numeri = [&f](int ordine) {
        std::vector<int> n;
        f.SetOrder(ordine);
        for (f.GoTop(); !f.Eof(); f.Skip())
            n.push_back(f.GetInteger("NUMERO"));
        return n;
    };
    // As mark, customer and number the rows are (1, 9, 1), (1, 2, 3) and (0, 5, 2). Order 1 puts
    // mark 0 first, then customer 2 before 9, giving 2, 3, 1. Order 2 ranks by number within a
    // mark, giving 2, 1, 3.
    EXPECT_EQ(numeri(1), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(numeri(2), (std::vector<int>{2, 1, 3}));
    ASSERT_TRUE(lavoro.Svuota());
    EXPECT_EQ(f.RecCount(), 0u);
}

} // namespace
