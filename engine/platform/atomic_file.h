// Whole-file reads and atomic replacement: the new content goes to a temporary file of its
// own in the same folder, is flushed to disk, then renamed over the old one, so that an
// interrupted or failed write leaves the previous file intact (and no temporary file).
// New files are readable and writable by their owner only.
// A path that is a symbolic link is written through: the link's target is replaced and the
// link stays, so that a player who links a file into a synced folder keeps it there.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

struct FileStatus {
    bool ok = true;
    std::string error;  // why it failed, naming the file and the step; empty when ok
    explicit operator bool() const { return ok; }
};

struct [[nodiscard]] FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Refused;
    std::string bytes;  // the whole file, when Read
    std::string error;  // why not, naming the file, when Refused
};

// Replaces path with bytes; creates missing parent folders.
FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nothing when it is missing or unreadable (error says which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);
// The whole file when it is a regular file (or a link to one) of at most maxBytes; a pipe,
// a device or a folder in its place is refused without waiting on it, and so is a file that
// cannot be opened (its folder unreadable, say). Never throws.
FileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// Removes the temporary files that WriteFileAtomically leaves for path when the process is
// killed mid-write ("name.XXXXXX" beside it), once they are older than minimumAge, so that a
// write in progress elsewhere is left alone. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path,
                           std::chrono::seconds minimumAge = std::chrono::seconds(60));
// Where writing path ends up: path itself, or the file its chain of links leads to.
std::filesystem::path WriteTarget(const std::filesystem::path& path);
// Gives the file at from a second name, to, without ever replacing a file already called to
// (a hard link; a copy where links are not supported). False with ec clear: to exists.
bool PlaceWithoutOverwriting(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::error_code& ec);

}  // namespace engine
