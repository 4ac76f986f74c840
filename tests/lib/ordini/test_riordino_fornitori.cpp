// The reorder proposal of a supplier order: the quantities as a case table
// worked out by hand, then one article file walked into the line buffer
// (which articles, prices, discounts, units, amounts and totals), the
// questions, the replacement of earlier lines, Esc and the messages.

#include "lib/ordini/riordino_fornitori.h"

#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/documenti_fornitori.h"

#include "../documenti/ordini_fixture.h"

using namespace vorn;
using namespace vorn::test;

TEST(RiordinoFornitori, QuantitiesFromMinimumStockAndLot)
{
    struct Caso
    {
        const char *nome;
        double giacenza, ordinato, impegnato, scorta, lotto;
        bool intere;
        double attesa;
    };
    const Caso casi[] = {
        {"availability at the minimum", 10, 0, 0, 10, 25, false, 0},
        {"one below: up to the lot", 9, 0, 0, 10, 25, false, 16},
        {"one below, no lot: up to the minimum", 9, 0, 0, 10, 0, false, 1},
        // 4 + 3 - 2 = 5.
        {"ordered and committed count", 4, 3, 2, 10, 0, false, 5},
        {"ordered and committed, with a lot", 4, 3, 2, 10, 20, false, 15},
        {"ordered lifts it to the minimum", 6, 4, 0, 10, 20, false, 0},
        {"committed takes it below", 12, 0, 3, 10, 20, false, 11},
        // 2 - 5 = -3.
        {"negative, no minimum and no lot", 2, 0, 5, 0, 0, false, 0},
        {"negative, no minimum, lot 10", 2, 0, 5, 0, 10, false, 13},
        {"lot below the availability", 7, 0, 0, 10, 5, false, 0},
        {"fractional, decimals allowed", 2.5, 0, 0, 4, 0, false, 1.5},
        {"fractional, whole quantities: rounded up", 2.5, 0, 0, 4, 0, true, 2},
        {"10.5 - 1.25 whole: 9.25 up to 10", 1.25, 0, 0, 3, 10.5, true, 10},
        {"whole quantity stays", 9, 0, 0, 10, 25, true, 16},
        // 0.1 + 0.2 is 0.3 on three decimals, not below it.
        {"sum at the minimum on three decimals", 0.1, 0.2, 0, 0.3, 1, false, 0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Quantita_riordino(c.giacenza, c.ordinato, c.impegnato, c.scorta, c.lotto, c.intere), c.attesa)
            << c.nome;
}

namespace {

// The order's supplier is 40/12. Articles of the fixture (A1, A2) have no
// usual supplier.
struct Riordino_prova : Ambiente_ordini
{
    Tabella ordmovf, buffer{QStringLiteral("_ORDMOVF")}, fornalt;
    Prezzi_ordine prezzi{{e.articoli, e.listini, e.mezzi, e.artvar, e.clienti, e.clidesti, e.agenti, e.condvend,
                          e.condgru, e.tab_cls, e.fasceor, e.fascepr, e.tab_iva, e.tab_mag}};
    Richiesta_riordino richiesta{.mmcc = 40, .ssss = 12};

    Riordino_prova()
    {
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(fornalt, QStringLiteral("FORNALT"));
        EXPECT_TRUE(Apri_buffer_righe(ordmovf, buffer, QStringLiteral("_ORDMOVF.DBF"), Campi_buffer_fornitore));
    }

    uint32_t articolo(const char *codice, const char *desc, double giacenza, double scorta, double lotto,
                      Valori altri = {}, int ssss = 12)
    {
        const uint32_t r = aggiungi(e.articoli, {{"CODICE", QString::fromLatin1(codice)},
                                                 {"DESC", QString::fromLatin1(desc)},
                                                 {"MMCC_FORAB", 40},
                                                 {"SSSS_FORAB", ssss},
                                                 {"GIACENZA", giacenza},
                                                 {"SCORTA_MIN", scorta},
                                                 {"LOTTO_ECON", lotto}});
        modifica(e.articoli, r, altri);
        return r;
    }

    Esito_riordino proponi(std::initializer_list<int> risposte)
    {
        for (int r : risposte)
            servizi.prompts.answers.push_back(r);
        return Proponi_riordino(prezzi, e.articoli, buffer, richiesta);
    }

    struct Riga
    {
        QString articolo, desc, um, iva;
        double qta, prezzo, s1, s2, s3, importo;
        uint32_t recart;
    };
    std::vector<Riga> righe()
    {
        std::vector<Riga> v;
        buffer.Refresh();
        for (buffer.GoTop(); !buffer.Eof(); buffer.Skip(1)) {
            EXPECT_EQ(buffer.GetTrimString("TIPO"), u"A");
            EXPECT_EQ(buffer.GetDouble("PUNTA"), 0);
            EXPECT_EQ(buffer.GetDouble("RECGRU"), 0);
            EXPECT_EQ(buffer.GetDouble("QTACONS"), 0);
            v.push_back({buffer.GetTrimString("ARTICOLO"), buffer.GetTrimString("DESC"), buffer.GetTrimString("UM"),
                         buffer.GetTrimString("IVA"), buffer.GetDouble("QTAORD"), buffer.GetDouble("PREZZO"),
                         buffer.GetDouble("SCONTO1"), buffer.GetDouble("SCONTO2"), buffer.GetDouble("SCONTOLIST"),
                         buffer.GetDouble("IMPORTO"), uint32_t(buffer.GetDouble("RECART"))});
        }
        return v;
    }
};

// One file with every kind of article the walk meets.
struct Archivio_riordino : Riordino_prova
{
    uint32_t p1 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0, p8 = 0, p9 = 0, p10 = 0;

    Archivio_riordino()
    {
        modifica(e.tab_mag, 1, {{"SCORPORO", QStringLiteral("s")}});
        aggiungi(e.tab_cls, {{"CODICE", QStringLiteral("CL1")},
                             {"SCONTOA_1", 10},
                             {"SCONTOA_2", 5},
                             {"SCONTOA_4", 3},
                             {"SCONTOA_5", 2},
                             {"SCONTOA_6", 1}});
        aggiungi(e.tab_cls, {{"CODICE", QStringLiteral("CL2")}, {"SCONTOA_1", 10}, {"SCONTOA_3", 5}});
        aggiungi(e.tab_cls, {{"CODICE", QStringLiteral("CL3")}, {"ATTIVA", QStringLiteral("n")}, {"SCONTOA_1", 20}});
        aggiungi(fornalt, {{"ARTICOLO", QStringLiteral("P8")},
                           {"MMCC", 40},
                           {"SSSS", 12},
                           {"COSTO", 7.5},
                           {"COSTOLORDO", 10},
                           {"SCONTO1", 10},
                           {"SCONTO2", 5},
                           {"SCONTO3", 4}});
        // Last cost, no class: 16 x 1.2345 = 19.752 -> 19.75.
        p1 =
            articolo("p1", "DADO M6  ", 9, 10, 25,
                     {{"UNITA_MISU", QStringLiteral("pz")}, {"ALIQUOTA", QStringLiteral("22")}, {"COSTO_ULT", 1.2345}});
        articolo("P2", "ALTRO FORNITORE", 0, 10, 0, {{"COSTO_ULT", 1}}, 13);
        // Deactivated, left out of the selection and blocked articles are
        // proposed like any other: 10 x 1 each.
        p3 = articolo("P3", "* DISATTIVATO", 0, 10, 0, {{"COSTO_ULT", 1}});
        p4 = articolo("P4", "# NON RIORDINARE", 0, 10, 0, {{"COSTO_ULT", 1}});
        p5 = articolo("P5", "BLOCCATO", 0, 10, 0, {{"COSTO_ULT", 1}, {"ATTIVO", 1}});
        // Five class discounts: one equivalent, 100 -> 90 -> 85.5 -> 82.935
        // -> 81.2763 -> 80.4635, so 19.54; no VAT code, nothing taken out.
        // 2 x 50 = 100 less 19.54 % = 80.46.
        p6 = articolo("P6", "RONDELLA", 0, 2, 0, {{"CLASCONTI", QStringLiteral("cl1")}, {"PREZZO_1", 50}});
        // 122 with 22 % VAT: 100.0000; discounts 10 and 5: 500 -> 450 -> 427.50.
        p7 = articolo("P7", "BULLONE", 1, 3, 6,
                      {{"CLASCONTI", QStringLiteral("CL2")}, {"PREZZO_1", 122}, {"ALIQUOTA", QStringLiteral("22")}});
        // Inactive class: the supplier's gross cost 10 with 10, 5, 4;
        // availability 0 - 1 = -1, lot 4: 5. 50 -> 45 -> 42.75 -> 41.04.
        p8 = articolo("P8", "PERNO", 0, 0, 4,
                      {{"CLASCONTI", QStringLiteral("CL3")}, {"PREZZO_1", 99}, {"IMPEGNATO", 1}, {"COSTO_ULT", 6}});
        // Unit IM: none on the line; 1 x 3.
        p9 = articolo("P9", "OMAGGIO", 0, 1, 0, {{"UNITA_MISU", QStringLiteral("IM")}, {"COSTO_ULT", 3}});
        // Unit SM: 2 x 4 = 8, not in the goods total.
        p10 = articolo("P10", "SCONTO MERCE", 0, 2, 0, {{"UNITA_MISU", QStringLiteral("sm")}, {"COSTO_ULT", 4}});
        articolo("P11", "AL MINIMO", 5, 5, 20, {{"COSTO_ULT", 1}});
    }
};

} // namespace

TEST(RiordinoFornitori, WalksTheArticlesIntoTheBuffer)
{
    Archivio_riordino a;
    const Esito_riordino e = a.proponi({ui::IDYES});
    EXPECT_TRUE(e.eseguito);
    EXPECT_FALSE(e.abbandonato);
    EXPECT_EQ(e.righe, 9);
    // 19.75 + 3 x 10 + 80.46 + 427.50 + 41.04 + 3 (the SM line left out).
    EXPECT_DOUBLE_EQ(e.totale_merce, 601.75);
    EXPECT_DOUBLE_EQ(e.totale_quantita, 61);
    // Empty buffer: no removal question.
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList({QStringLiteral("Riordino articoli. Confermi ?"), QStringLiteral("Riordino effettuato")}));
    EXPECT_EQ(a.servizi.prompts.calls.at(0).caption, u" Riordino ");

    const auto r = a.righe();
    ASSERT_EQ(r.size(), 9u);
    struct Attesa
    {
        const char *articolo, *desc, *um, *iva;
        double qta, prezzo, s1, s2, s3, importo;
        uint32_t recart;
    };
    const Attesa attese[] = {
        {"P1", "DADO M6", "PZ", "22", 16, 1.2345, 0, 0, 0, 19.75, a.p1},
        {"P3", "* DISATTIVATO", "", "", 10, 1, 0, 0, 0, 10, a.p3},
        {"P4", "# NON RIORDINARE", "", "", 10, 1, 0, 0, 0, 10, a.p4},
        {"P5", "BLOCCATO", "", "", 10, 1, 0, 0, 0, 10, a.p5},
        {"P6", "RONDELLA", "", "", 2, 50, 19.54, 0, 0, 80.46, a.p6},
        {"P7", "BULLONE", "", "22", 5, 100, 10, 5, 0, 427.50, a.p7},
        {"P8", "PERNO", "", "", 5, 10, 10, 5, 4, 41.04, a.p8},
        {"P9", "OMAGGIO", "", "", 1, 3, 0, 0, 0, 3, a.p9},
        {"P10", "SCONTO MERCE", "SM", "", 2, 4, 0, 0, 0, 8, a.p10},
    };
    for (size_t i = 0; i < r.size(); ++i) {
        const Attesa &x = attese[i];
        SCOPED_TRACE(x.articolo);
        EXPECT_EQ(r[i].articolo, QString::fromLatin1(x.articolo));
        EXPECT_EQ(r[i].desc, QString::fromLatin1(x.desc));
        EXPECT_EQ(r[i].um, QString::fromLatin1(x.um));
        EXPECT_EQ(r[i].iva, QString::fromLatin1(x.iva));
        EXPECT_DOUBLE_EQ(r[i].qta, x.qta);
        EXPECT_DOUBLE_EQ(r[i].prezzo, x.prezzo);
        EXPECT_DOUBLE_EQ(r[i].s1, x.s1);
        EXPECT_DOUBLE_EQ(r[i].s2, x.s2);
        EXPECT_DOUBLE_EQ(r[i].s3, x.s3);
        EXPECT_DOUBLE_EQ(r[i].importo, x.importo);
        EXPECT_EQ(r[i].recart, x.recart);
    }
    // The articles back in code order on the first record, untouched.
    EXPECT_EQ(a.e.articoli.IndexOrd(), 1);
    EXPECT_EQ(a.e.articoli.RecNo(), a.e.a1);
    EXPECT_DOUBLE_EQ(a.e.valore(a.e.articoli, a.p1, "ORDINATO"), 0);
}

TEST(RiordinoFornitori, SupplierCostsSwitchedOffAndWholeQuantities)
{
    Archivio_riordino a;
    a.richiesta.costo_da_fornitore = false;
    a.richiesta.quantita_intere = true;
    modifica(a.e.articoli, a.p6, {{"GIACENZA", 0.4}});
    a.proponi({ui::IDYES});
    const auto r = a.righe();
    ASSERT_EQ(r.size(), 9u);
    // 2 - 0.4 = 1.6, up to 2.
    EXPECT_EQ(r[4].articolo, u"P6");
    EXPECT_DOUBLE_EQ(r[4].qta, 2);
    // P8 at its last cost, no discounts: 5 x 6.
    EXPECT_EQ(r[6].articolo, u"P8");
    EXPECT_DOUBLE_EQ(r[6].prezzo, 6);
    EXPECT_DOUBLE_EQ(r[6].s1 + r[6].s2 + r[6].s3, 0);
    EXPECT_DOUBLE_EQ(r[6].importo, 30);
}

TEST(RiordinoFornitori, QuestionsReplaceOrKeepTheLines)
{
    Archivio_riordino a;
    // No to the first question: nothing.
    Esito_riordino e = a.proponi({ui::IDNO});
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(a.buffer.RecCount(), 0u);

    ASSERT_EQ(a.proponi({ui::IDYES}).righe, 9);
    a.servizi.prompts.calls.clear();
    // Lines in the buffer: the removal question; No keeps them.
    e = a.proponi({ui::IDYES, ui::IDNO});
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList({QStringLiteral("Riordino articoli. Confermi ?"),
                           QStringLiteral("ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo "
                                          "dell'ordine. Confermi ?")}));
    EXPECT_EQ(a.righe().size(), 9u);

    // Yes replaces them with the new proposal (P1: 14 - 10 = 4, up to the
    // lot 25), the supplier's cost now read from the form's own FORNALT.
    modifica(a.e.articoli, a.p1, {{"GIACENZA", 14}, {"IMPEGNATO", 10}});
    a.richiesta.fornalt = &a.fornalt;
    e = a.proponi({ui::IDYES, ui::IDYES});
    EXPECT_TRUE(e.eseguito);
    const auto r = a.righe();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].articolo, u"P1");
    EXPECT_DOUBLE_EQ(r[0].qta, 21);
    EXPECT_EQ(r[6].articolo, u"P8");
    EXPECT_DOUBLE_EQ(r[6].prezzo, 10);
    EXPECT_DOUBLE_EQ(r[6].s3, 4);
    EXPECT_DOUBLE_EQ(r[6].importo, 41.04);
}

TEST(RiordinoFornitori, NothingToReorderAndEsc)
{
    {
        Archivio_riordino a;
        a.richiesta.ssss = 99; // a supplier without articles
        const Esito_riordino e = a.proponi({ui::IDYES});
        EXPECT_TRUE(e.eseguito);
        EXPECT_EQ(e.righe, 0);
        EXPECT_EQ(a.servizi.prompts.texts().last(), u"ATTENZIONE ! Nessun articolo da riordinare elaborato");
    }
    {
        // A buffer that is not open: nothing asked, nothing done.
        Archivio_riordino a;
        a.buffer.Close();
        EXPECT_FALSE(a.proponi({}).eseguito);
        EXPECT_TRUE(a.servizi.prompts.calls.empty());
    }
    {
        // Esc at the eighth record (P6): No goes on, then Esc at P7 and Yes
        // stops; P1, P3, P4, P5 and P6 stay: 19.75 + 3 x 10 + 80.46.
        Archivio_riordino a;
        int n = 0;
        a.richiesta.esc = [&n] {
            ++n;
            return n == 8 || n == 9;
        };
        const Esito_riordino e = a.proponi({ui::IDYES, ui::IDNO, ui::IDYES});
        EXPECT_TRUE(e.abbandonato);
        EXPECT_EQ(e.righe, 5);
        EXPECT_DOUBLE_EQ(e.totale_merce, 130.21);
        const auto r = a.righe();
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ(r[4].articolo, u"P6");
        const QStringList t = a.servizi.prompts.texts();
        EXPECT_EQ(t.count(QStringLiteral("Si vuole abbandonare il riordino ?")), 2);
        EXPECT_EQ(t.last(), u"Riordino effettuato");
        EXPECT_EQ(a.e.articoli.IndexOrd(), 1);
    }
}

TEST(RiordinoFornitori, PricedAsTheOrdersArticleLines)
{
    // A class without purchase discounts and a supplier's row without costs
    // count for nothing: the last cost, as on a line typed in the order.
    Riordino_prova a;
    aggiungi(a.e.tab_cls, {{"CODICE", QStringLiteral("CL0")}});
    aggiungi(a.fornalt, {{"ARTICOLO", QStringLiteral("Q1")}, {"MMCC", 40}, {"SSSS", 12}, {"SCONTO1", 50}});
    a.articolo("Q1", "CHIAVE", 0, 3, 0,
               {{"CLASCONTI", QStringLiteral("CL0")}, {"PREZZO_1", 9}, {"COSTO_ULT", 2.5}, {"SCONTO_1", 20}});
    a.richiesta.fornalt = &a.fornalt;
    a.proponi({ui::IDYES});
    const auto r = a.righe();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].prezzo, 2.5);
    EXPECT_DOUBLE_EQ(r[0].s1 + r[0].s2 + r[0].s3, 0);
    EXPECT_DOUBLE_EQ(r[0].importo, 7.5);
}
