/*
 * Keeps two pointer flags and derives the widget's state from them and from whether it may be
 * used. The pointer handlers and the setters change a field and then call RefreshTint, which puts
 * the state's colour on the target graphic. The state itself is not stored, so it cannot disagree
 * with the flags.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::SetInteractable(const bool value) {
    interactable = value;
    RefreshTint(IsInteractable());
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    // The walk starts at the widget's own object, so a canvas group there counts too; a disabled
    // group forbids nothing.
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        const CanvasGroup* group = at->GetSceneObject().GetComponent<CanvasGroup>();
        if (group && group->IsActiveAndEnabled() && !group->Interactable())
            return false;
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // A graphic that is let go gets a white tint, since RefreshTint no longer reaches it and it
    // would keep the last state's colour.
    if (Graphic* old = targetGraphic.Get(); old && old != graphic)
        old->SetTint(glm::vec4(1.0f));
    targetGraphic = Ref<Graphic>(graphic);
    RefreshTint(IsInteractable());
}

void Selectable::SetColors(const ColorTint& value) {
    colors = value;
    RefreshTint(IsInteractable());
}

Selectable::State Selectable::StateFor(const bool usable) const {
    if (!usable)
        return State::Disabled;
    // A press dragged off the widget shows as normal, and as pressed again when the pointer
    // returns, because leaving does not clear pointerDown.
    if (pointerDown && pointerInside)
        return State::Pressed;
    if (pointerInside)
        return State::Highlighted;
    return State::Normal;
}

Selectable::State Selectable::CurrentState() const {
    return StateFor(IsInteractable());
}

void Selectable::RefreshTint(const bool groupsAllowUse) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    switch (StateFor(groupsAllowUse && interactable && IsActiveAndEnabled())) {
        case State::Normal:
            graphic->SetTint(colors.normal);
            break;
        case State::Highlighted:
            graphic->SetTint(colors.highlighted);
            break;
        case State::Pressed:
            graphic->SetTint(colors.pressed);
            break;
        case State::Disabled:
            graphic->SetTint(colors.disabled);
            break;
    }
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    // Recorded even while the widget is not usable, so the right state shows as soon as it is.
    pointerInside = true;
    RefreshTint(IsInteractable());
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside = false;
    RefreshTint(IsInteractable());
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (event.button != PointerEvent::Button::Left)
        return;
    pointerDown = true;
    RefreshTint(IsInteractable());
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    if (event.button != PointerEvent::Button::Left)
        return;
    pointerDown = false;
    RefreshTint(IsInteractable());
}

// Forgets the pointer, so the widget does not come back highlighted or pressed from before. The
// normal colour is set directly, because RefreshTint would choose by whether the component is
// enabled.
void Selectable::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    if (Graphic* graphic = targetGraphic.Get())
        graphic->SetTint(colors.normal);
}

}  // namespace engine
