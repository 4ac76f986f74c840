// " Gestione Documenti di Trasporto" taking customer-order lines through
// the "Ordini" page (F5) as the user does; the order checked on disk after
// the pick-up, the save and the deletion.

#include "documents/email_pagina.h"
#include "documents/griglia_righe.h"
#include "documents/pagina_ordini.h"
#include "documents/u_gesddt.h"
#include "lib/archivi/globali.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/ddt_documento.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ddt_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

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
        Imposta_lista_documenti(Lista_documenti::OrdiniClienti, [testata](Parametri_lista_documenti &p) {
            p.testate->Go(testata);
            return int(testata);
        });
        press(f->DBG_BOL, Qt::Key_F5);
        Imposta_lista_documenti(Lista_documenti::OrdiniClienti, {});
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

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

    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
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
    // The first order's conditions become the document's.
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);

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
    const QString xmlpdf = QDir(Area_comune_2).filePath(QStringLiteral("xmlpdf"));
    QDir().mkpath(xmlpdf);
    Area_xmlpdf = xmlpdf;
    Partita_iva_ditta = QStringLiteral("01234567890");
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
    Email_pagina_documento &p = f->Email_pagina();
    const QList<QAction *> voci = p.MENUEMAIL->actions();
    // No party yet: the buttons do nothing.
    p.BTR_EMA[0]->click();
    EXPECT_FALSE(voci[0]->isVisible());

    f->ME_DATA->setDate(QDate(2025, 3, 11));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->ED_CORATT->clear();
    f->ED_EMAIL[0]->clear();
    p.BTR_EMA[0]->click();
    ASSERT_EQ(voci.size(), 5);
    EXPECT_TRUE(voci[0]->isVisible());
    EXPECT_TRUE(voci[2]->isVisible());
    EXPECT_FALSE(voci[3]->isVisible());
    EXPECT_EQ(voci[0]->text(), QStringLiteral("Mario@Bianchi.it  < >"));
    EXPECT_EQ(voci[1]->text(), QStringLiteral("conti@bianchi.it  < Sig.ra Rossi >"));
    p.MENUEMAIL->hide();
    // The statement address with its contact into field 1.
    voci[1]->trigger();
    EXPECT_EQ(f->ED_EMAIL[0]->text(), QStringLiteral("conti@bianchi.it"));
    EXPECT_EQ(f->ED_CORATT->text(), QStringLiteral("Sig.ra Rossi"));
    // Field 3 takes the plain address, lower-cased; the contact stays.
    p.BTR_EMA[2]->click();
    p.MENUEMAIL->hide();
    voci[0]->trigger();
    EXPECT_EQ(f->ED_EMAIL[2]->text(), QStringLiteral("mario@bianchi.it"));
    EXPECT_EQ(f->ED_CORATT->text(), QStringLiteral("Sig.ra Rossi"));
    // A malformed address is refused.
    p.BTR_EMA[1]->click();
    p.MENUEMAIL->hide();
    voci[2]->trigger();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
    EXPECT_TRUE(f->ED_EMAIL[1]->text().isEmpty());
    // The headers toggle their boxes.
    const bool prima = f->CY_EMA_1->isChecked();
    p.PN_EMAIL->click();
    EXPECT_NE(f->CY_EMA_1->isChecked(), prima);
    p.PN_EMAILPEC->click();
    EXPECT_TRUE(f->CY_EMA_2->isChecked());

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
    ASSERT_TRUE(f->Carica_dati(1));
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
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_TRUE(f->PN_PDF->isVisible());
    f->PN_PDF->click();
    ASSERT_EQ(servizi.desktop.opened.size(), 1);
    EXPECT_EQ(servizi.desktop.opened.first(), QStringLiteral("file:") + file);
    QFile::remove(file);
    f->PN_PDF->click();
    EXPECT_EQ(servizi.desktop.opened.size(), 1);
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->PN_PDF->isVisible());
    Area_xmlpdf.clear();
    Partita_iva_ditta.clear();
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
    Impostazioni_password salvate = Impostazioni_password_correnti();
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    Impostazioni_password &psw = Impostazioni_password_correnti();
    psw = {};
    psw.cartellaProgramma = Cartella_programma.toStdString();
    psw.codiceUtente = QStringLiteral("MARIO");
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    ASSERT_TRUE(f->Carica_dati(1));
    auto password = [](const char *testo) {
        driveModal({[testo](QWidget *w) {
            auto *ed = w->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
            ASSERT_NE(ed, nullptr);
            ed->setFocus();
            type(ed, QString::fromLatin1(testo));
            press(ed, Qt::Key_Return);
            if (w->isVisible())
                press(w->focusWidget(), Qt::Key_Escape);
        }});
    };
    auto doppio = [&] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(f->PN_D_CAUSALE, &e);
        pump();
    };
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
    Impostazioni_password_correnti() = salvate;
}
