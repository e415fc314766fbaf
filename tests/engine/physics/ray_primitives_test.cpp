/*
 * Tests the ray functions for box, sphere and capsule directly, with shapes centred at the origin
 * and no scene or world. Each returns an optional hit with a distance and a surface normal. It is
 * empty when the ray falls short, points away, passes beside or starts inside the shape.
 */
#include "engine/physics/ray_primitives.h"

#include <gtest/gtest.h>

namespace {

using engine::detail::RayBox;
using engine::detail::RayCapsule;
using engine::detail::RaySphere;

// The distance and normal are compared only when a hit is expected, so the cases that miss leave
// them zero.
struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hits;
    float distance;
    glm::vec3 normal;
};

class RayBoxCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayBoxCases, HitsTheFaceItEnters) {
    const RayCase& c = GetParam();
    // The last argument holds half extents: from x = 5 the face at x = 1 is 4 m away, so a length
    // of 3.9 must miss.
    const auto hit = RayBox(c.origin, c.direction, c.maxDistance, {1, 0.5f, 2});
    ASSERT_EQ(hit.has_value(), c.hits) << c.what;
    if (!hit)
        return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f) << c.what;
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-6f) << c.what;
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-6f) << c.what;
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-6f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Box, RayBoxCases,
    ::testing::Values(
        RayCase{"from +x", {5, 0, 0}, {-1, 0, 0}, 10, true, 4, {1, 0, 0}},
        RayCase{"from below", {0, -3, 1}, {0, 1, 0}, 10, true, 2.5f, {0, -1, 0}},
        RayCase{"from -z", {0.5f, 0, -6}, {0, 0, 1}, 10, true, 4, {0, 0, -1}},
        RayCase{"too short", {5, 0, 0}, {-1, 0, 0}, 3.9f, false, 0, {}},
        RayCase{"pointing away", {5, 0, 0}, {1, 0, 0}, 10, false, 0, {}},
        RayCase{"passing beside", {5, 0.6f, 0}, {-1, 0, 0}, 10, false, 0, {}},
        RayCase{"starting inside", {0, 0, 0}, {1, 0, 0}, 10, false, 0, {}},
        RayCase{"along a face plane outside", {5, 0.5001f, 0}, {-1, 0, 0}, 10, false, 0, {}}));

TEST(RaySphere, HitsTheNearSideAndNotFromInside) {
    const auto hit = RaySphere({0, 0, -5}, {0, 0, 1}, 10, 1);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5f);
    EXPECT_FALSE(RaySphere({0, 0, 0.5f}, {0, 0, 1}, 10, 1));
    // Passes 0.01 outside the unit radius.
    EXPECT_FALSE(RaySphere({0, 1.01f, -5}, {0, 0, 1}, 10, 1));
}

TEST(RayCapsule, HitsTheSideBetweenTheCapsAndTheCapsBeyond) {
    // A capsule along y: radius 0.5, caps' centres at y = ±1 (2 m tall without the caps).
    const auto side = RayCapsule({-5, 0.9f, 0}, {1, 0, 0}, 10, 0.5f, 1, 1);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(side->normal.x, -1, 1e-5f);

    // The upper cap ends at y = 1 + 0.5, which is 3.5 below the start.
    const auto top = RayCapsule({0, 5, 0}, {0, -1, 0}, 10, 0.5f, 1, 1);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->distance, 3.5f, 1e-5f);
    EXPECT_NEAR(top->normal.y, 1, 1e-5f);

    // Above the side but inside the upper cap's reach from the side.
    const auto cap = RayCapsule({-5, 1.3f, 0}, {1, 0, 0}, 10, 0.5f, 1, 1);
    ASSERT_TRUE(cap);
    // At 0.3 above the cap's centre the sphere is √(0.5² - 0.3²) = 0.4 wide to the side, so the
    // hit comes later than the 4.5 on the straight side.
    EXPECT_NEAR(cap->distance, 5 - 0.4f, 1e-4f);

    EXPECT_FALSE(RayCapsule({0, 1.2f, 0}, {1, 0, 0}, 10, 0.5f, 1, 1)) << "inside";
    // The capsule ends at y = 1.5, so a ray at 1.6 clears it.
    EXPECT_FALSE(RayCapsule({-5, 1.6f, 0}, {1, 0, 0}, 10, 0.5f, 1, 1)) << "above";
}

}  // namespace
