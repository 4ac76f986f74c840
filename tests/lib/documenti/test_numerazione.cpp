/*
 * Checks that a document's number and date fit between its neighbours in the same series and year,
 * and looks up the last number and date of a series. Serie fills the invoice and receipt archives
 * with a few documents and closes them; the functions under test then find these by themselves or
 * on a table the caller has open. A refusal shows one prompt, which the scripted services record
 * for the tests to count and read.
 */
#include "lib/documenti/base/numerazione.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Serie
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    // The two tables are local, so they are closed when the constructor ends and the tests start
    // with the records on disk and no handle left open.
    Serie()
    {
        Tabella f;
        apriTabella(f, QStringLiteral("FATTURE"));
        // Series 1 of 2025: 10 of 05.03 and 12 of 20.03; neighbours in the
        // index from other years and series never take part.
        aggiungi(f, {{"NUMERO", 10}, {"DATA", QDate(2025, 3, 5)}, {"CONTADOC", 1}});
        // Number 11 is left free on purpose for the cases that need a neighbour on each side: 10
        // sets the earliest date, 12 the latest.
        aggiungi(f, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 20)}, {"CONTADOC", 1}});
        aggiungi(f, {{"NUMERO", 1}, {"DATA", QDate(2025, 12, 30)}, {"CONTADOC", 2}});
        aggiungi(f, {{"NUMERO", 99}, {"DATA", QDate(2024, 12, 31)}, {"CONTADOC", 1}});
        aggiungi(f, {{"NUMERO", 5}, {"DATA", QDate(2026, 1, 2)}, {"CONTADOC", 1}});
        Tabella r;
        apriTabella(r, QStringLiteral("RICEVUTE"));
        aggiungi(r, {{"NUMERO", 3}, {"DATA", QDate(2025, 6, 1)}, {"CONTADOC", 1}});
    }
    // Joins all recorded prompts, so an unexpected second one would show up in a comparison with
    // the full text.
    QString messaggio() const { return servizi.prompts.texts().join(QStringLiteral("|")); }
};

} // namespace

TEST(Numerazione, NumberAndDateBetweenNeighbours)
{
    Serie s;
    // Both limits are included: 11 may carry 05.03 or 20.03, the dates of 10 and 12, but not 04.03
    // or 25.03. 100 on 01.04 passes because 99 belongs to 2024, so its neighbour below is 12. 2 in
    // series 2 fails on 01.01, as number 1 is dated 30.12.
    struct Caso
    {
        int numero, serie;
        const char *data;
        bool ok;
    } casi[] = {
        {11, 1, "10.03.2025", true},  {11, 1, "05.03.2025", true},
        {11, 1, "20.03.2025", true},  {11, 1, "04.03.2025", false},
        {11, 1, "25.03.2025", false}, {13, 1, "21.03.2025", true},
        {13, 1, "19.03.2025", false}, {1, 3, "01.01.2025", true}, // empty series: anything goes
        {9, 1, "06.03.2025", false},  {9, 1, "01.01.2025", true},
        {12, 1, "25.03.2025", false}, // stored 12: its own date bounds it
        {2, 2, "01.01.2025", false},  {100, 1, "01.04.2025", true},
    };
    // The same on a caller's open table, whose order and record stay.
    Tabella f;
    apriTabella(f, QStringLiteral("FATTURE"));
    // Order 1 and, in the loop, record 2 are set before the call, so the checks after it can tell
    // whether the function put the caller's table back as it was.
    f.SetOrder(1);
    for (const Caso &c : casi) {
        s.servizi.prompts.calls.clear();
        EXPECT_EQ(Controllo_numero_data_fattura(c.numero, c.serie, QString::fromLatin1(c.data)), c.ok)
            << c.numero << " " << c.data;
        EXPECT_EQ(s.servizi.prompts.calls.size(), c.ok ? 0u : 1u) << c.numero << " " << c.data;
        s.servizi.prompts.calls.clear();
        f.Go(2);
        EXPECT_EQ(Controllo_numero_data_fattura(f, c.numero, c.serie, QString::fromLatin1(c.data)), c.ok)
            << "open table " << c.numero << " " << c.data;
        EXPECT_EQ(s.servizi.prompts.calls.size(), c.ok ? 0u : 1u) << c.numero << " " << c.data;
        EXPECT_EQ(f.IndexOrd(), 1);
        EXPECT_EQ(f.RecNo(), 2u);
    }
    // The only invoice of a series, stored under the number, is the next
    // document only: it bounds the date from above, nothing from below.
    EXPECT_TRUE(Controllo_numero_data_fattura(1, 2, QStringLiteral("15.12.2025")));
    EXPECT_TRUE(Controllo_numero_data_fattura(1, 2, QStringLiteral("30.12.2025")));
    s.servizi.prompts.calls.clear();
    EXPECT_FALSE(Controllo_numero_data_fattura(1, 2, QStringLiteral("31.12.2025")));
    EXPECT_TRUE(s.messaggio().contains(
        QStringLiteral("Documento precedente - Nessuno\nDocumento successivo n° 1 del 30.12.2025\n\n")));
    // A receipt stored under the number is both neighbours: its own date only.
    EXPECT_FALSE(Controllo_numero_data_ricevuta(3, 1, QStringLiteral("31.05.2025")));
    EXPECT_FALSE(Controllo_numero_data_ricevuta(3, 1, QStringLiteral("02.06.2025")));
    EXPECT_TRUE(Controllo_numero_data_ricevuta(3, 1, QStringLiteral("01.06.2025")));
}

// A document of the counter without a date belongs to no year's series:
// it bounds no date on either side of it.
TEST(Numerazione, AnUndatedDocumentSetsNoBound)
{
    Serie s;
    Tabella f;
    apriTabella(f, QStringLiteral("FATTURE"));
    // One undated document sits above 12 and one on the free number 11, so each case below meets
    // at least one of them as a neighbour or under its own number.
    aggiungi(f, {{"NUMERO", 14}, {"CONTADOC", 1}});
    aggiungi(f, {{"NUMERO", 11}, {"CONTADOC", 1}});
    for (const auto &[numero, data] : {std::pair{13, "21.03.2025"}, {15, "21.03.2025"}, {11, "10.03.2025"}}) {
        s.servizi.prompts.calls.clear();
        EXPECT_TRUE(Controllo_numero_data_fattura(numero, 1, QString::fromLatin1(data))) << numero;
        EXPECT_TRUE(s.servizi.prompts.calls.empty()) << numero;
    }
    // The dated 12 of 20.03 still sets the lower limit, so ignoring undated documents does not
    // switch the check off.
    EXPECT_FALSE(Controllo_numero_data_fattura(13, 1, QStringLiteral("19.03.2025")));
}

TEST(Numerazione, MessageNamesTheNeighbours)
{
    // The first message is compared whole, with a neighbour on both sides. The other two check the
    // wording for a missing neighbour, after the last number and before the first.
    Serie s;
    EXPECT_FALSE(Controllo_numero_data_fattura(11, 1, QStringLiteral("04.03.2025")));
    EXPECT_EQ(s.messaggio(), QStringLiteral("ATTENZIONE !\n\nNumero Documento Assegnato : 11\nData Documento : "
                                            "04.03.2025\n\nNumero e data non sono consecutivi ai documenti già "
                                            "inseriti.\n\nDocumento precedente n° 10 del 05.03.2025\nDocumento "
                                            "successivo n° 12 del 20.03.2025\n\nImpossibile effettuare la conferma."));
    s.servizi.prompts.calls.clear();
    EXPECT_FALSE(Controllo_numero_data_fattura(13, 1, QStringLiteral("19.03.2025")));
    EXPECT_TRUE(s.messaggio().contains(
        QStringLiteral("Documento precedente n° 12 del 20.03.2025\nDocumento successivo - Nessuno\n\n")));
    s.servizi.prompts.calls.clear();
    EXPECT_FALSE(Controllo_numero_data_fattura(9, 1, QStringLiteral("06.03.2025")));
    EXPECT_TRUE(s.messaggio().contains(
        QStringLiteral("Documento precedente - Nessuno\nDocumento successivo n° 10 del 05.03.2025\n\n")));
}

// The walk takes the input waiting in the queue off it at each document:
// a key typed meanwhile reaches no field.
TEST(Numerazione, TheWalkTakesThePendingInputOffTheQueue)
{
    Serie s;
    QWidget form;
    QLineEdit *campo = new QLineEdit(&form);
    showActive(&form);
    focusOn(campo);
    // Queued before the check and delivered by pump only if it is still there; without pump the
    // empty field would prove nothing.
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    EXPECT_TRUE(Controllo_numero_data_fattura(11, 1, QStringLiteral("10.03.2025")));
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

// The lookups use the date for its year: 01.01.2025 finds the invoice of 20.03.2025, while
// 01.01.2023 finds nothing.
TEST(Numerazione, LastNumberAndDate)
{
    Serie s;
    int precedente = -1;
    // 12 is the highest number of its series and the one before it is 10. Asking for 10 gives
    // false, since 12 follows it. A series without documents gives true.
    EXPECT_TRUE(Ultimo_numero_fattura(12, 1, QStringLiteral("01.01.2025"), precedente));
    EXPECT_EQ(precedente, 10);
    EXPECT_FALSE(Ultimo_numero_fattura(10, 1, QStringLiteral("01.01.2025"), precedente));
    EXPECT_TRUE(Ultimo_numero_fattura(1, 2, QStringLiteral("01.01.2025"), precedente));
    EXPECT_EQ(precedente, 0); // the row before is another series
    EXPECT_TRUE(Ultimo_numero_fattura(0, 4, QStringLiteral("01.01.2025"), precedente));
    QString testo;
    Data_ultima_fattura(1, QStringLiteral("01.01.2025"), false, testo);
    EXPECT_EQ(testo, QStringLiteral("12 del 20.03.2025"));
    Data_ultima_fattura(1, QStringLiteral("01.01.2025"), true, testo);
    EXPECT_EQ(testo, QStringLiteral("20.03.2025"));
    // testo still holds the date from the call before, so an empty result shows that it is cleared
    // when the year has no invoice.
    Data_ultima_fattura(1, QStringLiteral("01.01.2023"), true, testo);
    EXPECT_TRUE(testo.isEmpty());

    EXPECT_FALSE(Controllo_numero_data_ricevuta(4, 1, QStringLiteral("31.05.2025")));
    EXPECT_TRUE(Ultimo_numero_ricevuta(3, 1, QStringLiteral("01.01.2025"), precedente));
    // The one prompt comes from the refused receipt date. The lookups show none, not even the one
    // that returned false.
    EXPECT_TRUE(s.servizi.prompts.calls.size() == 1u);
}
