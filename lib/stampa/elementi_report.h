#pragma once
// An element of the built-in layouts: kind, name, place and size in
// millimetres, Arial of punti points.

#include "platform/report/report_model.h"

namespace vorn {

report::Element Elemento_report(report::ElementKind tipo, const QString &nome, double x, double y, double w, double h,
                                bool grassetto = false, double punti = 9);

} // namespace vorn
