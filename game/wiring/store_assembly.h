// The store scene's assembly: the one place where the store's pieces are handed each
// other. Each load of the store builds, in this order, the sounds (kept across loads),
// the HUD, the store's services, the designer's layout with the player and the store
// objects wired to those services, the clock, the saved store, and last the data manager,
// which loads the game while it is created, and the online services after it (the ad
// cards promote its catalog). A required link that nothing provides stops
// the store's start with an error naming it; what a scene load built goes with the scene.
// The missions, with their tracker on the HUD, stand right after the HUD.
#pragma once

#include <memory>
#include <optional>

#include "game/core/control_mode.h"
#include "game/frontend/display_mode.h"

namespace engine {
class Scene;
}

namespace game {

struct OnlineServices;
class SoundBank;
struct StoreLayout;
class TemplateLibrary;

// The links the store needs from its assembly.
enum class StoreLink {
    Hud,
    Sounds,
    ItemModels,
    DeliveryPoint,
    Clock,
    SavedStore,
    Footsteps,
    PriceCustomizer,  // optional: without it the price key is not offered
};

struct StoreGameOptions {
    // The controls to play with; none: the configuration's.
    std::optional<ControlMode> controlMode;
    // The layout to build; null: the designer's ("Scenes/Store").
    std::shared_ptr<const StoreLayout> layout;
    // What the front end reaches outside the scene (the window's fullscreen switch).
    FrontEndSetup frontEnd;
    // Game minutes per real second of the store's clock; none: the player's clock, one a
    // second (tests fast-forward whole days with more).
    std::optional<float> clockScale;
    // A link the assembly leaves out (a test of the start-up check).
    std::optional<StoreLink> leaveOut;
};

// Names the assembled store as build index 1 [library, sounds and the online services
// must outlive the scene].
void InstallStoreGame(engine::Scene& scene, TemplateLibrary& library, const SoundBank& sounds,
                      OnlineServices& online, StoreGameOptions options = {});

}  // namespace game
