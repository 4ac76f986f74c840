// " Articoli in ordine" on the invoice: the open lines of the customer's
// orders on one page, the chosen quantities taken into the invoice after
// the order's heading, the orders delivered by the save.
#include "gesfat_menu_fixture.h"

#include "documents/comune/articoli_ordini_aperti.h"
#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/u_gesfat_pagine.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace vorn;
using namespace vorn::test;

namespace {

class ArticoliOrdineFattura : public MenuGesfat
{
protected:
    // Reads a cell through the model by column name, the prefix DBG_ART joined to the field, so
    // the checks don't depend on where a column stands. Rows count from 0 here, while the records
    // of a table count from 1.
    QString cella(TFM_GESFAT *f, int r, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_ART->model();
        const int c = f->DBG_ART->columnByName(QStringLiteral("DBG_ART") + QString::fromLatin1(colonna));
        return m->index(r, c).data(Qt::EditRole).toString().trimmed();
    }
    // A new invoice of customer 1/7 on 10.03.2025, on its lines page.
    TFM_GESFAT *righe_nuova_fattura(TFM_MENU &menu, const Dati_fattura &e)
    {
        TFM_GESFAT *f = apri(menu);
        // A fatal assertion can't stand in a function that returns a value, so a form that did not
        // open comes back as null and the callers stop on it with ASSERT_NE.
        if (!f)
            return nullptr;
        // The invoice is dated after the orders of these tests, which are of 1 and 4 March 2025.
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(e.fattura));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        campo(f->AE_PAGAMENTO, QString::number(e.contanti));
        // F9 on a header field moves on to the lines. Whether the header was accepted is left to
        // the callers, who check Nel_corpo().
        press(f->AE_SCONTO1, Qt::Key_F9);
        return f;
    }
};

} // namespace

// Order 50 with screws, bolts and an article out of stock, order 51 with
// screws left at 0: F9 with nothing chosen keeps the page; the residual
// of the article without stock is refused to 0; the screws (5 x 9,00 less
// 10 % = 40,50) and the bolts (4 x 18,00 = 72,00) follow the order's
// heading; order 51 is released, order 50 stays locked until the save
// delivers it.
TEST_F(ArticoliOrdineFattura, OpenOrderLinesTakenIntoTheInvoice)
{
    auto menu = std::make_unique<TFM_MENU>();
    menu->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Dati_conferma c(e);
    // Of the three tests this one alone sets CHEKGIACEN to S, and it alone expects the message
    // "Qtà non disponibile.".
    modifica(e.tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    const QDate d50(2025, 3, 1), d51(2025, 3, 4);
    // The record number given back by aggiungi is kept, since the checks on locks and on the state
    // after the save address the order by record.
    auto ordine = [&](int numero, const QDate &data) {
        return aggiungi(ordcli, {{"NUMERO", numero}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", "I"}});
    };
    auto riga = [&](int numero, const QDate &data, const char *articolo, double ordinata, double consegnata,
                    double prezzo, double sconto, const char *iva) {
        // Each line gets DETTAGLIO 1, so DETTAGLIO cannot tell the three lines of order 50 apart;
        // the checks further down go by record number. Number, date and customer repeat those of
        // the heading the line belongs to.
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", data},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"DETTAGLIO", 1},
                                  {"TIPO", "A"},
                                  {"ARTICOLO", QString::fromLatin1(articolo)},
                                  {"IVA", QString::fromLatin1(iva)},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata},
                                  {"PREZZO", prezzo},
                                  {"SCONTO1", sconto}});
    };
    const uint32_t o50 = ordine(50, d50), o51 = ordine(51, d51);
    // 8 ordered less 3 already delivered leave a residual of 5, which is the most the invoice may
    // take from this line.
    const uint32_t r50a1 = riga(50, d50, "A1", 8, 3, 9, 10, "22");
    const uint32_t r50a2 = riga(50, d50, "A2", 4, 0, 18, 0, "10");
    // One piece ordered and none delivered gives a residual of 1, so the refusal below cannot come
    // from the residual: it comes from the stock.
    riga(50, d50, "A3", 1, 0, 100, 0, "22");
    // The same article as in order 50 but at 9,50 instead of 9,00, so the price on the invoice row
    // also tells which order it came from.
    riga(51, d51, "A1", 2, 0, 9.5, 0, "22");

    TFM_GESFAT *f = righe_nuova_fattura(*menu, e);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_TRUE(f->TB_ARTINORD->isVisible());
    // Both buttons are shown by hand, so that it can be seen whether the page hides them and gives
    // them back. They are tested with isHidden() because isVisible() is also false when only a
    // parent is out of sight.
    QWidget *prelievo = f->File_documento().TB_PRELIEVO;
    prelievo->setVisible(true); // with the option LISTA PRELIEVO
    QWidget *abilita = f->Cliente().TB_ABILITA;
    abilita->setVisible(true);

    // 6 is Yes, given to the question that confirms the taking before the lines are gathered.
    servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE) << ultimo().toStdString();
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_TRUE(prelievo->isHidden());
    EXPECT_TRUE(abilita->isHidden());
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    // Both orders are locked as soon as their lines are listed, before any quantity is chosen. F9
    // decides which lock is kept.
    EXPECT_TRUE(ordcli.LockedByAnyone(o50));
    EXPECT_TRUE(ordcli.LockedByAnyone(o51));
    // The rows go by article across the orders: A1 of order 50, A1 of order 51, A2, A3. In the
    // order of entry the line of order 51 would be last; the row numbers used from here on rest on
    // this sorting.
    ASSERT_EQ(f->DBG_ART->rowCount(), 4);
    EXPECT_EQ(cella(f, 0, "NUMERO"), QStringLiteral("50"));
    EXPECT_EQ(cella(f, 1, "NUMERO"), QStringLiteral("51"));
    EXPECT_EQ(cella(f, 2, "CODICE"), QStringLiteral("A2"));
    EXPECT_EQ(cella(f, 0, "RESIDUO"), QStringLiteral("5,000"));

    // All quantities are still 0, so F9 has nothing to take and must neither close the page nor
    // touch the invoice.
    press(f->DBG_ART, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE);

    QAbstractItemModel *g = f->DBG_ART->model();
    const int qta = f->DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD"));
    const int residuo = f->DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO"));
    // 6 is one more than the residual of 5. The model itself must refuse the value by returning
    // false; the message is read after pump() has let pending events run.
    EXPECT_FALSE(g->setData(g->index(0, qta), QStringLiteral("6"), Qt::EditRole));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà superiore al Residuo Ordine"));
    // The limit is inclusive: the whole residual of 5 is accepted.
    EXPECT_TRUE(g->setData(g->index(0, qta), QStringLiteral("5"), Qt::EditRole));
    pump();
    // No stock for A3: its residual is refused to 0.
    const int messaggi = int(servizi.prompts.texts().size());
    f->DBG_ART->goToRow(3, residuo);
    // A double click on the residual copies it into the quantity, as row 2 shows below with 4,000.
    // For A3 the same gesture ends at 0. The signal is emitted directly, after the current cell
    // has been moved to the same place.
    emit f->DBG_ART->doubleClicked(g->index(3, residuo));
    pump();
    Tabella &lista = f->Pagina_articoli_ordine_documento()->Articoli();
    // The grid is sorted, so a row number is not a record number: RecNoRole gives the record of
    // the list behind the row.
    lista.Go(g->index(3, 0).data(ui::RecNoRole).toUInt());
    EXPECT_EQ(lista.GetTrimString("CODICE"), QStringLiteral("A3"));
    EXPECT_DOUBLE_EQ(lista.GetDouble("QTAORD"), 0);
    // The number of messages must have grown, so that an earlier message cannot pass for the
    // refusal of A3.
    EXPECT_GT(int(servizi.prompts.texts().size()), messaggi);
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Qtà non disponibile."))) << ultimo().toStdString();
    f->DBG_ART->goToRow(2, residuo);
    emit f->DBG_ART->doubleClicked(g->index(2, residuo));
    pump();
    EXPECT_EQ(cella(f, 2, "QTAORD"), QStringLiteral("4,000"));

    press(f->DBG_ART, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    EXPECT_FALSE(prelievo->isHidden());
    EXPECT_FALSE(abilita->isHidden());
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    Tabella &b = f->Documento().Buffer();
    // Three rows: one heading and the two lines chosen from order 50. Order 51, left at 0, brings
    // neither a line nor a heading.
    ASSERT_EQ(b.RecCount(), 3u);
    b.Go(1);
    // The heading is a row like the others, with the code .3 in place of an article and the
    // order's number and date in its description.
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 50 del 01.03.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 5);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 40.5);
    // QTAPRE holds the quantity taken from the order and RECOCF the record of the order line it
    // was taken from. This is the link between the invoice row and the line whose delivered
    // quantity the save raises.
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 5);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r50a1);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 72);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r50a2);
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 112.5); // 40,50 + 72,00
    // The text begins with the order number right-aligned in six places, hence four blanks before
    // 50.
    EXPECT_EQ(f->Ordini_prelevati().left(6), QStringLiteral("    50"));
    EXPECT_TRUE(ordcli.LockedByAnyone(o50));
    EXPECT_FALSE(ordcli.LockedByAnyone(o51));

    // Saved: order 50 delivered (its third line still open) and released.
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    // An empty grid is the sign that the save went through and cleared the form; if it did not,
    // the last message is printed to say why.
    ASSERT_EQ(f->DBG_FAT->rowCount(), 0) << ultimo().toStdString();
    // The form writes through other handles, so the test's own table is refreshed before it is
    // read.
    ordmovc.Refresh();
    ordmovc.Go(r50a1);
    // 3 delivered before plus the 5 of this invoice make 8, the whole quantity ordered.
    EXPECT_DOUBLE_EQ(ordmovc.GetDouble("QTACONS"), 8);
    ordmovc.Go(r50a2);
    EXPECT_DOUBLE_EQ(ordmovc.GetDouble("QTACONS"), 4);
    ordcli.Refresh();
    ordcli.Go(o50);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    EXPECT_FALSE(ordcli.LockedByAnyone(o50));
    EXPECT_TRUE(f->Ordini_prelevati().isEmpty());
    // The flag goes down before close(), as no answer is queued for a question on the way out.
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// Esc while the list is gathered asks to leave: Yes leaves without a page
// and releases the order; No goes on to the page, whose progress bar ran
// over the query's rows. While the page is open the "Ordini" tab has no
// caption; " Abbandona" gives it back and releases the order.
TEST_F(ArticoliOrdineFattura, EscWhileGatheringAndTabCaptions)
{
    auto menu = std::make_unique<TFM_MENU>();
    menu->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Dati_conferma c(e);
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    const QDate d60(2025, 3, 1);
    const uint32_t o60 = aggiungi(ordcli, {{"NUMERO", 60}, {"DATA", d60}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", "I"}});
    // Two lines, so that the query has two rows: the maximum of the progress bar is checked
    // against this number.
    for (const char *articolo : {"A1", "A2"})
        aggiungi(ordmovc, {{"NUMERO", 60},
                           {"DATA", d60},
                           {"MMCC", 1},
                           {"SSSS", 7},
                           {"DETTAGLIO", 1},
                           {"TIPO", "A"},
                           {"ARTICOLO", QString::fromLatin1(articolo)},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", 2},
                           {"QTACONS", 0},
                           {"PREZZO", 9}});

    TFM_GESFAT *f = righe_nuova_fattura(*menu, e);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Nel_corpo());

    // Esc reaches the form as the gathering starts; the summing up says so
    // in the first panel meanwhile.
    QStringList stati;
    // The handler runs at each prompt, while the command is still under way. It holds a reference
    // to a local list, and is taken off below once the interrupted runs are over.
    servizi.prompts.onCall = [f, &stati](const ui::PromptCall &p) {
        // The key is posted and not sent: it waits in the queue until the gathering lets events
        // through, and so reaches the form in the middle of the work. Qt deletes the posted event.
        if (p.text.contains(QStringLiteral("Confermi il prelevamento")))
            QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        // The panel is read while the question is open, the one moment when the gathering is known
        // to be suspended.
        if (p.text == QStringLiteral("Si vuole abbandonare ?"))
            stati << f->SB_INFO->panelText(0);
    };
    // The first 6 confirms the taking, the second answers Yes to leaving.
    servizi.prompts.answers = {6, 6};
    const size_t prima = servizi.prompts.calls.size();
    f->TB_ARTINORD->click();
    pump();
    // Exactly two prompts: the confirmation and the question. A run that is left shows no message
    // about an empty list.
    ASSERT_EQ(servizi.prompts.calls.size(), prima + 2) << ultimo().toStdString();
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Selezione Articoli "));
    // Comparing the whole list also proves that the question came up once.
    EXPECT_EQ(stati, QStringList{QStringLiteral(" Riepilogo dati in corso. Attendere ...")});
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    EXPECT_FALSE(ordcli.LockedByAnyone(o60));
    // The pointer is kept for the second run, where the same bar must show its new maximum and be
    // hidden again.
    auto *barra = f->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isHidden());

    // No: the list is made whole.
    servizi.prompts.answers = {6, 7};
    // The handler is still in place, so Esc arrives in this run too. With 7, No, the gathering
    // resumes and both rows reach the grid.
    f->TB_ARTINORD->click();
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE) << ultimo().toStdString();
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(f->DBG_ART->rowCount(), 2);
    EXPECT_EQ(barra->maximum(), 2);
    EXPECT_TRUE(barra->isHidden());
    EXPECT_TRUE(ordcli.LockedByAnyone(o60));
    // From here on no Esc is posted, so the later run of the same command is not interrupted.
    servizi.prompts.onCall = nullptr;
    // The index is taken once and serves for both checks on the caption, with the page open and
    // after it is left.
    const int ordini = f->PC_DOCUMENTO->indexOf(f->Caricamenti().dxTS_ORDINE);
    EXPECT_TRUE(f->PC_DOCUMENTO->tabText(ordini).isEmpty());

    f->Pagina_articoli_ordine_documento()->TB_ESCEORD->click();
    pump();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(ordini), QStringLiteral("Ordini"));
    EXPECT_FALSE(ordcli.LockedByAnyone(o60));
    EXPECT_TRUE(f->Ordini_prelevati().isEmpty());

    // Taken: the order joins the loading tools' list, locked once; Ctrl+O
    // on its line takes it out of the invoice and lets it go.
    servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    pump();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE) << ultimo().toStdString();
    QAbstractItemModel *g = f->DBG_ART->model();
    // 2 is the whole residual of the first row; the second row stays at 0. The invoice therefore
    // gets two rows, the heading and one article.
    ASSERT_TRUE(g->setData(g->index(0, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD"))), QStringLiteral("2"),
                           Qt::EditRole));
    pump();
    press(f->DBG_ART, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    Tabella &b = f->Documento().Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    EXPECT_EQ(f->Caricamenti().Ordini_bloccati.left(6), QStringLiteral("    60"));
    // One entry is 22 characters long, so this length shows that the order was entered once.
    EXPECT_EQ(f->Caricamenti().Ordini_bloccati.size(), 22);
    EXPECT_TRUE(ordcli.LockedByAnyone(o60));
    // 2 x 9,00.
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 18);
    // Row 0 is the order's heading and row 1 its article. Ctrl+O is given on the article, yet both
    // rows must go.
    f->DBG_FAT->goToRow(1, 0);
    servizi.prompts.answers = {6};
    press(f->DBG_FAT, Qt::Key_O, Qt::ControlModifier);
    pump();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare"))) << ultimo().toStdString();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    // The removal takes the 18,00 back out of the running total as well.
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 0);
    EXPECT_TRUE(f->Caricamenti().Ordini_bloccati.isEmpty());
    EXPECT_FALSE(ordcli.LockedByAnyone(o60));
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// An order whose only line names an article not on file lists nothing:
// the message, and the order the run locked stays locked until the
// invoice is cleared.
TEST_F(ArticoliOrdineFattura, AnEmptyListKeepsItsOrdersUntilTheInvoiceIsCleared)
{
    auto menu = std::make_unique<TFM_MENU>();
    menu->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_fattura e;
    Dati_conferma c(e);
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    const QDate il(2025, 3, 1);
    const uint32_t o60 =
        aggiungi(ordcli, {{"NUMERO", 60}, {"DATA", il}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    // The line has 2 pieces open, so it is not left out for being delivered: the unknown article
    // is what keeps it off the list.
    aggiungi(ordmovc, {{"NUMERO", 60},
                       {"DATA", il},
                       {"MMCC", 1},
                       {"SSSS", 7},
                       {"DETTAGLIO", 1},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("NONCE")},
                       {"IVA", QStringLiteral("22")},
                       {"QTAORD", 2},
                       {"PREZZO", 5}});
    // The test's handles let go of their records, so that a lock found below is not one of theirs.
    ordcli.Unlock(0);
    ordmovc.Unlock(0);

    TFM_GESFAT *f = righe_nuova_fattura(*menu, e);
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articoli in ordine inesistenti."));
    EXPECT_NE(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE);
    // The order was locked during the run, before the list turned out empty, and the message alone
    // does not release it.
    EXPECT_TRUE(ordcli.LockedByAnyone(o60));
    ASSERT_TRUE(f->Nel_corpo());
    servizi.prompts.answers = {6, 6};
    // F4 clears the invoice and leaves the lines page. This is the step that gives the order back,
    // although no line of it ever reached the invoice.
    press(f->DBG_FAT, Qt::Key_F4);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_FALSE(ordcli.LockedByAnyone(o60));
}
