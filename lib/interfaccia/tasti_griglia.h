#pragma once
// The keys a list grid takes and drops, so that they reach neither the grid
// nor the form: F10 (nothing is confirmed from a list) and Insert (a list
// adds no row).

#include <QtCore/qnamespace.h>

namespace vorn {

// True for F10 and Insert (a Qt::Key).
inline bool Tasto_ignorato_griglia(int tasto)
{
    return tasto == Qt::Key_F10 || tasto == Qt::Key_Insert;
}

} // namespace vorn
