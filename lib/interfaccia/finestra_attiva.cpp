/*
 * Holds the window in a QPointer, which turns null if that window is destroyed meanwhile, so the
 * destructor then activates nothing.
 */
#include "lib/interfaccia/finestra_attiva.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vorn {

struct Finestra_attiva::Finestra
{
    QPointer<QWidget> attiva = QApplication::activeWindow();
};

Finestra_attiva::Finestra_attiva() : m_finestra(std::make_unique<Finestra>()) {}

Finestra_attiva::~Finestra_attiva()
{
    if (m_finestra->attiva)
        m_finestra->attiva->activateWindow();
}

} // namespace vorn
