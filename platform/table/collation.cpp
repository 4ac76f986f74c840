/*
 * Compares key bytes by a 256-entry weight table instead of by their values. The table in force
 * starts as a copy of the built-in one, and setCollation replaces it as a whole. Both comparisons
 * read it without a lock, so it must be settled before other threads compare; keys sorted under
 * one table may be out of order under another.
 */
#include "platform/table/collation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vorn {
namespace {

// Bytes 0x40 to 0xAF take their weights from the rows, the others keep their own value. E (0x45)
// weighs 0x45, É (0x90) 0x46 and F (0x46) 0x47.
std::array<uint8_t, 256> makeDefault()
{
    std::array<uint8_t, 256> w{};
    for (int i = 0; i < 256; ++i)
        w[i] = static_cast<uint8_t>(i);
    static const uint8_t rows[7][16] = {
        {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50},
        {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60},
        {0x61, 0x62, 0x65, 0x66, 0x67, 0x68, 0x6B, 0x6C, 0x6D, 0x6E, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76},
        {0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A},
        {0x8B, 0x8C, 0x69, 0x8D, 0x8E, 0x63, 0x8F, 0x90, 0x91, 0x92, 0x6A, 0x93, 0x94, 0x6F, 0x95, 0x96},
        {0x46, 0x97, 0x98, 0x99, 0x9A, 0x77, 0x9B, 0x7F, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3},
        {0x64, 0x70, 0x78, 0x80, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF},
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 16; ++c)
            w[0x40 + r * 16 + c] = rows[r][c];
    return w;
}

const std::array<uint8_t, 256> kDefault = makeDefault();
// Must stay below kDefault: initialisation follows the order of definition.
std::array<uint8_t, 256> gWeights = kDefault;

} // namespace

const uint8_t *defaultCollation()
{
    return kDefault.data();
}
const uint8_t *collation()
{
    return gWeights.data();
}

bool setCollation(const uint8_t weights[256])
{
    std::array<bool, 256> seen{};
    for (int i = 0; i < 256; ++i) {
        // 256 entries without a repeat use every weight once, so different bytes never tie.
        // Nothing is copied before all have passed.
        if (seen[weights[i]])
            return false;
        seen[weights[i]] = true;
    }
    std::memcpy(gWeights.data(), weights, 256);
    return true;
}

int collateCompare(const char *a, const char *b, size_t n)
{
    // Keys share long prefixes: skip equal bytes 8 at a time, weigh only the
    // first byte that differs.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (const uint64_t diff = x ^ y) {
            // A first difference in byte 2 leaves 16 to 23 trailing zero bits; the shift makes
            // that 2.
            if constexpr (std::endian::native == std::endian::little)
                i += size_t(std::countr_zero(diff)) >> 3;
            else
                i += size_t(std::countl_zero(diff)) >> 3;
            return int(gWeights[static_cast<uint8_t>(a[i])]) - int(gWeights[static_cast<uint8_t>(b[i])]);
        }
    }
    const uint8_t *w = gWeights.data();
    for (; i < n; ++i) {
        const uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
        if (x != y)
            return int(w[x]) - int(w[y]);
    }
    return 0;
}

int collateCompare(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    if (int c = collateCompare(a.data(), b.data(), n))
        return c;
    // Equal over the common length: the shorter sorts first, AB before ABC.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace vorn
