#include "platform/ui/form_keys.h"

#include "platform/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace vorn::ui {

bool isInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QGroupBox *>(w);
}

FormKeys::FormKeys(QWidget *window) : QObject(window), m_window(window)
{
    m_focusConn = QObject::connect(qApp, &QApplication::focusChanged, this,
                                   [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
}

FormKeys::~FormKeys()
{
    QObject::disconnect(m_focusConn);
}

void FormKeys::attach()
{
    const QList<QWidget *> all = m_window->findChildren<QWidget *>();
    for (QWidget *w : all)
        if (w->focusPolicy() != Qt::NoFocus && isInputControl(w))
            watch(w);
}

void FormKeys::watch(QWidget *w)
{
    if (!m_watched.insert(w).second)
        return;
    w->installEventFilter(this);
    QObject::connect(w, &QObject::destroyed, this, [this, w] {
        m_watched.erase(w);
        m_changed.erase(w);
    });
    auto mark = [this, w] { m_changed.insert(w); };
    if (auto *e = qobject_cast<QLineEdit *>(w))
        QObject::connect(e, &QLineEdit::textChanged, this, mark);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        QObject::connect(m, &QPlainTextEdit::textChanged, this, mark);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        QObject::connect(c, &QComboBox::currentIndexChanged, this, mark);
        QObject::connect(c, &QComboBox::editTextChanged, this, mark);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QObject::connect(b, &QAbstractButton::toggled, this, mark);
}

void FormKeys::bindKey(int key, ToolButton *button)
{
    m_keys[key] = button;
}

void FormKeys::bindCaptionKeys()
{
    // ToolButton has no meta-object of its own: findChildren<ToolButton *>
    // would give every QToolButton, Qt's own ones too.
    const QList<QToolButton *> buttons = m_window->findChildren<QToolButton *>();
    for (QToolButton *q : buttons)
        if (auto *b = dynamic_cast<ToolButton *>(q))
            if (int k = b->captionKey(); k && k != Qt::Key_Escape)
                m_keys.emplace(k, b);
}

ToolButton *FormKeys::boundButton(int key) const
{
    auto it = m_keys.find(key);
    return it == m_keys.end() ? nullptr : it->second;
}

bool FormKeys::changed(QWidget *control) const
{
    return m_changed.count(control) != 0;
}
void FormKeys::markChanged(QWidget *control)
{
    m_changed.insert(control);
}
void FormKeys::clearChanged(QWidget *control)
{
    m_changed.erase(control);
}
void FormKeys::clearAllChanged()
{
    m_changed.clear();
}

void FormKeys::armExit()
{
    m_exitArmed = true;
    m_skipNextExit = false;
}

void FormKeys::resetExitGate()
{
    m_exitArmed = false;
    m_skipNextExit = true;
}

bool FormKeys::takeExit()
{
    if (!m_exitGate)
        return true;
    if (m_skipNextExit) {
        m_skipNextExit = false;
        return false;
    }
    if (!m_exitArmed)
        return false;
    m_exitArmed = false;
    return true;
}

void FormKeys::moveNext(QWidget *from, bool forward)
{
    // The focus chain of the window, skipping what cannot take the focus.
    QWidget *w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (w->window() == m_window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->focusProxy() == nullptr) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool FormKeys::buttonKey(int key)
{
    auto it = m_keys.find(key);
    if (it == m_keys.end())
        return false;
    ToolButton *b = it->second;
    if (m_toolBar && !m_toolBar->isEnabled())
        return true;
    if (b && b->isVisible() && b->isEnabled())
        b->click();
    return true;
}

bool FormKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    auto *ke = static_cast<QKeyEvent *>(event);
    if (!w || w->window() != m_window)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys of the form come before any shortcut.
        if (m_keys.count(ke->key()))
            event->accept();
        return false;
    }
    int key = ke->key();
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    const bool editLike = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w);
    if (key == Qt::Key_Tab && mods == Qt::NoModifier && m_tabAsEnter && editLike)
        key = Qt::Key_Return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // A memo's Enter is a new line, and so is a multi-line numeric edit's;
    // a read-only memo has none to make.
    auto *numeric = dynamic_cast<AlignEdit *>(w);
    auto *memo = qobject_cast<QPlainTextEdit *>(w);
    const bool newLine = (memo && !memo->isReadOnly()) || (numeric && numeric->multiLine());
    if (m_exitGate && mods == Qt::NoModifier && (enter || key == Qt::Key_Tab) &&
        !qobject_cast<QAbstractItemView *>(w) && !(enter && newLine))
        armExit();
    QPointer<QWidget> guard(w);
    if (onKey) {
        if (key != ke->key()) {
            QKeyEvent asEnter(QEvent::KeyPress, key, ke->modifiers());
            if (onKey(w, &asEnter))
                return true;
        } else if (onKey(w, ke)) {
            return true;
        }
        if (!guard)
            return true;
    }
    if (mods == Qt::NoModifier && buttonKey(key))
        return true;
    if (enter && mods == Qt::NoModifier && m_enterMovesOn && !newLine && !qobject_cast<QAbstractItemView *>(w)) {
        moveNext(w);
        return true;
    }
    return false;
}

void FormKeys::focusChanged(QWidget *old, QWidget *now)
{
    // Only moves between controls of this window count: activating another
    // window (a lookup list, a message box) and coming back run nothing.
    if (m_suspended || !now || now->window() != m_window)
        return;
    QWidget *prev = (old && old->window() == m_window) ? old : m_current.data();
    if (prev == now) {
        // Back from another window: an enter held back while it was up.
        if (m_owed == now) {
            m_owed = nullptr;
            if (m_watched.count(now) && onEnter)
                onEnter(now);
        }
        return;
    }
    m_owed = nullptr;
    // A control reached but not yet entered (an exit handler sent the focus
    // back at once) has nothing to leave.
    const bool fireExit = prev && prev != m_pending && m_watched.count(prev);
    m_current = now;
    m_pending = now;
    if (fireExit && onExit)
        onExit(prev);
    if (m_pending == now) {
        if (QApplication::focusWidget() == now) {
            m_pending = nullptr;
            if (m_watched.count(now) && onEnter)
                onEnter(now);
        } else if (now->window()->focusWidget() == now) {
            m_pending = nullptr;
            m_owed = now; // an exit handler showed a dialog: enter on return
        }
        // Otherwise the exit handler sent the focus elsewhere while its
        // dialog kept this window inactive: `now` was never entered and
        // stays pending, so coming back does not run its exit.
    }
}

} // namespace vorn::ui
