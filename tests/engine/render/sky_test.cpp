/*
 * Checks the sun's elevation worked out from a rotation, and the sky colours chosen for that
 * elevation by day, at dusk and at night.
 */
#include <gtest/gtest.h>

#include "engine/render/sky.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The day clock turns the sun by Euler angles (elevation, heading, 0).
float ElevationOfSunAt(const float pitch) {
    // The light shines along the rotated +Z. The heading does not change the elevation, and a
    // pitch of 180 lays the light flat again, so it gives 0 just as a pitch of 0 does.
    return SunElevation(EulerToQuat({pitch, -90.0f, 0.0f}) * glm::vec3(0, 0, 1));
}

TEST(SkyTest, SunElevationFollowsTheClocksRotation) {
    EXPECT_NEAR(ElevationOfSunAt(90.0f), 90.0f, 1e-3f);    // noon
    EXPECT_NEAR(ElevationOfSunAt(0.0f), 0.0f, 1e-3f);      // 06:00
    EXPECT_NEAR(ElevationOfSunAt(180.0f), 0.0f, 1e-3f);    // 18:00
    EXPECT_NEAR(ElevationOfSunAt(-90.0f), -90.0f, 1e-3f);  // midnight
    EXPECT_NEAR(ElevationOfSunAt(30.0f), 30.0f, 1e-3f);
}

TEST(SkyTest, DayIsBlueDuskOrangeNightDark) {
    const SkyColors day = SkyForSunElevation(60.0f);
    const SkyColors dusk = SkyForSunElevation(0.0f);
    const SkyColors night = SkyForSunElevation(-60.0f);
    EXPECT_GT(day.zenith.b, day.zenith.r);
    EXPECT_GT(day.horizon.b, day.horizon.r);
    EXPECT_GT(dusk.horizon.r, dusk.horizon.b);
    EXPECT_GT(night.zenith.b, night.zenith.r);
    EXPECT_LT(night.zenith.b, 0.2f);
    // Sunlight is a factor that reaches its full 1 by day and exactly 0 at night.
    EXPECT_FLOAT_EQ(day.sunlight, 1.0f);
    EXPECT_FLOAT_EQ(night.sunlight, 0.0f);
    EXPECT_GT(day.ambientSky.g, night.ambientSky.g);
}

}  // namespace
}  // namespace engine
