/*
 * Builds the shared set from three helpers: a plain material, one with transparency on, and one
 * with an emission colour. Surfaces that need a different render setting get a material of their
 * own, because a change to a shared one shows on everything drawn with it.
 */
#include "game/content/template_materials.h"

#include <memory>
#include <string>

#include "game/content/contact_shadow.h"

namespace game {
namespace {

engine::MaterialPtr Make(const glm::vec4& color, std::string name) {
    return std::make_shared<engine::Material>(color, std::move(name));
}

engine::MaterialPtr Transparent(const glm::vec4& color, std::string name) {
    engine::MaterialPtr material = Make(color, std::move(name));
    material->SetTransparent(true);
    return material;
}

// The emission colour is stored either way; lit decides only whether the keyword that turns it on
// is set from the start.
engine::MaterialPtr Glowing(const glm::vec4& color, const glm::vec4& emission, std::string name,
                            const bool lit) {
    engine::MaterialPtr material = Make(color, std::move(name));
    material->SetEmissionColor(emission);
    if (lit)
        material->EnableKeyword(engine::Material::EmissionKeyword);
    return material;
}

}  // namespace

TemplateMaterials TemplateMaterials::Make() {
    TemplateMaterials set;
    // The namespace is spelled out because a bare Make would find this static member, which takes
    // no arguments.
    set.opaque = game::Make(glm::vec4(1.0f), "Vertex Colour");
    set.outdoors = game::Make(glm::vec4(1.0f), "Outdoors");
    set.outdoors->SetSunlit(true);
    set.labels = game::Make(glm::vec4(1.0f), "Labels");
    set.glass = Transparent({0.78f, 0.9f, 1.0f, 0.22f}, "Glass");
    set.frostGlass = Transparent({0.7f, 0.88f, 1.0f, 0.45f}, "Frost Glass");
    set.coolGlow =
        Glowing({0.86f, 0.95f, 1.0f, 1.0f}, {0.5f, 0.72f, 0.9f, 1.0f}, "Cool Glow", true);
    set.lampGlow =
        Glowing({0.96f, 0.96f, 0.94f, 1.0f}, {1.0f, 0.86f, 0.62f, 1.0f}, "Lamp Glow", true);
    // Starts unlit with its emission colour already in place, so enabling the keyword is all it
    // takes to light the signs.
    set.signGlow = Glowing(glm::vec4(1.0f), {0.9f, 0.75f, 0.35f, 1.0f}, "Sign Glow", false);
    set.moving = Transparent({1.0f, 1.0f, 1.0f, 0.5f}, "Moving");
    set.screen = Glowing({0.03f, 0.06f, 0.12f, 1.0f}, {0.02f, 0.08f, 0.2f, 1.0f}, "Screen", true);
    set.contactShadow = MakeContactShadowMaterial();
    set.ceiling = Glowing(glm::vec4(1.0f), {0.42f, 0.41f, 0.39f, 1.0f}, "Ceiling", true);
    return set;
}

}  // namespace game
