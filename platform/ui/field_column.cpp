/*
 * Fills a GridColumn from its arguments, reading the field as Latin-1 and joining it to the grid:
 * "G1" and "CODE" give "G1CODE".
 */
#include "platform/ui/field_column.h"

namespace vorn::ui {

GridColumn fieldColumn(const QString &grid, const char *field, const char *caption, int width, char type)
{
    GridColumn c;
    c.name = grid + QString::fromLatin1(field);
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.type = type;
    if (type == 'N')
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace vorn::ui
