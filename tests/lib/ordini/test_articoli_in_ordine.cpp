/*
 * Runs the listing of a party's open order lines into a work table and the take of chosen
 * quantities from it into a movement's buffer, against tables filled by each test. The fixture
 * opens a movement for party 1/7 and hands the same work table to both steps, so a test lists
 * first, writes the wanted quantity into QTAORD on the listed rows, then takes. Two strings carry
 * state between the steps: the orders held by the listing and the orders already taken. Record
 * locks are checked through a second handle on the order table, which stands for another user.
 */
#include "lib/ordini/articoli_in_ordine.h"

#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"

#include "../documenti/movimento_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Headers, lines and the expected taken-order entries share this date; the titles print it day
// first, as 01.02.2025.
const QDate kData(2025, 2, 1);

// Members are built in declaration order and destroyed in reverse, so the environment exists
// before the movement and the tables and outlives them. Keep it first when adding members.
struct Articoli_ordine
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    Tabella ordcli, ordmovc;
    Tabella artxor;
    Stato_prelievo s;
    // Leaves the movement ready for a customer unload on party 1/7, the party that the order
    // helpers use by default. Nuovo comes before the causal and the party is written last,
    // straight into the header. A test for another kind of movement has to repeat all three steps,
    // as the supplier one does.
    Articoli_ordine()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        EXPECT_TRUE(m.Apri());
        m.Nuovo();
        EXPECT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
    }
    // Lists into artxor and returns the routine's own result. The row count is copied out whatever
    // that result is, so a caller can check it after a failure too. The presi string is only read
    // here: an order named in it is skipped.
    bool elenca(Tabelle_ordine &t, const QString &presi, QString &bloccati, int &righe)
    {
        // The helper copies only the row count back, yet callers see bloccati changed: the
        // parameter refers to their string and does not hold a copy of it.
        Parametri_articoli_in_ordine o{.mmcc = 1,
                                       .ssss = 7,
                                       .ordini_presi = presi,
                                       .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI")),
                                       .file = QStringLiteral("_ARTXOR2"),
                                       .bloccati = bloccati};
        const bool ok = Elenca_articoli_in_ordine(*Prelievo_movimento(m), t, artxor, s, o);
        righe = o.righe;
        return ok;
    }
    // Takes the rows of artxor whose QTAORD was filled in and returns the number of buffer rows
    // written, order titles included. Unlike the listing it changes both strings: taken orders are
    // added to presi, and bloccati comes back empty.
    int preleva(Tabelle_ordine &t, QString &presi, QString &bloccati)
    {
        return Preleva_articoli_in_ordine(*Prelievo_movimento(m), t, artxor, presi, bloccati, false);
    }
    // Returns the record number of the new header, which the tests use for locking and for the
    // expected entries.
    uint32_t ordine(int numero, int ssss = 7)
    {
        return aggiungi(ordcli, {{"NUMERO", numero}, {"DATA", kData}, {"MMCC", 1}, {"SSSS", ssss}});
    }
    // Adds an article line at price 10 and VAT code 22; its open quantity is ordinata less
    // consegnata, so 10 and 4 leave 6. DESC is not filled, so a description found later on the row
    // comes from the article's own record.
    uint32_t riga(int numero, const char *articolo, double ordinata, double consegnata, int ssss = 7)
    {
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", kData},
                                  {"MMCC", 1},
                                  {"SSSS", ssss},
                                  {"TIPO", "A"},
                                  {"ARTICOLO", articolo},
                                  {"IVA", "22"},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata},
                                  {"PREZZO", 10}});
    }
};

} // namespace

TEST(ArticoliInOrdine, ListAndTake)
{
    Articoli_ordine a;
    const uint32_t o5 = a.ordine(5), o6 = a.ordine(6), o8 = a.ordine(8);
    // Party 1/8 differs from the movement's 1/7 only in the second number, so a filter on MMCC
    // alone would let this order in.
    a.ordine(9, 8); // another customer
    const uint32_t r1 = a.riga(5, "A1", 10, 4);
    const uint32_t r2 = a.riga(5, "A2", 3, 0);
    a.riga(5, "A3", 2, 2); // delivered
    a.riga(6, "A1", 2, 0);
    a.riga(8, "A1", 1, 0);
    a.riga(9, "A1", 1, 0, 8);
    Tabella altra;
    apriTabella(altra, QStringLiteral("ORDCLI"));
    // A lock taken through a second handle is met by the listing as one of another user: order 6
    // is reported and its line left out.
    ASSERT_TRUE(altra.Rlock(o6));

    Tabelle_ordine t{a.ordcli, a.ordmovc, true};
    // Order 8 is entered as taken beforehand, so its open line must not be offered a second time.
    QString presi = Voce_ordine_preso(8, kData, o8), bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe)) << a.e.servizi.prompts.texts().join("|").toStdString();
    altra.Unlock(0);
    // Of six lines two remain, A1 and A2 of order 5: A3 has nothing open, order 6 is locked, order
    // 8 is already taken and order 9 belongs to another party.
    EXPECT_EQ(righe, 2);
    // Each held order is its header's record number padded to six digits and closed by a bar;
    // record 1 would read 000001|.
    EXPECT_EQ(bloccati, QStringLiteral("%1|").arg(o5, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(a.e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nOrdine N° 6 del 01.02.2025\n\nOrdine bloccato da altro "
                                         "utente.\n\nI dati dell'ordine non verranno considerati.")});
    a.artxor.SetOrder(0);
    a.artxor.GoTop();
    EXPECT_EQ(a.artxor.GetTrimString("CODICE"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(a.artxor.GetDouble("RESIDUO"), 6);
    EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTA")), r1);
    EXPECT_EQ(a.artxor.GetTrimString("DESCART"), QStringLiteral("VITE 6X40"));
    a.artxor.Skip(1);
    EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTA")), r2);
    EXPECT_DOUBLE_EQ(a.artxor.GetDouble("GIACENZA"), 5);
    // Only A2 gets a quantity, 2 of its open 3. A1 keeps 0 and so is not taken.
    a.artxor.ReplaceDouble("QTAORD", 2);
    a.artxor.Commit();

    // Two rows: the order's title and the A2 line.
    EXPECT_EQ(a.preleva(t, presi, bloccati), 2);
    // The new entry is appended after the one for order 8, which must survive the take.
    EXPECT_EQ(presi, Voce_ordine_preso(8, kData, o8) + Voce_ordine_preso(5, kData, o5));
    EXPECT_TRUE(bloccati.isEmpty());
    Tabella &b = a.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 5 del 01.02.2025"));
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 20);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r2);
    // QTAPRE keeps the quantity that was open on the order line, 3, not the 2 taken.
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 3);
    // The order stays locked as a taken order.
    EXPECT_FALSE(altra.Rlock(o5));
}

TEST(ArticoliInOrdine, UnusedOrdersAreReleased)
{
    Articoli_ordine a;
    const uint32_t o5 = a.ordine(5);
    a.riga(5, "A1", 10, 4);
    Tabelle_ordine t{a.ordcli, a.ordmovc, true};
    QString presi, bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe));
    EXPECT_EQ(righe, 1);
    Tabella altra;
    apriTabella(altra, QStringLiteral("ORDCLI"));
    // The listing itself holds the order, before anything is taken from it.
    EXPECT_FALSE(altra.Rlock(o5));
    // Every row left at 0: nothing taken, the order released.
    EXPECT_EQ(a.preleva(t, presi, bloccati), 0);
    EXPECT_TRUE(presi.isEmpty());
    EXPECT_TRUE(altra.Rlock(o5));
}

// A miscellaneous row refused when it is taken (its code gone meanwhile):
// an order with no other row leaves no title and is released; an order
// whose first row is refused gets its title with the row that follows.
TEST(ArticoliInOrdine, ARefusedFirstRowLeavesNoTitle)
{
    Articoli_ordine a;
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    // A0 sorts before A1, so the miscellaneous line is the first row of order 7, which the case
    // depends on.
    const uint32_t v = aggiungi(artvar, {{"CODICE", QStringLiteral("A0")}, {"DESC", QStringLiteral("MONTAGGIO")}});
    artvar.Unlock(0);
    const uint32_t o6 = a.ordine(6), o7 = a.ordine(7);
    const auto varia = [&](int numero) {
        aggiungi(a.ordmovc, {{"NUMERO", numero},
                             {"DATA", kData},
                             {"MMCC", 1},
                             {"SSSS", 7},
                             {"TIPO", "V"},
                             {"ARTICOLO", "A0"},
                             {"IVA", "22"},
                             {"QTAORD", 1},
                             {"PREZZO", 10}});
    };
    varia(6);
    varia(7);
    const uint32_t r7 = a.riga(7, "A1", 2, 0);
    Tabelle_ordine t{a.ordcli, a.ordmovc, true};
    QString presi, bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe)) << a.e.servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(righe, 3);
    for (a.artxor.GoTop(); !a.artxor.Eof(); a.artxor.Skip(1)) {
        a.artxor.ReplaceDouble("QTAORD", 1);
        a.artxor.Commit();
    }
    // The code is renamed only after the listing has counted three rows, so the refusal happens
    // during the take.
    modifica(artvar, v, {{"CODICE", QStringLiteral("ZZ")}});
    artvar.Unlock(0);

    // The title of order 7 and its A1 line; order 6 contributes nothing.
    EXPECT_EQ(a.preleva(t, presi, bloccati), 2);
    EXPECT_EQ(presi, Voce_ordine_preso(7, kData, o7));
    Tabella &b = a.m.Buffer();
    QStringList righe_buffer;
    // Deleted rows are passed over, so the check holds whether or not a refused row left a record
    // in the buffer.
    for (b.GoTop(); !b.Eof(); b.Skip(1))
        if (!b.IsDeleted())
            righe_buffer << b.GetTrimString("ARTICOLO") + u' ' + b.GetTrimString("DESC");
    EXPECT_EQ(righe_buffer,
              (QStringList{QStringLiteral(".3 Ordine N. 7 del 01.02.2025"), QStringLiteral("A1 VITE 6X40")}));
    // Moves to the second live row: the first is the title, the next the A1 line.
    b.GoTop();
    while (!b.Eof() && b.IsDeleted())
        b.Skip(1);
    b.Skip(1);
    while (!b.Eof() && b.IsDeleted())
        b.Skip(1);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r7);
    Tabella altra;
    apriTabella(altra, QStringLiteral("ORDCLI"));
    EXPECT_TRUE(altra.Rlock(o6));
    EXPECT_FALSE(altra.Rlock(o7));
}

// One row per usable order line by its kind: an article with its deposit
// figures (deposit 2 is the movement's), a miscellaneous code with its
// kind of input, a ".2" line with the order's description; a ".5" line
// and an unknown article give none. F9 then writes each kind's values.
TEST(ArticoliInOrdine, RowsByKindWithDepositsAndTheLinesTheyBecome)
{
    Articoli_ordine a;
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    const uint32_t trasporto = aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                                                 {"DESC", QStringLiteral("TRASPORTO A FORFAIT")},
                                                 {"TIPOCODICE", 1},
                                                 {"TIPOINP", 1}});
    // The QTA columns are numbered by deposit. Amounts are all different, so a figure read from
    // the wrong deposit shows up.
    aggiungi(a.e.depositi, {{"TIPO", QStringLiteral("A")},
                            {"CODICE", QStringLiteral("A1")},
                            {"QTA1", 4},
                            {"QTA2", 7.5},
                            {"QTA6", 1},
                            {"QTA7", 0.25},
                            {"QTA32", 2}});
    modifica(a.e.tab_mag, 1, {{"MMCC_VEN2", 71}, {"SSSS_VEN2", 4}, {"ESECARUSA", QStringLiteral("X1")}});
    for (Tabella *t : {&artvar, &a.e.depositi, &a.e.tab_mag})
        t->Unlock(0);
    a.s.deposito = 2;
    const uint32_t o5 = a.ordine(5);
    // Hides the fixture's helper of the same name. QTACONS is fixed at 0.5, so the open quantity
    // is the ordered one less 0.5.
    const auto riga = [&](const char *tipo, const char *codice, const char *desc, double ordinata, double importo,
                          const char *iva = "22") {
        return aggiungi(a.ordmovc, {{"NUMERO", 5},
                                    {"DATA", kData},
                                    {"MMCC", 1},
                                    {"SSSS", 7},
                                    {"SIGLA_ORD", QStringLiteral("B")},
                                    {"TIPO", QString::fromLatin1(tipo)},
                                    {"ARTICOLO", QString::fromLatin1(codice)},
                                    {"DESC", QString::fromLatin1(desc)},
                                    {"UM", QStringLiteral("PZ")},
                                    {"IVA", QString::fromLatin1(iva)},
                                    {"QTAORD", ordinata},
                                    {"QTACONS", 0.5},
                                    {"PREZZO", 10},
                                    {"SCONTO1", 10},
                                    {"IMPORTO", importo},
                                    {"NLOTTO", QStringLiteral("L7")}});
    };
    const uint32_t r_a1 = riga("A", "A1", "", 3, 0, "X1");
    const uint32_t r_v = riga("V", "TRASP", "TRASPORTO URGENTE", 1.5, 35);
    const uint32_t r_2 = riga("V", ".2", "MONTAGGIO SCAFFALE", 2.5, 0);
    // This line and the next still have 1 and 3.5 open, so they are left out for their code and
    // not for want of quantity.
    riga("V", ".5", "IMBALLO", 1.5, 5);
    riga("A", "ZZ9", "", 4, 0);

    Tabelle_ordine t{a.ordcli, a.ordmovc, true};
    QString presi, bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe)) << a.e.servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(righe, 3);
    // The order is entered once although three of its lines are listed.
    EXPECT_EQ(bloccati, QStringLiteral("%1|").arg(o5, 6, 10, QLatin1Char('0')));
    a.artxor.SetOrder(0);
    a.artxor.GoTop();
    struct Attesa
    {
        // A puntaart of 0 marks a row without an archive record behind it, as for ".2".
        const char *codice, *descart, *tipo;
        uint32_t punta, puntaart;
        double residuo, giadep, qd1, qd6, qd7;
        int tipocodice;
        const char *nlotto;
    };
    // In the query's order: date, number, code.
    const Attesa attese[] = {
        {".2", "MONTAGGIO SCAFFALE", "V", r_2, 0, 2, 0, 0, 0, 0, 0, ""},
        {"A1", "VITE 6X40", "A", r_a1, a.e.a1, 2.5, 7.5, 4, 1, 2.25, 0, "L7"},
        {"TRASP", "TRASPORTO A FORFAIT", "V", r_v, trasporto, 1, 0, 0, 0, 0, 1, ""},
    };
    for (const Attesa &x : attese) {
        SCOPED_TRACE(x.codice);
        ASSERT_FALSE(a.artxor.Eof());
        EXPECT_EQ(a.artxor.GetTrimString("CODICE"), QString::fromLatin1(x.codice));
        EXPECT_EQ(a.artxor.GetTrimString("DESCART"), QString::fromLatin1(x.descart));
        EXPECT_EQ(a.artxor.GetTrimString("TIPO"), QString::fromLatin1(x.tipo));
        EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTA")), x.punta);
        EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTAART")), x.puntaart);
        EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTAORD")), o5);
        EXPECT_DOUBLE_EQ(a.artxor.GetDouble("RESIDUO"), x.residuo);
        EXPECT_DOUBLE_EQ(a.artxor.GetDouble("GIADEP"), x.giadep);
        EXPECT_DOUBLE_EQ(a.artxor.GetDouble("QD1"), x.qd1);
        EXPECT_DOUBLE_EQ(a.artxor.GetDouble("QD6"), x.qd6);
        EXPECT_DOUBLE_EQ(a.artxor.GetDouble("QD7"), x.qd7);
        EXPECT_EQ(a.artxor.GetInteger("TIPOCODICE"), x.tipocodice);
        EXPECT_EQ(a.artxor.GetTrimString("NLOTTO"), QString::fromLatin1(x.nlotto));
        a.artxor.ReplaceDouble("QTAORD", 1);
        a.artxor.Commit();
        a.artxor.Skip(1);
    }

    // One title and one line for each of the three rows.
    EXPECT_EQ(a.preleva(t, presi, bloccati), 4);
    Tabella &b = a.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 5/B del 01.02.2025"));
    EXPECT_EQ(b.GetTrimString("SIGLAORD"), QStringLiteral("B"));
    // The ".2" line on the revenue account of TAB_MAG.
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".2"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("MONTAGGIO SCAFFALE"));
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 71);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 4);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 2);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r_2);
    // The used-goods purchase code is blanked.
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_TRUE(b.GetTrimString("IVA").isEmpty());
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 2.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 9);      // 1 x 10,00 - 10 %
    EXPECT_TRUE(b.GetTrimString("NLOTTO").isEmpty()); // LOTTODAORDINE off
    // The amount-only code keeps the order's amount, VAT added.
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("TRASP"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 35);
    // 35 x 1.22 = 42.70, and below 10 x 1.22 = 12.20 for the unit price.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 42.7);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 12.2);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r_v);
    b.Skip(1);
    EXPECT_TRUE(b.Eof());
    EXPECT_EQ(presi, Voce_ordine_preso(5, kData, o5));
}

// A query that cannot be opened shows the statement and the error, then
// the run ends as one without rows (the page then says there are none).
TEST(ArticoliInOrdine, AFailedQueryEndsAsAnEmptyList)
{
    Articoli_ordine a;
    a.ordine(5);
    // The headers' file has none of the lines' fields.
    Tabelle_ordine t{a.ordcli, a.ordcli, true};
    QString presi, bloccati;
    // Starts at -1 so that the 0 checked below must have been written by the run.
    int righe = -1;
    EXPECT_TRUE(a.elenca(t, presi, bloccati, righe));
    EXPECT_EQ(righe, 0);
    const QStringList testi = a.e.servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi[0].startsWith(QStringLiteral(
        "ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\nSELECT ROWID,TIPO,ARTICOLO,[DESC],DATA,NUMERO \n")))
        << testi[0].toStdString();
    // The party's numbers stand in the text as plain integers.
    EXPECT_TRUE(testi[0].contains(QStringLiteral("\n AND MMCC=1 AND SSSS=7 \nORDER BY DATA,NUMERO,ARTICOLO \n")))
        << testi[0].toStdString();
    EXPECT_FALSE(a.artxor.IsOpen());
    EXPECT_TRUE(bloccati.isEmpty());
}

// A supplier load lists only the article lines of the supplier's orders;
// the line taken keeps the order line's note.
TEST(ArticoliInOrdine, SupplierOrdersGiveArticlesWithTheirNotes)
{
    Articoli_ordine a;
    // A new movement replaces the fixture's customer unload; the party is set again afterwards.
    a.m.Nuovo();
    ASSERT_TRUE(a.m.Applica_causale(int(a.e.carico)));
    a.m.testata.mmcc = 1;
    a.m.testata.ssss = 7;
    Tabella ordfor, ordmovf, artvar;
    apriTabella(ordfor, QStringLiteral("ORDFOR"));
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    // TRASP exists in the archive, so its line is left out for being a miscellaneous one and not
    // for an unknown code.
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")}, {"DESC", QStringLiteral("TRASPORTO")}});
    artvar.Unlock(0);
    const uint32_t o3 = aggiungi(ordfor, {{"NUMERO", 3}, {"DATA", kData}, {"MMCC", 1}, {"SSSS", 7}});
    const auto riga = [&](const char *tipo, const char *codice) {
        return aggiungi(ordmovf, {{"NUMERO", 3},
                                  {"DATA", kData},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"TIPO", QString::fromLatin1(tipo)},
                                  {"ARTICOLO", QString::fromLatin1(codice)},
                                  {"IVA", QStringLiteral("22")},
                                  {"QTAORD", 4},
                                  {"PREZZO", 6},
                                  {"NOTE", QStringLiteral("CONSEGNA IN CANTIERE")}});
    };
    const uint32_t r_a1 = riga("A", "A1");
    riga("V", "TRASP");
    ordfor.Unlock(0);
    ordmovf.Unlock(0);

    // The last value is false for supplier orders and true for customer ones.
    Tabelle_ordine t{ordfor, ordmovf, false};
    QString presi, bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe)) << a.e.servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(righe, 1);
    a.artxor.GoTop();
    EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTA")), r_a1);
    a.artxor.ReplaceDouble("QTAORD", 2);
    a.artxor.Commit();
    EXPECT_EQ(a.preleva(t, presi, bloccati), 2);
    Tabella &b = a.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 3 del 01.02.2025"));
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 12);
    EXPECT_EQ(b.GetTrimString("NOTE"), QStringLiteral("CONSEGNA IN CANTIERE"));
    EXPECT_EQ(presi, Voce_ordine_preso(3, kData, o3));
}
