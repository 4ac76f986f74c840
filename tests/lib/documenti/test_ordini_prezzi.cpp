// Pricing of order lines as case tables, every figure worked out by hand
// from the rules: conditions of sale, group conditions, discount classes,
// list discounts, commissions (article, list, bands, agent levels, sigla),
// VAT taken out of list prices, the payment surcharge; and the parts of a
// line amount that the running totals take, with the rounding cases.

#include "lib/documenti/ordini_prezzi.h"

#include "ordini_fixture.h"

using namespace vorn;
using namespace vorn::test;

namespace {

struct Prezzi_prova : Ambiente_ordini
{
    Prezzi_ordine prezzi{{e.articoli, e.listini, e.mezzi, e.artvar, e.clienti, e.clidesti, e.agenti, e.condvend,
                          e.condgru, e.tab_cls, e.fasceor, e.fascepr, e.tab_iva, e.tab_mag}};
    Prezzi_prova()
    {
        Contesto_prezzi &c = prezzi.contesto;
        c.mmcc = 1;
        c.ssss = 7;
        c.record_cliente = e.cliente;
        c.codice_agente = int(e.agente);
        c.modo_sconti_gruppo = QStringLiteral("S");
    }
};

} // namespace

TEST(OrdiniPrezzi, ArticleLinesTakeTheFirstRuleThatApplies)
{
    struct Caso
    {
        const char *nome;
        Valori articolo;
        std::function<void(Prezzi_prova &)> prepara;
        double prezzo, s1, s2, sl, provv;
        QString descsta = {};
    };
    const Caso casi[] = {
        // No condition, group or class: list price and list discount, the
        // article's own discounts; no list or article commission and no
        // sigla: the customer's 4 %.
        {"list price and list discount",
         {{"PREZZO_1", 12.5}, {"SCONTOL_1", 3}, {"SCONTO_1", 5}, {"SCONTO_2", 2}},
         {},
         12.5,
         5,
         2,
         3,
         4},
        // The condition gives price, both discounts and its commission.
        {"condition of sale",
         {{"PREZZO_1", 9}, {"SCONTOL_1", 3}, {"SCONTO_1", 5}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.condvend, {{"MMCC", 1},
                                     {"SSSS", 7},
                                     {"ARTICOLO", QStringLiteral("X")},
                                     {"PREZZO", 8},
                                     {"SCONTO1", 10},
                                     {"SCONTO2", 5},
                                     {"PROVVI", 7},
                                     {"CLIART", QStringLiteral("CLI-X")}});
         },
         8,
         10,
         5,
         0,
         7},
        // A condition with price 0: its discounts, the list price, no list discount.
        {"condition without price",
         {{"PREZZO_1", 20}, {"SCONTOL_1", 3}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.condvend,
                      {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("X")}, {"SCONTO1", 10}, {"SCONTO2", 5}});
         },
         20,
         10,
         5,
         0,
         4},
        // Group condition in mode "S": its discounts and commission.
        {"group condition",
         {{"PREZZO_1", 30}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO_1", 5}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.condgru,
                      {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO1", 15}, {"PROVVI", 3}});
         },
         30,
         15,
         0,
         0,
         3},
        // Group mode "L" on list 12: the group's discounts do not apply; no
        // class: the article's discounts, no list discount (a group exists).
        {"group mode L beyond list 7",
         {{"GRUPPO", QStringLiteral("G1")}, {"SCONTO_1", 5}, {"SCONTO_2", 1}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.condgru,
                      {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO3", 15}, {"PROVVI", 3}});
             aggiungi(p.e.listini, {{"CODICE", QStringLiteral("X")}, {"PREZZO_12", 44}, {"SCONTOL_12", 2}});
             p.prezzi.contesto.modo_sconti_gruppo = QStringLiteral("L");
             p.prezzi.contesto.listino = 12;
         },
         44,
         5,
         1,
         0,
         3},
        // A discount class on list 4 whose list price is 0: the three class
        // discounts of list 4 and the price of list 1.
        {"discount class, price from list 1",
         {{"PREZZO_1", 50}, {"CLASCONTI", QStringLiteral("C1")}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.tab_cls,
                      {{"CODICE", QStringLiteral("C1")}, {"SCL_04_1", 20}, {"SCL_04_2", 10}, {"SCL_04_3", 5}});
             p.prezzi.contesto.listino = 4;
         },
         50,
         20,
         10,
         5,
         4},
        // Prices held with VAT: 122 with 22 % gives 100.0000.
        {"VAT taken out",
         {{"PREZZO_1", 122}},
         [](Prezzi_prova &p) {
             modifica(p.e.tab_mag, 1, {{"SCORPORO", QStringLiteral("S")}});
         },
         100,
         0,
         0,
         0,
         4},
        // Surcharge 2 %: 10.1234 x 1.02 = 10.325868 -> 10.3259 -> 10.33.
        {"payment surcharge",
         {{"PREZZO_1", 10.1234}},
         [](Prezzi_prova &p) { p.prezzi.contesto.maggiorazione_pagamento = 2; },
         10.33,
         0,
         0,
         0,
         4},
        // An article at 99.99 % commission is commission-free, whatever the condition says.
        {"commission-free article",
         {{"PREZZO_1", 10}, {"PROVVI_AGE", 99.99}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("X")}, {"PROVVI", 8}});
         },
         10,
         0,
         0,
         0,
         0},
        // The article's 7 % halved by the sigla IND.
        {"sigla IND",
         {{"PREZZO_1", 10}, {"PROVVI_AGE", 7}},
         [](Prezzi_prova &p) { p.prezzi.contesto.sigla = QStringLiteral("IND"); },
         10,
         0,
         0,
         0,
         3.5},
        {"sigla ANN",
         {{"PREZZO_1", 10}, {"PROV_1", 7}},
         [](Prezzi_prova &p) { p.prezzi.contesto.sigla = QStringLiteral("ANN"); },
         10,
         0,
         0,
         0,
         0},
        // Band 3 of list 1 with an agent: the agent's level PROV03 (6 %).
        {"agent level of the band", {{"PREZZO_1", 10}, {"FASCIA1", 3}, {"PROV_1", 9}}, {}, 10, 0, 0, 0, 6},
        // No band: the sigla S1 picks level 2 of FASCEOR; the agent's band F1
        // and product type P1 give 9 %, less the customer's reduction 2.
        {"commission bands of the sigla",
         {{"PREZZO_1", 10}, {"TIPO_PROD", QStringLiteral("P1")}},
         [](Prezzi_prova &p) {
             aggiungi(p.e.fasceor, {{"SIGLA_FS", QStringLiteral("S1")}, {"N_ACCUMULO", 2}});
             aggiungi(p.e.fascepr,
                      {{"FASCIAAG", QStringLiteral("F1")}, {"TIPOPROD", QStringLiteral("P1")}, {"PROVVI_2", 9}});
             p.prezzi.contesto.sigla = QStringLiteral("S1");
         },
         10,
         0,
         0,
         0,
         7},
        // The chosen destination at the typed address has its own 5 %.
        {"destination commission",
         {{"PREZZO_1", 10}},
         [](Prezzi_prova &p) {
             p.prezzi.contesto.record_destinazione =
                 aggiungi(p.e.clidesti,
                          {{"MMCC", 1}, {"SSSS", 7}, {"INDIR_CONS", QStringLiteral("VIA ROMA 1")}, {"PROV_AGENT", 5}});
             p.prezzi.contesto.indirizzo_consegna = QStringLiteral("via Roma 1");
         },
         10,
         0,
         0,
         0,
         5},
        // The price code CODICESTAM: price and list discount of A2, the
        // commission rules on the article itself.
        {"prices of another article",
         {{"PREZZO_1", 99}, {"CODICESTAM", QStringLiteral("A2")}},
         [](Prezzi_prova &p) {
             modifica(p.e.articoli, p.e.a2, {{"SCONTOL_1", 4}});
         },
         20,
         0,
         0,
         4,
         4,
         QStringLiteral("BULLONE M8")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Prezzi_prova p;
        const uint32_t rec = aggiungi(p.e.articoli, {{"CODICE", QStringLiteral("X")},
                                                     {"DESC", QStringLiteral("ARTICOLO X")},
                                                     {"ALIQUOTA", QStringLiteral("22")}});
        modifica(p.e.articoli, rec, c.articolo);
        if (c.prepara)
            c.prepara(p);
        p.e.articoli.Go(rec);
        Prezzo_riga r;
        ASSERT_TRUE(p.prezzi.Articolo(false, r));
        EXPECT_DOUBLE_EQ(r.prezzo, c.prezzo);
        EXPECT_DOUBLE_EQ(r.sconto1, c.s1);
        EXPECT_DOUBLE_EQ(r.sconto2, c.s2);
        EXPECT_DOUBLE_EQ(r.scontolist, c.sl);
        EXPECT_DOUBLE_EQ(r.provv, c.provv);
        EXPECT_EQ(r.descsta, c.descsta);
        EXPECT_EQ(r.iva, QStringLiteral("22"));
        EXPECT_EQ(r.recart, rec);
        EXPECT_EQ(p.e.articoli.RecNo(), rec);
    }
}

TEST(OrdiniPrezzi, LaterLinesSeeAnotherWorkstationsConditionsSettingsAndRates)
{
    Prezzi_prova p;
    const uint32_t rec = aggiungi(p.e.articoli, {{"CODICE", QStringLiteral("X")},
                                                 {"DESC", QStringLiteral("ARTICOLO X")},
                                                 {"ALIQUOTA", QStringLiteral("22")},
                                                 {"PREZZO_1", 12.2}});
    const auto prezzo = [&] {
        p.e.articoli.Go(rec);
        Prezzo_riga r;
        EXPECT_TRUE(p.prezzi.Articolo(false, r));
        return r.prezzo;
    };
    EXPECT_DOUBLE_EQ(prezzo(), 12.2);

    // Another workstation: a condition of sale, prices with VAT in the
    // settings, the rate of the code changed.
    Tabella condvend, mag, iva;
    apriTabella(condvend, QStringLiteral("CONDVEND"));
    apriTabella(mag, QStringLiteral("TAB_MAG"));
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("X")}, {"PREZZO", 11}});
    mag.GoTop();
    ASSERT_FALSE(mag.Eof());
    mag.ReplaceString("SCORPORO", QStringLiteral("S"));
    mag.Commit();
    iva.SetOrder(1);
    ASSERT_TRUE(iva.Seek(QStringLiteral("22  ")));
    iva.ReplaceDouble("ALIQUOTA", 10);
    iva.Commit();
    for (Tabella *t : {&condvend, &mag, &iva})
        t->Unlock(0);
    EXPECT_DOUBLE_EQ(prezzo(), 10.0); // 11 without 10 %

    // The condition's table left on another order is sought by its code.
    p.e.condvend.SetOrder(0);
    EXPECT_DOUBLE_EQ(prezzo(), 10.0);
}

TEST(OrdiniPrezzi, QuestionsAndWarningsOfTheConditions)
{
    Prezzi_prova p;
    const uint32_t rec = aggiungi(p.e.articoli, {{"CODICE", QStringLiteral("X")},
                                                 {"DESC", QStringLiteral("ARTICOLO X")},
                                                 {"ALIQUOTA", QStringLiteral("22")},
                                                 {"PREZZO_1", 9}});
    aggiungi(p.e.condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("X")}, {"PREZZO", 8.25}});
    Prezzo_riga r;
    p.e.articoli.Go(rec);
    ASSERT_TRUE(p.prezzi.Articolo(false, r));
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nDifferenza Prezzo tra Listino 1 e Condizione di Vendita\n\nListino 1 : "
                             "9\nCondizione di Vendita : 8,25\n\ndifferenza rispetto al listino : -0,75"));
    EXPECT_DOUBLE_EQ(r.prezzo, 8.25);

    // A customer who buys only under conditions: No leaves the article out.
    Contesto_prezzi &c = p.prezzi.contesto;
    p.e.clienti.SetOrder(1);
    ASSERT_TRUE(p.e.clienti.Seek(QStringLiteral("   1   8")));
    c.ssss = 8;
    c.record_cliente = p.e.clienti.RecNo();
    p.e.articoli.Go(p.e.a1);
    p.servizi.prompts.answers.push_back(7);
    EXPECT_FALSE(p.prezzi.Articolo(false, r));
    EXPECT_TRUE(p.servizi.prompts.texts().last().contains(
        QStringLiteral("Il prodotto non è presente nelle Condizioni di Vendita del Cliente.")));
    p.servizi.prompts.answers.push_back(6);
    EXPECT_TRUE(p.prezzi.Articolo(false, r));
    // Re-pricing asks nothing.
    const auto domande = p.servizi.prompts.texts().size();
    EXPECT_TRUE(p.prezzi.Articolo(true, r));
    EXPECT_EQ(p.servizi.prompts.texts().size(), domande);

    // The option file's exclusion: an article of group G9 for customers on list 1.
    c = {};
    c.mmcc = 1;
    c.ssss = 7;
    c.record_cliente = p.e.cliente;
    c.cond_art = QStringLiteral("GRUPPO=\"G9\"");
    c.cond_cli = QStringLiteral("LISTINO=1");
    modifica(p.e.articoli, p.e.a2, {{"GRUPPO", QStringLiteral("G9")}});
    p.e.articoli.Go(p.e.a2);
    p.servizi.prompts.answers.push_back(7);
    EXPECT_FALSE(p.prezzi.Articolo(false, r));
    EXPECT_TRUE(
        p.servizi.prompts.texts().last().contains(QStringLiteral("Il prodotto non è commerciabile per il Cliente.")));
    p.e.articoli.Go(p.e.a1);
    EXPECT_TRUE(p.prezzi.Articolo(false, r));
}

TEST(OrdiniPrezzi, VehiclesAndMiscellaneousCodes)
{
    Prezzi_prova p;
    // A gross vehicle price is used as it is; a net one is VAT-free already.
    p.e.mezzi.Go(p.e.m1);
    Prezzo_riga r;
    p.prezzi.Mezzo(r);
    EXPECT_DOUBLE_EQ(r.prezzo, 2000);
    EXPECT_EQ(r.iva, QStringLiteral("22"));
    modifica(p.e.tab_mag, 1, {{"ESESCAUSA", QStringLiteral("10")}});
    p.prezzi.contesto.causale_usato = true;
    p.e.mezzi.Go(p.e.m1);
    p.prezzi.Mezzo(r);
    EXPECT_EQ(r.iva, QStringLiteral("10"));
    // An amount-only code puts its price in the amount; a priced charge keeps it as price.
    p.e.artvar.Go(p.e.trasporto);
    p.prezzi.Vario(r);
    EXPECT_DOUBLE_EQ(r.importo, 15);
    EXPECT_DOUBLE_EQ(r.prezzo, 0);
    EXPECT_TRUE(r.um.trimmed().isEmpty());
    p.e.artvar.Go(p.e.spesa);
    p.prezzi.Vario(r);
    EXPECT_DOUBLE_EQ(r.prezzo, 5);
    EXPECT_EQ(r.um, QStringLiteral("NR"));
}

TEST(OrdiniPrezzi, PartsOfTheLineAmountAndRunningTotals)
{
    struct Caso
    {
        const char *nome;
        Dati_importo_riga riga;
        double importo, merce, spese, quantita;
    };
    const auto riga = [](const char *tipo, const char *art, const char *um, double qta, double prezzo, double s1 = 0,
                         double importo = 0, int tc = 0, int ti = 0, uint32_t recart = 1) {
        Dati_importo_riga d;
        d.tipo = QString::fromLatin1(tipo);
        d.articolo = QString::fromLatin1(art);
        d.um = QString::fromLatin1(um);
        d.qta = qta;
        d.prezzo = prezzo;
        d.sconto1 = s1;
        d.importo = importo;
        d.tipocodice = tc;
        d.tipoinp = ti;
        d.recart = recart;
        return d;
    };
    const Caso casi[] = {
        // 3 x 9.50 = 28.50 less 10 % = 25.65.
        {"article", riga("A", "A1", "PZ", 3, 9.5, 10), 25.65, 25.65, 0, 3},
        // 3 x 14.535 = 43.605 -> 43.61 (half up on the decimal value).
        {"half up", riga("A", "A1", "PZ", 3, 14.535), 43.61, 43.61, 0, 3},
        // A gift: its amount is kept, only its quantity counts.
        {"gift OM", riga("A", "A1", "OM", 2, 25), 50, 0, 0, 2},
        {"transport .1", riga("V", ".1", "", 0, 0, 0, 15, 0, 0, 0), 15, 0, 15, 0},
        {"amount-only code", riga("V", "TRASP", "", 0, 0, 0, 12, 1, 1), 12, 0, 12, 0},
        // A priced charge code: 2 x 5 = 10 to the charges.
        {"charge code", riga("V", "IMBAL", "NR", 2, 5, 0, 0, 1, 0), 10, 0, 10, 0},
        {"vehicle", riga("M", "M1", "NR", 3, 100), 300, 300, 0, 0},
        {"free line .2", riga("V", ".2", "", 2, 7.5, 0, 0, 0, 0, 0), 15, 15, 0, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const Parti_riga p = Parti_importo_riga(c.riga);
        EXPECT_DOUBLE_EQ(p.importo, c.importo);
        EXPECT_DOUBLE_EQ(p.merce, c.merce);
        EXPECT_DOUBLE_EQ(p.spese, c.spese);
        EXPECT_DOUBLE_EQ(p.quantita, c.quantita);
    }
    // 10.005 + 5 = 15.01 (each sum rounded half up on its decimal value), and
    // taking a line out gives back exactly what it added.
    Totali_correnti t;
    Parti_riga a;
    a.spese = 10.005;
    Parti_riga b;
    b.spese = 5;
    t.Applica('+', a);
    t.Applica('+', b);
    EXPECT_DOUBLE_EQ(t.spese, 15.01);
    Parti_riga m = Parti_importo_riga(riga("A", "A1", "PZ", 3, 9.5, 10));
    t.Applica('+', m);
    t.Applica('-', m);
    EXPECT_DOUBLE_EQ(t.merce, 0);
    EXPECT_DOUBLE_EQ(t.quantita, 0);
}
