// " Gestione Ordini Clienti" opened from the main menu and driven as the
// user does: causal and customer (defaults, a blocked customer), lines
// through the grid checks with their running totals, F8, F10 with the
// number and the commitments, recall by number and date, a delivered line's
// restrictions, change, F3; the effects checked on disk.
#include "ordini_menu_fixture.h"

#include "documents/ordini/u_gesorc.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/pannelli_stato.h"
#include "support/riepilogo_totali_prova.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuGesorc : public MenuDocumentiCliente
{
protected:
    TFM_GESORC *apri(TFM_MENU &m) { return MenuDocumentiCliente::apri(m, "gesorc", FM_GESORC); }
    // An order whose line went through the article list (left with Esc, then
    // A1 typed; or A1 taken in the list) is saved as 41 and recalled by number
    // and date with that line.
    void salvato_dopo_lista(TFM_MENU &m, const Dati_ordini &e, bool scegli)
    {
        TFM_GESORC *f = apri(m);
        ASSERT_NE(f, nullptr);
        testata_ordine(f, e);
        press(f->AE_PAGAMENTO, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        const int r = nuovaRiga(f);
        EXPECT_TRUE(codice_dalla_lista(f, r, scegli));
        if (!scegli) {
            ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
        }
        ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("3")));
        press(f->DBG_ORD, Qt::Key_F9);
        press(f->AE_SCONTO1, Qt::Key_F10);
        ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
        ASSERT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Ordine disponibile : 42"));

        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_NUMERO, QStringLiteral("41"));
        ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Ordine n° 41 del 10.03.2025"));
        ASSERT_EQ(f->DBG_ORD->rowCount(), 1);
        EXPECT_EQ(f->DBG_ORD->model()
                      ->index(0, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO")))
                      .data()
                      .toString()
                      .trimmed(),
                  QStringLiteral("A1"));
    }
};

} // namespace

TEST_F(MenuGesorc, EnteredSavedRecalledChangedAndDeleted)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Ordini Clienti"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Ordine disponibile : 41"));

    // The lines page waits for the causal and the customer.
    press(f->AE_CODCAUSA, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del "
                                       "documento"));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("ORDINE CLIENTE"));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* Inserito *"));

    // A blocked customer is refused; the good one brings its defaults.
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere ordini per questo cliente"));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e.rimessa));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    EXPECT_EQ(f->LB_D_AGENTE->text(), QStringLiteral("ROSSI LUCA"));
    EXPECT_DOUBLE_EQ(f->AE_PROVAGE->value(), 4);
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("IDEM"));
    campo(f->AE_SCONTO1, QStringLiteral("10"));

    // Lines: 3 x A1 at 9.50 less 10 %, 2 x A2 at 20.00, an amount-only charge.
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_EQ(r, 0);
    // An unknown code opens the article list; left with Esc, it is refused.
    int liste = 0;
    const auto articoli = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(liste, 1);
    Ganci_lib().liste.articoli = articoli;
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("a1")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("3")));
    ASSERT_TRUE(cella(f, r, "SCONTO1", QStringLiteral("10")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("2")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("TRASP")));
    // The same kind typed again keeps the line.
    EXPECT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
    // 25.65 + 40.00 of goods, 15.00 of charges, 5 units.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("65,65"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("15,00"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("5"));

    // F8: 25.65 less 10 % = 23.09 (5.08 VAT), 40 less 10 % = 36 (3.60 VAT),
    // the charge 15 (3.30 VAT): taxable 74.09, VAT 11.98, total 86.07.
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    const QString totali = Righe_finestra_totali([&] { press(f->AE_SCONTO1, Qt::Key_F8); }).join(u'\n');
    EXPECT_TRUE(totali.contains(QStringLiteral("Totale Sconto (% 10)")));
    EXPECT_TRUE(totali.contains(QRegularExpression(QStringLiteral("Totale Imponibile\\t *74,09"))));
    EXPECT_TRUE(totali.contains(QRegularExpression(QStringLiteral("TOTALE DOCUMENTO\\t *86,07"))));

    // F10: number 41, commitments, the form empty again.
    press(f->AE_SCONTO1, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Ordine disponibile : 42"));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 2);
    EXPECT_DOUBLE_EQ(e.valore(e.ordcli, 1, "TGEN"), 86.07);
    EXPECT_EQ(e.ordcli.GetLong("NUMERO"), 41);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 41);

    // A transport document delivered one A1 meanwhile.
    e.ordmovc.Refresh();
    e.ordmovc.SetOrder(0);
    for (e.ordmovc.GoTop(); !e.ordmovc.Eof(); e.ordmovc.Skip(1))
        if (e.ordmovc.GetTrimString("ARTICOLO") == u"A1")
            break;
    const uint32_t riga_a1 = e.ordmovc.RecNo();
    modifica(e.ordmovc, riga_a1, {{"QTACONS", 1}});
    e.ordmovc.Unlock(0);
    modifica(e.articoli, e.a1, {{"IMPEGNATO", 2}});
    e.articoli.Unlock(0);

    // Recalled by number and date: partly delivered, customer locked.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Ordine n° 41 del 10.03.2025"));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* Parzialmente Evaso *"));
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    // Locked, yet its information stays at hand.
    for (QLineEdit *c : std::initializer_list<QLineEdit *>{f->AE_MMCC, f->AE_SSSS, f->ED_CLIENTE, f->AE_PAGAMENTO,
                                                           f->AE_SCONTO1, f->AE_CODAGE})
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
    EXPECT_FALSE(f->BTR_CLIENTE->isEnabled());
    EXPECT_FALSE(f->BTR_MODCLI->isEnabled());
    EXPECT_FALSE(f->ED_CFIDELITY->isEnabled());
    EXPECT_TRUE(f->BTR_INFOCLI->isEnabled());
    EXPECT_TRUE(f->PN_CLIENTE->isEnabled());
    EXPECT_TRUE(f->TB_ABILITA->isVisible());
    EXPECT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("65,65"));

    // The delivered line takes a new quantity but not a new price; A2 goes.
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(cella(f, 0, "PREZZO", QStringLiteral("1")));
    EXPECT_FALSE(cella(f, 0, "QTAORD", QStringLiteral("0,5")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordinata minore della Qtà Consegnata"));
    ASSERT_TRUE(cella(f, 0, "QTAORD", QStringLiteral("5")));
    f->Ordine().Buffer().Go(2);
    f->Ordine().Importo_dettaglio('-');
    f->Ordine().Buffer().ReplaceDouble("ELIMINATO", 1);
    f->Ordine().Buffer().Commit();
    press(f->DBG_ORD, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    // A1: 2 - (3 - 1) + (5 - 1) = 4; A2: 2 - 2 = 0.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga_a1, "QTACONS"), 1);
    EXPECT_FALSE(f->AE_MMCC->isReadOnly());
    EXPECT_TRUE(f->BTR_CLIENTE->isEnabled());
    EXPECT_TRUE(f->BTR_MODCLI->isEnabled());

    // Deleted with F3 by the administrator (no password) after the question.
    Sessione_corrente().Amministratore = true;
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    servizi.prompts.answers.push_back(6);
    press(f->AE_PAGAMENTO, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    e.ordcli.Refresh();
    e.ordcli.Go(1);
    EXPECT_TRUE(e.ordcli.IsDeleted());

    Sessione_corrente().Amministratore = false;
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    EXPECT_EQ(FM_GESORC, nullptr);
}

// A table that cannot be opened again after F3: the order is gone, its
// commitment taken back, and the form closes without asking.
TEST_F(MenuGesorc, DeletedOrderClosesTheFormWhenItsTablesCannotBeReopened)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("2")));
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 2);

    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
    Tabella &agenti = f->Ordine().Tabella_di(QStringLiteral("AGENTI"));
    const QString file = agenti.Cartella() + QLatin1Char('/') + agenti.NomeFile();
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".via")));
    servizi.prompts.answers.push_back(6);
    const auto domande = servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F3);
    pump();
    EXPECT_EQ(FM_GESORC, nullptr);
    ASSERT_GT(servizi.prompts.calls.size(), domande);
    EXPECT_EQ(servizi.prompts.calls[domande].text, QStringLiteral("ATTENZIONE ! Eliminazione Ordine. Confermi ?"));
    for (auto i = domande + 1; i < servizi.prompts.calls.size(); ++i)
        EXPECT_NE(servizi.prompts.calls[i].flags, 292) << servizi.prompts.calls[i].text.toStdString();
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".via"), file));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 0);
    e.ordcli.Refresh();
    e.ordcli.Go(1);
    EXPECT_TRUE(e.ordcli.IsDeleted());
}

// F8 and F10 tell what runs in the two status panels under the hourglass
// (the save's from the locks on), F3 what it deletes; afterwards the arrow
// and, after F8, the panels as they were.
TEST_F(MenuGesorc, TotalsAndDeletionRunUnderTheHourglassWithTheirStatus)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("2")));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    f->SB_INFO->setPanelText(1, QStringLiteral(" Pronto"));
    const QString prima = f->SB_INFO->panelText(0);
    Pannelli_sezionali pannelli;
    f->SB_INFO->installEventFilter(&pannelli);
    const QStringList totali = Righe_finestra_totali([&] { press(f->AE_SCONTO1, Qt::Key_F8); });
    EXPECT_FALSE(totali.isEmpty());
    f->SB_INFO->removeEventFilter(&pannelli);
    EXPECT_TRUE(
        pannelli.stati.contains(QStringLiteral(" Calcolo Totale Documento in corso| Attendere ... [clessidra]")))
        << pannelli.stati.join(u'#').toStdString();
    EXPECT_TRUE(pannelli.stati.last().startsWith(prima + QStringLiteral("| Pronto")))
        << pannelli.stati.join(u'#').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // F10 on a new order: the number, then the writing, under the hourglass.
    Pannelli_sezionali salvataggio;
    f->SB_INFO->installEventFilter(&salvataggio);
    press(f->AE_SCONTO1, Qt::Key_F10);
    f->SB_INFO->removeEventFilter(&salvataggio);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    const auto sotto_clessidra = [&salvataggio](const QString &pannello0) {
        return std::any_of(salvataggio.stati.cbegin(), salvataggio.stati.cend(), [&pannello0](const QString &s) {
            return s.startsWith(pannello0 + u'|') && s.endsWith(QStringLiteral(" [clessidra]"));
        });
    };
    EXPECT_TRUE(sotto_clessidra(QStringLiteral(" Assegnazione numero in corso ...")))
        << salvataggio.stati.join(u'#').toStdString();
    EXPECT_TRUE(sotto_clessidra(QStringLiteral(" Aggiornamento Ordine n° 41 del 10.03.2025 in corso...")))
        << salvataggio.stati.join(u'#').toStdString();
    // The check walks the lines in panel 1.
    EXPECT_TRUE(std::any_of(salvataggio.stati.cbegin(), salvataggio.stati.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral(" Verifica Ordine in corso ...| Riga 1 di "));
    })) << salvataggio.stati.join(u'#').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
    Pannelli_sezionali eliminazione;
    f->SB_INFO->installEventFilter(&eliminazione);
    servizi.prompts.answers.push_back(6);
    press(f->AE_PAGAMENTO, Qt::Key_F3);
    f->SB_INFO->removeEventFilter(&eliminazione);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_TRUE(eliminazione.stati.contains(QStringLiteral(" Eliminazione Ordine in corso| Attendere")))
        << eliminazione.stati.join(u'#').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The mail button's hint; a customer without any address: the address
// button says so, naming the customer's record.
TEST_F(MenuGesorc, MailButtonsHintAndACustomerWithoutAddresses)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TB_EMAIL->toolTip(), QStringLiteral("F11 - Conferma l'Ordine e attiva l'invio della Email"));
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->Email.BTR_EMA[0]->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente."));
}

// The frame as shown: on top of the other windows, its pages in their
// order, the groups tab named only from the lines page until the header
// or the down payments are shown again or the form is reset.
TEST_F(MenuGesorc, FrameStaysOnTopWithItsPagesAndTheGroupsCaption)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(f->PC_DOCUMENTO->tabPosition(), QTabWidget::West);
    EXPECT_TRUE(f->PC_DOCUMENTO->documentMode());
    QStringList pagine;
    for (int i = 0; i < f->PC_DOCUMENTO->count(); ++i)
        pagine << f->PC_DOCUMENTO->widget(i)->objectName();
    EXPECT_EQ(pagine.mid(1, 3),
              (QStringList{f->TS_CORPO->objectName(), QStringLiteral("dxTS_GRUPPI"), f->dxTS_ACCONTI->objectName()}));
    EXPECT_EQ(f->PC_DOCUMENTO->widget(0), f->TS_DATI);
    EXPECT_EQ(f->PC_DOCUMENTO->widget(4), f->Email.TS_EMAIL);
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(5), QStringLiteral("."));
    const auto gruppi = [f] { return f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_GRUPPI)); };
    EXPECT_EQ(gruppi(), QString());
    testata_ordine(f, e);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(gruppi(), QStringLiteral("Gruppi"));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
    EXPECT_EQ(gruppi(), QString());
}

// The trips form's prefilled order through the main menu: causal, customer,
// agent, payment and trip on the header, one unit of the article at the
// trip's price; saved, it is stored with the trip's number. The block's
// integers are cleared; a second hand-over while an order is loaded is
// refused with the form left as it was.
TEST_F(MenuGesorc, TheOrderPrefilledFromATripIsBuiltAndSaved)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    auto &viaggio = m->Richieste.Ordine_da_trasferta;
    viaggio = {.causale = int(e.causale),
               .cliente = int(e.cliente),
               .agente = int(e.agente),
               .articolo = int(e.a2),
               .pagamento = int(e.maggiorato),
               .trasferta = 12,
               .prezzo = 150};
    m->Clic_voce(QStringLiteral("gesorc"));
    pump();
    EXPECT_EQ(viaggio.causale + viaggio.cliente + viaggio.agente + viaggio.articolo + viaggio.pagamento +
                  viaggio.trasferta,
              0);
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("ORDINE CLIENTE"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_CODAGE->value()), int(e.agente));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e.maggiorato));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("DILAZIONATO +2%"));
    EXPECT_EQ(int(f->AE_NUMTRA->value()), 12);
    Tabella &b = f->Ordine().Buffer();
    ASSERT_EQ(b.RecCount(), 1u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("BULLONE M8"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 150);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 150);
    EXPECT_DOUBLE_EQ(f->Ordine().correnti.merce, 150);

    f->ME_DATA->setDate(QDate(2025, 3, 10)); // a date of the area's year
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    pump();
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    e.ordcli.Refresh();
    ASSERT_EQ(e.ordcli.RecCount(), 1u);
    e.ordcli.Go(1);
    EXPECT_EQ(e.ordcli.GetInteger("NUMTRA"), 12);
    EXPECT_EQ(e.ordcli.GetInteger("CODAGE"), int(e.agente));
    e.ordmovc.Refresh();
    ASSERT_EQ(e.ordmovc.RecCount(), 1u);
    e.ordmovc.Go(1);
    EXPECT_DOUBLE_EQ(e.ordmovc.GetDouble("IMPORTO"), 150);

    // An order loaded: the hand-over is refused, the order stays.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QString::number(e.ordcli.GetInteger("NUMERO")));
    ASSERT_TRUE(f->Caricato);
    viaggio = {.causale = int(e.causale), .cliente = int(e.cliente), .articolo = int(e.a1), .trasferta = 13};
    m->Clic_voce(QStringLiteral("gesorc"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione Ordini Clienti è già aperta\nin modifica di "
                                       "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(viaggio.trasferta, 0);
}

// One command per function key on each page's tool bar: F8 is the totals'
// on the header and the charge rows' on the lines.
TEST_F(MenuGesorc, OneCommandPerKeyOnEachPage)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    const auto tasti = [f] {
        std::map<int, QStringList> visti;
        for (QToolButton *q : f->TB_TASTI->findChildren<QToolButton *>())
            if (auto *b = dynamic_cast<ui::ToolButton *>(q); b && b->isVisible() && b->captionKey())
                visti[b->captionKey()] << b->objectName();
        return visti;
    };
    for (const bool corpo : {true, false, true}) {
        SCOPED_TRACE(corpo ? "lines" : "header");
        press(corpo ? static_cast<QWidget *>(f->AE_PAGAMENTO) : f->DBG_ORD, Qt::Key_F9);
        ASSERT_EQ(f->Nel_corpo(), corpo);
        const std::map<int, QStringList> visti = tasti();
        for (const auto &[tasto, nomi] : visti)
            EXPECT_EQ(nomi.size(), 1) << nomi.join(QLatin1Char('+')).toStdString();
        EXPECT_EQ(visti.count(Qt::Key_F8) ? visti.at(Qt::Key_F8) : QStringList(),
                  QStringList{corpo ? QStringLiteral("TB_COSTI") : QStringLiteral("TB_TOTALE")});
    }
}

TEST_F(MenuGesorc, RecalledAfterTheArticleListWasLeftWithEsc)
{
    auto m = menu();
    Dati_ordini e;
    salvato_dopo_lista(*m, e, false);
}

TEST_F(MenuGesorc, RecalledAfterAnArticleWasChosenInTheList)
{
    auto m = menu();
    Dati_ordini e;
    salvato_dopo_lista(*m, e, true);
}

// The customer's carrier goes with the customer to the print; a blocked
// customer leaves no address of the one before; a causal without a job
// empties the job the causal before had brought.
TEST_F(MenuGesorc, TheCustomerCarrierTheBlockedCustomersMailAndTheCausalJob)
{
    auto m = menu();
    Dati_ordini e;
    Tabella vettori;
    apriTabella(vettori, QStringLiteral("VETTORI"));
    aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("PRIMO VETTORE")}});
    const uint32_t verdi = aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("TRASPORTI VERDI")}});
    vettori.Unlock(0);
    modifica(e.clienti, e.cliente,
             {{"COD_VET", double(verdi)},
              {"EMAILFT", QStringLiteral("fatture@bianchi.it")},
              {"CORTESEFT", QStringLiteral("SIG. BIANCHI")},
              {"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
    e.clienti.Unlock(0);
    const uint32_t con_commessa = aggiungi(e.causali, {{"DESC", QStringLiteral("ORDINE COMMESSA")},
                                                       {"TIPO", QStringLiteral("O")},
                                                       {"SELARTICO", QStringLiteral("A")},
                                                       {"COMMESSA", 5}});
    e.causali.Unlock(0);
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);

    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(con_commessa));
    EXPECT_EQ(int(f->AE_COMMESSA->value()), 5);
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("ORDINE CLIENTE"));
    EXPECT_TRUE(f->AE_COMMESSA->text().trimmed().isEmpty()) << f->AE_COMMESSA->text().toStdString();

    testata_cliente(f);
    EXPECT_EQ(f->Ordine().cliente.vettore, QStringLiteral("TRASPORTI VERDI"));
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("fatture@bianchi.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("SIG. BIANCHI"));
    EXPECT_EQ(f->Email.ED_EMAIL_PEC->text(), QStringLiteral("bianchi@pec.it"));

    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere ordini per questo cliente"));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_EMAIL[0]->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_CORATT->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_EMAIL_PEC->text().isEmpty());
    EXPECT_TRUE(f->Ordine().cliente.vettore.isEmpty());
}

// TAB_MAG at show: CAR_CODI gives the code column's search kind and caption
// (0 and 7 fall back to the article code). At every reset: SCADUTO is kept
// when it is a letter of "SMTXO".
TEST_F(MenuGesorc, WarehouseSettingsOfTheCodeSearchAndTheOverdueCheck)
{
    auto m = menu();
    Dati_ordini e;
    struct Codici
    {
        int car_codi, tipo;
        const char *didascalia;
    } codici[] = {{0, 1, "articolo"},   {1, 1, "articolo"}, {2, 2, "articolo fornitore"},
                  {3, 3, "codice ean"}, {4, 4, "articolo"}, {7, 1, "articolo"}};
    for (const Codici &k : codici) {
        modifica(e.tab_mag, 1, {{"CAR_CODI", k.car_codi}});
        e.tab_mag.Unlock(0);
        TFM_GESORC *f = apri(*m);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Tipo_codice_articolo, k.tipo) << k.car_codi;
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
        EXPECT_EQ(f->DBG_ORD->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromLatin1(k.didascalia))
            << k.car_codi;
        chiudi_forme();
    }

    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    for (auto [valore, atteso] :
         {std::pair{"T", "T"}, std::pair{"o", "O"}, std::pair{"F", ""}, std::pair{"P", ""}, std::pair{"Z", ""}}) {
        modifica(e.tab_mag, 1, {{"SCADUTO", QString::fromLatin1(valore)}});
        e.tab_mag.Unlock(0);
        press(f->AE_MMCC, Qt::Key_F4);
        pump();
        EXPECT_EQ(f->Ordine().impostazioni.scaduto, QString::fromLatin1(atteso)) << valore;
    }
}

// ATTESCMOV names the forms that ask before closing: with "U" or "X" the
// order form asks whatever it holds, "D" alone (or nothing) lets it close
// with its lines; F4 clears without a question. Every new order has its
// mail box ticked, also after the user unticked it.
TEST_F(MenuGesorc, TheExitQuestionFollowsTheSettingAndANewOrderIsMailed)
{
    auto m = menu();
    Dati_ordini e;
    struct Caso
    {
        const char *attescmov;
        bool righe, domanda;
    } casi[] = {{"DU", false, true}, {"x", true, true}, {"D", true, false}, {"", false, false}};
    for (const Caso &c : casi) {
        modifica(e.tab_mag, 1, {{"ATTESCMOV", QString::fromLatin1(c.attescmov)}});
        e.tab_mag.Unlock(0);
        TFM_GESORC *f = apri(*m);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Email.CY_EMA_1->isChecked()) << c.attescmov;
        if (c.righe) {
            testata_ordine(f, e);
            press(f->AE_PAGAMENTO, Qt::Key_F9);
            ASSERT_TRUE(f->Nel_corpo());
            const int r = nuovaRiga(f);
            ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
            ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("3")));
            press(f->DBG_ORD, Qt::Key_F9);
        }
        const auto domande = servizi.prompts.calls.size();
        servizi.prompts.answers = {7}; // No: the form stays as it is
        f->close();
        pump();
        if (c.domanda) {
            ASSERT_EQ(servizi.prompts.calls.size(), domande + 1) << c.attescmov;
            const ui::PromptCall &d = servizi.prompts.calls.back();
            EXPECT_EQ(d.text, QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
            EXPECT_EQ(d.caption, QStringLiteral(" Uscita "));
            EXPECT_EQ(d.flags & 0xFFF, 292);
            ASSERT_EQ(FM_GESORC, f);
            EXPECT_EQ(f->DBG_ORD->rowCount(), c.righe ? 1 : 0);
            servizi.prompts.answers = {6};
            f->close();
            pump();
        } else {
            EXPECT_EQ(servizi.prompts.calls.size(), domande) << c.attescmov;
        }
        EXPECT_EQ(FM_GESORC, nullptr) << c.attescmov;
        servizi.prompts.answers.clear();
    }

    // "U": F4 on an order with a line and the box unticked asks nothing and
    // starts a new order, ticked again.
    modifica(e.tab_mag, 1, {{"ATTESCMOV", QStringLiteral("U")}});
    e.tab_mag.Unlock(0);
    TFM_GESORC *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_ordine(f, e);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    press(f->DBG_ORD, Qt::Key_F9);
    f->Email.CY_EMA_1->setChecked(false);
    const auto domande = servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F4);
    pump();
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
}
