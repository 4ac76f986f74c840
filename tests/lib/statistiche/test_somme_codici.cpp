// The lines summed per code while read, against the figures the grouped
// SQL gives on the same small tables: codes of mixed case one row, lines
// the filter or a sum's conditions leave out, two branches adding to one
// row, a missing table as no lines, the rows in code order; lines joined
// to their causals and headers as left outer joins (none joined: a null
// record; two joined: the line twice); a test's opposite; the same sums
// read straight into memory.

#include "lib/statistiche/piattaforma/somme_codici.h"

#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "tests/platform/sql/sql_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vorn;

namespace {

using C = Condizione_codici;

class SommeCodici : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<DbfFieldDef> campi{{"ARTICOLO", 'C', 10, 0},
                                             {"TIPO", 'C', 1, 0},
                                             {"DATA", 'D', 8, 0},
                                             {"QTA", 'N', 10, 2},
                                             {"RESO", 'N', 10, 2}};
        sqltest::makeDbf(dir / "RIGHE.DBF", campi,
                         {{"b2", "A", "20250110", "3", "1"},
                          {"A1", "A", "20250201", "2.5", "0"},
                          {"B2", "A", "20250301", "4", "4"},
                          {"a1", "A", "", "7", "0"},           // no date: in no window
                          {"A1", "D", "20250401", "100", "0"}, // left out by TIPO
                          {"", "A", "20250501", "9", "0"},
                          {"C3", "A", "20240101", "1", "0"}});
        sqltest::makeDbf(dir / "ALTRE.DBF", campi, {{"A1", "A", "20250601", "10", "0"}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect());
    }

    Ramo_codici ramo(const char *tabella) const
    {
        Ramo_codici r;
        r.tabella = QString::fromStdString((dir / tabella).string());
        r.chiave = QStringLiteral("ARTICOLO");
        r.filtro = {C::Di_testo(QStringLiteral("TIPO"), QStringLiteral("A"))};
        return r;
    }

    // CODICE|S1|S2|S3 a row, in the rows' order.
    std::vector<std::string> righe(const Piano_somme_codici &piano)
    {
        Parametri_sql p;
        SqlRowSet rs;
        EXPECT_TRUE(c.open(QStringLiteral("SELECT CODICE,S1,S2,S3 FROM ") + Sql_somme_codici(p, piano), rs, p.Valori()))
            << c.lastError().toStdString();
        std::vector<std::string> out;
        for (rs.first(); !rs.eof(); rs.next())
            out.push_back(rs.getString("CODICE").toStdString() + "|" +
                          QString::number(rs.getDouble("S1"), 'f', 2).toStdString() + "|" +
                          QString::number(rs.getDouble("S2"), 'f', 2).toStdString() + "|" +
                          QString::number(rs.getDouble("S3"), 'f', 2).toStdString());
        return out;
    }

    test::TempFolder dir;
    SqlConnection c;
};

TEST_F(SommeCodici, SumsCountsAndWindowsPerUpperCode)
{
    Piano_somme_codici piano;
    piano.decimali = {2, 0, 2};
    Ramo_codici r = ramo("RIGHE.DBF");
    r.somme = {{0, QStringLiteral("QTA"), QStringLiteral("RESO"), {}},
               {1, {}, {}, {C::Di_numero(QStringLiteral("QTA"), QStringLiteral(">"), 2.5)}},
               {2, QStringLiteral("QTA"), {}, {C::Di_date(QStringLiteral("DATA"), 20250101, 20250228)}}};
    piano.rami.push_back(r);
    // "" sorts first; a1 and A1 one row; C3 taken with nothing in its window.
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"|9.00|1.00|0.00", "A1|9.50|1.00|2.50", "B2|2.00|2.00|3.00",
                                                      "C3|1.00|0.00|0.00"}));

    // The same figures from the grouped SQL over the table.
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT UPPER(ARTICOLO) AS CODICE,SUM(QTA-RESO) AS S1,"
                                      "SUM(IIF(QTA>2.5,1,0)) AS S2 FROM RIGHE WHERE TIPO='A' GROUP BY 1 ORDER BY 1"),
                       rs))
        << c.lastError().toStdString();
    std::vector<std::string> sql;
    for (rs.first(); !rs.eof(); rs.next())
        sql.push_back(rs.getString("CODICE").toStdString() + "|" +
                      QString::number(rs.getDouble("S1"), 'f', 2).toStdString() + "|" +
                      QString::number(rs.getDouble("S2"), 'f', 2).toStdString());
    EXPECT_EQ(sql, (std::vector<std::string>{"|9.00|1.00", "A1|9.50|1.00", "B2|2.00|2.00", "C3|1.00|0.00"}));
}

TEST_F(SommeCodici, BranchesAddAndAMissingTableIsNoLines)
{
    Piano_somme_codici piano;
    piano.decimali = {2, 2};
    Ramo_codici r = ramo("RIGHE.DBF");
    r.filtro.push_back(C::Di_pieno(QStringLiteral("ARTICOLO")));
    r.filtro.push_back(C::Di_campi(QStringLiteral("QTA"), QStringLiteral(">"), QStringLiteral("RESO")));
    r.somme = {{0, QStringLiteral("QTA"), {}, {}}};
    Ramo_codici altre = ramo("ALTRE.DBF");
    altre.somme = {{0, QStringLiteral("QTA"), {}, {}}, {1, QStringLiteral("QTA"), {}, {}}};
    Ramo_codici manca = ramo("MANCA.DBF");
    manca.somme = altre.somme;
    piano.rami = {r, manca, altre};
    // B2's second line has QTA = RESO; the blank code is left out.
    EXPECT_EQ(righe(piano),
              (std::vector<std::string>{"A1|19.50|10.00|0.00", "B2|3.00|0.00|0.00", "C3|1.00|0.00|0.00"}));
}

TEST_F(SommeCodici, LinesJoinedToTheirCausalsAndHeaders)
{
    sqltest::makeDbf(dir / "LINEE.DBF",
                     {{"ARTICOLO", 'C', 10, 0},
                      {"NUMERO", 'N', 6, 0},
                      {"DATA", 'D', 8, 0},
                      {"CODCAUSA", 'N', 3, 0},
                      {"QTA", 'N', 10, 2}},
                     {{" a1", "1", "20250101", "1", "5"},  // agent 7's
                      {"A1", "2", "20250102", "1", "3"},   // no header: agent 0
                      {"B2", "3", "20250103", "2", "4"},   // two causal records
                      {"B2", "4", "20250104", "9", "100"}, // no causal
                      {"C3", "5", "20250105", "9", "1"}});
    sqltest::makeDbf(dir / "CAUS.DBF", {{"CODICE", 'N', 3, 0}, {"GIACENZA", 'C', 1, 0}},
                     {{"1", "-"}, {"2", "+"}, {"2", "+"}});
    sqltest::makeDbf(dir / "TEST.DBF",
                     {{"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}, {"CODCAUSA", 'N', 3, 0}, {"CODAGE", 'N', 4, 0}},
                     {{"1", "20250101", "1", "7"}});
    Ramo_codici r;
    r.tabella = QString::fromStdString((dir / "LINEE.DBF").string());
    r.chiave = QStringLiteral("ARTICOLO");
    r.taglia = true;
    r.causali = QString::fromStdString((dir / "CAUS.DBF").string());
    r.campo_causale = QStringLiteral("CODCAUSA");
    r.testate = QString::fromStdString((dir / "TEST.DBF").string());
    C giacenza = C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("+")).Di(C::Causale);
    giacenza.altri = {QStringLiteral("-")};
    r.filtro = {giacenza, C::Di_fuori(QStringLiteral("CODAGE"), {7}).Di(C::Testata)};
    r.somme = {{0,
                QStringLiteral("QTA"),
                {},
                {C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("-")).Di(C::Causale)},
                false},
               {0,
                QStringLiteral("QTA"),
                {},
                {C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("+")).Di(C::Causale)},
                true},
               {1, {}, {}, {C::Di_vuoto(QStringLiteral("CODAGE")).Di(C::Testata)}, false}};
    Piano_somme_codici piano;
    piano.decimali = {2, 0};
    piano.rami = {r};
    // " a1" is A1 (trimmed), its agent 7 left out; B2 -4 twice; no causal, no line.
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"A1|3.00|1.00|0.00", "B2|-8.00|2.00|0.00"}));
    piano.rami[0].solo = QStringLiteral("B2");
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"B2|-8.00|2.00|0.00"}));
    // " a1" trimmed and upper-cased before the code test; its agent 7 still out.
    piano.rami[0].solo = QStringLiteral("A1");
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"A1|3.00|1.00|0.00"}));
}

TEST_F(SommeCodici, AnOppositeTestAndTheSumsReadStraight)
{
    // Outside January-February: the line without a date too.
    Piano_somme_codici piano;
    piano.decimali = {2, 2};
    Ramo_codici r = ramo("RIGHE.DBF");
    const C inverno = C::Di_date(QStringLiteral("DATA"), 20250101, 20250228);
    r.somme = {{0, QStringLiteral("QTA"), {}, {inverno.Non()}}, {1, QStringLiteral("QTA"), {}, {inverno}}};
    piano.rami.push_back(r);
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"|9.00|0.00|0.00", "A1|7.00|2.50|0.00", "B2|4.00|3.00|0.00",
                                                      "C3|1.00|0.00|0.00"}));

    // Read into memory, a second plan adding on a column of its own: the
    // codes in the order their first line came.
    Somme_per_codice lette;
    QString errore;
    ASSERT_TRUE(Leggi_somme_codici(piano, {}, lette, errore)) << errore.toStdString();
    Piano_somme_codici altre;
    Ramo_codici a = ramo("ALTRE.DBF");
    a.somme = {{2, QStringLiteral("QTA"), {}, {}}};
    altre.rami.push_back(a);
    ASSERT_TRUE(Leggi_somme_codici(altre, {}, lette, errore)) << errore.toStdString();
    std::vector<std::string> righe_lette;
    for (size_t i = 0; i < lette.codici.size(); ++i)
        righe_lette.push_back(lette.codici[i] + "|" + QString::number(lette.Di(i)[0], 'f', 2).toStdString() + "|" +
                              QString::number(lette.Di(i)[1], 'f', 2).toStdString() + "|" +
                              QString::number(lette.Di(i)[2], 'f', 2).toStdString());
    EXPECT_EQ(righe_lette, (std::vector<std::string>{"B2|4.00|3.00|0.00", "A1|7.00|2.50|10.00", "|9.00|0.00|0.00",
                                                     "C3|1.00|0.00|0.00"}));
    EXPECT_EQ(lette.indice.at("A1"), 1u);

    r.somme = {{0, QStringLiteral("NESSUNO"), {}, {}}};
    piano.rami = {r};
    EXPECT_FALSE(Leggi_somme_codici(piano, {}, lette, errore));
    EXPECT_NE(errore.indexOf(QStringLiteral("NESSUNO")), -1) << errore.toStdString();
}

TEST_F(SommeCodici, DeletedLinesAsTheConnectionShowsThemAndNoTableOutsideItsFolders)
{
    sqltest::makeDbf(dir / "CANCELLATE.DBF", {{"ARTICOLO", 'C', 10, 0}, {"TIPO", 'C', 1, 0}, {"QTA", 'N', 10, 2}},
                     {{"A1", "A", "1"}, {"*", "A1", "A", "10"}, {"*", "B2", "A", "100"}});
    Piano_somme_codici piano;
    piano.decimali = {2};
    Ramo_codici r = ramo("CANCELLATE.DBF");
    r.somme = {{0, QStringLiteral("QTA"), {}, {}}};
    piano.rami.push_back(r);
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"A1|1.00|0.00|0.00"}));
    c.setShowDeleted(true);
    EXPECT_EQ(righe(piano), (std::vector<std::string>{"A1|11.00|0.00|0.00", "B2|100.00|0.00|0.00"}));
    c.setShowDeleted(false);

    // A table outside the connection's folders is refused, not read.
    test::TempFolder altrove;
    c.setAllowedFolders({altrove.path()});
    SqlRowSet rs;
    Parametri_sql p;
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM ") + Sql_somme_codici(p, piano), rs, p.Valori()));
    EXPECT_NE(c.lastError().indexOf(QStringLiteral("Istruzione non ammessa")), -1) << c.lastError().toStdString();
}

TEST_F(SommeCodici, ABadPlanOrFieldFails)
{
    SqlRowSet rs;
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM SOMME_CODICI('non un piano')"), rs));
    Piano_somme_codici piano;
    Ramo_codici r = ramo("RIGHE.DBF");
    r.somme = {{0, QStringLiteral("NESSUNO"), {}, {}}};
    piano.rami.push_back(r);
    Parametri_sql p;
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM ") + Sql_somme_codici(p, piano), rs, p.Valori()));
    EXPECT_NE(c.lastError().indexOf(QStringLiteral("NESSUNO")), -1) << c.lastError().toStdString();
}

} // namespace

namespace {

// A column of the latest line: the latest date, then the greatest number,
// then the greatest value, across the branches; a code no line of the
// column's conditions reached gives NULL there, its sums going on as ever.
TEST_F(SommeCodici, TheLatestLineOfAColumn)
{
    sqltest::makeDbf(
        dir / "PARI.DBF",
        {{"ARTICOLO", 'C', 10, 0}, {"TIPO", 'C', 1, 0}, {"DATA", 'D', 8, 0}, {"QTA", 'N', 10, 2}, {"RESO", 'N', 10, 2}},
        {{"D4", "A", "20250105", "5", "2"},
         {"d4", "A", "20250105", "6", "1"},      // a lower number
         {"D4", "A", "20250105", "4", "2"},      // same number, a lower value
         {"*", "D4", "A", "20250109", "1", "0"}, // deleted
         {"D4", "A", "20250104", "9", "9"}});
    Piano_somme_codici piano;
    piano.decimali = {2, 2, 2};
    Somma_codici ultima{0, QStringLiteral("QTA"), {}, {}};
    ultima.data = QStringLiteral("DATA");
    ultima.numero = QStringLiteral("RESO");
    Somma_codici gennaio = ultima;
    gennaio.colonna = 1;
    gennaio.se = {C::Di_date(QStringLiteral("DATA"), 20250101, 20250131)};
    for (const char *t : {"RIGHE.DBF", "ALTRE.DBF", "PARI.DBF"}) {
        Ramo_codici r = ramo(t);
        r.somme = {ultima, gennaio, {2, QStringLiteral("QTA"), {}, {}}};
        piano.rami.push_back(r);
    }
    Parametri_sql p;
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT CODICE,S1,S2,S3 FROM ") + Sql_somme_codici(p, piano), rs, p.Valori()))
        << c.lastError().toStdString();
    std::vector<std::string> out;
    for (rs.first(); !rs.eof(); rs.next()) {
        std::string riga = rs.getString("CODICE").toStdString();
        for (const char *s : {"S1", "S2", "S3"})
            riga += "|" + (rs.value(s).type == SqlValue::Null ? std::string("NULL")
                                                              : QString::number(rs.getDouble(s), 'f', 2).toStdString());
        out.push_back(riga);
    }
    // A1: ALTRE's June line is the latest (the one of no date never is);
    // nothing of January but b2's for B2; D4 on the 5th by number, then value.
    EXPECT_EQ(out, (std::vector<std::string>{"|9.00|NULL|9.00", "A1|10.00|NULL|19.50", "B2|4.00|3.00|7.00",
                                             "C3|1.00|NULL|1.00", "D4|5.00|5.00|24.00"}));
    // The plan's text keeps the column's fields.
    Piano_somme_codici letto;
    ASSERT_TRUE(Piano_somme_codici::Da_testo(piano.Testo(), letto));
    EXPECT_EQ(letto.rami.at(0).somme.at(1).data, QStringLiteral("DATA"));
    EXPECT_EQ(letto.rami.at(0).somme.at(1).numero, QStringLiteral("RESO"));
    EXPECT_TRUE(letto.rami.at(0).somme.at(2).data.isEmpty());
}

} // namespace

// A code of several fields: each field by its value (a text as it is, not
// upper-cased; a number as a number; a date as yyyymmdd, 0 when empty),
// lines of one key one row; a first line's values taken, not summed.
TEST_F(SommeCodici, ACompositeCodeAndTheFirstLinesValues)
{
    sqltest::makeDbf(dir / "CHIAVI.DBF",
                     {{"ARTICOLO", 'C', 10, 0}, {"DATA", 'D', 8, 0}, {"QTA", 'N', 10, 2}, {"RESO", 'N', 10, 2}},
                     {{"a1", "20250110", "3", "1"},
                      {"A1", "20250110", "3", "5"},
                      {"a1", "20250110", "3.00", "2"},
                      {"a1", "", "3", "7"},
                      {"*", "a1", "20250110", "3", "9"}});
    Ramo_codici r;
    r.tabella = QString::fromStdString((dir / "CHIAVI.DBF").string());
    r.chiave = QStringLiteral("ARTICOLO");
    r.chiavi = {QStringLiteral("DATA"), QStringLiteral("QTA")};
    r.somme = {{0, {}, {}, {}}, {1, QStringLiteral("RESO"), {}, {}}};
    for (const char *campo : {"DATA", "RESO"}) {
        Somma_codici s;
        s.colonna = int(r.somme.size());
        s.campo = QString::fromLatin1(campo);
        s.primo = true;
        r.somme.push_back(s);
    }
    Piano_somme_codici piano;
    piano.decimali = {0, 2, 0, 2};
    piano.rami.push_back(r);
    Parametri_sql p;
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT REPLACE(CODICE,CHAR(31),'/') AS K,S1,S2,S3,S4 FROM ") +
                           Sql_somme_codici(p, piano),
                       rs, p.Valori()))
        << c.lastError().toStdString();
    std::vector<std::string> out;
    for (rs.first(); !rs.eof(); rs.next())
        out.push_back(rs.getString("K").toStdString() + " " + rs.getString("S1").toStdString() + " " +
                      QString::number(rs.getDouble("S2"), 'f', 2).toStdString() + " " +
                      rs.getString("S3").toStdString() + " " +
                      QString::number(rs.getDouble("S4"), 'f', 2).toStdString());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<std::string>{"A1/20250110/3 1 5.00 20250110 5.00", "a1/0/3 1 7.00 0 7.00",
                                             "a1/20250110/3 2 3.00 20250110 1.00"}));
}

// Codes alike in their first characters, of several lengths, with blanks
// and separators within, come in the order SQLite's comparison gives; a
// causal code no small whole number still joins its records; a composite
// code's texts keep apart fields that join to the same bytes.
TEST_F(SommeCodici, RowsInTheComparisonsOrderAndCausalsOfAnyCode)
{
    const std::vector<std::string> codici{"ART000000012",
                                          "ART00000001",
                                          "ART000000011",
                                          "ART0000000",
                                          "ART00000001A",
                                          "ART00000001-",
                                          "ART 0000001",
                                          "B",
                                          "A",
                                          "ART000000012",
                                          "ART0000000 1",
                                          "Z9"};
    std::vector<std::vector<std::string>> righe_linee;
    for (size_t i = 0; i < codici.size(); ++i)
        righe_linee.push_back({codici[i], i % 2 ? "70000" : "1", "2", i % 3 ? "c" : "C"});
    sqltest::makeDbf(dir / "LINEE.DBF",
                     {{"ARTICOLO", 'C', 14, 0}, {"CAUSALE", 'N', 6, 0}, {"QTA", 'N', 10, 2}, {"TIPOMOV", 'C', 1, 0}},
                     righe_linee);
    sqltest::makeDbf(dir / "CAUS.DBF", {{"CODICE", 'N', 6, 0}, {"COSTO_ULT", 'C', 1, 0}}, {{"1", "s"}, {"70000", "S"}});
    Ramo_codici r;
    r.tabella = QString::fromStdString((dir / "LINEE.DBF").string());
    r.chiave = QStringLiteral("ARTICOLO");
    r.causali = QString::fromStdString((dir / "CAUS.DBF").string());
    r.campo_causale = QStringLiteral("CAUSALE");
    r.filtro = {C::Di_maiuscolo(QStringLiteral("TIPOMOV"), QStringLiteral("C")),
                C::Di_maiuscolo(QStringLiteral("COSTO_ULT"), QStringLiteral("S")).Di(C::Causale)};
    r.somme = {{0, QStringLiteral("QTA"), {}, {}}};
    Piano_somme_codici piano;
    piano.decimali = {2};
    piano.rami = {r};
    std::vector<std::string> attese;
    {
        SqlRowSet rs;
        ASSERT_TRUE(
            c.open(QStringLiteral("SELECT ARTICOLO AS CODICE,SUM(QTA) AS S1 FROM LINEE GROUP BY 1 ORDER BY 1"), rs))
            << c.lastError().toStdString();
        for (rs.first(); !rs.eof(); rs.next())
            attese.push_back(rs.getString("CODICE").toStdString() + "|" +
                             QString::number(rs.getDouble("S1"), 'f', 2).toStdString() + "|0.00|0.00");
    }
    ASSERT_EQ(attese.size(), codici.size() - 1);
    EXPECT_EQ(righe(piano), attese);

    // Composite: "AB"+"C" and "A"+"BC" two rows, a number one text a value.
    sqltest::makeDbf(dir / "DUE.DBF", {{"P1", 'C', 4, 0}, {"P2", 'C', 4, 0}, {"N", 'N', 6, 2}},
                     {{"AB", "C", "1"}, {"A", "BC", "1.00"}, {"AB", "C", "1.0"}, {"A", "BC", "-0"}});
    Ramo_codici d;
    d.tabella = QString::fromStdString((dir / "DUE.DBF").string());
    d.chiave = QStringLiteral("P1");
    d.chiavi = {QStringLiteral("P2"), QStringLiteral("N")};
    d.somme = {{0, {}, {}, {}}};
    Piano_somme_codici due;
    due.decimali = {0};
    due.rami = {d};
    Parametri_sql p;
    SqlRowSet rs;
    ASSERT_TRUE(c.open(QStringLiteral("SELECT REPLACE(CODICE,CHAR(31),'/') AS K,S1 FROM ") + Sql_somme_codici(p, due),
                       rs, p.Valori()))
        << c.lastError().toStdString();
    std::vector<std::string> out;
    for (rs.first(); !rs.eof(); rs.next())
        out.push_back(rs.getString("K").toStdString() + " " + rs.getString("S1").toStdString());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<std::string>{"A/BC/0 1", "A/BC/1 1", "AB/C/1 2"}));
}

// The columns past the twelfth through SQL: a sum and a latest line there,
// the months' columns beside them; read straight into memory such a plan
// fails (its rows keep twelve).
TEST_F(SommeCodici, TheColumnsPastTheTwelfth)
{
    Piano_somme_codici piano;
    piano.decimali.assign(12, 2);
    piano.decimali.push_back(2);
    piano.decimali.push_back(0);
    Ramo_codici r = ramo("RIGHE.DBF");
    r.somme = {{0, QStringLiteral("QTA"), {}, {}}, {12, QStringLiteral("RESO"), {}, {}}};
    Somma_codici ultima;
    ultima.colonna = 13;
    ultima.campo = QStringLiteral("DATA");
    ultima.data = QStringLiteral("DATA");
    ultima.se = {C::Di_date(QStringLiteral("DATA"), 20250101, 20251231)};
    r.somme.push_back(ultima);
    piano.rami.push_back(r);
    Parametri_sql p;
    SqlRowSet rs;
    ASSERT_TRUE(
        c.open(QStringLiteral("SELECT CODICE,S1,S12,S13,S14 FROM ") + Sql_somme_codici(p, piano), rs, p.Valori()))
        << c.lastError().toStdString();
    std::vector<std::string> out;
    for (rs.first(); !rs.eof(); rs.next())
        out.push_back(
            rs.getString("CODICE").toStdString() + "|" + QString::number(rs.getDouble("S1"), 'f', 2).toStdString() +
            "|" + QString::number(rs.getDouble("S12"), 'f', 2).toStdString() + "|" +
            QString::number(rs.getDouble("S13"), 'f', 2).toStdString() + "|" +
            (rs.isNull("S14") ? std::string("NULL") : QString::number(rs.getDouble("S14"), 'f', 0).toStdString()));
    EXPECT_EQ(out, (std::vector<std::string>{"|9.00|0.00|0.00|20250501", "A1|9.50|0.00|0.00|20250201",
                                             "B2|7.00|0.00|5.00|20250301", "C3|1.00|0.00|0.00|NULL"}));

    Somme_per_codice lette;
    QString errore;
    EXPECT_FALSE(Leggi_somme_codici(piano, {}, lette, errore));
    EXPECT_TRUE(lette.codici.empty());
}

// Up to the 28th column through SQL: a sum, a count and a latest line far
// past the twelfth, the columns between them 0; a column past the last fails.
TEST_F(SommeCodici, TheColumnsUpToTheLast)
{
    Piano_somme_codici piano;
    piano.decimali.assign(28, 2);
    piano.decimali[20] = 0;
    piano.decimali[15] = 0;
    Ramo_codici r = ramo("RIGHE.DBF");
    r.somme = {{27, QStringLiteral("QTA"), {}, {}}, {20, {}, {}, {}}};
    Somma_codici ultima;
    ultima.colonna = 15;
    ultima.campo = QStringLiteral("DATA");
    ultima.data = QStringLiteral("DATA");
    ultima.se = {C::Di_date(QStringLiteral("DATA"), 20250101, 20251231)};
    r.somme.push_back(ultima);
    piano.rami.push_back(r);
    Parametri_sql p;
    SqlRowSet rs;
    ASSERT_TRUE(
        c.open(QStringLiteral("SELECT CODICE,S16,S21,S27,S28 FROM ") + Sql_somme_codici(p, piano), rs, p.Valori()))
        << c.lastError().toStdString();
    std::vector<std::string> out;
    for (rs.first(); !rs.eof(); rs.next())
        out.push_back(
            rs.getString("CODICE").toStdString() + "|" +
            (rs.isNull("S16") ? std::string("NULL") : QString::number(rs.getDouble("S16"), 'f', 0).toStdString()) +
            "|" + QString::number(rs.getDouble("S21"), 'f', 0).toStdString() + "|" +
            QString::number(rs.getDouble("S27"), 'f', 2).toStdString() + "|" +
            QString::number(rs.getDouble("S28"), 'f', 2).toStdString());
    EXPECT_EQ(out, (std::vector<std::string>{"|20250501|1|0.00|9.00", "A1|20250201|2|0.00|9.50",
                                             "B2|20250301|2|0.00|7.00", "C3|NULL|1|0.00|1.00"}));

    piano.rami.front().somme.front().colonna = 28;
    Parametri_sql q;
    EXPECT_FALSE(c.open(QStringLiteral("SELECT * FROM ") + Sql_somme_codici(q, piano), rs, q.Valori()));
}
