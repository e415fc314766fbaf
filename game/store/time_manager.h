// TimeManager: the game clock. A time of day in fractional minutes that advances with
// real time, wraps at midnight into a new day of the game state, turns the sun with the
// hour, and at the edges of the night switches the glowing materials, fades the fog and
// tells its subscribers. Every change of the whole minute raises OnMinutePassed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/game_clock.h"
#include "game/core/time_range.h"

namespace engine {
class Light;
}  // namespace engine

namespace game {

class TimeManager : public engine::Component, public IGameClock {
public:
    // Length of a day [minutes].
    static constexpr float MinutesPerDay = 1440.0f;

    // The designer's values of the store scene; the defaults are those of a new clock.
    struct Setup {
        float timeScale = 1.0f;             // game minutes per real second [>= 0]
        float sunMidnightOffset = -90.0f;   // sun elevation at midnight [degrees]
        float sunDirectionOffset = -90.0f;  // sun heading [degrees]
        TimeRange nightTime;
        std::vector<engine::MaterialPtr> emissiveMaterials;  // glow at night
        glm::vec4 nightFogColor{0.5f, 0.5f, 0.5f, 1.0f};
        glm::vec4 dayFogColor{0.0f, 0.0f, 1.0f, 1.0f};
    };

    // The live clock, or null.
    static TimeManager* Instance();

    // Takes the designer's values; before the clock starts.
    void Configure(Setup values);
    // Sets the clock to the loaded game's time of day [minutes, clamped into the day with a
    // warning], so that whatever starts before the clock already reads it.
    void TakeSavedTime();

    // --- lifecycle ---
    void OnCreate() override;
    // Makes the sun and takes the saved time of day, unless it was taken already.
    void OnStart() override;
    void OnUpdate() override;

    // --- the time ---
    // Whole minutes since midnight [0..1439]: what is saved and what hours are judged on.
    std::int32_t TotalMinutes() const override;
    std::int32_t Hour() const;    // [0..23]
    std::int32_t Minute() const;  // [0..59]
    float ExactMinutes() const { return totalMinutes; }
    bool AllowTimeUpdate() const { return allowTimeUpdate; }
    // While false the clock stands still and raises nothing.
    void SetAllowTimeUpdate(bool allow) { allowTimeUpdate = allow; }
    bool IsNightTime() const;
    // Sets the clock [hour clamped to 0..23, minute to 0..59] and turns the sun; the next
    // frame raises what the new time calls for.
    void SetTime(std::int32_t newHour, std::int32_t newMinute);
    // Game minutes per real second; a negative rate stops the clock.
    void SetTimeScale(float newTimeScale);
    float TimeScale() const { return setup.timeScale; }
    // "hh:mm tt" in the invariant culture: 0:05 → "12:05 AM", 13:30 → "01:30 PM".
    std::string GetFormattedTime() const;

    const TimeRange& NightTime() const { return setup.nightTime; }
    engine::Light* Sun() const { return sun.Get(); }

    // --- events ---
    engine::Event<bool> OnNightTimeChanged;  // [isNight]
    engine::Event<> OnMinutePassed;

private:
    void RotateSun() const;
    void UpdateTimeState();
    void SwitchEmissiveMaterials(bool isNight) const;
    void FadeFog(bool isNight);

    Setup setup;
    bool tookSavedTime = false;
    float totalMinutes = 0.0f;
    engine::Ref<engine::Light> sun;
    bool wasNightTime = false;
    bool allowTimeUpdate = true;
    std::int32_t previousMinute = 0;
    engine::Tween fogFade;
};

}  // namespace game
