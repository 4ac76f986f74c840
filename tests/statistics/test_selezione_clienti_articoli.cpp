// The customer and article selection of the points and returns statistics:
// the four tests over the values of a record, the postcode range with one
// end, the two-part codes with a 0 part; and the grouping levels: the two
// checks, the keys, the INDICE fields by number of levels, the subtotals.

#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"
#include "lib/statistiche/piattaforma/selezione_clienti_articoli.h"

#include <gtest/gtest.h>

using namespace vorn;

// The customer code restricts when both parts are set: 401/0 lets 402/9 through, and so does 0/5.
// With 401/5 both parts must be equal, so 401/6 and 402/5 are refused.
TEST(SelezioneClientiArticoli, CustomerCodeTestIsOffWithAZeroPart)
{
    const struct
    {
        int mmcc, ssss, doc_mmcc, doc_ssss;
        bool passa;
    } casi[] = {
        {0, 0, 401, 5, true},   {401, 0, 402, 9, true},  {0, 5, 402, 9, true},
        {401, 5, 401, 5, true}, {401, 5, 401, 6, false}, {401, 5, 402, 5, false},
    };
    for (const auto &c : casi) {
        Selezione_clienti_articoli s;
        s.mmcc = c.mmcc;
        s.ssss = c.ssss;
        EXPECT_EQ(s.Passa_codice_cliente(c.doc_mmcc, c.doc_ssss), c.passa) << c.mmcc << "/" << c.ssss;
    }
}

TEST(SelezioneClientiArticoli, CustomerAttributes)
{
    Attributi_cliente cli;
    cli.status = "AB"; // as read: upper-cased
    cli.codiso = "IT";
    cli.categoria = "C1";
    cli.gruppo = "GRUPPO1";
    cli.provincia = "MI";
    cli.cap = "20100";
    cli.cod_age = 3;
    cli.cod_zon = 2;
    cli.cod_reg = 9;

    // Each case sets at most one criterion on a new selection, so a failure points at one test.
    // The lambdas capture nothing, which lets them be stored as plain function pointers.
    const struct
    {
        const char *nome;
        void (*imposta)(Selezione_clienti_articoli &);
        bool passa;
    } casi[] = {
        {"nothing", [](Selezione_clienti_articoli &) {}, true},
        {"status typed lower", [](Selezione_clienti_articoli &s) { s.status = "ab"; }, true},
        {"other status", [](Selezione_clienti_articoli &s) { s.status = "AC"; }, false},
        {"iso", [](Selezione_clienti_articoli &s) { s.codiso = "FR"; }, false},
        {"category", [](Selezione_clienti_articoli &s) { s.categoria = "C1"; }, true},
        {"group", [](Selezione_clienti_articoli &s) { s.gruppo = "GRUPPO2"; }, false},
        {"agent", [](Selezione_clienti_articoli &s) { s.cod_age = 4; }, false},
        {"zone", [](Selezione_clienti_articoli &s) { s.cod_zon = 2; }, true},
        {"region", [](Selezione_clienti_articoli &s) { s.cod_reg = 8; }, false},
        {"province", [](Selezione_clienti_articoli &s) { s.provincia = "TO"; }, false},
        {"cap inside",
         [](Selezione_clienti_articoli &s) {
             s.da_cap = "20100";
             s.a_cap = "20199";
         },
         true},
        {"cap below",
         [](Selezione_clienti_articoli &s) {
             s.da_cap = "20101";
             s.a_cap = "20199";
         },
         false},
        {"cap compared as text",
         [](Selezione_clienti_articoli &s) {
             // As text 20100 lies between 1 and 3, since its first character decides; as a number
             // it would be far above 3.
             s.da_cap = "1";
             s.a_cap = "3";
         },
         true},
    };
    for (const auto &c : casi) {
        Selezione_clienti_articoli s;
        c.imposta(s);
        s.Normalizza();
        EXPECT_EQ(s.Passa_cliente(cli), c.passa) << c.nome;
    }
}

// Normalizza gives true when it had to clear a range with one end, and false when both ends are
// there.
TEST(SelezioneClientiArticoli, PostcodeRangeWithOneEndIsCleared)
{
    Selezione_clienti_articoli s;
    s.da_cap = " 20100 ";
    EXPECT_TRUE(s.Normalizza());
    EXPECT_TRUE(s.da_cap.isEmpty());
    // 00100 sorts before 20100, so this customer would be refused if the lower end were still in
    // force.
    Attributi_cliente cli;
    cli.cap = "00100";
    EXPECT_TRUE(s.Passa_cliente(cli));
    s.da_cap = "1";
    s.a_cap = "2";
    EXPECT_FALSE(s.Normalizza());
}

TEST(SelezioneClientiArticoli, ArticleCodeAndAttributes)
{
    Selezione_clienti_articoli s;
    EXPECT_TRUE(s.Passa_codice_articolo("ANY"));
    // The selection is not normalised here, so the code test itself ignores case and trailing
    // blanks. It compares the whole code: VITE10 does not take VITE100.
    s.articolo = "VITE10";
    EXPECT_TRUE(s.Passa_codice_articolo("vite10  "));
    EXPECT_FALSE(s.Passa_codice_articolo("VITE100"));

    // The status C and the group stay blank, so asking for either refuses the article.
    Attributi_articolo art;
    art.categoria = "CAT";
    art.statusb = "SB";
    art.classe = "CL";
    art.mmcc_forab = 301;
    art.ssss_forab = 0;

    const struct
    {
        const char *nome;
        void (*imposta)(Selezione_clienti_articoli &);
        bool passa;
    } casi[] = {
        {"nothing", [](Selezione_clienti_articoli &) {}, true},
        {"status B", [](Selezione_clienti_articoli &s) { s.artstatusb = "sb"; }, true},
        {"status B other", [](Selezione_clienti_articoli &s) { s.artstatusb = "SC"; }, false},
        {"status C against blank", [](Selezione_clienti_articoli &s) { s.artstatusc = "SB"; }, false},
        {"class", [](Selezione_clienti_articoli &s) { s.classe = "CL"; }, true},
        {"group", [](Selezione_clienti_articoli &s) { s.agruppo = "G"; }, false},
        {"supplier with sub-account 0",
         [](Selezione_clienti_articoli &s) {
             // Here the ledger part restricts by itself, unlike in the customer code test: 301/0
             // takes the supplier 301/0, while 302/0 further down refuses it.
             s.mmcc_forab = 301;
             s.ssss_forab = 0;
         },
         true},
        {"supplier sub-account must match 0",
         [](Selezione_clienti_articoli &s) {
             s.mmcc_forab = 301;
             s.ssss_forab = 2;
         },
         false},
        {"supplier ledger only other", [](Selezione_clienti_articoli &s) { s.mmcc_forab = 302; }, false},
    };
    for (const auto &c : casi) {
        Selezione_clienti_articoli t;
        c.imposta(t);
        t.Normalizza();
        EXPECT_EQ(t.Passa_articolo(art), c.passa) << c.nome;
    }
}

TEST(LivelliRaggruppamento, Checks)
{
    const QString uguali = "ATTENZIONE ! Alcuni livelli hanno la stessa selezione. Impossibile proseguire.";
    const QString salto = "ATTENZIONE ! Livelli non cosecutivi. Impossibile proseguire.";
    // A choice of 0 is an unused level: zeros do not count as equal choices, but a 0 before a used
    // level is a gap. 1, 2, 0, 2 has both an equal pair and a gap and gives the message on equal
    // choices, so that one has precedence.
    const struct
    {
        std::array<int, 4> scelte;
        QString messaggio;
        int livelli;
    } casi[] = {
        {{1, 0, 0, 0}, {}, 1},     {{1, 1, 0, 0}, uguali, 0}, {{1, 4, 0, 0}, {}, 2}, {{1, 0, 4, 0}, salto, 0},
        {{1, 2, 0, 2}, uguali, 0}, {{1, 2, 0, 3}, salto, 0},  {{3, 2, 5, 7}, {}, 4}, {{3, 2, 5, 5}, uguali, 0},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(Controlla_scelte_livelli(c.scelte), c.messaggio) << c.scelte[1] << c.scelte[2] << c.scelte[3];
        if (c.livelli) {
            EXPECT_EQ(Numero_livelli_attivi(c.scelte), c.livelli);
        }
    }
}

TEST(LivelliRaggruppamento, KeysAndIndexFields)
{
    const std::array<Valore_livello, 4> v = {Valore_livello::Da("Rossi Mario"), Valore_livello::Da("Viti"),
                                             Valore_livello::Da("Milano"), Valore_livello::Mancante()};
    // Each level adds 45 characters in upper case to the key of the level above, so the three keys
    // are 45, 90 and 135 long.
    const QString k1 = QString("ROSSI MARIO").leftJustified(45);
    const QString k2 = k1 + QString("VITI").leftJustified(45);
    const QString k3 = k2 + QString("MILANO").leftJustified(45);

    // Two levels: the subtotal's INDICE2 is blank, the deepest row's keys.
    Riga_livelli r = Riga_di_livello(v, 2, 1);
    EXPECT_EQ(r.gruppo, k1);
    // Level 1 of 2 lies above the deepest level, which makes it a subtotal; level 2 of 2 is a
    // plain row.
    EXPECT_TRUE(r.subtotale);
    EXPECT_EQ(r.indice[0], k1);
    EXPECT_EQ(r.indice[1].trimmed(), QString());
    EXPECT_EQ(r.testo[0], QString("Rossi Mario").leftJustified(45));
    EXPECT_EQ(r.testo[2].trimmed(), QString());
    r = Riga_di_livello(v, 2, 2);
    EXPECT_EQ(r.gruppo, k2);
    EXPECT_FALSE(r.subtotale);
    EXPECT_EQ(r.indice[1], k2);

    // Three levels: up to INDICE3 the row's own key repeats, padded.
    r = Riga_di_livello(v, 3, 1);
    // INDICE n is 45 times n wide, so the key of 45 is padded to 90 and to 135. INDICE4 stays
    // blank because three levels are in use.
    EXPECT_EQ(r.indice[1], k1.leftJustified(90));
    EXPECT_EQ(r.indice[2], k1.leftJustified(135));
    EXPECT_EQ(r.indice[3].trimmed(), QString());
    r = Riga_di_livello(v, 3, 3);
    EXPECT_EQ(r.gruppo, k3);
    EXPECT_EQ(r.indice[0], k1);
    EXPECT_EQ(r.indice[1], k2);
    EXPECT_EQ(r.testo[3].trimmed(), QString());

    EXPECT_EQ(Valore_livello::Mancante().chiave.trimmed(), "-");
    // 60 characters are cut to 45; a longer key would push the levels after it out of their
    // places.
    EXPECT_EQ(Valore_livello::Da(QString(60, 'x')).chiave.size(), 45);
}

// Four lines go in and five rows come out: three groups of both levels, and a subtotal for each of
// the two customers, placed before its rows.
TEST(LivelliRaggruppamento, SubtotalsSumTheirGroupAndComeFirst)
{
    Livelli_raggruppamento l(2, {"QTAFAT", "IMPFAT"});
    auto linea = [&](const char *a, const char *b, double p, double i) {
        l.Aggiungi({Valore_livello::Da(a), Valore_livello::Da(b), {}, {}}, {p, i});
    };
    linea("Rossi", "Viti", 10, 100);
    linea("ROSSI", "Dadi", 2.5, 20); // same customer name, other case
    linea("Bianchi", "Viti", -4, -30);
    linea("Rossi", "viti", 1, 5);

    std::vector<std::pair<QString, std::vector<double>>> righe;
    for (const auto &[k, r] : l.Tutte())
        righe.push_back({(r.subtotale ? "*" : "") + r.gruppo.simplified(), r.somme});
    // ROSSI takes three lines, 10 + 2.5 + 1 = 13.5 and 100 + 20 + 5 = 125; ROSSI VITI takes the
    // first and the last, 11 and 105. These values are exact in binary, so the doubles can be
    // compared for equality.
    const std::vector<std::pair<QString, std::vector<double>>> attese = {
        {"*BIANCHI", {-4, -30}},   {"BIANCHI VITI", {-4, -30}}, {"*ROSSI", {13.5, 125}},
        {"ROSSI DADI", {2.5, 20}}, {"ROSSI VITI", {11, 105}},
    };
    EXPECT_EQ(righe, attese);
    // The row keeps the text of the line that made it.
    EXPECT_EQ(l.Tutte().begin()->second.testo[0].trimmed(), "Bianchi");
    // The third row is Rossi's subtotal, after the two rows of Bianchi; the later line with ROSSI
    // did not replace its text.
    EXPECT_EQ(std::next(l.Tutte().begin(), 2)->second.testo[0].trimmed(), "Rossi");
}
