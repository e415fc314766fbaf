// Camera view: the rays the player and the store objects cast from the main camera, kept
// apart from the physics queries that take them (the renderer's and the physics' rays are
// two types of one name).
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Component;
}

namespace game {

struct ViewRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The scene's main camera, or null.
engine::Component* MainCamera();
// Through a viewport point of a camera [(0.5, 0.5): the centre]; none without a camera.
std::optional<ViewRay> ViewportRay(const engine::Component* camera, glm::vec2 viewport);
// Through a screen point [pixels]; none without a camera.
std::optional<ViewRay> ScreenRay(const engine::Component* camera, glm::vec2 screen);

}  // namespace game
