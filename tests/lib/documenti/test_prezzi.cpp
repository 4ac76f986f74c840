/*
 * Checks how an article's price, discounts, commission and cost are looked up, and when a line
 * priced too low is questioned. Each test builds its own Listini, which opens the tables and adds
 * a few rows whose figures differ, so that a result shows which field it came from. The tables and
 * a parameter struct then go to free functions that return a value or write it back into the
 * struct. The price guards also talk to the user: plain warnings are recorded in servizi.prompts,
 * while the dialogs that can refuse a price are closed by the test itself.
 */
#include "lib/documenti/base/prezzi.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The record numbers kept here (base, stampa, classe, costo) are what the tests pass as
// rec_articolo, so a row added to ARTICOLI must keep its number in a member if a guard or cost
// test is to use it.
struct Listini
{
    // Members are built in the order written and destroyed in reverse, so area and servizi exist
    // before the first table opens and outlast the last one. Keep the tables below them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli, listini, cls, iva, mag, fasceor, fascepr, agenti, clienti;
    uint32_t base = 0, stampa = 0, classe = 0, costo = 0;
    Listini()
    {
        // The tables must be open before the rows below are added. AGENTI and CLIENTI stay empty
        // here; the tests that need an agent or a customer add their own.
        for (auto [t, n] : {std::pair{&articoli, "ARTICOLI"},
                            {&listini, "LISTINI"},
                            {&cls, "TAB_CLS"},
                            {&iva, "TAB_IVA"},
                            {&mag, "TAB_MAG"},
                            {&fasceor, "FASCEOR"},
                            {&fascepr, "FASCEPR"},
                            {&agenti, "AGENTI"},
                            {&clienti, "CLIENTI"}})
            apriTabella(*t, QString::fromLatin1(n));
        // BASE has no class and no CODICESTAM, so it shows the plain path. Its list 7 carries
        // price, discount and band together, and it has no PREZZO_8: the price of list 8 can come
        // only from LISTINI.
        base = aggiungi(articoli, {{"CODICE", "BASE"},
                                   {"PREZZO_1", 10},
                                   {"PREZZO_7", 17},
                                   {"SCONTOL_7", 7},
                                   {"FASCIA7", 3},
                                   {"SCONTO_1", 1},
                                   {"SCONTO_2", 2},
                                   {"COSTO_ULT", 6}});
        // CODICESTAM names BASE in lower case, so the link must be followed whatever the case. The
        // 99 and the list discount 9 are decoys: neither may turn up in a result for STAMPA.
        stampa = aggiungi(
            articoli,
            {{"CODICE", "STAMPA"}, {"CODICESTAM", "base"}, {"PREZZO_1", 99}, {"SCONTO_1", 5}, {"SCONTOL_1", 9}});
        classe = aggiungi(articoli, {{"CODICE", "CLASSE"}, {"CLASCONTI", "C1"}, {"PREZZO_1", 50}, {"PREZZO_5", 0}});
        // Each possible cost has its own figure: last cost 40, average cost 50, list price 122, or
        // 100 without 22 % VAT. The result alone tells which one was chosen.
        costo = aggiungi(articoli, {{"CODICE", "COSTO"},
                                    {"PREZZO_1", 122},
                                    {"COSTO_ULT", 40},
                                    {"COS_MED_PO", 50},
                                    {"CLASCONTI", "C1"},
                                    {"TIPO_PROD", "TP1"},
                                    {"PROVVI_AGE", 99.99}});
        aggiungi(listini, {{"CODICE", "BASE"}, {"PREZZO_8", 18}, {"PROV_8", 4}});
        // SCL_05_1 to SCL_05_3 are the class discounts for list 5. SCONTOA_M 20 and SCONTOA_1 50
        // are kept apart so that a cost of 80 from 100 shows SCONTOA_M was used; SCONTOA_1 would
        // give 50.
        aggiungi(cls, {{"CODICE", "C1"},
                       {"SCL_05_1", 10},
                       {"SCL_05_2", 5},
                       {"SCL_05_3", 3},
                       {"SCONTOA_M", 20},
                       {"SCONTOA_1", 50}});
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        // SCORPORO S makes the cost lookup take VAT out of the list price. CONORDLIS 2 is the
        // reference list for the contract check when the caller names no listino_controllo.
        aggiungi(mag, {{"SCORPORO", "S"}, {"CONORDLIS", 2}});
        // N_ACCUMULO picks the commission column: 3 leads to PROVVI_3 in FASCEPR. The code is
        // stored in lower case and asked for as ABC, so the match must ignore case.
        aggiungi(fasceor, {{"SIGLA_FS", "abc"}, {"N_ACCUMULO", 3}});
        // 11 leads to no commission, and the lookup must then answer 0 instead of failing on a
        // column that is not there.
        aggiungi(fasceor, {{"SIGLA_FS", "BAD"}, {"N_ACCUMULO", 11}});
        aggiungi(fascepr, {{"FASCIAAG", "F1"}, {"TIPOPROD", "TP1"}, {"PROVVI_3", 4}});
    }
};

} // namespace

TEST(Prezzi, PriceListValues)
{
    Listini l;
    // Order 1 and the CLASSE row are set on purpose before the calls: the lookups search for other
    // articles, and the end of the test checks that both settings were put back.
    l.articoli.SetOrder(1);
    l.articoli.Go(l.classe);
    struct Caso
    {
        // tipo picks the field: with list 7, 1 gives the price 17, 2 the discount 7 and 5 the band
        // 3; 3 gives the commission 4 from PROV_8. For tipo 6 the expected 1 is the figure in
        // SCONTO_1. Lists 0 and 31 and an unknown code give 0.
        int listino, tipo;
        const char *codice;
        double atteso;
    } casi[] = {
        {7, 1, "base", 17}, {7, 2, "BASE", 7}, {7, 5, "BASE", 3},    {8, 1, "BASE", 18}, {8, 3, "BASE", 4},
        {31, 1, "BASE", 0}, {0, 1, "BASE", 0}, {1, 1, "NESSUNO", 0}, {1, 1, "", 0},      {1, 6, "BASE", 1},
    };
    for (const Caso &c : casi) {
        // valore starts at -1, which no case expects, so an expected 0 passes only if the function
        // really wrote it.
        Parametri_valore_listino v{.listino = c.listino,
                                   .codice = QString::fromLatin1(c.codice),
                                   .tipo = c.tipo,
                                   .rileggi = true,
                                   .valore = -1};
        Valore_listino_articolo(&l.articoli, &l.listini, v);
        EXPECT_DOUBLE_EQ(v.valore, c.atteso) << c.listino << " " << c.tipo << " " << c.codice;
    }
    // A caller may be walking ARTICOLI while it asks for prices; a lookup that moved the record
    // would make it go on from the wrong article.
    EXPECT_EQ(l.articoli.RecNo(), l.classe); // position kept
    EXPECT_EQ(l.articoli.IndexOrd(), 1);
}

TEST(Prezzi, StartingPriceAndDiscounts)
{
    Listini l;
    // The struct carries both the request and the answer, so the lambda returns it whole. The
    // class table goes in by pointer, and it is what supplies the discounts for CLASSE below.
    auto prezzo = [&](const char *codice, int listino) {
        Parametri_prezzo_sconti p{.codice = QString::fromLatin1(codice), .listino = listino};
        Prezzo_sconti_articolo(l.articoli, l.listini, &l.cls, p);
        return p;
    };
    // The print article's price and list discount, its own discounts.
    Parametri_prezzo_sconti p = prezzo("stampa", 1);
    // 10 is PREZZO_1 of BASE, reached through CODICESTAM; STAMPA's own 99 is passed over.
    EXPECT_DOUBLE_EQ(p.prezzo, 10);
    EXPECT_DOUBLE_EQ(p.sconto1, 5);
    // BASE has 2 in SCONTO_2 and STAMPA has none, so 0 shows that the two article discounts are
    // not borrowed from the linked article.
    EXPECT_DOUBLE_EQ(p.sconto2, 0);
    // The list discount follows the price to BASE, which has no SCONTOL_1; the 9 on STAMPA is
    // ignored.
    EXPECT_DOUBLE_EQ(p.sconto_listino, 0);
    // An active class gives the discounts; a 0 list price falls back to list 1.
    p = prezzo("CLASSE", 5);
    EXPECT_DOUBLE_EQ(p.prezzo, 50);
    EXPECT_DOUBLE_EQ(p.sconto1, 10);
    EXPECT_DOUBLE_EQ(p.sconto2, 5);
    // The third class discount goes into sconto_listino, since the struct is read here with only
    // two article discounts: 10, 5 and 3 become sconto1, sconto2 and sconto_listino.
    EXPECT_DOUBLE_EQ(p.sconto_listino, 3);
    p = prezzo("BASE", 5);
    EXPECT_DOUBLE_EQ(p.prezzo, 0); // no class: no fallback
    EXPECT_DOUBLE_EQ(p.sconto1, 1);
    p = prezzo("BASE", 99);
    EXPECT_DOUBLE_EQ(p.prezzo, 10); // out of range: list 1
}

TEST(Prezzi, BandCommissionsAndCosts)
{
    Listini l;
    const QString f1 = QStringLiteral("f1"), tp = QStringLiteral("tp1");
    // ABC leads to column 3, and the row for F1 and TP1 holds 4 there. The fourth argument is then
    // taken off: 4 - 0 = 4.
    EXPECT_DOUBLE_EQ(Provvigione_da_fasce(QStringLiteral("ABC"), f1, tp, 0, &l.fasceor, &l.fascepr), 4.0);
    EXPECT_DOUBLE_EQ(Provvigione_da_fasce(QStringLiteral("ABC"), f1, tp, 1.5, &l.fasceor, &l.fascepr), 2.5);
    // 4 - 5 would be -1, but this function stops at 0. The contract check further down has no such
    // floor and uses the -1.
    EXPECT_DOUBLE_EQ(Provvigione_da_fasce(QStringLiteral("ABC"), f1, tp, 5, &l.fasceor, &l.fascepr), 0.0);
    EXPECT_DOUBLE_EQ(Provvigione_da_fasce(QStringLiteral("BAD"), f1, tp, 0, &l.fasceor, &l.fascepr), 0.0);
    EXPECT_DOUBLE_EQ(Provvigione_da_fasce(QStringLiteral("ABC"), f1, QString(), 0, &l.fasceor, &l.fascepr), 0.0);
    EXPECT_DOUBLE_EQ(Provvigione_da_fasce(QStringLiteral("ABC"), f1, tp, 0, nullptr, nullptr), 4.0); // opened here

    // Only tipo_costo and sconto vary. The article is given by code and by record number, and the
    // kind is in lower case to show that case does not matter there either.
    auto costo = [&](int tipo_costo, bool sconto) {
        return Costo_articolo(l.articoli, l.iva, l.mag,
                              {.tipo = QStringLiteral("a"),
                               .codice = QStringLiteral("COSTO"),
                               .codice_iva = QStringLiteral("22"),
                               .rec_articolo = int(l.costo),
                               .tab_cls = &l.cls,
                               .listini = &l.listini,
                               .tipo_costo = tipo_costo,
                               .sconto = sconto});
    };
    EXPECT_DOUBLE_EQ(costo(1, true), 40);
    // 4 selects the average cost in COS_MED_PO. The discount flag is on for 1 and 4 as well, yet
    // 40 and 50 come back whole: the class discount applies only to a cost worked out from the
    // list price.
    EXPECT_DOUBLE_EQ(costo(4, true), 50);
    EXPECT_DOUBLE_EQ(costo(5, true), 80); // 122 net of VAT = 100, less 20 %
    EXPECT_DOUBLE_EQ(costo(5, false), 100);
    // For an article with a class, 0 gives the same result as 5: 122 / 1,22 = 100, less 20 % = 80.
    // BASE, which has no class, ends at its last cost instead.
    EXPECT_DOUBLE_EQ(costo(0, true), 80);
    EXPECT_DOUBLE_EQ(Costo_articolo(l.articoli, l.iva, l.mag,
                                    {.tipo = QStringLiteral("A"),
                                     .codice = QStringLiteral("BASE"),
                                     .rec_articolo = int(l.base),
                                     .tab_cls = &l.cls,
                                     .listini = &l.listini,
                                     .sconto = true}),
                     6); // no class: the last cost
}

TEST(Prezzi, PriceGuards)
{
    Listini l;
    // At cost and below cost: warnings, accepted.
    EXPECT_TRUE(Controllo_prezzo_minimo(
        l.articoli, &l.cls, {.riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.costo), .prezzo = 50}}));
    // The comparison uses the price after discounts: 50 less 10 % is 45, under the average cost of
    // 50. The last cost, 40, would not have raised this warning.
    EXPECT_TRUE(Controllo_prezzo_minimo(
        l.articoli, &l.cls,
        {.riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.costo), .prezzo = 50, .sconto1 = 10}}));
    // The order matters: the first text belongs to the price equal to the cost, the second to the
    // discounted one. Without a minimum markup these are only notices, so both calls still return
    // true.
    EXPECT_EQ(l.servizi.prompts.texts(), QStringList({QStringLiteral("ATTENZIONE ! Articolo a Prezzo di Costo."),
                                                      QStringLiteral("ATTENZIONE ! Articolo Sotto Costo.")}));
    // With a markup: 50 + 10 % = 55 is enough; no cost accepts; other kinds pass.
    EXPECT_TRUE(
        Controllo_prezzo_minimo(l.articoli, &l.cls,
                                {.riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.costo), .prezzo = 55},
                                 .ricarico_minimo = 10,
                                 .numero_riga = 1,
                                 .imponibile = true}));
    // STAMPA has no cost at all, so there is no minimum to hold the price 1 against, even with a
    // 10 % markup.
    EXPECT_TRUE(
        Controllo_prezzo_minimo(l.articoli, &l.cls,
                                {.riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.stampa), .prezzo = 1},
                                 .ricarico_minimo = 10,
                                 .numero_riga = 1,
                                 .imponibile = true}));
    // The same article as above at a price of 1, far below 55, passes because kind M is not
    // checked.
    EXPECT_TRUE(
        Controllo_prezzo_minimo(l.articoli, &l.cls,
                                {.riga = {.tipo = QStringLiteral("M"), .rec_articolo = int(l.costo), .prezzo = 1},
                                 .ricarico_minimo = 10,
                                 .numero_riga = 1,
                                 .imponibile = true}));
    // Still the two warnings from the start: none of the three calls with a markup may have added
    // a prompt.
    EXPECT_EQ(l.servizi.prompts.calls.size(), 2u);

    // The price 0.01 is below any list price in the fixture, so if the comparison ran against a
    // real price it would have to refuse. A true result therefore shows that the check was left
    // out.
    const auto contratto = [&](int listino_documento) {
        return Prezzo_contratto_listino(
            l.articoli, l.mag,
            {.listini = &l.listini,
             .agenti = &l.agenti,
             .fasceor = &l.fasceor,
             .fascepr = &l.fascepr,
             .clienti = &l.clienti,
             .riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.base), .prezzo = 0.01},
             .listino_documento = listino_documento});
    };
    // Reference list 2 below the document's list 3: no check.
    EXPECT_TRUE(contratto(3));
    // List 2 has no price for the article: accepted.
    EXPECT_TRUE(contratto(1));
    EXPECT_EQ(l.servizi.prompts.calls.size(), 2u);
}

// The net price of a line against the reference list: the commission taken
// off the list price comes from the agent's band, the article, the band
// tables or the customer, in that order of precedence.
TEST(Prezzi, ReferencePriceTakesOffTheCommissionInForce)
{
    Listini l;
    // This article has a product type but no band for list 1, so an agent's PROV03 cannot apply to
    // it and the search goes on to the band tables or the customer.
    const uint32_t banda = aggiungi(l.articoli, {{"CODICE", "BANDA"}, {"PREZZO_1", 100}, {"TIPO_PROD", "TP1"}});
    const uint32_t agente = aggiungi(l.agenti, {{"FASCEPR", "f1"}, {"PROV03", 20}});
    // No FASCEPR here, so the band tables cannot be used for this agent. His PROV03 of 10 is a
    // decoy: it would give 90 where 92 is expected.
    const uint32_t senza_fascia = aggiungi(l.agenti, {{"PROV03", 10}});
    const uint32_t sollecito = aggiungi(l.clienti, {{"SOLLECITO", 1}, {"PROV_AGENT", 8}});
    // SOLLECITO is what the check takes off the band commission, and 5 is chosen to be more than
    // the 4 in PROVVI_3.
    const uint32_t sollecito_alto = aggiungi(l.clienti, {{"SOLLECITO", 5}});
    struct Caso
    {
        const char *nome;
        uint32_t articolo;
        int listino;
        uint32_t agente, cliente;
        const char *fascia;
        double minimo; // the reference price worked out by hand
    };
    // The 122 of COSTO stays whole although SCORPORO is S: unlike the cost lookup, this check
    // compares list prices as they are written.
    const Caso casi[] = {
        // List 7 of BASE: 17 less 7 % = 15.81; its band 3 reads the agent's PROV03.
        {"agent's band", l.base, 7, agente, 0, "", 12.65},     // less 20 %
        {"IND halves it", l.base, 7, agente, 0, "IND", 14.23}, // less 10 %
        {"ANN drops it", l.base, 7, agente, 0, "ann", 15.81},
        {"no agent: the list's own", l.base, 7, 0, 0, "", 15.81},
        // The article's 99.99 % means no commission at all.
        {"article at 99.99", l.costo, 1, agente, 0, "", 122},
        // Band tables: PROVVI_3 4 less the customer's 1.
        {"band tables", banda, 1, agente, sollecito, "ABC", 97},
        // No floor: 4 less 5 is -1, which adds 1 %.
        {"band tables below zero", banda, 1, agente, sollecito_alto, "ABC", 101},
        // Without the agent's band, or without an agent: the customer's.
        {"agent without band", banda, 1, senza_fascia, sollecito, "ABC", 92},
        {"customer's commission", banda, 1, 0, sollecito, "", 92},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Runs the check at one price and tells whether it asked. closeModalOf closes the dialog
        // if one appears; otherwise the blocking call would never come back.
        const auto controlla = [&](double prezzo) {
            bool esito = true;
            const bool chiesta = test::closeModalOf([&] {
                // listino_controllo is given, so it stands in for list 2 from CONORDLIS. It equals
                // the document's list because a reference list below the document's would skip the
                // check.
                esito = Prezzo_contratto_listino(
                    l.articoli, l.mag,
                    {.listini = &l.listini,
                     .agenti = &l.agenti,
                     .fasceor = &l.fasceor,
                     .fascepr = &l.fascepr,
                     .clienti = &l.clienti,
                     .riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(c.articolo), .prezzo = prezzo},
                     .rec_agente = int(c.agente),
                     .rec_cliente = int(c.cliente),
                     .listino_documento = c.listino,
                     .fascia = QString::fromLatin1(c.fascia),
                     .listino_controllo = c.listino});
            });
            // Closing the dialog without confirming counts as a refusal, so the result must be
            // false exactly when a dialog was shown.
            EXPECT_EQ(esito, !chiesta);
            return chiesta;
        };
        // The two calls fix the limit from both sides. For the agent's band, 15,81 less 20 % is
        // 12,648, rounded to 12,65: that price passes and 12,64 is questioned.
        EXPECT_FALSE(controlla(c.minimo)) << "at the reference price";
        EXPECT_TRUE(controlla(c.minimo - 0.01)) << "a cent below it";
    }
}

TEST(Prezzi, PriceGuardMessagesReadInFull)
{
    Listini l;
    // An average cost in the thousands makes the message show the thousands separator, which the
    // 50 of COSTO cannot do.
    const uint32_t caro = aggiungi(l.articoli, {{"CODICE", "CARO"}, {"COS_MED_PO", 2000}});
    QStringList testi;
    // Prepares the handling of the next dialog: read its text, then press Escape, which refuses
    // the price. It must be called before each guard, since the guard does not return until its
    // dialog closes, and once for each dialog expected.
    const auto leggi = [&testi] {
        test::driveModal({[&testi](QWidget *m) {
            testi << test::child<QLabel>(m, "LB_D_INFO")->text();
            test::press(m, Qt::Key_Escape);
        }});
    };
    // Average cost 50 plus 10 %: 55,00 at least; line 3, taxable.
    leggi();
    // Same markup as in PriceGuards, but at 50 instead of 55: the price is under the minimum, so
    // this time the dialog opens and Escape makes the result false.
    EXPECT_FALSE(
        Controllo_prezzo_minimo(l.articoli, &l.cls,
                                {.riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.costo), .prezzo = 50},
                                 .ricarico_minimo = 10,
                                 .numero_riga = 3,
                                 .imponibile = true}));
    // No line number, not taxable; 2000 plus 10 % is 2.200,00.
    leggi();
    // 1300 less 5 % is 1.235,00, and the message quotes that net figure instead of the 1300 typed
    // in. CARO has no last cost, so the 2000 can only be its average cost.
    EXPECT_FALSE(Controllo_prezzo_minimo(
        l.articoli, &l.cls,
        {.riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(caro), .prezzo = 1300, .sconto1 = 5},
         .ricarico_minimo = 10}));
    leggi();
    // List 7 of BASE less its 7 % is 15,81, well above 1. No agent, customer or band tables are
    // passed, so the check must manage without them.
    EXPECT_FALSE(
        Prezzo_contratto_listino(l.articoli, l.mag,
                                 {.listini = &l.listini,
                                  .riga = {.tipo = QStringLiteral("A"), .rec_articolo = int(l.base), .prezzo = 1},
                                  .listino_documento = 7,
                                  .listino_controllo = 7}));
    // Texts are in the order the dialogs opened. The first two differ in the line number and the
    // word imponibile, which follow numero_riga and the imponibile flag; the third message quotes
    // no amounts.
    EXPECT_EQ(testi, (QStringList{
                         QStringLiteral("ATTENZIONE !\n\nIl prezzo imponibile impostato alla riga 3, pari ad € 50,00,\n"
                                        "è inferiore al minimo consentito.\n\nPrezzo imponibile minimo consentito € "
                                        "55,00\n\nPer confermare il prezzo impostato selezionare la password\ne "
                                        "premere Invio o premere ESC per annullare."),
                         QStringLiteral("ATTENZIONE !\n\nIl prezzo impostato, pari ad € 1.235,00,\n"
                                        "è inferiore al minimo consentito.\n\nPrezzo minimo consentito € "
                                        "2.200,00\n\nPer confermare il prezzo impostato selezionare la password\ne "
                                        "premere Invio o premere ESC per annullare."),
                         QStringLiteral("ATTENZIONE !\n\nArticolo con prezzo/sconti calcolato minore del consentito."),
                     }));
}
