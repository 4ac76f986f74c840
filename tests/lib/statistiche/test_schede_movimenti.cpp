// The movement card engine: the columns of a line by its causal's signs
// (worked by hand from the card's rules), back-dated lines found on every
// card that covers their date, an account's articles interleaved, the card
// equal to the posted progressives, an earlier year read with its own
// causals, and a line without its header counted once.

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/giacenze.h"
#include "lib/statistiche/analisi/schede_movimenti.h"

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// Arguments left out become empty signs, meaning that the causal does not touch that column. The
// order is stock, opening stock, quantity with cost, load value, unload value.
Causale_scheda causale(const char *tipo, const char *giacenza, const char *giacenzain = "", const char *car_qta_co = "",
                       const char *car_valore = "", const char *sca_valore = "")
{
    Causale_scheda c;
    c.tipo = QString::fromLatin1(tipo);
    c.giacenza = QString::fromLatin1(giacenza);
    c.giacenzain = QString::fromLatin1(giacenzain);
    c.car_qta_co = QString::fromLatin1(car_qta_co);
    c.car_valore = QString::fromLatin1(car_valore);
    c.sca_valore = QString::fromLatin1(sca_valore);
    return c;
}

TEST(ColonneScheda, EachClassBySign)
{
    // For a transfer without a stock sign the deposits decide. With no deposit selected (0) the
    // quantity counts as load and as unload and the stock stays 0. With one selected it is a load
    // if it equals entrata, an unload if it equals uscita, and nothing otherwise.
    const struct
    {
        const char *caso;
        Causale_scheda c;
        int entrata, uscita, deposito;
        // A causal marked as initial moves quantity and value to the opening columns and leaves
        // the load columns at 0. The inventory case has no value sign and still carries its value,
        // with the sign of the stock: -5 and -80.
        Colonne_scheda atteso; // qtacar, qtacarco, qtasca, qtagia, qtaini, valcar, valsca, valini
    } casi[] = {
        // quantity 5, net amount 80 throughout
        {"load with cost and value", causale("C", "+", "", "+", "+"), 0, 0, 0, {5, 5, 0, 5, 0, 80, 0, 0}},
        {"unload with value", causale("S", "-", "", "", "", "+"), 0, 0, 0, {0, 0, 5, -5, 0, 0, 80, 0}},
        {"credit note that adds: negative unload", causale("N", "+"), 0, 0, 0, {0, 0, -5, 5, 0, 0, 0, 0}},
        {"transfer, no deposit: both ways", causale("M", ""), 1, 2, 0, {5, 0, 5, 0, 0, 0, 0, 0}},
        {"transfer into the selected deposit", causale("M", ""), 2, 1, 2, {5, 0, 0, 5, 0, 0, 0, 0}},
        {"transfer out of the selected deposit", causale("M", ""), 2, 1, 1, {0, 0, 5, -5, 0, 0, 0, 0}},
        {"DDT transfer elsewhere: nothing", causale("B", ""), 1, 2, 3, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"load marked initial: opening only", causale("C", "+", "+", "", "+"), 0, 0, 0, {0, 0, 0, 5, 5, 0, 0, 80}},
        {"inventory that subtracts", causale("M", "-"), 0, 0, 0, {0, 0, 0, -5, -5, 0, 0, -80}},
        {"kind of no class", causale("X", "+"), 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &k : casi) {
        const Colonne_scheda r = Colonne_riga_scheda(k.c, 5, 80, k.entrata, k.uscita, k.deposito);
        // Both arrays list the columns in the order in which the cases are written, so the column
        // number in a failure message can be looked up in the row of the case.
        const double got[] = {r.qtacar, r.qtacarco, r.qtasca, r.qtagia, r.qtaini, r.valcar, r.valsca, r.valini};
        const double exp[] = {k.atteso.qtacar, k.atteso.qtacarco, k.atteso.qtasca, k.atteso.qtagia,
                              k.atteso.qtaini, k.atteso.valcar,   k.atteso.valsca, k.atteso.valini};
        for (int i = 0; i < 8; ++i)
            EXPECT_DOUBLE_EQ(got[i], exp[i]) << k.caso << " column " << i;
    }
}

TEST(ColonneScheda, Texts)
{
    EXPECT_EQ(Tipo_movimento_scheda(QStringLiteral("M")), QStringLiteral("Carico / Inventario"));
    EXPECT_EQ(Tipo_movimento_scheda(QStringLiteral("K")), QStringLiteral("Fattura / Nota di Credito"));
    EXPECT_EQ(Tipo_movimento_scheda(QStringLiteral("J")), QStringLiteral("Reso Vendita al Dettaglio"));
    // An empty kind and a letter of no known kind both give the error text instead of an empty
    // one, so the row still shows that something is wrong.
    EXPECT_EQ(Tipo_movimento_scheda(QString()), QStringLiteral("*** errore ***"));
    EXPECT_EQ(Tipo_movimento_scheda(QStringLiteral("O")), QStringLiteral("*** errore ***"));
    // A text takes the place of the amount: each of these lines is worth 10 and none shows it. The
    // "S" is looked at before the unit, as "OM" here does not change the result. A plain unit
    // shows the amount with Italian separators, and 0 shows as blank.
    EXPECT_EQ(Testo_importo_scheda(QStringLiteral("S"), QStringLiteral("OM"), 10), QStringLiteral("Garanzia"));
    EXPECT_EQ(Testo_importo_scheda({}, QStringLiteral("IM"), 10), QStringLiteral("Omaggio"));
    EXPECT_EQ(Testo_importo_scheda({}, QStringLiteral("SM"), 10), QStringLiteral("S.Merce"));
    EXPECT_EQ(Testo_importo_scheda({}, QStringLiteral("PZ"), 1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(Testo_importo_scheda({}, QStringLiteral("PZ"), 0), QString());
}

class SchedeMovimenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Apri_archivi(false, {&movmag, &fatmov, &fatture, &bolmov, &bolle, &ricmov, &ricevute, &clienti}, {},
                                 m.catalogo, true));
        const QString area = Sessione_corrente().Area_comune_2;
        // The work table is first created in the common area and then opened from that same area.
        // The tests read their results back from it.
        ASSERT_TRUE(Crea_tabella_lavoro(scheda, Tracciato_scheda(area, QStringLiteral("_ARTXMOV.DBF"))));
        ASSERT_TRUE(Apri_file_tabella(scheda, true, QStringLiteral("_ARTXMOV.DBF"), {}, area, true));
        // The order fixes the numbers, as a causal's number is its record: scarico gets 1 and
        // carico 2. The test on the earlier year needs scarico to be 1.
        scarico = causale25("S", "-", "SCARICO MERCE");
        carico = causale25("C", "+", "CARICO MERCE");
        fattura = causale25("F", "-", "FATTURA");
        ddt = causale25("B", "-", "DDT");
        ricevuta = causale25("I", "-", "RICEVUTA FISCALE");
        aggiungi(clienti, {{"MMCC", 1201}, {"SSSS", 1}, {"RAG_SOC", "ROSSI SRL"}});
    }

    int causale25(const char *tipo, const char *giacenza, const char *desc)
    {
        return causaleIn(m.causali, tipo, giacenza, desc);
    }
    // Returns the record number, which is also what the movement lines hold in CAUSALE and what
    // Go() takes to find the causal again. It works on any year's table, so 2024 can get causals
    // of its own.
    static int causaleIn(Tabella &t, const char *tipo, const char *giacenza, const char *desc)
    {
        t.AppendBlank();
        t.ReplaceString("TIPO", QString::fromLatin1(tipo));
        t.ReplaceString("GIACENZA", QString::fromLatin1(giacenza));
        t.ReplaceString("DESC", QString::fromLatin1(desc));
        t.ReplaceString("CLI_FOR", QStringLiteral("C"));
        Scrivi_codice_record(t);
        t.Commit();
        t.Unlock(0);
        return int(t.RecNo());
    }

    // A movement line and its header, posted as the postings post it when
    // the article's record is given.
    void movimento(Tabella &det, Tabella &mag, Tabella &causali, Tabella &articoli, int n, QDate d, int c,
                   const char *codice, double qta, int ssss = 0, uint32_t articolo = 0, bool testata = true)
    {
        // Without a header the line is still written, which is how a test gets a line whose
        // registration does not exist. An ssss of 0 leaves the account empty on both header and
        // line.
        if (testata)
            aggiungi(mag, {{"N_REGISTRA", n},
                           {"DATA_REG", d},
                           {"N_DOCUMENT", n + 100},
                           {"DATA_DOC", d},
                           {"MMCC", ssss ? 1201 : 0},
                           {"SSSS", ssss},
                           {"SCELTACF", "C"}});
        aggiungi(det, {{"N_REGISTRA", n},
                       {"DATA_REG", d},
                       {"CAUSALE", c},
                       {"MMCC", ssss ? 1201 : 0},
                       {"SSSS", ssss},
                       {"TIPO", "A"},
                       {"ARTICOLO", codice},
                       {"QTA", qta},
                       {"IMPORTO", qta * 10},
                       {"IMPORTONET", qta * 10}});
        // An article of 0 writes the line only and leaves the stock in ARTICOLI as it was. Tests
        // that compare the card with the posted stock must pass the record number.
        if (articolo) {
            Riga_magazzino r;
            r.record_articolo = articolo;
            r.quantita = qta;
            r.valore = qta * 10;
            r.data = d;
            // The posting is handed the whole causal table and not a number, so the table has to
            // stand on the right record before the call.
            causali.Go(uint32_t(c));
            ASSERT_TRUE(Aggiorna_progressivi(true, causali, articoli, r));
        }
    }
    // The short form for 2025, on the tables of the fixture. An earlier year needs the long form,
    // with its own lines, headers, causals and articles.
    void movimento(int n, QDate d, int c, const char *codice, double qta, int ssss = 0, uint32_t articolo = 0,
                   bool testata = true)
    {
        movimento(m.movdet, movmag, m.causali, m.articoli, n, d, c, codice, qta, ssss, articolo, testata);
    }

    Richiesta_scheda richiesta()
    {
        Richiesta_scheda r;
        r.anno = {.anno = 2025, .articoli = &m.articoli, .causali = &m.causali, .depositi = &m.depositi};
        // Lines and headers are paired by index: righe[i] must belong to testate[i]. The four
        // pairs are movements, invoices, DDTs and receipts.
        r.anno.righe[0] = &m.movdet;
        r.anno.testate[0] = &movmag;
        r.anno.righe[1] = &fatmov;
        r.anno.testate[1] = &fatture;
        r.anno.righe[2] = &bolmov;
        r.anno.testate[2] = &bolle;
        r.anno.righe[3] = &ricmov;
        r.anno.testate[3] = &ricevute;
        r.clienti = &clienti;
        r.scheda = &scheda;
        r.selezione.da = QString();
        r.selezione.a = QStringLiteral("ZZZZ");
        // Each causal is written as a bar and its number padded to three places, as in "|  1|  2|
        // 3". A number put in without the padding would not have the same form.
        for (int c = 1; c <= int(m.causali.RecCount()); ++c)
            r.causali_selezionate += QLatin1Char('|') + QString::number(c).rightJustified(3, QLatin1Char(' '));
        // No dates are set here, so a test that does not set them gets all the movements of the
        // year.
        r.tutte_le_causali = true;
        return r;
    }

    // righe() fills this by position, so the order of the members must stay that of its list: five
    // texts, three quantities, year, causal, stock of the year. Swapping two members of the same
    // type would still compile.
    struct Riga
    {
        QString articolo, data, desccau, periodo, clifor;
        double qtagia = 0, qtacar = 0, qtasca = 0;
        int anno = 0, causale = 0;
        double giaann = 0;
    };
    std::vector<Riga> righe()
    {
        std::vector<Riga> v;
        for (scheda.GoTop(); !scheda.Eof(); scheda.Skip(1))
            v.push_back({scheda.GetTrimString("ARTICOLO"), scheda.GetDateString("DATA_REG").trimmed(),
                         scheda.GetTrimString("DESCCAU"), scheda.GetTrimString("PERIODOPRE"),
                         scheda.GetTrimString("DESCCLIFOR"), scheda.GetDouble("QTAGIA"), scheda.GetDouble("QTACAR"),
                         scheda.GetDouble("QTASCA"), scheda.GetInteger("ANNO"), scheda.GetInteger("CAUSALE"),
                         scheda.GetDouble("GIAANN")});
        return v;
    }
    static QStringList date(const std::vector<Riga> &v)
    {
        QStringList d;
        // A row that sums up a period has no date, and an empty date trims to ".  .". Such a row
        // is shown by its period text instead.
        for (const Riga &r : v)
            d << (r.data == u".  ." ? r.periodo : r.data);
        return d;
    }

    // Declared before the tables, so it is built before them and destroyed after them.
    Magazzino m;
    Tabella movmag{QStringLiteral("MOVMAG")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")},
        bolmov{QStringLiteral("BOLMOV")}, bolle{QStringLiteral("BOLLE")}, ricmov{QStringLiteral("RICMOV")},
        ricevute{QStringLiteral("RICEVUTE")}, clienti{QStringLiteral("CLIENTI")}, scheda{QStringLiteral("_ARTXMOV")};
    int scarico = 0, carico = 0, fattura = 0, ddt = 0, ricevuta = 0;
};

TEST_F(SchedeMovimenti, BackDatedLinesAreOnEveryCardThatCoversTheirDate)
{
    m.articolo(QStringLiteral("ANT0146"));
    // Entered in this order: 02.02 after 11.02, 13.03 after 21.03.
    movimento(1, {2025, 1, 25}, carico, "ANT0146", 10);
    movimento(2, {2025, 2, 11}, scarico, "ANT0146", 1);
    // Entered after the line of 11.02 but dated before it. A reading in order of entry that
    // stopped at the first date past the end would lose this line on the card up to 10.02.
    movimento(3, {2025, 2, 2}, scarico, "ANT0146", 2);
    movimento(4, {2025, 3, 3}, scarico, "ANT0146", 1);
    movimento(5, {2025, 3, 21}, scarico, "ANT0146", 1);
    movimento(6, {2025, 3, 13}, scarico, "ANT0146", 3);

    Richiesta_scheda r = richiesta();
    r.data_iniziale = {2025, 1, 1};
    r.data_finale = {2025, 2, 10};
    Calcola_scheda(r);
    auto v = righe();
    EXPECT_EQ(date(v), (QStringList{"25.01.2025", "02.02.2025"}));

    // The work table is emptied before each new card, so that righe() returns the rows of that
    // card only.
    scheda.Zap();
    r.data_finale = {2025, 3, 15};
    Calcola_scheda(r);
    v = righe();
    EXPECT_EQ(date(v), (QStringList{"25.01.2025", "02.02.2025", "11.02.2025", "03.03.2025", "13.03.2025"}));
    double giacenza = 0;
    for (const Riga &x : v)
        giacenza += x.qtagia;
    // The line of 21.03 is past the end date and stays out, although it was entered before the one
    // of 13.03: 10 - 2 - 1 - 1 - 3 = 3.
    EXPECT_DOUBLE_EQ(giacenza, 10 - 2 - 1 - 1 - 3);

    // From 01.02: the January load becomes the opening row of 31.01.
    scheda.Zap();
    r.data_iniziale = {2025, 2, 1};
    Calcola_scheda(r);
    v = righe();
    // Four movements from 02.02 to 13.03 and the opening row, which comes last in the table
    // although it is the earliest in time.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v.back().desccau, QStringLiteral("Saldi al 31.01.2025"));
    EXPECT_EQ(v.back().periodo, QStringLiteral("al 31.01.2025"));
    EXPECT_DOUBLE_EQ(v.back().qtagia, 10);
    EXPECT_DOUBLE_EQ(v.back().qtacar, 10);
}

TEST_F(SchedeMovimenti, AnAccountsArticlesInterleaved)
{
    m.articolo(QStringLiteral("AAA"));
    m.articolo(QStringLiteral("BBB"));
    movimento(1, {2025, 2, 1}, scarico, "AAA", 1, 1);
    movimento(2, {2025, 2, 5}, scarico, "BBB", 2, 1);
    movimento(3, {2025, 2, 10}, scarico, "AAA", 3, 1);
    // Written without an account, so the card of 1201/1 must leave out its 7 and keep AAA at 1 + 3
    // = 4.
    movimento(4, {2025, 2, 12}, scarico, "AAA", 7); // another account's

    Richiesta_scheda r = richiesta();
    r.mmcc_cliente = 1201;
    r.ssss_cliente = 1;
    r.nome_conto = QStringLiteral("ROSSI SRL");
    r.riepilogo = true;
    Calcola_scheda(r);
    const auto v = righe();
    // By date the account's lines run AAA, BBB, AAA. The summary must still give one row for each
    // article, not a new one each time the article changes.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].articolo, QStringLiteral("AAA"));
    EXPECT_DOUBLE_EQ(v[0].qtasca, 4);
    EXPECT_EQ(v[1].articolo, QStringLiteral("BBB"));
    EXPECT_DOUBLE_EQ(v[1].qtasca, 2);

    // Detail without an account names each row's customer from its header.
    scheda.Zap();
    Richiesta_scheda d = richiesta();
    d.selezione.da = QStringLiteral("AAA");
    d.selezione.a = QStringLiteral("AAA");
    Calcola_scheda(d);
    const auto w = righe();
    // Without an account the line of 7 is there too, as the third row. Its header has no account,
    // so its customer stays empty.
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].clifor, QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(w[2].clifor, QString());
}

TEST_F(SchedeMovimenti, TheCardEqualsThePostedProgressives)
{
    const uint32_t asse = m.articolo(QStringLiteral("ASSE"));
    const uint32_t vite = m.articolo(QStringLiteral("VITE"));
    // Passing the article's record also posts the movement to its stock, which the end of the test
    // compares with the card.
    movimento(1, {2025, 1, 5}, carico, "ASSE", 20, 0, asse);
    movimento(2, {2025, 1, 5}, carico, "VITE", 100, 0, vite);
    movimento(3, {2025, 2, 1}, scarico, "ASSE", 4, 0, asse);
    // An invoice, a DDT and a receipt, each with its header.
    aggiungi(fatture, {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 1)}, {"CODCAUSA", fattura}});
    aggiungi(fatmov, {{"NUMERO", 1},
                      {"DATA", QDate(2025, 3, 1)},
                      {"CODCAUSA", fattura},
                      {"TIPO", "A"},
                      {"ARTICOLO", "ASSE"},
                      {"QTA", 3}});
    aggiungi(bolle, {{"NUMERO", 7}, {"DATA", QDate(2025, 3, 2)}, {"CODCAUSA", ddt}});
    aggiungi(bolmov, {{"NUMERO", 7},
                      {"DATA", QDate(2025, 3, 2)},
                      {"CODCAUSA", ddt},
                      {"TIPO", "A"},
                      {"ARTICOLO", "ASSE"},
                      {"QTA", 2}});
    aggiungi(ricevute, {{"NUMERO", 4}, {"DATA", QDate(2025, 3, 3)}, {"CODCAUSA", ricevuta}});
    aggiungi(ricmov, {{"NUMERO", 4},
                      {"DATA", QDate(2025, 3, 3)},
                      {"CODCAUSA", ricevuta},
                      {"TIPO", "A"},
                      {"ARTICOLO", "VITE"},
                      {"QTA", 30}});
    // The three documents above were only written to their tables, so their stock is posted here,
    // each with the causal of its own line. Without this, ASSE would stay at 16 in ARTICOLI while
    // the card says 11.
    for (auto [rec, qta, c] : {std::tuple{asse, 3.0, fattura}, {asse, 2.0, ddt}, {vite, 30.0, ricevuta}}) {
        Riga_magazzino p;
        p.record_articolo = rec;
        p.quantita = qta;
        m.causali.Go(uint32_t(c));
        ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, p));
    }

    Richiesta_scheda r = richiesta();
    r.riepilogo = true;
    const Esito_scheda e = Calcola_scheda(r);
    EXPECT_EQ(e.articoli, 2);
    std::map<QString, double> card;
    // The summary can give several rows for an article, so the stock changes are added up by code
    // before they are compared.
    for (const Riga &x : righe())
        card[x.articolo] += x.qtagia;
    // By hand: ASSE 20 - 4 - 3 - 2 = 11; VITE 100 - 30 = 70.
    EXPECT_DOUBLE_EQ(card[QStringLiteral("ASSE")], 11);
    EXPECT_DOUBLE_EQ(card[QStringLiteral("VITE")], 70);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, asse, "GIACENZA"), 11);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, vite, "GIACENZA"), 70);
}

TEST_F(SchedeMovimenti, AnEarlierYearIsReadWithItsOwnCausals)
{
    m.articolo(QStringLiteral("ASSE"));
    movimento(1, {2025, 1, 5}, carico, "ASSE", 20);

    // 2024: causal 1 is a load there (a 2025 unload), causal 2 an unload.
    const QString cartella = AreaDiLavoro::q(m.area.anni.at(0));
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, det{QStringLiteral("MOVDET")},
        mag{QStringLiteral("MOVMAG")};
    ASSERT_TRUE(Apri_tabelle_anno(cartella, {&art, &cau, &det, &mag}));
    // The table must start empty for the first 2024 causal to get number 1, the number of the
    // unload in 2025.
    ASSERT_EQ(cau.RecCount(), 0u);
    const int carico24 = causaleIn(cau, "C", "+", "CARICO MERCE");
    const int scarico24 = causaleIn(cau, "S", "-", "SCARICO MERCE");
    // The same number now means opposite things in the two years. Reading 2024 with the causals of
    // 2025 would show the load of 7 as an unload.
    ASSERT_EQ(carico24, scarico);
    // The stock is written by hand as 7 - 2 = 5, because the two movements below are entered
    // without posting. The card returns it as giaann.
    aggiungi(art, {{"CODICE", "ASSE"}, {"GIACENZA", 5}});
    movimento(det, mag, cau, art, 1, {2024, 6, 1}, carico24, "ASSE", 7);
    movimento(det, mag, cau, art, 2, {2024, 7, 1}, scarico24, "ASSE", 2);

    Richiesta_scheda r = richiesta();
    // Only the movement pair is set for 2024, so the year has no invoices, DDTs or receipts to
    // read.
    Tabelle_scheda p{.anno = 2024, .articoli = &art, .causali = &cau};
    p.righe[0] = &det;
    p.testate[0] = &mag;
    r.precedenti.push_back(p);
    Calcola_scheda(r);
    auto v = righe();
    // One row for the 2025 load, then one for each causal of 2024. The rows of the earlier year
    // carry the text "per il 2024".
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].desccau, QStringLiteral("CARICO MERCE"));
    EXPECT_DOUBLE_EQ(v[1].qtacar, 7);
    EXPECT_EQ(v[1].periodo, QStringLiteral("per il 2024"));
    EXPECT_EQ(v[1].anno, 2024);
    EXPECT_DOUBLE_EQ(v[1].giaann, 5);
    EXPECT_EQ(v[2].desccau, QStringLiteral("SCARICO MERCE"));
    EXPECT_DOUBLE_EQ(v[2].qtasca, 2);

    // Only the 2025 load ticked: in 2024 the causal of the same kind and
    // name stands for it, whatever its number.
    scheda.Zap();
    // Same form as in richiesta(), with the number padded to three places. Here it is "|  2".
    r.causali_selezionate = QStringLiteral("|%1").arg(carico, 3);
    r.tutte_le_causali = false;
    Calcola_scheda(r);
    v = righe();
    ASSERT_EQ(v.size(), 2u);
    // The row keeps the number the causal has in 2024, 1, although the one ticked is number 2 in
    // 2025. Matching by number would have picked the 2024 unload instead.
    EXPECT_EQ(v[1].causale, carico24);
    EXPECT_DOUBLE_EQ(v[1].qtacar, 7);
}

TEST_F(SchedeMovimenti, TheRangeFollowsTheIndexCollation)
{
    // "É" sorts right after "E": "ÉCOLE" lies in A..F, "GANCIO" does not.
    for (const char *c : {"DADO", "ÉCOLE", "GANCIO"}) {
        // Each article added raises the record count, so the registrations are numbered 1, 2 and
        // 3.
        m.articolo(QString::fromUtf8(c));
        movimento(int(m.articoli.RecCount()), {2025, 1, 5}, carico, c, 1);
    }
    Richiesta_scheda r = richiesta();
    r.riepilogo = true;
    r.selezione.da = QStringLiteral("A");
    r.selezione.a = QStringLiteral("F");
    Calcola_scheda(r);
    QStringList codici;
    for (const Riga &x : righe())
        codici << x.articolo;
    // Compared by character code, "É" comes after "F" and ÉCOLE would be missing. The range has to
    // be tested in the order of the index.
    EXPECT_EQ(codici, (QStringList{QStringLiteral("DADO"), QString::fromUtf8("ÉCOLE")}));
}

TEST_F(SchedeMovimenti, ALineWithoutItsHeaderIsCountedOnce)
{
    m.articolo(QStringLiteral("ASSE"));
    movimento(1, {2025, 1, 5}, carico, "ASSE", 20);
    // The last argument leaves the header out, here and for registration 10.
    movimento(9, {2025, 5, 5}, scarico, "ASSE", 1, 0, 0, false);
    movimento(10, {2025, 5, 6}, scarico, "ASSE", 1, 0, 0, false);
    const Esito_scheda e = Calcola_scheda(richiesta());
    // Only the load has its header, so only the load gets a row. The other two lines are counted
    // as missing headers, and the message names registration 9 with its date and gives the total
    // of 2.
    EXPECT_EQ(righe().size(), 1u);
    EXPECT_EQ(e.testate_mancanti, 2);
    const QString t = Testo_testate_mancanti(e);
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE ! Registrazione n° 9 del 05.05.2025 inesistente.")));
    EXPECT_TRUE(t.contains(QStringLiteral(": 2")));
}

TEST_F(SchedeMovimenti, OneArticleInAnotherYearIgnoresTheDates)
{
    m.articolo(QStringLiteral("ASSE"));
    movimento(1, {2025, 1, 5}, carico, "ASSE", 20);
    movimento(2, {2025, 6, 5}, scarico, "ASSE", 3);
    Richiesta_scheda r = richiesta();
    // Neither movement falls in March, so a card that kept to these dates would show no movement
    // of the year.
    r.data_iniziale = {2025, 3, 1};
    r.data_finale = {2025, 3, 31};
    r.numero_finale = 1;
    // The code is given in small letters and must still find ASSE.
    Calcola_scheda_anno(r, QStringLiteral("asse"));
    const auto v = righe();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].periodo, QStringLiteral("elaborato"));
    EXPECT_EQ(v[1].anno, 2025);
}

} // namespace
