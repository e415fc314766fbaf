// Stores that cannot be reached: every operation fails with a message that names the
// store but never its password, and the caller's thread never waits for a server.
#include <gtest/gtest.h>

#include "engine/online/postgres_database.h"
#include "engine/online/sqlite_database.h"
#include "tests/engine/online/database_fixture.h"

namespace engine {
namespace {

using testing_support::Await;

TEST(UnreachableDatabaseTest, RefusedConnectionFailsEachOperationWithoutThePassword) {
    MainThreadQueue queue;
    const std::string connection =
        "host=/nonexistent/quorvane-no-server port=5432 dbname=stats user=game password=hunter2";
    const std::shared_ptr<RealtimeDatabase> store =
        OpenPostgresDatabase(connection, queue.Poster());
    EXPECT_EQ(store->Describe(),
              "PostgreSQL host=/nonexistent/quorvane-no-server port=5432 dbname=stats");

    const DependencyStatus status =
        Await<DependencyStatus>(queue, [&](auto done) { store->CheckDependenciesAsync(done); });
    EXPECT_NE(status.code, DependencyStatus::Available);
    EXPECT_NE(status.message.find("dbname=stats"), std::string::npos) << status.message;
    EXPECT_EQ(status.message.find("hunter2"), std::string::npos) << status.message;

    const IncrementResult added = Await<IncrementResult>(queue, [&](auto done) {
        store->RootReference().Child("users").Child("a").Child("gameTime").IncrementAsync(1, done);
    });
    EXPECT_FALSE(added.ok);
    EXPECT_EQ(added.error.find("hunter2"), std::string::npos);
}

TEST(UnreachableDatabaseTest, PostgresAddressesAreDescribedWithoutTheirPassword) {
    EXPECT_EQ(DescribePostgresConnection("postgresql://game:hunter2@db.example:6543/stats"),
              "host=db.example port=6543 dbname=stats");
    EXPECT_EQ(DescribePostgresConnection("password=hunter2"), "host=(default) dbname=(default)");
}

TEST(UnreachableDatabaseTest, ServerThatGoesDownFailsTheNextOperation) {
    testing_support::StoreSite site(testing_support::StoreKind::Postgres);
    QUORVANE_REQUIRE_STORE(site);
    MainThreadQueue queue;
    const std::shared_ptr<RealtimeDatabase> store = site.Open(queue.Poster());
    const DatabaseReference counter = store->RootReference().Child("users").Child("a").Child("n");
    ASSERT_TRUE(Await<DatabaseResult>(queue, [&](auto done) {
                    counter.SetValueAsync(std::int64_t{1}, done);
                }).ok);

    site.Cluster()->Stop();
    const IncrementResult added =
        Await<IncrementResult>(queue, [&](auto done) { counter.IncrementAsync(1, done); });
    EXPECT_FALSE(added.ok);
    EXPECT_FALSE(added.error.empty());
}

TEST(UnreachableDatabaseTest, SqliteFileThatCannotBeMadeIsUnavailable) {
    MainThreadQueue queue;
    const std::shared_ptr<RealtimeDatabase> store =
        OpenSqliteDatabase("/proc/quorvane/statistics.sqlite3", queue.Poster());
    const DependencyStatus status =
        Await<DependencyStatus>(queue, [&](auto done) { store->CheckDependenciesAsync(done); });
    EXPECT_NE(status.code, DependencyStatus::Available);
    EXPECT_NE(status.message.find("SQLite"), std::string::npos);
}

}  // namespace
}  // namespace engine
