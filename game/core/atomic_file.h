// AtomicFile: replaces a file's contents so that a reader sees the old file or the new one,
// never a mix: the bytes go to a temporary file in the same folder, are flushed to the
// disk, and the temporary file is renamed over the target. A failure at any step leaves the
// old file as it was and removes the temporary file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace game {

struct [[nodiscard]] FileResult {
    bool ok = false;
    std::string error;  // the step that failed and the system's reason
};

class AtomicFile {
public:
    // The folder must exist. The new file is readable and writable by its owner only.
    static FileResult Replace(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes);
};

}  // namespace game
