// PlayerPreferences: the player's stored settings that the settings window shows and the
// game applies — the two volumes and the hint line, and the desktop's look sensitivity,
// invert look, field of view, fullscreen and language. Read always through Read, which
// brings a value a hand-edited file put out of range back to its nearest sane value
// (a value that is not a number to its default), says so in the log and stores the
// corrected value.
#pragma once

#include <string>
#include <string_view>

namespace game {

struct PlayerPreferences {
    // --- stored keys ---
    static constexpr std::string_view BGMVolumeKey = "BGM Volume";
    static constexpr std::string_view SFXVolumeKey = "SFX Volume";
    static constexpr std::string_view InteractMessageKey = "Display Interact Message";
    static constexpr std::string_view MouseSensitivityKey = "Mouse Sensitivity";
    static constexpr std::string_view InvertLookKey = "Invert Look";
    static constexpr std::string_view FieldOfViewKey = "Field Of View";
    static constexpr std::string_view FullscreenKey = "Fullscreen";
    static constexpr std::string_view LanguageKey = "Language";

    // --- ranges ---
    static constexpr float defaultVolume = 0.8f;    // linear [0..1]
    static constexpr float minSensitivity = 0.25f;  // times the designer's look speed
    static constexpr float maxSensitivity = 3.0f;
    static constexpr float minFieldOfView = 50.0f;  // vertical [degrees]
    static constexpr float maxFieldOfView = 90.0f;
    static constexpr float defaultFieldOfView = 60.0f;

    float bgmVolume = defaultVolume;
    float sfxVolume = defaultVolume;
    bool displayInteractMessage = true;
    float mouseSensitivity = 1.0f;
    bool invertLook = false;
    float fieldOfView = defaultFieldOfView;
    bool fullscreen = false;
    std::string language = "Turkish";  // as stored; "Turkish" when absent

    // The stored values, each brought into its range.
    static PlayerPreferences Read();
};

// 20 log10(volume) for volume > 0, otherwise -80 [dB].
float VolumeToDecibels(float volume);

}  // namespace game
