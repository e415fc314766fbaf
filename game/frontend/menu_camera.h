// MenuCamera: the main menu's slow camera move — the camera drifts to and fro along the
// street between two points, always looking at the shop's front.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace game {

class MenuCamera : public engine::Component {
public:
    // --- set in the scene ---
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
    float period = 60.0f;  // one way and back [s, > 0]

    void OnStart() override;
    void OnUpdate() override;

private:
    void Place();

    float elapsed = 0.0f;
};

}  // namespace game
