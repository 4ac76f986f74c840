#pragma once
// The rolling year of the turnover: the months of the working year and of
// the year before in whole euros (each month's sum cut toward zero), the
// progressive turnover of the year before from January, and at each month
// k of the working year the turnover of the twelve months ending there
// (months k + 1 .. 12 of the year before and 1 .. k of the working year).
// Widget-free.

#include <array>
#include <cstdint>

namespace vorn {

class Somme_mensili;

struct Anno_mobile
{
    std::array<int64_t, 12> precedente{}, corrente{};
    std::array<int64_t, 12> progressivo{}; // the year before, January to month m
    std::array<int64_t, 12> mobile{};      // the twelve months ending with month m of the working year
};

// From the monthly sums of the years (working year, year before), no keys.
Anno_mobile Calcola_anno_mobile(const Somme_mensili &somme);

} // namespace vorn
