#pragma once
// The grids of the lists of payments, effects and collections: the grid
// made as they all want it, and its columns.

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>

class QWidget;

namespace vorn {

// A grid of rows that are only browsed: no mark column, no row removed or
// appended.
ui::WorkGrid *Griglia_finanza(QWidget *pagina, const char *nome);

// A column named after its grid and field; with a text routine the value is
// a number, right-aligned and shown by it.
ui::GridColumn Colonna_finanza(const char *griglia, const char *campo, const QString &titolo, int banda, char tipo,
                               int larghezza, std::function<QString(double)> testo = {}, bool sola_lettura = true);

} // namespace vorn
