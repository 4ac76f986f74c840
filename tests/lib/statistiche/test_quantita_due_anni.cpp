// The quantities of the last two years: direct sales from invoice, receipt
// and retail-sale lines, component sales through the bills of materials,
// each year with its own causals, the last load date, products and
// component-only articles left out. Figures worked by hand below.

#include "lib/statistiche/fatturati/quantita_due_anni.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/liste/selezione_articoli.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/ui/scripted_services.h"

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

class QuantitaDueAnni : public ::testing::Test
{
protected:
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli{QStringLiteral("ARTICOLI")}, artcom{QStringLiteral("ARTCOM")};
    // Current year, then the previous one.
    Tabella fatmov[2], movdet[2], ricmov[2], causamag[2];

    void SetUp() override
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artcom, QStringLiteral("ARTCOM"));
        Anni_precedenti a;
        a.Carica({.anno = 2025,
                  .anni = {2025, 2024},
                  .tabelle = {QStringLiteral("FATMOV"), QStringLiteral("MOVDET"), QStringLiteral("RICMOV"),
                              QStringLiteral("CAUSAMAG")}});
        ASSERT_EQ(a.Anni().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(Apri_tabella_anno(fatmov[i], a.Anni()[size_t(i)], QStringLiteral("FATMOV")));
            ASSERT_TRUE(Apri_tabella_anno(movdet[i], a.Anni()[size_t(i)], QStringLiteral("MOVDET")));
            ASSERT_TRUE(Apri_tabella_anno(ricmov[i], a.Anni()[size_t(i)], QStringLiteral("RICMOV")));
            ASSERT_TRUE(Apri_tabella_anno(causamag[i], a.Anni()[size_t(i)], QStringLiteral("CAUSAMAG"), false));
        }
        // 2025: 1 invoice, 2 credit note, 3 retail sale, 4 load, 5 invoice
        // outside turnover. 2024: 1 load, 2 invoice.
        const Valori c25[] = {
            {{"TIPO", "F"}, {"FATTURATO1", "S"}},
            {{"TIPO", "N"}, {"FATTURATO1", "S"}},
            {{"TIPO", "V"}, {"GIACENZA", "-"}},
            {{"TIPO", "C"}, {"DATA_CAR", "S"}, {"GIACENZA", "+"}},
            {{"TIPO", "F"}},
        };
        for (const Valori &v : c25)
            aggiungi(causamag[0], v);
        aggiungi(causamag[1], {{"TIPO", "C"}, {"DATA_CAR", "S"}});
        aggiungi(causamag[1], {{"TIPO", "F"}, {"FATTURATO2", "S"}});

        for (const char *c : {"A1", "C1", "C2", "P1"})
            aggiungi(articoli, {{"CODICE", c},
                                {"DESC", QStringLiteral("ARTICOLO ") + QLatin1String(c)},
                                {"GIACENZA", 7},
                                {"IMPEGNATO", 2},
                                {"ORDINATO", 5},
                                {"DATA_C_ORD", QDate(2025, 2, 14)}});
        // P1 holds two C1 and one C2.
        aggiungi(artcom, {{"CODICEPRO", "P1"}, {"CODICECOM", "C1"}, {"QTACOM", 2}});
        aggiungi(artcom, {{"CODICEPRO", "P1"}, {"CODICECOM", "C2"}, {"QTACOM", 1}});

        const auto fat = [](Tabella &t, int causa, const char *art, double qta) {
            aggiungi(t, {{"TIPO", "A"}, {"CODCAUSA", causa}, {"ARTICOLO", art}, {"QTA", qta}});
        };
        const auto mov = [](Tabella &t, int causa, const char *art, double qta, const QDate &d) {
            aggiungi(t, {{"TIPO", "A"}, {"CAUSALE", causa}, {"ARTICOLO", art}, {"QTA", qta}, {"DATA_REG", d}});
        };
        // A1, 2025: invoiced 10, credited 3, 100 outside turnover, a receipt
        // of 4 on the credit-note causal (counted positive), a retail sale
        // of 2, loads on 5 January and 10 March.
        fat(fatmov[0], 1, "A1", 10);
        fat(fatmov[0], 2, "A1", 3);
        fat(fatmov[0], 5, "A1", 100);
        fat(ricmov[0], 2, "A1", 4);
        mov(movdet[0], 3, "A1", 2, QDate(2025, 4, 1));
        mov(movdet[0], 4, "A1", 50, QDate(2025, 3, 10));
        mov(movdet[0], 4, "A1", 50, QDate(2025, 1, 5));
        // A1, 2024: causal 2 is an invoice there (a credit note here): +5;
        // its load of November is older than March.
        fat(fatmov[1], 2, "A1", 5);
        mov(movdet[1], 1, "A1", 9, QDate(2024, 11, 20));
        // C1 sold alone once; P1 sold 3 + 1 (2024's causal 2): C1 gets 4 x 2.
        // P1's load does not touch C1's date.
        fat(fatmov[0], 1, "C1", 1);
        fat(fatmov[0], 1, "P1", 3);
        fat(fatmov[1], 2, "P1", 1);
        mov(movdet[0], 4, "P1", 1, QDate(2025, 6, 1));
        // "small" letters in a line still find the article.
        fat(fatmov[0], 1, "c1", 0.5);
    }

    QStringList righe(const Valori_selezione_articoli &v)
    {
        Tabella lavoro(QStringLiteral("_ARTXSOF"));
        std::vector<std::unique_ptr<Tabella>> t;
        EXPECT_TRUE(Crea_tabelle_analisi({Tabella_quantita_due_anni()}, Sessione_corrente().Area_comune_2, t));
        std::vector<Anno_quantita> anni;
        for (int i = 0; i < 2; ++i)
            anni.push_back({&fatmov[i], &movdet[i], &ricmov[i], &causamag[i]});
        for (int i = 0; i < 2; ++i) {
            fatmov[i].SetOrder(2);
            movdet[i].SetOrder(4);
            ricmov[i].SetOrder(2);
        }
        const Esito_quantita_due_anni e =
            Quantita_due_anni(articoli, artcom, v, anni, *t[0], nullptr, QStringLiteral(" Analisi Qtà "));
        EXPECT_FALSE(e.abbandonato);
        QStringList s;
        Tabella &w = *t[0];
        for (w.SetOrder(0), w.GoTop(); !w.Eof(); w.Skip(1))
            s << QStringLiteral("%1 %2+%3=%4 car %5 ord %6 g%7 i%8 o%9")
                     .arg(w.GetTrimString("CODICE"))
                     .arg(w.GetDouble("TOTSCA"))
                     .arg(w.GetDouble("TOTCOM"))
                     .arg(w.GetDouble("TOTGEN"))
                     .arg(w.GetDateString("DATA_U_CAR"), w.GetDateString("DATA_U_ORD"))
                     .arg(w.GetDouble("GIACENZA"))
                     .arg(w.GetDouble("IMPEGNATO"))
                     .arg(w.GetDouble("ORDINATO"));
        EXPECT_EQ(e.righe, s.size());
        return s;
    }
};

TEST_F(QuantitaDueAnni, DirectAndComponentQuantitiesOfBothYears)
{
    Valori_selezione_articoli v;
    v.da = QStringLiteral("A");
    v.a = QStringLiteral("Z");
    // A1: 10 - 3 + 4 + 2 + 5 = 18. C1: 1 + 0,5 alone, (3 + 1) x 2 = 8 inside
    // P1. C2 is sold only inside P1 and P1 is a product: neither listed.
    EXPECT_EQ(righe(v), (QStringList{QStringLiteral("A1 18+0=18 car 10.03.2025 ord 14.02.2025 g7 i2 o5"),
                                     QStringLiteral("C1 1.5+8=9.5 car   .  .     ord 14.02.2025 g7 i2 o5")}));
}

TEST_F(QuantitaDueAnni, TheRangeAndTheFiltersChooseTheArticles)
{
    Valori_selezione_articoli v;
    v.da = QStringLiteral("B");
    v.a = QStringLiteral("C9");
    EXPECT_EQ(righe(v), QStringList{QStringLiteral("C1 1.5+8=9.5 car   .  .     ord 14.02.2025 g7 i2 o5")});
    // An emptied end lists nothing.
    v.da = QStringLiteral("A");
    v.a.clear();
    EXPECT_EQ(righe(v), QStringList());
    // A group no article holds.
    v.a = QStringLiteral("Z");
    v.gruppo = QStringLiteral("G9");
    EXPECT_EQ(righe(v), QStringList());
}

} // namespace
