/*
 * Stores an on/off state, shows it through the check graphic and keeps it in step with a group.
 * Clicks and both setters end in Set, which asks the group before turning off and tells it after
 * turning on.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* member = group.Get())
        member->Unregister(*this);
}

void Toggle::SetIsOn(const bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(const bool on) {
    Set(on, false);
}

void Toggle::Set(const bool on, const bool notify) {
    if (on == isOn)
        return;
    if (!on && group && !group->MayTurnOff(*this))
        return;
    // Stored before NotifyOn: the group lets the others turn off because it finds this one on.
    isOn = on;
    ShowCheck();
    if (on && group)
        group->NotifyOn(*this);
    if (notify)
        onValueChanged.Raise(isOn);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    checkGraphic = Ref<Graphic>(graphic);
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* check = checkGraphic.Get())
        check->SetEnabled(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get())
        old->Unregister(*this);
    group = Ref<ToggleGroup>(newGroup);
    if (!newGroup)
        return;
    // Registering appends, so ActiveToggle finds a member that was already on before this one.
    newGroup->Register(*this);
    // Joining a group that already has one on: this one gives way.
    if (isOn && newGroup->ActiveToggle() != this)
        Set(false, true);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::Button::Left && IsInteractable())
        SetIsOn(!isOn);
}

}  // namespace engine
