// Rebuilding a store's navigation surface, and agents walking on it.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/engine/physics/store_scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_surface.h"
#include "engine/platform/log.h"

namespace {

// Times building the store's navigation surface at three cell sizes, and one 0.02 s step of 100
// agents on it. Both benchmarks start from a fresh store without the loose boxes. The constructor
// puts the geometry into the scene before it builds the surface, and records in a flag whether
// that first build succeeded. The agents' benchmark then alternates a timed update with an untimed
// pass that gives agents without a path a new destination, so the load does not die down.
struct StoreSurface {
    StoreSurface() {
        engine::Log::SetEcho(false);
        store_bench::BuildStore(scene, false);
        surface = &scene.CreateObject("Surface").AddComponent<engine::NavigationSurface>();
        built = surface->Build() == engine::NavigationSurface::BuildResult::Built;
    }
    engine::Scene scene;
    // Points at a component that belongs to an object of the scene above, so it is valid only as
    // long as that scene.
    engine::NavigationSurface* surface = nullptr;
    bool built = false;
};

void RebuildTheStoreSurface(benchmark::State& state) {
    StoreSurface store;
    // Changes the cell size alone and keeps the other settings. Benchmark arguments are integers,
    // so the size comes in centimetres: 15 becomes 0.15 m.
    engine::NavigationBuildSettings settings = store.surface->BuildSettings();
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    store.surface->SetBuildSettings(settings);
    for (auto _ : state) {
        if (store.surface->Build() != engine::NavigationSurface::BuildResult::Built)
            state.SkipWithError("no surface");
    }
    state.SetLabel("cell " + std::to_string(state.range(0)) + " cm");
}
BENCHMARK(RebuildTheStoreSurface)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

// Customers on their way: 100 agents, each sent to another piece of furniture's front
// when it arrives. Time per physics step of all of them.
void HundredAgentsFollowingPaths(benchmark::State& state) {
    StoreSurface store;
    if (!store.built)
        state.SkipWithError("no surface");
    const std::vector<glm::vec3> spots = store_bench::FurnitureSpots();
    // The fixed seed gives the runs with and without avoidance the same starting spots and first
    // destinations.
    std::mt19937 random(3);
    // Both bounds are inclusive, hence the - 1: 60 spots give indices 0 to 59.
    std::uniform_int_distribution<std::size_t> pick(0, spots.size() - 1);
    // Furniture is 1 m deep, so 1.4 m from its centre is 0.9 m clear of its face, more than the
    // agents' 0.3 m radius.
    const auto front = [&](const glm::vec3& spot) { return spot + glm::vec3(0, 0, 1.4f); };
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& object = store.scene.CreateObject("Customer");
        object.GetTransform().SetPosition(front(spots[pick(random)]));
        engine::NavMeshAgent& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetSpeed(1.5f);
        agent.SetAngularSpeed(3600);
        // Full speed takes 1.5 / 100 = 0.015 s, less than one step.
        agent.SetAcceleration(100);
        agent.SetRadius(0.3f);
        agent.SetObstacleAvoidance(state.range(0) != 0);
        agent.SetDestination(front(spots[pick(random)]));
        agents.push_back(&agent);
    }
    for (auto _ : state) {
        store.surface->UpdateAgents(0.02f);
        // Asking for new paths is kept out of the measured time.
        state.PauseTiming();
        for (engine::NavMeshAgent* agent : agents) {
            if (!agent->HasPath())
                agent->SetDestination(front(spots[pick(random)]));
        }
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) != 0 ? "avoiding each other" : "like customers, no avoidance");
}
BENCHMARK(HundredAgentsFollowingPaths)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
