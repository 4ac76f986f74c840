// Hotels list and silent search over the caller's TRU_ALBE: the direct hit,
// the list opened where the typed name lands, Esc putting the caller's table
// back, the seek on the town, Ctrl+S and the per-user layout.

#include "lib/anagrafiche/alberghi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "liste_fixture.h"
#include "lists/u_listaalberghi.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>

using namespace vorn;
using namespace vorn::test;

namespace {

// One row of the TRU_ALBE table as the tests fill it; costo is written as a number and read back
// as the list shows it.
struct Albergo
{
    const char *codice, *nome, *localita;
    double costo;
};

// Record numbers follow this order.
const Albergo kAlberghi[] = {
    {"A1", "HOTEL ROMA", "MILANO", 120.5},
    {"B2", "GRAND HOTEL", "VENEZIA", 300},
    {"C3", "ALBERGO CENTRALE", "ASTI", 0},
    {"D4", "HOTEL ROMANO", "BARI", 80},
};

// Fills the hotels table afresh for each test and leaves it in a known order and on a known
// record. The list works on this same table object, so tests can follow the cursor through it
// while the window is open.
class ListaAlberghi : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        apri(alberghi);
        for (const Albergo &a : kAlberghi) {
            alberghi.AppendBlank();
            alberghi.ReplaceString("CODICE", QString::fromLatin1(a.codice));
            alberghi.ReplaceString("NOME", QString::fromLatin1(a.nome));
            alberghi.ReplaceString("LOCALITA", QString::fromLatin1(a.localita));
            alberghi.ReplaceDouble("COSTO", a.costo);
            alberghi.Commit();
        }
        alberghi.Unlock(0);
        // Order 3 and record 2 (GRAND HOTEL) differ from the order and record that the name
        // searches reach, so a table that is not put back shows up in the checks.
        alberghi.SetOrder(3);
        alberghi.Go(2); // the caller's order and record
    }
    // Reads the global form, so it can be called only while the list exists, that is from inside a
    // nella_lista step.
    static ui::DataGrid *griglia() { return FM_LISTAALBERGHI->DBG_LIS; }
    // Gives the text the grid displays, not the stored value: a cost of 120.5 comes back as
    // "120,50".
    static QString cella(ui::DataGrid *g, int riga, const char *colonna)
    {
        return g->model()->index(riga, g->columnByName(QString::fromLatin1(colonna))).data().toString();
    }
    QString nome() { return alberghi.GetTrimString("NOME"); }

    Tabella alberghi{QStringLiteral("TRU_ALBE")};
};

} // namespace

TEST_F(ListaAlberghi, ExactCodeInLowerCaseIsTakenWithoutTheList)
{
    int chiamate = 0;
    // The hook stands in for the window. The comma operator counts the call and then returns 0,
    // the same result the opener gives after Esc.
    Ganci_lib().liste.alberghi = [&](Tabella &, Parametri_lista_alberghi &) { return ++chiamate, 0; };
    EXPECT_EQ(Apri_lista_alberghi(alberghi, QStringLiteral(" b2 "), 1, false), 2);
    EXPECT_EQ(chiamate, 0);
    EXPECT_EQ(Apri_lista_alberghi(alberghi, QStringLiteral("B2"), 1, true), 0); // forced list, Esc
    EXPECT_EQ(chiamate, 1);
}

// A text that begins no name opens the list on the first hotel, not where
// the soft seek stopped.
TEST_F(ListaAlberghi, TextBeginningNoNameOpensTheListOnTheFirstHotel)
{
    QString aperta;
    Ganci_lib().liste.alberghi = [&](Tabella &t, Parametri_lista_alberghi &) {
        aperta = t.GetTrimString("NOME");
        return 0;
    };
    // By name, "B" falls between ALBERGO CENTRALE and GRAND HOTEL, so a soft seek would stop on
    // GRAND HOTEL. The expected hotel is the first of the order instead.
    EXPECT_EQ(Apri_lista_alberghi(alberghi, QStringLiteral("b"), 2, false), 0);
    EXPECT_EQ(aperta, QStringLiteral("ALBERGO CENTRALE"));
    EXPECT_EQ(Apri_lista_alberghi(alberghi, QStringLiteral("grand"), 2, true), 0);
    EXPECT_EQ(aperta, QStringLiteral("GRAND HOTEL"));
}

TEST_F(ListaAlberghi, PartialNameOpensOnTheFirstMatchAndEscPutsTheTableBack)
{
    // The values are copied out while the list is open. After Esc the table is back on record 2,
    // and nome() would give GRAND HOTEL.
    QString aperta, stato, costo;
    // The steps are handed over before the opener is called, because the opener returns only once
    // the list has been closed.
    nella_lista({[&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral(" Alberghi"));
        aperta = nome();
        stato = FM_LISTAALBERGHI->SB_INFO->simpleText();
        costo = cella(griglia(), griglia()->currentIndex().row(), "DBG_LISCOSTO");
        press(nullptr, Qt::Key_Escape);
    }});
    // Both HOTEL ROMA and HOTEL ROMANO begin with this text; the shorter name sorts first, so the
    // list opens on record 1.
    EXPECT_EQ(Apri_lista_alberghi(alberghi, QStringLiteral("hotel r"), 2, false), 0);
    EXPECT_EQ(aperta, QStringLiteral("HOTEL ROMA"));
    EXPECT_EQ(stato, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    EXPECT_EQ(costo, QStringLiteral("120,50"));
    EXPECT_EQ(alberghi.IndexOrd(), 3);
    EXPECT_EQ(alberghi.RecNo(), 2u);
}

TEST_F(ListaAlberghi, TypingInTheTownColumnSeeksTheTownAndCtrlSSearchesTheName)
{
    QString citta;
    QStringList trovati;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        // Only the column changes and the row stays. The current column decides which field the
        // typed text is sought in.
        g->setCurrentIndex(
            g->model()->index(g->currentIndex().row(), g->columnByName(QStringLiteral("DBG_LISLOCALITA"))));
        focusOn(g);
        type(nullptr, QStringLiteral("ba"));
        press(nullptr, Qt::Key_Return);
        citta = alberghi.GetTrimString("LOCALITA");
        g->setCurrentIndex(g->currentIndex().siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISNOME"))));
        focusOn(g);
        // Ctrl+S carries the control character 0x13 as its text (S is 0x53, and 0x53 & 0x1F is
        // 0x13), as a real keyboard event would.
        press(g, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        type(nullptr, QStringLiteral("roma"));
        press(nullptr, Qt::Key_Return);
        // The matches appear in a second grid, DBG_SQL, with rows of its own; DBG_LIS keeps
        // showing the whole table.
        ui::DataGrid *r = FM_LISTAALBERGHI->DBG_SQL;
        for (int i = 0; i < r->model()->rowCount(); ++i)
            trovati << cella(r, i, "DBG_LISNOME");
        // Row 1 of the result is HOTEL ROMANO, which is record 4 of the table, so the opener has
        // to return 4 and not the row number.
        r->setCurrentIndex(r->model()->index(1, 0));
        press(r, Qt::Key_Return);
    }});
    EXPECT_EQ(Apri_lista_alberghi(alberghi, {}, 1, true), 4);
    EXPECT_EQ(citta, QStringLiteral("BARI"));
    EXPECT_EQ(trovati, (QStringList{QStringLiteral("HOTEL ROMA"), QStringLiteral("HOTEL ROMANO")}));
    // A choice leaves the caller's table on the chosen record, unlike Esc, which puts the old one
    // back.
    EXPECT_EQ(nome(), QStringLiteral("HOTEL ROMANO"));
}

TEST_F(ListaAlberghi, SilentSearchByCodeOrWholeName)
{
    // One search and its expected outcome. With propria set the function gets nullptr instead of
    // the fixture's table and must still find the hotel.
    struct Caso
    {
        const char *testo;
        int ordine;
        bool propria;
        int risultato;
        const char *codice;
    };
    const Caso casi[] = {
        {"c3", 1, false, 3, "C3"},
        {"C3", 5, true, 3, "C3"}, // outside 1-2: by code
        {"hotel roma", 2, true, 1, "A1"},
        {"HOTEL", 2, false, 0, ""}, // the beginning is not enough
        {"", 1, true, 0, ""},
    };
    for (const Caso &c : casi) {
        // Both outputs start with text in them, so a miss has to empty them and not merely leave
        // them alone.
        QString n = QStringLiteral("x"), cod = QStringLiteral("y");
        const int r =
            Trova_albergo(QString::fromLatin1(c.testo), n, cod, c.ordine, c.propria ? nullptr : &alberghi, true);
        EXPECT_EQ(r, c.risultato) << c.testo;
        EXPECT_EQ(cod, QString::fromLatin1(c.codice)) << c.testo;
        EXPECT_EQ(n, r == 1 ? QStringLiteral("HOTEL ROMA") : r == 0 ? QString() : n) << c.testo;
    }
}

TEST_F(ListaAlberghi, LayoutIsSavedPerUserAndRestored)
{
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISCATEGORIA")), false);
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISNOME")), false); // cannot be hidden
        g->moveColumn(g->columnByName(QStringLiteral("DBG_LISLOCALITA")), 0);
        // The layout is written by this menu entry, before Esc closes the list; the second opening
        // below has to read it back.
        FM_LISTAALBERGHI->Voce_menu(QStringLiteral("MENU_SALVA"))->trigger();
        press(nullptr, Qt::Key_Escape);
    }});
    Apri_lista_alberghi(alberghi, {}, 1, true);
    const QString file = config(QStringLiteral("_DBALB.INI"));
    ASSERT_TRUE(QFile::exists(file));
    // Each variable starts with a value the checks refuse, so a step that never ran cannot pass.
    bool categoria = true, nome_visibile = false;
    int posizione = -1;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        categoria = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISCATEGORIA")));
        nome_visibile = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISNOME")));
        // columnByName gives the logical index, which a move does not change; the place on screen
        // is the visual index.
        posizione = g->header()->visualIndex(g->columnByName(QStringLiteral("DBG_LISLOCALITA")));
        press(nullptr, Qt::Key_Escape);
    }});
    Apri_lista_alberghi(alberghi, {}, 1, true);
    EXPECT_FALSE(categoria);
    EXPECT_TRUE(nome_visibile);
    EXPECT_EQ(posizione, 0);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaAlberghi, TheColumnChooserLeavesTheMenusEnabled)
{
    QStringList spente;
    int menu = 0;
    nella_lista({[&](QWidget *) {
        FM_LISTAALBERGHI->Voce_menu(QStringLiteral("MENU_COLONNE"))->trigger();
        for (QAction *a : FM_LISTAALBERGHI->MENU_GRIGLIA->actions()) {
            ++menu;
            if (!a->isEnabled())
                spente << a->text();
        }
        // The column chooser is closed first and the list after it, since each Esc is meant for
        // one window.
        press(FM_LISTAALBERGHI->TTLC_GRIGLIA, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_alberghi(alberghi, QString(), 1, true), 0);
    // The count proves that the loop saw the menu entries; with no entries spente would be empty
    // as well.
    EXPECT_EQ(menu, 3);
    EXPECT_TRUE(spente.isEmpty()) << spente.join(u' ').toStdString();
}
