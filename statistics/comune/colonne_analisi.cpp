#include "statistics/comune/colonne_analisi.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace vorn {

ui::GridColumn Colonna_larga(ui::GridColumn c, const QString &campione)
{
    const QFontMetrics m(QApplication::font());
    c.width = std::max({c.width, m.horizontalAdvance(c.caption) + 16, m.horizontalAdvance(campione) + 16});
    return c;
}

} // namespace vorn
