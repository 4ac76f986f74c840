// The articles selected for the sold quantities, read straight from the
// article table and by the statement: the same work table row for row,
// its columns' types included, for every filter the selection takes, each
// grouping's code table joined, on codes in small letters, accented, with
// a leading blank, stored twice, deleted or blank; the same for the
// articles the costs select.

#include "lib/statistiche/analisi/costi_periodo.h"
#include "lib/statistiche/analisi/venduto_riordino.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/sql/catena_sql.h"
#include "platform/sql/sql_connection.h"
#include "tests/platform/sql/sql_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace vorn;

namespace {

// Checks that the articles read straight from the table and those selected by a statement end in
// the same work table, #ARTSEL. Each check runs one selection twice, with somme_in_lettura on and
// then off, reads the work table back on the connection that ran the chain and compares it as
// text. The text of the chain's first step tells which way was taken, so a comparison cannot pass
// by running the same way twice. The second fixture builds on the tables of the first and does the
// same for the costs, where the order of the rows may differ.
class VendutoSelezione : public ::testing::Test
{
protected:
    // Writes the article table and its three code tables, connects and fills the paths in t. A row
    // that starts with "*" becomes a deleted record, its values following from the second place,
    // and fields missing at the end of a row stay blank. The counts and labels expected in the
    // tests below rest on these rows.
    void SetUp() override
    {
        // CODICE DESC COD_ART_FO GIACENZA ORDINATO DATA_C_ORD ZFORN MMCC SSSS
        // CATEGORIA TIPO_PROD GRUPPO STATUS STATUSA..D CLASSE
        sqltest::makeDbf(
            dir / "ARTICOLI.DBF",
            {{"CODICE", 'C', 20, 0},
             {"DESC", 'C', 40, 0},
             {"COD_ART_FO", 'C', 20, 0},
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
             {"STATUSD", 'C', 5, 0},
             {"CLASSE", 'C', 5, 0}},
            {{"A1", "Vite", "F-10", "25", "5", "20260110", "ABC", "1", "2", "C1", "T1", "G1", "S1", "A", "B", "C", "D",
              "K1"},
             // The same article in small letters: one row.
             {"a1", "Vite", "F-10", "25", "5", "20260110", "ABC", "1", "2", "C1", "T1", "G1", "S1", "A", "B", "C", "D",
              "K1"},
             {"b2", "dado", "", "", "", "", "abc", "1", "0", "c1", "t1", "g1", "s1", "a", "b", "c", "d", "k1"},
             {"ÉRT", "Perno", "F-20", "1.5", "0", "20251231", "XY", "0", "0", "", "", "G2", "A"},
             {"érT", "Perno piccolo", "F-20", "-2", "0", "", "XY", "0", "0", "", "", "G3", "C1"},
             {"C3", "Rondella", "F-30", "9", "1", "", "", "0", "0", "", "T1", "G3"},
             {"C3", "Rondella", "F-30", "9", "1", "", "", "0", "0", "", "T1", "G3"},
             {" D4", "Bullone", "", "3", "0", "", "", "0", "0", "", "", " G4"},
             {"*", "E5", "Cancellato", "", "7", "0", "", "ABC", "1", "2", "C1", "T1", "G1"},
             {"", "Senza codice", "", "1", "0", "", "ABC", "1", "2", "C1", "T1", "G1"},
             {"F6", "Zoccolo", "", "4", "2", "20260301", "ABC", "1", "2", "", "", "G9", "S1"},
             {"H8", "Dado cieco", "", "2", "0", "", "", "0", "0", "", "", ""}});
        // A code twice (a row each, one of them twice), a deleted one, a
        // blank description, a code with a leading blank, a blank code.
        sqltest::makeDbf(dir / "GRUPPI.DBF", {{"CODICE", 'C', 10, 0}, {"DESC", 'C', 30, 0}},
                         {{"G1", "Viteria"},
                          {"G3", "Prima"},
                          {"G3", "Seconda"},
                          {"G3", "Prima"},
                          {"*", "G2", "Cancellato"},
                          {"G2", ""},
                          {" G4", " Spazi "},
                          {"", "Senza gruppo"}});
        // The code is in small letters while the articles hold both T1 and t1, so the two ways
        // must treat case alike in this join as well.
        sqltest::makeDbf(dir / "TIPOPROD.DBF", {{"CODICE", 'C', 5, 0}, {"DESC", 'C', 30, 0}}, {{"t1", "Tipo uno"}});
        // One table serves statuses and categories alike. Its D has a blank description, so a
        // record found without text is covered as well as a record not found.
        sqltest::makeDbf(dir / "TIPOSTMA.DBF", {{"CODICE", 'C', 5, 0}, {"DESC", 'C', 30, 0}},
                         {{"S1", "Status uno"}, {"c1", "Categoria uno"}, {"A", "Stato A"}, {"D", ""}});
        c.setConnectPath(dir.path());
        ASSERT_TRUE(c.connect());
        const QString r = QString::fromStdString(dir.path().string());
        t.articoli = Percorso_tabella_sql(r, QStringLiteral("ARTICOLI"));
        t.gruppi = Percorso_tabella_sql(r, QStringLiteral("GRUPPI"));
        t.tipoprod = Percorso_tabella_sql(r, QStringLiteral("TIPOPROD"));
        t.tipostma = Percorso_tabella_sql(r, QStringLiteral("TIPOSTMA"));
    }

    // What one run leaves behind, kept apart from the connection, because the next run reconnects.
    struct Lettura
    {
        // The text of the chain's first step, the only sign of which way was taken.
        QString istruzione;
        std::vector<SqlColumn> colonne;
        std::vector<std::vector<SqlValue>> righe;
        // The number the chain returns; -1 can be no count, so a value never filled in stands out.
        double n = -1;
        QString primo;
    };

    // Runs the selection one way and reads the whole work table back. The selection comes by
    // value, because the flag is set on it and the caller's own must stay as it was.
    Lettura leggi(Selezione_venduto s, bool in_lettura)
    {
        s.somme_in_lettura = in_lettura;
        // Each run gets a new connection, and #ARTSEL is read further down on that same one: a
        // reconnect between the two would lose the work table.
        c.disconnect();
        EXPECT_TRUE(c.connect());
        Lettura l;
        Catena_sql k(c);
        Catena_venduto_articoli(k, s, t);
        SqlRowSet n;
        EXPECT_EQ(k.Esegui(n), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        l.istruzione = k.Istruzione(0);
        n.first();
        l.n = n.getDouble("N");
        l.primo = n.getString("CODICE");
        SqlRowSet rs;
        // All columns and no ORDER BY: the columns, their order and the order in which the rows
        // were written are themselves under test.
        EXPECT_TRUE(c.open(QStringLiteral("SELECT * FROM #ARTSEL"), rs)) << c.lastError().toStdString();
        l.colonne = rs.columns();
        for (rs.first(); !rs.eof(); rs.next()) {
            std::vector<SqlValue> riga;
            // Read by position, so that a differing column name cannot hide a value.
            for (int i = 0; i < rs.columnCount(); ++i)
                riga.push_back(rs.value(i));
            l.righe.push_back(std::move(riga));
        }
        return l;
    }

    // One row as text, type number and value for each column. The type keeps a null, an empty text
    // and a zero apart: "0:|", "3:|" and "2:0.000000|". Numbers are written with six decimals, so
    // 1.5 becomes "2:1.500000|".
    static std::string testo(const std::vector<SqlValue> &riga)
    {
        std::string t;
        for (const SqlValue &v : riga)
            t += std::to_string(int(v.type)) + ":" +
                 (v.type == SqlValue::Text   ? v.s
                  : v.type == SqlValue::Null ? std::string()
                                             : std::to_string(v.toDouble())) +
                 "|";
        return t;
    }

    // Both ways the same work table; the rows read straight returned.
    std::vector<std::string> uguali(const Selezione_venduto &s, const char *caso)
    {
        // The same selection both ways; s itself is not touched.
        const Lettura a = leggi(s, true), b = leggi(s, false);
        EXPECT_TRUE(a.istruzione.contains(QStringLiteral("VENDUTO_SELEZIONE"))) << caso;
        EXPECT_FALSE(b.istruzione.contains(QStringLiteral("VENDUTO_SELEZIONE"))) << caso;
        EXPECT_EQ(a.colonne.size(), b.colonne.size()) << caso;
        // EXPECT_EQ on the sizes lets the test go on when they differ, so the loop stops at the
        // shorter list.
        for (size_t i = 0; i < std::min(a.colonne.size(), b.colonne.size()); ++i) {
            const SqlColumn &x = a.colonne[i], &y = b.colonne[i];
            EXPECT_EQ(x.name, y.name) << caso;
            EXPECT_EQ(x.type, y.type) << caso << " " << x.name;
            EXPECT_EQ(x.width, y.width) << caso << " " << x.name;
            EXPECT_EQ(x.decimals, y.decimals) << caso << " " << x.name;
        }
        std::vector<std::string> ra, rb;
        for (const auto &r : a.righe)
            ra.push_back(testo(r));
        for (const auto &r : b.righe)
            rb.push_back(testo(r));
        // The order of the rows counts here: the statement must give them in the same order as the
        // direct reading.
        EXPECT_EQ(ra, rb) << caso;
        EXPECT_EQ(a.n, b.n) << caso;
        EXPECT_EQ(a.primo, b.primo) << caso;
        // Returned so that the caller can check the count or the texts too, since two equal
        // results might both be wrong.
        return ra;
    }

    test::TempFolder dir;
    SqlConnection c;
    Tabelle_venduto t;
};

// Runs 18 selections under 10 groupings, 180 comparisons, each with two runs. The expected count
// is checked for the grouping by GRUPPO only; for the others equality is enough.
TEST_F(VendutoSelezione, EveryFilterAndGroupingAsTheStatement)
{
    Selezione_venduto base;
    base.articoli.da = QStringLiteral("A");
    base.articoli.a = QStringLiteral("Z");
    struct Caso
    {
        const char *nome;
        std::function<void(Selezione_venduto &)> cambia;
        // Rows, not articles: an article whose group has two different descriptions in GRUPPI
        // gives two rows.
        size_t righe; // straight, grouped by GRUPPO
    };
    // Makes a change that sets field, order number and both ends of the range together. The inner
    // function copies its values, as it is called long after this one has returned.
    const auto intervallo = [](const char *campo, int ordine, const char *da, const char *a) {
        return [=](Selezione_venduto &s) {
            s.articoli.campo = QString::fromLatin1(campo);
            s.articoli.ordine = ordine;
            // The ends may hold accented letters, which the source has in UTF-8; the field names
            // are plain ASCII.
            s.articoli.da = QString::fromUtf8(da);
            s.articoli.a = QString::fromUtf8(a);
        };
    };
    // Some counts worked out: descriptions from d to r take b2, H8, ÉRT and érT twice, which is 5,
    // with Rondella just past the end. Empty supplier's codes are those of b2, D4, F6 and H8,
    // which is 4. An empty end thus selects blanks when both ends are empty, but nothing when the
    // start is A. The article without a code appears in none of them.
    const std::vector<Caso> casi{
        // A1 and a1 (codes as stored), b2, C3 once (G3 twice), F6, H8; the
        // accented and " D4" outside.
        {"codes A to Z", [](Selezione_venduto &) {}, 7},
        {"codes to an accented one", intervallo("CODICE", 1, "", "ÉZZ"), 11},
        {"descriptions", intervallo("DESC", 2, "d", "r"), 5},
        {"empty supplier's codes", intervallo("COD_ART_FO", 3, "", ""), 4},
        {"an emptied last code", intervallo("CODICE", 1, "A", ""), 0},
        {"category", [](Selezione_venduto &s) { s.articoli.categoria = QStringLiteral("c1"); }, 3},
        {"product type", [](Selezione_venduto &s) { s.articoli.tipo_prod = QStringLiteral("T1"); }, 5},
        {"status", [](Selezione_venduto &s) { s.articoli.status = QStringLiteral("S1"); }, 4},
        {"status A", [](Selezione_venduto &s) { s.articoli.statusa = QStringLiteral("A"); }, 3},
        {"status B", [](Selezione_venduto &s) { s.articoli.statusb = QStringLiteral("B"); }, 3},
        {"status C", [](Selezione_venduto &s) { s.articoli.statusc = QStringLiteral("C"); }, 3},
        {"status D", [](Selezione_venduto &s) { s.articoli.statusd = QStringLiteral("D"); }, 3},
        {"group", [](Selezione_venduto &s) { s.articoli.gruppo = QStringLiteral("G1"); }, 3},
        {"class", [](Selezione_venduto &s) { s.articoli.classe = QStringLiteral("k1"); }, 3},
        // The filters compare bytes: a blank after the value takes nothing.
        {"class and a blank", [](Selezione_venduto &s) { s.articoli.classe = QStringLiteral("k1 "); }, 0},
        {"supplier initials", [](Selezione_venduto &s) { s.zforn = QStringLiteral(" abc "); }, 4},
        {"usual supplier",
         [](Selezione_venduto &s) {
             // With both parts set A1, a1 and F6 remain, and b2 with 1 and 0 drops out. The first
             // part alone filters nothing: the next case gives the same 7 rows as no filter, not
             // the 4 with account 1.
             s.articoli.mmcc = 1;
             s.articoli.ssss = 2;
         },
         3},
        {"master account alone", [](Selezione_venduto &s) { s.articoli.mmcc = 1; }, 7},
    };
    for (const Caso &k : casi) {
        for (int raggruppa = 0; raggruppa <= 9; ++raggruppa) {
            // A new copy of the base each time, so that no filter carries over into the next case.
            Selezione_venduto s = base;
            s.raggruppa = raggruppa;
            k.cambia(s);
            const std::string caso = std::string(k.nome) + " by " + std::to_string(raggruppa);
            const auto righe = uguali(s, caso.c_str());
            // The only grouping for which the counts in the table above were worked out.
            if (raggruppa == 1) {
                EXPECT_EQ(righe.size(), k.righe) << caso;
            }
        }
    }
}

TEST_F(VendutoSelezione, DeletedRecordsShownAndTheGroupsLabels)
{
    Selezione_venduto s;
    // With an empty start the range also takes in " D4", whose leading blank sorts before A. The
    // article with a blank code is still not listed.
    s.articoli.da = QString();
    s.articoli.a = QStringLiteral("ÉZZ");
    s.raggruppa = 1;
    const auto righe = uguali(s, "by group");
    // In record order; the codes as stored (A1 and a1 two rows), the
    // leading blanks trimmed, a blank description or a missing code "***",
    // a row per code record joined but one of the same texts.
    const std::vector<std::string> attese{
        "3:A1|3:Vite|2:25.000000|2:5.000000|3:2026-01-10|3:G1 / Viteria|",
        "3:a1|3:Vite|2:25.000000|2:5.000000|3:2026-01-10|3:G1 / Viteria|",
        "3:b2|3:dado|2:0.000000|2:0.000000|0:|3:G1 / ***|",
        "3:ÉRT|3:Perno|2:1.500000|2:0.000000|3:2025-12-31|3:G2 / ***|",
        "3:érT|3:Perno piccolo|2:-2.000000|2:0.000000|0:|3:G3 / Prima|",
        "3:érT|3:Perno piccolo|2:-2.000000|2:0.000000|0:|3:G3 / Seconda|",
        "3:C3|3:Rondella|2:9.000000|2:1.000000|0:|3:G3 / Prima|",
        "3:C3|3:Rondella|2:9.000000|2:1.000000|0:|3:G3 / Seconda|",
        "3:D4|3:Bullone|2:3.000000|2:0.000000|0:|3:G4 / Spazi|",
        "3:F6|3:Zoccolo|2:4.000000|2:2.000000|3:2026-03-01|3:G9 / ***|",
        "3:H8|3:Dado cieco|2:2.000000|2:0.000000|0:|3:*** / Senza gruppo|",
    };
    // b2's group g1 does not join the record G1, though its label prints G1, so it shows "***".
    // H8, with a blank group, does join the record with a blank code and gets "Senza gruppo".
    EXPECT_EQ(righe, attese);
    // Shown, the deleted article and group count.
    c.setShowDeleted(true);
    // The two extra rows are E5, now selected, and a second row for ÉRT with the label "G2 /
    // Cancellato". uguali reconnects, so the setting has to hold across a new connection.
    EXPECT_EQ(uguali(s, "deleted shown").size(), attese.size() + 2);
    s.raggruppa = 3;
    // The result is not needed: the comparison is done inside uguali.
    uguali(s, "deleted shown by category");
}

// The articles selected for the costs (COSTI_SELEZIONE) on the same
// tables: ARTICOLO, GR1 and GR2 as the statement gives them, its code
// tables joined on both sides upper-cased, GR1's parts as stored.
class CostiSelezione : public VendutoSelezione
{
protected:
    // Adds the tables the cost chain reads besides the four of the base class and fills tc.
    void SetUp() override
    {
        // Has to come first: it writes the article and code tables and fills t, whose paths are
        // copied into tc below.
        VendutoSelezione::SetUp();
        // No cost lines: the chain's first part runs on empty tables.
        sqltest::makeDbf(dir / "MOVDET.DBF",
                         {{"N_REGISTRA", 'N', 6, 0},
                          {"DATACOS", 'D', 8, 0},
                          {"CAUSALE", 'N', 3, 0},
                          {"TIPO", 'C', 1, 0},
                          {"TIPOMOV", 'C', 1, 0},
                          {"ARTICOLO", 'C', 20, 0},
                          {"COSTONET", 'N', 15, 4}},
                         {});
        sqltest::makeDbf(dir / "CAUSAMAG.DBF", {{"CODICE", 'N', 5, 0}, {"COSTO_ULT", 'C', 1, 0}}, {});
        // The one supplier matches the accounts 1 and 2 of A1, a1 and F6; the other articles find
        // no supplier.
        sqltest::makeDbf(dir / "FORNITOR.DBF", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 40, 0}},
                         {{"1", "2", "BETA SRL"}});
        const QString r = QString::fromStdString(dir.path().string());
        tc.articoli = t.articoli;
        tc.gruppi = t.gruppi;
        tc.tipoprod = t.tipoprod;
        tc.tipostma = t.tipostma;
        tc.fornitori = Percorso_tabella_sql(r, QStringLiteral("FORNITOR"));
        // One pair of movements and causals, that is a single year.
        tc.movimenti = {
            {Percorso_tabella_sql(r, QStringLiteral("MOVDET")), Percorso_tabella_sql(r, QStringLiteral("CAUSAMAG"))}};
    }

    // #ARTSEL's rows and the first step's statement.
    std::pair<std::vector<std::string>, QString> leggi_costi(Selezione_costi s, bool in_lettura)
    {
        // s is a copy, so the flag does not reach the caller's selection.
        s.somme_in_lettura = in_lettura;
        c.disconnect();
        EXPECT_TRUE(c.connect());
        Catena_sql k(c);
        // The movements are empty, so the date chosen for the periods has no effect on the
        // articles selected.
        Catena_costi_righe(k, s, tc, Periodi_di(QDate(2026, 1, 1)));
        SqlRowSet data;
        EXPECT_EQ(k.Esegui(data), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
        SqlRowSet rs;
        EXPECT_TRUE(c.open(QStringLiteral("SELECT * FROM #ARTSEL"), rs)) << c.lastError().toStdString();
        std::vector<std::string> righe;
        std::string nomi;
        // Name, type, width and decimals of each column in one string, so that the columns can be
        // compared together with the rows.
        for (const SqlColumn &col : rs.columns())
            nomi += col.name + ":" + col.type + std::to_string(col.width) + "." + std::to_string(col.decimals) + "|";
        for (rs.first(); !rs.eof(); rs.next()) {
            std::vector<SqlValue> riga;
            for (int i = 0; i < rs.columnCount(); ++i)
                riga.push_back(rs.value(i));
            righe.push_back(testo(riga));
        }
        // Added last, after the rows; uguali_costi counts on this place when it takes it off
        // again.
        righe.push_back(nomi);
        return {righe, k.Istruzione(0)};
    }

    // Both ways the same rows (the statement's sorted by code): those read
    // straight returned, in their order.
    std::vector<std::string> uguali_costi(const Selezione_costi &s, const std::string &caso, bool diretta = true)
    {
        const auto [a, ia] = leggi_costi(s, true);
        const auto [b, ib] = leggi_costi(s, false);
        // diretta tells whether the first run is expected to read straight; where it is false both
        // runs use the statement and must still agree.
        EXPECT_EQ(ia.contains(QStringLiteral("COSTI_SELEZIONE")), diretta) << caso;
        EXPECT_FALSE(ib.contains(QStringLiteral("COSTI_SELEZIONE"))) << caso;
        // Sorted copies are compared, because the statement gives its rows by code and the direct
        // reading in record order. The string with the columns is sorted along with them on both
        // sides, so it is compared too.
        std::vector<std::string> x = a, y = b;
        std::sort(x.begin(), x.end());
        std::sort(y.begin(), y.end());
        EXPECT_EQ(x, y) << caso;
        // Leaves out the string with the columns. It is added even when no article is selected, so
        // there is always one element to take off.
        return {a.begin(), a.end() - 1};
    }

    // The table paths for the cost chain, filled in SetUp.
    Tabelle_costi tc;
};

// Runs 14 selections under 11 groupings, 154 comparisons. No counts are given here: the test asks
// only that both ways agree.
TEST_F(CostiSelezione, EveryFilterOrderAndGroupingAsTheStatement)
{
    using V = Valori_selezione_articoli;
    struct Caso
    {
        const char *nome;
        std::function<void(V &)> cambia;
    };
    // As in the test for the sold quantities, but it acts on the article values alone, which the
    // cost selection holds in its member articoli.
    const auto intervallo = [](const char *campo, int ordine, const char *da, const char *a) {
        return [=](V &v) {
            v.campo = QString::fromLatin1(campo);
            v.ordine = ordine;
            v.da = QString::fromUtf8(da);
            v.a = QString::fromUtf8(a);
        };
    };
    const std::vector<Caso> casi{
        {"codes A to Z", [](V &) {}},
        {"codes to an accented one", intervallo("CODICE", 1, "", "ÉZZ")},
        {"descriptions", intervallo("DESC", 2, "", "ZZ")},
        {"supplier's codes", intervallo("COD_ART_FO", 3, "", "ZZ")},
        {"empty supplier's codes", intervallo("COD_ART_FO", 3, "", "")},
        {"an emptied last code", intervallo("CODICE", 1, "A", "")},
        {"category", [](V &v) { v.categoria = QStringLiteral("c1"); }},
        {"product type", [](V &v) { v.tipo_prod = QStringLiteral("T1"); }},
        {"status", [](V &v) { v.status = QStringLiteral("S1"); }},
        {"status A to D",
         [](V &v) {
             // All four at once, unlike the separate cases for the sold quantities. One value is
             // in small letters, so case is tried on the filter's side too.
             v.statusa = QStringLiteral("A");
             v.statusb = QStringLiteral("b");
             v.statusc = QStringLiteral("C");
             v.statusd = QStringLiteral("D");
         }},
        {"group", [](V &v) { v.gruppo = QStringLiteral("G1"); }},
        {"class and a blank", [](V &v) { v.classe = QStringLiteral("k1 "); }},
        {"usual supplier",
         [](V &v) {
             v.mmcc = 1;
             v.ssss = 2;
         }},
        {"master account alone", [](V &v) { v.mmcc = 1; }},
    };
    for (const Caso &k : casi)
        for (int raggruppa = 0; raggruppa <= 10; ++raggruppa) {
            // Built anew for each grouping, so the changes of one case end with it.
            Selezione_costi s;
            s.articoli.da = QStringLiteral("A");
            s.articoli.a = QStringLiteral("Z");
            s.raggruppa = raggruppa;
            // Comes after the default range, because some cases replace it.
            k.cambia(s.articoli);
            // By supplier the statement joins on numbers: not read straight.
            uguali_costi(s, std::string(k.nome) + " by " + std::to_string(raggruppa), raggruppa != 3);
        }
}

TEST_F(CostiSelezione, TheLabelsAsStoredAndDeletedRecordsShown)
{
    Selezione_costi s;
    s.articoli.da = QString();
    s.articoli.a = QStringLiteral("ÉZZ");
    // By group is 2 here, while the selection for the sold quantities uses 1 for it.
    s.raggruppa = 2;
    // The code as stored (A1 and a1 two rows, " D4" with its blank); the
    // field and the description as stored but trimmed and a missing one
    // "***"; GR2 the code upper-cased and trimmed and the description.
    const std::vector<std::string> attese{
        "3:A1|3:G1 / Viteria|3:A1 / Vite|",
        "3:a1|3:G1 / Viteria|3:A1 / Vite|",
        "3:b2|3:g1 / Viteria|3:B2 / dado|",
        "3:ÉRT|3:G2 / ***|3:ÉRT / Perno|",
        "3:érT|3:G3 / Prima|3:ÉRT / Perno piccolo|",
        "3:érT|3:G3 / Seconda|3:ÉRT / Perno piccolo|",
        "3:C3|3:G3 / Prima|3:C3 / Rondella|",
        "3:C3|3:G3 / Seconda|3:C3 / Rondella|",
        "3: D4|3:G4 /  Spazi|3:D4 / Bullone|",
        "3:F6|3:G9 / ***|3:F6 / Zoccolo|",
        "3:H8|3:*** / Senza gruppo|3:H8 / Dado cieco|",
    };
    // Two differences from the sold quantities: b2's g1 now finds "Viteria", since both sides are
    // upper-cased for the join, and the description " Spazi" keeps its leading blank, which
    // explains the two blanks after the slash. Only érT and C3 have two rows, for the two texts of
    // G3.
    EXPECT_EQ(uguali_costi(s, "by group"), attese);
    // By description the code as stored, by the supplier's code the
    // description trimmed and the code.
    s.articoli.campo = QStringLiteral("DESC");
    // The order number goes with the field and has to be changed together with it.
    s.articoli.ordine = 2;
    // The range now applies to descriptions, so the end moves from the accented code to one that
    // lies past "Zoccolo".
    s.articoli.a = QStringLiteral("ZZ");
    const auto descrizioni = uguali_costi(s, "by description");
    // front() on an empty vector is undefined, so the test stops here if there are no rows.
    ASSERT_FALSE(descrizioni.empty());
    // GR2 now starts with the description, in capitals: "Vite" becomes "VITE". The code column
    // itself stays as stored.
    EXPECT_EQ(descrizioni.front(), "3:A1|3:G1 / Viteria|3:VITE / A1|");
    s.articoli.campo = QStringLiteral("COD_ART_FO");
    s.articoli.ordine = 3;
    const auto fornitore = uguali_costi(s, "by supplier's code");
    ASSERT_FALSE(fornitore.empty());
    // In this order the description keeps its small letters, "Vite" and not "VITE".
    EXPECT_EQ(fornitore.front(), "3:A1|3:G1 / Viteria|3:F-10 / Vite - A1|");
    // The average reads them straight too, the order lines' costs by the
    // statement.
    for (int costo : {1, 2}) {
        Selezione_costi m = s;
        m.costo = costo;
        // The chain is only built, not run: the text of its first step is there as soon as the
        // steps are added.
        Catena_sql k(c);
        Catena_costi_righe(k, m, tc, Periodi_di(QDate(2026, 1, 1)));
        // With costo 1 the statement is expected, with costo 2 the direct reading.
        EXPECT_EQ(k.Istruzione(0).contains(QStringLiteral("COSTI_SELEZIONE")), costo == 2);
    }
    c.setShowDeleted(true);
    // s still carries the supplier's code order set above, so the deleted records are compared
    // with that field's range and labels.
    s.raggruppa = 9;
    uguali_costi(s, "deleted shown by category");
    s.raggruppa = 2;
    uguali_costi(s, "deleted shown by group");
}

} // namespace
