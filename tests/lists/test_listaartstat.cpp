// The article statistics window driven by a scripted user over invoice and
// movement lines written through the schema.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "lists/u_listaartstat.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QImage>
#include <QSplitter>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the article statistics window from start to finish and checks its texts, figures, colours
// and layout. The fixture writes three months of lines to two tables. Each test first queues a
// script with nella_lista, then calls the opener, which runs the script while the window is up and
// returns once a key closes it. The script copies what it sees into the test's locals, because the
// global form pointer is null by the time the checks after the opener run.
class ListaArtStat : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        // The session is shared state, so the working year set here must match the year of the
        // dates below, and TearDown puts it back to 0.
        Sessione_corrente().Anno_lavoro = 2025;
        Tabella causali, fat, mov;
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        apriTabella(fat, QStringLiteral("FATMOV"));
        apriTabella(mov, QStringLiteral("MOVDET"));
        aggiungi(causali, {{"TIPO", "F"}, {"CODICE", 1}});
        aggiungi(causali, {{"TIPO", "C"}, {"GIACENZA", "+"}, {"COSTO_ULT", "S"}, {"CODICE", 2}});
        // Amount over quantity gives the month's average: 6/1 = 6,00 in January, 7/1 = 7,00 in
        // February, 5/2.5 = 2,00 in March. March belongs to sub-account 2, so it fills the grid
        // for all customers and stays blank in the one for 1201/1.
        struct R
        {
            int mese;
            double qta, importo;
            int ssss;
        } righe[] = {{1, 1, 6, 1}, {2, 1, 7, 1}, {3, 2.5, 5, 2}};
        for (const R &r : righe) {
            aggiungi(fat, {{"TIPO", "A"},
                           {"ARTICOLO", "ASSE"},
                           {"CODCAUSA", 1},
                           {"DATA", QDate(2025, r.mese, 5)},
                           {"QTA", r.qta},
                           {"IMPXFAT", r.importo},
                           {"MMCC", 1201},
                           {"SSSS", r.ssss}});
            // Movements repeat the same quantities and amounts under one supplier, so the cost
            // view is expected to show the same 16,66 rise in February.
            aggiungi(mov, {{"TIPO", "A"},
                           {"TIPOMOV", "C"},
                           {"ARTICOLO", "ASSE"},
                           {"CAUSALE", 2},
                           {"DATA_REG", QDate(2025, r.mese, 5)},
                           {"QTA", r.qta},
                           {"IMPORTONET", r.importo},
                           {"MMCC", 4001},
                           {"SSSS", 1}});
        }
    }
    void TearDown() override
    {
        Sessione_corrente().Anno_lavoro = 0;
        ListeFixture::TearDown();
    }
    // Column names are the grid's object name plus a suffix, so "P_2" becomes DBG_PREP_2 in the
    // upper grid and DBG_CLIP_2 in the lower one. The result is the text as displayed, with its
    // decimal comma.
    static QString testo(ui::DataGrid *g, int riga, const char *colonna)
    {
        const int c = g->columnByName(g->objectName() + QLatin1String(colonna));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    }
};

TEST_F(ListaArtStat, SalePricesForAllCustomersAndOne)
{
    // Declared before the progress object that holds its address, so it outlives it. The text
    // "prima" must be there again once the opener has finished.
    ui::StatusBar barra;
    barra.setSimpleText(QStringLiteral("prima"));
    QString titolo, articolo, cliente, pannello, didascalia;
    QStringList celle, celle_cliente;
    bool inferiore = false;
    QColor rialzo;
    bool allineata = false;
    std::pair<int, int> altezze;
    bool sotto = false;
    QColor fuoco, rialzo_cella;
    // Must be queued before the opener is called, since the opener does not come back until the
    // script has closed the window.
    nella_lista({[&](QWidget *m) {
        auto *f = static_cast<TFM_LISTAARTSTAT *>(m);
        titolo = f->windowTitle();
        articolo = f->PN_ART->text();
        cliente = f->PN_CLI->text();
        pannello = f->Panel1->text();
        inferiore = f->PN_CLIFOR->isVisible();
        didascalia =
            f->DBG_PRE->model()
                ->headerData(f->DBG_PRE->columnByName(QStringLiteral("DBG_PREP_1")), Qt::Horizontal, Qt::DisplayRole)
                .toString();
        for (const char *c : {"ANNO", "P_1", "P_2", "X_2", "Q_2", "P_3", "X_3", "Q_3", "P_4", "X_4", "Q_4"})
            celle << testo(f->DBG_PRE, 0, c);
        for (const char *c : {"P_2", "X_2", "Q_3"})
            celle_cliente << testo(f->DBG_CLI, 0, c);
        // The second argument is true for prices, where a rise is good and green, and false for
        // costs, where the colours swap.
        rialzo = TFM_LISTAARTSTAT::Colore_variazione(16.66, true);
        // Moving to March in the upper grid moves the lower grid there too.
        const int marzo = f->DBG_PRE->columnByName(QStringLiteral("DBG_PREP_3"));
        f->DBG_PRE->setCurrentIndex(f->DBG_PRE->model()->index(0, marzo));
        allineata = f->DBG_CLI->focusedColumn() == f->DBG_CLI->columnByName(QStringLiteral("DBG_CLIP_3"));
        // The lower panel takes half of the grids' height.
        f->resize(1000, 601);
        pump();
        // The half is rounded up, so an odd splitter height of 501 would give 251. The pump before
        // it lets the resize reach the layout.
        altezze = {f->PN_CLIFOR->height(), (f->SPLITTER_IP->height() + 1) / 2};
        // Drawn cells: the focused one black, a rise light green.
        const QImage img = f->DBG_PRE->viewport()->grab().toImage();
        // The grabbed image and visualRect share the viewport's coordinates. Sampling two pixels
        // in from the left keeps clear of the cell's edge.
        auto fondo = [&](int colonna) {
            const QRect r = f->DBG_PRE->visualRect(f->DBG_PRE->model()->index(0, colonna));
            return img.pixelColor(r.left() + 2, r.center().y());
        };
        // Each month on two lines: the quantity under the price and the change.
        auto cella = [&](const char *colonna) {
            return f->DBG_PRE->visualRect(
                f->DBG_PRE->model()->index(0, f->DBG_PRE->columnByName(QStringLiteral("DBG_PRE") + colonna)));
        };
        // QRect::bottom() is the last row inside the rectangle, hence the +1 for cells that touch.
        // A month's quantity spans its price and change; January's spans the price alone. The year
        // is as tall as both lines.
        const QRect p2 = cella("P_2"), x2 = cella("X_2"), q2 = cella("Q_2"), q1 = cella("Q_1"), p1 = cella("P_1");
        sotto = q2.top() == p2.bottom() + 1 && x2.top() == p2.top() && q2.left() == p2.left() &&
                q2.right() == x2.right() && q1.left() == p1.left() && q1.right() == p1.right() &&
                cella("ANNO").height() == p2.height() + q2.height();
        fuoco = fondo(marzo);
        rialzo_cella = fondo(f->DBG_PRE->columnByName(QStringLiteral("DBG_PREX_2")));
        press(f->DBG_PRE, Qt::Key_Escape);
    }});
    Avanzamento_barra avanzamento(&barra);
    // The code comes in lower case and the names with trailing blanks: the heading must show ASSE,
    // trimmed names and the sub-account padded to four digits. With no tipo given the window shows
    // sale prices.
    Apri_lista_statistica_articolo({.codice = QStringLiteral("asse"),
                                    .descrizione = QStringLiteral("Asse in legno  "),
                                    .anno = 2025,
                                    .mmcc = 1201,
                                    .ssss = 1,
                                    .nominativo = QStringLiteral("Bianchi srl "),
                                    .avanzamento = &avanzamento});
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
    EXPECT_EQ(titolo, QStringLiteral(" Statistica Articolo"));
    EXPECT_EQ(articolo, QStringLiteral(" ASSE / Asse in legno"));
    EXPECT_EQ(cliente, QStringLiteral(" Bianchi srl / 1201-0001"));
    EXPECT_EQ(pannello, QStringLiteral("PREZZI MEDI (Fatture / Vendite al Dettaglio) e QUANTITA'"));
    EXPECT_EQ(didascalia, QStringLiteral("prezzo"));
    EXPECT_TRUE(inferiore);
    // Changes are cut after two decimals, not rounded: (7-6)/6 is 16.666 and shows 16,66; (2-7)/7
    // is -71.428 and shows -71,42. April has no lines, so its cells are blank rather than zero.
    EXPECT_EQ(celle, (QStringList{"2025", "6,00", "7,00", "16,66", "1", "2,00", "-71,42", "2,5", "", "", ""}));
    EXPECT_EQ(celle_cliente, (QStringList{"7,00", "16,66", ""}));
    EXPECT_EQ(rialzo, QColor(218, 235, 218));
    EXPECT_TRUE(allineata);
    // Guards the next check, which two collapsed panels would also pass: 0 equals (0+1)/2 in whole
    // numbers.
    EXPECT_GT(altezze.first, 100);
    EXPECT_EQ(altezze.first, altezze.second);
    EXPECT_TRUE(sotto);
    EXPECT_EQ(fuoco, QColor(Qt::black));
    EXPECT_EQ(rialzo_cella, QColor(218, 235, 218));
    EXPECT_EQ(barra.simpleText(), QStringLiteral("prima"));
    EXPECT_EQ(FM_LISTAARTSTAT, nullptr);
}

TEST_F(ListaArtStat, PurchaseCostsWithoutPartnerCloseOnEnter)
{
    QString pannello, didascalia;
    // Starts as the opposite of what is expected, so a script that never ran would fail the check.
    bool inferiore = true;
    QColor rialzo, ribasso;
    QString cella;
    nella_lista({[&](QWidget *m) {
        auto *f = static_cast<TFM_LISTAARTSTAT *>(m);
        pannello = f->Panel1->text();
        inferiore = f->PN_CLIFOR->isVisible();
        didascalia =
            f->DBG_PRE->model()
                ->headerData(f->DBG_PRE->columnByName(QStringLiteral("DBG_PREP_5")), Qt::Horizontal, Qt::DisplayRole)
                .toString();
        cella = testo(f->DBG_PRE, 0, "X_2");
        rialzo = TFM_LISTAARTSTAT::Colore_variazione(16.66, false);
        ribasso = TFM_LISTAARTSTAT::Colore_variazione(-1, false);
        // No change means an invalid QColor, that is, no background of its own for the cell.
        EXPECT_FALSE(TFM_LISTAARTSTAT::Colore_variazione(0, false).isValid());
        EXPECT_EQ(f->DBG_PRE->focusedColumn(), 0);
        press(f->DBG_PRE, Qt::Key_Return);
    }});
    // Without an account there is no second grid to fill, so the lower panel stays hidden. Here
    // tipo 0 asks for costs.
    Apri_lista_statistica_articolo({.codice = QStringLiteral("ASSE"), .anno = 2025, .tipo = 0});
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
    EXPECT_EQ(pannello, QStringLiteral("COSTI MEDI e QUANTITA'"));
    EXPECT_EQ(didascalia, QStringLiteral("costo"));
    EXPECT_FALSE(inferiore);
    EXPECT_EQ(cella, QStringLiteral("16,66"));
    EXPECT_EQ(rialzo, QColor(255, 215, 215));
    EXPECT_EQ(ribasso, QColor(218, 235, 218));
    EXPECT_EQ(FM_LISTAARTSTAT, nullptr);
}

} // namespace
