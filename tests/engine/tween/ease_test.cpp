/*
 * Checks EaseValue, which maps a cycle's time from 0 to 1 to a progress value, for each ease in
 * the lists below. EveryEase tests rules that hold for whole groups of curves: exact ends, range,
 * and odd input times. EaseShape then pins single points of chosen curves, which tells apart
 * curves that would all pass the general rules. A last test measures how far OutBack goes past its
 * end.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    bool overshoots;  // leaves [0, 1] on the way
};

// Runs each of its tests once per entry of the Eases list below; an ease that is not in that list
// is not tested here.
class EveryEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EveryEase, StartsAtZeroAndEndsExactlyAtOne) {
    const Ease ease = GetParam().ease;
    // Compared exactly, not nearly: a tween that finishes must land on its end value without a
    // rounding remainder.
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    // Close to the ends the value is close to them too: no jump at either end.
    EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.0f, 0.01f);
    // The tolerance leaves room for curves that are very steep at an end. The usual circular ease,
    // 1 - sqrt(1 - t * t), is still about 0.0014 short of 1 here.
    EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
}

TEST_P(EveryEase, StaysWithinTheEndsUnlessItOvershoots) {
    // Starting from the two ends means a curve that stays within [0, 1] leaves both values as they
    // are.
    float lowest = 0.0f;
    float highest = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float value = EaseValue(GetParam().ease, static_cast<float>(i) / 1000.0f);
        // Must come before the min and max: NaN compares false with everything, so std::min and
        // std::max would keep the old value and hide it.
        ASSERT_TRUE(std::isfinite(value));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The margin of 1e-4 ignores rounding at the ends. The comparison works both ways, so a curve
    // marked as overshooting fails too if it never leaves the range.
    const bool leaves = lowest < -1e-4f || highest > 1.0f + 1e-4f;
    EXPECT_EQ(leaves, GetParam().overshoots);
}

TEST_P(EveryEase, TimeOutsideTheCycleIsClampedAndNaNReadsAsTheStart) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f);
    // NaN needs its own rule because it is neither below 0 nor above 1, and a plain clamp would
    // hand it through.
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Only the Back and Elastic curves leave the range. Bounce curves turn round several times on the
// way but stay between the ends, so they are marked false.
INSTANTIATE_TEST_SUITE_P(
    Eases, EveryEase,
    ::testing::Values(EaseCase{Ease::Linear, false}, EaseCase{Ease::InSine, false},
                      EaseCase{Ease::OutSine, false}, EaseCase{Ease::InOutSine, false},
                      EaseCase{Ease::InQuad, false}, EaseCase{Ease::OutQuad, false},
                      EaseCase{Ease::InOutQuad, false}, EaseCase{Ease::InCubic, false},
                      EaseCase{Ease::OutCubic, false}, EaseCase{Ease::InOutCubic, false},
                      EaseCase{Ease::InQuart, false}, EaseCase{Ease::OutQuart, false},
                      EaseCase{Ease::InOutQuart, false}, EaseCase{Ease::InQuint, false},
                      EaseCase{Ease::OutQuint, false}, EaseCase{Ease::InOutQuint, false},
                      EaseCase{Ease::InExpo, false}, EaseCase{Ease::OutExpo, false},
                      EaseCase{Ease::InOutExpo, false}, EaseCase{Ease::InCirc, false},
                      EaseCase{Ease::OutCirc, false}, EaseCase{Ease::InOutCirc, false},
                      EaseCase{Ease::InBack, true}, EaseCase{Ease::OutBack, true},
                      EaseCase{Ease::InOutBack, true}, EaseCase{Ease::InElastic, true},
                      EaseCase{Ease::OutElastic, true}, EaseCase{Ease::InOutElastic, true},
                      EaseCase{Ease::InBounce, false}, EaseCase{Ease::OutBounce, false},
                      EaseCase{Ease::InOutBounce, false}));

// One point of a curve; despite the name, t may lie anywhere in the cycle, such as 0.25 or 0.75.
struct MidpointCase {
    Ease ease;
    float t;
    float expected;
};

class EaseShape : public ::testing::TestWithParam<MidpointCase> {};

TEST_P(EaseShape, HasItsKnownValue) {
    // The tolerance also covers expected values written with few digits, such as 0.70711 for the
    // sine of 45 degrees.
    EXPECT_NEAR(EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// The values follow from the usual formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InOutQuad at
// 0.25 is 2 * 0.25^2 = 0.125, and InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. In and Out forms
// mirror each other, so InBack's -0.0876975 at the middle becomes 1.0876975 for OutBack.
INSTANTIATE_TEST_SUITE_P(KnownValues, EaseShape,
                         ::testing::Values(MidpointCase{Ease::Linear, 0.25f, 0.25f},
                                           MidpointCase{Ease::InQuad, 0.5f, 0.25f},
                                           MidpointCase{Ease::OutQuad, 0.5f, 0.75f},
                                           MidpointCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           MidpointCase{Ease::InOutQuad, 0.5f, 0.5f},
                                           MidpointCase{Ease::OutCubic, 0.5f, 0.875f},
                                           MidpointCase{Ease::InOutCubic, 0.75f, 0.9375f},
                                           MidpointCase{Ease::OutQuint, 0.5f, 0.96875f},
                                           MidpointCase{Ease::InOutQuint, 0.5f, 0.5f},
                                           MidpointCase{Ease::OutSine, 0.5f, 0.70711f},
                                           MidpointCase{Ease::InOutSine, 0.5f, 0.5f},
                                           MidpointCase{Ease::InBack, 0.5f, -0.0876975f},
                                           MidpointCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           MidpointCase{Ease::OutBounce, 0.5f, 0.765625f},
                                           MidpointCase{Ease::InOutBounce, 0.5f, 0.5f}));

// Only the height of the peak is measured here; that the curve comes back to exactly 1 is checked
// by EveryEase.
TEST(OutBack, OvershootsTheEndByAboutTenPercentAndSettles) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
}

}  // namespace
}  // namespace engine
