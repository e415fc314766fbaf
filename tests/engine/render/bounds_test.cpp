/*
 * Checks axis-aligned bounds under rotation, parenting, scaling and mesh changes. The renderer
 * tests build small scenes and read world bounds directly from the components, with no backend or
 * frame involved.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

TEST(BoundsTest, ARotatedBoxGrowsToHoldItsCorners) {
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // The box turns about its own centre and is then moved to x = 2. Its half width becomes 0.5
    // cos 45° + 0.5 sin 45°, about 0.707, so it ends near x = 2.707: 2.7 is inside and 2.8 is not.
    const glm::mat4 turned =
        glm::rotate(glm::translate(glm::mat4(1.0f), {2, 0, 0}), glm::radians(45.0f), {0, 1, 0});
    const Bounds moved = unit.Transformed(turned);
    EXPECT_NEAR(moved.center.x, 2.0f, 1e-6f);
    EXPECT_NEAR(moved.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(moved.extents.y, 0.5f, 1e-6f);
    EXPECT_TRUE(moved.Contains({2.7f, 0.0f, 0.0f}));
    EXPECT_FALSE(moved.Contains({2.8f, 0.0f, 0.0f}));
}

TEST(RendererBoundsTest, WorldBoundsFollowTheObjectAndItsParentHeadless) {
    Scene scene;
    SceneObject& shelf = scene.CreateObject("Shelf");
    SceneObject& item = scene.CreateObject("Item", &shelf.GetTransform());
    item.GetTransform().SetLocalPosition({0, 1, 0});
    MeshRenderer& renderer = item.AddComponent<MeshRenderer>(MakeBox({0.2f, 0.4f, 0.2f}), nullptr);
    EXPECT_NEAR(renderer.WorldBounds().center.y, 1.0f, 1e-6f);

    shelf.GetTransform().SetPosition({3, 0, 0});
    // The parent's scale also stretches the child's offset: the item's y goes from 1 to 2, and its
    // height from 0.4 to 0.8.
    shelf.GetTransform().SetLocalScale({2, 2, 2});
    const Bounds bounds = renderer.WorldBounds();
    EXPECT_NEAR(bounds.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.8f, 1e-5f);

    // Bounds follow the new mesh at once: width 1 times the parent's scale 2. Without a mesh they
    // shrink to zero size.
    renderer.SetSharedMesh(MakeBox({1, 1, 1}));
    EXPECT_NEAR(renderer.WorldBounds().Size().x, 2.0f, 1e-5f);
    renderer.SetSharedMesh(nullptr);
    EXPECT_EQ(renderer.WorldBounds().Size(), glm::vec3(0.0f));
}

TEST(RendererBoundsTest, ASpriteIsAsLargeAsItsSizeTimesItsScale) {
    Scene scene;
    SceneObject& note = scene.CreateObject("Money_500");
    note.GetTransform().SetLocalScale(glm::vec3(0.05f));
    note.GetTransform().SetEulerAngles({90, 0, 0});  // lying flat
    SpriteRenderer& sprite = note.AddComponent<SpriteRenderer>();
    sprite.SetSize({2.0f, 1.0f});
    // 2 × 0.05 gives 0.1 across. The quarter turn about x lays the height of 1 × 0.05 along z,
    // leaving y flat.
    const glm::vec3 size = sprite.WorldBounds().Size();
    EXPECT_NEAR(size.x, 0.1f, 1e-5f);
    EXPECT_NEAR(size.y, 0.0f, 1e-5f);
    EXPECT_NEAR(size.z, 0.05f, 1e-5f);
}

}  // namespace
}  // namespace engine
