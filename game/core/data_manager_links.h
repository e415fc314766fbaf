// DataManagerLinks: what the data manager reaches in the layers above it. Each link is
// filled by the part of the game that builds it; an empty link falls back to the log (or
// to doing nothing), so that the data manager works on its own in tests and tools.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

namespace game {

class DataManager;

// The debug controls that went down this frame.
struct DebugPresses {
    bool money = false;       // the "Debug Money" button or the O key
    bool experience = false;  // the "Debug Experience" button or the P key
};

struct DataManagerLinks {
    // Re-creates the saved furniture, shelf contents and boxes in the scene.
    std::function<void(DataManager&)> restoreSavedStore;
    // The clock's whole minute of the day [0..1439]; nothing when no clock runs.
    std::function<std::optional<std::int32_t>()> clockMinutes;
    // Shows a text on the HUD's message line [colour r, g, b, a in 0..1; seconds].
    std::function<void(const std::string& text, const glm::vec4& color, float seconds)> showMessage;
    // Plays the level-up effect without pausing the music.
    std::function<void()> playLevelUpSound;
    // Reads the debug controls of this frame [default: the engine's input].
    std::function<DebugPresses()> readDebugInput;
};

}  // namespace game
