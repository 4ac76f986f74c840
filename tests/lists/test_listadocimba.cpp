// Packaging-movements list: opened by its routine on the caller's table,
// with the customer column, the extra condition and the choice read back.

#include "lib/archivi/archivi.h"
#include "lib/documenti/dialoghi_documenti.h"
#include "lists/u_listadocimba.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Builds the two tables with their indexes in a temporary folder, ready for the list. dir is
// declared first and so destroyed last, after the tables whose files it holds.
struct Imballi
{
    QTemporaryDir dir;
    Tabella movimenti{QStringLiteral("IMBMOV")};
    Tabella clienti{QStringLiteral("CLIENTI")};
    ui::ScriptedServices s;

    Imballi()
    {
        const std::filesystem::path p = dir.path().toStdString();
        clienti.CreateNew(p / "CLIENTI.DBF");
        clienti.CreateField(QStringLiteral("MMCC"), 'N', 4);
        clienti.CreateField(QStringLiteral("SSSS"), 'N', 4);
        clienti.CreateField(QStringLiteral("RAG_SOC"), 'C', 30);
        // The fields are declared between CreateNew and CreateExec, and the table is opened for
        // writing only after that.
        clienti.CreateExec();
        clienti.Open(p / "CLIENTI.DBF");
        const std::pair<int, const char *> nomi[] = {{1, "ROSSI SRL"}, {2, "BIANCHI SPA"}};
        for (const auto &[conto, nome] : nomi) {
            clienti.AppendBlank();
            clienti.ReplaceLong("MMCC", 20);
            clienti.ReplaceLong("SSSS", conto);
            clienti.ReplaceString("RAG_SOC", QString::fromLatin1(nome));
            clienti.Commit();
        }
        clienti.Unlock(0);
        // STR pads on the left, so customer 20/1 has the key "  20   1", and numbers sort by
        // value. The customer column needs this pair of numbers to find the name.
        clienti.Index(p / "CLIENTI.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));

        movimenti.CreateNew(p / "IMBMOV.DBF");
        movimenti.CreateField(QStringLiteral("NUMERO"), 'N', 6);
        movimenti.CreateField(QStringLiteral("DATA"), 'D', 8);
        movimenti.CreateField(QStringLiteral("MMCC"), 'N', 4);
        movimenti.CreateField(QStringLiteral("SSSS"), 'N', 4);
        movimenti.CreateField(QStringLiteral("NUMDOC"), 'N', 6);
        movimenti.CreateExec();
        movimenti.Open(p / "IMBMOV.DBF");
        // Number and sub-account of each movement, the number serving also as the day of the
        // month. Movements 1 and 3 belong to ROSSI SRL, 2 and 4 to BIANCHI SPA, and record numbers
        // equal movement numbers.
        const int righe[][2] = {{1, 1}, {2, 2}, {3, 1}, {4, 2}};
        for (const auto &r : righe) {
            movimenti.AppendBlank();
            movimenti.ReplaceLong("NUMERO", r[0]);
            movimenti.ReplaceDate("DATA", QDate(2026, 3, r[0]));
            movimenti.ReplaceLong("MMCC", 20);
            movimenti.ReplaceLong("SSSS", r[1]);
            movimenti.Commit();
        }
        movimenti.Unlock(0);
        movimenti.Index(p / "IMBMNUM.NTX", QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
        // The list is registered before any test asks for it through Apri_lista_movimenti_imballi.
        Registra_lista_movimenti_imballi();
    }
};

ui::DataGrid *griglia(QWidget *d)
{
    return child<ui::DataGrid>(d, "DBG_LISTA");
}

// Column names are the grid's name followed by the field's. CLIENTE is no field of the movements:
// its text comes from the customers table.
QString cella(QWidget *d, int riga, const char *campo)
{
    ui::DataGrid *g = griglia(d);
    return g->model()
        ->index(riga, g->columnByName(QStringLiteral("DBG_LISTA") + QLatin1String(campo)))
        .data()
        .toString();
}

} // namespace

TEST(ListaMovimentiImballi, ChoosesAMovementAndShowsItsCustomer)
{
    Imballi t;
    driveModal({[](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral(" Imballi Movimenti"));
        ui::DataGrid *g = griglia(d);
        // Opened on the last movement.
        EXPECT_EQ(g->currentIndex().row(), 3);
        EXPECT_EQ(cella(d, 3, "CLIENTE"), QStringLiteral("BIANCHI SPA"));
        EXPECT_EQ(cella(d, 0, "CLIENTE"), QStringLiteral("ROSSI SRL"));
        g->setCurrentIndex(g->model()->index(1, 0));
        press(g, Qt::Key_Return);
    }});
    // The result is the record number of the chosen movement: row 1 counts from 0 and is record 2.
    // The same table is left on that record.
    EXPECT_EQ(Apri_lista_movimenti_imballi(t.movimenti, &t.clienti, 1, false, {}), 2u);
    EXPECT_EQ(t.movimenti.RecNo(), 2u);
    EXPECT_EQ(FM_LISTADOCIMBA, nullptr);

    // Esc: nothing chosen, the table stays where the list left it.
    driveModal({[](QWidget *d) {
        ui::DataGrid *g = griglia(d);
        g->setCurrentIndex(g->model()->index(0, 0));
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_movimenti_imballi(t.movimenti, &t.clienti, 1, true, {}), 0u);
    // Record 1 is the row made current before Esc, so the result 0, not the table's position,
    // tells that nothing was chosen.
    EXPECT_EQ(t.movimenti.RecNo(), 1u);
    EXPECT_TRUE(t.s.prompts.texts().isEmpty());
}

// With "A.SSSS = 2" rows 0 and 1 are movements 2 and 4. Choosing row 0 gives 2, which shows that
// the result is a record number and not a place in the filtered list.
TEST(ListaMovimentiImballi, ExtraConditionLimitsTheListOnly)
{
    Imballi t;
    driveModal({[](QWidget *d) {
        ui::DataGrid *g = griglia(d);
        EXPECT_EQ(cella(d, 0, "NUMERO"), QStringLiteral("2"));
        EXPECT_EQ(cella(d, 1, "NUMERO"), QStringLiteral("4"));
        g->setCurrentIndex(g->model()->index(0, 0));
        press(g, Qt::Key_Return);
    }});
    EXPECT_EQ(Apri_lista_movimenti_imballi(t.movimenti, &t.clienti, 1, true, QStringLiteral("A.SSSS = 2")), 2u);
    EXPECT_EQ(t.movimenti.QueryText(), QString()) << "the caller's table gets no filter";
    EXPECT_EQ(t.movimenti.RecNo(), 2u);

    // A condition that does not compile: a message, then the whole list.
    driveModal({[](QWidget *d) {
        // Movement 1 belongs to sub-account 1, so seeing it in row 0 proves that the condition was
        // dropped.
        EXPECT_EQ(cella(d, 0, "NUMERO"), QStringLiteral("1"));
        press(griglia(d), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_movimenti_imballi(t.movimenti, &t.clienti, 1, true, QStringLiteral("A.SSSS = = 2")), 0u);
    // ASSERT stops the test here if there is no message, before texts()[0] is read. The message
    // quotes the condition without its "A." prefix.
    ASSERT_EQ(t.s.prompts.texts().size(), 1);
    EXPECT_TRUE(t.s.prompts.texts()[0].startsWith(
        QStringLiteral("ATTENZIONE !\n\nCondizione di filtro non valida : SSSS = = 2")));
}
