// Customers and suppliers lists opened by their routines over the caller's
// table of a fresh work area, driven as a user would: seek by typing,
// substring search through SQL, the advanced filter, choosing, leaving,
// the notes panel and the per-user layout file.

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "liste_fixture.h"
#include "lists/u_filtroricerche.h"
#include "lists/u_listaclienti.h"
#include "lists/u_listafornitori.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QWindow>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the customers and suppliers lists through their openers and checks the window, the
// caller's table and the saved layout. Scripts queued with nella_lista run inside the opener call;
// dialogs opened from within a script need their own, queued with driveModal before the command
// that opens them. The list works on the caller's table: moving in the grid moves it, choosing
// leaves it on the chosen record and returns that number, and Esc returns 0 and goes back to the
// caller's record. Most checks come after the opener, on values the script copied into locals.
struct Anagrafica
{
    int mmcc, ssss;
    const char *rag_soc, *de_agg1, *localita, *partiva, *note1, *note2;
};

// Record numbers follow the order of this table.
const Anagrafica kClienti[] = {
    {12, 1, "FERRAMENTA", "CENTRALE", "MILANO", "", "", ""},
    {12, 2, "Rossi Mario", "", "TORINO", "01234567890", "Paga a 30 gg", ""},
    {12, 3, "ROSA BIANCA", "", "ROMA", "", "", "** "},
    {14, 1, "L'ANGOLO DEL GUSTO", "", "MILANO", "", "", ""},
    {11, 5, "BIANCHI ANNA", "", "NAPOLI", "", "", ""},
};

// Appends one record and commits it. It does not unlock: the callers do that once, with Unlock(0),
// after their last record.
void scrivi(Tabella &t, const Anagrafica &a)
{
    t.AppendBlank();
    t.ReplaceLong("MMCC", a.mmcc);
    t.ReplaceLong("SSSS", a.ssss);
    t.ReplaceString("RAG_SOC", QString::fromUtf8(a.rag_soc));
    t.ReplaceString("DE_AGG1", QString::fromUtf8(a.de_agg1));
    t.ReplaceString("LOCALITA", QString::fromUtf8(a.localita));
    t.ReplaceString("COD_PARTIV", QString::fromUtf8(a.partiva));
    t.ReplaceString("NOTE1", QString::fromUtf8(a.note1));
    t.ReplaceString("NOTE2", QString::fromUtf8(a.note2));
    t.Commit();
}

class ListaClienti : public ListeFixture
{
protected:
    // Leaves the customers open, in code order and on record 5, as a caller would have them. Tests
    // that leave with Esc check that the table is back there.
    void SetUp() override
    {
        ListeFixture::SetUp();
        apri(clienti);
        for (const Anagrafica &a : kClienti)
            scrivi(clienti, a);
        clienti.Unlock(0);
        apri(note);
        // Both lines belong to 12/2, Rossi Mario, and are in mixed case so that the panel's
        // lower-casing shows.
        for (const char *riga : {"Chiamare Dopo Le 15", "Ritira in Magazzino"}) {
            note.AppendBlank();
            note.ReplaceLong("MMCC", 12);
            note.ReplaceLong("SSSS", 2);
            note.ReplaceString("NOTE", QString::fromLatin1(riga));
            note.Commit();
        }
        note.Unlock(0);
        // Closed again because the list opens the notes table itself, and some tests delete its
        // file to see the list work without it.
        note.Close();
        clienti.SetOrder(1);
        clienti.Go(5); // the caller's record
    }

    // These three go through the global form pointer, so they can be used only inside a script,
    // while the list is open.
    static TFM_LISTACLIENTI *lista() { return FM_LISTACLIENTI; }
    static ui::DataGrid *griglia() { return FM_LISTACLIENTI->DBG_LIS; }
    static ui::DataGrid *risultato() { return FM_LISTACLIENTI->DBG_SQL; }
    // Focus on a column of the row the list stands on.
    static void su_colonna(const char *nome)
    {
        ui::DataGrid *g = griglia();
        const int c = g->columnByName(QString::fromLatin1(nome));
        // The row is -1 when the grid has no current cell; the first row is taken then.
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
        focusOn(g);
    }
    static int griglia_colonna(const char *nome) { return griglia()->columnByName(QString::fromLatin1(nome)); }
    // The text \x13 is the control character a keyboard sends along with Ctrl+S. Searches act on
    // the focused column, so su_colonna comes first.
    static void ctrl_s() { press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13")); }
    static void invio(QWidget *w = nullptr) { press(w, Qt::Key_Return); }
    static void esc(QWidget *w = nullptr) { press(w, Qt::Key_Escape); }
    // Reads the table and not the grid, so it tells where the list has really moved the caller's
    // record.
    QString nome_corrente() { return clienti.GetTrimString("RAG_SOC"); }
    // Names in the result grid, from top to bottom. Without a model the list is empty, so a search
    // that gave no result compares as no rows.
    static QStringList righe_risultato()
    {
        QStringList r;
        QAbstractItemModel *m = risultato()->model();
        const int c = risultato()->columnByName(QStringLiteral("DBG_LISRAG_SOC"));
        for (int i = 0; m && i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }

    Tabella clienti{QStringLiteral("CLIENTI")};
    Tabella note{QStringLiteral("CLINOTE")};
    // Not opened by SetUp: the tests on suppliers open and fill it themselves.
    Tabella fornitori{QStringLiteral("FORNITOR")};
};

} // namespace

TEST_F(ListaClienti, OpenerSeeksThenTheUserTypesToSeekAndChoosesWithEnter)
{
    QString aperta, dopo_ros, dopo_ross, stato_input;
    nella_lista({[&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Clienti"));
        aperta = nome_corrente();
        EXPECT_EQ(lista()->SB_INFO->simpleText(), Lista_base::Testo_stato);
        // The opener's order (2, name) puts the focus on the name column.
        EXPECT_EQ(griglia()->focusedColumn(), griglia()->columnByName(QStringLiteral("DBG_LISRAG_SOC")));
        // Typed in small letters and shown in capitals in the input box. The table must still be
        // on FERRAMENTA until Enter is pressed.
        type(nullptr, QStringLiteral("ros"));
        ASSERT_NE(griglia()->inputBox(), nullptr);
        EXPECT_EQ(griglia()->inputBox()->text(), QStringLiteral("ROS"));
        stato_input = lista()->SB_INFO->simpleText();
        dopo_ros = nome_corrente(); // nothing sought while typing
        // The fourth letter matters: in name order ROS would stop at ROSA BIANCA, while ROSS goes
        // past it to Rossi Mario.
        type(nullptr, QStringLiteral("s"));
        invio(); // seeks
        dopo_ross = nome_corrente();
        invio(); // chooses it
    }});
    // After the table come the name, the master code, the order and the sub-code. The name is
    // sought in order 2 whatever its case.
    const int scelto = Apri_lista_clienti(clienti, QStringLiteral("ferramenta"), 0, 2, 0);
    EXPECT_EQ(aperta, QStringLiteral("FERRAMENTA"));
    EXPECT_EQ(stato_input, QStringLiteral(" Selezionare il dato da ricercare e premere ENTER/INVIO"));
    EXPECT_EQ(dopo_ros, QStringLiteral("FERRAMENTA"));
    EXPECT_EQ(dopo_ross, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(scelto, 2);
    // The returned number and the table's own position must agree, since callers may read the
    // record straight away.
    EXPECT_EQ(clienti.RecNo(), 2u);
    EXPECT_EQ(clienti.IndexOrd(), 2); // the order last sought in
    EXPECT_EQ(FM_LISTACLIENTI, nullptr);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaClienti, OpenerStartsWhereItsSeekLands)
{
    struct Caso
    {
        const char *nome;
        int mmcc, ordine, ssss;
        const char *atteso;
    };
    // Each row gives the opener's arguments and the name it must land on. A seek that finds no
    // equal key stops at the next greater one, so master 13, which does not exist, gives 14/1;
    // past the last name the first record is taken.
    const Caso casi[] = {
        {"ferramenta", 0, 2, 0, "FERRAMENTA"}, // exact name
        {"  ro ", 0, 2, 0, "ROSA BIANCA"},     // soft seek on the trimmed name
        {"zzz", 0, 2, 0, "BIANCHI ANNA"},      // past every name: first record
        {"", 12, 1, 0, "FERRAMENTA"},          // first sub-account of master 12
        {"", 12, 1, 3, "ROSA BIANCA"},         // exact code
        {"", 13, 1, 0, "L'ANGOLO DEL GUSTO"},  // next master
    };
    for (const Caso &c : casi) {
        QString visto;
        // The hook stands in for the window. It gets the table where the opener's seek left it,
        // and its 0 means the user left without choosing.
        Ganci_lib().liste.clienti = [&](Tabella &t) {
            visto = t.GetTrimString("RAG_SOC");
            return 0;
        };
        // Put back for each case, so that the check on record 5 does not depend on how the
        // previous case ended.
        clienti.SetOrder(1);
        clienti.Go(5);
        EXPECT_EQ(Apri_lista_clienti(clienti, QString::fromLatin1(c.nome), c.mmcc, c.ordine, c.ssss), 0);
        EXPECT_EQ(visto, QString::fromUtf8(c.atteso)) << c.nome << " " << c.mmcc << "/" << c.ssss;
        EXPECT_EQ(clienti.RecNo(), 5u); // Esc: back on the caller's record
    }
}

TEST_F(ListaClienti, SubCodeSeeksWithinTheMasterOfTheRowAndRecordNumbersStayPut)
{
    QString trovato, oltre;
    nella_lista({[&](QWidget *) {
        // The sub-code alone is typed; the master comes from the current row, 12. So "3" seeks
        // 12/3, ROSA BIANCA, and "9" seeks 12/9, which is missing and leads to 14/1.
        su_colonna("DBG_LISSSSS");
        type(nullptr, QStringLiteral("3"));
        invio();
        trovato = nome_corrente();
        // A sub-code greater than every one of master 12 goes on to the next master.
        type(nullptr, QStringLiteral("9"));
        invio();
        oltre = nome_corrente();
        // Both seeks have moved the table, so the final check on record 5 proves that leaving
        // undoes them.
        esc();
    }});
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 12, 1, 1), 0);
    EXPECT_EQ(trovato, QStringLiteral("ROSA BIANCA"));
    EXPECT_EQ(oltre, QStringLiteral("L'ANGOLO DEL GUSTO"));
    EXPECT_EQ(clienti.RecNo(), 5u);
}

// Keys as the platform delivers them: to the list's window first.
void digita_nella_finestra(QWidget *lista, const QString &testo)
{
    // windowHandle() is null until the top-level widget has a native window. The ASSERT leaves
    // this helper, not the test that called it.
    QWindow *w = lista->window()->windowHandle();
    ASSERT_NE(w, nullptr);
    for (QChar c : testo) {
        // The event goes to the QWindow, so Qt picks the receiving widget itself, as with a real
        // keyboard. If the first key opens a box that takes the focus, the following ones land in
        // it.
        QKeyEvent giu(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(w, &giu);
        QKeyEvent su(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(w, &su);
    }
    // Events are run once, after the whole text, so the letters arrive as fast typing would bring
    // them.
    pump(1);
}

TEST_F(ListaClienti, LettersTypedOnTheCodeColumnsOpenAnEmptyNumberBoxThere)
{
    // Opened from an empty name field: the list stands on the code columns.
    for (const char *colonna : {"DBG_LISMMCC", "DBG_LISSSSS"}) {
        // The two start from different values, so they can be equal only if the script has set
        // both.
        int dopo = -1, codice = -2;
        bool numerico = false;
        // The placeholder tells a missing box from one that is open and empty, which is the
        // expected result.
        QString testo = QStringLiteral("(no box)"), prima, trovato;
        nella_lista({[&](QWidget *m) {
            codice = griglia_colonna(colonna);
            su_colonna(colonna);
            prima = nome_corrente();
            // Letters mean nothing in a number column: the box must open there and stay empty, and
            // the focus must not jump to the name.
            digita_nella_finestra(m, QStringLiteral("ros"));
            dopo = griglia()->focusedColumn();
            if (QLineEdit *box = griglia()->inputBox()) {
                testo = box->text();
                // Right alignment is how the test recognises a box for numbers.
                numerico = (box->alignment() & Qt::AlignRight) != 0;
            }
            // The first Esc goes to the box and drops the input, the second closes the list. The
            // name read between them shows that no seek took place.
            esc(griglia()->inputBox());
            trovato = nome_corrente();
            esc();
        }});
        EXPECT_EQ(Apri_lista_clienti(clienti, {}, 0, 1, 0), 0);
        EXPECT_EQ(dopo, codice) << colonna;
        EXPECT_EQ(testo, QString()) << colonna;
        EXPECT_TRUE(numerico) << colonna;
        EXPECT_EQ(trovato, prima) << colonna;
        EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    }
}

TEST_F(ListaClienti, ALetterOnAListWithNumbersOnlyOpensAnEmptyNumberBox)
{
    Parametri_lista p;
    p.titolo = QStringLiteral("Codici");
    // Only the code column has an order and a key, so there is no column a letter could seek in.
    // The name is there just to be shown.
    p.colonne = {{.campo = QStringLiteral("MMCC"),
                  .didascalia = QStringLiteral("Mastro"),
                  .larghezza = 70,
                  .ordine = 1,
                  .chiave = QStringLiteral("STR(\u00B0,4)")},
                 {.campo = QStringLiteral("RAG_SOC"), .didascalia = QStringLiteral("Nome"), .larghezza = 200}};
    QString dopo_lettera, testo, dopo_cifra;
    nella_lista({[&](QWidget *m) {
        digita_nella_finestra(m, QStringLiteral("r"));
        dopo_lettera = nome_corrente();
        // The letter before has opened the box without leaving a character in it, so the digits
        // must give exactly "14".
        digita_nella_finestra(m, QStringLiteral("14"));
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        testo = box ? box->objectName() + u':' + box->text() : QStringLiteral("(no box)");
        invio();
        dopo_cifra = nome_corrente();
        invio();
    }});
    clienti.SetOrder(1);
    // This opener is given no starting value: the list begins where the table stands. In code
    // order that is 11/5, BIANCHI ANNA, the name expected after the letter.
    clienti.GoTop();
    // Unlike the customers' opener this one answers true or false; the choice is read from the
    // table, left on 14/1.
    EXPECT_TRUE(Apri_lista(clienti, p));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(dopo_lettera, QStringLiteral("BIANCHI ANNA")); // nothing moved
    EXPECT_EQ(testo, QStringLiteral("ED_INPUT:14"));         // the letter left no trace
    EXPECT_EQ(dopo_cifra, QStringLiteral("L'ANGOLO DEL GUSTO"));
    EXPECT_EQ(clienti.GetTrimString("RAG_SOC"), QStringLiteral("L'ANGOLO DEL GUSTO"));
}

TEST_F(ListaClienti, CtrlSSearchesTheNameAsShownAndChoosesFromTheResult)
{
    QStringList trovati, con_apice;
    bool lista_disabilitata = false, menu_disabilitato = false;
    nella_lista({[&](QWidget *) {
        su_colonna("DBG_LISRAG_SOC");
        // Opens the input box for a search inside the text, where plain typing would seek from the
        // start of the name.
        ctrl_s();
        ASSERT_NE(griglia()->inputBox(), nullptr);
        // CENTRALE is stored in the continuation field, not in RAG_SOC, so it is found only if the
        // search covers the name as the grid shows it.
        type(nullptr, QStringLiteral("centrale"));
        invio();
        ASSERT_TRUE(lista()->Risultato_visibile());
        trovati = righe_risultato();
        // While the result is shown the list and its toolbar button must be off, or the user could
        // move the table beneath it.
        lista_disabilitata = !griglia()->isEnabled();
        menu_disabilitato = !lista()->TB_AVA->isEnabled();
        esc(risultato()); // back to the list, the form stays
        EXPECT_FALSE(lista()->Risultato_visibile());
        EXPECT_TRUE(griglia()->isEnabled());
        // The second search needs the name column focused again after the return from the result.
        su_colonna("DBG_LISRAG_SOC");
        ctrl_s();
        // The apostrophe also ends a string in SQL, so this text must reach the query in a form
        // that keeps it literal. Enter in the result then chooses record 4.
        type(nullptr, QStringLiteral("l'angolo"));
        invio();
        con_apice = righe_risultato();
        invio(risultato());
    }});
    const int scelto = Apri_lista_clienti(clienti, {}, 0, 2, 0);
    EXPECT_EQ(trovati, QStringList{QStringLiteral("FERRAMENTA CENTRALE")});
    EXPECT_TRUE(lista_disabilitata);
    EXPECT_TRUE(menu_disabilitato);
    EXPECT_EQ(con_apice, QStringList{QStringLiteral("L'ANGOLO DEL GUSTO")});
    EXPECT_EQ(scelto, 4);
    EXPECT_EQ(clienti.RecNo(), 4u);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaClienti, CtrlSIsRefusedOnANumericColumnAndAWildcardKeepsItsMeaning)
{
    QStringList tutti;
    nella_lista({[&](QWidget *) {
        su_colonna("DBG_LISMMCC");
        // A text search makes no sense on a number: no box opens and one message names the field.
        // The list stays usable, as the next search shows.
        ctrl_s();
        EXPECT_EQ(griglia()->inputBox(), nullptr);
        su_colonna("DBG_LISLOCALITA");
        ctrl_s();
        // The underscore stands for any one character in an SQL LIKE, so it matches every town
        // that is not blank, here all five customers.
        type(nullptr, QStringLiteral("_"));
        invio();
        tutti = righe_risultato();
        esc(risultato());
        esc();
    }});
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 0, 2, 0), 0);
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0], QStringLiteral("ATTENZIONE ! Impossibile effettuare il filtro sulla colonna : MMCC"));
    // Ordered as the table (order 2, by name).
    // The name alone: the result carries the continuation lines only after a name search.
    EXPECT_EQ(tutti, (QStringList{QStringLiteral("BIANCHI ANNA"), QStringLiteral("FERRAMENTA"),
                                  QStringLiteral("L'ANGOLO DEL GUSTO"), QStringLiteral("ROSA BIANCA"),
                                  QStringLiteral("Rossi Mario")}));
    EXPECT_EQ(clienti.RecNo(), 5u);
}

// The mark is the "**" in the second note of ROSA BIANCA. The caller starts in name order on
// record 1 here, not on the fixture's record 5, so the return is checked from another position.
TEST_F(ListaClienti, ACustomerMarkedStarStarIsRefusedAndEscPutsTheTableBack)
{
    bool ancora_aperta = false;
    QString dopo_rifiuto;
    nella_lista({[&](QWidget *m) {
        type(nullptr, QStringLiteral("rosa"));
        // Two Enters with two meanings: this one ends the typing and seeks, the next tries to
        // choose and is refused, with the window still open on the same customer.
        invio();
        invio(); // refused: nothing happens
        ancora_aperta = m->isVisible() && FM_LISTACLIENTI != nullptr;
        dopo_rifiuto = nome_corrente();
        esc();
    }});
    clienti.SetOrder(2);
    clienti.Go(1);
    EXPECT_EQ(Apri_lista_clienti(clienti, QStringLiteral("bianchi"), 0, 2, 0), 0);
    EXPECT_TRUE(ancora_aperta);
    EXPECT_EQ(dopo_rifiuto, QStringLiteral("ROSA BIANCA"));
    EXPECT_EQ(clienti.RecNo(), 1u);
}

TEST_F(ListaClienti, NotesPanelShowsTheCustomersNotesInLowerCase)
{
    QString testo, nascosto;
    nella_lista({[&](QWidget *) {
        ASSERT_TRUE(lista()->PN_G_NOT->isVisible());
        // The memo joins the customer's own note with the two lines of the notes table, one to a
        // line. The empty second note adds no blank line.
        testo = lista()->Memo1->toPlainText();
        ui::DataGrid *g = griglia();
        // Row 0 in name order. Moving there must empty the memo, or the previous customer's notes
        // would remain beside the wrong name.
        g->setCurrentIndex(g->model()->index(0, 0)); // BIANCHI ANNA, no notes
        nascosto = lista()->Memo1->toPlainText();
        esc();
    }});
    Apri_lista_clienti(clienti, QStringLiteral("rossi mario"), 0, 2, 0);
    EXPECT_EQ(testo, QStringLiteral("paga a 30 gg\nchiamare dopo le 15\nritira in magazzino"));
    EXPECT_EQ(nascosto, QString());
}

TEST_F(ListaClienti, LayoutIsSavedPerUserAndRestoredAndADamagedFileLeavesTheDesign)
{
    const QString file = config(QStringLiteral("_DBCLI.INI"));
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        // Columns are found by name because their position changes below. The hidden town, the
        // width of 333 and the move to first place are the changes that the saved file must bring
        // back.
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISLOCALITA")), false);
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")), false); // cannot be hidden
        g->header()->resizeSection(g->columnByName(QStringLiteral("DBG_LISINDIRIZZO")), 333);
        g->moveColumn(g->columnByName(QStringLiteral("DBG_LISINDIRIZZO")), 0);
        // The layout is written by this command; the Esc after it just leaves the list.
        lista()->Voce_menu(QStringLiteral("MENU_SALVA"))->trigger();
        esc();
    }});
    Apri_lista_clienti(clienti, {}, 0, 2, 0);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(IniFile::read(file.toStdString(), QStringLiteral("DBG_LISLOCALITA"), QStringLiteral("Visible")),
              QStringLiteral("0"));
    EXPECT_EQ(IniFile::read(file.toStdString(), QStringLiteral("DBG_LISINDIRIZZO"), QStringLiteral("ColIndex")),
              QStringLiteral("0"));

    // The starting values are the opposite of the saved layout, so a script that did not run would
    // be noticed.
    struct Visto
    {
        bool localita = true, rag_soc = false;
        int larghezza = 0, posizione = -1;
    };
    // Opens the list again and reads the layout it came up with. It serves the good file and both
    // damaged ones.
    auto guarda = [&](Visto &v) {
        nella_lista({[&](QWidget *) {
            ui::DataGrid *g = griglia();
            v.localita = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISLOCALITA")));
            v.rag_soc = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")));
            const int ind = g->columnByName(QStringLiteral("DBG_LISINDIRIZZO"));
            v.larghezza = g->header()->sectionSize(ind);
            // The logical index stays with the column when it is moved; the visual index is its
            // place on screen, which was set to 0.
            v.posizione = g->header()->visualIndex(ind);
            esc();
        }});
        Apri_lista_clienti(clienti, {}, 0, 2, 0);
    };
    Visto salvato;
    guarda(salvato);
    EXPECT_FALSE(salvato.localita);
    EXPECT_TRUE(salvato.rag_soc);
    EXPECT_EQ(salvato.larghezza, 333);
    EXPECT_EQ(salvato.posizione, 0);

    // Damaged files: garbage bytes, impossible sizes.
    static const char binario[] = "\x00\xff\xfe[GRIGLIA\nTop=\x01\n[DBG_LISINDIRIZZO]\nWidth=abc\nColIndex=999\n";
    // The first text starts with a zero byte, so its length is given explicitly: as a plain C
    // string it would end there and the file would be empty. The -1 drops the terminator.
    const QByteArray danni[] = {
        QByteArray(binario, sizeof binario - 1),
        QByteArray("[GRIGLIA]\nTop=-5\nLeft=-5\nWidth=-300\nHeight=0\n[DBG_LISINDIRIZZO]\nWidth=0\nColIndex=-3\n"),
    };
    for (const QByteArray &danno : danni) {
        QFile f(file);
        // Truncated before each write, so nothing of the previous file is left behind the new
        // contents.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(danno);
        f.close();
        Visto v;
        guarda(v);
        EXPECT_TRUE(v.localita);
        // 250 and 6 are the width and place the column has by design. Text in place of a number,
        // zero, negative and far too large values must all be dropped in favour of them.
        EXPECT_EQ(v.larghezza, 250);
        EXPECT_EQ(v.posizione, 6);
    }
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaClienti, AdvancedFilterBuildsTheConditionAndTheListShowsItsRows)
{
    QString memo;
    QStringList righe, errori;
    nella_lista({[&](QWidget *) {
        // Queued before the menu command, because that command shows the dialog and returns only
        // after it has closed.
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral(" Filtro Manuale"));
            // An empty condition and a broken one are refused.
            EXPECT_FALSE(f->Applica_condizione());
            f->MEMO_FILTRO->setPlainText(QStringLiteral("LOCALITA = = 'X'"));
            EXPECT_FALSE(f->Applica_condizione());
            f->Pulisci();
            // The two list boxes run in parallel: one holds the field names, the other what the
            // user picks from. The row of LOCALITA in the first is therefore selected in the
            // second.
            f->LBOX_DATI->setCurrentRow(f->LBOX_CAMPI->row(f->LBOX_CAMPI->findItems("LOCALITA", Qt::MatchExactly)[0]));
            f->Scegli_campo();
            f->LBOX_FILTRI->setCurrentRow(2); // "=  Uguale"
            f->Scegli_operatore();
            auto *dato = static_cast<QLineEdit *>(f->ED_DATO);
            EXPECT_TRUE(dato->hasFocus());
            dato->setText(QStringLiteral("MILANO"));
            // Enter in the value box completes the condition and puts the quotes round the text,
            // so the user types just MILANO.
            invio(dato);
            EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("LOCALITA='MILANO'"));
            EXPECT_TRUE(f->Applica_condizione());
            // Sets the sort order, which ends up as ORDER BY UPPER(RAG_SOC) in the memo checked
            // below.
            f->Cambia_posizione(0); // the name, first column of the list
            f->Conferma();
        }});
        lista()->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        memo = lista()->MEMO_FILTRORET->toPlainText();
        // Two of the five customers are in Milan. Being sorted by name, FERRAMENTA comes first,
        // and Enter chooses it as record 1.
        righe = righe_risultato();
        invio(risultato());
    }});
    const int scelto = Apri_lista_clienti(clienti, {}, 0, 2, 0);
    EXPECT_EQ(memo, QStringLiteral("WHERE (LOCALITA='MILANO')  \nORDER BY UPPER(RAG_SOC)"));
    EXPECT_EQ(righe, (QStringList{QStringLiteral("FERRAMENTA"), QStringLiteral("L'ANGOLO DEL GUSTO")}));
    EXPECT_EQ(scelto, 1);
    errori = messaggi();
    EXPECT_EQ(errori, (QStringList{QStringLiteral("ATTENZIONE ! Nessun filtro impostato."),
                                   QStringLiteral("ATTENZIONE ! Il Filtro è errato.")}));
}

TEST_F(ListaClienti, SuppliersListShowsTheirNameAndSearchesTheirNotes)
{
    apri(fornitori);
    const Anagrafica kFornitori[] = {
        {40, 1, "ACME", "FORNITURE", "MILANO", "", "consegna il lunedi", ""},
        {40, 2, "BETA", "", "ROMA", "", "", ""},
    };
    for (const Anagrafica &a : kFornitori)
        scrivi(fornitori, a);
    fornitori.Unlock(0);
    QString mostrato;
    QStringList trovati;
    nella_lista({[&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Fornitori"));
        ui::DataGrid *g = FM_LISTAFORNITORI->DBG_LIS;
        // In the list the name is joined with its continuation, "ACME FORNITURE"; after the search
        // on the notes the result gives ACME alone.
        mostrato =
            g->currentIndex().siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISRAG_SOC"))).data().toString();
        g->setCurrentIndex(g->currentIndex().siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISNOTE1"))));
        focusOn(g);
        press(g, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // A fragment from inside "consegna il lunedi", so the match need not begin or end at a
        // word.
        type(nullptr, QStringLiteral("luned"));
        invio();
        QAbstractItemModel *r = FM_LISTAFORNITORI->DBG_SQL->model();
        for (int i = 0; r && i < r->rowCount(); ++i)
            trovati << r->index(i, 0).data().toString();
        invio(FM_LISTAFORNITORI->DBG_SQL);
    }});
    EXPECT_EQ(Apri_lista_fornitori(fornitori, {}, 40, 1, 1), 1);
    EXPECT_EQ(mostrato, QStringLiteral("ACME FORNITURE"));
    EXPECT_EQ(trovati, QStringList{QStringLiteral("ACME")}); // a search on the notes: the bare name
    EXPECT_EQ(fornitori.RecNo(), 1u);
}

// The suppliers list paints its focused row grey with the cell light green;
// the customers list keeps the grid's own colours.
TEST_F(ListaClienti, SuppliersPaintTheFocusedRowCustomersKeepTheGridsColours)
{
    apri(fornitori);
    scrivi(fornitori, {40, 1, "ACME", "", "MILANO", "", "", ""});
    scrivi(fornitori, {40, 2, "BETA", "", "ROMA", "", "", ""});
    fornitori.Unlock(0);
    QColor cella, riga;
    // The colours of the focused cell and of the cell beside it, then Esc.
    auto colori = [&](ui::DataGrid *(*griglia_di)()) {
        // The function pointer is captured by value: the script runs after this lambda has
        // returned, when a reference to its parameter would no longer be valid.
        nella_lista({[&, griglia_di](QWidget *) {
            ui::DataGrid *g = griglia_di();
            focusOn(g);
            cella = Colore_cella(g, g->currentIndex());
            riga = Colore_cella(g, g->currentIndex(), true);
            esc(g);
        }});
    };
    const QColor cella_corrente(216, 233, 216), riga_corrente(0xF0, 0xF0, 0xF0);
    colori([] { return FM_LISTAFORNITORI->DBG_LIS; });
    EXPECT_EQ(Apri_lista_fornitori(fornitori, {}, 40, 1, 1), 0);
    EXPECT_TRUE(Vicino(cella, cella_corrente)) << cella.name().toStdString();
    EXPECT_EQ(riga, riga_corrente);
    colori(&griglia);
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 12, 1, 1), 0);
    // The same two colours are checked the other way round, so a change that painted both lists
    // alike would fail here.
    EXPECT_FALSE(Vicino(cella, cella_corrente)) << cella.name().toStdString();
    EXPECT_NE(riga, riga_corrente);
}

TEST_F(ListaClienti, WithoutTheNotesTableTheNoteColumnsHideAndTheListWorks)
{
    // Possible because SetUp closed the table. The list then cannot open the notes, and must say
    // so once and carry on.
    std::filesystem::remove(area->anno() / "CLINOTE.DBF");
    bool pannello = true, nota1 = true;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        pannello = lista()->PN_G_NOT->isVisible();
        nota1 = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISNOTE1")));
        invio(g);
    }});
    // The list still does its job: Enter chooses FERRAMENTA, record 1, although the notes panel
    // and the first note column are hidden.
    EXPECT_EQ(Apri_lista_clienti(clienti, QStringLiteral("ferramenta"), 0, 2, 0), 1);
    EXPECT_FALSE(pannello);
    EXPECT_FALSE(nota1);
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].contains(QStringLiteral("CLINOTE"))) << messaggi()[0].toStdString();
}

// Ticks in the chooser act at once, while it is still open: a column is
// hidden, the name column keeps its tick, and a note column whose table
// cannot be opened stays hidden with its tick cleared.
TEST_F(ListaClienti, TheChooserActsAtTheTick)
{
    std::filesystem::remove(area->anno() / "CLINOTE.DBF");
    bool localita = true, nome = false, nota1 = true;
    // Both start as the opposite of what is expected: the name's tick must be put back and the
    // note's taken away.
    Qt::CheckState spunta_nome = Qt::Unchecked, spunta_nota = Qt::Checked;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        lista()->MENUClick(QStringLiteral("MENU_COLONNE"));
        QTreeWidget *t = lista()->TTLC_GRIGLIA;
        // Finds a row by the caption in its first column; the tick is in column 1. A missing
        // caption gives null, which the ASSERT below stops before it is used.
        const auto riga = [t](const char *didascalia) -> QTreeWidgetItem * {
            const auto trovate = t->findItems(QString::fromUtf8(didascalia), Qt::MatchExactly, 0);
            return trovate.isEmpty() ? nullptr : trovate.front();
        };
        QTreeWidgetItem *r_loc = riga("località"), *r_nome = riga("ragione sociale"), *r_nota = riga("note 1");
        ASSERT_TRUE(r_loc && r_nome && r_nota);
        // The three ticks are read back without running events in between, so the list must react
        // within setCheckState itself.
        r_loc->setCheckState(1, Qt::Unchecked);
        r_nome->setCheckState(1, Qt::Unchecked);
        r_nota->setCheckState(1, Qt::Checked);
        localita = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISLOCALITA")));
        nome = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")));
        nota1 = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISNOTE1")));
        spunta_nome = r_nome->checkState(1);
        spunta_nota = r_nota->checkState(1);
        EXPECT_TRUE(t->isVisible());
        // The chooser takes the first Esc and the list the second.
        esc(t);
        esc(g);
    }});
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 0, 2, 0), 0);
    EXPECT_FALSE(localita);
    EXPECT_TRUE(nome);
    EXPECT_EQ(spunta_nome, Qt::Checked);
    EXPECT_FALSE(nota1);
    EXPECT_EQ(spunta_nota, Qt::Unchecked);
}

TEST_F(ListaClienti, ABigTableOpensAndSeeksReadingOnlyAWindowOfRecords)
{
    // Records read by the grid stay far below the table's size.
    constexpr int kClientiMolti = 3000;
    for (int i = 0; i < kClientiMolti; ++i) {
        clienti.AppendBlank();
        clienti.ReplaceLong("MMCC", 30);
        clienti.ReplaceLong("SSSS", i + 1);
        // Padded with zeros to five digits so that name order equals number order: without them
        // CLIENTE 10 would come before CLIENTE 2.
        clienti.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i, 5, 10, QLatin1Char('0')));
        clienti.Commit();
    }
    clienti.Unlock(0);
    uint64_t aperta = 0, cercata = 0;
    QString trovato, evidenziato;
    nella_lista({[&](QWidget *) {
        auto *modello = dynamic_cast<ui::BrowseModel *>(griglia()->gridModel());
        ASSERT_NE(modello, nullptr);
        // The model's count of records read keeps growing, so it is noted here and again after the
        // seek; the difference is the cost of the seek.
        aperta = modello->recordsRead();
        // Far from the top: the grid's row is counted, never guessed.
        type(nullptr, QStringLiteral("cliente 02500"));
        invio();
        pump(5);
        trovato = nome_corrente();
        // The grid's highlighted row and the table's record are taken separately and must agree,
        // even 2,400 names further down.
        evidenziato = griglia()->currentIndex().data().toString();
        cercata = modello->recordsRead();
        esc();
    }});
    Apri_lista_clienti(clienti, QStringLiteral("cliente 00100"), 0, 2, 0);
    EXPECT_EQ(trovato, QStringLiteral("CLIENTE 02500"));
    EXPECT_EQ(evidenziato, QStringLiteral("CLIENTE 02500"));
    // Opening may read fewer than 3000/4 = 750 records; a grid that loaded the whole table would
    // exceed that at once.
    EXPECT_LT(aperta, uint64_t(kClientiMolti / 4));
    // Each typed character seeks once and reads at most the grid's window.
    const uint64_t ricerche = QStringLiteral("cliente 02500").size() + 1;
    // The 13 characters and the Enter make 14, so the records read since opening, divided by 14,
    // must be below the model's window size.
    EXPECT_LT((cercata - aperta) / ricerche, uint64_t(ui::BrowseModel::kWindow));
}

namespace {
// Font and colour dialogs that answer with fixed choices.
struct SceltePrefissate : ui::ScriptedFileDialogs
{
    // Changes family and weight on the font it is given and leaves the rest. Returning true means
    // the user confirmed.
    bool font(QFont &f) override
    {
        f.setFamily(QStringLiteral("DejaVu Serif"));
        f.setBold(true);
        return true;
    }
    bool colour(QColor &c) override
    {
        c = QColor(10, 20, 30);
        return true;
    }
};
} // namespace

TEST_F(ListaClienti, FontAndColourOfAColumnAreKeptAndAFolderThatCannotBeMadeIsReported)
{
    // The call hands back the dialogs in use until now. They are put in place again after the
    // first opening, so that later tests do not get the fixed answers.
    auto precedente = ui::setFileDialogs(std::make_unique<SceltePrefissate>());
    const QString file = config(QStringLiteral("_DBCLI.INI"));
    QString codice;
    nella_lista({[&](QWidget *) {
        // The font and colour commands apply to the column with the focus, so the code column is
        // chosen first.
        su_colonna("DBG_LISMMCC");
        codice = griglia()->currentIndex().data().toString();
        lista()->MENUClick(QStringLiteral("MENU_FONT"));
        lista()->MENUClick(QStringLiteral("MENU_COLORE"));
        lista()->MENUClick(QStringLiteral("MENU_SALVA"));
        esc();
    }});
    Apri_lista_clienti(clienti, {}, 12, 1, 2);
    ui::setFileDialogs(std::move(precedente));
    EXPECT_EQ(codice, QStringLiteral("12")); // "@ZE 9999", trimmed
    const std::filesystem::path ini = file.toStdString();
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("DBG_LISMMCC"), QStringLiteral("FontName")),
              QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("DBG_LISMMCC"), QStringLiteral("FontBold")), QStringLiteral("1"));
    // The colour is stored as one number with red in the lowest byte, then green, then blue: 10 +
    // 20*256 + 30*65536 = 1971210.
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("DBG_LISMMCC"), QStringLiteral("Color")),
              QString::number(10 | 20 << 8 | 30 << 16));

    QColor colore;
    bool grassetto = false;
    nella_lista({[&](QWidget *) {
        const QModelIndex i =
            griglia()->currentIndex().siblingAtColumn(griglia()->columnByName(QStringLiteral("DBG_LISMMCC")));
        // In this second opening nothing has been set by hand, so the colour and the weight can
        // come only from the saved file.
        colore = i.data(Qt::BackgroundRole).value<QBrush>().color();
        grassetto = i.data(Qt::FontRole).value<QFont>().bold();
        // The program folder is a file: CONFIG cannot be made.
        QFile f(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("NON_CARTELLA")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // A folder cannot be created beneath an ordinary file, so making CONFIG here fails on any
        // system, whatever the user's rights.
        lista()->Cartella_config = f.fileName() + QStringLiteral("/CONFIG");
        lista()->MENUClick(QStringLiteral("MENU_SALVA"));
        esc();
    }});
    Apri_lista_clienti(clienti, {}, 12, 1, 2);
    EXPECT_EQ(colore, QColor(10, 20, 30));
    EXPECT_TRUE(grassetto);
    // One message in all: the first save, into the normal folder, must have raised none.
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].startsWith(
        QStringLiteral("ATTENZIONE !\n\nImpossibile creare l'area per il salvataggio delle impostazioni.")));
}

// A letter with Shift starts no seek; the name typed plainly seeks from
// its first letter and Enter chooses the customer reached.
TEST_F(ListaClienti, AShiftedLetterStartsNoSeek)
{
    // ONTIVEROS is there as a trap: if the first letter of "monti" were lost, "onti" would seek
    // and reach this customer instead.
    scrivi(clienti, {20, 1, "ONTIVEROS LUIS", "", "ROMA", "", "", ""});
    scrivi(clienti, {20, 2, "MONTI GIOVANNI", "", "ROMA", "", "", ""});
    clienti.Unlock(0);
    QString box, raggiunto;
    bool aperto_con_shift = true;
    nella_lista({[&](QWidget *) {
        ASSERT_EQ(griglia()->focusedColumn(), griglia()->columnByName(QStringLiteral("DBG_LISRAG_SOC")));
        press(nullptr, Qt::Key_M, Qt::ShiftModifier, QStringLiteral("M"));
        // The box may exist and be hidden, so its visibility is asked as well.
        aperto_con_shift = griglia()->inputBox() != nullptr && griglia()->inputBox()->isVisible();
        type(nullptr, QStringLiteral("monti"));
        box = griglia()->inputBox() ? griglia()->inputBox()->text() : QString();
        invio();
        raggiunto = nome_corrente();
        invio();
    }});
    const int scelto = Apri_lista_clienti(clienti, QString(), 0, 2, 0);
    EXPECT_FALSE(aperto_con_shift);
    EXPECT_EQ(box, QStringLiteral("MONTI"));
    EXPECT_EQ(raggiunto, QStringLiteral("MONTI GIOVANNI"));
    // Five customers come from SetUp and two from here, so MONTI GIOVANNI is record 7.
    EXPECT_EQ(scelto, 7);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

// The column chooser: its status, with the toolbar and the menus off while
// it is open; leaving it goes back to the list on its first column.
TEST_F(ListaClienti, TheColumnChooserTurnsTheCommandsOffAndLeavesOnTheFirstColumn)
{
    // One picture of the status text, toolbar and column menu, taken once with the chooser open
    // and once after it has closed.
    struct Stato
    {
        QString testo;
        bool barra = true, menu = true;
    } durante, dopo;
    int colonna_dopo = -1, nome = -2;
    bool fuoco_dopo = false;
    const auto stato = [] {
        // If the menu is not found it counts as off. The check after closing, which wants it on,
        // would then fail.
        QMenu *col = lista()->findChild<QMenu *>(QStringLiteral("MENU_COL"));
        return Stato{lista()->SB_INFO->simpleText(), lista()->TB_BARRE->isEnabled(),
                     col && col->menuAction()->isEnabled()};
    };
    bool accanto = false, nascosta_dopo = false;
    nella_lista({[&](QWidget *) {
        // Starts away from the first column, so that the return to the name column can be told
        // from a focus that never moved.
        su_colonna("DBG_LISLOCALITA");
        lista()->MENUClick(QStringLiteral("MENU_COLONNE"));
        pump();
        // The chooser is the panel left of the grids, in the list itself.
        QWidget *scelta = lista()->TTLC_GRIGLIA;
        // The left edges are compared in the list's own coordinates, because the chooser and the
        // grid each measure from their own origin.
        accanto = scelta->isVisible() && scelta->parentWidget() == lista()->SPLITTER &&
                  scelta->mapTo(lista(), QPoint()).x() < griglia()->mapTo(lista(), QPoint()).x() &&
                  QApplication::focusWidget() == scelta;
        durante = stato();
        esc(scelta);
        nascosta_dopo = scelta->isHidden();
        dopo = stato();
        colonna_dopo = griglia()->focusedColumn();
        nome = griglia_colonna("DBG_LISRAG_SOC");
        // Asks the list for its focus widget, which tells where the keyboard goes inside this
        // window.
        fuoco_dopo = lista()->focusWidget() == griglia();
        esc(griglia());
    }});
    EXPECT_EQ(Apri_lista_clienti(clienti, QStringLiteral("ferramenta"), 0, 2, 0), 0);
    EXPECT_TRUE(accanto);
    EXPECT_TRUE(nascosta_dopo);
    EXPECT_EQ(durante.testo, QStringLiteral(" [Esc] Abbandona"));
    EXPECT_FALSE(durante.barra);
    EXPECT_FALSE(durante.menu);
    EXPECT_EQ(dopo.testo, Lista_base::Testo_stato);
    EXPECT_TRUE(dopo.barra);
    EXPECT_TRUE(dopo.menu);
    EXPECT_EQ(colonna_dopo, nome);
    EXPECT_TRUE(fuoco_dopo);
}

// Both lists: Calibri, 15 pixels in the cells and 13 in the headings, the
// headings centred (the code columns too, whose cells are right-aligned).
TEST_F(ListaClienti, BothListsUseCalibriWithCentredHeadings)
{
    apri(fornitori);
    scrivi(fornitori, {40, 1, "ACME", "", "MILANO", "", "", ""});
    fornitori.Unlock(0);
    struct Aspetto
    {
        QString famiglia;
        int celle = 0, intestazioni = 0, risultato = 0;
        Qt::Alignment mmcc, nome;
    } a;
    auto leggi = [&](ui::DataGrid *(*griglia_di)(), ui::DataGrid *(*sql_di)()) {
        // Cleared before each reading, so the suppliers cannot pass on values left from the
        // customers.
        a = Aspetto{};
        nella_lista({[&, griglia_di, sql_di](QWidget *) {
            ui::DataGrid *g = griglia_di();
            a.famiglia = g->font().family();
            a.celle = g->font().pixelSize();
            a.intestazioni = g->header()->font().pixelSize();
            a.risultato = sql_di()->font().pixelSize();
            // Alignment is read from the header data and not from the cells, which are aligned to
            // the right in the code columns.
            auto allineamento = [g](const char *nome) {
                return g->model()
                    ->headerData(g->columnByName(QString::fromLatin1(nome)), Qt::Horizontal, Qt::TextAlignmentRole)
                    .value<Qt::Alignment>();
            };
            a.mmcc = allineamento("DBG_LISMMCC");
            a.nome = allineamento("DBG_LISRAG_SOC");
            esc(g);
        }});
    };
    leggi(&griglia, &risultato);
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 12, 1, 1), 0);
    // The first round checks the customers, then opens the suppliers and refills the same
    // variable; the second applies the same checks to them.
    for (int giro = 0; giro < 2; ++giro) {
        EXPECT_EQ(a.famiglia, QStringLiteral("Calibri"));
        EXPECT_EQ(a.celle, 15);
        EXPECT_EQ(a.risultato, 15);
        EXPECT_EQ(a.intestazioni, 13);
        EXPECT_EQ(a.mmcc, Qt::AlignCenter);
        EXPECT_EQ(a.nome, Qt::AlignCenter);
        if (giro == 0) {
            leggi([] { return FM_LISTAFORNITORI->DBG_LIS; }, [] { return FM_LISTAFORNITORI->DBG_SQL; });
            EXPECT_EQ(Apri_lista_fornitori(fornitori, {}, 40, 1, 1), 0);
        }
    }
}

// The customers' status line: the status text with an empty panel beside
// it; the suppliers' is one text.
TEST_F(ListaClienti, OnlyTheCustomersStatusLineHasASecondEmptyPanel)
{
    apri(fornitori);
    scrivi(fornitori, {40, 1, "ACME", "", "MILANO", "", "", ""});
    fornitori.Unlock(0);
    struct Riga
    {
        int pannelli = -1;
        QString primo, secondo, testo;
    } r;
    // The pointer to the accessor is copied into the script, which runs after this lambda has
    // returned. The accessor is called there, once the form exists.
    auto leggi = [&r](ui::StatusBar *(*barra)()) {
        r = Riga{};
        nella_lista({[&r, barra](QWidget *) {
            ui::StatusBar *b = barra();
            r.pannelli = b->panelCount();
            r.primo = b->panelText(0);
            // A dash stands for no second panel, so that it differs from a panel that is there and
            // empty, as is expected here.
            r.secondo = r.pannelli > 1 ? b->panelText(1) : QStringLiteral("-");
            r.testo = b->simpleText();
            esc(griglia());
        }});
    };
    leggi([] { return FM_LISTACLIENTI->SB_INFO; });
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 12, 1, 1), 0);
    EXPECT_EQ(r.pannelli, 2);
    EXPECT_EQ(r.primo, Lista_base::Testo_stato);
    EXPECT_EQ(r.secondo, QString());
    EXPECT_EQ(r.testo, Lista_base::Testo_stato);

    r = Riga{};
    // The suppliers need a script of their own, because the one above sends its Esc to the
    // customers' grid.
    nella_lista({[&r](QWidget *) {
        r.pannelli = FM_LISTAFORNITORI->SB_INFO->panelCount();
        r.testo = FM_LISTAFORNITORI->SB_INFO->simpleText();
        esc(FM_LISTAFORNITORI->DBG_LIS);
    }});
    EXPECT_EQ(Apri_lista_fornitori(fornitori, {}, 40, 1, 1), 0);
    // No panels at all: the bar shows its text as a single line, the same text as the customers'
    // first panel.
    EXPECT_EQ(r.pannelli, 0);
    EXPECT_EQ(r.testo, Lista_base::Testo_stato);
}

namespace {
// The override cursor when a child is first added to the object.
struct Cursore_ai_figli : QObject
{
    std::vector<int> forme;
    // Notes the cursor's shape at the moment a child is added, or -1 when no override cursor is
    // set. It returns false so that the event goes on to the list as usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ChildAdded)
            forme.push_back(QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        return false;
    }
};
} // namespace

// The advanced filter is made with the hourglass and shows with the
// default cursor.
TEST_F(ListaClienti, TheAdvancedFilterIsMadeUnderTheHourglass)
{
    Cursore_ai_figli spia;
    // Starts at 0, which is not the -1 expected when the dialog appears without an override
    // cursor.
    int mostrato = 0;
    nella_lista({[&](QWidget *) {
        driveModal({[&](QWidget *d) {
            mostrato = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
            d->close();
        }});
        // Installed just before the command and removed right after it, so that children added to
        // the list at other times are not recorded.
        lista()->installEventFilter(&spia);
        lista()->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        lista()->removeEventFilter(&spia);
        esc(griglia());
    }});
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 0, 2, 0), 0);
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(spia.forme.empty());
    EXPECT_EQ(spia.forme.front(), int(Qt::WaitCursor)); // the dialog, a child of the list
    EXPECT_EQ(mostrato, -1);
}

// A tax code is six letters, two digits, a letter, two digits, a letter,
// three digits and a letter: its widest form shows whole in its column at
// the list's own width, in both lists.
TEST_F(ListaClienti, TheTaxCodeShowsWholeAtItsColumnsWidth)
{
    int manca = -1;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        const int c = g->columnByName(QStringLiteral("DBG_LISCOD_FISCAL"));
        // A missing column must stop here: cast to size_t, a negative number would index far
        // outside the column list.
        ASSERT_GE(c, 0);
        // The width comes from the column's definition and not from the header.
        const int larghezza = g->gridModel()->columns()[size_t(c)].width;
        // Pixels by which the text exceeds the room in the cell. Zero or less means it fits. The
        // sample has 6+2+1+2+1+3+1 = 16 characters, with the wide letter M in each letter's place.
        manca = g->cellTextWidth(c, QStringLiteral("MMMMMM00M00M000M")) - g->cellTextRoom(c, larghezza);
        esc(g);
    }});
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 0, 1, 0), 0);
    EXPECT_LE(manca, 0);
}
