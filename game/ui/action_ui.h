// IActionUI: one on-screen action control bound to one action type — a key prompt on
// the desktop, a touch button on mobile. Gameplay reaches it only through
// UIManager::ToggleActionUI, which shows or hides it and rebinds its click.
#pragma once

#include "engine/ui/widget_event.h"
#include "game/ui/action_type.h"

namespace game {

class IActionUI {
public:
    virtual ~IActionUI() = default;

    // The action it serves.
    virtual game::ActionType ActionType() const = 0;
    // Raised when the player uses it (a key press, a tap, each repetition of a hold).
    virtual engine::WidgetEvent<>& OnClick() = 0;
    // Shows or hides it, and forgets any hold under way.
    virtual void SetActive(bool active) = 0;
};

}  // namespace game
