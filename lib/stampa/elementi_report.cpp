/*
 * Builds an element from its arguments with the font family fixed; text, alignment and data
 * binding keep their defaults for the caller to set.
 */
#include "lib/stampa/elementi_report.h"

namespace vorn {

report::Element Elemento_report(report::ElementKind tipo, const QString &nome, double x, double y, double w, double h,
                                bool grassetto, double punti)
{
    report::Element e;
    e.kind = tipo;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.font.family = QStringLiteral("Arial");
    e.font.size = punti;
    e.font.bold = grassetto;
    return e;
}

} // namespace vorn
