#include "lib/distinta/sviluppo_distinta.h"

#include "distinta_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

Sviluppo_distinta sviluppa(Ambiente_distinta &e, const char *prodotto, double qta, int livelli = 0,
                           Base_costo base = Base_costo::Ultimo, Uso_sviluppo uso = Uso_sviluppo::Fabbisogno)
{
    return Sviluppa_distinta({.articoli = e.articoli,
                              .artcom = e.artcom,
                              .artdbase = e.artdbase,
                              .gruppi = &e.gruppi,
                              .prodotto = QString::fromLatin1(prodotto),
                              .quantita = qta,
                              .base = base,
                              .livelli = livelli,
                              .uso = uso});
}

const Riga_sviluppo *riga(const Sviluppo_distinta &s, const QString &posizione)
{
    for (const Riga_sviluppo &r : s.righe)
        if (r.posizione == posizione)
            return &r;
    return nullptr;
}

} // namespace

// Two units of P over every level: positions, quantities, the level-by-level
// append order and the roll-up worked by hand.
TEST(SviluppoDistinta, AllLevelsGivePositionsQuantitiesAndRolledUpCosts)
{
    Ambiente_distinta e;
    Sviluppo_distinta s = sviluppa(e, "p", 2);
    ASSERT_EQ(s.esito, Esito_sviluppo::Ok);
    ASSERT_EQ(s.righe.size(), 5u);
    // Appended level by level; read by position depth-first.
    QStringList appese, albero;
    for (const Riga_sviluppo &r : s.righe)
        appese << r.codice;
    for (int i : Ordine_posizioni(s))
        albero << s.righe[size_t(i)].posizione + QLatin1Char(':') + s.righe[size_t(i)].codice;
    EXPECT_EQ(appese.join(u' '), u"P S R1 R2 R3");
    EXPECT_EQ(albero.join(u' '), u":P 01:S 0101:R2 0102:R3 02:R1");

    const struct
    {
        const char *pos;
        double unitaria, totale_qta, costo;
        bool composto;
    } attese[] = {{"", 2, 2, 50, true},
                  {"01", 2, 4, 0, true},
                  {"02", 3, 6, 1.5, false},
                  {"0101", 4, 16, 0.25, false},
                  {"0102", 1, 4, 2, false}};
    for (const auto &a : attese) {
        SCOPED_TRACE(a.pos);
        const Riga_sviluppo *r = riga(s, QString::fromLatin1(a.pos));
        ASSERT_NE(r, nullptr);
        EXPECT_DOUBLE_EQ(r->qta_unitaria, a.unitaria);
        EXPECT_DOUBLE_EQ(r->qta_totale, a.totale_qta);
        EXPECT_DOUBLE_EQ(r->costo, a.pos[0] ? a.costo : 0); // the root is a composite: cost 0 before roll-up
        EXPECT_EQ(r->composto, a.composto);
    }
    EXPECT_EQ(riga(s, QStringLiteral("0102"))->aliquota, u"10");

    Ricalcola_costi_fabbisogno(s);
    // S = 4 x 0.25 + 1 x 2.00 = 3.00 a unit, 4 units 12.00;
    // P = 2 x 3.00 + 3 x 1.50 = 10.50 a unit, 2 units 21.00.
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("01"))->costo, 3.0);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("01"))->totale, 12.0);
    EXPECT_DOUBLE_EQ(riga(s, QString())->costo, 10.5);
    EXPECT_DOUBLE_EQ(riga(s, QString())->totale, 21.0);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("0101"))->totale, 4.0);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("02"))->totale, 9.0);
}

// Level 1: only the direct components; the semi-finished keeps its own last
// cost and is no composite.
TEST(SviluppoDistinta, OneLevelKeepsCompositesAtTheirOwnCost)
{
    Ambiente_distinta e;
    Sviluppo_distinta s = sviluppa(e, "P", 2, 1);
    ASSERT_EQ(s.esito, Esito_sviluppo::Ok);
    ASSERT_EQ(s.righe.size(), 3u);
    EXPECT_FALSE(riga(s, QStringLiteral("01"))->composto);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("01"))->costo, 99);
    Ricalcola_costi_fabbisogno(s);
    EXPECT_DOUBLE_EQ(riga(s, QString())->costo, 202.5); // 2 x 99 + 3 x 1.50
    EXPECT_DOUBLE_EQ(riga(s, QString())->totale, 405.0);
}

// The yield factor divides the formula quantities; "Costo distinta" takes
// each component's cost from the row bringing it.
TEST(SviluppoDistinta, YieldFactorAndBillOfMaterialsCost)
{
    Ambiente_distinta e;
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("P")}, {"FATTORE", 2}});
    e.artcom.Go(2); // P - R1
    e.artcom.ReplaceDouble("QTACOM", 10);
    e.artcom.ReplaceDouble("COSTOCOM", 0.8);
    e.artcom.Commit();
    e.artcom.Unlock(0);
    Sviluppo_distinta s = sviluppa(e, "P", 1, 1, Base_costo::Distinta);
    ASSERT_EQ(s.esito, Esito_sviluppo::Ok);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("02"))->qta_unitaria, 5);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("02"))->costo, 0.8);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("01"))->qta_unitaria, 1);
    EXPECT_DOUBLE_EQ(riga(s, QStringLiteral("01"))->costo, 0); // no COSTOCOM on that row
}

// A third of a unit: the rows carry what the work table holds (unit
// quantity 0,33333, total 0,333, cost to four decimals) and the roll-up
// works on those: 0,33333 x 30 = 9,9999, not 10.
TEST(SviluppoDistinta, QuantitiesAndCostsAsTheWorkTableHoldsThem)
{
    Ambiente_distinta e;
    e.articolo("Q", "CREMA PER TERZI", 0, 0);
    e.articolo("R4", "ESTRATTO", 30, 0);
    e.componente("Q", "R4", 1);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("Q")}, {"FATTORE", 3}});
    Sviluppo_distinta s = sviluppa(e, "Q", 1);
    ASSERT_EQ(s.esito, Esito_sviluppo::Ok);
    const Riga_sviluppo *r4 = riga(s, QStringLiteral("01"));
    ASSERT_NE(r4, nullptr);
    EXPECT_DOUBLE_EQ(r4->qta_totale, 0.333);
    EXPECT_DOUBLE_EQ(r4->totale, 9.99);
    Ricalcola_costi_fabbisogno(s);
    EXPECT_DOUBLE_EQ(riga(s, QString())->costo, 9.9999);
    EXPECT_DOUBLE_EQ(riga(s, QString())->totale, 10.0);
}

// One article in two branches is two rows, not a cycle; a composite that
// comes back below itself is one, also when it stands in another branch
// before.
TEST(SviluppoDistinta, CycleThroughAnotherBranchStopsAndSharedComponentDoesNot)
{
    Ambiente_distinta e;
    e.componente("P", "R2", 1); // R2 also directly under P: a shared component
    Sviluppo_distinta s = sviluppa(e, "P", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Ok);
    EXPECT_EQ(s.righe.size(), 6u);

    // Q = K + A; A = J; K = J; J = K: K stands at 01 before the loop closes
    // under A (02 -> J 0201 -> K 020101 -> J).
    e.articolo("Q", "PRODOTTO Q", 1, 0);
    e.articolo("K", "INTERMEDIO K", 1, 0);
    e.articolo("A", "INTERMEDIO A", 1, 0);
    e.articolo("J", "INTERMEDIO J", 1, 0);
    e.componente("Q", "K", 1);
    e.componente("Q", "A", 1);
    e.componente("A", "J", 1);
    e.componente("K", "R1", 1);
    e.componente("J", "K", 1);
    e.componente("K", "J", 1);
    s = sviluppa(e, "Q", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Ciclo);
    EXPECT_TRUE(Messaggio_sviluppo_fabbisogno(s).contains(u"ciclo infinito di calcolo. IMPOSSIBILE PROSEGUIRE."));
    // A component that is its own product.
    e.componente("R3", "R3", 1);
    EXPECT_EQ(sviluppa(e, "P", 1).esito, Esito_sviluppo::Ciclo);
}

TEST(SviluppoDistinta, MissingComponentAndNonPositiveQuantityStop)
{
    Ambiente_distinta e;
    e.componente("S", "NONCE", 1);
    Sviluppo_distinta s = sviluppa(e, "P", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Componente_mancante);
    EXPECT_EQ(Messaggio_sviluppo_fabbisogno(s),
              u"ATTENZIONE !\n\nIl componente \"NONCE\" è inesistente in archivio articoli.\nIMPOSSIBILE PROSEGUIRE.");

    Ambiente_distinta f;
    f.componente("P", "R3", 0);
    s = sviluppa(f, "P", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Quantita_non_positiva);
    EXPECT_EQ(Messaggio_sviluppo_fabbisogno(s), u"ATTENZIONE !\n\nLa Qtà del componente \"R3/PROFUMO\"\nè minore o "
                                                u"uguale a zero.\nFormula errata. IMPOSSIBILE PROSEGUIRE.");
    // The recalculation does not check the quantity.
    EXPECT_EQ(sviluppa(f, "P", 1, 0, Base_costo::Ultimo, Uso_sviluppo::Ricalcolo).esito, Esito_sviluppo::Ok);
}

// The position key holds 99 components a parent and 50 levels: one more
// stops with a message and makes no row past the limit.
TEST(SviluppoDistinta, LimitsOfThePositionKey)
{
    Ambiente_distinta e;
    for (int i = 1; i <= 100; ++i) {
        const QByteArray c = QByteArray("C") + QByteArray::number(i);
        e.articolo(c.constData(), "COMPONENTE", 1, 0);
        if (i <= 99)
            e.componente("L99", c.constData(), 1);
        e.componente("L100", c.constData(), 1);
    }
    e.articolo("L99", "99 COMPONENTI", 1, 0);
    e.articolo("L100", "100 COMPONENTI", 1, 0);
    Sviluppo_distinta s = sviluppa(e, "L99", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Ok);
    EXPECT_EQ(s.righe.back().posizione, u"99");
    s = sviluppa(e, "L100", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Troppi_componenti);
    EXPECT_EQ(s.righe.size(), 100u); // the root and 99
    EXPECT_TRUE(Messaggio_limite_sviluppo(s).contains(u"\"L100\" ha più di 99 componenti"));

    // A chain of 51 articles under N0: 50 levels fit, 51 do not.
    for (int i = 0; i <= 51; ++i) {
        const QByteArray c = QByteArray("N") + QByteArray::number(i);
        e.articolo(c.constData(), "CATENA", 1, 0);
        if (i > 0)
            e.componente((QByteArray("N") + QByteArray::number(i - 1)).constData(), c.constData(), 1);
    }
    s = sviluppa(e, "N1", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Ok);
    EXPECT_EQ(s.righe.back().livello(), 50);
    s = sviluppa(e, "N0", 1);
    EXPECT_EQ(s.esito, Esito_sviluppo::Troppi_livelli);
    EXPECT_EQ(s.righe.back().livello(), 50);
    EXPECT_TRUE(Messaggio_sviluppo_fabbisogno(s).contains(u"50 livelli"));
}
