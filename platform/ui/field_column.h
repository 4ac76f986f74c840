#pragma once
// The usual column of a field: named after its grid and field, numbers
// right-aligned.

#include "platform/ui/grid_model.h"

namespace vorn::ui {

// A column showing field, named grid + field, with a UTF-8 caption; a
// numeric type ('N') aligns right.
GridColumn fieldColumn(const QString &grid, const char *field, const char *caption, int width, char type);

} // namespace vorn::ui
