/*
 * Keeps a list of toggles and lets one stay on at a time. A toggle that turns on calls NotifyOn,
 * which switches off the others; one that wants to turn off first asks MayTurnOff.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& toggle : toggles) {
        if (toggle && toggle->IsOn())
            return toggle.Get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Lifted for the loop, as MayTurnOff would otherwise refuse the last toggle that is on.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because listeners run during SetIsOn and may change the list.
    for (const Ref<Toggle>& toggle : std::vector<Ref<Toggle>>(toggles)) {
        if (toggle)
            toggle->SetIsOn(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
        toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles, [&toggle](const Ref<Toggle>& member) {
        // Also drops references whose toggle is gone.
        return !member || member.Get() == &toggle;
    });
}

void ToggleGroup::NotifyOn(const Toggle& toggle) {
    for (const Ref<Toggle>& member : std::vector<Ref<Toggle>>(toggles)) {
        if (member && member.Get() != &toggle)
            member->SetIsOn(false);
    }
}

bool ToggleGroup::MayTurnOff(const Toggle& toggle) const {
    if (allowSwitchOff)
        return true;
    return std::any_of(toggles.begin(), toggles.end(), [&toggle](const Ref<Toggle>& member) {
        return member && member.Get() != &toggle && member->IsOn();
    });
}

}  // namespace engine
