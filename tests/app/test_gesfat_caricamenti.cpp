// The invoice's loading tools driven on the real widgets: customer-order
// lines through the "Ordini" page (F5) with residues removed, the order's
// delivered quantities and state read on disk after the save, a change and
// the deletion; a quote (F12) into an empty invoice and again into one with
// lines; the charge rows of the articles.
#include "gesfat_menu_fixture.h"

#include "app/u_menu.h"
#include "documents/comune/griglia_righe.h"
#include "documents/ordini/pagina_ordini.h"
#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/riepilogo_totali_prova.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <map>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The date is part of the entry an order leaves in Ordini_bloccati, where it reads 20250301.
const QDate kOrdine(2025, 3, 1);

// SetUp prepares the menu, the session and the tables but opens no form, so each test can write
// its orders, quotes and articles first and open the invoice afterwards. The tables here are the
// test's own handles, used to write the data and to read back what the form has stored.
class CaricamentiGesfat : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> menu;
    // c is built from *e, so e comes first in the declarations; members are destroyed in reverse
    // order, and c goes before e.
    std::unique_ptr<Dati_fattura> e;
    std::unique_ptr<Dati_conferma> c;
    Tabella ordcli, ordmovc, ordaccc, preventi, prevemov, artvar;
    // Null until a test opens the form. TearDown closes it, so the tests don't have to.
    TFM_GESFAT *f = nullptr;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        c = std::make_unique<Dati_conferma>(*e);
        // The first pair settles the element type, a pointer to a table and a text; the braces
        // after it are converted to that type. The pointers make the loop open the fixture's
        // members themselves.
        for (auto [t, nome] : {std::pair{&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&ordaccc, "ORDACCC"},
                               {&preventi, "PREVENTI"},
                               {&prevemov, "PREVEMOV"},
                               {&artvar, "ARTVAR"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // The account 70/1 set here is the one expected on the quote's transport row, in
        // MMCC_MERCI and SSSS_MERCI.
        modifica(c->tab_agg, 1, {{"TA_MCSPEVA", 70}, {"TA_SSSPEVA", 1}});
        c->tab_agg.Unlock(0);
    }
    void TearDown() override
    {
        // The form is closed first, then the menu it was opened from is destroyed, then the base
        // fixture is taken down. The check covers a test that stopped before it opened a form.
        if (f)
            chiudi(f);
        menu.reset();
        MenuGesfat::TearDown();
    }
    // An invoice of 10.03.2025 to customer 1/7 on its lines page.
    void righe()
    {
        // A fatal assertion in a helper leaves the helper only, not the test. f is assigned before
        // the checks, so TearDown can close the form whichever of them fails.
        f = apri(*menu);
        ASSERT_NE(f, nullptr);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(e->fattura));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        // No payment is entered, so the one found later in the header can be seen to come from the
        // order or the quote.
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
    }
    void prendiOrdine(uint32_t testata)
    {
        // The hook takes the place of the list of orders: it moves the table of the headings to
        // the wanted record and returns its number, as a choice of that row would.
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [testata](Parametri_lista_documenti &p) {
            p.testate->Go(testata);
            return int(testata);
        };
        press(f->DBG_FAT, Qt::Key_F5);
        // The hook is emptied at once, so the choice holds for this one key press and does not
        // reach a later one.
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    }
    void prendiPreventivo(uint32_t testata)
    {
        // Same arrangement for the quotes: their own entry among the hooks and F12 as the key.
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = [testata](Parametri_lista_documenti &p) {
            p.testate->Go(testata);
            return int(testata);
        };
        press(f->DBG_FAT, Qt::Key_F12);
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = {};
    }
    // Writes the value as an editor would and tells whether the model accepted it. Events are run
    // before returning, so the next check sees the effects of the change. The first article of an
    // order is on row 1 of this grid, not on row 0.
    bool cellaOrdine(int riga, const char *colonna, const QString &valore)
    {
        ui::WorkGrid *g = f->Caricamenti().Pagina()->DBG_ORD;
        QAbstractItemModel *m = g->model();
        const int col = g->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, col), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Rows of the buffer count from 1, those of the grid from 0: the screws at buffer row 2 are
    // grid row 1. The call leaves the buffer placed on the row it read.
    double buffer(uint32_t riga, const char *campo)
    {
        Tabella &b = f->Documento().Buffer();
        b.Go(riga);
        return b.GetDouble(campo);
    }
    // Also used for a date: a blank one reads as an empty text, which is how a removed link to an
    // order is recognised.
    QString testo(uint32_t riga, const char *campo)
    {
        Tabella &b = f->Documento().Buffer();
        b.Go(riga);
        return b.GetTrimString(campo);
    }
    double valore(Tabella &t, uint32_t r, const char *campo)
    {
        // The form writes through handles of its own, so the table is refreshed before the record
        // is read; without this the test could compare an old value.
        t.Refresh();
        t.Go(r);
        return t.GetDouble(campo);
    }
    QString stato(uint32_t r)
    {
        ordcli.Refresh();
        ordcli.Go(r);
        return ordcli.GetTrimString("STATO");
    }
};

// Another workstation tries to lock the order header: 0 when it is
// refused, 1 when it gets it.
int Lock_da_altra_postazione(const std::filesystem::path &dbf, uint32_t record)
{
    // The other workstation is a child process with its own handle on the file. A lock it obtains
    // ends with the process, so a successful trial leaves the order free for the next step.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        // The child must end inside this block whatever happens: an exception becomes exit code 2,
        // and cannot carry the child on into the rest of the tests. _exit skips the exit handlers
        // and buffers copied from the parent.
        try {
            // The table is opened after the fork, so the trial does not go through a handle
            // inherited from the form or from the test.
            Table t;
            t.Open(dbf);
            ::_exit(t.Rlock(record) ? 1 : 0);
        } catch (...) {
            ::_exit(2);
        }
    }
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    // A child that ends by itself gives 0, 1 or 2, one stopped by a signal gives -1. The tests
    // therefore compare with the exact number and don't treat the result as true or false.
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

} // namespace

// The orders page after a refused change: the focus that leaves it comes
// back to its grid.
TEST_F(CaricamentiGesfat, ARefusedChangeKeepsTheFocusOnTheOrdersGrid)
{
    const uint32_t testata = aggiungi(ordcli, {{"NUMERO", 17},
                                               {"DATA", kOrdine},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", double(e->ricevute)},
                                               {"LISTINO", 1},
                                               {"STATO", QStringLiteral("I")}});
    aggiungi(ordmovc, {{"NUMERO", 17},
                       {"DATA", kOrdine},
                       {"MMCC", 1},
                       {"SSSS", 7},
                       {"DETTAGLIO", 1},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"DESC", QStringLiteral("A1")},
                       {"IVA", QStringLiteral("22")},
                       {"QTAORD", 4},
                       {"PREZZO", 9.5}});
    // The records just written are unlocked, so that F5 can take the order for the invoice.
    ordcli.Unlock(0);
    ordmovc.Unlock(0);
    righe();
    prendiOrdine(testata);
    ui::PageControl &pc = *f->PC_DOCUMENTO;
    ASSERT_EQ(pc.currentPage(), f->Caricamenti().dxTS_ORDINE) << ultimo().toStdString();
    ui::WorkGrid *g = f->Caricamenti().Pagina()->DBG_ORD;
    bool rifiuta = true;
    // The form's own guard is kept, and is asked after the test's flag. A missing guard counts as
    // consent, since an empty function cannot be called.
    auto guardia = pc.onChanging;
    pc.onChanging = [&](QWidget *da, QWidget *a) { return !rifiuta && (!guardia || guardia(da, a)); };
    // The focus starts on the grid, the place it must come back to after the refusal.
    focusOn(g);
    EXPECT_FALSE(pc.userChange(pc.indexOf(f->TS_CORPO)));
    // The focus is moved to the tabs with the mouse as the reason, as a click on a tab would do.
    // pump() leaves time for a return that is queued and not immediate.
    pc.setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), g);
    rifiuta = false;
    // The test's guard refers to local variables, so the original is put back before they go out
    // of scope: TearDown still has to close the form.
    pc.onChanging = guardia;
}

// The invoice holds the lock of the order it took through its save: a
// second workstation cannot take the order while the save runs, nor after
// a refused save; once saved, the order is free.
TEST_F(CaricamentiGesfat, TheOrderStaysLockedThroughTheSaveAndItsRefusal)
{
    const uint32_t testata = aggiungi(ordcli, {{"NUMERO", 17},
                                               {"DATA", kOrdine},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", double(e->ricevute)},
                                               {"LISTINO", 1},
                                               {"STATO", QStringLiteral("I")}});
    const uint32_t viti = aggiungi(ordmovc, {{"NUMERO", 17},
                                             {"DATA", kOrdine},
                                             {"MMCC", 1},
                                             {"SSSS", 7},
                                             {"DETTAGLIO", 1},
                                             {"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("A1")},
                                             {"DESC", QStringLiteral("A1")},
                                             {"IVA", QStringLiteral("22")},
                                             {"QTAORD", 4},
                                             {"PREZZO", 9.5}});
    ordcli.Unlock(0);
    ordmovc.Unlock(0);
    // The child needs the path, as it opens the file for itself.
    const std::filesystem::path dbf = ordcli.FilePath();

    righe();
    prendiOrdine(testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->Caricamenti().dxTS_ORDINE) << ultimo().toStdString();
    // 4 of the 4 ordered are taken, so the save must bring the order to E.
    ASSERT_TRUE(cellaOrdine(1, "QTA", QStringLiteral("4")));
    press(f->Caricamenti().Pagina()->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << servizi.prompts.texts().join(u'|').toStdString();
    // The order is already held here, with its lines in the invoice and no save begun.
    ASSERT_EQ(Lock_da_altra_postazione(dbf, testata), 0);

    // Refused by the firm's own check: held during and after.
    std::vector<int> durante;
    bool accetta = false;
    // This check is called from inside the save, which makes it the place to try the lock while
    // the save is running. Each save adds one result to durante, so its length also shows how many
    // times the check ran.
    f->Conferma().controlli_personalizzati = [&] {
        durante.push_back(Lock_da_altra_postazione(dbf, testata));
        return accetta;
    };
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    EXPECT_EQ(e->fatture.RecCount(), 0u);
    // The entry survives the refusal. It is made of the number in six places, four blanks and 17,
    // then the date 20250301, then the letter R.
    EXPECT_TRUE(f->Caricamenti().Ordini_bloccati.startsWith(QStringLiteral("    1720250301R")));
    EXPECT_EQ(durante, std::vector<int>{0});
    EXPECT_EQ(Lock_da_altra_postazione(dbf, testata), 0);

    // Saved: held while the save runs, free once it is over.
    accetta = true;
    // Nothing is entered again before this second F10: the refused save left the invoice complete,
    // and only the answer of the check has changed.
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    // The second 0 comes from the save that succeeds, so the order was still held when the check
    // let it pass.
    EXPECT_EQ(durante, (std::vector<int>{0, 0}));
    EXPECT_DOUBLE_EQ(valore(ordmovc, viti, "QTACONS"), 4);
    EXPECT_EQ(stato(testata), QStringLiteral("E"));
    EXPECT_EQ(Lock_da_altra_postazione(dbf, testata), 1);

    // Deleted: the order written back under the invoice's lock, then free.
    ASSERT_TRUE(f->Carica_dati(1));
    // Opening the stored invoice is enough to lock its order again, before anything is changed.
    EXPECT_EQ(Lock_da_altra_postazione(dbf, testata), 0);
    servizi.prompts.answers = {6};
    // F3 is given on the header, and the 6 queued just before answers Yes to the deletion.
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato);
    // The 4 delivered by this invoice are taken off again: 4 - 4 = 0, and with nothing delivered
    // the order returns to I.
    EXPECT_DOUBLE_EQ(valore(ordmovc, viti, "QTACONS"), 0);
    EXPECT_EQ(stato(testata), QStringLiteral("I"));
    EXPECT_EQ(Lock_da_altra_postazione(dbf, testata), 1);
}

// A stored invoice with lines of order 17 and of order 18, since deleted:
// while another workstation holds order 17 the invoice does not open; then
// it opens holding the order, and the line of the missing order keeps its
// goods without the link.
TEST_F(CaricamentiGesfat, LoadingTakesTheOrdersOfItsLines)
{
    const uint32_t testata =
        aggiungi(ordcli, {{"NUMERO", 17}, {"DATA", kOrdine}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("P")}});
    // The stored data agree with each other: 2 of the 4 ordered are delivered, the same 2 as on
    // the invoice's first line, and the heading stands at P.
    const uint32_t viti = aggiungi(ordmovc, {{"NUMERO", 17},
                                             {"DATA", kOrdine},
                                             {"MMCC", 1},
                                             {"SSSS", 7},
                                             {"DETTAGLIO", 1},
                                             {"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("A1")},
                                             {"QTAORD", 4},
                                             {"QTACONS", 2}});
    ordcli.Unlock(0);
    ordmovc.Unlock(0);
    const uint32_t stored =
        e->salva_fattura(40, QDate(2025, 3, 10), e->fattura, "F", 1,
                         {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}, {"A", "A2", 1, 20, 0, "22", "PZ", 20}});
    // The invoice is stored first and its two lines are tied to their orders afterwards. Only
    // order 17 has a heading and a line on file; 18 exists just as a number on the second row.
    for (auto [riga, ordine, sigla] : {std::tuple{1u, 17, "AB"}, {2u, 18, "CD"}}) {
        modifica(
            e->fatmov, riga,
            {{"ORDINE", ordine}, {"DETTAGLIO", 1}, {"DATAORD", kOrdine}, {"SIGLAORD", QString::fromLatin1(sigla)}});
        e->fatmov.Unlock(0);
    }
    f = apri(*menu);
    ASSERT_NE(f, nullptr);

    // Here the test's own handle plays the other workstation: a lock it holds is enough for the
    // form to find the order taken.
    ASSERT_TRUE(ordcli.Rlock(testata));
    EXPECT_FALSE(f->Carica_dati(stored));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° 17 bloccato da altro utente.\n\nImpossibile "
                                       "visualizzare il documento."));
    // A refused load leaves the form empty, not half filled: no invoice counts as loaded and the
    // grid has no rows.
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    ordcli.Unlock(0);

    // The same call as before now succeeds, the lock on the order being the one thing that
    // changed.
    ASSERT_TRUE(f->Carica_dati(stored)) << ultimo().toStdString();
    EXPECT_EQ(Lock_da_altra_postazione(ordcli.FilePath(), testata), 0);
    EXPECT_EQ(int(buffer(1, "ORDINE")), 17);
    EXPECT_EQ(testo(1, "SIGLAORD"), QStringLiteral("AB"));
    // QTAPRE is the 2 pieces the line already took from the order. RECOCFPRE is the record of the
    // order line, found from the link written above, which names order and detail but no record.
    EXPECT_DOUBLE_EQ(buffer(1, "QTAPRE"), 2);
    EXPECT_EQ(uint32_t(buffer(1, "RECOCFPRE")), viti);
    // The link is removed as a whole: number, detail, date and SIGLAORD are emptied together and
    // no order record is noted, so nothing on this row points at an order any more.
    EXPECT_EQ(int(buffer(2, "ORDINE")), 0);
    EXPECT_EQ(int(buffer(2, "DETTAGLIO")), 0);
    EXPECT_TRUE(testo(2, "DATAORD").isEmpty());
    EXPECT_TRUE(testo(2, "SIGLAORD").isEmpty());
    EXPECT_DOUBLE_EQ(buffer(2, "QTA"), 1);
    EXPECT_EQ(buffer(2, "RECOCFPRE"), 0);
}

// Lines of the units "SM", "OM" and "IM" stay out of the order's residual
// amount: only 2 x 9,50 of order 18 is left.
TEST_F(CaricamentiGesfat, ResidualAmountLeavesOutTheFreeUnits)
{
    const uint32_t testata = aggiungi(ordcli, {{"NUMERO", 18},
                                               {"DATA", kOrdine},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", double(e->ricevute)},
                                               {"LISTINO", 1},
                                               {"STATO", QStringLiteral("I")}});
    int dettaglio = 0;
    // The four lines are alike except for the unit. Had they all been counted, the residual would
    // be 4 x 19,00 = 76,00; the 19,00 expected below belongs to the PZ line alone.
    for (const char *um : {"PZ", "SM", "OM", "IM"})
        aggiungi(ordmovc, {{"NUMERO", 18},
                           {"DATA", kOrdine},
                           {"MMCC", 1},
                           {"SSSS", 7},
                           {"DETTAGLIO", ++dettaglio},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("A1")},
                           {"DESC", QStringLiteral("VITE 6X40")},
                           {"UM", QString::fromLatin1(um)},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", 2},
                           {"PREZZO", 9.5}});
    righe();
    prendiOrdine(testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->Caricamenti().dxTS_ORDINE) << ultimo().toStdString();
    EXPECT_EQ(f->Caricamenti().Pagina()->PN_ORDRES->text(), QStringLiteral("€ 19,00"));
    EXPECT_EQ(f->Caricamenti().Pagina()->PN_ORDINT->text(), QStringLiteral("Ordine n° 18 del 01.03.2025"));
    // The residual amount stands beside its caption.
    QStringList didascalie;
    // Only labels without an object name are gathered, which is how the plain captions of the page
    // are told from its named fields.
    for (const QLabel *l : f->Caricamenti().Pagina()->findChildren<QLabel *>())
        if (l->objectName().isEmpty())
            didascalie << l->text();
    EXPECT_TRUE(didascalie.contains(QStringLiteral("Importo Residuo"))) << didascalie.join(u'|').toStdString();
    // The focused cell is money green; the rest of its line keeps its colour.
    ui::WorkGrid *g = f->Caricamenti().Pagina()->DBG_ORD;
    // The colour is read from the model, by row and column name, so the test does not need to look
    // at painted pixels.
    const auto fondo = [g](int riga, const char *c) {
        const int col = g->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(c));
        return g->model()->index(riga, col).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    // The grid needs both the focus and a current cell before the colour is read, and pump() lets
    // the change take effect.
    g->setFocus();
    g->goToRow(1, g->columnByName(QStringLiteral("DBG_ORDQTA")));
    pump();
    EXPECT_EQ(fondo(1, "QTA"), QColor(192, 220, 192));
    EXPECT_NE(fondo(1, "DESC"), QColor(192, 220, 192));
}

// Order 16 (5 screws at 9,50, 2 bolts at 20,00): 3 screws taken, both
// residues removed at F9; the save delivers the order, a change to 2 screws
// leaves it partly delivered, the deletion gives it all back.
TEST_F(CaricamentiGesfat, OrderLinesWithResiduesAndOrderStatesOnDisk)
{
    const uint32_t testata = aggiungi(ordcli, {{"NUMERO", 16},
                                               {"DATA", kOrdine},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", double(e->ricevute)},
                                               {"SCONTO1", 5},
                                               {"LISTINO", 1},
                                               {"STATO", QStringLiteral("I")}});
    // Each line starts with nothing delivered, so its residual is the whole quantity ordered.
    auto riga = [&](int dettaglio, const char *articolo, double qta, double prezzo) {
        return aggiungi(ordmovc, {{"NUMERO", 16},
                                  {"DATA", kOrdine},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"DETTAGLIO", dettaglio},
                                  {"TIPO", QStringLiteral("A")},
                                  {"ARTICOLO", QString::fromLatin1(articolo)},
                                  {"DESC", QString::fromLatin1(articolo)},
                                  {"IVA", QStringLiteral("22")},
                                  {"QTAORD", qta},
                                  {"PREZZO", prezzo}});
    };
    const uint32_t viti = riga(1, "A1", 5, 9.5);
    const uint32_t bulloni = riga(2, "A2", 2, 20);

    righe();
    // F5 is offered on the lines page.
    EXPECT_TRUE(f->Caricamenti().TB_ORDINI->isVisible());
    prendiOrdine(testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->Caricamenti().dxTS_ORDINE) << ultimo().toStdString();
    Pagina_ordini *pagina = f->Caricamenti().Pagina();
    // The order is locked on opening its page, before any of its lines is chosen.
    EXPECT_TRUE(ordcli.LockedByAnyone(testata));
    // 5 x 9,50 + 2 x 20,00.
    EXPECT_EQ(pagina->PN_ORDRES->text(), QStringLiteral("€ 87,50"));
    EXPECT_EQ(pagina->PN_ORDINT->text(), QStringLiteral("Ordine n° 16 del 01.03.2025"));
    // The invoice's own layout of the grid, the frame shown for a causal
    // that takes vehicles.
    QStringList titoli;
    // The titles are taken in the order in which the columns are shown, so a moved, hidden or
    // added column makes the comparison fail. "codice" occurs twice, so a title alone does not
    // identify a column.
    for (int c : pagina->DBG_ORD->visibleColumnsInOrder())
        titoli << pagina->DBG_ORD->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titoli, (QStringList{"S", "qtà", "codice", "descrizione", "um", "prezzo", "importo", "telaio", "codice",
                                   "ordinata", "consegnata", "1", "2", "listino", "provvigione", "colore", "taglia",
                                   "n° lotto"}));
    // The first order's conditions become the invoice's.
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
    // Discount and payment are already in the header while the order's page is still open, before
    // F9 has brought any line.
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->ricevute));

    // 3 of the 5 screws are taken, which leaves a residue of 2. Nothing is taken of the bolts, so
    // for them the residue is the whole line.
    ASSERT_TRUE(cellaOrdine(1, "QTA", QStringLiteral("3")));
    // Delete acts on the current row, so the grid is moved to each line before the key is pressed.
    pagina->DBG_ORD->goToRow(1, 1);
    press(pagina->DBG_ORD, Qt::Key_Delete);
    pagina->DBG_ORD->goToRow(2, 1);
    press(pagina->DBG_ORD, Qt::Key_Delete);
    servizi.prompts.answers = {2}; // "procedi"
    press(pagina->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    ASSERT_EQ(f->Documento().Buffer().RecCount(), 2u); // the order's heading and the screws
    EXPECT_EQ(testo(1, "ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(testo(2, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(buffer(2, "QTA"), 3);
    EXPECT_DOUBLE_EQ(buffer(2, "QTAPRE"), 3);
    // The invoice row keeps both the record of the order line and the order's number.
    EXPECT_EQ(uint32_t(buffer(2, "RECOCF")), viti);
    EXPECT_EQ(int(buffer(2, "ORDINE")), 16);
    // 3 x 9,50 = 28,50.
    EXPECT_DOUBLE_EQ(buffer(2, "IMPORTO"), 28.5);
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 28.5);
    // The residues left the order at once: the bolts' line is gone, the
    // screws are ordered 3.
    ordmovc.Refresh();
    // A deleted record can still be reached by its number, so the test is on its mark. The bolts
    // had 2 ordered and a residue of 2: nothing remained of the line.
    ordmovc.Go(bulloni);
    EXPECT_TRUE(ordmovc.IsDeleted());
    // 5 ordered less the residue of 2. This is already on disk although the invoice has not been
    // saved.
    EXPECT_DOUBLE_EQ(valore(ordmovc, viti, "QTAORD"), 3);
    EXPECT_TRUE(ordcli.LockedByAnyone(testata));
    EXPECT_TRUE(f->Caricamenti().Ordini_bloccati.startsWith(QStringLiteral("    1620250301R")));

    // Saved: the order is delivered in full and released.
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(f->Caricato);
    // 3 delivered against the 3 still ordered, with the bolts' line deleted, leave nothing open,
    // hence E. Against the 5 ordered at first the same delivery would have been a partial one.
    EXPECT_DOUBLE_EQ(valore(ordmovc, viti, "QTACONS"), 3);
    EXPECT_EQ(stato(testata), QStringLiteral("E"));
    EXPECT_FALSE(ordcli.LockedByAnyone(testata));
    EXPECT_TRUE(f->Caricamenti().Ordini_bloccati.isEmpty());

    // Loaded again: the order is the invoice's and locked; 2 screws instead
    // of 3 leave it partly delivered.
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_TRUE(ordcli.LockedByAnyone(testata));
    EXPECT_TRUE(f->Caricamenti().Ordini_bloccati.startsWith(QStringLiteral("    1620250301R")));
    // A loaded invoice is on its header, so F9 is needed to reach the lines before the quantity
    // can be changed.
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_TRUE(cella(f, 1, "QTA", QStringLiteral("2"))) << ultimo().toStdString();
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    // The new quantity replaces the old one and is not added to it: 3 - 3 + 2 = 2. With 3 ordered,
    // one piece is open again and the state falls back to P.
    EXPECT_DOUBLE_EQ(valore(ordmovc, viti, "QTACONS"), 2);
    EXPECT_EQ(stato(testata), QStringLiteral("P"));
    EXPECT_FALSE(ordcli.LockedByAnyone(testata));

    // Deleted: nothing delivered any more.
    ASSERT_TRUE(f->Carica_dati(1));
    servizi.prompts.answers = {6};
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato);
    // The deletion takes off the 2 of the changed invoice, not the 3 of the first save, and so
    // arrives exactly at 0.
    EXPECT_DOUBLE_EQ(valore(ordmovc, viti, "QTACONS"), 0);
    EXPECT_EQ(stato(testata), QStringLiteral("I"));
    EXPECT_FALSE(ordcli.LockedByAnyone(testata));
}

// Quote 5 (cash): 2 screws at 9,50 less 10 %, a description, a transport
// charge of 7,50 and a vehicle left out. Into the empty invoice it brings
// its payment; into an invoice with lines and another payment it asks, and
// No leaves the invoice as it was.
TEST_F(CaricamentiGesfat, QuoteRowsAndHeaderIntoTheInvoice)
{
    const QDate data(2025, 3, 2);
    // The payment, the discount of 3 and the delivery address are what the header checks below
    // look for. The address is given as text; the quote holds no number of a destination.
    const uint32_t preventivo = aggiungi(preventi, {{"NUMERO", 5},
                                                    {"DATA", data},
                                                    {"MMCC", 1},
                                                    {"SSSS", 7},
                                                    {"STATO", QStringLiteral("A")},
                                                    {"PAGAMENTO", double(e->contanti)},
                                                    {"SCONTO1", 3},
                                                    {"DESTI_CONS", QStringLiteral("CANTIERE NORD")},
                                                    {"INDIR_CONS", QStringLiteral("VIA DEI MILLE 5")}});
    // The customer's destinations: the quote's address is the second one.
    Tabella clidesti;
    apriTabella(clidesti, QStringLiteral("CLIDESTI"));
    aggiungi(clidesti, {{"MMCC", 1}, {"SSSS", 7}, {"INDIR_CONS", QStringLiteral("VIA ROMA 1")}});
    // Name and street repeat those of the quote, and this is the record that must be found from
    // them. The other destination is there to show that the first one is not simply taken.
    const uint32_t cantiere = aggiungi(clidesti, {{"MMCC", 1},
                                                  {"SSSS", 7},
                                                  {"DESTI_CONS", QStringLiteral("CANTIERE NORD")},
                                                  {"INDIR_CONS", QStringLiteral("VIA DEI MILLE 5")}});
    clidesti.Close();
    // The amount is a field of its own because the transport row has neither quantity nor price.
    // The screws are stored with an amount of 0, so the 17,10 found later must have been worked
    // out from quantity, price and discount.
    struct Riga
    {
        const char *tipo, *articolo, *desc;
        double qta, prezzo, sconto1, importo;
    };
    for (const Riga &r :
         {Riga{"A", "A1", "VITE 6X40", 2, 9.5, 10, 0}, Riga{"M", "M1", "SCOOTER", 1, 2000, 0, 0},
          Riga{"V", ".3", "CONSEGNA IN CANTIERE", 0, 0, 0, 0}, Riga{"V", ".1", "TRASPORTO", 0, 0, 0, 7.5}})
        aggiungi(prevemov, {{"NUMERO", 5},
                            {"DATA", data},
                            {"TIPO", QString::fromLatin1(r.tipo)},
                            {"ARTICOLO", QString::fromLatin1(r.articolo)},
                            {"DESC", QString::fromLatin1(r.desc)},
                            {"IVA", QStringLiteral("22")},
                            {"UM", QStringLiteral("PZ")},
                            {"QTA", r.qta},
                            {"PREZZO", r.prezzo},
                            {"SCONTO1", r.sconto1},
                            {"IMPORTO", r.importo}});

    righe();
    // A contact is typed in first, to show that the quote replaces it even with nothing: the field
    // must come back empty.
    f->ED_REFERENTE->setText(QStringLiteral("SIG. ROSSI"));
    prendiPreventivo(preventivo);
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
    EXPECT_EQ(f->ED_REFERENTE->text(), QString());
    EXPECT_EQ(f->ED_CONS_INDIR->text(), QStringLiteral("VIA DEI MILLE 5"));
    // The destination is held by record, not only as the text shown in the header.
    EXPECT_EQ(f->Documento().record_destinazione, cantiere);
    EXPECT_TRUE(f->SB_INFO->panelText(0).isEmpty()) << f->SB_INFO->panelText(0).toStdString();
    // The quote's 3 % stays in the header. The amounts of the rows and the running totals checked
    // below don't include it.
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 3);
    Tabella &b = f->Documento().Buffer();
    // One heading plus the four rows of the quote less the vehicle make 4.
    ASSERT_EQ(b.RecCount(), 4u) << ultimo().toStdString();
    EXPECT_EQ(testo(1, "DESC"), QStringLiteral("Offerta n. 5 del 02.03.2025"));
    EXPECT_EQ(testo(2, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(buffer(2, "QTA"), 2);
    EXPECT_DOUBLE_EQ(buffer(2, "SCONTO1"), 10);
    // 2 x 9,50 = 19,00 less 10 % = 17,10.
    EXPECT_DOUBLE_EQ(buffer(2, "IMPORTO"), 17.1);
    EXPECT_EQ(testo(3, "DESC"), QStringLiteral("CONSEGNA IN CANTIERE"));
    EXPECT_EQ(testo(4, "ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(buffer(4, "IMPORTO"), 7.5);
    // The charge row gets the account set in SetUp, since the quote's row names none.
    EXPECT_EQ(int(buffer(4, "MMCC_MERCI")), 70);
    EXPECT_EQ(int(buffer(4, "SSSS_MERCI")), 1);
    // Rows from a quote carry no order number, so they are not tied to any order.
    EXPECT_EQ(int(buffer(2, "ORDINE")), 0);
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 17.1);
    // The transport charge of 7,50 is kept apart from the goods, which stay at 17,10.
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.spese, 7.5);

    // Another payment on the invoice: the question, No changes nothing.
    f->AE_PAGAMENTO->setValue(e->ricevute);
    // 7 is No. The payment was changed just before so that it differs from the quote's; with equal
    // payments there would be nothing to ask.
    servizi.prompts.answers = {7};
    prendiPreventivo(preventivo);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il tipo di pagamento è diverso da quello selezionato nel "
                                       "Documento. Accetti ?"));
    // b still refers to the form's buffer, so the count shows that no row was added after the
    // refusal.
    EXPECT_EQ(b.RecCount(), 4u);
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 17.1);
    // The quote itself is untouched without OFFCON.
    preventi.Refresh();
    preventi.Go(preventivo);
    EXPECT_EQ(preventi.GetTrimString("STATO"), QStringLiteral("A"));
}

// The transport charge of 2,50 a unit on 3 + 1 screws is one row of 4 at
// 2,50; the 1,5 % recycling tax on bolts of 100,00 and 20,00 is 1,50 + 0,30
// = 1,80. A second run, by F8 on the lines, refuses to add them again.
TEST_F(CaricamentiGesfat, ChargeRowsOfTheArticles)
{
    // The two charges are of different kinds: TRA has a price for each unit and an account of its
    // own, 70/3, while COB has no price but a percentage.
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRA")},
                      {"DESC", QStringLiteral("TRASPORTO FORFETTARIO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"UNITA_MISU", QStringLiteral("pz")},
                      {"PREZZO", 2.5},
                      {"MMCC_RICAV", 70},
                      {"SSSS_RICAV", 3}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("COB")},
                      {"DESC", QStringLiteral("TASSA COBAT")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PER_PREZZO", 1.5}});
    // The first record is A1 and the second A2, as the quantities 4 and 6 of the charge rows bear
    // out. Each article points to one charge only, so one row of each kind is expected.
    modifica(e->articoli, 1, {{"CODICETRA", QStringLiteral("TRA")}});
    modifica(e->articoli, 2, {{"CODICECOB", QStringLiteral("COB")}, {"GIACENZA", 50}});
    e->articoli.Unlock(0);

    righe();
    for (auto [codice, qta] : {std::pair{"A1", "3"}, {"A1", "1"}, {"A2", "5"}, {"A2", "1"}}) {
        const int r = nuovaRiga(f);
        // The article goes in before the quantity. No price is typed in this test: 9,50 and 20,00
        // come with the article, and the total of 158,00 depends on them.
        ASSERT_TRUE(cella(f, r, "ARTICOLO", QString::fromLatin1(codice)));
        ASSERT_TRUE(cella(f, r, "QTA", QString::fromLatin1(qta))) << ultimo().toStdString();
    }
    const double merce = f->Documento().progressivi.merce;
    // 4 x 9,50 + 6 x 20,00.
    EXPECT_DOUBLE_EQ(merce, 158);
    f->Caricamenti().TB_COSTI->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Calcolo Costi effettuato."));
    // The four rows entered plus one for each charge: rows of the same article are added up before
    // the charge is written.
    ASSERT_EQ(f->Documento().Buffer().RecCount(), 6u);
    EXPECT_EQ(testo(5, "ARTICOLO"), QStringLiteral("TRA"));
    EXPECT_DOUBLE_EQ(buffer(5, "QTA"), 4);
    EXPECT_DOUBLE_EQ(buffer(5, "PREZZO"), 2.5);
    EXPECT_DOUBLE_EQ(buffer(5, "IMPORTO"), 10);
    // ARTVAR has the unit as "pz"; the invoice row has it in capitals.
    EXPECT_EQ(testo(5, "UM"), QStringLiteral("PZ"));
    EXPECT_EQ(testo(5, "IVA"), QStringLiteral("22"));
    EXPECT_EQ(int(buffer(5, "MMCC_MERCI")), 70);
    EXPECT_EQ(int(buffer(5, "SSSS_MERCI")), 3);
    EXPECT_EQ(testo(6, "ARTICOLO"), QStringLiteral("COB"));
    // The quantity is the 5 + 1 bolts, but the amount follows their value of 120,00 and not the
    // number of pieces.
    EXPECT_DOUBLE_EQ(buffer(6, "QTA"), 6);
    EXPECT_DOUBLE_EQ(buffer(6, "IMPORTO"), 1.8);
    // 158,00 + 10,00 + 1,80.
    EXPECT_DOUBLE_EQ(f->Documento().progressivi.merce, 169.8);

    // F8 on the lines is the same command; on the header it shows the totals.
    press(f->DBG_FAT, Qt::Key_F8);
    // The rows of the first run are recognised, so the command stops with this message and adds
    // nothing. Deleting those rows is the way to have the charges worked out again.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCosti già presenti nel Documento. Non è possibile aggiungere "
                                       "nuovi costi.\n\nPer effettuare nuovamente il calcolo eliminare le righe "
                                       "relative ai costi."));
    EXPECT_EQ(f->Documento().Buffer().RecCount(), 6u);
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    // The key press is handed over as a function, so the helper itself sets it off and can gather
    // the rows of the window it opens.
    const QStringList totali = Righe_finestra_totali([&] { press(f->AE_SCONTO1, Qt::Key_F8); });
    EXPECT_TRUE(totali.join(u'\n').contains(QStringLiteral("TOTALE DOCUMENTO")));
    // On the header F8 must not have touched the rows: there are still 6.
    EXPECT_EQ(f->Documento().Buffer().RecCount(), 6u);
}

// Each page's tool bar shows one command per function key: on the lines F8
// is the charge rows' (the totals' button is not shown there), on the header
// it is the totals', and back and forth again.
TEST_F(CaricamentiGesfat, OneCommandPerKeyOnEachPage)
{
    // Maps each function key to the names of the buttons that show it now. The search also finds
    // hidden buttons, hence the test on isVisible(); plain tool buttons and those without a key
    // are left out.
    const auto tasti = [this] {
        std::map<int, QStringList> visti;
        for (QToolButton *q : f->TB_TASTI->findChildren<QToolButton *>())
            if (auto *b = dynamic_cast<ui::ToolButton *>(q); b && b->isVisible() && b->captionKey())
                visti[b->captionKey()] << b->objectName();
        return visti;
    };
    // Gives an empty text when no key has two buttons. Otherwise it names the buttons that share
    // one, so a failure says which they are.
    const auto doppi = [](const std::map<int, QStringList> &visti) {
        QStringList d;
        for (const auto &[k, nomi] : visti)
            if (nomi.size() > 1)
                d << nomi.join(QLatin1Char('+'));
        return d.join(QLatin1Char(' ')).toStdString();
    };
    righe();
    // The second round starts from a lines page reached from the header, and shows that the
    // buttons are exchanged on the way back too.
    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        ASSERT_TRUE(f->Nel_corpo());
        // The map is a snapshot, so it is made anew after each change of page.
        std::map<int, QStringList> visti = tasti();
        EXPECT_EQ(doppi(visti), std::string());
        // For a key without a button the index operator yields an empty list, so a missing command
        // appears as a failed comparison.
        EXPECT_EQ(visti[Qt::Key_F8], QStringList{QStringLiteral("TB_COSTI")});
        press(f->DBG_FAT, Qt::Key_F9);
        ASSERT_FALSE(f->Nel_corpo());
        visti = tasti();
        EXPECT_EQ(doppi(visti), std::string());
        EXPECT_EQ(visti[Qt::Key_F8], QStringList{QStringLiteral("TB_TOTALE")});
        // Back to the lines. The check that the page was reached is the one at the start of the
        // next round.
        press(f->AE_SCONTO1, Qt::Key_F9);
    }
}
