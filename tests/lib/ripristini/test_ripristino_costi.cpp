// The restores of the ordered cost and of the last and previous cost on a
// small company of two years: the latest order with the highest net price
// of its lines, a row with price 0 not written, a code the master lacks,
// the last and previous cost of one date told apart by the number, a code
// with one movement losing its previous cost, a figure older than every
// source kept, the counts of the summary; a killed restore leaves the old
// figures or the new ones whole.

#include "lib/ripristini/ripristino_costi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

using namespace vorn;
using namespace vorn::test;

namespace {

struct Costi_prova : ::testing::Test
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella articoli{QStringLiteral("ARTICOLI")}, ordmovf{QStringLiteral("ORDMOVF")}, movdet{QStringLiteral("MOVDET")},
        causali{QStringLiteral("CAUSAMAG")}, ditta{QStringLiteral("DITTA")};
    uint32_t a1 = 0, a2 = 0, a4 = 0, a5 = 0;

    void SetUp() override
    {
        for (Tabella *t : {&articoli, &ordmovf, &movdet, &causali, &ditta})
            apriTabella(*t, t->Nome());
        aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
        // 1 moves the last cost, 2 does not.
        aggiungi(causali, {{"CODICE", 1}, {"TIPO", QStringLiteral("C")}, {"COSTO_ULT", QStringLiteral("S")}});
        aggiungi(causali, {{"CODICE", 2}, {"TIPO", QStringLiteral("C")}});
        a1 =
            aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"COSTO_ULT", 1}, {"DATA_U_COS", QDate(2020, 1, 1)}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"COSTO_OLD", 2},
                                 {"DATA_C_OLD", QDate(2024, 12, 1)},
                                 {"COSTO_ORD", 5},
                                 {"DATA_C_ORD", QDate(2025, 3, 1)}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}});
        a4 = aggiungi(articoli, {{"CODICE", QStringLiteral("A4")}});
        a5 = aggiungi(articoli, {{"CODICE", QStringLiteral("A5")},
                                 {"COSTO_ULT", 7},
                                 {"DATA_U_COS", QDate(2023, 1, 1)},
                                 {"COSTO_OLD", 6},
                                 {"DATA_C_OLD", QDate(2024, 6, 1)},
                                 {"COSTO_ORD", 8},
                                 {"DATA_C_ORD", QDate(2024, 12, 1)}});
        articoli.Unlock(0);
    }
    static void riga_ordine(Tabella &t, const char *art, int numero, const QDate &d, double prezzo, double s1 = 0,
                            double s2 = 0, double sl = 0, const char *tipo = "A")
    {
        aggiungi(t, {{"TIPO", QString::fromLatin1(tipo)},
                     {"ARTICOLO", QString::fromLatin1(art)},
                     {"NUMERO", numero},
                     {"DATA", d},
                     {"PREZZO", prezzo},
                     {"SCONTO1", s1},
                     {"SCONTO2", s2},
                     {"SCONTOLIST", sl}});
    }
    static void carico(Tabella &t, const char *art, int numero, const QDate &d, double costo, int causale = 1,
                       const char *tipomov = "C")
    {
        aggiungi(t, {{"TIPO", QStringLiteral("A")},
                     {"ARTICOLO", QString::fromLatin1(art)},
                     {"N_REGISTRA", numero},
                     {"DATA_REG", d},
                     {"DATACOS", d},
                     {"CAUSALE", causale},
                     {"TIPOMOV", QString::fromLatin1(tipomov)},
                     {"COSTONET", costo}});
    }
    // The movements of both years: the earliest cost date is 10.05.2024.
    void movimenti()
    {
        carico(movdet, "A1", 5, QDate(2025, 3, 1), 4);
        carico(movdet, "A1", 7, QDate(2025, 3, 1), 4.5);
        carico(movdet, "A1", 9, QDate(2025, 6, 1), 99, 2);
        carico(movdet, "A1", 10, QDate(2025, 6, 2), 98, 1, "S");
        carico(movdet, "A2", 3, QDate(2025, 2, 1), 9);
        carico(movdet, "A9", 4, QDate(2025, 2, 1), 1);
        Tabella vecchio;
        vecchio.Apri_in(AreaDiLavoro::q(area.anni.at(0)), QStringLiteral("MOVDET.DBF"), {}, false, false);
        carico(vecchio, "A4", 2, QDate(2024, 5, 10), 3);
    }
    struct Costo
    {
        double ultimo, vecchio, ordinato;
        QDate d_ultimo, d_vecchio, d_ordinato;
        bool operator==(const Costo &) const = default;
    };
    Costo costo(uint32_t r)
    {
        articoli.Refresh();
        articoli.Go(r);
        return {articoli.GetDouble("COSTO_ULT"), articoli.GetDouble("COSTO_OLD"), articoli.GetDouble("COSTO_ORD"),
                articoli.GetDate("DATA_U_COS"),  articoli.GetDate("DATA_C_OLD"),  articoli.GetDate("DATA_C_ORD")};
    }
};

} // namespace

TEST(PrezzoNettoOrdine, DiscountsOneOnTheOtherTruncated)
{
    const struct
    {
        double prezzo, s1, s2, sl, netto;
    } casi[] = {{100, 10, 5, 2, 83.79},   {0, 10, 0, 0, 0},         {50, 0, 0, 0, 50},
                {10, 33.33, 0, 0, 6.667}, {1, 0, 0, 33.33, 0.6667}, {2.5, 12.5, 0, 0, 2.1875}};
    for (const auto &c : casi)
        EXPECT_DOUBLE_EQ(Prezzo_netto_ordine(c.prezzo, c.s1, c.s2, c.sl), c.netto) << c.prezzo << " " << c.s1;
}

TEST_F(Costi_prova, OrderedCostFromTheLatestOrderOfEachCode)
{
    // A1: order 10 of 01.02 nets 83.79; orders 11 and 12 of 01.04, the
    // higher number counts, its best line 50 (the other nets 30).
    riga_ordine(ordmovf, "A1", 10, QDate(2025, 2, 1), 100, 10, 5, 2);
    riga_ordine(ordmovf, "A1", 11, QDate(2025, 4, 1), 70);
    riga_ordine(ordmovf, "A1", 12, QDate(2025, 4, 1), 50);
    riga_ordine(ordmovf, "A1", 12, QDate(2025, 4, 1), 60, 50);
    // A2's latest order has price 0; Z9 is no article; a vehicle line.
    riga_ordine(ordmovf, "A2", 13, QDate(2025, 3, 1), 0);
    riga_ordine(ordmovf, "Z9", 14, QDate(2025, 3, 2), 10);
    riga_ordine(ordmovf, "A5", 15, QDate(2024, 1, 1), 10, 0, 0, 0, "M");

    const Calcolo_costi c = Calcola_costi(Costo_ripristino::Ordinato, false, nullptr);
    ASSERT_FALSE(c.errore);
    EXPECT_EQ(c.inizio, QDate(2025, 2, 1));
    ASSERT_EQ(c.righe.size(), 3u);
    const Esito_costi e = Scrivi_costi(Costo_ripristino::Ordinato, false, c, nullptr);
    ASSERT_EQ(e.stato, Esito_costi::Stato::Scritto);
    EXPECT_EQ(Riepilogo_costi(Costo_ripristino::Ordinato, false, e),
              QStringLiteral("ATTENZIONE !\n\nArticoli puliti 1 su 5\n\nArticoli ripristinati 1 su 3\n\nOperazione "
                             "Terminata."));
    EXPECT_EQ(costo(a1).ordinato, 50);
    EXPECT_EQ(costo(a1).d_ordinato, QDate(2025, 4, 1));

    // Again with a bar: it runs over the 5 records while clearing, then
    // over the 3 rows.
    Avanzamento_prova barra;
    ASSERT_EQ(Scrivi_costi(Costo_ripristino::Ordinato, false, c, &barra).stato, Esito_costi::Stato::Scritto);
    ASSERT_GE(barra.posizioni.size(), 8);
    EXPECT_EQ(
        barra.posizioni.mid(0, 8),
        (QStringList{QStringLiteral("1/5"), QStringLiteral("2/5"), QStringLiteral("3/5"), QStringLiteral("4/5"),
                     QStringLiteral("5/5"), QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    EXPECT_EQ(costo(a2).ordinato, 0);
    EXPECT_FALSE(costo(a2).d_ordinato.isValid());
    // Older than every order on file: kept.
    EXPECT_EQ(costo(a5).ordinato, 8);
    EXPECT_EQ(costo(a5).d_ordinato, QDate(2024, 12, 1));
    // The last costs are not touched.
    EXPECT_EQ(costo(a1).ultimo, 1);
}

TEST_F(Costi_prova, LastAndPreviousCostOverTheYears)
{
    movimenti();
    const Calcolo_costi c = Calcola_costi(Costo_ripristino::Ultimo, false, nullptr);
    ASSERT_FALSE(c.errore);
    EXPECT_EQ(c.inizio, QDate(2024, 5, 10));
    // A1 last and previous, A2 last, A4 last; A9 is no article.
    ASSERT_EQ(c.righe.size(), 4u);
    const Esito_costi e = Scrivi_costi(Costo_ripristino::Ultimo, false, c, nullptr);
    ASSERT_EQ(e.stato, Esito_costi::Stato::Scritto);
    EXPECT_EQ(Riepilogo_costi(Costo_ripristino::Ultimo, false, e),
              QStringLiteral("ATTENZIONE !\n\nArticoli puliti 2 su 5\n\nCosti ripristinati 4 su 4\n\nOperazione "
                             "Terminata."));
    // The same date: number 7 is the last cost, number 5 the previous.
    EXPECT_EQ(costo(a1), (Costo{4.5, 4, 0, QDate(2025, 3, 1), QDate(2025, 3, 1), {}}));
    EXPECT_EQ(costo(a2), (Costo{9, 0, 5, QDate(2025, 2, 1), {}, QDate(2025, 3, 1)}));
    EXPECT_EQ(costo(a4), (Costo{3, 0, 0, QDate(2024, 5, 10), {}, {}}));
    // The last cost older than the sources stays, the previous one goes.
    EXPECT_EQ(costo(a5), (Costo{7, 0, 8, QDate(2023, 1, 1), {}, QDate(2024, 12, 1)}));
}

// The status texts of the selection phases, in order.
TEST_F(Costi_prova, SelectionShowsItsPhases)
{
    movimenti();
    Avanzamento_prova ultimo;
    Calcola_costi(Costo_ripristino::Ultimo, false, &ultimo);
    QStringList attese{QStringLiteral("-1: Selezione Movimenti in corso ...")};
    for (int fase = 1; fase <= 6; ++fase)
        attese << QStringLiteral("-1: Selezione %1/6 Articoli e Data in corso ...").arg(fase);
    attese << QStringLiteral("-1: Selezione Articoli, Data, Numero e Costo in corso ...");
    ultimo.testi.removeAll(QStringLiteral("-1:"));
    EXPECT_EQ(ultimo.testi, attese);

    Avanzamento_prova ordinato;
    Calcola_costi(Costo_ripristino::Ordinato, true, &ordinato);
    ordinato.testi.removeAll(QStringLiteral("-1:"));
    EXPECT_EQ(ordinato.testi, (QStringList{QStringLiteral("-1: Selezione Mezzi e Data in corso ..."),
                                           QStringLiteral("-1: Selezione Mezzi, Data e Numero in corso ..."),
                                           QStringLiteral("-1: Selezione Mezzi, Data, Numero e Costo in corso ...")}));
}

TEST_F(Costi_prova, AKilledRestoreLeavesTheOldCostsOrTheNewWhole)
{
    movimenti();
    const std::vector<Costo> prima{costo(a1), costo(a2), costo(a4), costo(a5)};
    const Calcolo_costi c = Calcola_costi(Costo_ripristino::Ultimo, false, nullptr);
    const std::vector<Costo> dopo{{4.5, 4, 0, QDate(2025, 3, 1), QDate(2025, 3, 1), {}},
                                  {9, 0, 5, QDate(2025, 2, 1), {}, QDate(2025, 3, 1)},
                                  {3, 0, 0, QDate(2024, 5, 10), {}, {}},
                                  {7, 0, 8, QDate(2023, 1, 1), {}, QDate(2024, 12, 1)}};
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&c] { return Scrivi_costi(Costo_ripristino::Ultimo, false, c, nullptr).stato == Esito_costi::Stato::Scritto; },
        [&](long k) {
            const std::vector<Costo> ora{costo(a1), costo(a2), costo(a4), costo(a5)};
            ASSERT_TRUE(ora == prima || ora == dopo) << "killed at write " << k;
        });
    EXPECT_GT(uccisioni, 2);
    EXPECT_EQ((std::vector<Costo>{costo(a1), costo(a2), costo(a4), costo(a5)}), dopo);
}

// The vehicle models: their own kind of lines, the last cost in COSTO.
TEST_F(Costi_prova, VehicleModelsTakeTheirOwnLines)
{
    Tabella mezzi{QStringLiteral("MEZZI")};
    apriTabella(mezzi, mezzi.Nome());
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("A1")}});
    mezzi.Unlock(0);
    riga_ordine(ordmovf, "A1", 30, QDate(2025, 5, 1), 20000, 10, 0, 0, "M");
    riga_ordine(ordmovf, "A1", 31, QDate(2025, 5, 2), 99, 0, 0, 0, "A");
    aggiungi(movdet, {{"TIPO", QStringLiteral("M")},
                      {"ARTICOLO", QStringLiteral("A1")},
                      {"N_REGISTRA", 40},
                      {"DATACOS", QDate(2025, 6, 1)},
                      {"CAUSALE", 1},
                      {"TIPOMOV", QStringLiteral("C")},
                      {"COSTONET", 18500}});
    for (Costo_ripristino c : {Costo_ripristino::Ordinato, Costo_ripristino::Ultimo}) {
        const Calcolo_costi calcolo = Calcola_costi(c, true, nullptr);
        ASSERT_EQ(calcolo.righe.size(), 1u);
        EXPECT_EQ(Scrivi_costi(c, true, calcolo, nullptr).stato, Esito_costi::Stato::Scritto);
    }
    mezzi.Refresh();
    mezzi.Go(m1);
    EXPECT_EQ(mezzi.GetDouble("COSTO_ORD"), 18000);
    EXPECT_EQ(mezzi.GetDate("DATA_C_ORD"), QDate(2025, 5, 1));
    EXPECT_EQ(mezzi.GetDouble("COSTO"), 18500);
    EXPECT_EQ(mezzi.GetDate("DATA_U_COS"), QDate(2025, 6, 1));
    // The article of the same code keeps its figures.
    EXPECT_EQ(costo(a1).ultimo, 1);
    EXPECT_EQ(costo(a1).ordinato, 0);
}

// A load posted between the question and the writes is read again under
// the lock: its cost is the last one, not overwritten by the older.
TEST_F(Costi_prova, ALoadPostedAfterTheQuestionCounts)
{
    movimenti();
    const Calcolo_costi c = Calcola_costi(Costo_ripristino::Ultimo, false, nullptr);
    ASSERT_EQ(c.righe.size(), 4u);
    carico(movdet, "A2", 11, QDate(2025, 7, 1), 9.5);
    const Esito_costi e = Scrivi_costi(Costo_ripristino::Ultimo, false, c, nullptr);
    ASSERT_EQ(e.stato, Esito_costi::Stato::Scritto);
    EXPECT_EQ(e.righe, 5);
    EXPECT_EQ(costo(a2), (Costo{9.5, 9, 5, QDate(2025, 7, 1), QDate(2025, 2, 1), QDate(2025, 3, 1)}));
}
