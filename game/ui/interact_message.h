// InteractMessage: the hint line telling what tapping or holding the focused object
// does. The HUD holds one per control mode and uses the one of the configured mode. The
// player can switch hints off in the settings ("Display Interact Message" at 0).
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/control_mode.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class InteractMessage : public engine::Component {
public:
    explicit InteractMessage(game::ControlMode mode = game::ControlMode::Mobile)
        : controlMode(mode) {}

    // The mode this line serves.
    game::ControlMode ControlMode() const { return controlMode; }

    // Finds its text and hides itself.
    void OnCreate() override;

    // Shows the line with a hint, unless the player switched hints off.
    void Display(std::string_view message);
    void Hide();

    bool IsShown() const;
    std::string Text() const;

private:
    game::ControlMode controlMode;
    engine::Ref<engine::Text> messageText;
};

}  // namespace game
