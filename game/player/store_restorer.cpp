/*
 * Rebuilds the store from the saved records in a fixed order: designer furniture goes first, then
 * saved furniture is made, then saved boxes. One BoxSpacer runs through the whole restore, so each
 * box is placed with regard to the furniture and boxes before it. Records that cannot be resolved
 * are logged and passed over without stopping the rest.
 */
#include "game/player/store_restorer.h"

#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/box_template.h"
#include "game/core/data_manager.h"
#include "game/player/box.h"
#include "game/player/box_spacer.h"
#include "game/player/furniture.h"
#include "game/player/shelving_unit.h"

namespace game {

namespace {

// The box catalog's sizes stand in for a template the catalog lacks.
constexpr glm::vec3 fallbackBoxSize{0.51f, 0.41f, 0.41f};  // [m]

// False for NaN and for either infinity in any coordinate.
bool Finite(const Location& at) {
    return std::isfinite(at.X) && std::isfinite(at.Y) && std::isfinite(at.Z);
}

bool Finite(const Orientation& turn) {
    return std::isfinite(turn.X) && std::isfinite(turn.Y) && std::isfinite(turn.Z) &&
           std::isfinite(turn.W);
}

// Where a piece saved at a place that is not a number goes: the delivery point, as a piece
// found below the floor does, or the middle of the store.
glm::vec3 DeliveryPlace(const StoreTemplates& templates,
                        const std::optional<engine::Bounds>& area) {
    // Two things can be absent here, the callback itself and the point it returns; both lead to
    // the fallback below.
    if (const auto point = templates.deliveryPoint ? templates.deliveryPoint() : std::nullopt)
        return *point;
    // Uses the centre of the area at floor height 0 instead of the centre's own height. An area
    // centred at (4, 1.5, -2) gives (4, 0, -2); without an area it is the world origin.
    return area ? glm::vec3(area->center.x, 0.0f, area->center.z) : glm::vec3(0.0f);
}

// Has to run before any saved piece is made, because it takes the Furniture it finds in the scene
// without telling designer pieces from restored ones.
void DestroyDesignerFurniture(engine::Scene& scene) {
    for (Furniture* piece : scene.FindObjectsOfType<Furniture>(false)) {
        piece->SetEnabled(false);  // gone for good: no start, no save of its own
        scene.Destroy(piece->GetSceneObject());
    }
}

void RestoreFurniture(const FurnitureData& saved, engine::Scene& scene,
                      const StoreTemplates& templates, const DataManager& data,
                      BoxSpacer& placement) {
    // The id must be known to the catalog and also have a template; failing either leaves the
    // piece out, along with what its shelves held.
    const engine::Template* recipe = data.GetFurnitureById(saved.FurnitureID) && templates.furniture
                                         ? templates.furniture(saved.FurnitureID)
                                         : nullptr;
    if (!recipe) {
        engine::Log::Warning("The save names furniture " + std::to_string(saved.FurnitureID) +
                             " (\"" + saved.Name.value_or("") +
                             "\"), which the catalog no longer has; it is left out");
        return;
    }
    // A bad rotation alone is enough to give up the saved place too, unlike for boxes, which keep
    // their position in that case.
    const bool lost = !Finite(saved.Location) || !Finite(saved.Orientation);
    if (lost)
        engine::Log::Warning("A saved \"" + saved.Name.value_or("") +
                             "\" stands at a place that is not a number; it comes back at the "
                             "delivery point");
    // Below the floor, the piece's own start-up brings it up at the delivery point.
    engine::SceneObject& made = saved.WasMoving || lost
                                    ? scene.Instantiate(*recipe, glm::vec3(0.0f, -1.0f, 0.0f))
                                    : scene.Instantiate(*recipe, saved.Location.ToVector3(),
                                                        saved.Orientation.ToQuaternion());
    // Possible only once the instance exists, since the unit fills the shelves it gathered at
    // creation. Furniture without shelves has no ShelvingUnit and skips this.
    if (auto* unit = made.GetComponent<ShelvingUnit>())
        unit->RestoreProductsOnShelves(saved.SavedShelves);
    // Boxes set apart keep out of the piece where it stands; one still to come up at the
    // delivery point is not there yet.
    const Furniture* piece = made.GetComponent<Furniture>();
    // Blocks the bounds of the instance as it now stands, so this must follow Instantiate. A piece
    // without a main renderer blocks nothing.
    if (!saved.WasMoving && !lost && piece && piece->mainRenderer)
        placement.Block(piece->mainRenderer->WorldBounds());
}

// The box's place, set apart from the boxes before it, before its body joins the world.
BoxSpacer::Placed PlaceBox(const BoxData& saved, const std::string& name, BoxSpacer& placement,
                           const StoreTemplates& templates,
                           const std::optional<engine::Bounds>& area, const DataManager& data) {
    const auto& sizes = data.BoxTemplates();
    const auto found = sizes.find(name);
    // The fallback serves both a name missing from the catalog and an entry that is null.
    const glm::vec3 size =
        found != sizes.end() && found->second ? found->second->colliderSize : fallbackBoxSize;
    glm::vec3 position = saved.Location.ToVector3();
    glm::quat rotation = saved.Orientation.ToQuaternion();
    // A bad position also resets the rotation, even a valid one, since it belonged to a place that
    // is lost. A bad rotation with a good position resets only the rotation.
    if (!Finite(saved.Location)) {
        engine::Log::Warning("A saved \"" + name +
                             "\" lies at a place that is not a number; it comes back at the "
                             "delivery point");
        position = DeliveryPlace(templates, area);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else if (!Finite(saved.Orientation)) {
        engine::Log::Warning("A saved \"" + name +
                             "\" has a rotation that is not a number; it comes back upright");
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // Replaced positions go through the spacer as well: several lost boxes all get the same
    // delivery place and would otherwise end up inside each other.
    return placement.Place(position, rotation, size);
}

// Whether the box had to be set apart.
bool RestoreBox(const BoxData& saved, engine::Scene& scene, const StoreTemplates& templates,
                const DataManager& data, BoxSpacer& placement,
                const std::optional<engine::Bounds>& area) {
    const std::string name = saved.Name.value_or("");
    const engine::Template* recipe = templates.box ? templates.box(name) : nullptr;
    if (!recipe) {
        engine::Log::Warning("The save names the box \"" + name +
                             "\", which \"Boxes\" no longer has; it is left out");
        return false;
    }
    // The place is settled before Instantiate, so the box never exists at an overlapping position,
    // where physics could push it away.
    const BoxSpacer::Placed place = PlaceBox(saved, name, placement, templates, area, data);
    engine::SceneObject& made = scene.Instantiate(*recipe, place.position, place.rotation);
    made.SetName(recipe->Name());
    Box* box = made.GetComponent<Box>();
    // A template without a Box component still leaves its object in the scene, but there is
    // nothing to fill or open. The result still says whether it was set apart.
    if (!box)
        return place.moved;
    // Both id and quantity must be set; a box saved empty skips the lookup and so causes no
    // warning about a missing product.
    if (saved.ProductID != 0 && saved.Quantity != 0) {
        if (ProductPtr product = data.GetProductById(saved.ProductID))
            box->RestoreProducts(std::move(product), saved.Quantity);
        else
            engine::Log::Warning("A saved \"" + name + "\" holds product " +
                                 std::to_string(saved.ProductID) +
                                 ", which the catalog no longer has; it comes back empty");
    }
    if (saved.IsOpen)
        box->SetLidsOpen();
    return place.moved;
}

}  // namespace

void RestoreSavedStore(DataManager& data, engine::Scene& scene, const StoreTemplates& templates) {
    DestroyDesignerFurniture(scene);
    const std::optional<engine::Bounds> area =
        templates.storeArea ? templates.storeArea() : std::nullopt;
    // Shared by both loops below. Furniture must come first: a box placed before a piece was
    // blocked could end up inside it.
    BoxSpacer placement(area);
    if (const auto& pieces = data.Data().SavedFurnitures)
        for (const auto& saved : *pieces)
            if (saved)
                RestoreFurniture(*saved, scene, templates, data, placement);
    // Counted so that a save with many overlapping boxes gives one summary line in the log instead
    // of one for each box.
    int moved = 0;
    if (const auto& boxes = data.Data().SavedBoxes)
        for (const auto& saved : *boxes)
            if (saved)
                moved += RestoreBox(*saved, scene, templates, data, placement, area) ? 1 : 0;
    if (moved > 0)
        engine::Log::Warning(std::to_string(moved) +
                             " saved boxes lay inside others; they were set apart nearby");
}

}  // namespace game
