/*
 * Finds an action's desktop binding by a linear scan of the header's table, and turns a key code
 * into the short text for a key cap.
 */
#include "game/ui/action_bindings.h"

namespace game {

const ActionBinding& BindingOf(const ActionType type) {
    for (const ActionBinding& binding : DesktopBindings) {
        if (binding.type == type)
            return binding;
    }
    // Reached only for a type the table lacks; its first row, Throw, then stands in, so the
    // reference stays valid.
    return DesktopBindings.front();
}

std::string KeyCapLabel(const engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Mouse0:
            return "LMB";
        case engine::KeyCode::Mouse1:
            return "RMB";
        case engine::KeyCode::Mouse2:
            return "MMB";
        case engine::KeyCode::Escape:
            return "Esc";
        case engine::KeyCode::Space:
            return "Space";
        case engine::KeyCode::Return:
            return "Enter";
        default:
            return std::string(engine::KeyCodeName(key));
    }
}

}  // namespace game
