#include "lib/ordini/articoli_in_ordine.h"

#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"

#include "../documenti/movimento_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kData(2025, 2, 1);

struct Articoli_ordine
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    Tabella ordcli, ordmovc;
    Tabella artxor;
    Stato_prelievo s;
    Articoli_ordine()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        EXPECT_TRUE(m.Apri());
        m.Nuovo();
        EXPECT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
    }
    bool elenca(Tabelle_ordine &t, const QString &presi, QString &bloccati, int &righe)
    {
        Parametri_articoli_in_ordine o{.mmcc = 1,
                                       .ssss = 7,
                                       .ordini_presi = presi,
                                       .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI")),
                                       .file = QStringLiteral("_ARTXOR2"),
                                       .bloccati = bloccati};
        const bool ok = Elenca_articoli_in_ordine(*Prelievo_movimento(m), t, artxor, s, o);
        righe = o.righe;
        return ok;
    }
    int preleva(Tabelle_ordine &t, QString &presi, QString &bloccati)
    {
        return Preleva_articoli_in_ordine(*Prelievo_movimento(m), t, artxor, presi, bloccati, false);
    }
    uint32_t ordine(int numero, int ssss = 7)
    {
        return aggiungi(ordcli, {{"NUMERO", numero}, {"DATA", kData}, {"MMCC", 1}, {"SSSS", ssss}});
    }
    uint32_t riga(int numero, const char *articolo, double ordinata, double consegnata, int ssss = 7)
    {
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", kData},
                                  {"MMCC", 1},
                                  {"SSSS", ssss},
                                  {"TIPO", "A"},
                                  {"ARTICOLO", articolo},
                                  {"IVA", "22"},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata},
                                  {"PREZZO", 10}});
    }
};

} // namespace

TEST(ArticoliInOrdine, ListAndTake)
{
    Articoli_ordine a;
    const uint32_t o5 = a.ordine(5), o6 = a.ordine(6), o8 = a.ordine(8);
    a.ordine(9, 8); // another customer
    const uint32_t r1 = a.riga(5, "A1", 10, 4);
    const uint32_t r2 = a.riga(5, "A2", 3, 0);
    a.riga(5, "A3", 2, 2); // delivered
    a.riga(6, "A1", 2, 0);
    a.riga(8, "A1", 1, 0);
    a.riga(9, "A1", 1, 0, 8);
    Tabella altra;
    apriTabella(altra, QStringLiteral("ORDCLI"));
    ASSERT_TRUE(altra.Rlock(o6));

    Tabelle_ordine t{a.ordcli, a.ordmovc, true};
    QString presi = Voce_ordine_preso(8, kData, o8), bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe)) << a.e.servizi.prompts.texts().join("|").toStdString();
    altra.Unlock(0);
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(bloccati, QStringLiteral("%1|").arg(o5, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(a.e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nOrdine N° 6 del 01.02.2025\n\nOrdine bloccato da altro "
                                         "utente.\n\nI dati dell'ordine non verranno considerati.")});
    a.artxor.SetOrder(0);
    a.artxor.GoTop();
    EXPECT_EQ(a.artxor.GetTrimString("CODICE"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(a.artxor.GetDouble("RESIDUO"), 6);
    EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTA")), r1);
    EXPECT_EQ(a.artxor.GetTrimString("DESCART"), QStringLiteral("VITE 6X40"));
    a.artxor.Skip(1);
    EXPECT_EQ(uint32_t(a.artxor.GetInteger("PUNTA")), r2);
    EXPECT_DOUBLE_EQ(a.artxor.GetDouble("GIACENZA"), 5);
    a.artxor.ReplaceDouble("QTAORD", 2);
    a.artxor.Commit();

    EXPECT_EQ(a.preleva(t, presi, bloccati), 2);
    EXPECT_EQ(presi, Voce_ordine_preso(8, kData, o8) + Voce_ordine_preso(5, kData, o5));
    EXPECT_TRUE(bloccati.isEmpty());
    Tabella &b = a.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 5 del 01.02.2025"));
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 20);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r2);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 3);
    // The order stays locked as a taken order.
    EXPECT_FALSE(altra.Rlock(o5));
}

TEST(ArticoliInOrdine, UnusedOrdersAreReleased)
{
    Articoli_ordine a;
    const uint32_t o5 = a.ordine(5);
    a.riga(5, "A1", 10, 4);
    Tabelle_ordine t{a.ordcli, a.ordmovc, true};
    QString presi, bloccati;
    int righe = 0;
    ASSERT_TRUE(a.elenca(t, presi, bloccati, righe));
    EXPECT_EQ(righe, 1);
    Tabella altra;
    apriTabella(altra, QStringLiteral("ORDCLI"));
    EXPECT_FALSE(altra.Rlock(o5));
    // Every row left at 0: nothing taken, the order released.
    EXPECT_EQ(a.preleva(t, presi, bloccati), 0);
    EXPECT_TRUE(presi.isEmpty());
    EXPECT_TRUE(altra.Rlock(o5));
}
