/*
 * Casts rays through the physics world and checks what they hit, how far off, and what they pass
 * by. Most tests share three walls in a row on separate layers, so the name of the first wall hit
 * tells which colliders the mask, length, layer, enabled state or position let through. The rest
 * use single objects: a turned and scaled box, a sphere, a mesh, and a mesh whose data is refused.
 */
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Ray;

// Three walls across the +z axis at 2, 4 and 6 m, on layers 1, 2 and 3.
class LayeredWalls : public PhysicsScene {
protected:
    // The walls are 0.2 m thick, so a ray from the origin meets their faces at 1.9, 3.9 and 5.9 m,
    // not at their centres.
    LayeredWalls() {
        Box("Near", {0, 0, 2}, {4, 4, 0.2f}, 1);
        Box("Middle", {0, 0, 4}, {4, 4, 0.2f}, 2);
        Box("Far", {0, 0, 6}, {4, 4, 0.2f}, 3);
    }
    // Casts from the origin along +z through all three walls and turns a miss into a word, so hits
    // and misses compare alike as strings.
    std::string FirstHit(const LayerMask mask, const float length = 10) const {
        const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, length, mask);
        return hit ? hit->collider->GetSceneObject().Name() : "nothing";
    }
};

struct MaskCase {
    LayerMask mask;
    const char* expected;
};

class MaskedRays : public LayeredWalls, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskedRays, HitOnlyTheirLayers) {
    EXPECT_EQ(FirstHit(GetParam().mask), GetParam().expected);
}

// With several layers in the mask the nearer wall wins. Layer 0 holds no wall, so it misses just
// as the empty mask does.
INSTANTIATE_TEST_SUITE_P(
    Layers, MaskedRays,
    ::testing::Values(MaskCase{LayerMask::All(), "Near"}, MaskCase{LayerMask::OfLayer(2), "Middle"},
                      MaskCase{LayerMask::OfLayer(3), "Far"},
                      MaskCase{LayerMask::OfLayer(2) | LayerMask::OfLayer(3), "Middle"},
                      MaskCase{LayerMask::All().Without(1).Without(2), "Far"},
                      MaskCase{LayerMask::OfLayer(0), "nothing"},
                      MaskCase{LayerMask::None(), "nothing"}));

TEST_F(LayeredWalls, AHitTellsWhereAndHowFar) {
    // The mask lets the ray pass through the near wall. It starts off the axis so that the point's
    // x can be told from a default zero.
    const auto hit = world.Raycast(Ray{{0.5f, 1, 0}, {0, 0, 1}}, 10, LayerMask::OfLayer(2));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.9f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 3.9f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

TEST_F(LayeredWalls, TheLengthLimitsTheRay) {
    // 5.8 ends 0.1 m before the far wall's face at 5.9; 5.95 gets past the face though not to the
    // wall's centre.
    EXPECT_EQ(FirstHit(LayerMask::OfLayer(3), 5.8f), "nothing");
    EXPECT_EQ(FirstHit(LayerMask::OfLayer(3), 5.95f), "Far");
}

TEST_F(LayeredWalls, RaycastAllFindsEveryLayerNearestFirst) {
    const auto hits = world.RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 10, LayerMask::All().Without(2));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetSceneObject().Name(), "Near");
    EXPECT_EQ(hits[1].collider->GetSceneObject().Name(), "Far");
}

TEST_F(LayeredWalls, AColliderFollowsItsLayerAndItsTransform) {
    engine::SceneObject& near = *Scene().Find("Near");
    // No frame is stepped before the next ray, so a change of layer must count at once.
    near.SetLayer(3);
    EXPECT_EQ(FirstHit(LayerMask::OfLayer(3)), "Near");
    EXPECT_EQ(FirstHit(LayerMask::OfLayer(1)), "nothing");

    // Puts the wall behind the far one, on the same layer. The frame lets the world take over the
    // new position before the rays are cast.
    near.GetTransform().SetPosition({0, 0, 7});
    Frames(1);
    EXPECT_EQ(FirstHit(LayerMask::OfLayer(3)), "Far");
    // Starts beyond the far wall, whose back is at 6.1, to show that the moved wall is really
    // there and not just gone from its old place.
    const auto behind = world.Raycast({0, 0, 6.5f}, {0, 0, 1}, 10, LayerMask::OfLayer(3));
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->collider->GetSceneObject().Name(), "Near");
}

TEST_F(LayeredWalls, DisabledOrInactiveCollidersAreNotHit) {
    // No frames are stepped in this test: each switch must show in the very next ray.
    Scene().Find("Near")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(FirstHit(LayerMask::All()), "Middle");
    Scene().Find("Middle")->SetActive(false);
    EXPECT_EQ(FirstHit(LayerMask::All()), "Far");
    // The middle wall stays inactive; the near one comes back as the first hit.
    Scene().Find("Near")->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(FirstHit(LayerMask::All()), "Near");
}

TEST_F(LayeredWalls, BadRaysFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A direction of zero length points nowhere, and a negative or NaN length or a NaN origin
    // gives no usable ray either.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 10));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -1));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, nan));
    EXPECT_FALSE(world.Raycast({nan, 0, 0}, {0, 0, 1}, 10));
    // An infinite length is valid, unlike NaN: it means no limit.
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 3}, 10)) << "a direction need not be unit";
}

TEST_F(PhysicsScene, RaysSeeTheTurnedAndScaledVolume) {
    engine::SceneObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
    box.GetTransform().SetEulerAngles({0, 45, 0});
    // Scale applies along the box's own axes, making it 2 m wide and deep; its vertical edge then
    // faces the ray at about 5 - 1.414 = 3.586 m.
    box.GetTransform().SetLocalScale({2, 1, 2});
    // Turned 45° the 2 m wide box shows its edge: its nearest point is √2 m before its centre.
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsScene, RaysHitSpheresAndMeshes) {
    engine::SceneObject& ball = Scene().CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 0, 5});
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    engine::SceneObject& ramp = Scene().CreateObject("Ramp");
    ramp.GetTransform().SetPosition({3, 0, 0});
    // A flat 2 m square of two triangles at y = 0. Their winding gives a normal along -y: for the
    // first, (2, 0, 0) × (2, 0, 2) = (0, -4, 0). The ray from above therefore expects the opposite
    // one.
    ASSERT_TRUE(ramp.AddComponent<engine::MeshCollider>().SetMesh(
        {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3}));
    const auto ballHit = world.Raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(ballHit);
    EXPECT_NEAR(ballHit->distance, 4.5f, 1e-4f);
    // Lands at (0.2, 0, 0.3) from the mesh's centre, inside the square and off its diagonal.
    const auto rampHit = world.Raycast({3.2f, 2, 0.3f}, {0, -1, 0}, 10);
    ASSERT_TRUE(rampHit);
    EXPECT_EQ(rampHit->collider->GetSceneObject().Name(), "Ramp");
    EXPECT_NEAR(rampHit->distance, 2, 1e-4f);
    EXPECT_NEAR(rampHit->normal.y, 1, 1e-4f) << "facing the ray, whatever the winding";
}

TEST_F(PhysicsScene, AMeshWithBrokenIndicesIsRefusedAndLogged) {
    engine::SceneObject& object = Scene().CreateObject("Broken");
    auto& mesh = object.AddComponent<engine::MeshCollider>();
    // Three indices need vertices 0 to 2, but there are only two vertices.
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    // Here the indices are in range, but two of them do not make a triangle.
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    EXPECT_EQ(mesh.Mesh(), nullptr);
    EXPECT_TRUE(
        game.Log().Contains(engine::LogLevel::Error,
                            "Mesh collider on 'Broken' refused: index 2 is beyond the 2 vertices"));
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, -1, 0}, 5)) << "and it stops nothing";
}

}  // namespace
}  // namespace physics_test
