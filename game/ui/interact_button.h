// InteractButton: the touch controls' interact button. It holds the "Interact" input
// while a finger is on it, and lets go when the finger lifts or slides off, or when the
// button is hidden under the finger (as it is after each use).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class InteractButton : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* InputName = "Interact";

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnDisable() override;

    bool IsHeld() const { return held; }

private:
    void Hold(bool down);

    bool held = false;
};

}  // namespace game
