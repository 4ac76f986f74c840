// " Gestione Resi Clienti" driven as the user does: header, customer with
// its payment and destination, lines under the grid rules (defect, cause,
// document, carrier), the generation keys, Ctrl+F, F10; a stored return
// read-only; F3.

#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesres.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/magazzino/resi_clienti.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QBrush>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens the customer returns form on a small set of real tables and drives it with keys, clicks
// and cell writes, then checks the widgets, the line buffer and the stored records. SetUp fills
// the tables before the form opens, and each test starts from that same data. The helpers enter
// header fields, grid cells and new lines, while the scripted services keep the messages shown and
// supply the answers to questions. Tests that look at a selection list put their own function in
// the library's list hook. The lines page opens only after a customer is chosen, so most tests
// begin with customer 1/7 and F9.
class GestioneResi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The work area must exist before any table is opened, and TearDown releases it last.
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&residif, "RESIDIF"},
                                                                                     {&resicau, "RESICAU"},
                                                                                     {&vettori, "VETTORI"},
                                                                                     {&resi, "RESI"},
                                                                                     {&movmag, "MOVMAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The record numbers returned here go into TAB_MAG below, so the three causes have to be
        // added before it.
        const uint32_t carico = aggiungi(causali, {{"TIPO", QStringLiteral("C")}, {"GIACENZA", QStringLiteral("+")}});
        const uint32_t scarico = aggiungi(causali, {{"TIPO", QStringLiteral("S")}, {"GIACENZA", QStringLiteral("-")}});
        const uint32_t ordine = aggiungi(causali, {{"TIPO", QStringLiteral("O")}});
        // N_RESI holds the last number used: 4 here makes the form offer 5, and 6 once that return
        // is confirmed.
        aggiungi(tab_mag, {{"N_RESI", 4},
                           {"CAUSARIC", int(carico)},
                           {"MMCC_RICAM", int(scarico)},
                           {"SSSS_RICAM", int(ordine)},
                           {"MOD_CON2", QStringLiteral("N")}});
        a1 = aggiungi(articoli,
                      {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("TRAPANO")}, {"GIACENZA", 10}});
        // A payment code is the record number, so the order of these two lines matters: the
        // customer's COD_PAG 2 means the second one, "30 GG".
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("30 GG")}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", QStringLiteral("MARIO BIANCHI")},
                           {"COD_PAG", 2},
                           {"DESTI_CONS", QStringLiteral("MAGAZZINO NORD")}});
        aggiungi(residif, {{"CODICE", QStringLiteral("ROT")}, {"DIFETTO", QStringLiteral("ROTTO")}});
        aggiungi(resicau, {{"CODICE", QStringLiteral("TRA")}, {"CAUSA", QStringLiteral("TRASPORTO")}});
        // The first carrier is record 1, the code that the tests type to get CORRIERE NORD.
        aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("CORRIERE NORD")}});
        ui::openForm(FM_GESRES);
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null form.
        ASSERT_NE(FM_GESRES, nullptr);
        f = FM_GESRES;
        showActive(f);
    }
    void TearDown() override
    {
        // The form may be missing if SetUp failed. Otherwise it is closed and its pending events
        // are run while the work area still exists.
        if (FM_GESRES) {
            FM_GESRES->close();
            pump();
        }
        area.reset();
    }
    // Enters a header field as a user would: focus, text, Enter. The Enter matters, because it
    // makes the form act on the value, for example by looking up the customer; setText alone would
    // not send that key.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        // A line edit is emptied first, so that the text typed is the whole value and not an
        // addition to a proposed one.
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    // Writes a cell straight through the grid's model, without opening an editor, and returns the
    // model's verdict. False means the value was refused, as for a quantity of 2,5. True does not
    // exclude a message: a wrong TIPODOC gives one and still returns true, so such cases also
    // check ultimo().
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_RES->model();
        // Column names carry the grid's name in front: "QTA" becomes "DBG_RESQTA".
        const int c = f->DBG_RES->columnByName(QStringLiteral("DBG_RES") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Types into the cell's editor as the user does and confirms with Enter.
    void digita(int riga, const char *colonna, const QString &valore)
    {
        ui::WorkGrid *g = f->DBG_RES;
        g->setFocus();
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_RES") + QString::fromLatin1(colonna)));
        press(g, Qt::Key_Space);
        // A fatal assertion leaves only this helper; the calling test goes on and its own checks
        // decide the rest.
        ASSERT_TRUE(g->editorOpen());
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        // A refused value, such as 30.02.2025, can leave the editor open. Escape closes it so that
        // the next step starts from a grid at rest.
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
    // Reads a date from the line buffer, not from the text in the cell. The grid row is turned
    // into a record number through RecNoRole, and the buffer is left on that record.
    QDate data_riga(int riga, const char *campo)
    {
        Tabella &b = f->Reso().Buffer();
        b.Go(f->DBG_RES->model()->index(riga, 0).data(ui::RecNoRole).toUInt());
        return b.GetDate(campo);
    }
    // Adds a line by pressing Enter on the notes cell of the last one, or directly on the grid
    // when it is empty. The result is the index of the last row, 0 for the first line. It does not
    // tell whether a row was really added, so callers that depend on this check the index or write
    // to the row.
    int nuovaRiga()
    {
        f->DBG_RES->setFocus();
        const int n = f->DBG_RES->rowCount();
        if (n > 0)
            f->DBG_RES->goToRow(n - 1, f->DBG_RES->columnByName(QStringLiteral("DBG_RESNOTE")));
        press(f->DBG_RES, Qt::Key_Return);
        pump();
        return f->DBG_RES->rowCount() - 1;
    }
    // Text of the latest message, or an empty string if none was shown. An old message stays here
    // until another follows, so it proves something only right after the action that should cause
    // it.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::unique_ptr<AreaDiLavoro> area;
    // Stands in for the dialogs: texts shown are collected in prompts, and answers must be queued
    // before the key that raises the question.
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, clienti, condpag, residif, resicau, vettori, resi, movmag;
    // Record number of article A1, kept to read its stock again after a deletion.
    uint32_t a1 = 0;
    // Plain copy of the global FM_GESRES for shorter tests; it does not own the form.
    TFM_GESRES *f = nullptr;
};

// Follows one return through its whole life: refused access to the lines, entry, confirmation,
// reopening as read-only and deletion. Each stage uses what the one before left behind, so the
// steps cannot be reordered.
TEST_F(GestioneResi, EnteredConfirmedShownReadOnlyAndDeleted)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Resi Clienti"));
    // TAB_MAG holds 4 as the last number, so the first free one is 5.
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 5")));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());

    // The lines wait for the customer.
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio"));
    EXPECT_FALSE(f->Nel_corpo());

    // The same date is typed again further down to find the stored return, as number and date
    // together identify it.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    // Typed in small letters on purpose: the stored record must hold "AB".
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    // Payment and destination proposed from the customer.
    EXPECT_EQ(f->AE_PAGAMENTO->text(), QStringLiteral("2"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("30 GG"));
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("MAGAZZINO NORD"));

    press(f->ED_CLIENTE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga();
    ASSERT_EQ(r, 0);
    // The code is typed in small letters and must still find article A1.
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), QStringLiteral("TRAPANO"));
    // Whole quantities only (MOD_CON2 "N").
    EXPECT_FALSE(cella(r, "QTA", QStringLiteral("2,5")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    EXPECT_TRUE(cella(r, "NUMFAT", QStringLiteral("40")));
    // The date typed in its cell is the line's.
    digita(r, "DATFAT", QStringLiteral("01.02.2025"));
    EXPECT_EQ(data_riga(r, "DATFAT"), QDate(2025, 2, 1));
    digita(r, "DATFAT", QStringLiteral("30.02.2025"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\n30.02.2025 non è una data valida"));
    // The refused date must leave the earlier one in the buffer, not blank it.
    EXPECT_EQ(data_riga(r, "DATFAT"), QDate(2025, 2, 1));
    EXPECT_TRUE(cella(r, "TIPODOC", QStringLiteral("x")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tipo Errato. Digitare :  F=FATTURA   D=DDT"));
    EXPECT_TRUE(cella(r, "TIPODOC", QStringLiteral("f")));
    // A carrier is its record number: the 120th is typed whole.
    for (int i = 2; i <= 120; ++i)
        aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("VETTORE %1").arg(i)}});
    digita(r, "CODVET", QStringLiteral("120"));
    EXPECT_EQ(f->LB_D_VETTORE->text(), QStringLiteral("VETTORE 120"));
    EXPECT_TRUE(cella(r, "CODVET", QStringLiteral("1")));
    EXPECT_TRUE(cella(r, "TIPODIF", QStringLiteral("rot")));
    EXPECT_TRUE(cella(r, "TIPOCAU", QStringLiteral("tra")));
    EXPECT_EQ(f->LB_D_DIFETTO->text(), QStringLiteral("ROTTO"));
    EXPECT_EQ(f->LB_D_CAUSA->text(), QStringLiteral("TRASPORTO"));
    EXPECT_EQ(f->LB_D_VETTORE->text(), QStringLiteral("CORRIERE NORD"));

    // Ctrl+T: order, load and unload on the line.
    f->DBG_RES->goToRow(r, 0);
    press(f->DBG_RES, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(f->LB_D_GENERA->text(), QStringLiteral("*** GENERA ORDINE, CARICO e SCARICO MAGAZZINO ***"));
    // Ctrl+O switches the order off again and leaves load and unload on. This is why the confirmed
    // return has movement numbers but NUMORD 0.
    press(f->DBG_RES, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f->LB_D_GENERA->text(), QStringLiteral("*** GENERA CARICO e SCARICO MAGAZZINO ***"));

    // F10 in the lines does nothing; from the header it confirms.
    press(f->DBG_RES, Qt::Key_F10);
    pump();
    // The test reads through its own table object, so it refreshes before looking for what the
    // form has written.
    resi.Refresh();
    EXPECT_EQ(resi.RecCount(), 0u);
    EXPECT_TRUE(f->Nel_corpo());
    press(f->DBG_RES, Qt::Key_F9);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    resi.Refresh();
    resi.GoTop();
    // If nothing was stored, the messages shown are printed with the failure, since they usually
    // tell why the form refused.
    ASSERT_FALSE(resi.Eof()) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(resi.GetInteger("NUMERO"), 5);
    EXPECT_EQ(resi.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_EQ(resi.GetInteger("PAGAMENTO"), 2);
    // Only the presence of a load and an unload is checked, not their numbers.
    EXPECT_GT(resi.GetInteger("NUMREG"), 0);
    EXPECT_GT(resi.GetInteger("NUMSCA"), 0);
    EXPECT_EQ(resi.GetInteger("NUMORD"), 0);
    {
        // The line is stored with the date typed in its cell.
        Tabella righe;
        // The table object lives only in this block, so it is gone before the return is deleted.
        apriTabella(righe, QStringLiteral("RESIMOV"));
        righe.GoTop();
        ASSERT_FALSE(righe.Eof());
        EXPECT_EQ(righe.GetInteger("NUMFAT"), 40);
        EXPECT_EQ(righe.GetDate("DATFAT"), QDate(2025, 2, 1));
    }
    // The form is clear for the next return.
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 6")));

    // Number and date typed: the stored return opens read-only.
    campo(f->AE_NUMERO, QStringLiteral("5"));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    // Setting the date does not send a key. Typing it with Enter is what makes the form search for
    // return 5 of that day.
    campo(f->ME_DATA, QStringLiteral("10.03.2025"));
    ASSERT_TRUE(f->Reso().Caricato()) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_TRUE(f->ED_SIGLA->isReadOnly());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->DBG_RES->rowCount(), 1);
    EXPECT_FALSE(f->DBG_RES->canEdit(1, QStringLiteral("QTA")));
    // Its lines page takes no new line: Enter along the line and past it,
    // Insert, Delete.
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // The notes cell is the one from which Enter adds a line to a new return, so it is the place
    // where a read-only one could wrongly grow.
    f->DBG_RES->goToRow(0, f->DBG_RES->columnByName(QStringLiteral("DBG_RESNOTE")));
    for (int k : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Insert, Qt::Key_Down, Qt::Key_Return, Qt::Key_Delete})
        press(f->DBG_RES, k);
    pump();
    EXPECT_EQ(f->DBG_RES->rowCount(), 1);
    // The buffer is counted besides the grid rows, so a line added but not displayed would also be
    // noticed.
    EXPECT_EQ(f->Reso().Buffer().RecCount(), 1u);
    f->Reso().Buffer().GoTop();
    // Delete only marks a line through ELIMINATO and leaves the row count alone, so the mark needs
    // its own check.
    EXPECT_EQ(f->Reso().Buffer().GetInteger("ELIMINATO"), 0);
    press(f->DBG_RES, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_TRUE(f->SB_INFO->panelText(0).startsWith(QStringLiteral(" Modifica Reso n° 5 del 10.03.2025")));

    // F3: asked, then everything generated goes.
    servizi.prompts.answers.push_back(Si);
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Eliminazione Reso. Confermi ?"));
    resi.Refresh();
    resi.GoTop();
    EXPECT_TRUE(resi.Eof());
    articoli.Refresh();
    articoli.Go(a1);
    // The load and the unload of 2 pieces cancel out, so the stock is 10 before and after. Taking
    // back only the load would give 8, only the unload 12.
    EXPECT_DOUBLE_EQ(articoli.GetDouble("GIACENZA"), 10);
    EXPECT_FALSE(f->Reso().Caricato());
}

// Ctrl+F lists the delivery documents; the chosen one fills the line.
// The header's first box has its caption; the customer button of a form
// still without a customer opens the list by name, and Esc there gives
// the focus back to the name.
TEST_F(GestioneResi, HeaderBoxAndTheCustomerListByName)
{
    // Added after MARIO BIANCHI but earlier in the alphabet: finding ANNA ROSSI first shows that
    // the list is ordered by name and not by record.
    aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("ANNA ROSSI")}});
    int ordine = 0;
    QString primo;
    Parametri_lista clienti_vista;
    // The hook is global and the replacement refers to local variables, so the earlier function is
    // kept and put back after the click.
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &c, const Parametri_lista &p) {
        ordine = c.IndexOrd();
        primo = c.GetTrimString("RAG_SOC");
        clienti_vista = p;
        // Zero means that nothing was chosen, the same as leaving the list with Esc.
        return 0;
    };
    f->BTR_CLIENTE->click();
    pump();
    Ganci_lib().liste.lista = prima;
    EXPECT_EQ(ordine, 2);
    EXPECT_EQ(primo, QStringLiteral("ANNA ROSSI"));
    EXPECT_TRUE(f->ED_CLIENTE->hasFocus());
    // The form's own list: name, code, VAT number, tax code, place.
    EXPECT_EQ(clienti_vista.titolo, QStringLiteral("Clienti"));
    // Each column is flattened to field/caption/width/order/key, so one comparison covers the
    // contents and the sequence, and a failure shows the column that differs.
    QStringList colonne;
    for (const Colonna_lista_generica &c : clienti_vista.colonne)
        colonne << c.campo + u'/' + c.didascalia + u'/' + QString::number(c.larghezza) + u'/' +
                       QString::number(c.ordine) + u'/' + c.chiave;
    EXPECT_EQ(colonne, (QStringList{QStringLiteral("RAG_SOC/Ragione sociale/230/2/UPPER(\"°\")"),
                                    QStringLiteral("MMCC/MMCC/40/1/STR(°,4)"),
                                    QStringLiteral("SSSS/SSSS/40/1/STR([2],4)+STR(°,4)"),
                                    QStringLiteral("COD_PARTIV/P.Iva/120/3/UPPER(\"°\")"),
                                    QStringLiteral("COD_FISCAL/Cod.Fiscale/120/3/UPPER(\"°\")"),
                                    QStringLiteral("LOCALITA/Località/200/0/")}));

    // The payment list: its title and columns; nothing chosen empties the
    // code and its description.
    Parametri_lista vista;
    const auto lista_prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        vista = p;
        return 0;
    };
    // A code is set first, so that the empty field afterwards is the effect of leaving the list
    // without a choice.
    f->AE_PAGAMENTO->setValue(2);
    f->BTR_PAGAMENTO->click();
    pump();
    Ganci_lib().liste.lista = lista_prima;
    EXPECT_EQ(vista.titolo, QStringLiteral("Tipo pagamento"));
    ASSERT_EQ(vista.colonne.size(), 2u);
    EXPECT_EQ(vista.colonne[0].didascalia, QStringLiteral("Codice"));
    EXPECT_EQ(vista.colonne[0].larghezza, 70);
    EXPECT_EQ(vista.colonne[1].campo, QStringLiteral("PAGAMENTO"));
    EXPECT_EQ(vista.colonne[1].didascalia, QStringLiteral("Descrizione"));
    EXPECT_EQ(vista.colonne[1].larghezza, 300);
    EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
    EXPECT_TRUE(f->AE_PAGAMENTO->hasFocus());

    // A fixed window 536 high, over the others, without maximize (as wide
    // as its controls need).
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f->height(), 536);
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    ASSERT_NE(f->LMDGB_INPUT, nullptr);
    EXPECT_EQ(f->LMDGB_INPUT->title(), QStringLiteral(" Estremi del Reso "));
    EXPECT_TRUE(f->LMDGB_INPUT->isAncestorOf(f->ED_SIGLA));
    EXPECT_TRUE(f->LMDGB_DATI->isAncestorOf(f->AE_MMCC));
}

// A chosen customer proposes payment and destination once; the same
// customer again through its exits keeps what was changed since.
TEST_F(GestioneResi, TheSameCustomerAgainKeepsPaymentAndDestination)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->AE_PAGAMENTO->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("MAGAZZINO NORD"));
    // The customer proposes 2, so a 1 that survives shows that the proposal was not applied a
    // second time.
    campo(f->AE_PAGAMENTO, QStringLiteral("1"));
    f->ED_DESTI_CONS->setText(QStringLiteral("CANTIERE"));
    // The customer is confirmed again through both code fields and the name, because each exit
    // could start the proposal anew.
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->ED_CLIENTE, QStringLiteral("mario bianchi"));
    EXPECT_EQ(f->AE_PAGAMENTO->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->ED_DESTI_CONS->text(), QStringLiteral("CANTIERE"));
}

// Enter walks the header fields and from the place back to the series mark.
TEST_F(GestioneResi, EnterGoesRoundTheHeaderFields)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->ED_SIGLA->setFocus();
    pump();
    // The walk starts on ED_SIGLA, so the list begins with the field after it and ends with
    // ED_SIGLA itself, which closes the circle.
    const QStringList attesi{"AE_MMCC",       "AE_SSSS",       "ED_CLIENTE",    "ED_NOTE", "AE_PAGAMENTO",
                             "ED_DESTI_CONS", "ED_INDIR_CONS", "ED_CAPLO_CONS", "ED_SIGLA"};
    QStringList visti;
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        // The key goes to whichever field has the focus, so one wrong step shifts the rest of the
        // sequence and shows in the comparison.
        press(QApplication::focusWidget(), Qt::Key_Return);
        visti << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(visti, attesi);
}

// The lines page hides F10 and F4 and has navy bands; F9 back shows the
// buttons with the header's F9 text, the focus on the series mark.
TEST_F(GestioneResi, TheLinesPageHidesTheButtonsUntilF9)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    // F10, F4, Elimina as shown.
    const auto pulsanti = [this] {
        return QString::number(f->TB_CONF->isVisible()) + QString::number(f->TB_PULIZIA->isVisible()) +
               QString::number(f->TB_ELIMINA->isVisible());
    };
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(pulsanti(), QStringLiteral("000"));
    EXPECT_EQ(f->DBG_RES->bandColor(), QColor(0, 0, 128));
    EXPECT_EQ(f->DBG_RES->bands()[1].caption,
              QStringLiteral(" Dettaglio Reso - Premere il tasto F9 per ritornare nella pagina iniziale"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    press(f->DBG_RES, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(pulsanti(), QStringLiteral("110"));
    EXPECT_EQ(f->DBG_RES->bandColor(), QColor(192, 220, 192));
    EXPECT_EQ(f->DBG_RES->bands()[1].caption,
              QStringLiteral(" Dettaglio Reso - Premere il tasto F9 per accedere alla pagina del dettaglio"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_TRUE(f->ED_SIGLA->hasFocus());

    // A note being typed is dropped when the focus leaves the grid (a click
    // on the page tabs).
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    ui::WorkGrid *g = f->DBG_RES;
    g->setFocus();
    g->goToRow(r, g->columnByName(QStringLiteral("DBG_RESNOTE")));
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen());
    type(QApplication::focusWidget(), QStringLiteral("DA BUTTARE"));
    QTabBar *schede = f->PC_DOCUMENTO->tabBar();
    // A tab bar normally takes the focus from the Tab key but not from a click. With this policy
    // the click below really moves the focus out of the grid.
    schede->setFocusPolicy(Qt::StrongFocus);
    // The tab clicked is the current one, so the page stays the same and only the loss of focus is
    // tested.
    windowClick(schede, schede->tabRect(schede->currentIndex()).center());
    pump(5);
    EXPECT_FALSE(g->editorOpen());
    Tabella &b = f->Reso().Buffer();
    // The buffer is placed on the line being edited before its note is read, as its position may
    // be elsewhere.
    b.Go(g->currentRecNo());
    EXPECT_EQ(b.GetTrimString("NOTE"), QString());
}

// Down at rest on the last line goes back to its article, adding nothing.
TEST_F(GestioneResi, DownOnTheLastLineGoesToItsArticle)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    f->DBG_RES->setFocus();
    // The cursor starts away from the article column, so that the move made by Down can be seen.
    f->DBG_RES->goToRow(r, f->DBG_RES->columnByName(QStringLiteral("DBG_RESQTA")));
    press(f->DBG_RES, Qt::Key_Down);
    EXPECT_EQ(f->DBG_RES->rowCount(), 1);
    EXPECT_EQ(f->DBG_RES->currentIndex().row(), r);
    EXPECT_EQ(f->DBG_RES->currentIndex().column(), f->DBG_RES->columnByName(QStringLiteral("DBG_RESARTICOLO")));
}

// The lines page opens on the first line's article, wherever it was left;
// Enter there goes on to the quantity.
TEST_F(GestioneResi, TheLinesPageOpensOnTheFirstArticle)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("A1")));
    // Left on the second line and in another column, so neither the row nor the column found on
    // return can be a leftover.
    f->DBG_RES->goToRow(1, f->DBG_RES->columnByName(QStringLiteral("DBG_RESNUMFAT")));
    press(f->DBG_RES, Qt::Key_F9);
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->DBG_RES->hasFocus());
    EXPECT_EQ(f->DBG_RES->currentIndex().row(), 0);
    EXPECT_EQ(f->DBG_RES->currentIndex().column(), f->DBG_RES->columnByName(QStringLiteral("DBG_RESARTICOLO")));
    // Enter on the article goes on to the quantity.
    press(f->DBG_RES, Qt::Key_Return);
    EXPECT_EQ(f->DBG_RES->currentIndex().column(), f->DBG_RES->columnByName(QStringLiteral("DBG_RESQTA")));
}

// Enter at rest on an empty article cell stays there and opens no list;
// Delete marks a line and unmarks it, Ctrl+Delete does nothing.
TEST_F(GestioneResi, EnterOnAnEmptyArticleAndDeleteWithoutCtrl)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    const int articolo = f->DBG_RES->columnByName(QStringLiteral("DBG_RESARTICOLO"));
    // The first line has an article and the second stays empty: one serves the Delete checks, the
    // other the Enter check.
    ASSERT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("A1")));
    const int vuota = nuovaRiga();
    f->DBG_RES->setFocus();
    f->DBG_RES->goToRow(vuota, articolo);
    // Earlier messages are dropped, so that an empty list later means Enter itself showed none.
    servizi.prompts.calls.clear();
    int liste = 0;
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    press(f->DBG_RES, Qt::Key_Return);
    pump();
    Ganci_lib().liste.lista = prima;
    EXPECT_EQ(liste, 0);
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_FALSE(f->DBG_RES->editorOpen());
    EXPECT_EQ(f->DBG_RES->currentIndex().row(), vuota);
    EXPECT_EQ(f->DBG_RES->currentIndex().column(), articolo);

    Tabella &b = f->Reso().Buffer();
    // Goes to record 1 again at each call, so the value is read after the key has been handled. It
    // also leaves the buffer there, which the IsDeleted check relies on.
    const auto eliminato = [&] {
        b.Go(1);
        return b.GetInteger("ELIMINATO");
    };
    f->DBG_RES->goToRow(0, articolo);
    press(f->DBG_RES, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(eliminato(), 0);
    // The mark in ELIMINATO and the deletion of the record are separate things; Ctrl+Delete must
    // cause neither.
    EXPECT_FALSE(b.IsDeleted());
    press(f->DBG_RES, Qt::Key_Delete);
    EXPECT_EQ(eliminato(), 1);
    press(f->DBG_RES, Qt::Key_Delete);
    EXPECT_EQ(eliminato(), 0);
}

// An article not found opens the articles list with the columns of the
// order sought: code, supplier code ("+"), or the description.
TEST_F(GestioneResi, ArticleListColumnsFollowTheOrderSought)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    QStringList colonne;
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        EXPECT_EQ(p.titolo, QStringLiteral("Articoli"));
        for (const Colonna_lista_generica &c : p.colonne)
            colonne << c.campo + QLatin1Char(' ') + c.didascalia + QLatin1Char(' ') + QString::number(c.larghezza) +
                           QLatin1Char('/') + QString::number(c.ordine);
        // No choice is made, so the article stays unknown and cella returns false in each case
        // below.
        return 0;
    };
    // Each case gives the cell, the text sought and the expected columns as "field caption
    // width/order". The field searched comes first: CODICE for "ZZ", COD_ART_FO for "+ZZ", DESC
    // for a description.
    const struct
    {
        const char *colonna, *testo;
        QStringList attese;
    } casi[] = {
        {"ARTICOLO",
         "ZZ",
         {"CODICE Codice 180/1", "DESC Descrizione 250/2", "UBICAZIONE Ubicazione 80/4",
          "COD_ART_FO Codice Fornitore 130/3", "CODICEBAR Codice Ean 100/6"}},
        {"ARTICOLO",
         "+ZZ",
         {"COD_ART_FO Codice Fornitore 180/3", "DESC Descrizione 250/2", "CODICE Codice 130/1",
          "CODICEBAR Codice Ean 100/6", "UBICAZIONE Ubicazione 80/4"}},
        {"DESC",
         "NIENTE",
         {"DESC Descrizione 300/2", "CODICE Codice 150/1", "COD_ART_FO Codice Fornitore 150/3",
          "UBICAZIONE Ubicazione 150/4"}},
    };
    for (const auto &k : casi) {
        // Emptied for each case, so a list opened twice would double the columns and fail the
        // comparison.
        colonne.clear();
        EXPECT_FALSE(cella(r, k.colonna, QString::fromLatin1(k.testo))) << k.testo;
        EXPECT_EQ(colonne, k.attese) << k.testo;
    }
    Ganci_lib().liste.lista = prima;
}

// Presses Ctrl+F on a line whose article was delivered to the same customer, picks the first
// document offered and checks that number, date, type and carrier reach the line.
TEST_F(GestioneResi, CtrlFSetsTheDeliveryDocumentOnTheLine)
{
    Tabella fatture, fatmov;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    apriTabella(fatmov, QStringLiteral("FATMOV"));
    // The document and its line share number, date, cause and customer, while CODVET 1 leads to
    // the carrier name checked at the end.
    aggiungi(fatture,
             {{"NUMERO", 12}, {"DATA", QDate(2025, 1, 9)}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 7}, {"CODVET", 1}});
    aggiungi(fatmov, {{"NUMERO", 12},
                      {"DATA", QDate(2025, 1, 9)},
                      {"CODCAUSA", 1},
                      {"MMCC", 1},
                      {"SSSS", 7},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A1")},
                      {"QTA", 3}});
    // The working year is set to that of the document's date before the search starts.
    Sessione_corrente().Anno_lavoro = 2025;
    QStringList titoli;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titoli << p.titolo;
        t.GoTop();
        // Returning a record number stands for choosing that record, here the first one in the
        // list.
        return int(t.RecNo());
    };
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    f->DBG_RES->goToRow(r, 0);
    press(f->DBG_RES, Qt::Key_F, Qt::ControlModifier);
    // Exactly one list must open, since a second one would add its title here.
    EXPECT_EQ(titoli, QStringList{QStringLiteral("Fatture Cliente/Articolo")});
    Tabella &b = f->Reso().Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetInteger("NUMFAT"), 12);
    EXPECT_EQ(b.GetDate("DATFAT"), QDate(2025, 1, 9));
    EXPECT_EQ(b.GetTrimString("TIPODOC"), QStringLiteral("F"));
    EXPECT_EQ(f->LB_D_VETTORE->text(), QStringLiteral("CORRIERE NORD"));
}

} // namespace

// The line colours follow the generation switches; the quantity takes only
// what its field holds; the focused cell is money green on the lines page
// only; the returns list names each return's customer.
TEST_F(GestioneResi, LineColoursKeyFilterAndTheCustomerColumnOfTheList)
{
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->DBG_RES->palette().color(QPalette::Highlight), QColor(192, 220, 192));
    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    f->DBG_RES->goToRow(r, f->DBG_RES->columnByName(QStringLiteral("DBG_RESQTA")));
    f->DBG_RES->setFocus();
    pump();
    // Typed straight on the cell, without opening the editor first. The letter is dropped and the
    // digits on either side join, so "1a2" gives 12.
    type(nullptr, QStringLiteral("1a2"));
    press(nullptr, Qt::Key_Return);
    pump();
    Tabella &b = f->Reso().Buffer();
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 12);

    // Background of the line, read from column 1. A line without its own colour gives an invalid
    // QColor, which equals the QColor() expected for "none".
    auto colore = [&] {
        const QVariant v = f->DBG_RES->model()->index(r, 1).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    f->DBG_RES->goToRow(r, 0);
    struct Caso
    {
        Qt::Key tasto;
        QColor atteso;
    };
    // The keys build on each other and must stay in this order. T turns on all three, O takes away
    // the order, G the load and P the unload; the last O then turns the order back on alone.
    const Caso casi[] = {
        {Qt::Key_T, QColor(255, 255, 128)}, // order, load and unload
        {Qt::Key_O, QColor(255, 255, 128)}, // load and unload
        {Qt::Key_G, QColor(255, 232, 198)}, // unload only
        {Qt::Key_P, QColor()},              // none
        {Qt::Key_O, QColor(227, 240, 227)}, // order only
    };
    for (const Caso &c : casi) {
        press(f->DBG_RES, c.tasto, Qt::ControlModifier);
        EXPECT_EQ(colore(), c.atteso) << c.tasto;
    }
    press(f->DBG_RES, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    // Off the lines page the highlight must be the application's own again, whatever that colour
    // is.
    EXPECT_EQ(f->DBG_RES->palette().color(QPalette::Highlight), QApplication::palette().color(QPalette::Highlight));

    aggiungi(resi, {{"NUMERO", 1}, {"DATA", QDate(2025, 1, 5)}, {"MMCC", 1}, {"SSSS", 7}});
    // No customer 1/99 exists, so this return must show an empty name, not the one found for the
    // return before it.
    aggiungi(resi, {{"NUMERO", 2}, {"DATA", QDate(2025, 1, 6)}, {"MMCC", 1}, {"SSSS", 99}});
    QStringList nomi;
    Ganci_lib().liste.lista = [&nomi](Tabella &t, const Parametri_lista &p) {
        EXPECT_EQ(p.titolo, QStringLiteral("Resi"));
        // The customer name is no stored field but a computed column, so its function is run on
        // each record of the list.
        for (const Colonna_lista_generica &c : p.colonne)
            if (c.campo == u"CLIENTE" && c.calcolo)
                for (t.GoTop(); !t.Eof(); t.Skip(1))
                    nomi << c.calcolo(t);
        return 0;
    };
    f->BTR_NUMEROClick();
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("MARIO BIANCHI"), QString()}));
}
