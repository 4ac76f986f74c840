/*
 * Exercises the progress texts of a status bar and the operations that the user can leave with
 * Esc. A test posts the key to the Qt queue, scripts the answer, then calls abbandonato(), which
 * finds the key and puts the question. The answer must therefore be scripted before the poll.
 * Lifetime matters as much as calls: an Operazione_lunga swallows input until its scope ends, and
 * a Stato_barra gives the bar its former texts back on leaving its scope.
 */
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// Posted, not sent: the key stays in the queue until something processes events, so it is still
// there when the next abbandonato() looks. Qt takes ownership of the event.
void esc(QWidget *w)
{
    QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

ui::StatusBar *barra_a_pannelli(QWidget *padre)
{
    auto *b = new ui::StatusBar(padre);
    // Two widths make two panels, so the valid indexes are 0 and 1.
    b->setPanels({200, 100});
    return b;
}

} // namespace

TEST(Avanzamento, TextsGoToTheSimpleTextOrToThePanels)
{
    QWidget w;
    ui::StatusBar semplice(&w);
    Avanzamento_barra a(&semplice);
    EXPECT_EQ(a.pannelli(), 0);
    a.mostra(QStringLiteral(" Elaborazione in corso ..."));
    a.mostra(QStringLiteral("perso"), 1); // a panel the bar lacks
    EXPECT_EQ(semplice.simpleText(), QStringLiteral(" Elaborazione in corso ..."));
    // Index -1 reads the simple text; the write to panel 1 just before has left it unchanged.
    EXPECT_EQ(a.testo(-1), semplice.simpleText());

    ui::StatusBar *p = barra_a_pannelli(&w);
    Avanzamento_barra b(p);
    EXPECT_EQ(b.pannelli(), 2);
    b.mostra(QStringLiteral(" Fase 1"), 0);
    b.mostra(QStringLiteral(" Attendere ..."), 1);
    EXPECT_EQ(p->panelText(0), QStringLiteral(" Fase 1"));
    EXPECT_EQ(b.testo(1), QStringLiteral(" Attendere ..."));

    // A null bar is accepted: it counts no panels, drops what is written and reads back as empty,
    // so callers need no check of their own.
    Avanzamento_barra nessuna(nullptr);
    EXPECT_EQ(nessuna.pannelli(), 0);
    nessuna.mostra(QStringLiteral("niente"));
    EXPECT_TRUE(nessuna.testo(-1).isEmpty());
}

// An operation that cannot be left swallows Esc and asks nothing.
TEST(Avanzamento, WithoutAbandonEscAsksNothing)
{
    ui::ScriptedServices s;
    QWidget w;
    ui::StatusBar barra(&w);
    Avanzamento_barra a(&barra);
    Operazione_lunga op(&a, QStringLiteral(" Ricodifica "));
    op.senza_abbandono();
    esc(&w);
    // A yes is ready, so a question asked by mistake would turn the result into true and leave a
    // recorded call.
    s.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(op.abbandonato());
    EXPECT_TRUE(s.prompts.calls.empty());
    EXPECT_FALSE(op.abbandonato()); // the Esc is gone, not kept for later
}

TEST(Avanzamento, EscAsksWithTheOperationsCaptionAndQuestion)
{
    ui::ScriptedServices s;
    QWidget w;
    ui::StatusBar barra(&w);
    Avanzamento_barra a(&barra);
    // The third case has no progress display at all: the question must still be asked, since it
    // does not depend on a bar.
    struct Caso
    {
        Avanzamento *avanzamento;
        int risposta;
        bool abbandonato;
    } casi[] = {{&a, ui::IDYES, true}, {&a, ui::IDNO, false}, {nullptr, ui::IDYES, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        s.prompts.calls.clear();
        Operazione_lunga op(c.avanzamento, QStringLiteral(" Calcolo Scaduto "));
        op.domanda(QStringLiteral("ATTENZIONE ! Abbandonare il calcolo ?"));
        // With nothing in the queue the poll returns false without consuming an answer, so it can
        // be called at each step of a loop.
        EXPECT_FALSE(op.abbandonato()); // no Esc, no question
        EXPECT_TRUE(s.prompts.calls.empty());
        esc(&w);
        s.prompts.answers = {c.risposta};
        EXPECT_EQ(op.abbandonato(), c.abbandonato);
        ASSERT_EQ(s.prompts.calls.size(), 1u);
        EXPECT_EQ(s.prompts.calls[0].text, QStringLiteral("ATTENZIONE ! Abbandonare il calcolo ?"));
        EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral(" Calcolo Scaduto "));
    }
    // The innermost operation asks, with its own default question.
    Operazione_lunga esterna(&a, QStringLiteral(" Esterna "));
    // This question belongs to the outer operation alone; the inner one below does not inherit it.
    esterna.domanda(QStringLiteral("Esterna ?"));
    {
        Operazione_lunga interna(&a, QStringLiteral(" Interna "));
        esc(&w);
        s.prompts.answers = {ui::IDNO};
        s.prompts.calls.clear();
        EXPECT_FALSE(interna.abbandonato());
        ASSERT_EQ(s.prompts.calls.size(), 1u);
        EXPECT_EQ(s.prompts.calls[0].text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral(" Interna "));
    }
    // Once the inner operation is destroyed, the outer one answers to Esc again, under its own
    // caption.
    esc(&w);
    s.prompts.answers = {ui::IDYES};
    s.prompts.calls.clear();
    EXPECT_TRUE(esterna.abbandonato());
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral(" Esterna "));
}

TEST(Avanzamento, InputIsSwallowedOnlyWhileAnOperationLives)
{
    ui::ScriptedServices s;
    QLineEdit campo;
    showActive(&campo);
    // No bar here: swallowing the keys is the work of the operation, not of the display.
    Avanzamento_barra a(nullptr);
    auto digita = [&] {
        QApplication::postEvent(&campo,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        // Delivers the posted key now; without it the field would stay empty even with no
        // operation alive.
        pump();
    };
    {
        Operazione_lunga op(&a, QStringLiteral(" Prova "));
        digita();
        // The poll discards the typed x without taking it for a request to leave.
        EXPECT_FALSE(op.abbandonato());
        EXPECT_TRUE(campo.text().isEmpty());
    }
    digita();
    EXPECT_EQ(campo.text(), QStringLiteral("x"));
}

TEST(Avanzamento, TheBarGoesBackAsItWas)
{
    // Texts never written count as empty: the progress text does not stay.
    QWidget w;
    ui::StatusBar semplice(&w);
    ui::StatusBar *pannelli = barra_a_pannelli(&w);
    // Panel 0 has a text to be restored, while panel 1 is left unwritten to cover the other case.
    pannelli->setPanelText(0, QStringLiteral("uno"));
    for (ui::StatusBar *b : {&semplice, pannelli}) {
        Avanzamento_barra a(b);
        {
            Stato_barra stato(&a);
            // On a bar with panels the second text lands in panel 1; a simple bar has room for one
            // line and shows the text given here as first and third.
            stato.mostra(QStringLiteral(" Export dati in corso ..."), QStringLiteral(" ESC per abbandonare"),
                         QStringLiteral(" Export dati in corso ..."));
            EXPECT_EQ(a.testo(stato.a_pannelli() ? 1 : -1), stato.a_pannelli()
                                                                ? QStringLiteral(" ESC per abbandonare")
                                                                : QStringLiteral(" Export dati in corso ..."));
        }
        // Checked after the inner scope, because the restoring happens when stato is destroyed.
        EXPECT_TRUE(b->simpleText().isEmpty());
        EXPECT_TRUE(b->panelText(1).isEmpty());
    }
    EXPECT_EQ(pannelli->panelText(0), QStringLiteral("uno"));
}
