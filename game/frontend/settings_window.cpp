/*
 * Keeps the settings widgets, the stored values and the running game in step. Prepare reads the
 * store, puts the values into the widgets without notifying, applies them and only then adds the
 * listeners. From then on a widget's change runs its Update handler, which sets the copy in
 * preferences, writes the store and, where the setting calls for it, applies the value and renews
 * a read-out. Open and Close switch the object and isOpen, which ActionBlocking learns through the
 * source set in Prepare. Widgets, player, mixer and display may be absent; their step is then
 * skipped.
 */
#include "game/frontend/settings_window.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/display_mode.h"
#include "game/localisation/language_control.h"
#include "game/localisation/language_manager.h"
#include "game/player/player_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/ui_language_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using Keys = PlayerPreferences;

constexpr glm::vec4 backdropColor{0.0f, 0.0f, 0.0f, 0.9f};

// Rounds to the nearest whole percent: 0.347 gives 34.7 and reads "35%".
std::string Percent(const float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

std::string Sensitivity(const float sensitivity) {
    const int tenths = static_cast<int>(std::lround(sensitivity * 10.0f));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "x";
}

std::string Degrees(const float degrees) {
    return std::to_string(static_cast<int>(std::lround(degrees))) + "\u00b0";
}

// An empty reference is skipped, as controlsList is under touch controls, so callers need not
// check.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* label = text.Get())
        label->SetText(std::move(value));
}

// The desktop's keys, one line each, in the language in force.
std::string ControlsText() {
    struct Line {
        const char* key;
        const char* turkish;
        const char* english;
    };
    // Each line holds the key's name as the Turkish list shows it, then what it does in both
    // languages.
    static constexpr Line lines[] = {
        {"W A S D", "Yürü", "Walk"},
        {"Fare", "Etrafına bak", "Look around"},
        {"E", "Kullan, kutuyu aç veya kapat", "Use, open or close a box"},
        {"Sol tık", "Ürün yerleştir, mobilyayı koy", "Place an item, put furniture down"},
        {"Sağ tık", "Ürünü geri al", "Take an item back"},
        {"F", "Fiyat belirle", "Set a price"},
        {"R", "Mobilyayı döndür", "Rotate furniture"},
        {"G", "Kutuyu at", "Throw a box"},
        {"Q", "Kasadan veya bilgisayardan ayrıl", "Leave the counter or the computer"},
        {"Esc", "Ayarlar", "Settings"},
        {"F11", "Tam ekran", "Fullscreen"},
    };
    const bool turkish = LanguageControl::CheckLanguage("tr", "en") == "tr";
    std::string text;
    for (const Line& line : lines) {
        // The comparisons match the table's spelling exactly; a key renamed there must be renamed
        // here too, or the English list keeps the Turkish word.
        std::string key = line.key;
        if (!turkish && key == "Fare")
            key = "Mouse";
        else if (!turkish && key == "Sol tık")
            key = "Left click";
        else if (!turkish && key == "Sağ tık")
            key = "Right click";
        if (!text.empty())
            text += "\n";
        text += "<color=#00a4ffff>" + key + "</color>  " + (turkish ? line.turkish : line.english);
    }
    return text;
}

}  // namespace

SettingsWindow::SettingsWindow(Setup setup) : setup(std::move(setup)) {}

SettingsWindow::~SettingsWindow() = default;

// ---------------------------------------------------------------- lifecycle

void SettingsWindow::OnStart() {
    Prepare();
}

void SettingsWindow::Prepare() {
    if (prepared)
        return;
    // A second call returns above, so a later OnStart neither hides an opened window again nor
    // adds each listener twice.
    prepared = true;
    GetSceneObject().SetActive(false);
    if (engine::RectTransform* panel = setup.mainPanel.Get())
        panel->SetAnchoredPosition({0.0f, 0.0f});
    if (auto* backdrop = GetSceneObject().GetComponent<engine::UiImage>())
        backdrop->SetColor(backdropColor);

    // Runs while no listener is attached and sets the widgets without notifying, so no handler
    // runs and no click is heard while loading.
    ReadStored();
    // Holds a Ref and not this, so if the window is gone the source answers false and nothing
    // stays blocked.
    ActionBlocking::SetSource([self = engine::Ref<SettingsWindow>(this)] {
        const SettingsWindow* window = self.Get();
        return window != nullptr && window->IsOpen();
    });

    if (engine::Slider* slider = setup.bgmSlider.Get())
        slider->OnValueChanged().AddListener([this](const float v) { UpdateBGMVolume(v); });
    if (engine::Slider* slider = setup.sfxSlider.Get())
        slider->OnValueChanged().AddListener([this](const float v) { UpdateSFXVolume(v); });
    if (engine::Toggle* toggle = setup.interactMessageToggle.Get())
        toggle->OnValueChanged().AddListener([this](const bool on) { UpdateInteractMessage(on); });
    if (engine::Slider* slider = setup.sensitivitySlider.Get())
        slider->OnValueChanged().AddListener([this](const float v) { UpdateMouseSensitivity(v); });
    if (engine::Toggle* toggle = setup.invertLookToggle.Get())
        toggle->OnValueChanged().AddListener([this](const bool on) { UpdateInvertLook(on); });
    if (engine::Slider* slider = setup.fieldOfViewSlider.Get())
        slider->OnValueChanged().AddListener([this](const float v) { UpdateFieldOfView(v); });
    if (engine::Toggle* toggle = setup.fullscreenToggle.Get())
        toggle->OnValueChanged().AddListener([this](const bool on) { UpdateFullscreen(on); });
    if (engine::Button* button = setup.languageButton.Get())
        button->OnClick().AddListener([this] {
            PlayClick();
            SwitchLanguage();
        });
    if (engine::Button* button = setup.closeButton.Get())
        button->OnClick().AddListener([this] {
            PlayClick();
            Close();
        });
}

void SettingsWindow::OnDestroy() {
    // Puts an empty source in place of the one from Prepare, so ActionBlocking keeps no tie to
    // this window.
    ActionBlocking::SetSource({});
}

// ---------------------------------------------------------------- opening and closing

bool SettingsWindow::IsOpen() const {
    return isOpen;
}

void SettingsWindow::Open() {
    // Has to precede SetActive: a first Prepare hides the object and would undo the opening.
    Prepare();
    GetSceneObject().SetActive(true);
    isOpen = true;
    SyncFullscreen();
    const PlayerController* walker = Player();
    UIManager* hud = UIManager::Instance();
    // With no player in the scene there is nobody to ask, and the crosshair is hidden as well.
    if (hud != nullptr && (walker == nullptr || walker->CanMove()))
        hud->ToggleCrosshair(false);
    PlayClick();
}

void SettingsWindow::Close() {
    GetSceneObject().SetActive(false);
    isOpen = false;
    const PlayerController* walker = Player();
    UIManager* hud = UIManager::Instance();
    if (hud != nullptr && walker != nullptr && walker->CanMove())
        hud->ToggleCrosshair(true);
}

// ---------------------------------------------------------------- handlers

void SettingsWindow::UpdateBGMVolume(const float volume) {
    preferences.bgmVolume = volume;
    engine::Settings::SetFloat(Keys::BGMVolumeKey, volume);
    SetMixer(Keys::BGMVolumeKey, volume);
    SetText(setup.bgmValue, Percent(volume));
}

void SettingsWindow::UpdateSFXVolume(const float volume) {
    preferences.sfxVolume = volume;
    engine::Settings::SetFloat(Keys::SFXVolumeKey, volume);
    SetMixer(Keys::SFXVolumeKey, volume);
    SetText(setup.sfxValue, Percent(volume));
}

void SettingsWindow::UpdateInteractMessage(const bool on) {
    preferences.displayInteractMessage = on;
    engine::Settings::SetInt(Keys::InteractMessageKey, on ? 1 : 0);
    PlayClick();
}

// Only the read-out is rounded: 1.25 is stored and applied as it is but reads "1.3x".
void SettingsWindow::UpdateMouseSensitivity(const float sensitivity) {
    preferences.mouseSensitivity = sensitivity;
    engine::Settings::SetFloat(Keys::MouseSensitivityKey, sensitivity);
    ApplyToPlayer();
    SetText(setup.sensitivityValue, Sensitivity(sensitivity));
}

void SettingsWindow::UpdateInvertLook(const bool invert) {
    preferences.invertLook = invert;
    engine::Settings::SetInt(Keys::InvertLookKey, invert ? 1 : 0);
    ApplyToPlayer();
    PlayClick();
}

void SettingsWindow::UpdateFieldOfView(const float degrees) {
    preferences.fieldOfView = degrees;
    engine::Settings::SetFloat(Keys::FieldOfViewKey, degrees);
    ApplyToPlayer();
    SetText(setup.fieldOfViewValue, Degrees(degrees));
}

void SettingsWindow::UpdateFullscreen(const bool fullscreen) {
    preferences.fullscreen = fullscreen;
    engine::Settings::SetInt(Keys::FullscreenKey, fullscreen ? 1 : 0);
    // Asks the display first, so a window already in the wanted mode is not switched again.
    if (setup.display != nullptr && setup.display->IsFullscreen() != fullscreen)
        setup.display->SetFullscreen(fullscreen);
    PlayClick();
}

void SettingsWindow::SwitchLanguage() {
    // As the pair texts read it: anything but "Turkish" counts as English.
    const std::string next = preferences.language == "Turkish" ? "English" : "Turkish";
    preferences.language = next;
    engine::Settings::SetString(Keys::LanguageKey, next);
    // The table is loaded before RefreshAll, so the labels are renewed from the new language.
    // Without a manager the choice is still stored and the labels are still refreshed.
    if (LanguageManager* table = LanguageManager::Instance()) {
        table->SetCurrentLanguage(next);
        table->LoadLocalizedText(next);
    }
    UILanguageManager::RefreshAll(GetScene());
    // The read-outs, the language name and the key list are set by this window and not by the
    // label component, so they are renewed apart.
    RefreshTexts();
}

unsigned SettingsWindow::HandledPointerEvents() const {
    return engine::PointerEvents::Click;
}

// A click inside the panel is let go, so one that misses the controls does nothing. With mainPanel
// empty, a click anywhere closes the window.
void SettingsWindow::OnPointerClick(const engine::PointerEvent& event) {
    const engine::RectTransform* panel = setup.mainPanel.Get();
    if (panel != nullptr && panel->ContainsScreenPoint(event.position))
        return;
    Close();
    PlayClick();
}

// ---------------------------------------------------------------- helpers

void SettingsWindow::ReadStored() {
    preferences = PlayerPreferences::Read();
    if (engine::Slider* slider = setup.bgmSlider.Get())
        slider->SetValueWithoutNotify(preferences.bgmVolume);
    if (engine::Slider* slider = setup.sfxSlider.Get())
        slider->SetValueWithoutNotify(preferences.sfxVolume);
    // The sliders were set without notifying, so their handlers did not run and the mixer has to
    // be set here.
    SetMixer(Keys::BGMVolumeKey, preferences.bgmVolume);
    SetMixer(Keys::SFXVolumeKey, preferences.sfxVolume);
    if (engine::Toggle* toggle = setup.interactMessageToggle.Get())
        toggle->SetIsOnWithoutNotify(preferences.displayInteractMessage);
    if (engine::Slider* slider = setup.sensitivitySlider.Get())
        slider->SetValueWithoutNotify(preferences.mouseSensitivity);
    if (engine::Toggle* toggle = setup.invertLookToggle.Get())
        toggle->SetIsOnWithoutNotify(preferences.invertLook);
    if (engine::Slider* slider = setup.fieldOfViewSlider.Get())
        slider->SetValueWithoutNotify(preferences.fieldOfView);
    SyncFullscreen();
    ApplyToPlayer();
    RefreshTexts();
}

// The app opens the window as stored; F11 may have changed it since, and the toggle
// shows (and stores) what the window is now.
void SettingsWindow::SyncFullscreen() {
    if (setup.display != nullptr && setup.display->IsFullscreen() != preferences.fullscreen) {
        preferences.fullscreen = setup.display->IsFullscreen();
        engine::Settings::SetInt(Keys::FullscreenKey, preferences.fullscreen ? 1 : 0);
    }
    // Without notifying, or UpdateFullscreen would run and play a click of its own when the mode
    // has changed since the last opening.
    if (engine::Toggle* toggle = setup.fullscreenToggle.Get())
        toggle->SetIsOnWithoutNotify(preferences.fullscreen);
}

void SettingsWindow::ApplyToPlayer() {
    PlayerController* walker = Player();
    if (walker == nullptr)
        return;
    // Starts from the designer's speed and not from the current one, so changes do not pile up:
    // with a speed of 2, sensitivity 1.5 gives 3, and 0.5 after that gives 1, not 1.5.
    walker->lookSpeed = designerLookSpeed * preferences.mouseSensitivity;
    walker->invertLook = preferences.invertLook;
    if (auto* camera = walker->GetSceneObject().GetComponentInChildren<engine::Camera>(true))
        camera->SetFieldOfView(preferences.fieldOfView);
}

void SettingsWindow::RefreshTexts() {
    SetText(setup.bgmValue, Percent(preferences.bgmVolume));
    SetText(setup.sfxValue, Percent(preferences.sfxVolume));
    SetText(setup.sensitivityValue, Sensitivity(preferences.mouseSensitivity));
    SetText(setup.fieldOfViewValue, Degrees(preferences.fieldOfView));
    SetText(setup.languageValue, LanguageControl::CheckLanguage("TÜRKÇE", "ENGLISH"));
    SetText(setup.controlsList, ControlsText());
}

// Looks the player up on first use and keeps the reference; while none is found it returns null
// and the next call searches again.
PlayerController* SettingsWindow::Player() {
    if (!player) {
        PlayerController* found = GetScene().FindObjectOfType<PlayerController>(true);
        if (found == nullptr)
            return nullptr;
        player = found;
        // Read at the moment the player is found, because ApplyToPlayer overwrites lookSpeed
        // afterwards and a later reading would already include the sensitivity.
        designerLookSpeed = found->lookSpeed;
    }
    return player.Get();
}

// The settings key doubles as the mixer's parameter name, so the two have to be renamed together.
// A volume of 0 arrives as -80 dB, since its logarithm is not finite.
void SettingsWindow::SetMixer(const std::string_view parameter, const float volume) {
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        (void)audio->Mixer().SetFloat(parameter, VolumeToDecibels(volume));
}

void SettingsWindow::PlayClick() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioID::Click, false);
}

}  // namespace game
