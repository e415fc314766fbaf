/*
 * Supplies the callback that fills the settings panel and the step that attaches the remaining
 * front-end parts to the store scene. The callback runs when a screen is built, so
 * AttachStoreFrontEnd can find the window only after the HUD has built its screens.
 */
#include "game/frontend/store_front_end.h"

#include "engine/scene/scene.h"
#include "game/core/game_config.h"
#include "game/frontend/screen_fader.h"
#include "game/frontend/settings_window.h"
#include "game/frontend/settings_window_layout.h"
#include "game/services/street_traffic.h"

namespace game {

std::function<bool(UIManager::Screen, engine::SceneObject&)> SettingsScreenBuilder(
    const FrontEndSetup frontEnd, const std::optional<ControlMode> controlMode) {
    return [frontEnd, controlMode](const UIManager::Screen screen, engine::SceneObject& panel) {
        if (screen != UIManager::Screen::SettingsWindow)
            return false;
        const GameConfig* config = GameConfig::Instance();
        // An explicit mode wins over the config. With neither, mode is empty, which never equals
        // Mobile, so the desktop layout is built.
        const std::optional<ControlMode> mode =
            controlMode ? controlMode
                        : (config ? std::optional(config->ControlMode()) : std::nullopt);
        BuildSettingsWindow(panel, mode == ControlMode::Mobile, frontEnd.display);
        return true;
    };
}

void AttachStoreFrontEnd(const StoreScene& store, const TemplateLibrary& library,
                         const SoundBank& sounds) {
    if (UIManager* hud = UIManager::Instance()) {
        if (SettingsWindow* window =
                hud->ScreenAs<SettingsWindow>(UIManager::Screen::SettingsWindow))
            window->Prepare();
    }
    CreateScreenFader(engine::Scene::Current());
    AttachStreetTraffic(store, library, sounds);
}

}  // namespace game
