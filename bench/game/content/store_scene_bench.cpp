// The store scene's costs: building the designer's store, stocking a busy store from the
// templates (3,000 items on shelves and 60 boxes, as restoring a large save does),
// rebuilding its navigation surface, and gathering one frame of it for drawing (headless,
// with its instanced batches, the draw calls it costs, as a counter).
//
//   build/<dir>/bench/game/content/game_content_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/nav/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_frame.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/expansion.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"

namespace game {
namespace {

// Four benchmarks work on the store scene, with the templates and the layout loaded once and
// shared. Two time construction: they make a new scene in each iteration and pause the clock for
// clearing it away. The other two build one crowded store before the loop and then repeat a single
// operation on it, the navigation build or the gathering of a frame. The crowded store is filled
// in a fixed order: shelving first, then items on it, then boxes, and last the physics world is
// brought up to date.
constexpr int busyItems = 3000;
constexpr int busyBoxes = 60;

// Loaded on the first call. Benchmarks that would otherwise load it inside the timed loop call
// this once beforehand.
TemplateLibrary& Library() {
    static TemplateLibrary library(TemplateCatalog::Load());
    return library;
}

const StoreLayout& Layout() {
    static const StoreLayout layout = LoadStoreLayout().layout;
    return layout;
}

// Products of a section, to stock its shelves with.
std::vector<const Product*> ProductsOf(const Section section) {
    // The pointers are borrowed from the shared library's catalog, which lives until the program
    // ends, so they stay valid.
    std::vector<const Product*> found;
    for (const auto& product : Library().Catalog().products) {
        if (product->Section() == section)
            found.push_back(product.get());
    }
    return found;
}

// Item positions as a shelf lays them out, for one shelf room.
int Stock(engine::Scene& scene, engine::SceneObject& shelf, const Product& product,
          const int most) {
    // The container must have a box collider, as its size is the room to fill and the pointer is
    // used unchecked. StockPiece tests for one before it calls.
    const glm::vec3 room = shelf.GetComponent<engine::BoxCollider>()->Size();
    const FitCount fit = product.FitOnContainer(room);
    const engine::Template& model = *Library().ItemModel(product.ProductID());
    // Dividing the room by the fit gives evenly spaced cells with an item in the middle of each. A
    // room 1.2 wide that fits 4 has cells of 0.3, with centres from 0.3 * 0.5 - 0.6 = -0.45 to
    // 0.45. The max avoids a division by zero when nothing fits; the loops then place nothing.
    const float w = room.x / float(std::max(fit.x, 1));
    const float d = room.z / float(std::max(fit.z, 1));
    int placed = 0;
    for (int i = 0; i < fit.x; ++i) {
        for (int j = 0; j < fit.y; ++j) {
            // Items go front to back in depth, then up, then across, so a small limit leaves the
            // last columns empty. Once the limit is reached, the outer loops run out without
            // placing more.
            for (int k = 0; k < fit.z && placed < most; ++k, ++placed) {
                engine::SceneObject& item = scene.Instantiate(model);
                item.GetTransform().SetParent(&shelf.GetTransform(), false);
                // Set after parenting, so it counts from the container's origin. Width and depth
                // are centred on it, while height starts at 0 and rises by one product height a
                // layer.
                item.GetTransform().SetLocalPosition({w * (float(i) + 0.5f) - room.x * 0.5f,
                                                      product.Size().y * float(j),
                                                      d * (float(k) + 0.5f) - room.z * 0.5f});
            }
        }
    }
    return placed;
}

// The designer's store with both rooms bought, rows of wide shelves added until 3,000
// items stand on shelves, and 60 full boxes by the delivery point.
class BusyStore {
public:
    BusyStore() {
        store = BuildStoreScene(scene, Library(), Layout());
        for (const auto& room : store.expansions)
            room->SetPurchasedState(true);
        AddShelving();
        int items = 0;
        // The pieces share one allowance: if the first takes 240 items, the next may take at most
        // 2,760. The total can therefore never pass busyItems, though it falls short if the
        // shelves fill up first.
        for (const auto& piece : furniture)
            items += StockPiece(*piece, busyItems - items);
        AddBoxes();
        // Comes last, so that the physics world sees everything placed above where it finally
        // stands.
        world.SyncTransforms();
    }
    engine::Scene& Scene() { return scene; }
    StoreScene& Store() { return store; }

private:
    void AddShelving() {
        // The store's own furniture goes in first and so is stocked before the added shelving.
        for (const StoreScene::ObjectRef& piece : store.startingFurniture)
            furniture.push_back(piece.Get());
        const engine::Template& wide = *Library().Furniture(2);
        // Each pass adds four turned pieces and one unturned one at the back, 15 in all. The back
        // ones stand at x = -4, 0 and 4.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                engine::SceneObject& piece =
                    scene.Instantiate(wide,
                                      {-12.0f + 3.0f * float(column % 2) + (column / 2) * 0.0f,
                                       0.0f, 2.5f + 2.5f * float(row) + (column / 2) * 1.0f},
                                      engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
                furniture.push_back(&piece);
            }
            engine::SceneObject& back =
                scene.Instantiate(wide, {-4.0f + 4.0f * float(row), 0.0f, 13.0f});
            furniture.push_back(&back);
        }
    }
    int StockPiece(engine::SceneObject& piece, const int most) {
        // The piece is matched to its catalog record by name. With no match the product list stays
        // empty, each child is skipped and the result is 0.
        const FurnitureRecord* record = nullptr;
        for (const auto& candidate : Library().Catalog().furniture) {
            if (candidate->Name() == piece.Name())
                record = candidate.get();
        }
        const std::vector<const Product*> products =
            record ? ProductsOf(record->Section()) : std::vector<const Product*>{};
        int placed = 0;
        int shelfIndex = 0;
        for (engine::Transform* child : piece.GetTransform().Children()) {
            if (products.empty() || placed >= most ||
                !child->GetSceneObject().GetComponent<engine::BoxCollider>())
                continue;
            // The index moves on only for children that are stocked, so parts without a collider
            // don't use up a product. With three products, the shelves get 0, 1, 2, 0 and so on.
            // The empty check above keeps the modulus from being zero.
            const Product& product = *products[shelfIndex++ % products.size()];
            placed += Stock(scene, child->GetSceneObject(), product, most - placed);
        }
        return placed;
    }
    void AddBoxes() {
        const glm::vec3 delivery = store.deliveryPoint->GetTransform().Position();
        const auto& products = Library().Catalog().products;
        for (int i = 0; i < busyBoxes; ++i) {
            const Product& product = *products[std::size_t(i) % products.size()];
            // Six across and five deep make a layer of 30, and the next 30 stand 0.5 higher on the
            // same spots. Box 37 is in column 1, row 37 / 6 % 5 = 1, at an offset of (-0.8, 0.6)
            // in the second layer, right above box 7.
            const glm::vec3 at =
                delivery + glm::vec3(float(i % 6) * 0.7f - 1.5f, 0.0f, float(i / 6 % 5) * 0.6f);
            engine::SceneObject& box =
                scene.Instantiate(*Library().Box(product.Box()->name),
                                  at + glm::vec3(0.0f, 0.5f * float(i / 30), 0.0f));
            // This limit is per box and apart from busyItems, so the boxes' contents come on top
            // of the shelved items.
            Stock(scene, box, product, 1000);
        }
    }

    // Members are destroyed in reverse order, so the scene outlives the physics world, the store's
    // references and the furniture pointers, which own nothing.
    engine::Scene scene;
    engine::PhysicsWorld world;
    StoreScene store;
    std::vector<engine::SceneObject*> furniture;
};

void BM_BuildTheDesignersStore(benchmark::State& state) {
    Library();
    for (auto _ : state) {
        engine::Scene scene;
        engine::PhysicsWorld world;
        StoreScene store = BuildStoreScene(scene, Library(), Layout());
        benchmark::DoNotOptimize(store.player.body.Get());
        // Clearing happens off the clock, so the scene is already empty when its destructor runs
        // with timing on.
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTheDesignersStore)->Unit(benchmark::kMillisecond);

void BM_StockABusyStoreFromTheTemplates(benchmark::State& state) {
    Library();
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the scene can be destroyed at a chosen point, while the clock is
        // stopped.
        auto scene = std::make_unique<engine::Scene>();
        engine::PhysicsWorld world;
        StoreScene store = BuildStoreScene(*scene, Library(), Layout());
        // Taken after the store is built, so the counter covers only what the timed part adds, the
        // holder included.
        const std::size_t before = scene->ObjectCount();
        state.ResumeTiming();
        // What a restore of 3,000 shelved items and 60 boxes asks of the templates.
        const auto& products = Library().Catalog().products;
        engine::SceneObject& holder = scene->CreateObject("Holder");
        for (int i = 0; i < busyItems; ++i) {
            engine::SceneObject& item = scene->Instantiate(
                *Library().ItemModel(products[std::size_t(i) % products.size()]->ProductID()));
            item.GetTransform().SetParent(&holder.GetTransform(), false);
        }
        for (int i = 0; i < busyBoxes; ++i)
            scene->Instantiate(
                *Library().Box(products[std::size_t(i) % products.size()]->Box()->name),
                {float(i % 10), 0.0f, float(i / 10)});
        objects = scene->ObjectCount() - before;
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_StockABusyStoreFromTheTemplates)->Unit(benchmark::kMillisecond);

void BM_RebuildTheBusyStoresNavigation(benchmark::State& state) {
    BusyStore busy;
    for (auto _ : state) {
        const auto result = busy.Store().navigationSurface->Build();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RebuildTheBusyStoresNavigation)->Unit(benchmark::kMillisecond);

void BM_GatherAFrameOfTheBusyStore(benchmark::State& state) {
    BusyStore busy;
    StoreScene& store = busy.Store();
    // A fixed pose, so that each run gathers the store in the same state and the counters can be
    // compared.
    store.player.body->GetTransform().SetPosition({0.0f, 0.0f, 0.8f});
    store.player.body->GetTransform().SetEulerAngles({0.0f, -20.0f, 0.0f});
    engine::Screen::SetSize(1280, 720);
    engine::FrameBuilder builder;
    engine::RenderFrame frame;
    engine::RenderStats stats;
    for (auto _ : state) {
        // The frame object is reused and the stats are overwritten, so the counters describe the
        // last build alone.
        stats = builder.Build({1280, 720}, frame);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
}
BENCHMARK(BM_GatherAFrameOfTheBusyStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
