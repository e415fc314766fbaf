// Ray: a half line from an origin along a unit direction. Cameras build them (a ray
// through a screen point or the view centre) and the physics queries take them, so it
// lives below both.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(const float distance) const { return origin + direction * distance; }
};

}  // namespace engine
