/*
 * Checks the seeded random generator for repeatable sequences, range bounds, spread and points in
 * a circle. The generator is shared static state, so tests that draw many numbers set the seed
 * first, which makes their outcome independent of test order.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(Random, SameSeedRepeatsTheSequenceAndOtherSeedsDiffer) {
    auto draw = [](uint32_t seed) {
        Random::SetSeed(seed);
        std::vector<int> v;
        for (int i = 0; i < 32; ++i) v.push_back(Random::Range(0, 1000000));
        return v;
    };
    // Each call seeds again before drawing, so two calls with 7 must give the same 32 numbers.
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    Random::SetSeed(99);
    EXPECT_EQ(Random::Seed(), 99u);
}

struct IntRangeCase {
    int lo, hi;
};

TEST(Random, IntRangeStaysInsideHalfOpenBoundsAndReachesBothEnds) {
    // The widest case spans 4,294,967,295 values, more than an int can count; the range 10 to 11
    // can only give 10.
    const IntRangeCase cases[] = {{0, 2}, {-3, 4}, {10, 11}, {-2147483647 - 1, 2147483647}, {0, 7}};
    Random::SetSeed(1);
    for (auto c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
            seen.insert(v);
        }
        // Widened before subtracting, since the full int range would overflow. Only small ranges
        // are counted, where 4000 draws are plenty to meet every value.
        if (static_cast<long long>(c.hi) - c.lo <= 8) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.hi) - c.lo)
                << "every value of a small range shows up";
        }
    }
}

TEST(Random, EmptyIntRangeGivesItsLowerBound) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeIsClosedAndAcceptsReversedBounds) {
    Random::SetSeed(3);
    for (int i = 0; i < 5000; ++i) {
        float a = Random::Range(-0.5f, 0.5f);
        ASSERT_GE(a, -0.5f);
        ASSERT_LE(a, 0.5f);
        float b = Random::Range(2.f, -2.f);
        ASSERT_GE(b, -2.f);
        ASSERT_LE(b, 2.f);
        float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
    EXPECT_EQ(Random::Range(4.f, 4.f), 4.f);
}

TEST(Random, IntRangeIsRoughlyUniform) {
    Random::SetSeed(11);
    int counts[4] = {};
    const int n = 40000;
    for (int i = 0; i < n; ++i) counts[Random::Range(0, 4)]++;
    for (int c : counts) {
        // Each count should be near 10,000 and may differ by less than 1,000.
        EXPECT_GT(c, n / 4 - n / 40);
        EXPECT_LT(c, n / 4 + n / 40);
    }
}

TEST(Random, InsideUnitCircleNeverLeavesTheCircle) {
    Random::SetSeed(5);
    for (int i = 0; i < 2000; ++i) {
        float x, y;
        Random::InsideUnitCircle(x, y);
        ASSERT_LE(x * x + y * y, 1.f);
    }
}

}  // namespace
