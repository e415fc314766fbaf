#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"

namespace engine {
namespace {

TEST(AnimationClipTest, PositionsMoveEvenlyOrEaseBetweenKeysAndHoldBeyondThem) {
    struct Case {
        AnimationClip::Interpolation interpolation;
        float time;
        float expected;
    };
    const Case cases[] = {
        {AnimationClip::Interpolation::Linear, 0.25f, 0.25f},
        {AnimationClip::Interpolation::Smooth, 0.25f, 0.15625f},  // smoothstep(0.25)
        {AnimationClip::Interpolation::Smooth, 0.5f, 0.5f},
        {AnimationClip::Interpolation::Linear, -1.0f, 0.0f},
        {AnimationClip::Interpolation::Linear, 1.5f, 1.0f},  // past the last key, within the clip
        {AnimationClip::Interpolation::Linear, 9.0f, 1.0f},
    };
    for (const Case& c : cases) {
        AnimationClip clip("Slide", 2.0f, false, c.interpolation);
        clip.AddPositionKey("Arm", 1.0f, {1.0f, 0.0f, 0.0f});
        clip.AddPositionKey("Arm", 0.0f, {0.0f, 0.0f, 0.0f});  // out of order on purpose
        const AnimationClip::Track* track = clip.FindTrack("Arm");
        ASSERT_NE(track, nullptr);
        EXPECT_NEAR(clip.SamplePosition(*track, c.time).x, c.expected, 1e-5f) << c.time;
    }
}

TEST(AnimationClipTest, RotationsTurnAlongTheShortArcBetweenKeys) {
    AnimationClip clip("Turn", 1.0f, true, AnimationClip::Interpolation::Linear);
    clip.AddEulerKey("", 0.0f, {0.0f, 170.0f, 0.0f});
    clip.AddEulerKey("", 1.0f, {0.0f, -170.0f, 0.0f});
    const glm::quat half = clip.SampleRotation(*clip.FindTrack(""), 0.5f);
    const glm::vec3 forward = half * glm::vec3(0.0f, 0.0f, 1.0f);
    // Through 180 degrees (facing -Z), not back through 0.
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
    EXPECT_EQ(clip.FindTrack("Missing"), nullptr);
}

}  // namespace
}  // namespace engine
