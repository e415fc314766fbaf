/*
 * Installs hooks on the template library that add gameplay components to the boxes, furniture,
 * trash cans and store it builds. Box and furniture hooks copy the template's parts into the new
 * component, and most components also get the scene's StoreServices. The store hook sets up the
 * player and then fills the starting boxes, which works only for boxes that already carry a Box
 * component. Which furniture class a piece gets follows from its shelves, its left door and its
 * catalog section.
 */
#include "game/player/store_objects.h"

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/player/box.h"
#include "game/player/freezer.h"
#include "game/player/fridge.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/store_services.h"
#include "game/player/trash_can_lid.h"

namespace game {

namespace {

// The scene's services, which its assembly makes before anything is built; a piece built
// outside a store (a tool, a test) stays unwired.
template <class Piece>
Piece& Wired(Piece& piece) {
    if (StoreServices* services = StoreServices::Instance())
        piece.Wire(*services);
    return piece;
}

// Lids are optional one by one: a part the template lacks leaves that field of the Box at its
// default.
void AttachBox(engine::SceneObject& root, const BoxParts& parts) {
    Box& box = Wired(root.AddComponent<Box>());
    if (parts.lidFront)
        box.lidFront = *parts.lidFront;
    if (parts.lidBack)
        box.lidBack = *parts.lidBack;
    if (parts.lidLeft)
        box.lidLeft = *parts.lidLeft;
    if (parts.lidRight)
        box.lidRight = *parts.lidRight;
}

// Shared by Fridge and Freezer, which both have doorLeft and doorRight; what differs, the opening
// angle or offset, is set by the caller.
template <class Unit>
Unit& AttachDoors(engine::SceneObject& root, const FurnitureParts& parts) {
    Unit& unit = root.AddComponent<Unit>();
    if (parts.doorLeft)
        unit.doorLeft = *parts.doorLeft;
    if (parts.doorRight)
        unit.doorRight = *parts.doorRight;
    return unit;
}

// Chooses the component from the parts. No shelves gives plain Furniture; shelves with a left door
// give a Fridge or Freezer according to the section; everything else with shelves is a
// ShelvingUnit. So a piece in the Fridge section without a left door becomes an open ShelvingUnit,
// and a door in the General section is not attached.
Furniture& AttachPiece(engine::SceneObject& root, const FurnitureParts& parts) {
    // A piece without a catalog record counts as General, so it can never become a Fridge or
    // Freezer.
    const Section section = parts.record ? parts.record->Section() : Section::General;
    if (parts.shelves.empty())
        return root.AddComponent<Furniture>();
    if (parts.doorLeft && section == Section::Fridge) {
        Fridge& fridge = AttachDoors<Fridge>(root, parts);
        fridge.openAngle = parts.openAngle;
        return fridge;
    }
    if (parts.doorLeft && section == Section::Freezer) {
        Freezer& freezer = AttachDoors<Freezer>(root, parts);
        freezer.openOffset = parts.openOffset;
        return freezer;
    }
    return root.AddComponent<ShelvingUnit>();
}

// The shelf writes its tag through the label; a shelf without one keeps its text unseen.
std::function<void(const std::string&)> TagWriter(engine::WorldText* label) {
    // Captures a Ref instead of the raw pointer, because the shelf keeps this writer and may call
    // it after the label is gone; the text is then dropped.
    return [label = engine::Ref<engine::WorldText>(label)](const std::string& text) {
        if (engine::WorldText* shown = label.Get())
            shown->SetText(text);
    };
}

void AttachFurniture(engine::SceneObject& root, const FurnitureParts& parts) {
    // Shelves are attached before the piece, because a ShelvingUnit gathers the Shelf components
    // below it in its OnCreate and would miss any added later.
    for (const ShelfParts& room : parts.shelves)
        if (room.shelf)
            Wired(room.shelf->AddComponent<Shelf>()).SetInfoText(TagWriter(room.priceTagText));
    Furniture& piece = Wired(AttachPiece(root, parts));
    piece.record = parts.record;
    if (parts.mainRenderer)
        piece.mainRenderer = parts.mainRenderer;
    piece.movingMaterial = parts.movingMaterial;
}

void AttachPlayer(const StoreScene& store) {
    engine::SceneObject* body = store.player.body.Get();
    if (!body)
        return;
    PlayerController& player = Wired(body->AddComponent<PlayerController>());
    if (store.player.cameraPivot)
        player.playerCamera = store.player.cameraPivot->GetTransform();
    if (store.player.holdPoint)
        player.holdPoint = store.player.holdPoint->GetTransform();
}

// A data manager's answer is final, even when it is null; the library's catalog is searched only
// when there is no data manager at all.
ProductPtr FindProduct(const TemplateLibrary& library, const std::int32_t id) {
    if (const DataManager* data = DataManager::Instance())
        return data->GetProductById(id);
    for (const ProductPtr& product : library.Catalog().products)
        if (product && product->ProductID() == id)
            return product;
    return nullptr;
}

void FillStartingBoxes(const StoreScene& store, const TemplateLibrary& library) {
    for (const StoreScene::StartingBox& start : store.startingBoxes) {
        Box* box = start.box ? start.box->GetComponent<Box>() : nullptr;
        // Product id 0 or quantity 0 marks a box meant to start empty, so it is passed over
        // without a lookup.
        if (!box || start.productId == 0 || start.quantity == 0)
            continue;
        if (ProductPtr product = FindProduct(library, start.productId))
            box->RestoreProducts(std::move(product), start.quantity);
    }
}

}  // namespace

void InstallStoreObjects(TemplateLibrary& library) {
    TemplateHooks& hooks = library.Hooks();
    hooks.OnBox(AttachBox);
    hooks.OnFurniture(AttachFurniture);
    hooks.OnTrashCan([](engine::SceneObject&, const TrashCanParts& parts) {
        if (parts.lid)
            Wired(parts.lid->AddComponent<TrashCanLid>());
    });
    // Captures the library by reference, so the library must stay where it is for as long as its
    // hooks can run.
    hooks.OnStore([&library](const StoreScene& store) {
        AttachPlayer(store);
        FillStartingBoxes(store, library);
    });
}

}  // namespace game
