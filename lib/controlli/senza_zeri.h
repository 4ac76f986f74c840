#pragma once
// A number's text without the trailing zeros of its decimals ("12,50" is
// "12,5", "3,000" is "3"); a text with no comma is left as it is.

#include <QString>

namespace vorn {

QString Senza_zeri_decimali(QString testo);

} // namespace vorn
