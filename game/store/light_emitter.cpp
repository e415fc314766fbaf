/*
 * Switches a list of scene objects with the clock's night event, from OnStart until OnDisable;
 * without a clock they keep the state they have.
 */
#include "game/store/light_emitter.h"

#include "game/store/time_manager.h"

namespace game {

void LightEmitter::SetLightObjects(std::vector<engine::Ref<engine::SceneObject>> objects) {
    lightObjects = std::move(objects);
}

void LightEmitter::OnStart() {
    TimeManager* clock = TimeManager::Instance();
    if (clock == nullptr)
        return;
    nightChanged = clock->OnNightTimeChanged.Subscribe(
        [this](const bool isNight) { HandleNightTimeChanged(isNight); });
    // Applied once directly, so the lamps are right before the first change is announced.
    HandleNightTimeChanged(clock->IsNightTime());
}

void LightEmitter::OnDisable() {
    nightChanged.Reset();
}

void LightEmitter::HandleNightTimeChanged(const bool isNight) {
    for (const engine::Ref<engine::SceneObject>& lamp : lightObjects) {
        if (engine::SceneObject* object = lamp.Get())
            object->SetActive(isNight);
    }
}

}  // namespace game
