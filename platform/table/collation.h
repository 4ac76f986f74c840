#pragma once
// Sort weights of key bytes (CP850). Every index key the engine builds, seeks
// or scopes is compared through these weights, byte by byte.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn {

// The program's collation: accented vowels right after their base letter.
const uint8_t *defaultCollation();

// Installs a 256-byte weight table (a permutation of 0..255) for the whole
// process; must happen before any table is opened. Returns false and keeps
// the current one when the table is not a permutation.
bool setCollation(const uint8_t weights[256]);

// Weights in force.
const uint8_t *collation();

// <0, 0, >0 comparing the first n bytes of a and b by weight.
int collateCompare(const char *a, const char *b, size_t n);
int collateCompare(std::string_view a, std::string_view b);

} // namespace vorn
