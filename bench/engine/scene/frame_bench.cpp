// Per-frame cost of the scene's busiest paths: many components updating, many timed
// routines waiting. The goal is at most 1 ms a frame for 10,000 of each.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/platform/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace {

// Times whole frames of the scene loop under three loads, namely components that update, routines
// asleep on a long wait and routines that resume every frame, and separately the raising of a
// single event. The frame benchmarks first reset the engine's clock, which is static and so shared
// by the benchmarks in this process. They then fill a scene of their own and run the loop with a
// fixed step of 0.016 s. The reported time covers all 10,000 components or routines together: 1000
// µs a frame means 100 ns for each.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void OnUpdate() override { angle += 90.0f * engine::Time::DeltaTime(); }
};

// At 0.016 s a frame, 1000 s is 62,500 frames, so a shorter run measures waiting without any
// wake-ups.
engine::Routine WaitForever() {
    while (true)
        co_await engine::WaitForSeconds(1000.0f);
}

// The coroutine keeps a reference, so the counter must exist for as long as the routine can be
// resumed.
engine::Routine TickEveryFrame(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

void ComponentsUpdating(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject("spinner").AddComponent<Spinner>();
    // One untimed frame takes the work done only once for new objects out of the measurement.
    loop.RunFrame(0.016f);
    for (auto _ : state)
        loop.RunFrame(0.016f);
    state.SetLabel("per frame");
}
BENCHMARK(ComponentsUpdating)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RoutinesWaiting(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::Component& host = scene.CreateObject("host").AddComponent<engine::Component>();
    for (int i = 0; i < state.range(0); ++i)
        host.StartRoutine(WaitForever());
    loop.RunFrame(0.016f);
    for (auto _ : state)
        loop.RunFrame(0.016f);
    state.SetLabel("per frame");
}
BENCHMARK(RoutinesWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RoutinesResumingEveryFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::Component& host = scene.CreateObject("host").AddComponent<engine::Component>();
    int ticks = 0;
    for (int i = 0; i < state.range(0); ++i)
        host.StartRoutine(TickEveryFrame(ticks));
    for (auto _ : state)
        loop.RunFrame(0.016f);
    benchmark::DoNotOptimize(ticks);
    state.SetLabel("per frame");
}
BENCHMARK(RoutinesResumingEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An event of the frame phases with a few handlers, raised with no one joining or leaving.
void EventRaising(benchmark::State& state) {
    engine::Event<float> event;
    float total = 0.0f;
    // Declared after the total that the handlers capture by reference, so the subscriptions are
    // destroyed before it.
    std::vector<engine::Subscription> handlers;
    for (int i = 0; i < state.range(0); ++i)
        handlers.push_back(event.Subscribe([&total](float dt) { total += dt; }));
    for (auto _ : state) {
        // With 8 handlers each raise adds 8 * 0.02 = 0.16 to the total.
        event.Raise(0.02f);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(EventRaising)->Arg(8)->Unit(benchmark::kNanosecond);

}  // namespace
