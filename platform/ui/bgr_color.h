#pragma once
// Colours given as numbers in the $00BBGGRR layout (red in the low byte,
// blue in the high one), as layout files and colour settings store them.

#include <QColor>

#include <cstdint>

namespace vorn::ui {

inline QColor bgrColor(uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace vorn::ui
