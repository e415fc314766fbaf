// ControlMode: touch controls (on-screen joystick and buttons) or keyboard and mouse.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ControlMode : std::int32_t {
    Mobile = 0,
    PC = 1,
};

// "Mobile" or "PC".
std::string_view ControlModeName(ControlMode mode);
// The mode of that exact name, or nothing.
std::optional<ControlMode> ParseControlMode(std::string_view name);

}  // namespace game
