// The choice among articles sharing a code, opened by the code resolution:
// rows of the shared value only, looked-up description and supplier, Enter
// chooses, Esc ends the search.

#include "liste_fixture.h"

#include "../lib/tabelle_prova.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lists/u_listaaggiuntivi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QHeaderView>

using namespace vorn;
using namespace vorn::test;

namespace {

// Looks up a text with trova() and drives the modal list that opens when several articles answer
// to it. The call blocks while the list is shown, so the steps must be handed to nella_lista()
// beforehand. The result is the record number of the chosen article, or 0 when the user gives up.
// Both tables are opened through apri(), so the base closes them.
class ListaAggiuntivi : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        apri(articoli);
        apri(artagg);
        struct A
        {
            const char *codice, *desc, *bar, *forn;
        };
        // B200 and C300 share the bar code 8002, which is what makes the list necessary; D400 has
        // no supplier, for the empty cell.
        const A righe[] = {{"A100", "VITE", "8001", "ROS"},
                           {"B200", "DADO M8", "8002", "BIA"},
                           {"C300", "RONDELLA", "8002", "VER"},
                           {"D400", "BULLONE", "8003", ""}};
        for (const A &a : righe)
            rec[QString::fromLatin1(a.codice)] =
                aggiungi(articoli, {{"CODICE", a.codice}, {"DESC", a.desc}, {"CODICEBAR", a.bar}, {"ZFORN", a.forn}});
        aggiungi(artagg, {{"CODICE", "D400"}, {"CODAGG", "PROMO"}});
        // The code is in lower case on purpose: the list must still find article A100 and show its
        // description.
        aggiungi(artagg, {{"CODICE", "a100"}, {"CODAGG", "PROMO"}});
    }
    int trova(const QString &testo)
    {
        Articolo_cercato cercato{.testo = testo, .articoli = &articoli, .artagg = &artagg};
        return Trova_articolo(cercato);
    }
    static QString cella(QWidget *d, int riga, const char *colonna)
    {
        auto *g = child<ui::DataGrid>(d, "DBG_LIS");
        // Columns are found by name, so the checks do not depend on their order.
        return g->model()->index(riga, g->columnByName(QString::fromLatin1(colonna))).data().toString();
    }

    Tabella articoli{QStringLiteral("ARTICOLI")}, artagg{QStringLiteral("ARTAGG")};
    QHash<QString, uint32_t> rec;
};

} // namespace

TEST_F(ListaAggiuntivi, SharedEanChosenWithEnter)
{
    nella_lista({[](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral(" Articoli - Codici Aggiuntivi"));
        auto *g = child<ui::DataGrid>(d, "DBG_LIS");
        // Two of the four articles carry 8002. A failed ASSERT leaves just this step, so the keys
        // below would not be sent.
        ASSERT_EQ(g->model()->rowCount(), 2);
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("codice multiplo"));
        // The match came from the article's own bar code, so that is what the multiple code column
        // shows.
        EXPECT_EQ(cella(d, 0, "DBG_LISCODAGG"), QStringLiteral("8002"));
        EXPECT_EQ(cella(d, 1, "DBG_LISCODICE"), QStringLiteral("C300"));
        EXPECT_EQ(cella(d, 1, "DBG_LISDESC"), QStringLiteral("RONDELLA"));
        EXPECT_EQ(cella(d, 0, "DBG_LISZFORN"), QStringLiteral("BIA"));
        EXPECT_EQ(child<ui::StatusBar>(d, "SB_INFO")->simpleText(),
                  QStringLiteral(" [ Enter ] Seleziona       [ Esc ] Abbandona"));
        // The columns take the grid's width, also once the window is widened.
        d->resize(d->width() + 300, d->height());
        // Lets the pending layout work run before the widths are measured.
        QApplication::processEvents();
        int larghezza = 0;
        for (int c = 0; c < g->header()->count(); ++c)
            if (!g->header()->isSectionHidden(c))
                larghezza += g->header()->sectionSize(c);
        EXPECT_EQ(larghezza, g->viewport()->width());
        g->setFocus();
        press(g, Qt::Key_F10); // ignored
        // The list opens on its first row, B200, so one step down reaches C300.
        press(g, Qt::Key_Down);
        press(g, Qt::Key_Return);
    }});
    EXPECT_EQ(trova(QStringLiteral("8002")), int(rec["C300"]));
    // Besides returning the record number, the search leaves the articles table on that record.
    EXPECT_EQ(articoli.RecNo(), rec["C300"]);
    EXPECT_EQ(FM_LISTAAGGIUNTIVI, nullptr);
}

TEST_F(ListaAggiuntivi, AdditionalCodeLookedUpAndEscEndsTheSearch)
{
    nella_lista({[](QWidget *d) {
        EXPECT_EQ(cella(d, 0, "DBG_LISCODICE"), QStringLiteral("D400"));
        EXPECT_EQ(cella(d, 1, "DBG_LISCODICE"), QStringLiteral("A100")); // upper case
        EXPECT_EQ(cella(d, 1, "DBG_LISDESC"), QStringLiteral("VITE"));
        EXPECT_EQ(cella(d, 0, "DBG_LISZFORN"), QString());
        press(child<ui::DataGrid>(d, "DBG_LIS"), Qt::Key_Return);
    }});
    // Typed in lower case, it still finds the PROMO rows; Enter on the first of them gives D400.
    EXPECT_EQ(trova(QStringLiteral("promo")), int(rec["D400"]));

    // The earlier steps were used up by the first list, so the second search needs its own.
    nella_lista({[](QWidget *d) { press(child<ui::DataGrid>(d, "DBG_LIS"), Qt::Key_Escape); }});
    EXPECT_EQ(trova(QStringLiteral("8002")), 0);
    // Neither the choice nor the Esc may leave a scope on the table, which would hide rows from
    // its next user.
    EXPECT_FALSE(artagg.Scoped());
    EXPECT_TRUE(messaggi().isEmpty());
}
