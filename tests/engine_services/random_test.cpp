/*
 * Checks a seeded random generator for repeatable, bounded and evenly spread numbers. Two
 * generators with one seed must agree, and a plain std::mt19937_64 run alongside shows how
 * integers and reals follow from the raw draws. That comparison works only while both sides take
 * the same number of draws in the same order. The remaining tests draw many values from fixed
 * seeds, so a result is the same on each run.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

namespace {

using Rng = moor::Random;

TEST(RandomTest, SameSeedSameSequence) {
    Rng a, b;
    a.seed(1234);
    b.seed(1234);
    for (int i = 0; i < 1000; ++i) {
        // Integers and reals alternate, so a call that used up a different number of draws in one
        // generator would show in the next comparison.
        ASSERT_EQ(a.uniformInt(-100, 100), b.uniformInt(-100, 100));
        ASSERT_EQ(a.uniformReal(-2.5, 7.0), b.uniformReal(-2.5, 7.0));
    }
    b.seed(1235);
    int same = 0;
    // Two unrelated sequences agree on one draw about once in a million, so even a few matches in
    // 100 would mean that the seeds are not kept apart.
    for (int i = 0; i < 100; ++i) same += a.uniformInt(0, 1 << 20) == b.uniformInt(0, 1 << 20);
    EXPECT_LT(same, 5);
}

// The engine's raw output is fixed by the C++ standard; results must follow from it
// alone, not from a library's distribution classes.
TEST(RandomTest, DerivedFromTheRawEngineOutput) {
    Rng r;
    r.seed(99);
    std::mt19937_64 raw(99);
    for (int i = 0; i < 200; ++i) {
        // A power-of-two span never rejects a draw: the low bits are the result.
        ASSERT_EQ(r.uniformInt(10, 10 + 255), 10 + static_cast<int>(raw() % 256));
        // The span has 2^32 values, more than an int can count, so the sum is made in 64 bits and
        // narrowed afterwards.
        ASSERT_EQ(r.uniformInt(INT_MIN, INT_MAX), static_cast<int>(static_cast<int64_t>(INT_MIN) +
                                                                    static_cast<int64_t>(raw() % (1ull << 32))));
        // Dropping 11 of 64 bits leaves 53, as many as a double holds exactly. Divided by 2^53 the
        // result is at least 0 and below 1.
        ASSERT_EQ(r.uniform01(), static_cast<double>(raw() >> 11) / 9007199254740992.0);
    }
    // Pinned values for a span that is not a power of two.
    Rng p;
    p.seed(2024);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(p.uniformInt(1, 6));
    std::mt19937_64 ref(2024);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(1 + static_cast<int>(ref() % 6));  // 2^64 % 6 = 4: no rejection
    EXPECT_EQ(got, expected);
}

TEST(RandomTest, IntsStayInsideInclusiveBoundsAndReachBoth) {
    struct Case {
        int lo, hi;
        int min, max;
    };
    const Case cases[] = {
        {1, 6, 1, 6},
        {1, 2, 1, 2},
        {0, 0, 0, 0},
        {-3, 3, -3, 3},
        {6, 1, 1, 6},  // reversed bounds are swapped
        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2},
    };
    Rng r;
    r.seed(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::map<int, int> seen;
        // The widest span here has 7 values, so 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            int v = r.uniformInt(c.lo, c.hi);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            ++seen[v];
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1)) << "every value is reached";
    }
    // The full int range is too wide to count its values, so reaching both signs has to do.
    bool neg = false, pos = false;
    for (int i = 0; i < 100; ++i) {
        int v = r.uniformInt(INT_MIN, INT_MAX);
        neg |= v < 0;
        pos |= v > 0;
    }
    EXPECT_TRUE(neg && pos);
}

TEST(RandomTest, IntsAreEvenlySpread) {
    Rng r;
    r.seed(31337);
    const int n = 60000;
    std::vector<int> count(6);
    for (int i = 0; i < n; ++i) ++count[r.uniformInt(1, 6) - 1];
    double chi2 = 0;
    // Each value is expected 10000 times; the squared differences are added up relative to that.
    for (int c : count) chi2 += (c - n / 6.0) * (c - n / 6.0) / (n / 6.0);
    EXPECT_LT(chi2, 20.5) << "chi-square, 5 degrees of freedom, p = 0.001";
}

TEST(RandomTest, RealsStayInHalfOpenRange) {
    struct Case {
        double lo, hi;
        bool narrow;  // only a handful of doubles lie in between
    };
    const Case cases[] = {
        {0.0, 1.0, false},
        {-5.0, 5.0, false},
        {1.0, 1.0 + 1e-15, true},  // rounding would reach hi if unguarded
        {1e308, 1.7e308, false},
        {-1.7e308, 1.7e308, false},  // the span overflows a double
        {3.0, -2.0, false},          // reversed
    };
    Rng r;
    r.seed(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi);
        const double lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        // Halving before subtracting keeps this finite: for -1.7e308 to 1.7e308 it gives 1.7e308,
        // while hi - lo would overflow.
        const double half = hi / 2 - lo / 2;
        std::set<double> seen;
        for (int i = 0; i < 5000; ++i) {
            double v = r.uniformReal(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
            seen.insert(v);
        }
        if (c.narrow) {
            // Doubles just above 1 lie about 2.2e-16 apart, so only five fit from 1.0 up to the
            // bound.
            EXPECT_GE(seen.size(), 3u);
        } else {
            // 0.02 of half the span is 1% of the range, where about 50 of the 5000 draws should
            // fall.
            EXPECT_LT(*seen.begin(), lo + half * 0.02) << "reaches near the low end";
            EXPECT_GT(*seen.rbegin(), hi - half * 0.02) << "reaches near the high end";
        }
    }
    EXPECT_EQ(r.uniformReal(2.0, 2.0), 2.0) << "an empty range gives its bound";
}

}  // namespace
