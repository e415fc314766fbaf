// Toggle: a selectable that flips IsOn when clicked and raises OnValueChanged with the
// new state. Its graphic (the check mark) shows while it is on. In a group, turning one
// on turns the others off.
#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn; }
    // Raises OnValueChanged when the state changes (a group may refuse to turn it off).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    WidgetEvent<bool>& OnValueChanged() { return onValueChanged; }

    // Shown while on; may be unset.
    Graphic* CheckGraphic() const { return checkGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEvent& event) override;

private:
    void Set(bool on, bool notify);
    void ShowCheck();

    bool isOn = false;
    Ref<Graphic> checkGraphic;
    Ref<ToggleGroup> group;
    WidgetEvent<bool> onValueChanged;
};

}  // namespace engine
