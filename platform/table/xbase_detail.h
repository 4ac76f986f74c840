#pragma once
// Allocation-free building blocks of the xBase conversions, shared by the
// expression evaluator and xbase_format.cpp. Not part of the engine's API.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn::xbase {

// |x| rounded half away from zero to `decimals` places, as decimal digits.
// Rounding works on the value's 15 significant digits, so 2.675 (stored as
// 2.67499...) rounds like the decimal it stands for.
struct Digits
{
    char buf[80]; // integer digits (no leading zeros, "0" for zero) then the decimals
    int intLen = 0;
    int fracLen = 0;
    bool negative = false; // false for a value that rounds to zero
};
bool roundDigits(double x, int decimals, Digits &out); // false: not finite or too large

// STR(n, width, decimals) into out[0..width). Width 1..255.
void formatStr(char *out, double n, int width, int decimals);
// Clipper's NTX key of n into out[0..width).
void formatNumericKey(char *out, double n, int width, int decimals);

// "yyyymmdd" of a julian day into out[0..8); blanks for 0.
void formatDtos(char *out, int32_t julian);
// "dd.mm.yyyy" into out[0..10); "  .  .    " for 0.
void formatDtoc(char *out, int32_t julian);

} // namespace vorn::xbase
