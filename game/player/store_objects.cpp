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
#include "game/player/player_links.h"
#include "game/player/shelf.h"
#include "game/player/store_restorer.h"
#include "game/player/trash_can_lid.h"

namespace game {

namespace {

void AttachBox(engine::SceneObject& root, const BoxParts& parts) {
    Box& box = root.AddComponent<Box>();
    if (parts.lidFront)
        box.lidFront = *parts.lidFront;
    if (parts.lidBack)
        box.lidBack = *parts.lidBack;
    if (parts.lidLeft)
        box.lidLeft = *parts.lidLeft;
    if (parts.lidRight)
        box.lidRight = *parts.lidRight;
}

template <class Unit>
Unit& AttachDoors(engine::SceneObject& root, const FurnitureParts& parts) {
    Unit& unit = root.AddComponent<Unit>();
    if (parts.doorLeft)
        unit.doorLeft = *parts.doorLeft;
    if (parts.doorRight)
        unit.doorRight = *parts.doorRight;
    return unit;
}

Furniture& AttachPiece(engine::SceneObject& root, const FurnitureParts& parts) {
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
    return [label = engine::Ref<engine::WorldText>(label)](const std::string& text) {
        if (engine::WorldText* shown = label.Get())
            shown->SetText(text);
    };
}

void AttachFurniture(engine::SceneObject& root, const FurnitureParts& parts) {
    for (const ShelfParts& room : parts.shelves)
        if (room.shelf)
            room.shelf->AddComponent<Shelf>().SetInfoText(TagWriter(room.priceTagText));
    Furniture& piece = AttachPiece(root, parts);
    piece.record = parts.record;
    if (parts.mainRenderer)
        piece.mainRenderer = parts.mainRenderer;
    piece.movingMaterial = parts.movingMaterial;
}

void AttachPlayer(const StoreScene& store) {
    engine::SceneObject* body = store.player.body.Get();
    if (!body)
        return;
    PlayerController& player = body->AddComponent<PlayerController>();
    if (store.player.cameraPivot)
        player.playerCamera = store.player.cameraPivot->GetTransform();
    if (store.player.holdPoint)
        player.holdPoint = store.player.holdPoint->GetTransform();
}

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
        if (!box || start.productId == 0 || start.quantity == 0)
            continue;
        if (ProductPtr product = FindProduct(library, start.productId))
            box->RestoreProducts(std::move(product), start.quantity);
    }
}

void LinkStore(const StoreScene& store, TemplateLibrary& library) {
    PlayerLinks links = PlayerLinks::Current();
    engine::Ref<engine::SceneObject> delivery = store.deliveryPoint;
    links.deliveryPoint = [delivery]() -> std::optional<glm::vec3> {
        if (!delivery)
            return std::nullopt;
        return delivery->GetTransform().Position();
    };
    links.itemModel = [&library](const Product& product) {
        return library.ItemModel(product.ProductID());
    };
    PlayerLinks::Set(std::move(links));
}

}  // namespace

void InstallStoreObjects(TemplateLibrary& library) {
    TemplateHooks& hooks = library.Hooks();
    hooks.OnBox(AttachBox);
    hooks.OnFurniture(AttachFurniture);
    hooks.OnTrashCan([](engine::SceneObject&, const TrashCanParts& parts) {
        if (parts.lid)
            parts.lid->AddComponent<TrashCanLid>();
    });
    auto storeArea = std::make_shared<std::optional<engine::Bounds>>();
    hooks.OnStore([&library, storeArea](const StoreScene& store) {
        *storeArea = store.storeBounds;
        LinkStore(store, library);
        AttachPlayer(store);
        FillStartingBoxes(store, library);
    });
    PlayerLinks links = PlayerLinks::Current();
    links.itemModel = [&library](const Product& product) {
        return library.ItemModel(product.ProductID());
    };
    PlayerLinks::Set(std::move(links));
    InstallStoreRestorer(
        StoreTemplates{[&library](std::int32_t id) { return library.Furniture(id); },
                       [&library](std::string_view name) { return library.Box(name); },
                       [storeArea] { return *storeArea; }});
}

}  // namespace game
