/*
 * Connects long-running loops to the status bar, the hourglass and the Esc question.
 * Operazione_lunga opens an operation on the progress it is given and closes it when it goes out
 * of scope, while Avanzamento_barra keeps the open operations on a stack and passes each request
 * to the last one. Stato_barra saves the bar's texts and puts them back. Operations must therefore
 * end in the reverse of the order in which they began.
 */
#include "lib/interfaccia/avanzamento.h"

#include "lib/interfaccia/avanzamento_barra.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <cassert>

namespace vorn {

Avanzamento::~Avanzamento() = default;

void Avanzamento::progresso(int, int) {}

void Avanzamento::senza_abbandono() {}

Operazione_lunga::Operazione_lunga(Avanzamento *avanzamento, const QString &titolo, bool clessidra)
    : m_avanzamento(avanzamento)
{
    if (!m_avanzamento) {
        m_senza_barra = std::make_unique<Avanzamento_barra>(nullptr);
        m_avanzamento = m_senza_barra.get();
    }
    m_avanzamento->inizia(titolo, clessidra);
}

Operazione_lunga::~Operazione_lunga()
{
    m_avanzamento->termina();
}

// The operation lives only for this call and takes no step, so an Esc is reported without asking
// the user anything.
bool Togli_messaggio_in_coda()
{
    ui::LongOperation passo({}, nullptr, false);
    return passo.escPressed();
}

Stato_barra::Stato_barra(Avanzamento *avanzamento) : m_avanzamento(avanzamento)
{
    if (!m_avanzamento)
        return;
    // Never null: putting back a panel that was empty empties it again.
    m_semplice = m_avanzamento->testo(-1);
    m_pannello0 = m_avanzamento->testo(0);
    m_pannello1 = m_avanzamento->testo(1);
    for (QString *t : {&m_semplice, &m_pannello0, &m_pannello1})
        if (t->isNull())
            *t = QLatin1String("");
}

Stato_barra::~Stato_barra()
{
    ripristina();
}

bool Stato_barra::a_pannelli() const
{
    return m_avanzamento && m_avanzamento->pannelli() > 0;
}

void Stato_barra::mostra(const QString &pannello0, const QString &pannello1, const QString &semplice)
{
    if (!m_avanzamento)
        return;
    if (a_pannelli()) {
        if (!pannello0.isNull())
            m_avanzamento->mostra(pannello0, 0);
        if (!pannello1.isNull())
            m_avanzamento->mostra(pannello1, 1);
    } else if (!semplice.isNull()) {
        m_avanzamento->mostra(semplice);
    }
}

// Panels or simple text are chosen by how the bar is now, not by how it was when saved. The saved
// texts are kept, so this can be called repeatedly, and the destructor does it once more.
void Stato_barra::ripristina()
{
    mostra(m_pannello0, m_pannello1, m_semplice);
}

struct Clessidra::Cursore
{
    ui::BusyCursor cursore;
};

Clessidra::Clessidra() : m_cursore(std::make_unique<Cursore>()) {}

// Defined here because unique_ptr needs the complete Cursore to delete it, and the header only
// declares that type.
Clessidra::~Clessidra() = default;

Avanzamento_barra::Avanzamento_barra(ui::StatusBar *barra) : m_barra(barra) {}

Avanzamento_barra::~Avanzamento_barra()
{
    assert(m_operazioni.empty());
}

// A missing bar and a bar in simple mode both give 0, which sends Stato_barra to the simple text.
int Avanzamento_barra::pannelli() const
{
    return !m_barra || m_barra->simple() ? 0 : m_barra->panelCount();
}

QString Avanzamento_barra::testo(int pannello) const
{
    if (!m_barra)
        return {};
    return pannello < 0 ? m_barra->simpleText() : m_barra->panelText(pannello);
}

void Avanzamento_barra::mostra(const QString &testo, int pannello)
{
    if (!m_barra)
        return;
    if (pannello < 0)
        m_barra->setSimpleText(testo);
    else
        m_barra->setPanelText(pannello, testo);
}

// The newest operation sits at the back of the vector, and the methods below act on that one.
void Avanzamento_barra::inizia(const QString &titolo, bool clessidra)
{
    m_operazioni.push_back(std::make_unique<ui::LongOperation>(titolo, m_barra, clessidra));
}

void Avanzamento_barra::termina()
{
    assert(!m_operazioni.empty());
    // assert vanishes when NDEBUG is defined; this test then keeps pop_back from running on an
    // empty vector, which is undefined behaviour.
    if (!m_operazioni.empty())
        m_operazioni.pop_back();
}

void Avanzamento_barra::domanda(const QString &testo)
{
    assert(!m_operazioni.empty());
    if (!m_operazioni.empty())
        m_operazioni.back()->setQuestion(testo);
}

void Avanzamento_barra::domanda_stop(const QString &testo)
{
    assert(!m_operazioni.empty());
    if (!m_operazioni.empty())
        m_operazioni.back()->setQuestion(testo, true);
}

void Avanzamento_barra::senza_abbandono()
{
    assert(!m_operazioni.empty());
    if (!m_operazioni.empty())
        m_operazioni.back()->setAbandonable(false);
}

void Avanzamento_barra::progresso(int posizione, int massimo)
{
    // Unlike its neighbours this has no assert: without a progress control or an open operation
    // the call is simply ignored.
    if (!m_progresso || m_operazioni.empty())
        return;
    // Handed over at each call, so an operation nested inside another draws on the same control.
    m_operazioni.back()->setProgressBar(m_progresso);
    m_operazioni.back()->setProgress(posizione, massimo);
}

bool Avanzamento_barra::abbandonato()
{
    assert(!m_operazioni.empty());
    // With no operation open this gives false, and the caller's loop carries on.
    return !m_operazioni.empty() && m_operazioni.back()->step();
}

} // namespace vorn
