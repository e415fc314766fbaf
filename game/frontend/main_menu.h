// MainMenu: the menu scene's behaviour. It starts the menu music; "start" fades the
// screen to black and loads the store in the background, holding its activation until
// the load has reached 0.9 so that the store replaces the menu in one step, behind the
// black; "quit" ends the game.
#pragma once

#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioClip;
class SceneLoad;
class Text;
}  // namespace engine

namespace game {

class ScreenFader;
class SettingsWindow;

class MainMenu : public engine::Component {
public:
    // --- set in the scene ---
    engine::Ref<ScreenFader> screenFader;
    std::shared_ptr<const engine::AudioClip> backgroundMusic;
    engine::Ref<SettingsWindow> settingsWindow;  // opened by "settings" and Esc
    engine::Ref<engine::Text> savedGameText;     // the saved store on "start"; may be unset
    // Press "start" as soon as the menu stands (the start-up measurement).
    bool startAtOnce = false;

    // PlayBGM(backgroundMusic, loop, fade); the saved store's line follows the language.
    void OnStart() override;
    void OnDisable() override;
    // Esc opens and closes the settings.
    void OnUpdate() override;

    // Fade to black (1 s), then StartGameAsync; a click sound. A second press while the
    // first is under way changes nothing.
    void StartGame();
    void OpenSettings();
    // Ends the game (the quit notification reaches every component).
    void QuitGame();
    // Loads the store in the background; activation is allowed once progress reaches 0.9.
    engine::Routine StartGameAsync();

    bool IsStarting() const { return starting; }
    // The store's load once StartGameAsync began, else null.
    const engine::SceneLoad* Load() const { return load.get(); }

    static constexpr float fadeSeconds = 1.0f;

private:
    std::shared_ptr<engine::SceneLoad> load;
    engine::Subscription languageChanged;
    bool starting = false;
};

}  // namespace game
