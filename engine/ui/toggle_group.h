// ToggleGroup: keeps at most one of its toggles on (tabs, a choice of language). With
// allowSwitchOff unset, the toggle that is on cannot be clicked off.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // A member was turned on: the others go off.
    void NotifyOn(const Toggle& toggle);
    // Whether the member may go off now.
    bool MayTurnOff(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> toggles;
    bool allowSwitchOff = false;
};

}  // namespace engine
