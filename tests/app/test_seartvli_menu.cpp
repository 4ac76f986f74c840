// " Articoli - Variazione Listini" from the main menu: the rows checked, the
// new values computed into the review list, corrected and chosen there on
// the grid, the chosen lines written into ARTICOLI and LISTINI and the
// others shown again; the comparison of two lists with its print and its
// workbook read back.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "batch/u_seartvli.h"
#include "batch/u_seartvsl.h"
#include "lib/archivi/sessione.h"
#include "lib/scambio/aumenti_listini.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "selezioni/selezione_articoli.h"
#include "support/disegnatore_prova.h"
#include "support/griglie_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

// The three articles cover different cases: A1 has a LISTINI row with list 8 at 120, A2 has none,
// and A3 carries VAT code 99, which TAB_IVA lacks. The articoli table stays open for a whole test
// so that the helpers can read back what a form wrote through its own handle.
class MenuSeartvli : public AppFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the area used below for the session comes from it.
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // With the two revisions equal, no mismatch between archives and program comes up when the
        // menu opens a form.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella iva, mag, listini;
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        // No row is added for code 99, so A3 has no rate to be found; the comparison test depends
        // on this.
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22.0}});
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        aggiungi(mag, {{"SCORPORO", "N"}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The last cost is 80 % of list 1 in all three articles, a margin of 20 %: 100 - 80 / 100
        // x 100. A requested margin of 25 % is therefore a real change for each of them.
        a1 = aggiungi(
            articoli,
            {{"CODICE", "A1"}, {"DESC", "VITE M6"}, {"ALIQUOTA", "22"}, {"PREZZO_1", 100.0}, {"COSTO_ULT", 80.0}});
        a2 = aggiungi(
            articoli,
            {{"CODICE", "A2"}, {"DESC", "DADO M6"}, {"ALIQUOTA", "22"}, {"PREZZO_1", 50.0}, {"COSTO_ULT", 40.0}});
        // The record number is kept because later steps change and re-read this article directly
        // with it.
        a3 = aggiungi(
            articoli,
            {{"CODICE", "A3"}, {"DESC", "BULLONE"}, {"ALIQUOTA", "99"}, {"PREZZO_1", 10.0}, {"COSTO_ULT", 8.0}});
        apriTabella(listini, QStringLiteral("LISTINI"));
        // List 1 is a field of ARTICOLI while list 8 is a field of LISTINI, so an article can have
        // the first without having a row for the second.
        aggiungi(listini, {{"CODICE", "A1"}, {"PREZZO_8", 120.0}});
    }
    void TearDown() override
    {
        // The pointer is null when the test never opened this form, so it is checked before
        // closing; the same holds for the other form below.
        if (FM_SEARTVLI)
            FM_SEARTVLI->close();
        if (FM_SEARTVSL)
            FM_SEARTVSL->close();
        // Pending events of the closing run while the menu still exists. After that things go in
        // the reverse order of SetUp: table, menu, base fixture.
        pump();
        articoli.Close();
        menu.reset();
        AppFixture::TearDown();
    }
    // Joins the prompts from index da onwards. A test that notes the number of prompts before an
    // action and passes it here gets just what that action said; 0 gives the whole history.
    QString testi(int da = 0) const { return servizi.prompts.texts().mid(da).join(QLatin1Char('|')); }
    // With no prompt yet the index is -1 and value() returns an empty string, so a failed
    // expectation is reported instead of a crash.
    QString ultimo() const { return servizi.prompts.texts().value(servizi.prompts.texts().size() - 1); }
    // Opens the form through the menu item, as a user would. A form that refuses to open leaves
    // the pointer null, which is why callers assert on it and print the prompts.
    TFM_SEARTVLI *apri()
    {
        menu->Clic_voce(QStringLiteral("SEARTVLI"));
        pump();
        return FM_SEARTVLI;
    }
    // List 1 and list 8 of an article, its DATAAGG; list 8 is -1 without a row.
    QString prezzi(const char *codice)
    {
        // LISTINI is opened anew at each call, while articoli is a handle held since SetUp and
        // needs its Refresh before the scan to see what the form has written.
        Tabella l;
        apriTabella(l, QStringLiteral("LISTINI"));
        // The marker -1 tells a missing row from a stored price of 0. The scan does not stop at a
        // match, so with duplicate codes the last row would count.
        double l8 = -1;
        for (l.GoTop(); !l.Eof(); l.Skip(1))
            if (l.GetTrimString("CODICE") == QLatin1String(codice))
                l8 = l.GetDouble("PREZZO_8");
        articoli.Refresh();
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1))
            if (articoli.GetTrimString("CODICE") == QLatin1String(codice))
                return QString::number(articoli.GetDouble("PREZZO_1"), 'f', 2) + QLatin1Char(' ') +
                       QString::number(l8, 'f', 2) + QLatin1Char(' ') + articoli.GetDateString("DATAAGG");
        // An unknown code gives an empty string. For a known one a blank DATAAGG still prints its
        // dots, hence expected texts such as "10.00 -1.00   .  .    ".
        return {};
    }
    // A work line's new value, percentage and choice of row k.
    static QString riga(Tabella &w, int linea, int k)
    {
        // Lines are counted from 0 in the table's current order, rows k from 1: riga(w, 1, 2)
        // reads PREZZO_V2 and PERVAR_2 of the second line. The table is left positioned on that
        // line.
        w.GoTop();
        for (int i = 0; i < linea; ++i)
            w.Skip(1);
        const std::string n = std::to_string(k);
        return w.GetTrimString("CODICE") + QLatin1Char(' ') + QString::number(w.GetDouble("PREZZO_V" + n), 'f', 2) +
               QLatin1Char(' ') + QString::number(w.GetDouble("PERVAR_" + n), 'f', 2) +
               (w.GetLogical("SELEZIONA") ? QStringLiteral(" si") : QStringLiteral(" no"));
    }
    std::unique_ptr<TFM_MENU> menu;
    Tabella articoli;
    uint32_t a1 = 0, a2 = 0, a3 = 0;
};

} // namespace

// One long story in which each step starts from the state left by the one before: refused inputs,
// computation, corrections, a first partial write, a second write that meets a changed article,
// then the marks and the reset. Moving a step changes the rows and values that later ones expect.
TEST_F(MenuSeartvli, RowsReviewAndConfirmation)
{
    {
        // The option is on disk before the form opens; the F3 button asserted visible near the end
        // is checked with it set to 1.
        QDir().mkpath(Cartella_controlli());
        IniFile ini(fs::path(QDir(Cartella_controlli()).filePath(QStringLiteral("M_GESART.ini")).toStdString()));
        ini.writeString(QStringLiteral("VARIAZIONI_LISTINI"), QStringLiteral("FUORILISTINO"), QStringLiteral("1"));
        ASSERT_TRUE(ini.save());
    }
    ASSERT_TRUE(menu->Voce(QStringLiteral("SEARTVLI"))->isEnabled());
    TFM_SEARTVLI *f = apri();
    ASSERT_NE(f, nullptr) << testi().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Variazione Listini"));
    EXPECT_EQ(f->Pannello().CB_TIPOORD->count(), 3);
    EXPECT_EQ(f->CB_AGGIORNA[0]->count(), 32); // blank, 1-30, last cost
    // This list has no blank entry, so its positions are one lower than those of CB_AGGIORNA: list
    // 1 is at 0 and the last cost at 30, against 1 and 31 there.
    EXPECT_EQ(f->CB_LISTINO[0]->count(), 34);
    EXPECT_FALSE(f->CB_LISTINO[0]->isEnabled());
    EXPECT_FALSE(f->TB_LISDEF->isVisible()) << "no comparison without its option";
    // The layout is judged at the target screen size, after the events of the resize have been
    // handled.
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // No variation date: No stops on the date.
    servizi.prompts.answers = {ui::IDNO};
    f->Esegui(0);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nLa Data di Variazione non è stata selezionata.")));
    // After No the cursor must be waiting on the missing date.
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAVAR);
    f->ME_DATAVAR->setDateText(QStringLiteral("01.03.2025"));
    // With the date filled in, the run gets as far as the next check, which finds no target in any
    // row. The date is thus looked at before the targets.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno un Listino da variare"));

    // A target: the row opens on its own list, kind, 4 decimals, "matematico", "No".
    f->CB_AGGIORNA[0]->setCurrentIndex(1);
    EXPECT_TRUE(f->CB_LISTINO[0]->isEnabled());
    EXPECT_EQ(f->CB_LISTINO[0]->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f->CB_TIPORIC[0]->currentText(), QStringLiteral("% percentuale"));
    EXPECT_EQ(f->CB_DECIMALI[0]->currentText(), QStringLiteral("4"));
    EXPECT_EQ(f->CB_ARROTONDA[0]->currentText(), QStringLiteral("matematico"));
    EXPECT_EQ(f->CB_RICAUT[0]->currentText(), QStringLiteral("No"));
    f->CB_AGGIORNA[1]->setCurrentIndex(31);
    EXPECT_FALSE(f->CB_RICAUT[1]->isEnabled()) << "the last cost has no markup";
    // The source follows the target for the last cost as well, although it sits at a different
    // position in the two boxes.
    EXPECT_EQ(f->CB_LISTINO[1]->currentText(), QStringLiteral("costo ultimo"));
    // Both rows now aim at list 1. Two rows writing the same list would leave the result to their
    // order, so the run is refused.
    f->CB_AGGIORNA[1]->setCurrentIndex(1);
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile aggiornare stessi listini."));

    // Row 1: list 1 from the last cost, a 25 % margin, 2 decimals; a margin
    // of 100 % is refused at F10. Row 2: list 8 from list 8 plus 5.
    f->CB_LISTINO[0]->setCurrentIndex(30);
    // Position 1 is the margin on the selling price: the new price is cost + cost x m / (100 - m).
    // At 100 the divisor becomes 0, which is why the value set next has to be refused.
    f->CB_TIPORIC[0]->setCurrentIndex(1);
    f->AE_RICARICO[0]->setValue(100);
    f->CB_DECIMALI[0]->setCurrentIndex(2);
    // Moving the second row to list 8 removes the duplicate target and sets its source to list 8
    // too. Its 5 is then an amount added to the price, not a percentage.
    f->CB_AGGIORNA[1]->setCurrentIndex(8);
    f->AE_LISTINO[1]->setValue(5);
    f->CB_DECIMALI[1]->setCurrentIndex(2);
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Non è possibile inserire una % di ricarico maggiore di 99"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_RICARICO[0]);
    f->AE_RICARICO[0]->setValue(25);
    // Counted just before the run, so that the next expectation ignores the refusals collected so
    // far.
    const int prima = int(servizi.prompts.texts().size());
    f->Esegui(0);
    EXPECT_EQ(testi(prima), QString()) << "the list opens without a message";
    // The pages replace one another: while the review list is shown the selection is hidden, so
    // its rows cannot be changed under the computed values.
    ASSERT_TRUE(f->PC_PAGINE->pageVisible(f->dxTS_LISTA));
    EXPECT_FALSE(f->PC_PAGINE->pageVisible(f->dxTS_SELEZIONI));
    // A3 is listed as well, since its missing VAT rate plays no part in this computation.
    ASSERT_EQ(f->DBG_ART->rowCount(), 3);
    EXPECT_EQ(f->DBG_ART->bands()[1].caption, QStringLiteral("AGGIORNA - LISTINO N° 1"));
    // The third selection row has no target, so its band stays hidden.
    EXPECT_FALSE(f->DBG_ART->bands()[3].visible);
    // Nothing written yet.
    EXPECT_EQ(prezzi("A1"), QStringLiteral("100.00 120.00   .  .    "));

    // 80 + 80 x 25 / 75 = 106.67, margin 100 - 80 / 106.67 x 100 = 25.00;
    // 40 -> 53.33 (24.995 -> 25.00); 8 -> 10.67 (100 - 8 / 10.67 x 100 =
    // 25.02). List 8: 120 + 5 = 125, (125 - 120) x 100 / 120 = 4.17; no
    // row: 0 + 5 = 5, no percentage from 0.
    Tabella &w = f->Lavoro_tabella();
    // Computed lines start unchosen: confirming at this point would have no line to write. A line
    // gets its tick from a correction or from an explicit choice.
    EXPECT_EQ(riga(w, 0, 1), QStringLiteral("A1 106.67 25.00 no"));
    EXPECT_EQ(riga(w, 1, 1), QStringLiteral("A2 53.33 25.00 no"));
    EXPECT_EQ(riga(w, 2, 1), QStringLiteral("A3 10.67 25.02 no"));
    EXPECT_EQ(riga(w, 0, 2), QStringLiteral("A1 125.00 4.17 no"));
    EXPECT_EQ(riga(w, 1, 2), QStringLiteral("A2 5.00 0.00 no"));

    // A2 corrected to 60: margin 100 - 40 / 60 x 100 = 33.33, chosen; A3 set
    // to its current 10: margin 20.00, not chosen; a negative value refused.
    digitaCella(f->DBG_ART, 1, QStringLiteral("PREZZO_V1"), QStringLiteral("60"));
    // The tick came with the correction itself, because 60 differs from the article's current 50.
    // The percentage is worked out again from the typed price and the last cost of 40.
    EXPECT_EQ(riga(w, 1, 1), QStringLiteral("A2 60.00 33.33 si"));
    // Typing the price the article already has leaves nothing to write, so this correction must
    // not tick the line, although its value and margin are updated.
    digitaCella(f->DBG_ART, 2, QStringLiteral("PREZZO_V1"), QStringLiteral("10"));
    EXPECT_EQ(riga(w, 2, 1), QStringLiteral("A3 10.00 20.00 no"));
    digitaCella(f->DBG_ART, 0, QStringLiteral("PREZZO_V2"), QStringLiteral("-1"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
    // A refused value leaves the cell, its percentage and the choice as they were.
    EXPECT_EQ(riga(w, 0, 2), QStringLiteral("A1 125.00 4.17 no"));
    // A1 chosen with Enter on "sel.".
    f->DBG_ART->goToRow(0, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTSELEZIONA")));
    // Enter acts on the cell under the cursor, so the move to the tick column has to come first.
    press(f->DBG_ART, Qt::Key_Return);
    pump();
    EXPECT_EQ(riga(w, 0, 1), QStringLiteral("A1 106.67 25.00 si"));

    // Confirmed: A1 and A2 written, A3 shown again.
    servizi.prompts.answers = {ui::IDYES};
    const int p2 = int(servizi.prompts.texts().size());
    // The answer is queued beforehand because the click asks for the confirmation and goes on to
    // write within the same call.
    f->TB_CONLIS->click();
    pump();
    // Exactly two prompts are expected: the question carrying the variation date, then the
    // summary, which appears because one of the three lines was not written.
    EXPECT_EQ(testi(p2),
              QStringLiteral("ATTENZIONE !\n\nDATA VARIAZIONE 01.03.2025\n\nVariazione Listini. Confermi ?|"
                             "ATTENZIONE !\n\nARTICOLI AGGIORNATI 2 DI 3\n\nAlcuni articoli non sono stati "
                             "aggiornati per i seguenti motivi :\n\n - non selezionati \n - utilizzati da altri "
                             "utenti\n - per operazione di variazione interrotta\n\nTali articoli verranno riproposti "
                             "per permettere nuovamente la variazione."));
    // One tick covers both targets of the line, so list 1 and list 8 change together. DATAAGG
    // takes the variation date typed on the form, not the current day.
    EXPECT_EQ(prezzi("A1"), QStringLiteral("106.67 125.00 01.03.2025"));
    // A2 had no LISTINI row; the write created one to hold its 5.00.
    EXPECT_EQ(prezzi("A2"), QStringLiteral("60.00 5.00 01.03.2025"));
    // For the unchosen A3 the -1.00 proves that no LISTINI row was created, and the blank date
    // that the article was not touched.
    EXPECT_EQ(prezzi("A3"), QStringLiteral("10.00 -1.00   .  .    "));
    ASSERT_EQ(f->DBG_ART->rowCount(), 1);
    // Lines already written leave the work table, while the remaining one keeps its corrected
    // value and margin and is not computed again.
    EXPECT_EQ(riga(w, 0, 1), QStringLiteral("A3 10.00 20.00 no"));

    // A3 changed by another workstation meanwhile: left out and named.
    modifica(articoli, a3, {{"PREZZO_1", 11.0}});
    // Typing 12 ticks the line, since it differs from the 10 read at the computation. The article
    // now holds 11, and this difference is what makes the write skip it.
    digitaCella(f->DBG_ART, 0, QStringLiteral("PREZZO_V1"), QStringLiteral("12"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONLIS->click();
    pump();
    // The whole history is searched because this text need not be the last prompt of the run.
    EXPECT_TRUE(testi().contains(QStringLiteral("ATTENZIONE ! Articoli modificati da altri utenti dopo il calcolo "
                                                "delle variazioni.\n\nArticoli non aggiornati :\nA3")));
    // The other workstation's 11 stays: neither the typed 12 nor the old 10 is written over it,
    // and no row for list 8 is created.
    EXPECT_EQ(prezzi("A3"), QStringLiteral("11.00 -1.00   .  .    "));

    // The "sel." heading: every line chosen, or none.
    ASSERT_EQ(f->DBG_ART->rowCount(), 1);
    servizi.prompts.answers = {1};
    f->DBG_ARTSelezionaClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCosa fare ?"));
    EXPECT_TRUE(riga(w, 0, 1).endsWith(QStringLiteral(" si")));
    servizi.prompts.answers = {2};
    f->DBG_ARTSelezionaClick();
    EXPECT_TRUE(riga(w, 0, 1).endsWith(QStringLiteral(" no")));

    // F3 marks the article out of the list, and again takes the mark away.
    ASSERT_TRUE(f->TB_DELART->isVisible());
    EXPECT_EQ(f->TB_DELART->text(), QStringLiteral(" F3 - Attiva / Disattiva  Articolo"));
    EXPECT_EQ(f->TB_DELART->toolTip(), QStringLiteral("Attiva o Disattva l'utilizzo dell'Articolo nei vari documenti"));
    EXPECT_EQ(f->TB_ABILITA->toolTip(), QStringLiteral("Permette di abilitare la variazione anche sul listino "
                                                       "utilizzato\r\nper aggiornare il nuovo"));
    // F3 works on the article of the current row, so the cursor is placed there first.
    f->DBG_ART->goToRow(0, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTCODICE")));
    press(f->DBG_ART, Qt::Key_F3);
    // The form changed the record through another handle, hence the Refresh before reading. The
    // mark is a "* " put in front of the description; the record itself remains.
    articoli.Refresh();
    articoli.Go(a3);
    EXPECT_EQ(articoli.GetTrimString("DESC"), QStringLiteral("* BULLONE"));
    w.GoTop();
    // The work table keeps its own lower-case copy of the description, which must take the mark
    // too or the grid would go on showing the old text.
    EXPECT_EQ(w.GetTrimString("DESCART"), QStringLiteral("* bullone"));
    press(f->DBG_ART, Qt::Key_F3);
    articoli.Refresh();
    articoli.Go(a3);
    // The second press removes exactly the added prefix and does not put a second one in front.
    EXPECT_EQ(articoli.GetTrimString("DESC"), QStringLiteral("BULLONE"));

    // F4: back on the selection.
    f->TB_PULIZIA->click();
    pump();
    EXPECT_TRUE(f->PC_PAGINE->pageVisible(f->dxTS_SELEZIONI));
    EXPECT_FALSE(f->PC_PAGINE->pageVisible(f->dxTS_LISTA));
    // F4 empties the selection rows as well as changing page: position 0 is the blank target.
    EXPECT_EQ(f->CB_AGGIORNA[0]->currentIndex(), 0);
}

// The interruption must leave nothing half done: after a Yes the form is back on an empty
// selection and the work table holds no lines.
TEST_F(MenuSeartvli, EscDuringTheComputationAsksAndResets)
{
    TFM_SEARTVLI *f = apri();
    ASSERT_NE(f, nullptr) << testi().toStdString();
    f->ME_DATAVAR->setDateText(QStringLiteral("01.03.2025"));
    f->CB_AGGIORNA[0]->setCurrentIndex(1);
    f->AE_RICARICO[0]->setValue(10);
    // Posted, not sent: the key waits in the queue and is delivered once the running computation
    // lets events through. A sent key would be handled before the run began. The queue takes
    // ownership of the event, so it is allocated with new.
    QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    servizi.prompts.answers = {ui::IDYES};
    f->Esegui(0);
    pump();
    // This has to be an assertion, because calling back() on an empty container is undefined.
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Selezione Articoli "));
    EXPECT_TRUE(f->PC_PAGINE->pageVisible(f->dxTS_SELEZIONI));
    EXPECT_FALSE(f->PC_PAGINE->pageVisible(f->dxTS_LISTA));
    EXPECT_EQ(f->CB_AGGIORNA[0]->currentIndex(), 0);
    EXPECT_EQ(f->Lavoro_tabella().RecCount(), 0u);
}

// The picture of the selection page opens the designer on the comparison's
// template with the work table's fields and the company's, then resets.
TEST_F(MenuSeartvli, DesignerOnTheTemplateThenReset)
{
    // The session's template folder is pointed at the one in the source tree, so the designer
    // opens on the shipped template.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    TFM_SEARTVLI *f = apri();
    ASSERT_NE(f, nullptr) << testi().toStdString();
    // This choice has no bearing on the designer. It makes the reset visible, since position 0 is
    // expected again at the end.
    f->CB_AGGIORNA[0]->setCurrentIndex(3);
    // The watcher is in place before the click, and the object it returns is filled when the
    // designer opens.
    const auto visto = Guarda_disegnatore();
    f->Image4->click();
    pump();
    ASSERT_TRUE(visto->aperto);
    // Two fields of the work table and one of the company stand for the two groups of data offered
    // to the designer.
    for (const char *c : {"PP_STAMPA.PREZZO_DI", "PP_STAMPA.CODIVA", "PP_DITTA.DI_RAGIONE"})
        EXPECT_TRUE(visto->campi.contains(QString::fromLatin1(c))) << c << " " << visto->campi.join(u' ').toStdString();
    EXPECT_EQ(f->CB_AGGIORNA[0]->currentIndex(), 0);
}

TEST_F(MenuSeartvli, ComparisonPrintAndWorkbook)
{
    QTemporaryDir aumenti, pdf;
    QDir().mkpath(Cartella_controlli());
    const QString modello = QDir(Cartella_controlli()).filePath(QStringLiteral("Aumenti.xlsx"));
    // The template has to be a genuine workbook with a sheet named DIFFERENZE, so openpyxl builds
    // it. Exit code 0 also shows that the interpreter and the module are there for the reading at
    // the end.
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("import openpyxl,sys\nb=openpyxl.Workbook();b.active.title='"
                                                "DIFFERENZE'\nb.save(sys.argv[1])\n"),
                                 modello}),
              0);
    {
        IniFile ini(fs::path(QDir(Cartella_controlli()).filePath(QStringLiteral("SEARTVLI.INI")).toStdString()));
        // This option brings up the comparison button, which the first test finds hidden without
        // it.
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("DIFFERENZA LISTINI"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("FILE AUMENTI"), QStringLiteral("Aumenti.xlsx"));
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("AREA GENERAZIONE"), aumenti.path());
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("SEDE"), QStringLiteral("ROMA"));
        // Data lines start at row 3; the headings read back later are in row 2.
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("RIGA INIZIALE"), QStringLiteral("3"));
        ASSERT_TRUE(ini.save());
    }
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");

    TFM_SEARTVLI *f = apri();
    ASSERT_NE(f, nullptr) << testi().toStdString();
    ASSERT_TRUE(f->TB_LISDEF->isVisible());
    EXPECT_EQ(f->TB_LISDEF->text(), QStringLiteral(" F11 - Aumenti - differenze tra 2 istini"));
    f->TB_LISDEFClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare il primo listino"));
    // Choosing the target also sets the source to the same list, so the missing-list check now
    // passes and list 8 is found compared with itself.
    f->CB_AGGIORNA[0]->setCurrentIndex(8);
    f->TB_LISDEFClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile seleziona 2 stessi listini"));

    // List 8 against list 1. A1: 120 and 100, with VAT 146.40 and 122.00,
    // difference 24.40; A2 has no list 8: 0 and 50, 0.00 and 61.00, -61.00;
    // A3's VAT code has no rate: left out and named.
    f->CB_LISTINO[0]->setCurrentIndex(0);
    f->TB_LISDEFClick();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice IVA inesistente o senza aliquota.\n\nArticoli non "
                                       "confrontati :\nA3 (99)"));
    ASSERT_TRUE(f->PC_PAGINE->pageVisible(f->dxTS_DIFFERENZE));
    // Two lines remain, A1 and A2. A2 is kept although it lacks list 8, because a missing price
    // counts as 0, unlike a missing VAT rate, which excludes the article.
    ASSERT_EQ(f->DBG_DIF->rowCount(), 2);
    // The "nuovo" and "precedente" columns read the two lists' items.
    QStringList colonne;
    // Fields and headings are joined in grid order, so a single comparison checks the names, the
    // captions and their sequence.
    for (const ui::GridColumn &c : f->DBG_DIF->gridModel()->columns())
        colonne << c.field + QLatin1Char('=') + c.caption;
    EXPECT_EQ(colonne.join(QLatin1Char('|')),
              QStringLiteral("CODICE=codice|DESCART=descrizione|PREZZO_N=8|PREZZO_P=1|CODIVA=iva|PREZZO_NI=8|"
                             "PREZZO_PI=1|PREZZO_DI=differenza"));

    f->ToolButton4->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi[0];
    EXPECT_TRUE(t.contains(QStringLiteral("LISTINO - 8"))) << t.toStdString();
    // The print uses the decimal comma, while the workbook checked below holds plain numbers such
    // as 146.4.
    EXPECT_TRUE(t.contains(QStringLiteral("146,40")) && t.contains(QStringLiteral("24,40")) &&
                t.contains(QStringLiteral("-61,00")))
        << t.toStdString();

    servizi.prompts.answers = {ui::IDYES};
    f->ToolButton6->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Generazione File completata."));
    // The file name is made of the SEDE value, the day of generation and the template's name, as
    // in ROMA_2025_03_01_Aumenti.xlsx.
    const QString libro =
        QDir(aumenti.path())
            .filePath(QStringLiteral("ROMA_") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                      QStringLiteral("_Aumenti.xlsx"));
    ASSERT_TRUE(QFile::exists(libro));
    EXPECT_EQ(servizi.desktop.opened.value(0), QStringLiteral("file:") + libro);
    QProcess py;
    // The workbook is read with a library that had no part in writing the data, so an error of the
    // writer cannot hide itself.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\ns=openpyxl.load_workbook(sys.argv[1])['DIFFERENZE']\n"
                             "print(s['D2'].value+'|'+s['G2'].value)\n"
                             "for r in (3,4,5):print('|'.join(str(s.cell(r,c).value) for c in range(1,12)))\n"),
              libro});
    ASSERT_TRUE(py.waitForFinished());
    // openpyxl returns a formula as its text, so the J cells show that the row number follows the
    // line: I3*C3, then I4*C4. Row 5 is empty because A3 was left out of the comparison.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("LISTINO 8 IMPONIBILE|LISTINO 8 IVATO\n"
                             "A1|vite m6|0|100|120|22|122|146.4|24.4|=I3*C3|None\n"
                             "A2|dado m6|0|50|0|22|61|0|-61|=I4*C4|None\n"
                             "None|None|None|None|None|None|None|None|None|None|None"));
    f->TB_CARTELLA->click();
    // Second entry of the desktop log: the first was the workbook opened after its generation.
    EXPECT_EQ(servizi.desktop.opened.value(1), QStringLiteral("folder:") + aumenti.path());
}

// Same articles, but here percentages of discount are changed straight in the archives, without a
// review list, so the question before the write is the one chance to stop.
TEST_F(MenuSeartvli, DiscountChangeOfTheLists)
{
    ASSERT_TRUE(menu->Voce(QStringLiteral("SEARTVSL"))->isEnabled());
    menu->Clic_voce(QStringLiteral("SEARTVSL"));
    pump();
    TFM_SEARTVSL *f = FM_SEARTVSL;
    ASSERT_NE(f, nullptr) << testi().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Variazione % Sconto / Provvigione Listini"));
    EXPECT_EQ(f->Pannello().CB_TIPOORD->count(), 5);
    // A row accepts values once it has a target list; the same field is found enabled after the
    // choice below.
    EXPECT_FALSE(f->AE_NUOVO[0]->isEnabled());
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno uno Listino da variare."));
    f->CB_AGGIORNA[0]->setCurrentIndex(8);
    EXPECT_TRUE(f->AE_NUOVO[0]->isEnabled());
    EXPECT_EQ(f->CB_DECIMALI[0]->currentText(), QStringLiteral("2"));
    EXPECT_EQ(f->CB_ARROTONDA[0]->currentText(), QStringLiteral("Matematico"));
    // The row now has a target but neither a new percentage nor a source to compute from, so the
    // message names its list and the focus goes to the first value.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Per il Listino N° 8\n\nSelezionare almeno un valore."));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_NUOVO[0]);
    f->AE_NUOVO[0]->setValue(150);
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Per il Listino N° 8\n\nLa nuova % da impostare deve essere "
                                       "compresa tra 0 e 99,99."));

    // List 8 to 7.5 %, list 1 from list 8 less 20 %: 7.5 - 1.5 = 6.
    f->AE_NUOVO[0]->setValue(7.5);
    f->CB_AGGIORNA[1]->setCurrentIndex(1);
    // The rows are applied in order. List 8 holds 0 before the run, so computing from its old
    // value would give 0 for list 1; the 6 expected later proves that the 7.5 just set by the
    // first row is used.
    f->CB_LISTINO[1]->setCurrentIndex(8);
    f->AE_RICARICO[1]->setValue(-20);
    servizi.prompts.answers = {ui::IDNO};
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\n**  % DI SCONTO  **\n\nVerranno effettuate variazioni per 3 "
                                       "articoli.\n\nConfermi ?\n\n\nN.B.\nE' consigliabile effettuare una copia "
                                       "di salvataggio prima\ndi procedere con la variazione."));
    EXPECT_EQ(f->CB_AGGIORNA[0]->currentIndex(), 0) << "No resets the form";
    // Gives one "code list1 list8" entry per article, with "-" when it has no LISTINI row.
    // ARTICOLI is refreshed and LISTINI reopened at each call, so the same lambda serves before
    // and after the write.
    auto sconti = [this] {
        QStringList s;
        Tabella l;
        apriTabella(l, QStringLiteral("LISTINI"));
        articoli.Refresh();
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1)) {
            const QString c = articoli.GetTrimString("CODICE");
            QString l8 = QStringLiteral("-");
            for (l.GoTop(); !l.Eof(); l.Skip(1))
                if (l.GetTrimString("CODICE") == c)
                    l8 = QString::number(l.GetDouble("SCONTOL_8"));
            s << c + QLatin1Char(' ') + QString::number(articoli.GetDouble("SCONTOL_1")) + QLatin1Char(' ') + l8;
        }
        return s.join(QLatin1Char('|'));
    };
    // After No the discounts are still 0, and A2 and A3 have not been given a LISTINI row.
    EXPECT_EQ(sconti(), QStringLiteral("A1 0 0|A2 0 -|A3 0 -"));
    // The whole form is filled in again because No has emptied it.
    f->CB_AGGIORNA[0]->setCurrentIndex(8);
    f->AE_NUOVO[0]->setValue(7.5);
    f->CB_AGGIORNA[1]->setCurrentIndex(1);
    f->CB_LISTINO[1]->setCurrentIndex(8);
    f->AE_RICARICO[1]->setValue(-20);
    servizi.prompts.answers = {ui::IDYES};
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Variazione terminata."));
    // A2 and A3 now have a LISTINI row, created to hold their 7.5.
    EXPECT_EQ(sconti(), QStringLiteral("A1 6 7.5|A2 6 7.5|A3 6 7.5"));
}
