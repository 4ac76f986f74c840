#pragma once
// Runs an action on one kind of event of a widget (a double click on a
// caption, its focus lost), without a class of its own in every form.

#include <QEvent>

#include <functional>

class QObject;

namespace vorn::ui {

// The hook lives as long as target. consume: the event stops there.
void onEvent(QObject *target, QEvent::Type type, std::function<void()> action, bool consume = false);

inline void onDoubleClick(QObject *target, std::function<void()> action, bool consume = true)
{
    onEvent(target, QEvent::MouseButtonDblClick, std::move(action), consume);
}

} // namespace vorn::ui
