// The order form's line grid driven on the real widgets: Enter through an
// article line and a descriptive line, Del and Ctrl+Del with the running
// totals, selection by Ctrl+S, Ctrl+T and the popup menu, the row panel
// with the stock figures and their side views, a delivered line of a loaded
// order and its unlocking, the band choice, pack quantities, components and
// F4 from an open cell.
#include "ordini_menu_fixture.h"

#include "documents/ordini/u_gesorc.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "platform/xlsx/workbook.h"
#include "platform/zip/zip_archive.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

class GrigliaOrdine : public MenuDocumentiCliente
{
protected:
    std::unique_ptr<TFM_MENU> m_menu;
    std::unique_ptr<Dati_ordini> e;
    TFM_GESORC *f = nullptr;

    void SetUp() override
    {
        MenuDocumentiCliente::SetUp();
        m_menu = menu();
        e = std::make_unique<Dati_ordini>();
    }
    void TearDown() override
    {
        chiudi_forme();
        e.reset();
        m_menu.reset();
        MenuDocumentiCliente::TearDown();
    }
    void ordine_consegnato();
    void mostra()
    {
        f = MenuDocumentiCliente::apri(*m_menu, "gesorc", FM_GESORC);
        ASSERT_NE(f, nullptr);
    }
    // The form from the menu, on the lines page of a new order of MARIO BIANCHI.
    void apri()
    {
        mostra();
        testata();
        press(f->AE_SSSS, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
    }
    // Date, causal and MARIO BIANCHI on the header.
    void testata() { testata_ordine(f, *e); }
    int col(const char *campo) const
    {
        return f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo));
    }
    // Types into the current cell's editor and confirms it with Enter.
    void scrivi(const QString &testo)
    {
        f->DBG_ORD->setFocus();
        press(f->DBG_ORD, Qt::Key_Space);
        ASSERT_TRUE(f->DBG_ORD->editorOpen());
        QLineEdit *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, testo);
        press(le, Qt::Key_Return);
        pump(5);
    }
    void invio()
    {
        f->DBG_ORD->setFocus();
        press(f->DBG_ORD, Qt::Key_Return);
        pump(5);
    }
    // A line through the cells: code and quantity, then Enter to the next.
    void riga(const QString &codice, const QString &qta)
    {
        f->DBG_ORD->setFocus();
        if (f->DBG_ORD->rowCount() == 0)
            invio();
        f->DBG_ORD->goToRow(f->DBG_ORD->rowCount() - 1, col("ARTICOLO"));
        scrivi(codice);
        f->DBG_ORD->goToRow(f->DBG_ORD->rowCount() - 1, col("QTAORD"));
        scrivi(qta);
    }
    QString testo(int r, const char *campo) const
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        return m->index(r, col(campo)).data(Qt::DisplayRole).toString().trimmed();
    }
    double buffer(int r, const char *campo) const
    {
        Tabella &b = f->Ordine().Buffer();
        b.Go(f->DBG_ORD->model()->index(r, 0).data(ui::RecNoRole).toUInt());
        return b.GetDouble(campo);
    }
    QColor sfondo(int r) const
    {
        return f->DBG_ORD->model()->index(r, col("DESC")).data(Qt::BackgroundRole).value<QBrush>().color();
    }
    bool apribile(int r, const char *campo) const
    {
        return f->DBG_ORD->model()->index(r, col(campo)).flags() & Qt::ItemIsEditable;
    }
    QString merce() const { return f->LB_D_VTOTALE->text().simplified(); }
    // The order form's option file CONTROLLI/M_GESORC.ini.
    static void opzioni(const char *testo) { MenuDocumentiCliente::opzioni("M_GESORC.ini", testo); }
    // Types into the current cell of a side grid and confirms it with Enter
    // (a refused value leaves the editor, closed with Esc).
    // The value typed into the current cell's editor and Enter; the editor
    // may still be open (a refused value).
    static void digita_in(ui::WorkGrid *g, const QString &valore)
    {
        g->setFocus();
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen());
        QLineEdit *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
    }
    static void scrivi_in(ui::WorkGrid *g, const QString &valore)
    {
        digita_in(g, valore);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
    void clic(QWidget *w)
    {
        QMouseEvent giu(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &giu);
        QMouseEvent su(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &su);
        pump();
    }
    void voce(const char *nome)
    {
        QAction *a = f->MENU_RIGHE->findChild<QAction *>(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        f->DBG_ORD->setFocus();
        a->trigger();
        pump();
    }
};

} // namespace

TEST_F(GrigliaOrdine, EnterWalksAnArticleLineThenADescriptiveLine)
{
    modifica(e->tab_mag, 1, {{"DISCOTRA", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    apri();
    // The first line starts on the article column.
    invio();
    ASSERT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("ARTICOLO"));
    // Enter on an empty code waits for one, without a message.
    const size_t messaggi = servizi.prompts.calls.size();
    invio();
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("ARTICOLO"));
    EXPECT_EQ(servizi.prompts.calls.size(), messaggi);
    // The code brings its VAT: Enter skips to the quantity, then the price.
    scrivi(QStringLiteral("A1"));
    EXPECT_EQ(testo(0, "IVA"), QStringLiteral("22"));
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("QTAORD"));
    scrivi(QStringLiteral("3"));
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("PREZZO"));
    EXPECT_EQ(testo(0, "PREZZO"), QStringLiteral("9,5"));
    EXPECT_EQ(testo(0, "IMPORTO"), QStringLiteral("28,50"));
    // Enter on the price ends the line: a new one, on its article column.
    invio();
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("ARTICOLO"));
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   2 di    2"));
    // A descriptive line ends on its description.
    scrivi(QStringLiteral(".3"));
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("DESC"));
    EXPECT_FALSE(apribile(1, "QTAORD"));
    scrivi(QStringLiteral("CONSEGNA AL PIANO"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("ARTICOLO"));
    EXPECT_EQ(merce(), QStringLiteral("28,50"));
}

TEST_F(GrigliaOrdine, DelTogglesAndCtrlDelRemovesKeepingTheTotals)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3")); // 28.50
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("2")); // 40.00
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(merce(), QStringLiteral("68,50"));

    f->DBG_ORD->goToRow(0, col("DESC"));
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(merce(), QStringLiteral("40,00"));
    EXPECT_EQ(buffer(0, "ELIMINATO"), 1);
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** ELIMINATO ****"));
    EXPECT_FALSE(apribile(0, "QTAORD"));
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(merce(), QStringLiteral("68,50"));
    EXPECT_EQ(buffer(0, "ELIMINATO"), 0);
    EXPECT_TRUE(f->LB_D_ELIMINATO->text().isEmpty());

    // A marked line removed leaves the totals as the mark did.
    press(f->DBG_ORD, Qt::Key_Delete);
    press(f->DBG_ORD, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_EQ(merce(), QStringLiteral("40,00"));
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A2"));
}

TEST_F(GrigliaOrdine, SelectionByKeysAndByThePopupMenu)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("1"));
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("1"));
    invio();
    riga(QStringLiteral("A1"), QStringLiteral("2"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    // The third line marked deleted is never selected.
    f->DBG_ORD->goToRow(2, col("DESC"));
    press(f->DBG_ORD, Qt::Key_Delete);

    f->DBG_ORD->goToRow(1, col("DESC"));
    press(f->DBG_ORD, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(buffer(1, "SELEZIONA"), 1);
    f->DBG_ORD->goToRow(0, col("DESC"));
    EXPECT_EQ(sfondo(1), QColor(227, 240, 227));
    // Ctrl+T: the first line was not selected, so every eligible one is.
    press(f->DBG_ORD, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(buffer(0, "SELEZIONA"), 1);
    EXPECT_EQ(buffer(1, "SELEZIONA"), 1);
    EXPECT_EQ(buffer(2, "SELEZIONA"), 0);
    // The menu reaches the same commands: now all go off.
    voce("MENU_22");
    EXPECT_EQ(buffer(0, "SELEZIONA"), 0);
    EXPECT_EQ(buffer(1, "SELEZIONA"), 0);
    voce("MENU_21");
    EXPECT_EQ(buffer(0, "SELEZIONA"), 1);
    // Ctrl+S on the marked line does nothing.
    f->DBG_ORD->goToRow(2, col("DESC"));
    press(f->DBG_ORD, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(buffer(2, "SELEZIONA"), 0);

    // The menu in its order, separators where the groups change.
    QStringList voci;
    for (QAction *a : f->MENU_RIGHE->actions())
        voci << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(voci.join(u' '),
              QStringLiteral("MENU_00 MENU_01 MENU_02 MENU_03 - MENU_04 MENU_06 - MENU_08 MENU_10 MENU_61 "
                             "MENU_62 MENU_63 MENU_65 - MENU_21 MENU_22 MENU_20 MENU_24 MENU_80 "
                             "MENU_81 MENU_95 MENU_96 - MENU_82 MENU_84 - MENU_89 - ESCAnnulla1"));
    EXPECT_EQ(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_22"))->text(),
              QStringLiteral("CTRL+T - Seleziona/Diseleziona tutte le righe"));
}

// A description as long as its field shows whole in the row panel.
TEST_F(GrigliaOrdine, TheRowPanelShowsALongDescriptionWhole)
{
    const QString lunga = QStringLiteral("VITE TRUCIOLARE T.S. ZINCATA 3X20 TESTA SVASATA PIANA CON IMPRONTA A CROCE "
                                         "CONFEZIONE 200");
    ASSERT_LE(lunga.size(), 90);
    modifica(e->articoli, e->a1, {{"DESC", lunga}});
    e->articoli.Unlock(0);
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("2"));
    f->DBG_ORD->goToRow(0, col("DESC"));
    pump();
    ASSERT_EQ(f->LB_D_DESCRIZIONE->text(), lunga);
    EXPECT_GE(f->LB_D_DESCRIZIONE->width(), f->LB_D_DESCRIZIONE->fontMetrics().horizontalAdvance(lunga));
}

TEST_F(GrigliaOrdine, RowPanelShowsStockDiscountsAndOpensTheSideViews)
{
    modifica(
        e->articoli, e->a1,
        {{"GIACENZA", 10}, {"ORDINATO", 5}, {"IMPEGNATO", 9}, {"IMPE_PROD", 1.5}, {"CLASCONTI", QStringLiteral("B")}});
    e->articoli.Unlock(0);
    apri();
    std::vector<QString> viste;
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
        viste.push_back(codice + u'|' + tipo + u'|' + data + u'|' + QString::number(genere));
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int mmcc, int ssss) {
        viste.push_back(QStringLiteral("scheda|") + codice + u'|' + QString::number(mmcc) + u'|' +
                        QString::number(ssss));
    };
    riga(QStringLiteral("A1"), QStringLiteral("2"));
    f->DBG_ORD->goToRow(0, col("SCONTO1"));
    scrivi(QStringLiteral("10"));
    f->DBG_ORD->goToRow(0, col("SCONTOLIST"));
    scrivi(QStringLiteral("5"));
    f->DBG_ORD->goToRow(0, col("DESC"));
    pump();
    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(f->LB_D_CLASCONTI->text(), QStringLiteral("B"));
    EXPECT_EQ(f->LB_D_SCONTI->text(), QStringLiteral("10+5"));
    // 1 - 0.90 x 0.95 = 14.5 %.
    EXPECT_EQ(f->LB_D_SCONTOMEDIO->text().trimmed(), QStringLiteral("14,5"));
    EXPECT_EQ(f->LB_D_GIACENZA->text().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(f->LB_D_ORDINATO->text().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(f->LB_D_IMPEGNATO->text().trimmed(), QStringLiteral("10,5"));
    // 10 + 5 - 10.5 = 4.5 available: green.
    EXPECT_EQ(f->LB_D_QTADIS->text().trimmed(), QStringLiteral("4,5"));
    EXPECT_EQ(f->PN_QTADIS->palette().color(QPalette::Window), QColor(223, 238, 223));
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   1 di    1"));
    // 2 x 9.50 = 19.00 less 10 % and 5 %: 16.245 -> 16.25 (half up).
    EXPECT_EQ(testo(0, "IMPORTO"), QStringLiteral("16,25"));

    clic(f->LB_D_IMPEGNATO);
    clic(f->LB_D_ORDINATO);
    clic(f->LB_D_QTACAM);
    clic(f->LB_D_GIACENZA);
    clic(f->LB_D_QTADIS);
    ASSERT_EQ(viste.size(), 5u);
    EXPECT_EQ(viste[0], QStringLiteral("A1|A||1"));
    EXPECT_EQ(viste[1], QStringLiteral("A1|A||2"));
    EXPECT_EQ(viste[2], QStringLiteral("A1|A|10.03.2025|3"));
    EXPECT_EQ(viste[3], QStringLiteral("scheda|A1|0|0"));
    EXPECT_EQ(viste[4], QStringLiteral("scheda|A1|1|7"));

    // Committed above what there is: nothing available, the panel turns red.
    modifica(e->articoli, e->a1, {{"IMPEGNATO", 13.5}});
    e->articoli.Unlock(0);
    f->Pannello_riga();
    EXPECT_TRUE(f->LB_D_QTADIS->text().trimmed().isEmpty());
    EXPECT_EQ(f->PN_QTADIS->palette().color(QPalette::Window), QColor(255, 206, 206));

    // A gift charged only for VAT shows what it is instead of an amount.
    f->DBG_ORD->goToRow(0, col("PREZZO"));
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("1"));
    f->DBG_ORD->goToRow(1, col("UM"));
    scrivi(QStringLiteral("OM"));
    EXPECT_EQ(testo(1, "IMPORTO"), QStringLiteral("Omaggio solo IVA"));

    // No side view while a cell is being edited.
    f->DBG_ORD->goToRow(0, col("QTAORD"));
    press(f->DBG_ORD, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_ORD->editorOpen());
    f->IMPARTClick();
    EXPECT_EQ(viste.size(), 5u);
    press(QApplication::focusWidget(), Qt::Key_Escape);
}

// Order 41 of 3 A1 and 2 A2 saved, one A1 delivered meanwhile, then recalled
// by number and date; the administrator's password is "INIZIALE".
void GrigliaOrdine::ordine_consegnato()
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    psw.cartellaProgramma = area->home;
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");

    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("2"));
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    e->ordmovc.Refresh();
    e->ordmovc.SetOrder(0);
    e->ordmovc.GoTop();
    ASSERT_EQ(e->ordmovc.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    modifica(e->ordmovc, e->ordmovc.RecNo(), {{"QTACONS", 1}});
    e->ordmovc.Unlock(0);

    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
}

// An article with an open residual on another order of the customer for
// the same address is said when typed; ARTORDINE "N" says nothing.
TEST_F(GrigliaOrdine, AnArticleStillOpenOnAnotherOrderOfTheCustomerIsSaid)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    const QString avviso = QStringLiteral("ATTENZIONE !\n\nArticolo : A1\n\nL'Articolo selezionato è già in ordine.\n"
                                          "Verifica su Ordine N° 41 del 10.03.2025");
    auto avvisi = [&] { return servizi.prompts.texts().count(avviso); };
    testata();
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    riga(QStringLiteral("A1"), QStringLiteral("1"));
    EXPECT_EQ(avvisi(), 1);
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("1"));
    EXPECT_EQ(avvisi(), 1);

    modifica(e->tab_mag, 1, {{"ARTORDINE", QStringLiteral("N")}});
    e->tab_mag.Unlock(0);
    invio();
    riga(QStringLiteral("A1"), QStringLiteral("1"));
    EXPECT_EQ(avvisi(), 1);
}

// Another list over lines entered: the status bar tells the step and the
// line while the question is up (hourglass on), then the form's own texts.
TEST_F(GrigliaOrdine, AListChangeOverLinesShowsItsProgressAndPutsTheBarBack)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    QStringList durante;
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        const QCursor *cursore = QApplication::overrideCursor();
        durante << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1)
                << QString::number(cursore && cursore->shape() == Qt::WaitCursor);
    };
    servizi.prompts.answers.push_back(7); // No: nothing re-priced
    f->CB_LISTINO->setFocus();
    press(f->CB_LISTINO, Qt::Key_Down);
    servizi.prompts.onCall = nullptr;
    ASSERT_EQ(f->CB_LISTINO->currentIndex(), 1);
    EXPECT_EQ(durante, QStringList({QStringLiteral(" Variazione da Listino in corso ..."),
                                    QStringLiteral(" Dettaglio 1 di 1"), QStringLiteral("1")}));
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_documento);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The price lists of a line show the article's costs only when the
// warehouse opens them with ATINPTOT "S" exactly.
TEST_F(GrigliaOrdine, ThePriceListsShowCostsOnlyForATINPTOTAsStored)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    modifica(e->articoli, e->a1, {{"COSTO_ULT", 5}});
    e->articoli.Unlock(0);
    const auto gancio = Ganci_lib().liste.listini;
    for (const auto &[valore, costi] : {std::pair{"s", false}, std::pair{"S", true}}) {
        modifica(e->tab_mag, 1, {{"ATINPTOT", QString::fromLatin1(valore)}});
        e->tab_mag.Unlock(0);
        int aperte = 0;
        bool costo = false;
        Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
            ++aperte;
            for (const Riga_listino &r : righe)
                costo = costo || r.listino == u"Costo Ultimo";
            return -1;
        };
        f->DBG_ORD->setFocus();
        f->DBG_ORD->goToRow(0, col("QTAORD"));
        press(f->DBG_ORD, Qt::Key_L, Qt::ControlModifier);
        pump();
        EXPECT_EQ(aperte, 1) << valore;
        EXPECT_EQ(costo, costi) << valore;
    }
    Ganci_lib().liste.listini = gancio;
}

TEST_F(GrigliaOrdine, ADeliveredOrderLocksItsHeaderLookupsUntilReset)
{
    const Impostazioni_password salvate = Impostazioni_password_correnti();
    ordine_consegnato();
    auto nascosto = [&](const char *nome) { return child<QWidget>(f, nome)->isHidden(); };
    for (const char *b : {"BTR_NUMERO", "BTR_CAUSALE", "BTR_PAGAMENTO", "BTR_AGENTE"})
        EXPECT_TRUE(nascosto(b)) << b;
    EXPECT_FALSE(child<QWidget>(f, "BTR_NEWCLI")->isEnabled());
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    // Held read-only, and still where the focus goes after the load.
    for (ui::AlignEdit *w :
         {f->AE_PAGAMENTO, f->AE_SCONTO1, f->AE_SCONTO2, f->AE_SCONTOPAG, f->AE_PROVAGE, f->AE_CODAGE})
        EXPECT_TRUE(w->isReadOnly()) << w->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);

    // The password gives back discounts and agent, not customer and payment.
    driveModal({[](QWidget *m) {
        auto *p = child<QLineEdit>(m, "ED_PSW");
        p->setFocus();
        type(p, QStringLiteral("INIZIALE"));
        press(p, Qt::Key_Return);
    }});
    windowClick(f->TB_ABILITA);
    showActive(f); // back from the password window
    EXPECT_TRUE(f->TB_ABILITA->isHidden());
    EXPECT_FALSE(nascosto("BTR_AGENTE"));
    for (ui::AlignEdit *w : {f->AE_SCONTO1, f->AE_CODAGE})
        EXPECT_FALSE(w->isReadOnly()) << w->objectName().toStdString();
    EXPECT_TRUE(f->AE_PAGAMENTO->isReadOnly());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    EXPECT_FALSE(f->BTR_CLIENTE->isEnabled());
    EXPECT_FALSE(f->BTR_MODCLI->isEnabled());
    EXPECT_TRUE(nascosto("BTR_PAGAMENTO"));

    // F4: a new order with every lookup back.
    press(f->AE_SCONTO1, Qt::Key_F4);
    ASSERT_FALSE(f->Caricato);
    for (const char *b : {"BTR_NUMERO", "BTR_CAUSALE", "BTR_PAGAMENTO", "BTR_AGENTE"})
        EXPECT_FALSE(nascosto(b)) << b;
    EXPECT_TRUE(child<QWidget>(f, "BTR_NEWCLI")->isEnabled());

    // A job no longer in the archive is said while loading (toolbar off,
    // hourglass); the order comes in with the stored code on screen.
    modifica(e->ordcli, 1, {{"COMMESSA", 99}, {"SCONTOPAG", 3}});
    e->ordcli.Unlock(0);
    QStringList durante;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        const QCursor *cursore = QApplication::overrideCursor();
        durante << c.text << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1)
                << QString::number(f->TB_TASTI->isEnabled()) << QString::number(f->TB_CONF->isEnabled())
                << QString::number(cursore && cursore->shape() == Qt::WaitCursor);
    };
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    servizi.prompts.onCall = nullptr;
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(durante, QStringList({QStringLiteral("ATTENZIONE ! Commessa inesistente"),
                                    QStringLiteral(" Caricamento documento in corso ..."), QString(),
                                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));

    EXPECT_EQ(f->AE_COMMESSA->text().trimmed(), QStringLiteral("99"));
    EXPECT_EQ(f->Ordine().testata.commessa, 0);
    // Enter on the payment in force leaves the stored payment discount.
    press(f->AE_PAGAMENTO, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Impostazioni_password_correnti() = salvate;
}

TEST_F(GrigliaOrdine, ADeliveredLineIsHeldUntilTheAdministratorUnlocksIt)
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    ordine_consegnato();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->goToRow(1, col("DESC"));
    EXPECT_EQ(sfondo(0), QColor(255, 255, 221));
    for (const char *c : {"QTAORD", "NLOTTO", "LOTTO", "ARRIVATO"})
        EXPECT_TRUE(apribile(0, c)) << c;
    for (const char *c : {"ARTICOLO", "DESC", "PREZZO", "SCONTO1", "IVA"})
        EXPECT_FALSE(apribile(0, c)) << c;
    // Neither marked nor removed.
    f->DBG_ORD->goToRow(0, col("DESC"));
    press(f->DBG_ORD, Qt::Key_Delete);
    press(f->DBG_ORD, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(buffer(0, "ELIMINATO"), 0);
    EXPECT_EQ(merce(), QStringLiteral("68,50"));

    // Unlocking asks the password: Esc leaves the line held.
    driveModal({[](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    voce("MENU_89");
    EXPECT_EQ(buffer(0, "QTACONPRE"), 1);
    EXPECT_FALSE(apribile(0, "PREZZO"));
    driveModal({[](QWidget *m) {
        auto *p = child<QLineEdit>(m, "ED_PSW");
        p->setFocus();
        type(p, QStringLiteral("INIZIALE"));
        press(p, Qt::Key_Return);
    }});
    voce("MENU_89");
    EXPECT_EQ(buffer(0, "QTACONPRE"), 0);
    EXPECT_TRUE(apribile(0, "PREZZO"));
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(buffer(0, "ELIMINATO"), 1);
    EXPECT_EQ(merce(), QStringLiteral("40,00"));
    psw = salvate;
}

// A kind the causal has not: the kinds it has are named and the line takes
// the default; another kind typed over a filled line starts it anew.
TEST_F(GrigliaOrdine, TheKindCellNamesTheKindsAndANewKindBlanksTheLine)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    ASSERT_EQ(merce(), QStringLiteral("28,50"));
    f->DBG_ORD->goToRow(0, col("TIPO"));
    scrivi(QStringLiteral("X"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nM = "
                                       "Modello Mezzo\nV = Varie"));
    EXPECT_EQ(testo(0, "TIPO"), QStringLiteral("A"));
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A1"));
    f->DBG_ORD->goToRow(0, col("TIPO"));
    scrivi(QStringLiteral("V"));
    EXPECT_EQ(testo(0, "TIPO"), QStringLiteral("V"));
    EXPECT_EQ(testo(0, "ARTICOLO"), QString());
    EXPECT_EQ(buffer(0, "QTAORD"), 0);
    EXPECT_EQ(buffer(0, "IMPORTO"), 0);
    EXPECT_EQ(merce(), QString()); // zero shows empty
}

// Gifts and goods discounts go on article lines only; a gift at cost needs
// the cost account of the link table.
TEST_F(GrigliaOrdine, GiftUnitsBelongToArticleLinesWithTheirAccount)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    invio();
    riga(QStringLiteral(".2"), QStringLiteral("1"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    struct Caso
    {
        int riga;
        const char *um, *messaggio;
    } casi[] = {
        {0, "IM",
         "ATTENZIONE !\n\nCodice Contabile per il giroconto del Costo Iva Omaggio\nnon specificato in Tabella di "
         "Aggancio"},
        {1, "OM", "ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"},
        {1, "SM", "ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"},
    };
    for (const Caso &c : casi) {
        const QString prima = testo(c.riga, "UM");
        f->DBG_ORD->goToRow(c.riga, col("UM"));
        scrivi(QString::fromLatin1(c.um));
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio)) << c.um;
        if (f->DBG_ORD->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
        EXPECT_EQ(testo(c.riga, "UM"), prima) << c.um;
    }
}

// The gift-at-cost account of the link table counts only when the chart
// has it; it is read when the form is shown.
TEST_F(GrigliaOrdine, AGiftAtCostNeedsItsAccountInTheChart)
{
    Tabella tab_agg, piacon;
    apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(tab_agg, {{"TA_MMCCCOS", 60}, {"TA_SSSSCOS", 5}});
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 4}, {"PC_DESCRIZ", QStringLiteral("ALTRO CONTO")}});
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    f->DBG_ORD->goToRow(0, col("UM"));
    scrivi(QStringLiteral("IM"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto del Costo Iva "
                                       "Omaggio\nnon specificato in Tabella di Aggancio"));
    if (f->DBG_ORD->editorOpen())
        press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_NE(testo(0, "UM"), QStringLiteral("IM"));
    chiudi_forme();

    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 5}, {"PC_DESCRIZ", QStringLiteral("COSTO IVA OMAGGI")}});
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    const auto domande = servizi.prompts.calls.size();
    f->DBG_ORD->goToRow(0, col("UM"));
    scrivi(QStringLiteral("IM"));
    EXPECT_EQ(servizi.prompts.calls.size(), domande) << ultimo().toStdString();
    EXPECT_EQ(testo(0, "UM"), QStringLiteral("IM"));
}

// An emptied code is looked up like any typed one: the articles list opens,
// and left with Esc the line keeps its article.
TEST_F(GrigliaOrdine, AnEmptiedCodeOpensTheArticlesList)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    EXPECT_TRUE(codice_dalla_lista(f, 0, false, QString()));
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Inserire il codice")));
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A1"));
}

TEST_F(GrigliaOrdine, AGoodsDiscountTakesTheWarehouseVatCode)
{
    modifica(e->tab_mag, 1, {{"SCO_MERCE", QStringLiteral("10")}});
    e->tab_mag.Unlock(0);
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    ASSERT_EQ(testo(0, "IVA"), QStringLiteral("22"));
    f->DBG_ORD->goToRow(0, col("UM"));
    scrivi(QStringLiteral("sm"));
    EXPECT_EQ(testo(0, "UM"), QStringLiteral("SM"));
    EXPECT_EQ(testo(0, "IVA"), QStringLiteral("10"));
}

TEST_F(GrigliaOrdine, CtrlInsPutsABlankLineBeforeTheCurrentOne)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("2"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    f->DBG_ORD->goToRow(1, col("DESC"));
    press(f->DBG_ORD, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(testo(1, "ARTICOLO"), QString());
    EXPECT_EQ(testo(2, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 1);
    EXPECT_EQ(merce(), QStringLiteral("68,50"));
}

// The cost history asks the password of a user who is not the logged
// administrator, unless the warehouse opens costs to all.
TEST_F(GrigliaOrdine, CtrlRAsksThePasswordOnlyOfAUserNotAdministrator)
{
    const bool amministratore = Sessione_corrente().Amministratore;
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        Sessione_corrente().Amministratore = admin;
        f->DBG_ORD->goToRow(0, col("DESC"));
        // Watched only while Ctrl+R runs: with no window to answer (the
        // administrator) nothing is left waiting for a later test's window.
        QString chiesta;
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [&chiesta] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                chiesta =
                    m->findChild<QLineEdit *>(QStringLiteral("ED_PSW")) ? QStringLiteral("password") : m->objectName();
                press(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        guardia.start(5);
        press(f->DBG_ORD, Qt::Key_R, Qt::ControlModifier);
        pump();
        guardia.stop();
        EXPECT_EQ(chiesta == QStringLiteral("password"), !admin) << chiesta.toStdString();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != f && w->isVisible() && w->objectName().startsWith(QStringLiteral("FM_")))
                w->close();
        pump();
    }
    Sessione_corrente().Amministratore = amministratore;
}

TEST_F(GrigliaOrdine, BandChoiceCaptionsTheCodeColumn)
{
    apri();
    ui::GridModel *m = f->DBG_ORD->gridModel();
    const int c = col("ARTICOLO");
    struct Caso
    {
        int risposta;
        const char *didascalia;
    } casi[] = {{2, "articolo fornitore"}, {3, "codice ean"}, {4, "articolo"}, {0, "articolo"}};
    for (const Caso &k : casi) {
        servizi.prompts.answers.push_back(k.risposta);
        f->DBG_ORD->onBandClick(0);
        EXPECT_EQ(f->Tipo_codice_articolo, k.risposta);
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromLatin1(k.didascalia));
    }
    EXPECT_EQ(servizi.prompts.calls.back().captions,
              QStringList({QStringLiteral("Codice Articolo"), QStringLiteral("Codice Articolo Fornitore"),
                           QStringLiteral("Codice Ean"), QStringLiteral("Tutti")}));
    // Other bands ask nothing.
    const size_t n = servizi.prompts.calls.size();
    f->DBG_ORD->onBandClick(1);
    EXPECT_EQ(servizi.prompts.calls.size(), n);
}

TEST_F(GrigliaOrdine, PackQuantitiesWarnAndComponentsFollowTheComposite)
{
    Tabella artcom;
    apriTabella(artcom, QStringLiteral("ARTCOM"));
    aggiungi(artcom, {{"CODICEPRO", QStringLiteral("A1")}, {"CODICECOM", QStringLiteral("A2")}, {"QTACOM", 2}});
    aggiungi(artcom, {{"CODICEPRO", QStringLiteral("A1")}, {"CODICECOM", QStringLiteral("ZZ")}, {"QTACOM", 1}});
    artcom.Close();
    modifica(e->tab_mag, 1, {{"AREASTADO", QStringLiteral("S")}, {"TIPOVORN", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    modifica(e->articoli, e->a1, {{"PEZZIXCONF", 4}});
    e->articoli.Unlock(0);
    apri();
    // 6 is not a whole number of packs of 4: a warning, the quantity kept;
    // the components come on Yes (ZZ does not exist and is left out).
    servizi.prompts.answers = {0, 6};
    riga(QStringLiteral("A1"), QStringLiteral("6"));
    const QStringList t = servizi.prompts.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE ! Qtà Ordinata errata. DIGITARE : 4 - 8")));
    EXPECT_TRUE(t.contains(
        QStringLiteral("ATTENZIONE !\n\nArticolo Composto.\n\nSi vogliono considerare anche i componenti ?")));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(buffer(0, "QTAORD"), 6);
    EXPECT_EQ(testo(1, "ARTICOLO"), QStringLiteral("A2"));
    // 2 per composite x 6.
    EXPECT_EQ(buffer(1, "QTAORD"), 12);
    // 6 x 9.50 + 12 x 20.00 = 57.00 + 240.00.
    EXPECT_EQ(merce(), QStringLiteral("297,00"));
    // A second quantity on the composite asks nothing more.
    const size_t n = servizi.prompts.calls.size();
    f->DBG_ORD->goToRow(0, col("QTAORD"));
    scrivi(QStringLiteral("8"));
    EXPECT_EQ(servizi.prompts.calls.size(), n);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
}

TEST_F(GrigliaOrdine, F4FromAnOpenCellClearsTheOrder)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    f->DBG_ORD->goToRow(0, col("QTAORD"));
    press(f->DBG_ORD, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_ORD->editorOpen());
    press(QApplication::focusWidget(), Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_EQ(merce(), QString());
}

TEST_F(GrigliaOrdine, TheFirmsOwnChecksStopTheSave)
{
    apri();
    MenuDocumentiCliente::opzioni("ORDINI_CLIENTI.ini",
                                  "[CONTROLLI]\nED_NOTE=EMPTY(\"<ED_NOTE>\")||Specificare le note\n");
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    press(f->DBG_ORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSpecificare le note"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_ORDCLI"), 40);
    f->ED_NOTE->setText(QStringLiteral("CONSEGNA URGENTE"));
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    EXPECT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_ORDCLI"), 41);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
    QFile::remove(
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINI_CLIENTI.ini")));
}

TEST_F(GrigliaOrdine, HeaderLookupsAndTheCustomerForm)
{
    modifica(e->tab_mag, 1, {{"SCADUTO", QStringLiteral("X")}});
    e->tab_mag.Unlock(0);
    modifica(e->clienti, 3, {{"COD_PARTIV", QStringLiteral("01234567890")}});
    e->clienti.Unlock(0);
    mostra();
    // No trip without a customer.
    f->AE_NUMTRA->setValue(5);
    f->BTR_NUMTRAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare il Cliente prima di associare il riferimento "
                                       "alla Trasferta."));
    EXPECT_TRUE(f->AE_NUMTRA->text().trimmed().isEmpty());

    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));

    // The overdue label opens the customer's statement of account.
    std::vector<std::pair<int, int>> estratti;
    f->Apri_estratto_conto = [&](int mmcc, int ssss) { estratti.emplace_back(mmcc, ssss); };
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), f->LB_D_SCADUTO->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->LB_D_SCADUTO, &doppio);
    ASSERT_EQ(estratti.size(), 1u);
    EXPECT_EQ(estratti[0], std::make_pair(1, 7));

    // A payment chosen in the list brings its description and discount.
    auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        t.Go(e->maggiorato);
        return int(e->maggiorato);
    };
    f->BTR_PAGAMENTOClick();
    Ganci_lib().liste.lista = lista;
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->maggiorato));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("DILAZIONATO +2%"));

    // The customer form: nothing saved keeps the customer; a saved one is
    // applied, its VAT number checked.
    std::vector<int> richieste;
    int salvato = 0;
    f->Apri_cliente = [&](int record) {
        richieste.push_back(record);
        return salvato;
    };
    f->BTR_NEWMODCLIClick(false);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    salvato = 3;
    f->BTR_NEWMODCLIClick(true);
    EXPECT_EQ(richieste, (std::vector<int>{int(e->cliente), -1}));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("SOLO CONDIZIONI SPA"));
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nPartita iva \"01234567890\" errata")));
    EXPECT_EQ(int(f->AE_SSSS->value()), 8);
}

// F9 refuses the lines while the causal, the customer or the sigla the
// warehouse asks for is missing, each with its message and its field; the
// down-payment page asks no sigla.
TEST_F(GrigliaOrdine, TheLinePageWaitsForCausalCustomerAndSigla)
{
    modifica(e->tab_mag, 1, {{"SIGLAORDIN", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    mostra();
    auto f9 = [&](QWidget *da) {
        focusOn(da);
        press(da, Qt::Key_F9);
        pump();
    };
    // A causal typed and left by the mouse is not applied.
    focusOn(f->AE_CODCAUSA);
    type(f->AE_CODCAUSA, QString::number(e->causale));
    focusOn(f->AE_MMCC);
    pump();
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());
    f9(f->AE_MMCC);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del "
                                       "documento"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    f9(f->AE_MMCC);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio del "
                                       "documento"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    testata_cliente(f);
    f9(f->ED_CLIENTE);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la sigla prima di accedere al dettaglio del "
                                       "documento"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA_ORD);
    EXPECT_FALSE(f->Nel_corpo());
    focusOn(f->ED_CLIENTE);
    press(f->ED_CLIENTE, Qt::Key_F7);
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);
}

// A date is checked on every exit, by Enter or by the mouse: a wrong one is
// told and emptied.
TEST_F(GrigliaOrdine, AWrongDateIsToldAndEmptiedOnEveryExit)
{
    mostra();
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "Enter");
        f->Focus_controllo(QStringLiteral("ME_DATACON"), f->dxTE_DOCUMENTO);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), f->ME_DATACON);
        f->ME_DATACON->setDateText(ui::DateEdit::kEmpty);
        f->ME_DATACON->setCursorPosition(0);
        type(f->ME_DATACON, QStringLiteral("31022025"));
        const qsizetype prima = servizi.prompts.texts().size();
        if (mouse)
            focusOn(f->ME_DATAULT);
        else
            press(f->ME_DATACON, Qt::Key_Return);
        pump();
        ASSERT_EQ(servizi.prompts.texts().size(), prima + 1);
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! 31.02.2025 non è una data valida"));
        EXPECT_TRUE(f->ME_DATACON->isEmptyDate());
    }
}

// The header's captions beside their fields, in their titled frames.
TEST_F(GrigliaOrdine, HeaderFieldsCarryTheirCaptionsAndFrames)
{
    mostra();
    auto didascalia = [this](QWidget *w) {
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->buddy() == w)
                return l->text();
        return QString();
    };
    auto cornice = [](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(p))
                return g->title();
        return QString();
    };
    const struct
    {
        QWidget *campo;
        const char *titolo, *gruppo;
    } casi[] = {
        {f->AE_NUMERO, "numero", nullptr},
        {f->ME_DATA, "data", nullptr},
        {f->ED_SIGLA_ORD, "sigla", nullptr},
        {f->AE_CODCAUSA, "codice", "CAUSALE"},
        {f->AE_MMCC, "mmcc", "CLIENTE"},
        {f->AE_SSSS, "ssss", "CLIENTE"},
        {f->ED_CLIENTE, "ragione sociale", "CLIENTE"},
        {f->PN_D_STATO, "", "STATO ORDINE"},
        {f->AE_SCONTO1, "Sconto n° 1 e 2", nullptr},
        {f->AE_NUMRFOR, "Numero", "Ordine Fornitore"},
        {f->ME_DATRFOR, "Data", "Ordine Fornitore"},
        {f->ME_DATACON, "Prevista", "   Date di Consegna"},
        {f->ME_DATAULT, "Ultima", "   Date di Consegna"},
        {f->AE_PAGAMENTO, "Tipo pagamento", nullptr},
        {f->AE_SCONTOPAG, "Sconto pagamento", nullptr},
        {f->AE_CODAGE, "Agente", nullptr},
        {f->AE_PROVAGE, "Provvigione", nullptr},
        {f->AE_COMMESSA, "numero", "COMMESSA"},
        {f->AE_NUMTRA, "Riferimento Trasferta", nullptr},
        {f->AE_OFFNUM, "numero", "PREVENTIVO CLIENTE"},
        {f->ME_OFFDAT, "data", "PREVENTIVO CLIENTE"},
        {f->ED_NOTE, "Note", nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        EXPECT_EQ(didascalia(c.campo), QString::fromUtf8(c.titolo));
        if (c.gruppo) {
            EXPECT_EQ(cornice(c.campo), QString::fromUtf8(c.gruppo));
        }
    }
    EXPECT_FALSE(f->CB_STATO->isVisible());
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_DATI)), QStringLiteral("Dati documento"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_CORPO)), QStringLiteral("Dettaglio documento"));
    EXPECT_TRUE(f->ED_SIGLA_ORD->toolTip().startsWith(QStringLiteral("Codici particolari :\r\nIND - ")));
    for (auto [pagina, titolo] : {std::pair{"dxTE_DATI", " dati documento "}, std::pair{"dxTE_DEST", " destinatario "},
                                  std::pair{"dxTE_ALLE", " allegati"}}) {
        QWidget *w = f->dxTE_DOCUMENTO->findChild<QWidget *>(QString::fromLatin1(pagina));
        ASSERT_NE(w, nullptr) << pagina;
        EXPECT_EQ(f->dxTE_DOCUMENTO->tabText(f->dxTE_DOCUMENTO->indexOf(w)), QString::fromLatin1(titolo));
    }
    // The customer's name is typed in its 30 characters.
    EXPECT_EQ(f->ED_CLIENTE->maxLength(), 30);
}

// Each header field takes what its stored field holds, typed key by key;
// the sigla and the fidelity card become upper case as they are typed, and
// the quote's date is shown, never typed.
TEST_F(GrigliaOrdine, HeaderFieldsTakeTheirWidthsAndCase)
{
    mostra();
    const struct
    {
        QLineEdit *campo;
        const char *digitato, *letto;
    } casi[] = {
        {f->AE_MMCC, "123456", "1234"},         {f->AE_SSSS, "123456", "1234"},
        {f->AE_PAGAMENTO, "12345", "123"},      {f->AE_CODAGE, "123456", "1234"},
        {f->AE_SCONTO1, "1234,567", "12,56"},   {f->AE_SCONTO2, "99,999", "99,99"},
        {f->AE_SCONTOPAG, "1234,567", "12,56"}, {f->AE_PROVAGE, "123,4", "12,4"},
        {f->ED_SIGLA_ORD, "abcd", "ABC"},       {f->ED_CFIDELITY, "ab12cd", "AB12CD"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        f->Focus_controllo(c.campo->objectName(), f->dxTE_DOCUMENTO);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), c.campo);
        c.campo->clear();
        type(c.campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.letto));
    }
    f->ME_OFFDAT->setFocus();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), f->ME_OFFDAT);
    type(f->ME_OFFDAT, QStringLiteral("01022025"));
    EXPECT_TRUE(f->ME_OFFDAT->isEmptyDate());
}

// A page shown by its tab puts the focus on its first field: the sigla on
// the header, the first address on "Email".
TEST_F(GrigliaOrdine, APageShownByItsTabFocusesItsFirstField)
{
    apri();
    ui::PageControl *p = f->PC_DOCUMENTO;
    auto scheda = [p](QWidget *pagina) {
        const int i = p->indexOf(pagina);
        ASSERT_GE(i, 0);
        windowClick(p->tabBar(), p->tabBar()->tabRect(i).center());
        pump();
        ASSERT_EQ(p->currentWidget(), pagina);
    };
    scheda(f->TS_DATI);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA_ORD);
    focusOn(f->AE_MMCC);
    scheda(f->Email.TS_EMAIL);
    EXPECT_EQ(QApplication::focusWidget(), f->Email.ED_EMAIL[0]);
    scheda(f->TS_DATI);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA_ORD);
}

// Leaving a header field after Enter: the code in force goes on, a code or
// name that finds nothing opens its own list, a new customer code empties
// the customer at once and a trip waits for the customer.
TEST_F(GrigliaOrdine, LeavingAHeaderFieldOpensTheListOfWhatItDoesNotFind)
{
    Tabella commesse, trasferte;
    apriTabella(commesse, QStringLiteral("DESCCOM"));
    aggiungi(commesse, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    commesse.Close();
    apriTabella(trasferte, QStringLiteral("TRU_TRAS"));
    aggiungi(trasferte, {{"NUMERO", 5}, {"MMCC", 1}, {"SSSS", 8}});
    aggiungi(trasferte, {{"NUMERO", 6}, {"MMCC", 1}, {"SSSS", 7}});
    trasferte.Close();
    mostra();
    testata();
    QStringList aperte;
    auto generica = Ganci_lib().liste.lista;
    auto clienti = Ganci_lib().liste.clienti;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        aperte << t.Alias().toUpper();
        return 0;
    };
    Ganci_lib().liste.clienti = [&](Tabella &) {
        aperte << QStringLiteral("CLIENTI");
        return 0;
    };
    // The trips list: the customer's trips by order 7, filters off.
    QStringList trasferte_aperte;
    Ganci_lib().liste_documenti[Lista_documenti::Trasferte] = [&](Parametri_lista_documenti &p) {
        aperte << QStringLiteral("TRASFERTE");
        trasferte_aperte << QString::number(p.ordine) + (p.ricerca ? QStringLiteral(" filtri") : QString());
        return 0;
    };
    auto esci = [&](QWidget *w, const QString &testo) {
        f->Focus_controllo(w->objectName(), f->dxTE_DOCUMENTO);
        pump();
        enterField(w, testo);
    };
    struct Caso
    {
        QWidget *campo;
        QString testo;
        QString lista; // empty: none opens
    } casi[] = {
        {f->AE_CODCAUSA, QString::number(e->causale), {}},
        {f->AE_CODCAUSA, QStringLiteral("99"), QStringLiteral("CAUSAMAG")},
        {f->AE_PAGAMENTO, QString::number(e->rimessa), {}},
        {f->AE_PAGAMENTO, QStringLiteral("99"), QStringLiteral("CONDPAG")},
        {f->AE_CODAGE, QString::number(e->agente), {}},
        {f->AE_CODAGE, QStringLiteral("999"), QStringLiteral("AGENTI")},
        {f->AE_COMMESSA, QStringLiteral("12"), {}},
        {f->AE_COMMESSA, QStringLiteral("77"), QStringLiteral("DESCCOM")},
        {f->AE_NUMTRA, QStringLiteral("6"), {}},
        {f->AE_NUMTRA, QStringLiteral("5"), QStringLiteral("TRASFERTE")}, // another customer's trip
        {f->AE_NUMTRA, QStringLiteral("9"), QStringLiteral("TRASFERTE")},
        {f->ED_CLIENTE, QStringLiteral("NESSUNO"), QStringLiteral("CLIENTI")},
        {f->AE_SSSS, QStringLiteral("99"), QStringLiteral("CLIENTI")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.campo->objectName() + QLatin1Char(' ') + c.testo).toStdString());
        aperte.clear();
        esci(c.campo, c.testo);
        EXPECT_EQ(aperte, c.lista.isEmpty() ? QStringList() : QStringList{c.lista});
        if (c.campo == f->AE_PAGAMENTO && c.lista.isEmpty()) {
            EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
        }
        if (c.campo == f->AE_CODAGE && c.lista.isEmpty()) {
            EXPECT_EQ(f->LB_D_AGENTE->text(), QStringLiteral("ROSSI LUCA"));
        }
    }
    EXPECT_EQ(trasferte_aperte, (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
    // Nothing chosen in the lists: the agent, the payment and the job are gone.
    EXPECT_TRUE(f->LB_D_AGENTE->text().isEmpty());
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    EXPECT_EQ(f->Ordine().testata.commessa, 0);

    // Another customer code empties the customer before the sub-account.
    ASSERT_GT(f->Ordine().cliente.record, 0u);
    esci(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->AE_SSSS->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_RAGIONE->text().isEmpty());
    EXPECT_EQ(f->Ordine().cliente.record, 0u);
    // So a trip now waits for the customer.
    aperte.clear();
    esci(f->AE_NUMTRA, QStringLiteral("6"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare il Cliente prima di associare il riferimento "
                                       "alla Trasferta."));
    EXPECT_TRUE(f->AE_NUMTRA->text().trimmed().isEmpty());
    EXPECT_TRUE(aperte.isEmpty());
    Ganci_lib().liste.lista = generica;
    Ganci_lib().liste.clienti = clienti;
    Ganci_lib().liste_documenti[Lista_documenti::Trasferte] = {};
}

// Every lookup button of the header sits right of its own field, none
// covers another, and the click where it shows opens its own list.
TEST_F(GrigliaOrdine, EachLookupButtonSitsBesideItsFieldAndOpensItsOwnList)
{
    mostra();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    const std::vector<std::pair<QWidget *, QWidget *>> coppie{
        {f->BTR_NUMERO, f->AE_NUMERO},       {f->BTR_CAUSALE, f->AE_CODCAUSA}, {f->BTR_CLIENTE, f->ED_CLIENTE},
        {f->BTR_PAGAMENTO, f->AE_PAGAMENTO}, {f->BTR_AGENTE, f->AE_CODAGE},    {f->BTR_COMMESSA, f->AE_COMMESSA}};
    auto globale = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (const auto &[b, campo] : coppie) {
        if (!campo->isVisible())
            continue;
        SCOPED_TRACE(b->objectName().toStdString());
        ASSERT_TRUE(b->isVisible());
        const QRect rb = globale(b), rc = globale(campo);
        EXPECT_GE(rb.left(), rc.right());
        EXPECT_LT(rb.left() - rc.right(), 40);
        EXPECT_LT(std::abs(rb.center().y() - rc.center().y()), 6);
        for (const auto &[altro, x] : coppie) {
            if (altro != b && altro->isVisible()) {
                EXPECT_FALSE(rb.intersects(globale(altro))) << altro->objectName().toStdString();
            }
        }
    }

    // Clicked: each opens its list, and only its own.
    QStringList aperte;
    auto generica = Ganci_lib().liste.lista;
    auto clienti = Ganci_lib().liste.clienti;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        aperte << t.Alias().toUpper();
        return 0;
    };
    Ganci_lib().liste.clienti = [&](Tabella &) {
        aperte << QStringLiteral("CLIENTI");
        return 0;
    };
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [&](Parametri_lista_documenti &) {
        aperte << QStringLiteral("ORDINI");
        return 0;
    };
    // (No other button covers it: checked above.)
    auto clic_dove_si_vede = [&](QWidget *b) {
        ASSERT_TRUE(b->isVisible());
        clic(b);
    };
    clic_dove_si_vede(f->BTR_NUMERO);
    EXPECT_EQ(aperte, QStringList{QStringLiteral("ORDINI")});
    aperte.clear();
    clic_dove_si_vede(f->BTR_CAUSALE);
    EXPECT_EQ(aperte, QStringList{QStringLiteral("CAUSAMAG")});
    aperte.clear();
    clic_dove_si_vede(f->BTR_CLIENTE);
    EXPECT_EQ(aperte, QStringList{QStringLiteral("CLIENTI")});
    Ganci_lib().liste.lista = generica;
    Ganci_lib().liste.clienti = clienti;
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
}

TEST_F(GrigliaOrdine, ColourPickListFromTheWarehouse)
{
    modifica(e->tab_mag, 1, {{"COLORI", QStringLiteral("S")}, {"TAGLIE", QStringLiteral("N")}});
    e->tab_mag.Unlock(0);
    Tabella dep;
    apriTabella(dep, QStringLiteral("TAB_DEP"));
    aggiungi(dep, {{"DESCOL12", QStringLiteral("ROSSO")}});
    dep.Close();
    apri();
    ui::GridModel *m = f->DBG_ORD->gridModel();
    EXPECT_TRUE(f->DBG_ORD->columnVisible(col("COLORE")));
    EXPECT_FALSE(f->DBG_ORD->columnVisible(col("TAGLIA")));
    const QStringList voci = m->columns()[size_t(col("COLORE"))].pickItems;
    ASSERT_EQ(voci.size(), 33);
    EXPECT_EQ(voci.at(0).trimmed(), QStringLiteral("0"));
    EXPECT_EQ(voci.at(12), QStringLiteral("12 ROSSO"));
    EXPECT_TRUE(m->columns()[size_t(col("TAGLIA"))].pickItems.isEmpty());

    riga(QStringLiteral("A1"), QStringLiteral("1"));
    QAbstractItemModel *dati = f->DBG_ORD->model();
    EXPECT_TRUE(dati->setData(dati->index(0, col("COLORE")), QStringLiteral("12 ROSSO"), Qt::EditRole));
    pump();
    EXPECT_EQ(buffer(0, "COLORE"), 12);
    EXPECT_FALSE(dati->setData(dati->index(0, col("COLORE")), QStringLiteral("33"), Qt::EditRole));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32"));
    EXPECT_EQ(buffer(0, "COLORE"), 12);
}

TEST_F(GrigliaOrdine, EnterInTheHeaderGoesWhereTheWorkGoesOn)
{
    mostra();
    struct Caso
    {
        QWidget *da;
        QWidget *a;
        const char *pagina;
    } casi[] = {
        {f->ED_SIGLA_ORD, f->AE_CODCAUSA, nullptr},  {f->AE_SCONTO2, f->AE_PAGAMENTO, "dxTE_DATI"},
        {f->ED_NOTE, f->ED_DESTI_CONS, "dxTE_DEST"}, {f->ED_REFERENTE, f->AE_PAGAMENTO, "dxTE_DATI"},
        {f->ME_DATAULT, f->AE_NUMRFOR, "dxTE_DATI"}, {f->ME_DATRFOR, f->AE_PAGAMENTO, "dxTE_DATI"},
        {f->ME_OFFDAT, f->AE_MMCC, nullptr},
    };
    for (const Caso &c : casi) {
        f->Focus_controllo(c.da->objectName(), f->dxTE_DOCUMENTO);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), c.da) << c.da->objectName().toStdString();
        press(c.da, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), c.a) << c.da->objectName().toStdString();
        if (c.pagina) {
            EXPECT_EQ(f->dxTE_DOCUMENTO->currentPage()->objectName(), QString::fromLatin1(c.pagina));
        }
    }
    // The causal goes on to the customer once it is applied.
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("ORDINE CLIENTE"));
    // The customer's name goes on to the payment.
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    focusOn(f->ED_CLIENTE);
    press(f->ED_CLIENTE, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);

    // The "Email" page: the fifth address, the PEC, the courtesy name, and
    // back to the first address.
    f->PC_DOCUMENTO->setCurrentPage(f->Email.TS_EMAIL);
    pump();
    const std::pair<QWidget *, QWidget *> email[] = {{f->Email.ED_EMAIL[4], f->Email.ED_EMAIL_PEC},
                                                     {f->Email.ED_EMAIL_PEC, f->Email.ED_CORATT},
                                                     {f->Email.ED_CORATT, f->Email.ED_EMAIL[0]}};
    for (const auto &[da, a] : email) {
        focusOn(da);
        ASSERT_EQ(QApplication::focusWidget(), da) << da->objectName().toStdString();
        press(da, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), a) << da->objectName().toStdString();
    }
}

TEST_F(GrigliaOrdine, ACodeIsFoundByTheKindChosenOnTheBand)
{
    modifica(e->articoli, e->a2, {{"CODICEBAR", QStringLiteral("8001234567890")}});
    e->articoli.Unlock(0);
    apri();
    servizi.prompts.answers.push_back(3);
    f->DBG_ORD->onBandClick(0);
    ASSERT_EQ(f->Tipo_codice_articolo, 3);
    riga(QStringLiteral("8001234567890"), QStringLiteral("2"));
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(testo(0, "DESC"), QStringLiteral("BULLONE M8"));
    EXPECT_EQ(merce(), QStringLiteral("40,00"));
}

// F11: the addresses are checked before anything is written; then the
// saved order is printed through its causal's model and its PDF goes to
// the mail server, to both addresses of the page.
TEST_F(GrigliaOrdine, F11ChecksTheAddressesThenMailsTheOrderPdf)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    for (Impostazioni_posta *p : {&Sessione_corrente().Posta_smtp, &Sessione_corrente().Posta_pec}) {
        *p = Impostazioni_posta();
        p->Server = QStringLiteral("127.0.0.1");
        p->Porta = server.porta;
        p->Email = QStringLiteral("vendite@bellini.it");
    }
    modifica(e->clienti, e->cliente,
             {{"EMAILFT", QStringLiteral("fatture@bianchi.it")}, {"CORTESEFT", QStringLiteral("UFFICIO ACQUISTI")}});
    e->clienti.Unlock(0);
    QTemporaryDir pdf;
    const QString prima = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = pdf.path();
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDINE"), QStringLiteral("ORDINE_CLIENTE.rtm")));
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    apri();
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("fatture@bianchi.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("UFFICIO ACQUISTI"));
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    // " F11 - Salva+Email" stands on the header.
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    struct Caso
    {
        bool email, pec;
        const char *seconda, *certificata, *messaggio, *campo;
    } casi[] = {
        {false, false, "", "", "ATTENZIONE !\n\nEmail non specificata o non selezionata.", "ED_EMAIL_1"},
        {true, false, "non valida", "", "ATTENZIONE !\n\nEmail n° 2 errata.", "ED_EMAIL_2"},
        {false, true, "", "", "ATTENZIONE !\n\nEmail PEC CLIENTE non specificata.", "ED_EMAIL_PEC"},
        {false, true, "", "pec@@bianchi", "ATTENZIONE !\n\nEmail PEC CLIENTE errata.", "ED_EMAIL_PEC"},
    };
    for (const Caso &c : casi) {
        f->Email.CY_EMA_1->setChecked(c.email);
        f->Email.CY_EMA_2->setChecked(c.pec);
        f->Email.ED_EMAIL[1]->setText(QString::fromLatin1(c.seconda));
        f->Email.ED_EMAIL_PEC->setText(QString::fromLatin1(c.certificata));
        f->TB_EMAIL->click();
        pump();
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.campo));
        EXPECT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_ORDCLI"), 40) << c.messaggio;
    }
    EXPECT_EQ(stampe, 0);
    EXPECT_EQ(server.ricevuti(), 0);
    // Good addresses: order 41 saved, printed, its PDF mailed.
    f->Email.CY_EMA_1->setChecked(true);
    f->Email.CY_EMA_2->setChecked(false);
    f->Email.ED_EMAIL[1]->setText(QStringLiteral("magazzino@bianchi.it"));
    servizi.prompts.answers.push_back(6); // INVIO EMAIL ... Confermi ?
    f->TB_EMAIL->click();
    pump();
    EXPECT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_ORDCLI"), 41);
    EXPECT_EQ(stampe, 1);
    const QString copia =
        pdf.path() + QStringLiteral("/01234567890/2025/PDF/ORDINI_CLIENTI/Marzo/25_000041_ordine_cliente.pdf");
    EXPECT_TRUE(QFile::exists(copia));
    ASSERT_EQ(server.ricevuti(), 1) << ultimo().toStdString();
    EXPECT_EQ(server.destinatari(1),
              (QStringList{QStringLiteral("fatture@bianchi.it"), QStringLiteral("magazzino@bianchi.it")}));
    EXPECT_TRUE(server.messaggio(1).contains("25_000041_ordine_cliente.pdf"));
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked()); // the new order's box is ticked again
    EXPECT_FALSE(f->Caricato);

    // F10 on the loaded order: the question before the print, no mail.
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_TRUE(f->PN_PDF->isVisibleTo(f));
    EXPECT_EQ(f->PN_PDF->text(), QStringLiteral("PDF"));
    servizi.prompts.answers.push_back(7); // Si vuole ristampare ?
    f->TB_CONF->click();
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("Si vuole ristampare l'Ordine di Vendita?")));
    EXPECT_EQ(stampe, 1);
    EXPECT_EQ(server.ricevuti(), 1);
    report::Report::setDeviceHook(vecchio);
    Sessione_corrente().Posta_smtp = Sessione_corrente().Posta_pec = Impostazioni_posta();
    Sessione_corrente().Area_xmlpdf = prima;
    Sessione_corrente().Partita_iva_ditta.clear();
}

// The " allegati " page: a file added is stored under the order's prefix
// when it is saved; a stored one removed and the change dropped stays on
// disk; removed and saved, it goes. Deleting the order takes its files and
// its PDF.
TEST_F(GrigliaOrdine, AttachmentsAreStoredAndRemovedByTheSave)
{
    QTemporaryDir pdf, sorgente;
    const QString prima = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = pdf.path();
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    const QString file = QDir(sorgente.path()).filePath(QStringLiteral("Disegno.PDF"));
    {
        QFile s(file);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("%PDF");
    }
    const QString lungo = QDir(sorgente.path()).filePath(QString(41, u'x') + QStringLiteral(".pdf"));
    QFile(lungo).open(QIODevice::WriteOnly);
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    // 41 + ".pdf" is refused; the same file twice is one row.
    servizi.files.answers = {lungo, file, file};
    f->TB_AGGALL->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare file con il nome superiore a 39 "
                                       "caratteri\noppure l'estensione superiore a 4 caratteri."));
    f->TB_AGGALL->click();
    f->TB_AGGALL->click();
    ASSERT_EQ(f->DTL_ALL->topLevelItemCount(), 1);
    EXPECT_EQ(f->DTL_ALL->topLevelItem(0)->text(0), QStringLiteral("disegno.pdf"));
    f->TB_CONF->click();
    pump();
    ASSERT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_ORDCLI"), 41);
    const QString allegati = pdf.path() + QStringLiteral("/01234567890/2025/PDF/ORDINI_CLIENTI/Marzo/ALLEGATI/");
    const QString archiviato = allegati + QStringLiteral("25_000041_00_Disegno.PDF");
    EXPECT_TRUE(QFile::exists(archiviato));
    EXPECT_EQ(f->DTL_ALL->topLevelItemCount(), 0);

    // Loaded again: the stored copy listed; removed, then the change
    // dropped with F4.
    ASSERT_TRUE(f->Carica_dati(1));
    ASSERT_EQ(f->DTL_ALL->topLevelItemCount(), 1);
    EXPECT_EQ(f->DTL_ALL->topLevelItem(0)->text(3), archiviato);
    f->DTL_ALL->setCurrentItem(f->DTL_ALL->topLevelItem(0));
    f->TB_ELIALL->click();
    EXPECT_EQ(f->DTL_ALL->topLevelItemCount(), 0);
    EXPECT_TRUE(QFile::exists(archiviato));
    press(f->AE_PAGAMENTO, Qt::Key_F4); // no question
    pump();
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(QFile::exists(archiviato));

    // Removed and saved: gone.
    ASSERT_TRUE(f->Carica_dati(1));
    ASSERT_EQ(f->DTL_ALL->topLevelItemCount(), 1);
    f->DTL_ALL->setCurrentItem(f->DTL_ALL->topLevelItem(0));
    f->TB_ELIALL->click();
    f->TB_CONF->click();
    pump();
    EXPECT_FALSE(QFile::exists(archiviato));

    // Deleted: its new attachment goes with the order.
    ASSERT_TRUE(f->Carica_dati(1));
    servizi.files.answers = {file};
    f->TB_AGGALL->click();
    f->TB_CONF->click();
    pump();
    ASSERT_TRUE(QFile::exists(archiviato));
    ASSERT_TRUE(f->Carica_dati(1));
    servizi.prompts.answers.push_back(6); // Confermi l'eliminazione ?
    f->TB_ELIMINA->click();
    pump();
    EXPECT_FALSE(QFile::exists(archiviato)) << ultimo().toStdString();
    Sessione_corrente().Area_xmlpdf = prima;
    Sessione_corrente().Partita_iva_ditta.clear();
}

// " Importa da Excel": the sheet's customer, notes and lines become the new
// order on screen; a code not in the archive is reported and skipped.
TEST_F(GrigliaOrdine, ASpreadsheetOrderBecomesTheNewOrder)
{
    opzioni("[ATTIVA]\r\nIMPORT ORDINI=1\r\n[IMPORT]\r\nCOLONNE IMPORT=1\r\nOMAGGI=0\r\nR_1=1\r\nC_1=2\r\n"
            "R_2=2\r\nC_2=2\r\nR_3=3\r\nC_3=2\r\nR_7=4\r\nC_7=2\r\n[IMPORT 1]\r\nRIGA_I=6\r\nRIGA_F=0\r\n"
            "COL_CODICE=1\r\nCOL_QTA=2\r\n");
    const QString file = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("ordine.xlsx"));
    {
        xlsx::Workbook w;
        xlsx::Sheet &s = w.addSheet(QStringLiteral("Ordine"));
        s.setText(1, 2, QStringLiteral("MARIO BIANCHI"));
        s.setNumber(2, 2, 1234567897.0); // the VAT number without its leading zero
        s.setText(4, 2, QStringLiteral("CONSEGNA URGENTE"));
        s.setText(6, 1, QStringLiteral("A1"));
        s.setNumber(6, 2, 10.0);
        s.setNumber(6, 3, 2.0); // free pieces
        s.setText(7, 1, QStringLiteral("ZZ"));
        s.setNumber(7, 2, 1.0);
        QString errore;
        ASSERT_TRUE(w.save(file, &errore)) << errore.toStdString();
    }
    mostra();
    ASSERT_TRUE(f->TB_IMPORTA->isVisible());
    f->TB_IMPORTA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale."));

    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    servizi.files.answers.push_back(file);
    // The status bar is given back as it was.
    f->SB_INFO->setPanelText(0, QStringLiteral(" Prima"));
    f->SB_INFO->setPanelText(1, QStringLiteral(" Dopo"));
    f->TB_IMPORTA->click();
    pump();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Prima"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Dopo"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nFoglio Excel riga 7\n\nCodice Articolo : ZZ\n\nCodice Articolo "
                                       "non presente in archivio.\n\nCodice non considerato."));
    // The first filter is captioned "File Excel (*.xls)" and opens .xlsx too.
    ASSERT_FALSE(servizi.files.filterTexts.isEmpty());
    bool solo_testo = false;
    const QStringList filtri = ui::qtNameFilters(servizi.files.filterTexts.last(), &solo_testo);
    EXPECT_TRUE(solo_testo);
    EXPECT_EQ(filtri, (QStringList{QStringLiteral("File Excel (*.xls) (*.xls *.xlsx)"),
                                   QStringLiteral("File Excel (*.xlsx) (*.xlsx)"),
                                   QStringLiteral("File Excel (*.xlsm) (*.xlsm)")}));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->ED_NOTE->text(), QStringLiteral("CONSEGNA URGENTE"));
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 3, 10));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A1"));
    // 10 + 2 free: 2 / 12 = 16.67 %; 12 x 9.50 = 114.00 less 16.67 % = 94.9962 -> 95.00.
    EXPECT_DOUBLE_EQ(buffer(0, "QTAORD"), 12);
    EXPECT_DOUBLE_EQ(buffer(0, "SCONTO1"), 16.67);
    EXPECT_DOUBLE_EQ(buffer(0, "IMPORTO"), 95);
    EXPECT_EQ(merce(), QStringLiteral("95,00"));

    // A workbook without sheets, and a damaged file: each says what is wrong.
    const QDir cartella(Sessione_corrente().Cartella_programma);
    {
        auto scrivi_file = [&](const QString &nome, const QByteArray &testo) {
            QFile x(cartella.filePath(nome));
            ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
            x.write(testo);
        };
        scrivi_file(QStringLiteral("[Content_Types].xml"),
                    "<?xml version=\"1.0\"?><Types "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
        scrivi_file(QStringLiteral("workbook.xml"),
                    "<?xml version=\"1.0\"?><workbook "
                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets/></workbook>");
        zip::ZipWriter z;
        ASSERT_TRUE(z.create(cartella.filePath(QStringLiteral("senza_fogli.xlsx")).toStdString()));
        ASSERT_TRUE(
            z.addFile(cartella.filePath(QStringLiteral("[Content_Types].xml")).toStdString(), "[Content_Types].xml"));
        ASSERT_TRUE(z.addFile(cartella.filePath(QStringLiteral("workbook.xml")).toStdString(), "xl/workbook.xml"));
        ASSERT_TRUE(z.close());
        scrivi_file(QStringLiteral("rotto.xlsx"), "PK\x03\x04 non un archivio");
    }
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    servizi.files.answers.push_back(cartella.filePath(QStringLiteral("senza_fogli.xlsx")));
    f->TB_IMPORTA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPrimo Foglio inesistente nel file Excel."));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);

    campo(f->AE_CODCAUSA, QString::number(e->causale));
    const QString rotto = cartella.filePath(QStringLiteral("rotto.xlsx"));
    servizi.files.answers.push_back(rotto);
    f->TB_IMPORTA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file."));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
}

// F6 in the grid shows quantity and amount per product group; Esc goes back
// to the lines.
// Leaving the lines the state is taken again from the live lines: a line
// marked removed no longer counts.
TEST_F(GrigliaOrdine, LeavingTheLinesShowsTheStateOfWhatTheyHold)
{
    Sessione_corrente().Amministratore = true; // delivered lines not held
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("2"));
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    e->ordmovc.Refresh();
    for (uint32_t r = 1; r <= e->ordmovc.RecCount(); ++r) {
        e->ordmovc.Go(r);
        if (e->ordmovc.GetTrimString("ARTICOLO") == u"A1") {
            modifica(e->ordmovc, r, {{"QTACONS", 3}});
            e->ordmovc.Unlock(0);
        }
    }
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* Parzialmente Evaso *"));

    // A2 (nothing delivered) marked removed: 3 ordered, 3 delivered.
    const struct
    {
        const char *stato;
        int indice;
    } passi[] = {{"* Evaso *", 2}, {"* Parzialmente Evaso *", 1}};
    for (const auto &p : passi) {
        SCOPED_TRACE(p.stato);
        press(f->AE_PAGAMENTO, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        int a2 = -1;
        for (int r = 0; r < f->DBG_ORD->rowCount(); ++r)
            if (testo(r, "ARTICOLO") == u"A2")
                a2 = r;
        ASSERT_GE(a2, 0);
        f->DBG_ORD->goToRow(a2, col("DESC"));
        press(f->DBG_ORD, Qt::Key_Delete);
        press(f->DBG_ORD, Qt::Key_F9);
        ASSERT_FALSE(f->Nel_corpo());
        EXPECT_EQ(f->PN_D_STATO->text(), QString::fromUtf8(p.stato));
        EXPECT_EQ(f->CB_STATO->currentIndex(), p.indice);
    }
    Sessione_corrente().Amministratore = false;
}

// The picking list stands on the header only; the components button on
// the lines where the warehouse keeps them (AREASTADO "M").
TEST_F(GrigliaOrdine, PickingAndComponentsButtonsFollowThePage)
{
    opzioni("[ATTIVA]\r\nLISTA PRELIEVO=1\r\nIMPORT ORDINI=1\r\n");
    mostra();
    testata();
    auto *prelievo = f->findChild<QWidget *>(QStringLiteral("TB_PRELIEVO"));
    auto *componenti = f->findChild<QWidget *>(QStringLiteral("TB_COMPONENTI"));
    auto *importa = f->findChild<QWidget *>(QStringLiteral("TB_IMPORTA"));
    auto *ristampa = f->findChild<QWidget *>(QStringLiteral("TB_RISTAMPA"));
    ASSERT_TRUE(prelievo && componenti && importa && ristampa);
    const auto visti = [&] { return std::pair{prelievo->isVisible(), componenti->isVisible()}; };
    EXPECT_EQ(visti(), std::pair(true, false));
    // A new order: the Excel import on the header, no reprint yet.
    EXPECT_TRUE(importa->isVisible());
    EXPECT_FALSE(ristampa->isVisible());
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(visti(), std::pair(false, false)); // AREASTADO empty
    EXPECT_FALSE(importa->isVisible());
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(visti(), std::pair(true, false));
    EXPECT_TRUE(importa->isVisible());
    EXPECT_TRUE(ristampa->isVisible()); // the header entered from the lines

    modifica(e->tab_mag, 1, {{"AREASTADO", QStringLiteral("M")}});
    e->tab_mag.Unlock(0);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(visti(), std::pair(false, true));
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F6);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_GRUPPI);
    EXPECT_EQ(visti(), std::pair(false, false));
    EXPECT_FALSE(importa->isVisible());
    f->DTL_GRUPPI->setFocus();
    press(f->DTL_GRUPPI, Qt::Key_Escape);
    pump();
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(visti(), std::pair(false, true));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(visti(), std::pair(true, false));
    press(f->AE_PAGAMENTO, Qt::Key_F7);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);
    EXPECT_EQ(visti(), std::pair(false, false));
    EXPECT_FALSE(importa->isVisible());
    EXPECT_FALSE(ristampa->isVisible());
}

TEST_F(GrigliaOrdine, F6SummarisesTheLinesPerGroup)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3")); // 3 x 9.50 = 28.50
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("2")); // 2 x 20.00 = 40.00
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F6);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_GRUPPI);
    // Neither article has a group: one row for the missing one.
    ASSERT_EQ(f->DTL_GRUPPI->topLevelItemCount(), 1);
    QTreeWidgetItem *g = f->DTL_GRUPPI->topLevelItem(0);
    EXPECT_EQ(g->text(0), QStringLiteral("***"));
    EXPECT_EQ(g->text(1), QStringLiteral(" *** INESISTENTE ***"));
    EXPECT_EQ(g->text(3), QStringLiteral("68,50"));
    for (int c : {2, 3})
        EXPECT_EQ(g->textAlignment(c), int(Qt::AlignRight | Qt::AlignVCenter)) << c;
    f->DTL_GRUPPI->setFocus();
    press(f->DTL_GRUPPI, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(f->Nel_corpo());

    // Built again on the next visit, under the hourglass with its status;
    // a click on the tree's band goes back to the lines as well.
    QStringList durante;
    const auto segna = QObject::connect(f->DTL_GRUPPI->model(), &QAbstractItemModel::rowsInserted, [&] {
        const QCursor *c = QApplication::overrideCursor();
        durante << f->SB_INFO->panelText(0) + u'|' + f->SB_INFO->panelText(1) +
                       (c && c->shape() == Qt::WaitCursor ? QStringLiteral("|attesa") : QString());
    });
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F6);
    pump();
    QObject::disconnect(segna);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_GRUPPI);
    EXPECT_EQ(durante,
              QStringList{QStringLiteral(" Raggruppamento per Gruppi Merceologici in corso| Attendere ...|attesa")});
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Riepilogo per Gruppi Merceologici"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere ESC per uscire"));
    auto *banda = f->TS_GRUPPI->findChild<QWidget *>(QStringLiteral("DTL_GRUPPI_BANDA"));
    ASSERT_NE(banda, nullptr);
    windowClick(banda);
    pump();
    EXPECT_TRUE(f->Nel_corpo());
}

// A click on a heading sorts the groups by that column, by value for the
// quantity and the amount; again on it the other way; the next visit keeps
// the order chosen.
TEST_F(GrigliaOrdine, TheGroupSummarySortsByTheChosenColumn)
{
    Tabella gruppi;
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", QStringLiteral("VITI")}, {"DESC", QStringLiteral("VITERIA")}});
    gruppi.Close();
    modifica(e->articoli, e->a1, {{"GRUPPO", QStringLiteral("VITI")}});
    e->articoli.Unlock(0);
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3")); // VITI: 3, 28.50
    invio();
    riga(QStringLiteral("A2"), QStringLiteral("12")); // ***: 12, 240.00
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F6);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_GRUPPI);
    const auto gruppi_visti = [&] {
        QStringList g;
        for (int i = 0; i < f->DTL_GRUPPI->topLevelItemCount(); ++i)
            g << f->DTL_GRUPPI->topLevelItem(i)->text(0);
        return g;
    };
    const QStringList uso{QStringLiteral("VITI"), QStringLiteral("***")};
    const QStringList inverso{QStringLiteral("***"), QStringLiteral("VITI")};
    EXPECT_EQ(gruppi_visti(), uso);
    QHeaderView *h = f->DTL_GRUPPI->header();
    const struct
    {
        int colonna;
        const QStringList &atteso;
    } clic[] = {{2, uso}, {2, inverso}, {3, uso}, {0, inverso}, {0, uso}};
    for (const auto &c : clic) {
        SCOPED_TRACE(c.colonna);
        windowClick(h->viewport(), QPoint(h->sectionViewportPosition(c.colonna) + 4, h->height() / 2));
        EXPECT_EQ(gruppi_visti(), c.atteso);
    }
    // The quantity from the largest, then back to the lines and again F6.
    for (int volta = 0; volta < 2; ++volta)
        windowClick(h->viewport(), QPoint(h->sectionViewportPosition(2) + 4, h->height() / 2));
    EXPECT_EQ(gruppi_visti(), inverso);
    f->DTL_GRUPPI->setFocus();
    press(f->DTL_GRUPPI, Qt::Key_Escape);
    pump();
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F6);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_GRUPPI);
    EXPECT_EQ(gruppi_visti(), inverso);
}

// F8 in the lines: the articles' charges on the ordered quantities, one
// line per charge code; the button shows on the line page only.
TEST_F(GrigliaOrdine, F8AddsTheChargesOnTheOrderedQuantities)
{
    modifica(e->articoli, e->a1, {{"CODICETRA", QStringLiteral("IMBAL")}});
    e->articoli.Unlock(0);
    apri();
    EXPECT_TRUE(f->TB_COSTI->isVisible());
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    invio();
    riga(QStringLiteral("A1"), QStringLiteral("4"));
    // A row left in the work table by an earlier run (the components' F5).
    Tabella &costi = f->Ordine().Tabella_di(QStringLiteral("_ORDCOS"));
    costi.AppendBlank();
    costi.ReplaceDouble("PUNTA", 99);
    costi.ReplaceDouble("QTA", 1);
    costi.Commit();
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F8);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Calcolo Costi effettuato."));
    // IMBAL at 5.00 per unit: (3 + 4) x 5.00 = 35.00.
    Tabella &b = f->Ordine().Buffer();
    ASSERT_EQ(b.RecCount(), 3u);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("IMBAL"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 7);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 35);
    // The charges added up in the work table, emptied first: one row for IMBAL.
    const uint32_t imbal = uint32_t(b.GetDouble("RECART"));
    e->artvar.Go(imbal);
    ASSERT_EQ(e->artvar.GetTrimString("CODICE"), QStringLiteral("IMBAL"));
    costi.Refresh();
    ASSERT_EQ(costi.RecCount(), 1u);
    costi.Go(1);
    EXPECT_EQ(uint32_t(costi.GetDouble("PUNTA")), imbal);
    EXPECT_DOUBLE_EQ(costi.GetDouble("QTA"), 7);
    EXPECT_DOUBLE_EQ(costi.GetDouble("PREZZO"), 5);
    EXPECT_DOUBLE_EQ(costi.GetDouble("IMPORTO"), 35);
    f->PC_DOCUMENTO->setCurrentIndex(0);
    pump();
    EXPECT_FALSE(f->TB_COSTI->isVisible());
}

// A 1 % charge on 3000 units at 0,3333 (999,90): 9,999 rounds to 10,00,
// which no four-decimal price carries over 3000 units; the charge line
// keeps 10,00 on screen, in the totals and in the stored order.
TEST_F(GrigliaOrdine, APercentageChargeKeepsItsComputedAmount)
{
    aggiungi(e->artvar, {{"CODICE", QStringLiteral("COB1")},
                         {"DESC", QStringLiteral("TASSA COBAT")},
                         {"UNITA_MISU", QStringLiteral("NR")},
                         {"ALIQUOTA", QStringLiteral("22")},
                         {"PER_PREZZO", 1},
                         {"TIPOCODICE", 0},
                         {"TIPOINP", 0}});
    e->artvar.Unlock(0);
    modifica(e->articoli, e->a1, {{"CODICECOB", QStringLiteral("COB1")}});
    e->articoli.Unlock(0);
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3000"));
    f->DBG_ORD->goToRow(0, col("PREZZO"));
    scrivi(QStringLiteral("0,3333"));
    ASSERT_DOUBLE_EQ(buffer(0, "IMPORTO"), 999.9);
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F8);
    pump();
    ASSERT_EQ(ultimo(), QStringLiteral("Calcolo Costi effettuato."));
    int costo = -1;
    for (int r = 0; r < f->DBG_ORD->rowCount(); ++r)
        if (testo(r, "ARTICOLO") == u"COB1")
            costo = r;
    ASSERT_GE(costo, 0);
    EXPECT_DOUBLE_EQ(buffer(costo, "IMPORTO"), 10);
    // 999,90 + 10,00.
    EXPECT_EQ(merce(), QStringLiteral("1.009,90"));

    press(f->DBG_ORD, Qt::Key_F10);
    pump();
    ASSERT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    e->ordmovc.Refresh();
    e->ordmovc.SetOrder(0);
    double importo = -1;
    for (e->ordmovc.GoTop(); !e->ordmovc.Eof(); e->ordmovc.Skip(1))
        if (e->ordmovc.GetTrimString("ARTICOLO") == u"COB1")
            importo = e->ordmovc.GetDouble("IMPORTO");
    EXPECT_DOUBLE_EQ(importo, 10);
}

// The VAT cell: sales codes only (a purchase code opens the list, nothing
// chosen refuses it), the split-payment mismatch warned but taken, a
// used-goods margin code refused on an article line.
TEST_F(GrigliaOrdine, TheVatCellTakesSalesCodesOnly)
{
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("22A")}, {"ALIQUOTA", 22}, {"ACC4", QStringLiteral("A")}});
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("M74")}, {"ESENZIONE", QStringLiteral("MARGINE USATI")}});
    e->tab_iva.Unlock(0);
    modifica(e->tab_mag, 1, {{"ESESCAUSA", QStringLiteral("M74")}});
    e->tab_mag.Unlock(0);
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("1"));
    auto iva = [&] {
        Tabella &b = f->Ordine().Buffer();
        b.Go(f->DBG_ORD->model()->index(0, 0).data(ui::RecNoRole).toUInt());
        return b.GetTrimString("IVA");
    };
    int liste = 0;
    auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        if (t.Alias().toUpper() == u"TAB_IVA")
            ++liste;
        return 0;
    };
    f->DBG_ORD->goToRow(0, col("IVA"));
    scrivi(QStringLiteral("22S"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCLIENTE Split Payment : NO\nCODICE IVA Split Payment : SI\n\n"
                                       "Incongruenza tra Cliente e Codice IVA"));
    EXPECT_EQ(iva(), QStringLiteral("22S"));
    EXPECT_EQ(liste, 0);

    f->DBG_ORD->goToRow(0, col("IVA"));
    scrivi(QStringLiteral("22A"));
    if (f->DBG_ORD->editorOpen())
        press(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(iva(), QStringLiteral("22S"));

    f->DBG_ORD->goToRow(0, col("IVA"));
    scrivi(QStringLiteral("M74"));
    if (f->DBG_ORD->editorOpen())
        press(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei "
                                       "beni Usati\nper gli Articoli o Articoli Vari."));
    EXPECT_EQ(iva(), QStringLiteral("22S"));

    f->DBG_ORD->goToRow(0, col("IVA"));
    scrivi(QStringLiteral("10"));
    EXPECT_EQ(iva(), QStringLiteral("10"));
    Ganci_lib().liste.lista = lista;

    // Saved: the stored line has the code taken.
    press(f->DBG_ORD, Qt::Key_F10);
    pump();
    ASSERT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    e->ordmovc.Refresh();
    e->ordmovc.SetOrder(0);
    e->ordmovc.GoTop();
    ASSERT_FALSE(e->ordmovc.Eof());
    EXPECT_EQ(e->ordmovc.GetTrimString("IVA"), QStringLiteral("10"));
}

// The down-payment page after a refused change: the focus that leaves it
// comes back to its grid.
TEST_F(GrigliaOrdine, ARefusedChangeKeepsTheFocusOnTheDownPayments)
{
    mostra();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F7);
    pump();
    ui::PageControl &pc = *f->PC_DOCUMENTO;
    ASSERT_EQ(pc.currentWidget(), f->dxTS_ACCONTI);
    bool rifiuta = true;
    auto guardia = pc.onChanging;
    pc.onChanging = [&](QWidget *da, QWidget *a) { return !rifiuta && (!guardia || guardia(da, a)); };
    focusOn(f->DBG_ACC);
    EXPECT_FALSE(pc.userChange(pc.indexOf(f->TS_DATI)));
    pc.setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_ACC);
    rifiuta = false;
    ASSERT_TRUE(pc.userChange(pc.indexOf(f->TS_DATI)));
    pc.onChanging = guardia;
}

// F7: the down-payment page after the causal and customer checks; amounts
// typed move the totals of their class, a double click makes a row
// invoiced, its used part is checked against the amount, Delete marks a row
// out of the totals, F9 goes back to the header.
TEST_F(GrigliaOrdine, F7KeepsTheDownPaymentsAndTheirTotals)
{
    mostra();
    focusOn(f->ME_DATA);
    press(f->ME_DATA, Qt::Key_F7);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere alla pagina acconti"));
    EXPECT_NE(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    press(f->AE_CODCAUSA, Qt::Key_F7);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere alla pagina acconti"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F7);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);

    ui::WorkGrid *g = f->DBG_ACC;
    auto c = [g](const char *campo) { return g->columnByName(QStringLiteral("DBG_ACC") + QString::fromLatin1(campo)); };
    auto cella = [&](int r, const char *campo, const QString &valore) {
        if (r >= g->rowCount())
            g->appendRow();
        g->setFocus();
        g->goToRow(r, c(campo));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen()) << campo;
        QLineEdit *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    };
    auto totali = [&] {
        return QStringList{f->LB_ACC_IMPORTO->text(), f->LB_ACC_STATUS->text(), f->LB_ACC_FATTURATO->text(),
                           f->LB_ACC_IMPUTI->text(), f->LB_ACC_DIFFERENZA->text()};
    };
    cella(0, "NOTE", QStringLiteral("Caparra"));
    cella(0, "DATAINC", QStringLiteral("10.03.2025"));
    cella(0, "IMPORTO", QStringLiteral("150,50"));
    cella(1, "NOTE", QStringLiteral("Secondo acconto"));
    cella(1, "IMPORTO", QStringLiteral("49,75"));
    // 150.50 + 49.75 = 200.25 to post.
    EXPECT_EQ(totali(), (QStringList{"200,25", "", "", "", ""}));
    cella(1, "IMPORTO", QStringLiteral("-5"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire un importo minore di zero"));
    EXPECT_EQ(totali(), (QStringList{"200,25", "", "", "", ""}));
    // The used part opens only on an invoiced row.
    g->goToRow(0, c("IMPUTI"));
    EXPECT_FALSE(g->model()->index(0, c("IMPUTI")).flags() & Qt::ItemIsEditable);

    Sessione_corrente().Amministratore = true;
    servizi.prompts.answers.push_back(6);
    g->goToRow(0, c("FATTURATO"));
    emit g->doubleClicked(g->model()->index(0, c("FATTURATO")));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nRipristino Acconto Normale a Fatturato.\n\nConfermi ?"));
    // 150.50 invoiced, 49.75 left to post; the amount shows under "Fatturato".
    EXPECT_EQ(totali(), (QStringList{"49,75", "", "150,50", "", "150,50"}));
    EXPECT_EQ(g->model()->index(0, c("IMPORTO")).data().toString().trimmed(), QString());
    EXPECT_EQ(g->model()->index(0, c("FATTURATO")).data().toString().trimmed(), QStringLiteral("150,50"));
    cella(0, "IMPUTI", QStringLiteral("200"));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Impossibile inserire un importo utilizzato maggiore dell'importo acconto"));
    cella(0, "IMPUTI", QStringLiteral("100"));
    // 150.50 - 100.00 = 50.50 remaining.
    EXPECT_EQ(totali(), (QStringList{"49,75", "", "150,50", "100,00", "50,50"}));
    EXPECT_EQ(g->model()->index(0, c("DIFFERENZA")).data().toString().trimmed(), QStringLiteral("50,50"));

    g->setFocus();
    g->goToRow(1, c("NOTE"));
    press(g, Qt::Key_Delete);
    pump();
    EXPECT_EQ(totali(), (QStringList{"", "", "150,50", "100,00", "50,50"}));
    press(g, Qt::Key_Delete);
    pump();
    EXPECT_EQ(totali(), (QStringList{"49,75", "", "150,50", "100,00", "50,50"}));
    EXPECT_DOUBLE_EQ(f->Ordine().acconti.da_contabilizzare, 49.75);
    // The invoiced row off the cursor: pale yellow, its invoiced columns in
    // their own blue.
    auto sfondo = [&](int r, const char *campo) {
        return g->model()->index(r, c(campo)).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(0, "NOTE"), QColor(255, 255, 206));
    // Footers: the row and the open classes in green, the invoiced ones in ivory.
    EXPECT_EQ(f->LB_ACC_RIGA->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(f->LB_ACC_IMPORTO->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(f->LB_ACC_DIFFERENZA->palette().color(QPalette::Window), QColor(255, 251, 240));
    ASSERT_EQ(g->bands().size(), 2u);
    EXPECT_EQ(g->bands()[0].caption, QStringLiteral("Dettaglio Acconti"));
    EXPECT_EQ(g->bands()[1].caption, QStringLiteral("REGISTRAZIONE"));
    for (const char *campo : {"FATTURATO", "IMPUTI", "DIFFERENZA"}) {
        EXPECT_EQ(sfondo(0, campo), QColor(240, 202, 166)) << campo;
    }

    press(g, Qt::Key_F9);
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
}

// F2 and the fidelity card: an unknown card, a card of a missing customer,
// a card of another customer (who becomes the order's) and of the same one.
TEST_F(GrigliaOrdine, TheFidelityCardNamesTheCustomer)
{
    {
        Tabella t(QStringLiteral("CLICARD")), cat(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, cat, true));
        const struct
        {
            const char *codice;
            int mmcc, ssss;
        } carte[] = {{"C001", 1, 8}, {"C003", 1, 55}};
        for (const auto &c : carte) {
            t.AppendBlank();
            t.ReplaceLong("MMCC", c.mmcc);
            t.ReplaceLong("SSSS", c.ssss);
            t.ReplaceString("CFIDELITY", QLatin1String(c.codice));
            t.Commit();
        }
        t.Close();
        cat.Close();
    }
    mostra();
    testata();
    press(f->AE_SSSS, Qt::Key_F2);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CFIDELITY);

    campo(f->ED_CFIDELITY, QStringLiteral("zz9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Card Fidelity n° ZZ9 inesistente."));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CFIDELITY);
    campo(f->ED_CFIDELITY, QStringLiteral("c003"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° C003\n\nCodice Cliente associato : 0001 / "
                                       "0055\n\nCliente inesistente in tabella."));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));

    campo(f->ED_CFIDELITY, QStringLiteral("c001"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("SOLO CONDIZIONI SPA"));
    EXPECT_EQ(f->AE_SSSS->value(), 8);
    EXPECT_TRUE(f->ED_CFIDELITY->text().isEmpty());
    campo(f->ED_CFIDELITY, QStringLiteral("C001"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);
}

// F7 from the lines at rest opens the down payments; F9 there goes back to
// the header.
TEST_F(GrigliaOrdine, F7FromTheLinesOpensTheDownPayments)
{
    apri();
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F7);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);
    EXPECT_EQ(f->DBG_ACC->rowCount(), 0);
    EXPECT_TRUE(f->LB_ACC_IMPORTO->text().isEmpty());
    f->DBG_ACC->setFocus();
    press(f->DBG_ACC, Qt::Key_F9);
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
}

// Another code typed over a line's starts it afresh: its quantity goes, and
// so does its part of the running totals.
TEST_F(GrigliaOrdine, AnotherCodeOnALineStartsItAfresh)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    ASSERT_DOUBLE_EQ(buffer(0, "QTAORD"), 3);
    ASSERT_DOUBLE_EQ(f->Ordine().correnti.quantita, 3);
    f->DBG_ORD->goToRow(0, col("ARTICOLO"));
    scrivi(QStringLiteral("A2"));
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(buffer(0, "QTAORD"), 0);
    EXPECT_DOUBLE_EQ(buffer(0, "IMPORTO"), 0);
    EXPECT_DOUBLE_EQ(f->Ordine().correnti.quantita, 0);
    EXPECT_DOUBLE_EQ(f->Ordine().correnti.merce, 0);
}

// Neither F10 nor F11 saves from the down-payment page.
TEST_F(GrigliaOrdine, TheDownPaymentsPageSavesNothingByItsKeys)
{
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("2"));
    press(f->DBG_ORD, Qt::Key_F7);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);
    f->DBG_ACC->setFocus();
    for (const Qt::Key k : {Qt::Key_F10, Qt::Key_F11}) {
        press(f->DBG_ACC, k);
        pump();
        e->ordcli.Refresh();
        EXPECT_EQ(e->ordcli.RecCount(), 0u) << k;
        EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI) << k;
    }
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->Ordine().Buffer().RecCount(), 1u);
}

// Enter on the down-payment page: note, date, amount, then a new row's note
// after the last; Down on the last row to its first column; a wrong date
// empties its editor; a new row left blank goes when the page is left.
TEST_F(GrigliaOrdine, EnterOnTheDownPaymentsWalksNoteDateAmount)
{
    apri();
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F7);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI);
    ui::WorkGrid *g = f->DBG_ACC;
    auto c = [g](const char *campo) { return g->columnByName(QStringLiteral("DBG_ACC") + QString::fromLatin1(campo)); };
    g->appendRow();
    g->goToRow(0, c("NOTE"));
    scrivi_in(g, QStringLiteral("Caparra"));
    EXPECT_EQ(g->currentIndex().column(), c("DATAINC"));
    scrivi_in(g, QStringLiteral("10.03.2025"));
    EXPECT_EQ(g->currentIndex().column(), c("IMPORTO"));
    scrivi_in(g, QStringLiteral("80"));
    // After the amount of the last row: a new row, on its note.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), c("NOTE"));
    EXPECT_EQ(f->LB_ACC_IMPORTO->text(), QStringLiteral("80,00"));

    // Enter on the first row's amount goes to the second row's note.
    g->goToRow(0, c("IMPORTO"));
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), c("NOTE"));
    // Down moves on from the first row in its column; on the last row it
    // goes back to the row's first column.
    g->goToRow(0, c("DATAINC"));
    press(g, Qt::Key_Down);
    pump();
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), c("DATAINC"));
    press(g, Qt::Key_Down);
    pump();
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), c("NOTE"));

    // The typed date is the row's, as typed.
    Tabella &a = f->Ordine().Buffer_acconti();
    a.Go(g->model()->index(0, 0).data(ui::RecNoRole).toUInt());
    EXPECT_EQ(a.GetDate("DATAINC"), QDate(2025, 3, 10));
    // A wrong date is refused by its text, its editor opens again emptied,
    // and the stored date stays.
    g->goToRow(0, c("DATAINC"));
    digita_in(g, QStringLiteral("31.02.2025"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\n31.02.2025 non è una data valida"));
    ASSERT_TRUE(g->editorOpen());
    QLineEdit *riaperto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(riaperto, nullptr);
    EXPECT_TRUE(riaperto->text().remove(u'.').trimmed().isEmpty()) << riaperto->text().toStdString();
    press(riaperto, Qt::Key_Escape);
    pump();
    a.Go(g->model()->index(0, 0).data(ui::RecNoRole).toUInt());
    EXPECT_EQ(a.GetDate("DATAINC"), QDate(2025, 3, 10));

    press(g, Qt::Key_F9);
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_DOUBLE_EQ(f->Ordine().acconti.da_contabilizzare, 80);

    // Saved with a line: the down payment is stored with its date.
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    riga(QStringLiteral("A1"), QStringLiteral("1"));
    press(f->DBG_ORD, Qt::Key_F10);
    pump();
    ASSERT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    e->ordaccc.Refresh();
    ASSERT_EQ(e->ordaccc.RecCount(), 1u);
    e->ordaccc.Go(1);
    EXPECT_EQ(e->ordaccc.GetDate("DATAINC"), QDate(2025, 3, 10));
    EXPECT_DOUBLE_EQ(e->ordaccc.GetDouble("IMPORTO"), 80);
    EXPECT_EQ(e->ordaccc.GetTrimString("NOTE"), QStringLiteral("Caparra"));
}

// F12: the customer's invoiced articles (a credit note lowering one) on
// their own page with the other pages hidden; quantities typed there,
// checked, and taken as priced lines with F9; " Abbandona" adds nothing.
TEST_F(GrigliaOrdine, F12TakesTheCustomersInvoicedArticles)
{
    opzioni("[ATTIVA]\r\nARTFAT=1\r\n");
    {
        const uint32_t fattura =
            aggiungi(e->causali, {{"DESC", QStringLiteral("FATTURA")}, {"TIPO", QStringLiteral("F")}});
        modifica(e->causali, fattura, {{"CODICE", double(fattura)}});
        const uint32_t nota =
            aggiungi(e->causali, {{"DESC", QStringLiteral("NOTA CREDITO")}, {"TIPO", QStringLiteral("N")}});
        modifica(e->causali, nota, {{"CODICE", double(nota)}});
        e->causali.Unlock(0);
        modifica(e->articoli, e->a1, {{"GIACENZA", 40}});
        e->articoli.Unlock(0);
        Tabella fatmov;
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        auto riga_fattura = [&](uint32_t causale, int ssss, const char *articolo, double qta) {
            aggiungi(fatmov, {{"NUMERO", 1},
                              {"DATA", QDate(2025, 2, 1)},
                              {"CODCAUSA", double(causale)},
                              {"MMCC", 1},
                              {"SSSS", double(ssss)},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(articolo)},
                              {"QTA", qta}});
        };
        riga_fattura(fattura, 7, "A1", 5);
        riga_fattura(nota, 7, "A1", 2);
        riga_fattura(fattura, 7, "A2", 4);
        riga_fattura(fattura, 9, "A2", 10); // another customer's
        fatmov.Close();
    }
    apri();
    ASSERT_TRUE(f->TB_CLIART->isVisible());
    ASSERT_NE(f->DBG_ART, nullptr);
    // A No to the question does nothing.
    servizi.prompts.answers.push_back(7);
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F12);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nConfermi il prelevamento degli Articoli fatturati ?"));
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_CORPO);

    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F12);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_SELEZIONE);
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->dxTS_SELEZIONE)),
              QStringLiteral("Articoli Fatturati"));
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    ui::WorkGrid *g = f->DBG_ART;
    auto c = [g](const char *campo) { return g->columnByName(QStringLiteral("DBG_ART") + QString::fromLatin1(campo)); };
    auto cella = [&](int r, int colonna) { return g->model()->index(r, colonna).data().toString().trimmed(); };
    // By description: BULLONE M8 before VITE 6X40; A1 is 5 - 2 = 3.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(cella(0, c("CODICE")), QStringLiteral("A2"));
    EXPECT_EQ(cella(1, c("CODICE")), QStringLiteral("A1"));
    EXPECT_EQ(cella(1, c("QTAFAT")), QStringLiteral("3"));
    EXPECT_EQ(cella(1, c("GIACENZA")), QStringLiteral("40"));
    EXPECT_EQ(g->currentIndex().column(), c("QTA"));
    EXPECT_FALSE(g->model()->index(0, c("QTAFAT")).flags() & Qt::ItemIsEditable);

    // The sort toggles to code order and back.
    f->TB_ART_ORD->click();
    pump();
    EXPECT_EQ(f->TB_ART_ORD->text(), QStringLiteral(" Ordina per descrizione"));
    EXPECT_EQ(cella(0, c("CODICE")), QStringLiteral("A1"));
    f->TB_ART_ORD->click();
    pump();
    EXPECT_EQ(f->TB_ART_ORD->text(), QStringLiteral(" Ordina per codice"));
    EXPECT_EQ(cella(0, c("CODICE")), QStringLiteral("A2"));

    // Nothing typed: F9 says so and stays.
    g->setFocus();
    press(g, Qt::Key_F9);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_SELEZIONE);

    g->goToRow(0, c("QTA"));
    scrivi_in(g, QStringLiteral("-1"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    EXPECT_EQ(cella(0, c("QTA")), QString());
    g->goToRow(0, c("QTA"));
    scrivi_in(g, QStringLiteral("2"));
    // Enter on a quantity moves to the next row's.
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), c("QTA"));
    scrivi_in(g, QStringLiteral("10"));
    // F9 runs a progress bar over the rows, hidden when done; an Esc
    // meanwhile asks nothing.
    std::vector<int> passi;
    int massimo = 0;
    const auto avanzamento = QObject::connect(f->PB_PRODOTTI, &QProgressBar::valueChanged, [&](int v) {
        if (f->PB_PRODOTTI->isVisible()) {
            passi.push_back(v);
            massimo = f->PB_PRODOTTI->maximum();
        }
    });
    const auto domande = servizi.prompts.calls.size();
    QApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    g->setFocus();
    press(g, Qt::Key_F9);
    pump();
    QObject::disconnect(avanzamento);
    EXPECT_EQ(passi, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(massimo, 2);
    EXPECT_FALSE(f->PB_PRODOTTI->isVisible());
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    // Taken in record order (code): A1 10 x 9.50 = 95.00, A2 2 x 20.00 = 40.00.
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_CORPO);
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->dxTS_SELEZIONE));
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    EXPECT_FALSE(f->TB_CONF->isVisible()); // the lines page keeps the header commands hidden
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(buffer(0, "QTAORD"), 10);
    EXPECT_DOUBLE_EQ(buffer(0, "IMPORTO"), 95);
    EXPECT_EQ(testo(1, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(buffer(1, "IMPORTO"), 40);
    // 95.00 + 40.00 = 135.00.
    EXPECT_EQ(merce(), QStringLiteral("135,00"));

    // Again, abandoned: nothing more.
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F12);
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_SELEZIONE);
    EXPECT_EQ(f->DBG_ART->rowCount(), 2);
    f->TB_ART_ESC->click();
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_CORPO);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(merce(), QStringLiteral("135,00"));

    // Esc while the invoiced quantities are summed asks; No goes on to the
    // page, Yes gives up quietly.
    for (const int risposta : {7, 6}) {
        servizi.prompts.answers.push_back(6);
        servizi.prompts.answers.push_back(risposta);
        const auto domande = servizi.prompts.calls.size();
        QApplication::postEvent(f->DBG_ORD, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        f->TB_CLIART->click();
        pump();
        ASSERT_EQ(servizi.prompts.calls.size(), domande + 2);
        EXPECT_EQ(ultimo(), QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Selezione Articoli "));
        EXPECT_FALSE(f->PB_PRODOTTI->isVisible());
        if (risposta == 7) {
            ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_SELEZIONE);
            EXPECT_EQ(f->DBG_ART->rowCount(), 2);
            f->TB_ART_ESC->click();
            pump();
        }
        EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_CORPO);
        EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    }

    // A customer with nothing invoiced.
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F4);
    pump();
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("8"));
    f->TB_CLIART->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articoli inesistenti."));
}

// Esc during the reading of the rows asks whether to leave; Yes keeps the
// lines made and reads no further. The rows are read under the hourglass.
TEST_F(GrigliaOrdine, EscStopsTheSpreadsheetImportBetweenRows)
{
    opzioni("[ATTIVA]\r\nIMPORT ORDINI=1\r\n[IMPORT]\r\nCOLONNE IMPORT=1\r\nOMAGGI=1\r\nR_1=1\r\nC_1=2\r\n"
            "R_2=2\r\nC_2=2\r\nR_3=3\r\nC_3=2\r\n[IMPORT 1]\r\nRIGA_I=6\r\nRIGA_F=0\r\nCOL_CODICE=1\r\nCOL_QTA=2\r\n");
    const QString file = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("esc.xlsx"));
    {
        xlsx::Workbook w;
        xlsx::Sheet &s = w.addSheet(QStringLiteral("Ordine"));
        s.setText(1, 2, QStringLiteral("MARIO BIANCHI"));
        s.setNumber(2, 2, 1234567897.0);
        s.setText(6, 1, QStringLiteral("A2"));
        s.setNumber(6, 2, 1.0);
        s.setText(7, 1, QStringLiteral("ZZ"));
        s.setNumber(7, 2, 1.0);
        s.setText(8, 1, QStringLiteral("A1"));
        s.setNumber(8, 2, 4.0);
        QString errore;
        ASSERT_TRUE(w.save(file, &errore)) << errore.toStdString();
    }
    mostra();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    servizi.files.answers.push_back(file);
    bool clessidra = false;
    // The user presses Esc while the unknown code is reported, then Yes.
    servizi.prompts.onCall = [this, &clessidra](const ui::PromptCall &c) {
        if (!c.text.contains(QStringLiteral("Codice Articolo : ZZ")))
            return;
        clessidra = QApplication::overrideCursor() != nullptr;
        QApplication::postEvent(f->DBG_ORD, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        servizi.prompts.answers = {1, 6}; // the message's OK, then Yes
    };
    f->TB_IMPORTA->click();
    pump();
    servizi.prompts.onCall = nullptr;
    ASSERT_GE(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Importazione "));
    EXPECT_TRUE(clessidra);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_EQ(testo(0, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A sheet whose customer is not stored: the customer form opens on a new
// customer prefilled from the sheet; nothing saved keeps causal and date
// and stops, a saved customer carries the import on.
TEST_F(GrigliaOrdine, ASpreadsheetOfANewCustomerOpensTheCustomerForm)
{
    opzioni("[ATTIVA]\r\nIMPORT ORDINI=1\r\n[IMPORT]\r\nCOLONNE IMPORT=1\r\nOMAGGI=1\r\nR_1=1\r\nC_1=2\r\n"
            "R_2=2\r\nC_2=2\r\nR_3=3\r\nC_3=2\r\nR_4=1\r\nC_4=4\r\nR_9=2\r\nC_9=4\r\nR_13=3\r\nC_13=4\r\n"
            "[IMPORT 1]\r\nRIGA_I=6\r\nRIGA_F=0\r\nCOL_CODICE=1\r\nCOL_QTA=2\r\n");
    const QString file = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("nuovo.xlsx"));
    {
        xlsx::Workbook w;
        xlsx::Sheet &s = w.addSheet(QStringLiteral("Ordine"));
        // 30 characters, then a blank: the message names the cell as written.
        s.setText(1, 2, QStringLiteral("COMMERCIALE FERRAMENTA BIANCHI MARIO SNC"));
        s.setText(2, 2, QStringLiteral("03124567896"));
        s.setText(1, 4, QStringLiteral("BOLOGNA"));
        s.setText(2, 4, QStringLiteral("VIA PO 3"));
        s.setText(3, 4, QString::number(e->agente));
        s.setText(6, 1, QStringLiteral("A2"));
        s.setNumber(6, 2, 3.0);
        QString errore;
        ASSERT_TRUE(w.save(file, &errore)) << errore.toStdString();
    }
    mostra();
    std::vector<QStringList> richieste;
    uint32_t salvato = 0;
    f->Apri_nuovo_cliente = [&](const QStringList &dati) {
        richieste.push_back(dati);
        return int(salvato);
    };
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    servizi.files.answers.push_back(file);
    f->TB_IMPORTA->click();
    pump();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0],
              (QStringList{"COMMERCIALE FERRAMENTA BIANCHI", "MARIO SNC", "", "03124567896", "", "VIA PO 3", "",
                           "BOLOGNA", "", "", "", "", "", "", QString::number(e->agente)}));
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nCliente : COMMERCIALE FERRAMENTA BIANCHI MARIO SNC\nPartita IVA : "
                       "03124567896\nCodice Fiscale : "
                       "\n\nIl Cliente è inesistente in archvio.\n\nVerrà aperta la pagina di inserimento di un nuovo "
                       "Cliente per la\nconferma dei dati importati.")));
    // Nothing saved: the causal and the date stay, no customer, no lines.
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(e->causale));
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 3, 10));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);

    // Saved as MARIO BIANCHI's record: applied, the lines read.
    salvato = e->cliente;
    servizi.files.answers.push_back(file);
    f->TB_IMPORTA->click();
    pump();
    EXPECT_EQ(richieste.size(), 2u);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 1);
    // 3 x 20.00 = 60.00.
    EXPECT_DOUBLE_EQ(buffer(0, "IMPORTO"), 60);
}

// A board of code "XX" goes in through Ctrl+I: by whole codes only (a code
// that is only the start of an article's is reported), with no article
// notes after its lines, the board's description kept unless the order's
// descriptions are translated. PN_TERMINALE names the terminal chosen, "T0"
// when its dialog is closed.
TEST_F(GrigliaOrdine, TheBoardGoesInByWholeCodesWithoutNotes)
{
    opzioni("[ATTIVA]\r\nNOTEART=A\r\n");
    Tabella lavagne, lavadet, artnote;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(lavagne, {{"CODICE", QStringLiteral("XX")}, {"DESCRIZION", QStringLiteral("BANCO")}});
    aggiungi(artnote, {{"CODICE", QStringLiteral("A1")}, {"NOTE_A", QStringLiteral("MONTARE CON VITI INOX")}});
    for (const char *codice : {"A1", "A"})
        aggiungi(lavadet, {{"CODICE", QStringLiteral("XX")},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QString::fromLatin1(codice)},
                           {"DESC", QStringLiteral("DA LAVAGNA")},
                           {"IVA", QStringLiteral("22")},
                           {"QTA", 2},
                           {"PREZZO", 7}});
    lavagne.Close();
    lavadet.Close();
    artnote.Close();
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
    apri();
    Tabella &b = f->Ordine().Buffer();
    const auto righe = [&] {
        QStringList r;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            r << b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC") + u'|' +
                     QString::number(b.GetDouble("QTAORD")) + u'|' + QString::number(b.GetDouble("PREZZO"));
        }
        return r;
    };
    press(f->DBG_ORD, Qt::Key_I, Qt::ControlModifier);
    pump(5);
    EXPECT_EQ(righe(), QStringList{QStringLiteral("A1|DA LAVAGNA|2|7")});
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nARTICOLO : A / DA LAVAGNA\n\nCodice inesistente in archivio "
                                         "Articoli.\nCodice non importato.")});

    // Translated descriptions: the line keeps its article's.
    f->Lingua_descrizioni = QStringLiteral("EN");
    f->Ordine().lingua = QStringLiteral("EN");
    press(f->DBG_ORD, Qt::Key_I, Qt::ControlModifier);
    pump(5);
    EXPECT_EQ(righe().value(1), QStringLiteral("A1|VITE 6X40|2|7"));

    ASSERT_NE(f->PN_TERMINALE, nullptr);
    EXPECT_EQ(f->PN_TERMINALE->toolTip(), QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {3};
    clic(f->PN_TERMINALE);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T3"));
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Terminale "));
    servizi.prompts.answers = {0};
    clic(f->PN_TERMINALE);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T0"));
}

// F5's button works only where the warehouse keeps components (AREASTADO
// "M"): a component without quantity counts one per composite unit, the
// search runs under the hourglass with its status, and a second run finds
// the components already there.
TEST_F(GrigliaOrdine, ComponentsButtonFollowsTheWarehouseAndShowsItsWork)
{
    Tabella artcom;
    apriTabella(artcom, QStringLiteral("ARTCOM"));
    aggiungi(artcom, {{"CODICEPRO", QStringLiteral("A1")}, {"CODICECOM", QStringLiteral("A2")}, {"QTACOM", 0}});
    artcom.Close();
    apri();
    riga(QStringLiteral("A1"), QStringLiteral("3"));
    auto *componenti = f->findChild<QAbstractButton *>(QStringLiteral("TB_COMPONENTI"));
    ASSERT_NE(componenti, nullptr);
    Tabella &b = f->Ordine().Buffer();
    servizi.prompts.calls.clear();
    clic(componenti); // AREASTADO empty: nothing
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_EQ(b.RecCount(), 1u);

    modifica(e->tab_mag, 1, {{"AREASTADO", QStringLiteral("M")}});
    const QString prima = f->SB_INFO->panelText(0);
    QStringList durante;
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        const QCursor *c = QApplication::overrideCursor();
        const bool attesa = c && c->shape() == Qt::WaitCursor;
        durante << f->SB_INFO->panelText(0) + (attesa ? QStringLiteral("|attesa") : QStringLiteral("|"));
    };
    f->DBG_ORD->goToRow(0, col("QTAORD"));
    clic(componenti);
    EXPECT_EQ(ultimo(), QStringLiteral("Calcolo Componenti effettuato."));
    // The grid back on the composite's line it started from.
    EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 0);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), col("QTAORD"));
    EXPECT_EQ(durante, QStringList{QStringLiteral(" Verifica Componenti in corso ...|attesa")});
    EXPECT_EQ(f->SB_INFO->panelText(0), prima);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 3);

    clic(componenti);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nComponenti già presenti nel Documento.")));
    EXPECT_EQ(b.RecCount(), 2u);
    servizi.prompts.onCall = nullptr;
}

// A frame typed on a vehicle line is taken only in stock and free; else the
// reason is told and the model's available frames are offered. None chosen
// leaves the line without frame, quantity and price; a chosen one brings its
// description, one unit and its price. The frame is never refused.
TEST_F(GrigliaOrdine, AFrameIsTakenInStockAndFreeElseFromTheAvailableOnes)
{
    const uint32_t verde = aggiungi(e->mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                  {"TELAIO", QStringLiteral("T200")},
                                                  {"DESC", QStringLiteral("SCOOTER VERDE")},
                                                  {"ALIQUOTA", QStringLiteral("22")},
                                                  {"PREZZO", 1830},
                                                  {"GIACENZA", 1}});
    e->mezzitel.Unlock(0);
    int liste = 0;
    uint32_t scelta = 0;
    Ganci_lib().liste.telai_disponibili = [&](Tabella &t, Parametri_telai_disponibili &) {
        ++liste;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    apri();
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("M")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("M1")));
    const QString motivi = QStringLiteral(
        "ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno dei seguenti motivi :\n\n");

    EXPECT_TRUE(cella(f, r, "TELAIO", QStringLiteral("t123")));
    EXPECT_EQ(ultimo(), motivi + QStringLiteral("- non è in giacenza"));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(testo(r, "TELAIO").isEmpty());
    EXPECT_DOUBLE_EQ(buffer(r, "QTAORD"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "RECTEL"), 0);

    modifica(e->mezzitel, e->t1, {{"GIACENZA", 1}, {"IMPEGNATO", 1}});
    e->mezzitel.Unlock(0);
    scelta = verde;
    EXPECT_TRUE(cella(f, r, "TELAIO", QStringLiteral("T123")));
    EXPECT_EQ(ultimo(), motivi + QStringLiteral("- è già impegnato da Ordine"));
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(testo(r, "TELAIO"), QStringLiteral("T200"));
    EXPECT_EQ(testo(r, "DESC"), QStringLiteral("SCOOTER VERDE"));
    EXPECT_DOUBLE_EQ(buffer(r, "QTAORD"), 1);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 1830);
    EXPECT_DOUBLE_EQ(buffer(r, "RECTEL"), double(verde));
    EXPECT_EQ(merce(), QStringLiteral("1.830,00"));

    // A frame under the margin scheme does not go on an ordinary causal.
    modifica(e->tab_mag, 1, {{"ESESCAUSA", QStringLiteral("M74")}});
    e->tab_mag.Unlock(0);
    aggiungi(e->mezzitel, {{"CODICE", QStringLiteral("M1")},
                           {"TELAIO", QStringLiteral("T300")},
                           {"ALIQUOTA", QStringLiteral("M74")},
                           {"USATO", 1},
                           {"GIACENZA", 1}});
    e->mezzitel.Unlock(0);
    scelta = 0;
    EXPECT_TRUE(cella(f, r, "TELAIO", QStringLiteral("T300")));
    EXPECT_EQ(ultimo(), motivi + QStringLiteral("- è soggetto a Regime del Margine su un Documento soggetto ad IVA"));
    EXPECT_EQ(liste, 3);
    EXPECT_TRUE(testo(r, "TELAIO").isEmpty());
    EXPECT_DOUBLE_EQ(buffer(r, "QTAORD"), 0);
    Ganci_lib().liste.telai_disponibili = {};
}

// A price changed under the article's cost is said, and stays.
TEST_F(GrigliaOrdine, APriceUnderTheCostWarnsAndStays)
{
    modifica(e->articoli, e->a1, {{"COS_MED_PO", 8}});
    e->articoli.Unlock(0);
    apri();
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("2")));
    servizi.prompts.calls.clear();
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("8")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articolo a Prezzo di Costo."));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("7,5")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articolo Sotto Costo."));
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 7.5);
    EXPECT_EQ(merce(), QStringLiteral("15,00"));
}

// An empty description on a special line opens its comments: a ".2" line
// takes the comment's quantity and price, a ".1" line its amount; on the
// last line the further texts follow as descriptive lines. A description
// typed on a line without code looks its article up by description.
TEST_F(GrigliaOrdine, TheCommentOfASpecialLineAndTheArticleByItsDescription)
{
    Ganci_lib().liste.commenti = [](Parametri_lista_commenti &c) {
        c.desc = QStringLiteral("MONTAGGIO");
        c.desc1 = QStringLiteral("IN SEDE");
        c.aliquota = QStringLiteral("22");
        c.qta = 4;
        c.prezzo = 3;
        c.importo = 12.5;
        return 1;
    };
    apri();
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral(".2")));
    ASSERT_TRUE(cella(f, r, "DESC", QString()));
    pump();
    EXPECT_EQ(testo(r, "DESC"), QStringLiteral("MONTAGGIO"));
    EXPECT_EQ(testo(r, "IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(buffer(r, "QTAORD"), 4);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 3);
    EXPECT_DOUBLE_EQ(buffer(r, "IMPORTO"), 12);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(testo(1, "ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(testo(1, "DESC"), QStringLiteral("IN SEDE"));

    // Not on the last line: the comment alone.
    ASSERT_TRUE(cella(f, 0, "ARTICOLO", QStringLiteral(".1")));
    ASSERT_TRUE(cella(f, 0, "DESC", QString()));
    pump();
    EXPECT_DOUBLE_EQ(buffer(0, "IMPORTO"), 12.5);
    EXPECT_DOUBLE_EQ(buffer(0, "QTAORD"), 0);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    Ganci_lib().liste.commenti = {};

    // A line without code: its article by the description typed.
    QString cercato;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        cercato = p.codice;
        t.Go(e->a2);
        return int(e->a2);
    };
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "DESC", QStringLiteral("bullone")));
    pump();
    Ganci_lib().liste.articoli = {};
    EXPECT_EQ(cercato, QStringLiteral("BULLONE"));
    EXPECT_EQ(testo(r, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(testo(r, "DESC"), QStringLiteral("BULLONE M8"));
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 20);
}

// Several articles chosen in the list: the first fills the line, the
// others follow from the clipboard without a question.
TEST_F(GrigliaOrdine, SeveralArticlesChosenInTheListFollowTheFirst)
{
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &p) {
        p.codici_scelti = QStringLiteral("A1").leftJustified(20) + QStringLiteral("||") +
                          QStringLiteral("A2").leftJustified(20) + QStringLiteral("||");
        p.record_scelti = QStringLiteral("000001||000002||");
        t.Go(1);
        return 1;
    };
    apri();
    const int r = nuovaRiga(f);
    servizi.prompts.calls.clear();
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("VITE")));
    pump(5);
    Ganci_lib().liste.articoli = {};
    EXPECT_FALSE(servizi.prompts.texts().join(u'|').contains(QStringLiteral("ClipBoard")))
        << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(testo(r, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(testo(r + 1, "ARTICOLO"), QStringLiteral("A2"));
}

// A special code typed over an article line makes the line anew: nothing
// of the article stays, nor its amount in the totals.
TEST_F(GrigliaOrdine, ASpecialCodeOverAnArticleLineBlanksIt)
{
    apri();
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("3")));
    ASSERT_EQ(merce(), QStringLiteral("28,50"));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral(".3")));
    EXPECT_EQ(testo(r, "TIPO"), QStringLiteral("V"));
    EXPECT_TRUE(testo(r, "DESC").isEmpty());
    EXPECT_DOUBLE_EQ(buffer(r, "QTAORD"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "RECART"), 0);
    EXPECT_TRUE(merce().isEmpty() || merce() == QStringLiteral("0,00")) << merce().toStdString();
}
