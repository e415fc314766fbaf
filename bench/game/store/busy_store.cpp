/*
 * Builds the full store in stages, since each needs the one before: the layout is enlarged before
 * the game is installed, the scene is loaded before its managers are looked up, and the shelves
 * are placed before the navigation surface is rebuilt and the sign turned. Frames are stepped
 * between stages. Afterwards Tend() can be called between frames to refill the crowd and clear the
 * counter.
 */
#include "bench/game/store/busy_store.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/online/memory_database.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/customers/customer.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/store/store_manager.h"
#include "game/ui/action_blocking.h"
#include "game/wiring/store_assembly.h"

namespace store_bench {

BusyStore::BusyStore() {
    engine::Screen::SetSize(1920, 1080);
    world.Attach(game.Loop());
    engine::Settings::SetString("Language", "English");
    online.statistics = engine::OpenMemoryDatabase(queue.Poster());
    game::StoreLayoutResult layout = game::LoadStoreLayout();
    // Room for forty at once: the back room takes the rest of the crowd.
    int capacity = 5;
    for (auto& room : layout.layout.expansions)
        capacity += room.additionalCustomers;
    // The last room makes up the difference: if two rooms added 5 and 10, capacity would be 20 and
    // the last room would rise to 30, giving 5 + 5 + 30 = 40.
    if (!layout.layout.expansions.empty())
        layout.layout.expansions.back().additionalCustomers += customerTarget - capacity;
    game::StoreGameOptions options;
    options.layout = std::make_shared<const game::StoreLayout>(std::move(layout.layout));
    options.clockScale = 1.0f;
    game::InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
    game.Scene().LoadScene(game::storeSceneBuildIndex);
    game.Step(1);
    data = game::DataManager::Instance();
    data->Data().ExpansionLevel = static_cast<std::int32_t>(data->Data().ExpansionLevel + 2);
    game.Step(3);
    manager = game::StoreManager::Instance();
    counter = game.Scene().FindObjectOfType<game::CheckoutCounter>();
    Furnish();
    // Must follow Furnish(), so that paths take the new shelves into account.
    manager->UpdateNavMeshSurface();
    manager->ToggleOpenState(true);
    game.Step(2);
}

// The scene is cleared while the library, sounds and services it was installed with still exist,
// as members are destroyed after this body.
BusyStore::~BusyStore() {
    game::ActionBlocking::SetSource({});
    game.Scene().Clear();
    world.Detach();
}

// Wide shelves in both rooms, filled until the store holds 3,000 items.
void BusyStore::Furnish() {
    std::vector<glm::vec3> spots;
    // Aisles of 1.2 m between the rows, so that every unit has a free front.
    for (const float z : {10.6f, 12.4f, 14.2f})
        for (const float x : {-5.5f, -3.3f, -1.1f, 1.1f, 3.3f, 5.5f})
            spots.push_back({x, 0.0f, z});
    for (const float z : {1.2f, 3.0f, 4.8f, 6.6f, 8.4f})
        for (const float x : {-12.8f, -10.6f, -8.4f})
            spots.push_back({x, 0.0f, z});
    const engine::Template* wide = library.Furniture(2);
    int items = 0;
    for (game::Shelf* shelf : game.Scene().FindObjectsOfType<game::Shelf>())
        items += shelf->Quantity();
    // The added 1 makes up for the division rounding down: for 3,000 items and 33 spots it gives
    // 91, where 90 would stop at 2,970.
    const int perUnit = (itemTarget - items) / static_cast<int>(spots.size()) + 1;
    for (const glm::vec3& spot : spots) {
        engine::SceneObject& piece = game.Scene().Instantiate(*wide, spot);
        int inUnit = 0;
        for (const auto& shelf : piece.GetComponent<game::ShelvingUnit>()->Shelves()) {
            shelf->Initialize(data->GetProductById(2 + (items / 97) % 3));
            // Limited by the shelf, by the store's remaining items and by the unit's share, so a
            // unit's first shelves fill up and later ones may stay empty.
            const int count = std::min({shelf->Capacity(), itemTarget - items, perUnit - inUnit});
            inUnit += count;
            shelf->RestoreProducts(shelf->Product(), count);
            items += count;
        }
    }
    // Includes items that were on shelves before furnishing, so sales can be found by subtracting
    // what is left.
    stocked = items;
}

void BusyStore::Tend() {
    if (counter && counter->CurrentState() == game::CheckoutCounter::State::Scanning) {
        // The basket is emptied before the counter returns to standby, so nothing is left to scan.
        if (game::Customer* customer = counter->CurrentCustomer())
            customer->Inventory().clear();
        counter->SetCurrentState(game::CheckoutCounter::State::Standby);
    }
    // A refused spawn ends the loop, even below forty, so it cannot spin.
    while (static_cast<int>(manager->Customers().size()) < customerTarget &&
           manager->TrySpawnCustomer())
        ;
}

}  // namespace store_bench
