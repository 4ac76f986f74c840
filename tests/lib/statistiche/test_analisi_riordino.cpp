// The reorder chain on small tables of three year folders: size classes of
// 6, 6.5, 100 and 101 pieces, lines outside their year's window, the
// reorder and urgency percentages, return shares of 5 % and -5 %, the
// committed quantity since a date, and the windows of the earlier years.

#include "lib/statistiche/analisi/analisi_riordino.h"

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

// Every test gets its own folder of DBF files, a connection on it and a ready selection: articles
// a1 to B2, year 2026. Tests change s and t before building a chain, which receives both.
class AnalisiRiordino : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "2025");
        // A1 is the article with figures: stock 10, on order 5, lot 2, committed 20, supplier 1/1.
        // Its code is written "a1" here and "A1" in the movements, so the expected totals also
        // need the match to ignore case. B2 has zeros and a supplier 0/0 that FORNITOR lacks.
        sqltest::makeDbf(dir / "ARTICOLI.DBF",
                         {{"CODICE", 'C', 20, 0},
                          {"DESC", 'C', 40, 0},
                          {"PREZZO_1", 'N', 10, 2},
                          {"GIACENZA", 'N', 10, 2},
                          {"ORDINATO", 'N', 10, 2},
                          {"LOTTO_ECON", 'N', 10, 2},
                          {"IMPEGNATO", 'N', 10, 2},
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
                         {{"a1", "VITE M6", "1", "10", "5", "2", "20", "1", "1", "BUL"},
                          {"B2", "DADO M6", "1", "0", "0", "0", "0", "0", "0", "BUL"},
                          {"C3", "RONDELLA", "1", "0", "0", "0", "0", "0", "0", "BUL"},
                          {"D1", "VITE'S", "1", "0", "0", "0", "0", "0", "0", "ALT"}});
        sqltest::makeDbf(dir / "FORNITOR.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 40, 0}},
                         {{"1", "1", "Beta srl"}});
        const std::vector<DbfFieldDef> ordini{{"ARTICOLO", 'C', 20, 0},
                                              {"TIPO", 'C', 1, 0},
                                              {"DATA", 'D', 8, 0},
                                              {"QTAORD", 'N', 10, 2},
                                              {"QTACONS", 'N', 10, 2}};
        // The kind "A" lines of 2026 add up to 6 + 6.5 + 100 + 101 - 3 = 210.5. The negative line
        // lowers the total but is counted in no size class, and the kind "D" line is in neither.
        sqltest::makeDbf(dir / "ORDMOVC.DBF", ordini,
                         {{"A1", "A", "20260201", "6", "6"},
                          {"A1", "A", "20260301", "6.5", "0.5"},
                          {"A1", "A", "20260401", "100", "100"},
                          {"A1", "A", "20260501", "101", "1"},
                          {"A1", "A", "20260601", "-3", "0"},
                          {"A1", "A", "20251231", "4", "0"}, // another year in this file
                          {"A1", "D", "20260201", "50", "0"}});
        // The 12 and the 24 fall in the 2025 window and give TOTORD1 of A1 and B2. The 30 is dated
        // 2024, so it is left out although it is stored in this folder.
        sqltest::makeDbf(dir / "2025" / "ORDMOVC.DBF", ordini,
                         {{"A1", "A", "20250701", "12", "0"},
                          {"B2", "A", "20250110", "24", "0"},
                          {"B2", "A", "20240110", "30", "0"}});
        // Against the 2025 invoices, A1 has 5 returned on 100 and B2 has 100 returned on 5. The 50
        // of 2024 would lift A1's share if the date were not looked at.
        sqltest::makeDbf(
            dir / "2025" / "RESIMOV.DBF",
            {{"ARTICOLO", 'C', 20, 0}, {"DATA", 'D', 8, 0}, {"QTA", 'N', 10, 2}, {"TIPOCAU", 'C', 5, 0}},
            {{"A1", "20250301", "5", "dif1"}, {"B2", "20250301", "100", "X"}, {"A1", "20240301", "50", "DIF1"}});
        sqltest::makeDbf(dir / "2025" / "FATMOV.DBF",
                         {{"ARTICOLO", 'C', 20, 0}, {"DATA", 'D', 8, 0}, {"QTA", 'N', 10, 2}},
                         {{"A1", "20250201", "60", ""}, {"A1", "20250901", "40", ""}, {"B2", "20250201", "5", ""}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect());
        const QString radice = QString::fromStdString(dir.path().string());
        const QString anno1 = QDir(radice).filePath(QStringLiteral("2025"));
        t.articoli = Percorso_tabella_sql(radice, QStringLiteral("ARTICOLI"));
        t.fornitori = Percorso_tabella_sql(radice, QStringLiteral("FORNITOR"));
        // Current year first, then the one before, then two years before. The empty third entry
        // means there is no such table, and the columns ending in 2 are expected as 0.00.
        t.ordini = {Percorso_tabella_sql(radice, QStringLiteral("ORDMOVC")),
                    Percorso_tabella_sql(anno1, QStringLiteral("ORDMOVC")), QString()};
        t.resi = Percorso_tabella_sql(anno1, QStringLiteral("RESIMOV"));
        t.fatture = Percorso_tabella_sql(anno1, QStringLiteral("FATMOV"));
        s.articoli.da = QStringLiteral("a1");
        s.articoli.a = QStringLiteral("B2");
        s.inizio = QDate(2026, 1, 1);
        s.fine = QDate(2026, 12, 31);
    }

    // Rows by code: column -> value ("" for an empty cell).
    std::map<QString, std::map<std::string, QString>> esegui(QStringList *ordine = nullptr)
    {
        // The chain works on the fixture's connection and leaves its "#" tables there, so a test
        // that runs a second chain has to disconnect and connect again first.
        Catena_sql k(c);
        Catena_riordino(k, s, t);
        SqlRowSet rs;
        EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        std::map<QString, std::map<std::string, QString>> righe;
        for (rs.first(); !rs.eof(); rs.next()) {
            const QString codice = rs.getString("CODICE").trimmed();
            // The returned map sorts by code, so the order of the result rows can only be checked
            // through this list.
            if (ordine)
                *ordine << codice;
            // Numbers become text with two decimals and a null becomes an empty string, which lets
            // the tests tell an empty figure from "0.00".
            for (const SqlColumn &col : rs.columns())
                righe[codice][col.name] = rs.isNull(col.name) ? QString()
                                          : rs.value(col.name).type == SqlValue::Text
                                              ? rs.getString(col.name).trimmed()
                                              : QString::number(rs.getDouble(col.name), 'f', 2);
        }
        return righe;
    }

    // Declared before the connection and therefore destroyed after it: the connection is gone by
    // the time the folder is removed.
    test::TempFolder dir;
    SqlConnection c;
    Tabelle_riordino t;
    Selezione_riordino s;
};

TEST_F(AnalisiRiordino, ClassesTotalsReorderAndReturnShares)
{
    // With 10 here A1's PERRIO is 210.5 - 10 in stock - 5 on order + 2 = 197.5, and PERRIO1 is 12
    // - 10 - 5 + 2 = -1. The added 2 matches 10 % of the 20 committed.
    s.per_ordini = 10;
    s.causa1 = QStringLiteral("dif1");
    QStringList ordine;
    auto r = esegui(&ordine);
    // No supplier sorts before "BETA SRL"; C3 and D1 are out of the range.
    EXPECT_EQ(ordine, QStringList({QStringLiteral("B2"), QStringLiteral("A1")}));
    // The size classes count lines of more than one year: ORD12 is 2 from the 6.5 of 2026 and the
    // 12 of 2025. Bounds belong to the lower class, so 6 is in ORD6 and 100 in ORD100, while 101
    // goes to ORD200. URGENZE is 20 committed - 10 in stock - 2 of lot = 8.
    const std::map<std::string, const char *> a1{
        {"ORD6", "1.00"},    {"ORD12", "2.00"},   {"ORD24", "0.00"},      {"ORD50", "0.00"},
        {"ORD100", "1.00"},  {"ORD200", "1.00"},  {"TOTORD", "210.50"},   {"TOTORD1", "12.00"},
        {"TOTORD2", "0.00"}, {"URGENZE", "8.00"}, {"PERRIO", "197.50"},   {"PERRIO1", "-1.00"},
        {"PERRIO2", "0.00"}, {"SCARTO", "5.00"},  {"SCARTODIF1", "5.00"}, {"SCARTODIF2", "0.00"}};
    for (const auto &[col, v] : a1)
        EXPECT_EQ(r[QStringLiteral("A1")][col].toStdString(), v) << "A1 " << col;
    // B2's share fits 5 / 100 with the sign turned, its returns being more than its invoices. Its
    // return has causal X, so nothing of it goes to SCARTODIF1.
    const std::map<std::string, const char *> b2{{"ORD24", "1.00"},   {"TOTORD", "0.00"},    {"TOTORD1", "24.00"},
                                                 {"PERRIO", "0.00"},  {"PERRIO1", "24.00"},  {"URGENZE", "0.00"},
                                                 {"SCARTO", "-5.00"}, {"SCARTODIF1", "0.00"}};
    for (const auto &[col, v] : b2)
        EXPECT_EQ(r[QStringLiteral("B2")][col].toStdString(), v) << "B2 " << col;
    EXPECT_EQ(r[QStringLiteral("A1")]["DESCFOR"], QStringLiteral("BETA SRL"));
    EXPECT_EQ(r[QStringLiteral("B2")]["DESCFOR"], QString());
}

// The steps tell their phases in order: the two sums of the years into
// their totals, the return totals only with the returns' year.
TEST_F(AnalisiRiordino, EachStepTellsItsPhase)
{
    // The run with returns has to come first, because clearing t.resi is not undone. Without
    // returns the steps 2/4 and 4/4 are skipped and the others keep their numbers.
    for (const bool resi : {true, false}) {
        if (!resi)
            t.resi.clear();
        c.disconnect();
        ASSERT_TRUE(c.connect());
        Catena_sql k(c);
        QStringList stati;
        k.Su_stato([&stati](const QString &x) { stati << x; });
        Catena_riordino(k, s, t);
        SqlRowSet rs;
        ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        QStringList attesi{QStringLiteral(" Selezione Articoli in corso ..."),
                           QStringLiteral(" Selezione Fase 1/4 in corso ...")};
        if (resi)
            attesi << QStringLiteral(" Selezione Fase 2/4 in corso ...");
        attesi << QStringLiteral(" Selezione Fase 3/4 in corso ...");
        if (resi)
            attesi << QStringLiteral(" Selezione Fase 4/4 in corso ...");
        attesi << QStringLiteral(" Riepilogo finale in corso ...");
        EXPECT_EQ(stati, attesi) << resi;
    }
}

TEST_F(AnalisiRiordino, PercentagesOfReorderAndUrgency)
{
    // Index 0 is the current year alone: 50 % of 210.5 adds 105.25 to PERRIO, while PERRIO1 stays
    // at 12 - 10 - 5 = -3.
    s.per_riordino[0] = 50;
    s.per_urgenze = 10;
    auto r = esegui();
    // (210.5 + 105.25) - 10 - 5; 20 - 10 - 2 + 2.
    EXPECT_EQ(r[QStringLiteral("A1")]["PERRIO"], QStringLiteral("300.75"));
    EXPECT_EQ(r[QStringLiteral("A1")]["URGENZE"], QStringLiteral("10.00"));
    EXPECT_EQ(r[QStringLiteral("A1")]["PERRIO1"], QStringLiteral("-3.00"));
}

TEST_F(AnalisiRiordino, CommittedSinceADateAndNoReturnsYear)
{
    // With a date set, the committed quantity comes from the open order lines instead of the
    // article's own 20. The line of 100 is fully delivered and the one of -3 is not taken, which
    // leaves 6 + 100 = 106; the urgency is then 106 - 10 - 2 = 94.
    s.data_impegnato = QDate(2026, 3, 1);
    t.resi.clear();
    auto r = esegui();
    // Open lines from 01.03: 6.5-0.5 and 101-1.
    EXPECT_EQ(r[QStringLiteral("A1")]["IMPEGNATO"], QStringLiteral("106.00"));
    EXPECT_EQ(r[QStringLiteral("A1")]["URGENZE"], QStringLiteral("94.00"));
    // No open line: empty committed, empty urgency.
    EXPECT_EQ(r[QStringLiteral("B2")]["IMPEGNATO"], QString());
    EXPECT_EQ(r[QStringLiteral("B2")]["URGENZE"], QString());
    EXPECT_EQ(r[QStringLiteral("A1")]["SCARTO"], QStringLiteral("0.00"));
}

TEST_F(AnalisiRiordino, TypedTextsAreBound)
{
    s.articoli.da = QStringLiteral("D1");
    s.articoli.a = QStringLiteral("D1");
    s.articoli.categoria = QStringLiteral("alt");
    QStringList ordine;
    esegui(&ordine);
    EXPECT_EQ(ordine, QStringList{QStringLiteral("D1")});
    // Put into the statement as it is, this text would close the literal and make the condition
    // true for every article. Bound as a value it is just a category that no article has, so the
    // run succeeds with no rows.
    s.articoli.categoria = QStringLiteral("X') OR ('1'='1");
    ordine.clear();
    c.disconnect(); // drops the "#" tables, as every clearing of the form
    ASSERT_TRUE(c.connect());
    Catena_sql k(c);
    Catena_riordino(k, s, t);
    SqlRowSet rs;
    EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    EXPECT_EQ(rs.recordCount(), 0);
}

TEST_F(AnalisiRiordino, UrgencyWithThreshold)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir / "u" / "2024");
    sqltest::makeDbf(
        dir / "u" / "ARTICOLI.DBF",
        {{"CODICE", 'C', 20, 0},
         {"DESC", 'C', 40, 0},
         {"PREZZO_1", 'N', 10, 2},
         {"GIACENZA", 'N', 10, 2},
         {"ORDINATO", 'N', 10, 2},
         {"LOTTO_ECON", 'N', 10, 2},
         {"IMPEGNATO", 'N', 10, 2},
         {"MMCC_FORAB", 'N', 4, 0},
         {"SSSS_FORAB", 'N', 4, 0}},
        {{"U1", "TUBO", "1", "25", "4", "5", "10", "0", "0"}, {"U2", "RACCORDO", "1", "0", "0", "0", "0", "0", "0"}});
    // These order tables have no QTACONS column: the urgency chain has to run on ordered
    // quantities alone.
    const std::vector<DbfFieldDef> ordini{
        {"ARTICOLO", 'C', 20, 0}, {"TIPO", 'C', 1, 0}, {"DATA", 'D', 8, 0}, {"QTAORD", 'N', 10, 2}};
    sqltest::makeDbf(dir / "u" / "ORDMOVC.DBF", ordini, {{"U1", "A", "20250301", "20"}, {"U1", "A", "20250501", "10"}});
    sqltest::makeDbf(dir / "u" / "2024" / "ORDMOVC.DBF", ordini, {{"U1", "A", "20240601", "7"}});
    const QString u = QString::fromStdString((dir / "u").string());
    t.articoli = Percorso_tabella_sql(u, QStringLiteral("ARTICOLI"));
    t.ordini = {Percorso_tabella_sql(u, QStringLiteral("ORDMOVC")),
                Percorso_tabella_sql(QDir(u).filePath(QStringLiteral("2024")), QStringLiteral("ORDMOVC")), QString()};
    s.articoli.da = QStringLiteral("U1");
    s.articoli.a = QStringLiteral("U2");
    s.inizio = QDate(2025, 1, 1);
    s.fine = QDate(2025, 12, 31);
    // Reconnects on each call, which drops the "#" tables of the previous run. It captures s by
    // reference, so changes made to the selection between calls take effect.
    const auto urgenze = [&](double soglia) {
        c.disconnect();
        EXPECT_TRUE(c.connect());
        Catena_sql k(c);
        EXPECT_TRUE(Catena_urgenze(k, s, soglia, t));
        SqlRowSet rs;
        EXPECT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        std::map<QString, std::map<std::string, double>> r;
        for (rs.first(); !rs.eof(); rs.next())
            for (const SqlColumn &col : rs.columns())
                r[rs.getString("CODICE").trimmed()][col.name] = rs.getDouble(col.name);
        return r;
    };
    auto r = urgenze(0);
    ASSERT_EQ(r.size(), 2u);
    // In this chain TOTORD1 is the current year and TOTORD2 the one before, one place off from the
    // reorder chain. URGENZA1 is 30 ordered - 25 in stock + 5 of lot = 10, and DIFFERENZA takes
    // off the 4 on order. URGENZA2 is 7 - 25 + 5 = -13, and URGENZE is 10 committed - 25 - 5 =
    // -20.
    EXPECT_EQ(r[QStringLiteral("U1")]["TOTORD1"], 30);
    EXPECT_EQ(r[QStringLiteral("U1")]["TOTORD2"], 7);
    EXPECT_EQ(r[QStringLiteral("U1")]["URGENZA1"], 10);
    EXPECT_EQ(r[QStringLiteral("U1")]["DIFFERENZA"], 6);
    EXPECT_EQ(r[QStringLiteral("U1")]["URGENZE"], -20);
    EXPECT_EQ(r[QStringLiteral("U1")]["URGENZA2"], -13);
    EXPECT_EQ(r[QStringLiteral("U1")]["ORD12"], 2);
    EXPECT_EQ(r[QStringLiteral("U1")]["ORD24"], 1);
    EXPECT_EQ(r[QStringLiteral("U2")]["URGENZA1"], 0);
    // The threshold is inclusive: U1's URGENZA1 of exactly 10 passes 10 and fails 11. U2, at 0,
    // shows up with a threshold of 0 and is gone at 1.
    EXPECT_EQ(urgenze(10).size(), 1u);
    EXPECT_EQ(urgenze(11).size(), 0u);
    EXPECT_EQ(urgenze(1).count(QStringLiteral("U2")), 0u);
    {
        // The order lines, then their totals, each under its phase.
        c.disconnect();
        ASSERT_TRUE(c.connect());
        Catena_sql k(c);
        QStringList stati;
        k.Su_stato([&stati](const QString &x) { stati << x; });
        ASSERT_TRUE(Catena_urgenze(k, s, 0, t));
        SqlRowSet rs;
        ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        EXPECT_EQ(stati, (QStringList{QStringLiteral(" Selezione Articoli in corso ..."),
                                      QStringLiteral(" Selezione Fase 1/2 in corso ..."),
                                      QStringLiteral(" Selezione Fase 2/2 in corso ..."),
                                      QStringLiteral(" Riepilogo finale in corso ...")}));
    }

    // The same period of N-1; the size classes still count whole years.
    s.inizio = QDate(2025, 4, 1);
    s.fine = QDate(2025, 6, 30);
    // From April to June only the line of 10 is left in 2025, and the 7 of 1 June 2024 lies in the
    // same months a year earlier. ORD24 still counts the 20 of March.
    s.stesso_periodo = true;
    r = urgenze(0);
    EXPECT_EQ(r[QStringLiteral("U1")]["TOTORD1"], 10);
    EXPECT_EQ(r[QStringLiteral("U1")]["TOTORD2"], 7);
    EXPECT_EQ(r[QStringLiteral("U1")]["ORD12"], 2);
    EXPECT_EQ(r[QStringLiteral("U1")]["ORD24"], 1);
    // The earlier window is the whole of 2024 again; 1 June lies in both windows, so the total
    // does not move.
    s.stesso_periodo = false;
    r = urgenze(0);
    EXPECT_EQ(r[QStringLiteral("U1")]["TOTORD2"], 7);

    // With no order table at all the chain refuses to be built and returns false, so callers have
    // to test the result before running it.
    t.ordini = {};
    Catena_sql k(c);
    EXPECT_FALSE(Catena_urgenze(k, s, 0, t));
}

TEST(FinestreRiordino, EarlierYears)
{
    Selezione_riordino s;
    s.inizio = QDate(2028, 2, 1);
    s.fine = QDate(2028, 2, 29);
    // Index 0 is the selected period, 1 and 2 the years before it. By default those two are whole
    // calendar years, whatever part of the year was selected.
    Finestre_riordino f = Finestre_riordino_di(s);
    EXPECT_EQ(f.da[1], QDate(2027, 1, 1));
    EXPECT_EQ(f.a[2], QDate(2026, 12, 31));
    // The same days are moved back by one and two years; 29 February 2028 has no counterpart there
    // and becomes the 28th.
    s.stesso_periodo = true;
    f = Finestre_riordino_di(s);
    EXPECT_EQ(f.a[1], QDate(2027, 2, 28));
    EXPECT_EQ(f.da[2], QDate(2026, 2, 1));
    EXPECT_EQ(f.a[2], QDate(2026, 2, 28));
    s.stesso_periodo = false;
    // Dates given for the earlier period are used as they are for index 1, and index 2 is the same
    // period one year further back.
    s.inizio_pre = QDate(2027, 3, 1);
    s.fine_pre = QDate(2027, 3, 31);
    f = Finestre_riordino_di(s);
    EXPECT_EQ(f.da[1], QDate(2027, 3, 1));
    EXPECT_EQ(f.a[1], QDate(2027, 3, 31));
    EXPECT_EQ(f.da[2], QDate(2026, 3, 1));
    EXPECT_EQ(f.a[2], QDate(2026, 3, 31));
    // Going back four years lands on another leap year, so the 29th is kept.
    EXPECT_EQ(Anni_indietro(QDate(2024, 2, 29), 4), QDate(2020, 2, 29));
}

} // namespace
