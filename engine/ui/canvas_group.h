// CanvasGroup: settings for a widget and everything under it — an alpha that multiplies
// into the colours of all of them (nested groups multiply), whether their selectables
// can be used, and whether they catch the pointer at all. Fading a panel is fading its
// group.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);  // [clamped to 0..1]
    // Off: buttons, sliders, toggles and fields under it ignore the pointer and show disabled.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Off: the pointer passes through its widgets to whatever lies below them.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
