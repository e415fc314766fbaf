/*
 * Converts a control mode to its name and back; the parser matches case exactly, so "pc" gives
 * nothing.
 */
#include "game/core/control_mode.h"

namespace game {

std::string_view ControlModeName(const ControlMode mode) {
    // Any value other than PC is named "Mobile".
    return mode == ControlMode::PC ? "PC" : "Mobile";
}

std::optional<ControlMode> ParseControlMode(const std::string_view name) {
    if (name == "Mobile")
        return ControlMode::Mobile;
    if (name == "PC")
        return ControlMode::PC;
    return std::nullopt;
}

}  // namespace game
