// The sold quantities for reordering on small tables of two year folders,
// figures worked by hand: the sales of this year up to the cut-off date
// from unloads, invoices, credit notes and receipts (a cancelled one and a
// causal without stock sign left out), the stock movement of the year, last
// year's quantities on its own causals, the projections and the days of
// stock; an excluded agent's lines dropped while a line without header
// still counts; the same figures summed while read as by the grouped
// statements; 29 February a year earlier.

#include "lib/statistiche/analisi/venduto_riordino.h"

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

// Builds small tables for this year and a 2025 folder for the last one before each test, then runs
// two statement chains on them: the first selects the articles, the second works out their
// quantities. SetUp leaves the table paths in t and a default selection in s; a test changes s and
// calls esegui, which reconnects, runs both chains and hands back the numeric columns by article
// code and column name. The expected figures rest on the rows written in SetUp, so a row changed
// there shifts the sums of several tests.
class VendutoRiordino : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // The subfolder has to exist before last year's tables are written into it.
        fs::create_directories(dir / "2025");
        // Rows may be shorter than the field list: the STATUS fields get no value here. A1's
        // stored stock of 25 differs from the 59 its movements add up to, so GIACENZA and GIACAL
        // cannot be taken for one another.
        sqltest::makeDbf(dir / "ARTICOLI.DBF",
                         {{"CODICE", 'C', 20, 0},
                          {"DESC", 'C', 40, 0},
                          {"GIACENZA", 'N', 13, 3},
                          {"ORDINATO", 'N', 13, 3},
                          {"DATA_C_ORD", 'D', 8, 0},
                          {"ZFORN", 'C', 5, 0},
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
                         {{"A1", "VITE", "25", "5", "20260110", "ABC", "0", "0", "", "", "G1"},
                          {"B2", "DADO", "0", "0", "", "", "0", "0", "", "", "G2"},
                          {"C3", "RONDELLA", "9", "0", "", "", "0", "0", "", "", "G1"}});
        sqltest::makeDbf(dir / "GRUPPI.DBF", {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 30, 0}}, {{"G1", "VITERIA"}});
        for (const char *t : {"TIPOPROD.DBF", "TIPOSTMA.DBF"})
            sqltest::makeDbf(dir / t, {{"CODICE", 'C', 5, 0}, {"DESC", 'C', 30, 0}}, {});
        // The sign in GIACENZA decides how a line counts: an unload or invoice with a minus adds
        // to the sales, the credit note with a plus takes off, and a causal with a blank counts in
        // neither sales nor stock.
        const std::vector<DbfFieldDef> causali{
            {"CODICE", 'N', 5, 0}, {"TIPO", 'C', 1, 0}, {"GIACENZA", 'C', 1, 0}, {"GIACENZAIN", 'C', 1, 0}};
        // This year: 1 unload, 2 invoice, 3 credit note, 4 deferred invoice
        // without stock, 5 load, 6 opening stock, 7 receipt.
        sqltest::makeDbf(dir / "CAUSAMAG.DBF", causali,
                         {{"1", "S", "-", ""},
                          {"2", "F", "-", ""},
                          {"3", "N", "+", ""},
                          {"4", "F", "", ""},
                          {"5", "C", "+", ""},
                          {"6", "S", "+", "+"},
                          {"7", "I", "-", ""}});
        // Last year: 1 invoice, 2 unload.
        sqltest::makeDbf(dir / "2025" / "CAUSAMAG.DBF", causali, {{"1", "F", "-", ""}, {"2", "S", "-", ""}});
        const std::vector<DbfFieldDef> movdet{{"TIPO", 'C', 1, 0},
                                              {"ARTICOLO", 'C', 20, 0},
                                              {"CAUSALE", 'N', 3, 0},
                                              {"DATA_REG", 'D', 8, 0},
                                              {"QTA", 'N', 13, 3}};
        const std::vector<DbfFieldDef> righe{{"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0},      {"CODCAUSA", 'N', 3, 0},
                                             {"TIPO", 'C', 1, 0},   {"ARTICOLO", 'C', 20, 0}, {"QTA", 'N', 13, 3}};
        const std::vector<DbfFieldDef> testate{
            {"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}, {"CODCAUSA", 'N', 3, 0}, {"CODAGE", 'N', 4, 0}};
        // The line of 10 July lies after the cut-off of 30 June, so it moves the stock but is no
        // sale of the period. The opening stock has TIPO S like the unload, yet its 30 pieces
        // count as stock only.
        sqltest::makeDbf(dir / "MOVDET.DBF", movdet,
                         {{"A", "A1", "1", "20260310", "10"},
                          {"A", "A1", "1", "20260710", "4"},
                          {"A", "A1", "5", "20260401", "50"},
                          {"A", "A1", "6", "20260101", "30"}});
        // The 100 pieces of invoice 3 are far above the other quantities, so they would show at
        // once in QTACOR or GIACAL if the causal without sign were counted.
        sqltest::makeDbf(dir / "FATMOV.DBF", righe,
                         {{"1", "20260401", "2", "A", "A1", "6"},
                          {"2", "20260402", "3", "A", "A1", "1"},
                          {"3", "20260403", "4", "A", "A1", "100"},
                          {"4", "20260501", "2", "A", "B2", "5"},
                          {"5", "20260502", "2", "A", "B2", "3"}});
        // Invoice 4 is agent 7's; invoice 5 has no header.
        sqltest::makeDbf(dir / "FATTURE.DBF", testate, {{"4", "20260501", "2", "7"}});
        sqltest::makeDbf(dir / "BOLMOV.DBF", righe, {});
        sqltest::makeDbf(dir / "BOLLE.DBF", testate, {});
        sqltest::makeDbf(dir / "RICMOV.DBF", righe,
                         {{"1", "20260205", "7", "A", "A1", "2"}, {"2", "20260206", "7", "A", "A1", "99"}});
        // Receipts have STATO in place of the agent. The second one, with STATO 1, is the
        // cancelled receipt: its 99 pieces enter neither the sales nor the stock movement.
        sqltest::makeDbf(dir / "RICEVUTE.DBF",
                         {{"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}, {"CODCAUSA", 'N', 3, 0}, {"STATO", 'N', 1, 0}},
                         {{"1", "20260205", "7", "0"}, {"2", "20260206", "7", "1"}});
        // Causals 1 and 2 swap meaning between the two years, so last year's lines must be read
        // with last year's CAUSAMAG. These 12 pieces are dated after 30 June 2025: they enter the
        // year's total but not the quantity up to the cut-off.
        sqltest::makeDbf(dir / "2025" / "MOVDET.DBF", movdet, {{"A", "A1", "2", "20250920", "12"}});
        sqltest::makeDbf(dir / "2025" / "FATMOV.DBF", righe, {{"1", "20250515", "1", "A", "A1", "8"}});
        sqltest::makeDbf(dir / "2025" / "FATTURE.DBF", testate, {{"1", "20250515", "1", "0"}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect());
        const QString r = QString::fromStdString(dir.path().string());
        const QString p = QDir(r).filePath(QStringLiteral("2025"));
        const auto sql = [](const QString &cartella, const char *n) {
            return Percorso_tabella_sql(cartella, QString::fromLatin1(n));
        };
        t.articoli = sql(r, "ARTICOLI");
        t.gruppi = sql(r, "GRUPPI");
        t.tipoprod = sql(r, "TIPOPROD");
        t.tipostma = sql(r, "TIPOSTMA");
        // Filled by position, so the order must follow the members of the struct: the paths are
        // all of one type and two swapped ones would still compile.
        t.corrente = {sql(r, "MOVDET"), sql(r, "FATMOV"), sql(r, "FATTURE"),  sql(r, "BOLMOV"),
                      sql(r, "BOLLE"),  sql(r, "RICMOV"), sql(r, "RICEVUTE"), sql(r, "CAUSAMAG")};
        t.con_precedente = true;
        // The empty braces stand for the four tables that the 2025 folder does not have; the last
        // place is again the causals.
        t.precedente = {sql(p, "MOVDET"), sql(p, "FATMOV"), sql(p, "FATTURE"), {}, {}, {}, {}, sql(p, "CAUSAMAG")};
        s.articoli.da = QStringLiteral("A");
        s.articoli.a = QStringLiteral("Z");
        s.fino_a = QDate(2026, 6, 30);
    }
    // Runs the selection, then the quantities, and returns for each article its columns by name.
    // With gruppi given, it also notes "group|code" for each row in the order read, which the map,
    // sorted by code, would lose.
    std::map<QString, std::map<QString, double>> esegui(QStringList *gruppi = nullptr)
    {
        // Tests call this several times and one rewrites tables after SetUp has connected, so each
        // run starts from a new connection.
        c.disconnect();
        EXPECT_TRUE(c.connect());
        Catena_sql k1(c);
        Catena_venduto_articoli(k1, s, t);
        SqlRowSet n;
        EXPECT_EQ(k1.Esegui(n), Catena_sql::Esito::Fatto) << k1.Messaggio().toStdString();
        n.first();
        // When exactly one article is selected its code goes to the second chain, otherwise an
        // empty string does. The eof test comes first, so no column is read from an empty result.
        const QString solo = !n.eof() && n.getDouble("N") == 1 ? n.getString("CODICE").trimmed() : QString();
        Catena_sql k2(c);
        Catena_venduto_quantita(k2, s, t, solo);
        SqlRowSet rs;
        EXPECT_EQ(k2.Esegui(rs), Catena_sql::Esito::Fatto) << k2.Messaggio().toStdString();
        std::map<QString, std::map<QString, double>> righe;
        for (rs.first(); !rs.eof(); rs.next()) {
            const QString codice = rs.getString("CODICE").trimmed();
            if (gruppi)
                *gruppi << rs.getString("GR1").trimmed() + u'|' + codice;
            // Text columns are left out, since getDouble is meant for figures here; a code met
            // twice would keep the values of its last row.
            for (const SqlColumn &col : rs.columns())
                if (rs.value(col.name).type != SqlValue::Text)
                    righe[codice][QString::fromStdString(col.name)] = rs.getDouble(col.name);
        }
        return righe;
    }

    test::TempFolder dir;
    SqlConnection c;
    Tabelle_venduto t;
    Selezione_venduto s;
};

TEST_F(VendutoRiordino, ThisYearLastYearAndTheProjections)
{
    QStringList gruppi;
    // Not const, because operator[] on a map may insert and so is not offered on a const one.
    auto r = esegui(&gruppi);
    // C3 has no line: not listed.
    EXPECT_EQ(gruppi, (QStringList{QStringLiteral("*|A1"), QStringLiteral("*|B2")}));
    auto &a = r[QStringLiteral("A1")];
    // 10 unloaded + 6 invoiced - 1 credited + 2 received by 30 June.
    EXPECT_DOUBLE_EQ(a["QTACOR"], 17);
    // -10 -4 +50 +30 -6 +1 -2: every line of the year with a stock sign.
    EXPECT_DOUBLE_EQ(a["GIACAL"], 59);
    // Last year on its own causals: 8 by 30 June, 8 + 12 in all.
    EXPECT_DOUBLE_EQ(a["QTAPRE"], 8);
    // The 12 pieces of September 2025 make the difference between 8 and 20.
    EXPECT_DOUBLE_EQ(a["QTATOTPRE"], 20);
    // The change is measured against this year's 17, not last year's 8: about 52,94. A tolerance
    // is given because the quotient has no exact binary value.
    EXPECT_NEAR(a["PERCVAR"], (1 - 8.0 / 17) * 100, 1e-9);
    // The shares of last year's total on either side of the cut-off: 12 of 20 after it, 8 of 20 up
    // to it.
    EXPECT_DOUBLE_EQ(a["INCLAST"], 60);
    EXPECT_DOUBLE_EQ(a["INCFIRST"], 40);
    // 17 x 60 / 40 = 25,5; + 17 = 42,5; / 2 = 21,25; 25 / (42,5 / 365) = 214,7.
    EXPECT_DOUBLE_EQ(a["PROSPSP"], 25);
    // Decimals are cut, not rounded: 42,5 gives 42, where rounding up would give 43.
    EXPECT_DOUBLE_EQ(a["PROSPTO"], 42);
    EXPECT_DOUBLE_EQ(a["PROSPSM"], 21);
    // The days are worked on the uncut 42,5: with 42 the result would be 217. The stock used is
    // the stored 25, not the 59 from the movements.
    EXPECT_DOUBLE_EQ(a["GIORNIFIN"], 214);
    EXPECT_DOUBLE_EQ(a["GIACENZA"], 25);
    // B2: 5 + 3 this year, nothing last year: no projection beyond itself.
    auto &b = r[QStringLiteral("B2")];
    EXPECT_DOUBLE_EQ(b["QTACOR"], 8);
    // Last year's total is 0, so there is nothing to divide by and the share comes out as 0.
    EXPECT_DOUBLE_EQ(b["INCFIRST"], 0);
    EXPECT_DOUBLE_EQ(b["PROSPSP"], 0);
    EXPECT_DOUBLE_EQ(b["PROSPTO"], 8);
    // B2 has no stock, so its 8 pieces a year leave 0 days.
    EXPECT_DOUBLE_EQ(b["GIORNIFIN"], 0);
}

TEST_F(VendutoRiordino, AnExcludedAgentsLinesOnly)
{
    s.esclusi = {7};
    auto r = esegui();
    // Agent 7's 5 dropped; the line without header stays.
    EXPECT_DOUBLE_EQ(r[QStringLiteral("B2")]["QTACOR"], 3);
    // A1's invoices have no header in FATTURE either, so excluding an agent leaves its 17 as they
    // were.
    EXPECT_DOUBLE_EQ(r[QStringLiteral("A1")]["QTACOR"], 17);
}

TEST_F(VendutoRiordino, OneArticleGivesTheSameFiguresAndGroupsByGroup)
{
    // From A to A1 only one article is left, so esegui hands its code to the second chain; the
    // figures must match those of the wide range.
    s.articoli.a = QStringLiteral("A1");
    s.raggruppa = 1;
    QStringList gruppi;
    auto r = esegui(&gruppi);
    EXPECT_EQ(gruppi, QStringList{QStringLiteral("G1 / VITERIA|A1")});
    EXPECT_DOUBLE_EQ(r[QStringLiteral("A1")]["QTACOR"], 17);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("A1")]["QTATOTPRE"], 20);
    // Supplier initials no article has: nothing.
    s.zforn = QStringLiteral("ZZZ");
    // No article is selected here, so the second chain runs with no single code and must still
    // finish without error.
    EXPECT_TRUE(esegui().empty());
    // An emptied last code selects nothing.
    s.zforn.clear();
    // The initials are cleared first, so that the empty result can come only from the missing last
    // code.
    s.articoli.a.clear();
    EXPECT_TRUE(esegui().empty());
}

TEST_F(VendutoRiordino, SummedWhileReadAsTheGroupedStatements)
{
    // Every figure of every row the same by either way, with and without
    // excluded agents and for one article.
    for (const std::vector<int> &esclusi : {std::vector<int>{}, std::vector<int>{7}}) {
        // Z selects A1 and B2, A1 a single article, so both forms of the second chain are
        // compared.
        for (const char *a : {"Z", "A1"}) {
            s.esclusi = esclusi;
            s.articoli.a = QString::fromLatin1(a);
            s.somme_in_lettura = true;
            const auto lette = esegui();
            s.somme_in_lettura = false;
            const auto sql = esegui();
            // Two empty results would be equal too, so the comparison counts only if there are
            // rows.
            EXPECT_FALSE(lette.empty());
            // The maps are compared exactly, without tolerance, so both ways must arrive at the
            // same doubles, divisions included.
            EXPECT_EQ(lette, sql) << a << " " << esclusi.size();
        }
    }
}

// A code kept in lower case shows as stored, by either way of summing, and
// joins only the lines of that very code: "A5" is no line of "a5".
TEST_F(VendutoRiordino, CodesAsStoredAndJoinedByTheirOwnCase)
{
    // Replaces the article table of SetUp with one that holds a5 alone. The invoice and receipt
    // lines of A1 and B2 stay, but their articles are no longer there to be selected.
    std::vector<DbfFieldDef> articoli{{"CODICE", 'C', 20, 0},    {"DESC", 'C', 40, 0},      {"GIACENZA", 'N', 13, 3},
                                      {"ORDINATO", 'N', 13, 3},  {"DATA_C_ORD", 'D', 8, 0}, {"ZFORN", 'C', 5, 0},
                                      {"MMCC_FORAB", 'N', 4, 0}, {"SSSS_FORAB", 'N', 4, 0}, {"CATEGORIA", 'C', 5, 0},
                                      {"TIPO_PROD", 'C', 5, 0},  {"GRUPPO", 'C', 10, 0}};
    for (const char *f : {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"})
        articoli.push_back({f, 'C', 5, 0});
    sqltest::makeDbf(dir / "ARTICOLI.DBF", articoli,
                     {{"a5", "VITE PICCOLA", "0", "0", "", "", "0", "0", "", "", "G1"}});
    sqltest::makeDbf(dir / "MOVDET.DBF",
                     {{"TIPO", 'C', 1, 0},
                      {"ARTICOLO", 'C', 20, 0},
                      {"CAUSALE", 'N', 3, 0},
                      {"DATA_REG", 'D', 8, 0},
                      {"QTA", 'N', 13, 3}},
                     {{"A", "a5", "1", "20260310", "3"}, {"A", "A5", "1", "20260311", "100"}});
    for (const char *da : {"A", "A5"})
        for (bool in_lettura : {true, false}) {
            s.articoli.da = QString::fromLatin1(da);
            // "A" has its closing zero at da[1] and gets the range A to Z; "A5" gets A5 to A5. The
            // second still finds a5, so the range ignores case while the join of the lines does
            // not.
            s.articoli.a = QString::fromLatin1(*da == 'A' && da[1] ? "A5" : "Z");
            s.somme_in_lettura = in_lettura;
            const auto r = esegui();
            // Stops the test here if nothing came back, because begin() of an empty map must not
            // be read below.
            ASSERT_EQ(r.size(), 1u) << da << in_lettura;
            EXPECT_EQ(r.begin()->first, QStringLiteral("a5")) << da << in_lettura;
            // A join that ignored case would give 103.
            EXPECT_DOUBLE_EQ(r.begin()->second.at("QTACOR"), 3) << da << in_lettura;
        }
}

TEST(VendutoRiordinoDate, TwentyNinthOfFebruaryAYearEarlier)
{
    // 2027 has no 29 February, and the same day and month there would be an invalid date.
    EXPECT_EQ(Fino_a_precedente(QDate(2028, 2, 29)), QDate(2027, 2, 28));
    EXPECT_EQ(Fino_a_precedente(QDate(2026, 6, 30)), QDate(2025, 6, 30));
}

} // namespace
