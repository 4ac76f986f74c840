#pragma once
// Base of the function forms opened by the main menu: at most one instance
// per class held in a program-wide pointer, the open-forms counter, the key
// and focus handling, and the close path (tables closed, pointer cleared,
// form freed, counter lowered).

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QKeyEvent;

namespace vorn::ui {

class FormKeys;
class StatusBar;

// Open function forms (counted ones only).
int formsOpen();

// Runs the close handlers of every function form at or under root, inner
// forms first, while each form is still whole; the widgets themselves are
// freed later with their owner. An owner calls it before its own members go.
void finishForms(QWidget *root);

class FunctionForm : public QWidget
{
public:
    explicit FunctionForm(QWidget *owner = nullptr, const QString &name = {});
    ~FunctionForm() override;

    FormKeys &keys() { return *m_keys; }
    StatusBar *statusBar() const;

    void setStayOnTop(bool on);
    // A fixed single border: the window keeps the size its arrangement
    // gives it and the user cannot resize it.
    void setFixedBorder(bool on) { m_fixedBorder = on; }
    // Shown centred on the screen rather than on the window that opens it.
    void setCentredOnScreen(bool on) { m_centredOnScreen = on; }
    // Uncounted forms leave the open-forms counter alone.
    bool counted() const { return m_counted; }
    // Run on close, in reverse order of registration (tables, connections).
    void onClose(std::function<void()> f) { m_closers.push_back(std::move(f)); }
    // Closes the form from inside its own show (tables that fail to open).
    void closeLater();
    // Shows the form modally (hand-over requests) and returns when it closes.
    void execModal();

    // The first show arranges the form's rows (layout kit) before sizing it.
    void setVisible(bool visible) override;
    // What the first show does before the form's own opening, done now
    // (once): the arrangement, the keys bound, the styles and layouts.
    void arrangeOnce();
    // A spare is built ahead and hidden, not yet opened (see keepSpare).
    bool isSpare() const { return m_spare; }
    void setSpare(bool spare) { m_spare = spare; }

    // Field handlers, called on focus moves inside the form.
    virtual void enterEdit(QWidget *) {}
    virtual void exitEdit(QWidget *) {}
    // Key handler of every input control; true when the key was consumed.
    virtual bool inputKeyDown(QWidget *, QKeyEvent *) { return false; }

protected:
    // Runs the close handlers once, after those of the forms it owns. A form
    // whose handlers use its own members calls it from its destructor, so a
    // form freed without being closed never runs them on members already
    // destroyed.
    void finishClose();
    void showEvent(QShowEvent *e) override;
    // A window that grows once shown (its contents loaded) stays on screen.
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // First show: open tables, clear the form. Return false to close at once.
    virtual bool formShow() { return true; }
    // The arrangement before the first show: the layout kit's rows and the
    // tabs' focus; a form that sizes itself by its pages does it here.
    virtual void arrangeForm();
    // Asked before closing; false keeps the form open.
    virtual bool canClose() { return true; }

public:
    // Used by openForm: ties the form to its program-wide pointer.
    void bindSlot(std::function<void()> clear, bool counted);

private:
    friend void finishForms(QWidget *root);

    FormKeys *m_keys;
    std::function<void()> m_clearSlot;
    std::vector<std::function<void()>> m_closers;
    bool m_counted = false;
    bool m_shown = false;
    bool m_closed = false;
    bool m_arranged = false;
    bool m_spare = false;
    bool m_fixedBorder = false;
    bool m_centredOnScreen = false;
};

namespace detail {
void raiseExisting(QWidget *w);
void countOpen(int delta);
QWidget *defaultOwner();
// Spares: builders run once the program has been idle for a while, and the
// droppers that free what they built.
void registerSpare(std::function<void()> build, std::function<void()> drop);
} // namespace detail

// The spare of form class T, if one is ready.
template <class T> QPointer<T> &spareOf()
{
    static QPointer<T> spare;
    return spare;
}

// Builds spares of T: a hidden instance, its widgets arranged, made while
// the program waits, that the next openForm of T takes instead of building
// one (a heavy form opens in the time of its tables). Another is made after
// each one opened is closed. The first after scheduleSpares().
template <class T> void keepSpare()
{
    static bool kept = false;
    if (kept)
        return;
    kept = true;
    detail::registerSpare(
        [] {
            QWidget *owner = detail::defaultOwner();
            if (spareOf<T>() || !owner)
                return;
            T *f = new T(owner);
            f->setSpare(true);
            f->arrangeOnce();
            spareOf<T>() = f;
        },
        [] { delete spareOf<T>().data(); });
}
// Builds the registered spares once the program has been idle for
// spareDelayMs() (settable by a test).
void scheduleSpares();
int &spareDelayMs();
// Frees the spares (the company or the year changed).
void dropSpares();

// Opens the single instance of a form class: an existing one is brought to
// the front untouched; otherwise check (the menu's opening check) runs, the
// counter goes up, the form is created with the main window as owner and
// shown modeless. Null when the check refused.
template <class T> T *openForm(T *&slot, QWidget *owner = nullptr, const std::function<bool()> &check = {})
{
    if (slot) {
        detail::raiseExisting(slot);
        return slot;
    }
    if (check && !check())
        return nullptr;
    T *f = nullptr;
    QPointer<T> &spare = spareOf<T>();
    if (spare && (!owner || owner == spare->parentWidget())) {
        f = spare.data();
        spare = nullptr;
        f->setSpare(false);
        f->onClose([] { scheduleSpares(); });
    } else {
        f = new T(owner ? owner : detail::defaultOwner());
    }
    slot = f;
    f->bindSlot([&slot] { slot = nullptr; }, true);
    f->show();
    return slot;
}

// Opens an uncounted form (modal dialogs and the few modeless exceptions).
template <class T> T *openUncounted(T *&slot, QWidget *owner = nullptr)
{
    if (slot) {
        detail::raiseExisting(slot);
        return slot;
    }
    T *f = new T(owner ? owner : detail::defaultOwner());
    slot = f;
    f->bindSlot([&slot] { slot = nullptr; }, false);
    return f;
}

// Frees a form held in a program-wide pointer: the pointer is cleared first,
// the close handlers run before the form is taken apart.
template <class T> void freeForm(T *&slot)
{
    T *f = slot;
    slot = nullptr;
    if (f)
        finishForms(f);
    delete f;
}

} // namespace vorn::ui
