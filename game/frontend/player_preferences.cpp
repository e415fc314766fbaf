#include "game/frontend/player_preferences.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "lib/text/format.h"

namespace game {
namespace {

// A float setting within [low, high]; a value outside is pulled in, one that is not a
// number gives the default, and either is written back so the file reads sane again.
float ReadFloat(const std::string_view key, const float fallback, const float low,
                const float high) {
    const float stored = engine::Settings::GetFloat(key, fallback);
    const float sane = std::isfinite(stored) ? std::clamp(stored, low, high) : fallback;
    if (sane != stored || !std::isfinite(stored)) {
        engine::Log::Warning(
            text::Format("The stored setting \"{0}\" ({1}) lies outside {2}..{3}; {4} is used.",
                         std::string(key), std::to_string(stored), low, high, sane));
        engine::Settings::SetFloat(key, sane);
    }
    return sane;
}

bool ReadFlag(const std::string_view key, const int fallback) {
    return engine::Settings::GetInt(key, fallback) > 0;
}

}  // namespace

PlayerPreferences PlayerPreferences::Read() {
    PlayerPreferences read;
    read.bgmVolume = ReadFloat(BGMVolumeKey, defaultVolume, 0.0f, 1.0f);
    read.sfxVolume = ReadFloat(SFXVolumeKey, defaultVolume, 0.0f, 1.0f);
    read.displayInteractMessage = ReadFlag(InteractMessageKey, 1);
    read.mouseSensitivity = ReadFloat(MouseSensitivityKey, 1.0f, minSensitivity, maxSensitivity);
    read.invertLook = ReadFlag(InvertLookKey, 0);
    read.fieldOfView =
        ReadFloat(FieldOfViewKey, defaultFieldOfView, minFieldOfView, maxFieldOfView);
    read.fullscreen = ReadFlag(FullscreenKey, 0);
    read.language = engine::Settings::GetString(LanguageKey, "Turkish");
    return read;
}

float VolumeToDecibels(const float volume) {
    return volume > 0.0f ? 20.0f * std::log10(volume) : -80.0f;
}

}  // namespace game
