// One 20-item sale at the counter, headless: the items laid out one after another, then
// scanned one a frame with the monitor's world text rewritten at each scan. Reported per
// frame of the sale (goal: at most 0.2 ms of CPU).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/checkout_item.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/core/product_model.h"
#include "tests/support/headless_game.h"

namespace {

std::vector<std::shared_ptr<const game::Product>> Sale() {
    std::vector<std::shared_ptr<const game::Product>> items;
    for (std::int32_t id = 1; id <= 20; ++id) {
        game::Product::Fields fields;
        fields.productId = id;
        fields.name = "Item " + std::to_string(id);
        fields.priceInCents = 99 + 37 * id;
        game::ProductModel model;
        model.size = {0.08f, 0.15f, 0.08f};
        fields.model = model;
        items.push_back(std::make_shared<const game::Product>(std::move(fields)));
    }
    return items;
}

void BM_TwentyItemSale(benchmark::State& state) {
    testing_support::HeadlessGame game;
    engine::Scene& scene = game.Scene();
    scene.CreateObject("DataManager").AddComponent<game::DataManager>();
    auto& counter = scene.CreateObject("Counter").AddComponent<game::CheckoutCounter>();
    counter.placementExtents = {0.6f, 0.0f, 0.3f};
    auto& monitor = scene.CreateObject("Monitor Text").AddComponent<engine::WorldText>();
    game::CheckoutCounter::Links links;
    links.monitor = monitor;
    counter.Wire(std::move(links));
    game.Step(1);
    const auto items = Sale();
    for (auto _ : state) {
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        counter.StartRoutine(counter.LayOut(items));
        while (counter.CurrentState() != game::CheckoutCounter::State::Scanning) {
            game.Step(1);
            // The glyphs as the renderer asks for them each frame.
            benchmark::DoNotOptimize(monitor.Glyphs().size());
            ++frames;
        }
        while (game::CheckoutItem* item = counter.FirstItem()) {
            counter.ScanItem(*item);
            game.Step(1);
            // The glyphs as the renderer asks for them each frame.
            benchmark::DoNotOptimize(monitor.Glyphs().size());
            ++frames;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / frames);
        state.PauseTiming();
        counter.SetCurrentState(game::CheckoutCounter::State::Standby);
        game.Step(20);  // the scanned items reach the packing point and go
        state.ResumeTiming();
    }
}
// Each sale runs some 320 frames, so a few sales give a steady figure.
BENCHMARK(BM_TwentyItemSale)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
