// The plain collection form and the balances rebuild form on the real
// widgets: the option that closes the form, the selection typed in its
// fields, the grid's amount, date and double-click rules, the posting read
// back from FATTURE and the printed list, the rebuild; each form fits the
// screen.

#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/incassi/incassi_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Lies inside both the 01.01.2025 - 31.12.2025 interval typed below and the year 2025 that the
// rebuild form proposes, so documents dated with it fall in either choice.
const QDate Marzo(2025, 3, 10);

// Adds the life of the two forms to the archives, options and scripted prompts inherited from
// Incassi_prova. Each test creates its own, writes options and documents first, and then opens the
// form, so the form starts from data that is already in place.
struct Incassi_form : Incassi_prova
{
    // Receives the printed lists. A Stampe_pdf declared after the fixture is destroyed before it,
    // so the directory outlives whatever writes there.
    QTemporaryDir stampe;
    QString modelli_prima;
    Incassi_form()
    {
        // The session object outlives the single test, so its models path is kept here before
        // being pointed at the source tree, and the destructor puts it back.
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    }
    // The body runs before the members and the base are destroyed, so forms still open are closed
    // while the tables and prompts they use exist. The pump lets pending close events finish
    // before the models path changes back.
    ~Incassi_form()
    {
        if (FM_SEFATINC)
            FM_SEFATINC->close();
        if (FM_SERIPFATEST)
            FM_SERIPFATEST->close();
        pump();
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    // Returns the global pointer as it stands after the events have run, not right after the open
    // call, because a form may close itself while opening. The result is then null, and callers
    // test it before use.
    TFM_SEFATINC *apri()
    {
        ui::openForm(FM_SEFATINC);
        pump();
        if (FM_SEFATINC)
            showActive(FM_SEFATINC);
        return FM_SEFATINC;
    }
    // Grid columns are named with the grid's object name plus the field: on DBG_FAT, "SALDO"
    // becomes "DBG_FATSALDO". The text returned is the displayed one, so amounts come formatted,
    // as in "500,00", and an amount not entered is an empty string.
    QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    }
    // Finds a document by its displayed number, so tests need not assume how the rows are ordered.
    // Gives -1 when no row matches. The row found holds good until the grid is sorted or reloaded.
    int riga_numero(ui::WorkGrid *g, int numero)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (cella(g, r, "NUMERO") == QString::number(numero))
                return r;
        return -1;
    }
    // False has two meanings: the cell is not editable now, and then nothing is attempted, or the
    // model refused the value. Where the difference matters, the caller also checks the last
    // prompt. The cell is made current before the write, and the value goes straight to the model
    // without an editor.
    bool scrivi(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
        const QModelIndex i = g->model()->index(riga, c);
        if (!(g->model()->flags(i) & Qt::ItemIsEditable))
            return false;
        g->setCurrentIndex(i);
        const bool ok = g->model()->setData(i, valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Emits the grid's signal on the balance column instead of sending mouse events, so the row
    // need not be scrolled into view. The row is made current first, as a real click would do.
    void doppio_clic(ui::WorkGrid *g, int riga)
    {
        const QModelIndex i = g->model()->index(riga, g->columnByName(QStringLiteral("DBG_FATSALDO")));
        g->setCurrentIndex(i);
        emit g->doubleClicked(i);
        pump();
    }
    // Text of the latest prompt of whatever kind, or an empty string if none was recorded, so a
    // failed expectation shows a blank rather than reading an empty list.
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
};

} // namespace

TEST(FormIncassi, WithTheHandOverOptionThePlainFormRefusesToOpen)
{
    Incassi_form p;
    p.opzioni("GENQEL=1\r\n");
    // Counted before the attempt, so the comparison shows that the refused form does not remain
    // among the open ones, beyond its global pointer being null.
    const int aperte = ui::formsOpen();
    EXPECT_EQ(p.apri(), nullptr);
    pump();
    EXPECT_EQ(FM_SEFATINC, nullptr);
    EXPECT_EQ(ui::formsOpen(), aperte);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Programma non abilitato."));
}

TEST(FormIncassi, TheDesignerImageStandsBesideTheProcessingDate)
{
    Incassi_form p;
    TFM_SEFATINC *f = p.apri();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ME_DATAELAB && f->JvImageSquare1);
    ASSERT_TRUE(f->JvImageSquare1->isVisible());
    // Both rectangles are mapped to the page dxTS_DATI, because geometries relative to different
    // parents could not be compared.
    const QRect data(f->ME_DATAELAB->mapTo(f->dxTS_DATI, QPoint(0, 0)), f->ME_DATAELAB->size());
    const QRect immagine(f->JvImageSquare1->mapTo(f->dxTS_DATI, QPoint(0, 0)), f->JvImageSquare1->size());
    // The image's middle must fall within the height of the date field, which allows the two to
    // differ in height, while its left edge must be strictly past the field's right edge.
    EXPECT_GE(immagine.center().y(), data.top());
    EXPECT_LE(immagine.center().y(), data.bottom());
    EXPECT_GT(immagine.left(), data.right());
}

TEST(FormIncassi, SelectTypeDoubleClickPostAndPrint)
{
    Incassi_form p;
    p.opzioni("FATEST=1\r\n");
    const uint32_t f1 = p.fattura(1, Marzo, 1, "F", 1000, 400, 100); // balance 500
    const uint32_t f2 = p.fattura(2, Marzo, 1, "N", 200, 0);         // -200
    p.fattura(3, Marzo, 1, "F", 250, 0);
    TFM_SEFATINC *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ME_DATAELAB->date(), Oggi()); // the session's today
    // The two confirm buttons take turns: TB_CONF belongs to the selection and TB_CONFERMA to the
    // list. Both are checked again after the selection has run.
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_CONFERMA->isVisible());
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();

    // An initial date without a final one is refused by the dates check.
    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    enterField(f->ME_DATAFIN, QStringLiteral("31.12.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    // The page "Lista" replaces the page "Selezioni".
    EXPECT_FALSE(f->DX_DOCUMENTO->isTabVisible(f->DX_DOCUMENTO->indexOf(f->dxTS_DATI)));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_CONFERMA->isVisible());
    ui::WorkGrid *g = f->DBG_FAT;
    ASSERT_EQ(g->rowCount(), 3);
    // These row numbers are used down to the end of the grid checks, which holds because nothing
    // in this test sorts the grid.
    const int r1 = p.riga_numero(g, 1), r2 = p.riga_numero(g, 2), r3 = p.riga_numero(g, 3);
    EXPECT_EQ(p.cella(g, r1, "SALDO"), QStringLiteral("500,00"));
    EXPECT_EQ(p.cella(g, r2, "SALDO"), QStringLiteral("-200,00"));

    // More than the balance, and any amount typed on a credit note.
    EXPECT_FALSE(p.scrivi(g, r1, "IMPORTO", QStringLiteral("600")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire un importo maggiore del saldo"));
    EXPECT_FALSE(p.scrivi(g, r2, "IMPORTO", QStringLiteral("10")));
    EXPECT_EQ(
        p.ultimo(),
        QStringLiteral("ATTENZIONE ! Le Note di Credito devono essere stornate per intero con il click del mouse."));
    // 300 out of a balance of 500 is a partial collection: it is accepted, but the row does not
    // take a final date, as the next attempt shows.
    EXPECT_TRUE(p.scrivi(g, r1, "IMPORTO", QStringLiteral("300")));
    EXPECT_EQ(p.cella(g, r1, "IMPORTO"), QStringLiteral("300,00"));
    // The final date only while the whole balance is taken.
    EXPECT_FALSE(p.scrivi(g, r1, "DATAINCEC", QStringLiteral("02.04.2025")));
    // The credit note that refused a typed amount is taken whole this way, with its negative sign.
    p.doppio_clic(g, r2);
    EXPECT_EQ(p.cella(g, r2, "IMPORTO"), QStringLiteral("-200,00"));
    p.doppio_clic(g, r3);
    p.doppio_clic(g, r3); // undone
    // Undoing leaves the cell empty, not "0,00".
    EXPECT_EQ(p.cella(g, r3, "IMPORTO"), QString());
    // Taken a third time so that the whole 250 is entered again, which the date checks below need.
    p.doppio_clic(g, r3);
    // The cell is editable here, so the refusal comes from the value: 31 February does not exist.
    // The message tells this case from the earlier one, where the balance was not wholly taken.
    EXPECT_FALSE(p.scrivi(g, r3, "DATAINCEC", QStringLiteral("31.02.2025")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! La data è errata."));
    EXPECT_TRUE(p.scrivi(g, r3, "DATAINCEC", QStringLiteral("02.04.2025")));
    EXPECT_DOUBLE_EQ(f->Totale_importo(), 350); // 300 - 200 + 250
    EXPECT_EQ(g->footerText(g->columnByName(QStringLiteral("DBG_FATIMPORTO"))), QStringLiteral("350,00"));
    // The band of the new amount in 16762052 (BGR), its cells plain.
    EXPECT_EQ(g->bands()[3].caption, QStringLiteral("nuovo INCASSO"));
    // The number is 0xFFC4C4 with blue in the high byte: blue FF, green C4, red C4. QColor takes
    // red first, hence C4, C4, FF.
    EXPECT_EQ(g->bands()[3].color, QColor(0xC4, 0xC4, 0xFF));
    // A cell with no background of its own yields a default brush, whose colour is black, so that
    // case passes as well as any other colour than the band's.
    EXPECT_NE(g->model()
                  ->index(r1, g->columnByName(QStringLiteral("DBG_FATIMPORTO")))
                  .data(Qt::BackgroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(0xC4, 0xC4, 0xFF));
    // Footers in light green (12639424), the amount's in 13229813 (BGR).
    for (const char *campo : {"NUMERO", "TGEN", "INCASSO", "ACCONTO", "SALDO"})
        EXPECT_EQ(g->footerColor(g->columnByName(QStringLiteral("DBG_FAT") + QLatin1String(campo))),
                  QColor(192, 220, 192))
            << campo;
    // 13229813 is 0xC9DEF5: blue 201, green 222, red 245, written here in red, green, blue order.
    EXPECT_EQ(g->footerColor(g->columnByName(QStringLiteral("DBG_FATIMPORTO"))), QColor(245, 222, 201));
    // Enter: from another column back to "importo", from "importo" to the
    // next row's.
    const int importo = g->columnByName(QStringLiteral("DBG_FATIMPORTO"));
    g->setFocus();
    g->goToRow(r1, g->columnByName(QStringLiteral("DBG_FATRAG_SOC")));
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(g->currentIndex().row(), r1);
    EXPECT_EQ(g->currentIndex().column(), importo);
    press(g, Qt::Key_Return);
    pump();
    // Needs a row below r1, otherwise there would be no next row to move to.
    EXPECT_EQ(g->currentIndex().row(), r1 + 1);
    EXPECT_EQ(g->currentIndex().column(), importo);
    // The hand over the balance only.
    for (const auto &[campo, mano] : {std::pair{"SALDO", true}, std::pair{"TGEN", false}}) {
        const QRect cella =
            g->visualRect(g->model()->index(r1, g->columnByName(QStringLiteral("DBG_FAT") + QLatin1String(campo))));
        // A move with no button pressed, sent straight to the viewport because visualRect gives
        // viewport coordinates and the cursor shape is set there. sendEvent returns after the
        // handling, so the shape can be read at once.
        QMouseEvent muovi(QEvent::MouseMove, QPointF(cella.center()), g->viewport()->mapToGlobal(cella.center()),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &muovi);
        EXPECT_EQ(g->viewport()->cursor().shape(), mano ? Qt::PointingHandCursor : Qt::ArrowCursor) << campo;
    }

    // Posting: the question with the total, then the list printed.
    Stampe_pdf pdf(p.stampe.path());
    // Answers the confirmation question that the posting raises.
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(f->TB_CONFERMAClick());
    // Holds the texts since the fixture was created, the earlier refusals included, so the checks
    // look for the wanted text rather than compare the whole list.
    const QStringList testi = p.servizi.prompts.texts();
    // The total is net of the credit note, 300 - 200 + 250, yet the credit note counts as one of
    // the three documents.
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE !\n\nIncasso Documenti.\n\nImporto da incassare : 350,00\n"
                                              "Documenti valutati : 3\n\nConfermi la generazione incasso ?")))
        << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("Aggiornamento effettuato.")));
    // The new amount is added to what was already collected: 400 + 300 = 700.
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f1, "INCASSO"), 700);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f2, "INCASSO"), -200);
    // Record 3 is the third invoice, whose number was not kept when it was created.
    p.fatture.Go(3);
    EXPECT_EQ(p.fatture.GetDate("DATAINCEC"), QDate(2025, 4, 2));
    EXPECT_EQ(Record_vivi(p.fatest), 3);
    // Stops the test when nothing was printed, since the following lines index the first text.
    ASSERT_EQ(pdf.testi.size(), 1);
    SCOPED_TRACE(pdf.testi[0].toStdString());
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("DOCUMENTI - INCASSO")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("ROSSI SPA")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("350,00")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("periodo dal 01.01.2025 al 31.12.2025")));
    // Back to the empty selection.
    EXPECT_FALSE(f->Risultato());
    EXPECT_TRUE(f->ME_DATAINI->isEmptyDate());
}

// The headings "ragione sociale" and "numero" sort the rows by name, date
// and number or by date and number.
TEST(FormIncassi, HeadingsSortTheRows)
{
    Incassi_form p;
    // A second customer whose name comes before ROSSI SPA, so that the order by name is the
    // reverse of the order by date.
    aggiungi(p.clienti, {{"MMCC", 2}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("ABETE SRL")}});
    p.fattura(1, Marzo, 1, "F", 100, 0);
    const uint32_t f2 = p.fattura(2, Marzo.addDays(1), 1, "F", 200, 0);
    p.fatture.Go(f2);
    // The record is moved to the other customer under a lock that is asserted first; Commit comes
    // before Unlock so that the change is written while the record is still held.
    ASSERT_TRUE(p.fatture.Rlock(f2));
    p.fatture.ReplaceDouble("MMCC", 2);
    p.fatture.ReplaceDouble("SSSS", 3);
    p.fatture.Commit();
    p.fatture.Unlock(f2);
    TFM_SEFATINC *f = p.apri();
    ASSERT_NE(f, nullptr);
    // No dates are typed: with both left empty the selection is accepted, unlike an initial date
    // alone.
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ui::WorkGrid *g = f->DBG_FAT;
    // Reads the grid anew at each call, so the same lambda gives the order before and after each
    // sort.
    auto numeri = [&] {
        QStringList n;
        for (int r = 0; r < g->rowCount(); ++r)
            n << p.cella(g, r, "NUMERO");
        return n;
    };
    EXPECT_EQ(numeri(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The header's signal is emitted directly, with the column's index found by name. ABETE then
    // precedes ROSSI, so document 2 comes first.
    emit g->header()->sectionClicked(g->columnByName(QStringLiteral("DBG_FATRAG_SOC")));
    EXPECT_EQ(numeri(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // After the sort the current row is the first one.
    EXPECT_EQ(g->currentIndex().row(), 0);
    // The documents are dated 10 and 11 March, so going back to date and number gives 1, 2 again.
    emit g->header()->sectionClicked(g->columnByName(QStringLiteral("DBG_FATNUMERO")));
    EXPECT_EQ(numeri(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(FormIncassi, AnswerNoLeavesTheGridAndItsAmounts)
{
    Incassi_form p;
    const uint32_t f1 = p.fattura(1, Marzo, 1, "F", 1000, 0);
    TFM_SEFATINC *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_SELEZIONE->setCurrentIndex(0);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    // Takes the whole balance of 1000, which must still be in the grid after the refusal.
    p.doppio_clic(f->DBG_FAT, 0);
    p.servizi.prompts.answers = {ui::IDNO};
    // Answering No makes the click return false. What follows checks both sides: the grid keeps
    // its amount, and the archive still has nothing collected.
    EXPECT_FALSE(f->TB_CONFERMAClick());
    pump();
    EXPECT_TRUE(f->Risultato());
    EXPECT_TRUE(f->TB_CONFERMA->isVisible());
    EXPECT_EQ(p.cella(f->DBG_FAT, 0, "IMPORTO"), QStringLiteral("1.000,00"));
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f1, "INCASSO"), 0);
    // F4 in the grid: the empty selection.
    press(f->DBG_FAT, Qt::Key_F4);
    EXPECT_FALSE(f->Risultato());
}

// The operation password: a wrong entry is told and asked again; Esc
// (no entry) refuses and writes nothing; the right one posts.
TEST(FormIncassi, OperationPasswordIsAskedAgainUntilRightOrAbandoned)
{
    Incassi_form p;
    p.opzioni("INCPAS=Segreta\r\n");
    // In place before the posting, because the right password leads to a print as well.
    Stampe_pdf pdf(p.stampe.path());
    const uint32_t f1 = p.fattura(1, Marzo, 1, "F", 1000, 0);
    TFM_SEFATINC *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_SELEZIONE->setCurrentIndex(0);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    p.doppio_clic(f->DBG_FAT, 0);
    const QString chiesta = QStringLiteral("ATTENZIONE !\n\nInserire la password per eseguire l'operazione.");
    // Counts the password requests alone: a prompt must be an input, masked, with this exact text
    // and caption. The confirmation and the wrong password messages share the same call list and
    // are left out.
    auto richieste = [&p, &chiesta] {
        int n = 0;
        for (const ui::PromptCall &c : p.servizi.prompts.calls)
            if (c.kind == ui::PromptCall::Input && c.text == chiesta && c.password && c.caption == u"Amministratore")
                ++n;
        return n;
    };
    // Two wrong entries, then Esc.
    p.servizi.prompts.calls.clear();
    p.servizi.prompts.answers = {ui::IDYES};
    // Two entries for three requests: when the list runs out the prompt behaves as abandoned,
    // which stands for Esc. So three requests are expected but two error messages.
    p.servizi.prompts.inputs = {QStringLiteral("sbagliata"), QStringLiteral("ALTRA")};
    EXPECT_FALSE(f->TB_CONFERMAClick());
    pump();
    EXPECT_EQ(richieste(), 3);
    EXPECT_EQ(p.servizi.prompts.texts().count(QStringLiteral("ATTENZIONE ! Password errata.")), 2);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f1, "INCASSO"), 0);
    EXPECT_TRUE(f->TB_CONFERMA->isVisible());
    // A wrong entry, then the right one (the list printed after it).
    p.servizi.prompts.calls.clear();
    p.servizi.prompts.answers = {ui::IDYES};
    p.servizi.prompts.inputs = {QStringLiteral("sbagliata"), QStringLiteral("Segreta")};
    // The calls were cleared above, so the count covers this attempt alone: one wrong entry and
    // one right make two requests.
    EXPECT_TRUE(f->TB_CONFERMAClick());
    EXPECT_EQ(richieste(), 2);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f1, "INCASSO"), 1000);
}

TEST(FormRipristinoSaldi, SwitchedOffOrRunForAllYears)
{
    Incassi_form p;
    p.fattura(1, Marzo, 1, "F", 1000, 400);
    // An invoice of another year, wholly collected (80 out of 80). It shows that the run without a
    // year goes beyond 2025 and also takes documents with nothing left to pay.
    p.fattura(9, QDate(2024, 7, 1), 3, "F", 80, 80, 0, true);
    // Closed before the form is used and opened again after the run, so the final count reads the
    // archive as the rebuild left it.
    p.fatest.Close();
    ui::openForm(FM_SERIPFATEST);
    pump();
    ASSERT_NE(FM_SERIPFATEST, nullptr);
    TFM_SERIPFATEST *f = FM_SERIPFATEST;
    showActive(f);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(f->AE_ANNO->text(), QStringLiteral("2025"));
    press(f->AE_ANNO, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nGestione non Abilitata."));
    // The form is closed and the events are run before the option is written, so the next open
    // creates a new form. The old pointer must not be used after this, and f is assigned again
    // below.
    f->close();
    pump();

    p.opzioni("FATEST=1\r\n");
    ui::openForm(FM_SERIPFATEST);
    pump();
    f = FM_SERIPFATEST;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // Clears the proposed year; an empty year means all of them, after a confirmation.
    enterField(f->AE_ANNO, QString());
    QProgressBar *barra_fasi = child<QProgressBar>(f, "ProgressBar");
    ASSERT_NE(barra_fasi, nullptr);
    EXPECT_FALSE(barra_fasi->isVisible());
    p.servizi.prompts.answers = {ui::IDYES};
    // The bar is shown while the run goes, at its end when that is told.
    QString barra;
    // The hook runs while a prompt is being served, inside the key press below. That is the moment
    // to look at the bar, because it is hidden again by the time press returns.
    p.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Ripristino terminato")))
            barra = QStringLiteral("%1 %2/%3")
                        .arg(barra_fasi->isVisible())
                        .arg(barra_fasi->value())
                        .arg(barra_fasi->maximum());
    };
    press(f->AE_ANNO, Qt::Key_F10);
    // The hook holds references to local variables, so it is removed before they go out of scope.
    p.servizi.prompts.onCall = nullptr;
    // Visible (1), value 2 of maximum 2.
    EXPECT_EQ(barra, QStringLiteral("1 2/2"));
    EXPECT_FALSE(barra_fasi->isVisible());
    const QStringList testi = p.servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral(
        "ATTENZIONE !\n\nSi è deciso di non selezionare l'Anno.\n\nVerranno ripristinati i saldi di tutti gli\n"
        "esercizi della ditta.\n\nConfermi ?")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    // One row for the 2025 invoice and one for the 2024 one.
    EXPECT_EQ(f->Righe_scritte(), 2);
    // The field emptied for the run shows the proposed year again.
    EXPECT_EQ(f->AE_ANNO->text(), QStringLiteral("2025"));
    apriTabella(p.fatest, QStringLiteral("FATEST"));
    EXPECT_EQ(Record_vivi(p.fatest), 2);
}

// " Lista" asks which rows: only those with an amount, or all of them.
TEST(FormIncassi, ListPrintsTheChosenRows)
{
    Incassi_form p;
    p.fattura(1, Marzo, 1, "F", 1000, 0);
    // Each document has its own customer, so the names found in the printed text tell which rows
    // were listed.
    aggiungi(p.clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("VERDI SNC")}});
    aggiungi(p.fatture, {{"NUMERO", 2},
                         {"DATA", Marzo},
                         {"CODCAUSA", 1},
                         {"TIPO_CAUSA", QStringLiteral("F")},
                         {"MMCC", 1},
                         {"SSSS", 8},
                         {"TGEN", 300}});
    TFM_SEFATINC *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    // Document 1 alone gets an amount; document 2 stays empty and is what separates the two
    // printed lists.
    p.doppio_clic(f->DBG_FAT, p.riga_numero(f->DBG_FAT, 1));
    Stampe_pdf pdf(p.stampe.path());
    // After the print the grid is given back under the hourglass.
    QString ripristino;
    bool clessidra = false;
    // The grid gives up the focus first, so that its return after the print raises a FocusIn
    // event.
    f->DBG_FAT->clearFocus();
    // Status text and cursor are captured at the instant the focus comes back, since both are
    // temporary and could not be read after the click has returned.
    EventSpy entrata(f->DBG_FAT, QEvent::FocusIn, [&] {
        ripristino = f->SB_INFO->panelText(0);
        clessidra = QGuiApplication::overrideCursor() != nullptr;
    });
    // The answer is the position of the button, counted from 1: 1 is "Solo selezionati" and 2 is
    // "Tutti", in the order of the captions checked below.
    p.servizi.prompts.answers = {1};
    EXPECT_TRUE(f->TB_PRINTClick());
    EXPECT_EQ(ripristino, QStringLiteral(" Ripristino griglia in corso ..."));
    EXPECT_TRUE(clessidra);
    p.servizi.prompts.answers = {2};
    EXPECT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_EQ(p.servizi.prompts.calls.back().captions,
              (QStringList{QStringLiteral("Solo selezionati"), QStringLiteral("Tutti")}));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("ROSSI SPA")));
    EXPECT_FALSE(pdf.testi[0].contains(QStringLiteral("VERDI SNC")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("VERDI SNC")));
    // The grid is back with its rows and amounts.
    EXPECT_TRUE(f->Risultato());
    // The first print listed one row, yet the grid holds both again, and the amount entered before
    // printing is still there.
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(p.cella(f->DBG_FAT, p.riga_numero(f->DBG_FAT, 1), "IMPORTO"), QStringLiteral("1.000,00"));
    // The report's tag is the selection kind: 0 here, 1 for "da stornare".
    EXPECT_EQ(f->Stampa().layout().tag, 0);
    press(f->DBG_FAT, Qt::Key_F4);
    f->CB_SELEZIONE->setCurrentIndex(1);
    // Document 1 is given 400 already collected, written directly to the archive after F4 has
    // emptied the selection, so the reversal selection has a row to find.
    p.fatture.Go(1);
    ASSERT_TRUE(p.fatture.Rlock(1));
    p.fatture.ReplaceDouble("INCASSO", 400);
    p.fatture.Commit();
    p.fatture.Unlock(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    p.servizi.prompts.answers = {2};
    EXPECT_TRUE(f->TB_PRINTClick());
    EXPECT_EQ(f->Stampa().layout().tag, 1);
}
