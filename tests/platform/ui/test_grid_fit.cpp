// Grid columns wide enough for their fields' widest values: the values, the
// text a cell shows for them, the room a cell leaves as Qt draws it, and the
// widening when a grid is first shown.

#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

GridColumn Colonna(const char *nome, char tipo, int larghezza, int decimali, int pixel)
{
    GridColumn c;
    c.name = QString::fromLatin1(nome);
    c.field = c.name.mid(4);
    c.caption = c.field;
    c.type = tipo;
    c.fieldWidth = larghezza;
    c.decimals = decimali;
    c.width = pixel;
    return c;
}

// Amounts shown with the thousands' dots, as the documents show them.
QString Importo(const QVariant &v)
{
    return QLocale(QLocale::Italian).toString(v.toDouble(), 'f', 2);
}

} // namespace

TEST(GridFit, TheWidestValueOfEachKindOfField)
{
    const struct
    {
        char tipo;
        int larghezza, decimali;
        QVariant atteso;
    } casi[] = {
        {'D', 8, 0, QDate(2026, 12, 31)},
        {'N', 10, 2, 9999999.44}, // seven whole digits, the comma, two decimals
        {'N', 5, 0, 99999.0},
        {'N', 20, 3, 999999999999.444}, // no more digits than a double holds
        {'C', 6, 0, QStringLiteral("000000")},
        {'C', 60, 0, QString(32, QLatin1Char('0'))}, // a long description, capped
        {'M', 10, 0, QString(32, QLatin1Char('0'))}, // a memo: its text, not its pointer
        {'C', 0, 0, QVariant()},                     // a field of unknown width
    };
    for (const auto &c : casi)
        EXPECT_EQ(widestFieldValue(c.tipo, c.larghezza, c.decimali), c.atteso) << c.tipo << c.larghezza;
}

// The line of widest values goes through the columns' own texts: a date
// whole, an amount with its dots, a pick list's longest item, a column
// that does not tell its field left out.
TEST(GridFit, TheLineShowsWhatTheCellsWouldShow)
{
    std::vector<GridColumn> colonne = {Colonna("DBG_DATA", 'D', 8, 0, 30), Colonna("DBG_IMPORTO", 'N', 10, 2, 30),
                                       Colonna("DBG_TIPO", 'C', 1, 0, 30), Colonna("DBG_NOTE", 'C', 0, 0, 30)};
    colonne[1].getText = Importo;
    colonne[2].pickItems = {QStringLiteral("A"), QStringLiteral("Aperto"), QStringLiteral("C")};
    RowsetModel modello(colonne);
    DataGrid griglia;
    griglia.setGridModel(&modello);
    EXPECT_EQ(griglia.widestText(0), QStringLiteral("31.12.2026"));
    EXPECT_EQ(griglia.widestText(1), QStringLiteral("9.999.999,44"));
    EXPECT_EQ(griglia.widestText(2), QStringLiteral("Aperto"));
    EXPECT_EQ(griglia.widestText(3), QString());
}

// A format narrower than its field shows its overflow stars for the
// field's widest number: the widest the column can show is the one
// that counts.
TEST(GridFit, AFormatNarrowerThanItsFieldCountsItsOwnWidest)
{
    GridColumn prezzo = Colonna("DBG_PREZZO", 'N', 10, 2, 30);
    prezzo.getText = [](const QVariant &v) { return v.toDouble() >= 1e6 ? QString(10, QLatin1Char('*')) : Importo(v); };
    RowsetModel modello({prezzo});
    DataGrid griglia;
    griglia.setGridModel(&modello);
    EXPECT_EQ(griglia.widestText(0), QStringLiteral("999.999,44"));
}

// The room a cell leaves is the room Qt draws the text in: a column just
// wide enough draws the date as a wide one does, a pixel less and it is
// cut (and named as such).
TEST(GridFit, TheRoomIsWhereQtDrawsTheText)
{
    QWidget finestra;
    auto *v = new QVBoxLayout(&finestra);
    RowsetModel modello({Colonna("DBG_CODICE", 'C', 2, 0, 40), Colonna("DBG_DATA", 'D', 8, 0, 400)});
    modello.setRows({{1, {QStringLiteral("00"), QDate(2026, 12, 31)}}});
    auto *griglia = new DataGrid(&finestra, QStringLiteral("DBG_PROVA"));
    griglia->setFocusPolicy(Qt::NoFocus);
    v->addWidget(griglia);
    griglia->setGridModel(&modello);
    finestra.resize(700, 200);
    finestra.show();
    pump();
    const QModelIndex cella = modello.index(0, 1);
    const auto disegno = [&](int larghezza) {
        griglia->header()->resizeSection(1, larghezza);
        pump();
        return griglia->viewport()->grab(griglia->visualRect(cella)).toImage();
    };
    const QImage largo = disegno(400);
    const int giusta = griglia->cellTextWidth(1, QStringLiteral("31.12.2026")) + 400 - griglia->cellTextRoom(1, 400);
    EXPECT_EQ(disegno(giusta), largo.copy(0, 0, giusta, largo.height()));
    EXPECT_TRUE(gridFitFaults(&finestra).isEmpty()) << gridFitFaults(&finestra).join('\n').toStdString();
    EXPECT_NE(disegno(giusta - 1), largo.copy(0, 0, giusta - 1, largo.height()));
    EXPECT_EQ(gridFitFaults(&finestra),
              QStringList{QStringLiteral("DBG_PROVA.DBG_DATA shows \"31.12.2026\" 1 px short")});
}

// Shown, a grid widens the columns too narrow for their widest value to
// just that, from the column's own field or its work copy's, and leaves
// the wider ones and the hidden ones as they are.
TEST(GridFit, ShownTheNarrowColumnsAreWidened)
{
    QWidget finestra;
    auto *v = new QVBoxLayout(&finestra);
    std::vector<GridColumn> colonne = {Colonna("DBG_DATA", 'D', 8, 0, 30), Colonna("DBG_IMPORTO", 'N', 10, 2, 30),
                                       Colonna("DBG_DESCRI", 'C', 40, 0, 500), Colonna("DBG_NASCOSTA", 'D', 8, 0, 20)};
    colonne[1].getText = Importo;
    colonne[3].visible = false;
    RowsetModel modello(colonne);
    auto *griglia = new DataGrid(&finestra, QStringLiteral("DBG_PROVA"));
    v->addWidget(griglia);
    griglia->setGridModel(&modello);
    EXPECT_EQ(griglia->header()->sectionSize(0), 30); // not before it is shown
    finestra.resize(1000, 200);
    finestra.show();
    pump();
    const auto giusta = [&](int colonna, const char *testo) {
        return griglia->cellTextWidth(colonna, QString::fromLatin1(testo)) + 100 - griglia->cellTextRoom(colonna, 100);
    };
    EXPECT_EQ(griglia->header()->sectionSize(0), giusta(0, "31.12.2026"));
    EXPECT_EQ(griglia->header()->sectionSize(1), giusta(1, "9.999.999,44"));
    EXPECT_EQ(griglia->header()->sectionSize(2), 500);
    EXPECT_TRUE(griglia->header()->isSectionHidden(3));
    EXPECT_TRUE(gridFitFaults(&finestra).isEmpty()) << gridFitFaults(&finestra).join('\n').toStdString();
    // A column shown later is fitted as it shows.
    griglia->setColumnVisible(3, true);
    EXPECT_EQ(griglia->header()->sectionSize(3), giusta(3, "31.12.2026"));
    // A model set on the shown grid is fitted at once.
    RowsetModel altro({Colonna("DBG_DATA", 'D', 8, 0, 30)});
    griglia->setGridModel(&altro);
    EXPECT_EQ(griglia->header()->sectionSize(0), giusta(0, "31.12.2026"));
}

// A column that tells no field cannot be measured: the check names it; a
// work grid's columns wait for its copy.
TEST(GridFit, AColumnWithoutAFieldIsNamed)
{
    QWidget finestra;
    auto *v = new QVBoxLayout(&finestra);
    RowsetModel modello({Colonna("DBG_DATA", 'D', 8, 0, 100), Colonna("DBG_NOTE", 'C', 0, 0, 100)});
    auto *griglia = new DataGrid(&finestra, QStringLiteral("DBG_PROVA"));
    griglia->setGridModel(&modello);
    v->addWidget(griglia);
    auto *lavoro = new WorkGrid(&finestra, QStringLiteral("DBG_RIG"));
    GridColumn codice;
    codice.name = QStringLiteral("DBG_RIGCODICE");
    codice.field = QStringLiteral("CODICE");
    lavoro->setColumns({codice});
    v->addWidget(lavoro);
    finestra.resize(500, 300);
    finestra.show();
    pump();
    EXPECT_EQ(gridFitFaults(&finestra), QStringList{QStringLiteral("DBG_PROVA.DBG_NOTE tells no field to measure")});
}

// A width the user saved in the grid's layout is the user's choice: it
// stays narrow; the columns the layout does not size are fitted.
TEST(GridFit, AWidthTheUserSavedStays)
{
    vorn::IniFile layout;
    layout.writeInteger(QStringLiteral("DBG_DATA"), QStringLiteral("Width"), 40);
    RowsetModel modello({Colonna("DBG_DATA", 'D', 8, 0, 30), Colonna("DBG_SCADENZA", 'D', 8, 0, 30)});
    DataGrid griglia;
    griglia.setGridModel(&modello);
    griglia.readLayout(layout, nullptr);
    griglia.resize(400, 200);
    showActive(&griglia);
    EXPECT_EQ(griglia.header()->sectionSize(0), 40);
    EXPECT_EQ(griglia.header()->sectionSize(1),
              griglia.cellTextWidth(1, QStringLiteral("31.12.2026")) + 100 - griglia.cellTextRoom(1, 100));
}

// A work grid's columns that do not state their field take it from the
// work copy, once it is attached: a code of six characters, a quantity
// of 12 with 3 decimals.
TEST(GridFit, AWorkGridTakesItsFieldsFromTheWorkCopy)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vorn_gridfit_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    vorn::Table copia;
    copia.CreateNew(dir / "_RIGHE.DBF");
    copia.CreateField(QStringLiteral("CODICE"), 'C', 6);
    copia.CreateField(QStringLiteral("QUANTITA"), 'N', 12, 3);
    copia.CreateField(QStringLiteral("PUNTA"), 'N', 6);
    copia.CreateField(QStringLiteral("ELIMINATO"), 'N', 1);
    copia.CreateExec();
    copia.Open(dir / "_RIGHE.DBF", {}, {true, false, false, {}});
    {
        WorkGrid griglia(nullptr, QStringLiteral("DBG_RIG"));
        std::vector<GridColumn> colonne(2);
        colonne[0].name = QStringLiteral("DBG_RIGCODICE");
        colonne[0].field = QStringLiteral("CODICE");
        colonne[0].width = 10;
        colonne[1].name = QStringLiteral("DBG_RIGQUANTITA");
        colonne[1].field = QStringLiteral("QUANTITA");
        colonne[1].width = 10;
        griglia.setColumns(colonne);
        griglia.resize(500, 200);
        showActive(&griglia);
        EXPECT_EQ(griglia.widestText(0), QString()); // no work copy yet
        griglia.attachTable(&copia);
        EXPECT_EQ(griglia.widestText(0), QStringLiteral("000000"));
        // Eight whole digits; the column shows no decimals of its own.
        EXPECT_EQ(griglia.widestText(1), QStringLiteral("99999999"));
        for (int c : {0, 1})
            EXPECT_EQ(griglia.header()->sectionSize(c),
                      griglia.cellTextWidth(c, griglia.widestText(c)) + 100 - griglia.cellTextRoom(c, 100));
    }
    copia.Close();
    fs::remove_all(dir);
}

// Shown, a column too narrow for its caption is widened to show it whole
// (a clipped heading reads "vo listino calcolato"); a width the user saved
// stays.
TEST(GridFit, ShownEveryCaptionIsWhole)
{
    QWidget finestra;
    auto *v = new QVBoxLayout(&finestra);
    std::vector<GridColumn> colonne = {Colonna("DBG_PREZZO", 'N', 6, 2, 40), Colonna("DBG_COSTO", 'N', 6, 2, 40),
                                       Colonna("DBG_SALVATA", 'N', 6, 2, 40)};
    colonne[0].caption = QStringLiteral("nuovo listino calcolato");
    colonne[1].caption = QStringLiteral("costo\nmedio ponderato");
    colonne[2].caption = QStringLiteral("aliquota originale");
    colonne[2].widthSaved = true;
    RowsetModel modello(colonne);
    auto *griglia = new DataGrid(&finestra, QStringLiteral("DBG_PROVA"));
    v->addWidget(griglia);
    griglia->setGridModel(&modello);
    finestra.resize(1000, 200);
    finestra.show();
    pump();
    const QFontMetrics fm = griglia->header()->fontMetrics();
    EXPECT_GT(griglia->header()->sectionSize(0), fm.horizontalAdvance(QStringLiteral("nuovo listino calcolato")));
    EXPECT_GT(griglia->header()->sectionSize(1), fm.horizontalAdvance(QStringLiteral("medio ponderato")));
    EXPECT_EQ(griglia->header()->sectionSize(2), 40);
}
