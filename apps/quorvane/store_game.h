// The store as the game plays it: the designer's store scene with its objects and the
// player, and beside them the sounds, the HUD, the clock and the data manager, which
// loads the saved store while it is created.
#pragma once

#include <optional>

#include "game/core/control_mode.h"
#include "game/frontend/display_mode.h"

namespace engine {
class Scene;
}

namespace game {

struct OnlineServices;
class SoundBank;
class TemplateLibrary;

// Attaches the behaviours and names the store as build index 1 [library, sounds, the
// online services and the front end's display must outlive the scene].
void InstallStoreGame(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                      OnlineServices& online, std::optional<ControlMode> controlMode,
                      FrontEndSetup frontEnd = {});

}  // namespace game
