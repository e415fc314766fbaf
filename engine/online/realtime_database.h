// RealtimeDatabase: a tree of values addressed by paths of segments ("users/<id>/gameTime"),
// as the game's statistics use it. Every operation is asynchronous: it returns at once,
// the work runs on the store's own worker thread, and its continuation is posted to the
// main thread (main_thread_queue.h), so the game never waits on a database. A store that
// cannot be reached fails each operation with a message; it never throws or blocks.
//
// Values are JSON. Objects are stored as their leaves and read back with their keys in the
// order they were written. Stores: SQLite (sqlite_database.h, the default), PostgreSQL
// (postgres_database.h, a server many games share), in memory (memory_database.h, tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// "Available" is 0, as platform SDKs report it.
struct DependencyStatus {
    enum Code { Available = 0, UnavailableOther = 1, UnavailableInvalid = 2 };
    Code code = UnavailableOther;
    std::string message;  // why, when not available (never a password)
};

struct DatabaseResult {
    bool ok = false;
    std::string error;  // when not ok
};

// A read-once result: whether the node exists, and its value as JSON text.
struct DataSnapshot {
    bool ok = false;
    std::string error;
    bool exists = false;
    std::string json;  // "null" when it does not exist
    // The value as a 64-bit integer, when it is one.
    std::optional<std::int64_t> AsInt64() const;
};

// An atomic increment's outcome: exists is false when there was no integer to add to.
struct IncrementResult {
    bool ok = false;
    std::string error;
    bool exists = false;
    std::int64_t value = 0;  // the value after the increment
};

using DatabaseValue = std::variant<std::int64_t, double, bool, std::string>;

class DatabaseReference;

class RealtimeDatabase : public std::enable_shared_from_this<RealtimeDatabase> {
public:
    virtual ~RealtimeDatabase() = default;

    // Opens or connects; done gets Available or why not.
    virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Replaces the node at path (and everything under it) with the JSON text's value.
    virtual void SetRawJsonValueAsync(std::string path, std::string json,
                                      std::function<void(DatabaseResult)> done) = 0;
    virtual void SetValueAsync(std::string path, DatabaseValue value,
                               std::function<void(DatabaseResult)> done) = 0;
    virtual void GetValueAsync(std::string path, std::function<void(DataSnapshot)> done) = 0;
    // Adds delta to the integer at path in one atomic step on the database; a missing or
    // non-integer node is left alone (exists false).
    virtual void IncrementAsync(std::string path, std::int64_t delta,
                                std::function<void(IncrementResult)> done) = 0;
    // What the store is, for the log ("SQLite /path", "PostgreSQL host=… dbname=…").
    virtual std::string Describe() const = 0;

    // The root of the tree. The store must be owned by a shared_ptr.
    DatabaseReference RootReference();
};

// A node's place in a store: the store and a path. Cheap to copy.
class DatabaseReference {
public:
    DatabaseReference() = default;
    DatabaseReference(std::shared_ptr<RealtimeDatabase> database, std::string path);

    // The child at one more path segment. A segment that is empty or holds '/', '.', '#',
    // '$', '[', ']' or a control character gives an invalid reference, whose operations fail
    // at once, their continuation called within the call.
    DatabaseReference Child(std::string_view segment) const;
    const std::string& Path() const { return path; }
    bool IsValid() const { return database && valid; }

    void SetRawJsonValueAsync(std::string json, std::function<void(DatabaseResult)> done) const;
    void SetValueAsync(DatabaseValue value, std::function<void(DatabaseResult)> done) const;
    void GetValueAsync(std::function<void(DataSnapshot)> done) const;
    void IncrementAsync(std::int64_t delta, std::function<void(IncrementResult)> done) const;

private:
    std::shared_ptr<RealtimeDatabase> database;
    std::string path;
    bool valid = true;
};

// Whether one path segment may be used (see DatabaseReference::Child).
bool IsValidPathSegment(std::string_view segment);

}  // namespace engine
