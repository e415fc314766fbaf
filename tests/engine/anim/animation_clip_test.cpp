#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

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

// Keys that turn little, a lot, the long way round in their numbers, or not at all.
TEST(AnimationClipTest, RotationsBetweenKeysAreExactlyTheSphericalBlendOfThem) {
    const glm::vec3 pairs[][2] = {
        {{0, 0, 0}, {10, 20, 30}},   {{-23, 0, 0}, {-2, 0, 0}},   {{0, 170, 0}, {0, -170, 0}},
        {{5, 5, 5}, {5, 5, 5.001f}}, {{0, 0, -4}, {-125, 40, 8}}, {{90, 0, 0}, {-90, 180, 0}},
    };
    for (const auto& pair : pairs) {
        AnimationClip clip("Turn", 1.0f, false);
        clip.AddEulerKey("Arm", 0.0f, pair[0]);
        clip.AddEulerKey("Arm", 1.0f, pair[1]);
        const AnimationClip::Track& track = *clip.FindTrack("Arm");
        const glm::quat from = track.rotations[0].value;
        const glm::quat to = track.rotations[1].value;
        // Between the keys: at a key the clip gives the key itself.
        for (int step = 1; step < 64; ++step) {
            const float t = static_cast<float>(step) / 64.0f;
            const float eased = t * t * (3.0f - 2.0f * t);
            const glm::quat expected = glm::slerp(from, to, eased);
            const glm::quat sampled = clip.SampleRotation(track, t);
            EXPECT_TRUE(sampled == expected)
                << "keys " << pair[0].y << ", " << pair[1].y << " at " << t;
        }
    }
}

// Played forward, wrapped round, jumped back, or started from a segment that is not one:
// the remembered segment finds the same keys as a search from the start.
TEST(AnimationClipTest, SamplingFromARememberedSegmentGivesWhatAFreshSearchGives) {
    AnimationClip clip("Walk", 1.0f, true);
    const float times[] = {0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f};
    for (const float time : times) {
        clip.AddPositionKey("Hips", time, {0.0f, time * time, 0.0f});
        clip.AddEulerKey("Hips", time, {40.0f * time, 0.0f, -10.0f * time});
    }
    const AnimationClip::Track& track = *clip.FindTrack("Hips");
    const float played[] = {0.0f,  0.01f, 0.2f, 0.25f, 0.26f, 0.9f, 1.0f,
                            0.05f, 0.6f,  0.3f, 0.3f,  -1.0f, 2.0f, 0.7f};
    for (const std::uint32_t start : {0u, 3u, 6u, 99u}) {
        std::uint32_t positionSegment = start;
        std::uint32_t rotationSegment = start;
        for (const float time : played) {
            EXPECT_TRUE(clip.SamplePosition(track, time, positionSegment) ==
                        clip.SamplePosition(track, time))
                << "from " << start << " at " << time;
            EXPECT_TRUE(clip.SampleRotation(track, time, rotationSegment) ==
                        clip.SampleRotation(track, time))
                << "from " << start << " at " << time;
        }
    }
}

}  // namespace
}  // namespace engine
