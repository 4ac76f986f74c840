#pragma once
// Long operations run in the user-interface thread. While one runs, user
// input is swallowed (so no click can close a form mid-loop) and Esc is
// noted; each step repaints, reports progress in the status bar and, after
// an Esc, asks "Si vuole abbandonare ?" (No preset).

#include <QString>

#include <memory>

namespace vorn::ui {

class StatusBar;

class LongOperation
{
public:
    // caption: the title of the question box; bar may be null.
    explicit LongOperation(const QString &caption = {}, StatusBar *bar = nullptr, bool hourglass = true);
    ~LongOperation();
    LongOperation(const LongOperation &) = delete;
    LongOperation &operator=(const LongOperation &) = delete;

    // Repaints, shows status (when not empty) and polls the input. True when
    // Esc was pressed and the user confirmed leaving.
    bool step(const QString &status = {});
    // Text of the question asked after an Esc ("Si vuole abbandonare ?").
    void setQuestion(const QString &text);
    // Esc pressed since the last call, without asking.
    bool escPressed();
    // Status text of one panel (-1: simple text), repainted at once.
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
};

} // namespace vorn::ui
