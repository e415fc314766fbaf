// One frame of the busy store's day, as its assembly builds it, headless: every expansion
// room bought, 40 customers walking, reaching and queueing, 3,000 items on the shelves,
// the line kept moving — simulation and animation (goal: at most 2 ms of CPU).
#include <benchmark/benchmark.h>

#include "bench/game/store/busy_store.h"
#include "game/store/store_manager.h"

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

void FrameOfTheBusyStoreDay(benchmark::State& state) {
    store_bench::BusyStore busy;
    busy.Tend();
    // Into the store and among the shelves before the clock starts.
    for (int warm = 0; warm < 60 * 20; ++warm) {
        busy.Tend();
        busy.game.Step(1, frameSeconds);
    }
    for (auto _ : state) {
        state.PauseTiming();
        busy.Tend();
        state.ResumeTiming();
        busy.game.Step(1, frameSeconds);
    }
    state.counters["customers"] = static_cast<double>(busy.manager->Customers().size());
    state.counters["queued"] = static_cast<double>(busy.manager->LiningCustomers().size());
    state.counters["items"] = busy.stocked;
}
BENCHMARK(FrameOfTheBusyStoreDay)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
