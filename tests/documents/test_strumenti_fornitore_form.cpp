// The tools of a supplier order's lines page on the real widgets: the
// terminal choice, " Riordino" on a new order (its lines read back, the
// running totals), the board rows with the supplier's questions, the
// quantities of a line opening their summaries and the article card.

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/documento_fornitore_form.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Button numbers the scripted prompts give back, equal to the Windows ids IDYES and IDOK.
constexpr int Si = 6, Ok = 1;

// The supplier order's lines page as the frame builds it, on an order.
class Ordine_prova : public SupplierDocumentForm
{
public:
    // Puts the page together from the base class's building steps. They run here and not in the
    // base constructor because, until that one has finished, virtual calls do not reach the
    // overrides below; by now the order member exists too, so Documento() can return it.
    explicit Ordine_prova(QWidget *owner)
        : SupplierDocumentForm(owner, QStringLiteral("FM_PROVAORF"), QStringLiteral(" Ordini fornitori"))
    {
        auto *f = new QFormLayout;
        Pagina_dati()->addLayout(f);
        Crea_testata(f, "ED_SIGLA_ORD");
        Crea_pannello_fornitore();
        Crea_dati_documento();
        Crea_uscite();
        // The stretch of 1 gives the tabs the room the header leaves.
        Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
        // The columns are supplied as a callback, which lets Crea_righe decide when in its own
        // work they are added.
        Crea_righe([this] { Crea_colonne(); });
        Collega_righe();
        Crea_pannello_riga();
        Crea_menu_righe();
    }
    // Mutable because Documento() is const but hands out a reference that can be written through.
    // Public so that the tests can read the buffer and the running totals.
    mutable Ordine_fornitore ordine;
    using SupplierDocumentForm::ImportaLavagna;

protected:
    Documento_fornitore &Documento() const override { return ordine; }
    Regole_fornitore Regole() const override { return {}; }
    void BTR_NUMEROClick() override {}
    bool Documento_caricato() const override { return ordine.Caricato(); }
    // Number 0, a null date and an empty Stampa: the tests need no stored document and no
    // printing.
    int Numero_documento() const override { return 0; }
    QDate Data_documento() const override { return {}; }
    Archivio_copie Archivio() const override { return {}; }
    void Stampa(bool, bool) override {}
    bool Apri_tabelle() override { return Apri_documento(DBG_ORD, ordine); }
    // Starts an empty order. The grid is detached first, so that it does not look at the buffer
    // while Nuovo() changes it, and attached again last, when order, settings and supplier are all
    // reset.
    void Azzera_variabili(bool) override
    {
        DBG_ORD->attachTable(nullptr);
        ordine.Nuovo();
        Leggi_impostazioni();
        Azzera_fornitore();
        DBG_ORD->attachTable(&ordine.Buffer());
    }
};

// Set when the form opens and expected to be null again once it has closed; TearDown checks this.
Ordine_prova *FM_PROVAORF = nullptr;

// Presses the left button on a widget that has no click() of its own, such as a label. Only the
// press is sent, with no release, so the labels must react to the press. sendEvent returns after
// delivery, which is why the event can live on the stack.
void clic(QWidget *w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Supplier 40/12 with B1 (stock 2, minimum 10, lot 25, last cost 4.00,
// location SC-1) and B3 (no stock, minimum 5, last cost 1.25); B2 of
// supplier 40/30.
class StrumentiOrdineFornitore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, because the tables below are opened inside this work area.
        area = std::make_unique<AreaDiLavoro>();
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        aggiungi(tab_mag, {{"N_ORDFOR", 0}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // The record number is kept: the form takes the supplier by record, and later tests change
        // that same record.
        record_fornitore =
            aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("VITERIE PADANE SRL")}});
        // The second column is the supplier's ssss. B2 has no stock against a minimum of 10, so in
        // a reorder only its supplier, 40/30, keeps it out. The location is built from the code
        // without its first letter: B1 gives SC-1.
        for (auto [codice, ssss, giacenza, scorta, lotto, costo] : {std::tuple{"B1", 12, 2.0, 10.0, 25.0, 4.0},
                                                                    {"B2", 30, 0.0, 10.0, 25.0, 3.0},
                                                                    {"B3", 12, 0.0, 5.0, 0.0, 1.25}})
            aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(codice)},
                                {"ALIQUOTA", QStringLiteral("22")},
                                {"UNITA_MISU", QStringLiteral("PZ")},
                                {"UBICAZIONE", QStringLiteral("SC-") + QString::fromLatin1(codice).mid(1)},
                                {"MMCC_FORAB", 40},
                                {"SSSS_FORAB", ssss},
                                {"GIACENZA", giacenza},
                                {"SCORTA_MIN", scorta},
                                {"LOTTO_ECON", lotto},
                                {"COSTO_ULT", costo}});
        // Releases any locks left from adding the records before the form starts working on the
        // same tables.
        for (Tabella *t : {&tab_mag, &fornitor, &articoli, &tab_iva})
            t->Unlock(0);
        ui::openForm(FM_PROVAORF);
        // Stops the set-up here if the form did not open, since f is used right below.
        ASSERT_NE(FM_PROVAORF, nullptr);
        f = FM_PROVAORF;
        showActive(f);
        // Makes 40/12 the supplier of the order, which the reorder, the board import and the
        // article card depend on.
        f->dati_fornitore(record_fornitore, false);
        pump();
    }
    void TearDown() override
    {
        // A document with lines asks before it is dropped.
        servizi.prompts.answers = {Si};
        // Assigning replaces whatever a test left in the queue, so the closing question gets this
        // Yes.
        if (FM_PROVAORF) {
            // The form may be missing if SetUp stopped early, as TearDown runs even then. The pump
            // lets the closing finish, so the pointer can be checked afterwards, and the work area
            // goes only after the form.
            FM_PROVAORF->close();
            pump();
        }
        EXPECT_EQ(FM_PROVAORF, nullptr);
        area.reset();
    }
    // The same table the grid is attached to, so moving its record pointer here acts on the one
    // the form uses.
    Tabella &buffer() { return f->ordine.Buffer(); }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, fornitor, articoli, tab_iva;
    uint32_t record_fornitore = 0;
    Ordine_prova *f = nullptr;
};

} // namespace

TEST_F(StrumentiOrdineFornitore, TerminalChoice)
{
    // The answer is the number of the button, counted from 1: 3 is "T3".
    servizi.prompts.answers = {3};
    f->PN_TERMINALE->click();
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T3"));
    const ui::PromptCall &c = servizi.prompts.calls.back();
    EXPECT_EQ(c.text, QStringLiteral("ATTENZIONE !\n\nIMPOSTARE IL TERMINALE DA CUI IMPORTARE I DATI DA FILE."));
    EXPECT_EQ(c.captions, (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                                       QStringLiteral("T4"), QStringLiteral("T5")}));
    // Closed without a button.
    servizi.prompts.answers = {0};
    f->PN_TERMINALE->click();
    EXPECT_EQ(Sessione_corrente().Terminale_import, 0);
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T0"));
}

TEST_F(StrumentiOrdineFornitore, ReorderOnTheLinesPageOfANewOrder)
{
    // Moves to the lines page, the one on which the reorder button shows.
    ASSERT_TRUE(f->Vai_al_corpo(true));
    pump();
    ASSERT_TRUE(f->TB_RIORDINA->isVisible());
    EXPECT_EQ(f->TB_RIORDINA->toolTip(), QStringLiteral("Riordina articoli"));
    // Only two answers: the order has no lines yet, so the question about deleting them does not
    // come.
    servizi.prompts.answers = {Si, Ok};
    f->TB_RIORDINA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{QStringLiteral("Riordino articoli. Confermi ?"), QStringLiteral("Riordino effettuato")}));
    Tabella &b = buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("B1"));
    // Lot 25 less the 2 in stock gives 23, and 23 x 4.00 = 92.
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 23);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 92);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("B3"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 6.25);
    // 23 x 4.00 + 5 x 1.25; 23 + 5 pieces.
    EXPECT_DOUBLE_EQ(f->ordine.correnti.merce, 98.25);
    EXPECT_DOUBLE_EQ(f->ordine.correnti.quantita, 28);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(f->DBG_ORD->currentRecNo(), 1u);
    // The working texts of the reorder have given way to the document's own text.
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_documento);
    // Back on the header the button goes.
    ASSERT_TRUE(f->Vai_al_corpo(false));
    pump();
    EXPECT_FALSE(f->TB_RIORDINA->isVisible());
}

TEST_F(StrumentiOrdineFornitore, BoardRowsWithTheSuppliersQuestions)
{
    Tabella lav(QStringLiteral("_LAVDET"));
    ASSERT_TRUE(Crea_tabella_lavdet(lav));
    // Opened in the shared folder, where the import looks for the board rows.
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    // Two selected rows that differ only in the article: B1 belongs to the order's supplier, B2 to
    // 40/30.
    for (const char *codice : {"B1", "B2"})
        aggiungi(lav, {{"CODICE", QStringLiteral("XX")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QString::fromLatin1(codice)},
                       {"DESC", QStringLiteral("DA LAVAGNA")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 4},
                       {"PREZZO", 3.5},
                       {"SELEZIONA", 1}});
    // Closed before the import, which opens the table on its own.
    lav.Close();
    servizi.prompts.answers = {Si};
    // The Yes limits the import to the order's supplier, so B2 is left out and the count returned
    // is 1.
    EXPECT_EQ(f->ImportaLavagna(), 1);
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nSi vogliono importare solo i codici relativi al "
                                         "Fornitore\nspecificato nell'intestazione Ordine ?")});
    Tabella &b = buffer();
    ASSERT_EQ(b.RecCount(), 1u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("B1"));
    // Description and price come from the board, not from the article, whose last cost is 4.00: 4
    // x 3.5 = 14. The note instead takes the article's location.
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("DA LAVAGNA"));
    EXPECT_EQ(b.GetTrimString("NOTE"), QStringLiteral("SC-1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 4);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 3.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 14);
    EXPECT_DOUBLE_EQ(f->ordine.correnti.merce, 14);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
}

TEST_F(StrumentiOrdineFornitore, LineQuantitiesOpenSummariesAndCard)
{
    // One record for both kinds of call. A summary fills genere and leaves the supplier at -1; a
    // card fills the supplier and leaves genere at 0.
    struct Vista
    {
        QString codice, tipo, data;
        int genere = 0, mmcc = -1, ssss = -1;
    };
    std::vector<Vista> viste;
    // Stands in for the summary window and records what it would have been opened with.
    f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
        viste.push_back({codice, tipo, data, genere});
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int mmcc, int ssss) {
        viste.push_back({codice, {}, {}, 0, mmcc, ssss});
    };
    ASSERT_TRUE(f->Vai_al_corpo(true));
    pump();
    // Without a line nothing opens.
    clic(f->LB_D_ORDINATO);
    EXPECT_TRUE(viste.empty());
    // The reorder leaves the grid on its first line, B1, which is the article the clicks below
    // refer to.
    servizi.prompts.answers = {Si, Ok};
    f->TB_RIORDINA->click();
    pump();
    // Set before the clicks because the third summary receives the order's date.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    // The order matters for the checks by index below: entries 0 to 2 are the summaries of genere
    // 1 to 3, entries 3 and 4 the article cards.
    for (QLabel *l : {f->LB_D_IMPEGNATO, f->LB_D_ORDINATO, f->LB_D_QTACAM, f->LB_D_GIACENZA, f->LB_D_QTADIS})
        clic(l);
    ASSERT_EQ(viste.size(), 5u);
    // The captions act as their values.
    for (const auto &[testo, genere] : {std::pair{"Impegnato", 1}, std::pair{"Campagne", 3}}) {
        QLabel *didascalia = nullptr;
        // The captions are looked up by their text, as no member of the form is used for them
        // here.
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->text() == QString::fromUtf8(testo))
                didascalia = l;
        ASSERT_NE(didascalia, nullptr) << testo;
        clic(didascalia);
        // Six calls after the first caption, seven after the second, so each click opened exactly
        // one view.
        ASSERT_EQ(viste.size(), 6u + (genere == 3 ? 1u : 0u));
        EXPECT_EQ(viste.back().genere, genere);
    }
    bool disponibilita = false;
    for (QLabel *l : f->findChildren<QLabel *>())
        disponibilita = disponibilita || l->text() == QStringLiteral("Disponibilità");
    EXPECT_TRUE(disponibilita);
    // Drops the two calls made through the captions and keeps the five from the values.
    viste.resize(5);
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(viste[size_t(g - 1)].codice, QStringLiteral("B1"));
        EXPECT_EQ(viste[size_t(g - 1)].tipo, QStringLiteral("A"));
        EXPECT_EQ(viste[size_t(g - 1)].genere, g);
    }
    // The committed quantity's summary gets no date, while the campaign one gets the document's,
    // as day.month.year.
    EXPECT_TRUE(viste[0].data.isEmpty());
    EXPECT_EQ(viste[2].data, QStringLiteral("10.03.2025"));
    // The card: of any supplier, then limited to the order's.
    EXPECT_EQ(viste[3].mmcc, 0);
    EXPECT_EQ(viste[3].ssss, 0);
    EXPECT_EQ(viste[4].mmcc, 40);
    EXPECT_EQ(viste[4].ssss, 12);
}

// A click on the code heading: the lines listed by code to find one; the
// grid on the chosen line, the buffer back in natural order.
TEST_F(StrumentiOrdineFornitore, CodeHeadingFindsALine)
{
    ASSERT_TRUE(f->Vai_al_corpo(true));
    pump();
    servizi.prompts.answers = {Si, Ok};
    f->TB_RIORDINA->click();
    pump();
    QString titolo;
    int ordine = -1;
    // Takes the place of the list window: notes the title and the index active at that moment,
    // then moves to record 2 as a user choosing B3 would.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        ordine = t.IndexOrd();
        t.Go(2);
        return 2;
    };
    // Emits the header's own signal, which spares working out where the heading lies on the
    // screen.
    emit f->DBG_ORD->header()->sectionClicked(f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO")));
    pump();
    EXPECT_EQ(titolo, QStringLiteral(" Trova Codice nel Dettaglio del Documento "));
    // Order 1 while the list is open, and 0, the natural order, once it has closed.
    EXPECT_EQ(ordine, 1);
    // The reorder had left the grid on record 1, so 2 shows that the choice moved it.
    EXPECT_EQ(f->DBG_ORD->currentRecNo(), 2u);
    EXPECT_EQ(buffer().IndexOrd(), 0);
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_documento);
}

// BTR_INFOFOR shows the supplier's sheet; BTR_NEWFOR and BTR_MODFOR open
// the supplier form, and the supplier it saved becomes the document's.
TEST_F(StrumentiOrdineFornitore, SupplierSheetAndForm)
{
    // The cast reaches click(), which belongs to QAbstractButton; it would give null for a widget
    // that is not a button.
    qobject_cast<QAbstractButton *>(f->BTR_INFOFOR)->click();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().kind, ui::PromptCall::Information);
    EXPECT_TRUE(servizi.prompts.calls.back().text.contains(QStringLiteral("VITERIE PADANE SRL")));

    std::vector<int> aperti;
    uint32_t nuovo = 0;
    // Plays the supplier form. It receives the record to edit, or -1 for a new supplier, and
    // returns the record that was saved, or 0 when nothing was.
    f->Apri_fornitore = [&](int record) {
        aperti.push_back(record);
        if (record != -1)
            return 0;
        nuovo =
            aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 77}, {"RAG_SOC", QStringLiteral("BULLONERIE EMILIANE SPA")}});
        // Frees the new record before the order form reads it.
        fornitor.Unlock(0);
        return int(nuovo);
    };
    // Changed and not saved: the supplier stays.
    qobject_cast<QAbstractButton *>(f->BTR_MODFOR)->click();
    EXPECT_EQ(f->fornitore.record, record_fornitore);
    qobject_cast<QAbstractButton *>(f->BTR_NEWFOR)->click();
    // The edit button passed the current supplier's record, the new button -1.
    EXPECT_EQ(aperti, (std::vector<int>{int(record_fornitore), -1}));
    // The returned record became the document's supplier, in the data as well as in the code
    // field.
    EXPECT_EQ(f->fornitore.record, nuovo);
    EXPECT_EQ(f->fornitore.ssss, 77);
    EXPECT_EQ(f->AE_SSSS->value(), 77);
}

// The address buttons of the "Email" page offer the supplier's addresses.
TEST_F(StrumentiOrdineFornitore, EmailButtonsOfTheSupplier)
{
    ASSERT_NE(f->Email.BTR_EMA[0], nullptr);
    EXPECT_EQ(f->Email.BTR_EMA[0]->toolTip(), QStringLiteral("Email Fornitore"));
    // The supplier has no address yet, so a warning comes up instead of the menu.
    f->Email.BTR_EMA[0]->click();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Fornitore."));
    // Changed in the table after the form has taken the supplier: the button reads the addresses
    // at each click.
    modifica(fornitor, record_fornitore,
             {{"RAP_EMA", QStringLiteral("ordini@viterie.it")}, {"RAP_NOM", QStringLiteral("Sig. Gatti")}});
    fornitor.Unlock(0);
    f->Email.BTR_EMA[0]->click();
    // The menu is closed first and its entry then triggered directly, so no mouse position is
    // involved.
    f->Email.MENUEMAIL->hide();
    f->Email.MENUEMAIL->actions().first()->trigger();
    // Index 0 is address 1; choosing for it also fills the courtesy name from the contact.
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("ordini@viterie.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("Sig. Gatti"));

    // The company address comes first; chosen for address 1 it empties the
    // courtesy name, for address 2 it leaves it alone.
    modifica(fornitor, record_fornitore, {{"EMAIL", QStringLiteral("info@viterie.it")}});
    fornitor.Unlock(0);
    // Lists only the entries a user would see, as the menu can hold hidden actions too.
    auto visibili = [this] {
        QStringList t;
        for (QAction *a : f->Email.MENUEMAIL->actions())
            if (a->isVisible())
                t << a->text();
        return t;
    };
    f->Email.BTR_EMA[1]->click();
    f->Email.MENUEMAIL->hide();
    // The company address carries no contact name, hence the empty brackets.
    EXPECT_EQ(visibili(), (QStringList{QStringLiteral("info@viterie.it  < >"),
                                       QStringLiteral("ordini@viterie.it  < Sig. Gatti >")}));
    f->Email.MENUEMAIL->actions().first()->trigger();
    EXPECT_EQ(f->Email.ED_EMAIL[1]->text(), QStringLiteral("info@viterie.it"));
    // Still the contact's name from before, because this choice was made for address 2.
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("Sig. Gatti"));
    f->Email.BTR_EMA[0]->click();
    f->Email.MENUEMAIL->hide();
    f->Email.MENUEMAIL->actions().first()->trigger();
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("info@viterie.it"));
    // The same entry chosen for address 1 does overwrite the name, and the company address has
    // none to give.
    EXPECT_TRUE(f->Email.ED_CORATT->text().isEmpty());

    // An address that is no address is refused and changes nothing.
    modifica(fornitor, record_fornitore, {{"EMAIL", QStringLiteral("info viterie")}});
    fornitor.Unlock(0);
    f->Email.BTR_EMA[0]->click();
    f->Email.MENUEMAIL->hide();
    f->Email.MENUEMAIL->actions().first()->trigger();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("info@viterie.it"));
}
