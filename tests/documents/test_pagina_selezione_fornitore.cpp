// The article selection page of the supplier order driven as the user does:
// the cleared page with the whole code range, a typed category, the search
// into the grid, quantities and a cost typed in the cells (a fractional
// quantity refused), " Conferma" into the order's lines, the order saved and
// read back (ORDFOR, ORDMOVF, ARTICOLI ORDINATO), F3 on an article, F4 and
// the layout at the target screen.

#include "documents/fornitori/pagina_selezione_fornitore.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ordini_fixture.h"

#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the supplier order's selection page over tables, an order and a price calculator that the
// fixture owns. SetUp stocks the articles, starts a new order and hands the page a set of
// callbacks, through which it reaches them and reports what it generated. The tests act by keys
// and clicks, then look at the text the grid shows with cella() and at the value held in the
// page's list with lista(). Grid rows count from 0 and list records from 1, so cella(0, ...) and
// lista(1, ...) speak of the same article.
class PaginaSelezioneFornitore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = std::make_unique<Ambiente_ordini>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{
                 {&depositi, "DEPOSITI"}, {&fornitor, "FORNITOR"}, {&fornalt, "FORNALT"}, {&tab_dep, "TAB_DEP"}})
            apriTabella(*t, QString::fromLatin1(n));
        Dati_ordini &e = a->e;
        modifica(e.tab_mag, 1, {{"MOD_CON2", QStringLiteral("N")}});
        // 100 less 10 % is 90, and against a cost of 45 the grid is to show a RICARICO of 50: the
        // 45 gained is half of the 90, whereas a markup on the cost would come to 100. The stock
        // of 4 is what later gets the block of P1 refused.
        p1 = aggiungi(e.articoli, {{"CODICE", QStringLiteral("P1")},
                                   {"DESC", QStringLiteral("Vite Inox")},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"CATEGORIA", QStringLiteral("FER")},
                                   {"PREZZO_1", 100},
                                   {"SCONTOL_1", 10},
                                   {"COSTO_ORD", 45},
                                   {"GIACENZA", 4}});
        p2 = aggiungi(e.articoli, {{"CODICE", QStringLiteral("P2")},
                                   {"DESC", QStringLiteral("DADO")},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"CATEGORIA", QStringLiteral("FER")},
                                   {"COSTO_ORD", 3}});
        // Another category: P3 must drop out of a search on FER, though as the highest code it
        // still closes the default range.
        aggiungi(e.articoli, {{"CODICE", QStringLiteral("P3")},
                              {"DESC", QStringLiteral("TASSELLO")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"CATEGORIA", QStringLiteral("PLA")}});
        e.articoli.Unlock(0);
        prezzi = std::make_unique<Prezzi_ordine>(Tabelle_prezzi{e.articoli, e.listini, e.mezzi, e.artvar, e.clienti,
                                                                e.clidesti, e.agenti, e.condvend, e.condgru, e.tab_cls,
                                                                e.fasceor, e.fascepr, e.tab_iva, e.tab_mag});
        // A failed ASSERT here skips the test's body but TearDown still runs, so TearDown has to
        // cope with a page that was never made.
        ASSERT_TRUE(ordine.Apri());
        ordine.Nuovo();
        ordine.testata.data = QDate(2025, 3, 10);
        ordine.testata.mmcc = 2;
        ordine.testata.ssss = 5;
        ordine.testata.pagamento = 1;

        Legami_selezione_fornitore l;
        // The return type is spelled out because the lambda would otherwise deduce a plain
        // Ordine_fornitore and return a copy; the page has to write its lines into this very
        // order.
        l.ordine = [this]() -> Ordine_fornitore & { return ordine; };
        l.prezzi = [this]() -> Prezzi_ordine & { return *prezzi; };
        l.tabelle = [this] {
            Dati_ordini &x = a->e;
            return Tabelle_selezione_articoli{x.articoli, x.listini, depositi,  fornitor,
                                              fornalt,    x.tab_iva, x.tab_mag, tab_dep};
        };
        l.quantita_intere = [] { return true; };
        l.anno_lavoro = [] { return 2025; };
        l.nome_fornitore = [] { return QStringLiteral("FORNITORE SRL"); };
        // One entry per generation reported, holding its number of lines: {2} is a single run of
        // two lines, an empty vector no run reported.
        l.generate = [this](const Esito_generazione_selezione &g) { generate.push_back(g.righe); };
        // Reading the flag clears it, so a single poll sees Esc and the loop is not stopped again
        // at its next step.
        l.esc = [this] { return std::exchange(esc_premuto, false); };
        pagina = std::make_unique<Pagina_selezione_fornitore>(std::move(l));
        ASSERT_TRUE(pagina->Crea());
        pagina->resize(1200, 650);
        // The window must be shown and active before a test types, since scrivi() finds the cell's
        // editor through the application's focus widget.
        showActive(pagina.get());
        pagina->Pul_multipla();
        pump();
    }
    // The page goes first because its callbacks point at the order, the prices and the tables; the
    // environment, on which the prices are built, goes last.
    void TearDown() override
    {
        pagina.reset();
        ordine.Chiudi();
        prezzi.reset();
        a.reset();
    }

    int colonna(const char *campo) const
    {
        return pagina->DBG_ART->columnByName(QStringLiteral("DBG_ART") + QString::fromLatin1(campo));
    }
    QString cella(int riga, const char *campo) const
    {
        QAbstractItemModel *m = pagina->DBG_ART->model();
        return m->index(riga, colonna(campo)).data(Qt::DisplayRole).toString();
    }
    // Types into a cell's editor and confirms with Enter.
    void scrivi(int riga, const char *campo, const QString &testo)
    {
        ui::WorkGrid *g = pagina->DBG_ART;
        g->setFocus();
        g->goToRow(riga, colonna(campo));
        press(g, Qt::Key_Space);
        // ASSERT leaves scrivi() alone, not the calling test, which goes on and may then fail on
        // the value it expected.
        ASSERT_TRUE(g->editorOpen()) << campo;
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->clear();
        type(edit, testo);
        press(edit, Qt::Key_Return);
        pump(5);
        // If Enter leaves the editor open, Escape closes it, so that the next keys go to the grid
        // and not into a stale edit.
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
    double lista(uint32_t riga, const char *campo)
    {
        Tabella &l = pagina->Lista();
        // Lista() returns the page's own table, so this also moves its current record; a test that
        // needs a given row afterwards goes to it with goToRow().
        l.Go(riga);
        return l.GetDouble(campo);
    }

    std::unique_ptr<Ambiente_ordini> a;
    Tabella depositi, fornitor, fornalt, tab_dep;
    Ordine_fornitore ordine;
    std::unique_ptr<Prezzi_ordine> prezzi;
    std::unique_ptr<Pagina_selezione_fornitore> pagina;
    std::vector<int> generate;
    bool esc_premuto = false; // the next step of a loop sees Esc
    uint32_t p1 = 0, p2 = 0;
};

} // namespace

// Follows two articles from the search to the stored order. P1 gets quantity 3 at its cost of 45,
// P2 quantity 2 at a typed cost of 4,5, so the saved lines must carry 135 and 9. The steps build
// on one another: the quantities left in the list are what the generation turns into lines.
TEST_F(PaginaSelezioneFornitore, SearchTypedQuantitiesAndGenerationIntoTheSavedOrder)
{
    Pagina_selezione_fornitore &p = *pagina;
    // Cleared: the whole code range, the selection tab alone.
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("A1"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("P3"));
    EXPECT_EQ(p.CB_COSTO->currentText(), QStringLiteral("ordinato"));
    EXPECT_TRUE(p.dxTE_MULTIPLA->pageVisible(p.dxTS_SELEZIONE));
    EXPECT_FALSE(p.Lista_visibile());

    enterField(p.ED_CATEGORIA, QStringLiteral("fer"));
    EXPECT_EQ(p.ED_CATEGORIA->text(), QStringLiteral("FER"));
    p.TB_RICERCA->click();
    pump();
    ASSERT_TRUE(p.Lista_visibile()) << a->servizi.prompts.texts().join('|').toStdString();
    EXPECT_FALSE(p.dxTE_MULTIPLA->pageVisible(p.dxTS_SELEZIONE));
    ASSERT_EQ(p.DBG_ART->rowCount(), 2);
    EXPECT_EQ(cella(0, "CODICE"), QStringLiteral("P1"));
    EXPECT_EQ(cella(0, "DESCART"), QStringLiteral("vite inox"));
    EXPECT_EQ(cella(0, "PREZZO"), QStringLiteral("100"));
    EXPECT_EQ(cella(0, "COSTO"), QStringLiteral("45"));
    EXPECT_EQ(cella(0, "RICARICO"), QStringLiteral("50")); // 90 over 45
    EXPECT_EQ(cella(0, "GIACENZA"), QStringLiteral("4"));
    EXPECT_EQ(cella(0, "QTAORD"), QString()); // zero shows blank
    EXPECT_EQ(cella(1, "CODICE"), QStringLiteral("P2"));
    // The second row in the button face but its quantity column.
    auto sfondo = [&](int riga, const char *campo) {
        // A cell without a background gives a default brush, whose colour is black: it differs
        // from the button face and so passes the EXPECT_NE on the first row.
        return p.DBG_ART->model()->index(riga, colonna(campo)).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(1, "DESCART"), QColor::fromRgb(ui::kColorBtnFace));
    EXPECT_EQ(sfondo(1, "QTAORD"), QColor(255, 210, 210));
    EXPECT_NE(sfondo(0, "DESCART"), QColor::fromRgb(ui::kColorBtnFace));

    // Whole quantities only: 2,5 refused, the cell keeps 0.
    scrivi(0, "QTAORD", QStringLiteral("2,5"));
    EXPECT_EQ(a->servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
    EXPECT_DOUBLE_EQ(lista(1, "QTAORD"), 0);
    scrivi(0, "QTAORD", QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(lista(1, "QTAORD"), 3);
    // Enter went on to the next row's quantity; from the stock to the lot.
    EXPECT_EQ(p.DBG_ART->currentIndex().row(), 1);
    EXPECT_EQ(p.DBG_ART->currentIndex().column(), colonna("QTAORD"));
    p.DBG_ART->goToRow(0, colonna("GIACENZA"));
    press(p.DBG_ART, Qt::Key_Return);
    EXPECT_EQ(p.DBG_ART->currentIndex().column(), colonna("LOTTO_ECON"));
    p.DBG_ART->goToRow(1, colonna("QTAORD"));
    press(p.DBG_ART, Qt::Key_Return);
    EXPECT_EQ(p.DBG_ART->currentIndex().row(), 1); // the last row stays
    scrivi(1, "COSTO", QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(lista(2, "COSTO"), 4.5);
    EXPECT_DOUBLE_EQ(lista(2, "COSTO_LOR"), 4.5);
    scrivi(1, "QTAORD", QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(lista(2, "QTAORD"), 2);
    // A read-only column does not open.
    p.DBG_ART->goToRow(1, colonna("PREZZO"));
    // Space is the key scrivi() opens cells with, so the editor staying shut is due to the column
    // and not to the key.
    press(p.DBG_ART, Qt::Key_Space);
    EXPECT_FALSE(p.DBG_ART->editorOpen());

    a->servizi.prompts.answers = {Si};
    p.TB_GENORD->click();
    pump();
    ASSERT_EQ(generate, std::vector<int>{2});
    ASSERT_EQ(ordine.Buffer().RecCount(), 2u);

    a->servizi.prompts.answers = {Si, Si, Si};
    ASSERT_TRUE(ordine.Salva()) << a->servizi.prompts.texts().join(" | ").toStdString();
    // Handles opened after the save read the tables as stored, apart from the order's own buffer.
    Tabella ordfor, ordmovf;
    apriTabella(ordfor, QStringLiteral("ORDFOR"));
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    ASSERT_EQ(Record_vivi(ordfor), 1);
    ordfor.Go(1);
    EXPECT_EQ(ordfor.GetLong("NUMERO"), ordine.Numero_salvato());
    EXPECT_EQ(ordfor.GetInteger("MMCC"), 2);
    ASSERT_EQ(Record_vivi(ordmovf), 2);
    ordmovf.Go(1);
    EXPECT_EQ(ordmovf.GetTrimString("ARTICOLO"), QStringLiteral("P1"));
    EXPECT_EQ(ordmovf.GetTrimString("DESC"), QStringLiteral("Vite Inox"));
    EXPECT_DOUBLE_EQ(ordmovf.GetDouble("QTAORD"), 3);
    EXPECT_DOUBLE_EQ(ordmovf.GetDouble("PREZZO"), 45);
    EXPECT_DOUBLE_EQ(ordmovf.GetDouble("IMPORTO"), 135);
    ordmovf.Go(2);
    EXPECT_EQ(ordmovf.GetTrimString("ARTICOLO"), QStringLiteral("P2"));
    EXPECT_DOUBLE_EQ(ordmovf.GetDouble("QTAORD"), 2);
    EXPECT_DOUBLE_EQ(ordmovf.GetDouble("PREZZO"), 4.5);
    EXPECT_DOUBLE_EQ(ordmovf.GetDouble("IMPORTO"), 9);
    Tabella &art = a->e.articoli;
    // This handle was open before the save, so it is refreshed before the quantities and the cost
    // written there are read.
    art.Refresh();
    art.Go(p1);
    EXPECT_DOUBLE_EQ(art.GetDouble("ORDINATO"), 3);
    art.Go(p2);
    EXPECT_DOUBLE_EQ(art.GetDouble("ORDINATO"), 2);
    EXPECT_DOUBLE_EQ(art.GetDouble("COSTO_ORD"), 4.5);
}

// Runs the tools on one list of five rows, so a step starts from what the one before left. Rows 2,
// 3 and 4 are P1, P2 and P3, held in list records 3, 4 and 5. By the end no quantity is left: the
// 7 on P1 goes with F3, the 5 on P3 with Delete, and P2 never had one.
TEST_F(PaginaSelezioneFornitore, ToolsKeysAndNewSearch)
{
    Pagina_selezione_fornitore &p = *pagina;
    p.CB_SELART->setCurrentIndex(1);
    p.TB_RICERCA->click();
    pump();
    ASSERT_TRUE(p.Lista_visibile());
    ASSERT_EQ(p.DBG_ART->rowCount(), 5); // A1, A2, P1, P2, P3

    // F3 on P1: deactivated, the stored description keeps its case.
    scrivi(2, "QTAORD", QStringLiteral("7"));
    p.DBG_ART->setFocus();
    p.DBG_ART->goToRow(2, colonna("CODICE"));
    press(p.DBG_ART, Qt::Key_F3);
    Tabella &art = a->e.articoli;
    art.Refresh();
    art.Go(p1);
    EXPECT_EQ(art.GetTrimString("DESC"), QStringLiteral("* Vite Inox"));
    EXPECT_EQ(cella(2, "DESCART"), QStringLiteral("* vite inox"));
    EXPECT_DOUBLE_EQ(lista(3, "QTAORD"), 0);

    // Blocking P1, which has stock: refused.
    p.DBG_ART->goToRow(2, colonna("CODICE"));
    // The button works on the grid's current row, hence the goToRow() before it; P1 still has its
    // stock of 4.
    p.TB_BLOCCA->click();
    pump();
    EXPECT_EQ(a->servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nImpossibile Bloccare il codice.\n\nGiacenza, Ordinato o Impegnato "
                             "diversi da Zero."));
    // P2 blocked: its row can no longer be typed into.
    p.DBG_ART->goToRow(3, colonna("CODICE"));
    p.TB_BLOCCA->click();
    pump();
    art.Refresh();
    art.Go(p2);
    EXPECT_EQ(art.GetInteger("ATTIVO"), 1);
    EXPECT_EQ(art.GetTrimString("DESC"), QStringLiteral("* DADO"));
    p.DBG_ART->setFocus();
    p.DBG_ART->goToRow(3, colonna("QTAORD"));
    press(p.DBG_ART, Qt::Key_Space);
    EXPECT_FALSE(p.DBG_ART->editorOpen());

    // Ctrl+R: the cost history of the row's article with the order's supplier.
    Statistica_articolo vista;
    // The session outlives this test, so its year is set aside and put back; no ASSERT stands in
    // between that could leave the test too early.
    const int anno = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = 2025;
    // The hook takes the place of the statistics window and merely keeps the request. It holds a
    // reference to a local, so it must be taken off before the test ends.
    Ganci_lib().liste.statistica_articolo = [&vista](const Statistica_articolo &s) { vista = s; };
    p.DBG_ART->goToRow(4, colonna("CODICE"));
    press(p.DBG_ART, Qt::Key_R, Qt::ControlModifier);
    Ganci_lib().liste.statistica_articolo = nullptr;
    Sessione_corrente().Anno_lavoro = anno;
    EXPECT_EQ(vista.codice, QStringLiteral("P3"));
    EXPECT_EQ(vista.tipo, 0);
    EXPECT_EQ(vista.mmcc, 2);
    EXPECT_EQ(vista.ssss, 5);
    EXPECT_EQ(vista.nominativo, QStringLiteral("FORNITORE SRL"));

    // Delete clears a quantity.
    scrivi(4, "QTAORD", QStringLiteral("5"));
    p.DBG_ART->setFocus();
    p.DBG_ART->goToRow(4, colonna("QTAORD"));
    press(p.DBG_ART, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(lista(5, "QTAORD"), 0);

    // No quantity: nothing generated, the list stays.
    a->servizi.prompts.answers = {Si};
    p.TB_GENORD->click();
    pump();
    // The callback must not run at all for an empty import, not even with a count of 0.
    EXPECT_TRUE(generate.empty());
    EXPECT_EQ(a->servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Dati da importare non selezionati."));
    EXPECT_TRUE(p.Lista_visibile());

    // F4: a new search, the page cleared.
    press(p.DBG_ART, Qt::Key_F4);
    EXPECT_FALSE(p.Lista_visibile());
    EXPECT_EQ(p.Lista().RecCount(), 0u);
}

TEST(ColoriSelezioneFornitore, CellColours)
{
    struct Caso
    {
        const char *campo;
        int linea;
        bool errore;
        QColor atteso;
    };
    const QColor faccia = QColor::fromRgb(ui::kColorBtnFace);
    const Caso casi[] = {
        {"CODICE", 1, false, QColor()},
        {"CODICE", 2, false, faccia},
        {"QTAORD", 2, false, QColor(255, 210, 210)},
        {"GIACENZA", 2, false, QColor(255, 255, 193)},
        {"GIACENZA", 1, true, QColor(250, 182, 248)},
        {"QTADIS", 4, false, QColor(202, 255, 216)},
        {"SCA_ULT_PE", 2, false, QColor(218, 218, 218)},
        {"MEDIASETT", 2, false, QColor(255, 213, 191)},
        {"COSTO", 2, true, faccia},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Colore_cella_selezione(QString::fromLatin1(c.campo), c.linea, c.errore), c.atteso)
            << c.campo << " " << c.linea;
}

// The exit checks the order form runs when a control of the page is left.
TEST_F(PaginaSelezioneFornitore, ExitChecksOfTheSelectionControls)
{
    Pagina_selezione_fornitore &p = *pagina;
    Tabella tab_sta;
    // TIPOSTMA is not among the tables handed over through l.tabelle; the row added here is what
    // gives FER its description in the label.
    apriTabella(tab_sta, QStringLiteral("TIPOSTMA"));
    aggiungi(tab_sta, {{"CODICE", QStringLiteral("FER")}, {"DESC", QStringLiteral("FERRAMENTA")}});
    enterField(p.ED_CATEGORIA, QStringLiteral("fer"));
    EXPECT_TRUE(p.Uscita_campo(p.ED_CATEGORIA));
    EXPECT_EQ(p.LB_D_CATEGORIA->text(), QStringLiteral("FERRAMENTA"));
    p.ED_CATEGORIA->clear();
    EXPECT_TRUE(p.Uscita_campo(p.ED_CATEGORIA));
    EXPECT_TRUE(p.LB_D_CATEGORIA->text().isEmpty());

    // A code found: both ends of the range; the end alone from its own edit.
    p.ED_CODICEINI->setText(QStringLiteral("p2"));
    // Leaving the start of the range writes it over the end as well, so the end has to be set
    // afterwards, as done below with P3.
    EXPECT_TRUE(p.Uscita_campo(p.ED_CODICEINI));
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("P2"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("P2"));
    p.ED_CODICEFIN->setText(QStringLiteral("P3"));
    EXPECT_TRUE(p.Uscita_campo(p.ED_CODICEFIN));
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("P2"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("P3"));
    p.TB_RICERCA->click();
    pump();
    ASSERT_TRUE(p.Lista_visibile());
    EXPECT_EQ(p.DBG_ART->rowCount(), 2);

    // A new supplier typed empties the sub-account and the name.
    p.Pul_multipla();
    p.AE_MMCC_ART->setText(QStringLiteral("40"));
    p.AE_SSSS_ART->setText(QStringLiteral("12"));
    p.LB_D_FORNITART->setText(QStringLiteral("ROSSI"));
    EXPECT_TRUE(p.Uscita_campo(p.AE_MMCC_ART));
    EXPECT_TRUE(p.AE_SSSS_ART->text().isEmpty());
    EXPECT_TRUE(p.LB_D_FORNITART->text().isEmpty());
    EXPECT_FALSE(p.Uscita_campo(p.DBG_ART));
}

// The generation of the lines runs under the hourglass (an Esc's question
// comes under it, No goes on); the question before and the outcome's
// message come with the ordinary cursor.
TEST_F(PaginaSelezioneFornitore, GenerationRunsUnderTheHourglass)
{
    Pagina_selezione_fornitore &p = *pagina;
    std::vector<std::pair<QString, Qt::CursorShape>> cursori;
    // Runs while a prompt is being asked, the moment at which its cursor can be seen; a null
    // override cursor counts as the arrow.
    a->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        cursori.emplace_back(c.caption + u'|' + c.text, QApplication::overrideCursor()
                                                            ? QApplication::overrideCursor()->shape()
                                                            : Qt::ArrowCursor);
    };
    p.TB_RICERCA->click();
    pump();
    ASSERT_TRUE(p.Lista_visibile());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    scrivi(0, "QTAORD", QStringLiteral("3"));
    cursori.clear();
    // Set after the search, which polls Esc as well and would have used up the flag.
    esc_premuto = true;
    // Si goes to the import question and IDNO to the one about giving up; the closing message is
    // left without a queued answer.
    a->servizi.prompts.answers = {Si, ui::IDNO};
    p.TB_GENORD->click();
    pump();
    // The lambda refers to cursori, a local, so it is removed before a later prompt could call it.
    a->servizi.prompts.onCall = {};
    EXPECT_EQ(cursori, (std::vector<std::pair<QString, Qt::CursorShape>>{
                           {" Import |ATTENZIONE !\n\nImportazione dati in Ordine. Confermi ?", Qt::ArrowCursor},
                           {" Import Articoli |Si vuole abbandonare ?", Qt::WaitCursor},
                           {"Messaggio|ATTENZIONE ! Importazione effettuata.", Qt::ArrowCursor}}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The search runs under the SQL-wait cursor: an Esc's question comes under
// it (No goes on), the list then shows with the ordinary cursor.
TEST_F(PaginaSelezioneFornitore, SearchRunsUnderTheSqlCursor)
{
    Pagina_selezione_fornitore &p = *pagina;
    // Empty until the question comes: if it never does, the comparison with BusyCursor fails as
    // well.
    std::optional<Qt::CursorShape> cursore;
    a->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"Si vuole abbandonare ?")
            cursore = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    esc_premuto = true;
    a->servizi.prompts.answers = {ui::IDNO};
    p.TB_RICERCA->click();
    pump();
    a->servizi.prompts.onCall = {};
    EXPECT_EQ(cursore, Qt::BusyCursor);
    EXPECT_TRUE(p.Lista_visibile());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A search without results must bring the page back to its cleared state rather than show an empty
// grid; the same page is then measured against the target screen.
TEST_F(PaginaSelezioneFornitore, EmptyResultClearsThePageAndTheLayoutFits)
{
    Pagina_selezione_fornitore &p = *pagina;
    enterField(p.ED_GRUPPO, QStringLiteral("NESSUNO"));
    p.TB_RICERCA->click();
    pump();
    EXPECT_FALSE(p.Lista_visibile());
    EXPECT_EQ(a->servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_TRUE(p.ED_GRUPPO->text().isEmpty());

    for (const char *nome : {"BTR_CODICEINI", "BTR_CODICEFIN", "BTR_CATEGORIA", "BTR_TIPO_PROD", "BTR_STATUS",
                             "BTR_STATUSA", "BTR_STATUSB", "BTR_STATUSC", "BTR_STATUSD", "BTR_GRUPPO", "BTR_FORNITART"})
        EXPECT_NE(p.findChild<QWidget *>(QString::fromLatin1(nome)), nullptr) << nome;
    ui::arrangeWindow(&p);
    // The preferred size is cut to the target screen; the minimum hints are checked next because a
    // minimum above it could not be shrunk to fit.
    p.resize(p.sizeHint().boundedTo(ui::kTargetScreen));
    pump();
    EXPECT_LE(p.minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(p.minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(ui::layoutFaults(&p), QStringList{});
}
