/*
 * Turns touch events on the button into one held flag, passed on as a virtual button that stays
 * down until a lift, exit or disable clears it.
 */
#include "game/ui/interact_button.h"

#include "engine/input/input.h"

namespace game {

unsigned InteractButton::HandledPointerEvents() const {
    return engine::PointerEvents::Down | engine::PointerEvents::Up | engine::PointerEvents::Exit;
}

void InteractButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
    Hold(true);
}

void InteractButton::OnPointerUp(const engine::PointerEvent& /*event*/) {
    Hold(false);
}

void InteractButton::OnPointerExit(const engine::PointerEvent& /*event*/) {
    Hold(false);
}

void InteractButton::OnDisable() {
    Hold(false);
}

void InteractButton::Hold(const bool down) {
    // Up, exit and disable can overlap for one press; only a real change reaches the input.
    if (held == down)
        return;
    held = down;
    engine::Input::SetVirtualButton(InputName, down);
}

}  // namespace game
