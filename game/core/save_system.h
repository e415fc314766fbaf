// SaveSystem: the save files. SaveData writes a GameData to folder/(fileName + ".dat") as an
// [MS-NRBF] stream (SaveEncoder), replacing the old file atomically, so that a failed or
// interrupted save leaves the previous one intact. LoadData reads it back (SaveDecoder);
// no file is not an error but a new game. File names must be plain names: no folder
// separators, not "." or "..". Damaged files are never changed or removed here. Anything but
// a regular file in the save's place (a pipe, a folder) is refused unread. A save that is a
// symbolic link is read and written through the link, which stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/game_data.h"
#include "game/core/save_limits.h"

namespace game {

struct [[nodiscard]] SaveResult {
    bool ok = false;
    std::string message;  // why not, naming the file; empty when ok
};

struct [[nodiscard]] LoadResult {
    enum class Status { Loaded, NoFile, Error };
    Status status = Status::Error;
    std::optional<GameData> data;  // when Loaded
    std::string message;           // when Error: what is wrong, naming the file
};

class SaveSystem {
public:
    // Larger files are refused unread: a save of a busy store is a few hundred kilobytes.
    static constexpr std::uintmax_t MaxFileSize = SaveLimits::MaxFileSize;  // [bytes]

    static SaveResult SaveData(const GameData& data, std::string_view fileName,
                               const std::filesystem::path& folder);
    // Also removes the temporary files that saves cut short by a kill left beside the file.
    static LoadResult LoadData(std::string_view fileName, const std::filesystem::path& folder);

    // The same at a full path, for tools.
    static SaveResult WriteFile(const GameData& data, const std::filesystem::path& path);
    static LoadResult ReadFile(const std::filesystem::path& path);

    // Whether `fileName` names a file in the folder itself.
    static bool IsPlainName(std::string_view fileName);
};

}  // namespace game
