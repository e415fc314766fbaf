// Whole-file reads and atomic replacement: the new content goes to a temporary file in
// the same folder, is flushed to disk, then renamed over the old one, so that an
// interrupted or failed write leaves the previous file intact.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileStatus {
    bool ok = true;
    std::string error;  // why it failed, naming the file; empty when ok
    explicit operator bool() const { return ok; }
};

// Replaces path with bytes; creates missing parent folders.
FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nothing when it is missing or unreadable (error says which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
