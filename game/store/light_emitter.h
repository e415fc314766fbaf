// LightEmitter: lamps and glowing signs that are shown at night and hidden by day,
// following the clock's night changes.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class LightEmitter : public engine::Component {
public:
    // The objects switched with the night (set in the scene).
    void SetLightObjects(std::vector<engine::Ref<engine::SceneObject>> objects);
    const std::vector<engine::Ref<engine::SceneObject>>& LightObjects() const {
        return lightObjects;
    }

    // Follows the clock from now on and takes its present state.
    void OnStart() override;
    void OnDisable() override;

    // Every lamp active exactly when isNight.
    void HandleNightTimeChanged(bool isNight);

private:
    std::vector<engine::Ref<engine::SceneObject>> lightObjects;
    engine::Subscription nightChanged;
};

}  // namespace game
