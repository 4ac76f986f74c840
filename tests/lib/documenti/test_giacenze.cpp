#include "lib/documenti/giacenze.h"

#include "lib/documenti/magazzino_fixture.h"

using namespace vorn;
using namespace vorn::test;

namespace {

Riga_magazzino riga(uint32_t art, double q, double v)
{
    Riga_magazzino r;
    r.record_articolo = art;
    r.quantita = q;
    r.valore = v;
    r.data_movimento = QStringLiteral("03.02.2025");
    return r;
}

} // namespace

TEST(Giacenze, LoadMovesProgressivesAndAverageCostAndReversalRestoresThem)
{
    Magazzino m;
    const uint32_t c = m.causale({{"CAR_QTA", "+"},
                                  {"GIACENZA", "+"},
                                  {"CAR_VALORE", "+"},
                                  {"CAR_QTA_CO", "+"},
                                  {"ROTAZIONE", "+"},
                                  {"COSTO_MED", "S"},
                                  {"DATA_CAR", "s"}});
    const uint32_t a = m.articolo("ART1", {{"PRO_CAR_VA", 100}, {"PRO_CAR_QC", 20}, {"COS_MED_PO", 5}});
    const auto prima = Magazzino::fotografia({&m.articoli});
    m.causali.Go(c);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, 10, 50)));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QU"), 10);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 10);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_VA"), 150);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QC"), 30);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "ROTAZIONE"), 1);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 5);
    EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 2, 3));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_SCA_QU"), 0); // no sign: untouched

    ASSERT_TRUE(Aggiorna_progressivi(false, m.causali, m.articoli, riga(a, 10, 50)));
    confrontaFotografie(prima, Magazzino::fotografia({&m.articoli}));
    EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 2, 3)); // dates are not restored
}

TEST(Giacenze, AverageCostOfALoadWithAnOpeningStock)
{
    Magazzino m;
    const uint32_t c = m.causale({{"CAR_QTA_CO", "+"}, {"CAR_VALORE", "+"}, {"COSTO_MED", "S"}});
    const uint32_t a = m.articolo("ART1", {{"GIACENZA_I", 10}, {"VALORE_I", 30}});
    m.causali.Go(c);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, 5, 45)));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 5); // (45 + 30) / (5 + 10)
    // A value of 0 neither moves the quantity for the average nor recomputes it.
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, 5, 0)));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QC"), 5);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 5);
}

TEST(Giacenze, DepositsColoursAndSizes)
{
    Magazzino m;
    const uint32_t trasf = m.causale({{"GIACENZA", ""}});
    const uint32_t carico = m.causale({{"GIACENZA", "+"}});
    const uint32_t scarico = m.causale({{"GIACENZA", "-"}, {"SCA_QTA", "+"}});
    const uint32_t a = m.articolo("ART1");
    auto r = riga(a, 4, 0);
    r.depositi = true;
    r.tabella_depositi = &m.depositi;
    r.deposito_entrata = 2;
    r.deposito_uscita = 1;

    // Transfer: exit -> entry, GIACENZA untouched.
    m.causali.Go(trasf);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    EXPECT_DOUBLE_EQ(Quantita_deposito("A", "art1", 2, m.depositi, true), 4);
    EXPECT_DOUBLE_EQ(Quantita_deposito("A", "ART1", 1, m.depositi, true), -4);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 0);

    // A load with colour 3 and size 5; deposits off: only colours and sizes move.
    auto c = riga(a, 2, 0);
    c.tabella_depositi = &m.depositi;
    c.colore_attivo = c.taglia_attiva = true;
    c.colore = 3;
    c.taglia = 5;
    m.causali.Go(carico);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, c));
    m.causali.Go(scarico);
    c.quantita = 0.5;
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, c));
    m.depositi.SetOrder(1);
    ASSERT_TRUE(m.depositi.Seek(QStringLiteral("A") + QStringLiteral("ART1").leftJustified(20)));
    EXPECT_DOUBLE_EQ(m.depositi.GetDouble("COLORE3"), 1.5);
    EXPECT_DOUBLE_EQ(m.depositi.GetDouble("TAGLIA5"), 1.5);
    EXPECT_EQ(m.depositi.RecCount(), 1u); // one row per item

    double q[32];
    Quantita_depositi("A", "ART1", m.depositi, q, true);
    EXPECT_DOUBLE_EQ(q[0], -4);
    EXPECT_DOUBLE_EQ(q[1], 4);
    EXPECT_DOUBLE_EQ(q[31], 0);

    // Out-of-range kinds, deposits and codes read 0.
    for (auto [tipo, cod, dep] : {std::tuple{"X", "ART1", 1},
                                  {"A", "ART1", 33},
                                  {"A", "ART1", 0},
                                  {"A", "", 2},
                                  {"M", "ART1", 2},
                                  {"A|", "ART1", 2}})
        EXPECT_DOUBLE_EQ(Quantita_deposito(tipo, cod, dep, m.depositi, false), 0) << tipo << cod << dep;
}

TEST(Giacenze, OtherSignTextsKeepTheValueAndCommitmentsNeedTheirFlag)
{
    Magazzino m;
    const uint32_t c = m.causale({{"GIACENZA", "*"}, {"IMPEGNATO", "+"}, {"ORDINATO", "-"}, {"SCA_QTAPER", "+"}});
    const uint32_t a = m.articolo("ART1", {{"GIACENZA", 7}});
    m.causali.Go(c);
    auto r = riga(a, 3, 0);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 7);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "SCA_ULT_PE"), 3);
    r.impegni = true;
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "ORDINATO"), -3);
}
