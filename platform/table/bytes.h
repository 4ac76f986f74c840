#pragma once
// Byte layer of the engine's files: little-endian accessors of on-disk
// structures and the lock offsets shared by DBF and NTX files.

#include <cstdint>

namespace vorn {

// Clipper lock offsets: record n of a DBF is locked at kLockBase + n, the
// whole file at [kLockBase, 2 * kLockBase); an NTX at kLockBase alone.
inline constexpr uint64_t kLockBase = 1000000000ULL;

namespace le {

inline uint16_t get16(const unsigned char *p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t get32(const unsigned char *p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline void put16(unsigned char *p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

inline void put32(unsigned char *p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

} // namespace le
} // namespace vorn
