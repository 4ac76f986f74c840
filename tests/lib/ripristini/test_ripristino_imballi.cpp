// The packaging stock and the customers' packaging balances rebuilt from the
// movement lines or zeroed: figures by hand from a small set of lines, the
// old figures kept by a failed statement or a killed process; Esc ignored.

#include "lib/ripristini/ripristino_imballi.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

class Rinuncia_subito : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// P1 (stock 50, opening 9, both stale) and P2 (7); customer 101/1 holds 30
// of P1, 101/2 holds 5 of P2 with no line left. The lines give
//   P1: 10 - 4 + 3 (opening) - 2 = 7, opening 3;  P2: 6
//   101/1 P1: 10 - 4 + 3 = 9, opening 3;  101/2 P2: 0;
//   new rows, appended in key order: 101/1 P2: 6 and 101/3 P1: -2.
// An empty code, a line without customer and an unknown code count nothing.
struct Imballi_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella imballi, imbcli, imbdet;
    uint32_t p1 = 0, p2 = 0, c1 = 0, c2 = 0;

    Imballi_prova()
    {
        apriTabella(imballi, QStringLiteral("IMBALLI"));
        apriTabella(imbcli, QStringLiteral("IMBCLI"));
        apriTabella(imbdet, QStringLiteral("IMBDET"));
        p1 = aggiungi(imballi, {{"CODICE", QStringLiteral("P1")}, {"GIACENZA", 50}, {"GIAINI", 9}});
        p2 = aggiungi(imballi, {{"CODICE", QStringLiteral("P2")}, {"GIACENZA", 7}});
        c1 = aggiungi(imbcli, {{"MMCC", 101}, {"SSSS", 1}, {"IMBALLO", QStringLiteral("P1")}, {"GIACENZA", 30}});
        c2 = aggiungi(imbcli, {{"MMCC", 101}, {"SSSS", 2}, {"IMBALLO", QStringLiteral("P2")}, {"GIACENZA", 5}});
        const struct
        {
            int mmcc, ssss;
            const char *tipo, *imballo;
            int qta;
        } righe[] = {{101, 1, "E", "P1", 10}, {101, 1, "U", "P1", 4}, {101, 1, "I", "P1", 3}, {101, 3, "V", "P1", 2},
                     {101, 1, "B", "P2", 6},  {101, 1, "E", "", 5},   {0, 0, "E", "P1", 100}, {101, 1, "E", "ZZ", 1},
                     {101, 4, "E", "P2", 5},  {101, 4, "U", "P2", 5}, {101, 1, "X", "P1", 8}};
        int numero = 0;
        for (const auto &r : righe)
            aggiungi(imbdet, {{"NUMERO", ++numero},
                              {"TIPO", QString::fromLatin1(r.tipo)},
                              {"MMCC", r.mmcc},
                              {"SSSS", r.ssss},
                              {"IMBALLO", QString::fromLatin1(r.imballo)},
                              {"QTA", r.qta}});
    }
    // The figures without the blank rows of an append killed before its
    // key was written (nobody finds them).
    QStringList scritte()
    {
        QStringList v = figure();
        v.removeIf([](const QString &s) { return s.startsWith(QLatin1String("0/0 ")); });
        return v;
    }
    // Also without the customer rows a stopped run appended: they hold 0, as
    // a customer without balance.
    QStringList vecchie()
    {
        QStringList v = scritte();
        v.removeIf([](const QString &s) {
            return s.endsWith(QLatin1String(" 0 0")) && s.contains(u'/') && !s.startsWith(QLatin1String("101/2"));
        });
        return v;
    }
    // Stock and opening of P1, P2, then of every customer row as
    // "mmcc/ssss code stock opening".
    QStringList figure()
    {
        imballi.Refresh();
        imbcli.Refresh();
        QStringList v;
        for (uint32_t r : {p1, p2}) {
            imballi.Go(r);
            v << QStringLiteral("%1 %2").arg(imballi.GetDouble("GIACENZA")).arg(imballi.GetDouble("GIAINI"));
        }
        imbcli.SetOrder(0);
        for (imbcli.GoTop(); !imbcli.Eof(); imbcli.Skip(1))
            v << QStringLiteral("%1/%2 %3 %4 %5")
                     .arg(imbcli.GetInteger("MMCC"))
                     .arg(imbcli.GetInteger("SSSS"))
                     .arg(imbcli.GetTrimString("IMBALLO"))
                     .arg(imbcli.GetDouble("GIACENZA"))
                     .arg(imbcli.GetDouble("GIAINI"));
        return v;
    }
};

const QStringList kPrima{"50 9", "7 0", "101/1 P1 30 0", "101/2 P2 5 0"};
// 101/2 has no movement: its row goes. 101/4's movements cancel out: its
// row is there with 0. Lines without packaging, customer or a known kind,
// or of an unknown packaging, post nothing.
const QStringList kRipristinati{"7 3", "6 0", "101/1 P1 9 3", "101/1 P2 6 0", "101/3 P1 -2 0", "101/4 P2 0 0"};

} // namespace

TEST(RipristinoImballi, RestoreAndZeroOnlyGiveTheFiguresOfTheLines)
{
    Imballi_prova p;
    Esito_ripristino e = Ripristina_imballi(true, nullptr);
    EXPECT_FALSE(e.errore || e.bloccato || e.abbandonato);
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(p.figure(), kRipristinati) << p.figure().join('|').toStdString();
    // Again: the same figures, nothing appended twice.
    e = Ripristina_imballi(true, nullptr);
    EXPECT_EQ(e.modificati, 0);
    EXPECT_EQ(p.figure(), kRipristinati);

    e = Ripristina_imballi(false, nullptr);
    EXPECT_TRUE(e.scritto);
    // Zero only: no customer row left.
    EXPECT_EQ(p.figure(), (QStringList{"0 0", "0 0"}));
}

TEST(RipristinoImballi, EscIsNotAskedTheJobRunsWhole)
{
    // 8 grouped rows, 4 records, 6 writes: an Esc at any step is ignored.
    for (int passo : {1, 9, 18}) {
        SCOPED_TRACE(passo);
        Imballi_prova p;
        Avanzamento_prova barra;
        barra.abbandona_al_passo = passo;
        const Esito_ripristino e = Ripristina_imballi(true, &barra);
        EXPECT_FALSE(e.abbandonato);
        EXPECT_EQ(p.figure(), kRipristinati);
    }
}

// Another workstation posting a packaging movement holds a customer row: the
// rebuild waits for it and, given up, changes nothing; the failed statement
// changes nothing either.
TEST(RipristinoImballi, ARowHeldElsewhereOrAFailedStatementLeavesTheOldFigures)
{
    Imballi_prova p;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    Tabella altra;
    apriTabella(altra, QStringLiteral("IMBCLI"));
    ASSERT_TRUE(altra.Rlock(p.c1));
    Esito_ripristino e = Ripristina_imballi(true, nullptr);
    Ganci_lib().finestra_blocco = nullptr;
    altra.Unlock(0);
    EXPECT_TRUE(e.bloccato);
    EXPECT_EQ(p.figure(), kPrima);

    p.imbdet.Close();
    ASSERT_TRUE(QFile::remove(Cerca_cartella_file(QStringLiteral("IMBDET.DBF")) + QStringLiteral("/IMBDET.DBF")));
    e = Ripristina_imballi(true, nullptr);
    EXPECT_TRUE(e.errore);
    EXPECT_EQ(p.figure(), kPrima);
}

// Killed at any write: after the recovery the figures are all old or all new.
TEST(RipristinoImballi, KilledAtEveryWriteLeavesOldOrNewFigures)
{
    Imballi_prova p;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [] {
            const Esito_ripristino e = Ripristina_imballi(true, nullptr);
            return !(e.errore || e.bloccato);
        },
        [&](long k) {
            const QStringList v = p.scritte();
            const bool nuove = v == kRipristinati;
            ASSERT_TRUE(nuove || p.vecchie() == kPrima)
                << "after a kill at write " << k << ": " << v.join('|').toStdString();
            if (nuove) {
                modifica(p.imballi, p.p1, {{"GIACENZA", 50}, {"GIAINI", 9}});
                modifica(p.imballi, p.p2, {{"GIACENZA", 7}});
                modifica(p.imbcli, p.c1, {{"GIACENZA", 30}, {"GIAINI", 0}});
                modifica(p.imbcli, p.c2, {{"GIACENZA", 5}});
                for (uint32_t r = p.c2 + 1; r <= p.imbcli.RecCount(); ++r)
                    modifica(p.imbcli, r, {{"GIACENZA", 0}, {"GIAINI", 0}});
            }
        });
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(p.scritte(), kRipristinati) << p.figure().join('|').toStdString();
}
