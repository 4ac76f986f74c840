// The arrivals list and the economic lot it leaves in the articles: the
// amount of a row worked by hand, the sum of an article's rows with the
// first row's group in the decimals, marked and article-less rows left out,
// the list stored whole over the old one, emptying, and a killed process
// leaving the old list and lots or the new ones whole.

#include "lib/ripristini/arrivi_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

TEST(ArriviArticoli, AmountOfARow)
{
    struct Caso
    {
        int qta;
        const char *gruppo;
        bool prima;
        double atteso;
    } casi[] = {
        {10, "25", true, 10.25}, {10, "7", true, 10.7},  {10, "1234", true, 10.123},
        {10, "5", true, 10.5},   {10, "50", true, 10.5}, {10, "AB", true, 10.0},
        {10, "", true, 10.0},    {4, "25", false, 4.0},  {0, "3", true, 0.3},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Quota_arrivo(c.qta, QString::fromLatin1(c.gruppo), c.prima), c.atteso)
            << c.qta << " " << c.gruppo;
}

TEST(ArriviArticoli, LotsSumTheRowsWithTheFirstGroup)
{
    const std::vector<Riga_arrivo> righe{
        {.articolo = "A", .qta = 10, .gruppo = "25", .punta = 1},
        {.articolo = "B", .qta = 3, .gruppo = "9", .punta = 2, .eliminato = true},
        {.articolo = "A", .qta = 4, .gruppo = "99", .punta = 1},
        {.articolo = "", .qta = 8, .gruppo = "1", .punta = 0},
        {.articolo = "B", .qta = 2, .gruppo = "40", .punta = 2},
        {.articolo = "A", .qta = 1, .gruppo = "", .punta = 1},
    };
    const auto l = Lotti_arrivi(righe);
    ASSERT_EQ(l.size(), 2u);
    // A: 10 + 4 + 1 = 15, first group 25; B: the marked row skipped, 2 with group 40.
    EXPECT_DOUBLE_EQ(l.at(1), 15.25);
    EXPECT_DOUBLE_EQ(l.at(2), 2.4);
}

struct Arrivi_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabella> articoli, artarriv;
    std::vector<uint32_t> rec;

    void apri()
    {
        articoli = std::make_unique<Tabella>();
        artarriv = std::make_unique<Tabella>();
        apriTabella(*articoli, QStringLiteral("ARTICOLI"));
        apriTabella(*artarriv, QStringLiteral("ARTARRIV"));
    }
    void chiudi()
    {
        articoli.reset();
        artarriv.reset();
    }
    Arrivi_prova()
    {
        apri();
        // A1 and A3 carry a true economic lot; A2 is listed (6 in group 3)
        // over its own lot of 8.
        const std::pair<const char *, double> lotti[] = {{"A1", 20.0}, {"A2", 6.3}, {"A3", 12.0}};
        for (const auto &[c, l] : lotti)
            rec.push_back(aggiungi(*articoli, {{"CODICE", QString::fromLatin1(c)}, {"LOTTO_ECON", l}}));
        aggiungi(*artarriv,
                 {{"ARTICOLO", QStringLiteral("A2")}, {"QTA", 6}, {"GRUPPO", QStringLiteral("3")}, {"LOTTO_PRE", 8.0}});
    }
    // The lots and the stored rows as one text.
    QString stato()
    {
        QStringList s;
        articoli->Refresh();
        for (uint32_t r : rec) {
            articoli->Go(r);
            s << QString::number(articoli->GetDouble("LOTTO_ECON"), 'f', 3);
        }
        artarriv->Refresh();
        for (artarriv->GoTop(); !artarriv->Eof(); artarriv->Skip(1))
            if (!artarriv->IsDeleted())
                s << artarriv->GetTrimString("ARTICOLO") + QLatin1Char('/') +
                         QString::number(artarriv->GetDouble("QTA")) + QLatin1Char('/') +
                         artarriv->GetTrimString("GRUPPO") + QLatin1Char('/') + artarriv->GetTrimString("NOTE") +
                         QLatin1Char('/') + QString::number(artarriv->GetDouble("LOTTO_PRE"));
        return s.join(QLatin1Char('|'));
    }
    std::vector<Riga_arrivo> lista() const
    {
        return {{.articolo = "A1", .desc = "UNO", .qta = 10, .gruppo = "25", .note = "NAVE", .punta = rec[0]},
                {.articolo = "A2", .qta = 5, .gruppo = "7", .punta = rec[1], .eliminato = true},
                {.articolo = "A1", .qta = 4, .gruppo = "8", .punta = rec[0]},
                {.articolo = "", .qta = 9, .punta = 0}};
    }
    Esito_arrivi scrivi(const std::vector<Riga_arrivo> &righe)
    {
        return Scrivi_arrivi(*articoli, *artarriv, righe, nullptr, QStringLiteral(" Arrivi "), QString());
    }
};

const QString kArrivi_prima = QStringLiteral("20.000|6.300|12.000|A2/6/3//8");
// A1 listed (10 + 4, group 25) with its own lot kept beside the rows; A2
// left out gets its 8 back; A3, never listed, keeps 12.
const QString kArrivi_dopo = QStringLiteral("14.250|8.000|12.000|A1/10/25/NAVE/20|A1/4/8//20");

TEST(ArriviArticoli, ConfirmationStoresTheListWholeAndRebuildsTheLots)
{
    Arrivi_prova p;
    ASSERT_EQ(p.stato(), kArrivi_prima);
    const Esito_arrivi e = p.scrivi(p.lista());
    EXPECT_FALSE(e.errore);
    EXPECT_EQ(e.righe, 2);
    EXPECT_EQ(e.articoli, 2);
    EXPECT_EQ(p.stato(), kArrivi_dopo);
    // A second confirmation keeps A1's own lot, not the arrivals in it.
    EXPECT_FALSE(p.scrivi(p.lista()).errore);
    EXPECT_EQ(p.stato(), kArrivi_dopo);
    // Emptying: no row left, every listed article's own lot back.
    EXPECT_FALSE(p.scrivi({}).errore);
    EXPECT_EQ(p.stato(), QStringLiteral("20.000|8.000|12.000"));
}

TEST(ArriviArticoli, KilledAtAnyWriteLeavesOldOrNewWhole)
{
    Arrivi_prova p;
    const QString prima = p.stato();
    p.chiudi();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&p] {
            p.apri();
            if (p.stato() == kArrivi_dopo)
                return true;
            return !p.scrivi(p.lista()).errore;
        },
        [&](long k) {
            p.apri();
            const QString s = p.stato();
            p.chiudi();
            ASSERT_TRUE(s == prima || s == kArrivi_dopo) << "after a kill at write " << k << ": " << s.toStdString();
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        });
    EXPECT_GT(uccisioni, 4);
    p.apri();
    EXPECT_EQ(p.stato(), kArrivi_dopo);
}

} // namespace

namespace {

// The texts a routine shows, in order.
class Stati_mostrati : public Avanzamento
{
public:
    QStringList testi;
    int pannelli() const override { return 0; }
    QString testo(int) const override { return testi.isEmpty() ? QString() : testi.last(); }
    void mostra(const QString &t, int) override
    {
        if (testi.isEmpty() || testi.last() != t)
            testi << t;
    }
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    bool abbandonato() override { return false; }
};

} // namespace

// The confirmation's phases: the general text, then the walk of the
// articles, then the writes; without their texts only the first.
TEST(ArriviArticoli, PhasesShowTheirTexts)
{
    Arrivi_prova p;
    Stati_mostrati s;
    ASSERT_FALSE(Scrivi_arrivi(*p.articoli, *p.artarriv, p.lista(), &s, QStringLiteral(" Arrivi "),
                               QStringLiteral(" Elaborazione"), QStringLiteral(" Articoli"),
                               QStringLiteral(" Scrittura"))
                     .errore);
    EXPECT_EQ(s.testi, (QStringList{QStringLiteral(" Elaborazione"), QStringLiteral(" Articoli"),
                                    QStringLiteral(" Scrittura")}));
    Stati_mostrati sola;
    ASSERT_FALSE(
        Scrivi_arrivi(*p.articoli, *p.artarriv, {}, &sola, QStringLiteral(" Arrivi "), QStringLiteral(" Elaborazione"))
            .errore);
    EXPECT_EQ(sola.testi, QStringList{QStringLiteral(" Elaborazione")});
}
