/*
 * Keeps a unit's list of shelves and passes the unit's state on to them. Creation gathers the
 * shelves, and both restoring a save and picking a stocked shelf work on that list, so they need
 * OnCreate or SetShelves to have run. The unit is offered to the shopping registry at start and
 * after each successful placement, and withdrawn from it when carrying begins.
 */
#include "game/player/shelving_unit.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/data_manager.h"
#include "game/player/shelf.h"

namespace game {

void ShelvingUnit::OnCreate() {
    Furniture::OnCreate();
    shelves.clear();
    for (Shelf* shelf : GetSceneObject().GetComponentsInChildren<Shelf>(true)) {
        shelf->SetShelvingUnit(this);
        shelves.emplace_back(shelf);
    }
}

void ShelvingUnit::OnStart() {
    Furniture::OnStart();
    StoreServices* store = services.Get();
    if (IShoppingPlaces* places = store ? store->ShoppingPlaces() : nullptr)
        places->ValidateShelvingUnit(*this);
}

glm::vec3 ShelvingUnit::Front() const {
    return GetTransform().TransformPoint({0.0f, 0.0f, 1.0f});
}

void ShelvingUnit::Open(bool, bool) {}
void ShelvingUnit::Close(bool, bool) {}

Shelf* ShelvingUnit::GetShelf() const {
    std::vector<Shelf*> stocked;
    for (const engine::Ref<Shelf>& shelf : shelves)
        if (shelf && shelf->Product())
            stocked.push_back(shelf.Get());
    // Must come before the draw, which would otherwise index into an empty list.
    if (stocked.empty())
        return nullptr;
    // Relies on Range leaving out its upper bound: with three stocked shelves the index has to be
    // 0, 1 or 2.
    return stocked[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(stocked.size())))];
}

void ShelvingUnit::RestoreProductsOnShelves(const RecordList<ShelfData>& savedShelves) {
    if (!savedShelves)
        return;
    const DataManager* data = DataManager::Instance();
    // Records and shelves pair up by position, so the gathering order must match the order at
    // saving. The shorter list ends the loop: of five records for four shelves, the fifth is
    // dropped.
    for (std::size_t i = 0; i < savedShelves->size() && i < shelves.size(); ++i) {
        const auto& saved = (*savedShelves)[i];
        if (!saved || saved->ProductID == 0 || saved->Quantity == 0 || !shelves[i])
            continue;
        ProductPtr product = data ? data->GetProductById(saved->ProductID) : nullptr;
        if (!product) {
            engine::Log::Warning("A saved shelf of \"" + Name() + "\" holds product " +
                                 std::to_string(saved->ProductID) +
                                 ", which the catalog no longer has; it stays empty");
            continue;
        }
        shelves[i]->RestoreProducts(std::move(product), saved->Quantity);
    }
}

void ShelvingUnit::SetMovingState(const bool moving) {
    Furniture::SetMovingState(moving);
    for (const engine::Ref<Shelf>& shelf : shelves)
        if (shelf)
            shelf->ToggleInteraction(!moving);
    StoreServices* store = services.Get();
    // The condition groups as (moving && store), so only picking up unregisters; registering again
    // is left to Place, once the unit really stands.
    if (IShoppingPlaces* places = moving && store ? store->ShoppingPlaces() : nullptr)
        places->UnregisterShelvingUnit(*this);
}

bool ShelvingUnit::Place() {
    // A refused put-down returns before registration, so this call does not offer the unit to
    // customers.
    if (!PutDown())
        return false;
    StoreServices* store = services.Get();
    if (IShoppingPlaces* places = store ? store->ShoppingPlaces() : nullptr)
        places->ValidateShelvingUnit(*this);
    return true;
}

}  // namespace game
