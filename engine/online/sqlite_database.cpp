/*
 * Stores the rows in one SQLite file, opened on first need and then kept open. Each replace, read
 * and increment calls Open, then builds short-lived prepared statements that are finalized when
 * they leave scope. A replace groups its deletes and inserts in one transaction, while an
 * increment is a single UPDATE. Neither the backend nor its connection guards against use by two
 * threads, so calls must come one at a time.
 */
#include "engine/online/sqlite_database.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/online/node_backend.h"
#include "engine/online/worker_database.h"

namespace engine {
namespace {

// Rows at or below ?1; ?2 and ?3 bound the rows below it (node_tree.h).
constexpr const char* nodeRows = "(?1 = '' OR path = ?1 OR (path >= ?2 AND path < ?3))";

class Statement {
public:
    // A failed prepare leaves the statement null, so Ok must be checked before binding or
    // stepping.
    Statement(sqlite3* db, const std::string& sql) {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return statement != nullptr; }
    // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the text at
    // once, so temporaries such as those in BindNode may be passed.
    void Bind(const int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(const int index, const std::int64_t value) {
        sqlite3_bind_int64(statement, index, value);
    }
    // Binds the three parameters of nodeRows.
    void BindNode(const std::string& path) {
        Bind(1, path);
        Bind(2, DescendantLow(path));
        Bind(3, DescendantHigh(path));
    }
    int Step() { return sqlite3_step(statement); }
    std::string Text(const int column) const {
        // The text is fetched before its length, since fetching may convert the value and change
        // the byte count; SQL NULL gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* statement = nullptr;
};

class SqliteBackend final : public NodeBackend {
public:
    explicit SqliteBackend(std::filesystem::path file) : file(std::move(file)) {}
    ~SqliteBackend() override { sqlite3_close(db); }

    DependencyStatus Open() override {
        if (db)
            return {DependencyStatus::Available, {}};
        // A failure here is not reported, because a missing directory makes the open below fail
        // with its own message.
        std::error_code ignored;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ignored);
        sqlite3* opened = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &opened, flags, nullptr) != SQLITE_OK) {
            const std::string why = opened ? sqlite3_errmsg(opened) : "out of memory";
            sqlite3_close(opened);
            return {DependencyStatus::UnavailableOther, "SQLite " + file.string() + ": " + why};
        }
        // Waits up to 10 s for another connection's lock on the file before a statement fails as
        // busy.
        sqlite3_busy_timeout(opened, 10000);
        // Exec works on the member, so it is set before the setup and put back to null if that
        // fails; otherwise the next Open would take the file as ready.
        db = opened;
        // With the write-ahead log, NORMAL never corrupts the file; a power cut may lose the
        // last few counts, which statistics can spare, and each count is no longer a disk sync.
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
            !Exec("CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, seq INTEGER NOT NULL, "
                  "value TEXT NOT NULL)")) {
            const std::string why = sqlite3_errmsg(db);
            sqlite3_close(db);
            db = nullptr;
            return {DependencyStatus::UnavailableOther, "SQLite " + file.string() + ": " + why};
        }
        return {DependencyStatus::Available, {}};
    }

    DatabaseResult Replace(const std::string& path, const std::vector<NodeLeaf>& leaves) override {
        if (const DependencyStatus open = Open(); open.code != DependencyStatus::Available)
            return {false, open.message};
        // IMMEDIATE takes the write lock up front, so a file that stays busy is refused before a
        // row is touched.
        if (!Exec("BEGIN IMMEDIATE"))
            return Failure();
        if (!ReplaceRows(path, leaves)) {
            DatabaseResult failure = Failure();
            Exec("ROLLBACK");
            return failure;
        }
        if (!Exec("COMMIT")) {
            // The message is read before ROLLBACK can replace it. A COMMIT that fails as busy
            // leaves the transaction open, and the next BEGIN would fail without the rollback.
            DatabaseResult failure = Failure();
            Exec("ROLLBACK");
            return failure;
        }
        return {true, {}};
    }

    DatabaseResult Read(const std::string& path, std::vector<NodeLeaf>& rows) override {
        if (const DependencyStatus open = Open(); open.code != DependencyStatus::Available)
            return {false, open.message};
        Statement select(
            db, std::string("SELECT path, value FROM nodes WHERE ") + nodeRows + " ORDER BY seq");
        if (!select.Ok())
            return Failure();
        select.BindNode(path);
        int step = SQLITE_ROW;
        while ((step = select.Step()) == SQLITE_ROW)
            rows.push_back({select.Text(0), select.Text(1)});
        // The loop also ends on an error, and rows read until then stay in the caller's vector, so
        // ok must be checked first.
        if (step != SQLITE_DONE)
            return Failure();
        return {true, {}};
    }

    IncrementResult Increment(const std::string& path, const std::int64_t delta) override {
        if (const DependencyStatus open = Open(); open.code != DependencyStatus::Available)
            return {false, open.message};
        // Only a JSON integer is changed: 41 with delta 1 becomes 42, while 1.5, true or a quoted
        // "7" matches no row. seq stays as it is, so the key keeps its place.
        Statement update(db,
                         "UPDATE nodes SET value = CAST(CAST(value AS INTEGER) + ?2 AS TEXT) "
                         "WHERE path = ?1 AND json_valid(value) AND json_type(value) = 'integer' "
                         "RETURNING value");
        if (!update.Ok())
            return {false, sqlite3_errmsg(db)};
        update.Bind(1, path);
        update.Bind(2, delta);
        const int step = update.Step();
        if (step == SQLITE_DONE)
            return {true, {}, false, 0};
        if (step != SQLITE_ROW)
            return {false, sqlite3_errmsg(db)};
        const DataSnapshot after{true, {}, true, update.Text(0)};
        const std::optional<std::int64_t> value = after.AsInt64();
        // Runs the statement to its end, as it is not complete when it returns its row; the value
        // above is already a copy.
        while (update.Step() == SQLITE_ROW) {
        }
        return {true, {}, value.has_value(), value.value_or(0)};
    }

    std::string Describe() const override { return "SQLite " + file.string(); }

private:
    bool Exec(const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    DatabaseResult Failure() const { return {false, sqlite3_errmsg(db)}; }

    // Must run inside Replace's transaction, which undoes the partial work on false.
    bool ReplaceRows(const std::string& path, const std::vector<NodeLeaf>& leaves) {
        Statement remove(db, std::string("DELETE FROM nodes WHERE ") + nodeRows);
        if (!remove.Ok())
            return false;
        remove.BindNode(path);
        if (remove.Step() != SQLITE_DONE)
            return false;
        for (const std::string& above : AncestorPaths(path)) {
            Statement leaf(db, "DELETE FROM nodes WHERE path = ?1");
            if (!leaf.Ok())
                return false;
            leaf.Bind(1, above);
            if (leaf.Step() != SQLITE_DONE)
                return false;
        }
        for (const NodeLeaf& leaf : leaves) {
            // Each insert takes one more than the highest seq left in the table, starting at 1
            // when it is empty: with 7 as the highest, two leaves get 8 and 9. Numbers freed by
            // the delete may come back, which does no harm as only their order counts.
            Statement insert(db,
                             "INSERT INTO nodes (path, seq, value) VALUES "
                             "(?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM nodes), ?2)");
            if (!insert.Ok())
                return false;
            insert.Bind(1, leaf.path);
            insert.Bind(2, leaf.json);
            if (insert.Step() != SQLITE_DONE)
                return false;
        }
        return true;
    }

    std::filesystem::path file;
    sqlite3* db = nullptr;
};

}  // namespace

std::shared_ptr<RealtimeDatabase> OpenSqliteDatabase(std::filesystem::path file,
                                                     MainThreadPoster mainThread) {
    return std::make_shared<WorkerDatabase>(std::make_unique<SqliteBackend>(std::move(file)),
                                            std::move(mainThread));
}

}  // namespace engine
