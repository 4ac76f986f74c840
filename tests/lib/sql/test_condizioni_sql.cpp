// The condition builder: texts and bound values, and the rows the
// conditions select on a small table (typed values never reach the text).

#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf_fixture.h"
#include "tests/platform/sql/sql_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Writes the bound values as text so that a case can compare them in one go with their kind still
// visible: a text is quoted, a number is not, and NULL is a bare word. That keeps the empty text
// '' apart from NULL and '5' apart from 5. What is not null, text or integer is printed from the
// real field, with the six decimals of std::to_string.
std::vector<std::string> valori(const Parametri_sql &p)
{
    std::vector<std::string> r;
    for (const SqlValue &v : p.Valori())
        r.push_back(v.type == SqlValue::Null      ? "NULL"
                    : v.type == SqlValue::Text    ? "'" + v.s + "'"
                    : v.type == SqlValue::Integer ? std::to_string(v.i)
                                                  : std::to_string(v.r));
    return r;
}

TEST(CondizioniSql, TextsAndValuesInTheirOrder)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Condizioni_sql &)> costruisci;
        QString testo;
        std::vector<std::string> valori;
    } casi[] = {
        {"both ends",
         [](Condizioni_sql &c) { c.Intervallo_testi("T.CODICE", "A", "M"); },
         "(T.CODICE >= ?) AND (T.CODICE <= ?)",
         {"'A'", "'M'"}},
        {"open start, upper case",
         [](Condizioni_sql &c) { c.Intervallo_testi("T.NOME", "", "rossi", true); },
         "(UPPER(T.NOME) <= ?)",
         {"'ROSSI'"}},
        {"closed range keeps its empty ends",
         [](Condizioni_sql &c) { c.Intervallo_testi_chiuso("T.DESC", "", "rossi", true); },
         "(UPPER(T.DESC) >= ?) AND (UPPER(T.DESC) <= ?)",
         {"''", "'ROSSI'"}},
        {"nothing typed", [](Condizioni_sql &c) { c.Intervallo_testi("X", "", "").Uguale_testo("Y", ""); }, "", {}},
        {"numbers",
         [](Condizioni_sql &c) { c.Intervallo_interi("N", 5, std::nullopt).Uguale_intero("K", 0); },
         "(N >= ?) AND (K = ?)",
         {"5", "0"}},
        {"IN list",
         [](Condizioni_sql &c) {
             // Asking for upper case wraps whatever column text is passed, so an expression that
             // already holds UPPER gets it twice, and the listed values are turned to upper case
             // to match.
             c.In_testi("UPPER(TIPO)", {"n", "Z"}, true);
         },
         "(UPPER(UPPER(TIPO)) IN (?,?))",
         {"'N'", "'Z'"}},
        {"empty IN list", [](Condizioni_sql &c) { c.In_interi("A", {}); }, "", {}},
        {"dates",
         [](Condizioni_sql &c) { c.Intervallo_date("D", QDate(2024, 1, 1), QDate(2024, 3, 31)); },
         "(D BETWEEN ? AND ?)",
         {"'2024-01-01'", "'2024-03-31'"}},
        {"reversed dates",
         [](Condizioni_sql &c) { c.Intervallo_date("D", QDate(2024, 3, 31), QDate(2024, 1, 1)); },
         "(D BETWEEN ? AND ?)",
         {"'2024-01-01'", "'2024-03-31'"}},
        {"end only takes undated",
         [](Condizioni_sql &c) { c.Intervallo_date("D", {}, QDate(2024, 3, 15)); },
         "((D <= ?) OR (D IS NULL))",
         {"'2024-03-15'"}},
        {"end only, undated left out",
         [](Condizioni_sql &c) { c.Intervallo_date("D", {}, QDate(2024, 3, 15), Date_vuote::Escluse); },
         "(D <= ?)",
         {"'2024-03-15'"}},
        {"start only",
         [](Condizioni_sql &c) { c.Intervallo_date("D", QDate(2024, 3, 15), {}); },
         "(D >= ?)",
         {"'2024-03-15'"}},
        {"a quote stays data",
         [](Condizioni_sql &c) { c.Uguale_testo("NOME", "D'Amico').Fissa(1=1"); },
         "(NOME = ?)",
         {"'D'Amico').Fissa(1=1'"}},
    };
    for (const Caso &k : casi) {
        Parametri_sql p;
        p.Intero(2024); // a value placed before, in the FROM
        Condizioni_sql c(p);
        k.costruisci(c);
        EXPECT_EQ(c.Testo(), k.testo) << k.nome;
        // With no condition the WHERE word is left out too, so the result can be joined to a
        // statement as it stands.
        EXPECT_EQ(c.Where(), k.testo.isEmpty() ? QString() : "WHERE " + k.testo) << k.nome;
        std::vector<std::string> attesi{"2024"};
        attesi.insert(attesi.end(), k.valori.begin(), k.valori.end());
        // The values must follow the 2024 already there, in the order of the question marks: for
        // the two ends of T.CODICE the list is 2024, 'A', 'M'. Position is what ties a value to
        // its mark, so one out of order would reach the wrong condition.
        EXPECT_EQ(valori(p), attesi) << k.nome;
    }
    const Estremi_date r = Normalizza_intervallo_date(QDate(2024, 5, 2), QDate(2024, 5, 1));
    EXPECT_TRUE(r.invertito);
    EXPECT_EQ(r.da, QDate(2024, 5, 1));
}

TEST(CondizioniSql, SelectTheRowsOfASmallTable)
{
    test::TempFolder dir;
    // The quantities are powers of two, so each set of rows has a sum of its own and the result
    // tells exactly which rows were selected: 7 can only be 1, 2 and 4.
    sqltest::makeDbf(dir / "MOV.DBF", {{"CODICE", 'C', 10, 0}, {"DATA", 'D', 8, 0}, {"QTA", 'N', 6, 0}},
                     {{"a1", "20240110", "1"},
                      {"A2", "20240220", "2"},
                      {"B1", "", "4"},
                      {"O'K", "20240301", "8"},
                      {"B2", "20240415", "16"}});
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    auto somma = [&](const std::function<void(Condizioni_sql &)> &f) {
        Parametri_sql p;
        Condizioni_sql w(p);
        // The conditions must be added before Where() and Valori() are read below, since this call
        // fills both w and p.
        f(w);
        SqlRowSet rs;
        EXPECT_TRUE(c.open("SELECT SUM(QTA) AS T FROM MOV " + w.Where(), rs, p.Valori()))
            << c.lastError().toStdString();
        return rs.getInteger("T");
    };
    EXPECT_EQ(somma([](Condizioni_sql &w) { w.Intervallo_testi("CODICE", "A", "A9", true); }), 3);
    // An end without a start takes the undated B1 as well: 1 and 2 by their dates, 4 for the
    // missing date. With only a start, as in the next check, B1 stays out.
    EXPECT_EQ(somma([](Condizioni_sql &w) { w.Intervallo_date("DATA", {}, QDate(2024, 2, 20)); }), 1 + 2 + 4);
    EXPECT_EQ(somma([](Condizioni_sql &w) { w.Intervallo_date("DATA", QDate(2024, 2, 21), {}); }), 8 + 16);
    EXPECT_EQ(somma([](Condizioni_sql &w) { w.Uguale_testo("CODICE", "O'K"); }), 8);
    // IN finds B1 (4) and B2 (16), ZZ matches nothing, and the lower bound of 5 removes B1.
    EXPECT_EQ(somma([](Condizioni_sql &w) {
                  w.In_testi("CODICE", {"B1", "B2", "ZZ"}).Intervallo_interi("QTA", 5, {});
              }),
              16);
}

TEST(ColonneInto, HintsFixTheTypesOfTheWorkTable)
{
    test::TempFolder dir;
    sqltest::makeDbf(dir / "ART.DBF", {{"CODICE", 'C', 10, 0}, {"DATA", 'D', 8, 0}}, {{"A", "20240110"}, {"B", ""}});
    SqlConnection c;
    c.setConnectPath(dir.path());
    ASSERT_TRUE(c.connect());
    Colonne_into colonne;
    colonne.Testo("NOME", 30).Data("QUANDO").Numero("VALORE", 12, 3).Logico("SCELTO");
    // Must be in place before the SELECT INTO runs, as that is when the work table gets its
    // columns. The literals 1 and 0 say nothing of N12.3 or of a logical column, and CODICE is 10
    // wide, not 30: these types can come only from the hints.
    c.setIntoHints(colonne.Elenco());
    ASSERT_TRUE(c.exec("SELECT UPPER(CODICE) AS NOME, IIF(DATA IS NULL, NULL, DATA) AS QUANDO, 1 AS VALORE, "
                       "0 AS SCELTO INTO [" +
                       QString::fromStdString((dir / "_ZW").string()) + "] FROM ART"))
        << c.lastError().toStdString();
    DbfFile f;
    f.open(dir / "_ZW.DBF", {});
    const std::vector<DbfField> &k = f.fields();
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(std::string(1, k[0].type) + std::to_string(k[0].width), "C30");
    EXPECT_EQ(std::string(1, k[1].type) + std::to_string(k[1].width), "D8");
    EXPECT_EQ(std::string(1, k[2].type) + std::to_string(k[2].width) + "." + std::to_string(k[2].decimals), "N12.3");
    EXPECT_EQ(k[3].type, 'L');
}

} // namespace
