// " Gestione Documenti di Trasporto" taking customer-order lines through
// the "Ordini" page (F5) as the user does; the order checked on disk after
// the pick-up, the save and the deletion.

#include "documents/comune/griglia_righe.h"
#include "documents/comune/pagina_email.h"
#include "documents/ordini/pagina_ordini.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ddt_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <optional>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class GestioneDdt : public ::testing::Test, protected Ambiente_ddt
{
protected:
    void TearDown() override
    {
        if (FM_GESDDT) {
            FM_GESDDT->Domanda_uscita_attiva = false;
            FM_GESDDT->close();
            pump();
        }
        if (ripristina_password)
            Impostazioni_password_correnti() = password_salvate;
    }
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    bool cellaOrdine(TFM_GESDDT *f, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    QString valoreOrdine(TFM_GESDDT *f, int riga, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        return m->data(m->index(riga, c)).toString().trimmed();
    }
    // F5 on the lines chooses the order whose header record is given.
    void prendiOrdine(TFM_GESDDT *f, uint32_t testata)
    {
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [testata](Parametri_lista_documenti &p) {
            p.testate->Go(testata);
            return int(testata);
        };
        press(f->DBG_BOL, Qt::Key_F5);
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The form on a new sale of 10.03.2025 to customer 1/7.
    TFM_GESDDT *apri_vendita()
    {
        ui::openForm(FM_GESDDT);
        TFM_GESDDT *f = FM_GESDDT;
        if (!f)
            return nullptr;
        showActive(f);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(vendita));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        return f;
    }
    // The new sale on its lines page (null when it cannot get there).
    TFM_GESDDT *apri_corpo()
    {
        TFM_GESDDT *f = apri_vendita();
        if (!f)
            return nullptr;
        press(f->AE_SSSS, Qt::Key_F9);
        return f->Nel_corpo() ? f : nullptr;
    }
    // The same with one line of A2 x 1 in the grid.
    TFM_GESDDT *apri_corpo_a2()
    {
        TFM_GESDDT *f = apri_corpo();
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 1;
        if (!f || !f->Documento().Aggiungi_riga(r))
            return nullptr;
        f->DBG_BOL->reload();
        return f;
    }
    // A value typed into a cell of the lines grid; false when refused.
    static bool cellaRiga(TFM_GESDDT *f, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_BOL->model();
        const int c = f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // May that cell of the lines grid open its editor.
    static bool modificabile(TFM_GESDDT *f, int riga, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_BOL->model();
        const int c = f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(colonna));
        return bool(m->flags(m->index(riga, c)) & Qt::ItemIsEditable);
    }
    // The administrator password is "INIZIALE" until the test ends.
    void password_amministratore()
    {
        password_salvate = Impostazioni_password_correnti();
        ripristina_password = true;
        Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
        Impostazioni_password &psw = Impostazioni_password_correnti();
        psw = {};
        psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
        psw.codiceUtente = QStringLiteral("MARIO");
        psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    }
    // The next password dialog gets testo.
    static void password(const char *testo)
    {
        driveModal({[testo](QWidget *w) {
            auto *ed = w->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
            ASSERT_NE(ed, nullptr);
            ed->setFocus();
            type(ed, QString::fromLatin1(testo));
            press(ed, Qt::Key_Return);
            if (w->isVisible())
                press(w->focusWidget(), Qt::Key_Escape);
        }});
    }
    static void doppio_clic(QWidget *w)
    {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        pump();
    }
    Impostazioni_password password_salvate;
    bool ripristina_password = false;
};

} // namespace

// Enter from the header fields that jump: to the party after the causal
// (its first Enter applies it and stays), to the page of the field named.
TEST_F(GestioneDdt, EnterJumpsFromTheCausalToThePartyAndAcrossThePages)
{
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_TRUE(f);
    showActive(f);
    focusOn(f->AE_CODCAUSA);
    type(f->AE_CODCAUSA, QString::number(vendita));
    press(f->AE_CODCAUSA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    press(f->AE_CODCAUSA, Qt::Key_Return);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    type(f->AE_MMCC, QStringLiteral("1"));
    press(f->AE_MMCC, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_SSSS);
    const struct
    {
        QWidget *da, *a;
    } casi[] = {
        {f->ED_ORD_COM, f->ED_RIFEORD},
        {f->AE_ACCONTO, f->ED_DESTINATAR},
        {f->ED_REFERENTE, f->AE_CODVET},
        {f->ED_ORARITIRO, f->ED_NOTECAU1},
        {f->Email.ED_EMAIL[4], f->Email.ED_EMAIL_PEC},
        {f->Email.ED_CORATT, f->Email.ED_EMAIL[0]},
    };
    for (const auto &c : casi) {
        focusOn(c.da);
        press(c.da, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), c.a) << c.da->objectName().toStdString();
        if (f->dxTE_DOCUMENTO->isAncestorOf(c.a)) { // its page is shown
            EXPECT_TRUE(c.a->isVisible()) << c.a->objectName().toStdString();
        }
    }
}

// F5 takes a customer order into the document: the "Ordini" page, a lower
// quantity, residuals marked with Del and removed at F9, the F8 sort; the
// save delivers the order, the deletion gives it back; leaving the page by
// its tab asks first and gives the order up.
TEST_F(GestioneDdt, OrderLinesTakenResidualsRemovedAndOrderUpdatedOnDisk)
{
    Dati_ddt &e = *this;
    const QDate data_ordine(2025, 3, 1);
    const uint32_t testata = aggiungi(e.ordcli, {{"NUMERO", 16},
                                                 {"DATA", data_ordine},
                                                 {"MMCC", 1},
                                                 {"SSSS", 7},
                                                 {"PAGAMENTO", double(e.ricevute)},
                                                 {"SCONTO1", 5},
                                                 {"STATO", QStringLiteral("I")}});
    auto riga = [&](int dettaglio, const char *articolo, const char *desc, double qta, double prezzo) {
        return aggiungi(e.ordmovc, {{"NUMERO", 16},
                                    {"DATA", data_ordine},
                                    {"MMCC", 1},
                                    {"SSSS", 7},
                                    {"DETTAGLIO", dettaglio},
                                    {"TIPO", QStringLiteral("A")},
                                    {"ARTICOLO", QString::fromLatin1(articolo)},
                                    {"DESC", QString::fromLatin1(desc)},
                                    {"IVA", QStringLiteral("22")},
                                    {"QTAORD", qta},
                                    {"PREZZO", prezzo}});
    };
    const uint32_t riga_a1 = riga(1, "A1", "VITE 6X40", 5, 9.5);
    const uint32_t riga_a2 = riga(2, "A2", "ANELLO M8", 2, 20);
    const auto stato = [&](uint32_t t) {
        e.ordcli.Refresh();
        e.ordcli.Go(t);
        return e.ordcli.GetTrimString("STATO");
    };

    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(f->TB_ORDINI->isVisible());

    prendiOrdine(f, testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    EXPECT_TRUE(f->Pagina_laterale);
    EXPECT_TRUE(e.ordcli.LockedByAnyone(testata));
    auto *pagina = f->Pagina_ordini_documento();
    // 5 x 9,50 + 2 x 20,00.
    EXPECT_EQ(pagina->PN_ORDRES->text(), QStringLiteral("€ 87,50"));
    EXPECT_EQ(pagina->PN_ORDINT->text(), QStringLiteral("Ordine n° 16 del 01.03.2025"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    // The first order's conditions become the document's; its zeros show
    // as empty fields.
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
    for (ui::AlignEdit *a : {f->AE_SCONTO2, f->AE_PROVAGE, f->AE_CODAGE, f->AE_COMMESSA})
        EXPECT_TRUE(a->text().trimmed().isEmpty()) << a->objectName().toStdString();

    // F8 by description puts the ring first; "Inserimento" restores.
    servizi.prompts.answers = {3};
    press(f->DBG_ORD, Qt::Key_F8);
    EXPECT_EQ(valoreOrdine(f, 1, "ARTICOLO"), QStringLiteral("A2"));
    servizi.prompts.answers = {1};
    press(f->DBG_ORD, Qt::Key_F8);
    EXPECT_EQ(valoreOrdine(f, 1, "ARTICOLO"), QStringLiteral("A1"));

    // 3 of the 5 screws; more than the residual is refused.
    EXPECT_FALSE(cellaOrdine(f, 1, "QTA", QStringLiteral("6")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
    ASSERT_TRUE(cellaOrdine(f, 1, "QTA", QStringLiteral("3")));
    Tabella &ordbol = pagina->Buffer();
    ordbol.Go(2);
    EXPECT_TRUE(ordbol.GetLogical("SELEZIONE"));
    EXPECT_DOUBLE_EQ(ordbol.GetDouble("QTA"), 3);
    // Del marks both residuals; a marked row cannot be selected.
    f->DBG_ORD->goToRow(1, 1);
    press(f->DBG_ORD, Qt::Key_Delete);
    f->DBG_ORD->goToRow(2, 0);
    press(f->DBG_ORD, Qt::Key_Delete);
    press(f->DBG_ORD, Qt::Key_Space);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare un codice con un residuo da eliminare"));

    // F9: "annulla" keeps everything, "procedi" takes and removes.
    servizi.prompts.answers = {1};
    press(f->DBG_ORD, Qt::Key_F9);
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Eliminazione Residui Ordine "));
    servizi.prompts.answers = {2};
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    ASSERT_EQ(f->DBG_BOL->rowCount(), 2); // the order's heading and the screws
    Tabella &b = f->Documento().Buffer();
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 3);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), riga_a1);
    // 3 x 9,50 = 28,50.
    EXPECT_EQ(f->LB_TMER->text().simplified(), QStringLiteral("Merce : 28,50"));
    // On disk at once: the ring's line is gone, the screws' ordered 3.
    e.ordmovc.Refresh();
    e.ordmovc.Go(riga_a2);
    EXPECT_TRUE(e.ordmovc.IsDeleted());
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga_a1, "QTAORD"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga_a1, "QTACONS"), 0);
    EXPECT_TRUE(e.ordcli.LockedByAnyone(testata));

    // Saved: the order is delivered in full.
    press(f->DBG_BOL, Qt::Key_F9);
    press(f->ED_RIFEORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    ASSERT_EQ(f->Documento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga_a1, "QTACONS"), 3);
    EXPECT_EQ(stato(testata), QStringLiteral("E"));
    EXPECT_FALSE(e.ordcli.LockedByAnyone(testata));

    // Deleted: nothing delivered any more.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_NUMERO, QStringLiteral("42"));
    ASSERT_TRUE(f->Caricato);
    servizi.prompts.answers = {6};
    press(f->ED_RIFEORD, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga_a1, "QTACONS"), 0);
    EXPECT_EQ(stato(testata), QStringLiteral("I"));

    // A second order left by its tab: No stays, Yes gives it up.
    const uint32_t testata2 = aggiungi(e.ordcli, {{"NUMERO", 17},
                                                  {"DATA", data_ordine},
                                                  {"MMCC", 1},
                                                  {"SSSS", 7},
                                                  {"PAGAMENTO", double(e.ricevute)},
                                                  {"STATO", QStringLiteral("I")}});
    aggiungi(e.ordmovc, {{"NUMERO", 17},
                         {"DATA", data_ordine},
                         {"DETTAGLIO", 1},
                         {"TIPO", QStringLiteral("A")},
                         {"ARTICOLO", QStringLiteral("A2")},
                         {"QTAORD", 1},
                         {"PREZZO", 20}});
    f->ME_DATA->setDate(QDate(2025, 3, 11));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    prendiOrdine(f, testata2);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    EXPECT_TRUE(e.ordcli.LockedByAnyone(testata2));
    servizi.prompts.answers = {7};
    EXPECT_FALSE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_CORPO)));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl prelevamento dell'ordine non è stato confermato.\n\nSi "
                                       "vuole uscire lo stesso ?"));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    servizi.prompts.answers = {6};
    EXPECT_TRUE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_CORPO)));
    pump();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    EXPECT_FALSE(e.ordcli.LockedByAnyone(testata2));
    EXPECT_EQ(f->DBG_BOL->rowCount(), 0);
}

// "Seleziona tutti" selects a row the stock cannot serve, with the
// warning; "Diseleziona tutti" or closing the box deselects every row.
TEST_F(GestioneDdt, SelectAllWarnsOfTheStockAndClosingDeselects)
{
    Dati_ddt &e = *this;
    modifica(tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}, {"DEPOSITI", QStringLiteral("N")}});
    tab_mag.Unlock(0);
    modifica(e.articoli, e.a2, {{"GIACENZA", 0}});
    e.articoli.Unlock(0);
    const QDate data_ordine(2025, 3, 1);
    const uint32_t testata = aggiungi(e.ordcli, {{"NUMERO", 4},
                                                 {"DATA", data_ordine},
                                                 {"MMCC", 1},
                                                 {"SSSS", 7},
                                                 {"PAGAMENTO", double(e.ricevute)},
                                                 {"STATO", QStringLiteral("I")}});
    for (auto [dettaglio, articolo] : {std::pair{1, "A1"}, std::pair{2, "A2"}})
        aggiungi(e.ordmovc, {{"NUMERO", 4},
                             {"DATA", data_ordine},
                             {"MMCC", 1},
                             {"SSSS", 7},
                             {"DETTAGLIO", dettaglio},
                             {"TIPO", QStringLiteral("A")},
                             {"ARTICOLO", QString::fromLatin1(articolo)},
                             {"IVA", QStringLiteral("22")},
                             {"QTAORD", 4},
                             {"PREZZO", 9}});
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    prendiOrdine(f, testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    Tabella &ordbol = f->Pagina_ordini_documento()->Buffer();
    const auto selezionati = [&] {
        QStringList codici;
        for (uint32_t r = 2; r <= ordbol.RecCount(); ++r) {
            ordbol.Go(r);
            if (ordbol.GetLogical("SELEZIONE"))
                codici << ordbol.GetTrimString("ARTICOLO");
        }
        return codici;
    };
    EXPECT_EQ(selezionati(), QStringList{QStringLiteral("A1")});
    servizi.prompts.answers = {1};
    f->Pagina_ordini_documento()->TB_ORD_SEL->click();
    EXPECT_TRUE(std::any_of(servizi.prompts.calls.begin(), servizi.prompts.calls.end(),
                            [](const auto &c) { return c.caption == QStringLiteral(" Selezione "); }));
    EXPECT_EQ(selezionati(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Controllare la Giacenza."))) << ultimo().toStdString();
    // "Diseleziona tutti" checks the stock too, and unticks the order's
    // reference line as well.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {2};
    f->Pagina_ordini_documento()->TB_ORD_SEL->click();
    EXPECT_TRUE(selezionati().isEmpty());
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Controllare la Giacenza."))) << ultimo().toStdString();
    ordbol.Go(1);
    EXPECT_FALSE(ordbol.GetLogical("SELEZIONE"));
    servizi.prompts.answers = {1};
    f->Pagina_ordini_documento()->TB_ORD_SEL->click();
    ordbol.Go(1);
    EXPECT_TRUE(ordbol.GetLogical("SELEZIONE"));
    servizi.prompts.answers = {0};
    f->Pagina_ordini_documento()->TB_ORD_SEL->click();
    EXPECT_TRUE(selezionati().isEmpty());
    press(f->DBG_ORD, Qt::Key_Escape);
}

// F5 lists only the party's orders still open and not yet taken into this
// document, under the page caption "Ordine" while the pick-up is pending;
// the first order's delivery address is the customer's destination there,
// whose commission the lines priced afterwards take.
TEST_F(GestioneDdt, OrderListLeavesOutTakenAndClosedOrders)
{
    Dati_ddt &e = *this;
    Tabella clidesti(QStringLiteral("CLIDESTI"));
    apriTabella(clidesti, clidesti.Nome());
    aggiungi(clidesti, {{"MMCC", 1}, {"SSSS", 7}, {"INDIR_CONS", QStringLiteral("VIA ARNO 1")}});
    const uint32_t destinazione =
        aggiungi(clidesti, {{"MMCC", 1}, {"SSSS", 7}, {"INDIR_CONS", QStringLiteral("VIA PO 3")}, {"PROV_AGENT", 7}});
    clidesti.Unlock(0);
    const QDate data_ordine(2025, 3, 1);
    const auto ordine = [&](int numero, int mmcc, int ssss, const char *stato) {
        const uint32_t t = aggiungi(e.ordcli, {{"NUMERO", numero},
                                               {"DATA", data_ordine},
                                               {"MMCC", mmcc},
                                               {"SSSS", ssss},
                                               {"PAGAMENTO", double(e.ricevute)},
                                               {"INDIR_CONS", QStringLiteral("VIA PO 3")},
                                               {"STATO", QString::fromLatin1(stato)}});
        aggiungi(e.ordmovc, {{"NUMERO", numero},
                             {"DATA", data_ordine},
                             {"MMCC", mmcc},
                             {"SSSS", ssss},
                             {"DETTAGLIO", 1},
                             {"TIPO", QStringLiteral("A")},
                             {"ARTICOLO", QStringLiteral("A1")},
                             {"IVA", QStringLiteral("22")},
                             {"QTAORD", 2},
                             {"PREZZO", 9}});
        return t;
    };
    const uint32_t o16 = ordine(16, 1, 7, "I");
    ordine(17, 1, 7, "P");
    ordine(18, 1, 8, "I"); // another customer
    ordine(19, 1, 7, "E"); // delivered
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // The list as it is offered: the numbers its header shows, then a pick.
    QList<int> offerti;
    const auto scegli = [&](uint32_t scelto) {
        offerti.clear();
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [&, scelto](Parametri_lista_documenti &p) {
            for (p.testate->GoTop(); !p.testate->Eof(); p.testate->Skip(1))
                offerti << p.testate->GetInteger("NUMERO");
            if (scelto)
                p.testate->Go(scelto);
            return int(scelto);
        };
        press(f->DBG_BOL, Qt::Key_F5);
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    };
    const auto titolo = [&] { return f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->dxTS_ORDINE)); };
    scegli(o16);
    EXPECT_EQ(offerti, (QList<int>{16, 17}));
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    EXPECT_EQ(titolo(), QStringLiteral("Ordine"));
    EXPECT_EQ(f->Documento().testata.record_destinazione, destinazione);
    ASSERT_TRUE(cellaOrdine(f, 1, "QTA", QStringLiteral("2")));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    EXPECT_EQ(titolo(), QStringLiteral("Ordini"));
    Nuova_riga_ddt a2;
    a2.articolo = QStringLiteral("A2");
    a2.qta = 1;
    ASSERT_TRUE(f->Documento().Aggiungi_riga(a2));
    EXPECT_DOUBLE_EQ(f->Documento().Buffer().GetDouble("PROVV"), 7);
    // Order 16 is in the document now: only 17 is left, and the header
    // table is given back without the list's scope and filter.
    scegli(0);
    EXPECT_EQ(offerti, QList<int>{17});
    Tabella &testate = f->Documento().Tabella_di(QStringLiteral("ORDCLI"));
    EXPECT_EQ(testate.QueryText(), QString());
    testate.SetOrder(2);
    EXPECT_FALSE(testate.Scoped());
    testate.SetOrder(1);
}

// The "Ordini" grid: its captions and bands in their order, the record
// keys hidden, colour and size shown as the settings keep them.
TEST_F(GestioneDdt, OrderGridColumnsAndBands)
{
    Dati_ddt &e = *this;
    modifica(tab_mag, 1, {{"COLORI", QStringLiteral("S")}, {"TAGLIE", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    const uint32_t testata = aggiungi(e.ordcli, {{"NUMERO", 3},
                                                 {"DATA", QDate(2025, 3, 1)},
                                                 {"MMCC", 1},
                                                 {"SSSS", 7},
                                                 {"PAGAMENTO", double(e.ricevute)},
                                                 {"STATO", QStringLiteral("I")}});
    aggiungi(e.ordmovc, {{"NUMERO", 3},
                         {"DATA", QDate(2025, 3, 1)},
                         {"DETTAGLIO", 1},
                         {"TIPO", QStringLiteral("A")},
                         {"ARTICOLO", QStringLiteral("A1")},
                         {"QTAORD", 2}});
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    prendiOrdine(f, testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    ui::WorkGrid *g = f->DBG_ORD;
    QStringList titoli, bande;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            titoli << g->model()->headerData(c, Qt::Horizontal).toString();
    const bool telaio = f->Documento().causale.tipi_riga.contains(u'M');
    QStringList attesi{QStringLiteral("S"),           QStringLiteral("qtà"),         QStringLiteral("codice"),
                       QStringLiteral("descrizione"), QStringLiteral("um"),          QStringLiteral("prezzo"),
                       QStringLiteral("importo"),     QStringLiteral("codice"),      QStringLiteral("ordinata"),
                       QStringLiteral("consegnata"),  QStringLiteral("1"),           QStringLiteral("2"),
                       QStringLiteral("listino"),     QStringLiteral("provvigione"), QStringLiteral("colore"),
                       QStringLiteral("taglia"),      QStringLiteral("n° lotto")};
    if (telaio)
        attesi.insert(4, QStringLiteral("telaio"));
    EXPECT_EQ(titoli, attesi);
    for (const auto &b : g->bands())
        bande << b.caption;
    EXPECT_EQ(bande, (QStringList{QStringLiteral("SELEZIONE"), QStringLiteral("ARTICOLO"), QString(),
                                  QStringLiteral("IVA"), QStringLiteral("QTA'"), QStringLiteral("% SCONTI"),
                                  QStringLiteral("%"), QString(), QString()}));
    for (const char *campo : {"PUNTA", "TIPOCODICE", "ELIMINATO"})
        EXPECT_TRUE(g->isColumnHidden(g->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo))))
            << campo;
    press(g, Qt::Key_Escape);
}

// The "Email" page's address buttons offer the party's addresses; a
// malformed one is refused; the headers toggle their boxes. The "PDF" link
// shows for a stored document whose copy exists and opens it.
TEST_F(GestioneDdt, EmailAddressesOfThePartyAndThePdfLink)
{
    modifica(clienti, 1,
             {{"EMAIL", QStringLiteral("Mario@Bianchi.it")},
              {"EMAILEC", QStringLiteral("conti@bianchi.it")},
              {"CORTESEEC", QStringLiteral("Sig.ra Rossi")},
              {"EMAILPR", QStringLiteral("pratiche@@bianchi")}});
    clienti.Unlock(0);
    const QString xmlpdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("xmlpdf"));
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, *this);
        ASSERT_TRUE(d.Salva());
    }
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    Pagina_email &p = f->Email;
    const QList<QAction *> voci = p.MENUEMAIL->actions();
    // No party yet: the buttons do nothing.
    p.BTR_EMA[0]->click();
    EXPECT_FALSE(voci[0]->isVisible());

    f->ME_DATA->setDate(QDate(2025, 3, 11));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->Email.ED_CORATT->clear();
    f->Email.ED_EMAIL[0]->clear();
    p.BTR_EMA[0]->click();
    ASSERT_EQ(voci.size(), 5);
    EXPECT_TRUE(voci[0]->isVisible());
    EXPECT_TRUE(voci[2]->isVisible());
    EXPECT_FALSE(voci[3]->isVisible());
    EXPECT_EQ(voci[0]->text(), QStringLiteral("Mario@Bianchi.it  < >"));
    EXPECT_EQ(voci[1]->text(), QStringLiteral("conti@bianchi.it  < Sig.ra Rossi >"));
    // The hints: the plain address alone, the others padded to 100 and the contact.
    EXPECT_EQ(voci[0]->toolTip(), QStringLiteral("Mario@Bianchi.it"));
    EXPECT_EQ(voci[1]->toolTip(),
              QStringLiteral("conti@bianchi.it").leftJustified(100, u' ') + QStringLiteral("Sig.ra Rossi"));
    p.MENUEMAIL->hide();
    // The statement address with its contact into field 1.
    voci[1]->trigger();
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("conti@bianchi.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("Sig.ra Rossi"));
    // Field 3 takes the plain address, lower-cased; the contact stays.
    p.BTR_EMA[2]->click();
    p.MENUEMAIL->hide();
    voci[0]->trigger();
    EXPECT_EQ(f->Email.ED_EMAIL[2]->text(), QStringLiteral("mario@bianchi.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("Sig.ra Rossi"));
    // A malformed address is refused.
    p.BTR_EMA[1]->click();
    p.MENUEMAIL->hide();
    voci[2]->trigger();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
    EXPECT_TRUE(f->Email.ED_EMAIL[1]->text().isEmpty());
    // The headers toggle their boxes.
    const bool prima = f->Email.CY_EMA_1->isChecked();
    p.PN_EMAIL->click();
    EXPECT_NE(f->Email.CY_EMA_1->isChecked(), prima);
    p.PN_EMAILPEC->click();
    EXPECT_TRUE(f->Email.CY_EMA_2->isChecked());
    // The page and its header; the courtesy caption coloured with "EMAIL"
    // (12386169 = red 121, green 255, blue 188 ticked; 15398896 = 240, 247,
    // 234 not).
    EXPECT_EQ(p.TS_EMAIL->objectName(), QStringLiteral("dxTS_EMAIL"));
    EXPECT_EQ(p.PN_TITOLO->text(), QStringLiteral("per l'invio del Documento di Trasporto"));
    EXPECT_EQ(p.PN_CORTESE->text(), QStringLiteral("alla cortese attenzione di"));
    for (bool spunta : {true, false}) {
        f->Email.CY_EMA_1->setChecked(spunta);
        const QColor atteso = spunta ? QColor(121, 255, 188) : QColor(240, 247, 234);
        EXPECT_EQ(p.PN_CORTESE->palette().color(QPalette::Window), atteso);
        EXPECT_EQ(p.PN_EMAIL->palette().color(QPalette::Button), atteso);
    }
    // Addresses are typed in lower case, at most 100 characters.
    f->PC_DOCUMENTO->setCurrentPage(p.TS_EMAIL);
    focusOn(p.ED_EMAIL[1]);
    type(p.ED_EMAIL[1], QStringLiteral("Uff@Bianchi.IT"));
    EXPECT_EQ(p.ED_EMAIL[1]->text(), QStringLiteral("uff@bianchi.it"));
    focusOn(p.ED_EMAIL_PEC);
    type(p.ED_EMAIL_PEC, QStringLiteral("PEC@B.it"));
    EXPECT_EQ(p.ED_EMAIL_PEC->text(), QStringLiteral("pec@b.it"));
    EXPECT_EQ(p.ED_EMAIL[4]->maxLength(), 100);
    EXPECT_EQ(p.ED_CORATT->maxLength(), 100);
    p.ED_EMAIL[1]->clear();
    p.ED_EMAIL_PEC->clear();

    // A party with no address: the message.
    modifica(clienti, 1, {{"EMAIL", QString()}, {"EMAILEC", QString()}, {"EMAILPR", QString()}});
    clienti.Unlock(0);
    p.BTR_EMA[0]->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in Anagrafica."));

    // The stored document without its copy: no link; with it, the link
    // opens it; a copy removed after loading is not opened.
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    ASSERT_FALSE(Cartella_documenti(QDate(2025, 3, 10), QStringLiteral("DDT"), false).isEmpty());
    // An administrator may change the party of the loaded document, but
    // not insert a new one; F4 gives the button back.
    const bool amministratore = Sessione_corrente().Amministratore;
    Sessione_corrente().Amministratore = true;
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_TRUE(f->PN_CLIENTE->isEnabled());
    EXPECT_FALSE(f->BTR_NEWCLI->isEnabled());
    Sessione_corrente().Amministratore = amministratore;
    EXPECT_FALSE(f->PN_PDF->isVisible());
    const QString file = f->File_pdf_documento();
    ASSERT_FALSE(file.isEmpty());
    QDir().mkpath(QFileInfo(file).path());
    QFile copia(file);
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write("%PDF-1.4\n");
    copia.close();
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    EXPECT_TRUE(f->BTR_NEWCLI->isEnabled());
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_TRUE(f->PN_PDF->isVisible());
    EXPECT_EQ(f->PN_PDF->text(), QStringLiteral("PDF"));
    f->PN_PDF->click();
    ASSERT_EQ(servizi.desktop.opened.size(), 1);
    EXPECT_EQ(servizi.desktop.opened.first(), QStringLiteral("file:") + file);
    QFile::remove(file);
    f->PN_PDF->click();
    EXPECT_EQ(servizi.desktop.opened.size(), 1);
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->PN_PDF->isVisible());
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}

// A double click on the causal of a stored document changes its state
// behind the administrator's password; "Annulla" and a wrong password
// change nothing.
TEST_F(GestioneDdt, StateOfAStoredDocumentChangedBehindThePassword)
{
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, *this);
        ASSERT_TRUE(d.Salva());
    }
    password_amministratore();
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    ASSERT_TRUE(f->Carica_dati(1));
    // A stored document keeps its causal: its postings are reversed with it.
    EXPECT_FALSE(f->AE_CODCAUSA->isEnabled());
    auto doppio = [&] { doppio_clic(f->PN_D_CAUSALE); };
    const auto stato = [&] {
        bolle.Refresh();
        bolle.Go(1);
        return bolle.GetTrimString("STATO");
    };
    // "Annulla": nothing changes.
    servizi.prompts.answers = {4};
    password("INIZIALE");
    doppio();
    EXPECT_EQ(stato(), QStringLiteral("E"));
    // "DA NON FATTURARE": written and loaded again.
    servizi.prompts.answers = {3};
    password("INIZIALE");
    doppio();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Documento "));
    EXPECT_EQ(stato(), QStringLiteral("N"));
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(f->Documento().testata.stato, QStringLiteral("N"));
    // A wrong password: nothing asked, nothing written.
    const size_t domande = servizi.prompts.calls.size();
    password("SBAGLIATA");
    doppio();
    EXPECT_EQ(stato(), QStringLiteral("N"));
    for (size_t i = domande; i < servizi.prompts.calls.size(); ++i)
        EXPECT_NE(servizi.prompts.calls[i].caption, QStringLiteral(" Documento "));
}

// " Lista prelievo" on the header page when the option asks for it: the
// article lines with a quantity, by location then code (1) or by code (2),
// read back from the printed PDF; no article line to pick: the message.
TEST_F(GestioneDdt, PickingListByLocationOrCode)
{
    modifica(articoli, a1, {{"UBICAZIONE", QStringLiteral("B2")}});
    modifica(articoli, a2, {{"UBICAZIONE", QStringLiteral("A1")}});
    articoli.Unlock(0);
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    const auto opzione = [](int valore) {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ATTIVA]\r\nLISTA PRELIEVO=%1\r\n").arg(valore).toUtf8());
    };
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELDDT"), QStringLiteral("PRELDDT.rtm")));
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    QStringList &testi = pdf.testi;

    for (int valore : {1, 2}) {
        SCOPED_TRACE(valore);
        opzione(valore);
        TFM_GESDDT *f = apri_vendita();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->TB_PRELIEVO->isVisible());
        EXPECT_EQ(f->LB_D_INDIRIZZO->text(), QStringLiteral("VIA ROMA 1 - 20100 - MILANO - MI"));
        press(f->AE_SSSS, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        EXPECT_FALSE(f->TB_PRELIEVO->isVisible());
        // Only a descriptive line: nothing to pick.
        Documento_trasporto &d = f->Documento();
        Nuova_riga_ddt nota;
        nota.tipo = QStringLiteral("V");
        nota.articolo = QStringLiteral(".3");
        nota.desc = QStringLiteral("CONSEGNA AL MATTINO");
        ASSERT_TRUE(d.Aggiungi_riga(nota));
        press(f->DBG_BOL, Qt::Key_F9);
        ASSERT_FALSE(f->Nel_corpo());
        ASSERT_TRUE(f->TB_PRELIEVO->isVisible());
        f->TB_PRELIEVO->click();
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
        EXPECT_TRUE(testi.isEmpty());

        for (const char *codice : {"A1", "A2"}) {
            Nuova_riga_ddt r;
            r.articolo = QString::fromLatin1(codice);
            r.qta = 2;
            ASSERT_TRUE(d.Aggiungi_riga(r));
        }
        // A description longer than its column: it goes on in the lines
        // below, and the quantity stands apart.
        const QString lunga =
            QStringLiteral("CARTA ASCIUGAMANI ROTOLO G180 LINEA PROFESSIONALE DOPPIO VELO EXTRA ASSORBENTE");
        Nuova_riga_ddt carta;
        carta.articolo = QStringLiteral("A1");
        carta.desc = lunga;
        carta.qta = 12;
        ASSERT_TRUE(d.Aggiungi_riga(carta));
        f->TB_PRELIEVO->click();
        ASSERT_EQ(testi.size(), 1);
        QStringList parole;
        for (const Parola_pdf &p : Parole_pdf(pdf.file(int(testi.size()) - 1)))
            parole << p.testo;
        EXPECT_TRUE(parole.join(u' ').contains(lunga)) << parole.join(u' ').toStdString();
        EXPECT_TRUE(parole.contains(QStringLiteral("12,000")));
        EXPECT_EQ(Parole_sovrapposte(pdf.file(int(testi.size()) - 1)), QStringList());
        const QString t = testi.takeLast();
        EXPECT_TRUE(t.contains(QStringLiteral("LISTA PRELIEVO - DDT del 10.03.2025"))) << t.toStdString();
        EXPECT_TRUE(t.contains(valore == 2 ? QStringLiteral("in ordine di Codice Articolo")
                                           : QStringLiteral("in ordine di Ubicazione Articolo")));
        EXPECT_TRUE(t.contains(QStringLiteral("MARIO BIANCHI")));
        const qsizetype vite = t.indexOf(QStringLiteral("VITE 6X40")),
                        bullone = t.indexOf(QStringLiteral("BULLONE M8"));
        ASSERT_GE(vite, 0);
        ASSERT_GE(bullone, 0);
        EXPECT_EQ(valore == 2, vite < bullone);
        EXPECT_FALSE(t.contains(QStringLiteral("CONSEGNA AL MATTINO")));
        // The lines in their own order again.
        EXPECT_EQ(d.Buffer().IndexOrd(), 0);
        d.Buffer().Go(1);
        EXPECT_EQ(d.Buffer().GetTrimString("ARTICOLO"), QStringLiteral(".3"));
        FM_GESDDT->Domanda_uscita_attiva = false;
        FM_GESDDT->close();
        pump();
    }
}

// The party panel's tools: information about the customer; a changed
// customer left unsaved keeps the header; a new one saved comes into it
// with its conditions; the tax-code icon makes the check lenient, which a
// reset undoes when the warehouse settings ask for the strict check.
TEST_F(GestioneDdt, PartyInformationNewOrChangedPartyAndLenientTaxCodes)
{
    modifica(tab_mag, 1, {{"PIVACFIS", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_FALSE(f->Documento().opzioni.piva_tollerante);

    f->BTR_INFOCLI->click();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("CLIENTE\nMARIO BIANCHI\nVIA ROMA 1\n20100 MILANO MI")))
        << ultimo().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIFOR);
    EXPECT_EQ(f->TB_RISTAMPA->toolTip(),
              QStringLiteral("Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni "
                             "effettuate"));

    std::vector<std::pair<bool, int>> richieste;
    int risposta = 0;
    f->Apri_anagrafica = [&](bool cliente, int record) {
        richieste.emplace_back(cliente, record);
        return risposta;
    };
    // Changed but not saved: the header stays.
    f->BTR_MODCLI->click();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0], std::make_pair(true, 1));
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->Documento().testata.ssss, 7);
    // A new customer saved: record 2, the public body.
    risposta = 2;
    f->BTR_NEWCLI->click();
    ASSERT_EQ(richieste.size(), 2u);
    EXPECT_EQ(richieste[1], std::make_pair(true, -1));
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(f->LB_D_INDIRIZZO->text(), QStringLiteral("PIAZZA MUNICIPIO 1 - 40100 - BOLOGNA - BO"));
    EXPECT_EQ(f->Documento().testata.ssss, 8);
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(ricevute));

    f->JvImageSquare36->click();
    EXPECT_TRUE(f->Documento().opzioni.piva_tollerante);
    press(f->AE_SSSS, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->Documento().opzioni.piva_tollerante);
    f->Apri_anagrafica = {};
}

// The header tools of a stored document: " Abilita" behind the password
// gives back the saving and deletion the user's settings lock; the reprint
// hands the stored number and causal over and drops the document from the
// screen; a document in state "I" keeps its state; each header sub-page
// puts the focus on its first field.
TEST_F(GestioneDdt, UnlockReprintStateOfAnInsertedDocumentAndSubPageFocus)
{
    struct Utente
    {
        QString prima = Sessione_corrente().Codice_utente;
        ~Utente() { Sessione_corrente().Codice_utente = prima; }
    } utente;
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MARIO]\r\nSalva=1\r\nElimina=1\r\n");
    }
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, *this);
        ASSERT_TRUE(d.Salva());
    }
    password_amministratore();
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    ASSERT_TRUE(f->Carica_dati(1));
    const auto bloccati = [&] {
        return std::vector<bool>{f->TB_CONF->isHidden(), f->TB_ELIMINA->isHidden(), f->TB_EMAIL->isHidden(),
                                 f->TB_ABILITA->isHidden()};
    };
    EXPECT_EQ(bloccati(), (std::vector<bool>{true, true, true, false}));
    password("SBAGLIATA");
    f->TB_ABILITA->click();
    pump();
    EXPECT_EQ(bloccati(), (std::vector<bool>{true, true, true, false}));
    password("INIZIALE");
    f->TB_ABILITA->click();
    pump();
    EXPECT_EQ(bloccati(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(f->Tag_salva, 2);
    EXPECT_EQ(f->Tag_elimina, 2);
    showActive(f); // back from the password window

    // Reprint: the stored document's number and causal; the form is new.
    std::vector<std::pair<int, int>> ristampe;
    f->Ristampa = [&](int numero, int causale) { ristampe.emplace_back(numero, causale); };
    f->TB_RISTAMPA->click();
    pump();
    EXPECT_EQ(ristampe, (std::vector<std::pair<int, int>>{{42, int(vendita)}}));
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->Documento().Buffer().RecCount(), 0u);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    EXPECT_EQ(f->Tag_salva, 1); // unlocked for that document only
    f->Ristampa = {};

    // Each sub-page of the header on its first field.
    struct Pagina
    {
        const char *nome;
        QWidget *campo;
    };
    for (const Pagina &p : {Pagina{"dxTE_DEST", f->ED_DESTINATAR}, Pagina{"dxTE_VETT", f->AE_CODVET},
                            Pagina{"dxTE_ALTR", f->ED_NOTECAU1}, Pagina{"dxTE_DATI", f->ED_RIFEORD}}) {
        SCOPED_TRACE(p.nome);
        ASSERT_TRUE(f->dxTE_DOCUMENTO->userChange(f->dxTE_DOCUMENTO->pageIndex(QString::fromLatin1(p.nome))));
        pump();
        EXPECT_EQ(QApplication::focusWidget(), p.campo);
    }

    // State "I": the double click on the causal asks nothing.
    modifica(bolle, 1, {{"STATO", QStringLiteral("I")}});
    bolle.Unlock(0);
    ASSERT_TRUE(f->Carica_dati(1));
    const size_t domande = servizi.prompts.calls.size();
    doppio_clic(f->PN_D_CAUSALE);
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    bolle.Refresh();
    bolle.Go(1);
    EXPECT_EQ(bolle.GetTrimString("STATO"), QStringLiteral("I"));
}

// A double click on "Totale qtà" turns the availability check off only with
// the administrator password, and back on without one; the terminal of the
// file import is chosen from five, a closed box keeping the current one.
TEST_F(GestioneDdt, AvailabilitySwitchAndTerminalChoice)
{
    password_amministratore();
    const int terminale = Sessione_corrente().Terminale_import;
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    auto doppio = [&] { doppio_clic(f->PN_QTA); };
    ASSERT_TRUE(f->Controllo_giacenza);
    password("SBAGLIATA");
    doppio();
    EXPECT_TRUE(f->Controllo_giacenza);
    EXPECT_TRUE(f->Stato_prelievi().controllo_giacenza);
    password("INIZIALE");
    doppio();
    EXPECT_FALSE(f->Controllo_giacenza);
    EXPECT_FALSE(f->Stato_prelievi().controllo_giacenza);
    const size_t domande = servizi.prompts.calls.size();
    doppio();
    EXPECT_TRUE(f->Controllo_giacenza);
    EXPECT_EQ(servizi.prompts.calls.size(), domande);

    Sessione_corrente().Terminale_import = 1;
    servizi.prompts.answers = {3};
    f->PN_TERMINALE->click();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Terminale "));
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T3"));
    servizi.prompts.answers = {0};
    f->PN_TERMINALE->click();
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T3"));
    Sessione_corrente().Terminale_import = terminale;
}

// A new price list re-prices, after the question, the article lines not
// taken from an order; No changes nothing.
TEST_F(GestioneDdt, PriceListChangeRepricesArticleLinesNotFromOrders)
{
    modifica(articoli, a1, {{"PREZZO_2", 8}});
    modifica(articoli, a2, {{"PREZZO_2", 15}});
    articoli.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CB_LISTINO->currentIndex(), 0);
    // Without lines: no question.
    const size_t prima = servizi.prompts.calls.size();
    f->CB_LISTINO->setCurrentIndex(2);
    f->CB_LISTINO->setCurrentIndex(0);
    EXPECT_EQ(servizi.prompts.calls.size(), prima);

    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Documento_trasporto &d = f->Documento();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(d.Aggiungi_riga(r)); // 2 x 9,50
    r.articolo = QStringLiteral("A2");
    r.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(r)); // 1 x 20,00, as if taken from order 57
    d.Buffer().ReplaceDouble("ORDINE", 57);
    d.Buffer().Commit();
    press(f->DBG_BOL, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    servizi.prompts.answers = {7};
    f->SB_INFO->setPanelText(1, QStringLiteral("altro"));
    f->CB_LISTINO->setCurrentIndex(1);
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Variazione Listino "));
    // Answered No: the header's status texts back all the same.
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_stato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE "
                                                   ": 1\nN° LISTINO SELEZIONATO : 2")));
    d.Buffer().Go(1);
    EXPECT_DOUBLE_EQ(d.Buffer().GetDouble("PREZZO"), 9.5);

    servizi.prompts.answers = {6, 1, 6}; // back to list 1 (and its message), then list 2 again
    f->CB_LISTINO->setCurrentIndex(0);
    f->CB_LISTINO->setCurrentIndex(1);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
    d.Buffer().Go(1);
    EXPECT_DOUBLE_EQ(d.Buffer().GetDouble("PREZZO"), 8);
    EXPECT_DOUBLE_EQ(d.Buffer().GetDouble("IMPORTO"), 16);
    d.Buffer().Go(2);
    EXPECT_DOUBLE_EQ(d.Buffer().GetDouble("PREZZO"), 20);
    // 2 x 8,00 + 20,00.
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 36);
    EXPECT_EQ(f->LB_TMER->text().simplified(), QStringLiteral("Merce : 36,00"));
}

// F11 saves the document and mails its PDF copy by ordinary and certified
// mail to the addresses of the "Email" page; the server receives both.
// A click on the code heading lists the lines by code or description (the
// status text given back before the list); the line chosen becomes current.
TEST_F(GestioneDdt, TheCodeHeadingFindsALine)
{
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    for (const char *codice : {"A1", "A2"}) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 1;
        ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
    }
    f->DBG_BOL->reload();
    f->DBG_BOL->goToRow(0, 2);
    const QString stato = f->SB_INFO->panelText(0);
    QString titolo, stato_lista;
    const auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        stato_lista = f->SB_INFO->panelText(0);
        t.Go(t.RecCount());
        return int(t.RecCount());
    };
    emit f->DBG_BOL->header()->sectionClicked(f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLARTICOLO")));
    pump();
    Ganci_lib().liste.lista = lista;
    EXPECT_EQ(titolo, QStringLiteral(" Trova Codice nel Dettaglio del Documento "));
    EXPECT_EQ(stato_lista, stato);
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_EQ(f->DBG_BOL->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_BOL->rowCount(), 2);
}

// F6 on the lines shows the groups; Esc or a click on the band goes back.
TEST_F(GestioneDdt, GroupsPageLeftByEscOrByItsBand)
{
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    for (const bool clic : {false, true}) {
        f->DBG_BOL->setFocus();
        press(f->DBG_BOL, Qt::Key_F6);
        ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_GRUPPI) << clic;
        EXPECT_EQ(f->TS_GRUPPI->objectName(), QStringLiteral("dxTS_GRUPPI"));
        ASSERT_EQ(f->DTL_GRUPPI->topLevelItemCount(), 1);
        if (clic) {
            auto *banda = f->TS_GRUPPI->findChild<QWidget *>(QStringLiteral("DTL_GRUPPI_BANDA"));
            ASSERT_NE(banda, nullptr);
            EXPECT_EQ(qobject_cast<QLabel *>(banda)->text(),
                      QStringLiteral(" Riepilogo per Gruppi - Premere ESC per uscire"));
            windowClick(banda);
        } else {
            press(f->DTL_GRUPPI, Qt::Key_Escape);
        }
        pump();
        EXPECT_TRUE(f->Nel_corpo()) << clic;
    }
}

// After the save the tables are opened again; one that will not open
// closes the form, the document stored and no exit question asked.
// The check runs under the hourglass; a refusal gives the default cursor
// and the buttons back.
TEST_F(GestioneDdt, TheSaveChecksRunUnderTheHourglass)
{
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    press(f->DBG_BOL, Qt::Key_F9);
    std::optional<Qt::CursorShape> cursore;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == QStringLiteral("ATTENZIONE ! Documento senza dettagli.") && QApplication::overrideCursor())
            cursore = QApplication::overrideCursor()->shape();
    };
    servizi.prompts.calls.clear();
    press(f->ED_RIFEORD, Qt::Key_F10);
    pump();
    servizi.prompts.onCall = {};
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    EXPECT_EQ(cursore, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
}

TEST_F(GestioneDdt, ATableThatWillNotOpenAgainClosesTheFormAfterTheSave)
{
    Dati_ddt &e = *this;
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
    press(f->DBG_BOL, Qt::Key_F9);
    // MEZZI goes away while the form holds it open.
    const QString mezzi =
        QString::fromStdString(f->Documento().Tabella_di(QStringLiteral("MEZZI")).FilePath().string());
    ASSERT_FALSE(mezzi.isEmpty());
    ASSERT_TRUE(QFile::rename(mezzi, mezzi + QStringLiteral(".via")));
    QPointer<TFM_GESDDT> form(f);
    servizi.prompts.calls.clear();
    press(f->ED_RIFEORD, Qt::Key_F10);
    pump();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    for (const QString &t : servizi.prompts.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Documento con dettagli specificati"))) << t.toStdString();
    e.bolle.Refresh();
    ASSERT_GE(e.bolle.RecCount(), 1u);
    e.bolle.GoBottom();
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TMER"), 19); // 2 x 9,50
    QFile::rename(mezzi + QStringLiteral(".via"), mezzi);
}

// The same after a deletion: the document gone, the form closed.
TEST_F(GestioneDdt, ATableThatWillNotOpenAgainClosesTheFormAfterTheDeletion)
{
    Dati_ddt &e = *this;
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
    press(f->DBG_BOL, Qt::Key_F9);
    press(f->ED_RIFEORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    e.bolle.Refresh();
    e.bolle.GoBottom();
    const uint32_t record = e.bolle.RecNo();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_NUMERO, QString::number(e.bolle.GetLong("NUMERO")));
    ASSERT_TRUE(f->Caricato);
    const QString mezzi =
        QString::fromStdString(f->Documento().Tabella_di(QStringLiteral("MEZZI")).FilePath().string());
    ASSERT_TRUE(QFile::rename(mezzi, mezzi + QStringLiteral(".via")));
    QPointer<TFM_GESDDT> form(f);
    servizi.prompts.answers = {6};
    press(f->ED_RIFEORD, Qt::Key_F3);
    pump();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    e.bolle.Refresh();
    e.bolle.Go(record);
    EXPECT_TRUE(e.bolle.IsDeleted());
    QFile::rename(mezzi + QStringLiteral(".via"), mezzi);
}

TEST_F(GestioneDdt, F11MailsThePdfByOrdinaryAndCertifiedMail)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Dati_ddt &e = *this;
    modifica(e.clienti, 1,
             {{"EMAIL", QStringLiteral("mario@bianchi.it")},
              {"CORTESEFT", QStringLiteral("Sig. Bianchi")},
              {"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
    e.clienti.Unlock(0);
    const QString xmlpdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("xmlpdf"));
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    ASSERT_TRUE(Modello_stampa(QStringLiteral("DDT"), QStringLiteral("DDT.rtm")));
    auto vecchio =
        report::Report::setDeviceHook([](report::Report &, const report::PageList &, const QString &) { return true; });
    const Impostazioni_posta smtp = Sessione_corrente().Posta_smtp, pec = Sessione_corrente().Posta_pec;
    for (Impostazioni_posta *p : {&Sessione_corrente().Posta_smtp, &Sessione_corrente().Posta_pec}) {
        *p = Impostazioni_posta();
        p->Server = QStringLiteral("127.0.0.1");
        p->Porta = server.porta;
    }
    Sessione_corrente().Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
    Sessione_corrente().Posta_smtp.Nome = QStringLiteral("Ferramenta Bellini");
    Sessione_corrente().Posta_pec.Email = QStringLiteral("bellini@pec.it");

    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("mario@bianchi.it"));
    EXPECT_EQ(f->Email.ED_EMAIL_PEC->text(), QStringLiteral("bianchi@pec.it"));
    // 2 x A1 at 9.50 = 19.00.
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
    f->Email.ED_EMAIL[2]->setText(QStringLiteral("magazzino@bianchi.it"));
    f->Email.ED_CORATT->setText(QStringLiteral("Sig. Bianchi"));
    f->Email.CY_EMA_1->setChecked(true);
    f->Email.CY_EMA_2->setChecked(true);

    servizi.prompts.answers = {6, 1, 6}; // "CONFERMI ?" for each mail, the first's "Email inviata."
    press(f->DBG_BOL, Qt::Key_F11);
    EXPECT_FALSE(f->Caricato);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42);
    EXPECT_DOUBLE_EQ(e.valore(e.bolle, 1, "TMER"), 19);
    const QString pdf = xmlpdf + QStringLiteral("/01234567890/2025/PDF/DDT/Marzo/25_000042_01_ddt.pdf");
    QFile copia(pdf);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QByteArray contenuto = copia.readAll();
    ASSERT_FALSE(contenuto.isEmpty());
    ASSERT_EQ(server.ricevuti(), 2) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email inviata."));

    // The ordinary mail: both addresses, the courtesy line, the reference
    // and the PDF.
    EXPECT_EQ(server.destinatari(1),
              (QStringList{QStringLiteral("mario@bianchi.it"), QStringLiteral("magazzino@bianchi.it")}));
    const QByteArray m1 = server.messaggio(1);
    EXPECT_TRUE(m1.contains("From: \"Ferramenta Bellini\" <vendite@bellini.it>\r\n"));
    EXPECT_TRUE(m1.contains("To: <mario@bianchi.it>\r\n"));
    EXPECT_TRUE(m1.contains("Cc: <magazzino@bianchi.it>\r\n"));
    EXPECT_TRUE(m1.contains(QStringLiteral("Alla cortese attenzione di Sig. Bianchi\r\n\r\n"
                                           "Vi inviamo il documento n° 42 del 10.03.2025\r\n")
                                .toLatin1()))
        << m1.toStdString();
    const QByteArray allegato = "Content-Disposition: attachment; filename=\"25_000042_01_ddt.pdf\"\r\n\r\n";
    EXPECT_TRUE(m1.contains(allegato));
    const auto base64 = [](const QByteArray &m, const QByteArray &dopo) {
        const qsizetype i = m.indexOf(dopo) + dopo.size();
        const qsizetype fine = m.indexOf("\r\n--", i);
        return QByteArray::fromBase64(m.mid(i, fine - i));
    };
    EXPECT_EQ(base64(m1, allegato), contenuto);

    // The certified mail: the PEC address alone, from the certified account.
    EXPECT_EQ(server.destinatari(2), QStringList{QStringLiteral("bianchi@pec.it")});
    const QByteArray m2 = server.messaggio(2);
    EXPECT_TRUE(m2.contains("<bellini@pec.it>"));
    EXPECT_TRUE(m2.contains("To: <bianchi@pec.it>\r\n"));
    EXPECT_EQ(base64(m2, allegato), contenuto);

    report::Report::setDeviceHook(vecchio);
    Sessione_corrente().Posta_smtp = smtp;
    Sessione_corrente().Posta_pec = pec;
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}

// The Ctrl keys of the lines: catalogue (K) and alternatives (B) type a
// code into the line; A opens the article form; P and R the article's
// history, with the customer only for the sales; S and T mark lines for
// the clipboard (Q) and the board (E); N, Y and X the notes, picture and
// workbook. An eliminated line takes no article command.
TEST_F(GestioneDdt, LineKeysOfTheGrid)
{
    const int anno = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = 2025;
    modifica(tab_mag, 1, {{"ATINPTOT", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    std::vector<Statistica_articolo> storici;
    Ganci_lib().liste.statistica_articolo = [&](const Statistica_articolo &s) { storici.push_back(s); };
    Tabella artcata, artalt, lavagne, lavadet;
    apriTabella(artcata, QStringLiteral("ARTCATA"));
    apriTabella(artalt, QStringLiteral("ARTALT"));
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(artcata, {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("BULLONE M8")}});
    aggiungi(artalt, {{"ARTICOLO", QStringLiteral("A1")}, {"CODICEALT", QStringLiteral("A3")}});
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B1")}, {"DESCRIZION", QStringLiteral("BANCO")}});
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    Ganci_lib().liste.alternativi = [](Parametri_lista_alternativi &p) {
        p.artalt->GoTop();
        return int(p.artalt->RecNo());
    };

    modifica(clienti, 1, {{"DE_AGG1", QStringLiteral("E FIGLI")}});
    clienti.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    int aperto = 0;
    f->Apri_articolo = [&](int r) { aperto = r; };
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    const auto editore = [&]() -> QString {
        for (QLineEdit *l : f->DBG_BOL->viewport()->findChildren<QLineEdit *>())
            if (l->isVisible())
                return l->text();
        return QStringLiteral("(chiuso)");
    };
    const auto colonna = [&](const char *campo) {
        return f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(campo));
    };

    // Ctrl+K on an empty document: nothing while the causal takes no
    // articles, else the catalogue's A2 typed into a new line.
    f->DBG_BOL->setFocus();
    const QString tipi = d.causale.tipi_riga;
    d.causale.tipi_riga = QStringLiteral("MV");
    press(f->DBG_BOL, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(editore(), QStringLiteral("(chiuso)"));
    EXPECT_EQ(f->DBG_BOL->rowCount(), 0);
    d.causale.tipi_riga = tipi;
    press(f->DBG_BOL, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(editore(), QStringLiteral("A2"));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    // Lines: 2 x A1, 1 x A2.
    while (b.RecCount() > 0) {
        b.Go(1);
        b.Delete();
        b.Pack();
    }
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    r.articolo = QStringLiteral("A2");
    r.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    f->DBG_BOL->reload();
    f->DBG_BOL->setFocus();
    f->DBG_BOL->goToRow(0, colonna("DESC"));

    // Ctrl+B: A1's alternative A3 typed into its code.
    press(f->DBG_BOL, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(editore(), QStringLiteral("A3"));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    f->DBG_BOL->setFocus();
    f->DBG_BOL->goToRow(0, colonna("DESC"));
    press(f->DBG_BOL, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, int(a1));
    // The lines' menu sends the same key.
    aperto = 0;
    QAction *voce = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_65"));
    ASSERT_NE(voce, nullptr);
    voce->trigger();
    pump();
    EXPECT_EQ(aperto, int(a1));

    // Ctrl+P with the customer, Ctrl+R without (costs open to all here).
    struct Caso
    {
        int tasto;
        int tipo, mmcc, ssss;
        bool nominativo;
    };
    for (const Caso &c : {Caso{Qt::Key_P, 1, 1, 7, true}, Caso{Qt::Key_R, 0, 0, 0, false}}) {
        storici.clear();
        press(f->DBG_BOL, c.tasto, Qt::ControlModifier);
        ASSERT_EQ(storici.size(), 1u) << c.tasto;
        EXPECT_EQ(storici[0].codice, QStringLiteral("A1"));
        EXPECT_EQ(storici[0].descrizione, QStringLiteral("VITE 6X40"));
        EXPECT_EQ(storici[0].tipo, c.tipo);
        EXPECT_EQ(storici[0].mmcc, c.mmcc);
        EXPECT_EQ(storici[0].ssss, c.ssss);
        EXPECT_EQ(storici[0].nominativo, c.nominativo ? QStringLiteral("MARIO BIANCHI") : QString());
    }
    // A lower-case "s" does not open the costs: Ctrl+R asks the password,
    // and a refused one shows nothing.
    modifica(tab_mag, 1, {{"ATINPTOT", QStringLiteral("s")}});
    tab_mag.Unlock(0);
    storici.clear();
    bool chiesta = false;
    driveModal({[&chiesta](QWidget *m) {
        chiesta = m->findChild<QLineEdit *>(QStringLiteral("ED_PSW")) != nullptr;
        press(QApplication::focusWidget(), Qt::Key_Escape);
    }});
    press(f->DBG_BOL, Qt::Key_R, Qt::ControlModifier);
    pump();
    EXPECT_TRUE(chiesta);
    EXPECT_TRUE(storici.empty());

    // Ctrl+S marks A1; Ctrl+T unmarks every line (the first was marked),
    // then marks them all.
    const auto segni = [&] {
        QString s;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            s += QString::number(b.GetInteger("SELEZIONA"));
        }
        return s;
    };
    press(f->DBG_BOL, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(segni(), QStringLiteral("10"));
    press(f->DBG_BOL, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(segni(), QStringLiteral("00"));
    press(f->DBG_BOL, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(segni(), QStringLiteral("11"));
    press(f->DBG_BOL, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(segni(), QStringLiteral("01"));

    // Ctrl+Q: the marked A2 as clipboard text, unmarked; Ctrl+S on A2
    // again and Ctrl+E onto board B1.
    press(f->DBG_BOL, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A2                  \t        1,000\r\n"));
    f->DBG_BOL->goToRow(1, colonna("DESC"));
    press(f->DBG_BOL, Qt::Key_S, Qt::ControlModifier);
    press(f->DBG_BOL, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nExport dati effettuato."));
    lavadet.Refresh();
    ASSERT_EQ(lavadet.RecCount(), 1u);
    lavadet.GoTop();
    EXPECT_EQ(lavadet.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(lavadet.GetDouble("QTA"), 1);

    // Ctrl+N: A1 has no notes; Ctrl+Y: A2's picture.
    f->DBG_BOL->goToRow(0, colonna("DESC"));
    press(f->DBG_BOL, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Note non presenti."));
    const QDir immagini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("IMMAGINI")));
    ASSERT_TRUE(QDir().mkpath(immagini.path()));
    {
        QFile foto(immagini.filePath(QStringLiteral("A2.JPG")));
        ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
        foto.write("JPG");
    }
    const QString area_immagini = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = immagini.path();
    QString mostrata;
    Ganci_lib().visore_immagini = [&](const QString &file, const QString &) { mostrata = file; };
    f->DBG_BOL->goToRow(1, colonna("DESC"));
    press(f->DBG_BOL, Qt::Key_Y, Qt::ControlModifier);
    Ganci_lib().visore_immagini = {};
    Sessione_corrente().Area_immagini = area_immagini;
    EXPECT_EQ(QFileInfo(mostrata).fileName(), QStringLiteral("A2.JPG"));

    // Ctrl+X: the grid as a workbook, opened for the user.
    servizi.desktop.opened.clear();
    press(f->DBG_BOL, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(servizi.desktop.opened.size(), 1);
    EXPECT_TRUE(servizi.desktop.opened[0].contains(QStringLiteral("ESPORTA_GRIGLIA")));

    // An eliminated line takes no article command.
    f->DBG_BOL->goToRow(0, colonna("DESC"));
    press(f->DBG_BOL, Qt::Key_Delete);
    b.Go(1);
    ASSERT_EQ(b.GetInteger("ELIMINATO"), 1);
    aperto = 0;
    storici.clear();
    for (int tasto : {Qt::Key_A, Qt::Key_P, Qt::Key_R})
        press(f->DBG_BOL, tasto, Qt::ControlModifier);
    EXPECT_EQ(aperto, 0);
    EXPECT_TRUE(storici.empty());
    Sessione_corrente().Anno_lavoro = anno;
}

// Ctrl+L on a line: the price-lists window of its article; the chosen row
// gives price, discounts and commission and the totals follow. A "V" line
// with VAT and a price is offered its price net of VAT and keeps its
// discounts; a line of no article and an eliminated line open nothing.
TEST_F(GestioneDdt, PriceListsOfTheCurrentLine)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    r.prezzo = 12;
    r.prezzo_dato = true;
    r.sconto1 = 5;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    // A miscellaneous line: 1 x 12,20 VAT included at 22 %, less 10 %.
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral("VARIE"));
    b.ReplaceString("DESC", QStringLiteral("MONTAGGIO"));
    b.ReplaceString("IVA", QStringLiteral("22"));
    b.ReplaceDouble("QTA", 1);
    b.ReplaceDouble("PREZZO", 12.2);
    b.ReplaceDouble("SCONTO1", 10);
    b.Commit();
    d.Importo_dettaglio('+');
    f->DBG_BOL->reload();
    // 2 x 12,00 - 5 % = 22,80; 12,20 - 10 % = 10,98.
    ASSERT_DOUBLE_EQ(d.progressivi.merce, 33.78);

    std::vector<Riga_listino> mostrate;
    double scelto = 0;
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        mostrate = righe;
        for (size_t i = 0; i < righe.size(); ++i)
            if (Stringa_in_numero(righe[i].prezzo) == scelto)
                return int(i);
        return -1;
    };
    const auto colonna = f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC"));
    f->DBG_BOL->setFocus();

    // The article's list 1 (9,50, no discount): 2 x 9,50 = 19,00.
    scelto = 9.5;
    f->DBG_BOL->goToRow(0, colonna);
    press(f->DBG_BOL, Qt::Key_L, Qt::ControlModifier);
    ASSERT_FALSE(mostrate.empty());
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9.5) << mostrate[0].prezzo.toStdString();
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 19);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 29.98);

    // The "V" line: 12,20 / 1,22 = 10,00, its 10 % stays: 9,00.
    scelto = 10;
    mostrate.clear();
    f->DBG_BOL->goToRow(1, colonna);
    press(f->DBG_BOL, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(mostrate.size(), 1u);
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 9);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 28);

    // The window given up: nothing changes. The lines' menu sends the key.
    scelto = -1;
    mostrate.clear();
    QAction *voce = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_08"));
    ASSERT_NE(voce, nullptr);
    voce->trigger();
    pump();
    EXPECT_EQ(mostrate.size(), 1u);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 28);

    // Eliminated: no window.
    press(f->DBG_BOL, Qt::Key_Delete);
    b.Go(2);
    ASSERT_EQ(b.GetInteger("ELIMINATO"), 1);
    mostrate.clear();
    press(f->DBG_BOL, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(mostrate.empty());
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 19);
}

// Ctrl+O removes every line of the current line's order: on a new document
// the order's header is let go; on a stored one the save then gives the
// order back what those lines had delivered, and the stock too.
TEST_F(GestioneDdt, LinesOfOneOrderRemovedAndGivenBackAtTheSave)
{
    Dati_ddt &e = *this;
    prepara_ordine_imballi();
    const auto giacenza_a1 = [&] { return e.valore(e.articoli, e.a1, "GIACENZA"); };
    const double giacenza = giacenza_a1();
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Documento_trasporto &d = f->Documento();
    const auto riga = [&](const char *articolo, double qta, uint32_t riga_ordine) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(articolo);
        r.qta = qta;
        r.riga_ordine = riga_ordine;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        f->DBG_BOL->reload();
    };
    riga("A1", 3, e.riga_a1);
    riga("A2", 1, e.riga_a2);
    riga("A2", 1, 0);
    ASSERT_EQ(f->DBG_BOL->rowCount(), 3);
    // 3 x 9,50 + 20,00 + 20,00.
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 68.5);
    EXPECT_TRUE(e.ordcli.LockedByAnyone(e.ordine));
    const int colonna = f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC"));
    f->DBG_BOL->setFocus();

    // A line of no order: nothing asked.
    f->DBG_BOL->goToRow(2, colonna);
    const auto domande = servizi.prompts.calls.size();
    press(f->DBG_BOL, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    // No keeps the lines; Yes removes both lines of order 15.
    f->DBG_BOL->goToRow(1, colonna);
    servizi.prompts.answers = {7};
    press(f->DBG_BOL, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare dal corpo del Documento tutte le "
                                       "righe\nriferite all'ordine 15 del 01.03.2025 ?"));
    EXPECT_EQ(f->DBG_BOL->rowCount(), 3);
    servizi.prompts.answers = {6};
    QAction *voce = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_83"));
    ASSERT_NE(voce, nullptr);
    voce->trigger();
    pump();
    EXPECT_EQ(f->DBG_BOL->rowCount(), 1);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 20);
    EXPECT_TRUE(d.ordini_bloccati.isEmpty());
    EXPECT_FALSE(e.ordcli.LockedByAnyone(e.ordine));

    // Stored with the screws of order line 1, then loaded again.
    riga("A1", 3, e.riga_a1);
    press(f->DBG_BOL, Qt::Key_F9);
    press(f->ED_RIFEORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), 3);
    EXPECT_DOUBLE_EQ(giacenza_a1(), giacenza - 3);
    e.bolle.Refresh();
    e.bolle.GoBottom();
    const uint32_t record = e.bolle.RecNo();
    ASSERT_TRUE(f->Carica_dati(record));
    ASSERT_EQ(d.Buffer().RecCount(), 2u);
    press(f->ED_RIFEORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_BOL->setFocus();
    f->DBG_BOL->goToRow(1, colonna); // the screws, after the bolt
    servizi.prompts.answers = {6};
    press(f->DBG_BOL, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_BOL->rowCount(), 1);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 20);
    // A stored document keeps the header held until it is saved.
    EXPECT_TRUE(e.ordcli.LockedByAnyone(e.ordine));
    press(f->DBG_BOL, Qt::Key_F9);
    press(f->ED_RIFEORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), 0);
    EXPECT_DOUBLE_EQ(giacenza_a1(), giacenza);
    e.ordcli.Refresh();
    e.ordcli.Go(e.ordine);
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("I"));
    EXPECT_FALSE(e.ordcli.LockedByAnyone(e.ordine));
    int righe_salvate = 0;
    e.bolmov.Refresh();
    for (uint32_t i = 1; i <= e.bolmov.RecCount(); ++i) {
        e.bolmov.Go(i);
        if (!e.bolmov.IsDeleted()) {
            ++righe_salvate;
            EXPECT_EQ(e.bolmov.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
        }
    }
    EXPECT_EQ(righe_salvate, 1);
}

// A double click on the overdue figures opens the customer's statement of
// account when TAB_MAG.SCADUTO is "X" or "D", not otherwise.
TEST_F(GestioneDdt, StatementOfAccountFromTheOverdueFigures)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    QList<QPair<int, int>> aperti;
    f->Apri_estratto_conto = [&](int mmcc, int ssss) { aperti.append({mmcc, ssss}); };
    struct Caso
    {
        const char *scaduto;
        bool apre;
    };
    for (const Caso &c : {Caso{"X", true}, Caso{"D", true}, Caso{"S", false}, Caso{"", false}}) {
        modifica(tab_mag, 1, {{"SCADUTO", QString::fromLatin1(c.scaduto)}});
        tab_mag.Unlock(0);
        for (QLabel *l : {f->LB_D_SCADUTO, f->LB_D_OLDFATDAINC}) {
            aperti.clear();
            doppio_clic(l);
            const QList<QPair<int, int>> attesi = c.apre ? QList<QPair<int, int>>{{1, 7}} : QList<QPair<int, int>>{};
            EXPECT_EQ(aperti, attesi) << c.scaduto << " " << l->objectName().toStdString();
        }
    }
    // Without a customer nothing opens.
    modifica(tab_mag, 1, {{"SCADUTO", QStringLiteral("X")}});
    tab_mag.Unlock(0);
    campo(f->AE_MMCC, QStringLiteral("2"));
    aperti.clear();
    doppio_clic(f->LB_D_SCADUTO);
    EXPECT_TRUE(aperti.isEmpty());
}

// The value columns of the lines: a refused value leaves the line and the
// totals as they were; with MOD_CON2 "N" no decimals, with MODPREZZI "C" a
// changed price or discount is confirmed; a price at or below the cost
// only warns.
TEST_F(GestioneDdt, ValueColumnsOfTheLines)
{
    modifica(tab_mag, 1, {{"MOD_CON2", QStringLiteral("N")}, {"MODPREZZI", QStringLiteral("C")}});
    tab_mag.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    b.Go(1);
    b.ReplaceDouble("QTAPRE", 8);
    b.Commit();
    f->DBG_BOL->reload();
    const auto cella = [&](const char *colonna, const QString &valore) { return cellaRiga(f, 0, colonna, valore); };
    struct Caso
    {
        const char *colonna, *valore;
        QList<int> risposte;
        bool accettato;
        double atteso;         // the field afterwards
        const char *messaggio; // the last one shown, when given
    };
    // The quantities also pass the deposit's stock warning, which accepts.
    const Caso casi[] = {
        {"QTA",
         "100000,5",
         {7},
         false,
         2,
         "ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del valore inserito ?"},
        {"QTA", "9", {}, false, 2, "ATTENZIONE ! Qtà Ordine non disponibile."},
        {"QTA", "2,5", {}, false, 2, "ATTENZIONE ! Impossibile inserire una Qtà con decimali"},
        {"QTA", "8", {}, true, 8, nullptr},
        {"QTA", "0", {}, true, 0, nullptr},
        // A quantity below zero is the save's to refuse.
        {"QTA", "-1", {}, true, -1, nullptr},
        {"QTA", "2", {}, true, 2, nullptr},
        {"PREZZO",
         "12",
         {7},
         false,
         9.5,
         "ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\nPrezzo precedente : 9,5000\nPrezzo impostato : "
         "12,0000"},
        {"PREZZO", "3", {6}, true, 3, "ATTENZIONE ! Articolo Sotto Costo."},
        {"PREZZO", "4", {6}, true, 4, "ATTENZIONE ! Articolo a Prezzo di Costo."},
        {"SCONTO1", "-1", {}, false, 0, "ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"},
        {"SCONTO1", "10", {}, true, 10, "ATTENZIONE ! Articolo Sotto Costo."},
        {"SCONTO1",
         "20",
         {7},
         false,
         10,
         "ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n% Sconto precedente : 10,00\n% Sconto "
         "impostato : 20,00"},
        {"PROVV", "-1", {}, false, 0, "ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"},
        {"COLLI", "-1", {}, false, 0, "ATTENZIONE ! Impossibile inserire un numero colli minore di zero"},
        {"PESO", "-1", {}, false, 0, "ATTENZIONE ! Impossibile inserire un peso minore di zero"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.valore);
        const double totale = d.progressivi.merce;
        servizi.prompts.answers.assign(c.risposte.begin(), c.risposte.end());
        const auto messaggi = servizi.prompts.texts().size();
        EXPECT_EQ(cella(c.colonna, QString::fromUtf8(c.valore)), c.accettato);
        b.Go(1);
        EXPECT_DOUBLE_EQ(b.GetDouble(c.colonna), c.atteso);
        if (c.messaggio) {
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
            EXPECT_GT(servizi.prompts.texts().size(), messaggi);
        }
        if (!c.accettato) {
            EXPECT_DOUBLE_EQ(d.progressivi.merce, totale);
        }
    }
    // 2 x 4,00 - 10 % = 7,20.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 7.2);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 7.2);
}

// The running totals beyond goods and charges: quantity of article and
// free-goods lines, volume and weight of the packages, commission base and
// commission, each following every change of a line and the Delete mark.
TEST_F(GestioneDdt, RunningTotalsOfQuantityVolumeWeightAndCommission)
{
    modifica(articoli, a1, {{"MCCOLLO", 0.2}, {"PESOCOLLO", 1.5}});
    articoli.Unlock(0);
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    r.prezzo = 10;
    r.sconto1 = 10;
    r.sconto2 = 5;
    r.prezzo_dato = true;
    r.provv = 7.5;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    Nuova_riga_ddt omaggio;
    omaggio.articolo = QStringLiteral("A2");
    omaggio.qta = 2;
    omaggio.prezzo = 5;
    omaggio.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(omaggio));
    Nuova_riga_ddt trasporto;
    trasporto.articolo = QStringLiteral(".1");
    trasporto.importo = 15;
    ASSERT_TRUE(d.Aggiungi_riga(trasporto));
    f->DBG_BOL->reload();
    f->AE_CODAGE->setValue(1);
    f->AE_SCONTO1->setValue(10);
    servizi.prompts.answers.assign({6, 6, 6});
    ASSERT_TRUE(cellaRiga(f, 0, "QTA", QStringLiteral("3")));
    // The stock check counts the packages again from the article: 3 typed.
    ASSERT_TRUE(cellaRiga(f, 0, "COLLI", QStringLiteral("3")));
    ASSERT_TRUE(cellaRiga(f, 1, "UM", QStringLiteral("OM")));
    const Progressivi_righe &p = d.progressivi;
    // 3 x 10,00 - 10 % - 5 % = 25,65; its 7,5 % = 1,92375 -> 1,92.
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 25.65);
    // The gift keeps its amount 2 x 5,00 = 10,00 out of the goods.
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 10);
    EXPECT_DOUBLE_EQ(p.merce, 25.65);
    EXPECT_DOUBLE_EQ(p.spese, 15);
    EXPECT_DOUBLE_EQ(p.quantita, 5);
    EXPECT_NEAR(p.metri_cubi, 0.6, 1e-9);
    EXPECT_NEAR(p.peso_colli, 4.5, 1e-9);
    EXPECT_DOUBLE_EQ(p.provvigionabile, 25.65);
    EXPECT_DOUBLE_EQ(p.provvigioni, 1.92);
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("5"));
    EXPECT_EQ(f->LB_D_MCUBI->text(), QStringLiteral("0,6"));
    EXPECT_EQ(f->LB_D_PCOLLI->text(), QStringLiteral("4,5"));
    // The agent's 1,92 less the header's 10 % = 1,728 -> 1,73.
    EXPECT_EQ(f->LB_D_TOTPRO->text(), QStringLiteral("1,73"));

    // Delete takes the article line out of every total, again puts it back.
    f->DBG_BOL->setCurrentIndex(f->DBG_BOL->model()->index(0, 1));
    press(f->DBG_BOL, Qt::Key_Delete);
    b.Go(1);
    ASSERT_EQ(b.GetInteger("ELIMINATO"), 1);
    EXPECT_DOUBLE_EQ(p.quantita, 2);
    EXPECT_NEAR(p.metri_cubi, 0, 1e-9);
    EXPECT_NEAR(p.peso_colli, 0, 1e-9);
    EXPECT_DOUBLE_EQ(p.provvigionabile, 0);
    EXPECT_DOUBLE_EQ(p.provvigioni, 0);
    press(f->DBG_BOL, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(p.quantita, 5);
    EXPECT_NEAR(p.peso_colli, 4.5, 1e-9);
    EXPECT_DOUBLE_EQ(p.provvigioni, 1.92);
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("5"));
}

// Which cell of which kind of line opens its editor.
TEST_F(GestioneDdt, CellsEditableByLineKind)
{
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    for (const char *codice : {"A1", ".1", ".2", ".3"}) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 1;
        r.importo = r.articolo == u".1" ? 5 : 0;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    // Line 5: an article line delivering an order; line 6: from a job sheet.
    for (const char *campo : {"ORDINE", "DETSCHEDA"}) {
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 1;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        b.ReplaceDouble(campo, 7);
        b.Commit();
    }
    f->DBG_BOL->reload();
    struct Caso
    {
        int riga;
        const char *colonna;
        bool atteso;
    };
    const Caso casi[] = {
        {0, "QTA", true},       {0, "PREZZO", true}, {0, "SCONTO1", true}, {0, "IMPORTO", false}, {0, "TELAIO", false},
        {1, "IMPORTO", true},   {1, "QTA", false},   {1, "PREZZO", false}, {1, "IVA", true},      {2, "PREZZO", true},
        {2, "IMPORTO", false},  {2, "PROVV", false}, {3, "DESC", true},    {3, "IVA", false},     {4, "QTA", true},
        {4, "ARTICOLO", false}, {4, "UM", false},    {4, "DESC", false},   {5, "PREZZO", true},   {5, "QTA", false},
        {5, "ARTICOLO", false},
    };
    const auto prova = [&](const char *cosa) {
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(cosa) + " " + std::to_string(c.riga) + " " + c.colonna);
            EXPECT_EQ(modificabile(f, c.riga, c.colonna), c.atteso);
        }
    };
    prova("libero");

    // A kind the causal does not allow: the allowed ones are listed and the
    // line keeps the causal's kind.
    d.causale.tipi_riga = QStringLiteral("AV");
    EXPECT_TRUE(cellaRiga(f, 0, "TIPO", QStringLiteral("m")));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("A"));
    EXPECT_TRUE(cellaRiga(f, 2, "TIPO", QStringLiteral("v")));
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));

    // MODPREZZI "N": the article's price is locked on a customer document.
    modifica(tab_mag, 1, {{"MODPREZZI", QStringLiteral("N")}});
    tab_mag.Unlock(0);
    EXPECT_FALSE(modificabile(f, 0, "PREZZO"));
    EXPECT_TRUE(modificabile(f, 0, "QTA"));
    EXPECT_TRUE(modificabile(f, 2, "PREZZO"));
    // The columns an order or a job sheet leaves open still follow the kind.
    EXPECT_FALSE(modificabile(f, 4, "PREZZO"));
    EXPECT_FALSE(modificabile(f, 5, "PREZZO"));
    EXPECT_TRUE(modificabile(f, 5, "COLLI"));

    // An eliminated line opens nothing.
    f->DBG_BOL->setCurrentIndex(f->DBG_BOL->model()->index(0, 1));
    press(f->DBG_BOL, Qt::Key_Delete);
    EXPECT_FALSE(modificabile(f, 0, "QTA"));
    EXPECT_FALSE(modificabile(f, 0, "DESC"));
}

// F8 on the header: the summary window's rows in their order, blank rows
// included, the discount label from the header's discounts; the status bar
// and the function keys given back, the totals not kept.
TEST_F(GestioneDdt, TotalsWindowRowsInOrder)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    ASSERT_TRUE(d.Aperto());
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 4;
    r.prezzo = 10;
    r.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    Nuova_riga_ddt trasporto;
    trasporto.articolo = QStringLiteral(".1");
    trasporto.iva = QStringLiteral("22");
    trasporto.importo = 15;
    ASSERT_TRUE(d.Aggiungi_riga(trasporto));
    f->AE_SCONTO1->setValue(10);
    f->AE_SCONTO2->setValue(5);
    const QString stato = f->SB_INFO->panelText(0);
    press(f->AE_SCONTO2, Qt::Key_F8);
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().kind, ui::PromptCall::Information);
    QStringList righe;
    for (const QString &riga : ultimo().split(u'\n')) {
        QStringList celle = riga.split(u'\t');
        for (QString &c : celle)
            c = c.trimmed();
        righe << celle.join(u'|');
    }
    // Goods 4 x 10 = 40,00 less 10 % and 5 %: 34,20 (discount 5,80); the
    // charge 15,00; taxable 49,20, VAT 22 % 10,82, total 60,02.
    EXPECT_EQ(righe, (QStringList{"Totale Netto Spese|60,02|=",
                                  "||+",
                                  "||+",
                                  "Importo Acconto disponibile|60,02|=",
                                  "||",
                                  "||",
                                  "||",
                                  "||",
                                  "*** RIEPILOGO ***||C",
                                  "||",
                                  "Totale Merce|40,00|+",
                                  "Totale Sconto (% 10+5)|5,80|-",
                                  "TOTALE NETTO|34,20|=",
                                  "Totale Spese|15,00|+",
                                  "TOTALE IMPONIBILE|49,20|=",
                                  "TOTALE IVA|10,82|+",
                                  "TOTALE DOCUMENTO|60,02|T",
                                  "||",
                                  "Iva non Detraibile|0,00|-",
                                  "NETTO A PAGARE|60,02|T",
                                  "||",
                                  "Sconto incondizionato merce|0,00|",
                                  "Totale omaggi|0,00|"}));
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_EQ(d.totali.tgen, 0.0);
}

// F8 and the save give the same totals: a descriptive line, a line
// eliminated with Delete and a line without code count for nothing.
// 4 x 10,00 less 10 % = 36,00, VAT 22 % 7,92, total 43,92.
TEST_F(GestioneDdt, TotalsOfF8AreTheOnesStored)
{
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Nuova_riga_ddt a1;
    a1.articolo = QStringLiteral("A1");
    a1.qta = 4;
    a1.prezzo = 10;
    a1.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(a1));
    Nuova_riga_ddt nota;
    nota.articolo = QStringLiteral(".3");
    nota.desc = QStringLiteral("CONSEGNA AL PIANO");
    ASSERT_TRUE(d.Aggiungi_riga(nota));
    Nuova_riga_ddt a2;
    a2.articolo = QStringLiteral("A2");
    a2.qta = 1;
    a2.prezzo = 100;
    a2.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(a2));
    f->DBG_BOL->reload();
    f->DBG_BOL->setFocus();
    f->DBG_BOL->goToRow(2, f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC")));
    press(f->DBG_BOL, Qt::Key_Delete);
    f->DBG_BOL->goToRow(2, f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLPREZZO")));
    press(f->DBG_BOL, Qt::Key_Return); // end of the last line: a new one, no code
    ASSERT_EQ(d.Buffer().RecCount(), 4u);
    press(f->DBG_BOL, Qt::Key_F9); // back on the header
    ASSERT_FALSE(f->Nel_corpo());
    f->AE_SCONTO1->setValue(10);

    press(f->AE_SCONTO1, Qt::Key_F8);
    QStringList righe;
    for (const QString &riga : ultimo().split(u'\n')) {
        const QStringList celle = riga.split(u'\t');
        if (celle.size() >= 2 && !celle[0].trimmed().isEmpty())
            righe << celle[0].trimmed() + u'|' + celle[1].trimmed();
    }
    const QStringList attese{"Totale Netto Spese|43,92",
                             "Importo Acconto disponibile|43,92",
                             "*** RIEPILOGO ***|",
                             "Totale Merce|40,00",
                             "Totale Sconto (% 10)|4,00",
                             "TOTALE NETTO|36,00",
                             "Totale Spese|0,00",
                             "TOTALE IMPONIBILE|36,00",
                             "TOTALE IVA|7,92",
                             "TOTALE DOCUMENTO|43,92",
                             "Iva non Detraibile|0,00",
                             "NETTO A PAGARE|43,92",
                             "Sconto incondizionato merce|0,00",
                             "Totale omaggi|0,00"};
    EXPECT_EQ(righe, attese);

    servizi.prompts.answers.assign({6, 6, 6, 6});
    press(f->AE_SCONTO1, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    bolle.Refresh();
    bolle.GoBottom();
    ASSERT_FALSE(bolle.Eof()) << servizi.prompts.texts().join(u'|').toStdString();
    for (const auto &[campo, atteso] :
         {std::pair{"TMER", 40.0}, std::pair{"TSCO", 4.0}, std::pair{"TSPE", 0.0}, std::pair{"TNET", 36.0},
          std::pair{"TIMP", 36.0}, std::pair{"TIVA", 7.92}, std::pair{"TGEN", 43.92}})
        EXPECT_DOUBLE_EQ(bolle.GetDouble(campo), atteso) << campo;
}

// The unit and the VAT code typed on a line: free goods only on an article
// line with what they need; the VAT code a sales code, found or chosen, the
// split payment told, the used-goods margin codes refused.
TEST_F(GestioneDdt, UnitAndVatCodeTypedOnALine)
{
    modifica(tab_mag, 1, {{"ESESCAUSA", QStringLiteral("10")}});
    tab_mag.Unlock(0);
    QStringList liste;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        liste << t.Nome();
        return 0;
    };
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    for (const char *codice : {"A1", ".2"}) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(codice);
        r.iva = QStringLiteral("22");
        r.qta = 1;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    f->DBG_BOL->reload();
    const auto campo_riga = [&b](uint32_t r, const char *campo) {
        b.Go(r);
        return b.GetTrimString(campo);
    };
    struct Caso
    {
        int riga;
        const char *colonna, *valore;
        bool accettato;
        const char *messaggio; // nullptr: none
    };
    const Caso casi[] = {
        {1, "UM", "SM", false, "ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"},
        {0, "UM", "SM", false, "ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino."},
        {0, "UM", "IM", false,
         "ATTENZIONE !\n\nCodice Contabile per il giroconto del Costo Iva Omaggio\nnon specificato in Tabella di "
         "Aggancio"},
        {0, "UM", "OM", true, nullptr},
        {0, "IVA", "10", false,
         "ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei beni Usati\nper gli Articoli "
         "o Articoli Vari."},
        {0, "IVA", "22S", true,
         "ATTENZIONE !\n\nCLIENTE Split Payment : NO\nCODICE IVA Split Payment : SI\n\nIncongruenza tra Cliente e "
         "Codice IVA"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.valore);
        servizi.prompts.calls.clear();
        EXPECT_EQ(cellaRiga(f, c.riga, c.colonna, QString::fromLatin1(c.valore)), c.accettato);
        EXPECT_EQ(servizi.prompts.texts(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
    }
    EXPECT_EQ(campo_riga(1, "UM"), QStringLiteral("OM"));
    EXPECT_EQ(campo_riga(1, "IVA"), QStringLiteral("22S"));
    EXPECT_EQ(campo_riga(2, "UM"), QString());

    // "SM" takes the VAT code of goods given as a discount.
    modifica(tab_mag, 1, {{"SCO_MERCE", QStringLiteral("10")}});
    tab_mag.Unlock(0);
    EXPECT_TRUE(cellaRiga(f, 0, "UM", QStringLiteral("SM")));
    EXPECT_EQ(campo_riga(1, "UM"), QStringLiteral("SM"));
    EXPECT_EQ(campo_riga(1, "IVA"), QStringLiteral("10"));

    // An unknown code opens the sales codes' list; nothing chosen keeps the old one.
    liste.clear();
    EXPECT_FALSE(cellaRiga(f, 1, "IVA", QStringLiteral("99")));
    EXPECT_EQ(liste, QStringList{QStringLiteral("TAB_IVA")});
    EXPECT_EQ(campo_riga(2, "IVA"), QStringLiteral("22"));
    Ganci_lib().liste.lista = {};

    // On a supplier's document no free-goods unit at all.
    d.causale.cli_for = QStringLiteral("F");
    servizi.prompts.calls.clear();
    EXPECT_FALSE(cellaRiga(f, 0, "UM", QStringLiteral("om")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare l'unita di misura OM per i fornitori"));
    d.causale.cli_for = QStringLiteral("C");
}

// A special code typed makes the line a "V" line with that line's account
// (a supplier's ".1" is searched as a code); another kind or another code
// starts the line anew, keeping what the save needs of the stored line.
TEST_F(GestioneDdt, KindAndCodeTypedStartTheLineAnew)
{
    Tabella tab_agg;
    apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
    aggiungi(tab_agg, {{"TA_MCSPEVA", 70}, {"TA_SSSPEVA", 3}});
    modifica(articoli, a1, {{"NLOTTO", QStringLiteral("LA1")}, {"PESOLORDO", 0.5}, {"CLASSE", QStringLiteral("c1")}});
    articoli.Unlock(0);
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    for (int i = 0; i < 3; ++i) {
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 3;
        r.lotto = QStringLiteral("L7");
        ASSERT_TRUE(d.Aggiungi_riga(r));
        b.ReplaceDouble("PUNTA", 40 + i);
        b.Commit();
    }
    f->DBG_BOL->reload();
    const auto riga = [&b](uint32_t r) {
        b.Go(r);
        return QStringList{b.GetTrimString("TIPO"),
                           b.GetTrimString("ARTICOLO"),
                           QString::number(b.GetDouble("QTA")),
                           b.GetTrimString("NLOTTO"),
                           QString::number(b.GetInteger("MMCC_MERCI")) + u'/' +
                               QString::number(b.GetInteger("SSSS_MERCI")),
                           QString::number(b.GetInteger("PUNTA"))};
    };
    // Another kind.
    EXPECT_TRUE(cellaRiga(f, 0, "TIPO", QStringLiteral("V")));
    EXPECT_EQ(riga(1), (QStringList{"V", "", "0", "", "0/0", "40"}));
    // A transport charge.
    EXPECT_TRUE(cellaRiga(f, 1, "ARTICOLO", QStringLiteral(".1")));
    EXPECT_EQ(riga(2), (QStringList{"V", ".1", "0", "", "70/3", "41"}));
    // The same article again keeps the line's quantity and takes the
    // article's data again (its batch); another one starts anew.
    EXPECT_TRUE(cellaRiga(f, 2, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_EQ(riga(3), (QStringList{"A", "A1", "3", "LA1", "0/0", "42"}));
    b.Go(3);
    EXPECT_DOUBLE_EQ(b.GetDouble("PESO"), 0.5); // the article's gross weight
    EXPECT_EQ(b.GetTrimString("CLASSE"), QStringLiteral("C1"));
    EXPECT_TRUE(cellaRiga(f, 2, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_EQ(riga(3), (QStringList{"A", "A2", "0", "", "0/0", "42"}));
    // On a supplier's document ".1" is no special line: it is looked for.
    QString cercato;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &p) {
        cercato = p.codice;
        return 0;
    };
    d.causale.cli_for = QStringLiteral("F");
    EXPECT_FALSE(cellaRiga(f, 2, "ARTICOLO", QStringLiteral(".1")));
    EXPECT_EQ(cercato, QStringLiteral(".1"));
    EXPECT_EQ(riga(3)[1], QStringLiteral("A2"));
    d.causale.cli_for = QStringLiteral("C");
    Ganci_lib().liste.articoli = {};
    Ganci_lib().liste.lista = {};
}

// Enter on the empty description of a transport charge: a comment of ".1"
// chosen gives its text, amount and VAT code; its further text follows the
// last line as a descriptive line; the charges' total follows.
TEST_F(GestioneDdt, CommentChosenForAnEmptyChargeDescription)
{
    QString listato;
    Ganci_lib().liste.commenti = [&](Parametri_lista_commenti &c) {
        listato = c.codice;
        c.desc = QStringLiteral("SPESE DI TRASPORTO ");
        c.desc1 = QStringLiteral(" A MEZZO CORRIERE");
        c.aliquota = QStringLiteral("22");
        c.qta = 2;
        c.prezzo = 4;
        c.importo = 12;
        return 1;
    };
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    Nuova_riga_ddt trasporto;
    trasporto.articolo = QStringLiteral(".1");
    ASSERT_TRUE(d.Aggiungi_riga(trasporto));
    b.ReplaceString("DESC", QString());
    b.Commit();
    f->DBG_BOL->reload();
    f->DBG_BOL->setFocus();
    f->DBG_BOL->goToRow(0, f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC")));
    press(f->DBG_BOL, Qt::Key_Return);
    pump();
    Ganci_lib().liste.commenti = {};
    EXPECT_EQ(listato, QStringLiteral(".1"));
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SPESE DI TRASPORTO"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 12);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0); // a quantity and a price only for ".2"
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 0);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("A MEZZO CORRIERE"));
    EXPECT_DOUBLE_EQ(d.progressivi.spese, 12);
    EXPECT_EQ(f->DBG_BOL->rowCount(), 2);
}

// The frame of a vehicle line on a sale: one not in stock is refused with
// its reason and the available frames are offered; the one chosen gives the
// line its frame, description, VAT code, one unit and its price; none
// chosen leaves the line without frame.
TEST_F(GestioneDdt, FrameOfAVehicleLine)
{
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                                         {"DESC", QStringLiteral("SCOOTER 125")},
                                         {"ALIQUOTA", QStringLiteral("22")},
                                         {"PREZZO", 2000}});
    aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                        {"TELAIO", QStringLiteral("ZAPM0001")},
                        {"DESC", QStringLiteral("SCOOTER ROSSO")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"PREZZO", 2100},
                        {"PREZZOLOR", 1},
                        {"GIACENZA", 0}});
    const uint32_t libero = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                {"TELAIO", QStringLiteral("ZAPM0002")},
                                                {"DESC", QStringLiteral("SCOOTER BLU")},
                                                {"ALIQUOTA", QStringLiteral("22")},
                                                {"PREZZO", 2200},
                                                {"PREZZOLOR", 1},
                                                {"GIACENZA", 1}});
    int liste = 0;
    uint32_t scelta = 0;
    Ganci_lib().liste.telai_disponibili = [&](Tabella &t, Parametri_telai_disponibili &p) {
        ++liste;
        EXPECT_EQ(p.segno, QStringLiteral("-"));
        if (scelta == 0)
            return 0;
        t.Go(scelta);
        return int(scelta);
    };
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    Nuova_riga_ddt r;
    r.tipo = QStringLiteral("M");
    r.articolo = QStringLiteral("M1");
    ASSERT_TRUE(d.Aggiungi_riga(r));
    b.ReplaceString("TELAIO", QStringLiteral("VECCHIO"));
    b.ReplaceDouble("QTA", 1);
    b.Commit();
    ASSERT_EQ(b.GetInteger("RECART"), int(m1));
    f->DBG_BOL->reload();

    EXPECT_FALSE(cellaRiga(f, 0, "TELAIO", QStringLiteral("zapm0001")));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno dei seguenti "
                       "motivi :\n\n- non è in giacenza")));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("TELAIO"), QString());
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);

    scelta = libero;
    EXPECT_TRUE(cellaRiga(f, 0, "TELAIO", QStringLiteral("zapm0001")));
    EXPECT_EQ(liste, 2);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("TELAIO"), QStringLiteral("ZAPM0002"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SCOOTER BLU"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 2200);
    EXPECT_EQ(b.GetInteger("RECTEL"), int(libero));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 2200);
    Ganci_lib().liste.telai_disponibili = {};
}

// An article on a customer's line takes the VAT code the customer's own
// code or split payment gives, and its commission.
TEST_F(GestioneDdt, ArticleLineTakesTheCustomersVatCode)
{
    modifica(tab_iva, 1, {{"IVA_SP", QStringLiteral("22S")}});
    tab_iva.Unlock(0);
    modifica(articoli, a1, {{"PROVVI_AGE", 6}});
    articoli.Unlock(0);
    struct Caso
    {
        int ssss;
        const char *iva_cliente, *atteso;
    };
    for (const Caso &c : {Caso{7, "", "22"}, Caso{7, "10", "10"}, Caso{8, "", "22S"}}) {
        SCOPED_TRACE(std::to_string(c.ssss) + " " + c.iva_cliente);
        modifica(clienti, uint32_t(c.ssss - 6), {{"IVA_AGE", QString::fromLatin1(c.iva_cliente)}});
        clienti.Unlock(0);
        TFM_GESDDT *f = apri_vendita();
        ASSERT_NE(f, nullptr);
        campo(f->AE_SSSS, QString::number(c.ssss));
        press(f->AE_SSSS, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        Documento_trasporto &d = f->Documento();
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        ASSERT_TRUE(d.Aggiungi_riga(r));
        f->DBG_BOL->reload();
        servizi.prompts.answers.assign({6, 6, 6});
        EXPECT_TRUE(cellaRiga(f, 0, "ARTICOLO", QStringLiteral("A1")));
        Tabella &b = d.Buffer();
        b.Go(1);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
        EXPECT_EQ(b.GetTrimString("IVA"), QString::fromLatin1(c.atteso));
        EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 6); // the article's commission, agent or not
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// An article the option file keeps from such customers is asked about when
// its code is typed: No leaves the line on its article, Yes takes the code.
TEST_F(GestioneDdt, ArticleNotSoldToTheCustomerAskedWhenTyped)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ESCLUDI]\r\nCOND_ART=CODICE=\"A1\"\r\nCOND_CLI=MMCC=1\r\n");
    }
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    Tabella &b = f->Documento().Buffer();
    const QString escluso = QStringLiteral("Il prodotto non è commerciabile per il Cliente.");
    servizi.prompts.calls.clear();
    servizi.prompts.answers.assign({7});
    EXPECT_FALSE(cellaRiga(f, 0, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(servizi.prompts.texts().first().contains(escluso));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    servizi.prompts.calls.clear();
    servizi.prompts.answers.assign({6});
    EXPECT_TRUE(cellaRiga(f, 0, "ARTICOLO", QStringLiteral("A1")));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(servizi.prompts.texts().size(), 1); // asked once, not again on filling
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// Miscellaneous codes and vehicle models filling a customer's line: a
// charge entered by amount takes its price as the amount, no unit, and its
// own account even when empty; an ordinary code its price and discounts and
// the customer's account when it has none; a vehicle its price, and the
// customer's account after its own.
TEST_F(GestioneDdt, MiscellaneousCodesAndVehiclesFillTheirLines)
{
    Tabella artvar, mezzi;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                      {"DESC", QStringLiteral("TRASPORTO")},
                      {"UNITA_MISU", QStringLiteral("NR")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"TIPOCODICE", 1},
                      {"TIPOINP", 1},
                      {"PREZZO", 25}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("MONT")},
                      {"DESC", QStringLiteral("MONTAGGIO")},
                      {"UNITA_MISU", QStringLiteral("HH")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 30},
                      {"SCONTO1", 10}});
    aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                     {"DESC", QStringLiteral("SCOOTER 125")},
                     {"UNITA_MISU", QStringLiteral("NR")},
                     {"ALIQUOTA", QStringLiteral("22")},
                     {"PREZZO", 2000},
                     {"PREZZOLOR", 1},
                     {"SCONTO_1", 5}});
    modifica(clienti, 1, {{"MMCC_RICAV", 60}, {"SSSS_RICAV", 1}});
    clienti.Unlock(0);
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    for (const auto &[tipo, codice] : {std::pair{"V", "TRASP"}, std::pair{"V", "MONT"}, std::pair{"M", "M1"}}) {
        Nuova_riga_ddt r;
        r.tipo = QString::fromLatin1(tipo);
        r.articolo = QString::fromLatin1(codice);
        r.qta = r.tipo == u"M" ? 1 : 2;
        if (codice == std::string_view("TRASP"))
            r.qta = 0;
        ASSERT_TRUE(d.Aggiungi_riga(r)) << codice;
    }
    const auto riga = [&b](uint32_t r) {
        b.Go(r);
        return QStringList{b.GetTrimString("UM"), QString::number(b.GetDouble("PREZZO")),
                           QString::number(b.GetDouble("SCONTO1")), QString::number(b.GetDouble("IMPORTO")),
                           QString::number(b.GetInteger("MMCC_MERCI")) + u'/' +
                               QString::number(b.GetInteger("SSSS_MERCI"))};
    };
    EXPECT_EQ(riga(1), (QStringList{"", "0", "0", "25", "0/0"}));
    EXPECT_EQ(riga(2), (QStringList{"HH", "30", "10", "54", "60/1"})); // 2 x 30 - 10 %
    EXPECT_EQ(riga(3), (QStringList{"NR", "2000", "5", "1900", "60/1"}));
    EXPECT_DOUBLE_EQ(d.progressivi.spese, 25);

    // Typed on the last line, a code's additional descriptions follow it
    // after a Yes; No adds none.
    modifica(artvar, 2, {{"DESC2", QStringLiteral("IN CANTIERE")}, {"DESC4", QStringLiteral("DUE OPERAI")}});
    artvar.Unlock(0);
    f->DBG_BOL->reload();
    ASSERT_TRUE(cellaRiga(f, 2, "TIPO", QStringLiteral("V")));
    for (const int risposta : {7, 6}) {
        SCOPED_TRACE(risposta);
        servizi.prompts.calls.clear();
        servizi.prompts.answers.assign({risposta});
        EXPECT_TRUE(cellaRiga(f, 2, "ARTICOLO", QStringLiteral("MONT")));
        EXPECT_EQ(ultimo(), QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"));
    }
    ASSERT_EQ(b.RecCount(), 5u);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("MONT"));
    for (const auto &[r, testo] : {std::pair{4u, "IN CANTIERE"}, std::pair{5u, "DUE OPERAI"}}) {
        b.Go(r);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(testo));
    }
    pump();
    EXPECT_EQ(f->DBG_BOL->rowCount(), 5);
}

// A miscellaneous code not found as typed is chosen in its list; a
// description typed on a line without code opens the articles' list by
// description, and the article chosen fills the line; a line without kind
// takes the kind of the code typed.
TEST_F(GestioneDdt, CodesAndDescriptionsLookedUpInTheirLists)
{
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    const uint32_t mont = aggiungi(artvar, {{"CODICE", QStringLiteral("MONT")},
                                            {"DESC", QStringLiteral("MONTAGGIO")},
                                            {"ALIQUOTA", QStringLiteral("22")},
                                            {"PREZZO", 30}});
    QStringList liste;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        liste << t.Nome();
        t.Go(mont);
        return int(mont);
    };
    Parametri_lista_articoli cercato;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        cercato = p;
        t.Go(a2);
        return int(a2);
    };
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Tabella &b = d.Buffer();
    for (const char *tipo : {"V", "A", ""}) {
        b.AppendBlank();
        b.ReplaceString("TIPO", QString::fromLatin1(tipo));
        b.Commit();
    }
    f->DBG_BOL->reload();
    EXPECT_TRUE(cellaRiga(f, 0, "ARTICOLO", QStringLiteral("mon")));
    EXPECT_EQ(liste, QStringList{QStringLiteral("ARTVAR")});
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("MONT"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("MONTAGGIO"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 30);

    EXPECT_TRUE(cellaRiga(f, 1, "DESC", QStringLiteral("bull")));
    EXPECT_EQ(cercato.ordine, 2);
    EXPECT_EQ(cercato.codice, QStringLiteral("BULL"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("BULLONE M8"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 20);

    // Several articles chosen: the first fills the line, the others (left
    // on the clipboard by the list) follow as lines of their own.
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        EXPECT_TRUE(p.scelta_multipla);
        p.codici_scelti = QStringLiteral("A1").leftJustified(20) + QStringLiteral("||") +
                          QStringLiteral("A2").leftJustified(20) + QStringLiteral("||");
        p.record_scelti = QStringLiteral("%1||%2||").arg(a1, 6, 10, QLatin1Char('0')).arg(a2, 6, 10, QLatin1Char('0'));
        t.Go(a1);
        return int(a1);
    };
    b.Go(2);
    b.ReplaceString("ARTICOLO", QString());
    b.Commit();
    f->DBG_BOL->reload();
    const uint32_t prima = b.RecCount();
    EXPECT_TRUE(cellaRiga(f, 1, "DESC", QStringLiteral("vite")));
    pump();
    ASSERT_EQ(b.RecCount(), prima + 1);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    b.Go(prima + 1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));

    // A line without kind (inserted blank): the code's kind is found.
    liste.clear();
    EXPECT_TRUE(cellaRiga(f, 2, "ARTICOLO", QStringLiteral("MONT")));
    EXPECT_TRUE(liste.isEmpty());
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("MONTAGGIO"));
    Ganci_lib().liste.lista = {};
    Ganci_lib().liste.articoli = {};
}

// NOVALORI in the user's section locks the value columns of article lines.
TEST_F(GestioneDdt, NoValuesLocksTheValueColumnsOfArticleLines)
{
    struct Utente
    {
        QString prima = Sessione_corrente().Codice_utente;
        ~Utente() { Sessione_corrente().Codice_utente = prima; }
    } utente;
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MARIO]\r\nNOVALORI=1\r\n");
    }
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    for (const char *codice : {"A1", ".2"}) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 1;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    f->DBG_BOL->reload();
    for (const char *colonna : {"PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST", "UM", "IVA", "PROVV", "IMPORTO"}) {
        SCOPED_TRACE(colonna);
        EXPECT_FALSE(modificabile(f, 0, colonna));
    }
    EXPECT_TRUE(modificabile(f, 0, "QTA"));
    EXPECT_TRUE(modificabile(f, 0, "COLLI"));
    EXPECT_TRUE(modificabile(f, 1, "PREZZO")); // not an article line
}

namespace {

void clic(QWidget *w)
{
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    pump();
}

} // namespace

// The panel under the lines follows the current line: its data, the
// article's stock with the chosen deposit first, the revenue account, the
// order, the running goods and charges; its figures open the side views.
TEST_F(GestioneDdt, InformationPanelOfTheCurrentLine)
{
    modifica(articoli, a1,
             {{"ORDINATO", 5},
              {"IMPEGNATO", 9},
              {"IMPE_PROD", 1.5},
              {"UBICAZIONE", QStringLiteral("SC-12")},
              {"CLASCONTI", QStringLiteral("B")}});
    articoli.Unlock(0);
    aggiungi(depositi,
             {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}, {"QTA1", 12}, {"QTA2", 5}, {"QTA3", 3}});
    Tabella piacon, tab_dep;
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("MERCI C/VENDITE")}});
    apriTabella(tab_dep, QStringLiteral("TAB_DEP"));
    aggiungi(tab_dep, {{"DESC1", QStringLiteral("SEDE")},
                       {"DESC2", QStringLiteral("MAGAZZINO NORD")},
                       {"DESC3", QStringLiteral("NEGOZIO")},
                       {"DESC4", QStringLiteral("FURGONE")},
                       {"DESC5", QStringLiteral("ESTERNO")}});
    tab_dep.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    f->CB_DEPUSCITA->setCurrentIndex(2);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Documento_trasporto &d = f->Documento();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    r.prezzo = 10;
    r.sconto1 = 10;
    r.sconto2 = 5;
    r.provv = 7.5;
    r.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    Nuova_riga_ddt trasporto;
    trasporto.articolo = QStringLiteral(".1");
    trasporto.importo = 15;
    ASSERT_TRUE(d.Aggiungi_riga(trasporto));
    f->DBG_BOL->reload();
    ASSERT_TRUE(cellaRiga(f, 0, "MMCC_MERCI", QStringLiteral("60")));
    ASSERT_TRUE(cellaRiga(f, 0, "SSSS_MERCI", QStringLiteral("1")));
    f->DBG_BOL->goToRow(0, 2);
    pump();

    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QString());
    EXPECT_EQ(f->LB_D_SCONTI->text(), QStringLiteral("10+5"));
    // 1 - 0,90 x 0,95 = 14,5 %.
    EXPECT_EQ(f->LB_D_SCONTOMEDIO->text(), QStringLiteral("14,5"));
    EXPECT_EQ(f->LB_D_PROVV->text(), QStringLiteral("7,5"));
    EXPECT_EQ(f->LB_D_UBICAZIONE->text(), QStringLiteral("SC-12"));
    EXPECT_EQ(f->LB_D_CLASCONTI->text(), QStringLiteral("B"));
    EXPECT_EQ(f->LB_D_MERCI->text(), QStringLiteral("60/1 MERCI C/VENDITE"));
    EXPECT_EQ(f->LB_D_ORDINE->text(), QString());
    // Committed 9 + 1,5 in production; available 20 + 5 - 10,5 = 14,5.
    EXPECT_EQ(f->LB_D_GIATOT->text(), QStringLiteral("20"));
    EXPECT_EQ(f->LB_D_IMPEGNATO->text(), QStringLiteral("10,5"));
    EXPECT_EQ(f->LB_D_ORDINATO->text(), QStringLiteral("5"));
    EXPECT_EQ(f->LB_D_QTADIS->text(), QStringLiteral("14,5"));
    EXPECT_EQ(f->PN_QTADIS->palette().color(QPalette::Window), QColor(223, 239, 223));
    // Deposit 2 is chosen: it comes first, named as its box shows it, then
    // 1, 3, 4, 5 by their names.
    const char *titoli[] = {"MAGAZZINO NORD", "SEDE", "NEGOZIO", "FURGONE", "ESTERNO"};
    const char *quantita[] = {"5", "12", "3", "", ""};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->LB_GIAATT[i]->text(), QString::fromLatin1(titoli[i]));
        EXPECT_EQ(f->LB_D_GIAATT[i]->text(), QString::fromLatin1(quantita[i]));
    }
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   1 di    2"));
    // 2 x 10,00 less 10 % and 5 % = 17,10 of goods; 15,00 of transport.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("17,10"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("15,00"));
    EXPECT_EQ(f->LB_TGEN->text().simplified(), QStringLiteral("Netto : 32,10"));

    // The figures open the committed, ordered and campaign lists and the
    // article card (on the deposit of the label, or for the customer).
    QStringList viste;
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
        viste << codice + u'|' + tipo + u'|' + data + u'|' + QString::number(genere);
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int deposito, int mmcc, int ssss) {
        viste << QStringLiteral("scheda|") + codice + u'|' + QString::number(deposito) + u'|' + QString::number(mmcc) +
                     u'|' + QString::number(ssss);
    };
    for (QWidget *w :
         std::initializer_list<QWidget *>{f->LB_D_IMPEGNATO, f->LB_D_ORDINATO, f->LB_D_QTACAM, f->LB_D_GIAATT[0],
                                          f->LB_GIAATT[1], f->LB_D_GIATOT, f->LB_D_QTADIS})
        clic(w);
    EXPECT_EQ(viste.join(u' '), QStringLiteral("A1|A||1 A1|A||2 A1|A|10.03.2025|3 scheda|A1|2|0|0 scheda|A1|1|0|0 "
                                               "scheda|A1|0|0|0 scheda|A1|0|1|7"));
    // A charge line has no article card; the lists still answer for it.
    viste.clear();
    f->DBG_BOL->goToRow(1, 2);
    pump();
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   2 di    2"));
    EXPECT_EQ(f->LB_D_GIATOT->text(), QString());
    EXPECT_EQ(f->PN_QTADIS->palette().color(QPalette::Window), QColor(255, 206, 206));
    clic(f->LB_D_GIATOT);
    clic(f->LB_D_QTADIS);
    EXPECT_TRUE(viste.isEmpty());

    // A line of an order shows its reference; a missing account says so.
    Tabella &b = d.Buffer();
    b.Go(1);
    b.ReplaceDouble("ORDINE", 16);
    b.ReplaceString("SIGLAORD", QStringLiteral("AB"));
    b.ReplaceDate("DATAORD", QDate(2025, 3, 1));
    b.ReplaceDouble("SSSS_MERCI", 9);
    b.Commit();
    f->DBG_BOL->goToRow(0, 2);
    f->_BOLMOVAfterScroll();
    EXPECT_EQ(f->LB_D_ORDINE->text(), QStringLiteral("    16/AB del 01.03.2025"));
    EXPECT_EQ(f->LB_D_MERCI->text(), QStringLiteral("60/9 *** INESISTENTE ***"));
    // The lines' menu names the order of the current line.
    auto *voce = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_83"));
    ASSERT_NE(voce, nullptr);
    emit f->MENU_RIGHE->aboutToShow();
    EXPECT_TRUE(voce->isVisible());
    EXPECT_EQ(voce->text(), QStringLiteral("CTRL + O - Elimina le righe riferite all'Ordine n° 16"));
    f->DBG_BOL->goToRow(1, 2);
    emit f->MENU_RIGHE->aboutToShow();
    EXPECT_FALSE(voce->isVisible());
    EXPECT_EQ(voce->text(), QStringLiteral("CTRL + O - Elimina le righe di un Ordine"));
    EXPECT_EQ(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_22"))->text(),
              QStringLiteral("CTRL+T - Seleziona/Diseleziona tutte le righe"));
    // A causal of vehicles only: the article items are there and do nothing.
    {
        f->DBG_BOL->goToRow(0, 2);
        const QString tipi = d.causale.tipi_riga;
        d.causale.tipi_riga = QStringLiteral("M");
        int articoli_aperti = 0;
        const auto apri = f->Apri_articolo;
        f->Apri_articolo = [&](int) { ++articoli_aperti; };
        emit f->MENU_RIGHE->aboutToShow();
        auto *gestione = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_65"));
        ASSERT_NE(gestione, nullptr);
        EXPECT_TRUE(gestione->isVisible());
        EXPECT_EQ(gestione->text(), QStringLiteral("CTRL+A - Gestione Articolo"));
        gestione->trigger();
        pump();
        EXPECT_EQ(articoli_aperti, 0);
        d.causale.tipi_riga = tipi;
        emit f->MENU_RIGHE->aboutToShow();
        gestione->trigger();
        pump();
        EXPECT_EQ(articoli_aperti, 1);
        f->Apri_articolo = apri;
        f->DBG_BOL->goToRow(1, 2);
    }
    f->DBG_BOL->goToRow(0, 2);
    pump();

    // Delete: the line is marked, its goods leave the total.
    press(f->DBG_BOL, Qt::Key_Delete);
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** ELIMINATO ****"));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QString());
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("15,00"));

    // Double click on "Totale qtà" turns the switched-off check on again.
    f->Controllo_giacenza = false;
    doppio_clic(f->LB_D_VTOTQTA);
    EXPECT_TRUE(f->Controllo_giacenza);
}

// Colour, size, revenue account, package number and packaging columns:
// shown as the settings keep them, checked and stored.
TEST_F(GestioneDdt, ColourSizeAccountPackageAndPackagingColumns)
{
    prepara_ordine_imballi();
    modifica(tab_mag, 1, {{"COLORI", QStringLiteral("S")}, {"TAGLIE", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    Tabella piacon;
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("MERCI C/VENDITE")}});
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    d.opzioni.imballi = true;
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const auto visibile = [f](const char *campo) {
        return !f->DBG_BOL->isColumnHidden(
            f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(campo)));
    };
    for (const char *campo : {"COLORE", "TAGLIA", "MMCC_MERCI", "SSSS_MERCI", "PACCO", "IMBVUO_1", "IMBVUO_D_1",
                              "QTAIMBVUO1", "IMBVUO_2", "QTAIMBVUO2"}) {
        SCOPED_TRACE(campo);
        EXPECT_TRUE(visibile(campo));
    }
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A2");
    r.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    f->DBG_BOL->reload();
    Tabella &b = d.Buffer();
    const auto campo = [&b](const char *nome) {
        b.Go(1);
        return b.GetDouble(nome);
    };
    struct Caso
    {
        const char *colonna, *testo;
        bool accettato;
        const char *messaggio;
        double valore;
    } casi[] = {
        {"COLORE", "3 ROSSO", true, nullptr, 3},
        {"COLORE", "33", false, "ATTENZIONE ! Codice Colore disponibile da Zero a 32", 3},
        {"TAGLIA", "0", true, nullptr, 0},
        {"TAGLIA", "40", false, "ATTENZIONE ! Codici Taglia disponibile da Zero a 32", 0},
        {"PACCO", "-1", false, "ATTENZIONE ! Impossibile inserire un valore minore di zero", 0},
        {"PACCO", "4", true, nullptr, 4},
        {"QTAIMBVUO2", "-2", false, "ATTENZIONE ! Impossibile inserire un valore minore di zero", 0},
        {"MMCC_MERCI", "60", true, nullptr, 60},
        {"SSSS_MERCI", "1", true, nullptr, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.colonna + std::string(" ") + c.testo);
        const size_t messaggi = servizi.prompts.calls.size();
        EXPECT_EQ(cellaRiga(f, 0, c.colonna, QString::fromLatin1(c.testo)), c.accettato);
        if (c.messaggio)
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        else
            EXPECT_EQ(servizi.prompts.calls.size(), messaggi);
        EXPECT_DOUBLE_EQ(campo(c.colonna), c.valore);
    }
    // Another ledger group drops the sub-account of the old one.
    ASSERT_TRUE(cellaRiga(f, 0, "MMCC_MERCI", QStringLiteral("61")));
    EXPECT_DOUBLE_EQ(campo("MMCC_MERCI"), 61);
    EXPECT_DOUBLE_EQ(campo("SSSS_MERCI"), 0);
    // A packaging code brings its description and record; a lot is trimmed.
    ASSERT_TRUE(cellaRiga(f, 0, "IMBVUO_1", QStringLiteral("c01")));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("IMBVUO_1"), QStringLiteral("C01"));
    EXPECT_EQ(b.GetTrimString("IMBVUO_D_1"), QStringLiteral("CASSA VERDE"));
    EXPECT_EQ(b.GetInteger("PIMB1"), int(cassa));
    ASSERT_TRUE(cellaRiga(f, 0, "QTAIMBVUO1", QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(campo("QTAIMBVUO1"), 3);
    EXPECT_FALSE(modificabile(f, 0, "IMBVUO_D_1"));
    ASSERT_TRUE(cellaRiga(f, 0, "NLOTTO", QStringLiteral("  L-7  ")));
    b.Go(1);
    EXPECT_EQ(b.GetString("NLOTTO").trimmed(), QStringLiteral("L-7"));
    // The cells show what they hold the Part's way: a zero size is blank.
    QAbstractItemModel *m = f->DBG_BOL->model();
    const auto testo = [&](const char *colonna) {
        return m->data(m->index(0, f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(colonna))))
            .toString()
            .trimmed();
    };
    EXPECT_EQ(testo("COLORE"), QStringLiteral("3"));
    EXPECT_EQ(testo("TAGLIA"), QString());
    EXPECT_EQ(testo("PACCO"), QStringLiteral("4"));
    EXPECT_EQ(testo("QTAIMBVUO1"), QStringLiteral("3"));

    // The save stores them on the line.
    servizi.prompts.answers.assign({6, 6, 6, 6});
    press(f->DBG_BOL, Qt::Key_F10);
    bolmov.Refresh();
    ASSERT_GE(bolmov.RecCount(), 1u);
    bolmov.Go(bolmov.RecCount());
    EXPECT_EQ(bolmov.GetInteger("COLORE"), 3);
    EXPECT_EQ(bolmov.GetInteger("PACCO"), 4);
    EXPECT_EQ(bolmov.GetInteger("MMCC_MERCI"), 61);
    EXPECT_EQ(bolmov.GetTrimString("IMBVUO_1"), QStringLiteral("C01"));
    EXPECT_EQ(bolmov.GetInteger("QTAIMBVUO1"), 3);
    EXPECT_EQ(bolmov.GetTrimString("NLOTTO"), QStringLiteral("L-7"));

    // Without the settings the colour and size columns stay hidden.
    modifica(tab_mag, 1, {{"COLORI", QStringLiteral("N")}, {"TAGLIE", QString()}});
    tab_mag.Unlock(0);
    f = apri_corpo();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(visibile("COLORE"));
    EXPECT_FALSE(visibile("TAGLIA"));
    EXPECT_TRUE(visibile("PACCO"));
}

// Enter moves through the cells by the kind of line, the end of the last
// line appends a new one; the rows take the colour of their kind; a click
// on the codes band names the code column after the search chosen.
TEST_F(GestioneDdt, EnterByKindOfLineColoursAndSearchMode)
{
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Nuova_riga_ddt articolo;
    articolo.articolo = QStringLiteral("A1");
    articolo.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(articolo));
    Nuova_riga_ddt trasporto;
    trasporto.articolo = QStringLiteral(".1");
    trasporto.iva = QStringLiteral("22");
    trasporto.importo = 15;
    ASSERT_TRUE(d.Aggiungi_riga(trasporto));
    Nuova_riga_ddt nota;
    nota.articolo = QStringLiteral(".3");
    nota.desc = QStringLiteral("CONSEGNA AL PIANO");
    ASSERT_TRUE(d.Aggiungi_riga(nota));
    f->DBG_BOL->reload();
    const auto col = [f](const char *campo) {
        return f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(campo));
    };
    const auto invio = [f](int riga, int colonna) {
        f->DBG_BOL->goToRow(riga, colonna);
        pump();
        press(f->DBG_BOL, Qt::Key_Return);
        pump();
        return std::pair{f->DBG_BOL->currentIndex().row(), f->DBG_BOL->currentIndex().column()};
    };
    struct Caso
    {
        int riga;
        const char *da, *a;
        int riga_dopo;
    } casi[] = {
        {0, "ARTICOLO", "QTA", 0},       // the article's VAT code is set
        {0, "PREZZO", "TIPO", 1},        // the end of an article line: the next kind
        {1, "IVA", "IMPORTO", 1},        // a transport charge
        {1, "IMPORTO", "MMCC_MERCI", 1}, // then its account
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.da) + " -> " + c.a);
        EXPECT_EQ(invio(c.riga, col(c.da)), (std::pair{c.riga_dopo, col(c.a)}));
    }
    // The end of the last line appends one.
    EXPECT_EQ(invio(2, col("DESC")), (std::pair{3, col("TIPO")}));
    EXPECT_EQ(f->DBG_BOL->rowCount(), 4);
    // Enter on its empty code does nothing: no message, no move.
    const qsizetype messaggi = servizi.prompts.texts().size();
    EXPECT_EQ(invio(3, col("ARTICOLO")), (std::pair{3, col("ARTICOLO")}));
    EXPECT_EQ(servizi.prompts.texts().size(), messaggi);

    const auto sfondo = [f, &col](int r, const char *campo = "DESC") {
        return f->DBG_BOL->model()->index(r, col(campo)).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(1), QColor(255, 232, 198)); // a charge
    Tabella &b = d.Buffer();
    b.Go(1);
    b.ReplaceDouble("SELEZIONA", 1);
    b.Commit();
    f->DBG_BOL->reload();
    EXPECT_EQ(sfondo(0), QColor(227, 240, 227));
    // Only the focused cell is money green; the rest of its line keeps its colour.
    f->DBG_BOL->setFocus();
    f->DBG_BOL->goToRow(1, col("DESC"));
    pump();
    EXPECT_EQ(sfondo(1, "DESC"), QColor(192, 220, 192));
    EXPECT_EQ(sfondo(1, "QTA"), QColor(255, 232, 198));

    // Ctrl+Insert: a blank line before the current one.
    f->DBG_BOL->goToRow(1, col("DESC"));
    press(f->DBG_BOL, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    EXPECT_EQ(f->DBG_BOL->rowCount(), 5);
    const auto codice = [&b](uint32_t r) {
        b.Go(r);
        return b.GetTrimString("ARTICOLO");
    };
    EXPECT_EQ(codice(1), QStringLiteral("A1"));
    EXPECT_EQ(codice(2), QString());
    EXPECT_EQ(codice(3), QStringLiteral(".1"));
    EXPECT_EQ(f->DBG_BOL->currentRecNo(), 2u);

    servizi.prompts.answers.assign({3});
    f->DBG_BOL->onBandClick(0);
    EXPECT_EQ(f->Modo_ricerca_articolo, 3);
    EXPECT_EQ(f->DBG_BOL->model()->headerData(col("ARTICOLO"), Qt::Horizontal).toString(),
              QStringLiteral("codice ean"));
}

// The customer of a new document without the privacy consent: a warning
// when the warehouse settings ask for it, nothing once the consent is given.
TEST_F(GestioneDdt, PrivacyConsentWarnedForANewDocument)
{
    for (const bool consenso : {false, true}) {
        SCOPED_TRACE(consenso ? "consent given" : "no consent");
        modifica(tab_mag, 1, {{"SMORZAMEN", 1}});
        modifica(clienti, 1, {{"DATITRATTA", consenso ? QStringLiteral("S") : QString()}});
        servizi.prompts.calls.clear();
        TFM_GESDDT *f = apri_vendita();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(servizi.prompts.texts().contains(
                      QStringLiteral("ATTENZIONE ! Cliente con Trattamento Dati per la Privacy non specificato.")),
                  !consenso);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// Closing asks "ATTENZIONE ! Si è sicuri di uscire ?" (" Uscita ", No preset)
// exactly when ATTESCMOV names the transport documents ("D", any case) or
// every form ("X"), with or without lines; No keeps the form as it was.
// Another form's letter, or none, closes at once; F4 never asks and clears.
TEST_F(GestioneDdt, ClosingAsksWhenTheWarehouseSettingNamesTheForm)
{
    const struct
    {
        const char *attescmov;
        bool chiede;
    } casi[] = {{"", false}, {"U", false}, {"d", true}, {"XS", true}};
    for (const auto &c : casi)
        for (const bool righe : {false, true}) {
            SCOPED_TRACE(std::string(c.attescmov) + (righe ? " with a line" : " empty"));
            modifica(tab_mag, 1, {{"ATTESCMOV", QString::fromLatin1(c.attescmov)}});
            tab_mag.Unlock(0);
            TFM_GESDDT *f = righe ? apri_corpo_a2() : apri_vendita();
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->DBG_BOL->rowCount(), righe ? 1 : 0);
            servizi.prompts.calls.clear();
            servizi.prompts.answers = {7};
            f->TB_EXIT->click();
            pump();
            if (!c.chiede) {
                EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
                EXPECT_EQ(FM_GESDDT, nullptr);
                continue;
            }
            ASSERT_EQ(servizi.prompts.calls.size(), 1u);
            EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
            EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Uscita "));
            EXPECT_EQ(servizi.prompts.calls[0].flags & 0xFFF, 292);
            ASSERT_EQ(FM_GESDDT, f); // No: still open, unchanged
            EXPECT_EQ(f->DBG_BOL->rowCount(), righe ? 1 : 0);
            // F4 starts a new document without a word.
            servizi.prompts.calls.clear();
            press(f->DBG_BOL, Qt::Key_F9);
            ASSERT_FALSE(f->Nel_corpo());
            press(f->ED_RIFEORD, Qt::Key_F4);
            EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
            EXPECT_EQ(f->Documento().Buffer().RecCount(), 0u);
            EXPECT_EQ(int(f->AE_CODCAUSA->value()), 0);
            // Yes closes it.
            servizi.prompts.answers = {6};
            f->TB_EXIT->click();
            pump();
            EXPECT_EQ(servizi.prompts.calls.size(), 1u);
            EXPECT_EQ(FM_GESDDT, nullptr);
        }
    // While the whole program closes nothing is asked.
    modifica(tab_mag, 1, {{"ATTESCMOV", QStringLiteral("X")}});
    tab_mag.Unlock(0);
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    servizi.prompts.calls.clear();
    Sessione_corrente().Chiusura_programma = true;
    f->TB_EXIT->click();
    pump();
    Sessione_corrente().Chiusura_programma = false;
    EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
    EXPECT_EQ(FM_GESDDT, nullptr);
}

// A save says in the status bar what it stored: the sale of 10.03.2025 takes
// number 42 of counter 1 (41 so far); the hint comes back with the next page.
// The tool bar reads from " Uscita" on, in the form's order.
TEST_F(GestioneDdt, ToolBarButtonsInTheirOrder)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    QStringList mostrati;
    for (int i = 0; QLayoutItem *it = f->TB_TASTI->layout()->itemAt(i); ++i)
        if (it->widget() && !it->widget()->isHidden())
            mostrati << it->widget()->objectName();
    const QStringList attesi{QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                             QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE")};
    EXPECT_EQ(mostrati.mid(0, attesi.size()), attesi) << mostrati.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(f->TB_EXIT->text(), QStringLiteral(" Uscita"));
    f->close();
    pump();
}

// Every button of the bar with its caption and hint; a new document's
// status bar stays empty until the causal tells the next number.
TEST_F(GestioneDdt, ToolBarHintsAndTheStatusOfANewDocument)
{
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    const struct
    {
        const char *nome, *testo, *nota;
    } pulsanti[] = {
        {"TB_EXIT", " Uscita", "Uscita"},
        {"TB_PULIZIA", " F4 - Nuovo", "F4 - Pulizia video"},
        {"TB_CONF", " F10 - Salva", "F10 - Conferma il DDT"},
        {"TB_EMAIL", " F11 - Salva+Email", "F11 - Conferma il DDT e attiva l'invio della Email"},
        {"TB_TOTALE", " F8 - Totali", "F8 - Calcola il totale del DDT"},
        {"TB_ELIMINA", " F3 - Elimina", "F3 - Elimina il DDT"},
        {"TB_PRELIEVO", " Lista prelievo", "Lista Prelievo"},
        {"TB_ABILITA", " Abilita", "Abilita modifica dati"},
        {"TB_RISTAMPA", " Ristampa documento",
         "Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni effettuate"},
    };
    for (const auto &p : pulsanti) {
        SCOPED_TRACE(p.nome);
        auto *b = f->findChild<QAbstractButton *>(QString::fromLatin1(p.nome));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(p.testo));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(p.nota));
    }
    const auto vuota = [f] {
        EXPECT_EQ(f->SB_INFO->panelText(0), QString());
        EXPECT_EQ(f->SB_INFO->panelText(1), QString());
        EXPECT_TRUE(f->Testo_stato.isEmpty());
    };
    vuota();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° DDT disponibile : 42"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    vuota();
}

// With deposits managed each deposit box offers " " and then "n name" for
// the 32 deposits, and the line page titles the deposit figures.
TEST_F(GestioneDdt, DepositBoxesAndTheDepositStockCaption)
{
    modifica(tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    Tabella dep;
    apriTabella(dep, QStringLiteral("TAB_DEP"));
    if (dep.RecCount() == 0)
        aggiungi(dep, {{"DESC1", QStringLiteral("SEDE")}, {"DESC12", QStringLiteral("NEGOZIO")}});
    else
        modifica(dep, 1, {{"DESC1", QStringLiteral("SEDE")}, {"DESC12", QStringLiteral("NEGOZIO")}});
    dep.Close();
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    for (QComboBox *c : {static_cast<QComboBox *>(f->CB_DEPUSCITA), static_cast<QComboBox *>(f->CB_DEPENTRATA)}) {
        ASSERT_EQ(c->count(), 33);
        EXPECT_EQ(c->itemText(1), QStringLiteral("1 SEDE"));
        EXPECT_EQ(c->itemText(12), QStringLiteral("12 NEGOZIO"));
    }
    EXPECT_EQ(f->PN_GIADEP->text(), QStringLiteral("GIACENZA DEPOSITI"));
    f->close();
    pump();
}

TEST_F(GestioneDdt, SaveNamesTheStoredDocumentInTheStatusBar)
{
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A2");
    r.qta = 1;
    ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
    f->DBG_BOL->reload();
    servizi.prompts.answers.assign({6, 6, 6, 6});
    // The posting's progress, as the status bar showed it, under the
    // hourglass with the input held off.
    QStringList stati;
    int in_attesa = 0;
    const auto mostra = f->Documento().avanzamento;
    f->Documento().avanzamento = [&](const QString &testo) {
        mostra(testo);
        stati << f->SB_INFO->panelText(0);
        const QCursor *c = QApplication::overrideCursor();
        in_attesa += c && c->shape() == Qt::WaitCursor && ui::LongOperation::running() ? 1 : 0;
    };
    press(f->DBG_BOL, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    f->Documento().avanzamento = mostra;
    EXPECT_EQ(stati, (QStringList{" Aggiornamento Documento n° 42 del 10.03.2025 in corso...", " Riga 1 di 1 ...",
                                  " chiusura e riapertura tabelle ..."}));
    EXPECT_EQ(in_attesa, 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::LongOperation::running());
    bolle.Refresh();
    bolle.GoBottom();
    EXPECT_EQ(bolle.GetLong("NUMERO"), 42);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" DDT n° 42 del 10.03.2025 registrato"));
    // A refused save names nothing.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    press(f->DBG_BOL, Qt::Key_F10); // no lines
    EXPECT_FALSE(f->SB_INFO->panelText(1).contains(QStringLiteral("registrato")));
    // Back on the header by F9: its own hint and standing text.
    if (f->Nel_corpo())
        press(f->DBG_BOL, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_TRUE(f->SB_INFO->panelText(0).startsWith(QStringLiteral(" Inserimento")))
        << f->SB_INFO->panelText(0).toStdString();
}

// A deletion whose locks are given up leaves the document on screen, the
// bar enabled, the status as it was and the focus on the code.
TEST_F(GestioneDdt, DeletionGivenUpAtTheLocksLeavesTheStatus)
{
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers.assign({6, 6, 6, 6});
    press(f->DBG_BOL, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_NUMERO, QStringLiteral("42"));
    ASSERT_TRUE(f->Caricato);
    const QString stato0 = f->SB_INFO->panelText(0), stato1 = f->SB_INFO->panelText(1);
    struct Rinuncia : Finestra_blocco
    {
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override { return true; }
    };
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    Tabella altra;
    apriTabella(altra, QStringLiteral("BOLMOV"));
    ASSERT_TRUE(altra.Rlock(1));
    servizi.prompts.answers = {6};
    press(f->ED_RIFEORD, Qt::Key_F3);
    altra.Unlock(0);
    Ganci_lib().finestra_blocco = finestra;
    EXPECT_TRUE(f->Caricato);
    bolle.Refresh();
    bolle.Go(1);
    EXPECT_FALSE(bolle.IsDeleted());
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato0);
    EXPECT_EQ(f->SB_INFO->panelText(1), stato1);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA);
}

// One command per function key on each page's tool bar: F8 is the totals'
// on the header and the charge rows' on the lines.
TEST_F(GestioneDdt, OneCommandPerKeyOnEachPage)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    const auto tasti = [f] {
        std::map<int, QStringList> visti;
        for (QToolButton *q : f->TB_TASTI->findChildren<QToolButton *>())
            if (auto *b = dynamic_cast<ui::ToolButton *>(q); b && b->isVisible() && b->captionKey())
                visti[b->captionKey()] << b->objectName();
        return visti;
    };
    for (const bool corpo : {true, false, true}) {
        SCOPED_TRACE(corpo ? "lines" : "header");
        press(corpo ? f->AE_SSSS : static_cast<QWidget *>(f->DBG_BOL), Qt::Key_F9);
        ASSERT_EQ(f->Nel_corpo(), corpo);
        const std::map<int, QStringList> visti = tasti();
        for (const auto &[tasto, nomi] : visti)
            EXPECT_EQ(nomi.size(), 1) << nomi.join(QLatin1Char('+')).toStdString();
        EXPECT_EQ(visti.count(Qt::Key_F8) ? visti.at(Qt::Key_F8) : QStringList(),
                  QStringList{corpo ? QStringLiteral("TB_COSTI") : QStringLiteral("TB_TOTALE")});
    }
}

// A saved document whose causal names a print model that does not exist is
// not printed, and the user is told so; with the model it prints.
TEST_F(GestioneDdt, ASavedDocumentThatCannotBePrintedSaysSo)
{
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    const QString avviso = QStringLiteral("ATTENZIONE !\n\nDocumento salvato ma non stampato.\n\nModello di stampa "
                                          "\"DDT\" della causale non disponibile.");
    for (const bool modello : {false, true}) {
        SCOPED_TRACE(modello ? "with the print model" : "without it");
        if (modello) {
            ASSERT_TRUE(Modello_stampa(QStringLiteral("DDT"), QStringLiteral("DDT.rtm")));
        }
        TFM_GESDDT *f = apri_corpo_a2();
        ASSERT_NE(f, nullptr);
        servizi.prompts.calls.clear();
        servizi.prompts.answers.assign({6, 6, 6, 6});
        press(f->DBG_BOL, Qt::Key_F10);
        ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
        EXPECT_EQ(servizi.prompts.texts().contains(avviso), !modello)
            << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(stampe, modello ? 1 : 0);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
    bolle.Refresh();
    EXPECT_EQ(bolle.RecCount(), 2u); // both saved
    report::Report::setDeviceHook(vecchio);
}

// A code typed and left that is not found opens its list instead of a
// message, and nothing unknown stays in the field; the causal is taken only
// within the form's filter (a party side, invoice counter up to 30).
TEST_F(GestioneDdt, UnknownCodesOpenTheirListsAndTheCausalFilterHolds)
{
    const uint32_t senza_lato = aggiungi(causali, {{"DESC", QStringLiteral("SENZA LATO")},
                                                   {"TIPO", QStringLiteral("B")},
                                                   {"CONTA_BL", 1},
                                                   {"BOLLA_DAFT", QStringLiteral("E")}});
    const uint32_t oltre = aggiungi(causali, {{"DESC", QStringLiteral("CONTATORE OLTRE")},
                                              {"TIPO", QStringLiteral("B")},
                                              {"CLI_FOR", QStringLiteral("C")},
                                              {"CONTA_BL", 1},
                                              {"CONTA_DC", 31},
                                              {"BOLLA_DAFT", QStringLiteral("E")}});
    modifica(causali, vendita, {{"COMMESSA", 12}});
    causali.Unlock(0);
    QStringList aperte;
    QString filtro;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        aperte << t.Nome();
        filtro = p.filtro_sql;
        return 0;
    };
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Documento().causale.codice, int(vendita));
    EXPECT_EQ(f->AE_COMMESSA->value(), 12); // the causal's job, missing from DESCCOM
    const struct
    {
        ui::AlignEdit *campo;
        const char *tabella;
    } numeri[] = {
        {f->AE_PAGAMENTO, "CONDPAG"}, {f->AE_CODAGE, "AGENTI"}, {f->AE_CODVET, "VETTORI"}, {f->AE_COMMESSA, "DESCCOM"}};
    for (const auto &c : numeri) {
        aperte.clear();
        servizi.prompts.calls.clear();
        campo(c.campo, QStringLiteral("66"));
        EXPECT_EQ(aperte, QStringList{QString::fromLatin1(c.tabella)});
        EXPECT_EQ(c.campo->value(), 0) << c.tabella;
        EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    }
    aperte.clear();
    campo(f->ED_ESEIVA, QStringLiteral("ZZ"));
    EXPECT_EQ(aperte, QStringList{QStringLiteral("TAB_IVA")});

    for (const int codice : {int(senza_lato), int(oltre), 99}) {
        aperte.clear();
        servizi.prompts.calls.clear();
        campo(f->AE_CODCAUSA, QString::number(codice));
        EXPECT_EQ(aperte, QStringList{QStringLiteral("CAUSAMAG")}) << codice;
        EXPECT_TRUE(filtro.contains(QStringLiteral("CONTA_DC<=30"))) << filtro.toStdString();
        EXPECT_EQ(f->Documento().causale.codice, 0) << codice;
        EXPECT_EQ(f->AE_CODCAUSA->value(), 0) << codice;
        EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    }
    Ganci_lib().liste.lista = {};
}

// The causal's job is proposed on screen; the document carries it only
// when DESCCOM has it, as it carries a job typed that DESCCOM has.
TEST_F(GestioneDdt, TheJobStoredIsOneOfTheJobsArchive)
{
    Tabella desccom;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    aggiungi(desccom, {{"COMMESSA", 31}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    desccom.Close();
    modifica(causali, vendita, {{"COMMESSA", 12}});
    causali.Unlock(0);
    const auto salva = [&](TFM_GESDDT *f) {
        press(f->AE_SSSS, Qt::Key_F9);
        EXPECT_TRUE(f->Nel_corpo());
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 1;
        EXPECT_TRUE(f->Documento().Aggiungi_riga(r));
        f->DBG_BOL->reload();
        servizi.prompts.answers.assign({6, 6, 6, 6});
        press(f->DBG_BOL, Qt::Key_F10);
        EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
        bolle.Refresh();
        bolle.GoBottom();
        return bolle.GetLong("COMMESSA");
    };
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->AE_COMMESSA->value(), 12);
    EXPECT_EQ(salva(f), 0);

    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_COMMESSA, QStringLiteral("31"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(salva(f), 31);
}

// The exemption typed shows its description; the card reader (F2) makes
// the card's customer the party, an unknown card says so; the name typed
// finds the party, an unknown one opens the list.
TEST_F(GestioneDdt, ExemptionDescriptionCardReaderAndPartyName)
{
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("E8")},
                       {"DESCRIZION", QStringLiteral("NON IMPONIBILE ART. 8")},
                       {"ESENZIONE", QStringLiteral("ART. 8")},
                       {"NATNEW", QStringLiteral("N3.1")},
                       {"ACC4", QStringLiteral("V")}});
    aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 8}, {"NUMERO", 1}, {"CFIDELITY", QStringLiteral("CARD08")}});
    tab_iva.Unlock(0);
    clicard.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    campo(f->ED_ESEIVA, QStringLiteral("e8"));
    EXPECT_EQ(f->LB_D_ESEIVA->text(), QStringLiteral("NON IMPONIBILE ART. 8"));

    press(f->AE_MMCC, Qt::Key_F2);
    EXPECT_TRUE(f->ED_CFIDELITY->hasFocus());
    campo(f->ED_CFIDELITY, QStringLiteral("nessuna"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Card Fidelity n° NESSUNA inesistente."));
    EXPECT_EQ(f->ED_CFIDELITY->text(), QString());
    EXPECT_EQ(f->Documento().testata.ssss, 7);
    campo(f->ED_CFIDELITY, QStringLiteral("card08"));
    EXPECT_EQ(f->Documento().testata.mmcc, 1);
    EXPECT_EQ(f->Documento().testata.ssss, 8);
    EXPECT_EQ(f->LB_D_RAGIONE->text().left(15), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(f->ED_CLIFOR->text(), QStringLiteral("COMUNE DI PROVA"));

    campo(f->ED_CLIFOR, QStringLiteral("mario bianchi"));
    EXPECT_EQ(f->Documento().testata.ssss, 7);
    int liste = 0;
    Ganci_lib().liste.clienti = [&liste](Tabella &) {
        ++liste;
        return 0;
    };
    campo(f->ED_CLIFOR, QStringLiteral("nessuno"));
    EXPECT_EQ(liste, 1);
    Ganci_lib().liste.clienti = {};
}

// The causal proposes the counter's document code and a deposit (its own,
// else the user's, else the first); an account typed that is not on file
// opens the party list.
TEST_F(GestioneDdt, CausalProposesCodeAndDepositAndAnUnknownAccountOpensTheList)
{
    modifica(tab_mag, 1, {{"SIGLA1", QStringLiteral("ab")}, {"SIGLA2", QStringLiteral("FOR")}});
    tab_mag.Unlock(0);
    const uint32_t senza_deposito = aggiungi(causali, {{"DESC", QStringLiteral("DDT SENZA DEPOSITO")},
                                                       {"TIPO", QStringLiteral("B")},
                                                       {"CLI_FOR", QStringLiteral("C")},
                                                       {"GIACENZA", QStringLiteral("-")},
                                                       {"CONTA_BL", 2},
                                                       {"BOLLA_DAFT", QStringLiteral("E")}});
    causali.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("AB"));
    EXPECT_TRUE(f->ED_SIGLA->toolTip().startsWith(QStringLiteral("Codici particolari :\r\nIND - ")));
    EXPECT_EQ(f->BTR_NUMERO->toolTip(), QStringLiteral("Ricerca i Documenti"));
    EXPECT_EQ(f->BTR_CAUSALE->toolTip(), QStringLiteral("Ricerca la causale"));
    // No document chosen: back on the number.
    Ganci_lib().liste_documenti[Lista_documenti::Ddt] = [](Parametri_lista_documenti &) { return 0; };
    f->ME_DATA->setFocus();
    windowClick(f->BTR_NUMERO);
    Ganci_lib().liste_documenti[Lista_documenti::Ddt] = {};
    EXPECT_EQ(QApplication::focusWidget(), f->AE_NUMERO);
    const struct
    {
        int utente, atteso;
    } casi[] = {{3, 3}, {0, 1}, {40, 1}};
    for (const auto &c : casi) {
        Sessione_corrente().Deposito_utente = c.utente;
        campo(f->AE_CODCAUSA, QString::number(senza_deposito));
        EXPECT_EQ(f->CB_DEPUSCITA->currentIndex(), c.atteso) << c.utente;
        EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("FOR"));
        campo(f->AE_CODCAUSA, QString::number(vendita));
        EXPECT_EQ(f->CB_DEPUSCITA->currentIndex(), 1); // the causal's own
    }
    Sessione_corrente().Deposito_utente = 0;

    int liste = 0;
    Ganci_lib().liste.clienti = [&liste](Tabella &) {
        ++liste;
        return 0;
    };
    servizi.prompts.calls.clear();
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("99"));
    EXPECT_EQ(liste, 1);
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Cliente inesistente")));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->Documento().testata.ssss, 7);
    Ganci_lib().liste.clienti = {};

    // A supplier's document has no payment terms nor agent to look up.
    EXPECT_TRUE(f->BTR_PAGAMENTO->isEnabled());
    campo(f->AE_CODCAUSA, QString::number(reso));
    EXPECT_FALSE(f->BTR_PAGAMENTO->isEnabled());
    EXPECT_FALSE(f->BTR_AGENTE->isEnabled());
}

// Another causal on a new document starts it again: the party chosen goes,
// the number and the date typed stay.
TEST_F(GestioneDdt, AnotherCausalStartsTheDocumentAgain)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Documento().testata.ssss, 7);
    campo(f->AE_NUMERO, QStringLiteral("12"));
    campo(f->AE_CODCAUSA, QString::number(inserito));
    EXPECT_EQ(f->Documento().causale.codice, int(inserito));
    EXPECT_EQ(f->Documento().testata.ssss, 0);
    EXPECT_EQ(f->AE_SSSS->text(), QString());
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QString());
    EXPECT_EQ(f->AE_NUMERO->value(), 12);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 3, 10));
}

// The header's captions as the users know them; the outer pages by their
// full names; the form stays above the program's other windows.
TEST_F(GestioneDdt, HeaderCaptions)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    QStringList testi;
    for (QLabel *l : f->findChildren<QLabel *>())
        testi << l->text();
    for (const char *t : {"Vs. Ordine", "Sconto p.nto", "Consegna a mezzo", "Aspetto esteriore", "Trasporto"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_DATI)), QStringLiteral("Dati documento"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_CORPO)), QStringLiteral("Dettaglio documento"));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Every header field takes the length of its stored field and no more.
TEST_F(GestioneDdt, HeaderFieldLengths)
{
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    const std::pair<const char *, int> lunghezze[] = {
        {"AE_NUMERO", 6},     {"ED_SIGLA", 3},       {"AE_COMMESSA", 7},    {"AE_CODCAUSA", 3},    {"AE_MMCC", 4},
        {"AE_SSSS", 4},       {"ED_CLIFOR", 30},     {"ED_CFIDELITY", 15},  {"AE_SCONTO1", 5},     {"AE_SCONTO2", 5},
        {"ED_RIFEORD", 20},   {"ED_ESEIVA", 4},      {"AE_NCARD", 3},       {"ED_DICINT", 24},     {"AE_PAGAMENTO", 3},
        {"AE_SCONTOPAG", 5},  {"AE_CODAGE", 4},      {"AE_PROVAGE", 5},     {"ED_CAUSALE", 30},    {"ED_NOTE", 35},
        {"AE_ACCONTO", 15},   {"ED_DESTINATAR", 60}, {"ED_CONS_INDIR", 60}, {"ED_CONS_LOCAL", 60}, {"ED_REFERENTE", 80},
        {"AE_CODVET", 3},     {"ED_VETTORE", 30},    {"ED_VET_INDIR", 30},  {"ED_VET_CAP", 5},     {"ED_VET_LOCAL", 30},
        {"ED_VET_PROVI", 2},  {"AE_COLLI", 6},       {"AE_PESO", 13},       {"ED_ORAINIZIO", 5},   {"ED_ORARITIRO", 5},
        {"ED_ORD_ID", 20},    {"ED_ORD_CUP", 15},    {"ED_ORD_CIG", 15},    {"ED_ORD_COM", 30},    {"ED_NOTECAU1", 100},
        {"ED_NOTECAU2", 100}, {"ED_NOTECAU3", 100}};
    for (const auto &[nome, lunghezza] : lunghezze) {
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        EXPECT_EQ(e->maxLength(), lunghezza) << nome;
    }
    f->close();
    pump();
}

// A card typed is taken when issued by the document's date and with credit
// left; a spent one opens the party's cards. Every reset puts the card
// number out of reach until a causal managing cards is chosen.
TEST_F(GestioneDdt, CardTypedNeedsCreditLeft)
{
    modifica(causali, vendita, {{"CARD", 1}});
    causali.Unlock(0);
    aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 2}, {"TOTCAR", 50}, {"TOTUTI", 50}});
    clicard.Unlock(0);
    QStringList aperte;
    Ganci_lib().liste.lista = [&aperte](Tabella &t, const Parametri_lista &) {
        aperte << t.Nome();
        return 0;
    };
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->AE_NCARD->isEnabled());
    campo(f->AE_NCARD, QStringLiteral("1"));
    EXPECT_EQ(f->Documento().testata.record_carta, carta);
    EXPECT_TRUE(aperte.isEmpty());
    campo(f->AE_NCARD, QStringLiteral("2"));
    EXPECT_EQ(aperte, QStringList{QStringLiteral("CLICARD")});
    EXPECT_EQ(f->Documento().testata.record_carta, 0u);
    EXPECT_EQ(f->AE_NCARD->text(), QString());
    Ganci_lib().liste.lista = {};
    press(f->ED_RIFEORD, Qt::Key_F4);
    EXPECT_FALSE(f->AE_NCARD->isEnabled());
    EXPECT_FALSE(f->BTR_NCARD->isEnabled());
    campo(f->AE_CODCAUSA, QString::number(vendita));
    EXPECT_TRUE(f->AE_NCARD->isEnabled());
    EXPECT_TRUE(f->BTR_NCARD->isEnabled());
}

// Every reset proposes the transport's start now and the ordinary mail.
TEST_F(GestioneDdt, ResetProposesTheTransportStartAndTheOrdinaryMail)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    const auto proposti = [f] {
        EXPECT_EQ(f->ME_DATAINIZIO->date(), Oggi());
        // "h:mm": no leading zero before ten o'clock.
        const QTime adesso = QTime::currentTime();
        EXPECT_TRUE(f->ED_ORAINIZIO->text() == adesso.toString(QStringLiteral("h:mm")) ||
                    f->ED_ORAINIZIO->text() == adesso.addSecs(-60).toString(QStringLiteral("h:mm")))
            << f->ED_ORAINIZIO->text().toStdString();
        EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
        EXPECT_FALSE(f->Email.CY_EMA_2->isChecked());
    };
    proposti();
    f->ME_DATAINIZIO->setDate(QDate(2025, 1, 2));
    f->ED_ORAINIZIO->setText(QStringLiteral("7:15"));
    f->Email.CY_EMA_1->setChecked(false);
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    proposti();
}

// A customer chosen for a new document brings its conditions: the
// warehouse's payment terms when its own are missing, price list 1 for an
// unknown list, its carrier with the pick-up now, the carriage, "IDEM"
// without a destination, the declaration of intent and the recipient code.
TEST_F(GestioneDdt, CustomerConditionsOfANewDocument)
{
    Tabella vettori;
    apriTabella(vettori, QStringLiteral("VETTORI"));
    const uint32_t vettore = aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("TRASPORTI ROSSI")},
                                                {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                                                {"LOCALITA", QStringLiteral("LODI")},
                                                {"PROVINCIA", QStringLiteral("LO")},
                                                {"CAP", QStringLiteral("26900")}});
    vettori.Unlock(0);
    modifica(tab_mag, 1, {{"CODPAGAME", double(ricevute)}});
    tab_mag.Unlock(0);
    modifica(clienti, 1,
             {{"COD_PAG", 0},
              {"LISTINO", 31},
              {"COD_VET", double(vettore)},
              {"SPEDIZIONE", QStringLiteral("Franco")},
              {"SCONTO_1", 5},
              {"DIC_INTENT", QStringLiteral("12345678901234567-000001 15.01.2025")}});
    clienti.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Documento().testata.ssss, 7);
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(ricevute));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
    EXPECT_TRUE(f->AE_SCONTO2->text().isEmpty()) << f->AE_SCONTO2->text().toStdString(); // 0: empty
    EXPECT_EQ(int(f->AE_CODVET->value()), int(vettore));
    EXPECT_EQ(f->ED_VETTORE->text(), QStringLiteral("TRASPORTI ROSSI"));
    EXPECT_EQ(f->ED_VET_LOCAL->text(), QStringLiteral("LODI"));
    EXPECT_EQ(f->ME_DATARITIRO->date(), Oggi());
    EXPECT_EQ(f->CB_PORTO->currentText(), QStringLiteral("Franco"));
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("IDEM"));
    EXPECT_EQ(f->ED_DICINT->text(), QStringLiteral("12345678901234567-000001"));
    EXPECT_EQ(f->ME_DICINT->date(), QDate(2025, 1, 15));
    const auto *indice = f->findChild<QLabel *>(QStringLiteral("PN_D_INDICEPA"));
    ASSERT_NE(indice, nullptr);
    EXPECT_EQ(indice->text(), QStringLiteral("M5UXCR1"));

    // Without a code of its own the recipient code follows the country.
    struct Caso
    {
        const char *iso, *atteso;
    };
    for (const Caso c : {Caso{"", "0000000"}, Caso{"it", "0000000"}, Caso{"DE", "XXXXXXX"}}) {
        SCOPED_TRACE(c.iso);
        modifica(clienti, 2, {{"INDICEPA", QString()}, {"CODISO", QString::fromLatin1(c.iso)}});
        clienti.Unlock(0);
        campo(f->AE_SSSS, QStringLiteral("7"));
        campo(f->AE_SSSS, QStringLiteral("8"));
        ASSERT_EQ(f->Documento().testata.ssss, 8);
        EXPECT_EQ(indice->text(), QString::fromLatin1(c.atteso));
    }
}

// The option file's price list of a new document (list 2 for one out of
// range) and its "Aspetto esteriore" entries, empty ones skipped.
TEST_F(GestioneDdt, OptionFilePriceListAndAppearanceList)
{
    const QStringList normale{QString(),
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
    struct Caso
    {
        const char *ini;
        int listino;
        QStringList aspetti;
    };
    const Caso casi[] = {
        {nullptr, 1, normale},
        {"LISDEF=30\r\n", 30, normale},
        {"LISDEF=0\r\n", 2, normale},
        {"LISDEF=31\r\n", 2, normale},
        {"NUMASP=3\r\nASP1=Bancale\r\nASP2=\r\nASP3=Rotolo\r\n",
         1,
         {QString(), QStringLiteral("Bancale"), QStringLiteral("Rotolo")}},
    };
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ini ? c.ini : "no file");
        QFile::remove(controlli.filePath(QStringLiteral("M_GESDDT.ini")));
        if (c.ini) {
            QFile ini(controlli.filePath(QStringLiteral("M_GESDDT.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QByteArray("[ATTIVA]\r\n") + c.ini);
        }
        ui::openForm(FM_GESDDT);
        TFM_GESDDT *f = FM_GESDDT;
        ASSERT_NE(f, nullptr);
        showActive(f);
        EXPECT_EQ(f->CB_LISTINO->currentIndex() + 1, c.listino);
        QStringList voci;
        for (int i = 0; i < f->CB_ASPETTO->count(); ++i)
            voci << f->CB_ASPETTO->itemText(i);
        EXPECT_EQ(voci, c.aspetti);
        // F4 proposes the same list again.
        f->CB_LISTINO->setCurrentIndex(4);
        press(f->AE_CODCAUSA, Qt::Key_F4);
        pump();
        EXPECT_EQ(f->CB_LISTINO->currentIndex() + 1, c.listino);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// A quantity typed counts the line's packages from the pieces per pack
// unless CALCOLO COLLI is 1; CONTROLLO PEZZI MINIMI tells a quantity below
// one pack.
TEST_F(GestioneDdt, PackagesAndMinimumQuantityFollowTheOptionFile)
{
    modifica(articoli, a1, {{"PEZZIXCONF", 6}});
    articoli.Unlock(0);
    const QString minima = QStringLiteral("ATTENZIONE !\n\nQtà minima da selezionare : 6");
    struct Caso
    {
        const char *ini, *qta;
        int colli;
        bool avviso;
    };
    const Caso casi[] = {
        {"", "8", 2, false},
        {"CALCOLO COLLI=1\r\n", "8", 0, false},
        {"", "4", 1, false},
        {"CONTROLLO PEZZI MINIMI=1\r\n", "4", 1, true},
        {"CONTROLLO PEZZI MINIMI=1\r\n", "6", 1, false},
    };
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.ini) + c.qta);
        {
            QFile ini(controlli.filePath(QStringLiteral("M_GESDDT.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QByteArray("[ATTIVA]\r\n") + c.ini);
        }
        servizi.prompts.calls.clear();
        TFM_GESDDT *f = apri_corpo();
        ASSERT_NE(f, nullptr);
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 1;
        ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
        f->DBG_BOL->reload();
        ASSERT_TRUE(cellaRiga(f, 0, "QTA", QString::fromLatin1(c.qta)));
        Tabella &b = f->Documento().Buffer();
        b.Go(1);
        EXPECT_EQ(b.GetInteger("COLLI"), c.colli);
        EXPECT_EQ(servizi.prompts.texts().contains(minima), c.avviso);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// With nothing overdue the label shows the customer's balance, unless
// SOLOSCADENZE is 1.
TEST_F(GestioneDdt, BalanceShownWhenNothingIsOverdue)
{
    Tabella clstofat;
    apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
    aggiungi(clstofat, {{"MMCC", 1}, {"SSSS", 7}, {"TOTGEN", 150}, {"TOTINC", 50}});
    clstofat.Unlock(0);
    modifica(tab_mag, 1, {{"SCADUTO", QStringLiteral("X")}});
    tab_mag.Unlock(0);
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    for (const bool solo_scadenze : {false, true}) {
        SCOPED_TRACE(solo_scadenze);
        {
            QFile ini(controlli.filePath(QStringLiteral("M_GESDDT.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(solo_scadenze ? "[ATTIVA]\r\nSOLOSCADENZE=1\r\n" : "[ATTIVA]\r\n");
        }
        TFM_GESDDT *f = apri_vendita();
        ASSERT_NE(f, nullptr);
        const QString testo = f->LB_D_SCADUTO->text().simplified();
        EXPECT_EQ(testo, solo_scadenze ? QString() : QStringLiteral("Saldo € 100,00"));
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// A blocked customer leaves nothing of the party before it: name, labels,
// recipient code and mail addresses.
TEST_F(GestioneDdt, BlockedCustomerClearsTheParty)
{
    modifica(clienti, 1,
             {{"EMAILFT", QStringLiteral("fatture@bianchi.it")},
              {"CORTESEFT", QStringLiteral("Sig. Bianchi")},
              {"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
    clienti.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("fatture@bianchi.it"));
    f->Email.ED_EMAIL[3]->setText(QStringLiteral("altro@bianchi.it"));
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente"));
    EXPECT_EQ(f->Documento().testata.ssss, 0);
    for (QLineEdit *e : f->Email.ED_EMAIL)
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(f->Email.ED_CORATT->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_EMAIL_PEC->text().isEmpty());
    for (QLabel *l : {f->LB_D_RAGIONE, f->LB_D_INDIRIZZO, f->PN_D_INDICEPA})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}

// Terms chosen from the payments list empty the down payment typed before
// it; the field stays open for terms without cash instalments.
TEST_F(GestioneDdt, PaymentTermsChosenEmptyTheDownPayment)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->AE_ACCONTO->isEnabled());
    for (const uint32_t scelta : {uint32_t(ricevute), 0u}) {
        SCOPED_TRACE(scelta);
        f->AE_ACCONTO->setText(QStringLiteral("50"));
        Ganci_lib().liste.lista = [scelta](Tabella &t, const Parametri_lista &) {
            if (scelta > 0)
                t.Go(scelta);
            return int(scelta);
        };
        f->findChild<QPushButton *>(QStringLiteral("BTR_PAGAMENTO"))->click();
        pump();
        EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(scelta));
        EXPECT_TRUE(f->AE_ACCONTO->text().isEmpty()) << f->AE_ACCONTO->text().toStdString();
        EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
    }
    Ganci_lib().liste.lista = {};

    // Typed: the same terms again keep the down payment, other terms empty it.
    const uint32_t rimessa = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA 30")}, {"TIPO1", 3}});
    condpag.Unlock(0);
    campo(f->AE_PAGAMENTO, QString::number(ricevute));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    f->AE_ACCONTO->setText(QStringLiteral("50"));
    campo(f->AE_PAGAMENTO, QString::number(ricevute));
    EXPECT_EQ(f->AE_ACCONTO->text().trimmed(), QStringLiteral("50"));
    campo(f->AE_PAGAMENTO, QString::number(rimessa));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA 30"));
    EXPECT_TRUE(f->AE_ACCONTO->text().isEmpty()) << f->AE_ACCONTO->text().toStdString();
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
}

// Only NOTE2 "**" (trailing blanks aside) blocks the customer.
TEST_F(GestioneDdt, BlockedCustomerOnlyByTwoStars)
{
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    struct Caso
    {
        const char *note2;
        bool bloccato;
    };
    for (const Caso c : {Caso{"**", true}, Caso{"**    ", true}, Caso{"** pagatore lento", false}, Caso{" **", false},
                         Caso{"*", false}}) {
        SCOPED_TRACE(c.note2);
        modifica(clienti, 2, {{"NOTE2", QString::fromLatin1(c.note2)}});
        clienti.Unlock(0);
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        ASSERT_EQ(f->Documento().testata.ssss, 7);
        servizi.prompts.calls.clear();
        campo(f->AE_SSSS, QStringLiteral("8"));
        EXPECT_EQ(f->Documento().testata.ssss, c.bloccato ? 0 : 8);
        EXPECT_EQ(servizi.prompts.texts().contains(
                      QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente")),
                  c.bloccato);
    }
}

// The destinations list gives the document its destination record (the
// agent's commission of that destination reads it); none chosen, or the
// customer's defaults, leave none. The agents list offers active agents.
TEST_F(GestioneDdt, DestinationChosenAndActiveAgentsListed)
{
    Tabella clidesti, agenti;
    apriTabella(clidesti, QStringLiteral("CLIDESTI"));
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(clidesti, {{"MMCC", 1}, {"SSSS", 8}, {"DESTI_CONS", QStringLiteral("ALTRO CLIENTE")}});
    const uint32_t nord = aggiungi(clidesti, {{"MMCC", 1},
                                              {"SSSS", 7},
                                              {"DESTI_CONS", QStringLiteral("MAGAZZINO NORD")},
                                              {"INDIR_CONS", QStringLiteral("VIA LARGA 9")},
                                              {"CAP_CONS", QStringLiteral("20090")},
                                              {"CAPLO_CONS", QStringLiteral("SEGRATE")},
                                              {"PRO_CONS", QStringLiteral("MI")},
                                              {"REFERENTE", QStringLiteral("SIG. NERI")},
                                              {"TELEFONO", QStringLiteral("02 555")},
                                              {"PROV_AGENT", 4}});
    clidesti.Unlock(0);
    aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("ROSSI")}});
    aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("VERDI")}, {"ATTIVO", 1}});
    aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("BIANCHI")}});
    agenti.Unlock(0);
    uint32_t scelta = 0;
    QStringList offerti;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        if (t.Nome().compare(QStringLiteral("AGENTI"), Qt::CaseInsensitive) == 0) {
            for (t.GoTop(); !t.Eof(); t.Skip(1))
                offerti << t.GetTrimString("NOMINATIVO");
            return 0;
        }
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Documento().testata.record_destinazione, 0u);
    scelta = nord;
    f->BTR_DESTIClick();
    EXPECT_EQ(f->Documento().testata.record_destinazione, nord);
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("MAGAZZINO NORD"));
    EXPECT_EQ(f->ED_CONS_LOCAL->text(), QStringLiteral("20090 SEGRATE MI"));
    EXPECT_EQ(f->ED_REFERENTE->text(), QStringLiteral("SIG. NERI 02 555"));
    // Another customer of a new document: its own address again.
    campo(f->AE_SSSS, QStringLiteral("8"));
    ASSERT_EQ(f->Documento().testata.ssss, 8);
    EXPECT_EQ(f->Documento().testata.record_destinazione, 0u);
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->BTR_DESTIClick();
    ASSERT_EQ(f->Documento().testata.record_destinazione, nord);
    scelta = 0;
    f->BTR_DESTIClick();
    EXPECT_EQ(f->Documento().testata.record_destinazione, 0u);
    EXPECT_TRUE(f->ED_DESTINATAR->text().isEmpty());

    f->findChild<QPushButton *>(QStringLiteral("BTR_AGENTE"))->click();
    pump();
    offerti.sort();
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("BIANCHI"), QStringLiteral("ROSSI")}));
    Ganci_lib().liste.lista = {};
}

// A customer 40 days overdue against a limit of 30 days, with a collection
// still to come: the password message takes the credit check's first line
// with its line feed; Esc empties the form, the password keeps the customer.
TEST_F(GestioneDdt, OverdueCustomerNeedsTheAdministratorPassword)
{
    password_amministratore();
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    {
        QFile ini(controlli.filePath(QStringLiteral("M_GESDDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ATTIVA]\r\nGGAOLFATDAINC=30\r\nSALDOEC=2\r\n");
    }
    modifica(tab_mag, 1, {{"SCADUTO", QStringLiteral("X")}});
    tab_mag.Unlock(0);
    Tabella fatest;
    apriTabella(fatest, QStringLiteral("FATEST"));
    const QDate vecchia = Oggi().addDays(-40), recente = Oggi().addDays(-5);
    aggiungi(fatest, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 31}, {"DATA", vecchia}, {"TGEN", 100}, {"TINC", 30}});
    aggiungi(fatest, {{"MMCC", 1},
                      {"SSSS", 7},
                      {"NUMERO", 44},
                      {"DATA", recente},
                      {"TGEN", 50},
                      {"TINC", 50},
                      {"DATAINC", Oggi().addDays(10)}});
    fatest.Unlock(0);
    const QString coda =
        QStringLiteral("\n\nIl documento è scaduto da 40 giorni, 10 giorni oltre\nil limite consentito impostato "
                       "per il controllo Clienti.\n\n Per emettere nuovi documenti al Cliente bisogna inputare "
                       "la\n password di amministratore.");
    for (const bool con_password : {false, true}) {
        SCOPED_TRACE(con_password);
        QString messaggio, testo;
        driveModal({[&](QWidget *m) {
            testo = FM_GESDDT ? FM_GESDDT->LB_D_OLDFATDAINC->text() : QString();
            for (QLabel *l : m->findChildren<QLabel *>())
                if (l->text().contains(QStringLiteral("scaduto da")))
                    messaggio = l->text();
            auto *ed = m->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
            ASSERT_NE(ed, nullptr);
            ed->setFocus();
            if (con_password) {
                type(ed, QStringLiteral("INIZIALE"));
                press(ed, Qt::Key_Return);
            }
            if (m->isVisible())
                press(m->focusWidget(), Qt::Key_Escape);
        }});
        TFM_GESDDT *f = apri_vendita();
        ASSERT_NE(f, nullptr);
        // The check's text: the late invoice, then the collection to come.
        const qsizetype a_capo = testo.indexOf(QStringLiteral("\n\r"));
        ASSERT_GT(a_capo, 0) << testo.toStdString();
        const QString ritardo = testo.left(a_capo);
        EXPECT_TRUE(
            ritardo.startsWith(QStringLiteral("Fattura n° 31 del ") + vecchia.toString(QStringLiteral("dd.MM.yyyy"))))
            << ritardo.toStdString();
        EXPECT_TRUE(ritardo.endsWith(QStringLiteral("(40 gg di ritardo)"))) << ritardo.toStdString();
        EXPECT_TRUE(testo.mid(a_capo + 2).startsWith(QStringLiteral("Fattura n° 44 del "))) << testo.toStdString();
        EXPECT_EQ(messaggio, QStringLiteral(" ATTENZIONE !\n\n") + ritardo + QStringLiteral("\n") + coda);
        EXPECT_EQ(f->Documento().testata.ssss, con_password ? 7 : 0);
        EXPECT_EQ(f->Documento().causale.codice, con_password ? int(vendita) : 0);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// With QTACAMPAGNA 1 the quantity check of a line counts the article's
// quantity held for a sales campaign running on the document's date.
TEST_F(GestioneDdt, CampaignQuantitiesEnterTheLineCheckWithTheOption)
{
    Tabella campadet;
    apriTabella(campadet, QStringLiteral("CAMPADET"));
    aggiungi(campadet, {{"ARTICOLO", QStringLiteral("A1")},
                        {"DATAINI", QDate(2025, 3, 1)},
                        {"DATAFIN", QDate(2025, 3, 31)},
                        {"QTA", 15}});
    campadet.Unlock(0);
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    for (const bool campagna : {false, true}) {
        SCOPED_TRACE(campagna);
        {
            QFile ini(controlli.filePath(QStringLiteral("M_GESDDT.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(campagna ? "[ATTIVA]\r\nQTACAMPAGNA=1\r\n" : "[ATTIVA]\r\n");
        }
        servizi.prompts.calls.clear();
        TFM_GESDDT *f = apri_corpo();
        ASSERT_NE(f, nullptr);
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 1;
        ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
        f->DBG_BOL->reload();
        cellaRiga(f, 0, "QTA", QStringLiteral("2"));
        bool detto = false;
        for (const QString &t : servizi.prompts.texts())
            detto = detto || t.contains(QStringLiteral("Qtà in Campagna : "));
        EXPECT_EQ(detto, campagna) << servizi.prompts.texts().join(u'|').toStdString();
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// The "Modello" button beside the number opens the report designer on the
// causal's print template, "Prelievo" beside the causal on the picking
// list's.
TEST_F(GestioneDdt, DesignerOpensOnTheCausalsModel)
{
    modifica(causali, vendita, {{"MODULO", QStringLiteral("DDTPROVA")}});
    causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("DDTPROVA"), QStringLiteral("DDT.rtm")));
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->JvImageSquare20, nullptr);
    QStringList titoli;
    driveModal({[&titoli](QWidget *d) {
        titoli << d->windowTitle();
        d->close();
    }});
    f->JvImageSquare20->click();
    pump();
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[0].endsWith(QStringLiteral("DDT.rtm"))) << titoli[0].toStdString();
    // The one beside the causal, on the picking list's template.
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELDDT"), QStringLiteral("PRELDDT.rtm")));
    ASSERT_NE(f->JvImageSquare68, nullptr);
    driveModal({[&titoli](QWidget *d) {
        titoli << d->windowTitle();
        d->close();
    }});
    f->JvImageSquare68->click();
    pump();
    ASSERT_EQ(titoli.size(), 2) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[1].endsWith(QStringLiteral("PRELDDT.rtm"))) << titoli[1].toStdString();
}

// The costs button (and F8) is there only when the causal takes article
// lines; a causal that does shows it (OneCommandPerKeyOnEachPage).
TEST_F(GestioneDdt, AdditionalCostsOnlyWhereTheCausalTakesArticles)
{
    modifica(causali, vendita, {{"SELARTICO", QStringLiteral("M")}});
    causali.Unlock(0);
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->TB_COSTI->isVisible());
    press(f->DBG_BOL, Qt::Key_F8);
    EXPECT_NE(ultimo(), QStringLiteral("Articoli con attivazione per calcolo costi inesistenti."));
}

// F8 on the lines adds the charge lines and comes back to the line it
// started from, the status bar as it was.
TEST_F(GestioneDdt, AdditionalCostsComeBackToTheCurrentLine)
{
    Tabella artvar(QStringLiteral("ARTVAR"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRA")},
                      {"DESC", QStringLiteral("TRASPORTO FORFETTARIO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 0.5}});
    artvar.Close();
    modifica(articoli, a1, {{"CODICETRA", QStringLiteral("TRA")}});
    articoli.Unlock(0);
    TFM_GESDDT *f = apri_corpo();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    d.Tabella_di(QStringLiteral("ARTVAR")).Refresh();
    for (const char *codice : {"A1", "A2"}) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 2;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    f->DBG_BOL->reload();
    f->DBG_BOL->goToRow(1);
    const QString stato = f->SB_INFO->panelText(0);
    f->TB_COSTI->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Calcolo Costi effettuato."));
    EXPECT_EQ(f->DBG_BOL->rowCount(), 3);
    EXPECT_EQ(f->DBG_BOL->currentIndex().row(), 1);
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
}

// A long address under the party keeps its room on the 1366x768 screen:
// no caption of the next column cuts it.
TEST_F(GestioneDdt, LongAddressShowsWholeUnderTheParty)
{
    modifica(clienti, 1,
             {{"INDIRIZZO", QStringLiteral("VIA DELLA REPUBBLICA SAN MARINO 1234")},
              {"CAP", QStringLiteral("47822")},
              {"LOCALITA", QStringLiteral("SANTARCANGELO DI ROMAGNA")},
              {"PROVINCIA", QStringLiteral("RN")}});
    clienti.Unlock(0);
    TFM_GESDDT *f = apri_vendita();
    ASSERT_NE(f, nullptr);
    f->resize(ui::kTargetScreen);
    pump();
    const QLabel *l = f->LB_D_INDIRIZZO;
    ASSERT_EQ(l->text(),
              QStringLiteral("VIA DELLA REPUBBLICA SAN MARINO 1234 - 47822 - SANTARCANGELO DI ROMAGNA - RN"));
    const int serve = QFontMetrics(l->font()).horizontalAdvance(l->text());
    EXPECT_GE(l->contentsRect().width(), serve);
    // Nothing shown on the panel starts inside the label's row to its right.
    const QRect r(l->mapTo(f, QPoint(0, 0)), l->size());
    for (const QWidget *w : f->findChildren<QWidget *>()) {
        if (w == l || !w->isVisible() || w->isAncestorOf(l) || !qobject_cast<const QLabel *>(w))
            continue;
        const QRect o(w->mapTo(f, QPoint(0, 0)), w->size());
        EXPECT_FALSE(o.intersects(QRect(r.left(), r.top(), serve, r.height())))
            << w->objectName().toStdString() << " " << qobject_cast<const QLabel *>(w)->text().toStdString();
    }
}

// A supplier's panel lines: the own phone then the manager's, every part but
// the last followed by " - " as on a customer's.
TEST_F(GestioneDdt, SupplierPanelLinesKeepTheirSeparators)
{
    modifica(fornitor, 1,
             {{"DE_AGG1", QStringLiteral("UFFICIO ACQUISTI")},
              {"INDIRIZZO", QStringLiteral("VIA PO 9")},
              {"CAP", QStringLiteral("10100")},
              {"LOCALITA", QStringLiteral("TORINO")},
              {"TELEFONO", QStringLiteral("011 123")},
              {"TELRES", QStringLiteral("333 9")},
              {"EMAIL", QStringLiteral("ordini@ferramenta.it")}});
    fornitor.Unlock(0);
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(reso));
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    ASSERT_EQ(f->Documento().testata.ssss, 3);
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("FERRAMENTA SPA UFFICIO ACQUISTI"));
    EXPECT_EQ(f->LB_D_INDIRIZZO->text(), QStringLiteral("VIA PO 9 - 10100 - TORINO - "));
    EXPECT_EQ(f->LB_D_TELEFONI->text(), QStringLiteral("Tel. 011 123 - Tel.Resp. 333 9 - "));
    EXPECT_EQ(f->PN_D_INDICEPA->text(), QString());
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("ordini@ferramenta.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QString());
    EXPECT_EQ(f->Email.ED_EMAIL_PEC->text(), QString());
}

// A stored document's codes looked up again as it loads: terms, agent and
// job gone are told in that order; the destination of the stored address is
// found; the discounts of 0 stay empty; the protocol is 24 characters.
TEST_F(GestioneDdt, LoadedHeaderLooksItsCodesUp)
{
    Tabella clidesti, agenti;
    apriTabella(clidesti, QStringLiteral("CLIDESTI"));
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(clidesti, {{"MMCC", 1}, {"SSSS", 7}, {"INDIR_CONS", QStringLiteral("VIA CORTA 1")}});
    const uint32_t nord = aggiungi(clidesti, {{"MMCC", 1},
                                              {"SSSS", 7},
                                              {"DESTI_CONS", QStringLiteral("MAGAZZINO NORD")},
                                              {"INDIR_CONS", QStringLiteral("VIA LARGA 9")}});
    clidesti.Unlock(0);
    const uint32_t verdi = aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("VERDI")}});
    agenti.Unlock(0);
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, *this);
        ASSERT_TRUE(d.Salva());
    }
    modifica(bolle, 1,
             {{"PAGAMENTO", 99},
              {"CODAGE", 9},
              {"COMMESSA", 77},
              {"CONS_INDIR", QStringLiteral("via larga 9")},
              {"DICINT", QStringLiteral("12345678901234567-000001X15.01.2025")},
              {"ACCONTO", 0},
              {"SCONTO2", 0}});
    bolle.Unlock(0);
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    servizi.prompts.calls.clear();
    // While it loads the tool bar takes no command; after, it does.
    QStringList stato_barra;
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        stato_barra << (f->TB_TASTI->isEnabled() ? QStringLiteral("attiva") : QStringLiteral("ferma"));
    };
    ASSERT_TRUE(f->Carica_dati(1));
    servizi.prompts.onCall = {};
    EXPECT_EQ(stato_barra, (QStringList{"ferma", "ferma", "ferma"}));
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Documento n° 42 del 10.03.2025"));
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"),
                                                    QStringLiteral("ATTENZIONE ! Agente inesistente"),
                                                    QStringLiteral("ATTENZIONE ! Commessa inesistente")}));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QString());
    EXPECT_EQ(f->LB_D_AGENTE->text(), QString());
    EXPECT_EQ(f->Documento().testata.codage, 0);
    EXPECT_EQ(f->Documento().testata.record_destinazione, nord);
    EXPECT_EQ(f->ED_DICINT->text(), QStringLiteral("12345678901234567-000001"));
    EXPECT_EQ(f->ME_DICINT->date(), QDate(2025, 1, 15));
    EXPECT_EQ(f->AE_SCONTO1->value(), 5);
    for (QLineEdit *e : {static_cast<QLineEdit *>(f->AE_SCONTO2), static_cast<QLineEdit *>(f->AE_ACCONTO)})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();

    // Found again: the names shown, no message; terms paid by bank receipt
    // leave the down payment open on a document to invoice.
    modifica(bolle, 1, {{"PAGAMENTO", double(ricevute)}, {"CODAGE", double(verdi)}, {"COMMESSA", 0}});
    bolle.Unlock(0);
    servizi.prompts.calls.clear();
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(servizi.prompts.texts(), QStringList());
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    EXPECT_EQ(f->LB_D_AGENTE->text(), QStringLiteral("VERDI"));
    EXPECT_EQ(f->Documento().testata.codage, int(verdi));
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
    // Split payment stored: no down payment.
    modifica(bolle, 1, {{"IVA17TER", 1}, {"ACCONTO", 10}});
    bolle.Unlock(0);
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_FALSE(f->AE_ACCONTO->isEnabled());
    EXPECT_EQ(f->AE_ACCONTO->text(), QString());
}

// The lines page shows no document command nor the "Email" tab; the header
// page shows them again by the document's state and the user's rights.
TEST_F(GestioneDdt, ToolBarFollowsThePage)
{
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, *this);
        ASSERT_TRUE(d.Salva());
    }
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    ASSERT_TRUE(f->Carica_dati(1));
    const auto visibili = [f] {
        QStringList v;
        for (QWidget *b : std::initializer_list<QWidget *>{f->TB_CONF, f->TB_EMAIL, f->TB_ELIMINA, f->TB_PULIZIA,
                                                           f->TB_TOTALE, f->TB_ABILITA, f->TB_RISTAMPA})
            if (b->isVisible())
                v << b->objectName();
        if (f->PC_DOCUMENTO->pageVisible(f->Email.TS_EMAIL))
            v << QStringLiteral("Email");
        return v;
    };
    const QStringList intestazione{"TB_CONF",   "TB_EMAIL",    "TB_ELIMINA", "TB_PULIZIA",
                                   "TB_TOTALE", "TB_RISTAMPA", "Email"};
    EXPECT_EQ(visibili(), intestazione);
    const int gruppi = f->PC_DOCUMENTO->indexOf(f->TS_GRUPPI);
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(gruppi), QString());
    press(f->ED_RIFEORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(visibili(), QStringList());
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(gruppi), QStringLiteral("Gruppi"));
    press(f->DBG_BOL, Qt::Key_F9);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
    EXPECT_EQ(visibili(), intestazione);
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(gruppi), QString());

    // Invoiced: nothing to save or delete, " Abilita" for a user without the
    // right all the same.
    modifica(bolle, 1, {{"STATO", QStringLiteral("F")}});
    bolle.Unlock(0);
    f->Tag_salva = 1;
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(visibili(), (QStringList{"TB_PULIZIA", "TB_TOTALE", "TB_ABILITA", "TB_RISTAMPA", "Email"}));
    f->Tag_salva = 0;
    // F10 on it is refused by the save itself.
    servizi.prompts.calls.clear();
    press(f->ED_RIFEORD, Qt::Key_F10);
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE ! Documento Fatturato, impossibile effettuare variazioni")))
        << servizi.prompts.texts().join(u'|').toStdString();
}

// An amount typed on a charge line goes to the charges and stays the line's
// amount; the line keeps its kind of code.
TEST_F(GestioneDdt, TypedChargeAmountStaysTheLinesOwn)
{
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    Nuova_riga_ddt r;
    r.tipo = QStringLiteral("V");
    r.articolo = QStringLiteral(".1");
    r.desc = QStringLiteral("SPESE DI TRASPORTO");
    r.iva = QStringLiteral("22");
    ASSERT_TRUE(d.Aggiungi_riga(r));
    f->DBG_BOL->reload();
    const double merce = d.progressivi.merce, spese = d.progressivi.spese;
    ASSERT_TRUE(cellaRiga(f, 1, "IMPORTO", QStringLiteral("15")));
    Tabella &b = d.Buffer();
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 15);
    EXPECT_EQ(b.GetInteger("TIPOCODICE"), 0);
    EXPECT_DOUBLE_EQ(d.progressivi.spese, spese + 15);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, merce);
}

// The save compares the header with what was applied: an exemption of the
// customer looked up passes, one typed and never looked up does not; an
// account or a causal typed and left with the mouse is not the document's.
TEST_F(GestioneDdt, SaveRefusesCodesTypedButNotApplied)
{
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("N8")},
                       {"DESCRIZION", QStringLiteral("NON IMPONIBILE")},
                       {"ESENZIONE", QStringLiteral("ART. 8")},
                       {"NATNEW", QStringLiteral("N3.1")},
                       {"ACC4", QStringLiteral("V")}});
    tab_iva.Unlock(0);
    modifica(clienti, 1, {{"ESE_IVA", QStringLiteral("N8")}});
    clienti.Unlock(0);
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ED_ESEIVA->text(), QStringLiteral("N8"));
    const auto salva = [&] {
        servizi.prompts.calls.clear();
        servizi.prompts.answers.assign({6, 6, 6, 6});
        f->TB_CONFClick(false);
        return servizi.prompts.texts();
    };
    // Another sub-account typed, not applied.
    f->AE_SSSS->setText(QStringLiteral("8"));
    EXPECT_TRUE(salva().contains(QStringLiteral("ATTENZIONE ! Cliente errato")));
    EXPECT_FALSE(f->Caricato);
    f->AE_SSSS->setText(QStringLiteral("7"));
    // Another causal typed, not applied.
    f->AE_CODCAUSA->setText(QString::number(reso));
    EXPECT_TRUE(salva().contains(QStringLiteral("ATTENZIONE ! Selezionare la causale")));
    f->AE_CODCAUSA->setText(QString::number(vendita));
    // An exemption typed over the one looked up.
    f->ED_ESEIVA->setText(QStringLiteral("N4"));
    EXPECT_TRUE(salva().contains(QStringLiteral("ATTENZIONE ! Esenzione IVA non selezionata in modo corretto.")));
    f->ED_ESEIVA->setText(QStringLiteral("N8"));
    const QStringList detti = salva();
    EXPECT_FALSE(detti.contains(QStringLiteral("ATTENZIONE ! Esenzione IVA non selezionata in modo corretto.")));
    bolle.Refresh();
    ASSERT_EQ(bolle.RecCount(), 1u) << detti.join(u'|').replace(u'\n', u' ').toStdString();
    bolle.Go(1);
    EXPECT_EQ(bolle.GetTrimString("ESEIVA"), QStringLiteral("N8"));
}

// A document to be issued later prints nothing, but its month's PDF folder is
// made as for every saved document.
TEST_F(GestioneDdt, InsertedDocumentMakesItsPdfFolderOnly)
{
    const QString xmlpdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("xmlpdf"));
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(inserito));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A2");
    r.qta = 1;
    ASSERT_TRUE(f->Documento().Aggiungi_riga(r));
    servizi.prompts.answers.assign({6, 6, 6, 6});
    press(f->DBG_BOL, Qt::Key_F10);
    bolle.Refresh();
    ASSERT_EQ(bolle.RecCount(), 1u) << ultimo().toStdString();
    const QDir mese(xmlpdf + QStringLiteral("/01234567890/2025/PDF/DDT/Marzo"));
    EXPECT_TRUE(mese.exists());
    EXPECT_TRUE(mese.entryList(QDir::Files).isEmpty());
}

// The control each page gives the focus to: the header by its tab on the
// code, by F9 from the lines on the order reference of " dati documento ";
// the "Email" page on its first address.
TEST_F(GestioneDdt, PagesShownFocusTheirFirstControl)
{
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    f->dxTE_DOCUMENTO->setCurrentIndex(f->dxTE_DOCUMENTO->count() - 1);
    press(f->DBG_BOL, Qt::Key_F9);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_DATI);
    EXPECT_EQ(f->dxTE_DOCUMENTO->currentWidget(), f->ED_RIFEORD->parentWidget());
    EXPECT_EQ(QApplication::focusWidget(), f->ED_RIFEORD);
    ASSERT_TRUE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->Email.TS_EMAIL)));
    EXPECT_EQ(QApplication::focusWidget(), f->Email.ED_EMAIL[0]);
    ASSERT_TRUE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_DATI)));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA);
}

// F11 checks the addresses in their turn: after the header's checks, so a
// missing payment is told first; then a wrong address stops on its page.
TEST_F(GestioneDdt, F11ChecksTheAddressesAfterTheHeader)
{
    const QString xmlpdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("xmlpdf"));
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    TFM_GESDDT *f = apri_corpo_a2();
    ASSERT_NE(f, nullptr);
    f->Email.CY_EMA_1->setChecked(true);
    f->Email.CY_EMA_2->setChecked(false);
    f->Email.ED_EMAIL[0]->setText(QStringLiteral("non valida"));
    f->AE_PAGAMENTO->clear();
    servizi.prompts.calls.clear();
    press(f->DBG_BOL, Qt::Key_F11);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento")});
    f->AE_PAGAMENTO->setValue(ricevute);
    servizi.prompts.calls.clear();
    press(f->ED_RIFEORD, Qt::Key_F11);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nEmail n° 1 errata.")});
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->Email.TS_EMAIL);
    EXPECT_FALSE(f->Caricato);
    bolle.Refresh();
    EXPECT_EQ(bolle.RecCount(), 0u);
}

// The quotes and the article costs are offered on the lines of a customer
// document whose causal takes articles; a causal of vehicles only has neither.
TEST_F(GestioneDdt, QuotesAndCostsOnlyWhereArticlesAreTaken)
{
    const uint32_t mezzi = aggiungi(causali, {{"DESC", QStringLiteral("DDT MEZZI")},
                                              {"TIPO", QStringLiteral("B")},
                                              {"CLI_FOR", QStringLiteral("C")},
                                              {"SCA_QTA", QStringLiteral("+")},
                                              {"GIACENZA", QStringLiteral("-")},
                                              {"CONTA_BL", 1},
                                              {"BOLLA_DAFT", QStringLiteral("E")},
                                              {"SELARTICO", QStringLiteral("M")},
                                              {"DEPOSITO", 1}});
    causali.Unlock(0);
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(mezzi));
    ASSERT_EQ(f->Documento().causale.tipi_riga, QStringLiteral("MV"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->TB_OFFERTE->isVisible());
    EXPECT_FALSE(f->TB_COSTI->isVisible());
    // F12 does nothing there either.
    servizi.prompts.calls.clear();
    press(f->DBG_BOL, Qt::Key_F12);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_TRUE(f->Nel_corpo());
}
