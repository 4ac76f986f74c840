// The sales beside the returns: invoice lines carry the defect and cause
// placeholders and are spread once over the defects and causes the returns
// listed; rows no return made get nothing; the share of the returns in the
// sales; two codes with one description; the fifty-first defect code.

#include "lib/statistiche/analisi/distribuzione_resi.h"
#include "lib/statistiche/piattaforma/percentuali.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorn;

namespace {

// QTAFAT, QTAFATRES, IMPFAT, IMPFATRES.
enum { Qta, Qtares, Imp, Impres };

struct Prova
{
    Livelli_raggruppamento righe;
    Liste_difetti liste;
    Vendite_resi vendite;

    explicit Prova(int livelli) : righe(livelli, {"QTAFAT", "QTAFATRES", "IMPFAT", "IMPFATRES"}) {}

    // A return line of article a with defect d (code codice) and cause c.
    void reso(const char *a, const char *codice, const char *d, double qta, double valore, const char *causa = "",
              const char *c = "-")
    {
        const Valore_livello articolo = Valore_livello::Da(QString::fromLatin1(a));
        const Valore_livello difetto = Valore_livello::Da(QString::fromLatin1(d));
        const Valore_livello cau = Valore_livello::Da(QString::fromLatin1(c));
        liste.Aggiungi_difetto(QString::fromLatin1(codice), difetto.chiave);
        liste.Aggiungi_causa(QString::fromLatin1(causa), cau.chiave);
        std::array<Valore_livello, 4> v{};
        if (a)
            v = {articolo, difetto, {}, {}};
        else
            v = {difetto, cau, {}, {}};
        for (Riga_livelli *r : righe.Righe(v)) {
            r->somme[Qtares] += qta;
            r->somme[Impres] += valore;
        }
    }
    // An invoice line: its keys with the placeholders.
    void vendita(const QString &primo, const QString &secondo, double qta, double importo)
    {
        vendite.Aggiungi(primo, qta, importo);
        vendite.Aggiungi(primo + secondo, qta, importo);
    }
    std::vector<double> riga(const QString &chiave)
    {
        Riga_livelli *r = righe.Trova(chiave);
        EXPECT_NE(r, nullptr) << chiave.toStdString();
        return r ? r->somme : std::vector<double>{};
    }
};

QString k(const char *t)
{
    return Valore_livello::Da(QString::fromLatin1(t)).chiave;
}

} // namespace

TEST(DistribuzioneResi, SalesGoBesideEachDefectOfTheirArticle)
{
    Prova p(2); // "Prodotto", "Difetto"
    p.reso("A1/VITI", "R1", "ROTTO", 1, 10);
    p.reso("A2/DADI", "R1", "ROTTO", 6, 12);
    p.vendita(k("A1/VITI"), Segnaposto_difetto(), 40, 400);
    p.vendita(k("A2/DADI"), Segnaposto_difetto(), 3, 6);
    p.vendita(k("A2/DADI"), Segnaposto_difetto(), 2, 4);
    p.vendita(k("A3/CHIODI"), Segnaposto_difetto(), 9, 90); // never returned
    p.vendite.Distribuisci(p.liste, p.righe, Qta, Imp);

    EXPECT_EQ(p.riga(k("A1/VITI")), (std::vector<double>{40, 1, 400, 10}));
    EXPECT_EQ(p.riga(k("A1/VITI") + k("ROTTO")), (std::vector<double>{40, 1, 400, 10}));
    EXPECT_EQ(p.riga(k("A2/DADI") + k("ROTTO")), (std::vector<double>{5, 6, 10, 12}));
    EXPECT_EQ(p.righe.Tutte().size(), 4u);
    // Shares of the returns: 1 of 40 is 2,5 %; 6 returned of 5 sold -83,3 %.
    EXPECT_DOUBLE_EQ(Quota_percentuale(1, 40), 2.5);
    EXPECT_NEAR(Quota_percentuale(6, 5), -83.333, 0.001);
    EXPECT_EQ(QString::number(Quota_percentuale(6, 5), 'f', 1), QStringLiteral("-83.3"));

    // Spread once: the sums are gone.
    p.vendite.Distribuisci(p.liste, p.righe, Qta, Imp);
    EXPECT_EQ(p.riga(k("A1/VITI"))[Qta], 40);
}

TEST(DistribuzioneResi, TwoCodesOfOneDescriptionReceiveEachSaleTwice)
{
    Prova p(2);
    p.reso("A1/VITI", "R1", "ROTTO", 1, 10);
    p.reso("A1/VITI", "R2", "ROTTO", 1, 10);
    p.vendita(k("A1/VITI"), Segnaposto_difetto(), 40, 400);
    p.vendite.Distribuisci(p.liste, p.righe, Qta, Imp);
    EXPECT_EQ(p.riga(k("A1/VITI") + k("ROTTO")), (std::vector<double>{80, 2, 800, 20}));
    EXPECT_EQ(p.riga(k("A1/VITI"))[Qta], 40);
}

TEST(DistribuzioneResi, TheFiftyFirstDefectGetsNoSales)
{
    Prova p(2);
    for (int i = 1; i <= 51; ++i)
        p.reso("A4/DADI", qPrintable(QStringLiteral("C%1").arg(i)), qPrintable(QStringLiteral("DIFETTO %1").arg(i)), 1,
               1);
    EXPECT_EQ(p.liste.Difetti().size(), 50u);
    p.vendita(k("A4/DADI"), Segnaposto_difetto(), 10, 100);
    p.vendite.Distribuisci(p.liste, p.righe, Qta, Imp);
    EXPECT_EQ(p.riga(k("A4/DADI") + k("DIFETTO 50"))[Qta], 10);
    EXPECT_EQ(p.riga(k("A4/DADI") + k("DIFETTO 51"))[Qta], 0);
    EXPECT_EQ(p.riga(k("A4/DADI") + k("DIFETTO 51"))[Qtares], 1);
}

TEST(DistribuzioneResi, DefectThenCauseSpreadOverBothLists)
{
    Prova p(2); // "Difetto", "Causa Difetto"
    p.reso(nullptr, "R1", "ROTTO", 2, 20, "U1", "URTO");
    p.reso(nullptr, "G1", "GRAFFIATO", 1, 10, "U1", "URTO");
    p.vendita(Segnaposto_difetto(), Segnaposto_causa(), 10, 100);
    p.vendite.Distribuisci(p.liste, p.righe, Qta, Imp);
    EXPECT_EQ(p.riga(k("ROTTO")), (std::vector<double>{10, 2, 100, 20}));
    EXPECT_EQ(p.riga(k("ROTTO") + k("URTO")), (std::vector<double>{10, 2, 100, 20}));
    EXPECT_EQ(p.riga(k("GRAFFIATO") + k("URTO")), (std::vector<double>{10, 1, 100, 10}));
    // Lists keep the order of appearance, one entry per code.
    ASSERT_EQ(p.liste.Cause().size(), 1u);
    EXPECT_EQ(p.liste.Difetti().front().codice, QStringLiteral("R1"));
}
