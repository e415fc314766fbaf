/*
 * Turns the finger's place on the pad into a stick value and writes it to two virtual input axes.
 * Press and drag both go through Follow; lift, end of drag and disable go through Release. Both
 * paths end in Apply, so the stored value and the axes stay equal.
 */
#include "game/ui/joystick.h"

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void Joystick::SetKnob(engine::RectTransform* newKnob) {
    knob = newKnob;
}

unsigned Joystick::HandledPointerEvents() const {
    return engine::PointerEvents::Down | engine::PointerEvents::Up | engine::PointerEvents::Drag;
}

void Joystick::OnPointerDown(const engine::PointerEvent& event) {
    Follow(event.position);
}

void Joystick::OnPointerUp(const engine::PointerEvent& /*event*/) {
    Release();
}

void Joystick::OnDrag(const engine::PointerEvent& event) {
    Follow(event.position);
}

void Joystick::OnEndDrag(const engine::PointerEvent& /*event*/) {
    Release();
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::Follow(const glm::vec2 screenPosition) {
    const engine::RectTransform& pad = engine::RectTransform::Of(GetSceneObject());
    const engine::UiRect area = pad.Rect();
    const glm::vec2 radius = area.Size() * 0.5f;
    // A pad with no width or height would make the division below fail.
    if (radius.x <= 0.0f || radius.y <= 0.0f)
        return;
    // Measured in pad radii: on a 200-unit-wide pad, a finger 150 right of the centre gives 1.5,
    // cut to 1, and the knob stops at 100.
    glm::vec2 offset = (pad.ScreenToLocalPoint(screenPosition) - area.Center()) / radius;
    if (glm::length(offset) > 1.0f)
        offset = glm::normalize(offset);
    Apply(offset);
    if (engine::RectTransform* moved = knob.Get())
        moved->SetAnchoredPosition(offset * radius);
}

void Joystick::Release() {
    // The axes are written only on events, so letting go has to write the zeros itself.
    Apply(glm::vec2(0.0f));
    if (engine::RectTransform* moved = knob.Get())
        moved->SetAnchoredPosition(glm::vec2(0.0f));
}

void Joystick::Apply(const glm::vec2 newValue) {
    value = newValue;
    engine::Input::SetVirtualAxis("Horizontal", value.x);
    engine::Input::SetVirtualAxis("Vertical", value.y);
}

}  // namespace game
