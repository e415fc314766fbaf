// ActionPrompt: the desktop form of an action control — a key cap with the action's
// name. Pressing its key runs the action; a prompt that allows holding repeats it while
// the key stays down (see hold_repeat.h). The Return prompt does nothing while a window
// of the interface blocks the actions. A prompt shown during a frame reads its key from
// the next frame on, so that one press of a key two prompts share (E opens, E closes)
// is not taken by the prompt its own handler has just shown.
#pragma once

#include <cstdint>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/ui/widget_event.h"
#include "game/ui/action_ui.h"
#include "game/ui/hold_repeat.h"

namespace game {

class ActionPrompt : public engine::Component, public IActionUI {
public:
    ActionPrompt() = default;
    ActionPrompt(game::ActionType type, engine::KeyCode key, bool allowHold);

    // --- IActionUI ---
    game::ActionType ActionType() const override { return actionType; }
    engine::WidgetEvent<>& OnClick() override { return onClick; }
    void SetActive(bool active) override;

    // Reads its key.
    void OnUpdate() override;

    // False only for a Return prompt while the interface blocks the actions.
    bool CanExecuteAction() const;

    engine::KeyCode Key() const { return key; }
    const HoldRepeat& Hold() const { return hold; }
    // The hold timing [s]; the defaults are 0.5, 0.1 and 0.05.
    void SetHoldIntervals(float initial, float minimum, float decreaseRate);

private:
    engine::KeyCode key = engine::KeyCode::K;
    game::ActionType actionType = game::ActionType::Throw;
    HoldRepeat hold;
    engine::WidgetEvent<> onClick;
    std::int64_t shownInFrame = -1;
};

}  // namespace game
