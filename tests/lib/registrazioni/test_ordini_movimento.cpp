#include "lib/registrazioni/base/ordini_movimento.h"

#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "lib/archivi/sessione.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kOrdine(2025, 2, 1);
const QDate kMovimento(2025, 3, 10);

struct Ordini
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella ordcli, ordmovc, ordfor, ordmovf;
    Ordini()
    {
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    }
    uint32_t testata(Tabella &t, int numero, const char *stato = "I")
    {
        return aggiungi(t, {{"NUMERO", numero}, {"DATA", kOrdine}, {"STATO", stato}, {"MMCC", 1}, {"SSSS", 5}});
    }
    uint32_t riga(Tabella &t, int numero, int dettaglio, double ordinata, double consegnata, Valori altri = {})
    {
        const uint32_t r = aggiungi(t, {{"NUMERO", numero},
                                        {"DATA", kOrdine},
                                        {"DETTAGLIO", dettaglio},
                                        {"MMCC", 1},
                                        {"SSSS", 5},
                                        {"TIPO", "A"},
                                        {"QTAORD", ordinata},
                                        {"QTACONS", consegnata}});
        modifica(t, r, altri);
        return r;
    }
    static double num(Tabella &t, uint32_t r, const char *campo)
    {
        t.Refresh();
        t.Go(r);
        return t.GetDouble(campo);
    }
    static QString testo(Tabella &t, uint32_t r, const char *campo)
    {
        t.Refresh();
        t.Go(r);
        return t.GetTrimString(campo);
    }
};

Consegna_ordine consegna(uint32_t riga, double qta, int nuovo = 0)
{
    Consegna_ordine c;
    c.riga_ordine = riga;
    c.quantita = qta;
    c.nuovo_dettaglio = nuovo;
    c.articolo = QStringLiteral("MOTO125");
    c.desc = QStringLiteral("Scooter 125 blu");
    c.telaio = QStringLiteral("ZAPM4500000123");
    return c;
}

} // namespace

TEST(OrdiniMovimento, TakenOrdersList)
{
    const QString lista =
        Voce_ordine_preso(15, kOrdine, 7) + Voce_ordine_preso(3, kOrdine, 12) + Voce_ordine_preso(15, kOrdine, 7);
    EXPECT_EQ(Voce_ordine_preso(15, kOrdine, 7), QStringLiteral("    1520250201R000007X"));
    EXPECT_TRUE(Ordine_preso(lista, 3, kOrdine));
    EXPECT_FALSE(Ordine_preso(lista, 3, kMovimento));
    EXPECT_FALSE(Ordine_preso(lista, 150, kOrdine));
    EXPECT_EQ(Record_ordini_presi(lista), (std::vector<uint32_t>{7, 12}));
    EXPECT_TRUE(Record_ordini_presi(QStringLiteral("    15202502")).empty());
}

TEST(OrdiniMovimento, DeliveredQuantityFollowsSaveChangeAndDeletion)
{
    Ordini o;
    Tabelle_ordine t{o.ordcli, o.ordmovc, true};
    const uint32_t r = o.riga(o.ordmovc, 1, 1, 10, 4);
    ASSERT_TRUE(Aggiorna_ordini(t, true, consegna(r, 3)));
    EXPECT_DOUBLE_EQ(o.num(o.ordmovc, r, "QTACONS"), 7);
    // Saved again with 5: the stored 3 is reversed first.
    ASSERT_TRUE(Aggiorna_ordini(t, false, consegna(r, 3)));
    ASSERT_TRUE(Aggiorna_ordini(t, true, consegna(r, 5)));
    EXPECT_DOUBLE_EQ(o.num(o.ordmovc, r, "QTACONS"), 9);
    ASSERT_TRUE(Aggiorna_ordini(t, false, consegna(r, 5)));
    EXPECT_DOUBLE_EQ(o.num(o.ordmovc, r, "QTACONS"), 4);
    // A line that no longer exists is left alone.
    EXPECT_TRUE(Aggiorna_ordini(t, true, consegna(999, 5)));
    EXPECT_EQ(o.ordmovc.RecCount(), 1u);
}

TEST(OrdiniMovimento, OrderStates)
{
    Ordini o;
    Tabelle_ordine t{o.ordcli, o.ordmovc, true};
    const uint32_t h = o.testata(o.ordcli, 1);
    modifica(o.ordcli, h, {{"DATAULT", QDate(2025, 2, 20)}});
    const uint32_t r1 = o.riga(o.ordmovc, 1, 1, 10, 10);
    const uint32_t r2 = o.riga(o.ordmovc, 1, 2, 5, 0);
    const QString lista = Voce_ordine_preso(1, kOrdine, h);

    ASSERT_TRUE(Aggiorna_statoordini(t, lista, lista, kMovimento));
    EXPECT_EQ(o.testo(o.ordcli, h, "STATO"), QStringLiteral("P"));
    EXPECT_EQ(o.ordcli.GetDate("DATAULT"), kMovimento);

    // The same state leaves STATO and DATAULT alone, even with a later date.
    ASSERT_TRUE(Aggiorna_statoordini(t, lista, {}, QDate(2025, 4, 1)));
    EXPECT_EQ(o.ordcli.GetDate("DATAULT"), kMovimento);

    modifica(o.ordmovc, r2, {{"QTACONS", 5}});
    ASSERT_TRUE(Aggiorna_statoordini(t, {}, lista, QDate(2025, 3, 1)));
    EXPECT_EQ(o.testo(o.ordcli, h, "STATO"), QStringLiteral("E"));
    EXPECT_EQ(o.ordcli.GetDate("DATAULT"), kMovimento); // an earlier date does not move it back
    // More than ordered (17 of 15) is partly delivered again.
    modifica(o.ordmovc, r2, {{"QTACONS", 7}});
    ASSERT_TRUE(Aggiorna_statoordini(t, lista, {}, kMovimento));
    EXPECT_EQ(o.testo(o.ordcli, h, "STATO"), QStringLiteral("P"));

    modifica(o.ordmovc, r1, {{"QTACONS", 0}});
    modifica(o.ordmovc, r2, {{"QTACONS", 0}});
    ASSERT_TRUE(Aggiorna_statoordini(t, lista, {}, kMovimento));
    EXPECT_EQ(o.testo(o.ordcli, h, "STATO"), QStringLiteral("I"));
}

TEST(OrdiniMovimento, VehicleLineSplit)
{
    for (const bool cliente : {true, false}) {
        SCOPED_TRACE(cliente);
        Ordini o;
        Tabella &vere = cliente ? o.ordmovc : o.ordmovf;
        Tabelle_ordine t{cliente ? o.ordcli : o.ordfor, vere, cliente};
        const uint32_t r = o.riga(vere, 1, 2, 3, 0,
                                  {{"TIPO", "M"},
                                   {"ARTICOLO", "MOTO125"},
                                   {"UM", "NR"},
                                   {"IVA", "22"},
                                   {"PREZZO", 10000},
                                   {"IMPORTO", 30000},
                                   {"IMPNETTO", 27000},
                                   {"SCONTO1", 10}});
        ASSERT_TRUE(Aggiorna_ordini(t, true, consegna(r, 1, 4)));
        EXPECT_DOUBLE_EQ(o.num(vere, r, "QTAORD"), 2);
        EXPECT_DOUBLE_EQ(o.num(vere, r, "IMPORTO"), 20000);
        EXPECT_DOUBLE_EQ(o.num(vere, r, "IMPNETTO"), 18000);
        EXPECT_DOUBLE_EQ(o.num(vere, r, "QTACONS"), 0);
        ASSERT_EQ(vere.RecCount(), 2u);
        const uint32_t n = 2;
        EXPECT_EQ(o.testo(vere, n, "TIPO"), QStringLiteral("M"));
        EXPECT_DOUBLE_EQ(o.num(vere, n, "DETTAGLIO"), 4);
        EXPECT_DOUBLE_EQ(o.num(vere, n, "QTAORD"), 1);
        EXPECT_DOUBLE_EQ(o.num(vere, n, "QTACONS"), 1);
        EXPECT_DOUBLE_EQ(o.num(vere, n, "IMPORTO"), 10000);
        EXPECT_DOUBLE_EQ(o.num(vere, n, "IMPNETTO"), 9000);
        EXPECT_DOUBLE_EQ(o.num(vere, n, "SCONTO1"), 10);
        EXPECT_EQ(o.testo(vere, n, "IVA"), QStringLiteral("22"));
        if (cliente) {
            EXPECT_EQ(o.testo(vere, n, "TELAIO"), QStringLiteral("ZAPM4500000123"));
            EXPECT_EQ(o.testo(vere, n, "DESC"), QStringLiteral("Scooter 125 blu"));
        } else {
            EXPECT_EQ(o.testo(vere, n, "DESC"), QStringLiteral("Telaio : ZAPM4500000123"));
        }

        // The last unit of a line: no new line, the line takes the frame.
        const uint32_t u = o.riga(vere, 1, 3, 1, 0, {{"TIPO", "M"}, {"IMPORTO", 9000}});
        ASSERT_TRUE(Aggiorna_ordini(t, true, consegna(u, 1, 5)));
        EXPECT_EQ(vere.RecCount(), 3u);
        EXPECT_DOUBLE_EQ(o.num(vere, u, "QTACONS"), 1);
        EXPECT_DOUBLE_EQ(o.num(vere, u, "DETTAGLIO"), 5);
        EXPECT_DOUBLE_EQ(o.num(vere, u, "IMPORTO"), 9000);
        if (cliente) {
            EXPECT_EQ(o.testo(vere, u, "TELAIO"), QStringLiteral("ZAPM4500000123"));
        } else {
            EXPECT_EQ(o.testo(vere, u, "DESC"), QStringLiteral("Telaio : ZAPM4500000123"));
        }
    }
}

TEST(OrdiniMovimento, AbandonedSaveGivesTheOrdersBack)
{
    Ordini o;
    Tabelle_ordine t{o.ordcli, o.ordmovc, true};
    const uint32_t h = o.testata(o.ordcli, 1, "P");
    const uint32_t r = o.riga(o.ordmovc, 1, 1, 10, 4);
    const uint32_t v = o.riga(o.ordmovc, 2, 1, 3, 0, {{"TIPO", "M"}, {"IMPORTO", 30000}});
    {
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento n° 1"), Sessione_corrente().Area_1));
        ASSERT_TRUE(Aggiorna_ordini(t, true, consegna(r, 6)));
        ASSERT_TRUE(Aggiorna_ordini(t, true, consegna(v, 1, 3)));
        ASSERT_TRUE(Aggiorna_statoordini(t, Voce_ordine_preso(1, kOrdine, h), {}, kMovimento));
        EXPECT_EQ(o.testo(o.ordcli, h, "STATO"), QStringLiteral("E"));
        reg.Annulla(false);
    }
    o.ordmovc.Refresh();
    EXPECT_DOUBLE_EQ(o.num(o.ordmovc, r, "QTACONS"), 4);
    EXPECT_DOUBLE_EQ(o.num(o.ordmovc, v, "QTAORD"), 3);
    EXPECT_DOUBLE_EQ(o.num(o.ordmovc, v, "IMPORTO"), 30000);
    o.ordmovc.Go(3);
    EXPECT_TRUE(o.ordmovc.Eof() || o.ordmovc.IsDeleted());
    EXPECT_EQ(o.testo(o.ordcli, h, "STATO"), QStringLiteral("P"));
}
