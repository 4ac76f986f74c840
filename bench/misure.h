#pragma once
// Figures every benchmark prints.

#include <chrono>

#include <sys/resource.h>

namespace vorn::bench {

// Peak resident memory of this process so far, in MB.
inline double peakMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

using Orologio = std::chrono::steady_clock;

// Seconds since da.
inline double secondi(Orologio::time_point da)
{
    return std::chrono::duration<double>(Orologio::now() - da).count();
}

} // namespace vorn::bench
