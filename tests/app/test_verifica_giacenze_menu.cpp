// The stock check reached from the main menu: the causal and date checks,
// the list with the article that disagrees in salmon, a counted quantity
// typed in "NUOVA", the filter, the counting sheet read back from its PDF,
// and the correction read back from the articles, the movement and the
// counter.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_searvegi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

// A1 (location "A", card 7): load 10, invoice 2 -> 8, disagrees.
// A2 (location "B", card 4): load 4, agrees; counted 3 below.
// Causals: 1 load, 2 invoice, 3 unload adjustment, 4 load adjustment.
class MenuVerificaGiacenze : public AppFixture
{
protected:
    // Opens the form under test, so it is destroyed only after that form is closed.
    std::unique_ptr<TFM_MENU> m;
    // Holds the print templates and is the folder given to the PDF collector; it is removed with
    // the fixture.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    // Kept open for reading back what the form writes through other handles, hence the Refresh()
    // before each read.
    Tabella articoli, movmag, tab_mag;
    // Record numbers returned on insertion, for use with giacenza() and modifica().
    uint32_t a1 = 0, a2 = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        // The session must point at the test's year and company before a form is opened from the
        // menu.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = cartella.path();
        Tabella ditta, causali, movdet, fatmov, tab_iva;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The two dates bound the working period, so a registration date of 01.01.2026 falls one
        // day outside it.
        const Valori d{{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                       {"DI_DATAILA", QDate(2025, 1, 1)},
                       {"DI_DATAFLA", QDate(2025, 12, 31)}};
        // Whether or not the area comes with a company record, the values end up in record 1.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, d);
        else
            modifica(ditta, 1, d);
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // The position in the array gives the code, from 1 to 4. The sign says whether the causal
        // adds to the stock or takes from it; the type decides where it is accepted, so 1 is
        // refused as the unload adjustment and 3 is taken.
        const struct
        {
            const char *tipo, *segno, *desc;
        } causa[] = {{"C", "+", "CARICO"}, {"F", "-", "FATTURA"}, {"S", "-", "RETTIFICA -"}, {"C", "+", "RETTIFICA +"}};
        int n = 0;
        for (const auto &c : causa)
            aggiungi(causali, {{"CODICE", ++n},
                               {"DESC", QString::fromLatin1(c.desc)},
                               {"TIPO", QString::fromLatin1(c.tipo)},
                               {"GIACENZA", QString::fromLatin1(c.segno)}});
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        // The last number used is 10, so the movement written by a correction must be number 11.
        if (tab_mag.RecCount() == 0)
            aggiungi(tab_mag, {{"N_REGISTRA", 10}});
        else
            modifica(tab_mag, 1, {{"N_REGISTRA", 10}});
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The card says 7 while the lines below give 10 - 2 = 8: this is the article that
        // disagrees.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("BULLONE")},
                                 {"UBICAZIONE", QStringLiteral("A")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"COSTO_ULT", 5},
                                 {"GIACENZA", 7}});
        // The card and the one load both say 4. The cost of 2 is what prices the unload in the
        // correction test.
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("DADO")},
                                 {"UBICAZIONE", QStringLiteral("B")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"COSTO_ULT", 2},
                                 {"GIACENZA", 4}});
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        const QDate g(2025, 2, 1);
        // Both lines belong to movement 1 and use causal 1, which adds to the stock.
        for (const auto &[art, qta] : {std::pair{"A1", 10.0}, std::pair{"A2", 4.0}})
            aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(art)},
                              {"N_REGISTRA", 1},
                              {"DATA_REG", g},
                              {"CAUSALE", 1},
                              {"QTA", qta}});
        // Invoice lines live in a table of their own, with other names for number, date and
        // causal, and must enter the same sum.
        aggiungi(fatmov, {{"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"NUMERO", 1},
                          {"DATA", g},
                          {"CODCAUSA", 2},
                          {"QTA", 2}});
        // No record is added here, so any movement found later was written by the correction.
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    // The order runs against that of the set-up: the form first, then the PDF collector, the menu
    // that opened the form, and last the base fixture.
    void TearDown() override
    {
        if (FM_SEARVEGI)
            FM_SEARVEGI->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // The empty case is handled apart because last() must not be called on an empty list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Refresh() comes first, since the value may have been written through another handle. The
    // shared table is left on record r.
    double giacenza(uint32_t r)
    {
        articoli.Refresh();
        articoli.Go(r);
        return articoli.GetDouble("GIACENZA");
    }
    // Goes through the menu entry rather than building the form, so the menu's own path is tested
    // too. Null means that the form did not open, which the callers assert.
    TFM_SEARVEGI *apri()
    {
        m->Clic_voce(QStringLiteral("SEARVEGI"));
        pump();
        return FM_SEARVEGI;
    }
};

} // namespace

// A status list lies over the selection page, F10 off while it is open:
// the edit's codes ticked, Enter flips a row (TUTTI off then), Esc writes
// the ticks back into the edit and brings F10 back.
TEST_F(MenuVerificaGiacenze, TheStatusListLiesOverTheSelectionPage)
{
    // Filled before the form is opened. The descriptions are in lower case here and must show in
    // upper case in the list.
    Tabella tipostma;
    apriTabella(tipostma, QStringLiteral("TIPOSTMA"));
    aggiungi(tipostma, {{"CODICE", QStringLiteral("AB")}, {"DESC", QStringLiteral("attivo")}});
    aggiungi(tipostma, {{"CODICE", QStringLiteral("CD")}, {"DESC", QStringLiteral("chiuso")}});
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    auto *b = f->findChild<ui::LookupButton *>(QStringLiteral("BTR_STATUSB"));
    ASSERT_NE(b, nullptr);
    QLineEdit *e = f->Articoli().Filtro(QStringLiteral("ED_STATUSB"));
    ASSERT_NE(e, nullptr);
    // The same object serves both openings: Esc hides it, and it can still be asked for its state.
    Albero_codici &a = *f->Albero;
    // Turns each row into one string, tick first, such as "+CD CHIUSO", so a single comparison
    // covers ticks, codes, descriptions and order.
    const auto spunte = [&a] {
        QStringList t;
        for (int i = 0; i < a.dxTL_STA->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = a.dxTL_STA->topLevelItem(i);
            t << (it->checkState(0) == Qt::Checked ? u'+' : u'-') + it->text(1) + u' ' + it->text(2);
        }
        return t;
    };
    b->click();
    pump();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.parentWidget(), f->dxTS_DATI);
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_EQ(a.Banda->text(), QStringLiteral("Selezionare gli status B da elaborare.  [ESC per uscire]"));
    EXPECT_EQ(a.dxTL_STA->headerItem()->text(1), QStringLiteral("Status B"));
    // With the edit empty, TUTTI is the row ticked. TUTTI and NULLO come ahead of the table's
    // codes, so AB is row 2 and CD row 3.
    EXPECT_EQ(spunte(), (QStringList{"+TUTTI Considera tutti gli articoli", "-NULLO Articolo senza status",
                                     "-AB ATTIVO", "-CD CHIUSO"}));
    a.dxTL_STA->setCurrentItem(a.dxTL_STA->topLevelItem(3));
    press(a.dxTL_STA, Qt::Key_Return);
    EXPECT_EQ(spunte(), (QStringList{"-TUTTI Considera tutti gli articoli", "-NULLO Articolo senza status",
                                     "-AB ATTIVO", "+CD CHIUSO"}));
    // F10 does nothing while the list is open.
    const int messaggi = servizi.prompts.texts().size();
    press(a.dxTL_STA, Qt::Key_F10);
    pump();
    EXPECT_TRUE(a.isVisible());
    // Had F10 started the check, a question or a warning would have raised this count.
    EXPECT_EQ(servizi.prompts.texts().size(), messaggi);
    press(a.dxTL_STA, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    // The code is padded to five characters and closed by a bar: "CD", three spaces, "|".
    EXPECT_EQ(e->text(), QStringLiteral("CD   |"));
    EXPECT_EQ(QApplication::focusWidget(), e);
    // Opened again on the edit's codes.
    b->click();
    pump();
    // The ticks are rebuilt from the edit's text, and TUTTI stays off because a code is there.
    EXPECT_EQ(spunte(), (QStringList{"-TUTTI Considera tutti gli articoli", "-NULLO Articolo senza status",
                                     "-AB ATTIVO", "+CD CHIUSO"}));
    press(a.dxTL_STA, Qt::Key_Escape);
    pump();
    // Opening and leaving without a change must give the same text back.
    EXPECT_EQ(e->text(), QStringLiteral("CD   |"));
}

TEST_F(MenuVerificaGiacenze, TheCausalsAndTheDateAreCheckedBeforeAnyLock)
{
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Verifica Giacenze"));
    EXPECT_FALSE(f->ME_DATAFIN->isVisible());
    EXPECT_TRUE(f->Articoli().ED_CODICEINI->hasFocus());
    // The range takes the first and last location.
    EXPECT_EQ(f->Articoli().ED_CODICEINI->text().trimmed(), u"A");
    // The articles of the set-up lie in "A" and "B", so the range proposed covers both.
    EXPECT_EQ(f->Articoli().ED_CODICEFIN->text().trimmed(), u"B");
    // Enter in the registration date goes back to the start of the range.
    f->ME_DATA->setFocus();
    press(f->ME_DATA, Qt::Key_Return);
    pump();
    EXPECT_TRUE(f->Articoli().ED_CODICEINI->hasFocus());

    // An unload causal of the wrong kind opens the list (here left empty).
    const auto salvate = Ganci_lib().liste;
    int liste = 0;
    // The lambda holds a reference to a local counter, so it must not outlive the test; the saved
    // hooks go back as soon as this check is done.
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    // Causal 1 exists but is a load. The list opens once, and its 0 leaves the field empty and the
    // causal at 0.
    enterField(f->AE_CODCAUSAS, QStringLiteral("1"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->Causale_scarico(), 0);
    EXPECT_TRUE(f->AE_CODCAUSAS->text().isEmpty());
    Ganci_lib().liste = salvate;
    // Type "S" with sign "-" is accepted directly, and its description appears beside the field.
    enterField(f->AE_CODCAUSAS, QStringLiteral("3"));
    EXPECT_EQ(f->Causale_scarico(), 3);
    EXPECT_EQ(f->LB_D_CAUSALES->text(), u"RETTIFICA -");
    // One causal without the other stops the work; the other tests go on with both or with
    // neither.
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare solo una causale per l'eventuale "
                                       "rettifica delle giacenze.\n\nBisogna selezionare entrambe le causali di "
                                       "scarico e carico rettifica."));
    enterField(f->AE_CODCAUSAC, QStringLiteral("4"));
    EXPECT_EQ(f->Causale_carico(), 4);
    f->ME_DATA->setDateText(QStringLiteral("01.01.2026"));
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data Registrazione inferiore o superiore al periodo di lavoro."));
    // The focus goes to the field that has to be corrected.
    EXPECT_TRUE(f->ME_DATA->hasFocus());
    // Nothing was locked: another handle takes ARTICOLI.
    Tabella altra;
    apriTabella(altra, QStringLiteral("ARTICOLI"));
    // A table lock is granted only if no other handle holds one, so this success shows that the
    // refused attempts left none behind.
    EXPECT_TRUE(altra.Flock());
    altra.Unlock(0);
}

TEST_F(MenuVerificaGiacenze, TheListTheSheetAndTheCorrection)
{
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    enterField(f->AE_CODCAUSAS, QStringLiteral("3"));
    enterField(f->AE_CODCAUSAC, QStringLiteral("4"));
    f->ME_DATA->setDateText(QStringLiteral("01.04.2025"));
    // One answer is enough when both causals are given: only the lock is asked about. Without
    // causals another question comes first.
    servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ui::RowsetModel &r = f->Lista()->Righe();
    ASSERT_EQ(r.rowCount(), 2);
    // Columns are found by field name, so the checks do not depend on their order in the grid.
    const int codice = f->Lista()->Colonna(QStringLiteral("CODICE")),
              nuova = f->Lista()->Colonna(QStringLiteral("NUOVAGIA")),
              qtacal = f->Lista()->Colonna(QStringLiteral("QTACAL")),
              qtaart = f->Lista()->Colonna(QStringLiteral("QTAART"));
    EXPECT_EQ(r.data(r.index(0, codice), Qt::DisplayRole).toString(), u"A1");
    // QTAART is the card's quantity and QTACAL the one worked out from the lines. NUOVAGIA starts
    // from the latter, so a row left alone is corrected to the calculated stock.
    EXPECT_EQ(r.data(r.index(0, qtaart), Qt::DisplayRole).toString(), u"7");
    EXPECT_EQ(r.data(r.index(0, qtacal), Qt::DisplayRole).toString(), u"8");
    EXPECT_EQ(r.data(r.index(0, nuova), Qt::DisplayRole).toString(), u"8");
    // The card's disagreement in salmon, "NUOVA" in money green.
    EXPECT_EQ(r.data(r.index(0, codice), Qt::BackgroundRole).value<QColor>(), QColor(251, 213, 202));
    EXPECT_NE(r.data(r.index(1, codice), Qt::BackgroundRole).value<QColor>(), QColor(251, 213, 202));
    // Both "ATTUALE" columns in 10930928 ($00BBGGRR) on a row that agrees.
    for (const char *campo : {"GIAART", "GIACAL"})
        EXPECT_EQ(
            r.data(r.index(1, f->Lista()->Colonna(QString::fromLatin1(campo))), Qt::BackgroundRole).value<QColor>(),
            QColor(240, 202, 166))
            << campo;
    // ARTICOLI is held: another workstation cannot take it.
    Tabella altra;
    apriTabella(altra, QStringLiteral("ARTICOLI"));
    // The lock lasts from the making of the list to the reset after the correction, which keeps
    // the stock from changing while the counts are typed.
    EXPECT_FALSE(altra.Flock());

    // A2 counted 3; a negative count is refused.
    EXPECT_FALSE(r.setData(r.index(1, nuova), QStringLiteral("-1"), Qt::EditRole));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    // A count of 3 against a stock of 4 gives a difference of -1, which calls for the unload
    // causal.
    EXPECT_TRUE(r.setData(r.index(1, nuova), QStringLiteral("3"), Qt::EditRole));

    // The button is a toggle: the first click leaves one row, the second brings both back before
    // the sheet and the correction.
    f->TB_FILTROClick();
    EXPECT_EQ(f->Lista()->Righe().rowCount(), 1);
    f->TB_FILTROClick();
    EXPECT_EQ(f->Lista()->Righe().rowCount(), 2);

    f->TB_PRINTClick();
    pump();
    ASSERT_FALSE(stampe->testi.isEmpty());
    const QString pdf = stampe->testi.back();
    EXPECT_TRUE(pdf.contains(u"VERIFICA GIACENZE ARTICOLI")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"Da ubicazione : A a ubicazione : B")) << pdf.toStdString();
    // Only A1's card disagrees with its lines; the lower count typed for A2 does not earn the
    // mark.
    EXPECT_EQ(pdf.count(u"*** giacenza errata ***"), 1) << pdf.toStdString();
    // An empty result means no difference between the template file and the built-in layout.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Articoli - Verifica Giacenze.RTM"), TFM_SEARVEGI::Layout_interno()),
              QString());

    // The correction: A1 gets 8, A2 an unload of 1 in movement 11.
    // The progress bar went over the two rows and is down before the end
    // message.
    servizi.prompts.answers = {ui::IDYES};
    // Both starting values would fail the checks below, so the test cannot pass if the end message
    // never comes.
    int massimo = -1;
    bool barra_visibile = true;
    // Runs at the moment of the message, the only point where the bar can be seen after the last
    // row and before the reset. It refers to locals, so it is removed once the key has been
    // handled.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"ATTENZIONE ! Fine Aggiornamento") {
            massimo = f->ProgressBar->maximum();
            barra_visibile = f->ProgressBar->isVisible();
        }
    };
    press(f->Lista()->griglia, Qt::Key_F10);
    pump();
    servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Fine Aggiornamento"))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(massimo, 2);
    EXPECT_FALSE(barra_visibile);
    EXPECT_EQ(f->ProgressBar->value(), 0);
    EXPECT_FALSE(f->Risultato());
    // A1 goes from 7 to 8 on the card alone, because its count equals the calculated stock. A2
    // goes from 4 to 3 and needs a movement.
    EXPECT_DOUBLE_EQ(giacenza(a1), 8);
    EXPECT_DOUBLE_EQ(giacenza(a2), 3);
    movmag.Refresh();
    // A single movement, for A2; A1's corrected card has added none.
    ASSERT_EQ(movmag.RecCount(), 1u);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("N_REGISTRA"), 11);
    EXPECT_EQ(movmag.GetInteger("CAUSALE"), 3);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 2.44); // 1 at 2,00 plus 22 %
    tab_mag.Refresh();
    tab_mag.Go(1);
    // The counter must move on together with the movement written, from 10 to 11, or the next
    // movement would take the same number.
    EXPECT_EQ(tab_mag.GetInteger("N_REGISTRA"), 11);
    // The lock went with the reset.
    EXPECT_TRUE(altra.Flock());
    altra.Unlock(0);
}

TEST_F(MenuVerificaGiacenze, ALineWithoutItsCausalIsToldAtOnceAndTheHeadingsNameTheFilters)
{
    Tabella tipostma, movdet;
    apriTabella(tipostma, QStringLiteral("TIPOSTMA"));
    aggiungi(tipostma, {{"CODICE", QStringLiteral("CAT")}, {"DESC", QStringLiteral("BULLONERIA")}});
    // A1 joins the category and A2 does not, so the filter on "CAT" keeps A1 and the A0 added
    // below.
    modifica(articoli, a1, {{"CATEGORIA", QStringLiteral("CAT")}});
    // Last by location, first by code; no lines, an empty card.
    aggiungi(articoli, {{"CODICE", QStringLiteral("A0")},
                        {"DESC", QStringLiteral("RONDELLA")},
                        {"UBICAZIONE", QStringLiteral("B")},
                        {"CATEGORIA", QStringLiteral("CAT")}});
    apriTabella(movdet, QStringLiteral("MOVDET"));
    // Causal 9 is not among the four of the set-up, so this line of 3 pieces must be reported and
    // must not enter the sum.
    aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A1")},
                      {"N_REGISTRA", 5},
                      {"DATA_REG", QDate(2025, 2, 1)},
                      {"CAUSALE", 9},
                      {"QTA", 3}});
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    enterField(f->Articoli().Filtro(QStringLiteral("ED_CATEGORIA")), QStringLiteral("CAT"));
    // No causals: the question on them, then the one on the lock.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ASSERT_EQ(f->Lista()->Righe().rowCount(), 2);
    const QString avviso =
        QStringLiteral("ATTENZIONE ! Causale 9 della Registrazione n° 5 del 01.02.2025 inesistente o errata");
    // The whole record of calls is searched, since the warning comes among other prompts; the kind
    // tells a message from a question.
    const auto &c = servizi.prompts.calls;
    EXPECT_TRUE(std::any_of(c.begin(), c.end(), [&avviso](const ui::PromptCall &p) {
        return p.kind == ui::PromptCall::Message && p.text == avviso;
    })) << servizi.prompts.texts().join(u'|').toStdString();
    // The line was left out: 10 loaded, 2 invoiced.
    const int qtacal = f->Lista()->Colonna(QStringLiteral("QTACAL"));
    // Row 0 is A1, first by location. Counting the extra line would have given 11 or 5 instead of
    // 8.
    EXPECT_EQ(f->Lista()->Righe().data(f->Lista()->Righe().index(0, qtacal), Qt::DisplayRole).toString(), u"8");

    // A click on a column's heading orders the list by it.
    QHeaderView *testata = f->Lista()->griglia->header();
    // Sends the header's signal directly, without a mouse, and returns the codes of the first two
    // rows, such as "A0 A1". The rows are read only after pump().
    auto clic = [&](const char *campo) {
        const int c = f->Lista()->Colonna(QString::fromLatin1(campo));
        emit testata->sectionClicked(c);
        pump();
        const ui::RowsetModel &r = f->Lista()->Righe();
        const int codice = f->Lista()->Colonna(QStringLiteral("CODICE"));
        return r.data(r.index(0, codice), Qt::DisplayRole).toString() + u' ' +
               r.data(r.index(1, codice), Qt::DisplayRole).toString();
    };
    // The two orders differ on purpose: A0 comes first by code, but its location "B" puts it after
    // A1.
    EXPECT_EQ(clic("CODICE"), u"A0 A1");
    EXPECT_EQ(clic("UBICAZIONE"), u"A1 A0");

    f->TB_PRINTClick();
    pump();
    ASSERT_FALSE(stampe->testi.isEmpty());
    const QString pdf = stampe->testi.back();
    // The heading joins the code typed in the filter with its description from TIPOSTMA.
    EXPECT_TRUE(pdf.contains(u"Categoria : CAT/BULLONERIA")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"Giacenza : Tutti")) << pdf.toStdString();
}

// The correction takes the rows in the work table's own order (the walk's,
// by location) whatever order the list shows: A0, first by code but last
// by location, is the unload's second line.
TEST_F(MenuVerificaGiacenze, TheCorrectionKeepsTheWalksOrderOfTheRows)
{
    Tabella movdet;
    // The card says 5 and the load line added below is of 5 pieces, so A0 agrees until a lower
    // count is typed.
    aggiungi(articoli, {{"CODICE", QStringLiteral("A0")},
                        {"DESC", QStringLiteral("RONDELLA")},
                        {"UBICAZIONE", QStringLiteral("C")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"GIACENZA", 5}});
    apriTabella(movdet, QStringLiteral("MOVDET"));
    aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A0")},
                      {"N_REGISTRA", 2},
                      {"DATA_REG", QDate(2025, 2, 1)},
                      {"CAUSALE", 1},
                      {"QTA", 5}});
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    // The end of the range must reach "C", A0's location, for all three articles to be listed.
    enterField(f->Articoli().ED_CODICEFIN, QStringLiteral("C"));
    enterField(f->AE_CODCAUSAS, QStringLiteral("3"));
    enterField(f->AE_CODCAUSAC, QStringLiteral("4"));
    f->ME_DATA->setDateText(QStringLiteral("01.04.2025"));
    servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ui::RowsetModel &r = f->Lista()->Righe();
    ASSERT_EQ(r.rowCount(), 3);
    // By code the rows become A0, A1, A2, so the counts below go to rows 0 and 2.
    emit f->Lista()->griglia->header()->sectionClicked(f->Lista()->Colonna(QStringLiteral("CODICE")));
    pump();
    const int codice = f->Lista()->Colonna(QStringLiteral("CODICE")),
              nuova = f->Lista()->Colonna(QStringLiteral("NUOVAGIA"));
    ASSERT_EQ(r.data(r.index(0, codice), Qt::DisplayRole).toString(), u"A0");
    // A0 counted 4 of 5, A2 3 of 4: one unload line each.
    EXPECT_TRUE(r.setData(r.index(0, nuova), QStringLiteral("4"), Qt::EditRole));
    EXPECT_TRUE(r.setData(r.index(2, nuova), QStringLiteral("3"), Qt::EditRole));
    servizi.prompts.answers = {ui::IDYES};
    press(f->Lista()->griglia, Qt::Key_F10);
    pump();
    ASSERT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Fine Aggiornamento"))
        << servizi.prompts.texts().join(u'|').toStdString();
    movdet.Refresh();
    QStringList scarico;
    // Record numbers start at 1, and going through them in order shows the order in which the
    // lines were written.
    for (uint32_t n = 1; n <= movdet.RecCount(); ++n) {
        movdet.Go(n);
        // Number 11 follows the counter's 10; the loads of the set-up and of this test carry 1 and
        // 2 and are passed over.
        if (movdet.GetInteger("N_REGISTRA") == 11)
            scarico << movdet.GetTrimString("ARTICOLO");
    }
    // By location A2 in "B" precedes A0 in "C". A1 has no line, as its count was left at the
    // calculated stock.
    EXPECT_EQ(scarico, (QStringList{"A2", "A0"}));
}

// The counter's table cannot be opened again: the correction ends the
// work and writes nothing.
TEST_F(MenuVerificaGiacenze, ACounterTableThatCannotBeReopenedEndsTheWork)
{
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    // No causals are given here, so two questions must be answered before the list appears.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // The path is taken while the table is still open. The fixture's own handle is then closed, so
    // that it does not hold the file being renamed.
    const std::filesystem::path dbf = tab_mag.FilePath();
    tab_mag.Close();
    std::filesystem::rename(dbf, dbf.string() + ".via");
    servizi.prompts.answers = {ui::IDYES};
    press(f->Lista()->griglia, Qt::Key_F10);
    pump();
    // Put back before the checks, so the file is in its place for the tear-down whatever they
    // find.
    std::filesystem::rename(dbf.string() + ".via", dbf);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(FM_SEARVEGI, nullptr);
    // A correction would have made this 8, so 7 shows that the card was left as it was.
    EXPECT_DOUBLE_EQ(giacenza(a1), 7);
}

// "NUOVA" typed through the keys: Space opens the cell after its text,
// Enter stores it and goes to the next article's count.
TEST_F(MenuVerificaGiacenze, TheCountIsTypedAndEnterGoesToTheNextArticle)
{
    TFM_SEARVEGI *f = apri();
    ASSERT_NE(f, nullptr);
    enterField(f->AE_CODCAUSAS, QStringLiteral("3"));
    enterField(f->AE_CODCAUSAC, QStringLiteral("4"));
    f->ME_DATA->setDateText(QStringLiteral("01.04.2025"));
    servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ui::DataGrid *g = f->Lista()->griglia;
    ui::RowsetModel &r = f->Lista()->Righe();
    const int nuova = f->Lista()->Colonna(QStringLiteral("NUOVAGIA"));
    focusOn(g);
    // The current cell must be the count itself, since Space acts on the cell that is current.
    g->setCurrentIndex(g->model()->index(0, nuova));
    windowKey(g, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    pump();
    // No widget is named for these two keys: by now the cell's editor takes the typing, not the
    // grid.
    windowKey(nullptr, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    windowKey(nullptr, Qt::Key_Return);
    pump();
    // The cell held 8 and the 5 was added after it, giving 85; an editor that replaced the text
    // would have given 5.
    EXPECT_EQ(r.data(r.index(0, nuova), Qt::DisplayRole).toString(), u"85");
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), nuova);
}
