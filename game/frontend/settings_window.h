// SettingsWindow: the settings over a darkened backdrop — music and effects volumes,
// driven into the mixer in decibels, the interaction hints on or off, and the desktop
// player's look sensitivity, invert look, field of view, fullscreen and language. Every
// change is stored at once and applied at once. Esc (through the HUD) opens and closes
// it; a click on the backdrop outside the panel closes it. While it is open the store
// counts the interface as blocking actions; the crosshair is hidden only if the player
// could move (at the counter or the computer it stays as that screen left it).
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "game/frontend/player_preferences.h"
#include "game/ui/hud_screen.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class IDisplayMode;
class PlayerController;

class SettingsWindow : public engine::Component, public IHudScreen, public engine::PointerHandler {
public:
    // The window's widgets, as its layout builds them.
    struct Setup {
        engine::Ref<engine::RectTransform> mainPanel;
        engine::Ref<engine::Slider> bgmSlider;
        engine::Ref<engine::Slider> sfxSlider;
        engine::Ref<engine::Toggle> interactMessageToggle;
        engine::Ref<engine::Slider> sensitivitySlider;
        engine::Ref<engine::Toggle> invertLookToggle;
        engine::Ref<engine::Slider> fieldOfViewSlider;
        engine::Ref<engine::Toggle> fullscreenToggle;
        engine::Ref<engine::Button> languageButton;
        engine::Ref<engine::Button> closeButton;
        // Read-outs beside the sliders and the list of keys (code-built texts).
        engine::Ref<engine::Text> bgmValue;
        engine::Ref<engine::Text> sfxValue;
        engine::Ref<engine::Text> sensitivityValue;
        engine::Ref<engine::Text> fieldOfViewValue;
        engine::Ref<engine::Text> languageValue;
        engine::Ref<engine::Text> controlsList;  // none in touch controls
        IDisplayMode* display = nullptr;         // none: fullscreen is only stored
    };

    explicit SettingsWindow(Setup setup);
    ~SettingsWindow() override;

    // --- lifecycle ---
    // Prepare, unless the scene's assembly already did.
    void OnStart() override;
    void OnDestroy() override;

    // Once: hides the window, darkens its backdrop, reads the stored values into the
    // widgets and applies them (mixer, player, camera); from then on the widgets store.
    // A HUD keeps its screens inactive until opened, so the store's assembly calls this
    // itself to apply the settings as the store starts.
    void Prepare();

    // --- IHudScreen ---
    bool IsOpen() const override;
    // Shows the window, blocks the store's actions, hides the crosshair if the player can
    // move, plays Click.
    void Open() override;
    // Hides it, unblocks, shows the crosshair if the player can move. No sound.
    void Close() override;

    // --- slider and toggle handlers ---
    void UpdateBGMVolume(float volume);
    void UpdateSFXVolume(float volume);
    void UpdateInteractMessage(bool on);
    void UpdateMouseSensitivity(float sensitivity);
    void UpdateInvertLook(bool invert);
    void UpdateFieldOfView(float degrees);
    void UpdateFullscreen(bool fullscreen);
    // Turkish to English and back: stores it, reloads the label table, refreshes every
    // label on screen and rebuilds the window's own texts.
    void SwitchLanguage();

    // A click on the backdrop outside the panel closes the window, with a click sound.
    unsigned HandledPointerEvents() const override;
    void OnPointerClick(const engine::PointerEvent& event) override;

    const Setup& Parts() const { return setup; }
    const PlayerPreferences& Preferences() const { return preferences; }

private:
    void ReadStored();
    void SyncFullscreen();
    void ApplyToPlayer();
    void RefreshTexts();
    PlayerController* Player();
    static void SetMixer(std::string_view parameter, float volume);
    static void PlayClick();

    Setup setup;
    PlayerPreferences preferences;
    engine::Ref<PlayerController> player;
    float designerLookSpeed = 0.0f;  // the player's own look speed, before sensitivity
    bool isOpen = false;
    bool prepared = false;
};

}  // namespace game
