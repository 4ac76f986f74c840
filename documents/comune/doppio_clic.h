#pragma once
// Runs an action on a double-click of the watched widget.

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace vorn {

class Doppio_clic : public QObject
{
public:
    Doppio_clic(QObject *padre, std::function<void()> azione) : QObject(padre), m_azione(std::move(azione)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            m_azione();
        return false;
    }

private:
    std::function<void()> m_azione;
};

} // namespace vorn
