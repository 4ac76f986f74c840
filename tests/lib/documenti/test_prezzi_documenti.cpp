// One customer, one article, one date: the stock movement, the transport
// document, the order and the invoice give an article line the same price
// and discounts (conditions of sale, group conditions, discount class, list
// price, payment surcharge), worked out by hand from the pricing rules.

#include "lib/documenti/ordini_cliente.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/vendite/ddt_documento.h"

#include "ordini_fixture.h"

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// What a document really wrote on its line: price, two discounts and the list discount. It holds
// plain numbers, so it can outlive the document and table it was read from.
struct Prezzo_letto
{
    // -1 is not among the results expected by the tests, so a value never read cannot pass for a
    // correct 0.
    double prezzo = -1, s1 = -1, s2 = -1, sl = -1;
};

// Reads the last record, which is the line just added as long as nothing else is appended in
// between. It moves the position of b, so callers that need their place must restore it.
Prezzo_letto ultimaRiga(Tabella &b)
{
    b.Go(b.RecCount());
    return {b.GetDouble("PREZZO"), b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST")};
}

} // namespace

// Each case prepares its data, runs four documents one after another and compares their lines only
// at the end. The ASSERT checks leave the whole test at the first failing step, because a line
// that was not added would leave nothing useful to read.
TEST(PrezziDocumenti, EveryCustomerDocumentPricesAnArticleTheSameWay)
{
    struct Caso
    {
        const char *nome;
        // May be empty, as in the surcharge case. Calling an empty std::function throws, hence the
        // test before it is used.
        std::function<void(Dati_ordini &)> prepara;
        // Selects the payment with the surcharge and, for the invoice, the percentage that goes
        // with it.
        bool maggiorato;
        double prezzo, s1, s2, sl;
    };
    // A1: list 1 at 9,50, VAT 22, no discounts of its own.
    const Caso casi[] = {
        {"condition of sale",
         [](Dati_ordini &e) {
             // The condition has its own price, so 7 replaces the 9,50 of list 1 and its two
             // discounts come along. The list discount stays 0.
             aggiungi(e.condvend, {{"MMCC", 1},
                                   {"SSSS", 7},
                                   {"ARTICOLO", QStringLiteral("A1")},
                                   {"PREZZO", 7},
                                   {"SCONTO1", 10},
                                   {"SCONTO2", 5}});
         },
         false, 7, 10, 5, 0},
        {"condition without a price: the list price",
         [](Dati_ordini &e) {
             // Without PREZZO only the discounts come from the condition. A missing price must not
             // be read as a price of 0.
             aggiungi(e.condvend,
                      {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"SCONTO1", 10}, {"SCONTO2", 5}});
         },
         false, 9.5, 10, 5, 0},
        {"group condition",
         [](Dati_ordini &e) {
             // The condition is tied to the article only through GRUPPO, so the article must be
             // changed too. Only SCONTO1 is given: 15 lands in the first discount and the price
             // stays that of the list.
             modifica(e.articoli, e.a1, {{"GRUPPO", QStringLiteral("G1")}});
             aggiungi(e.condgru, {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO1", 15}});
         },
         false, 9.5, 15, 0, 0},
        {"discount class",
         [](Dati_ordini &e) {
             modifica(e.articoli, e.a1, {{"CLASCONTI", QStringLiteral("C1")}});
             // The digits 01 in the field names go with list 1. The three discounts are written to
             // SCONTO1, SCONTO2 and SCONTOLIST in that order: 20, 10 and 5.
             aggiungi(e.tab_cls,
                      {{"CODICE", QStringLiteral("C1")}, {"SCL_01_1", 20}, {"SCL_01_2", 10}, {"SCL_01_3", 5}});
         },
         false, 9.5, 20, 10, 5},
        // 9,50 + 2 % = 9,69.
        {"payment surcharge", {}, true, 9.69, 0, 0, 0},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Built anew for each case, so that a condition or class added by one case cannot change
        // the prices of the next. e refers into a and must not be used beyond this pass of the
        // loop.
        Ambiente_ordini a;
        Dati_ordini &e = a.e;
        // Adds a customer reason with the fields shared by all the documents, then writes the ones
        // particular to its kind. Returns the record number as an int, which is what
        // Applica_causale is given.
        auto causale = [&](const char *tipo, Valori altro) {
            const uint32_t r = aggiungi(e.causali, {{"DESC", QString::fromLatin1(tipo)},
                                                    {"TIPO", QString::fromLatin1(tipo)},
                                                    {"CLI_FOR", QStringLiteral("C")},
                                                    {"GIACENZA", QStringLiteral("-")},
                                                    {"SCONTIGRUP", QStringLiteral("S")}});
            modifica(e.causali, r, altro);
            // Releases the record before the documents open and read the reasons.
            e.causali.Unlock(0);
            return int(r);
        };
        const int movimento = causale("S", {{"SCA_QTA", QStringLiteral("+")}});
        const int ddt = causale("B", {{"CONTA_BL", 1}});
        const int fattura = causale("F", {{"CONTA_DC", 1}, {"MODULO", QStringLiteral("FATTURA")}});
        // Must run before the first document is built, so that all four work from the same changed
        // data.
        if (caso.prepara)
            caso.prepara(e);
        // The record number of the payment, not a percentage. The movement, the transport document
        // and the order get nothing more than this and must arrive at the surcharge by themselves.
        const int pagamento = int(caso.maggiorato ? e.maggiorato : e.rimessa);
        // Keyed by document name, so a failure names the document. The map sorts its keys, so the
        // results are compared in alphabetical order and not in the order of the runs.
        std::map<std::string, Prezzo_letto> letti;
        {
            // Each document lives in its own block and is destroyed before the next one opens, so
            // no two of them are at work on the tables together.
            Movimento_magazzino m;
            ASSERT_TRUE(m.Apri());
            m.Nuovo();
            ASSERT_TRUE(m.Applica_causale(movimento));
            // Here the customer and payment are written straight into the header after the reason
            // and before the line, since the line takes its price from them when it is added.
            m.testata.mmcc = 1;
            m.testata.ssss = 7;
            m.testata.pagamento = pagamento;
            Nuova_riga_movimento r;
            r.articolo = QStringLiteral("A1");
            r.qta = 1;
            ASSERT_TRUE(m.Aggiungi_riga(r));
            letti["movement"] = ultimaRiga(m.Buffer());
        }
        {
            Documento_trasporto d;
            ASSERT_TRUE(d.Apri());
            d.Nuovo();
            ASSERT_TRUE(d.Applica_causale(ddt));
            // A fixed date keeps the outcome independent of the day the test runs.
            d.testata.data = QDate(2025, 3, 10);
            d.testata.mmcc = 1;
            d.testata.ssss = 7;
            d.testata.pagamento = pagamento;
            Nuova_riga_ddt r;
            r.articolo = QStringLiteral("A1");
            r.qta = 1;
            ASSERT_TRUE(d.Aggiungi_riga(r));
            letti["transport document"] = ultimaRiga(d.Buffer());
        }
        {
            Ordine_cliente o;
            ASSERT_TRUE(o.Apri());
            // The order is filled through the fixture's helper and Applica_pagamento instead of by
            // writing header fields. Despite the different route the line must come out the same.
            e.testata(o);
            o.Applica_pagamento(pagamento);
            ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
            letti["order"] = ultimaRiga(o.Buffer());
        }
        {
            Documento_fattura f;
            ASSERT_TRUE(f.Apri());
            f.Nuovo();
            ASSERT_TRUE(f.Applica_causale(fattura, false));
            f.testata.data = QDate(2025, 3, 10);
            // The invoice takes its customer through a call that can fail, so the result is
            // checked: without the customer, the conditions under test would have nobody to apply
            // to.
            ASSERT_TRUE(f.Applica_cliente(1, 7));
            f.testata.pagamento = pagamento;
            // Unlike the other documents, the invoice is handed the percentage itself: 9,50 x 1,02
            // = 9,69. With the payment number alone this test would not be giving it the
            // surcharge.
            f.maggiorazione_pagamento = caso.maggiorato ? 2 : 0; // as the form reads it from CONDPAG
            Nuova_riga_fattura r;
            r.articolo = QStringLiteral("A1");
            r.qta = 1;
            ASSERT_TRUE(f.Aggiungi_riga(r));
            letti["invoice"] = ultimaRiga(f.Buffer());
        }
        for (const auto &[forma, p] : letti) {
            SCOPED_TRACE(forma);
            // Prices and discounts are checked separately because two documents could reach the
            // same net amount by different discounts, and the line has to show the same ones.
            EXPECT_DOUBLE_EQ(p.prezzo, caso.prezzo);
            EXPECT_DOUBLE_EQ(p.s1, caso.s1);
            EXPECT_DOUBLE_EQ(p.s2, caso.s2);
            EXPECT_DOUBLE_EQ(p.sl, caso.sl);
        }
    }
}

// One supplier, one article: a load from him on the stock movement and his
// transport document cost the article the same way (discount class of list
// 1 with its purchase discounts, else his own cost in FORNALT when
// COSTODAFOR allows it, else the last cost); a load without a supplier
// takes no alternative cost.
TEST(PrezziDocumenti, EverySupplierDocumentCostsAnArticleTheSameWay)
{
    // The first four figures hold for a load from supplier 40/3, on both documents;
    // senza_fornitore holds for the movement that names no partner.
    struct Caso
    {
        const char *nome;
        // FORNALT is passed separately because the test opens that table itself instead of finding
        // it among the fixture's data.
        std::function<void(Dati_ordini &, Tabella &fornalt)> prepara;
        double prezzo, s1, s2, sl;
        double senza_fornitore; // the same article loaded without partner
    };
    // A lordo of 0 means that only the net cost is known. The discounts 10 and 5 are written in
    // either case, so the cases also show when they must be ignored.
    const auto alternativo = [](Tabella &fornalt, int ssss, double costo, double lordo) {
        aggiungi(fornalt, {{"ARTICOLO", QStringLiteral("A1")},
                           {"MMCC", 40},
                           {"SSSS", ssss},
                           {"COSTO", costo},
                           {"COSTOLORDO", lordo},
                           {"SCONTO1", 10},
                           {"SCONTO2", 5}});
    };
    // Gives the article class C1 with just the discounts passed in, so each case decides whether
    // the class has purchase discounts, sales discounts or gaps between them.
    const auto classe = [](Dati_ordini &e, Valori acquisto) {
        modifica(e.articoli, e.a1, {{"CLASCONTI", QStringLiteral("C1")}});
        const uint32_t r = aggiungi(e.tab_cls, {{"CODICE", QStringLiteral("C1")}});
        modifica(e.tab_cls, r, acquisto);
        e.tab_cls.Unlock(0);
    };
    // A1: last cost 4,20, list 1 at 9,50, VAT 22.
    const Caso casi[] = {
        {"last cost", {}, 4.2, 0, 0, 0, 4.2},
        {"gross cost with the supplier's discounts", [&](Dati_ordini &, Tabella &f) { alternativo(f, 3, 85.5, 100); },
         100, 10, 5, 0, 4.2},
        {"net cost alone, no discounts", [&](Dati_ordini &, Tabella &f) { alternativo(f, 3, 80, 0); }, 80, 0, 0, 0,
         4.2},
        {"another supplier's cost", [&](Dati_ordini &, Tabella &f) { alternativo(f, 4, 80, 0); }, 4.2, 0, 0, 0, 4.2},
        {"COSTODAFOR N: the last cost",
         [&](Dati_ordini &e, Tabella &f) {
             // The supplier's 80 is there and matches, so only COSTODAFOR can be the cause of the
             // fallback to 4,20.
             alternativo(f, 3, 80, 0);
             modifica(e.tab_mag, 1, {{"COSTODAFOR", QStringLiteral("N")}});
         },
         4.2, 0, 0, 0, 4.2},
        {"class purchase discounts before the supplier's cost",
         [&](Dati_ordini &e, Tabella &f) {
             alternativo(f, 3, 80, 0);
             // SCONTOA_2 is missing on purpose: 20 and 10 must close up into SCONTO1 and SCONTO2.
             // The class does not depend on the supplier, so the load without one also costs 9,50.
             classe(e, {{"SCONTOA_1", 20}, {"SCONTOA_3", 10}});
         },
         9.5, 20, 10, 0, 9.5},
        // 100 x 0,9^4 = 65,61: one discount of 34,39.
        {"four purchase discounts: one equivalent",
         [&](Dati_ordini &e, Tabella &) {
             // The line has room for two purchase discounts, as the previous case shows, so four
             // are merged into a single one with the same effect.
             classe(e, {{"SCONTOA_1", 10}, {"SCONTOA_2", 10}, {"SCONTOA_3", 10}, {"SCONTOA_4", 10}});
         },
         9.5, 34.39, 0, 0, 9.5},
        {"a class without purchase discounts counts as none",
         [&](Dati_ordini &e, Tabella &f) {
             alternativo(f, 3, 80, 0);
             // SCL_01_1 is a sales discount. If the mere presence of a class were enough, the
             // article would cost 9,50 instead of the supplier's 80.
             classe(e, {{"SCL_01_1", 30}});
         },
         80, 0, 0, 0, 4.2},
        // 12,20 with VAT 22 % included: 10,00.
        {"list prices with VAT: the class price made net",
         [&](Dati_ordini &e, Tabella &) {
             modifica(e.articoli, e.a1, {{"PREZZO_1", 12.2}});
             modifica(e.tab_mag, 1, {{"SCORPORO", QStringLiteral("S")}});
             // VAT comes off first and the discount is kept apart: the line shows 10 with a 5 %
             // discount, not 9,50.
             classe(e, {{"SCONTOA_1", 5}});
         },
         10, 5, 0, 0, 10},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ambiente_ordini a;
        Dati_ordini &e = a.e;
        // Declared after the environment, so they are closed before it is taken down.
        Tabella fornalt, fornitor;
        apriTabella(fornalt, QStringLiteral("FORNALT"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        // The supplier used by both documents. The FORNALT row with SSSS 4 belongs to a different
        // one and must not be picked up.
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")}});
        // Set before prepara runs, so 4,20 is the value left over whenever neither a class nor a
        // supplier's cost applies.
        modifica(e.articoli, e.a1, {{"COSTO_ULT", 4.2}});
        auto causale = [&](const char *tipo, const char *cli_for, Valori altro) {
            const uint32_t r = aggiungi(e.causali, {{"DESC", QString::fromLatin1(tipo)},
                                                    {"TIPO", QString::fromLatin1(tipo)},
                                                    {"CLI_FOR", QString::fromLatin1(cli_for)},
                                                    {"GIACENZA", QStringLiteral("+")}});
            modifica(e.causali, r, altro);
            e.causali.Unlock(0);
            return int(r);
        };
        // carico and libero move stock in the same way and differ only in CLI_FOR, so a difference
        // in cost comes from the partner.
        const int carico = causale("C", "F", {{"CAR_QTA", QStringLiteral("+")}});
        const int libero = causale("C", "", {{"CAR_QTA", QStringLiteral("+")}});
        const int ddt = causale("B", "F", {{"CONTA_BL", 1}});
        if (caso.prepara)
            caso.prepara(e, fornalt);
        // The changes made by the cases are released before any document opens these tables;
        // classe already does the same for its own.
        for (Tabella *t : {&e.articoli, &e.tab_mag, &fornalt})
            t->Unlock(0);
        std::map<std::string, Prezzo_letto> letti;
        // One line serves both loads below, so that article and quantity cannot be the reason for
        // a different cost.
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A1");
        r.qta = 1;
        {
            Movimento_magazzino m;
            ASSERT_TRUE(m.Apri());
            m.Nuovo();
            ASSERT_TRUE(m.Applica_causale(carico));
            m.testata.mmcc = 40;
            m.testata.ssss = 3;
            ASSERT_TRUE(m.Aggiungi_riga(r));
            letti["movement"] = ultimaRiga(m.Buffer());
            // A new movement on the same object. The supplier of the previous one must be gone: if
            // 40/3 were kept, the gross cost case would give 100 here instead of 4,20.
            m.Nuovo();
            ASSERT_TRUE(m.Applica_causale(libero));
            ASSERT_TRUE(m.Aggiungi_riga(r));
            // Compared at once and kept out of letti, since the loop at the end expects the
            // supplier's figures for every entry.
            EXPECT_DOUBLE_EQ(ultimaRiga(m.Buffer()).prezzo, caso.senza_fornitore);
        }
        {
            Documento_trasporto d;
            ASSERT_TRUE(d.Apri());
            d.Nuovo();
            ASSERT_TRUE(d.Applica_causale(ddt));
            d.testata.data = QDate(2025, 3, 10);
            d.testata.mmcc = 40;
            d.testata.ssss = 3;
            Nuova_riga_ddt rd;
            rd.articolo = QStringLiteral("A1");
            rd.qta = 1;
            ASSERT_TRUE(d.Aggiungi_riga(rd));
            letti["transport document"] = ultimaRiga(d.Buffer());
        }
        for (const auto &[forma, p] : letti) {
            SCOPED_TRACE(forma);
            EXPECT_DOUBLE_EQ(p.prezzo, caso.prezzo);
            EXPECT_DOUBLE_EQ(p.s1, caso.s1);
            EXPECT_DOUBLE_EQ(p.s2, caso.s2);
            EXPECT_DOUBLE_EQ(p.sl, caso.sl);
        }
    }
}

// The transport document asks about an article the option file keeps from
// such customers before taking its code, and announces a condition whose
// price differs from the list's whenever both are not 0.
TEST(PrezziDocumenti, TheTransportDocumentAsksAboutExcludedArticles)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    const uint32_t ddt = aggiungi(e.causali, {{"DESC", QStringLiteral("B")},
                                              {"TIPO", QStringLiteral("B")},
                                              {"CLI_FOR", QStringLiteral("C")},
                                              {"GIACENZA", QStringLiteral("-")},
                                              {"CONTA_BL", 1}});
    e.causali.Unlock(0);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.Nuovo();
    ASSERT_TRUE(d.Applica_causale(int(ddt)));
    d.testata.data = QDate(2025, 3, 10);
    d.testata.mmcc = 1;
    d.testata.ssss = 7;
    // Both filters match, A1 for the article and 1 for the customer, so the article counts as
    // excluded for this document.
    d.opzioni.cond_art = QStringLiteral("CODICE=\"A1\"");
    d.opzioni.cond_cli = QStringLiteral("MMCC=1");
    const QString domanda = QStringLiteral("Il prodotto non è commerciabile per il Cliente.\n\nSi vuole selezionare "
                                           "lo stesso ?");
    struct Caso
    {
        // Kinds V and M are let through without a question although the code is the same, so the
        // exclusion depends on the kind of line too.
        const char *tipo;
        // The scripted answer: after 6 the article is accepted, after 7 it is turned down.
        int risposta; // 0: no question
        bool ammesso;
    } casi[] = {{"A", 7, false}, {"A", 6, true}, {"", 7, false}, {"V", 0, true}, {"M", 0, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.risposta));
        // Clears the prompts of the case before, so that the count below concerns this case alone.
        a.servizi.prompts.calls.clear();
        // An answer is queued only where a question is expected; a spare one would stay in the
        // queue and be taken by the next question.
        if (c.risposta)
            a.servizi.prompts.answers.push_back(c.risposta);
        EXPECT_EQ(d.Articolo_ammesso(QString::fromLatin1(c.tipo), QStringLiteral("a1")), c.ammesso);
        // Has to stop the test if it fails, because first() must not be called on an empty list.
        ASSERT_EQ(a.servizi.prompts.texts().size(), c.risposta ? 1 : 0);
        if (c.risposta) {
            // The code was passed as a1 and is shown as A1. Only the start and the end of the text
            // are compared, which leaves the article's description out of the test.
            EXPECT_TRUE(a.servizi.prompts.texts().first().startsWith(QStringLiteral("ATTENZIONE !\n\nA1 - ")));
            EXPECT_TRUE(a.servizi.prompts.texts().first().endsWith(domanda));
        }
    }

    // A condition below 0 against list 1 at 9,50: -7 - 9,50 = -16,50.
    d.opzioni.cond_art.clear();
    // The document is already open when this condition is added, so it must be found when the line
    // is priced. A negative price is still a price: it is not 0, so the difference has to be
    // announced.
    aggiungi(e.condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"PREZZO", -7}});
    a.servizi.prompts.calls.clear();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    // Comparing the whole list also shows that this is the only message, with no question about
    // exclusion now that the article filter is empty.
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nDifferenza Prezzo tra Listino 1 e Condizione di Vendita\n\n"
                                         "Listino 1 : 9,5\nCondizione di Vendita : -7\n\ndifferenza rispetto al "
                                         "listino : -16,5")});
}
