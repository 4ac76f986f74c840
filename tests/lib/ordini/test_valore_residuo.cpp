// The residual value of an order line under each of its rules, worked by
// hand, and the same figures from the rule's SQL over order tables.

#include "lib/ordini/residui_righe.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/sql/sql_connection.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

constexpr std::array kRegole = {Regola_valore::Ordine,  Regola_valore::Netto, Regola_valore::Pagamento,
                                Regola_valore::Cascata, Regola_valore::Mezzi, Regola_valore::Senza_sconti};
const char *const kNomi[] = {"Ordine", "Netto", "Pagamento", "Cascata", "Mezzi", "Senza_sconti"};

struct Caso
{
    const char *nome;
    Riga_residua riga;
    Sconti_residuo sconti;
    bool testata = true, senza_valore = false;
    // Ordine, Netto, Pagamento, Cascata, Mezzi, Senza_sconti.
    std::array<double, 6> valori{};
};

const Caso kCasi[] = {
    // 30.00 less 10 % = 27.00, less 2.5 % = 26.325: to cents 26.33 / 3 * 2 = 17.553 -> 17.55;
    // the entry's net 26.33 / 3 * 2 + 0.005 = 17.558 -> 17.55; the payment discount alone
    // 29.25 / 3 * 2 = 19.50; unrounded 26.325 / 3 * 2 + 0.005 = 17.555 -> 17.55; no discount 20.
    {"header discounts 10 / 0 / 2.5",
     {"A", "ART1", "PZ", 3, 1, 30, 26.33},
     {10, 0, 2.5, true},
     true,
     false,
     {17.55, 17.55, 19.50, 17.55, 20, 20.00}},
    // 10.00 less 33.33 % = 6.667: to cents 6.67 / 3 * 2 = 4.4467 -> 4.45; unrounded
    // 6.667 / 3 * 2 + 0.005 = 4.4497 -> 4.44; the net 6.67 gives 4.45; without discount
    // 10 / 3 * 2 = 6.6667 -> 6.67, the vehicle rule 20 / 3.
    {"discount cascade rounded or not",
     {"A", "ART1", "PZ", 3, 1, 10, 6.67},
     {33.33, 0, 0, true},
     true,
     false,
     {4.45, 4.45, 6.67, 4.44, 20.0 / 3, 6.67}},
    // 19.99 less 10 % = 17.991, less 5 % = 17.09145 (17.0915 -> 17.09 to cents), three open.
    {"two discounts",
     {"A", "ART1", "PZ", 3, 0, 19.99, 17.09},
     {10, 5, 0, true},
     true,
     false,
     {17.09, 17.09, 19.99, 17.09, 19.99, 19.99}},
    // A supplier: SCONTOPAG alone. 100.00 less 10 % = 90.00 / 4 * 3 = 67.50; 100 / 4 * 3 = 75.
    {"supplier payment discount",
     {"A", "ART1", "PZ", 4, 1, 100, 0},
     {5, 7, 10, false},
     true,
     false,
     {67.50, 0, 67.50, 67.50, 75, 75.00}},
    // Free goods: nothing but the vehicle rule, which has no exclusion by unit.
    {"discount in goods", {"A", "ART1", "SM", 2, 0, 10, 0}, {10, 0, 0, true}, true, false, {0, 0, 0, 0, 10, 0}},
    {"gift lower case", {"A", "ART1", "om", 2, 1, 10, 0}, {}, true, false, {0, 0, 0, 0, 5, 0}},
    {"ordered 0", {"A", "ART1", "PZ", 0, -2, 50, 50}, {}, true, false, {0, 0, 0, 0, 0, 0}},
    {"fully delivered", {"A", "ART1", "PZ", 5, 5, 50, 50}, {}, true, false, {0, 0, 0, 0, 0, 0}},
    {"over delivered", {"A", "ART1", "PZ", 5, 6, 50, 50}, {}, true, false, {0, 0, 0, 0, 0, 0}},
    // ".1" has no value in the lists walked line by line only.
    {"transport line", {"V", ".1", "", 1, 0, 10, 10}, {}, true, false, {0, 10, 10, 10, 10, 10}},
    {"code without value", {"V", "TRASP", "", 1, 0, 10, 10}, {}, true, true, {0, 10, 10, 10, 10, 10}},
    // -30 less 10 % = -27 / 3 * 2 = -18; truncation toward zero after + 0.005: -17.995 -> -17.99.
    {"negative amount",
     {"A", "ART1", "PZ", 3, 1, -30, -27},
     {10, 0, 0, true},
     true,
     false,
     {-18.00, -17.99, -19.99, -17.99, -20, -20.00}},
    // 1.00 / 8 * 3 = 0.375, half up 0.38.
    {"half a cent", {"A", "ART1", "PZ", 8, 5, 1, 1}, {}, true, false, {0.38, 0.38, 0.38, 0.38, 0.375, 0.38}},
    // 0.01 / 3 = 0.0033 + 0.005 = 0.0083 -> 0.00.
    {"below a cent", {"A", "ART1", "PZ", 3, 2, 0.01, 0.01}, {}, true, false, {0, 0, 0, 0, 0.01 / 3, 0}},
    {"fractional quantities", {"A", "ART1", "KG", 0.3, 0.1, 9, 9}, {}, true, false, {6, 6, 6, 6, 6, 6}},
    // A line whose header is missing is valued without discounts.
    {"no header", {"A", "ART1", "PZ", 3, 1, 30, 30}, {}, false, false, {20, 20, 20, 20, 20, 20}},
};

TEST(ValoreResiduo, EveryRuleOnTheCaseTableWorkedByHand)
{
    for (const Caso &c : kCasi)
        for (size_t k = 0; k < kRegole.size(); ++k)
            EXPECT_NEAR(Valore_residuo(kRegole[k], c.riga, c.sconti, c.senza_valore), c.valori[k], 1e-9)
                << c.nome << " " << kNomi[k];
}

TEST(ValoreResiduo, EachRulesStatementGivesTheSameFigures)
{
    AreaDiLavoro area;
    Tabella ordcli, ordmovc, artvar;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", "TRASP"}, {"TIPOCODICE", 1}});
    const QDate data(2025, 4, 1);
    int n = 0;
    for (const Caso &c : kCasi) {
        ++n;
        if (c.testata)
            aggiungi(ordcli, {{"NUMERO", n},
                              {"DATA", data},
                              {"SCONTO1", c.sconti.sconto1},
                              {"SCONTO2", c.sconti.sconto2},
                              {"SCONTOPAG", c.sconti.sconto_pag}});
        aggiungi(ordmovc, {{"NUMERO", n},
                           {"DATA", data},
                           {"DETTAGLIO", 1},
                           {"TIPO", c.riga.tipo},
                           {"ARTICOLO", c.riga.articolo},
                           {"UM", c.riga.um},
                           {"QTAORD", c.riga.qtaord},
                           {"QTACONS", c.riga.qtacons},
                           {"IMPORTO", c.riga.importo},
                           {"IMPNETTO", c.riga.impnetto}});
    }
    const QString cartella = AreaDiLavoro::q(area.anno());
    SqlConnection conn;
    conn.setConnectPath(area.anno());
    ASSERT_TRUE(conn.connect());
    for (bool cliente : {true, false}) {
        QStringList colonne{QStringLiteral("R.NUMERO AS N")};
        for (size_t k = 0; k < kRegole.size(); ++k)
            colonne << Valore_residuo_sql(kRegole[k], cliente, QStringLiteral("R"), QStringLiteral("T"),
                                          QStringLiteral("IFNULL(V.TIPOCODICE,0)=1")) +
                           QStringLiteral(" AS V") + QString::number(k);
        const QString sql = QStringLiteral("SELECT ") + colonne.join(u',') + QStringLiteral(" FROM [") + cartella +
                            QStringLiteral("/ORDMOVC] R LEFT JOIN [") + cartella +
                            QStringLiteral("/ORDCLI] T ON (T.NUMERO=R.NUMERO) AND (T.DATA=R.DATA) LEFT JOIN [") +
                            cartella + QStringLiteral("/ARTVAR] V ON (V.CODICE=R.ARTICOLO) ORDER BY 1");
        SqlRowSet rs;
        ASSERT_TRUE(conn.open(sql, rs)) << conn.lastError().toStdString();
        int righe = 0;
        for (rs.first(); !rs.eof(); rs.next(), ++righe) {
            const Caso &c = kCasi[rs.getInteger("N") - 1];
            // The customer's figures are the table's; the supplier's come from the same lines read
            // with a supplier's discounts.
            Sconti_residuo s = c.sconti;
            s.cliente = cliente;
            if (!c.testata)
                s = {.cliente = cliente};
            for (size_t k = 0; k < kRegole.size(); ++k) {
                const double atteso =
                    cliente == c.sconti.cliente ? c.valori[k] : Valore_residuo(kRegole[k], c.riga, s, c.senza_valore);
                EXPECT_NEAR(rs.getDouble("V" + std::to_string(k)), atteso, 1e-9)
                    << c.nome << " " << kNomi[k] << (cliente ? " customer" : " supplier");
            }
        }
        EXPECT_EQ(righe, int(std::size(kCasi)));
    }
}

TEST(ValoreResiduo, SupplierReadingOfACustomerHeaderWorkedByHand)
{
    // The proof line read as a supplier's: SCONTOPAG 2.5 alone. 30.00 less 2.5 % = 29.25,
    // / 3 * 2 = 19.50 in every discounted rule.
    const Riga_residua r{"A", "ART1", "PZ", 3, 1, 30, 26.33};
    const Sconti_residuo s{10, 0, 2.5, false};
    EXPECT_DOUBLE_EQ(Valore_residuo(Regola_valore::Ordine, r, s), 19.50);
    EXPECT_DOUBLE_EQ(Valore_residuo(Regola_valore::Cascata, r, s), 19.50);
    EXPECT_DOUBLE_EQ(Valore_residuo(Regola_valore::Pagamento, r, s), 19.50);
    // A supplier's negative payment discount is no discount in the walked lists.
    EXPECT_DOUBLE_EQ(Valore_residuo(Regola_valore::Ordine, r, {0, 0, -5, false}), 20.00);
}

} // namespace

namespace {

TEST(RegistroDisponibilita, EarlierLinesTakeTheStockFirst)
{
    const std::map<QString, double> giacenze = {{"VITE", 5}, {"DADO", -1}, {"BULLONE", 10}};
    Registro_disponibilita r([&](const QString &a) {
        const auto i = giacenze.find(a);
        return i == giacenze.end() ? 0.0 : i->second;
    });
    const Sconti_residuo nessuno{};
    // 3 of 5 in stock: covered whole, 30.00.
    r.Aggiungi({"A", "VITE", "PZ", 3, 0, 30}, nessuno, QDate(2025, 3, 20));
    // 20.00 less 2.5 % = 19.50 for 4; only 2 left: 19.50 / 4 * 2 = 9.75.
    r.Aggiungi({"A", "vite", "PZ", 4, 0, 20}, {0, 0, 2.5, true}, {});
    // No stock (negative): 8.00 to fulfil, nothing covered.
    r.Aggiungi({"A", "DADO", "PZ", 2, 0, 8}, nessuno, QDate(2025, 5, 15));
    // VITE used up: 7.00 to fulfil, nothing covered.
    r.Aggiungi({"A", "VITE", "PZ", 1, 0, 7}, nessuno, QDate(2025, 4, 1));
    // A gift: its quantity covered, no value.
    r.Aggiungi({"A", "BULLONE", "OM", 2, 0, 4}, nessuno, {});
    // A closed line counts for nothing.
    r.Aggiungi({"A", "BULLONE", "PZ", 2, 2, 4}, nessuno, QDate(2026, 1, 1));
    const Totali_copertura t = r.Totali();
    EXPECT_TRUE(t.contata);
    // 30 + 19.50 + 8 + 7 + 0; 3 + 4 + 2 + 1 + 2.
    EXPECT_DOUBLE_EQ(t.tme, 64.50);
    EXPECT_DOUBLE_EQ(t.qtaeva, 12);
    // 30 + 9.75 (VITE) + 0 (BULLONE); 5 + 2.
    EXPECT_DOUBLE_EQ(t.tmd, 39.75);
    EXPECT_DOUBLE_EQ(t.qta, 7);
    EXPECT_EQ(t.consegna, QDate(2025, 5, 15));

    // The next customer starts from the whole stock again.
    r.Azzera();
    EXPECT_FALSE(r.Totali().contata);
    r.Aggiungi({"A", "VITE", "PZ", 6, 0, 60}, nessuno, {});
    EXPECT_DOUBLE_EQ(r.Totali().qta, 5);
    EXPECT_DOUBLE_EQ(r.Totali().tmd, 50);
    EXPECT_DOUBLE_EQ(r.Totali().tme, 60);
}

} // namespace
