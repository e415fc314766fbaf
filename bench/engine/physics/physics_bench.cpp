// Ray casts and physics steps in a store-sized scene.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/engine/physics/store_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace {

// Times 10,000 short ray casts, and single 0.02 s physics steps, in a store with its furniture,
// shelves and loose boxes. The constructor first creates the scene's objects and then syncs the
// world with their transforms, so both benchmarks start from a world that is up to date. Rays are
// drawn before the timed loop, which leaves only the casts in the measurement.
struct StoreWorld {
    explicit StoreWorld(const bool withBoxes) {
        engine::Log::SetEcho(false);
        store_bench::BuildStore(scene, withBoxes);
        world.SyncTransforms();
    }
    engine::Scene scene;
    // Declared after the scene, so it is destroyed first, while the colliders still exist.
    engine::PhysicsWorld world;
};

// What the player's and customers' rays look like: from eye height, mostly level, 3.5 m.
std::vector<engine::Ray> PointingRays(const int count) {
    std::mt19937 random(7);
    // The margin keeps x within -19.5 to 19.5, inside the walls' inner faces at 19.9.
    std::uniform_real_distribution<float> x(-store_bench::width / 2 + 0.5f,
                                            store_bench::width / 2 - 0.5f);
    std::uniform_real_distribution<float> z(-store_bench::depth / 2 + 0.5f,
                                            store_bench::depth / 2 - 0.5f);
    std::uniform_real_distribution<float> yaw(0.0f, 6.2831853f);
    // In radians: the steepest ray down meets the floor after 1.6 / sin(0.8), about 2.2 m, within
    // the 3.5 m reach.
    std::uniform_real_distribution<float> pitch(-0.8f, 0.3f);
    std::vector<engine::Ray> rays;
    rays.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float a = yaw(random);
        const float p = pitch(random);
        // The direction has length 1 for any yaw and pitch, so the cast's distance is in metres.
        rays.push_back({{x(random), 1.6f, z(random)},
                        {std::sin(a) * std::cos(p), std::sin(p), std::cos(a) * std::cos(p)}});
    }
    return rays;
}

void TenThousandRaycasts(benchmark::State& state) {
    StoreWorld store(true);
    const std::vector<engine::Ray> rays = PointingRays(10000);
    const engine::LayerMask mask = state.range(0) == 0
                                       ? engine::LayerMask::All()
                                       : engine::LayerMask::OfLayer(store_bench::shelfLayer);
    // Summed and handed to DoNotOptimize so that the casts cannot be optimized away.
    int hits = 0;
    for (auto _ : state) {
        for (const engine::Ray& ray : rays)
            hits += store.world.Raycast(ray, 3.5f, mask).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(state.range(0) == 0 ? "every layer" : "shelf layer");
}
BENCHMARK(TenThousandRaycasts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void OneStepOfAStoreWithSixtyBoxes(benchmark::State& state) {
    StoreWorld store(true);
    // 100 steps of 0.02 s are two simulated seconds.
    for (int i = 0; i < 100; ++i)
        store.world.Step(0.02f);  // let the boxes settle
    for (auto _ : state)
        store.world.Step(0.02f);
}
BENCHMARK(OneStepOfAStoreWithSixtyBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
