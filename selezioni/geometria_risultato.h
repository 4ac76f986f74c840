#pragma once
// Where a list window goes when it shows its result: it grows by the
// height its grids lack (never shrinks), no taller than the screen's free
// area less its frame, and moves up as far as it would pass the area's
// bottom. finestra is the client geometry, the frame takes cornice_sopra
// above it and cornice_sotto below; the left edge stays.

#include <QRect>

namespace vorn {

QRect Geometria_risultato(const QRect &finestra, int cornice_sopra, int cornice_sotto, int manca, const QRect &area);

} // namespace vorn
