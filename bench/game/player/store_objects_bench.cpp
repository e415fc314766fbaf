// The store objects at the size of a busy store: 3,000 items on shelves and 60 boxes saved
// (every piece and box writing its record, the file included) and restored (the scene's
// pieces replaced, every item model made again) — budget 50 ms; and one frame of the player
// walking among them with physics — budget 1 ms of CPU.
#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/player/box.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/player/store_objects.h"
#include "game/player/store_restorer.h"
#include "game/player/store_services.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int itemTarget = 3000;
constexpr int boxTarget = 60;

// Declaration order matters here: members go in reverse, so the library and the game are still
// alive while the destructor clears the scene.
class BusyStore {
public:
    BusyStore() {
        world.Attach(game.Loop());
        game::InstallStoreObjects(library);
        // Silent and without a HUD, as before: the item models are what the store draws.
        game::StoreServices::Links links;
        // The reference points at the library member, which outlives the scene objects because the
        // destructor clears the scene before any member is destroyed.
        links.itemModels = engine::InterfaceRef<game::IItemModels>::Unguarded(library);
        game.Scene()
            .CreateObject("StoreServices")
            .AddComponent<game::StoreServices>(std::move(links));
        store = game::BuildStoreScene(game.Scene(), library, game::LoadStoreLayout().layout);
        data = &game.Scene().CreateObject("DataManager").AddComponent<game::DataManager>();
        // Needs data set, since Product() looks products up through it.
        Stock();
        // Two frames run here, so that the first-frame work of the new objects stays out of the
        // measurements.
        game.Step(2);
    }
    ~BusyStore() {
        game.Scene().Clear();
        world.Detach();
    }

    // Adds rows of six units until the shelves hold itemTarget items. Each row has to take at
    // least one item, or the outer loop would not end.
    void Stock() {
        const engine::Template* unitTemplate = library.Furniture(2);  // the wide shelf
        int items = 0;
        for (int row = 0; items < itemTarget; ++row) {
            for (int column = 0; column < 6 && items < itemTarget; ++column) {
                // Units stand 2.2 m apart in a row and rows 1 m apart: column 5 of row 1 is at x =
                // 5.0, z = 12.0.
                engine::SceneObject& piece = game.Scene().Instantiate(
                    *unitTemplate, {-6.0f + 2.2f * column, 0.0f, 11.0f + 1.0f * row});
                for (const auto& shelf : piece.GetComponent<game::ShelvingUnit>()->Shelves()) {
                    // The product follows the running count and changes about every 97 items: a
                    // shelf begun at 0 items gets product 2, at 100 product 3, at 200 product 4,
                    // at 300 product 2 again.
                    shelf->Initialize(Product(2 + (items / 97) % 3));
                    // Once the target is met, the unit's remaining shelves get a product but a
                    // count of 0.
                    const int count = std::min(shelf->Capacity(), itemTarget - items);
                    shelf->RestoreProducts(shelf->Product(), count);
                    items += count;
                }
            }
        }
        // Three rows of twenty boxes, 0.6 m apart: box 25 is at x = -3.0, z = -2.6.
        for (int i = 0; i < boxTarget; ++i) {
            game::ProductPtr product = Product(2);
            engine::SceneObject& made =
                game.Scene().Instantiate(*library.Box(product->Box()->name),
                                         {-6.0f + 0.6f * (i % 20), 0.0f, -2.0f - 0.6f * (i / 20)});
            made.SetName(product->Box()->name);
            made.GetComponent<game::Box>()->RestoreProducts(product, 10);
        }
    }
    game::ProductPtr Product(int id) const { return data->GetProductById(id); }
    // The lookups capture this, so they must not be used after the store is gone.
    game::StoreTemplates Templates() {
        return {[this](std::int32_t id) { return library.Furniture(id); },
                [this](std::string_view name) { return library.Box(name); }};
    }

    testing_support::HeadlessGame game;
    engine::PhysicsWorld world;
    game::TemplateLibrary library{game::TemplateCatalog::Load()};
    game::StoreScene store;
    game::DataManager* data = nullptr;
};

void SaveAndRestore(benchmark::State& state) {
    BusyStore busy;
    for (auto _ : state) {
        if (!busy.data->SaveGameData())
            state.SkipWithError("the save was not written");
        // Removing the old boxes counts towards the measured time, as the save and the restore do.
        for (game::Box* box : busy.game.Scene().FindObjectsOfType<game::Box>())
            busy.game.Scene().Destroy(box->GetSceneObject());
        game::RestoreSavedStore(*busy.data, busy.game.Scene(), busy.Templates());
        state.PauseTiming();
        busy.game.Step(1);  // the replaced pieces go at the end of the frame
        state.ResumeTiming();
    }
    // Counted after the last round, so the counters show what is left after repeated saves and
    // restores. Only shelves are summed; the ten items in each box are not included.
    int items = 0;
    for (game::Shelf* shelf : busy.game.Scene().FindObjectsOfType<game::Shelf>())
        items += shelf->Quantity();
    state.counters["items"] = items;
    state.counters["boxes"] =
        static_cast<double>(busy.game.Scene().FindObjectsOfType<game::Box>().size());
}
// A fixed count spares the trial runs that would each build the whole store again.
BENCHMARK(SaveAndRestore)->Unit(benchmark::kMillisecond)->Iterations(10);

void FrameOfPlayerAndObjects(benchmark::State& state) {
    BusyStore busy;
    // Both axes are held for the whole run, so the player moves and turns in every measured frame.
    engine::Input::SetVirtualAxis("Vertical", 0.3f);
    engine::Input::SetVirtualAxis("Mouse X", 0.2f);
    for (auto _ : state)
        busy.game.Step(1);
    // The axes are static state that outlives this store, so they are released for whatever
    // benchmark runs next.
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    engine::Input::SetVirtualAxis("Mouse X", 0.0f);
}
BENCHMARK(FrameOfPlayerAndObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
