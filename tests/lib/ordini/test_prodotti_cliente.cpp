// The articles invoiced to a customer: invoices count, credit notes count
// negative, other customers and other line kinds stay out, articles no
// longer stored are left out, two years sum per article; the typed
// quantities' checks; the quantities taken into the order.

#include "lib/ordini/prodotti_cliente.h"

#include "lib/archivi/sessione.h"

#include "../documenti/ordini_fixture.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Adds an open FATMOV table to the order fixture, with one invoice and one credit note reason for
// its lines to point at. As a member of the derived struct, fatmov is destroyed before the base
// environment it was opened in.
struct Ambiente_prodotti : Ambiente_ordini
{
    Tabella fatmov;
    uint32_t fattura = 0, nota = 0;
    Ambiente_prodotti()
    {
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // The record number returned by aggiungi is written back as CODICE, so the same value
        // serves to reach the record and as CODCAUSA in the lines.
        fattura = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA")}, {"TIPO", QStringLiteral("F")}});
        modifica(e.causali, fattura, {{"CODICE", double(fattura)}});
        nota = aggiungi(e.causali, {{"DESC", QStringLiteral("NOTA CREDITO")}, {"TIPO", QStringLiteral("N")}});
        modifica(e.causali, nota, {{"CODICE", double(nota)}});
        e.causali.Unlock(0);
        // Three different figures, so that a mix-up between stock, ordered and committed shows in
        // the expectations.
        modifica(e.articoli, e.a1, {{"GIACENZA", 40}, {"ORDINATO", 12}, {"IMPEGNATO", 6}});
        e.articoli.Unlock(0);
    }
    // Number, date and MMCC are fixed: MMCC 1 matches the 1 passed to Prodotti_cliente, and ssss
    // alone tells customers apart. The date stays in 2025 even for lines put in the previous
    // year's table, so there the year comes from the folder and not from DATA.
    static void riga(Tabella &t, uint32_t causale, int ssss, const char *tipo, const char *articolo, double qta)
    {
        aggiungi(t, {{"NUMERO", 1},
                     {"DATA", QDate(2025, 2, 1)},
                     {"CODCAUSA", double(causale)},
                     {"MMCC", 1},
                     {"SSSS", double(ssss)},
                     {"TIPO", QString::fromLatin1(tipo)},
                     {"ARTICOLO", QString::fromLatin1(articolo)},
                     {"QTA", qta}});
    }
};

} // namespace

TEST(ProdottiCliente, InvoicedQuantitiesPerArticle)
{
    Ambiente_prodotti a;
    Dati_ordini &e = a.e;
    // A1: 5 invoiced, 2 credited; A2: 4; another customer's A2 and a
    // miscellaneous line out; ZZ no longer stored.
    a.riga(a.fatmov, a.fattura, 7, "A", "A1", 5);
    // Stored as a positive 2; the reason's TIPO N makes it count negative, giving 5 - 2 = 3 for
    // A1.
    a.riga(a.fatmov, a.nota, 7, "A", "A1", 2);
    a.riga(a.fatmov, a.fattura, 7, "A", "A2", 4);
    a.riga(a.fatmov, a.fattura, 8, "A", "A2", 10);
    a.riga(a.fatmov, a.fattura, 7, "V", "TRASP", 1);
    // ZZ gives no row but is still one of the three articles in the progress total below.
    a.riga(a.fatmov, a.fattura, 7, "A", "ZZ", 3);
    std::vector<Prodotto_cliente> righe;
    ASSERT_TRUE(Prodotti_cliente(e.articoli, 1, 7, false, righe));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].codice, QStringLiteral("A1"));
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("VITE 6X40"));
    EXPECT_DOUBLE_EQ(righe[0].qtafat, 3);
    EXPECT_DOUBLE_EQ(righe[0].giacenza, 40);
    EXPECT_DOUBLE_EQ(righe[0].ordinato, 12);
    EXPECT_DOUBLE_EQ(righe[0].impegnato, 6);
    EXPECT_EQ(righe[0].punta, e.a1);
    EXPECT_EQ(righe[1].codice, QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(righe[1].qtafat, 4);

    // Progress per summed article (ZZ too); a false gives up with no rows.
    std::vector<std::pair<int, int>> passi;
    ASSERT_TRUE(Prodotti_cliente(e.articoli, 1, 7, false, righe, [&](int fatti, int totale) {
        passi.emplace_back(fatti, totale);
        return true;
    }));
    // The callback runs before each article with the number already done, so it starts at 0 and a
    // final {3, 3} is not sent.
    EXPECT_EQ(passi, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    bool abbandonato = false;
    // Goes on at 0 and stops at 1, after one article is summed. righe still held two rows from the
    // call before, so finding it empty proves that giving up also clears old results.
    EXPECT_FALSE(Prodotti_cliente(
        e.articoli, 1, 7, false, righe, [](int fatti, int) { return fatti < 1; }, &abbandonato));
    EXPECT_TRUE(abbandonato);
    EXPECT_TRUE(righe.empty());

    // The previous year adds A1 x 5 and A2 x 4: one row each, summed.
    Sessione_corrente().Anno_lavoro = 2025;
    Tabella precedente(QStringLiteral("FATMOV"));
    precedente.Apri_in(AreaDiLavoro::q(a.area.anni.at(0)), QStringLiteral("FATMOV.DBF"), {}, false, false);
    a.riga(precedente, a.fattura, 7, "A", "A1", 5);
    a.riga(precedente, a.fattura, 7, "A", "A2", 4);
    precedente.Close();
    ASSERT_TRUE(Prodotti_cliente(e.articoli, 1, 7, true, righe));
    ASSERT_EQ(righe.size(), 2u);
    // A1 is 3 + 5 and A2 is 4 + 4.
    EXPECT_DOUBLE_EQ(righe[0].qtafat, 8);
    EXPECT_DOUBLE_EQ(righe[1].qtafat, 8);
    // Without the flag the previous year drops out again, and the rows are replaced rather than
    // added to.
    ASSERT_TRUE(Prodotti_cliente(e.articoli, 1, 7, false, righe));
    EXPECT_DOUBLE_EQ(righe[0].qtafat, 3);

    // A customer with nothing invoiced.
    ASSERT_TRUE(Prodotti_cliente(e.articoli, 1, 9, true, righe));
    EXPECT_TRUE(righe.empty());
    // The working year is session state outside the fixture, so it is put back for the tests that
    // follow.
    Sessione_corrente().Anno_lavoro = 0;
}

TEST(ProdottiCliente, TypedQuantitiesChecked)
{
    struct Caso
    {
        double qta;
        const char *mod_con2;
        double pezzi; // per pack
        int risposta; // to the question, -1 none
        bool accettata;
        const char *messaggio;
    };
    // The limit is exclusive: 100000 passes silently, 100000.5 asks, and answer 6 accepts where 7
    // refuses. Negative quantities are refused outright, and so are decimals when MOD_CON2 is N.
    // The pack check only warns: 10 with packs of 6 lies between 6 and 12, both named in the
    // message, yet is accepted. Zero and exact multiples give no message.
    const Caso casi[] = {
        {100000, "", 0, -1, true, nullptr},
        {100000.5, "", 0, 7, false,
         "ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del valore inserito ?"},
        {100000.5, "", 0, 6, true, "ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del valore inserito ?"},
        {-1, "", 0, -1, false, "ATTENZIONE ! Impossibile inserire una Qtà minore di zero"},
        {2.5, "N", 0, -1, false, "ATTENZIONE ! Impossibile inserire una Qtà con decimali"},
        {0, "N", 6, -1, true, nullptr},
        {10, "", 6, -1, true, "ATTENZIONE ! Qtà Ordinata errata. DIGITARE : 6 - 12"},
        {12, "", 6, -1, true, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.qta);
        // A new environment for each case keeps prompts and queued answers from carrying over, so
        // the whole prompt list can be compared.
        Ambiente_ordini a;
        modifica(a.e.tab_mag, 1, {{"MOD_CON2", QString::fromLatin1(c.mod_con2)}, {"TIPOVORN", QStringLiteral("S")}});
        modifica(a.e.articoli, a.e.a1, {{"PEZZIXCONF", c.pezzi}});
        a.e.articoli.Unlock(0);
        if (c.risposta >= 0)
            a.servizi.prompts.answers.push_back(c.risposta);
        EXPECT_EQ(Controlla_qta_prodotto(a.e.articoli, a.e.tab_mag, a.e.a1, c.qta, false), c.accettata);
        if (c.messaggio) {
            EXPECT_EQ(a.servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        } else {
            EXPECT_TRUE(a.servizi.prompts.calls.empty());
        }
    }
}

TEST(ProdottiCliente, TypedQuantitiesBecomeOrderLines)
{
    Ambiente_prodotti a;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    std::vector<Prodotto_cliente> righe(2);
    righe[0].codice = QStringLiteral("A1");
    righe[1].codice = QStringLiteral("A2");
    // Codes alone select nothing: with no quantity typed the result is -1 and a message.
    EXPECT_EQ(Preleva_prodotti_cliente(o, righe), -1);
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
    // Only the second row gets a quantity, so A2 must become record 1 of the buffer, with A1
    // skipped.
    righe[1].qta = 6;
    EXPECT_EQ(Preleva_prodotti_cliente(o, righe), 1);
    Tabella &b = o.Buffer();
    ASSERT_EQ(b.RecCount(), 1u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 6);
    // Priced from the list: 6 x 20.00.
    EXPECT_DOUBLE_EQ(o.correnti.merce, 120);
}
