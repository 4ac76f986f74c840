// The causal-sign rules as SQL give, line by line, the figures the posting
// routine gives: every sign in every stock field, and the deposits a line
// moves with and without a transfer.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/giacenze.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <array>

using namespace vorn;
using namespace vorn::test;

namespace {

// Works out the same movements twice, once by calling C++ functions on a causal record and once by
// running generated SQL expressions over the tables, then compares the numbers. The fixture writes
// the causals, the movement headers and the lines to disk before each test. The first test joins
// the three tables and checks each row against the C++ result for its causal. The second checks
// both ways against a small table of results worked out by hand. The twelve stock fields are
// handled by position, so this list and both figure() overloads must keep one order.
const char *const kCampi[] = {"CAR_QTA",  "SCA_QTA",   "GIACENZA",   "GIACENZAIN", "VALOREIN",   "IMPEGNATO",
                              "ORDINATO", "ROTAZIONE", "CAR_VALORE", "SCA_VALORE", "CAR_QTA_CO", "SCA_QTAPER"};
// Plus and minus are the signs that act; the blank and "X" check that anything else leaves a
// figure at zero.
const char *const kSegni[] = {"+", "-", "", "X"};
const int kDepositi[] = {0, 1, 2, 33};

// Position j here must be the field kCampi[j], because the sign written to that field decides the
// value expected at j.
std::array<double, 12> figure(const Effetto_riga &e)
{
    return {e.car_qu,   e.sca_qu,    e.giacenza, e.giacenza_i, e.valore_i, e.impegnato,
            e.ordinato, e.rotazione, e.car_va,   e.sca_va,     e.car_qc,   e.sca_ult_pe};
}

// The same order for SQL: each element is the text of an expression, not a number, and becomes
// column F0 to F11 of the query.
std::array<QString, 12> figure(const Effetto_riga_sql &e)
{
    return {e.car_qu,   e.sca_qu,    e.giacenza, e.giacenza_i, e.valore_i, e.impegnato,
            e.ordinato, e.rotazione, e.car_va,   e.sca_va,     e.car_qc,   e.sca_ult_pe};
}

class SegniCausaleSql : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables are opened in this folder, and the queries name the same folder in their FROM
        // paths, so both sides read the same data.
        cartella = AreaDiLavoro::q(area.anno());
        // A failed ASSERT leaves SetUp at once, and googletest then skips the test body, so no
        // test runs on half-open tables.
        for (auto [t, file] : {std::pair{&causali, "CAUSAMAG.DBF"}, {&movmag, "MOVMAG.DBF"}, {&movdet, "MOVDET.DBF"}})
            ASSERT_TRUE(Apri_file_tabella(*t, false, QLatin1String(file), {}, cartella, true)) << file;
        // Causal i: field j gets sign (i + j) mod 4, so every field meets
        // every sign, GIACENZA among them.
        for (int i = 0; i < 4; ++i) {
            const uint32_t r = aggiungi(causali, {{"TIPO", "C"}});
            causali.Go(r);
            for (int j = 0; j < 12; ++j)
                causali.ReplaceString(kCampi[j], QLatin1String(kSegni[(i + j) % 4]));
            // The code is the record number itself. The tests rely on this when they pass a code
            // straight to causali.Go().
            causali.ReplaceDouble("CODICE", r);
            causali.Commit();
            codici.push_back(int(r));
        }
        // Every causal on every pair of deposits, and once without a value.
        int n = 0;
        // Four causals, each with 4 x 4 deposit pairs plus one extra line, give 4 x 17 = 68
        // movements, the count the first test expects.
        for (int c : codici) {
            for (int e : kDepositi)
                for (int u : kDepositi)
                    movimento(++n, c, e, u, 3, 10);
            // The quantity is negative as well, so a "+" field must come out at -5 and not at 5.
            movimento(++n, c, 1, 2, -5, 0);
        }
    }

    // Writes one header and one line. Both carry the same number and date, since the query joins
    // on the two together.
    void movimento(int n, int causale, int entrata, int uscita, double qta, double valore)
    {
        const QDate data(2025, 3, 1);
        aggiungi(movmag, {{"N_REGISTRA", n},
                          {"DATA_REG", data},
                          {"CAUSALE", causale},
                          {"DEP_ENTRA", entrata},
                          {"DEP_ESCE", uscita}});
        aggiungi(movdet, {{"N_REGISTRA", n},
                          {"DATA_REG", data},
                          {"CAUSALE", causale},
                          {"TIPO", "A"},
                          {"ARTICOLO", "ASSE"},
                          {"QTA", qta},
                          {"IMPORTONET", valore}});
    }

    // Declared before the tables, so it is destroyed after them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString cartella;
    Tabella causali{QStringLiteral("CAUSAMAG")}, movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")};
    std::vector<int> codici;
};

TEST_F(SegniCausaleSql, EveryFigureAndDepositAgreesWithThePostingRoutine)
{
    // The aliases S and D in these texts, and M further down, must be the ones the FROM clause
    // gives to the causal, line and header tables.
    const Effetto_riga_sql e =
        Effetto_causale_sql(QStringLiteral("S"), QStringLiteral("D.QTA"), QStringLiteral("D.IMPORTONET"));
    const std::array<QString, 12> x = figure(e);
    QStringList colonne{QStringLiteral("D.N_REGISTRA AS N"), QStringLiteral("D.QTA AS Q"),
                        QStringLiteral("D.IMPORTONET AS V"), QStringLiteral("M.DEP_ENTRA AS E"),
                        QStringLiteral("M.DEP_ESCE AS U"),   QStringLiteral("S.CODICE AS C")};
    for (int j = 0; j < 12; ++j)
        colonne << x[size_t(j)] + QStringLiteral(" AS F") + QString::number(j);
    // No line names deposit 3, so D3 shows that 33 is not taken for it.
    for (int d = 1; d <= 3; ++d)
        colonne << Quantita_deposito_sql(QStringLiteral("S"), d, QStringLiteral("M.DEP_ENTRA"),
                                         QStringLiteral("M.DEP_ESCE"), QStringLiteral("D.QTA")) +
                       QStringLiteral(" AS D") + QString::number(d);
    const QString sql = QStringLiteral("SELECT ") + colonne.join(QLatin1Char(',')) + QStringLiteral(" FROM [") +
                        cartella + QStringLiteral("/MOVDET] D JOIN [") + cartella +
                        QStringLiteral("/MOVMAG] M ON (M.N_REGISTRA=D.N_REGISTRA) AND (M.DATA_REG=D.DATA_REG) "
                                       "JOIN [") +
                        cartella + QStringLiteral("/CAUSAMAG] S ON (S.CODICE=D.CAUSALE) ORDER BY 1");
    SqlConnection c;
    c.setConnectPath(area.anno());
    ASSERT_TRUE(c.connect());
    SqlRowSet rs;
    ASSERT_TRUE(c.open(sql, rs)) << c.lastError().toStdString();
    // Checked before the loop, because a join that lost or doubled lines could still give rows
    // that agree one by one.
    ASSERT_EQ(rs.recordCount(), 4 * 17);

    int righe = 0;
    for (rs.first(); !rs.eof(); rs.next(), ++righe) {
        const int codice = int(rs.getInteger("C"));
        const double q = rs.getDouble("Q"), v = rs.getDouble("V");
        const int entrata = int(rs.getInteger("E")), uscita = int(rs.getInteger("U"));
        causali.Go(uint32_t(codice));
        const Segni_causale s = Segni_della_causale(causali);
        const std::array<double, 12> attese = figure(Effetto_causale(s, q, v));
        const std::string chi = "causale " + std::to_string(codice) + " depositi " + std::to_string(entrata) + "/" +
                                std::to_string(uscita) + " q " + std::to_string(q);
        for (int j = 0; j < 12; ++j)
            EXPECT_DOUBLE_EQ(rs.getDouble("F" + std::to_string(j)), attese[size_t(j)]) << chi << " " << kCampi[j];
        // The stock sign and the two deposits decide which deposit gains and which loses. A
        // transfer of -5 with 1 in and 2 out is expected as -5 on deposit 1 and +5 on deposit 2.
        const Depositi_riga m = Depositi_mossi(s.giacenza, entrata, uscita);
        for (int d = 1; d <= 3; ++d) {
            const double atteso = (m.carico == d ? q : 0) - (m.scarico == d ? q : 0);
            EXPECT_DOUBLE_EQ(rs.getDouble("D" + std::to_string(d)), atteso) << chi << " deposito " << d;
        }
    }
    EXPECT_EQ(righe, 4 * 17);

    // Worked by hand, causal 1 (signs + - blank X + - blank X + - blank X):
    // 3 pieces for 10.00 load 3 and unload -3, leave the stock, value in +10.
    causali.Go(uint32_t(codici[0]));
    // The loop above only shows that the two ways agree; fixed numbers also catch a mistake they
    // share.
    const Effetto_riga h = Effetto_causale(Segni_della_causale(causali), 3, 10);
    EXPECT_EQ(h.car_qu, 3);
    EXPECT_EQ(h.sca_qu, -3);
    EXPECT_EQ(h.giacenza, 0);
    EXPECT_EQ(h.giacenza_i, 0); // "X" is no sign
    EXPECT_EQ(h.valore_i, 10);
    EXPECT_EQ(h.rotazione, 0);
    EXPECT_EQ(h.car_qc, 0);
}

TEST_F(SegniCausaleSql, TransfersNeedABlankStockSignAndTwoDeposits)
{
    // GIACENZA: causal 1 blank, 2 "X", 3 "+", 4 "-".
    struct Caso
    {
        // The causale is an index into codici, counted from 0, so 0 here is the causal called 1 in
        // the comment above.
        int causale, entrata, uscita;
        double d1, d2;
    } casi[] = {
        {0, 1, 2, 3, -3}, // transfer 2 -> 1
        {0, 2, 1, -3, 3}, // transfer 1 -> 2
        {0, 1, 0, 0, 0},  // one deposit: no transfer
        {0, 1, 33, 0, 0}, // 33 is no deposit
        {0, 1, 1, 0, 0},  // into itself
        {1, 1, 2, 0, 0},  // "X" moves nothing
        {2, 1, 2, 3, 0},  // load: the incoming deposit only
        {3, 1, 2, 0, -3}, // unload: the outgoing deposit only
        {3, 0, 2, 0, -3}, {2, 0, 2, 0, 0},
    };
    for (const Caso &k : casi) {
        causali.Go(uint32_t(codici[size_t(k.causale)]));
        const Depositi_riga m = Depositi_mossi(Segni_della_causale(causali).giacenza, k.entrata, k.uscita);
        // The quantity is 3 throughout: here, in the table's results and in the literal passed to
        // the SQL. Changing it means changing all three.
        const double d1 = (m.carico == 1 ? 3 : 0) - (m.scarico == 1 ? 3 : 0);
        const double d2 = (m.carico == 2 ? 3 : 0) - (m.scarico == 2 ? 3 : 0);
        EXPECT_EQ(d1, k.d1) << k.causale << " " << k.entrata << "/" << k.uscita;
        EXPECT_EQ(d2, k.d2) << k.causale << " " << k.entrata << "/" << k.uscita;

        SqlConnection c;
        c.setConnectPath(area.anno());
        ASSERT_TRUE(c.connect());
        SqlRowSet rs;
        // The deposits go in as literal numbers instead of columns, so the causal table alone is
        // enough and no movement is needed. One arg() call fills all three places together, so
        // text already inserted is not searched again for place markers.
        const QString sql = QStringLiteral("SELECT %1 AS D1,%2 AS D2 FROM [%3/CAUSAMAG] S WHERE S.CODICE=?")
                                .arg(Quantita_deposito_sql(QStringLiteral("S"), 1, QString::number(k.entrata),
                                                           QString::number(k.uscita), QStringLiteral("3")),
                                     Quantita_deposito_sql(QStringLiteral("S"), 2, QString::number(k.entrata),
                                                           QString::number(k.uscita), QStringLiteral("3")),
                                     cartella);
        ASSERT_TRUE(c.open(sql, rs, {SqlValue::integer(codici[size_t(k.causale)])})) << c.lastError().toStdString();
        ASSERT_EQ(rs.recordCount(), 1);
        rs.first();
        // Compared with the hand-worked result and not with d1, so a wrong C++ figure cannot hide
        // a wrong SQL one.
        EXPECT_EQ(rs.getDouble("D1"), k.d1) << k.causale << " " << k.entrata << "/" << k.uscita;
        EXPECT_EQ(rs.getDouble("D2"), k.d2) << k.causale << " " << k.entrata << "/" << k.uscita;
    }
}

} // namespace
