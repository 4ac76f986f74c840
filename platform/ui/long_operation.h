#pragma once
// Long operations run in the user-interface thread. While one runs, user
// input is swallowed (so no click can close a form mid-loop) and Esc is
// noted, except in a dialog opened above the window on top since it began
// (a message the loop shows is answered as always); each step polls the input, reports progress in the status bar and,
// after an Esc, asks "Si vuole abbandonare ?" (No preset). The status texts
// and the progress bar are repainted at most once per interval (the texts
// themselves are always current); the last ones are painted at the end.

#include <QString>

#include <functional>
#include <memory>

class QProgressBar;

namespace vorn::ui {

class StatusBar;

// Tells when a repaint is due: the first time, then once the interval has
// passed since the last one. The clock (milliseconds) can be replaced.
class ProgressThrottle
{
public:
    explicit ProgressThrottle(int intervalMs = 100) : m_interval(intervalMs) {}
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // True when a repaint is due now (force: always, and the interval starts again).
    bool due(bool force = false);
    void reset() { m_last = -1; }
    int repaints() const { return m_repaints; }
    void resetCount() { m_repaints = 0; }

private:
    std::function<qint64()> m_clock;
    qint64 m_last = -1;
    int m_interval;
    int m_repaints = 0;
};

class LongOperation
{
public:
    // caption: the title of the question box; bar may be null.
    explicit LongOperation(const QString &caption = {}, StatusBar *bar = nullptr, bool hourglass = true);
    ~LongOperation();
    LongOperation(const LongOperation &) = delete;
    LongOperation &operator=(const LongOperation &) = delete;

    // Sets the status (when not empty), repaints when due and polls the
    // input. True when Esc was pressed and the user confirmed leaving.
    bool step(const QString &status = {});
    // The progress bar of the loop (may be null) and its position, painted
    // when due and always at the end (position >= maximum).
    void setProgressBar(QProgressBar *bar);
    void setProgress(int position, int maximum);
    // Clock of the repaint throttle, and the repaints made so far.
    void setClock(std::function<qint64()> clock);
    int repaints() const;
    // Text of the question asked after an Esc ("Si vuole abbandonare ?");
    // stop: with the stop icon instead of the question mark.
    void setQuestion(const QString &text, bool stop = false);
    // Off: Esc is swallowed like any other key and never asks.
    void setAbandonable(bool on);
    // Esc pressed since the last call, without asking.
    bool escPressed();
    // Status text of one panel (-1: simple text): painted at once when a
    // repaint is due, else by the next step that is (and at the end).
    void setStatus(const QString &text, int panel = -1);

    static bool running(); // some operation is running

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Hourglass (or another shape) for the lifetime of the object; nests.
class BusyCursor
{
public:
    explicit BusyCursor(int shape = 3 /* Qt::WaitCursor */);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_on; // only a GUI application has a cursor
};

} // namespace vorn::ui
