// Restoring a store of saved boxes, from the restore until their bodies have joined the
// physics world and taken one step: boxes spread on a grid, and boxes all saved at one point
// (which the restore sets apart, so that they must cost no more than spread ones).
// Args: boxes, 1 when all at one point. Peak memory: /usr/bin/time -v with a filter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/box_data.h"
#include "game/core/data_manager.h"
#include "game/player/box.h"
#include "game/player/store_objects.h"
#include "game/player/store_restorer.h"
#include "game/player/store_services.h"
#include "tests/support/headless_game.h"

namespace {

class EmptyStore {
public:
    EmptyStore() {
        world.Attach(game.Loop());
        game::InstallStoreObjects(library);
        // Silent and without a HUD: the item models are what a restore makes.
        game::StoreServices::Links links;
        links.itemModels = engine::InterfaceRef<game::IItemModels>::Unguarded(library);
        game.Scene()
            .CreateObject("StoreServices")
            .AddComponent<game::StoreServices>(std::move(links));
        store = game::BuildStoreScene(game.Scene(), library, game::LoadStoreLayout().layout);
        data = &game.Scene().CreateObject("DataManager").AddComponent<game::DataManager>();
        game.Step(2);
    }
    ~EmptyStore() {
        game.Scene().Clear();
        world.Detach();
    }

    void SaveBoxes(const int count, const bool atOnePoint) {
        auto& boxes = data->Data().SavedBoxes.emplace();
        for (int i = 0; i < count; ++i) {
            auto box = std::make_shared<game::BoxData>();
            box->Name = "MediumBox";
            // 0.7 m apart: a 64-wide grid that runs out of the shop onto the street.
            box->Location = atOnePoint ? game::Location(glm::vec3(-3.0f, 0.0f, 6.0f))
                                       : game::Location(glm::vec3(-20.0f + 0.7f * (i % 64), 0.0f,
                                                                  -20.0f + 0.7f * (i / 64)));
            box->Orientation = game::Orientation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            boxes.push_back(std::move(box));
        }
    }
    void RemoveBoxes() {
        for (game::Box* box : game.Scene().FindObjectsOfType<game::Box>())
            game.Scene().Destroy(box->GetSceneObject());
        game.Step(1);
    }
    game::StoreTemplates Templates() {
        return {[this](std::int32_t id) { return library.Furniture(id); },
                [this](std::string_view name) { return library.Box(name); },
                [this] { return std::optional<engine::Bounds>(store.storeBounds); }};
    }

    testing_support::HeadlessGame game;
    engine::PhysicsWorld world;
    game::TemplateLibrary library{game::TemplateCatalog::Load()};
    game::StoreScene store;
    game::DataManager* data = nullptr;
};

void RestoreBoxes(benchmark::State& state) {
    EmptyStore empty;
    empty.SaveBoxes(static_cast<int>(state.range(0)), state.range(1) != 0);
    double restoreSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game::RestoreSavedStore(*empty.data, empty.game.Scene(), empty.Templates());
        restoreSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        empty.game.Step(1);  // the boxes start, their bodies join the world, physics steps
        state.PauseTiming();
        empty.RemoveBoxes();
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(state.range(0));
    state.counters["restore_ms"] =
        restoreSeconds * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(RestoreBoxes)
    ->ArgNames({"boxes", "one_point"})
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
