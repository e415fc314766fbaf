#include "game/content/contact_shadow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/image.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/content/template_parts.h"

namespace game {
namespace {

constexpr int Side = 64;
// Height above the floor [m]: clear of it at any distance the depth buffer resolves.
constexpr float Lift = 0.006f;
// How far the patch reaches past the object on each axis, all told [m].
constexpr float Spread = 0.3f;

engine::Image SoftPatch() {
    engine::Image image(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const float u = (float(x) + 0.5f) / Side * 2.0f - 1.0f;
            const float v = (float(y) + 0.5f) / Side * 2.0f - 1.0f;
            // A rounded square that fades out to its edges: darkest under the middle.
            const float r =
                std::pow(std::pow(std::abs(u), 4.0f) + std::pow(std::abs(v), 4.0f), 0.25f);
            const float fade = std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint8_t>(fade * fade * (3.0f - 2.0f * fade) * 255);
            image.Set(x, y, {0, 0, 0, alpha});
        }
    return image;
}

}  // namespace

engine::MaterialPtr MakeContactShadowMaterial() {
    auto material =
        std::make_shared<engine::Material>(glm::vec4(0.0f, 0.0f, 0.0f, 0.42f), "Contact Shadow");
    material->SetTransparent(true);
    material->SetUnlit(true);
    material->SetGroundDecal(true);
    material->SetMainTexture(std::make_shared<const engine::Texture>(SoftPatch()));
    return material;
}

const engine::MeshPtr& ContactShadowMesh() {
    static const engine::MeshPtr mesh = [] {
        engine::MeshBuilder builder;
        const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        std::uint32_t index[4];
        for (int i = 0; i < 4; ++i) {
            engine::Vertex vertex;
            vertex.position = {corners[i].x, 0.0f, corners[i].y};
            vertex.normal = {0.0f, 1.0f, 0.0f};
            vertex.uv = corners[i] + 0.5f;
            index[i] = builder.AddVertex(vertex);
        }
        builder.AddQuad(index[0], index[1], index[2], index[3]);
        return builder.Build();
    }();
    return mesh;
}

void AddContactShadow(engine::SceneObject& root, const engine::MaterialPtr& material,
                      const glm::vec2 footprint) {
    if (!material || footprint.x <= 0.0f || footprint.y <= 0.0f)
        return;
    engine::SceneObject& patch = AddChild(root, "Contact Shadow", {0.0f, Lift, 0.0f});
    // Reaching out past the object's sides, where the darkening shows.
    const glm::vec2 reach = footprint * 1.2f + glm::vec2(Spread);
    patch.GetTransform().SetLocalScale({reach.x, 1.0f, reach.y});
    AddRenderer(patch, ContactShadowMesh(), material);
}

}  // namespace game
