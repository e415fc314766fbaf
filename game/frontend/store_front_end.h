// StoreFrontEnd: the front end's part of the store scene — the real settings window on
// the HUD's settings panel, applied as the store starts; the one-second fade from black;
// and the cars on the street.
#pragma once

#include <functional>
#include <optional>

#include "game/core/control_mode.h"
#include "game/frontend/display_mode.h"
#include "game/ui/ui_manager.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundBank;
class TemplateLibrary;
struct StoreScene;

// What HudOptions::buildScreen takes: builds the settings window, leaves the other screens.
std::function<bool(UIManager::Screen, engine::SceneObject&)> SettingsScreenBuilder(
    FrontEndSetup frontEnd, std::optional<ControlMode> controlMode);

// Once the HUD stands: applies the stored settings through its window, and adds the
// fader and the street traffic [library and sounds must outlive the scene].
void AttachStoreFrontEnd(const StoreScene& store, const TemplateLibrary& library,
                         const SoundBank& sounds);

}  // namespace game
