// " Gestione Fatture e Note di Credito" opened from the main menu and driven
// as the user does: year and causal, customer (blocked, defaults, payment
// code 0), lines through the grid checks with points, commissions and a
// typed amount, F8 totals worked out by hand, the transport cost of an
// accompanying invoice, recall of a stored invoice, read-only when sent,
// and the modal opening on one invoice.
#include "gesfat_menu_fixture.h"

#include "app/u_menu.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/riepilogo_totali_prova.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/fattura_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lib/archivi/sessione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

using namespace vorn;
using namespace vorn::test;

// The whole run uses one form, and each block starts from the state the block before it left: the
// date accepts the causal, the causal opens the customer, the customer opens the lines, and the
// lines feed the totals. A step moved or dropped changes the figures that the later checks expect.
TEST_F(MenuGesfat, InvoiceEnteredWithLinesAndTotals)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    // Year, company and archive revision go into the session before the form is opened. The
    // opening check compares the revision: with another value the menu shows a message and
    // FM_GESFAT stays null, as the modal part of StoredInvoicesLoadReadOnlyWhenSent proves with
    // "2.95A".
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    // The codes typed for causals and payments come from this object (e.fattura, e.ricevute), so
    // the test follows the record numbers that the archives gave and does not repeat them as
    // literals.
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Fatture e Note di Credito"));

    // Lines wait for the causal; a year without counters is refused.
    press(f->AE_CODCAUSA, Qt::Key_F9);
    // ultimo() reads the text of the latest prompt, so it has to be checked right after the action
    // that raised it; a later message would take its place.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del "
                                       "documento"));
    // The counters are looked up by the year of the document date, so the date is set before the
    // causal is typed. With a date in 2024 the causal is refused, and its description stays empty:
    // the code was not taken.
    f->ME_DATA->setDate(QDate(2024, 12, 20));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    EXPECT_TRUE(ultimo().contains(QStringLiteral("l'anno 2024 non è stato inizializzato")));
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());

    // Same causal, only the year changed. It is typed again because the check runs when the code
    // is entered, not when the date changes.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("FATTURA IMMEDIATA"));
    // Counter 1 stands at 120 in these archives, so the number proposed is 121. It is what F10
    // assigns in the tests that save.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Documento disponibile : 121"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_TRUE(f->AE_PAGAMENTO->isEnabled());
    EXPECT_FALSE(f->AE_NUMRIFFAT->isEnabled());
    // The index of this combo is the deposit number, with the blank item at 0, so index 2 means
    // that the causal proposed deposit 2.
    EXPECT_EQ(f->CB_DEPUSCITA->currentIndex(), 2);

    // Blocked customer, then the good one with its defaults.
    campo(f->AE_MMCC, QStringLiteral("1"));
    // A customer is a pair of numbers, and the second one completes the code and starts the check.
    // 1/9 is refused here; 1/7 below passes and fills name, payment, discounts and agent.
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e.ricevute));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    // Two separate discounts arrive with the customer: 2 % tied to the payment and 5 % of the
    // customer's own. The next block clears the first and leaves the second, which is the one used
    // in the totals.
    EXPECT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 2);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
    EXPECT_EQ(f->LB_D_AGENTE->text(), QStringLiteral("LUCA VERDI"));
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());

    // Payment code 0: no payment discount and no down payment.
    campo(f->AE_PAGAMENTO, QStringLiteral("0"));
    // With the 2 % still there the totals at the end would carry a further discount; they are
    // worked out with the 5 % alone.
    EXPECT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 0);
    EXPECT_FALSE(f->AE_ACCONTO->isEnabled());

    // Lines: A1 3 at 9.50 less 10 %: 25.65, 2.565 points, 8 % commission;
    // A2 typed amount 36.00 on 2 x 20.00: discount 10 %.
    press(f->AE_SCONTO1, Qt::Key_F9);
    // F9 switches between header and lines in both directions. This is an assertion because the
    // cell checks that follow make no sense on the header page.
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_EQ(r, 0);
    // A code not found opens the articles list: nothing chosen, nothing taken.
    int liste = 0;
    // The hook is global, so the old one is kept and put back a few lines below. The replacement
    // captures a local by reference and must not outlive this test; the checks in between are
    // EXPECT_ and not ASSERT_, since a return there would skip the restore.
    const auto articoli = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    // Emptied first, so that the check on the texts below covers just this entry: the unknown code
    // must lead to the list and not to a message as well.
    servizi.prompts.calls.clear();
    // cella types into one cell of the given row and returns whether the grid took the value. A
    // false result is a refusal, and the cell can be typed again straight away, as happens with
    // the code and the quantity here.
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    Ganci_lib().liste.articoli = articoli;
    // Typed in lower case on purpose: the article A1 is found all the same and its description
    // comes with it.
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_EQ(testoCella(f, r, "DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_FALSE(cella(f, r, "QTA", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà negativa"));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("3")));
    ASSERT_TRUE(cella(f, r, "SCONTO1", QStringLiteral("10")));
    // 3 x 9.50 = 28.50, less 10 % = 25.65. The points below are a tenth of this amount and keep
    // three decimals, 2.565, where the money figures are rounded to two.
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("25,65"));
    EXPECT_EQ(f->LB_D_SCONTI->text(), QStringLiteral("10"));
    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(f->LB_D_VTOTPUN->text(), QStringLiteral("2,565"));
    // 8 % of 25.65 = 2.05 less the 5 % document discount: 1.95.
    EXPECT_EQ(f->LB_D_TOTPRO->text(), QStringLiteral("1,95"));
    EXPECT_EQ(f->TB_RISTAMPA->toolTip(),
              QStringLiteral("Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni "
                             "effettuate"));
    // Each figure and panel value has its caption.
    QStringList didascalie;
    // A caption is a label without an object name or with a name in LB_T_. The LB_D_ labels hold
    // values and are left out, so a figure or description on screen cannot stand in for a caption
    // that is not there.
    for (const QLabel *l : f->TS_CORPO->findChildren<QLabel *>())
        if (l->objectName().isEmpty() || l->objectName().startsWith(u"LB_T_"))
            didascalie << l->text();
    for (const char *c : {"N° riga", "Totale merce", "Totale spese", "Totale qtà", "Metri cubi", "Peso colli",
                          "Costo trasporto", "Totale punti", "Tot. provvigione", "DESCRIZIONE :", "% Sconto 1-2-L  :"})
        EXPECT_TRUE(didascalie.contains(QString::fromUtf8(c))) << c;
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    // The answer is queued before the cell is typed because the question comes up inside cella,
    // while the amount is being checked. Answers use the dialog codes of Windows: 6 is Yes, 7 is
    // No.
    servizi.prompts.answers.push_back(7); // not gross of VAT
    ASSERT_TRUE(cella(f, r, "IMPORTO", QStringLiteral("36")));
    EXPECT_EQ(testoCella(f, r, "SCONTO1"), QStringLiteral("10"));
    // This panel adds the line amounts after the line discounts but before the document discount:
    // 25.65 + 36.00 = 61.65. The 5 % shows up only in the totals window below.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("61,65"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("5"));

    // F8: A1 25.65 less 5 % = 24.37 (VAT 5.36); A2 36.00 less 5 % = 34.20
    // (VAT 3.42). Goods 61.65, discount 3.08, taxable 58.57, VAT 8.78,
    // total 67.35.
    press(f->DBG_FAT, Qt::Key_F9);
    // F9 pressed on the grid goes back to the header; F8 is then pressed from a header field.
    ASSERT_FALSE(f->Nel_corpo());
    // The helper runs the key press and hands back the rows of the totals window. Caption and
    // figure of a row are separated by a tab, so each check below ties a figure to its own
    // caption.
    const QString totali = Righe_finestra_totali([&] { press(f->AE_SCONTO1, Qt::Key_F8); }).join(u'\n');
    // The two lines have different VAT rates, 22 % and 10 %, so the discount is applied and
    // rounded rate by rate: 25.65 - 24.37 = 1.28 and 36.00 - 34.20 = 1.80, together 3.08. The VAT
    // follows the same way, 5.36 + 3.42 = 8.78.
    EXPECT_TRUE(totali.contains(QStringLiteral("Totale Sconto (% 5)\t3,08")));
    EXPECT_TRUE(totali.contains(QStringLiteral("TOTALE IMPONIBILE\t58,57")));
    EXPECT_TRUE(totali.contains(QStringLiteral("TOTALE IVA\t8,78")));
    EXPECT_TRUE(totali.contains(QStringLiteral("TOTALE DOCUMENTO\t67,35")));
    // Net equals total, 58.57 + 8.78 = 67.35, because payment code 0 left neither a payment
    // discount nor a down payment to subtract.
    EXPECT_TRUE(totali.contains(QStringLiteral("NETTO A PAGARE\t67,35")));

    // A new causal starts the document over.
    servizi.prompts.answers.push_back(6);
    // The 6 queued just before answers Yes should the form ask about dropping the two typed lines.
    // The empty grid shows that the document was really started over.
    press(f->AE_SCONTO1, Qt::Key_F4);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    chiudi(f);
    // FM_GESFAT points to the open form. Null after closing means that a later opening builds a
    // new form and does not return to this one.
    EXPECT_EQ(FM_GESFAT, nullptr);
}

TEST_F(MenuGesfat, AccompanyingInvoiceCarriesTheTransportCost)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    // This causal also fills the reason of the transport, and with it the packages typed on a line
    // give rise to a transport cost.
    campo(f->AE_CODCAUSA, QString::number(e.accompagnatoria));
    EXPECT_EQ(f->ED_CAUSALE->text(), QStringLiteral("VENDITA"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    // 4 packages of 0.5 m3 and 100 kg: 500 kg charged, 5 x 12.00 + 5.00.
    ASSERT_TRUE(cella(f, r, "COLLI", QStringLiteral("4")));
    // 4 x 0.5 = 2 m3 and 4 x 100 = 400 kg. The volume counts as 250 kg per cubic metre, so 2 m3
    // weigh 500 kg, more than the real 400, and the cost is worked out on the 500: five hundreds
    // at 12.00 plus the fixed 5.00 make 65.00.
    EXPECT_EQ(f->LB_D_MCUBI->text(), QStringLiteral("2"));
    EXPECT_EQ(f->LB_D_PCOLLI->text(), QStringLiteral("400"));
    EXPECT_EQ(f->LB_D_COSTOTRA->text(), QStringLiteral("65,00"));
    EXPECT_FALSE(cella(f, r, "COLLI", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire un numero colli minore di zero"));
    // A refused number of packages must leave the cost of the accepted one, 4 packages, on the
    // panel.
    EXPECT_EQ(f->LB_D_COSTOTRA->text(), QStringLiteral("65,00"));
    chiudi(f);
}

// With three deposits named, the deposit combo offers those three after
// its blank item; the unnamed numbers keep their place (the item is the
// deposit number) but are neither shown nor chosen with the keys.
TEST_F(MenuGesfat, TheDepositComboOffersTheNamedDepositsOnly)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Tabella dep(QStringLiteral("TAB_DEP"));
    apriTabella(dep, QStringLiteral("TAB_DEP"));
    // One record holds the names of the deposits, a field for each number. 3 and 4 are left
    // without a name between named ones, so that the gap is put to the test and not just the tail
    // of the list.
    aggiungi(dep, {{"DESC1", QStringLiteral("SEDE")},
                   {"DESC2", QStringLiteral("NEGOZIO")},
                   {"DESC5", QStringLiteral("MAGAZZINO ESTERNO")}});
    // Written and closed before the form is opened, so that the names are on record when the combo
    // is filled.
    dep.Close();
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    QComboBox *c = f->CB_DEPUSCITA;
    // The blank item plus 32 deposit numbers, named or not. Removing the unnamed ones would shift
    // the later items, and index 5 would no longer be deposit 5.
    ASSERT_EQ(c->count(), 33);
    // The cast is needed because isRowHidden belongs to QListView, not to the general item view
    // that the combo returns.
    auto *vista = qobject_cast<QListView *>(c->view());
    ASSERT_NE(vista, nullptr);
    QStringList offerti;
    for (int i = 0; i < c->count(); ++i) {
        // An unnamed deposit needs both marks. Hiding the row takes it out of the drop-down list
        // only, while the arrow keys of a closed combo skip an item just when it is not enabled.
        // The two must therefore agree on every row.
        const bool scelta = c->model()->flags(c->model()->index(i, 0)) & Qt::ItemIsEnabled;
        EXPECT_EQ(scelta, !vista->isRowHidden(i)) << i;
        if (scelta)
            offerti << c->itemText(i);
    }
    EXPECT_EQ(offerti, (QStringList{QString(), QStringLiteral("1 SEDE"), QStringLiteral("2 NEGOZIO"),
                                    QStringLiteral("5 MAGAZZINO ESTERNO")}));
    // The keys walk the named deposits: from 2 the next is 5.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    // The starting point comes from the causal, deposit 2. Without it the Down key would start
    // elsewhere and the jump over 3 and 4 would not be tested.
    ASSERT_EQ(c->currentIndex(), 2);
    focusOn(c);
    press(c, Qt::Key_Down);
    EXPECT_EQ(c->currentIndex(), 5);
    chiudi(f);
}

// The line panel follows the deposits switch read at the showing: with
// deposits the stock is the deposit's and the total stands out light blue;
// without, the plain stock and no total.
TEST_F(MenuGesfat, TheLinePanelStockFollowsTheDepositsSwitch)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    for (const bool depositi : {true, false}) {
        // The switch is changed before the opening because the panel is arranged when the form is
        // shown. "S" turns the deposits on, blank turns them off.
        modifica(e.tab_mag, 1, {{"DEPOSITI", depositi ? QStringLiteral("S") : QString()}});
        // The lock taken for the change is released at once, so that the test does not hold the
        // settings record while the form works with it.
        e.tab_mag.Unlock(0);
        TFM_GESFAT *f = apri(*m);
        ASSERT_NE(f, nullptr);
        auto *giacenza = f->findChild<QLabel *>(QStringLiteral("LB_T_GIAATT"));
        auto *totale = f->findChild<QLabel *>(QStringLiteral("LB_T_GIATOT"));
        ASSERT_TRUE(giacenza && totale);
        EXPECT_EQ(giacenza->text(), depositi ? QStringLiteral("Giac. Deposito") : QStringLiteral("Giacenza"));
        // isHidden looks at the state of the label itself. isVisible would also depend on the page
        // that carries the label being on show, and could be false with the deposits on.
        EXPECT_EQ(totale->isHidden(), !depositi);
        EXPECT_EQ(f->LB_D_GIATOT->isHidden(), !depositi);
        // A child widget paints the Window colour of its palette only with this flag set; without
        // it the colour checked below would be in the palette but not on the screen. QColor takes
        // red first, the reverse of the byte order in the constant.
        EXPECT_TRUE(f->LB_D_GIATOT->autoFillBackground());
        // $00F2E6AC: blue F2, green E6, red AC.
        EXPECT_EQ(f->LB_D_GIATOT->palette().color(QPalette::Window),
                  depositi ? QColor(0xAC, 0xE6, 0xF2) : QColor(Qt::white));
        chiudi(f);
        // The second round needs a form built anew, since one still open would keep the
        // arrangement of the first round.
        ASSERT_EQ(FM_GESFAT, nullptr);
    }
}

TEST_F(MenuGesfat, StoredInvoicesLoadReadOnlyWhenSent)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    const QDate data(2025, 2, 3);
    // Both invoices are stored before the form opens, without going through it. Number 5 has one
    // line, 2 pieces at 10 for 20.00, and a 10 % document discount; the 20,00 expected on the
    // panel further down shows that the discount is not part of that figure.
    e.salva_fattura(5, data, e.fattura, "F", 1, {{"A", "A1", 2, 10, 0, "22", "PZ", 20}},
                    {{"PAGAMENTO", double(e.ricevute)}, {"SCONTO1", 10}});
    // The record number returned is kept because the later steps ask for this invoice by record
    // and not by number. INVIATA at "1" is what makes it read-only.
    const uint32_t inviata = e.salva_fattura(6, data, e.fattura, "F", 1, {{"A", "A2", 1, 20, 0, "10", "", 20}},
                                             {{"INVIATA", QStringLiteral("1")}});
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);

    // Recalled by date, causal and number.
    f->ME_DATA->setDate(data);
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    // Date, causal and number together find the invoice, so the number is typed last: completing
    // it starts the loading.
    campo(f->AE_NUMERO, QStringLiteral("5"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Documento n° 5 del 03.02.2025"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    // Once the invoice is loaded the causal, one of the three values it was recalled by, is closed
    // to typing.
    EXPECT_FALSE(f->AE_CODCAUSA->isEnabled());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("20,00"));

    // A sent invoice: the reason is shown and nothing can change.
    press(f->ED_SIGLA, Qt::Key_F4);
    // Loading by record number is the other way in, without date, causal or number typed. F4 has
    // cleared invoice 5 first, so what is on screen afterwards belongs to invoice 6.
    ASSERT_TRUE(f->Carica_dati(inviata));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDOCUMENTO NON MODIFICABILE.\n\nSARA' POSSIBILE LA RISTAMPA E "
                                       "L'INVIO EMAIL.\n\nIL DOCUMENTO RISULTA :\n\n- INVIATO AL SISTEMA DI "
                                       "INTERSCAMBIO\n"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" NON MODIFICABILE - Documento n° 6 del 03.02.2025"));
    // The delete button stays: the deletion itself refuses.
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->AE_PAGAMENTO->isEnabled());
    // F3 from another field: refused, the focus stays there.
    QLineEdit *altro = nullptr;
    // Most header fields may be closed on a sent invoice, so the test looks for one that still
    // takes the keyboard instead of naming it. ED_SIGLA is left out: a refusal that sent the focus
    // there would otherwise go unnoticed.
    for (QLineEdit *l : f->findChildren<QLineEdit *>())
        if (l != f->ED_SIGLA && l->isEnabled() && l->isVisible() && !l->isReadOnly()) {
            altro = l;
            break;
        }
    ASSERT_NE(altro, nullptr);
    focusOn(altro);
    press(altro, Qt::Key_F3);
    // Pending events are run first, so that a focus change posted by the refusal has taken place
    // before the focus is checked.
    pump();
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nDocumento già contabilizzato. Impossibile effettuare modifiche"));
    EXPECT_EQ(QApplication::focusWidget(), altro) << altro->objectName().toStdString();
    // The refusal must also leave the toolbar usable, since reprint and email are still allowed on
    // a sent invoice.
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // The lines page can be opened for reading, but the cell refuses the value and the stored
    // quantity of 1 stays.
    EXPECT_FALSE(cella(f, 0, "QTA", QStringLiteral("5")));
    EXPECT_EQ(testoCella(f, 0, "QTA"), QStringLiteral("1"));
    // No line is marked or appended.
    f->DBG_FAT->goToRow(0, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATNLOTTO")));
    // On an editable invoice Delete marks the line as eliminated and Enter can open a new one.
    // Here one row and an empty elimination label show that neither key had an effect.
    press(f->DBG_FAT, Qt::Key_Delete);
    press(f->DBG_FAT, Qt::Key_Return);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    EXPECT_TRUE(f->LB_D_ELIMINATO->text().isEmpty());
    chiudi(f);

    // The modal request: refused by the opening check, it keeps its fields.
    Richieste_menu &r = m->Richieste;
    // Both fields are filled again for each request because a request that is served, or refused
    // because the form is already open, clears them. Only the refusal by the opening check leaves
    // them as they were.
    auto modale = [&] {
        r.Rec_documento = int(inviata);
        r.Documento_modale = true;
        m->Esegui_azione_menu(QStringLiteral("menu_gesfat"));
    };
    Sessione_corrente().Revisione_archivi = QStringLiteral("2.95A");
    modale();
    EXPECT_TRUE(ultimo().startsWith(QLatin1String("ATTENZIONE !\n\nEffettuare l'adattamento")));
    EXPECT_EQ(FM_GESFAT, nullptr);
    EXPECT_EQ(r.Rec_documento, int(inviata));
    EXPECT_TRUE(r.Documento_modale);
    // With the right revision back in the session the same request passes the opening check.
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);

    // Passed, it shows the one invoice, header panel pink and toolbar
    // yellow, counted while open, and returns when closed.
    bool visto = false;
    QColor pannello, tasti;
    int aperte = 0;
    // modale() does not return until the form is closed, so the look at the form is scheduled
    // beforehand and runs in the event loop of the modal opening. What it sees is copied into
    // locals, because the form is gone by the time the checks are made.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = dynamic_cast<TFM_GESFAT *>(w); g && g->isVisible()) {
                visto = g->Caricato && g->SB_INFO->panelText(0).contains(QStringLiteral("n° 6"));
                pannello = g->PANEL_FAT->palette().color(QPalette::Window);
                tasti = g->TB_TASTI->palette().color(QPalette::Window);
                // Read while the form is up: 1 here and 0 after the return show that a modal
                // opening is counted and then taken off the count.
                aperte = Form_aperte();
                // This ends the modal loop; without it modale() would not come back and the test
                // would hang.
                g->close();
            }
    });
    modale();
    EXPECT_TRUE(visto);
    EXPECT_EQ(pannello, QColor(238, 176, 174));
    EXPECT_EQ(tasti, QColor(Qt::yellow));
    EXPECT_EQ(aperte, 1);
    EXPECT_EQ(Form_aperte(), 0);
    EXPECT_EQ(FM_GESFAT, nullptr);
    // A served request is cleared, so the next opening from the menu is an ordinary one and not a
    // modal one on the same invoice.
    EXPECT_EQ(r.Rec_documento, 0);
    EXPECT_FALSE(r.Documento_modale);

    // Not while the form is open: its line buffer is in use.
    f = apri(*m);
    ASSERT_NE(f, nullptr);
    modale();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione Fatture è già aperta.\n\nPer eseguire "
                                       "l'operazione richiesta è necessario\nchiudere la Gestione Fattura perchè "
                                       "verrà aperta\nin modalità esclusiva dal programma chiamante."));
    // Here the request is dropped, unlike after the refusal for the revision: kept, it would turn
    // the next ordinary opening into a modal one. The form already open is left as it was, with no
    // invoice loaded.
    EXPECT_EQ(r.Rec_documento, 0);
    EXPECT_FALSE(r.Documento_modale);
    EXPECT_FALSE(f->Caricato);
    chiudi(f);
}

TEST_F(MenuGesfat, GridCellsFollowTheKindOfLine)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());

    // The columns in their order, the packaging descriptions read-only.
    QAbstractItemModel *mod = f->DBG_FAT->model();
    // The position in this array is the column number expected in the grid. Other steps rely on it
    // by going to column 2, which is DESC, and the header check below reads column 6, QTA. A
    // column added in the middle moves all those after it.
    const char *ordine[] = {"TIPO",       "ARTICOLO",   "DESC",     "TELAIO",     "UM",         "IVA",
                            "QTA",        "PREZZO",     "IMPORTO",  "GARANZIA",   "RITENUTA",   "SCONTO1",
                            "SCONTO2",    "SCONTOLIST", "COLLI",    "PROVV",      "MMCC_MERCI", "SSSS_MERCI",
                            "PESO",       "PACCO",      "COLORE",   "TAGLIA",     "IMPOECO",    "IMBVUO_1",
                            "IMBVUO_D_1", "QTAIMBVUO1", "IMBVUO_2", "IMBVUO_D_2", "QTAIMBVUO2", "NLOTTO"};
    for (int c = 0; c < 30; ++c)
        EXPECT_EQ(f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(ordine[c])), c) << ordine[c];
    EXPECT_EQ(mod->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("quantità"));

    // A line without code takes only kind, code and description.
    const int r = nuovaRiga(f);
    // Refused because the line has no code yet; the same quantity is taken three lines further on,
    // once A1 is in.
    EXPECT_FALSE(cella(f, r, "QTA", QStringLiteral("2")));
    EXPECT_FALSE(cella(f, r, "IVA", QStringLiteral("22")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    // The code is in, yet some cells stay closed: the chassis does not belong to an article line,
    // and the packaging description is read-only.
    EXPECT_FALSE(cella(f, r, "TELAIO", QStringLiteral("ZFA1")));
    EXPECT_FALSE(cella(f, r, "IMBVUO_D_1", QStringLiteral("CASSA")));
    EXPECT_FALSE(cella(f, r, "PESO", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire un peso minore di zero"));
    // 32 is the highest code for colours and sizes, so 33 is the first value over the limit.
    EXPECT_FALSE(cella(f, r, "COLORE", QStringLiteral("33")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32"));
    // A colour or size item is its first two characters.
    ASSERT_TRUE(cella(f, r, "COLORE", QStringLiteral("12 ROSSO")));
    EXPECT_EQ(testoCella(f, r, "COLORE"), QStringLiteral("12"));
    // The leading blank is one of the two characters: " 7 XL" gives " 7", shown as 7. In the next
    // entry "40 XXL" gives 40, which is over 32 and is refused.
    ASSERT_TRUE(cella(f, r, "TAGLIA", QStringLiteral(" 7 XL")));
    EXPECT_EQ(testoCella(f, r, "TAGLIA"), QStringLiteral("7"));
    EXPECT_FALSE(cella(f, r, "TAGLIA", QStringLiteral("40 XXL")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
    // None of the refusals above may have touched what was already accepted on the line.
    EXPECT_EQ(testoCella(f, r, "QTA"), QStringLiteral("2"));
    // The panel: A1 has 20 in stock, none in the deposit the goods leave
    // (deposits are managed), nothing committed or ordered.
    EXPECT_TRUE(f->LB_D_GIAATT->text().isEmpty());
    EXPECT_EQ(f->LB_D_GIATOT->text(), QStringLiteral("20"));
    EXPECT_TRUE(f->LB_D_IMPEGNATO->text().isEmpty());
    // The available quantity is still 20 although 2 pieces are typed on this line: it comes from
    // the stock on record, not from the document on screen.
    EXPECT_EQ(f->LB_D_QTADIS->text(), QStringLiteral("20"));
    EXPECT_EQ(f->LB_D_PROVV->text(), QStringLiteral("8"));

    // Ctrl+L: the price list row chosen gives the price back: 2 x 9.50.
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("12")));
    // 2 x 12 = 24.00. A price different from the list is typed first, so that the return to 9.50
    // can only come from the row chosen with Ctrl+L.
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("24,00"));
    int mostrate = 0;
    const auto gancio = Ganci_lib().liste.listini;
    // In place of the user, the hook gets the rows that would be listed and returns the index of
    // the one chosen, or -1 for none. It takes the article's own list at 9.50 by the start of the
    // price text, trimmed because the text may be padded.
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        ++mostrate;
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i].listino_articolo && righe[i].prezzo.trimmed().startsWith(QStringLiteral("9,5")))
                return int(i);
        return -1;
    };
    f->DBG_FAT->setFocus();
    // Ctrl+L works on the current line, so the grid needs both the focus and the right row before
    // the key.
    f->DBG_FAT->goToRow(r, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATQTA")));
    press(f->DBG_FAT, Qt::Key_L, Qt::ControlModifier);
    pump();
    // Put back after pump(), so that a list opened by a pending event would still meet the
    // replacement, and before the checks, since the replacement refers to a local of this test.
    Ganci_lib().liste.listini = gancio;
    EXPECT_EQ(mostrate, 1);
    EXPECT_EQ(testoCella(f, r, "PREZZO"), QStringLiteral("9,5"));
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("19,00"));

    // Free goods: the amount shows what the line is and takes no typing
    // (a discount in goods needs its VAT code in the warehouse settings).
    ASSERT_TRUE(cella(f, r, "UM", QStringLiteral("OM")));
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("Omaggio solo IVA"));
    EXPECT_FALSE(cella(f, r, "IMPORTO", QStringLiteral("10")));
    // The unit goes back to PZ first: with "OM" still there the text in the amount cell would not
    // show what the warranty mark does by itself.
    ASSERT_TRUE(cella(f, r, "UM", QStringLiteral("PZ")));
    ASSERT_TRUE(cella(f, r, "GARANZIA", QStringLiteral("S")));
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("Garanzia"));
    // The mark is removed so that the steps below work on an ordinary article line again.
    ASSERT_TRUE(cella(f, r, "GARANZIA", QString()));

    // Enter on the price of the last article line opens a new line on its kind
    // (no DISCOTRA).
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(r, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATPREZZO")));
    press(f->DBG_FAT, Qt::Key_Return);
    pump();
    // Row r was the last, so one new line makes r + 2 rows and the new one is r + 1. The cursor
    // must be on its kind, the cell where a line begins.
    EXPECT_EQ(f->DBG_FAT->rowCount(), r + 2);
    EXPECT_EQ(f->DBG_FAT->currentIndex().row(), r + 1);
    EXPECT_EQ(f->DBG_FAT->currentIndex().column(), f->DBG_FAT->columnByName(QStringLiteral("DBG_FATTIPO")));

    // Ctrl+S marks one line; Ctrl+T gives every line the opposite of the
    // first one's mark.
    Tabella &b = f->Documento().Buffer();
    // A row of the grid is not a record number: the buffer is moved to the record of the current
    // row before it is read. The lambda moves the current row as a side effect, which is why the
    // row is set again before a key that acts on a single line.
    const auto segnata = [&](int riga) {
        f->DBG_FAT->goToRow(riga, 2);
        b.Go(f->DBG_FAT->currentRecNo());
        return b.GetInteger("SELEZIONA") == 1;
    };
    f->DBG_FAT->goToRow(r + 1, 2);
    press(f->DBG_FAT, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(segnata(r));
    EXPECT_TRUE(segnata(r + 1));
    // Row r is unmarked and r + 1 marked. The first line decides for both: it has no mark, so both
    // get one, where turning each over separately would have unmarked r + 1. The second press
    // finds the first line marked and clears both, although the current row is then r + 1.
    press(f->DBG_FAT, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(segnata(r));
    EXPECT_TRUE(segnata(r + 1));
    press(f->DBG_FAT, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(segnata(r));
    EXPECT_FALSE(segnata(r + 1));

    // Eliminated: nothing of the line can be typed.
    f->DBG_FAT->goToRow(r, 2);
    press(f->DBG_FAT, Qt::Key_Delete);
    pump();
    // Deletion marks the line and does not remove it: row r is still there to be addressed, and
    // even its description is closed.
    EXPECT_FALSE(cella(f, r, "DESC", QStringLiteral("ALTRO")));
    chiudi(f);
}

// The kind cell takes the causal's default for a kind it does not allow;
// another kind or code starts the line anew; ".1", ".2", ".5" are charge
// and free lines of kind "V" on their accounts.
TEST_F(MenuGesfat, KindAndCodeStartTheLineAnewAndSpecialCodesTakeTheirAccount)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Tabella agg;
    apriTabella(agg, QStringLiteral("TAB_AGG"));
    // The three accounts set here and in the warehouse settings are all different, 70/1, 60/3 and
    // 71/2, so a special code that took the wrong one would show. They are written before the form
    // is opened.
    aggiungi(agg, {{"TA_MCSPEVA", 70}, {"TA_SSSPEVA", 1}, {"TA_MCSPALT", 71}, {"TA_SSSPALT", 2}});
    agg.Unlock(0);
    // ESESCAUSA names "22S" as the code for the margin on used goods; the last block of this test
    // depends on it.
    modifica(e.tab_mag, 1, {{"MMCC_VEN2", 60}, {"SSSS_VEN2", 3}, {"ESESCAUSA", QStringLiteral("22S")}});
    e.tab_mag.Unlock(0);
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    // No lines without the customer.
    press(f->AE_CODCAUSA, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio del documento"));
    // The message comes with the focus on the first half of the customer code, ready for what is
    // asked.
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Tabella &b = f->Documento().Buffer();
    // The reference returned is the one shared buffer, placed on the record of the row asked for.
    // It is good until the next call, which moves the buffer to another record; the checks below
    // therefore call it again or finish with one row before going on.
    const auto riga = [&](int r) -> Tabella & {
        f->DBG_FAT->goToRow(r, 2);
        b.Go(f->DBG_FAT->currentRecNo());
        return b;
    };

    const int r = nuovaRiga(f);
    // The count taken here lets the check below show that the unknown kind "x" raised one message
    // and the blank kind none, although both entries end up as "A".
    const int messaggi = int(servizi.prompts.texts().size());
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("x")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nM = "
                                       "Modello Mezzo\nV = Varie"));
    EXPECT_EQ(riga(r).GetTrimString("TIPO"), QStringLiteral("A"));
    ASSERT_TRUE(cella(f, r, "TIPO", QString()));
    EXPECT_EQ(int(servizi.prompts.texts().size()), messaggi + 1);
    EXPECT_EQ(riga(r).GetTrimString("TIPO"), QStringLiteral("A"));

    // A1 2 x 9.50: another code, then another kind, leave nothing of it.
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, r, "NLOTTO", QStringLiteral("L7")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("19,00"));
    // A different code on a filled line resets it: quantity and lot of A1 are gone, while the kind
    // stays "A" because the new code is an article too.
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_EQ(riga(r).GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(riga(r).GetTrimString("TIPO"), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(riga(r).GetDouble("QTA"), 0);
    EXPECT_TRUE(riga(r).GetTrimString("NLOTTO").isEmpty());
    // A quantity is typed again so that the change of kind has something to clear.
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
    EXPECT_EQ(riga(r).GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_TRUE(riga(r).GetTrimString("ARTICOLO").isEmpty());
    EXPECT_DOUBLE_EQ(riga(r).GetDouble("QTA"), 0);
    EXPECT_DOUBLE_EQ(riga(r).GetDouble("IMPORTO"), 0);
    // The running total has to follow as well: a line emptied on screen but still counted would
    // leave its amount in the document.
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 0);

    const struct
    {
        // The pairs are the accounts set at the start of the test. ".3" is the counter-example: it
        // also makes a line of kind "V", but with no account, 0/0.
        const char *codice;
        int mmcc, ssss;
    } speciali[] = {{".1", 70, 1}, {".2", 60, 3}, {".5", 71, 2}, {".3", 0, 0}};
    for (const auto &c : speciali) {
        const int n = nuovaRiga(f);
        ASSERT_TRUE(cella(f, n, "ARTICOLO", QString::fromLatin1(c.codice))) << c.codice;
        // One call to riga is enough for the three checks, since nothing moves the buffer between
        // them.
        Tabella &l = riga(n);
        EXPECT_EQ(l.GetTrimString("TIPO"), QStringLiteral("V")) << c.codice;
        EXPECT_EQ(l.GetInteger("MMCC_MERCI"), c.mmcc) << c.codice;
        EXPECT_EQ(l.GetInteger("SSSS_MERCI"), c.ssss) << c.codice;
    }

    // The used-goods margin code stays off an article line.
    const int a = nuovaRiga(f);
    ASSERT_TRUE(cella(f, a, "ARTICOLO", QStringLiteral("A1")));
    // "22S" is refused because the settings name it as the margin code. Without that setting the
    // same code is accepted on A1, as TheVatCellWarnsOfASplitPaymentMismatch shows. The line keeps
    // the 22 it got from the article.
    EXPECT_FALSE(cella(f, a, "IVA", QStringLiteral("22S")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei "
                                       "beni Usati\nper gli Articoli o Articoli Vari."));
    EXPECT_EQ(riga(a).GetTrimString("IVA"), QStringLiteral("22"));
    chiudi(f);
}

// F10 confirms the invoice on screen: A1 4 x 9.50 = 38.00 less the
// customer's 5 % = 36.10, VAT 22 % 7.94, total 44.04, numbered 121 from the
// counter, the stock moved. F3 on the invoice loaded again asks, deletes it
// and gives the number back.
TEST_F(MenuGesfat, F10ConfirmsTheInvoiceAndF3DeletesIt)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    // Built on the same archives and before the form is opened, as in the other tests that confirm
    // an invoice with F10.
    Dati_conferma c(e);
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    // Cash: no payment discount, only the customer's 5 %.
    campo(f->AE_PAGAMENTO, QString::number(e.contanti));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    const QStringList testi = servizi.prompts.texts();
    // The form has written to the archive in the meantime; Refresh comes before the test reads the
    // count and the record through its own table object.
    e.fatture.Refresh();
    // A confirmation that was refused would show up as no record, so the messages raised are
    // printed with the failure.
    ASSERT_EQ(e.fatture.RecCount(), 1u) << testi.join(u'|').toStdString();
    e.fatture.Go(1);
    EXPECT_EQ(e.fatture.GetLong("NUMERO"), 121);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TGEN"), 44.04);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIMP"), 36.10);
    e.articoli.Refresh();
    e.articoli.Go(1);
    // 20 pieces in stock less the 4 sold.
    EXPECT_DOUBLE_EQ(e.articoli.GetDouble("GIACENZA"), 16);
    // The form is ready for the next invoice.
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);

    // Loaded again and deleted: "No" keeps it, "Yes" deletes.
    ASSERT_TRUE(f->Carica_dati(1));
    ASSERT_TRUE(f->Caricato);
    // No to the deletion question: the invoice must remain both in the archive and on screen,
    // where the next F3 finds it.
    servizi.prompts.answers.push_back(7);
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEliminazione Documento\n\nConfermi ?"));
    e.fatture.Refresh();
    e.fatture.Go(1);
    EXPECT_FALSE(e.fatture.IsDeleted());
    // Deleted elsewhere meanwhile: told under the hourglass, the arrow after.
    e.fatture.Delete();
    e.fatture.Commit();
    // Committed and released, as another user would leave it: the form must run into the deletion
    // itself and not into a lock held by the test.
    e.fatture.Unlock(0);
    std::vector<Qt::CursorShape> cursori;
    // The cursor is noted at each prompt, since it is back to normal by the time F3 returns. No
    // override cursor counts as the arrow. Two prompts are expected: the question under the arrow,
    // then the message under the hourglass.
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        const QCursor *c = QApplication::overrideCursor();
        cursori.push_back(c ? c->shape() : Qt::ArrowCursor);
    };
    servizi.prompts.answers.push_back(6);
    press(f->AE_SCONTO1, Qt::Key_F3);
    // Removed at once because it writes into a local vector of this test.
    servizi.prompts.onCall = nullptr;
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDocumento eliminato da altro utente."));
    EXPECT_EQ(cursori, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The deletion is undone so that the last F3 meets a live invoice. The form still has it
    // loaded after the message, so it is not loaded again.
    e.fatture.Go(1);
    e.fatture.Recall();
    e.fatture.Commit();
    e.fatture.Unlock(0);
    servizi.prompts.answers.push_back(6);
    press(f->AE_SCONTO1, Qt::Key_F3);
    e.fatture.Refresh();
    e.fatture.Go(1);
    EXPECT_TRUE(e.fatture.IsDeleted());
    e.articoli.Refresh();
    e.articoli.Go(1);
    // The deletion reverses what the confirmation did: the 4 pieces return, from 16 to 20, and the
    // counter goes back to 120, so 121 is free for the next invoice.
    EXPECT_DOUBLE_EQ(e.articoli.GetDouble("GIACENZA"), 20);
    e.tab_auv.Refresh();
    e.tab_auv.Go(1);
    EXPECT_EQ(e.tab_auv.GetLong("AU_NUM1"), 120);
    EXPECT_FALSE(f->Caricato);
    chiudi(f);
}

// The unload causal offered after a deletion ([ATTIVA] CODCAUMSCA) counts
// only when it names a live causal that moves stock; otherwise F3 goes
// straight to the deletion question.
TEST_F(MenuGesfat, TheUnloadAfterADeletionWantsAStockCausal)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    // The causals cover the two kinds that move stock, "S" and "SV" with "-", and one of kind "S"
    // that does not. Together with the invoice causal and the number 999, which names no causal,
    // they make the five cases below.
    const uint32_t stock = aggiungi(
        e.causali,
        {{"DESC", QStringLiteral("SCARICO")}, {"TIPO", QStringLiteral("S")}, {"GIACENZA", QStringLiteral("-")}});
    const uint32_t vendita = aggiungi(e.causali, {{"DESC", QStringLiteral("SCARICO VENDITA")},
                                                  {"TIPO", QStringLiteral("SV")},
                                                  {"GIACENZA", QStringLiteral("-")}});
    const uint32_t ferma =
        aggiungi(e.causali,
                 {{"DESC", QStringLiteral("SENZA GIACENZA")}, {"TIPO", QStringLiteral("S")}, {"GIACENZA", QString()}});
    e.causali.Unlock(0);
    const uint32_t fattura =
        e.salva_fattura(5, QDate(2025, 2, 3), e.fattura, "F", 1, {{"A", "A1", 2, 10, 0, "22", "PZ", 20}});
    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\nGenerare dopo l'eliminazione un movimento di scarico magazzino ?");
    const struct
    {
        uint32_t causale;
        bool chiede;
    } casi[] = {{stock, true}, {vendita, true}, {e.fattura, false}, {ferma, false}, {999, false}};
    // The folder is created first because opening a file for writing does not create the folders
    // on its path.
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    for (const auto &c : casi) {
        // The option file is written anew in each round, and before the form is opened, so that
        // the form starts with the causal of that round.
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ATTIVA]\r\nCODCAUMSCA=" + QByteArray::number(c.causale) + "\r\n");
        ini.close();
        TFM_GESFAT *f = apri(*m);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Carica_dati(fattura));
        servizi.prompts.calls.clear();
        // Two answers of No are enough for both courses: the unload question, when it comes, takes
        // the first and the deletion question the second. The assignment replaces the queue, so an
        // answer left over from a round with a single question does not reach the next one.
        servizi.prompts.answers = {7, 7};
        press(f->AE_SCONTO1, Qt::Key_F3);
        const QStringList testi = servizi.prompts.texts();
        EXPECT_EQ(testi.contains(domanda), c.chiede) << c.causale << ": " << testi.join(u'|').toStdString();
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEliminazione Documento\n\nConfermi ?")) << c.causale;
        e.fatture.Refresh();
        e.fatture.Go(fattura);
        // The No keeps the invoice, which is why the same record can serve all five rounds.
        EXPECT_FALSE(e.fatture.IsDeleted());
        chiudi(f);
        ASSERT_EQ(FM_GESFAT, nullptr);
    }
}

// Without the warehouse setting's question (ATTESCMOV blank) " Uscita"
// still asks before an invoice with typed lines is dropped: No keeps it on
// screen. The save names the invoice in the status bar: number 121 of
// counter 1 (120 so far) and keeps the appearance of the goods; the form,
// then empty, closes without a word.
TEST_F(MenuGesfat, UnsavedInvoiceAsksAndTheSaveNamesIt)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Dati_conferma c(e);
    // Blank turns off the setting that asks in every case, as Domanda_sempre confirms below. The
    // question on leaving must then come from the typed line alone.
    modifica(e.tab_mag, 1, {{"ATTESCMOV", QString()}});
    e.tab_mag.Unlock(0);
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Domanda_sempre);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->AE_PAGAMENTO, QString::number(e.contanti));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    // From here on the prompts are those of the exit button, so the check below can demand exactly
    // one question.
    servizi.prompts.calls.clear();

    servizi.prompts.answers.push_back(7);
    f->TB_EXIT->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nDocumento con dettagli specificati (o annullati).\n\nSe si "
                                         "decide di continuare i dati non verranno confermati.\n\nSi è sicuri di "
                                         "continuare con l'operazione richiesta ?")});
    EXPECT_EQ(servizi.prompts.calls.back().caption, f->windowTitle() + QLatin1Char(' '));
    // The same form is still open with its line: No has stopped the exit and nothing was lost.
    ASSERT_EQ(FM_GESFAT, f);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);

    // Chosen by its text, so the check on the stored ASPETTO does not depend on the position in
    // the list.
    f->CB_ASPETTO->setCurrentIndex(f->CB_ASPETTO->findText(QStringLiteral("Cartone")));
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e.fatture.Refresh();
    ASSERT_EQ(e.fatture.RecCount(), 1u) << ultimo().toStdString();
    e.fatture.Go(1);
    EXPECT_EQ(e.fatture.GetLong("NUMERO"), 121);
    EXPECT_EQ(e.fatture.GetTrimString("ASPETTO"), QStringLiteral("Cartone"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Fattura n° 121 del 10.03.2025 registrata"));

    servizi.prompts.calls.clear();
    // The same button that asked a moment ago now closes without a question, because the save has
    // emptied the form.
    f->TB_EXIT->click();
    pump();
    EXPECT_EQ(FM_GESFAT, nullptr);
    EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
}

// An accompanying invoice saved with A1 60 pieces, 6 a pack (0.5 m3 and
// 100 kg a package, region 5): 10 packages, 5 m3 = 1,250 kg charged, over
// 1,000 kg: 1,200 + 50 kg at 10.00 per 100 kg = 120.00, as stored.
TEST_F(MenuGesfat, AnAccompanyingInvoiceStoresItsPackagesAndTransportCost)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Dati_conferma c(e);
    // The stock is raised to 100 so that it covers the 60 pieces; the 20 of the other tests would
    // not. Six pieces to a pack give the number of packages.
    modifica(e.articoli, 1, {{"PEZZIXCONF", 6}, {"GIACENZA", 100}});
    e.articoli.Unlock(0);
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.accompagnatoria));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->AE_PAGAMENTO, QString::number(e.contanti));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("60")));
    // Nobody types the packages here: 60 / 6 = 10 follows from the quantity.
    EXPECT_EQ(testoCella(f, r, "COLLI"), QStringLiteral("10"));
    // The 10 packages weigh 1,000 kg, but 5 m3 at 250 kg each count as 1,250. Over 1,000 kg the
    // rate is 10.00 per hundred: twelve full hundreds make 120.00, and the odd 50 kg adds nothing
    // here.
    EXPECT_EQ(f->LB_D_COSTOTRA->text(), QStringLiteral("120,00"));
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e.fatture.Refresh();
    ASSERT_EQ(e.fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    e.fatture.Go(1);
    // The stored values must be those shown on the panel before F10, so cost, volume and packages
    // are read back from header and line.
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TCOSTOTRA"), 120.00);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("METRICUBI"), 5);
    e.fatmov.Refresh();
    ASSERT_EQ(e.fatmov.RecCount(), 1u);
    e.fatmov.Go(1);
    EXPECT_DOUBLE_EQ(e.fatmov.GetDouble("QTA"), 60);
    EXPECT_DOUBLE_EQ(e.fatmov.GetDouble("COLLI"), 10);
    chiudi(f);
}

// The form and its frame place one " F11 - Salva+Email" button and one
// "Email" page between them.
TEST_F(MenuGesfat, OneSaveAndMailButtonAndOneEmailPage)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    int pulsanti = 0, pagine = 0;
    // The search goes by text through the whole form, embedded frames included, so a button placed
    // both by the form and by its frame would count as two and fail, as would none at all.
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        pulsanti += b->text() == u" F11 - Salva+Email";
    for (QTabWidget *t : f->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            pagine += t->tabText(i) == u"Email";
    EXPECT_EQ(pulsanti, 1);
    EXPECT_EQ(pagine, 1);
    chiudi(f);
}

// F4 puts the focus on the causal while today is in the working year, on
// the date from the first day after it.
TEST_F(MenuGesfat, NewInvoiceFocusFollowsTheWorkingYear)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Sessione &s = Sessione_corrente();
    const QString inizio = s.Data_inizio_esercizio, fine = s.Data_fine_esercizio;
    s.Data_inizio_esercizio = QStringLiteral("01.01.2025");
    s.Data_fine_esercizio = QStringLiteral("31.12.2025");
    // The destructor puts back the dates of the session and the real "today" however the test
    // ends: a failed ASSERT_ returns from the function at once, and lines at its end would not
    // run.
    struct Ripristino
    {
        Sessione &s;
        QString inizio, fine;
        ~Ripristino()
        {
            s.Data_inizio_esercizio = inizio;
            s.Data_fine_esercizio = fine;
            Imposta_oggi({});
        }
    } ripristino{s, inizio, fine};
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    // The three days stand at the edges of the year 2025: its last day leads to the causal, the
    // day after to the date. The day before it begins also leads to the date, so "in the year" is
    // checked on both sides.
    for (auto [oggi, fuoco] : {std::pair{QDate(2025, 12, 31), static_cast<QWidget *>(f->AE_CODCAUSA)},
                               std::pair{QDate(2026, 1, 1), static_cast<QWidget *>(f->ME_DATA)},
                               std::pair{QDate(2024, 12, 31), static_cast<QWidget *>(f->ME_DATA)}}) {
        Imposta_oggi(oggi);
        // The focus is first moved to a third field; left where the round before put it, it could
        // satisfy the check without F4 doing anything.
        focusOn(f->ED_SIGLA);
        press(f->ED_SIGLA, Qt::Key_F4);
        pump();
        EXPECT_TRUE(fuoco->hasFocus()) << oggi.toString(Qt::ISODate).toStdString();
    }
    chiudi(f);
}

// A new invoice proposes the price list of LISDEF (out of 1..30: list 2);
// the user's NOLISTINO and NOVALORI fix the list and the header values;
// " Lista Prelievo" only with the option LISTA PRELIEVO; "Aspetto
// esteriore" holds the NUMASP texts that are not empty, else the standard
// list, after an empty item.
TEST_F(MenuGesfat, NewInvoicePresetListAndUserLimits)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    const QString utente = Sessione_corrente().Codice_utente;
    // The user code is put back by a destructor, so it is restored even when an assertion ends the
    // test early.
    struct Ripristino
    {
        QString utente;
        ~Ripristino() { Sessione_corrente().Codice_utente = utente; }
    } ripristino{utente};
    // The option file has a section named after the user code, [ROSSI] in the cases below, so the
    // user has to be in the session before the form is opened.
    Sessione_corrente().Codice_utente = QStringLiteral("ROSSI");
    Dati_fattura e;
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    const QString nome =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini"));
    const QStringList standard{QString(),
                               QStringLiteral("Busta"),
                               QStringLiteral("Cartone"),
                               QStringLiteral("Cubi"),
                               QStringLiteral("Pedane sigillate"),
                               QStringLiteral("Plastica"),
                               QStringLiteral("Plastica-Cartone"),
                               QStringLiteral("Scatola"),
                               QStringLiteral("Sfusi"),
                               QStringLiteral("Valigia"),
                               QStringLiteral("Visibile"),
                               QStringLiteral("Visibile+Sfusi")};
    // The index is that of the combo and starts from 0, one less than the number of the list.
    struct Caso
    {
        const char *ini;
        int indice;
        bool listino, valori, prelievo;
        QStringList aspetti;
    };
    // LISDEF=5 gives index 4. 31 is out of range, so list 2 is proposed, index 1; without LISDEF
    // it is index 0. In the second case ASP2 is empty and skipped and ASP3 loses its blanks, which
    // leaves two texts after the empty item. In the third NUMASP=0 leaves ASP1 unread, and the
    // standard list stays.
    for (const Caso &c :
         {Caso{"[ATTIVA]\nLISDEF=5\n", 4, true, true, false, standard},
          Caso{"[ATTIVA]\nLISDEF=31\nLISTA PRELIEVO=1\nNUMASP=3\nASP1=Gabbia\nASP2=\nASP3= Fusto "
               "\n[ROSSI]\nNOLISTINO=1\n",
               1,
               false,
               true,
               true,
               {QString(), QStringLiteral("Gabbia"), QStringLiteral("Fusto")}},
          Caso{"[ATTIVA]\nNUMASP=0\nASP1=Gabbia\n[ROSSI]\nNOVALORI=1\n", 0, true, false, false, standard}}) {
        QFile ini(nome);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.ini);
        ini.close();
        TFM_GESFAT *f = apri(*m);
        ASSERT_NE(f, nullptr);
        press(f->ED_SIGLA, Qt::Key_F4);
        pump();
        EXPECT_EQ(f->CB_LISTINO->currentIndex(), c.indice) << c.ini;
        EXPECT_EQ(f->CB_LISTINO->isEnabled(), c.listino) << c.ini;
        EXPECT_EQ(f->findChild<QWidget *>(QStringLiteral("TB_PRELIEVO"))->isVisible(), c.prelievo) << c.ini;
        // NOVALORI closes these four fields together, while NOLISTINO closes the list combo alone:
        // the second and third cases check that one limit does not bring the other.
        for (QWidget *w : {static_cast<QWidget *>(f->AE_SCONTO1), static_cast<QWidget *>(f->AE_SCONTO2),
                           static_cast<QWidget *>(f->AE_SCONTOPAG), static_cast<QWidget *>(f->AE_PROVAGE)})
            EXPECT_EQ(w->isEnabled(), c.valori) << c.ini << " " << w->objectName().toStdString();
        QStringList aspetti;
        for (int i = 0; i < f->CB_ASPETTO->count(); ++i)
            aspetti << f->CB_ASPETTO->itemText(i);
        EXPECT_EQ(aspetti, c.aspetti) << c.ini;
        chiudi(f);
    }
    // Left in the program folder, the file would go on presetting the options of forms opened from
    // there.
    QFile::remove(nome);
}

// The warehouse settings' kind of article code captions the code column;
// a kind outside 1..4 counts as the article's own code.
TEST_F(MenuGesfat, ArticleCodeKindCaptionsTheCodeColumn)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    struct Caso
    {
        int car_codi, modo;
        const char *didascalia;
    };
    // 2 and 3 are inside the range and are used as they are; 7 and 0 lie beyond its two ends and
    // both fall back to 1, captioned "articolo".
    for (const Caso &c :
         {Caso{2, 2, "articolo fornitore"}, Caso{3, 3, "codice ean"}, Caso{7, 1, "articolo"}, Caso{0, 1, "articolo"}}) {
        // Changed before the form is opened, which reads the kind once for both the search mode
        // and the caption; the two are checked together because they must agree.
        modifica(e.tab_mag, 1, {{"CAR_CODI", c.car_codi}});
        e.tab_mag.Unlock(0);
        TFM_GESFAT *f = apri(*m);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Modo_ricerca_articolo, c.modo) << c.car_codi;
        EXPECT_EQ(f->DBG_FAT->model()
                      ->headerData(f->DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO")), Qt::Horizontal)
                      .toString(),
                  QLatin1String(c.didascalia))
            << c.car_codi;
        chiudi(f);
    }
}

// F2 from a header field goes to the fidelity card.
TEST_F(MenuGesfat, F2GoesToTheFidelityCard)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    // A disabled widget does not take the focus, so with the field closed the check at the end
    // would fail for a reason that has nothing to do with F2.
    ASSERT_TRUE(f->ED_CFIDELITY->isEnabled());
    f->ED_RIFBOLLE->setFocus();
    press(f->ED_RIFBOLLE, Qt::Key_F2);
    pump();
    EXPECT_TRUE(f->ED_CFIDELITY->hasFocus());
    chiudi(f);
}

// Enter's fixed jumps in the header, whatever the tab order.
TEST_F(MenuGesfat, EnterJumpsOfTheHeader)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    // Each pair is the field where Enter is pressed and the one that must get the focus. Three
    // fields lead to ED_SC_NUMERO, and the email fields close a circle: the last address goes to
    // the certified one, then to ED_CORATT, then back to the first address.
    const std::pair<QWidget *, QWidget *> salti[] = {
        {f->ED_SC_MATRICO, f->ED_RIFBOLLE},          {f->ED_RA_CSPA, f->ED_SC_NUMERO},
        {f->AE_ACCONTO, f->ED_DESTINATAR},           {f->ED_REFERENTE, f->AE_CODVET},
        {f->ED_ORARITIRO, f->ED_NOTECAU1},           {f->ED_ORD_COM, f->ED_SC_NUMERO},
        {f->AE_BOLLO_IMP, f->ED_SC_NUMERO},          {f->Email.ED_EMAIL[4], f->Email.ED_EMAIL_PEC},
        {f->Email.ED_EMAIL_PEC, f->Email.ED_CORATT}, {f->Email.ED_CORATT, f->Email.ED_EMAIL[0]},
    };
    for (const auto &[da, a] : salti) {
        // The key is sent to the starting field of each pair, so the jumps do not depend on where
        // the one before ended.
        press(da, Qt::Key_Return);
        pump();
        EXPECT_TRUE(a->hasFocus()) << da->objectName().toStdString() << " -> " << a->objectName().toStdString();
    }
    chiudi(f);
}

// An older GesFAT.ini takes the new name at opening and its keys hold.
TEST_F(MenuGesfat, OlderOptionFileIsRenamedAndRead)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    controlli.mkpath(QStringLiteral("."));
    // The file with the new name must be absent: the renaming needs the name free, and the option
    // checked below can then only come from the older file.
    QFile::remove(controlli.filePath(QStringLiteral("M_GESFAT.ini")));
    QFile vecchio(controlli.filePath(QStringLiteral("GesFAT.ini")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vecchio.write("[ATTIVA]\nLISDEF=4\n");
    vecchio.close();
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(QFile::exists(controlli.filePath(QStringLiteral("GesFAT.ini"))));
    EXPECT_TRUE(QFile::exists(controlli.filePath(QStringLiteral("M_GESFAT.ini"))));
    // LISDEF=4 is the fourth list, index 3. This shows that the content survived the renaming and
    // was read in the same opening.
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 3);
    chiudi(f);
    QFile::remove(controlli.filePath(QStringLiteral("M_GESFAT.ini")));
}

// The VAT cell of a line against the customer's split payment: a
// mismatch is warned and the code taken; a matching code says nothing.
TEST_F(MenuGesfat, TheVatCellWarnsOfASplitPaymentMismatch)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    // Cleared after the code and quantity have been typed, so that the list below holds just what
    // the VAT cell says.
    servizi.prompts.calls.clear();
    // The result is true even though a message appears: this is a warning, not a refusal, and the
    // code stays in the cell. The customer is not under split payment and "22S" is, which is the
    // mismatch reported.
    EXPECT_TRUE(cella(f, r, "IVA", QStringLiteral("22S")));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nCLIENTE Split Payment : NO\nCODICE IVA Split Payment : "
                                         "SI\n\nIncongruenza tra Cliente e Codice IVA")});
    EXPECT_EQ(testoCella(f, r, "IVA"), QStringLiteral("22S"));
    servizi.prompts.calls.clear();
    // The ordinary 22 agrees with the customer, so it replaces "22S" without a message.
    EXPECT_TRUE(cella(f, r, "IVA", QStringLiteral("22")));
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(testoCella(f, r, "IVA"), QStringLiteral("22"));
    chiudi(f);
}
