// Selectable: the base of the widgets a player uses (button, toggle, slider, input
// field). It can be switched off (interactable), is off too under a canvas group that
// forbids use, and tints its target graphic for its state: normal, highlighted while the
// pointer is over it, pressed while a press on it is held over it, disabled. The tint
// multiplies the graphic's own colour, so a blue button stays blue, only darker.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorTint {
        glm::vec4 normal{1.0f};
        glm::vec4 highlighted{0.92f, 0.92f, 0.92f, 1.0f};
        glm::vec4 pressed{0.75f, 0.75f, 0.75f, 1.0f};
        glm::vec4 disabled{0.75f, 0.75f, 0.75f, 0.5f};
    };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled, and no canvas group above it forbids use.
    bool IsInteractable() const;

    // The graphic tinted for the state (usually its background image); may be unset.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorTint& Colors() const { return colors; }
    void SetColors(const ColorTint& value);

    State CurrentState() const;
    // Sets the target graphic's tint for the state; the widget walk calls it every frame
    // so that a canvas group's change shows at once.
    void RefreshTint(bool groupsAllowUse);

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

protected:
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }

private:
    State StateFor(bool usable) const;

    Ref<Graphic> targetGraphic;
    ColorTint colors;
    bool interactable = true;
    bool pointerInside = false;
    bool pointerDown = false;
};

}  // namespace engine
