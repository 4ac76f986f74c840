// The reset and the rebuild of the customer deposits reached from the main
// menu: the refusal without deposit management, the question answered No,
// the figures by hand read back from CLIDEPAR, the previous year's folder
// refused and then used with a negative final quantity, and the layout.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/lavoro_depositi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/riepiloghi/u_ssclidepart.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"
#include "support/altra_postazione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

using namespace vorn;
using namespace vorn::test;

namespace {

// Puts a small company behind the main menu and opens the deposit forms from there. Customer 1/1
// ROSSI has article A1 with an opening of 2 and a stale load of 99, while the movements give 10 in
// and 2,5 out; customer 1/2 BIANCHI has 1 of A3 out and no deposit row. The tests run a form,
// close it where the file must be free, and compare the CLIDEPAR rows that riga reads back.
// Prompts and folder choices are answered from servizi.
class MenuDepositi : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    Tabella tab_mag, causamag, clienti, articoli, clidepar, movdet, bolmov;

    // The base set-up runs first because area, used just below, must exist. The session gets the
    // year and company folders before the tables are opened.
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The first pair is written out so that the list has an element type to which the other
        // braces convert.
        for (auto [t, n] : {std::pair{&tab_mag, "TAB_MAG"},
                            {&causamag, "CAUSAMAG"},
                            {&clienti, "CLIENTI"},
                            {&articoli, "ARTICOLI"},
                            {&clidepar, "CLIDEPAR"},
                            {&movdet, "MOVDET"},
                            {&bolmov, "BOLMOV"}})
            apriTabella(*t, QString::fromLatin1(n));
        gestione(QStringLiteral("S"));
        // aggiungi gives back the record number, which the movements below carry as the code of
        // their causale.
        const uint32_t b = aggiungi(
            causamag,
            {{"TIPO", QStringLiteral("B")}, {"CLI_FOR", QStringLiteral("C")}, {"AGG_PRE3", QStringLiteral("+")}});
        // Both causali have a plus, yet the document with type B counts as a load and the movement
        // with type C as an unload, as the figures expected by the tests show.
        const uint32_t c = aggiungi(
            causamag,
            {{"TIPO", QStringLiteral("C")}, {"CLI_FOR", QStringLiteral("C")}, {"AGG_PRE3", QStringLiteral("+")}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi Spa")}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi Srl")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"ATTMAGCLI", 1}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"ATTMAGCLI", 1}});
        // ROSSI: DDT 4 loads 10 of A1, movement 6 unloads 2,5; BIANCHI: 1 of A3.
        aggiungi(bolmov, {{"NUMERO", 4},
                          {"DATA", QDate(2025, 2, 3)},
                          {"CODCAUSA", double(b)},
                          {"MMCC", 1},
                          {"SSSS", 1},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"QTA", 10}});
        // Both rows share registration 6 but belong to different customers, so the rebuild has to
        // tell customers apart within one movement.
        for (auto [ssss, art, qta] : {std::tuple{1, "A1", 2.5}, {2, "A3", 1.0}})
            aggiungi(movdet, {{"N_REGISTRA", 6},
                              {"DATA_REG", QDate(2025, 3, 4)},
                              {"CAUSALE", double(c)},
                              {"MMCC", 1},
                              {"SSSS", ssss},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(art)},
                              {"QTA", qta}});
        // A stale row the reset zeroes.
        aggiungi(clidepar,
                 {{"MMCC", 1}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 2}, {"QTACAR", 99}});
        // The reset form wants the deposits to itself.
        clidepar.Close();
    }
    // A failed assertion can end a test with a form still open, so whichever remains is closed
    // here. The pump lets the closing finish before the menu is destroyed, and the menu goes
    // before the base fixture takes down what it set up.
    void TearDown() override
    {
        for (QWidget *f : std::initializer_list<QWidget *>{FM_SECLIAZZDEP, FM_SECLIAGGDEP, FM_SSCLIDEPART})
            if (f)
                f->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    // The switch is the CLIDEP field of the first TAB_MAG record, which is appended when the table
    // is empty. S turns the management on; with N or an empty value the forms refuse to run.
    void gestione(const QString &clidep)
    {
        tab_mag.GoTop();
        if (tab_mag.Eof())
            aggiungi(tab_mag, {{"CLIDEP", clidep}});
        else
            modifica(tab_mag, tab_mag.RecNo(), {{"CLIDEP", clidep}});
    }
    // QTAINI, QTACAR, QTASCA of a customer's article ({-1} when missing).
    std::vector<double> riga(int ssss, const char *art)
    {
        // A fresh table is opened at each call, so a form that owns the deposits alone must be
        // closed before riga is called.
        Tabella t;
        apriTabella(t, QStringLiteral("CLIDEPAR"));
        // Records count from 1 and are visited by number, so no index order is needed. Deleted
        // rows still count in RecCount until they are packed away, hence the check on each one.
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted() && t.GetInteger("SSSS") == ssss && t.GetTrimString("ARTICOLO") == QLatin1String(art))
                return {t.GetDouble("QTAINI"), t.GetDouble("QTACAR"), t.GetDouble("QTASCA")};
        }
        // One value cannot equal a list of three figures, so a missing row fails the comparison
        // and shows up as -1 in the message.
        return {-1};
    }
    // last() must not be called on an empty list, so no prompt at all gives an empty string.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // slot refers to the form's global pointer, which is filled when the menu entry opens the
    // form. It is read again at the end because a form may close itself while being shown; the
    // caller then gets null.
    template <class F> F *apri(const char *voce, F *&slot)
    {
        EXPECT_TRUE(m->Voce(QString::fromLatin1(voce))->isEnabled());
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        if (slot)
            showActive(slot);
        return slot;
    }
    // Both checks return a list of faults, so an empty list is a pass and a failure prints what is
    // wrong.
    void layout(QWidget *f)
    {
        EXPECT_EQ(ui::layoutFaults(f), QStringList());
        EXPECT_EQ(ui::textFitFaults(f), QStringList());
    }
};

const QString kClienti = QStringLiteral("ATTENZIONE ! Clienti inesistenti con le selezioni impostate.");

} // namespace

TEST_F(MenuDepositi, ResetThenRebuildGiveTheLinesFigures)
{
    // A row of an article that no longer exists: deleted and packed away.
    {
        Tabella t;
        apriTabella(t, QStringLiteral("CLIDEPAR"));
        aggiungi(t, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("ZZ")}, {"QTAINI", 1}});
    }
    TFM_SECLIAZZDEP *z = apri("SECLIAZZDEP", FM_SECLIAZZDEP);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->windowTitle(), QStringLiteral(" Clienti - Azzeramento Deposito Articoli"));
    layout(z);
    // The range defaults to every customer by code.
    EXPECT_EQ(z->Pannello().AE_DAMMCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(z->Pannello().AE_ASSSS->text().trimmed(), QStringLiteral("2"));

    servizi.prompts.answers = {ui::IDNO};
    // F10 starts the run. The No queued above must leave the stale load of 99 in place, which is
    // read back once the form is closed.
    press(z->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("Azzeramento Deposito Articoli. Confermi ?")});
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Clienti "));
    // While the reset form is open no other workstation has the deposits.
    {
        Tabella altra(QStringLiteral("CLIDEPAR"));
        EXPECT_THROW(altra.Apri_in(Cerca_cartella_file(QStringLiteral("CLIDEPAR.DBF")), QStringLiteral("CLIDEPAR.DBF"),
                                   {}, false, false),
                     TableError);
    }
    // riga opens CLIDEPAR itself, so the form that owns the file has to go first.
    z->close();
    pump();
    EXPECT_EQ(riga(1, "A1"), (std::vector<double>{2, 99, 0}));

    z = apri("SECLIAZZDEP", FM_SECLIAZZDEP);
    ASSERT_NE(z, nullptr);
    servizi.prompts.answers = {ui::IDYES};
    press(z->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("Azzeramento terminato."));

    // A last customer of 0 takes nobody.
    z->Pannello().AE_AMMCC->setText(QStringLiteral("0"));
    z->Pannello().AE_ASSSS->setText(QStringLiteral("0"));
    servizi.prompts.answers = {ui::IDYES};
    press(z->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), kClienti);
    z->close();
    pump();
    // The opening of 2 is kept and the load of 99 becomes 0.
    EXPECT_EQ(riga(1, "A1"), (std::vector<double>{2, 0, 0}));
    {
        Tabella t;
        apriTabella(t, QStringLiteral("CLIDEPAR"));
        // RecCount includes rows merely marked as deleted, so 1 means that the ZZ row has really
        // left the file.
        EXPECT_EQ(t.RecCount(), 1u);
    }

    TFM_SECLIAGGDEP *a = apri("SECLIAGGDEP", FM_SECLIAGGDEP);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), QStringLiteral(" Clienti - Aggiornamento Deposito Articoli"));
    layout(a);
    servizi.prompts.calls.clear();
    // OK goes to the warning and Yes to the confirmation. The end message is a further prompt
    // without an answer of its own, hence at least three calls.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    press(a->Pannello().CB_TIPOORD, Qt::Key_F10);
    ASSERT_GE(servizi.prompts.calls.size(), 3u);
    EXPECT_TRUE(servizi.prompts.calls.at(0).text.startsWith(
        QStringLiteral("ATTENZIONE !\n\nPrima di effettuare l'aggiornamento dei depositi articoli,")));
    EXPECT_EQ(servizi.prompts.calls.at(1).text, QStringLiteral("Aggiornamento Deposito Articoli. Confermi ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("Aggiornamento terminato."));
    // By hand: ROSSI A1 2 + 10 - 2,5; BIANCHI A3 unloads 1.
    EXPECT_EQ(riga(1, "A1"), (std::vector<double>{2, 10, 2.5}));
    // The customer had no A3 row, so the rebuild adds one, with 0 as its opening.
    EXPECT_EQ(riga(2, "A3"), (std::vector<double>{0, 0, 1}));
}

TEST_F(MenuDepositi, RefusalsAndThePreviousYearsOpenings)
{
    gestione(QStringLiteral("N"));
    TFM_SECLIAGGDEP *a = apri("SECLIAGGDEP", FM_SECLIAGGDEP);
    ASSERT_NE(a, nullptr);
    press(a->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Depositi Articoli Clienti non è "
                                       "attivata.\n\nImpossibile proseguire."));
    // The form stays open while the setting changes, so it has to read it again at F10 and not
    // keep the value found at its opening.
    gestione(QStringLiteral("S"));

    // "Giacenza iniziale" without a folder, then with the current one.
    a->CB_TIPOLISTA->setCurrentIndex(1);
    press(a->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare l'area di prelevamento."));
    EXPECT_EQ(a->CB_TIPOLISTA->currentIndex(), 1);
    // The scripted choice is the current year itself, which F10 must refuse as a source for the
    // openings.
    servizi.files.answers = {Sessione_corrente().Area_1};
    a->BTR_AREAPRE->click();
    EXPECT_EQ(servizi.files.proposals.value(0), Sessione_corrente().Area_1);
    press(a->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Area di prelevamento uguale all'area corrente.")));

    // The previous year: ROSSI's A1 ended at 1 + 4 - 2 = 3, BIANCHI's A3 at
    // -2, updated on the answer "Aggiorna".
    Tabella prima(QStringLiteral("CLIDEPAR"));
    // The first of the area's years is the previous one, with a CLIDEPAR of its own.
    const QString cartella = q(area->anni.at(0));
    ASSERT_TRUE(Apri_file_tabella(prima, false, QStringLiteral("CLIDEPAR.DBF"), QStringLiteral("CLIDEPAR.NTX"),
                                  cartella, true));
    aggiungi(
        prima,
        {{"MMCC", 1}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 1}, {"QTACAR", 4}, {"QTASCA", 2}});
    aggiungi(prima, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("A3")}, {"QTASCA", 2}});
    prima.Close();
    servizi.files.answers = {cartella};
    a->BTR_AREAPRE->click();
    EXPECT_EQ(a->DE_AREAPRE->text(), cartella);
    servizi.prompts.calls.clear();
    // In order: OK to the warning, Yes to the confirmation, and 1 to the question with buttons.
    // ROSSI's final quantity of 3 is positive and raises no question, so one such answer is
    // enough.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES, 1};
    press(a->Pannello().CB_TIPOORD, Qt::Key_F10);
    // Sought by kind because the question comes among ordinary prompts. The assertion that follows
    // stops the test before an end iterator could be dereferenced.
    const auto domanda = std::find_if(servizi.prompts.calls.begin(), servizi.prompts.calls.end(),
                                      [](const ui::PromptCall &c) { return c.kind == ui::PromptCall::Buttons; });
    ASSERT_NE(domanda, servizi.prompts.calls.end());
    EXPECT_EQ(domanda->caption, QStringLiteral(" Verifica "));
    EXPECT_EQ(domanda->text, QStringLiteral("ATTENZIONE !\n\nCliente : Bianchi Srl\nArticolo : A3\n\nLa quantità "
                                            "finale nell'esercizio precedente è negativa.\n\nCosa fare ?"));
    EXPECT_EQ(domanda->captions.size(), 4);
    EXPECT_EQ(ultimo(), QStringLiteral("Aggiornamento terminato."));
    // The previous final quantity is added to the opening already there, 2 + 3 = 5. The load stays
    // at 99, because this choice updates openings and leaves loads and unloads alone.
    EXPECT_EQ(riga(1, "A1"), (std::vector<double>{5, 99, 0}));
    // With no A3 row to add to, a new one is written whose opening is the negative quantity
    // itself, 0 + 0 - 2 = -2.
    EXPECT_EQ(riga(2, "A3"), (std::vector<double>{-2, 0, 0}));
    // The reset starts again from the defaults.
    EXPECT_EQ(a->CB_TIPOLISTA->currentIndex(), 0);
    EXPECT_TRUE(a->DE_AREAPRE->text().isEmpty());
}

// The rebuild form reads the deposits and their sources shared from its
// show: while the reset form owns the deposits it cannot open and, the
// retry given up, closes itself.
TEST_F(MenuDepositi, TheRebuildCannotOpenWhileTheResetOwnsTheDeposits)
{
    TFM_SECLIAZZDEP *z = apri("SECLIAZZDEP", FM_SECLIAZZDEP);
    ASSERT_NE(z, nullptr);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    // Clicked directly and not through apri, because no form is expected to be left after the
    // pump.
    m->Clic_voce(QStringLiteral("SECLIAGGDEP"));
    pump();
    EXPECT_EQ(FM_SECLIAGGDEP, nullptr);
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_TRUE(
        servizi.prompts.texts().front().contains(QStringLiteral(" bloccato da altro utente. Riprovi di nuovo ?")))
        << servizi.prompts.texts().front().toStdString();
    z->close();
    pump();
    // Once the reset form has released the deposits, the same entry opens its form.
    TFM_SECLIAGGDEP *a = apri("SECLIAGGDEP", FM_SECLIAGGDEP);
    EXPECT_NE(a, nullptr);
}

// Another workstation holds the deposits and the wait is given up: nothing
// written, no end message, the selection kept and the focus on "Codice Iso".
TEST_F(MenuDepositi, TheRebuildGivenUpOnTheLockKeepsTheSelection)
{
    TFM_SECLIAGGDEP *a = apri("SECLIAGGDEP", FM_SECLIAGGDEP);
    ASSERT_NE(a, nullptr);
    auto *gruppo = a->findChild<QLineEdit *>(QStringLiteral("ED_GRUPPO"));
    ASSERT_NE(gruppo, nullptr);
    gruppo->setText(QStringLiteral("ROSSI"));
    // The hook is shared, so the old one is saved here and put back straight after the press.
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    Tabella altra;
    apriTabella(altra, QStringLiteral("CLIDEPAR"));
    // The lock is taken when the form is already open, so the failure comes at F10 and not at the
    // opening.
    ASSERT_TRUE(altra.Flock());
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    press(a->Pannello().CB_TIPOORD, Qt::Key_F10);
    Ganci_lib().finestra_blocco = finestra;
    altra.Unlock(0);
    // These are the warning and the confirmation; a third prompt would mean that the run had
    // announced an end.
    EXPECT_EQ(servizi.prompts.texts().size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("Aggiornamento Deposito Articoli. Confermi ?"));
    EXPECT_EQ(riga(1, "A1"), (std::vector<double>{2, 99, 0}));
    EXPECT_EQ(gruppo->text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(QApplication::focusWidget(), a->findChild<QWidget *>(QStringLiteral("ED_CODISO")));
}

// An inactive agent typed in the filter is taken on both forms; the
// rebuild form warns about it.
TEST_F(MenuDepositi, TheRebuildWarnsOfAnInactiveAgent)
{
    {
        Tabella agenti;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("MARIO BIANCHI")}, {"CODICE", 1}});
        // The agent with ATTIVO set to 1 is the one reported as not active, so the field reads the
        // other way round from its name.
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("LUIGI ROSSI")}, {"CODICE", 2}, {"ATTIVO", 1}});
    }
    const QString avviso = QStringLiteral("ATTENZIONE !\n\nAgente non attivo.");
    const struct
    {
        const char *voce;
        bool avvisa;
    } casi[] = {{"SECLIAZZDEP", false}, {"SECLIAGGDEP", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        // The two forms have different pointer types, so both branches are cast to QWidget to
        // share one variable.
        QWidget *f = c.avvisa ? static_cast<QWidget *>(apri(c.voce, FM_SECLIAGGDEP))
                              : static_cast<QWidget *>(apri(c.voce, FM_SECLIAZZDEP));
        ASSERT_NE(f, nullptr);
        servizi.prompts.calls.clear();
        enterField(f->findChild<QLineEdit *>(QStringLiteral("AE_COD_AGE")), QStringLiteral("2"));
        EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LB_D_COD_AGE"))->text(), QStringLiteral("LUIGI ROSSI"));
        EXPECT_EQ(servizi.prompts.texts(), c.avvisa ? QStringList{avviso} : QStringList{});
        // The reset form of the first case owns the deposits while it is open; left open, it would
        // keep the rebuild form of the second case from opening.
        f->close();
        pump();
    }
}

// The deposit list from the menu: by hand, ROSSI's A1 opens at 2 (CLIDEPAR;
// its stale loads count for nothing here), loads 10 on 03.02 and unloads
// 2,5 on 04.03: 9,5; BIANCHI's A3 ends at -1, shown only with "Tutti".
TEST_F(MenuDepositi, DepositListFromTheLinesByPeriodAndFinalQuantity)
{
    Tabella ditta;
    apriTabella(ditta, QStringLiteral("DITTA"));
    // These dates set the working period, against which an end date of 01.01.2026 is refused later
    // in this test.
    const Valori anno{{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                      {"DI_DATAILA", QDate(2025, 1, 1)},
                      {"DI_DATAFLA", QDate(2025, 12, 31)}};
    if (ditta.RecCount() == 0)
        aggiungi(ditta, anno);
    else
        modifica(ditta, 1, anno);
    TFM_SSCLIDEPART *f = apri("SSCLIDEPART", FM_SSCLIDEPART);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Lista Deposito Articoli"));
    layout(f);
    EXPECT_EQ(f->CB_GIACENZA->currentText(), QStringLiteral("Giacenza > Zero"));
    // The rows are fetched from the form at each call, so the same lambda serves after every new
    // search.
    const auto valore = [f](int riga, const char *campo) {
        const SqlRowSet &r = f->Righe();
        return r.valueAt(riga, r.columnIndex(campo));
    };

    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    // BIANCHI ends at 0 - 1 = -1, which the default Giacenza > Zero keeps out.
    ASSERT_EQ(f->Righe().recordCount(), 1);
    EXPECT_EQ(f->Righe().textOf(valore(0, "GRUPPO")), QStringLiteral("ROSSI SPA  1/1"));
    EXPECT_EQ(f->Righe().textOf(valore(0, "CODICE")), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(valore(0, "QTAINI").r, 2);
    EXPECT_DOUBLE_EQ(valore(0, "QTACAR").r, 10);
    EXPECT_DOUBLE_EQ(valore(0, "QTASCA").r, 2.5);
    EXPECT_DOUBLE_EQ(valore(0, "GIACENZA").r, 9.5);
    // The customer groups collapse and expand again.
    ASSERT_TRUE(f->TB_RAGGRUPPA->isVisible());
    EXPECT_EQ(f->TB_RAGGRUPPA->text(), QStringLiteral(" Raggruppa i dati"));
    EXPECT_EQ(f->TB_ESPANDE->text(), QStringLiteral(" Espande i dati"));
    EXPECT_EQ(f->TB_EXCEL->text(), QStringLiteral(" Esporta i dati in Excel"));
    QTreeView *g = f->Lista()->griglia;
    // The first top-level row is ROSSI's group, the one group in the list at this point.
    const QModelIndex gruppo = g->model()->index(0, 0);
    EXPECT_TRUE(g->isExpanded(gruppo));
    f->TB_RAGGRUPPA->click();
    EXPECT_FALSE(g->isExpanded(gruppo));
    f->TB_ESPANDE->click();
    EXPECT_TRUE(g->isExpanded(gruppo));
    QTemporaryDir cartella;
    // Printed text collects in testi, one entry for each print, so the indexes used below count
    // from the first report.
    Stampe_pdf pdf(cartella.path());
    f->TB_PRINTClick();
    ASSERT_EQ(pdf.testi.size(), 1);
    // Runs of blanks shrink to one, so the figures can be sought as a single string whatever the
    // column spacing.
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("CLIENTI - DEPOSITO ARTICOLI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ROSSI SPA 1/1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Giacenza : Giacenza > Zero"))) << t.toStdString();
    // Opening, loads, unloads and final quantity, then the dates of the last load and of the last
    // unload.
    EXPECT_TRUE(t.contains(QStringLiteral("2,000 10,000 2,500 9,500 03.02.2025 04.03.2025"))) << t.toStdString();
    // One of the titles has an accented letter, so they are converted as UTF-8 and not as Latin-1
    // like the plain codes.
    for (const char *titolo : {"Quantità", "iniziale", "Giacenza", "finale", "Data Ultima"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;

    // From March the February load joins the opening: 12 - 2,5; "Tutti"
    // brings BIANCHI's -1.
    press(f->Pannello().CB_TIPOORD, Qt::Key_F4);
    enterField(f->ME_DADATA, QStringLiteral("01.03.2025"));
    f->CB_GIACENZA->setCurrentIndex(0);
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f->Righe().recordCount(), 2);
    // The customers come by name here and not by code: BIANCHI 1/2 stands before ROSSI 1/1.
    EXPECT_EQ(f->Righe().textOf(valore(0, "GRUPPO")), QStringLiteral("BIANCHI SRL  1/2"));
    // "Normale" prints both customers on one page, "Un cliente per pagina" on two.
    f->TB_PRINTClick();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->TB_PRINTClick();
    // One report from the first list and two from this one.
    ASSERT_EQ(pdf.testi.size(), 3);
    // Each page ends with a form feed, so counting them counts the pages.
    EXPECT_EQ(pdf.testi[1].count(QChar(u'\f')), 1);
    EXPECT_EQ(pdf.testi[2].count(QChar(u'\f')), 2);
    // Per customer the heading names the customer and the group's header
    // with its caption "Cliente" is left out.
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("Cliente"))) << pdf.testi[1].toStdString();
    // The closing form feed leaves an empty piece behind it, which must be dropped for two pages
    // to give two parts.
    const QStringList pagine = pdf.testi[2].split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(pagine[i].contains(QStringLiteral("Cliente"))) << pagine[i].toStdString();
        // The pages follow the order of the list, BIANCHI first and ROSSI second, and each name
        // must appear once on its own page and not on the other.
        EXPECT_EQ(pagine[i].simplified().count(QStringLiteral("BIANCHI SRL 1/2")), i == 0 ? 1 : 0)
            << pagine[i].toStdString();
        EXPECT_EQ(pagine[i].simplified().count(QStringLiteral("ROSSI SPA 1/1")), i == 1 ? 1 : 0)
            << pagine[i].toStdString();
    }
    EXPECT_DOUBLE_EQ(valore(0, "GIACENZA").r, -1);
    EXPECT_DOUBLE_EQ(valore(1, "QTAINI").r, 12);
    // The load of 3 February lies before the period and is already in the opening of 12. Counting
    // it here as well would give 19,5, while the final quantity must stay at 9,5.
    EXPECT_DOUBLE_EQ(valore(1, "QTACAR").r, 0);
    EXPECT_DOUBLE_EQ(valore(1, "GIACENZA").r, 9.5);

    // A group no customer has: nothing to list.
    press(f->Pannello().CB_TIPOORD, Qt::Key_F4);
    auto *gruppo_clienti = f->findChild<QLineEdit *>(QStringLiteral("ED_GRUPPO"));
    ASSERT_NE(gruppo_clienti, nullptr);
    // This filter is not cleared afterwards and still holds for the checks that follow.
    enterField(gruppo_clienti, QStringLiteral("NESSUNO"));
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));

    // Dates outside the year, then deposits not managed.
    press(f->Pannello().CB_TIPOORD, Qt::Key_F4);
    // With the NESSUNO filter still set a search would find nothing, so the message about the
    // dates shows that they are checked before the data are read.
    enterField(f->ME_ADATA, QStringLiteral("01.01.2026"));
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Le date selezionate sono inferiori o superiori al periodo di lavoro"));
    // An empty value counts as not managed. The end date is still outside the year, yet the
    // message is about the management, so that check runs ahead of the one on dates.
    gestione(QStringLiteral(""));
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("non è attivata")));
}

// The shipped template reads as the built-in layout.
TEST(ModelloDepositi, ShippedTemplateIsTheBuiltInLayout)
{
    // An empty result means that the two layouts agree; otherwise the failure prints the text
    // returned. No form or area is needed, hence a plain TEST without the fixture.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Clienti - Deposito Articoli.RTM"), TFM_SSCLIDEPART::Layout_interno()),
              QString());
}
