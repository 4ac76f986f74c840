// " Gestione Ricevute Fiscali" driven as the user does: causal, customer
// and cash payment in the header, lines typed in the grid, F8, F10 read
// back from RICEVUTE, RICMOV, TOTFAT and the stock; the receipt loaded
// from its list, cancelled with " Annulla" and loaded again read-only.
// The form fits the screen.

#include "documents/banco/u_gesric.h"
#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "lib/vendite/ricevuta_fiscale.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <filesystem>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The tests drive the receipt form as a user would, against table files in a temporary working
// area, and then read the stored records back through handles of their own. Prompts are answered
// from a queue in servizi that has to be filled before the key or click that raises them; lists,
// prints and other windows are replaced by callbacks. The usual path is date, causal, customer and
// payment, F9 to the lines, cells set through the grid's model, F9 back and F10 to save. The form
// writes through its own handles, so a table is refreshed and repositioned before a value is
// checked.
class GestioneRicevute : public ::testing::Test
{
protected:
    // The rows are in the tables before the form opens, so whatever it reads on opening is already
    // there. Tests that add rows later rely on the form looking them up when a field is typed.
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        // These handles belong to the test and are distinct from those the form opens for itself.
        // That is why a lock tried through one of them can fail while the form holds the same
        // record, which several tests use as a probe.
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&tab_auv, "TAB_AUV"},
                                                                                     {&tab_tpa, "TAB_TPA"},
                                                                                     {&piacon, "PIACON"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&ricevute, "RICEVUTE"},
                                                                                     {&ricmov, "RICMOV"},
                                                                                     {&totfat, "TOTFAT"},
                                                                                     {&ordcli, "ORDCLI"},
                                                                                     {&ordmovc, "ORDMOVC"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"MMCC_VEND", 70}, {"SSSS_VEND", 1}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // The 2025 counter stands at 4, so the next receipt is number 5; the causal below points
        // at it with CONTA_DC 2. A year with no row here cannot be worked in, which the header
        // test shows with a date in 2024.
        aggiungi(tab_auv, {{"ANNO", 2025}, {"AU_NUM2", 4}});
        // GESTOK carries the letter "I", which makes the kind usable on receipts. The list test
        // adds one kind with "F", which is not offered, and one with "FI", which is.
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")},
                           {"DESC", QStringLiteral("CONTANTI")},
                           {"TIPO", QStringLiteral("+")},
                           {"GESTOK", QStringLiteral("I")},
                           {"MMCC", 20},
                           {"SSSS", 1}});
        aggiungi(piacon, {{"PC_MMCC", 20}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("CASSA")}});
        // The record number returned here is what the tests type as the causal's code. Saved under
        // this causal, a receipt lowers the stock and writes a TOTFAT record: 3 pieces sold of 20
        // leave 17.
        causale = aggiungi(causali, {{"DESC", QStringLiteral("RICEVUTA FISCALE")},
                                     {"TIPO", QStringLiteral("I")},
                                     {"GIACENZA", QStringLiteral("-")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"CONTA_DC", 2},
                                     {"SEZIONALE", QStringLiteral("B")},
                                     {"AGG_TF", QStringLiteral("S")}});
        // Account 1/7 is what the tests type into the two halves of the customer's account. Price
        // list 1 means that the lines are priced from PREZZO_1, hence 10 for A1 and 2.5 for A2.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}, {"LISTINO", 1}});
        // A1 has to be the first article and A2 the one right after it: later checks reach A2 as
        // a1 + 1 or simply as record 2. An article inserted between them would make those checks
        // read the wrong stock.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"PREZZO_1", 10},
                                 {"GIACENZA", 20}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("DADO M8")},
                            {"ALIQUOTA", QStringLiteral("10")},
                            {"PREZZO_1", 2.5},
                            {"GIACENZA", 8}});
        ui::openForm(FM_GESRIC);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown tests the pointer before using it.
        ASSERT_NE(FM_GESRIC, nullptr);
        f = FM_GESRIC;
        showActive(f);
    }
    // Some tests close the form themselves, and then FM_GESRIC is already null. Otherwise the exit
    // question is switched off first, because a form with typed lines would ask before closing and
    // no answer is waiting for it here. The working area goes last, after the form has let go of
    // its tables.
    void TearDown() override
    {
        if (FM_GESRIC) {
            FM_GESRIC->Domanda_uscita_attiva = false;
            FM_GESRIC->close();
            pump();
        }
        area.reset();
    }
    // Types a header field the way a user does: focus, old text out, new text, Enter. The Enter
    // matters as much as the text, since leaving the field is what makes the form look the code up
    // and fill the descriptions. The clearing applies to line edits; another widget gets the text
    // on top of what it holds.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    // Writes a cell through the model in the edit role, without opening an editor, and returns the
    // model's verdict: false means that the form refused the value. The column is found by its
    // name, the field prefixed with DBG_FAT, so a change in column order does not disturb the
    // tests. The events are pumped before returning so that totals and rows added afterwards are
    // in place for the next check.
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_FAT->model();
        const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna));
        // An EXPECT is used because the function returns a value, and gtest's ASSERT macros
        // compile only in functions returning void.
        EXPECT_GE(c, 0) << colonna;
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Returns the zero-based row of the line just appended. The matching record in the receipt's
    // buffer is one higher, as records count from 1: row 0 is Go(1).
    int nuovaRiga()
    {
        f->DBG_FAT->setFocus();
        f->DBG_FAT->appendRow();
        pump();
        return f->DBG_FAT->rowCount() - 1;
    }
    // The text of the latest prompt, or an empty string if none has appeared. Tests also stream it
    // into their assertions, because an unexpected prompt is usually what explains why a save or a
    // page change did not happen.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Besides returning the value it leaves the table standing on the record, so further fields of
    // that record can be read directly after the call. Without the refresh the handle could still
    // show what it read before the form wrote.
    double valore(Tabella &t, uint32_t rec, const char *c)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(c);
    }

    std::unique_ptr<AreaDiLavoro> area;
    // Stands in for the message boxes: calls records the prompts shown, answers supplies the
    // replies in the order they are asked, and onCall runs while a prompt is up.
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, tab_auv, tab_tpa, piacon, causali, articoli, clienti, ricevute, ricmov, totfat, ordcli,
        ordmovc;
    uint32_t causale = 0, a1 = 0;
    TFM_GESRIC *f = nullptr;
};

// Follows one receipt through its life on a single form: header, lines, totals, save, reload from
// the list, accounting lock and its removal, cancellation, read-only display and finally a new
// empty receipt. The steps build on each other, with the same record and number 5 throughout, so
// the order of the blocks cannot be changed freely.
TEST_F(GestioneRicevute, TypedSavedLoadedCancelledAndReadOnly)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Ricevute Fiscali"));
    for (const char *nome :
         {"TB_CONF", "TB_ELIMINA", "TB_ANNULLA", "TB_TOTALE", "TB_PULIZIA", "TB_ABILITA", "BTR_NUMERO", "BTR_CAUSALE",
          "BTR_CLIENTE", "BTR_TIPOPAG", "DBG_FAT", "ED_TIPOPAGCAS", "CB_LISTINO"})
        EXPECT_EQ(f->findChildren<QWidget *>(QString::fromLatin1(nome)).size(), 1) << nome;
    // The lines wait for the causal.
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del documento"));
    EXPECT_FALSE(f->Nel_corpo());

    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->ED_SIGLA, QStringLiteral("abc"));
    // The description and the section come from the causal's record, and the first status panel
    // announces the number that would be given: the counter's 4 plus one. Nothing is written to
    // the counter yet; it moves with the save.
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("RICEVUTA FISCALE"));
    EXPECT_EQ(f->PN_D_SEZIONALE->text(), QStringLiteral("B"));
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 5")));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    // Typed in lower case on purpose. The code is found all the same, and the saved record later
    // holds "CO".
    campo(f->ED_TIPOPAGCAS, QStringLiteral("co"));
    EXPECT_EQ(f->LB_D_TIPOPAGCAS->text(), QStringLiteral("CONTANTI"));
    {
        // F8 without lines only says so: status and toolbar untouched.
        const QString stato0 = f->SB_INFO->panelText(0), stato1 = f->SB_INFO->panelText(1);
        QStringList durante;
        bool tasti = false;
        // The panels and the toolbar are read while the message is up. Looking at them afterwards
        // would not reveal a status that had been changed and put back in the meantime.
        servizi.prompts.onCall = [&](const ui::PromptCall &) {
            durante << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1);
            tasti = f->TB_TASTI->isEnabled();
        };
        press(f->ED_SIGLA, Qt::Key_F8);
        servizi.prompts.onCall = {};
        EXPECT_EQ(ultimo(), QStringLiteral("Inserire i dettagli prima di calcolare il Totale Documento"));
        EXPECT_EQ(durante, (QStringList{stato0, stato1}));
        EXPECT_TRUE(tasti);
    }

    press(f->ED_SIGLA, Qt::Key_F9);
    // An assertion and not an expectation: if the form did not let the test into the lines, the
    // cell edits that follow would fail one after another and hide the prompt that gives the
    // reason.
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    // The discount applies to the line amount: 3 x 10.00 is 30.00, less 10 % gives 27.00, and only
    // that reaches the goods total.
    EXPECT_TRUE(cella(r, "SCONTO1", QStringLiteral("10")));
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("4")));
    // A unit of free goods on a line of another kind is refused.
    r = nuovaRiga();
    // Code ".1" is a charge: its 5 go into the expenses label and not into the goods total, and
    // its VAT code has to be typed because no article supplies one.
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".1")));
    EXPECT_TRUE(cella(r, "IMPORTO", QStringLiteral("5")));
    EXPECT_TRUE(cella(r, "IVA", QStringLiteral("22")));
    // 3 x 10.00 less 10 % = 27.00 and 4 x 2.50 = 10.00; transport 5.00.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("37,00"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("5,00"));
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    // F8: 32.00 at 22 % (7.04) and 10.00 at 10 % (1.00); while it runs the
    // status says so and waits, afterwards the second panel is back.
    f->SB_INFO->setPanelText(1, QStringLiteral("PRIMA"));
    QStringList stato;
    // The hook replaces the window that shows the totals and records the status panels at the
    // moment it is called. It then sends the usual rows through the message service, so the text
    // can be read back from servizi.
    Ganci_lib().riepilogo_totali = [&](const Riepilogo_totali &x) {
        stato << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1);
        Mostra_informazioni(QStringLiteral(" RIEPILOGO TOTALI"), Righe_riepilogo_totali(x));
    };
    press(f->ED_SIGLA, Qt::Key_F8);
    Ganci_lib().riepilogo_totali = {};
    EXPECT_EQ(stato,
              (QStringList{QStringLiteral(" Calcolo Totale Documento in corso"), QStringLiteral(" Attendere ...")}));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral("PRIMA"));
    ASSERT_FALSE(servizi.prompts.calls.empty());
    const QString riepilogo = servizi.prompts.calls.back().text;
    EXPECT_TRUE(riepilogo.contains(QStringLiteral("TOTALE DOCUMENTO"))) << riepilogo.toStdString();
    // 27.00 and the charge of 5.00 share the 22 % rate, 32.00 in all, and 10.00 goes at 10 %. So
    // 42.00 of taxable amount plus 7.04 and 1.00 of tax makes 50.04, with the charge taxed
    // together with the goods of its rate.
    EXPECT_TRUE(riepilogo.contains(QStringLiteral("50,04"))) << riepilogo.toStdString();

    uint32_t stampata = 0;
    QString stato_stampa;
    // The print callback receives the record number of the stored receipt. It doubles as proof
    // that the save went through: the variable stays 0 if the save is refused or ends before the
    // print.
    f->Stampa_ricevuta = [&](uint32_t rec) {
        stampata = rec;
        stato_stampa = f->SB_INFO->panelText(0);
    };
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(stampata, 0u) << ultimo().toStdString();
    // The posting said what it wrote, until the print.
    EXPECT_EQ(stato_stampa, QStringLiteral(" Aggiornamento Documento n° 5 del 06.05.2025 in corso..."));
    // This call also puts RICEVUTE on the new record, and the three checks below read from that
    // position.
    EXPECT_EQ(valore(ricevute, stampata, "NUMERO"), 5);
    EXPECT_EQ(ricevute.GetTrimString("SIGLA"), QStringLiteral("ABC"));
    EXPECT_EQ(ricevute.GetTrimString("TIPOPAGCAS"), QStringLiteral("CO"));
    EXPECT_DOUBLE_EQ(ricevute.GetDouble("TGEN"), 50.04);
    // Three detail records are expected, the two articles and the charge, since the charge line is
    // stored like the others. The counter goes from 4 to 5, A1 from 20 to 17, and the accounting
    // table gets one record.
    EXPECT_EQ(Record_vivi(ricmov), 3);
    EXPECT_DOUBLE_EQ(valore(tab_auv, 1, "AU_NUM2"), 5);
    EXPECT_DOUBLE_EQ(valore(articoli, a1, "GIACENZA"), 17);
    EXPECT_EQ(Record_vivi(totfat), 1);
    // Reset after the save.
    EXPECT_TRUE(f->AE_NUMERO->text().isEmpty());
    EXPECT_FALSE(f->Caricato);

    // Loaded from the list, then cancelled.
    int liste = 0;
    // The list window is replaced by a callback that returns the chosen record number. The hook
    // table is global and the lambda refers to a local counter, so the entry is cleared as soon as
    // the click has been handled.
    Ganci_lib().liste_documenti[Lista_documenti::Ricevute] = [&](Parametri_lista_documenti &) {
        ++liste;
        return int(stampata);
    };
    static_cast<QAbstractButton *>(f->BTR_NUMERO)->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::Ricevute] = nullptr;
    EXPECT_EQ(liste, 1);
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("5"));
    EXPECT_FALSE(f->AE_CODCAUSA->isEnabled());
    EXPECT_TRUE(f->TB_ANNULLA->isVisible());
    // Stored, editable: its state texts, number and causal lookups gone, the
    // customer kept from a user who is not an administrator.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Documento n° 5 del ") + f->ME_DATA->text());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_FALSE(f->BTR_NUMERO->isVisible());
    EXPECT_FALSE(f->BTR_CAUSALE->isVisible());
    EXPECT_FALSE(f->AE_MMCC->isEnabled());
    EXPECT_FALSE(f->BTR_CLIENTE->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->ED_TIPOPAGCAS);

    // A double click on the causal: after the administrator's password the
    // accounting record is locked as posted (reprint only), then given back.
    QTemporaryDir psw;
    // A copy, not a reference: the settings are shared by the whole program and are replaced below
    // by ones with a temporary folder and a known first password. They are put back once the two
    // double clicks are done.
    const Impostazioni_password salvate = Impostazioni_password_correnti();
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    Impostazioni_password_correnti() = {};
    Impostazioni_password_correnti().cartellaProgramma = psw.path().toStdString();
    Impostazioni_password_correnti().codiceUtente = QStringLiteral("MARIO");
    Impostazioni_password_correnti().passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    // The password dialog is modal, so the handler that fills it must be registered before the
    // event is sent; sendEvent does not return until the dialogs are over. The handler answers the
    // password, while the number queued in servizi answers the choice of operation that follows.
    auto doppioClic = [&](int scelta) {
        driveModal({[](QWidget *m) {
            auto *e = child<QLineEdit>(m, "ED_PSW");
            e->setFocus();
            type(e, QStringLiteral("INIZIALE"));
            press(e, Qt::Key_Return);
        }});
        servizi.prompts.answers.push_back(scelta);
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), f->PN_D_CAUSALE->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->PN_D_CAUSALE, &e);
        pump();
    };
    totfat.Refresh();
    totfat.Go(1);
    ASSERT_DOUBLE_EQ(totfat.GetDouble("STATUS"), 0);
    servizi.prompts.calls.clear();
    // Choice 1 moves STATUS from 0 to 1 and choice 2 moves it back. After either one the form
    // still shows the receipt and rewrites its status text to match, so the test can go on with
    // the same loaded document.
    doppioClic(1); // "Blocco Documento a Contabilizzato"
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.front().caption, QStringLiteral(" Documento "));
    EXPECT_EQ(servizi.prompts.calls.front().text, QStringLiteral("Operazione da effettuare : \n"));
    EXPECT_DOUBLE_EQ(valore(totfat, 1, "STATUS"), 1);
    ASSERT_TRUE(f->Caricato);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("- CONTABILIZZATO"))) << ultimo().toStdString();
    EXPECT_TRUE(f->SB_INFO->panelText(0).startsWith(QStringLiteral(" NON MODIFICABILE - Documento n° 5 del ")));
    doppioClic(2); // "Ripristino Documento Contabilizzato"
    EXPECT_DOUBLE_EQ(valore(totfat, 1, "STATUS"), 0);
    ASSERT_TRUE(f->Caricato);
    EXPECT_TRUE(f->SB_INFO->panelText(0).startsWith(QStringLiteral(" Modifica Documento n° 5 del ")));
    Impostazioni_password_correnti() = salvate;
    servizi.prompts.answers.push_back(ui::IDYES);
    static_cast<QAbstractButton *>(f->TB_ANNULLA)->click();
    pump();
    // Cancelling keeps the receipt and its three detail lines and marks STATO with 1. What it
    // undoes are the effects elsewhere: the 3 pieces return to stock, 17 back to 20, and the
    // TOTFAT record goes.
    EXPECT_DOUBLE_EQ(valore(ricevute, stampata, "STATO"), 1);
    EXPECT_DOUBLE_EQ(valore(articoli, a1, "GIACENZA"), 20);
    EXPECT_EQ(Record_vivi(totfat), 0);
    EXPECT_EQ(Record_vivi(ricmov), 3);

    // A cancelled receipt still loads successfully; the return value tells whether it could be
    // shown, not whether it may be changed.
    ASSERT_TRUE(f->Carica_dati(stampata));
    EXPECT_TRUE(ultimo().contains(QStringLiteral("- ANNULLATO")));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("*** RICEVUTA ANNULLATA ***"));
    // Reprint only: no header field can change.
    for (QWidget *w : std::initializer_list<QWidget *>{f->ED_SIGLA, f->ED_NOTE, f->ED_TIPOPAGCAS, f->AE_SCONTO1,
                                                       f->CB_LISTINO, f->AE_COMMESSA, f->AE_MMCC})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->TB_ANNULLA->isVisible());
    EXPECT_TRUE(f->SB_INFO->panelText(0).startsWith(QStringLiteral(" NON MODIFICABILE - Documento n° 5 del ")));
    // A new receipt (F4) has its lookups and its customer back.
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->Caricato);
    // isVisibleTo asks whether the widget itself is hidden relative to the form, without depending
    // on the form being on screen at that moment.
    EXPECT_TRUE(f->BTR_NUMERO->isVisibleTo(f));
    EXPECT_TRUE(f->AE_MMCC->isEnabled());
    EXPECT_TRUE(f->ED_SIGLA->isEnabled());
    EXPECT_TRUE(f->ED_TIPOPAGCAS->isEnabled());

    // The form is set to the target screen's size, or larger in a direction where its minimum
    // demands it, so that the layout check is not run on a squeezed form. The two comparisons
    // below then require the minimum itself to fit the screen, so a form that had to be enlarged
    // fails there.
    f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
    pump();
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
}

// F5 on the lines: the customer's order onto the picking page, a quantity
// typed there, F9 takes it; the save delivers it.
TEST_F(GestioneRicevute, OrderPickedOnItsPageAndDeliveredByTheSave)
{
    const uint32_t ordine = aggiungi(
        ordcli, {{"NUMERO", 8}, {"DATA", QDate(2025, 4, 2)}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    // The record number is kept because the delivered quantity is checked on this very line after
    // the save. All 6 pieces are still open at the start.
    const uint32_t riga = aggiungi(ordmovc, {{"NUMERO", 8},
                                             {"DATA", QDate(2025, 4, 2)},
                                             {"DETTAGLIO", 1},
                                             {"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("A1")},
                                             {"IVA", QStringLiteral("22")},
                                             {"QTAORD", 6},
                                             {"PREZZO", 10}});
    // A vehicle line: offered, never chosen.
    aggiungi(ordmovc, {{"NUMERO", 8},
                       {"DATA", QDate(2025, 4, 2)},
                       {"DETTAGLIO", 2},
                       {"TIPO", QStringLiteral("M")},
                       {"ARTICOLO", QStringLiteral("TELAIO1")},
                       {"IVA", QStringLiteral("22")},
                       {"QTAORD", 1},
                       {"PREZZO", 5}});
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_ORDINI->isVisible());
    int liste = 0;
    // Replaces the orders' list window; the form works on the record returned. The counter shows
    // that F5 reached this command once and was not swallowed by another control with the same
    // key.
    f->Lista_ordini = [&] {
        ++liste;
        return ordine;
    };
    // F5 in the grid, the key the hidden " F5 - Precedente" must not take.
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_F5);
    pump();
    EXPECT_EQ(liste, 1);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ORDINE) << ultimo().toStdString();
    EXPECT_EQ(f->PN_ORDINT->text(), QStringLiteral("Ordine n° 8 del 02.04.2025"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Vistare i codici da importare nel documento"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" [Esc] Abbandona [F9] Conferma [F8] Ordina"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3); // the title, A1 and the vehicle
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->dxTS_ORDINE)), QStringLiteral("Ordine"));
    // 6 x 10,00 + 1 x 5,00 still to deliver.
    EXPECT_EQ(f->PN_ORDRES->text(), QStringLiteral("€ 65,00"));
    for (const char *c : {"DBG_ORDSCONTO1", "DBG_ORDSCONTO2", "DBG_ORDSCONTOLIST"})
        EXPECT_GE(f->DBG_ORD->columnByName(QString::fromLatin1(c)), 0) << c;
    QAbstractItemModel *m = f->DBG_ORD->model();
    const int sel = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDSELEZIONE"));
    // Reads the selection mark of a row through the model. Rows are the title at 0, A1 at 1 and
    // the vehicle at 2.
    const auto scelta = [&](int riga) { return m->index(riga, sel).data(Qt::EditRole).toBool(); };
    EXPECT_TRUE(scelta(1));
    EXPECT_FALSE(scelta(2));
    // The vehicle cannot be chosen; " Selezione" chooses what may be, or nothing.
    servizi.prompts.calls.clear();
    // The refusal is visible in two places: setData returns false, and the user gets a message.
    // Without the return value the view would have no sign that the tick was not taken.
    EXPECT_FALSE(m->setData(m->index(2, sel), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice non selezionabile"));
    pump();
    // Answer 2 clears the selection, answer 1 chooses what may be chosen. The title row follows
    // both commands like the articles, while the vehicle stays out even when everything selectable
    // is ticked.
    servizi.prompts.answers.push_back(2);
    f->TB_ORD_SEL->click();
    pump();
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("ATTENZIONE !\n\nCosa fare ?"));
    EXPECT_FALSE(scelta(0));
    EXPECT_FALSE(scelta(1));
    servizi.prompts.answers.push_back(1);
    f->TB_ORD_SEL->click();
    pump();
    EXPECT_TRUE(scelta(0));
    EXPECT_TRUE(scelta(1));
    EXPECT_FALSE(scelta(2));
    // Its tab left for the header asks first: No stays on the rows.
    const QString uscire = QStringLiteral(
        "ATTENZIONE !\n\nIl prelevamento dell'ordine non è stato confermato.\n\nSi vuole uscire lo stesso ?");
    servizi.prompts.answers.push_back(ui::IDNO);
    // userChange stands for a click on the tab, including the question the form may ask. Compared
    // with setCurrentPage, used elsewhere in these tests to bring a page forward, this is the path
    // on which a picking can be abandoned.
    f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_DATI));
    pump();
    EXPECT_EQ(ultimo(), uscire);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ORDINE);
    const int qta = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDQTA"));
    // Seven is more than the 6 still open on the order, so the cell refuses it; 2,5 is within the
    // residual and, with whole quantities not required here, is accepted with its decimal comma.
    EXPECT_FALSE(m->setData(m->index(1, qta), QStringLiteral("7"), Qt::EditRole));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
    EXPECT_TRUE(m->setData(m->index(1, qta), QStringLiteral("2,5"), Qt::EditRole));
    pump();
    static_cast<QAbstractButton *>(f->TB_ORD_PRE)->click();
    pump();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->dxTS_ORDINE));
    // Two lines arrive, the order's title and A1. The total is 2,5 x 10,00, so the typed quantity
    // has replaced the residual of 6.
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("25,00"));
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    // F10 saves from the lines page, its toolbar hidden.
    EXPECT_FALSE(f->TB_CONF->isVisible());
    press(f->DBG_FAT, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();
    // The delivery is recorded by the save: 2.5 of the 6 go to QTACONS. As a residual remains, the
    // order's state changes from "I" to "P", and the stock falls from 20 to 17.5.
    EXPECT_DOUBLE_EQ(valore(ordmovc, riga, "QTACONS"), 2.5);
    ordcli.Refresh();
    ordcli.Go(ordine);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(valore(articoli, a1, "GIACENZA"), 17.5);

    // On the next receipt the order picked again and left by its tab with
    // Yes: the header, the page put away, the order free again.
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    press(f->DBG_FAT, Qt::Key_F5);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ORDINE) << ultimo().toStdString();
    // The failed lock proves that the form holds the order while its lines are on the picking
    // page. After the page is left with Yes the same attempt succeeds, and that lock is given back
    // at once.
    EXPECT_FALSE(ordcli.Rlock(ordine));
    servizi.prompts.answers.push_back(ui::IDYES);
    f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_DATI));
    pump();
    EXPECT_EQ(ultimo(), uscire);
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->dxTS_ORDINE));
    EXPECT_TRUE(ordcli.Rlock(ordine));
    ordcli.Unlock(ordine);
}

// F5 lists only the customer's orders not delivered and not already taken
// into this receipt; with none left it says so and opens no list.
TEST_F(GestioneRicevute, OrdersListedAreTheOpenOnesNotYetTaken)
{
    // Builds an order header that differs in number, state and customer. The three used here cover
    // the reasons for inclusion: 3 is delivered, 4 is partly delivered and written with a
    // lower-case state, 5 belongs to account 1/8. Only 4 should be offered.
    const auto testata = [&](int numero, const char *stato, int ssss) {
        return aggiungi(ordcli, {{"NUMERO", numero},
                                 {"DATA", QDate(2025, 4, 2)},
                                 {"MMCC", 1},
                                 {"SSSS", ssss},
                                 {"STATO", QString::fromLatin1(stato)}});
    };
    testata(3, "E", 7);
    const uint32_t aperto = testata(4, "p", 7);
    testata(5, "I", 8); // another customer
    aggiungi(ordmovc, {{"NUMERO", 4},
                       {"DATA", QDate(2025, 4, 2)},
                       {"DETTAGLIO", 1},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"IVA", QStringLiteral("22")},
                       {"QTAORD", 6},
                       {"QTACONS", 2},
                       {"PREZZO", 10}});
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();

    QList<int> elencati;
    int liste = 0;
    // The callback receives the form's table with its filter in force, so walking it shows exactly
    // what the user would be offered. At the end it both positions the table and returns the
    // record, as the walk has left it at the end of the file.
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [&](Parametri_lista_documenti &p) {
        ++liste;
        elencati.clear();
        for (p.testate->GoTop(); !p.testate->Eof(); p.testate->Skip())
            elencati << p.testate->GetInteger("NUMERO");
        p.testate->Go(aperto);
        return int(aperto);
    };
    press(f->DBG_FAT, Qt::Key_F5);
    pump();
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(elencati, QList<int>{4});
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ORDINE) << ultimo().toStdString();
    press(f->DBG_ORD, Qt::Key_F9);
    pump();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // The title line and A1. From here on the receipt contains order 4, which is what removes it
    // from the next list although its stored state is unchanged.
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);

    // Order 4 is now in the receipt: nothing is left to list.
    servizi.prompts.calls.clear();
    press(f->DBG_FAT, Qt::Key_F5);
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il Cliente non ha Ordini Aperti."));
    EXPECT_TRUE(f->Nel_corpo());
    // The header table is left without the list's filter and scope.
    ordcli.Refresh();
    // The form's own handle is examined here, as a filter or scope left behind would not show on
    // the test's handle. The count of 3 includes the delivered order and the other customer's,
    // which the list had excluded.
    Tabella &oc = f->Ricevuta().Tabella_di(QStringLiteral("ORDCLI"));
    EXPECT_TRUE(oc.QueryText().isEmpty());
    int tutte = 0;
    for (oc.GoTop(); !oc.Eof(); oc.Skip())
        ++tutte;
    EXPECT_EQ(tutte, 3);
}

// The quantity typed on the picking page: never on a value line, refused
// with decimals when quantities are whole, and an article the stock does
// not cover goes back to its residual, unchosen; a covered one is chosen.
TEST_F(GestioneRicevute, PickingQuantityFollowsTheStockAndWholeQuantities)
{
    tab_mag.Go(1);
    // The letter is written after the form has opened and still decides how the picking page
    // treats the stock below.
    tab_mag.ReplaceString("CHEKGIACEN", QStringLiteral("S"));
    tab_mag.Commit();
    const uint32_t ordine = aggiungi(
        ordcli, {{"NUMERO", 9}, {"DATA", QDate(2025, 4, 2)}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    // The line kind follows the first character of the code: a code starting with a point becomes
    // a "V" line, others an "A" line. That is how ".3" gives the text row whose quantity cannot be
    // edited.
    const auto riga = [&](int dettaglio, const char *codice, double qta) {
        aggiungi(ordmovc, {{"NUMERO", 9},
                           {"DATA", QDate(2025, 4, 2)},
                           {"DETTAGLIO", dettaglio},
                           {"TIPO", QString::fromLatin1(*codice == '.' ? "V" : "A")},
                           {"ARTICOLO", QString::fromLatin1(codice)},
                           {"DESC", QStringLiteral("RIGA")},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", qta},
                           {"PREZZO", 1}});
    };
    riga(1, "A1", 5);
    riga(2, "A2", 10); // 8 in stock
    riga(3, ".3", 0);
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // Set directly on the receipt's options, since what counts here is the reaction of the cell
    // and not where the option comes from.
    f->Ricevuta().opzioni.quantita_intere = true;
    f->Lista_ordini = [&] { return ordine; };
    press(f->DBG_FAT, Qt::Key_F5);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ORDINE) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_ORD->rowCount(), 4); // the title, A1, A2, the text line
    QAbstractItemModel *m = f->DBG_ORD->model();
    const int qta = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDQTA"));
    const int sel = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDSELEZIONE"));
    // Joins quantity and selection into one text, so a case can be compared as a whole: a quantity
    // of 6 on a chosen line reads "6/S", the same unchosen "6/-". A quantity put back with the
    // wrong tick would otherwise be easy to miss.
    const auto stato = [&](int r) {
        return m->index(r, qta).data(Qt::EditRole).toString() + QLatin1Char('/') +
               (m->index(r, sel).data(Qt::EditRole).toBool() ? QStringLiteral("S") : QStringLiteral("-"));
    };
    EXPECT_FALSE(m->flags(m->index(0, qta)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(3, qta)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(2, qta)) & Qt::ItemIsEditable);
    const QString prima = stato(1), dopo_a2 = stato(2);
    // An empty message means that the wording is not compared. For the quantity 9 the test still
    // demands that some prompt appears.
    struct Caso
    {
        int riga;
        const char *testo;
        bool accettato;
        const char *messaggio;
    };
    // The cases run in order on the same page. A2 has 10 ordered and 8 in stock: 11 exceeds the
    // order and is refused by the cell; 9 is within the order but not the stock, so it is accepted
    // as input and then put back to 10, unchosen; 6 is covered by both and becomes chosen.
    const Caso casi[] = {
        {1, "2,5", false, "ATTENZIONE ! Impossibile inserire una Qtà con decimali"},
        {1, "0", false, "ATTENZIONE ! Impossibile selezionare una Qtà minore o uguale a zero"},
        {2, "11", false, "ATTENZIONE ! Qtà Ordine non disponibile"},
        {2, "9", true, ""}, // the stock check's own word
        {2, "6", true, ""},
    };
    QStringList stati;
    for (const Caso &k : casi) {
        servizi.prompts.calls.clear();
        EXPECT_EQ(m->setData(m->index(k.riga, qta), QString::fromLatin1(k.testo), Qt::EditRole), k.accettato)
            << k.testo;
        // The state is read only after the events have run, so a correction made after setData has
        // returned is included in it.
        pump();
        if (*k.messaggio) {
            EXPECT_EQ(ultimo(), QString::fromUtf8(k.messaggio)) << k.testo;
        } else if (QLatin1String(k.testo) == QLatin1String("9")) {
            EXPECT_FALSE(servizi.prompts.calls.empty());
        }
        stati << stato(k.riga);
    }
    EXPECT_EQ(dopo_a2.right(1), QStringLiteral("-")); // offered unchosen: 10 not in stock
    EXPECT_EQ(stati, (QStringList{prima, prima, dopo_a2, dopo_a2, stato(2)}));
    EXPECT_TRUE(stato(2).endsWith(QStringLiteral("/S")));
    Tabella &p = f->Ricevuta().Righe_ordine();
    // Record 3 is A2, as the title takes record 1 and A1 record 2. The check shows that the
    // accepted 6 has reached the table and not just the view.
    p.Go(3);
    EXPECT_DOUBLE_EQ(p.GetDouble("QTA"), 6);
    // Enter from the quantity goes to the price and from there back.
    f->DBG_ORD->setFocus();
    f->DBG_ORD->setCurrentIndex(m->index(2, qta));
    press(f->DBG_ORD, Qt::Key_Return);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDPREZZO")));
    press(f->DBG_ORD, Qt::Key_Return);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), qta);
    EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 2);
    press(f->DBG_ORD, Qt::Key_Escape);
    pump();
}

// The "Modello" button opens the report designer on the causal's model,
// for a new receipt too.
TEST_F(GestioneRicevute, DesignerOpensOnTheCausalsModel)
{
    modifica(causali, causale, {{"MODULO", QStringLiteral("RICEVUTA")}});
    causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("RICEVUTA"), QStringLiteral("RICEVUTA_FISCALE.rtm")));
    QStringList titoli;
    auto disegnatore = [&] {
        // Notes the dialog's title and closes it. The closing is required: the designer runs as a
        // modal window, and the click would not return while it stays open.
        driveModal({[&titoli](QWidget *d) {
            titoli << d->windowTitle();
            d->close();
        }});
        f->Image3->click();
        pump();
    };
    ASSERT_NE(f->Image3, nullptr);
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    disegnatore();
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[0].endsWith(QStringLiteral("RICEVUTA_FISCALE.rtm"))) << titoli[0].toStdString();
    // A double click on the number's caption opens it too.
    QWidget *numero = nullptr;
    // The caption is recognised by its buddy, the number field it belongs to, so the test does not
    // depend on an object name for it.
    for (QLabel *l : f->AE_NUMERO->parentWidget()->findChildren<QLabel *>())
        if (l->buddy() == f->AE_NUMERO)
            numero = l;
    ASSERT_NE(numero, nullptr);
    titoli.clear();
    driveModal({[&titoli](QWidget *d) {
        titoli << d->windowTitle();
        d->close();
    }});
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), numero->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(numero, &doppio);
    pump();
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[0].endsWith(QStringLiteral("RICEVUTA_FISCALE.rtm"))) << titoli[0].toStdString();
    // The small picture beside it: the picking list's model.
    ASSERT_NE(f->Image9, nullptr);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELFAT"), QStringLiteral("PRELFAT.rtm")));
    titoli.clear();
    driveModal({[&titoli](QWidget *d) {
        titoli << d->windowTitle();
        d->close();
    }});
    f->Image9->click();
    pump();
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[0].endsWith(QStringLiteral("PRELFAT.rtm"))) << titoli[0].toStdString();
}

// " Lista Prelievo": the article lines not deleted, in their order, on the
// model PRELFAT; description lines and deleted lines stay off the list.
TEST_F(GestioneRicevute, PickingListPrintsTheLiveArticleLines)
{
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELFAT"), QStringLiteral("PRELFAT.rtm")));
    QTemporaryDir cartella;
    // Collects the text of what is printed, one entry per print. With no lines in the receipt the
    // button gives only a message and the collection stays empty.
    Stampe_pdf stampe(cartella.path());
    f->TB_PRELIEVO->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
    EXPECT_EQ(stampe.testi.size(), 0);

    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("4")));
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".3")));
    EXPECT_TRUE(cella(r, "DESC", QStringLiteral("CONSEGNA A MANO")));
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    Tabella &b = f->Ricevuta().Buffer();
    ASSERT_EQ(b.RecCount(), 3u);
    // Segna_eliminata works on the current record, so the buffer is moved to A1's line first. The
    // line remains in the buffer with its mark, and the print has to skip it.
    b.Go(3);
    f->Ricevuta().Segna_eliminata();
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    f->TB_PRELIEVO->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
    // One of the three lines qualifies: A2 is a live article, ".3" is a description and A1 is
    // marked as deleted.
    const QString &t = stampe.testi[0];
    EXPECT_TRUE(t.contains(QStringLiteral("DADO M8"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("VITE 6X40")));
    EXPECT_FALSE(t.contains(QStringLiteral("CONSEGNA A MANO")));
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA PRELIEVO - Documento")));
    EXPECT_TRUE(t.contains(QStringLiteral("06.05.2025")));
    EXPECT_FALSE(t.contains(QStringLiteral("in ordine di")));
    // The lines are as they were, none filtered out.
    EXPECT_EQ(b.RecCount(), 3u);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 3);
}

// Ctrl+S marks the current article line for the board and the clipboard,
// Ctrl+T turns every "A"/"V" line to the opposite of the first one's mark;
// a deleted line never takes it.
TEST_F(GestioneRicevute, CtrlKeysMarkTheLines)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    for (const char *codice : {"a2", "a1"}) {
        r = nuovaRiga();
        EXPECT_TRUE(cella(r, "ARTICOLO", QString::fromLatin1(codice)));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    }
    Tabella &b = f->Ricevuta().Buffer();
    ASSERT_EQ(b.RecCount(), 3u);
    // The line in the middle is marked deleted so that both key commands have to deal with it
    // between two live ones.
    b.Go(2);
    f->Ricevuta().Segna_eliminata();
    // Writes the marks of the buffer as one digit per record: "001" means that only the third line
    // is marked. The walk moves the buffer's position, which is why it is used between the key
    // presses and not inside a command.
    auto segni = [&] {
        QString s;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            s += QString::number(b.GetInteger("SELEZIONA"));
        }
        return s;
    };
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(2);
    // Row 2 is record 3, hence "001". The next key looks at the first line, finds it unmarked and
    // marks the live lines, giving "101"; pressed again it finds the first one marked and clears
    // them. The deleted second line shows 0 throughout.
    press(f->DBG_FAT, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(segni(), QStringLiteral("001"));
    press(f->DBG_FAT, Qt::Key_T, Qt::ControlModifier); // the first, A1, is unmarked: all marked
    EXPECT_EQ(segni(), QStringLiteral("101"));
    press(f->DBG_FAT, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(segni(), QStringLiteral("000"));
}

// A residual marked for dropping leaves the order when its lines are taken:
// the undelivered line goes, the article's commitment falls by it, the
// order keeps its other line and is partly delivered.
TEST_F(GestioneRicevute, DroppedResidualLeavesTheOrderOnTaking)
{
    const QDate data(2025, 4, 2);
    const uint32_t ordine =
        aggiungi(ordcli, {{"NUMERO", 9}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("P")}});
    const uint32_t r1 = aggiungi(ordmovc, {{"NUMERO", 9},
                                           {"DATA", data},
                                           {"DETTAGLIO", 1},
                                           {"TIPO", QStringLiteral("A")},
                                           {"ARTICOLO", QStringLiteral("A1")},
                                           {"DESC", QStringLiteral("VITE 6X40")},
                                           {"IVA", QStringLiteral("22")},
                                           {"QTAORD", 6},
                                           {"QTACONS", 2},
                                           {"PREZZO", 10},
                                           {"IMPORTO", 60}});
    const uint32_t r2 = aggiungi(ordmovc, {{"NUMERO", 9},
                                           {"DATA", data},
                                           {"DETTAGLIO", 2},
                                           {"TIPO", QStringLiteral("A")},
                                           {"ARTICOLO", QStringLiteral("A2")},
                                           {"DESC", QStringLiteral("DADO M8")},
                                           {"IVA", QStringLiteral("10")},
                                           {"QTAORD", 5},
                                           {"PREZZO", 2.5},
                                           {"IMPORTO", 12.5}});
    // A2's commitment is set to 5, the quantity of its order line. Dropping that line must
    // therefore bring it to exactly 0.
    articoli.Go(a1 + 1);
    articoli.ReplaceDouble("IMPEGNATO", 5);
    articoli.Commit();
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    f->Lista_ordini = [&] { return ordine; };
    f->TB_ORDINI->click();
    pump();
    Tabella &p = f->Ricevuta().Righe_ordine();
    ASSERT_EQ(p.RecCount(), 3u); // the title, A1 and A2
    // F8 by description: the title (no kind) first, then DADO before VITE.
    servizi.prompts.answers.push_back(3);
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F8);
    pump();
    // The sort is carried out with an index file in the second common area, and the test checks
    // that it is created under this name.
    EXPECT_TRUE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_ORDRIC1.NTX"))));
    const int codice = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
    ASSERT_GE(codice, 0);
    QAbstractItemModel *m = f->DBG_ORD->model();
    EXPECT_EQ(m->index(1, codice).data().toString().trimmed(), QStringLiteral("A2"));
    EXPECT_EQ(m->index(2, codice).data().toString().trimmed(), QStringLiteral("A1"));
    // Go takes the record number, which the new sort order does not change: A2 is still record 3
    // although it is now shown in row 1. The assertion below guards against marking the wrong
    // line.
    p.Go(3);
    ASSERT_EQ(p.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    p.ReplaceDouble("ELIMINATO", 1);
    p.Commit();
    servizi.prompts.answers.push_back(ui::IDYES);
    static_cast<QAbstractButton *>(f->TB_ORD_PRE)->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSono stati selezionati Articoli Residui da eliminare "
                                       "dall'Ordine.\n\nSi è sicuri di procedere con l'operazione ?"));
    EXPECT_TRUE(f->Nel_corpo());
    ASSERT_EQ(f->Ricevuta().Buffer().RecCount(), 2u); // the title and A1, 4 taken
    // The receipt has not been saved at this point. The order is changed by the taking itself:
    // A2's line is deleted and its commitment released, while A1's line keeps its 6 ordered
    // pieces.
    ordmovc.Refresh();
    ordmovc.Go(r2);
    EXPECT_TRUE(ordmovc.IsDeleted());
    ordmovc.Go(r1);
    EXPECT_FALSE(ordmovc.IsDeleted());
    EXPECT_DOUBLE_EQ(ordmovc.GetDouble("QTAORD"), 6);
    EXPECT_DOUBLE_EQ(valore(articoli, a1 + 1, "IMPEGNATO"), 0);
    ordcli.Refresh();
    ordcli.Go(ordine);
    // The order survives because A1 is still on it, and it stays "P" from the 2 pieces delivered
    // earlier. Its goods total is 60, the amount of the remaining line, with A2's 12.5 no longer
    // in it.
    EXPECT_FALSE(ordcli.IsDeleted());
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(ordcli.GetDouble("TMER"), 60);
}

// F12 in the grid: every usable line of the customer's quote at once, under
// its title; the article the stock does not cover comes with quantity 0,
// the vehicle line is left out, the quote's discount becomes the empty
// receipt's and the quote itself is not changed.
TEST_F(GestioneRicevute, QuoteLinesTakenAtOnceWithF12)
{
    Tabella preventi, prevemov;
    apriTabella(preventi, QStringLiteral("PREVENTI"));
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    tab_mag.Go(1);
    tab_mag.ReplaceString("CHEKGIACEN", QStringLiteral("S"));
    tab_mag.Commit();
    const QDate data(2025, 4, 3);
    const uint32_t preventivo = aggiungi(
        preventi,
        {{"NUMERO", 5}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"SCONTO1", 5}, {"STATO", QStringLiteral("A")}});
    // Adds a line to quote 5. The three calls below cover a line the stock can serve, a vehicle
    // that is skipped and an article asked for 10 with 8 on hand.
    auto riga = [&](const char *tipo, const char *codice, double qta, double prezzo) {
        aggiungi(prevemov, {{"NUMERO", 5},
                            {"DATA", data},
                            {"TIPO", QString::fromLatin1(tipo)},
                            {"ARTICOLO", QString::fromLatin1(codice)},
                            {"IVA", QStringLiteral("22")},
                            {"QTA", qta},
                            {"PREZZO", prezzo}});
    };
    riga("A", "A1", 3, 10);
    riga("M", "TELAIO1", 1, 9000);
    riga("A", "A2", 10, 2.5); // 8 in stock
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_OFFERTE->isVisible());
    int liste = 0;
    // Stands in for the quotes' list and returns the quote's record. Unlike the order there is no
    // picking page afterwards; F12 puts the lines straight into the receipt.
    f->Lista_preventivi = [&] {
        ++liste;
        return preventivo;
    };
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_F12);
    pump();
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Qtà non disponibile."))) << ultimo().toStdString();
    Tabella &b = f->Ricevuta().Buffer();
    // A title, A1 and A2: of the four rows that might be expected the vehicle is missing. The
    // title is a ".3" description line naming the quote's number and date.
    ASSERT_EQ(b.RecCount(), 3u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Offerta n. 5 del 03.04.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 30);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
    // The quote's 5 % goes to the header of the receipt. The goods label still shows 30,00, the
    // plain sum of the lines, because a header discount is not taken off there.
    EXPECT_DOUBLE_EQ(f->Ricevuta().testata.sconto1, 5);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("30,00"));

    // The quote is read only.
    preventi.Refresh();
    preventi.Go(preventivo);
    EXPECT_EQ(preventi.GetTrimString("STATO"), QStringLiteral("A"));
}

// The firm's own checks of GESRIC.ini, read at every save.
// F10 checks under the hourglass, saying so; without the XML-PDF area it
// warns and goes on; a refusal gives the header's hint back.
TEST_F(GestioneRicevute, SaveUnderTheHourglassWarnsOfTheMissingArea)
{
    // With the area empty the save can produce no files for it, so a warning is expected but not a
    // stop.
    Sessione_corrente().Area_xmlpdf.clear();
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    windowKey(f->DBG_FAT, Qt::Key_F9);
    bool clessidra = false, ammessa = false;
    QString stato;
    // This check runs inside the save, which makes it the place to see the cursor and the status
    // while the work is going on. It returns a captured flag, so the same callback refuses the
    // first F10 and lets the second one through.
    f->Ricevuta().controlli_personalizzati = [&] {
        // The cursor pointer is tested before its shape is asked for, as Qt returns null when no
        // override cursor is set.
        clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        stato = f->SB_INFO->panelText(0);
        return ammessa;
    };
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    servizi.prompts.calls.clear();
    windowKey(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(stato, QStringLiteral(" Verifica documento in corso ..."));
    // The comparison covers the full list of prompts: the missing area is reported once, and the
    // refusal from the callback adds no message of its own.
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nImpossibile "
                                         "generare il file di stampa in PDF,\nla Fattura Elettronica XML e l'invio "
                                         "delle Email.")});
    EXPECT_EQ(salvata, 0u);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    // The wait cursor has to be taken off on the refused path too, or the application would keep
    // showing it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ammessa = true;
    windowKey(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_GT(salvata, 0u) << ultimo().toStdString();
}

// After the posting the tables are opened afresh; one that cannot be
// opened any more (here gone from the folder while the save ran) leaves the
// receipt stored, unprinted, and the form closes without its question.
TEST_F(GestioneRicevute, TablesThatCannotBeReopenedCloseTheFormAfterTheSave)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    windowKey(f->DBG_FAT, Qt::Key_F9);
    // The path is taken from the form's own handle on the payment table, so it is certain to be
    // the file the form will try to open again.
    const std::filesystem::path file = f->Ricevuta().Tabella_di(QStringLiteral("TAB_TPA")).FilePath();
    std::filesystem::path altrove = file;
    altrove += ".via";
    // The check runs before the posting and returns true, so the file disappears after the save
    // has begun. The handle already open serves the posting; it is the fresh opening afterwards
    // that finds nothing.
    f->Ricevuta().controlli_personalizzati = [&] {
        std::filesystem::rename(file, altrove);
        return true;
    };
    uint32_t stampata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { stampata = rec; };
    windowKey(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // The file is put back before the results are checked, so the rest of the test and the
    // clean-up find the folder complete.
    std::filesystem::rename(altrove, file);
    // The closed form and the missing print show how the save ended, and the one live record shows
    // that the receipt was nevertheless stored.
    EXPECT_EQ(FM_GESRIC, nullptr);
    EXPECT_EQ(stampata, 0u);
    EXPECT_EQ(Record_vivi(ricevute), 1);
}

// Writes a rule into GESRIC.ini while the form is already open and shows that F10 applies it. The
// first save is stopped by the rule's message with nothing stored; once the field is filled the
// same key stores the receipt.
TEST_F(GestioneRicevute, TheFirmsOwnChecksStopTheSave)
{
    const QString cartella = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
    QDir().mkpath(cartella);
    // The file object goes out of scope at the end of the lambda, which closes the file and writes
    // it out before F10 reads it.
    auto scrivi = [&cartella](const char *testo) {
        QFile ini(cartella + QStringLiteral("/GESRIC.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(testo);
    };
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    press(f->DBG_FAT, Qt::Key_F9);
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    // A rule consists of a name, a condition and, after "||", the text shown when the condition is
    // true. The field name in angle brackets is replaced by what the field contains: with empty
    // notes the condition holds and the save stops, with "PAGATO" it does not.
    scrivi("[CONTROLLI]\nED_NOTE=EMPTY(\"<ED_NOTE>\")||Specificare le note\n");
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSpecificare le note"));
    EXPECT_EQ(salvata, 0u);
    EXPECT_EQ(Record_vivi(ricevute), 0);
    f->ED_NOTE->setText(QStringLiteral("PAGATO"));
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_GT(salvata, 0u) << ultimo().toStdString();
    EXPECT_EQ(Record_vivi(ricevute), 1);
    QFile::remove(cartella + QStringLiteral("/GESRIC.ini"));
}

// Saves a receipt, loads it and deletes it with F3. Unlike the cancellation in the first test, the
// deletion leaves no header and no detail lines, gives the 2 pieces back to the stock (8, 6, then
// 8 again) and moves the counter back.
TEST_F(GestioneRicevute, DeletedReceiptGivesItsNumberBack)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    press(f->DBG_FAT, Qt::Key_F9);
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(valore(tab_auv, 1, "AU_NUM2"), 5);
    ASSERT_TRUE(f->Carica_dati(salvata));
    // F3 asks for confirmation, so the answer is queued before the key is pressed.
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    EXPECT_TRUE(
        servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nEliminazione Ricevuta.\n\nConfermi ?")));
    EXPECT_EQ(Record_vivi(ricevute), 0);
    EXPECT_EQ(Record_vivi(ricmov), 0);
    // The counter ends at 0 and not at the 4 it was seeded with. No receipt is left in the table
    // at this point.
    EXPECT_DOUBLE_EQ(valore(tab_auv, 1, "AU_NUM2"), 0);
    EXPECT_DOUBLE_EQ(valore(articoli, 2, "GIACENZA"), 8);
    EXPECT_FALSE(f->Caricato);
}

// A deletion ends like the save: a table that cannot be opened afresh
// leaves the receipt deleted and the form closes without its question.
TEST_F(GestioneRicevute, TablesThatCannotBeReopenedCloseTheFormAfterTheDeletion)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    press(f->DBG_FAT, Qt::Key_F9);
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();
    ASSERT_TRUE(f->Carica_dati(salvata));
    const std::filesystem::path file = f->Ricevuta().Tabella_di(QStringLiteral("TAB_TPA")).FilePath();
    std::filesystem::path altrove = file;
    altrove += ".via";
    // Here the file is moved after the receipt has been loaded and before F3, so the deletion
    // works with the handle already open and the fresh opening at its end fails.
    std::filesystem::rename(file, altrove);
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    std::filesystem::rename(altrove, file);
    // The form is gone without an exit question, while the deletion is complete: no live receipt
    // remains and A2 is back to 8 pieces.
    EXPECT_EQ(FM_GESRIC, nullptr);
    EXPECT_EQ(Record_vivi(ricevute), 0);
    EXPECT_DOUBLE_EQ(valore(articoli, 2, "GIACENZA"), 8);
}

} // namespace

// Del marks a line out of the totals and back, Ctrl+Del removes it, Ctrl+Ins
// opens a blank line before the current one; the save stores what is left,
// in the grid's order. On a receipt taken over by accounting none of the
// three changes anything.
TEST_F(GestioneRicevute, LinesInsertedMarkedAndRemovedWithTheirTotals)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("4")));
    // 3 x 10,00 + 4 x 2,50.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("40,00"));
    Tabella &b = f->Ricevuta().Buffer();
    f->DBG_FAT->setFocus();

    // Marking A1 takes its 30,00 out of the total and leaves 10,00. The second Del clears the same
    // mark and the amount returns, so the key works as a switch on the line's ELIMINATO field.
    f->DBG_FAT->goToRow(0);
    press(f->DBG_FAT, Qt::Key_Delete);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("10,00"));
    b.Go(1);
    EXPECT_EQ(b.GetInteger("ELIMINATO"), 1);
    press(f->DBG_FAT, Qt::Key_Delete);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("40,00"));
    b.Go(1);
    EXPECT_EQ(b.GetInteger("ELIMINATO"), 0);

    // A line marked, then removed, leaves the totals once.
    f->DBG_FAT->goToRow(1);
    press(f->DBG_FAT, Qt::Key_Delete);
    press(f->DBG_FAT, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    // The marked A2 line had already left the total when it was removed. Taken off a second time
    // it would have given 20,00 instead of 30,00.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("30,00"));

    f->DBG_FAT->goToRow(0);
    press(f->DBG_FAT, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    // The new line takes row 0 and becomes the current one, so the values typed next go into it
    // and A1 moves down to row 1. With 2 x 2,50 the total rises from 30,00 to 35,00.
    EXPECT_EQ(f->DBG_FAT->currentIndex().row(), 0);
    EXPECT_TRUE(cella(0, "TIPO", QStringLiteral("A")));
    EXPECT_TRUE(cella(0, "ARTICOLO", QStringLiteral("a2")));
    EXPECT_TRUE(cella(0, "QTA", QStringLiteral("2")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("35,00"));
    press(f->DBG_FAT, Qt::Key_F9);

    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();
    // 30,00 + 22 % and 5,00 + 10 %: 36,60 + 5,50.
    EXPECT_DOUBLE_EQ(valore(ricevute, salvata, "TMER"), 35);
    EXPECT_DOUBLE_EQ(ricevute.GetDouble("TGEN"), 42.10);
    QStringList righe;
    ricmov.Refresh();
    // The stored lines are read by record number, which is the order in which the save wrote them.
    // A1 was typed first, but A2 now stands before it in the grid, and the file has to follow the
    // grid.
    for (uint32_t i = 1; i <= ricmov.RecCount(); ++i) {
        ricmov.Go(i);
        if (!ricmov.IsDeleted())
            righe << ricmov.GetTrimString("ARTICOLO") + QStringLiteral(" x") + QString::number(ricmov.GetDouble("QTA"));
    }
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A2 x2"), QStringLiteral("A1 x3")}));
    EXPECT_DOUBLE_EQ(valore(articoli, a1, "GIACENZA"), 17);
    EXPECT_DOUBLE_EQ(valore(articoli, a1 + 1, "GIACENZA"), 6);

    // Taken over by accounting: the lines stay as stored.
    totfat.Refresh();
    totfat.Go(1);
    // The record is locked for the change and released afterwards, so the form finds it free when
    // it loads the receipt.
    ASSERT_TRUE(totfat.Rlock(1));
    totfat.ReplaceDouble("STATUS", 1);
    totfat.Commit();
    totfat.Unlock(1);
    ASSERT_TRUE(f->Carica_dati(salvata));
    // STATUS 1 in TOTFAT is what makes the loaded receipt read-only. F9 still opens the lines page
    // for reading; the three keys that would alter lines have no effect.
    ASSERT_TRUE(f->Ricevuta().Sola_lettura());
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(0);
    press(f->DBG_FAT, Qt::Key_Delete);
    press(f->DBG_FAT, Qt::Key_Delete, Qt::ControlModifier);
    press(f->DBG_FAT, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    // The buffer is asked for again after the receipt has been loaded. Record 1 is A2, as saved,
    // neither marked nor removed.
    Tabella &c = f->Ricevuta().Buffer();
    c.Go(1);
    EXPECT_EQ(c.GetInteger("ELIMINATO"), 0);
    EXPECT_FALSE(c.IsDeleted());
    EXPECT_EQ(c.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
}

// The lines page hides the header's tool bar and F10 saves nothing there; F9
// goes back to the payment kind. Lines without value name themselves in the
// amount ("IM" is goods on a receipt); the current row is money green.
TEST_F(GestioneRicevute, LinesPageKeysToolBarAndAmountTexts)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    windowKey(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    for (QWidget *b : std::initializer_list<QWidget *>{f->TB_CONF, f->TB_TOTALE, f->TB_PULIZIA, f->TB_PRELIEVO})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    // The columns the rows are drawn by ride hidden after the fourteen shown.
    for (const char *campo : {"PUNTA", "ELIMINATO", "ORDINE", "TIPOCODICE", "SELEZIONA"}) {
        const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(campo));
        EXPECT_GE(c, 14) << campo;
        if (c >= 0) {
            EXPECT_TRUE(f->DBG_FAT->isColumnHidden(c)) << campo;
        }
    }
    // Three equal lines of 2 x 10,00 differ in their unit. "OM" shows a text in place of the
    // amount, "IM" shows the plain 20,00, and the third one, without a unit, is turned into a
    // warranty line below.
    for (const char *um : {"OM", "IM", ""}) {
        const int r = nuovaRiga();
        ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
        ASSERT_TRUE(cella(r, "QTA", QStringLiteral("2")));
        if (*um) {
            ASSERT_TRUE(cella(r, "UM", QString::fromLatin1(um)));
        }
    }
    ASSERT_TRUE(cella(2, "GARANZIA", QStringLiteral("S")));
    const int importo = f->DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPORTO"));
    const auto testo = [&](int r) {
        return f->DBG_FAT->model()->index(r, importo).data(Qt::DisplayRole).toString().trimmed();
    };
    EXPECT_EQ(testo(0), QStringLiteral("Omaggio solo IVA"));
    EXPECT_EQ(testo(1), QStringLiteral("20,00"));
    EXPECT_EQ(testo(2), QStringLiteral("Garanzia"));
    focusOn(f->DBG_FAT);
    f->DBG_FAT->goToRow(1);
    pump();
    const auto sfondo = [&](int r) {
        return f->DBG_FAT->model()->index(r, importo).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(1), QColor(192, 220, 192));
    EXPECT_NE(sfondo(0), QColor(192, 220, 192));
    // The total stock's panel: light blue once the warehouse keeps deposits.
    EXPECT_EQ(f->LB_D_GIATOT->palette().color(QPalette::Window), QColor(Qt::white));
    // The warehouse setting is changed while the form is open. The panel takes its new colour when
    // the grid moves to another line, which is why the row is changed before the second check.
    modifica(tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    f->DBG_FAT->goToRow(0);
    pump();
    EXPECT_EQ(f->LB_D_GIATOT->palette().color(QPalette::Window), QColor(172, 230, 242));

    f->Stampa_ricevuta = [](uint32_t) {};
    windowKey(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(QApplication::focusWidget(), f->ED_TIPOPAGCAS);
    for (QWidget *b : std::initializer_list<QWidget *>{f->TB_CONF, f->TB_TOTALE, f->TB_PULIZIA, f->TB_PRELIEVO})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

// Enter in a cell goes by the line's kind and code: -1 the next column, 0
// the next line (columns: 0 kind, 1 code, 2 description, 3 unit, 4 VAT,
// 5 quantity, 6 price, 7 amount, 8 warranty, 9-11 discounts, 12-13 account).
TEST_F(GestioneRicevute, EnterMovesByTheLineKind)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // One line to be built and the Enter moves expected on it, as pairs of column left and answer.
    // An example: on ".1" without VAT code Enter in the description (2) goes to the VAT (4); on
    // "TRASP" with VAT "22" it goes from the unit (3) straight to the amount (7), past the code
    // already there.
    struct Riga
    {
        const char *tipo, *articolo, *iva;
        int tipocodice, tipoinp;
        std::vector<std::pair<int, int>> salti; // from -> to
    };
    const std::vector<Riga> righe{
        {"V", ".1", "", 0, 0, {{2, 4}, {3, 4}, {5, 7}, {9, 12}, {13, 0}, {12, -1}}},
        {"V", ".5", "22", 0, 0, {{4, 7}, {11, 12}}},
        {"V", ".2", "", 0, 0, {{2, 3}, {7, 9}, {13, 0}, {4, -1}}},
        {"V", ".3", "", 0, 0, {{1, -1}, {2, 0}, {5, 0}}},
        {"V", ".8", "", 0, 0, {{2, -1}, {6, -1}}},
        {"V", "TRASP", "", 1, 1, {{2, 4}, {7, 12}, {13, 0}}},
        {"V", "TRASP", "22", 1, 1, {{3, 7}, {6, 7}}},
        {"V", "IMBALLO", "22", 1, 0, {{2, 5}, {6, 12}, {5, -1}}},
        {"V", "VARIE", "22", 0, 0, {{4, 5}, {7, 9}, {9, -1}, {13, 0}}},
        {"V", "VARIE", "", 2, 0, {{5, 5}}},
        {"", "", "", 0, 0, {{6, 9}, {3, -1}}},
        {"A", "A1", "", 0, 0, {{2, 4}}},
        {"A", "A1", "22", 0, 0, {{1, 5}, {6, 0}}},
    };
    Tabella &b = f->Ricevuta().Buffer();
    // The grid is detached while records are appended directly to its table and attached again
    // when they are complete, so it does not react to half-filled lines.
    f->DBG_FAT->attachTable(nullptr);
    for (const Riga &r : righe) {
        b.AppendBlank();
        b.ReplaceString("TIPO", QString::fromLatin1(r.tipo));
        b.ReplaceString("ARTICOLO", QString::fromLatin1(r.articolo));
        b.ReplaceString("IVA", QString::fromLatin1(r.iva));
        b.ReplaceDouble("TIPOCODICE", r.tipocodice);
        b.ReplaceDouble("TIPOINP", r.tipoinp);
        b.ReplaceDouble("QTA", 1);
        b.Commit();
    }
    f->DBG_FAT->attachTable(&b);
    pump();
    for (size_t i = 0; i < righe.size(); ++i) {
        f->DBG_FAT->goToRow(int(i));
        // enterColumn takes the record number and the column being left. Records count from 1, so
        // the line at index i is record i + 1, and goToRow has made that line the current one
        // beforehand.
        for (const auto &[da, a] : righe[i].salti)
            EXPECT_EQ(f->DBG_FAT->enterColumn(uint32_t(i + 1), da), a)
                << righe[i].articolo << "/" << righe[i].iva << " from " << da;
    }
    // A charge code is drawn as the charges are, a selected line in its green.
    b.Go(12);
    b.ReplaceDouble("SELEZIONA", 1);
    b.Commit();
    f->DBG_FAT->reload();
    f->DBG_FAT->goToRow(12);
    const auto sfondo = [&](int r) {
        return f->DBG_FAT->model()->index(r, 2).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(5), QColor(255, 232, 198));
    EXPECT_EQ(sfondo(0), QColor(255, 232, 198)); // ".1"
    EXPECT_EQ(sfondo(11), QColor(227, 240, 227));
}

// The VAT cell takes a sales code as typed; a code not found, or one the
// receipts may not use (split payment), opens the list " Codice Iva " of the
// usable ones, and nothing chosen there refuses the value.
TEST_F(GestioneRicevute, VatCellFoundOrChosenInItsList)
{
    // A second code at 22 % that is marked with IVANO 1. Having the same rate as "22", it shows
    // that the code itself decides whether it may be used.
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("SP")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
    tab_iva.Unlock(0);
    QStringList titoli, offerti;
    QString scelto;
    // Stands in for the list window: it notes the title and the codes offered and chooses the one
    // named in scelto. The walk ends past the last record, so the table is moved back to the
    // choice; 0 means that nothing was chosen.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titoli << p.titolo;
        offerti.clear();
        uint32_t r = 0;
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            offerti << t.GetTrimString("CODICE");
            if (t.GetTrimString("CODICE") == scelto)
                r = t.RecNo();
        }
        if (r > 0)
            t.Go(r);
        return int(r);
    };
    // Clears the global hook when the test ends, also when an assertion leaves it early. It is
    // declared after the variables the lambda refers to, so it is destroyed before them and the
    // hook does not outlive what it uses.
    struct Senza_lista
    {
        ~Senza_lista() { Ganci_lib().liste.lista = {}; }
    } senza;
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".1")));
    Tabella &b = f->Ricevuta().Buffer();
    const auto iva = [&] {
        b.Go(uint32_t(r + 1));
        return b.GetTrimString("IVA");
    };
    EXPECT_TRUE(cella(r, "IVA", QStringLiteral("10")));
    EXPECT_EQ(iva(), QStringLiteral("10"));
    EXPECT_TRUE(titoli.isEmpty());
    scelto = QStringLiteral("22");
    // Code 99 does not exist, so the list opens and its choice, 22, is stored instead of the text
    // typed. "SP" is missing from the offer.
    EXPECT_TRUE(cella(r, "IVA", QStringLiteral("99")));
    EXPECT_EQ(iva(), QStringLiteral("22"));
    ASSERT_EQ(titoli, QStringList{QStringLiteral(" Codice Iva ")});
    offerti.sort();
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("10"), QStringLiteral("22")}));
    scelto.clear();
    // The code is found but not allowed, so it opens the list too; with nothing chosen the cell is
    // refused and keeps its earlier 22.
    EXPECT_FALSE(cella(r, "IVA", QStringLiteral("sp")));
    EXPECT_EQ(titoli.size(), 2);
    EXPECT_EQ(iva(), QStringLiteral("22"));
}

// The article commands of a line: Ctrl+A the article form, Ctrl+P the sales
// history with the customer, Ctrl+R the costs only with the administrator's
// password, Ctrl+B an alternative and Ctrl+K the catalogue's article typed
// into the code cell, Ctrl+L a price list's price into the line.
TEST_F(GestioneRicevute, ArticleCommandsOfTheLines)
{
    // Keeps the session's working year and restores it on leaving the test, whichever way it is
    // left.
    struct Anno
    {
        int prima = Sessione_corrente().Anno_lavoro;
        ~Anno() { Sessione_corrente().Anno_lavoro = prima; }
    } anno;
    Sessione_corrente().Anno_lavoro = 2025;
    std::vector<Statistica_articolo> storici;
    Ganci_lib().liste.statistica_articolo = [&](const Statistica_articolo &s) { storici.push_back(s); };
    Tabella artcata, artalt;
    apriTabella(artcata, QStringLiteral("ARTCATA"));
    apriTabella(artalt, QStringLiteral("ARTALT"));
    aggiungi(artcata, {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("DADO M8")}});
    aggiungi(artalt, {{"ARTICOLO", QStringLiteral("A1")}, {"CODICEALT", QStringLiteral("A2")}});
    // This general list serves the catalogue command; it takes the first record, which is A2. The
    // alternatives have a hook of their own with the same behaviour, so both commands should
    // propose A2.
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    Ganci_lib().liste.alternativi = [](Parametri_lista_alternativi &p) {
        p.artalt->GoTop();
        return int(p.artalt->RecNo());
    };
    double scelto = 0;
    // Chooses the price list whose price equals scelto, and -1 when none does. The prices arrive
    // as formatted text and are turned into numbers for the comparison.
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        for (size_t i = 0; i < righe.size(); ++i)
            if (Stringa_in_numero(righe[i].prezzo) == scelto)
                return int(i);
        return -1;
    };
    int aperto = 0;
    f->Apri_articolo = [&](int r) { aperto = r; };
    modifica(articoli, a1, {{"PREZZO_2", 9}});
    articoli.Unlock(0);

    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("20,00"));
    // Finds the cell editor by looking for a visible line edit inside the grid and returns its
    // text. The word in brackets for a closed editor keeps that case apart from an open but empty
    // one.
    const auto editore = [&]() -> QString {
        for (QLineEdit *l : f->DBG_FAT->viewport()->findChildren<QLineEdit *>())
            if (l->isVisible())
                return l->text();
        return QStringLiteral("(chiuso)");
    };
    // Escape goes to the widget that has the focus, the open cell editor, so the proposed code is
    // dropped. The focus then returns to the grid for the next command.
    const auto chiudi = [&] {
        if (QWidget *w = QApplication::focusWidget())
            press(w, Qt::Key_Escape);
        pump();
        f->DBG_FAT->setFocus();
    };
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(0, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC")));

    press(f->DBG_FAT, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, int(a1));
    press(f->DBG_FAT, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(storici.size(), 1u);
    EXPECT_EQ(storici[0].mmcc, 1);
    EXPECT_EQ(storici[0].ssss, 7);
    // No password given: no cost history (a lower-case "s" of ATINPTOT
    // does not open the costs).
    modifica(tab_mag, 1, {{"ATINPTOT", QStringLiteral("s")}});
    tab_mag.Unlock(0);
    QString testo_password;
    // The dialog's text is collected before it is rejected, since afterwards it can no longer be
    // read. Rejecting it counts as no password, and the history stays at the one request made by
    // Ctrl+P.
    driveModal({[&](QWidget *w) {
        for (QLabel *l : w->findChildren<QLabel *>())
            testo_password += l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }});
    press(f->DBG_FAT, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(storici.size(), 1u);
    EXPECT_TRUE(testo_password.contains(QStringLiteral("Operazione consentita solo all'Amministratore di Sistema")))
        << testo_password.toStdString();

    // List 2 at 9,00: 2 x 9,00.
    scelto = 9;
    press(f->DBG_FAT, Qt::Key_L, Qt::ControlModifier);
    Tabella &b = f->Ricevuta().Buffer();
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 18);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("18,00"));

    // The price cell's button, while a price is typed: the window starts
    // from the typed price and the cell closes on the chosen one, list 1.
    double scorporato = -1;
    // A second version of the hook chooses list 1 by name and keeps the figure offered as the
    // typed price without VAT. Points are removed before the conversion because they separate
    // thousands in the text.
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        int scelta = -1;
        for (size_t i = 0; i < righe.size(); ++i) {
            if (righe[i].listino == u"1")
                scelta = int(i);
            if (righe[i].listino == u"Scorporato da IVA")
                scorporato = Stringa_in_numero(QString(righe[i].prezzo).remove(u'.'));
        }
        return scelta;
    };
    f->DBG_FAT->goToRow(0, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATPREZZO")));
    // Space opens the editor on the price cell. The test needs it open, since the button belongs
    // to the editor and has to use the text typed so far and not the stored price.
    press(f->DBG_FAT, Qt::Key_Space);
    QLineEdit *prezzo = nullptr;
    for (QLineEdit *l : f->DBG_FAT->viewport()->findChildren<QLineEdit *>())
        if (l->isVisible())
            prezzo = l;
    ASSERT_NE(prezzo, nullptr);
    prezzo->clear();
    type(prezzo, QStringLiteral("12,2"));
    auto *pulsante = prezzo->findChild<QToolButton *>(QStringLiteral("CELLBUTTON"));
    ASSERT_NE(pulsante, nullptr);
    pulsante->click();
    pump();
    // 12,20 divided by 1,22 gives 10, so the window did start from the typed text. The line also
    // ends at 10, but for another reason: that is the price of list 1, which the hook has chosen.
    EXPECT_DOUBLE_EQ(scorporato, 10); // 12,20 typed, 22 % off
    EXPECT_FALSE(f->DBG_FAT->editorOpen());
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("20,00"));
    f->DBG_FAT->goToRow(0, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC")));

    press(f->DBG_FAT, Qt::Key_B, Qt::ControlModifier);
    // The command opens the code cell with the alternative already in it and leaves the
    // confirmation to the user. That is why Escape is enough to keep A1 on the line.
    EXPECT_EQ(editore(), QStringLiteral("A2"));
    chiudi();
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(editore(), QStringLiteral("A2"));
    chiudi();
    // The escaped editors changed nothing.
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("20,00"));
}

// The kind, code and description cells turn what is typed into the line's
// item: an unknown kind becomes "A" with the allowed kinds shown; another
// code or kind empties the line (quantity included) before it takes the
// new item; an unknown code opens the articles list and, nothing chosen,
// is refused; a description typed on a line without code is sought in the
// list by description; an empty description of a ".3" line takes a
// comment, its further text as a descriptive line after it.
TEST_F(GestioneRicevute, TypedKindCodeAndDescriptionBecomeTheLinesItem)
{
    QString cercato;
    int ordine = 0, scelta = 0;
    // Notes what the form searched for and in which order, then returns scelta. With 0 the list
    // counts as closed without a choice, which is how the refusal of an unknown code is tested.
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        cercato = p.codice;
        ordine = p.ordine;
        if (scelta > 0)
            t.Go(uint32_t(scelta));
        return scelta;
    };
    QString commento;
    // Supplies a comment of two parts. The first is meant for the line that asked, the second for
    // a new line after it.
    Ganci_lib().liste.commenti = [&](Parametri_lista_commenti &c) {
        commento = c.codice;
        c.desc = QStringLiteral("CONSEGNA A DOMICILIO");
        c.desc1 = QStringLiteral("ENTRO LE ORE 12");
        return 1;
    };
    struct Ripristina
    {
        ~Ripristina()
        {
            Ganci_lib().liste.articoli = {};
            Ganci_lib().liste.commenti = {};
        }
    } ripristina;

    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    Tabella &b = f->Ricevuta().Buffer();
    const int r = nuovaRiga();
    // The value is accepted although "x" is no kind: the cell stores "A" instead and the prompt
    // explains the kinds. So the return value is true even though the text typed was replaced.
    EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("x")));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("A"));

    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("30,00"));
    // Another article: the line starts anew, no quantity kept.
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("DADO M8"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 2.5);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QString()); // "@Z": nothing for 0
    EXPECT_TRUE(cercato.isEmpty());                // found directly: no list

    // Unknown: the list near the code, nothing chosen, refused.
    EXPECT_FALSE(cella(r, "ARTICOLO", QStringLiteral("zz9")));
    EXPECT_EQ(cercato, QStringLiteral("ZZ9"));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));

    // Another kind empties the line.
    EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("V")));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_TRUE(b.GetTrimString("ARTICOLO").isEmpty());
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 0);

    // By description, on a line without code.
    const int r2 = nuovaRiga();
    // From here on the list answers with A1. The description search passes "VITE" and order 2,
    // where the code search had used the code typed.
    scelta = int(a1);
    EXPECT_TRUE(cella(r2, "DESC", QStringLiteral("vite")));
    EXPECT_EQ(cercato, QStringLiteral("VITE"));
    EXPECT_EQ(ordine, 2);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10);

    // A descriptive line's comment.
    const int r3 = nuovaRiga();
    EXPECT_TRUE(cella(r3, "ARTICOLO", QStringLiteral(".3")));
    // An empty description asks for a comment. The first part fills record 3 and the second is
    // added as record 4, again with the code ".3", so the receipt grows by one line.
    EXPECT_TRUE(cella(r3, "DESC", QString()));
    pump();
    EXPECT_EQ(commento, QStringLiteral(".3"));
    ASSERT_EQ(b.RecCount(), 4u);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("CONSEGNA A DOMICILIO"));
    b.Go(4);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("ENTRO LE ORE 12"));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 4);
}

// Several articles chosen in the list: the first fills the line, the
// others come from the clipboard after it, without a further question.
TEST_F(GestioneRicevute, SeveralArticlesChosenInTheListComeFromTheClipboard)
{
    // Imitates a multiple choice. The codes are padded to 20 characters and the record numbers to
    // six digits, with "||" closing each entry, and both texts list the articles in the same
    // order. The return value names the first one, which goes into the line being edited.
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &p) {
        p.codici_scelti = QStringLiteral("A1").leftJustified(20) + QStringLiteral("||") +
                          QStringLiteral("A2").leftJustified(20) + QStringLiteral("||");
        p.record_scelti = QStringLiteral("000001||000002||");
        t.Go(1);
        return 1;
    };
    struct Ripristina
    {
        ~Ripristina() { Ganci_lib().liste.articoli = {}; }
    } ripristina;
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // The prompts are cleared just before the cell is set, so the empty list afterwards proves
    // that the further article came in without a question.
    servizi.prompts.calls.clear();
    ASSERT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("VITE")));
    pump();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    Tabella &b = f->Ricevuta().Buffer();
    // Both lines are priced, 10 and 2.5, so the second article goes through the same pricing as
    // one typed by hand.
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 2.5);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
}

// A new last line takes the notes NOTEART of GESRIC.ini chooses from the
// article's ARTNOTE, and a miscellaneous code its further descriptions
// after the question; a line further up takes neither.
TEST_F(GestioneRicevute, NotesAndFurtherDescriptionsFollowANewLastLine)
{
    Tabella artnote, artvar;
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artnote, {{"CODICE", QStringLiteral("A1")},
                       {"NOTE_A", QStringLiteral("ZINCATA A CALDO")},
                       {"NOTE_B", QStringLiteral("NON MOSTRATA")},
                       {"NOTE_C", QStringLiteral("Passo 1,5")}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("MONT")},
                      {"DESC", QStringLiteral("MONTAGGIO")},
                      {"DESC1", QStringLiteral("COMPRESO COLLAUDO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 30}});
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESRIC.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The letters in NOTEART name the fields to take: "AC" stands for NOTE_A and NOTE_C, so the
    // text in NOTE_B must not appear.
    ini.write("[ATTIVA]\r\nNOTEART=AC\r\n");
    ini.close();
    // The form from SetUp is closed without its question and opened again now that the settings
    // file is complete. The pointer f has to be renewed, as it still refers to the form just
    // closed.
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    ui::openForm(FM_GESRIC);
    ASSERT_NE(FM_GESRIC, nullptr);
    f = FM_GESRIC;
    showActive(f);

    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    Tabella &b = f->Ricevuta().Buffer();
    // Lists the buffer as "code|description", which allows new lines to be checked for their
    // content and their place at once.
    const auto righe = [&b] {
        QStringList r;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            r << b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC");
        }
        return r;
    };
    EXPECT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("A1")));
    pump();
    // The notes arrive as ".3" lines below the article and in lower case: "ZINCATA A CALDO" is
    // stored, "zincata a caldo" is expected.
    EXPECT_EQ(righe(), (QStringList{"A1|VITE 6X40", ".3|zincata a caldo", ".3|passo 1,5"}));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 3);
    // The first line again: no more notes.
    EXPECT_TRUE(cella(0, "ARTICOLO", QStringLiteral("A1")));
    pump();
    EXPECT_EQ(b.RecCount(), 3u);

    const int v = nuovaRiga();
    EXPECT_TRUE(cella(v, "TIPO", QStringLiteral("V")));
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(cella(v, "ARTICOLO", QStringLiteral("MONT")));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"));
    // The first three lines are left out of the comparison. The new ones are the service itself
    // and its further description, taken because the question was answered with Yes.
    EXPECT_EQ(righe().mid(3), (QStringList{"MONT|MONTAGGIO", ".3|COMPRESO COLLAUDO"}));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 5);
}

// Ctrl+O on a line of a taken order: after the question every line of that
// order leaves the receipt and the totals, and the order is free again for
// another workstation.
TEST_F(GestioneRicevute, CtrlOTakesAnOrdersLinesOutAndLetsTheOrderGo)
{
    const uint32_t ordine = aggiungi(
        ordcli, {{"NUMERO", 8}, {"DATA", QDate(2025, 4, 2)}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    aggiungi(ordmovc, {{"NUMERO", 8},
                       {"DATA", QDate(2025, 4, 2)},
                       {"DETTAGLIO", 1},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"IVA", QStringLiteral("22")},
                       {"QTAORD", 6},
                       {"PREZZO", 10}});
    ordcli.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // A line that does not come from an order. It has to survive the command, and its 2 x 2,50 =
    // 5,00 is the total expected at the end.
    int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    f->Lista_ordini = [&] { return ordine; };
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_F5);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ORDINE) << ultimo().toStdString();
    static_cast<QAbstractButton *>(f->TB_ORD_PRE)->click();
    pump();
    // A2 5,00 and the order's A1 6 x 10,00.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("65,00"));
    const int righe = f->DBG_FAT->rowCount();
    ASSERT_GE(righe, 2);
    // A separate handle on the orders plays the other workstation. Its lock fails as long as the
    // receipt contains the order and succeeds once the lines have been taken out.
    Tabella altro;
    apriTabella(altro, QStringLiteral("ORDCLI"));
    EXPECT_FALSE(altro.Rlock(ordine));

    f->DBG_FAT->setFocus();
    // The last row belongs to the order. The command works out the order from the current line, so
    // the cursor has to stand there; after the answer No it is placed again in the same way.
    f->DBG_FAT->goToRow(righe - 1);
    servizi.prompts.answers.push_back(ui::IDNO);
    press(f->DBG_FAT, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_FAT->rowCount(), righe);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare dal corpo del Documento tutte le "
                                       "righe\nriferite all'ordine 8 del 02.04.2025 ?"));
    f->DBG_FAT->goToRow(righe - 1);
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->DBG_FAT, Qt::Key_O, Qt::ControlModifier);
    // The title and A1 have gone together, although only one of them was the current line.
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(altro.Rlock(ordine));
    altro.Unlock(ordine);
}

// The customer buttons: " ..." beside the name shows his information sheet,
// "Modifica cliente" reads him again after his form, "Nuovo cliente" takes
// the one saved there.
TEST_F(GestioneRicevute, CustomerButtonsShowReloadOrTakeTheCustomer)
{
    std::vector<int> aperti;
    int risposta = 0;
    // Stands for the customer form. A positive number is the customer to change, and the callback
    // then edits the record as the user would; -1 asks for a new one. The result is 0 when nothing
    // was saved, 1 after a change, or the record of the new customer.
    f->Apri_cliente = [&](int record) {
        aperti.push_back(record);
        if (record > 0)
            modifica(clienti, uint32_t(record), {{"RAG_SOC", QStringLiteral("MARIO BIANCHI SRL")}});
        return risposta;
    };
    const uint32_t nuovo =
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("LUCA VERDI")}, {"LISTINO", 2}});
    clienti.Unlock(0);
    for (const char *nome : {"BTR_INFOCLI", "BTR_NEWCLI", "BTR_MODCLI", "BTR_COMMESSA", "BTR_OFFICINA"})
        EXPECT_EQ(f->findChildren<QWidget *>(QString::fromLatin1(nome)).size(), 1) << nome;
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    // No customer yet: nothing to change.
    static_cast<QAbstractButton *>(f->BTR_MODCLI)->click();
    pump();
    // Without a customer the button does nothing and the form is not called, so the first entry in
    // the list comes from the later click.
    EXPECT_TRUE(aperti.empty());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));

    static_cast<QAbstractButton *>(f->BTR_INFOCLI)->click();
    pump();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("MARIO BIANCHI"))) << ultimo().toStdString();

    risposta = 1;
    static_cast<QAbstractButton *>(f->BTR_MODCLI)->click();
    pump();
    // The name shown is the new one, so the customer was read from the table again and not kept
    // from before the change.
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI SRL"));
    risposta = 0;
    static_cast<QAbstractButton *>(f->BTR_NEWCLI)->click();
    pump();
    // With 0 returned the new-customer button leaves the receipt's customer as he was.
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI SRL"));
    risposta = int(nuovo);
    static_cast<QAbstractButton *>(f->BTR_NEWCLI)->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("LUCA VERDI"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("8"));
    // The combo box counts from 0, so index 1 is price list 2, that of the new customer.
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 1);
    EXPECT_EQ(f->Ricevuta().testata.ssss, 8);
    EXPECT_EQ(aperti, (std::vector<int>{1, -1, -1}));
}

// The " ..." beside the causal lists the receipt causals (kind I with a
// counter 1..30) and applies the one chosen; beside the payment kind it lists
// the cash kinds meant for receipts and takes the one chosen with its
// account. Esc in either list leaves the field empty.
TEST_F(GestioneRicevute, CausalAndPaymentButtonsOpenTheirLists)
{
    modifica(causali, causale, {{"CODICE", int(causale)}});
    // Adds a causal whose CODICE equals its record number. That takes two steps, because the
    // number is known only after the record has been added.
    const auto nuova = [&](const char *desc, const char *tipo, int conta) {
        const uint32_t r = aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                                              {"TIPO", QString::fromLatin1(tipo)},
                                              {"GIACENZA", QStringLiteral("-")},
                                              {"CONTA_DC", conta}});
        modifica(causali, r, {{"CODICE", int(r)}});
        return r;
    };
    // Counter 30 is the upper end of the accepted range. The two causals that follow miss one
    // condition each: the first has another kind, the second has counter 0.
    const uint32_t seconda = nuova("RICEVUTA BANCO 2", "I", 30);
    nuova("FATTURA", "F", 2);
    nuova("RICEVUTA SENZA CONTATORE", "I", 0);
    causali.Unlock(0);
    aggiungi(tab_tpa, {{"CODICE", QStringLiteral("BO")},
                       {"DESC", QStringLiteral("BONIFICO")},
                       {"TIPO", QStringLiteral("+")},
                       {"GESTOK", QStringLiteral("F")},
                       {"MMCC", 21},
                       {"SSSS", 1}});
    aggiungi(tab_tpa, {{"CODICE", QStringLiteral("AS")},
                       {"DESC", QStringLiteral("ASSEGNO")},
                       {"TIPO", QStringLiteral("+")},
                       {"GESTOK", QStringLiteral("FI")},
                       {"MMCC", 22},
                       {"SSSS", 4}});
    tab_tpa.Unlock(0);

    // The list shows the records its table lets through and picks one by
    // its description (none: Esc).
    QStringList titoli, offerti;
    QString da_scegliere;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titoli << p.titolo;
        offerti.clear();
        uint32_t scelto = 0;
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            offerti << t.GetTrimString("DESC");
            if (t.GetTrimString("DESC") == da_scegliere)
                scelto = t.RecNo();
        }
        if (scelto > 0)
            t.Go(scelto);
        return int(scelto);
    };
    struct Senza_lista
    {
        ~Senza_lista() { Ganci_lib().liste.lista = {}; }
    } senza;
    const auto clic = [](QWidget *b) {
        static_cast<QAbstractButton *>(b)->click();
        pump();
    };
    f->ME_DATA->setDate(QDate(2025, 5, 6));

    da_scegliere = QStringLiteral("RICEVUTA BANCO 2");
    clic(f->BTR_CAUSALE);
    EXPECT_EQ(titoli, QStringList{QStringLiteral("Causali")});
    offerti.sort();
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("RICEVUTA BANCO 2"), QStringLiteral("RICEVUTA FISCALE")}));
    EXPECT_EQ(f->AE_CODCAUSA->text(), QString::number(seconda));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("RICEVUTA BANCO 2"));
    EXPECT_EQ(f->Ricevuta().causale.codice, int(seconda));

    da_scegliere = QStringLiteral("ASSEGNO");
    clic(f->BTR_TIPOPAG);
    EXPECT_EQ(titoli.last(), QStringLiteral("Tipo Pagamento per Cassa"));
    offerti.sort();
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("ASSEGNO"), QStringLiteral("CONTANTI")}));
    EXPECT_EQ(f->ED_TIPOPAGCAS->text(), QStringLiteral("AS"));
    EXPECT_EQ(f->LB_D_TIPOPAGCAS->text(), QStringLiteral("ASSEGNO"));
    EXPECT_EQ(f->Ricevuta().testata.tipopagcas, QStringLiteral("AS"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_TIPOPAGCAS);

    // A code typed that is not a receipts' kind opens the list too.
    da_scegliere = QStringLiteral("CONTANTI");
    // "BO" exists but its GESTOK is "F". It is treated like a code that was not found: the list
    // opens and its choice replaces what was typed.
    campo(f->ED_TIPOPAGCAS, QStringLiteral("BO"));
    EXPECT_EQ(titoli.size(), 3);
    EXPECT_EQ(f->ED_TIPOPAGCAS->text(), QStringLiteral("CO"));
    EXPECT_EQ(f->LB_D_TIPOPAGCAS->text(), QStringLiteral("CONTANTI"));

    // A causal typed that does not exist opens the causals' list, with no message.
    da_scegliere = QStringLiteral("RICEVUTA FISCALE");
    campo(f->AE_CODCAUSA, QStringLiteral("999"));
    EXPECT_EQ(titoli.size(), 4);
    EXPECT_EQ(titoli.last(), QStringLiteral("Causali"));
    EXPECT_EQ(f->AE_CODCAUSA->text(), QString::number(causale));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("RICEVUTA FISCALE"));
    EXPECT_EQ(f->Ricevuta().causale.codice, int(causale));

    // Esc in the lists.
    da_scegliere.clear();
    clic(f->BTR_TIPOPAG);
    EXPECT_TRUE(f->ED_TIPOPAGCAS->text().isEmpty());
    EXPECT_TRUE(f->LB_D_TIPOPAGCAS->text().isEmpty());
    clic(f->BTR_CAUSALE);
    EXPECT_TRUE(f->AE_CODCAUSA->text().isEmpty());
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    // Covers the whole test: the wrong codes and the abandoned lists were handled without any
    // message.
    EXPECT_TRUE(servizi.prompts.calls.empty()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
}

// The header as the keyboard walks it: the reset's focus by the working
// period, Enter's moves, a causal applied starting the receipt over, the
// customer by account (one half typed: the list) and by exact name, a stored
// receipt loaded by its number, date and causal, a date outside the period
// or in a year without counters.
TEST_F(GestioneRicevute, HeaderWalkedByEnterAndTheFieldExits)
{
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2025");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2025");
    // Returns the program's idea of today to its normal state when the test ends; the invalid date
    // switches the fixed one off.
    struct Orologio
    {
        ~Orologio() { Imposta_oggi(QDate()); }
    } orologio;
    const auto invio = [](QWidget *w) {
        focusOn(w);
        windowKey(w, Qt::Key_Return);
    };
    // Enter is sent as a key of the window here, and the test checks where the focus goes. invio
    // does the same without typing, for fields that are just passed through.
    const auto scrivi = [&](QWidget *w, const QString &testo) {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        windowKey(w, Qt::Key_Return);
    };
    const auto fuoco = [] { return QApplication::focusWidget(); };
    // The reset's focus: the causal when today is in the working period.
    for (const auto &[oggi, atteso] : {std::pair{QDate(2025, 5, 6), static_cast<QWidget *>(f->AE_CODCAUSA)},
                                       std::pair{QDate(2024, 12, 31), static_cast<QWidget *>(f->ME_DATA)}}) {
        Imposta_oggi(oggi);
        windowKey(f->ED_SIGLA, Qt::Key_F4);
        EXPECT_EQ(fuoco(), atteso) << oggi.toString().toStdString();
    }
    Imposta_oggi(QDate(2025, 5, 6));
    windowKey(f->ED_SIGLA, Qt::Key_F4);
    // The reset leaves both status panels empty.
    EXPECT_EQ(f->SB_INFO->panelText(0), QString());
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(0), QStringLiteral("Dati documento"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(1), QStringLiteral("Dettaglio documento"));
    // The sigla's hint names the agents' commission codes.
    EXPECT_TRUE(f->ED_SIGLA->toolTip().contains(QStringLiteral("IND - La % provvigione agente")));
    EXPECT_TRUE(f->ED_SIGLA->toolTip().contains(QStringLiteral("ANN - La % provvigione agente")));

    // The sigla without a causal goes to the causal; the causal typed is
    // applied with the focus kept, the second Enter moves on; a causal
    // applied clears what was typed before it.
    scrivi(f->ED_SIGLA, QStringLiteral("xy"));
    EXPECT_EQ(fuoco(), f->AE_CODCAUSA);
    scrivi(f->AE_CODCAUSA, QString::number(causale));
    // The first Enter applies the causal and stays in its field, and applying it empties the sigla
    // typed before. This is why a header is filled after the causal and not before it.
    EXPECT_EQ(f->Ricevuta().causale.codice, int(causale));
    EXPECT_EQ(fuoco(), f->AE_CODCAUSA);
    EXPECT_TRUE(f->ED_SIGLA->text().isEmpty());
    EXPECT_EQ(f->PN_SCHEDA->text(), QStringLiteral("n° scheda"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    windowKey(f->AE_CODCAUSA, Qt::Key_Return);
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);
    invio(f->ED_SIGLA);
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);
    invio(f->AE_COMMESSA);
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);

    // The customer's list, positioned as typed: Esc leaves the field it searched.
    std::vector<int> ordini;
    uint32_t scelto = 0;
    // Records the index in force when the list opens, which shows how it is sorted: 2 by name, 1
    // by account. The sequence in ordini is compared as the test goes on.
    Ganci_lib().liste.clienti = [&](Tabella &c) {
        ordini.push_back(c.IndexOrd());
        return int(scelto);
    };
    struct Senza_lista
    {
        ~Senza_lista() { Ganci_lib().liste.clienti = {}; }
    } senza;
    // Only the ledger group typed: the list, by name as nothing else is
    // typed (the name then focused).
    scrivi(f->AE_MMCC, QStringLiteral("1"));
    scrivi(f->AE_SSSS, QString());
    EXPECT_EQ(ordini, std::vector<int>{2});
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);
    EXPECT_EQ(f->Ricevuta().testata.ssss, 0);
    // An unknown account: the list too, and the customer chosen there.
    scelto = 1;
    // Account 1/9 does not exist, so the list opens by account. The customer chosen there replaces
    // the 9 with his own 7.
    scrivi(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ordini.size(), 2u);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("7"));
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);
    // Another ledger group empties the customer.
    scrivi(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->AE_SSSS->text().isEmpty());
    EXPECT_EQ(f->Ricevuta().cliente.record, 0u);
    // By name: the exact name is taken, the customer's name focused; a
    // second Enter goes to the payment.
    scelto = 0;
    // The name is matched without regard to case and has to be complete. The number of list calls
    // stays at 2, so the customer was taken directly.
    scrivi(f->ED_CLIENTE, QStringLiteral("mario bianchi"));
    EXPECT_EQ(ordini.size(), 2u);
    EXPECT_EQ(f->AE_MMCC->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("7"));
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);
    windowKey(f->ED_CLIENTE, Qt::Key_Return);
    EXPECT_EQ(fuoco(), f->ED_TIPOPAGCAS);
    invio(f->ED_NOTE);
    EXPECT_EQ(fuoco(), f->ED_TIPOPAGCAS);
    // A name that is only a beginning opens the list by name.
    scrivi(f->ED_CLIENTE, QStringLiteral("MARIO"));
    EXPECT_EQ(ordini, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(fuoco(), f->ED_CLIENTE);

    // Number, date and causal of a stored receipt load it.
    const uint32_t salvata = aggiungi(ricevute, {{"NUMERO", 3},
                                                 {"DATA", QDate(2025, 5, 6)},
                                                 {"CODCAUSA", int(causale)},
                                                 {"TIPO_CAUSA", QStringLiteral("I")},
                                                 {"CONTADOC", 2},
                                                 {"SEZIONALE", QStringLiteral("B")},
                                                 {"MMCC", 1},
                                                 {"SSSS", 7},
                                                 {"LISTINO", 1}});
    ricevute.Unlock(0);
    windowKey(f->ED_SIGLA, Qt::Key_F4);
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    scrivi(f->AE_CODCAUSA, QString::number(causale));
    scrivi(f->AE_NUMERO, QStringLiteral("4"));
    EXPECT_FALSE(f->Caricato);
    scrivi(f->AE_NUMERO, QStringLiteral("3"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(f->Ricevuta().Record_ricevuta(), salvata);

    // A date outside the working period keeps the focus; a year without
    // counters says so and starts over.
    windowKey(f->ED_SIGLA, Qt::Key_F4);
    servizi.prompts.calls.clear();
    const auto data = [&](const QDate &d) {
        focusOn(f->ME_DATA);
        f->ME_DATA->setDate(d);
        windowKey(f->ME_DATA, Qt::Key_Return);
    };
    data(QDate(2025, 5, 7));
    EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
    // The period is shortened so that a date in the same year falls outside it. The year still has
    // its counters, so the message about the period is the one expected.
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("30.06.2025");
    data(QDate(2025, 7, 1));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data Documento inferiore o superiore al periodo di lavoro"));
    EXPECT_EQ(fuoco(), f->ME_DATA);
    // This date is outside the period as well, but the message names the missing year. After it
    // the receipt starts over and the date goes back to the day set as today.
    data(QDate(2024, 3, 1));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIn Tabella Generale l'anno 2024 non è stato "
                                       "inizializzato.\n\nImpossibile effettuare operazioni."));
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 5, 6));
}

// A double click on the quantity total turns the stock check off only with
// the administrator's password and on again without; closing asks when the
// exit letters say so, with or without lines.
TEST_F(GestioneRicevute, StockCheckSwitchAndTheExitQuestion)
{
    const auto doppio = [](QWidget *w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        pump();
    };
    // A reference to the form's live options, so a change made by the double click is seen here,
    // and one made here takes effect in the form.
    Opzioni_ricevuta &o = f->Ricevuta().opzioni;
    ASSERT_TRUE(o.controllo_giacenza);
    QString testo_password;
    driveModal({[&](QWidget *w) {
        for (QLabel *l : w->findChildren<QLabel *>())
            testo_password += l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }});
    doppio(f->LB_D_VTOTQTA);
    EXPECT_TRUE(testo_password.contains(QStringLiteral("Per disabilitare il controllo sulla giacenza")))
        << testo_password.toStdString();
    EXPECT_TRUE(o.controllo_giacenza);
    // The check is switched off directly, as the way through the password has been refused above.
    // No dialog handler is registered for the next double click, because turning the check on asks
    // for nothing.
    o.controllo_giacenza = false;
    doppio(f->LB_D_VTOTQTA);
    EXPECT_TRUE(o.controllo_giacenza);

    // With this flag the question appears even though the receipt is empty. No leaves the form
    // open and visible, Yes closes it and clears the global pointer.
    f->Domanda_sempre = true;
    servizi.prompts.answers.push_back(ui::IDNO);
    f->close();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
    ASSERT_NE(FM_GESRIC, nullptr);
    EXPECT_TRUE(f->isVisible());
    servizi.prompts.answers.push_back(ui::IDYES);
    f->close();
    pump();
    EXPECT_EQ(FM_GESRIC, nullptr);
}

// Without the exit letters a receipt closes at once while it holds nothing,
// but asks once lines are typed (No keeps it); the save names the receipt
// in the status bar: number 5 of counter 2 (4 so far).
TEST_F(GestioneRicevute, TypedReceiptAsksBeforeClosingAndTheSaveNamesIt)
{
    ASSERT_FALSE(f->Domanda_sempre);
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("CO"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    servizi.prompts.calls.clear();
    servizi.prompts.answers.push_back(ui::IDNO);
    f->TB_EXIT->click();
    pump();
    // One prompt, and it concerns the typed lines: without the flag the general exit question does
    // not appear in addition.
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nDocumento con dettagli specificati (o annullati).\n\nSe si "
                                         "decide di continuare i dati non verranno confermati.\n\nSi è sicuri di "
                                         "continuare con l'operazione richiesta ?")});
    ASSERT_EQ(FM_GESRIC, f);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);

    f->Stampa_ricevuta = [](uint32_t) {};
    // The month's PDF folder is made by the save, the PDF copy off or on.
    QTemporaryDir xmlpdf;
    // The session values are kept and put back after the save, since they are shared. The folder
    // expected below is built from them: area, VAT number, year, PDF, RICEVUTE and the month's
    // Italian name.
    const QString area = Sessione_corrente().Area_xmlpdf, piva = Sessione_corrente().Partita_iva_ditta;
    Sessione_corrente().Area_xmlpdf = xmlpdf.path();
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    press(f->DBG_FAT, Qt::Key_F9);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    Sessione_corrente().Area_xmlpdf = area;
    Sessione_corrente().Partita_iva_ditta = piva;
    EXPECT_TRUE(QFileInfo(xmlpdf.path() + QStringLiteral("/01234567890/2025/PDF/RICEVUTE/Maggio")).isDir());
    ricevute.Refresh();
    ASSERT_EQ(ricevute.RecCount(), 1u) << ultimo().toStdString();
    ricevute.Go(1);
    EXPECT_EQ(ricevute.GetLong("NUMERO"), 5);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Ricevuta n° 5 del 06.05.2025 registrata"));
    servizi.prompts.calls.clear();
    // After the save the form holds no lines, so this exit closes it at once. The cleared prompt
    // list proves that nothing was asked.
    f->TB_EXIT->click();
    pump();
    EXPECT_EQ(FM_GESRIC, nullptr);
    EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
}

// Ctrl+W: the clipboard's codes and quantities become lines priced by the
// receipt (list 1), with their totals.
TEST_F(GestioneRicevute, ClipboardRowsBecomePricedLines)
{
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // One row per article, code and quantity separated by a tab and ended by a carriage return and
    // line feed, the shape in which a spreadsheet copies cells.
    QApplication::clipboard()->setText(QStringLiteral("A1\t3\r\nA2\t2\r\n"));
    servizi.prompts.answers = {ui::IDYES};
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_W, Qt::ControlModifier);
    Tabella &b = f->Ricevuta().Buffer();
    QStringList righe;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        righe << b.GetTrimString("ARTICOLO") + QLatin1Char(' ') + QString::number(b.GetDouble("QTA")) +
                     QLatin1Char(' ') + QString::number(b.GetDouble("IMPORTO"), 'f', 2);
    }
    // 3 x 10,00 and 2 x 2,50.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A1 3 30.00"), QStringLiteral("A2 2 5.00")}));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("35,00"));
}

// Ctrl+I on a board of its own code, re-priced on Yes: an article the list
// leaves without a price asks for the board's price (shown with two
// decimals) and takes it on Yes; the line keeps its article's description.
// The terminal panel shows the choice, and "T0" when the box is closed.
TEST_F(GestioneRicevute, BoardRepricedAsksForAMissingPriceAndTerminalChoice)
{
    Tabella lavagne, lavadet;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    // A3 has no list price, which is what leads to the question about the board's price.
    aggiungi(articoli, {{"CODICE", QStringLiteral("A3")},
                        {"DESC", QStringLiteral("RONDELLA")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"GIACENZA", 50}});
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B1")}, {"DESCRIZION", QStringLiteral("BANCO")}});
    aggiungi(lavadet, {{"CODICE", QStringLiteral("B1")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A3")},
                       {"DESC", QStringLiteral("RONDELLA SPECIALE")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 4},
                       {"PREZZO", 1.2345}});
    for (Tabella *t : {&lavagne, &lavadet})
        t->Unlock(0);
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    // Ticks the rows of the board as the user would and counts them in selezionati. The rows are
    // committed one by one, since the import reads the ticks from this table.
    Ganci_lib().liste.lavagna = [](Parametri_lista_lavagna &p) {
        for (p.tabella->GoTop(); !p.tabella->Eof(); p.tabella->Skip(1)) {
            p.tabella->ReplaceDouble("SELEZIONA", 1);
            p.tabella->Commit();
            ++p.selezionati;
        }
    };
    struct Senza_liste
    {
        ~Senza_liste()
        {
            Ganci_lib().liste.lista = {};
            Ganci_lib().liste.lavagna = {};
        }
    } senza;
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    servizi.prompts.calls.clear();
    // The board list's own question (keep the board's rows), then the import's.
    servizi.prompts.answers = {ui::IDNO, ui::IDYES, ui::IDYES};
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_I, Qt::ControlModifier);
    QStringList domande = servizi.prompts.texts();
    ASSERT_EQ(domande.size(), 3) << domande.join('|').toStdString();
    domande.removeFirst();
    EXPECT_EQ(domande[0], QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia del "
                                         "movimento ed al\nlistino applicato il Prezzo e gli Sconti ?"));
    EXPECT_EQ(domande[1], QStringLiteral("ATTENZIONE !\n\nArticolo : A3 - RONDELLA\n\nPrezzo in base al Listino : "
                                         "non specificato\nPrezzo in Lavagna : 1,23\n\nSi vuole riportare il "
                                         "prezzo impostato in Lavagna ?"));
    Tabella &b = f->Ricevuta().Buffer();
    ASSERT_EQ(b.RecCount(), 1u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("RONDELLA"));
    // The question showed 1,23, but the line takes the full 1.2345: rounding is a matter of the
    // text and not of the value. The description is the article's, not the board's own wording.
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 1.2345);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 4);

    // The chosen terminal is stored in the session, so the previous value is saved and put back.
    // Closing the box answers 0, which is stored as a choice and shown as "T0".
    const int terminale = Sessione_corrente().Terminale_import;
    servizi.prompts.answers = {3};
    f->PN_TERMINALE->click();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Terminale "));
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T3"));
    servizi.prompts.answers = {0};
    f->PN_TERMINALE->click();
    EXPECT_EQ(Sessione_corrente().Terminale_import, 0);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T0"));
    Sessione_corrente().Terminale_import = terminale;
}

// Ctrl+I: a board coded "XX" comes in with every value of its rows and no
// question; its transport row takes the transport revenue account, its
// article the stock check's word (the line kept all the same).
TEST_F(GestioneRicevute, BoardRowsKeepTheirValuesAndTheChargesTheirAccounts)
{
    Tabella tab_agg, lavagne, lavadet;
    apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    // The account for transport revenue, 71/5. The board row says nothing about an account, so
    // finding it on the line proves that the import fills it in.
    aggiungi(tab_agg, {{"TA_MCSPEVA", 71}, {"TA_SSSPEVA", 5}});
    // Packages of 6 kept: a receipt takes the 25 as they stand.
    modifica(tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("O")}, {"TIPOVORN", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    modifica(articoli, a1, {{"PEZZIXCONF", 6}});
    articoli.Unlock(0);
    aggiungi(lavagne, {{"CODICE", QStringLiteral("XX")}, {"DESCRIZION", QStringLiteral("BANCO")}});
    aggiungi(lavadet, {{"CODICE", QStringLiteral("XX")},
                       {"TIPO", QStringLiteral("V")},
                       {"ARTICOLO", QStringLiteral(".1")},
                       {"DESC", QStringLiteral("TRASPORTO")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 1},
                       {"IMPORTO", 6}});
    aggiungi(lavadet, {{"CODICE", QStringLiteral("XX")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"DESC", QStringLiteral("VITE 6X40")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 25},
                       {"PREZZO", 9}});
    for (Tabella *t : {&tab_agg, &lavagne, &lavadet})
        t->Unlock(0);
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    Ganci_lib().liste.lavagna = [](Parametri_lista_lavagna &p) {
        for (p.tabella->GoTop(); !p.tabella->Eof(); p.tabella->Skip(1)) {
            p.tabella->ReplaceDouble("SELEZIONA", 1);
            p.tabella->Commit();
            ++p.selezionati;
        }
    };
    struct Senza_liste
    {
        ~Senza_liste()
        {
            Ganci_lib().liste.lista = {};
            Ganci_lib().liste.lavagna = {};
        }
    } senza;
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    servizi.prompts.calls.clear();
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_I, Qt::ControlModifier);
    Tabella &b = f->Ricevuta().Buffer();
    ASSERT_EQ(b.RecCount(), 2u) << ultimo().toStdString();
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 6);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 71);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 5);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 25);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9);
    // 25 asked of the 20 in stock: said, the line kept.
    EXPECT_TRUE(ultimo().contains(QStringLiteral("A1"))) << ultimo().toStdString();
    for (const QString &t : servizi.prompts.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Qtà errata"))) << t.toStdString();
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("6,00"));
}

// A coupon typed under a coupon causal: its customer, list, object and
// lines into the receipt (a title line first), the customer then fixed;
// the save collects the coupon and moves its part. The refusals: a part
// beyond stock with the strict check, a coupon without lines; a coupon
// without customer leaves the customer to be chosen.
class TagliandoRicevuta : public GestioneRicevute
{
protected:
    // The base fixture comes first, as it creates the area and opens the form. The coupon tables
    // and the second causal are added while the form is open and are found when their codes are
    // typed.
    void SetUp() override
    {
        GestioneRicevute::SetUp();
        apriTabella(tagliand, QStringLiteral("TAGLIAND"));
        apriTabella(taglidet, QStringLiteral("TAGLIDET"));
        // OFFICINA "T" is what sets this causal apart from the plain one: it enables the coupon
        // number and changes its caption.
        tagliandi = aggiungi(causali, {{"DESC", QStringLiteral("RICEVUTA TAGLIANDO")},
                                       {"TIPO", QStringLiteral("I")},
                                       {"GIACENZA", QStringLiteral("-")},
                                       {"SCA_QTA", QStringLiteral("+")},
                                       {"CONTA_DC", 2},
                                       {"SEZIONALE", QStringLiteral("B")},
                                       {"AGG_TF", QStringLiteral("S")},
                                       {"OFFICINA", QStringLiteral("T")}});
        causali.Unlock(0);
    }
    // Creates a coupon in state "L" with its detail lines and returns its record. With ssss 0 both
    // halves of the account are 0, a coupon without customer. Code ".3" gives a text line with no
    // VAT or price; other codes give article lines at 10.
    uint32_t coupon(int numero, int ssss, std::initializer_list<std::pair<const char *, double>> righe)
    {
        const uint32_t rec = aggiungi(tagliand, {{"NUMERO", numero},
                                                 {"DATA", QDate(2025, 5, 2)},
                                                 {"STATO", QStringLiteral("L")},
                                                 {"MMCC", ssss > 0 ? 1 : 0},
                                                 {"SSSS", ssss},
                                                 {"LISTINO", 1},
                                                 {"OGGETTO", QStringLiteral("TOSAERBA HONDA HRX 476 - LAMA E CINGHIA "
                                                                            "DA SOSTITUIRE")}});
        tagliand.Unlock(0);
        for (const auto &[codice, qta] : righe) {
            // Compared as a string_view, because == on two char pointers would compare addresses
            // and not the text.
            const bool testo = std::string_view(codice) == ".3";
            aggiungi(taglidet, {{"NUMERO", numero},
                                {"DATA", QDate(2025, 5, 2)},
                                {"TIPO", testo ? QStringLiteral("V") : QStringLiteral("A")},
                                {"ARTICOLO", QString::fromLatin1(codice)},
                                {"DESC", testo ? QStringLiteral("CONTROLLO LAMA") : QStringLiteral("VITE 6X40")},
                                {"IVA", testo ? QString() : QStringLiteral("22")},
                                {"QTA", qta},
                                {"PREZZO", testo ? 0.0 : 10.0}});
        }
        taglidet.Unlock(0);
        return rec;
    }
    // The text of a cell as the user sees it, trimmed. The display role differs from the stored
    // value where the grid formats it, so checks on plain values go through the buffer instead.
    QString testo(int riga, const char *colonna)
    {
        const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna));
        return f->DBG_FAT->model()->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    Tabella tagliand, taglidet;
    uint32_t tagliandi = 0;
};

// Takes a coupon through the whole path: its lines, object and customer enter the receipt, and the
// save marks it as collected. The commitment for production is set to 3 first, so that the 3
// pieces delivered bring it to 0.
TEST_F(TagliandoRicevuta, CouponLinesTakenAndTheCouponCollectedBySave)
{
    modifica(articoli, a1, {{"IMPE_PROD", 3}});
    const uint32_t rec = coupon(12, 7, {{"A1", 3}, {".3", 0}});
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(tagliandi));
    ASSERT_TRUE(f->AE_N_LAVOFFIC->isEnabled());
    campo(f->AE_N_LAVOFFIC, QStringLiteral("12"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 3) << ultimo().toStdString();
    EXPECT_EQ(testo(0, "DESC"), QStringLiteral("Tagliando N. 12 del 02.05.2025"));
    EXPECT_EQ(testo(1, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(testo(2, "DESC"), QStringLiteral("CONTROLLO LAMA"));
    // 3 x 10,00.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("30,00"));
    // The object of the coupon is longer than the notes field allows and is cut at 35 characters,
    // in the middle of a word.
    EXPECT_EQ(f->ED_NOTE->text(), QStringLiteral("TOSAERBA HONDA HRX 476 - LAMA E CIN"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("7"));
    // The customer comes from the coupon and must not be replaced, so both halves of the account,
    // the name and the list button are locked until the form is reset.
    for (QWidget *w : {static_cast<QWidget *>(f->AE_MMCC), static_cast<QWidget *>(f->AE_SSSS),
                       static_cast<QWidget *>(f->ED_CLIENTE), f->BTR_CLIENTE})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(f->Ricevuta().Record_scheda(), rec);

    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("co"));
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t r) { salvata = r; };
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();
    tagliand.Refresh();
    tagliand.Go(rec);
    // The coupon goes from "L" to "R" and remembers the document that collected it, its kind and
    // number; the receipt in turn keeps the coupon's number.
    EXPECT_EQ(tagliand.GetTrimString("STATO"), QStringLiteral("R"));
    EXPECT_EQ(tagliand.GetTrimString("TDOC"), QStringLiteral("I"));
    ricevute.Refresh();
    ricevute.Go(salvata);
    EXPECT_EQ(tagliand.GetInteger("NDOC"), ricevute.GetInteger("NUMERO"));
    EXPECT_EQ(ricevute.GetInteger("N_LAVOFFIC"), 12);
    EXPECT_DOUBLE_EQ(valore(articoli, a1, "GIACENZA"), 17); // 20 - 3
    EXPECT_DOUBLE_EQ(valore(articoli, a1, "IMPE_PROD"), 0); // 3 - 3
    // The form is a new receipt again, its customer free.
    EXPECT_TRUE(f->ED_CLIENTE->isEnabled());
    EXPECT_TRUE(f->BTR_CLIENTE->isEnabled());
}

// A stored receipt made from a coupon holds the coupon while it is open;
// a coupon held elsewhere keeps the receipt from being shown.
TEST_F(TagliandoRicevuta, StoredReceiptHoldsItsCoupon)
{
    const uint32_t rec = coupon(14, 7, {{"A1", 2}});
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(tagliandi));
    campo(f->AE_N_LAVOFFIC, QStringLiteral("14"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2) << ultimo().toStdString();
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(f->ED_TIPOPAGCAS, QStringLiteral("co"));
    uint32_t salvata = 0;
    f->Stampa_ricevuta = [&](uint32_t r) { salvata = r; };
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();

    Tabella altro;
    // This second handle stands for another user. The lock it tries shows whether the form is
    // holding the coupon.
    apriTabella(altro, QStringLiteral("TAGLIAND"));
    ASSERT_TRUE(f->Carica_dati(salvata)) << ultimo().toStdString();
    EXPECT_EQ(f->Ricevuta().Record_scheda(), rec);
    EXPECT_FALSE(altro.Rlock(rec)) << "held by the open receipt";
    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    // The successful attempt also leaves the lock with this handle. The next part depends on that:
    // the coupon is now held elsewhere, so loading the receipt fails until it is released.
    EXPECT_TRUE(altro.Rlock(rec)) << "given back by the reset";

    servizi.prompts.calls.clear();
    EXPECT_FALSE(f->Carica_dati(salvata));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tagliando n° 14 bloccato da altro utente.\n\nImpossibile "
                                       "visualizzare il documento."));
    // The refused loading leaves an empty receipt and not a half-filled one.
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    altro.Unlock(rec);
    ASSERT_TRUE(f->Carica_dati(salvata)) << ultimo().toStdString();
}

// Three coupons are typed one after the other, with F4 between them so that each starts on an
// empty receipt. Two are refused and leave no lines; the third has no customer and is accepted
// with its title and one article.
TEST_F(TagliandoRicevuta, RefusedCouponsAndACouponWithoutCustomer)
{
    // The strict stock check is in force for the whole test. Coupon 20 asks for 25 of 20 pieces
    // and is refused whole; coupon 22 asks for one and passes.
    modifica(tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("O")}});
    coupon(20, 7, {{"A1", 25}}); // 25 of 20 in stock
    coupon(21, 7, {});
    coupon(22, 0, {{"A1", 1}});
    // A null message means that no prompt at all may appear for that coupon.
    const struct
    {
        const char *numero, *messaggio;
        int righe;
    } casi[] = {
        {"20",
         "ATTENZIONE !\n\nArticolo : A1/VITE 6X40.\n\nGiacenza : 20,000\nQtà selezionata : 25,000\n\nQtà non "
         "disponibile. Impossibile Fatturare la Scheda.",
         0},
        {"21", "ATTENZIONE ! Tagliando senza dettagli", 0},
        {"22", nullptr, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        servizi.prompts.calls.clear();
        press(f->ED_SIGLA, Qt::Key_F4);
        f->ME_DATA->setDate(QDate(2025, 5, 6));
        campo(f->AE_CODCAUSA, QString::number(tagliandi));
        campo(f->AE_N_LAVOFFIC, QString::fromLatin1(c.numero));
        EXPECT_EQ(f->DBG_FAT->rowCount(), c.righe);
        if (c.messaggio)
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        else
            EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
    }
    // Without a customer the receipt takes one.
    EXPECT_TRUE(f->ED_CLIENTE->isEnabled());
    EXPECT_TRUE(f->ED_CLIENTE->hasFocus());
    EXPECT_TRUE(f->AE_SSSS->text().isEmpty());
}

// A coupon typed that is collected or cancelled, or an empty number, opens
// the coupons' list with no word of its own; chosen there, it is refused with
// the list's message; one in work typed loads at once.
TEST_F(TagliandoRicevuta, TypedCouponNotInWorkOpensTheList)
{
    const uint32_t ritirato = coupon(30, 7, {{"A1", 1}});
    const uint32_t annullato = coupon(31, 7, {{"A1", 1}});
    coupon(32, 7, {{"A1", 1}});
    // The states are changed after creation: "R" is collected, "A" is cancelled. Coupon 32 keeps
    // the "L" it was created with and is the one that may be loaded.
    modifica(tagliand, ritirato, {{"STATO", QStringLiteral("R")}});
    modifica(tagliand, annullato, {{"STATO", QStringLiteral("A")}});
    tagliand.Unlock(0);
    int liste = 0;
    uint32_t scelto = 0;
    // The argument tells whether coupons are wanted. The callback checks it and the status text
    // during the call, and returns 0 until a record is put into scelto.
    f->Lista_schede = [&](bool tagliandi) {
        EXPECT_TRUE(tagliandi);
        // The coupons' list has no status text of its own.
        EXPECT_FALSE(f->SB_INFO->panelText(0).contains(QStringLiteral("Verifica")));
        ++liste;
        return scelto;
    };
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(tagliandi));
    EXPECT_EQ(f->PN_SCHEDA->text(), QStringLiteral("n° tagliando"));
    servizi.prompts.calls.clear();
    // The three inputs lead to the same result: the list opens once, nothing is chosen, the number
    // is emptied and no line arrives.
    for (const char *numero : {"30", "31", ""}) {
        SCOPED_TRACE(numero);
        const int prima = liste;
        campo(f->AE_N_LAVOFFIC, QString::fromLatin1(numero));
        EXPECT_EQ(liste, prima + 1);
        EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
        EXPECT_TRUE(f->AE_N_LAVOFFIC->text().isEmpty());
    }
    EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
    // A collected coupon chosen in the list is refused with a message, whereas the same coupon
    // typed only led to the list.
    scelto = ritirato;
    static_cast<QAbstractButton *>(f->BTR_OFFICINA)->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    // Keys waiting while the coupon loads are dropped.
    const int prima = liste;
    focusOn(f->AE_N_LAVOFFIC);
    f->AE_N_LAVOFFIC->clear();
    type(f->AE_N_LAVOFFIC, QStringLiteral("32"));
    // The key is left waiting before Enter starts the loading. The focus then moves to the payment
    // field, so a key that was not dropped would appear there as an "x".
    queueKey(f->AE_N_LAVOFFIC, Qt::Key_X, QStringLiteral("x"));
    press(f->AE_N_LAVOFFIC, Qt::Key_Return);
    pump();
    EXPECT_EQ(liste, prima);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2); // the title and A1
    EXPECT_EQ(QApplication::focusWidget(), f->ED_TIPOPAGCAS);
    EXPECT_TRUE(f->ED_TIPOPAGCAS->text().isEmpty()) << f->ED_TIPOPAGCAS->text().toStdString();
    // A refused choice lets go of the coupon held since its loading.
    const uint32_t in_lavoro = f->Ricevuta().Record_scheda();
    Tabella altro;
    apriTabella(altro, QStringLiteral("TAGLIAND"));
    EXPECT_FALSE(altro.Rlock(in_lavoro));
    // The choice is refused, but the coupon loaded before it is given up all the same: the number
    // is empty and the other handle can now lock coupon 32.
    scelto = ritirato;
    static_cast<QAbstractButton *>(f->BTR_OFFICINA)->click();
    pump();
    EXPECT_TRUE(f->AE_N_LAVOFFIC->text().isEmpty());
    EXPECT_TRUE(altro.Rlock(in_lavoro));
    altro.Unlock(0);
}

// A click on the codes band chooses the search kind; an EAN code typed
// in the code column then becomes its article's line.
// " Abilita" asks the administrator's password in its own words.
TEST_F(GestioneRicevute, EnableAsksThePasswordInItsOwnWords)
{
    QString testo;
    bool chiesto = false;
    // The handler collects the labels of the dialog and rejects it. The flag shows that a dialog
    // appeared at all, since an empty text could also come from one without labels.
    driveModal({[&](QWidget *w) {
        chiesto = true;
        for (QLabel *l : w->findChildren<QLabel *>())
            testo += l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }});
    f->TB_ABILITA->click();
    ASSERT_TRUE(chiesto);
    EXPECT_TRUE(testo.contains(QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare alcuni "
                                              "dati\nbisogna inputare la password.")))
        << testo.toStdString();
}

// Changes what the code column searches for and then enters an article by its EAN code. The line
// stores the article's own code, A2, and not the digits typed.
TEST_F(GestioneRicevute, CodesBandChoosesTheSearchKind)
{
    modifica(articoli, 2, {{"CODICEBAR", QStringLiteral("8001234567890")}});
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    QHeaderView *h = f->DBG_FAT->header();
    const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO"));
    // The press is sent to the header's viewport, 4 pixels inside the column and 2 from the top,
    // which is where the band is. The position comes from the column's section, so it holds
    // whatever the column widths are.
    const auto clic_banda = [&](int colonna) {
        const QPointF p(h->sectionViewportPosition(colonna) + 4, 2);
        QMouseEvent e(QEvent::MouseButtonPress, p, h->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &e);
        pump();
    };
    // Answer 3 selects the EAN code, and the column's heading changes with it, so the user can see
    // what is being searched for.
    servizi.prompts.answers.assign({3});
    clic_banda(c);
    EXPECT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(f->Modo_ricerca_articolo, 3);
    EXPECT_EQ(f->DBG_FAT->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("codice ean"));
    // Another band asks nothing.
    clic_banda(f->DBG_FAT->columnByName(QStringLiteral("DBG_FATSCONTO1")));
    EXPECT_EQ(servizi.prompts.calls.size(), 1u);

    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("8001234567890")));
    ASSERT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    Tabella &b = f->Ricevuta().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("DADO M8"));
    // 2 x 2,50.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("5,00"));

    // Closing the box keeps the article code.
    servizi.prompts.answers.assign({0});
    clic_banda(c);
    EXPECT_EQ(f->Modo_ricerca_articolo, 1);
    EXPECT_EQ(f->DBG_FAT->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("articolo"));
}

// The line panel follows the current line; its figures open their views:
// committed and ordered to the summary, stock and availability to the
// article card (the customer's for the availability), only on a written
// article line.
TEST_F(GestioneRicevute, LinePanelFiguresOpenTheirViews)
{
    // The figures are chosen so that the sums can be told apart: the committed quantity is 2 +
    // 1.5, with the part for production included, and the availability adds what is on order.
    modifica(articoli, a1, {{"IMPEGNATO", 2}, {"IMPE_PROD", 1.5}, {"ORDINATO", 5}, {"UBICAZIONE", "SC-4"}});
    std::vector<std::pair<QString, int>> riepiloghi;
    std::vector<std::tuple<QString, int, int, int>> schede;
    // These two callbacks replace the windows the figures open and note their arguments. The
    // number at the end of a summary entry separates committed (1) from ordered (2).
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &, int genere) {
        riepiloghi.emplace_back(codice + u'/' + tipo, genere);
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int deposito, int mmcc, int ssss) {
        schede.emplace_back(codice, deposito, mmcc, ssss);
    };
    // Sends press and release one after the other, because a label has no click function. In the
    // release event the list of buttons still held is empty, as Qt reports it after the button has
    // gone up.
    const auto clic = [](QWidget *w) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
        pump();
    };
    f->ME_DATA->setDate(QDate(2025, 5, 6));
    campo(f->AE_CODCAUSA, QString::number(causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // No line yet: nothing opens.
    clic(f->LB_D_IMPEGNATO);
    EXPECT_TRUE(riepiloghi.empty());

    int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    ASSERT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".3")));
    ASSERT_TRUE(cella(r, "DESC", QStringLiteral("NOTA")));
    f->DBG_FAT->setCurrentIndex(f->DBG_FAT->model()->index(0, 2));
    pump();
    const auto etichetta = [this](const char *nome) {
        return f->findChild<QLabel *>(QString::fromLatin1(nome))->text().trimmed();
    };
    EXPECT_EQ(etichetta("LB_D_DESCRIZIONE"), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(etichetta("LB_D_UBICAZIONE"), QStringLiteral("SC-4"));
    EXPECT_EQ(etichetta("LB_D_GIAATT"), QStringLiteral("20"));
    EXPECT_EQ(etichetta("LB_D_IMPEGNATO"), QStringLiteral("3,5")); // 2 + 1,5
    EXPECT_EQ(etichetta("LB_D_ORDINATO"), QStringLiteral("5"));
    EXPECT_EQ(etichetta("LB_D_QTADIS"), QStringLiteral("21,5")); // 20 + 5 - 3,5
    EXPECT_EQ(etichetta("LB_D_RIGA"), QStringLiteral("1 di    2"));

    // Both the figures and their captions react: the ordered quantity is clicked on its caption
    // here. The stock opens the article card without a customer, with zeros in the account, the
    // availability opens it for account 1/7.
    clic(f->LB_D_IMPEGNATO);
    clic(f->findChild<QLabel *>(QStringLiteral("LB_T_ORDINATO")));
    clic(f->LB_D_GIAATT);
    clic(f->PN_QTADIS);
    EXPECT_EQ(riepiloghi,
              (std::vector<std::pair<QString, int>>{{QStringLiteral("A1/A"), 1}, {QStringLiteral("A1/A"), 2}}));
    EXPECT_EQ(schede, (std::vector<std::tuple<QString, int, int, int>>{{QStringLiteral("A1"), 0, 0, 0},
                                                                       {QStringLiteral("A1"), 0, 1, 7}}));

    // A descriptive line shows no stock and opens no card.
    f->DBG_FAT->setCurrentIndex(f->DBG_FAT->model()->index(1, 2));
    pump();
    EXPECT_EQ(etichetta("LB_D_DESCRIZIONE"), QStringLiteral("NOTA"));
    EXPECT_TRUE(etichetta("LB_D_GIAATT").isEmpty());
    clic(f->LB_D_GIAATT);
    EXPECT_EQ(schede.size(), 2u);
}
