#include "lib/documenti/base/scadenze_insolute.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/fido.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "support/contabilita_prova.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QEvent>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Scadenzario : ::testing::Test
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella scadenze{QStringLiteral("SCADENZE")};

    void SetUp() override
    {
        // The accounting program's catalogue lists SCADENZE.
        Crea_catalogo_contabilita();
        Tabella tab2(QStringLiteral("TAB2"));
        ASSERT_TRUE(Apri_archivi(false, {&scadenze}, {}, tab2, true));
    }

    uint32_t riga(int partita, const char *stato, int da, double importo, const char *scad, int tipo = 1,
                  int numero = 5, QDate doc = QDate(2025, 1, 1), const char *insoluta = "", const char *pagato = "")
    {
        return aggiungi(scadenze, {{"SOGGETTO", QStringLiteral("C")},
                                   {"MMCC", 10},
                                   {"SSSS", 1},
                                   {"PARTITA", partita},
                                   {"NUM_DOC", numero},
                                   {"DATA_DOC", doc},
                                   {"DATA_SCAD", QString::fromLatin1(scad)},
                                   {"IMPORTO", importo},
                                   {"D_A", da},
                                   {"STATUS", QString::fromLatin1(stato)},
                                   {"PAGATO", QString::fromLatin1(pagato)},
                                   {"INSOLUTA", QString::fromLatin1(insoluta)},
                                   {"TIPO_SCAD", tipo}});
    }

    double saldo(int partita)
    {
        return Saldo_partita(
                   {.scadenze = &scadenze, .mmcc = 10, .ssss = 1, .partita = partita, .soggetto = QStringLiteral("C")})
            .saldo;
    }

    double scaduto(const QString &data, int giorni = 0, int massimo = 0, const QString &modo = {})
    {
        return Calcola_scaduto_cliente({.mmcc = 10,
                                        .ssss = 1,
                                        .giorni_tolleranza = giorni,
                                        .massimo_aperte = massimo,
                                        .data = data,
                                        .modo = modo})
            .value_or(-1);
    }

    // Bill of partita 3 due on 1 March, status S, INSOLUTA "S".
    bool effetto(bool forza, const QString &riferimento)
    {
        return Controllo_scadenza_effetto({.scadenze = &scadenze,
                                           .mmcc = 10,
                                           .ssss = 1,
                                           .partita = 3,
                                           .tipo_pagamento = 3,
                                           .data_scadenza = QStringLiteral("01.03.2025"),
                                           .soggetto = QStringLiteral("C"),
                                           .stato = QStringLiteral("S"),
                                           .insoluta = QStringLiteral("S"),
                                           .forza = forza,
                                           .data_riferimento = riferimento});
    }
    Importo_aperto aperto(uint32_t primo, int partita, double importo, const QString &scad, bool tutte, QString &usati)
    {
        return Importo_aperto_partita({.scadenze = &scadenze,
                                       .mmcc = 10,
                                       .ssss = 1,
                                       .partita = partita,
                                       .primo_record = primo,
                                       .importo = importo,
                                       .data_scadenza = scad,
                                       .soggetto = QStringLiteral("C"),
                                       .tutte_le_scadenze = tutte},
                                      usati);
    }
    bool stato_partita(uint32_t record, const QString &scad)
    {
        return Controllo_stato_partita({.scadenze = &scadenze,
                                        .mmcc = 10,
                                        .ssss = 1,
                                        .partita = 9,
                                        .record = record,
                                        .data_scadenza = scad,
                                        .soggetto = QStringLiteral("C")});
    }
};

TEST_F(Scadenzario, SaldoPartitaWithinTwoCentsIsZero)
{
    riga(1, "F", 0, 100.00, "01.02.2025");
    riga(1, "A", 1, 99.98, "01.02.2025");
    riga(2, "F", 0, 100.00, "01.02.2025");
    riga(2, "A", 1, 40.00, "01.02.2025");
    EXPECT_DOUBLE_EQ(saldo(1), 0);
    EXPECT_DOUBLE_EQ(saldo(2), 60);
    EXPECT_DOUBLE_EQ(saldo(0), 0); // no partita, no balance
}

TEST_F(Scadenzario, BillWithStatusSCountsOnlyWhenUnpaidOrForced)
{
    // INSOLUTA "S" and no "I" row: left out.
    const uint32_t r = riga(3, "S", 0, 30, "01.03.2025", 3, 5, QDate(2025, 1, 1), "S");
    EXPECT_DOUBLE_EQ(saldo(3), 0);
    scadenze.Go(r);
    EXPECT_TRUE(effetto(true, {}));
    scadenze.Go(r);
    EXPECT_TRUE(effetto(false, QStringLiteral("01.03.2025")));
    EXPECT_FALSE(effetto(false, QStringLiteral("28.02.2025")));
    EXPECT_EQ(scadenze.RecNo(), r);
    // A following "I" row of the same due date makes it count.
    riga(3, "I", 0, 0, "01.03.2025", 3);
    EXPECT_DOUBLE_EQ(saldo(3), 30);
    // INSOLUTA "P" counts by itself.
    riga(4, "S", 0, 25, "01.03.2025", 4, 5, QDate(2025, 1, 1), "P");
    EXPECT_DOUBLE_EQ(saldo(4), 25);
}

TEST_F(Scadenzario, PaidItemCountsUnlessNeighbourIsForbidden)
{
    riga(5, "S", 0, 20, "01.03.2025", 1, 5, QDate(2025, 1, 1), "", "P");
    EXPECT_DOUBLE_EQ(saldo(5), 20);
    // A "Z" row on the credit side reads as "H": the paid item is left out.
    riga(5, "Z", 1, 5, "01.03.2025");
    EXPECT_DOUBLE_EQ(saldo(5), -5);
    // Another due date does not matter.
    riga(6, "S", 0, 20, "01.03.2025", 1, 5, QDate(2025, 1, 1), "", "P");
    riga(6, "Z", 1, 5, "01.04.2025");
    EXPECT_DOUBLE_EQ(saldo(6), 15);
}

TEST_F(Scadenzario, PartitaPredicatesAndTheOpenAmountOfAnItem)
{
    const QString c = QStringLiteral("C"), feb = QStringLiteral("01.02.2025"), mar = QStringLiteral("01.03.2025");
    const uint32_t f1 = riga(9, "F", 0, 100, "01.02.2025");
    const uint32_t f2 = riga(9, "F", 0, 50, "01.03.2025");
    riga(9, "A", 1, 30, "01.02.2025");
    riga(9, "Z", 1, 10, "01.03.2025");

    // The payments of an instalment's due date count once over the used list.
    QString usati;
    scadenze.Go(f1);
    const Importo_aperto a = aperto(f1, 9, 100, feb, false, usati);
    EXPECT_DOUBLE_EQ(a.importo, 70);
    EXPECT_DOUBLE_EQ(a.dare, 100);
    EXPECT_DOUBLE_EQ(a.avere, 30);
    EXPECT_EQ(scadenze.RecNo(), f1);
    EXPECT_DOUBLE_EQ(aperto(f1, 9, 100, feb, false, usati).importo, 100);
    usati.clear();
    scadenze.Go(f2);
    EXPECT_DOUBLE_EQ(aperto(f1, 9, 50, mar, true, usati).importo, 110);
    EXPECT_DOUBLE_EQ(aperto(f1, 0, 50, mar, true, usati).importo, 50);

    // No other row of the same due date with I, F, G, S, Z (credit Z reads as H) or U.
    EXPECT_TRUE(stato_partita(f1, feb));
    EXPECT_TRUE(stato_partita(f2, mar));
    riga(9, "I", 0, 0, "01.02.2025", 3);
    scadenze.Go(f2);
    EXPECT_FALSE(stato_partita(f1, feb));
    EXPECT_EQ(scadenze.RecNo(), f2);
    EXPECT_FALSE(stato_partita(0, feb));

    // Settled: another row of the partita has status S.
    EXPECT_FALSE(Partita_saldata(scadenze, 10, 1, 9, f1, c));
    const uint32_t saldata = riga(9, "s", 0, 0, "");
    EXPECT_TRUE(Partita_saldata(scadenze, 10, 1, 9, f1, c));
    EXPECT_FALSE(Partita_saldata(scadenze, 10, 1, 9, saldata, c));
}

// The walks over a partita serve the pending events of the windows (a
// repaint, a timer) as they read its rows.
TEST_F(Scadenzario, PartitaWalksServePendingEvents)
{
    struct Ricevente : QObject
    {
        int serviti = 0;
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++serviti;
            return true;
        }
    } ricevente;
    const QString feb = QStringLiteral("01.02.2025");
    const uint32_t f1 = riga(9, "F", 0, 100, "01.02.2025");
    riga(9, "A", 1, 30, "01.02.2025");

    QCoreApplication::postEvent(&ricevente, new QEvent(QEvent::User));
    EXPECT_TRUE(stato_partita(f1, feb));
    EXPECT_EQ(ricevente.serviti, 1);

    QCoreApplication::postEvent(&ricevente, new QEvent(QEvent::User));
    QString usati;
    scadenze.Go(f1);
    EXPECT_DOUBLE_EQ(aperto(f1, 9, 100, feb, false, usati).importo, 70);
    EXPECT_EQ(ricevente.serviti, 2);
}

TEST_F(Scadenzario, PartitaOfADocument)
{
    riga(7, "F", 0, 10, "01.02.2025", 1, 12, QDate(2025, 1, 20));
    riga(8, "X", 0, 10, "01.02.2025", 1, 13, QDate(2025, 1, 20));
    EXPECT_EQ(Partita_documento_numero(10, 1, 12, QDate(2025, 1, 20), QStringLiteral("C"), scadenze), 7);
    EXPECT_EQ(Partita_documento_numero(10, 1, 13, QDate(2025, 1, 20), QStringLiteral("C"), scadenze), 0);
    EXPECT_EQ(
        Partita_documento_numero(10, 1, 13, QDate(2025, 1, 20), QStringLiteral("C"), scadenze, QStringLiteral("X")), 8);
    const auto documento = [&](QDate data) {
        return Partita_documento({.scadenze = &scadenze,
                                  .mmcc = 10,
                                  .ssss = 1,
                                  .partita = 7,
                                  .numero = 12,
                                  .data = data,
                                  .soggetto = QStringLiteral("C")});
    };
    EXPECT_TRUE(documento(QDate(2025, 1, 20)));
    EXPECT_EQ(scadenze.RecNo(), 1u); // left on the row found
    EXPECT_FALSE(documento(QDate(2025, 1, 21)));
}

TEST_F(Scadenzario, OverdueAtTheReferenceDate)
{
    riga(1, "F", 0, 60, "01.02.2025");
    riga(1, "F", 0, 40, "01.03.2025");
    riga(2, "F", 0, 70, "01.01.2030", 1, 6); // not yet due
    riga(3, "F", 0, 100, "01.02.2025", 1, 7);
    riga(3, "A", 1, 99.99, "01.02.2025", 1, 7); // settled within two cents
    struct Caso
    {
        const char *data;
        double atteso;
    } casi[] = {{"01.02.2025", 0}, {"02.02.2025", 60}, {"01.03.2025", 60}, {"02.03.2025", 100}};
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(scaduto(QString::fromLatin1(c.data)), c.atteso) << c.data;
    // Mode "T" without a limit: the whole open balance.
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("02.02.2025"), 0, 0, QStringLiteral("T")), 170);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
}

TEST_F(Scadenzario, AbandonedRunGivesZero)
{
    riga(1, "F", 0, 60, "01.02.2025"); // due 1 February: 60.00 overdue on the 2nd, and the whole balance
    // The bar's texts: simple text, or the second panel (the balance of
    // mode "T" in the first); each put back (empty) at the end.
    struct Caso
    {
        const char *modo;
        int al_passo;
        int pannelli;
        double atteso;
        const char *operazione;
        const char *testi;
    } casi[] = {
        {"", 0, 0, 60, " Calcolo Scaduto |si|ATTENZIONE ! Abbandonare il calcolo ?",
         "-1:Elaborazione Scaduto in corso ...|-1:"},
        {"", 1, 0, 0, " Calcolo Scaduto |si|ATTENZIONE ! Abbandonare il calcolo ?",
         "-1:Elaborazione Scaduto in corso ...|-1:"},
        {"", 0, 2, 60, " Calcolo Scaduto |si|ATTENZIONE ! Abbandonare il calcolo ?",
         "1:Elaborazione Scaduto in corso ...|0:|1:"},
        {"T", 0, 0, 60, " Scadenze |si|",
         "-1:Elaborazione Scaduto in corso ...|-1: Elaborazione in corso. Attendere ...|-1:|-1:"},
        {"T", 1, 0, 0, " Scadenze |si|",
         "-1:Elaborazione Scaduto in corso ...|-1: Elaborazione in corso. Attendere ...|-1:|-1:"},
        {"T", 0, 2, 60, " Scadenze |si|",
         "1:Elaborazione Scaduto in corso ...|0: Elaborazione in corso. Attendere ...|0:|1:|0:|1:"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << c.modo << ' ' << c.al_passo << ' ' << c.pannelli);
        Avanzamento_prova a;
        a.abbandona_al_passo = c.al_passo;
        a.pannelli_barra = c.pannelli;
        EXPECT_EQ(Calcola_scaduto_cliente({.mmcc = 10,
                                           .ssss = 1,
                                           .data = QStringLiteral("02.02.2025"),
                                           .modo = QString::fromLatin1(c.modo),
                                           .avanzamento = &a}),
                  std::optional<double>(c.atteso));
        EXPECT_EQ(a.operazioni, QStringList{QString::fromUtf8(c.operazione)});
        EXPECT_EQ(a.testi.join(QLatin1Char('|')), QString::fromUtf8(c.testi));
        EXPECT_EQ(a.aperte, 0);
    }
}

TEST_F(Scadenzario, GraceDaysMoveOnlyBills)
{
    riga(1, "F", 0, 50, "01.03.2025", 3);
    riga(2, "F", 0, 30, "01.03.2025", 1, 6);
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("11.03.2025"), 10), 30);
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("12.03.2025"), 10), 80);
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("12.03.2025"), -4), 80);
}

TEST_F(Scadenzario, ItemWithoutDatesIsDueToday)
{
    riga(1, "F", 0, 45, "", 1, 5, QDate());
    const QDate oggi = QDate::currentDate();
    EXPECT_DOUBLE_EQ(scaduto(oggi.toString(QStringLiteral("dd.MM.yyyy"))), 0);
    EXPECT_DOUBLE_EQ(scaduto(oggi.addDays(1).toString(QStringLiteral("dd.MM.yyyy"))), 45);
}

TEST_F(Scadenzario, OpenInvoicesCountedOncePerDocument)
{
    riga(1, "F", 0, 60, "01.02.2025");
    riga(1, "F", 0, 40, "01.03.2025");
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("15.03.2025"), 0, 2), 100);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("15.03.2025"), 0, 1), 100);
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(servizi.prompts.texts().at(0).endsWith(
        QStringLiteral("N° Fatture aperte consentito : 1\nN° Fatture aperte da incassare : 1")));
}

// 1,10 paid by 0,70 + 0,40 on its due date is settled to the cent: the
// instalment is worth 0 and its invoice is not counted as open.
TEST_F(Scadenzario, SettledInstalmentIsZeroToTheCent)
{
    const uint32_t f = riga(1, "F", 0, 1.10, "01.02.2025");
    riga(1, "A", 1, 0.70, "01.02.2025");
    riga(1, "A", 1, 0.40, "01.02.2025");
    riga(1, "F", 0, 50, "01.03.2025", 1, 6);
    QString usati;
    scadenze.Go(f);
    const Importo_aperto a = aperto(f, 1, 1.10, QStringLiteral("01.02.2025"), false, usati);
    EXPECT_EQ(a.importo, 0.0);
    EXPECT_DOUBLE_EQ(a.avere, 1.10);

    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("15.03.2025"), 0, 2), 50);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("15.03.2025"), 0, 1), 50);
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(servizi.prompts.texts().at(0).endsWith(QStringLiteral("N° Fatture aperte da incassare : 1")));
}

TEST_F(Scadenzario, MissingCatalogueLeavesTheAmount)
{
    riga(1, "F", 0, 60, "01.02.2025");
    scadenze.Close();
    std::filesystem::remove(
        (Cerca_cartella_file(QStringLiteral("TAB2.DBF")) + QStringLiteral("/TAB2.DBF")).toStdString());
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("15.03.2025")), -1);
}

} // namespace
