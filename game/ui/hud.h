// IHud: the HUD as gameplay is handed it — the message and hint lines, the context action
// controls, the box panel, the crosshair, the interact button and the hold ring. The
// UIManager implements it; a unit test may hand in a fake.
#pragma once

#include <functional>
#include <string_view>

#include "game/core/message_line.h"
#include "game/ui/action_type.h"

namespace game {

struct BoxContents;

class IHud : public IMessageLine {
public:
    // Shows or hides the control of an action and binds its click to action (none: a
    // click does nothing). Each call replaces the binding before it.
    virtual void ToggleActionUI(ActionType actionType, bool active,
                                std::function<void()> action) = 0;
    // The hint line under the crosshair.
    virtual void DisplayHint(std::string_view hint) = 0;
    virtual void HideHint() = 0;
    virtual void DisplayBoxInfo(const BoxContents& box) = 0;
    virtual void HideBoxInfo() = 0;
    // Shows only in touch controls; hides always.
    virtual void ToggleInteractButton(bool active) = 0;
    // Above 0.2 the ring shows, filled to progress [clamped to 0..1]; otherwise it hides.
    virtual void UpdateHoldProgress(float progress) = 0;
    // Crosshair and joystick together; the pointer is locked while they show.
    virtual void ToggleCrosshair(bool active) = 0;
};

}  // namespace game
