// " Gestione Preventivi Clienti" opened from the main menu and driven as the
// user does: the page checks (customer, sigla), the customer, lines through
// the grid with their running totals, F8, F10 with the number, recall by
// number and date, the chosen state, a confirmed quote locked until the
// release, F3; the effects checked on disk.
#include "ordini_menu_fixture.h"

#include "documents/ordini/u_gespre.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/preventivi_cliente.h"
#include "lists/u_listadocprecli.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/ganci_prova.h"
#include "support/riepilogo_totali_prova.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuGespre : public MenuDocumentiCliente
{
protected:
    TFM_GESPRE *apri(TFM_MENU &m) { return MenuDocumentiCliente::apri(m, "GESPRE", FM_GESPRE); }
    // A quote whose line is the article taken in the list an unknown code
    // opened is saved as 1 and recalled by number and date with that line.
    void salvato_dopo_scelta(TFM_MENU &m)
    {
        TFM_GESPRE *f = apri(m);
        ASSERT_NE(f, nullptr);
        testata_preventivo(f);
        press(f->AE_PAGAMENTO, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        const int r = nuovaRiga(f);
        EXPECT_TRUE(codice_dalla_lista(f, r, true));
        ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
        press(f->DBG_ORD, Qt::Key_F9);
        press(f->AE_SCONTO1, Qt::Key_F10);
        ASSERT_FALSE(f->Caricato) << ultimo().toStdString();

        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_NUMERO, QStringLiteral("1"));
        ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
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

TEST_F(MenuGespre, EnteredSavedRecalledConfirmedAndDeleted)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}, {"SIGLAORDIN", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    Tabella prevemov;
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Preventivi Clienti"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Preventivo disponibile : 12"));
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("Aperta"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());

    // The lines page waits for the customer, then for the sigla.
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio del "
                                       "documento"));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    // A new master code alone keeps the customer's name.
    campo(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la sigla prima di accedere al dettaglio del "
                                       "documento"));
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    campo(f->AE_SCONTO1, QStringLiteral("10"));
    campo(f->AE_SCONTO2, QStringLiteral("5"));
    f->ED_CORTESE->setText(QStringLiteral("SIG. VERDI"));
    f->ED_NOTEC1->setText(QStringLiteral("VALIDITA' 30 GIORNI"));

    // Lines: 4 x A1 at 25.00, 2 x A2 at 20.00; a vehicle kind is refused.
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_EQ(r, 0);
    // A kind the quote has not is named with those it has; the line takes the default.
    EXPECT_TRUE(cella(f, r, "TIPO", QStringLiteral("M")));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
    EXPECT_EQ(f->DBG_ORD->model()
                  ->index(r, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDTIPO")))
                  .data()
                  .toString()
                  .trimmed(),
              QStringLiteral("A"));
    EXPECT_TRUE(codice_dalla_lista(f, r, false));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_FALSE(cella(f, r, "QTA", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("20")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("140,00"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("6"));

    // F8: 100 less 10 % and 5 % = 85.50 (VAT 18.81), 40 -> 34.20 (VAT 3.42):
    // taxable 119.70, total 141.93; the discounts keep their decimals.
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    const QString totali = Righe_finestra_totali([&] { press(f->AE_SCONTO1, Qt::Key_F8); }).join(u'\n');
    EXPECT_TRUE(totali.contains(QStringLiteral("Totale Sconto (% 10,00+5,00)"))) << totali.toStdString();
    EXPECT_TRUE(totali.contains(QRegularExpression(QStringLiteral("Totale Imponibile\\t *119,70"))));
    EXPECT_TRUE(totali.contains(QRegularExpression(QStringLiteral("TOTALE DOCUMENTO\\t *141,93"))));

    // F10: number 12, the form empty again.
    press(f->AE_SCONTO1, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Preventivo disponibile : 13"));
    e.preventi.Refresh();
    ASSERT_EQ(e.preventi.RecCount(), 1u);
    e.preventi.Go(1);
    EXPECT_EQ(e.preventi.GetLong("NUMERO"), 12);
    EXPECT_EQ(e.preventi.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(e.preventi.GetTrimString("CORTESE"), QStringLiteral("SIG. VERDI"));
    EXPECT_EQ(e.preventi.GetTrimString("NOTEC1"), QStringLiteral("VALIDITA' 30 GIORNI"));
    EXPECT_DOUBLE_EQ(e.preventi.GetDouble("TGEN"), 141.93);
    prevemov.Refresh();
    EXPECT_EQ(prevemov.RecCount(), 2u);

    // A number and date of no quote load nothing and say nothing.
    const auto messaggi = servizi.prompts.calls.size();
    f->ME_DATA->setDate(QDate(2025, 3, 11));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(servizi.prompts.calls.size(), messaggi);

    // Recalled and confirmed by the user.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    ASSERT_TRUE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString() << " "
                             << f->SB_INFO->panelText(0).toStdString() << " " << f->AE_NUMERO->text().toStdString()
                             << "@" << f->ME_DATA->text().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Preventivo n° 12 del 10.03.2025"));
    EXPECT_EQ(f->ED_CORTESE->text(), QStringLiteral("SIG. VERDI"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("140,00"));
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    EXPECT_FALSE(f->AE_MMCC->isReadOnly());
    EXPECT_FALSE(f->BTR_NEWCLI->isEnabled());
    EXPECT_TRUE(f->BTR_MODCLI->isEnabled());
    EXPECT_TRUE(f->BTR_CLIENTE->isEnabled());
    f->CB_STATO->setCurrentIndex(1);
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    e.preventi.Refresh();
    e.preventi.Go(1);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("C"));

    // A confirmed quote: customer locked, neither saved nor deleted.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("Confermato"));
    EXPECT_TRUE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    EXPECT_TRUE(f->AE_PAGAMENTO->isReadOnly());
    EXPECT_FALSE(f->BTR_CLIENTE->isEnabled());
    EXPECT_FALSE(f->BTR_MODCLI->isEnabled());
    EXPECT_FALSE(f->BTR_NEWCLI->isEnabled());
    press(f->AE_SCONTO1, Qt::Key_F10);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile confermare le modifiche."));
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile eliminarlo."));

    // Released by the administrator: the customer stays locked, F3 deletes.
    Sessione_corrente().Amministratore = true;
    f->TB_ABILITA->click();
    pump();
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    servizi.prompts.answers.push_back(6);
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(servizi.prompts.calls[servizi.prompts.calls.size() - 1].text,
              QStringLiteral("ATTENZIONE ! Eliminazione Preventivo. Confermi ?"));
    e.preventi.Refresh();
    e.preventi.Go(1);
    EXPECT_TRUE(e.preventi.IsDeleted());
    for (QWidget *b : {f->BTR_CLIENTE, f->BTR_NEWCLI, f->BTR_MODCLI})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    prevemov.Refresh();
    for (uint32_t i = 1; i <= prevemov.RecCount(); ++i) {
        prevemov.Go(i);
        EXPECT_TRUE(prevemov.IsDeleted());
    }

    Sessione_corrente().Amministratore = false;
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    EXPECT_EQ(FM_GESPRE, nullptr);
}

TEST_F(MenuGespre, RecalledAfterAnArticleWasChosenInTheList)
{
    auto m = menu();
    Dati_ordini e;
    salvato_dopo_scelta(*m);
}

// The codes band chooses the kind of code the quote's code column searches
// by, as in the order grid: an EAN finds its article only by EAN.
TEST_F(MenuGespre, TheCodesBandChoosesTheKindOfCodeSearched)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.articoli, e.a2, {{"CODICEBAR", QStringLiteral("8001234")}});
    e.articoli.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
    servizi.prompts.answers.push_back(3);
    f->DBG_ORD->onBandClick(0);
    EXPECT_EQ(f->DBG_ORD->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("codice ean"));
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("8001234")));
    EXPECT_EQ(f->DBG_ORD->model()->index(r, c).data().toString().trimmed(), QStringLiteral("A2"));
    // By EAN the article's own code is not found: the list opens on it.
    EXPECT_TRUE(codice_dalla_lista(f, r, false, QStringLiteral("A1")));
    EXPECT_EQ(f->DBG_ORD->model()->index(r, c).data().toString().trimmed(), QStringLiteral("A2"));
    // Back to the article code.
    servizi.prompts.answers.push_back(1);
    f->DBG_ORD->onBandClick(0);
    EXPECT_EQ(f->DBG_ORD->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("articolo"));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_EQ(f->DBG_ORD->model()->index(r, c).data().toString().trimmed(), QStringLiteral("A1"));
}

// The quote's line cells are checked as the order's, the quantity under
// its own texts: a discount up to what its field holds, a negative one or
// a negative commission refused with its text, colour and size go up to
// 32, large figures and a changed price ask, a broken pack only warns.
TEST_F(MenuGespre, LineCellsAreCheckedAsInTheOrderGrid)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"MODPREZZI", QStringLiteral("C")}, {"TIPOVORN", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    modifica(e.articoli, e.a1, {{"PEZZIXCONF", 6}});
    e.articoli.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga(f);
    // Nothing past the description opens before a code or a description.
    EXPECT_FALSE(cella(f, r, "QTA", QStringLiteral("3")));
    EXPECT_FALSE(cella(f, r, "UM", QStringLiteral("PZ")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    const int no = 7;
    struct Caso
    {
        const char *colonna, *testo;
        std::deque<int> risposte;
        bool accettato;
        const char *messaggio; // the last one shown, nullptr: not read
        const char *titolo = nullptr;
    } const casi[] = {
        {"SCONTO1", "99,99", {}, true, nullptr},
        // More than the field holds would be lost.
        {"SCONTO1", "150", {}, false, "ATTENZIONE ! Impossibile inserire una % di sconto maggiore di 99,99"},
        {"SCONTO2", "-1", {}, false, "ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"},
        {"PROVV", "-2", {}, false, "ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"},
        {"COLORE", "33", {}, false, "ATTENZIONE ! Codice Colore disponibile da Zero a 32"},
        {"TAGLIA", "40", {}, false, "ATTENZIONE ! Codici Taglia disponibile da Zero a 32"},
        {"QTA",
         "100001",
         {no},
         false,
         "ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del valore inserito ?",
         " Verifica "},
        {"QTA", "10", {}, true, "ATTENZIONE ! Qtà errata. DIGITARE : 6 - 12"},
        {"PREZZO",
         "100001",
         {no},
         false,
         "ATTENZIONE !\n\nPrezzo superiore a 100.000 euro.\n\nSi è sicuri del valore inserito ?",
         " Verifica "},
        // The article's list price 9,50 stands; a new one is confirmed.
        {"PREZZO",
         "12",
         {no},
         false,
         "ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\nPrezzo precedente : 9,5000\nPrezzo impostato : "
         "12,0000",
         " Variazione Prezzo "},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.testo);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = c.risposte;
        EXPECT_EQ(cella(f, r, c.colonna, QString::fromUtf8(c.testo)), c.accettato);
        if (!c.messaggio)
            continue;
        ASSERT_FALSE(servizi.prompts.calls.empty());
        EXPECT_EQ(servizi.prompts.calls.back().text, QString::fromUtf8(c.messaggio));
        if (c.titolo) {
            EXPECT_EQ(servizi.prompts.calls.back().caption, QString::fromUtf8(c.titolo));
        }
    }
    Tabella &b = f->Preventivo().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 99.99);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9.5);

    // F9 at rest: back on the header's data page, in the payment.
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);
    // F4 in the lines: a new quote at once, with no question.
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    servizi.prompts.calls.clear();
    press(f->DBG_ORD, Qt::Key_F4);
    EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
    EXPECT_EQ(f->ED_CLIENTE->text(), QString());
}

// Another code typed over a line's starts it afresh: its quantity goes, and
// so does its part of the running totals.
TEST_F(MenuGespre, AnotherCodeOnALineStartsItAfresh)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("3")));
    ASSERT_DOUBLE_EQ(f->Preventivo().correnti.quantita, 3);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    Tabella &b = f->Preventivo().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 0);
    EXPECT_DOUBLE_EQ(f->Preventivo().correnti.quantita, 0);
    EXPECT_DOUBLE_EQ(f->Preventivo().correnti.merce, 0);
}

// The language picked on the description heading reaches the quote: an
// article typed afterwards takes its translation, the second text on a
// descriptive line right after it.
TEST_F(MenuGespre, TheLanguageOfTheDescriptionHeadingTranslatesTypedArticles)
{
    auto m = menu();
    Dati_ordini e;
    Tabella tab_tra, arttra;
    apriTabella(tab_tra, QStringLiteral("TAB_TRA"));
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    aggiungi(tab_tra, {{"CODICE", QStringLiteral("EN")}, {"LINGUA", QStringLiteral("INGLESE")}});
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("SCREW 6X40")},
                      {"DESC2", QStringLiteral("ZINC PLATED")}});
    tab_tra.Close();
    arttra.Close();
    const Ganci_salvati ganci;
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.Go(1);
        return 1;
    };
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    emit f->DBG_ORD->header()->sectionClicked(f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")));
    pump();
    ASSERT_EQ(f->Lingua_descrizioni, QStringLiteral("EN"));
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    Tabella &b = f->Preventivo().Buffer();
    ASSERT_EQ(b.RecCount(), uint32_t(r + 2));
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC"), QStringLiteral("A1|SCREW 6X40"));
    b.Go(uint32_t(r + 2));
    EXPECT_EQ(b.GetTrimString("TIPO") + u'|' + b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC"),
              QStringLiteral("V|.3|ZINC PLATED"));
}

// The lines' bands: codes, detail, discounts, commission, the rest.
TEST_F(MenuGespre, TheLinesBands)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    QStringList bande;
    for (const ui::GridBand &b : f->DBG_ORD->bands())
        bande << b.caption;
    EXPECT_EQ(bande, (QStringList{QStringLiteral("Codici di magazzino"),
                                  QStringLiteral(" Dettaglio Documento - Premere il tasto F9 per ritornare nella "
                                                 "pagina iniziale"),
                                  QStringLiteral("% Sconti"), QStringLiteral("%"), QString()}));
}

// F11: the "Email" page takes the customer's addresses, Enter walks its
// fields, the addresses are checked before anything is written, and the
// saved quote's PDF goes to the mail server.
TEST_F(MenuGespre, F11MailsTheQuotePdf)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}});
    e.tab_mag.Unlock(0);
    modifica(e.clienti, e.cliente,
             {{"EMAILFT", QStringLiteral("fatture@bianchi.it")},
              {"CORTESEFT", QStringLiteral("UFFICIO ACQUISTI")},
              {"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
    e.clienti.Unlock(0);
    const QString xmlpdf = q(area->home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PREVENTIVI"), QStringLiteral("PREVENTIVI.rtm")));
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    for (Impostazioni_posta *p : {&Sessione_corrente().Posta_smtp, &Sessione_corrente().Posta_pec}) {
        *p = Impostazioni_posta();
        p->Server = QStringLiteral("127.0.0.1");
        p->Porta = server.porta;
        p->Email = QStringLiteral("vendite@bellini.it");
    }

    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("fatture@bianchi.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("UFFICIO ACQUISTI"));
    EXPECT_EQ(f->Email.ED_EMAIL_PEC->text(), QStringLiteral("bianchi@pec.it"));

    // Enter: the fifth address, the PEC, the courtesy name, the first again.
    f->PC_DOCUMENTO->setCurrentPage(f->Email.TS_EMAIL);
    pump();
    focusOn(f->Email.ED_EMAIL[4]);
    for (QLineEdit *atteso : {f->Email.ED_EMAIL_PEC, f->Email.ED_CORATT, f->Email.ED_EMAIL[0]}) {
        press(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), atteso) << atteso->objectName().toStdString();
    }
    f->PC_DOCUMENTO->setCurrentPage(QStringLiteral("TS_DATI"));
    pump();

    // One line: 4 x A1 at 25.00.
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    // A new quote has the mail box ticked; unticked, nothing else ticked:
    // refused before anything is written.
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
    f->Email.CY_EMA_1->setChecked(false);
    f->TB_EMAIL->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEmail non specificata o non selezionata."));
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->Email.TS_EMAIL);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 11);

    // Ticked: quote 12 saved, printed, its PDF mailed to the invoice address.
    f->Email.CY_EMA_1->setChecked(true);
    servizi.prompts.answers.push_back(6); // CONFERMI ?
    f->TB_EMAIL->click();
    pump();
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 12);
    EXPECT_EQ(stampe, 1);
    QStringList pdf;
    for (QDirIterator i(xmlpdf, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
        pdf << i.next().mid(xmlpdf.size());
    EXPECT_EQ(pdf, QStringList{QStringLiteral(
                       "/01234567890/2025/PDF/PREVENTIVI_CLIENTI/Marzo/25_000012_preventivo_cliente.pdf")});
    ASSERT_EQ(server.ricevuti(), 1) << ultimo().toStdString();
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("fatture@bianchi.it")});
    EXPECT_TRUE(server.messaggio(1).contains("25_000012_preventivo_cliente.pdf"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email inviata."));
    // The page is empty again for the next quote, its box ticked.
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
    EXPECT_TRUE(f->Email.ED_EMAIL[0]->text().isEmpty());

    report::Report::setDeviceHook(vecchio);
    Sessione_corrente().Posta_smtp = Sessione_corrente().Posta_pec = Impostazioni_posta();
    Sessione_corrente().Partita_iva_ditta.clear();
    Sessione_corrente().Area_xmlpdf.clear();
}

// F8 in the lines: the articles' transport and Cobat codes become charge
// lines once; a second run is refused while they are there.
TEST_F(MenuGespre, F8AddsTheArticlesCharges)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}});
    e.tab_mag.Unlock(0);
    // IMBAL: 5.00 per unit; COBAT: 1.5 % of the line amount.
    const uint32_t cobat = aggiungi(e.artvar, {{"CODICE", QStringLiteral("COBAT")},
                                               {"DESC", QStringLiteral("TASSA COBAT")},
                                               {"ALIQUOTA", QStringLiteral("22")},
                                               {"PER_PREZZO", 1.5},
                                               {"TIPOCODICE", 1},
                                               {"TIPOINP", 1}});
    modifica(e.articoli, e.a1, {{"CODICETRA", QStringLiteral("IMBAL")}});
    e.articoli.Unlock(0);
    modifica(e.articoli, e.a2, {{"CODICECOB", QStringLiteral("COBAT")}});
    e.articoli.Unlock(0);

    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_FALSE(f->TB_COSTI->isVisible());
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(f->TB_COSTI->isVisible());
    // A1: 2 and 5 at 10.00; A2: 4 and 2 at 50.00 (amounts 200 and 100).
    const std::pair<const char *, int> righe[] = {{"A1", 2}, {"A1", 5}, {"A2", 4}, {"A2", 2}};
    for (auto [codice, qta] : righe) {
        const int r = nuovaRiga(f);
        ASSERT_TRUE(cella(f, r, "ARTICOLO", QString::fromLatin1(codice)));
        ASSERT_TRUE(cella(f, r, "QTA", QString::number(qta)));
        ASSERT_TRUE(
            cella(f, r, "PREZZO", QString::fromLatin1(codice) == u"A1" ? QStringLiteral("10") : QStringLiteral("50")));
    }
    ASSERT_EQ(f->DBG_ORD->rowCount(), 4);
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F8);
    EXPECT_EQ(ultimo(), QStringLiteral("Calcolo Costi effettuato."));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 6);
    // IMBAL: 7 x 5.00 = 35.00; COBAT: 3.00 + 1.50 = 4.50 as an amount.
    Tabella &b = f->Preventivo().Buffer();
    b.Go(5);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("IMBAL"));
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("NR"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 7);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 35);
    EXPECT_DOUBLE_EQ(b.GetDouble("RECART"), e.spesa);
    b.Go(6);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("COBAT"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 4.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("RECART"), cobat);
    // The charges added up in the quote's own work table, one row per code:
    // IMBAL 7 x 5.00; COBAT 6 units, 4.50, so 0.75 each.
    Tabella *costi = f->Preventivo().Tabella_costi();
    ASSERT_NE(costi, nullptr);
    EXPECT_EQ(QFileInfo(costi->NomeFile()).fileName(), QStringLiteral("_PRECOS.DBF"));
    ASSERT_EQ(costi->RecCount(), 2u);
    costi->Go(1);
    EXPECT_DOUBLE_EQ(costi->GetDouble("PUNTA"), e.spesa);
    EXPECT_DOUBLE_EQ(costi->GetDouble("QTA"), 7);
    EXPECT_DOUBLE_EQ(costi->GetDouble("PREZZO"), 5);
    EXPECT_DOUBLE_EQ(costi->GetDouble("IMPORTO"), 35);
    costi->Go(2);
    EXPECT_DOUBLE_EQ(costi->GetDouble("PUNTA"), cobat);
    EXPECT_DOUBLE_EQ(costi->GetDouble("QTA"), 6);
    EXPECT_DOUBLE_EQ(costi->GetDouble("PREZZO"), 0.75);
    EXPECT_DOUBLE_EQ(costi->GetDouble("IMPORTO"), 4.5);

    // Again: refused, nothing added.
    press(f->DBG_ORD, Qt::Key_F8);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCosti già presenti nel Documento. Non è possibile aggiungere "
                                       "nuovi costi.\n\nPer effettuare nuovamente il calcolo eliminare le righe "
                                       "relative ai costi."));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 6);

    // A new quote starts with the charges table empty.
    f->Preventivo().Nuovo();
    EXPECT_EQ(costi->RecCount(), 0u);

    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// The quote's grid runs the order grid's Ctrl commands: marks by Ctrl+S and
// Ctrl+T, Ctrl+A on the article form, Ctrl+B and Ctrl+L only on a valid
// line; its popup menu has no group summary and no unlocking item; Esc at
// rest reaches the grid.
TEST_F(MenuGespre, CtrlKeysOfTheOrderGridWorkOnTheQuote)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Apri_articolo); // wired by the menu
    std::vector<int> articoli;
    f->Apri_articolo = [&](int r) { articoli.push_back(r); };
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    for (const char *codice : {"A1", "A2"}) {
        const int r = nuovaRiga(f);
        ASSERT_TRUE(cella(f, r, "ARTICOLO", QString::fromLatin1(codice)));
        ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    }
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    Tabella &b = f->Preventivo().Buffer();
    auto segnata = [&](uint32_t r) {
        b.Go(r);
        return b.GetInteger("SELEZIONA");
    };
    f->DBG_ORD->setFocus();
    f->DBG_ORD->goToRow(0, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")));
    press(f->DBG_ORD, Qt::Key_S, Qt::ControlModifier);
    pump();
    EXPECT_EQ(segnata(1), 1);
    EXPECT_EQ(segnata(2), 0);
    // The first line is marked: Ctrl+T unmarks every line.
    press(f->DBG_ORD, Qt::Key_T, Qt::ControlModifier);
    pump();
    EXPECT_EQ(segnata(1), 0);
    EXPECT_EQ(segnata(2), 0);
    press(f->DBG_ORD, Qt::Key_T, Qt::ControlModifier);
    pump();
    EXPECT_EQ(segnata(1), 1);
    EXPECT_EQ(segnata(2), 1);

    f->DBG_ORD->goToRow(1, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")));
    press(f->DBG_ORD, Qt::Key_A, Qt::ControlModifier);
    pump();
    EXPECT_EQ(articoli, (std::vector<int>{int(e.a2)}));
    // A line marked removed is no valid line for Ctrl+A.
    press(f->DBG_ORD, Qt::Key_Delete);
    pump();
    press(f->DBG_ORD, Qt::Key_A, Qt::ControlModifier);
    pump();
    EXPECT_EQ(articoli.size(), 1u);

    EXPECT_NE(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_08")), nullptr);
    EXPECT_NE(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_65")), nullptr);
    EXPECT_EQ(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_06")), nullptr);
    EXPECT_EQ(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_89")), nullptr);
    // The menu sends its key: Ctrl+A on the first line.
    f->DBG_ORD->goToRow(0, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")));
    f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_65"))->trigger();
    pump();
    EXPECT_EQ(articoli, (std::vector<int>{int(e.a2), int(e.a1)}));

    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// Row colours of the quote lines: the order grid's rules that have their
// fields in a quote, first rule wins, and the focused row's own colour.
TEST_F(MenuGespre, LineRowsAreColouredAsInTheOrderGrid)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    for (int i = 0; i < 6; ++i) {
        const int r = nuovaRiga(f);
        ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
        ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    }
    ASSERT_EQ(f->DBG_ORD->rowCount(), 6);
    // One line per rule: SELEZIONA, TIPOCODICE, ".1", ".5", SELEZIONA with
    // TIPOCODICE (SELEZIONA first), and a plain line.
    struct Caso
    {
        int seleziona, tipocodice;
        const char *articolo;
        QColor atteso;
    };
    const QColor verde(227, 240, 227), arancio(255, 232, 198);
    const Caso casi[] = {{1, 0, "A1", verde},   {0, 1, "A1", arancio}, {0, 0, ".1X", arancio},
                         {0, 0, ".5", arancio}, {1, 1, ".1", verde},   {0, 0, "A1", QColor()}};
    Tabella &b = f->Preventivo().Buffer();
    for (uint32_t r = 1; r <= 6; ++r) {
        b.Go(r);
        b.ReplaceDouble("SELEZIONA", casi[r - 1].seleziona);
        b.ReplaceDouble("TIPOCODICE", casi[r - 1].tipocodice);
        b.ReplaceString("ARTICOLO", QString::fromLatin1(casi[r - 1].articolo));
    }
    f->DBG_ORD->reload();
    const int desc = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC"));
    auto sfondo = [&](int r) {
        const QVariant v = f->DBG_ORD->model()->index(r, desc).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    // The focus on the plain last line: every other row shows its rule.
    f->DBG_ORD->goToRow(5, desc);
    pump();
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(sfondo(r), casi[r].atteso) << "riga " << r;
    EXPECT_EQ(sfondo(5), QColor(192, 220, 192));
    // The focus moved: the colour follows it.
    f->DBG_ORD->goToRow(0, desc);
    pump();
    EXPECT_EQ(sfondo(0), QColor(192, 220, 192));
    EXPECT_FALSE(sfondo(5).isValid());
    // The four hidden fields are columns of the grid, never shown.
    for (const char *campo : {"PUNTA", "ELIMINATO", "TIPOCODICE", "SELEZIONA"}) {
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo));
        ASSERT_GE(c, 0) << campo;
        EXPECT_TRUE(f->DBG_ORD->isColumnHidden(c)) << campo;
    }

    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// A table that cannot be opened again after the save: the quote is stored,
// the form closes without asking.
TEST_F(MenuGespre, SavedQuoteClosesTheFormWhenItsTablesCannotBeReopened)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    press(f->DBG_ORD, Qt::Key_F9);

    Tabella &agenti = f->Preventivo().Tabella_di(QStringLiteral("AGENTI"));
    const QString file = agenti.Cartella() + QLatin1Char('/') + agenti.NomeFile();
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".via")));
    const auto domande = servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    pump();
    EXPECT_EQ(FM_GESPRE, nullptr);
    // Only the opening failure was said: no closing question.
    for (auto i = domande; i < servizi.prompts.calls.size(); ++i)
        EXPECT_NE(servizi.prompts.calls[i].flags, 292) << servizi.prompts.calls[i].text.toStdString();
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".via"), file));
    e.preventi.Refresh();
    ASSERT_EQ(e.preventi.RecCount(), 1u);
    e.preventi.Go(1);
    EXPECT_DOUBLE_EQ(e.preventi.GetDouble("TMER"), 50.0); // 2 x 25,00
}

// The firm's own checks of M_GESPRE.ini stop the save until the note is
// typed; a question answered Yes lets it go on.
TEST_F(MenuGespre, TheFirmsOwnChecksStopTheSave)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}});
    e.tab_mag.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    opzioni("M_GESPRE.ini", "[CONTROLLI]\nED_NOTE=EMPTY(\"<ED_NOTE>\")||Specificare le note\n");
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    press(f->DBG_ORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSpecificare le note"));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 11);
    EXPECT_EQ(e.preventi.RecCount(), 0u);

    opzioni("M_GESPRE.ini", "[CONTROLLI]\nED_NOTE=EMPTY(\"<ED_NOTE>\")||Specificare le note@@\n");
    servizi.prompts.answers.push_back(6);
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nSpecificare le note\n\nSi vuole confermare lo stesso ?")));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 12);
    e.preventi.Refresh();
    EXPECT_EQ(e.preventi.RecCount(), 1u);
    QFile::remove(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESPRE.ini")));
}

// " Ristampa documento": the stored quote printed again as it is on disk,
// with no question, no signature and no PDF, even with GENERAPDF on; the
// form is empty again and its buttons back.
TEST_F(MenuGespre, TheReprintPrintsTheStoredQuote)
{
    opzioni("M_GESPRE.ini", "[ATTIVA]\r\nGENERAPDF=1\r\nFIRMA=1\r\n");
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}});
    e.tab_mag.Unlock(0);
    const QString xmlpdf = q(area->home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PREVENTIVI"), QStringLiteral("PREVENTIVI.rtm")));
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());

    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    auto pdf = [&xmlpdf] {
        QStringList file;
        for (QDirIterator i(xmlpdf, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
            file << i.next();
        return file;
    };
    ASSERT_EQ(pdf().size(), 1);
    ASSERT_TRUE(pdf().front().endsWith(QStringLiteral("/25_000012_preventivo_cliente.pdf")));
    ASSERT_TRUE(QFile::remove(pdf().front()));

    // Loaded, its price changed on screen only, then reprinted: 4 x 25.00.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_TRUE(f->TB_RISTAMPA->isVisible());
    ASSERT_TRUE(cella(f, 0, "PREZZO", QStringLiteral("30")));
    const auto domande = servizi.prompts.calls.size();
    f->TB_RISTAMPA->click();
    pump();
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(servizi.prompts.calls.size(), domande) << ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 2);
    EXPECT_TRUE(stampe.testi[1].contains(QStringLiteral("VITE 6X40")));
    EXPECT_TRUE(stampe.testi[1].contains(QStringLiteral("100,00")));
    EXPECT_FALSE(stampe.testi[1].contains(QStringLiteral("120,00")));
    EXPECT_TRUE(pdf().isEmpty());
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_DOUBLE_EQ(e.valore(e.preventi, 1, "TMER"), 100);
}

// The quote's own lookups: BTR_NUMERO beside the number opens the quotes
// list and loads the chosen quote; head notes saved under "T1" then "T2",
// recalled into the three lines; a blocked customer gets the quote's text.
TEST_F(MenuGespre, NumberLookupSavedNotesAndTheBlockedCustomer)
{
    auto m = menu();
    Dati_ordini e;
    aggiungi(e.preventi, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 3, 4)},
                          {"SIGLA", QStringLiteral("AB")},
                          {"MMCC", 1},
                          {"SSSS", 7},
                          {"STATO", QStringLiteral("A")},
                          {"CORTESE", QStringLiteral("SIG. ROSSI")}});
    e.preventi.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->BTR_NUMERO, nullptr);
    EXPECT_TRUE(f->BTR_NUMERO->isVisible());
    const QRect b(f->BTR_NUMERO->mapToGlobal(QPoint(0, 0)), f->BTR_NUMERO->size());
    const QRect n(f->AE_NUMERO->mapToGlobal(QPoint(0, 0)), f->AE_NUMERO->size());
    EXPECT_GE(b.left(), n.right());
    EXPECT_LT(std::abs(b.center().y() - n.center().y()), 6);

    // The quotes list opens; Enter on its one quote loads it.
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = Mostra_lista_preventivi_clienti;
    QString aperta;
    driveModal({[&aperta](QWidget *l) {
        aperta = l->objectName();
        press(QApplication::focusWidget(), Qt::Key_Return);
    }});
    static_cast<QAbstractButton *>(f->BTR_NUMERO)->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = {};
    EXPECT_EQ(aperta, QStringLiteral("TFM_LISTADOCPRECLI"));
    showActive(f);
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(int(f->AE_NUMERO->value()), 7);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 3, 4));
    EXPECT_EQ(f->ED_CORTESE->text(), QStringLiteral("SIG. ROSSI"));
    EXPECT_FALSE(f->BTR_NUMERO->isVisible());

    // Head notes saved twice: codes T1 and T2 on disk, as typed.
    f->ED_NOTET1->setText(QStringLiteral("OFFERTA VALIDA 30 GIORNI"));
    f->ED_NOTET2->setText(QStringLiteral("PREZZI IVA ESCLUSA"));
    f->ED_NOTET3->clear();
    servizi.prompts.answers = {6};
    static_cast<QAbstractButton *>(f->BTR_CODTESSAL)->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Salvataggio Effettuato."));
    const QStringList domande = servizi.prompts.texts();
    ASSERT_GE(domande.size(), 2);
    EXPECT_EQ(domande[domande.size() - 2],
              QStringLiteral("ATTENZIONE !\n\nNOTE DI TESTA\n\nOFFERTA VALIDA 30 GIORNI\nPREZZI IVA ESCLUSA\n\n"
                             "Confermi il salvataggio delle note per un successivo riutilizzo ?"));
    f->ED_NOTET1->setText(QStringLiteral("CONSEGNA IN 10 GIORNI"));
    servizi.prompts.answers = {6};
    static_cast<QAbstractButton *>(f->BTR_CODTESSAL)->click();
    pump();
    Tabella offfdes;
    apriTabella(offfdes, QStringLiteral("OFFFDES"));
    ASSERT_EQ(offfdes.RecCount(), 2u);
    offfdes.Go(1);
    EXPECT_EQ(offfdes.GetTrimString("CODICE"), QStringLiteral("T1"));
    EXPECT_EQ(offfdes.GetTrimString("TIPO"), QStringLiteral("T"));
    EXPECT_EQ(offfdes.GetTrimString("DESC1"), QStringLiteral("OFFERTA VALIDA 30 GIORNI"));
    EXPECT_EQ(offfdes.GetTrimString("DESC2"), QStringLiteral("PREZZI IVA ESCLUSA"));
    offfdes.Go(2);
    EXPECT_EQ(offfdes.GetTrimString("CODICE"), QStringLiteral("T2"));
    // No answer Yes: nothing saved.
    servizi.prompts.answers = {7};
    static_cast<QAbstractButton *>(f->BTR_CODTESSAL)->click();
    pump();
    offfdes.Refresh();
    EXPECT_EQ(offfdes.RecCount(), 2u);

    // Recalled: the chosen notes fill the three lines; the list shows only
    // head notes.
    QString filtro;
    auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        filtro = p.filtro_sql;
        t.GoTop();
        return int(t.RecNo());
    };
    f->ED_NOTET1->clear();
    f->ED_NOTET2->clear();
    static_cast<QAbstractButton *>(f->BTR_CODTES)->click();
    pump();
    Ganci_lib().liste.lista = lista;
    EXPECT_EQ(filtro, QStringLiteral("UPPER(TIPO)='T'"));
    EXPECT_EQ(f->ED_NOTET1->text(), QStringLiteral("OFFERTA VALIDA 30 GIORNI"));
    EXPECT_EQ(f->ED_NOTET2->text(), QStringLiteral("PREZZI IVA ESCLUSA"));

    // A blocked customer ("**" in NOTE2) on a new quote.
    modifica(e.clienti, e.cliente, {{"NOTE2", QStringLiteral("**")}});
    e.clienti.Unlock(0);
    press(f->AE_SCONTO1, Qt::Key_F4);
    pump();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE ! Impossibile emettere Preventivi per questo cliente")))
        << servizi.prompts.texts().join(u'|').toStdString();
}

// The quote's header as the order's: F2 and the fidelity card name the
// customer; an agent code of no agent opens the agents' list.
TEST_F(MenuGespre, TheFidelityCardAndTheAgentListAsInOrders)
{
    auto m = menu();
    Dati_ordini e;
    {
        Tabella t(QStringLiteral("CLICARD")), cat(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, cat, true));
        t.AppendBlank();
        t.ReplaceLong("MMCC", 1);
        t.ReplaceLong("SSSS", 8);
        t.ReplaceString("CFIDELITY", QStringLiteral("C001"));
        t.Commit();
        t.Close();
        cat.Close();
    }
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    ASSERT_NE(f->ED_CFIDELITY, nullptr);
    press(f->AE_SSSS, Qt::Key_F2);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CFIDELITY);
    campo(f->ED_CFIDELITY, QStringLiteral("c001"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("SOLO CONDIZIONI SPA"));
    EXPECT_TRUE(f->ED_CFIDELITY->text().isEmpty());

    QStringList aperte;
    auto generica = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        aperte << t.Alias().toUpper();
        return 0;
    };
    f->Focus_controllo(QStringLiteral("AE_CODAGE"), f->dxTE_DOCUMENTO);
    pump();
    enterField(f->AE_CODAGE, QStringLiteral("999"));
    Ganci_lib().liste.lista = generica;
    EXPECT_EQ(aperte, QStringList{QStringLiteral("AGENTI")});
    EXPECT_TRUE(f->LB_D_AGENTE->text().isEmpty());
    // The job and payment lists of the quote: their own columns and widths.
    std::vector<Parametri_lista> viste;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        viste.push_back(p);
        return 0;
    };
    static_cast<QAbstractButton *>(f->BTR_COMMESSA)->click();
    pump();
    static_cast<QAbstractButton *>(f->BTR_PAGAMENTO)->click();
    pump();
    Ganci_lib().liste.lista = generica;
    const auto colonne = [](const Parametri_lista &p) {
        QStringList c;
        for (const Colonna_lista_generica &k : p.colonne)
            c << k.didascalia + u' ' + QString::number(k.larghezza);
        return c;
    };
    ASSERT_EQ(viste.size(), 2u);
    EXPECT_EQ(viste[0].titolo, QStringLiteral("Descrizioni Commesse"));
    EXPECT_EQ(colonne(viste[0]), (QStringList{QStringLiteral("Numero 70"), QStringLiteral("Descrizione 200")}));
    EXPECT_EQ(viste[1].titolo, QStringLiteral("Tipo pagamento"));
    EXPECT_EQ(colonne(viste[1]), (QStringList{QStringLiteral("Codice 70"), QStringLiteral("Descrizione 300")}));
    EXPECT_NE(f->findChild<QWidget *>(QStringLiteral("BTR_AGENTE")), nullptr);
    // The job and the order that took the quote in their frames.
    auto cornice = [](QWidget *w) {
        auto *g = qobject_cast<QGroupBox *>(w->parentWidget());
        return g ? g->title() : QString();
    };
    EXPECT_EQ(cornice(f->AE_COMMESSA), QStringLiteral("COMMESSA"));
    EXPECT_EQ(cornice(f->PN_D_NUMORD), QStringLiteral("RIFERIMENTO ORDINE"));
    EXPECT_EQ(cornice(f->PN_D_DATORD), QStringLiteral("RIFERIMENTO ORDINE"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_CORPO)), QStringLiteral("Dettaglio documento"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabPosition(), QTabWidget::West);
}

// A customer chosen on a quote gets the order's warnings: a wrong Italian
// VAT number and the missing data-processing consent.
TEST_F(MenuGespre, TheChosenCustomersWarningsAsInOrders)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"SMORZAMEN", 1}});
    e.tab_mag.Unlock(0);
    modifica(e.clienti, e.cliente, {{"COD_PARTIV", QStringLiteral("01234567890")}});
    e.clienti.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    servizi.prompts.calls.clear();
    testata_preventivo(f);
    const QStringList t = servizi.prompts.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE !\n\nPartita iva \"01234567890\" errata")))
        << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE ! Cliente con Trattamento Dati per la Privacy non specificato.")))
        << t.join(u'|').toStdString();
}

// The quote's customer buttons as the order's: the statement of account
// from the overdue labels where TAB_MAG.SCADUTO names quotes, the customer
// form, and the destinations of the customer.
TEST_F(MenuGespre, TheCustomerButtonsTheStatementAndTheDestinations)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"SCADUTO", QStringLiteral("P")}});
    e.tab_mag.Unlock(0);
    const uint32_t nord = aggiungi(e.clidesti, {{"MMCC", 1},
                                                {"SSSS", 7},
                                                {"DESTI_CONS", QStringLiteral("MAGAZZINO NORD")},
                                                {"INDIR_CONS", QStringLiteral("VIA PO 1")},
                                                {"CAP_CONS", QStringLiteral("10100")},
                                                {"CAPLO_CONS", QStringLiteral("TORINO")},
                                                {"PRO_CONS", QStringLiteral("TO")}});
    e.clidesti.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    for (QWidget *b : {f->BTR_INFOCLI, f->BTR_NEWCLI, f->BTR_MODCLI, f->BTR_DESTI})
        ASSERT_NE(b, nullptr);

    f->BTR_DESTIClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare prima il Cliente"));
    testata_preventivo(f);

    std::vector<std::pair<int, int>> estratti;
    f->Apri_estratto_conto = [&](int mmcc, int ssss) { estratti.emplace_back(mmcc, ssss); };
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), f->LB_D_SCADUTO->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->LB_D_SCADUTO, &doppio);
    ASSERT_EQ(estratti.size(), 1u);
    EXPECT_EQ(estratti[0], std::make_pair(1, 7));

    uint32_t scelta = nord;
    QString titolo;
    const auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    f->BTR_DESTIClick();
    EXPECT_EQ(titolo, QStringLiteral("Destinazioni diverse"));
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("MAGAZZINO NORD"));
    EXPECT_EQ(f->ED_INDIR_CONS->text(), QStringLiteral("VIA PO 1"));
    EXPECT_EQ(f->ED_CAPLO_CONS->text(), QStringLiteral("10100 TORINO TO"));
    EXPECT_EQ(f->Preventivo().record_destinazione, nord);
    scelta = 0;
    f->BTR_DESTIClick();
    Ganci_lib().liste.lista = lista;
    EXPECT_TRUE(f->ED_DESTI_CONS->text().isEmpty());
    EXPECT_TRUE(f->ED_CAPLO_CONS->text().isEmpty());
    EXPECT_EQ(f->Preventivo().record_destinazione, 0u);

    // The customer form: the customer saved there becomes the quote's.
    std::vector<int> richieste;
    f->Apri_cliente = [&](int record) {
        richieste.push_back(record);
        return 3;
    };
    static_cast<QAbstractButton *>(f->BTR_MODCLI)->click();
    pump();
    EXPECT_EQ(richieste, std::vector<int>{int(e.cliente)});
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("SOLO CONDIZIONI SPA"));
}

// A customer without destination gives "IDEM"; on a loaded quote another
// customer brings his payment and destination as on a new one.
TEST_F(MenuGespre, ALoadedQuoteTakesTheNewCustomersDefaults)
{
    auto m = menu();
    Dati_ordini e;
    aggiungi(e.preventi, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 3, 4)},
                          {"MMCC", 1},
                          {"SSSS", 7},
                          {"STATO", QStringLiteral("A")},
                          {"PAGAMENTO", double(e.rimessa)},
                          {"DESTI_CONS", QStringLiteral("CANTIERE")}});
    e.preventi.Unlock(0);
    modifica(e.clienti, 3, {{"COD_PAG", double(e.maggiorato)}, {"INDIR_CONS", QStringLiteral("VIA ROMA 2")}});
    e.clienti.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("IDEM"));

    press(f->AE_SCONTO1, Qt::Key_F4);
    pump();
    f->ME_DATA->setDate(QDate(2025, 3, 4));
    campo(f->AE_NUMERO, QStringLiteral("7"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e.rimessa));
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("CANTIERE"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("8"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("SOLO CONDIZIONI SPA"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e.maggiorato));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("DILAZIONATO +2%"));
    EXPECT_TRUE(f->ED_DESTI_CONS->text().isEmpty());
    EXPECT_EQ(f->ED_INDIR_CONS->text(), QStringLiteral("VIA ROMA 2"));
}

// F10 with a date that is not one, or none, asks for the date; nothing is
// saved.
TEST_F(MenuGespre, AnInvalidOrMissingDateAsksForTheDate)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}});
    e.tab_mag.Unlock(0);
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    for (auto [testo, messaggio] : {std::pair{"31.02.2025", "ATTENZIONE ! Inserire la data del Preventivo"},
                                    std::pair{"  .  .    ", "ATTENZIONE ! Inserire la data del Preventivo"}}) {
        f->ME_DATA->setDateText(QString::fromLatin1(testo));
        press(f->DBG_ORD, Qt::Key_F10);
        EXPECT_EQ(ultimo(), QString::fromUtf8(messaggio)) << testo;
        EXPECT_EQ(e.preventi.RecCount(), 0u);
    }
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PREVENTI"), 11);
}

// The header's commands and the "Email" tab stand on the header only; back
// there the reprint is offered and the hint leads to the lines again. F10
// from the lines still saves.
TEST_F(MenuGespre, TheLinesPageHidesTheHeaderCommands)
{
    auto m = menu();
    Dati_ordini e;
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SB_INFO->panelWidth(0), 350);
    EXPECT_EQ(f->SB_INFO->panelWidth(1), 50);
    QWidget *email = f->Email.TS_EMAIL;
    ASSERT_NE(email, nullptr);
    EXPECT_FALSE(f->TB_RISTAMPA->isVisible()); // a new quote after the reset
    testata_preventivo(f);
    const std::pair<const char *, QWidget *> comandi[] = {
        {"TB_CONF", f->TB_CONF},     {"TB_EMAIL", f->TB_EMAIL},       {"TB_PULIZIA", f->TB_PULIZIA},
        {"TB_TOTALE", f->TB_TOTALE}, {"TB_RISTAMPA", f->TB_RISTAMPA},
    };
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    for (const auto &[nome, w] : comandi)
        EXPECT_FALSE(w->isVisible()) << nome;
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(email));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));

    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    for (const auto &[nome, w] : comandi)
        EXPECT_TRUE(w->isVisible()) << nome;
    EXPECT_FALSE(f->TB_ELIMINA->isVisible()); // nothing loaded
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(email));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Preventivo disponibile : 1"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));

    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    press(f->DBG_ORD, Qt::Key_F10);
    e.preventi.Refresh();
    EXPECT_EQ(e.preventi.RecCount(), 1u) << ultimo().toStdString();
}

// With NOTEART an article typed on the last line brings its notes as
// descriptive lines after it; on a line above, it does not.
TEST_F(MenuGespre, AnArticleOnTheLastLineBringsItsNotes)
{
    auto m = menu();
    Dati_ordini e;
    Tabella artnote;
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(artnote, {{"CODICE", QStringLiteral("A2")},
                       {"NOTE_A", QStringLiteral("SOLO SU ORDINAZIONE")},
                       {"NOTE_B", QStringLiteral("CONSEGNA 10 GG")}});
    artnote.Close();
    opzioni("M_GESPRE.ini", "[ATTIVA]\nNOTEART=AB\n");
    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    auto righe = [f] {
        QStringList v;
        QAbstractItemModel *mod = f->DBG_ORD->model();
        const int a = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
        const int d = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC"));
        for (int i = 0; i < f->DBG_ORD->rowCount(); ++i)
            v << mod->index(i, a).data().toString().trimmed() + u'|' + mod->index(i, d).data().toString().trimmed();
        return v;
    };
    EXPECT_EQ(righe(), QStringList({QStringLiteral("A2|BULLONE M8"), QStringLiteral(".3|solo su ordinazione"),
                                    QStringLiteral(".3|consegna 10 gg")}));
    // A2 again on the first line, not the last: no notes more.
    ASSERT_TRUE(cella(f, 0, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, 0, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 3);
}

// The quote's row panel follows the current line as the order's does: A1
// (stock 10, ordered 5, committed 12) leaves 3 available, green; its notes
// and the discounts 10 and 5 (equivalent 14.5 %). The figures open their
// side views through the menu's hand-overs, the cells show the order's
// formats, the article heading finds a line and the description heading
// puts the lines into the chosen language.
TEST_F(MenuGespre, TheRowPanelSideViewsAndHeadingClicksAsInOrders)
{
    auto m = menu();
    Dati_ordini e;
    modifica(e.articoli, e.a1,
             {{"GIACENZA", 10}, {"ORDINATO", 5}, {"IMPEGNATO", 12}, {"CLASCONTI", QStringLiteral("B")}});
    e.articoli.Unlock(0);
    Tabella artnote, arttra, tab_tra;
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    apriTabella(tab_tra, QStringLiteral("TAB_TRA"));
    aggiungi(artnote, {{"CODICE", QStringLiteral("A1")},
                       {"NOTE_A", QStringLiteral("SOLO SU ORDINAZIONE")},
                       {"NOTE_B", QStringLiteral("CONSEGNA 10 GG")}});
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("SCREW 6X40")},
                      {"DESC2", QStringLiteral("STAINLESS STEEL")}});
    const uint32_t inglese =
        aggiungi(tab_tra, {{"CODICE", QStringLiteral("EN")}, {"LINGUA", QStringLiteral("INGLESE")}});
    for (Tabella *t : {&artnote, &arttra, &tab_tra})
        t->Close();

    TFM_GESPRE *f = apri(*m);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Apri_riepilogo); // wired by the menu
    EXPECT_TRUE(f->Apri_scheda_articolo);
    std::vector<QString> viste;
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
        viste.push_back(codice + u'|' + tipo + u'|' + data + u'|' + QString::number(genere));
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int mmcc, int ssss) {
        viste.push_back(QStringLiteral("scheda|") + codice + u'|' + QString::number(mmcc) + u'|' +
                        QString::number(ssss));
    };
    testata_preventivo(f);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2,5")));
    ASSERT_TRUE(cella(f, r, "SCONTO1", QStringLiteral("10")));
    ASSERT_TRUE(cella(f, r, "SCONTOLIST", QStringLiteral("5")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    ASSERT_TRUE(cella(f, r, "UM", QStringLiteral("OM")));
    const auto colonna = [f](const char *campo) {
        return f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo));
    };
    const auto testo = [&](int riga, const char *campo) {
        return f->DBG_ORD->model()->index(riga, colonna(campo)).data().toString().trimmed();
    };
    f->DBG_ORD->setFocus();
    f->DBG_ORD->goToRow(0, colonna("DESC"));
    pump();
    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(f->LB_D_CLASCONTI->text(), QStringLiteral("B"));
    EXPECT_EQ(f->LB_D_NOTEART->text(), QStringLiteral("SOLO SU ORDINAZIONE CONSEGNA 10 GG"));
    EXPECT_EQ(f->LB_D_SCONTI->text(), QStringLiteral("10+5"));
    EXPECT_EQ(f->LB_D_SCONTOMEDIO->text().trimmed(), QStringLiteral("14,5"));
    EXPECT_EQ(f->LB_D_GIACENZA->text().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(f->LB_D_ORDINATO->text().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(f->LB_D_IMPEGNATO->text().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(f->LB_D_QTADIS->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(f->PN_QTADIS->palette().color(QPalette::Window), QColor(223, 238, 223));
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   1 di    2"));
    // The cells: 2.500 pieces, a price of 9.50, a gift charged only for VAT.
    EXPECT_EQ(testo(0, "QTA"), QStringLiteral("2,5"));
    EXPECT_EQ(testo(0, "PREZZO"), QStringLiteral("9,5"));
    EXPECT_EQ(testo(0, "SCONTO2"), QString());
    EXPECT_EQ(testo(1, "IMPORTO"), QStringLiteral("Omaggio solo IVA"));

    for (QLabel *l : {f->LB_D_IMPEGNATO, f->LB_D_ORDINATO, f->LB_D_QTACAM, f->LB_D_GIACENZA, f->LB_D_QTADIS}) {
        QMouseEvent giu(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l, &giu);
        QMouseEvent su(QEvent::MouseButtonRelease, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &su);
        pump();
    }
    EXPECT_EQ(viste, (std::vector<QString>{QStringLiteral("A1|A||1"), QStringLiteral("A1|A||2"),
                                           QStringLiteral("A1|A|10.03.2025|3"), QStringLiteral("scheda|A1|0|0"),
                                           QStringLiteral("scheda|A1|1|7")}));

    // The article heading: the line chosen in the lookup becomes current.
    uint32_t scelta = inglese;
    QString titolo;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        if (p.titolo == u" Trova Codice nel Dettaglio del Documento ") {
            t.Go(t.RecCount());
            return int(t.RecCount());
        }
        if (t.Nome().compare(QStringLiteral("TAB_TRA"), Qt::CaseInsensitive) != 0 || scelta == 0)
            return 0;
        t.Go(scelta);
        return int(scelta);
    };
    emit f->DBG_ORD->header()->sectionClicked(colonna("ARTICOLO"));
    pump();
    EXPECT_EQ(titolo, QStringLiteral(" Trova Codice nel Dettaglio del Documento "));
    EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 1);
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   2 di    2"));

    // The description heading: English, and the lines there take it (the
    // second description on a line of its own after the article's).
    servizi.prompts.answers.push_back(6);
    emit f->DBG_ORD->header()->sectionClicked(colonna("DESC"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                                       "ripristinare la descrizione in INGLESE ?"));
    EXPECT_EQ(f->DBG_ORD->model()->headerData(colonna("DESC"), Qt::Horizontal).toString(),
              QStringLiteral("descrizione in inglese"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_EQ(testo(0, "DESC"), QStringLiteral("SCREW 6X40"));
    EXPECT_EQ(testo(1, "ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(testo(1, "DESC"), QStringLiteral("STAINLESS STEEL"));
    EXPECT_EQ(testo(2, "ARTICOLO"), QStringLiteral("A2"));

    // No language: the heading as it was and the standard descriptions back.
    scelta = 0;
    servizi.prompts.answers.push_back(6);
    emit f->DBG_ORD->header()->sectionClicked(colonna("DESC"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                                       "ripristinare la descrizione  standard ?"));
    EXPECT_EQ(f->DBG_ORD->model()->headerData(colonna("DESC"), Qt::Horizontal).toString(),
              QStringLiteral("descrizione"));
    EXPECT_EQ(testo(0, "DESC"), QStringLiteral("VITE 6X40"));
    Ganci_lib().liste.lista = nullptr;

    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}
