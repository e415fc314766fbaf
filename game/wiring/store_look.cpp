#include "game/wiring/store_look.h"

#include "engine/render/render_settings.h"
#include "game/content/store_scene.h"

namespace game {

TimeManager::Setup StoreClockSetup(const StoreScene& store) {
    TimeManager::Setup clock;
    clock.timeScale = 1.0f;
    clock.nightTime = {20, 0, 6, 0};
    // The sun crosses the sky over the street (south-east to north-west) rather than along
    // it, so that it shines on the shop's glass front through the morning, not only on the
    // street and the roof.
    clock.sunDirectionOffset = -45.0f;
    clock.emissiveMaterials = store.nightGlowMaterials;
    clock.dayFogColor = {0.72f, 0.82f, 0.92f, 1.0f};
    clock.nightFogColor = {0.08f, 0.10f, 0.16f, 1.0f};
    return clock;
}

void ApplyStoreFog() {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogStartDistance(25.0f);
    engine::RenderSettings::SetFogEndDistance(140.0f);
}

}  // namespace game
