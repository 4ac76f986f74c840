// Bands on two (or more) lines: a record takes their lines, the further lines' columns
// lie under their band's first-line columns and share their width, a band
// of one line fills both; the headings, the mouse, the keys, the fitting
// and the saved layout follow.

#include "platform/ini/ini_file.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/ui_helpers.h"

#include <QHeaderView>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

enum Colonna { Anno, P1, X1, Q1, P2, Q2 };

GridColumn Numero(const char *nome, int banda, int riga, int pixel)
{
    GridColumn c;
    c.name = QStringLiteral("DBG_") + QLatin1String(nome);
    c.field = QLatin1String(nome);
    c.caption = QLatin1String(nome);
    c.type = 'N';
    c.fieldWidth = 6;
    c.decimals = 2;
    c.band = banda;
    c.bandRow = riga;
    c.width = pixel;
    c.readOnly = true;
    return c;
}

std::vector<GridColumn> Colonne(int riga_q)
{
    return {Numero("ANNO", 0, 0, 60),     Numero("P_1", 1, 0, 80), Numero("X_1", 1, 0, 60),
            Numero("Q_1", 1, riga_q, 70), Numero("P_2", 2, 0, 90), Numero("Q_2", 2, riga_q, 70)};
}

struct Griglia
{
    explicit Griglia(int riga_q = 1) : modello(Colonne(riga_q))
    {
        std::vector<RowsetModel::Row> righe;
        for (uint32_t r = 1; r <= 3; ++r)
            righe.push_back({r, {2026 - int(r), 1.5, 2.5, 3.5, 4.5, 5.5}});
        modello.setRows(std::move(righe));
        auto *v = new QVBoxLayout(&finestra);
        griglia = new DataGrid(&finestra, QStringLiteral("DBG"));
        v->addWidget(griglia);
        griglia->setGridModel(&modello);
        griglia->setBands({{QStringLiteral("ANNO"), true, true},
                           {QStringLiteral("GENNAIO"), false, true},
                           {QStringLiteral("FEBBRAIO"), false, true}});
        finestra.resize(700, 300);
        showActive(&finestra);
    }
    QRect cella(int riga, int colonna) const { return griglia->visualRect(modello.index(riga, colonna)); }
    QWidget finestra;
    RowsetModel modello;
    DataGrid *griglia;
};

} // namespace

TEST(TwoLineBands, TheSecondLineLiesUnderItsBandAndABandOfOneLineFillsBoth)
{
    Griglia g;
    ASSERT_TRUE(g.griglia->twoLineBands());
    const QRect anno = g.cella(0, Anno), p1 = g.cella(0, P1), x1 = g.cella(0, X1), q1 = g.cella(0, Q1);
    const QRect p2 = g.cella(0, P2), q2 = g.cella(0, Q2);
    // First line: the price and the change side by side, at their widths.
    EXPECT_EQ(p1.top(), anno.top());
    EXPECT_EQ(x1.top(), p1.top());
    EXPECT_EQ(x1.left(), p1.right() + 1);
    EXPECT_EQ(p1.width(), 80);
    // Second line: the quantity under both, across the band.
    EXPECT_EQ(q1.top(), p1.bottom() + 1);
    EXPECT_EQ(q1.left(), p1.left());
    EXPECT_EQ(q1.right(), x1.right());
    EXPECT_EQ(q2.left(), p2.left());
    EXPECT_EQ(q2.right(), p2.right());
    EXPECT_EQ(p2.left(), x1.right() + 1); // no room taken by the quantities on the first line
    // The year fills the record's two lines.
    EXPECT_EQ(anno.height(), p1.height() + q1.height());
    EXPECT_EQ(g.cella(1, Anno).top(), anno.bottom() + 1);
    // The grid's columns in their order; each quantity after its band.
    EXPECT_EQ(g.griglia->visibleColumnsInOrder(), (std::vector<int>{Anno, P1, X1, Q1, P2, Q2}));
    EXPECT_TRUE(g.griglia->columnVisible(Q1));

    // The headings take a second line too.
    Griglia una(0);
    EXPECT_FALSE(una.griglia->twoLineBands());
    EXPECT_EQ(una.cella(0, Q1).top(), una.cella(0, P1).top());
    EXPECT_GT(g.griglia->header()->height(), una.griglia->header()->height());
    EXPECT_EQ(anno.height(), 2 * una.cella(0, Anno).height());
}

TEST(TwoLineBands, PaintedMouseAndKeysFollowTheTwoLines)
{
    Griglia g;
    // The quantity's colour shows under the price and under the change.
    g.modello.columns()[Q1].color = QColor(10, 200, 30);
    g.griglia->viewport()->update();
    pump();
    const QImage img = g.griglia->viewport()->grab().toImage();
    const QRect p1 = g.cella(1, P1), x1 = g.cella(1, X1), q1 = g.cella(1, Q1);
    EXPECT_EQ(img.pixelColor(p1.left() + 3, q1.center().y()), QColor(10, 200, 30));
    EXPECT_EQ(img.pixelColor(x1.right() - 3, q1.center().y()), QColor(10, 200, 30));
    EXPECT_NE(img.pixelColor(p1.left() + 3, p1.top() + 2), QColor(10, 200, 30));

    // The mouse: the upper half of the band is the price or the change, the
    // lower half the quantity.
    EXPECT_EQ(g.griglia->indexAt(QPoint(x1.center().x(), x1.center().y())).column(), int(X1));
    EXPECT_EQ(g.griglia->indexAt(QPoint(x1.center().x(), q1.center().y())), g.modello.index(1, Q1));
    EXPECT_EQ(g.griglia->indexAt(QPoint(g.cella(1, Anno).center().x(), q1.center().y())), g.modello.index(1, Anno));

    // Down goes to the record's second line, then to the next record.
    g.griglia->setFocus();
    g.griglia->setCurrentIndex(g.modello.index(0, P1));
    const struct
    {
        int key;
        int row, column;
    } passi[] = {{Qt::Key_Down, 0, Q1}, {Qt::Key_Down, 1, P1},  {Qt::Key_Up, 0, Q1},
                 {Qt::Key_Up, 0, P1},   {Qt::Key_Right, 0, X1}, {Qt::Key_Up, 0, X1}};
    for (const auto &p : passi) {
        press(g.griglia, p.key);
        EXPECT_EQ(g.griglia->currentIndex(), g.modello.index(p.row, p.column)) << p.key << " " << p.row;
    }
}

TEST(TwoLineBands, AWideSecondLineWidensItsBandAndTheLayoutKeepsIt)
{
    std::vector<GridColumn> c = Colonne(1);
    c[Q2].fieldWidth = 15; // wider than the 90 pixels of its band
    c[Q2].decimals = 3;
    QWidget finestra;
    auto *v = new QVBoxLayout(&finestra);
    RowsetModel modello(c);
    modello.setRows({{1, {2025, 1.5, 2.5, 3.5, 4.5, 5.5}}});
    auto *griglia = new DataGrid(&finestra, QStringLiteral("DBG"));
    v->addWidget(griglia);
    griglia->setGridModel(&modello);
    finestra.resize(900, 200);
    showActive(&finestra);
    EXPECT_GT(griglia->header()->sectionSize(P2), 90);
    const QRect q2 = griglia->visualRect(modello.index(0, Q2));
    EXPECT_EQ(q2.width(), griglia->header()->sectionSize(P2));
    EXPECT_GE(griglia->cellTextRoom(Q2), griglia->cellTextWidth(Q2, griglia->widestText(Q2)));
    EXPECT_TRUE(gridFitFaults(&finestra).isEmpty()) << gridFitFaults(&finestra).join('\n').toStdString();

    // A saved layout keeps the second line shown.
    vorn::IniFile ini;
    griglia->writeLayout(ini, nullptr);
    EXPECT_EQ(ini.readInteger(QStringLiteral("DBG_Q_2"), QStringLiteral("Visible")), 1);
    RowsetModel altro(Colonne(1));
    DataGrid letta;
    letta.setGridModel(&altro);
    letta.readLayout(ini, nullptr);
    EXPECT_TRUE(letta.columnVisible(Q2));
    EXPECT_TRUE(letta.twoLineBands());
}

// A band of three lines: each text on a line of its own across the band,
// the record three lines high; Down and Up run through the three lines.
TEST(TwoLineBands, ABandOfThreeLinesStacksItsColumns)
{
    enum { Cod, D0, D1, D2 };
    std::vector<GridColumn> c = {Numero("COD", 0, 0, 50), Numero("D_0", 1, 0, 300), Numero("D_1", 1, 1, 300),
                                 Numero("D_2", 1, 2, 300)};
    QWidget finestra;
    auto *v = new QVBoxLayout(&finestra);
    RowsetModel modello(c);
    modello.setRows({{1, {1, 1.5, 2.5, 3.5}}, {2, {2, 4.5, 5.5, 6.5}}});
    auto *griglia = new DataGrid(&finestra, QStringLiteral("DBG"));
    v->addWidget(griglia);
    griglia->setGridModel(&modello);
    finestra.resize(700, 300);
    showActive(&finestra);
    ASSERT_EQ(griglia->recordLines(), 3);
    auto cella = [&](int riga, int colonna) { return griglia->visualRect(modello.index(riga, colonna)); };
    const QRect cod = cella(0, Cod), d0 = cella(0, D0), d1 = cella(0, D1), d2 = cella(0, D2);
    ASSERT_FALSE(cod.isEmpty() || d0.isEmpty() || d1.isEmpty() || d2.isEmpty());
    EXPECT_EQ(d0.top(), cod.top());
    EXPECT_EQ(d1.top(), d0.bottom() + 1);
    EXPECT_EQ(d2.top(), d1.bottom() + 1);
    EXPECT_EQ(d2.bottom(), cod.bottom());
    for (const QRect &r : {d1, d2}) {
        EXPECT_EQ(r.left(), d0.left());
        EXPECT_EQ(r.width(), d0.width());
    }
    EXPECT_EQ(d0.left(), cod.right() + 1);
    EXPECT_EQ(cella(1, Cod).top(), cod.bottom() + 1);
    EXPECT_EQ(griglia->visibleColumnsInOrder(), (std::vector<int>{Cod, D0, D1, D2}));
    // The mouse on the third line is the third text.
    EXPECT_EQ(griglia->indexAt(d2.center()), modello.index(0, D2));

    griglia->setFocus();
    griglia->setCurrentIndex(modello.index(0, D0));
    const struct
    {
        int key;
        int row, column;
    } passi[] = {{Qt::Key_Down, 0, D1}, {Qt::Key_Down, 0, D2}, {Qt::Key_Down, 1, D0},
                 {Qt::Key_Up, 0, D2},   {Qt::Key_Up, 0, D1},   {Qt::Key_Up, 0, D0}};
    for (const auto &p : passi) {
        press(griglia, p.key);
        EXPECT_EQ(griglia->currentIndex(), modello.index(p.row, p.column)) << p.key << " " << p.row;
    }
    // Three lines of headings.
    RowsetModel una({Numero("COD", 0, 0, 50), Numero("D_0", 1, 0, 300)});
    DataGrid sola;
    sola.setGridModel(&una);
    EXPECT_GE(griglia->header()->sizeHint().height(), 3 * (sola.header()->sizeHint().height() - 2));
}

// Bands without the column headings: the band row is the whole header, a
// click anywhere on it is a band click; without bands there is no header.
TEST(GridBands, BandsStandWithoutTheColumnHeadings)
{
    struct Note
    {
        explicit Note(bool banda, bool intestazioni) : modello({Numero("NOTE", 0, 0, 300)})
        {
            auto *v = new QVBoxLayout(&finestra);
            griglia = new DataGrid(&finestra, QStringLiteral("DBG_NOT"));
            v->addWidget(griglia);
            griglia->setGridModel(&modello);
            if (banda)
                griglia->setBands({{QStringLiteral("Note")}});
            griglia->setColumnHeadersShown(intestazioni);
            finestra.resize(400, 200);
            showActive(&finestra);
        }
        int alto() const { return griglia->header()->isVisible() ? griglia->header()->height() : 0; }
        QWidget finestra;
        RowsetModel modello;
        DataGrid *griglia;
    };
    Note con_tutto(true, true), solo_colonne(false, true), solo_banda(true, false), niente(false, false);
    ASSERT_GT(con_tutto.alto(), solo_colonne.alto());
    EXPECT_EQ(solo_banda.alto(), con_tutto.alto() - solo_colonne.alto());
    EXPECT_EQ(niente.alto(), 0);
    EXPECT_TRUE(solo_colonne.griglia->columnHeadersShown()) << "other grids keep their headings";
    // The rows start right under the band row.
    const QPoint sotto = solo_banda.griglia->viewport()->mapTo(solo_banda.griglia, QPoint(0, 0));
    const QPoint testa = solo_banda.griglia->header()->mapTo(solo_banda.griglia, QPoint(0, 0));
    EXPECT_EQ(sotto.y(), testa.y() + solo_banda.alto());

    // The last column filling the grid, narrower or wider than its width.
    for (int larghezza : {250, 600}) {
        solo_banda.finestra.resize(larghezza, 200);
        solo_banda.griglia->setLastColumnFills(true);
        pump();
        EXPECT_EQ(solo_banda.griglia->header()->sectionSize(0), solo_banda.griglia->viewport()->width()) << larghezza;
    }
    EXPECT_EQ(solo_colonne.griglia->header()->sectionSize(0), 300) << "a grid that does not fill keeps its width";

    int cliccata = -1;
    solo_banda.griglia->onBandClick = [&cliccata](int b) { cliccata = b; };
    QHeaderView *h = solo_banda.griglia->header();
    windowClick(h->viewport(), QPoint(20, h->height() - 2));
    EXPECT_EQ(cliccata, 0);
}
