// The article selection of a supplier order: the criteria as a case table
// over a small article file (typed texts with apostrophes and an injection
// attempt matched literally), the values of the list rows worked out by
// hand (list prices, VAT, margins, supplier costs, deposits), the typed
// values, the order lines generated from the rows and saved, and the three
// article tools changing only the prefix of the stored description.

#include "lib/ordini/selezione_articoli_fornitore.h"

#include "lib/documenti/ordini_prezzi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/message_flags.h"

#include "../documenti/ordini_fixture.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// A1 and A2 come from the order fixture (no category, no supplier).
struct Selezione_prova : Ambiente_ordini
{
    // These five tables are declared before t because members are initialised in declaration order
    // and t is built from them. Moving them below t would hand it tables not yet constructed. The
    // tables reached through e belong to the base class, which is constructed before any member
    // here.
    Tabella depositi, fornitor, fornalt, tab_dep, lista{QStringLiteral("_ARTXORF")};
    Tabelle_selezione_articoli t{e.articoli, e.listini, depositi, fornitor, fornalt, e.tab_iva, e.tab_mag, tab_dep};
    Prezzi_ordine prezzi{{e.articoli, e.listini, e.mezzi, e.artvar, e.clienti, e.clidesti, e.agenti, e.condvend,
                          e.condgru, e.tab_cls, e.fasceor, e.fascepr, e.tab_iva, e.tab_mag}};

    // The four archives are opened and the list is created here, so a test can add rows at once.
    // The check is an EXPECT because GoogleTest's ASSERT macros return from the function, which a
    // constructor does not allow.
    Selezione_prova()
    {
        apriTabella(depositi, QStringLiteral("DEPOSITI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(fornalt, QStringLiteral("FORNALT"));
        apriTabella(tab_dep, QStringLiteral("TAB_DEP"));
        EXPECT_TRUE(Crea_lista_articoli_fornitore(lista));
    }

    // Adds the article with VAT rate 22 first and applies the extra fields afterwards, so a caller
    // can also override the rate. The lock is released before returning: the tools test later
    // locks such an article from a second table handle, which needs the record free. The returned
    // record number lets a test change or reread the article.
    uint32_t articolo(const char *codice, const char *desc, Valori altri = {})
    {
        const uint32_t r = aggiungi(e.articoli, {{"CODICE", QString::fromUtf8(codice)},
                                                 {"DESC", QString::fromUtf8(desc)},
                                                 {"ALIQUOTA", QStringLiteral("22")}});
        modifica(e.articoli, r, altri);
        e.articoli.Unlock(0);
        return r;
    }

    // Every request is for supplier 2/5, the same one used by the FORNALT rows and by the order
    // header in these tests. The other settings keep their defaults, which the tests below show to
    // be list 1, the ordered cost and values without VAT.
    Richiesta_selezione_articoli richiesta(Criteri_selezione_articoli c = {}) const
    {
        Richiesta_selezione_articoli r;
        r.criteri = std::move(c);
        r.mmcc_ordine = 2;
        r.ssss_ordine = 5;
        return r;
    }

    // The whole table as the range when none is given.
    Esito_selezione_articoli cerca(Richiesta_selezione_articoli r)
    {
        // The ends of the range are looked up only when both are empty, and they depend on the
        // mode: code, description or supplier's code. The request is taken by value, so the bounds
        // found here do not stick to the caller's copy when it changes a setting and searches
        // again.
        if (r.criteri.inizio.isEmpty() && r.criteri.fine.isEmpty())
            Estremi_selezione_articoli(e.articoli, r.criteri.modo, r.criteri.inizio, r.criteri.fine);
        return Cerca_articoli_fornitore(t, lista, r);
    }

    // Reads the codes in record order and checks on the way that LINEA equals the record number,
    // so a gap or a stale number left by an earlier search shows up in any test that compares
    // codes. Leaves the list on its last row.
    QStringList codici()
    {
        QStringList v;
        for (uint32_t i = 1; i <= lista.RecCount(); ++i) {
            lista.Go(i);
            EXPECT_EQ(lista.GetInteger("LINEA"), int(i));
            v << lista.GetTrimString("CODICE");
        }
        return v;
    }

    // Returns the first matching record and leaves the list positioned on it. Records count from
    // 1, so 0 can mean not found; the failure is reported here and the test goes on.
    uint32_t riga(const char *codice)
    {
        for (uint32_t i = 1; i <= lista.RecCount(); ++i) {
            lista.Go(i);
            if (lista.GetTrimString("CODICE") == QLatin1String(codice))
                return i;
        }
        ADD_FAILURE() << "no row " << codice;
        return 0;
    }
    // When the article is missing, riga() has already failed the test and -999 is returned without
    // moving to record 0. No expected value in these tests is -999, so a missing row cannot pass
    // as a real amount.
    double campo(const char *codice, const char *nome)
    {
        const uint32_t r = riga(codice);
        if (r)
            lista.Go(r);
        return r ? lista.GetDouble(nome) : -999;
    }
};

// Articles to filter: categories, groups, statuses, usual suppliers,
// supplier's codes, the three kinds left out, apostrophes in codes.
struct Archivio_criteri : Selezione_prova
{
    // B1 and B2 share the category and the supplier's MMCC 40 but differ in SSSS, group and
    // status, so a filter that ignores one of its fields returns one article too many.
    Archivio_criteri()
    {
        articolo("B1", "DADO M6",
                 {{"CATEGORIA", QStringLiteral("FER")},
                  {"GRUPPO", QStringLiteral("G1")},
                  {"STATUS", QStringLiteral("N")},
                  {"MMCC_FORAB", 40},
                  {"SSSS_FORAB", 12},
                  {"COD_ART_FO", QStringLiteral("F-100")}});
        articolo("B2", "DADO D'ACCIAIO",
                 {{"CATEGORIA", QStringLiteral("FER")},
                  {"STATUSA", QStringLiteral("X")},
                  {"MMCC_FORAB", 40},
                  {"SSSS_FORAB", 13},
                  {"COD_ART_FO", QStringLiteral("F-200")}});
        // B3 with the mark *, B4 with the mark # and B5 with ATTIVO 1 stay out unless tutti is
        // set. B3 and B5 are in FER and B4 is in PLA, so category FER with tutti gives B1, B2, B3
        // and B5.
        articolo("B3", "* VECCHIO DADO", {{"CATEGORIA", QStringLiteral("FER")}});
        articolo("B4", "# SU RICHIESTA", {{"CATEGORIA", QStringLiteral("PLA")}});
        articolo("B5", "RONDELLA", {{"CATEGORIA", QStringLiteral("FER")}, {"ATTIVO", 1}});
        articolo("O'BRIEN", "PERNO", {{"TIPO_PROD", QStringLiteral("P'1")}, {"STATUSD", QStringLiteral("Z")}});
    }
};

} // namespace

// All cases run on one archive and one list, so each search must also clear the rows of the one
// before: a leftover row would break the exact comparison of codes. Order counts too, since the
// codes are compared as a sequence.
TEST(SelezioneArticoliFornitore, CriteriaSelectTheArticlesInTheModesOrder)
{
    Archivio_criteri a;
    struct Caso
    {
        const char *nome;
        Criteri_selezione_articoli c;
        QStringList attesi;
    };
    // Starts from default criteria and lets the case change just the fields it is about, so
    // anything a case does not mention is known to be unset.
    auto cr = [](auto f) {
        Criteri_selezione_articoli c;
        f(c);
        return c;
    };
    const QStringList attivi{"A1", "A2", "B1", "B2", "O'BRIEN"};
    const Caso casi[] = {
        {"whole table, active ones", {}, attivi},
        {"whole table, all",
         cr([](auto &c) { c.tutti = true; }),
         {"A1", "A2", "B1", "B2", "B3", "B4", "B5", "O'BRIEN"}},
        {"category", cr([](auto &c) { c.categoria = QStringLiteral("FER"); }), {"B1", "B2"}},
        {"category, all",
         cr([](auto &c) {
             c.categoria = QStringLiteral("FER");
             c.tutti = true;
         }),
         {"B1", "B2", "B3", "B5"}},
        {"category trimmed", cr([](auto &c) { c.categoria = QStringLiteral(" FER  "); }), {"B1", "B2"}},
        {"group", cr([](auto &c) { c.gruppo = QStringLiteral("G1"); }), {"B1"}},
        {"status", cr([](auto &c) { c.status = QStringLiteral("N"); }), {"B1"}},
        {"status A", cr([](auto &c) { c.statusa = QStringLiteral("X"); }), {"B2"}},
        {"status D", cr([](auto &c) { c.statusd = QStringLiteral("Z"); }), {"O'BRIEN"}},
        {"apostrophe in a product type", cr([](auto &c) { c.tipo_prod = QStringLiteral("P'1"); }), {"O'BRIEN"}},
        {"usual supplier",
         cr([](auto &c) {
             // The supplier filter needs both halves of the code: 40/12 finds B1 and leaves out
             // B2, which is 40/13. The next case gives 40 alone and gets the full active list
             // back.
             c.mmcc = 40;
             c.ssss = 12;
         }),
         {"B1"}},
        {"supplier with only MMCC: no condition", cr([](auto &c) { c.mmcc = 40; }), attivi},
        {"code range",
         cr([](auto &c) {
             c.inizio = QStringLiteral("B1");
             c.fine = QStringLiteral("B2");
         }),
         {"B1", "B2"}},
        {"code range from an apostrophe",
         cr([](auto &c) {
             c.inizio = QStringLiteral("O'BRIEN");
             c.fine = QStringLiteral("O'BRIEN");
         }),
         {"O'BRIEN"}},
        // "DADO D'ACCIAIO" sorts before "DADO M6".
        {"description range, by description",
         cr([](auto &c) {
             // Mode 2 applies the range to the description and also sorts by it. Both DADO
             // articles lie between DADO and DADO ZZZ, while B3 is outside because its text begins
             // with the mark. In the next case the bounds are empty, so cerca() fills in the first
             // and last description.
             c.modo = 2;
             c.inizio = QStringLiteral("DADO");
             c.fine = QStringLiteral("DADO ZZZ");
         }),
         {"B2", "B1"}},
        {"whole description range", cr([](auto &c) { c.modo = 2; }), {"A2", "B2", "B1", "O'BRIEN", "A1"}},
        {"supplier's code range",
         cr([](auto &c) {
             // Mode 3 ranges over COD_ART_FO with both ends included, since F-100 and F-200 are
             // the bounds and also the values of B1 and B2. Articles without a supplier's code
             // fall outside.
             c.modo = 3;
             c.inizio = QStringLiteral("F-100");
             c.fine = QStringLiteral("F-200");
         }),
         {"B1", "B2"}},
    };
    for (const Caso &c : casi) {
        // Clears the recorded messages so that the last check of the loop concerns this case
        // alone: a search that finds rows must show none.
        a.servizi.prompts.calls.clear();
        const Esito_selezione_articoli e = a.cerca(a.richiesta(c.c));
        EXPECT_FALSE(e.errore) << c.nome << ": " << a.servizi.prompts.texts().join('|').toStdString();
        EXPECT_EQ(e.righe, c.attesi.size()) << c.nome;
        EXPECT_EQ(a.codici(), c.attesi) << c.nome;
        EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << c.nome;
    }
}

// A text that matches nothing is a normal result, not an error: errore stays false, the list is
// empty and exactly one message is shown. If F% or FE_ were treated as patterns, they would find
// the FER articles.
TEST(SelezioneArticoliFornitore, TypedTextsAreBoundAndMatchedLiterally)
{
    Archivio_criteri a;
    // An attempt to widen the condition, and the wildcards of LIKE: no article.
    for (const char *testo : {"FER' OR '1'='1", "FER') OR (1=1", "F%", "FE_"}) {
        a.servizi.prompts.calls.clear();
        Criteri_selezione_articoli c;
        c.categoria = QString::fromLatin1(testo);
        const Esito_selezione_articoli e = a.cerca(a.richiesta(c));
        EXPECT_FALSE(e.errore) << testo;
        EXPECT_EQ(e.righe, 0) << testo;
        EXPECT_EQ(a.lista.RecCount(), 0u) << testo;
        EXPECT_EQ(a.servizi.prompts.texts(),
                  QStringList{QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.")})
            << testo;
    }
    // The statement itself never holds what was typed.
    Criteri_selezione_articoli c;
    // Each criterion gets a value that the fixed text of the statement has no reason to contain,
    // so finding one there would mean it had been pasted in instead of bound.
    c.inizio = QStringLiteral("A' --");
    c.fine = QStringLiteral("Z'");
    c.categoria = QStringLiteral("FER'");
    c.gruppo = QStringLiteral("G1");
    c.mmcc = 40;
    c.ssss = 12;
    std::vector<SqlValue> parametri;
    const std::vector<QString> righe = Istruzione_selezione_articoli(c, QStringLiteral("[/tmp/ARTICOLI]"), parametri);
    // The statement comes back as several lines; they are joined into one text so that a single
    // search covers the whole of it.
    const QString testo = QStringList(righe.begin(), righe.end()).join(QString());
    for (const char *v : {"A' --", "Z'", "FER", "G1", "40", "12"})
        EXPECT_FALSE(testo.contains(QLatin1String(v))) << v;
    // Six values were given, so six parameters are expected, in the order of the conditions: the
    // two ends of the range, the category, the group, then MMCC and SSSS. Texts are read from s
    // and the supplier numbers from i, so 40 must be bound as an integer.
    ASSERT_EQ(parametri.size(), 6u);
    EXPECT_EQ(parametri[0].s, "A' --");
    EXPECT_EQ(parametri[2].s, "FER'");
    EXPECT_EQ(parametri[4].i, 40);
}

TEST(SelezioneArticoliFornitore, RowsCarryStockPricesCostsMarginsAndSuppliers)
{
    Selezione_prova a;
    // Only supplier 40/12 exists in FORNITOR. C1 therefore shows name and code together, while C2,
    // with usual supplier 40/13, shows the bare code 0040/0013.
    aggiungi(a.fornitor, {{"MMCC", 40}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("ROSSI FORNITURE")}});
    aggiungi(a.e.listini, {{"CODICE", QStringLiteral("C1")}, {"PREZZO_9", 50}, {"SCONTOL_9", 5}});
    // A cost of supplier 2/5, the supplier of the order and not the usual one of C2. It stays
    // without effect until da_fornitore is set further down; before that C2 uses its ordered cost
    // 10.
    aggiungi(a.fornalt, {{"ARTICOLO", QStringLiteral("C2")},
                         {"MMCC", 2},
                         {"SSSS", 5},
                         {"COSTO", 8},
                         {"COSTOLORDO", 10},
                         {"SCONTO1", 20}});
    a.articolo("C1", "Vite Inox",
               {{"PREZZO_1", 100},
                {"SCONTOL_1", 10},
                {"COSTO_ORD", 45},
                {"COSTO_ULT", 120},
                {"GIACENZA", 10},
                {"ORDINATO", 3},
                {"IMPEGNATO", 2},
                {"IMPE_PROD", 1},
                {"LOTTO_ECON", 25},
                {"SCA_ULT_PE", 7},
                {"MEDIASETT", 6},
                {"MMCC_FORAB", 40},
                {"SSSS_FORAB", 12}});
    const uint32_t c2 = a.articolo("C2", "DADO",
                                   {{"PREZZO_1", 100},
                                    {"SCONTOL_1", 10},
                                    {"COSTO_ORD", 10},
                                    {"MMCC_FORAB", 40},
                                    {"SSSS_FORAB", 13},
                                    {"SCONTO_1", 5}});

    // Ordered cost, list 1: net price 100 - 10% = 90 over 45.
    ASSERT_EQ(a.cerca(a.richiesta()).righe, 4); // with A1 and A2
    // PREZZO is the list price before discount and SCONTO stands beside it. The margin works on
    // the net 90, so it is 50; worked on the full 100 it would be 55.
    EXPECT_DOUBLE_EQ(a.campo("C1", "PREZZO"), 100);
    EXPECT_DOUBLE_EQ(a.campo("C1", "SCONTO"), 10);
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO"), 45);
    EXPECT_DOUBLE_EQ(a.campo("C1", "RICARICO"), 50);
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO_LOR"), 0);
    EXPECT_DOUBLE_EQ(a.campo("C1", "QTADIS"), 10); // 10 + 3 - 2 - 1
    EXPECT_DOUBLE_EQ(a.campo("C1", "LOTTO_ECON"), 25);
    EXPECT_DOUBLE_EQ(a.campo("C1", "SCA_ULT_PE"), 7);
    EXPECT_DOUBLE_EQ(a.campo("C1", "MEDIASETT"), 6);
    // The article has rate 22 but the row holds 0, because this search did not ask for prices with
    // VAT. With ivati set, the row of C2 below carries 22.
    EXPECT_DOUBLE_EQ(a.campo("C1", "ALIQUOTA"), 0);
    EXPECT_DOUBLE_EQ(a.campo("C1", "ERRGIA"), 0); // deposits off
    a.lista.Go(a.riga("C1"));
    // The list holds the description in lower case. The article keeps its own spelling, and that
    // is what the generated order line shows in a later test.
    EXPECT_EQ(a.lista.GetTrimString("DESCART"), QStringLiteral("vite inox"));
    EXPECT_EQ(a.lista.GetTrimString("FORNITORE"), QStringLiteral("rossi forniture -0040/0012"));
    a.lista.Go(a.riga("C2"));
    EXPECT_EQ(a.lista.GetTrimString("FORNITORE"), QStringLiteral("0040/0013"));
    // 100 - 10% - 5% = 85.50 over 10: 100 - 10 / 85.5 * 100.
    EXPECT_NEAR(a.campo("C2", "RICARICO"), 88.30, 0.001);
    // SCONTO1 is the article's own 5 %, taken off after the 10 % of the list. The margin just
    // checked is 88.3041 before rounding, so a tolerance of 0.001 passes only if the row stores it
    // at two decimals, as 88.30.
    EXPECT_DOUBLE_EQ(a.campo("C2", "SCONTO1"), 5);

    // Last cost 120 over 90: -(100 - 90 / 120 * 100).
    Richiesta_selezione_articoli r = a.richiesta();
    r.costo = Costo_selezione::Ultimo;
    a.cerca(r);
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO"), 120);
    EXPECT_DOUBLE_EQ(a.campo("C1", "RICARICO"), -25);

    // List 9 from LISTINI; list 12 has no row: price and margin 0.
    r = a.richiesta();
    r.listino = 9;
    a.cerca(r);
    EXPECT_DOUBLE_EQ(a.campo("C1", "PREZZO"), 50);
    EXPECT_DOUBLE_EQ(a.campo("C1", "SCONTO"), 5);
    r.listino = 12;
    a.cerca(r);
    EXPECT_DOUBLE_EQ(a.campo("C1", "PREZZO"), 0);
    EXPECT_DOUBLE_EQ(a.campo("C1", "SCONTO"), 0);
    // With no price there is nothing to measure the cost against, so the margin is 0 although the
    // cost is still 45.
    EXPECT_DOUBLE_EQ(a.campo("C1", "RICARICO"), 0);

    // The supplier's own cost: net 8, gross 10 less 20 %.
    r = a.richiesta();
    // FORNALT is matched on the article and on the supplier of the request, 2/5. For C2 the 8
    // found there takes the place of the ordered cost 10, and the gross cost and its discount,
    // empty in an ordinary search, are filled in as well.
    r.da_fornitore = true;
    a.cerca(r);
    EXPECT_DOUBLE_EQ(a.campo("C2", "COSTO"), 8);
    EXPECT_DOUBLE_EQ(a.campo("C2", "COSTO_LOR"), 10);
    EXPECT_DOUBLE_EQ(a.campo("C2", "SC_1"), 20);
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO"), 45); // no FORNALT row: the ordered cost

    // With VAT: cost 10.00 shown as 12.20, the list price 100 as 122.
    r = a.richiesta();
    r.ivati = true;
    a.cerca(r);
    EXPECT_DOUBLE_EQ(a.campo("C2", "COSTO"), 12.2);
    EXPECT_DOUBLE_EQ(a.campo("C2", "PREZZO"), 122);
    EXPECT_DOUBLE_EQ(a.campo("C2", "ALIQUOTA"), 22);
    // VAT-inclusive lists shown without VAT: 122 becomes 100.
    modifica(a.e.articoli, c2, {{"PREZZO_1", 122}});
    // The stored price of C2 is changed only at this point, because the checks above count on 100.
    // The request is new, so ivati is off again and the VAT contained in 122 is taken out: 122 /
    // 1.22 = 100.
    r = a.richiesta();
    r.listini_ivati = true;
    a.cerca(r);
    EXPECT_DOUBLE_EQ(a.campo("C2", "PREZZO"), 100);
}

TEST(SelezioneArticoliFornitore, DepositQuantitiesAndTheStockCheck)
{
    Selezione_prova a;
    // Turns deposits on in the first TAB_MAG record; the lower-case s is accepted. Without it
    // ERRGIA stays 0, as the previous test checks.
    modifica(a.e.tab_mag, 1, {{"DEPOSITI", QStringLiteral("s")}});
    aggiungi(a.tab_dep, {{"DESC1", QStringLiteral("SEDE")}, {"DESC2", QStringLiteral("NEGOZIO")}});
    a.articolo("D1", "DUE DEPOSITI", {{"GIACENZA", 10}});
    a.articolo("D2", "TRE DEPOSITI", {{"GIACENZA", 10}});
    a.articolo("D3", "NESSUN DEPOSITO", {{"GIACENZA", 2}});
    aggiungi(a.depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("D1")}, {"QTA1", 4}, {"QTA2", 5}});
    // QTA8 and QTA32 both end up in QD7: 0.5 + 0.5 = 1. The deposits then add up to 4 + 5 + 1 =
    // 10, equal to the stock, so D2 is not flagged. Leaving out either half would give 9.5 and set
    // ERRGIA.
    aggiungi(a.depositi, {{"TIPO", QStringLiteral("A")},
                          {"CODICE", QStringLiteral("D2")},
                          {"QTA1", 4},
                          {"QTA2", 5},
                          {"QTA8", 0.5},
                          {"QTA32", 0.5}});
    const Esito_selezione_articoli e = a.cerca(a.richiesta());
    // D3 and the two fixture articles have no DEPOSITI row but are still listed: a missing row
    // counts as zero in each deposit and does not drop the article.
    ASSERT_EQ(e.righe, 5);
    EXPECT_TRUE(e.depositi);
    EXPECT_EQ(e.nomi_depositi[0], QStringLiteral("SEDE"));
    EXPECT_EQ(e.nomi_depositi[1], QStringLiteral("NEGOZIO"));
    EXPECT_DOUBLE_EQ(a.campo("D1", "QD1"), 4);
    EXPECT_DOUBLE_EQ(a.campo("D1", "QD2"), 5);
    EXPECT_DOUBLE_EQ(a.campo("D1", "ERRGIA"), 1); // 10 against 9
    EXPECT_DOUBLE_EQ(a.campo("D2", "QD7"), 1);
    EXPECT_DOUBLE_EQ(a.campo("D2", "ERRGIA"), 0);
    EXPECT_DOUBLE_EQ(a.campo("D3", "ERRGIA"), 1); // no row: all 0
    EXPECT_DOUBLE_EQ(a.campo("A1", "ERRGIA"), 0); // no row, no stock
}

TEST(SelezioneArticoliFornitore, TypedQuantitiesAndCostsOnTheRows)
{
    Selezione_prova a;
    a.articolo("C1", "VITE", {{"PREZZO_1", 100}, {"SCONTOL_1", 10}, {"COSTO_ORD", 45}});
    a.articolo("C2", "BLOCCATA", {{"ATTIVO", 1}});
    Richiesta_selezione_articoli r = a.richiesta();
    // C2 has ATTIVO 1 and would be left out of a normal search. It is brought in to show that a
    // blocked row refuses a quantity in a column that is editable on C1.
    r.criteri.tutti = true;
    ASSERT_EQ(a.cerca(r).righe, 4);
    // Record numbers stay valid for the rest of the test because the list is not searched again.
    const uint32_t c1 = a.riga("C1"), c2 = a.riga("C2");
    EXPECT_TRUE(Cella_modificabile_selezione(a.lista, c1, QStringLiteral("QTAORD")));
    EXPECT_TRUE(Cella_modificabile_selezione(a.lista, c1, QStringLiteral("SC_3")));
    EXPECT_FALSE(Cella_modificabile_selezione(a.lista, c1, QStringLiteral("PREZZO")));
    EXPECT_FALSE(Cella_modificabile_selezione(a.lista, c2, QStringLiteral("QTAORD")));

    struct Caso
    {
        const char *campo;
        double valore;
        bool intere, accettato;
        const char *messaggio;
    };
    // The table holds accepted values too. A fraction is refused only when whole quantities are
    // required: 2.5 fails with intere and passes without it. Zero is accepted, which is how a
    // quantity can be taken back.
    const Caso rifiuti[] = {
        {"QTAORD", -1, false, false, "ATTENZIONE ! Impossibile inserire una Qtà minore di zero"},
        {"QTAORD", 2.5, true, false, "ATTENZIONE ! Impossibile inserire una Qtà con decimali"},
        {"COSTO", -0.01, false, false, "ATTENZIONE ! Impossibile inserire una valore minore di zero"},
        {"SC_2", -1, false, false, "ATTENZIONE ! Impossibile inserire una valore minore di zero"},
        {"QTAORD", 2.5, false, true, nullptr},
        {"QTAORD", 0, true, true, nullptr},
        {"QTAORD", 3, true, true, nullptr},
    };
    for (const Caso &c : rifiuti) {
        a.servizi.prompts.calls.clear();
        EXPECT_EQ(Imposta_valore_selezione(a.lista, c1, QString::fromLatin1(c.campo), c.valore, c.intere), c.accettato)
            << c.campo << " " << c.valore;
        EXPECT_EQ(a.servizi.prompts.texts(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{})
            << c.campo << " " << c.valore;
    }
    // The cases run in order on one row, so the value left is that of the last accepted one, 3.
    EXPECT_DOUBLE_EQ(a.campo("C1", "QTAORD"), 3);
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO"), 45); // refusals left the row

    // A net cost: gross the same, discounts 0; margin over 90 stored at 2 decimals.
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, c1, QStringLiteral("COSTO"), 60, false));
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO_LOR"), 60);
    EXPECT_DOUBLE_EQ(a.campo("C1", "RICARICO"), 33.33); // 100 - 60 / 90 * 100
    // Gross 50 less 10 %: net 45, margin 50.
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, c1, QStringLiteral("COSTO_LOR"), 50, false));
    // Typing a discount recomputes the net cost from the gross: 50 - 10 % = 45. The gross is
    // entered first because the discounts work on it, and the 60 typed before has already set the
    // discounts back to 0.
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, c1, QStringLiteral("SC_1"), 10, false));
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO"), 45);
    EXPECT_DOUBLE_EQ(a.campo("C1", "RICARICO"), 50);
    // Then 20 % more: 45 - 20 % = 36.
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, c1, QStringLiteral("SC_3"), 20, false));
    // The discounts apply one after the other, 50 x 0.90 x 0.80 = 36, and the empty second one
    // changes nothing. Adding them up to 30 % would give 35.
    EXPECT_DOUBLE_EQ(a.campo("C1", "COSTO"), 36);
    EXPECT_DOUBLE_EQ(a.campo("C1", "QTAORD"), 3);
}

TEST(SelezioneArticoliFornitore, MarginRule)
{
    // The larger of net price and cost is the divisor and the sign tells which one it was: 100 -
    // 45 / 90 * 100 = 50, but -(100 - 90 / 120 * 100) = -25. If either value is 0 the result is 0,
    // so nothing is divided by zero.
    EXPECT_DOUBLE_EQ(Margine_selezione(90, 45), 50);
    EXPECT_DOUBLE_EQ(Margine_selezione(90, 120), -25);
    EXPECT_DOUBLE_EQ(Margine_selezione(90, 90), 0);
    EXPECT_DOUBLE_EQ(Margine_selezione(0, 45), 0);
    EXPECT_DOUBLE_EQ(Margine_selezione(90, 0), 0);
    EXPECT_NEAR(Margine_selezione(3, 1), 66.6667, 0.0001); // not rounded
}

namespace {

// The order's supplier 2/5 with a FORNALT row for G1; G2 in a purchase
// discount class; G3 priced by its last cost only.
struct Generazione_prova : Selezione_prova
{
    uint32_t g1 = 0, g2 = 0, g3 = 0, g4 = 0;
    Ordine_fornitore ordine;

    Generazione_prova()
    {
        // Purchase discounts of 10 % and 5 % for the class of G2. Applied by mistake to its cost
        // 6.84 they would give 5.85, so the expected 6.84 on the order line shows that they were
        // left out.
        aggiungi(e.tab_cls, {{"CODICE", QStringLiteral("CL1")}, {"SCONTOA_1", 10}, {"SCONTOA_2", 5}});
        aggiungi(fornalt, {{"ARTICOLO", QStringLiteral("G1")},
                           {"MMCC", 2},
                           {"SSSS", 5},
                           {"COSTO", 8},
                           {"COSTOLORDO", 10},
                           {"SCONTO1", 20}});
        // The ordered quantity starts at 1, so that after the save the test can tell adding from
        // overwriting: 1 + 3 = 4. The unit is in lower case here and is expected as PZ on the
        // line.
        g1 = articolo("G1", "Vite Inox", {{"UNITA_MISU", QStringLiteral("pz")}, {"ORDINATO", 1}});
        g2 = articolo("G2", "DADO", {{"CLASCONTI", QStringLiteral("CL1")}, {"PREZZO_1", 9.5}, {"COSTO_ORD", 6.84}});
        g3 = articolo("G3", "RONDELLA", {{"COSTO_ULT", 7.5}, {"UNITA_MISU", QStringLiteral("IM")}});
        g4 = articolo("G4", "PERNO", {{"COSTO_ORD", 3}});
        EXPECT_TRUE(ordine.Apri());
        // The header is filled after Nuovo() and names supplier 2/5, the same as the requests and
        // the FORNALT row above. Salva() must accept this header in the test that stores the
        // order.
        ordine.Nuovo();
        ordine.testata.data = QDate(2025, 3, 10);
        ordine.testata.mmcc = 2;
        ordine.testata.ssss = 5;
        ordine.testata.pagamento = 1;
    }

    // Queues one answer for each question expected, then generates with the supplier's own cost.
    // The answers are appended, so any still in the queue would be used first. Tests that need a
    // language or an Esc check call Genera_righe_selezione directly.
    Esito_generazione_selezione genera(std::initializer_list<int> risposte)
    {
        for (int r : risposte)
            servizi.prompts.answers.push_back(r);
        return Genera_righe_selezione(lista, ordine, prezzi, e.articoli,
                                      {.mmcc = 2, .ssss = 5, .costo_da_fornitore = true, .fornalt = &fornalt});
    }
};

} // namespace

TEST(SelezioneArticoliFornitore, RowsWithAQuantityBecomeOrderLinesSavedWithTheOrder)
{
    Generazione_prova a;
    Richiesta_selezione_articoli r = a.richiesta();
    r.da_fornitore = true;
    // Six rows are found but only three get a quantity below. The others show that a row with
    // quantity 0 produces no line.
    ASSERT_EQ(a.cerca(r).righe, 6); // with A1 and A2, no quantity
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, a.riga("G1"), QStringLiteral("QTAORD"), 3, false));
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, a.riga("G2"), QStringLiteral("QTAORD"), 1, false));
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, a.riga("G3"), QStringLiteral("QTAORD"), 2, false));

    // The question refused: nothing.
    Esito_generazione_selezione e = a.genera({ui::IDNO});
    // A refusal must leave the order untouched: no line in its buffer, and the quantities still in
    // the list for the second attempt.
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(a.ordine.Buffer().RecCount(), 0u);

    a.servizi.prompts.calls.clear();
    e = a.genera({Si});
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.righe, 3);
    // 3 x 10 - 20 % = 24.00; 6.84; 2 x 7.50 = 15.00.
    EXPECT_DOUBLE_EQ(e.totale_merce, 45.84);
    EXPECT_DOUBLE_EQ(e.totale_quantita, 6);
    EXPECT_EQ(a.servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nImportazione dati in Ordine. Confermi ?"),
                           QStringLiteral("ATTENZIONE ! Importazione effettuata.")}));

    // Assigns the answers instead of appending, so the questions of the save start from a known
    // queue. The save is a separate step: until now the lines exist only in the order's buffer.
    a.servizi.prompts.answers = {Si, Si, Si};
    ASSERT_TRUE(a.ordine.Salva()) << a.servizi.prompts.texts().join(" | ").toStdString();
    const int numero = a.ordine.Numero_salvato();
    // The saved rows are read through newly opened tables, so the checks see what was stored and
    // not the buffer of the order.
    Tabella ordmovf, ordfor;
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    apriTabella(ordfor, QStringLiteral("ORDFOR"));
    struct Attesa
    {
        const char *codice, *desc, *um;
        double qta, prezzo, s1, s2, s3, importo;
    };
    // G2: its ordered cost is net, so the class discounts do not apply again.
    const Attesa attese[] = {
        {"G1", "Vite Inox", "PZ", 3, 10, 20, 0, 0, 24},
        {"G2", "DADO", "", 1, 6.84, 0, 0, 0, 6.84},
        {"G3", "RONDELLA", "", 2, 7.5, 0, 0, 0, 15},
    };
    ASSERT_EQ(Record_vivi(ordmovf), 3);
    // Records 1 to 3 are read directly, so the lines must have been written in the order of the
    // list.
    for (uint32_t i = 1; i <= 3; ++i) {
        ordmovf.Go(i);
        const Attesa &x = attese[i - 1];
        EXPECT_EQ(ordmovf.GetLong("NUMERO"), numero);
        EXPECT_EQ(ordmovf.GetTrimString("TIPO"), QStringLiteral("A"));
        EXPECT_EQ(ordmovf.GetTrimString("ARTICOLO"), QLatin1String(x.codice));
        EXPECT_EQ(ordmovf.GetTrimString("DESC"), QLatin1String(x.desc));
        // Units do not pass through unchanged: pz becomes PZ, while the IM of G3 leaves the line's
        // unit empty, like that of G2, which has none.
        EXPECT_EQ(ordmovf.GetTrimString("UM"), QLatin1String(x.um));
        EXPECT_EQ(ordmovf.GetTrimString("IVA"), QStringLiteral("22"));
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("QTAORD"), x.qta) << x.codice;
        // G1 carries the gross price 10 with its 20 % discount, not the net 8, and the amount
        // comes to 3 x 10 x 0.80 = 24. Storing 8 together with the discount would take it off
        // twice.
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("PREZZO"), x.prezzo) << x.codice;
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("SCONTO1"), x.s1) << x.codice;
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("SCONTO2"), x.s2) << x.codice;
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("SCONTOLIST"), x.s3) << x.codice;
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("IMPORTO"), x.importo) << x.codice;
    }
    ASSERT_EQ(Record_vivi(ordfor), 1);
    EXPECT_EQ(ordfor.GetLong("NUMERO"), numero);
    // The save has changed the articles, so the table is refreshed before it is read. COSTO_ORD of
    // G1 becomes the net cost of its line, 10 - 20 % = 8.
    a.e.articoli.Refresh();
    a.e.articoli.Go(a.g1);
    EXPECT_DOUBLE_EQ(a.e.articoli.GetDouble("ORDINATO"), 4); // 1 + 3
    EXPECT_DOUBLE_EQ(a.e.articoli.GetDouble("COSTO_ORD"), 8);
    a.e.articoli.Go(a.g3);
    EXPECT_DOUBLE_EQ(a.e.articoli.GetDouble("ORDINATO"), 2);
    a.e.articoli.Go(a.g4);
    EXPECT_DOUBLE_EQ(a.e.articoli.GetDouble("ORDINATO"), 0); // quantity 0: no line
}

// With a translation language the generated lines are filled as typed ones
// are: the translated description, and a translation's second line as a
// descriptive line right after its article; an article without a
// translation keeps its own description.
TEST(SelezioneArticoliFornitore, GeneratedLinesTakeTheTranslationOfTheLanguage)
{
    Generazione_prova a;
    // The translations are added to the order's own ARTTRA table. The three articles cover three
    // cases: G1 has a second description, G4 has only the first, and G3 is translated into another
    // language and so keeps its own text.
    Tabella &arttra = a.ordine.Tabella_di(QStringLiteral("ARTTRA"));
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("G1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("Stainless screw")},
                      {"DESC2", QStringLiteral("A2 steel, DIN 933")}});
    aggiungi(arttra,
             {{"ARTICOLO", QStringLiteral("G4")}, {"CODLIN", QStringLiteral("EN")}, {"DESC1", QStringLiteral("Pin")}});
    aggiungi(
        arttra,
        {{"ARTICOLO", QStringLiteral("G3")}, {"CODLIN", QStringLiteral("DE")}, {"DESC1", QStringLiteral("Scheibe")}});
    arttra.Unlock(0);
    ASSERT_EQ(a.cerca(a.richiesta()).righe, 6);
    for (const char *codice : {"G1", "G3", "G4"})
        ASSERT_TRUE(Imposta_valore_selezione(a.lista, a.riga(codice), QStringLiteral("QTAORD"), 2, false));
    a.servizi.prompts.answers = {Si};
    const Esito_generazione_selezione e =
        Genera_righe_selezione(a.lista, a.ordine, a.prezzi, a.e.articoli,
                               {.mmcc = 2, .ssss = 5, .fornalt = &a.fornalt, .lingua = QStringLiteral("EN")});
    // The count covers article lines only: three here, although the buffer holds four records
    // because of the descriptive line after G1.
    EXPECT_EQ(e.righe, 3);
    Tabella &b = a.ordine.Buffer();
    const std::pair<const char *, const char *> attese[] = {
        {"G1", "Stainless screw"}, {".3", "A2 steel, DIN 933"}, {"G3", "RONDELLA"}, {"G4", "Pin"}};
    ASSERT_EQ(b.RecCount(), 4u);
    for (uint32_t i = 1; i <= 4; ++i) {
        b.Go(i);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QLatin1String(attese[i - 1].first)) << i;
        EXPECT_EQ(b.GetTrimString("DESC"), QLatin1String(attese[i - 1].second)) << i;
    }
    b.Go(2);
    // The descriptive line has type V, where article lines have A, and quantity 0, so it adds
    // nothing to the order.
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 0);
}

TEST(SelezioneArticoliFornitore, VatInclusiveCostComesBackNetAndEmptyGeneration)
{
    Generazione_prova a;
    // A round cost makes the conversion exact in both directions: 10 is shown as 12.20 and must
    // come back as 12.20 / 1.22 = 10 on the line. Without the way back, five pieces would come to
    // 61 instead of 50.
    modifica(a.e.articoli, a.g4, {{"COSTO_ORD", 10}});
    Richiesta_selezione_articoli r = a.richiesta();
    r.ivati = true;
    ASSERT_EQ(a.cerca(r).righe, 6);

    // No quantity anywhere.
    Esito_generazione_selezione e = a.genera({Si});
    EXPECT_EQ(e.righe, 0);
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Dati da importare non selezionati."));

    EXPECT_DOUBLE_EQ(a.campo("G4", "COSTO"), 12.2);
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, a.riga("G4"), QStringLiteral("QTAORD"), 5, false));
    e = a.genera({Si});
    ASSERT_EQ(e.righe, 1);
    Tabella &b = a.ordine.Buffer();
    ASSERT_EQ(b.RecCount(), 1u);
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 50);

    // Esc on the first row, Yes: stopped before any line.
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, a.riga("G1"), QStringLiteral("QTAORD"), 1, false));
    a.servizi.prompts.calls.clear();
    // Two answers are needed: the first confirms the import, the second confirms giving up when
    // Esc is seen. The buffer must still hold the one line of the previous run, so abandoning does
    // not remove earlier lines.
    a.servizi.prompts.answers = {Si, Si};
    e = Genera_righe_selezione(a.lista, a.ordine, a.prezzi, a.e.articoli,
                               {.mmcc = 2, .ssss = 5, .esc = [] { return true; }});
    EXPECT_TRUE(e.abbandonato);
    EXPECT_EQ(e.righe, 0);
    EXPECT_EQ(b.RecCount(), 1u);
    EXPECT_EQ(a.servizi.prompts.texts().size(), 2); // the two questions, no closing message
}

TEST(SelezioneArticoliFornitore, ToolsChangeOnlyThePrefixOfTheStoredDescription)
{
    Selezione_prova a;
    // The old modification date makes the later check on today's date meaningful.
    const uint32_t v = a.articolo("V1", "Vite Inox M6", {{"DATAMOD", QDate(2020, 1, 1)}});
    const uint32_t s = a.articolo("S1", "Dado con scorta", {{"ORDINATO", 3}});
    Richiesta_selezione_articoli r = a.richiesta();
    r.criteri.tutti = true;
    ASSERT_EQ(a.cerca(r).righe, 4);
    const uint32_t rv = a.riga("V1"), rs = a.riga("S1");
    // Refreshes the table, then leaves it positioned on the article. The checks on ATTIVO that
    // follow a call to desc() read the current record and depend on this.
    auto desc = [&](uint32_t rec) {
        a.e.articoli.Refresh();
        a.e.articoli.Go(rec);
        return a.e.articoli.GetTrimString("DESC");
    };
    // The quantity is typed so that the first step can show a tool resetting it to 0.
    ASSERT_TRUE(Imposta_valore_selezione(a.lista, rv, QStringLiteral("QTAORD"), 4, false));

    struct Passo
    {
        Strumento_selezione s;
        const char *desc;
        int attivo;
    };
    // Each step starts from the text left by the one before. The tools toggle their mark, so using
    // one twice gives the text back. Blocking puts its * in front of an existing # and sets ATTIVO
    // to 1; unblocking removes just that first mark. Attiva_disattiva uses the same * but leaves
    // ATTIVO at 0.
    const Passo passi[] = {
        {Strumento_selezione::Attiva_disattiva, "* Vite Inox M6", 0},
        {Strumento_selezione::Attiva_disattiva, "Vite Inox M6", 0},
        {Strumento_selezione::Riordino, "# Vite Inox M6", 0},
        {Strumento_selezione::Blocca_sblocca, "* # Vite Inox M6", 1},
        {Strumento_selezione::Blocca_sblocca, "# Vite Inox M6", 0},
        {Strumento_selezione::Riordino, "Vite Inox M6", 0},
    };
    for (const Passo &p : passi) {
        ASSERT_TRUE(Strumento_articolo_selezione(a.lista, rv, a.e.articoli, p.s)) << p.desc;
        EXPECT_EQ(desc(v), QString::fromLatin1(p.desc));
        EXPECT_EQ(a.e.articoli.GetInteger("ATTIVO"), p.attivo) << p.desc;
        a.lista.Go(rv);
        // The row is updated together with the article, in lower case, so the list needs no new
        // search after a tool has run.
        EXPECT_EQ(a.lista.GetTrimString("DESCART"), QString::fromLatin1(p.desc).toLower());
        EXPECT_EQ(a.lista.GetInteger("ATTIVO"), p.attivo) << p.desc;
        EXPECT_DOUBLE_EQ(a.lista.GetDouble("QTAORD"), 0);
    }
    a.e.articoli.Go(v);
    EXPECT_EQ(a.e.articoli.GetDate("DATAMOD"), QDate::currentDate());

    // 89 characters and the mark: cut to 90.
    modifica(a.e.articoli, v, {{"DESC", QString(89, u'X')}});
    // The new text was written to the article only, while the row still shows the old one. The
    // result therefore also proves that the mark is added to the stored description. 2 + 89 = 91
    // characters, so the last X is lost and 88 remain.
    ASSERT_TRUE(Strumento_articolo_selezione(a.lista, rv, a.e.articoli, Strumento_selezione::Riordino));
    EXPECT_EQ(desc(v), QStringLiteral("# ") + QString(88, u'X'));

    // Ordered 3: blocking refused, nothing changes.
    a.servizi.prompts.calls.clear();
    EXPECT_FALSE(Strumento_articolo_selezione(a.lista, rs, a.e.articoli, Strumento_selezione::Blocca_sblocca));
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nImpossibile Bloccare il codice.\n\nGiacenza, Ordinato o "
                                         "Impegnato diversi da Zero.")});
    EXPECT_EQ(desc(s), QStringLiteral("Dado con scorta"));
    EXPECT_EQ(a.e.articoli.GetInteger("ATTIVO"), 0);

    // The article held by another workstation: refused, row and article unchanged.
    Tabella altra;
    apriTabella(altra, QStringLiteral("ARTICOLI"));
    // A second handle on the same table stands in for the other workstation. Attiva_disattiva is
    // tried because blocking S1 is already refused for its ordered quantity, which would hide the
    // refusal caused by the lock.
    ASSERT_TRUE(altra.Rlock(s));
    a.servizi.prompts.calls.clear();
    EXPECT_FALSE(Strumento_articolo_selezione(a.lista, rs, a.e.articoli, Strumento_selezione::Attiva_disattiva));
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{
                  QStringLiteral("ATTENZIONE ! Articolo bloccato da altro utente. Impossibile effettuare modifiche.")});
    EXPECT_EQ(desc(s), QStringLiteral("Dado con scorta"));
    a.lista.Go(rs);
    EXPECT_EQ(a.lista.GetTrimString("DESCART"), QStringLiteral("dado con scorta"));
    altra.Unlock(s);
}

TEST(SelezioneArticoliFornitore, DescriptionMarks)
{
    struct Caso
    {
        const char *prima;
        char segno;
        const char *dopo;
    };
    // A mark at the start is removed with or without the blank after it, and outer blanks are
    // trimmed before the mark is added. Only the same mark is toggled: * on a text that starts
    // with # goes in front of it.
    const Caso casi[] = {
        {"Vite", '*', "* Vite"},    {"* Vite", '*', "Vite"}, {"*Vite", '*', "Vite"},
        {"  Vite ", '#', "# Vite"}, {"# Vite", '#', "Vite"}, {"# Vite", '*', "* # Vite"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Descrizione_con_segno(QString::fromLatin1(c.prima), QLatin1Char(c.segno)), QLatin1String(c.dopo))
            << c.prima;
}

TEST(SelezioneArticoliFornitore, EscAndYesLeavesTheListEmpty)
{
    Archivio_criteri a;
    int righe_viste = 0;
    Richiesta_selezione_articoli r = a.richiesta();
    // Esc is reported on the third check only, so the question comes once per search. The counter
    // is captured by reference: the copy of the request made by cerca() still counts on it, and it
    // must be set back to 0 before the second search.
    r.esc = [&righe_viste] { return ++righe_viste == 3; };
    a.servizi.prompts.answers = {ui::IDNO};
    EXPECT_EQ(a.cerca(r).righe, 5); // No: the search goes on
    righe_viste = 0;
    a.servizi.prompts.answers = {Si};
    const Esito_selezione_articoli e = a.cerca(r);
    EXPECT_TRUE(e.abbandonato);
    EXPECT_EQ(e.righe, 0);
    // The search is given up partway, and the rows already gathered must go as well: the list is
    // left empty, not partly filled.
    EXPECT_EQ(a.lista.RecCount(), 0u);
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Selezione Articoli "));
    EXPECT_EQ(a.servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
}
