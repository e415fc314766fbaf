#include "game/player/store_restorer.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/data_manager.h"
#include "game/player/box.h"
#include "game/player/furniture.h"
#include "game/player/shelving_unit.h"

namespace game {

namespace {

void DestroyDesignerFurniture(engine::Scene& scene) {
    for (Furniture* piece : scene.FindObjectsOfType<Furniture>(false)) {
        piece->SetEnabled(false);  // gone for good: no start, no save of its own
        scene.Destroy(piece->GetSceneObject());
    }
}

void RestoreFurniture(const FurnitureData& saved, engine::Scene& scene,
                      const StoreTemplates& templates, const DataManager& data) {
    const engine::Template* recipe = data.GetFurnitureById(saved.FurnitureID) && templates.furniture
                                         ? templates.furniture(saved.FurnitureID)
                                         : nullptr;
    if (!recipe) {
        engine::Log::Warning("The save names furniture " + std::to_string(saved.FurnitureID) +
                             " (\"" + saved.Name.value_or("") +
                             "\"), which the catalog no longer has; it is left out");
        return;
    }
    engine::SceneObject& made = saved.WasMoving
                                    ? scene.Instantiate(*recipe, glm::vec3(0.0f, -1.0f, 0.0f))
                                    : scene.Instantiate(*recipe, saved.Location.ToVector3(),
                                                        saved.Orientation.ToQuaternion());
    if (auto* unit = made.GetComponent<ShelvingUnit>())
        unit->RestoreProductsOnShelves(saved.SavedShelves);
}

void RestoreBox(const BoxData& saved, engine::Scene& scene, const StoreTemplates& templates,
                const DataManager& data) {
    const std::string name = saved.Name.value_or("");
    const engine::Template* recipe = templates.box ? templates.box(name) : nullptr;
    if (!recipe) {
        engine::Log::Warning("The save names the box \"" + name +
                             "\", which \"Boxes\" no longer has; it is left out");
        return;
    }
    engine::SceneObject& made =
        scene.Instantiate(*recipe, saved.Location.ToVector3(), saved.Orientation.ToQuaternion());
    made.SetName(recipe->Name());
    Box* box = made.GetComponent<Box>();
    if (!box)
        return;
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
}

}  // namespace

void RestoreSavedStore(DataManager& data, engine::Scene& scene, const StoreTemplates& templates) {
    DestroyDesignerFurniture(scene);
    if (const auto& pieces = data.Data().SavedFurnitures)
        for (const auto& saved : *pieces)
            if (saved)
                RestoreFurniture(*saved, scene, templates, data);
    if (const auto& boxes = data.Data().SavedBoxes)
        for (const auto& saved : *boxes)
            if (saved)
                RestoreBox(*saved, scene, templates, data);
}

void InstallStoreRestorer(StoreTemplates templates) {
    DataManagerLinks links = DataManager::Links();
    links.restoreSavedStore = [templates = std::move(templates)](DataManager& data) {
        RestoreSavedStore(data, data.GetScene(), templates);
    };
    DataManager::SetLinks(std::move(links));
}

}  // namespace game
