#pragma once
// A column of a batch form's grid over its work table: named after the grid
// and the field, read-only unless told, never dragged to the group panel.

#include "platform/ui/grid_model.h"

namespace vorn {

inline ui::GridColumn Colonna_griglia(const QString &griglia, const char *campo, const QString &titolo, char tipo,
                                      int larghezza, int banda = 0, bool sola_lettura = true)
{
    ui::GridColumn c;
    c.name = griglia + QLatin1String(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = titolo;
    c.type = tipo;
    c.width = larghezza;
    c.band = banda;
    c.readOnly = sola_lettura;
    c.canGroup = false;
    return c;
}

} // namespace vorn
