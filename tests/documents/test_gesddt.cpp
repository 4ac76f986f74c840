// " Gestione Documenti di Trasporto" taking customer-order lines through
// the "Ordini" page (F5) as the user does; the order checked on disk after
// the pick-up, the save and the deletion.

#include "documents/griglia_righe.h"
#include "documents/pagina_ordini.h"
#include "documents/u_gesddt.h"
#include "lib/documenti/ddt_documento.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ddt_fixture.h"

#include <QLabel>
#include <QLineEdit>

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
    EXPECT_EQ(valoreOrdine(f, 1, "SELEZIONE"), QStringLiteral("true"));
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
