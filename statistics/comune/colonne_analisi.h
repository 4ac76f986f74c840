#pragma once
// A grid column widened to show its caption and its widest value whole.

#include "platform/ui/grid_model.h"

#include <QString>

namespace vorn {

ui::GridColumn Colonna_larga(ui::GridColumn c, const QString &campione = {});

} // namespace vorn
