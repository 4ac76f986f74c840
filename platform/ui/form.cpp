/*
 * Carries a form window from construction through its first show to its close. setVisible arranges
 * the controls before the window appears, then the first showEvent places it and calls formShow,
 * whose false answer closes the form again. Closing, freeing and finishForms all meet in
 * finishClose, where m_closed lets the handlers run a single time. The open-forms count is shared
 * by the whole program, so finishClose takes back what bindSlot added.
 */
#include "platform/ui/form.h"

#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

namespace vorn::ui {

namespace {
int g_formsOpen = 0;

// The child widgets of w, guarded: a close handler may free some of them.
std::vector<QPointer<QWidget>> guardedChildWidgets(const QWidget *w)
{
    std::vector<QPointer<QWidget>> l;
    for (QObject *o : w->children())
        if (o->isWidgetType())
            l.emplace_back(static_cast<QWidget *>(o));
    return l;
}
} // namespace

int formsOpen()
{
    return g_formsOpen;
}

namespace detail {
void raiseExisting(QWidget *w)
{
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
}
void countOpen(int delta)
{
    g_formsOpen += delta;
}
QWidget *defaultOwner()
{
    return uiOptions().mainWindow;
}

namespace {
struct Spare
{
    std::function<void()> build, drop;
};
std::vector<Spare> &spares()
{
    static std::vector<Spare> s;
    return s;
}
} // namespace

void registerSpare(std::function<void()> build, std::function<void()> drop)
{
    spares().push_back({std::move(build), std::move(drop)});
}
} // namespace detail

int &spareDelayMs()
{
    static int ms = 1500;
    return ms;
}

// Repeated calls each start a timer, but a builder made by keepSpare returns at once when its
// spare already exists.
void scheduleSpares()
{
    QWidget *owner = detail::defaultOwner();
    if (!owner)
        return;
    // Later than any reply to what the user just did; the timer goes with
    // the main window.
    QTimer::singleShot(spareDelayMs(), owner, [] {
        for (const detail::Spare &s : detail::spares())
            s.build();
    });
}

void dropSpares()
{
    for (const detail::Spare &s : detail::spares())
        s.drop();
}

FunctionForm::FunctionForm(QWidget *owner, const QString &name) : QWidget(owner, Qt::Window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_keys = new FormKeys(this);
    m_keys->onEnter = [this](QWidget *w) { enterEdit(w); };
    m_keys->onExit = [this](QWidget *w) { exitEdit(w); };
    m_keys->onKey = [this](QWidget *w, QKeyEvent *e) { return inputKeyDown(w, e); };
}

FunctionForm::~FunctionForm()
{
    // For a form already finished, m_closed ends this call at once; one deleted without a close,
    // such as a dropped spare, is finished here at the latest.
    finishClose();
}

void finishForms(QWidget *root)
{
    if (!root)
        return;
    // Handlers of the inner forms may free root itself, so afterwards it is reached only through
    // this guard.
    QPointer<QWidget> self(root);
    // Deepest first: a form's handlers may still use its owner's tables.
    for (const QPointer<QWidget> &w : guardedChildWidgets(root))
        if (w)
            finishForms(w);
    if (auto *f = dynamic_cast<FunctionForm *>(self.data()))
        f->finishClose();
}

void FunctionForm::finishClose()
{
    if (m_closed)
        return;
    // Set before any handler runs, so a handler that closes this form again comes back at the test
    // above.
    m_closed = true;
    // The forms this one owns are freed with it: their handlers run now,
    // while they are whole.
    for (const QPointer<QWidget> &w : guardedChildWidgets(this))
        if (w)
            finishForms(w);
    // Moved to a local list, so a handler that calls onClose does not disturb the loop. Registered
    // as connection, then table, they run table first.
    const auto closers = std::move(m_closers);
    m_closers.clear();
    for (auto it = closers.rbegin(); it != closers.rend(); ++it)
        (*it)();
    // Runs after the handlers, which can still reach the form through its slot unless freeForm
    // emptied it beforehand.
    if (m_clearSlot)
        m_clearSlot();
    m_clearSlot = nullptr;
    if (m_counted)
        detail::countOpen(-1);
    m_counted = false;
}

void FunctionForm::bindSlot(std::function<void()> clear, bool counted)
{
    m_clearSlot = std::move(clear);
    m_counted = counted;
    if (counted)
        detail::countOpen(+1);
}

StatusBar *FunctionForm::statusBar() const
{
    return findChild<StatusBar *>(QStringLiteral("SB_INFO"));
}

void FunctionForm::setStayOnTop(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void FunctionForm::closeLater()
{
    QPointer<FunctionForm> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->close();
    });
}

void FunctionForm::execModal()
{
    QPointer<FunctionForm> self(this);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The loop ends when the form is destroyed, not when it is hidden; WA_DeleteOnClose makes a
    // close lead to that.
    QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    // If show() already freed the form, destroyed has been emitted and nothing would quit the
    // loop.
    if (self)
        loop.exec();
}

void FunctionForm::setVisible(bool visible)
{
    if (visible)
        arrangeOnce();
    QWidget::setVisible(visible);
}

void FunctionForm::arrangeOnce()
{
    if (m_arranged)
        return;
    m_arranged = true;
    arrangeForm();
    m_keys->attach();
    m_keys->bindCaptionKeys();
    ensurePolished();
    if (layout())
        layout()->activate();
    if (m_fixedBorder) {
        // The size a first show would give, unless the form chose its own.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        setFixedSize(size());
    }
}

void FunctionForm::arrangeForm()
{
    arrangeWindow(this);
    for (QTabWidget *pagine : findChildren<QTabWidget *>())
        passOverTabs(pagine);
}

void FunctionForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    if (QScreen *s = m_centredOnScreen ? screen() : nullptr) {
        // The frame counts where it is known: on an available area of 1920 x 1040 at the origin,
        // centre (959, 519), an 800 x 600 window moves to (559, 219).
        const QSize size = frameSize().isValid() ? frameSize() : this->size();
        move(s->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
        keepOnScreen(this);
    } else {
        centreOnMainWindow(this);
    }
    if (!formShow())
        closeLater();
}

void FunctionForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Growth in one direction is enough: 500 x 300 to 400 x 350 is checked again, 400 x 350 to 400
    // x 300 is not.
    if (m_shown && isWindow() &&
        (e->size().width() > e->oldSize().width() || e->size().height() > e->oldSize().height()))
        keepOnScreen(this, false);
}

void FunctionForm::closeEvent(QCloseEvent *e)
{
    // Once the handlers have run the form can no longer stay open, so canClose is not asked.
    if (!m_closed && !canClose()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    finishClose();
}

} // namespace vorn::ui
