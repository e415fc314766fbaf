// ActionButton: the touch form of an action control. A tap runs the action on release;
// a button that allows holding runs it first after the initial interval and then at a
// shrinking interval while the finger stays on it, and its release adds nothing. A
// finger that slides off cancels the tap.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/widget_event.h"
#include "game/ui/action_ui.h"
#include "game/ui/hold_repeat.h"

namespace game {

class ActionButton : public engine::Component, public engine::PointerHandler, public IActionUI {
public:
    ActionButton() = default;
    ActionButton(game::ActionType type, bool allowHold);

    // --- IActionUI ---
    game::ActionType ActionType() const override { return actionType; }
    engine::WidgetEvent<>& OnClick() override { return onClick; }
    void SetActive(bool active) override;

    // Repeats a hold.
    void OnUpdate() override;

    // --- pointer ---
    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    const HoldRepeat& Hold() const { return hold; }
    // A press is pending that will fire on release.
    bool IsClicked() const { return isClicked; }
    // The hold timing [s]; the defaults are 0.5, 0.1 and 0.05.
    void SetHoldIntervals(float initial, float minimum, float decreaseRate);

private:
    void ResetHold();

    game::ActionType actionType = game::ActionType::Throw;
    HoldRepeat hold;
    engine::WidgetEvent<> onClick;
    bool isClicked = false;
};

}  // namespace game
