/*
 * Stores the rows in a PostgreSQL table through one libpq connection. Every replace, read and
 * increment first goes through Open, which reuses a live connection, makes a new one, or repeats
 * the last failure while the waiting time runs. A replace spans several statements and so runs in
 * a transaction; an increment is a single statement. The backend has no lock of its own, so its
 * calls must come one at a time.
 */
#include "engine/online/postgres_database.h"

#include <libpq-fe.h>

#include <array>
#include <chrono>
#include <utility>

#include "engine/online/node_backend.h"
#include "engine/online/worker_database.h"

namespace engine {
namespace {

// A connection attempt to a server that does not answer gives up after this long [s].
constexpr const char* connectTimeoutSeconds = "3";
// After a failed attempt the server is left alone this long: operations meanwhile fail at
// once, so a server that does not answer never piles up waits (nor delays quitting).
constexpr std::chrono::seconds retryAfter{20};
// $1 is the path, and $2 and $3 bound the rows below it; an empty path selects the whole table.
// The range holds only in byte order, which the path column's "C" collation gives.
constexpr const char* nodeRowFilter = "($1 = '' OR path = $1 OR (path >= $2 AND path < $3))";

class Result {
public:
    explicit Result(PGresult* result) : result(result) {}
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool Is(const ExecStatusType status) const {
        return result && PQresultStatus(result) == status;
    }
    int Rows() const { return result ? PQntuples(result) : 0; }
    std::string Text(const int row, const int column) const {
        return std::string(PQgetvalue(result, row, column),
                           static_cast<std::size_t>(PQgetlength(result, row, column)));
    }

private:
    PGresult* result;
};

class PostgresBackend final : public NodeBackend {
public:
    // The description is built from the member, named with this->, because the parameter of the
    // same name has already been moved from.
    explicit PostgresBackend(std::string connectionString)
        : connectionString(std::move(connectionString)),
          description("PostgreSQL " + DescribePostgresConnection(this->connectionString)) {}
    ~PostgresBackend() override { PQfinish(connection); }

    DependencyStatus Open() override {
        // This is libpq's local view, with no round trip: a connection lost while idle still looks
        // good here, the next command fails, and the call after that reconnects.
        if (connection && PQstatus(connection) == CONNECTION_OK)
            return {DependencyStatus::Available, {}};
        PQfinish(connection);
        connection = nullptr;
        const auto now = std::chrono::steady_clock::now();
        if (!lastFailure.empty() && now - failedAt < retryAfter)
            return {DependencyStatus::UnavailableOther, lastFailure};
        // The string's own connect_timeout, if it has one, comes later and wins.
        const std::array<const char*, 3> keywords = {"connect_timeout", "dbname", nullptr};
        const std::array<const char*, 3> values = {connectTimeoutSeconds, connectionString.c_str(),
                                                   nullptr};
        // The final 1 makes libpq expand the dbname value as a full connection string.
        connection = PQconnectdbParams(keywords.data(), values.data(), 1);
        if (!connection || PQstatus(connection) != CONNECTION_OK) {
            std::string why = connection ? PQerrorMessage(connection) : "out of memory";
            while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
                why.pop_back();
            PQfinish(connection);
            connection = nullptr;
            // Counted from the start of the attempt: one begun at 100 s that gives up at 103 s
            // allows the next at 120 s.
            failedAt = now;
            lastFailure = description + ": " + why;
            return {DependencyStatus::UnavailableOther, lastFailure};
        }
        lastFailure.clear();
        // By default libpq prints notices to stderr, and CREATE TABLE IF NOT EXISTS raises one
        // whenever the table is already there.
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        // A connection without the table must not pass the check at the top of Open, so it is
        // dropped; closing it also ends a transaction left open partway.
        if (!CreateTable()) {
            std::string why = Error();
            PQfinish(connection);
            connection = nullptr;
            return {DependencyStatus::UnavailableOther, description + ": " + why};
        }
        return {DependencyStatus::Available, {}};
    }

    DatabaseResult Replace(const std::string& path, const std::vector<NodeLeaf>& leaves) override {
        if (const DependencyStatus open = Open(); open.code != DependencyStatus::Available)
            return {false, open.message};
        if (!Command("BEGIN", {}))
            return {false, Error()};
        if (!ReplaceRows(path, leaves)) {
            // Read before ROLLBACK, which resets the connection's error message.
            const std::string why = Error();
            Command("ROLLBACK", {});
            return {false, why};
        }
        if (!Command("COMMIT", {}))
            return {false, Error()};
        return {true, {}};
    }

    DatabaseResult Read(const std::string& path, std::vector<NodeLeaf>& rows) override {
        if (const DependencyStatus open = Open(); open.code != DependencyStatus::Available)
            return {false, open.message};
        const std::string low = DescendantLow(path);
        const std::string high = DescendantHigh(path);
        const Result select(Exec(std::string("SELECT path, value FROM quorvane_nodes WHERE ") +
                                     nodeRowFilter + " ORDER BY seq",
                                 {path.c_str(), low.c_str(), high.c_str()}));
        if (!select.Is(PGRES_TUPLES_OK))
            return {false, Error()};
        for (int row = 0; row < select.Rows(); ++row)
            rows.push_back({select.Text(row, 0), select.Text(row, 1)});
        return {true, {}};
    }

    IncrementResult Increment(const std::string& path, const std::int64_t delta) override {
        if (const DependencyStatus open = Open(); open.code != DependencyStatus::Available)
            return {false, open.message};
        const std::string by = std::to_string(delta);
        // The pattern admits at most 18 digits, so the cast to bigint, whose largest value has 19,
        // cannot fail. A stored 41 with delta 1 becomes 42; 1.5 or a quoted "7" matches nothing
        // and is left alone. seq is not touched, so the key keeps its place.
        const Result update(
            Exec("UPDATE quorvane_nodes SET value = (value::bigint + $2::bigint)::text "
                 "WHERE path = $1 AND value ~ '^-?[0-9]{1,18}$' RETURNING value",
                 {path.c_str(), by.c_str()}));
        if (!update.Is(PGRES_TUPLES_OK))
            return {false, Error()};
        if (update.Rows() == 0)
            return {true, {}, false, 0};
        const DataSnapshot after{true, {}, true, update.Text(0, 0)};
        const std::optional<std::int64_t> value = after.AsInt64();
        return {true, {}, value.has_value(), value.value_or(0)};
    }

    std::string Describe() const override { return description; }

private:
    // Parameters go as null-terminated text with their types left to the server, and results come
    // back as text. The caller owns the result and must wrap it in Result.
    PGresult* Exec(const std::string& sql, const std::vector<const char*>& parameters) {
        return PQexecParams(connection, sql.c_str(), static_cast<int>(parameters.size()), nullptr,
                            parameters.data(), nullptr, nullptr, 0);
    }
    bool Command(const std::string& sql, const std::vector<const char*>& parameters) {
        const Result result(Exec(sql, parameters));
        return result.Is(PGRES_COMMAND_OK) || result.Is(PGRES_TUPLES_OK);
    }
    std::string Error() const {
        std::string why = connection ? PQerrorMessage(connection) : "not connected";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
            why.pop_back();
        return why.empty() ? "PostgreSQL error" : why;
    }

    // Games that start together must not race to make the table, so they take turns.
    bool CreateTable() {
        // The lock is held until COMMIT, so a game that waited finds the table made. Each step
        // runs only if the one before it succeeded.
        return Command("BEGIN", {}) && Command("SELECT pg_advisory_xact_lock(7130419)", {}) &&
               Command(
                   "CREATE TABLE IF NOT EXISTS quorvane_nodes ("
                   "path TEXT COLLATE \"C\" PRIMARY KEY, "
                   "seq BIGINT GENERATED BY DEFAULT AS IDENTITY, value TEXT NOT NULL)",
                   {}) &&
               Command("COMMIT", {});
    }

    // Runs inside Replace's transaction; on false the caller rolls back, so no half-done replace
    // stays.
    bool ReplaceRows(const std::string& path, const std::vector<NodeLeaf>& leaves) {
        const std::string low = DescendantLow(path);
        const std::string high = DescendantHigh(path);
        if (!Command(std::string("DELETE FROM quorvane_nodes WHERE ") + nodeRowFilter,
                     {path.c_str(), low.c_str(), high.c_str()}))
            return false;
        // A leaf and a node below it cannot both exist: writing "a/b/c" removes rows at "a" and
        // "a/b".
        for (const std::string& above : AncestorPaths(path)) {
            if (!Command("DELETE FROM quorvane_nodes WHERE path = $1", {above.c_str()}))
                return false;
        }
        // The identity column numbers the rows as they are inserted, so the order of leaves is the
        // order Read returns.
        for (const NodeLeaf& leaf : leaves) {
            if (!Command("INSERT INTO quorvane_nodes (path, value) VALUES ($1, $2)",
                         {leaf.path.c_str(), leaf.json.c_str()}))
                return false;
        }
        return true;
    }

    // Must stay declared before description, whose initializer reads it.
    std::string connectionString;
    std::string description;
    PGconn* connection = nullptr;
    std::string lastFailure;  // of the last attempt, while it failed
    std::chrono::steady_clock::time_point failedAt;
};

}  // namespace

std::string DescribePostgresConnection(const std::string& connectionString) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.c_str(), &error);
    // The parser's message can quote parts of the string, so it is freed and a fixed text
    // returned.
    if (!options) {
        PQfreemem(error);
        return "(unreadable connection string)";
    }
    std::string host, port, dbname;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val)
            continue;
        const std::string keyword = option->keyword;
        // host wins over hostaddr in either order: hostaddr fills in only while host is empty, and
        // host overwrites it.
        if (keyword == "host" || (keyword == "hostaddr" && host.empty()))
            host = option->val;
        else if (keyword == "port")
            port = option->val;
        else if (keyword == "dbname")
            dbname = option->val;
    }
    PQconninfoFree(options);
    std::string described = "host=" + (host.empty() ? std::string("(default)") : host);
    if (!port.empty())
        described += " port=" + port;
    described += " dbname=" + (dbname.empty() ? std::string("(default)") : dbname);
    return described;
}

std::shared_ptr<RealtimeDatabase> OpenPostgresDatabase(std::string connectionString,
                                                       MainThreadPoster mainThread) {
    return std::make_shared<WorkerDatabase>(
        std::make_unique<PostgresBackend>(std::move(connectionString)), std::move(mainThread));
}

}  // namespace engine
