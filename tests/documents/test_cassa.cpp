// Receipt payment dialog: what the routine hands to the dialog, the checks
// of its buttons and what the caller gets back.

#include "documents/banco/u_cassa.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the receipt payment dialog by scripted clicks and keystrokes and compares what it shows and
// returns with values worked by hand. Most tests go through esegui, which queues the steps, calls
// the routine and copies its in/out data into an Esito; the test of the starting state builds the
// form directly and never shows it. Refusals are read from the ScriptedServices object a test
// creates before its first run, so its prompt list adds up over that test's runs. A step that
// presses a refused button leaves the dialog open for the next step, and the last step has to
// close it.
struct Esito
{
    bool emetti = false;
    int tipo = 0;
    // The amount and the code start at values no test expects, so an Esito that was never filled
    // cannot pass for a real result.
    double contante = -1;
    QString lotteria = QStringLiteral("?");
    bool annullato = false;
};

// Runs the routine with the dialog driven by steps.
Esito esegui(int tipo, double totale, bool rigenerazione, bool lotteria, bool blocca,
             std::vector<std::function<void(QWidget *)>> passi)
{
    // The steps are queued first because the routine below returns only once the dialog is closed;
    // queued after it, they would come too late to drive it.
    driveModal(std::move(passi));
    // Only the inputs are named here. The amount, the lottery code and the cancel flag keep the
    // defaults of the structure, and whatever the routine writes is read back from the same d.
    Dati_pagamento_cassa d{.tipo_pagamento = tipo,
                           .totale = totale,
                           .rigenerazione = rigenerazione,
                           .lotteria = lotteria,
                           .blocca_tipo = blocca};
    Esito e;
    e.emetti = Dialogo_pagamento_cassa(d);
    e.tipo = d.tipo_pagamento;
    e.contante = d.contante;
    e.lotteria = d.codice_lotteria;
    e.annullato = d.annullato;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // Esito cannot do.
    EXPECT_EQ(FM_CASSA, nullptr) << "the dialog is freed";
    return e;
}

// click() runs the button's handlers before it returns, so a check on the following line already
// sees their effect. On a disabled button it does nothing.
void premi(QWidget *d, const char *nome)
{
    child<QPushButton>(d, nome)->click();
}

// Selecting everything first makes the text replace the total already offered in the field: 20
// typed over "12,5" leaves "20". The text goes through the typing helper and not setText, so the
// field's own filtering of characters takes part.
void scrivi(QWidget *d, const char *nome, const QString &testo)
{
    auto *e = child<QLineEdit>(d, nome);
    e->setFocus();
    e->selectAll();
    type(e, testo);
}

} // namespace

TEST(Cassa, DialogStartsFromTheKindAndTotal)
{
    // One row for each starting state. Kind 4 differs from plain cash though it ticks the same
    // box: its amount is empty and disabled. The two rows of kind 2 separate the lottery panel
    // from the locked kind.
    struct Caso
    {
        int tipo;
        bool lotteria, blocca;
        const char *spuntata;
        const char *importo; // text of AE_CASH
        bool importoAttivo, pannello;
        const char *didascalia; // LB_TIPOIMP
    } casi[] = {
        {1, false, false, "CY_CONTANTI", "12,5", true, false, "CONTANTI"},
        {7, false, false, "CY_CONTANTI", "12,5", true, false, "CONTANTI"}, // outside 1..5: cash
        {3, false, false, "CY_ASSEGNO", "", false, false, "CONTANTI"},
        {4, false, false, "CY_CONTANTI", "", false, false, "CONTANTI"},
        {5, false, false, "CY_TICKET", "12,5", true, false, "IMPORTO TICKET"},
        {2, true, false, "CY_CARTA", "", false, true, "CONTANTI"},
        {2, false, true, "CY_CARTA", "", false, false, "CONTANTI"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        TFM_CASSA d;
        Dati_pagamento_cassa dati;
        dati.tipo_pagamento = c.tipo;
        dati.totale = 12.5;
        dati.lotteria = c.lotteria;
        dati.blocca_tipo = c.blocca;
        d.Prepara(dati);
        int spuntate = 0;
        for (ui::CheckBox *b : {d.CY_CONTANTI, d.CY_CARTA, d.CY_ASSEGNO, d.CY_TICKET}) {
            spuntate += b->isChecked();
            EXPECT_EQ(b->isChecked(), b->objectName() == QLatin1String(c.spuntata)) << b->objectName().toStdString();
            // Unlocked, all four boxes can be used; locked, only the ticked one stays enabled, so
            // the operator cannot move to another kind.
            EXPECT_EQ(b->isEnabled(), !c.blocca || b->isChecked());
        }
        // Also guards the table itself: a box name misspelt in a row would match no box, and the
        // count would be the check that tells.
        EXPECT_EQ(spuntate, 1);
        EXPECT_EQ(d.AE_CASH->text(), QString::fromLatin1(c.importo));
        EXPECT_EQ(d.AE_CASH->isEnabled(), c.importoAttivo);
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the panel would appear along with the dialog.
        EXPECT_EQ(d.PN_LOTTERIA->isVisibleTo(&d), c.pannello);
        // The label has two fixed decimals, while the amount field drops the trailing zero: 12.5
        // gives "12,50" here and "12,5" there.
        EXPECT_EQ(d.LB_D_TOTGEN->text(), QStringLiteral("€. 12,50"));
        EXPECT_TRUE(d.LB_D_RESTO->text().isEmpty());
        EXPECT_EQ(child<QLabel>(&d, "LB_TIPOIMP")->text(), QString::fromLatin1(c.didascalia));
        EXPECT_EQ(child<QLabel>(&d, "Label1")->text(), QStringLiteral("Totale Scontrino"));
        EXPECT_EQ(child<QLabel>(&d, "Label2")->text(), QStringLiteral("RESTO"));
        QStringList lotteria;
        for (const QLabel *l : d.PN_LOTTERIA->findChildren<QLabel *>())
            lotteria << l->text();
        // The lists are compared in order and in full, so a further label in the panel would fail
        // the test as well.
        EXPECT_EQ(lotteria,
                  (QStringList{QStringLiteral("LOTTERIA DEGLI SCONTRINI"), QStringLiteral("CODICE LOTTERIA")}));
    }
}

TEST(Cassa, CashPaymentShowsChangeAndChecksTheAmount)
{
    ui::ScriptedServices s;
    const Esito e = esegui(1, 12.5, false, false, false,
                           {[](QWidget *d) {
                                scrivi(d, "AE_CASH", QStringLiteral("10"));
                                premi(d, "PN_EMETTI"); // below the total: refused, the dialog stays
                            },
                            [](QWidget *d) {
                                EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, "AE_CASH"));
                                scrivi(d, "AE_CASH", QStringLiteral("20"));
                                // 20 - 12,50 = 7,50, worked out while typing, before any button is
                                // pressed.
                                EXPECT_EQ(child<QLabel>(d, "LB_D_RESTO")->text(), QStringLiteral("€. 7,50"));
                                premi(d, "PN_EMETTI");
                            }});
    // Exactly one message: the 10 was refused and the 20 went through without another question.
    EXPECT_EQ(s.prompts.texts(),
              QStringList{QStringLiteral(
                  "ATTENZIONE !\n\nL'Importo in contanti non può essere inferiore all'importo Scontrino.")});
    EXPECT_TRUE(e.emetti);
    EXPECT_FALSE(e.annullato);
    EXPECT_EQ(e.tipo, 1);
    EXPECT_DOUBLE_EQ(e.contante, 20);
}

TEST(Cassa, KindChangesAndTheOtherButtons)
{
    ui::ScriptedServices s;
    // Ticket chosen by the operator, then confirmed without a receipt.
    Esito e = esegui(3, 30, false, false, false, {[](QWidget *d) {
                         child<QCheckBox>(d, "CY_TICKET")->click();
                         EXPECT_FALSE(child<QCheckBox>(d, "CY_ASSEGNO")->isChecked());
                         EXPECT_EQ(child<QLabel>(d, "LB_TIPOIMP")->text(), QStringLiteral("IMPORTO TICKET"));
                         child<QCheckBox>(d, "CY_TICKET")->click(); // the ticked box stays ticked
                         EXPECT_TRUE(child<QCheckBox>(d, "CY_TICKET")->isChecked());
                         EXPECT_EQ(child<QLineEdit>(d, "AE_CASH")->text(), QStringLiteral("30"));
                         premi(d, "PN_SENZA");
                     }});
    EXPECT_FALSE(e.emetti);
    EXPECT_FALSE(e.annullato);
    EXPECT_EQ(e.tipo, 5);
    EXPECT_DOUBLE_EQ(e.contante, 0) << "an amount is given only by the emit button";

    // Card: nothing tendered; a cancel is told apart from a plain confirm.
    e = esegui(2, 30, false, false, false, {[](QWidget *d) { premi(d, "PN_ANNULLA"); }});
    // The return value is false for a cancel and for a confirm without receipt alike; a caller has
    // to look at annullato to tell them apart.
    EXPECT_FALSE(e.emetti);
    EXPECT_TRUE(e.annullato);
    EXPECT_EQ(e.tipo, 2);
    EXPECT_DOUBLE_EQ(e.contante, 0);
    // Esc on the dialog is a cancel too.
    e = esegui(1, 30, false, false, false,
               {[](QWidget *d) { press(child<QPushButton>(d, "PN_ANNULLA"), Qt::Key_Escape); }});
    EXPECT_TRUE(e.annullato);
    EXPECT_TRUE(s.prompts.texts().isEmpty());
}

// Each choice of kind clears the change and the lottery code and offers the
// total again; the code's field takes the focus at activation and on card.
TEST(Cassa, KindChoiceClearsTheChangeAndTheCode)
{
    ui::ScriptedServices s;
    const Esito e = esegui(2, 12.5, false, true, false, {[](QWidget *d) {
                               auto *cash = child<QLineEdit>(d, "AE_CASH");
                               auto *codice = child<QLineEdit>(d, "ED_CODLOT");
                               auto *resto = child<QLabel>(d, "LB_D_RESTO");
                               EXPECT_EQ(QApplication::focusWidget(), codice);
                               type(codice, QStringLiteral("ABCD"));
                               // Typing the code fills the change with a zero amount, so the empty
                               // label after the next choice proves that it was cleared and not
                               // just never written.
                               EXPECT_EQ(resto->text(), QStringLiteral("€. 0,00"));
                               child<QCheckBox>(d, "CY_CONTANTI")->click();
                               EXPECT_EQ(codice->text(), QString());
                               EXPECT_EQ(cash->text(), QStringLiteral("12,5"));
                               EXPECT_TRUE(resto->text().isEmpty());
                               EXPECT_EQ(QApplication::focusWidget(), cash);
                               scrivi(d, "AE_CASH", QStringLiteral("20"));
                               EXPECT_EQ(resto->text(), QStringLiteral("€. 7,50"));
                               child<QCheckBox>(d, "CY_TICKET")->click();
                               EXPECT_EQ(cash->text(), QStringLiteral("12,5"));
                               EXPECT_TRUE(resto->text().isEmpty());
                               // A different amount is typed again so that the second click on the
                               // same box has something to reset.
                               scrivi(d, "AE_CASH", QStringLiteral("20"));
                               child<QCheckBox>(d, "CY_TICKET")->click(); // the ticked box again: chosen afresh
                               EXPECT_TRUE(child<QCheckBox>(d, "CY_TICKET")->isChecked());
                               EXPECT_EQ(cash->text(), QStringLiteral("12,5"));
                               EXPECT_TRUE(resto->text().isEmpty());
                               child<QCheckBox>(d, "CY_CARTA")->click();
                               EXPECT_EQ(cash->text(), QString());
                               EXPECT_FALSE(cash->isEnabled());
                               EXPECT_TRUE(resto->text().isEmpty());
                               EXPECT_EQ(QApplication::focusWidget(), codice);
                               premi(d, "PN_ANNULLA");
                           }});
    EXPECT_TRUE(e.annullato);
    EXPECT_TRUE(s.prompts.texts().isEmpty());
}

TEST(Cassa, LotteryCodeAndTicketChecks)
{
    ui::ScriptedServices s;
    Esito e = esegui(2, 15, false, true, false,
                     {[](QWidget *d) {
                          scrivi(d, "ED_CODLOT", QStringLiteral("ABC12"));
                          premi(d, "PN_EMETTI");
                      },
                      [](QWidget *d) {
                          // The wrong code is emptied; only letters and digits get
                          // in, a ninth character never.
                          EXPECT_EQ(child<QLineEdit>(d, "ED_CODLOT")->text(), QString());
                          scrivi(d, "ED_CODLOT", QStringLiteral("AB;D-123"));
                          // Eight characters are typed but ";" and "-" are dropped. The six left
                          // are too short, hence the second refusal with the same message.
                          EXPECT_EQ(child<QLineEdit>(d, "ED_CODLOT")->text(), QStringLiteral("ABD123"));
                          premi(d, "PN_EMETTI");
                      },
                      [](QWidget *d) {
                          EXPECT_EQ(child<QLineEdit>(d, "ED_CODLOT")->text(), QString());
                          scrivi(d, "ED_CODLOT", QStringLiteral("ABCD1234"));
                          premi(d, "PN_EMETTI");
                      }});
    EXPECT_TRUE(e.emetti);
    EXPECT_EQ(e.lotteria, QStringLiteral("ABCD1234"));
    e = esegui(5, 15, false, false, false,
               {[](QWidget *d) {
                    // One cent below the total of 15, the nearest amount that must still be
                    // refused.
                    scrivi(d, "AE_CASH", QStringLiteral("14,99"));
                    premi(d, "PN_EMETTI");
                },
                [](QWidget *d) { premi(d, "PN_ANNULLA"); }});
    EXPECT_FALSE(e.emetti);
    EXPECT_EQ(s.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nIl Codice Lotteria deve essere lungo 8 caratteri."),
                           QStringLiteral("ATTENZIONE !\n\nIl Codice Lotteria deve essere lungo 8 caratteri."),
                           QStringLiteral("ATTENZIONE !\n\nL'Importo del ticket non può essere inferiore "
                                          "all'importo Scontrino.")}));
}

TEST(Cassa, RegenerationNeedsTheAdministrator)
{
    ui::ScriptedServices s;
    QTemporaryDir dir;
    // A copy, while p below is a reference to the live settings. Everything written through p
    // changes the settings in use until the copy is put back at the end.
    const Impostazioni_password salvate = Impostazioni_password_correnti();
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    Impostazioni_password &p = Impostazioni_password_correnti();
    p = {};
    p.cartellaProgramma = dir.path().toStdString();
    p.codiceUtente = QStringLiteral("MARIO");
    p.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");

    // A refused password closes the dialog without the receipt; the right
    // one issues it.
    int richieste = 0;
    // Builds a step for the payment dialog that answers the password window in its turn. The inner
    // step is queued before the click because the window opens inside that click. The text is
    // captured by value, since the parameter is gone when the step runs; the counter by reference,
    // since it lives in the test. An empty text stands for leaving with Esc.
    auto password = [&richieste](const QString &digitata) {
        return [digitata, &richieste](QWidget *d) {
            driveModal({[digitata, &richieste](QWidget *m) {
                // Counted inside the window's own step, so the number tells how many windows
                // really opened.
                ++richieste;
                auto *e = child<QLineEdit>(m, "ED_PSW");
                e->setFocus();
                if (digitata.isEmpty()) {
                    press(e, Qt::Key_Escape);
                    return;
                }
                type(e, digitata);
                press(e, Qt::Key_Return);
            }});
            premi(d, "PN_EMETTI");
        };
    };
    Esito e = esegui(1, 5, true, false, false, {password({})});
    EXPECT_EQ(richieste, 1);
    EXPECT_FALSE(e.emetti);
    EXPECT_FALSE(e.annullato) << "posted without the receipt, not cancelled";
    e = esegui(1, 5, true, false, false, {password(QStringLiteral("INIZIALE"))});
    // One window for each run: the refusal did not ask again, and the second run asked afresh.
    EXPECT_EQ(richieste, 2);
    EXPECT_TRUE(e.emetti);
    EXPECT_FALSE(e.annullato);
    Impostazioni_password_correnti() = salvate;
}

// With the hook empty the routine answers by itself: not confirmed and cancelled, yet with usable
// data. Kind 9 is brought back to 1 and the amount is the whole total, 40, whereas a cancel in the
// dialog leaves it at 0.
TEST(Cassa, WithoutDialogNothingIsConfirmed)
{
    Ganci_lib().dialogo_cassa = {};
    Dati_pagamento_cassa d{.tipo_pagamento = 9, .totale = 40};
    EXPECT_FALSE(Dialogo_pagamento_cassa(d));
    EXPECT_TRUE(d.annullato);
    EXPECT_EQ(d.tipo_pagamento, 1);
    EXPECT_DOUBLE_EQ(d.contante, 40);
}
