// The campaign sheet over a small area of two years, figures worked by
// hand: the scrap hypothesis' cases, the orders committed since a date and
// in all, last year's forecast window, the pieces of a campaign touching
// the period, the customer's invoices of two years on each year's own
// causals, the three hypotheses, prices of three lists and of the
// customer's, the components' discounted price, notes, translation, photo
// link, and a chosen list of records.

#include "lib/statistiche/analisi/campagna_articoli.h"

#include "lib/area_fixture.h"
#include "lib/avanzamento_prova.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

TEST(CampagnaArticoli, ScrapHypothesis)
{
    struct Caso
    {
        double giacenza, atteso;
    } casi[] = {{100, 6}, {20, 3}, {0, 3}, {-50, 3}, {150, 9}};
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Ipotesi_scarto(c.giacenza, 6, 3), c.atteso) << c.giacenza;
}

class CampagnaArticoliArea : public ::testing::Test
{
protected:
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")}, gruppi{QStringLiteral("GRUPPI")},
        arttra{QStringLiteral("ARTTRA")}, artnote{QStringLiteral("ARTNOTE")}, artcom{QStringLiteral("ARTCOM")};
    Tabelle_campagna_articoli t;
    Selezione_campagna_articoli s;
    std::vector<uint32_t> rec;

    static void in(const char *tabella, const QString &cartella, const Valori &v)
    {
        Tabella x(QString::fromLatin1(tabella));
        ASSERT_TRUE(Apri_file_tabella(x, false, x.Nome() + QStringLiteral(".DBF"), {}, cartella, true));
        aggiungi(x, v);
    }
    void SetUp() override
    {
        for (auto *x : {&articoli, &listini, &gruppi, &arttra, &artnote, &artcom})
            apriTabella(*x, x->Nome());
        rec.push_back(aggiungi(articoli, {{"CODICE", "A1"},
                                          {"DESC", "VITE"},
                                          {"GRUPPO", "G1"},
                                          {"GIACENZA", 100},
                                          {"LOTTO_ECON", 10},
                                          {"PREZZO_1", 50},
                                          {"SCONTOL_1", 10},
                                          {"PREZZO_7", 40}}));
        rec.push_back(aggiungi(articoli, {{"CODICE", "B1"}, {"DESC", "DADO"}, {"PREZZO_1", 20}}));
        rec.push_back(aggiungi(articoli, {{"CODICE", "P1"}, {"DESC", "KIT"}}));
        aggiungi(listini, {{"CODICE", "A1"}, {"PREZZO_8", 30}});
        aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "VITERIA"}});
        aggiungi(arttra, {{"ARTICOLO", "A1"}, {"CODLIN", "EN"}, {"DESC1", "SCREW"}, {"DESC2", "M6"}});
        aggiungi(artnote, {{"CODICE", "A1"}, {"NOTE_C", "NC"}});
        modifica(artnote, 1, {});
        artnote.Go(1);
        artnote.ReplaceMemo("NOTE", QStringLiteral("MEMO "));
        artnote.Commit();
        artnote.Unlock(0);
        // P1 holds two A1, one B1 (quantity 0 is one piece) and a code no article has.
        aggiungi(artcom, {{"CODICEPRO", "P1"}, {"CODICECOM", "A1"}, {"QTACOM", 2}});
        aggiungi(artcom, {{"CODICEPRO", "P1"}, {"CODICECOM", "B1"}, {"QTACOM", 0}});
        aggiungi(artcom, {{"CODICEPRO", "P1"}, {"CODICECOM", "ZZ"}, {"QTACOM", 1}});

        const QString a25 = AreaDiLavoro::q(area.anni.at(1)), a24 = AreaDiLavoro::q(area.anni.at(0));
        // Customer orders: 6 left before the commitment date, 5 after it, 7
        // ordered inside last year's forecast window.
        in("ORDMOVC", a25,
           {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DATA", QDate(2025, 2, 1)}, {"QTAORD", 10}, {"QTACONS", 4}});
        in("ORDMOVC", a25, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DATA", QDate(2025, 4, 1)}, {"QTAORD", 5}});
        in("ORDMOVC", a25,
           {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DATA", QDate(2024, 7, 10)}, {"QTAORD", 7}, {"QTACONS", 7}});
        // Campaigns: one ending inside the period, one far before.
        in("CAMPADET", a25,
           {{"ARTICOLO", "A1"}, {"QTA", 4}, {"DATAINI", QDate(2025, 6, 20)}, {"DATAFIN", QDate(2025, 7, 15)}});
        in("CAMPADET", a25,
           {{"ARTICOLO", "A1"}, {"QTA", 9}, {"DATAINI", QDate(2025, 1, 1)}, {"DATAFIN", QDate(2025, 2, 1)}});
        // Causals: 2025 1 invoice, 2 credit note; 2024's own say 2 is an
        // invoice, but every year is read with the working year's causals.
        for (const auto &[c, tipi] : {std::pair{a25, std::vector<const char *>{"F", "N"}},
                                      std::pair{a24, std::vector<const char *>{"N", "F"}}}) {
            Tabella x(QStringLiteral("CAUSAMAG"));
            ASSERT_TRUE(Apri_file_tabella(x, false, QStringLiteral("CAUSAMAG.DBF"), {}, c, true));
            for (const char *tipo : tipi) {
                const uint32_t n = aggiungi(x, {{"TIPO", tipo}});
                modifica(x, n, {{"CODICE", double(n)}});
            }
        }
        const auto riga = [&](const QString &c, int causale, double qta, const QDate &d, int mmcc = 1) {
            in("FATMOV", c,
               {{"TIPO", "A"},
                {"ARTICOLO", "A1"},
                {"CODCAUSA", causale},
                {"QTA", qta},
                {"DATA", d},
                {"MMCC", mmcc},
                {"SSSS", 1}});
        };
        riga(a25, 1, 3, QDate(2025, 5, 1));
        riga(a25, 2, 1, QDate(2025, 5, 2));
        riga(a25, 1, 50, QDate(2025, 5, 3), 2); // another customer
        riga(a24, 2, 5, QDate(2024, 3, 1));
        riga(a24, 2, 80, QDate(2023, 1, 10)); // before the window

        Anni_precedenti anni;
        anni.Carica({.anno = 2025,
                     .anni = {2025, 2024},
                     .tabelle = {QStringLiteral("ORDMOVC"), QStringLiteral("CAMPADET"), QStringLiteral("FATMOV"),
                                 QStringLiteral("CAUSAMAG")}});
        for (const Anno_area &y : anni.Anni())
            if (y.corrente) {
                t.ordmovc = y.Sql(QStringLiteral("ORDMOVC"));
                t.campadet = y.Sql(QStringLiteral("CAMPADET"));
            }
        t.fatture = Fatture_campagna(anni.Anni());
        s.articoli.da = QStringLiteral("A");
        s.articoli.a = QStringLiteral("Z");
        s.oggi = QDate(2025, 6, 15);
        s.mmcc = s.ssss = 1;
        s.lingua = QStringLiteral("EN");
        s.link = QStringLiteral("http://f/");
        s.listini = {1, 7, 8};
        s.listino_cliente = 1;
        s.impegno = QDate(2025, 3, 1);
        s.inizio_campagna = QDate(2025, 7, 1);
        s.fine_campagna = QDate(2025, 9, 30);
    }
    Avanzamento *avanzamento = nullptr;
    std::map<QString, std::map<QString, QString>> esegui()
    {
        std::vector<std::unique_ptr<Tabella>> l;
        EXPECT_TRUE(Crea_tabelle_analisi({Tabella_campagna_articoli()}, Sessione_corrente().Area_comune_2, l));
        SqlConnection c;
        c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
        EXPECT_TRUE(c.connect());
        const Esito_campagna_articoli e = Calcola_campagna_articoli(
            {&articoli, &listini, &gruppi, &arttra, &artnote, &artcom}, t, c, s, *l[0], avanzamento);
        EXPECT_FALSE(e.abbandonato);
        EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
        std::map<QString, std::map<QString, QString>> r;
        Tabella &w = *l[0];
        for (w.SetOrder(0), w.GoTop(); !w.Eof(); w.Skip(1))
            for (int f = 1; f <= w.FieldCount(); ++f) {
                const QString n = w.FieldName(f);
                const std::string k = n.toStdString();
                r[w.GetTrimString("CODICE")][n] = w.FieldType(f) == 'N'   ? QString::number(w.GetDouble(k))
                                                  : w.FieldType(f) == 'M' ? w.GetMemo(k)
                                                                          : w.GetTrimString(k);
            }
        return r;
    }
};

TEST_F(CampagnaArticoliArea, TheSheetOfEveryArticle)
{
    auto r = esegui();
    ASSERT_EQ(r.size(), 3u);
    auto &a = r[QStringLiteral("A1")];
    // Committed since 1 March 5, in all 6 + 5; forecast 7; campaign 4;
    // the customer 3 - 1 this year; last year's 5 on causal 2, a credit
    // note by this year's causals, is a negative row and adds nothing.
    EXPECT_EQ(a["IMPDAT"], QStringLiteral("5"));
    EXPECT_EQ(a["IMPTOT"], QStringLiteral("11"));
    EXPECT_EQ(a["PREVEN"], QStringLiteral("7"));
    EXPECT_EQ(a["PEZPRO"], QStringLiteral("4"));
    EXPECT_EQ(a["VENPRE"], QStringLiteral("2"));
    EXPECT_EQ(a["IPOTESI"], QStringLiteral("6"));
    // 100 - 2,5 - 6 - 4 + 10 = 97,5 -> 98; 100 - 11 - 6 - 4; 100 - 5 - 6 - 4 - 7.
    EXPECT_EQ(a["IPOESP"], QStringLiteral("98"));
    EXPECT_EQ(a["IPOPRU"], QStringLiteral("79"));
    EXPECT_EQ(a["IPONOR"], QStringLiteral("78"));
    EXPECT_EQ(a["PRE_1"], QStringLiteral("50"));
    EXPECT_EQ(a["SCO_1"], QStringLiteral("10"));
    EXPECT_EQ(a["PRE_2"], QStringLiteral("40"));
    EXPECT_EQ(a["PRE_3"], QStringLiteral("30"));
    EXPECT_EQ(a["PRE_C"], QStringLiteral("50"));
    EXPECT_EQ(a["PRE_S"], QStringLiteral("45"));
    EXPECT_EQ(a["DGRU"], QStringLiteral("VITERIA"));
    EXPECT_EQ(a["DTRA"], QStringLiteral("SCREW M6"));
    EXPECT_EQ(a["NOTE_C"], QStringLiteral("NC"));
    EXPECT_EQ(a["NOTE"], QStringLiteral("MEMO"));
    EXPECT_EQ(a["LINKFOTO"], QStringLiteral("http://f/A1.jpg"));
    // P1: two A1 at 50 less 10 %, one B1 at 20; ZZ is no article.
    auto &p = r[QStringLiteral("P1")];
    EXPECT_EQ(p["COS_C"], QStringLiteral("110"));
    EXPECT_EQ(p["COMPONENTE"], QStringLiteral("A1/VITE\nB1/DADO"));
    EXPECT_EQ(p["IPOTESI"], QStringLiteral("3"));
}

// The first panel names the scan and each phase in turn.
TEST_F(CampagnaArticoliArea, EveryPhaseSaysWhatItDoes)
{
    Avanzamento_prova p;
    avanzamento = &p;
    esegui();
    QStringList primo;
    for (const QString &x : p.testi)
        if (x.startsWith(u"0:") && !primo.contains(x.mid(2)))
            primo << x.mid(2);
    for (const char *atteso :
         {" Elaborazione in corso. Attendere ...", " Calcolo dati ORDINI in corso. Attendere ...",
          " Calcolo dati CAMPAGNE in corso. Attendere ...", " Calcolo dati FATTURE in corso. Attendere ...",
          " Calcolo FINALE in corso. Attendere ..."})
        EXPECT_TRUE(primo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_EQ(primo.last(), QStringLiteral(" Calcolo FINALE in corso. Attendere ..."));
}

TEST_F(CampagnaArticoliArea, WithoutCustomerDatesAndLanguage)
{
    s.mmcc = s.ssss = 0;
    s.inizio_campagna = {};
    s.lingua.clear();
    s.link.clear();
    s.impegno = {};
    auto r = esegui();
    auto &a = r[QStringLiteral("A1")];
    EXPECT_EQ(a["VENPRE"], QStringLiteral("0"));
    EXPECT_EQ(a["PEZPRO"], QStringLiteral("0"));
    EXPECT_EQ(a["DTRA"], QString());
    EXPECT_EQ(a["LINKFOTO"], QStringLiteral("A1.jpg"));
    // Without a commitment date the committed quantity is all of it.
    EXPECT_EQ(a["IMPDAT"], QStringLiteral("11"));
}

// No article taken: no statement runs, so an order table that cannot be
// read is never reached and the result is simply empty.
TEST_F(CampagnaArticoliArea, NoArticleTakenRunsNoStatement)
{
    t.ordmovc = QStringLiteral("[") + Sessione_corrente().Area_comune_2 + QStringLiteral("/NESSUNA/ORDMOVC]");
    s.articoli.da = QStringLiteral("X");
    s.articoli.a = QStringLiteral("XZ");
    EXPECT_TRUE(esegui().empty());
    // Taken, the same table is a failure of the orders' statement.
    s.articoli.da = QStringLiteral("A");
    s.articoli.a = QStringLiteral("Z");
    std::vector<std::unique_ptr<Tabella>> l;
    ASSERT_TRUE(Crea_tabelle_analisi({Tabella_campagna_articoli()}, Sessione_corrente().Area_comune_2, l));
    SqlConnection c;
    c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    ASSERT_TRUE(c.connect());
    const Esito_campagna_articoli e =
        Calcola_campagna_articoli({&articoli, &listini, &gruppi, &arttra, &artnote, &artcom}, t, c, s, *l[0], nullptr);
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nFine Lavoro.\n\n")))
        << e.errore.toStdString();
}

TEST_F(CampagnaArticoliArea, AChosenListOfRecords)
{
    s.record = {rec[2]};
    auto r = esegui();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r.count(QStringLiteral("P1")));
    // Out of the range, a chosen record is not taken.
    s.articoli.a = QStringLiteral("B9");
    EXPECT_TRUE(esegui().empty());
}

TEST_F(CampagnaArticoliArea, AChosenArticleHasTheFiguresOfTheWholeRun)
{
    // The order, campaign and invoice statements read only the chosen
    // codes: A1's row is the one of the whole catalogue, field by field.
    const auto tutti = esegui();
    s.record = {rec[0], rec[2]};
    const auto scelti = esegui();
    ASSERT_EQ(scelti.size(), 2u);
    EXPECT_EQ(scelti.at(QStringLiteral("A1")), tutti.at(QStringLiteral("A1")));
    EXPECT_EQ(scelti.at(QStringLiteral("A1")).at(QStringLiteral("VENPRE")), QStringLiteral("2"));
    EXPECT_EQ(scelti.at(QStringLiteral("P1")), tutti.at(QStringLiteral("P1")));
}

TEST_F(CampagnaArticoliArea, ChosenFewAmongLongTablesSeekTheirRows)
{
    // A run over all articles reads the lists, translations and components
    // once; two chosen among long tables seek theirs: the rows are the same.
    for (int i = 0; i < 12; ++i) {
        const QString c = QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        aggiungi(listini, {{"CODICE", c}, {"PREZZO_8", 1}});
        aggiungi(arttra, {{"ARTICOLO", c}, {"CODLIN", "EN"}, {"DESC1", "OTHER"}});
        aggiungi(artcom, {{"CODICEPRO", c}, {"CODICECOM", "A1"}, {"QTACOM", 1}});
    }
    const auto tutti = esegui();
    s.record = {rec[0], rec[2]};
    const auto scelti = esegui();
    ASSERT_EQ(scelti.size(), 2u);
    EXPECT_EQ(scelti.at(QStringLiteral("A1")), tutti.at(QStringLiteral("A1")));
    EXPECT_EQ(scelti.at(QStringLiteral("A1")).at(QStringLiteral("PRE_3")), QStringLiteral("30"));
    EXPECT_EQ(scelti.at(QStringLiteral("A1")).at(QStringLiteral("DTRA")), QStringLiteral("SCREW M6"));
    EXPECT_EQ(scelti.at(QStringLiteral("P1")), tutti.at(QStringLiteral("P1")));
    EXPECT_EQ(scelti.at(QStringLiteral("P1")).at(QStringLiteral("COS_C")), QStringLiteral("110"));
}

} // namespace

namespace {

// The lines summed while read against the grouped statements, on lines at
// and beyond every window's ends, codes of mixed case and padding, orders
// consumed past their quantity, campaigns starting, ending, spanning or
// missing the period, invoice lines on credit-note, return, duplicated and
// missing causals, a deleted line, a year whose sum is negative.
class CampagnaArticoliSomme : public CampagnaArticoliArea
{
protected:
    uint32_t rec_c1 = 0;

    void SetUp() override
    {
        CampagnaArticoliArea::SetUp();
        rec_c1 = aggiungi(articoli, {{"CODICE", "C1"}, {"DESC", "RONDELLA"}});
        const QString a25 = AreaDiLavoro::q(area.anni.at(1)), a24 = AreaDiLavoro::q(area.anni.at(0));
        const auto ordine = [&](const char *tipo, const char *art, const QDate &d, double ord, double cons) {
            in("ORDMOVC", a25, {{"TIPO", tipo}, {"ARTICOLO", art}, {"DATA", d}, {"QTAORD", ord}, {"QTACONS", cons}});
        };
        ordine("A", " b1", QDate(2025, 3, 1), 2.1, 0.2); // on the commitment date
        ordine("a", "B1", QDate(2025, 3, 2), 50, 0);     // a kind "a" is not "A"
        ordine("A", "B1", QDate(2024, 6, 14), 0.7, 0.9); // consumed past it; the forecast's first day
        ordine("A", "B1", QDate(), 5, 1);                // no date
        ordine("D", "B1", QDate(2025, 4, 1), 100, 0);
        ordine("A", "B1", QDate(2025, 4, 1), 0, -3);
        ordine("A", "B1", QDate(2024, 9, 30), 0.1, 0); // the day after the forecast
        ordine("A", "c1", QDate(2024, 9, 29), 3, 3);   // the forecast's last day
        const auto campagna = [&](const char *art, double qta, const QDate &da, const QDate &a) {
            in("CAMPADET", a25, {{"ARTICOLO", art}, {"QTA", qta}, {"DATAINI", da}, {"DATAFIN", a}});
        };
        campagna("B1", 1.5, QDate(2025, 7, 1), QDate(2025, 7, 31)); // both ends in: once
        campagna("B1", 2.25, QDate(2025, 6, 1), QDate(2025, 7, 1));
        campagna("B1", 0.5, QDate(2025, 9, 30), QDate(2025, 10, 30));
        campagna("B1", 8, QDate(2025, 6, 1), QDate(2025, 10, 31)); // spans it: out of every range
        campagna("b1", 1, QDate(), QDate(2025, 8, 1));
        campagna("B1", -2, QDate(2025, 8, 1), QDate(2025, 8, 2));
        campagna("C1", 4, QDate(2025, 8, 1), QDate());
        // 2025: 3 return, 4 a sale twice (a second record of code 4).
        {
            Tabella x(QStringLiteral("CAUSAMAG"));
            ASSERT_TRUE(Apri_file_tabella(x, false, QStringLiteral("CAUSAMAG.DBF"), {}, a25, true));
            aggiungi(x, {{"CODICE", 3}, {"TIPO", "Z"}});
            aggiungi(x, {{"CODICE", 4}, {"TIPO", "V"}});
            aggiungi(x, {{"CODICE", 4}, {"TIPO", "F"}});
        }
        const auto riga = [&](const QString &c, const char *tipo, const char *art, int causale, double qta,
                              const QDate &d, int mmcc = 1) {
            Tabella x(QStringLiteral("FATMOV"));
            EXPECT_TRUE(Apri_file_tabella(x, false, QStringLiteral("FATMOV.DBF"), {}, c, true));
            return aggiungi(x, {{"TIPO", tipo},
                                {"ARTICOLO", art},
                                {"CODCAUSA", causale},
                                {"QTA", qta},
                                {"DATA", d},
                                {"MMCC", mmcc},
                                {"SSSS", 1}});
        };
        riga(a25, "A", "B1", 1, 2.5, QDate(2025, 5, 1));
        riga(a25, "A", "B1", 3, 1, QDate(2025, 5, 2));
        riga(a25, "A", "B1", 4, 0.3, QDate(2025, 5, 3));
        riga(a25, "A", "B1", 9, 0.2, QDate(2025, 6, 14)); // no causal; the window's last day
        riga(a25, "A", "B1", 1, 7, QDate(2025, 6, 15));   // today
        riga(a25, "D", "B1", 1, 8, QDate(2025, 5, 1));
        const uint32_t cancellata = riga(a25, "A", "B1", 1, 9, QDate(2025, 5, 1));
        riga(a25, "A", "B1", 1, 10, QDate(2025, 5, 1), 2);
        riga(a25, "A", "B1", 2, -0.4, QDate(2025, 5, 4));
        riga(a25, "a", "B1", 1, 20, QDate(2025, 5, 4));    // a kind "a" is not "A"
        riga(a24, "A", "B1", 2, 1.25, QDate(2023, 6, 16)); // the window's first day
        riga(a24, "A", "B1", 1, 0.5, QDate(2024, 5, 1));
        riga(a24, "A", "B1", 2, 3, QDate(2023, 6, 15));
        riga(a25, "A", "C1", 2, 2, QDate(2025, 5, 1)); // this year -2: nothing
        riga(a24, "A", "C1", 2, 1, QDate(2024, 5, 1));
        Tabella x(QStringLiteral("FATMOV"));
        ASSERT_TRUE(Apri_file_tabella(x, false, QStringLiteral("FATMOV.DBF"), {}, a25, true));
        x.Go(cancellata);
        ASSERT_TRUE(x.Rlock(cancellata));
        x.Delete();
        x.Unlock(0);
    }
};

TEST_F(CampagnaArticoliSomme, TheSumsOfTheGroupedStatements)
{
    // B1: committed since 1 March 2,1 - 0,2; in all also 5 - 1 and 0,1;
    // forecast 0,7. Campaigns 1,5 + 2,25 + 0,5 + 1. Invoices 2025 2,5 - 1
    // + 2 * 0,3 + 0,2 + 0,4; 2024 -1,25 + 0,5 on this year's causals, a
    // negative row left out. C1: 2025's -2 and 2024's -1 left out.
    const std::map<QString, QString> attesi_b1{
        {"IMPDAT", "1.9"}, {"IMPTOT", "6"}, {"PREVEN", "0.7"}, {"PEZPRO", "5.25"}, {"VENPRE", "2.7"}},
        attesi_c1{{"IMPDAT", "0"}, {"IMPTOT", "0"}, {"PREVEN", "3"}, {"PEZPRO", "4"}, {"VENPRE", "0"}};
    struct Caso
    {
        const char *nome;
        std::function<void(Selezione_campagna_articoli &)> cambia;
    } casi[] = {
        {"every phase", [](Selezione_campagna_articoli &) {}},
        {"no commitment date, no customer",
         [](Selezione_campagna_articoli &x) {
             x.impegno = {};
             x.mmcc = 0;
         }},
        {"no campaign end", [](Selezione_campagna_articoli &x) { x.fine_campagna = {}; }},
        {"a chosen list",
         [this](Selezione_campagna_articoli &x) {
             x.record = {rec[1], rec_c1};
         }},
    };
    const Selezione_campagna_articoli base = s;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const bool tutte = &c == &casi[0];
        s = base;
        c.cambia(s);
        s.somme_in_lettura = false;
        const auto raggruppate = esegui();
        s.somme_in_lettura = true;
        const auto lette = esegui();
        EXPECT_EQ(lette, raggruppate);
        EXPECT_EQ(lette.size(), s.record.isEmpty() ? 4u : 2u);
        if (!tutte)
            continue;
        for (const auto &[codice, attesi] :
             {std::pair{QStringLiteral("B1"), attesi_b1}, std::pair{QStringLiteral("C1"), attesi_c1}}) {
            for (const auto &[campo, valore] : attesi) {
                EXPECT_EQ(lette.at(codice).at(campo), valore) << codice.toStdString() << " " << campo.toStdString();
            }
        }
    }
}

} // namespace
