// Joystick: the on-screen movement stick of the touch controls. A finger on its pad
// pushes the knob; how far and which way (up to the pad's edge) is the walking input,
// added to the "Horizontal" and "Vertical" axes until the finger lifts.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class Joystick : public engine::Component, public engine::PointerHandler {
public:
    // The knob that follows the finger (a child of the pad).
    void SetKnob(engine::RectTransform* knob);

    // The stick's value [each axis −1..1, length <= 1].
    glm::vec2 Value() const { return value; }

    unsigned HandledPointerEvents() const override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    // A hidden stick lets go.
    void OnDisable() override;

private:
    void Follow(glm::vec2 screenPosition);
    void Release();
    void Apply(glm::vec2 newValue);

    engine::Ref<engine::RectTransform> knob;
    glm::vec2 value{0.0f};
};

}  // namespace game
