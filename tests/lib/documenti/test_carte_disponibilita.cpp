/*
 * Checks document helpers for loyalty cards, stock availability, the choice of a chassis and the
 * link back to a customer order line. Magazzino supplies the article table and a record of the
 * prompts raised, so the tests compare both the returned value and the exact text shown to the
 * operator. Rows are added with aggiungi, altered with modifica, and their record numbers are what
 * the checked functions receive or return, with 0 for no record. The longer tests loop over a
 * table of cases and clear the recorded prompts before the call, so that a case sees only its own.
 */
#include "lib/documenti/carte_fedelta.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/base/disponibilita.h"

#include "../tabelle_prova.h"
#include "lib/documenti/magazzino_fixture.h"

#include <QDate>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture of the card tests. Members are built in the order written, so m exists before the card
// table and outlives it; the table itself is opened only in SetUp.
struct Carte : ::testing::Test
{
    Magazzino m;
    Tabella clicard{QStringLiteral("CLICARD")};
    void SetUp() override { apriTabella(clicard, QStringLiteral("CLICARD")); }
    // Adds a card of customer 10/1 and returns its record number. The residual starts equal to the
    // amount loaded and TOTUTI is left unset, so used plus residual equals the load from the
    // start.
    uint32_t carta(int numero, const char *codice, double caricato)
    {
        return aggiungi(clicard, {{"MMCC", 10},
                                  {"SSSS", 1},
                                  {"NUMERO", numero},
                                  {"CFIDELITY", QString::fromLatin1(codice)},
                                  {"TOTCAR", caricato},
                                  {"TOTRES", caricato}});
    }
};

TEST_F(Carte, UseAndRefund)
{
    const uint32_t c = carta(1, "AB123", 100);
    // Half a cent goes up: 30.005 counts as 30.01 used, and the residual is 100 - 30.01 = 69.99.
    // Both fields must take the same rounded amount, or they would no longer add up to the 100
    // loaded.
    ASSERT_TRUE(Aggiorna_utilizzo_carta(c, clicard, 30.005));
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTUTI"), 30.01);
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTRES"), 69.99);
    // A negative amount is a refund and moves both fields back: 30.01 - 10 = 20.01 used and 69.99
    // + 10 = 79.99 left, still 100 together.
    ASSERT_TRUE(Aggiorna_utilizzo_carta(c, clicard, -10));
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTUTI"), 20.01);
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTRES"), 79.99);
}

TEST_F(Carte, FindAndSelect)
{
    carta(1, "AB123", 100);
    const uint32_t seconda = carta(2, "ZZ9", 50);
    // Neither a found customer nor a failed search gives -1, so the checks below show that the
    // outputs were really written.
    int mmcc = -1, ssss = -1;
    // The table is parked on order 1 and record 1, while the card searched for is record 2. A
    // search that forgot to restore the position would be noticed.
    clicard.SetOrder(1);
    clicard.Go(1);
    // The code is typed with blanks and in lower case, and must still match the stored ZZ9.
    EXPECT_EQ(Trova_carta_fedelta(QStringLiteral(" zz9 "), mmcc, ssss, &clicard), seconda);
    EXPECT_EQ(mmcc, 10);
    EXPECT_EQ(ssss, 1);
    EXPECT_EQ(clicard.RecNo(), 1u); // left where it was
    EXPECT_EQ(clicard.IndexOrd(), 1);
    // Without a table from the caller the search still has to answer. A code not found returns 0
    // and also clears mmcc, so a customer from an earlier search cannot linger.
    EXPECT_EQ(Trova_carta_fedelta(QStringLiteral("NONE"), mmcc, ssss, nullptr), 0u);
    EXPECT_EQ(mmcc, 0);
    // Customer and card number together identify the card, here again with no table passed; number
    // 3 does not exist and gives 0.
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 2, false, nullptr, true), seconda);
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 3, false, &clicard, true), 0u);

    // The list (the program's generic list) offers only the customer's cards.
    int righe = 0;
    // Copy of the parameters handed to the list, kept outside the hook so that they can be
    // examined after the call returns.
    Parametri_lista visti;
    // This must be a reference: the assignments below replace the installed list itself, not a
    // local copy of it.
    auto &gancio = Ganci_lib().liste.lista;
    // Stands in for the operator. It counts the rows reachable from top to end, which shows the
    // filter in force, then goes to the second row and returns its record number as the choice.
    gancio = [&](Tabella &t, const Parametri_lista &p) {
        visti = p;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            ++righe;
        t.GoTop();
        t.Skip(1);
        return int(t.RecNo());
    };
    // Card number 0 with the fourth argument true brings up the list. The second row of customer
    // 10/1 is record 2, so the hook's choice comes back unchanged.
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 0, true, &clicard, true), seconda);
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(visti.titolo, QStringLiteral("Card"));
    ASSERT_EQ(visti.colonne.size(), 6u);
    EXPECT_EQ(visti.colonne[4].campo, QStringLiteral("TOTRES"));
    EXPECT_EQ(visti.colonne[4].didascalia, QStringLiteral("residuo"));
    EXPECT_EQ(visti.colonne[5].larghezza, 200);
    // A customer without cards gets the list too, empty.
    righe = 0;
    // Emptied so that the title checked below can only come from the second call, proving that the
    // list was opened even with nothing to show.
    visti = {};
    EXPECT_EQ(Seleziona_carta_fedelta(11, 1, 0, true, &clicard, true), 0u);
    EXPECT_EQ(visti.titolo, QStringLiteral("Card"));
    EXPECT_EQ(righe, 0);
    gancio = [](Tabella &, const Parametri_lista &) { return 0; }; // Esc
    // This customer has two cards, so the 0 can only be the list's own answer passed on.
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 0, true, &clicard, true), 0u);
}

// Fixture of the availability tests: one article with 10 in stock, 10 pieces to a pack and a
// weight of 0.5, plus a single TAB_MAG row that the tests alter to switch the checks on or off.
struct Disponibilita : ::testing::Test
{
    Magazzino m;
    Tabella tab_mag{QStringLiteral("TAB_MAG")}, campadet{QStringLiteral("CAMPADET")};
    // Record number of the article VITE, set in SetUp and passed in the parameters of the calls.
    uint32_t art = 0;
    void SetUp() override
    {
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        apriTabella(campadet, QStringLiteral("CAMPADET"));
        aggiungi(tab_mag, {{"CHEKGIACEN", QStringLiteral("S")}});
        art = m.articolo(QStringLiteral("VITE"), {{"GIACENZA", 10}, {"PEZZIXCONF", 10}, {"PESOLORDO", 0.5}});
    }
    // Runs the check for the article on 15 March 2025 and returns its verdict. Campaigns are taken
    // into account only if a table is passed; the date matters for choosing among them.
    bool controlla(const char *segno, double q, bool rigido = false, Tabella *campagne = nullptr)
    {
        // Designated initializers have to follow the order in which the fields are declared, so a
        // field added here must go in its proper place.
        Parametri_disponibilita p{.record_articolo = art,
                                  .segno = QString::fromLatin1(segno),
                                  .tipo_documento = QStringLiteral("A"),
                                  .quantita = q,
                                  .data = QStringLiteral("15.03.2025"),
                                  .controllo = true,
                                  .campadet = campagne,
                                  .rigido = rigido,
                                  .tieni_confezioni = true};
        return Controllo_disponibilita(m.articoli, tab_mag, p);
    }
};

TEST_F(Disponibilita, HardCheckAtTheStock)
{
    // The limit is inclusive: all 10 pieces may leave, the 11th may not.
    EXPECT_TRUE(controlla("-", 10));
    EXPECT_FALSE(controlla("-", 11));
    EXPECT_TRUE(m.servizi.prompts.texts().last().endsWith(QStringLiteral("Giacenza : 10\n\nQtà non disponibile.")));
    EXPECT_FALSE(controlla("+", -11)); // a negative load takes stock too
    // A true load is not held to the stock, however much larger it is.
    EXPECT_TRUE(controlla("+", 50));
}

TEST_F(Disponibilita, CampaignsAndPacks)
{
    aggiungi(campadet, {{"ARTICOLO", QStringLiteral("VITE")},
                        {"DATAINI", QDate(2025, 3, 1)},
                        {"DATAFIN", QDate(2025, 3, 31)},
                        {"QTA", 4}});
    aggiungi(campadet, {{"ARTICOLO", QStringLiteral("VITE")},
                        {"DATAINI", QDate(2025, 2, 1)},
                        {"DATAFIN", QDate(2025, 3, 14)},
                        {"QTA", 100}}); // ended the day before
    // The article is given in lower case and must still match. Only the first campaign covers 15
    // March, so the result is 4 and not 104.
    double k = 0;
    Quantita_in_campagna(QStringLiteral("vite"), QStringLiteral("15.03.2025"), k, &campadet, true);
    EXPECT_DOUBLE_EQ(k, 4);
    // The campaign's 4 pieces are set aside: 10 - 4 leaves 6, so 6 passes and 7 is refused
    // although the stock alone would cover it.
    EXPECT_TRUE(controlla("-", 6, false, &campadet));
    EXPECT_FALSE(controlla("-", 7, false, &campadet));

    // Whole packs required: 25 pieces of 10 give 3 packs and the offer 20 - 30.
    modifica(tab_mag, 1, {{"TIPOVORN", QStringLiteral("S")}, {"CHEKGIACEN", QString()}, {"CAR_DESC", 1}});
    // CHEKGIACEN has been blanked above, because 25 pieces against a stock of 10 would otherwise
    // be refused before the packs could be judged. The object is named since the function writes
    // its results into it.
    Parametri_disponibilita p{.record_articolo = art,
                              .segno = QStringLiteral("-"),
                              .tipo_documento = QStringLiteral("A"),
                              .quantita = 25,
                              .controllo = true,
                              .tieni_confezioni = true};
    EXPECT_TRUE(Controllo_disponibilita(m.articoli, tab_mag, p));
    // 25 / 10 = 2.5 is rounded up to 3 packs, while the weight follows the pieces actually asked
    // for: 25 x 0.5 = 12.5. The wrong quantity is reported but not refused.
    EXPECT_DOUBLE_EQ(p.confezioni, 3);
    EXPECT_DOUBLE_EQ(p.peso, 12.5);
    EXPECT_TRUE(m.servizi.prompts.texts().last().endsWith(QStringLiteral("Qtà errata. DIGITARE : 20 - 30")));
    // The same quantity with rigido set is refused, and switching the messages off does not soften
    // the verdict.
    Parametri_disponibilita rigido{.record_articolo = art,
                                   .segno = QStringLiteral("-"),
                                   .tipo_documento = QStringLiteral("A"),
                                   .quantita = 25,
                                   .controllo = true,
                                   .messaggi = false,
                                   .rigido = true,
                                   .tieni_confezioni = true};
    EXPECT_FALSE(Controllo_disponibilita(m.articoli, tab_mag, rigido));
}

TEST_F(Disponibilita, StockWarningAtTheDepositOrTheArticle)
{
    // Stock 10, deposit 2 holds 6; minimum stock 2 and 1 committed by job sheets.
    modifica(m.articoli, art, {{"DESC", QStringLiteral("Vite M6")}, {"SCORTA_MIN", 2}, {"IMPE_PROD", 1}});
    Tabella depositi{QStringLiteral("DEPOSITI")};
    apriTabella(depositi, QStringLiteral("DEPOSITI"));
    // QTA2 is the quantity held by deposit 2, the one named in the cases below.
    aggiungi(depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("VITE")}, {"QTA2", 6}});
    const QString testa = QStringLiteral("ATTENZIONE !\n\nArticolo : VITE - Vite M6\n\n");
    // One case. Deposit 0 means the article's total stock; esito is the expected return value, and
    // an empty messaggio means that no prompt may appear. Two thresholds are at work: above the
    // stock the quantity is refused, while above stock less minimum less committed (10 - 2 - 1 = 7
    // for the article) it only warns, unless rigido turns the warning into a refusal.
    struct Caso
    {
        int deposito;
        double quantita;
        bool rigido, avvisi_spenti, esito;
        QString messaggio;
    } casi[] = {
        {2, 6, false, false, true,
         testa + QStringLiteral("Giacenza Deposito : 6\nScorta Minima : 2\nImpegnato schede : 1\n\n"
                                "Controllare la Giacenza del Deposito.")},
        {2, 3, false, false, true, QString()}, // 6 - 2 - 1 = 3: not above
        {2, 7, false, false, false, testa + QStringLiteral("Giacenza Deposito : 6\n\nQtà non disponibile.")},
        {0, 8, false, false, true,
         testa + QStringLiteral("Giacenza : 10\nScorta Minima : 2\nImpegnato schede : 1\n\nControllare la Giacenza.")},
        {0, 8, true, false, false,
         testa + QStringLiteral("Giacenza : 10\nScorta Minima : 2\nImpegnato schede : 1\n\nControllare la Giacenza.")},
        {0, 7, true, false, true, QString()},
        {0, 8, true, true, true, QString()}, // CAR_DESC 1: no warning
        {0, 11, false, true, false, testa + QStringLiteral("Giacenza : 10\n\nQtà non disponibile.")},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(testing::Message() << k.deposito << ' ' << k.quantita << ' ' << k.rigido << ' '
                                        << k.avvisi_spenti);
        // CAR_DESC 1 silences the warning and with it the refusal under rigido, but not the
        // refusal for missing stock, as the last case shows. It is written for each case because
        // the row is shared by them all.
        modifica(tab_mag, 1, {{"CAR_DESC", k.avvisi_spenti ? 1 : 0}});
        m.servizi.prompts.calls.clear();
        Parametri_disponibilita p{.record_articolo = art,
                                  .segno = QStringLiteral("-"),
                                  .tipo_documento = QStringLiteral("A"),
                                  .quantita = k.quantita,
                                  .controllo = true,
                                  .rigido = k.rigido,
                                  .deposito = k.deposito,
                                  .depositi = &depositi};
        EXPECT_EQ(Controllo_disponibilita(m.articoli, tab_mag, p), k.esito);
        // The whole list is compared, so a second prompt or an unexpected one fails as well.
        EXPECT_EQ(m.servizi.prompts.texts(), k.messaggio.isEmpty() ? QStringList() : QStringList{k.messaggio});
    }
}

} // namespace

// Runs a chassis through the stock, commitment and VAT rules, with one reason at most expected per
// case. An empty sign skips the stock and commitment rules: a chassis not in stock and committed
// twice is still accepted.
TEST(TelaioDocumento, SelectableByStockAndVatScheme)
{
    Magazzino m;
    Tabella telai, iva;
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    // Two codes are enough: 22 carries a rate, and MA, with rate 0, is the one passed below as the
    // margin scheme.
    aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
    aggiungi(iva, {{"CODICE", "MA"}, {"ALIQUOTA", 0}});
    // One case: the state of the chassis, the kind of document, and the reason expected for a
    // refusal.
    struct Caso
    {
        const char *segno;
        double giacenza, impegnato, contratto, usato;
        const char *aliquota;
        bool margine, ignora_ordine;
        const char *motivo; // "" = selectable
    };
    const Caso casi[] = {
        {"-", 1, 0, 0, 0, "22", false, false, ""},
        {"-", 0, 0, 0, 0, "22", false, false, "- non è in giacenza"},
        {"-", 1, 1, 0, 0, "22", false, false, "- è già impegnato da Ordine"},
        {"-", 1, 1, 0, 0, "22", false, true, ""},
        {"-", 1, 0, 1, 0, "22", false, false, "- è già impegnato da Contratto"},
        {"+", 1, 0, 0, 0, "22", false, false, "- è già in giacenza"},
        {"", 0, 1, 1, 0, "22", false, false, ""},
        {"+", 0, 0, 0, 0, "ma", false, false, "- è soggetto a Regime del Margine su un Documento soggetto ad IVA"},
        {"+", 0, 0, 0, 0, "", true, false, "- non è classificato come USATO"},
        {"+", 0, 0, 0, 1, "22", true, false, "- è soggetto ad aliquota su un Documento a Regime del Margine"},
        {"+", 0, 0, 0, 1, "", true, false, ""}, // the default code MA
    };
    for (const Caso &c : casi) {
        m.servizi.prompts.calls.clear();
        // A new chassis is added for each case, so r differs every time and nothing carries over
        // from the case before.
        const uint32_t r = aggiungi(telai, {{"GIACENZA", c.giacenza},
                                            {"IMPEGNATO", c.impegnato},
                                            {"IMPECONTR", c.contratto},
                                            {"USATO", c.usato},
                                            {"ALIQUOTA", QString::fromLatin1(c.aliquota)}});
        // MA is both the default and the margin code. A chassis with a blank code therefore counts
        // as under the margin scheme, which is why the last case is accepted.
        const bool ok = Controllo_telaio_selezionabile(telai, iva,
                                                       {.record_telaio = r,
                                                        .segno = QString::fromLatin1(c.segno),
                                                        .iva_predefinita = QStringLiteral("MA"),
                                                        .iva_margine = QStringLiteral("MA"),
                                                        .documento_margine = c.margine,
                                                        .ignora_impegno_ordine = c.ignora_ordine});
        // The reasons contain accented letters, which take two bytes in UTF-8; fromLatin1 would
        // split them and the comparison would fail.
        const QString motivo = QString::fromUtf8(c.motivo);
        EXPECT_EQ(ok, motivo.isEmpty()) << c.motivo;
        // Joining the prompts into one string makes any extra prompt break the equality.
        EXPECT_EQ(m.servizi.prompts.texts().join(u'|'),
                  motivo.isEmpty() ? QString()
                                   : QStringLiteral("ATTENZIONE !\n\nIl Telaio non può essere selezionato per uno dei "
                                                    "seguenti motivi :\n\n") +
                                         motivo)
            << r;
    }
}

// Number, date, detail, kind and article must all agree for the line to be found. A reference that
// no longer matches raises a prompt, whereas one that is no reference at all (number 0, or an
// article such as .3) returns 0 silently even with messages on.
TEST(RiferimentoOrdine, TheOrderLineByKindArticleNumberDateAndDetail)
{
    Magazzino m;
    Tabella ordmovc;
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    const uint32_t riga = aggiungi(ordmovc, {{"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("VITE")},
                                             {"NUMERO", 12},
                                             {"DATA", QDate(2025, 3, 1)},
                                             {"DETTAGLIO", 3}});
    // The text names detail 4, so it fits only the second case, the one that expects a prompt.
    const QString sparito = QStringLiteral("ATTENZIONE !\n\nOrdine n° 12 del 01.03.2025\nDettaglio n° 4\n\nTipo : A\n"
                                           "Articolo : VITE\n\nIl riferimento al Dettaglio, Tipo e Articolo non è più "
                                           "presente nell'Ordine Cliente.");
    // One case: the reference as typed, whether messages are allowed, and then whether the line is
    // found and a prompt raised. The last two are separate because a failed search may be silent.
    const struct
    {
        int numero, dettaglio;
        const char *data, *tipo, *articolo;
        bool messaggi;
        bool trovata;
        bool avviso;
    } casi[] = {
        {12, 3, "01.03.2025", "a", " vite", true, true, false}, // kind and code trimmed, upper case
        {12, 4, "01.03.2025", "A", "VITE", true, false, true},
        {12, 3, "02.03.2025", "A", "VITE", false, false, false}, // silent without messages
        {12, 3, "01.03.2025", "A", ".3", true, false, false},    // a ".3" line refers to nothing
        {0, 3, "01.03.2025", "A", "VITE", true, false, false},
    };
    for (const auto &c : casi) {
        m.servizi.prompts.calls.clear();
        const uint32_t r = Controllo_riferimento_ordine(ordmovc, {.numero = c.numero,
                                                                  .dettaglio = c.dettaglio,
                                                                  .data = QString::fromLatin1(c.data),
                                                                  .tipo = QString::fromLatin1(c.tipo),
                                                                  .articolo = QString::fromLatin1(c.articolo),
                                                                  .messaggi = c.messaggi});
        EXPECT_EQ(r, c.trovata ? riga : 0u) << c.dettaglio << c.data << c.articolo;
        EXPECT_EQ(m.servizi.prompts.texts(), c.avviso ? QStringList{sparito} : QStringList())
            << c.dettaglio << c.data << c.articolo;
    }
}
