/*
 * Builds the bin and lid meshes once, then returns a template whose function assembles a can from
 * them: body, shadow and solid box on the root, then the lid child with its trigger. The function
 * holds shared pointers to meshes, materials and hooks, so it does not depend on the caller's set
 * staying alive.
 */
#include "game/content/trash_can_template.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "game/content/contact_shadow.h"
#include "game/content/mesh_parts.h"
#include "game/content/template_parts.h"

namespace game {
namespace {

const glm::vec4 binGreen{0.2f, 0.5f, 0.36f, 1.0f};
const glm::vec4 rimGrey{0.22f, 0.25f, 0.27f, 1.0f};
const glm::vec4 lidGreen{0.26f, 0.6f, 0.42f, 1.0f};

engine::MeshPtr MakeBinMesh() {
    const glm::vec2 half(trashCanWidth * 0.5f);
    engine::MeshBuilder builder;
    AddFrustum(builder, {{0.0f, 0.0f, 0.0f}, 0.06f, half * 0.82f, half * 0.82f, 16}, rimGrey);
    // Three rings stack without a gap: the foot from 0 to 0.06, this wall up to 0.89 and the rim
    // to 0.95. At the band's height the wall is about 0.89 to 0.91 of half, so the band's front at
    // 0.93 stands clear of it.
    AddFrustum(builder,
               {{0.0f, 0.06f, 0.0f}, trashCanHeight - 0.12f, half * 0.84f, half * 0.96f, 16},
               binGreen);
    AddFrustum(builder, {{0.0f, trashCanHeight - 0.06f, 0.0f}, 0.06f, half, half, 16}, rimGrey);
    // A white recycling band on the front.
    AddBlock(builder, {-half.x * 0.45f, trashCanHeight * 0.45f, half.y * 0.86f},
             {half.x * 0.45f, trashCanHeight * 0.6f, half.y * 0.93f}, {0.95f, 0.96f, 0.94f, 1.0f});
    return builder.Build();
}

// A flat-topped dome with an open slot to the front.
engine::MeshPtr MakeLidMesh() {
    const glm::vec2 half(trashCanWidth * 0.5f);
    engine::MeshBuilder builder;
    AddFrustum(builder, {{0.0f, 0.0f, 0.0f}, 0.08f, half * 0.98f, half * 0.7f, 16}, lidGreen);
    // The slot is a dark block, not a hole; its front at 0.9 of half juts out of the sloping dome.
    AddBlock(builder, {-half.x * 0.4f, 0.02f, half.y * 0.55f},
             {half.x * 0.4f, 0.07f, half.y * 0.9f}, {0.08f, 0.1f, 0.1f, 1.0f});
    return builder.Build();
}

}  // namespace

engine::Template MakeTrashCanTemplate(const TemplateMaterials& materials,
                                      std::shared_ptr<const TemplateHooks> hooks) {
    const engine::MeshPtr bin = MakeBinMesh();
    const engine::MeshPtr lidMesh = MakeLidMesh();
    const engine::MaterialPtr material = materials.opaque;
    const engine::MaterialPtr shadow = materials.contactShadow;
    return engine::Template(trashCanName, [=](engine::SceneObject& root) {
        AddRenderer(root, bin, material);
        AddContactShadow(root, shadow, glm::vec2(trashCanWidth * 0.9f));
        auto& body = root.AddComponent<engine::BoxCollider>();
        body.SetSize({trashCanWidth * 0.9f, trashCanHeight, trashCanWidth * 0.9f});
        // Raised by half its height, so the box stands on the root's origin instead of being
        // centred on it.
        body.SetCenter({0.0f, trashCanHeight * 0.5f, 0.0f});

        engine::SceneObject& lid = AddChild(root, "Lid", {0.0f, trashCanHeight, 0.0f});
        AddRenderer(lid, lidMesh, material);
        auto& trigger = lid.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(trashCanLidRadius);
        // Relative to the lid at 0.95, so the ball's centre is 1.05 above the root and its top
        // 1.55, 0.6 above the rim.
        trigger.SetCenter({0.0f, 0.1f, 0.0f});
        trigger.SetIsTrigger(true);
        // Runs last, when both parts exist; a null hooks pointer gives a plain can.
        if (hooks)
            hooks->RunTrashCan(root, {&lid, &trigger});
    });
}

}  // namespace game
