// HudLayout: the store scene's HUD as the designer lays it out at 1920 x 1080 — balance
// and level top left, day and clock top right with the delivery countdown below, the
// crosshair and hold ring in the middle with the hint line under them, the message line
// in the upper third, the box panel on the left, the key prompts along the bottom edge
// on the desktop, and on mobile the stick under the left thumb with the interact button
// and the action buttons under the right one. The screens that other parts of the game
// build sit on panels above all that; until they are built the panels are empty.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/template.h"
#include "game/core/control_mode.h"
#include "game/ui/box_info.h"
#include "game/ui/ui_manager.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

struct HudOptions {
    // The controls to lay out for; none: the configuration's.
    std::optional<game::ControlMode> controlMode;
    // What a customer's speech bubble is made from.
    engine::Template chatBubble;
    // Builds a screen on its (full-screen, hidden) panel; false leaves the empty stand-in.
    std::function<bool(UIManager::Screen, engine::SceneObject& panel)> buildScreen;
    // The pictures of the products, for the box panel; none: it shows the empty box.
    ProductIconSource productIcon;
};

// The HUD as a template; its root carries the UIManager.
engine::Template HudTemplate(HudOptions options = {});
// Makes the HUD in the scene, and the language manager its labels read if none lives yet.
UIManager& CreateHud(engine::Scene& scene, HudOptions options = {});

}  // namespace game
