#include "lib/documenti/scadenze_insolute.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/fido.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

#include <QDate>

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
        // The accounting program's catalogue has TABM2's layout: a copy lists SCADENZE.
        const QString cartella = Cerca_cartella_file(QStringLiteral("TABM2.DBF"));
        ASSERT_FALSE(cartella.isEmpty());
        std::filesystem::copy_file((cartella + QStringLiteral("/TABM2.DBF")).toStdString(),
                                   (cartella + QStringLiteral("/TAB2.DBF")).toStdString());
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
        double d = 0, a = 0;
        return Saldo_partita(scadenze, 10, 1, partita, QStringLiteral("C"), d, a);
    }

    double scaduto(const QString &data, int giorni = 0, int massimo = 0, const QString &modo = {})
    {
        double importo = -1;
        Calcola_scaduto_cliente(10, 1, giorni, massimo, data, importo, nullptr, modo);
        return importo;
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
    EXPECT_TRUE(Controllo_scadenza_effetto(scadenze, 10, 1, 3, 3, QStringLiteral("01.03.2025"), QStringLiteral("C"),
                                           QStringLiteral("S"), QStringLiteral("S"), true, {}));
    scadenze.Go(r);
    EXPECT_TRUE(Controllo_scadenza_effetto(scadenze, 10, 1, 3, 3, QStringLiteral("01.03.2025"), QStringLiteral("C"),
                                           QStringLiteral("S"), QStringLiteral("S"), false,
                                           QStringLiteral("01.03.2025")));
    EXPECT_FALSE(Controllo_scadenza_effetto(scadenze, 10, 1, 3, 3, QStringLiteral("01.03.2025"), QStringLiteral("C"),
                                            QStringLiteral("S"), QStringLiteral("S"), false,
                                            QStringLiteral("28.02.2025")));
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
    double dare = 0, avere = 0;
    scadenze.Go(f1);
    EXPECT_DOUBLE_EQ(Importo_aperto_partita(scadenze, 10, 1, 9, f1, 100, feb, c, dare, avere, usati, false), 70);
    EXPECT_DOUBLE_EQ(dare, 100);
    EXPECT_DOUBLE_EQ(avere, 30);
    EXPECT_EQ(scadenze.RecNo(), f1);
    EXPECT_DOUBLE_EQ(Importo_aperto_partita(scadenze, 10, 1, 9, f1, 100, feb, c, dare, avere, usati, false), 100);
    usati.clear();
    scadenze.Go(f2);
    EXPECT_DOUBLE_EQ(Importo_aperto_partita(scadenze, 10, 1, 9, f1, 50, mar, c, dare, avere, usati, true), 110);
    EXPECT_DOUBLE_EQ(Importo_aperto_partita(scadenze, 10, 1, 0, f1, 50, mar, c, dare, avere, usati, true), 50);

    // No other row of the same due date with I, F, G, S, Z (credit Z reads as H) or U.
    EXPECT_TRUE(Controllo_stato_partita(scadenze, 10, 1, 9, f1, feb, c));
    EXPECT_TRUE(Controllo_stato_partita(scadenze, 10, 1, 9, f2, mar, c));
    riga(9, "I", 0, 0, "01.02.2025", 3);
    scadenze.Go(f2);
    EXPECT_FALSE(Controllo_stato_partita(scadenze, 10, 1, 9, f1, feb, c));
    EXPECT_EQ(scadenze.RecNo(), f2);
    EXPECT_FALSE(Controllo_stato_partita(scadenze, 10, 1, 9, 0, feb, c));

    // Settled: another row of the partita has status S.
    EXPECT_FALSE(Partita_saldata(scadenze, 10, 1, 9, f1, c));
    const uint32_t saldata = riga(9, "s", 0, 0, "");
    EXPECT_TRUE(Partita_saldata(scadenze, 10, 1, 9, f1, c));
    EXPECT_FALSE(Partita_saldata(scadenze, 10, 1, 9, saldata, c));
}

TEST_F(Scadenzario, PartitaOfADocument)
{
    riga(7, "F", 0, 10, "01.02.2025", 1, 12, QDate(2025, 1, 20));
    riga(8, "X", 0, 10, "01.02.2025", 1, 13, QDate(2025, 1, 20));
    EXPECT_EQ(Partita_documento_numero(10, 1, 12, QDate(2025, 1, 20), QStringLiteral("C"), scadenze), 7);
    EXPECT_EQ(Partita_documento_numero(10, 1, 13, QDate(2025, 1, 20), QStringLiteral("C"), scadenze), 0);
    EXPECT_EQ(
        Partita_documento_numero(10, 1, 13, QDate(2025, 1, 20), QStringLiteral("C"), scadenze, QStringLiteral("X")), 8);
    EXPECT_TRUE(Partita_documento(10, 1, 7, 12, QDate(2025, 1, 20), QStringLiteral("C"), scadenze));
    EXPECT_FALSE(Partita_documento(10, 1, 7, 12, QDate(2025, 1, 21), QStringLiteral("C"), scadenze));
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

TEST_F(Scadenzario, MissingCatalogueLeavesTheAmount)
{
    riga(1, "F", 0, 60, "01.02.2025");
    scadenze.Close();
    std::filesystem::remove(
        (Cerca_cartella_file(QStringLiteral("TAB2.DBF")) + QStringLiteral("/TAB2.DBF")).toStdString());
    EXPECT_DOUBLE_EQ(scaduto(QStringLiteral("15.03.2025")), -1);
}

} // namespace
