// One contract for every store: the same table of operations against the in-memory store,
// the SQLite file and a real PostgreSQL server.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/online/realtime_database.h"
#include "tests/engine/online/database_fixture.h"

namespace engine {
namespace {

using testing_support::Await;
using testing_support::StoreKind;
using testing_support::StoreSite;

class RealtimeDatabaseTest : public ::testing::TestWithParam<StoreKind> {
public:
    DataSnapshot Read(const DatabaseReference& at) {
        return Await<DataSnapshot>(queue, [&](auto done) { at.GetValueAsync(done); });
    }
    DatabaseResult SetJson(const DatabaseReference& at, const std::string& json) {
        return Await<DatabaseResult>(queue,
                                     [&](auto done) { at.SetRawJsonValueAsync(json, done); });
    }
    DatabaseResult Set(const DatabaseReference& at, const DatabaseValue& value) {
        return Await<DatabaseResult>(queue, [&](auto done) { at.SetValueAsync(value, done); });
    }
    IncrementResult Increment(const DatabaseReference& at, const std::int64_t delta) {
        return Await<IncrementResult>(queue, [&](auto done) { at.IncrementAsync(delta, done); });
    }

    MainThreadQueue queue;
    StoreSite site{GetParam()};
};

constexpr const char* record =
    R"({"username":"ayşe","watchedAdCount":0,"gameTime":0,"date":"07-03-2025"})";

// Each step runs on the state the steps before it left.
struct Step {
    const char* what;
    std::function<void(RealtimeDatabaseTest&, const DatabaseReference& users)> run;
};

TEST_P(RealtimeDatabaseTest, KeepsTheContract) {
    QUORVANE_REQUIRE_STORE(site);
    const std::shared_ptr<RealtimeDatabase> store = site.Open(queue.Poster());
    const DependencyStatus status =
        Await<DependencyStatus>(queue, [&](auto done) { store->CheckDependenciesAsync(done); });
    ASSERT_EQ(status.code, DependencyStatus::Available) << status.message;
    const DatabaseReference users = store->RootReference().Child("users");
    const std::thread::id mainThread = std::this_thread::get_id();

    const std::vector<Step> steps = {
        {"a neighbour whose id starts the same stays apart",
         [](auto& t, const auto& users) {
             EXPECT_TRUE(t.SetJson(users.Child("ab"), R"({"gameTime":7})").ok);
         }},
        {"a record reads back whole, keys in the order written",
         [](auto& t, const auto& users) {
             const DatabaseResult written = t.SetJson(users.Child("a"), record);
             ASSERT_TRUE(written.ok) << written.error;
             const DataSnapshot read = t.Read(users.Child("a"));
             ASSERT_TRUE(read.ok) << read.error;
             EXPECT_TRUE(read.exists);
             EXPECT_EQ(read.json, record);
         }},
        {"a counter reads as a 64-bit integer",
         [](auto& t, const auto& users) {
             const DataSnapshot read = t.Read(users.Child("a").Child("gameTime"));
             EXPECT_TRUE(read.exists);
             EXPECT_EQ(read.AsInt64(), 0);
             EXPECT_EQ(t.Read(users.Child("a").Child("username")).json, "\"ayşe\"");
         }},
        {"a missing node does not exist",
         [](auto& t, const auto& users) {
             const DataSnapshot read = t.Read(users.Child("nobody"));
             EXPECT_TRUE(read.ok);
             EXPECT_FALSE(read.exists);
             EXPECT_EQ(read.json, "null");
         }},
        {"41 set, one increment gives 42",
         [](auto& t, const auto& users) {
             EXPECT_TRUE(t.Set(users.Child("a").Child("gameTime"), std::int64_t{41}).ok);
             const IncrementResult added = t.Increment(users.Child("a").Child("gameTime"), 1);
             EXPECT_TRUE(added.ok) << added.error;
             EXPECT_TRUE(added.exists);
             EXPECT_EQ(added.value, 42);
             EXPECT_EQ(t.Read(users.Child("a").Child("gameTime")).AsInt64(), 42);
         }},
        {"an increment of a missing node creates nothing",
         [](auto& t, const auto& users) {
             const IncrementResult added = t.Increment(users.Child("nobody").Child("gameTime"), 1);
             EXPECT_TRUE(added.ok);
             EXPECT_FALSE(added.exists);
             EXPECT_FALSE(t.Read(users.Child("nobody")).exists);
         }},
        {"an increment of a text leaves it alone",
         [](auto& t, const auto& users) {
             EXPECT_FALSE(t.Increment(users.Child("a").Child("username"), 1).exists);
             EXPECT_EQ(t.Read(users.Child("a").Child("username")).json, "\"ayşe\"");
         }},
        {"writing the record again resets its counters",
         [](auto& t, const auto& users) {
             EXPECT_TRUE(t.SetJson(users.Child("a"), record).ok);
             EXPECT_EQ(t.Read(users.Child("a")).json, record);
             EXPECT_EQ(t.Read(users.Child("ab")).json, R"({"gameTime":7})");
         }},
        {"text that is not JSON is refused and changes nothing",
         [](auto& t, const auto& users) {
             const DatabaseResult written = t.SetJson(users.Child("a"), "{\"username\": ");
             EXPECT_FALSE(written.ok);
             EXPECT_FALSE(written.error.empty());
             EXPECT_EQ(t.Read(users.Child("a")).json, record);
         }},
        {"a segment with a slash is refused",
         [](auto& t, const auto& users) {
             const DatabaseReference bad = users.Child("a/gameTime");
             EXPECT_FALSE(bad.IsValid());
             EXPECT_FALSE(t.Increment(bad, 1).ok);
             EXPECT_EQ(t.Read(users.Child("a").Child("gameTime")).AsInt64(), 0);
         }},
        {"quotes and SQL in values are only values",
         [](auto& t, const auto& users) {
             const std::string name = "x'); DROP TABLE nodes; --";
             EXPECT_TRUE(t.Set(users.Child("b").Child("username"), name).ok);
             EXPECT_EQ(t.Read(users.Child("b").Child("username")).json,
                       "\"x'); DROP TABLE nodes; --\"");
             EXPECT_EQ(t.Read(users.Child("a")).json, record);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(*this, users);
    }

    bool onMain = false;
    store->RootReference().Child("users").GetValueAsync(
        [&](const DataSnapshot&) { onMain = std::this_thread::get_id() == mainThread; });
    ASSERT_TRUE(testing_support::DrainUntil(queue, [&] { return onMain; }));
}

// Eight games counting one statistic at once, each through its own connection.
TEST_P(RealtimeDatabaseTest, ConcurrentIncrementsAreNeverLost) {
    QUORVANE_REQUIRE_STORE(site);
    constexpr int games = 8;
    constexpr int increments = 1000;
    std::vector<std::shared_ptr<RealtimeDatabase>> stores;
    for (int i = 0; i < games; ++i)
        stores.push_back(site.Open(queue.Poster()));
    const DatabaseReference counter =
        stores[0]->RootReference().Child("users").Child("a").Child("watchedAdCount");
    ASSERT_TRUE(Set(counter, std::int64_t{5}).ok);

    int done = 0;
    int failed = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < games; ++i) {
        threads.emplace_back([&, i] {
            const DatabaseReference mine =
                stores[i]->RootReference().Child("users").Child("a").Child("watchedAdCount");
            for (int n = 0; n < increments; ++n) {
                mine.IncrementAsync(1, [&](const IncrementResult& result) {
                    ++done;
                    failed += result.ok && result.exists ? 0 : 1;
                });
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(testing_support::DrainUntil(queue, [&] { return done == games * increments; }));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Read(counter).AsInt64(), 5 + games * increments);
}

INSTANTIATE_TEST_SUITE_P(Stores, RealtimeDatabaseTest,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite,
                                           StoreKind::Postgres),
                         testing_support::StoreName);

}  // namespace
}  // namespace engine
