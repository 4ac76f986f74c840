// The cost analysis chains on small tables of two year folders, figures
// worked by hand: 9 before the period, 10 in March and 12 in June; the
// last month with any cost (September) ending every article's months; the
// later day, then the higher number, then the higher cost of a month; the
// average of every cost up to each month; an earlier year's causals of its
// own; order lines with their discounts in cascade; the periods of a year
// starting in July; the "only changed" filter and an apostrophe typed.

#include "lib/statistiche/analisi/costi_periodo.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/sql/catena_sql.h"
#include "platform/sql/sql_connection.h"
#include "tests/platform/sql/sql_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace vorn;

namespace {

class CostiPeriodo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "2025");
        sqltest::makeDbf(dir / "ARTICOLI.DBF",
                         {{"CODICE", 'C', 20, 0},
                          {"DESC", 'C', 40, 0},
                          {"COD_ART_FO", 'C', 20, 0},
                          {"UBICAZIONE", 'C', 10, 0},
                          {"CODICEBAR", 'C', 20, 0},
                          {"MMCC_FORAB", 'N', 4, 0},
                          {"SSSS_FORAB", 'N', 4, 0},
                          {"CATEGORIA", 'C', 5, 0},
                          {"TIPO_PROD", 'C', 5, 0},
                          {"GRUPPO", 'C', 10, 0},
                          {"STATUS", 'C', 5, 0},
                          {"STATUSA", 'C', 5, 0},
                          {"STATUSB", 'C', 5, 0},
                          {"STATUSC", 'C', 5, 0},
                          {"STATUSD", 'C', 5, 0}},
                         {{"A1", "VITE", "", "", "", "1", "1", "", "", "G1"},
                          {"B2", "DADO", "", "", "", "0", "0", "", "", "G2"},
                          {"C3", "L'ALBERO", "", "", "", "0", "0", "", "", "G1"}});
        sqltest::makeDbf(dir / "GRUPPI.DBF", {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 30, 0}}, {{"G1", "VITERIA"}});
        sqltest::makeDbf(dir / "FORNITOR.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 40, 0}},
                         {{"1", "1", "BETA SRL"}});
        for (const char *t : {"TIPOPROD.DBF", "TIPOSTMA.DBF"})
            sqltest::makeDbf(dir / t, {{"CODICE", 'C', 5, 0}, {"DESC", 'C', 30, 0}}, {});
        // Causals: this year 1 updates the last cost, 2 does not; the year
        // before, 2 does.
        const std::vector<DbfFieldDef> causali{{"CODICE", 'N', 5, 0}, {"COSTO_ULT", 'C', 1, 0}};
        sqltest::makeDbf(dir / "CAUSAMAG.DBF", causali, {{"1", "S"}, {"2", ""}});
        sqltest::makeDbf(dir / "2025" / "CAUSAMAG.DBF", causali, {{"1", ""}, {"2", "s"}});
        const std::vector<DbfFieldDef> movimenti{
            {"N_REGISTRA", 'N', 6, 0}, {"DATACOS", 'D', 8, 0},   {"CAUSALE", 'N', 3, 0},  {"TIPO", 'C', 1, 0},
            {"TIPOMOV", 'C', 1, 0},    {"ARTICOLO", 'C', 20, 0}, {"COSTONET", 'N', 15, 4}};
        sqltest::makeDbf(dir / "MOVDET.DBF", movimenti,
                         {// A1: 10 in March, 12 in June.
                          {"1", "20260310", "1", "A", "C", "A1", "10"},
                          {"2", "20260620", "1", "A", "c", "A1", "12"},
                          // Not costs: a causal without the flag, an unload, a zero, a text line.
                          // Nor a line whose code is written otherwise than the article's.
                          {"10", "20260720", "1", "A", "C", "a1", "77"},
                          {"3", "20260701", "2", "A", "C", "A1", "99"},
                          {"4", "20260701", "1", "A", "S", "A1", "99"},
                          {"5", "20260701", "1", "A", "C", "A1", "0"},
                          {"6", "20260701", "1", "D", "C", "A1", "99"},
                          // B2's September line is the latest of all.
                          {"7", "20260905", "1", "A", "C", "B2", "5"},
                          // C3 in June: the 15th beats the 10th, number 8 beats 4,
                          // then the higher cost.
                          {"9", "20260610", "1", "A", "C", "C3", "13"},
                          {"4", "20260615", "1", "A", "C", "C3", "11"},
                          {"8", "20260615", "1", "A", "C", "C3", "11.5"},
                          {"8", "20260615", "1", "A", "C", "C3", "12"}});
        // A1's 9 of the year before, on its own year's causal 2; causal 1
        // does not update there.
        sqltest::makeDbf(dir / "2025" / "MOVDET.DBF", movimenti,
                         {{"1", "20251120", "2", "A", "C", "A1", "9"}, {"2", "20251201", "1", "A", "C", "A1", "50"}});
        sqltest::makeDbf(dir / "ORDMOVF.DBF",
                         {{"NUMERO", 'N', 6, 0},
                          {"DATA", 'D', 8, 0},
                          {"TIPO", 'C', 1, 0},
                          {"ARTICOLO", 'C', 20, 0},
                          {"PREZZO", 'N', 15, 4},
                          {"SCONTO1", 'N', 5, 2},
                          {"SCONTO2", 'N', 5, 2},
                          {"SCONTOLIST", 'N', 5, 2}},
                         {{"1", "20251215", "A", "A1", "80", "0", "0", "0"},
                          {"2", "20260210", "A", "A1", "100", "10", "5", "0"},
                          {"3", "20260412", "A", "A1", "100", "50", "50", "0"},
                          {"4", "20260502", "A", "A1", "0", "0", "0", "0"}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect());
        const QString radice = QString::fromStdString(dir.path().string());
        const QString anno1 = QDir(radice).filePath(QStringLiteral("2025"));
        const auto p = [&](const QString &cartella, const char *n) {
            return Percorso_tabella_sql(cartella, QString::fromLatin1(n));
        };
        t.articoli = p(radice, "ARTICOLI");
        t.tipoprod = p(radice, "TIPOPROD");
        t.gruppi = p(radice, "GRUPPI");
        t.fornitori = p(radice, "FORNITOR");
        t.tipostma = p(radice, "TIPOSTMA");
        t.ordmovf = p(radice, "ORDMOVF");
        t.movimenti = {{p(radice, "MOVDET"), p(radice, "CAUSAMAG")}, {p(anno1, "MOVDET"), p(anno1, "CAUSAMAG")}};
        s.articoli.da = QStringLiteral("A");
        s.articoli.a = QStringLiteral("Z");
        s.inizio = QDate(2026, 1, 1);
    }
    // Rows by GR2's code: column -> value (numbers with 4 decimals).
    // tipi: each column's type, width and decimals, and each value's kind.
    std::map<QString, std::map<QString, QString>> esegui(int *ultimo = nullptr, std::string *tipi = nullptr)
    {
        const Periodi_costi per = Periodi_di(s.inizio);
        // Each run on a connection of its own, as the form does: the "#"
        // tables go with it.
        c.disconnect();
        EXPECT_TRUE(c.connect());
        Catena_sql k1(c);
        const bool precedenti = Catena_costi_righe(k1, s, t, per);
        SqlRowSet data;
        EXPECT_EQ(k1.Esegui(data), Catena_sql::Esito::Fatto) << k1.Messaggio().toStdString();
        data.first();
        const int l = Ultimo_periodo(data.eof() ? QDate() : data.getDate("DATA"), per);
        if (ultimo)
            *ultimo = l;
        Catena_sql k2(c);
        Catena_costi_mesi(k2, s, per, l, precedenti);
        SqlRowSet rs;
        EXPECT_EQ(k2.Esegui(rs), Catena_sql::Esito::Fatto) << k2.Messaggio().toStdString();
        std::map<QString, std::map<QString, QString>> righe;
        if (tipi) {
            tipi->clear();
            for (const SqlColumn &col : rs.columns())
                *tipi +=
                    col.name + ":" + col.type + std::to_string(col.width) + "." + std::to_string(col.decimals) + " ";
            for (rs.first(); !rs.eof(); rs.next())
                for (const SqlColumn &col : rs.columns())
                    *tipi += char('0' + int(rs.value(col.name).type));
        }
        for (rs.first(); !rs.eof(); rs.next()) {
            const QString gr2 = rs.getString("GR2").trimmed();
            const QString codice = gr2.section(QLatin1Char(' '), 0, 0);
            for (const SqlColumn &col : rs.columns()) {
                const QString nome = QString::fromStdString(col.name);
                righe[codice][nome] = rs.value(col.name).type == SqlValue::Text
                                          ? rs.getString(col.name).trimmed()
                                          : QString::number(rs.getDouble(col.name), 'f', 4);
            }
        }
        return righe;
    }
    static QString mesi(std::map<QString, QString> &r, const char *prefisso)
    {
        QStringList l;
        for (int k = QString::fromLatin1(prefisso) == u"MESE" ? 0 : 1; k <= 12; ++k)
            l << r[QString::fromLatin1(prefisso) + QString::number(k)];
        return l.join(u' ');
    }

    test::TempFolder dir;
    SqlConnection c;
    Tabelle_costi t;
    Selezione_costi s;
};

TEST_F(CostiPeriodo, LastCostCarriedOnUpToTheLastMonthOfAll)
{
    int ultimo = 0;
    auto r = esegui(&ultimo);
    EXPECT_EQ(ultimo, 9);
    ASSERT_EQ(r.size(), 3u);
    // A1: 9 before (the earlier year's own causal), 10 from March, 12 from
    // June to September, nothing after the last month of all.
    EXPECT_EQ(mesi(r["A1"], "MESE"), QStringLiteral("9.0000 9.0000 9.0000 10.0000 10.0000 10.0000 12.0000 12.0000 "
                                                    "12.0000 12.0000 0.0000 0.0000 0.0000"));
    EXPECT_EQ(mesi(r["A1"], "PER_"), QStringLiteral("0.0000 0.0000 11.1100 0.0000 0.0000 20.0000 0.0000 0.0000 "
                                                    "0.0000 0.0000 0.0000 0.0000"));
    EXPECT_EQ(r["A1"]["PER_0"], QStringLiteral("33.3300"));
    // B2: nothing before September, no change.
    EXPECT_EQ(mesi(r["B2"], "MESE"), QStringLiteral("0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 "
                                                    "5.0000 0.0000 0.0000 0.0000"));
    EXPECT_EQ(r["B2"]["PER_0"], QStringLiteral("0.0000"));
    // C3: June's cost is 12.
    EXPECT_EQ(r["C3"]["MESE6"], QStringLiteral("12.0000"));
    EXPECT_EQ(r["C3"]["MESE9"], QStringLiteral("12.0000"));
    EXPECT_EQ(r["A1"]["GR1"], QStringLiteral("***"));
    EXPECT_EQ(r["A1"]["GR2"], QStringLiteral("A1 / VITE"));
}

// A code is compared as stored: the article " AB" takes its line " AB",
// not the line "AB"; the latest month is that of its own line. Read
// straight or grouped, last cost and average alike.
TEST_F(CostiPeriodo, ACodeWithALeadingBlankTakesOnlyItsOwnLines)
{
    sqltest::makeDbf(dir / "ARTICOLI.DBF", {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 40, 0}, {"GRUPPO", 'C', 10, 0}},
                     {{" AB", "SPINA", ""}});
    sqltest::makeDbf(dir / "MOVDET.DBF",
                     {{"N_REGISTRA", 'N', 6, 0},
                      {"DATACOS", 'D', 8, 0},
                      {"CAUSALE", 'N', 3, 0},
                      {"TIPO", 'C', 1, 0},
                      {"TIPOMOV", 'C', 1, 0},
                      {"ARTICOLO", 'C', 20, 0},
                      {"COSTONET", 'N', 15, 4}},
                     {{"1", "20260310", "1", "A", "C", " AB", "5"}, {"2", "20260415", "1", "A", "C", "AB", "7"}});
    s.articoli.da.clear();
    for (int costo : {0, 2})
        for (bool letti : {true, false}) {
            SCOPED_TRACE(testing::Message() << "costo " << costo << " letti " << letti);
            s.costo = costo;
            s.somme_in_lettura = letti;
            int ultimo = 0;
            auto r = esegui(&ultimo);
            EXPECT_EQ(ultimo, 3);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r["AB"]["GR2"], QStringLiteral("AB / SPINA"));
            EXPECT_EQ(mesi(r["AB"], "MESE").toStdString(),
                      "0.0000 0.0000 0.0000 5.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000");
        }
}

TEST_F(CostiPeriodo, AverageOfEveryCostUpToEachMonth)
{
    s.costo = 2;
    s.articoli.a = QStringLiteral("B2");
    auto r = esegui();
    // A1: 9; (9 + 10) / 2 from March; (9 + 10 + 12) / 3 = 10,3333 from June.
    EXPECT_EQ(mesi(r["A1"], "MESE"), QStringLiteral("9.0000 9.0000 9.0000 9.5000 9.5000 9.5000 10.3333 10.3333 "
                                                    "10.3333 10.3333 0.0000 0.0000 0.0000"));
    // 0,5 / 9 = 5,55 %; 0,8333 / 9,5 = 8,77 %; 1,3333 / 9 = 14,81 %, truncated.
    EXPECT_EQ(r["A1"]["PER_3"], QStringLiteral("5.5500"));
    EXPECT_EQ(r["A1"]["PER_6"], QStringLiteral("8.7700"));
    EXPECT_EQ(r["A1"]["PER_0"], QStringLiteral("14.8100"));
}

TEST_F(CostiPeriodo, OrderLinesWithTheirDiscounts)
{
    s.costo = 1;
    s.articoli.a = QStringLiteral("A1");
    int ultimo = 0;
    auto r = esegui(&ultimo);
    // 80 before; 100 - 10 % - 5 % = 85,5 in February; 100 - 50 % - 50 % = 25
    // in April, the latest line (May's has no price).
    EXPECT_EQ(ultimo, 4);
    EXPECT_EQ(mesi(r["A1"], "MESE").toStdString(),
              "80.0000 80.0000 85.5000 85.5000 25.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000");
    // 5,5 / 80 = 6,87 %; -60,5 / 85,5 = -70,76 %, truncated toward 0.
    EXPECT_EQ(r["A1"]["PER_2"], QStringLiteral("6.8700"));
    EXPECT_EQ(r["A1"]["PER_4"], QStringLiteral("-70.7600"));
}

TEST_F(CostiPeriodo, OnlyChangedGroupsAndAnApostrophe)
{
    s.solo_variazioni = true;
    s.raggruppa = 2;
    auto r = esegui();
    // B2 and C3 never change month to month: left out.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r["A1"]["GR1"], QStringLiteral("G1 / VITERIA"));
    // A typed range with an apostrophe, by description.
    s.solo_variazioni = false;
    s.articoli.ordine = 2;
    s.articoli.campo = QStringLiteral("DESC");
    s.articoli.da = QStringLiteral("L'ALBERO");
    s.articoli.a = QStringLiteral("L'ALBERO");
    r = esegui();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.begin()->second["GR2"], QStringLiteral("L'ALBERO / C3"));
    EXPECT_EQ(r.begin()->second["GR1"], QStringLiteral("G1 / VITERIA"));
}

TEST(PeriodiCosti, AYearFromJuly)
{
    const Periodi_costi p = Periodi_di(QDate(2024, 7, 1));
    EXPECT_EQ(p[0].chiave, 202407);
    EXPECT_EQ(p[0].etichetta, QStringLiteral("LUG. 24"));
    EXPECT_EQ(p[11].etichetta, QStringLiteral("GIU. 25"));
    EXPECT_EQ(p[11].chiave, 202506);
    EXPECT_EQ(Ultimo_periodo(QDate(2025, 1, 31), p), 7);
    EXPECT_EQ(Ultimo_periodo(QDate(2025, 7, 1), p), 12);
    EXPECT_EQ(Ultimo_periodo(QDate(), p), 12);
}

} // namespace

namespace {

TEST_F(CostiPeriodo, WithoutCostsInThePeriodTheCostBeforeRunsOn)
{
    s.inizio = QDate(2027, 1, 1);
    s.articoli.a = QStringLiteral("A1");
    int ultimo = 0;
    auto r = esegui(&ultimo);
    EXPECT_EQ(ultimo, 12);
    EXPECT_EQ(mesi(r["A1"], "MESE").toStdString(), "12.0000 12.0000 12.0000 12.0000 12.0000 12.0000 12.0000 12.0000 "
                                                   "12.0000 12.0000 12.0000 12.0000 12.0000");
    EXPECT_EQ(r["A1"]["PER_0"], QStringLiteral("0.0000"));
    s.solo_variazioni = true;
    EXPECT_TRUE(esegui().empty());
}

} // namespace

namespace {

// The latest lines read straight against the lines grouped in SQL, row for
// row: the fixture, then negative costs (one alone, one beside a later
// month, one before the period), a deleted line that would be the latest,
// a line of no date, a tie on the day across two years and the lines of
// an article out of the selection and of one not in the articles.
TEST_F(CostiPeriodo, LastCostReadStraightGivesTheRowsOfTheGrouping)
{
    const auto confronta = [this](const char *caso) {
        for (int raggruppa : {0, 2})
            for (bool variazioni : {false, true}) {
                s.raggruppa = raggruppa;
                s.solo_variazioni = variazioni;
                int ultimo_letto = 0, ultimo_sql = 0;
                std::string tipi_letti, tipi_sql;
                s.somme_in_lettura = true;
                const auto letti = esegui(&ultimo_letto, &tipi_letti);
                s.somme_in_lettura = false;
                const auto sql = esegui(&ultimo_sql, &tipi_sql);
                EXPECT_TRUE(variazioni || !sql.empty()) << caso;
                EXPECT_EQ(letti, sql) << caso << " " << raggruppa << " " << variazioni;
                EXPECT_EQ(tipi_letti, tipi_sql) << caso << " " << raggruppa << " " << variazioni;
                EXPECT_EQ(ultimo_letto, ultimo_sql) << caso;
            }
    };
    confronta("fixture");
    s.inizio = QDate(2026, 4, 1);
    confronta("from April");
    s.inizio = QDate(2026, 1, 1);

    sqltest::makeDbf(dir / "ARTICOLI.DBF", {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 40, 0}, {"GRUPPO", 'C', 10, 0}},
                     {{"A1", "VITE", "G1"},
                      {"D4", "BULLONE", "G1"},
                      {"E5", "RONDELLA", ""},
                      {"F6", "PERNO", ""},
                      {"ZZ", "FUORI", "G1"}});
    const std::vector<DbfFieldDef> movimenti{
        {"N_REGISTRA", 'N', 6, 0}, {"DATACOS", 'D', 8, 0},   {"CAUSALE", 'N', 3, 0},  {"TIPO", 'C', 1, 0},
        {"TIPOMOV", 'C', 1, 0},    {"ARTICOLO", 'C', 20, 0}, {"COSTONET", 'N', 15, 4}};
    sqltest::makeDbf(dir / "MOVDET.DBF", movimenti,
                     {{"1", "20260310", "1", "A", "C", "A1", "10"},
                      {"*", "2", "20260320", "1", "A", "C", "A1", "99"},
                      {"3", "", "1", "A", "C", "A1", "77"},
                      {"4", "20260412", "1", "A", "C", "D4", "-3"},
                      {"5", "20260505", "1", "A", "C", "E5", "-2"},
                      {"6", "20260610", "1", "A", "C", "E5", "4"},
                      {"7", "20260105", "1", "A", "C", " f6", "-1"},
                      {"7", "20260105", "1", "A", "C", "F6", "-1.5"},
                      {"8", "20260210", "1", "A", "C", "ZZ", "6"},
                      {"9", "20260211", "1", "A", "C", "Y7", "7"}});
    sqltest::makeDbf(dir / "2025" / "MOVDET.DBF", movimenti,
                     {{"1", "20251120", "2", "A", "C", "A1", "9"},
                      {"2", "20251120", "2", "A", "C", "A1", "8"},
                      {"5", "20251201", "2", "A", "C", "E5", "-6"},
                      {"3", "20251202", "2", "A", "C", "F6", "2"}});
    confronta("signs");
}

// The working year's own lines before the period count only when its area
// is the current folder: without, an article with no other cost line is
// not listed and the months start from 0; read straight or grouped alike,
// last cost and average.
TEST_F(CostiPeriodo, TheCurrentFilesEarlierLinesCountOnlyFromItsYearsArea)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir / "corrente");
    const std::vector<DbfFieldDef> movimenti{
        {"N_REGISTRA", 'N', 6, 0}, {"DATACOS", 'D', 8, 0},   {"CAUSALE", 'N', 3, 0},  {"TIPO", 'C', 1, 0},
        {"TIPOMOV", 'C', 1, 0},    {"ARTICOLO", 'C', 20, 0}, {"COSTONET", 'N', 15, 4}};
    // A1: 8 in December 2025, 10 in March; B2 only 5 in December 2025.
    sqltest::makeDbf(dir / "corrente" / "MOVDET.DBF", movimenti,
                     {{"1", "20251215", "1", "A", "C", "A1", "8"},
                      {"2", "20251201", "1", "A", "C", "B2", "5"},
                      {"3", "20260310", "1", "A", "C", "A1", "10"}});
    const QString corrente = QDir(QString::fromStdString(dir.path().string())).filePath(QStringLiteral("corrente"));
    t.movimenti = {{Percorso_tabella_sql(corrente, QStringLiteral("MOVDET")), t.movimenti.front().second}};
    struct Caso
    {
        int costo;
        bool prima;
        const char *a1_mesi, *a1_per3, *b2_mese0; // MESE0..MESE4; PER_3; "" when B2 is not listed
    };
    const Caso casi[] = {
        {0, true, "8.0000 8.0000 8.0000 10.0000 0.0000", "25.0000", "5.0000"},
        {0, false, "0.0000 0.0000 0.0000 10.0000 0.0000", "0.0000", ""},
        // The average of 8 and 10 from March.
        {2, true, "8.0000 8.0000 8.0000 9.0000 0.0000", "12.5000", "5.0000"},
        {2, false, "0.0000 0.0000 0.0000 10.0000 0.0000", "0.0000", ""},
    };
    for (const Caso &c : casi)
        for (bool letti : {true, false}) {
            SCOPED_TRACE(testing::Message() << "costo " << c.costo << " prima " << c.prima << " letti " << letti);
            s.costo = c.costo;
            s.somme_in_lettura = letti;
            t.corrente_prima = c.prima;
            int ultimo = 0;
            auto r = esegui(&ultimo);
            EXPECT_EQ(ultimo, 3);
            QStringList mesi;
            for (int k = 0; k <= 4; ++k)
                mesi << r["A1"][QStringLiteral("MESE%1").arg(k)];
            EXPECT_EQ(mesi.join(u' '), QString::fromLatin1(c.a1_mesi));
            EXPECT_EQ(r["A1"][QStringLiteral("PER_3")], QString::fromLatin1(c.a1_per3));
            if (*c.b2_mese0)
                EXPECT_EQ(r["B2"][QStringLiteral("MESE0")], QString::fromLatin1(c.b2_mese0));
            else
                EXPECT_EQ(r.count(QStringLiteral("B2")), 0u);
        }
}

// The period's percentage from the months as read: the earliest positive
// month against the latest later one that differs from it, else 0.
TEST(PercentualeCostiPeriodo, TheEarliestPositiveMonthAgainstTheLatestThatDiffers)
{
    test::TempFolder dir;
    sqltest::makeDbf(dir / "UNO.DBF", {{"X", 'N', 1, 0}}, {{"1"}});
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    // Code, P0 .. P12 (the months' own latest costs, "NULL" none), PER_0.
    const std::vector<std::pair<std::vector<const char *>, const char *>> casi{
        {{"A", "5", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
         "0.0000"},
        {{"B", "NULL", "NULL", "NULL", "4", "NULL", "NULL", "NULL", "5", "NULL", "NULL", "NULL", "NULL", "NULL"},
         "25.0000"},
        // A negative month between two equal ones: nothing differs.
        {{"C", "10", "NULL", "NULL", "NULL", "NULL", "-2", "NULL", "NULL", "NULL", "10", "NULL", "NULL", "NULL"},
         "0.0000"},
        {{"D", "NULL", "-1", "8", "NULL", "NULL", "NULL", "6", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
         "-25.0000"},
        {{"E", "3", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "6"},
         "100.0000"},
        // The latest that differs, not the latest month.
        {{"F", "4", "NULL", "NULL", "NULL", "5", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "4"},
         "25.0000"},
    };
    QString ult, sel;
    for (const auto &[p, per] : casi) {
        QString r = QStringLiteral("SELECT '%1' AS ARTICOLO").arg(QLatin1String(p[0]));
        for (int k = 0; k <= 12; ++k)
            r += QStringLiteral(",%1 AS P%2").arg(QLatin1String(p[size_t(k + 1)])).arg(k);
        ult += (ult.isEmpty() ? r + QStringLiteral(",NULL AS DU INTO #ARTULT")
                              : QStringLiteral(" UNION ALL ") + r + QStringLiteral(",NULL AS DU")) +
               QStringLiteral(" FROM UNO");
        const QString s = QStringLiteral("SELECT '%1' AS ARTICOLO,'G' AS GR1,'%1' AS GR2").arg(QLatin1String(p[0]));
        sel += (sel.isEmpty() ? s + QStringLiteral(" INTO #ARTSEL") : QStringLiteral(" UNION ALL ") + s) +
               QStringLiteral(" FROM UNO");
    }
    ASSERT_TRUE(c.exec(ult)) << c.lastError().toStdString();
    ASSERT_TRUE(c.exec(sel)) << c.lastError().toStdString();
    Selezione_costi s;
    Catena_sql k(c);
    Catena_costi_mesi(k, s, Periodi_di(QDate(2026, 1, 1)), 12, false);
    SqlRowSet rs;
    ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    ASSERT_EQ(rs.recordCount(), int(casi.size()));
    for (const auto &[p, per] : casi) {
        bool trovato = false;
        for (rs.first(); !rs.eof(); rs.next())
            if (rs.getString("GR2").trimmed() == QLatin1String(p[0])) {
                trovato = true;
                EXPECT_EQ(QString::number(rs.getDouble("PER_0"), 'f', 4), QLatin1String(per)) << p[0];
            }
        EXPECT_TRUE(trovato) << p[0];
    }
}

} // namespace

namespace {

// The averages read straight against the lines grouped in SQL, row for
// row and type for type: the fixture, then three years of movements with
// an excluded causal, a deleted line, a line of no date, an article of no
// movement, one of costs only before the period, negative sums beside
// the other row (before the period and in it), an average of 0 in a month
// with costs, a line of the period in an earlier year's table and the
// lines of an article out of the selection and of one not in the articles.
TEST_F(CostiPeriodo, AverageReadStraightGivesTheRowsOfTheGrouping)
{
    s.costo = 2;
    const auto confronta = [this](const char *caso) {
        for (int raggruppa : {0, 2})
            for (bool variazioni : {false, true}) {
                s.raggruppa = raggruppa;
                s.solo_variazioni = variazioni;
                int ultimo_letto = 0, ultimo_sql = 0;
                std::string tipi_letti, tipi_sql;
                s.somme_in_lettura = true;
                const auto letti = esegui(&ultimo_letto, &tipi_letti);
                s.somme_in_lettura = false;
                const auto sql = esegui(&ultimo_sql, &tipi_sql);
                EXPECT_TRUE(variazioni || !sql.empty()) << caso;
                EXPECT_EQ(letti, sql) << caso << " " << raggruppa << " " << variazioni;
                EXPECT_EQ(tipi_letti, tipi_sql) << caso << " " << raggruppa << " " << variazioni;
                EXPECT_EQ(ultimo_letto, ultimo_sql) << caso;
            }
    };
    confronta("fixture");

    namespace fs = std::filesystem;
    fs::create_directories(dir / "2024");
    sqltest::makeDbf(dir / "ARTICOLI.DBF", {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 40, 0}, {"GRUPPO", 'C', 10, 0}},
                     {{"A1", "VITE", "G1"},
                      {"B2", "DADO", "G2"},
                      {"C3", "L'ALBERO", "G1"},
                      {"D4", "BULLONE", "G1"},
                      {"E5", "RONDELLA", ""},
                      {"F6", "PERNO", ""},
                      {"H8", "CHIODO", "G1"},
                      {"K9", "MOLLA", ""},
                      {"ZZ", "FUORI", "G1"}});
    const std::vector<DbfFieldDef> movimenti{
        {"N_REGISTRA", 'N', 6, 0}, {"DATACOS", 'D', 8, 0},   {"CAUSALE", 'N', 3, 0},  {"TIPO", 'C', 1, 0},
        {"TIPOMOV", 'C', 1, 0},    {"ARTICOLO", 'C', 20, 0}, {"COSTONET", 'N', 15, 4}};
    sqltest::makeDbf(
        dir / "MOVDET.DBF", movimenti,
        {{"1", "20260310", "1", "A", "C", "A1", "10"},      {"2", "20260620", "1", "A", "c", "A1", "12.35"},
         {"*", "3", "20260415", "1", "A", "C", "A1", "99"}, {"4", "20260701", "2", "A", "C", "A1", "99"},
         {"5", "20260702", "1", "A", "S", "A1", "99"},      {"6", "20260703", "1", "A", "C", "A1", "0"},
         {"7", "20260704", "1", "D", "C", "A1", "99"},      {"8", "", "1", "A", "C", "A1", "77"},
         {"9", "20260905", "1", "A", "C", "B2", "5"},       {"10", "20260905", "1", "A", "C", "B2", "7.3"},
         {"11", "20260210", "1", "A", "C", "C3", "0.35"},   {"12", "20260615", "1", "A", "C", "C3", "13.1"},
         {"13", "20260615", "1", "A", "C", "C3", "11.7"},   {"14", "20260505", "1", "A", "C", "F6", "4"},
         {"15", "20260702", "1", "A", "C", " F6", "2"},     {"16", "20260205", "1", "A", "C", "H8", "-3"},
         {"17", "20260301", "1", "A", "C", "H8", "1"},      {"18", "20260401", "1", "A", "C", "K9", "2"},
         {"19", "20260402", "1", "A", "C", "K9", "-2"},     {"20", "20260510", "1", "A", "C", "K9", "3"},
         {"21", "20260210", "1", "A", "C", "ZZ", "6"},      {"22", "20260211", "1", "A", "C", "Y7", "7"},
         {"23", "20270105", "1", "A", "C", "A1", "4"},      {"24", "20260703", "1", "A", "C", "f6", "50"}});
    sqltest::makeDbf(dir / "2025" / "MOVDET.DBF", movimenti,
                     {{"1", "20251120", "2", "A", "C", "A1", "9"},
                      {"2", "20251201", "1", "A", "C", "A1", "50"},
                      {"3", "20251203", "2", "A", "C", "E5", "3.3"},
                      {"4", "20251204", "2", "A", "C", "F6", "-6"},
                      {"5", "20251205", "2", "A", "C", "H8", "2"},
                      {"6", "20260110", "2", "A", "C", "B2", "8"},
                      {"*", "7", "20251206", "2", "A", "C", "E5", "40"}});
    // The year before that: its causal 1 updates, its 2 does not.
    sqltest::makeDbf(dir / "2024" / "CAUSAMAG.DBF", {{"CODICE", 'N', 5, 0}, {"COSTO_ULT", 'C', 1, 0}},
                     {{"1", "S"}, {"2", ""}});
    sqltest::makeDbf(dir / "2024" / "MOVDET.DBF", movimenti,
                     {{"1", "20240310", "1", "A", "C", "A1", "8.15"},
                      {"2", "20240311", "1", "A", "C", "E5", "4.1"},
                      {"3", "20240312", "1", "A", "C", "H8", "5"},
                      {"4", "20240313", "2", "A", "C", "E5", "30"}});
    const QString anno2 = QDir(QString::fromStdString(dir.path().string())).filePath(QStringLiteral("2024"));
    t.movimenti.emplace_back(Percorso_tabella_sql(anno2, QStringLiteral("MOVDET")),
                             Percorso_tabella_sql(anno2, QStringLiteral("CAUSAMAG")));
    confronta("three years");
    s.inizio = QDate(2026, 4, 1);
    confronta("from April");
    s.inizio = QDate(2026, 10, 1);
    confronta("from October");

    // No movements at all: no rows either way, the same columns.
    t.movimenti.clear();
    std::string tipi_letti, tipi_sql;
    s.somme_in_lettura = true;
    EXPECT_TRUE(esegui(nullptr, &tipi_letti).empty());
    s.somme_in_lettura = false;
    EXPECT_TRUE(esegui(nullptr, &tipi_sql).empty());
    EXPECT_EQ(tipi_letti, tipi_sql);
}

} // namespace

namespace {

// Read straight, the last month of all is that of the selected articles'
// lines: B2's September line out of the selection ends no month.
TEST_F(CostiPeriodo, ReadStraightTheLastMonthIsOfTheSelectedArticles)
{
    s.articoli.a = QStringLiteral("A1");
    for (int costo : {0, 2}) {
        s.costo = costo;
        int letto = 0, sql = 0;
        s.somme_in_lettura = true;
        const auto letti = esegui(&letto);
        s.somme_in_lettura = false;
        EXPECT_EQ(letti, esegui(&sql)) << costo;
        EXPECT_EQ(letto, 6) << costo;
        EXPECT_EQ(sql, 6) << costo;
    }
}

} // namespace

// The latest date is read right after the period's lines, before the lines
// before the period; Esc is asked after every statement, after the result
// too unless the filter follows it.
TEST_F(CostiPeriodo, TheLatestDateBeforeTheEarlierLinesAndEscAfterEachStatement)
{
    const Periodi_costi per = Periodi_di(s.inizio);
    for (int costo : {0, 1, 2})
        for (bool in_lettura : {false, true})
            for (bool variazioni : {false, true}) {
                s.costo = costo;
                s.somme_in_lettura = in_lettura;
                s.solo_variazioni = variazioni;
                const std::string caso =
                    std::to_string(costo) + (in_lettura ? " read" : " sql") + (variazioni ? " changed" : " specified");
                c.disconnect();
                ASSERT_TRUE(c.connect());
                int domande = 0;
                Catena_sql k1(c);
                const bool precedenti = Catena_costi_righe(k1, s, t, per);
                k1.Su_interruzione([&domande] {
                    ++domande;
                    return false;
                });
                SqlRowSet data;
                ASSERT_EQ(k1.Esegui(data), Catena_sql::Esito::Fatto) << caso << k1.Messaggio().toStdString();
                EXPECT_EQ(domande, k1.Numero()) << caso;
                int ultima = -1, prima = -1;
                for (int i = 0; i < k1.Numero(); ++i) {
                    if (k1.Istruzione(i).contains(QStringLiteral("MAX(DATA) AS DATA FROM #MOVXXX")))
                        ultima = i;
                    if (k1.Istruzione(i).contains(QStringLiteral("INTO #MOVPRE")))
                        prima = i;
                }
                if (!s.In_lettura()) {
                    ASSERT_GE(prima, 0) << caso;
                    EXPECT_LT(ultima, prima) << caso;
                }
                // B2's September line, or the order of April (May's costs nothing).
                ASSERT_TRUE(data.first()) << caso;
                EXPECT_EQ(data.getDate("DATA"), s.Da_ordini() ? QDate(2026, 4, 12) : QDate(2026, 9, 5)) << caso;

                domande = 0;
                Catena_sql k2(c);
                Catena_costi_mesi(k2, s, per, Ultimo_periodo(data.getDate("DATA"), per), precedenti);
                k2.Su_interruzione([&domande] {
                    ++domande;
                    return false;
                });
                SqlRowSet rs;
                ASSERT_EQ(k2.Esegui(rs), Catena_sql::Esito::Fatto) << caso << k2.Messaggio().toStdString();
                // A phase's text shown alone asks nothing.
                int istruzioni = 0;
                for (int i = 0; i < k2.Numero(); ++i)
                    istruzioni += !k2.Istruzione(i).isEmpty();
                EXPECT_EQ(domande, istruzioni - (variazioni ? 1 : 0)) << caso;
            }
}

// Read straight or grouped in "#" tables, the run shows the same phases in
// the same order: the latest date still under the first, every phase of
// the method (11 for the last cost, 6 for the average), then the final
// summary of the filter.
TEST_F(CostiPeriodo, EveryPhasesTextInOrderReadStraightOrNot)
{
    const Periodi_costi per = Periodi_di(s.inizio);
    for (int costo : {0, 2})
        for (bool in_lettura : {false, true})
            for (bool variazioni : {false, true}) {
                s.costo = costo;
                s.somme_in_lettura = in_lettura;
                s.solo_variazioni = variazioni;
                const std::string caso =
                    std::to_string(costo) + (in_lettura ? " read" : " sql") + (variazioni ? " changed" : " specified");
                QStringList testi;
                const auto stato = [&testi](const QString &t) {
                    if (testi.isEmpty() || testi.last() != t)
                        testi << t;
                };
                c.disconnect();
                ASSERT_TRUE(c.connect());
                Catena_sql k1(c);
                const bool precedenti = Catena_costi_righe(k1, s, t, per);
                k1.Su_stato(stato);
                SqlRowSet data;
                ASSERT_EQ(k1.Esegui(data), Catena_sql::Esito::Fatto) << caso << k1.Messaggio().toStdString();
                // The latest date is read under the first phase.
                ASSERT_GE(testi.size(), 2) << caso;
                EXPECT_EQ(testi[1], QStringLiteral(" Selezione Fase 1/%1 in corso ...").arg(costo ? 6 : 11)) << caso;
                ASSERT_TRUE(data.first()) << caso;
                Catena_sql k2(c);
                Catena_costi_mesi(k2, s, per, Ultimo_periodo(data.getDate("DATA"), per), precedenti);
                k2.Su_stato(stato);
                SqlRowSet rs;
                ASSERT_EQ(k2.Esegui(rs), Catena_sql::Esito::Fatto) << caso << k2.Messaggio().toStdString();
                QStringList attesi{QStringLiteral(" Selezione Articoli in corso ...")};
                const int fasi = costo ? 6 : 11;
                for (int f = 1; f <= fasi; ++f)
                    attesi << QStringLiteral(" Selezione Fase %1/%2 in corso ...").arg(f).arg(fasi);
                if (variazioni)
                    attesi << QStringLiteral(" Riepilogo Finale in corso ...");
                EXPECT_EQ(testi, attesi) << caso << " " << testi.join(u'|').toStdString();
            }
}
