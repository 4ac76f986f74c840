// The price-lists window driven by a scripted user: the row chosen with
// Enter or a double click goes back to the document line.

#include "../lib/listini_prova.h"
#include "liste_fixture.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lists/u_listini.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture for the price-lists window. SetUp writes one article that yields three rows and one that
// has just a code, then each test queues a script with nella_lista and calls Apri_lista_listini,
// which runs the script while the window is open. The outcome is read back from the
// Parametri_listini passed in, so the script has to be queued before the call.
class Listini : public ListeFixture, public Tabelle_listini
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        Sessione_corrente().Anno_lavoro = 2025;
        apri_tabelle();
        for (Tabella *t : {&articoli, &listini, &classi, &agenti, &magazzino, &iva, &causali, &fatmov})
            aperte.push_back(t);
        // The price of 100 with commission 7 gives the row of list 1, and the last cost of 80
        // gives "Costo Ultimo".
        articolo = aggiungi(articoli, {{"CODICE", "A1"}, {"PREZZO_1", 100}, {"PROV_1", 7}, {"COSTO_ULT", 80}});
        vuoto = aggiungi(articoli, {{"CODICE", "A2"}});
        // This sale is the source of the middle row, "Prezzo al 10.01.2025", at 95.5.
        vendita(fatmov, QDate(2025, 1, 10), 95.5, fattura);
    }
    void TearDown() override
    {
        Sessione_corrente().Anno_lavoro = 0;
        ListeFixture::TearDown();
    }
    // A customer line with the costs shown.
    Parametri_listini riga(uint32_t rec)
    {
        Parametri_listini p = parametri(rec);
        p.mmcc = 1201;
        p.ssss = 1;
        p.costi = true;
        // 99 differs from the 7 and -1 the choices can yield, so a commission still at 99 shows
        // that nothing was written back.
        p.provvigione = 99;
        return p;
    }
    static QTreeWidget *albero(QWidget *m) { return child<QTreeWidget>(m, "DTL_LISTINI"); }
    // Puts the focus on row n of the list.
    static void vai(QWidget *m, int n)
    {
        QTreeWidget *t = albero(m);
        // The current row is set before the focus, so a key pressed next acts on row n.
        t->setCurrentItem(t->topLevelItem(n));
        focusOn(t);
    }

    uint32_t articolo = 0, vuoto = 0;
};

TEST_F(Listini, EnterChoosesTheFocusedRow)
{
    struct Caso
    {
        int riga;
        double prezzo, sconto1, sconto2, sconto_listino, provvigione;
    } casi[] = {
        {0, 100, 0, 0, 0, 7},   // price list 1: its commission
        {1, 95.5, 5, 2, 1, -1}, // "Prezzo al": the caller keeps its commission
        {2, 80, 0, 0, 0, -1},   // "Costo Ultimo"
    };
    // Each pass takes a new line from riga, because the call overwrites its price, discounts and
    // commission.
    for (const Caso &c : casi) {
        QStringList righe;
        QString titolo;
        nella_lista({[&](QWidget *m) {
            titolo = m->windowTitle();
            // The rows are copied before Enter is pressed, while the list still exists.
            for (int i = 0; i < albero(m)->topLevelItemCount(); ++i)
                righe << albero(m)->topLevelItem(i)->text(0);
            vai(m, c.riga);
            press(albero(m), Qt::Key_Return);
        }});
        Parametri_listini p = riga(articolo);
        // Stops here if no row was chosen, since the values below would then say nothing about the
        // choice.
        ASSERT_TRUE(Apri_lista_listini(p)) << c.riga;
        EXPECT_EQ(titolo, QStringLiteral(" Listini - Costi - Ultimi Prezzi"));
        EXPECT_EQ(righe, (QStringList{"1", "Prezzo al 10.01.2025", "Costo Ultimo"}));
        EXPECT_DOUBLE_EQ(p.prezzo, c.prezzo) << c.riga;
        EXPECT_DOUBLE_EQ(p.sconto1, c.sconto1) << c.riga;
        EXPECT_DOUBLE_EQ(p.sconto2, c.sconto2) << c.riga;
        EXPECT_DOUBLE_EQ(p.sconto_listino, c.sconto_listino) << c.riga;
        EXPECT_DOUBLE_EQ(p.provvigione, c.provvigione) << c.riga;
        EXPECT_EQ(FM_LISTINI, nullptr);
    }
}

TEST_F(Listini, DoubleClickChoosesAndTheWindowShowsItsBands)
{
    QStringList bande, testate;
    bool tipo_nascosto = false;
    nella_lista({[&](QWidget *m) {
        for (const char *b : {"BANDA1", "BANDA2", "BANDA3"})
            bande << child<QLabel>(m, b)->text();
        QTreeWidget *t = albero(m);
        QHeaderView *h = t->header();
        // Walks the columns in the order they appear on screen: v is a visual position, and
        // logicalIndex turns it into the column number that isSectionHidden and text expect.
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                testate << t->headerItem()->text(h->logicalIndex(v));
        // Column 8 is hidden from the user but still carries the row's type, "1" for the
        // price-list row.
        tipo_nascosto = t->isColumnHidden(8) && t->topLevelItem(0)->text(8) == u"1";
        vai(m, 1);
        // The signal is emitted directly, so the test needs no mouse position; row 1 must then
        // give 95.5.
        emit t->itemDoubleClicked(t->topLevelItem(1), 0);
    }});
    Parametri_listini p = riga(articolo);
    ASSERT_TRUE(Apri_lista_listini(p));
    EXPECT_DOUBLE_EQ(p.prezzo, 95.5);
    EXPECT_EQ(bande, (QStringList{"[ENTER]/doppio Click del Mouse per selezionare", "% Sconti per le Vendite",
                                  "% Sconto Acquisti"}));
    EXPECT_EQ(testate, (QStringList{"Listino", "Prezzo", "% Provv.", "1", "2", "3", "Medio", "Medio"}));
    EXPECT_TRUE(tipo_nascosto);
}

TEST_F(Listini, EscAndEnterElsewhereChooseNothing)
{
    bool ancora_aperta = false;
    // Both steps run within the single call below. The first presses Enter with the focus on the
    // window instead of the list, and the second finds the window still open and leaves with
    // Escape.
    nella_lista({[&](QWidget *m) {
                     albero(m)->clearFocus();
                     m->setFocus();
                     press(m, Qt::Key_Return);
                     ancora_aperta = m->isVisible();
                 },
                 [&](QWidget *m) {
                     vai(m, 0);
                     press(albero(m), Qt::Key_Escape);
                 }});
    Parametri_listini p = riga(articolo);
    EXPECT_FALSE(Apri_lista_listini(p));
    EXPECT_TRUE(ancora_aperta);
    EXPECT_DOUBLE_EQ(p.prezzo, 0);
    EXPECT_DOUBLE_EQ(p.provvigione, 99);
    EXPECT_EQ(FM_LISTINI, nullptr);
}

TEST_F(Listini, NoRowsNoWindow)
{
    // The registered window is kept out of the way: it must not be reached.
    bool mostrata = false;
    // Replaces the hook that would show the window, so being called at all is recorded in the
    // flag.
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &) {
        mostrata = true;
        return -1;
    };
    Parametri_listini p = riga(vuoto);
    // riga turns the costs on; with them off, an article with no prices and no sales has no row
    // left to offer.
    p.costi = false;
    EXPECT_FALSE(Apri_lista_listini(p));
    EXPECT_FALSE(mostrata);
    EXPECT_DOUBLE_EQ(p.provvigione, 99);
    EXPECT_EQ(FM_LISTINI, nullptr);
}

} // namespace
