/*
 * Runs the menu up to the switch to the store. The starting flag is the shared state: StartGame
 * sets it, nothing here clears it, and from then on Esc, the settings and further starts are
 * ignored. Once the screen has faded, a routine loads the store and waits until the load is done.
 */
#include "game/frontend/main_menu.h"

#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/content/store_scene.h"
#include "game/frontend/main_menu_scene.h"
#include "game/frontend/screen_fader.h"
#include "game/frontend/settings_window.h"
#include "game/localisation/language_manager.h"
#include "game/services/audio_manager.h"

namespace game {

void MainMenu::OnStart() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(backgroundMusic, true, true);
    // The handler captures this, so OnDisable drops the subscription and no language change calls
    // into a disabled menu.
    if (LanguageManager* languages = LanguageManager::Instance())
        languageChanged = languages->OnLanguageChanged.Subscribe([this] {
            if (engine::Text* line = savedGameText.Get())
                line->SetText(SavedGameLine());
        });
    if (startAtOnce)
        StartGame();
}

void MainMenu::OnDisable() {
    languageChanged.Reset();
}

void MainMenu::OnUpdate() {
    SettingsWindow* window = settingsWindow.Get();
    if (window == nullptr || starting || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    if (window->IsOpen())
        window->Close();
    else
        window->Open();
}

void MainMenu::OpenSettings() {
    if (SettingsWindow* window = settingsWindow.Get(); window != nullptr && !starting)
        window->Open();
}

void MainMenu::StartGame() {
    if (starting)
        return;
    starting = true;
    // The fader calls this later, so it holds a Ref and looks the menu up again; without a fader
    // it runs at once.
    auto begin = [self = engine::Ref<MainMenu>(this)] {
        if (MainMenu* menu = self.Get())
            menu->StartRoutine(menu->StartGameAsync());
    };
    if (ScreenFader* fader = screenFader.Get())
        fader->FadeIn(fadeSeconds, begin);
    else
        begin();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioID::Click, false);
}

void MainMenu::QuitGame() {
    if (engine::FrameLoop* loop = engine::FrameLoop::Current())
        loop->RequestQuit();
}

engine::Routine MainMenu::StartGameAsync() {
    load = GetScene().LoadSceneAsync(storeSceneBuildIndex);
    // Must come before the first wait, so the store cannot replace the menu until the loop allows
    // it.
    load->AllowActivation(false);
    while (!load->IsDone()) {
        if (load->Progress() >= 0.9f)
            load->AllowActivation(true);
        co_await engine::NextFrame();
    }
}

}  // namespace game
