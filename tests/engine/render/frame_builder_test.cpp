/*
 * Tests how a scene is turned into draw lists: what is culled, how instances are grouped into
 * batches, and in which order they are drawn. Each test places objects before the camera, builds a
 * frame on the CPU and inspects its opaque, transparent and sprite lists. Batches refer to ranges
 * in one shared instance array, so the tests check both the grouping and the matrices behind it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z, and helpers to put things in front of it.
class FrameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Render settings are static, so a sun set by an earlier test, whose scene is gone, must
        // not be carried over.
        RenderSettings::Reset();
        scene.CreateObject("Camera").AddComponent<Camera>();
    }
    // Null meshes and materials are accepted, since one test places incomplete renderers on
    // purpose.
    MeshRenderer& Place(const MeshPtr& mesh, const MaterialPtr& material,
                        const glm::vec3& position) {
        SceneObject& object = scene.CreateObject("Item");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, material);
    }
    RenderStats Build() { return builder.Build({640, 360}, frame); }

    Scene scene;
    FrameBuilder builder;
    RenderFrame frame;
};

TEST_F(FrameBuilderTest, ThousandsOfItemsOfThirtyKindsDrawInThirtyBatches) {
    std::vector<MeshPtr> kinds;
    // Each kind is a separate mesh, with heights from 0.1 to 0.39, so no two kinds can share a
    // batch.
    for (int k = 0; k < 30; ++k)
        kinds.push_back(MakeBox({0.1f, 0.1f + 0.01f * k, 0.1f}));
    const auto material = std::make_shared<Material>();
    for (int i = 0; i < 3000; ++i) {
        // Spreads the items over x from -2 to 1.8, y from -1 to 0.8 and z from 10 to 24. All of
        // them stay in view, so nothing is culled and each kind keeps its 3000 / 30 = 100
        // instances.
        Place(kinds[i % 30], material,
              {float(i % 20) * 0.2f - 2.0f, float(i / 20 % 10) * 0.2f - 1.0f, 10.0f + i / 200});
    }
    const RenderStats stats = Build();
    EXPECT_EQ(stats.instances, 3000);
    EXPECT_EQ(frame.opaque.size(), 30u);
    EXPECT_EQ(frame.instances.size(), 3000u);
    EXPECT_EQ(NullBackend::CountDrawCalls(frame), 31);  // and the sky
    for (const DrawBatch& batch : frame.opaque)
        EXPECT_EQ(batch.instanceCount, 100u);
}

TEST_F(FrameBuilderTest, BatchesSplitByMaterialAndByWhetherTheSunReachesTheLayer) {
    const MeshPtr box = MakeBox({1, 1, 1});
    const auto red = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
    const auto blue = std::make_shared<Material>(glm::vec4(0, 0, 1, 1));
    SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({50, 0, 0});
    Light& sun = sunObject.AddComponent<Light>(LightType::Directional);
    // The sun reaches layer 0 only, where the first two boxes stay.
    sun.SetCullingMask(1u << 0);
    RenderSettings::SetSun(&sun);

    Place(box, red, {0, 0, 5});
    Place(box, blue, {1, 0, 5});
    // Same mesh and material as the first box, but on layer 4 the sun does not reach it, so the
    // two cannot share a batch.
    Place(box, red, {-1, 0, 5}).GetSceneObject().SetLayer(4);
    Build();
    ASSERT_EQ(frame.opaque.size(), 3u);
    int unlitByTheSun = 0;
    for (const DrawBatch& batch : frame.opaque)
        unlitByTheSun += batch.sunLit ? 0 : 1;
    EXPECT_EQ(unlitByTheSun, 1);
}

// A sun that lights no layer still lights the sunlit (outdoor) material, and nothing else.
TEST_F(FrameBuilderTest, ASunOfNoLayerLightsOnlySunlitMaterials) {
    const MeshPtr box = MakeBox({1, 1, 1});
    const auto inside = std::make_shared<Material>();
    const auto outside = std::make_shared<Material>();
    outside->SetSunlit(true);
    SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({50, 0, 0});
    Light& sun = sunObject.AddComponent<Light>(LightType::Directional);
    // An empty mask reaches no layer, so only the material's sunlit flag can make a batch sunlit.
    sun.SetCullingMask(0);
    RenderSettings::SetSun(&sun);
    Place(box, inside, {0, 0, 5});
    Place(box, outside, {1, 0, 5});
    Build();
    ASSERT_EQ(frame.opaque.size(), 2u);
    for (const DrawBatch& batch : frame.opaque)
        EXPECT_EQ(batch.sunLit, batch.material == outside.get());
}

// Floor marks of one mesh draw in one batch, before glass, however the glass interleaves
// with them in depth.
TEST_F(FrameBuilderTest, GroundDecalsBatchTogetherAheadOfTheOtherTransparentSurfaces) {
    const MeshPtr quad = MakeBox({1, 0.01f, 1});
    const auto shadow = std::make_shared<Material>(glm::vec4(0, 0, 0, 0.4f));
    shadow->SetTransparent(true);
    shadow->SetGroundDecal(true);
    const auto glass = std::make_shared<Material>(glm::vec4(1, 1, 1, 0.3f));
    glass->SetTransparent(true);
    // Marks lie at depths 4 to 9 and panes at 4.5 to 9.5, so they alternate. Sorting purely by
    // depth would break them into twelve batches instead of two.
    for (int i = 0; i < 6; ++i) {
        Place(quad, shadow, {0, -1, 4.0f + float(i)});
        Place(quad, glass, {0, 0, 4.5f + float(i)});
    }
    Build();
    // Without the marks between them, the panes of glass join up too.
    ASSERT_EQ(frame.transparent.size(), 2u);
    EXPECT_EQ(frame.transparent[0].material, shadow.get());
    EXPECT_EQ(frame.transparent[0].instanceCount, 6u);
    EXPECT_EQ(frame.transparent[1].material, glass.get());
    EXPECT_EQ(frame.transparent[1].instanceCount, 6u);
}

TEST_F(FrameBuilderTest, HiddenDisabledAndMeshlessRenderersAreNotDrawn) {
    const MeshPtr box = MakeBox({1, 1, 1});
    const auto material = std::make_shared<Material>();
    Place(box, material, {0, 0, 5});
    Place(box, material, {0, 0, -5});  // behind the camera
    Place(box, material, {0, 0, 5}).SetEnabled(false);
    Place(box, material, {0, 0, 5}).GetSceneObject().SetActive(false);
    Place(nullptr, material, {0, 0, 5});
    Place(box, nullptr, {0, 0, 5});
    // Shows all layers but 3, the layer the next box is put on.
    Camera::Main()->SetCullingMask(~(1u << 3));
    Place(box, material, {0, 0, 5}).GetSceneObject().SetLayer(3);

    const RenderStats stats = Build();
    // Seven boxes are placed and one is drawn. The culled count covers only the box behind the
    // camera; the disabled, inactive, incomplete and masked ones are left out without being
    // counted.
    EXPECT_EQ(stats.instances, 1);
    EXPECT_EQ(stats.culled, 1);
}

TEST_F(FrameBuilderTest, TransparentMeshesDrawFarToNearAfterTheOpaqueOnes) {
    const MeshPtr box = MakeBox({1, 1, 1});
    const auto glass = std::make_shared<Material>(glm::vec4(1, 1, 1, 0.5f));
    glass->SetTransparent(true);
    Place(box, glass, {0, 0, 4});
    Place(box, glass, {0, 0, 9});
    Place(box, std::make_shared<Material>(), {0, 0, 6});
    // Equal in size to the other boxes but a mesh of its own, which keeps it out of their batch.
    Place(MakeBox({1, 1, 1}), glass, {0, 0, 7});
    Build();
    ASSERT_EQ(frame.opaque.size(), 1u);
    std::vector<float> order;
    for (const DrawBatch& batch : frame.transparent) {
        // Opaque and transparent instances share one array, with the opaque ones first.
        EXPECT_GT(batch.firstInstance, frame.opaque[0].firstInstance);
        // Column 3 of a model matrix is its translation, so this collects the depths in drawing
        // order.
        for (std::uint32_t i = 0; i < batch.instanceCount; ++i)
            order.push_back(frame.instances[batch.firstInstance + i][3].z);
    }
    // Placed as 4, 9, 7 and drawn as 9, 7, 4. The boxes at 9 and 4 could share a batch, but the
    // one at 7 has to be drawn between them, so three batches remain.
    EXPECT_EQ(order, (std::vector<float>{9, 7, 4}));
    EXPECT_EQ(frame.transparent.size(), 3u);  // the middle one is another mesh
}

TEST_F(FrameBuilderTest, SpritesDrawByTheirOrderThenFarToNear) {
    const auto add = [this](const char* name, const float z, const int order) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({0, 0, z});
        object.AddComponent<SpriteRenderer>().SetSortingOrder(order);
    };
    // Added first but drawn last: the two sprites of order 0 go first, from depth 8 to 3, and
    // order 1 follows.
    add("front, on top", 2, 1);
    add("far", 8, 0);
    add("near", 3, 0);
    Build();
    ASSERT_EQ(frame.sprites.size(), 3u);
    EXPECT_FLOAT_EQ(frame.sprites[0].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(frame.sprites[1].model[3].z, 3.0f);
    EXPECT_FLOAT_EQ(frame.sprites[2].model[3].z, 2.0f);
}

TEST_F(FrameBuilderTest, ASharedMaterialsEmissionKeywordReachesEveryUser) {
    const MeshPtr box = MakeBox({1, 1, 1});
    const auto sign = std::make_shared<Material>(glm::vec4(0.2f, 0.2f, 0.2f, 1));
    sign->SetEmissionColor({1.0f, 0.8f, 0.2f, 1});
    Place(box, sign, {0, 0, 5});
    Place(box, sign, {2, 0, 5});
    // The emission color is stored but counts as black until the keyword is enabled.
    EXPECT_EQ(sign->ActiveEmission(), glm::vec4(0, 0, 0, 1));

    // Switched on after both boxes were placed: they hold the same material, so both glow and
    // still form one batch.
    sign->EnableKeyword(Material::EmissionKeyword);
    Build();
    ASSERT_EQ(frame.opaque.size(), 1u);
    EXPECT_EQ(frame.opaque[0].instanceCount, 2u);
    EXPECT_EQ(frame.opaque[0].material->ActiveEmission(), glm::vec4(1.0f, 0.8f, 0.2f, 1));
    // The literal names the same keyword as the constant, so it undoes the enabling above.
    sign->DisableKeyword("_EMISSION");
    EXPECT_FALSE(sign->IsKeywordEnabled(Material::EmissionKeyword));
}

TEST_F(FrameBuilderTest, NoCameraDrawsNothing) {
    // Removes the camera made in SetUp. Without one, not even the sky is counted as a draw call,
    // although a complete box is in the scene.
    scene.Clear();
    Place(MakeBox({1, 1, 1}), std::make_shared<Material>(), {0, 0, 5});
    Build();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_EQ(NullBackend::CountDrawCalls(frame), 0);
}

}  // namespace
}  // namespace engine
