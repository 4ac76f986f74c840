// The percentage and cost rules of the statistics: each case through the
// SQL text on a connection and through its C++ twin, values worked by hand.

#include "lib/documenti/base/importi.h"
#include "lib/statistiche/analisi/costo_articolo.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "platform/sql/sql_connection.h"
#include "tests/platform/sql/sql_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Four decimals match the N 15,4 fields A and B, so the SQL side computes on the same figures as
// the C++ twin: 66.667 is written as "66.6670".
std::string numero(double v)
{
    return QString::number(v, 'f', 4).toStdString();
}

TEST(PercentualiStatistiche, DeviationAndShareInSqlAndCpp)
{
    // The deviation is (a - b) divided by the greater of the two, signs included, times 100. 120 /
    // 100 gives 20 / 120 = 16.67, and -50 / -100 gives 50 / -50 = -100. A zero on either side
    // gives 0, so 0 / 100 is not -100.
    struct Caso
    {
        double a, b;
        // The added 0.0049 pushes a negative result towards zero before the cut: 100 / 200 is -50
        // + 0.0049 = -49.9951, cut to -49.99, while the rounded column keeps -50.00. Positive
        // results mostly agree in both columns, so the negative rows are the ones that tell the
        // two rules apart.
        double troncata;    // Truncate(x + 0.0049, 2)
        double arrotondata; // Percentuale_differenza_prezzi, half up
        // The small addend goes on a before the division, so a share of nothing is 0.00001 and not
        // 0. For 100 / 66.667 it lifts 149.99925 to 149.999265. A base of 0 gives 0.
        double quota;       // (a + 0.00001) / b * 100
    } casi[] = {
        {120, 100, 16.67, 16.67, 120.00001},
        {100, 120, -16.66, -16.67, 83.33334166666667},
        {100, 200, -49.99, -50.00, 50.000005},
        {200, 100, 50.00, 50.00, 200.00001},
        {100, 125, -19.99, -20.00, 80.000008},
        {100, 80, 20.00, 20.00, 125.0000125},
        {0, 100, 0, 0, 0.00001},
        {100, 100, 0, 0, 100.00001},
        {100, 66.667, 33.33, 33.33, 149.999265},
        {-50, -100, -99.99, -100.00, 49.99999},
        {250, 0, 0, 0, 0},
    };
    test::TempFolder dir;
    sqltest::Rows righe;
    int id = 0;
    for (const Caso &c : casi)
        righe.push_back({std::to_string(++id), numero(c.a), numero(c.b)});
    // IDs run from 1 in the order of casi. ORDER BY ID below relies on this to bring the rows back
    // in step with the array.
    sqltest::makeDbf(dir / "CASI.DBF", {{"ID", 'N', 3, 0}, {"A", 'N', 15, 4}, {"B", 'N', 15, 4}}, righe);
    SqlConnection sql;
    sql.setConnectPath(dir.path());
    ASSERT_TRUE(sql.connect());
    // The statement chains compute on connection tables, where 0 is a value
    // (on a DBF field it would read as empty).
    ASSERT_TRUE(sql.exec("SELECT ID, A, B INTO #CASI FROM CASI")) << sql.lastError().toStdString();
    SqlRowSet rs;
    ASSERT_TRUE(sql.open({"SELECT ID, " + Percentuale_sql("A", "B") + " AS P, ", Quota_sql("A", "B") + " AS Q ",
                          "FROM #CASI ORDER BY ID"},
                         rs))
        << sql.lastError().toStdString();
    // The loop below moves the row set and the array forward together, so a missing row would set
    // every later case against the wrong figures. The test stops here instead.
    ASSERT_EQ(rs.recordCount(), int(std::size(casi)));
    for (const Caso &c : casi) {
        const std::string nome = std::to_string(c.a) + " / " + std::to_string(c.b);
        EXPECT_DOUBLE_EQ(rs.getDouble("P"), c.troncata) << nome;
        EXPECT_DOUBLE_EQ(Percentuale_troncata(c.a, c.b), c.troncata) << nome;
        EXPECT_DOUBLE_EQ(Percentuale_differenza_prezzi(2, c.a, c.b), c.arrotondata) << nome;
        // The share is not rounded, so it is compared within a tolerance. The deviations above end
        // at two decimals and can be compared as equal doubles.
        EXPECT_NEAR(rs.getDouble("Q"), c.quota, 1e-6) << nome;
        EXPECT_NEAR(Quota_su_base(c.a, c.b), c.quota, 1e-6) << nome;
        rs.next();
    }
}

TEST(PercentualiStatistiche, RatiosAndMarginsOfTheRecordLoops)
{
    // This one returns a bare fraction, neither multiplied by 100 nor rounded: (120 - 100) / 120 =
    // 1/6. Like the percentage, it divides by the greater value and gives 0 when either side is 0.
    EXPECT_NEAR(Scostamento_relativo(120, 100), 1.0 / 6, 1e-12);
    EXPECT_NEAR(Scostamento_relativo(100, 120), -1.0 / 6, 1e-12);
    EXPECT_EQ(Scostamento_relativo(0, 5), 0);
    EXPECT_EQ(Scostamento_relativo(5, 0), 0);
    EXPECT_EQ(Scostamento_relativo(100, 100), 0);

    // The margin is taken on the greater of price and cost: 100 against 80 is 20 / 100 = 20, and
    // 80 against 100 is -20 / 100 = -20, not -25. The third argument is added to the cost, so 80 +
    // 10 leaves 10.
    EXPECT_DOUBLE_EQ(Margine_ricarico(100, 80), 20);
    EXPECT_DOUBLE_EQ(Margine_ricarico(100, 80, 10), 10);
    EXPECT_DOUBLE_EQ(Margine_ricarico(80, 100), -20);
    EXPECT_EQ(Margine_ricarico(100, 0, 10), 0);               // no cost: no margin
    EXPECT_DOUBLE_EQ(Margine_ricarico(100, 0, 10, true), 90); // tested on cost plus addition
    // The addition alone brings the cost up to the price: 60 + 40 = 100, so nothing is left.
    EXPECT_EQ(Margine_ricarico(100, 60, 40), 0);
    EXPECT_EQ(Margine_ricarico(0, 60), 0);
}

TEST(PercentualiStatistiche, ReturnShareAndVehicleMarginInSqlAndCpp)
{
    // Both rules divide by the greater value. 12 returned of 10 sold is 10 / 12 with the sign
    // turned, -83.33, and the vehicle margin of 12 on 10 is 2 / 12 = 16.67. With -500 and -2180
    // the greater is -500, so the margin is 1680 / -500 = -336, while the share of a negative
    // return is 0. A zero on either side gives 0 for both.
    struct Caso
    {
        double a, b;
        double quota; // a returned of b sold
        double mezzi; // revenue a on cost b
    } casi[] = {
        {5, 200, 2.5, 97.5},  {12, 10, -83.33333333333333, 16.666666666666664},
        {0, 10, 0, 0},        {5, 0, 0, 0},
        {1000, 800, -80, 20},                         // more returned than sold: negative
        {800, 1000, 80, 20},                          // a loss shows positive, on the cost
        {5, 5, 100, 0},       {-500, -2180, 0, -336}, // a credit note keeps the formula
    };
    test::TempFolder dir;
    sqltest::Rows righe;
    int id = 0;
    for (const Caso &c : casi)
        righe.push_back({std::to_string(++id), numero(c.a), numero(c.b)});
    sqltest::makeDbf(dir / "CASI.DBF", {{"ID", 'N', 3, 0}, {"A", 'N', 15, 4}, {"B", 'N', 15, 4}}, righe);
    SqlConnection sql;
    sql.setConnectPath(dir.path());
    ASSERT_TRUE(sql.connect());
    SqlRowSet rs;
    // Unlike the first test, the rules run here straight on the DBF fields, where a 0 reads as
    // empty. The cases 0 / 10 and 5 / 0 must still come out as 0.
    ASSERT_TRUE(sql.open({"SELECT ID, " + Quota_percentuale_sql("A", "B") + " AS Q, ",
                          Margine_mezzi_sql("A", "B") + " AS M ", "FROM CASI ORDER BY ID"},
                         rs))
        << sql.lastError().toStdString();
    ASSERT_EQ(rs.recordCount(), int(std::size(casi)));
    for (const Caso &c : casi) {
        const std::string nome = std::to_string(c.a) + " / " + std::to_string(c.b);
        EXPECT_NEAR(rs.getDouble("Q"), c.quota, 1e-9) << nome;
        EXPECT_NEAR(Quota_percentuale(c.a, c.b), c.quota, 1e-9) << nome;
        EXPECT_NEAR(rs.getDouble("M"), c.mezzi, 1e-9) << nome;
        EXPECT_NEAR(Margine_mezzi(c.a, c.b), c.mezzi, 1e-9) << nome;
        rs.next();
    }
}

TEST(CostoArticolo, CaseTextAndTwinGiveTheSameCost)
{
    test::TempFolder dir;
    // A field left blank here is a member left at its default in the map of the C++ twin. The two
    // lists must be changed together, or the SQL text and the twin would be given different
    // articles.
    sqltest::makeDbf(dir / "ARTICOLI.DBF",
                     {{"CODICE", 'C', 10, 0},
                      {"COSTO_ULT", 'N', 12, 4},
                      {"COS_MED_PO", 'N', 12, 4},
                      {"PREZZO_1", 'N', 12, 4},
                      {"CLASCONTI", 'C', 5, 0},
                      {"ALIQUOTA", 'C', 4, 0},
                      {"COSTO_LAV", 'N', 12, 4},
                      {"COSTO_ALT", 'N', 12, 4}},
                     {{"A1", "10", "12", "", "", "", "", ""},
                      {"A2", "", "12", "100", "C1", "22", "1.5", ""},
                      {"A3", "", "", "50", "", "", "", ""},
                      {"A4", "8", "", "", "", "", "1.5", "0.25"},
                      {"A5", "", "", "19.99", "C2", "04", "", ""},
                      {"A6", "", "", "10", "C1", "EX", "", ""},
                      {"A7", "-5", "", "", "", "", "", ""}});
    sqltest::makeDbf(dir / "TAB_CLS.DBF", {{"CODICE", 'C', 5, 0}, {"SCONTOA_M", 'N', 6, 2}},
                     {{"C1", "30"}, {"C2", "12.5"}});
    sqltest::makeDbf(dir / "TAB_IVA.DBF", {{"CODICE", 'C', 4, 0}, {"ALIQUOTA", 'N', 5, 2}},
                     {{"22", "22"}, {"04", "4"}, {"EX", "0"}});
    // The same articles as the CASE reads them (class discount and rate joined).
    const std::map<QString, Dati_costo_articolo> articoli{
        {"A1", {.costo_ult = 10, .cos_med_po = 12}},
        {"A2", {.cos_med_po = 12, .prezzo_1 = 100, .sconto_classe = 30, .aliquota = 22, .costo_lav = 1.5}},
        {"A3", {.prezzo_1 = 50}},
        {"A4", {.costo_ult = 8, .costo_lav = 1.5, .costo_alt = 0.25}},
        {"A5", {.prezzo_1 = 19.99, .sconto_classe = 12.5, .aliquota = 4}},
        {"A6", {.prezzo_1 = 10, .sconto_classe = 30}},
        {"A7", {.costo_ult = -5}},
    };
    using S = Scelta_costo;
    using X = Altro_costo;
    // Ultimo and Medio alone do not fall back on each other: A2 has an average of 12, yet Ultimo
    // goes on to the list price less the class discount, 70.00. Ultimo_o_medio takes that 12, as
    // the last cost is blank.
    struct Caso
    {
        const char *articolo;
        S scelta;
        bool ivati;
        X altro;
        // A cost that comes from the list price is expected at two decimals: 57.3770 becomes 57.38
        // and 16.8185 becomes 16.82. An extra cost is added only where a cost was found.
        double costo;
    } casi[] = {
        {"A1", S::Ultimo_o_medio, false, X::Nessuno, 10},
        {"A1", S::Medio_o_ultimo, false, X::Nessuno, 12},
        {"A1", S::Ultimo, false, X::Nessuno, 10},
        {"A1", S::Medio, false, X::Nessuno, 12},
        {"A2", S::Ultimo_o_medio, false, X::Nessuno, 12},
        {"A2", S::Ultimo, false, X::Nessuno, 70.00},     // 100 less 30 %
        {"A2", S::Ultimo, true, X::Nessuno, 57.38},      // 100 / 1.22 = 81.9672, less 30 % = 57.3770
        {"A2", S::Ultimo, true, X::Lavorazione, 58.88},  // plus the working cost 1.50
        {"A3", S::Ultimo_o_medio, false, X::Nessuno, 0}, // no class: no list-price cost
        {"A4", S::Ultimo, false, X::Lavorazione, 9.5},
        {"A4", S::Ultimo, false, X::Altro, 8.25},
        {"A4", S::Ultimo, false, X::Entrambi, 9.75},
        {"A4", S::Medio, false, X::Entrambi, 0},    // ELSE 0 takes no extra cost
        {"A5", S::Medio, false, X::Nessuno, 17.49}, // 19.99 * 0.875 = 17.49125
        {"A5", S::Medio, true, X::Nessuno, 16.82},  // 19.99 / 1.04 = 19.2212, * 0.875 = 16.8185
        {"A6", S::Ultimo, true, X::Nessuno, 7.00},  // rate 0: the price as it is
        {"A7", S::Ultimo, false, X::Nessuno, 0},    // a negative cost is no cost
    };
    SqlConnection sql;
    sql.setConnectPath(dir.path());
    ASSERT_TRUE(sql.connect());
    for (const Caso &c : casi) {
        std::vector<QString> l{QStringLiteral("SELECT A.CODICE, ")};
        // The cost text comes in pieces that go into the select list as they are. They must also
        // name their column, since the test reads it as COSTO and adds no alias of its own.
        for (const QString &r : Costo_articolo_sql(c.scelta, c.ivati, c.altro))
            l.push_back(r);
        l.push_back(QStringLiteral("FROM ARTICOLI A "));
        // The joins take the same ivati as the cost text, because the list price with VAT needs
        // the article's rate to be at hand.
        for (const QString &r : Join_costo_articolo_sql(c.ivati))
            l.push_back(r);
        l.push_back(QStringLiteral("WHERE A.CODICE = ?"));
        SqlRowSet rs;
        ASSERT_TRUE(sql.open(l, rs, {SqlValue::text(QString::fromLatin1(c.articolo))}))
            << sql.lastError().toStdString();
        // The joins must neither drop nor repeat an article: A3 has no class and no VAT code and
        // must still give its one row.
        ASSERT_EQ(rs.recordCount(), 1) << c.articolo;
        const std::string nome = std::string(c.articolo) + " scelta " + std::to_string(int(c.scelta)) +
                                 (c.ivati ? " ivati" : "") + " altro " + std::to_string(int(c.altro));
        EXPECT_NEAR(rs.getDouble("COSTO"), c.costo, 1e-9) << nome;
        EXPECT_NEAR(Costo_articolo_statistica(articoli.at(c.articolo), c.scelta, c.ivati, c.altro), c.costo, 1e-9)
            << nome;
    }
    // With no cost asked there is no SQL text at all, so a caller that builds a select list gets
    // no COSTO column from it. The twin answers 0, even for A1, which has both costs.
    EXPECT_TRUE(Costo_articolo_sql(S::Nessuno, true).empty());
    EXPECT_EQ(Costo_articolo_statistica(articoli.at("A1"), S::Nessuno, false), 0);
}

TEST(CostoArticolo, VehicleCost)
{
    test::TempFolder dir;
    // M1 is there twice, with one frame in stock and one sold on account, so the cost has to be
    // decided frame by frame and not by model code. T3 has both fields blank.
    sqltest::makeDbf(dir / "MEZZITEL.DBF",
                     {{"CODICE", 'C', 10, 0}, {"TELAIO", 'C', 20, 0}, {"CVEND", 'N', 1, 0}, {"COSTO", 'N', 12, 2}},
                     {{"M1", "T1", "0", "15000"}, {"M1", "T2", "1", "14000"}, {"M2", "T3", "", ""}});
    SqlConnection sql;
    sql.setConnectPath(dir.path());
    ASSERT_TRUE(sql.connect());
    std::vector<QString> l{QStringLiteral("SELECT A.TELAIO, ")};
    for (const QString &r : Costo_mezzo_sql())
        l.push_back(r);
    // Column 1 is TELAIO, so the rows come as T1, T2, T3, the order of the three arrays below.
    l.push_back(QStringLiteral("FROM MEZZITEL A ORDER BY 1"));
    SqlRowSet rs;
    ASSERT_TRUE(sql.open(l, rs)) << sql.lastError().toStdString();
    const double attesi[] = {15000, 0, 0}; // a frame sold on account (CVEND 1) has no cost
    const int cvend[] = {0, 1, 0};
    const double costo[] = {15000, 14000, 0};
    for (int i = 0; i < 3; ++i, rs.next()) {
        EXPECT_EQ(rs.getDouble("COSTO"), attesi[i]) << i;
        EXPECT_EQ(Costo_mezzo(cvend[i], costo[i]), attesi[i]) << i;
    }
}

TEST(CostoArticolo, AnalysisCostWithListPriceFallback)
{
    using S = Scelta_costo;
    // Builds an article that has only a list price and a class, so the cost can come from nowhere
    // else. The discounts fill the slots from the first one on, and classe_attiva stays at its
    // default, which the cases below need to be true.
    auto con_classe = [](double prezzo, std::initializer_list<double> sconti) {
        Articolo_costo_analisi a;
        a.prezzo_1 = prezzo;
        a.clasconti = QStringLiteral("C1");
        a.classe_trovata = true;
        int i = 0;
        for (double s : sconti)
            a.sconti_classe[i++] = s;
        return a;
    };
    // Class discounts are applied one after the other, not summed: 10 and 5 on 100 give 90, then
    // 85.50, and four times 10 gives 65.61. A 0 in between changes nothing and does not end the
    // list: 0, 20, 0, 0, 0, 10 gives 80, then 72.00.
    struct Caso
    {
        const char *nome;
        Articolo_costo_analisi a;
        S scelta;
        bool scorporo, lavorazione;
        double costo;
    } casi[] = {
        {"average after a zero last cost", {.cos_med_po = 8, .costo_lav = 1.5}, S::Ultimo_o_medio, false, false, 8},
        {"working cost added", {.cos_med_po = 8, .costo_lav = 1.5}, S::Ultimo_o_medio, false, true, 9.5},
        {"working cost not added to 0", {.costo_lav = 3}, S::Ultimo, false, true, 0},
        {"last cost first", {.costo_ult = 7, .cos_med_po = 8}, S::Ultimo_o_medio, false, false, 7},
        {"average first", {.costo_ult = 7, .cos_med_po = 8}, S::Medio_o_ultimo, false, false, 8},
        {"two class discounts", con_classe(100, {10, 5}), S::Ultimo, false, false, 85.50},
        {"four discounts folded", con_classe(100, {10, 10, 10, 10}), S::Medio, false, false, 65.61},
        {"zero discounts skipped", con_classe(100, {0, 20, 0, 0, 0, 10}), S::Medio, false, false, 72.00},
        {"VAT taken out first",
         [&] {
             Articolo_costo_analisi a = con_classe(122, {10});
             // The rate counts only when scorporo is asked: 122 / 1.22 = 100, less 10 % = 90.00.
             // The next case has the same article without it and keeps 122 less 10 % = 109.80.
             a.aliquota = 22;
             return a;
         }(),
         S::Ultimo, true, false, 90.00},
        {"VAT kept without scorporo",
         [&] {
             Articolo_costo_analisi a = con_classe(122, {10});
             a.aliquota = 22;
             return a;
         }(),
         S::Ultimo, false, false, 109.80},
        {"inactive class",
         [&] {
             Articolo_costo_analisi a = con_classe(100, {10});
             // The discount of 10 stays filled in, so the 0 expected here comes from the flag
             // alone. The same holds for classe_trovata in the next case.
             a.classe_attiva = false;
             return a;
         }(),
         S::Ultimo, false, false, 0},
        {"class not found",
         [&] {
             Articolo_costo_analisi a = con_classe(100, {10});
             a.classe_trovata = false;
             return a;
         }(),
         S::Ultimo, false, false, 0},
        {"negative cost", {.costo_ult = -3}, S::Ultimo, false, false, 0},
        {"no cost asked", {.costo_ult = 7}, S::Nessuno, false, false, 0},
    };
    for (const Caso &c : casi)
        EXPECT_NEAR(Costo_articolo_analisi(c.a, c.scelta, c.scorporo, c.lavorazione), c.costo, 1e-9) << c.nome;
}

} // namespace
