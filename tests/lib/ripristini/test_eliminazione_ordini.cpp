// The deletion of customer and supplier orders by state: the numbered
// backup copies, the state rules on the lines' totals, the lines, down
// payments and notes going with their order, an order without its header
// left alone, the commitment (or the quantity ordered) of the deleted lines
// given back to the article; Esc keeps the orders deleted before it; a
// deletion killed at any write deletes nothing or all.

#include "lib/ripristini/eliminazione_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Eliminazione : ::testing::Test
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")}, ordaccc{QStringLiteral("ORDACCC")},
        ordnotc{QStringLiteral("ORDNOTC")}, articoli{QStringLiteral("ARTICOLI")};
    uint32_t a1 = 0;

    void SetUp() override
    {
        for (Tabella *t : {&ordcli, &ordmovc, &ordaccc, &ordnotc, &articoli})
            apriTabella(*t, t->Nome());
        // 9 committed: order 2 still owes 3, order 3 owes 6.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"IMPEGNATO", 9}});
        const QDate marzo(2025, 3, 1);
        // 1 delivered, 2 partly, 3 not at all, 4 delivered without its
        // header, 5 delivered outside the dates.
        const struct
        {
            int numero;
            QDate data;
            double ordinato, consegnato;
            bool testata;
        } ordini[] = {{1, marzo, 5, 5, true},
                      {2, marzo.addDays(1), 4, 1, true},
                      {3, marzo.addDays(2), 6, 0, true},
                      {4, marzo.addDays(3), 2, 2, false},
                      {5, QDate(2025, 5, 1), 1, 1, true}};
        for (const auto &o : ordini) {
            if (o.testata)
                aggiungi(ordcli, {{"NUMERO", o.numero}, {"DATA", o.data}});
            aggiungi(ordmovc, {{"NUMERO", o.numero},
                               {"DATA", o.data},
                               {"DETTAGLIO", 1},
                               {"TIPO", QStringLiteral("A")},
                               {"ARTICOLO", QStringLiteral("A1")},
                               {"QTAORD", o.ordinato},
                               {"QTACONS", o.consegnato}});
        }
        aggiungi(ordaccc, {{"NUMERO", 1}, {"DATA", marzo}});
        for (int d : {1, 2})
            aggiungi(ordnotc, {{"NUMERO", 1}, {"DATA", marzo}, {"DETTAGLIO", d}});
        for (Tabella *t : {&ordcli, &ordmovc, &ordaccc, &ordnotc, &articoli})
            t->Close();
    }
    static Selezione_eliminazione selezione(int stato)
    {
        return {.fornitori = false,
                .data_da = QDate(2025, 3, 1),
                .data_a = QDate(2025, 3, 31),
                .numero_da = 1,
                .numero_a = 4,
                .sigla = {},
                .stato = stato};
    }
    // The live records' order numbers of a table.
    QList<int> numeri(const char *nome)
    {
        Tabella t{QString::fromLatin1(nome)};
        apriTabella(t, t.Nome());
        QList<int> n;
        t.SetOrder(0);
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            n << t.GetInteger("NUMERO");
        return n;
    }
    double impegnato()
    {
        Tabella t{QStringLiteral("ARTICOLI")};
        apriTabella(t, t.Nome());
        t.Go(a1);
        return t.GetDouble("IMPEGNATO");
    }
    static bool copia(int n, const char *file)
    {
        return QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2)
                                     .filePath(QStringLiteral("_Z_%1%2.%3")
                                                   .arg(QFileInfo(QLatin1String(file)).completeBaseName())
                                                   .arg(n)
                                                   .arg(QFileInfo(QLatin1String(file)).suffix())));
    }
};

} // namespace

TEST(OrdineDaEliminare, StateRulesOnTheTotals)
{
    const struct
    {
        bool fornitori;
        int stato;
        double ordinato, consegnato;
        bool elimina;
    } casi[] = {
        {false, 0, 5, 5, true}, {false, 0, 0, 0, true},  {false, 0, 5, 1, false}, {false, 1, 5, 1, true},
        {false, 1, 5, 5, true}, {false, 1, 5, 0, false}, {false, 2, 5, 1, true},  {false, 2, 5, 5, false},
        {false, 3, 5, 0, true}, {false, 3, 5, 1, false}, {true, 0, 5, 5, true},   {true, 1, 5, 1, true},
        {true, 1, 5, 5, false}, {true, 2, 5, 0, true},   {true, 2, 5, 5, false},  {false, 2, 5, 7, true},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Ordine_da_eliminare(c.fornitori, c.stato, c.ordinato, c.consegnato), c.elimina)
            << c.fornitori << " " << c.stato << " " << c.ordinato << " " << c.consegnato;
}

TEST_F(Eliminazione, DeliveredAndPartlyDeliveredOrdersGoWithTheirLinesAfterABackup)
{
    Esito_eliminazione e = Elimina_ordini(selezione(1), nullptr, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Eliminato);
    EXPECT_EQ(e.copia, 1);
    EXPECT_EQ(e.eliminati, 2);
    for (const char *f : {"ORDCLI.DBF", "ORDMOVC.DBF", "ORDACCC.DBF", "ORDNOTC.DBF", "ORDNOTC.DBT"})
        EXPECT_TRUE(copia(1, f)) << f;
    EXPECT_EQ(numeri("ORDCLI"), (QList<int>{3, 5}));
    EXPECT_EQ(numeri("ORDMOVC"), (QList<int>{3, 4, 5}));
    EXPECT_TRUE(numeri("ORDACCC").isEmpty());
    EXPECT_TRUE(numeri("ORDNOTC").isEmpty());
    // Order 2 gave back the 3 it still committed.
    EXPECT_EQ(impegnato(), 6);

    // A second run leaves a second backup; nothing delivered is left.
    e = Elimina_ordini(selezione(0), nullptr, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Nessuno);
    EXPECT_EQ(e.copia, 2);
    e = Elimina_ordini(selezione(3), nullptr, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Eliminato);
    EXPECT_EQ(e.copia, 3);
    EXPECT_EQ(numeri("ORDCLI"), (QList<int>{5}));
    EXPECT_EQ(impegnato(), 0);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
}

TEST_F(Eliminazione, NoOrderInTheRangeIsSaid)
{
    Selezione_eliminazione s = selezione(1);
    s.sigla = QStringLiteral("ZZ");
    const Esito_eliminazione e = Elimina_ordini(s, nullptr, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Fermato);
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate.")});
    EXPECT_EQ(numeri("ORDCLI"), (QList<int>{1, 2, 3, 5}));
}

// Esc at the second order keeps order 1 deleted (lines, down payment and
// notes gone, packed away) and leaves order 2; at the first, nothing goes.
TEST_F(Eliminazione, EscKeepsTheOrdersDeletedBeforeIt)
{
    Avanzamento_prova a;
    a.abbandona_al_passo = 1;
    Esito_eliminazione e = Elimina_ordini(selezione(1), &a, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Abbandonato);
    EXPECT_EQ(numeri("ORDCLI"), (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(numeri("ORDNOTC").size(), 2);

    Avanzamento_prova b;
    b.abbandona_al_passo = 2;
    e = Elimina_ordini(selezione(1), &b, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Parziale);
    EXPECT_EQ(e.eliminati, 1);
    EXPECT_EQ(numeri("ORDCLI"), (QList<int>{2, 3, 5}));
    EXPECT_EQ(numeri("ORDMOVC"), (QList<int>{2, 3, 4, 5}));
    EXPECT_TRUE(numeri("ORDACCC").isEmpty());
    EXPECT_TRUE(numeri("ORDNOTC").isEmpty());
    // Order 1 was delivered in full: nothing to give back.
    EXPECT_EQ(impegnato(), 9);
    Tabella t{QStringLiteral("ORDCLI")};
    apriTabella(t, t.Nome());
    EXPECT_EQ(t.RecCount(), 3u); // packed
}

TEST_F(Eliminazione, AKilledDeletionDeletesNothingOrAll)
{
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [] {
            // Done before the kill (packing), the next run finds nothing.
            const auto st = Elimina_ordini(selezione(1), nullptr, {}).stato;
            return st == Esito_eliminazione::Stato::Eliminato || st == Esito_eliminazione::Stato::Nessuno;
        },
        [this](long k) {
            const QList<int> testate = numeri("ORDCLI"), righe = numeri("ORDMOVC");
            const bool prima = testate == QList<int>{1, 2, 3, 5} && righe == QList<int>{1, 2, 3, 4, 5} &&
                               impegnato() == 9 && numeri("ORDNOTC").size() == 2;
            const bool dopo = testate == QList<int>{3, 5} && righe == QList<int>{3, 4, 5} && impegnato() == 6 &&
                              numeri("ORDNOTC").isEmpty();
            ASSERT_TRUE(prima || dopo) << "killed at write " << k << " headers " << testate.size() << " lines "
                                       << righe.size() << " committed " << impegnato();
        });
    EXPECT_GT(uccisioni, 2);
}

// Supplier orders: "Parzialmente evaso" (the second choice) takes order 21
// and gives back the 6 it still orders; order 22 delivered in full stays.
TEST_F(Eliminazione, PartlyDeliveredSupplierOrdersGiveBackWhatTheyOrder)
{
    Tabella ordfor{QStringLiteral("ORDFOR")}, ordmovf{QStringLiteral("ORDMOVF")};
    apriTabella(ordfor, ordfor.Nome());
    apriTabella(ordmovf, ordmovf.Nome());
    {
        Tabella a{QStringLiteral("ARTICOLI")};
        apriTabella(a, a.Nome());
        modifica(a, a1, {{"ORDINATO", 6}});
        a.Unlock(0);
    }
    for (auto [n, ord, cons] : {std::tuple{21, 8.0, 2.0}, {22, 4.0, 4.0}}) {
        aggiungi(ordfor, {{"NUMERO", n}, {"DATA", QDate(2025, 3, 10)}});
        aggiungi(ordmovf, {{"NUMERO", n},
                           {"DATA", QDate(2025, 3, 10)},
                           {"DETTAGLIO", 1},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("A1")},
                           {"QTAORD", ord},
                           {"QTACONS", cons}});
    }
    ordfor.Close();
    ordmovf.Close();
    Selezione_eliminazione s = selezione(1);
    s.fornitori = true;
    s.numero_a = 99;
    const Esito_eliminazione e = Elimina_ordini(s, nullptr, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Eliminato);
    EXPECT_EQ(e.eliminati, 1);
    EXPECT_TRUE(copia(1, "ORDFOR.DBF"));
    EXPECT_TRUE(copia(1, "ORDMOVF.DBF"));
    EXPECT_EQ(numeri("ORDFOR"), QList<int>{22});
    EXPECT_EQ(numeri("ORDMOVF"), QList<int>{22});
    Tabella a{QStringLiteral("ARTICOLI")};
    apriTabella(a, a.Nome());
    a.Go(a1);
    EXPECT_EQ(a.GetDouble("ORDINATO"), 0);
    // The customer orders are not touched.
    EXPECT_EQ(numeri("ORDCLI"), (QList<int>{1, 2, 3, 5}));
}

// A supplier order of vehicle model M1: one line still orders 4, the other
// was delivered beyond its order; the model gives back the 4 only, as the
// ordered-quantity restore counts it.
TEST_F(Eliminazione, AnOverDeliveredVehicleLineGivesBackNothing)
{
    Tabella ordfor{QStringLiteral("ORDFOR")}, ordmovf{QStringLiteral("ORDMOVF")}, mezzi{QStringLiteral("MEZZI")};
    apriTabella(ordfor, ordfor.Nome());
    apriTabella(ordmovf, ordmovf.Nome());
    apriTabella(mezzi, mezzi.Nome());
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"ORDINATO", 4}});
    mezzi.Close();
    aggiungi(ordfor, {{"NUMERO", 23}, {"DATA", QDate(2025, 3, 10)}});
    for (auto [d, ord, cons] : {std::tuple{1, 5.0, 1.0}, {2, 2.0, 3.0}})
        aggiungi(ordmovf, {{"NUMERO", 23},
                           {"DATA", QDate(2025, 3, 10)},
                           {"DETTAGLIO", d},
                           {"TIPO", QStringLiteral("M")},
                           {"ARTICOLO", QStringLiteral("M1")},
                           {"QTAORD", ord},
                           {"QTACONS", cons}});
    ordfor.Close();
    ordmovf.Close();
    Selezione_eliminazione s = selezione(1);
    s.fornitori = true;
    s.numero_a = 99;
    const Esito_eliminazione e = Elimina_ordini(s, nullptr, {});
    EXPECT_EQ(e.stato, Esito_eliminazione::Stato::Eliminato);
    EXPECT_TRUE(numeri("ORDFOR").isEmpty());
    apriTabella(mezzi, mezzi.Nome());
    mezzi.Go(m1);
    EXPECT_EQ(mezzi.GetDouble("ORDINATO"), 0);
}
