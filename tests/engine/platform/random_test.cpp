/*
 * Checks that the shared generator repeats its sequence for a given seed and keeps to the bounds
 * of its integer and float ranges.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedRepeatsTheSameSequence) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Value());
    Random::Seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Value(), first[i]);
}

TEST(RandomTest, IntegerRangeExcludesTheTopAndFloatRangeStaysInside) {
    Random::Seed(7);
    bool sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        // The top is excluded, so this can give 3, 4 or 5; the float range below may also return
        // its top.
        const int n = Random::Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawBottom |= n == 3;
        const float f = Random::Range(5.0f, 15.0f);
        ASSERT_GE(f, 5.0f);
        ASSERT_LE(f, 15.0f);
    }
    EXPECT_TRUE(sawBottom);
    // An empty range returns its bottom instead of failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
}  // namespace engine
