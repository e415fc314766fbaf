// Whole-file reads and atomic replacement: the new content goes to a temporary file of its
// own in the same folder, is flushed to disk, then renamed over the old one, so that an
// interrupted or failed write leaves the previous file intact (and no temporary file).
// New files are readable and writable by their owner only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileStatus {
    bool ok = true;
    std::string error;  // why it failed, naming the file and the step; empty when ok
    explicit operator bool() const { return ok; }
};

// Replaces path with bytes; creates missing parent folders.
FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nothing when it is missing or unreadable (error says which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);

}  // namespace engine
