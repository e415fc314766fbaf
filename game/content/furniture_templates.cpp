/*
 * Turns a furniture record into a template whose instances share one FurnitureKit.
 * MakeFurnitureTemplate fills the kit once, the layout before the meshes that are built from it,
 * and the template's callback runs Build on each new root. Build assembles body, collider, shadow,
 * glow, shelves and doors, and notes what it made in a FurnitureParts. The hooks receive that
 * record of parts last, when the whole piece stands.
 */
#include "game/content/furniture_templates.h"

#include "game/content/contact_shadow.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "game/content/furniture_meshes.h"
#include "game/content/template_parts.h"
#include "game/core/furniture_record.h"

namespace game {
namespace {

using Shape = FurnitureModel::Shape;

// The label fills the tag's face but for a margin, large enough to read from a metre.
constexpr float priceTagFontSize = 0.016f;  // an em [m]
// Leaves 0.098 m for the text, 6 mm in from each end of the plate and so 4 mm inside the yellow
// face.
constexpr float priceTagTextWidth = priceTagWidth - 0.012f;
constexpr glm::vec4 priceTagInk{0.1f, 0.09f, 0.08f, 1.0f};

// Text reads from its -z side, so the label turns round to face out with the tag.
engine::WorldText& AddPriceTagLabel(engine::SceneObject& tag) {
    // Measured from the plate's middle: 2 mm to its front, 0.5 mm for the yellow face and 0.2 mm
    // of air, 2.7 mm in all. Without the air the text would lie in the face's own plane and
    // flicker.
    const glm::vec3 onFace(0.0f, 0.0f, priceTagThickness * 0.5f + priceTagFaceThickness + 0.0002f);
    engine::SceneObject& label = AddChild(tag, "Label", onFace, {0.0f, 180.0f, 0.0f});
    auto& text = label.AddComponent<engine::WorldText>();
    text.SetFontSize(priceTagFontSize);
    text.SetMaxWidth(priceTagTextWidth);
    text.SetAutoSize(true);
    text.SetColor(priceTagInk);
    return text;
}

// What every piece of one record shares.
struct FurnitureKit {
    // The callback keeps the kit alive through a shared pointer and Build sees it as const, so one
    // instance cannot change what the next one gets.
    std::shared_ptr<const FurnitureRecord> record;
    FurnitureLayout layout;
    FurnitureMeshes meshes;
    TemplateMaterials materials;
    TemplateLayers layers;
    std::shared_ptr<const TemplateHooks> hooks;
};

// The index must be below the number of rooms in the layout; it is not checked. The returned
// pointers refer to the parts just added under the root.
ShelfParts BuildShelf(engine::SceneObject& root, const FurnitureKit& kit, const std::size_t index) {
    const ShelfRoom& room = kit.layout.shelves[index];
    engine::SceneObject& shelf = AddChild(root, ShelfName(index), room.origin);
    shelf.SetLayer(kit.layers.shelf);
    auto& volume = shelf.AddComponent<engine::BoxCollider>();
    volume.SetSize(room.size);
    // A room's origin is at its bottom while a collider is placed by its middle, so the box is
    // raised by half its height: 0.15 m for a room 0.3 m high.
    volume.SetCenter({0.0f, room.size.y * 0.5f, 0.0f});
    volume.SetIsTrigger(true);
    // The layout gives the tag in the piece's frame, but the tag is a child of the shelf, so the
    // shelf's origin is taken off. That point is the centre of the tag's back and the mesh is
    // centred on its middle, hence 2 mm more towards the front.
    const glm::vec3 tagAt =
        room.priceTag - room.origin + glm::vec3(0.0f, 0.0f, priceTagThickness * 0.5f);
    engine::SceneObject& tag = AddChild(shelf, "Price Tag", tagAt);
    AddRenderer(tag, kit.meshes.priceTag, kit.materials.opaque);
    return {&shelf, &volume, &tag.GetTransform(), &AddPriceTagLabel(tag)};
}

// The object sits at the pivot and both meshes are modelled around it, so turning or sliding the
// returned transform moves the frame and, as its child, the glass.
engine::Transform* BuildDoor(engine::SceneObject& root, const FurnitureKit& kit, const char* name,
                             const FurnitureDoor& door, const engine::MeshPtr& frame,
                             const engine::MeshPtr& pane) {
    engine::SceneObject& object = AddChild(root, name, door.pivot);
    AddRenderer(object, frame, kit.materials.opaque);
    const bool freezer = kit.layout.model.shape == Shape::Freezer;
    engine::SceneObject& glass = AddChild(object, "Glass");
    AddRenderer(glass, pane, freezer ? kit.materials.frostGlass : kit.materials.glass);
    return &object.GetTransform();
}

void Build(engine::SceneObject& root, const FurnitureKit& kit) {
    const FurnitureLayout& layout = kit.layout;
    root.SetLayer(kit.layers.interactable);
    auto& body = AddRenderer(root, kit.meshes.body, kit.materials.opaque);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetSize(layout.model.size);
    collider.SetCenter({0.0f, layout.model.size.y * 0.5f, 0.0f});
    AddContactShadow(root, kit.materials.contactShadow, {layout.model.size.x, layout.model.size.z});
    if (kit.meshes.glow)
        AddRenderer(AddChild(root, "Glow"), kit.meshes.glow, kit.materials.coolGlow);

    FurnitureParts parts;
    parts.record = kit.record;
    parts.collider = &collider;
    parts.mainRenderer = &body;
    parts.movingMaterial = kit.materials.moving;
    parts.openAngle = layout.openAngle;
    parts.openOffset = layout.openOffset;
    // Added in layout order, so parts.shelves[i] belongs to room i and to the object named by
    // ShelfName(i).
    for (std::size_t i = 0; i < layout.shelves.size(); ++i)
        parts.shelves.push_back(BuildShelf(root, kit, i));
    if (layout.hasDoorLeft) {
        parts.doorLeft = BuildDoor(root, kit, "Door Left", layout.doorLeft, kit.meshes.doorLeft,
                                   kit.meshes.paneLeft);
    }
    // A fridge narrower than 1.2 m has only the left door, while a freezer has both lids.
    if (layout.hasDoorRight) {
        parts.doorRight = BuildDoor(root, kit, "Door Right", layout.doorRight, kit.meshes.doorRight,
                                    kit.meshes.paneRight);
    }
    // Hooks are optional; without them the piece is built all the same.
    if (kit.hooks)
        kit.hooks->RunFurniture(root, parts);
}

}  // namespace

// BuildShelf names its objects through this function, so code that finds a shelf by name should
// ask here too.
std::string ShelfName(const std::size_t index) {
    return "Shelf " + std::to_string(index + 1);
}

// The record must not be null, as its model and name are read right away. Materials and layers are
// copied into the kit, so the caller's own may go afterwards.
engine::Template MakeFurnitureTemplate(std::shared_ptr<const FurnitureRecord> record,
                                       const TemplateMaterials& materials,
                                       const TemplateLayers& layers,
                                       std::shared_ptr<const TemplateHooks> hooks) {
    auto kit = std::make_shared<FurnitureKit>();
    kit->layout = LayOutFurniture(record->Model());
    kit->meshes = MakeFurnitureMeshes(kit->layout);
    kit->materials = materials;
    kit->layers = layers;
    kit->hooks = std::move(hooks);
    // Copied rather than moved, because the name is still read from it below.
    kit->record = record;
    return engine::Template(record->Name(),
                            [kit](engine::SceneObject& root) { Build(root, *kit); });
}

}  // namespace game
