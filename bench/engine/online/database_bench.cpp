// The statistics stores under load: 10,000 increments of one counter through each store
// (increments per second, from the first asked to the last continuation run), and the
// cost of a game frame while statistics writes are in flight against one without — the
// database's thread must not make the main thread's frames dearer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <unistd.h>

#include "engine/online/main_thread_queue.h"
#include "engine/online/memory_database.h"
#include "engine/online/postgres_database.h"
#include "engine/online/sqlite_database.h"
#include "engine/platform/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "tests/engine/online/postgres_cluster.h"

namespace {

enum Store { Memory, Sqlite, Postgres };

// A store with a record to count in, and what keeps it alive.
struct Site {
    explicit Site(const Store kind) {
        folder =
            std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        if (kind == Postgres) {
            cluster = std::make_unique<testing_support::PostgresCluster>();
            if (!cluster->Started()) {
                error = cluster->Installed() ? cluster->Error()
                                             : testing_support::PostgresCluster::notInstalled;
                return;
            }
        }
        const engine::MainThreadPoster poster = queue.Poster();
        store = kind == Memory ? engine::OpenMemoryDatabase(poster)
                : kind == Sqlite
                    ? engine::OpenSqliteDatabase(folder / "statistics.sqlite3", poster)
                    : engine::OpenPostgresDatabase(cluster->ConnectionString(), poster);
        counter = store->RootReference().Child("users").Child("bench").Child("gameTime");
        bool written = false;
        counter.SetValueAsync(std::int64_t{0},
                              [&](const engine::DatabaseResult&) { written = true; });
        DrainUntil([&] { return written; });
    }
    ~Site() {
        store.reset();
        cluster.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    template <class Condition>
    void DrainUntil(const Condition& done) {
        while (!done()) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            queue.Drain();
        }
    }

    std::filesystem::path folder;
    std::unique_ptr<testing_support::PostgresCluster> cluster;
    engine::MainThreadQueue queue;
    std::shared_ptr<engine::RealtimeDatabase> store;
    engine::DatabaseReference counter;
    std::string error;
};

void Increments(benchmark::State& state) {
    Site site(static_cast<Store>(state.range(0)));
    if (!site.error.empty()) {
        state.SkipWithError(site.error.c_str());
        return;
    }
    constexpr int increments = 10000;
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < increments; ++i)
            site.counter.IncrementAsync(1, [&](const engine::IncrementResult&) { ++done; });
        site.DrainUntil([&] { return done == increments; });
    }
    state.SetItemsProcessed(state.iterations() * increments);
    state.SetLabel(state.range(0) == Memory   ? "memory"
                   : state.range(0) == Sqlite ? "SQLite"
                                              : "PostgreSQL");
}
BENCHMARK(Increments)
    ->Arg(Memory)
    ->Arg(Sqlite)
    ->Arg(Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct Spinner : engine::Component {
    float angle = 0.0f;
    void OnUpdate() override { angle += 90.0f * engine::Time::DeltaTime(); }
};

// A frame of 2,000 updating components with the queue drained in it; with range(1) set,
// the SQLite store is kept busy writing throughout (a new write asked as each one ends).
void FrameWithStatisticsWrite(benchmark::State& state) {
    engine::Time::Reset();
    Site site(Sqlite);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    const engine::Subscription drain =
        loop.AddWork(engine::FramePhase::Input, [&](float) { site.queue.Drain(); });
    for (int i = 0; i < 2000; ++i)
        scene.CreateObject("spinner").AddComponent<Spinner>();
    const bool writing = state.range(0) != 0;
    std::function<void()> write = [&] {
        site.counter.IncrementAsync(1, [&](const engine::IncrementResult&) {
            if (writing)
                write();
        });
    };
    if (writing)
        write();
    loop.RunFrame(0.016f);
    for (auto _ : state)
        loop.RunFrame(0.016f);
    state.SetLabel(writing ? "statistics write in flight" : "no statistics write");
}
BENCHMARK(FrameWithStatisticsWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
