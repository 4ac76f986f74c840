// " Gestione Trasferte" driven as the user does: the agent, the customer,
// the artist and the hotel found by name, two expenses typed with the
// expense total and the amount to pay worked by hand (a Delete takes one
// out and puts it back), a product priced from the customer's price list,
// F10; the trip recalled by number, then deleted with every line. Also the
// order hand-over of a confirmed trip and its refusals.

#include "documents/ordini/u_gestra.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/ganci_liste_documenti.h"
#include "lib/ordini/trasferte.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/griglie_prova.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

// GoogleTest finds a printer by argument-dependent lookup, so this one stands in the global
// namespace, where QString is declared. Without it a failed comparison would not show the text as
// a readable string.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vorn;
using namespace vorn::test;

namespace {

// Customer 3/12 on price list 2; agent 1 Marco Ferri; artist AN01; hotel
// H1; KIT1 at 10,00 on list 1 and 12,50 on list 2; N_TRAS 7; the order
// causal 3.
class TrasferteForm : public ::testing::Test
{
protected:
    // The order matters: the area comes before the tables, the rows before any form is opened, and
    // the list hook is saved before it is replaced. No form is opened here, so a test can still
    // add rows of its own before apri().
    void SetUp() override
    {
        // Held by pointer, so that TearDown can end the area's life after the form is closed
        // instead of leaving it to the order of the members.
        area = std::make_unique<AreaDiLavoro>();
        // The pairs carry pointers because the elements of an initializer_list are const copies,
        // and it is the fixture's own tables that must be opened.
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tras, "TRU_TRAS"},
                                                                                     {&cost, "TRU_COST"},
                                                                                     {&arve, "TRU_ARVE"},
                                                                                     {&note, "TRU_NOTE"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&agenti, "AGENTI"},
                                                                                     {&nomi, "TRU_NOMI"},
                                                                                     {&albe, "TRU_ALBE"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&ordcli, "ORDCLI"}})
            apriTabella(*t, QString::fromLatin1(n));
        // These tables get one row apiece, so customer, agent and article are all record 1; the
        // order test relies on that when it expects "1 1 1" among the arguments.
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", "FERRAMENTA LODI"}, {"LISTINO", 2}});
        aggiungi(agenti, {{"NOMINATIVO", "MARCO FERRI"}});
        aggiungi(nomi, {{"CODICE", "AN01"}, {"NOME", "ANNA NERI"}, {"CELLULARE", "347 1122334"}});
        aggiungi(albe, {{"CODICE", "H1"}, {"NOME", "HOTEL CENTRALE"}, {"LOCALITA", "Bologna"}});
        // The two prices differ on purpose of the check: 12,50 on a line can come only from list
        // 2, the customer's, while 10,00 would mean that his list was ignored.
        aggiungi(articoli, {{"CODICE", "KIT1"}, {"DESC", "Kit fissaggio"}, {"PREZZO_1", 10}, {"PREZZO_2", 12.5}});
        // The counter holds the last number given, not the next one: with 7 on file the form
        // announces trip 8, and saving that trip leaves 8 here.
        aggiungi(tab_mag, {{"N_TRAS", 7}});
        // The causal of the orders is read from this file under the session's program folder; it
        // comes back as the first argument of the hand-over, the 3 of "3 1 1 1 0 8 120.00".
        const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
        QDir().mkpath(controlli.path());
        QFile ini(controlli.filePath(QStringLiteral("M_GESTRA.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[ATTIVA]\r\nCAUSALE X ORDINE=3\r\n");
        prima = Ganci_lib().liste.articoli;
        // Plays the user who picks the first article of the list: it places the table on record 1,
        // KIT1, and returns 1 for a choice made. It captures nothing, so it depends on no
        // fixture's lifetime.
        Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &) {
            t.Go(1);
            return 1;
        };
    }
    void TearDown() override
    {
        // The pointer is null when a test never got its form open. The form goes first, while the
        // hooks, the tables and the area it may still use are in place; its Genera_ordine also
        // holds this fixture's address.
        if (FM_GESTRA) {
            FM_GESTRA->close();
            pump();
        }
        Ganci_lib().liste.articoli = prima;
        area.reset();
    }
    // GoogleTest allows ASSERT only in a function returning void, so the opened form is passed on
    // through the member f rather than as a result. What the form reads while opening must be on
    // file before this call.
    void apri()
    {
        ui::openForm(FM_GESTRA);
        ASSERT_NE(FM_GESTRA, nullptr) << messaggi().toStdString();
        f = FM_GESTRA;
        // Records the hand-over instead of making an order, one string per call, so that a test
        // compares all seven arguments at once. No row reaches ORDCLI through it. The price has
        // two decimals and a point whatever the locale, since QString::arg formats plain numbers
        // in the C locale: 120 becomes "120.00".
        f->Genera_ordine = [this](int causale, int cliente, int agente, int articolo, int pagamento, int trasferta,
                                  double prezzo) {
            ordini.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                 .arg(causale)
                                 .arg(cliente)
                                 .arg(agente)
                                 .arg(articolo)
                                 .arg(pagamento)
                                 .arg(trasferta)
                                 .arg(prezzo, 0, 'f', 2));
        };
        showActive(f);
    }
    // The texts pile up from the start of the test until calls.clear(), so a whole-string
    // comparison also proves that no other prompt came before. An empty result stands for no
    // message.
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
    // Rows count from 0 while table records count from 1: what is typed in row 0 is read back with
    // Go(1).
    void digita(ui::WorkGrid *g, int riga, const QString &campo, const QString &valore)
    {
        digitaCella(g, riga, campo, valore);
    }
    // The trip of 20.02.2025 typed with its people, two expenses and KIT1.
    void scriviTrasferta()
    {
        // Dates are typed as bare digits, day, month and year: 20022025 is 20.02.2025.
        enterField(f->ME_DATA, QStringLiteral("20022025"));
        enterField(f->ME_DATAINI, QStringLiteral("01032025"));
        enterField(f->ME_DATAFIN, QStringLiteral("04032025"));
        // The names are typed in small letters while the records hold capitals, so each lookup
        // must also match regardless of case.
        enterField(f->ED_AGENTE, QStringLiteral("marco ferri"));
        // The customer is entered before the products, so that his price list is known by the time
        // KIT1 is typed further down.
        enterField(f->ED_CLIENTE, QStringLiteral("ferramenta lodi"));
        // A page is shown before its fields are typed in, because Qt gives no keyboard focus to a
        // widget that is hidden.
        f->dxPC_DATI->setCurrentPage(f->dxTS_TR);
        enterField(f->ED_NOMETRU, QStringLiteral("anna neri"));
        f->dxTS_TRUDATI->setCurrentPage(f->dxTS_AL);
        enterField(f->ED_NOMEALB, QStringLiteral("hotel centrale"));
        f->dxTS_TRUDATI->setCurrentPage(f->dxTS_CO);
        digita(f->DBG_COS, 0, QStringLiteral("TIPO"), QStringLiteral("Taxi"));
        digita(f->DBG_COS, 0, QStringLiteral("IMPORTO"), QStringLiteral("12,50"));
        digita(f->DBG_COS, 1, QStringLiteral("TIPO"), QStringLiteral("Cena"));
        digita(f->DBG_COS, 1, QStringLiteral("IMPORTO"), QStringLiteral("30,25"));
        // The fee enters the amount to pay but not the expense total: 42,75 of expenses and 450,00
        // give 492,75.
        enterField(f->AE_IMPTRA, QStringLiteral("450"));
        f->dxTS_TRUDATI->setCurrentPage(f->dxTS_CB);
        digita(f->DBG_ART, 0, QStringLiteral("CODICE"), QStringLiteral("KIT1"));
        digita(f->DBG_ART, 0, QStringLiteral("QTA"), QStringLiteral("3"));
        // Ends on the customer page; the order test goes on from here with the promotion and
        // changes no page itself.
        f->dxPC_DATI->setCurrentPage(f->dxTS_CL);
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella tras, cost, arve, note, clienti, agenti, nomi, albe, articoli, tab_mag, ordcli;
    // Not owned: it copies the global form pointer and is null until apri() has succeeded.
    TFM_GESTRA *f = nullptr;
    std::function<int(Tabella &, Parametri_lista_articoli &)> prima;
    QStringList ordini;
};

} // namespace

// The customer page names its four groups and their fields; the reasons
// list starts with an empty item and leaves the blank reasons out.
TEST_F(TrasferteForm, TheCustomerGroupsAndTheReasonsList)
{
    Tabella moti;
    apriTabella(moti, QStringLiteral("TRU_MOTI"));
    aggiungi(moti, {{"MOTIVO", "FIERA"}});
    aggiungi(moti, {{"MOTIVO", ""}});
    aggiungi(moti, {{"MOTIVO", "LANCIO"}});
    // The rows are written and the table closed before the form opens, as the combo is already
    // filled when apri() returns.
    moti.Close();
    apri();
    QStringList testi;
    // The search goes down through nested widgets, so a label is found inside whatever group holds
    // it; presence is checked, not position.
    for (const QLabel *l : f->dxTS_CL->findChildren<QLabel *>())
        testi << l->text();
    for (const char *atteso :
         {"Riferimento Fattura", "numero", "data", "Tipo di Pagamento per Fatturazione", "codice", "descrizione",
          "Promozione Commerciale da Fatturare", "Altra Promozione da non Fatturare", "Importo"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(atteso))) << atteso << ": " << testi.join(u'|').toStdString();
    QStringList voci;
    for (int k = 0; k < f->CB_MOTIVO->count(); ++k)
        voci << f->CB_MOTIVO->itemText(k);
    // Three items are the empty one, FIERA and LANCIO; the blank reason would make a fourth. The
    // check is an ASSERT because front() must not be called on an empty list.
    ASSERT_EQ(voci.size(), 3) << voci.join(u'|').toStdString();
    EXPECT_EQ(voci.front(), QString());
    EXPECT_TRUE(voci.contains(QStringLiteral("FIERA")) && voci.contains(QStringLiteral("LANCIO")));
}

// An expense date that is no date: the message, and the editor goes back
// to the date the line had.
TEST_F(TrasferteForm, ARefusedExpenseDateTakesTheEditorBack)
{
    apri();
    f->dxPC_DATI->setCurrentPage(f->dxTS_TR);
    f->dxTS_TRUDATI->setCurrentPage(f->dxTS_CO);
    digita(f->DBG_COS, 0, QStringLiteral("TIPO"), QStringLiteral("Taxi"));
    // A valid date goes in first, so that the line has a value for the editor to return to.
    digita(f->DBG_COS, 0, QStringLiteral("DATA"), QStringLiteral("01032025"));
    ui::WorkGrid *g = f->DBG_COS;
    // Confirms that the first date reached the line's record; without this a wrong text at the end
    // could not be told from a date never stored.
    f->Viaggio().Buffer().Go(1);
    ASSERT_EQ(f->Viaggio().Buffer().GetDate("DATA"), QDate(2025, 3, 1)) << messaggi().toStdString();
    g->setFocus();
    // The grid knows its columns by its own name followed by the field, here DBG_COS and DATA,
    // whereas digita() takes the bare field name.
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_COSDATA")));
    // Space opens the cell's editor, which takes the focus; that is why the line edit is then
    // looked for as the focus widget.
    press(g, Qt::Key_Space);
    auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(le, nullptr);
    le->clear();
    // Eight digits in the right shape, but February has no day 30: the refusal has to come from
    // the calendar, not from the length.
    type(le, QStringLiteral("30022025"));
    press(le, Qt::Key_Return);
    pump(5);
    EXPECT_EQ(messaggi().split(u'|').last(), QStringLiteral("ATTENZIONE !\n\n30.02.2025 non è una data valida"));
    ASSERT_TRUE(g->editorOpen());
    // The editor is fetched again and the old pointer left alone, since the refusal may have built
    // a new widget in place of the first.
    auto *di_nuovo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(di_nuovo, nullptr);
    EXPECT_EQ(di_nuovo->text(), QStringLiteral("01.03.2025"));
    // Leaves the open editor, so that TearDown does not close the form in the middle of an edit.
    press(di_nuovo, Qt::Key_Escape);
    pump();
}

// Enter jumps between the pages where the field order would not go; F6
// before any trip is loaded opens the trips lookup.
TEST_F(TrasferteForm, EnterJumpsBetweenPagesAndF6LooksUpTheTrips)
{
    apri();
    // One row of the table below: the field that gets the key, the inner page shown before, the
    // field that must get the focus and the pages that must then be shown. A null sotto means that
    // the inner page is not checked.
    struct Salto
    {
        QWidget *da;
        QWidget *sotto_prima; // the inner page shown before the key
        QWidget *a;
        QWidget *pagina, *sotto;
    };
    // The target can depend on the inner page already shown: from CB_MKDTRU, Enter leads to
    // CB_TIPOTRA, AE_IMPTRA or CB_MOTIVO, and the inner page stays as it was. The other rows have
    // a fixed target, and a page is changed where the target lies elsewhere.
    const std::vector<Salto> salti{
        {f->ME_DATAFIN, f->dxTS_CB, f->ED_CLIENTE, f->dxTS_CL, nullptr},
        {f->CB_SEPAGATO, f->dxTS_CO, f->ED_CLIENTE, f->dxTS_CL, nullptr},
        {f->AE_IMPNOFAT, f->dxTS_CB, f->CB_MOTIVO, f->dxTS_TR, f->dxTS_VI},
        {f->CB_MKDTRU, f->dxTS_VI, f->CB_TIPOTRA, f->dxTS_TR, f->dxTS_VI},
        {f->CB_MKDTRU, f->dxTS_CO, f->AE_IMPTRA, f->dxTS_TR, f->dxTS_CO},
        {f->CB_MKDTRU, f->dxTS_AL, f->CB_MOTIVO, f->dxTS_TR, f->dxTS_AL},
        {f->ED_NOTETRA, f->dxTS_VI, f->ED_NOMEALB, f->dxTS_TR, f->dxTS_AL},
        {f->ED_NOTEALB, f->dxTS_AL, f->AE_IMPTRA, f->dxTS_TR, f->dxTS_CO},
    };
    for (const Salto &k : salti) {
        // The field's own page shown (the header's: another page), and the
        // inner page given.
        f->dxPC_DATI->setCurrentPage(k.da == f->ME_DATAFIN ? static_cast<QWidget *>(f->dxTS_NO) : f->dxTS_TR);
        // Both pages are set anew for every row, so no row depends on where the one before it
        // ended.
        f->dxTS_TRUDATI->setCurrentPage(k.sotto_prima);
        k.da->setFocus();
        pump();
        press(k.da, Qt::Key_Return);
        pump();
        // EXPECT lets the remaining rows run after a failure, and the object name tells which jump
        // went wrong.
        EXPECT_EQ(QApplication::focusWidget(), k.a) << k.da->objectName().toStdString();
        EXPECT_EQ(f->dxPC_DATI->currentPage(), k.pagina) << k.da->objectName().toStdString();
        if (k.sotto) {
            EXPECT_EQ(f->dxTS_TRUDATI->currentPage(), k.sotto) << k.da->objectName().toStdString();
        }
    }
    f->AE_NUMERO->setFocus();
    pump();
    // Shift+Enter walks the field order backwards, here from the trip number to CB_MKDAGE.
    press(f->AE_NUMERO, Qt::Key_Return, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->CB_MKDAGE);

    int liste = 0;
    // Counts the openings and returns 0, nothing chosen, so no trip gets loaded and the second key
    // meets the same empty form as the first.
    Ganci_lib().liste_documenti[Lista_documenti::Trasferte] = [&liste](Parametri_lista_documenti &) {
        ++liste;
        return 0;
    };
    for (const int tasto : {Qt::Key_F5, Qt::Key_F6}) {
        f->ED_NOTEAGE->setFocus();
        pump();
        press(f->ED_NOTEAGE, tasto);
        pump();
    }
    // The hook refers to the local counter, so it is emptied before the counter goes out of scope.
    Ganci_lib().liste_documenti[Lista_documenti::Trasferte] = {};
    EXPECT_EQ(liste, 2);
}

// The Yes/No combos take the stored value as their item; a value other
// than 0 or 1 shows none.
TEST_F(TrasferteForm, AStoredYesNoValueOtherThanZeroOrOneShowsNoItem)
{
    aggiungi(tras, {{"NUMERO", 4},
                    {"DATA", QDate(2025, 2, 4)},
                    {"STATO", "A"},
                    {"MKDAGE", 2},
                    {"MKDTRU", 1},
                    {"SEPAGATO", 0},
                    {"DATAINI", QDate(2025, 3, 4)},
                    {"DATAFIN", QDate(2025, 3, 5)}});
    apri();
    enterField(f->AE_NUMERO, QStringLiteral("4"));
    pump();
    // The number field turns read-only once a trip is loaded. Without this check the combos could
    // be showing the values of a new trip.
    ASSERT_TRUE(f->AE_NUMERO->isReadOnly()) << messaggi().toStdString();
    // The stored value serves as the item's index: 0 and 1 select the two items, while 2 has none
    // and leaves -1, no selection.
    EXPECT_EQ(f->CB_MKDAGE->currentIndex(), -1);
    EXPECT_EQ(f->CB_MKDTRU->currentIndex(), 1);
    EXPECT_EQ(f->CB_SEPAGATO->currentIndex(), 0);
}

// Follows one trip through its whole life, and each stage needs the one before: the totals on
// screen, the saved rows, the reload by number and the deletion. The counts are exact because the
// trip tables start empty.
TEST_F(TrasferteForm, TypedSavedReloadedAndDeleted)
{
    apri();
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The number shown is the counter plus one, 7 + 1, and is not yet taken: N_TRAS moves on when
    // the trip is saved.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Trasferta : 8"));
    scriviTrasferta();
    EXPECT_EQ(f->LB_D_CODAGE->text(), QStringLiteral(" ( 1 ) "));
    // Both parts of the customer code are padded to four digits, so 3 and 12 read 0003 0012.
    EXPECT_EQ(f->LB_D_MCSS->text(), QStringLiteral(" / 0003 0012"));
    EXPECT_EQ(f->LB_D_CODTRU->text(), QStringLiteral(" / AN01"));
    EXPECT_EQ(f->LB_D_TEL_TRU->text(), QStringLiteral("Cell. 347 1122334 - "));
    EXPECT_EQ(f->LB_D_ALBERGO->text(), QStringLiteral(" / H1"));
    EXPECT_EQ(f->LB_D_IND_ALB->text(), QStringLiteral("Bologna - "));
    // 12,50 + 30,25; with the fee 450,00 + 42,75.
    EXPECT_EQ(f->AE_IMPRIC->text(), QStringLiteral("42,75"));
    EXPECT_EQ(f->PN_DAPAGARE->text(), QStringLiteral("492,75"));
    // Delete works as a switch on the current line: the first press takes out the 12,50 and leaves
    // 30,25, the second on the same line brings back 42,75. Both expenses are therefore live when
    // the trip is saved.
    f->DBG_COS->goToRow(0, 0);
    press(f->DBG_COS, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->AE_IMPRIC->text(), QStringLiteral("30,25"));
    press(f->DBG_COS, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->AE_IMPRIC->text(), QStringLiteral("42,75"));
    // Enter on a product line without code opens the article list at once.
    const int righe = f->DBG_ART->rowCount();
    // Rows count from 0, so the old row count is the index of the row just added.
    f->DBG_ART->appendRow();
    f->DBG_ART->goToRow(righe, 0);
    press(f->DBG_ART, Qt::Key_Return);
    pump();
    Tabella &nuova = f->Prodotti();
    // The record is taken from the grid's current row rather than worked out from the row index.
    nuova.Go(f->DBG_ART->currentRecNo());
    EXPECT_EQ(nuova.GetTrimString("CODICE"), QStringLiteral("KIT1"));
    f->DBG_ART->goToRow(righe, 0);
    // Marks the extra line as deleted, which leaves the trip with a single product to save.
    press(f->DBG_ART, Qt::Key_Delete);
    pump();
    // KIT1 at the customer's list 2.
    Tabella &p = f->Prodotti();
    p.Go(1);
    EXPECT_EQ(p.GetTrimString("DESC"), QStringLiteral("Kit fissaggio"));
    EXPECT_DOUBLE_EQ(p.GetDouble("PREZZO"), 12.5);
    EXPECT_DOUBLE_EQ(p.GetDouble("QTA"), 3);

    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    // After saving, the form is ready for a new trip and announces the next number, 8 + 1.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Trasferta : 9"));
    // This handle was opened before the form wrote, so it is refreshed before its rows are
    // counted.
    tras.Refresh();
    ASSERT_EQ(Record_vivi(tras), 1);
    tras.Go(1);
    EXPECT_EQ(tras.GetLong("NUMERO"), 8);
    EXPECT_EQ(tras.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(tras.GetLong("CODAGE"), 1);
    EXPECT_EQ(tras.GetLong("MMCC"), 3);
    EXPECT_EQ(tras.GetTrimString("CODTRU"), QStringLiteral("AN01"));
    EXPECT_EQ(tras.GetTrimString("ALBERGO"), QStringLiteral("H1"));
    EXPECT_DOUBLE_EQ(tras.GetDouble("IMPRIC"), 42.75);
    EXPECT_DOUBLE_EQ(tras.GetDouble("IMPTRA"), 450);
    EXPECT_EQ(Record_vivi(cost), 2);
    EXPECT_EQ(Record_vivi(arve), 1); // the second line was marked
    // A notes record is written with the trip although no note was typed.
    EXPECT_EQ(Record_vivi(note), 1);
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_EQ(tab_mag.GetLong("N_TRAS"), 8);

    // Typing a number that is on file turns the form from insertion to change; the status bar and
    // the read-only number show it.
    enterField(f->AE_NUMERO, QStringLiteral("8"));
    pump();
    ASSERT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica - FERRAMENTA LODI")) << messaggi().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Trasferta n° 8 del 20.02.2025"));
    EXPECT_TRUE(f->AE_NUMERO->isReadOnly());
    EXPECT_EQ(f->ED_NOMETRU->text(), QStringLiteral("ANNA NERI"));
    EXPECT_EQ(f->AE_IMPRIC->text(), QStringLiteral("42,75"));
    EXPECT_EQ(f->DBG_COS->rowCount(), 2);
    // The product line that was marked before saving does not come back with the reload.
    EXPECT_EQ(f->DBG_ART->rowCount(), 1);
    // The answer is set before the key, because the question is asked and answered while F3 is
    // being handled.
    servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATA, Qt::Key_F3);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("Eliminazione Trasferta. Confermi ?"));
    EXPECT_EQ(Record_vivi(tras), 0);
    EXPECT_EQ(Record_vivi(cost), 0);
    EXPECT_EQ(Record_vivi(arve), 0);
    EXPECT_EQ(Record_vivi(note), 0);
}

// The numbering's stage in the status bar; a counter at its end refuses the
// trip and writes nothing.
TEST_F(TrasferteForm, TheCounterAtItsEndRefusesTheTrip)
{
    apri();
    scriviTrasferta();
    // The counter is changed after the form has opened and announced 8, so the refusal shows that
    // the number is worked out again at F10: 999999 + 1 = 1000000, past the maximum.
    modifica(tab_mag, 1, {{"N_TRAS", 999999}});
    QString stato;
    // Reads the status bar while the message is being shown, the moment at which the numbering
    // stage can be seen.
    servizi.prompts.onCall = [&](const ui::PromptCall &) { stato = f->SB_INFO->panelText(0); };
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    // The callback refers to locals of this test, so it is removed as soon as the text has been
    // caught.
    servizi.prompts.onCall = {};
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (1000000) è inferiore o superiore al "
                                         "massimo consentito.\nImpossibile confermare la trasferta."));
    EXPECT_EQ(stato, QStringLiteral(" Assegnazione numero in corso ..."));
    EXPECT_EQ(Record_vivi(tras), 0);
    EXPECT_EQ(Record_vivi(cost), 0);
}

// " Genera Ordine": refused on a trip not confirmed; handed over once for a
// confirmed one with its promotion; refused when an order of the trip
// exists.
TEST_F(TrasferteForm, TheOrderOfAConfirmedTrip)
{
    apri();
    scriviTrasferta();
    // The promotion article and its amount supply the order's article and price, KIT1 and 120,00;
    // the product line at 12,50 plays no part in them.
    enterField(f->ED_ARTICOLO, QStringLiteral("KIT1"));
    enterField(f->AE_IMPDAFAT, QStringLiteral("120"));
    press(f->ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    enterField(f->AE_NUMERO, QStringLiteral("8"));
    pump();
    ASSERT_TRUE(f->TB_GENERA->isVisible());
    f->TB_GENERA->click();
    EXPECT_EQ(messaggi(),
              QStringLiteral("ATTENZIONE !\n\nGenerazione Ordine Cliente non consentita su\ndati incompleti."));
    EXPECT_TRUE(ordini.isEmpty());
    // The state is read from the form: the next click goes through with no saving in between.
    f->CB_STATO->setCurrentIndex(1);
    f->TB_GENERA->click();
    // Causal 3, customer record 1, agent 1, KIT1 record 1, no payment, trip 8, 120,00.
    EXPECT_EQ(ordini, QStringList{QStringLiteral("3 1 1 1 0 8 120.00")});
    // An order of this trip exists: asked, No keeps the one, Yes makes another.
    aggiungi(ordcli, {{"NUMERO", 1}, {"NUMTRA", 8}});
    // The earlier refusal is cleared, so that the comparison below sees this question alone.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    f->TB_GENERA->click();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nOrdine Cliente già generato dalla Trasferta n° 8.\n\n"
                                         "Generare un altro ordine ?"));
    EXPECT_EQ(ordini.size(), 1);
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    // The list is never emptied, so 2 is the first order plus the one made after Yes.
    EXPECT_EQ(ordini.size(), 2);
}

// F5 and F6 browse the trips by number from the one loaded, wrapping at the
// ends.
TEST_F(TrasferteForm, BrowsingWithF5AndF6)
{
    // Number 4 is left out, so a step back from 5 must reach 3: browsing follows the trips on file
    // and does not subtract one. The day of each date equals the trip number, which ties a date to
    // its trip.
    for (const int numero : {3, 5, 6})
        aggiungi(tras, {{"NUMERO", numero},
                        {"DATA", QDate(2025, 2, numero)},
                        {"STATO", "A"},
                        {"MMCC", 3},
                        {"SSSS", 12},
                        {"DATAINI", QDate(2025, 3, numero)},
                        {"DATAFIN", QDate(2025, 3, numero + 1)}});
    apri();
    enterField(f->AE_NUMERO, QStringLiteral("5"));
    pump();
    ASSERT_TRUE(f->AE_NUMERO->isReadOnly()) << messaggi().toStdString();
    QStringList visti;
    // The keys run on from one another, each starting at the trip the last one reached. F6 goes up
    // and F5 goes down, so both wraps are crossed, 6 to 3 and 3 to 6.
    for (const int tasto : {Qt::Key_F6, Qt::Key_F6, Qt::Key_F5, Qt::Key_F5, Qt::Key_F5}) {
        press(f->ME_DATA, tasto);
        pump();
        visti << f->AE_NUMERO->text().trimmed();
    }
    // 5 -> 6 -> (last) 3 -> back to the last, 6 -> 5 -> 3.
    EXPECT_EQ(visti, QStringList({QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("5"),
                                  QStringLiteral("3")}));
    // The date shows that the trip's data came along, not just its number.
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 2, 3));
}

// A stored trip whose codes are no longer on file loads with one message
// per code, in the order of the loading; the agent keeps its number shown.
TEST_F(TrasferteForm, ATripWhoseCodesAreGoneTellsEachOne)
{
    // None of these codes matches a row in the tables; agent 9, for instance, faces a file holding
    // agent 1 alone.
    aggiungi(tras, {{"NUMERO", 4},
                    {"DATA", QDate(2025, 2, 4)},
                    {"STATO", "A"},
                    {"CODAGE", 9},
                    {"MMCC", 7},
                    {"SSSS", 7},
                    {"PAGAMENTO", 99},
                    {"CODTRU", "ZZ"},
                    {"ALBERGO", "ZZ"},
                    {"ARTICOLO", "NOART"},
                    {"ARTOMA", "NOOMA"}});
    apri();
    enterField(f->AE_NUMERO, QStringLiteral("4"));
    pump();
    // The trip must load in spite of the missing codes: the messages inform and do not stop the
    // recall.
    ASSERT_TRUE(f->AE_NUMERO->isReadOnly()) << messaggi().toStdString();
    // The whole list is compared, so a message that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList({QStringLiteral("ATTENZIONE ! Agente inesistente"),
                           QStringLiteral("ATTENZIONE ! Cliente inesistente"),
                           QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"),
                           QStringLiteral("ATTENZIONE ! Truccatore inesistente"),
                           QStringLiteral("ATTENZIONE ! Albergo inesistente"),
                           QStringLiteral("ATTENZIONE ! Articolo Promozione inesistente"),
                           QStringLiteral("ATTENZIONE ! Articolo Promozione Omaggio inesistente")}));
    EXPECT_EQ(f->LB_D_CODAGE->text(), QStringLiteral(" ( 9 ) "));
    // A name typed that no agent has, then given up: no agent, no number.
    servizi.prompts.calls.clear();
    // The number 9 remains while the loaded code stands; a name that finds nobody clears it, so
    // the label no longer shows an agent who was given up.
    enterField(f->ED_AGENTE, QStringLiteral("nessuno"));
    pump();
    EXPECT_TRUE(f->LB_D_CODAGE->text().isEmpty());
}

// The customer over its credit limit: the documents' balance of CLSTOFAT
// (1,500.00 invoiced - 200.00 collected = 1,300.00) against a limit of
// 1,000.00 is shown when the customer is chosen; the trip still takes him.
TEST_F(TrasferteForm, TheCreditCheckOfTheCustomer)
{
    clienti.Go(1);
    // The record is locked before the change, and the change is committed before the lock is
    // released.
    ASSERT_TRUE(clienti.Rlock(1));
    clienti.ReplaceDouble("FIDO", 1000);
    clienti.Commit();
    clienti.Unlock(0);
    tab_mag.Go(1);
    ASSERT_TRUE(tab_mag.Rlock(1));
    tab_mag.ReplaceString("SCADUTO", QStringLiteral("X"));
    tab_mag.Commit();
    tab_mag.Unlock(0);
    Tabella clstofat;
    apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
    // The balance runs over the years: 900 + 600 invoiced less 200 + 0 collected gives 1.300,00,
    // which is 300,00 above the limit. Either year alone, 700 or 600, would stay within it.
    aggiungi(clstofat, {{"MMCC", 3}, {"SSSS", 12}, {"ANNO", 2024}, {"TOTGEN", 900}, {"TOTINC", 200}});
    aggiungi(clstofat, {{"MMCC", 3}, {"SSSS", 12}, {"ANNO", 2025}, {"TOTGEN", 600}, {"TOTINC", 0}});
    apri();
    enterField(f->ME_DATA, QStringLiteral("20022025"));
    enterField(f->ED_CLIENTE, QStringLiteral("ferramenta lodi"));
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nCliente fuori Fido.\n\nSaldo Documenti €. 1.300,00\n"
                                         "Fido €. 1.000,00\n\nDifferenza €. 300,00"));
    // The name appears as it is stored, in capitals, which shows that the customer was accepted
    // after the warning.
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("FERRAMENTA LODI"));
}
