#pragma once
// Long loops of the business routines, seen without widgets. A routine
// reports through the Avanzamento its caller hands down (a form's status bar
// through Avanzamento_barra, a recorder in tests, or none) and holds an
// Operazione_lunga for the length of the loop: while one lives user input is
// swallowed and Esc is noted, and the step after an Esc asks whether to
// leave ("Si vuole abbandonare ?", No preset).

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <memory>

namespace vorn {

class Avanzamento
{
public:
    virtual ~Avanzamento();

    // Panels the bar shows; 0 when it shows one simple text or there is no bar.
    virtual int pannelli() const = 0;
    // Text of panel 0, 1... or, with -1, the simple text.
    virtual QString testo(int pannello) const = 0;
    // Shown at once; a panel the bar lacks is left out.
    virtual void mostra(const QString &testo, int pannello = -1) = 0;

    // A long operation starts and ends; they nest, and the innermost one
    // answers the two calls below. titolo captions the question; clessidra
    // shows the hourglass while it runs. Routines use Operazione_lunga.
    virtual void inizia(const QString &titolo, bool clessidra) = 0;
    virtual void termina() = 0;
    // The question asked after an Esc.
    virtual void domanda(const QString &testo) = 0;
    // The same, with the stop icon instead of the question mark.
    virtual void domanda_stop(const QString &testo) { domanda(testo); }
    // One step of the loop: repaints and polls the input. True when Esc was
    // pressed and the user chose to leave.
    virtual bool abbandonato() = 0;
    // The loop's position out of massimo (a progress bar); none by default.
    virtual void progresso(int posizione, int massimo);
    // From here the innermost operation cannot be left: Esc asks nothing.
    virtual void senza_abbandono();
};

// One long operation for the life of the object, on the given progress or,
// when it is null, on none (input still swallowed, Esc still asked).
class Operazione_lunga
{
public:
    Operazione_lunga(Avanzamento *avanzamento, const QString &titolo, bool clessidra = true);
    ~Operazione_lunga();
    Operazione_lunga(const Operazione_lunga &) = delete;
    Operazione_lunga &operator=(const Operazione_lunga &) = delete;

    void domanda(const QString &testo) { m_avanzamento->domanda(testo); }
    void domanda_stop(const QString &testo) { m_avanzamento->domanda_stop(testo); }
    void mostra(const QString &testo, int pannello = -1) { m_avanzamento->mostra(testo, pannello); }
    bool abbandonato() { return m_avanzamento->abbandonato(); }
    void senza_abbandono() { m_avanzamento->senza_abbandono(); }
    void progresso(int posizione, int massimo) { m_avanzamento->progresso(posizione, massimo); }

private:
    std::unique_ptr<Avanzamento> m_senza_barra;
    Avanzamento *m_avanzamento;
};

// A loop's steps on a long operation: the text built and shown, and Esc
// polled, at most every 100 ms (the clock read every 64 steps).
class Passo_operazione
{
public:
    Passo_operazione() { m_orologio.start(); }
    // Milliseconds between two polls (a test sets 0: every 64 steps).
    static int &Intervallo()
    {
        static int ms = 100;
        return ms;
    }
    // True when Esc was pressed and the user chose to leave.
    template <class Testo> bool abbandonato(Operazione_lunga &op, const Testo &testo, int pannello)
    {
        if (++m_passi % 64 != 0 || m_orologio.elapsed() < Intervallo())
            return false;
        m_orologio.restart();
        op.mostra(testo(), pannello);
        return op.abbandonato();
    }

private:
    QElapsedTimer m_orologio;
    uint32_t m_passi = 0;
};

// One record of a walk that shows nothing: the input pending for the
// windows is taken off the queue (swallowed, as under a long operation).
// True when it held Esc.
bool Togli_messaggio_in_coda();

// The texts of the bar, saved when the object is made and put back when it
// goes (or on ripristina): a loop writes its progress there and leaves the
// bar as it found it.
class Stato_barra
{
public:
    explicit Stato_barra(Avanzamento *avanzamento);
    ~Stato_barra();
    Stato_barra(const Stato_barra &) = delete;
    Stato_barra &operator=(const Stato_barra &) = delete;

    Avanzamento *avanzamento() const { return m_avanzamento; }
    // The bar shows panels rather than one simple text.
    bool a_pannelli() const;
    // Panel texts (a null text leaves its panel as it is); a simple bar shows
    // semplice (null: left as it is).
    void mostra(const QString &pannello0, const QString &pannello1, const QString &semplice);
    void ripristina();

private:
    Avanzamento *m_avanzamento;
    QString m_semplice, m_pannello0, m_pannello1;
};

// The hourglass for the life of the object; nests.
class Clessidra
{
public:
    Clessidra();
    ~Clessidra();
    Clessidra(const Clessidra &) = delete;
    Clessidra &operator=(const Clessidra &) = delete;

private:
    struct Cursore;
    std::unique_ptr<Cursore> m_cursore;
};

} // namespace vorn
