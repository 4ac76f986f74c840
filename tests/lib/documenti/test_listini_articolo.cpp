// The rows of the price-lists window over fixture articles, price lists,
// discount classes, agents and invoice lines of this and last year.

#include "lib/area_fixture.h"
#include "lib/listini_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/scripted_services.h"

#include <QDir>

#include <filesystem>
#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// The tables the tests fill come from the Tabelle_listini base, which is constructed before the
// members below. They are therefore opened in SetUp, once the work area exists. Only last year's
// invoice lines have a table of their own here.
class ListiniArticolo : public ::testing::Test, public Tabelle_listini
{
protected:
    void SetUp() override
    {
        // The session is shared by the whole program. The working year decides which sales count
        // as this year's, so it is set before anything else and TearDown puts it back to 0 for the
        // tests that follow.
        Sessione_corrente().Anno_lavoro = 2025;
        apri_tabelle();
        // The 8 stands in the third commission column, so only an article whose band is 3 can
        // reach it.
        agente = aggiungi(agenti, {{"NOMINATIVO", "VERDI"}, {"PROV03", 8}});
        precedente.Imposta_nome(QStringLiteral("FATMOV"));
        // Last year's rows live in another folder under the same file name. The three indexes are
        // opened with the table so that rows the tests add here are indexed too; one test later
        // removes the customer index to see that pass skipped.
        precedente.Apri_in(
            AreaDiLavoro::q(area.anni.at(0)), QStringLiteral("FATMOV.DBF"),
            {QStringLiteral("FATMOV.NTX"), QStringLiteral("FATMOVAR.NTX"), QStringLiteral("FATMOVCL.NTX")}, false,
            false);
    }
    void TearDown() override { Sessione_corrente().Anno_lavoro = 0; }

    // The callback runs after the default parameters are made and before the rows are computed, so
    // it can change the parameters and also the tables the computation reads. Without a callback
    // the defaults are used as they are.
    std::vector<Riga_listino> righe(uint32_t rec, const std::function<void(Parametri_listini &)> &imposta = {})
    {
        Parametri_listini p = parametri(rec);
        if (imposta)
            imposta(p);
        return Righe_listini(p);
    }
    // Finds the row of one numbered price list. The listino_articolo test keeps out cost, net
    // price and last price rows, which use the same field for their label. The result is null when
    // the list has no row and points into the vector, so the vector must outlive it.
    static const Riga_listino *listino(const std::vector<Riga_listino> &r, int n)
    {
        for (const Riga_listino &x : r)
            if (x.listino_articolo && x.listino == QString::number(n))
                return &x;
        return nullptr;
    }
    static QStringList etichette(const std::vector<Riga_listino> &r)
    {
        QStringList v;
        for (const Riga_listino &x : r)
            v << x.listino;
        return v;
    }

    ui::ScriptedServices servizi;
    AreaDiLavoro area;
    Tabella precedente;
    // Record number of the agent, not a code; the cases pass it as record_agente to bring the
    // agent's commission bands into play.
    uint32_t agente = 0;
};

// Each case adds one article, reads a single list's row and deletes the article again. Together
// they fix the precedence: an active class replaces the article's own discounts, a master article
// replaces prices and costs but not the commission, and the commission comes from the agent's
// band, then the list, then the article.
TEST_F(ListiniArticolo, ListRowsFollowClassMasterCommissionAndVat)
{
    // List 1 gets 10 and 5, worth 14.5 in all; list 2 gets 20. The purchase pair 30 and 10 leaves
    // 0.70 * 0.90 = 0.63, which the purchase column shows as 37.
    aggiungi(
        classi,
        {{"CODICE", "C1"}, {"SCL_01_1", 10}, {"SCL_01_2", 5}, {"SCL_02_1", 20}, {"SCONTOA_1", 30}, {"SCONTOA_2", 10}});
    // Switched off: its 50 must never show, and the article's 3 and 4 count instead, 1 - 0.97 *
    // 0.96 = 6.88 %.
    aggiungi(classi, {{"CODICE", "OFF"}, {"ATTIVA", "N"}, {"SCL_01_1", 50}});
    // The master's cost of 150 drives the purchase column of the articles that refer to it: 25 %
    // against its price of 200 on list 1, 50 % against 300 on list 8.
    aggiungi(articoli,
             {{"CODICE", "M1"}, {"COD_ART_FO", "FM1"}, {"PREZZO_1", 200}, {"SCONTOL_1", 5}, {"COSTO_ULT", 150}});
    aggiungi(listini, {{"CODICE", "M1"}, {"PREZZO_8", 300}, {"SCONTOL_8", 4}});
    // Article B has a list 8 row of its own beside the master's. Its 999 must lose to the master's
    // 300, while its commission of 6 must win.
    aggiungi(listini, {{"CODICE", "B"}, {"PREZZO_8", 999}, {"PROV_8", 6}});

    const auto costi = [](Parametri_listini &p) { p.costi = true; };
    struct Caso
    {
        const char *nome;
        Valori articolo;
        std::function<void(Parametri_listini &)> imposta;
        // Number of the price list whose row is compared; the other rows of the result are not
        // looked at.
        int listino;
        // price, discounts 1-3, equivalent, purchase, commission
        const char *attesi[7];
    } casi[] = {
        {"active class, own price",
         {{"CODICE", "A"}, {"CLASCONTI", "C1"}, {"PREZZO_1", 100}, {"PREZZO_3", 50}, {"SCONTO_1", 3}},
         costi,
         1,
         {"100", "10", "5", "", "14,5", "37", ""}},
        {"active class, list without price takes list 1",
         {{"CODICE", "A"}, {"CLASCONTI", "c1"}, {"PREZZO_1", 100}},
         costi,
         2,
         {"100", "20", "", "", "20", "37", ""}},
        {"active class, list 30 from list 1",
         {{"CODICE", "A"}, {"CLASCONTI", "C1"}, {"PREZZO_1", 100}},
         costi,
         30,
         {"100", "", "", "", "", "37", ""}},
        {"class switched off: article discounts",
         {{"CODICE", "A"}, {"CLASCONTI", "OFF"}, {"PREZZO_1", 100}, {"SCONTOL_1", 4}, {"SCONTO_1", 3}},
         {},
         1,
         {"100", "3", "", "4", "6,88", "", ""}},
        {"master article prices, own commission, master's cost",
         {{"CODICE", "B"}, {"CODICESTAM", "m1"}, {"PREZZO_1", 1}, {"PROV_1", 2}, {"COSTO_ULT", 10}},
         costi,
         1,
         {"200", "", "", "5", "5", "25", "2"}},
        {"master article named by its supplier's code, as typed",
         {{"CODICE", "B"}, {"CODICESTAM", "+fm1"}, {"PREZZO_1", 1}, {"PROV_1", 2}, {"COSTO_ULT", 10}},
         costi,
         1,
         {"200", "", "", "5", "5", "25", "2"}},
        {"master article, list 8 from its price-list row",
         {{"CODICE", "B"}, {"CODICESTAM", "M1"}},
         costi,
         8,
         {"300", "", "", "4", "4", "50", "6"}},
        {"PROVVI_AGE 99.99: no commission",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"PROV_1", 5}, {"PROVVI_AGE", 99.99}},
         {},
         1,
         {"100", "", "", "", "", "", ""}},
        {"agent band beats the list's commission",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"PROV_1", 5}, {"FASCIA1", 3}},
         [this](Parametri_listini &p) { p.record_agente = agente; },
         1,
         {"100", "", "", "", "", "", "8"}},
        {"band without agent: the list's commission",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"PROV_1", 5}, {"FASCIA1", 3}},
         {},
         1,
         {"100", "", "", "", "", "", "5"}},
        {"article's own commission last",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"PROVVI_AGE", 4}},
         {},
         1,
         {"100", "", "", "", "", "", "4"}},
        {"IND halves the commission",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"PROV_1", 7}},
         [](Parametri_listini &p) { p.codice_riga = QStringLiteral("ind"); },
         1,
         {"100", "", "", "", "", "", "3,5"}},
        {"ANN cancels the commission",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"PROV_1", 7}},
         [](Parametri_listini &p) { p.codice_riga = QStringLiteral("ANN"); },
         1,
         {"100", "", "", "", "", "", ""}},
        {"VAT removed from list prices",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"ALIQUOTA", "22"}},
         [this](Parametri_listini &) {
             // The flag is changed inside the callback because the loop resets it to N before each
             // case. 100 / 1.22 gives 81.9673, kept to four decimals.
             modifica(magazzino, 1, {{"SCORPORO", "S"}});
         },
         1,
         {"81,9673", "", "", "", "", "", ""}},
        {"VAT removed, then the payment markup",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"ALIQUOTA", "22"}},
         [this](Parametri_listini &p) {
             modifica(magazzino, 1, {{"SCORPORO", "S"}});
             // The markup applies to the net price and the result is rounded to two decimals:
             // 81.9673 * 1.02 = 83.6066, shown as 83,61.
             p.maggiorazione = 2;
         },
         1,
         {"83,61", "", "", "", "", "", ""}},
        {"VAT-inclusive caller: VAT added",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"ALIQUOTA", "22"}},
         [](Parametri_listini &p) { p.prezzi_ivati = true; },
         1,
         {"122", "", "", "", "", "", ""}},
        {"purchase column: cost below the price",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"COSTO_ULT", 80}},
         costi,
         1,
         {"100", "", "", "", "", "20", ""}},
        {"purchase column: cost above the price",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"COSTO_ULT", 120}},
         costi,
         1,
         {"100", "", "", "", "", "-16,67", ""}},
        {"purchase column empty without the costs flag",
         {{"CODICE", "A"}, {"PREZZO_1", 100}, {"COSTO_ULT", 80}},
         {},
         1,
         {"100", "", "", "", "", "", ""}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Undoes what an earlier VAT case left in the table, so the cases do not depend on their
        // order.
        modifica(magazzino, 1, {{"SCORPORO", "N"}});
        const uint32_t rec = aggiungi(articoli, c.articolo);
        const auto r = righe(rec, c.imposta);
        const Riga_listino *x = listino(r, c.listino);
        // A missing row ends the whole test here, since the lines below read through the pointer.
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(
            (QStringList{x->prezzo, x->sconto1, x->sconto2, x->sconto3, x->sconto_medio, x->sconto_acquisti,
                         x->provvigione}),
            (QStringList{c.attesi[0], c.attesi[1], c.attesi[2], c.attesi[3], c.attesi[4], c.attesi[5], c.attesi[6]}));
        // The caller's article table is back on the article.
        EXPECT_EQ(articoli.RecNo(), rec);
        articoli.Go(rec);
        articoli.Delete(); // out of the master lookups of the next cases
        articoli.Commit();
    }
}

// A list appears only if it has a price, whether in the article's row (1 and 5) or in its
// price-list row (12). The net price and the costs follow the lists, in that order.
TEST_F(ListiniArticolo, OnlyListsWithAPriceCostRowsAndNetPrice)
{
    const uint32_t rec = aggiungi(articoli, {{"CODICE", "A1"},
                                             {"PREZZO_1", 100},
                                             {"PREZZO_5", 40},
                                             {"ALIQUOTA", "22"},
                                             {"COSTO_ULT", 80},
                                             {"COS_MED_PO", 75.5},
                                             {"COSTO_ORD", 81}});
    aggiungi(listini, {{"CODICE", "A1"}, {"PREZZO_12", 12.3456}});
    // An order other than 1 is chosen on purpose, so that the check on IndexOrd below can tell a
    // restored order from one left behind by the computation.
    articoli.SetOrder(2);
    articoli.GoTop();
    auto r = righe(rec, [](Parametri_listini &p) {
        p.costi = true;
        // 1220 / 1.22 = 1000, which the row shows with a thousands dot as 1.000.
        p.prezzo_corrente = 1220;
        p.iva_riga = QStringLiteral("22");
    });
    EXPECT_EQ(etichette(r),
              (QStringList{"1", "5", "12", "Scorporato da IVA", "Costo Ultimo", "Costo Medio", "Costo Ordinato"}));
    EXPECT_EQ(r[2].prezzo, QStringLiteral("12,3456"));
    EXPECT_EQ(r[3].prezzo, QStringLiteral("1.000"));
    EXPECT_EQ(r[5].prezzo, QStringLiteral("75,5"));
    EXPECT_FALSE(r[3].listino_articolo);
    // The purchase discount belongs to price-list rows; a cost row leaves it empty even with the
    // costs flag on.
    EXPECT_TRUE(r[5].sconto_acquisti.isEmpty());
    // ARTICOLI gets back the caller's order, not order 1: the caller's next
    // seek is in its own index.
    EXPECT_EQ(articoli.IndexOrd(), 2);

    // A VAT-inclusive caller gets no net price row and costs with VAT.
    r = righe(rec, [](Parametri_listini &p) {
        p.costi = true;
        p.prezzi_ivati = true;
        p.prezzo_corrente = 10;
    });
    // Skips the three price lists. The first cost now stands where the net price was, and it shows
    // 80 * 1.22 = 97.6.
    EXPECT_EQ(etichette(r).mid(3), (QStringList{"Costo Ultimo", "Costo Medio", "Costo Ordinato"}));
    EXPECT_EQ(r[3].prezzo, QStringLiteral("97,6"));
}

// For a .2 line the article's lists are left out, although this one has a price of 100 on list 1.
// An unknown or blank VAT code still gives the row, with the price unchanged.
TEST_F(ListiniArticolo, ValueLineShowsOnlyThePriceNetOfVat)
{
    const uint32_t rec = aggiungi(articoli, {{"CODICE", "A1"}, {"PREZZO_1", 100}});
    struct Caso
    {
        const char *iva;
        const char *prezzo;
    } casi[] = {{"22", "100"}, {"XX", "122"}, {"", "122"}};
    for (const Caso &c : casi) {
        const auto r = righe(rec, [&](Parametri_listini &p) {
            p.tipo_riga = QStringLiteral(".2");
            p.prezzo_corrente = 122;
            p.iva_riga = QString::fromLatin1(c.iva);
        });
        ASSERT_EQ(r.size(), 1u) << c.iva;
        EXPECT_EQ(r[0].listino, QStringLiteral("Scorporato da IVA"));
        EXPECT_EQ(r[0].prezzo, QString::fromLatin1(c.prezzo)) << c.iva;
    }
}

// Five sales are enough, so last year's table is not consulted. The newest five are picked but
// listed from the oldest.
TEST_F(ListiniArticolo, LastFivePricesThisYearOnly)
{
    const uint32_t rec = aggiungi(articoli, {{"CODICE", "A1"}});
    // Seven sales priced 11 to 17 on the first seven days of February. The first two drop out, so
    // the first row shown is the third day at 10 + 3 = 13.
    for (int g = 1; g <= 7; ++g)
        vendita(fatmov, QDate(2025, 2, g), 10 + g, fattura);
    vendita(fatmov, QDate(2025, 3, 1), 99, nota_credito);      // credit note
    vendita(fatmov, QDate(2025, 3, 2), 98, fattura, 2);        // another customer
    // A10 begins with A1, so a search that matched only the start of the code would wrongly take
    // this row.
    vendita(fatmov, QDate(2025, 3, 3), 97, fattura, 1, "A10"); // another article
    vendita(precedente, QDate(2025, 12, 31), 50, fattura);     // would be the newest if read
    const auto r = righe(rec, [](Parametri_listini &p) {
        p.mmcc = 1201;
        p.ssss = 1;
    });
    EXPECT_EQ(etichette(r), (QStringList{"Prezzo al 03.02.2025", "Prezzo al 04.02.2025", "Prezzo al 05.02.2025",
                                         "Prezzo al 06.02.2025", "Prezzo al 07.02.2025"}));
    EXPECT_EQ(r[0].prezzo, QStringLiteral("13"));
    EXPECT_EQ((QStringList{r[0].sconto1, r[0].sconto2, r[0].sconto3}), (QStringList{"5", "2", "1"}));
    EXPECT_TRUE(r[0].provvigione.isEmpty());
    EXPECT_FALSE(r[0].listino_articolo);
}

// This year has only two invoices, as the credit note does not count, so last year supplies the
// three still needed. They are its newest three, February to April; January falls out.
TEST_F(ListiniArticolo, LastPricesCompletedFromLastYear)
{
    const uint32_t rec = aggiungi(articoli, {{"CODICE", "A1"}, {"ALIQUOTA", "22"}});
    // The May sale is written before the January one, so the result must follow the dates and not
    // the order of the records.
    vendita(fatmov, QDate(2025, 5, 2), 20, fattura);
    vendita(fatmov, QDate(2025, 1, 9), 10, fattura);
    vendita(fatmov, QDate(2025, 6, 1), 30, nota_credito);
    for (int m = 1; m <= 4; ++m)
        vendita(precedente, QDate(2024, m, 15), m, fattura);
    auto r = righe(rec, [](Parametri_listini &p) {
        p.mmcc = 1201;
        p.ssss = 1;
    });
    EXPECT_EQ(etichette(r), (QStringList{"Prezzo al 15.02.2024", "Prezzo al 15.03.2024", "Prezzo al 15.04.2024",
                                         "Prezzo al 09.01.2025", "Prezzo al 02.05.2025"}));
    // VAT-inclusive prices for a VAT-inclusive caller.
    r = righe(rec, [](Parametri_listini &p) {
        p.mmcc = 1201;
        p.ssss = 1;
        p.prezzi_ivati = true;
    });
    // The last row is the newest sale, 20 before VAT: 20 * 1.22 = 24.4.
    EXPECT_EQ(r.back().prezzo, QStringLiteral("24,4"));

    // No causal table, or no customer: no last prices.
    EXPECT_TRUE(righe(rec, [](Parametri_listini &p) {
                    p.mmcc = 1201;
                    p.ssss = 1;
                    p.causali = nullptr;
                }).empty());
    EXPECT_TRUE(righe(rec, [](Parametri_listini &p) { p.mmcc = 1201; }).empty());

    // Last year's customer index missing: that pass is skipped in silence.
    precedente.Close();
    std::filesystem::remove(area.anni.at(0) / "FATMOVCL.NTX");
    r = righe(rec, [](Parametri_listini &p) {
        p.mmcc = 1201;
        p.ssss = 1;
    });
    EXPECT_EQ(etichette(r), (QStringList{"Prezzo al 09.01.2025", "Prezzo al 02.05.2025"}));
    // A missing index must not interrupt the user: the window simply offers fewer rows.
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
}

// Turns the chosen row's text back into numbers, reading the dot as thousands and the comma as
// decimals; an empty text becomes 0. The third discount goes to sconto_listino, not to a third
// plain discount.
TEST_F(ListiniArticolo, ChosenRowGivesPriceDiscountsAndCommission)
{
    Parametri_listini p;
    Riga_listino r;
    r.prezzo = QStringLiteral("1.234,5");
    r.sconto1 = QStringLiteral("10");
    r.sconto3 = QStringLiteral("2,5");
    r.provvigione = QStringLiteral("3,5");
    r.listino_articolo = true;
    Valori_riga_listino(r, p);
    EXPECT_DOUBLE_EQ(p.prezzo, 1234.5);
    EXPECT_DOUBLE_EQ(p.sconto1, 10);
    EXPECT_DOUBLE_EQ(p.sconto2, 0);
    EXPECT_DOUBLE_EQ(p.sconto_listino, 2.5);
    EXPECT_DOUBLE_EQ(p.provvigione, 3.5);
    // Only the flag changes and the row still says 3,5, yet the commission becomes -1: a row that
    // is not a price list carries none, and -1 keeps that apart from a true 0.
    r.listino_articolo = false;
    Valori_riga_listino(r, p);
    EXPECT_DOUBLE_EQ(p.provvigione, -1);
}

// Without the costs flag this article has nothing to show, so the call returns false, the hook is
// not run and the caller's price stays at 7.
TEST_F(ListiniArticolo, NoRowNoWindow)
{
    const uint32_t rec = aggiungi(articoli, {{"CODICE", "A1"}, {"COSTO_ULT", 5}});
    bool mostrata = false;
    // The hook stands in for the window and returns the index of the chosen row. It is global and
    // holds mostrata by reference, so it must not be called once this test has ended.
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &) {
        mostrata = true;
        return 0;
    };
    Parametri_listini p = parametri(rec);
    p.prezzo = 7;
    EXPECT_FALSE(Apri_lista_listini(p));
    EXPECT_FALSE(mostrata);
    EXPECT_DOUBLE_EQ(p.prezzo, 7);

    // With rows, the hook's choice fills the out values; Esc leaves them.
    p.costi = true;
    EXPECT_TRUE(Apri_lista_listini(p));
    EXPECT_TRUE(mostrata);
    EXPECT_DOUBLE_EQ(p.prezzo, 5);
    EXPECT_DOUBLE_EQ(p.provvigione, -1);
    // A negative index means nothing was chosen. The price is set to 7 again first, so that a
    // stray write would show.
    Ganci_lib().liste.listini = [](const std::vector<Riga_listino> &) { return -1; };
    p.prezzo = 7;
    EXPECT_FALSE(Apri_lista_listini(p));
    EXPECT_DOUBLE_EQ(p.prezzo, 7);
}

} // namespace
