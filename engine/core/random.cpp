#include "random.h"

#include <cmath>
#include <utility>

namespace moor {

// The standard distributions differ between library vendors; everything here is
// derived from the engine's raw 64-bit output, which the standard fixes.

Random& Random::get() {
    static Random instance;
    return instance;
}

int Random::uniformInt(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
    // Drop the few lowest draws that would make some results more likely than others.
    const uint64_t threshold = (0 - span) % span;
    uint64_t x;
    do x = gen_();
    while (x < threshold);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(x % span));
}

double Random::uniformReal(double lo, double hi) {
    if (hi < lo) std::swap(lo, hi);
    const double u = static_cast<double>(gen_() >> 11) * 0x1.0p-53;  // [0, 1)
    if (!(lo < hi)) return lo;
    // Separate statements: no fused multiply-add, so every compiler rounds alike.
    double r;
    const double span = hi - lo;
    if (std::isfinite(span)) {
        const double scaled = u * span;
        r = lo + scaled;
    } else {
        const double a = lo * (1.0 - u);
        const double b = hi * u;
        r = a + b;
        if (r < lo) r = lo;
    }
    return r < hi ? r : std::nextafter(hi, lo);
}

}  // namespace moor
