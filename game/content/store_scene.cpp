/*
 * Assembles the playable store from a layout and places its starting furniture and boxes.
 * BuildStoreScene ties the scene, library, layout and an empty StoreScene together in one Context,
 * through which the builders work in turn. Starting objects follow the builders, and the store
 * hooks come last, so that they get the finished description. A starting piece or box with an
 * unknown reference is logged with its index and skipped. The registered callback loads the layout
 * and takes the same path.
 */
#include "game/content/store_scene.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/store_scene_parts.h"
#include "game/core/product.h"

namespace game {
namespace store_scene {
namespace {

void Place(engine::SceneObject& object, const Placement& placement) {
    object.GetTransform().SetPosition(placement.position);
    object.GetTransform().SetEulerAngles({0.0f, placement.yaw, 0.0f});
}

// Linear search by id: the first match wins, and an unknown id gives null, which PlaceBox logs.
std::shared_ptr<const Product> FindProduct(const TemplateLibrary& library, const std::int32_t id) {
    const auto& products = library.Catalog().products;
    const auto found = std::find_if(products.begin(), products.end(), [id](const auto& product) {
        return product->ProductID() == id;
    });
    return found == products.end() ? nullptr : *found;
}

void PlaceBox(Context& context, const BoxPlacement& placement, const std::size_t index) {
    const std::string where =
        std::string(storeLayoutName) + ".json: startingBoxes[" + std::to_string(index) + "]: ";
    std::shared_ptr<const Product> product;
    if (placement.productId != 0) {
        product = FindProduct(context.library, placement.productId);
        if (!product || !product->Box()) {
            engine::Log::Error(where + "no product " + std::to_string(placement.productId) +
                               " with a box in the catalog; the box is left out");
            return;
        }
    }
    // A box named in the layout wins over the product's own, so a product can start in a different
    // box than usual.
    const std::string name = placement.box.empty() ? product->Box()->name : placement.box;
    const engine::Template* recipe = context.library.Box(name);
    if (!recipe) {
        engine::Log::Error(where + "no box template \"" + name +
                           "\" in Boxes; the box is left out");
        return;
    }
    engine::SceneObject& box = context.scene.Instantiate(*recipe);
    Place(box, placement.placement);
    std::int32_t quantity = 0;
    if (product) {
        // Full means as many as the grid of this box holds, whatever box the product names.
        const auto record = context.library.Catalog().boxes.find(name);
        const FitCount fit = product->FitOnContainer(record->second->Size());
        const std::int32_t full = fit.x * fit.y * fit.z;
        // With a 3 × 2 × 2 fit, full is 12: a placement of -1 gives 12, 20 is cut to 12 and 5
        // stays 5. Without a product the quantity stays 0, whatever the layout says.
        quantity = placement.quantity < 0 ? full : std::min(placement.quantity, full);
    }
    context.store.startingBoxes.push_back(
        {engine::Ref<engine::SceneObject>(box), product ? product->ProductID() : 0, quantity});
}

}  // namespace

void PlaceStartingObjects(Context& context) {
    const auto& furniture = context.layout.startingFurniture;
    for (std::size_t i = 0; i < furniture.size(); ++i) {
        const engine::Template* recipe = context.library.Furniture(furniture[i].furnitureId);
        if (!recipe) {
            engine::Log::Error(std::string(storeLayoutName) + ".json: startingFurniture[" +
                               std::to_string(i) + "]: no furniture " +
                               std::to_string(furniture[i].furnitureId) +
                               " in the catalog; the piece is left out");
            continue;
        }
        engine::SceneObject& piece = context.scene.Instantiate(*recipe);
        Place(piece, furniture[i].placement);
        // Skipped pieces leave no gap here, so indices can differ from those in the layout and the
        // log.
        context.store.startingFurniture.emplace_back(piece);
    }
    const auto& boxes = context.layout.startingBoxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        PlaceBox(context, boxes[i], i);
}

}  // namespace store_scene

StoreScene BuildStoreScene(engine::Scene& scene, TemplateLibrary& library,
                           const StoreLayout& layout) {
    StoreScene store;
    store.layout = layout;
    store_scene::Context context{scene, library, layout, store, {}};
    // Collected before any builder runs, because the expansions' corner posts search this list for
    // adjoining windows. It holds both the walls a room removes and those it adds.
    context.allWalls = layout.shop.walls;
    for (const ExpansionLayout& room : layout.expansions) {
        context.allWalls.insert(context.allWalls.end(), room.removedWalls.begin(),
                                room.removedWalls.end());
        context.allWalls.insert(context.allWalls.end(), room.walls.begin(), room.walls.end());
    }
    store_scene::BuildEnvironment(context);
    store_scene::BuildShop(context);
    store_scene::BuildExpansions(context);
    store_scene::BuildFixtures(context);
    store_scene::BuildPlayer(context);
    store_scene::PlaceStartingObjects(context);
    // The hooks get a local object, and the registered callback drops the returned one, so a hook
    // that needs the description later must keep its own copy.
    library.Hooks().RunStore(store);
    return store;
}

void RegisterStoreScene(engine::Scene& scene, TemplateLibrary& library) {
    scene.RegisterBuild(storeSceneBuildIndex, [&library](engine::Scene& target) {
        const StoreLayoutResult result = LoadStoreLayout();
        for (const std::string& error : result.errors)
            engine::Log::Error(error);
        BuildStoreScene(target, library, result.layout);
    });
}

}  // namespace game
