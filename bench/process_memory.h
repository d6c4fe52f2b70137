#pragma once

#include <sys/resource.h>

namespace bench {

// The process's resident high-water mark so far, in KiB: what the runs of a
// benchmark, added to everything before them, asked of the memory at most.
inline double peakResidentKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

} // namespace bench
