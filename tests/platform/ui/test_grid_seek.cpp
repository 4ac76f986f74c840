// Seeking by typing on a seek column of the live grid over a real table.

#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/table_cursor.h"
#include "support/ui_helpers.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

// Types on a grid that browses a small customer table and checks which record the table ends on,
// which index order is active and what the input box shows. The fixture writes the table and its
// two indexes, reopens them and stacks cursor, model and grid on top. A key sent to the grid opens
// the box, the column's seek key turns the typed text into an index key, and the seek moves the
// table's record, which the grid's current row follows. The tests share the table's record and
// order as state, so each first puts the grid or the table where it needs it.
struct Customer
{
    const char *name;
    int mmcc;
    int ssss;
};
// Record numbers follow this list, 1 to 6. By code the rows are Verdi, rossi, Zanetti, Bianchi,
// Rosa, Neri; by name Bianchi, Neri, Rosa, rossi, Verdi, Zanetti. The lower-case "rossi mario"
// sorts there only because the name index is in capitals.
const Customer kSeekCustomers[] = {{"Verdi Luca", 1, 1},  {"rossi mario", 1, 2}, {"Bianchi Anna", 2, 1},
                                   {"Rosa Bianca", 2, 3}, {"Zanetti Ugo", 1, 3}, {"Neri Paolo", 3, 1}};

struct SeekFixture : ::testing::Test
{
    fs::path dir;
    Table table;
    std::unique_ptr<TableCursor> cursor;
    std::unique_ptr<BrowseModel> model;
    std::unique_ptr<DataGrid> grid;
    // Collects the messages the code under test raises, so that a test can assert that there were
    // none.
    ScriptedServices services;

    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("vorn_gridseek_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path dbf = dir / "CLIENTI.DBF";
        {
            Table t;
            t.CreateNew(dbf);
            t.CreateField(QStringLiteral("RAG_SOC"), 'C', 30);
            t.CreateField(QStringLiteral("MMCC"), 'N', 4);
            t.CreateField(QStringLiteral("SSSS"), 'N', 4);
            t.CreateExec();
            t.Open(dbf, {}, {true, false, false, {}});
            for (const Customer &c : kSeekCustomers) {
                t.AppendBlank();
                t.ReplaceString("RAG_SOC", QString::fromLatin1(c.name));
                t.ReplaceDouble("MMCC", c.mmcc);
                t.ReplaceDouble("SSSS", c.ssss);
            }
            t.Commit();
            // STR pads to four places on the left, so text order equals number order: 2/1 becomes
            // "   2   1", which sorts before "   2   3".
            t.Index(dir / "CLIENTI1.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
            t.Index(dir / "CLIENTI2.NTX", QStringLiteral("UPPER(RAG_SOC)"));
            t.Close();
        }
        // The position in this list is the order number: 1 is by code, 2 by name. The seek keys
        // below start with that number.
        table.Open(dbf, {dir / "CLIENTI1.NTX", dir / "CLIENTI2.NTX"});
        table.SetOrder(1);
        table.GoTop();
        cursor = std::make_unique<TableCursor>(table);
        std::vector<GridColumn> cols(4);
        // The two digits choose the order, ° stands for the text typed, and a column name in
        // brackets takes that column's value from the current row. Typing 3 on SSSS in the row of
        // 2/1 thus seeks "   2   3" in order 1.
        cols[0] = column("DBG_LISRAG_SOC", "RAG_SOC", 1, "02+UPPER(\"°\")");
        cols[1] = column("DBG_LISMMCC", "MMCC", 1, "01+STR(°,4)");
        cols[2] = column("DBG_LISSSSS", "SSSS", 1, "01+STR([DBG_LISMMCC],4)+STR(°,4)");
        cols[3] = column("DBG_LISNOTE", "RAG_SOC", 0, "");
        model = std::make_unique<BrowseModel>(*cursor, cols);
        grid = std::make_unique<DataGrid>(nullptr, QStringLiteral("DBG_LIS"));
        grid->resize(500, 300);
        grid->setGridModel(model.get());
        showActive(grid.get());
        grid->setCurrentIndex(model->index(0, 0));
        focusOn(grid.get());
    }
    void TearDown() override
    {
        // The grid works on a raw pointer to the model, and the model reads through the cursor
        // into the table, so they go in this order before the table closes.
        grid.reset();
        model.reset();
        table.Close();
        fs::remove_all(dir);
    }
    static GridColumn column(const char *name, const char *field, int tag, const char *seek)
    {
        GridColumn c;
        c.name = QString::fromLatin1(name);
        c.field = QString::fromLatin1(field);
        c.caption = c.field;
        c.tag = tag;
        // The ° takes two bytes in UTF-8; read as Latin-1 it would become two characters and no
        // longer match.
        c.seekKey = QString::fromUtf8(seek);
        return c;
    }
    // The row counts in the order active at the time, not by record number.
    void onColumn(int row, int column)
    {
        grid->setCurrentIndex(model->index(row, column));
        focusOn(grid.get());
    }
    QLineEdit *box() const { return grid->inputBox(); }
    // Reads the table rather than the grid, so it shows where the seek really left the record.
    QString current() { return table.GetTrimString("RAG_SOC"); }
    void key(QChar c) { press(grid.get(), keyOf(c), Qt::NoModifier, QString(c)); }
};

} // namespace

TEST_F(SeekFixture, TypingOnTheNameSeeksAsYouTypeInItsOrder)
{
    key(QLatin1Char('r'));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->objectName(), QStringLiteral("ED_INPUT"));
    EXPECT_EQ(box()->text(), QStringLiteral("R"));
    EXPECT_EQ(box()->cursorPosition(), 1);
    EXPECT_EQ(current(), QStringLiteral("Rosa Bianca")); // already sought on "R"
    // "RO" and "ROS" still stop at ROSA BIANCA; the fourth letter makes "ROSS", whose first match
    // is ROSSI MARIO.
    type(nullptr, QStringLiteral("oss"));
    EXPECT_EQ(current(), QStringLiteral("rossi mario"));
    EXPECT_EQ(model->recNoAt(grid->currentIndex()), table.RecNo()); // the grid follows
    press(nullptr, Qt::Key_Return);
    pump();
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid.get());
    EXPECT_EQ(current(), QStringLiteral("rossi mario"));
    EXPECT_EQ(table.IndexOrd(), 2);           // the order sought stays
    EXPECT_EQ(grid->currentIndex().row(), 3); // Bianchi, Neri, Rosa, rossi
    EXPECT_EQ(grid->focusedColumn(), 0);
}

TEST_F(SeekFixture, NothingFoundOrEscLeavesTheStartingRecord)
{
    onColumn(2, 0);
    // Row 2 by code is Zanetti Ugo. "Z" finds that same record, while "ZZZ" lies beyond the last
    // name.
    const QString start = current();
    key(QLatin1Char('z'));
    type(nullptr, QStringLiteral("zz"));
    EXPECT_EQ(current(), start); // no key as great: back where it was
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(current(), start);

    key(QLatin1Char('n'));
    EXPECT_EQ(current(), QStringLiteral("Neri Paolo"));
    press(nullptr, Qt::Key_Escape);
    pump();
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(current(), start);
    EXPECT_EQ(model->recNoAt(grid->currentIndex()), table.RecNo());
}

TEST_F(SeekFixture, SubCodeSoughtWithinTheCurrentMasterCode)
{
    // Row of 2/1 in code order; typing 3 on the sub-code finds 2/3, not 1/3.
    onColumn(3, 2);
    // Makes sure the row chosen has master code 2, without which the result below would prove
    // nothing.
    ASSERT_EQ(table.GetDouble("MMCC"), 2.0);
    key(QLatin1Char('3'));
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(current(), QStringLiteral("Rosa Bianca"));
    EXPECT_EQ(table.IndexOrd(), 1);
}

TEST_F(SeekFixture, WhichKeysOpenTheBox)
{
    // Space on a tag 1 column starts from the cell's value, caret at its end.
    onColumn(1, 0);
    // Row 1 by code is rossi mario; the box shows it in capitals and without the padding of the
    // 30-character field.
    const QString value = current().toUpper();
    key(QLatin1Char(' '));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), value);
    EXPECT_EQ(box()->cursorPosition(), value.size());
    press(nullptr, Qt::Key_Escape);
    pump();

    // Punctuation, modified keys and columns without a seek key open nothing.
    press(grid.get(), Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
    press(grid.get(), Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"));
    press(grid.get(), Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R"));
    EXPECT_EQ(box(), nullptr);
    // Column 3 shows the same field as column 0, so the refusal comes from the column's seek
    // settings, not from its data.
    onColumn(1, 3);
    key(QLatin1Char('r'));
    EXPECT_EQ(box(), nullptr);

    // A numeric column gets a numeric box for a digit.
    onColumn(0, 1);
    key(QLatin1Char('1'));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), QStringLiteral("1"));
    // Masked because alignment() can carry a vertical flag as well.
    EXPECT_EQ(box()->alignment() & Qt::AlignRight, Qt::AlignRight);
    press(nullptr, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(services.prompts.calls.empty());
}

TEST_F(SeekFixture, ALetterOnANumberColumnOpensAnEmptyNumberBoxThere)
{
    // On a code or a record-number column alike, even with a name column
    // beside it: the focus stays, no message, nothing moves.
    for (const char *chiave : {"01+STR(\u00B0,4)", "-1"}) {
        // Changed on the live model, before the box is opened for the column.
        model->columns()[1].seekKey = QString::fromUtf8(chiave);
        onColumn(0, 1);
        const QString start = current();
        key(QLatin1Char('r'));
        ASSERT_NE(box(), nullptr) << chiave;
        EXPECT_EQ(grid->focusedColumn(), 1) << chiave;
        // The kind of box is checked as well, since an empty text alone would not tell a number
        // box from a text one.
        EXPECT_NE(dynamic_cast<AlignEdit *>(box()), nullptr) << chiave;
        EXPECT_EQ(box()->text(), QString()) << chiave;
        EXPECT_EQ(current(), start);
        press(nullptr, Qt::Key_Escape);
        pump();
    }
    EXPECT_TRUE(services.prompts.calls.empty());
}

TEST_F(SeekFixture, AnEmptyOrNonNumericTextOnANumberKeyIsNoInternalError)
{
    // Nothing typed seeks 0: the first code; a text that is no number finds
    // nothing, without a message, the record kept. Soft seek is off after.
    SeekRequest r;
    r.seekKey = QStringLiteral("01+STR(\u00B0,4)");
    table.SetOrder(1);
    // Record 3 is Bianchi Anna, code 2/1, away from both ends of the order, so an unwanted move
    // would show.
    table.Go(3);
    r.typed = QString();
    QString errore;
    // The key is "   0", below every code in the table, so the next greater one, 1/1, counts as
    // found.
    EXPECT_TRUE(cursor->seekTyped(r, &errore));
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    table.SetSoftSeek(true);
    table.Go(3);
    r.typed = QStringLiteral("ros");
    EXPECT_FALSE(cursor->seekTyped(r, &errore));
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_EQ(table.RecNo(), 3u);
    // Switched on again so that the final check can only pass if this last call turns it off.
    table.SetSoftSeek(true);
    r.typed = QStringLiteral("14");
    cursor->seekTyped(r, &errore);
    EXPECT_FALSE(table.SoftSeek());
}

TEST_F(SeekFixture, BrokenSeekKeyReportsTheTableAndStays)
{
    // The closing parenthesis is left out, so the expression cannot be evaluated.
    model->columns()[0].seekKey = QStringLiteral("02+UPPER(\"°\"");
    onColumn(2, 0);
    const QString start = current();
    key(QLatin1Char('r'));
    press(nullptr, Qt::Key_Return);
    EXPECT_EQ(current(), start);
    // Stops here when no message came, as back() on an empty list is undefined.
    ASSERT_FALSE(services.prompts.calls.empty());
    EXPECT_TRUE(services.prompts.calls.back().text.contains(QStringLiteral("CLIENTI.DBF")));
}
