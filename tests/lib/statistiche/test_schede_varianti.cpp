// The vehicle, miscellaneous and group cards on the card engine: the frame
// filter and the kind "M" of the vehicle card, the gross value of a "Spesa"
// code and of the special codes, the group's totals equal to its articles'
// cards. Every figure is worked by hand from the fixture's lines.

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/tabelle_lavoro.h"
#include "lib/statistiche/analisi/schede_movimenti.h"

#include <QSet>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// Each test runs the same path: apri() creates the work table for one card, the helpers append
// records, richiesta() builds a request that the test then narrows, Calcola_scheda() fills the
// work table, and righe() reads it back. The fixture is built anew for each test, so record
// numbers, invoice numbers and table contents do not carry over.
class SchedeVarianti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Apri_archivi(
            false,
            {&movmag, &fatmov, &fatture, &bolmov, &bolle, &ricmov, &ricevute, &clienti, &mezzi, &artvar, &gruppi}, {},
            m.catalogo, true));
        // The causals come before any line, because the lines store the numbers returned here as
        // their causal codes.
        carico = causale("C", "+", "CARICO MERCE");
        fattura = causale("F", "-", "FATTURA");
        ddt = causale("B", "-", "DDT");
    }

    // Appends one causal and returns its record number, which serves as its code: movimento()
    // writes it to CAUSALE, fatturaRiga() to CODCAUSA, and richiesta() lists the codes by counting
    // records.
    int causale(const char *tipo, const char *giacenza, const char *desc)
    {
        Tabella &t = m.causali;
        t.AppendBlank();
        t.ReplaceString("TIPO", QString::fromLatin1(tipo));
        t.ReplaceString("GIACENZA", QString::fromLatin1(giacenza));
        t.ReplaceString("DESC", QString::fromLatin1(desc));
        // The first character of the stock sign picks the value column. A "+" causal adds its
        // amounts to the loads, as with the 9000 of a vehicle's load in VALCAR; the others add to
        // the unloads, as with an invoice's 11000 in VALSCA.
        t.ReplaceString(*giacenza == '+' ? "CAR_VALORE" : "SCA_VALORE", QStringLiteral("+"));
        t.ReplaceString("CLI_FOR", QStringLiteral("C"));
        Scrivi_codice_record(t);
        t.Commit();
        t.Unlock(0);
        return int(t.RecNo());
    }

    // Creates and opens the work table with the columns of the given card. The descriptor must be
    // the one later given to richiesta(), or the columns would not match the card being computed.
    // It returns void because ASSERT_TRUE leaves the function without a value.
    void apri(const Descrittore_scheda &d)
    {
        const QString area = Sessione_corrente().Area_comune_2;
        const QString file = QStringLiteral("_VARIANTE.DBF");
        ASSERT_TRUE(Crea_tabella_lavoro(scheda, Tracciato_scheda(area, file, d)));
        ASSERT_TRUE(Apri_file_tabella(scheda, true, file, {}, area, true));
    }

    // Writes one header and one line under the same number, which is both registration and
    // document number. There is no check for an existing header, so each call in a test needs a
    // fresh number.
    void movimento(int n, QDate d, int c, const char *tipo, const char *codice, double qta, double lordo, double netto,
                   const char *telaio = "")
    {
        aggiungi(movmag, {{"N_REGISTRA", n}, {"DATA_REG", d}, {"N_DOCUMENT", n}, {"DATA_DOC", d}});
        aggiungi(m.movdet, {{"N_REGISTRA", n},
                            {"DATA_REG", d},
                            {"CAUSALE", c},
                            {"TIPO", tipo},
                            {"ARTICOLO", codice},
                            {"TELAIO", telaio},
                            {"QTA", qta},
                            {"IMPORTO", lordo},
                            {"IMPORTONET", netto}});
    }

    // Adds a line to invoice n. Gross goes to IMPORTO and net to IMPXFAT; the tests give the two
    // different amounts so that a figure on the card shows which one was taken.
    void fatturaRiga(int n, QDate d, const char *tipo, const char *codice, double qta, double lordo, double netto,
                     const char *telaio = "", const char *desc = "")
    {
        // The header is written once per invoice number, with the date of the first call. Six
        // lines of invoice 1 thus leave one FATTURE record, and later lines of an invoice should
        // repeat its date.
        if (!fatture_fatte.contains(n)) {
            aggiungi(fatture, {{"NUMERO", n}, {"DATA", d}, {"CODCAUSA", fattura}});
            fatture_fatte.insert(n);
        }
        aggiungi(fatmov, {{"NUMERO", n},
                          {"DATA", d},
                          {"CODCAUSA", fattura},
                          {"TIPO", tipo},
                          {"ARTICOLO", codice},
                          {"TELAIO", telaio},
                          {"DESC", desc},
                          {"QTA", qta},
                          {"IMPORTO", lordo},
                          {"IMPXFAT", netto}});
    }

    // Builds a wide request: codes up to "ZZZZ", all the causals, the whole of 2025, no frame and
    // no summary. It keeps the addresses of the descriptor and of the tables, so these must
    // outlive the request.
    Richiesta_scheda richiesta(const Descrittore_scheda &d, Tabella *voci)
    {
        Richiesta_scheda r;
        r.descrittore = &d;
        r.anno = {.anno = 2025, .articoli = &m.articoli, .causali = &m.causali, .depositi = &m.depositi};
        // The table of the card's own codes: vehicles, miscellaneous codes or groups. The article
        // card passes null, its codes being in the articles table already set above.
        r.anno.voci = voci;
        // Lines and headers are paired by position: MOVDET with MOVMAG, FATMOV with FATTURE,
        // BOLMOV with BOLLE, RICMOV with RICEVUTE. Changing the order of one array alone would
        // join lines to the wrong headers. The last two pairs stay empty in these tests.
        Tabella *righe[] = {&m.movdet, &fatmov, &bolmov, &ricmov};
        Tabella *testate[] = {&movmag, &fatture, &bolle, &ricevute};
        for (int i = 0; i < 4; ++i) {
            r.anno.righe[i] = righe[i];
            r.anno.testate[i] = testate[i];
        }
        r.clienti = &clienti;
        r.scheda = &scheda;
        r.selezione.a = QStringLiteral("ZZZZ");
        // Each code takes three places after a bar, padded on the left: three causals give "|  1|
        // 2|  3".
        for (int c = 1; c <= int(m.causali.RecCount()); ++c)
            r.causali_selezionate += QLatin1Char('|') + QString::number(c).rightJustified(3, QLatin1Char(' '));
        r.tutte_le_causali = true;
        r.data_iniziale = {2025, 1, 1};
        r.data_finale = {2025, 12, 31};
        return r;
    }

    struct Riga
    {
        QString articolo, descart, extra, extra2;
        double qtacar = 0, qtasca = 0, qtagia = 0, valcar = 0, valsca = 0, impnetto = 0, artgia = 0;
    };
    // Copies the card's rows in table order, so the result stays valid after a Zap() or a new
    // computation. The two optional names pick columns that belong to a particular card, such as
    // TELAIO or ARTCOD.
    std::vector<Riga> righe(const char *extra = "", const char *extra2 = "")
    {
        std::vector<Riga> v;
        // An empty name reads no column and gives an empty string, so cards without the extra
        // columns can be read too.
        auto campo = [this](const char *f) { return *f ? scheda.GetTrimString(f) : QString(); };
        for (scheda.GoTop(); !scheda.Eof(); scheda.Skip(1))
            v.push_back({scheda.GetTrimString("ARTICOLO"), scheda.GetTrimString("DESCART"), campo(extra), campo(extra2),
                         scheda.GetDouble("QTACAR"), scheda.GetDouble("QTASCA"), scheda.GetDouble("QTAGIA"),
                         scheda.GetDouble("VALCAR"), scheda.GetDouble("VALSCA"), scheda.GetDouble("IMPNETTO"),
                         scheda.GetDouble("ARTGIA")});
        return v;
    }

    Magazzino m;
    Tabella movmag{QStringLiteral("MOVMAG")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")},
        bolmov{QStringLiteral("BOLMOV")}, bolle{QStringLiteral("BOLLE")}, ricmov{QStringLiteral("RICMOV")},
        ricevute{QStringLiteral("RICEVUTE")}, clienti{QStringLiteral("CLIENTI")}, mezzi{QStringLiteral("MEZZI")},
        artvar{QStringLiteral("ARTVAR")}, gruppi{QStringLiteral("GRUPPI")}, scheda{QStringLiteral("_VARIANTE")};
    QSet<int> fatture_fatte;
    int carico = 0, fattura = 0, ddt = 0;
};

TEST_F(SchedeVarianti, TheVehicleCardReadsItsKindAndFiltersTheFrame)
{
    apri(Scheda_mezzi());
    aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}, {"GIACENZA", 1}});
    movimento(1, {2025, 2, 1}, carico, "M", "PANDA", 1, 9000, 9000, "ZFA100");
    movimento(2, {2025, 2, 3}, carico, "M", "PANDA", 1, 9500, 9500, "ZFA200");
    // The frame is in lower case here and in the request, while the load has it in capitals. The
    // sale must still match, and its row must show "ZFA100".
    fatturaRiga(5, {2025, 3, 1}, "M", "PANDA", 1, 12000, 11000, "zfa100");
    // An article of the same code never reaches the vehicle card.
    movimento(3, {2025, 2, 4}, carico, "A", "PANDA", 7, 70, 70);

    Richiesta_scheda r = richiesta(Scheda_mezzi(), &mezzi);
    r.telaio = QStringLiteral("zfa100");
    Calcola_scheda(r);
    auto v = righe("TELAIO");
    // The load and the sale of ZFA100; the load of ZFA200 is filtered out.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].extra, QStringLiteral("ZFA100"));
    EXPECT_DOUBLE_EQ(v[0].qtacar, 1);
    EXPECT_DOUBLE_EQ(v[0].valcar, 9000);
    EXPECT_EQ(v[1].extra, QStringLiteral("ZFA100"));
    EXPECT_DOUBLE_EQ(v[1].qtasca, 1);
    EXPECT_DOUBLE_EQ(v[1].valsca, 11000); // the invoice line's net amount

    // Summary without a frame: both loads, one sale: 2 in, 1 out.
    scheda.Zap();
    // An empty frame filters nothing, so the loads add up to 9000 + 9500 = 18500. The quantity of
    // 2, not 9, also shows that the article's 7 pieces stay out.
    r.telaio.clear();
    r.riepilogo = true;
    Calcola_scheda(r);
    v = righe();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].descart, QStringLiteral("FIAT PANDA"));
    EXPECT_DOUBLE_EQ(v[0].qtacar, 2);
    EXPECT_DOUBLE_EQ(v[0].qtasca, 1);
    EXPECT_DOUBLE_EQ(v[0].qtagia, 1);
    EXPECT_DOUBLE_EQ(v[0].valcar, 18500);
}

TEST_F(SchedeVarianti, MiscellaneousCodesTakeTheGrossAmountOfASpesaAndOfTheSpecialCodes)
{
    apri(Scheda_vari());
    aggiungi(artvar, {{"CODICE", "MANOD"}, {"DESC", "Manodopera"}, {"TIPOCODICE", 0}});
    // TIPOCODICE 1 marks a "Spesa", taken at its gross 100 instead of its net 90; MANOD, with 0,
    // is taken at its net 45.
    aggiungi(artvar, {{"CODICE", "TRASP"}, {"DESC", "Trasporto"}, {"TIPOCODICE", 1}});
    fatturaRiga(1, {2025, 4, 1}, "V", "MANOD", 2, 50, 45);
    fatturaRiga(1, {2025, 4, 1}, "V", "TRASP", 1, 100, 90);
    fatturaRiga(1, {2025, 4, 1}, "V", ".1", 1, 20, 18, "", "Spese di trasporto");
    fatturaRiga(1, {2025, 4, 1}, "V", ".2", 1, 10, 9, "", "Riga libera");
    fatturaRiga(1, {2025, 4, 1}, "V", ".3", 0, 0, 0, "", "Descrizione");
    // An article line of the same code is not a miscellaneous line.
    fatturaRiga(1, {2025, 4, 1}, "A", "MANOD", 1, 999, 999);

    Richiesta_scheda r = richiesta(Scheda_vari(), &artvar);
    r.riepilogo = true;
    Calcola_scheda(r);
    auto v = righe();
    // Without codici_punto the lines of the special codes give no rows, although they are on the
    // same invoice.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].articolo, QStringLiteral("MANOD"));
    EXPECT_DOUBLE_EQ(v[0].valsca, 45); // "Merce": net
    EXPECT_DOUBLE_EQ(v[0].qtasca, 2);
    EXPECT_EQ(v[1].articolo, QStringLiteral("TRASP"));
    EXPECT_DOUBLE_EQ(v[1].valsca, 100); // "Spesa": gross

    // Special codes: ".1" gross, ".2" net, ".3" never taken; the line's
    // own description in DESCPUN.
    scheda.Zap();
    r.riepilogo = false;
    // Now the special codes alone are listed: MANOD and TRASP, still in the range, give no rows.
    r.codici_punto = true;
    Calcola_scheda(r);
    v = righe("DESCPUN");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].articolo, QStringLiteral(".1"));
    EXPECT_EQ(v[0].descart, QStringLiteral("codice punto"));
    EXPECT_EQ(v[0].extra, QStringLiteral("Spese di trasporto"));
    EXPECT_DOUBLE_EQ(v[0].impnetto, 20);
    EXPECT_DOUBLE_EQ(v[0].valsca, 20);
    EXPECT_EQ(v[1].articolo, QStringLiteral(".2"));
    EXPECT_DOUBLE_EQ(v[1].impnetto, 9);
    // The gross rule is separate from the listing: ".3" counts as gross even though the card has
    // no row for it.
    EXPECT_TRUE(Codice_punto_lordo(QStringLiteral(".3")));
    EXPECT_FALSE(Codice_punto_lordo(QStringLiteral(".8")));
}

TEST_F(SchedeVarianti, AGroupsTotalsAreTheSumOfItsArticlesCards)
{
    aggiungi(gruppi, {{"CODICE", "FERR"}, {"DESC", "Ferramenta"}});
    aggiungi(gruppi, {{"CODICE", "LEGNO"}, {"DESC", "Legname"}});
    const struct
    {
        const char *codice, *gruppo;
        // The opening quantities are not zero, so a total that included them would show: FERR must
        // give 140 - 14.5 = 125.5, not 137.75 with the 10 and 2.25 added.
        double giacenza, iniziale;
    } articoli[] = {{"ASSE", "LEGNO", 4, 1}, {"DADO", "FERR", 90, 10}, {"VITE", "FERR", 35.5, 2.25}};
    for (const auto &a : articoli)
        aggiungi(m.articoli, {{"CODICE", a.codice},
                              {"DESC", a.codice},
                              {"GRUPPO", a.gruppo},
                              {"GIACENZA", a.giacenza},
                              {"GIACENZA_I", a.iniziale}});
    movimento(1, {2025, 1, 10}, carico, "A", "VITE", 40, 400, 400);
    movimento(2, {2025, 1, 11}, carico, "A", "DADO", 100, 150, 150);
    movimento(3, {2025, 1, 12}, carico, "A", "ASSE", 5, 50, 50);
    fatturaRiga(7, {2025, 3, 2}, "A", "VITE", 4.5, 90, 81);
    fatturaRiga(7, {2025, 3, 2}, "A", "DADO", 10, 20, 18);

    // The articles' own cards, summed by group by hand: FERR loads 140 for
    // 550, unloads 14.5 for 99.
    apri(Scheda_articoli());
    Richiesta_scheda a = richiesta(Scheda_articoli(), nullptr);
    a.riepilogo = true;
    Calcola_scheda(a);
    std::map<QString, double> qtasca, valsca;
    // ASSE is the one article outside FERR, so leaving it out sums the group: 4.5 + 10 = 14.5
    // pieces and 81 + 18 = 99 net.
    for (const Riga &x : righe())
        if (x.articolo != u"ASSE") {
            qtasca[QStringLiteral("FERR")] += x.qtasca;
            valsca[QStringLiteral("FERR")] += x.valsca;
        }
    EXPECT_DOUBLE_EQ(qtasca[QStringLiteral("FERR")], 14.5);
    EXPECT_DOUBLE_EQ(valsca[QStringLiteral("FERR")], 99);

    // The group card uses the same file name with columns of its own, so the table is closed
    // before apri() creates it again.
    scheda.Close();
    apri(Scheda_gruppi());
    Richiesta_scheda r = richiesta(Scheda_gruppi(), &gruppi);
    r.riepilogo = true;
    // Equal bounds keep the one group and leave LEGNO out.
    r.selezione.da = QStringLiteral("FERR");
    r.selezione.a = QStringLiteral("FERR");
    Calcola_scheda(r);
    auto v = righe();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].articolo, QStringLiteral("FERR"));
    EXPECT_DOUBLE_EQ(v[0].qtacar, 140);
    EXPECT_DOUBLE_EQ(v[0].valcar, 550);
    EXPECT_DOUBLE_EQ(v[0].qtasca, 14.5);
    EXPECT_DOUBLE_EQ(v[0].valsca, 99);
    EXPECT_DOUBLE_EQ(v[0].qtagia, 125.5);
    EXPECT_DOUBLE_EQ(v[0].artgia, 125.5); // 90 + 35.5

    // Detail from 01.02: the January loads of both articles make one
    // opening row of the group; each sale row names its article.
    scheda.Zap();
    r.riepilogo = false;
    r.data_iniziale = {2025, 2, 1};
    Calcola_scheda(r);
    v = righe("ARTCOD", "DESCCAU");
    // One opening row and the two sales of 2 March.
    ASSERT_EQ(v.size(), 3u);
    std::map<QString, double> per_articolo;
    for (const Riga &x : v) {
        EXPECT_EQ(x.articolo, QStringLiteral("FERR"));
        // The opening row is known by its description, dated the day before the period starts: 1
        // February gives 31.01.2025.
        if (x.extra2.startsWith(u"Saldi al ")) {
            EXPECT_EQ(x.extra2, QStringLiteral("Saldi al 31.01.2025"));
            EXPECT_DOUBLE_EQ(x.qtacar, 140);
        } else {
            per_articolo[x.extra] += x.qtasca;
        }
    }
    EXPECT_DOUBLE_EQ(per_articolo[QStringLiteral("VITE")], 4.5);
    EXPECT_DOUBLE_EQ(per_articolo[QStringLiteral("DADO")], 10);
}

// The special codes stand in for the first code of the range: with no
// ARTVAR code in the range, or none at all, no special code is listed. In
// another year a special code needs an ARTVAR record of its own, and its
// rows there carry no line description.
TEST_F(SchedeVarianti, TheSpecialCodesNeedACodeInTheRange)
{
    apri(Scheda_vari());
    fatturaRiga(1, {2025, 4, 1}, "V", ".1", 1, 20, 18, "", "Spese di trasporto");
    Richiesta_scheda r = richiesta(Scheda_vari(), &artvar);
    r.codici_punto = true;
    Calcola_scheda(r);
    EXPECT_TRUE(righe().empty()); // ARTVAR empty

    aggiungi(artvar, {{"CODICE", "MANOD"}, {"DESC", "Manodopera"}});
    // "MANOD" sorts before "N", so the range from "N" to "ZZZZ" holds no code.
    r.selezione.da = QStringLiteral("N");
    Calcola_scheda(r);
    EXPECT_TRUE(righe().empty()); // the first key after the range

    r.selezione.da = QStringLiteral("M");
    r.selezione.status = QStringLiteral("XX"); // not applied to the special codes
    Calcola_scheda(r);
    auto v = righe("DESCPUN");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].articolo, QStringLiteral(".1"));
    EXPECT_EQ(v[0].extra, QStringLiteral("Spese di trasporto"));

    aggiungi(artvar, {{"CODICE", ".1"}, {"DESC", "Trasporto"}});
    // The request still has the range from "M" and the status "XX", yet ".1" is found: the code
    // passed here decides. There is no Zap() before it, so the single row expected below also
    // shows that the row of the previous computation is gone.
    Calcola_scheda_anno(r, QStringLiteral(".1"));
    v = righe("DESCPUN");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0].valsca, 20); // gross, as a special code
    EXPECT_EQ(v[0].extra, QString());
}

TEST_F(SchedeVarianti, AGroupInAnotherYearIsSoughtByItsCode)
{
    apri(Scheda_gruppi());
    aggiungi(gruppi, {{"CODICE", "FERR"}, {"DESC", "Ferramenta"}});
    // The movement names the article alone; GRUPPO is what ties it to FERR.
    aggiungi(m.articoli, {{"CODICE", "VITE"}, {"GRUPPO", "FERR"}});
    movimento(1, {2025, 6, 10}, carico, "A", "VITE", 3, 30, 30);
    Richiesta_scheda r = richiesta(Scheda_gruppi(), &gruppi);
    r.data_iniziale = {2025, 1, 1};
    r.data_finale = {2025, 1, 31}; // no limit in the year computation
    // The code is given in lower case and must still find "FERR". The June movement lies outside
    // the January dates of the request and must be taken all the same.
    Calcola_scheda_anno(r, QStringLiteral("ferr"));
    auto v = righe("ARTCOD");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].extra, QStringLiteral("VITE"));
    // An unknown code must leave the card empty, without the VITE row of the call before.
    Calcola_scheda_anno(r, QStringLiteral("NONE"));
    EXPECT_TRUE(righe().empty());
}

} // namespace
