// MainMenuScene: the main menu (build index 0) — the store's front at dusk with cars
// passing, seen from across the road by a slowly drifting camera; on the left the game's
// title and the "start", "settings" and "quit" buttons, "start" naming the saved store
// and its day when a save exists; the settings window over it on demand; the menu music;
// a fade from black as it opens. The audio and language managers made here live on into
// the store.
#pragma once

#include <optional>
#include <string>

#include "game/core/control_mode.h"
#include "game/frontend/display_mode.h"

namespace engine {
class Scene;
}

namespace game {

struct OnlineServices;
class SoundBank;
class TemplateLibrary;

inline constexpr int mainMenuSceneBuildIndex = 0;

struct MainMenuOptions {
    FrontEndSetup frontEnd;
    std::optional<ControlMode> controlMode;  // none: the configuration's
    bool startAtOnce = false;                // press "start" at once (start-up measurement)
    // The run's online services, for the first run's panels [none: not shown; outlives
    // the scene].
    OnlineServices* online = nullptr;
};

// Names the menu as build index 0 [library and sounds, and the display, must outlive the scene].
void RegisterMainMenuScene(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                           MainMenuOptions options);

// "KÖŞE MARKET · Gün 3" for the save in the data folder, in the language in force; empty
// without a readable save.
std::string SavedGameLine();

}  // namespace game
