// The board's selection form driven by a scripted user: marks by click,
// Enter and the tool buttons, the count in the status bar, F9 and Esc.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lists/u_listalav.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QLabel>
#include <QMouseEvent>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the board's selection form over a small work table and checks that the marks in SELEZIONA,
// the count in the status bar and the values returned in the parameters agree. Each test first
// queues its user steps with nella_lista and only then calls the function that shows the form,
// since that call returns when a step closes it. The steps run in order on the same open form, so
// each one starts from the marks and the focused row left by the one before. What the form hands
// back is checked after the call.
void clic(ui::DataGrid *g, int riga, int colonna)
{
    const QModelIndex i = g->model()->index(riga, colonna);
    // visualRect is in viewport coordinates, so the events go to the viewport; sent to the grid
    // itself the same point would be offset by the header.
    const QPoint p = g->visualRect(i).center();
    QWidget *v = g->viewport();
    QMouseEvent giu(QEvent::MouseButtonPress, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &giu);
    // The release carries the left button as its cause but no button still held, which is how Qt
    // describes the end of a single-button click.
    QMouseEvent su(QEvent::MouseButtonRelease, p, v->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &su);
    pump(1);
}

class ListaLavagna : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        ASSERT_TRUE(Crea_tabella_lavdet(lavoro));
        ASSERT_TRUE(Apri_file_tabella(lavoro, true, "_LAVDET.DBF", QString(), Sessione_corrente().Area_comune_2, true));
        // The lower-case type, the four-decimal price and the missing first discount are there for
        // the display checks: they must show as "A", "12,3456" and an empty cell.
        aggiungi(lavoro, {{"CODICE", "A1"},
                          {"TIPO", "a"},
                          {"ARTICOLO", "A100"},
                          {"DESC", "Vite"},
                          {"QTA", 2.5},
                          {"PREZZO", 12.3456},
                          {"IMPORTO", 24},
                          {"SCONTO3", 7.5},
                          {"PUNTA", 1}});
        aggiungi(lavoro, {{"CODICE", "A1"},
                          {"TIPO", "A"},
                          {"ARTICOLO", "A200"},
                          {"DESC", "Dado"},
                          {"QTA", 1000},
                          {"PREZZO", 0.5},
                          {"IMPORTO", 500},
                          {"SCONTO1", 10},
                          {"PUNTA", 2}});
        aggiungi(
            lavoro,
            {{"CODICE", "A1"}, {"TIPO", "A"}, {"ARTICOLO", "A300"}, {"DESC", "Rondella"}, {"QTA", 1}, {"PUNTA", 3}});
        // The parameters keep only the address of the table, so the table must outlive them; as
        // members of the same fixture they do.
        parametri.tabella = &lavoro;
        parametri.descrizione = QStringLiteral("Banco vendita");
    }
    void TearDown() override
    {
        // The import test has already closed this table by the time it gets here, so Close can run
        // a second time on it.
        lavoro.Close();
        ListeFixture::TearDown();
    }
    static ui::DataGrid *griglia(QWidget *w) { return child<ui::DataGrid>(w, "DBG_LAV"); }
    static QString stato(QWidget *w) { return child<ui::StatusBar>(w, "SB_INFO")->simpleText(); }
    static QString testo(QWidget *w, int riga, const char *campo)
    {
        // Grid columns are named by the grid's name followed by the field, so "QTA" is looked up
        // as DBG_LAVQTA.
        ui::DataGrid *g = griglia(w);
        return g->model()->index(riga, g->columnByName(QStringLiteral("DBG_LAV") + campo)).data().toString();
    }
    static void vai(QWidget *w, int riga)
    {
        ui::DataGrid *g = griglia(w);
        g->setCurrentIndex(g->model()->index(riga, g->columnByName(QStringLiteral("DBG_LAVDESC"))));
        pump(1);
    }
    // Reads the marks from the table, not from the grid, so it proves they were really written.
    // The walk leaves the table past its last record, even while the form is open.
    std::vector<int> segni()
    {
        std::vector<int> v;
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
            v.push_back(lavoro.GetInteger("SELEZIONA"));
        return v;
    }

    Tabella lavoro{QStringLiteral("_LAVDET")};
    Parametri_lista_lavagna parametri;
};

TEST_F(ListaLavagna, MarksByClickEnterAndToolButtonsWithTheirCount)
{
    nella_lista({
        [](QWidget *w) {
            EXPECT_EQ(w->objectName(), "TFM_LISTALAV");
            EXPECT_EQ(w->windowTitle(), " Lista");
            EXPECT_EQ(child<QLabel>(w, "PN_LAVAGNA")->text(), " LAVAGNA - Banco vendita");
            EXPECT_TRUE(griglia(w)->hasFocus());
            EXPECT_EQ(griglia(w)->currentIndex().row(), 0);
            // Numbers through their pictures; the amount keeps its decimals.
            EXPECT_EQ(testo(w, 0, "TIPO"), "A");
            EXPECT_EQ(testo(w, 0, "QTA"), "2,5");
            // Decimals use a comma and thousands a point: 12.3456 gives "12,3456" and 1000 gives
            // "1.000". A zero discount shows as an empty cell.
            EXPECT_EQ(testo(w, 0, "PREZZO"), "12,3456");
            EXPECT_EQ(testo(w, 0, "IMPORTO"), "24,00");
            EXPECT_EQ(testo(w, 0, "SCONTO3"), "7,5");
            EXPECT_EQ(testo(w, 0, "SCONTO1"), "");
            EXPECT_EQ(testo(w, 1, "QTA"), "1.000");
            // The mark has a column of its own, but it stays hidden: the user sees it as the row's
            // colour and in the count.
            EXPECT_FALSE(griglia(w)->columnVisible(griglia(w)->columnByName("DBG_LAVSELEZIONA")));
        },
        [this](QWidget *w) {
            // A click toggles the row's mark.
            ui::DataGrid *g = griglia(w);
            clic(g, 1, g->columnByName("DBG_LAVDESC"));
            EXPECT_EQ(stato(w), " N° 1 ARTICOLI SELEZIONATI");
            EXPECT_EQ(segni(), (std::vector<int>{0, 1, 0}));
            // Colours: the focused cell and the row's code highlighted, the
            // rest of a marked row green.
            auto *f = static_cast<TFM_LISTALAV *>(w);
            const QColor evidenziata(251, 217, 244), segnata(204, 227, 204);
            EXPECT_EQ(f->Colore_cella(g->model()->index(1, g->columnByName("DBG_LAVDESC"))), evidenziata);
            EXPECT_EQ(f->Colore_cella(g->model()->index(1, g->columnByName("DBG_LAVARTICOLO"))), evidenziata);
            EXPECT_EQ(f->Colore_cella(g->model()->index(1, g->columnByName("DBG_LAVNOTE"))), segnata);
            // An invalid colour means that the form asks for no special background: row 0 is
            // neither marked nor focused.
            EXPECT_FALSE(f->Colore_cella(g->model()->index(0, g->columnByName("DBG_LAVNOTE"))).isValid());
            // The second click falls on another column of the same row and still takes the mark
            // off, so the toggle belongs to the row and not to the cell.
            clic(g, 1, g->columnByName("DBG_LAVQTA"));
            EXPECT_EQ(stato(w), " N° 0 ARTICOLI SELEZIONATI");
            EXPECT_EQ(segni(), (std::vector<int>{0, 0, 0}));
        },
        [this](QWidget *w) {
            // Enter marks or unmarks and moves on, staying on the last row.
            vai(w, 0);
            // All rows start unmarked here. Three Enters mark rows 0, 1 and 2 and the focus stops
            // on row 2; the fourth finds that row marked and clears it, which leaves 1, 1, 0 and a
            // count of 2.
            press(griglia(w), Qt::Key_Return);
            EXPECT_EQ(griglia(w)->currentIndex().row(), 1);
            press(griglia(w), Qt::Key_Return);
            press(griglia(w), Qt::Key_Return);
            EXPECT_EQ(griglia(w)->currentIndex().row(), 2);
            EXPECT_EQ(stato(w), " N° 3 ARTICOLI SELEZIONATI");
            press(griglia(w), Qt::Key_Return);
            EXPECT_EQ(griglia(w)->currentIndex().row(), 2);
            EXPECT_EQ(segni(), (std::vector<int>{1, 1, 0}));
            EXPECT_EQ(stato(w), " N° 2 ARTICOLI SELEZIONATI");
        },
        [this](QWidget *w) {
            auto *f = static_cast<TFM_LISTALAV *>(w);
            vai(w, 1);
            // Starts from the marks 1, 1, 0 of the previous step. Clearing or marking everything
            // touches each row of the table, yet the focus must come back to row 1.
            f->TB_DISTOT->click();
            EXPECT_EQ(segni(), (std::vector<int>{0, 0, 0}));
            EXPECT_EQ(stato(w), " N° 0 ARTICOLI SELEZIONATI");
            EXPECT_EQ(griglia(w)->currentIndex().row(), 1);
            f->TB_SELTOT->click();
            EXPECT_EQ(segni(), (std::vector<int>{1, 1, 1}));
            EXPECT_EQ(stato(w), " N° 3 ARTICOLI SELEZIONATI");
            EXPECT_EQ(griglia(w)->currentIndex().row(), 1);
            f->ToolButton1->click();
            // The focus does not move on after the button: if it did, this second click would
            // unmark row 2 and bring the count down to 1.
            f->ToolButton1->click(); // already unmarked: the count stays
            EXPECT_EQ(stato(w), " N° 2 ARTICOLI SELEZIONATI");
            // Row 1 is marked again, from 2 to 3, and the second click changes nothing. Unlike
            // Enter, the two buttons set a state and do not toggle it.
            f->TB_SELCOD->click();
            f->TB_SELCOD->click();
            EXPECT_EQ(stato(w), " N° 3 ARTICOLI SELEZIONATI");
            // Leaves a single mark, on the last row, so that the result after F9 differs from all
            // the earlier states.
            f->TB_DISTOT->click();
            vai(w, 2);
            f->TB_SELCOD->click();
        },
        [](QWidget *w) { press(griglia(w), Qt::Key_F9); },
    });
    // Runs the queued steps and returns once F9 has closed the form; the global form pointer is
    // null again by then.
    Mostra_lista_lavagna(parametri);
    EXPECT_FALSE(parametri.abbandona);
    EXPECT_EQ(parametri.selezionati, 1);
    EXPECT_EQ(segni(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(FM_LISTALAV, nullptr);
}

TEST_F(ListaLavagna, EscLeavesWithTheAbandonFlag)
{
    nella_lista({[](QWidget *w) {
        press(griglia(w), Qt::Key_Return);
        press(griglia(w), Qt::Key_Escape);
    }});
    Mostra_lista_lavagna(parametri);
    EXPECT_TRUE(parametri.abbandona);
    // The count is filled in even when the user abandons, so a caller has to look at the flag
    // before trusting the number.
    EXPECT_EQ(parametri.selezionati, 1);
}

TEST_F(ListaLavagna, ImportThroughTheFormRemovesTheTakenLines)
{
    // The opener below receives its own _LAVDET object, so the one opened by the fixture is closed
    // first.
    lavoro.Close();
    Tabella lavagne, righe;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(righe, QStringLiteral("LAVADET"));
    aggiungi(lavagne, {{"CODICE", "A1"}, {"DESCRIZION", "Banco vendita"}});
    for (const char *a : {"A100", "A200", "A300"})
        aggiungi(righe, {{"CODICE", "A1"}, {"ARTICOLO", a}, {"QTA", 1}});
    righe.Close();
    lavagne.Close();
    // Stands in for the list where the user picks a board: it goes to the board's record through
    // the first order and returns its number, or 0 if the key is not found. The key is the code
    // padded with blanks to five characters.
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.SetOrder(1);
        return t.Seek(QStringLiteral("A1   ")) ? int(t.RecNo()) : 0;
    };
    nella_lista({[](QWidget *w) {
        EXPECT_EQ(child<QLabel>(w, "PN_LAVAGNA")->text(), " LAVAGNA - Banco vendita");
        // Row 1 is A200, the only line taken, and so the only one that must be gone from LAVADET
        // at the end.
        vai(w, 1);
        press(griglia(w), Qt::Key_Return);
        press(griglia(w), Qt::Key_F9);
    }});
    // The answer is queued before the call because the question about deleting the lines comes up
    // while the call is running.
    servizi.prompts.answers = {ui::IDYES};
    // The three tables are passed by name only and not yet opened.
    Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET")), lavdet(QStringLiteral("_LAVDET"));
    const bool esito = Apri_lista_lavagna({.catalogo = &catalogo, .lavadet = &lavadet, .lavoro = &lavdet});
    EXPECT_TRUE(esito);
    EXPECT_EQ(messaggi(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare i codici selezionati in Lavagna ?")});
    // Opened again after the call, so the remaining lines are read from the file as the import
    // left it.
    apriTabella(righe, QStringLiteral("LAVADET"));
    QStringList restano;
    for (righe.GoTop(); !righe.Eof(); righe.Skip(1))
        restano << righe.GetTrimString("ARTICOLO");
    EXPECT_EQ(restano, (QStringList{"A100", "A300"}));
}

} // namespace
