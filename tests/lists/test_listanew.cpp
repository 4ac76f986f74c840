// The generic list: columns described at the call, seeks in each column's
// order, record-number seeks, the display of numbers, the search and seek
// filters, the window width, and where the caller's table is left.

#include "lib/liste/liste.h"
#include "liste_fixture.h"
#include "lists/u_listanew.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QLineEdit>
#include <QMenuBar>

using namespace vorn;
using namespace vorn::test;

namespace {

// Builds a small CODICI table with three indexes and opens the generic list over it, with the
// columns described by the caller. Each description links a column to an order and to a key
// expression, and the tests type into the columns to check where the seek lands. The steps are
// queued with nella_lista before the call that opens the list, and they reach the form through
// FM_LISTANEW while it is open. Apri_lista returns true only when a row is chosen; the tests then
// look at the record and the order in which the caller's table was left.
struct Codice
{
    const char *codice, *desc;
    double importo;
    int qta;
};
// The position in the array is the record number: PAG30 is 1, RIBA60 is 2, CONT is 3, BON90 is 4
// and CAMB is 5.
const Codice kCodici[] = {
    {"PAG30", "Bonifico 30 gg", 12.5, 0},
    {"RIBA60", "Ricevuta bancaria 60 gg", 1234.5, 3},
    {"CONT", "Contanti", 0, 10},
    {"BON90", "Bonifico 90 gg d.f.", 2.125, 1},
    {"CAMB", "Cambiale all'incasso", 7, 0},
};

class ListaGenerica : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        const std::filesystem::path dir = area->anno();
        Table t;
        t.CreateNew(dir / "CODICI.DBF");
        t.CreateField(QStringLiteral("CODICE"), 'C', 10);
        t.CreateField(QStringLiteral("DESC"), 'C', 30);
        t.CreateField(QStringLiteral("IMPORTO"), 'N', 10, 3);
        t.CreateField(QStringLiteral("QTA"), 'N', 6);
        t.CreateField(QStringLiteral("SCONTO"), 'N', 5, 1);
        t.CreateExec();
        t.Open(dir / "CODICI.DBF", {}, {true, false, false, {}});
        for (const Codice &c : kCodici) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QString::fromLatin1(c.codice));
            t.ReplaceString("DESC", QString::fromLatin1(c.desc));
            t.ReplaceDouble("IMPORTO", c.importo);
            t.ReplaceDouble("QTA", c.qta);
            // The same amount goes into a field with one decimal, so the tests can compare how the
            // two fields show it.
            t.ReplaceDouble("SCONTO", c.importo);
        }
        t.Commit();
        // Leaves a deleted record in the middle of the table: its number exists, but the list must
        // not stop on it.
        t.Go(3);
        t.Delete(); // CONT
        t.Commit();
        // The indexes are built on upper-case values and the column keys use UPPER too, so text
        // typed in lower case finds its record.
        t.Index(dir / "CODICI1.NTX", QStringLiteral("UPPER(CODICE)"));
        t.Index(dir / "CODICI2.NTX", QStringLiteral("UPPER(DESC)"));
        // Quantity padded to four characters, then the code. For the live records the order is
        // CAMB and PAG30 with 0, BON90 with 1, RIBA60 with 3.
        t.Index(dir / "CODICI3.NTX", QStringLiteral("STR(QTA,4)+UPPER(CODICE)"));
        t.Close();
        // The place of each index in this list is the order number used by the columns: 1 for the
        // code, 2 for the description, 3 for quantity and code.
        tabella.Open(dir / "CODICI.DBF", {dir / "CODICI1.NTX", dir / "CODICI2.NTX", dir / "CODICI3.NTX"});
        tabella.SetOrder(1);
        tabella.GoTop();
    }
    void TearDown() override
    {
        tabella.Close();
        ListeFixture::TearDown();
    }
    // In a key the sign ° stands for the typed text, so "ric" on the description becomes
    // UPPER("ric") and is sought in order 2. Columns without an order can only be looked at, and
    // order -1 seeks by record number. The first filter limits the seeks, the second the Ctrl+S
    // search.
    bool apri_lista(const QString &filtro_seek = {}, const QString &filtro_sql = {})
    {
        return Apri_lista(
            tabella,
            {.titolo = QStringLiteral("Pagamenti"),
             .colonne = {{.campo = QStringLiteral("CODICE"),
                          .didascalia = QStringLiteral("Codice"),
                          .larghezza = 80,
                          .ordine = 1,
                          .chiave = QStringLiteral("UPPER(\"°\")")},
                         {.campo = QStringLiteral("DESC"),
                          .didascalia = QStringLiteral("Descrizione"),
                          .larghezza = 200,
                          .ordine = 2,
                          .chiave = QStringLiteral("UPPER(\"°\")")},
                         {.campo = QStringLiteral("IMPORTO"), .didascalia = QStringLiteral("Importo"), .larghezza = 90},
                         {.campo = QStringLiteral("QTA"), .didascalia = QStringLiteral("Quantità"), .larghezza = 60},
                         {.campo = QStringLiteral("RECORD"),
                          .didascalia = QStringLiteral("Record"),
                          .larghezza = 60,
                          .ordine = -1,
                          .chiave = QStringLiteral("°")}},
             .filtro_seek = filtro_seek,
             .filtro_sql = filtro_sql});
    }
    static ui::DataGrid *griglia() { return FM_LISTANEW->DBG_LIS; }
    static void su_colonna(int c)
    {
        ui::DataGrid *g = griglia();
        // With no current row the index gives -1, and max makes it start from row 0.
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
        focusOn(g);
    }
    // Takes another column of the current row, so the focus can stay on the column being searched.
    static QString cella(int c) { return griglia()->currentIndex().siblingAtColumn(c).data().toString(); }
    QString codice() { return tabella.GetTrimString("CODICE"); }

    Tabella tabella{QStringLiteral("CODICI")};
};

} // namespace

TEST_F(ListaGenerica, EachColumnSeeksInItsOwnOrderAndEnterChooses)
{
    QString su_ricevuta, numeri, caption, stato;
    QStringList intestazioni;
    QColor colore_sola_vista;
    nella_lista({[&](QWidget *m) {
        caption = m->windowTitle();
        stato = FM_LISTANEW->SB_INFO->simpleText();
        // Captions in lower case, every heading centred (numbers too).
        for (int c = 0; c < 5; ++c) {
            const QAbstractItemModel *gm = griglia()->model();
            intestazioni << gm->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(gm->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                      Qt::Alignment(Qt::AlignCenter))
                << c;
        }
        EXPECT_FALSE(FM_LISTANEW->MENU_GRIGLIA->isVisible());
        EXPECT_TRUE(m->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        su_colonna(1);
        // In description order "RIC" lands on "Ricevuta bancaria 60 gg", which is the record
        // RIBA60.
        type(nullptr, QStringLiteral("ric"));
        press(nullptr, Qt::Key_Return);
        su_ricevuta = codice();
        // Amount, quantity and record number of RIBA60, joined to be compared at once: 1234.5, 3
        // and record 2 give "1.234,5|3|2".
        numeri = cella(2) + QLatin1Char('|') + cella(3) + QLatin1Char('|') + cella(4);
        // The amount has no order, and its text is drawn in dark red to tell it from the columns
        // that can be searched.
        colore_sola_vista = griglia()->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color();
        su_colonna(2);
        type(nullptr, QStringLiteral("5")); // not a seek column: nothing opens
        EXPECT_EQ(griglia()->inputBox(), nullptr);
        su_colonna(0);
        type(nullptr, QStringLiteral("cam"));
        press(nullptr, Qt::Key_Return);
        // The Enter before this one only closed the seek box on CAMB; this one chooses the row and
        // ends the list.
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_TRUE(apri_lista());
    EXPECT_EQ(caption, QStringLiteral(" Pagamenti"));
    EXPECT_EQ(intestazioni,
              (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("importo"),
                           QStringLiteral("quantità"), QStringLiteral("record")}));
    EXPECT_EQ(stato, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    EXPECT_EQ(su_ricevuta, QStringLiteral("RIBA60"));
    EXPECT_EQ(numeri, QStringLiteral("1.234,5|3|2"));
    EXPECT_EQ(colore_sola_vista, QColor(128, 0, 0));
    EXPECT_EQ(codice(), QStringLiteral("CAMB"));
    // The visit to the description column had moved the list to order 2; going back to the code
    // column brings the table to order 1 again before the choice.
    EXPECT_EQ(tabella.IndexOrd(), 1);
}

TEST_F(ListaGenerica, FocusedRowIsGreyAndItsCellLightGreen)
{
    QColor cella, riga;
    nella_lista({[&](QWidget *) {
        su_colonna(1);
        cella = Colore_cella(griglia(), griglia()->currentIndex());
        // The extra argument asks for the colour of the row around the focused cell instead of the
        // cell itself.
        riga = Colore_cella(griglia(), griglia()->currentIndex(), true);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_FALSE(apri_lista());
    // The cell colour is compared with some tolerance, the grey of the row exactly.
    EXPECT_TRUE(Vicino(cella, QColor(216, 233, 216))) << cella.name().toStdString();
    EXPECT_EQ(riga, QColor(0xF0, 0xF0, 0xF0));
}

TEST_F(ListaGenerica, NumbersShowThroughThePictureOfTheirDecimals)
{
    struct Caso
    {
        const char *codice;
        const char *importo, *qta;
    };
    // The amount has three decimals in the table, but trailing zeros are dropped: 12.500 shows
    // "12,5", 2.125 stays whole and 7.000 shows "7". A quantity of 0 shows nothing.
    const Caso casi[] = {{"PAG30", "12,5", ""}, {"BON90", "2,125", "1"}, {"CAMB", "7", ""}};
    QStringList visti;
    nella_lista({[&](QWidget *) {
        for (const Caso &c : casi) {
            // Goes back to the code column at each pass, as the seek works on the focused column.
            su_colonna(0);
            type(nullptr, QString::fromLatin1(c.codice));
            press(nullptr, Qt::Key_Return);
            visti << cella(2) + QLatin1Char('|') + cella(3);
        }
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_FALSE(apri_lista());
    // value() gives an empty string for a missing element, so if the steps stopped early the
    // comparison fails instead of reading past the end.
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(visti.value(int(i)),
                  QString::fromLatin1(casi[i].importo) + QLatin1Char('|') + QString::fromLatin1(casi[i].qta));
}

TEST_F(ListaGenerica, RecordNumberColumnGoesToALiveRecordOnly)
{
    QString su_quattro, su_cancellato, oltre;
    nella_lista({[&](QWidget *) {
        su_colonna(4);
        // Record 4 is BON90. The two seeks that follow must leave the list there: 3 is deleted and
        // 99 is beyond the five records.
        type(nullptr, QStringLiteral("4"));
        press(nullptr, Qt::Key_Return);
        su_quattro = codice();
        type(nullptr, QStringLiteral("3")); // deleted
        press(nullptr, Qt::Key_Return);
        su_cancellato = codice();
        type(nullptr, QStringLiteral("99"));
        press(nullptr, Qt::Key_Return);
        oltre = codice();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_FALSE(apri_lista());
    EXPECT_EQ(su_quattro, QStringLiteral("BON90"));
    EXPECT_EQ(su_cancellato, QStringLiteral("BON90"));
    EXPECT_EQ(oltre, QStringLiteral("BON90"));
    EXPECT_TRUE(tabella.Eof()); // Esc: no current record
}

// "[2]" in a key stands for the second column's value on the current row.
TEST_F(ListaGenerica, AKeyTakesAnotherColumnsValueFromTheCurrentRow)
{
    QString da_ricevuta, su_cambiale;
    nella_lista({[&](QWidget *) {
        su_colonna(0);
        // The key becomes "   3PAG", because the quantity comes from the current row. PAG30 is
        // filed under "   0PAG30", so the list stays on RIBA60.
        type(nullptr, QStringLiteral("pag")); // RIBA60 has quantity 3, PAG30 0: not reached
        press(nullptr, Qt::Key_Return);
        da_ricevuta = codice();
        // The list now runs in the key's order: BON90 above, then PAG30 (quantity 0).
        press(griglia(), Qt::Key_Up);
        press(griglia(), Qt::Key_Up);
        // From PAG30 the quantity in the key is 0, so "   0CAMB" is now an existing key and the
        // same kind of seek succeeds.
        type(nullptr, QStringLiteral("camb"));
        press(nullptr, Qt::Key_Return);
        su_cambiale = codice();
        press(griglia(), Qt::Key_Escape);
    }});
    // The starting record matters here, since its quantity of 3 enters the first key.
    tabella.Go(2); // RIBA60
    EXPECT_FALSE(Apri_lista(
        tabella,
        {.titolo = QStringLiteral("Pagamenti"),
         .colonne = {{.campo = QStringLiteral("CODICE"),
                      .didascalia = QStringLiteral("Codice"),
                      .larghezza = 80,
                      .ordine = 3,
                      .chiave = QStringLiteral("STR([2],4)+UPPER(\"°\")")},
                     {.campo = QStringLiteral("QTA"), .didascalia = QStringLiteral("Quantità"), .larghezza = 60}}}));
    EXPECT_EQ(da_ricevuta, QStringLiteral("RIBA60"));
    EXPECT_EQ(su_cambiale, QStringLiteral("CAMB"));
}

// Space starts the box from the cell's value on a numeric seek column too;
// on the record-number column it starts empty.
TEST_F(ListaGenerica, SpaceStartsFromTheCellsValueButNotOnTheRecordColumn)
{
    QString su_quantita, su_record, dopo;
    nella_lista({[&](QWidget *) {
        su_colonna(0);
        // Stops on RIBA60 first, so that the quantity cell holds 3 and the box has a value to
        // start from.
        type(nullptr, QStringLiteral("riba"));
        press(nullptr, Qt::Key_Return);
        su_colonna(1);
        press(griglia(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // The cast gives null when no box is open; the text then stays empty and the check on "3"
        // fails without a crash.
        if (auto *box = qobject_cast<QLineEdit *>(griglia()->inputBox()))
            su_quantita = box->text().trimmed();
        // Confirms the proposed value unchanged: STR(3,4) is the beginning of "   3RIBA60" in
        // order 3. This key has no quotes around °, because the typed text is used as a number.
        press(nullptr, Qt::Key_Return);
        dopo = codice();
        su_colonna(2);
        press(griglia(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        if (auto *box = qobject_cast<QLineEdit *>(griglia()->inputBox()))
            su_record = box->text();
        // This Esc closes the seek box only; the next one closes the list.
        press(nullptr, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_FALSE(Apri_lista(tabella, {.titolo = QStringLiteral("Pagamenti"),
                                      .colonne = {{.campo = QStringLiteral("CODICE"),
                                                   .didascalia = QStringLiteral("Codice"),
                                                   .larghezza = 80,
                                                   .ordine = 1,
                                                   .chiave = QStringLiteral("UPPER(\"°\")")},
                                                  {.campo = QStringLiteral("QTA"),
                                                   .didascalia = QStringLiteral("Quantità"),
                                                   .larghezza = 60,
                                                   .ordine = 3,
                                                   .chiave = QStringLiteral("STR(°,4)")},
                                                  {.campo = QStringLiteral("RECORD"),
                                                   .didascalia = QStringLiteral("Record"),
                                                   .larghezza = 60,
                                                   .ordine = -1,
                                                   .chiave = QStringLiteral("°")}}}));
    EXPECT_EQ(su_quantita, QStringLiteral("3"));
    EXPECT_EQ(dopo, QStringLiteral("RIBA60")); // the first of quantity 3 in order 3
    EXPECT_EQ(su_record, QString());
}

TEST_F(ListaGenerica, FiltersRestrictTheSearchAndTheSeek)
{
    QStringList trovati;
    QString fuori_filtro;
    nella_lista({[&](QWidget *) {
        su_colonna(1);
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // Three descriptions contain "gg", but RIBA60 has a quantity of 3 and the filter QTA < 2
        // keeps it out. Bonifico 30 then comes before Bonifico 90.
        type(nullptr, QStringLiteral("gg"));
        press(nullptr, Qt::Key_Return);
        ASSERT_TRUE(FM_LISTANEW->Risultato_visibile());
        QAbstractItemModel *r = FM_LISTANEW->DBG_SQL->model();
        for (int i = 0; i < r->rowCount(); ++i)
            trovati << r->index(i, 0).data().toString() + QLatin1Char('#') + r->index(i, 4).data().toString();
        press(FM_LISTANEW->DBG_SQL, Qt::Key_Escape);
        su_colonna(0);
        // RIBA60 exists in order 1, so only the seek filter can keep the list from reaching it.
        type(nullptr, QStringLiteral("riba")); // outside the seek filter
        press(nullptr, Qt::Key_Return);
        fuori_filtro = codice();
        // Choose from the search.
        su_colonna(1);
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // Only "Bonifico 90 gg d.f." contains 90, so the result has a single row and Enter on it
        // chooses record 4 directly, without going back to the list.
        type(nullptr, QStringLiteral("90"));
        press(nullptr, Qt::Key_Return);
        press(FM_LISTANEW->DBG_SQL, Qt::Key_Return);
    }});
    // The same condition is given twice because seeks and search are filtered separately; passing
    // one would leave the other free.
    EXPECT_TRUE(apri_lista(QStringLiteral("QTA < 2"), QStringLiteral("QTA < 2")));
    // Ordered by the searched column; the record column from the row id.
    EXPECT_EQ(trovati, (QStringList{QStringLiteral("PAG30#1"), QStringLiteral("BON90#4")}));
    EXPECT_EQ(fuori_filtro, QStringLiteral("BON90")); // the first record in order 1, where the list opened
    EXPECT_EQ(codice(), QStringLiteral("BON90"));
    EXPECT_EQ(tabella.RecNo(), 4u);
}

// Opened in the caller's description order, the list still focuses its first
// column; one decimal shows as the field holds it; the search result sits
// below the list at its fixed height.
TEST_F(ListaGenerica, OpensOnTheFirstColumnAndShowsTheSearchBelow)
{
    // -1 is no column, so the check for column 0 fails if the step does not run.
    int colonna = -1, altezza = 0;
    bool sotto = false;
    QStringList sconti;
    nella_lista({[&](QWidget *) {
        colonna = griglia()->focusedColumn();
        for (const char *c : {"PAG30", "CAMB"}) {
            su_colonna(0);
            type(nullptr, QString::fromLatin1(c));
            press(nullptr, Qt::Key_Return);
            sconti << cella(2);
        }
        su_colonna(1);
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        type(nullptr, QStringLiteral("gg"));
        press(nullptr, Qt::Key_Return);
        ASSERT_TRUE(FM_LISTANEW->Risultato_visibile());
        ui::DataGrid *r = FM_LISTANEW->DBG_SQL;
        // Both positions are taken in the form's coordinates, since y values relative to different
        // parents could not be compared.
        sotto = r->mapTo(FM_LISTANEW, QPoint(0, 0)).y() > griglia()->mapTo(FM_LISTANEW, QPoint(0, 0)).y();
        altezza = r->height();
        press(r, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    // The caller's order matches the second column, which would be the natural one to focus; the
    // list must start on the first all the same.
    tabella.SetOrder(2);
    tabella.GoTop();
    EXPECT_FALSE(Apri_lista(
        tabella,
        {.titolo = QStringLiteral("Pagamenti"),
         .colonne = {{.campo = QStringLiteral("CODICE"),
                      .didascalia = QStringLiteral("Codice"),
                      .larghezza = 80,
                      .ordine = 1,
                      .chiave = QStringLiteral("UPPER(\"°\")")},
                     {.campo = QStringLiteral("DESC"),
                      .didascalia = QStringLiteral("Descrizione"),
                      .larghezza = 200,
                      .ordine = 2,
                      .chiave = QStringLiteral("UPPER(\"°\")")},
                     {.campo = QStringLiteral("SCONTO"), .didascalia = QStringLiteral("Sconto"), .larghezza = 60}}}));
    EXPECT_EQ(colonna, 0);
    // The one-decimal field keeps the point, "12.5", where the three-decimal amount shows "12,5"
    // for the same value.
    EXPECT_EQ(sconti, (QStringList{QStringLiteral("12.5"), QStringLiteral("7")}));
    EXPECT_TRUE(sotto);
    EXPECT_EQ(altezza, 271);
}

TEST_F(ListaGenerica, WindowWidthFollowsTheColumns)
{
    // The width is the sum of the columns plus 35, kept between 344 and 800: 500 gives 535, 200
    // would give 235 and is raised to 344. 764 and 765 sit on the upper limit, with 799 and 800,
    // and 1000 stays at 800.
    const int casi[][2] = {{200, 344}, {500, 535}, {764, 799}, {765, 800}, {1000, 800}};
    for (const auto &c : casi)
        EXPECT_EQ(TFM_LISTANEW::Larghezza_finestra(c[0]), c[1]) << c[0];
}
