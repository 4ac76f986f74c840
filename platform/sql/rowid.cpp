/*
 * Converts record numbers to fixed 18-character texts and back. Encoding fills the front with 'A'
 * and writes six base-64 digits from the right; decoding reads those six through digitValue, the
 * inverse of kDigits.
 */
#include "platform/sql/rowid.h"

namespace vorn {
namespace {

const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

void encodeRowid(uint32_t recno, char out[kRowidLength])
{
    for (int i = 0; i < kRowidLength - 6; ++i)
        out[i] = 'A';
    uint64_t v = recno;
    // Six digits hold 36 bits, so any uint32_t fits; 64 ends in "AAAABA".
    for (int i = kRowidLength - 1; i >= kRowidLength - 6; --i) {
        out[i] = kDigits[v & 63];
        v >>= 6;
    }
}

std::string encodeRowid(uint32_t recno)
{
    std::string s(kRowidLength, 'A');
    encodeRowid(recno, s.data());
    return s;
}

uint32_t decodeRowid(std::string_view rowid)
{
    if (rowid.size() != size_t(kRowidLength))
        return 0;
    uint64_t v = 0;
    for (size_t i = rowid.size() - 6; i < rowid.size(); ++i) {
        const int d = digitValue(rowid[i]);
        if (d < 0)
            return 0;
        v = (v << 6) | uint64_t(d);
    }
    // Six digits can exceed 32 bits; such values give 0 instead of being truncated.
    return v > 0xFFFFFFFFull ? 0 : uint32_t(v);
}

} // namespace vorn
