/*
 * Runs a stored action when its target receives one chosen type of event. onEvent creates the
 * filter object as a child of the target, so nothing else has to free it.
 */
#include "platform/ui/event_hook.h"

#include <QObject>

namespace vorn::ui {

namespace {

class EventHook : public QObject
{
public:
    EventHook(QObject *target, QEvent::Type type, std::function<void()> action, bool consume)
        : QObject(target), m_type(type), m_action(std::move(action)), m_consume(consume)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == m_type) {
            m_action();
            // The action has already run; true keeps the event from the target.
            if (m_consume)
                return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
    bool m_consume;
};

} // namespace

void onEvent(QObject *target, QEvent::Type type, std::function<void()> action, bool consume)
{
    new EventHook(target, type, std::move(action), consume);
}

} // namespace vorn::ui
