// ActionBindings: which key runs each action on the desktop and which actions repeat
// while held, as a desktop player expects them: the mouse buttons place and take, E
// opens and closes, R rotates, G throws, F sets a price, Q steps back from a station.
#pragma once

#include <array>
#include <string>

#include "engine/input/key_code.h"
#include "game/ui/action_type.h"

namespace game {

struct ActionBinding {
    ActionType type;
    engine::KeyCode key;
    bool allowHold;  // filling or emptying a shelf item by item while held
};

inline constexpr std::array<ActionBinding, 8> DesktopBindings = {{
    {ActionType::Throw, engine::KeyCode::G, false},
    {ActionType::Open, engine::KeyCode::E, false},
    {ActionType::Close, engine::KeyCode::E, false},
    {ActionType::Place, engine::KeyCode::Mouse0, true},
    {ActionType::Take, engine::KeyCode::Mouse1, true},
    {ActionType::Price, engine::KeyCode::F, false},
    {ActionType::Rotate, engine::KeyCode::R, false},
    {ActionType::Return, engine::KeyCode::Q, false},
}};

// The binding of an action.
const ActionBinding& BindingOf(ActionType type);
// What a key cap shows: "LMB" and "RMB" for the mouse buttons, "Esc", else the key's name.
std::string KeyCapLabel(engine::KeyCode key);

}  // namespace game
