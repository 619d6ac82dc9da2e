#pragma once
#include <cstdint>
#include <random>

namespace moor {

// The one shared generator: seeded runs repeat exactly.
class Random {
public:
    static Random& get();
    void seed(uint64_t s) { gen_.seed(s); }
    int uniformInt(int lo, int hi);             // lo..hi inclusive
    double uniformReal(double lo, double hi);   // [lo, hi)
    double uniform01() { return uniformReal(0.0, 1.0); }
    std::mt19937_64& engine() { return gen_; }

private:
    std::mt19937_64 gen_{5489u};
};

}  // namespace moor
