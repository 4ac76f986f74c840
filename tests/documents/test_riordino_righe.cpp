// " Riordino" on the grid of a new supplier order: the proposal replaces
// the lines typed before (after both questions), the grid shows the
// proposed lines from the first one in the chosen column, the status bar
// gets its texts back; a No leaves the lines; an open cell editor does
// nothing.

#include "documents/fornitori/riordino_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/riordino_fornitori.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ordini_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>

using namespace vorn;
using namespace vorn::test;

namespace {

// Button numbers the scripted prompts give back as answers; they equal the Windows ids IDYES, IDNO
// and IDOK.
constexpr int Si = 6, No = 7, Ok = 1;

// Supplier 40/12: B1 (stock 2, minimum 10, lot 25, last cost 4.00) and B3
// (no stock, minimum 5, no lot, last cost 1.25) fall short, B2 does not;
// the buffer holds one typed line.
struct Griglia_riordino : Ambiente_ordini
{
    Tabella ordmovf, buffer{QStringLiteral("_ORDMOVF")};
    // The environment e comes from the base struct, which is complete before this initialiser
    // runs, so its tables can be named here.
    Prezzi_ordine prezzi{{e.articoli, e.listini, e.mezzi, e.artvar, e.clienti, e.clidesti, e.agenti, e.condvend,
                          e.condgru, e.tab_cls, e.fasceor, e.fascepr, e.tab_iva, e.tab_mag}};
    ui::WorkGrid griglia;
    ui::StatusBar stato;
    // Keeps the bare addresses of the grid and the status bar, so both are declared ahead of it
    // and outlive it. Column 1 is ARTICOLO in the grid set up below.
    Riordino_griglia g{
        .griglia = &griglia, .stato = &stato, .testo_modo = QStringLiteral(" Nuovo Ordine"), .colonna = 1};

    Griglia_riordino()
    {
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        // An ASSERT cannot stand in a constructor, so a buffer that fails to open is reported here
        // and the set-up still goes on.
        EXPECT_TRUE(Apri_buffer_righe(ordmovf, buffer, QStringLiteral("_ORDMOVF.DBF"), {{"RECART", 'N', 6, 0}}));
        // Only the first row names std::tuple, and it fixes the types for the bare rows after it.
        // Its numbers need their decimal point: with a plain 4 the cost column would be int and B3
        // would lose its 1.25.
        for (auto [codice, giacenza, scorta, lotto, costo] :
             {std::tuple{"B1", 2.0, 10.0, 25.0, 4.0}, {"B2", 20.0, 10.0, 25.0, 3.0}, {"B3", 0.0, 5.0, 0.0, 1.25}})
            aggiungi(e.articoli, {{"CODICE", QString::fromLatin1(codice)},
                                  {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(codice)},
                                  {"ALIQUOTA", QStringLiteral("22")},
                                  {"UNITA_MISU", QStringLiteral("pz")},
                                  {"MMCC_FORAB", 40},
                                  {"SSSS_FORAB", 12},
                                  {"GIACENZA", giacenza},
                                  {"SCORTA_MIN", scorta},
                                  {"LOTTO_ECON", lotto},
                                  {"COSTO_ULT", costo}});
        // A code that is none of the three articles above, so the tests can tell the typed line
        // from a proposed one.
        aggiungi(buffer, {{"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAORD", 3}});
        std::vector<ui::GridColumn> colonne(3);
        for (size_t i = 0; i < colonne.size(); ++i) {
            const QString campo = QString::fromLatin1(std::array{"TIPO", "ARTICOLO", "QTAORD"}[i]);
            colonne[i].name = QStringLiteral("DBG_ORD") + campo;
            colonne[i].field = campo;
        }
        colonne[2].type = 'N';
        colonne[2].fieldWidth = 13;
        colonne[2].decimals = 3;
        griglia.setColumns(colonne);
        griglia.attachTable(&buffer);
        stato.setPanels({200, 200});
        stato.setPanelText(0, QStringLiteral(" Nuovo Ordine"));
        stato.setPanelText(1, QStringLiteral(" F10 - Salva"));
    }

    // Queues the answers in the order in which the boxes will ask for them, then runs the reorder
    // for supplier 40/12. An answer that no box asks for does no harm, so a test may queue more
    // than it expects to use.
    Esito_riordino riordina(std::initializer_list<int> risposte)
    {
        for (int r : risposte)
            servizi.prompts.answers.push_back(r);
        return Riordino_in_griglia(g, prezzi, e.articoli, buffer, {.mmcc = 40, .ssss = 12});
    }
};

} // namespace

TEST(RiordinoGriglia, ProposalReplacesTheLinesInTheGrid)
{
    Griglia_riordino t;
    // Yes to both questions, then OK on the closing box. The second question comes because the
    // buffer already holds a line.
    const Esito_riordino e = t.riordina({Si, Si, Ok});
    EXPECT_EQ(t.servizi.prompts.texts(),
              (QStringList{QStringLiteral("Riordino articoli. Confermi ?"),
                           QStringLiteral("ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo "
                                          "dell'ordine. Confermi ?"),
                           QStringLiteral("Riordino effettuato")}));
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.righe, 2);
    // 23 x 4.00 + 5 x 1.25.
    EXPECT_DOUBLE_EQ(e.totale_merce, 98.25);
    // The stored lines, read back.
    Tabella &b = t.buffer;
    ASSERT_EQ(b.RecCount(), 2u);
    // Code, quantity, price and amount. B1 gets 23, which is its lot of 25 less the 2 in stock,
    // and 23 x 4 = 92; B3 has no lot and gets its minimum of 5, and 5 x 1.25 = 6.25.
    const std::tuple<const char *, double, double, double> attese[] = {{"B1", 23, 4, 92}, {"B3", 5, 1.25, 6.25}};
    // Record numbers start at 1 and the array at 0, hence the r - 1 below.
    for (uint32_t r = 1; r <= 2; ++r) {
        b.Go(r);
        const auto &[codice, qta, prezzo, importo] = attese[r - 1];
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(codice));
        // The article has the unit in small letters; the proposed line carries it in capitals.
        EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("PZ"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), qta);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), importo);
        EXPECT_EQ(b.GetInteger("PUNTA"), 0);
    }
    // The grid on the proposal's first line, in the form's column.
    EXPECT_EQ(t.griglia.table(), &t.buffer);
    EXPECT_EQ(t.griglia.rowCount(), 2);
    EXPECT_EQ(t.griglia.currentRecNo(), 1u);
    EXPECT_EQ(t.griglia.currentIndex().column(), 1);
    EXPECT_EQ(t.stato.panelText(0), QStringLiteral(" Nuovo Ordine"));
    EXPECT_EQ(t.stato.panelText(1), QStringLiteral(" F10 - Salva"));
}

TEST(RiordinoGriglia, NoKeepsTheTypedLines)
{
    Griglia_riordino t;
    // No OK is queued: a refusal ends the run without a closing box.
    const Esito_riordino e = t.riordina({Si, No});
    EXPECT_FALSE(e.eseguito);
    ASSERT_EQ(t.buffer.RecCount(), 1u);
    t.buffer.Go(1);
    EXPECT_EQ(t.buffer.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(t.griglia.table(), &t.buffer);
    EXPECT_EQ(t.griglia.rowCount(), 1);
}

TEST(RiordinoGriglia, NothingWhileACellIsEdited)
{
    Griglia_riordino t;
    showActive(&t.griglia);
    // Row 0, column 2 is the quantity of the typed line, where the space bar opens the editor.
    t.griglia.goToRow(0, 2);
    press(&t.griglia, Qt::Key_Space);
    // With no editor open the run would go ahead, and the checks below would say nothing about
    // editing.
    ASSERT_TRUE(t.griglia.editorOpen());
    // All the answers for a full run are queued, so a reorder that did start would get through and
    // leave two lines instead of one.
    const Esito_riordino e = t.riordina({Si, Si, Ok});
    EXPECT_FALSE(e.eseguito);
    EXPECT_TRUE(t.servizi.prompts.calls.empty());
    EXPECT_EQ(t.buffer.RecCount(), 1u);
}

// Esc during the walk: the question comes with the input free (no long
// operation running under any box), Yes stops the walk before any line.
TEST(RiordinoGriglia, EscAsksWithTheInputFree)
{
    Griglia_riordino t;
    std::vector<bool> in_corso;
    t.servizi.prompts.onCall = [&](const ui::PromptCall &) { in_corso.push_back(ui::LongOperation::running()); };
    // Posted, not sent: the key waits in the queue until the run itself lets events through, so it
    // arrives during the walk. The queue takes ownership of the event, which must therefore come
    // from new.
    QCoreApplication::postEvent(&t.griglia, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    const Esito_riordino e = t.riordina({Si, Si, Si, Ok});
    EXPECT_EQ(t.servizi.prompts.texts(),
              (QStringList{QStringLiteral("Riordino articoli. Confermi ?"),
                           QStringLiteral("ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo "
                                          "dell'ordine. Confermi ?"),
                           QStringLiteral("Si vuole abbandonare il riordino ?"),
                           QStringLiteral("ATTENZIONE ! Nessun articolo da riordinare elaborato")}));
    // One entry per box, so this also checks that exactly four boxes came up.
    EXPECT_EQ(in_corso, std::vector<bool>(4, false));
    EXPECT_TRUE(e.abbandonato);
    // Zero and not one: the typed line was already removed when the walk stopped, whereas a No to
    // the second question keeps it.
    EXPECT_EQ(t.buffer.RecCount(), 0u);
    EXPECT_FALSE(ui::LongOperation::running());
}
