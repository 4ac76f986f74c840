#include "platform/ui/app_hooks.h"

#include "platform/ui/grid.h"

#include <QApplication>
#include <QKeyEvent>

namespace vorn::ui {

namespace {

// The grid the focus is in (its cell editor included).
DataGrid *focusedGrid()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto *g = dynamic_cast<DataGrid *>(w))
            return g;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

class AppFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->key() != Qt::Key_F1 || ke->isAutoRepeat() || !appHooks().help || !watched->isWidgetType())
                return false;
            // A key travels up through the parents: act once, at its first
            // receiver (the focus widget, or the window when none).
            QWidget *active = QApplication::activeWindow();
            QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : active;
            if (active && watched == first) {
                auto help = appHooks().help; // the hook may replace itself
                help(active);
            }
            return false;
        }
        case QEvent::Wheel:
            if (DataGrid *g = focusedGrid(); g && g->recordEditing())
                return true;
            return false;
        default:
            return false;
        }
    }
};

AppFilter *g_filter = nullptr;

} // namespace

void installAppHooks()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (g_filter || !app)
        return;
    g_filter = new AppFilter(app);
    app->installEventFilter(g_filter);
}

void removeAppHooks()
{
    if (QCoreApplication *app = QCoreApplication::instance(); app && g_filter)
        app->removeEventFilter(g_filter);
    delete g_filter;
    g_filter = nullptr;
}

AppHooks &appHooks()
{
    static AppHooks hooks;
    return hooks;
}

} // namespace vorn::ui
