/*
 * Checks which colliders the world's ray and overlap queries return: with triggers counted or
 * ignored, through layer masks, with a turned box, at the bare touching limit, after a move and
 * for bad input. Scenes are built from the fixture's boxes and mostly queried at once, without
 * stepping a frame. Results are compared by object name or by count.
 */
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::LayerMask;

// Keeps the order of the query's result, so comparing against a list of names also checks that
// order.
std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> names;
    for (const engine::Collider* collider : colliders)
        names.push_back(collider->GetSceneObject().Name());
    return names;
}

class TriggerVisibility : public PhysicsScene, public ::testing::WithParamInterface<bool> {
protected:
    // A ray from the origin along +z meets the trigger's face at z = 2 first and the solid wall's
    // at z = 5.9 behind it. Ignoring triggers must therefore show the wall, not a miss.
    TriggerVisibility() {
        engine::PhysicsSettings settings;
        settings.queriesHitTriggers = GetParam();
        world.SetSettings(settings);
        Box("Volume", {0, 0, 3}, {2, 2, 2}).GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        Box("Wall", {0, 0, 6}, {2, 2, 0.2f});
    }
};

TEST_P(TriggerVisibility, RaysSeeTriggersExactlyAsTheSettingSays) {
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), GetParam() ? "Volume" : "Wall");
    EXPECT_EQ(world.RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10).size(), GetParam() ? 2u : 1u);
}

TEST_P(TriggerVisibility, OverlapsSeeTriggersExactlyAsTheSettingSays) {
    // Reaches from z = 2.8 to 3.2, wholly inside the volume and clear of the wall: a query need
    // not cross a surface to find a collider.
    const auto inside = world.OverlapBox({0, 0, 3}, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(inside.size(), GetParam() ? 1u : 0u);
    // Spans z = 2.5 to 6.5, so it reaches both the volume, which ends at 4, and the wall.
    const auto ball = world.OverlapSphere({0, 0, 4.5f}, 2);
    EXPECT_EQ(Names(ball), GetParam() ? (std::vector<std::string>{"Volume", "Wall"})
                                      : (std::vector<std::string>{"Wall"}));
}

INSTANTIATE_TEST_SUITE_P(Setting, TriggerVisibility, ::testing::Bool(), [](const auto& info) {
    return info.param ? "HitTriggers" : "IgnoreTriggers";
});

TEST(PhysicsSettings, QueriesHitTriggersByDefault) {
    EXPECT_TRUE(engine::PhysicsSettings{}.queriesHitTriggers);
}

TEST_F(PhysicsScene, OverlapBoxIsOrientedAndMasked) {
    // A long thin box at the origin misses a post on its diagonal until it is turned 45°,
    // which lays its long side (+x) along (1, 0, -1).
    Box("Post", {0.5f, 0, -0.5f}, {0.1f, 2, 0.1f}, 4);
    // Lies inside the query box at either angle, so only the layer mask keeps it out of the first
    // two results.
    Box("Other", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 5);
    // Half extents: the query box is 1.6 m long, 1 m high and 0.2 m thick.
    const glm::vec3 half(0.8f, 0.5f, 0.1f);
    const glm::quat straight(1, 0, 0, 0);
    const glm::quat turned = engine::EulerToQuat({0, 45, 0});
    // Unturned, the box ends at z = -0.1, while the post begins at z = -0.45.
    EXPECT_EQ(Names(world.OverlapBox({0, 0, 0}, half, straight, LayerMask::OfLayer(4))),
              std::vector<std::string>{});
    // The post's centre is √0.5 ≈ 0.71 m out along the turned long side, within its 0.8 m reach.
    EXPECT_EQ(Names(world.OverlapBox({0, 0, 0}, half, turned, LayerMask::OfLayer(4))),
              std::vector<std::string>{"Post"});
    EXPECT_EQ(Names(world.OverlapBox({0, 0, 0}, half, turned)),
              (std::vector<std::string>{"Post", "Other"}));
}

// The item ends at x = 0.05. The first query box begins exactly there and must find nothing; the
// second begins at 0.04 and must find it.
TEST_F(PhysicsScene, TouchingIsNotOverlapping) {
    Box("Item", {0, 0.05f, 0}, {0.1f, 0.1f, 0.1f});
    // A box of the same size standing right beside it, and one sunk 1 cm into it.
    EXPECT_TRUE(
        world.OverlapBox({0.1f, 0.05f, 0}, {0.05f, 0.05f, 0.05f}, glm::quat(1, 0, 0, 0)).empty());
    EXPECT_EQ(
        world.OverlapBox({0.09f, 0.05f, 0}, {0.05f, 0.05f, 0.05f}, glm::quat(1, 0, 0, 0)).size(),
        1u);
}

TEST_F(PhysicsScene, QueriesSeeAMovedColliderWithinTheFrame) {
    engine::SceneObject& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    Frames(1);
    box.GetTransform().SetPosition({10, 0, 0});
    // Brings the moved transform into the world without stepping a frame, so the queries below see
    // the new place.
    world.SyncTransforms();
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.2f).empty());
    EXPECT_EQ(world.OverlapSphere({10, 0, 0}, 0.2f).size(), 1u);
    // Moved again without a sync: the next frame's first query catches up.
    box.GetTransform().SetPosition({20, 0, 0});
    Frames(1);
    EXPECT_EQ(world.OverlapSphere({20, 0, 0}, 0.2f).size(), 1u);
}

TEST_F(PhysicsScene, ABadOverlapFindsNothing) {
    Box("Box", {0, 0, 0}, {1, 1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(world.OverlapSphere({nan, 0, 0}, 1).empty());
    EXPECT_TRUE(world.OverlapBox({0, 0, 0}, {nan, 1, 1}, glm::quat(1, 0, 0, 0)).empty());
    // Taken by magnitude this is a 0.2 m cube inside the box, unlike a negative radius, which
    // finds nothing.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {-0.1f, -0.1f, -0.1f}, glm::quat(1, 0, 0, 0)).size(), 1u)
        << "half extents count by their size";
}

}  // namespace
}  // namespace physics_test
