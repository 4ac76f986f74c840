/*
 * Feeds board rows and quote lines into a warehouse movement and checks the buffer lines, the
 * questions asked and the totals that come out. The board tests start a movement with scarico() or
 * a load causal, write their rows to _LAVDET.DBF with lavagna() and let Importa_lavagna_movimento
 * read them from that file. The quote tests write PREVEMOV rows and call Preleva_preventivo with
 * the number and date to look for. User answers come from a scripted list, used in the order of
 * the questions, so an extra or missing question shifts the answers after it.
 */
#include "lib/registrazioni/prelievi_movimento.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/sessione.h"

#include "../documenti/movimento_fixture.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// One board row. The tests fill it by position, so the order of the fields is part of its use. The
// code decides the pricing: "((" keeps the row's price, "//" takes the list's, "XX" asks nothing
// and "BANCO" asks whether to recalculate.
struct Riga_lavagna
{
    const char *codice, *tipo, *articolo, *desc, *um, *iva;
    double qta, prezzo, importo, sconto1;
    // A row with 0 here is not imported, yet it is removed from the board with the others.
    int seleziona;
};

// Members are built in the order declared, so the environment exists before the movement and is
// destroyed after it.
struct Prelievi
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    Tabella lavdet{QStringLiteral("_LAVDET")};
    Stato_prelievo s;
    Prelievi()
    {
        EXPECT_TRUE(m.Apri());
        Tabella agg;
        apriTabella(agg, QStringLiteral("TAB_AGG"));
        // The pair 80/1 is what a ".1" transport line must get as its account. 81/2 differs from
        // it, so a mix-up of the two pairs would show.
        aggiungi(agg, {{"TA_MCSPEVA", 80}, {"TA_SSSPEVA", 1}, {"TA_MCSPVPA", 81}, {"TA_SSSPVPA", 2}});
        // With the stock check off, no availability message appears among the prompts or uses up a
        // scripted answer.
        s.controllo_giacenza = false;
        modifica(e.articoli, e.a1, {{"GIACENZA", 100}});
        s.data = QDate(2025, 3, 10);
    }
    // Nuovo() gives an empty buffer, so a test can call this again between imports and see only
    // the new lines. An ASSERT that fails here leaves this helper but not the calling test.
    void scarico()
    {
        m.Nuovo();
        ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
    }
    void lavagna(std::initializer_list<Riga_lavagna> righe)
    {
        ASSERT_TRUE(Crea_tabella_lavdet(lavdet));
        lavdet.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        for (const Riga_lavagna &r : righe)
            aggiungi(lavdet, {{"CODICE", r.codice},
                              {"TIPO", r.tipo},
                              {"ARTICOLO", r.articolo},
                              {"DESC", QString::fromUtf8(r.desc)},
                              {"UM", r.um},
                              {"IVA", r.iva},
                              {"QTA", r.qta},
                              {"PREZZO", r.prezzo},
                              {"IMPORTO", r.importo},
                              {"SCONTO1", r.sconto1},
                              {"SELEZIONA", r.seleziona}});
        // The import is not given this table: the rows reach it through the file, so the handle is
        // closed first.
        lavdet.Close();
    }
    // Buffer lines in record order: "kind code qty price amount".
    QStringList righe()
    {
        QStringList out;
        Tabella &b = m.Buffer();
        // The loop leaves the buffer past its last row, so a test has to move with GoTop or
        // GoBottom before it reads a field. Numbers are written in Qt's short form: 14.0 gives
        // "14" and 28.5 gives "28.5".
        for (b.GoTop(); !b.Eof(); b.Skip(1))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(b.GetTrimString("TIPO"), b.GetTrimString("ARTICOLO"))
                       .arg(b.GetDouble("QTA"))
                       .arg(b.GetDouble("PREZZO"))
                       .arg(b.GetDouble("IMPORTO"));
        return out;
    }
    // Reopens the file instead of trusting the old handle, which lavagna() closed before the
    // import changed the rows.
    bool vuota()
    {
        lavdet.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        const bool v = lavdet.RecCount() == 0;
        lavdet.Close();
        return v;
    }
};

} // namespace

TEST(PrelieviMovimento, TerminalRows)
{
    Prelievi p;
    p.scarico();
    // "((": the terminal's own prices, no discounts; unknown codes refused.
    p.lavagna({{"((", "A", "A1", "||Vite speciale", "", "22", 2, 7, 0, 0, 1},
               {"((", "A", "ZZ", "Sconosciuto", "", "22", 1, 1, 0, 0, 1},
               {"((", "A", "A2", "", "", "10", 1, 1, 0, 0, 0}});
    // Of three rows only A1 counts: ZZ is refused with a message and A2 is not selected.
    EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 1);
    // The row came with amount 0, so the 14 is worked out from 2 x 7.
    EXPECT_EQ(p.righe(), QStringList{QStringLiteral("A A1 2 7 14")});
    p.m.Buffer().GoTop();
    EXPECT_EQ(p.m.Buffer().GetTrimString("DESC"), QStringLiteral("Vite speciale"));
    // 7,00 + 22 % = 8,54.
    EXPECT_DOUBLE_EQ(p.m.Buffer().GetDouble("PREIVA"), 8.54);
    // An exact match of the joined texts also proves that nothing else was asked or reported.
    // Plain strings make a mismatch readable in the test output.
    EXPECT_EQ(p.e.servizi.prompts.texts().join("|").toStdString(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nARTICOLO : ZZ / Sconosciuto\n\nCodice inesistente in "
                                         "archivio Articoli.\nCodice non importato.")}
                  .join("|")
                  .toStdString());
    // The refused and the unselected row are gone too, not just the imported one.
    EXPECT_TRUE(p.vuota());

    // "//": the list's price (9,50 for a customer unload).
    p.lavagna({{"//", "A", "A1", "", "", "22", 3, 7, 0, 0, 1}});
    EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 1);
    // The row's own price of 7 is ignored: 3 x 9,50 = 28,50. The movement was not restarted, so
    // this line follows the first one.
    EXPECT_EQ(p.righe().last(), QStringLiteral("A A1 3 9.5 28.5"));
    // Both imports add up: 14 + 28,50 = 42,50.
    EXPECT_DOUBLE_EQ(p.m.totali.tmer, 42.5);
}

TEST(PrelieviMovimento, BoardRows)
{
    Prelievi p;
    p.scarico();
    // One row for each case: an article with discount (15 less 10 % = 13,50), a text without
    // values, a charge with an amount only, and a vehicle, which this causal does not take in.
    const std::initializer_list<Riga_lavagna> tavola = {
        {"BANCO", "A", "A2", "Bullone scontato", "sm", "10", 1, 15, 13.5, 10, 1},
        {"BANCO", "V", ".3", "Consegna urgente", "", "", 0, 0, 0, 0, 1},
        {"BANCO", "V", ".1", "Trasporto", "", "22", 0, 0, 5, 0, 1},
        {"BANCO", "M", "MOTO", "Mezzo", "", "22", 1, 1, 1, 0, 1}};
    // No: the board's prices, discounts and units stay.
    p.e.servizi.prompts.answers = {ui::IDNO};
    p.lavagna(tavola);
    EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 3);
    EXPECT_EQ(p.righe(), (QStringList{QStringLiteral("A A2 1 15 13.5"), QStringLiteral("V .3 0 0 0"),
                                      QStringLiteral("V .1 0 0 5")}));
    Tabella &b = p.m.Buffer();
    b.GoTop();
    // The unit was "sm" on the board and is stored in capitals.
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("SM"));
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 10);
    b.GoBottom();
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 80);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 1);
    // 5,00 + 22 % = 6,10.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 6.1);
    // The question is asked once for the whole board, not once per row.
    ASSERT_EQ(p.e.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(p.e.servizi.prompts.calls[0].caption, QStringLiteral(" Import Lavagna "));

    // Yes: only quantities and descriptions; the price from the list.
    p.scarico();
    p.e.servizi.prompts.answers = {ui::IDYES};
    // An initializer_list has no index operator, hence begin()[0] for the article row.
    p.lavagna({tavola.begin()[0]});
    EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 1);
    // The list price 20 replaces the board's 15 and the 10 % discount is dropped, so the amount is
    // 20 and not 13,50.
    EXPECT_EQ(p.righe(), QStringList{QStringLiteral("A A2 1 20 20")});

    // NOVALORI on an unload: no question, recalculated.
    p.scarico();
    p.s.novalori = true;
    // Drops the calls of the earlier imports, so the check for no calls below covers this import
    // alone.
    p.e.servizi.prompts.calls.clear();
    p.lavagna({tavola.begin()[0]});
    EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 1);
    EXPECT_EQ(p.righe(), QStringList{QStringLiteral("A A2 1 20 20")});
    EXPECT_TRUE(p.e.servizi.prompts.calls.empty());
}

// Repriced from the list, an article the list leaves at 0 asks whether the
// board's price goes on the line: Yes carries it with its price with VAT
// (15,00 + 10 % = 16,50), No keeps the list's 0.
TEST(PrelieviMovimento, RepricedArticleWithoutAListPriceAsksForTheBoardPrice)
{
    Prelievi p;
    modifica(p.e.articoli, p.e.a2, {{"PREZZO_1", 0}});
    struct Caso
    {
        int risposta;
        double prezzo, preiva, importo;
    };
    // With Yes the amount is 2 x 15 = 30. Had the board's 10 % discount been kept, it would be 27.
    for (const Caso &c : {Caso{ui::IDYES, 15, 16.5, 30}, Caso{ui::IDNO, 0, 0, 0}}) {
        SCOPED_TRACE(c.risposta);
        p.scarico();
        p.e.servizi.prompts.calls.clear();
        // The first answer accepts the recalculation, the second goes to the question about the
        // missing price.
        p.e.servizi.prompts.answers = {ui::IDYES, c.risposta};
        // The row says 22 % while the expected 16,50 holds 10 %, so the board's VAT rate is not
        // the one used here.
        p.lavagna({{"BANCO", "A", "A2", "Bullone", "", "22", 2, 15, 30, 10, 1}});
        EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 1);
        const QStringList testi = p.e.servizi.prompts.texts();
        // An ASSERT, because the lines below read testi[1] and would go out of range with fewer
        // texts.
        ASSERT_EQ(testi.size(), 2);
        EXPECT_TRUE(testi[1].startsWith(QStringLiteral("ATTENZIONE !\n\nArticolo : A2 - ")));
        EXPECT_TRUE(testi[1].contains(QStringLiteral("\n\nPrezzo/Costo in base al Listino : non specificato\nPrezzo in "
                                                     "Lavagna : ")));
        EXPECT_TRUE(testi[1].contains(QStringLiteral("15,00")));
        EXPECT_TRUE(testi[1].endsWith(QStringLiteral("\n\nSi vuole riportare il prezzo impostato in Lavagna ?")));
        EXPECT_EQ(p.e.servizi.prompts.calls[1].caption, QStringLiteral(" Import Lavagna "));
        Tabella &b = p.m.Buffer();
        b.GoTop();
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), c.preiva);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 0); // the board's discount is not carried
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.importo);
        EXPECT_DOUBLE_EQ(p.m.totali.tmer, c.importo);
    }
}

TEST(PrelieviMovimento, SupplierLoadDropsGiftUnits)
{
    Prelievi p;
    // scarico() is not used, since it would apply the unload causal.
    p.m.Nuovo();
    ASSERT_TRUE(p.m.Applica_causale(int(p.e.carico)));
    p.lavagna({{"XX", "A", "A1", "Vite", "OM", "22", 4, 3, 12, 0, 1}});
    EXPECT_EQ(Importa_lavagna_movimento(p.m, p.s), 1);
    p.m.Buffer().GoTop();
    // The unit "OM" of the board is left blank on a load line.
    EXPECT_EQ(p.m.Buffer().GetTrimString("UM"), QString());
    EXPECT_TRUE(p.e.servizi.prompts.calls.empty()); // "XX": no question
}

TEST(PrelieviMovimento, QuoteLines)
{
    Prelievi p;
    p.scarico();
    Tabella prevemov;
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    const QDate data(2025, 2, 1);
    // Adds a line to quote 7, always with a 10 % discount. The amount is passed in and not
    // calculated, so the caller has to keep it consistent.
    auto riga = [&](const char *tipo, const char *articolo, double qta, double prezzo, double importo) {
        aggiungi(prevemov, {{"NUMERO", 7},
                            {"DATA", data},
                            {"TIPO", tipo},
                            {"ARTICOLO", articolo},
                            {"DESC", QStringLiteral("Riga %1").arg(QString::fromLatin1(articolo))},
                            {"IVA", "22"},
                            {"QTA", qta},
                            {"PREZZO", prezzo},
                            {"IMPORTO", importo},
                            {"SCONTO1", 10}});
    };
    // 2 x 8 = 16, less 10 % = 14,40.
    riga("A", "A1", 2, 8, 14.4);
    riga("M", "MOTO", 1, 1000, 1000); // vehicles never
    riga("A", "A2", 0, 20, 0);        // quantity 0
    // Quantity 0 excludes an article but not a "V" row: this text and the charge below both come
    // in.
    riga("V", ".3", 0, 0, 0);
    riga("V", ".1", 0, 0, 10);
    // Same date but another number: it would show up as an extra A1 line if the search went by
    // date alone.
    aggiungi(prevemov, {{"NUMERO", 8}, {"DATA", data}, {"TIPO", "A"}, {"ARTICOLO", "A1"}, {"QTA", 5}});
    Condizioni_preventivo q;
    q.numero = 7;
    q.data = data;
    // A heading line, the article, the text and the charge. The vehicle and the article with
    // quantity 0 are left out.
    EXPECT_EQ(Preleva_preventivo(p.m, p.s, q), 4);
    EXPECT_EQ(p.righe(), (QStringList{QStringLiteral("V .3 0 0 0"), QStringLiteral("A A1 2 8 14.4"),
                                      QStringLiteral("V .3 0 0 0"), QStringLiteral("V .1 0 0 10")}));
    Tabella &b = p.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Offerta n. 7 del 01.02.2025"));
    b.GoBottom();
    // 10,00 + 22 % = 12,20.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 12.2);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 80);
    // Goods and charges are totalled apart: the 10 of the transport does not enter tmer.
    EXPECT_DOUBLE_EQ(p.m.totali.tmer, 14.4);
    EXPECT_DOUBLE_EQ(p.m.totali.tspe, 10);
}

// A miscellaneous code charged by amount keeps the quote's amount and its
// value with VAT: 5,00 at 22 % = 6,10.
TEST(PrelieviMovimento, QuoteChargeByAmountKeepsItsVatInclusiveValue)
{
    Prelievi p;
    p.scarico();
    Tabella artvar, prevemov;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                      {"DESC", QStringLiteral("TRASPORTO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"TIPOCODICE", 1},
                      {"TIPOINP", 1}});
    artvar.Close();
    // The code was added through another handle, so the movement's own ARTVAR table is refreshed
    // to see it.
    p.m.Tabella_di(QStringLiteral("ARTVAR")).Refresh();
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    const QDate data(2025, 2, 1);
    aggiungi(prevemov, {{"NUMERO", 9},
                        {"DATA", data},
                        {"TIPO", "V"},
                        {"ARTICOLO", "TRASP"},
                        {"DESC", QStringLiteral("Trasporto")},
                        {"IVA", "22"},
                        {"IMPORTO", 5}});
    Condizioni_preventivo q;
    q.numero = 9;
    q.data = data;
    // The heading line and the charge, which is why GoBottom reaches the charge.
    EXPECT_EQ(Preleva_preventivo(p.m, p.s, q), 2);
    Tabella &b = p.m.Buffer();
    b.GoBottom();
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("TRASP"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 6.1);
}

TEST(PrelieviMovimento, TerminalChoice)
{
    ui::ScriptedServices servizi;
    // The choice is kept in the session, which outlives this test, so the old value is saved here
    // and put back at the end. The checks between are EXPECTs, which do not leave the test before
    // that.
    const int prima = Sessione_corrente().Terminale_import;
    servizi.prompts.answers = {3, 0};
    EXPECT_EQ(Scegli_terminale_import(), QStringLiteral("T3"));
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    EXPECT_EQ(servizi.prompts.calls[0].captions.size(), 5);
    EXPECT_EQ(Scegli_terminale_import(), QStringLiteral("T0")); // closed without a button
    Sessione_corrente().Terminale_import = prima;
}

TEST(PrelieviMovimento, QuoteConditionsAndState)
{
    Prelievi p;
    p.scarico();
    Condizioni_preventivo q;
    q.pagamento = 3;
    q.sconto1 = 5;
    q.commessa = 44;
    // An empty movement takes the quote's conditions.
    EXPECT_TRUE(Condizioni_preventivo_accettate(p.m, q, true));
    EXPECT_EQ(p.m.testata.pagamento, 3);
    EXPECT_DOUBLE_EQ(p.m.testata.sconto1, 5);
    EXPECT_EQ(p.m.testata.commessa, 44);
    EXPECT_TRUE(p.e.servizi.prompts.calls.empty());

    // With lines, each difference is asked and the movement keeps its own.
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A1");
    r.qta = 1;
    ASSERT_TRUE(p.m.Aggiungi_riga(r));
    // The payment stays equal on both sides, so only the discount and the order reference differ
    // and two questions are expected.
    q.sconto1 = 7;
    q.commessa = 45;
    p.e.servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    // One No makes the result false, and the discount answered with Yes still stays at the
    // movement's 5.
    EXPECT_FALSE(Condizioni_preventivo_accettate(p.m, q, true));
    EXPECT_DOUBLE_EQ(p.m.testata.sconto1, 5);
    ASSERT_EQ(p.e.servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(p.e.servizi.prompts.calls[1].text,
              QStringLiteral("ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. Accetti ?"));

    Tabella preventi;
    apriTabella(preventi, QStringLiteral("PREVENTI"));
    const uint32_t rec = aggiungi(preventi, {{"NUMERO", 7}, {"STATO", "A"}});
    // One answer for each call below: No returns false, Yes returns true and changes the state
    // from "A" to "C".
    p.e.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    EXPECT_FALSE(Conferma_stato_preventivo(preventi, rec));
    EXPECT_TRUE(Conferma_stato_preventivo(preventi, rec));
    preventi.Go(rec);
    EXPECT_EQ(preventi.GetTrimString("STATO"), QStringLiteral("C"));
}
