// DamagedSave: a save file that exists but cannot be read is kept, never deleted or
// written over: it moves aside to a name that says it is damaged and when it was found
// ("GameData.damaged-2024-05-01-093000.dat"), so that the new game saves beside it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace game {

struct [[nodiscard]] KeepAsideResult {
    bool ok = false;
    std::filesystem::path keptAs;  // where the damaged file is now, when ok
    std::string error;             // why it could not be moved, when not ok
};

class DamagedSave {
public:
    // Moves file aside in its own folder; a name already taken gets "-2", "-3", … added.
    static KeepAsideResult KeepAside(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point foundAt);
    // "GameData.damaged-YYYY-MM-DD-HHMMSS.dat" for "GameData.dat" [local time].
    static std::filesystem::path AsideName(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point foundAt);
};

}  // namespace game
