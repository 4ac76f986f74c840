// The campaigns list behind its opener: the customer of each campaign, the
// choice and Esc, the list without search, the seek condition and the
// search of a customer by a word of its continuation line.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/liste/liste_documenti.h"
#include "lists/u_listacampagne.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens the campaigns list over three campaigns, of which only the first has a customer, and
// checks what the user sees and what the opener returns. The list moves the caller's own table, so
// the fixture keeps both tables as members and a script can read the current campaign from them. A
// choice returns the record number and leaving returns 0. Searches go through a second grid,
// DBG_SQL, whose Enter also chooses and whose Esc leads back to the list.
class ListaCampagne : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        campagne.Imposta_nome(QStringLiteral("CAMPAGNE"));
        clienti.Imposta_nome(QStringLiteral("CLIENTI"));
        apri(campagne);
        apri(clienti);
        // The blanks before FILIALE are deliberate: the list must join the three name fields into
        // "ROSSI SRL FILIALE NORD MILANO" with single spaces.
        aggiungi(clienti, {{"MMCC", 4101},
                           {"SSSS", 5},
                           {"RAG_SOC", "ROSSI SRL"},
                           {"DE_AGG1", "  FILIALE NORD"},
                           {"DE_AGG2", "MILANO"}});
        aggiungi(campagne, {{"NUMERO", 10}, {"MMCC", 4101}, {"SSSS", 5}, {"NOTE1", "PRIMAVERA"}});
        // With no customer code the list must leave both the code and the name blank, not show a
        // zero.
        aggiungi(campagne, {{"NUMERO", 20}, {"NOTE1", "SENZA CLIENTE"}});
        aggiungi(campagne, {{"NUMERO", 30}, {"NOTE1", "AUTUNNO"}});
    }
    // Valid only while the list is open, as the form pointer is null after it closes.
    static ui::DataGrid *griglia() { return FM_LISTACAMPAGNE->DBG_LIS; }
    // Reads the named column on the row the grid stands on, so it follows the arrow keys pressed
    // before it.
    static QString cella(const char *nome)
    {
        ui::DataGrid *g = griglia();
        return g->currentIndex().siblingAtColumn(g->columnByName(QString::fromLatin1(nome))).data().toString();
    }

    Tabella campagne, clienti;
};

} // namespace

TEST_F(ListaCampagne, OpensOnTheLastCampaignShowsItsCustomerAndEnterChooses)
{
    QString stato, titolo, nome10, mmcc20, nome20;
    nella_lista({[&](QWidget *m) {
        titolo = m->windowTitle();
        stato = FM_LISTACAMPAGNE->SB_INFO->simpleText();
        // The list opens on the last record and has moved the caller's table there, before any key
        // is pressed. Two steps up then pass campaign 20 and reach campaign 10, record 1.
        EXPECT_EQ(campagne.GetInteger("NUMERO"), 30);
        press(griglia(), Qt::Key_Up);
        mmcc20 = cella("DBG_LISMMCC");
        nome20 = cella("DBG_LISRAG_SOC");
        press(griglia(), Qt::Key_Up);
        nome10 = cella("DBG_LISRAG_SOC");
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_EQ(Apri_lista_campagne(campagne, &clienti, 1, true, {}, {}), 1);
    EXPECT_EQ(campagne.RecNo(), 1u);
    EXPECT_EQ(titolo, QStringLiteral(" Campagne"));
    EXPECT_EQ(stato, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata"));
    EXPECT_EQ(nome10, QStringLiteral("ROSSI SRL FILIALE NORD MILANO"));
    EXPECT_TRUE(mmcc20.isEmpty());
    EXPECT_TRUE(nome20.isEmpty());

    nella_lista({[&](QWidget *) { press(griglia(), Qt::Key_Escape); }});
    // The customers table is optional: the list must also open and close with a null pointer in
    // its place.
    EXPECT_EQ(Apri_lista_campagne(campagne, nullptr, 1, true, {}, {}), 0);
    EXPECT_EQ(FM_LISTACAMPAGNE, nullptr);
}

TEST_F(ListaCampagne, WithoutSearchTypingDoesNothingAndTheFiltersAreOff)
{
    // All three start true and must end false, so a menu or button that is not found cannot pass
    // for one that is disabled.
    bool filtri = true, ricerca = true, box = true;
    nella_lista({[&](QWidget *) {
        focusOn(griglia());
        type(nullptr, QStringLiteral("1"));
        box = griglia()->inputBox() != nullptr;
        // The filter menu is looked up by object name among the nested menus, and its enabled
        // state is read from the action that opens it.
        for (QMenu *m : FM_LISTACAMPAGNE->MENU_GRIGLIA->findChildren<QMenu *>())
            if (m->objectName() == QLatin1String("MENU_FIL"))
                filtri = m->menuAction()->isEnabled();
        ricerca = FM_LISTACAMPAGNE->TB_AVA->isEnabled();
        press(griglia(), Qt::Key_Return);
    }});
    // The fourth argument turns searching off. Enter still chooses, here record 3, the row the
    // list opened on.
    EXPECT_EQ(Apri_lista_campagne(campagne, &clienti, 1, false, {}, {}), 3);
    EXPECT_FALSE(box);
    EXPECT_FALSE(filtri);
    EXPECT_FALSE(ricerca);
}

TEST_F(ListaCampagne, SeekLeavesARecordThatFailsTheCondition)
{
    nella_lista({[&](QWidget *) {
        focusOn(griglia());
        type(nullptr, QStringLiteral("20"));
        // This Enter ends the typing and starts the seek; the one after it goes to the grid and
        // chooses.
        press(nullptr, Qt::Key_Return);
        press(griglia(), Qt::Key_Return);
    }});
    // The first condition is tested on the record a seek reaches, the second narrows the SQL
    // search. Number 20 is record 2 and fails the first, so Enter finally chooses record 3,
    // campaign 30.
    EXPECT_EQ(
        Apri_lista_campagne(campagne, &clienti, 1, true, QStringLiteral("NUMERO<>20"), QStringLiteral("A.NUMERO<>20")),
        3);
}

TEST_F(ListaCampagne, CustomerSearchFindsAWordOfTheContinuationLine)
{
    int righe = -1;
    nella_lista({[&](QWidget *) {
        // Called directly, without the input box. The lower-case "nord" must match NORD inside
        // DE_AGG1, so the search ignores case and looks beyond the first name field.
        FM_LISTACAMPAGNE->Ricerca_testo(griglia()->columnByName(QStringLiteral("DBG_LISRAG_SOC")),
                                        QStringLiteral("nord"));
        // No result object counts as -1, which tells a search that failed from one that ran and
        // found nothing.
        righe = FM_LISTACAMPAGNE->Risultato() ? int(FM_LISTACAMPAGNE->Risultato()->recordCount()) : -1;
        focusOn(FM_LISTACAMPAGNE->DBG_SQL);
        press(FM_LISTACAMPAGNE->DBG_SQL, Qt::Key_Return);
    }});
    // Null for the customers again: the search has to reach their names without the caller's
    // table. Record 1 is campaign 10.
    EXPECT_EQ(Apri_lista_campagne(campagne, nullptr, 1, true, {}, {}), 1);
    EXPECT_EQ(righe, 1) << messaggi().join('|').toStdString();
}

// The customers are joined under their own name: an opener's condition on
// CLIENTI fields narrows the search.
TEST_F(ListaCampagne, CustomerSearchTakesAConditionOnTheCustomer)
{
    // A second ROSSI, so "rossi" alone matches campaigns 10 and 40. Only the condition on TORINO
    // can narrow the result to 40, which is record 4.
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 6}, {"RAG_SOC", "ROSSI"}, {"DE_AGG2", "TORINO"}});
    aggiungi(campagne, {{"NUMERO", 40}, {"MMCC", 4101}, {"SSSS", 6}});
    QStringList numeri;
    nella_lista({[&](QWidget *) {
        const int colonna = griglia()->columnByName(QStringLiteral("DBG_LISRAG_SOC"));
        FM_LISTACAMPAGNE->Ricerca_testo(colonna, QStringLiteral("rossi"));
        ui::DataGrid *r = FM_LISTACAMPAGNE->DBG_SQL;
        // A failed search may leave the grid without a model; the loop then does not run and the
        // list of numbers stays empty.
        for (int i = 0; r->model() && i < r->model()->rowCount(); ++i)
            numeri << r->model()->index(i, r->columnByName(QStringLiteral("DBG_LISNUMERO"))).data().toString();
        focusOn(r);
        press(r, Qt::Key_Return);
    }});
    EXPECT_EQ(Apri_lista_campagne(campagne, &clienti, 1, true, {}, QStringLiteral("CLIENTI.DE_AGG2='TORINO'")), 4);
    EXPECT_EQ(numeri, QStringList{QStringLiteral("40")}) << messaggi().join('|').toStdString();
}

// The customer search sorts by the name alone (ROSSI before ROSSI SRL, the
// continuation lines left out), the result tells its keys, and both grids
// paint the focused row grey with its cell light green.
TEST_F(ListaCampagne, CustomerSearchSortsByTheNameAndThePaintingFollowsTheFocus)
{
    // ZETA decides the test: with continuation lines in the sort key, "ROSSI ZETA" would come
    // after "ROSSI SRL FILIALE NORD". By name alone ROSSI, campaign 40, comes first.
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 6}, {"RAG_SOC", "ROSSI"}, {"DE_AGG1", "ZETA"}});
    aggiungi(campagne, {{"NUMERO", 40}, {"MMCC", 4101}, {"SSSS", 6}});
    const QColor cella_corrente(216, 233, 216), riga_corrente(0xF0, 0xF0, 0xF0);
    QColor cella, riga, cella_sql;
    QString stato_sql;
    QStringList numeri;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        g->setCurrentIndex(g->currentIndex().siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISNUMERO"))));
        focusOn(g);
        cella = Colore_cella(g, g->currentIndex());
        // The third argument asks for the colour of the cell beside the current one, which shows
        // the row's colour without the cell's.
        riga = Colore_cella(g, g->currentIndex(), true);
        FM_LISTACAMPAGNE->Ricerca_testo(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")), QStringLiteral("rossi"));
        ui::DataGrid *r = FM_LISTACAMPAGNE->DBG_SQL;
        EXPECT_TRUE(FM_LISTACAMPAGNE->Risultato_visibile()) << messaggi().join('|').toStdString();
        focusOn(r);
        // The status text and the colours follow the focus, so pending events are run before they
        // are read.
        pump(2);
        stato_sql = FM_LISTACAMPAGNE->SB_INFO->simpleText();
        for (int i = 0; r->model() && i < r->model()->rowCount(); ++i)
            numeri << r->model()->index(i, r->columnByName(QStringLiteral("DBG_LISNUMERO"))).data().toString();
        cella_sql = Colore_cella(r, r->currentIndex());
        // Two levels to leave: the first Esc closes the result, the second the list, and the
        // opener returns 0.
        press(r, Qt::Key_Escape);
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_campagne(campagne, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(numeri, (QStringList{QStringLiteral("40"), QStringLiteral("10")})) << messaggi().join('|').toStdString();
    EXPECT_EQ(stato_sql, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    EXPECT_TRUE(Vicino(cella, cella_corrente)) << cella.name().toStdString();
    EXPECT_EQ(riga, riga_corrente);
    EXPECT_TRUE(Vicino(cella_sql, cella_corrente)) << cella_sql.name().toStdString();
}
