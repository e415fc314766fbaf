#include "game/store/time_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/tween/value_tweens.h"
#include "game/core/data_manager.h"
#include "lib/text/format.h"

namespace game {
namespace {

engine::Ref<TimeManager> instance;

constexpr float fogFadeSeconds = 3.0f;

}  // namespace

TimeManager* TimeManager::Instance() {
    return instance.Get();
}

void TimeManager::Configure(Setup values) {
    setup = std::move(values);
    SetTimeScale(setup.timeScale);
}

// ---------------------------------------------------------------- lifecycle

void TimeManager::OnCreate() {
    instance = this;
}

void TimeManager::OnStart() {
    engine::SceneObject& sunObject = GetScene().CreateObject("Sun");
    // The sun only steers the sky and the ambient light; the store is lit by its lamps.
    engine::Light& light = sunObject.AddComponent<engine::Light>(engine::LightType::Directional);
    light.SetCullingMask(0);
    engine::RenderSettings::SetSun(&light);
    sun = &light;

    if (!tookSavedTime)
        TakeSavedTime();
    wasNightTime = !IsNightTime();
    RotateSun();
}

void TimeManager::OnUpdate() {
    if (!allowTimeUpdate)
        return;

    totalMinutes += engine::Time::DeltaTime() * setup.timeScale;
    if (totalMinutes >= MinutesPerDay) {
        // What ran past midnight is dropped: the new day starts at exactly 00:00.
        totalMinutes = 0.0f;
        if (DataManager* data = DataManager::Instance()) {
            // The last day there is stays the last: the counter never wraps to negative days.
            std::int32_t& days = data->Data().TotalDays;
            if (days < std::numeric_limits<std::int32_t>::max())
                days += 1;
        }
    }

    RotateSun();
    UpdateTimeState();
}

// ---------------------------------------------------------------- the time

std::int32_t TimeManager::TotalMinutes() const {
    return static_cast<std::int32_t>(std::floor(totalMinutes));
}

std::int32_t TimeManager::Hour() const {
    return static_cast<std::int32_t>(std::floor(totalMinutes / 60.0f));
}

std::int32_t TimeManager::Minute() const {
    return static_cast<std::int32_t>(std::floor(std::fmod(totalMinutes, 60.0f)));
}

bool TimeManager::IsNightTime() const {
    return setup.nightTime.IsWithinRange(TotalMinutes());
}

void TimeManager::SetTime(const std::int32_t newHour, const std::int32_t newMinute) {
    totalMinutes =
        static_cast<float>(std::clamp(newMinute, 0, 59) + std::clamp(newHour, 0, 23) * 60);
    // The next running frame tells the displays, even when the minute of the hour is the
    // same (a skip from 22:00 to 08:00).
    previousMinute = -1;
    RotateSun();
}

void TimeManager::SetTimeScale(const float newTimeScale) {
    setup.timeScale = std::max(0.0f, newTimeScale);
}

std::string TimeManager::GetFormattedTime() const {
    return text::Format("{0:hh:mm tt}", text::DateTime{.hour = Hour(), .minute = Minute()});
}

// ---------------------------------------------------------------- helpers

void TimeManager::TakeSavedTime() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr)
        return;
    tookSavedTime = true;
    // Days count from 1; a save edited by hand or written by another tool may say otherwise.
    std::int32_t& days = data->Data().TotalDays;
    if (days < 1) {
        engine::Log::Warning(
            text::Format("The saved day number {0} is below 1; the game goes on at day 1.", days));
        days = 1;
    }
    const std::int32_t saved = data->Data().TotalMinutes;
    const std::int32_t kept = std::clamp(saved, 0, static_cast<std::int32_t>(MinutesPerDay) - 1);
    // A save edited by hand must not give a clock that reads 27:10 or a negative hour.
    if (kept != saved)
        engine::Log::Warning(text::Format(
            "The saved time of day {0} lies outside the day; the clock starts at minute {1}.",
            saved, kept));
    totalMinutes = static_cast<float>(kept);
}

void TimeManager::RotateSun() const {
    engine::Light* light = sun.Get();
    if (light == nullptr)
        return;
    const float elevation = setup.sunMidnightOffset + totalMinutes / MinutesPerDay * 360.0f;
    light->GetTransform().SetEulerAngles({elevation, setup.sunDirectionOffset, 0.0f});
}

void TimeManager::UpdateTimeState() {
    const bool isNight = IsNightTime();
    if (isNight != wasNightTime) {
        wasNightTime = isNight;
        OnNightTimeChanged.Raise(isNight);
        SwitchEmissiveMaterials(isNight);
        FadeFog(isNight);
    }

    if (previousMinute != Minute()) {
        previousMinute = Minute();
        OnMinutePassed.Raise();
    }
}

void TimeManager::SwitchEmissiveMaterials(const bool isNight) const {
    for (const engine::MaterialPtr& material : setup.emissiveMaterials) {
        if (!material)
            continue;
        if (isNight)
            material->EnableKeyword(engine::Material::EmissionKeyword);
        else
            material->DisableKeyword(engine::Material::EmissionKeyword);
    }
}

void TimeManager::FadeFog(const bool isNight) {
    fogFade.Kill();
    fogFade = engine::TweenColor(
                  [] { return engine::RenderSettings::FogColor(); },
                  [](const glm::vec4& color) { engine::RenderSettings::SetFogColor(color); },
                  isNight ? setup.nightFogColor : setup.dayFogColor, fogFadeSeconds,
                  engine::TweenTarget::Of(*this))
                  .SetEase(engine::Ease::Linear);
}

}  // namespace game
