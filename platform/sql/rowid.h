#pragma once
// ROWID texts of the local SQL layer: 18 characters whose last six are the
// record number in base 64 over "A-Z a-z 0-9 + /" ("AAAAAB" = record 1).

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

inline constexpr int kRowidLength = 18;

// The ROWID of record recno.
std::string encodeRowid(uint32_t recno);
void encodeRowid(uint32_t recno, char out[kRowidLength]);

// Record number of a ROWID text; 0 for any other length (the empty ROWID of
// an unmatched outer join) or a character outside the alphabet.
uint32_t decodeRowid(std::string_view rowid);

} // namespace vorn
