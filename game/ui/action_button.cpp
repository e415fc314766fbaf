/*
 * Turns pointer events into clicks along two paths that share isClicked and the hold timer: a
 * release raises the click while isClicked is still set, and OnUpdate raises it when the timer
 * fires. Whichever comes first decides, because a firing clears the flag.
 */
#include "game/ui/action_button.h"

#include "engine/platform/time.h"
#include "engine/scene/scene_object.h"

namespace game {

ActionButton::ActionButton(const game::ActionType type, const bool allowHold) : actionType(type) {
    hold.allowHold = allowHold;
}

void ActionButton::SetActive(const bool active) {
    GetSceneObject().SetActive(active);
    // Drops a press under way, so that a button shown again does not go on repeating.
    ResetHold();
}

void ActionButton::OnUpdate() {
    if (!hold.isHolding || !hold.allowHold)
        return;
    if (hold.Advance(engine::Time::DeltaTime())) {
        isClicked = false;
        onClick.Raise();
    }
}

unsigned ActionButton::HandledPointerEvents() const {
    return engine::PointerEvents::Down | engine::PointerEvents::Up | engine::PointerEvents::Exit;
}

void ActionButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
    hold.Start();
    isClicked = true;
}

void ActionButton::OnPointerUp(const engine::PointerEvent& /*event*/) {
    // Read before ResetHold clears it; the reset comes before the raise, so handlers find the
    // button at rest.
    const bool fire = isClicked;
    ResetHold();
    if (fire)
        onClick.Raise();
}

void ActionButton::OnPointerExit(const engine::PointerEvent& /*event*/) {
    ResetHold();
}

void ActionButton::SetHoldIntervals(const float initial, const float minimum,
                                    const float decreaseRate) {
    hold.initialHoldInterval = initial;
    hold.minHoldInterval = minimum;
    hold.intervalDecreaseRate = decreaseRate;
    ResetHold();
}

void ActionButton::ResetHold() {
    hold.Reset();
    isClicked = false;
}

}  // namespace game
