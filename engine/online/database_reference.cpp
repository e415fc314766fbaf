/*
 * Builds database paths one segment at a time and forwards reads, writes and increments on them to
 * the shared RealtimeDatabase. A bad segment raises no error when the reference is made; it marks
 * the reference and its descendants invalid, and the asynchronous calls then report the failure
 * through their callback without reaching the database. It also reads a snapshot's JSON as an
 * integer.
 */
#include "engine/online/realtime_database.h"

#include <charconv>
#include <utility>

namespace engine {

std::optional<std::int64_t> DataSnapshot::AsInt64() const {
    if (!exists)
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = json.data() + json.size();
    const auto [stop, error] = std::from_chars(json.data(), end, value);
    // The whole text must be one integer: "42" gives 42, while "42.5" stops at the point and is
    // refused, as are "null", a quoted number and a value beyond 64 bits.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

DatabaseReference RealtimeDatabase::RootReference() {
    // shared_from_this needs the database to be owned by a shared_ptr; the reference then shares
    // that ownership.
    return DatabaseReference(shared_from_this(), "");
}

bool IsValidPathSegment(const std::string_view segment) {
    // The limit counts bytes, so characters outside ASCII use up more than one in UTF-8.
    if (segment.empty() || segment.size() > 768)
        return false;
    for (const char c : segment) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return false;
        switch (c) {
            case '/':
            case '.':
            case '#':
            case '$':
            case '[':
            case ']':
                return false;
            default:
                break;
        }
    }
    return true;
}

DatabaseReference::DatabaseReference(std::shared_ptr<RealtimeDatabase> database, std::string path)
    : database(std::move(database)), path(std::move(path)) {}

DatabaseReference DatabaseReference::Child(const std::string_view segment) const {
    // The root's empty path adds no slash: "scores" under the root stays "scores", and "ann" under
    // that gives "scores/ann".
    DatabaseReference child(
        database, path.empty() ? std::string(segment) : path + "/" + std::string(segment));
    // Validity is inherited, so a good segment below a bad one does not repair the path.
    child.valid = valid && IsValidPathSegment(segment);
    return child;
}

namespace {

const std::string invalidPath = "Invalid database path.";

}  // namespace

void DatabaseReference::SetRawJsonValueAsync(std::string json,
                                             std::function<void(DatabaseResult)> done) const {
    if (!IsValid()) {
        // Here done runs inside the call, before it returns, so callers must not hold a lock that
        // the callback needs.
        if (done)
            done({false, invalidPath});
        return;
    }
    database->SetRawJsonValueAsync(path, std::move(json), std::move(done));
}

void DatabaseReference::SetValueAsync(DatabaseValue value,
                                      std::function<void(DatabaseResult)> done) const {
    if (!IsValid()) {
        if (done)
            done({false, invalidPath});
        return;
    }
    database->SetValueAsync(path, std::move(value), std::move(done));
}

void DatabaseReference::GetValueAsync(std::function<void(DataSnapshot)> done) const {
    if (!IsValid()) {
        if (done)
            done({false, invalidPath, false, "null"});
        return;
    }
    database->GetValueAsync(path, std::move(done));
}

void DatabaseReference::IncrementAsync(const std::int64_t delta,
                                       std::function<void(IncrementResult)> done) const {
    if (!IsValid()) {
        if (done)
            done({false, invalidPath});
        return;
    }
    database->IncrementAsync(path, delta, std::move(done));
}

}  // namespace engine
