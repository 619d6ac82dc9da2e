#pragma once
#include <sys/resource.h>

namespace moor::desktop {

// The most memory this process has held at once (resident set), in bytes; -1 when unknown.
inline long long peakRssBytes() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return -1;
    return static_cast<long long>(u.ru_maxrss) * 1024;  // Linux counts kilobytes
}

}  // namespace moor::desktop
