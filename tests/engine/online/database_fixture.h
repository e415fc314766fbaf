// What the store tests share: a main-thread queue drained by the test, the three stores
// (a throw-away PostgreSQL cluster for the server one), and a wait for one continuation.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/online/main_thread_queue.h"
#include "engine/online/memory_database.h"
#include "engine/online/postgres_database.h"
#include "engine/online/realtime_database.h"
#include "engine/online/sqlite_database.h"
#include "tests/engine/online/postgres_cluster.h"

namespace testing_support {

enum class StoreKind { Memory, Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::Memory:
            return "Memory";
        case StoreKind::Sqlite:
            return "Sqlite";
        case StoreKind::Postgres:
            return "Postgres";
    }
    return "Unknown";
}

// Holds whatever a store needs to live: a folder for SQLite, a cluster for PostgreSQL.
class StoreSite {
public:
    explicit StoreSite(const StoreKind kind) : kind(kind) {
        folder = std::filesystem::temp_directory_path() /
                 ("quorvane-db-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        if (kind == StoreKind::Postgres)
            cluster = std::make_unique<PostgresCluster>();
        if (kind == StoreKind::Memory)
            nodes = engine::CreateMemoryNodes();
    }
    ~StoreSite() {
        cluster.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Empty when the store cannot be had here; why is in SkipReason / StartError.
    bool Unavailable() const { return cluster && !cluster->Installed(); }
    std::string StartError() const {
        return cluster && !cluster->Started() ? cluster->Error() : "";
    }

    // A store over the site's data; every one opened here sees the same data.
    std::shared_ptr<engine::RealtimeDatabase> Open(const engine::MainThreadPoster& poster) const {
        switch (kind) {
            case StoreKind::Memory:
                return engine::OpenMemoryDatabase(poster, nodes);
            case StoreKind::Sqlite:
                return engine::OpenSqliteDatabase(folder / "statistics.sqlite3", poster);
            case StoreKind::Postgres:
                return engine::OpenPostgresDatabase(cluster->ConnectionString(), poster);
        }
        return nullptr;
    }

    PostgresCluster* Cluster() const { return cluster.get(); }
    const std::filesystem::path& Folder() const { return folder; }

private:
    StoreKind kind;
    std::filesystem::path folder;
    std::unique_ptr<PostgresCluster> cluster;
    std::shared_ptr<engine::MemoryNodes> nodes;
    static inline int counter = 0;
};

// Skips (not installed) or fails (could not start) a test whose store is the server's.
#define QUORVANE_REQUIRE_STORE(site)                                        \
    do {                                                                    \
        if ((site).Unavailable())                                           \
            GTEST_SKIP() << testing_support::PostgresCluster::notInstalled; \
        ASSERT_EQ((site).StartError(), "");                                 \
    } while (false)

// Drains the queue until the condition holds [at most 60 s of real time].
inline bool DrainUntil(engine::MainThreadQueue& queue, const std::function<bool()>& condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        queue.Drain(0.001f);
    }
    return true;
}

// Starts an operation with a continuation and waits for that continuation.
template <class Result>
Result Await(engine::MainThreadQueue& queue,
             const std::function<void(std::function<void(Result)>)>& start) {
    std::optional<Result> result;
    start([&](Result value) { result = std::move(value); });
    EXPECT_TRUE(DrainUntil(queue, [&] { return result.has_value(); })) << "no continuation came";
    return result.value_or(Result{});
}

}  // namespace testing_support
