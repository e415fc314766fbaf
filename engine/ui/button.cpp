/*
 * Raises the button's events from the pointer callbacks, after Selectable has handled down, up and
 * exit. Pointer clicks go through Press, so they meet the same interactable check as clicks from
 * code.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable())
        onClick.Raise();
}

void Button::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (event.button == PointerEvent::Button::Left && IsInteractable())
        onDown.Raise(event);
}

void Button::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (event.button == PointerEvent::Button::Left && IsInteractable())
        onUp.Raise(event);
}

void Button::OnPointerExit(const PointerEvent& event) {
    Selectable::OnPointerExit(event);
    // Exits come from pointer movement, so the mouse button is not checked.
    if (IsInteractable())
        onExit.Raise(event);
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::Button::Left)
        Press();
}

}  // namespace engine
