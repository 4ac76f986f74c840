#pragma once
// Key and focus handling of one window: Enter moves on, F-keys reach their
// tool buttons, and the Enter/Exit field handlers run only when the focus
// moves between controls of that same window (a modal lookup opened from an
// exit handler never runs them again).

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <unordered_set>

class QKeyEvent;
class QWidget;

namespace vorn::ui {

class ToolButton;

class FormKeys : public QObject
{
public:
    explicit FormKeys(QWidget *window);
    ~FormKeys() override;

    // Handlers; a key handler returns true when it consumed the key.
    std::function<void(QWidget *)> onEnter;
    std::function<void(QWidget *)> onExit;
    std::function<bool(QWidget *, QKeyEvent *)> onKey;

    // Installs the key filter on every focusable control of the window;
    // call again after adding controls at run time.
    void attach();
    void watch(QWidget *control);

    // F-keys (and other keys) that click a tool button while it and the
    // tool bar are visible and enabled.
    void bindKey(int key, ToolButton *button);
    // Binds every button whose caption starts with its key (" F10 - Salva").
    void bindCaptionKeys();
    // The button bound to that key, null for none.
    ToolButton *boundButton(int key) const;
    void setToolBar(QWidget *bar) { m_toolBar = bar; }

    // Tab without Shift on an edit or combo acts as Enter.
    void setTabAsEnter(bool on) { m_tabAsEnter = on; }
    // Enter moves to the next control in tab order (default on).
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }
    // Moves to the next (or previous) control, as Enter does.
    void moveNext(QWidget *from, bool forward = true);

    // "Changed since last exit": set when a control's text changes, cleared
    // by clearChanged (a form's exit handler does so once it has acted).
    bool changed(QWidget *control) const;
    void markChanged(QWidget *control);
    void clearChanged(QWidget *control);
    void clearAllChanged();

    // Exit gate of document headers (off unless asked): Enter or Tab in an
    // input control arms one exit check before the key is handled; the exit
    // handler asks takeExit() whether this exit checks. After a clearing
    // (resetExitGate) the first exit checks nothing and the checks stay
    // disarmed until the next Enter, so fields left with the mouse are
    // never checked.
    void setExitGate(bool on) { m_exitGate = on; }
    bool exitGate() const { return m_exitGate; }
    void armExit();
    void resetExitGate();
    bool takeExit();
    bool exitArmed() const { return m_exitArmed; }
    bool skipNextExit() const { return m_skipNextExit; }

    // Enter/Exit handlers are held back while this is set (a form filling
    // its controls from a record).
    void setSuspended(bool on) { m_suspended = on; }
    bool suspended() const { return m_suspended; }
    // The control last entered (kept while another window is active).
    QWidget *current() const { return m_current; }

    QWidget *window() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);
    bool buttonKey(int key);

    QWidget *m_window;
    QWidget *m_toolBar = nullptr;
    std::map<int, ToolButton *> m_keys;
    std::unordered_set<QWidget *> m_watched;
    std::unordered_set<QWidget *> m_changed;
    QMetaObject::Connection m_focusConn;
    QPointer<QWidget> m_current;
    QWidget *m_pending = nullptr;
    QPointer<QWidget> m_owed;
    bool m_tabAsEnter = false;
    bool m_enterMovesOn = true;
    bool m_suspended = false;
    bool m_exitGate = false;
    bool m_exitArmed = false;
    bool m_skipNextExit = false;
};

// Input controls whose Enter/Exit the forms handle.
bool isInputControl(const QWidget *w);

} // namespace vorn::ui
