#include "game/frontend/menu_camera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/platform/time.h"
#include "engine/scene/transform.h"

namespace game {

void MenuCamera::OnStart() {
    Place();
}

void MenuCamera::OnUpdate() {
    elapsed += engine::Time::UnscaledDeltaTime();
    Place();
}

// Eased at both ends, so the turn at each end is gentle.
void MenuCamera::Place() {
    const float phase = period > 0.0f ? elapsed / period : 0.0f;
    const float t = 0.5f - 0.5f * std::cos(phase * 2.0f * glm::pi<float>());
    const glm::vec3 position = from + (to - from) * t;
    GetTransform().SetPosition(position);
    GetTransform().LookAt(lookAt);
}

}  // namespace game
