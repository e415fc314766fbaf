/*
 * Turns a box record into a template in two stages. The shell and lid meshes are built at once,
 * when the template is made; a function kept in the template then assembles a box from them,
 * ending with the hook, which receives pointers to the finished parts. Lid meshes, names, hinges
 * and angles are looked up by one shared index, so their order has to agree throughout.
 */
#include "game/content/box_templates.h"

#include "game/content/contact_shadow.h"

#include <algorithm>
#include <array>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/content/box_meshes.h"
#include "game/content/template_parts.h"
#include "game/core/box_template.h"

namespace game {
namespace {

// Built once per template and shared by every box made from it.
struct BoxMeshes {
    engine::MeshPtr shell;
    std::array<engine::MeshPtr, 4> lids;
};

// The product's label on each side face, just off the cardboard: as wide as most of the
// face at the design's 2:1, lowered to fit a flat box.
void AddLabels(engine::SceneObject& root, const BoxShape& shape,
               const engine::MaterialPtr& labels) {
    const glm::vec3 outer = shape.outerSize;
    const float y = outer.y * 0.45f;
    for (std::size_t i = 0; i < 4; ++i) {
        // Indices 0 to 3 mean +z, -z, +x and -x, the order of boxLabelNames.
        const bool alongX = i < 2;  // front and back span the box's width
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        const float width = alongX ? outer.x : outer.z;
        // A face 0.4 wide on a box 0.4 high gives min(0.16, 0.22) = 0.16, a label of 0.32 by 0.16.
        // At 0.2 high the second limit wins with 0.11, giving 0.22 by 0.11.
        const float height = std::min(width * 0.8f * 0.5f, outer.y * 0.55f);
        const glm::vec3 at = alongX ? glm::vec3(0.0f, y, sign * (outer.z * 0.5f + 0.002f))
                                    : glm::vec3(sign * (outer.x * 0.5f + 0.002f), y, 0.0f);
        // Turns local +z to the outward direction of the face.
        const float yaw = alongX ? (sign > 0.0f ? 0.0f : 180.0f) : (sign > 0.0f ? 90.0f : -90.0f);
        engine::SceneObject& label = AddChild(root, boxLabelNames[i], at, {0.0f, yaw, 0.0f});
        label.GetTransform().SetLocalScale({height * 2.0f, height, 1.0f});
        AddRenderer(label, nullptr, labels);
        label.SetActive(false);
    }
}

// The position here is also the index into BoxMeshes::lids and boxLidNames, and the assignments of
// lidFront to lidRight count on it.
constexpr std::array<BoxLid, 4> lidOrder = {BoxLid::Front, BoxLid::Back, BoxLid::Left,
                                            BoxLid::Right};

BoxShape ShapeOf(const BoxTemplate& record) {
    BoxShape shape;
    shape.outerSize = record.colliderSize;
    shape.innerSize = record.Size();
    shape.color = record.color;
    return shape;
}

}  // namespace

engine::Template MakeBoxTemplate(std::shared_ptr<const BoxTemplate> record,
                                 const TemplateMaterials& materials, const TemplateLayers& layers,
                                 std::shared_ptr<const TemplateHooks> hooks) {
    // The record is read right away, so it must not be null; hooks may be.
    const BoxShape shape = ShapeOf(*record);
    auto meshes = std::make_shared<BoxMeshes>();
    meshes->shell = MakeBoxShellMesh(shape);
    for (std::size_t i = 0; i < lidOrder.size(); ++i)
        meshes->lids[i] = MakeBoxLidMesh(shape, lidOrder[i]);
    const engine::MaterialPtr material = materials.opaque;
    const engine::MaterialPtr shadow = materials.contactShadow;
    const engine::MaterialPtr labels = materials.labels;
    const std::string name = record->name;

    // Captures by value: the shared pointers keep record, meshes and hooks alive as long as this
    // function, and layers is copied although it came in as a reference.
    return engine::Template(name, [=](engine::SceneObject& root) {
        root.SetLayer(layers.interactable);
        AddRenderer(root, meshes->shell, material);
        AddContactShadow(root, shadow, {shape.outerSize.x, shape.outerSize.z});
        AddLabels(root, shape, labels);
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetSize(shape.outerSize);
        // The origin is at the bottom, so the centre moves up by half the height: 0.3 high gives
        // 0.15, covering y from 0 to 0.3.
        collider.SetCenter({0.0f, shape.outerSize.y * 0.5f, 0.0f});
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetMass(boxMass);
        body.SetAngularDrag(0.2f);

        BoxParts parts;
        parts.record = record;
        parts.collider = &collider;
        parts.body = &body;
        std::array<engine::Transform*, 4> lids{};
        for (std::size_t i = 0; i < lidOrder.size(); ++i) {
            engine::SceneObject& lid =
                AddChild(root, boxLidNames[i], BoxLidHinge(shape, lidOrder[i]),
                         BoxLidClosedAngles(lidOrder[i]));
            AddRenderer(lid, meshes->lids[i], material);
            lids[i] = &lid.GetTransform();
        }
        parts.lidFront = lids[0];
        parts.lidBack = lids[1];
        parts.lidLeft = lids[2];
        parts.lidRight = lids[3];
        // Runs last, when the lids are in place and each pointer set above can be used.
        if (hooks)
            hooks->RunBox(root, parts);
    });
}

}  // namespace game
