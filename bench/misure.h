#pragma once
// Figures every benchmark prints.

#include <sys/resource.h>

namespace vorn::bench {

// Peak resident memory of this process so far, in MB.
inline double peakMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

} // namespace vorn::bench
